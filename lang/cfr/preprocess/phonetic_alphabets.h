// Converters from the phonetic alphabets of the markup to French phone
// names: SAMPA and WorldBet to blank-separated names of CTA_PHONESET ("#" a
// word break), IPA code points to WorldBet. ConvertPronString (user_dict.h)
// then makes phone codes of the names.
//
// Every stress mark of an alphabet selects the "1" form of the next vowel;
// consonants leave a pending mark for the vowel after them. Long vowels
// take their "L" forms ("AL0", "ANL1").
#pragma once

#include <cstdint>

namespace qx::cfr {

// Bytes of a phone-name text: every converter's `out` holds this many.
inline constexpr int32_t kCfrPhoneTextSize = 512;
// Items (phones and word breaks) of one converted piece.
inline constexpr int32_t kCfrAlphabetMaxItems = 64;

// SAMPA to French names in `out` (kCfrPhoneTextSize bytes). Returns the
// number of input bytes converted: all of them, or, when the 65th item is
// reached, those before the separator of the last word break (the names are
// then cut before that break and the caller converts the rest on its own);
// 0 on failure (a symbol outside the alphabet, 65 items without a word
// break, a stress mark while one is pending). `limit` is not read.
int32_t ConvertSampaToCMU(char* out, const char* sampa, int32_t limit);

// WorldBet to French names in `out` (kCfrPhoneTextSize bytes): 1, or 0 on
// failure (a symbol outside the alphabet, blanks included; more than 64
// items). `limit` is not read.
int32_t ConvertWorldBetToCMU(char* out, const char* worldbet, int32_t limit);

// IPA given as decimal code points each ended by ';' ("98;111;771;") to
// WorldBet in `out` (kCfrPhoneTextSize bytes): 1, or 0 for a code point
// without a WorldBet symbol, a number reading as 0, more than 64 numbers, a
// length mark not after a vowel or a tilde, or an empty result. `limit` is
// not read.
int32_t ConvertIPA2WorldBet(char* out, const char* ipa, int32_t limit);

// The French phone names need no repair: the text stays as it is; 1.
int32_t PostprocessingCMU(char* text);

}  // namespace qx::cfr
