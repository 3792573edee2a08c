// The constants unit selection takes from the language: the boundary codes of
// the phone context, the allophone alternatives tried when classes are
// relaxed, and the penalty and weight tables of the target and join costs.
// Each language fills one `SelectionTables` in its own phone numbering and
// hands it to the core through its language table. The relaxation lists and
// class-distance weights below are the same for every language.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"

namespace qx {

// The symbols that stand in the phone context for phrase edges and word
// boundaries (US English 'Z', '[', ']', '^', 'a').
struct ContextBoundaryCodes {
  uint8_t major;     // 'Z': sentence end; also fills the context before a phrase
  uint8_t comma;     // '[': major break
  uint8_t none;      // ']': no break
  uint8_t question;  // '^': question end
  uint8_t joint;     // 'a': word joint
};

// Left boundary kinds 0 to 4, right kinds 0 to 7.
inline constexpr int kLeftKinds = 5;
inline constexpr int kRightKinds = 8;
// Join kinds of the join cost: voiced-voiced in a word, unvoiced-voiced,
// voiced-unvoiced, unvoiced-unvoiced, voiced-voiced across words.
inline constexpr int kJoinKinds = 5;
// Classes of an edge code's top two bits that the voicing-transition table covers.
inline constexpr int kEdgeClasses = 3;
// Accents 0, 1 (primary) and 2 (secondary).
inline constexpr int kAccents = 3;

struct SelectionTables {
  ContextBoundaryCodes boundaries;
  // The smallest boundary kind the phone context spreads over the phones up
  // to the neighbouring vowel (1: every kind).
  uint8_t spread_min_kind;
  // Units a whole-phone target's classes need before it is kept whole; also
  // the units a half-phone class search widens to.
  int32_t min_class_units;

  // Phones the costs name.
  uint8_t phone_TQ;
  uint8_t phone_T;
  uint8_t phone_L;
  uint8_t phone_R;

  // Symbol that stands for a relaxed boundary kind in the context phones
  // (kind 3 'a', kind 4 '[', kind 5 'Z', 0 otherwise).
  std::array<uint8_t, kRightKinds> pcBoundary;

  // Allophone alternatives: the consonant tried in place of a consonant, the
  // primary-stress form of a secondary-stress vowel; 0 none.
  PhoneCodeTable<uint8_t> pcPhoneConsonantMulti;
  PhoneCodeTable<uint8_t> pcPhoneVowelMulti;
  // Phone sets of the join cost: 1 for DN and TN, for L and R, for W and Y.
  PhoneCodeTable<uint8_t> pcPhone_DN_TN;
  PhoneCodeTable<uint8_t> pcPhone_L_R;
  PhoneCodeTable<uint8_t> pcPhone_W_Y;

  // Target cost: [target left kind][unit left kind], [target right kind][unit
  // right kind], and the accent tables [target accent][unit accent].
  std::array<std::array<int32_t, kLeftKinds>, kLeftKinds> pnSyl1Cost;
  std::array<std::array<int32_t, kRightKinds>, kRightKinds> pnSyllCost;
  std::array<std::array<int32_t, kAccents>, kAccents> pnAccentCost;
  std::array<std::array<int32_t, kAccents>, kAccents> pnRightAccentCost;

  // Join cost: [previous unit's right kind][this unit's left kind], the
  // voicing-transition table [previous edge class][this edge class], and the
  // weights of (cepstral distance, B distance, A distance) by join kind.
  std::array<std::array<int32_t, kRightKinds>, kRightKinds> pnConnectCost;
  std::array<std::array<int32_t, kEdgeClasses>, kEdgeClasses> pnVUTCost;
  std::array<std::array<float, 3>, kJoinKinds> pfConnectWeight;
  // Divisor of every target cost in the search.
  float fInvWeightT;

  // Join cost where one unit ends at a boundary and the other does not start
  // at one (before distances).
  int32_t edge_mismatch_cost = 1000;
  // Half-phone joins (a right half after its left half) priced by the units'
  // boundary classes and flags as well: 10 each for differing left classes,
  // right classes, left flags and right flags, and 5 for another unit (else
  // 5 for another unit alone).
  bool half_joins_by_boundaries = false;
  // Half-phone joins compare the centre classes of the units' phones
  // (PhoneTables::pcPhoneCC) for the 1000 of different phones, not the
  // phones themselves.
  bool half_joins_by_centre_class = false;
  // A consonant with a variant (pcPhoneConsonantMulti) is priced by the
  // targets' phones (JoinTargetRule): 1000 when the earlier target's phone
  // has a variant, the later unit's left context phone has one and is not
  // the earlier unit's phone; 1000 when the later target's phone has a
  // variant, the earlier unit's right context phone has one and is not the
  // later unit's phone. Else by the DN/TN set and the variants of the units'
  // own phones.
  bool variant_joins_by_targets = false;
  // The total of a way into a unit adds the join cost to the sum of the
  // earlier path's cost and the unit's own cost (else the join cost and the
  // path's cost are summed first): the roundings differ, and with them the
  // ties, so the order is the language's.
  bool join_cost_added_last = false;
  // Whether beam pruning also prunes the targets of words under emotion
  // markup (else it leaves them whole).
  bool prune_emotion_words = false;
  // Candidate units a target keeps for the search (1 to 30): the first by
  // run, then the cheapest of the tied group at the cut by target cost.
  // Every join into a target is priced from each kept unit of the one
  // before, so the joins grow with the square of this number.
  int32_t kept_units = 30;
  // Whether a class search at a question end relaxes to the sentence-end
  // kind (else the question-end kind alone is tried).
  bool question_end_relaxes = false;
};

// The selection tables of the language in force, or null.
inline const SelectionTables* CurrentSelectionTables() { return CurrentLanguage().selection; }

// The entry (a, b) of a penalty table; a pair outside the table (a boundary
// kind or an edge class a data file holds beyond what the table covers)
// costs the table's largest entry.
template <size_t Rows, size_t Columns>
constexpr int32_t TableCost(const std::array<std::array<int32_t, Columns>, Rows>& table, int a,
                            int b) {
  if (a >= 0 && b >= 0 && static_cast<size_t>(a) < Rows && static_cast<size_t>(b) < Columns)
    return table[a][b];
  int32_t largest = 0;
  for (const auto& row : table) {
    for (const int32_t value : row) largest = value > largest ? value : largest;
  }
  return largest;
}

// Boundary-kind lists tried when a class search is relaxed: the kind itself
// first, then its neighbours in the order they are tried.
struct NeighborList {
  uint8_t count;
  std::array<uint8_t, 4> kinds;
};

inline constexpr NeighborList WB_N_NB{2, {0, 1}};
inline constexpr NeighborList MultiWB_B0{3, {1, 0, 2}};
inline constexpr NeighborList MultiWB_B1{3, {2, 1, 3}};
inline constexpr NeighborList MultiWB_AP_L_NB{4, {3, 4, 2, 1}};
inline constexpr NeighborList MultiWB_IP_L_NB{4, {4, 3, 2, 1}};
inline constexpr NeighborList WB_N{1, {0}};
inline constexpr NeighborList MultiWB_AP_L_B{2, {3, 4}};
inline constexpr NeighborList MultiWB_IP_L_B{2, {4, 3}};
inline constexpr NeighborList MultiWB_AP_R{3, {3, 4, 5}};
inline constexpr NeighborList MultiWB_IP_R{3, {4, 3, 5}};
inline constexpr NeighborList WB_SEND{1, {5}};
inline constexpr NeighborList WB_QEND{1, {6}};
// The question-end list of a language whose question end relaxes.
inline constexpr NeighborList WB_QEND_SEND{2, {6, 5}};
inline constexpr NeighborList WB_XEND{2, {7, 5}};

// Left lists by [left edge flag][left kind], right lists by right kind (both
// edge states use the same right lists).
inline constexpr std::array<std::array<const NeighborList*, kLeftKinds>, 2> pNeighborLP = {{
    {&WB_N_NB, &MultiWB_B0, &MultiWB_B1, &MultiWB_AP_L_NB, &MultiWB_IP_L_NB},
    {&WB_N, &MultiWB_B0, &MultiWB_B1, &MultiWB_AP_L_B, &MultiWB_IP_L_B},
}};
inline constexpr std::array<const NeighborList*, kRightKinds> pNeighborRP = {
    &WB_N, &MultiWB_B0, &MultiWB_B1, &MultiWB_AP_R, &MultiWB_IP_R, &WB_SEND, &WB_QEND, &WB_XEND,
};

// Class distance weights per byte of the 5-byte class key and of the 10-byte
// half-phone key.
inline constexpr std::array<float, 5> FeatureCostPh = {40, 1, 40, 10, 1000};
inline constexpr std::array<float, 10> FeatureCostHp = {50000, 20000, 10000, 5000, 1000,
                                                        2000,  500,   100,   50,   20};

}  // namespace qx
