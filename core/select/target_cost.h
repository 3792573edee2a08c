// The target cost: how far a database unit lies from what a target asks for.
// An integer penalty compares the unit's feature key with the target's phone
// context (phones, boundary kinds, accents, data-file kind); a weighted
// distance compares the target's duration and pitch codes with the unit's.
#pragma once

#include <array>
#include <cstdint>

#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"
#include "core/select/selection_tables.h"

namespace qx {

// The three bytes a target is costed with: duration code, start pitch, end pitch.
using TargetQuantities = std::array<uint8_t, 3>;

// A target's quantities: the duration code of its phone's predicted
// duration (half of it, truncated, for a half target) and the low bytes of
// the two pitch points of its syllable that bracket its place in the
// syllable's voiced targets (the word's targets so far).
TargetQuantities GetTargetQuantities(const UnitSelectionWork& call, int32_t t);

// What the core's target cost reads of one target, taken once for all the
// units costed against it: the tables, the target's phone context and what
// the penalties ask of it, its quantities and its distance columns.
struct TargetCostTarget {
  bool valid = false;  // false: every unit costs 0 (no tables, target outside the sentence)
  const SelectionTables* tables = nullptr;
  const PhoneTables* phones = nullptr;
  const UnitDatabase* voice = nullptr;
  PhoneContextEntry context{};
  uint8_t TQ = 0;
  bool emotion = false;
  bool left = false;           // the left context counts (not a right half)
  bool right = false;          // the right context counts (not a left half)
  bool right_at_end = false;   // a major boundary after an ordinary phrase end
  bool right_comma = false;    // the right context is the comma boundary
  bool question_end = false;   // the last phone of a yes/no question
  bool unvoiced = false;
  bool accent_of_left = false;  // a vowel before the target's L or R phone
  bool accent_of_right = false; // its right context phone is a vowel
  int accent = 0;
  int left_accent = 0;
  int right_accent = 0;
  int pitch_first = 0;   // the unit's pitch columns costed against quantities 1 and 2
  int pitch_second = 2;
  TargetQuantities quantities{};
  // The target's phones in the phone tables: the base phones of its centre
  // and neighbours and the kinds of its neighbours.
  uint8_t base_centre = 0;
  uint8_t base_left = 0;
  uint8_t base_right = 0;
  uint8_t kind_left = 0;
  uint8_t kind_right = 0;
  // The voice's distance table holds a row for every byte value: its reads
  // need no check.
  bool whole_distances = false;
};

// Prepares target `target` of the call's sentence for the core's target cost.
TargetCostTarget PrepareTargetCost(const UnitSelectionWork* call, const SynthTarget* target,
                                   const uint8_t* quantities, const UnitDatabase* voice);

// The core's target cost of `unit` against a prepared target: the same value
// as Compute_TargetCost.
float UnitTargetCost(const TargetCostTarget& target, float weight, int32_t unit);

// Asks the memory for the unit's columns UnitTargetCost reads: the
// candidates of a target lie scattered over the voice.
void PrefetchUnitTargetCost(const TargetCostTarget& target, int32_t unit);

}  // namespace qx

// Duration code: (int)(d / 50.0 + 0.5), clamped to 0 .. 255.
int32_t SQ_DUR(int32_t duration);

// Compute_TargetCost (declared in core/select/selection_hooks.h): the
// penalty plus `weight` x the distance for `unit` against target `target`
// of the call's sentence with quantities[0..2]; 0 for a target or unit
// outside the sentence or the voice.
