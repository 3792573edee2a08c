// The French phone set: the name table the user dictionary and the markup
// search, the per-code tables checked against the rules they follow (base
// names, stress digits, sync positions), and the small routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "cfr_fixture.h"

namespace qx::test::cfr::phone_set_test {
namespace {

using std::string_view;

string_view NameOf(uint8_t code) { return pcPhonemeStr[code]; }

// A French phone name without its stress digit.
string_view BaseName(string_view name) {
  if (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
  return name;
}

TEST(FrenchPhoneSet, NamesAreSortedForTheBinarySearch) {
  EXPECT_EQ(CTA_PHONESET[CTA_PHONESETLEN], nullptr);
  for (int i = 0; i + 1 < CTA_PHONESETLEN; ++i) {
    EXPECT_LT(std::strcmp(CTA_PHONESET[i], CTA_PHONESET[i + 1]), 0) << CTA_PHONESET[i];
  }
  for (int code = 1; code <= CTA_PHONESETLEN; ++code) EXPECT_EQ(PhoneCodeOf(CTA_PHONESET[code - 1]), code);
  EXPECT_EQ(PhoneCodeOf("AN"), 0);
  EXPECT_EQ(PhoneCodeOf("an0"), 0);
}

TEST(FrenchPhoneSet, GlidesAreVowelsOnlyForTheVowelTest) {
  for (const char* glide : {"J", "W", "WJ"}) {
    const uint8_t code = PhoneCodeOf(glide);
    EXPECT_TRUE(IsVowelPhone(code)) << glide;
    EXPECT_EQ(CTA_IsConsonantPhoneme(code), 1) << glide;
    EXPECT_EQ(pcPhoneVowel[code], 0) << glide;
    EXPECT_EQ(CfrPhoneSet[pcPhone[code]].vowel, 0) << glide;
    EXPECT_EQ(pcPhoneSemiCons[code], 1) << glide;
  }
}

TEST(FrenchPhoneSet, LaxVowelsShareTheirBaseButReportTheirOwnSync) {
  EXPECT_EQ(pcPhone[Ph("I1")], 27);
  EXPECT_EQ(pcPhone[Ph("IH1")], 27);
  EXPECT_EQ(pcPhoneSync[Ph("I1")], 26);
  EXPECT_EQ(pcPhoneSync[Ph("IH1")], 27);
}

TEST(FrenchPhoneSet, EnglishPhonesAreRaisedOnlyInProsodyRecords) {
  const uint8_t aa1 = eng::PhoneCodeOf("AA1");
  EXPECT_EQ(aa1, 2);
  EXPECT_EQ(aa1 + kEnglishCodeOffset, 122);
  EXPECT_EQ(NameOf(122), "aa1");
  EXPECT_EQ(pcPhone[122], 101);
  // The French code 2 is another phone.
  EXPECT_EQ(NameOf(2), "A1");
}

TEST(FrenchPhoneSet, ReservedSymbolHasNoEntries) {
  constexpr uint8_t kL = kSymbolReserved;
  EXPECT_EQ(kL, 108);
  for (const PerPhoneTable* table : {&pcPhone, &pcPhoneCC, &pcPhoneLC, &pcPhoneRC, &pcPhoneKind, &pcPhoneLC_Merge,
                                     &pcPhoneRC_Merge, &pcPhoneVoiced, &pcPhoneSync, &pcPhoneVowel}) {
    EXPECT_EQ((*table)[kL], 0);
  }
  EXPECT_EQ(pcPhoneClass[kL], kDurationNone);
  EXPECT_EQ(NameOf(kL), "");
}

TEST(FrenchPhoneSet, BoundaryMapGivesASymbolPerBoundaryCode) {
  EXPECT_EQ(std::strlen(pcBoundaryMap), static_cast<size_t>(pcBoundaryMapLEN));
  const char expected[] = {kSymbolNoBreak, kSymbolComma, kSymbolSentenceEnd, kSymbolQuestionEnd, kSymbolComma,
                           kSymbolComma,   kSymbolComma, kSymbolNoBreak,     kSymbolExclamation};
  for (int code = 0; code < pcBoundaryMapLEN; ++code) EXPECT_EQ(pcBoundaryMap[code], expected[code]) << code;
  for (int code = 102; code <= 107; ++code) EXPECT_EQ(pcPhoneKind[code], 5) << code;
}

// Every French phone's base row names it without its stress digit, except
// the folds IH to I, EL to E, UH to U and YH to Y; its sync code is the
// position of its own base name. English phones take their lower-case base
// row and report it after the 64 French names.
TEST(FrenchPhoneSet, BaseAndSyncFollowTheNames) {
  for (int code = 1; code <= CTA_PHONESETLEN; ++code) {
    const string_view base = BaseName(CTA_PHONESET[code - 1]);
    string_view folded = base;
    if (base == "IH") folded = "I";
    if (base == "EL") folded = "E";
    if (base == "UH") folded = "U";
    if (base == "YH") folded = "Y";
    EXPECT_EQ(string_view(pcPhoneme[pcPhone[code]]), folded) << CTA_PHONESET[code - 1];
    EXPECT_EQ(string_view(pcPhoneme[pcPhoneSync[code] + 1]), base) << CTA_PHONESET[code - 1];
  }
  for (int code = 121; code <= 189; ++code) {
    const string_view name = NameOf(static_cast<uint8_t>(code));
    EXPECT_EQ(string_view(pcPhoneme[pcPhone[code]]), BaseName(name)) << name;
    EXPECT_EQ(pcPhoneSync[code], pcPhone[code] - 101 + 64) << name;
  }
  // Allophones report their base phone.
  EXPECT_EQ(pcPhoneSync[kPhoneTX], pcPhoneSync[Ph("T")]);
  EXPECT_EQ(pcPhoneSync[kPhoneTD], pcPhoneSync[Ph("T")]);
  EXPECT_EQ(pcPhoneSync[kPhoneDN], pcPhoneSync[Ph("D")]);
}

// The name the lip-sync log prints for a phone's sync code is the phone's
// own name without its stress digit (an allophone's base), and the pauses
// and boundary symbols report a silence no phone shares.
TEST(FrenchPhoneSet, SyncCodesNameThePhoneSpoken) {
  const struct {
    const char* phone;
    const char* logged;
  } kCases[] = {{"A0", "A"}, {"A1", "A"}, {"AX0", "AX"}, {"L", "L"},  {"RH", "RH"}, {"EN1", "EN"},
                {"IH1", "IH"}, {"I1", "I"}, {"ZH", "ZH"}, {"TX", "T"}, {"TD", "T"},  {"DN", "D"},
                {"aa1", "aa"}, {"zh", "zh"}, {"tc", "t"}};
  for (const auto& c : kCases) {
    const auto code = static_cast<size_t>(std::find_if(pcPhonemeStr, pcPhonemeStr + kPhonemeStrCount,
                                                       [&](const char* name) { return string_view(name) == c.phone; }) -
                                          pcPhonemeStr);
    ASSERT_LT(code, static_cast<size_t>(kPhonemeStrCount)) << c.phone;
    ASSERT_LT(pcPhoneSync[code], kSyncCodeCount) << c.phone;
    EXPECT_EQ(string_view(pcSyncPhoneme[pcPhoneSync[code]]), c.logged) << c.phone;
    EXPECT_NE(pcPhoneSync[code], kSyncSilence) << c.phone;
  }
  for (int code = kSymbolSentenceEnd; code <= kSymbolExclamation; ++code) {
    EXPECT_EQ(pcPhoneSync[code], kSyncSilence) << code;
  }
  EXPECT_EQ(string_view(pcSyncPhoneme[kSyncSilence]), "sil");
}

// The vowel columns follow the stress digit of the name; the base rows'
// vowel flag follows the phones that carry a digit.
TEST(FrenchPhoneSet, VowelColumnsFollowTheStressDigit) {
  for (int code = 0; code < kCfrPhoneTableSize; ++code) {
    const string_view name = code < kPhonemeStrCount ? NameOf(static_cast<uint8_t>(code)) : string_view();
    const bool stressed = !name.empty() && name.back() >= '0' && name.back() <= '2' && name != "t1";
    EXPECT_EQ(pcPhoneVowel[code], stressed ? 1 : 0) << code;
    EXPECT_EQ(pcPhoneAccent[code], stressed ? name.back() - '0' : 0) << code;
    EXPECT_EQ(pcStressedPhone[code], code);
    if (code >= 1 && code <= CTA_PHONESETLEN) {
      const bool glide = name == "J" || name == "W" || name == "WJ";
      EXPECT_EQ(IsVowelPhone(static_cast<uint8_t>(code)), stressed || glide) << name;
      EXPECT_EQ(CfrPhoneSet[pcPhone[code]].vowel, stressed ? 1 : 0) << name;
    } else {
      EXPECT_FALSE(IsVowelPhone(static_cast<uint8_t>(code))) << code;
    }
  }
}

TEST(FrenchPhoneSet, PrintedNamesCoverThePhonesOnly) {
  for (int code = 0; code < kPhonemeStrCount; ++code) {
    const string_view name = NameOf(static_cast<uint8_t>(code));
    if (code >= 1 && code <= 99) {
      EXPECT_EQ(name, CTA_PHONESET[code - 1]);
    } else if (code >= 111 && code <= 113) {
      EXPECT_EQ(name, (code == 111 ? "TX" : code == 112 ? "TD" : "DN"));
    } else if (code >= 121 && code <= 189) {
      std::string lower(eng::CMUPHONESET[code - 121]);
      std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
      EXPECT_EQ(name, lower);
    } else if (code >= 190 && code <= 200) {
      EXPECT_FALSE(name.empty()) << code;
    } else {
      EXPECT_TRUE(name.empty()) << code;
    }
  }
}

TEST(FrenchPhoneSet, LiquidAndClusterColumnsHoldFrenchCodesOnly) {
  EXPECT_EQ(pcPhoneLiquidCons[Ph("L")], 1);
  EXPECT_EQ(pcPhoneLiquidCons[Ph("RH")], 1);
  EXPECT_EQ(pcPhoneLiquidCons[Ph("R")], 0);
  EXPECT_EQ(pcPhoneConnect2LiquidCons[Ph("P")], 1);
  EXPECT_EQ(pcPhoneConnect2LiquidCons[Ph("L")], 0);
  EXPECT_EQ(pcPhoneConnect2LiquidCons[Ph("A0")], 0);
  for (int code = 121; code < kCfrPhoneTableSize; ++code) {
    EXPECT_EQ(pcPhoneLiquidCons[code] + pcPhoneSemiCons[code] + pcPhoneConnect2LiquidCons[code], 0) << code;
  }
}

TEST(FrenchPhoneSet, VowelLettersFoldThroughTheFrenchCaseTable) {
  struct Case {
    const char* word;
    int32_t vowels;
  } const cases[] = {
      {"RYTHM", 1},
      {"\xC9T\xC9", 2},   // ÉTÉ: É folds to é
      {"\xC0\xC2", 0},    // ÀÂ: not folded
      {"c\x9C" "ur", 2},  // cœur
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetVowelNumber(c.word), c.vowels) << c.word;
  EXPECT_EQ(GetVowelNumber(nullptr), 0);
}

TEST(FrenchPhoneSet, PronTypeLettersFollowTheSourceBits) {
  struct Case {
    uint16_t flags;
    const char* letters;
  } const cases[] = {
      {1 | 4 | 16, "GRU"}, {0, ""}, {2 | 8, "AS"}, {0xFFFF, "GARSU"},
  };
  for (const Case& c : cases) {
    char out[8];
    EXPECT_EQ(GetPronTypeString(c.flags, out), static_cast<int32_t>(std::strlen(c.letters)));
    EXPECT_STREQ(out, c.letters);
  }
}

TEST(FrenchPhoneSet, DecodersNameCodesAndMarks) {
  const uint8_t english[] = {57, kPronWordBreak, 30, 0};
  EXPECT_EQ(EngNames(english), "T # EY1");
  const uint8_t french[] = {Ph("B"), kPronHyphenLink, Ph("ON0"), 0};
  EXPECT_EQ(Names(french), "B - ON0");
  const uint8_t unknown[] = {150, 0};
  EXPECT_EQ(EngNames(unknown), "?");
  const uint8_t empty[] = {0};
  EXPECT_EQ(EngNames(empty), "");
  // At most 64 codes are read.
  uint8_t longest[80];
  std::memset(longest, Ph("ZH"), sizeof longest);
  longest[79] = 0;
  EXPECT_EQ(Names(longest).size(), 64u * 3 - 1);
}

}  // namespace
}  // namespace qx::test::cfr::phone_set_test
