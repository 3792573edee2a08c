// The British voices of build/data (harriet and oliver, built from espeak-ng's
// Received Pronunciation speech by scripts/build_voices_bre.sh) speak the
// held-out sentences of tools/data/voices/bre_heldout.txt through
// libqx_bre's interface:
//
//   - the recogniser (pocketsphinx with its US English model, knowing only
//     the words of the sentences) writes down what it hears from each voice,
//     from espeak-ng itself reading the same text with the voice's variant
//     (the voice's source), and from a copy of the voice with its unit audio
//     shuffled; the word error rates are printed side by side. The model is
//     American and hears British vowels poorly even from espeak-ng (about
//     half the words wrong, and 90% with its whole vocabulary, where any
//     voice scores alike), so the bound is a measured one: the voices were
//     measured within 5 points of their sources and their shuffled copies 30
//     to 50 points behind; a voice may lose at most kAllowedLoss points to
//     its source, and its shuffled copy must lose more.
//   - the mel-cepstral distortion of each voice against espeak-ng's
//     rendering of our transcription of the sentences with the voice's own
//     variant, and against the other variant's.
//   - a speaker index of 2 or more speaks with voice 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "qx/qx_bre.h"
#include "support/temp_dir.h"
#include "voices/distortion.h"
#include "voices/recogniser.h"

namespace british_test {
namespace {

using qx::test::TempDir;
namespace voices = qx::test::voices;

constexpr int kWaveFile = 4;
constexpr double kAllowedLoss = 15.0;  // points of word error rate against the voice's source

struct BritishVoice {
  int speaker;
  const char* key;
  const char* other;    // the voice built from espeak-ng's other variant
  const char* variant;  // espeak-ng's voice the voice was built from
};
constexpr BritishVoice kVoices[] = {{0, "harriet", "oliver", "en-gb-x-rp+f3"}, {1, "oliver", "harriet", "en-gb-x-rp"}};

std::vector<std::string> HeldOut() { return voices::NonEmptyLines(QX_SOURCE_ROOT "tools/data/voices/bre_heldout.txt"); }

bool Built(const char* key) {
  return std::filesystem::exists(std::string(QX_DATA_ROOT "data-") + key + "/M16/dblist.idx") &&
         std::filesystem::exists(QX_DATA_ROOT "data-common/dict-bre");
}

std::string Id(size_t n) {
  char id[32];
  std::snprintf(id, sizeof id, "h%03zu", n + 1);
  return id;
}

// Speaks every sentence with a voice of a data root into "<set>-<id>.wav".
void Speak(const TempDir& dir, const BritishVoice& voice, const std::vector<std::string>& sentences,
           const std::string& set, const std::string& root = QX_DATA_ROOT) {
  ASSERT_EQ(QX_LOADTTS_EXT_BRE(0, voice.speaker, root.c_str(), 0, -1, 0, 0, -1), 0) << voice.key;
  for (size_t n = 0; n < sentences.size(); ++n) {
    const std::string path = dir.File(set + "-" + Id(n) + ".wav");
    EXPECT_EQ(QX_TextToFile_BRE(kWaveFile, sentences[n].c_str(), path.c_str(), voice.speaker, -1, -1, -1, -1, 0, 0),
              1);
    EXPECT_GT(std::filesystem::file_size(path), 44u + 16000u) << voice.key << " says little of: " << sentences[n];
  }
  QX_UNLOADTTS_EXT_BRE(voice.speaker);
}

TEST(BritishVoices, TheRecogniserHearsThemAboutAsWellAsTheirSourceAndRejectsShuffledUnits) {
  for (const char* program : {"espeak-ng", "pocketsphinx_batch", "sox"}) {
    if (!voices::Installed(program)) GTEST_SKIP() << program << " is not installed (scripts/setup.sh installs it)";
  }
  for (const BritishVoice& voice : kVoices) {
    if (!Built(voice.key)) GTEST_SKIP() << voice.key << " is not built (scripts/setup.sh builds it)";
  }
  const std::vector<std::string> sentences = HeldOut();
  ASSERT_FALSE(sentences.empty());
  TempDir dir;
  const std::string broken = dir.File("broken");
  std::string error;
  ASSERT_TRUE(voices::ShuffledVoiceCopy(QX_DATA_ROOT, {"harriet", "oliver"}, broken, &error)) << error;
  std::vector<std::string> sets;
  for (const BritishVoice& voice : kVoices) {
    const std::string key = voice.key;
    Speak(dir, voice, sentences, key);
    Speak(dir, voice, sentences, key + "_shuffled", broken + "/");
    // espeak-ng reads the text itself with the voice's variant, brought to
    // the recogniser's 16 kHz.
    for (size_t n = 0; n < sentences.size(); ++n) {
      const std::string raw = dir.File("espeak.wav");
      const std::string text = dir.Write("sentence.txt", sentences[n]);
      const std::string wave = dir.File(key + "_source-" + Id(n) + ".wav");
      ASSERT_EQ(voices::RunCommand("espeak-ng -v " + std::string(voice.variant) + " -f '" + text + "' -w '" + raw +
                                   "' && sox -V1 '" + raw + "' -r 16000 -b 16 '" + wave + "'")
                    .status,
                0);
    }
    for (const char* set : {"_source", "", "_shuffled"}) sets.push_back(key + set);
  }
  std::vector<std::string> names;
  for (const std::string& set : sets) {
    for (size_t n = 0; n < sentences.size(); ++n) names.push_back(set + "-" + Id(n));
  }
  ASSERT_TRUE(voices::ConditionForRecogniser(dir, names));
  std::string failure;
  const std::map<std::string, std::string> heard = voices::RecogniseInVocabulary(dir, names, sentences, &failure);
  EXPECT_EQ(failure, "");
  std::map<std::string, double> rate;
  for (const std::string& set : sets) {
    std::vector<std::string> set_names;
    for (size_t n = 0; n < sentences.size(); ++n) set_names.push_back(set + "-" + Id(n));
    rate[set] = voices::ErrorRate(heard, set_names, sentences, set);
  }
  std::printf("  recogniser (US English model) word error rate on %zu British sentences, in their own vocabulary:\n",
              sentences.size());
  for (const BritishVoice& voice : kVoices) {
    const std::string key = voice.key;
    std::printf("    espeak-ng %-24s %6.1f%%\n", voice.variant, rate[key + "_source"]);
    std::printf("    %-34s %6.1f%%\n", voice.key, rate[key]);
    std::printf("    %-34s %6.1f%%\n", (key + ", units shuffled").c_str(), rate[key + "_shuffled"]);
    const double bound = rate[key + "_source"] + kAllowedLoss;
    EXPECT_LE(rate[key], bound) << voice.key;
    // The same bound rejects the voice with shuffled units.
    EXPECT_GT(rate[key + "_shuffled"], bound) << voice.key << ", units shuffled";
  }
}

// Each voice against espeak-ng's renderings of our transcription of the
// held-out sentences (scripts/build_voices_bre.sh writes them): it must be
// nearer its own variant than the other.
TEST(BritishVoices, StayNearEspeak) {
  const std::vector<std::string> sentences = HeldOut();
  ASSERT_FALSE(sentences.empty());
  TempDir dir;
  for (const BritishVoice& voice : kVoices) {
    const std::string references = std::string(QX_SOURCE_ROOT "build/voices/bre/heldout-") + voice.key + "/";
    const std::string others = std::string(QX_SOURCE_ROOT "build/voices/bre/heldout-") + voice.other + "/";
    if (!Built(voice.key) || !std::filesystem::exists(references) || !std::filesystem::exists(others)) {
      GTEST_SKIP() << voice.key << " is not built (scripts/setup.sh builds it)";
    }
    Speak(dir, voice, sentences, voice.key);
    voices::VariantDistortion distortion;
    for (size_t n = 0; n < sentences.size(); ++n) {
      const std::string ours = dir.File(std::string(voice.key) + "-" + Id(n) + ".wav");
      distortion.Add(ours, references + Id(n) + ".wav", others + Id(n) + ".wav", std::string(voice.key) + " " + Id(n));
    }
    ASSERT_NO_FATAL_FAILURE(voices::ExpectNearerOwnVariant(distortion, voice.key, voice.other, 24.0));
  }
}

// A speaker index of 2 or more speaks with voice 0: the same wave as voice 0.
TEST(BritishVoices, SpeakersPastTheTableSpeakWithVoiceZero) {
  if (!Built("harriet")) GTEST_SKIP() << "harriet is not built (scripts/setup.sh builds it)";
  TempDir dir;
  constexpr const char* kText = "The train to London leaves at noon.";
  ASSERT_EQ(QX_LOADTTS_EXT_BRE(0, 0, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0);
  const std::string voice0 = dir.File("voice0.wav");
  ASSERT_EQ(QX_TextToFile_BRE(kWaveFile, kText, voice0.c_str(), 0, -1, -1, -1, -1, 0, 0), 1);
  const std::string expected = TempDir::Read(voice0);
  ASSERT_GT(expected.size(), 44u + 16000u);
  for (const int speaker : {2, 5, 255}) {
    const std::string path = dir.File("speaker" + std::to_string(speaker) + ".wav");
    EXPECT_EQ(QX_TextToFile_BRE(kWaveFile, kText, path.c_str(), speaker, -1, -1, -1, -1, 0, 0), 1) << speaker;
    EXPECT_TRUE(TempDir::Read(path) == expected) << speaker << " does not speak with voice 0";
  }
  QX_UNLOADTTS_EXT_BRE(0);
}

}  // namespace
}  // namespace british_test
