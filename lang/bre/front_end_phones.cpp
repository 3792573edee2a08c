/*
 * Binds the British phone data and converters into the one inventory object that the English front
 * end reads. Phone names are turned into codes at compile time, so a misspelt one stops the build.
 * The spelled alphabet and the SAPI map are built here; the vowel flags, the expansion map and the
 * converters are defined elsewhere, and the inventory points to them.
 */
#include "lang/bre/front_end_phones.h"

#include <iterator>
#include <string_view>

#include "lang/bre/phone_set.h"
#include "lang/bre/phonetic_alphabets.h"
#include "lang/bre/pron_strings.h"
#include "lang/bre/word_pron.h"
#include "lang/eng/sayas/pron_tags.h"

namespace qx::bre {
namespace {

// Codes start at 1, so a 0 from PhoneCodeOf can only mean an absent name.
consteval uint8_t Code(std::string_view name) {
  const uint8_t code = PhoneCodeOf(name);
  if (code == 0) throw "unknown phone name";  // fails the build
  return code;
}

// The letters A to Z read by name.
constexpr std::string_view kSpellings[26] = {
    "EY1",   "B II1", "S II1",   "D II1", "II1",   "EH1 F", "JH II1",
    "EY1 CH", "AY1",  "JH EY1",  "K EY1", "EH1 L", "EH1 M", "EH1 N",
    "OW1",   "P II1", "K Y UU1", "AA1 RX", "EH1 S", "T II1", "Y UU1",
    "V II1", "D AH1 B L Y UU0", "EH1 K S", "W AY1", "Z EH1 D",
};

// Splits each spelling at its blanks and stores one code per name, at most eight. The letter Q,
// written K Y UU1, becomes the codes 47, 83 and 78 with a count of 3.
consteval std::array<EnglishPhoneInventory::Spelling, 26> BuildAlphabet() {
  std::array<EnglishPhoneInventory::Spelling, 26> table{};
  for (size_t letter = 0; letter < 26; ++letter) {
    std::string_view names = kSpellings[letter];
    while (!names.empty()) {
      const size_t blank = names.find(' ');
      if (table[letter].count == 8) throw "spelling too long";  // fails the build
      table[letter].phones[table[letter].count++] = Code(names.substr(0, blank));
      // At the last name find gives npos: substr above has then taken the whole rest, and the
      // empty view ends the loop.
      names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
    }
  }
  return table;
}

// Names of US phones the British set lacks, read as their British
// counterparts by the shared rules that name them.
constexpr EnglishPhoneInventory::Substitute kSubstitutes[] = {
    {"AO0", "OO0"}, {"AO1", "OO1"}, {"AO2", "OO2"}, {"IY1", "II1"},
    {"IY2", "II2"}, {"UW1", "UU1"}, {"UW2", "UU2"},
};

// The homograph rules the British analyser does without.
constexpr const char* kWordsWithoutRule[] = {"anti", "transform", "transforms"};

}  // namespace

const std::array<EnglishPhoneInventory::Spelling, 26> AlphabetPhoneTbl = BuildAlphabet();

// The position of an entry is its SAPI code, so none can be moved or left out: AA0 must stay at
// index 10. Vowels are stored at stress 0, as the stress marks have entries of their own.
const int32_t SAPI2CMU_PHONE_TBL[] = {
    -1,
    eng::kSapiExclamation, kPronWordBreak, eng::kSapiComma, eng::kSapiHyphen, eng::kSapiPeriod,
    eng::kSapiStress1, eng::kSapiStress2, eng::kSapiQuestion, kPronWordBreak,
    Code("AA0"), Code("AE0"), Code("AH0"), Code("OO0"), Code("AW0"), Code("AX0"), Code("AY0"), Code("B"),
    Code("CH"), Code("D"), Code("DH"), Code("EH0"), Code("ER0"), Code("EY0"), Code("F"), Code("G"), Code("HH"),
    Code("IH0"), Code("II0"), Code("JH"), Code("K"), Code("L"), Code("M"), Code("N"), Code("NG"),
    Code("OW0"), Code("OY0"), Code("P"), Code("R"), Code("S"), Code("SH"), Code("T"), Code("TH"), Code("UH0"),
    Code("UU0"), Code("V"), Code("W"), Code("Y"), Code("Z"), Code("ZH"),
};
// The extra entry is the -1 at index 0. A length check cannot notice two swapped entries.
static_assert(std::size(SAPI2CMU_PHONE_TBL) == eng::SAPI_PHONE_SETLEN + 1);

// The tables are held by pointer, each with its count beside it. The flap is 0, which is no
// phone's code, as this set has no flap.
const EnglishPhoneInventory kBrePhoneInventory{
    .names = CMUPHONESET,
    .name_count = CMUPHONESETLEN,
    .vowel_flags = IS_VOWEL_PHONE.data(),
    .vowel_flag_count = kIsVowelPhoneSize,
    .substitutes = kSubstitutes,
    .substitute_count = static_cast<int32_t>(std::size(kSubstitutes)),
    .article_vowel = "AX0",
    .words_without_rule = kWordsWithoutRule,
    .words_without_rule_count = static_cast<int32_t>(std::size(kWordsWithoutRule)),
    .alphabet = AlphabetPhoneTbl.data(),
    .uncompressed_map = ETA_PRON_UNCOMP_MAP.data(),
    .word_break = kPronWordBreak,
    .link = kPronLink,
    .flap = 0,
    .alias_separator = kPronAlternative,
    .sapi_codes = SAPI2CMU_PHONE_TBL,
    .last_leaf = kLastAtmtLeaf,
    .short_e_leaf = kAtmtLeafEH0,
    .convert_leaves = &ConvertATMTPhone2CMUPhone,
    .convert_pron_string = &ConvertPronString,
    .check_pron_string = &CheckPronString,
    .sampa_to_names = &ConvertSampaToCMU,
    .worldbet_to_names = &ConvertWorldBetToCMU,
    .ipa_to_worldbet = &ConvertIPA2WorldBet,
    .postprocess_phone_text = &PostprocessingCMU,
    .day_first_dates = true,
    .and_in_numbers = true,
    .oh_in_phone_numbers = true,
    .scores_without_to = true,
};

}  // namespace qx::bre
