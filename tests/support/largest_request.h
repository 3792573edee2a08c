// Memory hooks that pass every request on to the C library and note the
// largest block asked for since the count was last cleared, so that a test
// can see how much one call asked for (that no count read from a file was
// trusted for an allocation, that a long text was not copied, ...).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "core/runtime/memory.h"

namespace qx::test {

inline size_t g_largest_request = 0;

inline void* RecordingMalloc(size_t size) {
  g_largest_request = std::max(g_largest_request, size);
  return std::malloc(size);
}
inline void* RecordingCalloc(size_t count, size_t size) {
  g_largest_request = std::max(g_largest_request, count * size);
  return std::calloc(count, size);
}
inline void* RecordingRealloc(void* block, size_t size) {
  g_largest_request = std::max(g_largest_request, size);
  return std::realloc(block, size);
}
inline void NoPause() {}

inline constexpr SystemAllocator kRecordingAllocator{RecordingMalloc, RecordingCalloc, RecordingRealloc, NoPause};

}  // namespace qx::test
