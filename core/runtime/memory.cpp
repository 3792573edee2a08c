#include "core/runtime/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/runtime/shared_state.h"

namespace qx {
namespace {

void SleepTenMilliseconds() {
  timespec pause{0, 10'000'000};
  nanosleep(&pause, nullptr);
}

constexpr SystemAllocator kSystemAllocator{std::malloc, std::calloc, std::realloc,
                                           SleepTenMilliseconds};

// Smaller blocks fault in a few pages only: not worth a system call.
constexpr size_t kSmallestPrepared = 16 * 1024;

}  // namespace

std::atomic<const SystemAllocator*> g_allocator{&kSystemAllocator};

namespace {

const SystemAllocator& Allocator() { return *g_allocator.load(std::memory_order_acquire); }

// Calls `request` until it yields a block, pausing between tries.
template <typename Request>
void* Retry(Request request) {
  for (;;) {
    if (void* block = request()) return block;
    Allocator().sleep_fn();
  }
}

}  // namespace

void PrepareToFill(void* block, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (block == nullptr || bytes < kSmallestPrepared) return;
  static const auto kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t first = (start + kPage - 1) / kPage * kPage;
  const uintptr_t end = (start + bytes) / kPage * kPage;
  // Advice only: a system without it answers with an error, and the pages
  // then fault in as they are written.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

void* CallocToFill(uint32_t count, uint32_t size) {
  const uint64_t bytes = static_cast<uint64_t>(count) * size;
  if (bytes < kSmallestPrepared) return ExternCalloc(count, size);
  // Backed first, then cleared: the clearing writes over pages already there.
  void* block = Retry([bytes] { return Allocator().malloc_fn(static_cast<size_t>(bytes)); });
  PrepareToFill(block, static_cast<size_t>(bytes));
  std::memset(block, 0, static_cast<size_t>(bytes));
  return block;
}

void SetSystemAllocatorForTesting(const SystemAllocator* allocator) {
  g_allocator.store(allocator != nullptr ? allocator : &kSystemAllocator,
                    std::memory_order_release);
}

}  // namespace qx

void* ExternMalloc(int32_t size) {
  // The size is sign-extended as the callers expect; 0 still yields a block.
  const size_t bytes = size == 0 ? 2 : static_cast<size_t>(static_cast<int64_t>(size));
  return qx::Retry([bytes] { return qx::Allocator().malloc_fn(bytes); });
}

void* ExternCalloc(uint32_t count, uint32_t size) {
  // The product is taken at full width: a 32-bit product could wrap and hand
  // back a block smaller than the caller will fill.
  const uint64_t bytes = static_cast<uint64_t>(count) * size;
  if (bytes == 0) return qx::Retry([] { return qx::Allocator().calloc_fn(1, 2); });
  return qx::Retry([count, size] { return qx::Allocator().calloc_fn(count, size); });
}

void* ExternRealloc(void* pointer, uint32_t size) {
  // realloc(p, 0) may free p and answer null; retrying would then touch a freed
  // block. A request for 0 bytes keeps a 2-byte block, as ExternMalloc does.
  if (size == 0) size = 2;
  return qx::Retry([pointer, size] { return qx::Allocator().realloc_fn(pointer, size); });
}

void ExternFree(void* pointer) { std::free(pointer); }

void heap_control(const char* /*label*/) {}
