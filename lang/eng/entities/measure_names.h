// The unit names of the measure reader that other readers share: the full
// name of a written unit ("kilometers", "kilo meter"), the making of a
// unit's name in the singular or plural, whether a token could be a unit,
// and the unit tables of the three unit descriptors of the preprocessor's
// data (exact, pattern and context abbreviations).
#pragma once

#include <cstdint>
#include <span>

#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Looks the word up in the written unit names, continuing over the tokens
// after it for names of several words (`text` points at the word, `offset`
// is its offset; *position, relative to text, is just behind the word on
// entry and behind the last word matched after a match of several). A word of
// three or more characters is tried again without its last character
// ("kilometers"). 1 with the full name in `out` (kReadingSize bytes; plural
// when the match was, capitalised when the word is), else 0 and "".
int32_t EngTPP_IsFullMeasureUnit(char* out, const char* word, const char* text, uint32_t offset, uint32_t* position,
                                 const EngTPPUserDict* dictionary);

// The name of a unit row: the full-name field, or the key when it is empty;
// plural by the plural field ("-s" appended, another field the plural
// itself, an empty field none) when `plural` is not 0.
void EngTPP_Measure_MakeFullMeasure(char* out, int32_t plural, const char* key, const char* full_name,
                                    const char* plural_field);

// 1 when the token could be a unit: letters, the sign "%", or a token that
// begins with a two-byte symbol.
int32_t EngTPP_IsMeasureCandidate(const EngTPPToken* token);

// The unit tables of the three measure descriptors of the preprocessor's data.
std::span<const MultiTableSource> MeasureExactTables();
std::span<const MultiTableSource> MeasurePatternTables();
std::span<const MultiTableSource> MeasureContextTables();

}  // namespace qx::eng
