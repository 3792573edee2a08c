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

// What a join reads of one unit, read once per target: its edge data at its
// join point and what the penalties ask of its phone context.
struct JoinUnit {
  int32_t id;
  bool valid;
  bool successor;
  uint16_t cepstral_row;  // edge code: row of the cepstral table
  uint16_t edge_class;    // edge code: class (top two bits)
  uint8_t b;
  uint8_t a;
  PhoneContextEntry key;
  bool expressive;
  bool left_edge;
  bool right_edge;
  int left_kind;
  int right_kind;
  bool dn_tn_left;    // its left context phone is DN or TN
  bool dn_tn_centre;  // its own phone is
  bool dn_tn_right;   // its right context phone is
  bool multi_centre;  // its own phone has a consonant alternative
  float divisor;      // of a join into it at a boundary both units mark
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

JoinUnit ReadUnit(const JoinTarget& join, int32_t id, int edge) {
  const UnitDatabase& voice = *join.voice;
  const SelectionTables& tables = *join.tables;
  JoinUnit unit{};
  unit.id = id;
  unit.valid = IsVoiceUnit(voice, id);
  if (!unit.valid) return unit;
  unit.successor = HasSuccessor(voice, id);
  const uint16_t code = voice.units.edge_code[edge][id];
  unit.cepstral_row = code & kEdgeCodeRowMask;
  unit.edge_class = code >> 14;
  unit.b = voice.units.b_value[edge][id];
  unit.a = voice.units.a_value[edge][id];
  unit.key = UnitKey(voice, id);
  unit.expressive = UnitFileKind(voice, id) == kDataFileKindExp;
  unit.left_edge = PositionLeftEdge(unit.key.position) != 0;
  unit.right_edge = PositionRightEdge(unit.key.position) != 0;
  unit.left_kind = PositionLeftKind(unit.key.position);
  unit.right_kind = PositionRightKind(unit.key.position);
  unit.dn_tn_left = tables.pcPhone_DN_TN[unit.key.L] != 0;
  unit.dn_tn_centre = tables.pcPhone_DN_TN[unit.key.C] != 0;
  unit.dn_tn_right = tables.pcPhone_DN_TN[unit.key.R] != 0;
  unit.multi_centre = tables.pcPhoneConsonantMulti[unit.key.C] != 0;
  unit.divisor = unit.left_kind >= 3 ? 8.0f : unit.left_kind == 2 ? 2.0f : 1.0f;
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

  const auto& weight = *join.weight;
  const float cep = CheckedDistance(voice.cepstral_table, v.cepstral_row, u.cepstral_row);
  const float db = CheckedDistance(voice.computed_table, v.b, u.b);
  const float da = CheckedDistance(voice.computed_table, v.a, u.a);
  const float distance = weight[0] * cep + weight[1] * db + weight[2] * da + 2.0f;

  const PhoneContextEntry& fu = u.key;
  const PhoneContextEntry& fv = v.key;
  const bool ve = v.right_edge;
  const bool ue = u.left_edge;
  int32_t penalty = 0;
  if (right_half) {
    if (u.id != v.id) penalty += 5;
    if (fu.C != fv.C) penalty += 1000;
  } else {
    if (ve != ue) {
      penalty = 1000;
    } else if (ve && ue) {
      penalty = TableCost(tables->pnConnectCost, v.right_kind, u.left_kind);
    }
    if (fv.C != fu.L) {
      if (v.dn_tn_centre || u.dn_tn_left) {
        penalty += 1000;
      } else if (v.multi_centre) {
        penalty += 100;
      }
    }
    if (fv.R != fu.C) {
      if (v.dn_tn_right || u.dn_tn_centre) {
        penalty += 1000;
      } else if (u.multi_centre) {
        penalty += 100;
      }
    }
    if (!ue && static_cast<int64_t>(v.id) != static_cast<int64_t>(u.id) - 1 &&
        (join.vowel_then_liquid || join.glide_then_vowel)) {
      penalty += 10;
    }
  }
  penalty += TableCost(tables->pnVUTCost, v.edge_class, u.edge_class);
  if (u.expressive != v.expressive) penalty += 2000;

  const float divisor = ve && ue && !right_half ? u.divisor : 1.0f;
  return static_cast<float>(penalty) + distance / divisor;
}

}  // namespace

float JoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit,
               int32_t previous) {
  JoinTarget join{};
  if (!PrepareTarget(call, voice, t, &join)) return 0.0f;
  return JoinOf(join, ReadUnit(join, unit, join.edge_u), ReadUnit(join, previous, join.edge_v));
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
  for (int32_t p = 0; joins && p < previous_count; ++p) earlier[p] = ReadUnit(join, before.units[p], join.edge_v);
  for (int32_t c = 0; c < count; ++c) {
    const int32_t u = set.units[c];
    const float own = call->candidates[c]->target_cost / inverse_weight;
    if (previous_count == 0) {
      // Nothing to join to: the path starts here.
      call->accumulated_cost[t][c] = own;
      call->back_pointer[t][c] = -1;
      continue;
    }
    const JoinUnit later = joins ? ReadUnit(join, u, join.edge_u) : JoinUnit{};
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
