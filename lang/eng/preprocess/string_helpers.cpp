/*
 * Tests, measures and rewrites short NUL-terminated byte strings for English text preprocessing.
 * The tests answer 1 or 0 and read forward byte by byte, mostly stopping at the terminator, while
 * a few look backwards from a position and depend on the caller for what lies before it. The
 * editing routines work in place or append to a buffer whose size they cannot check. Two-byte
 * characters are recognised by the ranges of their lead and second byte, then reduced either by
 * arithmetic or through a symbol table. No state is kept between calls; only the spelled-length
 * routines consult outside data, the phone inventory and the high-byte tables.
 */
#include "lang/eng/preprocess/string_helpers.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/preprocess/tpp_tables.h"

namespace qx::eng {
namespace {

bool IsEosMark(char c) { return c == '.' || c == '?' || c == '!' || c == ';'; }

// Folds only A-Z, so any other byte has to match exactly.
bool EqualsI(char a, char b) { return (TppIsUpper(a) ? a - 'A' + 'a' : a) == (TppIsUpper(b) ? b - 'A' + 'a' : b); }

// Plain char may be signed, in which case a byte such as 0xA3 would be negative and fail every
// comparison with the lead-byte ranges.
uint8_t Byte(const char* text, size_t i) { return static_cast<uint8_t>(text[i]); }

// The single-byte forms of two-byte symbols.
struct SymbolForm {
  uint8_t first;
  uint8_t second;
  // At most two bytes plus the terminator, so it always fits over the two-byte character it
  // replaces.
  const char* text;
};
constexpr SymbolForm kSymbolForms[] = {
    {0xA1, 0xA3, "."},  {0xA3, 0xAE, "."},  {0xA1, 0xA8, "\""}, {0xA1, 0xB0, "\""}, {0xA1, 0xB1, "\""},
    {0xA3, 0xA2, "\""}, {0xA1, 0xA9, "-"},  {0xA1, 0xAA, "-"},  {0xA3, 0xAD, "-"},  {0xA1, 0xAB, "||"},
    {0xA1, 0xAD, "||"}, {0xA1, 0xAC, "\\"}, {0xA3, 0xDC, "\\"}, {0xA1, 0xAE, "`"},  {0xA3, 0xE0, "`"},
    {0xA1, 0xAF, "'"},  {0xA3, 0xA7, "'"},  {0xA1, 0xB2, "["},  {0xA1, 0xB8, "["},  {0xA1, 0xBA, "["},
    {0xA1, 0xBC, "["},  {0xA3, 0xDB, "["},  {0xA1, 0xB3, "]"},  {0xA1, 0xB9, "]"},  {0xA1, 0xBB, "]"},
    {0xA1, 0xBD, "]"},  {0xA3, 0xDD, "]"},  {0xA1, 0xB4, "<"},  {0xA3, 0xBC, "<"},  {0xA1, 0xB5, ">"},
    {0xA3, 0xBE, ">"},  {0xA1, 0xB6, "<<"}, {0xA1, 0xB7, ">>"}, {0xA3, 0xA1, "!"},  {0xA3, 0xA3, "#"},
    {0xA3, 0xA4, "$"},  {0xA3, 0xA5, "%"},  {0xA3, 0xA6, "&"},  {0xA3, 0xA8, "("},  {0xA3, 0xA9, ")"},
    {0xA3, 0xAA, "*"},  {0xA3, 0xAB, "+"},  {0xA3, 0xAC, ","},  {0xA3, 0xAF, "/"},  {0xA3, 0xBA, ":"},
    {0xA3, 0xBB, ";"},  {0xA3, 0xBD, "="},  {0xA3, 0xBF, "?"},  {0xA3, 0xC0, "@"},  {0xA3, 0xDE, "^"},
    {0xA3, 0xDF, "_"},  {0xA3, 0xFB, "{"},  {0xA3, 0xFC, "|"},  {0xA3, 0xFD, "}"},
};

// The NUL test on the third byte makes this a whole-string match: "th" passes, "the" does not. A
// shorter text fails on an earlier byte, before anything past its end is read.
bool IsOrdinalSuffix(const char* text) {
  static constexpr const char* kSuffixes[] = {"st", "nd", "rd", "th"};
  for (const char* suffix : kSuffixes) {
    if (EqualsI(text[0], suffix[0]) && EqualsI(text[1], suffix[1]) && text[2] == '\0') return true;
  }
  return false;
}

}  // namespace

int32_t IsEOSMarkIncluded(const char* text, int32_t n) {
  if (text == nullptr || text[0] == '\0' || n < 1) return 0;
  // Proves that the n-th byte still belongs to the string before it is read. For "Hi." n = 3 gives
  // 1, n = 4 lands on the terminator and gives 0, and n = 5 stops in this loop.
  for (int32_t i = 0; i < n - 1; ++i) {
    if (text[i] == '\0') return 0;
  }
  return IsEosMark(text[n - 1]) ? 1 : 0;
}

int32_t IsCloseQuotationMark(const char* position, int32_t n) {
  if (position == nullptr || n <= 0) return 0;
  // Covers n + 1 bytes, `position` itself included. There is no check for the start of the text,
  // so the caller must have n readable bytes before `position`.
  for (int32_t i = 0; i <= n; ++i) {
    if (*(position - i) == '"') return 1;
  }
  return 0;
}

// The two kinds of bracket are not told apart: "a]b)" gives 1. A bracket at offset 0 also gives 0,
// the same answer as no bracket.
int32_t GetCloseParenthesis(const char* text) {
  for (int32_t i = 0; i < kCloseParenthesisSearchLimit && text[i] != '\0'; ++i) {
    if (text[i] == ')' || text[i] == ']') return i;
  }
  return 0;
}

int32_t GetShortForm(char* out, char previous, const char* text) {
  out[0] = '\0';
  if (text == nullptr || text[0] != '\'' || previous == '\0') return 0;
  const char first = text[1];
  // For "don't" the caller passes 'n' and "'t"; the byte after the "t" must not be a letter.
  // Copying from the text rather than from a constant keeps the case, so "DON'T" yields "'T".
  if (EqualsI(previous, 'n') && EqualsI(first, 't') && !TppIsLetter(text[2])) {
    std::memcpy(out, text, 2);
    out[2] = '\0';
    return 1;
  }
  // Needs real white space after the apostrophe; the end of the text does not count and falls
  // through to 0.
  if (EqualsI(previous, 's') && TppIsWhite(first)) {
    std::strcpy(out, "'");
    return 1;
  }
  if ((EqualsI(first, 'd') || EqualsI(first, 'm') || EqualsI(first, 's')) && !TppIsLetter(text[2])) {
    std::memcpy(out, text, 2);
    out[2] = '\0';
    return 1;
  }
  // Both NUL tests come before the read of text[3], which keeps that read inside the string or on
  // its terminator.
  if (first != '\0' && text[2] != '\0' && !TppIsLetter(text[3])) {
    static constexpr const char* kLong[] = {"ll", "re", "ve", "em"};
    for (const char* clitic : kLong) {
      if (EqualsI(first, clitic[0]) && EqualsI(text[2], clitic[1])) {
        std::memcpy(out, text, 3);
        out[3] = '\0';
        return 1;
      }
    }
  }
  return 0;
}

int32_t IsAllDigit(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  for (; *text != '\0'; ++text) {
    if (!TppIsDigit(*text)) return 0;
  }
  return 1;
}

// Commas are checked only for not being first or last, so "1,2" passes; grouping is the concern of
// IsArithmeticNum. Unlike its neighbours it does not accept a null pointer.
int32_t IsIntNumber(const char* text) {
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == ',') {
      if (i == 0 || i + 1 == length) return 0;
    } else if (!TppIsDigit(text[i])) {
      return 0;
    }
  }
  return 1;
}

int32_t IsAllLower(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  for (; *text != '\0'; ++text) {
    if (!TppIsLower(*text)) return 0;
  }
  return 1;
}

int32_t IsAllAlpha4ConcatApos(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  for (; *text != '\0'; ++text) {
    if (!TppIsLetter(*text) && *text != '-') return 0;
  }
  return 1;
}

int32_t IsCityName(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  for (; *text != '\0'; ++text) {
    if (!TppIsLetter(*text) && *text != '-' && *text != '\'') return 0;
  }
  return 1;
}

int32_t GetUpperCnt(const char* text) {
  int32_t count = 0;
  for (; *text != '\0'; ++text) count += TppIsUpper(*text) ? 1 : 0;
  return count;
}

int32_t IsAllNumber(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  for (size_t i = 0; text[i] != '\0'; ++i) {
    const char c = text[i];
    if (TppIsDigit(c)) continue;
    const bool digit_before = i > 0 && TppIsDigit(text[i - 1]);
    // At the last byte this reads the terminator, which is no digit; that is how "1," and "1." are
    // refused.
    const bool digit_after = TppIsDigit(text[i + 1]);
    if (c == ',' && digit_before && digit_after) continue;
    // A point may open the text, a comma may not. Points are judged one at a time, so several can
    // pass, as in "1.2.3".
    if (c == '.' && digit_after && (i == 0 || digit_before)) continue;
    return 0;
  }
  return 1;
}

int32_t IsArithmeticNum(const char* text) {
  if (text == nullptr || text[0] == '\0' || text[0] == ',') return 0;
  const char* point = nullptr;
  // First pass: digits, commas and a single point, with no comma after the point. The later checks
  // rely on this and look only at the integer part.
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '.') {
      if (point != nullptr) return 0;
      point = p;
    } else if (*p == ',') {
      if (point != nullptr) return 0;
    } else if (!TppIsDigit(*p)) {
      return 0;
    }
  }
  const size_t integer_length = point != nullptr ? static_cast<size_t>(point - text) : std::strlen(text);
  if (point != nullptr && point[1] == '\0') return 0;
  // "0.5" has an integer part of one byte and passes, "01" has two and fails. ".5" has an empty
  // one and passes as well.
  if (integer_length >= 2 && text[0] == '0') return 0;
  // Every comma has exactly three digits before the next comma or the end of
  // the integer part.
  for (size_t i = 0; i < integer_length; ++i) {
    // In "1,234,567" the commas at 1 and 5 each count three digits. In "1,23" the count stops at
    // two and the number is refused.
    if (text[i] != ',') continue;
    size_t digits = 0;
    size_t j = i + 1;
    while (j < integer_length && TppIsDigit(text[j])) {
      ++digits;
      ++j;
    }
    if (digits != 3) return 0;
  }
  return 1;
}

// The write index never overtakes the read position, so `out` may be the same buffer as `text`.
// "1,234.5" becomes "12345", and a text without digits becomes empty.
void GetPureNum(char* out, const char* text) {
  size_t n = 0;
  for (; *text != '\0'; ++text) {
    if (TppIsDigit(*text)) out[n++] = *text;
  }
  out[n] = '\0';
}

// All accepted second bytes are 0xA1 or higher, so a lead byte directly before the terminator is
// refused. IsDoubleBytesChar covers the same ranges except for the pair 0xFD 0xFE.
bool IsTwoByteChar(uint8_t first, uint8_t second) {
  if (first >= 0xA1 && first <= 0xAD) return second >= 0xA1 && second <= 0xFE;
  if (first == 0xAE) return second >= 0xA1 && second <= 0xC2;
  return first == 0xFD && second == 0xFE;
}

int32_t IsDoubleBytesNumber(const char* text) {
  // The first comparison fails on an empty text, so the second byte is not read past the
  // terminator.
  return Byte(text, 0) == 0xA3 && Byte(text, 1) >= 0xB0 && Byte(text, 1) <= 0xB9 ? 1 : 0;
}

int32_t IsDoubleBytesAlpha(const char* text) {
  if (Byte(text, 0) != 0xA3) return 0;
  const uint8_t second = Byte(text, 1);
  return (second >= 0xC1 && second <= 0xDA) || (second >= 0xE1 && second <= 0xFA) ? 1 : 0;
}

int32_t IsDoubleBytesChar(const char* text) {
  const uint8_t first = Byte(text, 0);
  if (first == 0) return 0;
  const uint8_t second = Byte(text, 1);
  if (first >= 0xA1 && first <= 0xAD) return second >= 0xA1 && second <= 0xFE ? 1 : 0;
  return first == 0xAE && second >= 0xA1 && second <= 0xC2 ? 1 : 0;
}

int32_t IsDoubleBytesUnit(const char* text) {
  return Byte(text, 0) == 0xA7 && Byte(text, 1) >= 0xA1 && Byte(text, 1) <= 0xEF ? 1 : 0;
}

int32_t IsDoubleBytesIndex(const char* text) {
  const uint8_t first = Byte(text, 0);
  if (first == 0) return 0;
  const uint8_t second = Byte(text, 1);
  if (first == 0xA8 || first == 0xA9) return second >= 0xCD && second <= 0xF5 ? 1 : 0;
  if (first == 0xA5) return (second >= 0xA1 && second <= 0xAA) || (second >= 0xB0 && second <= 0xB9) ? 1 : 0;
  return 0;
}

int32_t GetAlphaPhoneLen4Char(uint8_t byte, const EnglishPhoneInventory::Spelling* alphabet) {
  if (byte >= 'A' && byte <= 'Z') return alphabet[byte - 'A'].count;
  if (byte >= 'a' && byte <= 'z') return alphabet[byte - 'a'].count;
  const bool high_letter = byte == 0x8A || byte == 0x8C || byte == 0x9A || byte == 0x9C || byte == 0x9F ||
                           (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
  // Both tables are indexed from 0x80, and the bytes let through above are all at least that. A
  // letter not marked valid counts 0, like a non-letter.
  if (high_letter) return ValidHighAscii[byte - 0x80] != 0 ? HighAsciiAlphaPhoneLen[byte - 0x80] : 0;
  return 0;
}

int32_t GetAlphaPhoneLen4Char(uint8_t byte) { return GetAlphaPhoneLen4Char(byte, EnglishPhones().alphabet); }

int32_t GetAlphaPhoneLen4Word(const char* text) {
  // Fetched once, so the whole word is measured against one inventory and the lookup is not
  // repeated per letter.
  const EnglishPhoneInventory::Spelling* const alphabet = EnglishPhones().alphabet;
  int32_t sum = 0;
  for (; *text != '\0'; ++text) sum += GetAlphaPhoneLen4Char(static_cast<uint8_t>(*text), alphabet);
  return sum;
}

void MyStrCat(char* out, const char* text) { MyStrCat_Delimiter(out, text, ' '); }

void MyStrCat_Delimiter(char* out, const char* text, char delimiter) {
  // `out` must already be terminated. The delimiter depends only on `out`: adding an empty text to
  // "a" still leaves "a" followed by the delimiter.
  if (out[0] != '\0') MyChar_T(out, delimiter);
  std::strcat(out, text);
}

void MyStr_T(char* out, const char* text) { std::strcat(out, text); }

// Needs room for one more byte and the moved terminator. The end is searched anew on each call, so
// cost grows with the length of `out`.
void MyChar_T(char* out, char byte) {
  const size_t length = std::strlen(out);
  out[length] = byte;
  out[length + 1] = '\0';
}

void StrTrimming(char* text) {
  // Trimming the right end first leaves fewer bytes to move; a text of white space only is already
  // empty when the left side is handled.
  StrTrimming_Rhs(text);
  StrTrimming_Lhs(text);
}

void StrTrimming_Lhs(char* text) {
  size_t from = 0;
  while (TppIsWhite(text[from])) ++from;
  // Source and target overlap, hence memmove; the extra byte carries the terminator along.
  if (from > 0) std::memmove(text, text + from, std::strlen(text + from) + 1);
}

void StrTrimming_Rhs(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && TppIsWhite(text[length - 1])) --length;
  text[length] = '\0';
}

void StrTrimmingChar(char* text, char byte) {
  StrTrimmingChar_Rhs(text, byte);
  StrTrimmingChar_Lhs(text, byte);
}

void StrTrimmingChar_Lhs(char* text, char byte) {
  // The test for a NUL `byte` is needed because the terminator would otherwise match and the scan
  // would run past the end. The right-hand version needs none, since it only looks at bytes before
  // the terminator.
  size_t from = 0;
  while (byte != '\0' && text[from] == byte) ++from;
  if (from > 0) std::memmove(text, text + from, std::strlen(text + from) + 1);
}

void StrTrimmingChar_Rhs(char* text, char byte) {
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == byte) --length;
  text[length] = '\0';
}

void MakeUpper4AddrWord(char* text) {
  for (size_t i = 0; text[i] != '\0'; ++i) {
    const char c = text[i];
    // A capital after a blank fails this test and is lowered by the branch below, which is why
    // "NEW YORK" ends as "New york" while the small "y" of "new york" is raised.
    if (i == 0 || (text[i - 1] == ' ' && TppIsLower(c))) {
      if (TppIsLower(c)) text[i] = static_cast<char>(c - 'a' + 'A');
    } else if (TppIsUpper(c)) {
      text[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
}

const char* MyStrChr(const char* text, char byte, int32_t n) {
  for (int32_t i = 0; i <= n; ++i) {
    // Compared before the end test, so searching for NUL finds the terminator if it lies within
    // the n + 1 bytes examined.
    if (text[i] == byte) return text + i;
    if (text[i] == '\0') return nullptr;
  }
  return nullptr;
}

// Stops at the first NUL and so never reads beyond the string; n of 0 or less gives 1.
int32_t SIZECHECK(const char* text, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (text[i] == '\0') return 0;
  }
  return 1;
}

// Returns the 1 or 0 of SIZECHECK, not a length.
int32_t MyStrLen(const char* text, int32_t n) { return SIZECHECK(text, n); }

int32_t ConvertDBL2SGL_Char(char* text, int32_t mode) {
  if (text == nullptr || text[0] == '\0' || !IsTwoByteChar(Byte(text, 0), Byte(text, 1))) return 0;
  if (mode == 1 || mode == 2) {
    size_t out = 0;
    size_t i = 0;
    // Only the first pair was tested above, so the text must consist wholly of such pairs.
    // Clearing the top bit of the second byte gives the ASCII form: 0xA3 0xB0 becomes 0x30, "0".
    // Writing one byte for every two read keeps the output behind the input, and an odd last byte
    // is dropped.
    while (text[i] != '\0' && text[i + 1] != '\0') {
      text[out++] = static_cast<char>(Byte(text, i + 1) ^ 0x80);
      i += 2;
    }
    text[out] = '\0';
    return 1;
  }
  if (mode == 3) {
    for (const SymbolForm& form : kSymbolForms) {
      if (Byte(text, 0) == form.first && Byte(text, 1) == form.second) {
        // Overwrites from the start and terminates there, so anything that followed the symbol is
        // cut off.
        std::strcpy(text, form.text);
        return 1;
      }
    }
  }
  // Also reached when the symbol has no table entry or the mode is unknown: 1 then means a
  // two-byte character was seen, not that it was changed.
  return 1;
}

int32_t MyBackwordStrLen(const char* position, int32_t n, const char* start) {
  // The distance is checked first so that the loop cannot step before `start`.
  if (n < 0 || position - start < n) return 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (*(position - i) == '\0') return 0;
  }
  return 1;
}

int32_t IsPrevNewline(const char* position, const char* start) {
  const char* p = position;
  while (p > start && (p[-1] == ' ' || p[-1] == '\t')) --p;
  // Reaching `start` without meeting a line break gives 0, so the first line of the text does not
  // count as following a newline.
  return p > start && (p[-1] == '\n' || p[-1] == '\r') ? 1 : 0;
}

void MyStrRemoveChar(char* text, char byte) {
  for (; *text != '\0'; ++text) {
    // Puts a blank in place of the byte; the length and all offsets stay the same.
    if (*text == byte) *text = ' ';
  }
}

int32_t IsPreviousSayAsTag(const char* position, const char* start) {
  if (position - 5 < start) return 0;
  const char* tag = position - 5;
  return tag[0] == '<' && tag[1] == '/' && Byte(tag, 2) == 0xA1 && Byte(tag, 3) == 0xDD && tag[4] == '>' ? 1 : 0;
}

int32_t IsNextSayAsTag(const char* text) {
  if (text[0] != '<' || Byte(text, 1) != 0xA1 || Byte(text, 2) != 0xDD) return 0;
  const uint8_t kind = Byte(text, 3);
  // The lower bound of 1 also stops at a terminator before text[4] is read.
  return kind >= 1 && kind <= 87 && text[4] == '>' ? 1 : 0;
}

int32_t SplitDate(char (*parts)[16], int32_t* count, const char* text) {
  *count = 0;
  const char* p = text;
  for (;;) {
    if (*count == 3) return 0;
    const char* dot = std::strchr(p, '.');
    const size_t length = dot != nullptr ? static_cast<size_t>(dot - p) : std::strlen(p);
    size_t digits = 0;
    while (digits < length && TppIsDigit(p[digits])) ++digits;
    bool valid = false;
    if (digits >= 1 && digits <= 3) {
      char rest[3] = {};
      if (length == digits) {
        valid = true;
      } else if (length == digits + 2) {
        // Only two bytes are set; the zeroed third is the terminator IsOrdinalSuffix looks for.
        // "21st" has 2 digits and length 4, so "st" is tested.
        rest[0] = p[digits];
        rest[1] = p[digits + 1];
        valid = IsOrdinalSuffix(rest);
      }
    } else if (digits == 0 && length >= 1 && length <= 15) {
      valid = true;
      for (size_t i = 0; i < length; ++i) valid = valid && TppIsLetter(p[i]);
    }
    if (!valid) return 0;
    std::memcpy(parts[*count], p, length);
    parts[*count][length] = '\0';
    ++*count;
    if (dot == nullptr) break;
    // After a trailing point the next part is empty, which no branch accepts, so "1.2." gives 0.
    p = dot + 1;
  }
  return *count >= 2 ? 1 : 0;
}

}  // namespace qx::eng
