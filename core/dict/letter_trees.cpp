/*
 * Gives each upper-case letter or apostrophe of a word a leaf code. WalkLetterTrees goes from the
 * last character to the first: LetterTreeFeatures fills the window, tbm_output picks a leaf, the
 * optional rule may replace it, and the result is stored before the next letter to the left reads
 * it. A second pass copies the leaves out in text order.
 */
#include "core/dict/letter_trees.h"

namespace qx {

int32_t LetterFeatureCode(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c == '\'') return 28;
  return 0;
}

void LetterTreeFeatures(int16_t* features, const char* form, int32_t length, int32_t position,
                        const uint8_t* leaves) {
  for (int32_t k = -3; k <= 3; ++k) {
    const int32_t at = position + k;
    features[k + 3] = static_cast<int16_t>(at >= 0 && at < length ? LetterFeatureCode(form[at]) : 0);
  }
  for (int32_t k = 1; k <= 3; ++k) {
    const int32_t at = position + k;
    // The slots right of position are already decided: with length 5 and position 1, k = 1 reads
    // slot 2, the leaf of position 2.
    features[6 + k] = static_cast<int16_t>(at < length ? leaves[length - 1 - at] : 0);
  }
}

int32_t WalkLetterTrees(const CartTree* trees, const char* form, int32_t length, LetterLeafRule rule,
                        uint8_t* leaves, int32_t capacity) {
  if (trees == nullptr || form == nullptr || leaves == nullptr || length < 0 || length > kLetterTreeMaxForm ||
      capacity < 1) {
    return -1;
  }
  // The features read the leaves by position, so every position has a slot:
  // the leaf of position q at length - 1 - q, 0 where no letter stands.
  uint8_t right_to_left[kLetterTreeMaxForm + 1] = {};
  int32_t count = 0;
  for (int32_t p = length - 1; p >= 0; --p) {
    const char c = form[p];
    const bool letter = (c >= 'A' && c <= 'Z') || c == '\'';
    if (!letter) continue;
    // Keeps a byte for the closing 0: capacity 4 takes three letters, and a fourth returns -1 with
    // the output untouched.
    if (count + 1 >= capacity) return -1;
    int16_t features[kLetterTreeFeatureCount];
    LetterTreeFeatures(features, form, length, p, right_to_left);
    const CartTree& tree = trees[c == '\'' ? kLetterTreeApostrophe : c - 'A'];
    // Stays 255 for a tree without leaves or a value outside a byte; the rule still sees it and
    // may replace it.
    uint8_t leaf = 0xFF;
    if (tree.leaves != nullptr) {
      const int32_t value = tbm_output(&tree, features);
      if (value >= 0 && value <= 0xFF) leaf = static_cast<uint8_t>(value);
    }
    if (rule != nullptr) leaf = rule(form, length, p, leaf);
    right_to_left[length - 1 - p] = leaf;
    ++count;
  }
  int32_t n = 0;
  for (int32_t p = 0; p < length; ++p) {
    const char c = form[p];
    // Must be the same test as in the walk, so that n ends equal to count and stays within
    // capacity.
    if ((c >= 'A' && c <= 'Z') || c == '\'') leaves[n++] = right_to_left[length - 1 - p];
  }
  leaves[n] = 0;
  return n;
}

}  // namespace qx
