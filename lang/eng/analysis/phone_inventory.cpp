/*
 * Gathers the US phone tables, marks and converters into one inventory object and answers lookups
 * between phone names and codes. EnglishPhones() picks the inventory anew on each call from the
 * current language table, with the US object as fallback, so PhoneNameOf gives names of the
 * language in force at that moment.
 */
#include "lang/eng/analysis/phone_inventory.h"

#include "core/runtime/language.h"
#include "lang/common/phone_names.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/phones.h"
#include "lang/common/pron_map.h"
#include "lang/eng/preprocess/phonetic_alphabets.h"
#include "lang/eng/preprocess/user_dict_checks.h"
#include "lang/eng/sayas/pron_tags.h"

namespace qx::eng {
namespace {

// The US vowel flags as bytes.
constexpr std::array<uint8_t, kIsVowelPhoneSize> kUsVowelFlags = [] {
  std::array<uint8_t, kIsVowelPhoneSize> flags{};
  // A non-zero table entry of whatever value becomes 1.
  for (size_t code = 0; code < flags.size(); ++code) flags[code] = IS_VOWEL_PHONE[code] != 0 ? 1 : 0;
  return flags;
}();

}  // namespace

const EnglishPhoneInventory kUsPhoneInventory{
    .names = CMUPHONESET,
    .name_count = CMUPHONESETLEN,
    .vowel_flags = kUsVowelFlags.data(),
    .vowel_flag_count = kIsVowelPhoneSize,
    .substitutes = nullptr,
    .substitute_count = 0,
    .article_vowel = "AH0",
    .words_without_rule = nullptr,
    .words_without_rule_count = 0,
    .alphabet = AlphabetPhoneTbl.data(),
    .uncompressed_map = ETA_PRON_UNCOMP_MAP.data(),
    .word_break = kPronWordBreak,
    .link = kPronLink,
    .flap = kPronFlap,
    .alias_separator = '\\',
    .sapi_codes = SAPI2CMU_PHONE_TBL,
    .last_leaf = kAtmtLastLeaf,
    .short_e_leaf = kAtmtLeafEH0,
    .convert_leaves = &ConvertATMTPhone2CMUPhone,
    .convert_pron_string = &ConvertPronString,
    .check_pron_string = &CheckPronString,
    .sampa_to_names = &ConvertSampaToCMU,
    .worldbet_to_names = &ConvertWorldBetToCMU,
    .ipa_to_worldbet = &ConvertIPA2WorldBet,
    .postprocess_phone_text = &PostprocessingCMU,
};

const EnglishPhoneInventory& EnglishPhones() {
  const EnglishPhoneInventory* phones = CurrentLanguage().english_phones;
  return phones != nullptr ? *phones : kUsPhoneInventory;
}

uint8_t PhoneCodeIn(const EnglishPhoneInventory& phones, std::string_view name) {
  const uint8_t code = PhoneCodeInSortedNames(phones.names, phones.name_count, name);
  if (code != 0) return code;
  // A replacement is looked up in the names alone, not through the substitutes again, so it must
  // itself be a phone of the set; otherwise the result is 0.
  for (int32_t i = 0; i < phones.substitute_count; ++i) {
    if (phones.substitutes[i].name == name) {
      return PhoneCodeInSortedNames(phones.names, phones.name_count, phones.substitutes[i].replacement);
    }
  }
  return 0;
}

std::string_view PhoneNameOf(uint8_t code) {
  const EnglishPhoneInventory& phones = EnglishPhones();
  // Codes start at 1, so code 1 reads names[0]; the lower bound keeps code 0, which ends a
  // pronunciation, from indexing before the table.
  return code >= 1 && code <= phones.name_count ? std::string_view(phones.names[code - 1]) : std::string_view();
}

}  // namespace qx::eng
