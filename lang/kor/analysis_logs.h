// The Korean analysis logs a call's log level asks for, one report per
// sentence: 1 morphemes, 2 the sentence's text, 3, 4 and 8 phone
// information, 5 the transcription, 6 and 7 the analysis log. Text is CP949.
#pragma once

#include <cstdint>

#include "core/api/records.h"

namespace qx::kor {

int32_t Print_Preprocess_Morph(FixedTIB* voice, VariableTIB* call);
int32_t Print_Preprocess_SentenceEOS(FixedTIB* voice, VariableTIB* call);
int32_t Print_Preprocess_Transcription(FixedTIB* voice, VariableTIB* call);
int32_t Print_Preprocess_AnalysisLog(FixedTIB* voice, VariableTIB* call);
// 0 (nothing written) when the sentence's text holds a character outside the
// Hangul syllables, letters, digits and a few punctuation marks.
int32_t Print_Preprocess_Phone_Info(FixedTIB* voice, VariableTIB* call);

}  // namespace qx::kor
