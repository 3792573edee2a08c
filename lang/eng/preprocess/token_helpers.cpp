/*
 * Gives the recognisers their view of the tokens around a place in the text. The scanner reads
 * forwards, so for the left context the words before the place are copied out, cut into tokens
 * from the front, and the last few tokens kept. GetPrevTokens does this behind the ScanMemo of the
 * text, when there is one, so that asking again about a place need not scan again. For the right
 * context, ReadToken and ReadTokenAfter scan the text itself with the sentence's user dictionary.
 * The remaining helpers compare tokens or work on a sentence's words and consumed count.
 */
#include "lang/eng/preprocess/token_helpers.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"

namespace qx::eng {
namespace {

// The start of the copy of up to n words before `position` within at most
// max_bytes bytes, and the end of the last word (white space skipped).
struct PrevWords {
  const char* from;
  const char* to;
};
PrevWords FindPrevWords(const char* text_start, const char* position, int32_t n, size_t max_bytes) {
  const char* to = position;
  while (to > text_start && TppIsWhite(to[-1])) --to;
  // The copy never reaches further back than max_bytes before its end.
  const char* limit = static_cast<size_t>(to - text_start) > max_bytes ? to - max_bytes : text_start;
  // Moves back one word per pass. A word that crosses the limit is cut, so the copy may begin
  // inside a word.
  const char* from = to;
  for (int32_t word = 0; word < n && from > limit; ++word) {
    if (word > 0) {
      const char* gap = from;
      while (gap > limit && TppIsWhite(gap[-1])) --gap;
      // Only white space is left before this word, so `from` stays at the word and the copy has no
      // leading blanks.
      if (gap == limit) break;
      from = gap;
    }
    while (from > limit && !TppIsWhite(from[-1])) --from;
  }
  return {from, to};
}

// Cuts the copy into tokens and hands each to `keep`.
template <typename Keep>
bool Tokenise(const char* text, uint32_t offset, int32_t mode, Keep keep) {
  bool any = false;
  uint32_t position = 0;
  for (;;) {
    EngTPPToken token;
    // Without a text begin the scan bypasses the memo and sees no byte before the copy.
    const uint32_t taken = GetEojeolSameType(&token, text + position, offset + position, mode, nullptr);
    // The end token is not handed to `keep`, so the last token kept is a real one. A scan that
    // takes nothing must also stop the loop, which could not advance.
    if (taken == 0 || token.type == kTokenEnd) break;
    position += taken;
    keep(token);
    any = true;
  }
  return any;
}

}  // namespace

uint32_t GetMultiPrevEojeol(char* out, const char* text_start, const char* position, int32_t n) {
  out[0] = '\0';
  if (text_start == nullptr || position == nullptr || n < 1 || position <= text_start) return 0;
  // With the closing zero the copy fills at most the 30 * n bytes of `out`.
  const PrevWords words = FindPrevWords(text_start, position, n, static_cast<size_t>(30 * n - 1));
  if (words.from == words.to) return 0;
  const size_t length = static_cast<size_t>(words.to - words.from);
  std::memcpy(out, words.from, length);
  out[length] = '\0';
  // The distance includes the white space skipped before the position. For "ab cd  " with the
  // position at 7 and n = 1 the copy is "cd" and the result is 7 - 3 = 4, so offset - distance is
  // where "cd" starts.
  return static_cast<uint32_t>(position - words.from);
}

int32_t GetPrevToken(EngTPPToken* prev, const char* text, uint32_t offset, int32_t mode) {
  std::memset(prev, 0, sizeof *prev);
  return Tokenise(text, offset, mode, [&](const EngTPPToken& token) { *prev = token; }) ? 1 : 0;
}

int32_t GetPrevPrevToken(EngTPPToken* prevprev, EngTPPToken* prev, const char* text, uint32_t offset, int32_t mode) {
  std::memset(prevprev, 0, sizeof *prevprev);
  std::memset(prev, 0, sizeof *prev);
  bool have_prev = false;
  return Tokenise(text, offset, mode,
                  [&](const EngTPPToken& token) {
                    // In telephone mode a sign between two groups is passed over: after "555 -
                    // 1234" prev is "1234" and prevprev is still "555", because "-" is not copied
                    // into it.
                    if (have_prev && (mode != kScanTelephone || prev->type == kTokenLetters ||
                                      prev->type == kTokenDigits)) {
                      *prevprev = *prev;
                    }
                    *prev = token;
                    have_prev = true;
                  })
             ? 1
             : 0;
}

int32_t GetPrevPrevPrevToken(EngTPPToken* prev3, EngTPPToken* prev2, EngTPPToken* prev, const char* text,
                             uint32_t offset, int32_t mode) {
  std::memset(prev3, 0, sizeof *prev3);
  std::memset(prev2, 0, sizeof *prev2);
  std::memset(prev, 0, sizeof *prev);
  return Tokenise(text, offset, mode,
                  [&](const EngTPPToken& token) {
                    *prev3 = *prev2;
                    *prev2 = *prev;
                    *prev = token;
                  })
             ? 1
             : 0;
}

int32_t GetPrevTokenList(char (*list)[kPrevTokenTextSize], const char* text_start, const char* position,
                         int32_t mode) {
  for (int i = 0; i < kPrevTokenListSize; ++i) list[i][0] = '\0';
  if (text_start == nullptr || position == nullptr || position <= text_start) return 0;
  const PrevWords words = FindPrevWords(text_start, position, kPrevTokenListSize, 148);
  if (words.from == words.to) return 0;
  char copy[149];
  const size_t length = static_cast<size_t>(words.to - words.from);
  std::memcpy(copy, words.from, length);
  copy[length] = '\0';
  const auto offset = static_cast<uint32_t>(words.from - text_start);
  Tokenise(copy, offset, mode, [&](const EngTPPToken& token) {
    // Shifts the list by one to make room for the nearer token at index 0. Five words can give
    // more than five tokens; the farthest then drop off the end.
    std::memmove(list[1], list[0], sizeof list[0] * (kPrevTokenListSize - 1));
    std::memcpy(list[0], token.text, kPrevTokenTextSize - 1);
    list[0][kPrevTokenTextSize - 1] = '\0';
  });
  return 1;
}

namespace {

// The tokens of the last `words` (2 or 3) words before the place, read
// from their copy as GetPrevPrevPrevToken reads it; `any_mode` tells
// whether every mode reads each of them alike, and so the same tokens.
PrevTokens ReadPrevTokens(const char* text, uint32_t offset, int32_t words, int32_t mode, bool* any_mode) {
  // With no word before the place the tokens stay zeroed and any_mode stays true, as an empty
  // context is the same in each mode.
  PrevTokens tokens{};
  *any_mode = true;
  char copy[30 * 3];
  const uint32_t distance = GetMultiPrevEojeol(copy, text - offset, text, words);
  if (distance == 0 || distance > offset) return tokens;
  // Offsets in the tokens refer to the whole text, though the scan runs over the copy.
  const uint32_t from = offset - distance;
  uint32_t position = 0;
  for (;;) {
    EngTPPToken token;
    bool alike = false;
    const uint32_t taken = GetEojeolSameType(&token, copy + position, from + position, mode, nullptr, nullptr, &alike);
    if (taken == 0 || token.type == kTokenEnd) break;
    *any_mode = *any_mode && alike;
    position += taken;
    tokens.prev3 = tokens.prevprev;
    tokens.prevprev = tokens.prev;
    tokens.prev = token;
  }
  // Two words can hold three or more tokens, so prev3 may have been filled; a caller asking for
  // two words gets it zeroed.
  if (words < 3) std::memset(&tokens.prev3, 0, sizeof tokens.prev3);
  return tokens;
}

}  // namespace

PrevTokens GetPrevTokens(const char* text, uint32_t offset, int32_t words, int32_t mode) {
  // Brings any other count to 2 or 3. The copy buffer relies on at most 3, and the memo on a count
  // that is not 0, its mark for an empty slot.
  words = words < 3 ? 2 : 3;
  // The words before a place depend only on the text before it: within the
  // text a memo holds, they are read once per place and mode.
  ScanMemo* const memo = ScanMemo::For(text - offset);
  bool any_mode = false;
  if (memo == nullptr) return ReadPrevTokens(text, offset, words, mode, &any_mode);
  // The mode is not compared here, since this table takes only contexts that read alike in every
  // mode. A slot can hold another place, hence the test of the offset.
  const ScanMemo::WordsBefore& alike = memo->AnyModeWordsBeforeSlot(offset, words);
  if (alike.words == words && alike.offset == offset) return {alike.tokens[0], alike.tokens[1], alike.tokens[2]};
  ScanMemo::WordsBefore& in_mode = memo->WordsBeforeSlot(offset, mode, words);
  if (in_mode.words == words && in_mode.offset == offset && in_mode.mode == mode) {
    return {in_mode.tokens[0], in_mode.tokens[1], in_mode.tokens[2]};
  }
  const PrevTokens read = ReadPrevTokens(text, offset, words, mode, &any_mode);
  // One mode-dependent token is enough to send the whole context to the slot of its mode.
  ScanMemo::WordsBefore& slot = any_mode ? memo->AnyModeWordsBeforeSlot(offset, words) : in_mode;
  slot.offset = offset;
  slot.mode = mode;
  slot.words = words;
  slot.tokens[0] = read.prev3;
  slot.tokens[1] = read.prevprev;
  slot.tokens[2] = read.prev;
  return read;
}

EngTPPToken ReadToken(const EngTPPSent* sentence, const char* text, uint32_t offset, int32_t mode) {
  EngTPPToken token;
  // The text's start lets the scan use the memo and look at the byte before the token.
  GetEojeolSameType(&token, text, offset, mode, sentence->user_dict, text - offset);
  return token;
}

EngTPPToken ReadTokenAfter(const EngTPPSent* sentence, const EngTPPToken& token, const char* text, uint32_t offset,
                           int32_t mode) {
  EngTPPToken next{};
  // Nothing follows an end token or an unread one; the caller gets a zeroed token, for which
  // TokenExists is false.
  if (token.consumed == 0 || token.type == kTokenEnd) return next;
  GetEojeolSameType(&next, text + token.consumed, offset + token.consumed, mode, sentence->user_dict,
                    text - offset);
  return next;
}

bool TokenIs(const EngTPPToken& token, const char* text) {
  // The length test keeps a zeroed token from matching an empty string.
  return token.length > 0 && std::strcmp(token.text, text) == 0;
}

bool TokenIsI(const EngTPPToken& token, const char* text) {
  return token.length > 0 && zr_strcasecmp(token.text, text) == 0;
}

bool IsOneSign(const EngTPPToken& token, char sign) {
  return (token.type == kTokenSigns || token.type == kTokenMark) && token.length == 1 && token.text[0] == sign;
}

uint32_t GetOffsetOfSentTo(const EngTPPSent* sentence) { return sentence->consumed; }

int32_t GetPreviousSpace(EngTPPToken token) {
  // The scanner sets newline to 1 just for a single line feed, so that one is taken off: blank,
  // line feed, blank gives 3 - 1 = 2.
  return static_cast<int32_t>(token.blanks) - static_cast<int32_t>(token.newline);
}

void GetSubOrgText(char* out, const char* text, const EngTPPSent* sentence) {
  // `out` needs room for the consumed bytes and the closing zero.
  size_t n = 0;
  for (uint32_t i = 0; i < sentence->consumed && text[i] != '\0'; ++i) {
    if (text[i] != '\r') out[n++] = text[i];
  }
  out[n] = '\0';
}

void ConcatPunctuation(EngTPPSent* sentence, int32_t index, char byte, uint32_t extra) {
  // The input counts as consumed even when the byte is not appended below, or the index is out of
  // range.
  sentence->consumed += extra;
  if (index < 0 || index >= kTppMaxWords) return;
  EngTPPWord& word = sentence->words[index];
  const size_t length = strnlen(word.text, kTppTextSize - 1);
  if (length > 28 || (length > 0 && std::strchr(".?!;,", word.text[length - 1]) != nullptr)) return;
  word.text[length] = byte;
  word.text[length + 1] = '\0';
  word.text_length = static_cast<uint32_t>(length + 1);
}

void GetResult(char* out, const EngTPPSent* sentence) {
  // MyStrCat appends, so the buffer has to start as an empty string.
  out[0] = '\0';
  for (int32_t i = 0; i < sentence->word_count && i < kTppMaxWords; ++i) MyStrCat(out, sentence->words[i].text);
}

int32_t GetMatchSentNdx(const EngTPPSent* sentence, const char* text, int32_t back) {
  const int32_t count = sentence->word_count;
  // With 5 words and back = 1 the indexes 4 and 3 are tried, the later word first.
  for (int32_t i = count - 1; i >= 0 && i >= count - 1 - back; --i) {
    if (zr_strcasecmp(sentence->words[i].text, text) == 0) return i;
  }
  return -1;
}

}  // namespace qx::eng
