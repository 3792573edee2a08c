// Word tests the analyser's hand rules share: a sentence word (which may be
// absent) against a literal, a set of literals or a sorted word list, all
// ignoring the case of ASCII letters.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng::word_match {

inline bool IsEmpty(const char* word) { return word == nullptr || word[0] == '\0'; }

inline bool Is(const char* word, const char* text) { return word != nullptr && zr_strcasecmp(word, text) == 0; }

inline bool IsAnyOf(const char* word, std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    if (Is(word, text)) return true;
  }
  return false;
}

// `table` holds `count` words sorted case-insensitively.
inline bool InList(const char* const* table, int32_t count, const char* word) {
  return !IsEmpty(word) && BinSearchStrTable(table, word, count, 'I') >= 0;
}

}  // namespace qx::eng::word_match
