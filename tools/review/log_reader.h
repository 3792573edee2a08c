// The analysis logs of the language libraries, read into sentences.
#pragma once

#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "review_language.h"

namespace qx::review {

// One call's log: each sentence starts with a line of the call's whole
// text, then one line per word that `word_line` matches, its first group
// the word as written and its 5th and 6th groups the word's first and last
// byte in that text (which give the sentence's text). `take_word` fills the
// rest of the word from the match. Where `take_follower` is set, the line
// after each word line belongs to that word. `charset` is the library's
// encoding; a sentence the library read as nothing is left out.
std::vector<Sentence> ReadLog(std::string_view log, const std::regex& word_line, const char* charset,
                              const std::function<void(const std::smatch&, Word*)>& take_word,
                              const std::function<void(const std::string&, Word*)>& take_follower = nullptr);

}  // namespace qx::review
