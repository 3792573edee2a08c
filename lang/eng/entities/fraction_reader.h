// The fraction reader of the English preprocessor's chain: fraction signs
// (the CP949 and Windows-1252 fraction characters), mixed numbers ("1 3/4",
// "1" and a fraction sign) and digit fractions ("3/4", "5/8"), read with the
// denominator as an ordinal ("three fourths", "five eighths"), "half" and
// "quarter" for 2 and 4, "and" inside mixed numbers and "over" where the
// denominator stays a cardinal. Every word has category 13.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: bytes taken, 0 when the sentence record is full, -1 when
// the text is not a fraction.
int32_t EngTPP_IsFraction(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// 1 when clue words surround a fraction at the position whose tokens after
// it start `position` bytes on: '-', '+' or "about" before it; an operator,
// "of" or a unit after it; or a kitchen measure ("cup") after it. `next`
// (when given) receives the first token after it.
int32_t EngTPP_IsFraction_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side,
                               uint32_t position, EngTPPToken* next);

// Turns numerator and denominator digit strings (each kReadingSize bytes)
// into their words in place. A power mark (0 none, else the row of the power
// mark table + 1) raises its value for the plural and makes a denominator a
// cardinal. *plural is set when the fraction is 1 or more, *ordinal when the
// denominator is spoken as an ordinal. 1, or 0 for a value of 0, a text that
// is not all digits or an empty reading.
int32_t Convert2Fraction(char* numerator, int32_t numerator_power, char* denominator, int32_t denominator_power,
                         int32_t* plural, int32_t* ordinal);

}  // namespace qx::eng
