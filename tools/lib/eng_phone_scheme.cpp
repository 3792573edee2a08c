/*
 * Builds the two phone schemes, US and British, that let the dictionary tools work on phone codes
 * without knowing which language library they come from. Each scheme gathers one library's phone
 * names, break and link codes, leaf numbers and dictionary names. Its leaf table is computed on
 * the first request for the scheme, then shared by reference for the rest of the run. The stress
 * queries work on the phone names alone, so the same code serves both languages.
 */
#include "lib/eng_phone_scheme.h"

#include "lang/bre/phone_set.h"
#include "lang/bre/word_pron.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/common/pron_map.h"
#include "lang/common/phone_set.h"

namespace qx::tools {
namespace {

// These two share one signature, so either can be stored in a scheme's code_of.
uint8_t UsCodeOf(std::string_view name) { return eng::PhoneCodeOf(name); }
uint8_t BritishCodeOf(std::string_view name) { return bre::PhoneCodeOf(name); }

const std::vector<std::vector<uint8_t>>& UsLeafPhones() {
  static const std::vector<std::vector<uint8_t>> leaves = [] {
    // Indexed by the leaf number itself, hence the extra element; slot 0 stays empty.
    std::vector<std::vector<uint8_t>> table(eng::kAtmtLastLeaf + 1);
    for (int leaf = 1; leaf <= eng::kAtmtLastLeaf; ++leaf) {
      const auto& entry = eng::kAtmtLeafPhones[static_cast<size_t>(leaf)];
      table[static_cast<size_t>(leaf)].assign(entry.phones, entry.phones + entry.count);
    }
    return table;
  }();
  return leaves;
}

// The British leaves' phones: the single-phone leaves from the conversion
// table, the two-phone leaves through the conversion itself (none of them
// holds an R that the non-rhotic rule would rewrite).
const std::vector<std::vector<uint8_t>>& BritishLeafPhones() {
  static const std::vector<std::vector<uint8_t>> leaves = [] {
    std::vector<std::vector<uint8_t>> table(bre::kLastAtmtLeaf + 1);
    // Starts at 2, so slots 0 and 1 stay empty. The conversion table is offset by one: leaf 2
    // reads its element 1.
    for (int leaf = 2; leaf <= bre::kLastAtmtLeaf; ++leaf) {
      const uint16_t phone = bre::ATMT2CMU_PHONE_TBL[static_cast<size_t>(leaf - 1)];
      // 0xFFFF marks a leaf without a single phone, which must go through the conversion below.
      if (phone != 0xFFFF) {
        table[static_cast<size_t>(leaf)] = {static_cast<uint8_t>(phone)};
        continue;
      }
      const uint8_t string[2] = {static_cast<uint8_t>(leaf), 0};
      // Zero-filled, so the copy loop finds an end after the last phone written.
      uint8_t out[bre::kMaxPronCodes + 8] = {};
      bre::ConvertATMTPhone2CMUPhone(out, string);
      for (size_t i = 0; out[i] != 0 && i < bre::kMaxPronCodes; ++i) table[static_cast<size_t>(leaf)].push_back(out[i]);
    }
    return table;
  }();
  return leaves;
}

// The British library's dictionary files (its language table names them).
constexpr HashDbFileNames kBritishPronDict = {"brettsdict_emb", "hashidx_emb", "hashcont_emb", "hashparams_emb"};
constexpr HashDbFileNames kBritishTppDict = {"tppdict_bre", "hashidx_bre_tpp", "hashcont_bre_tpp",
                                             "hashparams_bre_tpp"};

// US leaf 12 gives ER0 like leaf 31.
constexpr uint8_t kUsUnusedLeaves[] = {12};

}  // namespace

// Codes count from 1, so code 1 is phones[0]; 0 or a code past the end gives an empty view. "IH1"
// gives "IH", while "K" comes back whole. The view points into the phone table and copies nothing.
std::string_view EngPhoneScheme::BaseOf(uint8_t code) const {
  if (code < 1 || code > phones.size()) return {};
  const std::string_view phone = phones[code - 1];
  return phone.back() >= '0' && phone.back() <= '9' ? phone.substr(0, phone.size() - 1) : phone;
}

// A phone counts as a vowel when its name ends in a stress digit: "ER0" does, "K" does not.
bool EngPhoneScheme::IsVowel(uint8_t code) const {
  if (code < 1 || code > phones.size()) return false;
  const std::string_view phone = phones[code - 1];
  return phone.back() >= '0' && phone.back() <= '9';
}

// The range check in IsVowel must run first, as it guards the index code - 1.
bool EngPhoneScheme::IsPrimary(uint8_t code) const {
  return IsVowel(code) && std::string_view(phones[code - 1]).back() == '1';
}

const EngPhoneScheme& UsPhoneScheme() {
  static const EngPhoneScheme scheme{
      .name = "eng",
      .phones = std::span<const char* const>(eng::CMUPHONESET),
      .code_of = UsCodeOf,
      .word_break = eng::kPronWordBreak,
      .link = eng::kPronLink,
      .uncomp_map = &eng::ETA_PRON_UNCOMP_MAP,
      .first_single_phone = eng::kPronUncompFirstPhone,
      .stored_word_break = eng::kPronUncompWordBreak,
      .stored_link = eng::kPronUncompLink,
      .last_leaf = eng::kAtmtLastLeaf,
      .eh0_leaf = eng::kAtmtLeafEH0,
      .leaf_phones = &UsLeafPhones(),
      .unused_leaves = kUsUnusedLeaves,
      .pron_dict = nullptr,
      .tpp_dict = nullptr,
      .dict_folder = "dict-eng",
      .user_dict_name = "userdict/userdict_eng.csv",
  };
  return scheme;
}

const EngPhoneScheme& BritishPhoneScheme() {
  static const EngPhoneScheme scheme{
      .name = "bre",
      .phones = std::span<const char* const>(bre::CMUPHONESET),
      .code_of = BritishCodeOf,
      .word_break = bre::kPronWordBreak,
      .link = bre::kPronLink,
      .uncomp_map = &bre::ETA_PRON_UNCOMP_MAP,
      .first_single_phone = bre::kPronUncompFirstPhone,
      .stored_word_break = bre::kPronUncompWordBreak,
      .stored_link = bre::kPronUncompLink,
      .last_leaf = bre::kLastAtmtLeaf,
      .eh0_leaf = bre::kAtmtLeafEH0,
      .leaf_phones = &BritishLeafPhones(),
      .unused_leaves = {},
      .pron_dict = &kBritishPronDict,
      .tpp_dict = &kBritishTppDict,
      .dict_folder = "dict-bre",
      .user_dict_name = "userdict/userdict_bre.csv",
  };
  return scheme;
}

}  // namespace qx::tools
