// The half-phone class orders: every class index ordered by the classes'
// half-phone keys, one order for the left half and one for the right, read
// from "classhp.idx" or built; and the search for the run of classes whose
// half-phone key matches a target's.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/phone_context.h"
#include "core/unitdb/unit_index.h"
#include "core/unitdb/unitdb_hooks.h"
#include "core/runtime/data_check.h"

namespace {

using qx::HalfPhoneKey;

struct KeyedClass {
  HalfPhoneKey key;
  uint32_t index;
};

bool HalfKeyOf(const PhoneClassTable* table, uint32_t c, int half, HalfPhoneKey* key) {
  return qx::CurrentUnitDbHooks().get_feature_ph2_half_phone(table->keys[c], *key, half) == 1;
}

// Whole keys compare over the whole array: the bytes after a key are zero.
bool KeyLess(const HalfPhoneKey& a, const HalfPhoneKey& b) { return std::memcmp(a.data(), b.data(), a.size()) < 0; }

// Heap sort of entries[0 .. n-1] by key (positions 1 to n in the procedure).
// Equal keys keep the order this procedure gives them.
void HeapSortByKey(KeyedClass* entries, int32_t n) {
  if (n < 2) return;
  const auto at = [entries](int32_t position) -> KeyedClass& { return entries[position - 1]; };
  int32_t l = n / 2 + 1;
  int32_t r = n;
  for (;;) {
    KeyedClass held;
    if (l > 1) {
      --l;
      held = at(l);
    } else {
      held = at(r);
      at(r) = at(1);
      if (--r == 1) {
        at(1) = held;
        return;
      }
    }
    int32_t i = l;
    int32_t j = 2 * l;
    while (j <= r) {
      if (j < r && KeyLess(at(j).key, at(j + 1).key)) ++j;
      if (!KeyLess(held.key, at(j).key)) break;
      at(i) = at(j);
      i = j;
      j *= 2;
    }
    at(i) = held;
  }
}

// half 1 or 2 -> slot 0 or 1 of the index.
bool BuildOrder(const PhoneClassTable* table, int half, uint32_t** order, int32_t* count) {
  const uint32_t n = table->class_count;
  const qx::EngineMemory<KeyedClass[]> entries = qx::AllocateZeroed<KeyedClass>(n);
  for (uint32_t c = 0; c < n; ++c) {
    if (!HalfKeyOf(table, c, half, &entries[c].key)) return false;
    entries[c].index = c;
  }
  HeapSortByKey(entries.get(), static_cast<int32_t>(n));
  *order = static_cast<uint32_t*>(ExternCalloc(n, sizeof(uint32_t)));
  for (uint32_t c = 0; c < n; ++c) (*order)[c] = entries[c].index;
  *count = static_cast<int32_t>(n);
  return true;
}

bool LoadOrder(UnitFileReader* reader, uint32_t classes, uint32_t** order, int32_t* count) {
  uint32_t stored = 0;
  if (BufferLoad(&stored, reader, 4, 1) != 4 || stored != classes) return false;
  *order = static_cast<uint32_t*>(qx::CallocToFill(classes, sizeof(uint32_t)));
  *count = static_cast<int32_t>(classes);
  if (classes > 0 && BufferLoad(*order, reader, 4, static_cast<int32_t>(classes)) !=
                         static_cast<int32_t>(4 * classes)) {
    return false;
  }
  // Every class once: an order that lists a class twice leaves another out,
  // and the search would never find that one.
  const qx::EngineMemory<uint8_t[]> listed = qx::AllocateZeroed<uint8_t>(classes);
  for (uint32_t i = 0; i < classes; ++i) {
    const uint32_t c = (*order)[i];
    if (c >= classes || listed[c] != 0) return false;
    listed[c] = 1;
  }
  return true;
}

// The half-phone key of every class for both halves, by class index.
bool FormKeys(const PhoneClassTable* table, HalfPhoneClassIndex* index) {
  const uint32_t n = table->class_count;
  for (int h = 0; h < 2; ++h) {
    index->keys[h] = static_cast<HalfPhoneKey*>(qx::CallocToFill(n, sizeof(HalfPhoneKey)));
    for (uint32_t c = 0; c < n; ++c) {
      if (!HalfKeyOf(table, c, h + 1, &index->keys[h][c])) return false;
    }
  }
  return true;
}

// The listed classes' half-phone keys (formed by FormKeys, by class index;
// the order lists class indexes only) must not decrease along the order.
bool OrderIsSorted(const HalfPhoneKey* keys, const uint32_t* order, int32_t count) {
  for (int32_t i = 1; i < count; ++i) {
    if (KeyLess(keys[order[i]], keys[order[i - 1]])) return false;
  }
  return true;
}

qx::PackedHalfPhoneKey Pack(std::span<const uint8_t, qx::kMaxHalfPhoneKeyLength> key) {
  qx::PackedHalfPhoneKey packed{0, 0};
  for (size_t i = 0; i < 8; ++i) packed.high = packed.high << 8 | key[i];
  for (size_t i = 8; i < 16; ++i) packed.low = packed.low << 8 | (i < key.size() ? key[i] : 0);
  return packed;
}

// The keys along both orders, packed (the orders list valid class indexes and
// the keys are formed).
void PackOrders(HalfPhoneClassIndex* index) {
  for (int h = 0; h < 2; ++h) {
    const auto n = static_cast<size_t>(std::max(index->count[h], 0));
    index->ordered_keys[h] =
        static_cast<qx::PackedHalfPhoneKey*>(qx::CallocToFill(n, sizeof(qx::PackedHalfPhoneKey)));
    for (size_t i = 0; i < n; ++i) index->ordered_keys[h][i] = Pack(index->keys[h][index->order[h][i]]);
  }
}

}  // namespace

void Close_HalfPhoneClass(HalfPhoneClassIndex* index) {
  if (index == nullptr) return;
  for (int h = 0; h < 2; ++h) {
    ExternFree(index->order[h]);
    index->order[h] = nullptr;
    index->count[h] = 0;
    ExternFree(index->keys[h]);
    index->keys[h] = nullptr;
    ExternFree(index->ordered_keys[h]);
    index->ordered_keys[h] = nullptr;
  }
}

int Build_HalfPhoneClass(HalfPhoneClassIndex* index, const PhoneClassTable* table) {
  if (index == nullptr || table == nullptr) return 0;
  Close_HalfPhoneClass(index);
  for (int h = 0; h < 2; ++h) {
    if (!BuildOrder(table, h + 1, &index->order[h], &index->count[h])) {
      Close_HalfPhoneClass(index);
      return 0;
    }
  }
  if (!FormKeys(table, index)) {
    Close_HalfPhoneClass(index);
    return 0;
  }
  PackOrders(index);
  return 1;
}

int Read_HalfPhoneClass(UnitDatabase* voice, const char* classhp_path, uint64_t voice_seal) {
  if (voice == nullptr) return 0;
  Close_HalfPhoneClass(&voice->half_classes);
  const PhoneClassTable* table = &voice->classes;
  HalfPhoneClassIndex index{};
  bool ok = false;
  {
    const qx::EngineFile file = qx::OpenDataFile(classhp_path, qx::CheckScope::kContent, voice_seal);
    if (file == nullptr) return 0;
    UnitFileReader reader{};
    ok = InitUnitFileReader(&reader, file.get(), 0, qx::kUnitReaderCapacity) != 0;
    for (int h = 0; ok && h < 2; ++h)
      ok = LoadOrder(&reader, table->class_count, &index.order[h], &index.count[h]);
    CloseUnitFileReader(&reader);
  }
  ok = ok && FormKeys(table, &index);
  for (int h = 0; ok && h < 2; ++h) ok = OrderIsSorted(index.keys[h], index.order[h], index.count[h]);
  if (!ok) {
    Close_HalfPhoneClass(&index);
    return 0;
  }
  PackOrders(&index);
  voice->half_classes = index;
  return 1;
}

int Make_HalfPhoneClass(UnitDatabase* voice, const char* classhp_path, uint64_t voice_seal) {
  if (voice == nullptr) return 0;
  if (Read_HalfPhoneClass(voice, classhp_path, voice_seal) == 1) return 1;
  if (!qx::DataFilePresent(classhp_path) && Build_HalfPhoneClass(&voice->half_classes, &voice->classes) == 1) {
    return 1;
  }
  voice->failure = qx::UnitDbFailure::kClasses;
  return 0;
}

namespace {

// The half-phone keys along one half's order: the index's own keys, or keys
// formed as they are read when the index has none.
class OrderKeys {
 public:
  OrderKeys(const UnitDatabase& voice, int h)
      : order_(voice.half_classes.order[h]),
        count_(order_ == nullptr ? 0 : std::max(voice.half_classes.count[h], 0)),
        keys_(voice.half_classes.keys[h]),
        table_(&voice.classes),
        half_(h + 1),
        half_key_(qx::CurrentUnitDbHooks().get_feature_ph2_half_phone) {}

  int32_t count() const { return count_; }
  const uint32_t* order() const { return order_; }
  // False once a key could not be formed.
  bool formed() const { return formed_; }

  // The key at a position: -1, 0 or 1 for `key` below, agreeing with or
  // above it in the first d bytes.
  int Compare(std::span<const uint8_t, qx::kMaxHalfPhoneKeyLength> key, int32_t position, size_t d) {
    const uint8_t* other = At(position);
    if (other == nullptr) return 0;
    for (size_t i = 0; i < d; ++i) {
      if (key[i] != other[i]) return key[i] < other[i] ? -1 : 1;
    }
    return 0;
  }

  // The bytes, of the first d, in which `key` and the key at a position agree
  // before they first differ.
  int32_t Common(std::span<const uint8_t, qx::kMaxHalfPhoneKeyLength> key, int32_t position, size_t d) {
    const uint8_t* other = At(position);
    if (other == nullptr) return 0;
    size_t i = 0;
    while (i < d && key[i] == other[i]) ++i;
    return static_cast<int32_t>(i);
  }

  // The first position in [lo, hi) at which `below` no longer holds for the
  // comparison of `key` with the entry; the order ascends, so `below` holds
  // for a leading part of it.
  template <typename Below>
  int32_t FirstWhere(std::span<const uint8_t, qx::kMaxHalfPhoneKeyLength> key, size_t d, Below below) {
    int32_t lo = 0;
    int32_t hi = count_;
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (below(Compare(key, mid, d))) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return lo;
  }

 private:
  const uint8_t* At(int32_t position) {
    const uint32_t c = order_[position];
    if (keys_ != nullptr && c < table_->class_count) return keys_[c].data();
    if (c >= table_->class_count || half_key_(table_->keys[c], scratch_, half_) != 1) {
      formed_ = false;
      return nullptr;
    }
    return scratch_.data();
  }

  const uint32_t* order_;
  int32_t count_;
  const HalfPhoneKey* keys_;
  const PhoneClassTable* table_;
  int half_;
  decltype(qx::UnitDbHooks::get_feature_ph2_half_phone) half_key_;
  HalfPhoneKey scratch_{};
  bool formed_ = true;
};

// The packed keys along one half's order, searched by their first d bytes:
// masking both sides to d bytes keeps the order ascending, so the entries
// that agree with a key in d bytes form one run found by binary search.
class PackedOrder {
 public:
  PackedOrder(const qx::PackedHalfPhoneKey* keys, int32_t count) : keys_(keys), count_(count) {}

  int32_t count() const { return count_; }

  static qx::PackedHalfPhoneKey Masked(const qx::PackedHalfPhoneKey& key, const qx::PackedHalfPhoneKey& mask) {
    return {key.high & mask.high, key.low & mask.low};
  }

  static qx::PackedHalfPhoneKey Mask(size_t d) {
    const auto bytes = [](size_t n) { return n == 0 ? uint64_t{0} : ~uint64_t{0} << (8 * (8 - std::min<size_t>(n, 8))); };
    return {bytes(d), d > 8 ? bytes(d - 8) : 0};
  }

  // The first position in [lo, hi) whose key, masked, is not below (strict:
  // not at or below) the masked key `k`.
  int32_t FirstAbove(const qx::PackedHalfPhoneKey& k, const qx::PackedHalfPhoneKey& mask, bool strict, int32_t lo,
                     int32_t hi) const {
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      const int order = Order(mid, k, mask);
      if (order < 0 || (strict && order == 0)) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return lo;
  }
  int32_t FirstAbove(const qx::PackedHalfPhoneKey& key, const qx::PackedHalfPhoneKey& mask, bool strict) const {
    return FirstAbove(Masked(key, mask), mask, strict, 0, count_);
  }

  // The run [first, stop) of positions whose keys agree with `key` under the
  // mask: the halving stops at the first position found in the run, and the
  // run's two ends are searched for on either side of it.
  std::pair<int32_t, int32_t> Run(const qx::PackedHalfPhoneKey& key, const qx::PackedHalfPhoneKey& mask) const {
    const qx::PackedHalfPhoneKey k = Masked(key, mask);
    int32_t lo = 0;
    int32_t hi = count_;
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      const int order = Order(mid, k, mask);
      if (order < 0) {
        lo = mid + 1;
      } else if (order > 0) {
        hi = mid;
      } else {
        return {FirstAbove(k, mask, false, lo, mid), FirstAbove(k, mask, true, mid + 1, hi)};
      }
    }
    return {lo, lo};
  }

  // -1, 0 or 1: the key at a position, masked, below, at or above the masked key `k`.
  int Order(int32_t position, const qx::PackedHalfPhoneKey& k, const qx::PackedHalfPhoneKey& mask) const {
    const uint64_t h = keys_[position].high & mask.high;
    const uint64_t l = keys_[position].low & mask.low;
    if (h != k.high) return h < k.high ? -1 : 1;
    return l < k.low ? -1 : l > k.low ? 1 : 0;
  }

  // The bytes, of the first `length`, in which the key at a position agrees
  // with `key` before they first differ.
  int32_t Common(const qx::PackedHalfPhoneKey& key, int32_t position, int32_t length) const {
    const uint64_t high = keys_[position].high ^ key.high;
    const uint64_t low = keys_[position].low ^ key.low;
    const int32_t bytes = high != 0 ? std::countl_zero(high) / 8 : low != 0 ? 8 + std::countl_zero(low) / 8 : 16;
    return std::min(bytes, length);
  }

 private:
  const qx::PackedHalfPhoneKey* keys_;
  int32_t count_;
};

// The packed order of a half, or one of no entries when the index has none.
PackedOrder PackedOrderOf(const UnitDatabase& voice, int h) {
  const HalfPhoneClassIndex& index = voice.half_classes;
  if (index.order[h] == nullptr || index.ordered_keys[h] == nullptr) return {nullptr, 0};
  return {index.ordered_keys[h], std::max(index.count[h], 0)};
}

}  // namespace

namespace qx {

bool TargetHalfPhoneKey(std::span<const uint8_t, 7> feature_key, int half, HalfPhoneKey* key) {
  qx::PhoneClassKey class_key{};
  const PhoneContextEntry entry = qx::PhoneContextFromBytes(feature_key);
  const qx::UnitDbHooks& hooks = qx::CurrentUnitDbHooks();
  return hooks.get_feature_phone(entry, class_key) == 1 && hooks.get_feature_ph2_half_phone(class_key, *key, half) == 1;
}

}  // namespace qx

int search_HalfPhoneClass(HalfPhoneClassRun* result, std::span<const uint8_t, qx::kMaxHalfPhoneKeyLength> key,
                          const UnitDatabase* voice) {
  if (result == nullptr) return 0;
  result->first = nullptr;
  result->count = 0;
  if (voice == nullptr) return 0;
  const int h = key[0] == 0 ? 0 : 1;
  const auto d = static_cast<size_t>(std::clamp(result->compare_length, 0, qx::HalfPhoneKeyLength()));
  // The order ascends by key, so the entries that agree with the key in the
  // first d bytes form one run: it starts at the first entry not below the
  // key and ends before the first entry above it.
  if (const PackedOrder packed = PackedOrderOf(*voice, h); packed.count() > 0) {
    const auto [first, stop] = packed.Run(Pack(key), PackedOrder::Mask(d));
    if (stop <= first) return 0;
    result->first = voice->half_classes.order[h] + first;
    result->count = stop - first;
    return 1;
  }
  OrderKeys keys(*voice, h);
  if (keys.count() <= 0) return 0;
  const int32_t start = keys.FirstWhere(key, d, [](int c) { return c > 0; });
  const int32_t stop = keys.FirstWhere(key, d, [](int c) { return c >= 0; });
  if (!keys.formed() || stop <= start) return 0;
  result->first = keys.order() + start;
  result->count = stop - start;
  return 1;
}

namespace qx {

HalfPhoneRuns::HalfPhoneRuns(const HalfPhoneKey& key, const UnitDatabase* voice) : key_(key), voice_(voice) {
  if (voice == nullptr) return;
  const int h = key[0] == 0 ? 0 : 1;
  const PackedOrder packed = PackedOrderOf(*voice, h);
  if (packed.count() <= 0) {
    longest_ = LongestHalfPhoneMatch(key, voice);
    return;
  }
  order_ = voice->half_classes.order[h];
  keys_ = voice->half_classes.ordered_keys[h];
  count_ = packed.count();
  packed_ = Pack(key);
  // As LongestHalfPhoneMatch: the longest shared beginning stands on either
  // side of the place where the whole key would be ordered in.
  const auto length = static_cast<size_t>(HalfPhoneKeyLength());
  const auto n = static_cast<int32_t>(length);
  const int32_t at = packed.FirstAbove(packed_, PackedOrder::Mask(length), false);
  const int32_t after = at < count_ ? packed.Common(packed_, at, n) : -1;
  const int32_t before = at > 0 ? packed.Common(packed_, at - 1, n) : -1;
  longest_ = std::max({0, after, before});
  anchor_ = after >= before ? at : at - 1;
}

int HalfPhoneRuns::Find(HalfPhoneClassRun* result) {
  if (result == nullptr) return 0;
  if (keys_ == nullptr) return search_HalfPhoneClass(result, key_, voice_);
  result->first = nullptr;
  result->count = 0;
  const int32_t d = std::clamp(result->compare_length, 0, HalfPhoneKeyLength());
  // No entry agrees with the key in more bytes than the longest match.
  if (d > longest_) return 0;
  const PackedOrder packed(keys_, count_);
  const PackedHalfPhoneKey mask = PackedOrder::Mask(static_cast<size_t>(d));
  const PackedHalfPhoneKey k = PackedOrder::Masked(packed_, mask);
  // Entries known to be in the run: the anchor agrees with the key in the
  // longest match, and a run of a longer compare length lies inside this one.
  const bool inside_last = last_length_ >= d && last_stop_ > last_first_;
  int32_t low_in = inside_last ? last_first_ : anchor_;
  int32_t high_in = inside_last ? last_stop_ - 1 : anchor_;
  // Steps of 1, 2, 4, ... out of either end until an entry outside the run,
  // then the end between the last step in and that one searched for.
  int32_t low_out = -1;
  for (int32_t step = 1; low_in - step >= 0; step *= 2) {
    if (packed.Order(low_in - step, k, mask) != 0) {
      low_out = low_in - step;
      break;
    }
    low_in -= step;
  }
  int32_t high_out = count_;
  for (int32_t step = 1; high_in + step < count_; step *= 2) {
    if (packed.Order(high_in + step, k, mask) != 0) {
      high_out = high_in + step;
      break;
    }
    high_in += step;
  }
  const int32_t first = packed.FirstAbove(k, mask, false, low_out + 1, low_in);
  const int32_t stop = packed.FirstAbove(k, mask, true, high_in + 1, high_out);
  last_length_ = d;
  last_first_ = first;
  last_stop_ = stop;
  result->first = order_ + first;
  result->count = stop - first;
  return 1;
}

}  // namespace qx

int Find_HalfPhone_Class(HalfPhoneClassRun* result, std::span<const uint8_t, 7> feature_key,
                         int half, const UnitDatabase* voice) {
  if (result == nullptr) return 0;
  result->first = nullptr;
  result->count = 0;
  HalfPhoneKey key{};
  if (!qx::TargetHalfPhoneKey(feature_key, half, &key)) return 0;
  return search_HalfPhoneClass(result, key, voice);
}

namespace qx {

int32_t LongestHalfPhoneMatch(std::span<const uint8_t, 7> feature_key, int half, const UnitDatabase* voice) {
  HalfPhoneKey key{};
  if (voice == nullptr || !TargetHalfPhoneKey(feature_key, half, &key)) return -1;
  return LongestHalfPhoneMatch(key, voice);
}

int32_t LongestHalfPhoneMatch(const HalfPhoneKey& key, const UnitDatabase* voice) {
  if (voice == nullptr) return -1;
  const int h = key[0] == 0 ? 0 : 1;
  // The keys that share the longest beginning with the key stand on either
  // side of the place where the whole key would be ordered in.
  const auto length = static_cast<size_t>(HalfPhoneKeyLength());
  if (const PackedOrder packed = PackedOrderOf(*voice, h); packed.count() > 0) {
    const PackedHalfPhoneKey k = Pack(key);
    const int32_t at = packed.FirstAbove(k, PackedOrder::Mask(length), false);
    const auto n = static_cast<int32_t>(length);
    int32_t longest = 0;
    if (at < packed.count()) longest = std::max(longest, packed.Common(k, at, n));
    if (at > 0) longest = std::max(longest, packed.Common(k, at - 1, n));
    return longest;
  }
  OrderKeys keys(*voice, h);
  if (keys.count() <= 0) return -1;
  const int32_t at = keys.FirstWhere(key, length, [](int c) { return c > 0; });
  int32_t longest = 0;
  if (at < keys.count()) longest = std::max(longest, keys.Common(key, at, length));
  if (at > 0) longest = std::max(longest, keys.Common(key, at - 1, length));
  return keys.formed() ? longest : -1;
}

}  // namespace qx

int GetTrainData(const PhoneClassTable* table, HalfPhoneTrainData* out, int half) {
  if (table == nullptr || out == nullptr || (half != 1 && half != 2)) return 0;
  *out = HalfPhoneTrainData{};
  const uint32_t n = table->class_count;
  out->keys = static_cast<HalfPhoneKey*>(ExternCalloc(n, sizeof(HalfPhoneKey)));
  out->index = static_cast<uint32_t*>(ExternCalloc(n, sizeof(uint32_t)));
  out->count = static_cast<int32_t>(n);
  for (uint32_t c = 0; c < n; ++c) {
    out->index[c] = c;
    if (!HalfKeyOf(table, c, half, &out->keys[c])) {
      CloseTrainData(out);
      return 0;
    }
  }
  return 1;
}

void CloseTrainData(HalfPhoneTrainData* data) {
  if (data == nullptr) return;
  ExternFree(data->keys);
  ExternFree(data->index);
  *data = HalfPhoneTrainData{};
}
