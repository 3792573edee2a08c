// Written abbreviations expanded into their French words ("Mme" "madame",
// "p.ex." "par exemple", "av. j.-c." "avant jésus-christ"), model and brand
// names of letters and a number ("A380"), and the abbreviation gender test
// of the number reader.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

int32_t CFrTPP_IsAbbreviation(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
// Single capitals each followed by a period ("M.A.R.S.", "U.S.A.", "F.B.I"):
// an acronym whose letters are named, without the periods, unless the
// tables hold it ("S.A", "N.B"). The last period is the acronym's before a
// word in small letters or a comma, else it is left to end the sentence.
int32_t CFrTPP_IsDottedCapitals(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsBrandAbbr(CFrTPPSent* record, const char* text, uint32_t offset);
// 1 when the text at the position is an abbreviation of the tables, with
// `gender` (may be null) set to 'F' for a feminine row; 0 otherwise.
int32_t CFrTPP_GetGenderTypeInAbbrTbl(const char* text, uint32_t offset, char* gender);
// "c/" "con", "p/" "para", "t." before a number "tomo".
int32_t CFrTPP_IsCommonAbbreviation(CFrTPPSent* record, const char* text, uint32_t offset);

}  // namespace qx::cfr
