// Phone tables of the English analyser: the US table of how each letter is
// spelled (the US phone inventory points at it and at the phone set's vowel
// table, lang/common/phone_set.h), which letters are vowel letters, and the tests and decoders of
// pronunciation strings over the phone inventory in force.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/eng/analysis/eta_common.h"

namespace qx::eng {

namespace phones_detail {

// The letters A to Z read by name.
inline constexpr std::string_view kSpellings[26] = {
    "EY1",    "B IY1",  "S IY1",   "D IY1", "IY1",   "EH1 F", "JH IY1",
    "EY1 CH", "AY1",    "JH EY1",  "K EY1", "EH1 L", "EH1 M", "EH1 N",
    "OW1",    "P IY1",  "K Y UW1", "AA1 R", "EH1 S", "T IY1", "Y UW1",
    "V IY1",  "D AH1 B AH0 L Y UW0", "EH1 K S", "W AY1", "Z IY1",
};

}  // namespace phones_detail

// 1 for a, e, i, o, u, y, indexed by a lower-case letter minus 'a'.
inline constexpr uint16_t IS_VOWEL_CHAR[32] = {
    1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0,  // a to p
    0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // q to z, then unused
};

// The spelled pronunciation of a letter.
using AlphabetPhone = EnglishPhoneInventory::Spelling;

namespace phones_detail {
consteval std::array<AlphabetPhone, 26> BuildAlphabet() {
  std::array<AlphabetPhone, 26> table{};
  for (size_t letter = 0; letter < 26; ++letter) {
    std::string_view names = kSpellings[letter];
    while (!names.empty()) {
      const size_t blank = names.find(' ');
      const uint8_t code = PhoneCodeOf(names.substr(0, blank));
      if (code == 0 || table[letter].count == 8) throw "bad spelling";  // fails the build
      table[letter].phones[table[letter].count++] = code;
      names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
    }
  }
  return table;
}
}  // namespace phones_detail

// US English: letters A to Z.
inline constexpr std::array<AlphabetPhone, 26> AlphabetPhoneTbl = phones_detail::BuildAlphabet();

// The spelled pronunciation of letter `index` (0 for A .. 25 for Z) in the
// inventory in force.
inline const AlphabetPhone& SpelledLetter(size_t index) { return EnglishPhones().alphabet[index]; }

// A vowel phone code of the inventory in force (any byte; codes past its
// table are no vowels).
inline bool IsVowelCode(uint8_t code) {
  const EnglishPhoneInventory& phones = EnglishPhones();
  return code < phones.vowel_flag_count && phones.vowel_flags[code] != 0;
}

// Phone names joined by blanks, "#" for the word break, "-" for the link,
// "TD" for the flap and "?" for any other code; `out` holds
// kDecodedPhoneSetSize bytes.
inline constexpr int kDecodedPhoneSetSize = kEtaPronSize * 4;
void DecodePhoneSet(char* out, const uint8_t* pron);
// One letter per set flag bit: 1 'G', 2 'E', 4 'Y', 8 'R', 16 'A', 32 'S',
// 64 'T'. Returns the number of letters; `out` holds 8 bytes.
int32_t GetPronTypeStr(char* out, uint16_t flags);
// 0 when some code is a vowel phone, else 1.
int32_t ExistVowelPhone(const uint8_t* pron);
// 1 when `index` lies inside the pronunciation and its code there is a vowel.
int32_t IsVowelPhone(const uint8_t* pron, int32_t index);
// 1 when some phone code (1 to the last phone) is a vowel; 0 for null or
// empty.
int32_t IsVowelInPron(const uint8_t* pron);

}  // namespace qx::eng
