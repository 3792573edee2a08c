// The US English constants of unit selection: boundary codes of the phone
// context, allophone alternatives, and the penalty and weight tables of the
// target and join costs, written by phone name.
#pragma once

#include <string_view>

#include "core/select/selection_tables.h"
#include "lang/common/phone_set.h"

namespace qx::eng {
namespace selection_detail {

// Code of a phone name of the phone set or of an allophone name.
consteval uint8_t Phone(std::string_view name) {
  constexpr std::pair<std::string_view, uint8_t> kAllophoneCodes[] = {
      {"KV", kPhoneKV}, {"PV", kPhonePV}, {"TV", kPhoneTV}, {"DN", kPhoneDN},
      {"TN", kPhoneTN}, {"TQ", kPhoneTQ}, {"T1", kPhoneT1}, {"TD", kPhoneTD},
      {"DV", kPhoneDV}, {"DJ", kPhoneDJ}, {"TC", kPhoneTC},
  };
  if (const uint8_t code = PhoneCodeOf(name); code != 0) return code;
  for (const auto& [allophone, code] : kAllophoneCodes) {
    if (allophone == name) return code;
  }
  throw "unknown phone name";  // fails the constant evaluation
}

consteval SelectionTables BuildUsSelectionTables() {
  SelectionTables t{};
  t.boundaries = {kBoundarySentenceEnd, kBoundaryMajor, kBoundaryNone, kBoundaryQuestion,
                  kBoundaryJoint};
  t.spread_min_kind = 1;
  t.min_class_units = 10;
  t.phone_TQ = kPhoneTQ;
  t.phone_T = Phone("T");
  t.phone_L = Phone("L");
  t.phone_R = Phone("R");
  t.pcBoundary = {0, 0, 0, kBoundaryJoint, kBoundaryMajor, kBoundarySentenceEnd, 0, 0};

  constexpr std::pair<std::string_view, std::string_view> kConsonantMulti[] = {
      {"D", "DV"}, {"K", "KV"}, {"P", "PV"}, {"T", "TD"}, {"KV", "K"},
      {"PV", "P"}, {"TV", "T"}, {"DN", "D"}, {"TN", "T"}, {"TQ", "T"},
      {"T1", "T"}, {"TD", "T"}, {"DV", "D"}, {"DJ", "D"}, {"TC", "T"},
  };
  for (const auto& [from, to] : kConsonantMulti)
    t.pcPhoneConsonantMulti.values[Phone(from)] = Phone(to);

  constexpr std::string_view kVowels[] = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER",
                                          "EY", "IH", "IY", "OW", "OY", "UH", "UW"};
  for (const std::string_view vowel : kVowels) {
    char secondary[4] = {};
    char primary[4] = {};
    for (size_t i = 0; i < vowel.size(); ++i) secondary[i] = primary[i] = vowel[i];
    secondary[vowel.size()] = '2';
    primary[vowel.size()] = '1';
    t.pcPhoneVowelMulti.values[Phone({secondary, vowel.size() + 1})] =
        Phone({primary, vowel.size() + 1});
  }

  t.pcPhone_DN_TN.values[kPhoneDN] = 1;
  t.pcPhone_DN_TN.values[kPhoneTN] = 1;
  t.pcPhone_L_R.values[Phone("L")] = 1;
  t.pcPhone_L_R.values[Phone("R")] = 1;
  t.pcPhone_W_Y.values[Phone("W")] = 1;
  t.pcPhone_W_Y.values[Phone("Y")] = 1;

  t.pnSyl1Cost = {{
      {0, 20, 20, 50, 50},
      {20, 0, 2, 20, 50},
      {10, 2, 0, 5, 50},
      {10, 10, 2, 0, 5},
      {10, 10, 10, 2, 0},
  }};
  t.pnSyllCost = {{
      {0, 20, 20, 100, 500, 500, 1000, 500},
      {20, 0, 5, 100, 500, 500, 1000, 500},
      {20, 5, 0, 5, 500, 500, 1000, 500},
      {100, 100, 100, 0, 20, 50, 1000, 500},
      {100, 100, 100, 5, 0, 20, 1000, 500},
      {100, 100, 100, 50, 20, 0, 1000, 500},
      {100, 100, 100, 100, 100, 500, 0, 100},
      {100, 100, 100, 100, 100, 20, 1000, 0},
  }};
  t.pnAccentCost = {{{0, 100, 50}, {100, 0, 20}, {50, 20, 0}}};
  t.pnRightAccentCost = {{{0, 10, 5}, {10, 0, 1}, {5, 1, 0}}};

  t.pnConnectCost = {{
      {0, 20, 500, 1000, 1000, 1000, 5000, 1000},
      {20, 0, 500, 1000, 1000, 1000, 5000, 1000},
      {500, 500, 0, 50, 500, 1000, 5000, 1000},
      {1000, 1000, 50, 0, 10, 100, 5000, 1000},
      {1000, 1000, 500, 10, 0, 100, 5000, 1000},
      {1000, 1000, 1000, 500, 100, 0, 5000, 1000},
      {5000, 5000, 5000, 5000, 5000, 5000, 0, 1000},
      {1000, 1000, 1000, 1000, 1000, 100, 1000, 0},
  }};
  t.pnVUTCost = {{{0, 100, 0}, {100, 0, 0}, {0, 0, 0}}};
  t.pfConnectWeight = {{{10, 10, 5}, {10, 5, 2}, {10, 5, 2}, {10, 2, 2}, {10, 5, 2}}};
  t.fInvWeightT = 2.0f;
  // 20 of 30 candidates: the joins cost half of what 30 cost, and the
  // voices are heard as well (bench/voice_measures.sh).
  t.kept_units = 20;
  return t;
}

}  // namespace selection_detail

// The unit-selection constants of US English.
inline constexpr SelectionTables kUsSelectionTables = selection_detail::BuildUsSelectionTables();

}  // namespace qx::eng
