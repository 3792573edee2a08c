// The window table, windowed samples and the two windowing helpers.
#include "core/wave/windowing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace windowing_test {
namespace {

TEST(WindowTable, IsTheHannWindowWithExactEndsAndCentre) {
  EXPECT_EQ(float_hamming[0], 0.0f);
  EXPECT_EQ(float_hamming[2048], 0.5f);
  EXPECT_EQ(float_hamming[4096], 1.0f);
  EXPECT_EQ(float_hamming[6144], 0.5f);
  EXPECT_EQ(float_hamming[8192], 0.0f);
  for (size_t i = 0; i < qx::kWindowTableSize; ++i) {
    const double expected = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / 8192.0);
    ASSERT_NEAR(float_hamming[i], expected, 1e-7) << i;
    ASSERT_EQ(float_hamming[i], float_hamming[8192 - i]) << i;
  }
}

TEST(WindowedSample, TruncatesTowardZeroAndKeepsTheSampleLimits) {
  struct Case {
    float weight;
    int16_t sample;
    int16_t expected;
  };
  const Case cases[] = {
      {1.0f, 32767, 32766},    // a product of exactly 32767.0
      {1.0f, -32768, -32767},  // and of exactly -32768.0
      {1.0f, 32766, 32766},   {1.0f, -32767, -32767}, {0.5f, 1001, 500}, {0.5f, -1001, -500},  // toward zero, not down
      {0.0f, 32767, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qx::WindowedSample(c.weight, c.sample), c.expected) << c.weight << " x " << c.sample;
  }
}

TEST(SaturatedSample, KeepsSumsWithinTheSampleLimits) {
  EXPECT_EQ(qx::SaturatedSample(40000), 32766);
  EXPECT_EQ(qx::SaturatedSample(32767), 32766);
  EXPECT_EQ(qx::SaturatedSample(-32768), -32767);
  EXPECT_EQ(qx::SaturatedSample(-70000), -32767);
  EXPECT_EQ(qx::SaturatedSample(123), 123);
}

// in[j] = 1000 + j, so every output sample shows which input it came from.
std::vector<int16_t> Ramp(int32_t n) {
  std::vector<int16_t> in(static_cast<size_t>(n));
  for (int32_t j = 0; j < n; ++j) in[j] = static_cast<int16_t>(1000 + j);
  return in;
}

struct WindowCase {
  int32_t length;
  int32_t width;
};

TEST(Windowing, RightHalfFallsOverTheShorterOfLengthAndWidth) {
  for (const WindowCase& c : {WindowCase{10, 20}, WindowCase{20, 10}, WindowCase{16, 16}, WindowCase{0, 5}}) {
    const std::vector<int16_t> in = Ramp(c.length);
    std::vector<int16_t> out(static_cast<size_t>(c.width), -1);
    do_windowing_right(out, in, c.length, c.width);
    const int32_t over = std::min(c.length, c.width);
    for (int32_t j = 0; j < c.width; ++j) {
      const int16_t expected = j < over ? qx::WindowedSample(float_hamming[4096 + j * 4096 / over], in[j]) : 0;
      ASSERT_EQ(out[j], expected) << c.length << "/" << c.width << " at " << j;
    }
    if (over > 0) {
      EXPECT_EQ(out[0], in[0]) << "the falling half starts at full weight";
    }
  }
}

TEST(Windowing, LeftHalfRisesOverTheLastSamplesBeforeTheEnd) {
  for (const WindowCase& c : {WindowCase{10, 20}, WindowCase{20, 10}, WindowCase{16, 16}, WindowCase{0, 5}}) {
    const std::vector<int16_t> in = Ramp(c.length);
    std::vector<int16_t> out(static_cast<size_t>(c.width), -1);
    do_windowing_left(out, in, c.length, c.width);
    const int32_t over = std::min(c.length, c.width);
    const int32_t zeros = c.width - over;
    const int32_t first = c.length - over;  // the input sample under the first window value
    for (int32_t j = 0; j < c.width; ++j) {
      const int16_t expected =
          j < zeros ? 0 : qx::WindowedSample(float_hamming[(j - zeros) * 4096 / over], in[first + j - zeros]);
      ASSERT_EQ(out[j], expected) << c.length << "/" << c.width << " at " << j;
    }
  }
}

// `length` full-scale samples, the extremes among them.
std::vector<int16_t> FullScale(int32_t length) {
  std::vector<int16_t> in(static_cast<size_t>(length));
  uint32_t state = 12345;
  for (int32_t j = 0; j < length; ++j) {
    state = state * 1103515245u + 12345u;
    const int16_t extremes[] = {32767, -32768, 32766, -32767};
    in[j] = j % 5 == 0 ? extremes[(j / 5) % 4] : static_cast<int16_t>(state >> 16);
  }
  return in;
}

// Full-scale samples (the extremes among them) over lengths that are not
// whole groups of four samples, that span several blocks of weights, and
// several lengths twice over: each output sample is the windowed sample at
// its own table position; then every length whose weights are tabled.
TEST(Windowing, FullScaleSamplesOverLongAndOddLengths) {
  std::vector<int32_t> lengths = {1, 3, 4, 7, 100, 101, 102, 103, 104, 105, 106, 107, 200, 201, 202, 203,
                                  255, 256, 257, 319, 320, 321, 511, 512, 513, 1000, 2100};
  lengths.insert(lengths.end(), lengths.begin(), lengths.end());
  // Every length whose weights are tabled.
  for (int32_t length = 1; length <= qx::kTabledWindowLength; ++length) lengths.push_back(length);
  for (const int32_t length : lengths) {
    const std::vector<int16_t> in = FullScale(length);
    std::vector<int16_t> falling(static_cast<size_t>(length), -1);
    std::vector<int16_t> rising(static_cast<size_t>(length), -1);
    do_windowing_right(falling, in, length, length);
    do_windowing_left(rising, in, length, length);
    for (int32_t j = 0; j < length; ++j) {
      const int32_t position = j * 4096 / length;
      ASSERT_EQ(falling[j], qx::WindowedSample(float_hamming[4096 + position], in[j])) << length << " at " << j;
      ASSERT_EQ(rising[j], qx::WindowedSample(float_hamming[position], in[j])) << length << " at " << j;
    }
  }
}

// A length's weights are made by the first window of that length: threads
// that window the tabled lengths at once, each in its own order (several
// asking for a length while another makes it), all get the windowed samples
// of the table positions.
TEST(Windowing, ThreadsWindowingTheSameLengthsAtOnceAgree) {
  constexpr int kThreads = 6;
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &mismatches] {
      for (int32_t step = 0; step < qx::kTabledWindowLength; ++step) {
        const int32_t length = (step * (t % 2 == 0 ? 1 : -1) + t * 37 + qx::kTabledWindowLength) %
                                   qx::kTabledWindowLength + 1;
        const std::vector<int16_t> in = FullScale(length);
        std::vector<int16_t> falling(in.size()), rising(in.size());
        do_windowing_right(falling, in, length, length);
        do_windowing_left(rising, in, length, length);
        for (int32_t j = 0; j < length; ++j) {
          const int32_t position = j * 4096 / length;
          if (falling[j] != qx::WindowedSample(float_hamming[4096 + position], in[j]) ||
              rising[j] != qx::WindowedSample(float_hamming[position], in[j])) {
            mismatches.fetch_add(1);
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

TEST(Windowing, LengthsPastTheBuffersAreCut) {
  const std::vector<int16_t> in = Ramp(4);
  std::vector<int16_t> out(6, -1);
  do_windowing_right(out, in, 50, 100);  // reads 4, writes 6
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[5], 0);
  do_windowing_left(out, in, -3, 6);  // a negative length is empty
  EXPECT_EQ(out, std::vector<int16_t>(6, 0));
}

}  // namespace

namespace {

// The stepped table positions are those of the division for every length a
// window takes (periods of up to 510 samples, widths of up to 1000) and more.
TEST(WindowSteps, StepThroughThePositionsOfTheDivision) {
  for (int32_t n = 1; n <= 2100; ++n) {
    qx::WindowSteps steps(n);
    for (int32_t j = 0; j < n; ++j, steps.Next()) {
      ASSERT_EQ(steps.position(), j * qx::kWindowHalf / n) << "n " << n << " j " << j;
    }
  }
}

}  // namespace
}  // namespace windowing_test
