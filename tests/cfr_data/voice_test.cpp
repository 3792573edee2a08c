// The French voices of build/data (scripts/build_voices_cfr.sh, from
// espeak-ng's French speech, and scripts/build_voices_cfr_recorded.sh, from
// recorded Canadian French prompts) speak sentences none of their
// recordings hold through libqx_cfr, and are compared with espeak-ng's own
// rendering of the same text: the mel-cepstral distortion after time
// warping, per sentence and on average.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cfr/cfr_voice_fixture.h"
#include "lib/wave_file.h"
#include "voice/cepstral_distortion.h"

namespace qx::test::cfr::voice_test {
namespace {

namespace fs = std::filesystem;

struct Voice {
  const char* key;
  int number;
  // The mean distortion an espeak-ng voice may not exceed. chantal measures
  // about 23 dB; on the same scale espeak-ng's French voice is 12 dB from
  // itself spoken slower and 22 dB from its variant "fr+m3" (another
  // speaker).
  double max_mean_distortion;
  // A voice of recorded 8 kHz prompts is compared with espeak-ng's speech
  // at that rate, and may be at most kRecordedMargin further from it than
  // its own recordings are (they measure about 75 dB: the telephone band
  // and the speaker are far from espeak-ng's; genevieve about the same).
  bool recorded;
};

constexpr Voice kVoices[] = {{"chantal", kChantal, 26.0, false}, {"genevieve", 1, 0.0, true}};
constexpr double kRecordedMargin = 5.0;

// Prompts of the recorded voice's source and their texts.
constexpr const char* kPromptFolder = "/usr/share/asterisk/sounds/fr_CA_f_June/";
struct Prompt {
  const char* name;
  const char* utf8;
};
constexpr Prompt kPrompts[] = {
    {"agent-loginok", "Vous \xC3\xAAtes maintenant en ligne."},
    {"conf-errormenu", "Ce choix n'est pas valide."},
    {"conf-full", "Cette conf\xC3\xA9rence est pleine."},
    {"conf-unmuted", "Vous pouvez maintenant parler."},
    {"vm-goodbye", "Au revoir."},
    {"vm-pls-try-again", "Veuillez essayer de nouveau."},
};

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

// espeak-ng's rendering of a UTF-8 text at 16 kHz and at 8 kHz.
void RenderEspeak(const TempDir& dir, const std::string& utf8, const std::string& wide, const std::string& narrow) {
  const std::string raw = dir.File("espeak-raw.wav");
  const std::string text = dir.Write("text.txt", utf8);
  ASSERT_EQ(Shell("espeak-ng -v fr -w '" + raw + "' -f '" + text + "' && sox -V1 '" + raw + "' -r 16000 -b 16 '" + wide +
                  "' && sox -V1 '" + raw + "' -r 8000 -b 16 '" + narrow + "'"),
            0);
}

// The mean distortion of the recorded prompts from espeak-ng's reading of
// their texts; negative when the prompts are not installed.
double RecordedSourceDistortion(const TempDir& dir) {
  double sum = 0.0;
  for (const Prompt& prompt : kPrompts) {
    const std::string recording = std::string(kPromptFolder) + prompt.name + ".wav";
    if (!fs::exists(recording)) return -1.0;
    const std::string narrow = dir.File("prompt-espeak.wav");
    RenderEspeak(dir, prompt.utf8, dir.File("prompt-espeak-wide.wav"), narrow);
    const double mcd = Distortion(recording, narrow);
    std::printf("  source %.2f dB  %s\n", mcd, prompt.utf8);
    sum += mcd;
  }
  return sum / static_cast<double>(std::size(kPrompts));
}

TEST(FrenchVoice, SpeaksHeldOutSentencesCloseToItsSource) {
  for (const char* program : {"espeak-ng", "sox"}) {
    if (Shell(std::string("command -v ") + program) != 0) GTEST_SKIP() << program << " is not installed";
  }
  TempDir dir;
  // espeak-ng's rendering of each sentence, the yardstick of every voice,
  // at 16 kHz and at 8 kHz.
  std::vector<std::string> theirs;
  std::vector<std::string> theirs_narrow;
  for (size_t n = 0; n < std::size(kHeldOut); ++n) {
    theirs.push_back(dir.File("espeak-" + std::to_string(n) + ".wav"));
    theirs_narrow.push_back(dir.File("espeak-narrow-" + std::to_string(n) + ".wav"));
    RenderEspeak(dir, kHeldOut[n].utf8, theirs.back(), theirs_narrow.back());
  }
  int voices = 0;
  for (const Voice& voice : kVoices) {
    SCOPED_TRACE(voice.key);
    if (!fs::exists(std::string(QX_DATA_ROOT) + "data-" + voice.key + "/M16/dblist.idx")) {
      std::printf("  %s is not built\n", voice.key);
      continue;
    }
    ++voices;
    ASSERT_EQ(QX_LOADTTS_EXT_CFR(0, voice.number, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0);
    double sum = 0.0;
    int measured = 0;
    for (size_t n = 0; n < std::size(kHeldOut); ++n) {
      const std::string ours = dir.File(std::string(voice.key) + "-" + std::to_string(n) + ".wav");
      ASSERT_EQ(QX_TextToFile_CFR(4, kHeldOut[n].cp1252, ours.c_str(), voice.number, -1, -1, -1, -1, 0, 0), 1) << n;
      EXPECT_GT(fs::file_size(ours), 44u + 16000u) << kHeldOut[n].utf8;
      const std::string narrow = dir.File(std::string(voice.key) + "-narrow-" + std::to_string(n) + ".wav");
      ASSERT_TRUE(!voice.recorded || Shell("sox -V1 '" + ours + "' -r 8000 '" + narrow + "'") == 0);
      const double mcd = voice.recorded ? Distortion(narrow, theirs_narrow[n]) : Distortion(ours, theirs[n]);
      std::printf("  %s %.2f dB  %s\n", voice.key, mcd, kHeldOut[n].utf8);
      if (mcd >= 0.0) {
        sum += mcd;
        ++measured;
      }
    }
    QX_UNLOADTTS_EXT_CFR(voice.number);
    ASSERT_EQ(measured, static_cast<int>(std::size(kHeldOut)));
    const double mean = sum / measured;
    std::printf("  %s: mean mel-cepstral distortion against espeak-ng: %.2f dB\n", voice.key, mean);
    if (!voice.recorded) {
      EXPECT_LT(mean, voice.max_mean_distortion);
      continue;
    }
    const double source = RecordedSourceDistortion(dir);
    if (source < 0.0) {
      std::printf("  %s: its recordings are not installed; the distortion is not bounded\n", voice.key);
      continue;
    }
    std::printf("  %s: its own recordings: %.2f dB\n", voice.key, source);
    EXPECT_LT(mean, source + kRecordedMargin);
  }
  if (voices == 0) GTEST_SKIP() << QX_DATA_ROOT << " holds no French voice (scripts/setup.sh builds them)";
}

}  // namespace
}  // namespace qx::test::cfr::voice_test
