// The French date reader: weekdays, days (with "1er"), months written or in
// figures, years, day lists and ranges (*5, 6 et 7 mars*, *5-7 mars*),
// "AC" and the era suffixes, gathered into up to three fields, matched
// against the date patterns and spoken day, month, year.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The month names by number, 1 to 12; row 0 is empty.
extern const char* const CFRTPP_MONTH_TBL[13];

// The chain's date recogniser: bytes consumed, 0 when the sentence is full,
// -1 when the text is not a date.
int32_t CFrTPP_IsDate(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset);

// The value of an all-digit year field, else -1: two digits, three from 100
// to 999, four from 1000 to 9999, or five and more of at least 10000 with no
// leading zero (a value too large for 32 bits saturates).
int32_t GetDateYearCFr(const char* text);
// A text that is certainly a year: four digits the first 1 to 9, or an
// apostrophe and two digits; its value, else -1.
int32_t GetDeterministicDateYearCFr(const char* text);
// 1 for "1er", "1re" and "1ère", -1 otherwise.
int32_t GetDeterministicDateDay(const char* text);
// 1 for an all-digit text (a leading apostrophe allowed from two
// characters) or a certain day; 0 otherwise.
int32_t IsAllDateNum(const char* text);

// The words of a year into `out` (appended): "05" reads "deux mille cinq",
// "1985" and "98" read as cardinals; nothing for a text without leading
// digits.
void ConvertYear2SpeechNum(char* out, size_t capacity, const char* year, int16_t gender);

// The length of a day list (*5, 6 et 7*) starting at `token`, -1 for none.
int32_t CFrTPP_IsContinuousDays(const CFrTPPToken* token, const char* text, uint32_t offset);
// The length of a range of days or years starting at `token`, -1 for none;
// the flags tell a year range and a hyphen or slash day range.
int32_t CFrTPP_IsRangeDays(const CFrTPPToken* token, const char* text, uint32_t offset, int32_t* year_range,
                           int32_t* day_range);
// The length of an era suffix (*av. J.-C.*, *apr. J.-C.*) starting at
// `token`, -1 for none.
int32_t CFrTPP_IsDateSuffix(const CFrTPPToken* token, const char* text, uint32_t offset);

}  // namespace qx::cfr
