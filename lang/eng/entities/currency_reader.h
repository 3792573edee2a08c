// The currency reader of the English preprocessor's chain: amounts of money
// written with a currency sign, a dollar prefix ("A$5"), an ISO code ("USD 5",
// "5 USD"), a written currency name ("5 euro"), an optional magnitude ("$5
// bn") and brackets ("5 million (US$)"), also lists and ranges of amounts
// ("$1, 2 and 3", "$5-10"). The amount is read with the currency in the
// singular or plural and two-digit cents as "and" and the sub-unit ("one
// dollar and fifty cents"). Every word has category 3.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: bytes taken, 0 when the sentence record is full, -1 when
// the text is not money.
int32_t EngTPP_IsCurrency(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// Lists ("1, 2 and 3") and ranges ("5 to 10", "5-10") of numbers starting
// with the digit token at the position: their bytes, or -1.
int32_t EngTPP_Currency_IsContinuousNums(EngTPPSent* sentence, EngTPPToken* token, const char* text,
                                         uint32_t offset);
int32_t EngTPP_Currency_IsRangeNums(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// The sub-unit of a written currency name ("dollar": "cent", "pound":
// "penny"), plural when `plural` is not 0: 1 with the word in `out`
// (kReadingSize bytes), else 0 and `out` empty (also for an empty name).
int32_t EngTPP_Currency_GetMonetarySubUnit(char* out, const char* name, int32_t plural);

// 0 when the word is a magnitude letter ("BN", "B", "T" in any case) right
// after a number (pattern letter N before `index`), else 1.
int32_t EngTPP_Currency_IsSCN(const char* word, const char* pattern, int32_t index);

}  // namespace qx::eng
