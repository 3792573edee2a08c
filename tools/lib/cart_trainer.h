// A classification-tree trainer over small categorical features: every
// question asks whether one feature takes one of a set of values (the trees'
// set question), chosen by the largest drop of entropy, as the Edinburgh
// speech tools' wagon chooses its splits; sets of more than one value are
// grown greedily in large nodes. The tree grows best split
// first until no split leaves both sides at least `min_leaf` examples or
// lowers the entropy, or the node limit of the tree files is reached.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lib/tree_writer.h"

namespace qx::tools {

struct CartExamples {
  int feature_count = 0;
  // Features of example i at [i * feature_count, (i + 1) * feature_count),
  // each 0..value_limit - 1.
  std::vector<uint16_t> features;
  std::vector<uint16_t> classes;  // 0..class_limit - 1
  size_t size() const { return classes.size(); }
};

struct CartOptions {
  int value_limit = 256;
  int class_limit = 256;
  int min_leaf = 5;
  // Nodes of at least this many examples may ask for a set of values (grown
  // greedily from the best single value); smaller ones ask for one value.
  int set_min_examples = 1 << 30;
  int max_nodes = 32767;
};

// One trained tree: questions and leaves as the tree files store them (leaf
// width 1; a leaf's value is its majority class). A tree of one leaf has no
// nodes.
TreeRecord TrainCart(const CartExamples& examples, const CartOptions& options);

// The class a tree gives a feature vector (the engine's walk).
uint16_t CartPredict(const TreeRecord& tree, std::span<const uint16_t> features);

}  // namespace qx::tools
