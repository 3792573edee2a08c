#include "voice/hmm_aligner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <thread>

#include "voice/mel_cepstrum.h"

namespace qx::voice {
namespace {

constexpr int kStates = 3;               // states of a phone's model
constexpr int kCepstra = tools::kCepstralOrder;
constexpr int kStatic = kCepstra + 1;    // cepstra and log energy
constexpr float kNoPath = -std::numeric_limits<float>::infinity();
constexpr double kLog2Pi = 1.8378770664093453;
// A line's states times its frames, at most (the back pointers take a byte
// each): about 40 minutes of a line of 500 phones.
constexpr size_t kMostViterbiCells = size_t{1} << 30;
// Speech starts and ends where a frame comes within this many dB of the
// line's loudest (the even split of the first models).
constexpr double kSpeechLevel = -35.0;

using Vector = std::array<double, kAlignerFeatures>;

struct Gaussian {
  double log_weight = 0.0;
  Vector mean{};
  Vector inverse_variance{};
  double log_constant = 0.0;  // log weight - (log det + d log 2 pi) / 2
};

struct State {
  std::vector<Gaussian> mixture;
  double log_stay = std::log(0.5);
  double log_leave = std::log(0.5);

  double LogLikelihood(const AlignerFrame& x) const {
    double best = -1e30;
    double sum = 0.0;
    std::array<double, 8> parts{};
    const size_t n = std::min(mixture.size(), parts.size());
    for (size_t m = 0; m < n; ++m) {
      const Gaussian& g = mixture[m];
      double d2 = 0.0;
      for (int k = 0; k < kAlignerFeatures; ++k) {
        const double d = x[k] - g.mean[k];
        d2 += d * d * g.inverse_variance[k];
      }
      parts[m] = g.log_constant - 0.5 * d2;
      best = std::max(best, parts[m]);
    }
    for (size_t m = 0; m < n; ++m) sum += std::exp(parts[m] - best);
    return best + std::log(sum);
  }

  // The component that explains the frame best.
  size_t BestComponent(const AlignerFrame& x) const {
    size_t best = 0;
    double best_score = -1e300;
    for (size_t m = 0; m < mixture.size(); ++m) {
      const Gaussian& g = mixture[m];
      double d2 = 0.0;
      for (int k = 0; k < kAlignerFeatures; ++k) {
        const double d = x[k] - g.mean[k];
        d2 += d * d * g.inverse_variance[k];
      }
      const double score = g.log_constant - 0.5 * d2;
      if (score > best_score) {
        best_score = score;
        best = m;
      }
    }
    return best;
  }
};

// Sufficient statistics of one state's frames.
struct Accumulator {
  struct Part {
    double count = 0.0;
    Vector sum{};
    Vector square{};
  };
  std::vector<Part> parts;
  double frames = 0.0;
  double entries = 0.0;

  void Add(const Accumulator& o) {
    if (parts.size() < o.parts.size()) parts.resize(o.parts.size());
    for (size_t m = 0; m < o.parts.size(); ++m) {
      parts[m].count += o.parts[m].count;
      for (int k = 0; k < kAlignerFeatures; ++k) {
        parts[m].sum[k] += o.parts[m].sum[k];
        parts[m].square[k] += o.parts[m].square[k];
      }
    }
    frames += o.frames;
    entries += o.entries;
  }
};

// One token of a line's state graph: a phone model, which may be skipped
// when it is an optional pause.
struct Token {
  int32_t model = 0;
  bool optional = false;
  int32_t word = -1;  // -1 for a pause
  bool closure = false;  // a stop's closure: labelled as part of the stop after it
  bool glide = false;
};

class Models {
 public:
  int32_t ModelOf(const std::string& name) {
    const auto it = index_.find(name);
    if (it != index_.end()) return it->second;
    const auto id = static_cast<int32_t>(names_.size());
    index_.emplace(name, id);
    names_.push_back(name);
    states_.resize(states_.size() + kStates);
    return id;
  }
  const std::string& Name(int32_t model) const { return names_[static_cast<size_t>(model)]; }
  size_t StateCount() const { return states_.size(); }
  State& At(size_t state) { return states_[state]; }
  const State& At(size_t state) const { return states_[state]; }

 private:
  std::map<std::string, int32_t> index_;
  std::vector<std::string> names_;
  std::vector<State> states_;
};

// A line's tokens: optional pauses around every word, a closure before
// every phone that has one.
std::vector<Token> LineTokens(const AlignerLine& line, Models& models, int32_t pause,
                              const std::vector<std::string>& closure_phones,
                              const std::vector<std::string>& glide_phones) {
  std::vector<Token> tokens;
  tokens.push_back({pause, true, -1});
  for (size_t w = 0; w < line.words.size(); ++w) {
    if (line.words[w].empty()) continue;
    for (const std::string& phone : line.words[w]) {
      const std::string model = AlignerModelName(phone);
      if (std::find(closure_phones.begin(), closure_phones.end(), model) != closure_phones.end()) {
        tokens.push_back({models.ModelOf(model + " closure"), false, static_cast<int32_t>(w), true});
      }
      const bool glide = std::find(glide_phones.begin(), glide_phones.end(), model) != glide_phones.end();
      tokens.push_back({models.ModelOf(model), false, static_cast<int32_t>(w), false, glide});
    }
    tokens.push_back({pause, true, -1});
  }
  return tokens;
}

// The Viterbi path of a line through its tokens: per frame its state in
// the line's graph (token * kStates + state of the token). Empty when no
// path holds every frame.
std::vector<int32_t> ViterbiPath(const std::vector<AlignerFrame>& frames, const std::vector<Token>& tokens,
                                 const Models& models, double* score) {
  const size_t n_states = tokens.size() * kStates;
  const size_t n_frames = frames.size();
  if (n_frames == 0 || tokens.empty() || n_states * n_frames > kMostViterbiCells) return {};
  // Emission scores of the models' states that the line uses.
  std::map<size_t, size_t> used;  // model state -> row
  std::vector<size_t> row_of(n_states);
  for (size_t s = 0; s < n_states; ++s) {
    const size_t model_state = static_cast<size_t>(tokens[s / kStates].model) * kStates + s % kStates;
    row_of[s] = used.emplace(model_state, used.size()).first->second;
  }
  std::vector<float> emission(used.size() * n_frames);
  for (const auto& [model_state, row] : used) {
    const State& state = models.At(model_state);
    for (size_t t = 0; t < n_frames; ++t) {
      emission[row * n_frames + t] = static_cast<float>(state.LogLikelihood(frames[t]));
    }
  }
  // Back pointers: 0 stayed, 1 came from the state before, 2 skipped an
  // optional pause.
  std::vector<uint8_t> back(n_states * n_frames, 0);
  std::vector<float> now(n_states, kNoPath);
  std::vector<float> next(n_states, kNoPath);
  // Entry: the first token's first state, or the second's when the first
  // is optional.
  now.at(0) = emission.at(row_of.at(0) * n_frames);
  if (tokens[0].optional && tokens.size() > 1) now.at(kStates) = emission.at(row_of.at(kStates) * n_frames);
  for (size_t t = 1; t < n_frames; ++t) {
    for (size_t s = 0; s < n_states; ++s) {
      const State& self = models.At(static_cast<size_t>(tokens[s / kStates].model) * kStates + s % kStates);
      float best = now[s] == kNoPath ? kNoPath : now[s] + static_cast<float>(self.log_stay);
      uint8_t from = 0;
      if (s > 0 && now[s - 1] != kNoPath) {
        const State& prev = models.At(static_cast<size_t>(tokens[(s - 1) / kStates].model) * kStates + (s - 1) % kStates);
        const float v = now[s - 1] + static_cast<float>(prev.log_leave);
        if (v > best) {
          best = v;
          from = 1;
        }
      }
      // Into a token's first state past an optional token.
      if (s % kStates == 0 && s >= 2 * kStates && tokens[s / kStates - 1].optional) {
        const size_t skip = s - kStates - 1;
        if (now[skip] != kNoPath) {
          const State& prev = models.At(static_cast<size_t>(tokens[skip / kStates].model) * kStates + skip % kStates);
          const float v = now[skip] + static_cast<float>(prev.log_leave);
          if (v > best) {
            best = v;
            from = 2;
          }
        }
      }
      next[s] = best == kNoPath ? kNoPath : best + emission[row_of[s] * n_frames + t];
      back[t * n_states + s] = from;
    }
    std::swap(now, next);
  }
  size_t end = n_states - 1;
  if (tokens.back().optional && n_states > kStates && now[n_states - kStates - 1] > now[end]) end = n_states - kStates - 1;
  if (now[end] == kNoPath) return {};
  *score = now[end] / static_cast<double>(n_frames);
  std::vector<int32_t> path(n_frames);
  size_t s = end;
  for (size_t t = n_frames; t-- > 0;) {
    path[t] = static_cast<int32_t>(s);
    if (t == 0) break;
    const uint8_t from = back[t * n_states + s];
    if (from == 1) s -= 1;
    if (from == 2) s -= kStates + 1;
  }
  // A path must start in an entry state.
  if (path[0] != 0 && !(path[0] == kStates && tokens[0].optional)) return {};
  return path;
}

// The first models' path: the frames before the line's speech and after it
// are pauses, the speech is split evenly between the phones and each
// phone's frames between its states.
std::vector<int32_t> EvenPath(const std::vector<AlignerFrame>& frames, const std::vector<Token>& tokens) {
  size_t first = 0;
  size_t last = frames.size();
  while (first < frames.size() && frames[first][kCepstra] < kSpeechLevel) ++first;
  while (last > first && frames[last - 1][kCepstra] < kSpeechLevel) --last;
  std::vector<size_t> phones;
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (!tokens[k].optional) phones.push_back(k);
  }
  if (phones.empty() || last - first < phones.size() * kStates) return {};
  std::vector<int32_t> path(frames.size());
  for (size_t t = 0; t < first; ++t) path[t] = 1;  // the leading pause's middle state
  for (size_t t = last; t < frames.size(); ++t) path[t] = static_cast<int32_t>((tokens.size() - 1) * kStates + 1);
  const double per_state = static_cast<double>(last - first) / static_cast<double>(phones.size() * kStates);
  for (size_t t = first; t < last; ++t) {
    const auto k = std::min(phones.size() * kStates - 1, static_cast<size_t>(static_cast<double>(t - first) / per_state));
    path[t] = static_cast<int32_t>(phones[k / kStates] * kStates + k % kStates);
  }
  return path;
}

// Adds a line's frames to the accumulators of the states its path visits.
void Accumulate(const std::vector<AlignerFrame>& frames, const std::vector<int32_t>& path,
                const std::vector<Token>& tokens, const Models& models, std::vector<Accumulator>& acc) {
  for (size_t t = 0; t < path.size(); ++t) {
    const auto s = static_cast<size_t>(path[t]);
    const size_t model_state = static_cast<size_t>(tokens[s / kStates].model) * kStates + s % kStates;
    const State& state = models.At(model_state);
    Accumulator& a = acc[model_state];
    const size_t m = state.mixture.empty() ? 0 : state.BestComponent(frames[t]);
    if (a.parts.size() <= m) a.parts.resize(m + 1);
    Accumulator::Part& part = a.parts[m];
    part.count += 1.0;
    for (int k = 0; k < kAlignerFeatures; ++k) {
      part.sum[k] += frames[t][k];
      part.square[k] += static_cast<double>(frames[t][k]) * frames[t][k];
    }
    a.frames += 1.0;
    if (t == 0 || path[t - 1] != path[t]) a.entries += 1.0;
  }
}

void SetConstant(Gaussian& g) {
  double log_det = 0.0;
  for (int k = 0; k < kAlignerFeatures; ++k) log_det -= std::log(g.inverse_variance[k]);
  g.log_constant = g.log_weight - 0.5 * (log_det + kAlignerFeatures * kLog2Pi);
}

// New parameters from the accumulators; a state without frames keeps its
// own, or takes the global ones.
void Update(Models& models, const std::vector<Accumulator>& acc, const Vector& floor, const Gaussian& global) {
  for (size_t s = 0; s < models.StateCount(); ++s) {
    State& state = models.At(s);
    const Accumulator& a = acc[s];
    if (a.frames < 1.0) {
      if (state.mixture.empty()) state.mixture = {global};
      continue;
    }
    std::vector<Gaussian> mixture;
    for (size_t m = 0; m < a.parts.size(); ++m) {
      const Accumulator::Part& p = a.parts[m];
      if (p.count < 3.0) continue;  // too few frames: the component is dropped
      Gaussian g;
      g.log_weight = std::log(p.count / a.frames);
      for (int k = 0; k < kAlignerFeatures; ++k) {
        g.mean[k] = p.sum[k] / p.count;
        const double variance = std::max(floor[k], p.square[k] / p.count - g.mean[k] * g.mean[k]);
        g.inverse_variance[k] = 1.0 / variance;
      }
      SetConstant(g);
      mixture.push_back(g);
    }
    if (mixture.empty()) {
      if (state.mixture.empty()) state.mixture = {global};
    } else {
      state.mixture = std::move(mixture);
    }
    const double stay = std::clamp((a.frames - a.entries) / a.frames, 0.05, 0.95);
    state.log_stay = std::log(stay);
    state.log_leave = std::log(1.0 - stay);
  }
}

// Each component becomes two, moved apart along its deviations.
void SplitMixtures(Models& models, size_t limit) {
  for (size_t s = 0; s < models.StateCount(); ++s) {
    State& state = models.At(s);
    if (state.mixture.size() * 2 > limit) continue;
    std::vector<Gaussian> split;
    for (const Gaussian& g : state.mixture) {
      for (const double sign : {-1.0, 1.0}) {
        Gaussian h = g;
        h.log_weight = g.log_weight - std::log(2.0);
        for (int k = 0; k < kAlignerFeatures; ++k) h.mean[k] += sign * 0.2 / std::sqrt(g.inverse_variance[k]);
        SetConstant(h);
        split.push_back(h);
      }
    }
    state.mixture = std::move(split);
  }
}

// Runs `work(index)` for the indexes below `count` on `jobs` threads.
template <typename Work>
void ForEachIndex(size_t count, int32_t jobs, Work work) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> threads;
  for (int32_t j = 1; j < std::max(1, jobs); ++j) threads.emplace_back(run);
  run();
  for (std::thread& t : threads) t.join();
}

// A token of a line's path and its first frame.
struct Segment {
  size_t token = 0;
  size_t first = 0;
};

// How much the frames change at frame f: the distance between the mean of
// the two frames from f and the two before it, over the static features
// in units of their deviation.
double ChangeAt(const std::vector<AlignerFrame>& frames, const Vector& scale, size_t f) {
  double sum = 0.0;
  for (int k = 0; k < kStatic; ++k) {
    const double after = (frames[f][k] + frames[std::min(f + 1, frames.size() - 1)][k]) / 2.0;
    const double before = (frames[f - 1][k] + frames[f >= 2 ? f - 2 : 0][k]) / 2.0;
    const double d = (after - before) * scale[k];
    sum += d * d;
  }
  return sum;
}

// Moves each boundary of the path, within `reach` frames, to the frame
// where the features change most; every token keeps at least two frames.
void RefineBoundaries(const std::vector<AlignerFrame>& frames, const Vector& scale, int32_t reach,
                      std::vector<Segment>& segments) {
  if (reach <= 0) return;
  for (size_t k = 1; k < segments.size(); ++k) {
    const size_t end = k + 1 < segments.size() ? segments[k + 1].first : frames.size();
    const size_t at = segments[k].first;
    const size_t low = std::max(segments[k - 1].first + 2, at > static_cast<size_t>(reach) ? at - reach : size_t{1});
    const size_t high = std::min(end >= 2 ? end - 2 : 0, at + static_cast<size_t>(reach));
    size_t best = at;
    double best_change = -1.0;
    for (size_t f = std::max<size_t>(low, 1); f <= high; ++f) {
      const double change = ChangeAt(frames, scale, f);
      if (change > best_change) {
        best_change = change;
        best = f;
      }
    }
    segments[k].first = best;
  }
}

// Moves each boundary between two tokens to where the band energies of the
// frames of both split best in two: the split that leaves the least squared
// deviation of each side's frames from that side's mean. A stop's closure
// is silent above the voice bar, a fricative's noise sits in the top band,
// a vowel's energy in the lower ones: where they meet the bands step, while
// the cepstra of a closure or a glide change slowly. Every token keeps at
// least two frames.
void SplitOnBands(const std::vector<AlignerBandFrame>& bands, size_t reach, std::vector<Segment>& segments) {
  constexpr size_t kLeast = 2;
  if (bands.empty()) return;
  std::vector<std::array<double, kAlignerBands>> sum;
  std::vector<double> square;
  for (size_t k = 1; k < segments.size(); ++k) {
    const size_t at = segments[k].first;
    const size_t low = std::max(segments[k - 1].first, at > reach ? at - reach : 0);
    const size_t high = std::min({bands.size(), k + 1 < segments.size() ? segments[k + 1].first : bands.size(), at + reach});
    if (high < low + 2 * kLeast) continue;
    // Sums from `low` of the band values and their squares.
    const size_t n = high - low;
    sum.assign(n + 1, {});
    square.assign(n + 1, 0.0);
    for (size_t t = 0; t < n; ++t) {
      double sq = 0.0;
      for (int b = 0; b < kAlignerBands; ++b) {
        const double v = bands[low + t][b];
        sum[t + 1][b] = sum[t][b] + v;
        sq += v * v;
      }
      square[t + 1] = square[t] + sq;
    }
    // The squared deviation of frames [from, to) is their sum of squares
    // less the square of their sum over their count.
    auto deviation = [&](size_t from, size_t to) {
      double d = square[to] - square[from];
      for (int b = 0; b < kAlignerBands; ++b) {
        const double s = sum[to][b] - sum[from][b];
        d -= s * s / static_cast<double>(to - from);
      }
      return d;
    };
    size_t best = segments[k].first;
    double best_cost = std::numeric_limits<double>::infinity();
    for (size_t f = kLeast; f + kLeast <= n; ++f) {
      const double cost = deviation(0, f) + deviation(f, n);
      if (cost < best_cost) {
        best_cost = cost;
        best = low + f;
      }
    }
    segments[k].first = best;
  }
}

// Shortens every glide of a training path to at most `most` frames, the
// rest of its span going to the phone after it. A glide is a movement
// towards the vowel after it, and most glides come before the same few
// vowels: trained freely, the glide's model learns the vowel's first half
// as its own and the alignment places the boundary deep in the vowel. Held
// short in training, the glide's model learns the movement alone. The
// phone after it keeps three frames.
void CapGlides(const std::vector<Token>& tokens, size_t most, std::vector<Segment>& segments, size_t frames) {
  if (most == 0) return;
  for (size_t k = 0; k + 1 < segments.size(); ++k) {
    if (!tokens[segments[k].token].glide || tokens[segments[k + 1].token].optional) continue;
    const size_t end = k + 2 < segments.size() ? segments[k + 2].first : frames;
    const size_t limit = std::min(segments[k].first + most, end >= 3 ? end - 3 : 0);
    if (segments[k + 1].first > limit && limit >= segments[k].first + 3) segments[k + 1].first = limit;
  }
}

// Ends every stop before a pause with its burst and aspiration: a stop
// released into silence is often followed by a short vowel that the text
// does not have, which the stop's models take as theirs. The burst is the
// frame where the energy above 800 Hz rises most; the release vowel starts
// at the first frame after it where the energy below 800 Hz has risen 6 dB
// above the burst's and stands 10 dB above that above 1500 Hz. The pause
// then starts there; without such a vowel within 100 ms the stop keeps its
// end.
void EndStopsAtTheirRelease(const std::vector<AlignerBandFrame>& bands, const std::vector<Token>& tokens,
                            std::vector<Segment>& segments) {
  constexpr size_t kReach = 20;
  auto level = [&](size_t t, int from, int to) {
    double power = 0.0;
    for (int b = from; b < to; ++b) power += std::pow(10.0, bands[t][b] / 10.0);
    return 10.0 * std::log10(power);
  };
  for (size_t k = 2; k + 1 < segments.size(); ++k) {
    if (!tokens[segments[k - 1].token].closure || !tokens[segments[k + 1].token].optional) continue;
    const size_t pause = segments[k + 1].first;
    if (pause > bands.size()) continue;
    size_t burst = 0;
    double best_rise = -std::numeric_limits<double>::infinity();
    for (size_t t = segments[k - 1].first + 1; t < pause; ++t) {
      const double rise = level(t, 2, kAlignerBands) - level(t - 1, 2, kAlignerBands);
      if (rise > best_rise) {
        best_rise = rise;
        burst = t;
      }
    }
    if (burst == 0) continue;
    const double low_at_burst = level(burst, 0, 2);
    for (size_t t = burst + 2; t < std::min(pause, burst + kReach); ++t) {
      const double low = level(t, 0, 2);
      if (low >= low_at_burst + 6.0 && low >= level(t, 3, kAlignerBands) + 10.0) {
        segments[k + 1].first = t;
        break;
      }
    }
  }
}

// Moves the edges of every pause to where the speech beside it reaches the
// line's background level (its quietest frames' level and `margin` dB): a
// vowel's fading tail and a stop's closure before its burst are the phone's
// and the pause's, as a listener hears them. An edge moves over frames on
// one side of that level only, and every token keeps two frames.
void SettlePauseEdges(const std::vector<AlignerBandFrame>& bands, const std::vector<Token>& tokens, double margin,
                      std::vector<Segment>& segments) {
  constexpr size_t kLeast = 2;
  const size_t n = bands.size();
  if (n == 0) return;
  std::vector<double> level(n);
  for (size_t t = 0; t < n; ++t) {
    double power = 0.0;
    for (const float b : bands[t]) power += std::pow(10.0, b / 10.0);
    level[t] = 10.0 * std::log10(power);
  }
  std::vector<double> sorted = level;
  const size_t quiet = n / 20;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(quiet), sorted.end());
  const double threshold = sorted[quiet] + margin;
  auto start = [&](size_t k) { return k < segments.size() ? segments[k].first : n; };
  for (size_t k = 0; k < segments.size(); ++k) {
    if (!tokens[segments[k].token].optional) continue;
    // The speech before the pause ends after its last loud frame.
    if (k > 0) {
      size_t b = segments[k].first;
      const size_t low = segments[k - 1].first + kLeast;
      const size_t high = start(k + 1) - (k + 1 < segments.size() ? 1 : 0);
      if (b < n && level[b] >= threshold) {
        while (b < high && b < n && level[b] >= threshold) ++b;
      } else {
        while (b > low && level[b - 1] < threshold) --b;
      }
      if (b >= low && b < high) segments[k].first = b;
    }
    // The speech after it starts at its first loud frame.
    if (k + 1 < segments.size()) {
      size_t b = segments[k + 1].first;
      const size_t low = segments[k].first + 1;
      const size_t high = start(k + 2) >= kLeast ? start(k + 2) - kLeast : 0;
      if (level[b] >= threshold) {
        while (b > low && level[b - 1] >= threshold) --b;
      } else {
        while (b < high && level[b] < threshold) ++b;
      }
      if (b >= low && b <= high) segments[k + 1].first = b;
    }
  }
}

// The tokens a path visits and the first frame of each.
std::vector<Segment> SegmentsOf(const std::vector<int32_t>& path) {
  std::vector<Segment> segments;
  for (size_t t = 0; t < path.size(); ++t) {
    const auto token = static_cast<size_t>(path[t]) / kStates;
    if (t == 0 || static_cast<size_t>(path[t - 1]) / kStates != token) segments.push_back({token, t});
  }
  return segments;
}

// A path through the segments, each token's frames split evenly between
// its states.
std::vector<int32_t> PathOfSegments(const std::vector<Segment>& segments, size_t frames) {
  std::vector<int32_t> path(frames);
  for (size_t k = 0; k < segments.size(); ++k) {
    const size_t end = k + 1 < segments.size() ? segments[k + 1].first : frames;
    const size_t length = end - segments[k].first;
    for (size_t t = segments[k].first; t < end; ++t) {
      const size_t state = std::min<size_t>(kStates - 1, (t - segments[k].first) * kStates / std::max<size_t>(1, length));
      path[t] = static_cast<int32_t>(segments[k].token * kStates + state);
    }
  }
  return path;
}

}  // namespace

std::string AlignerModelName(std::string_view phone) {
  if (phone.size() > 1 && (phone.back() == '0' || phone.back() == '1' || phone.back() == '2')) phone.remove_suffix(1);
  return std::string(phone);
}

std::vector<AlignerFrame> AlignerFeatures(std::span<const int16_t> samples, const AlignerOptions& options) {
  std::vector<AlignerFrame> frames;
  if (options.frame_step <= 0 || samples.empty()) return frames;
  tools::CepstrumOptions cepstrum;
  cepstrum.sample_rate = options.sample_rate;
  cepstrum.frame_length = options.frame_length;
  cepstrum.max_frequency = options.max_frequency;
  const tools::MelCepstrum mel(cepstrum);
  const size_t count = samples.size() / static_cast<size_t>(options.frame_step);
  std::vector<std::array<double, kStatic>> base(count);

  double loudest = -1e30;
  std::array<double, kCepstra> mean{};
  for (size_t t = 0; t < count; ++t) {
    const int64_t centre = static_cast<int64_t>(t) * options.frame_step + options.frame_step / 2;
    const tools::CepstralVector c = mel.At(samples, centre);
    for (int k = 0; k < kCepstra; ++k) {
      base[t][k] = c[k];
      mean[k] += c[k];
    }
    double energy = 0.0;
    const int64_t from = centre - options.frame_length / 2;
    for (int64_t i = from; i < from + options.frame_length; ++i) {
      if (i >= 0 && i < static_cast<int64_t>(samples.size())) energy += static_cast<double>(samples[i]) * samples[i];
    }
    base[t][kCepstra] = 10.0 * std::log10(1.0 + energy / options.frame_length);
    loudest = std::max(loudest, base[t][kCepstra]);
  }
  // Cepstra less the line's mean, energy in dB below the line's loudest
  // frame (at most 60).
  for (auto& b : base) {
    for (int k = 0; k < kCepstra; ++k) b[k] -= mean[k] / static_cast<double>(count);
    b[kCepstra] = std::max(-60.0, b[kCepstra] - loudest);
  }
  auto delta = [count](const auto& get, size_t t, int k) {
    double sum = 0.0;
    for (int d = 1; d <= 2; ++d) {
      const size_t after = std::min(count - 1, t + static_cast<size_t>(d));
      const size_t before = t >= static_cast<size_t>(d) ? t - static_cast<size_t>(d) : 0;
      sum += d * (get(after, k) - get(before, k));
    }
    return sum / 10.0;
  };
  std::vector<std::array<double, kStatic>> first(count);
  auto get_base = [&](size_t t, int k) { return base[t][k]; };
  auto get_first = [&](size_t t, int k) { return first[t][k]; };
  for (size_t t = 0; t < count; ++t) {
    for (int k = 0; k < kStatic; ++k) first[t][k] = delta(get_base, t, k);
  }
  frames.resize(count);
  for (size_t t = 0; t < count; ++t) {
    for (int k = 0; k < kStatic; ++k) {
      frames[t][k] = static_cast<float>(base[t][k]);
      frames[t][kStatic + k] = static_cast<float>(first[t][k]);
      frames[t][2 * kStatic + k] = static_cast<float>(delta(get_first, t, k));
    }
  }
  return frames;
}

std::vector<AlignerBandFrame> AlignerBandEnergies(std::span<const int16_t> samples, const AlignerOptions& options) {
  if (options.frame_step <= 0 || options.frame_length <= 1 || samples.empty()) return {};
  constexpr double kEdges[kAlignerBands + 1] = {0.0, 300.0, 800.0, 1500.0, 2500.0, 4000.0};
  size_t fft_size = 16;
  while (fft_size < static_cast<size_t>(options.frame_length)) fft_size *= 2;
  const double bin_hz = static_cast<double>(options.sample_rate) / static_cast<double>(fft_size);
  std::vector<double> window(static_cast<size_t>(options.frame_length));
  for (size_t k = 0; k < window.size(); ++k) {
    window[k] = 0.54 - 0.46 * std::cos(2.0 * 3.141592653589793 * static_cast<double>(k) / static_cast<double>(window.size() - 1));
  }
  const size_t count = samples.size() / static_cast<size_t>(options.frame_step);
  std::vector<AlignerBandFrame> frames(count, AlignerBandFrame{});
  std::vector<double> re(fft_size);
  std::vector<double> im(fft_size);
  float loudest = -1e30f;
  for (size_t t = 0; t < count; ++t) {
    const int64_t centre = static_cast<int64_t>(t) * options.frame_step + options.frame_step / 2;
    const int64_t from = centre - options.frame_length / 2;
    std::fill(re.begin(), re.end(), 0.0);
    std::fill(im.begin(), im.end(), 0.0);
    for (size_t k = 0; k < window.size(); ++k) {
      const int64_t i = from + static_cast<int64_t>(k);
      if (i >= 0 && i < static_cast<int64_t>(samples.size())) re[k] = window[k] * samples[static_cast<size_t>(i)];
    }
    tools::Fft(re, im);
    std::array<double, kAlignerBands> power{};
    for (size_t k = 1; k <= fft_size / 2; ++k) {
      const double hz = static_cast<double>(k) * bin_hz;
      for (int b = 0; b < kAlignerBands; ++b) {
        if (hz >= kEdges[b] && hz < kEdges[b + 1]) power[b] += re[k] * re[k] + im[k] * im[k];
      }
    }
    for (int b = 0; b < kAlignerBands; ++b) {
      frames[t][b] = static_cast<float>(10.0 * std::log10(1.0 + power[b] / static_cast<double>(fft_size)));
      loudest = std::max(loudest, frames[t][b]);
    }
  }
  for (auto& f : frames) {
    for (float& v : f) v = std::max(-60.0f, v - loudest);
  }
  return frames;
}

std::vector<AlignedLine> TrainAndAlign(std::span<const AlignerLine> lines, const AlignerOptions& options) {
  Models models;
  const int32_t pause = models.ModelOf(std::string(tools::kPauseName));
  std::vector<std::vector<Token>> tokens;
  for (const AlignerLine& line : lines) tokens.push_back(LineTokens(line, models, pause, options.closure_phones, options.glide_phones));

  // The global mean and variance: the variance floor and the parameters
  // of states that never get a frame.
  Gaussian global;
  Vector floor{};
  {
    Vector sum{};
    Vector square{};
    double n = 0.0;
    for (const AlignerLine& line : lines) {
      for (const AlignerFrame& f : line.frames) {
        for (int k = 0; k < kAlignerFeatures; ++k) {
          sum[k] += f[k];
          square[k] += static_cast<double>(f[k]) * f[k];
        }
        n += 1.0;
      }
    }
    if (n < 1.0) return std::vector<AlignedLine>(lines.size());
    for (int k = 0; k < kAlignerFeatures; ++k) {
      global.mean[k] = sum[k] / n;
      const double variance = std::max(1e-6, square[k] / n - global.mean[k] * global.mean[k]);
      global.inverse_variance[k] = 1.0 / variance;
      floor[k] = 0.01 * variance;
    }
    SetConstant(global);
  }

  const size_t jobs = static_cast<size_t>(std::max(1, options.jobs));
  std::vector<std::vector<int32_t>> paths(lines.size());
  std::vector<double> scores(lines.size(), 0.0);
  for (size_t i = 0; i < lines.size(); ++i) paths[i] = EvenPath(lines[i].frames, tokens[i]);

  // The statistics are gathered in fixed blocks of lines and summed in
  // block order, so that the models do not depend on the number of jobs.
  constexpr size_t kBlock = 16;
  auto reestimate = [&] {
    const size_t blocks = (lines.size() + kBlock - 1) / kBlock;
    std::vector<std::vector<Accumulator>> acc(blocks, std::vector<Accumulator>(models.StateCount()));
    ForEachIndex(blocks, static_cast<int32_t>(jobs), [&](size_t block) {
      for (size_t i = block * kBlock; i < std::min(lines.size(), (block + 1) * kBlock); ++i) {
        if (!paths[i].empty()) Accumulate(lines[i].frames, paths[i], tokens[i], models, acc[block]);
      }
    });
    for (size_t b = 1; b < blocks; ++b) {
      for (size_t s = 0; s < models.StateCount(); ++s) acc[0][s].Add(acc[b][s]);
    }
    if (!acc.empty()) Update(models, acc[0], floor, global);
  };
  Vector scale{};
  for (int k = 0; k < kAlignerFeatures; ++k) scale[k] = std::sqrt(global.inverse_variance[k]);
  // Training paths have their boundaries moved to where the features
  // change most, so that no model learns its neighbours' edges.
  auto realign = [&](bool refine) {
    ForEachIndex(lines.size(), static_cast<int32_t>(jobs), [&](size_t i) {
      double score = 0.0;
      paths[i] = ViterbiPath(lines[i].frames, tokens[i], models, &score);
      scores[i] = score;
      if (refine && !paths[i].empty() && options.refine_frames > 0) {
        std::vector<Segment> segments = SegmentsOf(paths[i]);
        RefineBoundaries(lines[i].frames, scale, options.refine_frames, segments);
        CapGlides(tokens[i], static_cast<size_t>(std::max(0, options.glide_frames)), segments, paths[i].size());
        paths[i] = PathOfSegments(segments, paths[i].size());
      }
    });
  };

  reestimate();
  for (int32_t mixtures = 1; mixtures <= std::max(1, options.max_mixtures); mixtures *= 2) {
    if (mixtures > 1) SplitMixtures(models, static_cast<size_t>(mixtures));
    for (int32_t k = 0; k < std::max(1, options.iterations_per_mixture); ++k) {
      realign(options.refine_training);
      reestimate();
    }
  }
  realign(false);

  std::vector<AlignedLine> out(lines.size());
  const double seconds_per_frame = static_cast<double>(options.frame_step) / options.sample_rate;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<int32_t>& path = paths[i];
    if (path.empty()) continue;
    std::vector<Segment> segments = SegmentsOf(path);
    // The boundaries are placed while a stop's closure and release are apart
    // (the release ends at the next phone's onset, not at the closure's
    // end); then the closure's frames go to its stop.
    if (lines[i].bands.size() == lines[i].frames.size()) {
      SplitOnBands(lines[i].bands, static_cast<size_t>(std::max(0, options.split_frames)), segments);
      SettlePauseEdges(lines[i].bands, tokens[i], options.background_margin, segments);
      EndStopsAtTheirRelease(lines[i].bands, tokens[i], segments);
    } else {
      RefineBoundaries(lines[i].frames, scale, options.refine_frames, segments);
    }
    for (size_t k = 0; k + 1 < segments.size();) {
      if (tokens[i][segments[k].token].closure) {
        segments[k + 1].first = segments[k].first;
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        ++k;
      }
    }
    AlignedLine& line = out[i];
    line.aligned = true;
    line.score = scores[i];
    std::vector<std::string> names;
    for (const auto& word : lines[i].words) names.insert(names.end(), word.begin(), word.end());
    size_t next = 0;
    for (size_t k = 0; k < segments.size(); ++k) {
      const size_t end = k + 1 < segments.size() ? segments[k + 1].first : path.size();
      const Token& token = tokens[i][segments[k].token];
      std::string name = token.optional ? std::string(tools::kPauseName) : next < names.size() ? names[next++] : "";
      line.phones.push_back({std::move(name), static_cast<double>(segments[k].first) * seconds_per_frame,
                             static_cast<double>(end) * seconds_per_frame});
    }
  }
  return out;
}

void AddBoundaryAgreement(const std::vector<tools::AudioPhone>& reference, const std::vector<tools::AudioPhone>& aligned,
                          double tolerance, BoundaryAgreement* agreement) {
  ++agreement->lines;
  auto speech = [](const std::vector<tools::AudioPhone>& phones) {
    std::vector<size_t> out;
    for (size_t i = 0; i < phones.size(); ++i) {
      if (phones[i].name != tools::kPauseName) out.push_back(i);
    }
    return out;
  };
  const std::vector<size_t> a = speech(reference);
  const std::vector<size_t> b = speech(aligned);
  bool same = a.size() == b.size() && !a.empty();
  for (size_t k = 0; same && k < a.size(); ++k) same = reference[a[k]].name == aligned[b[k]].name;
  if (!same) ++agreement->lines_missing;
  // A line aligned otherwise, or not at all, misses all its boundaries.
  auto count = [&](double ours, const tools::AudioPhone* theirs, bool start) {
    ++agreement->boundaries;
    if (theirs != nullptr && std::fabs(ours - (start ? theirs->start : theirs->end)) <= tolerance + 1e-9) {
      ++agreement->within;
    }
  };
  for (size_t k = 0; k < a.size(); ++k) {
    const tools::AudioPhone* theirs = same ? &aligned[b[k]] : nullptr;
    count(reference[a[k]].start, theirs, true);
    const bool pause_or_end = a[k] + 1 >= reference.size() || reference[a[k] + 1].name == tools::kPauseName;
    if (pause_or_end) count(reference[a[k]].end, theirs, false);
  }
}

std::vector<LabelledPrompt> ParsePromptLabels(std::string_view text, int32_t* bad) {
  std::vector<LabelledPrompt> prompts;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string id;
    std::string start;
    std::string end;
    std::string name;
    std::string rest;
    if (!std::getline(fields, id, '\t') || !std::getline(fields, start, '\t') || !std::getline(fields, end, '\t') ||
        !std::getline(fields, name, '\t') || std::getline(fields, rest) || id.empty() || name.empty()) {
      ++*bad;
      continue;
    }
    char* start_end = nullptr;
    char* end_end = nullptr;
    const double s = std::strtod(start.c_str(), &start_end);
    const double e = std::strtod(end.c_str(), &end_end);
    if (*start_end != '\0' || *end_end != '\0' || !std::isfinite(s) || !std::isfinite(e) || s < 0.0 || e <= s) {
      ++*bad;
      continue;
    }
    if (prompts.empty() || prompts.back().id != id) prompts.push_back({id, {}});
    if (!prompts.back().phones.empty() && s < prompts.back().phones.back().end - 1e-9) {
      ++*bad;
      continue;
    }
    prompts.back().phones.push_back({name, s, e});
  }
  return prompts;
}

std::string FormatPromptLabels(const LabelledPrompt& prompt) {
  std::string out;
  char line[160];
  for (const tools::AudioPhone& p : prompt.phones) {
    std::snprintf(line, sizeof(line), "\t%.3f\t%.3f\t", p.start, p.end);
    out += prompt.id + line + p.name + "\n";
  }
  return out;
}

}  // namespace qx::voice
