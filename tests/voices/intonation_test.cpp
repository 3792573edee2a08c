// The intonation of the voices built from espeak-ng's Korean and French
// speech and of the recorded Canadian French voice, on sentences none of
// their recordings hold, beside espeak-ng's own reading of the same text:
// the pitch range of each sentence (semitones between the 5th and 95th
// percentile of its F0) and the fall at its end (the F0 of its last voiced
// frames against that of its middle), and the rise at the end of yes/no
// questions. F0 is tracked here by autocorrelation, independently of the
// pitch marks the voices were built with. A voice that speaks on one pitch,
// whose statements do not come down at the end, or whose questions do not
// go up, fails.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "lib/wave_file.h"
#include "qx/qx_cfr.h"
#include "qx/qx_kor.h"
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

// The least pitch range a voice must keep on average, and the least fall
// its statements must end on, in semitones; and every statement must end
// lower than its middle. espeak-ng's own readings of these sentences measure
// 4.4 to 6 semitones of range and fall 2.5 to 4.7; the voices built from its
// unaccented phoneme input spoke on one semitone and rose at the end (range
// 1.0 to 1.1, fall -0.3 to -0.6), and a French voice whose statements drop
// only within their last vowel, steeply and creaking, ends two of the six
// statements on its middle pitch.
constexpr double kLeastRange = 3.5;
constexpr double kLeastFall = 1.0;
// The least rise a yes/no question must end on, on average and each one, in
// semitones (its last voiced frames against its middle). Spoken from units
// as recorded, the questions ended level or lower (-7.4 to +0.7), as
// espeak-ng's own do (-1.0 to +1.5).
constexpr double kLeastRise = 3.0;
constexpr double kLeastEachRise = 1.0;

struct Sentence {
  std::string utf8;    // for espeak-ng
  std::string engine;  // in the library's code page
};

std::vector<Sentence> KoreanStatements() {
  std::vector<Sentence> out;
  for (const std::string& line : voices::NonEmptyLines(QX_SOURCE_ROOT "tools/data/voices/kor_heldout.txt")) {
    out.push_back({line, voices::Cp949(line)});
  }
  return out;
}

// Sentences given in UTF-8, with the engine's text in its code page (Korean:
// CP949; the French questions are plain ASCII).
std::vector<Sentence> Sentences(std::initializer_list<const char*> lines, bool cp949) {
  std::vector<Sentence> out;
  for (const char* line : lines) out.push_back({line, cp949 ? voices::Cp949(line) : std::string(line)});
  return out;
}

// Yes/no questions none of the recordings hold: Korean in the polite style
// ("-요?", "-니까?"), French without inversion, both of which end on a rise.
std::vector<Sentence> KoreanQuestions() {
  return Sentences({"지금 시간 있으세요?", "이 책을 빌려 주실 수 있어요?", "내일 학교에 갑니까?", "점심은 벌써 드셨어요?",
                    "이 버스가 시청으로 갑니까?", "주말에 영화 보러 갈래요?"},
                   true);
}

std::vector<Sentence> FrenchQuestions() {
  return Sentences({"Tu viens ce soir ?", "Vous avez fini le travail ?", "Il fait beau chez vous ?",
                    "Tu as vu mon chapeau ?", "On part demain matin ?", "Elle aime le chocolat ?"},
                   false);
}

std::vector<Sentence> FrenchStatements() {
  return {
      {"Le chat de ma voisine dort sur le toit.", "Le chat de ma voisine dort sur le toit."},
      {"Nous partirons demain matin vers la montagne.", "Nous partirons demain matin vers la montagne."},
      {"Il a rangé tous ses livres dans la bibliothèque.", "Il a rang\xE9 tous ses livres dans la biblioth\xE8que."},
      {"Les enfants aiment beaucoup les histoires de pirates.",
       "Les enfants aiment beaucoup les histoires de pirates."},
      {"Le marché ouvre à sept heures le samedi.", "Le march\xE9 ouvre \xE0 sept heures le samedi."},
      {"Il fait froid dans la maison.", "Il fait froid dans la maison."},
  };
}

struct Voice {
  const char* key;
  int speaker;
  const char* espeak;  // the espeak-ng voice it was built from
  int (*load)(unsigned int, int, const char*, int, int, int, int, int);
  int (*speak)(int, const char*, const char*, int, int, int, int, int, int, int);
  int (*unload)(int);
  std::vector<Sentence> (*sentences)();
  std::vector<Sentence> (*questions)();
};

const Voice kVoices[] = {
    {"minho", 13, "ko", QX_LOADTTS_EXT_KOR, QX_TextToFile_KOR, QX_UNLOADTTS_EXT_KOR, KoreanStatements, KoreanQuestions},
    {"yujin", 10, "ko+f2", QX_LOADTTS_EXT_KOR, QX_TextToFile_KOR, QX_UNLOADTTS_EXT_KOR, KoreanStatements, KoreanQuestions},
    {"chantal", 0, "fr", QX_LOADTTS_EXT_CFR, QX_TextToFile_CFR, QX_UNLOADTTS_EXT_CFR, FrenchStatements, FrenchQuestions},
    {"genevieve", 1, "fr", QX_LOADTTS_EXT_CFR, QX_TextToFile_CFR, QX_UNLOADTTS_EXT_CFR, FrenchStatements, FrenchQuestions},
};

int Shell(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

// Speaks each sentence in the voice and in espeak-ng, prints the figures of
// both and adds them to the totals (`ours` only for what the voice spoke).
void MeasureSentences(const Voice& voice, const std::vector<Sentence>& sentences, const char* kind, TempDir& dir,
                      Totals* ours, Totals* theirs) {
  for (size_t n = 0; n < sentences.size(); ++n) {
    ASSERT_FALSE(sentences[n].engine.empty()) << sentences[n].utf8;
    const std::string spoken = dir.File(std::string(voice.key) + kind + std::to_string(n) + ".wav");
    ASSERT_EQ(
        voice.speak(kWaveFile, sentences[n].engine.c_str(), spoken.c_str(), voice.speaker, -1, -1, -1, -1, 0, 0), 1)
        << voice.key << " " << sentences[n].utf8;
    const std::string text = dir.Write("text.txt", sentences[n].utf8);
    const std::string reference = dir.File("espeak.wav");
    ASSERT_EQ(Shell(std::string("espeak-ng -v ") + voice.espeak + " -w '" + reference + "' -f '" + text + "'"), 0);
    const Intonation a = MeasureIntonationOf(spoken);
    const Intonation b = MeasureIntonationOf(reference);
    EXPECT_TRUE(a.measured) << voice.key << " " << sentences[n].utf8;
    if (a.measured) ours->Add(a);
    if (b.measured) theirs->Add(b);
    std::printf(
        "  range %4.1f (%4.1f)  fall %5.1f (%5.1f)  %3.0f->%3.0f Hz "
        "(%3.0f->%3.0f)  %s\n",
        a.range, b.range, a.fall, b.fall, a.middle, a.end, b.middle, b.end, sentences[n].utf8.c_str());
  }
}

TEST(VoiceIntonation, StatementsFallAndQuestionsRiseLikeSpeech) {
  if (Shell("command -v espeak-ng") != 0) GTEST_SKIP() << "espeak-ng is not installed";
  TempDir dir;
  int voices_measured = 0;
  for (const Voice& voice : kVoices) {
    if (!std::filesystem::exists(std::string(QX_DATA_ROOT "data-") + voice.key)) {
      std::printf("%s is not built (scripts/setup.sh builds it)\n", voice.key);
      continue;
    }
    ASSERT_EQ(voice.load(0, voice.speaker, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0) << voice.key;
    const std::vector<Sentence> sentences = voice.sentences();
    const std::vector<Sentence> questions = voice.questions();
    ASSERT_FALSE(sentences.empty());
    ASSERT_FALSE(questions.empty());
    Totals ours;
    Totals theirs;
    Totals asked;
    Totals asked_espeak;
    std::printf("%s: range and final fall (semitones), espeak-ng %s beside\n", voice.key, voice.espeak);
    MeasureSentences(voice, sentences, "s", dir, &ours, &theirs);
    std::printf(" %s: yes/no questions\n", voice.key);
    MeasureSentences(voice, questions, "q", dir, &asked, &asked_espeak);
    voice.unload(voice.speaker);
    std::printf(
        "  %s: mean range %.2f semitones (espeak-ng %.2f), mean final "
        "fall %.2f (espeak-ng %.2f), "
        "%d of %d statements fall (espeak-ng %d); questions: mean final rise %.2f (espeak-ng %.2f), "
        "%d of %d rise by %.0f (espeak-ng %d)\n",
        voice.key, ours.MeanRange(), theirs.MeanRange(), ours.MeanFall(), theirs.MeanFall(), ours.falling,
        ours.measured, theirs.falling, -asked.MeanFall(), -asked_espeak.MeanFall(), asked.rising, asked.measured,
        kLeastEachRise, asked_espeak.rising);
    ASSERT_EQ(ours.measured, static_cast<int>(sentences.size())) << voice.key;
    ASSERT_EQ(asked.measured, static_cast<int>(questions.size())) << voice.key;
    EXPECT_GE(ours.MeanRange(), kLeastRange) << voice.key << " speaks on one pitch";
    EXPECT_GE(ours.MeanFall(), kLeastFall) << voice.key << ": its statements do not fall at the end";
    EXPECT_EQ(ours.falling, ours.measured) << voice.key << ": a statement does not fall at the end";
    EXPECT_GE(-asked.MeanFall(), kLeastRise) << voice.key << ": its questions do not rise at the end";
    EXPECT_EQ(asked.rising, asked.measured) << voice.key << ": a question does not rise at the end";
    ++voices_measured;
  }
  if (voices_measured == 0) GTEST_SKIP() << "no Korean or French voice is built";
}

}  // namespace
}  // namespace intonation_test
