// The hybrid sort's order, above all the order it leaves equal elements in,
// checked against a straightforward recursive model of it with a top-down
// heap sort, and against orders worked out by hand.
#include "core/dict/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace sort_test {
namespace {

// A candidate record as the sort sees it: the cost is the second 32-bit field.
struct Candidate {
  float target_cost;
  float cost;
  int32_t id;
};
static_assert(offsetof(Candidate, cost) == 4);

// ---------------------------------------------------------------------------
// The model: recursion instead of a range stack, and a top-down heap sort
// that moves a child up while it is not less than the value being sifted
// (which leaves equal elements where the bottom-up form does).
// ---------------------------------------------------------------------------

template <typename T, typename Less>
void ModelHeapSort(std::vector<T>& a, int first, int length, Less less) {
  auto h = [&](int position) -> T& { return a[first + position - 1]; };
  auto sift = [&](int i, int size) {
    const T v = h(i);
    int j = i;
    while (2 * j <= size) {
      int child = 2 * j;
      if (child + 1 <= size && less(h(child), h(child + 1))) ++child;
      if (less(h(child), v)) break;
      h(j) = h(child);
      j = child;
    }
    h(j) = v;
  };
  for (int i = length / 2; i >= 1; --i) sift(i, length);
  for (int r = length - 1; r >= 1; --r) {
    std::swap(h(1), h(r + 1));
    sift(1, r);
  }
}

template <typename T, typename Less>
void ModelSort(std::vector<T>& a, int lo, int hi, Less less, bool heap_fallback = true) {
  if (hi - lo < 17) {
    for (int k = lo + 1; k <= hi; ++k) {
      for (int j = k; j > lo && less(a[j], a[j - 1]); --j) std::swap(a[j], a[j - 1]);
    }
    return;
  }
  const int m = (lo + hi) / 2;
  if (less(a[hi], a[lo])) std::swap(a[lo], a[hi]);
  if (less(a[m], a[lo])) std::swap(a[lo], a[m]);
  if (less(a[hi], a[m])) std::swap(a[m], a[hi]);
  const T pivot = a[m];
  int i = lo;
  int j = hi;
  for (;;) {
    do ++i;
    while (less(a[i], pivot));
    do --j;
    while (less(pivot, a[j]));
    if (j <= i) break;
    std::swap(a[i], a[j]);
  }
  const int left = j - lo + 1;
  const int right = hi - j;
  const bool heap_right = heap_fallback && left < right && right / 32 > left;
  const bool heap_left = heap_fallback && left >= right && left / 32 > right;
  if (heap_left) {
    ModelHeapSort(a, lo, left, less);
  } else {
    ModelSort(a, lo, j, less, heap_fallback);
  }
  if (heap_right) {
    ModelHeapSort(a, j + 1, right, less);
  } else {
    ModelSort(a, j + 1, hi, less, heap_fallback);
  }
}

bool CostLess(const Candidate* x, const Candidate* y) { return x->cost < y->cost; }

// Candidates with the given costs; ids are their first positions.
std::vector<Candidate> MakeCandidates(const std::vector<float>& costs) {
  std::vector<Candidate> records(costs.size());
  for (size_t k = 0; k < costs.size(); ++k) {
    records[k] = {0.0f, costs[k], static_cast<int32_t>(k)};
  }
  return records;
}

std::vector<int32_t> Ids(const std::vector<Candidate*>& pointers) {
  std::vector<int32_t> ids;
  for (const Candidate* c : pointers) ids.push_back(c->id);
  return ids;
}

std::vector<Candidate*> Pointers(std::vector<Candidate>& records) {
  std::vector<Candidate*> pointers;
  for (Candidate& c : records) pointers.push_back(&c);
  return pointers;
}

// Ids in the order combosort_MC leaves them.
std::vector<int32_t> SortedIds(const std::vector<float>& costs) {
  std::vector<Candidate> records = MakeCandidates(costs);
  std::vector<Candidate*> pointers = Pointers(records);
  combosort_MC(static_cast<int32_t>(pointers.size()), reinterpret_cast<void**>(pointers.data()));
  return Ids(pointers);
}

// Ids in the order the model leaves them.
std::vector<int32_t> ModelIds(const std::vector<float>& costs, bool heap_fallback = true) {
  std::vector<Candidate> records = MakeCandidates(costs);
  std::vector<Candidate*> pointers = Pointers(records);
  ModelSort(pointers, 0, static_cast<int>(pointers.size()) - 1, CostLess, heap_fallback);
  return Ids(pointers);
}

// Costs drawn from a few values, so that most elements have equals.
std::vector<float> TiedCosts(size_t n, unsigned seed, int distinct) {
  std::mt19937 random(seed);
  std::vector<float> costs(n);
  for (float& c : costs) c = static_cast<float>(random() % distinct) * 0.5f;
  return costs;
}

// ---------------------------------------------------------------------------

TEST(CombosortInt, FewerThanTwoElementsAreLeftAlone) {
  EXPECT_EQ(combosort_int(0, nullptr), -1);
  int32_t one[] = {7};
  EXPECT_EQ(combosort_int(1, one), -1);
  EXPECT_EQ(one[0], 7);
  int32_t two[] = {9, -3};
  EXPECT_EQ(combosort_int(0, two), -1);
  EXPECT_EQ(two[0], 9);
  EXPECT_EQ(combosort_int(-5, two), -1);
  EXPECT_EQ(combosort_int(2, two), 1);
  EXPECT_EQ(two[0], -3);
  EXPECT_EQ(two[1], 9);
}

TEST(CombosortInt, SortsEveryShapeOfInput) {
  enum Shape { kRandom, kAscending, kDescending, kEqual, kFewValues, kOrganPipe, kSawtooth };
  std::mt19937 random(7);
  for (int shape = kRandom; shape <= kSawtooth; ++shape) {
    for (int n : {2, 3, 16, 17, 18, 19, 33, 64, 100, 257, 1000, 5000}) {
      SCOPED_TRACE(testing::Message() << "shape " << shape << " n " << n);
      std::vector<int32_t> values(n);
      for (int k = 0; k < n; ++k) {
        switch (shape) {
          case kRandom: values[k] = static_cast<int32_t>(random()); break;
          case kAscending: values[k] = k; break;
          case kDescending: values[k] = n - k; break;
          case kEqual: values[k] = 4; break;
          case kFewValues: values[k] = static_cast<int32_t>(random() % 3) - 1; break;
          case kOrganPipe: values[k] = std::min(k, n - k); break;
          case kSawtooth:
            values[k] = k % 7 == 0 ? INT32_MIN : (k % 5 == 0 ? INT32_MAX : k % 7);
            break;
        }
      }
      std::vector<int32_t> expected = values;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(combosort_int(n, values.data()), 1);
      EXPECT_EQ(values, expected);
    }
  }
}

TEST(CombosortInt, ThousandEqualValuesFinishUnchanged) {
  std::vector<int32_t> values(1000, 42);
  EXPECT_EQ(combosort_int(1000, values.data()), 1);
  EXPECT_EQ(values, std::vector<int32_t>(1000, 42));
}

TEST(CombosortMC, UpToSeventeenElementsInsertionSortKeepsTies) {
  for (int n = 0; n <= 17; ++n) {
    for (unsigned seed = 0; seed < 20; ++seed) {
      const std::vector<float> costs = TiedCosts(n, seed, 3);
      std::vector<int32_t> stable(n);
      std::iota(stable.begin(), stable.end(), 0);
      // Equal costs in the order of their ids: a stable order.
      std::sort(stable.begin(), stable.end(), [&](int32_t x, int32_t y) {
        return costs[x] < costs[y] || (costs[x] == costs[y] && x < y);
      });
      EXPECT_EQ(SortedIds(costs), stable) << "n " << n << " seed " << seed;
    }
  }
}

TEST(CombosortMC, EighteenEqualElementsArePartitionedFirst) {
  // Median of three swaps nothing; the scans stop at every element and swap
  // the pairs (1, 16) ... (8, 9), leaving parts 0-8 and 9-17 that insertion
  // sort keeps as they are.
  const std::vector<int32_t> expected = {0, 16, 15, 14, 13, 12, 11, 10, 9,
                                         8, 7,  6,  5,  4,  3,  2,  1,  17};
  EXPECT_EQ(SortedIds(std::vector<float>(18, 1.0f)), expected);
  const std::vector<int32_t> seventeen = SortedIds(std::vector<float>(17, 1.0f));
  for (int k = 0; k < 17; ++k) EXPECT_EQ(seventeen[k], k);
}

TEST(CombosortMC, LopsidedPartHeapSortsWithTheHeapOrderOfTies) {
  // Position 0 and the middle hold the smallest cost, so the first partition
  // leaves 2 elements on the left and n - 2 on the right, full of ties. With
  // 100 elements 98 / 32 > 2 and the right part is heap-sorted at once; with
  // 97 elements 95 / 32 is not above 2 and it is partitioned further.
  struct Case {
    int n;
    bool heap_sorted_at_once;
  };
  for (const Case c : {Case{100, true}, Case{97, false}}) {
    SCOPED_TRACE(c.n);
    std::vector<float> costs(c.n);
    for (int k = 0; k < c.n; ++k) costs[k] = 1.0f + static_cast<float>(k % 3);
    costs[0] = 0.0f;
    costs[(c.n - 1) / 2] = 0.0f;
    const std::vector<int32_t> sorted = SortedIds(costs);
    EXPECT_EQ(sorted, ModelIds(costs));
    if (c.heap_sorted_at_once) {
      // Sorting that part by partitions instead would leave the ties otherwise.
      EXPECT_NE(sorted, ModelIds(costs, false));
    }
    EXPECT_EQ(sorted[0], 0);
    EXPECT_EQ(sorted[1], (c.n - 1) / 2);
    for (size_t k = 1; k < sorted.size(); ++k) {
      EXPECT_LE(costs[sorted[k - 1]], costs[sorted[k]]);
    }
  }
}

TEST(CombosortMC, TiesComeOutInTheModelsOrder) {
  for (size_t n : {18u, 19u, 20u, 35u, 36u, 64u, 100u, 200u, 600u, 1000u, 3000u}) {
    for (unsigned seed = 0; seed < 8; ++seed) {
      for (int distinct : {1, 2, 5, 50}) {
        const std::vector<float> costs = TiedCosts(n, seed, distinct);
        ASSERT_EQ(SortedIds(costs), ModelIds(costs))
            << "n " << n << " seed " << seed << " distinct " << distinct;
      }
    }
  }
}

TEST(CombosortMC, ThousandEqualCostsFinishInTheModelsOrder) {
  const std::vector<float> costs(1000, 2.5f);
  EXPECT_EQ(SortedIds(costs), ModelIds(costs));
}

// The sort of the first places only: those places as the whole sort leaves
// them, ties included, and every candidate still somewhere in the array;
// also with a lopsided part (one cheap candidate among many dear ones) that
// the whole sort heap-sorts. The ranks' sort, on the same costs, leaves the
// same first places.
TEST(CombosortMCFirst, TheFirstPlacesAreThoseOfTheWholeSort) {
  for (size_t n : {0u, 1u, 17u, 18u, 40u, 300u, 1000u, 10000u}) {
    for (int32_t first : {0, 1, 10, 30, 31, static_cast<int32_t>(n)}) {
      for (unsigned seed = 0; seed < 4; ++seed) {
        for (int distinct : {1, 3, 40, 100000}) {
          std::vector<float> costs = TiedCosts(n, seed, distinct);
          if (seed == 3 && n > 0) {
            std::fill(costs.begin(), costs.end(), 7.0f);
            costs[n / 2] = 1.0f;
          }
          std::vector<Candidate> records = MakeCandidates(costs);
          std::vector<Candidate*> pointers = Pointers(records);
          combosort_MC_first(static_cast<int32_t>(n), reinterpret_cast<void**>(pointers.data()), first);
          const std::vector<int32_t> ids = Ids(pointers);
          const std::vector<int32_t> whole = SortedIds(costs);
          const auto places = static_cast<size_t>(std::min<int64_t>(first, static_cast<int64_t>(n)));
          ASSERT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(places)),
                    std::vector<int32_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(places)))
              << "n " << n << " first " << first << " seed " << seed << " distinct " << distinct;
          std::vector<int32_t> all = ids;
          std::sort(all.begin(), all.end());
          std::vector<int32_t> expected(n);
          std::iota(expected.begin(), expected.end(), 0);
          ASSERT_EQ(all, expected) << "n " << n << " first " << first;

          std::vector<RankedClass> ranks(n);
          for (size_t k = 0; k < n; ++k) ranks[k] = {costs[k], static_cast<int32_t>(k)};
          combosort_ranks_first(static_cast<int32_t>(n), ranks.data(), first);
          std::vector<int32_t> ranked;
          for (size_t k = 0; k < places; ++k) ranked.push_back(ranks[k].index);
          ASSERT_EQ(ranked, std::vector<int32_t>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(places)))
              << "n " << n << " first " << first << " seed " << seed << " distinct " << distinct;
          std::vector<int32_t> every;
          for (const RankedClass& rank : ranks) every.push_back(rank.index);
          std::sort(every.begin(), every.end());
          ASSERT_EQ(every, expected) << "n " << n << " first " << first;
        }
      }
    }
  }
}

// The sort in steps: after Start and after every Through the final places
// are those of the whole sort, ties included, whatever steps were asked
// for, and the last step leaves the whole sort's order.
TEST(PartialCandidateSort, EveryFinalPlaceIsThatOfTheWholeSort) {
  for (size_t n : {1u, 17u, 18u, 40u, 300u, 1000u, 10000u}) {
    for (int32_t first : {0, 1, 31}) {
      for (unsigned seed = 0; seed < 5; ++seed) {
        for (int distinct : {1, 3, 40, 100000}) {
          std::vector<float> costs = TiedCosts(n, seed, distinct);
          if (seed == 3) {
            std::fill(costs.begin(), costs.end(), 7.0f);
            costs[n / 2] = 1.0f;
          }
          if (seed == 4) {
            // The three places the first pivot is chosen from hold the
            // cheapest: a lopsided first part of tied costs, heap-sorted.
            costs[0] = -3.0f;
            costs[(n - 1) / 2] = -2.0f;
            costs[n - 1] = -1.0f;
          }
          std::vector<Candidate> records = MakeCandidates(costs);
          std::vector<Candidate*> pointers = Pointers(records);
          const std::vector<int32_t> whole = SortedIds(costs);
          const auto size = static_cast<int32_t>(n);
          PartialCandidateSort order;
          order.Start(size, reinterpret_cast<void**>(pointers.data()), first);
          int32_t final_end = std::min(first, size);
          for (const int32_t through : {first, first + 1, first + 7, 2 * first + 40, size / 2, size - 1}) {
            if (through < 0 || through >= size) continue;
            order.Through(through);
            final_end = std::max(final_end, through + 1);
            const std::vector<int32_t> ids = Ids(pointers);
            ASSERT_TRUE(std::equal(ids.begin(), ids.begin() + final_end, whole.begin()))
                << "n " << n << " first " << first << " through " << through << " seed " << seed
                << " distinct " << distinct;
          }
          EXPECT_EQ(Ids(pointers), whole) << "n " << n << " first " << first;
        }
      }
    }
  }
}

TEST(CombosortMC, NanCostsNeitherOverrunNorLoseCandidates) {
  for (size_t n : {5u, 18u, 100u, 2000u}) {
    std::vector<float> costs = TiedCosts(n, 3, 4);
    for (size_t k = 0; k < n; k += 3) costs[k] = std::nanf("");
    std::vector<int32_t> ids = SortedIds(costs);
    std::sort(ids.begin(), ids.end());
    std::vector<int32_t> all(n);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(ids, all);
  }
}

TEST(HelperHeapSort, ThreeEqualElementsComeOutRotated) {
  // Built into the heap [b a c]; extracting gives [c a b].
  std::vector<Candidate> records = MakeCandidates({1.0f, 1.0f, 1.0f});
  std::vector<Candidate*> pointers = Pointers(records);
  HelperHeapSort_MC(reinterpret_cast<void**>(pointers.data()), 0, 3);
  EXPECT_EQ(Ids(pointers), (std::vector<int32_t>{2, 0, 1}));
}

TEST(HelperHeapSort, SortsOnlyItsRangeInTheModelsOrder) {
  for (int length : {0, 1, 2, 3, 7, 31, 32, 100}) {
    const std::vector<float> costs = TiedCosts(length + 10, length, 3);
    std::vector<Candidate> records = MakeCandidates(costs);
    std::vector<Candidate*> sorted = Pointers(records);
    std::vector<Candidate*> model = sorted;
    HelperHeapSort_MC(reinterpret_cast<void**>(sorted.data()), 4, length);
    ModelHeapSort(model, 4, length, CostLess);
    EXPECT_EQ(Ids(sorted), Ids(model)) << "length " << length;

    std::vector<int32_t> values(length + 10);
    for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<int32_t>(costs[k] * 2);
    std::vector<int32_t> expected = values;
    std::sort(expected.begin() + 4, expected.begin() + 4 + length);
    HelperHeapSort_int(values.data(), 4, length);
    EXPECT_EQ(values, expected);
  }
}

// 5-byte keys compared byte by byte, as the phone classes compare them.
int32_t CompareKeys(const void* a, const void* b) {
  const int order = std::memcmp(a, b, 5);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

TEST(CombosortFeat, SortsPointersByTheComparisonInTheModelsOrder) {
  for (size_t n : {3u, 17u, 18u, 150u, 1200u}) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::vector<std::array<uint8_t, 5>> keys(n);
    for (auto& key : keys) {
      for (uint8_t& byte : key) byte = static_cast<uint8_t>(random() % 2 == 0 ? 0x41 : 0xC1);
    }
    std::vector<uint8_t*> sorted;
    for (auto& key : keys) sorted.push_back(key.data());
    std::vector<uint8_t*> heap_sorted = sorted;
    std::vector<uint8_t*> model = sorted;
    std::vector<uint8_t*> heap_model = sorted;
    const auto key_less = [](const uint8_t* x, const uint8_t* y) { return CompareKeys(x, y) < 0; };
    const auto count = static_cast<int32_t>(n);
    combosort_feat(count, reinterpret_cast<void**>(sorted.data()), CompareKeys);
    ModelSort(model, 0, count - 1, key_less);
    HelperHeapSort_feat(reinterpret_cast<void**>(heap_sorted.data()), 0, count, CompareKeys);
    ModelHeapSort(heap_model, 0, count, key_less);
    EXPECT_EQ(heap_sorted, heap_model) << "n " << n;
    EXPECT_EQ(sorted, model) << "n " << n;
  }
}

int32_t CompareDescending(const void* a, const void* b) {
  const uint16_t x = *static_cast<const uint16_t*>(a);
  const uint16_t y = *static_cast<const uint16_t*>(b);
  return static_cast<int32_t>(y) - static_cast<int32_t>(x);
}

TEST(CombosortShort, SortsValuesByTheComparison) {
  std::mt19937 random(11);
  for (int n : {0, 1, 17, 18, 500}) {
    std::vector<uint16_t> values(n);
    for (uint16_t& v : values) v = static_cast<uint16_t>(random());
    std::vector<uint16_t> expected = values;
    std::sort(expected.begin(), expected.end(), std::greater<>());
    combosort_short(n, values.data(), CompareDescending);
    EXPECT_EQ(values, expected) << "n " << n;
  }
  std::vector<uint16_t> part = {5, 1, 4, 2, 3, 0};
  HelperHeapSort_short(part.data(), 1, 4, CompareDescending);
  EXPECT_EQ(part, (std::vector<uint16_t>{5, 4, 3, 2, 1, 0}));
}

// A comparison that is no order at all (every element precedes every other)
// must not carry the scans off the array.
int32_t CompareAlwaysBefore(const void*, const void*) { return -1; }

TEST(CombosortFeat, AnInconsistentComparisonStaysInBounds) {
  for (int n : {18, 100, 3000}) {
    std::vector<int> items(n);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int*> pointers;
    for (int& item : items) pointers.push_back(&item);
    combosort_feat(n, reinterpret_cast<void**>(pointers.data()), CompareAlwaysBefore);
    std::vector<int> seen;
    for (int* p : pointers) seen.push_back(*p);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, items);
  }
}

int32_t CompareInt(const void* key, const void* element) {
  const int32_t x = *static_cast<const int32_t*>(key);
  const int32_t y = *static_cast<const int32_t*>(element);
  return x < y ? -1 : (x > y ? 1 : 0);
}

TEST(BinarySearch, FindsMatchesAndReportsMisses) {
  const int32_t table[] = {2, 4, 4, 4, 8, 10, 12};
  struct Case {
    int32_t key;
    int32_t index;
  };
  // Among equal rows the search returns the first one its halving reaches.
  constexpr Case kCases[] = {{2, 0}, {4, 3}, {8, 4}, {10, 5}, {12, 6},
                             {1, -1}, {3, -1}, {9, -1}, {13, -1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(bv_search(&c.key, table, 7, sizeof(int32_t), CompareInt), c.index);
    const void* found = _bsearch(&c.key, table, 7, sizeof(int32_t), CompareInt);
    EXPECT_EQ(found, c.index < 0 ? nullptr : &table[c.index]);
  }
  const int32_t key = 4;
  EXPECT_EQ(bv_search(&key, table, 0, sizeof(int32_t), CompareInt), -1);  // empty array
  EXPECT_EQ(bv_search(&key, nullptr, 0, sizeof(int32_t), CompareInt), -1);
  EXPECT_EQ(_bsearch(&key, table, 0, sizeof(int32_t), CompareInt), nullptr);
  EXPECT_EQ(bv_search(&key, table, 2, sizeof(int32_t), CompareInt), 1);
  EXPECT_EQ(bv_search(&key, table, 1, sizeof(int32_t), CompareInt), -1);
  EXPECT_EQ(bv_search(&key, table, 7, 0, CompareInt), -1);  // no row size
  EXPECT_EQ(bv_search(&key, table, 7, -4, CompareInt), -1);
}

}  // namespace
}  // namespace sort_test
