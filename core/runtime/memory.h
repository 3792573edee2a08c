// Memory hooks: every block the engine uses comes from these. An allocation
// never fails: a refused request is retried every 10 ms until it succeeds, so
// no caller tests for null.
#pragma once

#include <cstddef>
#include <cstdint>

void* ExternMalloc(int32_t size);
void* ExternCalloc(uint32_t count, uint32_t size);
void* ExternRealloc(void* pointer, uint32_t size);
void ExternFree(void* pointer);

// Checkpoint called by the loaders with a label; a place to hang memory checks.
void heap_control(const char* label);

namespace qx {

// Backs the whole pages of a block that the caller is about to fill entirely
// in one request to the system, instead of one page fault per page as the
// writes first reach each page (a fault costs several microseconds, and a
// load fills megabytes). Blocks below 16 KiB, and systems that do not take
// the request, are left to fault as they are written.
void PrepareToFill(void* block, size_t bytes);

// count x size zeroed bytes, as ExternCalloc gives them, for a caller about
// to fill the block: a large block is backed (PrepareToFill) before it is
// cleared, so that neither the clearing nor the filling faults page by page
// (the system's calloc clears a block it takes from its heap, as most of a
// load's large blocks are, faulting at every page it writes).
void* CallocToFill(uint32_t count, uint32_t size);

}  // namespace qx

namespace qx {

// The system allocator behind the hooks, replaceable so that tests can make
// it refuse requests.
struct SystemAllocator {
  void* (*malloc_fn)(size_t size);
  void* (*calloc_fn)(size_t count, size_t size);
  void* (*realloc_fn)(void* pointer, size_t size);
  void (*sleep_fn)();  // the pause between two tries
};

// Installs an allocator for tests; null restores the system one.
void SetSystemAllocatorForTesting(const SystemAllocator* allocator);

}  // namespace qx
