// The join cost between the units of two consecutive targets and the
// accumulated cost of every kept unit of a target.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/runtime/cpu_features.h"
#include "core/select/selection_tables.h"
#include "core/select/unit_view.h"
#include "core/select/viterbi.h"

#if defined(QX_AVX2_LOOPS)
#include <immintrin.h>
#endif

namespace qx {
namespace {


// What every join into target t shares: the tables, the join points, the
// weights and the phones of targets t - 1 and t.
struct JoinTarget {
  const SelectionTables* tables;
  const PhoneTables* phones;  // the language's, taken once for every join into the target
  const UnitDatabase* voice;
  bool right_half;
  int edge_u;  // the later unit's join point: middle for a right half, else left edge
  int edge_v;  // the earlier unit's: middle for a right half, else right edge
  std::array<float, 3> weight;
  bool liquid_or_glide;  // a vowel before L or R, or W or Y before a vowel
  bool before_variant;   // see JoinTargetRule
  bool target_variant;
  // The voicing-transition penalty by [earlier edge class][later edge class]
  // for every value of the two-bit classes (a pair outside the table costs
  // its largest entry), read once per target.
  std::array<std::array<int32_t, 4>, 4> transition;
};

// The boundary penalty table covers every three-bit boundary kind, so the
// units' kinds index it as they are.
static_assert(std::tuple_size_v<decltype(SelectionTables::pnConnectCost)> == 8 &&
              std::tuple_size_v<decltype(SelectionTables::pnConnectCost)::value_type> == 8);

// The columns of the earlier units hold whole groups of eight, so that the
// joins are computed eight at a time to the end: the entries past the units
// are left zero (not voice units, free joins) and their totals never win.
constexpr int32_t kJoinColumns = (kMaxTargetUnits + 7) / 8 * 8;
int32_t JoinColumns(int32_t count) { return (count + 7) / 8 * 8; }

// The earlier units of the joins into a target, one column per field, read
// once per target: their edge data at their join point and what the
// penalties ask of their phone context. Flags are 0 or 1.
struct EarlierUnits {
  int32_t count;
  int32_t id[kJoinColumns];
  int32_t valid[kJoinColumns];
  int32_t successor[kJoinColumns];
  // Their row of the cepstral table: its number, where it starts in the
  // table's values, and 1 when the table holds it (the row of their edge
  // code), else 0.
  int32_t cepstral_index[kJoinColumns];
  int32_t cepstral_start[kJoinColumns];
  int32_t cepstral_held[kJoinColumns];
  int32_t b[kJoinColumns];
  int32_t a[kJoinColumns];
  int32_t phone[kJoinColumns];        // C of its key
  int32_t right_phone[kJoinColumns];  // R of its key
  int32_t expressive[kJoinColumns];
  int32_t right_edge[kJoinColumns];
  int32_t left_edge[kJoinColumns];
  int32_t left_kind[kJoinColumns];
  int32_t right_kind[kJoinColumns];
  // The boundary penalty of a join at a boundary both units mark, by the
  // later unit's left kind, and the voicing-transition penalty, by the later
  // unit's edge class.
  int32_t connect[kRightKinds][kJoinColumns];
  int32_t transition[4][kJoinColumns];
  // Penalty when its phone is not the later unit's left context phone and
  // that one is not DN or TN: 1000 when its own phone is DN or TN, 100 when
  // its phone has a consonant alternative, else 0.
  int32_t centre_penalty[kJoinColumns];
  int32_t dn_tn_right[kJoinColumns];  // its right context phone is DN or TN
};

// The later unit of the joins, with the rows of the penalty tables it selects.
struct LaterUnit {
  int32_t id;
  bool valid;
  bool cepstral_held;  // the cepstral table holds its row
  int32_t cepstral_index;
  int32_t cepstral_start;
  int32_t b;
  int32_t a;
  int32_t left_phone;
  int32_t phone;
  int32_t expressive;
  int32_t left_edge;
  bool dn_tn_left;  // its left context phone is DN or TN
  // Penalty when the earlier unit's right context phone is not its phone and
  // that one is not DN or TN: 1000 when its own phone is DN or TN, 100 when
  // it has a consonant alternative, else 0.
  int32_t right_penalty;
  float divisor;  // of a join into it at a boundary both units mark
  int32_t left_kind;
  int32_t right_kind;
  int32_t right_edge;
  int32_t edge_class;  // edge code: class (top two bits)
};

// Null when the language has no tables.
bool PrepareTarget(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, JoinTarget* out) {
  const SelectionTables* tables = CurrentSelectionTables();
  const PhoneTables* phones = CurrentLanguage().phone_tables;
  if (tables == nullptr || phones == nullptr) return false;
  const SynthTarget& target = call.targets[t];
  out->tables = tables;
  out->phones = phones;
  out->voice = &voice;
  out->right_half = target.half == kRightHalf;
  out->edge_u = out->right_half ? 1 : 0;
  out->edge_v = out->right_half ? 1 : 2;
  JoinTargetRule rule;
  CurrentSelectionHooks().get_join_target_rule(call, t, &rule);
  out->weight = tables->pfConnectWeight[static_cast<size_t>(std::clamp(rule.kind, 0, kJoinKinds - 1))];
  out->liquid_or_glide = rule.liquid_or_glide;
  out->before_variant = rule.before_variant;
  out->target_variant = rule.target_variant;
  const int32_t largest = TableCost(tables->pnVUTCost, -1, -1);
  for (size_t a = 0; a < 4; ++a) {
    for (size_t b = 0; b < 4; ++b) {
      out->transition[a][b] = a < kEdgeClasses && b < kEdgeClasses ? tables->pnVUTCost[a][b] : largest;
    }
  }
  return true;
}

// Whether the cepstral table holds a row, and where the row starts in the
// table's values (the rows follow each other, row i holding i + 1 values).
bool HoldsCepstralRow(const UnitDatabase& voice, uint16_t row) {
  const DistTable& table = voice.cepstral_table;
  return table.values != nullptr && row < table.n;
}
int32_t CepstralRowStart(int32_t row) { return static_cast<int32_t>(int64_t{row} * (row + 1) / 2); }

// The centre class a half-phone join compares (half_joins_by_centre_class).
int32_t HalfJoinClass(const JoinTarget& join, uint8_t phone) { return join.phones->pcPhoneCC[phone]; }

// Fills the first `count` columns of `out`, which starts zeroed (the columns
// after them stay zero).
void ReadEarlier(const JoinTarget& join, const int32_t* ids, int32_t count, EarlierUnits* out) {
  const UnitDatabase& voice = *join.voice;
  const SelectionTables& tables = *join.tables;
  const int edge = join.edge_v;
  out->count = count;
  for (int32_t p = 0; p < count; ++p) {
    const int32_t id = ids[p];
    out->id[p] = id;
    out->valid[p] = IsVoiceUnit(voice, id) ? 1 : 0;
    if (out->valid[p] == 0) continue;
    out->successor[p] = HasSuccessor(voice, id) ? 1 : 0;
    const uint16_t code = voice.units.edge_code[edge][id];
    out->cepstral_index[p] = code & kEdgeCodeRowMask;
    out->cepstral_start[p] = CepstralRowStart(code & kEdgeCodeRowMask);
    out->cepstral_held[p] = HoldsCepstralRow(voice, code & kEdgeCodeRowMask) ? 1 : 0;
    const int edge_class = code >> 14;
    for (int e = 0; e < 4; ++e) out->transition[e][p] = join.transition[edge_class][e];
    out->b[p] = voice.units.b_value[edge][id];
    out->a[p] = voice.units.a_value[edge][id];
    const PhoneContextEntry key = UnitKey(voice, id);
    out->phone[p] = key.C;
    out->right_phone[p] = key.R;
    out->expressive[p] = UnitFileKind(voice, id) == kDataFileKindExp ? 1 : 0;
    out->right_edge[p] = PositionRightEdge(key.position);
    const int right_kind = PositionRightKind(key.position);
    out->left_edge[p] = PositionLeftEdge(key.position);
    out->left_kind[p] = PositionLeftKind(key.position);
    out->right_kind[p] = right_kind;
    for (int k = 0; k < kRightKinds; ++k) out->connect[k][p] = tables.pnConnectCost[right_kind][k];
    if (tables.variant_joins_by_targets) {
      out->centre_penalty[p] = 0;
      out->dn_tn_right[p] = join.target_variant && tables.pcPhoneConsonantMulti[key.R] != 0 ? 1 : 0;
    } else {
      out->centre_penalty[p] = tables.pcPhone_DN_TN[key.C] != 0           ? 1000
                               : tables.pcPhoneConsonantMulti[key.C] != 0 ? 100
                                                                           : 0;
      out->dn_tn_right[p] = tables.pcPhone_DN_TN[key.R] != 0 ? 1 : 0;
    }
    if (join.right_half && tables.half_joins_by_centre_class) out->phone[p] = HalfJoinClass(join, key.C);
  }
}

// Fills `unit` whole, in place (the later units are read into an array).
void ReadLater(const JoinTarget& join, int32_t id, LaterUnit& unit) {
  const UnitDatabase& voice = *join.voice;
  const SelectionTables& tables = *join.tables;
  const int edge = join.edge_u;
  unit = LaterUnit{};
  unit.id = id;
  unit.valid = IsVoiceUnit(voice, id);
  if (!unit.valid) return;
  const uint16_t code = voice.units.edge_code[edge][id];
  unit.cepstral_index = code & kEdgeCodeRowMask;
  unit.cepstral_start = CepstralRowStart(code & kEdgeCodeRowMask);
  unit.cepstral_held = HoldsCepstralRow(voice, code & kEdgeCodeRowMask);
  unit.b = voice.units.b_value[edge][id];
  unit.a = voice.units.a_value[edge][id];
  const PhoneContextEntry key = UnitKey(voice, id);
  unit.left_phone = key.L;
  unit.phone = key.C;
  unit.expressive = UnitFileKind(voice, id) == kDataFileKindExp ? 1 : 0;
  unit.left_edge = PositionLeftEdge(key.position);
  if (tables.variant_joins_by_targets) {
    unit.dn_tn_left = join.before_variant && tables.pcPhoneConsonantMulti[key.L] != 0;
    unit.right_penalty = 0;
  } else {
    unit.dn_tn_left = tables.pcPhone_DN_TN[key.L] != 0;
    unit.right_penalty = tables.pcPhone_DN_TN[key.C] != 0           ? 1000
                         : tables.pcPhoneConsonantMulti[key.C] != 0 ? 100
                                                                     : 0;
  }
  if (join.right_half && tables.half_joins_by_centre_class) unit.phone = HalfJoinClass(join, key.C);
  unit.left_kind = PositionLeftKind(key.position);
  unit.right_kind = PositionRightKind(key.position);
  unit.right_edge = PositionRightEdge(key.position);
  unit.divisor = unit.left_kind >= 3 ? 8.0f : unit.left_kind == 2 ? 2.0f : 1.0f;
  unit.edge_class = code >> 14;
}

// Where the cepstral distance of joining a later unit after an earlier one
// lies among the table's values (both rows in the table): the table holds
// the lower triangle, so the value lies in the row of the larger index, at
// the smaller. Plain arithmetic, without a branch: which row is the larger is
// a coin toss.
inline int32_t CepstralPlace(int32_t later_start, int32_t later_index, int32_t earlier_start, int32_t earlier_index) {
  return std::max(earlier_start, later_start) + std::min(earlier_index, later_index);
}

// The cepstral distances of the joins into a target, one row per later unit
// and one column per earlier unit (JoinColumns of them): 0 where the table
// does not hold either unit's row or the later unit is not a voice unit.
// They are read for the whole target before any join is priced, so that the
// scattered reads of the table overlap.
using CepstralRows = std::array<std::array<float, kJoinColumns>, kMaxTargetUnits>;

// One later unit's row (the table holds its row), column by column.
void CepstralRow(const float* values, const LaterUnit& u, const EarlierUnits& v, int32_t columns, float* row) {
  for (int32_t p = 0; p < columns; ++p) {
    row[p] = v.cepstral_held[p] != 0
                 ? values[CepstralPlace(u.cepstral_start, u.cepstral_index, v.cepstral_start[p], v.cepstral_index[p])]
                 : 0.0f;
  }
}

#if defined(QX_AVX2_LOOPS)
// The same, eight distances gathered at a time (a column whose row the table
// does not hold is not read).
[[gnu::target("avx2")]] void CepstralRowWide(const float* values, const LaterUnit& u, const EarlierUnits& v,
                                             int32_t columns, float* row) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i later_start = _mm256_set1_epi32(u.cepstral_start);
  const __m256i later_index = _mm256_set1_epi32(u.cepstral_index);
  for (int32_t p = 0; p < columns; p += 8) {
    const __m256i start = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v.cepstral_start + p));
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v.cepstral_index + p));
    const __m256i held_flag = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v.cepstral_held + p));
    const __m256i place = _mm256_add_epi32(_mm256_max_epi32(start, later_start), _mm256_min_epi32(index, later_index));
    const __m256 held = _mm256_castsi256_ps(_mm256_cmpgt_epi32(held_flag, zero));
    _mm256_storeu_ps(row + p, _mm256_mask_i32gather_ps(_mm256_setzero_ps(), values, place, held, 4));
  }
}
#endif

// The rows of the `count` later units, each by ReadRow (CepstralRow or its
// wide form) where the table holds the unit's row.
template <auto ReadRow>
[[gnu::always_inline]] inline void FillCepstralRows(const JoinTarget& join, const LaterUnit* later, int32_t count,
                                                    const EarlierUnits& v, CepstralRows& rows) {
  const float* values = join.voice->cepstral_table.values;
  const int32_t columns = JoinColumns(v.count);
  for (int32_t c = 0; c < count; ++c) {
    const LaterUnit& u = later[c];
    float* row = rows[static_cast<size_t>(c)].data();
    if (!u.valid || !u.cepstral_held) {
      std::fill_n(row, columns, 0.0f);
    } else {
      ReadRow(values, u, v, columns, row);
    }
  }
}

// The costs of joining unit u of the target after each earlier unit, into
// cost[0, JoinColumns(v.count)), given the joins' cepstral distances (the
// unit's row of CepstralRows). The columns past the earlier units cost 0.
//
// A join costs its penalties plus its weighted distance (divided at a
// boundary both units mark); it is free when either unit is not a voice
// unit, between consecutive recordings, and between the halves of one unit.
// The B and A distances are 0 when the voice has no computed table.
[[gnu::always_inline]] inline void JoinRowBody(const JoinTarget& join, const LaterUnit& u, const EarlierUnits& v,
                                               const float* cepstral, float* cost) {
  const int32_t columns = JoinColumns(v.count);
  if (!u.valid) {
    std::fill(cost, cost + columns, 0.0f);
    return;
  }
  const bool right_half = join.right_half;
  const int32_t uid = u.id;

  // The rest in plain arithmetic, without branches, so that the compiler
  // computes several joins at once: flags are 0 or 1 and select by
  // multiplying, and a free join's cost is cleared through its bits.
  const float computed = join.voice->computed_table.rows != nullptr ? 1.0f : 0.0f;
  const float w_cep = join.weight[0];
  const float w_b = join.weight[1];
  const float w_a = join.weight[2];
  const int32_t phone = u.phone;
  const int32_t expressive = u.expressive;
  const int32_t* transition = v.transition[u.edge_class];
  if (right_half) {
    const int32_t by_boundaries = join.tables->half_joins_by_boundaries ? 1 : 0;
    for (int32_t p = 0; p < columns; ++p) {
      const int32_t id = v.id[p];
      const float db = computed * ComputedDistance(v.b[p], u.b);
      const float da = computed * ComputedDistance(v.a[p], u.a);
      const float distance = w_cep * cepstral[p] + w_b * db + w_a * da + 2.0f;
      const int32_t boundaries = (v.left_kind[p] != u.left_kind) * 10 + (v.right_kind[p] != u.right_kind) * 10 +
                                 (v.left_edge[p] != u.left_edge) * 10 + (v.right_edge[p] != u.right_edge) * 10;
      const int32_t penalty = (id != uid) * 5 + by_boundaries * boundaries + (v.phone[p] != phone) * 1000 +
                              transition[p] + (expressive ^ v.expressive[p]) * 2000;
      const float value = static_cast<float>(penalty) + distance;
      const int32_t free = (1 - v.valid[p]) | (id == uid) | ((id == uid - 1) & v.successor[p]);
      cost[p] = std::bit_cast<float>(std::bit_cast<uint32_t>(value) & (static_cast<uint32_t>(free) - 1u));
    }
    return;
  }
  const int32_t ue = u.left_edge;
  const int32_t left_phone = u.left_phone;
  const int32_t liquid_or_glide = ue == 0 && join.liquid_or_glide ? 10 : 0;
  // A DN or TN left context phone of the later unit costs 1000 whatever the
  // earlier unit's phone.
  const int32_t centre_fixed = u.dn_tn_left ? 1000 : 0;
  const int32_t centre_own = u.dn_tn_left ? 0 : 1;
  const int32_t right_penalty = u.right_penalty;
  const float divisor_step = u.divisor - 1.0f;
  const int32_t* connect = v.connect[u.left_kind];
  const int32_t edge_mismatch = join.tables->edge_mismatch_cost;
  for (int32_t p = 0; p < columns; ++p) {
    const int32_t id = v.id[p];
    const float db = computed * ComputedDistance(v.b[p], u.b);
    const float da = computed * ComputedDistance(v.a[p], u.a);
    const float distance = w_cep * cepstral[p] + w_b * db + w_a * da + 2.0f;
    const int32_t ve = v.right_edge[p];
    const int32_t both = ve & ue;
    const int32_t consecutive = id == uid - 1;
    const int32_t dn_tn = v.dn_tn_right[p];
    const int32_t centre = centre_fixed + centre_own * v.centre_penalty[p];
    const int32_t right = dn_tn * 1000 + (1 - dn_tn) * right_penalty;
    const int32_t penalty = (ve ^ ue) * edge_mismatch + both * connect[p] + (v.phone[p] != left_phone) * centre +
                            (v.right_phone[p] != phone) * right + (1 - consecutive) * liquid_or_glide +
                            transition[p] + (expressive ^ v.expressive[p]) * 2000;
    // 1, or the later unit's divisor at a boundary both units mark (exact:
    // the divisors are small powers of two).
    const float divisor = 1.0f + static_cast<float>(both) * divisor_step;
    const float value = static_cast<float>(penalty) + distance / divisor;
    const int32_t free = (1 - v.valid[p]) | (consecutive & v.successor[p]);
    cost[p] = std::bit_cast<float>(std::bit_cast<uint32_t>(value) & (static_cast<uint32_t>(free) - 1u));
  }
}

// The cheapest way into a unit: of the totals join_cost[p] + previous[p] +
// own over the earlier units, the earliest of the smallest, as comparing them
// one by one from the first keeps it (a first total that is not a number
// stays; later ones never win). `previous` holds the earlier units' path
// costs and +infinity in the `columns` - count columns after them, whose
// totals (not less than +infinity, or not numbers) never win. The totals are
// compared eight at a time.
struct WayIn {
  int32_t from;
  float total;
};
// With `join_last` each total is join_cost[p] + (previous[p] + own)
// (SelectionTables::join_cost_added_last).
[[gnu::always_inline]] inline WayIn BestWayInBody(const float* join_cost, const float* previous, float own,
                                                  int32_t columns, bool join_last) {
  constexpr float kNone = std::numeric_limits<float>::infinity();
  constexpr int32_t kLanes = 8;
  columns = std::max(columns, kLanes);  // whole groups of eight, at least one
  std::array<float, kJoinColumns> totals;
  if (join_last) {
    for (int32_t p = 0; p < columns; ++p) totals[p] = join_cost[p] + (previous[p] + own);
  } else {
    for (int32_t p = 0; p < columns; ++p) totals[p] = join_cost[p] + previous[p] + own;
  }
  if (std::isnan(totals[0])) return {0, totals[0]};
  // The smallest, lane by lane and then over the lanes; no total that is not
  // a number is ever taken.
  std::array<float, kLanes> low;
  low.fill(kNone);
  for (int32_t g = 0; g < columns; g += kLanes) {
    for (int32_t l = 0; l < kLanes; ++l) low[l] = totals[g + l] < low[l] ? totals[g + l] : low[l];
  }
  float smallest = low[0];
  for (int32_t l = 1; l < kLanes; ++l) smallest = low[l] < smallest ? low[l] : smallest;
  // Its first place (equal zeros of either sign tie, as they compare equal).
  // The first total is a number and not less than the smallest, so one of
  // them is equal; the last column's place is the answer only to keep every
  // path defined.
  for (int32_t p = 0; p < columns; ++p) {
    if (totals[p] == smallest) return {p, totals[p]};
  }
  return {kJoinColumns - 1, kNone};
}

// The accumulated cost and back pointer of each of the `count` kept units of
// a target, given their own costs and the earlier units' padded path costs
// (see BestWayInBody).
[[gnu::always_inline]] inline void AccumulateBody(const JoinTarget& join, const EarlierUnits& v,
                                                  const LaterUnit* later, const CepstralRows& cepstral,
                                                  const float* previous, const float* own, int32_t count,
                                                  float* accumulated, int16_t* back) {
  const bool join_last = join.tables->join_cost_added_last;
  const int32_t columns = JoinColumns(v.count);
  for (int32_t c = 0; c < count; ++c) {
    std::array<float, kJoinColumns> cost;
    JoinRowBody(join, later[c], v, cepstral[static_cast<size_t>(c)].data(), cost.data());
    const WayIn best = BestWayInBody(cost.data(), previous, own[c], columns, join_last);
    back[c] = static_cast<int16_t>(best.from);
    accumulated[c] = best.total;
  }
}

// Where the processor has AVX2 the joins are computed eight at a time
// instead of four: the same operations on each join, so the same costs.
// Accumulate reads the target's cepstral distances, then prices every way in
// on the processor's widest path.
#if defined(QX_AVX2_LOOPS)
[[gnu::target("avx2")]] void AccumulateWide(const JoinTarget& join, const EarlierUnits& v, const LaterUnit* later,
                                            const float* previous, const float* own, int32_t count,
                                            float* accumulated, int16_t* back) {
  CepstralRows cepstral;
  FillCepstralRows<CepstralRowWide>(join, later, count, v, cepstral);
  AccumulateBody(join, v, later, cepstral, previous, own, count, accumulated, back);
}
#endif

void Accumulate(const JoinTarget& join, const EarlierUnits& v, const LaterUnit* later, const float* previous,
                const float* own, int32_t count, float* accumulated, int16_t* back) {
#if defined(QX_AVX2_LOOPS)
  if (ProcessorHasAvx2()) {
    AccumulateWide(join, v, later, previous, own, count, accumulated, back);
    return;
  }
#endif
  CepstralRows cepstral;
  FillCepstralRows<CepstralRow>(join, later, count, v, cepstral);
  AccumulateBody(join, v, later, cepstral, previous, own, count, accumulated, back);
}

}  // namespace

float JoinCost(const UnitSelectionWork& call, const UnitDatabase& voice, int32_t t, int32_t unit,
               int32_t previous) {
  JoinTarget join{};
  if (!PrepareTarget(call, voice, t, &join)) return 0.0f;
  EarlierUnits earlier{};
  ReadEarlier(join, &previous, 1, &earlier);
  LaterUnit later;
  ReadLater(join, unit, later);
  // The one way in from a path of cost 0, for a unit of cost 0: its total is
  // the join's cost.
  std::array<float, kJoinColumns> previous_cost;
  previous_cost.fill(std::numeric_limits<float>::infinity());
  previous_cost[0] = 0.0f;
  const float own = 0.0f;
  float cost = 0.0f;
  int16_t from = 0;
  Accumulate(join, earlier, &later, previous_cost.data(), &own, 1, &cost, &from);
  return cost;
}

}  // namespace qx

void GetJoinTargetRule(const UnitSelectionWork& call, int32_t t, qx::JoinTargetRule* rule) {
  using namespace qx;
  *rule = JoinTargetRule{};
  const SelectionTables* tables = CurrentSelectionTables();
  const PhoneTables* phones = CurrentLanguage().phone_tables;
  if (tables == nullptr || phones == nullptr || call.sentence == nullptr || t < 1) return;
  const SynthTarget& target = call.targets[t];
  const SynthTarget& before = call.targets[t - 1];
  // Join kinds by the voicing of the two targets.
  if (target.unvoiced == 0) {
    rule->kind = before.unvoiced != 0 ? 1 : before.word == target.word ? 0 : 4;
  } else {
    rule->kind = before.unvoiced == 0 ? 2 : 3;
  }
  const auto phone_of = [&](const SynthTarget& x) { return call.sentence->words[x.word].context[x.phone].C; };
  const uint8_t previous_phone = phone_of(before);
  const uint8_t phone = phone_of(target);
  const bool vowel_then_liquid = phones->pcPhoneVowel[previous_phone] != 0 && tables->pcPhone_L_R[phone] != 0;
  const bool glide_then_vowel = tables->pcPhone_W_Y[previous_phone] != 0 && phones->pcPhoneVowel[phone] != 0;
  rule->liquid_or_glide = vowel_then_liquid || glide_then_vowel;
  rule->before_variant = tables->pcPhoneConsonantMulti[previous_phone] != 0;
  rule->target_variant = tables->pcPhoneConsonantMulti[phone] != 0;
}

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
  float* accumulated = call->accumulated_cost[t];
  int16_t* back = call->back_pointer[t];

  std::array<float, kMaxTargetUnits> own;
  for (int32_t c = 0; c < count; ++c) own[c] = call->candidates[c]->target_cost / inverse_weight;
  if (previous_count == 0) {
    // Nothing to join to: the path starts here.
    for (int32_t c = 0; c < count; ++c) {
      accumulated[c] = own[c];
      back[c] = -1;
    }
    return 1;
  }
  // The earlier units' path costs, and +infinity in the columns after them.
  std::array<float, kJoinColumns> previous;
  previous.fill(std::numeric_limits<float>::infinity());
  std::copy_n(call->accumulated_cost[t - 1], previous_count, previous.begin());

  // The target's tables and the earlier and later units are read once for
  // all joins.
  JoinTarget join{};
  if (!PrepareTarget(*call, *voice, t, &join)) {
    const std::array<float, kJoinColumns> free{};
    for (int32_t c = 0; c < count; ++c) {
      const WayIn best =
          BestWayInBody(free.data(), previous.data(), own[c], JoinColumns(previous_count), tables->join_cost_added_last);
      back[c] = static_cast<int16_t>(best.from);
      accumulated[c] = best.total;
    }
    return 1;
  }
  EarlierUnits earlier{};
  ReadEarlier(join, before.units, previous_count, &earlier);
  std::array<LaterUnit, kMaxTargetUnits> later{};
  for (int32_t c = 0; c < count; ++c) ReadLater(join, set.units[c], later[c]);
  Accumulate(join, earlier, later.data(), previous.data(), own.data(), count, accumulated, back);
  return 1;
}
