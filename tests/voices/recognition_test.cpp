// The built voices are understood: a dozen sentences that none of the voices
// was built from are spoken by each voice of build/data and by flite's
// kal16 (the source of the first voice), and Debian's pocketsphinx with its
// US English model writes down what it hears. The first voice may not lose
// more than five points of word error rate to flite. The second voice is
// built from 8 kHz recordings, which the recogniser's 16 kHz model hears
// poorly however they are spoken: it is reported beside flite brought down
// to the same bandwidth. Every file reaches the recogniser with the same
// quiet lead-in and tail and the same faint noise floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qx/qx_eng.h"
#include "support/temp_dir.h"
#include "voices/recogniser.h"

namespace {

using qx::test::TempDir;
using qx::test::voices::Installed;
using qx::test::voices::RunCommand;
using qx::test::voices::WordErrors;
using qx::test::voices::Words;

constexpr int kBrian = 1;  // from flite's kal16
constexpr int kEmily = 4;   // from the recorded prompts
constexpr int kWaveFile = 4;
constexpr double kAllowedLoss = 5.0;  // points of word error rate

constexpr const char* kSentences[] = {
    "The little boat drifted slowly toward the sandy beach.",
    "Please send me a copy of the letter by tomorrow.",
    "My sister bought a new car last week.",
    "The weather is cold and windy today.",
    "We walked to the store to buy some bread and cheese.",
    "He reads the newspaper every morning at breakfast.",
    "The children played in the park until it got dark.",
    "Can you tell me how to get to the library?",
    "The meeting will start early in the morning.",
    "She opened the window to let in some fresh air.",
    "I have never seen such a beautiful garden.",
    "The dog barked loudly when the mailman came to the door.",
};

TEST(WordErrors, CountsTheFewestEdits) {
  const struct {
    const char* reference;
    const char* hypothesis;
    int errors;
  } kCases[] = {
      {"the cat sat", "the cat sat", 0},
      {"the cat sat", "the bat sat", 1},          // a substitution
      {"the cat sat", "the sat", 1},              // a deletion
      {"the cat sat", "the cat sat down", 1},     // an insertion
      {"the cat sat", "", 3},                     // nothing heard
      {"", "a b", 2},                             // nothing said
      {"It's a Dog!", "it's a dog", 0},           // case and punctuation do not count
      {"a b c d", "b c d e", 2},                  // a deletion and an insertion, not four substitutions
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(WordErrors(Words(c.reference), Words(c.hypothesis)), c.errors) << c.reference << " / " << c.hypothesis;
  }
}

class Recogniser : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"flite", "pocketsphinx_batch", "sox"}) {
      if (!Installed(program)) GTEST_SKIP() << program << " is not installed (scripts/setup.sh installs it)";
    }
    for (const char* voice : {"data-brian", "data-emily"}) {
      if (!std::filesystem::exists(std::string(QX_DATA_ROOT) + voice + "/M16/dblist.idx")) {
        GTEST_SKIP() << QX_DATA_ROOT << voice << " is not built (scripts/setup.sh builds it)";
      }
    }
  }

  // Speaks every sentence with a voice of the data directory into
  // "<set>-<n>.wav".
  void Speak(int speaker, const std::string& set) {
    ASSERT_EQ(QX_LOADTTS_EXT_ENG(0, speaker, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0) << set;
    for (size_t n = 0; n < std::size(kSentences); ++n) {
      const std::string path = dir_.File(set + "-" + std::to_string(n) + ".wav");
      EXPECT_EQ(QX_TextToFile_ENG(kWaveFile, kSentences[n], path.c_str(), speaker, -1, -1, -1, -1, 0, 0), 1);
      EXPECT_GT(std::filesystem::file_size(path), 44u + 16000u) << set << " says little of: " << kSentences[n];
    }
    QX_UNLOADTTS_EXT_ENG(speaker);
  }

  // flite's kal16, and the same brought down to 8 kHz and back.
  void SpeakWithFlite() {
    for (size_t n = 0; n < std::size(kSentences); ++n) {
      const std::string wave = dir_.File("flite-" + std::to_string(n) + ".wav");
      const std::string narrow = dir_.File("flite8k-" + std::to_string(n) + ".wav");
      const std::string low = dir_.File("low.wav");
      ASSERT_EQ(RunCommand("flite -voice kal16 -t \"" + std::string(kSentences[n]) + "\" -o '" + wave + "'").status, 0);
      ASSERT_EQ(RunCommand("sox -V1 '" + wave + "' -r 8000 '" + low + "' && sox -V1 '" + low + "' -r 16000 '" + narrow + "'").status, 0);
    }
  }

  // The files of the sets, "<set>-<n>".
  static std::vector<std::string> Names(const std::vector<std::string>& sets) {
    std::vector<std::string> names;
    for (const std::string& set : sets) {
      for (size_t n = 0; n < std::size(kSentences); ++n) names.push_back(set + "-" + std::to_string(n));
    }
    return names;
  }

  // Every file of the sets as if recorded in a quiet room.
  void Condition(const std::vector<std::string>& sets) {
    ASSERT_TRUE(qx::test::voices::ConditionForRecogniser(dir_, Names(sets)));
  }

  // What the recogniser hears in each file of the sets, by file name.
  std::map<std::string, std::string> Recognise(const std::vector<std::string>& sets) {
    std::string failure;
    std::map<std::string, std::string> heard = qx::test::voices::Recognise(dir_, Names(sets), &failure);
    EXPECT_EQ(failure, "");
    return heard;
  }

  // Word error rate of a set in percent, with each sentence heard shown.
  double ErrorRate(const std::map<std::string, std::string>& heard, const std::string& set) {
    int errors = 0;
    int words = 0;
    for (size_t n = 0; n < std::size(kSentences); ++n) {
      const auto it = heard.find(set + "-" + std::to_string(n));
      const std::string hypothesis = it != heard.end() ? it->second : std::string();
      const std::vector<std::string> reference = Words(kSentences[n]);
      errors += WordErrors(reference, Words(hypothesis));
      words += static_cast<int>(reference.size());
      std::printf("    %-8s %s\n", set.c_str(), hypothesis.c_str());
    }
    return 100.0 * errors / words;
  }

  TempDir dir_;
};

TEST_F(Recogniser, UnderstandsTheVoicesAboutAsWellAsTheirSource) {
  Speak(kBrian, "brian");
  Speak(kEmily, "emily");
  SpeakWithFlite();
  const std::vector<std::string> sets = {"flite", "brian", "flite8k", "emily"};
  Condition(sets);
  const std::map<std::string, std::string> heard = Recognise(sets);
  std::map<std::string, double> rate;
  for (const std::string& set : sets) rate[set] = ErrorRate(heard, set);
  std::printf("  recogniser word error rate on %zu sentences:\n", std::size(kSentences));
  std::printf("    flite kal16                     %5.1f%%\n", rate["flite"]);
  std::printf("    brian (built from kal16)        %5.1f%%\n", rate["brian"]);
  std::printf("    flite kal16 at 8 kHz            %5.1f%%\n", rate["flite8k"]);
  std::printf("    emily (built from 8 kHz prompts) %5.1f%%\n", rate["emily"]);
  EXPECT_LE(rate["brian"], rate["flite"] + kAllowedLoss);
}

}  // namespace
