// The hybrid sort and the binary searches.
#include "core/dict/sort.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// Insertion sort of positions lo to hi: each element moves down past every
// earlier one that is greater, so equal elements keep their order.
template <typename T, typename Less>
void InsertionSort(T* a, int32_t lo, int32_t hi, Less less) {
  for (int32_t k = lo + 1; k <= hi; ++k) {
    const T v = a[k];
    int32_t j = k;
    for (; j > lo && less(v, a[j - 1]); --j) a[j] = a[j - 1];
    a[j] = v;
  }
}

// Bottom-up heap sort of `length` elements from `first`; heap positions 1 to
// length stand for first to first + length - 1.
template <typename T, typename Less>
void HeapSortRange(T* a, int32_t first, int32_t length, Less less) {
  if (length < 2) return;
  auto at = [a, first](int64_t position) -> T& { return a[first + position - 1]; };

  // Sifts the value at i into the heap of positions i to size: descend to a
  // leaf along the larger children (the right one only when strictly
  // greater), climb back while the node is less than the value, then shift
  // the path below i up one level and put the value where the climb stopped.
  auto sift = [&](int64_t i, int64_t size) {
    int64_t j = i;
    while (2 * j <= size) {
      int64_t child = 2 * j;
      if (child + 1 <= size && less(at(child), at(child + 1))) ++child;
      j = child;
    }
    const T v = at(i);
    while (j > i && less(at(j), v)) j /= 2;
    T carried = at(j);
    at(j) = v;
    while (j > i) {
      j /= 2;
      std::swap(carried, at(j));
    }
  };

  for (int64_t i = length / 2; i >= 1; --i) sift(i, length);
  for (int64_t r = length - 1; r >= 1; --r) {
    std::swap(at(1), at(r + 1));
    sift(1, r);
  }
}

// The hybrid sort of positions lo to hi. Ranges of 18 or more elements are
// partitioned around a median of three; the smaller part is worked on next
// and the larger one pushed, unless it is more than 32 times longer, when it
// is heap-sorted at once. Smaller ranges are insertion-sorted. Working on
// the smaller part first keeps the stack within log2(n) < 32 ranges.
//
// The scans stop at the range ends even for a comparison that is not a
// strict order (which could otherwise carry them past the sentinels).
//
// With `limit` below hi + 1 only positions lo to limit - 1 need sorting: a
// range that starts at or beyond the limit is offered to leave_out (its ends
// and whether the sort would heap-sort it), which answers whether it is left
// out. Every range is worked on by itself, so leaving one out changes
// nothing elsewhere, and sorting it later in the same way (see
// SortLeftOut) leaves every position exactly as the whole sort does. (The
// stack never fills: the range worked on is at most half the one pushed
// before it, so the depth stays below log2(n).)
template <typename T, typename Less, typename LeaveOut>
void HybridSort(T* a, int32_t lo, int32_t hi, Less less, int32_t limit, LeaveOut leave_out) {
  struct Range {
    int32_t lo;
    int32_t hi;
  };
  constexpr int kStackSize = 32;
  Range stack[kStackSize];
  int depth = 0;
  for (;;) {
    bool left_out = lo >= limit && leave_out(lo, hi, false);
    while (!left_out && hi - lo >= 17) {
      const auto m = static_cast<int32_t>((int64_t{lo} + hi) >> 1);
      if (less(a[hi], a[lo])) std::swap(a[lo], a[hi]);
      if (less(a[m], a[lo])) std::swap(a[lo], a[m]);
      if (less(a[hi], a[m])) std::swap(a[m], a[hi]);
      const T pivot = a[m];
      int32_t i = lo;
      int32_t j = hi;
      for (;;) {
        do ++i;
        while (i < hi && less(a[i], pivot));
        do --j;
        while (j > lo && less(pivot, a[j]));
        if (j <= i) break;
        std::swap(a[i], a[j]);
      }
      const int32_t left = j - lo + 1;
      const int32_t right = hi - j;
      Range larger;
      int32_t larger_length;
      int32_t smaller_length;
      if (left < right) {
        larger = {j + 1, hi};
        larger_length = right;
        smaller_length = left;
        hi = j;
      } else {
        larger = {lo, j};
        larger_length = left;
        smaller_length = right;
        lo = j + 1;
      }
      const bool heap = larger_length / 32 > smaller_length || depth == kStackSize;
      if (larger.lo >= limit && leave_out(larger.lo, larger.hi, heap)) {
        // Beyond the positions asked for.
      } else if (heap) {
        HeapSortRange(a, larger.lo, larger_length, less);
      } else {
        stack[depth++] = larger;
      }
      left_out = lo >= limit && leave_out(lo, hi, false);
    }
    if (!left_out) InsertionSort(a, lo, hi, less);
    if (depth == 0) return;
    --depth;
    lo = stack[depth].lo;
    hi = stack[depth].hi;
  }
}

// The whole sort of n elements.
template <typename T, typename Less>
void HybridSort(T* a, int32_t n, Less less) {
  HybridSort(a, 0, n - 1, less, n, [](int32_t, int32_t, bool) { return false; });
}

float CandidateCost(const void* candidate) {
  float cost;
  std::memcpy(&cost, static_cast<const unsigned char*>(candidate) + 4, sizeof cost);
  return cost;
}

auto IntLess() {
  return [](int32_t x, int32_t y) { return x < y; };
}
auto CandidateLess() {
  return [](const void* x, const void* y) { return CandidateCost(x) < CandidateCost(y); };
}
auto PointerLess(SortCompare compare) {
  return [compare](const void* x, const void* y) { return compare(x, y) < 0; };
}
auto ShortLess(SortCompare compare) {
  return [compare](const uint16_t& x, const uint16_t& y) { return compare(&x, &y) < 0; };
}

// Index of the element matching the key, or -1.
int64_t BinarySearch(const void* key, const void* base, uint32_t n, uint32_t size,
                     SortCompare compare) {
  const auto* bytes = static_cast<const unsigned char*>(base);
  int64_t lo = 0;
  int64_t hi = int64_t{n} - 1;
  while (lo <= hi) {
    const int64_t mid = (lo + hi) / 2;
    const int32_t order = compare(key, bytes + mid * size);
    if (order == 0) return mid;
    if (order > 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

}  // namespace

int32_t combosort_int(int32_t n, int32_t* array) {
  if (n < 2) return -1;
  HybridSort(array, n, IntLess());
  return 1;
}

void combosort_MC(int32_t n, void** candidates) { HybridSort(candidates, n, CandidateLess()); }

void combosort_MC_first(int32_t n, void** candidates, int32_t first) {
  HybridSort(candidates, 0, n - 1, CandidateLess(), first, [](int32_t, int32_t, bool) { return true; });
}

void combosort_ranks_first(int32_t n, RankedClass* ranks, int32_t first) {
  HybridSort(ranks, 0, n - 1, [](const RankedClass& x, const RankedClass& y) { return x.distance < y.distance; },
             first, [](int32_t, int32_t, bool) { return true; });
}

void PartialCandidateSort::Start(int32_t n, void** candidates, int32_t first) {
  candidates_ = candidates;
  left_out_count_ = 0;
  final_end_ = n;
  Sort(0, n - 1, first);
}

void PartialCandidateSort::Sort(int32_t lo, int32_t hi, int32_t limit) {
  HybridSort(candidates_, lo, hi, CandidateLess(), limit, [this](int32_t from, int32_t to, bool heap) {
    if (left_out_count_ == kLeftOutCapacity) return false;  // sorted now instead
    left_out_[left_out_count_++] = {from, to, heap};
    final_end_ = std::min(final_end_, from);
    return true;
  });
}

void PartialCandidateSort::Through(int32_t position) {
  if (position < final_end_) return;
  // The ranges left out that start at or before the position, sorted as far
  // as it; what they leave out in turn starts after it.
  LeftOut taken[kLeftOutCapacity];
  int32_t count = 0;
  int32_t kept = 0;
  for (int32_t k = 0; k < left_out_count_; ++k) {
    (left_out_[k].lo <= position ? taken[count++] : left_out_[kept++]) = left_out_[k];
  }
  left_out_count_ = kept;
  final_end_ = INT32_MAX;
  for (int32_t k = 0; k < kept; ++k) final_end_ = std::min(final_end_, left_out_[k].lo);
  for (int32_t k = 0; k < count; ++k) {
    const LeftOut& range = taken[k];
    if (range.heap) {
      HeapSortRange(candidates_, range.lo, range.hi - range.lo + 1, CandidateLess());
    } else {
      Sort(range.lo, range.hi, position + 1);
    }
  }
}

void combosort_feat(int32_t n, void** array, SortCompare compare) {
  HybridSort(array, n, PointerLess(compare));
}

void combosort_short(int32_t n, uint16_t* array, SortCompare compare) {
  HybridSort(array, n, ShortLess(compare));
}

void HelperHeapSort_int(int32_t* array, int32_t first, int32_t length) {
  HeapSortRange(array, first, length, IntLess());
}

void HelperHeapSort_MC(void** candidates, int32_t first, int32_t length) {
  HeapSortRange(candidates, first, length, CandidateLess());
}

void HelperHeapSort_feat(void** array, int32_t first, int32_t length, SortCompare compare) {
  HeapSortRange(array, first, length, PointerLess(compare));
}

void HelperHeapSort_short(uint16_t* array, int32_t first, int32_t length, SortCompare compare) {
  HeapSortRange(array, first, length, ShortLess(compare));
}

void* _bsearch(const void* key, const void* base, uint32_t n, uint32_t size, SortCompare compare) {
  const int64_t index = BinarySearch(key, base, n, size, compare);
  if (index < 0) return nullptr;
  return const_cast<unsigned char*>(static_cast<const unsigned char*>(base) + index * size);
}

int32_t bv_search(const void* key, const void* base, uint32_t n, int32_t size,
                  SortCompare compare) {
  if (size < 1) return -1;
  return static_cast<int32_t>(BinarySearch(key, base, n, static_cast<uint32_t>(size), compare));
}
