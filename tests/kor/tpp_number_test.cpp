// The Korean number readers: Sino-Korean groups, native and English
// readings, decimals, expressions, fractions and the particle after a
// number.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_reading_fixture.h"
#include "lang/kor/preprocess/number_reading.h"

namespace qx::test::kor::tpp_number_test {
namespace {

using NumberReadingTest = ReadingSuite;

// The mode picks the reading: 1 Sino-Korean, 2 native as said before a counter (21 is 스물 한), 3
// native standing alone (스물 하나), 4 English. Mode 2 falls back to Sino-Korean for 123, while mode 4
// refuses 11 instead of falling back.
TEST_F(NumberReadingTest, InsertNumReadsEveryMode) {
  struct Case {
    const char* digits;
    // The counter is not written to the record; it only selects the form of the number, such as 서
    // for 3 before 돈 or 넉 for the 4 of 24 before 자.
    const char* counter;  // UTF-8
    int32_t mode;
    // 1 means read and -1 refused; this is not a byte count. A refusal can leave words behind, as
    // "12a" leaves 십 이, so a caller that goes on with the same record has to undo them.
    int32_t result;
    const char* words;
  };
  // These strings must outlive the table, whose rows keep only their c_str(). A 1 with 28 zeros is
  // 10^28 and still gets a place name, whereas 32 digits are read singly.
  const std::string thirty_two(32, '1');
  const std::string twenty_nine = "1" + std::string(28, '0');
  const std::string twenty_five = "1" + std::string(24, '0');
  const Case cases[] = {
      {"1234", "", 1, 1, "천 이백 삼십 사"},
      {"12345", "", 1, 1, "만 이천 삼백 사십 오"},
      {"100000000", "", 1, 1, "일억"},
      {"1000001", "", 1, 1, "백만 일"},
      {"110000", "", 1, 1, "십 일만"},
      {"210000", "", 1, 1, "이십 일만"},
      {"0", "", 1, 1, "영"},
      {"00", "", 1, 1, "영"},
      {"007", "", 1, 1, "칠"},
      {"3.14", "", 1, 1, "삼쩜 일 사"},
      {".5", "", 1, 1, "영쩜 오"},
      {"1.2.3", "", 1, 1, "일 이 삼"},
      {twenty_nine.c_str(), "", 1, 1, "일양"},
      {twenty_five.c_str(), "", 1, 1, "일서"},
      {"1", "", 2, 1, "한"},
      {"20", "", 2, 1, "스무"},
      {"21", "", 2, 1, "스물 한"},
      {"3", "돈", 2, 1, "서"},
      {"4", "돈", 2, 1, "너"},
      {"24", "자", 2, 1, "스물 넉"},
      {"123", "", 2, 1, "백 이십 삼"},
      {"21", "", 3, 1, "스물 하나"},
      {"5", "", 4, 1, "파이브"},
      {"11", "", 4, -1, ""},
      {"12a", "", 1, -1, "십 이"},
  };
  for (const Case& c : cases) {
    InitSent(record_.get());
    const std::string counter = Cp949(c.counter);
    EXPECT_EQ(InsertNum(c.digits, counter.c_str(), 0, record_.get(), c.mode, kReadNumber, 37, 0, 0, 0), c.result)
        << c.digits;
    EXPECT_EQ(Texts(), c.words) << c.digits << " mode " << c.mode;
  }
  // 32 digits are read one by one.
  InitSent(record_.get());
  EXPECT_EQ(InsertNum(thirty_two.c_str(), "", 0, record_.get(), 1, kReadNumber, 37, 0, 0, 0), 1);
  EXPECT_EQ(record_->word_count, 31) << "32 words, the last one open";
}

TEST_F(NumberReadingTest, DecimalsTakeTheirOwnCodes) {
  InitSent(record_.get());
  ASSERT_EQ(InsertNum("3.14", "", 0, record_.get(), 1, kReadNumber, 37, 0, 0, 0), 1);
  // Codes are kept per byte and a syllable has two, so in 삼쩜 index 0 belongs to 삼 and index 2 to
  // 쩜. From the given 37 follow 38 for decimal digits and 39 for the point.
  const KortppWord& integer = record_->words[0];
  EXPECT_EQ(integer.codes[0], 37);
  EXPECT_EQ(integer.codes[2], 39) << "쩜 takes the code + 2";
  EXPECT_EQ(record_->words[1].codes[0], 38) << "a decimal digit takes the code + 1";
  EXPECT_EQ(integer.classes[0], 'N');
  EXPECT_EQ(integer.reading_type, kReadNumber);
}

TEST_F(NumberReadingTest, ForcedBreaksFallAfterTheThousandsPlaces) {
  InitSent(record_.get());
  ASSERT_EQ(InsertNum("1234567", "", 0, record_.get(), 1, kReadNumber, 37, 0, -2, 1), 1);
  // The loop below sees closed words only, so 칠 must be closed first. Its 'b' shows that the -1
  // passed here does not replace the -2 the number had set.
  CloseWord(record_.get(), -1);
  // 백, 이십, 삼만, 사천, 오백, 육십, 칠: breaks at 1 (10^6), 4 (10^3) and 7.
  std::string breaks;
  for (int32_t w = 0; w < record_->word_count; ++w) breaks += record_->words[w].forced_break == -2 ? 'b' : '-';
  EXPECT_EQ(Texts(), "백 이십 삼만 사천 오백 육십 칠");
  EXPECT_EQ(breaks, "b--b--b");
}

TEST_F(NumberReadingTest, ExpressionsFractionsAndTaggedNumbers) {
  struct Case {
    const char* name;
    std::string text;  // UTF-8
    std::string counter;
    int32_t mode;
    // Here a success is the number of text bytes read, 7 for "100-200". The counter is passed
    // apart from the text and is not included.
    int32_t result;
    const char* words;
  };
  // The counter changes numbers as well as forms: 6 and 10 before 월 lose their final consonant (유,
  // 시). The last number's counter is left unwritten; only the hour range writes 시, after its first
  // number. Neighbours such as 3 and 4 merge into 서너, but 3 and 5 stay a range.
  const Case cases[] = {
      {"a range", "3-5", "", 1, 3, "삼에서 오"},
      {"a sum", "1+2", "", 1, 3, "일플러스 이"},
      {"a slash says nothing", "8/2", "", 1, 3, "팔 이"},
      {"June", "6", "월", 1, 1, "유"},
      {"October", "10", "월", 1, 2, "시"},
      {"three o'clock", "3", "시", 2, 1, "세"},
      {"no native hour above 12", "13", "시", 2, 2, "십 삼"},
      {"a native range counts its first number", "3-5", "개", 2, 3, "셋에서 다섯"},
      {"two neighbouring native numbers are one word", "3-4", "개", 2, 3, "서너"},
      {"one and two", "1~2", "개", 2, 3, "한두"},
      {"a range of hours keeps the counter on both", "3~4", "시", 2, 3, "세시에서 네"},
      {"a range past 99 in Sino-Korean", "100-200", "개", 2, 7, "백에서 이백"},
      {"commas that group no thousands", "12,34", "", 1, 5, "십 이, 삼십 사"},
      {"two seasons digit by digit", "19", "시즌", 1, 2, "일 구"},
  };
  for (const Case& c : cases) {
    InitSent(record_.get());
    const std::string counter = Cp949(c.counter);
    EXPECT_EQ(InsertLongNum(c.text.c_str(), 0, record_.get(), c.mode, kReadUnit, counter.c_str(), 30), c.result)
        << c.name;
    EXPECT_EQ(Texts(), c.words) << c.name;
  }

  struct Fraction {
    const char* text;
    int32_t result;
    const char* words;
  };
  // The denominator is spoken first, so 3/4 becomes 사분에 삼. The result counts the blanks inside, 5
  // bytes for "3 / 4". A refused fraction leaves the record empty, so the text can be read another
  // way without undoing anything.
  const Fraction fractions[] = {
      {"3/4", 3, "사분에 삼"}, {"3 / 4", 5, "사분에 삼"}, {"3/4/5", -1, ""}, {"1.5/2", -1, ""}, {"3/", -1, ""},
  };
  for (const Fraction& f : fractions) {
    InitSent(record_.get());
    EXPECT_EQ(KorTPP_IsFraction(f.text, 0, record_.get(), kReadNumber), f.result) << f.text;
    EXPECT_EQ(Texts(), f.words) << f.text;
  }

  InitSent(record_.get());
  // The 5 is the length of the text. The result is 1 for success, not the bytes, and the words
  // span 0 to 4 with the comma included. Misplaced commas are refused before a word is written.
  EXPECT_EQ(InsertNumberTag("1,234", 0, record_.get(), 5, 0, 0), 1);
  EXPECT_EQ(TypedWords(), "천/11[0,4] 이백/11[0,4] 삼십/11[0,4] 사/11[0,4]");
  InitSent(record_.get());
  EXPECT_EQ(InsertNumberTag("12,34", 0, record_.get(), 5, 0, 0), -1);
  EXPECT_EQ(Texts(), "");
}

TEST_F(NumberReadingTest, ParticlesFollowTheNumbersLastSound) {
  struct Case {
    const char* text;  // UTF-8
    const char* words;
  };
  // The particle is chosen by the last sound of the reading, not by the form typed: 2 is read 이,
  // which ends in a vowel, so 은 becomes 는. Number and particle form one word, and its span covers
  // both: one digit byte and two particle bytes give 0 to 2.
  const Case cases[] = {
      {"3는", "삼은/11[0,2] /3"},   // 삼 ends in a consonant
      {"3을", "삼을/11[0,2] /3"},   // already right: read on by the Hangul words
      {"2를", "이를/11[0,2] /3"},
      // The fixture tagger takes a lone 은 or 과 after a vowel for a noun: it
      // is still the particle written after the number.
      {"2은", "이는/11[0,2] /3"},
      {"10가", "십이/11[0,3] /4"},
      {"5과", "오와/11[0,2] /3"},
      {"1와", "일과/11[0,2] /3"},
      // The copula keeps its form after a vowel.
      {"5이다", "오이다/11[0,4] /5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace qx::test::kor::tpp_number_test
