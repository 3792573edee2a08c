/*
 * Measures loudness in two stages that can be used apart: LoudnessBlocks filters the samples and
 * returns mean squares of overlapping blocks, and GatedLoudness turns blocks into one figure.
 * Blocks stay linear energies until the end, because averaging decibels would give a different
 * result. IntegratedLoudness chains the two for one signal.
 */
#include "voice/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qx::voice {
namespace {

// One biquad section, b and a normalised by a0.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0.0, z2 = 0.0;
  // Transposed direct form II: z1 and z2 carry the filter's memory from sample to sample, so each
  // signal needs a fresh section and its samples in order.
  double Step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The K-weighting's two stages designed for the sample rate from their
// analogue prototypes (at 48 kHz they are the coefficients of BS.1770).
Biquad HighShelf(double rate) {
  constexpr double kF0 = 1681.974450955533;
  constexpr double kGainDb = 3.999843853973347;
  constexpr double kQ = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * kF0 / rate);
  const double vh = std::pow(10.0, kGainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / kQ + k * k;
  return {(vh + vb * k / kQ + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / kQ + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / kQ + k * k) / a0};
}

Biquad HighPass(double rate) {
  constexpr double kF0 = 38.13547087602444;
  constexpr double kQ = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * kF0 / rate);
  const double a0 = 1.0 + k / kQ + k * k;
  // The numerator sums to 0, which removes any constant offset.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / kQ + k * k) / a0};
}

// The argument must be above 0; a mean square of 0.01 gives -20.691.
double Lufs(double mean_square) { return -0.691 + 10.0 * std::log10(mean_square); }

}  // namespace

std::vector<double> LoudnessBlocks(std::span<const int16_t> samples, int32_t rate) {
  std::vector<double> blocks;
  if (samples.empty() || rate <= 0) return blocks;
  Biquad shelf = HighShelf(rate);
  Biquad pass = HighPass(rate);
  // Squares of the weighted signal, summed per 100 ms step.
  const auto step = static_cast<size_t>(std::max(1L, std::lround(0.1 * rate)));
  std::vector<double> steps((samples.size() + step - 1) / step, 0.0);
  for (size_t n = 0; n < samples.size(); ++n) {
    const double y = pass.Step(shelf.Step(samples[n] / 32768.0));
    steps[n / step] += y * y;
  }
  if (steps.size() < 4) {
    double sum = 0.0;
    for (const double s : steps) sum += s;
    blocks.push_back(sum / static_cast<double>(samples.size()));
    return blocks;
  }
  for (size_t k = 0; k + 4 <= steps.size(); ++k) {
    // The last step may be partial, so the last block is divided by the samples it really has:
    // 7000 samples at 16 kHz make five steps of 1600, and blocks of 6400 and 5400 samples.
    const size_t length = k + 4 == steps.size() ? samples.size() - k * step : 4 * step;
    blocks.push_back((steps[k] + steps[k + 1] + steps[k + 2] + steps[k + 3]) / static_cast<double>(length));
  }
  return blocks;
}

double GatedLoudness(std::span<const double> blocks) {
  const auto mean_above = [&](double gate) {
    double sum = 0.0;
    size_t count = 0;
    for (const double b : blocks) {
      if (b > 0.0 && Lufs(b) > gate) {
        sum += b;
        ++count;
      }
    }
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
  };
  const double ungated = mean_above(kSilentLoudness);
  if (ungated <= 0.0) return kSilentLoudness;
  // Blocks of 0.01, 0.01 and 0.0001 average -22.4 LUFS, which puts the gate at -32.4; the third,
  // at -40.7, drops out and the result is -20.7.
  const double gated = mean_above(Lufs(ungated) - 10.0);
  return gated > 0.0 ? Lufs(gated) : kSilentLoudness;
}

double IntegratedLoudness(std::span<const int16_t> samples, int32_t rate) {
  const std::vector<double> blocks = LoudnessBlocks(samples, rate);
  return GatedLoudness(blocks);
}

}  // namespace qx::voice
