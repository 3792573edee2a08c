// British numbers: "and" before the part below a hundred that follows a
// scale word, in cardinals, ordinals, years and billions alike; the US
// reading of the same numbers keeps none.
#include <gtest/gtest.h>

#include <string>

#include "lang/bre/front_end_phones.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/entities/telephone_reader.h"
#include "lang/eng/preprocess/number_reading.h"
#include "support/test_language.h"

namespace qx::test::bre::number_reading_test {
namespace {

template <typename Reader>
std::string Read(const EnglishPhoneInventory& phones, Reader reader) {
  LanguageTable table = CurrentLanguage();
  table.english_phones = &phones;
  ScopedLanguage language(table);
  char out[qx::eng::kReadingSize] = {};
  reader(out);
  return out;
}

TEST(BritishNumbers, TakeAndBelowAHundredAfterAScaleWord) {
  struct Case {
    const char* text;
    bool ordinal;
    const char* british;
    const char* us;
  };
  const Case cases[] = {
      {"150", false, "one hundred and fifty", "one hundred fifty"},
      {"105", false, "one hundred and five", "one hundred five"},
      {"350,000", false, "three hundred and fifty thousand", "three hundred fifty thousand"},
      {"1,001", false, "one thousand and one", "one thousand one"},
      // After "thousand" only a rest below a hundred takes "and".
      {"1,250", false, "one thousand two hundred and fifty", "one thousand two hundred fifty"},
      {"2,000,100", false, "two million one hundred", "two million one hundred"},
      {"1,000,050", false, "one million and fifty", "one million fifty"},
      {"1000000050", false, "one billion and fifty", "one billion fifty"},
      {"300", false, "three hundred", "three hundred"},
      {"99", false, "ninety nine", "ninety nine"},
      // A year of the 2000s is read as its count.
      {"2008", false, "two thousand and eight", "two thousand eight"},
      {"1995", false, "nineteen ninety five", "nineteen ninety five"},
      {"101st", true, "one hundred and first", "one hundred first"},
      {"1,000th", true, "one thousandth", "one thousandth"},
      {"3,020th", true, "three thousand and twentieth", "three thousand twentieth"},
  };
  for (const Case& c : cases) {
    const auto reader = [&](char* out) {
      if (c.ordinal) {
        qx::eng::Convert2Ordinal(out, c.text);
      } else {
        qx::eng::Convert2Cardinal(out, c.text, 0);
      }
    };
    EXPECT_EQ(Read(qx::bre::kBrePhoneInventory, reader), c.british) << c.text;
    EXPECT_EQ(Read(qx::eng::kUsPhoneInventory, reader), c.us) << c.text;
  }
}

// The digit 0 of a telephone number is "oh" in British English, "zero" in
// the US reading.
TEST(BritishNumbers, SayOhForZeroInTelephoneNumbers) {
  const auto reader = [](char* out) { qx::eng::Convert2PhoneNum(out, "0207"); };
  EXPECT_EQ(Read(qx::bre::kBrePhoneInventory, reader), "oh two oh seven");
  EXPECT_EQ(Read(qx::eng::kUsPhoneInventory, reader), "zero two zero seven");
}

}  // namespace
}  // namespace qx::test::bre::number_reading_test
