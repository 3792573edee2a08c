// The recognisers of the chain whose readers are not part of this library
// yet (URLs, say-as, dates, times, currency, telephone numbers, measures,
// fractions, expressions, operators). Each answers "not mine" (-1), so that
// the chain goes on to the next one; the measure-gender test answers that it
// holds no such word. They keep the recogniser contract, so that each
// reader replaces its seam here without touching the chain.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

int32_t CFrTPP_IsSayAs(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsDate(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsTime(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsCurrency(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsTelephone(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsMeasure(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsOperator(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// 1 when the text at the position is a unit of the measure tables, with
// `gender` set to 'F' for a feminine one; 0 otherwise.
int32_t CFrTPP_GetGenderTypeInMSRTbl(const char* text, uint32_t offset, char* gender);

// The six unit-abbreviation tables of the combined dictionaries, in the
// order exact CI, exact CS, pattern CI, pattern CS, context CI, context CS;
// empty until the measure reader brings them.
MsrTable MeasureAbbreviationTable(int32_t index);

// The reading of one digit group of a telephone or social-security number
// into `out` (cleared first).
void Convert2PhoneNum(char* out, size_t capacity, const char* digits);

}  // namespace qx::cfr
