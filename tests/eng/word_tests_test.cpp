// Word tests, handle lists and clusters, word classes and surface forms.
#include <gtest/gtest.h>

#include <string>

#include "analysis_fixture.h"
#include "lang/eng/analysis/tag_set.h"
#include "lang/eng/analysis/word_class.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_tests.h"

namespace qx::test::eng::word_tests_test {
namespace {

// One table drives seven tests of the same word, so that words on which similar-sounding routines
// disagree stand out.
TEST(WordTests, CaseAndLetters) {
  struct Case {
    const char* word;
    int32_t type;
    int32_t vowel_in_word;
    int32_t vowels;
    int32_t all_alpha;
    int32_t all_upper_case;
    int32_t alpha_upper;
    int32_t alpha_lower;
  };
  // "Rhythm" has a vowel for IsVowelInWord, which accepts y, but counts 0 in GetVowelNumber. "1-2"
  // and "AB12" pass IsAllUpperCase because they hold no small letter, yet fail IsAllAlphaUpper,
  // which wants letters only. A capital after the first letter gives type 3, as in "iPod". The
  // byte \xC9 counts neither as a letter nor as a vowel.
  const Case cases[] = {
      {"word", 1, 1, 1, 1, 0, 0, 1}, {"Word", 2, 1, 1, 1, 0, 0, 0},   {"WORD", 3, 1, 1, 1, 1, 1, 0},
      {"iPod", 3, 1, 2, 1, 0, 0, 0}, {"Rhythm", 2, 1, 0, 1, 0, 0, 0}, {"1-2", 0, 0, 0, 0, 1, 0, 0},
      {"AB12", 3, 1, 1, 0, 1, 0, 0}, {"", 0, 0, 0, 0, 0, 0, 0},       {"caf\xC9", 1, 1, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(GetWordType(c.word), c.type);
    EXPECT_EQ(IsVowelInWord(c.word), c.vowel_in_word);
    EXPECT_EQ(GetVowelNumber(c.word), c.vowels);
    EXPECT_EQ(IsAllAlpha(c.word), c.all_alpha);
    EXPECT_EQ(IsAllUpperCase(c.word), c.all_upper_case);
    EXPECT_EQ(IsAllAlphaUpper(c.word), c.alpha_upper);
    EXPECT_EQ(IsAllAlphaLower(c.word), c.alpha_lower);
  }
  // The length limits the test to the start of the text: the first two characters are letters, and
  // the third is the digit that fails it.
  EXPECT_EQ(IsAllAlpha2Len("ab1", 2), 1);
  EXPECT_EQ(IsAllAlpha2Len("ab1", 3), 0);
  EXPECT_EQ(GetCharNumber("a-b-c", '-'), 2);
  // Letters map to 1 to 26 whatever their case, the apostrophe has a value of its own, and a
  // hyphen gives 0.
  EXPECT_EQ(GetWordFeatureVal('a'), 1);
  EXPECT_EQ(GetWordFeatureVal('Z'), 26);
  EXPECT_EQ(GetWordFeatureVal('\''), 28);
  EXPECT_EQ(GetWordFeatureVal('-'), 0);
  char out[8];
  MakeUpperCase(out, "aB1c");
  EXPECT_STREQ(out, "AB1C");
  MakeLowerCase(out, "aB1C");
  EXPECT_STREQ(out, "ab1c");
}

TEST(WordTests, RevStrAndBackStr) {
  // RevStr works in place, so the text must be a writable array and not a string literal.
  char text[] = "abcdef";
  // Both positions are included: 1 to 3 covers "bcd", which becomes "dcb" while the rest stays.
  EXPECT_EQ(RevStr(text, 1, 3), 1);
  EXPECT_STREQ(text, "adcbef");
  EXPECT_EQ(RevStr(text, -1, 3), 0);
  // The terminator is no character: reversing up to it is refused.
  EXPECT_EQ(RevStr(text, 0, 6), 0);
  // Swapping the terminator to the front would have left an empty text; the refused call changes
  // nothing.
  EXPECT_STREQ(text, "adcbef");
  EXPECT_EQ(MyStrBackStr("Walking", "ING", 3), 1);
  EXPECT_EQ(MyStrBackStr("ing", "ing", 3), 0);  // the text must be longer
}

TEST(WordTests, NamedEntityForm) {
  struct Case {
    const char* word;
    int32_t form;
  };
  // Capitals inside a word are accepted after a name prefix, as in "McDonald" and "DeGaulle", but
  // not in "JoHn". Initials need more than one letter with its full stop, so "A.B." passes and
  // "A." does not, though a bare "X" does.
  const Case cases[] = {{"John", 1}, {"IBM", 1},   {"A.B.", 1},   {"AT&T", 1},  {"McDonald", 1}, {"O'Neil", 1},
                        {"X", 1},    {"iPod", 0},  {"A.", 0},     {"Mary2", 0}, {"JoHn", 0},     {"DeGaulle", 1},
                        {"", 0},     {"john", 0}};
  for (const Case& c : cases) EXPECT_EQ(IsNamedEntityForm(c.word), c.form) << c.word;
}

TEST(WordTests, ListsAndVerbPositions) {
  EXPECT_EQ(IsPREFIX("Inter"), 1);
  EXPECT_EQ(IsHAVE("hasn't"), 1);
  EXPECT_EQ(IsGPW("stop"), 1);
  EXPECT_EQ(IsAOF("never"), 1);
  EXPECT_EQ(IsAPW("very"), 1);
  EXPECT_EQ(IsVFW("the"), 1);
  EXPECT_EQ(IsVFW("their"), 1);  // a possessive
  EXPECT_EQ(IsVFW("them"), 1);
  EXPECT_EQ(IsVFW("dog"), 0);
  EXPECT_EQ(IsNPW("of"), 1);
  EXPECT_EQ(IsNPW("beautiful"), 1);  // surface form 3
  EXPECT_EQ(IsNPW("every"), 1);
  EXPECT_EQ(IsNPW("run"), 0);
  // The second argument is the next word, and both a null pointer and an empty text are accepted
  // for it. Some words count alone, such as "let"; "they" counts by what follows, with "will" or
  // "do" but not with "go".
  EXPECT_EQ(IsVPW("let", nullptr), 1);
  EXPECT_EQ(IsVPW("can", ""), 1);
  EXPECT_EQ(IsVPW("can", "not"), 1);
  EXPECT_EQ(IsVPW("wo", "n't"), 1);
  EXPECT_EQ(IsVPW("they", "will"), 1);
  EXPECT_EQ(IsVPW("they", "do"), 1);
  EXPECT_EQ(IsVPW("they", "go"), 0);
  EXPECT_EQ(IsCandidate4MD("need", "to"), 1);
  EXPECT_EQ(IsCandidate4MD("will", "go"), 0);  // a modal counts alone only without a next word
  EXPECT_EQ(IsCandidate4CD("Seven"), 1);
}

TEST(HandleLists, OptimisedListsAndClusters) {
  uint8_t out[kEtaPosListSize];
  // Optimising folds verb tags together: VBP becomes VB and VBN becomes VBD. The three handles
  // shrink to two because VBP turns into the VB that is already listed.
  const uint8_t first[] = {kPosVB, kPosVBP, kPosVBN, kPosListEnd};
  EXPECT_EQ(MakeOptHandleList(out, first), 2);
  EXPECT_EQ(out[0], kPosVB);
  EXPECT_EQ(out[1], kPosVBD);
  EXPECT_EQ(out[2], kPosListEnd);
  // The order matters: VBP comes first and is written as VB, then the plain VB is added without a
  // check, so the list holds it twice.
  const uint8_t second[] = {kPosVBP, kPosVB, kPosListEnd};
  EXPECT_EQ(MakeOptHandleList(out, second), 2);  // only mapped handles drop as duplicates
  EXPECT_EQ(out[0], kPosVB);
  EXPECT_EQ(out[1], kPosVB);
  // The output still holds two handles from the call above, so an empty input has to write the end
  // mark at the front.
  const uint8_t empty[] = {kPosListEnd};
  EXPECT_EQ(MakeOptHandleList(out, empty), 0);
  EXPECT_EQ(out[0], kPosListEnd);

  // Groups NN | VBP VBN | JJ.
  const uint8_t pos_list[] = {kPosNN, kPosGroupSeparator, kPosVBP, kPosVBN, kPosGroupSeparator, kPosJJ, kPosListEnd};
  HandleClusters clusters;
  // Each group between separators becomes one cluster, numbered from 0, with its tags folded as in
  // MakeOptHandleList. Votes start at 0.
  GetHandleCluster(&clusters, pos_list);
  ASSERT_EQ(clusters.count, 3);
  EXPECT_EQ(clusters.clusters[1].handles[0], kPosVB);
  EXPECT_EQ(clusters.clusters[1].handles[1], kPosVBD);
  EXPECT_EQ(clusters.clusters[1].votes, 0);
  // The handle searched for is folded as well; otherwise VBP and VBN would miss the cluster that
  // now stores VB and VBD.
  EXPECT_EQ(SearchHandleCluster(&clusters, kPosVBP), 1);  // VBP finds the cluster holding VB
  EXPECT_EQ(SearchHandleCluster(&clusters, kPosVBN), 1);
  EXPECT_EQ(SearchHandleCluster(&clusters, kPosJJ), 2);
  EXPECT_EQ(SearchHandleCluster(&clusters, kPosRB), -1);
  EXPECT_EQ(IsInHandleList4Poly(clusters.clusters[1].handles, 10), 1);
  // The second argument limits how many entries are looked at, and a separator counts as one. VBP
  // is the third entry, so 3 reaches it and 2 does not.
  EXPECT_EQ(IsInHandleList(pos_list, 3, kPosVBP), 1);
  EXPECT_EQ(IsInHandleList(pos_list, 2, kPosVBP), 0);

  EtaMorphNode node{};
  std::memcpy(node.pos_list, pos_list, sizeof pos_list);
  // Works on the node's own list without building clusters, but numbers the groups the same way:
  // JJ is in the third group, so the result is 2, and a missing handle gives -1.
  EXPECT_EQ(SearchNode4Handle(&node, kPosJJ), 2);
  EXPECT_EQ(SearchNode4Handle(&node, kPosVBN), 1);
  EXPECT_EQ(SearchNode4Handle(&node, kPosRB), -1);

  PairwiseHandleAttribute attributes;
  // Each part of speech receives the number of its cluster, or -1 when there is none, as for the
  // adverb here.
  GetPairwiseHandleAttribute(&attributes, &clusters);
  EXPECT_EQ(attributes.noun, 0);
  EXPECT_EQ(attributes.verb, 1);
  EXPECT_EQ(attributes.adjective, 2);
  EXPECT_EQ(attributes.adverb, -1);
  EXPECT_EQ(attributes.past_verb_elsewhere, 0);  // VBD is in the verb cluster itself
  EXPECT_EQ(attributes.proper_noun_elsewhere, 0);

  // NN | NNP: a proper noun besides the noun reading; VB | VBD: a past form elsewhere.
  const uint8_t elsewhere[] = {kPosNN, kPosGroupSeparator, kPosNNP, kPosGroupSeparator, kPosVB,
                               kPosGroupSeparator, kPosVBD, kPosListEnd};
  // The same cluster object is filled again. VB and VBD now sit in clusters 2 and 3, so the past
  // form counts as elsewhere, which it did not while they shared one cluster.
  GetHandleCluster(&clusters, elsewhere);
  GetPairwiseHandleAttribute(&attributes, &clusters);
  EXPECT_EQ(attributes.proper_noun_elsewhere, 1);
  EXPECT_EQ(attributes.past_verb_elsewhere, 1);
}

TEST(HandleLists, ClustersStayWithinTheirSize) {
  // A POS list without separators and more handles than a cluster holds.
  uint8_t long_list[kEtaPosListSize];
  for (int i = 0; i < kEtaPosListSize - 1; ++i) long_list[i] = static_cast<uint8_t>(i);
  long_list[kEtaPosListSize - 1] = kPosListEnd;
  HandleClusters clusters;
  GetHandleCluster(&clusters, long_list);
  ASSERT_EQ(clusters.count, 1);
  // The last slot is kept for the end mark, so a cluster stores at most kClusterHandles - 1
  // handles and the surplus is dropped.
  EXPECT_EQ(clusters.clusters[0].handles[kClusterHandles - 1], kPosListEnd);
  // Separators only: every cluster is empty, and there are no more than the table holds.
  uint8_t separators[kEtaPosListSize];
  // This list has no end mark at all, so the scan has to stop at a size limit.
  std::memset(separators, kPosGroupSeparator, sizeof separators);
  GetHandleCluster(&clusters, separators);
  EXPECT_LE(clusters.count, kMaxHandleClusters);
}

TEST(WordClass, ClassesWithTheirNeighbours) {
  struct Case {
    const char* previous;
    const char* word;
    const char* next;
    int32_t word_class;
  };
  // A null neighbour means there is none. The neighbours can change the class of the same word:
  // "'s" is 3 after "it" or "what", 8 after "let" and 7 after "John" or alone, and "than" goes
  // from 5 to 11 after "rather". Case matters for "I", which is 8 where "i" is 1.
  const Case cases[] = {
      {nullptr, "", nullptr, 0},          {nullptr, "I", nullptr, 8},        {nullptr, "i", nullptr, 1},
      {nullptr, "wo", "n't", 2},          {nullptr, "ought", "to", 2},       {"need", "to", nullptr, 2},
      {nullptr, "can", nullptr, 2},       {nullptr, "was", nullptr, 3},      {nullptr, "both", nullptr, 4},
      {nullptr, "every", nullptr, 12},    {nullptr, "never", nullptr, 6},    {nullptr, "their", nullptr, 7},
      {nullptr, "one", nullptr, 8},       {nullptr, "that", nullptr, 11},    {nullptr, "forty", nullptr, 9},
      {"rather", "than", nullptr, 11},    {nullptr, "than", nullptr, 5},     {nullptr, "3rd", nullptr, 9},
      {nullptr, "a-b", nullptr, 10},      {nullptr, "dog", nullptr, 1},      {"it", "'s", nullptr, 3},
      {nullptr, "'s", nullptr, 7},        {"let", "'s", nullptr, 8},         {"John", "'s", nullptr, 7},
      {"what", "'s", nullptr, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetWordClass(c.previous, c.word, c.next), c.word_class)
        << (c.previous ? c.previous : "-") << " " << c.word << " " << (c.next ? c.next : "-");
  }
}

TEST(WordClass, SurfaceForms) {
  struct Case {
    const char* word;
    int32_t form;
  };
  // An ending alone does not decide the form: "relation" is 2 but "nation" is 1, and likewise
  // "quickly" against "holy" and "walking" against "sing". A word without a recognised form gets
  // 1, and only the empty text gets 0.
  const Case cases[] = {
      {"", 0},           {"loneliness", 2},  {"nation", 1},       {"relation", 2},   {"happiness", 2},
      {"NASA", 2},       {"beautiful", 3},   {"useful", 3},       {"musical", 3},    {"quickly", 4},
      {"holy", 1},       {"walking", 5},     {"sing", 1},         {"pianist", 6},    {"pianists", 6},
      {"cat", 1},        {"walked", 7},      {"cities", 8},       {"window", 1},     {"a1b2c", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(GetWordSurfaceForm(c.word), c.form) << c.word;
  // 0 stands for no word and 1 for a word outside the function-word table; table words start at 2
  // plus their row. "about" is the first row and "without" the last, so a word added to the table
  // changes these numbers.
  EXPECT_EQ(GetWordItself(""), 0);
  EXPECT_EQ(GetWordItself("about"), 2);
  EXPECT_EQ(GetWordItself("without"), 2 + ETA_WC_FUNCTION_TBLLEN - 1);
  EXPECT_EQ(GetWordItself("dog"), 1);
}

}  // namespace
}  // namespace qx::test::eng::word_tests_test
