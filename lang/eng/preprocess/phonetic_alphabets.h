// Converters from the phonetic alphabets of the markup to phone names:
// SAMPA and WorldBet to blank-separated phone names with stress digits ("#"
// a word break), IPA code points to WorldBet, and the repair of such a phone
// string before ConvertPronString (user_dict_checks.h) makes phone codes of
// it. Also the converters of the dictionary editors' one-character
// pronunciation notation and their phonetic font (no caller in the engine).
#pragma once

#include <cstdint>

namespace qx::eng {

// Bytes of a phone-name text (the converters' outputs and PostprocessingCMU's
// text).
inline constexpr int32_t kCmuTextSize = 512;

// SAMPA to phone names in `out` (kCmuTextSize bytes): the number of input
// bytes converted (all of them, or up to the word break before the 65th
// phone; the caller converts the rest), 0 on failure. `size` is not read.
int32_t ConvertSampaToCMU(char* out, const char* sampa, int32_t size);
// WorldBet to phone names in `out` (kCmuTextSize bytes): 1, or 0 on failure
// (a symbol outside the alphabet, more than 64 phones). `size` is not read.
int32_t ConvertWorldBetToCMU(char* out, const char* worldbet, int32_t size);
// IPA given as decimal code points each ended by ";" ("952;618;") to
// WorldBet in `out` (kCmuTextSize bytes): 1 when the result is not empty,
// else 0. `size` is not read.
int32_t ConvertIPA2WorldBet(char* out, const char* ipa, int32_t size);
// Repairs a phone-name text in place (kCmuTextSize bytes): glides and lax
// vowels at a word end, AH before R, vowels before ER, syllabic L, M and N,
// and a primary stress when there is none. Non-zero; 0 (the text unchanged)
// only when the repaired text would not fit.
int32_t PostprocessingCMU(char* text);

// The editors' one-character notation (characters 32 to 122) to phone names
// in `out` (kCmuTextSize bytes): a run of blanks is "#", "=" after a vowel
// and "]" and "^" are passed over. 1, or 0 for any other character.
int32_t ConvertUserdict2CMU(const char* notation, char* out);
// A pronunciation typed in the editors' phonetic font (two bytes a
// character, low byte first) to the notation (`notation` of 76 bytes) and to
// repaired phone names (`cmu`, kCmuTextSize bytes). 1; -1 null input; -2 too
// long (more than 75 characters, 260 bytes or more, or phone names of 265
// characters or more); -3 a character without a notation; -4 the notation
// does not convert; -5 the repair fails.
int32_t ConvertPelmo2Userdict(const uint8_t* font_text, int32_t length, char* notation, char* cmu);
// 1 for the 32 vowel characters of the notation.
int32_t IsVowel4UserDictPron(char c);

}  // namespace qx::eng
