// Three recognisers of the chain: sentence ends (with the rule-based
// boundary test), social security numbers read group by group, and signs
// and symbols (commas as breaks, comparisons and ':' between numbers, a sign
// between quotation marks, "©" before a year and "®").
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// > 0 a sentence end, consumed; 0 not one (the chain goes on); < 0 skip that
// many bytes without a word.
int32_t CFrTPP_IsSentEnd(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
// 'P' (80) when the sign at the token ends the sentence, 'N' (78) when not.
int32_t CFrTPP_IsSBD(CFrTPPToken* token, const char* text, uint32_t offset);
// The boundary rules over the token before the sign (null when none), the
// sign and the token after it: 'P' boundary, 'N' none, 'A' undecided.
int32_t AdjustSBDRule(const CFrTPPToken* previous, const CFrTPPToken& sign, const CFrTPPToken& next);

int32_t CFrTPP_IsSocialSecurity(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);
// Writes the candidates of the record's list as words; 1, or 0 when full.
int32_t CFrTPP_SSN_Insert2Sent(CFrTPPSent* record);

int32_t CFrTPP_IsSymbol(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

}  // namespace qx::cfr
