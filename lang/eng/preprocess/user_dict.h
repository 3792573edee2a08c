// The loaded user dictionary as the preprocessor sees it: its two tables of
// entries (case-sensitive and case-insensitive sources) and the loaded flag
// that chooses how a sentence is read. A loaded dictionary is shared by every
// call that attaches it and is only read, except for the loaded flag, which
// every call attaching it sets to 1 (through an atomic store).
#pragma once

#include <cstdint>

namespace qx::eng {

struct EngTPPUserDictTable;  // the entries of one table

struct EngTPPUserDict {
  int32_t cs_count;  // entries of the case-sensitive table
  int32_t ci_count;  // entries of the case-insensitive table
  // -1 new; 0 while its loader reads alias targets through the preprocessor
  // (the sentence is then read with the alias-target reader); 1 once a call
  // attached it. Any value but 0 selects the full recogniser chain.
  int16_t loaded;
  EngTPPUserDictTable* cs_table;
  EngTPPUserDictTable* ci_table;
};

// 1 when the dictionary's loaded flag is not 0; 0 for 0 or a null dictionary.
int32_t CheckLoadUserDicFlag(const EngTPPUserDict* dictionary);
// Sets the loaded flag to 1.
void MarkUserDictLoaded(EngTPPUserDict* dictionary);

// The entry of the case-sensitive (CS) or case-insensitive (CI) table whose
// source stands at the start of `text` on a token boundary, the longest
// first; -1 when none (also for a null dictionary).
int32_t EngTPP_Search_UserDict_CS(const EngTPPUserDict* dictionary, const char* text, int32_t flag);
int32_t EngTPP_Search_UserDict_CI(const EngTPPUserDict* dictionary, const char* text, int32_t flag);

}  // namespace qx::eng
