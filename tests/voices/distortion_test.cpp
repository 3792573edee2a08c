// How close the built voices come to the speech they were built from: the
// mel-cepstral distortion, after dynamic time warping, between a voice's
// rendering of sentences it was not built from and its source's rendering
// of the same sentences. The Korean voices of build/data are measured
// against espeak-ng's renderings of the held-out sentences (written by
// scripts/build_voices_kor.sh from our transcription), the US voice brian
// against flite's kal16. The figures are printed; the bounds only catch a
// voice that has gone to pieces.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "qx/qx_eng.h"
#include "qx/qx_kor.h"
#include "support/temp_dir.h"
#include "voices/distortion.h"

namespace distortion_test {
namespace {

using qx::test::TempDir;
namespace voices = qx::test::voices;

constexpr int kWaveFile = 4;
constexpr int kBrian = 1;

struct KoreanVoice {
  int speaker;
  const char* key;
  const char* other;  // the voice built from espeak-ng's other variant
  double bound;       // dB
};

// Each voice is also measured against the other variant's renderings: it
// must be nearer its own source than that.
TEST(VoiceDistortion, KoreanVoicesStayNearEspeak) {
  const KoreanVoice korean_voices[] = {{13, "minho", "yujin", 24.0}, {10, "yujin", "minho", 24.0}};
  const std::vector<std::string> sentences = voices::NonEmptyLines(QX_SOURCE_ROOT "tools/data/voices/kor_heldout.txt");
  ASSERT_FALSE(sentences.empty());
  TempDir dir;
  for (const KoreanVoice& voice : korean_voices) {
    const std::string references = std::string(QX_SOURCE_ROOT "build/voices/kor/heldout-") + voice.key + "/";
    if (!std::filesystem::exists(std::string(QX_DATA_ROOT "data-") + voice.key) ||
        !std::filesystem::exists(references)) {
      GTEST_SKIP() << voice.key << " is not built (scripts/setup.sh builds it)";
    }
    ASSERT_EQ(QX_LOADTTS_EXT_KOR(0, voice.speaker, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0) << voice.key;
    const std::string others = std::string(QX_SOURCE_ROOT "build/voices/kor/heldout-") + voice.other + "/";
    voices::VariantDistortion distortion;
    for (size_t n = 0; n < sentences.size(); ++n) {
      char id[32];
      std::snprintf(id, sizeof id, "h%03zu", n + 1);
      const std::string path = dir.File(std::string(voice.key) + id + ".wav");
      const std::string text = voices::Cp949(sentences[n]);
      ASSERT_FALSE(text.empty()) << sentences[n];
      ASSERT_EQ(QX_TextToFile_KOR(kWaveFile, text.c_str(), path.c_str(), voice.speaker, -1, -1, -1, -1, 0, 0), 1)
          << voice.key << " " << sentences[n];
      distortion.Add(path, references + id + ".wav", others + id + ".wav", std::string(voice.key) + " " + id);
    }
    QX_UNLOADTTS_EXT_KOR(voice.speaker);
    ASSERT_NO_FATAL_FAILURE(voices::ExpectNearerOwnVariant(distortion, voice.key, voice.other, voice.bound));
  }
}

// Only two rows of the Korean voice table are built: the others fail to
// load with the error of the first file of a voice the load reads (its
// prosody trees), and the built ones still load afterwards.
TEST(VoiceDistortion, UnbuiltKoreanVoicesDoNotLoad) {
  if (!std::filesystem::exists(QX_DATA_ROOT "data-yujin")) GTEST_SKIP() << "yujin is not built";
  for (const int speaker : {0, 5, 20}) EXPECT_EQ(QX_LOADTTS_EXT_KOR(0, speaker, QX_DATA_ROOT, 0, -1, 0, 0, -1), 8) << speaker;
  ASSERT_EQ(QX_LOADTTS_EXT_KOR(0, 10, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0);
  QX_UNLOADTTS_EXT_KOR(10);
}

TEST(VoiceDistortion, BrianStaysNearFlite) {
  constexpr const char* kSentences[] = {
      "The little boat drifted slowly toward the sandy beach.",
      "Please send me a copy of the letter by tomorrow.",
      "The weather is cold and windy today.",
      "Can you tell me how to get to the library?",
      "She opened the window to let in some fresh air.",
      "The dog barked loudly when the mailman came to the door.",
  };
  if (std::system("command -v flite >/dev/null 2>&1") != 0) GTEST_SKIP() << "flite is not installed";
  if (!std::filesystem::exists(QX_DATA_ROOT "data-brian")) GTEST_SKIP() << "brian is not built";
  TempDir dir;
  ASSERT_EQ(QX_LOADTTS_EXT_ENG(0, kBrian, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0);
  double sum = 0.0;
  int measured = 0;
  for (size_t n = 0; n < std::size(kSentences); ++n) {
    const std::string ours = dir.File("brian" + std::to_string(n) + ".wav");
    const std::string theirs = dir.File("flite" + std::to_string(n) + ".wav");
    ASSERT_EQ(QX_TextToFile_ENG(kWaveFile, kSentences[n], ours.c_str(), kBrian, -1, -1, -1, -1, 0, 0), 1);
    const std::string command =
        "flite -voice kal16 -t \"" + std::string(kSentences[n]) + "\" -o '" + theirs + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const double mcd = voices::Distortion(ours, theirs);
    EXPECT_GE(mcd, 0.0) << n;
    if (mcd < 0.0) continue;
    sum += mcd;
    ++measured;
  }
  QX_UNLOADTTS_EXT_ENG(kBrian);
  ASSERT_GT(measured, 0);
  const double mean = sum / measured;
  std::printf("brian against flite kal16: mel-cepstral distortion %.2f dB over %d sentences\n", mean, measured);
  EXPECT_LT(mean, 18.0);
}

}  // namespace
}  // namespace distortion_test
