// French unit-selection costs.
#include "lang/cfr/selection.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/select/candidate_classes.h"
#include "core/select/selection_tables.h"
#include "core/select/unit_view.h"
#include "core/select/viterbi.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/cfr_tables.h"

namespace qx::cfr {

namespace {

// The costs read the French tables whatever table is in force.
const SelectionTables& Tables() { return kCfrSelectionTables; }

bool Compatible(int a, int b) { return (a >= 2) == (b >= 2); }


// The target's word, or null.
const SynthWord* TargetWord(const UnitSelectionWork& call, const SynthTarget& target) {
  if (call.sentence == nullptr || target.word >= SentenceWordCount(*call.sentence)) return nullptr;
  return &call.sentence->words[target.word];
}

// Join type by the marks of this and the previous target. The core's targets
// carry no mark: every target counts as mark 0.
int JoinType(const SynthTarget& target, const SynthTarget& before) {
  return target.word == before.word ? 0 : 4;
}

// The weight of the pitch distance in a statement's last syllable. That
// syllable carries the statement's fall; at the ordinary weight (an eighth at
// a word's edge) the join costs keep a rising unit there and the statement
// ends up. At 32 a unit 30 Hz off a predicted 100 Hz costs about three times
// a unit from another right context.
constexpr float kStatementEndPitchWeight = 32.0f;

// True for the targets of a statement's last syllable.
bool EndsStatement(const UnitSelectionWork& call, const SynthWord& word, const SynthTarget& target) {
  if (call.phrase_boundary_kind != kSentenceStatement || target.syllable + 1 != word.syllable_count) return false;
  const int n = WordPhoneCount(word);
  return n > 0 && word.context[n - 1].R == kSymbolSentenceEnd;
}

}  // namespace

float Compute_TargetCost(float weight, int32_t unit, const UnitSelectionWork* call, const SynthTarget* target,
                         const uint8_t* quantities, const UnitDatabase* voice) {
  if (call == nullptr || target == nullptr || quantities == nullptr || voice == nullptr || !IsVoiceUnit(*voice, unit)) {
    return 0.0f;
  }
  const SynthWord* word = TargetWord(*call, *target);
  if (word == nullptr || target->phone >= WordPhoneCount(*word)) return 0.0f;
  const SelectionTables& tables = Tables();
  const PhoneContextEntry& t = word->context[target->phone];
  const PhoneContextEntry u = UnitKey(*voice, unit);

  int32_t c = pcPhoneCC[u.C] == pcPhoneCC[t.C] ? 0 : 1000;
  if (u.L != t.L && target->half != kRightHalf) {
    if (PositionLeftEdge(u.position) != 0 && PositionLeftKind(u.position) >= 3) {
      c += 1;
    } else if (pcPhone[u.L] == pcPhone[t.L]) {
      c += 5;
    } else if (pcPhoneKind[u.L] == pcPhoneKind[t.L]) {
      c += 10;
    } else {
      c += 500;
    }
  }
  if (u.R != t.R && target->half != kLeftHalf) {
    if (call->phrase_boundary_kind == kSentenceStatement && t.R == kSymbolSentenceEnd) {
      c += 100;
    } else if (PositionRightEdge(u.position) != 0 && PositionRightKind(u.position) >= 3) {
      c += 1;
    } else if (pcPhone[u.R] == pcPhone[t.R]) {
      c += t.R == kSymbolComma ? 0 : 5;
    } else if (pcPhoneKind[u.R] == pcPhoneKind[t.R]) {
      c += 10;
    } else {
      c += 500;
    }
  }
  // The left kind has three bits but the table five rows: a kind past the
  // table costs its largest entry.
  c += TableCost(tables.pnSyl1Cost, PositionLeftKind(t.position), PositionLeftKind(u.position));
  c += TableCost(tables.pnSyllCost, PositionRightKind(t.position), PositionRightKind(u.position));

  const uint8_t kind = UnitFileKind(*voice, unit);
  const bool emotion = word->emotion_mark == kWordEmotionMark;
  if (kind == kDataFileKindOther) c += 10;
  if (kind == kDataFileKindExp && !emotion) c += 1000;

  const DistTable& dist = voice->computed_table;
  float f = CheckedDistance(dist, quantities[0], voice->units.c_value[unit]);
  int first = 0;
  int second = 2;
  if (target->half == kLeftHalf) second = 1;
  if (target->half == kRightHalf) first = 1;
  const float g = CheckedDistance(dist, quantities[1], voice->units.b_value[first][unit]) +
                  CheckedDistance(dist, quantities[2], voice->units.b_value[second][unit]);
  if (EndsStatement(*call, *word, *target)) {
    f = f + kStatementEndPitchWeight * g;
  } else if (PositionLeftKind(u.position) > 1 || PositionRightKind(u.position) >= 2) {
    f = 0.125f * f + 0.125f * g;
  } else {
    f = f + 0.5f * g;
  }
  if (kind == kDataFileKindExp && emotion) f *= 0.0625f;
  return static_cast<float>(c) + f * weight;
}

float CfrJoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit,
                  int32_t previous) {
  if (t < 1 || !IsVoiceUnit(voice, unit) || !IsVoiceUnit(voice, previous)) return 0.0f;
  return JoinCost(call, voice, t, unit, previous);
}

void GetJoinTargetRule(const UnitSelectionWork& call, int32_t t, JoinTargetRule* rule) {
  ::GetJoinTargetRule(call, t, rule);
  if (t >= 1) rule->kind = JoinType(call.targets[t], call.targets[t - 1]);
}

int32_t GetMultipleClasses(const PhoneContextEntry& key, int32_t t, UnitSelectionWork* call,
                           const UnitDatabase* voice, int32_t mode) {
  if (call == nullptr || voice == nullptr || t < 0 || t >= kMaxPhraseTargets) return 0;
  const SynthTarget& target = call->targets[t];
  const SynthWord* word = TargetWord(*call, target);
  if (word == nullptr || target.phone >= kMaxWordPhones) return 0;
  const int left = PositionLeftKind(key.position);
  const int right = PositionRightKind(key.position);
  const bool left_edge = PositionLeftEdge(key.position) != 0;
  const bool right_edge = PositionRightEdge(key.position) != 0;
  if (left >= kLeftKinds) return 0;  // no list for this kind
  const NeighborList& lefts = *pNeighborLP[left_edge ? 1 : 0][left];
  const NeighborList& rights = *pNeighborRP[right];
  const int strictness = word->link_counts[target.phone];
  const int16_t saved = call->class_count;
  bool found = false;
  for (int ai = 0; ai < lefts.count; ++ai) {
    const int a = lefts.kinds[static_cast<size_t>(ai)];
    if (strictness >= 10 && !Compatible(a, left) && target.half != kRightHalf) continue;
    for (int bi = 0; bi < rights.count; ++bi) {
      const int b = rights.kinds[static_cast<size_t>(bi)];
      if (strictness % 10 != 0 && !Compatible(b, right) && target.half != kLeftHalf) continue;
      int32_t added = 0;
      if (ai == 0 && bi == 0) {
        added = GetClasses(key, t, call, voice, mode);
        if (added > 0 && mode == 1 && saved == 0) {
          const int32_t n = std::min<int32_t>(call->class_count, kPrimaryListSize);
          std::copy(call->class_list, call->class_list + n, call->primary_list);
          call->primary_count = static_cast<int16_t>(n);
        }
      } else {
        PhoneContextEntry k = key;
        if (left_edge && a > 2 && ai != 0) k.LL = k.L = RelaxedBoundaryCode(a);
        if (bi != 0 && right_edge && b >= 3) k.R = k.RR = RelaxedBoundaryCode(b);
        k.position = MakePosition(a, b, left_edge && a != 0, right_edge && b != 0);
        added = GetClasses(k, t, call, voice, 0);
      }
      if (added > 0 && Compatible(a, left) && Compatible(b, right)) found = true;
    }
  }
  if (target.half == kRightHalf || mode == 2 || found) return 1;
  call->class_count = saved;
  return 0;
}

void Beam_Pruning(int32_t t, UnitSelectionWork* call, float factor) {
  if (call == nullptr || call->sentence == nullptr || t < 0 || t >= call->target_count) return;
  const SynthWord* word = TargetWord(*call, call->targets[t]);
  if (word == nullptr || word->emotion_mark != 0) return;
  // Every candidate above the line goes, whether or not it continues a run.
  PruneCandidatesAboveMean(t, call, factor, false);
}

}  // namespace qx::cfr
