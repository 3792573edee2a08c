// Join smoothing: when each end of a unit is blended, and how (weights,
// blended periods and samples) on units of constant value.
#include "core/wave/join_smoothing.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "core/unitdb/phone_context.h"
#include "synthesis_test_util.h"
#include "voice_fixture.h"

namespace join_smoothing_test {
namespace {

using qx::test::CallUnderTest;
using qx::test::LoadedVoice;

constexpr uint8_t kFlag = 0x80;  // followed in the recordings by the next unit

struct Target {
  int32_t unit;
  uint8_t half = qx::kWholeUnit;
};

// Fills the call's targets, each with its chosen unit, and one list entry
// per target.
void SetTargets(VariableTIB* call, const std::vector<Target>& targets) {
  UnitSelectionWork& selection = *call->selection;
  SynthesisWork& work = call->wave;
  selection.target_count = static_cast<int32_t>(targets.size());
  work.unit_count = static_cast<uint16_t>(targets.size());
  for (size_t t = 0; t < targets.size(); ++t) {
    selection.targets[t] = SynthTarget{0, 0, static_cast<uint8_t>(t), static_cast<uint8_t>(t), targets[t].half, 0};
    selection.candidate_sets[t].units[0] = targets[t].unit;
    selection.candidate_sets[t].unit_count = 1;
    selection.best_path[t] = static_cast<int16_t>(targets[t].unit < 0 ? -1 : 0);
    work.units[t] = qx::test::DatabaseUnit(0, 0, 0, 0);
    work.units[t].target = static_cast<uint16_t>(t);
    work.units[t].half = targets[t].half;
  }
}

TEST(JoinSmoothingModes, FollowTheRecordingsAndTheBoundaries) {
  struct Case {
    const char* what;
    std::vector<Target> targets;
    int32_t at;                    // the target whose modes are asked
    std::vector<int32_t> flagged;  // units followed by the next one
    uint8_t position;              // position code of the unit at `at`
    qx::SmoothingModes expected;
  };
  const uint8_t left_break = qx::MakePosition(3, 0, true, false);
  const uint8_t left_word = qx::MakePosition(2, 0, true, false);
  const uint8_t right_break = qx::MakePosition(0, 4, false, true);
  const Case cases[] = {
      {"a predecessor that also flows into the unit", {{3}, {5}}, 1, {3, 4}, 0, {2, 0}},
      {"a unit that starts a recording", {{3}, {5}}, 1, {3}, 0, {1, 0}},
      {"units recorded one after the other", {{4}, {5}}, 1, {4}, 0, {0, 0}},
      {"a previous unit without a recorded successor", {{3}, {5}}, 1, {4}, 0, {0, 0}},
      {"a successor whose predecessor flows into it", {{5}, {2}}, 0, {1, 5}, 0, {0, 2}},
      {"... and the unit ends a recording", {{5}, {2}}, 0, {1}, 0, {0, 1}},
      {"the next recorded unit follows", {{5}, {6}}, 0, {5}, 0, {0, 0}},
      {"a successor that starts a recording", {{5}, {2}}, 0, {5}, 0, {0, 0}},
      {"a unit between its recorded neighbours", {{4}, {5}, {6}}, 1, {4, 5}, 0, {0, 0}},
      {"a phrase-level break before the unit", {{3}, {5}}, 1, {3, 4}, left_break, {0, 0}},
      {"a word boundary before the unit", {{3}, {5}}, 1, {3, 4}, left_word, {2, 0}},
      {"a phrase-level break after the unit", {{5}, {2}}, 0, {1, 5}, right_break, {0, 0}},
      {"the previous unit is the voice's last", {{7}, {5}}, 1, {7}, 0, {0, 0}},
      {"the next unit is unit 0", {{5}, {0}}, 0, {5}, 0, {0, 0}},
      {"a right half after another unit's left half",
       {{3, qx::kLeftHalfUnit}, {5, qx::kRightHalfUnit}},
       1,
       {},
       0,
       {2, 0}},
      {"the two halves of one unit", {{5, qx::kLeftHalfUnit}, {5, qx::kRightHalfUnit}}, 1, {}, 0, {0, 0}},
      {"a left half before another unit's right half",
       {{5, qx::kLeftHalfUnit}, {2, qx::kRightHalfUnit}},
       0,
       {},
       0,
       {0, 2}},
      {"a left half before its own right half", {{5, qx::kLeftHalfUnit}, {5, qx::kRightHalfUnit}}, 0, {}, 0, {0, 0}},
      {"a target without a chosen unit", {{3}, {-1}}, 1, {3, 4}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 8 * qx::kUnitFeatureKeySize> keys{};
    for (const int32_t u : c.flagged) keys[u * qx::kUnitFeatureKeySize + 6] = kFlag;
    const int32_t unit = c.targets[c.at].unit;
    if (unit >= 0) keys[unit * qx::kUnitFeatureKeySize + 5] = c.position;
    auto voice = std::make_unique<FixedTIB>();
    voice->db.units.unit_count = 8;
    voice->db.units.units.feature_key = keys.data();
    CallUnderTest t;
    SetTargets(t.call(), c.targets);
    const qx::SmoothingModes modes = qx::JoinSmoothingModes(t.wave(), t.call()->selection, &voice->db, c.at);
    EXPECT_EQ(modes.left, c.expected.left) << c.what;
    EXPECT_EQ(modes.right, c.expected.right) << c.what;
    if (c.expected.left == 0 && c.expected.right == 0) {
      EXPECT_EQ(smoothing_unit(t.wave(), t.call()->selection, &voice->db, c.at), nullptr) << c.what;
    }
  }
}

// Units of constant value: 0 (5000) flows into 1 (3000, periods of 120);
// 2 (1000, periods of 100) is the unit smoothed; 3 (2000, three periods of
// 100) a short one; 4 (3000, periods of 120) flows into 5 (6000); 6 is too
// long for the unit buffer; 7 (1000) has periods of 100 on average whose
// even marks alternate 2 samples early and late.
std::vector<qx::tools::FixtureUnit> SmoothingUnits() {
  using qx::test::ConstantUnit;
  return {
      ConstantUnit(std::vector<uint16_t>(6, 100), 3, 5000),   ConstantUnit(std::vector<uint16_t>(6, 120), 3, 3000),
      ConstantUnit(std::vector<uint16_t>(8, 100), 4, 1000),   ConstantUnit(std::vector<uint16_t>(3, 100), 2, 2000),
      ConstantUnit(std::vector<uint16_t>(6, 120), 3, 3000),   ConstantUnit(std::vector<uint16_t>(6, 100), 3, 6000),
      ConstantUnit(std::vector<uint16_t>(30, 500), 15, 1000),
      ConstantUnit({98, 102, 98, 102, 98, 102, 98, 102}, 4, 1000),
  };
}

class JoinSmoothingTest : public ::testing::Test {
 protected:
  // Smooths the unit of target `at`, its entry filled from its unit record.
  IPUnit* Smooth(const std::vector<Target>& targets, int32_t at) {
    SetTargets(t_.call(), targets);
    for (size_t k = 0; k < targets.size(); ++k) {
      UnitInfo& info = t_.call()->selection->selected[k];
      info = voice_.Info(targets[k].unit);
      Get_UnitData_Info(&t_.work().units[k], &info);
    }
    return smoothing_unit(t_.wave(), t_.call()->selection, voice_.db(), at);
  }

  std::vector<int32_t> Periods(int32_t count) const {
    return std::vector<int32_t>(t_.work().pitch_periods.begin(), t_.work().pitch_periods.begin() + count);
  }
  // The unit sample at the start of result period k.
  int16_t AtMark(int32_t k) const {
    int32_t at = 0;
    for (int32_t j = 0; j < k; ++j) at += t_.work().pitch_periods[j];
    return qx::ThreadWaveAreas().unit_samples[at];
  }

  void SetUp() override {
    ASSERT_TRUE(voice_.loaded());
    voice_.KeyByte(0, 6) = kFlag;
    voice_.KeyByte(4, 6) = kFlag;
  }

  LoadedVoice voice_{SmoothingUnits()};
  CallUnderTest t_;
};

TEST_F(JoinSmoothingTest, StartOfARecordingBeginsWithTheNeighboursContinuation) {
  // Left mode 1 over 5 marks: weights 5 4 3 2 1 0 of 5 for the neighbour.
  IPUnit* unit = Smooth({{0}, {2}}, 1);
  ASSERT_EQ(unit, &t_.work().units[1]);
  // (100 x own weights + 120 x neighbour weights + 5) / 10 over marks k, k+1.
  EXPECT_EQ(Periods(8), (std::vector<int32_t>{118, 114, 110, 106, 102, 100, 100, 100}));
  EXPECT_EQ(unit->length, 850);
  EXPECT_EQ(unit->pitch_mark_count, 8);
  EXPECT_EQ(unit->first_pitch, 118);
  EXPECT_EQ(unit->last_pitch, 100);
  EXPECT_EQ(AtMark(0), 3000) << "all neighbour";
  EXPECT_EQ(AtMark(1), 1000 / 5 + 4 * 3000 / 5);
  EXPECT_EQ(AtMark(4), 4 * 1000 / 5 + 3000 / 5);
  for (int32_t j = 550; j < 850; ++j) ASSERT_EQ(qx::ThreadWaveAreas().unit_samples[j], 1000) << "own, unchanged: " << j;
  for (int32_t j = 850; j < qx::kUnitSampleCapacity; ++j) ASSERT_EQ(qx::ThreadWaveAreas().unit_samples[j], 0) << j;
}

TEST_F(JoinSmoothingTest, RecordedPredecessorStartsHalfNeighbourHalfOwn) {
  voice_.KeyByte(1, 6) = kFlag;  // unit 1 flows into unit 2
  IPUnit* unit = Smooth({{0}, {2}}, 1);
  ASSERT_NE(unit, nullptr);
  // Weights of 10: neighbour 5 4 3 2 1, own 5 6 7 8 9.
  EXPECT_EQ(Periods(6), (std::vector<int32_t>{(100 * 11 + 120 * 9 + 10) / 20, (100 * 13 + 120 * 7 + 10) / 20,
                                              (100 * 15 + 120 * 5 + 10) / 20, (100 * 17 + 120 * 3 + 10) / 20,
                                              (100 * 19 + 120 * 1 + 10) / 20, 100}));
  EXPECT_EQ(AtMark(0), 5 * 1000 / 10 + 5 * 3000 / 10);
}

TEST_F(JoinSmoothingTest, EndBeforeARecordedSuccessorEndsWithItsPredecessor) {
  // Right mode 1: unit 4 flows into unit 5; its last 5 periods line up with
  // unit 2's last ones.
  IPUnit* unit = Smooth({{2}, {5}}, 0);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(Periods(8), (std::vector<int32_t>{100, 100, 100, 102, 106, 110, 114, 118}));
  EXPECT_EQ(unit->last_pitch, 118);
  EXPECT_EQ(AtMark(3), 1000) << "own: the right weights begin at mark 4";
  EXPECT_EQ(AtMark(7), 1000 / 5 + 4 * 3000 / 5);
  for (int32_t j = 0; j < 300; ++j) ASSERT_EQ(qx::ThreadWaveAreas().unit_samples[j], 1000) << j;
}

TEST_F(JoinSmoothingTest, ShortUnitIsSmoothedOverAllItsPeriods) {
  IPUnit* unit = Smooth({{0}, {3}}, 1);
  ASSERT_NE(unit, nullptr);
  // Three marks of weight 3 2 1 of 3 for the neighbour.
  EXPECT_EQ(Periods(3), (std::vector<int32_t>{(100 * 1 + 120 * 5 + 3) / 6, (100 * 3 + 120 * 3 + 3) / 6,
                                              (100 * 5 + 120 * 1 + 3) / 6}));
  EXPECT_EQ(AtMark(0), 3000);
  EXPECT_EQ(AtMark(2), 2 * 2000 / 3 + 3000 / 3);
}

TEST_F(JoinSmoothingTest, UnitIsRebuiltAtItsEvenedOutMarks) {
  IPUnit* unit = Smooth({{0}, {7}}, 1);
  ASSERT_NE(unit, nullptr);
  // Own marks evened out: 99 100 100 100 100 100 100 101; the first five
  // blended with the neighbour's 120 as in a unit of constant periods.
  EXPECT_EQ(Periods(8), (std::vector<int32_t>{(99 * 1 + 120 * 9 + 5) / 10, (100 * 3 + 120 * 7 + 5) / 10,
                                              (100 * 5 + 120 * 5 + 5) / 10, (100 * 7 + 120 * 3 + 5) / 10,
                                              (100 * 9 + 120 * 1 + 5) / 10, 100, 100, 101}));
  EXPECT_EQ(unit->length, 800 + (118 - 99) + (114 - 100) + (110 - 100) + (106 - 100) + (102 - 100));
}

TEST(EvenOutMarks, InnerMarksMoveToTheMeanOfTheirNeighbourhood) {
  struct Case {
    const char* what;
    std::vector<uint16_t> periods;
    int32_t count;
    std::vector<uint16_t> expected;
  };
  const Case cases[] = {
      {"equal periods", {100, 100, 100, 100}, 4, {100, 100, 100, 100}},
      {"marks alternating early and late", {76, 78, 76, 78}, 4, {77, 76, 78, 77}},
      {"a run of equal periods that ends in a catch-up step",
       {74, 74, 74, 74, 70, 70, 70},
       7,
       {74, 74, 74, 73, 71, 70, 70}},
      {"a glide: the inner marks move by under a sample", {80, 82, 84, 86, 88}, 5, {81, 82, 84, 86, 87}},
      {"two periods", {70, 90}, 2, {70, 90}},
      {"only the counted periods", {76, 78, 76, 78, 500}, 4, {77, 76, 78, 77, 500}},
      {"a count past the periods", {76, 78, 76, 78}, 9, {77, 76, 78, 77}},
      {"no periods", {76, 78, 76}, -3, {76, 78, 76}},
      {"periods of 0 in a stretch", {0, 0, 200, 0}, 4, {0, 67, 66, 67}},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> periods = c.periods;
    qx::EvenOutMarks(periods, c.count);
    EXPECT_EQ(periods, c.expected) << c.what;
  }
}

TEST_F(JoinSmoothingTest, UnitTooLongForTheBufferIsFetchedPlainly) { EXPECT_EQ(Smooth({{0}, {6}}, 1), nullptr); }

// The weighted sample taken through a float division is the integer
// division's, truncated toward zero, for every blend's total and weights of
// either sign, over the sample range.
TEST(JoinSmoothingWeights, WeightedSamplesAreThoseOfTheIntegerDivision) {
  for (int32_t total = 1; total <= 100; ++total) {
    for (int32_t weight = -2 * total; weight <= 2 * total; ++weight) {
      for (int32_t sample = -32768; sample <= 32767; sample += 331) {
        for (const int32_t s : {sample, sample + 1, sample + 2}) {
          if (s > 32767) continue;
          const int32_t expected = qx::SaturatedSample(weight * s / total);
          ASSERT_EQ(qx::WeightedSample(weight, static_cast<int16_t>(s), total), expected)
              << weight << " x " << s << " / " << total;
        }
      }
    }
  }
}

// Weighted runs added to the unit, sixteen or eight samples at a time or one
// by one, give the sample-by-sample result: full-scale and small samples,
// sums that leave the sample range either way, quotients of both signs and
// runs whose length is not a multiple of sixteen or of eight.
TEST(JoinSmoothingWeights, AddedRunsAreTheSumsOfTheWeightedSamples) {
  const std::vector<int16_t> values = {-32768, -32767, -32766, -20000, -16384, -333, -7, -1, 0,
                                       1,      2,      5,      99,     16383,  20000, 32765, 32766, 32767};
  struct Case {
    int16_t weight;
    int32_t total;
  };
  const Case cases[] = {{1, 1}, {2, 1}, {-2, 1}, {3, 7}, {-5, 9}, {100, 100}, {200, 100}, {-200, 100}, {0, 12}, {37, 64}};
  for (const Case& c : cases) {
    for (size_t length = 0; length <= 2 * values.size(); ++length) {
      std::vector<int16_t> in(length);
      std::vector<int16_t> out(length);
      for (size_t j = 0; j < length; ++j) {
        in[j] = values[j % values.size()];
        out[j] = values[(values.size() - 1 - j % values.size() + length) % values.size()];
      }
      std::vector<int16_t> expected(length);
      for (size_t j = 0; j < length; ++j) {
        expected[j] = qx::SaturatedSample(int32_t{out[j]} +
                                          qx::WeightedSample(c.weight, in[j], static_cast<float>(c.total)));
      }
      qx::AddWeightedSamples(out, in, c.weight, c.total);
      ASSERT_EQ(out, expected) << c.weight << " / " << c.total << " over " << length;
    }
  }
}

}  // namespace
}  // namespace join_smoothing_test
