// Small helpers of the entity readers (telephone numbers, money, measures):
// token tests, a case-insensitive word comparison that folds the French
// accented capitals, and the words around a position that the clue tests
// look at.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The end offset of the input a token covers (its text may be shorter).
inline uint32_t TokenInputEnd(const CFrTPPToken& token) { return token.start + (token.consumed - token.blanks); }

inline bool IsSingleSign(const CFrTPPToken& token, char sign) {
  return token.length == 1 && token.text[0] == sign;
}

// 1 when the text is not empty and only ASCII digits.
bool IsDigitsOnly(const char* text);

// Equal up to the case of ASCII letters and of the Windows-1252 letters
// 0xC0 to 0xDE (0xD7 apart).
bool FoldEquals(const char* a, const char* b);

// 1 when `word` equals one of the `count` words of `list` (FoldEquals).
bool InWordList(const char* const* list, int32_t count, const char* word);

// Up to `wanted` (at most 5) tokens before `position` of `sentence` in a
// scanner mode, nearest first, without crossing a line break; returns how
// many were found.
int32_t TokensBefore(CFrTPPToken* out, int32_t wanted, const char* sentence, uint32_t position, int32_t mode);

// Up to `wanted` (at most 5) tokens from `text` (offset `offset`) on,
// stopping at a paragraph break or the end; returns how many were found.
int32_t TokensAfter(CFrTPPToken* out, int32_t wanted, const char* text, uint32_t offset, int32_t mode);

// Copies a token or entry text into a candidate entry's text (cut to fit).
void CopyEntryText(CFrTPPTppStr* entry, const char* text);

}  // namespace qx::cfr
