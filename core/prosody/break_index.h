// Break-index prediction: boundary symbols from the preprocessor's
// punctuation, minor breaks inserted by the break-index tree inside long
// phrases, breaks and pauses from markup and say-as, a cap on the length of a
// phrase, and the phrases rebuilt from the symbols.
#pragma once

#include <cstdint>

#include "core/dict/cart_tree.h"
#include "core/prosody/front_end.h"
#include "core/prosody/synth_sentence.h"

// Score of the break-index tree from which a minor break is inserted.
inline constexpr int32_t kMinorBreakScore = 501;
// Limit of twice the phones of a phrase.
inline constexpr int32_t kPhraseLengthCap = 1000;
// The preprocessor word category before which a minor break is forced.
inline constexpr int32_t kBreakBeforeCategory = 8;
// The pause a say-as pause of -2 stands for, in milliseconds.
inline constexpr int32_t kShortSayAsPause = 100;

// Predicts the boundary symbols and phrases of the sentence. `tree` is the
// break-index tree (null or empty: no minor breaks are inserted);
// `preprocessor` the per-call record, read through the language's reader for
// the words' say-as pauses; `break_levels` the call's per-word break levels
// (-1 none), which markup pauses raise to 2. The sentence's pause array is
// read and written. Returns 1, or 0 when a single word is too long for a
// phrase or the language supplies no prosody constants.
int32_t Predict_BreakIndex(const CartTree* tree, SynthSentence* sentence, const void* preprocessor,
                           int32_t* break_levels);

// Rebuilds the phrases from the boundary symbols. Returns 1.
int32_t Build_PhraseStructure(SynthSentence* sentence);

// Inserts minor breaks with the break-index tree. Returns 1.
int32_t FindBreakIndex_CART(const CartTree* tree, SynthSentence* sentence);

namespace qx {

// Predict_BreakIndex on a view of the preprocessor's sentence already read.
int32_t PredictBreaks(const CartTree* tree, SynthSentence* sentence, const PreprocessedSentence& words,
                      int32_t* break_levels);

}  // namespace qx
