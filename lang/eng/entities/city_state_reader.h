// The city, state and postal-code readers of the address recogniser: a city
// name of one to four words that the preprocessing dictionary knows, then
// after a comma (or a name of several words) a US state or Canadian
// province with an optional country word and a ZIP or postal code ("IL
// 62701", "Mass. 02134", "ON K1A 0B1", "NY, USA 10001-1234"). Every word
// written has category 18 (address).
//
// Both readers run stand-alone (mode 0: nothing found gives -1) or as the
// follow-on of a street address or a city (mode 1: nothing found gives 0).
// 0 also means that the sentence record filled up.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/preprocess/tpp_tables.h"

namespace qx::eng {

inline constexpr int32_t kAddressStandAlone = 0;
inline constexpr int32_t kAddressFollowOn = 1;

// Boundary codes of the joints inside an address: after a city that a state
// follows, and after a state or province name or a Canadian code part.
inline constexpr int32_t kBoundaryAfterCity = 9;
inline constexpr int32_t kBoundaryAfterState = 10;

// A city name at `text` (offset `offset` from the start of the sentence's
// text), and the state and code after it. Bytes taken, 0 or -1 as above.
int32_t EngTPP_IsCityName(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t mode);
// 1 when the first `count` candidates of the sentence's list are a city.
int32_t EngTPP_IsCityNamePattern(EngTPPSent* sentence, int32_t row);

// A state or province with its country word and codes.
int32_t EngTPP_IsStateNZipcode(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t mode);
int32_t EngTPP_IsStateNZipcodePattern(EngTPPSent* sentence, const EngTPPTppStr* items, int32_t row, int32_t mode);
// Writes the state and code candidates; 1, or 0 when the record is full.
int32_t EngTPP_StateNZipcode_Insert2Sent(EngTPPSent* sentence);

// 1 for a US ZIP code or its "+4" part: 4 or 5 digits.
int32_t EngTPP_IsZipCode_USA(const char* text, int32_t length);
// 1 for a valid first half of a Canadian postal code (letter digit letter),
// 2 for a valid second half (digit letter digit), else 0.
int32_t EngTPP_IsZipCode_CAN(const char* text, int32_t length);

// The row of a two-letter code beginning with a capital in a code table, or -1.
int32_t EngTPP_IsStateName4Abbr(const char* word, const StrMapRec* table, int32_t count);
// 1 for a non-empty word of letters, '-' and apostrophes; each '-' becomes a
// blank in place.
int32_t EngTPP_CityName_IsCityName(char* word);

}  // namespace qx::eng
