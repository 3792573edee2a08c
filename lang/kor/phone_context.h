// The pronunciation across word joints and the phone context of every phone:
// nasalisation and ㄴ (or ㄹ) insertion across joints without a break, the
// readings of digit pairs, a word-final ㅢ before a break, the word-medial
// forms of initials; then per phrase the seven-byte context record of each
// phone and the words' joint marks.
#pragma once

#include <cstdint>

#include "core/api/records.h"

namespace qx::kor {

// Rewrites jamo, phone codes and pronunciations across the joints. Returns 1.
int32_t PostprocessPron(FixedTIB* voice, VariableTIB* call);
// PostprocessPron, then the contexts and joint marks. Returns 1.
int32_t GetPhonemeContext(FixedTIB* voice, VariableTIB* call);
// Index 0..9 of the Sino-Korean digit syllable that begins the CP949 text,
// or 10.
int32_t GetDigitId(const char* text);

}  // namespace qx::kor
