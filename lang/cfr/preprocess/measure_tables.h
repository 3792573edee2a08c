// The measure reader's tables: unit abbreviations in three sets (exact
// units, units of measure patterns, units read only with a context clue),
// each a case-insensitive and a case-sensitive table; the full unit names;
// the degree sign, superscripts and "sq"/"cu"; and the clue words of the
// one-letter units. Case-insensitive tables are in zr_strcasecmp order,
// case-sensitive ones in byte order.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/tpp_tables.h"

namespace qx::cfr {

extern const MsrMapRec CFRTPP_MSR_ABBR_EXACT_CI_TBL[];
extern const int32_t CFRTPP_MSR_ABBR_EXACT_CI_TBLLEN;
extern const MsrMapRec CFRTPP_MSR_ABBR_EXACT_CS_TBL[];
extern const int32_t CFRTPP_MSR_ABBR_EXACT_CS_TBLLEN;
extern const MsrMapRec CFRTPP_MSR_ABBR_PTN_CI_TBL[];
extern const int32_t CFRTPP_MSR_ABBR_PTN_CI_TBLLEN;
extern const MsrMapRec CFRTPP_MSR_ABBR_PTN_CS_TBL[];
extern const int32_t CFRTPP_MSR_ABBR_PTN_CS_TBLLEN;
extern const MsrMapRec CFRTPP_MSR_ABBR_CTX_CI_TBL[];
extern const int32_t CFRTPP_MSR_ABBR_CTX_CI_TBLLEN;
extern const MsrMapRec CFRTPP_MSR_ABBR_CTX_CS_TBL[];
extern const int32_t CFRTPP_MSR_ABBR_CTX_CS_TBLLEN;
extern const MsrMapRec CFRTPP_MSR_FULL_TBL[];
extern const int32_t CFRTPP_MSR_FULL_TBLLEN;

// The degree sign ("degré", plural ending and gender as in the currency
// signs), the superscripts ² and ³ ("carré", "cube") and the words "sq" and
// "cu" (the plural field holds the power digit).
extern const CharMapRec CFRTPP_MSR_SYM_TBL[];
extern const int32_t CFRTPP_MSR_SYM_TBLLEN;
extern const MsrMapRec CFRTPP_MSR_ABBR_SUPERSCRIPTION_TBL[];
extern const int32_t CFRTPP_MSR_ABBR_SUPERSCRIPTION_TBLLEN;
extern const char* const CFRTPP_MEASURE_PTN_TBL[];
extern const int32_t CFRTPP_MEASURE_PTN_TBLLEN;

extern const char* const CFRTPP_CLUE_ELECTRIC_POWER_TBL[];
extern const int32_t CFRTPP_CLUE_ELECTRIC_POWER_TBLLEN;
extern const char* const CFRTPP_CLUE_LENGTH_TBL[];
extern const int32_t CFRTPP_CLUE_LENGTH_TBLLEN;
extern const char* const CFRTPP_CLUE_POWER_TBL[];
extern const int32_t CFRTPP_CLUE_POWER_TBLLEN;
extern const char* const CFRTPP_CLUE_TEMPERATURE_TBL[];
extern const int32_t CFRTPP_CLUE_TEMPERATURE_TBLLEN;
extern const char* const CFRTPP_CLUE_WEIGHT_TBL[];
extern const int32_t CFRTPP_CLUE_WEIGHT_TBLLEN;
// The words that may follow a time; clues of the unit "s".
extern const char* const CFRTPP_MSR_SECOND_CLUE_TBL[];
extern const int32_t CFRTPP_MSR_SECOND_CLUE_TBLLEN;

// The six unit-abbreviation tables, in the order exact CI, exact CS,
// pattern CI, pattern CS, context CI, context CS; empty for another index.
MsrTable MeasureAbbreviationTable(int32_t index);

}  // namespace qx::cfr
