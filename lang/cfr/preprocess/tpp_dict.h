// The preprocessor's combined measure-abbreviation dictionaries (CFrTppDic),
// built in memory when the common data loads: three descriptors, each over
// a case-insensitive and a case-sensitive unit table, walked table by table
// by the measure reader.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/tpp_tables.h"

namespace qx::cfr {

// Several tables searched together.
struct CFrTPPMultiTable {
  int32_t table_count;
  const int32_t* lengths;
  const int16_t* case_letters;  // 'I' case-insensitive, 'S' case-sensitive
  const int16_t* skip;          // 0: searched
  const MsrMapRec* const* tables;
};

inline constexpr int kCfrTppDicCount = 3;
// [0] exact-match unit abbreviations, [1] abbreviations of measure patterns,
// [2] abbreviations read only with a context clue; null while not loaded.
// Written only by the common-data load and unload (under the engine lock),
// read without a lock by the calls in between.
extern CFrTPPMultiTable* CFrTppDic[kCfrTppDicCount];

// Builds the three descriptors (the folder is not read): 1, or 0 when memory
// fails part way (what was built stays until the unload).
int32_t CFrTPP_Load_TppDict(const char* folder);
// Frees every descriptor that was built, whichever are absent.
void CFrTPP_Unload_TppDict();

}  // namespace qx::cfr
