// The phone-class table: read from "class.idx" or built from the units'
// feature keys, and searched by class key.
#include "core/unitdb/phone_class.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/dict/sort.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/unitdb/phone_context.h"
#include "core/unitdb/unit_index.h"
#include "core/unitdb/unitdb_hooks.h"
#include "core/runtime/data_check.h"

namespace {

// The class key of a unit's 7-byte feature key.
bool ClassKeyOf(const uint8_t* feature_key, qx::PhoneClassKey* key) {
  const PhoneContextEntry entry =
      qx::PhoneContextFromBytes(std::span<const uint8_t, 7>(feature_key, 7));
  return qx::CurrentUnitDbHooks().get_feature_phone(entry, *key) == 1;
}

// Compares the first `length` bytes of two keys: -1, 0 or 1. Expanded in
// place: keys are a few bytes, and the class search compares many.
int32_t CompareKeys(const void* a, const void* b, int32_t length) {
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  for (int32_t i = 0; i < length; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

// Whole keys compare over the whole array: the bytes after a key are zero
// in every key array, so the order and the equality are those of the keys.
// Both are expanded in place: the class searches test many thousand keys per
// phrase and per voice load.
int32_t CompareWholeKeys(const void* a, const void* b) {
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  for (size_t i = 0; i < qx::kMaxClassKeyLength; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}
bool WholeKeysEqual(const void* a, const void* b) { return std::memcmp(a, b, qx::kMaxClassKeyLength) == 0; }

int32_t ClampLength(int32_t d, int32_t most) { return std::clamp(d, 0, most); }

bool LoadArray(void* destination, UnitFileReader* reader, int32_t size, int64_t count) {
  return count == 0 ||
         BufferLoad(destination, reader, size, static_cast<int32_t>(count)) == size * count;
}

// Reads the parts of "class.idx" into the table; the checks of their
// consistency follow separately.
bool ReadClassFile(TtsFile* file, int32_t unit_total, PhoneClassTable* table) {
  UnitFileReader reader{};
  if (!InitUnitFileReader(&reader, file, 0, qx::kUnitReaderCapacity)) return false;
  bool ok = false;
  uint32_t units = 0;
  uint32_t classes = 0;
  uint8_t key_length = 0;
  const int32_t language_key_length = qx::ClassKeyLength();
  if (BufferLoad(&units, &reader, 4, 1) == 4 && BufferLoad(&classes, &reader, 4, 1) == 4 &&
      BufferLoad(&key_length, &reader, 1, 1) == 1 && units == static_cast<uint32_t>(unit_total) &&
      key_length == language_key_length &&
      // Every class has a member, so there are no more classes than units.
      classes <= units && 9 + (2 + int64_t{key_length}) * classes + 4 * int64_t{units} <= int64_t{file->size}) {
    const qx::EngineMemory<uint16_t[]> counts = qx::AllocateBytes<uint16_t>(static_cast<int32_t>(2 * classes));
    // The keys lie packed in the file; each goes into its own array.
    const qx::EngineMemory<uint8_t[]> packed = qx::AllocateBytes<uint8_t>(static_cast<int32_t>(key_length * classes));
    table->class_count = classes;
    table->member_counts = static_cast<uint32_t*>(qx::CallocToFill(classes, sizeof(uint32_t)));
    table->keys = static_cast<qx::PhoneClassKey*>(qx::CallocToFill(classes, sizeof(qx::PhoneClassKey)));
    table->class_members = static_cast<uint32_t**>(qx::CallocToFill(classes, sizeof(uint32_t*)));
    table->members = static_cast<uint32_t*>(qx::CallocToFill(units, sizeof(uint32_t)));
    ok = LoadArray(counts.get(), &reader, 2, classes) &&
         LoadArray(packed.get(), &reader, 1, int64_t{key_length} * classes) &&
         LoadArray(table->members, &reader, 4, units);
    for (uint32_t c = 0; ok && c < classes; ++c) {
      table->member_counts[c] = counts[c];
      const uint8_t* key = packed.get() + size_t{key_length} * c;
      for (size_t j = 0; j < qx::kMaxClassKeyLength && j < key_length; ++j) table->keys[c][j] = key[j];
    }
  }
  CloseUnitFileReader(&reader);
  return ok;
}

// A table read from a file is used only when it is one the units would give:
// the counts cover every unit once, every member is a unit of the voice and
// each class's key is the key of its first member.
bool ClassesAreConsistent(PhoneClassTable* table, const UnitData* units, int32_t unit_total) {
  uint64_t total = 0;
  for (uint32_t c = 0; c < table->class_count; ++c) {
    if (table->member_counts[c] == 0) return false;
    table->class_members[c] = table->members + total;
    total += table->member_counts[c];
  }
  if (total != static_cast<uint64_t>(unit_total)) return false;

  // Each unit exactly once: the class-index column is filled from this list.
  bool ok = true;
  {
    const qx::EngineMemory<uint8_t[]> seen = qx::AllocateZeroed<uint8_t>(static_cast<uint32_t>(unit_total));
    for (int32_t i = 0; ok && i < unit_total; ++i) {
      const uint32_t unit = table->members[i];
      ok = unit < static_cast<uint32_t>(unit_total) && seen[unit] == 0;
      if (ok) seen[unit] = 1;
    }
  }

  // With the keys strictly ascending, the search finds class c for a key
  // exactly when the key is class c's: each key is then compared with its own
  // class only, instead of being searched for.
  bool ascending = true;
  for (uint32_t c = 1; ascending && c < table->class_count; ++c) {
    ascending = CompareWholeKeys(table->keys[c - 1].data(), table->keys[c].data()) < 0;
  }
  for (uint32_t c = 0; ok && c < table->class_count; ++c) {
    qx::PhoneClassKey key{};
    const uint32_t first = table->class_members[c][0];
    ok = ClassKeyOf(units->feature_key + int64_t{first} * qx::kUnitFeatureKeySize, &key) &&
         (ascending ? WholeKeysEqual(key.data(), table->keys[c].data())
                    : bsearch_class(table, key) == static_cast<int32_t>(c));
  }
  return ok;
}

}  // namespace

int32_t compare_feat(const void* a, const void* b) { return CompareWholeKeys(a, b); }

int32_t compare_feat_dim(const void* a, const void* b, int32_t d) {
  return CompareKeys(a, b, ClampLength(d, qx::ClassKeyLength()));
}

int32_t bsearch_class(const PhoneClassTable* table, std::span<const uint8_t, qx::kMaxClassKeyLength> key) {
  if (table == nullptr || table->class_count == 0 || table->keys == nullptr) return -1;
  const auto equal = [&](int32_t c) { return WholeKeysEqual(key.data(), table->keys[c].data()); };
  int32_t lo = 0;
  int32_t hi = static_cast<int32_t>(table->class_count) - 1;
  for (;;) {
    if (equal(lo)) return lo;
    if (equal(hi)) return hi;
    if (hi - lo < 2) return -1;
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t order = CompareWholeKeys(key.data(), table->keys[mid].data());
    if (order == 0) return mid;
    if (order < 0) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
}

int32_t bsearch_class_dim(const PhoneClassTable* table, std::span<const uint8_t, qx::kMaxClassKeyLength> key,
                          int32_t d, int32_t* first) {
  if (table == nullptr || table->class_count == 0 || table->keys == nullptr) return 0;
  const int32_t length = ClampLength(d, qx::ClassKeyLength());
  const auto matches = [&](int32_t c) { return CompareKeys(key.data(), table->keys[c].data(), length); };
  int32_t lo = 0;
  int32_t hi = static_cast<int32_t>(table->class_count) - 1;
  int32_t found = -1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t order = matches(mid);
    if (order == 0) {
      found = mid;
      break;
    }
    if (order < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  if (found < 0) return 0;
  int32_t start = found;
  while (start > 0 && matches(start - 1) == 0) --start;
  int32_t stop = found;
  while (stop + 1 < static_cast<int32_t>(table->class_count) && matches(stop + 1) == 0) ++stop;
  if (first != nullptr) *first = start;
  return stop - start + 1;
}

int Classify_PhoneUnit(PhoneClassTable* table, const UnitData* units, int32_t unit_count) {
  if (table == nullptr) return 0;
  Close_Class_Info(table);
  if (units == nullptr || unit_count < 0 || (unit_count > 0 && units->feature_key == nullptr))
    return 0;
  const auto n = static_cast<uint32_t>(unit_count);

  // Every unit's class key.
  const qx::EngineMemory<qx::PhoneClassKey[]> unit_keys = qx::AllocateZeroed<qx::PhoneClassKey>(n);
  for (int32_t u = 0; u < unit_count; ++u) {
    if (!ClassKeyOf(units->feature_key + int64_t{u} * qx::kUnitFeatureKeySize, &unit_keys[u])) return 0;
  }

  // The units in key order.
  const qx::EngineMemory<void*[]> sorted_block = qx::AllocateZeroed<void*>(n);
  void** const sorted = sorted_block.get();
  for (int32_t u = 0; u < unit_count; ++u) sorted[u] = &unit_keys[u];
  combosort_feat(unit_count, sorted, compare_feat);
  table->members = static_cast<uint32_t*>(ExternCalloc(n, sizeof(uint32_t)));
  for (int32_t i = 0; i < unit_count; ++i) {
    table->members[i] =
        static_cast<uint32_t>(static_cast<qx::PhoneClassKey*>(sorted[i]) - unit_keys.get());
  }

  // One class per run of equal keys.
  uint32_t classes = unit_count > 0 ? 1 : 0;
  for (int32_t i = 1; i < unit_count; ++i) {
    if (compare_feat(sorted[i - 1], sorted[i]) != 0) ++classes;
  }
  table->class_count = classes;
  table->member_counts = static_cast<uint32_t*>(ExternCalloc(classes, sizeof(uint32_t)));
  table->keys = static_cast<qx::PhoneClassKey*>(ExternCalloc(classes, sizeof(qx::PhoneClassKey)));
  table->class_members = static_cast<uint32_t**>(ExternCalloc(classes, sizeof(uint32_t*)));

  // Each class's key, members and count; its members in ascending order.
  int32_t c = -1;
  for (int32_t i = 0; i < unit_count; ++i) {
    if (i == 0 || compare_feat(sorted[i - 1], sorted[i]) != 0) {
      if (c >= 0)
        combosort_int(static_cast<int32_t>(table->member_counts[c]),
                      reinterpret_cast<int32_t*>(table->class_members[c]));
      ++c;
      table->keys[c] = *static_cast<qx::PhoneClassKey*>(sorted[i]);
      table->class_members[c] = table->members + i;
    }
    ++table->member_counts[c];
  }
  if (c >= 0) {
    combosort_int(static_cast<int32_t>(table->member_counts[c]),
                  reinterpret_cast<int32_t*>(table->class_members[c]));
  }
  return 1;
}

int Read_PhoneClass(UnitDatabase* voice, const char* class_path, uint64_t voice_seal) {
  if (voice == nullptr) return 0;
  Close_Class_Info(&voice->classes);
  PhoneClassTable table{};
  bool ok = false;
  {
    const qx::EngineFile file = qx::OpenDataFile(class_path, qx::CheckScope::kContent, voice_seal);
    if (file == nullptr) return 0;
    ok = ReadClassFile(file.get(), voice->unit_count, &table);
  }
  ok = ok && ClassesAreConsistent(&table, &voice->units, voice->unit_count);
  if (!ok) {
    Close_Class_Info(&table);
    return 0;
  }
  voice->classes = table;
  return 1;
}

int GetPhoneClassIndex(const PhoneClassTable* table, UnitData* units) {
  if (table == nullptr || units == nullptr || units->class_index == nullptr) return 0;
  for (uint32_t c = 0; c < table->class_count; ++c) {
    for (uint32_t m = 0; m < table->member_counts[c]; ++m)
      units->class_index[table->class_members[c][m]] = c;
  }
  return 1;
}

int Make_PhoneClass(UnitDatabase* voice, const char* class_path, uint64_t voice_seal) {
  if (voice == nullptr) return 0;
  if (Read_PhoneClass(voice, class_path, voice_seal) == 0 &&
      (qx::DataFilePresent(class_path) || Classify_PhoneUnit(&voice->classes, &voice->units, voice->unit_count) == 0)) {
    voice->failure = qx::UnitDbFailure::kClasses;
    return 0;
  }
  GetPhoneClassIndex(&voice->classes, &voice->units);
  return 1;
}

namespace qx {

bool DataFilePresent(const char* path) { return OpenPositionedFile(path, "rb") != nullptr; }

}  // namespace qx

int32_t Find_Phone_Class(std::span<const uint8_t, 7> feature_key, const PhoneClassTable* table) {
  qx::PhoneClassKey key{};
  if (!ClassKeyOf(feature_key.data(), &key)) return -1;
  return bsearch_class(table, key);
}

void Close_Class_Info(PhoneClassTable* table) {
  if (table == nullptr) return;
  ExternFree(table->member_counts);
  ExternFree(table->keys);
  ExternFree(table->class_members);
  ExternFree(table->members);
  *table = PhoneClassTable{};
}

int32_t FindIndexInSet(uint8_t value, const uint8_t* set, int32_t n) {
  if (set == nullptr) return -1;
  for (int32_t i = 0; i < n; ++i) {
    if (set[i] == value) return i;
  }
  return -1;
}
