// The measure reader of the English preprocessor's chain: a quantity and
// one to five unit elements ("5 km", "60 km/h", "10 kg x 3 m/s", "$5/lb",
// "a mile", "5-inch", "1, 2 and 3 kg", "5 sq m"), read as the cardinal number
// and every unit by its full name in the singular or plural, with "per",
// "by", "square", "cubic", "squared" and the like. Every word has category 15.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: bytes taken, 0 when the sentence record is full, -1 when
// the text is not a measure.
int32_t EngTPP_IsMeasure(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// Lists ("1, 2 and 3") and ranges ("5-10", "5 or 6") of numbers starting at
// the digit token at the position: their bytes, or -1.
int32_t EngTPP_Measure_IsContinuousNums(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_Measure_IsRangeNums(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// 1 when clue words around a measure decide what a one- or two-letter unit
// means ("5 W bulb" watt, "20 C temperature" celsius, "12 in long"); with
// `out` given the unit's full name is written there (kReadingSize bytes,
// empty when the clue names nothing). The words before are those before
// `text`, the tokens after those from `position` bytes after it.
int32_t EngTPP_IsMeasure_CLUE(EngTPPSent* sentence, char* out, int32_t plural, const char* unit, const char* text,
                              uint32_t offset, int32_t side, uint32_t position);

}  // namespace qx::eng
