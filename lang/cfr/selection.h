// French unit-selection costs: the candidate classes of a target with its
// left and right contexts relaxed, the target cost and the Viterbi step with
// the French join cost, and the beam pruning the French search uses. The
// common search drives them.
#pragma once

#include <cstdint>

#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"
#include "core/unitdb/phone_context.h"
#include "core/unitdb/unit_index.h"

namespace qx::cfr {

float Compute_TargetCost(float weight, int32_t unit, const UnitSelectionWork* call, const SynthTarget* target,
                         const uint8_t* quantities, const UnitDatabase* voice);
// What the joins into target t share: the core's, with the French join kind
// (0 within a word, 4 across words, whatever the voicing). The core's join
// cost does the rest.
void GetJoinTargetRule(const UnitSelectionWork& call, int32_t t, JoinTargetRule* rule);
int32_t GetMultipleClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call,
                           const UnitDatabase* voice, int32_t mode);
// Beam pruning by the cost threshold alone (no unit is kept for its run).
void Beam_Pruning(int32_t t, UnitSelectionWork* call, float factor);

// The join cost through unit `previous` of target t - 1 to unit `unit` of
// target t (without the accumulated and target costs).
float CfrJoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit,
                  int32_t previous);

}  // namespace qx::cfr
