// The join cost between the units of two consecutive targets and the
// accumulated cost of every kept unit of a target.
#include <algorithm>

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

}  // namespace

float JoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit,
               int32_t previous) {
  const SelectionTables* tables = CurrentSelectionTables();
  const PhoneTables* phones = CurrentLanguage().phone_tables;
  if (tables == nullptr || phones == nullptr || !IsVoiceUnit(voice, unit) ||
      !IsVoiceUnit(voice, previous)) {
    return 0.0f;
  }
  const SynthTarget& target = call.targets[t];
  const SynthTarget& before = call.targets[t - 1];
  const bool right_half = target.half == kRightHalf;
  const int32_t u = unit;
  const int32_t v = previous;

  // Consecutive recordings join seamlessly; so do the halves of one unit.
  if ((u == v && right_half) ||
      (static_cast<int64_t>(v) == static_cast<int64_t>(u) - 1 && HasSuccessor(voice, v))) {
    return 0.0f;
  }

  // Join points: inside the phone for a right half (middle meets middle),
  // else u's left edge meets v's right edge.
  const int edge_u = right_half ? 1 : 0;
  const int edge_v = right_half ? 1 : 2;
  const uint16_t code_u = voice.units.edge_code[edge_u][u];
  const uint16_t code_v = voice.units.edge_code[edge_v][v];
  const auto& weight = tables->pfConnectWeight[JoinKind(before, target)];
  const float cep =
      CheckedDistance(voice.cepstral_table, code_v & kEdgeCodeRowMask, code_u & kEdgeCodeRowMask);
  const float db = CheckedDistance(voice.computed_table, voice.units.b_value[edge_v][v],
                                   voice.units.b_value[edge_u][u]);
  const float da = CheckedDistance(voice.computed_table, voice.units.a_value[edge_v][v],
                                   voice.units.a_value[edge_u][u]);
  const float distance = weight[0] * cep + weight[1] * db + weight[2] * da + 2.0f;

  const PhoneContextEntry fu = UnitKey(voice, u);
  const PhoneContextEntry fv = UnitKey(voice, v);
  const bool ve = PositionRightEdge(fv.position) != 0;
  const bool ue = PositionLeftEdge(fu.position) != 0;
  int32_t penalty = 0;
  if (right_half) {
    if (u != v) penalty += 5;
    if (fu.C != fv.C) penalty += 1000;
  } else {
    if (ve != ue) {
      penalty = 1000;
    } else if (ve && ue) {
      penalty = TableCost(tables->pnConnectCost, PositionRightKind(fv.position),
                          PositionLeftKind(fu.position));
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
    const uint8_t previous_phone = TargetPhone(call, before);
    const uint8_t phone = TargetPhone(call, target);
    const bool vowel_then_liquid =
        phones->pcPhoneVowel[previous_phone] != 0 && tables->pcPhone_L_R[phone] != 0;
    const bool glide_then_vowel =
        tables->pcPhone_W_Y[previous_phone] != 0 && phones->pcPhoneVowel[phone] != 0;
    if (!ue && static_cast<int64_t>(v) != static_cast<int64_t>(u) - 1 &&
        (vowel_then_liquid || glide_then_vowel)) {
      penalty += 10;
    }
  }
  penalty += TableCost(tables->pnVUTCost, code_v >> 14, code_u >> 14);
  if ((UnitFileKind(voice, u) == kDataFileKindExp) != (UnitFileKind(voice, v) == kDataFileKindExp))
    penalty += 2000;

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

  for (int32_t c = 0; c < count; ++c) {
    const int32_t u = set.units[c];
    const float own = call->candidates[c]->target_cost / inverse_weight;
    if (previous_count == 0) {
      // Nothing to join to: the path starts here.
      call->accumulated_cost[t][c] = own;
      call->back_pointer[t][c] = -1;
      continue;
    }
    for (int32_t p = 0; p < previous_count; ++p) {
      call->scratch[p] =
          JoinCost(*call, *voice, t, u, before.units[p]) + call->accumulated_cost[t - 1][p] + own;
    }
    const int32_t best = arg_f_min(0, previous_count - 1, call->scratch);
    call->back_pointer[t][c] = static_cast<int16_t>(best);
    call->accumulated_cost[t][c] = call->scratch[best];
  }
  return 1;
}
