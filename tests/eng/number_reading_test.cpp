// English number reading: cardinals, ordinals and decimals of up to fifteen
// digits, digit-by-digit readings, years, house, brand and version numbers,
// the plural test, and that no reading runs past its buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/year_reading.h"

namespace qx::test::eng::number_reading_test {
namespace {

using namespace qx::eng;

// A reader into a fresh buffer, as text.
template <typename Reader>
std::string Read(Reader reader) {
  // The buffer starts zeroed because some readers, such as Convert2Digit, append to the text
  // already there. The result is copied into a string up to its first NUL before the buffer goes
  // away.
  char out[kReadingSize] = {};
  reader(out);
  return out;
}

// With no_year 0 a bare four-digit number may be read as a year: "1995" gives "nineteen ninety
// five", but "one thousand nine hundred ninety five" with 1. A comma or a decimal part rules the
// year out even with 0, as "1,234" and "1995.5" show.
TEST(NumberReading, Cardinals) {
  struct Case {
    const char* text;
    int32_t no_year;
    const char* words;
  };
  // Groups of three zeros are silent, so 999000000000001 goes straight from "trillion" to "one".
  // Sixteen digits are past the scale words and are read one by one, with 0 as "oh" instead of the
  // "zero" used after a decimal point.
  const Case cases[] = {
      {"0", 1, "zero"},
      {"000", 1, "zero"},
      {"7", 1, "seven"},
      {"21", 1, "twenty one"},
      {"40", 1, "forty"},
      {"305", 1, "three hundred five"},
      {"1,234", 0, "one thousand two hundred thirty four"},
      {"1995", 0, "nineteen ninety five"},
      {"1995", 1, "one thousand nine hundred ninety five"},
      {"2005", 0, "two thousand five"},
      {"1000000", 1, "one million"},
      {"999999999", 1,
       "nine hundred ninety nine million nine hundred ninety nine thousand nine hundred ninety nine"},
      {"1000000000", 1, "one billion"},
      {"12345678901", 1,
       "twelve billion three hundred forty five million six hundred seventy eight thousand nine hundred one"},
      {"100000000000000", 1, "one hundred trillion"},
      {"999000000000001", 1, "nine hundred ninety nine trillion one"},
      {"1234567890123456", 1, "one two three four five six seven eight nine oh one two three four five six"},
      // Decimals: "point" and the digits after it, 0 as "zero".
      {"3.05", 1, "three point zero five"},
      {"0.5", 1, "zero point five"},
      {".5", 1, "point five"},
      {"1,234.5", 1, "one thousand two hundred thirty four point five"},
      {"1995.5", 0, "one thousand nine hundred ninety five point five"},
      {"", 1, ""},
      {"abc", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read([&](char* out) { Convert2Cardinal(out, c.text, c.no_year); }), c.words);
  }
  // The converter empties the buffer first.
  char out[kReadingSize] = "left over";
  // Only "two" may remain, unlike Convert2Digit, which would keep "left over" in front.
  Convert2Cardinal(out, "2", 1);
  EXPECT_STREQ(out, "two");
}

TEST(NumberReading, Ordinals) {
  struct Case {
    const char* token;
    const char* words;
    // What IsOrdinalNumber returns for the same token. It is independent of the words: "11st" is
    // still read as "eleventh" but gives 0.
    int32_t is_ordinal;
  };
  // Only the last word takes the ordinal form. That is the scale word when the lower groups are
  // zero ("one billionth"), otherwise the last small number ("one billion first"). Past fifteen
  // digits the number is read digit by digit and the suffix is spelled as letters.
  const Case cases[] = {
      {"1st", "first", 1},
      {"2nd", "second", 1},
      {"3rd", "third", 1},
      {"11th", "eleventh", 1},
      {"12TH", "twelfth", 1},
      {"21st", "twenty first", 1},
      // The tens ordinal of 40 is spelled like the cardinal.
      {"40th", "fortieth", 1},
      {"90th", "ninetieth", 1},
      {"100th", "one hundredth", 1},
      {"101st", "one hundred first", 1},
      {"113th", "one hundred thirteenth", 1},
      {"1,000th", "one thousandth", 1},
      {"2000th", "two thousandth", 1},
      {"1000000th", "one millionth", 1},
      {"1000000000th", "one billionth", 1},
      {"1000000001st", "one billion first", 1},
      {"2000000000000th", "two trillionth", 1},
      {"0th", "zeroth", 1},
      {"1234567890123456th", "one two three four five six seven eight nine oh one two three four five six T H", 1},
      // The suffix is not checked by the reader, only by the test.
      {"11st", "eleventh", 0},
      {"2th", "second", 0},
      {"13rd", "thirteenth", 0},
      {"21", "twenty first", 0},
      {"st", "", 0},
      {"1.5th", "one point five", 1},
      {"x1st", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(Read([&](char* out) { Convert2Ordinal(out, c.token); }), c.words);
    EXPECT_EQ(IsOrdinalNumber(c.token), c.is_ordinal);
  }
}

TEST(NumberReading, EveryOrdinalWordIsSpelledRight) {
  // The ordinal of every number from 1 to 99 is its cardinal with the last
  // word in its ordinal form, as an English speller writes it.
  const char* const ordinal_ones[] = {"",        "first",      "second",      "third",      "fourth",
                                      "fifth",   "sixth",      "seventh",     "eighth",     "ninth",
                                      "tenth",   "eleventh",   "twelfth",     "thirteenth", "fourteenth",
                                      "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth"};
  // Indexed by the tens digit. Entries 0 and 1 stay empty because numbers below twenty come from
  // ordinal_ones.
  const char* const ordinal_tens[] = {"",          "",          "twentieth", "thirtieth", "fortieth",
                                      "fiftieth",  "sixtieth",  "seventieth", "eightieth", "ninetieth"};
  for (int v = 1; v < 100; ++v) {
    // Every number gets "th", even 1, 2 and 3. This works because Convert2Ordinal does not check
    // the suffix, as "2th" shows in the test above.
    const std::string token = std::to_string(v) + "th";
    const std::string cardinal = Read([&](char* out) { Convert2Cardinal(out, std::to_string(v).c_str(), 1); });
    std::string expected;
    if (v < 20) {
      expected = ordinal_ones[v];
    } else if (v % 10 == 0) {
      expected = ordinal_tens[v / 10];
    } else {
      // For 42 the cardinal is "forty two"; the part before the blank, "forty", is joined with
      // ordinal_ones[2] to give "forty second". The blank is there because every number reaching
      // this branch has two words.
      expected = cardinal.substr(0, cardinal.find(' ')) + " " + ordinal_ones[v % 10];
    }
    EXPECT_EQ(Read([&](char* out) { Convert2Ordinal(out, token.c_str()); }), expected) << v;
  }
}

TEST(NumberReading, DigitsAndYears) {
  struct Case {
    const char* text;
    int32_t no_year;
    // Picks the word for the digit 0: "oh" with 0, "zero" with 1.
    int32_t zero;
    const char* words;
  };
  // A leading zero keeps "0995" from being a year even when no_year is 0, so it is read digit by
  // digit.
  const Case cases[] = {
      {"007", 1, 0, "oh oh seven"},
      {"007", 1, 1, "zero zero seven"},
      {"1.5", 1, 0, "one point five"},
      {"1995", 0, 0, "nineteen ninety five"},
      {"1995", 1, 0, "one nine nine five"},
      {"0995", 0, 0, "oh nine nine five"},
      // Any other byte is an empty word: one separating blank.
      {"1-2", 1, 0, "one  two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read([&](char* out) { Convert2Digit(out, c.text, c.no_year, c.zero); }), c.words);
  }
  // It appends, except that a year replaces what the buffer held.
  char appended[kReadingSize] = "call";
  Convert2Digit(appended, "91", 1, 0);
  EXPECT_STREQ(appended, "call nine one");
  // The buffer still holds "call nine one" here. Since no_year is 0 and "2010" reads as a year,
  // the old text is replaced instead of extended.
  Convert2Digit(appended, "2010", 0, 0);
  EXPECT_STREQ(appended, "twenty ten");

  struct Year {
    const char* digits;
    const char* words;
  };
  // A single digit counts from 2000, so "7" is "two thousand seven", while "45" is read as it
  // stands. The years 2000 to 2009 are said in full and 2010 is split into pairs. A zero tens
  // digit becomes "oh", as in 1905, and a negative number leaves the buffer empty.
  const Year years[] = {
      {"0", "two thousand"},         {"7", "two thousand seven"},   {"2000", "two thousand"},
      {"2009", "two thousand nine"}, {"2010", "twenty ten"},        {"1900", "nineteen hundred"},
      {"1905", "nineteen oh five"},  {"1100", "eleven hundred"},    {"1000", "one thousand"},
      {"45", "forty five"},          {"12000", "twelve thousand"},  {"105", "one oh five"},
      {"-5", ""},
  };
  for (const Year& y : years) {
    SCOPED_TRACE(y.digits);
    EXPECT_EQ(Read([&](char* out) { ConvertYear2SpeechNum(out, y.digits); }), y.words);
  }
  struct Certain {
    const char* text;
    int32_t value;
  };
  // A value comes back for four digits without a leading zero, or for an apostrophe and exactly
  // two digits. The short form stays as written: "'98" gives 98, with no century added. The other
  // texts here give -1.
  const Certain certain[] = {{"2003", 2003}, {"0999", -1}, {"999", -1}, {"'98", 98},
                             {"'9", -1},     {"'998", -1}, {"20034", -1}, {"", -1}};
  for (const Certain& c : certain) EXPECT_EQ(GetDeterministicDateYear(c.text), c.value) << c.text;
}

TEST(NumberReading, AddressBrandAndVersionNumbers) {
  struct Case {
    const char* text;
    const char* usa;
    const char* brand;
  };
  // The two readers differ in how they take leading zeros: "0123" is "oh one twenty three" as an
  // address, but "one hundred twenty three" as a brand. Four digits are split into pairs unless
  // the hundreds digit and the tens digit are both zero, so 1205 is "twelve oh five" and 1001 is
  // "one thousand one".
  const Case cases[] = {
      {"0", "oh", "zero"},
      {"7", "seven", "seven"},
      {"05", "oh five", "five"},
      {"25", "twenty five", "twenty five"},
      {"300", "three hundred", "three hundred"},
      {"305", "three oh five", "three oh five"},
      {"325", "three twenty five", "three twenty five"},
      {"747", "seven forty seven", "seven forty seven"},
      {"1000", "one thousand", "one thousand"},
      {"1001", "one thousand one", "one thousand one"},
      {"1010", "ten ten", "ten ten"},
      {"1200", "twelve hundred", "twelve hundred"},
      {"1205", "twelve oh five", "twelve oh five"},
      {"1234", "twelve thirty four", "twelve thirty four"},
      {"0123", "oh one twenty three", "one hundred twenty three"},
      {"12000", "twelve thousand", "twelve thousand"},
      {"12345", "one two three four five", "one two three four five"},
      {"A12", "", "twelve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // "A12" is a case for the brand reader alone, which passes over the letter. Its empty usa
    // entry is never compared.
    if (c.text[0] != 'A') {
      EXPECT_EQ(Read([&](char* out) { Convert2AddressNum_USA(out, c.text); }), c.usa);
    }
    EXPECT_EQ(Read([&](char* out) { Convert2BrandNum(out, c.text); }), c.brand);
  }
  // Only the part before the blank is read.
  EXPECT_EQ(Read([&](char* out) { Convert2AddressNum_CAN(out, "K1A 0B1"); }), "K one A");
  EXPECT_EQ(Read([&](char* out) { ReadAddrNum(out, "x"); }), "");

  struct Version {
    const char* text;
    const char* words;
  };
  // The first part is read as a whole number, and a zero after the point is "oh". The letter in
  // "1.2a" adds no word but leaves a trailing blank, which the comparison includes.
  const Version versions[] = {
      {"10.04", "ten point oh four"},
      {"1.2.3", "one point two point three"},
      {"2.0", "two point oh"},
      {"1.2a", "one point two "},
  };
  for (const Version& v : versions) {
    SCOPED_TRACE(v.text);
    EXPECT_EQ(Read([&](char* out) { Convert2VersionNum(out, v.text, 0, 0); }), v.words);
  }
}

TEST(NumberReading, PluralsFractionsAndRomanNumerals) {
  struct Case {
    const char* text;
    int32_t plural;
  };
  // The singular is for a value of exactly one, however it is written: "01" and "1.00" give 0,
  // while zero and "1.01" take the plural. Text without digits also gives 0.
  const Case cases[] = {{"1", 0},   {"01", 0},  {"1.0", 0},   {"1.00", 0}, {"0", 1},    {"2", 1},
                        {"1.5", 1}, {"0.5", 1}, {"1.01", 1},  {"11", 1},   {"1,000", 1}, {"", 0},
                        {"1,", 0},  {"abc", 0}, {"123456789012345678901234567890", 0}};
  for (const Case& c : cases) EXPECT_EQ(IsPluralNum(c.text), c.plural) << c.text;

  char integer[kReadingSize];
  char fraction[kReadingSize];
  // The comma is dropped from the integer part, and the trailing zero of the fraction is kept.
  SplitDecimalFraction(integer, fraction, "1,234.50");
  EXPECT_STREQ(integer, "1234");
  EXPECT_STREQ(fraction, "50");
  // The buffers still hold the last result, so this also shows that a number without a point
  // empties the fraction.
  SplitDecimalFraction(integer, fraction, "12");
  EXPECT_STREQ(integer, "12");
  EXPECT_STREQ(fraction, "");
  EXPECT_EQ(IsDecimalFraction("1.5"), 1);
  EXPECT_EQ(IsDecimalFraction("15"), 0);
  EXPECT_EQ(IsDecimalFraction("1.2.3"), 0);

  // A form that opens with a dash is a suffix added to the word. Any other form replaces the word,
  // and an empty one leaves it unchanged.
  EXPECT_EQ(Read([&](char* out) { MakePluralWord(out, "meter", "-s"); }), "meters");
  EXPECT_EQ(Read([&](char* out) { MakePluralWord(out, "foot", "feet"); }), "feet");
  EXPECT_EQ(Read([&](char* out) { MakePluralWord(out, "kg", ""); }), "kg");

  struct Roman {
    const char* text;
    int32_t value;
  };
  // Letters count in either case. In the last entry the x is no hex digit, so it ends the escape
  // and stands as a third byte.
  const Roman romans[] = {{"i", 1},  {"IV", 4},          {"viii", 8},        {"X", 10},      {"xi", -1},
                          {"", -1},  {"\xA5\xA1", 1},    {"\xA5\xB9", 10},   {"\xA5\xAB", -1}, {"\xA5\xB0x", -1}};
  for (const Roman& r : romans) EXPECT_EQ(GetRomanNumeral(r.text), r.value) << r.text;
}

TEST(NumberReading, ReadingsStayInTheirBuffer) {
  // A full buffer: whatever is appended is cut at its last byte.
  char out[kReadingSize + 8];
  // The eight bytes past kReadingSize are guards: a '#' that has changed means a reader wrote too
  // far.
  std::memset(out, '#', sizeof out);
  // The text is kReadingSize - 2 long, which leaves room for one more character and the NUL.
  std::memset(out, 'x', kReadingSize - 2);
  out[kReadingSize - 2] = '\0';
  Convert2Digit(out, "77777777777777777777777777777", 1, 0);
  // One character was added and the NUL moved to the last byte of the buffer.
  EXPECT_EQ(std::strlen(out), static_cast<size_t>(kReadingSize - 1));
  EXPECT_EQ(out[kReadingSize], '#');
  // The longest readings of a 29-byte token fit.
  const std::string sevens(29, '7');
  Convert2Digit(out, sevens.c_str(), 1, 0);
  // Twenty-nine digits are too many for scale words, so this is a digit-by-digit reading too. The
  // substr check shows that it replaced the row of x instead of following it.
  Convert2Cardinal(out, sevens.c_str(), 1);
  EXPECT_EQ(std::string(out).substr(0, 6), "seven ");
  EXPECT_EQ(out[kReadingSize], '#');
  // Fifteen digits is the longest number read with scale words, and no group of three digits reads
  // longer than 777.
  Convert2Cardinal(out, "777777777777777", 1);
  EXPECT_LT(std::strlen(out), static_cast<size_t>(kReadingSize));
}

}  // namespace
}  // namespace qx::test::eng::number_reading_test
