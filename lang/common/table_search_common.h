// The comparisons and the binary search that the table searches share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/runtime/zr_clib.h"

namespace qx::eng::table_search {

inline bool Empty(const char* key) { return key == nullptr || key[0] == '\0'; }

inline int32_t Compare(const char* a, const char* b, int32_t case_mode) {
  return case_mode == 'I' ? zr_strcasecmp(a, b) : zr_strcmp(a, b);
}
inline int32_t CompareN(const char* a, const char* b, size_t n, int32_t case_mode) {
  return case_mode == 'I' ? zr_strncasecmp(a, b, static_cast<uint32_t>(n)) : zr_strncmp(a, b, static_cast<uint32_t>(n));
}

// Binary search with `compare(row)` giving the row's order against the key
// (< 0 the row sorts below it).
template <typename Compare>
int32_t Bisect(int32_t count, Compare compare) {
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t diff = compare(mid);
    if (diff == 0) return mid;
    if (diff < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

// The key of the search ends with the plural ending that `plural` ("-s")
// gives, right after `stem_length` bytes.
inline bool EndsWithPluralEnding(const char* key, size_t stem_length, const char* plural) {
  return plural[0] == '-' && plural[1] != '\0' && zr_strcasecmp(key + stem_length, plural + 1) == 0;
}

}  // namespace qx::eng::table_search
