// The target cost: how far a database unit lies from what a target asks for.
// An integer penalty compares the unit's feature key with the target's phone
// context (phones, boundary kinds, accents, data-file kind); a weighted
// distance compares the target's duration and pitch codes with the unit's.
#pragma once

#include <array>
#include <cstdint>

#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"

namespace qx {

// The three bytes a target is costed with: duration code, start pitch, end pitch.
using TargetQuantities = std::array<uint8_t, 3>;

// A target's quantities: the duration code of its phone's predicted
// duration (half of it, truncated, for a half target) and the low bytes of
// the two pitch points of its syllable that bracket its place in the
// syllable's voiced targets (the word's targets so far).
TargetQuantities GetTargetQuantities(const UnitSelectionWork& call, int32_t t);

}  // namespace qx

// Duration code: (int)(d / 50.0 + 0.5), clamped to 0 .. 255.
int32_t SQ_DUR(int32_t duration);

// Compute_TargetCost (declared in core/select/selection_hooks.h): the
// penalty plus `weight` x the distance for `unit` against target `target`
// of the call's sentence with quantities[0..2]; 0 for a target or unit
// outside the sentence or the voice.
