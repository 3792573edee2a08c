// The records of unit selection: the targets of a phrase, each target's
// candidate classes and units, the candidate records the rankings sort, and
// the work areas of one call (targets, class lists, candidate table, the
// search tables and the chosen units). The call record holds one
// `UnitSelectionWork`; it is rebuilt for every phrase and only the best path
// and the selected unit records outlive the search.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/dict/sort.h"
#include "core/prosody/synth_sentence.h"
#include "core/unitdb/unit_index.h"

namespace qx {

// Targets of one phrase; the candidate sets and search tables have this size.
inline constexpr int32_t kMaxPhraseTargets = 1000;
// Classes and kept units of one target.
inline constexpr int32_t kMaxTargetClasses = 30;
inline constexpr int32_t kMaxTargetUnits = 30;
// Candidate records: the units of a target's classes, and the scratch of the
// class rankings.
inline constexpr int32_t kMaxUnitCandidates = 10000;
// The class work list, and the point from which half-phone lookups stop.
inline constexpr int32_t kClassListSize = 300;
inline constexpr int32_t kHalfPhoneClassListLimit = 290;
// The primary list: classes found with a target's exact context.
inline constexpr int32_t kPrimaryListSize = 30;
// The largest total of units a class ranking keeps.
inline constexpr int32_t kMaxRankedUnits = 10000;

// Target halves.
inline constexpr uint8_t kWholePhone = 0;
inline constexpr uint8_t kLeftHalf = 1;
inline constexpr uint8_t kRightHalf = 2;

// Succession flag: bit 7 of a unit's feature-key byte 6, set when the unit is
// followed in the recordings by the unit with the next id.
inline constexpr uint8_t kUnitSuccessionFlag = 0x80;
// Phrase boundary kind of every phrase but the sentence's last.
inline constexpr uint8_t kOrdinaryPhraseEnd = 5;

}  // namespace qx

// One unit-selection target: a whole phone or one half of it.
struct SynthTarget {
  uint8_t word;      // index of the word in the sentence
  uint8_t syllable;  // index in its word of the syllable holding the phone
  uint8_t phone;     // index of the phone in its word
  uint8_t index;     // index among its word's targets, in creation order
  uint8_t half;      // kWholePhone, kLeftHalf, kRightHalf
  uint8_t unvoiced;  // 1 when the phone is not voiced
};
static_assert(sizeof(SynthTarget) == 6);

// A target's candidate classes (primary classes first) and kept units.
struct CandidateSet {
  int16_t class_count;
  int16_t primary_count;
  int32_t classes[qx::kMaxTargetClasses];
  int32_t units[qx::kMaxTargetUnits];
  int16_t unit_count;
};

// One candidate record. Sorting reorders pointers to these records by the
// sort key, which lies at byte offset 4 as the candidate sort expects.
struct UnitCandidate {
  float target_cost;
  float sort_key;
  int32_t unit;  // a class index while classes are being ranked
  int16_t forward_run;
  int16_t run_length;
  int16_t run_score;
  uint8_t primary;
};
static_assert(sizeof(UnitCandidate) == 20);
static_assert(offsetof(UnitCandidate, sort_key) == 4);

// The unit-selection part of a call record.
struct UnitSelectionWork {
  // The call's sentence, and the language's own sentence record of the call
  // (null when the language keeps none), which a language's selection
  // routines read.
  SynthSentence* sentence;
  void* language_sentence;

  // Targets of the current phrase (their candidate sets, chosen units and
  // best path close the record).
  int32_t target_count;
  SynthTarget* targets;

  // Work lists of the class search: all classes found for a target, and the
  // classes found with its exact context.
  int16_t class_count;
  int32_t class_list[qx::kClassListSize];
  int16_t primary_count;
  int32_t primary_list[qx::kPrimaryListSize];

  // Candidate records (kMaxUnitCandidates) and the pointer table the sorts
  // reorder; the search's accumulated cost and best predecessor of every kept
  // unit (kMaxPhraseTargets rows). Only the search of one phrase reads them,
  // so they are not the call's: they point at the search areas of the thread
  // that runs the search (qx::BindSearchAreas).
  UnitCandidate** candidates;
  UnitCandidate* candidate_records;
  // The classes a class search ranks, with their distances (kMaxUnitCandidates).
  RankedClass* class_ranks;
  float (*accumulated_cost)[qx::kMaxTargetUnits];
  int16_t (*back_pointer)[qx::kMaxTargetUnits];

  // The chosen candidate of every target (-1: nothing chosen).
  int16_t* best_path;

  // The chosen unit's record of every target (zero where nothing was chosen).
  UnitInfo* selected;
  // 5, or the sentence type for the sentence's last phrase.
  uint8_t phrase_boundary_kind;
  // Buffer of the unit-record reads.
  uint8_t record_buffer[qx::kMaxUnitRecordSize];

  // The targets the record has room for: 0 for a whole record (all
  // kMaxPhraseTargets); a call's record is allocated with room for as many
  // targets as its phrases have needed (qx::ReserveTargets).
  int32_t target_capacity;
  // The record ends with four arrays of TargetCapacity() entries each, one
  // after the other: the targets' candidate sets, their chosen units'
  // records, the targets, and the best path; `selected`, `targets` and
  // `best_path` point at theirs (qx::BindTargetArrays). A whole record holds
  // them where the member arrays below lie; a smaller one ends before.
  alignas(UnitInfo) CandidateSet candidate_sets[qx::kMaxPhraseTargets];
  UnitInfo selected_room[qx::kMaxPhraseTargets];
  SynthTarget target_room[qx::kMaxPhraseTargets];
  int16_t best_path_room[qx::kMaxPhraseTargets];
};
static_assert(std::is_trivially_copyable_v<UnitSelectionWork>);
// The arrays follow each other without padding for any room.
static_assert(sizeof(CandidateSet) % alignof(UnitInfo) == 0 && sizeof(UnitInfo) % alignof(SynthTarget) == 0 &&
              sizeof(SynthTarget) % alignof(int16_t) == 0);
static_assert(offsetof(UnitSelectionWork, selected_room) ==
              offsetof(UnitSelectionWork, candidate_sets) + sizeof(CandidateSet) * qx::kMaxPhraseTargets);
static_assert(offsetof(UnitSelectionWork, best_path_room) ==
              offsetof(UnitSelectionWork, target_room) + sizeof(SynthTarget) * qx::kMaxPhraseTargets);

namespace qx {

// A language's own class-key weights (SelectionHooks::class_key_weights
// and half_key_weights) summed for every set of differing bytes, eight
// bytes to a table: the class key's, the half-phone key's first eight and
// the rest (core/select/class_pruning.cpp makes and reads them).
struct LanguageWeightSums {
  const float* key_weights;  // the weights they were made from; null before
  size_t key_count;
  const float* half_weights;
  size_t half_count;
  bool exact;  // made: whole numbers whose sums a float holds exactly
  std::array<float, 256> key;
  std::array<float, 256> half_low;
  std::array<float, 256> half_high;
};

// The search areas of one thread: candidate records with their pointer
// table, the ranks of the class search, the accumulated costs and back pointers of a phrase's targets, and
// the sums of the language's class-key weights its rankings read.
struct SearchAreas {
  UnitCandidate* candidates[kMaxUnitCandidates];
  UnitCandidate candidate_records[kMaxUnitCandidates];
  // Eight bytes a class where a candidate record takes twenty and its
  // pointer eight: a ranking of thousands of classes writes fewer pages.
  RankedClass class_ranks[kMaxUnitCandidates];
  float accumulated_cost[kMaxPhraseTargets][kMaxTargetUnits];
  int16_t back_pointer[kMaxPhraseTargets][kMaxTargetUnits];
  LanguageWeightSums weight_sums;
  // True until a record is first bound to the areas: until then every
  // pointer set is at its own record and every record is clear.
  bool untouched;
  // The pointers set: the first `pointed` point at the first `pointed`
  // records in some order, the others are null and their records clear. A
  // listing sets the pointers it needs first (qx::PointCandidates), so that a
  // process whose lists stay short writes few pages of the table.
  int32_t pointed;
};

// The calling thread's search areas, made on its first search (the first
// candidate pointers at their own records) and freed when the thread ends.
SearchAreas& ThreadSearchAreas();

// Makes sure the first `count` candidate pointers of the work are set, each
// pointer not set before at its own record, for a listing of up to `count`
// candidates. Works bound to other arrays than the thread's areas are left as
// they are.
void PointCandidates(UnitSelectionWork* work, int32_t count);

// Points the work's search areas at the calling thread's. The search of a
// phrase runs in one thread; a call whose phrases run in other threads binds
// again before each search.
void BindSearchAreas(UnitSelectionWork* work);

// The targets the record's candidate sets have room for.
inline int32_t TargetCapacity(const UnitSelectionWork& work) {
  return work.target_capacity <= 0 || work.target_capacity > kMaxPhraseTargets ? kMaxPhraseTargets
                                                                                 : work.target_capacity;
}

// Points the record's target, chosen-unit and best-path arrays at their
// places for the record's room.
void BindTargetArrays(UnitSelectionWork* work);

// Makes or grows a call's record (null: none yet) to room for `targets`
// targets, the new room cleared; a new record is prepared for `sentence`.
// Returns the record (it may have moved).
UnitSelectionWork* ReserveTargets(UnitSelectionWork* work, int32_t targets, SynthSentence* sentence);

// Prepares a call's work areas: no targets, the search areas bound to the
// calling thread's with every candidate pointer at its own record, and the
// sentence the search reads.
void InitUnitSelectionWork(UnitSelectionWork* work, SynthSentence* sentence);

// Makes the record of a call that ended as ReserveTargets makes a new one for
// the next call, keeping its room: cleared, no targets, for `sentence`. The
// search areas are bound when a phrase is selected; their candidate records
// are the thread's, which every target fills afresh.
void ClearUnitSelectionWork(UnitSelectionWork* work, SynthSentence* sentence);

}  // namespace qx
