// The raised-cosine window of the overlap-add and of join smoothing, its
// rising and falling halves, and the engine's sample limits. Window values are
// read from a constant table with integer index arithmetic; only the
// per-sample product is taken in floating point.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/runtime/cpu_features.h"

namespace qx {

inline constexpr int32_t kWindowHalf = 4096;
inline constexpr size_t kWindowTableSize = 2 * kWindowHalf + 1;

// Synthesised samples are kept within -32767 .. 32766.
inline constexpr int32_t kSampleMax = 32766;
inline constexpr int32_t kSampleMin = -32767;

namespace detail {

// cos(2 pi i / 8192) by a Taylor series on the first quarter turn, the other
// quarters by symmetry; exact at the multiples of a quarter turn.
constexpr double QuarterCosine(int32_t j) {  // j in 0 .. 2048
  constexpr double kPi = 3.14159265358979323846;
  const double x = 2.0 * kPi * static_cast<double>(j) / (2.0 * kWindowHalf);
  double term = 1.0;
  double sum = 1.0;
  for (int k = 1; k <= 14; ++k) {
    term *= -x * x / static_cast<double>((2 * k - 1) * (2 * k));
    sum += term;
  }
  return sum;
}

constexpr double TurnCosine(int32_t i) {  // i in 0 .. 8192
  constexpr int32_t kQuarter = kWindowHalf / 2;
  if (i <= kQuarter) return QuarterCosine(i);
  if (i <= kWindowHalf) return -QuarterCosine(kWindowHalf - i);
  if (i <= kWindowHalf + kQuarter) return -QuarterCosine(i - kWindowHalf);
  return QuarterCosine(2 * kWindowHalf - i);
}

}  // namespace detail

}  // namespace qx

// The Hann window w[i] = 0.5 - 0.5 cos(2 pi i / 8192), i = 0 .. 8192: 0 at both
// ends and 1 at i = 4096.
inline constexpr std::array<float, qx::kWindowTableSize> float_hamming = [] {
  std::array<float, qx::kWindowTableSize> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = static_cast<float>(0.5 - 0.5 * qx::detail::TurnCosine(static_cast<int32_t>(i)));
  }
  return table;
}();

namespace qx {

// A sample weighted by a window value: the product in double; 32767.0 or more
// gives 32766, -32768.0 or less gives -32767, anything else is truncated
// toward zero.
constexpr int16_t WindowedSample(float weight, int16_t sample) {
  const double product = static_cast<double>(weight) * static_cast<double>(sample);
  if (product >= 32767.0) return static_cast<int16_t>(kSampleMax);
  if (product <= -32768.0) return static_cast<int16_t>(kSampleMin);
  return static_cast<int16_t>(product);
}

// Weight of sample j (0 <= j < n) of the rising and of the falling half over n
// samples.
constexpr float RisingWeight(int32_t j, int32_t n) { return float_hamming[static_cast<size_t>(j * kWindowHalf / n)]; }
constexpr float FallingWeight(int32_t j, int32_t n) {
  return float_hamming[static_cast<size_t>(kWindowHalf + j * kWindowHalf / n)];
}

// The table positions j * kWindowHalf / n of RisingWeight (add kWindowHalf
// for FallingWeight) for j = 0, 1, 2, ... over n > 0 samples, stepped
// without a division per sample.
class WindowSteps {
 public:
  explicit constexpr WindowSteps(int32_t n) : n_(n), step_(kWindowHalf / n), carry_(kWindowHalf % n) {}
  constexpr int32_t position() const { return position_; }
  constexpr void Next() {
    position_ += step_;
    rest_ += carry_;
    if (rest_ >= n_) {
      ++position_;
      rest_ -= n_;
    }
  }

 private:
  int32_t n_;
  int32_t step_;
  int32_t carry_;
  int32_t position_ = 0;
  int32_t rest_ = 0;
};

// Lengths up to this one take the weights of both window halves from a table
// made once per process: the overlap-add and the join smoothing window
// period after period, over lengths of one pitch period.
inline constexpr int32_t kTabledWindowLength = 320;

// A sum of samples kept within the sample limits.
constexpr int16_t SaturatedSample(int32_t value) {
  if (value > kSampleMax) return static_cast<int16_t>(kSampleMax);
  if (value < kSampleMin) return static_cast<int16_t>(kSampleMin);
  return static_cast<int16_t>(value);
}

}  // namespace qx

// Windows `length` samples of `in` into `width` samples of `out` with the
// falling half: when length < width, in[j] falling over length for j < length
// and zeros up to width; otherwise in[j] falling over width for j < width.
// Lengths are bounded by the spans (a negative one counts as 0).
void do_windowing_right(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width);

// Windows `length` samples of `in` into `width` samples of `out` with the
// rising half: when length < width, width - length zeros followed by
// in[0 .. length-1] rising over length; otherwise the last width samples of
// in (in[length - width ..]) rising over width.
void do_windowing_left(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width);
