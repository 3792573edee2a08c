/*
 * Reads a number as a spoken year by splitting it into hundreds and rest and appending the
 * cardinal of each to the output. Separate strict tests recognise texts that are certain years.
 * The span test takes its first year from the same strict match, so its -1 for other texts, null
 * included, makes a pair no span.
 */
#include "lang/eng/preprocess/year_reading.h"

#include <string>

#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"

namespace qx::eng {
namespace {

// The decimal value of the text as the C library's integer conversion reads
// it (leading white space, a sign, digits), held within 64 bits.
int64_t DecimalValue(const char* text) {
  const char* p = text;
  while (TppIsWhite(*p) || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  int64_t value = 0;
  constexpr int64_t kCap = 1'000'000'000'000'000'000;
  for (; TppIsDigit(*p); ++p) value = value < kCap ? value * 10 + (*p - '0') : value;
  return negative ? -value : value;
}

void Cardinal(char* out, int64_t value) {
  char words[kReadingSize];
  Convert2Cardinal(words, std::to_string(value).c_str(), 1);
  MyStrCat(out, words);
}

}  // namespace

void ConvertYear2SpeechNum(char* out, const char* digits) {
  out[0] = '\0';
  if (digits == nullptr) return;
  const int64_t v = DecimalValue(digits);
  if (v < 0) return;
  if (v < 10) {
    MyStrCat(out, "two thousand");
    if (v > 0) Cardinal(out, v);
    return;
  }
  // Values below 10 have already returned, so the lower range here is 10 to 99.
  if (v < 100 || v >= 10000) {
    Cardinal(out, v);
    return;
  }
  const int64_t h = v / 100;
  const int64_t r = v % 100;
  // Tested before the case of an empty rest: 2000 has h = 20 and r = 0 and would otherwise become
  // "twenty hundred". 1905 has h = 19 and r = 5, falls through, and gets "oh".
  if (h % 10 == 0 && r < 10) {
    Cardinal(out, v);
  } else if (r == 0) {
    Cardinal(out, h);
    MyStrCat(out, "hundred");
  } else if (r < 10) {
    Cardinal(out, h);
    MyStrCat(out, "oh");
    Cardinal(out, r);
  } else {
    Cardinal(out, h);
    Cardinal(out, r);
  }
}

int32_t GetDeterministicDateYear(const char* text) {
  if (text == nullptr) return -1;
  if (text[0] >= '1' && text[0] <= '9' && TppIsDigit(text[1]) && TppIsDigit(text[2]) && TppIsDigit(text[3]) &&
      text[4] == '\0') {
    return (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  }
  if (text[0] == '\'' && TppIsDigit(text[1]) && TppIsDigit(text[2]) && text[3] == '\0') {
    return (text[1] - '0') * 10 + (text[2] - '0');
  }
  return -1;
}

bool IsYearSpan(const char* first, const char* second) {
  if (second == nullptr || second[0] == '\'') return false;
  const int32_t year = GetDeterministicDateYear(first);
  // This drops both the -1 of a failed match and two-digit years such as "'95".
  if (year < 1000 || year >= 9999) return false;
  if (TppIsDigit(second[0]) && TppIsDigit(second[1]) && second[2] == '\0') {
    // The remainder handles the turn of a century: "1999" and "00" match, since 2000 % 100 is 0.
    return (second[0] - '0') * 10 + (second[1] - '0') == (year + 1) % 100;
  }
  return GetDeterministicDateYear(second) == year + 1;
}

}  // namespace qx::eng
