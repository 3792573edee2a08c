// What the waveform stage reads of unit selection's result: the phrase's
// targets and the unit chosen for each, every index bounded by the tables.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/select/selection_records.h"

namespace qx {

// Targets of the current phrase, within the target table.
inline int32_t PhraseTargetCount(const UnitSelectionWork& selection) {
  return std::clamp(selection.target_count, 0, TargetCapacity(selection));
}

// The unit chosen for target t: its kept candidate on the best path, or -1
// when nothing was chosen for it.
inline int32_t ChosenUnit(const UnitSelectionWork& selection, int32_t t) {
  if (t < 0 || t >= PhraseTargetCount(selection)) return -1;
  const int32_t chosen = selection.best_path[t];
  const CandidateSet& set = selection.candidate_sets[t];
  if (chosen < 0 || chosen >= std::clamp<int32_t>(set.unit_count, 0, kMaxTargetUnits)) return -1;
  return set.units[chosen];
}

}  // namespace qx
