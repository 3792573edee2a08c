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

// Accumulates the path costs of target t's candidates (t >= 1) from those of
// target t - 1, for a language with its own join cost: total(c, p, own) is
// the cost of reaching candidate c through earlier candidate p, `own` being
// c's target cost divided by `inverse_weight`. The earliest of equal totals
// is kept; with no earlier candidate the path starts at c.
template <class Total>
void AccumulateFromEarlier(int32_t t, UnitSelectionWork* call, float inverse_weight, Total total) {
  const CandidateSet& set = call->candidate_sets[t];
  const CandidateSet& before = call->candidate_sets[t - 1];
  const int32_t count = std::clamp<int32_t>(set.unit_count, 0, qx::kMaxTargetUnits);
  const int32_t previous_count = std::clamp<int32_t>(before.unit_count, 0, qx::kMaxTargetUnits);
  for (int32_t c = 0; c < count; ++c) {
    const float own = call->candidates[c]->target_cost / inverse_weight;
    if (previous_count == 0) {
      call->accumulated_cost[t][c] = own;
      call->back_pointer[t][c] = -1;
      continue;
    }
    std::array<float, qx::kMaxTargetUnits> totals{};
    for (int32_t p = 0; p < previous_count; ++p) totals[p] = total(c, p, own);
    const int32_t best = arg_f_min(0, previous_count - 1, totals.data());
    call->back_pointer[t][c] = static_cast<int16_t>(best);
    call->accumulated_cost[t][c] = totals[best];
  }
}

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
