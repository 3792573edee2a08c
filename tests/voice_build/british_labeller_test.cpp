// The corpus labeller reading British English: the English front end with
// the British table (on the fixture common data and a small British
// pronunciation dictionary) gives a line's phones in British names, which
// the espeak-ng phone map spells, and labels of those phones label every
// phone one for one with its English duration class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/language.h"
#include "lang/bre/bre_language.h"
#include "lang/bre/phone_set.h"
#include "lang/bre/word_pron.h"
#include "lang/eng/analysis/dict_key.h"
#include "lib/fixture_voice.h"
#include "lib/hash_db_builder.h"
#include "support/temp_dir.h"
#include "voice/corpus_labeller.h"
#include "voice/espeak_phones.h"
#include "voice_build/labeller_fixture.h"

namespace qx::voice::british_labeller_test {
namespace {

std::string Name(uint8_t code) { return std::string(bre::PhoneName(code)); }
std::vector<tools::FixtureUnit> StandIn() { return tools::MakeSyntheticUnits(2 * bre::CMUPHONESETLEN, 1); }

// The British table in force for the test, the built-in one afterwards.
class BritishLabeller : public LabellerTest {
 protected:
  void SetUp() override {
    SetLanguageForTesting(&bre::BritishLanguage());
    const std::string root = dir_.path() + "/";
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureCommon(root, "dict-bre", &error)) << error;
    // The words of the line, in British phones.
    const struct {
      const char* word;
      const char* phones;
    } kDictionary[] = {{"the", "DH AX0"}, {"car", "K AA1 RX"}, {"is", "IH1 Z"}, {"here", "HH IA1 RX"}};
    std::vector<HashDbEntry> records;
    for (const auto& entry : kDictionary) {
      std::string value(1, '\x01');
      for (const std::string& name : Split(entry.phones)) {
        value += static_cast<char>(bre::kPronUncompFirstPhone - 1 + bre::PhoneCodeOf(name));
      }
      records.push_back({eng::DictKeyForm(entry.word), value});
    }
    HashDbImage image;
    ASSERT_TRUE(BuildHashDb(records, HashDbBuildOptions{}, image, error)) << error;
    ASSERT_TRUE(WriteHashDb(image, root + "data-common/dict-bre", bre::BritishLanguage().hash_dbs[0], error)) << error;
    Open(language_);
  }

  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < text.size()) {
      const size_t blank = std::min(text.find(' ', at), text.size());
      parts.push_back(text.substr(at, blank - at));
      at = blank + 1;
    }
    return parts;
  }

  const VoiceLanguage language_{&bre::BritishLanguage(), &StandIn, tools::FixtureTrees::kEnglish, &Name,
                                &EnglishDurationClass};
};

TEST_F(BritishLabeller, LabelsEveryPhoneOfALine) {
  const std::string text = "The car is here.";
  std::vector<std::vector<std::string>> words;
  ASSERT_TRUE(labeller_->Words(text, &words));
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0], (std::vector<std::string>{"DH", "AX0"}));
  EXPECT_EQ(words[1][1], "AA1");  // British names: AA1 exists in both sets, AX0 only in the British one
  tools::LabelledLine line;
  ASSERT_NO_FATAL_FAILURE(ExpectEveryPhoneLabelled(language_, text, SpokenOneForOne(words), &line));
}

// The duration classes of the English trees by British phone: vowel type
// (short, long, diphthong, reduced) or consonant manner.
TEST(BritishDurationClass, FollowsTheBritishPhoneFeatures) {
  SetLanguageForTesting(&bre::BritishLanguage());
  const struct {
    const char* phone;
    int8_t tree;
  } kCases[] = {
      {"IH1", 0}, {"II1", 1}, {"EA1", 2}, {"AX0", 3}, {"OH1", 0}, {"OO1", 1},
      {"T", 4},   {"S", 5},   {"CH", 6},  {"N", 7},   {"L", 7},   {"RX", 8},
  };
  for (const auto& c : kCases) EXPECT_EQ(EnglishDurationClass(bre::PhoneCodeOf(c.phone)), c.tree) << c.phone;
  EXPECT_EQ(EnglishDurationClass(0), -1);
  SetLanguageForTesting(nullptr);
}

// espeak-ng's mnemonics: every British phone and allophone has one, and a
// stressed vowel carries the stress mark of its digit.
TEST(BritishEspeakMap, SpellsEveryBritishPhone) {
  const std::string text = test::TempDir::Read(QX_SOURCE_ROOT "tools/data/voices/espeak_bre.tsv");
  int32_t bad = 0;
  const EspeakPhoneMap map = ParseEspeakPhoneMap(text, &bad);
  EXPECT_EQ(bad, 0);
  for (unsigned code = 1; code <= 90; ++code) {
    const std::string name(bre::PhoneName(code));
    ASSERT_FALSE(name.empty()) << code;
    EXPECT_TRUE(map.count(name) == 1) << name;
  }
  std::string input;
  std::string unknown;
  ASSERT_TRUE(EspeakPhonemeInput({{"DH", "AX0"}, {"K", "AA1", "RX"}, {"AA2", "T"}}, map, &input, &unknown));
  EXPECT_EQ(input, "[[D@ k'A:r- ,A:t]]");
  EXPECT_FALSE(EspeakPhonemeInput({{"AO1"}}, map, &input, &unknown));  // a US phone
  EXPECT_EQ(unknown, "AO1");
}

}  // namespace
}  // namespace qx::voice::british_labeller_test
