// The French fraction reader of the preprocessor's chain: "3/4", "2 1/2",
// "1½", "¾" and powers ("2²/3"), written as French words of category 14
// ("trois quarts", "deux et demie", "deux et trois quarts", "au carré deux sur tiers"). The gender
// of the word after the fraction chooses "demi" or "moitié" and "un" or "une".
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"
#include "lang/cfr/preprocess/tpp_tables.h"

namespace qx::cfr {

// The kind strings read as fractions.
extern const char* const CFRTPP_FRACTION_PTN_TBL[];
extern const int32_t CFRTPP_FRACTION_PTN_TBLLEN;

// The chain's fraction recogniser: bytes consumed, 0 when the record filled
// up, -1 when the text at the position is no fraction.
int32_t CFrTPP_IsFraction(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// Once a sentence's words are written: a measure or a span of time counted
// by a whole number and a fraction ("2 1/2 tasses", "1 1/2 c. à thé") is said
// after the whole number, the fraction after it ("deux tasses et demie", "une
// cuillère à thé et demie"); a half agrees with the noun.
void CFrTPP_PlaceCountedNouns(CFrTPPSent* record);

// Reads a numerator and a denominator (their texts; a power 2 or 3 when a
// superscript follows them, else 0) into their readings, and sets
// *value_flag to 1 when the fraction's value is 1 or more. Values too large
// for 64 bits count as the largest one. Returns 1, or 0 when a part is zero
// or a reading is empty.
int32_t Convert2Fraction(CFrTPPTppStr* numerator, uint16_t numerator_power, CFrTPPTppStr* denominator,
                         uint16_t denominator_power, uint16_t* value_flag, int16_t gender);

}  // namespace qx::cfr
