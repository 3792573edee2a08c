// The French expression reader of the preprocessor's chain: a term, an
// operator and a term ("2x3", "(2+3)", "3<=4", "x2+y2"), written as French
// words of category 17 ("deux par trois", "parenthèse ouvrante deux plus
// trois parenthèse fermante"). A chain of steps written without blanks
// ("5-3+1") is read step by step, each later step carrying over the last
// term of the one before it.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The kind strings of an expression.
extern const char* const CFRTPP_EXPRESSION_PTN_TBL[];
extern const int32_t CFRTPP_EXPRESSION_PTN_TBLLEN;

// The chain's expression recogniser: bytes consumed, 0 when the record
// filled up, -1 when the text at the position is no expression.
int32_t CFrTPP_IsExpression(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// Writes a variable ("x2", "ab"): letters spelled, numbers read as
// cardinals, superscripts by name, each word over start .. end. 1, 0 when
// the record filled up.
int32_t InsertVariable2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end);

}  // namespace qx::cfr
