// The loudness measure the voice builders set every voice's level with:
// tones of known level as ITU-R BS.1770 reads them (a 997 Hz sine at full
// scale measures -3.01 LUFS), the K-weighting's low cut and high shelf, and
// the two gates that keep silences and quiet stretches out of the figure.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "voice/loudness.h"

namespace qx::voice::loudness_test {
namespace {

std::vector<int16_t> Tone(double hz, double amplitude, double seconds, int32_t rate) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t n = 0; n < samples.size(); ++n) {
    samples[n] = static_cast<int16_t>(std::lround(32767.0 * amplitude * std::sin(2.0 * std::numbers::pi * hz * n / rate)));
  }
  return samples;
}

std::vector<int16_t> Joined(std::vector<int16_t> a, const std::vector<int16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

double Db(double amplitude) { return 20.0 * std::log10(amplitude); }

TEST(Loudness, ATonesLevelAsTheStandardReadsIt) {
  struct Case {
    double amplitude;
    int32_t rate;
  };
  for (const Case c : {Case{1.0, 48000}, Case{1.0, 16000}, Case{0.1, 16000}, Case{0.01, 22050}}) {
    EXPECT_NEAR(IntegratedLoudness(Tone(997.0, c.amplitude, 3.0, c.rate), c.rate), -3.01 + Db(c.amplitude), 0.1)
        << c.amplitude << " at " << c.rate << " Hz";
  }
}

TEST(Loudness, KWeightingCutsTheLowsAndLiftsTheHighs) {
  const double reference = IntegratedLoudness(Tone(997.0, 0.1, 3.0, 16000), 16000);
  EXPECT_LT(IntegratedLoudness(Tone(20.0, 0.1, 3.0, 16000), 16000), reference - 10.0);
  const double high = IntegratedLoudness(Tone(4000.0, 0.1, 3.0, 16000), 16000) - reference;
  EXPECT_GT(high, 2.0);
  EXPECT_LT(high, 4.5);
}

TEST(Loudness, SilenceAndQuietStretchesAreGatedOut) {
  constexpr int32_t kRate = 16000;
  const std::vector<int16_t> tone = Tone(997.0, 0.1, 10.0, kRate);
  const double alone = IntegratedLoudness(tone, kRate);
  // Silence around speech does not lower its loudness (the absolute gate),
  // but for the blocks that straddle their edges: six of a hundred, each
  // part silent.
  const std::vector<int16_t> silence(3 * kRate, 0);
  EXPECT_NEAR(IntegratedLoudness(Joined(Joined(silence, tone), silence), kRate), alone, 0.2);
  // Nor does a stretch 40 dB quieter (the relative gate): measured without
  // it, as long a stretch would take 3 LU off.
  EXPECT_NEAR(IntegratedLoudness(Joined(tone, Tone(997.0, 0.001, 10.0, kRate)), kRate), alone, 0.2);
  // The blocks of several recordings measure as one.
  std::vector<double> blocks = LoudnessBlocks(tone, kRate);
  const std::vector<double> quieter = LoudnessBlocks(Tone(997.0, 0.05, 10.0, kRate), kRate);
  blocks.insert(blocks.end(), quieter.begin(), quieter.end());
  EXPECT_NEAR(GatedLoudness(blocks), -3.01 + 10.0 * std::log10((0.01 + 0.0025) / 2.0), 0.1);
}

TEST(Loudness, NothingAudibleMeasuresSilent) {
  EXPECT_EQ(IntegratedLoudness({}, 16000), kSilentLoudness);
  EXPECT_EQ(IntegratedLoudness(std::vector<int16_t>(16000, 0), 16000), kSilentLoudness);
  EXPECT_EQ(IntegratedLoudness(Tone(997.0, 0.1, 1.0, 16000), 0), kSilentLoudness);
  // Shorter than a block: measured over what there is.
  EXPECT_NEAR(IntegratedLoudness(Tone(997.0, 0.1, 0.2, 16000), 16000), -23.01, 0.2);
}

}  // namespace
}  // namespace qx::voice::loudness_test
