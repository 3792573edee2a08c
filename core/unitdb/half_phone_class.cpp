// The half-phone class orders: every class index ordered by the classes'
// half-phone keys, one order for the left half and one for the right, read
// from "classhp.idx" or built; and the search for the run of classes whose
// half-phone key matches a target's.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/phone_context.h"
#include "core/unitdb/unit_index.h"
#include "core/unitdb/unitdb_hooks.h"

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
  *order = static_cast<uint32_t*>(ExternCalloc(classes, sizeof(uint32_t)));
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

// The listed classes' half-phone keys must not decrease along the order.
bool OrderIsSorted(const PhoneClassTable* table, const uint32_t* order, int32_t count, int half) {
  HalfPhoneKey previous{};
  for (int32_t i = 0; i < count; ++i) {
    HalfPhoneKey key{};
    if (!HalfKeyOf(table, order[i], half, &key)) return false;
    if (i > 0 && KeyLess(key, previous)) return false;
    previous = key;
  }
  return true;
}

}  // namespace

void Close_HalfPhoneClass(HalfPhoneClassIndex* index) {
  if (index == nullptr) return;
  for (int h = 0; h < 2; ++h) {
    ExternFree(index->order[h]);
    index->order[h] = nullptr;
    index->count[h] = 0;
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
  return 1;
}

int Read_HalfPhoneClass(UnitDatabase* voice, const char* classhp_path) {
  if (voice == nullptr) return 0;
  Close_HalfPhoneClass(&voice->half_classes);
  const PhoneClassTable* table = &voice->classes;
  HalfPhoneClassIndex index{};
  bool ok = false;
  {
    const qx::EngineFile file = qx::OpenPositionedFile(classhp_path, "rb");
    if (file == nullptr) return 0;
    UnitFileReader reader{};
    ok = InitUnitFileReader(&reader, file.get(), 0, qx::kUnitReaderCapacity) != 0;
    for (int h = 0; ok && h < 2; ++h)
      ok = LoadOrder(&reader, table->class_count, &index.order[h], &index.count[h]);
    CloseUnitFileReader(&reader);
  }
  for (int h = 0; ok && h < 2; ++h)
    ok = OrderIsSorted(table, index.order[h], index.count[h], h + 1);
  if (!ok) {
    Close_HalfPhoneClass(&index);
    return 0;
  }
  voice->half_classes = index;
  return 1;
}

int Make_HalfPhoneClass(UnitDatabase* voice, const char* classhp_path) {
  if (voice == nullptr) return 0;
  if (Read_HalfPhoneClass(voice, classhp_path) == 1) return 1;
  if (Build_HalfPhoneClass(&voice->half_classes, &voice->classes) == 1) return 1;
  voice->failure = qx::UnitDbFailure::kClasses;
  return 0;
}

int search_HalfPhoneClass(HalfPhoneClassRun* result, std::span<const uint8_t, qx::kMaxHalfPhoneKeyLength> key,
                          const UnitDatabase* voice) {
  if (result == nullptr) return 0;
  result->first = nullptr;
  result->count = 0;
  if (voice == nullptr) return 0;
  const int h = key[0] == 0 ? 0 : 1;
  const uint32_t* order = voice->half_classes.order[h];
  const int32_t n = voice->half_classes.count[h];
  if (order == nullptr || n <= 0) return 0;
  const auto d = static_cast<size_t>(
      std::clamp(result->compare_length, 0, qx::HalfPhoneKeyLength()));
  const PhoneClassTable* table = &voice->classes;
  const auto half_key = qx::CurrentUnitDbHooks().get_feature_ph2_half_phone;
  bool formed = true;
  // The key against the half-phone key of the class at a position: -1, 0, 1.
  const auto order_at = [&](int32_t position) {
    HalfPhoneKey other{};
    if (half_key(table->keys[order[position]], other, h + 1) != 1) {
      formed = false;
      return 0;
    }
    const int c = d == 0 ? 0 : std::memcmp(key.data(), other.data(), d);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  };

  int32_t lo = 0;
  int32_t hi = n - 1;
  int32_t found = -1;
  for (;;) {
    if (order_at(lo) == 0) {
      found = lo;
    } else if (order_at(hi) == 0) {
      found = hi;
    } else if (hi - lo >= 2) {
      const int32_t mid = lo + (hi - lo) / 2;
      const int c = order_at(mid);
      if (c == 0) {
        found = mid;
      } else {
        (c < 0 ? hi : lo) = mid;
        continue;
      }
    }
    break;
  }
  if (found < 0 || !formed) return 0;
  int32_t start = found;
  while (start > 0 && order_at(start - 1) == 0) --start;
  int32_t stop = found;
  while (stop + 1 < n && order_at(stop + 1) == 0) ++stop;
  if (!formed) return 0;
  result->first = order + start;
  result->count = stop - start + 1;
  return 1;
}

int Find_HalfPhone_Class(HalfPhoneClassRun* result, std::span<const uint8_t, 7> feature_key,
                         int half, const UnitDatabase* voice) {
  if (result == nullptr) return 0;
  result->first = nullptr;
  result->count = 0;
  qx::PhoneClassKey class_key{};
  HalfPhoneKey key{};
  const PhoneContextEntry entry = qx::PhoneContextFromBytes(feature_key);
  const qx::UnitDbHooks& hooks = qx::CurrentUnitDbHooks();
  if (hooks.get_feature_phone(entry, class_key) != 1 || hooks.get_feature_ph2_half_phone(class_key, key, half) != 1)
    return 0;
  return search_HalfPhoneClass(result, key, voice);
}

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
