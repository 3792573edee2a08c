// Targets and candidate classes of a phrase. Every phone with a predicted
// duration becomes a whole-phone target, or a left-half and a right-half
// target when the classes of the whole phone hold too few units. A target's
// classes are found with its exact phone context first and then with
// relaxed contexts (neighbouring boundary kinds, phrase-edge symbols in
// place of context phones, allophone alternatives), and cut to the 30
// nearest by class distance.
//
// The routines a language may replace (GetMultipleCandidates_Phone,
// GetMultipleCandidates_HalfPhone, GetMultipleClasses, GetClassTargetValue)
// are declared in core/select/selection_hooks.h and reached through the
// language table.
#pragma once

#include <cstdint>
#include <span>

#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"

// Builds the targets of phrase `phrase` of the call's sentence and their
// classes; stores and returns the target count. A phrase needing more than
// kMaxPhraseTargets targets (or than the work has room for) keeps the
// targets of its phones up to the limit.
int32_t GetMultipleCandidatesInIP(int32_t phrase, UnitSelectionWork* call,
                                  const UnitDatabase* voice);

// One lookup for the context `key` appended to the call's class list; the
// number of classes added. Half-phone lookups are made only while the list
// holds fewer than kHalfPhoneClassListLimit classes.
int32_t GetClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call,
                   const UnitDatabase* voice, int32_t mode);

// The class whose 5-byte class key equals that of `key`, written to `out`
// (no more than it holds); the number written.
int32_t GetClasses_Phone(const PhoneContextEntry& key, std::span<int32_t> out,
                         UnitSelectionWork* call, const UnitDatabase* voice);

// The half-phone classes of `key` for target t's half, found with the
// longest matching prefix of the 10-byte half-phone key and widened until
// they hold enough units, the 10 nearest kept; written to `out`, the number
// written. Mode 1 shortens the prefix without limit; other modes give up
// (0) below 5 bytes for the search and below 6 for the widening.
int32_t GetClasses_HalfPhone(const PhoneContextEntry& key, std::span<int32_t> out, int32_t t,
                             UnitSelectionWork* call, const UnitDatabase* voice, int32_t mode);

// Keeps the classes nearest to the class key `key` (5 bytes): all of them
// when they number at most max_classes and hold at most max_units units,
// else in order of class distance up to max_classes, ending with the class
// at which the unit total first passes max_units. PruningClasses_Phone ranks
// the call's class list, PruningClasses_HalfPhone the given classes by the
// distance for `half`. The kept classes go to `out` (no more than it holds);
// returns their number. The call's candidate records serve as scratch.
int32_t PruningClasses_Phone(int32_t max_classes, int32_t max_units, std::span<int32_t> out,
                             const uint8_t* key, UnitSelectionWork* call,
                             const UnitDatabase* voice);
int32_t PruningClasses_HalfPhone(int32_t max_classes, int32_t max_units, std::span<int32_t> out,
                                 const uint8_t* key, int32_t half, std::span<const int32_t> classes,
                                 UnitSelectionWork* call, const UnitDatabase* voice);

// Sorts a class list ascending and drops duplicates; the new count.
int32_t remove_redundant_classes(int32_t count, int32_t* list);
// The summed member counts of the listed classes (classes outside the voice
// count nothing).
int64_t FindClassCandidateNumber(const int32_t* list, int32_t count, const UnitDatabase* voice);
// Whether the listed classes hold at least `units` units together (counted
// only until they do).
bool ClassesHoldUnits(const int32_t* list, int32_t count, int64_t units, const UnitDatabase* voice);
