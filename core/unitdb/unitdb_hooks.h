// The voice-data routines a language may replace with its own of the same
// contract: the class keys of units and targets, the kinds of the unit-list
// parts and the unit-list loader, and the load of the voice's prosody trees.
// The language table points at a UnitDbHooks whose members the language sets
// for the routines it replaces; every other member keeps the core routine.
#pragma once

#include "core/dict/prosody_trees.h"
#include "core/runtime/language.h"
#include "core/unitdb/phone_features.h"
#include "core/unitdb/unit_index.h"

namespace qx {

struct UnitDbHooks {
  // The phone class key of a context record and the half-phone key of a
  // class key (core/unitdb/phone_features.h).
  decltype(&::GetFeature_Phone) get_feature_phone = &::GetFeature_Phone;
  decltype(&::GetFeature_Ph2HalfPhone) get_feature_ph2_half_phone = &::GetFeature_Ph2HalfPhone;
  // The kind code of a unit-list part and the unit-list loader
  // (core/unitdb/unit_index.h).
  decltype(&::GetFileFlag) get_file_flag = &::GetFileFlag;
  decltype(&::Read_Total_Unit_List) read_total_unit_list = &::Read_Total_Unit_List;
  // The voice's prosody trees, read and freed (core/dict/prosody_trees.h).
  decltype(&::load_trees) load_trees = &::load_trees;
  decltype(&::unload_trees) unload_trees = &::unload_trees;
};

// The core's own routines.
inline constexpr UnitDbHooks kCoreUnitDbHooks{};

// The language's voice-data hooks, or the core routines when it has none.
inline const UnitDbHooks& CurrentUnitDbHooks() {
  const UnitDbHooks* hooks = CurrentLanguage().unitdb_hooks;
  return hooks != nullptr ? *hooks : kCoreUnitDbHooks;
}

}  // namespace qx
