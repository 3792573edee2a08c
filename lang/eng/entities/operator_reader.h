// The operator reader of the English preprocessor's chain: a single sign
// between other words, spoken by what stands around it: '=' "equals", '+'
// "plus" ("plus minus"), '*' "times", the multiplication sign "by" or "x",
// '/' "per", "per" and a unit, or "slash", '-' "minus", "dash", "to",
// "through", or nothing (some with a pause after the word before). Every
// word has category 23.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: the bytes of the sign and what it took with it (a '-'
// after '+', a unit after "per"), whether or not a word was written; 0 when
// the sentence record is full; -1 when the token is none of its signs, or
// the multiplication sign after a measure lacks the tokens it needs.
int32_t EngTPP_IsOperator(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

}  // namespace qx::eng
