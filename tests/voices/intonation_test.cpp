// The intonation of every voice on sentences none of their recordings hold
// (tests/voices/sentences/intonation_*.txt): the pitch range of each
// sentence (semitones between the 5th and 95th percentile of its F0) and the
// fall at its end (the F0 of its last voiced frames against that of its
// middle). Statements and WH questions end falling, yes/no questions end on
// a rise. F0 is tracked by praat (one run per voice), independently of the
// pitch marks the voices were built with. A voice that speaks on one pitch, whose
// statements or WH questions do not come down at the end, or whose yes/no
// questions do not go up, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "lib/wave_file.h"
#include "support/real_libraries.h"
#include "support/temp_dir.h"
#include "voices/distortion.h"
#include "voices/praat.h"
#include "voices/recogniser.h"

namespace intonation_test {
namespace {

using qx::test::TempDir;
namespace voices = qx::test::voices;

constexpr int kWaveFile = 4;

// ---------------------------------------------------------------------------
// The measure: praat's F0 every 10 ms, read as a sentence's range and end.

constexpr double kHopSeconds = 0.010;
constexpr size_t kEndFrames = 8;             // the last voiced frames that make a sentence's end
constexpr double kOctaveError = 11.0;        // semitones from a sentence's median F0 short of the octave errors

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
  return values[mid];
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)))];
}

double Semitones(double from, double to) { return from > 0.0 && to > 0.0 ? 12.0 * std::log2(to / from) : 0.0; }

struct Intonation {
  bool measured = false;  // enough voiced frames to say
  double range = 0.0;     // semitones between the 5th and 95th percentile of F0
  double middle = 0.0;    // median F0 of the middle two fifths of the voiced frames (Hz)
  double end = 0.0;       // median F0 of the last voiced frames (Hz)
  double fall = 0.0;      // semitones from the middle down to the end (negative: a rise)
};

Intonation MeasureIntonation(std::span<const double> f0) {
  Intonation out;
  std::vector<double> voiced;
  for (const double v : f0) {
    if (v > 0.0) voiced.push_back(v);
  }
  // Frames nearly an octave or more from the sentence's median are the
  // tracker's octave errors, not intonation (a question may end nine
  // semitones up).
  const double median = Median(voiced);
  std::erase_if(voiced, [&](double v) { return std::abs(Semitones(median, v)) > kOctaveError; });
  if (voiced.size() < 3 * kEndFrames) return out;
  out.measured = true;
  out.range = Semitones(Percentile(voiced, 0.05), Percentile(voiced, 0.95));
  const auto n = static_cast<std::ptrdiff_t>(voiced.size());
  out.middle = Median({voiced.begin() + 3 * n / 10, voiced.begin() + 7 * n / 10});
  out.end = Median({voiced.end() - static_cast<std::ptrdiff_t>(kEndFrames), voiced.end()});
  out.fall = Semitones(out.end, out.middle);
  return out;
}

// The intonation of each file, praat tracking F0 between `low` and `high`
// hertz in one run.
std::map<std::string, Intonation> MeasureFiles(const TempDir& dir, const std::vector<std::string>& files, double low,
                                               double high) {
  std::string failure;
  const std::map<std::string, std::vector<double>> f0 = voices::PraatPitch(dir, files, low, high, &failure);
  EXPECT_EQ(failure, "");
  std::map<std::string, Intonation> out;
  for (const std::string& file : files) {
    const auto it = f0.find(file);
    out[file] = it != f0.end() ? MeasureIntonation(it->second) : Intonation{};
  }
  return out;
}

// A voiced sound whose F0 glides from one frequency to another (a pulse
// train through a decaying resonance, as a voice's periods are), with
// silence before and after.
std::vector<int16_t> Glide(double from_hz, double to_hz, double seconds, int32_t rate) {
  std::vector<int16_t> samples(static_cast<size_t>(0.2 * rate), 0);
  const auto count = static_cast<size_t>(seconds * rate);
  double phase = 0.0;
  double ring = 0.0;
  double ring_velocity = 0.0;
  for (size_t n = 0; n < count; ++n) {
    const double hz = from_hz + (to_hz - from_hz) * static_cast<double>(n) / static_cast<double>(count);
    phase += hz / rate;
    if (phase >= 1.0) {
      phase -= 1.0;
      ring_velocity += 1.0;
    }
    // A damped resonance at 700 Hz driven by the pulses.
    const double w = 2.0 * std::numbers::pi * 700.0 / rate;
    ring_velocity = 0.98 * ring_velocity - w * ring;
    ring += w * ring_velocity;
    samples.push_back(static_cast<int16_t>(std::clamp(4000.0 * ring, -32767.0, 32767.0)));
  }
  samples.resize(samples.size() + static_cast<size_t>(0.2 * rate), 0);
  return samples;
}

// Writes samples as a 16-bit WAVE file.
std::string WriteWave(const TempDir& dir, const std::string& name, const std::vector<int16_t>& samples, int32_t rate) {
  qx::tools::WaveAudio audio;
  audio.sample_rate = rate;
  audio.samples = samples;
  std::string error;
  const std::string path = dir.File(name);
  EXPECT_TRUE(qx::tools::WriteWaveFile(path, audio, &error)) << error;
  return path;
}

TEST(VoiceIntonation, MeasureFollowsAKnownPitchAndHearsNoPitchInNoise) {
  if (!voices::Installed("praat")) GTEST_SKIP() << "praat is not installed (scripts/setup.sh installs it)";
  struct Case {
    double from;
    double to;
    int32_t rate;
  };
  const Case cases[] = {{100.0, 100.0, 16000}, {220.0, 220.0, 22050}, {90.0, 150.0, 16000}, {200.0, 120.0, 16000}};
  TempDir dir;
  std::vector<std::string> files;
  for (const Case& c : cases) {
    files.push_back(WriteWave(dir, "glide" + std::to_string(files.size()) + ".wav", Glide(c.from, c.to, 1.0, c.rate),
                              c.rate));
  }
  std::vector<int16_t> noise(16000);
  uint32_t state = 1;
  for (int16_t& s : noise) {
    state = state * 1664525u + 1013904223u;
    s = static_cast<int16_t>(static_cast<int32_t>(state >> 20) - 2048);
  }
  const std::string noisy = WriteWave(dir, "noise.wav", noise, 16000);
  const std::string silent = WriteWave(dir, "silence.wav", std::vector<int16_t>(16000, 0), 16000);
  std::vector<std::string> all = files;
  all.push_back(noisy);
  all.push_back(silent);
  const std::map<std::string, Intonation> measured = MeasureFiles(dir, all, 60.0, 400.0);
  for (size_t k = 0; k < files.size(); ++k) {
    const Case& c = cases[k];
    const Intonation& m = measured.at(files[k]);
    ASSERT_TRUE(m.measured) << c.from << " " << c.to;
    // The middle and the end of the voiced stretch, within a semitone.
    const double middle_hz = (c.from + c.to) / 2.0;
    const double end_hz = c.from + (c.to - c.from) * (1.0 - 0.5 * kEndFrames * kHopSeconds);
    EXPECT_LT(std::abs(Semitones(middle_hz, m.middle)), 1.0) << c.from << " " << c.to << ": " << m.middle;
    EXPECT_LT(std::abs(Semitones(end_hz, m.end)), 1.0) << c.from << " " << c.to << ": " << m.end;
    const double range = std::abs(Semitones(c.from + 0.05 * (c.to - c.from), c.from + 0.95 * (c.to - c.from)));
    EXPECT_NEAR(m.range, range, 1.0) << c.from << " " << c.to;
  }
  EXPECT_FALSE(measured.at(noisy).measured);
  EXPECT_FALSE(measured.at(silent).measured);
}

// ---------------------------------------------------------------------------
// The voices.

// The least pitch range a voice must keep on average, in semitones, and the
// least its statements must fall on average. The voices built from
// espeak-ng's unaccented phoneme input spoke on one semitone and rose at
// the end (range 1.0 to 1.1, fall -0.3 to -0.6).
constexpr double kLeastRange = 3.5;
constexpr double kLeastFall = 1.0;
// Statements that may end level or rising, of a voice's 20: units recorded
// in a phrase's middle, or the tracker's misses on a creaky end.
constexpr int kStatementsNotFalling = 1;
// The rise a yes/no question ends on (its last voiced frames against its
// middle, semitones), the questions of a voice's 6 that must reach it, and
// the least mean rise. Spoken as selected, English questions fell (0 of 6
// rose), as espeak-ng's Korean and French ones barely rise (-1.3 to +1.5).
constexpr double kLeastEachRise = 2.0;
constexpr int kQuestionsRising = 5;
constexpr double kLeastRise = 3.0;

enum class Kind { kStatement, kYesNo, kWh };

struct Sentence {
  Kind kind;
  std::string utf8;
  std::string engine;  // in the library's code page
};

// The sentences of a file of "S|Q|W sentence" lines (# comments).
std::vector<Sentence> ReadSentences(const std::string& file, const char* encoding) {
  std::vector<Sentence> out;
  for (const std::string& line : voices::NonEmptyLines(QX_SOURCE_ROOT "tests/voices/sentences/" + file)) {
    if (line[0] == '#' || line.size() < 3 || line[1] != ' ') continue;
    const Kind kind = line[0] == 'Q' ? Kind::kYesNo : line[0] == 'W' ? Kind::kWh : Kind::kStatement;
    const std::string text = line.substr(2);
    out.push_back({kind, text, qx::test::real::Encode(text, encoding)});
  }
  return out;
}

struct Voice {
  const char* key;
  const char* library;  // the code of its library among the real libraries
  const char* sentences;
  double low;   // the pitch range praat tracks, hertz
  double high;
};

const Voice kVoices[] = {
    {"brian", "eng", "intonation_eng.txt", 60, 300},     {"emily", "eng", "intonation_eng.txt", 100, 500},
    {"harriet", "bre", "intonation_eng.txt", 100, 500},  {"oliver", "bre", "intonation_eng.txt", 60, 300},
    {"minho", "kor", "intonation_ko.txt", 60, 300},      {"yujin", "kor", "intonation_ko.txt", 100, 500},
    {"chantal", "cfr", "intonation_fr.txt", 60, 300},    {"genevieve", "cfr", "intonation_fr.txt", 100, 500},
};

struct Totals {
  double range = 0.0;
  double fall = 0.0;
  int falling = 0;
  int rising = 0;  // by kLeastEachRise or more
  int measured = 0;

  void Add(const Intonation& m) {
    range += m.range;
    fall += m.fall;
    falling += m.fall > 0.0 ? 1 : 0;
    rising += -m.fall >= kLeastEachRise ? 1 : 0;
    ++measured;
  }
  double MeanRange() const { return measured > 0 ? range / measured : 0.0; }
  double MeanFall() const { return measured > 0 ? fall / measured : 0.0; }
};

TEST(VoiceIntonation, StatementsAndWhQuestionsFallYesNoQuestionsRise) {
  if (!voices::Installed("praat")) GTEST_SKIP() << "praat is not installed (scripts/setup.sh installs it)";
  using qx::test::real::Libraries;
  TempDir dir;
  int voices_measured = 0;
  for (const Voice& voice : kVoices) {
    const auto library = std::find_if(Libraries().begin(), Libraries().end(),
                                      [&](const auto& l) { return std::string(l.code) == voice.library; });
    ASSERT_NE(library, Libraries().end());
    const auto built = std::find_if(library->voices.begin(), library->voices.end(),
                                    [&](const auto& v) { return std::string(v.key) == voice.key; });
    ASSERT_NE(built, library->voices.end());
    if (!qx::test::real::VoiceBuilt(QX_DATA_ROOT, *built)) {
      std::printf("%s is not built (scripts/setup.sh builds it)\n", voice.key);
      continue;
    }
    const std::vector<Sentence> sentences = ReadSentences(voice.sentences, library->encoding);
    ASSERT_EQ(library->load(0, built->number, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0) << voice.key;
    std::vector<std::string> files;
    for (size_t n = 0; n < sentences.size(); ++n) {
      const Sentence& sentence = sentences[n];
      ASSERT_FALSE(sentence.engine.empty()) << sentence.utf8;
      files.push_back(dir.File(std::string(voice.key) + std::to_string(n) + ".wav"));
      ASSERT_EQ(library->text_to_file(kWaveFile, sentence.engine.c_str(), files.back().c_str(), built->number, -1, -1,
                                      -1, -1, 0, 0),
                1)
          << voice.key << " " << sentence.utf8;
    }
    const std::map<std::string, Intonation> measured = MeasureFiles(dir, files, voice.low, voice.high);
    Totals kinds[3];
    std::printf("%s: range and final fall (semitones)\n", voice.key);
    for (size_t n = 0; n < sentences.size(); ++n) {
      const Intonation& m = measured.at(files[n]);
      EXPECT_TRUE(m.measured) << voice.key << " " << sentences[n].utf8;
      if (m.measured) kinds[static_cast<int>(sentences[n].kind)].Add(m);
      std::printf("  range %4.1f  fall %5.1f  %3.0f->%3.0f Hz  %s\n", m.range, m.fall, m.middle, m.end,
                  sentences[n].utf8.c_str());
    }
    library->unload(built->number);
    const Totals& statements = kinds[static_cast<int>(Kind::kStatement)];
    const Totals& questions = kinds[static_cast<int>(Kind::kYesNo)];
    const Totals& wh = kinds[static_cast<int>(Kind::kWh)];
    std::printf(
        "  %s: mean range %.2f semitones, mean final fall %.2f, %d of %d statements fall; yes/no questions: "
        "mean final rise %.2f, %d of %d rise by %.0f; %d of %d WH questions fall\n",
        voice.key, statements.MeanRange(), statements.MeanFall(), statements.falling, statements.measured,
        -questions.MeanFall(), questions.rising, questions.measured, kLeastEachRise, wh.falling, wh.measured);
    ASSERT_GE(statements.measured, 20) << voice.key;
    ASSERT_GE(questions.measured, 6) << voice.key;
    ASSERT_GE(wh.measured, 4) << voice.key;
    EXPECT_GE(statements.MeanRange(), kLeastRange) << voice.key << " speaks on one pitch";
    EXPECT_GE(statements.MeanFall(), kLeastFall) << voice.key << ": its statements do not fall at the end";
    EXPECT_GE(statements.falling, statements.measured - kStatementsNotFalling)
        << voice.key << ": statements do not fall at the end";
    EXPECT_GE(-questions.MeanFall(), kLeastRise) << voice.key << ": its yes/no questions do not rise at the end";
    EXPECT_GE(questions.rising, kQuestionsRising) << voice.key << ": yes/no questions do not rise at the end";
    EXPECT_EQ(wh.falling, wh.measured) << voice.key << ": a WH question does not fall at the end";
    ++voices_measured;
  }
  if (voices_measured == 0) GTEST_SKIP() << "no voice is built";
}

}  // namespace
}  // namespace intonation_test
