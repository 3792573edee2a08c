// The hybrid sort the unit database and unit selection use on every array
// they order, in four variants by element kind, and two binary searches.
//
// The sort is a quicksort with median-of-three pivots over ranges of 18 or
// more elements, an insertion sort below that, and a bottom-up heap sort for
// a part more than 32 times longer than its sibling. It allocates nothing
// and is not stable, but the order it leaves equal elements in is fixed, and
// callers choosing among equal costs rely on it.
#pragma once

#include <cstdint>

// A comparison of two elements (or of a search key and an element):
// negative, 0 or positive.
using SortCompare = int32_t (*)(const void* a, const void* b);

// Ascending 32-bit integers. -1 when n < 2 (nothing done), else 1.
int32_t combosort_int(int32_t n, int32_t* array);

// Pointers to candidate records, by ascending cost: the record's second
// 32-bit field (byte offset 4) is an f32 cost, compared as a float (a
// comparison with a NaN is false). Only the pointers move.
void combosort_MC(int32_t n, void** candidates);
// The same sort for callers that read only the first `first` pointers: those
// positions hold exactly what combosort_MC leaves there (equal costs in the
// same order); the pointers after them are left in no particular order.
// Costs about n plus first log first comparisons instead of n log n.
void combosort_MC_first(int32_t n, void** candidates, int32_t first);

// A class of units with its distance to a target, ranked by distance.
struct RankedClass {
  float distance;
  int32_t index;
};

// combosort_MC_first on the ranks themselves: the first `first` positions
// hold the classes combosort_MC_first leaves first in pointers to records of
// the same costs in the same order (equal distances in the same order);
// those after them are left in no particular order.
void combosort_ranks_first(int32_t n, RankedClass* ranks, int32_t first);

// combosort_MC in steps, for callers that read a first part and only
// sometimes more: Start sorts the first `first` positions, Through makes
// every position up to the one given final. A final position holds exactly
// what combosort_MC leaves there (equal costs in the same order); the ones
// beyond are in no particular order. Holds no memory but its own.
class PartialCandidateSort {
 public:
  void Start(int32_t n, void** candidates, int32_t first);
  void Through(int32_t position);

 private:
  // A range the sort has not worked on yet, and whether it heap-sorts it.
  struct LeftOut {
    int32_t lo;
    int32_t hi;
    bool heap;
  };
  // Ranges beyond this many are sorted at once.
  static constexpr int32_t kLeftOutCapacity = 64;

  void Sort(int32_t lo, int32_t hi, int32_t limit);

  void** candidates_ = nullptr;
  // Only the first left_out_count_ are ever read: left uncleared, as the
  // object is made once per target.
  LeftOut left_out_[kLeftOutCapacity];
  int32_t left_out_count_ = 0;
  int32_t final_end_ = 0;  // positions before it are final
};

// Pointers, ascending by compare (which receives the two pointers).
void combosort_feat(int32_t n, void** array, SortCompare compare);

// 16-bit values, ascending by compare (which receives pointers to them).
void combosort_short(int32_t n, uint16_t* array, SortCompare compare);

// Heap sort of the `length` elements from index `first`, in the same order
// as the hybrid sort of the same kind.
void HelperHeapSort_int(int32_t* array, int32_t first, int32_t length);
void HelperHeapSort_MC(void** candidates, int32_t first, int32_t length);
void HelperHeapSort_feat(void** array, int32_t first, int32_t length, SortCompare compare);
void HelperHeapSort_short(uint16_t* array, int32_t first, int32_t length, SortCompare compare);

// Binary search of n elements of `size` bytes sorted in the order of
// compare (key, element). _bsearch returns the matching element or null;
// bv_search its index or -1 (also for a size below 1).
void* _bsearch(const void* key, const void* base, uint32_t n, uint32_t size, SortCompare compare);
int32_t bv_search(const void* key, const void* base, uint32_t n, int32_t size, SortCompare compare);
