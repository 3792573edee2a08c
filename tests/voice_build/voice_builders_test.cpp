// The voice builders' pieces on small inputs: prompt transcripts, flite's
// phone timings, diphone coverage and carriers, pitch marks of a synthetic
// voiced stretch, and the regression-tree trainer.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "voice/diphone_carriers.h"
#include "voice/phone_labels.h"
#include "voice/pitch_marks.h"
#include "voice/prompt_text.h"
#include "voice/regression_tree.h"

namespace voice_builders_test {
namespace {

using qx::tools::AudioPhone;
using qx::tools::Diphone;

TEST(PromptText, SpellsNumbersAsTheSpeakerSaidThem) {
  const struct {
    const char* text;
    const char* spoken;
  } kCases[] = {
      {"Press 1 now.", "Press one now."},
      {"Room 42", "Room forty two"},
      {"1200 minutes", "one thousand two hundred minutes"},
      {"2005", "two thousand five"},
      {"100", "one hundred"},
      {"0", "zero"},
      {"0800", "zero eight zero zero"},        // a leading zero: digit by digit
      {"12345", "one two three four five"},    // past 9999: digit by digit
      {"1.5 seconds", "one point five seconds"},
      {"a 3D view", "a three D view"},         // digits against letters set apart
      {"version2", "version two"},
      {"no digits", "no digits"},
  };
  for (const auto& c : kCases) EXPECT_EQ(qx::voice::SpellNumbers(c.text), c.spoken) << c.text;
}

TEST(PromptText, ReadsTheTranscriptListWithoutDescriptions) {
  const std::string list =
      "; a comment\n"
      "\n"
      "agent-pass: Please enter your password (then press pound).\r\n"
      "digits/7: 7\n"
      "beep: [beep]\n"                 // only a description
      "no colon on this line\n"
      "two words: are not a path\n"    // a blank before the colon
      "vm-goodbye:   Goodbye.  \n";
  int skipped = 0;
  const std::vector<qx::voice::Prompt> prompts = qx::voice::ParsePromptList(list, &skipped);
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[0].path, "agent-pass");
  EXPECT_EQ(prompts[0].text, "Please enter your password .");
  EXPECT_EQ(prompts[1].path, "digits/7");
  EXPECT_EQ(prompts[1].text, "seven");
  EXPECT_EQ(prompts[2].text, "Goodbye.");
  EXPECT_EQ(skipped, 3);
}

TEST(PhoneLabels, ReadsFliteTimingsAndClampsTheLastPause) {
  int32_t skipped = 0;
  const std::vector<AudioPhone> phones =
      qx::tools::ParseFliteTimings("pau:0.200 hh:0.250 ax:0.300 junk l:0.280 ow1:0.400 pau:0.916", 0.8, &skipped);
  ASSERT_EQ(phones.size(), 5u);
  const char* kNames[] = {"pau", "HH", "AH", "OW", "pau"};
  for (size_t i = 0; i < phones.size(); ++i) EXPECT_EQ(phones[i].name, kNames[i]) << i;
  EXPECT_DOUBLE_EQ(phones[0].start, 0.0);
  EXPECT_DOUBLE_EQ(phones[1].start, 0.2);
  EXPECT_DOUBLE_EQ(phones[3].start, 0.3);   // after the phone that went back in time was dropped
  EXPECT_DOUBLE_EQ(phones[4].end, 0.8);     // the wave file is shorter than the last pause says
  EXPECT_EQ(skipped, 2);                    // "junk" and "l:0.280"
}

TEST(DiphoneCarriers, WalkHoldsEveryPairOnce) {
  const std::vector<std::string> phones = {"AA", "B", "S"};
  const std::vector<std::string> walk = qx::tools::DiphoneWalk(phones);
  ASSERT_GE(walk.size(), 2u);
  EXPECT_EQ(walk.front(), "pau");
  EXPECT_EQ(walk.back(), "pau");
  std::multiset<Diphone> pairs;
  for (size_t i = 0; i + 1 < walk.size(); ++i) pairs.insert({walk[i], walk[i + 1]});
  // The pause is one of the phones of the walk.
  const std::vector<std::string> nodes = {"pau", "AA", "B", "S"};
  for (const std::string& a : nodes) {
    for (const std::string& b : nodes) EXPECT_EQ(pairs.count({a, b}), 1u) << a << "-" << b;
  }
  EXPECT_EQ(pairs.size(), nodes.size() * nodes.size());
}

TEST(DiphoneCarriers, CarrierLinesMakeTheWantedPairsTheWordsCan) {
  int32_t skipped = 0;
  const std::vector<qx::tools::LexiconWord> lexicon = qx::tools::ParseCmuLexicon(
      ";;; comment\nCAT  K AE1 T\nCAT(2)  K AA1 T\nTACK  T AE1 K\nBAD  B AE1 D\nO'NEIL  OW0 N IY1 L\n", &skipped);
  ASSERT_EQ(lexicon.size(), 3u);  // not the second reading, not the word with an apostrophe
  EXPECT_EQ(lexicon[0].phones, (std::vector<std::string>{"K", "AE", "T"}));
  const std::set<Diphone> wanted = {{"AE", "T"}, {"T", "AE"}, {"T", "T"}, {"pau", "B"}, {"ZH", "ZH"}};
  std::set<Diphone> missing;
  const std::vector<std::vector<std::string>> lines = qx::tools::ChooseCarrierLines(lexicon, wanted, 4, &missing);
  std::set<Diphone> made;
  for (const std::vector<std::string>& line : lines) {
    EXPECT_LE(line.size(), 4u);
    std::vector<std::string> line_phones;
    for (const std::string& word : line) {
      for (const auto& entry : lexicon) {
        if (entry.word == word) line_phones.insert(line_phones.end(), entry.phones.begin(), entry.phones.end());
      }
    }
    for (const Diphone& pair : qx::tools::LineDiphones(line_phones)) made.insert(pair);
  }
  for (const Diphone& pair : wanted) {
    if (missing.count(pair) == 0) {
      EXPECT_EQ(made.count(pair), 1u) << pair.first << "-" << pair.second;
    }
  }
  EXPECT_EQ(missing, (std::set<Diphone>{{"ZH", "ZH"}}));
}

// A voiced stretch at a steady pitch (a decaying resonance struck once a
// period) between two silences.
std::vector<int16_t> VoicedStretch(int period, double seconds) {
  const int rate = 16000;
  const int silence = rate / 5;
  std::vector<int16_t> samples(static_cast<size_t>(2 * silence + seconds * rate), 0);
  for (size_t t = silence; t + silence < samples.size(); ++t) {
    const double phase = static_cast<double>((t - silence) % static_cast<size_t>(period));
    samples[t] = static_cast<int16_t>(8000.0 * std::exp(-phase / 25.0) * std::cos(2 * std::numbers::pi * 700 * phase / rate));
  }
  return samples;
}

TEST(PitchMarks, FollowASteadyVoiceAndCoverTheSilences) {
  // 160, 125 and 100 Hz, an odd period (203 Hz) that even marks can only
  // approach with periods of 78 and 80 samples, and a low voice (70 Hz) whose
  // periods are longer than the pseudo-periods of unvoiced stretches.
  for (const int period : {100, 128, 160, 79, 228}) {
    const std::vector<int16_t> samples = VoicedStretch(period, 0.5);
    qx::tools::PitchOptions options;
    options.min_f0 = 60;
    options.max_f0 = 300;
    const qx::tools::PitchTrack track = qx::tools::TrackPitch(samples, options);
    EXPECT_NEAR(track.At(0.45), 16000.0 / period, 16000.0 / period * 0.05) << period;
    EXPECT_EQ(track.At(0.05), 0.0f) << period;

    const qx::tools::PitchMarks marks = qx::tools::FindPitchMarks(samples, track, options);
    ASSERT_GE(marks.marks.size(), 2u);
    EXPECT_EQ(marks.marks.front(), 0);
    EXPECT_GE(marks.marks.back(), static_cast<int32_t>(samples.size()) - 2);
    int voiced = 0;
    int inside = 0;
    int changes = 0;  // of a period's length from the one before, inside
    const int32_t inside_from = 3200 + period;  // the voiced stretch less a period at either edge
    const int32_t inside_to = static_cast<int32_t>(samples.size()) - 3200 - period;
    for (size_t k = 0; k < marks.period_count(); ++k) {
      const int32_t length = marks.marks[k + 1] - marks.marks[k];
      EXPECT_EQ(marks.marks[k] % 2, 0);
      EXPECT_GT(length, 0);
      EXPECT_LE(length, 510);
      if (marks.voiced[k] == 0) continue;
      ++voiced;
      if (marks.marks[k] >= inside_from && marks.marks[k + 1] <= inside_to) {
        EXPECT_NEAR(length, period, 4) << period << " at " << marks.marks[k];
        ++inside;
        if (k > 0 && marks.voiced[k - 1] != 0 && length != marks.marks[k] - marks.marks[k - 1]) ++changes;
      }
    }
    // A steady voice has steady marks: rounding each mark to its nearest
    // even sample would change the odd period's length every period.
    EXPECT_LE(changes, inside / 4) << period;
    // Most of the half second's periods are found voiced.
    EXPECT_GE(voiced, static_cast<int>(0.8 * 8000 / period)) << period;
  }
}

TEST(RegressionTree, SplitsWhereTheTargetsChange) {
  qx::tools::RegressionData data;
  data.feature_count = 2;
  for (int16_t x = 0; x < 100; ++x) {
    const int16_t features[2] = {x, static_cast<int16_t>(x % 3)};  // the second feature says nothing
    const float target[1] = {x > 59 ? 200.0f : 80.0f};
    data.Add(features, target);
  }
  qx::tools::RegressionTreeOptions options;
  options.min_leaf = 5;
  const std::string tree = qx::tools::TrainRegressionTree(data, options);
  EXPECT_NE(tree.find("tree features 2"), std::string::npos) << tree;
  EXPECT_NE(tree.find("feature 0 > 59"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("feature 1"), std::string::npos) << tree;
  EXPECT_NE(tree.find("leaf 200"), std::string::npos) << tree;
  EXPECT_NE(tree.find("leaf 80"), std::string::npos) << tree;

  // No examples: one leaf of the fallback values.
  qx::tools::RegressionData none;
  none.feature_count = 3;
  none.width = 2;
  const int32_t fallback[2] = {7, 9};
  const std::string leaf = qx::tools::TrainRegressionTree(none, options, fallback);
  EXPECT_NE(leaf.find("leaf 7 9"), std::string::npos) << leaf;
}

}  // namespace
}  // namespace voice_builders_test
