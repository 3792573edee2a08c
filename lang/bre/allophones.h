// The British allophone rules: the non-rhotic r of every word, and the
// unaspirated and glottal plosives after S and before nasals.
#pragma once

#include <cstdint>

#include "core/prosody/synth_sentence.h"

namespace qx::bre {

// Rewrites the phones of the sentence's words, once per sentence after break
// prediction (the US rules' contract):
//  - an RX inside a word becomes R;
//  - a word-final RX becomes R (a linking r) when no boundary follows the
//    word and the next word begins with a vowel; otherwise it is dropped;
//  - T becomes TV after S or SH before a vowel, else TQ after a vowel before
//    M or N; K and P become KV and PV after S before a vowel.
// Returns 1.
int32_t ChangePhonemeByContext(SynthSentence* sentence);

}  // namespace qx::bre
