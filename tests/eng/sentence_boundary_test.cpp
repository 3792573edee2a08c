// Sentence-boundary detection: the hand rules at ".", "?", "!", ";" and
// "...", the decision tree where they are silent (the fixture tree: no
// boundary before a word in small letters or after a listed abbreviation),
// the word classes, case and punctuation types of the tree's features, and
// how the sentence-end recogniser ends sentences.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/eng/preprocess/sentence_boundary.h"
#include "preprocess_fixture.h"

namespace qx::test::eng::sentence_boundary_test {
namespace {

class SentenceBoundary : public PreprocessorSuite {
 protected:
  // The decision at the mark that starts at `mark` in the text.
  int32_t Decide(const std::string& text, size_t mark) {
    EngTPPToken token;
    GetEojeolSameType(&token, text.c_str() + mark, static_cast<uint32_t>(mark), kScanSentenceEnd, nullptr,
                      text.c_str());
    return EngTPP_IsSBD(sentence_, &token, text.c_str() + mark, static_cast<uint32_t>(mark));
  }
};

TEST_F(SentenceBoundary, HandRulesAndTree) {
  struct Case {
    const char* text;
    const char* mark;  // the text from the mark on
    char decision;
  };
  const Case cases[] = {
      {"left.Then", ".Then", 'P'},              // a small-letter word, a capital right after
      {"x.y", ".y", 'N'},                       // a letter right after
      {"Neither do I. but", ". but", 'P'},      // "neither do I."
      {"U.S. and", ". and", 'N'},               // before "and"
      {"Why? because", "? because", 'P'},       // "?" attached
      {"Why ? because", " ? because", 'N'},     // not attached: the tree, a small word follows
      {"the end.", ".", 'P'},                   // nothing follows
      {"the end.\n\nNext", ".\n\nNext", 'N'},   // the paragraph break ends it
      {"the end.   next", ".   next", 'P'},     // two or more blanks
      {"page.5", ".5", 'N'},                    // digits right after a word
      {"A. B. Smith", ". B.", 'N'},             // initials
      {"(x). The", ". The", 'P'},               // three attached tokens, a capital after a blank
      {"the end. 'Then", ". 'Then", 'P'},       // an opening quote and a capital
      {"Dr. Smith", ". Smith", 'N'},            // the tree: a listed abbreviation
      {"He arrived. Then", ". Then", 'P'},      // the tree: a capital after an ordinary word
      {"It is big. then", ". then", 'N'},       // the tree: a small word follows
      {"U.S. Army", ". Army", 'N'},             // "U.S" listed for its exact spelling
      {"u.s. Army", ". Army", 'P'},             // ... and only for that
      {"wait... What", "... What", 'P'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const size_t mark = text.rfind(c.mark);
    ASSERT_NE(mark, std::string::npos);
    EXPECT_EQ(Decide(text, mark), c.decision);
  }
}

TEST_F(SentenceBoundary, WordClassesAndTypes) {
  struct Case {
    const char* word;
    int32_t sbd_class;
  };
  const Case cases[] = {
      {"the", 0},     {"and", 8},        {"he", 3},         {"to", 17},     {"1990", 9},    {"NASA", 3},
      {".", 17},      {",", 11},         {"'", 15},         {":", 12},      {"(", 13},      {")", 14},
      {"kindness", 1}, {"loneliness", 1}, {"artist", 1},    {"useless", 5}, {"going", 5},   {"hi", 0},
      {"quickly", 5}, {"dog", 0},        {"he's", 3},       {"and'll", 8},  {"he'd", 3},    {"don't", 0},
      {"x'y", 0},     {"#x", 16},        {"'tis", 15},      {"", 16},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSBDClass(c.word), c.sbd_class) << c.word;

  struct Token {
    const char* text;
    int32_t case_type;
    int32_t punc_type;
  };
  const Token tokens[] = {{"ABC", 1, -1}, {"abc", 2, -1}, {"Abc", 3, -1}, {"aBc", 5, -1}, {"12", 4, -1},
                          {".", 5, 1},    {"?", 5, 2},    {"!", 5, 3},    {";", 5, 4},    {":", 5, 5},
                          {"\"", 5, 6},   {"-", 5, 7},    {"..", 5, -1}};
  for (const Token& t : tokens) {
    EngTPPToken token;
    GetEojeolSameType(&token, t.text, 0, kScanSentenceEnd, nullptr);
    EXPECT_EQ(GetCaseType(&token), t.case_type) << t.text;
    EXPECT_EQ(GetPuncType(&token), t.punc_type) << t.text;
  }
  EngTPPToken empty{};
  EXPECT_EQ(GetCaseType(&empty), -1);

  EXPECT_EQ(GetAbbrType("Dr"), 1);
  EXPECT_EQ(GetAbbrType("DR"), 1);  // rule 2: any case
  EXPECT_EQ(GetAbbrType("U.S"), 1);
  EXPECT_EQ(GetAbbrType("u.s"), 0);  // rule 1: the exact spelling
  EXPECT_EQ(GetAbbrType("Jr"), 2);
  EXPECT_EQ(GetAbbrType("e.g"), 4);
  EXPECT_EQ(GetAbbrType("dog"), 0);
  EXPECT_EQ(IsIncludePeriod("U.S"), 1);
  EXPECT_EQ(IsIncludePeriod(".US"), 0);
  EXPECT_EQ(IsIncludePeriod("US."), 0);
  EXPECT_EQ(GetDigitCnt("a1b22"), 3);
}

TEST_F(SentenceBoundary, FeaturesOfPrevCurAndNext) {
  SbdContext context{};
  GetEojeolSameType(&context.prev, "Dr", 0, kScanSentenceEnd, nullptr);
  GetEojeolSameType(&context.cur, ".", 2, kScanSentenceEnd, nullptr);
  int16_t features[kSbdFeatureCount];
  GetFeature4SBD(&context, features);
  const int16_t expected[kSbdFeatureCount] = {2, 3, 1, 0, 1, 0, -1, 0, -1, -1, -1, -1, -1, -1, -1, 1};
  for (int i = 0; i < kSbdFeatureCount; ++i) EXPECT_EQ(features[i], expected[i]) << i;
  GetEojeolSameType(&context.next, " and", 3, kScanSentenceEnd, nullptr);
  GetFeature4SBD(&context, features);
  EXPECT_EQ(features[7], 3);
  EXPECT_EQ(features[8], 2);
  EXPECT_EQ(features[14], 8);
}

TEST_F(SentenceBoundary, SentencesOfAText) {
  struct Case {
    const char* text;
    const char* sentences;
  };
  const Case cases[] = {
      {"Dr. Smith arrived.", "doctor|Smith|arrived/2"},
      {"U.S.A. is big.", "U.S.A|is|big/2"},
      {"He said 'yes.' Then left.", "He|said|yes/2 / Then|left/2"},
      {"Really\n\nNext one", "Really/2 / Next|one"},
      {"Really?\n\nNext one", "Really/3 / Next|one"},
      {"Stop! Go on", "Stop/4 / Go|on"},
      {"Stop!! Go", "Stop/4 / Go"},
      {"one; two", "one/2 / two"},
      {"wait... What", "wait/2 / What"},
      {"one\xA2\xFDtwo", "one / two"},
      {"left.Then x", "left/2 / Then|x"},
      {"It is big. then more", "It|is|big|then|more"},
      {"Why ? because", "Why|because"},
      {"...", ""},
      {"\n\nHello", "Hello"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sentences(c.text), c.sentences) << c.text;
}

}  // namespace
}  // namespace qx::test::eng::sentence_boundary_test
