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

// The recognisers' view of the tokens around a position. A token that does
// not exist is zeroed (type 0, length 0).
struct PrevTokens {
  EngTPPToken prev3;
  EngTPPToken prevprev;
  EngTPPToken prev;
};
// The tokens of the last `words` (2 or 3) blank-separated words before the
// position at `text` (offset `offset` in the text that starts at
// text - offset), read in `mode`: prev the nearest.
PrevTokens GetPrevTokens(const char* text, uint32_t offset, int32_t words, int32_t mode);
// The token at `text` read in `mode` with the sentence's user dictionary.
EngTPPToken ReadToken(const EngTPPSent* sentence, const char* text, uint32_t offset, int32_t mode);
// The token behind `token`, which was read at `text`.
EngTPPToken ReadTokenAfter(const EngTPPSent* sentence, const EngTPPToken& token, const char* text, uint32_t offset,
                           int32_t mode);
inline bool TokenExists(const EngTPPToken& token) {
  return token.type != kTokenNone && token.type != kTokenEnd && token.consumed > 0;
}
inline bool TokenAttached(const EngTPPToken& token) { return token.blanks == 0; }
// The token's text is exactly the given one, or equals it ignoring case.
bool TokenIs(const EngTPPToken& token, const char* text);
bool TokenIsI(const EngTPPToken& token, const char* text);
// A sign token of one character (or a single sentence mark).
bool IsOneSign(const EngTPPToken& token, char sign);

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
