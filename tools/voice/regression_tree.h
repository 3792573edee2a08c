// A small regression-tree trainer: grows a tree over examples of 16-bit
// features and one or more target values by the split that most reduces the
// summed squared error, and writes it in the tree writer's text form
// (lib/tree_writer.h). Ordered features get threshold questions
// ("feature F > T"), categorical ones set questions ("feature F in {...}",
// the values ordered by their mean target and cut once). Leaves hold the
// rounded mean of their examples. The voice builders train the duration and
// pitch trees with it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx::tools {

struct RegressionTreeOptions {
  int32_t min_leaf = 20;   // examples at least in every leaf
  int32_t max_depth = 12;  // questions at most on a path
  // A split must remove at least this share of the root's squared error.
  double min_gain = 0.0005;
  // Features asked with set questions (indexes); the others with thresholds.
  std::vector<int32_t> categorical;
  // Leaf values are clamped to this range.
  int32_t leaf_min = -32768;
  int32_t leaf_max = 65535;
};

// The examples, row by row: `features` holds feature_count values per
// example, `targets` width values per example.
struct RegressionData {
  int32_t feature_count = 0;
  int32_t width = 1;
  std::vector<int16_t> features;
  std::vector<float> targets;

  size_t size() const { return width > 0 ? targets.size() / static_cast<size_t>(width) : 0; }
  void Add(std::span<const int16_t> example_features, std::span<const float> example_targets);
};

// The tree's text form ("tree features N" and its questions and leaves). No
// examples give a single leaf of `fallback` values (width of them, or zeros).
std::string TrainRegressionTree(const RegressionData& data, const RegressionTreeOptions& options,
                          std::span<const int32_t> fallback = {});

}  // namespace qx::tools
