// The US English constants of the prosody stages: boundary symbols and the
// boundary map, the phone-feature table, the admissible onsets, the codes of
// the allophone rules and the words that palatalise a final T or D.
#pragma once

#include <cstdint>
#include <iterator>

#include "core/prosody/prosody_language.h"

namespace qx::eng {

// Rows of the phone-feature table: row 0 empty, then the 39 base phones.
inline constexpr int32_t kEnglishPhoneSetRows = 40;
extern const PhoneFeatureRow EnglishPhoneSet[kEnglishPhoneSetRows];

// Admissible onsets, ended by an empty text (81 entries before it).
inline constexpr int32_t CC_onsetLEN = 81;
extern const char* const CC_onset[CC_onsetLEN + 1];

// Boundary symbol by preprocessor boundary code 0 .. 12.
inline constexpr char pcBoundaryMap[] = "][Z^Z[][[][]\\";

// Words before which a final T or D is palatalised, sorted.
inline constexpr const char* WORD_YOU_TABLE[] = {
    "ya", "you", "you'd", "you'll", "you're", "you've", "your", "yours", "yourself", "yourselves",
};
inline constexpr int32_t WORD_YOU_TABLELEN = 10;
static_assert(std::size(WORD_YOU_TABLE) == WORD_YOU_TABLELEN);

// The prosody constants of US English.
extern const ProsodyLanguage kUsProsody;

}  // namespace qx::eng
