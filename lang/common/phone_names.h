// The search of a phone set's names that the front ends share: a phone's
// code is its index in the names, sorted in ascending byte order, plus one.
#pragma once

#include <cstdint>
#include <string_view>

namespace qx {

// The code of `name` among the first `count` names (case-sensitive binary
// search), 0 when absent.
constexpr uint8_t PhoneCodeInSortedNames(const char* const* names, int32_t count, std::string_view name) {
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const std::string_view at = names[mid];
    if (at == name) return static_cast<uint8_t>(mid + 1);
    if (at < name) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return 0;
}

}  // namespace qx
