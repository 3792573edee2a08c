// Looking back from a position: the words before it copied out and cut into
// tokens (without user dictionary), for the recognisers' left context; and a
// few helpers on a sentence's words.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Copies the text of up to n blank-separated words before `position` into
// `out` (30 * n bytes): the white space right before the position is
// skipped, the copy holds at most 30 * n - 1 bytes and starts at
// `text_start` at the earliest. Returns the distance from the copy's start to
// the position, 0 (and an empty copy) when only white space precedes it.
// Tokenise the copy with the offset (offset of position) - distance.
uint32_t GetMultiPrevEojeol(char* out, const char* text_start, const char* position, int32_t n);

// Tokenise `text` (a copy) in `mode` and keep its last token (prev), its
// last two (prevprev, prev), its last three; the records are zeroed first.
// In mode 6 only a letter or digit token is kept as prevprev. 1, or 0 for a
// text without tokens.
int32_t GetPrevToken(EngTPPToken* prev, const char* text, uint32_t offset, int32_t mode);
int32_t GetPrevPrevToken(EngTPPToken* prevprev, EngTPPToken* prev, const char* text, uint32_t offset, int32_t mode);
int32_t GetPrevPrevPrevToken(EngTPPToken* prev3, EngTPPToken* prev2, EngTPPToken* prev, const char* text,
                             uint32_t offset, int32_t mode);

// The token texts of the up to five words before `position` (at most 148
// bytes of them), the nearest first, into five 30-byte buffers. 1, or 0
// when there is no word.
inline constexpr int kPrevTokenListSize = 5;
inline constexpr int kPrevTokenTextSize = 30;
int32_t GetPrevTokenList(char (*list)[kPrevTokenTextSize], const char* text_start, const char* position,
                         int32_t mode);

// Without a caller in the engine.
uint32_t GetOffsetOfSentTo(const EngTPPSent* sentence);
int32_t GetPreviousSpace(EngTPPToken token);
// The sentence's bytes of `text` without carriage returns.
void GetSubOrgText(char* out, const char* text, const EngTPPSent* sentence);
// Adds `extra` to the consumed count and appends the byte to word `index`
// unless its text already ends in one of ".?!;," or is longer than 28 bytes.
void ConcatPunctuation(EngTPPSent* sentence, int32_t index, char byte, uint32_t extra);
// The word texts joined with blanks.
void GetResult(char* out, const EngTPPSent* sentence);
// The last of the last back + 1 words whose text equals `text` ignoring case, or -1.
int32_t GetMatchSentNdx(const EngTPPSent* sentence, const char* text, int32_t back);

}  // namespace qx::eng
