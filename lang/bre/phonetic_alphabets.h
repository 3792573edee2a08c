// The British converters of the phonetic alphabets of the phoneme markup:
// SAMPA and WorldBet to British phone names, IPA code points to WorldBet,
// the repair of a phone-name text (the non-rhotic r and a primary stress),
// and the choice of a converter by the alphabet's name.
#pragma once

#include <cstdint>

namespace qx::bre {

// Bytes of a phone-name text (the converters' outputs and PostprocessingCMU's text).
inline constexpr int32_t kCmuTextSize = 512;

// SAMPA to phone names in `out` (kCmuTextSize bytes): the number of input
// bytes converted (all of them, or up to the word break before the 65th
// phone; the caller converts the rest), 0 on failure. `size` is not read.
int32_t ConvertSampaToCMU(char* out, const char* sampa, int32_t size);
// WorldBet to phone names in `out` (kCmuTextSize bytes): 1, or 0 on failure
// (a symbol outside the alphabet, more than 64 phones). `size` is not read.
int32_t ConvertWorldBetToCMU(char* out, const char* worldbet, int32_t size);
// IPA given as decimal code points each ended by ";" to WorldBet in `out`
// (kCmuTextSize bytes): 1 when the result is not empty, else 0.
int32_t ConvertIPA2WorldBet(char* out, const char* ipa, int32_t size);
// Rebuilds a phone-name text in place (kCmuTextSize bytes): an R at a word
// end, or after a vowel before a consonant, becomes RX; without a primary
// stress, the first unstressed full vowel takes it. 1; 0 (the text
// unchanged) for null or when the rebuilt text would not fit.
int32_t PostprocessingCMU(char* text);

// The phoneme tag's converter by alphabet name (any case): "x-cmu",
// "x-sapi", "ipa" or none, "x-worldbet", and "x-ntsampa" and "x-sampa" to
// SAMPA; any other alphabet copies `content` to `out` unchanged. -1 when the
// converter answers 0, else 1.
int32_t qxml_phoneme_convert(char* content, char* out, int32_t capacity, char* ph, char* alphabet);

}  // namespace qx::bre
