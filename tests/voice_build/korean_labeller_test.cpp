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
#include "lang/kor/prosody_trees.h"
#include "lib/fixture_voice.h"
#include "lib/kor_fixture_data.h"
#include "support/temp_dir.h"
#include "voice/corpus_labeller.h"
#include "voice/korean_prosody.h"
#include "voice_build/labeller_fixture.h"

namespace qx::voice::korean_labeller_test {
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
  const VoiceLanguage with_prosody_{&kor::KoreanLanguage(), &StandIn, tools::FixtureTrees::kKorean, &Name,
                                    &DurationClass, false, &ReadKoreanProsody};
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

TEST_F(KoreanLabeller, SyllablesAndPhonesCarryTheKoreanProsodyFeatures) {
  labeller_.reset();
  Open(with_prosody_);
  // "학교에 갑니다." in CP949: six syllables.
  const std::string text = "\xC7\xD0\xB1\xB3\xBF\xA1 \xB0\xA9\xB4\xCF\xB4\xD9.";
  std::vector<std::vector<std::string>> words;
  ASSERT_TRUE(labeller_->Words(text, &words));
  tools::LabelledLine line;
  LabelStats stats;
  ASSERT_TRUE(labeller_->Label(text, SpokenOneForOne(words), &line, &stats));
  ASSERT_EQ(line.syllables.size(), 6u);
  for (size_t s = 0; s < line.syllables.size(); ++s) {
    EXPECT_EQ(line.syllables[s].own_pitch_features.size(), static_cast<size_t>(kor::kF0Features)) << s;
  }
  // The boundary type: none before the last syllable, which ends the phrase
  // (0) or the sentence (1).
  for (size_t s = 0; s + 1 < line.syllables.size(); ++s) EXPECT_EQ(line.syllables[s].pitch_tree, 3) << s;
  EXPECT_LE(line.syllables.back().pitch_tree, 1);
  for (size_t i = 0; i < line.phones.size(); ++i) {
    const tools::LabelledPhone& phone = line.phones[i];
    EXPECT_GE(phone.duration_tree, 0) << i;
    EXPECT_LE(phone.duration_tree, 6) << i;
    EXPECT_EQ(phone.duration_features[1], kor::kKorPhones.pcPhone[phone.phone]) << i;  // the base phone
  }
}

TEST(KoreanTrees, TrainedOnTheExamplesOfEachTree) {
  // Sentence-end syllables fall from 150 to 100, all others stay at 150;
  // the nasal duration tree (3) has examples, the others none.
  std::vector<tools::SyllableExample> syllables;
  for (int i = 0; i < 400; ++i) {
    tools::SyllableExample s;
    s.tree = i % 4 == 0 ? 1 : 3;
    s.own_features.assign(kor::kF0Features, static_cast<int16_t>(i % 7));
    for (size_t k = 0; k < s.points.size(); ++k) s.points[k] = s.tree == 1 ? 150.0f - 50.0f * k / 11.0f : 150.0f;
    syllables.push_back(s);
  }
  std::vector<tools::DurationExample> durations;
  for (int i = 0; i < 100; ++i) durations.push_back({3, {1, 2, 3, 1, 0, 1}, 800.0f});
  const std::vector<tools::VoiceTree> trees = TrainKoreanTrees(durations, syllables, {});
  const std::vector<tools::VoiceTree> stand_in = tools::FixtureTreeTexts(tools::FixtureTrees::kKorean);
  ASSERT_EQ(trees.size(), stand_in.size());
  const auto text = [&](const std::vector<tools::VoiceTree>& set, const std::string& path) {
    for (const tools::VoiceTree& tree : set) {
      if (tree.path == path) return tree.text;
    }
    return std::string();
  };
  // Every leaf of a tree holds its own syllables' contour.
  const auto leaves = [](const std::string& tree) {
    std::vector<std::string> out;
    for (size_t at = tree.find("leaf "); at != std::string::npos; at = tree.find("leaf ", at + 1)) {
      out.push_back(tree.substr(at, tree.find('\n', at) - at));
    }
    return out;
  };
  const std::string tree_header = "tree features 22\n";
  EXPECT_EQ(text(trees, "pitch/sb_f0").rfind(tree_header, 0), 0u);
  for (const std::string& leaf : leaves(text(trees, "pitch/sb_f0"))) {
    EXPECT_EQ(leaf, "leaf 150 145 141 136 132 127 123 118 114 109 105 100");
  }
  for (const std::string& leaf : leaves(text(trees, "pitch/nb_f0"))) {
    EXPECT_EQ(leaf, "leaf 150 150 150 150 150 150 150 150 150 150 150 150");
  }
  EXPECT_FALSE(leaves(text(trees, "pitch/nb_f0")).empty());
  EXPECT_EQ(text(trees, "duration/nasal"), "tree features 6\n  leaf 800\n");
  // Trees without examples of their own: the pooled F0 trees learn from all
  // syllables (the phrase-end and question ones), the others keep the
  // stand-in's.
  EXPECT_NE(text(trees, "pitch/qb_f0"), text(stand_in, "pitch/qb_f0"));
  for (const char* path : {"duration/pahyul", "pitch/b_tobi", "pitch/sb_tobi", "pitch/qb_tobi", "pitch/nb_tobi"}) {
    EXPECT_EQ(text(trees, path), text(stand_in, path)) << path;
  }
}

}  // namespace
}  // namespace qx::voice::korean_labeller_test
