// The Korean phone codes (KorPhoneCode): Johab jamo indexes moved into
// ranges that tell initial, vowel and final apart (initials 2-20, their
// word-medial variants 21-26, vowels 35-61, finals 66-87), the break codes
// after a word (KorBreakCode, 96-103), and the per-code tables that
// classify them.
#pragma once

#include <array>
#include <cstdint>

#include "core/unitdb/phone_tables.h"

namespace qx::kor {

// Codes of the ranges.
inline constexpr uint8_t kNoPhone = 0;
inline constexpr uint8_t kVowelBase = 32;  // vowel code = medial index + 32
inline constexpr uint8_t kFinalBase = 64;  // final code = final index + 64
// Expanded (word-medial) variants of ㄱ ㄷ ㄹ ㅂ ㅈ ㅎ.
inline constexpr uint8_t kExpandedG = 21, kExpandedD = 22, kExpandedL = 23, kExpandedB = 24, kExpandedJ = 25,
                         kExpandedH = 26;
// The seven pronounced finals.
inline constexpr uint8_t kFinalG = 66, kFinalN = 69, kFinalD = 72, kFinalL = 73, kFinalM = 81, kFinalB = 83,
                         kFinalNG = 87;

// KorBreakCode: the joint after a word.
inline constexpr uint8_t kBreakSentenceEnd = 96;  // '`': after a final ending, or class 3
inline constexpr uint8_t kBreakMajor = 'a';       // class 2
inline constexpr uint8_t kBreakMinor = 'b';       // class 1, inside a phrase
inline constexpr uint8_t kBreakNone = 'c';        // class 0, inside a phrase
inline constexpr uint8_t kBreakQuestion = 'd';    // question end
inline constexpr uint8_t kBreakException = 'e';   // after a word of exception class 7
inline constexpr uint8_t kBreakNoEnding = 'f';    // sentence end without a final ending
inline constexpr uint8_t kBreakOther = 'g';       // not assigned; ends a phrase
inline constexpr uint8_t kSilence = 96;

// A code is a vowel exactly in 33..63, a final exactly in 65..95; 96 and
// above are boundary symbols.
constexpr bool IsVowelCode(uint8_t code) { return code >= 33 && code <= 63; }
constexpr bool IsFinalCode(uint8_t code) { return code >= 65 && code <= 95; }
constexpr bool IsInitialCode(uint8_t code) { return code >= 1 && code <= 31; }
constexpr bool IsBoundaryCode(uint8_t code) { return code >= 96; }
// A break code that ends a phrase (every code but 'b' and 'c').
constexpr bool EndsPhrase(uint8_t code) { return code != kBreakMinor && code != kBreakNone; }

// Jamo index and position (0 initial, 1 medial, 2 final) to KorPhoneCode.
uint8_t ConvertPhonemeCode(uint8_t index, int32_t position);
// Duration class: 1 affricate, 2 fricative, 3 nasal, 4 liquid, 5 monophthong,
// 6 diphthong, 0 plosive and everything else.
uint8_t get_PHONE_TYPE(uint8_t code);
// Johab bytes of jamo triples: 2 per triple, `length` jamo; returns the bytes written.
int32_t ReconSyl(const char* jamo, int32_t length, char* out);
// Counts the valid leading triples of a jamo string; when fewer than *count
// stores the smaller number and returns 0, else returns 1.
int32_t CheckValidPhonestrLength(const char* jamo, int32_t* count);
// The number of valid leading triples of `length` jamo.
int32_t ValidTriples(const char* jamo, int32_t length);
// The next syllable starts with a nasal or liquid, or with a y-vowel.
int32_t CheckNextPhone(uint8_t initial, uint8_t vowel);
// A final other than ㄱ ㄷ ㅂ before ㄴ ㄹ ㅁ ~ㄹ ~ㅎ, or ㄱ ㄷ ㅂ before ㅎ.
int32_t CheckExceptContext(uint8_t final, uint8_t next_initial);

// The per-code tables.
struct KorPhoneTableSet {
  PhoneCodeTable<uint8_t> pcPhone;      // base phone
  PhoneCodeTable<uint8_t> pcPhoneKind;  // 1 vowel, 2 sonorant, 3 expanded obstruent, 4 obstruent, 5 pause
  PhoneCodeTable<uint8_t> pcPhoneSync;  // lip-sync code
  PhoneCodeTable<uint8_t> pcVowelCC;    // 255: not a vowel
  PhoneCodeTable<uint8_t> pcVowelLC;
  PhoneCodeTable<uint8_t> pcChosungExpand;  // the expanded variant of an initial, 0 none
};
extern const KorPhoneTableSet kKorPhones;
// Printed names (CP949, NUL-terminated), 5 bytes each: the jamo, "~" and
// the jamo for the word-medial variants, "-" and the jamo for the finals,
// "si" for silence.
struct PhoneNames {
  char names[kPhoneTableSize][5];
};

// The phone tables the core reads through the language table.
extern const PhoneTables kKorPhoneTables;
extern const PhoneNames kKorPhoneNames;

}  // namespace qx::kor
