// The French reader of the signs "=", "+", "/" and "-": "égal", "plus"
// (and "plus moins"), "par" with a unit or "barre oblique" for a slash, and
// for a hyphen "moins", "tiret", "à" (a range) or no word at all (a hyphen
// between words, which only marks a boundary on the word before it).
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The chain's operator recogniser: bytes consumed (with or without words),
// 0 when the sentence is full, -1 when the token is not one of the four
// signs or a hyphen has nothing after it.
int32_t CFrTPP_IsOperator(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset);

}  // namespace qx::cfr
