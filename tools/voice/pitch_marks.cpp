#include "voice/pitch_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace qx::tools {
namespace {

constexpr int32_t kMaxPeriod = 510;
constexpr int32_t kCandidates = 6;
constexpr double kCandidateFloor = 0.3;  // weakest correlation peak kept
constexpr double kLagWeight = 0.3;       // prefers the shorter of similar lags
constexpr double kFrequencyWeight = 1.0;  // cost of a jump of one natural-log unit
constexpr double kVoicingChange = 0.3;
constexpr double kQuietCost = 1.0;       // added to voiced states of quiet frames
constexpr int32_t kShortestVoicedRun = 3;

// Low-pass filters and keeps every `factor`-th sample.
std::vector<float> Decimate(std::span<const int16_t> x, int32_t factor) {
  if (factor <= 1) return std::vector<float>(x.begin(), x.end());
  constexpr int kHalf = 15;
  std::array<double, 2 * kHalf + 1> h{};
  const double cutoff = 0.45 / factor;  // cycles per input sample
  double sum = 0.0;
  for (int n = -kHalf; n <= kHalf; ++n) {
    const double sinc = n == 0 ? 2.0 * cutoff : std::sin(2.0 * std::numbers::pi * cutoff * n) / (std::numbers::pi * n);
    const double window = 0.54 + 0.46 * std::cos(std::numbers::pi * n / kHalf);
    h[static_cast<size_t>(n + kHalf)] = sinc * window;
    sum += sinc * window;
  }
  for (double& v : h) v /= sum;
  std::vector<float> out;
  out.reserve(x.size() / static_cast<size_t>(factor) + 1);
  const auto size = static_cast<int64_t>(x.size());
  for (int64_t i = 0; i < size; i += factor) {
    double acc = 0.0;
    for (int n = -kHalf; n <= kHalf; ++n) {
      const int64_t j = i + n;
      if (j >= 0 && j < size) acc += h[static_cast<size_t>(n + kHalf)] * x[static_cast<size_t>(j)];
    }
    out.push_back(static_cast<float>(acc));
  }
  return out;
}

struct Candidate {
  float lag;  // in decimated samples, fractional
  float nccf;
};

struct Frame {
  std::vector<Candidate> candidates;
  float max_nccf = 0.0f;
  bool quiet = false;
};

// Correlation candidates of one frame whose window starts at `start`.
Frame AnalyseFrame(const std::vector<float>& x, const std::vector<double>& energy_prefix, int64_t start,
                   int32_t window, int32_t min_lag, int32_t max_lag, double silence_rms) {
  Frame frame;
  const auto size = static_cast<int64_t>(x.size());
  if (start < 0 || start + window + max_lag + 1 > size) {
    frame.quiet = true;
    return frame;
  }
  auto energy = [&](int64_t from) { return energy_prefix[static_cast<size_t>(from + window)] - energy_prefix[static_cast<size_t>(from)]; };
  const double e0 = energy(start);
  frame.quiet = std::sqrt(e0 / window) < silence_rms;
  if (e0 <= 0.0) return frame;
  std::vector<float> r(static_cast<size_t>(max_lag + 2), 0.0f);
  const float* a = x.data() + start;
  for (int32_t k = min_lag - 1; k <= max_lag + 1; ++k) {
    const float* b = a + k;
    double acc = 0.0;
    for (int32_t n = 0; n < window; ++n) acc += static_cast<double>(a[n]) * b[n];
    const double ek = energy(start + k);
    r[static_cast<size_t>(k)] = ek > 0.0 ? static_cast<float>(acc / std::sqrt(e0 * ek)) : 0.0f;
  }
  for (int32_t k = min_lag; k <= max_lag; ++k) {
    const float c = r[static_cast<size_t>(k)];
    frame.max_nccf = std::max(frame.max_nccf, c);
    if (c < kCandidateFloor || c < r[static_cast<size_t>(k - 1)] || c < r[static_cast<size_t>(k + 1)]) continue;
    // Parabolic refinement of the peak.
    const double left = r[static_cast<size_t>(k - 1)];
    const double right = r[static_cast<size_t>(k + 1)];
    const double curve = left - 2.0 * c + right;
    const double shift = curve < 0.0 ? std::clamp(0.5 * (left - right) / curve, -0.5, 0.5) : 0.0;
    frame.candidates.push_back({static_cast<float>(k + shift), c});
  }
  std::sort(frame.candidates.begin(), frame.candidates.end(),
            [](const Candidate& p, const Candidate& q) { return p.nccf > q.nccf; });
  if (frame.candidates.size() > kCandidates) frame.candidates.resize(kCandidates);
  return frame;
}

// The lag, near `period` samples, at which the speech around `pos` repeats
// `direction` (1: forward, -1: backward): the peak of the normalised
// correlation of two periods around `pos` with the same span one lag away,
// refined between samples. 0 when nothing repeats well enough (a voicing
// edge, a burst) or the spans leave the samples.
double RepeatLag(std::span<const int16_t> x, double pos, double period, int direction, const PitchOptions& options) {
  constexpr double kReach = 0.25;     // the lag stays within this share of the period
  constexpr double kWeakest = 0.5;    // correlation below which nothing repeats
  const auto n = static_cast<int64_t>(x.size());
  const double shortest = std::max(2.0, options.sample_rate / options.max_f0);
  const double longest = std::min(static_cast<double>(kMaxPeriod), options.sample_rate / options.min_f0);
  const auto low = static_cast<int64_t>(std::floor(std::max(shortest, (1.0 - kReach) * period)));
  const auto high = static_cast<int64_t>(std::ceil(std::min(longest, (1.0 + kReach) * period)));
  const auto half = static_cast<int64_t>(period);
  const auto centre = static_cast<int64_t>(std::lround(pos));
  if (low >= high || centre - half < 0 || centre + half >= n) return 0.0;
  std::vector<double> score(static_cast<size_t>(high - low + 1), -1.0);
  double e0 = 0.0;
  for (int64_t i = -half; i <= half; ++i) e0 += static_cast<double>(x[static_cast<size_t>(centre + i)]) * x[static_cast<size_t>(centre + i)];
  for (int64_t lag = low; lag <= high; ++lag) {
    const int64_t other = centre + direction * lag;
    if (other - half < 0 || other + half >= n) continue;
    double cross = 0.0;
    double e1 = 0.0;
    for (int64_t i = -half; i <= half; ++i) {
      const double b = x[static_cast<size_t>(other + i)];
      cross += static_cast<double>(x[static_cast<size_t>(centre + i)]) * b;
      e1 += b * b;
    }
    if (e0 > 0.0 && e1 > 0.0) score[static_cast<size_t>(lag - low)] = cross / std::sqrt(e0 * e1);
  }
  const auto best = static_cast<size_t>(std::max_element(score.begin(), score.end()) - score.begin());
  if (score[best] < kWeakest) return 0.0;
  double shift = 0.0;
  if (best > 0 && best + 1 < score.size()) {
    const double left = score[best - 1];
    const double right = score[best + 1];
    const double curve = left - 2.0 * score[best] + right;
    if (curve < 0.0) shift = std::clamp(0.5 * (left - right) / curve, -0.5, 0.5);
  }
  return static_cast<double>(low) + static_cast<double>(best) + shift;
}

// Each period of ascending marks becomes the weighted mean (1, 2, 1) of
// itself and its neighbours, the first mark staying where it is: a lag
// measured half a sample off moves one mark, not two periods.
void SmoothPeriods(std::vector<double>* marks) {
  std::vector<double>& m = *marks;
  if (m.size() < 4) return;
  std::vector<double> period(m.size() - 1);
  for (size_t k = 0; k + 1 < m.size(); ++k) period[k] = m[k + 1] - m[k];
  for (size_t k = 1; k + 1 < period.size(); ++k) {
    m[k + 1] = m[k] + 0.25 * (period[k - 1] + 2.0 * period[k] + period[k + 1]);
  }
  m.back() = m[m.size() - 2] + period.back();
}

// Even sample positions for ascending marks between samples. Rounding each
// to the nearest even sample would make a period of 79 samples alternate
// 78, 80, 78: jitter of 2.5% in speech that has none. Instead a period keeps
// the length of the one before while that is within two samples of its own
// and its mark stays within kLatitude samples of where it belongs; else it
// takes whichever of the two even lengths around its own brings the mark
// nearer.
std::vector<int64_t> EvenMarks(const std::vector<double>& positions) {
  constexpr double kLatitude = 6.0;
  std::vector<int64_t> even;
  int64_t period = 0;
  for (size_t k = 0; k < positions.size(); ++k) {
    const double p = positions[k];
    if (even.empty()) {
      even.push_back(2 * static_cast<int64_t>(std::lround(p / 2.0)));
      continue;
    }
    const int64_t last = even.back();
    const double own = p - positions[k - 1];
    const int64_t shorter = 2 * static_cast<int64_t>(std::floor(own / 2.0));
    const int64_t longer = shorter + 2;
    const double deviation = static_cast<double>(last) - positions[k - 1];  // of the last mark
    if (std::fabs(static_cast<double>(period) - own) >= 2.0 ||
        std::fabs(deviation + static_cast<double>(period) - own) > kLatitude) {
      // The length that leaves the mark nearer where it belongs.
      period = std::fabs(deviation + static_cast<double>(shorter) - own) <= std::fabs(deviation + static_cast<double>(longer) - own)
                   ? shorter
                   : longer;
    }
    if (period < 2) continue;
    even.push_back(last + period);
  }
  return even;
}

}  // namespace

float PitchTrack::At(double seconds) const {
  if (f0.empty() || seconds < 0.0) return 0.0f;
  const auto i = static_cast<size_t>(std::lround(seconds / frame_step));
  return i < f0.size() ? f0[i] : 0.0f;
}

PitchTrack TrackPitch(std::span<const int16_t> samples, const PitchOptions& options) {
  PitchTrack track;
  track.frame_step = options.frame_step;
  const int32_t factor = std::max(1, options.sample_rate / 8000);
  const double rate = static_cast<double>(options.sample_rate) / factor;
  const std::vector<float> x = Decimate(samples, factor);
  std::vector<double> prefix(x.size() + 1, 0.0);
  for (size_t i = 0; i < x.size(); ++i) prefix[i + 1] = prefix[i] + static_cast<double>(x[i]) * x[i];

  const auto min_lag = static_cast<int32_t>(std::floor(rate / options.max_f0));
  const auto max_lag = static_cast<int32_t>(std::ceil(rate / options.min_f0));
  const auto window = static_cast<int32_t>(std::lround(0.01 * rate));
  const double duration = static_cast<double>(samples.size()) / options.sample_rate;
  const auto frame_count = static_cast<size_t>(duration / options.frame_step) + 1;
  std::vector<Frame> frames(frame_count);
  for (size_t i = 0; i < frame_count; ++i) {
    const auto centre = static_cast<int64_t>(std::lround(static_cast<double>(i) * options.frame_step * rate));
    frames[i] = AnalyseFrame(x, prefix, centre - window / 2, window, std::max(2, min_lag), max_lag,
                             options.silence_rms);
  }

  // Dynamic programming over the candidates; state 0 of a frame is unvoiced.
  std::vector<std::vector<double>> cost(frame_count);
  std::vector<std::vector<int32_t>> back(frame_count);
  auto local = [&](const Frame& f, size_t state) {
    if (state == 0) return static_cast<double>(f.max_nccf);
    const Candidate& c = f.candidates[state - 1];
    return 1.0 - c.nccf * (1.0 - kLagWeight * c.lag / max_lag) + (f.quiet ? kQuietCost : 0.0);
  };
  for (size_t i = 0; i < frame_count; ++i) {
    const Frame& f = frames[i];
    const size_t states = f.candidates.size() + 1;
    cost[i].assign(states, 0.0);
    back[i].assign(states, 0);
    for (size_t s = 0; s < states; ++s) {
      double best = i == 0 ? 0.0 : std::numeric_limits<double>::infinity();
      int32_t best_from = 0;
      if (i > 0) {
        const Frame& before = frames[i - 1];
        for (size_t p = 0; p < cost[i - 1].size(); ++p) {
          double step = 0.0;
          if ((p == 0) != (s == 0)) {
            step = kVoicingChange;
          } else if (p != 0) {
            step = kFrequencyWeight * std::fabs(std::log(before.candidates[p - 1].lag / f.candidates[s - 1].lag));
          }
          const double total = cost[i - 1][p] + step;
          if (total < best) {
            best = total;
            best_from = static_cast<int32_t>(p);
          }
        }
      }
      cost[i][s] = best + local(f, s);
      back[i][s] = best_from;
    }
  }
  track.f0.assign(frame_count, 0.0f);
  if (frame_count == 0) return track;
  size_t state = static_cast<size_t>(std::min_element(cost.back().begin(), cost.back().end()) - cost.back().begin());
  for (size_t i = frame_count; i-- > 0;) {
    if (state != 0) track.f0[i] = static_cast<float>(rate / frames[i].candidates[state - 1].lag);
    state = static_cast<size_t>(back[i][state]);
  }
  // Voiced runs too short to be speech are dropped.
  for (size_t i = 0; i < frame_count;) {
    if (track.f0[i] == 0.0f) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < frame_count && track.f0[j] > 0.0f) ++j;
    if (j - i < static_cast<size_t>(kShortestVoicedRun)) std::fill(track.f0.begin() + static_cast<std::ptrdiff_t>(i), track.f0.begin() + static_cast<std::ptrdiff_t>(j), 0.0f);
    i = j;
  }
  return track;
}

std::vector<float> PredictionResidual(std::span<const int16_t> samples, int32_t sample_rate) {
  const size_t n = samples.size();
  std::vector<double> y(n);
  for (size_t i = 0; i < n; ++i) y[i] = samples[i] - (i > 0 ? 0.97 * samples[i - 1] : 0.0);
  const int order = 2 + sample_rate / 1000;
  const auto hop = static_cast<size_t>(sample_rate / 100);
  const auto length = static_cast<size_t>(sample_rate / 40);
  std::vector<float> e(n, 0.0f);
  std::vector<double> frame(length);
  std::vector<double> r(static_cast<size_t>(order) + 1);
  std::vector<double> a(static_cast<size_t>(order) + 1);
  std::vector<double> previous(static_cast<size_t>(order) + 1);
  for (size_t centre = 0; centre < n + hop; centre += hop) {
    // Analysis window centred on `centre`.
    for (size_t k = 0; k < length; ++k) {
      const int64_t j = static_cast<int64_t>(centre) - static_cast<int64_t>(length / 2) + static_cast<int64_t>(k);
      const double w = 0.54 - 0.46 * std::cos(2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(length - 1));
      frame[k] = j >= 0 && j < static_cast<int64_t>(n) ? y[static_cast<size_t>(j)] * w : 0.0;
    }
    for (int k = 0; k <= order; ++k) {
      double acc = 0.0;
      for (size_t m = static_cast<size_t>(k); m < length; ++m) acc += frame[m] * frame[m - static_cast<size_t>(k)];
      r[static_cast<size_t>(k)] = acc;
    }
    std::fill(a.begin(), a.end(), 0.0);
    a[0] = 1.0;
    double err = r[0] * (1.0 + 1e-9) + 1e-3;
    for (int i = 1; i <= order; ++i) {
      double acc = r[static_cast<size_t>(i)];
      for (int j = 1; j < i; ++j) acc += a[static_cast<size_t>(j)] * r[static_cast<size_t>(i - j)];
      const double k = -acc / err;
      previous = a;
      for (int j = 1; j < i; ++j) a[static_cast<size_t>(j)] = previous[static_cast<size_t>(j)] + k * previous[static_cast<size_t>(i - j)];
      a[static_cast<size_t>(i)] = k;
      err *= 1.0 - k * k;
      if (err <= 0.0) break;
    }
    // The residual of the samples nearest this frame.
    const size_t from = centre >= hop / 2 ? centre - hop / 2 : 0;
    const size_t to = std::min(n, centre + (hop + 1) / 2);
    for (size_t i = from; i < to; ++i) {
      double acc = y[i];
      for (int k = 1; k <= order && static_cast<size_t>(k) <= i; ++k) acc += a[static_cast<size_t>(k)] * y[i - static_cast<size_t>(k)];
      e[i] = static_cast<float>(acc);
    }
  }
  return e;
}

size_t PitchMarks::PeriodAt(int64_t t) const {
  if (marks.size() < 2) return 0;
  const auto it = std::upper_bound(marks.begin(), marks.end(), t);
  const auto k = static_cast<size_t>(std::max<std::ptrdiff_t>(0, it - marks.begin() - 1));
  return std::min(k, marks.size() - 2);
}

PitchMarks FindPitchMarks(std::span<const int16_t> samples, const PitchTrack& track, const PitchOptions& options) {
  PitchMarks result;
  const auto n = static_cast<int64_t>(samples.size());
  const double rate = options.sample_rate;
  const std::vector<float> e = PredictionResidual(samples, options.sample_rate);

  // Voiced stretches of the track, in samples.
  struct Stretch {
    int64_t from;
    int64_t to;
  };
  std::vector<Stretch> stretches;
  const size_t frames = track.f0.size();
  for (size_t i = 0; i < frames;) {
    if (track.f0[i] <= 0.0f) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < frames && track.f0[j] > 0.0f) ++j;
    const auto from = static_cast<int64_t>((static_cast<double>(i) - 0.5) * track.frame_step * rate);
    const auto to = static_cast<int64_t>((static_cast<double>(j) - 0.5) * track.frame_step * rate);
    stretches.push_back({std::clamp<int64_t>(from, 0, n), std::clamp<int64_t>(to, 0, n)});
    i = j;
  }

  // Marks with the stretch they belong to (-1 for pseudo-periods).
  std::vector<std::pair<int64_t, int32_t>> marks;
  auto period_at = [&](int64_t t) {
    const float f = track.At(static_cast<double>(t) / rate);
    return f > 0.0f ? rate / f : rate / std::max(options.min_f0, 100.0);
  };
  for (size_t s = 0; s < stretches.size(); ++s) {
    const Stretch& st = stretches[s];
    if (st.to - st.from < 4) continue;
    // Polarity of the excitation peaks: the sign of the residual's skew.
    double skew = 0.0;
    for (int64_t i = st.from; i < st.to; ++i) skew += static_cast<double>(e[static_cast<size_t>(i)]) * e[static_cast<size_t>(i)] * e[static_cast<size_t>(i)];
    const float sign = skew < 0.0 ? -1.0f : 1.0f;
    auto strongest = [&](int64_t from, int64_t to) {
      int64_t best = from;
      for (int64_t i = from; i < to; ++i) {
        if (sign * e[static_cast<size_t>(i)] > sign * e[static_cast<size_t>(best)]) best = i;
      }
      return best;
    };
    const int64_t anchor = strongest(st.from, st.to);
    // From the anchor outward, one period at a time: each step is the lag at
    // which the speech around the mark best repeats (so every mark falls on
    // the same point of its cycle as its neighbour), within 25% of the
    // period expected there.
    std::vector<double> found{static_cast<double>(anchor)};
    for (const int direction : {1, -1}) {
      // The lag is sought near the last one, which follows a fast glide
      // better than the track's frames do, unless the two part by more than
      // half (a lag gone astray); near the track's where nothing repeats.
      double last = 0.0;
      for (double pos = static_cast<double>(anchor);;) {
        const double tracked = period_at(static_cast<int64_t>(pos));
        const double expected = last > 0.0 && std::fabs(std::log(last / tracked)) < std::log(1.5) ? last : tracked;
        last = RepeatLag(samples, pos, expected, direction, options);
        pos += direction * (last > 0.0 ? last : tracked);
        if (pos < static_cast<double>(st.from) || pos >= static_cast<double>(st.to)) break;
        found.push_back(pos);
      }
    }
    std::sort(found.begin(), found.end());
    SmoothPeriods(&found);
    for (const int64_t m : EvenMarks(found)) marks.push_back({m, static_cast<int32_t>(s)});
  }
  std::sort(marks.begin(), marks.end());

  // Pseudo-periods between the voiced stretches and at both ends.
  const int64_t end = n & ~int64_t{1};
  std::vector<std::pair<int64_t, int32_t>> all;
  int64_t last = 0;
  auto fill = [&](int64_t from, int64_t to) {
    const int64_t gap = to - from;
    if (gap <= 0) return;
    const int64_t pieces = std::max<int64_t>(1, (gap + options.unvoiced_period / 2) / std::max(2, options.unvoiced_period));
    for (int64_t k = 1; k < pieces; ++k) all.push_back({from + gap * k / pieces, -1});
  };
  all.push_back({0, -1});
  int32_t last_stretch = -1;
  for (const auto& m : marks) {
    // Inside a voiced stretch the marks are its periods, however long.
    if (m.second != last_stretch) fill(last, m.first);
    all.push_back(m);
    last = m.first;
    last_stretch = m.second;
  }
  fill(last, end);
  all.push_back({end, -1});

  // Even positions; of two marks that meet, the voiced one stays.
  for (auto& m : all) m.first = std::min(end, (m.first + 1) & ~int64_t{1});
  std::stable_sort(all.begin(), all.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  std::vector<std::pair<int64_t, int32_t>> unique;
  for (const auto& m : all) {
    if (!unique.empty() && unique.back().first == m.first) {
      if (unique.back().second < 0) unique.back().second = m.second;
      continue;
    }
    unique.push_back(m);
  }
  for (size_t k = 0; k < unique.size(); ++k) {
    if (k > 0) {
      // A period too long for a byte is cut into equal even pieces.
      const int64_t from = unique[k - 1].first;
      const int64_t gap = unique[k].first - from;
      const int64_t pieces = (gap + kMaxPeriod - 1) / kMaxPeriod;
      for (int64_t p = 1; p < pieces; ++p) {
        result.marks.push_back(static_cast<int32_t>((from + gap * p / pieces) & ~int64_t{1}));
        result.voiced.push_back(0);
      }
      const bool voiced = unique[k - 1].second >= 0 && unique[k - 1].second == unique[k].second;
      result.voiced.push_back(pieces > 1 ? 0 : voiced ? 1 : 0);
    }
    result.marks.push_back(static_cast<int32_t>(unique[k].first));
  }
  return result;
}

}  // namespace qx::tools
