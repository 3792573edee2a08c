// The British phone inventory of the English text front end: the British
// phone names, vowel classes, spelled alphabet, SAPI codes, dictionary
// expansion map, letter-to-sound leaves and pronunciation converters that
// the shared analyser, preprocessor and say-as readers read through the
// British language table.
#pragma once

#include <array>

#include "lang/eng/analysis/phone_inventory.h"

namespace qx::bre {

// The letters A to Z spelled in British phones.
extern const std::array<EnglishPhoneInventory::Spelling, 26> AlphabetPhoneTbl;
// The codes of the SAPI phone names (the names of the US table, entry 0 -1).
extern const int32_t SAPI2CMU_PHONE_TBL[];

extern const EnglishPhoneInventory kBrePhoneInventory;

}  // namespace qx::bre
