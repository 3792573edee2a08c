// The level and timing of the voices in build/data as a listener meets them:
// at the default volume no voice reaches full scale and every text ends faded
// out; the pitch setting keeps a text's length and the speed setting scales
// it by its ratio. The peaks are printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "lib/wave_file.h"
#include "qx/qx_bre.h"
#include "qx/qx_cfr.h"
#include "qx/qx_eng.h"
#include "qx/qx_kor.h"
#include "support/temp_dir.h"
#include "voices/distortion.h"

namespace {

using qx::test::TempDir;
namespace voices = qx::test::voices;

constexpr int kWaveFile = 4;
constexpr int kFullScale = 32767;

// French sentences none of chantal's recordings hold, in the code page of
// the French library (plain ASCII here).
constexpr const char* kFrench[] = {
    "Le chat de ma voisine dort sur le toit.",
    "Nous partirons demain matin vers la montagne.",
    "Les enfants aiment beaucoup les histoires de pirates.",
    "Est-ce que tu viens avec nous ce soir ?",
    "Il fait froid dans la maison.",
};

// One library's interface entries and held-out texts.
struct Library {
  int (*load)(unsigned int, int, const char*, int, int, int, int, int);
  int (*speak)(int, const char*, const char*, int, int, int, int, int, int, int);
  int (*unload)(int);
  std::vector<std::string> (*texts)();
};

constexpr size_t kTexts = 8;

// The first lines of a file of held-out sentences.
std::vector<std::string> FirstLines(const char* path) {
  std::vector<std::string> texts = voices::NonEmptyLines(path);
  if (texts.size() > kTexts) texts.resize(kTexts);
  return texts;
}

std::vector<std::string> EnglishTexts() { return FirstLines(QX_SOURCE_ROOT "tools/data/voices/bre_heldout.txt"); }
std::vector<std::string> KoreanTexts() {
  std::vector<std::string> texts = FirstLines(QX_SOURCE_ROOT "tools/data/voices/kor_heldout.txt");
  for (std::string& text : texts) text = voices::Cp949(text);
  return texts;
}
std::vector<std::string> FrenchTexts() { return {std::begin(kFrench), std::end(kFrench)}; }

const Library kEnglish = {QX_LOADTTS_EXT_ENG, QX_TextToFile_ENG, QX_UNLOADTTS_EXT_ENG, EnglishTexts};
const Library kBritish = {QX_LOADTTS_EXT_BRE, QX_TextToFile_BRE, QX_UNLOADTTS_EXT_BRE, EnglishTexts};
const Library kKorean = {QX_LOADTTS_EXT_KOR, QX_TextToFile_KOR, QX_UNLOADTTS_EXT_KOR, KoreanTexts};
const Library kFrenchLibrary = {QX_LOADTTS_EXT_CFR, QX_TextToFile_CFR, QX_UNLOADTTS_EXT_CFR, FrenchTexts};

struct Voice {
  const char* key;
  int speaker;
  const Library* library;
};

const Voice kVoices[] = {{"brian", 1, &kEnglish},  {"emily", 4, &kEnglish},  {"harriet", 0, &kBritish},
                         {"oliver", 1, &kBritish}, {"yujin", 10, &kKorean}, {"minho", 13, &kKorean},
                         {"chantal", 0, &kFrenchLibrary}, {"genevieve", 1, &kFrenchLibrary}};

bool Built(const Voice& voice) { return std::filesystem::exists(std::string(QX_DATA_ROOT "data-") + voice.key); }

std::vector<std::string> Texts(const Voice& voice) { return voice.library->texts(); }

// The samples of one text spoken with the given settings (-1: the voice's).
std::vector<int16_t> Speak(const TempDir& dir, const Voice& voice, const std::string& text, int pitch = -1,
                           int speed = -1) {
  const std::string path = dir.File("spoken.wav");
  std::filesystem::remove(path);
  EXPECT_EQ(voice.library->speak(kWaveFile, text.c_str(), path.c_str(), voice.speaker, pitch, speed, -1, -1, 0, 0), 1)
      << voice.key;
  qx::tools::WaveAudio audio;
  std::string error;
  EXPECT_TRUE(qx::tools::ReadWaveFile(path, &audio, &error)) << voice.key << ": " << error;
  return audio.samples;
}

// The last sample before the digital silence that ends a text (the step
// down to it), as a magnitude.
int SpeechEndStep(const std::vector<int16_t>& samples) {
  for (auto s = samples.rbegin(); s != samples.rend(); ++s) {
    if (*s != 0) return std::abs(int{*s});
  }
  return 0;
}

// Loads the voice for the scope of a test, or skips the voice.
class LoadedVoice {
 public:
  explicit LoadedVoice(const Voice& voice) : voice_(voice) {
    loaded_ = voice.library->load(0, voice.speaker, QX_DATA_ROOT, 0, -1, 0, 0, -1) == 0;
  }
  ~LoadedVoice() {
    if (loaded_) voice_.library->unload(voice_.speaker);
  }
  bool loaded() const { return loaded_; }

 private:
  const Voice& voice_;
  bool loaded_ = false;
};

// Measures every built voice, loaded for the measure, and counts them.
template <typename Measure>
void ForEachBuiltVoice(int* measured, Measure measure) {
  for (const Voice& voice : kVoices) {
    if (!Built(voice)) continue;
    LoadedVoice loaded(voice);
    ASSERT_TRUE(loaded.loaded()) << voice.key;
    measure(voice);
    ++*measured;
  }
}

TEST(VoiceLevel, NoVoiceReachesFullScaleAndEveryTextEndsFadedOut) {
  TempDir dir;
  int measured = 0;
  ForEachBuiltVoice(&measured, [&](const Voice& voice) {
    int peak = 0;
    int last = 0;
    for (const std::string& text : Texts(voice)) {
      const std::vector<int16_t> samples = Speak(dir, voice, text);
      ASSERT_FALSE(samples.empty()) << voice.key << ": " << text;
      for (const int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
      // A click is a step from the last sample of speech to the silence
      // after it.
      const int step = SpeechEndStep(samples);
      last = std::max(last, step);
      EXPECT_LE(step, kFullScale / 100) << voice.key << " ends on a step: " << text;
    }
    std::printf("%-8s peak %6.2f dBFS, largest step into the silence at the end %d\n", voice.key, 20.0 * std::log10(peak / 32768.0), last);
    EXPECT_LT(peak, kFullScale - 1) << voice.key << " reaches full scale";
    // The units peak 3 dB below full scale; a text reaches a few dB below that.
    EXPECT_GT(peak, kFullScale / 4) << voice.key << " is quieter than its units' level";
  });
  if (measured == 0) GTEST_SKIP() << "no voice is built (scripts/setup.sh builds them)";
}

// The whole text is measured, pauses included: they follow the speed too.
TEST(VoiceSettings, PitchKeepsTheLengthAndSpeedScalesIt) {
  struct Setting {
    int pitch;
    int speed;
    double ratio;  // of the length at the default pitch and speed
  };
  const Setting settings[] = {{50, 100, 1.0}, {200, 100, 1.0}, {100, 50, 2.0}, {100, 200, 0.5}, {100, 400, 0.25}};
  TempDir dir;
  int measured = 0;
  ForEachBuiltVoice(&measured, [&](const Voice& voice) {
    std::vector<std::string> texts = Texts(voice);
    texts.resize(std::min<size_t>(texts.size(), 3));
    double plain = 0.0;
    for (const std::string& text : texts) plain += static_cast<double>(Speak(dir, voice, text, 100, 100).size());
    ASSERT_GT(plain, 0.0) << voice.key;
    for (const Setting& s : settings) {
      double length = 0.0;
      for (const std::string& text : texts) length += static_cast<double>(Speak(dir, voice, text, s.pitch, s.speed).size());
      std::printf("%-8s pitch %3d speed %3d: length x%.3f (%.2f)\n", voice.key, s.pitch, s.speed, length / plain,
                  s.ratio);
      EXPECT_NEAR(length / plain, s.ratio, 0.05 * s.ratio) << voice.key << " at pitch " << s.pitch << ", speed "
                                                           << s.speed;
    }
  });
  if (measured == 0) GTEST_SKIP() << "no voice is built (scripts/setup.sh builds them)";
}

}  // namespace
