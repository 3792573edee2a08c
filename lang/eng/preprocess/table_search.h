// Searches over the English front end's built-in sorted tables.
#pragma once

#include <cstdint>

namespace qx::eng {

// The row of `key` in a sorted word list of `count` rows by binary search:
// case 'I' compares with zr_strcasecmp, any other case as unsigned bytes.
// -1 when absent, for a null or empty key and for a count below 1.
int32_t BinSearchStrTable(const char* const* table, const char* key, int32_t count, int32_t case_mode);

}  // namespace qx::eng
