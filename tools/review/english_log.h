// The analysis log of the English libraries (US and British), read into
// sentences of words with their phones and analyser flags.
#pragma once

#include <string_view>
#include <vector>

#include "review_language.h"

namespace qx::review {

// The log of one call: each sentence starts with a line of the call's whole
// text, then one line per word, "TEXT(BREAK) [ PHONES ] (FLAGS)  (START
// END)"; START and END are the word's bytes in that text, which give the
// sentence's text. `charset` is the library's encoding.
std::vector<Sentence> ParseEnglishLog(std::string_view log, const char* charset);

}  // namespace qx::review
