/*
 * Walks over the tokens on either side of a position and compares or copies short texts for its
 * callers. The backward walks rest on GetPrevWordTokens and restart from the start of the token
 * just found; the forward ones rest on GetEojeolSameType and add up the bytes it used. No state is
 * kept between calls: tokens go into the caller's storage, and the count returned by a walk tells
 * how many of them are filled.
 */
#include "lang/cfr/preprocess/entity_context.h"

#include <cstring>

#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/preprocess/lookback.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The digits of `text` without leading zeros, into `out` (at most size - 1).
size_t SignificantDigits(char* out, size_t size, const char* text) {
  size_t n = 0;
  bool leading = true;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') continue;
    // Leading zeros are dropped, so "007" gives "7", and a text of zeros alone gives the empty
    // string with length 0.
    if (leading && *p == '0') continue;
    leading = false;
    if (n + 1 < size) out[n++] = *p;
  }
  out[n] = '\0';
  return n;
}

}  // namespace

int32_t GetPrevTwoTokens(CFrTPPToken* before_last, CFrTPPToken* last, const char* sentence, uint32_t position,
                         int32_t mode) {
  CFrTPPToken near{};
  CFrTPPToken near_before{};
  // Both results are cleared before the checks, so an early return leaves no stale token behind.
  if (before_last != nullptr) *before_last = CFrTPPToken{};
  if (last != nullptr) *last = CFrTPPToken{};
  if (sentence == nullptr || last == nullptr) return 0;
  const int32_t found = GetPrevWordTokens(&near, &near_before, sentence, position, mode);
  if (found == 0) return 0;
  // The blanks before the nearest word (not past a line break).
  uint32_t word_start = found == 2 ? near_before.start : near.start;
  uint32_t blanks = 0;
  while (word_start > 0 && IsBlank(sentence[word_start - 1])) {
    --word_start;
    ++blanks;
  }
  if (found == 2) {
    *last = near;
    if (before_last != nullptr) *before_last = near_before;
    return 2;
  }
  near.blanks = blanks;
  *last = near;
  // Without blanks the word opens the sentence or follows some other byte, such as a line break,
  // and no earlier word is looked for.
  if (before_last == nullptr || blanks == 0) return 1;
  CFrTPPToken far{};
  if (GetPrevWordTokens(&far, nullptr, sentence, word_start, mode) == 0) return 1;
  *before_last = far;
  return 2;
}

uint32_t ScanAfter(CFrTPPToken* out, const char* text, uint32_t offset, uint32_t at, int32_t mode) {
  *out = CFrTPPToken{};
  // The scan gets offset + at along with text + at; the two must move together for the token's
  // offsets to stay those of the sentence.
  const uint32_t used = GetEojeolSameType(out, text + at, offset + at, mode);
  return at + used;
}

bool FrenchCaseEqual(const char* a, const char* b) {
  // A null never equals anything, not even another null, so word lists may hold null rows.
  if (a == nullptr || b == nullptr) return false;
  for (;; ++a, ++b) {
    const uint8_t x = LowerFrenchByte(static_cast<uint8_t>(*a));
    const uint8_t y = LowerFrenchByte(static_cast<uint8_t>(*b));
    if (x != y) return false;
    if (x == 0) return true;
  }
}

bool IsPunctuationToken(const CFrTPPToken& token) {
  // The empty token must go first: strchr also finds the terminating zero, so an empty text would
  // count as punctuation.
  if (token.length == 0) return false;
  if (token.text[0] == '\xA2' && token.text[1] == '\xFE') return true;
  return std::strchr(",:'()<>\".?!;", token.text[0]) != nullptr;
}

void CopyBounded(char* out, size_t size, const char* text) {
  if (out == nullptr || size == 0) return;
  size_t n = 0;
  if (text != nullptr) {
    while (text[n] != '\0' && n + 1 < size) {
      out[n] = text[n];
      ++n;
    }
  }
  out[n] = '\0';
}

bool IsDigitsText(const char* text) {
  if (text == nullptr || *text == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

int32_t CompareDigitValues(const char* a, const char* b) {
  char x[64];
  char y[64];
  const size_t nx = SignificantDigits(x, sizeof(x), a);
  const size_t ny = SignificantDigits(y, sizeof(y), b);
  // Without leading zeros the longer number is the larger: "007" against "12" compares lengths 1
  // and 2 and gives -1. At equal lengths the byte order of strcmp is the numeric order.
  if (nx != ny) return nx < ny ? -1 : 1;
  const int diff = std::strcmp(x, y);
  return diff < 0 ? -1 : (diff > 0 ? 1 : 0);
}

namespace {
constexpr int32_t kMaxContextTokens = 5;
}  // namespace

bool InWordList(const char* const* list, int32_t count, const char* word) {
  if (list == nullptr || word == nullptr || word[0] == '\0') return false;
  for (int32_t i = 0; i < count; ++i) {
    if (FrenchCaseEqual(list[i], word)) return true;
  }
  return false;
}

int32_t TokensBefore(CFrTPPToken* out, int32_t wanted, const char* sentence, uint32_t position, int32_t mode) {
  if (out == nullptr || sentence == nullptr) return 0;
  // The cap bounds the writes as well: `out` needs room for the smaller of `wanted` and 5 tokens.
  if (wanted > kMaxContextTokens) wanted = kMaxContextTokens;
  int32_t found = 0;
  uint32_t at = position;
  while (found < wanted && at > 0) {
    CFrTPPToken last{};
    if (GetPrevWordTokens(&last, nullptr, sentence, at, mode) < 1 || last.length == 0) break;
    // Each step moves strictly back, so that the walk ends.
    if (last.start >= at) break;
    out[found++] = last;
    at = last.start;
  }
  return found;
}

int32_t TokensAfter(CFrTPPToken* out, int32_t wanted, const char* text, uint32_t offset, int32_t mode) {
  if (out == nullptr || text == nullptr) return 0;
  if (wanted > kMaxContextTokens) wanted = kMaxContextTokens;
  int32_t found = 0;
  uint32_t at = 0;
  while (found < wanted) {
    CFrTPPToken token{};
    const uint32_t used = GetEojeolSameType(&token, text + at, offset + at, mode);
    // A scan that uses no bytes must stop the loop, since `at` would not move.
    if (used == 0 || token.length == 0 || token.type == kTokenEnd || token.type == kTokenBreak) break;
    out[found++] = token;
    at += used;
  }
  return found;
}

void CopyEntryText(CFrTPPTppStr* entry, const char* text) {
  if (entry == nullptr) return;
  entry->text[0] = '\0';
  if (text == nullptr) return;
  // The stored length is that of the cut text, at most kCfrTextSize - 1; the entry's offsets, kind
  // and marks are left alone.
  const size_t n = strnlen(text, kCfrTextSize - 1);
  std::memcpy(entry->text, text, n);
  entry->text[n] = '\0';
  entry->text_length = static_cast<int32_t>(n);
}

bool OpensWordAfter(uint8_t before) {
  // The byte is unsigned so that 0xA0 and 0xAB match; as a signed char they would be negative.
  return before == ' ' || before == '\t' || before == '\n' || before == '\r' || before == 0xA0 || before == '(' ||
         before == '[' || before == '"' || before == '\'' || before == 0xAB;
}

}  // namespace qx::cfr
