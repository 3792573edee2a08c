// The British English phone set: the 85 phone names every British
// pronunciation is written in, the allophone and special codes above them,
// and the per-code phone tables the core reads through the language table.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/unitdb/phone_tables.h"
#include "lang/common/phone_names.h"

namespace qx::bre {

// The 85 phone names in ascending byte order; a phone's code is its index + 1.
// Vowels carry a stress digit (0 unstressed, 1 primary, 2 secondary); AX0,
// IY0 and UW0 exist unstressed only. RX is the non-rhotic r: written, but
// spoken only before a vowel.
inline constexpr const char* CMUPHONESET[] = {
    "AA0", "AA1", "AA2", "AE0", "AE1", "AE2", "AH0", "AH1", "AH2", "AW0", "AW1", "AW2",
    "AX0", "AY0", "AY1", "AY2", "B",   "CH",  "D",   "DH",  "EA0", "EA1", "EA2", "EH0",
    "EH1", "EH2", "ER0", "ER1", "ER2", "EY0", "EY1", "EY2", "F",   "G",   "HH",  "IA0",
    "IA1", "IA2", "IH0", "IH1", "IH2", "II0", "II1", "II2", "IY0", "JH",  "K",   "L",
    "M",   "N",   "NG",  "OH0", "OH1", "OH2", "OO0", "OO1", "OO2", "OW0", "OW1", "OW2",
    "OY0", "OY1", "OY2", "P",   "R",   "RX",  "S",   "SH",  "T",   "TH",  "UA0", "UA1",
    "UA2", "UH0", "UH1", "UH2", "UU0", "UU1", "UU2", "UW0", "V",   "W",   "Y",   "Z",
    "ZH",
};
inline constexpr int32_t CMUPHONESETLEN = 85;
static_assert(std::size(CMUPHONESET) == CMUPHONESETLEN);

// The phone code of a name of CMUPHONESET (case-sensitive binary search), 0
// when absent.
constexpr uint8_t PhoneCodeOf(std::string_view name) {
  return PhoneCodeInSortedNames(CMUPHONESET, CMUPHONESETLEN, name);
}

// Allophones: context variants the allophone rules write (DN is carried by
// the tables though no rule writes it).
inline constexpr uint8_t kPhoneKV = 86;  // K unaspirated
inline constexpr uint8_t kPhonePV = 87;  // P unaspirated
inline constexpr uint8_t kPhoneTQ = 88;  // T glottal
inline constexpr uint8_t kPhoneTV = 89;  // T unaspirated
inline constexpr uint8_t kPhoneDN = 90;  // D nasal
inline constexpr uint8_t kLastAllophone = kPhoneDN;

// Boundary symbols of the sentence's words and of the phone context.
inline constexpr uint8_t kBoundarySentenceEnd = 'd';  // 100
inline constexpr uint8_t kBoundaryMajor = 'e';        // 101, comma level
inline constexpr uint8_t kBoundaryMinor = 'f';        // 102, also inserted by break prediction
inline constexpr uint8_t kBoundaryNone = 'g';         // 103
inline constexpr uint8_t kBoundaryQuestion = 'h';     // 104
inline constexpr uint8_t kBoundaryPause = 'i';        // 105
inline constexpr uint8_t kBoundaryJoint = 'k';        // 107, word-boundary kind 3

// Marks inside pronunciation strings.
inline constexpr uint8_t kPronLink = 'j';       // 106, link of a hyphenated word ("-")
inline constexpr uint8_t kPronWordBreak = 'k';  // 107, word break ("#")
// Separator of the alternative pronunciations of a user-dictionary target.
inline constexpr uint8_t kPronAlternative = 'f';  // 102
// Highest code a pronunciation reader or converter accepts.
inline constexpr uint8_t kHighestPronCode = 107;

// Sync code of silence, given to the boundary codes and printed as "sil".
inline constexpr uint8_t kSilenceSync = 50;

// The names of the timing sync codes: the rows 1 to 47 of the phone-feature
// table, sync code = row - 1.
inline constexpr int32_t kPhonemeCount = 47;
inline constexpr char pcPhoneme[kPhonemeCount][5] = {
    "AA", "AE", "AH", "AW", "AX", "AY", "B",  "CH", "D",  "DH", "EA", "EH", "ER", "EY", "F",  "G",
    "HH", "IA", "IH", "II", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OH", "OO", "OW", "OY", "P",
    "R",  "RX", "S",  "SH", "T",  "TH", "UA", "UH", "UU", "UW", "V",  "W",  "Y",  "Z",  "ZH",
};

// The name of a phone or allophone code (1 .. 90), "" for any other code.
std::string_view PhoneName(unsigned code);

// 1 for the 60 vowel codes, 0 for every other code of 0 .. 95 (Y is no
// vowel); codes past the table read 0.
inline constexpr int32_t kIsVowelPhoneSize = 96;
extern const std::array<uint8_t, kIsVowelPhoneSize> IS_VOWEL_PHONE;
// Whether `code` is one of the vowel codes.
bool IsVowelCode(unsigned code);

// Per-code tables only the British build has: the DN flag of the join cost
// and the phone type (1 vowel, 2 consonant or allophone, 100 for the pause
// boundaries 'd', 'e', 'g', 'h' and 'i').
extern const PhoneCodeTable<uint8_t> pcPhone_DN;
extern const PhoneCodeTable<uint8_t> pcPhoneType;

// The per-code phone tables of British English.
extern const PhoneTables kBrePhoneTables;

}  // namespace qx::bre
