// The longest-key walk of the multi-key table search, shared by the front
// ends that have one: the first word is searched alone, then the letter
// tokens after it are joined to it one at a time (a hyphen that touches the
// previous word is passed over, a period that touches it is appended) and
// every joined key is searched again. The front end supplies its own token
// scanner and table search, so this header pulls in nothing of either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qx::eng::table_search {

// What the walk needs to know of the next token.
struct JoinToken {
  uint32_t taken;    // input bytes the scanner used; 0 ends the walk
  uint32_t blanks;   // blanks before the token
  bool letters;      // a run of letters
  const char* text;  // the token's text
  size_t length;     // its length
};

// The rules in which the front ends differ.
struct JoinRules {
  size_t max_length;            // longest joined key (a NUL follows)
  bool period_after_any_word;   // a touching '.' joins after any key, not only after one letter
};

// `scan(at)` reads the token at `at` (relative to the text); `search(key)`
// gives the row of a key or -1. Returns the row of the longest matching key
// of at most `max_words` words, with *position moved past its last word.
template <typename Scan, typename Search>
int32_t LongestJoinedMatch(const char* first_word, int32_t max_words, const JoinRules& rules, uint32_t* position,
                           Scan scan, Search search) {
  char key[64];
  const size_t limit = rules.max_length < sizeof key - 1 ? rules.max_length : sizeof key - 1;
  size_t length = strnlen(first_word, limit);
  std::memcpy(key, first_word, length);
  key[length] = '\0';
  int32_t best = search(key);
  uint32_t best_position = *position;
  uint32_t at = *position;
  for (int32_t words = 1; words < max_words;) {
    const JoinToken token = scan(at);
    if (token.taken == 0) break;
    if (!token.letters && token.blanks == 0 && token.length == 1 && token.text[0] == '-') {
      at += token.taken;  // "kilo-meter": the hyphen is passed over
      continue;
    }
    if (!token.letters && token.blanks == 0 && token.length == 1 && token.text[0] == '.' &&
        (rules.period_after_any_word || length == 1) && length + 1 <= limit) {
      key[length++] = '.';  // "Cap. Fed": the period stays with its word
      key[length] = '\0';
      at += token.taken;
      continue;
    }
    if (!token.letters || token.blanks > 1) break;
    const size_t joined = length + 1 + token.length;
    if (joined > limit) break;
    key[length] = ' ';
    std::memcpy(key + length + 1, token.text, token.length);
    key[joined] = '\0';
    length = joined;
    at += token.taken;
    ++words;
    const int32_t row = search(key);
    if (row >= 0) {
      best = row;
      best_position = at;
    }
  }
  if (best >= 0) *position = best_position;
  return best;
}

}  // namespace qx::eng::table_search
