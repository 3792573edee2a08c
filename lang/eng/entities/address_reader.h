// The address recogniser of the English preprocessor's chain: a state with
// its postal code, a post-office box, a city name, or a street address (a
// house number or street name with directions, a "Mount" or "Saint" prefix,
// street words and abbreviations and a unit such as "Apt 4") followed by
// its city, state and code, so that "123 N Main St Apt 4, Springfield, IL
// 62701" is read in one call. Every word written has category 18.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser (the chain's contract): the result of the first of the
// state, post-office box, city and street readers that takes the text.
int32_t EngTPP_IsAddress(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// A post-office box ("P.O. Box 123", "Post Office Box 12"): bytes taken, 0
// when the record is full, -1.
int32_t EngTPP_IsPOB(EngTPPSent* sentence, const char* text, uint32_t offset);
// A street address with its unit, then the city, state and code.
int32_t EngTPP_IsPrimaryNSecondaryAddress(EngTPPSent* sentence, EngTPPToken* token, const char* text,
                                          uint32_t offset);
// Sets *flag to 1 and returns 1 when the position follows "at", "on" or
// "onto" (with "the", "a" or "an" between them allowed) written as the
// sentence's last word; else 0 with *flag unchanged.
int32_t EngTPP_IsAddress_F0(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t* flag);
// 1 when the first `count` candidates satisfy the rules of the pattern row;
// may set candidates' spoken names.
int32_t EngTPP_IsAddressPattern(EngTPPTppStrList* items, int32_t row, int32_t flag);
// The length of the unit number or numbers at the position ("4", "5-7", "B
// and C"), or -1; the first token is left in *token.
int32_t EngTPP_IsSecondaryAddressNums(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
// Writes the street candidates; 1, or 0 when the record is full.
int32_t EngTPP_Address_Insert2Sent(EngTPPSent* sentence);
int32_t EngTPP_Address_InsertSecondaryAddressNums(EngTPPSent* sentence, const EngTPPTppStr* item);

}  // namespace qx::eng
