/*
 * Checks the allocation hooks and the fill helpers from three sides: on real memory, with a system
 * allocator that records the size of each request, and with one that refuses requests first. The
 * replacement allocators report through file-level counters, which a test sets before a call and
 * reads after it. A replacement stays installed until SetSystemAllocatorForTesting gets nullptr,
 * so whoever installs one must also remove it.
 */
#include "core/runtime/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace memory_test {
namespace {

// A system allocator that refuses a set number of requests first.
int g_refusals_left = 0;
int g_sleeps = 0;

// The counter drops on served calls too. Starting at 3, three calls fail, the fourth sees 0 and
// succeeds, and -1 remains, so later calls succeed until a test sets it again.
void* FlakyMalloc(size_t size) { return g_refusals_left-- > 0 ? nullptr : std::malloc(size); }
void* FlakyCalloc(size_t count, size_t size) {
  return g_refusals_left-- > 0 ? nullptr : std::calloc(count, size);
}
void* FlakyRealloc(void* p, size_t size) {
  return g_refusals_left-- > 0 ? nullptr : std::realloc(p, size);
}
void CountSleep() { ++g_sleeps; }

class FlakyAllocator : public ::testing::Test {
 protected:
  void SetUp() override {
    g_sleeps = 0;
    qx::SetSystemAllocatorForTesting(&allocator_);
  }
  // Runs before the fixture is destroyed, so allocator_ still exists when it is uninstalled.
  void TearDown() override { qx::SetSystemAllocatorForTesting(nullptr); }
  qx::SystemAllocator allocator_{FlakyMalloc, FlakyCalloc, FlakyRealloc, CountSleep};
};

TEST(MemoryHooks, ZeroSizedRequestsGiveDistinctUsableBlocks) {
  void* a = ExternMalloc(0);
  void* b = ExternCalloc(0, 8);
  void* c = ExternCalloc(8, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  // Even a request for 0 bytes must give two writable bytes.
  std::memset(a, 1, 2);
  ExternFree(a);
  ExternFree(b);
  ExternFree(c);
  ExternFree(nullptr);
}

TEST(MemoryHooks, CallocZeroesAndReallocKeepsContents) {
  auto* block = static_cast<unsigned char*>(ExternCalloc(16, 4));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(block[i], 0);
  block[0] = 42;
  // Growing may move the block, so the old pointer is replaced by the result.
  block = static_cast<unsigned char*>(ExternRealloc(block, 4096));
  EXPECT_EQ(block[0], 42);
  ExternFree(block);
}

// Backing a block ahead of its filling changes none of its bytes, whatever
// the block's size and alignment; a calloc'd block stays zero.
TEST(MemoryHooks, PrepareToFillKeepsEveryByte) {
  constexpr size_t kBytes = 256 * 1024;
  auto* zeroed = static_cast<unsigned char*>(ExternCalloc(kBytes, 1));
  auto* written = static_cast<unsigned char*>(ExternMalloc(kBytes));
  // Only one byte in 256 of this pattern is zero (the first at i = 73), so a cleared stretch would
  // show.
  for (size_t i = 0; i < kBytes; ++i) written[i] = static_cast<unsigned char>(i * 7 + 1);
  // The offsets give aligned and unaligned starts, and kBytes - offset ends exactly at the block's
  // end.
  for (const size_t offset : {size_t{0}, size_t{1}, size_t{4095}, size_t{5000}}) {
    for (const size_t bytes : {size_t{0}, size_t{100}, size_t{16 * 1024}, kBytes - offset}) {
      qx::PrepareToFill(zeroed + offset, bytes);
      qx::PrepareToFill(written + offset, bytes);
    }
  }
  qx::PrepareToFill(nullptr, kBytes);
  for (size_t i = 0; i < kBytes; ++i) {
    ASSERT_EQ(zeroed[i], 0) << i;
    ASSERT_EQ(written[i], static_cast<unsigned char>(i * 7 + 1)) << i;
  }
  ExternFree(zeroed);
  ExternFree(written);
}

// A block to fill comes zeroed like a calloc'd one, below and above the size
// from which it is backed ahead, also where the heap hands out used memory.
TEST(MemoryHooks, CallocToFillGivesZeroedBlocks) {
  for (const uint32_t count : {0u, 1u, 16u * 1024 - 1, 16u * 1024, 300u * 1024}) {
    SCOPED_TRACE(count);
    // Dirtying and freeing a slightly larger block first makes it likely, though not certain, that
    // the next one reuses non-zero memory.
    void* used = ExternMalloc(static_cast<int32_t>(count) + 64);
    std::memset(used, 0xA5, count + 64);
    ExternFree(used);
    auto* block = static_cast<unsigned char*>(qx::CallocToFill(count, 1));
    ASSERT_NE(block, nullptr);
    for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(block[i], 0) << i;
    ExternFree(block);
  }
  // Four-byte elements make this 160000 bytes, so clearing only 40000 bytes would fail.
  auto* wide = static_cast<uint32_t*>(qx::CallocToFill(40000, sizeof(uint32_t)));
  for (uint32_t i = 0; i < 40000; ++i) ASSERT_EQ(wide[i], 0u) << i;
  ExternFree(wide);
}

TEST(MemoryHooks, ReallocToZeroKeepsAValidBlock) {
  void* block = ExternRealloc(ExternMalloc(32), 0);
  ASSERT_NE(block, nullptr);
  ExternFree(block);
}

// A system allocator that records the byte count of each request and hands
// out small real blocks.
uint64_t g_requested = 0;
void* RecordMalloc(size_t size) {
  g_requested = size;
  return std::malloc(16);
}
void* RecordCalloc(size_t count, size_t size) {
  // Widening before the multiplication keeps the product from wrapping in 32 bits.
  g_requested = uint64_t{count} * size;
  return std::calloc(1, 16);
}
void* RecordRealloc(void* p, size_t size) {
  g_requested = size;
  return std::realloc(p, 16);
}

TEST(MemoryHooks, RequestSizesReachTheSystemAllocator) {
  const qx::SystemAllocator recording{RecordMalloc, RecordCalloc, RecordRealloc, CountSleep};
  qx::SetSystemAllocatorForTesting(&recording);
  enum Hook { kMalloc, kCalloc, kRealloc };
  struct Case {
    Hook hook;
    uint32_t count;  // element count (ExternCalloc) or size
    uint32_t size;
    uint64_t requested;
  };
  const Case cases[] = {
      {kMalloc, 0, 0, 2},
      {kMalloc, 100, 0, 100},
      {kMalloc, 0x7FFFFFFF, 0, 0x7FFFFFFF},
      {kCalloc, 0, 8, 2},
      {kCalloc, 8, 0, 2},
      {kCalloc, 3, 5, 15},
      // 65536 x 65537 wraps to 65536 in 32 bits; the whole product is asked for.
      {kCalloc, 65536, 65537, uint64_t{65536} * 65537},
      {kRealloc, 0, 0, 2},
      {kRealloc, 300, 0, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hook << " " << c.count << " " << c.size);
    // No case expects 0, so a hook that never reaches the allocator fails.
    g_requested = 0;
    void* block = nullptr;
    switch (c.hook) {
      case kMalloc:
        block = ExternMalloc(static_cast<int32_t>(c.count));
        break;
      case kCalloc:
        block = ExternCalloc(c.count, c.size);
        break;
      case kRealloc:
        // The starting block comes straight from std::malloc, so only the realloc request is
        // recorded.
        block = ExternRealloc(std::malloc(8), c.count);
        break;
    }
    // These checks don't end the test on failure, so the local allocator is still uninstalled
    // below.
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(g_requested, c.requested);
    ExternFree(block);
  }
  qx::SetSystemAllocatorForTesting(nullptr);
}

TEST_F(FlakyAllocator, EachHookRetriesUntilTheSystemGivesABlock) {
  g_refusals_left = 3;
  void* a = ExternMalloc(10);
  EXPECT_NE(a, nullptr);
  // One sleep per refusal, and the count adds up over the hooks: 3, then 3 + 2 = 5, then 5 + 1 =
  // 6.
  EXPECT_EQ(g_sleeps, 3);
  g_refusals_left = 2;
  void* b = ExternCalloc(2, 5);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(g_sleeps, 5);
  g_refusals_left = 1;
  // A refused realloc leaves the old block untouched, so the retry can pass the same pointer
  // again.
  a = ExternRealloc(a, 100);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(g_sleeps, 6);
  ExternFree(a);
  ExternFree(b);
}

}  // namespace
}  // namespace memory_test
