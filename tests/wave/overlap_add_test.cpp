// Overlap-add and plain concatenation on hand-made units: periodic waveforms
// whose pitch marks are exact.
#include "core/wave/overlap_add.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/wave/windowing.h"
#include "synthesis_test_util.h"

namespace overlap_add_test {
namespace {

using qx::test::CallUnderTest;
using qx::test::DatabaseUnit;
using qx::test::PauseUnit;
using qx::test::Peaks;
using qx::test::PeriodicSine;
using qx::test::PrepareUnit;
using qx::test::PulseTrain;

constexpr int32_t kPeriod = 100;
constexpr int32_t kFadeOut = 160;  // samples a unit before silence fades out over, at least

std::vector<uint16_t> Periods(int32_t count, uint16_t period = kPeriod) {
  return std::vector<uint16_t>(static_cast<size_t>(count), period);
}

// Synthesises list entry i from the given samples and periods.
void Synthesize(CallUnderTest& t, int32_t i, const std::vector<int16_t>& samples,
                const std::vector<uint16_t>& periods) {
  PrepareUnit(t.work(), t.work().units[i], samples, periods);
  EXPECT_EQ(synthesize_unit(t.wave(), i), 1);
}

// ---------------------------------------------------------------------------
// Frames and the frame search.

TEST(PitchFrames, AreBuiltFromThePeriods) {
  struct Case {
    std::vector<uint16_t> periods;
    uint16_t first_pitch;
    std::vector<PitchFrame> expected;
  };
  const Case cases[] = {
      {{}, 100, {}},
      {{100}, 100, {{0, 99, 1, 50, 200}}},  // one period: a frame ending at the first period
      {{0}, 0, {{0, 0, 1, 50, 200}}},       // a period of 0 gives no negative part
      {{80, 90, 100}, 80, {{0, 80, 90, 50, 200}, {80, 90, 100, 50, 200}}},
      // Frames reaching past the unit buffer are not built.
      {std::vector<uint16_t>(30, 500), 500, {}},
  };
  for (const Case& c : cases) {
    IPUnit unit = DatabaseUnit(0, c.first_pitch, 0, static_cast<uint16_t>(c.periods.size()), 200, 200);
    std::vector<PitchFrame> frames(qx::kPitchPeriodCapacity);
    const int32_t count = get_wtab_voiced(frames, c.periods, unit);
    if (c.periods.size() == 30) {
      EXPECT_EQ(count, 19) << "frames end at 500 (k + 2) <= 10000";
      EXPECT_LE(frames[count - 1].start + frames[count - 1].left + frames[count - 1].right, qx::kUnitSampleCapacity);
      continue;
    }
    ASSERT_EQ(count, static_cast<int32_t>(c.expected.size()));
    for (int32_t k = 0; k < count; ++k) {
      const PitchFrame& f = frames[k];
      const PitchFrame& e = c.expected[k];
      EXPECT_EQ(f.start, e.start);
      EXPECT_EQ(f.left, e.left);
      EXPECT_EQ(f.right, e.right);
      EXPECT_EQ(f.duration_rate, e.duration_rate);
      EXPECT_EQ(f.pitch_rate, e.pitch_rate);
    }
  }
}

// A gliding unit's frames take the rate that brings their own period to the
// goal of their place between the unit's first and last goal (percent of
// the pitch of the base period), within the glide's direction: a rise never
// lowers a frame nor doubles it past 200, a fall never raises one nor halves
// it past 50. The markup pitch scales the result.
TEST(PitchFrames, AGlidingUnitsFramesHeadForTheirGoals) {
  struct Case {
    const char* what;
    int32_t pitch;
    uint16_t base;
    int16_t first;
    int16_t last;
    std::vector<uint16_t> periods;
    std::vector<int32_t> rates;
  };
  const Case cases[] = {
      // Periods of 100 against a base of 100: the rate is the goal.
      {"rise", 100, 100, 100, 140, {100, 100, 100, 100, 100}, {100, 113, 126, 140}},
      // A unit falling within itself (periods growing) still rises.
      {"rise against the unit's fall", 100, 100, 120, 120, {100, 110, 120, 130}, {120, 132, 144}},
      {"rise never lowers", 100, 100, 100, 120, {50, 50, 50}, {100, 100}},
      {"rise at most doubles", 100, 100, 150, 150, {200, 200, 200}, {200, 200}},
      {"fall", 100, 100, 100, 84, {100, 100, 100, 100, 100}, {100, 95, 90, 84}},
      {"fall never raises", 100, 100, 100, 84, {150, 150, 150}, {100, 100}},
      {"fall at most halves", 100, 100, 84, 84, {40, 40, 40}, {50, 50}},
      {"markup pitch scales the glide", 120, 100, 100, 140, {100, 100, 100}, {120, 168}},
      {"no glide", 120, 0, 100, 140, {100, 100, 100}, {120, 120}},
  };
  for (const Case& c : cases) {
    IPUnit unit = DatabaseUnit(0, c.periods[0], 0, static_cast<uint16_t>(c.periods.size()), c.pitch, 100);
    unit.base_period = c.base;
    unit.goal_first = c.first;
    unit.goal_last = c.last;
    std::vector<PitchFrame> frames(qx::kPitchPeriodCapacity);
    const int32_t count = get_wtab_voiced(frames, c.periods, unit);
    ASSERT_EQ(count, static_cast<int32_t>(c.rates.size())) << c.what;
    for (int32_t k = 0; k < count; ++k) EXPECT_EQ(frames[k].pitch_rate, c.rates[k]) << c.what << " " << k;
  }
}

TEST(PitchFrames, NearestFrameIsFoundUpToTheAnalysisEnd) {
  const std::vector<PitchFrame> frames = {
      {0, 100, 100, 100, 100}, {100, 100, 100, 100, 100}, {200, 100, 100, 100, 100}};
  struct Case {
    int32_t position;
    int32_t result;
    int32_t frame;
  };
  for (const Case c : {Case{0, 1, 0}, Case{149, 1, 0}, Case{150, 1, 0} /* tie: the first */, Case{151, 1, 1},
                       Case{399, 1, 2}, Case{400, 0, -1} /* the end of the last frame */}) {
    const PitchFrame* found = nullptr;
    EXPECT_EQ(findwindow(c.position, &found, frames), c.result) << c.position;
    if (c.result == 1) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found - frames.data(), c.frame) << c.position;
    }
  }
  EXPECT_EQ(findwindow(0, nullptr, {}), 0);
}

// ---------------------------------------------------------------------------
// Plain concatenation.

TEST(Concatenation, ReproducesTheUnitsJoinedOverOnePeriod) {
  // Two units of one periodic waveform: the second starts with the period
  // the first keeps as its tail.
  const std::vector<int16_t> first = PeriodicSine(kPeriod, 5);
  const std::vector<int16_t> second = PeriodicSine(kPeriod, 4);
  const std::vector<int16_t> whole = PeriodicSine(kPeriod, 8);
  CallUnderTest t;
  t.work().units[0] = DatabaseUnit(500, kPeriod, kPeriod, 5);
  t.work().units[1] = DatabaseUnit(400, kPeriod, kPeriod, 4);
  t.work().unit_count = 2;
  Synthesize(t, 0, first, Periods(5));
  EXPECT_EQ(t.call()->wave.chunk_bytes, 2 * 400) << "the last period waits as the tail";
  EXPECT_EQ(t.work().tail_length, kPeriod);
  EXPECT_EQ(t.work().tail_saved, kPeriod);
  Synthesize(t, 1, second, Periods(4));
  EXPECT_EQ(t.work().tail_length, 0);

  const std::vector<int16_t> out = t.Samples();
  ASSERT_EQ(out.size(), 800u);
  for (int32_t j = 0; j < 800; ++j) {
    if (j < kPeriod) {  // fades in from silence
      ASSERT_EQ(out[j], qx::WindowedSample(qx::RisingWeight(j, kPeriod), whole[j])) << j;
    } else if (j >= 800 - kFadeOut) {  // fades out at the end of the list
      ASSERT_EQ(out[j], qx::WindowedSample(qx::FallingWeight(j - (800 - kFadeOut), kFadeOut), whole[j])) << j;
    } else if (j >= 400 && j < 500) {  // the join: rising + falling halves of one waveform
      ASSERT_NEAR(out[j], whole[j], 1) << j;
    } else {
      ASSERT_EQ(out[j], whole[j]) << j;
    }
  }
}

TEST(Concatenation, HandlesUnitsShorterThanTheirPeriods) {
  struct Case {
    int32_t length;
    uint16_t first_pitch;
    uint16_t last_pitch;
    bool unit_follows;
    int32_t committed;
    int16_t tail_length;
  };
  const Case cases[] = {
      {50, 100, 100, false, 50, 0},                               // shorter than its first period
      {50, 100, 100, true, 50, 0},                                // ... and nothing left for a tail
      {150, 100, 100, true, 100, 50},                             // shorter than its first and last periods
      {150, 100, 100, false, 150, 0}, {0, 100, 100, true, 0, 0},  // no samples at all
  };
  for (const Case& c : cases) {
    CallUnderTest t;
    t.work().units[0] = DatabaseUnit(c.length, c.first_pitch, c.last_pitch, 2);
    t.work().units[1] = DatabaseUnit(400, kPeriod, kPeriod, 4);
    t.work().unit_count = c.unit_follows ? 2 : 1;
    Synthesize(t, 0, std::vector<int16_t>(static_cast<size_t>(c.length), 1000), {});
    EXPECT_EQ(t.call()->wave.chunk_bytes, 2 * c.committed) << c.length;
    EXPECT_EQ(t.work().tail_length, c.tail_length) << c.length;
    if (c.unit_follows) {
      EXPECT_EQ(t.work().tail_saved, c.tail_length) << c.length;
    }
  }
}

TEST(Concatenation, CrossFadeStaysWithinTheSampleLimits) {
  CallUnderTest t;
  t.work().units[0] = DatabaseUnit(300, kPeriod, kPeriod, 3);
  t.work().unit_count = 1;
  std::fill_n(t.work().tail.begin(), kPeriod, int16_t{-32768});
  t.work().tail_saved = kPeriod;
  t.work().tail_length = kPeriod;
  Synthesize(t, 0, std::vector<int16_t>(300, -32768), {});
  const std::vector<int16_t> out = t.Samples();
  ASSERT_GE(out.size(), static_cast<size_t>(kPeriod));
  for (int32_t j = 0; j < kPeriod; ++j) ASSERT_GE(out[j], qx::kSampleMin) << j;
}

// ---------------------------------------------------------------------------
// Overlap-add.

// Distances between consecutive pulses of the output.
std::vector<size_t> Spacings(const std::vector<int16_t>& out) {
  const std::vector<size_t> at = Peaks(out, 5000);
  std::vector<size_t> spacing;
  for (size_t k = 1; k < at.size(); ++k) spacing.push_back(at[k] - at[k - 1]);
  return spacing;
}

TEST(OverlapAdd, PlacesOutputPitchMarksAtTheTargetPitch) {
  struct Case {
    int32_t pitch;
    int32_t speed;
    size_t spacing;
  };
  const Case cases[] = {
      {200, 100, 50},   // half the analysis period
      {50, 100, 193},   // twice would be 200: limited to 31/16 of it
      {10000, 100, 6},  // limited to 1/16 of it
      {100, 50, 100},   // the analysis period, frames re-used
      {100, 200, 100},  // the analysis period, frames skipped
  };
  for (const Case& c : cases) {
    CallUnderTest t;
    t.work().units[0] = DatabaseUnit(2000, kPeriod, kPeriod, 20, c.pitch, c.speed);
    t.work().unit_count = 1;
    Synthesize(t, 0, PulseTrain(kPeriod, 20), Periods(20));
    const std::vector<size_t> spacing = Spacings(t.Samples());
    ASSERT_GE(spacing.size(), 3u) << c.pitch << "/" << c.speed;
    for (const size_t s : spacing) ASSERT_EQ(s, c.spacing) << c.pitch << "/" << c.speed;
  }
}

TEST(OverlapAdd, StretchesTheUnitByTheDurationRate) {
  struct Case {
    int32_t pitch;
    int32_t speed;
    int32_t expected;  // (rate x 2000 + 50) / 100
  };
  for (const Case c :
       {Case{200, 100, 2000}, Case{50, 100, 2000}, Case{100, 50, 4000}, Case{100, 200, 1000}, Case{150, 75, 2660}}) {
    CallUnderTest t;
    t.work().units[0] = DatabaseUnit(2000, kPeriod, kPeriod, 20, c.pitch, c.speed);
    t.work().unit_count = 1;
    Synthesize(t, 0, PeriodicSine(kPeriod, 20), Periods(20));
    EXPECT_NEAR(static_cast<int32_t>(t.Samples().size()), c.expected, 2 * kPeriod) << c.pitch << "/" << c.speed;
    EXPECT_EQ(c.expected, qx::ScaledLength(qx::DurationRate(c.speed), 2000));
  }
}

TEST(OverlapAdd, FadesInFromSilenceAndKeepsOrFadesItsLastRightPart) {
  for (const bool unit_follows : {false, true}) {
    CallUnderTest t;
    t.work().units[0] = DatabaseUnit(2000, kPeriod, kPeriod, 20, 200, 100);
    t.work().units[1] = unit_follows ? DatabaseUnit(400, kPeriod, kPeriod, 4) : PauseUnit(100);
    t.work().unit_count = 2;
    const std::vector<int16_t> in(2000, 8000);
    Synthesize(t, 0, in, Periods(20));
    const std::vector<int16_t> out = t.Samples();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], 0) << "the first synthesis period rises from silence";
    EXPECT_EQ(t.work().tail_length, kPeriod);
    if (unit_follows) {
      // The raw right part waits in the tail buffer, after the committed samples.
      EXPECT_EQ(t.work().tail_saved, kPeriod);
      for (int32_t j = 0; j < kPeriod; ++j) ASSERT_EQ(t.work().tail[j], 8000) << j;
    } else {
      // The last right part is committed, the unit's last 10 ms faded out.
      const size_t last = out.size() - kFadeOut;
      for (int32_t j = 0; j < kFadeOut; ++j) {
        ASSERT_NEAR(out[last + j], qx::WindowedSample(qx::FallingWeight(j, kFadeOut), 8000), 2) << j;
      }
    }
  }
}

TEST(OverlapAdd, UnitBeforeSilenceEndsWithoutAStep) {
  // Loud units whose last right part is shorter than 5 ms, copied or
  // re-timed, at the end of the list and before a pause.
  struct Case {
    uint16_t period;
    uint16_t marks;
    int32_t pitch;
    int32_t speed;
  };
  constexpr int16_t kLoud = 20000;
  for (const bool pause_follows : {false, true}) {
    for (const Case c : {Case{40, 10, 100, 100}, Case{40, 10, 200, 100}, Case{40, 10, 100, 50}, Case{60, 1, 150, 100},
                         Case{100, 1, 80, 100}}) {
      const std::string label = std::to_string(c.period) + "x" + std::to_string(c.marks) + " at " +
                                std::to_string(c.pitch) + "/" + std::to_string(c.speed);
      CallUnderTest t;
      t.work().units[0] = DatabaseUnit(c.period * c.marks, c.period, c.period, c.marks, c.pitch, c.speed);
      t.work().units[1] = PauseUnit(100);
      t.work().unit_count = pause_follows ? 2 : 1;
      Synthesize(t, 0, std::vector<int16_t>(static_cast<size_t>(c.period) * c.marks, kLoud), Periods(c.marks, c.period));
      const std::vector<int16_t> out = t.Samples();
      ASSERT_GE(out.size(), 40u) << label;
      EXPECT_LT(std::abs(out.back()), 328) << label << ": the last sample is within 1% of full scale";
      if (c.marks > 1) {
        // The fade-out takes 10 ms, not the 40 samples of the last right part.
        EXPECT_LT(std::abs(out[out.size() - 80]), 0.6 * kLoud) << label;
        EXPECT_GT(std::abs(out[out.size() - 160]), 0.9 * kLoud) << label;
      }
    }
  }
}

TEST(OverlapAdd, UnitNotBeyondItsFirstTargetTimeWritesNothing) {
  CallUnderTest t;
  // One period of 100: a frame {0, 99, 1}; at speed 400 the unit lasts
  // 99 x 25 / 100 = 25 samples up to its mark, nearer no output than the one
  // synthesis period of 99 samples.
  t.work().units[0] = DatabaseUnit(100, kPeriod, kPeriod, 1, 100, 400);
  t.work().unit_count = 1;
  t.call()->wave.chunk_bytes = 10;
  t.work().tail_length = 7;
  t.work().tail_saved = 7;
  Synthesize(t, 0, PeriodicSine(kPeriod, 1), Periods(1));
  EXPECT_EQ(t.call()->wave.chunk_bytes, 10);
  EXPECT_EQ(t.work().tail_length, 7);
  EXPECT_EQ(t.work().tail_saved, 7);
}

TEST(OverlapAdd, AlwaysAdvancesOnZeroAndTinyPeriods) {
  struct Case {
    std::vector<uint16_t> periods;
    int32_t pitch;
  };
  const Case cases[] = {
      {{2, 2, 2, 2, 2, 2}, 400},  // 100 x 2 / 400 = 0 and 2 / 16 = 0
      {{0, 4, 0, 4, 0, 4}, 300},  // frames with empty left parts
      {{0, 0, 0, 0}, 200},        // no analysis length at all
  };
  for (const Case& c : cases) {
    CallUnderTest t;
    int32_t length = 0;
    for (const uint16_t p : c.periods) length += p;
    t.work().units[0] =
        DatabaseUnit(length, c.periods[0], c.periods.back(), static_cast<uint16_t>(c.periods.size()), c.pitch, 100);
    t.work().unit_count = 1;
    Synthesize(t, 0, std::vector<int16_t>(static_cast<size_t>(length), 3000), c.periods);
    EXPECT_LE(t.call()->wave.chunk_bytes, 2 * (length + 2 * qx::kMaxPitchPeriod));
    EXPECT_TRUE(t.GuardIntact());
  }
}

TEST(OverlapAdd, NeverWritesPastTheChunk) {
  for (const int32_t pitch : {100, 200}) {  // concatenation and overlap-add
    CallUnderTest t;
    t.call()->wave.chunk_bytes = qx::kChunkBytes - 1000;  // room for 500 samples
    t.work().units[0] = DatabaseUnit(4000, kPeriod, kPeriod, 40, pitch, pitch == 100 ? 100 : 50);
    t.work().unit_count = 1;
    Synthesize(t, 0, PeriodicSine(kPeriod, 40, 30000), Periods(40));
    EXPECT_EQ(t.call()->wave.chunk_bytes, qx::kChunkBytes) << pitch;
    EXPECT_TRUE(t.GuardIntact()) << pitch;
  }
}

TEST(DurationRate, RoundsTenThousandBySpeedAndScalesLengths) {
  struct Case {
    int32_t speed;
    int32_t rate;
  };
  for (const Case c : {Case{100, 100}, Case{200, 50}, Case{50, 200}, Case{33, 303}, Case{300, 33}, Case{150, 67},
                       Case{0, 10000} /* taken as 1 */, Case{-5, 10000}, Case{30000, 1} /* at least 1 */}) {
    EXPECT_EQ(qx::DurationRate(c.speed), c.rate) << c.speed;
  }
  EXPECT_EQ(qx::ScaledLength(50, 3200), 1600);
  EXPECT_EQ(qx::ScaledLength(67, 3), 2);  // (201 + 50) / 100
  EXPECT_EQ(qx::ScaledLength(10000, int64_t{INT32_MAX}), INT32_MAX);
}

}  // namespace
}  // namespace overlap_add_test
