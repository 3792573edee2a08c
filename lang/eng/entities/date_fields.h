// Tests of the fields of a date written in digits: whether a digit string
// can be a year, a month or a day, and whether a token can be any date
// number. The value returned is the text's decimal value.
#pragma once

#include <cstdint>

namespace qx::eng {

// Modes of GetDateYear.
inline constexpr int32_t kYearModeDate = 0;    // the date reader's
inline constexpr int32_t kYearModeLoose = 1;   // three digits of 100 or more
inline constexpr int32_t kYearModeStrict = 2;  // two or four digits only

// The value when the text can be a year in the mode, else -1: all digits and
// at least two of them; two digits any value; three digits 100 or more (not
// in mode 2); four digits 1000 or more in mode 0, any value in modes 1 and 2;
// five or more only in mode 0, 10000 or more without a leading 0.
int32_t GetDateYear(const char* text, int32_t mode);
// The value of a month number: one or two digits, 1 to 12; else -1.
int32_t GetDateMonth(const char* text, int32_t mode);
// The value of a day number: one or two digits, 1 to 31; else -1.
int32_t GetDateDay(const char* text, int32_t mode);
// The day of an ordinal of at most four characters ("5th", "31st"), 1 to 31;
// else -1.
int32_t GetDeterministicDateDay(const char* text);
// 1 when the text can be a number of a date: digits; an apostrophe and
// digits ("'98"); an ordinal day; else 0.
int32_t IsAllDateNum(const char* text);

}  // namespace qx::eng
