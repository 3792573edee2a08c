// Looking back in the sentence text from a position: the blank-separated
// word that ends just before it, and its last tokens in a scanner mode.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"

namespace qx::cfr {

// Fills `last` with the last non-empty token (and `before_last`, when given,
// with the one before it) of the blank-separated word that ends just before
// `position` of `sentence` (trailing blanks skipped, not past a line break or
// the text start, at most 29 bytes), scanned in `mode` with offsets in the
// sentence. Returns the number of tokens found (0, 1 or 2); a token not found
// is left cleared.
int32_t GetPrevWordTokens(CFrTPPToken* last, CFrTPPToken* before_last, const char* sentence, uint32_t position,
                          int32_t mode);

}  // namespace qx::cfr
