// Years read as English words the way years are spoken ("nineteen oh five",
// "nineteen hundred", "twenty ten"), and the test of a text that can only be
// a year. The number readers read four-digit numbers as years through them;
// the number and symbol recognisers read certain years.
#pragma once

#include <cstdint>

namespace qx::eng {

// Replaces `out` (kReadingSize bytes) with the spoken year of the text's
// decimal value: 0 to 9 "two thousand" and the digit, 10 to 99 and 10000 or
// more the cardinal; from 100 to 9999 by hundreds ("nineteen oh five",
// "eleven hundred") unless the hundreds are a multiple of ten and the rest
// below ten ("two thousand five"). A negative value leaves `out` empty.
void ConvertYear2SpeechNum(char* out, const char* digits);

// The value of a certain year: exactly four ASCII digits starting with 1 to
// 9 (1000 to 9999), or an apostrophe and exactly two digits ("'95" gives
// 95); -1 for anything else.
int32_t GetDeterministicDateYear(const char* text);

// Two numbers that make a span of seasons or years, the second the year
// after the first, written with its last two digits or whole: "2004" and
// "05", "2019" and "20", "1999" and "2000". Such a pair is no year and
// month, nor a fraction.
bool IsYearSpan(const char* first, const char* second);

}  // namespace qx::eng
