// The preprocessor's string and token helpers: number shapes, clitics,
// bracket and quote searches, trimming, two-byte conversion, spelled
// lengths, and the look-back over the words before a position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"

namespace qx::test::eng::preprocess_helpers_test {
namespace {

using namespace qx::eng;

// Each text goes through all three number checks, because they disagree on purpose: one looks at
// the overall shape, one at correct grouping and leading zeros, and one at whether there is a
// decimal point.
TEST(StringHelpers, NumberShapes) {
  struct Case {
    const char* text;
    int32_t all_number;
    int32_t arithmetic;
    int32_t int_number;
  };
  // "1,2345" passes as a number and as an integer, but its group of four digits fails the
  // arithmetic check, as does the leading zero of "01". Empty text counts as an integer and as
  // neither of the others, so a caller that needs a digit must rule out empty text first.
  const Case cases[] = {
      {"1,234.5", 1, 1, 0},  {".5", 1, 1, 0},       {"1.2.3", 1, 0, 0},   {"1,", 0, 0, 0},
      {",1", 0, 0, 0},       {"1.", 0, 0, 0},       {"1,234", 1, 1, 1},   {"1,2345", 1, 0, 1},
      {"1,23", 1, 0, 1},     {"0", 1, 1, 1},        {"00", 1, 0, 1},      {"01", 1, 0, 1},
      {"0.5", 1, 1, 0},      {"1,234,567.89", 1, 1, 0}, {"1.234,5", 1, 0, 0}, {"", 0, 0, 1},
      {"12a", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsAllNumber(c.text), c.all_number);
    EXPECT_EQ(IsArithmeticNum(c.text), c.arithmetic);
    EXPECT_EQ(IsIntNumber(c.text), c.int_number);
  }
  char digits[16];
  // Digits are kept in order and the comma, the letter and the period are dropped.
  GetPureNum(digits, "1,2a3.4");
  EXPECT_STREQ(digits, "1234");
}

TEST(StringHelpers, CliticsAtAnApostrophe) {
  struct Case {
    char previous;
    const char* text;
    const char* clitic;
  };
  // The character before the apostrophe takes part in the choice: "'t" needs an n before it, and a
  // bare apostrophe is accepted after s. With '\0', no character before it, even "'s" is refused.
  // The clitic must also end where the letters end, so "'lly" gives nothing although it starts
  // with "'ll".
  const Case cases[] = {
      {'n', "'t go", "'t"}, {'s', "' car", "'"},  {'x', "'s", "'s"},    {'I', "'M ", "'M"},
      {'e', "'ll ", "'ll"}, {'e', "'lly", ""},    {'y', "'re.", "'re"}, {'I', "'ve", "'ve"},
      {'m', "'em!", "'em"}, {'x', "'t", ""},      {'s', "'x", ""},      {'\0', "'s", ""},
      {'d', "'d", "'d"},    {'a', "ab", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Four bytes hold the longest clitic, three characters such as "'ll", and the terminator. The
    // array starts uninitialised, so the comparison with "" also requires that a refusal writes an
    // empty string.
    char out[4];
    EXPECT_EQ(GetShortForm(out, c.previous, c.text), c.clitic[0] != '\0' ? 1 : 0);
    EXPECT_STREQ(out, c.clitic);
  }
}

TEST(StringHelpers, BracketsQuotesAndMarks) {
  // The result is the index of the closer counted from the text after the opening bracket, and 0
  // stands for none found. A square bracket closes as well as a round one.
  EXPECT_EQ(GetCloseParenthesis("ab) c"), 2);
  EXPECT_EQ(GetCloseParenthesis("a] c"), 1);
  EXPECT_EQ(GetCloseParenthesis("no closer"), 0);
  // A closing bracket too far away is not looked for, with or without a
  // blank after the opening one.
  for (const char* lead : {"", " "}) {
    // Without the blank the far closer lies at index kCloseParenthesisSearchLimit, just out of
    // reach. With the blank the near one lies at the limit less 1, the last index that is still
    // found.
    std::string far = std::string(lead) + std::string(kCloseParenthesisSearchLimit, 'x') + ")";
    EXPECT_EQ(GetCloseParenthesis(far.c_str()), 0) << lead;
    std::string near = std::string(lead) + std::string(kCloseParenthesisSearchLimit - 2, 'x') + ")";
    EXPECT_EQ(GetCloseParenthesis(near.c_str()), static_cast<int32_t>(near.size()) - 1) << lead;
  }
  // The quotation marks are at offsets 4 and 7. The second argument tells how many characters lie
  // before the pointer: from offset 10 there are marks to look back at, from offset 3 there are
  // none, and a count of 0 allows no look back.
  const char* text = "say \"hi\" now";
  EXPECT_EQ(IsCloseQuotationMark(text + 10, 10), 1);
  EXPECT_EQ(IsCloseQuotationMark(text + 3, 3), 0);
  EXPECT_EQ(IsCloseQuotationMark(text + 4, 0), 0);
  // The length bounds the search, so 2 leaves the period of "ab." out. The search also stops at
  // the terminator, which keeps a length of 5 on "a" harmless.
  EXPECT_EQ(IsEOSMarkIncluded("ab.", 3), 1);
  EXPECT_EQ(IsEOSMarkIncluded("ab.", 2), 0);
  EXPECT_EQ(IsEOSMarkIncluded("", 1), 0);
  EXPECT_EQ(IsEOSMarkIncluded("a", 5), 0);
}

TEST(StringHelpers, TrimmingAndBuilding) {
  char text[32];
  std::strcpy(text, "  \t ");
  StrTrimming(text);
  EXPECT_STREQ(text, "");
  std::strcpy(text, " \r\nab c\t ");
  StrTrimming(text);
  EXPECT_STREQ(text, "ab c");
  std::strcpy(text, "--a-b--");
  StrTrimmingChar(text, '-');
  EXPECT_STREQ(text, "a-b");
  std::strcpy(text, "xxx");
  StrTrimmingChar_Lhs(text, 'x');
  EXPECT_STREQ(text, "");
  text[0] = '\0';
  // MyStrCat puts a blank between the parts unless the target is still empty, which gives "one"
  // and then "one two". The delimiter form uses its own character instead, and MyChar_T appends
  // without any separator.
  MyStrCat(text, "one");
  MyStrCat(text, "two");
  MyStrCat_Delimiter(text, "3", '-');
  MyChar_T(text, '!');
  EXPECT_STREQ(text, "one two-3!");
  std::strcpy(text, "new york");
  MakeUpper4AddrWord(text);
  EXPECT_STREQ(text, "New York");
  std::strcpy(text, "NEW YORK");
  MakeUpper4AddrWord(text);
  EXPECT_STREQ(text, "New york");
}

TEST(StringHelpers, TwoByteCharacters) {
  struct Case {
    const char* text;
    int32_t mode;
    int32_t result;
    const char* converted;
  };
  // Result 1 does not promise a change: "\xA2\xE6" and "\xFD\xFE" are accepted but stay as they
  // are. For the \xA3 pairs the second byte less 0x80 is the ASCII code, so 0xC1 gives 0x41, 'A'.
  // One pair can also become two characters, as "<<" shows.
  const Case cases[] = {
      {"\xA3\xC1\xA3\xE2", 1, 1, "Ab"}, {"\xA3\xB0\xA3\xB9", 2, 1, "09"}, {"\xA3\xBF", 3, 1, "?"},
      {"\xA1\xB6", 3, 1, "<<"},        {"\xA1\xA3", 3, 1, "."},          {"\xA2\xE6", 3, 1, "\xA2\xE6"},
      {"ab", 3, 0, "ab"},              {"\xAE\xC3", 3, 0, "\xAE\xC3"},   {"\xFD\xFE", 3, 1, "\xFD\xFE"},
  };
  for (const Case& c : cases) {
    char text[8];
    std::strcpy(text, c.text);
    EXPECT_EQ(ConvertDBL2SGL_Char(text, c.mode), c.result) << c.converted;
    EXPECT_STREQ(text, c.converted);
  }
  // These pairs sit at the edges of their ranges: 0xFA less 0x80 is 'z', while 0xDB is the place
  // right after 'Z'. "\xFD\xFE" is no two-byte character here although the conversion above
  // returns 1 for it.
  EXPECT_EQ(IsDoubleBytesNumber("\xA3\xB5"), 1);
  EXPECT_EQ(IsDoubleBytesAlpha("\xA3\xFA"), 1);
  EXPECT_EQ(IsDoubleBytesAlpha("\xA3\xDB"), 0);
  EXPECT_EQ(IsDoubleBytesChar("\xAE\xC2"), 1);
  EXPECT_EQ(IsDoubleBytesChar("\xFD\xFE"), 0);
  EXPECT_EQ(IsDoubleBytesUnit("\xA7\xEF"), 1);
  EXPECT_EQ(IsDoubleBytesIndex("\xA5\xB0"), 1);
  EXPECT_EQ(IsDoubleBytesIndex("\xA5\xAB"), 0);
}

TEST(StringHelpers, SpelledLengths) {
  // The figure is the number of phones in the letter's spoken name, 1 for "a" and 7 for "double
  // u", in either case. Signs and digits count 0, and a word is the sum of its letters, 1 + 7 for
  // "aw".
  EXPECT_EQ(GetAlphaPhoneLen4Char('a'), 1);
  EXPECT_EQ(GetAlphaPhoneLen4Char('W'), 7);
  EXPECT_EQ(GetAlphaPhoneLen4Char(0xDF), 4);
  EXPECT_EQ(GetAlphaPhoneLen4Char(0xD7), 0);
  EXPECT_EQ(GetAlphaPhoneLen4Char('1'), 0);
  EXPECT_EQ(GetAlphaPhoneLen4Word("aw"), 8);
}

TEST(TokenHelpers, WordsBeforeAPosition) {
  const char* text = "one two  three   ";
  char out[120];
  // The result is the distance from the position back to the first copied word: "two" starts at
  // offset 4, and 17 - 4 is 13. Blanks after the last word count in the distance but are left out
  // of the copy. Asking for more words than there are goes back to the start.
  EXPECT_EQ(GetMultiPrevEojeol(out, text, text + 17, 2), 13u);
  EXPECT_STREQ(out, "two  three");
  EXPECT_EQ(GetMultiPrevEojeol(out, text, text + 17, 5), 17u);
  EXPECT_STREQ(out, "one two  three");
  EXPECT_EQ(GetMultiPrevEojeol(out, text, text, 3), 0u);
  EXPECT_STREQ(out, "");
  const char* blanks = "   x";
  EXPECT_EQ(GetMultiPrevEojeol(out, blanks, blanks + 3, 3), 0u);
  // A long word is cut to 30 n - 1 bytes.
  const std::string long_word(100, 'a');
  // The returned distance is cut together with the copy, to 29 instead of 100.
  EXPECT_EQ(GetMultiPrevEojeol(out, long_word.c_str(), long_word.c_str() + 100, 1), 29u);
  EXPECT_EQ(std::strlen(out), 29u);

  // The copy is cut into tokens with the offsets of the text.
  const char* sentence = "He said (yes";
  // Three words reach back to offset 0, so 12 - distance is the text offset at which the copy
  // begins. It is handed to the token functions so that they can report positions in the sentence
  // and not in the copy.
  const uint32_t distance = GetMultiPrevEojeol(out, sentence, sentence + 12, 3);
  EngTPPToken prev3;
  EngTPPToken prev2;
  EngTPPToken prev;
  ASSERT_EQ(GetPrevPrevPrevToken(&prev3, &prev2, &prev, out, 12 - distance, kScanGeneral), 1);
  EXPECT_STREQ(prev3.text, "said");
  EXPECT_STREQ(prev2.text, "(");
  EXPECT_STREQ(prev.text, "yes");
  EXPECT_EQ(prev.start, 9u);
  EXPECT_EQ(prev2.blanks, 1u);
  EngTPPToken prevprev;
  ASSERT_EQ(GetPrevPrevToken(&prevprev, &prev, out, 12 - distance, kScanGeneral), 1);
  EXPECT_STREQ(prevprev.text, "(");
  // In mode 6 only letters or digits stay as prevprev.
  ASSERT_EQ(GetPrevPrevToken(&prevprev, &prev, out, 12 - distance, kScanTelephone), 1);
  // The bracket is skipped in this mode, so the token before it moves up.
  EXPECT_STREQ(prevprev.text, "said");
  EXPECT_EQ(GetPrevToken(&prev, "", 0, kScanGeneral), 0);
}

TEST(TokenHelpers, TokenListOfTheLastFiveWords) {
  const char* text = "a b c d e f g  ";
  char list[kPrevTokenListSize][kPrevTokenTextSize];
  ASSERT_EQ(GetPrevTokenList(list, text, text + 15, kScanGeneral), 1);
  const char* expected[] = {"g", "f", "e", "d", "c"};
  // The list runs backwards from the position, nearest word first, so "a" and "b" fall off the
  // end. The expected array must have kPrevTokenListSize entries, or this loop reads past it.
  for (int i = 0; i < kPrevTokenListSize; ++i) EXPECT_STREQ(list[i], expected[i]);
  EXPECT_EQ(GetPrevTokenList(list, text, text, kScanGeneral), 0);
  EXPECT_STREQ(list[0], "");
}

}  // namespace
}  // namespace qx::test::eng::preprocess_helpers_test
