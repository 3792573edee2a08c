/*
 * Writes small decision trees as text, converts them to bytes and checks that the loaders put each
 * one in its own slot and stop at the first bad one. The table kTrees drives this: its order is
 * the load order, and a tree's index there becomes the value of its leaves, so an answer tells
 * which file it came from. The fixture writes a full set of files before each test. The break
 * index tree has its own loader and is tested apart.
 */
#include "core/dict/prosody_trees.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/runtime/file_layer.h"
#include "lib/tree_writer.h"
#include "support/byte_order.h"
#include "support/data_file.h"
#include "support/temp_dir.h"

namespace prosody_trees_test {
namespace {

::testing::Environment* const kSettledByteOrder =
    ::testing::AddGlobalTestEnvironment(new qx::test::SettledByteOrder);

struct TreeName {
  const char* file;
  CartTree ProsodyTrees::*pitch_slot;  // null: the duration tree of the class
  // -1 for the pitch trees; SlotOf looks at pitch_slot first, so it is not used as an index there.
  int duration_class;
  bool vector;
};

const CartTree& SlotOf(const ProsodyTrees& trees, const TreeName& name) {
  return name.pitch_slot != nullptr ? trees.*name.pitch_slot : trees.duration[name.duration_class];
}

// In load order; each tree's leaf tells which file it came from.
const TreeName kTrees[] = {
    {"pitch/nbt", &ProsodyTrees::nbt, -1, false},
    {"pitch/nbf", &ProsodyTrees::nbf, -1, true},
    {"pitch/bt", &ProsodyTrees::bt, -1, false},
    {"pitch/bf", &ProsodyTrees::bf, -1, true},
    {"pitch/qbt", &ProsodyTrees::qbt, -1, false},
    {"pitch/qbf", &ProsodyTrees::qbf, -1, true},
    {"pitch/sbt", &ProsodyTrees::sbt, -1, false},
    {"pitch/sbf", &ProsodyTrees::sbf, -1, true},
    {"duration/vshort", nullptr, kDurationVShort, false},
    {"duration/vlong", nullptr, kDurationVLong, false},
    {"duration/vdi", nullptr, kDurationVDi, false},
    {"duration/vsch", nullptr, kDurationVSch, false},
    {"duration/cstop", nullptr, kDurationCStop, false},
    {"duration/cfri", nullptr, kDurationCFri, false},
    {"duration/caff", nullptr, kDurationCAff, false},
    {"duration/cnas", nullptr, kDurationCNas, false},
    {"duration/capp", nullptr, kDurationCApp, false},
};

// A tree asking for the last feature its kind is given, with leaves that
// carry the tree's number.
std::string TreeText(int number, const TreeName& name) {
  // rfind from position 0 can only find the prefix at the very start. The vector flag is tested
  // first, since vector trees lie under "pitch/" too but have their own feature count.
  const int features = name.vector                                      ? kPitchVectorFeatureCount
                       : std::string(name.file).rfind("pitch/", 0) == 0 ? kPitchFeatureCount
                                                                        : kDurationFeatureCount;
  std::string leaf = "leaf";
  for (int i = 0; i < (name.vector ? kPitchPointCount : 1); ++i) {
    leaf += ' ';
    leaf += std::to_string(number * 100 + i);
  }
  // Both leaves are the same, so the value does not depend on how the question is answered; the
  // highest index of the kind is what tries the loader's limit. Tree 3, a vector tree, gets 300,
  // 301 and so on, one per pitch point; tree 8 gets the single value 800.
  std::string text = "tree\n feature ";
  text += std::to_string(features - 1);
  text += " > 0\n  ";
  text += leaf;
  text += "\n  ";
  text += leaf;
  text += '\n';
  return text;
}

class ProsodyTreeSet : public ::testing::Test {
 protected:
  void SetUp() override { WriteAll(); }
  void WriteAll() {
    for (int i = 0; i < 17; ++i) Write(kTrees[i].file, TreeText(i, kTrees[i]));
  }
  // A text that does not convert fails the test and writes no file. ASSERT_TRUE returns from the
  // function, which therefore has to be void.
  void Write(const std::string& file, const std::string& text) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(qx::tools::TreeTextToBytes(text, &bytes, &error)) << error;
    qx::test::WriteSealedFile(dir_, file + ".tree3", bytes);
  }
  std::string Folder() const { return dir_.path() + "/"; }

  qx::test::TempDir dir_;
};

TEST_F(ProsodyTreeSet, LoadsEveryTreeIntoItsSlot) {
  ProsodyTrees trees;
  ASSERT_EQ(load_trees(Folder().c_str(), &trees), 1);
  const std::vector<int16_t> features(kPitchVectorFeatureCount, 1);
  for (int i = 0; i < 17; ++i) {
    const CartTree& tree = SlotOf(trees, kTrees[i]);
    if (kTrees[i].vector) {
      uint16_t points[kPitchPointCount];
      vtbm_output(&tree, features.data(), points);
      EXPECT_EQ(points[0], i * 100) << kTrees[i].file;
      EXPECT_EQ(points[kPitchPointCount - 1], i * 100 + kPitchPointCount - 1) << kTrees[i].file;
    } else {
      EXPECT_EQ(tbm_output(&tree, features.data()), i * 100) << kTrees[i].file;
    }
  }
  EXPECT_EQ(unload_trees(&trees), 1);
  EXPECT_EQ(trees.nbf.leaves, nullptr);
}

TEST_F(ProsodyTreeSet, StopsAtTheFirstTreeThatFails) {
  struct Case {
    const char* name;
    int failing;       // index in load order
    std::string text;  // replacement text, empty to remove the file
  };
  const Case cases[] = {
      {"missing_file", 10, ""},
      {"vector_tree_of_another_width", 3, "tree\n leaf 1 2 3\n"},
      {"duration_tree_beyond_its_features", 16, "tree\n feature 9 > 0\n  leaf 1\n  leaf 2\n"},
      {"pitch_tree_beyond_its_features", 0, "tree\n feature 11 > 0\n  leaf 1\n  leaf 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the file that the previous case removed or replaced, so that one tree at a time is
    // bad.
    WriteAll();
    const std::string path = dir_.File(std::string(kTrees[c.failing].file) + ".tree3");
    if (c.text.empty()) {
      std::remove(path.c_str());
    } else {
      Write(kTrees[c.failing].file, c.text);
    }
    ProsodyTrees trees;
    EXPECT_EQ(load_trees(Folder().c_str(), &trees), -1);
    for (int i = 0; i < 17; ++i) {
      // Trees before the failing one stay loaded: when tree 10 is missing, slots 0 to 9 have
      // leaves and 10 to 16 have none. That is why unloading is still needed after -1.
      EXPECT_EQ(SlotOf(trees, kTrees[i]).leaves != nullptr, i < c.failing) << kTrees[i].file;
    }
    unload_trees(&trees);
  }
}

TEST_F(ProsodyTreeSet, BreakIndexTree) {
  Write("dict-eng/engbi", "tree\n feature 14 > 500\n  leaf 1\n  leaf 0\n");
  CartTree tree{};
  ASSERT_EQ(load_tree_bi(&tree, dir_.File("dict-eng/engbi.tree3").c_str(), kBreakIndexFeatureCount),
            1);
  std::vector<int16_t> features(kBreakIndexFeatureCount, 0);
  // Just above the limit of 500, so the question holds and the first leaf, 1, is the answer.
  features[14] = 501;
  EXPECT_EQ(tbm_output(&tree, features.data()), 1);
  EXPECT_EQ(unload_tree_bi(&tree), 1);
  EXPECT_EQ(tree.leaves, nullptr);

  // Index 14 needs a count of at least 15, so a count of 14 rejects the very file that loaded
  // above.
  EXPECT_EQ(load_tree_bi(&tree, dir_.File("dict-eng/engbi.tree3").c_str(), 14), -1);
  EXPECT_EQ(load_tree_bi(&tree, dir_.File("dict-eng/none.tree3").c_str(), 15), -1);
  EXPECT_EQ(load_tree_bi(&tree, nullptr, 15), -1);
}

}  // namespace
}  // namespace prosody_trees_test
