// The French voice of build/data (scripts/build_voices_cfr.sh, from
// espeak-ng's French speech) speaks sentences none of its recordings hold
// through libqx_cfr, and is compared with espeak-ng's own rendering of the
// same text: the mel-cepstral distortion after time warping, per sentence
// and on average.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cfr/cfr_voice_fixture.h"
#include "lib/wave_file.h"
#include "voice/cepstral_distortion.h"

namespace qx::test::cfr {
namespace {

namespace fs = std::filesystem;

// The mean distortion the voice may not exceed. It measures about 23 dB;
// on the same scale espeak-ng's French voice is 12 dB from itself spoken
// slower and 22 dB from its variant "fr+m3" (another speaker).
constexpr double kMaxMeanDistortion = 26.0;

struct Sentence {
  const char* utf8;     // for espeak-ng
  const char* cp1252;   // for the engine
};

constexpr Sentence kHeldOut[] = {
    {"Le chat de ma voisine dort sur le toit.", "Le chat de ma voisine dort sur le toit."},
    {"Nous partirons demain matin vers la montagne.", "Nous partirons demain matin vers la montagne."},
    {"Il a rangé tous ses livres dans la bibliothèque.", "Il a rang\xE9 tous ses livres dans la biblioth\xE8que."},
    {"Les enfants aiment beaucoup les histoires de pirates.", "Les enfants aiment beaucoup les histoires de pirates."},
    {"Elle boit un verre d'eau fraîche après la course.",
     "Elle boit un verre d'eau fra\xEE" "che apr\xE8s la course."},
    {"Le marché ouvre à sept heures le samedi.", "Le march\xE9 ouvre \xE0 sept heures le samedi."},
};

int Shell(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Distortion(const std::string& a, const std::string& b) {
  tools::WaveAudio wave_a;
  tools::WaveAudio wave_b;
  std::string error;
  if (!tools::ReadWaveFile(a, &wave_a, &error) || !tools::ReadWaveFile(b, &wave_b, &error)) {
    ADD_FAILURE() << error;
    return -1.0;
  }
  EXPECT_EQ(wave_a.sample_rate, wave_b.sample_rate);
  const auto frames_a = tools::SpeechFrames(wave_a.samples, wave_a.sample_rate, wave_a.sample_rate / 100);
  const auto frames_b = tools::SpeechFrames(wave_b.samples, wave_b.sample_rate, wave_b.sample_rate / 100);
  return tools::WarpedCepstralDistortion(frames_a, frames_b);
}

TEST(FrenchVoice, SpeaksHeldOutSentencesCloseToItsSource) {
  if (!fs::exists(std::string(QX_DATA_ROOT) + "data-chantal/M16/dblist.idx")) {
    GTEST_SKIP() << QX_DATA_ROOT << "data-chantal is not built (scripts/setup.sh builds it)";
  }
  for (const char* program : {"espeak-ng", "sox"}) {
    if (Shell(std::string("command -v ") + program) != 0) GTEST_SKIP() << program << " is not installed";
  }
  TempDir dir;
  ASSERT_EQ(LoadFrench(QX_DATA_ROOT), 0);
  double sum = 0.0;
  int measured = 0;
  for (size_t n = 0; n < std::size(kHeldOut); ++n) {
    const std::string ours = dir.File("ours-" + std::to_string(n) + ".wav");
    const std::string raw = dir.File("espeak-raw.wav");
    const std::string theirs = dir.File("espeak-" + std::to_string(n) + ".wav");
    ASSERT_EQ(QX_TextToFile_CFR(4, kHeldOut[n].cp1252, ours.c_str(), kChantal, -1, -1, -1, -1, 0, 0), 1) << n;
    EXPECT_GT(fs::file_size(ours), 44u + 16000u) << kHeldOut[n].utf8;
    const std::string text = dir.Write("text.txt", kHeldOut[n].utf8);
    ASSERT_EQ(Shell("espeak-ng -v fr -w '" + raw + "' -f '" + text + "' && sox -V1 '" + raw + "' -r 16000 -b 16 '" +
                  theirs + "'"),
              0);
    const double mcd = Distortion(ours, theirs);
    std::printf("  %.2f dB  %s\n", mcd, kHeldOut[n].utf8);
    if (mcd >= 0.0) {
      sum += mcd;
      ++measured;
    }
  }
  QX_UNLOADTTS_EXT_CFR(kChantal);
  ASSERT_EQ(measured, static_cast<int>(std::size(kHeldOut)));
  const double mean = sum / measured;
  std::printf("  mean mel-cepstral distortion against espeak-ng: %.2f dB\n", mean);
  EXPECT_LT(mean, kMaxMeanDistortion);
}

}  // namespace
}  // namespace qx::test::cfr
