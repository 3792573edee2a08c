// The corpus labeller reading French: the French front end (on the fixture
// French common data) labels a line's phones one for one, and the phones and
// syllables carry the duration and pitch features of its prosody hooks, so
// that the French trees can be trained on the voice's own recordings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/runtime/language.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/cfr_language.h"
#include "lib/cfr_fixture_data.h"
#include "lib/fixture_voice.h"
#include "voice/corpus_labeller.h"
#include "voice_build/labeller_fixture.h"

namespace qx::voice::french_labeller_test {
namespace {

std::string Name(uint8_t code) {
  return code >= 1 && code <= cfr::CTA_PHONESETLEN ? std::string(cfr::CTA_PHONESET[code - 1]) : std::string();
}
int8_t DurationClass(uint8_t code) {
  const uint8_t c = cfr::pcPhoneClass[code];
  return c < 9 ? static_cast<int8_t>(c) : -1;
}
std::vector<tools::FixtureUnit> StandIn() { return tools::MakeSyntheticFrenchUnits(300, 1); }

class FrenchLabeller : public LabellerTest {
 protected:
  void SetUp() override {
    SetLanguageForTesting(&cfr::FrenchLanguage());
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureFrenchCommon(dir_.path() + "/", &error)) << error;
  }

  const VoiceLanguage with_features_{&cfr::FrenchLanguage(), &StandIn, tools::FixtureTrees::kFrench, &Name,
                                     &DurationClass, true};
  const VoiceLanguage without_features_{&cfr::FrenchLanguage(), &StandIn, tools::FixtureTrees::kFrench, &Name,
                                        &DurationClass, false};
};

TEST_F(FrenchLabeller, PhonesAndSyllablesCarryTheProsodyFeatures) {
  const std::string text = "Le petit chat dort sur la table.";
  struct Case {
    const VoiceLanguage* language;
    bool features;
  } cases[] = {{&with_features_, true}, {&without_features_, false}};
  for (const Case& c : cases) {
    Open(*c.language);
    std::vector<std::vector<std::string>> words;
    ASSERT_TRUE(labeller_->Words(text, &words));
    tools::LabelledLine line;
    ASSERT_NO_FATAL_FAILURE(ExpectEveryPhoneLabelled(*c.language, text, SpokenOneForOne(words), &line));
    ASSERT_FALSE(line.syllables.empty());
    const bool duration_features = std::any_of(line.phones.begin(), line.phones.end(), [](const auto& p) {
      return std::any_of(p.duration_features.begin(), p.duration_features.end(), [](int16_t f) { return f != 0; });
    });
    const bool pitch_features = std::any_of(line.syllables.begin(), line.syllables.end(), [](const auto& s) {
      return std::any_of(s.pitch_features.begin(), s.pitch_features.end(), [](int16_t f) { return f != 0; });
    });
    EXPECT_EQ(duration_features, c.features);
    EXPECT_EQ(pitch_features, c.features);
    // The statement's last syllable learns the pitch of a sentence's end, the
    // first one that of a syllable before no break.
    EXPECT_EQ(line.syllables.back().pitch_tree, c.features ? 2 : 0);
    EXPECT_EQ(line.syllables.front().pitch_tree, 0);
    labeller_.reset();
  }
}

}  // namespace
}  // namespace qx::voice::french_labeller_test
