// The currency reader: text in, the words of the amount out.
#include <gtest/gtest.h>

#include "entity_cases.h"
#include "lang/eng/entities/currency_reader.h"
#include "lang/eng/preprocess/number_reading.h"

namespace qx::test::eng::currency_reader_test {
namespace {

using namespace qx::eng;
using CurrencyReader = EntityReaders;

TEST_F(CurrencyReader, AmountsInDetail) {
  ExpectSpans({
      {"$1.50", "one:DD:3@0-5|dollar:SD:3@0-5|and:AD:3@0-5|fifty:DD:3@0-5|cents:AD:3@0-5"},
      {"USD 5", "five:DD:3@0-5|U.S.:AD:3@0-5|dollars:AD:3@0-5"},
      {"A$5", "five:DD:3@0-3|Australian:AD:3@0-3|dollars:SD:3@0-3"},
      {"$5-10", "five:DD:3@0-5|to:AD:3@0-5|ten:DD:3@0-5|dollars:SD:3@0-5"},
      {"pay 5 dollars", "pay:AD:24@0-3|five:DD:3@4-13|dollars:AD:3@4-13"},
  });
}

TEST_F(CurrencyReader, Amounts) {
  ExpectWords({
      {"$5", "five|dollars"},
      {"$1", "one|dollar"},
      {"$0.99", "ninety|nine|cents"},
      {"$1.01", "one|dollar|and|one|cent"},
      {"$2.5", "two|point|five|dollars"},
      // A decimal amount of one and a fraction is plural.
      {"$1.5", "one|point|five|dollars"},
      {"$", "dollar"},
      // The pound's sub-unit: pence.
      {"\xA3" "2.50", "two|pounds|and|fifty|pence"},
      {"\xA3" "1.01", "one|pound|and|one|penny"},
      {"\x80" "5.50", "five|point|five|zero|euros"},
      {"5 USD", "five|U.S.|dollars"},
      // Behind a number only the codes written there; "BSD" names a system.
      {"version 1.13 BSD", "version|one|point|thirteen|BSD"},
      {"BSD 50", "fifty|Bahamian|dollars"},
      {"$5 bn", "five|billion|dollars"},
      {"$45k", "forty|five|thousand|dollars"},
      {"$60K a year", "sixty|thousand|dollars|a|year"},
      // An amount before a noun after "a" takes its unit in the singular.
      {"a $5 bill", "a|five|dollar|bill"},
      {"a $100,000 salary", "a|one|hundred|thousand|dollar|salary"},
      {"$5 a day", "five|dollars|a|day"},
      {"$5 B", "five|billion|dollars"},
      {"$1.5 million", "one|point|five|million|dollars"},
      {"$5-million", "five|million|dollars"},
      {"US$ 3 bn", "three|billion|U.S.|dollars"},
      {"5 million (US$)", "five|million|U.S.|dollars"},
      {"EUR 1.5 million", "one|point|five|million|European|euros"},
      {"$5.50-6.50", "five|dollars|and|fifty|cents|to|six|dollars|and|fifty|cents"},
      {"$1, 2 and 3", "one|two|dollars|and|three|dollars"},
      {"$5-10-15", "five|dollars|dash|ten|dash|fifteen"},
      {"5 euro", "five|euro"},
      {"5 colones", "five|colones"},
  });
}

// A list of numbers ends in "and" and a last number; one of more numbers
// than a sentence holds words is none, so the search for its end stops there.
TEST_F(CurrencyReader, ListsOfNumbers) {
  const auto list = [](int numbers) {
    std::string text = "1";
    for (int n = 1; n < numbers - 1; ++n) text += ", 1";
    return text + " and 1";
  };
  const struct {
    std::string text;
    int32_t length;
  } cases[] = {
      {"1, 2 and 3", 10},
      {list(kTppMaxWords), static_cast<int32_t>(list(kTppMaxWords).size())},
      {list(kTppMaxWords + 1), -1},
      {"1, 2, 3", -1},
      {"1 and 2", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EngTPP_Currency_IsContinuousNums(sentence_, nullptr, c.text.c_str(), 0), c.length) << c.text;
  }
}

TEST_F(CurrencyReader, NotMoney) {
  for (const char* text : {"usd 5", "A $5"}) {
    const std::string words = Spans(text);
    EXPECT_EQ(words.find(":3@0-"), std::string::npos) << text << ": " << words;
  }
}

TEST(CurrencySubUnits, Names) {
  char out[kReadingSize];
  EXPECT_EQ(EngTPP_Currency_GetMonetarySubUnit(out, "dollar", 0), 1);
  EXPECT_STREQ(out, "cent");
  EXPECT_EQ(EngTPP_Currency_GetMonetarySubUnit(out, "Dollar", 1), 1);
  EXPECT_STREQ(out, "cents");
  EXPECT_EQ(EngTPP_Currency_GetMonetarySubUnit(out, "pound", 1), 1);
  EXPECT_STREQ(out, "pence");
  EXPECT_EQ(EngTPP_Currency_GetMonetarySubUnit(out, "euro", 1), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(EngTPP_Currency_GetMonetarySubUnit(out, "", 1), 0);
  EXPECT_EQ(EngTPP_Currency_GetMonetarySubUnit(nullptr, "dollar", 1), 0);
  EXPECT_EQ(EngTPP_Currency_IsSCN("bn", "$N", 2), 0);
  EXPECT_EQ(EngTPP_Currency_IsSCN("bn", "$", 1), 1);
  EXPECT_EQ(EngTPP_Currency_IsSCN("A", "N", 1), 1);
}

}  // namespace
}  // namespace qx::test::eng::currency_reader_test
