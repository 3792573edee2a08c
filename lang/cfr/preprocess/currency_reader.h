// Amounts of money: a number with a currency sign ("$5", "5 €"), an ISO
// code ("CAD 5"), a French currency name ("5 euros"), a country short name
// beside the sign ("US$5"), a magnitude word or letter ("5 M$ US"),
// parentheses ("5 (CAD)") and lists or ranges of amounts before a code or a
// name ("5, 10 et 20 CAD"). The number takes the currency's gender; the
// currency name its plural.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

extern const char* const CFRTPP_CURRENCY_PTN_TBL[];
extern const int32_t CFRTPP_CURRENCY_PTN_TBLLEN;

// The recogniser: the bytes from the position to the end of the last entry
// used, 0 when the sentence is full, -1 when there is no amount.
int32_t CFrTPP_IsCurrency(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// The length (from `text`) of a list "5, 10 et 20" or of a range "5-10",
// "5 à 10" starting with the number token at `text`; -1 when there is none.
int32_t CFrTPP_Currency_IsContinuousNums(CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_Currency_IsRangeNums(CFrTPPToken* token, const char* text, uint32_t offset);

// Writes the amount of the list's entries (the sentence text re-read for a
// list of amounts): 1 done, 0 when the sentence is full.
int32_t CFrTPP_Currency_Insert2Sent(CFrTPPSent* record, const CFrTPPTppStrList& list, const char* sentence);

// Writes the words of a list or range entry (its span re-read): numbers
// with the gender, "et" for '&' and '/', "à" for dashes. 1, or 0 when full.
int32_t CFrTPP_Currency_InsertNums(CFrTPPSent* record, const CFrTPPTppStr& entry, const char* sentence,
                                   int16_t gender, uint32_t category);

// The plural of a name by its plural field: "-s" appends "s", a whole word
// replaces the name, an empty field keeps it.
void MakeCurrencyPlural(char* out, size_t capacity, const char* singular, const char* plural_field);

}  // namespace qx::cfr
