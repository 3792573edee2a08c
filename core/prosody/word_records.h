// The word-record builder: turns the preprocessor's words into the
// sentence's word records with their phone codes, and sets the sentence type.
#pragma once

#include <cstdint>

#include "core/prosody/front_end.h"
#include "core/prosody/synth_sentence.h"

// Reads the preprocessor's sentence from the per-call record (through the
// language's reader) and builds the words of `sentence`, whose word count
// sentence extraction has set. Returns 1, or 0 when a word yields no phone.
int32_t GetPOSTagFromTP_ZR(SynthSentence* sentence, const void* preprocessor);

namespace qx {

// The same on a view already read.
int32_t BuildWordRecords(SynthSentence* sentence, const PreprocessedSentence& words);

}  // namespace qx
