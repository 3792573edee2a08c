// The abbreviation recogniser of the chain: titles with names and initials
// (titles.h), letters followed by a number ("MP3", "B52"), and common
// abbreviations: context rules for "Vol", "No", "pp", "Co", "Dr", "St",
// "Ste", "Ctr", "Pkwy", "w/", "Mr", "Mrs" and "Ms", then the two built-in
// abbreviation tables. Words have category 22.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Recogniser contract: bytes taken, 0 record full, -1 no abbreviation.
int32_t EngTPP_IsAbbreviation(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
// Letters immediately followed by digits; the same contract.
int32_t EngTPP_IsBrandAbbr(EngTPPSent* sentence, const char* text, uint32_t offset);
// The context rules and the tables; the same contract.
int32_t EngTPP_IsCommonAbbr(EngTPPSent* sentence, const char* text, uint32_t offset);

}  // namespace qx::eng
