/*
 * Grows a regression tree greedily and writes it as indented text while it grows.
 * TrainRegressionTree answers the case without examples or features itself and leaves the rest to
 * Trainer. Grow fixes the least useful gain from the root's error, then Node sums up its examples,
 * asks BestSplit for a question and recurses, or writes a leaf. Since text_ is only appended to,
 * the order of the recursive calls is the order of the output: a question, its yes-branch, its
 * no-branch.
 */
#include "voice/regression_tree.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qx::tools {
namespace {

// Running sums that give the squared error and mean of a set without going back to its examples.
// Sets can be added and subtracted, which lets BestSplit try each cut cheaply.
struct Stats {
  double count = 0.0;
  std::vector<double> sum;
  double sum_squares = 0.0;

  explicit Stats(int32_t width = 1) : sum(static_cast<size_t>(width), 0.0) {}
  void Add(const float* t) {
    count += 1.0;
    for (size_t d = 0; d < sum.size(); ++d) {
      sum[d] += t[d];
      sum_squares += static_cast<double>(t[d]) * t[d];
    }
  }
  void Add(const Stats& other) {
    count += other.count;
    for (size_t d = 0; d < sum.size(); ++d) sum[d] += other.sum[d];
    sum_squares += other.sum_squares;
  }
  double Error() const {
    if (count <= 0.0) return 0.0;
    double squares = 0.0;
    for (const double s : sum) squares += s * s;
    // The squared distance to the mean, summed over all target values: for targets 2 and 4 it is
    // 20 - 36 / 2 = 2, the same as 1 + 1.
    return sum_squares - squares / count;
  }
  double Mean() const {
    // Averages over the target values as well, so that a vector target still gives one number to
    // order categories by.
    return count > 0.0 ? std::accumulate(sum.begin(), sum.end(), 0.0) / (count * static_cast<double>(sum.size())) : 0.0;
  }
};

// Holds only when the examples of b are all among those of a and both have the same width.
Stats Minus(const Stats& a, const Stats& b) {
  Stats out = a;
  out.count -= b.count;
  for (size_t d = 0; d < out.sum.size(); ++d) out.sum[d] -= b.sum[d];
  out.sum_squares -= b.sum_squares;
  return out;
}

struct Split {
  bool found = false;
  double error = 0.0;
  int32_t feature = 0;
  bool categorical = false;
  int16_t threshold = 0;       // yes-branch: feature > threshold
  std::vector<int16_t> values;  // yes-branch: feature in values
};

class Trainer {
 public:
  Trainer(const RegressionData& data, const RegressionTreeOptions& options) : data_(data), options_(options) {
    categorical_.assign(static_cast<size_t>(std::max(0, data.feature_count)), 0);
    for (const int32_t f : options.categorical) {
      // Indexes outside the features are ignored, so they cannot write past the flags.
      if (f >= 0 && f < data.feature_count) categorical_[static_cast<size_t>(f)] = 1;
    }
  }

  std::string Grow() {
    std::vector<uint32_t> all(data_.size());
    std::iota(all.begin(), all.end(), 0u);
    // An absolute amount taken from the root and kept for the whole tree: with a root error of
    // 2000 and a share of 0.0005, a split at any depth must remove more than 1. It has to be set
    // before Node runs.
    min_gain_ = options_.min_gain * Summarise(all).Error();
    text_ = "tree features ";
    text_ += std::to_string(std::max(1, data_.feature_count));
    text_ += '\n';
    Node(all, 0);
    return text_;
  }

 private:
  int16_t Feature(uint32_t example, int32_t f) const {
    return data_.features[static_cast<size_t>(example) * static_cast<size_t>(data_.feature_count) + static_cast<size_t>(f)];
  }
  const float* Target(uint32_t example) const {
    return data_.targets.data() + static_cast<size_t>(example) * static_cast<size_t>(data_.width);
  }
  Stats Summarise(std::span<const uint32_t> examples) const {
    Stats s(data_.width);
    for (const uint32_t e : examples) s.Add(Target(e));
    return s;
  }

  void Leaf(const Stats& s, int depth) {
    text_.append(static_cast<size_t>(2 * depth + 2), ' ');
    text_ += "leaf";
    for (const double sum : s.sum) {
      const double mean = s.count > 0.0 ? sum / s.count : 0.0;
      const auto value = std::clamp<int64_t>(std::llround(mean), options_.leaf_min, options_.leaf_max);
      text_ += ' ';
      text_ += std::to_string(value);
    }
    text_ += '\n';
  }

  Split BestSplit(std::span<const uint32_t> examples, const Stats& total) const {
    Split best;
    // Starting below the node's own error builds the least gain into the comparison: at error 10
    // and gain 1, a split must come in under 9.
    best.error = total.Error() - min_gain_;
    const double min_leaf = std::max(1, options_.min_leaf);
    for (int32_t f = 0; f < data_.feature_count; ++f) {
      // Per distinct value: its examples' statistics.
      std::vector<std::pair<int16_t, uint32_t>> keyed;
      keyed.reserve(examples.size());
      for (const uint32_t e : examples) keyed.push_back({Feature(e, f), e});
      // Equal values come together for the grouping below, and ordered features are then already
      // in threshold order.
      std::sort(keyed.begin(), keyed.end());
      std::vector<std::pair<int16_t, Stats>> groups;
      for (const auto& [value, e] : keyed) {
        if (groups.empty() || groups.back().first != value) groups.push_back({value, Stats(data_.width)});
        groups.back().second.Add(Target(e));
      }
      if (groups.size() < 2) continue;
      const bool categorical = categorical_[static_cast<size_t>(f)] != 0;
      if (categorical) {
        // Ordering the values by mean target leaves one cut per neighbouring pair to try instead
        // of every subset; for a single target the best subset is among these cuts. The stable
        // sort keeps ties in value order, so the result is repeatable.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const auto& a, const auto& b) { return a.second.Mean() < b.second.Mean(); });
      }
      Stats left(data_.width);
      // Stops before the last group, since a cut after it would leave the right side empty.
      for (size_t g = 0; g + 1 < groups.size(); ++g) {
        left.Add(groups[g].second);
        const Stats right = Minus(total, left);
        if (left.count < min_leaf || right.count < min_leaf) continue;
        const double error = left.Error() + right.Error();
        // On equal errors the earlier feature and cut stay, which keeps the tree the same from run
        // to run.
        if (error >= best.error) continue;
        best.found = true;
        best.error = error;
        best.feature = f;
        best.categorical = categorical;
        if (categorical) {
          // The smaller side is the set (a set holds at most 255 values).
          best.values.clear();
          // With 5 groups cut after the fourth, the set holds only the last value and the other
          // four go to the no-branch, as does any value absent from these examples.
          const bool prefix = g + 1 <= groups.size() - g - 1;
          for (size_t k = prefix ? 0 : g + 1; k < (prefix ? g + 1 : groups.size()); ++k) best.values.push_back(groups[k].first);
          std::sort(best.values.begin(), best.values.end());
        } else {
          // The threshold is the largest value on the left: for values 3 and 7 cut between them
          // the question is "> 3", and 7 goes to the yes-branch.
          best.threshold = groups[g].first;
        }
      }
    }
    if (best.categorical && best.values.size() > 255) best.found = false;
    return best;
  }

  void Node(std::vector<uint32_t>& examples, int depth) {
    const Stats total = Summarise(examples);
    Split split;
    // Fewer than two minimum leaves cannot be split: with a minimum of 20, a node of 39 examples
    // becomes a leaf.
    if (depth < options_.max_depth && examples.size() >= static_cast<size_t>(2 * std::max(1, options_.min_leaf))) {
      split = BestSplit(examples, total);
    }
    if (!split.found) {
      Leaf(total, depth);
      return;
    }
    std::vector<uint32_t> yes;
    std::vector<uint32_t> no;
    for (const uint32_t e : examples) {
      const int16_t v = Feature(e, split.feature);
      const bool in = split.categorical ? std::binary_search(split.values.begin(), split.values.end(), v)
                                        : v > split.threshold;
      (in ? yes : no).push_back(e);
    }
    // The indexes now live in yes and no; freeing the parent's list before the recursion avoids
    // holding them once per level.
    examples.clear();
    examples.shrink_to_fit();
    text_.append(static_cast<size_t>(2 * depth + 2), ' ');
    text_ += "feature ";
    text_ += std::to_string(split.feature);
    if (split.categorical) {
      text_ += " in {";
      for (size_t k = 0; k < split.values.size(); ++k) {
        if (k > 0) text_ += ' ';
        text_ += std::to_string(split.values[k]);
      }
      text_ += "}\n";
    } else {
      text_ += " > ";
      text_ += std::to_string(split.threshold);
      text_ += '\n';
    }
    Node(yes, depth + 1);
    Node(no, depth + 1);
  }

  // References, not copies: the data and options must outlive the Trainer.
  const RegressionData& data_;
  const RegressionTreeOptions& options_;
  std::vector<uint8_t> categorical_;
  double min_gain_ = 0.0;
  std::string text_;
};

}  // namespace

void RegressionData::Add(std::span<const int16_t> example_features, std::span<const float> example_targets) {
  // Short rows are filled with zeros and long ones cut, so both arrays stay aligned by example.
  // The feature count and width must be set before the first row.
  for (int32_t f = 0; f < feature_count; ++f) {
    features.push_back(static_cast<size_t>(f) < example_features.size() ? example_features[static_cast<size_t>(f)] : 0);
  }
  for (int32_t d = 0; d < width; ++d) {
    targets.push_back(static_cast<size_t>(d) < example_targets.size() ? example_targets[static_cast<size_t>(d)] : 0.0f);
  }
}

std::string TrainRegressionTree(const RegressionData& data, const RegressionTreeOptions& options, std::span<const int32_t> fallback) {
  if (data.size() == 0 || data.feature_count <= 0) {
    std::string text = "tree features ";
    text += std::to_string(std::max(1, data.feature_count));
    text += "\n  leaf";
    for (int32_t d = 0; d < std::max(1, data.width); ++d) {
      text += ' ';
      // Fallback values are written as given, without the leaf clamp, and missing ones as 0.
      text += std::to_string(static_cast<size_t>(d) < fallback.size() ? fallback[static_cast<size_t>(d)] : 0);
    }
    text += '\n';
    return text;
  }
  return Trainer(data, options).Grow();
}

}  // namespace qx::tools
