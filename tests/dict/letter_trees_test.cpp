#include "core/dict/letter_trees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/tree_writer.h"

namespace letter_trees_test {
namespace {

// Letter trees from text, one a letter and the apostrophe's, every tree the
// silent leaf 1 unless given; freed at the end of the test.
class Trees {
 public:
  explicit Trees(const std::vector<std::pair<int, std::string>>& given) {
    for (int k = 0; k < qx::kLetterTreeCount; ++k) {
      std::string text = "tree\n leaf 1\n";
      for (const auto& [index, tree] : given) {
        if (index == k) text = tree;
      }
      std::string bytes;
      std::string error;
      EXPECT_TRUE(qx::tools::TreeTextToBytes(text, &bytes, &error)) << error;
      uint32_t position = 0;
      EXPECT_EQ(read_tree_data(&trees_[k], reinterpret_cast<const uint8_t*>(bytes.data()),
                               static_cast<uint32_t>(bytes.size()), &position, qx::kLetterTreeFeatureCount,
                               kCartAnyLeafWidth),
                1);
    }
  }
  ~Trees() {
    for (CartTree& tree : trees_) free_tree(&tree);
  }
  const CartTree* get() const { return trees_; }
  CartTree* mutable_get() { return trees_; }

 private:
  CartTree trees_[qx::kLetterTreeCount] = {};
};

std::vector<int> Walk(const CartTree* trees, const char* form, qx::LetterLeafRule rule = nullptr,
                      int32_t capacity = 64) {
  uint8_t leaves[64] = {};
  const int32_t count =
      qx::WalkLetterTrees(trees, form, static_cast<int32_t>(std::strlen(form)), rule, leaves, capacity);
  if (count < 0) return {-1};
  EXPECT_EQ(leaves[count], 0);
  return std::vector<int>(leaves, leaves + count);
}

// A's tree asks for the leaf of the letter to its right (feature 7): 10 after
// a B, whose tree says 3, else 11. C's tree asks for the letter to its left
// (feature 2): 20 after an A, else 21. The apostrophe's tree says 30.
Trees FeatureTrees() {
  return Trees({{0, "tree\n feature 7 in {3}\n  leaf 10\n  leaf 11\n"},
                {1, "tree\n leaf 3\n"},
                {2, "tree\n feature 2 in {1}\n  leaf 20\n  leaf 21\n"},
                {qx::kLetterTreeApostrophe, "tree\n leaf 30\n"}});
}

TEST(LetterTrees, EachLetterSeesTheLeavesToItsRightAndTheLettersAround) {
  const Trees trees = FeatureTrees();
  struct Case {
    const char* form;
    std::vector<int> leaves;
  };
  const Case kCases[] = {
      {"AB", {10, 3}},       // B's leaf, chosen first, decides A's
      {"BA", {3, 11}},       // nothing right of the last A
      {"AAB", {11, 10, 3}},  // only the next letter's leaf counts
      {"AC", {11, 20}},      // C sees the A to its left
      {"BC", {3, 21}},
      {"A'B", {11, 30, 3}},  // the apostrophe has its tree and a leaf
      {"A", {11}},
  };
  for (const Case& c : kCases) EXPECT_EQ(Walk(trees.get(), c.form), c.leaves) << c.form;
}

TEST(LetterTrees, FeaturesAreLetterCodesAndLeavesInAWindow) {
  const char form[] = "ABC'Z";
  const uint8_t right_to_left[5] = {9, 8, 7, 6, 5};  // leaves of Z, ', C, B, A
  int16_t features[qx::kLetterTreeFeatureCount];
  qx::LetterTreeFeatures(features, form, 5, 1, right_to_left);
  const int16_t expected[qx::kLetterTreeFeatureCount] = {0, 0, 1, 2, 3, 28, 26, 7, 8, 9};
  for (int k = 0; k < qx::kLetterTreeFeatureCount; ++k) EXPECT_EQ(features[k], expected[k]) << k;
  EXPECT_EQ(qx::LetterFeatureCode('a'), 1);
  EXPECT_EQ(qx::LetterFeatureCode('-'), 0);
}

TEST(LetterTrees, TheRuleChangesALeafBeforeTheLettersToItsLeftSeeIt) {
  const Trees trees = FeatureTrees();
  // Every B becomes 4: A no longer sees a 3.
  const qx::LetterLeafRule rule = [](const char* form, int32_t, int32_t position, uint8_t leaf) -> uint8_t {
    return form[position] == 'B' ? 4 : leaf;
  };
  EXPECT_EQ(Walk(trees.get(), "AB", rule), (std::vector<int>{11, 4}));
}

TEST(LetterTrees, OtherCharactersGetNoLeafAndBadInputIsRefused) {
  Trees trees = FeatureTrees();
  EXPECT_EQ(Walk(trees.get(), "A-B"), (std::vector<int>{11, 3}));
  // Leaves fill the capacity with their end mark: two letters need three.
  EXPECT_EQ(Walk(trees.get(), "AB", nullptr, 3), (std::vector<int>{10, 3}));
  EXPECT_EQ(Walk(trees.get(), "AB", nullptr, 2), (std::vector<int>{-1}));
  const std::string long_form(static_cast<size_t>(qx::kLetterTreeMaxForm) + 1, 'B');
  EXPECT_EQ(Walk(trees.get(), long_form.c_str()), (std::vector<int>{-1}));
  EXPECT_EQ(Walk(nullptr, "AB"), (std::vector<int>{-1}));
  // A tree that is not loaded gives 255.
  free_tree(&trees.mutable_get()[1]);
  EXPECT_EQ(Walk(trees.get(), "B"), (std::vector<int>{255}));
}

}  // namespace
}  // namespace letter_trees_test
