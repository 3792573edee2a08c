// Stand-ins for the parts of the English front end that are not built yet:
// the entity readers and say-as, the written unit names and the unit tables.
// Each recogniser here answers "not mine" (-1), each search finds nothing
// and each table set is empty, so that the recogniser chain reads every
// token with the recognisers that are built. A part that is built replaces
// its stand-in here with the real one.
#pragma once

#include <cstdint>
#include <span>

#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser contract: > 0 input bytes taken (the words appended), 0 the
// record is full, < 0 not this recogniser's text.
using TppRecogniser = int32_t (*)(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// Entity readers and say-as.
int32_t EngTPP_IsSayAs(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsCurrency(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsDate(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsTime(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsTelephone(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsMeasure(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsFraction(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsExpression(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
int32_t EngTPP_IsOperator(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// The full name of a written unit ("kilometers", "kilo meter"), possibly
// taking words after it: 1 with the name in `out`, else 0.
int32_t EngTPP_IsFullMeasureUnit(char* out, const char* word, const char* text, uint32_t offset, uint32_t* position,
                                 const EngTPPUserDict* dictionary);

// The unit tables of the three measure descriptors of the preprocessor's data.
std::span<const MultiTableSource> MeasureExactTables();
std::span<const MultiTableSource> MeasurePatternTables();
std::span<const MultiTableSource> MeasureContextTables();

}  // namespace qx::eng
