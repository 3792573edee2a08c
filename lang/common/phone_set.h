// The US English phone set: the phone codes every English pronunciation is
// written in, the codes above the phones, and the per-code phone tables the
// core reads through the language table.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/unitdb/phone_tables.h"
#include "lang/common/phone_names.h"

namespace qx::eng {

// The 69 phone names in ascending byte order; a phone's code is its index + 1.
// Vowels carry a stress digit (0 unstressed, 1 primary, 2 secondary).
inline constexpr const char* CMUPHONESET[] = {
    "AA0", "AA1", "AA2", "AE0", "AE1", "AE2", "AH0", "AH1", "AH2", "AO0", "AO1", "AO2",
    "AW0", "AW1", "AW2", "AY0", "AY1", "AY2", "B",   "CH",  "D",   "DH",  "EH0", "EH1",
    "EH2", "ER0", "ER1", "ER2", "EY0", "EY1", "EY2", "F",   "G",   "HH",  "IH0", "IH1",
    "IH2", "IY0", "IY1", "IY2", "JH",  "K",   "L",   "M",   "N",   "NG",  "OW0", "OW1",
    "OW2", "OY0", "OY1", "OY2", "P",   "R",   "S",   "SH",  "T",   "TH",  "UH0", "UH1",
    "UH2", "UW0", "UW1", "UW2", "V",   "W",   "Y",   "Z",   "ZH",
};
inline constexpr int32_t CMUPHONESETLEN = 69;

static_assert(std::size(CMUPHONESET) == CMUPHONESETLEN);

// The phone code of a name of CMUPHONESET (case-sensitive), 0 when absent.
constexpr uint8_t PhoneCodeOf(std::string_view name) {
  return PhoneCodeInSortedNames(CMUPHONESET, CMUPHONESETLEN, name);
}

// The code of a US phone name of CMUPHONESET, for the US tables built at
// compile time; an unknown name fails the build. The English front end reads
// codes through Ph (lang/eng/analysis/phone_inventory.h) instead.
consteval uint8_t UsPh(std::string_view name) {
  const uint8_t code = PhoneCodeOf(name);
  if (code == 0) throw "unknown phone name";  // fails the constant evaluation
  return code;
}

namespace phone_set_detail {

inline constexpr int kIsVowelPhoneSize = 80;

consteval std::array<uint16_t, kIsVowelPhoneSize> BuildVowelPhones() {
  std::array<uint16_t, kIsVowelPhoneSize> table{};
  for (int code = 1; code <= CMUPHONESETLEN; ++code) {
    const std::string_view name = CMUPHONESET[code - 1];
    if (name.back() >= '0' && name.back() <= '2') table[static_cast<size_t>(code)] = 1;
  }
  table[UsPh("Y")] = 1;
  return table;
}

}  // namespace phone_set_detail

// US English: 1 for every stress form of the vowels and for Y, indexed by
// phone code.
inline constexpr int kIsVowelPhoneSize = phone_set_detail::kIsVowelPhoneSize;
inline constexpr std::array<uint16_t, kIsVowelPhoneSize> IS_VOWEL_PHONE = phone_set_detail::BuildVowelPhones();

// A US vowel phone code (any byte; codes past the table are no vowels).
inline bool IsUsVowelCode(uint8_t code) { return code < kIsVowelPhoneSize && IS_VOWEL_PHONE[code] != 0; }

// Allophones: context variants of phones written by the allophone rules.
inline constexpr uint8_t kPhoneKV = 70;   // K unaspirated
inline constexpr uint8_t kPhonePV = 71;   // P unaspirated
inline constexpr uint8_t kPhoneTV = 72;   // T unaspirated
inline constexpr uint8_t kPhoneDN = 73;   // D nasal
inline constexpr uint8_t kPhoneTN = 74;   // T nasal
inline constexpr uint8_t kPhoneTQ = 75;   // T glottal
inline constexpr uint8_t kPhoneT1 = 76;   // T aspirated
inline constexpr uint8_t kPhoneTD = 77;   // T flap; 'M' inside pronunciations
inline constexpr uint8_t kPhoneDV = 78;   // D flap
inline constexpr uint8_t kPhoneDJ = 79;   // D before "you"
inline constexpr uint8_t kPhoneTC = 80;   // T before "you"
inline constexpr uint8_t kPhoneOH0 = 81;  // AO0 before R
inline constexpr uint8_t kPhoneOH1 = 82;  // AO1 before R
inline constexpr uint8_t kPhoneOH2 = 83;  // AO2 before R

// Marks inside pronunciation strings.
inline constexpr uint8_t kPronFlap = 'M';       // 77, the flap TD
inline constexpr uint8_t kPronLink = 'c';       // 99, link between the parts of a hyphenated word ("-")
inline constexpr uint8_t kPronWordBreak = 'd';  // 100, word break ("#")

// Boundary symbols of the sentence's words and of the phone context.
inline constexpr uint8_t kBoundarySentenceEnd = 'Z';  // 90, also the major-boundary code
inline constexpr uint8_t kBoundaryMajor = '[';        // 91
inline constexpr uint8_t kBoundaryMinor = '\\';       // 92
inline constexpr uint8_t kBoundaryNone = ']';         // 93
inline constexpr uint8_t kBoundaryQuestion = '^';     // 94
inline constexpr uint8_t kBoundaryPause = '`';        // 96
inline constexpr uint8_t kBoundaryJoint = 'a';        // 97, word-boundary kind 3

// The names of the timing sync codes: the base phones without stress digit,
// sync code = index (pcPhoneSync maps every phone code here; silence is 40).
inline constexpr int32_t kPhonemeCount = 39;
inline constexpr char pcPhoneme[kPhonemeCount][5] = {
    "AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
    "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
    "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH",
};

// The per-code phone tables of US English.
extern const PhoneTables kUsPhoneTables;

}  // namespace qx::eng
