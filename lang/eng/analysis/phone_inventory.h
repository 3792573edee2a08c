// The phone inventory of the English text front end: every phone code, name,
// class, table and routine the analyser, the preprocessor and the say-as
// readers need from the phone set of the language in force. The US English
// and British English libraries run the same front-end sources; each points
// its language table at its own inventory, and the front end reads it at run
// time through EnglishPhones().
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qx {

struct EnglishPhoneInventory {
  // The phone names in ascending byte order; a phone's code is its index + 1.
  const char* const* names;
  int32_t name_count;

  // 1 for a vowel code, indexed by code; codes at or past the count are no
  // vowels.
  const uint8_t* vowel_flags;
  int32_t vowel_flag_count;

  // Names of phones the set lacks, each read as a phone it has (a shared
  // rule that writes a US phone writes the language's phone in its place).
  struct Substitute {
    std::string_view name;
    std::string_view replacement;
  };
  const Substitute* substitutes;
  int32_t substitute_count;
  // The reduced vowel of the article "a".
  std::string_view article_vowel;
  // Words of the analyser's homograph rule list that the language reads
  // without their rule (as a word outside the list).
  const char* const* words_without_rule;
  int32_t words_without_rule_count;

  // The spelled pronunciation of the letters A to Z: a phone count and up to
  // eight phone codes each.
  struct Spelling {
    uint16_t count;
    uint8_t phones[8];
  };
  const Spelling* alphabet;  // 26 rows

  // The expansion map of the compressed dictionary pronunciations: 255
  // entries of up to four codes and a NUL.
  const std::array<uint8_t, 5>* uncompressed_map;

  // Marks inside pronunciation strings: the word break ("#"), the link of a
  // hyphenated word ("-"), the flap marker of user pronunciations (0: the set
  // has none), and the separator of the pronunciations of an alias target.
  uint8_t word_break;
  uint8_t link;
  uint8_t flap;
  uint8_t alias_separator;

  // The codes of the SAPI phone names (SAPI2CMU_PHONE_TBL, entry 0 is -1).
  const int32_t* sapi_codes;

  // The letter-to-sound leaves: the highest leaf code, the leaf the
  // short-word E rule writes, and the conversion of a leaf string to phone
  // codes (1, or 0 with an empty pronunciation).
  int32_t last_leaf;
  uint8_t short_e_leaf;
  int32_t (*convert_leaves)(uint8_t* pron, const uint8_t* leaves);

  // Pronunciation text (phone names, "#") to phone codes and its check for
  // the dictionary editors.
  int32_t (*convert_pron_string)(uint8_t* out, const char* text);
  int32_t (*check_pron_string)(char* text);

  // The converters of the markup's phonetic alphabets to phone-name text
  // (see lang/eng/preprocess/phonetic_alphabets.h) and the repair of that
  // text.
  int32_t (*sampa_to_names)(char* out, const char* sampa, int32_t size);
  int32_t (*worldbet_to_names)(char* out, const char* worldbet, int32_t size);
  int32_t (*ipa_to_worldbet)(char* out, const char* ipa, int32_t size);
  int32_t (*postprocess_phone_text)(char* text);

  // The reading of dates written in numbers alone: day first ("03/04/2024"
  // the third of April) where true, else month first (March fourth).
  bool day_first_dates = false;
  // Whether numbers take "and" before the part below a hundred that follows
  // a scale word ("one hundred and fifty", "two thousand and eight", "one
  // hundred and first"), as British English reads them; US English reads
  // them without.
  bool and_in_numbers = false;
  // Whether the digit 0 of a telephone number is said "oh" ("oh two oh"), as
  // British English says it; US English says "zero".
  bool oh_in_phone_numbers = false;
  // Whether the two numbers of a score are said one after the other ("won
  // two one"), as British English says them; US English joins them with
  // "to" ("won two to one").
  bool scores_without_to = false;
};

}  // namespace qx

namespace qx::eng {

// The US inventory, and the one of the language in force (the US one when
// the language table names none).
extern const EnglishPhoneInventory kUsPhoneInventory;
const EnglishPhoneInventory& EnglishPhones();

// The code of a phone name in the inventory in force (a name the set lacks
// is read through its substitute), 0 when unknown.
uint8_t PhoneCodeIn(const EnglishPhoneInventory& phones, std::string_view name);
inline uint8_t Ph(std::string_view name) { return PhoneCodeIn(EnglishPhones(), name); }
// The name of a phone code, "" for a code outside the set.
std::string_view PhoneNameOf(uint8_t code);

}  // namespace qx::eng
