// The French analysis logs of the analysis dump: the phone information
// (levels 3 and 4), the transcription (level 5) and the analysis log (levels
// 6 and 7), one sentence at a time, written to the call's report files.
#pragma once

#include <cstdint>

#include "core/api/records.h"

namespace qx::cfr {

// One line: the phone names of every word, "- " after a word break inside a
// pronunciation and between words, ". " or "? " by the last word's boundary.
int32_t Print_Preprocess_Transcription(FixedTIB* voice, VariableTIB* call);

// The sentence's text and its phone codes with the boundary codes; level 4
// writes statements to the first report file (".0") and questions to the
// fourth (".3").
// 0 when the sentence's text has 5000 characters or more (nothing written).
int32_t Print_Preprocess_Phone_Info(FixedTIB* voice, VariableTIB* call);

// One line per word: text, break level, phones by syllable ("# " after a
// word break), the pronunciation-source letters and the word's span; level 7
// first prints the whole filtered text.
int32_t Print_Preprocess_AnalysisLog(FixedTIB* voice, VariableTIB* call);

// The report step of the sentence preparation: the writer of the call's
// report mode. Returns 1.
int32_t PrintReports(FixedTIB* voice, VariableTIB* call);

}  // namespace qx::cfr
