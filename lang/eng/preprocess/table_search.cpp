/*
 * Finds a key in a sorted table of strings by halving the range, and returns its row or -1.
 */
#include "lang/eng/preprocess/table_search.h"

#include "core/runtime/zr_clib.h"

namespace qx::eng {

// The table must be sorted in the order of the chosen comparison: 'I' ignores case, any other mode
// compares exactly.
int32_t BinSearchStrTable(const char* const* table, const char* key, int32_t count, int32_t case_mode) {
  if (table == nullptr || key == nullptr || key[0] == '\0' || count < 1) return -1;
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const int32_t diff = case_mode == 'I' ? zr_strcasecmp(table[mid], key) : zr_strcmp(table[mid], key);
    if (diff == 0) return mid;
    if (diff < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

}  // namespace qx::eng
