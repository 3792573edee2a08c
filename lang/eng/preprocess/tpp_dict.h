// The English preprocessor's data of the common load: the preprocessing
// dictionary (hashed database instance 1, lookups in tpp_dict_search.h), the
// sorted text dictionaries of street words, city names, abbreviations and
// sentence-boundary word classes, the three descriptors of the unit tables
// and the sentence-boundary decision tree. Loaded once per process with the
// common data, read by every channel without locks, freed with the common
// data.
#pragma once

#include <cstdint>

#include "core/dict/cart_tree.h"
#include "core/runtime/owners.h"
#include "lang/common/text_dict.h"

namespace qx::eng {

// A set of tables searched one after the other, each with its own case
// argument ('I' or 'S'); a table whose skip flag is set is left out.
struct EngTPPMultiTable {
  uint32_t count;
  EngineMemory<uint32_t[]> row_counts;
  EngineMemory<uint16_t[]> case_flags;
  EngineMemory<uint16_t[]> skip_flags;
  EngineMemory<const void*[]> tables;
};

// One table of a descriptor as the loader receives it.
struct MultiTableSource {
  const void* table;
  int32_t row_count;
  uint16_t case_flag;
};

// The slots of the preprocessor's data, by their numbers 0 to 15.
struct EngTppDicSlots {
  TextDic* street_abbr;      // 0 "streeta_sort.txt2": street-type abbreviations and their words
  TextDic* street_full;      // 1 "streetf_sort.txt2": street-type words
  TextDic* city_names;       // 2 "citya_sort.txt2"
  TextDic* sbd_classes;      // 3 "sbdw_sort.txt2": word classes of sentence-boundary detection
  TextDic* abbr_first;       // 4 "abbrh_sort.txt2": abbreviations, with a case rule
  TextDic* abbr_second;      // 5 "abbrt_sort.txt2"
  TextDic* abbr_third;       // 6 "abbrc_sort.txt2"
  EngTPPMultiTable* msr_exact;    // 7 unit abbreviations read exactly
  EngTPPMultiTable* msr_pattern;  // 8 unit abbreviations inside measure patterns
  EngTPPMultiTable* msr_context;  // 9 unit abbreviations read with a context clue
  CartTree sbd_tree;         // 10-15 "sbd.tree3"
};
extern EngTppDicSlots EngTppDic;

// Features of the sentence-boundary tree.
inline constexpr int32_t kSbdFeatureCount = 16;

// Loads everything from the dictionary folder. Returns 1, or 0 at the first
// failure (what was loaded before stays loaded until the unload).
int32_t EngTPP_Load_TppDict(const char* folder);
// Frees whatever is loaded and empties every slot; safe after a partial load
// and when called twice.
void EngTPP_Unload_TppDict();

struct EngTPPSent;
// A stand-alone start of the preprocessor outside the engine's load: the
// analyser's dictionaries and the preprocessor's data from the folder (at
// most 255 bytes), a sentence record, and the user dictionary
// "<folder>/userdict_eng.csv" attached to it when there is one. The record,
// or null after closing what was opened when a step fails.
EngTPPSent* EngTPP_Init(const char* folder);
// Closes what EngTPP_Init opened (the record and its dictionary are the
// caller's to free).
void EngTPP_Close();

// A descriptor over the tables (null for a failed allocation), and its release.
EngTPPMultiTable* CreateEngTPPMultiTable(const MultiTableSource* sources, uint32_t count);
void FreeEngTPPMultiTable(EngTPPMultiTable* table);

}  // namespace qx::eng
