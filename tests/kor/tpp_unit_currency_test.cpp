// Korean units after numbers and currency amounts read from text to words
// with their reading types and spans.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_reading_fixture.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"

namespace qx::test::kor::tpp_unit_currency_test {
namespace {

using UnitCurrencyTest = ReadingSuite;

// Checks how a number joins the unit or currency around it, mostly by sending whole texts through
// Read and comparing words, reading types, byte spans and the bytes taken. The special counters
// and one currency case call their reader directly, where only the result and the plain words from
// Texts are compared. These direct calls share record_ and therefore start with InitSent.
struct Case {
  const char* name;
  std::string text;  // UTF-8
  std::string words;
};

TEST_F(UnitCurrencyTest, UnitsAfterNumbers) {
  // The counter picks the number system: 3 is native 세 before 개 but Sino-Korean 삼 before 층, and a
  // decimal before 개 goes back to Sino-Korean. 유월 and 시월 are irregular month names. A fraction is
  // turned round, so "3/4%" says the denominator first.
  const Case cases[] = {
      {"percent", "30%", "삼십퍼센트/9[0,2] /3"},
      {"percent after a blank", "30 %", "삼십퍼센트/9[0,3] /4"},
      {"a decimal percentage", "12.5%", "십/9[0,4] 이쩜/9[0,4] 오퍼센트/9[0,4] /5"},
      {"a fraction before a unit", "3/4%", "사분에/9[0,3] 삼퍼센트/9[0,3] /4"},
      {"KM in capitals", "5KM", "오킬로미터/9[0,2] /3"},
      {"km", "5km", "오킬로미터/9[0,2] /3"},
      {"the ㎞ symbol", "3㎞", "삼킬로미터/9[0,2] /3"},
      {"degrees Celsius", "25℃", "이십/9[0,3] 오도씨/9[0,3] /4"},
      {"degrees Fahrenheit", "80℉", "팔십도화씨/9[0,3] /4"},
      {"a symbol that is no unit: a pause", "3 ※", "삼,[0,0] /4"},
      {"a native counter", "3개", "세개/9[0,2] /3"},
      {"a native counter after a blank", "3 개", "세개/9[0,3] /4"},
      {"a native counter with a decimal", "2.5개", "이쩜/9[0,4] 오개/9[0,4] /5"},
      {"twenty-one people", "21명", "스물/9[0,3] 한명/9[0,3] /4"},
      {"a unit noun in Sino-Korean", "3층", "삼층/9[0,2] /3"},
      {"제 before the number", "제3장", "제[0,4] 삼장/11[0,4] /5"},
      {"June", "6월", "유월/9[0,2] /3"},
      {"October", "10월", "시월/9[0,3] /4"},
      {"eleven o'clock", "11시", "열한시/9[0,3] /4"},
      {"a lot number before 번지", "123-4번지", "백/10[0,8] 이십/10[0,8] 삼에,/10[0,8] 사번지/10[0,8] /9"},
      {"386 before 세대", "386세대", "삼/11[0,6] 팔/11[0,6] 육세대/11[0,6] /7"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

// Unit and number arrive as separate strings here, and a result of 1 means handled, not a byte
// count. On -1 the record must hold no words.
TEST_F(UnitCurrencyTest, SpecialCounters) {
  struct Special {
    const char* unit;  // UTF-8
    const char* number;
    int16_t result;
    const char* words;
  };
  // 학번 takes two-digit years, singly or in a comma list, and refuses a lone digit. The same 486 is
  // read digit by digit for 급 but refused for 세대.
  const Special cases[] = {
      {"학번", "98", 1, "구 팔"},
      {"학번", "98,99", 1, "구 팔, 구 구"},
      {"학번", "9", -1, ""},
      {"번지", "123-4", 1, "백 이십 삼에, 사"},  // the counter follows from the text
      {"번지", "-4", 1, "마이너스 사"},
      {"분기", "1/4", 1, "일 사"},
      {"급", "486", 1, "사 팔 육"},
      {"세대", "486", -1, ""},
      {"개", "3", -1, ""},
  };
  for (const Special& c : cases) {
    InitSent(record_.get());
    const std::string unit = Cp949(c.unit);
    EXPECT_EQ(KorTPP_IsSpecialUnit(unit.c_str(), c.number, 0, record_.get()), c.result) << c.unit << c.number;
    EXPECT_EQ(Texts(), c.words) << c.unit << c.number;
  }
}

TEST_F(UnitCurrencyTest, Currency) {
  // The currency is spoken after the number wherever it is written, and a unit repeated in words
  // is absorbed: "＄100달러" takes all 9 bytes but says 달러 once. K moves the decimal point, so 1.5
  // becomes 1500, and M adds six zeros, which turns 28 digits into 34. In "$3KB" the K belongs to
  // a longer word and multiplies nothing.
  const Case cases[] = {
      {"dollars", "$100", "백달러/4[0,3] /4"},
      {"won", "￦1000", "천원/4[0,5] /6"},
      {"a code and a blank", "USD 20", "이십유에스달러/4[0,5] /6"},
      {"the unit written again", "＄100달러", "백달러/4[0,8] /9"},
      {"ARS is no currency in running text", "ARS 1234",
       "에이/13[0,2] 아르/13[0,2] 에스/13[0,2] 천/11[4,7] 이백/11[4,7] 삼십/11[4,7] 사/11[4,7] /8"},
      {"commas that group no thousands: the first part only", "$12,34",
       "십/4[0,3] 이달러,[0,3] 삼십/11[4,5] 사/11[4,5] /6"},
      // K and M multiply the number as it is written.
      {"K", "$3K", "삼천달러/4[0,2] /3"},
      {"K after a decimal", "$1.5K", "천/4[0,4] 오백달러/4[0,4] /5"},
      {"K after a thousands comma", "$1,500K", "백/4[0,6] 오십만달러/4[0,6] /7"},
      {"M", "$2M", "이백만달러/4[0,2] /3"},
      {"M after 28 digits: 34 digits, read one by one", "$1234567890123456789012345678M",
       "일/4[0,29] 이/4[0,29] 삼/4[0,29] 사/4[0,29] 오/4[0,29] 육/4[0,29] 칠/4[0,29] 팔/4[0,29] 구/4[0,29] "
       "공/4[0,29] 일/4[0,29] 이/4[0,29] 삼/4[0,29] 사/4[0,29] 오/4[0,29] 육/4[0,29] 칠/4[0,29] 팔/4[0,29] "
       "구/4[0,29] 공/4[0,29] 일/4[0,29] 이/4[0,29] 삼/4[0,29] 사/4[0,29] 오/4[0,29] 육/4[0,29] 칠/4[0,29] "
       "팔/4[0,29] 공/4[0,29] 공/4[0,29] 공/4[0,29] 공/4[0,29] 공/4[0,29] 공달러/4[0,29] /30"},
      {"a word after the letters is left", "$3KB", "삼달러/4[0,1] 케이/13[2,3] 비/13[2,3] /4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
  // Say-as asks for ARS and TOP and for a sign.
  InitSent(record_.get());
  // The fourth argument is 1 here, and the code that running text spells out is accepted as a
  // currency. All 6 bytes are taken, including the blank and the minus.
  EXPECT_EQ(KorTPP_IsCurrency("ARS -5", 0, record_.get(), 1, 0), 6);
  EXPECT_EQ(Texts(), "마이너스 오아르헨티나 페소");
}

}  // namespace
}  // namespace qx::test::kor::tpp_unit_currency_test
