// The phone aligner of recorded prompts: its label files, the agreement of
// an alignment with a reference, and training and aligning on synthetic
// speech whose boundaries are known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "voice/hmm_aligner.h"
#include "voice/prompt_text.h"

namespace hmm_aligner_test {
namespace {

using qx::tools::AudioPhone;
using qx::voice::AddBoundaryAgreement;
using qx::voice::BoundaryAgreement;
using qx::voice::ParsePromptLabels;

TEST(PromptText, KeepsNumbersForAFrontEndThatReadsThem) {
  int skipped = 0;
  const auto prompts = qx::voice::ParsePromptList("conf-adminmenu: appuyez sur 1 ou 2.\n", &skipped, false);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].text, "appuyez sur 1 ou 2.");
}

TEST(PromptLabels, ReadsLinesAndCountsTheBadOnes) {
  const struct {
    const char* text;
    size_t prompts;
    size_t phones;  // of the first prompt
    int32_t bad;
  } kCases[] = {
      {"a\t0.000\t0.100\tpau\na\t0.100\t0.250\tA0\nb\t0\t0.5\tS\n", 2, 2, 0},
      {"# comment\n\na\t0.1\t0.2\tK\r\n", 1, 1, 0},       // comments, blank lines, CRLF
      {"a\t0.1\t0.2\n", 0, 0, 1},                          // no phone
      {"a\t0.1\t0.2\tK\textra\n", 0, 0, 1},                 // a field too many
      {"a\tx\t0.2\tK\na\t0.2\t0.2\tK\na\t-1\t0.2\tK\n", 0, 0, 3},  // not a number, empty span, negative
      {"a\t0.0\t0.3\tK\na\t0.2\t0.4\tS\n", 1, 1, 1},       // goes back in time
      {"a\tnan\t0.3\tK\na\t0.0\tinf\tS\n", 0, 0, 2},       // not finite
  };
  for (const auto& c : kCases) {
    int32_t bad = 0;
    const auto prompts = ParsePromptLabels(c.text, &bad);
    ASSERT_EQ(prompts.size(), c.prompts) << c.text;
    if (c.prompts > 0) {
      EXPECT_EQ(prompts[0].phones.size(), c.phones) << c.text;
    }
    EXPECT_EQ(bad, c.bad) << c.text;
  }
  // What FormatPromptLabels writes reads back.
  const qx::voice::LabelledPrompt prompt{"p", {{"pau", 0.0, 0.05}, {"A0", 0.05, 0.125}}};
  int32_t bad = 0;
  const auto read = ParsePromptLabels(qx::voice::FormatPromptLabels(prompt), &bad);
  ASSERT_EQ(read.size(), 1u);
  ASSERT_EQ(read[0].phones.size(), 2u);
  EXPECT_EQ(read[0].phones[1].name, "A0");
  EXPECT_DOUBLE_EQ(read[0].phones[1].end, 0.125);
  EXPECT_EQ(bad, 0);
}

TEST(BoundaryAgreement, ComparesStartsAndTheEndsBeforeAPause) {
  const std::vector<AudioPhone> reference = {
      {"pau", 0.0, 0.1}, {"S", 0.1, 0.2}, {"A0", 0.2, 0.3}, {"pau", 0.3, 0.4}, {"T", 0.4, 0.5}};
  // Boundaries: S start, A0 start, A0 end (a pause follows), T start, T end.
  BoundaryAgreement same;
  AddBoundaryAgreement(reference, reference, 0.02, &same);
  EXPECT_EQ(same.boundaries, 5);
  EXPECT_EQ(same.within, 5);

  // Off by 15 ms and 30 ms; a pause the reference does not have changes
  // nothing that is compared.
  const std::vector<AudioPhone> aligned = {{"S", 0.115, 0.2}, {"A0", 0.2, 0.27}, {"T", 0.27, 0.33},
                                           {"pau", 0.33, 0.4}};
  BoundaryAgreement off;
  AddBoundaryAgreement(reference, aligned, 0.02, &off);
  EXPECT_EQ(off.boundaries, 5);
  EXPECT_EQ(off.within, 2);  // S start, A0 start
  EXPECT_DOUBLE_EQ(off.Share(), 0.4);

  // Other phones, or no alignment at all: the line is missing.
  BoundaryAgreement other;
  AddBoundaryAgreement(reference, {{"S", 0.1, 0.2}, {"E0", 0.2, 0.3}, {"T", 0.4, 0.5}}, 0.02, &other);
  AddBoundaryAgreement(reference, {}, 0.02, &other);
  EXPECT_EQ(other.lines, 2);
  EXPECT_EQ(other.lines_missing, 2);
  EXPECT_EQ(other.boundaries, 10);
  EXPECT_EQ(other.within, 0);
  EXPECT_DOUBLE_EQ(other.Share(), 0.0);
}

// Synthetic "phones" of distinct spectra: two vowels of two sines each, a
// hiss, a low hum, a stop; silence is a faint noise.
constexpr int kRate = 16000;

void AppendPhone(const std::string& name, double seconds, std::mt19937& random, std::vector<int16_t>& samples) {
  std::normal_distribution<double> noise(0.0, 1.0);
  const auto count = static_cast<size_t>(seconds * kRate);
  double last = 0.0;
  for (size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double w = 2.0 * std::numbers::pi * t;
    double v = 0.0;
    if (name == "A") v = 6000.0 * std::sin(w * 300.0) + 4000.0 * std::sin(w * 1100.0);
    if (name == "I") v = 6000.0 * std::sin(w * 250.0) + 3000.0 * std::sin(w * 2300.0);
    if (name == "S") {
      const double x = noise(random);
      v = 3000.0 * (x - last);  // differenced noise: mostly high frequencies
      last = x;
    }
    if (name == "M") v = 2500.0 * std::sin(w * 200.0);
    // A glide: two sines that glide from 250 and 2300 Hz to the 300 and
    // 1100 Hz of "A".
    if (name == "W") {
      const double span = static_cast<double>(count) / kRate;
      // A linear sweep's phase: 2 pi t (f0 + (f1 - f0) t / (2 span)).
      const double low = 250.0 + 50.0 * t / (2.0 * span);
      const double high = 2300.0 - 1200.0 * t / (2.0 * span);
      v = 6000.0 * std::sin(w * low) + 4000.0 * std::sin(w * high);
    }
    // A stop: a silent closure, then a burst of noise in its last 10 ms.
    if (name == "T") v = n + kRate / 100 >= count ? 4000.0 * noise(random) : 20.0 * noise(random);
    if (name == "pau") v = 20.0 * noise(random);
    samples.push_back(static_cast<int16_t>(std::lround(v)));
  }
}

// A corpus of 24 lines of four words each between pauses, from the words
// given, the phones spoken one after the other: each line's features (and
// band energies when asked) and the true boundaries. A pause falls between
// two words at the chance given; two like phones never meet without one,
// since there would be no boundary between them.
struct SyntheticCorpus {
  std::vector<qx::voice::AlignerLine> lines;
  std::vector<std::vector<AudioPhone>> truth;
};

template <typename PhoneLength>
SyntheticCorpus MakeSyntheticCorpus(const std::vector<std::vector<std::string>>& words, double pause_chance,
                                    bool bands, const qx::voice::AlignerOptions& options, std::mt19937& random,
                                    PhoneLength phone_length) {
  std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
  std::bernoulli_distribution pause(pause_chance);
  SyntheticCorpus corpus;
  for (int l = 0; l < 24; ++l) {
    qx::voice::AlignerLine line;
    line.id = "l" + std::to_string(l);
    std::vector<int16_t> samples;
    std::vector<AudioPhone> phones;
    auto add = [&](const std::string& name, double seconds) {
      const double start = static_cast<double>(samples.size()) / kRate;
      AppendPhone(name, seconds, random, samples);
      phones.push_back({name, start, static_cast<double>(samples.size()) / kRate});
    };
    add("pau", 0.1);
    for (int w = 0; w < 4; ++w) {
      const bool paused = w > 0 && pause_chance > 0.0 && pause(random);
      if (paused) add("pau", 0.08);
      size_t word = pick(random);
      while (!paused && w > 0 && words[word].front() == line.words.back().back()) word = pick(random);
      line.words.push_back(words[word]);
      for (const std::string& phone : line.words.back()) add(phone, phone_length(phone));
    }
    add("pau", 0.1);
    line.frames = qx::voice::AlignerFeatures(samples, options);
    if (bands) line.bands = qx::voice::AlignerBandEnergies(samples, options);
    corpus.lines.push_back(std::move(line));
    corpus.truth.push_back(std::move(phones));
  }
  return corpus;
}

// Trained and aligned with the boundaries placed on the features alone, or
// on the band energies with a closure model for the stop.
class PhoneAligner : public testing::TestWithParam<bool> {};

TEST_P(PhoneAligner, FindsTheBoundariesOfSyntheticSpeech) {
  const bool bands = GetParam();
  std::mt19937 random(7);
  const std::vector<std::vector<std::string>> kWords = {{"M", "A"}, {"S", "I"},      {"A", "S"},
                                                        {"I", "M", "A"}, {"S", "A", "M"}, {"A", "T", "I"}};
  std::uniform_real_distribution<double> length(0.06, 0.14);
  qx::voice::AlignerOptions options;
  options.jobs = 2;
  if (bands) options.closure_phones = {"T"};
  const auto [lines, truth] =
      MakeSyntheticCorpus(kWords, 0.3, bands, options, random, [&](const std::string&) { return length(random); });
  const std::vector<qx::voice::AlignedLine> aligned = qx::voice::TrainAndAlign(lines, options);
  ASSERT_EQ(aligned.size(), lines.size());
  BoundaryAgreement agreement;
  for (size_t l = 0; l < lines.size(); ++l) {
    EXPECT_TRUE(aligned[l].aligned) << lines[l].id;
    AddBoundaryAgreement(truth[l], aligned[l].phones, 0.01, &agreement);
  }
  EXPECT_EQ(agreement.lines_missing, 0);
  // Within 10 ms: a frame's step is 5 ms.
  EXPECT_GE(agreement.Share(), 0.95) << agreement.within << " of " << agreement.boundaries;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, PhoneAligner, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "OnBands" : "OnFeatures"; });

// A glide always comes before the same vowel, as most glides do, and that
// vowel comes after nothing else: the glide's model must not learn the
// vowel's start as its own, nor the glide be cut short.
TEST(PhoneAlignerGlides, EndsTheGlideWhereItsMovementEnds) {
  std::mt19937 random(11);
  const std::vector<std::vector<std::string>> kWords = {{"M", "W", "A"}, {"S", "W", "A", "M"}, {"I", "S"},
                                                        {"M", "I"}, {"S", "W", "A"}};
  std::uniform_real_distribution<double> length(0.08, 0.14);
  std::uniform_real_distribution<double> glide_length(0.03, 0.05);
  qx::voice::AlignerOptions options;
  options.jobs = 2;
  options.glide_phones = {"W"};
  const auto [lines, truth] = MakeSyntheticCorpus(kWords, 0.0, true, options, random, [&](const std::string& phone) {
    return phone == "W" ? glide_length(random) : length(random);
  });
  const std::vector<qx::voice::AlignedLine> aligned = qx::voice::TrainAndAlign(lines, options);
  ASSERT_EQ(aligned.size(), lines.size());
  int glides = 0;
  int within = 0;  // glide ends within 20 ms
  for (size_t l = 0; l < lines.size(); ++l) {
    ASSERT_TRUE(aligned[l].aligned) << lines[l].id;
    std::vector<AudioPhone> ours;
    for (const AudioPhone& p : aligned[l].phones) {
      if (p.name != "pau") ours.push_back(p);
    }
    std::vector<AudioPhone> theirs;
    for (const AudioPhone& p : truth[l]) {
      if (p.name != "pau") theirs.push_back(p);
    }
    ASSERT_EQ(ours.size(), theirs.size()) << lines[l].id;
    for (size_t k = 0; k < theirs.size(); ++k) {
      if (theirs[k].name != "W") continue;
      ++glides;
      if (std::fabs(ours[k].end - theirs[k].end) <= 0.02) ++within;
    }
  }
  ASSERT_GT(glides, 10);
  EXPECT_GE(within, glides * 9 / 10) << within << " of " << glides;
}

// A stop at the end of a line released into a short vowel that the text
// does not have: the stop ends with its burst, the vowel goes to the pause.
TEST(PhoneAlignerStops, EndsAStopBeforeAPauseWithItsBurst) {
  std::mt19937 random(5);
  const std::vector<std::vector<std::string>> kWords = {{"M", "A"}, {"S", "I"}, {"A", "T", "I"}, {"I", "M", "A"}};
  std::uniform_int_distribution<size_t> pick(0, kWords.size() - 1);
  std::uniform_real_distribution<double> length(0.06, 0.14);
  qx::voice::AlignerOptions options;
  options.jobs = 2;
  options.closure_phones = {"T"};
  std::vector<qx::voice::AlignerLine> lines;
  std::vector<double> stop_ends;
  for (int l = 0; l < 24; ++l) {
    qx::voice::AlignerLine line;
    line.id = "l" + std::to_string(l);
    std::vector<int16_t> samples;
    AppendPhone("pau", 0.1, random, samples);
    for (int w = 0; w < 3; ++w) {
      size_t word = pick(random);
      while (w > 0 && kWords[word].front() == line.words.back().back()) word = pick(random);
      line.words.push_back(kWords[word]);
      for (const std::string& phone : line.words.back()) AppendPhone(phone, length(random), random, samples);
    }
    line.words.push_back({"I", "T"});
    AppendPhone("I", length(random), random, samples);
    AppendPhone("T", length(random), random, samples);
    stop_ends.push_back(static_cast<double>(samples.size()) / kRate);
    if (l % 4 != 0) AppendPhone("A", 0.06, random, samples);  // the release vowel
    AppendPhone("pau", 0.15, random, samples);
    line.frames = qx::voice::AlignerFeatures(samples, options);
    line.bands = qx::voice::AlignerBandEnergies(samples, options);
    lines.push_back(std::move(line));
  }
  const std::vector<qx::voice::AlignedLine> aligned = qx::voice::TrainAndAlign(lines, options);
  ASSERT_EQ(aligned.size(), lines.size());
  int within = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    ASSERT_TRUE(aligned[l].aligned) << lines[l].id;
    const std::vector<AudioPhone>& phones = aligned[l].phones;
    ASSERT_GE(phones.size(), 2u);
    const AudioPhone& last = phones.back().name == "pau" ? phones[phones.size() - 2] : phones.back();
    EXPECT_EQ(last.name, "T");
    if (std::fabs(last.end - stop_ends[l]) <= 0.015) ++within;
  }
  EXPECT_GE(within, 22) << within << " of " << lines.size();
}

TEST(PhoneAlignerLines, LeavesOutALineTooShortForItsPhones) {
  qx::voice::AlignerOptions options;
  std::vector<qx::voice::AlignerLine> lines(2);
  lines[0].id = "long";
  lines[0].words = {{"A"}};
  lines[1].id = "short";
  lines[1].words = {{"A", "S", "A", "S", "A"}};
  std::mt19937 random(3);
  std::vector<int16_t> samples;
  AppendPhone("pau", 0.05, random, samples);
  AppendPhone("A", 0.2, random, samples);
  AppendPhone("pau", 0.05, random, samples);
  lines[0].frames = qx::voice::AlignerFeatures(samples, options);
  lines[1].frames.assign(lines[0].frames.begin(), lines[0].frames.begin() + 8);  // 8 frames for 15 states
  const auto aligned = qx::voice::TrainAndAlign(lines, options);
  ASSERT_EQ(aligned.size(), 2u);
  EXPECT_TRUE(aligned[0].aligned);
  EXPECT_FALSE(aligned[1].aligned);
  EXPECT_TRUE(qx::voice::TrainAndAlign({}, options).empty());
}

}  // namespace
}  // namespace hmm_aligner_test
