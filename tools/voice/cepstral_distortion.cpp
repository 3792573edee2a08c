/*
 * Reduces a recording to cepstral vectors of its speech, and scores two such sequences by how much
 * they differ once time is warped to fit. Silence is judged against the loudest hop of the same
 * recording, so the cut follows its level. The functions share no state, and the warping keeps
 * only two rows, sized by the second sequence.
 */
#include "voice/cepstral_distortion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace qx::tools {

std::vector<CepstralVector> SpeechFrames(std::span<const int16_t> samples, int32_t sample_rate, int32_t hop,
                                         double silence_share) {
  std::vector<CepstralVector> frames;
  if (samples.empty() || hop < 1 || sample_rate < 1) return frames;
  CepstrumOptions options;
  options.sample_rate = sample_rate;
  options.frame_length = sample_rate / 40;  // 25 ms
  const MelCepstrum cepstrum(options);
  // Only whole hops count: 1000 samples at a hop of 160 give 6 frames, and the last 40 samples are
  // ignored.
  const auto count = static_cast<int64_t>(samples.size()) / hop;
  std::vector<double> rms(static_cast<size_t>(count), 0.0);
  double loudest = 0.0;
  for (int64_t f = 0; f < count; ++f) {
    double sum = 0.0;
    const int64_t from = f * hop;
    const int64_t to = std::min<int64_t>(from + hop, static_cast<int64_t>(samples.size()));
    for (int64_t i = from; i < to; ++i) sum += static_cast<double>(samples[static_cast<size_t>(i)]) * samples[static_cast<size_t>(i)];
    rms[static_cast<size_t>(f)] = std::sqrt(sum / static_cast<double>(std::max<int64_t>(1, to - from)));
    loudest = std::max(loudest, rms[static_cast<size_t>(f)]);
  }
  // Only the ends are trimmed; quiet frames between them stay. At a share of 0.05 and a loudest
  // RMS of 8000, end frames below 400 go.
  int64_t first = 0;
  int64_t last = count - 1;
  while (first < count && rms[static_cast<size_t>(first)] < silence_share * loudest) ++first;
  while (last >= first && rms[static_cast<size_t>(last)] < silence_share * loudest) --last;
  // With all samples zero the threshold is 0 too, so the trim above removes nothing.
  if (loudest <= 0.0) return frames;
  for (int64_t f = first; f <= last; ++f) frames.push_back(cepstrum.At(samples, f * hop + hop / 2));
  return frames;
}

double WarpedCepstralDistortion(std::span<const CepstralVector> a, std::span<const CepstralVector> b) {
  if (a.empty() || b.empty()) return -1.0;
  // About 6.14, the distance for a difference of 1 in a single coefficient.
  const double scale = 10.0 / std::numbers::ln10 * std::sqrt(2.0);
  auto distance = [&](size_t i, size_t j) {
    double sum = 0.0;
    for (int d = 0; d < kCepstralOrder; ++d) {
      const double diff = static_cast<double>(a[i][d]) - b[j][d];
      sum += diff * diff;
    }
    return scale * std::sqrt(sum);
  };
  // Cheapest path cost and its length, one row at a time.
  const size_t n = b.size();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> cost(n, kInf);
  std::vector<double> next(n, kInf);
  std::vector<int64_t> steps(n, 0);
  std::vector<int64_t> next_steps(n, 0);
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < n; ++j) {
      double best = kInf;
      int64_t length = 0;
      if (i == 0 && j == 0) {
        best = 0.0;
      }
      if (i > 0 && cost[j] < best) {
        best = cost[j];
        length = steps[j];
      }
      if (j > 0 && next[j - 1] < best) {
        best = next[j - 1];
        length = next_steps[j - 1];
      }
      // On a tie the diagonal wins, since it is tested last and with <=.
      if (i > 0 && j > 0 && cost[j - 1] <= best) {
        best = cost[j - 1];
        length = steps[j - 1];
      }
      next[j] = best + distance(i, j);
      next_steps[j] = length + 1;
    }
    std::swap(cost, next);
    std::swap(steps, next_steps);
  }
  // The path minimises the summed cost, not this mean.
  return cost[n - 1] / static_cast<double>(steps[n - 1]);
}

}  // namespace qx::tools
