#include "lang/cfr/preprocess/entity_context.h"

#include <cstring>

#include "lang/cfr/preprocess/lookback.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

namespace {

constexpr int32_t kMaxContextTokens = 5;

uint8_t FoldByte(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<uint8_t>(c + 0x20);
  return c;
}

}  // namespace

bool IsDigitsOnly(const char* text) {
  if (text == nullptr || text[0] == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsAsciiDigit(static_cast<uint8_t>(*p))) return false;
  }
  return true;
}

bool FoldEquals(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  for (;; ++a, ++b) {
    const uint8_t x = FoldByte(static_cast<uint8_t>(*a));
    const uint8_t y = FoldByte(static_cast<uint8_t>(*b));
    if (x != y) return false;
    if (x == 0) return true;
  }
}

bool InWordList(const char* const* list, int32_t count, const char* word) {
  if (list == nullptr || word == nullptr || word[0] == '\0') return false;
  for (int32_t i = 0; i < count; ++i) {
    if (FoldEquals(list[i], word)) return true;
  }
  return false;
}

int32_t TokensBefore(CFrTPPToken* out, int32_t wanted, const char* sentence, uint32_t position, int32_t mode) {
  if (out == nullptr || sentence == nullptr) return 0;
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
  const size_t n = strnlen(text, kCfrTextSize - 1);
  std::memcpy(entry->text, text, n);
  entry->text[n] = '\0';
  entry->text_length = static_cast<int32_t>(n);
}

}  // namespace qx::cfr
