// Whether a word is a unit of measure of the preprocessor's unit tables,
// and its full name.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_dict.h"

namespace qx::eng {

// Looks the word up in the tables of the descriptor in order (a table whose
// skip flag is set, or whose case flag is neither 'I' nor 'S', is left out;
// 'S' exact, 'I' in any case with plural endings). At the first hit `out`
// (kReadingSize bytes) holds the unit's full name, plural when `plural` is
// not 0, and the result is 1; otherwise `out` is empty and the result 0.
int32_t EngTPP_IsAllMeasureUnit(char* out, const EngTPPMultiTable* descriptor, const char* word, int32_t plural);

// Whether the word is a unit of the exact and pattern unit tables, and of
// the context table when `with_context`: the first hit's full name into
// `out` as above.
bool IsMeasureUnitWord(char* out, const char* word, int32_t plural, bool with_context);

}  // namespace qx::eng
