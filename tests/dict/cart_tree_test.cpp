/*
 * Exercises a CART decision-tree reader and walker over two stored forms: a packed form parsed out
 * of a byte buffer, and a load-ready form whose trees point into the bytes they came from. Tests
 * state trees as indented text, which TreeBytes or ReadyBytes turns into file bytes; these go
 * directly to the in-memory readers or through a sealed temporary file to the path readers, and
 * the result is walked and freed. Mutations and truncations check that a refused tree is left
 * zeroed and an accepted one still leads to existing leaves. The byte-order flag and the allocator
 * hook are shared global state, put back after use.
 */
#include "core/dict/cart_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "lib/tree_writer.h"
#include "support/byte_order.h"
#include "support/data_file.h"
#include "support/largest_request.h"
#include "support/temp_dir.h"

namespace cart_tree_test {
namespace {

::testing::Environment* const kSettledByteOrder =
    ::testing::AddGlobalTestEnvironment(new qx::test::SettledByteOrder);

// A conversion error is reported with EXPECT_TRUE, since ASSERT macros need a void function; the
// caller then goes on with whatever bytes were produced.
std::string TreeBytes(const std::string& text) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(qx::tools::TreeTextToBytes(text, &bytes, &error)) << error;
  return bytes;
}

// Parses bytes from memory; returns read_tree_data's result.
int32_t Parse(const std::string& bytes, CartTree* tree, int32_t feature_count,
              int32_t leaf_width = kCartAnyLeafWidth) {
  // Starts at offset 0 and drops the final position; a test that cares where parsing starts or
  // stops calls read_tree_data itself.
  uint32_t position = 0;
  return read_tree_data(tree, reinterpret_cast<const uint8_t*>(bytes.data()),
                        static_cast<uint32_t>(bytes.size()), &position, feature_count, leaf_width);
}

// A tree loaded from text, freed at the end of the test.
struct LoadedTree {
  // The 16 features allow a text to name features 0 to 15. A failed load is only reported here, so
  // the test body still runs.
  explicit LoadedTree(const std::string& text, int32_t feature_count = 16) {
    EXPECT_EQ(Parse(TreeBytes(text), &tree, feature_count), 1);
  }
  // Runs on an early return from an ASSERT as well, so tests using this holder need no cleanup of
  // their own.
  ~LoadedTree() { free_tree(&tree); }
  CartTree tree{};
};

// The state required after a refused read and after a free: no pointer left that a later free
// could release again, and no count that a walk could follow.
bool IsZeroed(const CartTree& tree) {
  return tree.nodes == nullptr && tree.value_sets == nullptr && tree.leaves == nullptr &&
         tree.node_count == 0 && tree.leaf_width == 0 && tree.value_set_total == 0 && tree.in_file == 0 &&
         tree.file_bytes == nullptr;
}

// ---------------------------------------------------------------------------
// Walks

struct WalkCase {
  const char* name;
  const char* text;
  // May be shorter than the tree needs; the test pads it with zeros to 16 values.
  std::vector<int16_t> features;
  int32_t leaf;    // Search_CART
  int32_t output;  // tbm_output
};

const WalkCase kWalkCases[] = {
    // Root 'D' node {3, 7} with child A = -1 and child B = -2.
    {"set_member_goes_to_child_a",
     "tree\n feature 0 in {3 7}\n  leaf 100\n  leaf 200\n",
     {7},
     0,
     100},
    {"set_non_member_goes_to_child_b",
     "tree\n feature 0 in {3 7}\n  leaf 100\n  leaf 200\n",
     {5},
     1,
     200},
    {"set_compares_16_bit_patterns",
     "tree\n feature 0 in {0xFFFF}\n  leaf 1\n  leaf 2\n",
     {-1},
     0,
     1},
    {"empty_set_matches_nothing", "tree\n feature 0 in {}\n  leaf 1\n  leaf 2\n", {0}, 1, 2},
    // Threshold -1: "feature > -1" goes to child B.
    {"threshold_above_goes_to_child_b",
     "tree\n feature 0 <= -1\n  leaf 10\n  leaf 20\n",
     {0},
     1,
     20},
    {"threshold_equal_goes_to_child_a",
     "tree\n feature 0 <= -1\n  leaf 10\n  leaf 20\n",
     {-1},
     0,
     10},
    {"threshold_is_signed", "tree\n feature 0 <= 100\n  leaf 10\n  leaf 20\n", {-30000}, 0, 10},
    {"leaf_ffff_reads_as_minus_one", "tree\n leaf 0xFFFF\n", {0}, 0, -1},
    {"tree_without_nodes_gives_leaf_0", "tree\n leaf 42\n", {}, 0, 42},
    {"walk_follows_the_named_features",
     "tree\n"
     " feature 2 in {1 2}\n"
     "  feature 0 > 5\n"
     "   leaf 1\n"
     "   leaf 2\n"
     "  feature 15 in {9}\n"
     "   leaf 3\n"
     "   leaf 4\n",
     {0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9},
     2,
     3},
    {"deep_left_path",
     "tree\n"
     " feature 2 in {1 2}\n"
     "  feature 0 > 5\n"
     "   leaf 1\n"
     "   leaf 2\n"
     "  feature 15 in {9}\n"
     "   leaf 3\n"
     "   leaf 4\n",
     {6, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0,
     1},
};

// Adds nothing to the parameter class; it only gives the table below a suite name.
class CartWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CartWalk, ReachesTheLeafTheTextDescribes) {
  const WalkCase& c = GetParam();
  LoadedTree loaded(c.text);
  std::vector<int16_t> features = c.features;
  // The tree was loaded for 16 features, so a node may read up to index 15; a shorter vector would
  // be read past its end.
  features.resize(16, 0);
  // The leaf index and the leaf's value are checked apart: with leaves 100 and 200, going to child
  // B gives index 1 and output 200.
  EXPECT_EQ(Search_CART(&loaded.tree, features.data()), c.leaf);
  EXPECT_EQ(tbm_output(&loaded.tree, features.data()), c.output);
}

INSTANTIATE_TEST_SUITE_P(Cases, CartWalk, ::testing::ValuesIn(kWalkCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// Checks the stored node rather than a walk, so two swaps that cancel each other out in
// Search_CART would still be noticed.
TEST(CartTree, ThresholdNodeKeepsItsFields) {
  LoadedTree loaded("tree\n feature 4 <= -1\n  leaf 10\n  leaf 20\n");
  // Must stop the test on failure, because the next line indexes the first node.
  ASSERT_EQ(loaded.tree.node_count, 1);
  const CartNode& node = loaded.tree.nodes[0];
  EXPECT_EQ(node.feature, 4);
  EXPECT_EQ(node.threshold, -1);
  // A negative child names a leaf: leaf k is stored as -(k + 1), so -1 is leaf 0 and -2 on the
  // next line is leaf 1. Zero and above name nodes.
  EXPECT_EQ(node.child_a, -1);
  EXPECT_EQ(node.child_b, -2);
  EXPECT_NE(node.question, kCartSetQuestion);
}

// The value sets of the tree lie end to end in one array, and a node finds its own by a start
// index and a size.
TEST(CartTree, ValueSetsPointIntoOneStoreInFileOrder) {
  LoadedTree loaded(
      "tree\n feature 0 in {1 2}\n  feature 1 > 0\n   leaf 1\n   leaf 2\n"
      "  feature 2 in {5 6 7}\n   leaf 3\n   leaf 4\n");
  const CartTree& tree = loaded.tree;
  ASSERT_EQ(tree.node_count, 3);
  EXPECT_EQ(tree.value_set_total, 5u);
  // The set fields are bit fields: read as values.
  EXPECT_EQ(uint32_t{tree.nodes[0].first_value}, 0u);
  // A threshold node has no values, yet its start index holds the running total: 2 after the
  // root's {1 2}. Node 2 therefore starts at 2 as well.
  EXPECT_EQ(uint32_t{tree.nodes[1].first_value}, 2u);
  EXPECT_EQ(uint32_t{tree.nodes[2].first_value}, 2u);
  EXPECT_EQ(uint32_t{tree.nodes[2].set_size}, 3u);
  // Node 2 starts at 2 and holds three values, so its last one, 7, sits at index 4, the end of the
  // store of five.
  EXPECT_EQ(tree.value_sets[4], 7);
}

// Leaves are stored back to back, so leaf k begins at k times the leaf width. For features {1, 4}
// the root's 1 > 1 fails, the walk ends at leaf 2, and values 6 to 8 are copied.
TEST(CartTree, VectorTreeCopiesTheWholeLeaf) {
  // Leaf k holds 3k, 3k + 1, 3k + 2.
  LoadedTree loaded(
      "tree\n feature 0 > 1\n  feature 1 in {4}\n   leaf 0 1 2\n   leaf 3 4 5\n  leaf 6 7 8\n");
  ASSERT_EQ(loaded.tree.leaf_width, 3);
  const struct {
    std::vector<int16_t> features;
    std::vector<uint16_t> values;
  } cases[] = {{{2, 4}, {0, 1, 2}}, {{2, 0}, {3, 4, 5}}, {{1, 4}, {6, 7, 8}}};
  for (const auto& c : cases) {
    // One element more than the leaf width; its marker value must survive the copy.
    std::vector<uint16_t> destination(4, 0xABCD);
    EXPECT_EQ(vtbm_output(&loaded.tree, c.features.data(), destination.data()), 1);
    EXPECT_EQ(std::vector<uint16_t>(destination.begin(), destination.begin() + 3), c.values);
    EXPECT_EQ(destination[3], 0xABCD) << "wrote past the leaf width";
  }
}

// The count bounds the search and the comparison is made on unsigned 16-bit values, so 0xFFFF
// matches itself.
TEST(CartTree, IsInVector) {
  const uint16_t values[] = {3, 0xFFFF, 7};
  EXPECT_EQ(isInVector(7, values, 3), 1);
  EXPECT_EQ(isInVector(0xFFFF, values, 3), 1);
  // The 7 is at index 2, just outside the two values the call may look at.
  EXPECT_EQ(isInVector(7, values, 2), 0);
  // With a count of zero the array must not be touched, so a null pointer is acceptable.
  EXPECT_EQ(isInVector(3, nullptr, 0), 0);
}

// Both hooks return fixed values, 0 and 1, without any tree being loaded.
TEST(CartTree, PredictionHooksDoNothing) {
  EXPECT_EQ(get_pred_dur(), 0);
  EXPECT_EQ(get_pred_vector_f0(), 1);
}

// The first free has to zero the tree; that is what leaves the second one nothing to release.
TEST(CartTree, FreeingTwiceIsHarmless) {
  CartTree tree{};
  ASSERT_EQ(Parse(TreeBytes("tree\n feature 0 in {1}\n  leaf 1\n  leaf 2\n"), &tree, 1), 1);
  free_tree(&tree);
  EXPECT_TRUE(IsZeroed(tree));
  // The second call goes through the vector variant, which must accept an already zeroed tree too.
  free_vec_tree(&tree);
}

// ---------------------------------------------------------------------------
// Reading files

class CartFile : public ::testing::Test {
 protected:
  // Returns the full path as a mutable string, because the path readers take a writable buffer.
  std::string WriteTree(const std::string& name, const std::string& text) {
    return qx::test::WriteSealedFile(dir_, name, TreeBytes(text));
  }
  qx::test::TempDir dir_;
};

TEST_F(CartFile, Tree2NameOpensTheTree3File) {
  WriteTree("bi.tree3", "tree\n leaf 5\n");
  // Only the .tree3 file exists in the folder. The two extensions have the same length, so the
  // reader can rewrite the name in place within this buffer.
  std::string path = dir_.File("bi.tree2");
  CartTree tree{};
  ASSERT_EQ(read_tbm(&tree, path.data(), 1), 1);
  EXPECT_EQ(path, dir_.File("bi.tree3")) << "the caller's buffer names the file opened";
  // A tree without nodes asks no question, so the features are not read and may be null.
  EXPECT_EQ(tbm_output(&tree, nullptr), 5);
  free_tree(&tree);

  std::string tree3 = dir_.File("bi.tree3");
  ASSERT_EQ(read_tbm(&tree, tree3.data(), 1), 1);
  EXPECT_EQ(tree3, dir_.File("bi.tree3"));
  free_tree(&tree);
}

// All three kinds of unusable path give 0 and leave the tree as it was, zeroed.
TEST_F(CartFile, MissingFileOrEmptyPathFails) {
  CartTree tree{};
  std::string missing = dir_.File("none.tree2");
  EXPECT_EQ(read_tbm(&tree, missing.data(), 1), 0);
  // An array rather than a literal, since the parameter is a non-const char pointer.
  char empty[] = "";
  EXPECT_EQ(read_tbm(&tree, empty, 1), 0);
  EXPECT_EQ(read_tbm(&tree, nullptr, 1), 0);
  EXPECT_TRUE(IsZeroed(tree));
}

// The vector reader compares the file's leaf width with the one the caller expects, which protects
// a caller whose output buffer is sized for that width.
TEST_F(CartFile, VectorReaderWantsItsLeafWidth) {
  std::string path = WriteTree("f.tree3", "tree\n feature 0 > 0\n  leaf 1 2 3\n  leaf 4 5 6\n");
  CartTree tree{};
  // The file has width 3 and the caller asks for 4, so nothing is loaded; the same tree variable
  // is then reused for the matching width.
  EXPECT_EQ(read_vec_tbm(&tree, path.data(), 1, 4), 0);
  EXPECT_TRUE(IsZeroed(tree));
  ASSERT_EQ(read_vec_tbm(&tree, path.data(), 1, 3), 1);
  const int16_t features[] = {1};
  uint16_t values[3];
  vtbm_output(&tree, features, values);
  // Feature 0 is 1, and 1 > 0 picks the first leaf, 1 2 3, whose last value is 3.
  EXPECT_EQ(values[2], 3);
  free_vec_tree(&tree);
  // The scalar reader takes any width and gives the first value.
  ASSERT_EQ(read_tbm(&tree, path.data(), 1), 1);
  EXPECT_EQ(tbm_output(&tree, features), 1);
  free_tree(&tree);
}

TEST_F(CartFile, CorruptFileIsRefused) {
  std::string bytes = TreeBytes("tree\n feature 0 > 0\n  leaf 1\n  leaf 2\n");
  // The byte is dropped before the file is sealed, so the seal fits the short content and the
  // refusal has to come from parsing the tree.
  bytes.pop_back();
  std::string path = qx::test::WriteSealedFile(dir_, "short.tree3", bytes);
  CartTree tree{};
  EXPECT_EQ(read_tbm(&tree, path.data(), 1), 0);
  EXPECT_TRUE(IsZeroed(tree));
}

// The first tree reads feature 0, the second none, the third features 1 and 0. A feature count of
// 2 therefore fits the whole file, while 1 fails only at the third tree.
const char kThreeTrees[] =
    "multiple\n"
    "tree\n feature 0 in {1}\n  leaf 10\n  leaf 11\n"
    "tree\n leaf 20\n"
    "tree\n feature 1 > 3\n  leaf 30\n  feature 0 in {2}\n   leaf 31\n   leaf 32\n";

TEST_F(CartFile, MultipleTreesReadInFileOrder) {
  std::string path = WriteTree("atmt.tree3", kThreeTrees);
  CartTree trees[3]{};
  ASSERT_EQ(read_tbm_multiple(trees, path.data(), 3, 2), 1);
  // Traced: 2 is not in {1}, giving 11; the second tree is a lone leaf, 20; in the third 3 > 3
  // fails, then 2 is in {2}, giving 31.
  const int16_t features[] = {2, 3};
  EXPECT_EQ(tbm_output(&trees[0], features), 11);
  EXPECT_EQ(tbm_output(&trees[1], features), 20);
  EXPECT_EQ(tbm_output(&trees[2], features), 31);
  free_tree_multiple(trees, 3);
}

TEST_F(CartFile, MultipleTreesWithAnotherCountFail) {
  std::string path = WriteTree("atmt.tree3", kThreeTrees);
  // The expected count must equal the file's three trees: fewer, more, zero and negative are
  // refused alike.
  for (int32_t expected : {2, 4, 0, -1}) {
    // A fresh copy for each round, since the reader may rewrite the buffer it is given.
    std::string name = path;
    // Sized for the largest count tried, 4.
    CartTree trees[4]{};
    EXPECT_EQ(read_tbm_multiple(trees, name.data(), expected, 2), 0) << expected;
  }
}

TEST_F(CartFile, MultipleTreesWithARefusedTreeLeaveNothing) {
  // The third tree asks for feature 1, beyond a one-feature vector; the
  // first two are freed again (the leak checker watches).
  std::string path = WriteTree("atmt.tree3", kThreeTrees);
  CartTree trees[3]{};
  EXPECT_EQ(read_tbm_multiple(trees, path.data(), 3, 1), 0);
  for (const CartTree& tree : trees) EXPECT_TRUE(IsZeroed(tree));

  std::string bytes = TreeBytes(kThreeTrees);
  // Cuts into the last leaf of the third tree, so the first two have already been parsed when the
  // read fails.
  bytes.resize(bytes.size() - 1);
  std::string short_path = qx::test::WriteSealedFile(dir_, "short.tree3", bytes);
  EXPECT_EQ(read_tbm_multiple(trees, short_path.data(), 3, 2), 0);
  for (const CartTree& tree : trees) EXPECT_TRUE(IsZeroed(tree));
}

// ---------------------------------------------------------------------------
// Untrusted files: mutations of a small valid tree.

// Node 0 asks a set question, nodes 1 and 2 threshold questions; four leaves.
const char kSmallTree[] =
    "tree\n"
    " feature 1 in {3 7}\n"
    "  feature 2 > 10\n"
    "   leaf 1\n"
    "   leaf 2\n"
    "  feature 0 <= -1\n"
    "   leaf 3\n"
    "   leaf 4\n";
// The tree asks for features 0, 1 and 2, so 3 is the smallest count it loads with and feature 3 is
// the first invalid index.
constexpr int32_t kSmallFeatures = 3;

// Byte offset of node i's record.
size_t NodeAt(const std::string& bytes, int node) {
  // Skips the header: a 2-byte node count, a 1-byte leaf width and a 4-byte total of set values.
  size_t offset = 7;
  // Records vary in length: 9 bytes plus 2 for each set value, the set size being the byte at
  // offset 4. In the small tree node 0 is at 7, node 1 at 7 + 9 + 4 = 20 and node 2 at 29. The
  // cast keeps a size above 127 from turning negative.
  for (int i = 0; i < node; ++i) offset += 9 + 2 * static_cast<uint8_t>(bytes[offset + 4]);
  return offset;
}
// The children follow the set values, child B two bytes after child A. For node 0 with its two
// values that is 7 + 5 + 4 = 16.
size_t ChildAAt(const std::string& bytes, int node) {
  const size_t at = NodeAt(bytes, node);
  return at + 5 + 2 * static_cast<uint8_t>(bytes[at + 4]);
}
// Writes the low byte first. A signed argument lets one helper store both leaf references and
// counts: -5 becomes FB FF, and 0xFFFF becomes FF FF.
void Put16(std::string& bytes, size_t at, int32_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// One edit to valid bytes and whether the reader should still accept the result.
struct Mutation {
  const char* name;
  std::function<void(std::string&)> apply;
  bool accepted;
};

// The small tree has nodes 0 to 2 and leaves 0 to 3, which fixes the limits: child 3 is one node
// too far, -5 names leaf 4 and is refused, -4 names leaf 3 and is accepted. A node count of 4
// would place a fourth record at byte 38, where only 8 of the at least 9 bytes it needs remain.
const std::vector<Mutation>& Mutations() {
  // Order and sharing of nodes are free as long as a walk must end: a subtree reached twice, or a
  // child numbered below its parent, loads, whereas a path back to an ancestor is refused. A total
  // larger than the sets also loads, and trailing bytes are left for the caller.
  static const std::vector<Mutation> mutations = {
      {"child_node_past_the_end", [](std::string& b) { Put16(b, ChildAAt(b, 0), 3); }, false},
      {"child_node_32767", [](std::string& b) { Put16(b, ChildAAt(b, 1) + 2, 32767); }, false},
      {"child_leaf_past_the_end", [](std::string& b) { Put16(b, ChildAAt(b, 2), -5); }, false},
      {"child_leaf_minus_32768", [](std::string& b) { Put16(b, ChildAAt(b, 2) + 2, -32768); },
       false},
      {"child_leaf_n_is_the_last_leaf", [](std::string& b) { Put16(b, ChildAAt(b, 2), -4); }, true},
      {"feature_at_the_count", [](std::string& b) { b[NodeAt(b, 1)] = kSmallFeatures; }, false},
      {"feature_255", [](std::string& b) { b[NodeAt(b, 2)] = static_cast<char>(255); }, false},
      {"self_loop", [](std::string& b) { Put16(b, ChildAAt(b, 1), 1); }, false},
      {"cycle_back_to_the_root", [](std::string& b) { Put16(b, ChildAAt(b, 2) + 2, 0); }, false},
      {"shared_subtree_without_cycle", [](std::string& b) { Put16(b, ChildAAt(b, 0), 2); }, true},
      {"child_before_its_parent_without_cycle", [](std::string& b) { Put16(b, ChildAAt(b, 2), 1); }, true},
      {"node_count_65535", [](std::string& b) { Put16(b, 0, 0xFFFF); }, false},
      {"node_count_one_more", [](std::string& b) { Put16(b, 0, 4); }, false},
      {"leaf_width_0", [](std::string& b) { b[2] = 0; }, false},
      {"leaf_width_255", [](std::string& b) { b[2] = static_cast<char>(255); }, false},
      {"set_size_255", [](std::string& b) { b[NodeAt(b, 0) + 4] = static_cast<char>(255); }, false},
      {"set_total_below_the_sets", [](std::string& b) { Put32(b, 3, 1); }, false},
      {"set_total_above_the_sets", [](std::string& b) { Put32(b, 3, 0xFFFFFFFF); }, true},
      {"trailing_bytes", [](std::string& b) { b += "xyz"; }, true},
  };
  return mutations;
}

using qx::test::g_largest_request;

// Routes allocations through a recording allocator for the length of each test, so a test can
// check how much memory a damaged count made the reader ask for.
class CartCorrupt : public ::testing::Test {
 protected:
  void SetUp() override {
    g_largest_request = 0;
    qx::SetSystemAllocatorForTesting(&qx::test::kRecordingAllocator);
  }
  // Null brings back the default allocator; otherwise the recording one would stay in place for
  // later tests.
  void TearDown() override { qx::SetSystemAllocatorForTesting(nullptr); }
};

// Ample for the 46-byte small tree, yet far below what 65535 nodes would take, so believing a
// count before checking it against the input breaks this limit.
constexpr size_t kSmallAllocationLimit = 1024;

// Every feature vector over a few values reaches a leaf in range.
void ExpectEveryWalkEndsInALeaf(const CartTree& tree) {
  // The values hit both sides of each question: 7 is in the root's set, 11 exceeds 10 and -1 meets
  // the -1 threshold. Features 0 and 2 share one value, and the unmodified tree's four leaves are
  // still reached.
  for (int16_t a : {-1, 0, 3, 7, 11}) {
    for (int16_t b : {-1, 7, 11}) {
      const int16_t features[kSmallFeatures] = {a, b, a};
      const int32_t leaf = Search_CART(&tree, features);
      EXPECT_GE(leaf, 0);
      // A binary tree with n questions has n + 1 leaves, so the last leaf index equals the node
      // count.
      EXPECT_LE(leaf, tree.node_count);
    }
  }
}

TEST_F(CartCorrupt, MutationsAreRefusedOrWalkSafely) {
  const std::string valid = TreeBytes(kSmallTree);
  for (const Mutation& mutation : Mutations()) {
    SCOPED_TRACE(mutation.name);
    std::string bytes = valid;
    mutation.apply(bytes);
    CartTree tree{};
    // Cleared for each mutation, so that the limit is tested against this parse alone.
    g_largest_request = 0;
    ASSERT_EQ(Parse(bytes, &tree, kSmallFeatures), mutation.accepted ? 1 : 0);
    EXPECT_LE(g_largest_request, kSmallAllocationLimit);
    if (!mutation.accepted) {
      EXPECT_TRUE(IsZeroed(tree));
      // A refused tree owns nothing, so there is nothing to walk or free.
      continue;
    }
    ExpectEveryWalkEndsInALeaf(tree);
    free_tree(&tree);
  }
}

// Cuts the input at each length from 0 up to one byte short, which places the end inside the
// header, the node records, the sets and the leaves in turn.
TEST_F(CartCorrupt, EveryTruncationIsRefused) {
  const std::string valid = TreeBytes(kSmallTree);
  for (size_t length = 0; length < valid.size(); ++length) {
    CartTree tree{};
    EXPECT_EQ(Parse(valid.substr(0, length), &tree, kSmallFeatures), 0) << length;
    EXPECT_TRUE(IsZeroed(tree));
  }
  // The record is not cleared between lengths, so one check covers the whole loop.
  EXPECT_LE(g_largest_request, kSmallAllocationLimit);
}

// The position is both input and output: parsing begins there and leaves it just after the tree,
// which is how trees stored one after another can be read.
TEST_F(CartCorrupt, ParsingStartsAndStopsAtThePosition) {
  const std::string tree_bytes = TreeBytes(kSmallTree);
  const std::string bytes = "ab" + tree_bytes + "cd";
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  uint32_t position = 2;
  CartTree tree{};
  ASSERT_EQ(read_tree_data(&tree, data, static_cast<uint32_t>(bytes.size()), &position,
                           kSmallFeatures, kCartAnyLeafWidth),
            1);
  // Here 2 + 46 = 48; the trailing "cd" is not consumed.
  EXPECT_EQ(position, 2 + tree_bytes.size());
  free_tree(&tree);
  // A position past the end, or a buffer ending where the tree does not.
  position = static_cast<uint32_t>(bytes.size()) + 1;
  EXPECT_EQ(read_tree_data(&tree, data, static_cast<uint32_t>(bytes.size()), &position,
                           kSmallFeatures, kCartAnyLeafWidth),
            0);
  position = 2;
  // The stated size is the tree's own 46 bytes, but the tree starts at 2 and ends at 48. The
  // missing two bytes do exist in memory, so only the size check can refuse this.
  EXPECT_EQ(read_tree_data(&tree, data, static_cast<uint32_t>(tree_bytes.size()), &position,
                           kSmallFeatures, kCartAnyLeafWidth),
            0);
}

// The small tree with every multi-byte field stored big-endian.
std::string SmallTreeBigEndian() {
  std::string bytes = TreeBytes(kSmallTree);
  // Reverses a field in place. One-byte fields, such as the feature, the set size and the leaf
  // width, have no byte order and are left alone.
  auto swap = [&bytes](size_t at, size_t width) {
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
  };
  // Taken before the header is swapped; the low byte is enough for a tree of three nodes.
  const uint16_t node_count = static_cast<uint8_t>(bytes[0]);
  size_t at = 7;
  for (int i = 0; i < node_count; ++i) {
    const int set_size = static_cast<uint8_t>(bytes[at + 4]);
    swap(at + 2, 2);  // threshold
    for (int k = 0; k < set_size; ++k) swap(at + 5 + 2 * k, 2);
    swap(at + 5 + 2 * set_size, 2);  // children
    swap(at + 7 + 2 * set_size, 2);
    at += 9 + 2 * set_size;
  }
  // The loop above ends at the byte after the last node, where the leaves begin.
  for (; at < bytes.size(); at += 2) swap(at, 2);  // leaves
  swap(0, 2);
  swap(3, 4);
  return bytes;
}

// With the flag raised the reader swaps multi-byte fields, so on a little-endian machine the
// reversed bytes must come out as the same tree.
TEST(CartByteOrder, BigEndianHostConvertsEveryField) {
  CartTree little{};
  CartTree big{};
  ASSERT_EQ(Parse(TreeBytes(kSmallTree), &little, kSmallFeatures), 1);
  G_isbigendian = 1;
  const int32_t parsed = Parse(SmallTreeBigEndian(), &big, kSmallFeatures);
  // Lowered before the assertion below, because a failing ASSERT returns at once and would leave
  // the flag set for later tests.
  G_isbigendian = 0;
  ASSERT_EQ(parsed, 1);
  EXPECT_EQ(big.value_set_total, little.value_set_total);
  for (int16_t a : {-1, 0, 3, 7, 11}) {
    for (int16_t b : {-1, 7, 11}) {
      const int16_t features[kSmallFeatures] = {a, b, a};
      EXPECT_EQ(tbm_output(&big, features), tbm_output(&little, features));
    }
  }
  free_tree(&little);
  free_tree(&big);
}

// ---------------------------------------------------------------------------
// The load-ready form of a multiple-tree file.

std::string ReadyBytes(const std::string& text) {
  qx::tools::TreeFileRecord file;
  std::string error;
  EXPECT_TRUE(qx::tools::ParseTreeText(text, &file, &error)) << error;
  return qx::tools::EncodeReadyTreeFile(file);
}

// The bytes of a load-ready file on a 4-byte boundary, as a mapping or a
// block holds them; the trees read from them point into them.
struct ReadyBuffer {
  // Rounds the size up to whole words, so 46 bytes take 12 words, while size keeps the exact byte
  // count that is passed to the reader.
  explicit ReadyBuffer(const std::string& bytes) : words((bytes.size() + 3) / 4), size(bytes.size()) {
    // An empty vector may hand out a null pointer, which memcpy does not permit even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(words.data(), bytes.data(), bytes.size());
  }
  // The trees keep pointing into words, so this buffer has to outlive them.
  int32_t Read(CartTree* trees, int32_t count, int32_t feature_count) const {
    return read_ready_trees(trees, reinterpret_cast<const uint8_t*>(words.data()), static_cast<uint32_t>(size),
                            count, feature_count);
  }
  std::vector<uint32_t> words;
  size_t size;
};

// Every walk over a grid of feature values gives the same leaf and output.
void ExpectSameWalks(const CartTree& a, const CartTree& b, int32_t feature_count) {
  // Stops only this helper, not the calling test; comparing walks over trees of different shape
  // would say nothing.
  ASSERT_EQ(a.node_count, b.node_count);
  ASSERT_EQ(a.leaf_width, b.leaf_width);
  EXPECT_EQ(a.value_set_total, b.value_set_total);
  std::vector<int16_t> features(static_cast<size_t>(feature_count));
  for (int16_t x : {-1, 0, 1, 2, 3, 4, 7, 11}) {
    for (int16_t y : {-1, 2, 3, 4, 7, 11}) {
      // Even-numbered features take x and odd ones y, so two loops cover a vector of whatever
      // length.
      for (size_t i = 0; i < features.size(); ++i) features[i] = i % 2 == 0 ? x : y;
      EXPECT_EQ(Search_CART(&a, features.data()), Search_CART(&b, features.data()));
      EXPECT_EQ(tbm_output(&a, features.data()), tbm_output(&b, features.data()));
    }
  }
}

// Reads the same texts in both forms and compares them: three trees in one file, the small tree,
// and a tree with no nodes but a leaf of width 3.
TEST(CartReady, WalksAsThePackedForm) {
  for (const std::string& text : {std::string(kThreeTrees), "multiple\n" + std::string(kSmallTree),
                                  std::string("multiple\ntree\n leaf 1 2 3\n")}) {
    SCOPED_TRACE(text);
    const int32_t count = text == kThreeTrees ? 3 : 1;
    const ReadyBuffer ready(ReadyBytes(text));
    const std::string packed = TreeBytes(text);
    std::vector<CartTree> from_ready(3), from_packed(3);
    ASSERT_EQ(ready.Read(from_ready.data(), count, kSmallFeatures), 1);
    // The packed multiple-tree form has 4 bytes before its first tree. Each read then moves the
    // position on to the next tree.
    uint32_t position = 4;
    for (int32_t i = 0; i < count; ++i) {
      ASSERT_EQ(read_tree_data(&from_packed[i], reinterpret_cast<const uint8_t*>(packed.data()),
                               static_cast<uint32_t>(packed.size()), &position, kSmallFeatures, kCartAnyLeafWidth),
                1);
      // Marks a tree whose arrays lie in the caller's bytes; freeing it must leave the buffer
      // alone.
      EXPECT_EQ(from_ready[i].in_file, 1);
      ExpectSameWalks(from_ready[i], from_packed[i], kSmallFeatures);
    }
    free_tree_multiple(from_ready.data(), count);
    free_tree_multiple(from_packed.data(), count);
  }
}

TEST_F(CartFile, ReadyFileReadsLikeThePackedOne) {
  std::string packed_path = WriteTree("packed.tree3", kThreeTrees);
  std::string ready_path = qx::test::WriteSealedFile(dir_, "ready.tree3", ReadyBytes(kThreeTrees));
  CartTree packed[3]{};
  CartTree ready[3]{};
  ASSERT_EQ(read_tbm_multiple(packed, packed_path.data(), 3, 2), 1);
  // The same call reads both forms; the reader tells them apart by content, not by name.
  ASSERT_EQ(read_tbm_multiple(ready, ready_path.data(), 3, 2), 1);
  for (int i = 0; i < 3; ++i) ExpectSameWalks(ready[i], packed[i], 2);
  free_tree_multiple(packed, 3);
  free_tree_multiple(ready, 3);
  for (const CartTree& tree : ready) EXPECT_TRUE(IsZeroed(tree));
  // Another count, or features the trees ask for beyond the caller's.
  EXPECT_EQ(read_tbm_multiple(ready, ready_path.data(), 2, 2), 0);
  EXPECT_EQ(read_tbm_multiple(ready, ready_path.data(), 3, 1), 0);
  for (const CartTree& tree : ready) EXPECT_TRUE(IsZeroed(tree));
}

TEST_F(CartFile, LargeReadyFileIsUsedInItsMapping) {
  // A chain of 8,000 threshold questions (96 KB of nodes, a mapped file):
  // node i sends a feature of at most i to leaf i, else on to node i + 1.
  constexpr int kNodes = 8000;
  qx::tools::TreeFileRecord file;
  file.multiple = true;
  qx::tools::TreeRecord& tree = file.trees.emplace_back();
  for (int i = 0; i < kNodes; ++i) {
    qx::tools::TreeNodeRecord& node = tree.nodes.emplace_back();
    // Node i compares with threshold i. Its child A is leaf i, stored as -i - 1; its child B is
    // the next node, except that node 7999 ends the chain with leaf 8000, stored as -8001. These
    // numbers fit in 16 signed bits.
    node.threshold = static_cast<int16_t>(i);
    node.child_a = static_cast<int16_t>(-i - 1);
    node.child_b = static_cast<int16_t>(i + 1 < kNodes ? i + 1 : -kNodes - 1);
  }
  // One leaf more than there are nodes. The largest value, 3 * 8000 = 24000, still fits a signed
  // 16-bit output.
  for (int i = 0; i <= kNodes; ++i) tree.leaves.push_back(static_cast<uint16_t>(3 * i));
  // Must come after the tree is complete: it copies the first tree, and growing the vector can
  // invalidate the reference held in tree.
  file.trees.push_back(file.trees[0]);
  std::string path = qx::test::WriteSealedFile(dir_, "chain.tree3", qx::tools::EncodeReadyTreeFile(file));
  CartTree trees[2]{};
  ASSERT_EQ(read_tbm_multiple(trees, path.data(), 2, 1), 1);
  EXPECT_EQ(trees[0].file_mapped, 1);
  for (int16_t feature : {-5, 0, 1, 4321, 7999, 8000, 32767}) {
    // The first node whose threshold is at least the feature takes it: 4321 ends at leaf 4321, -5
    // already at leaf 0, and both 8000 and 32767 run through to leaf 8000.
    const int32_t leaf = feature < 0 ? 0 : std::min<int32_t>(feature, kNodes);
    // Walks the second tree, whose data lies behind the first tree's in the shared file.
    EXPECT_EQ(Search_CART(&trees[1], &feature), leaf) << feature;
    EXPECT_EQ(tbm_output(&trees[1], &feature), static_cast<int16_t>(3 * leaf)) << feature;
  }
  free_tree_multiple(trees, 2);
}

// Offsets in a load-ready file of one tree: word k of its directory entry,
// and node i's record.
size_t EntryWord(int k) { return 12 + 4 * static_cast<size_t>(k); }
// Reads the bytes from last to first, which gives the little-endian value whatever the host's own
// order.
uint32_t Get32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}
// Word 4 of the entry holds the byte offset of the nodes, and a load-ready node is 12 bytes long,
// without its set values inline.
size_t ReadyNodeAt(const std::string& bytes, int node) { return Get32(bytes, EntryWord(4)) + 12 * static_cast<size_t>(node); }
void AddToWord(std::string& bytes, size_t at, uint32_t add) { Put32(bytes, at, Get32(bytes, at) + add); }

// As the edits show, entry words 0 to 6 hold the node count, leaf width, set total, value count
// and the offsets of nodes, values and leaves; word 7 must stay zero. Inside a node the set size
// is byte 3, the children are at 6 and 8 and the feature is at 10. The node offset 0xFFFFFFFC is a
// multiple of 4, so it passes the boundary check and tests that the range check does not wrap
// around.
const std::vector<Mutation>& ReadyMutations() {
  static const std::vector<Mutation> mutations = {
      {"another_magic", [](std::string& b) { b[0] = 'Q'; }, false},
      {"another_version", [](std::string& b) { Put32(b, 4, 2); }, false},
      {"another_tree_count", [](std::string& b) { Put32(b, 8, 2); }, false},
      {"node_count_65536", [](std::string& b) { Put32(b, EntryWord(0), 65536); }, false},
      {"node_count_one_more", [](std::string& b) { AddToWord(b, EntryWord(0), 1); }, false},
      {"leaf_width_0", [](std::string& b) { Put32(b, EntryWord(1), 0); }, false},
      {"leaf_width_256", [](std::string& b) { Put32(b, EntryWord(1), 256); }, false},
      {"leaves_wider_than_the_file", [](std::string& b) { Put32(b, EntryWord(1), 2); }, false},
      {"value_count_above_the_total", [](std::string& b) { AddToWord(b, EntryWord(3), 1); }, false},
      {"total_above_the_value_count", [](std::string& b) { Put32(b, EntryWord(2), 0xFFFFFFFF); }, true},
      {"sets_beyond_the_values", [](std::string& b) {
         // Both counts drop to 1 so that they agree with each other; only node 0's set of two
         // values shows that they are too small.
         Put32(b, EntryWord(2), 1);
         Put32(b, EntryWord(3), 1);
       }, false},
      {"set_size_255", [](std::string& b) { b[ReadyNodeAt(b, 0) + 3] = static_cast<char>(255); }, false},
      {"sets_out_of_order", [](std::string& b) { Put32(b, ReadyNodeAt(b, 1), 1); }, false},
      {"nodes_off_their_boundary", [](std::string& b) { AddToWord(b, EntryWord(4), 2); }, false},
      {"nodes_past_the_end", [](std::string& b) { Put32(b, EntryWord(4), 0xFFFFFFFC); }, false},
      {"values_at_an_odd_offset", [](std::string& b) { AddToWord(b, EntryWord(5), 1); }, false},
      {"values_past_the_end", [](std::string& b) { Put32(b, EntryWord(5), static_cast<uint32_t>(b.size())); }, false},
      {"leaves_past_the_end", [](std::string& b) { Put32(b, EntryWord(6), static_cast<uint32_t>(b.size())); }, false},
      {"reserved_word_set", [](std::string& b) { Put32(b, EntryWord(7), 1); }, false},
      {"child_node_past_the_end", [](std::string& b) { Put16(b, ReadyNodeAt(b, 0) + 6, 3); }, false},
      {"child_leaf_past_the_end", [](std::string& b) { Put16(b, ReadyNodeAt(b, 2) + 6, -5); }, false},
      {"child_leaf_n_is_the_last_leaf", [](std::string& b) { Put16(b, ReadyNodeAt(b, 2) + 6, -4); }, true},
      {"feature_at_the_count", [](std::string& b) { b[ReadyNodeAt(b, 1) + 10] = kSmallFeatures; }, false},
      {"self_loop", [](std::string& b) { Put16(b, ReadyNodeAt(b, 1) + 6, 1); }, false},
      {"cycle_back_to_the_root", [](std::string& b) { Put16(b, ReadyNodeAt(b, 2) + 8, 0); }, false},
      {"child_before_its_parent_without_cycle", [](std::string& b) { Put16(b, ReadyNodeAt(b, 2) + 6, 1); }, true},
      {"trailing_bytes", [](std::string& b) { b += "xyz"; }, true},
  };
  return mutations;
}

TEST_F(CartCorrupt, ReadyMutationsAreRefusedOrWalkSafely) {
  const std::string valid = ReadyBytes("multiple\n" + std::string(kSmallTree));
  for (const Mutation& mutation : ReadyMutations()) {
    SCOPED_TRACE(mutation.name);
    std::string bytes = valid;
    mutation.apply(bytes);
    // Declared before the tree and alive until the end of the round, because an accepted tree is
    // walked in these bytes.
    const ReadyBuffer buffer(bytes);
    CartTree tree{};
    g_largest_request = 0;
    ASSERT_EQ(buffer.Read(&tree, 1, kSmallFeatures), mutation.accepted ? 1 : 0);
    EXPECT_LE(g_largest_request, kSmallAllocationLimit);
    if (!mutation.accepted) {
      EXPECT_TRUE(IsZeroed(tree));
      continue;
    }
    ExpectEveryWalkEndsInALeaf(tree);
    free_tree(&tree);
  }
}

TEST_F(CartCorrupt, EveryTruncationOfAReadyFileIsRefused) {
  const std::string valid = ReadyBytes(kThreeTrees);
  for (size_t length = 0; length < valid.size(); ++length) {
    const ReadyBuffer buffer(valid.substr(0, length));
    CartTree trees[3]{};
    EXPECT_EQ(buffer.Read(trees, 3, 2), 0) << length;
    // With a cut in a later part, the earlier trees of the file must be cleared as well.
    for (const CartTree& tree : trees) EXPECT_TRUE(IsZeroed(tree));
  }
  // Bytes off a node boundary are refused, not read unaligned.
  const ReadyBuffer buffer(std::string("\0\0", 2) + valid);
  CartTree trees[3]{};
  // The words start on a 4-byte boundary, so two bytes further on they do not. The content there
  // is the complete valid file, leaving alignment as the only ground for refusal.
  EXPECT_EQ(read_ready_trees(trees, reinterpret_cast<const uint8_t*>(buffer.words.data()) + 2,
                             static_cast<uint32_t>(valid.size()), 3, 2),
            0);
}

}  // namespace
}  // namespace cart_tree_test
