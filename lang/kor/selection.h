// Korean unit selection: the candidate classes of phone and half-phone
// targets with the Korean relaxations (boundary-class neighbours, 'e' 'a'
// 'f' for relaxed boundaries, the word-medial variants, the number-split
// contexts), the target cost and the join cost. The common search drives
// them (UnitSelection_WeightedViterbi, beam pruning, back-tracking).
#pragma once

#include <cstdint>

#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"
#include "core/select/selection_tables.h"
#include "lang/kor/sentence_records.h"

namespace qx::kor {

int32_t GetMultipleCandidates_Phone(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice);
int32_t GetMultipleCandidates_HalfPhone(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice);
int32_t GetMultipleClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call,
                           const UnitDatabase* voice, int32_t mode);
float Compute_TargetCost(float weight, int32_t unit, const UnitSelectionWork* call, const SynthTarget* target,
                         const uint8_t* quantities, const UnitDatabase* voice);
// What the joins into target t share: the Korean join kinds (a voiced target
// joins in kind 4 only across a minor break) and the targets' word-medial
// variants. The core's join cost does the rest.
void GetJoinTargetRule(const UnitSelectionWork& call, int32_t t, JoinTargetRule* rule);
// The join cost of unit `unit` of target t after unit `previous` of target t - 1.
float KorJoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit, int32_t previous);

// Relaxes the boundary context of a number-split target; 1 when a phone was
// replaced.
int32_t ChangeContextNumSplit(PhoneContextEntry* key);
// Marks the number-split words of the sentence (exception class 8) and makes
// their 'b' and 'c' joints 'b'. Returns 1.
int32_t Change_ExceptionFlag(SynthSentence* sentence);
// 1 when the CP949 text starts with a digit syllable (영 일 이 ... 구 공), 2
// when it starts with 쩜, else 0.
int32_t CheckNumberSplitText(const char* text);
// 1 when a vowel is not followed by a final, or the phone is a final or a
// boundary code.
int32_t IsSyllBound(uint8_t phone, uint8_t next);

// The Korean selection tables.
extern const SelectionTables kKorSelectionTables;

}  // namespace qx::kor
