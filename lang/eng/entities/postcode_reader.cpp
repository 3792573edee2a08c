/*
 * Finds a British postcode at a letter token and writes it as address words. EngTPP_IsPostcode
 * checks the token and the byte before it, lets PostcodeLength measure the code, then cuts the
 * measured text into runs of letters or digits and writes them one by one. PostcodeLength only
 * looks at the text, so a refusal leaves the sentence as it was.
 */
#include "lang/eng/entities/postcode_reader.h"

#include <cstring>

#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/tpp_word.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

bool IsCodeLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsCodeDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsCodeLetter(c) || IsCodeDigit(c) || (c >= 'a' && c <= 'z'); }
// The letters of an inward code's unit.
bool IsUnitLetter(char c) { return IsCodeLetter(c) && std::strchr("CIKMOV", c) == nullptr; }

}  // namespace

uint32_t PostcodeLength(const char* text) {
  if (text == nullptr) return 0;
  uint32_t i = 0;
  // Outward: A9, A9A, A99, AA9, AA9A, AA99.
  const uint32_t letters = IsCodeLetter(text[0]) ? (IsCodeLetter(text[1]) ? 2 : 1) : 0;
  if (letters == 0) return 0;
  i = letters;
  if (!IsCodeDigit(text[i])) return 0;
  ++i;
  if (IsCodeDigit(text[i]) || IsCodeLetter(text[i])) ++i;
  // With "SW1A 2AA" i is 4 here, on the blank, and the length returned is 8. A byte is read only
  // when those before it have passed, so a short text stops the walk at its closing zero byte.
  if (text[i] != ' ') return 0;
  ++i;
  // Inward: 9AA, then no letter or digit.
  if (!IsCodeDigit(text[i]) || !IsUnitLetter(text[i + 1]) || !IsUnitLetter(text[i + 2]) || IsWordChar(text[i + 3])) return 0;
  return i + 3;
}

int32_t EngTPP_IsPostcode(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  if (sentence == nullptr || token == nullptr || token->start < offset || token->type != kTokenLetters) return -1;
  const char* run = text + (token->start - offset);
  // A code must not begin inside a longer word or number. run[-1] may lie before `text`, so the
  // text has to be one buffer reaching back to its first byte.
  if (token->start > 0 && IsWordChar(run[-1])) return -1;
  const uint32_t length = PostcodeLength(run);
  if (length == 0) return -1;
  const uint32_t start = token->start;
  const uint32_t end = start + length;
  // Letters spelled as one word a run, the outward district as a number, the
  // inward digit alone.
  for (uint32_t i = 0; i < length;) {
    if (run[i] == ' ') {
      ++i;
      continue;
    }
    const bool digits = IsCodeDigit(run[i]);
    uint32_t n = 1;
    while (i + n < length && run[i + n] != ' ' && IsCodeDigit(run[i + n]) == digits) ++n;
    // A run has at most two characters, so the piece stays zero-ended: "SW1A 2AA" is cut into SW,
    // 1, A, 2 and AA.
    char piece[8] = {};
    std::memcpy(piece, run + i, n);
    int32_t written = 0;
    if (digits) {
      char reading[kReadingSize] = {};
      Convert2Cardinal(reading, piece, 1);
      written = InsertString2Sent(sentence, reading, start, end, 'D', 'D', kCategoryAddress);
    } else {
      written = InsertWord2Sent(sentence, piece, start, end, 'A', 'S', kCategoryAddress);
    }
    if (written == 0) return 0;
    i += n;
  }
  // Counted from offset, not from the token's start, so blanks before the code are taken too.
  return static_cast<int32_t>(end - offset);
}

}  // namespace qx::eng
