// The user dictionary of the US English, British and French front ends: its
// records, its loader from the editors' CSV files and the order of its
// tables. The languages differ in their checks, in their phone codes and in
// how they read an alias target; each gives these to the one loader.
//
// A loaded dictionary has two tables, the case-sensitive one and the
// case-insensitive one, each ordered by source length and then by source
// text, with the first and last entry of each length, so that a search finds
// the longest source first.
#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/owners.h"

namespace qx::eng {

// One entry: its case ('S' the source matches with its exact case, 'I' in
// any case), its source and its target (phone codes; an alias's words'
// pronunciations joined by the language's separator; empty for a source
// read as nothing). Source and target are NUL-terminated in the table's
// text.
struct UserDictEntry {
  char case_kind;
  int32_t source_length;
  int32_t target_length;
  char* source;
  uint8_t* target;
};

// The entries of one table in their order, with the first and last index of
// each length (index length - 1; -1 for a length without entries).
struct UserDictTable {
  int32_t longest;
  EngineMemory<int32_t[]> first;
  EngineMemory<int32_t[]> last;
  EngineMemory<UserDictEntry[]> entries;
  EngineMemory<char[]> text;  // every source and target of the table
};

struct UserDict {
  int32_t cs_count;  // entries of the case-sensitive table
  int32_t ci_count;  // entries of the case-insensitive table
  // -1 new; 0 once its loader read an alias target through the
  // preprocessor. Written by the loader only, before the dictionary is
  // handed out.
  int16_t loaded;
  EngineMemory<UserDictTable> cs_table;  // null when there are no such entries
  EngineMemory<UserDictTable> ci_table;
};

// Targets longer than this many bytes are never stored or applied.
inline constexpr int32_t kUserDictMaxTarget = 719;

// What a language gives the loader: its checks of a line's fields (results
// as the language's CheckSource, CheckPronString and CheckTargetString give
// them: below 0 refused, 2 valid in any case) and its readings of targets.
class UserDictLanguage {
 public:
  // The trimmed source into `out` (64 bytes); its length, or below 1.
  virtual int32_t CheckSource(char* out, const char* text) const = 0;
  virtual int32_t CheckPron(char* text) const = 0;
  // The phone codes of a checked pronunciation; false when refused.
  virtual bool ConvertPron(const char* text, std::basic_string<uint8_t>* codes) const = 0;
  // Readies the reader of alias targets for the dictionary being loaded:
  // the first time it makes its sentence record, attached to the dictionary;
  // later it clears the record. False when the record cannot be made.
  virtual bool StartAlias(UserDict* dictionary) = 0;
  virtual int32_t CheckAlias(char* text) const = 0;
  // The pronunciations of a checked alias target's words, in order, joined
  // by the language's separator.
  virtual std::basic_string<uint8_t> ReadAlias(char* text) = 0;

 protected:
  ~UserDictLanguage() = default;
};

// Loads the CSV text at `path` when `buffer` is null or `size` below 1, else
// the buffer, either maybe in the text container, into the empty
// `dictionary`. Lines that fail a check are left out; of entries with the
// same source the first in the tables' order stays. False for an
// unreadable, empty or non-CSV text and for a text without any valid line.
bool LoadUserDict(const char* path, const char* buffer, int32_t size, UserDictLanguage& language,
                  UserDict* dictionary);

// Orders a table's entries (case 'I' case-insensitive, else byte order;
// of equal sources the case-sensitive entry first) and builds its index by
// length. 1, or 0 when the table is empty.
int32_t SortUserDictTable(UserDictTable* table, int32_t count, char case_kind);

}  // namespace qx::eng
