// The telephone number reader of the English preprocessor's chain: digit
// groups joined by blanks, '-', '.', '/' and brackets, with an optional '+'
// and country code, a marker word before them ("Tel", "FAX", "(PH)") and an
// extension after them ("ext. 12"). Groups are read mostly digit by digit
// with "zero" (or "oh" where the language says it so), a comma-level pause
// between them. Every word has category 27.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: bytes taken, 0 when the sentence record is full, -1 when
// the text is neither a telephone number nor a marker.
int32_t EngTPP_IsTelephone(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// The words of one digit group: four digits ending in "00" as a year
// ("nineteen hundred"), three ending in "00" as a cardinal ("five hundred"),
// anything else digit by digit with "zero", or "oh" where the language says
// the digit so. `out` holds kReadingSize bytes.
void Convert2PhoneNum(char* out, const char* digits);

// Digit-group checks; `nanp` is 1 for the North American plan (country 1).
int32_t IsCountryCode(const char* text);
int32_t IsAreaCode(const char* text, int32_t nanp);
int32_t IsLocalExchangeNum(const char* text, int32_t nanp);
int32_t IsSubscriberNum(const char* text);

}  // namespace qx::eng
