// The tree trainer and the letter-to-sound builder: splits by entropy with
// single values and sets, trees the engine walks the same way, alignment of
// letters to leaves, and the scoring on held-out words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dict/cart_tree.h"
#include "lang/common/phone_set.h"
#include "lib/cart_trainer.h"
#include "lib/lts_align.h"
#include "lib/lts_trainer.h"
#include "lib/tree_writer.h"
#include "support/byte_order.h"

namespace lts_trainer_test {
namespace {

::testing::Environment* const kSettledByteOrder =
    ::testing::AddGlobalTestEnvironment(new qx::test::SettledByteOrder);

using qx::tools::CartExamples;
using qx::tools::CartOptions;
using qx::tools::LtsWord;
using qx::tools::TreeRecord;

std::vector<uint8_t> Phones(std::initializer_list<const char*> names) {
  std::vector<uint8_t> codes;
  for (const char* name : names) codes.push_back(qx::eng::PhoneCodeOf(name));
  return codes;
}

// Two features: the class is 1 when feature 0 is in `ones`, else 2; feature
// 1 is noise.
CartExamples Examples(const std::vector<uint16_t>& ones) {
  // Eight values times five noise values make 40 examples, stored row by row: the features of
  // example i are at 2i and 2i + 1. With ones = {3}, five examples are of class 1 and 35 of class
  // 2.
  CartExamples examples;
  examples.feature_count = 2;
  for (uint16_t value = 0; value < 8; ++value) {
    for (uint16_t noise = 0; noise < 5; ++noise) {
      examples.features.push_back(value);
      examples.features.push_back(noise);
      examples.classes.push_back(std::find(ones.begin(), ones.end(), value) != ones.end() ? 1 : 2);
    }
  }
  return examples;
}

// The engine's walk of the encoded tree.
int32_t EngineWalk(const TreeRecord& record, const std::vector<uint16_t>& features) {
  // Encodes the tree and reads it back with the engine's own reader, so a test that compares this
  // result with CartPredict checks the file format along with the walk.
  std::string bytes = qx::tools::EncodeTree(record);
  CartTree tree{};
  uint32_t position = 0;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
  // returns a leaf cannot do.
  EXPECT_EQ(read_tree_data(&tree, reinterpret_cast<const uint8_t*>(bytes.data()),
                               static_cast<uint32_t>(bytes.size()), &position, 2, 1),
            1);
  // The engine takes signed 16-bit features, so they are copied over; a value above 32767 would
  // turn negative.
  std::vector<int16_t> signed_features(features.begin(), features.end());
  const int32_t leaf = tbm_output(&tree, signed_features.data());
  free_tree(&tree);
  return leaf;
}

TEST(CartTrainer, SplitsOnTheInformativeFeature) {
  CartOptions options;
  // The limits fit what Examples makes: feature values stay below 8 and classes below 3.
  options.value_limit = 8;
  options.class_limit = 3;
  options.min_leaf = 1;
  const TreeRecord tree = qx::tools::TrainCart(Examples({3}), options);
  // Fatal, because nodes[0] is read next. One question is enough here, as value 3 alone separates
  // the classes and the noise tells nothing.
  ASSERT_EQ(tree.nodes.size(), 1u);
  EXPECT_EQ(tree.nodes[0].feature, 0);
  EXPECT_EQ(tree.nodes[0].question, 'D');
  EXPECT_EQ(tree.nodes[0].values, (std::vector<uint16_t>{3}));
  for (uint16_t value = 0; value < 8; ++value) {
    // The same features go through the trainer's own prediction and the engine's walk, and both
    // must give the same class.
    const std::vector<uint16_t> features = {value, 4};
    const uint16_t expected = value == 3 ? 1 : 2;
    EXPECT_EQ(qx::tools::CartPredict(tree, features), expected) << value;
    EXPECT_EQ(EngineWalk(tree, features), expected) << value;
  }
}

TEST(CartTrainer, SetsSingleValuesAndSmallestLeaves) {
  struct Case {
    std::vector<uint16_t> ones;
    // A node needs this many examples before a set of values is tried. With 1 the root may ask for
    // a set; 1 << 30 is far above the 40 examples, so single values are all that is left.
    int set_min_examples;
    int min_leaf;
    size_t nodes;
    // Left empty where the root is not checked, either because the order of the single-value
    // questions is left open or because there is no root question.
    std::vector<uint16_t> root_values;
  };
  const Case cases[] = {
      // Large nodes ask for a set: one question.
      {{1, 2, 5}, 1, 1, 1, {1, 2, 5}},
      // Without sets, one value a question.
      {{1, 2, 5}, 1 << 30, 1, 3, {}},
      // No side may hold fewer than 6 examples: 5 of class 1 cannot split off.
      {{4}, 1 << 30, 6, 0, {}},
  };
  for (const Case& c : cases) {
    CartOptions options;
    options.value_limit = 8;
    options.class_limit = 3;
    options.min_leaf = c.min_leaf;
    options.set_min_examples = c.set_min_examples;
    const CartExamples examples = Examples(c.ones);
    const TreeRecord tree = qx::tools::TrainCart(examples, options);
    EXPECT_EQ(tree.nodes.size(), c.nodes);
    // A question turns one leaf into two, so there is always one leaf more than there are
    // questions; a tree without questions has one.
    EXPECT_EQ(tree.leaves.size(), tree.nodes.size() + 1);
    if (!c.root_values.empty()) {
      EXPECT_EQ(tree.nodes[0].values, c.root_values);
    }
    // The lone leaf answers class 2, as 35 of the 40 examples have it. The five others are then
    // predicted wrongly, so the exact check below is skipped.
    if (tree.nodes.empty()) {
      EXPECT_EQ(tree.leaves[0], 2);  // the majority
      continue;
    }
    for (size_t i = 0; i < examples.size(); ++i) {
      const std::vector<uint16_t> features(examples.features.begin() + static_cast<std::ptrdiff_t>(2 * i),
                                           examples.features.begin() + static_cast<std::ptrdiff_t>(2 * i + 2));
      EXPECT_EQ(qx::tools::CartPredict(tree, features), examples.classes[i]);
    }
  }
}

TEST(LtsBuilder, WorkingForms) {
  struct Case {
    const char* word;
    const char* form;
  };
  // An empty form means the word is not used. The two long words pin the length limit: 29 letters
  // pass and 30 do not. "Mc" becomes "MAC" in McAdam but not in mcx, and an apostrophe is kept
  // inside a word but is not enough alone.
  const Case cases[] = {
      {"cat", "CAT"},     {"McAdam", "MACADAM"}, {"mcx", "MCX"},   {"don't", "DON'T"},
      {"a-b", ""},        {"", ""},              {"'", ""},        {"abcdefghijklmnopqrstuvwxyzabc", "ABCDEFGHIJKLMNOPQRSTUVWXYZABC"},
      {"abcdefghijklmnopqrstuvwxyzabcd", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(qx::tools::LtsWorkingForm(c.word), c.form) << c.word;
}

// Each letter has one reading throughout these words: A is AE1, O is AA1, C is K, and X gives the
// two phones K and S. The leaves start empty, for Align to fill in.
std::vector<LtsWord> SmallWords() {
  return {
      {"CAT", Phones({"K", "AE1", "T"}), {}},  {"BAT", Phones({"B", "AE1", "T"}), {}},
      {"TAB", Phones({"T", "AE1", "B"}), {}},  {"CAB", Phones({"K", "AE1", "B"}), {}},
      {"BOX", Phones({"B", "AA1", "K", "S"}), {}}, {"FOX", Phones({"F", "AA1", "K", "S"}), {}},
      {"OX", Phones({"AA1", "K", "S"}), {}},   {"TAX", Phones({"T", "AE1", "K", "S"}), {}},
      {"BOB", Phones({"B", "AA1", "B"}), {}},  {"COT", Phones({"K", "AA1", "T"}), {}},
  };
}

TEST(LtsBuilder, AlignsLettersToLeaves) {
  std::vector<LtsWord> words = SmallWords();
  qx::tools::LtsAligner aligner;
  std::vector<std::string> forms;
  std::vector<std::vector<uint8_t>> phones;
  for (const LtsWord& word : words) {
    forms.push_back(word.form);
    phones.push_back(word.phones);
  }
  // Training is repeated on the same aligner, which Align then uses; the rounds come before any
  // alignment is asked for.
  for (int round = 0; round < 5; ++round) aligner.Train(forms, phones);
  std::vector<uint8_t> leaves;
  ASSERT_TRUE(aligner.Align("BOX", Phones({"B", "AA1", "K", "S"}), &leaves));
  // One leaf a letter: four phones fall on three letters because X takes K and S together as leaf
  // 51, which differs from leaf 50 for the plain K of CAT.
  EXPECT_EQ(leaves, (std::vector<uint8_t>{24, 3, 51}));  // B, AA1, K S
  ASSERT_TRUE(aligner.Align("CAT", Phones({"K", "AE1", "T"}), &leaves));
  EXPECT_EQ(leaves, (std::vector<uint8_t>{50, 6, 67}));
  // More phones than two a letter, and a letter outside the alphabet.
  EXPECT_FALSE(aligner.Align("A", Phones({"EY1", "B", "IY1"}), &leaves));
  // Three phones on three characters would fit by count, so it is the hyphen that makes this one
  // fail.
  EXPECT_FALSE(aligner.Align("A-B", Phones({"EY1", "B", "IY1"}), &leaves));
}

TEST(LtsBuilder, TreesReadTheirTrainingWords) {
  std::vector<LtsWord> words = SmallWords();
  qx::tools::LtsAligner aligner;
  std::vector<std::string> forms;
  std::vector<std::vector<uint8_t>> phones;
  for (const LtsWord& word : words) {
    forms.push_back(word.form);
    phones.push_back(word.phones);
  }
  for (int round = 0; round < 5; ++round) aligner.Train(forms, phones);
  // The trees learn from the leaves written here, so this has to succeed for each word before
  // TrainLtsTrees is called.
  for (LtsWord& word : words) ASSERT_TRUE(aligner.Align(word.form, word.phones, &word.leaves)) << word.form;
  qx::tools::LtsTrainOptions options;
  // Trees are looked up by letter, so the result must keep alphabet order however the work is
  // shared among the threads.
  options.threads = 3;
  const std::vector<TreeRecord> trees = qx::tools::TrainLtsTrees(words, options);
  // The letters A to Z take places 0 to 25, and there is one more tree after them.
  ASSERT_EQ(trees.size(), 27u);
  for (const LtsWord& word : words) {
    // The trees see the words they were trained on, whose letters have one reading each, so an
    // exact match can be asked for.
    EXPECT_EQ(qx::tools::PredictLtsLeaves(trees, word.form), word.leaves) << word.form;
  }
  const qx::tools::LtsScore score = qx::tools::ScoreLts(trees, words);
  EXPECT_EQ(score.words, 10);
  EXPECT_EQ(score.words_right, 10);
  EXPECT_EQ(score.phone_errors, 0);
  // A letter no word has is silent.
  EXPECT_EQ(trees['Z' - 'A'].leaves, (std::vector<uint16_t>{1}));
  // The file holds the tree count and the trees.
  const qx::tools::TreeFileRecord file = qx::tools::LtsTreeFile(trees);
  EXPECT_TRUE(file.multiple);
  EXPECT_EQ(file.trees.size(), 27u);
}

TEST(LtsBuilder, ScoresWordsAndPhonesWithAndWithoutStress) {
  // One-leaf trees: A reads AE1, B reads B, every other letter is silent.
  std::vector<TreeRecord> trees(27);
  // A tree with one leaf and no question gives the same answer whatever the neighbouring letters
  // are. Leaf 1 is the silent one.
  for (TreeRecord& tree : trees) tree.leaves = {1};
  trees[0].leaves = {6};
  trees[1].leaves = {24};
  const std::vector<LtsWord> words = {
      {"AB", Phones({"AE1", "B"}), {}},        // right
      {"BA", Phones({"B", "AE0"}), {}},        // the stress is wrong
      {"ABC", Phones({"AE1", "B", "K"}), {}},  // a phone is missing
  };
  const qx::tools::LtsScore score = qx::tools::ScoreLts(trees, words);
  EXPECT_EQ(score.words, 3);
  EXPECT_EQ(score.words_right, 1);
  EXPECT_EQ(score.words_right_base, 2);
  // The words have 2 + 2 + 3 = 7 phones. BA is read as B AE1 where AE0 is wanted, an error that
  // goes away once stress is ignored; ABC misses its K because C is silent, an error either way.
  // That gives 2 errors with stress and 1 without.
  EXPECT_EQ(score.phones, 7);
  EXPECT_EQ(score.phone_errors, 2);
  EXPECT_EQ(score.phone_errors_base, 1);
  // The shares follow from the counts above: 1 of 3 words and 5 of 7 phones, then 2 of 3 and 6 of
  // 7 without stress.
  EXPECT_EQ(qx::tools::FormatLtsScore(score),
            "3 held-out words: 33.3% of words and 71.4% of phones right (stress aside: 66.7% and 85.7%)");
  EXPECT_EQ(qx::tools::LtsLeavesToPhones({6, 24}), Phones({"AE1", "B"}));
}

}  // namespace
}  // namespace lts_trainer_test
