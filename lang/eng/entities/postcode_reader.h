// The British postcode reader of the English preprocessor's chain, tried
// before the date reader: an outward code (one or two letters, a district of
// one or two digits or a digit and a letter) and, after one blank, an inward
// code (a digit and two letters of those the inward code uses, which leave
// out C, I, K, M, O and V, so that "3PM" is none). "SW1A 2AA" is said S W
// one A, two A A; "B33 8TH" B thirty three, eight T H. Every word written
// has category 18 (address).
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: the bytes taken, 0 when the record is full, negative when
// the text at the token is no postcode.
int32_t EngTPP_IsPostcode(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// The length of the postcode at the start of `text`, or 0 when there is none.
uint32_t PostcodeLength(const char* text);

}  // namespace qx::eng
