/*
 * Fits the duration and pitch trees of a voice from its examples. Duration examples are divided by
 * tree number into nine separate fits. Syllables are first reduced to their mean pitches, whose
 * own mean and spread set the scale for PitchClass; each pitch pair then trains a class tree and a
 * contour tree on the same syllables. Trees are appended in the order callers rely on: durations
 * first, then class and contour for each pair.
 */
#include "voice/prosody_training.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "voice/regression_tree.h"

namespace qx::tools {
namespace {

// Fallback durations of trees without examples (samples): vowels, consonants.
constexpr int32_t kVowelDuration = 1500;
constexpr int32_t kConsonantDuration = 1000;
// Duration trees 0 to 3 fall back to the vowel duration, 4 to 8 to the consonant one.
constexpr int kVowelTrees = 4;
constexpr int32_t kClassRange = 4;

float Mean(std::span<const float> points) {
  // The divisor is at least 1, so an empty span gives 0 instead of dividing by zero.
  return std::accumulate(points.begin(), points.end(), 0.0f) / static_cast<float>(std::max<size_t>(1, points.size()));
}

}  // namespace

int8_t PitchClass(float syllable_mean, float voice_mean, float voice_spread) {
  if (voice_spread <= 0.0f) return 0;
  // With a voice mean of 120 and a spread of 20, a syllable at 135 gives 2 x 15 / 20 = 1.5, which
  // rounds to class 2.
  const long k = std::lround(2.0f * (syllable_mean - voice_mean) / voice_spread);
  return static_cast<int8_t>(std::clamp<long>(k, -kClassRange, kClassRange));
}

std::vector<VoiceTree> TrainProsodyTrees(std::span<const DurationExample> durations,
                                         std::span<const SyllableExample> syllables,
                                         const ProsodyTrainingOptions& options) {
  std::vector<VoiceTree> trees;
  for (int t = 0; t < 9; ++t) {
    RegressionData data;
    data.feature_count = kDurationFeatures;
    for (const DurationExample& d : durations) {
      if (d.tree == t) data.Add(d.features, std::span(&d.samples, 1));
    }
    RegressionTreeOptions cart;
    cart.min_leaf = options.duration_min_leaf;
    cart.max_depth = options.max_depth;
    cart.categorical = {0, 1, 2};  // the phone rows of the phone and its neighbours
    cart.leaf_min = 1;
    cart.leaf_max = 65535;
    const int32_t fallback = t < kVowelTrees ? kVowelDuration : kConsonantDuration;
    trees.push_back({std::string("duration/") + kDurationTreeNames[t], TrainRegressionTree(data, cart, std::span(&fallback, 1))});
  }

  // The voice's syllable pitch level and spread.
  std::vector<float> means;
  for (const SyllableExample& s : syllables) means.push_back(Mean(s.points));
  const float mean = means.empty() ? 0.0f : Mean(means);
  float spread = 0.0f;
  for (const float m : means) spread += (m - mean) * (m - mean);
  // The sample deviation divides by one less than the count, so it needs two syllables; with fewer
  // the spread is 0 and PitchClass puts everything in class 0.
  spread = means.size() > 1 ? std::sqrt(spread / static_cast<float>(means.size() - 1)) : 0.0f;

  for (int pair = 0; pair < 4; ++pair) {
    size_t own = 0;
    for (const SyllableExample& s : syllables) own += s.tree == pair ? 1 : 0;
    const bool pooled = own < static_cast<size_t>(options.pitch_pooling_below);
    RegressionData classes;
    classes.feature_count = kPitchFeatures;
    RegressionData contours;
    contours.feature_count = kPitchFeatures + 1;
    contours.width = kPitchPoints;
    for (size_t i = 0; i < syllables.size(); ++i) {
      const SyllableExample& s = syllables[i];
      if (!pooled && s.tree != pair) continue;
      // Measured against the whole voice even when the pair trains on its own syllables, so a
      // class means the same pitch in all four pairs.
      const float pitch_class = PitchClass(means[i], mean, spread);
      classes.Add(s.features, std::span(&pitch_class, 1));
      std::array<int16_t, kPitchFeatures + 1> features{};
      std::copy(s.features.begin(), s.features.end(), features.begin());
      // The contour tree learns from the class measured on the syllable, stored after the ordinary
      // features. It is not listed as categorical, so it gets threshold questions.
      features[kPitchFeatures] = static_cast<int16_t>(pitch_class);
      contours.Add(features, s.points);
    }
    RegressionTreeOptions cart;
    cart.min_leaf = options.pitch_min_leaf;
    cart.max_depth = options.max_depth;
    cart.categorical = {1};  // the nucleus row
    cart.leaf_min = -kClassRange;
    cart.leaf_max = kClassRange;
    trees.push_back({std::string("pitch/") + kPitchTreeNames[pair][0], TrainRegressionTree(classes, cart)});
    cart.leaf_min = 1;
    cart.leaf_max = 255;  // the target cost reads a point's low byte
    // Used only when the pair has no examples. Without any syllables the mean is 0, which the
    // clamp raises to 1.
    const std::vector<int32_t> flat(kPitchPoints, std::clamp(static_cast<int32_t>(std::lround(mean)), 1, 255));
    trees.push_back({std::string("pitch/") + kPitchTreeNames[pair][1], TrainRegressionTree(contours, cart, flat)});
  }
  return trees;
}

}  // namespace qx::tools
