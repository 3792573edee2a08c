// Quantities with units: a number (or a list or range of numbers, or a
// number word already written: "un", "une", a fraction, an expression, an
// amount of money) followed by one to five unit items: unit abbreviations,
// full unit names, the degree sign, '/' and multiplication signs read
// "par", superscripts and "sq"/"cu" read "au carré" and "au cube". The first
// unit takes the plural and gives the number its gender; one-letter context
// units ("m", "g", "t") are read only with a clue word nearby.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The recogniser: the bytes from the position to the end of the last unit
// item, 0 when the sentence is full, -1 when there is no measure.
int32_t CFrTPP_IsMeasure(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// 1 when a table of the set holds `text` (tables with their skip flag set
// are passed over): `out` (256 bytes) gets the unit's reading in the
// plural when `plural` is set, `gender` 'F' for a feminine unit (nothing for
// a masculine one); either may be null. 0 otherwise.
int32_t CFrTPP_IsAllMeasureUnit(char* out, const CFrTPPMultiTable* set, const char* text, int32_t plural,
                                char* gender);

// 1 when the word (with the words after it for names of several words) is a
// full unit name: `out` gets the name in the form written, *length (from
// `input`) grows over the words matched. 0 otherwise.
int32_t CFrTPP_IsFullMeasureUnit(char* out, const char* text, const char* input, uint32_t offset, uint32_t* length,
                                 char* gender);

// The reading of a unit row: the full reading (or the name), made plural
// by the plural field when asked.
void CFrTPP_Measure_MakeFullMeasure(char* out, size_t capacity, int32_t plural, const char* name,
                                    const char* full, const char* plural_field);

// 1 when the token at the position is a letters or Latin-1 symbol token that
// a unit table holds, with 'F' written for a feminine unit; 0 otherwise.
int32_t CFrTPP_GetGenderTypeInMSRTbl(const char* text, uint32_t offset, char* gender);

// 1 when a clue word for the one-letter unit lies around the measure at
// `text` (offset `offset`, `length` bytes): 'L' before, 'R' after, 'B' both.
int32_t CFrTPP_IsMeasure_CLUE(const char* unit, const char* text, uint32_t offset, int32_t mode, uint32_t length);

// The unit set of the combined dictionaries (0 exact, 1 pattern, 2
// context), or the built-in tables while the dictionaries are not loaded.
const CFrTPPMultiTable* MeasureUnitSet(int32_t index);

}  // namespace qx::cfr
