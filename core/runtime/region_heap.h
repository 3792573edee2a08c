// A block-and-fragment allocator working inside one contiguous region of
// memory supplied by the caller. The heap descriptor sits at the start of the
// region and every operation takes it as its first argument. Requests above
// half a block take whole 4096-byte blocks (first fit over a ring of free
// runs ordered by address); smaller ones take a power-of-two fragment of a
// block cut into equal pieces. All bookkeeping of whole blocks lives in a
// block table, so free memory is never written to except for the list links
// of free fragments. One heap is used by one thread at a time.
#pragma once

#include "qx/qx_heap.h"
#include <cstdint>

struct UmallocHeap;

using UmallocMorecoreHook = void* (*)(UmallocHeap* heap, int32_t bytes);
using UmallocFreeHook = void (*)(UmallocHeap* heap, void* pointer);
using UmallocAllocHook = void* (*)(UmallocHeap* heap, uint32_t size);
using UmallocResizeHook = void* (*)(UmallocHeap* heap, void* pointer, uint32_t size);

constexpr uint32_t kUmallocHeaderSize = 464;
constexpr uint8_t kUmallocVersion = 2;
constexpr uint32_t kUmallocTableBuilt = 2;  // flag: the block table exists
constexpr uint32_t kUmallocBlockLog = 12;
constexpr uint32_t kUmallocBlockSize = 1u << kUmallocBlockLog;
constexpr uint32_t kUmallocInitialTableEntries = 1024;
// A free run at least this long at the top of the heap goes back to the region.
constexpr uint32_t kUmallocFinalFreeBlocks = 8;

// One entry of the block table per 4096-byte block; entry 0 heads the ring of
// free runs.
union UmallocBlockInfo {
  struct Busy {
    uint32_t type;  // 0: part of a whole-block allocation; n: fragments of 2^n bytes
    union Info {
      uint32_t size;  // type 0, first entry of the run: its number of blocks
      struct Fragments {
        uint32_t nfree;  // free fragments in the block
        uint32_t first;  // slot of the block's first free fragment in list order
      } frag;
    } info;
  } busy;
  struct Free {
    uint32_t size;  // length of the free run in blocks
    uint32_t next;  // next free run by address (0: the ring's head)
    uint32_t prev;  // previous free run
  } free;
};
static_assert(sizeof(UmallocBlockInfo) == 12);

// A free fragment, linked into the list of its size.
struct UmallocList {
  UmallocList* next;
  UmallocList* prev;
};

// An over-aligned allocation: the pointer handed out and the block behind it.
struct UmallocAlignedBlock {
  UmallocAlignedBlock* next;
  void* aligned;
  void* exact;
};

struct UmallocStats {
  uint32_t bytes_total;  // kept for the layout; not maintained
  uint32_t chunks_used;
  uint32_t bytes_used;
  uint32_t chunks_free;
  uint32_t bytes_free;
};

struct UmallocHeap {
  uint32_t header_size;
  uint8_t version;
  uint32_t flags;
  UmallocMorecoreHook morecore_hook;
  void* reserved_hook;
  UmallocFreeHook free_hook;
  UmallocAllocHook alloc_hook;
  UmallocResizeHook resize_hook;
  uint32_t table_capacity;  // entries of the block table
  char* heap_base;          // address of block 1
  uint32_t search_index;    // free run at which the next whole-block search starts
  uint32_t heap_limit;      // block-table entries in use
  UmallocBlockInfo* block_table;
  UmallocStats stats;
  UmallocList fragment_heads[kUmallocBlockLog];  // one per fragment size 2^0 .. 2^11
  UmallocAlignedBlock* aligned_blocks;
  char* region_base;
  char* region_break;  // next free byte of the region
  char* region_top;    // first byte past the region
  uint8_t reserved[kUmallocHeaderSize - 336];
};
static_assert(sizeof(UmallocHeap) == kUmallocHeaderSize);

// The public operations (zr_makeheap ... zr_getusedsize) are declared in
// qx/qx_heap.h: every language library exports them.

// Inner routines.
void* umalloc(UmallocHeap* heap, uint32_t size);
void umalloc_free_internal(UmallocHeap* heap, void* pointer);
void* morecore(UmallocHeap* heap, uint32_t bytes);
// The default morecore hook: hands out the region. 0 answers the break; a
// positive count advances it when the region has room (else null); a
// negative count moves it back and answers null.
void* get_morecore(UmallocHeap* heap, int32_t bytes);
