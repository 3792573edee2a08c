// The US English prosody constants and the phone tables of the allophone
// rules and reports, checked against the lists they are written from.
#include "lang/eng/prosody_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/common/phone_set.h"

namespace prosody_tables_test {
namespace {

using namespace qx::eng;

// A reference, so the tests read the shared tables themselves and not a copy.
const qx::PhoneTables& T = kUsPhoneTables;

TEST(UsProsodyTables, PhoneFeatureRowsFollowThePhoneRows) {
  EXPECT_STREQ(EnglishPhoneSet[0].name, "");
  // Row of every phone code is the row of its base phone's name.
  for (int code = 1; code <= CMUPHONESETLEN; ++code) {
    // Phone codes start at 1 and the name list at 0, so code 1 is entry 0.
    std::string name = CMUPHONESET[code - 1];
    // The stress digit is dropped because AO0, AO1 and AO2 share the row AO. back() needs a name
    // that is not empty.
    if (name.back() >= '0' && name.back() <= '2') name.pop_back();
    const uint8_t row = T.pcPhone[static_cast<unsigned>(code)];
    // Must stop the test here: the next line indexes the rows with this value.
    ASSERT_LT(row, kEnglishPhoneSetRows);
    EXPECT_EQ(std::string(EnglishPhoneSet[row].name), name) << code;
  }
  struct {
    const char* name;
    // The sampled vowels have manner and voicing 0, the consonants type 0; of these vowels ER
    // alone has a place.
    int vowel, type, manner, place, voicing;
  } const samples[] = {
      {"AE", 1, 1, 0, 0, 0}, {"AO", 1, 2, 0, 0, 0}, {"OY", 1, 3, 0, 0, 0}, {"ER", 1, 4, 6, 0, 0},
      {"B", 0, 0, 1, 1, 2},  {"HH", 0, 0, 2, 7, 1}, {"JH", 0, 0, 3, 3, 2}, {"NG", 0, 0, 4, 6, 2},
      {"L", 0, 0, 5, 2, 2},  {"Y", 0, 0, 6, 3, 2},
  };
  for (const auto& s : samples) {
    const qx::PhoneFeatureRow* found = nullptr;
    for (const qx::PhoneFeatureRow& row : EnglishPhoneSet) {
      // Compares the characters, not the pointers; were a name listed twice, its last row would be
      // taken.
      if (std::string_view(row.name) == s.name) found = &row;
    }
    ASSERT_NE(found, nullptr) << s.name;
    EXPECT_EQ(found->vowel, s.vowel) << s.name;
    EXPECT_EQ(found->vowel_type, s.type) << s.name;
    EXPECT_EQ(found->manner, s.manner) << s.name;
    EXPECT_EQ(found->place, s.place) << s.name;
    EXPECT_EQ(found->voicing, s.voicing) << s.name;
  }
}

TEST(UsProsodyTables, ListsAndTheirCounts) {
  // The count leaves out the empty string that ends the list, and no entry before it may be empty.
  EXPECT_STREQ(CC_onset[CC_onsetLEN], "");
  for (int i = 0; i < CC_onsetLEN; ++i) EXPECT_NE(CC_onset[i][0], '\0') << i;
  EXPECT_EQ(std::strlen(pcBoundaryMap), 13u);
  EXPECT_EQ(kUsProsody.boundary_map_length, 13);
  for (int i = 1; i < WORD_YOU_TABLELEN; ++i) {
    // Strictly ascending: a repeated word gives 0 and fails like a swapped pair.
    EXPECT_LT(zr_strcasecmp(WORD_YOU_TABLE[i - 1], WORD_YOU_TABLE[i]), 0) << WORD_YOU_TABLE[i];
  }
  EXPECT_EQ(kUsProsody.you_words.size(), static_cast<size_t>(WORD_YOU_TABLELEN));
}

TEST(UsProsodyTables, AllophoneRuleTables) {
  for (int code = 0; code < 128; ++code) {
    const std::string name = T.pcPhonemeStr[static_cast<unsigned>(code)];
    // HH is not among these, though its feature row has voicing 1, so the flag does not follow
    // from that column alone. Codes without a name must give 0.
    const bool voiceless = name == "CH" || name == "F" || name == "K" || name == "P" || name == "S" ||
                           name == "SH" || name == "T" || name == "TH";
    EXPECT_EQ(T.pcPhoneConstantUV[static_cast<unsigned>(code)], voiceless ? 1 : 0) << name;
  }
  // The conversion keeps the stress: AO1 becomes OH1. A phone with no conversion gives 0.
  EXPECT_EQ(T.pcPhone_AO_Conversion[PhoneCodeOf("AO0")], kPhoneOH0);
  EXPECT_EQ(T.pcPhone_AO_Conversion[PhoneCodeOf("AO1")], kPhoneOH1);
  EXPECT_EQ(T.pcPhone_AO_Conversion[PhoneCodeOf("AO2")], kPhoneOH2);
  EXPECT_EQ(T.pcPhone_AO_Conversion[PhoneCodeOf("AA1")], 0);
  EXPECT_STREQ(T.pcPhonemeStr[1], "AA0");
  EXPECT_STREQ(T.pcPhonemeStr[69], "ZH");
  EXPECT_STREQ(T.pcPhonemeStr[kPhoneKV], "KV");
  EXPECT_STREQ(T.pcPhonemeStr[kPhoneOH2], "OH2");
  // Codes that name no phone give an empty string, not null, which EXPECT_STREQ tells apart.
  EXPECT_STREQ(T.pcPhonemeStr[0], "");
  EXPECT_STREQ(T.pcPhonemeStr[kBoundarySentenceEnd], "");
  EXPECT_STREQ(T.pcPhonemeStr[200], "");
}

}  // namespace
}  // namespace prosody_tables_test
