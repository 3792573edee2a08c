// The corpus labeller reading Korean: the Korean front end (on the fixture
// Korean common data) gives a line's phones in our Korean names, and a
// rendering's labels of those phones label every phone one for one, with
// its duration class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/language.h"
#include "lang/kor/kor_language.h"
#include "lang/kor/phone_codes.h"
#include "lib/fixture_voice.h"
#include "lib/kor_fixture_data.h"
#include "support/temp_dir.h"
#include "voice/corpus_labeller.h"
#include "voice_build/labeller_fixture.h"

namespace qx::voice {
namespace {

std::string Name(uint8_t code) {
  return kor::kKorPhones.pcPhone[code] != 0 ? "k" + std::to_string(static_cast<int>(code)) : std::string();
}
int8_t DurationClass(uint8_t code) {
  return kor::kKorPhones.pcPhone[code] != 0 ? static_cast<int8_t>(kor::get_PHONE_TYPE(code)) : -1;
}
std::vector<tools::FixtureUnit> StandIn() { return tools::MakeSyntheticKoreanUnits(300, 1); }

// The Korean table in force for the test, the built-in one afterwards.
class KoreanLabeller : public LabellerTest {
 protected:
  void SetUp() override {
    SetLanguageForTesting(&kor::KoreanLanguage());
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureKoreanCommon(dir_.path() + "/", &error)) << error;
    Open(language_);
  }

  const VoiceLanguage language_{&kor::KoreanLanguage(), &StandIn, tools::FixtureTrees::kKorean, &Name,
                                &DurationClass};
};

TEST_F(KoreanLabeller, LabelsEveryPhoneOfALine) {
  // "학교에 갑니다" in CP949.
  const std::string text = "\xC7\xD0\xB1\xB3\xBF\xA1 \xB0\xA9\xB4\xCF\xB4\xD9";
  std::vector<std::vector<std::string>> words;
  ASSERT_TRUE(labeller_->Words(text, &words));
  ASSERT_EQ(words.size(), 2u);
  for (const auto& word : words) {
    for (const std::string& phone : word) ASSERT_EQ(phone[0], 'k') << phone;
  }
  std::vector<tools::AudioPhone> heard = SpokenOneForOne(words);
  tools::LabelledLine line;
  ASSERT_NO_FATAL_FAILURE(ExpectEveryPhoneLabelled(language_, text, heard, &line));
  EXPECT_FALSE(line.syllables.empty());
  // A phone heard as another one is not usable (it keeps its own code).
  heard[3].name = heard[3].name == "k61" ? "k35" : "k61";
  LabelStats stats;
  ASSERT_TRUE(labeller_->Label(text, heard, &line, &stats));
  EXPECT_FALSE(line.phones[2].usable);
  EXPECT_EQ(Name(line.phones[2].phone), words[0][2]);
}

TEST_F(KoreanLabeller, NothingToSpeak) {
  std::vector<std::vector<std::string>> words;
  EXPECT_FALSE(labeller_->Words("", &words));
  tools::LabelledLine line;
  LabelStats stats;
  EXPECT_FALSE(labeller_->Label("", {}, &line, &stats));
}

}  // namespace
}  // namespace qx::voice
