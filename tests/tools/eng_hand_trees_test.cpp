// The hand-made trees of the US English common data: what each decides for
// the feature vectors the engine builds.
#include "lib/eng_hand_trees.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lib/cart_trainer.h"
#include "lib/eng_pos_lists.h"
#include "lib/tree_writer.h"

namespace eng_hand_trees_test {
namespace {

constexpr uint16_t kNone = 0xFFFF;

qx::tools::TreeRecord Parse(const std::string& text) {
  qx::tools::TreeFileRecord file;
  std::string error;
  EXPECT_TRUE(qx::tools::ParseTreeText(text, &file, &error)) << error;
  EXPECT_FALSE(file.multiple);
  return file.trees.empty() ? qx::tools::TreeRecord{} : file.trees[0];
}

// A vector of `size` features, 0 except those given.
std::vector<uint16_t> Features(size_t size, const std::map<int, uint16_t>& set, uint16_t fill = 0) {
  std::vector<uint16_t> features(size, fill);
  for (const auto& [index, value] : set) features[static_cast<size_t>(index)] = value;
  return features;
}

TEST(EngHandTrees, HomographVote) {
  const qx::tools::TreeRecord tree = Parse(qx::tools::HomographTreeText());
  struct Case {
    uint16_t previous_class;  // feature 5
    uint16_t candidate;       // feature 13, the candidate's homograph group
    uint16_t vote;
  };
  const Case cases[] = {
      {12, 4, 4},     {7, 7, 7},      {12, 2, 2},     {12, 9, kNone},  // after a determiner or possessive
      {2, 9, 9},      {8, 12, 12},    {8, 4, kNone},                   // after a modal or pronoun
      {3, 10, 10},    {3, 2, 2},      {3, 9, kNone},                   // after "be"
      {1, 4, kNone},  {0, 9, kNone},  {12, kNone, kNone},              // elsewhere, or no group
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qx::tools::CartPredict(tree, Features(15, {{5, c.previous_class}, {13, c.candidate}}, kNone)), c.vote)
        << c.previous_class << " " << c.candidate;
  }
}

TEST(EngHandTrees, SentenceBoundary) {
  const qx::tools::TreeRecord tree = Parse(qx::tools::SentenceBoundaryTreeText());
  // Features: 0 length before, 1 its case type, 2-4 its lists (first, second,
  // any), 5 a period inside it, 8 the case type after, 14 its word class.
  struct Case {
    const char* what;
    std::map<int, uint16_t> features;
    uint16_t boundary;
  };
  const Case cases[] = {
      {"after a title", {{0, 2}, {1, 3}, {2, 1}, {4, 1}, {8, 3}, {14, 3}}, 0},
      {"before small letters", {{0, 4}, {1, 2}, {8, 2}, {14, 0}}, 0},
      {"after an initial", {{0, 1}, {1, 1}, {8, 3}, {14, 3}}, 0},
      {"after a lone small letter", {{0, 1}, {1, 2}, {8, 3}, {14, 3}}, 1},
      {"company ending before a name", {{0, 3}, {1, 3}, {3, 1}, {4, 1}, {8, 3}, {14, 3}}, 1},
      {"company ending before a number", {{0, 3}, {1, 3}, {3, 1}, {4, 1}, {8, 4}, {14, 9}}, 0},
      {"other abbreviation before a name", {{0, 3}, {1, 3}, {4, 1}, {8, 3}, {14, 3}}, 0},
      {"other abbreviation before a pronoun", {{0, 3}, {1, 3}, {4, 1}, {8, 3}, {14, 2}}, 1},
      {"dotted word before a determiner", {{0, 3}, {1, 1}, {5, 1}, {8, 3}, {14, 6}}, 1},
      {"dotted word before a name", {{0, 3}, {1, 1}, {5, 1}, {8, 3}, {14, 3}}, 0},
      {"plain word", {{0, 5}, {1, 2}, {8, 3}, {14, 3}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(qx::tools::CartPredict(tree, Features(16, c.features)), c.boundary) << c.what;
}

TEST(EngHandTrees, BreakIndex) {
  using qx::tools::kPosClassConjunction;
  using qx::tools::kPosClassNoun;
  using qx::tools::kPosClassPreposition;
  using qx::tools::kPosClassVerb;
  // Features: 3 syllables before, 7 syllables after up to the next break, 9
  // and 10 the classes around the boundary, 11 the multiword flag.
  struct Case {
    const char* what;
    std::map<int, uint16_t> features;
    uint16_t score;
  };
  const Case cases[] = {
      {"before a conjunction", {{3, 4}, {7, 4}, {9, kPosClassNoun}, {10, kPosClassConjunction}}, 600},
      {"conjunction too close", {{3, 3}, {7, 9}, {9, kPosClassNoun}, {10, kPosClassConjunction}}, 100},
      {"preposition after a noun", {{3, 7}, {7, 7}, {9, kPosClassNoun}, {10, kPosClassPreposition}}, 600},
      {"preposition after a verb", {{3, 7}, {7, 7}, {9, kPosClassVerb}, {10, kPosClassPreposition}}, 100},
      {"preposition too close", {{3, 6}, {7, 9}, {9, kPosClassNoun}, {10, kPosClassPreposition}}, 100},
      {"inside a word group", {{3, 9}, {7, 9}, {10, kPosClassConjunction}, {11, 1}}, 100},
      {"between nouns", {{3, 9}, {7, 9}, {9, kPosClassNoun}, {10, kPosClassNoun}}, 100},
  };
  // The US tree reads 15 features, the British one the first 13 of them.
  for (const int count : {15, 13}) {
    const qx::tools::TreeRecord tree = Parse(qx::tools::BreakIndexTreeText(count));
    for (const Case& c : cases) {
      EXPECT_EQ(qx::tools::CartPredict(tree, Features(count, c.features)), c.score) << c.what << ", " << count;
    }
  }
}

}  // namespace
}  // namespace eng_hand_trees_test
