/*
 * Turns the text of one date field into its decimal value, or -1 when the text cannot stand in
 * that field. The tests first check the form and length of the text, and Value then gives the
 * number for the range check. IsAllDateNum only says whether some form of date number is there,
 * without choosing a field.
 */
#include "lang/eng/entities/date_fields.h"

#include <cstring>

#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"

namespace qx::eng {
namespace {

// The value of a digit string, held below a billion (longer strings are
// never a date field).
int32_t Value(const char* digits) {
  int64_t value = 0;
  // The loop ends at the first character that is no digit, so "31st" gives 31. Once the value has
  // reached 100,000,000 further digits are dropped, which keeps the result inside an int32_t.
  for (const char* p = digits; TppIsDigit(*p); ++p) value = value < 100'000'000 ? value * 10 + (*p - '0') : value;
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t GetDateYear(const char* text, int32_t mode) {
  if (text == nullptr || IsAllDigit(text) == 0) return -1;
  const size_t length = std::strlen(text);
  if (length < 2) return -1;
  const int32_t value = Value(text);
  switch (length) {
    case 2:
      return value;
    case 3:
      return mode != kYearModeStrict && value >= 100 ? value : -1;
    case 4:
      return mode == kYearModeLoose || mode == kYearModeStrict || value >= 1000 ? value : -1;
    default:
      if (mode == kYearModeLoose || mode == kYearModeStrict) return -1;
      return length <= 9 && value >= 10000 && text[0] != '0' ? value : -1;
  }
}

int32_t GetDateMonth(const char* text, int32_t /*mode*/) {
  if (text == nullptr || IsAllDigit(text) == 0 || std::strlen(text) > 2) return -1;
  const int32_t value = Value(text);
  return value >= 1 && value <= 12 ? value : -1;
}

int32_t GetDateDay(const char* text, int32_t /*mode*/) {
  if (text == nullptr || IsAllDigit(text) == 0 || std::strlen(text) > 2) return -1;
  const int32_t value = Value(text);
  return value >= 1 && value <= 31 ? value : -1;
}

int32_t GetDeterministicDateDay(const char* text) {
  if (text == nullptr) return -1;
  const size_t length = std::strlen(text);
  // The shortest ordinal is one digit and its two-letter suffix.
  if (length < 3 || length > 4 || IsOrdinalNumber(text) == 0) return -1;
  const int32_t value = Value(text);
  return value >= 1 && value <= 31 ? value : -1;
}

int32_t IsAllDateNum(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  if (IsAllDigit(text) != 0) return 1;
  if (text[0] == '\'' && text[1] != '\0' && IsAllDigit(text + 1) != 0) return 1;
  return GetDeterministicDateDay(text) >= 0 ? 1 : 0;
}

}  // namespace qx::eng
