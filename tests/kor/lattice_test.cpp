// The lattice and its Viterbi scores: node kinds, the hand rules' outcomes,
// ties, and predecessors beyond a full left-neighbour list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kor/kor_fixture.h"

namespace qx::test::kor::lattice_test {
namespace {

using LatticeTest = TaggerSuite;

// Nodes set by hand: node 0 the start, the last one the end.
class HandLattice {
 public:
  explicit HandLattice(KorTaggerStruct& record, int32_t count) : r_(record) {
    r_.node_count = count;
    for (int32_t n = 0; n < count; ++n) {
      LatticeNode& node = r_.nodes[n];
      node = LatticeNode{};
      node.kind = 'x';
      node.best = -1;
      node.tag = Tag("nc");
      node.right[0] = -1;
      node.left[0] = -1;
      node.run_class = 'H';
      node.first_syllable = node.last_syllable = 1;
    }
    r_.nodes[0].tag = Tag("INI");
    r_.nodes[count - 1].tag = Tag("FIN");
    r_.nodes[count - 1].kind = 'o';
  }
  LatticeNode& operator[](int32_t n) { return r_.nodes[n]; }
  void Link(int32_t from, std::initializer_list<int32_t> to) {
    int32_t k = 0;
    for (const int32_t n : to) r_.nodes[from].right[k++] = static_cast<int16_t>(n);
    r_.nodes[from].right[k] = -1;
  }

 private:
  KorTaggerStruct& r_;
};

TEST_F(LatticeTest, HangulRunFollowedByDigitsIsOneEojeol) {
  const std::string johab = Johab("학교123 나라");
  ASSERT_EQ(MAT_TAG(johab.c_str(), ClassesOf(johab).c_str(), records_.tagger.get()), 1);
  const KorTaggerStruct& r = *records_.tagger;
  for (int32_t n = 1; n + 1 < r.node_count; ++n) {
    const LatticeNode& node = r.nodes[n];
    if (node.run_start == 0) {
      EXPECT_EQ(node.kind, 'x') << node.text;
    }
    if (node.run_class == 'N') {
      EXPECT_EQ(node.kind, 'o');
    }
  }
  EXPECT_EQ(TagSentence("학교123 나라"), "학교/nc+123/nb | 나라/nc");
}

// What the lattice holds for the Hangul run that begins at byte `start` of
// the sentence: each node's morpheme and its links, told relative to the
// run (the run's first nodes from the token before it, and "end" for a link
// past the run), so that two places of one run compare equal.
std::string RunNodes(const KorTaggerStruct& r, int32_t start) {
  int32_t first = -1;
  int32_t last = -1;
  for (int32_t n = 1; n + 1 < r.node_count; ++n) {
    if (r.nodes[n].run_start != start) continue;
    if (first < 0) first = n;
    last = n;
  }
  if (first < 0) return "no run";
  std::string out;
  const auto link = [&](int32_t to) { return to > last ? std::string("end") : std::to_string(to - first); };
  for (int32_t n = first; n <= last; ++n) {
    const LatticeNode& node = r.nodes[n];
    out += std::string(node.text) + "/" + std::to_string(TagIndex(node.tag)) + " " + std::to_string(node.prob) + " " +
           node.compound + " " + node.kind + " " + std::to_string(node.cand_start) + "-" +
           std::to_string(node.cand_end) + " " + std::to_string(node.first_syllable) + "-" +
           std::to_string(node.last_syllable) + " ->";
    for (int32_t k = 0; node.right[k] >= 0; ++k) out += " " + link(node.right[k]);
    out += " <-";
    for (int32_t k = 0; node.left[k] >= 0; ++k) out += node.left[k] < first ? " before" : " " + link(node.left[k]);
    out += "\n";
  }
  return out;
}

// A run met again in a sentence takes the nodes of its first analysis: they
// must be those a fresh analysis of the run gives in the same place.
TEST_F(LatticeTest, ARunMetAgainHasTheNodesOfAFreshAnalysis) {
  struct Case {
    const char* name;
    const char* repeated;  // the run's last place repeats an earlier one
    const char* once;      // the same run, in the same place after the same token, analysed once
    const char* run;
  };
  const Case cases[] = {
      {"a word after a blank", "학교에 사과를 학교에", "사과를 학교에", "학교에"},
      {"a word ending the sentence", "학교 사과 학교", "사과 학교", "학교"},
      {"a syllable between symbols", "가&가&가", "&가", "가"},
      {"a word ending an eojeol, then inside one", "가자 사과 가자123", "사과 가자123", "가자"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string run = Johab(c.run);
    std::string snapshots[2];
    for (int i = 0; i < 2; ++i) {
      const std::string johab = Johab(i == 0 ? c.repeated : c.once);
      ASSERT_EQ(MAT_TAG(johab.c_str(), ClassesOf(johab).c_str(), records_.tagger.get()), 1);
      snapshots[i] = RunNodes(*records_.tagger, static_cast<int32_t>(johab.rfind(run)));
    }
    EXPECT_NE(snapshots[0], "no run");
    EXPECT_EQ(snapshots[0], snapshots[1]);
  }
}

TEST_F(LatticeTest, OneNounIsThePath) {
  const std::string johab = Johab("집");
  ASSERT_EQ(MAT_TAG(johab.c_str(), ClassesOf(johab).c_str(), records_.tagger.get()), 1);
  int32_t path[kMaxPath];
  int32_t count = 0;
  ASSERT_EQ(GetBestPath(path, &count, records_.tagger.get()), 1);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(records_.tagger->nodes[path[0]].text, "jiB");
}

TEST_F(LatticeTest, RuleOutcomes) {
  struct Case {
    const char* name;
    const char* q_tag;  // nullptr: P is the start node's neighbour
    const char* p_tag;
    const char* p_text;
    char p_kind;
    const char* c_tag;
    const char* c_text;
    bool c_is_end;
    double added;  // to the tag transition; NAN: the floor value below
    double floor;
  };
  const Case cases[] = {
      {"a particle beginning an eojeol", "nc", "nc", "salaM", 'o', "ps", "i", false, NAN, -11.5},
      {"the floor into the end node", "nc", "nc", "salaM", 'o', "xn", "ye", true, NAN, -20.5},
      {"a particle after a noun", "INI", "nc", "salaM", 'x', "ps", "i", false, 0.0, 0},
      {"favoured", "INI", "ec", "g9", 'x', "vb", "ha", false, 1.0, 0},
      {"strongly favoured", "INI", "ac", "haNd9", 'x', "vb", "mo_", false, 10.0, 0},
      {"a bound noun right after a connective ending", "vb", "ec", "a", 'o', "nd", "juL", false, NAN, -11.5},
      {"a bound noun after an adnominal", "vb", "ed", "L", 'o', "nd", "juL", false, 0.0, 0},
  };
  for (const Case& c : cases) {
    HandLattice lattice(*records_.tagger, 4);
    lattice[1].tag = TagIdx(c.q_tag);
    lattice[2].tag = TagIdx(c.p_tag);
    std::strcpy(lattice[2].text, c.p_text);
    lattice[2].kind = c.p_kind;
    lattice[2].best = 1;
    const int32_t target = 3;
    lattice[target].tag = TagIdx(c.c_tag);
    std::strcpy(lattice[target].text, c.c_text);
    if (!c.c_is_end) records_.tagger->node_count = 5;  // node 3 is then not the end
    const double value = TransitionValue(*records_.tagger, 2, target);
    if (std::isnan(c.added)) {
      EXPECT_EQ(value, c.floor) << c.name;
    } else {
      const double base =
          tranprob()[static_cast<size_t>(TagIndex(lattice[2].tag))][static_cast<size_t>(TagIndex(lattice[target].tag))];
      EXPECT_DOUBLE_EQ(value, base + c.added) << c.name;
    }
  }
}

TEST_F(LatticeTest, EqualScoresKeepTheFirstPredecessor) {
  HandLattice lattice(*records_.tagger, 5);
  lattice.Link(0, {1, 2});
  lattice.Link(1, {3});
  lattice.Link(2, {3});
  lattice.Link(3, {4});
  Viterbi_QX(records_.tagger.get());
  EXPECT_EQ(lattice[3].best, 1);
}

// A node with more predecessors than its left-neighbour list keeps is still
// scored from all of them.
TEST_F(LatticeTest, PredecessorsBeyondAFullLeftListCount) {
  // 0 -> 1, 2; 1 -> 3..31; 2 -> 32..60; 3..60 -> 61; 61 -> 62 (the end).
  HandLattice lattice(*records_.tagger, 63);
  lattice.Link(0, {1, 2});
  for (int32_t n = 3; n <= 60; ++n) {
    lattice.Link(n, {61});
    lattice[n].prob = n >= 32 ? -1.0 : -5.0;
  }
  for (int32_t k = 0; k < kMaxNeighbours; ++k) {
    lattice[1].right[k] = static_cast<int16_t>(3 + k);
    lattice[2].right[k] = static_cast<int16_t>(32 + k);
  }
  lattice[1].right[kMaxNeighbours] = lattice[2].right[kMaxNeighbours] = -1;
  lattice.Link(61, {62});
  Viterbi_QX(records_.tagger.get());
  EXPECT_GE(lattice[61].best, 32);
  int32_t path[kMaxPath];
  int32_t count = 0;
  ASSERT_EQ(GetBestPath(path, &count, records_.tagger.get()), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(path[count - 1], 2);
}

TEST_F(LatticeTest, BrokenPathFails) {
  HandLattice lattice(*records_.tagger, 3);
  lattice.Link(0, {2});
  Viterbi_QX(records_.tagger.get());
  int32_t path[kMaxPath];
  int32_t count = 7;
  EXPECT_EQ(GetBestPath(path, &count, records_.tagger.get()), 1);
  EXPECT_EQ(count, 0);
  lattice.Link(0, {1});
  lattice.Link(1, {});
  Viterbi_QX(records_.tagger.get());
  EXPECT_EQ(GetBestPath(path, &count, records_.tagger.get()), -1);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace qx::test::kor::lattice_test
