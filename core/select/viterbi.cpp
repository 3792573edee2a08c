/*
 * Finds the cheapest chain of units through a phrase by dynamic programming.
 * UnitSelection_WeightedViterbi gathers the candidates, runs ViterbiRecursion forward and
 * BackTracking backward, then loads the chosen units' records. The passes share the work record:
 * accumulated_cost and back_pointer are kept per target, while candidates describes only the
 * target in hand. Back pointers are positions in the previous target's kept list, so that list
 * must be pruned before the next target is joined to it and not reordered afterwards.
 */
#include "core/select/viterbi.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/select/candidate_classes.h"
#include "core/select/candidate_units.h"
#include "core/select/selection_tables.h"
#include "core/unitdb/unit_history.h"

namespace qx {
namespace {

// Limits the stored count so that loops over a target's candidates stay between 0 and
// kMaxTargetUnits.
int32_t KeptCount(const UnitSelectionWork& call, int32_t t) {
  return std::clamp<int32_t>(call.candidate_sets[t].unit_count, 0, kMaxTargetUnits);
}

// The kept unit with the smallest accumulated cost of target t, or -1.
int32_t BestOf(const UnitSelectionWork& call, int32_t t) {
  // The count is tested first because arg_f_min returns its first index for an empty range, which
  // would name a unit that is not there.
  const int32_t count = KeptCount(call, t);
  return count > 0 ? arg_f_min(0, count - 1, call.accumulated_cost[t]) : -1;
}

// The start of a path: accumulated cost = own target cost / fInvWeightT.
void StartPath(UnitSelectionWork& call, int32_t t, float inverse_weight) {
  // Reads candidates, which has no target index, so this must run while t is the target last
  // costed. A target cost of 10 with an inverse weight of 0.5 starts at 20.
  for (int32_t c = 0; c < KeptCount(call, t); ++c) {
    call.accumulated_cost[t][c] = call.candidates[c]->target_cost / inverse_weight;
    call.back_pointer[t][c] = -1;
  }
}

}  // namespace
}  // namespace qx

int32_t arg_f_min(int32_t first, int32_t last, const float* values) {
  if (values == nullptr || first >= last) return first;
  int32_t best = first;
  // The strict comparison keeps the earlier index when values are equal.
  for (int32_t i = first + 1; i <= last; ++i) {
    if (values[i] < values[best]) best = i;
  }
  return best;
}

void ViterbiRecursion(int32_t first, int32_t last, UnitSelectionWork* call,
                      const UnitDatabase* voice) {
  using namespace qx;
  const SelectionTables* tables = CurrentSelectionTables();
  if (tables == nullptr || call == nullptr || voice == nullptr) return;
  const SelectionHooks& hooks = CurrentSelectionHooks();
  first = std::max(first, 0);
  last = std::min(last, call->target_count - 1);
  for (int32_t t = first; t <= last; ++t) {
    // Target costs come first, as StartPath divides them into the first accumulated costs.
    PruningCandidate_TargetCost(t, call, voice);
    // Target 0 has no predecessor to join and is not beam pruned.
    if (t == 0) {
      StartPath(*call, 0, tables->fInvWeightT);
      continue;
    }
    hooks.compute_accumulated_cost(t, call, voice);
    hooks.beam_pruning(t, call, 1.0f);
  }
}

void BackTracking(int32_t first, int32_t last, UnitSelectionWork* call) {
  using namespace qx;
  if (call == nullptr) return;
  first = std::max(first, 0);
  last = std::min(last, call->target_count - 1);
  if (first > last) return;
  int32_t choice = BestOf(*call, last);
  for (int32_t t = last;; --t) {
    call->best_path[t] = static_cast<int16_t>(choice);
    if (t == first) break;
    // A choice of -1 marks a target without units and must not index the back pointers.
    const int32_t previous = choice >= 0 ? call->back_pointer[t][choice] : -1;
    // Before a target without units (or where a path started) the search
    // began afresh: take the best of what ends there.
    choice = previous >= 0 && previous < KeptCount(*call, t - 1) ? previous : BestOf(*call, t - 1);
  }
}

void PruneCandidatesAboveMean(int32_t t, UnitSelectionWork* call, float factor, bool keep_runs) {
  using namespace qx;
  CandidateSet& set = call->candidate_sets[t];
  const int32_t count = std::clamp<int32_t>(set.unit_count, 0, kMaxTargetUnits);
  // Sets of ten or fewer are left whole.
  if (count < 11) return;

  float* cost = call->accumulated_cost[t];
  float sum = 0.0f;
  float low = cost[0];
  for (int32_t c = 0; c < count; ++c) {
    sum += cost[c];
    low = std::min(low, cost[c]);
  }
  const float mean = sum / static_cast<float>(count);
  // The cut lies above the mean by a quarter of the gap between mean and minimum, times factor:
  // minimum 10, mean 30 and factor 1 give 35.
  const float threshold = mean + factor * (mean - low) * 0.25f;

  int16_t* back = call->back_pointer[t];
  int32_t kept = 0;
  for (int32_t c = 0; c < count; ++c) {
    // With keep_runs, a candidate whose forward_run is nonzero stays whatever it costs.
    if (cost[c] > threshold && !(keep_runs && call->candidates[c]->forward_run != 0)) continue;
    cost[kept] = cost[c];
    back[kept] = back[c];
    set.units[kept] = set.units[c];
    // Survivors move down in order, and kept does not pass c, so no unread entry is overwritten.
    // The pointers are swapped, not copied, so that each candidate record stays reachable exactly
    // once.
    std::swap(call->candidates[kept], call->candidates[c]);
    ++kept;
  }
  set.unit_count = static_cast<int16_t>(kept);
}

void Beam_Pruning(int32_t t, UnitSelectionWork* call, float factor) {
  if (call == nullptr || call->sentence == nullptr || t < 0 || t >= call->target_count) return;
  const qx::SelectionTables* tables = qx::CurrentSelectionTables();
  const bool prune_all = tables != nullptr && tables->prune_emotion_words;
  // Words with an emotion mark keep all their candidates unless the tables ask for pruning
  // everywhere.
  if (!prune_all && call->sentence->words[call->targets[t].word].emotion_mark != 0) return;
  PruneCandidatesAboveMean(t, call, factor, true);
}

int32_t UnitSelection_WeightedViterbi(int32_t phrase, UnitSelectionWork* call,
                                      const UnitDatabase* voice) {
  using namespace qx;
  if (call == nullptr || call->sentence == nullptr || voice == nullptr ||
      CurrentSelectionTables() == nullptr) {
    return 0;
  }
  const SynthSentence& sentence = *call->sentence;
  // The sentence's last phrase ends as the sentence type says.
  call->phrase_boundary_kind =
      phrase == sentence.phrase_count - 1 ? sentence.type : kOrdinaryPhraseEnd;

  // Targets and classes.
  const int32_t targets = GetMultipleCandidatesInIP(phrase, call, voice);
  // The result is 0 when there is nothing to search; once targets exist it is 1, even if some end
  // without a unit.
  if (targets == 0) return 0;

  // The forward pass, then the best path back.
  ViterbiRecursion(0, targets - 1, call, voice);
  BackTracking(0, targets - 1, call);

  // The chosen units' records. A target without a unit, or whose unit record
  // cannot be read, keeps a zero record and best-path entry -1.
  for (int32_t t = 0; t < targets; ++t) {
    UnitInfo& info = call->selected[t];
    const int32_t choice = call->best_path[t];
    // The sign test guards the index into units. A failed read may leave info partly filled, hence
    // the clearing below.
    if (choice < 0 || GetUnitData_FileAccess(&info, call->candidate_sets[t].units[choice],
                                             call->record_buffer, voice) != 1) {
      std::memset(&info, 0, sizeof info);
      call->best_path[t] = -1;
    }
  }

  // Usage history: kept candidates and chosen units.
  if (G_cUnitSelectHistoryMode != 0) {
    for (int32_t t = 0; t < targets; ++t) {
      const CandidateSet& set = call->candidate_sets[t];
      // A chosen unit is counted twice, here as a kept candidate and below as the choice, in
      // separate counters.
      for (int32_t c = 0; c < KeptCount(*call, t); ++c)
        CountUnitUse(voice->units.usage_first, set.units[c]);
      if (call->best_path[t] >= 0)
        CountUnitUse(voice->units.usage_second, set.units[call->best_path[t]]);
    }
  }
  return 1;
}
