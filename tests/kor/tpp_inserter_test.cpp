// Writers into the Korean preprocessor's record: the limits (490, 497, 498),
// the split of long words, marks attached to the word before them, numbers
// read digit by digit, English letters by name, and the sentence-end test.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_fixture.h"

namespace qx::test::kor::tpp_inserter_test {
namespace {

using TppInserterTest = TppSuite;

// A writer's result is the number of text bytes it took, so 1, 2 and 4 are successes and 0 means
// the record had no room. The limit depends on the writer: a syllable is refused from output_count
// 490, a one-byte character only from 498.
TEST_F(TppInserterTest, RecordLimits) {
  KortppStruct* r = record_.get();
  const std::string syllable = Cp949("가");
  struct Case {
    const char* name;
    int32_t output_count;
    int32_t word_count;
    int32_t expected;
    int32_t (*write)(KortppStruct*, const std::string&);
  };
  const auto one_byte = [](KortppStruct* record, const std::string&) { return InsertChar('a', 0, record, 0, 0); };
  const auto two_byte = [](KortppStruct* record, const std::string& s) {
    return Insert1Syllable(s.c_str(), 0, record, 'H', 0, 45);
  };
  // The length of the whole string counts: 486 + 4 reaches 490 and is refused, although both
  // syllables taken singly would start below 490. From 485 the string reaches 489 and fits.
  const auto string = [](KortppStruct* record, const std::string& s) {
    return InsertEojeol((s + s).c_str(), 0, record, 'H', 0, 45);
  };
  // The character written first raises output_count by one and gives the break a word to close.
  // The rows therefore start at 496 and 497 to try the break at 497 and 498.
  const auto word_break = [](KortppStruct* record, const std::string&) {
    InsertChar('a', 0, record, 0, 0);
    return InsertBlank(record, -1, 0);
  };
  const Case cases[] = {
      {"a one-byte character at 497", 497, 0, 1, one_byte},
      {"a one-byte character at 498", 498, 0, 0, one_byte},
      {"a syllable at 489", 489, 0, 2, two_byte},
      {"a syllable at 490", 490, 0, 0, two_byte},
      {"a string reaching 490", 486, 0, 0, string},
      {"a string below 490", 485, 0, 4, string},
      {"a word break at 497", 496, 0, 1, word_break},
      {"a word break above 497", 497, 0, 0, word_break},
      {"a word break of word 97", 0, 97, 1, word_break},
      {"a word break of word 98", 0, 98, 0, word_break},
  };
  for (const Case& c : cases) {
    InitSent(r);
    r->output_count = c.output_count;
    r->word_count = c.word_count;
    // The counts are moved by hand, past words no writer has opened, so the word that is now the
    // open one needs its start reset here.
    r->words[c.word_count].start = -1;
    EXPECT_EQ(c.write(r, syllable), c.expected) << c.name;
  }
}

TEST_F(TppInserterTest, LongWordsSplitAfter28Bytes) {
  KortppStruct* r = record_.get();
  InitSent(r);
  const std::string syllable = Cp949("가");
  // Fourteen syllables fill word 0 with 28 bytes and the fifteenth opens word 1. That syllable
  // stands at byte 28, but the new word keeps start 0, so both halves point back to the same
  // token.
  for (int i = 0; i < 15; ++i) ASSERT_EQ(Insert1Syllable(syllable.c_str(), 2 * i, r, 'H', 0, 45), 2);
  EXPECT_EQ(r->word_count, 1);
  EXPECT_EQ(r->words[0].text_length, 28);
  EXPECT_EQ(r->words[1].text_length, 2);
  EXPECT_EQ(r->words[1].start, 0) << "the token's start";
  // A two-byte character starting at the 28th byte still joins the word.
  InitSent(r);
  ASSERT_EQ(InsertChar('a', 0, r, 0, 0), 1);
  // The single letter makes the length odd: the fourteenth syllable starts at length 27, still
  // below 28, and brings the word to 29 bytes. The next syllable finds 29 and has to open a new
  // word.
  for (int i = 0; i < 14; ++i) ASSERT_EQ(Insert1Syllable(syllable.c_str(), 1, r, 'H', 0, 45), 2);
  EXPECT_EQ(r->word_count, 0);
  EXPECT_EQ(r->words[0].text_length, 29);
  EXPECT_EQ(Insert1Syllable(syllable.c_str(), 1, r, 'H', 0, 45), 2);
  EXPECT_EQ(r->word_count, 1);
  // A mark after a full word still fits it.
  ASSERT_EQ(InsertBlank(r, -1, 0), 1);
  InitSent(r);
  ASSERT_EQ(InsertChar('a', 0, r, 0, 0), 1);
  for (int i = 0; i < 14; ++i) ASSERT_EQ(Insert1Syllable(syllable.c_str(), 1, r, 'H', 0, 45), 2);
  // The 29-byte word is closed first, so the mark has to go back to it. It becomes byte 30 of the
  // word, and the terminator moves to index 30.
  ASSERT_EQ(InsertBlank(r, -1, 0), 1);
  ASSERT_EQ(InsertChar('.', 30, r, 0, kCodeMark), 1);
  EXPECT_EQ(r->words[0].text_length, 30);
  EXPECT_EQ(r->words[0].text[29], '.');
  EXPECT_EQ(r->words[0].text[30], '\0');
}

TEST_F(TppInserterTest, MarksJoinTheWordBefore) {
  KortppStruct* r = record_.get();
  InitSent(r);
  const std::string syllable = Cp949("가");
  ASSERT_EQ(Insert1Syllable(syllable.c_str(), 0, r, 'H', 0, 45), 2);
  // Closing the word raises word_count to 1; the comma then lowers it to 0 again. Because the word
  // is reopened, the next syllable continues it instead of starting another.
  ASSERT_EQ(InsertBlank(r, -1, 0), 1);
  ASSERT_EQ(InsertChar(',', 2, r, 0, kCodeMark), 1);
  EXPECT_EQ(r->word_count, 0) << "the word is open again";
  ASSERT_EQ(Insert1Syllable(syllable.c_str(), 3, r, 'H', 0, 45), 2);
  EXPECT_EQ(std::string(r->words[0].text), Cp949("가,가"));
  ASSERT_EQ(InsertChar('.', 5, r, 0, kCodeMark), 1);
  ASSERT_EQ(InsertChar('?', 6, r, 0, kCodeMark), 1);
  EXPECT_EQ(std::string(r->words[0].text), Cp949("가,가?")) << "a mark after a mark replaces it";
  InitSent(r);
  // The result is still 1: it counts the text byte taken, not what was written, so a caller can
  // step over the dropped mark.
  EXPECT_EQ(InsertChar('.', 0, r, 0, kCodeMark), 1);
  EXPECT_EQ(r->output_count, 0) << "a mark with no word before it is dropped";
}

TEST_F(TppInserterTest, DigitsAndLettersOneByOne) {
  KortppStruct* r = record_.get();
  InitSent(r);
  ASSERT_EQ(InsertSplitNum("010-12", 0, r, 0, 51, -1, 0), 1);
  // The loop below stops at word_count, which leaves out an open word, so the last digit must be
  // closed to be seen. The hyphen of 010-12 adds no word.
  ASSERT_EQ(InsertBlank(r, -1, 0), 1);
  std::string words;
  for (int w = 0; w < r->word_count; ++w) words += Convert(r->words[w].text, "UTF-8", "CP949") + " ";
  EXPECT_EQ(words, "공 일 공 일 이 ");
  InitSent(r);
  const std::string english = "ab c";
  // Positions are offsets from the given 10: the run "ab" covers 10 to 11 and both its letters
  // carry that span, while "c" after the blank is at 13. The last letter shows up without a
  // further InsertBlank, unlike the last digit above.
  ASSERT_EQ(InsertEngSplit(english.c_str(), english.c_str() + english.size(), 10, r), 1);
  EXPECT_EQ(WordsOf(*r), "에이[10,11] 비[10,11] 시[13,13]");
  EXPECT_EQ(InsertEngSplit("a1", nullptr, 0, r) , 1) << "an empty range";
  const std::string digit = "a1";
  EXPECT_EQ(InsertEngSplit(digit.c_str(), digit.c_str() + 2, 0, r), -1);
  InitSent(r);
  const std::string hanja = Cp949("大韓民國 漢");
  // Four two-byte Hanja give the span 0 to 7, the blank is byte 8 and the last one covers 9 to 10.
  // The blank between the groups becomes a comma on the word before it.
  ASSERT_EQ(InsertHanSplit(hanja.c_str(), hanja.c_str() + hanja.size(), 0, r), 1);
  ASSERT_EQ(InsertBlank(r, -1, 0), 1);
  EXPECT_EQ(WordsOf(*r), "대[0,7] 한[0,7] 민[0,7] 국,[0,7] 한[9,10]");
}

TEST_F(TppInserterTest, SentenceEnds) {
  struct Case {
    const char* name;
    const char* text;
    const char* sentences;
  };
  // Spans and consumed bytes count CP949, two bytes for a syllable or full-width mark and one for
  // ASCII. In the last row 2 + 1 + 2 + 1 bytes make 6, so both question marks and the blank belong
  // to the first sentence, and the second counts from 0 again.
  const Case cases[] = {
      {"a period in a run without white space is no end", "가.나", "가[0,4] 나[0,4] /5"},
      {"after a longer word it becomes a comma", "학교에.나", "학교에,[0,6] 나[7,8] /9"},
      {"countries on both sides", "한.미 관계", "한[0,4] 미[0,4] 관계[6,9] /10"},
      {"a period after a noun before Hangul", "학교.사람", "학교,[0,4] 사람[5,8] /9"},
      {"a question mark before its full-width form", "뭐?？ 네", "뭐?[0,2] /6 | 네[0,1] /2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.text), c.sentences) << c.name;
  // A period inside a run with another period sets the flag.
  KortppStruct* r = record_.get();
  InitSent(r);
  const std::string syllable = Cp949("가");
  ASSERT_EQ(Insert1Syllable(syllable.c_str(), 0, r, 'H', 0, 45), 2);
  ASSERT_EQ(InsertChar('.', 2, r, 0, kCodeMark), 1);
  EXPECT_EQ(KorTPP_IsSentEnd("b.c", 3, r), -1);
  EXPECT_EQ(r->period_flag, 1);
  // The record is not started over, so the period and the flag of the call before are still in it
  // when url_continues turns a plain letter into a sentence end.
  r->url_continues = 1;
  EXPECT_EQ(KorTPP_IsSentEnd("x", 0, r), 1);
}

}  // namespace
}  // namespace qx::test::kor::tpp_inserter_test
