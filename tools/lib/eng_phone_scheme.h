// The phone scheme an English data builder writes in: US English (the CMU
// phones) or British English (the 85 British phones). It names the phones,
// the marks inside pronunciation strings, the dictionary's expansion map,
// the letter-to-sound leaves with their phones and conversion, and the
// file names of the two hashed dictionaries. The writers and the
// letter-to-sound trainer take a scheme; US English is the default.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/runtime/language.h"

namespace qx::tools {

struct EngPhoneScheme {
  const char* name;                     // "eng" or "bre"
  std::span<const char* const> phones;  // names in code order (code = index + 1)
  uint8_t (*code_of)(std::string_view name);
  uint8_t word_break;  // "#" inside a pronunciation
  uint8_t link;        // "-" inside a pronunciation

  // The expansion map: entries 1 .. first_single_phone - 1 are phone
  // strings, first_single_phone - 1 + code the single phones.
  const std::array<std::array<uint8_t, 5>, 255>* uncomp_map;
  int first_single_phone;
  uint8_t stored_word_break;
  uint8_t stored_link;

  // Letter-to-sound leaves 1 .. last_leaf; leaf_phones[v] holds the phones
  // of leaf v (none for the silent leaf 1). Leaves in `unused_leaves` are
  // never chosen by the aligner (a phone another leaf already gives).
  int last_leaf;
  uint8_t eh0_leaf;  // the leaf the short-word E rule writes
  const std::vector<std::vector<uint8_t>>* leaf_phones;
  std::span<const uint8_t> unused_leaves;
  // The engine's conversion of leaf strings into phones belongs to the
  // front end: the US and British ones are chosen by the letter-to-sound
  // trainer; another front end gives its own here (leaves ended by 0 in,
  // phones ended by 0 out).

  // The two hashed dictionaries' file names; null: those of the language
  // table in force (the US tools run under the US table).
  const HashDbFileNames* pron_dict;
  const HashDbFileNames* tpp_dict;
  const char* dict_folder;     // "dict-eng" or "dict-bre"
  const char* user_dict_name;  // "userdict/userdict_eng.csv" or "..._bre.csv"
  void (*convert_leaves)(uint8_t* pron, const uint8_t* leaves) = nullptr;

  // The phone name without its stress digit ("AH" for AH0).
  std::string_view BaseOf(uint8_t code) const;
  // Vowels are the phones with a stress digit.
  bool IsVowel(uint8_t code) const;
  // A vowel of primary stress (digit 1).
  bool IsPrimary(uint8_t code) const;
};

const EngPhoneScheme& UsPhoneScheme();
const EngPhoneScheme& BritishPhoneScheme();

}  // namespace qx::tools
