// The date reader of the English preprocessor's chain: dates written with
// numbers, month names or abbreviations, weekdays, "the", "of", "in", eras
// and decade endings ("12/05/2003", "May 5th, 2003", "Monday, the 5th of May
// 2003", "5-7 May", "1990s", "500 BC", "in 1990"). Numeric dates are spoken
// month name, ordinal day, year. Every word has category 4.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: bytes taken, 0 when the sentence record is full, -1 when
// the text at the position is not a date.
int32_t EngTPP_IsDate(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// The clue test around a date of `length` bytes at the position: 2 when the
// word before is "in", 3 when it is "on", 1 for a clue word of the table on
// the side asked ('L', 'R' or 'B'), else 0. `next` (when given) receives the
// first token after the date.
int32_t EngTPP_IsDate_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side, uint32_t length,
                           const EngTPPToken* prevprev, const EngTPPToken* prev, EngTPPToken* next);

// Lists ("5, 6 and 7") and ranges ("5-7", "5th or 6th", "1990-1995") of days
// or years that start with the digit token at the position: their bytes, or
// -1. The range reader sets *years for years and *range for a dash range.
int32_t EngTPP_IsContinuousDays(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsRangeDays(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset,
                           int32_t* years, int32_t* range);

}  // namespace qx::eng
