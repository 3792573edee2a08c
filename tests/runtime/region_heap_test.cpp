/*
 * Exercises an allocator whose descriptor, block table and blocks all live inside one
 * caller-supplied buffer. Region provides that buffer at a controlled offset from a block
 * boundary, and MakeHeap turns it into a heap. The tests then allocate, resize and free through
 * the zr_ functions and compare pointers, the used-size counter and the region break with exact
 * expected values. ExpectConsistent walks the free-run ring and fragment lists directly, so
 * damaged bookkeeping shows even when returned pointers look right. The parameterized stress test
 * at the end mixes the operations at random and checks contents and placement against its own map
 * of live blocks.
 */
#include "core/runtime/region_heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace region_heap_test {
namespace {

// A caller-supplied region starting `offset` bytes past a block boundary.
class Region {
 public:
  // The offset fixes where the descriptor ends relative to a block boundary, which makes padding
  // predictable: 16 bytes of offset plus the 464-byte descriptor end 480 bytes past a boundary.
  // The two extra blocks of storage cover the bytes lost in rounding up to that boundary.
  explicit Region(size_t bytes, size_t offset = 16)
      : words_((bytes + offset + 2 * kUmallocBlockSize) / 8), bytes_(bytes) {
    const auto base = reinterpret_cast<uintptr_t>(words_.data());
    const uintptr_t boundary =
        (base + kUmallocBlockSize - 1) / kUmallocBlockSize * kUmallocBlockSize;
    // This points into words_, so the Region has to outlive the heap and any block taken from it.
    start_ = reinterpret_cast<char*>(words_.data()) + (boundary - base) + offset;
  }
  char* start() { return start_; }
  int32_t size() const { return static_cast<int32_t>(bytes_); }
  UmallocHeap* MakeHeap() { return zr_makeheap(start(), size()); }

 private:
  std::vector<uint64_t> words_;
  size_t bytes_;
  char* start_;
};

// Blocks are numbered from 1, because entry 0 of the block table is the head of the free ring.
// Division drops the offset within a block, so heap_base + 4096 and heap_base + 4160 both give 2.
uint32_t BlockIndex(const UmallocHeap* heap, const void* pointer) {
  return static_cast<uint32_t>((static_cast<const char*>(pointer) - heap->heap_base) /
                               kUmallocBlockSize) +
         1;
}

// The free runs in ring order, each as (first block, length).
std::vector<std::pair<uint32_t, uint32_t>> FreeRuns(const UmallocHeap* heap) {
  std::vector<std::pair<uint32_t, uint32_t>> runs;
  // The table does not exist until an allocation has built it; such a heap counts as having no
  // free runs.
  if (heap->block_table == nullptr) return runs;
  // The ring ends where it returns to entry 0. The cap on the count stops the walk if a broken
  // link forms a loop that misses the head.
  for (uint32_t run = heap->block_table[0].free.next; run != 0 && runs.size() < 100000;
       run = heap->block_table[run].free.next) {
    runs.emplace_back(run, heap->block_table[run].free.size);
  }
  return runs;
}

size_t FragmentListLength(const UmallocHeap* heap, uint32_t log) {
  size_t length = 0;
  // The head is only an anchor and is not counted. One list holds the free pieces of a size from
  // whichever blocks were cut to it.
  for (const UmallocList* piece = heap->fragment_heads[log].next; piece != nullptr;
       piece = piece->next) {
    ++length;
  }
  return length;
}

// The heap's bookkeeping agrees with itself: the free runs form a ring
// ordered by address with no two runs touching, every run lies below the
// heap limit, the search index is a run of the ring, and the free-byte
// counter matches the runs and the free fragments.
void ExpectConsistent(const UmallocHeap* heap) {
  const auto runs = FreeRuns(heap);
  uint64_t free_bytes = 0;
  // Index 0 is the ring head, so it is accepted even when there are no free runs.
  bool search_index_found = heap->search_index == 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto [first, length] = runs[i];
    ASSERT_GT(length, 0u);
    ASSERT_LE(first + length, heap->heap_limit);
    if (i > 0) {
      // The comparison is strict because touching runs should have been merged. After a run of
      // blocks 3 and 4, the next may start at 6 but not at 5.
      ASSERT_GT(first, runs[i - 1].first + runs[i - 1].second);
    }
    // For the last run the next index is 0, so this also checks the head's back link.
    ASSERT_EQ(heap->block_table[heap->block_table[first].free.next].free.prev, first);
    free_bytes += uint64_t{length} * kUmallocBlockSize;
    search_index_found = search_index_found || heap->search_index == first;
  }
  EXPECT_TRUE(search_index_found);
  // A free piece on list n counts 2^n bytes: 63 pieces on list 6 add 63 << 6 = 4032. Pieces start
  // at 16 bytes, hence the first list is 4.
  for (uint32_t log = 4; log < kUmallocBlockLog; ++log) {
    free_bytes += FragmentListLength(heap, log) << log;
  }
  EXPECT_EQ(heap->stats.bytes_free, free_bytes);
}

// ------------------------------------------------------------ heap building

TEST(RegionHeap, MakeHeapNeedsRoomForTheDescriptor) {
  Region region(464);
  EXPECT_EQ(zr_makeheap(region.start(), 463), nullptr);
  EXPECT_EQ(zr_makeheap(region.start(), -1), nullptr);
  EXPECT_EQ(zr_makeheap(nullptr, 464), nullptr);
  // The larger region leaves 1020 bytes after the shifted start, so the refusal can only come from
  // the alignment and not from a lack of room.
  Region larger(1024);
  EXPECT_EQ(zr_makeheap(larger.start() + 4, 1000), nullptr);  // misaligned

  UmallocHeap* heap = region.MakeHeap();
  ASSERT_EQ(static_cast<void*>(heap), region.start());
  EXPECT_EQ(heap->header_size, 464u);
  EXPECT_EQ(heap->version, 2);
  EXPECT_EQ(heap->morecore_hook, &get_morecore);
  EXPECT_EQ(heap->region_base, region.start());
  EXPECT_EQ(heap->region_break, region.start() + 464);
  EXPECT_EQ(heap->region_top, region.start() + 464);
  // The descriptor fills this region completely. Fragment-sized and block-sized requests must both
  // fail without moving the break or marking the table as built.
  for (uint32_t size : {1u, 16u, 2048u, 2049u, 100000u}) {
    EXPECT_EQ(zr_umalloc(heap, size), nullptr) << size;
  }
  EXPECT_EQ(heap->flags & kUmallocTableBuilt, 0u);
  EXPECT_EQ(heap->region_break, region.start() + 464);
}

// The steps run on one heap, each starting from the break the previous one left. Growth returns
// the old break, and zero bytes just reports it. Shrinking returns nullptr although the break does
// move, so nullptr alone does not mean that nothing happened. The last step asks for 2000 bytes
// back when only 1000 lie below the break, which stops it at the region start.
TEST(RegionHeap, MorecoreHandsOutTheRegion) {
  Region region(1000);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  char* const base = region.start();
  struct Step {
    int32_t bytes;
    char* result;
    char* break_after;
  };
  const Step steps[] = {
      {0, base + 464, base + 464}, {100, base + 464, base + 564},  {436, base + 564, base + 1000},
      {1, nullptr, base + 1000},   {0, base + 1000, base + 1000},  {-200, nullptr, base + 800},
      {201, nullptr, base + 800},  {200, base + 800, base + 1000}, {-2000, nullptr, base},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.bytes);
    EXPECT_EQ(get_morecore(heap, step.bytes), step.result);
    EXPECT_EQ(heap->region_break, step.break_after);
  }
}

TEST(RegionHeap, BlockTableStaysInsideTheRegion) {
  // The table after the descriptor needs 12288 bytes plus the padding up to
  // the next block boundary (4096 - 480 here).
  constexpr int32_t kTable = 1024 * 12;
  // The 480 is the region's offset of 16 plus the 464 bytes of the descriptor. The table therefore
  // fits from a region size of 464 + 12288 + 3616 = 16368, and 16367 is one byte short.
  constexpr int32_t kPadding = 4096 - 480;
  struct Case {
    int32_t size;
    bool table_built;
  };
  const Case cases[] = {
      {464 + kTable, false},
      {464 + kTable + kPadding - 1, false},
      {464 + kTable + kPadding, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Region region(static_cast<size_t>(c.size), 16);
    UmallocHeap* heap = region.MakeHeap();
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(zr_umalloc(heap, 16), nullptr);  // no room left for a block
    EXPECT_EQ((heap->flags & kUmallocTableBuilt) != 0, c.table_built);
    // A table that does not fit must leave the break right after the descriptor. One that fits
    // exactly uses up the region, so the 16-byte request still fails for want of a block to cut.
    EXPECT_EQ(heap->region_break, c.table_built ? region.start() + c.size : region.start() + 464);
    EXPECT_LE(heap->region_break, heap->region_top);
  }
}

// ------------------------------------------------------------- allocation

TEST(RegionHeap, RequestsTakeFragmentsOrWholeBlocks) {
  struct Case {
    uint32_t size;
    uint32_t used;  // growth of the used-size counter
    uint32_t type;  // block-table type: 0 whole blocks, n fragments of 2^n
  };
  const Case cases[] = {
      {1, 16, 4},      {15, 16, 4},      {16, 16, 4},      {17, 32, 5},
      {100, 128, 7},   {1024, 1024, 10}, {1025, 2048, 11}, {2048, 2048, 11},
      {2049, 4096, 0}, {4096, 4096, 0},  {4097, 8192, 0},  {100000, 102400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Region region(1 << 20);
    UmallocHeap* heap = region.MakeHeap();
    ASSERT_NE(heap, nullptr);
    // A zero-byte request yields nullptr and must not disturb the counter checked below.
    EXPECT_EQ(zr_umalloc(heap, 0), nullptr);
    void* block = zr_umalloc(heap, c.size);
    ASSERT_NE(block, nullptr);
    // The counter grows by the rounded size: the next power of two from 16 up to 2048, and whole
    // blocks beyond that. A request of 100000 takes 25 blocks, or 102400 bytes. The block table's
    // own memory is not included.
    EXPECT_EQ(zr_getusedsize(heap), c.used);
    const UmallocBlockInfo& info = heap->block_table[BlockIndex(heap, block)];
    EXPECT_EQ(info.busy.type, c.type);
    if (c.type == 0) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kUmallocBlockSize, 0u);
      EXPECT_EQ(info.busy.info.size * kUmallocBlockSize, c.used);
    }
    // Writing the full requested size would damage neighbouring bookkeeping if the block were too
    // small, and the consistency check after the free would then notice.
    std::memset(block, 0xAB, c.size);
    zr_ufree(heap, block);
    EXPECT_EQ(zr_getusedsize(heap), 0u);
    ExpectConsistent(heap);
  }
}

// The sizes aim at 32-bit arithmetic. UINT32_MAX + 4095 wraps to 4094, which would round to zero
// blocks. UINT32_MAX - 4095 is already a multiple of 4096 but reads as -4096 when signed, which
// get_morecore would take as a request to shrink; that is why the break is compared each time.
TEST(RegionHeap, OversizedRequestsFailWithoutHarm) {
  Region region(1 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  void* kept = zr_umalloc(heap, 5000);
  ASSERT_NE(kept, nullptr);
  char* const break_before = heap->region_break;
  for (uint32_t size : {uint32_t{1} << 20, uint32_t{INT32_MAX}, uint32_t{INT32_MAX} + 1,
                        UINT32_MAX - 4095, UINT32_MAX}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(zr_umalloc(heap, size), nullptr);
    EXPECT_EQ(heap->region_break, break_before);
    // The 5000-byte block kept from before occupies two blocks.
    EXPECT_EQ(zr_getusedsize(heap), 8192u);
  }
  ExpectConsistent(heap);
}

TEST(RegionHeap, FreeingEveryFragmentReturnsTheBlock) {
  Region region(1 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  // A whole block below keeps the fragment block off the heap's top.
  void* below = zr_umalloc(heap, 4096);
  std::vector<void*> fragments;
  // 64 pieces of 64 bytes fill one 4096-byte block exactly, so they must share a block index and
  // leave list 6 empty.
  for (int i = 0; i < 64; ++i) fragments.push_back(zr_umalloc(heap, 64));
  // This block is busy while the fragments are freed, so the emptied block cannot merge upwards or
  // become the top of the heap.
  void* above = zr_umalloc(heap, 4096);
  const uint32_t block = BlockIndex(heap, fragments[0]);
  for (void* fragment : fragments) ASSERT_EQ(BlockIndex(heap, fragment), block);
  EXPECT_EQ(heap->block_table[block].busy.type, 6u);
  EXPECT_EQ(FragmentListLength(heap, 6), 0u);

  // Free in an interleaved order; the block stays cut until the last one.
  for (size_t i = 0; i < fragments.size(); i += 2) zr_ufree(heap, fragments[i]);
  // The bound skips index 63. The even indexes free 32 pieces and this loop 31, leaving a single
  // piece in use.
  for (size_t i = 1; i + 2 < fragments.size(); i += 2) zr_ufree(heap, fragments[i]);
  EXPECT_EQ(heap->block_table[block].busy.type, 6u);
  EXPECT_EQ(heap->block_table[block].busy.info.frag.nfree, 63u);
  EXPECT_EQ(FragmentListLength(heap, 6), 63u);
  ExpectConsistent(heap);
  zr_ufree(heap, fragments.back());
  EXPECT_EQ(FragmentListLength(heap, 6), 0u);
  // The last free takes the other 63 pieces off the list and turns the block into a free run of
  // length 1.
  EXPECT_EQ(FreeRuns(heap), (std::vector<std::pair<uint32_t, uint32_t>>{{block, 1}}));
  EXPECT_EQ(zr_getusedsize(heap), 8192u);
  ExpectConsistent(heap);
  zr_ufree(heap, below);
  zr_ufree(heap, above);
  EXPECT_EQ(zr_getusedsize(heap), 0u);
}

TEST(RegionHeap, FreeingEightBlocksAtTheTopMovesTheBreakBack) {
  struct Case {
    uint32_t blocks;
    bool gives_back;
  };
  const Case cases[] = {{1, false}, {7, false}, {8, true}, {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    Region region(1 << 20);
    UmallocHeap* heap = region.MakeHeap();
    ASSERT_NE(heap, nullptr);
    // This block also makes the next request move the break by exactly its own size, since table
    // and padding are already paid for.
    void* floor = zr_umalloc(heap, kUmallocBlockSize);  // stays; builds the table
    ASSERT_NE(floor, nullptr);
    char* const break_before = heap->region_break;
    void* top = zr_umalloc(heap, c.blocks * kUmallocBlockSize);
    ASSERT_NE(top, nullptr);
    char* const break_grown = heap->region_break;
    EXPECT_EQ(break_grown, break_before + c.blocks * kUmallocBlockSize);
    zr_ufree(heap, top);
    // A free run at the top goes back to the region only from eight blocks on; with seven or fewer
    // the break stays and the run remains in the ring for reuse.
    EXPECT_EQ(heap->region_break, c.gives_back ? break_before : break_grown);
    EXPECT_EQ(FreeRuns(heap).empty(), c.gives_back);
    EXPECT_EQ(zr_getusedsize(heap), kUmallocBlockSize);
    ExpectConsistent(heap);
  }
}

TEST(RegionHeap, TopRunsBelowTheBreakStayWhenSomethingFollows) {
  Region region(1 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  void* run = zr_umalloc(heap, 10 * kUmallocBlockSize);
  void* after = zr_umalloc(heap, kUmallocBlockSize);
  char* const break_grown = heap->region_break;
  // Ten blocks exceed the eight-block threshold, but a busy block above them keeps the break where
  // it is.
  zr_ufree(heap, run);
  EXPECT_EQ(heap->region_break, break_grown);
  // One block alone would be below the threshold, so the break moves only if merging happens
  // before the length is tested.
  zr_ufree(heap, after);  // now the merged 11 blocks are the top
  EXPECT_LT(heap->region_break, break_grown);
  EXPECT_TRUE(FreeRuns(heap).empty());
  ExpectConsistent(heap);
}

TEST(RegionHeap, CallocZeroesAndRefusesOverflowingProducts) {
  Region region(1 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  // Dirty some memory so that reuse would show.
  for (uint32_t size : {64u, 9000u}) {
    void* dirty = zr_umalloc(heap, size);
    std::memset(dirty, 0xFF, size);
    zr_ufree(heap, dirty);
  }
  struct Case {
    uint32_t count;
    uint32_t size;
    bool allocates;
  };
  // The first two products, 64 and 9000 bytes, match the sizes dirtied above, so they can land on
  // that memory. The wrapped product of 65536 would fit in this region, so only an overflow check
  // on the full product refuses it.
  const Case cases[] = {
      {16, 4, true},
      {3, 3000, true},
      {0, 8, false},
      {8, 0, false},
      {0x10000, 0x10001, false},  // wraps to 65536 in 32 bits
      {0x80000000, 2, false},
      {UINT32_MAX, UINT32_MAX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " x " << c.size);
    auto* block = static_cast<unsigned char*>(zr_ucalloc(heap, c.count, c.size));
    EXPECT_EQ(block != nullptr, c.allocates);
    if (block == nullptr) continue;
    // Widening before the multiplication keeps this product from wrapping as well.
    const size_t bytes = size_t{c.count} * c.size;
    for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(block[i], 0) << i;
    zr_ufree(heap, block);
  }
  EXPECT_EQ(zr_getusedsize(heap), 0u);
}

// --------------------------------------------------------------- resizing

std::vector<unsigned char> Pattern(size_t n, unsigned seed) {
  std::vector<unsigned char> bytes(n);
  // Since 31 is odd, 256 consecutive bytes are all different, so contents copied to a slightly
  // wrong offset do not compare equal.
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 31 + seed);
  return bytes;
}

// A fragment stays in place while the new size fits it and is more than half of it. For 100 bytes
// in a 128-byte piece that means 65 to 128; 64 and 129 both move. The same rule moves 16 to 8,
// even though the new piece is again 16 bytes.
TEST(RegionHeap, ReallocOfAFragment) {
  struct Case {
    uint32_t from;
    uint32_t to;
    bool same_pointer;
  };
  const Case cases[] = {
      {100, 120, true},  {100, 65, true},    {100, 128, true},   {100, 40, false}, {100, 64, false},
      {100, 129, false}, {100, 5000, false}, {2048, 1025, true}, {16, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Region region(1 << 20);
    UmallocHeap* heap = region.MakeHeap();
    ASSERT_NE(heap, nullptr);
    const auto pattern = Pattern(c.from, c.from);
    void* block = zr_umalloc(heap, c.from);
    std::memcpy(block, pattern.data(), c.from);
    void* resized = zr_urealloc(heap, block, c.to);
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized == block, c.same_pointer);
    // Only the smaller of the two sizes is promised to survive a resize.
    const size_t kept = std::min(c.from, c.to);
    EXPECT_EQ(std::memcmp(resized, pattern.data(), kept), 0);
    zr_ufree(heap, resized);
    EXPECT_EQ(zr_getusedsize(heap), 0u);
    ExpectConsistent(heap);
  }
}

// The block count decides the outcome. 20000 bytes take 5 blocks, 17000 also need 5 and change
// nothing, and 12000 need 3, so two are freed. Growing to 40000 needs 10 blocks and works in place
// only because nothing lies above the block.
TEST(RegionHeap, ReallocOfWholeBlocks) {
  struct Case {
    uint32_t from;
    uint32_t to;
    bool same_pointer;
    uint32_t used;  // after the resize
  };
  const Case cases[] = {
      {20000, 12000, true, 12288},  // fewer blocks: the tail is freed
      {20000, 17000, true, 20480},  // the same number of blocks
      {20000, 2048, false, 2048},   // small enough for a fragment
      {20000, 40000, true, 40960},  // at the top: grows in place
      {5000, 5000, true, 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Region region(1 << 20);
    UmallocHeap* heap = region.MakeHeap();
    ASSERT_NE(heap, nullptr);
    const auto pattern = Pattern(c.from, 7);
    void* block = zr_umalloc(heap, c.from);
    std::memcpy(block, pattern.data(), c.from);
    void* resized = zr_urealloc(heap, block, c.to);
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized == block, c.same_pointer);
    EXPECT_EQ(zr_getusedsize(heap), c.used);
    EXPECT_EQ(std::memcmp(resized, pattern.data(), std::min(c.from, c.to)), 0);
    ExpectConsistent(heap);
    zr_ufree(heap, resized);
    EXPECT_EQ(zr_getusedsize(heap), 0u);
  }
}

TEST(RegionHeap, GrowingPastANeighbourMovesTheContents) {
  Region region(1 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  const auto pattern = Pattern(8192, 3);
  void* block = zr_umalloc(heap, 8192);
  ASSERT_NE(zr_umalloc(heap, 4096), nullptr);  // a neighbour blocks growth in place
  std::memcpy(block, pattern.data(), pattern.size());
  void* grown = zr_urealloc(heap, block, 30000);
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, block);
  EXPECT_EQ(std::memcmp(grown, pattern.data(), pattern.size()), 0);
  // The neighbour accounts for 4096 bytes, and 30000 bytes round up to 8 blocks. The two blocks
  // left behind must no longer be counted.
  EXPECT_EQ(zr_getusedsize(heap), 4096u + 32768u);
  // The old place is free again.
  EXPECT_EQ(zr_umalloc(heap, 8192), block);
  ExpectConsistent(heap);
}

TEST(RegionHeap, FailedGrowthKeepsTheBlockInPlace) {
  Region region(200000);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  // A free block right before the one that grows: freeing it for the resize
  // merges the two, and the failed resize must take back exactly its own blocks.
  void* before = zr_umalloc(heap, 4096);
  void* block = zr_umalloc(heap, 8192);
  void* after = zr_umalloc(heap, 4096);
  ASSERT_NE(after, nullptr);
  zr_ufree(heap, before);
  const auto pattern = Pattern(8192, 9);
  std::memcpy(block, pattern.data(), pattern.size());
  const uint32_t used = zr_getusedsize(heap);

  // The request is larger than the whole region, so it fails after the block has been given up for
  // the resize. The block has to be busy again afterwards, with its contents and the counter as
  // before.
  EXPECT_EQ(zr_urealloc(heap, block, 1 << 20), nullptr);
  EXPECT_EQ(zr_getusedsize(heap), used);
  EXPECT_EQ(std::memcmp(block, pattern.data(), pattern.size()), 0);
  ExpectConsistent(heap);
  // The block is still allocated: new blocks go elsewhere.
  void* reuse = zr_umalloc(heap, 4096);
  // The free block in front must still be free and separate; getting it back shows that the failed
  // resize did not claim it too.
  EXPECT_EQ(reuse, before);
  void* more = zr_umalloc(heap, 8192);
  ASSERT_NE(more, nullptr);
  EXPECT_NE(more, block);
  EXPECT_EQ(std::memcmp(block, pattern.data(), pattern.size()), 0);
  // The mixed order makes the frees merge with neighbours on either side.
  for (void* p : {reuse, more, block, after}) zr_ufree(heap, p);
  EXPECT_EQ(zr_getusedsize(heap), 0u);
  ExpectConsistent(heap);
}

TEST(RegionHeap, ReallocOfNullOrToZero) {
  Region region(1 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  void* block = zr_urealloc(heap, nullptr, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(zr_getusedsize(heap), 128u);
  // Resizing to zero frees the block, so this nullptr is not a failure and the old pointer is
  // dead, unlike after a failed growth.
  EXPECT_EQ(zr_urealloc(heap, block, 0), nullptr);
  EXPECT_EQ(zr_getusedsize(heap), 0u);
  EXPECT_EQ(zr_urealloc(heap, nullptr, 0), nullptr);
  zr_ufree(heap, nullptr);
  EXPECT_EQ(zr_getusedsize(heap), 0u);
}

// ------------------------------------------------------------ table growth

TEST(RegionHeap, BlockTableGrowsWithTheHeapAndCountersStayTrue) {
  // Six requests of 1 MiB need 1536 blocks, more than the 1024 entries of the first table, so the
  // table has to be replaced by a larger one while blocks are in use.
  Region region(12 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  std::vector<void*> blocks;
  // 1024 table entries cover 4 MiB; go past that.
  for (int i = 0; i < 6; ++i) {
    blocks.push_back(zr_umalloc(heap, 1 << 20));
    ASSERT_NE(blocks.back(), nullptr) << i;
    std::memset(blocks.back(), i, 1 << 20);
  }
  EXPECT_EQ(heap->table_capacity, 2048u);
  // The counter shows the six requests alone, so neither the new table nor the release of the old
  // one may leak into it.
  EXPECT_EQ(zr_getusedsize(heap), 6u << 20);
  ExpectConsistent(heap);
  // The old table's blocks are free and serve new requests.
  EXPECT_EQ(BlockIndex(heap, zr_umalloc(heap, 3 * kUmallocBlockSize)), 1u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(static_cast<unsigned char*>(blocks[static_cast<size_t>(i)])[(1 << 20) - 1], i);
    zr_ufree(heap, blocks[static_cast<size_t>(i)]);
  }
  // The three blocks taken from the old table's place are still allocated. They match its size of
  // 1024 entries of 12 bytes, or 12288 bytes.
  EXPECT_EQ(zr_getusedsize(heap), 3u * kUmallocBlockSize);
  ExpectConsistent(heap);
}

// ------------------------------------------------------- hooks and aligned

struct HookLog {
  int allocs = 0;
  int frees = 0;
  int resizes = 0;
  uint32_t last_size = 0;
};
// The hooks are plain functions with no state of their own, so they record here. The test that
// uses them clears it first.
HookLog g_hooks;
// This memory lies outside any region, so receiving its address proves that the hook answered and
// not the heap.
char g_hook_block[32];

void* AllocHook(UmallocHeap*, uint32_t size) {
  ++g_hooks.allocs;
  g_hooks.last_size = size;
  return g_hook_block;
}
void FreeHook(UmallocHeap*, void*) { ++g_hooks.frees; }
void* ResizeHook(UmallocHeap*, void* pointer, uint32_t size) {
  ++g_hooks.resizes;
  g_hooks.last_size = size;
  return pointer;
}

TEST(RegionHeap, InstalledHooksTakeOver) {
  Region region(1 << 16);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  g_hooks = {};
  heap->alloc_hook = AllocHook;
  heap->free_hook = FreeHook;
  heap->resize_hook = ResizeHook;
  EXPECT_EQ(zr_umalloc(heap, 77), g_hook_block);
  // The hook sees the size as requested, not rounded up to 128.
  EXPECT_EQ(g_hooks.last_size, 77u);
  EXPECT_EQ(zr_urealloc(heap, g_hook_block, 99), g_hook_block);
  EXPECT_EQ(g_hooks.last_size, 99u);
  zr_ufree(heap, g_hook_block);
  EXPECT_EQ(g_hooks.allocs, 1);
  EXPECT_EQ(g_hooks.resizes, 1);
  EXPECT_EQ(g_hooks.frees, 1);
  // With the hooks installed, the built-in path must not run at all, not even to set up the block
  // table.
  EXPECT_EQ(heap->flags & kUmallocTableBuilt, 0u);
}

TEST(RegionHeap, FreeingAnAlignedPointerFreesItsBlock) {
  Region region(1 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  auto* exact = static_cast<char*>(zr_umalloc(heap, 256));
  // The entry maps an aligned address inside a block to the block's true start. Freeing the
  // aligned address must release the whole 256-byte piece and clear the entry.
  UmallocAlignedBlock entry{nullptr, exact + 64, exact};
  heap->aligned_blocks = &entry;
  zr_ufree(heap, exact + 64);
  EXPECT_EQ(entry.aligned, nullptr);
  EXPECT_EQ(zr_getusedsize(heap), 0u);
  // The entry is on the stack, so the heap must not keep a pointer to it.
  heap->aligned_blocks = nullptr;
}

// ---------------------------------------------------------------- stress

struct Live {
  size_t size;
  unsigned seed;
};

void Fill(void* block, size_t size, unsigned seed) {
  auto* bytes = static_cast<unsigned char*>(block);
  // Of any 8 consecutive bytes, exactly one differs between seeds n and n + 1, because 131 is odd
  // and i * 131 passes through all remainders modulo 8. Holds repeats this formula, and the two
  // must change together.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 131 + seed) >> 3);
}

bool Holds(const void* block, size_t size, unsigned seed) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != static_cast<unsigned char>((i * 131 + seed) >> 3)) return false;
  }
  return true;
}

class RegionHeapStress : public ::testing::TestWithParam<unsigned> {};

TEST_P(RegionHeapStress, BlocksNeverOverlapAndContentsSurvive) {
  // The engine's output is fixed by its seed, so a failure repeats with the same parameter and
  // step number.
  std::mt19937 random(GetParam());
  Region region(6 << 20);
  UmallocHeap* heap = region.MakeHeap();
  ASSERT_NE(heap, nullptr);
  const uint32_t start_used = zr_getusedsize(heap);
  std::map<char*, Live> live;
  unsigned next_seed = 1;

  auto random_size = [&]() -> uint32_t {
    // Half of the sizes are at most 2048 and exercise fragments, three in ten are runs of up to 8
    // blocks, and the rest reach 1 MiB so that the 6 MiB region fills up. The result is at least
    // 1, which the resize branch relies on.
    switch (random() % 10) {
      case 0:
        return 1 + random() % 16;
      case 1:
      case 2:
      case 3:
      case 4:
        return 1 + random() % 2048;
      case 5:
      case 6:
      case 7:
        return 2049 + random() % 30000;
      case 8:
        return 1 + random() % 200000;
      default:
        return 1 + random() % (1 << 20);
    }
  };
  // A new or moved block lies in the region and overlaps no live block.
  auto check_place = [&](char* block, size_t size) {
    ASSERT_GE(block, region.start() + kUmallocHeaderSize);
    ASSERT_LE(block + size, region.start() + region.size());
    // Live blocks do not overlap one another, so comparing with the nearest one on each side is
    // enough.
    auto after = live.lower_bound(block);
    if (after != live.end()) {
      ASSERT_LE(block + size, after->first);
    }
    if (after != live.begin()) {
      const auto before = std::prev(after);
      ASSERT_LE(before->first + before->second.size, block);
    }
  };

  for (int step = 0; step < 4000; ++step) {
    const unsigned action = random() % 100;
    // Out of 100 actions, 45 allocate, 30 free and 25 resize. An empty map forces an allocation,
    // since the other two need a victim.
    if (action < 45 || live.empty()) {
      const uint32_t size = random_size();
      auto* block = static_cast<char*>(random() % 4 == 0 ? zr_ucalloc(heap, 1, size)
                                                         : zr_umalloc(heap, size));
      if (block == nullptr) continue;  // the region is full
      check_place(block, size);
      // A failed ASSERT in the lambda only leaves the lambda, so the test has to stop itself here.
      ASSERT_FALSE(HasFatalFailure()) << "step " << step;
      const unsigned seed = next_seed++;
      Fill(block, size, seed);
      live[block] = {size, seed};
    } else {
      auto victim = live.begin();
      std::advance(victim, random() % live.size());
      char* const block = victim->first;
      const Live old = victim->second;
      ASSERT_TRUE(Holds(block, old.size, old.seed)) << "step " << step;
      if (action < 75) {
        zr_ufree(heap, block);
        live.erase(victim);
      } else {
        const uint32_t size = random_size();
        auto* resized = static_cast<char*>(zr_urealloc(heap, block, size));
        // The size is never zero, so nullptr means the growth failed and the map entry stays
        // valid.
        if (resized == nullptr) {
          // The old block stays as it was.
          ASSERT_TRUE(Holds(block, old.size, old.seed)) << "step " << step;
          continue;
        }
        // The old entry goes first; otherwise a block resized in place would be reported as
        // overlapping itself.
        live.erase(victim);
        check_place(resized, size);
        ASSERT_FALSE(HasFatalFailure()) << "step " << step;
        ASSERT_TRUE(Holds(resized, std::min<size_t>(old.size, size), old.seed)) << "step " << step;
        const unsigned seed = next_seed++;
        // A fresh pattern over the new size also covers the bytes a growth added, so later checks
        // watch the whole block.
        Fill(resized, size, seed);
        live[resized] = {size, seed};
      }
    }
    if (step % 250 == 0) ExpectConsistent(heap);
  }
  for (const auto& [block, info] : live) {
    ASSERT_TRUE(Holds(block, info.size, info.seed));
    zr_ufree(heap, block);
  }
  EXPECT_EQ(zr_getusedsize(heap), start_used);
  // With everything freed, no chunk may remain counted and no piece listed, because the last free
  // in a cut block returns the whole block.
  EXPECT_EQ(heap->stats.chunks_used, 0u);
  for (uint32_t log = 4; log < kUmallocBlockLog; ++log) {
    EXPECT_EQ(FragmentListLength(heap, log), 0u) << log;
  }
  ExpectConsistent(heap);
}

// Each seed runs as its own test with its own region and sequence of operations.
INSTANTIATE_TEST_SUITE_P(Seeds, RegionHeapStress, ::testing::Values(1u, 2u, 3u, 42u, 2024u));

}  // namespace
}  // namespace region_heap_test
