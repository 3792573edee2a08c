// The join cost between the units of two consecutive targets and the
// accumulated cost of every kept unit of a target.
#include <algorithm>
#include <array>

#include "core/select/selection_tables.h"
#include "core/select/unit_view.h"
#include "core/select/viterbi.h"

namespace qx {
namespace {

// Join kinds by the voicing of the two targets.
int JoinKind(const SynthTarget& previous, const SynthTarget& target) {
  if (target.unvoiced == 0) {
    if (previous.unvoiced != 0) return 1;
    return previous.word == target.word ? 0 : 4;
  }
  return previous.unvoiced == 0 ? 2 : 3;
}

uint8_t TargetPhone(const UnitSelectionWork& call, const SynthTarget& target) {
  return call.sentence->words[target.word].context[target.phone].C;
}

// What every join into target t shares: the tables, the join points, the
// weights and the phones of targets t - 1 and t.
struct JoinTarget {
  const SelectionTables* tables;
  const UnitDatabase* voice;
  bool right_half;
  int edge_u;  // the later unit's join point: middle for a right half, else left edge
  int edge_v;  // the earlier unit's: middle for a right half, else right edge
  const std::array<float, 3>* weight;
  bool vowel_then_liquid;
  bool glide_then_vowel;
};

// What a join reads of one unit, read once per target.
struct JoinUnit {
  int32_t id;
  bool valid;
  bool successor;
  uint16_t code;  // edge code at its join point
  uint8_t b;
  uint8_t a;
  PhoneContextEntry key;
  bool expressive;
};

// Null when the language has no tables.
bool PrepareTarget(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, JoinTarget* out) {
  const SelectionTables* tables = CurrentSelectionTables();
  const PhoneTables* phones = CurrentLanguage().phone_tables;
  if (tables == nullptr || phones == nullptr) return false;
  const SynthTarget& target = call.targets[t];
  const SynthTarget& before = call.targets[t - 1];
  out->tables = tables;
  out->voice = &voice;
  out->right_half = target.half == kRightHalf;
  out->edge_u = out->right_half ? 1 : 0;
  out->edge_v = out->right_half ? 1 : 2;
  out->weight = &tables->pfConnectWeight[JoinKind(before, target)];
  const uint8_t previous_phone = TargetPhone(call, before);
  const uint8_t phone = TargetPhone(call, target);
  out->vowel_then_liquid = phones->pcPhoneVowel[previous_phone] != 0 && tables->pcPhone_L_R[phone] != 0;
  out->glide_then_vowel = tables->pcPhone_W_Y[previous_phone] != 0 && phones->pcPhoneVowel[phone] != 0;
  return true;
}

JoinUnit ReadUnit(const UnitDatabase& voice, int32_t id, int edge) {
  JoinUnit unit{};
  unit.id = id;
  unit.valid = IsVoiceUnit(voice, id);
  if (!unit.valid) return unit;
  unit.successor = HasSuccessor(voice, id);
  unit.code = voice.units.edge_code[edge][id];
  unit.b = voice.units.b_value[edge][id];
  unit.a = voice.units.a_value[edge][id];
  unit.key = UnitKey(voice, id);
  unit.expressive = UnitFileKind(voice, id) == kDataFileKindExp;
  return unit;
}

// The cost of joining unit u of the target after unit v of the target before.
float JoinOf(const JoinTarget& join, const JoinUnit& u, const JoinUnit& v) {
  if (!u.valid || !v.valid) return 0.0f;
  const SelectionTables* tables = join.tables;
  const UnitDatabase& voice = *join.voice;
  const bool right_half = join.right_half;

  // Consecutive recordings join seamlessly; so do the halves of one unit.
  if ((u.id == v.id && right_half) || (static_cast<int64_t>(v.id) == static_cast<int64_t>(u.id) - 1 && v.successor)) {
    return 0.0f;
  }

  const uint16_t code_u = u.code;
  const uint16_t code_v = v.code;
  const auto& weight = *join.weight;
  const float cep = CheckedDistance(voice.cepstral_table, code_v & kEdgeCodeRowMask, code_u & kEdgeCodeRowMask);
  const float db = CheckedDistance(voice.computed_table, v.b, u.b);
  const float da = CheckedDistance(voice.computed_table, v.a, u.a);
  const float distance = weight[0] * cep + weight[1] * db + weight[2] * da + 2.0f;

  const PhoneContextEntry& fu = u.key;
  const PhoneContextEntry& fv = v.key;
  const bool ve = PositionRightEdge(fv.position) != 0;
  const bool ue = PositionLeftEdge(fu.position) != 0;
  int32_t penalty = 0;
  if (right_half) {
    if (u.id != v.id) penalty += 5;
    if (fu.C != fv.C) penalty += 1000;
  } else {
    if (ve != ue) {
      penalty = 1000;
    } else if (ve && ue) {
      penalty = TableCost(tables->pnConnectCost, PositionRightKind(fv.position), PositionLeftKind(fu.position));
    }
    const auto& dn_tn = tables->pcPhone_DN_TN;
    const auto& multi = tables->pcPhoneConsonantMulti;
    if (fv.C != fu.L) {
      if (dn_tn[fv.C] != 0 || dn_tn[fu.L] != 0) {
        penalty += 1000;
      } else if (multi[fv.C] != 0) {
        penalty += 100;
      }
    }
    if (fv.R != fu.C) {
      if (dn_tn[fv.R] != 0 || dn_tn[fu.C] != 0) {
        penalty += 1000;
      } else if (multi[fu.C] != 0) {
        penalty += 100;
      }
    }
    if (!ue && static_cast<int64_t>(v.id) != static_cast<int64_t>(u.id) - 1 &&
        (join.vowel_then_liquid || join.glide_then_vowel)) {
      penalty += 10;
    }
  }
  penalty += TableCost(tables->pnVUTCost, code_v >> 14, code_u >> 14);
  if (u.expressive != v.expressive) penalty += 2000;

  float divisor = 1.0f;
  if (ve && ue && !right_half) {
    const int left_kind = PositionLeftKind(fu.position);
    if (left_kind >= 3) {
      divisor = 8.0f;
    } else if (left_kind == 2) {
      divisor = 2.0f;
    }
  }
  return static_cast<float>(penalty) + distance / divisor;
}

}  // namespace

float JoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit,
               int32_t previous) {
  JoinTarget join{};
  if (!PrepareTarget(call, voice, t, &join)) return 0.0f;
  return JoinOf(join, ReadUnit(voice, unit, join.edge_u), ReadUnit(voice, previous, join.edge_v));
}

}  // namespace qx

int32_t ComputeAccumulatedCost(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice) {
  using namespace qx;
  const SelectionTables* tables = CurrentSelectionTables();
  if (tables == nullptr || call == nullptr || call->sentence == nullptr || voice == nullptr ||
      t < 1 || t >= call->target_count) {
    return 1;
  }
  const CandidateSet& set = call->candidate_sets[t];
  const CandidateSet& before = call->candidate_sets[t - 1];
  const int32_t count = std::clamp<int32_t>(set.unit_count, 0, kMaxTargetUnits);
  const int32_t previous_count = std::clamp<int32_t>(before.unit_count, 0, kMaxTargetUnits);
  const float inverse_weight = tables->fInvWeightT;

  // The target's tables and the earlier units are read once for all joins.
  JoinTarget join{};
  const bool joins = PrepareTarget(*call, *voice, t, &join);
  std::array<JoinUnit, kMaxTargetUnits> earlier{};
  for (int32_t p = 0; joins && p < previous_count; ++p) earlier[p] = ReadUnit(*voice, before.units[p], join.edge_v);
  for (int32_t c = 0; c < count; ++c) {
    const int32_t u = set.units[c];
    const float own = call->candidates[c]->target_cost / inverse_weight;
    if (previous_count == 0) {
      // Nothing to join to: the path starts here.
      call->accumulated_cost[t][c] = own;
      call->back_pointer[t][c] = -1;
      continue;
    }
    const JoinUnit later = joins ? ReadUnit(*voice, u, join.edge_u) : JoinUnit{};
    for (int32_t p = 0; p < previous_count; ++p) {
      const float cost = joins ? JoinOf(join, later, earlier[p]) : 0.0f;
      call->scratch[p] = cost + call->accumulated_cost[t - 1][p] + own;
    }
    const int32_t best = arg_f_min(0, previous_count - 1, call->scratch);
    call->back_pointer[t][c] = static_cast<int16_t>(best);
    call->accumulated_cost[t][c] = call->scratch[best];
  }
  return 1;
}
