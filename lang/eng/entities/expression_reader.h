// The expression reader of the English preprocessor's chain: short
// arithmetic expressions of numbers and variables ("x", "2x") joined by one
// operator, with round and curly brackets and power marks ("3+4=7", "x+1=2",
// "(3+4)=7"). A longer expression is read in steps of operand, operator,
// operand, each step going on from the last word of the one before. Every
// word has category 29.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: bytes taken, 0 when the sentence record is full, -1 when
// the text is not an expression.
int32_t EngTPP_IsExpression(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// 1 when the two tokens from `position` bytes after the position are an
// operator ("+*=/-") and a number, each without a blank (the expression goes
// on); they are copied into `next1` and `next2` when given.
int32_t EngTPP_IsExpression_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side,
                                 uint32_t position, EngTPPToken* next1, EngTPPToken* next2);

}  // namespace qx::eng
