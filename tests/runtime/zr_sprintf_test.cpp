// Formatted output of the engine's C library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/runtime/zr_clib.h"

namespace zr_sprintf_test {
namespace {

// Formats into a roomy buffer and checks the count against the text.
std::string Format(const char* format, ...) {
  std::vector<char> buffer(4096, 'X');
  va_list arguments;
  va_start(arguments, format);
  const int32_t written = zr_sprintf_internal(buffer.data(), format, arguments);
  va_end(arguments);
  const std::string text(buffer.data());
  EXPECT_EQ(written, static_cast<int32_t>(text.size())) << format;
  return text;
}

TEST(ZrSprintf, MixedConversions) {
  char buffer[64];
  EXPECT_EQ(zr_sprintf(buffer, "%5.2f|%-4d|%x|%05d", 3.14159, 7, 255, -42), 19);
  EXPECT_STREQ(buffer, " 3.14|7   |ff|00-42");
  EXPECT_EQ(zr_sprintf(buffer, ""), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(zr_sprintf(buffer, "plain text"), 10);
  EXPECT_STREQ(buffer, "plain text");
  EXPECT_EQ(Format("%s=%d, %c%c", "n", 3, 'o', 'k'), "n=3, ok");
}

struct IntegerCase {
  const char* format;
  int32_t value;
  const char* text;
};

constexpr IntegerCase kIntegerCases[] = {
    {"%d", 0, "0"},
    {"%d", -42, "-42"},
    {"%D", 42, "42"},
    {"%d", INT32_MIN, "-2147483648"},
    {"%+d", 5, "+5"},
    {"%+d", -5, "-5"},
    {"%5d", 42, "   42"},
    {"%-5d|", 42, "42   |"},
    {"%05d", -42, "00-42"},  // zero padding stands before the sign
    {"%+05d", 42, "00+42"},
    {"%-05d|", 42, "42   |"},  // left-justified text pads with blanks
    {"%+-5d|", 3, "+3   |"},
    {"%-+5d|", 3, "+3   |"},
    {"%.3d", 7, "007"},
    {"%.3d", -7, "-07"},  // the precision counts the sign
    {"%+.3d", 7, "+07"},
    {"%6.3d", -7, "   -07"},
    {"%.0d", 0, "0"},
    {"%2d", 12345, "12345"},
    {"%x", 255, "ff"},
    {"%X", 255, "FF"},
    {"%x", -255, "-ff"},  // signed unless 'u' is given
    {"%ux", -1, "ffffffff"},
    {"%Ux", 255, "ff"},
    {"%uX", -1, "FFFFFFFF"},
    {"%o", 8, "10"},
    {"%O", -8, "-10"},
    {"%uo", -1, "37777777777"},
    {"%ud", -1, "4294967295"},
    {"%+ud", 5, "5"},  // unsigned values have no sign
    {"%.3ux", 10, "00a"},  // unsigned: the precision counts digits
    {"%ld", -5, "-5"},
    {"%Ld", 5, "5"},
    {"%lud", -1, "4294967295"},
    {"%uld", -1, "4294967295"},
    {"%p", 0xAB, "00ab"},
    {"%P", 0xAB, "00AB"},
    {"%.6p", 0xAB, "0000ab"},
    {"%.2p", 0xAB, "00ab"},
    {"%p", 0x12345678, "12345678"},
    {"%6p", 0xAB, "  00ab"},
    {"%p", -1, "ffffffff"},
    {"%300d", 1, nullptr},  // checked below
    // An unknown letter after 'l' prints a decimal and consumes the letter.
    {"%lq|", 42, "42|"},
    {"%luq", -1, "4294967295"},
    {"%5lq|", 42, "   42|"},
    {"%l", -3, "-3"},  // the terminator is never consumed
};

TEST(ZrSprintf, IntegerConversions) {
  for (const IntegerCase& c : kIntegerCases) {
    if (c.text == nullptr) continue;
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Format(c.format, c.value), c.text);
  }
  EXPECT_EQ(Format("%300d", 1), std::string(299, ' ') + "1");
}

struct FloatCase {
  const char* format;
  double value;
  const char* text;
};

const FloatCase kFloatCases[] = {
    {"%f", 3.14159, "3.141590"},
    {"%5.2f", 3.14159, " 3.14"},
    {"%.0f", 2.5, "3"},
    {"%.0f", 0.4, "0"},
    {"%.f", 7.25, "7"},  // '.' alone is precision 0
    {"%.1f", -1.25, "-1.3"},
    {"%08.3f", -2.5, "00-2.500"},
    {"%+.1f", 2.0, "+2.0"},
    {"%-8.1f|", 2.0, "2.0     |"},
    {"%.3f", 0.0, "0.000"},
    {"%f", -0.0, "0.000000"},  // -0.0 is not below 0
    {"%.2f", 0.999, "1.00"},
    {"%e", 1.5, "1.500000"},  // every floating letter is fixed-point
    {"%E", 1.5, "1.500000"},
    {"%F", 1.5, "1.500000"},
    {"%g", 1.5, "1.500000"},
    {"%G", 1.5, "1.500000"},
    {"%lf", 1.5, "1.500000"},
    {"%.1f", 1999999999.5, "1999999999.5"},
    {"%.2f", 3e9, "3000000000.00"},  // above 2,000,000,000 the fraction counts as 0
    {"%.1f", 2000000000.75, "2000000000.0"},
    {"%.0f", 1e20, "100000000000000000000"},
    {"%f", std::numeric_limits<double>::infinity(), "inf"},
    {"%+6.2f", std::numeric_limits<double>::infinity(), "  +inf"},
    {"%f", -std::numeric_limits<double>::infinity(), "-inf"},
    {"%.2f", std::nan(""), "nan"},
};

TEST(ZrSprintf, FloatingConversions) {
  for (const FloatCase& c : kFloatCases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Format(c.format, c.value), c.text);
  }
}

TEST(ZrSprintf, LargeMagnitudesPrintTheirExactIntegerPart) {
  for (double value : {4294967296.0, 1e100, 1e300, -1.7976931348623157e308}) {
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.0f", value);
    EXPECT_EQ(Format("%.0f", value), expected);
  }
}

TEST(ZrSprintf, LongPrecisionIsWrittenDigitByDigit) {
  const std::string text = Format("%.400f", 0.5);
  EXPECT_EQ(text, "0.5" + std::string(399, '0'));
}

TEST(ZrSprintf, TextsAndCharacters) {
  struct Case {
    const char* format;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"%s", "abc", "abc"},    {"%S", "abc", "abc"},       {"%5s", "abc", "  abc"},
      {"%-5s|", "abc", "abc  |"}, {"%05s", "abc", "  abc"},  // texts pad with blanks
      {"%.1s", "abc", "abc"},  // the precision is ignored
      {"%2s", "abc", "abc"},   {"%s", "", ""},
      {"[%s]", nullptr, "[]"},  // a null text prints nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Format(c.format, c.text), c.expected);
  }
  EXPECT_EQ(Format("%c", 'A'), "A");
  EXPECT_EQ(Format("%C", 'A'), "A");
  EXPECT_EQ(Format("%5c|", 'A'), "A|");  // characters ignore width and flags
  EXPECT_EQ(Format("%-05c|", 'A'), "A|");
}

TEST(ZrSprintf, PercentSignsAndUnknownLetters) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"%%", "%"},      {"100%%!", "100%!"},
      {"%q", "%q"},     {"%5q", "%5q"},     {"%-+05.2q", "%-+05.2q"},
      {"%u|", "%u|"},   // 'u' alone is a modifier without a letter
      {"100%", "100%"},  // a '%' at the end
      {"%5%", "%5%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Format(c.format), c.expected);
  }
}

}  // namespace
}  // namespace zr_sprintf_test
