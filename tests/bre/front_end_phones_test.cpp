// The British phone inventory the English front end reads: the spelled
// letters and SAPI phone codes in British phones, US names read as their
// British counterparts, and the marks of British pronunciation strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "lang/bre/bre_language.h"
#include "lang/bre/front_end_phones.h"
#include "lang/bre/phone_set.h"
#include "lang/eng/analysis/homograph.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/analysis/tag_set.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/sayas/pron_tags.h"
#include "support/test_language.h"

namespace qx::test::bre::front_end_phones_test {
namespace {

using qx::bre::kBrePhoneInventory;

std::string Names(const uint8_t* codes, int count) {
  std::string names;
  for (int i = 0; i < count; ++i) {
    if (!names.empty()) names += ' ';
    names += std::string(qx::bre::PhoneName(codes[i]));
  }
  return names;
}

TEST(BritishInventory, SpelledLetters) {
  struct Case {
    char letter;
    const char* phones;
  };
  for (const Case c : {Case{'A', "EY1"}, Case{'B', "B II1"}, Case{'C', "S II1"}, Case{'E', "II1"},
                       Case{'G', "JH II1"}, Case{'Q', "K Y UU1"}, Case{'R', "AA1 RX"}, Case{'U', "Y UU1"},
                       Case{'V', "V II1"}, Case{'W', "D AH1 B L Y UU0"}, Case{'Z', "Z EH1 D"}, Case{'X', "EH1 K S"}}) {
    const auto& spelled = kBrePhoneInventory.alphabet[c.letter - 'A'];
    EXPECT_EQ(Names(spelled.phones, spelled.count), c.phones) << c.letter;
  }
}

TEST(BritishInventory, SapiPhoneCodes) {
  struct Case {
    const char* name;
    int code;
  };
  for (const Case c : {Case{"ao", qx::bre::PhoneCodeOf("OO0")}, Case{"ax", qx::bre::PhoneCodeOf("AX0")},
                       Case{"iy", qx::bre::PhoneCodeOf("II0")}, Case{"uw", qx::bre::PhoneCodeOf("UU0")},
                       Case{"aa", qx::bre::PhoneCodeOf("AA0")}, Case{"zh", qx::bre::PhoneCodeOf("ZH")},
                       Case{"&", 'k'}, Case{"_", 'k'}, Case{"1", eng::kSapiStress1}, Case{"?", eng::kSapiQuestion}}) {
    int row = -1;
    for (int i = 0; i < eng::SAPI_PHONE_SETLEN; ++i) {
      if (std::string(eng::SAPI_PHONE_SET[i]) == c.name) row = i;
    }
    ASSERT_GE(row, 0) << c.name;
    EXPECT_EQ(kBrePhoneInventory.sapi_codes[row + 1], c.code) << c.name;
  }
}

TEST(BritishInventory, SharedRulesReadBritishCodes) {
  ScopedLanguage british(qx::bre::BritishLanguage());
  struct Case {
    const char* name;
    const char* british;
  };
  // Names of the British set, and US names the British set lacks.
  for (const Case c : {Case{"AH0", "AH0"}, Case{"RX", "RX"}, Case{"IY1", "II1"}, Case{"IY2", "II2"},
                       Case{"UW1", "UU1"}, Case{"AO1", "OO1"}, Case{"AO0", "OO0"}}) {
    EXPECT_EQ(eng::Ph(c.name), qx::bre::PhoneCodeOf(c.british)) << c.name;
  }
  EXPECT_EQ(eng::Ph("TD"), 0);
  EXPECT_EQ(eng::Ph(eng::EnglishPhones().article_vowel), qx::bre::PhoneCodeOf("AX0"));
  // Y is no British vowel; every stress form of the vowels is.
  EXPECT_FALSE(eng::IsVowelCode(qx::bre::PhoneCodeOf("Y")));
  EXPECT_TRUE(eng::IsVowelCode(qx::bre::PhoneCodeOf("UU2")));
  EXPECT_TRUE(eng::IsVowelCode(qx::bre::PhoneCodeOf("AX0")));
  EXPECT_FALSE(eng::IsVowelCode(qx::bre::PhoneCodeOf("RX")));
  // Pronunciation strings decode with the British names and marks.
  const uint8_t pron[] = {qx::bre::PhoneCodeOf("K"), qx::bre::PhoneCodeOf("AA1"), qx::bre::PhoneCodeOf("RX"), 'k',
                          qx::bre::PhoneCodeOf("UU0"), 'j', qx::bre::PhoneCodeOf("ZH"), 0};
  char decoded[eng::kDecodedPhoneSetSize];
  eng::DecodePhoneSet(decoded, pron);
  EXPECT_STREQ(decoded, "K AA1 RX # UU0 - ZH");
  EXPECT_EQ(eng::IsVowelInPron(pron), 1);
}

}  // namespace
}  // namespace qx::test::bre::front_end_phones_test

namespace qx::test::bre::front_end_phones_test {
namespace {

// "anti" before a conjunction: the US rule reads the adjective group; the
// British analyser has no rule for the word and reads it as any word outside
// the rule list.
TEST(BritishInventory, WordsWithoutTheirUsRule) {
  std::vector<eng::EtaMorphNode> nodes(2);
  eng::EtaCopy(nodes[0].text, eng::kEtaTextSize, "anti");
  eng::EtaCopy(nodes[1].text, eng::kEtaTextSize, "and");
  nodes[1].word_index = 1;
  const uint8_t noun[] = {1, 2, 0};
  const uint8_t adjective[] = {3, 4, 0};
  std::copy(std::begin(noun), std::end(noun), nodes[0].prons[0]);
  std::copy(std::begin(adjective), std::end(adjective), nodes[0].prons[1]);
  eng::HandleClusters clusters{};
  clusters.count = 2;
  std::fill(std::begin(clusters.clusters[0].handles), std::end(clusters.clusters[0].handles), 255);
  std::fill(std::begin(clusters.clusters[1].handles), std::end(clusters.clusters[1].handles), 255);
  clusters.clusters[0].handles[0] = eng::kPosNN;
  clusters.clusters[1].handles[0] = eng::kPosJJ;
  auto read = [&](auto&& estimate) {
    uint8_t pron[eng::kEtaPronSize] = {};
    estimate(pron, nodes.data(), 2, 0, &clusters);
    return std::string(reinterpret_cast<const char*>(pron));
  };
  const std::string by_rule = read(eng::EstimatePron4ExceptiveWord);
  EXPECT_EQ(by_rule, "\x03\x04");  // the US rule
  const std::string common = read(eng::AdjustCommonRule4Poly);
  ASSERT_NE(common, by_rule);
  ScopedLanguage british(qx::bre::BritishLanguage());
  EXPECT_EQ(read(eng::EstimatePron4ExceptiveWord), common);
  EXPECT_EQ(read(eng::AdjustCommonRule4Poly), common);
}

}  // namespace
}  // namespace qx::test::bre::front_end_phones_test
