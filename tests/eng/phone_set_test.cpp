// The US English phone set and per-code phone tables, checked against the
// phone lists they are written from.
#include "lang/common/phone_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace phone_set_test {
namespace {

using qx::eng::CMUPHONESET;
using qx::eng::CMUPHONESETLEN;
using qx::eng::kUsPhoneTables;
using qx::eng::PhoneCodeOf;

// A reference, so the address check on phone_set below sees the real table and not a copy.
const qx::PhoneTables& T = kUsPhoneTables;

// The code of a phone that must exist. An unknown name is reported but does not stop the test; the
// caller then goes on with code 0.
uint8_t C(std::string_view name) {
  const uint8_t code = PhoneCodeOf(name);
  EXPECT_NE(code, 0) << name;
  return code;
}

// Vowel names end in their stress digit, 0 to 2, and consonant names in a letter. The name must
// not be empty, since back() has no meaning there.
bool IsVowelName(std::string_view name) { return name.back() >= '0' && name.back() <= '2'; }

// The allophones with their base phones.
struct Allophone {
  // Given as a number because allophones are not in CMUPHONESET: PhoneCodeOf returns 0 for "TD"
  // and "KV".
  uint8_t code;
  const char* base;
};
// The codes run on from ZH, which is 69. The vowel allophones come last, so the tests below tell
// them by a code of 81 or more.
constexpr Allophone kAllophones[] = {
    {70, "K"}, {71, "P"}, {72, "T"}, {73, "D"}, {74, "T"},   {75, "T"},   {76, "T"},
    {77, "T"}, {78, "D"}, {79, "D"}, {80, "T"}, {81, "AO0"}, {82, "AO1"}, {83, "AO2"},
};

// Phone kinds by name; allophones by code.
const std::set<std::string_view> kKind2 = {"HH", "L", "M", "N", "NG", "R", "W", "Y"};
// Together the three sets hold each consonant once. Kind 1 is left for vowels and kind 5 for
// boundary codes.
const std::set<std::string_view> kKind3 = {"B", "D", "DH", "G", "V", "Z", "ZH"};
const std::set<std::string_view> kKind4 = {"CH", "F", "JH", "K", "P", "S", "SH", "T", "TH"};
// An allophone need not share the kind of its base phone: D is kind 3 and T is kind 4, yet 73 and
// 74 are kind 2.
const std::set<int> kAllophoneKind2 = {73, 74};                      // DN TN
const std::set<int> kAllophoneKind3 = {70, 71, 72, 75, 77, 78, 79};  // KV PV TV TQ TD DV DJ
const std::set<int> kAllophoneKind4 = {76, 80};                      // T1 TC

TEST(PhoneSet, SortedWithItsCountTwin) {
  // This has to stop the test on failure, since the loop below would read past the array if the
  // count were too large.
  ASSERT_EQ(std::size(CMUPHONESET), static_cast<size_t>(CMUPHONESETLEN));
  for (int i = 1; i < CMUPHONESETLEN; ++i) {
    // Strictly less, so a duplicate name fails as well as a wrong order. The order matters because
    // a phone's code is its position plus one.
    EXPECT_LT(std::strcmp(CMUPHONESET[i - 1], CMUPHONESET[i]), 0) << CMUPHONESET[i - 1] << " " << CMUPHONESET[i];
  }
  // Compares addresses: the tables must point at this very array, not at an equal one.
  EXPECT_EQ(T.phone_set, CMUPHONESET);
  EXPECT_EQ(T.phone_set_count, CMUPHONESETLEN);
}

TEST(PhoneSet, CodesAreIndexPlusOneAndNamesAreCaseSensitive) {
  struct Case {
    const char* name;
    uint8_t code;
  };
  for (const Case& c : {Case{"AA0", 1}, Case{"AY2", 18}, Case{"B", 19}, Case{"EH0", 23}, Case{"IY1", 39},
                        Case{"JH", 41}, Case{"T", 57}, Case{"UW2", 64}, Case{"ZH", 69}}) {
    EXPECT_EQ(PhoneCodeOf(c.name), c.code) << c.name;
  }
  // Besides lower case and allophone names, a vowel without its stress digit ("AA") is not a
  // phone. The result 0 is free to mean absent because codes start at 1.
  for (const char* absent : {"aa0", "AA", "TD", "KV", "", "ZZ", "A"}) EXPECT_EQ(PhoneCodeOf(absent), 0) << absent;
}

TEST(PhoneTables, PhonesByTheirNames) {
  // The unstressed vowels that count as reduced. The other unstressed vowels get a stress value of
  // their own below.
  const std::set<std::string_view> reduced = {"AH0", "ER0", "IH0", "IY0", "OW0"};
  for (int code = 1; code <= CMUPHONESETLEN; ++code) {
    const std::string_view name = CMUPHONESET[code - 1];
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(T.pcPhoneCC[code], code);
    EXPECT_EQ(T.pcStressedPhone[code], code);
    if (IsVowelName(name)) {
      const int stress = name.back() - '0';
      EXPECT_EQ(T.pcPhoneVowel[code], 1);
      EXPECT_EQ(T.pcPhoneVoiced[code], 1);
      EXPECT_EQ(T.pcPhoneKind[code], 1);
      EXPECT_EQ(T.pcPhoneAccent[code], stress);
      // Stress 1 and 2 pass through unchanged. Without stress, AH0 is in the reduced set and gives
      // 0, while AA0 is not and gives 3.
      EXPECT_EQ(T.pcVowelStress[code], stress != 0 ? stress : reduced.contains(name) ? 0 : 3);
    } else {
      EXPECT_EQ(T.pcPhoneVowel[code], 0);
      EXPECT_EQ(T.pcPhoneAccent[code], 0);
      // Consonants hold -1 because 0 already stands for a reduced vowel.
      EXPECT_EQ(T.pcVowelStress[code], -1);
      const int kind = kKind2.contains(name) ? 2 : kKind3.contains(name) ? 3 : kKind4.contains(name) ? 4 : 0;
      EXPECT_EQ(T.pcPhoneKind[code], kind);
      // The flag is narrower than voicing in speech: of the consonants only these seven carry it,
      // so B, D and Z are expected to hold 0.
      const bool voiced = name == "L" || name == "M" || name == "N" || name == "NG" || name == "R" ||
                          name == "W" || name == "Y";
      EXPECT_EQ(T.pcPhoneVoiced[code], voiced ? 1 : 0);
    }
  }
}

// The phone class (a row of the phone-feature table) and the sync code both
// follow the list of base phones.
TEST(PhoneTables, ClassAndSyncCodeFollowTheBasePhoneList) {
  const char* const base_phones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                     "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                     "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                     "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
  for (int code = 1; code <= CMUPHONESETLEN; ++code) {
    std::string_view name = CMUPHONESET[code - 1];
    // AA0, AA1 and AA2 all become "AA" and so share one class and one sync code.
    if (IsVowelName(name)) name.remove_suffix(1);
    const int sync = T.pcPhoneSync[code];
    // Guards the index into the 39 base phones on the next line.
    ASSERT_LT(sync, 39) << name;
    EXPECT_EQ(base_phones[sync], name);
    // The sync code counts from 0 and the class from 1, so AE1 has sync code 1 and class 2. Class
    // 0 is what boundary and unused codes hold.
    EXPECT_EQ(T.pcPhone[code], sync + 1) << name;
  }
}

TEST(PhoneTables, AllophonesFollowTheirBasePhone) {
  for (const Allophone& a : kAllophones) {
    SCOPED_TRACE(a.code);
    const uint8_t base = C(a.base);
    const bool vowel = a.code >= 81;
    EXPECT_EQ(T.pcStressedPhone[a.code], base);
    EXPECT_EQ(T.pcPhone[a.code], T.pcPhone[base]);
    EXPECT_EQ(T.pcPhoneSync[a.code], T.pcPhoneSync[base]);
    EXPECT_EQ(T.pcPhoneVowel[a.code], vowel ? 1 : 0);
    EXPECT_EQ(T.pcPhoneAccent[a.code], T.pcPhoneAccent[base]);
    // Code 81 takes the value of AO0, which is 3 because AO0 is not in the reduced set.
    EXPECT_EQ(T.pcVowelStress[a.code], vowel ? T.pcVowelStress[base] : -1);
    const int kind = vowel                               ? 1
                     : kAllophoneKind2.contains(a.code) ? 2
                     : kAllophoneKind3.contains(a.code) ? 3
                     : kAllophoneKind4.contains(a.code) ? 4
                                                        : 0;
    EXPECT_EQ(T.pcPhoneKind[a.code], kind);
    // Voicing is not taken from the base phone: T and D hold 0, but these four allophones of
    // theirs hold 1.
    const bool voiced = vowel || a.code == 73 || a.code == 74 || a.code == 77 || a.code == 78;  // DN TN TD DV
    EXPECT_EQ(T.pcPhoneVoiced[a.code], voiced ? 1 : 0);
  }
}

// Allophones the British tables have no row for classify as their base phone
// (a vowel allophone keeps its stress as a centre).
TEST(PhoneTables, UsOnlyAllophonesTakeTheirBasePhonesClasses) {
  for (const Allophone& a : kAllophones) {
    if (a.code <= 73 || a.code == 75) continue;  // KV PV TV DN TQ have their own rows
    SCOPED_TRACE(a.code);
    const uint8_t base = C(a.base);
    // The centre class is the full base phone, so 82 becomes AO1 and not AO0.
    EXPECT_EQ(T.pcPhoneCC[a.code], base);
    EXPECT_EQ(T.pcPhoneLC[a.code], T.pcPhoneLC[base]);
    EXPECT_EQ(T.pcPhoneRC[a.code], T.pcPhoneRC[base]);
    EXPECT_EQ(T.pcPhoneLC_Merge[a.code], T.pcPhoneLC_Merge[base]);
    EXPECT_EQ(T.pcPhoneRC_Merge[a.code], T.pcPhoneRC_Merge[base]);
  }
}

// Classes the British tables name by phones US English lacks.
TEST(PhoneTables, ClassesNamedByTheirFirstUsMember) {
  struct Case {
    const char* table;
    const qx::PhoneCodeTable<uint8_t>* values;
    const char* phone;
    const char* value;
  };
  // A class value is itself a phone code, the one that names the class: EY1 as right context falls
  // in the class of EH0.
  const Case cases[] = {
      {"RC", &T.pcPhoneRC, "EY1", "EH0"},       {"RC", &T.pcPhoneRC, "IY2", "IH0"},
      {"RC", &T.pcPhoneRC, "UW1", "UH0"},       {"RC", &T.pcPhoneRC, "OY1", "AO0"},
      {"RC", &T.pcPhoneRC, "AO2", "AO0"},       {"LC", &T.pcPhoneLC, "AO1", "AO0"},
      {"RC_Merge", &T.pcPhoneRC_Merge, "W", "UH0"}, {"RC_Merge", &T.pcPhoneRC_Merge, "OW1", "AO0"},
      {"RC_Merge", &T.pcPhoneRC_Merge, "IH1", "IH0"},
  };
  for (const Case& c : cases) EXPECT_EQ((*c.values)[C(c.phone)], C(c.value)) << c.table << " " << c.phone;
}

// Every class value names a class of its own table, and the merged classes of
// a phone are those of its context class: a half-phone key, built from a
// class key, gets the same merged class as the phone itself would.
TEST(PhoneTables, ClassTablesAreClosed) {
  const qx::PhoneCodeTable<uint8_t>* tables[] = {&T.pcPhoneLC, &T.pcPhoneCC, &T.pcPhoneRC, &T.pcPhoneLC_Merge,
                                                  &T.pcPhoneRC_Merge};
  for (const auto* table : tables) {
    for (unsigned code = 0; code < qx::kPhoneTableSize; ++code) {
      const uint8_t value = (*table)[code];
      // Looking a class up again must give the same class, so applying a table twice changes
      // nothing. Unused codes pass because 0 maps to 0.
      EXPECT_EQ((*table)[value], value) << "code " << code;
    }
  }
  std::set<int> codes;
  for (int code = 1; code <= CMUPHONESETLEN; ++code) codes.insert(code);
  // The boundary codes are held to the same rule as the phones.
  for (int code = 90; code <= 97; ++code) codes.insert(code);
  for (int code : codes) {
    EXPECT_EQ(T.pcPhoneLC_Merge[T.pcPhoneLC[code]], T.pcPhoneLC_Merge[code]) << code;
    EXPECT_EQ(T.pcPhoneRC_Merge[T.pcPhoneRC[code]], T.pcPhoneRC_Merge[code]) << code;
  }
}

TEST(PhoneTables, BoundaryCodes) {
  for (int code : {90, 91, 93, 94, 95, 96, 97}) EXPECT_EQ(T.pcPhoneKind[code], 5) << code;
  // 40 lies beyond the sync codes of the base phones, which end at 38.
  for (int code : {90, 91, 92, 93, 94}) EXPECT_EQ(T.pcPhoneSync[code], 40) << code;
  // The backslash is code 92, the one left out of the kind 5 list above.
  EXPECT_EQ(T.pcPhoneKind['\\'], 0);
  // Two boundary codes fold onto the one just before them, 93 onto 92 and 97 onto 96. The codes in
  // the loop below map to themselves.
  EXPECT_EQ(T.pcStressedPhone[']'], '\\');
  EXPECT_EQ(T.pcStressedPhone['a'], '`');
  for (int code : {'Z', '[', '\\', '^', '`'}) EXPECT_EQ(T.pcStressedPhone[code], code) << code;
  for (int code : {90, 91, 92, 93, 94, 95, 96, 97}) {
    EXPECT_EQ(T.pcPhone[code], 0) << code;
    EXPECT_EQ(T.pcPhoneVoiced[code], 0) << code;
    EXPECT_EQ(T.pcVowelStress[code], -1) << code;
  }
}

TEST(PhoneTables, UnusedAndOutOfTableCodesHoldNothing) {
  std::set<unsigned> unused = {0, 84, 85, 86, 87, 88, 89, 98, 99, 100};
  // The index is wider than a byte on purpose: cut to eight bits, 257 would become 1 and find the
  // row of AA0.
  for (unsigned code = 101; code < 300; ++code) unused.insert(code);  // 128 and above lie past the tables
  const qx::PhoneCodeTable<uint8_t>* tables[] = {
      &T.pcPhone,       &T.pcPhoneLC,     &T.pcPhoneCC,    &T.pcPhoneRC,    &T.pcPhoneLC_Merge,
      &T.pcPhoneRC_Merge, &T.pcPhoneKind, &T.pcPhoneVoiced, &T.pcPhoneVowel, &T.pcPhoneAccent,
      &T.pcStressedPhone};
  for (unsigned code : unused) {
    for (const auto* table : tables) EXPECT_EQ((*table)[code], 0) << code;
    // Checked apart from the other tables because its empty value is -1, not 0.
    EXPECT_EQ(T.pcVowelStress[code], -1) << code;
  }
}

}  // namespace
}  // namespace phone_set_test
