// Checked reads of a voice's unit columns and distance tables for unit
// selection: every unit id, data-file number and table row taken from voice
// data is checked before it indexes anything.
#pragma once

#include <cstdint>

#include "core/select/selection_records.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/phone_context.h"
#include "core/unitdb/unit_index.h"

namespace qx {

inline bool IsVoiceUnit(const UnitDatabase& voice, int64_t unit) {
  return unit >= 0 && unit < voice.unit_count;
}

// The unit's feature key as a context record (the unit must be a voice unit).
inline PhoneContextEntry UnitKey(const UnitDatabase& voice, int32_t unit) {
  const uint8_t* key = voice.units.feature_key + static_cast<int64_t>(unit) * kUnitFeatureKeySize;
  return PhoneContextEntry{key[0], key[1], key[2], key[3], key[4], key[5], key[6]};
}

// The unit is followed in the recordings by the unit with the next id.
inline bool HasSuccessor(const UnitDatabase& voice, int32_t unit) {
  return (voice.units.feature_key[static_cast<int64_t>(unit) * kUnitFeatureKeySize + 6] &
          kUnitSuccessionFlag) != 0;
}

// The kind of the unit's data file (kDataFileKindExp, kDataFileKindOther,
// ...); 0 for a data-file number outside the voice's list.
inline uint8_t UnitFileKind(const UnitDatabase& voice, int32_t unit) {
  const uint8_t file = voice.units.data_file[unit];
  if (voice.data_file_kinds == nullptr || file >= voice.data_file_count) return 0;
  return voice.data_file_kinds[file];
}

// The unit's class, or -1 when the class column holds no class of the voice.
inline int64_t UnitClass(const UnitDatabase& voice, int32_t unit) {
  if (voice.units.class_index == nullptr) return -1;
  const uint32_t c = voice.units.class_index[unit];
  return c < voice.classes.class_count ? static_cast<int64_t>(c) : -1;
}

// A distance-table value; 0 for a row the table does not hold.
inline float CheckedDistance(const DistTable& table, uint32_t a, uint32_t b) {
  if (table.rows == nullptr || a >= table.n || b >= table.n) return 0.0f;
  return DistTableValue(table, a, b);
}

}  // namespace qx
