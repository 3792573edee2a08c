// Korean break-index prediction over hand-written sentences and hand-made
// break trees: the tree's class corrected by the lexical rules, touching
// words, the codes of a sentence's end, forced joints, markup and
// preprocessor breaks, the phrase-length cap; and the lexical lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "kor/kor_call_fixture.h"
#include "lang/kor/break_index.h"
#include "lang/kor/kor_words.h"

namespace qx::test::kor::break_index_test {
namespace {

using namespace qx::kor;

using BreakIndexTest = KoreanTableSuite;

// The break classes of a sentence under a constant tree.
std::vector<int32_t> Classes(KorCall& c, const std::vector<WordSpec>& words, int tree_value,
                             bool touching = false) {
  // Words and tree go in first, since tagging and the class prediction both work on the call they
  // fill.
  c.SetWords(words, touching);
  // The tree gives the same class at every joint, so a result that differs from tree_value comes
  // from the rules applied after the tree.
  c.SetBreakTree(ConstantTree(12, tree_value));
  EXPECT_EQ(GetPosTagging(c.call(), nullptr), 1);
  // The array has room for the longest sentence; only the first words.size() entries are returned,
  // one class per word for the joint after it, so the tests compare exact vectors.
  int32_t classes[kMaxWords] = {};
  EXPECT_EQ(ParseBreakIndex_CART(c.voice(), c.call(), classes), 1);
  return {classes, classes + words.size()};
}

// The break codes after Predict_BreakIndex.
std::string Codes(KorCall& c) {
  // One character per word, so the codes of a whole sentence compare as a single string.
  std::string codes;
  for (int w = 0; w < c.korean().word_count; ++w) codes += static_cast<char>(c.word(w).break_code);
  return codes;
}

// The ranks come from CheckTimeNoun, where a larger number is a finer unit: 월 is 2 and 일 is 3.
// Both orders run under a tree of class 0, so each 1 or 2 here is the work of the rules.
TEST_F(BreakIndexTest, TimeUnitsJoinFromCoarseToFine) {
  KorCall forward;
  EXPECT_EQ(Classes(forward,
                    {{"2014년", "이천십사년", {{"2014", "nb"}, {"년", "nu"}}},
                     {"3월", "삼월", {{"3", "nb"}, {"월", "nu"}}},
                     {"5일", "오일", {{"5", "nb"}, {"일", "nu"}}}},
                    0),
            (std::vector<int32_t>{1, 1, 3}));
  // A finer unit before a coarser one breaks (the break right before the
  // sentence's end is made minor).
  KorCall backward;
  // Going from 5일 to 3월 the rank falls from 3 to 2, which gives class 2. The joint after 3월 also
  // goes from finer to coarser, but it is the last one before the end and so shows 1.
  EXPECT_EQ(Classes(backward,
                    {{"5일", "오일", {{"5", "nb"}, {"일", "nu"}}},
                     {"3월", "삼월", {{"3", "nb"}, {"월", "nu"}}},
                     {"2014년", "이천십사년", {{"2014", "nb"}, {"년", "nu"}}}},
                    0),
            (std::vector<int32_t>{2, 1, 3}));
}

// Here the tree is the real one and not a constant, so the expected classes depend on both the
// tree file and the lexical rules; a change to either can move them.
TEST_F(BreakIndexTest, TheHandMadeTreeOfTheKoreanData) {
  // tools/data/kor/break_tree.txt, which the Korean data build writes.
  std::ifstream in(std::string(QX_SOURCE_DIR) + "/tools/data/kor/break_tree.txt", std::ios::binary);
  std::ostringstream tree;
  tree << in.rdbuf();
  // A file that cannot be opened leaves the string empty, so this check stops the test here
  // instead of letting each case fail on an empty tree.
  ASSERT_FALSE(tree.str().empty());
  struct Case {
    const char* name;
    std::vector<WordSpec> words;
    std::vector<int32_t> classes;
  };
  // Each vector has one class per word: 0 joins, 1 is a minor break, 2 a major one, and the last
  // word has 3 for the sentence's end.
  const Case cases[] = {
      // A connective ending after a long stretch breaks major; particles
      // minor.
      {"ending",
       {{"그는", "", {{"그", "np"}, {"는", "pt"}}},
        {"학교에서", "", {{"학교", "nc"}, {"에서", "pa"}}},
        {"돌아오면서", "", {{"돌아오", "vb"}, {"면서", "ec"}}},
        {"친구를", "", {{"친구", "nc"}, {"를", "po"}}},
        {"만났다", "", {{"만나", "vb"}, {"았", "ep"}, {"다", "ef"}}}},
       {1, 1, 2, 1, 3}},
      // A determiner and an adnominal ending join their nouns.
      {"adnominal",
       {{"새", "", {{"새", "dn"}}},
        {"책을", "채글", {{"책", "nc"}, {"을", "po"}}},
        {"읽은", "일근", {{"읽", "vb"}, {"은", "ed"}}},
        {"사람", "", {{"사람", "nc"}}}},
       {0, 1, 0, 3}},
      // A comma breaks major.
      {"comma",
       {{"비가", "", {{"비", "nc"}, {"가", "ps"}}},
        {"오고,", "", {{"오", "vb"}, {"고", "ec"}, {",", "sc"}}},
        {"바람이", "", {{"바람", "nc"}, {"이", "ps"}}},
        {"분다", "", {{"불", "vb"}, {"ㄴ다", "ef"}}}},
       {1, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    // Each case gets its own call, so no words, tags or breaks carry over from the case before.
    KorCall call;
    call.SetWords(c.words, false);
    call.SetBreakTree(tree.str());
    ASSERT_EQ(GetPosTagging(call.call(), nullptr), 1) << c.name;
    int32_t classes[kMaxWords] = {};
    ASSERT_EQ(ParseBreakIndex_CART(call.voice(), call.call(), classes), 1) << c.name;
    EXPECT_EQ(std::vector<int32_t>(classes, classes + c.words.size()), c.classes) << c.name;
  }
}

// The tree says 2, yet a single word gets class 3 because it ends the sentence. Predict_BreakIndex
// then picks the code from the tags: sq makes a question, ef a sentence end with or without a full
// stop, and a full stop after a noun is not enough for one.
TEST_F(BreakIndexTest, ASentenceEndsByItsLastTag) {
  struct Case {
    const char* name;
    std::vector<Morph> morphemes;
    uint8_t code;
  };
  const Case cases[] = {
      {"a question", {{"가", "vb"}, {"아", "ef"}, {"?", "sq"}}, kBreakQuestion},
      {"a final ending", {{"가", "vb"}, {"다", "ef"}}, kBreakSentenceEnd},
      {"a final ending and a full stop", {{"가", "vb"}, {"다", "ef"}, {".", "se"}}, kBreakSentenceEnd},
      {"no final ending", {{"학교", "nc"}, {".", "se"}}, kBreakNoEnding},
  };
  for (const Case& t : cases) {
    KorCall c;
    // This call also prepares the words, tree and tags that Predict_BreakIndex works on below, so
    // it has to come first.
    EXPECT_EQ(Classes(c, {{"가다", "", t.morphemes}}, 2), (std::vector<int32_t>{3})) << t.name;
    ASSERT_EQ(Predict_BreakIndex(c.voice(), c.call()), 1) << t.name;
    EXPECT_EQ(c.word(0).break_code, t.code) << t.name;
    EXPECT_EQ(c.korean().phrase_count, 1) << t.name;
  }
}

// Words are set as touching and the tree says 2 throughout. The last case shows the default:
// without one of the special conditions the joint is 0, even against the tree.
TEST_F(BreakIndexTest, TouchingWordsHaveTheirOwnRules) {
  struct Case {
    const char* name;
    WordSpec first;
    int32_t expected;
  };
  const Case cases[] = {
      {"a comma", {"가,", "가", {{"가", "nc"}, {",", "sc"}}}, 2},
      {"a number with a counting syllable", {"3만", "삼만", {{"3만", "nb"}}}, 1},
      {"an exception class 8", {"가나", "", {{"가나", "nc"}}, {17, 17, 17, 17}}, 1},
      {"anything else, whatever the tree says", {"가나", "", {{"가나", "nc"}}}, 0},
  };
  for (const Case& t : cases) {
    KorCall c;
    // Only the first class is compared, the joint between the two words; the second word ends the
    // sentence.
    EXPECT_EQ(Classes(c, {t.first, {"다라", "", {{"다라", "vb"}}}}, 2, true)[0], t.expected) << t.name;
  }
}

// The pair is the particle 와 and the adverb 함께, which CheckIdiom accepts in that order. The joint
// inside the pair keeps the tree's 1; it is the joint after the adverb that rises to 2.
TEST_F(BreakIndexTest, AnIdiomPairMakesTheNextAdverbJointMajor) {
  const std::vector<WordSpec> words = {{"친구와", "", {{"친구", "nc"}, {"와", "pc"}}},
                                       {"함께", "", {{"함께", "ad"}}},
                                       {"학교", "", {{"학교", "nc"}}},
                                       {"가다", "", {{"가", "vb"}, {"다", "ef"}}}};
  KorCall c;
  EXPECT_EQ(Classes(c, words, 1), (std::vector<int32_t>{1, 2, 1, 3}));
  // Without the pair the adverb joint keeps the tree's class.
  std::vector<WordSpec> plain = words;
  // Replacing 와 with 도 breaks the pair and leaves the rest of the sentence alone, so the class of
  // the adverb falls back to 1.
  plain[0] = {"친구도", "", {{"친구", "nc"}, {"도", "px"}}};
  KorCall d;
  EXPECT_EQ(Classes(d, plain, 1)[1], 1);
}

TEST_F(BreakIndexTest, MarkupAndPreprocessorBreaks) {
  const std::vector<WordSpec> words = {{"가", "", {{"가", "ad"}}}, {"나", "", {{"나", "ad"}}},
                                       {"다", "", {{"다", "ad"}}}, {"라", "", {{"라", "ad"}}},
                                       {"마", "", {{"마", "ad"}}}};
  KorCall c;
  Classes(c, words, 0);
  // Breaks are indexed by the word they follow. The tree gives 0 here, so the sentence end after
  // the second word comes from the markup alone.
  c.call()->word_prosody.breaks[0] = 0;  // level 0: joined
  c.call()->word_prosody.breaks[1] = 3;  // level 3: a sentence end
  c.tpp().words[2].forced_break = -2;    // a short pause after the third word
  ASSERT_EQ(Predict_BreakIndex(c.voice(), c.call()), 1);
  // The codes ` and a end a phrase, while b and c do not. The five words therefore split after the
  // second and the third, and the phrases start at words 0, 2 and 3.
  EXPECT_EQ(Codes(c), std::string("c`ab") + static_cast<char>(kBreakNoEnding));
  EXPECT_EQ(c.word(0).forced_joint, 1);
  // Pauses are indexed by the word they come before, so the break after word 2 is stored at index
  // 3.
  EXPECT_EQ(c.call()->word_prosody.pause[3], 100);
  EXPECT_EQ(c.korean().phrase_count, 3);
  EXPECT_EQ(c.korean().phrases[1].first_word, 2);
  EXPECT_EQ(c.korean().phrases[2].first_word, 3);
  EXPECT_EQ(c.korean().phrases[2].word_count, 2);
}

// Index 0 of the pauses is the wait before the first word. The same call also clears
// url_continues, as next_url_continues is 0, so the wait does not repeat for the next sentence.
TEST_F(BreakIndexTest, AContinuedUrlWaitsBeforeTheFirstWord) {
  KorCall c;
  Classes(c, {{"가", "", {{"가", "nc"}}}}, 0);
  c.korean().url_continues = 1;
  c.korean().next_url_continues = 0;
  ASSERT_EQ(Predict_BreakIndex(c.voice(), c.call()), 1);
  EXPECT_EQ(c.call()->word_prosody.pause[0], 200);
  EXPECT_EQ(c.korean().url_continues, 0);
}

TEST_F(BreakIndexTest, ForcedJointsByTheReadingCodes) {
  KorCall c;
  // The first word ends in a code of class 6: every joint after it is forced
  // and a joint without a break becomes a minor break.
  Classes(c, {{"가", "", {{"가", "ad"}}, {0, 5}}, {"나", "", {{"나", "ad"}}, {0, 0}}}, 0);
  ASSERT_EQ(Predict_BreakIndex(c.voice(), c.call()), 1);
  EXPECT_EQ(c.word(0).forced_joint, 1);
  // With the first class held at 0, a second class of 6 forces the joint and 5 does not. A class
  // of 12 is out of range and answers 0.
  EXPECT_EQ(ForcedBreakFlag(0, 6), 1);
  EXPECT_EQ(ForcedBreakFlag(0, 5), 0);
  EXPECT_EQ(ForcedBreakFlag(12, 0), 0) << "a class past the table";
}

TEST_F(BreakIndexTest, ALongPhraseIsCut) {
  // Eleven words of 42 phones joined without breaks: past 840 phone units the
  // tenth word ends its phrase.
  std::string syllables;
  // Each syllable has three phones, so 14 of them make the 42 phones of a word, and ten words
  // reach 420 phones.
  for (int i = 0; i < 14; ++i) syllables += "각";
  std::vector<WordSpec> words(11, WordSpec{syllables.c_str(), "", {{syllables.c_str(), "ad"}}});
  KorCall c;
  Classes(c, words, 0);
  ASSERT_EQ(Predict_BreakIndex(c.voice(), c.call()), 1);
  // Index 9 is the tenth word, where the phrase is cut; the joint before it gets a minor break.
  // The eleventh word is left as a phrase of its own, which makes two.
  EXPECT_EQ(c.word(8).break_code, kBreakMinor);
  EXPECT_EQ(c.word(9).break_code, kBreakMajor);
  EXPECT_EQ(c.korean().phrase_count, 2);
}

// ---------------------------------------------------------------------------
// Lexical tests and lists.

TEST(BreakLexicon, Tests) {
  // The tag matters as well as the ending: 고 counts with pp but not with vb. Literals are
  // converted because the lexical functions take CP949 text.
  EXPECT_EQ(IsBreakEomi(Cp949("고"), TagIdx("pp")), 1);
  EXPECT_EQ(IsBreakEomi(Cp949("고"), TagIdx("vb")), 0);
  EXPECT_EQ(IsBreakEomi(Cp949("으니"), TagIdx("vb")), 1);
  EXPECT_EQ(IsBreakEomi(Cp949("는데"), TagIdx("vb")), 1);
  EXPECT_EQ(IsBreakEomi(Cp949("ㄴ지"), TagIdx("vb")), 1);
  EXPECT_EQ(IsBreakEomi(Cp949("어서"), TagIdx("vb")), 0);
  EXPECT_EQ(CheckIdiom(Cp949("와"), Cp949("함께")), 1);
  EXPECT_EQ(CheckIdiom(Cp949("과"), Cp949("별도")), 1);
  EXPECT_EQ(CheckIdiom(Cp949("함께"), Cp949("와")), 0);
  EXPECT_EQ(CheckIdiom(Cp949("와"), Cp949("함")), 0) << "whole morphemes only";
  EXPECT_EQ(CheckOneSNDNoun(Cp949("앞")), 1);
  EXPECT_EQ(CheckOneSNDNoun(Cp949("집")), 0);
  EXPECT_EQ(CheckTimeNext(Cp949("이후")), 1);
  // The result is the rank of the unit, with 0 for a word that is no time noun. The time unit rule
  // compares these ranks, so renumbering them changes which joints break.
  EXPECT_EQ(CheckTimeNoun(Cp949("초")), 8);
  EXPECT_EQ(CheckTimeNoun(Cp949("월")), 2) << "the first of a word listed twice";
  EXPECT_EQ(CheckTimeNoun(Cp949("일")), 3);
  EXPECT_EQ(CheckTimeNoun(Cp949("월요일")), 4);
  EXPECT_EQ(CheckTimeNoun(Cp949("집")), 0);
  // A miss is -1 here, not 0 as in the tests above. 등 counts only under the tag nd, while 때 is
  // also accepted as nc.
  EXPECT_EQ(CheckNDNoun(Cp949("등"), TagIdx("nd")), 2);
  EXPECT_EQ(CheckNDNoun(Cp949("등"), TagIdx("nc")), -1);
  EXPECT_EQ(CheckNDNoun(Cp949("때"), TagIdx("nc")), 2);
  const int32_t values[] = {0, 1, 0, 1, 0};
  // The third argument is one past the last index searched. Up to 5 both 1 and 3 are set and the
  // later one is returned; up to 3 only index 1 is within reach.
  EXPECT_EQ(FindBreak_By_UnitNum(values, 0, 5), 3);
  EXPECT_EQ(FindBreak_By_UnitNum(values, 0, 3), 1);
  EXPECT_EQ(FindBreak_By_UnitNum(values, 4, 5), 4) << "none: the last index";
  EXPECT_EQ(CheckBreak1Context('B', 7), 1);
  EXPECT_EQ(CheckBreak1Context('E', 7), 0);
  EXPECT_EQ(CheckBreak1Context('S', 4), 0);
}

// Equal neighbours pass, because the comparison is strict; the time nouns need this, as one word
// is listed twice there. The count is checked against the list's size since the two are separate
// values.
template <typename List, typename Key>
void ExpectSorted(const List& list, int count, Key key, const char* name) {
  EXPECT_EQ(static_cast<int>(list.size()), count) << name;
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); }))
      << name;
}

// Where a literal count follows, adding or removing an entry means changing that number too; the
// other lists are only held to their own count constant.
TEST(BreakLexicon, ListsAreSortedWithTheirCounts) {
  const auto self = [](std::string_view w) { return w; };
  ExpectSorted(words::kOneSyllableNouns, words::kOneSyllableNounsCount, self, "one-syllable nouns");
  EXPECT_EQ(words::kOneSyllableNounsCount, 17);
  ExpectSorted(words::kTimeFollowers, words::kTimeFollowersCount, self, "time followers");
  EXPECT_EQ(words::kTimeFollowersCount, 10);
  ExpectSorted(words::kCountingSyllables, words::kCountingSyllablesCount, self, "counting syllables");
  ExpectSorted(words::kBreakEomiLast, words::kBreakEomiLastCount, self, "ending syllables");
  ExpectSorted(words::kBreakEomiWhole, words::kBreakEomiWholeCount, self, "whole endings");
  // Entries that carry a rank or tag beside the word are ordered by the text alone.
  ExpectSorted(words::kTimeNouns, words::kTimeNounCount, [](const words::RankedWord& w) { return w.text; },
               "time nouns");
  EXPECT_EQ(words::kTimeNounCount, 59);
  ExpectSorted(words::kDependentNouns, words::kDependentNounCount, [](const words::TaggedWord& w) { return w.text; },
               "dependent nouns");
  EXPECT_EQ(words::kDependentNounCount, 24);
}

}  // namespace
}  // namespace qx::test::kor::break_index_test
