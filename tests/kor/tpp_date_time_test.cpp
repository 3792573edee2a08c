// Korean dates and times read from text to words with their reading types
// and spans.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_reading_fixture.h"
#include "lang/kor/preprocess/numeric_members.h"

namespace qx::test::kor::tpp_date_time_test {
namespace {

using DateTimeTest = ReadingSuite;

struct Case {
  const char* name;
  std::string text;  // UTF-8
  std::string words;
};

// Numbers are read with their place words (이천, 십, 삼); 년, 월 and 일
// join the last of them.
TEST_F(DateTimeTest, Dates) {
  const Case cases[] = {
      {"year, month and day", "2013.5.3", "이천/1[0,7] 십/1[0,7] 삼년/1[0,7] 오월/1[0,7] 삼일/1[0,7] /8"},
      {"June and the tenth", "2013.6.10", "이천/1[0,8] 십/1[0,8] 삼년/1[0,8] 유월/1[0,8] 십일/1[0,8] /9"},
      {"slashes", "2013/10/3", "이천/1[0,8] 십/1[0,8] 삼년/1[0,8] 시월/1[0,8] 삼일/1[0,8] /9"},
      {"dashes and a leading zero", "2013-10-03", "이천/1[0,9] 십/1[0,9] 삼년/1[0,9] 시월/1[0,9] 삼일/1[0,9] /10"},
      {"a year below ten starts with 공", "05.10.3", "공/1[0,6] 오년/1[0,6] 시월/1[0,6] 삼일/1[0,6] /7"},
      // ... and three dotted numbers after a first one of three digits are
      // read as a dotted number (as an IP address is).
      {"a three-digit year is no date", "150.3.1",
       "일/8[0,6] 오/8[0,6] 공/8[0,6] 쩜/8[0,6] 삼/8[0,6] 쩜/8[0,6] 일/8[0,6] /7"},
      {"four parts are no date", "1.2.3.4", "일/11[0,6] 이/11[0,6] 삼/11[0,6] 사/11[0,6] /7"},
      {"two parts with nothing after them", "5.3", "오월/1[0,2] 삼일/1[0,2] /3"},
      {"the written 일 is spoken once", "5.3일", "오월/1[0,4] 삼일/1[0,4] /5"},
      {"a date particle", "5.3에", "오월/1[0,4] 삼일에/1[0,4] /5"},
      {"a year word before it", "작년 5.3", "작년[0,3] 오월/1[5,7] 삼일/1[5,7] /8"},
      {"에서 is no date particle", "5.3에서", "오쩜/11[0,6] 삼에서/11[0,6] /7"},
      {"a noun after it", "5.3학교", "오쩜/11[0,6] 삼학교/11[0,6] /7"},
      {"a day with a leading zero is a decimal", "5.05", "오쩜/11[0,3] 영/11[0,3] 오/11[0,3] /4"},
      {"a date begins a word", "가5.3", "가[0,4] 오쩜/11[0,4] 삼/11[0,4] /5"},
      {"a historic date before its word", "6.25 전쟁", "육/1[0,3] 이/1[0,3] 오/1[0,3] 전쟁[5,8] /9"},
      {"the same date before another word", "6.25 사랑",
       "유월/1[0,3] 이십/1[0,3] 오일/1[0,3] 사랑[5,8] /9"},
      {"a middle dot after 10", "10·26", "십/1[0,5] 이/1[0,5] 육/1[0,5] /6"},
      {"a middle dot after 11", "11·26", "십/1[0,5] 일월/1[0,5] 이십/1[0,5] 육일/1[0,5] /6"},
      {"12.12 before its word", "12.12 사태", "십/1[0,4] 이/1[0,4] 십/1[0,4] 이/1[0,4] 사태[6,9] /10"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

TEST_F(DateTimeTest, Times) {
  const Case cases[] = {
      {"twelve o'clock", "12:05", "열뚜시/2[0,4] 오분/2[0,4] /5"},
      {"no hour", "0:30", "삼십분/2[0,3] /4"},
      {"no minutes", "3:00", "세시/2[0,3] /4"},
      {"seconds", "3:30:15", "세시/2[0,6] 삼십분/2[0,6] 십/2[0,6] 오초/2[0,6] /7"},
      {"분 after it", "3:30 분", "세시/2[0,3] 삼십분/2[0,3] 분[5,6] /7"},
      {"a noun after it", "3:30학교", "삼대/12[0,7] 삼십학교/12[0,7] /8"},
      {"hour 25", "25:00", "이십/12[0,1] 오/12[0,1] 공/11[3,4] 공/11[3,4] /5"},
      {"minute 60", "3:60", "삼대/12[0,3] 육십/12[0,3] /4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

TEST_F(DateTimeTest, LenientTimesKeepEveryGroup) {
  struct Lenient {
    const char* text;
    int32_t mode;
    int16_t result;
    const char* words;
  };
  const Lenient cases[] = {
      {"1:30", 2, 4, "한시간 삼십분"},
      {"3:00:00", 1, 7, "세시 영분 영초"},
      {"1:02:03:45", 1, 10, "한시 이분 삼점 사 오초"},
      // More ':' groups than a time has: the first four are read and the
      // rest stay within the token.
      {"1:2:3:4:5:6:7:8:9:1:2:3:4:5", 1, 27, "한시 이분 삼점 사초"},
  };
  for (const Lenient& c : cases) {
    InitSent(record_.get());
    int32_t cut = 0;
    EXPECT_EQ(KorTPP_IsTime(c.text, "", 0, record_.get(), c.mode, &cut), c.result) << c.text;
    EXPECT_EQ(Texts(), c.words) << c.text;
  }
}

}  // namespace
}  // namespace qx::test::kor::tpp_date_time_test
