// Pronunciation post-processing: one pass over a sentence's results that
// gives user-dictionary words their pronunciation, applies the exception
// dictionary, completes every result still without a pronunciation from the
// word-pronunciation sources in their fixed order, and corrects a few
// frequent words from their neighbours.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_word.h"

namespace qx::eng {

struct EngTaggerStruct;

void PronPostprocess(EngTaggerStruct* tagger, const EngTPPWord* words, int32_t count);
// 1 when result *index belongs to a user-dictionary word and was handled;
// for a word with a given pronunciation *index moves to its last result.
int32_t ProcUserDicWord(EngTaggerStruct* tagger, int32_t* index, const EngTPPWord* words, int32_t count);

}  // namespace qx::eng
