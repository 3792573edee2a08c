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

int32_t CFrTPP_IsURLContinue(CFrTPPSent* record, const char* text, uint32_t offset);
int32_t CFrTPP_IsSayAs(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsURL(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsFraction(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
int32_t CFrTPP_IsExpression(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

}  // namespace qx::cfr
