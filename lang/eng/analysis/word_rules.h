// The table of the homograph word rules: the words with rules of their own
// and the rule of each, sorted case-insensitively for the search.
#pragma once

#include <cstdint>

namespace qx::eng {

// A homograph node with its neighbours, as the rules see it.
class Rules;

struct WordRule {
  const char* word;
  int32_t (*rule)(const Rules&);
};

extern const WordRule ETA_WORD_RULE_TBL[];
extern const int32_t ETA_WORD_RULE_TBLLEN;

}  // namespace qx::eng
