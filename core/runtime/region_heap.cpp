/*
 * Carves one caller-supplied region into 4096-byte blocks and hands them out whole or cut into
 * power-of-two fragments. A request enters at umalloc, which builds the block table on first use
 * and then picks the fragment or the block path; when the free lists have nothing that fits,
 * memory comes through morecore and the heap's hook. Frees read the block's table entry to choose
 * the matching path back. The table itself lives in the region and moves when it grows, so a table
 * pointer held across umalloc or morecore must be fetched again. The counters in stats are
 * adjusted along each path.
 */
#include "core/runtime/region_heap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace qx {
namespace {

constexpr uint32_t kSmallestFragmentLog = 4;  // a free fragment holds its two links
// A free fragment's links are written inside the fragment itself, so the smallest one must have
// room for both pointers.
static_assert(sizeof(UmallocList) <= (1u << kSmallestFragmentLog));
// At 2048 bytes a block still yields two fragments; a larger request would leave no second piece
// and takes whole blocks instead.
constexpr uint32_t kLargestFragment = kUmallocBlockSize / 2;
// Whole-block requests are handed to the morecore hook as int32 byte counts;
// no region is larger.
constexpr uint32_t kLargestRequest = INT32_MAX - (kUmallocBlockSize - 1);

UmallocBlockInfo* Table(UmallocHeap* heap) { return heap->block_table; }

// Rounds up: 4096 bytes give 1 block, 4097 give 2. The limit on requests keeps the addition from
// wrapping.
uint32_t Blockify(uint32_t size) { return (size + kUmallocBlockSize - 1) / kUmallocBlockSize; }

uint32_t BlockOf(const UmallocHeap* heap, const void* address) {
  const auto offset = static_cast<size_t>(static_cast<const char*>(address) - heap->heap_base);
  // Blocks count from 1 because table entry 0 heads the free ring: heap_base + 8192 lies in block
  // 3. An address inside a block gives the same number as its start.
  return static_cast<uint32_t>(offset / kUmallocBlockSize + 1);
}

char* AddressOf(const UmallocHeap* heap, uint32_t block) {
  return heap->heap_base + static_cast<size_t>(block - 1) * kUmallocBlockSize;
}

uint32_t BytesOf(uint32_t blocks) { return blocks * kUmallocBlockSize; }

// Bytes from `address` up to the next multiple of the block size.
uint32_t MisalignmentOf(const void* address) {
  // An address 100 bytes past a boundary needs 3996 more to reach the next one.
  const auto residual = reinterpret_cast<uintptr_t>(address) % kUmallocBlockSize;
  return residual == 0 ? 0 : static_cast<uint32_t>(kUmallocBlockSize - residual);
}

// Takes `bytes` from the morecore hook starting on a block boundary; the
// padding up to the boundary is taken as well. Null, with nothing kept,
// when the hook cannot give all of it.
char* TakeAligned(UmallocHeap* heap, uint32_t bytes, uint32_t* padding) {
  auto* result = static_cast<char*>(heap->morecore_hook(heap, static_cast<int32_t>(bytes)));
  if (result == nullptr) return nullptr;
  *padding = MisalignmentOf(result);
  if (*padding != 0) {
    // The second piece is expected to follow directly on the first. It lengthens the run at its
    // end by as much as the alignment skips at its start, so the full byte count remains after the
    // boundary.
    if (heap->morecore_hook(heap, static_cast<int32_t>(*padding)) == nullptr) {
      // Undoes the first grant, so that a failed request leaves the break where it was.
      heap->morecore_hook(heap, -static_cast<int32_t>(bytes));
      return nullptr;
    }
    result += *padding;
  }
  return result;
}

bool BuildTable(UmallocHeap* heap) {
  uint32_t padding = 0;
  // 1024 entries of 12 bytes are 12288 bytes, exactly 3 blocks.
  const uint32_t bytes = kUmallocInitialTableEntries * sizeof(UmallocBlockInfo);
  auto* table = reinterpret_cast<UmallocBlockInfo*>(TakeAligned(heap, bytes, &padding));
  if (table == nullptr) return false;
  // Zeroes make entry 0 a valid empty ring: size 0, with next and prev pointing at itself.
  std::memset(static_cast<void*>(table), 0, bytes);
  heap->table_capacity = kUmallocInitialTableEntries;
  heap->block_table = table;
  // The table starts at block 1, so its own blocks have numbers too and can later be freed like
  // other runs when the table moves.
  heap->heap_base = reinterpret_cast<char*>(table);
  heap->search_index = 0;
  heap->flags |= kUmallocTableBuilt;
  return true;
}

// The logarithm of the smallest fragment size that holds `size` (<= 2048).
uint32_t FragmentLog(uint32_t size) {
  // Starts at 16 bytes, so 5 gives 4, while 100 passes 16, 32 and 64 and gives 7.
  uint32_t log = kSmallestFragmentLog;
  while ((1u << log) < size) ++log;
  return log;
}

// Pops the head of the list for this size, or cuts up a fresh block when the list is empty. Null
// when no block can be had.
void* TakeFragment(UmallocHeap* heap, uint32_t size) {
  const uint32_t log = FragmentLog(size);
  const uint32_t fragment = 1u << log;
  UmallocList& head = heap->fragment_heads[log];
  UmallocBlockInfo* table = Table(heap);
  if (UmallocList* next = head.next; next != nullptr) {
    // Free fragments of one block sit together in the list, so when the block
    // keeps some, the one after this is the block's new first.
    next->prev->next = next->next;
    if (next->next != nullptr) next->next->prev = next->prev;
    const uint32_t block = BlockOf(heap, next);
    if (--table[block].busy.info.frag.nfree != 0) {
      // The slot is the fragment's offset in the block divided by its size: with 64-byte
      // fragments, offset 192 is slot 3. When nfree drops to 0 the field is left stale, and
      // FreeFragment sets it again.
      const auto slot = reinterpret_cast<char*>(next->next) - AddressOf(heap, block);
      table[block].busy.info.frag.first = static_cast<uint32_t>(slot) >> log;
    }
    heap->stats.chunks_used++;
    heap->stats.bytes_used += fragment;
    heap->stats.chunks_free--;
    heap->stats.bytes_free -= fragment;
    return next;
  }
  // A whole block is above the fragment limit, so this inner call goes to TakeBlocks and does not
  // come back here.
  auto* block_start = static_cast<char*>(umalloc(heap, kUmallocBlockSize));
  if (block_start == nullptr) return nullptr;
  const uint32_t fragments = kUmallocBlockSize >> log;
  // Slot 0 goes to the caller; the rest are pushed on the front one by one, so the list ends up in
  // descending order. For 1024-byte fragments it reads 3, 2, 1, which is why first is set to
  // fragments - 1 below.
  for (uint32_t i = 1; i < fragments; ++i) {
    auto* piece = reinterpret_cast<UmallocList*>(block_start + (static_cast<size_t>(i) << log));
    piece->next = head.next;
    piece->prev = &head;
    head.next = piece;
    if (piece->next != nullptr) piece->next->prev = piece;
  }
  const uint32_t block = BlockOf(heap, block_start);
  // Getting the block may have grown and moved the table, so the pointer from the start of the
  // method cannot be used here.
  table = Table(heap);
  // The logarithm is at least 4, so it cannot be confused with type 0, which marks a whole-block
  // run.
  table[block].busy.type = log;
  table[block].busy.info.frag.nfree = fragments - 1;
  table[block].busy.info.frag.first = fragments - 1;
  heap->stats.chunks_free += fragments - 1;
  heap->stats.bytes_free += kUmallocBlockSize - fragment;
  // The block was counted as one used chunk of 4096 bytes. That chunk now stands for the returned
  // fragment, and only the bytes of the other pieces move to the free side.
  heap->stats.bytes_used -= kUmallocBlockSize - fragment;
  return block_start;
}

// Only the first entry of a run is written. The entry is a union, so this overwrites the free
// links of a run that started here; callers must have unlinked it first.
void MarkBusyRun(UmallocHeap* heap, uint32_t block, uint32_t blocks) {
  UmallocBlockInfo* table = Table(heap);
  table[block].busy.type = 0;
  table[block].busy.info.size = blocks;
  heap->stats.chunks_used++;
  heap->stats.bytes_used += BytesOf(blocks);
}

// Searches the ring from search_index for a run that is long enough, then tries to grow the last
// run, then asks for a new one. Entry 0 has size 0, so the search passes over it and cannot return
// it.
void* TakeBlocks(UmallocHeap* heap, uint32_t size) {
  const uint32_t blocks = Blockify(size);
  uint32_t start = heap->search_index;
  uint32_t block = start;
  while (Table(heap)[block].free.size < blocks) {
    block = Table(heap)[block].free.next;
    if (block != start) continue;
    // The ring holds no run long enough. When the last free run reaches the
    // top of the heap and the region continues right after it, grow that run.
    UmallocBlockInfo* table = Table(heap);
    const uint32_t last = table[0].free.prev;
    const uint32_t last_blocks = table[last].free.size;
    // Only the shortfall is requested: for 10 blocks with a free run of 4 at the top, 6 more are
    // taken. The break must sit exactly at the end of that run, or the new blocks would not adjoin
    // it.
    if (heap->heap_limit != 0 && last + last_blocks == heap->heap_limit &&
        heap->morecore_hook(heap, 0) == AddressOf(heap, last + last_blocks) &&
        morecore(heap, BytesOf(blocks - last_blocks)) != nullptr) {
      // A table that moved may have merged into the last run; look again.
      table = Table(heap);
      const uint32_t grown = table[0].free.prev;
      table[grown].free.size += blocks - last_blocks;
      heap->stats.bytes_free += BytesOf(blocks - last_blocks);
      block = grown;
      continue;
    }
    auto* result = static_cast<char*>(morecore(heap, BytesOf(blocks)));
    if (result == nullptr) return nullptr;
    MarkBusyRun(heap, BlockOf(heap, result), blocks);
    return result;
  }
  UmallocBlockInfo* table = Table(heap);
  UmallocBlockInfo::Free& run = table[block].free;
  // The low end is handed out. From a run of 8 at block 10, a request for 3 takes blocks 10 to 12
  // and leaves a run of 5 at block 13. The number of free runs stays the same, so chunks_free
  // changes only in the other branch.
  if (run.size > blocks) {
    // Keep the tail free; the next search starts there.
    const uint32_t tail = block + blocks;
    table[tail].free = {run.size - blocks, run.next, run.prev};
    table[run.prev].free.next = tail;
    table[run.next].free.prev = tail;
    heap->search_index = tail;
  } else {
    table[run.next].free.prev = run.prev;
    table[run.prev].free.next = run.next;
    heap->search_index = run.next;
    heap->stats.chunks_free--;
  }
  // Has to follow the relinking, because it overwrites the entry that run refers to.
  MarkBusyRun(heap, block, blocks);
  heap->stats.bytes_free -= BytesOf(blocks);
  return AddressOf(heap, block);
}

// Has three cases by how many other fragments of the block are free: all of them, some, or none.
// Each keeps a block's free fragments adjacent in the list, which TakeFragment and the group
// unlinking here depend on.
void FreeFragment(UmallocHeap* heap, char* pointer, uint32_t block, uint32_t log) {
  UmallocBlockInfo* table = Table(heap);
  UmallocBlockInfo::Busy::Info::Fragments& frag = table[block].busy.info.frag;
  const uint32_t fragments = kUmallocBlockSize >> log;
  heap->stats.chunks_used--;
  heap->stats.bytes_used -= 1u << log;
  heap->stats.chunks_free++;
  heap->stats.bytes_free += 1u << log;
  // With nfree 0 the slot is stale; the address is then computed but not followed.
  auto* first = reinterpret_cast<UmallocList*>(AddressOf(heap, block) +
                                               (static_cast<size_t>(frag.first) << log));
  if (frag.nfree == fragments - 1) {
    // Every other fragment is free: unlink the block's whole group from the
    // list and free the block.
    UmallocList* after = first;
    // The fragment being freed is not in the list, so the group has fragments - 1 members and that
    // many steps lead to the first entry beyond it.
    for (uint32_t i = 1; i < fragments; ++i) after = after->next;
    first->prev->next = after;
    if (after != nullptr) after->prev = first->prev;
    // Recasts the block as a busy run of one, in the table and in the counters, so that the
    // whole-block free below can subtract it again.
    table[block].busy.type = 0;
    table[block].busy.info.size = 1;
    heap->stats.chunks_used++;
    heap->stats.bytes_used += kUmallocBlockSize;
    heap->stats.chunks_free -= fragments;
    heap->stats.bytes_free -= kUmallocBlockSize;
    umalloc_free_internal(heap, AddressOf(heap, block));
  } else if (frag.nfree != 0) {
    auto* piece = reinterpret_cast<UmallocList*>(pointer);
    // Goes in behind the block's first fragment, so frag.first stays right and the group stays
    // together.
    piece->next = first->next;
    piece->prev = first;
    first->next = piece;
    if (piece->next != nullptr) piece->next->prev = piece;
    ++frag.nfree;
  } else {
    UmallocList& head = heap->fragment_heads[log];
    auto* piece = reinterpret_cast<UmallocList*>(pointer);
    // The block had nothing in the list, so it starts a new group at the head.
    frag.nfree = 1;
    frag.first = static_cast<uint32_t>(pointer - AddressOf(heap, block)) >> log;
    piece->next = head.next;
    piece->prev = &head;
    head.next = piece;
    if (piece->next != nullptr) piece->next->prev = piece;
  }
}

// Puts the run into the ring in address order and merges it with adjacent free runs. Only table
// entries are written, not the blocks' contents, and ResizeBlocks relies on this to copy data
// after a free.
void FreeBlocks(UmallocHeap* heap, uint32_t block) {
  UmallocBlockInfo* table = Table(heap);
  const uint32_t blocks = table[block].busy.info.size;
  heap->stats.chunks_used--;
  heap->stats.bytes_used -= BytesOf(blocks);
  heap->stats.bytes_free += BytesOf(blocks);

  // The free run before this one, searched from where the last search ended.
  uint32_t before = heap->search_index;
  // Walks down or up to the nearest free run below the block. With free runs at 5 and 20 and block
  // 12 being freed, both directions end at 5. The head, numbered 0, stops the walk when no run
  // lies below.
  if (before > block) {
    while (before > block) before = table[before].free.prev;
  } else {
    do {
      before = table[before].free.next;
    } while (before != 0 && before < block);
    before = table[before].free.prev;
  }

  // A run of 7 at block 5 ends where block 12 begins, so it simply gets longer. The head has size
  // 0 and cannot match, since blocks start at 1.
  if (block == before + table[before].free.size) {
    table[before].free.size += blocks;
    block = before;
  } else {
    table[block].free = {blocks, table[before].free.next, before};
    table[before].free.next = block;
    table[table[block].free.next].free.prev = block;
    heap->stats.chunks_free++;
  }
  UmallocBlockInfo::Free& run = table[block].free;
  // When next is 0 the ring has ended; the sum is at least 1, so the head is not merged.
  if (block + run.size == run.next) {
    const uint32_t after = run.next;
    run.size += table[after].free.size;
    run.next = table[after].free.next;
    table[run.next].free.prev = block;
    heap->stats.chunks_free--;
  }

  // A long enough run at the top of the heap, right below the region's
  // break, goes back to the region.
  if (run.size >= kUmallocFinalFreeBlocks && block + run.size == heap->heap_limit &&
      heap->morecore_hook(heap, 0) == AddressOf(heap, block + run.size)) {
    const uint32_t bytes = BytesOf(run.size);
    heap->heap_limit -= run.size;
    heap->morecore_hook(heap, -static_cast<int32_t>(bytes));
    table[run.prev].free.next = run.next;
    table[run.next].free.prev = run.prev;
    // search_index must name a member of the ring, and the run just removed no longer is one, so
    // the search moves to its predecessor.
    block = run.prev;
    heap->stats.chunks_free--;
    heap->stats.bytes_free -= bytes;
  }
  heap->search_index = block;
}

// Takes back exactly the blocks [block, block + blocks) from the free run that
// holds them, as a busy run.
void ClaimBlocks(UmallocHeap* heap, uint32_t block, uint32_t blocks) {
  UmallocBlockInfo* table = Table(heap);
  uint32_t run = table[0].free.next;
  while (run != 0 && run + table[run].free.size <= block) run = table[run].free.next;
  // A copy, because the entry may be rewritten below while its old size and links are still
  // needed.
  const UmallocBlockInfo::Free found = table[run].free;
  const uint32_t end = block + blocks;
  const uint32_t tail_blocks = run + found.size - end;
  uint32_t link_before = found.prev;
  // The run may have absorbed neighbours on both sides. Claiming blocks 10 to 12 out of a run of
  // 15 at block 5 leaves 5 blocks at 5 and a tail of 7 at 13.
  if (block > run) {
    table[run].free.size = block - run;
    link_before = run;
  } else {
    table[found.prev].free.next = found.next;
    table[found.next].free.prev = found.prev;
    heap->stats.chunks_free--;
  }
  if (tail_blocks > 0) {
    const uint32_t link_after = table[link_before].free.next;
    table[end].free = {tail_blocks, link_after, link_before};
    table[link_before].free.next = end;
    table[link_after].free.prev = end;
    heap->stats.chunks_free++;
  }
  // The claimed blocks have left the ring, so the search resumes from the free run before them, or
  // from the head.
  heap->search_index = link_before;
  MarkBusyRun(heap, block, blocks);
  heap->stats.bytes_free -= BytesOf(blocks);
}

// Moves to a fragment when the new size is small, trims in place when fewer blocks suffice, and
// otherwise frees and allocates again. On failure the old run is still the caller's, at the same
// address.
void* ResizeBlocks(UmallocHeap* heap, char* pointer, uint32_t block, uint32_t size) {
  if (size <= kLargestFragment) {
    if (void* moved = umalloc(heap, size)) {
      // A whole-block run is at least 4096 bytes, so copying the new size stays within it. If no
      // fragment can be had, the code goes on and keeps one block.
      std::memcpy(moved, pointer, size);
      umalloc_free_internal(heap, pointer);
      return moved;
    }
  }
  const uint32_t blocks = Blockify(size);
  const uint32_t old_blocks = Table(heap)[block].busy.info.size;
  if (blocks < old_blocks) {
    // Keep the pointer and free the tail.
    UmallocBlockInfo* table = Table(heap);
    // The tail needs an entry of its own before it can be freed. Shrinking 5 blocks to 2 writes a
    // busy run of 3 at block + 2.
    table[block + blocks].busy.type = 0;
    table[block + blocks].busy.info.size = old_blocks - blocks;
    table[block].busy.info.size = blocks;
    heap->stats.chunks_used++;  // the tail counts as its own run until freed
    umalloc_free_internal(heap, AddressOf(heap, block + blocks));
    return pointer;
  }
  if (blocks == old_blocks) return pointer;
  // Free first, so that free neighbours can take part in the new run; holding
  // the heap limit at 0 keeps the blocks from going back to the region.
  const uint32_t limit = heap->heap_limit;
  heap->heap_limit = 0;
  umalloc_free_internal(heap, pointer);
  // Restored before allocating, since TakeBlocks compares the limit with the end of the last run
  // to decide whether it can grow.
  heap->heap_limit = limit;
  auto* result = static_cast<char*>(umalloc(heap, size));
  if (result == nullptr) {
    ClaimBlocks(heap, block, old_blocks);
    return nullptr;
  }
  // The new run may overlap the old one, for instance when a free neighbour below was merged in,
  // so memmove is needed. This path only grows, so the old length fits.
  if (result != pointer) std::memmove(result, pointer, BytesOf(old_blocks));
  return result;
}

}  // namespace
}  // namespace qx

void* get_morecore(UmallocHeap* heap, int32_t bytes) {
  char* old_break = heap->region_break;
  if (bytes == 0) return old_break;
  if (bytes > 0) {
    // Compares the remaining room instead of forming the new break first, which could point past
    // the region.
    if (static_cast<size_t>(heap->region_top - old_break) < static_cast<size_t>(bytes)) {
      return nullptr;
    }
    heap->region_break = old_break + bytes;
    return old_break;
  }
  // Widened before negating, because the lowest int32 has no positive counterpart.
  const size_t back = static_cast<size_t>(-static_cast<int64_t>(bytes));
  const size_t taken = static_cast<size_t>(old_break - heap->region_base);
  // Giving back more than was taken stops at the region's start.
  heap->region_break = old_break - std::min(back, taken);
  return nullptr;
}

// Gets block-aligned memory and makes sure the table has an entry for each block of it. The caller
// records the result as busy or free; here only heap_limit advances.
void* morecore(UmallocHeap* heap, uint32_t bytes) {
  uint32_t padding = 0;
  char* result = qx::TakeAligned(heap, bytes, &padding);
  if (result == nullptr) return nullptr;
  // The number of the block just past the new run. Entries 0 to needed - 1 must exist, so 1024
  // entries are enough while needed is at most 1024.
  const uint32_t needed = qx::BlockOf(heap, result + bytes);
  if (needed > heap->table_capacity) {
    uint32_t capacity = heap->table_capacity;
    while (needed > capacity) capacity *= 2;
    const uint32_t table_bytes = capacity * static_cast<uint32_t>(sizeof(UmallocBlockInfo));
    uint32_t table_padding = 0;
    auto* table =
        reinterpret_cast<UmallocBlockInfo*>(qx::TakeAligned(heap, table_bytes, &table_padding));
    if (table == nullptr) {
      // Gives back the run with its padding; TakeAligned has already undone its own part.
      heap->morecore_hook(heap, -static_cast<int32_t>(bytes + padding));
      return nullptr;
    }
    // Clears the whole new table first, so the entries beyond the copied ones start as zero.
    std::memset(static_cast<void*>(table), 0, table_bytes);
    std::memcpy(static_cast<void*>(table), heap->block_table,
                heap->table_capacity * sizeof(UmallocBlockInfo));
    UmallocBlockInfo* old_table = heap->block_table;
    const uint32_t old_block = qx::BlockOf(heap, old_table);
    // Switched before the old table is freed, so that the free is recorded in the new table and
    // not in the memory being released.
    heap->block_table = table;
    // The old table becomes an ordinary busy run and is freed; it is counted
    // as used first so that the counters stay true.
    qx::MarkBusyRun(
        heap, old_block,
        qx::Blockify(heap->table_capacity * static_cast<uint32_t>(sizeof(UmallocBlockInfo))));
    umalloc_free_internal(heap, old_table);
    // Updated only now, because the size of the old table was worked out from the old capacity
    // just above.
    heap->table_capacity = capacity;
  }
  heap->heap_limit = needed;
  return result;
}

void* umalloc(UmallocHeap* heap, uint32_t size) {
  if (size == 0) return nullptr;
  if (heap->alloc_hook != nullptr) return heap->alloc_hook(heap, size);
  if ((heap->flags & kUmallocTableBuilt) == 0 && !qx::BuildTable(heap)) return nullptr;
  if (size > qx::kLargestRequest) return nullptr;
  // Requests of 1 to 15 bytes become 16. From there 2048 still takes a fragment and 2049 takes a
  // whole block.
  size = std::max<uint32_t>(size, 1u << qx::kSmallestFragmentLog);
  return size <= qx::kLargestFragment ? qx::TakeFragment(heap, size) : qx::TakeBlocks(heap, size);
}

// Skips free_hook and the list of aligned blocks, which zr_ufree handles; the inner routines call
// this directly. The pointer must be the start of a live allocation, since its block's entry alone
// decides how it is freed.
void umalloc_free_internal(UmallocHeap* heap, void* pointer) {
  const uint32_t block = qx::BlockOf(heap, pointer);
  const uint32_t type = qx::Table(heap)[block].busy.type;
  if (type == 0) {
    qx::FreeBlocks(heap, block);
  } else {
    qx::FreeFragment(heap, static_cast<char*>(pointer), block, type);
  }
}

UmallocHeap* zr_makeheap(void* region, int32_t size) {
  if (region == nullptr || size < static_cast<int32_t>(kUmallocHeaderSize) ||
      reinterpret_cast<uintptr_t>(region) % alignof(UmallocHeap) != 0) {
    return nullptr;
  }
  // Built on the stack first, so that get_morecore can take the header's own bytes from the
  // region. The zeroed rest means no other hooks, empty lists and no table yet.
  UmallocHeap descriptor{};
  descriptor.header_size = kUmallocHeaderSize;
  descriptor.version = kUmallocVersion;
  descriptor.morecore_hook = get_morecore;
  descriptor.region_base = static_cast<char*>(region);
  descriptor.region_break = static_cast<char*>(region);
  descriptor.region_top = static_cast<char*>(region) + size;
  void* place = get_morecore(&descriptor, static_cast<int32_t>(kUmallocHeaderSize));
  // Copied after the header was taken, so the stored break already lies past it and later grants
  // cannot overlap the descriptor.
  std::memcpy(place, &descriptor, sizeof(descriptor));
  return static_cast<UmallocHeap*>(place);
}

void* zr_umalloc(UmallocHeap* heap, uint32_t size) { return umalloc(heap, size); }

void* zr_ucalloc(UmallocHeap* heap, uint32_t count, uint32_t size) {
  // Multiplied in 64 bits: 65536 times 65536 would wrap to 0 in 32 bits, but here it exceeds the
  // limit and is refused.
  const uint64_t bytes = uint64_t{count} * size;
  if (bytes > UINT32_MAX) return nullptr;
  void* block = umalloc(heap, static_cast<uint32_t>(bytes));
  if (block != nullptr) std::memset(block, 0, static_cast<size_t>(bytes));
  return block;
}

void* zr_urealloc(UmallocHeap* heap, void* pointer, uint32_t size) {
  if (size == 0) {
    zr_ufree(heap, pointer);
    return nullptr;
  }
  if (pointer == nullptr) return zr_umalloc(heap, size);
  if (heap->resize_hook != nullptr) return heap->resize_hook(heap, pointer, size);
  auto* bytes = static_cast<char*>(pointer);
  const uint32_t block = qx::BlockOf(heap, bytes);
  const uint32_t type = qx::Table(heap)[block].busy.type;
  if (type == 0) return qx::ResizeBlocks(heap, bytes, block, size);
  const uint32_t fragment = 1u << type;
  // A fragment stays where it is while the size needs more than half of it: one of 64 bytes serves
  // 33 to 64, and 32 moves to a smaller one.
  if (size > fragment / 2 && size <= fragment) return pointer;
  void* result = umalloc(heap, size);
  // The old fragment has not been touched yet, so the caller keeps it on failure.
  if (result == nullptr) return nullptr;
  std::memcpy(result, pointer, std::min(size, fragment));
  umalloc_free_internal(heap, pointer);
  return result;
}

void zr_ufree(UmallocHeap* heap, void* pointer) {
  if (pointer == nullptr) return;
  // An over-aligned pointer may lie inside its block, so it is swapped for the exact start before
  // the free. Clearing aligned leaves the entry in the list but stops it matching a later
  // allocation at the same address.
  for (UmallocAlignedBlock* entry = heap->aligned_blocks; entry != nullptr; entry = entry->next) {
    if (entry->aligned == pointer) {
      entry->aligned = nullptr;
      pointer = entry->exact;
      break;
    }
  }
  if (heap->free_hook != nullptr) {
    heap->free_hook(heap, pointer);
  } else {
    umalloc_free_internal(heap, pointer);
  }
}

// Counts rounded sizes, not requested ones: a live 100-byte request adds 128.
uint32_t zr_getusedsize(UmallocHeap* heap) { return heap->stats.bytes_used; }
