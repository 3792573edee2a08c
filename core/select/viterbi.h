// The search over a phrase's targets: one database unit per target, chosen
// by the smallest sum of target costs and join costs along the phrase.
//
// UnitSelection_WeightedViterbi, ComputeAccumulatedCost and Beam_Pruning are
// declared in core/select/selection_hooks.h and reached through the
// language table. A target that keeps no candidate unit (its classes hold no
// units) is left without a unit: its best-path entry is -1 and its selected
// record zero, and the search restarts after it as at the phrase start.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"

// Index of the smallest of values[first..last] (last included); the earliest
// on ties; first when first >= last.
int32_t arg_f_min(int32_t first, int32_t last, const float* values);

// The best path from target `last` back to target `first` (the smallest
// accumulated cost at `last`, then the back pointers).
void BackTracking(int32_t first, int32_t last, UnitSelectionWork* call);

// The forward pass over targets first..last: candidates and target costs,
// accumulated costs (target 0 starts the path) and beam pruning.
void ViterbiRecursion(int32_t first, int32_t last, UnitSelectionWork* call,
                      const UnitDatabase* voice);

namespace qx {

// The cost of joining unit `unit` of target t after unit `previous` of
// target t - 1 (see ComputeAccumulatedCost).
float JoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit,
               int32_t previous);

}  // namespace qx
