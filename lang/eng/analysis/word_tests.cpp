/*
 * Judges one word at a time by walking its bytes to the terminator: case pattern, kinds of
 * character, name shape and membership of word lists. The tests give 0 or 1, the counters and
 * GetWordType a small number, and nothing is kept between calls. Only the case copies and RevStr
 * write, into memory the caller owns. IsVFW, IsNPW and IsVPW add fixed words or the word-class
 * tests to their lists, and IsVPW also looks at the following word.
 */
#include "lang/eng/analysis/word_match.h"
#include "lang/eng/analysis/word_tests.h"

#include <cstring>
#include <utility>
#include <string_view>

#include "lang/eng/analysis/eta_common.h"
#include "lang/eng/analysis/word_class.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

using word_match::InList;
using word_match::IsEmpty;

bool IsNameSeparator(char c) { return c == '.' || c == '-' || c == '_' || c == '&' || c == '\''; }

}  // namespace

// Bytes that are not letters are skipped, so the "first letter" need not be the first byte: "'Tis"
// gives 2. "iPhone" has one capital but not in first place and gives 3, while a lone "I" gives 2.
int32_t GetWordType(const char* word) {
  if (word == nullptr) return 0;
  int32_t letters = 0;
  int32_t capitals = 0;
  bool first_upper = false;
  for (const char* p = word; *p != '\0'; ++p) {
    if (!EtaIsLetter(*p)) continue;
    const bool upper = EtaIsUpper(*p);
    if (letters == 0) first_upper = upper;
    ++letters;
    if (upper) ++capitals;
  }
  if (letters == 0) return 0;
  if (!first_upper && capitals == 0) return 1;
  if (first_upper && capitals == 1) return 2;
  return 3;  // two or more capitals, or a capital after a small letter
}

// Each byte is read before the same index is written, so `out` may be `word` itself. Neither
// pointer is tested for null.
void MakeLowerCase(char* out, const char* word) {
  size_t i = 0;
  for (; word[i] != '\0'; ++i) out[i] = EtaLower(word[i]);
  out[i] = '\0';
}

void MakeUpperCase(char* out, const char* word) {
  size_t i = 0;
  for (; word[i] != '\0'; ++i) out[i] = EtaUpper(word[i]);
  out[i] = '\0';
}

int32_t IsVowelInWord(const char* word) {
  if (IsEmpty(word)) return 0;
  for (const char* p = word; *p != '\0'; ++p) {
    if (EtaIsLetter(*p) && EtaIsVowelLetter(*p)) return 1;
  }
  return 0;
}

int32_t IsAllAlpha(const char* word) {
  if (IsEmpty(word)) return 0;
  for (const char* p = word; *p != '\0'; ++p) {
    if (!EtaIsLetter(*p)) return 0;
  }
  return 1;
}

// The text may end before n: "ab" passes with n = 5, and "ab1" passes with n = 2 because the digit
// is not reached. With n of 0 or less, a non-empty text gives 1.
int32_t IsAllAlpha2Len(const char* word, int32_t n) {
  if (IsEmpty(word)) return 0;
  for (int32_t i = 0; i < n && word[i] != '\0'; ++i) {
    if (!EtaIsLetter(word[i])) return 0;
  }
  return 1;
}

// Digits and signs do not fail this test, so "123" and "A-1" give 1; IsAllAlphaUpper refuses both.
int32_t IsAllUpperCase(const char* word) {
  if (IsEmpty(word)) return 0;
  for (const char* p = word; *p != '\0'; ++p) {
    if (EtaIsLower(*p)) return 0;
  }
  return 1;
}

int32_t IsAllAlphaUpper(const char* word) {
  if (IsEmpty(word)) return 0;
  for (const char* p = word; *p != '\0'; ++p) {
    if (!EtaIsUpper(*p)) return 0;
  }
  return 1;
}

int32_t IsAllAlphaLower(const char* word) {
  if (IsEmpty(word)) return 0;
  for (const char* p = word; *p != '\0'; ++p) {
    if (!EtaIsLower(*p)) return 0;
  }
  return 1;
}

// The loop stops at the terminator, so asking for the zero byte gives 0.
int32_t GetCharNumber(const char* word, char byte) {
  if (word == nullptr) return 0;
  int32_t count = 0;
  for (const char* p = word; *p != '\0'; ++p) count += *p == byte ? 1 : 0;
  return count;
}

// "rhythm" counts 0 here, although IsVowelInWord gives 1 for it.
int32_t GetVowelNumber(const char* word) {
  if (word == nullptr) return 0;
  int32_t count = 0;
  for (const char* p = word; *p != '\0'; ++p) {
    const char c = EtaLower(*p);
    count += (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u') ? 1 : 0;
  }
  return count;
}

int32_t GetWordFeatureVal(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c == '\'') return 28;
  return 0;
}

// Both ends are inclusive: "abcd" with 1 and 2 becomes "acbd". When `from` is already at or past
// `to`, nothing moves and the result is still 1.
int32_t RevStr(char* text, int32_t from, int32_t to) {
  if (text == nullptr || from < 0) return 0;
  const auto length = static_cast<int32_t>(strnlen(text, 128));
  // `to` names a character of the text: the terminator never moves.
  if (to >= length) return 0;
  while (from < to) std::swap(text[from++], text[to--]);
  return 1;
}

int32_t MyStrBackStr(const char* text, const char* suffix, int32_t n) {
  if (text == nullptr || suffix == nullptr || n < 0) return 0;
  const size_t length = std::strlen(text);
  // The suffix must really hold n characters, or the view built below would run past its end. The
  // text must be strictly longer, so "ing" does not end in "ing" here, but "sing" does.
  if (length <= static_cast<size_t>(n) || strnlen(suffix, static_cast<size_t>(n)) < static_cast<size_t>(n)) return 0;
  return EtaEqualsI(std::string_view(text + length - n, static_cast<size_t>(n)),
                    std::string_view(suffix, static_cast<size_t>(n)))
             ? 1
             : 0;
}

// After the first capital, the next letter fixes the case of all later ones: "John" and "IBM"
// pass, "JOhn" and "IBm" fail.
int32_t IsNamedEntityForm(const char* word) {
  if (IsEmpty(word)) return 0;
  // "De..." and "Mc..." are tested without those two letters first.
  if ((word[0] == 'D' && (word[1] == 'e' || word[1] == 'E')) ||
      (word[0] == 'M' && (word[1] == 'c' || word[1] == 'C'))) {
    // A failure here is not final. "Dean" leaves "an", which fails, and the whole word is then
    // tested as an ordinary name and passes.
    if (IsNamedEntityForm(word + 2) != 0) return 1;
  }
  if (EtaIsUpper(word[0]) && word[1] == '\'' && EtaIsUpper(word[2])) return IsNamedEntityForm(word + 2);
  if (!EtaIsUpper(word[0])) return 0;
  if (word[1] == '\0') return 1;
  const char* p = word + 1;
  if (IsNameSeparator(*p)) {
    while (IsNameSeparator(*p)) ++p;
    // A capital followed by separators alone is no name: "A." gives 0, but "A.B." goes on to the
    // B.
    if (*p == '\0') return 0;
  }
  const bool upper = EtaIsUpper(*p);
  if (!upper && !EtaIsLower(*p)) return 0;
  for (++p; *p != '\0'; ++p) {
    if (IsNameSeparator(*p)) continue;
    if (upper ? !EtaIsUpper(*p) : !EtaIsLower(*p)) return 0;
  }
  return 1;
}

int32_t IsPREFIX(const char* word) { return InList(ETA_PREFIX_TBL, ETA_PREFIX_TBLLEN, word) ? 1 : 0; }
int32_t IsHAVE(const char* word) { return InList(ETA_HAVE_TBL, ETA_HAVE_TBLLEN, word) ? 1 : 0; }
int32_t IsGPW(const char* word) { return InList(ETA_GPW_TBL, ETA_GPW_TBLLEN, word) ? 1 : 0; }
int32_t IsAOF(const char* word) { return InList(ETA_AOF_TBL, ETA_AOF_TBLLEN, word) ? 1 : 0; }
int32_t IsAPW(const char* word) { return InList(ETA_APW_TBL, ETA_APW_TBLLEN, word) ? 1 : 0; }

int32_t IsVFW(const char* word) {
  if (IsEmpty(word)) return 0;
  return zr_strcasecmp(word, "the") == 0 || InList(ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN, word) ||
                 InList(ETA_WC_POSSESS_TBL, ETA_WC_POSSESS_TBLLEN, word) || InList(ETA_VFW_TBL, ETA_VFW_TBLLEN, word)
             ? 1
             : 0;
}

int32_t IsNPW(const char* word) {
  if (IsEmpty(word)) return 0;
  return zr_strcasecmp(word, "of") == 0 || GetWordSurfaceForm(word) == 3 ||
                 InList(ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN, word) ||
                 InList(ETA_NPW_TBL, ETA_NPW_TBLLEN, word)
             ? 1
             : 0;
}

// The order widens step by step: the word with its real follower, the word on its own before
// "not", and last the follower alone. In that last case `word` may be anything, as long as it is
// not empty.
int32_t IsVPW(const char* word, const char* next) {
  if (IsEmpty(word)) return 0;
  if (zr_strcasecmp(word, "let") == 0 || IsCandidate4MD(word, next) != 0) return 1;
  const bool next_given = !IsEmpty(next);
  if (IsCandidate4MD(word, nullptr) != 0 && next_given && zr_strcasecmp(next, "not") == 0) return 1;
  if (next_given && (IsCandidate4MD(next, nullptr) != 0 || zr_strcasecmp(next, "do") == 0)) return 1;
  return 0;
}

}  // namespace qx::eng
