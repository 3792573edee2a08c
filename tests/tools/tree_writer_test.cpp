/*
 * Checks the conversion of a written tree description into the binary form that the CART reader
 * loads. One group of tests compares the bytes with a layout spelled out by hand, so a change of
 * format shows at the byte where it happens. Others pass the bytes to read_tree_data, question the
 * loaded tree with tbm_output or Search_CART and release it with free_tree. Bad texts must fail
 * with a message that names the line at fault. The last group runs the qx_tree program through the
 * shell in a temporary folder and compares its file with the library's bytes plus a check trailer.
 */
#include "lib/tree_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dict/cart_tree.h"
#include "core/runtime/file_layer.h"
#include "lib/data_seal.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace tree_writer_test {
namespace {

::testing::Environment* const kSettledByteOrder =
    ::testing::AddGlobalTestEnvironment(new qx::test::SettledByteOrder);

// Each value keeps its low 8 bits, so letters such as 'D' and values up to 0xFF can stand in one
// list without narrowing errors.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(TreeWriter, WritesTheFileLayoutByteForByte) {
  std::string bytes;
  std::string error;
  ASSERT_TRUE(
      qx::tools::TreeTextToBytes("tree  # a set question, then a threshold question\n"
                                 "  feature 2 in {3 0x102}\n"
                                 "    leaf 5\n"
                                 "    feature 1 > -2\n"
                                 "      leaf 6\n"
                                 "      leaf 0xFFFF\n",
                                 &bytes, &error))
      << error;
  // Numbers are little-endian and a child that is leaf k is stored as -(k + 1): leaf 0 is FF FF,
  // leaf 1 is FE FF, leaf 2 is FD FF. The two kinds of question order their children differently.
  // The set question has its yes-child first (leaf 0, then node 1), the threshold question has it
  // second (leaf 2, then leaf 1).
  const std::string expected =
      Bytes({2, 0, 1, 2, 0, 0, 0}) +                            // N = 2, W = 1, S = 2
      Bytes({2, 'D', 0, 0, 2, 3, 0, 2, 1, 0xFF, 0xFF, 1, 0}) +  // yes: leaf 0 (A), no: node 1 (B)
      Bytes({1, 'T', 0xFE, 0xFF, 0, 0xFD, 0xFF, 0xFE, 0xFF}) +  // "> -2": yes is B (leaf 1)
      Bytes({5, 0, 6, 0, 0xFF, 0xFF});                          // leaves 0, 1, 2
  EXPECT_EQ(bytes, expected);
}

TEST(TreeWriter, MultipleFilesStartWithTheTreeCount) {
  std::string single;
  std::string multiple;
  std::string error;
  ASSERT_TRUE(qx::tools::TreeTextToBytes("tree\n leaf 7 8\n", &single, &error)) << error;
  // A tree of one leaf has no question records: N = 0, W = 2, S = 0, then the leaf's two 16-bit
  // values.
  EXPECT_EQ(single, Bytes({0, 0, 2, 0, 0, 0, 0, 7, 0, 8, 0}));
  ASSERT_TRUE(qx::tools::TreeTextToBytes("multiple\ntree\n leaf 7 8\n# second\ntree\n leaf 7 8\n",
                                         &multiple, &error))
      << error;
  // The count takes four bytes, and each tree after it has the same bytes as in a file of its own.
  EXPECT_EQ(multiple, Bytes({2, 0, 0, 0}) + single + single);
}

// Each comparison, stored as the file's "feature > threshold", answers as written.
TEST(TreeWriter, ComparisonsAnswerAsWritten) {
  // Features are whole numbers, so the other comparisons can be expressed through "greater than":
  // "< 5" is the opposite of "> 4", and ">= 5" is the same as "> 4". The rows sit on both sides of
  // each boundary, where a threshold wrong by one or a swapped branch changes the answer. The rows
  // near 32767 and -32768 do the same at the ends of the 16-bit range.
  const struct {
    const char* question;
    int16_t feature;
    bool yes;
  } cases[] = {
      {"< 5", 4, true},         {"< 5", 5, false},         {"<= 5", 5, true},
      {"<= 5", 6, false},       {"> 5", 6, true},          {"> 5", 5, false},
      {">= 5", 5, true},        {">= 5", 4, false},        {">= -32767", -32768, false},
      {"< 32767", 32766, true}, {"<= 32767", 32767, true}, {"> -32768", -32768, false},
      {"> -1", 0, true},        {"<= -1", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " with " + std::to_string(c.feature));
    std::string bytes;
    std::string error;
    ASSERT_TRUE(qx::tools::TreeTextToBytes(
        std::string("tree\n feature 0 ") + c.question + "\n  leaf 1\n  leaf 0\n", &bytes, &error))
        << error;
    CartTree tree{};
    uint32_t position = 0;
    ASSERT_EQ(read_tree_data(&tree, reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()), &position, 1, kCartAnyLeafWidth),
              1);
    // The yes-leaf holds 1 and the no-leaf 0, so the output is the answer itself. The address of
    // one number serves as the feature array because the tree asks about feature 0 alone.
    EXPECT_EQ(tbm_output(&tree, &c.feature), c.yes ? 1 : 0);
    free_tree(&tree);
  }
}

// Builds texts that sit exactly at or just past a limit, such as 256 set values where 255 are
// allowed.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct BadText {
  const char* name;
  std::string text;
  std::string error;  // the start of the message
};

// The list is built at the first call and then kept, since its long texts are assembled at run
// time.
const std::vector<BadText>& BadTexts() {
  static const std::vector<BadText> cases = {
      {"empty_text", "", "line 1: no tree"},
      {"empty_tree", "# nothing yet\ntree\n", "line 2: empty tree"},
      {"question_without_branches", "tree\n feature 0 > 1\n",
       "line 2: the question has no yes-branch"},
      {"question_without_no_branch", "tree\n feature 0 > 1\n  leaf 1\n",
       "line 2: the question has no no-branch"},
      {"unfinished_tree_before_the_next",
       "multiple\ntree\n feature 0 > 1\n  leaf 1\ntree\n leaf 2\n",
       "line 3: the question has no no-branch"},
      {"leaf_after_a_complete_tree", "tree\n leaf 1\n leaf 2\n",
       "line 3: the tree is already complete"},
      {"feature_256", "tree\n feature 256 > 1\n", "line 2: feature 256 is out of range"},
      {"negative_feature", "tree\n feature -1 in {1}\n", "line 2: feature -1 is out of range"},
      {"feature_beyond_the_declared_count", "tree features 4\n feature 4 in {1}\n",
       "line 2: feature 4 is out of range for a tree of 4 features"},
      {"feature_not_a_number", "tree\n feature x > 1\n", "line 2: feature index 'x'"},
      {"unknown_comparison", "tree\n feature 0 = 1\n", "line 2: expected 'feature F"},
      {"question_too_short", "tree\n feature 0 >\n", "line 2: expected 'feature F"},
      {"threshold_beyond_16_bits", "tree\n feature 0 > 40000\n", "line 2: threshold '40000'"},
      {"threshold_that_cannot_be_stored", "tree\n feature 0 < -32768\n",
       "line 2: the question '< -32768' cannot be stored"},
      {"set_without_braces", "tree\n feature 0 in 1 2\n", "line 2: a value set is written"},
      {"set_value_beyond_16_bits", "tree\n feature 0 in {1 70000}\n", "line 2: set value '70000'"},
      {"set_of_256_values", "tree\n feature 0 in {" + Repeat("1 ", 256) + "}\n",
       "line 2: more than 255 values in a set"},
      {"leaf_without_values", "tree\n leaf\n", "line 2: a leaf needs at least one value"},
      {"leaf_value_not_a_number", "tree\n leaf 1x\n", "line 2: leaf value '1x'"},
      {"leaf_value_double_sign", "tree\n leaf --5\n", "line 2: leaf value '--5'"},
      {"leaf_of_256_values", "tree\n leaf" + Repeat(" 1", 256) + "\n",
       "line 2: more than 255 values in a leaf"},
      {"leaves_of_two_widths", "tree\n feature 0 > 1\n  leaf 1 2\n  leaf 3\n",
       "line 4: leaf has 1 values; the tree's leaves have 2"},
      {"leaf_before_tree", "\nleaf 1\n", "line 2: 'tree' must come before"},
      {"second_tree_in_a_single_file", "tree\n leaf 1\ntree\n leaf 2\n",
       "line 3: a second tree needs 'multiple'"},
      {"multiple_not_first", "tree\n leaf 1\nmultiple\n", "line 3: 'multiple' stands alone"},
      {"unknown_keyword", "tree\n branch 1\n", "line 2: expected 'tree', 'feature' or 'leaf'"},
      {"feature_count_0", "tree features 0\n", "line 1: feature count '0' is not 1..256"},
      {"too_many_questions", "tree\n" + Repeat("feature 0 > 0\nleaf 1\n", 32768) + "leaf 2\n",
       "line 65536: more than 32767 questions in one tree"},
  };
  return cases;
}

TEST(TreeWriter, BadTextIsReportedWithItsLine) {
  for (const BadText& c : BadTexts()) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    std::string error;
    EXPECT_FALSE(qx::tools::TreeTextToBytes(c.text, &bytes, &error));
    // Just the start is compared, so an entry may stop before the rest of the wording. A message
    // shorter than the entry still fails.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
  }
}

TEST(TreeWriter, LargestTreeIsWritten) {
  // 32767 questions in a chain and 32768 leaves: the last leaf is child -32768.
  const std::string text = "tree\n" + Repeat("feature 0 > 0\nleaf 1\n", 32767) + "leaf 2\n";
  std::string bytes;
  std::string error;
  // The text has no indentation: the order of the lines alone gives the shape, with the yes-branch
  // straight after its question and the no-branch after that.
  ASSERT_TRUE(qx::tools::TreeTextToBytes(text, &bytes, &error)) << error;
  CartTree tree{};
  uint32_t position = 0;
  ASSERT_EQ(read_tree_data(&tree, reinterpret_cast<const uint8_t*>(bytes.data()),
                           static_cast<uint32_t>(bytes.size()), &position, 1, kCartAnyLeafWidth),
            1);
  // 0 > 0 is false, so the search takes the no-branch at all 32767 questions and ends at leaf
  // 32767, counted from 0. That leaf alone holds 2, the others hold 1, so a wrong turn anywhere
  // changes the output as well.
  const int16_t low = 0;
  EXPECT_EQ(Search_CART(&tree, &low), 32767);
  EXPECT_EQ(tbm_output(&tree, &low), 2);
  free_tree(&tree);
}

// The command-line program, run as a user would.
class TreeProgram : public ::testing::Test {
 protected:
  int Run(const std::string& arguments) {
    // The arguments go to the shell unquoted, so paths must not contain spaces. The redirection
    // empties the stderr file at each run, so Stderr() shows the latest run's messages.
    const std::string command =
        std::string(QX_BINARY_DIR) + "/tools/qx_tree " + arguments + " 2> " + dir_.File("stderr");
    const int status = std::system(command.c_str());
    // A run that did not end by a normal exit gives -1, which differs from any exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Stderr() const { return qx::test::TempDir::Read(dir_.File("stderr")); }
  qx::test::TempDir dir_;
};

TEST_F(TreeProgram, WritesTheTreeOfTheText) {
  const std::string text = "tree\n feature 3 in {1 4 7}\n  leaf 1 2\n  leaf 3 4\n";
  const std::string input = dir_.Write("t.txt", text);
  const std::string output = dir_.File("t.tree3");
  ASSERT_EQ(Run(input + " " + output), 0) << Stderr();
  std::string expected;
  std::string error;
  ASSERT_TRUE(qx::tools::TreeTextToBytes(text, &expected, &error));
  // The program's file is the writer's bytes followed by a trailer made for the bare file name, so
  // the name here has to follow the name in `output`.
  EXPECT_EQ(qx::test::TempDir::Read(output), qx::tools::WithCheckTrailer("t.tree3", expected));
}

TEST_F(TreeProgram, RefusesBadInputWithAMessage) {
  const std::string input = dir_.Write("bad.txt", "tree\n feature 300 > 1\n  leaf 1\n  leaf 2\n");
  const std::string output = dir_.File("bad.tree3");
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {input + " " + output, "line 2: feature 300 is out of range"},
      {dir_.File("missing.txt") + " " + output, "cannot read"},
      {input, "usage: qx_tree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_NE(Run(c.arguments), 0);
    EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
    // All cases share this output path, so a file left by one case would also fail those after it.
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

}  // namespace
}  // namespace tree_writer_test
