// The unit-selection routines a language may replace with its own of the same
// contract. The language table holds one pointer per routine, set to the core
// routine unless the language supplies its own; the core calls them only
// through the table. This header only declares them, so that the language
// table can name the defaults without pulling in the selection records.
#pragma once

#include <cstdint>

struct PhoneContextEntry;  // core/select/phone_context.h
struct SynthSentence;      // the sentence being synthesised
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
// Class distance of two 5-byte class keys (core/select/class_pruning.cpp).
float GetClassTargetValue(const uint8_t* a, const uint8_t* b, int32_t half);

// The search over a phrase's targets (core/select/viterbi.cpp).
int32_t UnitSelection_WeightedViterbi(int32_t phrase, UnitSelectionWork* call,
                                      const UnitDatabase* voice);
int32_t ComputeAccumulatedCost(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice);
void Beam_Pruning(int32_t t, UnitSelectionWork* call, float factor);
