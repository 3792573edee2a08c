#include "lang/cfr/preprocess/lookback.h"

#include <cstring>

namespace qx::cfr {

int32_t GetPrevWordTokens(CFrTPPToken* last, CFrTPPToken* before_last, const char* sentence, uint32_t position,
                          int32_t mode) {
  if (last != nullptr) *last = CFrTPPToken{};
  if (before_last != nullptr) *before_last = CFrTPPToken{};
  if (sentence == nullptr || last == nullptr) return 0;
  uint32_t end = position;
  while (end > 0 && (sentence[end - 1] == ' ' || sentence[end - 1] == '\t')) --end;
  if (end == 0 || sentence[end - 1] == '\n' || sentence[end - 1] == '\r') return 0;
  // Only the last kCfrMaxTokenText bytes of the word are read, so the scan
  // back stops there: a word as long as the text is not gone over again
  // from every token in it.
  uint32_t begin = end;
  while (begin > 0 && end - begin < static_cast<uint32_t>(kCfrMaxTokenText) && sentence[begin - 1] != ' ' &&
         sentence[begin - 1] != '\t' && sentence[begin - 1] != '\n' && sentence[begin - 1] != '\r') {
    --begin;
  }
  char word[kCfrMaxTokenText + 1];
  std::memcpy(word, sentence + begin, end - begin);
  word[end - begin] = '\0';
  int32_t found = 0;
  uint32_t at = 0;
  CFrTPPToken token{};
  while (word[at] != '\0') {
    token.user_dict = nullptr;
    const uint32_t used = GetEojeolSameType(&token, word + at, begin + at, mode);
    if (used == 0) break;
    at += used;
    if (token.length == 0 && token.type != kTokenSayAsClose) continue;
    if (before_last != nullptr && found > 0) *before_last = *last;
    *last = token;
    ++found;
  }
  return found > 2 ? 2 : found;
}

}  // namespace qx::cfr
