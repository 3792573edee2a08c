// The warped mel-cepstral distortion of two renderings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "voice/cepstral_distortion.h"

namespace qx::tools::cepstral_distortion_test {
namespace {

// Half a second of silence, then a vowel-like buzz of harmonics of f0 over
// a little noise lasting `seconds`, then silence again.
std::vector<int16_t> Buzz(double f0, double seconds, double formant) {
  constexpr int kRate = 16000;
  std::vector<int16_t> out(static_cast<size_t>(kRate / 2), 0);
  const auto n = static_cast<size_t>(seconds * kRate);
  uint32_t noise = 12345;
  for (size_t i = 0; i < n; ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double t = static_cast<double>(i) / kRate;
    double v = 0.0;
    for (int h = 1; h * f0 < 4000.0; ++h) {
      const double weight = 1.0 / (1.0 + std::pow((h * f0 - formant) / 300.0, 2));
      v += weight * std::sin(2.0 * std::numbers::pi * h * f0 * t);
    }
    out.push_back(static_cast<int16_t>(3000.0 * v + static_cast<double>(noise >> 24) - 128.0));
  }
  out.resize(out.size() + kRate / 2, 0);
  return out;
}

TEST(CepstralDistortionTest, WarpingForgivesTempoButNotTimbre) {
  const auto base = SpeechFrames(Buzz(120, 0.4, 700), 16000, 160);
  const auto slower = SpeechFrames(Buzz(120, 0.6, 700), 16000, 160);
  const auto other = SpeechFrames(Buzz(120, 0.4, 2200), 16000, 160);
  // Silence is trimmed: 0.4 s of sound gives about 40 frames.
  EXPECT_NEAR(static_cast<double>(base.size()), 40.0, 3.0);
  EXPECT_DOUBLE_EQ(WarpedCepstralDistortion(base, base), 0.0);
  const double tempo = WarpedCepstralDistortion(base, slower);
  const double timbre = WarpedCepstralDistortion(base, other);
  EXPECT_LT(tempo, 2.5);
  EXPECT_GT(timbre, 3.0 * tempo) << tempo;
  EXPECT_DOUBLE_EQ(WarpedCepstralDistortion(base, other), WarpedCepstralDistortion(other, base));
}

TEST(CepstralDistortionTest, NothingToMeasure) {
  const std::vector<int16_t> silence(16000, 0);
  EXPECT_TRUE(SpeechFrames(silence, 16000, 160).empty());
  EXPECT_TRUE(SpeechFrames({}, 16000, 160).empty());
  const auto base = SpeechFrames(Buzz(120, 0.2, 700), 16000, 160);
  EXPECT_LT(WarpedCepstralDistortion(base, {}), 0.0);
  EXPECT_LT(WarpedCepstralDistortion({}, base), 0.0);
}

}  // namespace
}  // namespace qx::tools::cepstral_distortion_test
