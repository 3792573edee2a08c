// Small helpers shared by the entity readers (dates, times, operators,
// telephone numbers, money, measures): the tokens around a position, French
// case-insensitive word comparison and the punctuation test of neighbouring
// tokens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The last token (`last`) and the one before it (`before_last`) among the up
// to two blank-separated words that end just before `position` of
// `sentence`, scanned in `mode`. A token's blanks count the blanks before it
// inside that window; the first token of the window also gets the blanks
// that separate it from the word before. Absent tokens are left cleared
// (length 0). Returns the number of tokens found (0 to 2).
int32_t GetPrevTwoTokens(CFrTPPToken* before_last, CFrTPPToken* last, const char* sentence, uint32_t position,
                         int32_t mode);

// Scans the token that follows `previous` (which was read at `text`, whose
// offset is `offset`): the result is read at text + previous.consumed.
// Returns the input position (relative to `text`) just past the new token.
uint32_t ScanAfter(CFrTPPToken* out, const char* text, uint32_t offset, uint32_t at, int32_t mode);

// Case-insensitive equality that knows every French capital (À Â Ç È É Ê Ë
// Î Ï Ô Ù Û Ü Œ Ÿ ...), so that "août" equals "AOÛT".
bool FrenchCaseEqual(const char* a, const char* b);

// 1 when the token is one sign of the punctuation set the readers test
// neighbours against (comma, colon, apostrophe, parentheses, angle
// brackets, double quote, period, question and exclamation marks,
// semicolon) or the in-band markup point code.
bool IsPunctuationToken(const CFrTPPToken& token);

// Whether a word or a sign written after this byte starts a new word of a
// command line or a path: after a blank (a no-break space too), an opening
// bracket or a quote ("« -i", "(./configure", "[-S").
bool OpensWordAfter(uint8_t before);

// Copies `text` into `out` (size bytes), cut to size - 1 bytes.
void CopyBounded(char* out, size_t size, const char* text);

// True when every byte of the (non-empty) text is an ASCII digit.
bool IsDigitsText(const char* text);

// Compares two digit strings by value without converting them (any
// length): negative, 0 or positive. Non-digit bytes are ignored.
int32_t CompareDigitValues(const char* a, const char* b);

// The end offset of the input a token covers (its text may be shorter).
inline uint32_t TokenInputEnd(const CFrTPPToken& token) { return token.start + (token.consumed - token.blanks); }

inline bool IsSingleSign(const CFrTPPToken& token, char sign) {
  return token.length == 1 && token.text[0] == sign;
}

// 1 when `word` equals one of the `count` words of `list` (FrenchCaseEqual).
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
