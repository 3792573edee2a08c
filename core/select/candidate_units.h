// Candidate units of a target: every member of its candidate classes, ranked
// first by the run of consecutively recorded units it starts or continues
// across the neighbouring targets and then by target cost, cut to the 30
// the search keeps, with units of the exactly matching (primary) classes
// kept represented.
#pragma once

#include <cstdint>

#include "core/select/selection_records.h"

// Fills the candidate records of target t and its kept units (at most 30).
void PruningCandidate_TargetCost(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice);

// Sets the run fields and sort keys of the target's candidate records (the
// target's unit count of them) and sorts them, longest and best-scored runs
// first. Returns 1.
int32_t GetConnectionLength(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice);
