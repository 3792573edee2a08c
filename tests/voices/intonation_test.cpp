// The intonation of every voice on sentences none of their recordings hold
// (tests/voices/sentences/intonation_*.tsv): the pitch range of each
// sentence (semitones between the 5th and 95th percentile of its F0) and the
// fall at its end (the F0 of its last voiced frames against that of its
// middle). Statements and WH questions end falling, yes/no questions end on
// a rise. F0 is tracked here by autocorrelation, independently of the pitch
// marks the voices were built with. A voice that speaks on one pitch, whose
// statements or WH questions do not come down at the end, or whose yes/no
// questions do not go up, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "lib/wave_file.h"
#include "support/real_libraries.h"
#include "support/temp_dir.h"
#include "voices/distortion.h"

namespace intonation_test {
namespace {

using qx::test::TempDir;
namespace voices = qx::test::voices;

constexpr int kWaveFile = 4;

// ---------------------------------------------------------------------------
// The F0 tracker.

constexpr double kHopSeconds = 0.010;
constexpr double kLowHz = 60.0;
constexpr double kHighHz = 400.0;
constexpr double kQuietBelowLoudest = 0.03;  // frame level (RMS) under which a frame is silence
constexpr double kVoicedCorrelation = 0.6;   // normalised autocorrelation of a voiced frame
constexpr double kNearBest = 0.9;            // a shorter period this close to the best one is taken
constexpr size_t kEndFrames = 8;             // the last voiced frames that make a sentence's end
constexpr double kOctaveError = 9.0;         // semitones from a sentence's median F0 that no speech reaches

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

// F0 every 10 ms in hertz, 0 where the frame is unvoiced or quiet: the
// period is the lag of the highest normalised autocorrelation over two
// periods of the lowest F0 (or a whole fraction of it nearly as high),
// refined by a parabola; then a median of
// five frames, and a voiced frame alone between unvoiced ones dropped.
std::vector<double> TrackF0(std::span<const int16_t> samples, int32_t rate) {
  std::vector<double> f0;
  if (rate <= 0) return f0;
  const auto shortest = static_cast<size_t>(std::floor(rate / kHighHz));
  const auto longest = static_cast<size_t>(std::ceil(rate / kLowHz));
  const size_t window = 2 * longest;
  const auto hop = static_cast<size_t>(std::lround(kHopSeconds * rate));
  const size_t reach = window + longest + 2;  // the samples one frame reads
  if (samples.size() < reach || hop == 0 || shortest < 2) return f0;
  // Every frame's window lies in the samples; silence follows them for the
  // lags of the last frames, so that the windows reach the last samples: a
  // text may end a few milliseconds after its last voiced period, and its
  // final fall would otherwise go unmeasured.
  const size_t frames = (samples.size() - window) / hop + 1;
  std::vector<double> signal(samples.begin(), samples.end());
  signal.resize((frames - 1) * hop + reach, 0.0);

  std::vector<double> level(frames);
  double loudest = 0.0;
  for (size_t k = 0; k < frames; ++k) {
    double sum = 0.0;
    for (size_t n = 0; n < window; ++n) sum += signal[k * hop + n] * signal[k * hop + n];
    level[k] = std::sqrt(sum / static_cast<double>(window));
    loudest = std::max(loudest, level[k]);
  }

  std::vector<double> raw(frames, 0.0);
  std::vector<double> r(longest + 2, 0.0);
  for (size_t k = 0; k < frames; ++k) {
    if (loudest <= 0.0 || level[k] < kQuietBelowLoudest * loudest) continue;
    const double* x = signal.data() + k * hop;
    double e0 = 0.0;
    for (size_t n = 0; n < window; ++n) e0 += x[n] * x[n];
    double el = e0;  // the energy of the window one lag on
    for (size_t lag = 1; lag <= longest + 1; ++lag) {
      el += x[window + lag - 1] * x[window + lag - 1] - x[lag - 1] * x[lag - 1];
      double c = 0.0;
      for (size_t n = 0; n < window; ++n) c += x[n] * x[n + lag];
      r[lag] = e0 > 0.0 && el > 0.0 ? c / std::sqrt(e0 * el) : 0.0;
    }
    size_t best = shortest;
    for (size_t lag = shortest; lag <= longest; ++lag) {
      if (r[lag] > r[best]) best = lag;
    }
    if (r[best] < kVoicedCorrelation) continue;
    // A whole fraction of the best lag nearly as periodic is the period
    // (the shortest such, so that twice the period is not taken for it).
    for (size_t part = best / shortest; part >= 2; --part) {
      size_t peak = 0;
      const size_t centre = (best + part / 2) / part;
      for (size_t lag = std::max(shortest, centre - 2); lag <= centre + 2 && lag <= longest; ++lag) {
        if (peak == 0 || r[lag] > r[peak]) peak = lag;
      }
      if (peak != 0 && r[peak] >= kNearBest * r[best]) {
        best = peak;
        break;
      }
    }
    const double a = r[best - 1];
    const double b = r[best];
    const double c = r[best + 1];
    const double shift = a - 2.0 * b + c < 0.0 ? std::clamp(0.5 * (a - c) / (a - 2.0 * b + c), -0.5, 0.5) : 0.0;
    raw[k] = rate / (static_cast<double>(best) + shift);
  }
  f0.assign(frames, 0.0);
  for (size_t k = 0; k < frames; ++k) {
    if (raw[k] <= 0.0) continue;
    if ((k == 0 || raw[k - 1] <= 0.0) && (k + 1 == frames || raw[k + 1] <= 0.0)) continue;
    std::vector<double> near;
    for (size_t j = k >= 2 ? k - 2 : 0; j <= std::min(frames - 1, k + 2); ++j) {
      if (raw[j] > 0.0) near.push_back(raw[j]);
    }
    f0[k] = Median(near);
  }
  return f0;
}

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
  // Frames three quarters of an octave or more from the sentence's median are
  // the tracker's octave errors, not intonation.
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

Intonation MeasureIntonationOf(const std::string& path) {
  qx::tools::WaveAudio audio;
  std::string error;
  if (!qx::tools::ReadWaveFile(path, &audio, &error)) {
    ADD_FAILURE() << error;
    return {};
  }
  return MeasureIntonation(TrackF0(audio.samples, audio.sample_rate));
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

TEST(VoiceIntonation, TrackerFollowsAKnownPitch) {
  struct Case {
    double from;
    double to;
    int32_t rate;
  };
  const Case cases[] = {{100.0, 100.0, 16000}, {220.0, 220.0, 22050}, {90.0, 150.0, 16000}, {200.0, 120.0, 16000}};
  for (const Case& c : cases) {
    const std::vector<int16_t> glide = Glide(c.from, c.to, 1.0, c.rate);
    const std::vector<double> f0 = TrackF0(glide, c.rate);
    const Intonation m = MeasureIntonation(f0);
    ASSERT_TRUE(m.measured) << c.from << " " << c.to;
    // The middle and the end of the voiced stretch, within a semitone.
    const double middle_hz = (c.from + c.to) / 2.0;
    const double end_hz = c.from + (c.to - c.from) * (1.0 - 0.5 * kEndFrames * kHopSeconds);
    EXPECT_LT(std::abs(Semitones(middle_hz, m.middle)), 1.0) << c.from << " " << c.to << ": " << m.middle;
    EXPECT_LT(std::abs(Semitones(end_hz, m.end)), 1.0) << c.from << " " << c.to << ": " << m.end;
    const double range = std::abs(Semitones(c.from + 0.05 * (c.to - c.from), c.from + 0.95 * (c.to - c.from)));
    EXPECT_NEAR(m.range, range, 1.0) << c.from << " " << c.to;
    // The silence around it is not voiced.
    EXPECT_EQ(f0.front(), 0.0);
    EXPECT_EQ(f0.back(), 0.0);
  }
}

TEST(VoiceIntonation, SilenceAndNoiseAreNotVoiced) {
  std::vector<int16_t> noise(16000);
  uint32_t state = 1;
  for (int16_t& s : noise) {
    state = state * 1664525u + 1013904223u;
    s = static_cast<int16_t>(static_cast<int32_t>(state >> 20) - 2048);
  }
  EXPECT_FALSE(MeasureIntonation(TrackF0(noise, 16000)).measured);
  EXPECT_FALSE(MeasureIntonation(TrackF0(std::vector<int16_t>(16000, 0), 16000)).measured);
  EXPECT_TRUE(TrackF0(std::vector<int16_t>(100, 0), 16000).empty());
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
};

const Voice kVoices[] = {
    {"brian", "eng", "intonation_eng.tsv"},    {"emily", "eng", "intonation_eng.tsv"},
    {"harriet", "bre", "intonation_eng.tsv"},  {"oliver", "bre", "intonation_eng.tsv"},
    {"minho", "kor", "intonation_ko.tsv"},     {"yujin", "kor", "intonation_ko.tsv"},
    {"chantal", "cfr", "intonation_fr.tsv"},   {"genevieve", "cfr", "intonation_fr.tsv"},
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
    Totals kinds[3];
    std::printf("%s: range and final fall (semitones)\n", voice.key);
    for (size_t n = 0; n < sentences.size(); ++n) {
      const Sentence& sentence = sentences[n];
      ASSERT_FALSE(sentence.engine.empty()) << sentence.utf8;
      const std::string spoken = dir.File(std::string(voice.key) + std::to_string(n) + ".wav");
      ASSERT_EQ(library->text_to_file(kWaveFile, sentence.engine.c_str(), spoken.c_str(), built->number, -1, -1, -1,
                                      -1, 0, 0),
                1)
          << voice.key << " " << sentence.utf8;
      const Intonation m = MeasureIntonationOf(spoken);
      EXPECT_TRUE(m.measured) << voice.key << " " << sentence.utf8;
      if (m.measured) kinds[static_cast<int>(sentence.kind)].Add(m);
      std::printf("  range %4.1f  fall %5.1f  %3.0f->%3.0f Hz  %s\n", m.range, m.fall, m.middle, m.end,
                  sentence.utf8.c_str());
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
