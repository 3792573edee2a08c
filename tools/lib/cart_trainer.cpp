/*
 * Grows a decision tree that asks whether a feature's value lies in a set, and walks such trees to
 * classify. TrainCart puts all examples in a root, then keeps splitting the waiting node with the
 * highest gain until none is left or the question limit is reached. Grower finds each node's best
 * split and divides its examples, using count tables that are shared between calls and must be
 * zero again after each feature. Lay then turns the grown nodes into the record that CartPredict
 * follows.
 */
#include "lib/cart_trainer.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace qx::tools {
namespace {

struct Split {
  double gain = 0.0;
  // Stays -1 when no split was found; TrainCart queues a node only when this is 0 or more.
  int feature = -1;
  std::vector<uint16_t> values;
};

struct GrowNode {
  std::vector<uint32_t> examples;
  Split split;
  int yes = -1;  // children, once split
  int no = -1;
  uint16_t majority = 0;
};

// Keeps references to the examples and options, so both must outlive it. Classes and feature
// values index its tables directly and must lie below class_limit and value_limit.
class Grower {
 public:
  Grower(const CartExamples& examples, const CartOptions& options)
      : examples_(examples), options_(options), xlogx_(examples.size() + 1, 0.0),
        table_(static_cast<size_t>(options.value_limit) * static_cast<size_t>(options.class_limit), 0) {
    // Entries 0 and 1 stay 0, which is the right limit and avoids the logarithm of 0.
    for (size_t n = 2; n < xlogx_.size(); ++n) xlogx_[n] = static_cast<double>(n) * std::log(static_cast<double>(n));
  }

  // The node's majority class and its best split (gain 0: none).
  void Examine(GrowNode* node) {
    std::vector<uint32_t> class_counts(static_cast<size_t>(options_.class_limit), 0);
    for (const uint32_t e : node->examples) ++class_counts[examples_.classes[e]];
    std::vector<uint16_t> present;
    uint32_t best_count = 0;
    for (int c = 0; c < options_.class_limit; ++c) {
      if (class_counts[static_cast<size_t>(c)] == 0) continue;
      present.push_back(static_cast<uint16_t>(c));
      // The strict comparison gives a tie to the lowest class number.
      if (class_counts[static_cast<size_t>(c)] > best_count) {
        best_count = class_counts[static_cast<size_t>(c)];
        node->majority = static_cast<uint16_t>(c);
      }
    }
    node->split = Split{};
    const size_t n = node->examples.size();
    // A node of one class has nothing to gain, and one with fewer than twice min_leaf examples
    // cannot fill both sides.
    if (present.size() < 2 || n < 2 * static_cast<size_t>(options_.min_leaf)) return;
    // The node's entropy times its example count, in nats: two examples each of two classes give 4
    // ln 4 - 2 (2 ln 2), about 2.77.
    double parent = xlogx_[n];
    for (const uint16_t c : present) parent -= xlogx_[class_counts[c]];

    const size_t classes = static_cast<size_t>(options_.class_limit);
    std::vector<uint32_t> value_totals(static_cast<size_t>(options_.value_limit), 0);
    std::vector<uint16_t> values_seen;
    for (int f = 0; f < examples_.feature_count; ++f) {
      values_seen.clear();
      for (const uint32_t e : node->examples) {
        const uint16_t v = examples_.features[e * static_cast<size_t>(examples_.feature_count) + static_cast<size_t>(f)];
        if (value_totals[v]++ == 0) values_seen.push_back(v);
        ++table_[v * classes + examples_.classes[e]];
      }
      // Single values first; the best of them then grows into a set while
      // adding a value raises the gain.
      Split best{0.0, f, {}};
      for (const uint16_t v : values_seen) {
        const size_t yes_n = value_totals[v];
        const double gain = Gain(parent, n, yes_n, present, class_counts, [&](uint16_t c) { return table_[v * classes + c]; });
        // The small margin keeps rounding noise from counting as a gain, and leaves ties with the
        // value seen first.
        if (gain > best.gain + 1e-9) best = Split{gain, f, {v}};
      }
      if (!best.values.empty() && n >= static_cast<size_t>(options_.set_min_examples)) {
        std::vector<uint32_t> yes(classes, 0);
        size_t yes_n = value_totals[best.values[0]];
        for (const uint16_t c : present) yes[c] = table_[best.values[0] * classes + c];
        std::vector<bool> in_set(static_cast<size_t>(options_.value_limit), false);
        in_set[best.values[0]] = true;
        // Each round adds the value that raises the gain most; none is ever taken out, so the set
        // is good but not necessarily the best possible.
        for (;;) {
          double step_gain = best.gain + 1e-9;
          int step_value = -1;
          for (const uint16_t v : values_seen) {
            if (in_set[v]) continue;
            const double gain = Gain(parent, n, yes_n + value_totals[v], present, class_counts,
                                     [&](uint16_t c) { return yes[c] + table_[v * classes + c]; });
            if (gain > step_gain) {
              step_gain = gain;
              step_value = v;
            }
          }
          if (step_value < 0 || best.values.size() == 255) break;
          const auto v = static_cast<uint16_t>(step_value);
          in_set[v] = true;
          best.values.push_back(v);
          best.gain = step_gain;
          yes_n += value_totals[v];
          for (const uint16_t c : present) yes[c] += table_[v * classes + c];
        }
        std::sort(best.values.begin(), best.values.end());
      }
      // On a tie the feature with the lower number stays.
      if (best.gain > node->split.gain + 1e-9) node->split = std::move(best);
      // Clears just the cells this feature touched, which costs less than wiping the whole table;
      // leftovers would corrupt the next feature's counts.
      for (const uint16_t v : values_seen) {
        for (const uint16_t c : present) table_[v * classes + c] = 0;
        value_totals[v] = 0;
      }
    }
  }

  // The entropy drop of a split whose yes side holds yes_n examples, with
  // `yes_of(c)` of class c.
  template <typename YesOf>
  double Gain(double parent, size_t n, size_t yes_n, const std::vector<uint16_t>& present,
              const std::vector<uint32_t>& class_counts, YesOf yes_of) const {
    const size_t no_n = n - yes_n;
    // A side below min_leaf scores 0, so no caller can pick that split.
    if (yes_n < static_cast<size_t>(options_.min_leaf) || no_n < static_cast<size_t>(options_.min_leaf)) return 0.0;
    double yes = xlogx_[yes_n];
    double no = xlogx_[no_n];
    for (const uint16_t c : present) {
      const uint32_t in = yes_of(c);
      yes -= xlogx_[in];
      no -= xlogx_[class_counts[c] - in];
    }
    // Weighted by example counts, not averaged, so TrainCart's queue prefers large nodes. In the
    // 2.77 example, a split that separates the classes leaves 0 on both sides and gains all 2.77.
    return parent - yes - no;
  }

  // The node must have a split: its feature number is used as an index.
  void Divide(const GrowNode& node, GrowNode* yes, GrowNode* no) const {
    const size_t width = static_cast<size_t>(examples_.feature_count);
    std::vector<bool> in_set(static_cast<size_t>(options_.value_limit), false);
    for (const uint16_t v : node.split.values) in_set[v] = true;
    for (const uint32_t e : node.examples) {
      const bool in = in_set[examples_.features[e * width + static_cast<size_t>(node.split.feature)]];
      (in ? yes : no)->examples.push_back(e);
    }
  }

 private:
  const CartExamples& examples_;
  const CartOptions& options_;
  std::vector<double> xlogx_;
  std::vector<uint32_t> table_;
};

// Lays the grown nodes out as the file stores them: questions numbered in
// depth-first order from the root, leaves in the order they are reached.
int16_t Lay(const std::vector<GrowNode>& grown, int at, TreeRecord* tree) {
  const GrowNode& node = grown[static_cast<size_t>(at)];
  if (node.yes < 0) {
    tree->leaves.push_back(node.majority);
    // Leaf i is written as -(i + 1), so the first is -1 and cannot be mistaken for question 0.
    return static_cast<int16_t>(-static_cast<int32_t>(tree->leaves.size()));
  }
  const size_t index = tree->nodes.size();
  TreeNodeRecord record;
  record.feature = static_cast<uint8_t>(node.split.feature);
  record.question = 'D';
  record.values = node.split.values;
  // Stored before its children to take the lower number. With a leaf on yes and a question on no,
  // the root is 0 with children -1 and 1, and question 1 has leaves -2 and -3.
  tree->nodes.push_back(record);
  const int16_t yes = Lay(grown, node.yes, tree);
  const int16_t no = Lay(grown, node.no, tree);
  // Reached by index because the recursive calls may have reallocated the nodes.
  tree->nodes[index].child_a = yes;
  tree->nodes[index].child_b = no;
  return static_cast<int16_t>(index);
}

}  // namespace

TreeRecord TrainCart(const CartExamples& examples, const CartOptions& options) {
  Grower grower(examples, options);
  std::vector<GrowNode> grown(1);
  grown[0].examples.reserve(examples.size());
  for (uint32_t i = 0; i < examples.size(); ++i) grown[0].examples.push_back(i);
  grower.Examine(&grown[0]);
  // Looks nodes up by index, so it still works after `grown` reallocates; a queued node's gain
  // must not change.
  auto by_gain = [&](int a, int b) { return grown[static_cast<size_t>(a)].split.gain < grown[static_cast<size_t>(b)].split.gain; };
  std::priority_queue<int, std::vector<int>, decltype(by_gain)> queue(by_gain);
  if (grown[0].split.feature >= 0) queue.push(0);
  int questions = 0;
  // max_nodes limits questions, not leaves: q questions give q + 1 leaves. Nodes still queued at
  // the end become leaves with their majority class.
  while (!queue.empty() && questions < options.max_nodes) {
    const int at = queue.top();
    queue.pop();
    GrowNode yes;
    GrowNode no;
    grower.Divide(grown[static_cast<size_t>(at)], &yes, &no);
    grower.Examine(&yes);
    grower.Examine(&no);
    // The children now hold these examples; the split itself is kept for Lay.
    grown[static_cast<size_t>(at)].examples.clear();
    grown[static_cast<size_t>(at)].examples.shrink_to_fit();
    const int yes_at = static_cast<int>(grown.size());
    grown.push_back(std::move(yes));
    grown.push_back(std::move(no));
    grown[static_cast<size_t>(at)].yes = yes_at;
    grown[static_cast<size_t>(at)].no = yes_at + 1;
    ++questions;
    for (const int child : {yes_at, yes_at + 1}) {
      if (grown[static_cast<size_t>(child)].split.feature >= 0) queue.push(child);
    }
  }
  TreeRecord tree;
  Lay(grown, 0, &tree);
  return tree;
}

uint16_t CartPredict(const TreeRecord& tree, std::span<const uint16_t> features) {
  // A tree without questions is a single leaf, as training on no examples or on one class gives.
  if (tree.nodes.empty()) return tree.leaves.empty() ? 0 : tree.leaves[0];
  int node = 0;
  for (;;) {
    const TreeNodeRecord& record = tree.nodes[static_cast<size_t>(node)];
    // A feature missing from the input reads as 0.
    const uint16_t value = record.feature < features.size() ? features[record.feature] : 0;
    bool branch_a;
    if (record.question == 'D') {
      branch_a = std::find(record.values.begin(), record.values.end(), value) != record.values.end();
    } else {
      // Other questions compare as signed numbers, so 65535 counts as -1; a value equal to the
      // threshold takes branch a. TrainCart writes only 'D' questions.
      branch_a = !(static_cast<int16_t>(value) > record.threshold);
    }
    const int16_t child = branch_a ? record.child_a : record.child_b;
    if (child < 0) return tree.leaves[static_cast<size_t>(-child - 1)];
    node = child;
  }
}

}  // namespace qx::tools
