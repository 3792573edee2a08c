// The writer of a stretch of URL text: user-dictionary entries, letter
// words, digits read one by one and the names of the URL signs.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// Writes the URL words of `text` (category 8), each with the span start ..
// end of the whole text; a letter word of fewer than 3 characters is
// spelled, a longer one takes `letter` as its second class letter. Returns
// the text length, or 0 when the record filled up.
int32_t InsertURL2Sent(CFrTPPSent* record, const char* text, uint32_t start, uint32_t end, int32_t ignored,
                       char letter);

}  // namespace qx::cfr
