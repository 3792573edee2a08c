// The Korean numeric chain: plain numbers, car numbers, arithmetic forms,
// telephone numbers, resident registration numbers, scores and address
// numbers, read from text to words with their reading types and spans.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_reading_fixture.h"

namespace qx::test::kor::tpp_numeric_test {
namespace {

using NumericChainTest = ReadingSuite;

// The words are in the form Read() returns: the number after a slash inside a word is its reading
// type, and the one that closes a sentence is the bytes it consumed.
struct Case {
  const char* name;
  std::string text;  // UTF-8
  std::string words;
};

TEST_F(NumericChainTest, PlainNumbers) {
  // The words of one number share the span of its whole run, since a word such as 이백 has no bytes
  // of its own: the four words of 1234 each carry 0 to 3. In "빅33" the noun takes the run's span
  // too, but no reading type.
  const Case cases[] = {
      {"four digits", "1234", "천/11[0,3] 이백/11[0,3] 삼십/11[0,3] 사/11[0,3] /4"},
      {"a leading zero reads digit by digit", "007", "공/11[0,2] 공/11[0,2] 칠/11[0,2] /3"},
      {"thousands commas", "1,234,567",
       "백/11[0,8] 이십/11[0,8] 삼만/11[0,8] 사천/11[0,8] 오백/11[0,8] 육십/11[0,8] 칠/11[0,8] /9"},
      {"commas that group no thousands", "1,23,4567",
       "일,/11[0,8] 이십/11[0,8] 삼,/11[0,8] 사천/11[0,8] 오백/11[0,8] 육십/11[0,8] 칠/11[0,8] /9"},
      {"a decimal below one", "0.5", "영쩜/11[0,2] 오/11[0,2] /3"},
      {"after the sentence end a number starts the next one", "가. 3", "가.[0,2] /4 | 삼/11[0,0] /1"},
      {"a small number after 빅 in English", "빅3", "빅쓰리/11[0,2] /3"},
      {"a larger one in Sino-Korean", "빅33", "빅[0,3] 삼십/11[0,3] 삼/11[0,3] /4"},
      {"a fixed number before its word", "119 신고", "일/11[0,2] 일/11[0,2] 구/11[0,2] 신고[4,7] /8"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

TEST_F(NumericChainTest, ARunOfFortyDigitsIsReadInFull) {
  const std::string digits = "1234567890123456789012345678901234567890";
  // The returned text is not needed: the record keeps the last sentence read, and consumed 40
  // shows that this sentence took the whole run. Had the run been split, the checks below would
  // see only its tail.
  Read(digits);
  EXPECT_EQ(record_->consumed, 40);
  ASSERT_EQ(record_->word_count, 40);
  EXPECT_EQ(Texts(), "일 이 삼 사 오 육 칠 팔 구 공 일 이 삼 사 오 육 칠 팔 구 공 "
                     "일 이 삼 사 오 육 칠 팔 구 공 일 이 삼 사 오 육 칠 팔 구 공");
  for (int32_t w = 0; w < record_->word_count; ++w) {
    EXPECT_EQ(record_->words[w].start, 0);
    EXPECT_EQ(record_->words[w].end, 39);
  }
}

TEST_F(NumericChainTest, CarAndTelephoneNumbers) {
  // A car number is type 7 and a telephone number type 6, and in both 에 with a comma joins the
  // digit before a gap. The region word has no type but shares the span: 4 + 2 + 2 + 4 bytes give
  // 0 to 11. When a form is refused the same text falls to other readers: without a region, 12가
  // becomes a number with the particle 가, and the short last telephone group gives untyped digits
  // with 다시.
  const Case cases[] = {
      {"a car number after its region", "서울12가3456",
       "서울[0,11] 일/7[0,11] 이/7[0,11] 가에,/7[0,11] 삼/7[0,11] 사/7[0,11] 오/7[0,11] 육/7[0,11] /12"},
      {"one blank on each side", "서울 12 가 3456",
       "서울[0,14] 일/7[0,14] 이/7[0,14] 가에,/7[0,14] 삼/7[0,14] 사/7[0,14] 오/7[0,14] 육/7[0,14] /15"},
      {"two blanks make no car number", "서울12  가3456",
       "서울[0,5] 십/11[0,5] 이/11[0,5] 가[8,13] 삼천/11[8,13] 사백/11[8,13] 오십/11[8,13] 육/11[8,13] /14"},
      {"no region, no car number", "12가3456",
       "십/11[0,7] 이가/11[0,7] 삼천/11[0,7] 사백/11[0,7] 오십/11[0,7] 육/11[0,7] /8"},
      {"a telephone number", "02-123-4567",
       "공/6[0,10] 이에,/6[0,10] 일/6[0,10] 이/6[0,10] 삼에,/6[0,10] 사/6[0,10] 오/6[0,10] 육/6[0,10] 칠/6[0,10] /11"},
      {"a last group of three digits is no telephone number", "02-123-456",
       "공[0,9] 이[0,9] 다시,[0,9] 일[0,9] 이[0,9] 삼[0,9] 다시,[0,9] 사[0,9] 오[0,9] 육[0,9] /10"},
      {"an extension after a slash", "1588-1234/5",
       "일/6[0,10] 오/6[0,10] 팔/6[0,10] 팔에,/6[0,10] 일/6[0,10] 이/6[0,10] 삼/6[0,10] 사,/6[0,10] 오/6[0,10] /11"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

TEST_F(NumericChainTest, FormsRegistrationNumbersScoresAndAddresses) {
  // Context decides between readings of the same signs. 3:1 is type 12 alone and type 3 next to 승리
  // or 동점; a dash is 다시 among dashes but 마이너스 once a plus occurs. A lot number is read digit by
  // digit after 역삼동 and as cardinals before 번지. These rows depend on the nouns that
  // ReadingDictText adds to the tagger's dictionary.
  const Case cases[] = {
      {"a sum and its result", "3+4=7", "삼/12[0,4] 플러스[0,4] 사/12[0,4] 이퀄[0,4] 칠/12[0,4] /5"},
      {"dashes only: digit by digit with 다시", "1-2-3", "일[0,4] 다시,[0,4] 이[0,4] 다시,[0,4] 삼[0,4] /5"},
      {"a dash among operators is a minus", "1-2+3",
       "일/12[0,4] 마이너스[0,4] 이/12[0,4] 플러스[0,4] 삼/12[0,4] /5"},
      {"a ratio without a score word", "3:1", "삼대/12[0,2] 일/12[0,2] /3"},
      {"a resident registration number", "800101-1234560",
       "팔/5[0,13] 공/5[0,13] 공/5[0,13] 일/5[0,13] 공/5[0,13] 일에,/5[0,13] 일/5[0,13] 이/5[0,13] 삼/5[0,13] "
       "사/5[0,13] 오/5[0,13] 육/5[0,13] 공/5[0,13] /14"},
      {"thirteen digits in a row", "8001011234560",
       "팔/5[0,12] 공/5[0,12] 공/5[0,12] 일/5[0,12] 공/5[0,12] 일/5[0,12] 일/5[0,12] 이/5[0,12] 삼/5[0,12] "
       "사/5[0,12] 오/5[0,12] 육/5[0,12] 공/5[0,12] /13"},
      {"a score before its word", "3:1로 승리", "삼대/3[0,4] 일로/3[0,4] 승리[6,9] /10"},
      {"a score after its word", "동점 3:1", "동점[0,3] 삼대/3[5,7] 일/3[5,7] /8"},
      {"a lot number after a neighbourhood", "역삼동 123-45",
       "역삼동[0,5] 일/10[7,12] 이/10[7,12] 삼에,/10[7,12] 사/10[7,12] 오/10[7,12] /13"},
      // The unit member comes first and reads the numbers before 번지.
      {"a lot number before 번지", "123-45번지",
       "백/10[0,9] 이십/10[0,9] 삼에,/10[0,9] 사십/10[0,9] 오번지/10[0,9] /10"},
      {"building and unit after 아파트", "아파트 101/1203",
       "아파트[0,5] 백/10[7,14] 일동/10[7,14] 천/10[7,14] 이백/10[7,14] 삼호/10[7,14] /15"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

TEST_F(NumericChainTest, RegistrationNumbersAreChecked) {
  struct Check {
    const char* number;
    int32_t registration;  // 1 read as a registration number
  };
  // The check digit comes from the first twelve digits weighted 2 to 9 and then 2 to 5. For
  // 800101-123456 the sum is 122, which leaves 1 modulo 11, and 11 - 1 = 10 gives the last digit
  // 0. The February rows have right check digits, so the date alone decides them. The seventh
  // digit selects the century: 000229 is a valid date with 3 but not with 1.
  const Check checks[] = {
      {"800101-1234560", 1}, {"800101-1234561", 0},  // check digit
      {"801301-1234560", 0},                         // month 13
      {"990229-1234567", 0},                         // 29 February 1999
      {"960229-1234565", 1},                         // 29 February 1996
      {"000229-3234563", 1},                         // 2000: seventh digit 3
      {"000229-1234568", 0},                         // 1900: no 29 February
  };
  for (const Check& c : checks) {
    Read(c.number);
    // A refused number is still read, only by another reader, so the type of the first word is
    // what tells the outcomes apart.
    EXPECT_EQ(record_->words[0].reading_type == kReadRegistration ? 1 : 0, c.registration) << c.number;
  }
}

}  // namespace
}  // namespace qx::test::kor::tpp_numeric_test
