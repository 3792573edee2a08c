// The phone-context and unit-selection routines a language may replace with
// its own of the same contract, and the hook group through which the core
// calls them: the language table points at a SelectionHooks whose members the
// language sets for the routines it replaces; every other member keeps the
// core routine.
#pragma once

#include <cstdint>
#include <span>

#include "core/prosody/allophones.h"
#include "core/runtime/language.h"

struct PhoneContextEntry;  // core/unitdb/phone_context.h
struct SynthSentence;      // core/prosody/synth_sentence.h
struct SynthTarget;        // core/select/selection_records.h
struct UnitSelectionWork;  // core/select/selection_records.h
struct UnitDatabase;       // core/unitdb/unit_index.h

// Phone context of every phone of the sentence (core/select/phone_context_builder.cpp).
int32_t GetPhonemeContext(SynthSentence* sentence);

// Target cost of one unit for one target (core/select/target_cost.cpp).
float Compute_TargetCost(float weight, int32_t unit, const UnitSelectionWork* call,
                         const SynthTarget* target, const uint8_t* quantities,
                         const UnitDatabase* voice);

// Candidate classes of a target (core/select/candidate_classes.cpp).
int32_t GetMultipleCandidates_Phone(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice);
int32_t GetMultipleCandidates_HalfPhone(int32_t t, UnitSelectionWork* call,
                                        const UnitDatabase* voice);
int32_t GetMultipleClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call,
                           const UnitDatabase* voice, int32_t mode);
// Class distance of two class keys (core/select/class_pruning.cpp).
float GetClassTargetValue(const uint8_t* a, const uint8_t* b, int32_t half);

namespace qx {
// What every join into a target shares (GetJoinTargetRule).
struct JoinTargetRule {
  // The join kind: the row of SelectionTables::pfConnectWeight (0 to 4).
  int32_t kind = 0;
  // A vowel before L or R, or W or Y before a vowel (the tables' phone sets):
  // a join between units not recorded in a row costs 10 more.
  bool liquid_or_glide = false;
  // The phones of targets t - 1 and t have a consonant variant
  // (SelectionTables::pcPhoneConsonantMulti); read where the tables price
  // joins by the targets' variants.
  bool before_variant = false;
  bool target_variant = false;
};
}  // namespace qx

// What the joins into target t (t >= 1) share (core/select/join_cost.cpp):
// the join kind by the voicing of targets t - 1 and t and whether they lie in
// one word, and the phone sets of the targets' phones.
void GetJoinTargetRule(const UnitSelectionWork& call, int32_t t, qx::JoinTargetRule* rule);

// The search over a phrase's targets (core/select/viterbi.cpp).
int32_t UnitSelection_WeightedViterbi(int32_t phrase, UnitSelectionWork* call,
                                      const UnitDatabase* voice);
int32_t ComputeAccumulatedCost(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice);
void Beam_Pruning(int32_t t, UnitSelectionWork* call, float factor);
// The pruning step of Beam_Pruning for a target of at least 11 candidates:
// keeps those whose accumulated cost is at most mean + factor * (mean -
// lowest) / 4 (with `keep_runs`, also those continuing a run of consecutive
// units), in their order.
void PruneCandidatesAboveMean(int32_t t, UnitSelectionWork* call, float factor, bool keep_runs);

namespace qx {

// The unit-selection routines in force, each the core routine unless the
// language replaces it.
struct SelectionHooks {
  // The phone context of the sentence, and the allophone rules it applies
  // first (core/prosody/allophones.h).
  decltype(&::GetPhonemeContext) get_phoneme_context = &::GetPhonemeContext;
  decltype(&::ChangePhonemeByContext) change_phoneme_by_context = &::ChangePhonemeByContext;
  // Candidates, costs and the search.
  decltype(&::Compute_TargetCost) compute_target_cost = &::Compute_TargetCost;
  // The target cost is the core's Compute_TargetCost, so the candidate
  // listing reads what is fixed for a target once (PrepareTargetCost). A
  // language that replaces compute_target_cost sets this false.
  bool core_target_cost = true;
  decltype(&::GetMultipleCandidates_Phone) get_multiple_candidates_phone = &::GetMultipleCandidates_Phone;
  decltype(&::GetMultipleCandidates_HalfPhone) get_multiple_candidates_half_phone =
      &::GetMultipleCandidates_HalfPhone;
  decltype(&::GetMultipleClasses) get_multiple_classes = &::GetMultipleClasses;
  decltype(&::GetClassTargetValue) get_class_target_value = &::GetClassTargetValue;
  // The class distance is the core's GetClassTargetValue, so class lists are
  // ranked by the same sums taken with the half-phone keys the voice formed
  // at load. A language that replaces get_class_target_value sets this false.
  bool core_class_distance = true;
  // A language whose class distance is the sum of the weights of the
  // differing bytes of the two class keys and, for a half, of their
  // half-phone keys (at most 7 and 11 weights, summed in byte order) gives
  // the weights here, so that class lists are ranked by the same sums with
  // the half-phone keys the voice formed at load. Empty: the language's
  // get_class_target_value is called for every class.
  std::span<const float> class_key_weights{};
  std::span<const float> half_key_weights{};
  decltype(&::UnitSelection_WeightedViterbi) unit_selection = &::UnitSelection_WeightedViterbi;
  // The search makes at most two targets for each phone of the phrase (its
  // halves), so a phrase's candidate sets are reserved for that many. A
  // language whose search makes targets of its own sets this false, and
  // every phrase then gets room for kMaxPhraseTargets.
  bool two_targets_per_phone = true;
  decltype(&::ComputeAccumulatedCost) compute_accumulated_cost = &::ComputeAccumulatedCost;
  decltype(&::Beam_Pruning) beam_pruning = &::Beam_Pruning;
  // What the joins into a target share, for the core's join cost.
  decltype(&::GetJoinTargetRule) get_join_target_rule = &::GetJoinTargetRule;
};

// The core's own routines.
inline constexpr SelectionHooks kCoreSelectionHooks{};

// The language's selection hooks, or the core routines when it has none.
inline const SelectionHooks& CurrentSelectionHooks() {
  const SelectionHooks* hooks = CurrentLanguage().selection_hooks;
  return hooks != nullptr ? *hooks : kCoreSelectionHooks;
}

}  // namespace qx
