// The symbol recogniser of the chain: two-byte symbols read from the symbol
// tables, a few signs read by name ("at", "and", "number", "to", "less
// than"), an apostrophe joined with the word before it ("goin'", "boss'",
// "Company's"), commas, colons, brackets and quotes turned into phrase
// breaks on the word before, bracketed text shorter than the configured
// length left out, and every other sign taken without a word.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Recogniser contract (bytes taken, 0 record full, -1 for an empty token or
// one that is no sign and no high character); `sentence_end` is the
// dispatcher's sentence-end mark (0 while none was seen). Reads the token
// into `token`.
int32_t EngTPP_IsSymbol(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset,
                        int32_t sentence_end);

}  // namespace qx::eng
