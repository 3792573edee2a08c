// The built voices are understood: a dozen sentences that none of the voices
// was built from are spoken by each voice of build/data and by flite's
// kal16 (the source of the first voice), and Debian's pocketsphinx with its
// US English model writes down what it hears. Every file reaches the
// recogniser with the same quiet lead-in and tail and the same faint noise
// floor.
//
//   - With the model's whole vocabulary the first voice may not lose more
//     than five points of word error rate to flite. The second voice's
//     figure, beside flite brought down to 8 kHz, is printed only.
//   - With a recogniser that knows only the words of the sentences each
//     voice may lose at most kAllowedVocabularyLoss points to its source:
//     flite for the first, the recorded prompts themselves (a sample of
//     them, with their own words) for the second. A copy of each voice with
//     its unit audio shuffled is measured alongside and must fail the same
//     bound, so the bound can fail.
//   - On the sentences, which none of the voices' recordings hold, the
//     second voice may trail the first brought down to 8 kHz by at most
//     kAllowedLossTo8kHz points: the default voice is to be about as clear
//     on new text as the first is over a telephone line. Its shuffled copy
//     must fail that bound too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "qx/qx_eng.h"
#include "support/temp_dir.h"
#include "voices/distortion.h"
#include "voices/recogniser.h"

namespace recognition_test {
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
// Points of word error rate in the sentences' own vocabulary. Measured: the
// voices lose at most 2 points to their sources (brian, emily) and their
// copies with shuffled units 80 to 110.
constexpr double kAllowedVocabularyLoss = 15.0;
constexpr size_t kSourcePrompts = 16;
constexpr double kAllowedLossTo8kHz = 10.0;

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

  // Speaks every text with a voice of a data root into "<set>-<n>.wav".
  void Speak(int speaker, const std::string& set, const std::vector<std::string>& texts,
             const std::string& root = QX_DATA_ROOT) {
    ASSERT_EQ(QX_LOADTTS_EXT_ENG(0, speaker, root.c_str(), 0, -1, 0, 0, -1), 0) << set;
    for (size_t n = 0; n < texts.size(); ++n) {
      const std::string path = dir_.File(set + "-" + std::to_string(n) + ".wav");
      EXPECT_EQ(QX_TextToFile_ENG(kWaveFile, texts[n].c_str(), path.c_str(), speaker, -1, -1, -1, -1, 0, 0), 1);
      EXPECT_GT(std::filesystem::file_size(path), 44u + 8000u) << set << " says little of: " << texts[n];
    }
    QX_UNLOADTTS_EXT_ENG(speaker);
  }

  // Each "<from>-<n>.wav" brought down to 8 kHz and back as "<to>-<n>.wav".
  void Narrow(const std::string& from, const std::string& to, size_t count = std::size(kSentences)) {
    const std::string low = dir_.File("low.wav");
    for (size_t n = 0; n < count; ++n) {
      const std::string wave = dir_.File(from + "-" + std::to_string(n) + ".wav");
      const std::string narrow = dir_.File(to + "-" + std::to_string(n) + ".wav");
      ASSERT_EQ(RunCommand("sox -V1 '" + wave + "' -r 8000 '" + low + "' && sox -V1 '" + low + "' -r 16000 '" + narrow + "'").status, 0);
    }
  }

  // flite's kal16, and the same brought down to 8 kHz and back.
  void SpeakWithFlite() {
    for (size_t n = 0; n < std::size(kSentences); ++n) {
      const std::string wave = dir_.File("flite-" + std::to_string(n) + ".wav");
      ASSERT_EQ(RunCommand("flite -voice kal16 -t \"" + std::string(kSentences[n]) + "\" -o '" + wave + "'").status, 0);
    }
    Narrow("flite", "flite8k");
  }

  // A sample of emily's source: the recorded prompts (resampled to 16 kHz
  // by scripts/build_voices.sh) of at least six words, all of them in the
  // recogniser's dictionary, copied to "source-<n>.wav". Their texts.
  std::vector<std::string> SourcePrompts() {
    const std::string folder = QX_SOURCE_ROOT "build/voices/emily/";
    const std::vector<std::string> dictionary = qx::test::voices::DictionaryWords();
    std::vector<std::pair<std::string, std::string>> usable;  // id, text
    for (const std::string& line : qx::test::voices::NonEmptyLines(folder + "lines.txt")) {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      const std::string text = line.substr(tab + 1);
      const std::vector<std::string> words = Words(text);
      const bool known = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return std::binary_search(dictionary.begin(), dictionary.end(), word);
      });
      // Digits and signs are read as words the transcript does not spell.
      const bool spelt = text.find_first_of("0123456789*#") == std::string::npos;
      if (known && spelt && words.size() >= 6) usable.emplace_back(line.substr(0, tab), text);
    }
    std::vector<std::string> texts;
    const size_t step = std::max<size_t>(1, usable.size() / kSourcePrompts);
    for (size_t n = 0; n < usable.size() && texts.size() < kSourcePrompts; n += step) {
      std::filesystem::copy_file(folder + "audio/" + usable[n].first + ".wav",
                                 dir_.File("source-" + std::to_string(texts.size()) + ".wav"));
      texts.push_back(usable[n].second);
    }
    return texts;
  }

  // The files of a set, "<set>-<n>".
  static std::vector<std::string> Names(const std::string& set, size_t count) {
    std::vector<std::string> names;
    for (size_t n = 0; n < count; ++n) names.push_back(set + "-" + std::to_string(n));
    return names;
  }
  static std::vector<std::string> Names(const std::vector<std::string>& sets) {
    std::vector<std::string> names;
    for (const std::string& set : sets) {
      for (const std::string& name : Names(set, std::size(kSentences))) names.push_back(name);
    }
    return names;
  }

  static std::vector<std::string> Sentences() { return {std::begin(kSentences), std::end(kSentences)}; }

  TempDir dir_;
};

TEST_F(Recogniser, UnderstandsTheVoicesAboutAsWellAsTheirSource) {
  Speak(kBrian, "brian", Sentences());
  Speak(kEmily, "emily", Sentences());
  SpeakWithFlite();
  const std::vector<std::string> sets = {"flite", "brian", "flite8k", "emily"};
  ASSERT_TRUE(qx::test::voices::ConditionForRecogniser(dir_, Names(sets)));
  std::string failure;
  const std::map<std::string, std::string> heard = qx::test::voices::Recognise(dir_, Names(sets), &failure);
  EXPECT_EQ(failure, "");
  std::map<std::string, double> rate;
  for (const std::string& set : sets) {
    rate[set] = qx::test::voices::ErrorRate(heard, Names(set, std::size(kSentences)), Sentences(), set);
  }
  std::printf("  recogniser word error rate on %zu sentences:\n", std::size(kSentences));
  std::printf("    flite kal16                     %5.1f%%\n", rate["flite"]);
  std::printf("    brian (built from kal16)        %5.1f%%\n", rate["brian"]);
  std::printf("    flite kal16 at 8 kHz            %5.1f%%\n", rate["flite8k"]);
  std::printf("    emily (built from recorded prompts) %5.1f%%\n", rate["emily"]);
  EXPECT_LE(rate["brian"], rate["flite"] + kAllowedLoss);
}

TEST_F(Recogniser, HearsTheVoicesInTheSentencesVocabularyAndRejectsShuffledUnits) {
  if (!std::filesystem::exists(QX_SOURCE_ROOT "build/voices/emily/lines.txt")) {
    GTEST_SKIP() << "emily's source prompts are not in build/voices (scripts/setup.sh puts them there)";
  }
  const std::vector<std::string> sentences = Sentences();
  const std::vector<std::string> prompts = SourcePrompts();
  ASSERT_EQ(prompts.size(), kSourcePrompts);
  const std::string broken = dir_.File("broken");
  std::string error;
  ASSERT_TRUE(qx::test::voices::ShuffledVoiceCopy(QX_DATA_ROOT, {"brian", "emily"}, broken, &error)) << error;
  Speak(kBrian, "brian", sentences);
  Speak(kEmily, "emily", sentences);
  Speak(kBrian, "brian_shuffled", sentences, broken + "/");
  Speak(kEmily, "emily_shuffled", sentences, broken + "/");
  // emily said what her source said: the same words, units from those very
  // recordings.
  Speak(kEmily, "emily_prompts", prompts);
  Speak(kEmily, "emily_prompts_shuffled", prompts, broken + "/");
  // brian at 8 kHz on the prompts' texts too: what the recordings lose to
  // him there is the speaker's and the recording's, not the selection's.
  Speak(kBrian, "brian_prompts", prompts);
  Narrow("brian_prompts", "brian8k_prompts", prompts.size());
  SpeakWithFlite();
  Narrow("brian", "brian8k");

  // One recogniser run per vocabulary: the sentences', the prompts'.
  const std::vector<std::string> sets = {"flite", "brian", "brian_shuffled", "flite8k", "brian8k", "emily",
                                         "emily_shuffled"};
  const std::vector<std::string> prompt_sets = {"source", "emily_prompts", "emily_prompts_shuffled", "brian8k_prompts"};
  std::vector<std::string> names = Names(sets);
  std::vector<std::string> prompt_names;
  for (const std::string& set : prompt_sets) {
    for (const std::string& name : Names(set, prompts.size())) prompt_names.push_back(name);
  }
  names.insert(names.end(), prompt_names.begin(), prompt_names.end());
  ASSERT_TRUE(qx::test::voices::ConditionForRecogniser(dir_, names));
  std::string failure;
  const std::map<std::string, std::string> heard =
      qx::test::voices::RecogniseInVocabulary(dir_, Names(sets), sentences, &failure);
  EXPECT_EQ(failure, "");
  std::map<std::string, std::string> heard_prompts =
      qx::test::voices::RecogniseInVocabulary(dir_, prompt_names, prompts, &failure);
  EXPECT_EQ(failure, "");
  std::map<std::string, double> rate;
  for (const std::string& set : sets) {
    rate[set] = qx::test::voices::ErrorRate(heard, Names(set, sentences.size()), sentences, set);
  }
  for (const std::string& set : prompt_sets) {
    rate[set] = qx::test::voices::ErrorRate(heard_prompts, Names(set, prompts.size()), prompts, set);
  }
  std::printf("  recogniser word error rate in the sentences' own vocabulary:\n");
  std::printf("    %zu held-out sentences:\n", sentences.size());
  std::printf("      flite kal16 (brian's source)       %6.1f%%\n", rate["flite"]);
  std::printf("      brian                              %6.1f%%\n", rate["brian"]);
  std::printf("      brian, units shuffled              %6.1f%%\n", rate["brian_shuffled"]);
  std::printf("      flite kal16 at 8 kHz               %6.1f%%\n", rate["flite8k"]);
  std::printf("      brian at 8 kHz                     %6.1f%%\n", rate["brian8k"]);
  std::printf("      emily                              %6.1f%%\n", rate["emily"]);
  std::printf("      emily, units shuffled              %6.1f%%\n", rate["emily_shuffled"]);
  std::printf("    %zu of emily's source prompts:\n", prompts.size());
  std::printf("      the recordings (emily's source)    %6.1f%%\n", rate["source"]);
  std::printf("      emily                              %6.1f%%\n", rate["emily_prompts"]);
  std::printf("      emily, units shuffled              %6.1f%%\n", rate["emily_prompts_shuffled"]);
  std::printf("      brian at 8 kHz                     %6.1f%%\n", rate["brian8k_prompts"]);
  const struct {
    const char* set;
    const char* source;
  } kChecks[] = {{"brian", "flite"}, {"emily", "source"}, {"emily_prompts", "source"}};
  for (const auto& check : kChecks) {
    const double bound = rate[check.source] + kAllowedVocabularyLoss;
    EXPECT_LE(rate[check.set], bound) << check.set;
    // The same bound rejects the voice with shuffled units.
    EXPECT_GT(rate[std::string(check.set) + "_shuffled"], bound) << check.set << ", units shuffled";
  }
  // On new text emily trails brian at 8 kHz by no more than
  // kAllowedLossTo8kHz points.
  const double narrow_bound = rate["brian8k"] + kAllowedLossTo8kHz;
  std::printf("    emily trails brian at 8 kHz by %.1f points on new text, her recordings by %.1f on theirs\n",
              rate["emily"] - rate["brian8k"], rate["source"] - rate["brian8k_prompts"]);
  EXPECT_LE(rate["emily"], narrow_bound) << "emily, against brian at 8 kHz";
  EXPECT_GT(rate["emily_shuffled"], narrow_bound) << "emily, units shuffled, against brian at 8 kHz";
}

}  // namespace
}  // namespace recognition_test
