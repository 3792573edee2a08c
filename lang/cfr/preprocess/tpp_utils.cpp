/*
 * Tests and rewrites short pieces of French text held as NUL-terminated Windows-1252 bytes. The
 * number tests check the form first; the plural tests then split the text into an integer and a
 * fraction and compare digit strings, so length cannot overflow a value. The spelling functions
 * build their result word by word through one bounded append. The two hyphen tests work on a whole
 * sentence and a position in it, stepping back to find where the run or list begins. No function
 * keeps state between calls; results go to the caller's buffers or the return value.
 */
#include "lang/cfr/preprocess/tpp_utils.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/letter_fold.h"

namespace qx::cfr {

namespace {

// Indexed by a digit character minus '0', so callers test IsAsciiDigit first.
constexpr const char* kDigitWords[10] = {"z\xE9ro", "un", "deux", "trois", "quatre",
                                         "cinq", "six", "sept", "huit", "neuf"};

// The table is addressed 128 entries in, and every caller checks c < 0x80 before coming here.
uint8_t AsciiClass(uint8_t c) { return zr_chartype_table[c + 128]; }

// The shape shared by the French and English number tests: `group` between
// thousands groups, at most one `decimal` followed by a digit.
int32_t IsFormedNumber(const char* text, char group, char decimal) {
  // Worked example with '.' and ',': "1.234,5" has integer_end 5; the walk from the right counts
  // 4, 3, 2, meets the '.' with run 3, then counts the 1, and the text passes. Plain "1234" and
  // ",5" pass too.
  if (text == nullptr || text[0] == '\0') return 0;
  const size_t length = std::strlen(text);
  size_t integer_end = length;
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (!IsAsciiDigit(c) && c != '.' && c != ',') return 0;
    // integer_end still equal to length means no decimal sign has been seen, so a second one is
    // refused here.
    if (c == static_cast<uint8_t>(decimal)) {
      if (integer_end != length) return 0;
      integer_end = i;
    } else if (c == static_cast<uint8_t>(group) && integer_end != length) {
      return 0;  // a group sign inside the fraction
    }
  }
  if (integer_end != length) {
    // The scan has already refused any sign after the decimal one, so a single further byte is
    // enough to prove a digit follows.
    if (integer_end + 1 >= length) return 0;  // nothing after the decimal sign
  }
  // Without this ".234" would pass, because the walk below finds exactly three digits after the
  // sign.
  if (integer_end > 0 && text[0] == group) return 0;
  // A lone zero stays valid, so "0,5" passes while "05" and "0.500" do not.
  if (integer_end >= 2 && text[0] == '0') return 0;
  size_t run = 0;
  for (size_t i = integer_end; i > 0; --i) {
    if (text[i - 1] == group) {
      // Also catches doubled and trailing group signs, where run is 0: "1..234" and "1234." both
      // fail.
      if (run != 3) return 0;
      run = 0;
    } else {
      ++run;
    }
  }
  return 1;
}

// Both outputs are terminated before anything else, so a null text leaves two empty strings.
// "1.234,5" split at ',' gives "1234" and "5".
void SplitAt(char* integer, char* fraction, const char* text, char decimal) {
  integer[0] = '\0';
  fraction[0] = '\0';
  if (text == nullptr) return;
  size_t n = 0;
  const char* p = text;
  for (; *p != '\0' && *p != decimal; ++p) {
    // Skipping non-digits is what removes the group signs. Digits past the 29th are dropped,
    // leaving room for the terminator in 30 bytes.
    if (IsAsciiDigit(static_cast<uint8_t>(*p)) && n < 29) integer[n++] = *p;
  }
  integer[n] = '\0';
  if (*p == decimal) {
    std::strncpy(fraction, p + 1, 29);
    // strncpy writes no terminator when the source has 29 characters or more.
    fraction[29] = '\0';
  }
}

bool NonZero(const char* digits) {
  for (const char* p = digits; *p != '\0'; ++p) {
    if (*p >= '1' && *p <= '9') return true;
  }
  return false;
}

// Compares an integer digit string with 1 without reading it into a value,
// so that a string of any length gives the right answer.
int CompareWithOne(const char* digits) {
  const char* p = digits;
  while (*p == '0') ++p;
  // An empty integer part, as in ",5", counts as zero and so as less than one.
  if (*p == '\0') return -1;
  if (std::strlen(p) > 1) return 1;
  return *p == '1' ? 0 : 1;
}

// The form test must run before the split, which checks nothing itself. For French, "2" and "1,5"
// are plural, while "1", "1,0" and "0,9" are not.
int32_t IsPluralBy(const char* text, int32_t (*test)(const char*), char decimal) {
  // At 30 characters the fraction always fits whole. A 30-digit integer loses its last digit in
  // the split, which cannot change the comparison, since the form test refuses leading zeros.
  if (text == nullptr || text[0] == '\0' || std::strlen(text) > 30 || test(text) == 0) return 0;
  char integer[32];
  char fraction[32];
  SplitAt(integer, fraction, text, decimal);
  const int order = CompareWithOne(integer);
  if (order > 0) return 1;
  return order == 0 && NonZero(fraction) ? 1 : 0;
}

}  // namespace

bool IsAsciiDigit(uint8_t c) { return c < 0x80 && (AsciiClass(c) & ZR_CT_DIGIT) != 0; }

// Bytes below 0x80 and accented bytes use different tables with different flag bits, so the two
// branches cannot be merged.
bool IsFrenchUpper(uint8_t c) {
  if (c < 0x80) return (AsciiClass(c) & ZR_CT_UPPER) != 0;
  return (HighAsciiClass(c) & kHighCapital) != 0;
}

bool IsFrenchLower(uint8_t c) {
  if (c < 0x80) return (AsciiClass(c) & ZR_CT_LOWER) != 0;
  return (HighAsciiClass(c) & kHighSmall) != 0;
}

bool IsFrenchLetter(uint8_t c) { return IsFrenchUpper(c) || IsFrenchLower(c); }

int32_t IsAllAlpha(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsFrenchLetter(static_cast<uint8_t>(*p))) return 0;
  }
  return 1;
}

// Checks only the neighbours of each sign, not group sizes or the number of signs: "1.2,3" passes
// here but fails IsArithmeticNum.
int32_t IsAllNumber(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < length; ++i) {
    if (IsAsciiDigit(s[i])) continue;
    if (s[i] != '.' && s[i] != ',') return 0;
    const bool digit_after = i + 1 < length && IsAsciiDigit(s[i + 1]);
    const bool digit_before = i > 0 && IsAsciiDigit(s[i - 1]);
    if (!digit_after) return 0;
    // A sign followed by another sign has already failed, so this decides only the first byte:
    // ",5" passes and ".5" does not.
    if (!digit_before && !(i == 0 && s[i] == ',')) return 0;
  }
  return 1;
}

int32_t IsArithmeticNum(const char* text) { return IsFormedNumber(text, '.', ','); }
int32_t IsArithmeticNum_ENG(const char* text) { return IsFormedNumber(text, ',', '.'); }

void SplitDecimalFraction_CFR(char* integer, char* fraction, const char* text) { SplitAt(integer, fraction, text, ','); }
void SplitDecimalFraction_ENG_CFR(char* integer, char* fraction, const char* text) {
  SplitAt(integer, fraction, text, '.');
}

int32_t IsPluralNum_CFR(const char* text) { return IsPluralBy(text, &IsArithmeticNum, ','); }
int32_t IsPluralNum_ENG(const char* text) { return IsPluralBy(text, &IsArithmeticNum_ENG, '.'); }
// Either reading is enough. "1.000" is a thousand in French form and one in English form, so it
// counts as plural.
int32_t IsPluralNum(const char* text) { return IsPluralNum_CFR(text) != 0 || IsPluralNum_ENG(text) != 0 ? 1 : 0; }

// `out` must already hold a terminated string shorter than capacity. With capacity 8 and "deux"
// inside, appending "trois" leaves "deux tr".
void AppendWord(char* out, size_t capacity, const char* word) {
  if (out == nullptr || capacity == 0 || word == nullptr || word[0] == '\0') return;
  size_t used = std::strlen(out);
  if (used > 0) {
    if (used + 1 >= capacity) return;
    out[used++] = ' ';
    out[used] = '\0';
  }
  // Cannot wrap below zero: an empty buffer has used 0, and the check above keeps used at capacity
  // - 1 or less after the blank.
  const size_t room = capacity - 1 - used;
  const size_t n = std::min(room, std::strlen(word));
  std::memcpy(out + used, word, n);
  out[used + n] = '\0';
}

// Appends to what `out` already holds, so the caller must start it as a terminated string. "3,14"
// adds "trois virgule un quatre"; other characters are skipped.
void Convert2Digit(char* out, size_t capacity, const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    if (IsAsciiDigit(c)) {
      AppendWord(out, capacity, kDigitWords[c - '0']);
    } else if (c == ',') {
      AppendWord(out, capacity, "virgule");
    } else if (c == '.') {
      AppendWord(out, capacity, "point");
    }
  }
}

// Clears `out` first, unlike Convert2Digit. "H2x" gives "H deux x", the letters keeping their
// case; an accented letter ends the reading.
void Convert2AddressNum_CAN(char* out, size_t capacity, const char* text) {
  if (out == nullptr || capacity == 0) return;
  out[0] = '\0';
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    if (IsAsciiDigit(c)) {
      AppendWord(out, capacity, kDigitWords[c - '0']);
    } else if (c < 0x80 && (AsciiClass(c) & (ZR_CT_UPPER | ZR_CT_LOWER)) != 0) {
      const char letter[2] = {static_cast<char>(c), '\0'};
      AppendWord(out, capacity, letter);
    } else {
      break;
    }
  }
}

int32_t IsZipCode_CAN(const char* text, int32_t length) {
  // The text may run on past the three characters, so a half can be tested in place inside a
  // longer string.
  if (text == nullptr || length != 3 || std::strlen(text) < 3) return 0;
  const auto letter = [](uint8_t c) { return c < 0x80 && (AsciiClass(c) & (ZR_CT_UPPER | ZR_CT_LOWER)) != 0; };
  const auto upper = [](uint8_t c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  if (letter(s[0]) && IsAsciiDigit(s[1]) && letter(s[2])) {
    // W and Z are refused only as the first letter of a code; the other six are refused in every
    // letter position. "H2X" gives 1 and "W2X" gives 0.
    if (std::strchr("WZDFIOQU", upper(s[0])) != nullptr) return 0;
    if (std::strchr("DFIOQU", upper(s[2])) != nullptr) return 0;
    return 1;
  }
  if (IsAsciiDigit(s[0]) && letter(s[1]) && IsAsciiDigit(s[2])) {
    return std::strchr("DFIOQU", upper(s[1])) != nullptr ? 0 : 2;
  }
  return 0;
}

int32_t IsZipCode_USA(const char* text, int32_t length) {
  // Unlike the Canadian test, the text must end exactly at `length`.
  if (text == nullptr || (length != 4 && length != 5) || std::strlen(text) != static_cast<size_t>(length)) return 0;
  for (int32_t i = 0; i < length; ++i) {
    if (!IsAsciiDigit(static_cast<uint8_t>(text[i]))) return 0;
  }
  return 1;
}

int32_t IsDoubleBytesChar(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  const auto a = static_cast<uint8_t>(text[0]);
  // Readable because text[0] is not the terminator; if the text ends here, b is 0 and matches no
  // range.
  const auto b = static_cast<uint8_t>(text[1]);
  if (a >= 0xA1 && a <= 0xAD && b >= 0xA1 && b <= 0xFE) return 1;
  if (a == 0xAE && b >= 0xA1 && b <= 0xC2) return 1;
  if (a == 0xFD && b == 0xFE) return 1;
  return 0;
}

namespace {

struct SymbolPair {
  uint8_t first;
  uint8_t second;
  const char* text;
};

// Several pairs share one text, so the conversion cannot be reversed. No text is longer than two
// characters, which ConvertDBL2SGL_Char relies on for its buffer.
constexpr SymbolPair kSymbolPairs[] = {
    {0xA1, 0xA3, "."},  {0xA3, 0xAE, "."},  {0xA1, 0xA8, "\""}, {0xA1, 0xB0, "\""}, {0xA1, 0xB1, "\""},
    {0xA3, 0xA2, "\""}, {0xA1, 0xA9, "-"},  {0xA1, 0xAA, "-"},  {0xA3, 0xAD, "-"},  {0xA1, 0xAB, "||"},
    {0xA1, 0xAD, "||"}, {0xA1, 0xAC, "\\"}, {0xA3, 0xDC, "\\"}, {0xA1, 0xAE, "`"},  {0xA3, 0xE0, "`"},
    {0xA1, 0xAF, "'"},  {0xA3, 0xA7, "'"},  {0xA1, 0xB2, "["},  {0xA1, 0xB8, "["},  {0xA1, 0xBA, "["},
    {0xA1, 0xBC, "["},  {0xA3, 0xDB, "["},  {0xA1, 0xB3, "]"},  {0xA1, 0xB9, "]"},  {0xA1, 0xBB, "]"},
    {0xA1, 0xBD, "]"},  {0xA3, 0xDD, "]"},  {0xA1, 0xB4, "<"},  {0xA3, 0xBC, "<"},  {0xA1, 0xB5, ">"},
    {0xA3, 0xBE, ">"},  {0xA1, 0xB6, "<<"}, {0xA1, 0xB7, ">>"},
};

// Second bytes after 0xA3 that stand for the ASCII sign of the byte without
// its top bit.
constexpr uint8_t kFullWidthSigns[] = {0xA1, 0xA3, 0xA4, 0xA5, 0xA6, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAF,
                                       0xBA, 0xBB, 0xBD, 0xBF, 0xC0, 0xDE, 0xDF, 0xFB, 0xFC, 0xFD};

// Clearing the top bit of these second bytes gives the ASCII letter: 0xC1 becomes 0x41, 'A'. Reads
// two bytes, so the caller checks that both exist.
bool IsFullWidthLetter(const uint8_t* s) {
  return s[0] == 0xA3 && ((s[1] >= 0xC1 && s[1] <= 0xDA) || (s[1] >= 0xE1 && s[1] <= 0xFA));
}
bool IsFullWidthDigit(const uint8_t* s) { return s[0] == 0xA3 && s[1] >= 0xB0 && s[1] <= 0xB9; }

}  // namespace

// For letters, the bytes A3 C1 A3 C2 A3 B1 give "AB" and return 4, stopping at the digit. A first
// pair of the wrong kind gives 0 and an empty `out`. Any kind other than letters or digits takes
// the symbol path.
int32_t ConvertDBL2SGL_Char(char* out, const char* text, size_t length, int32_t kind) {
  if (out == nullptr) return 0;
  out[0] = '\0';
  if (text == nullptr || length < 2 || IsDoubleBytesChar(text) == 0) return 0;
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  if (kind == kDblLetters || kind == kDblDigits) {
    const auto fits = kind == kDblLetters ? &IsFullWidthLetter : &IsFullWidthDigit;
    size_t i = 0;
    size_t n = 0;
    // The bound needs a full pair, so an odd last byte is left unconverted.
    while (i + 1 < length && fits(s + i)) {
      out[n++] = static_cast<char>(s[i + 1] & 0x7F);
      i += 2;
    }
    out[n] = '\0';
    return static_cast<int32_t>(i);
  }
  for (const SymbolPair& pair : kSymbolPairs) {
    if (pair.first == s[0] && pair.second == s[1]) {
      std::strcpy(out, pair.text);
      return 2;
    }
  }
  if (s[0] == 0xA3) {
    for (const uint8_t second : kFullWidthSigns) {
      if (second == s[1]) {
        out[0] = static_cast<char>(second & 0x7F);
        out[1] = '\0';
        return 2;
      }
    }
  }
  // A pair with no one-byte form is copied unchanged and still reported as 2 bytes, so the caller
  // can move past it.
  out[0] = static_cast<char>(s[0]);
  out[1] = static_cast<char>(s[1]);
  out[2] = '\0';
  return 2;
}

// Non-digits are skipped, not treated as an end: "1.234" gives 1234 and "3,14" gives 314.
uint64_t DigitValue(const char* text) {
  uint64_t value = 0;
  if (text == nullptr) return 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsAsciiDigit(static_cast<uint8_t>(*p))) continue;
    const auto digit = static_cast<uint64_t>(*p - '0');
    // Tested before multiplying, since the product itself could wrap. The largest value still
    // passes: for its last digit 5 both sides are equal.
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

bool DigitsAfterLetter(const char* text, uint32_t offset) {
  // `text` must point into its sentence; the offset test comes first because text[-1] exists only
  // after the sentence's start.
  return offset > 0 && IsAsciiDigit(static_cast<uint8_t>(text[0])) && IsFrenchLetter(static_cast<uint8_t>(text[-1]));
}

// Any hyphen of the run gives the same answer, because the position first moves back to the run's
// start. `at` must lie within the sentence.
bool InTeamRecord(const char* sentence, uint32_t at) {
  if (sentence == nullptr || sentence[at] != '-') return false;
  const auto digit = [](char ch) { return IsAsciiDigit(static_cast<uint8_t>(ch)); };
  while (at > 0 && (digit(sentence[at - 1]) || sentence[at - 1] == '-')) --at;
  if (at > 0 && sentence[at - 1] != ' ' && sentence[at - 1] != '\t' && sentence[at - 1] != '(') return false;
  int32_t groups = 0;
  for (;;) {
    uint32_t digits = 0;
    while (digit(sentence[at + digits])) ++digits;
    // Zero digits means a leading, doubled or trailing hyphen; three or more rule out years, as in
    // "2020-21-3".
    if (digits == 0 || digits > 2) return false;
    ++groups;
    at += digits;
    if (sentence[at] != '-') break;
    ++at;
  }
  const char end = sentence[at];
  if (end == '.' || end == ',') {
    // A point or comma may close the phrase, as in "12-5-3.", but before a digit it belongs to a
    // decimal number.
    if (digit(sentence[at + 1])) return false;
  } else if (end != '\0' && std::strchr(" \t);:!?", end) == nullptr) {
    return false;
  }
  // Two groups, as in "12-5", are left to other readings.
  return groups == 3 || groups == 4;
}

namespace {

// Whether the sentence holds a set's games at `at` ("6-4", "7-6 (7-4)"):
// where they end, and where the hyphens of the set and of its tie-break
// (0 for none) stand.
bool TennisSetAt(const char* sentence, uint32_t at, uint32_t* end, uint32_t* hyphen, uint32_t* tie_break) {
  const auto game = [](char ch) { return ch >= '0' && ch <= '7'; };
  const auto digit = [](char ch) { return IsAsciiDigit(static_cast<uint8_t>(ch)); };
  // Each test stops at a terminator before the next byte is read. On false the three outputs are
  // left unwritten.
  if (!game(sentence[at]) || sentence[at + 1] != '-' || !game(sentence[at + 2])) return false;
  // Refuses a start inside a longer number or run, such as the "6-4" of "16-4".
  if (at > 0 && (digit(sentence[at - 1]) || sentence[at - 1] == '-')) return false;
  if (digit(sentence[at + 3]) || sentence[at + 3] == '-') return false;
  // Ordering the two scores lets a lost set, "4-6", pass like a won one.
  const int32_t high = std::max(sentence[at], sentence[at + 2]) - '0';
  const int32_t low = std::min(sentence[at], sentence[at + 2]) - '0';
  // A set is won six games to four or fewer, or seven to five or six.
  if (!((high == 6 && low <= 4) || (high == 7 && low >= 5 && low <= 6))) return false;
  *end = at + 3;
  *hyphen = at + 1;
  *tie_break = 0;
  // A set won seven games to six may give its tie-break's points after it
  // ("7-6 (7-4)").
  uint32_t i = *end + 2;
  // From here on every exit returns true: the set is already valid, and a malformed tie-break is
  // just not counted as part of it. In "7-6 (7-4)" from position 0, the end moves from 3 to 9 and
  // the tie-break hyphen is at 6.
  if (low != 6 || sentence[*end] != ' ' || sentence[*end + 1] != '(') return true;
  const uint32_t first = i;
  while (i < first + 2 && digit(sentence[i])) ++i;
  if (i == first || sentence[i] != '-') return true;
  const uint32_t points_hyphen = i++;
  const uint32_t second = i;
  while (i < second + 2 && digit(sentence[i])) ++i;
  if (i == second || sentence[i] != ')') return true;
  *end = i + 1;
  *tie_break = points_hyphen;
  return true;
}

}  // namespace

bool InTennisSets(const char* sentence, uint32_t at) {
  if (sentence == nullptr || at < 1 || sentence[at] != '-') return false;
  // The list begins at most a few sets before the hyphen.
  const uint32_t earliest = at > 64 ? at - 64 : 0;
  // Starts are tried from the left, so the first chain that reaches `at` is the longest in the
  // window and its set count can be trusted to decide.
  for (uint32_t from = earliest; from < at; ++from) {
    if (from > 0 && sentence[from - 1] != ' ' && sentence[from - 1] != '(') continue;
    uint32_t pos = from;
    int32_t sets = 0;
    bool holds = false;
    uint32_t end = 0;
    uint32_t hyphen = 0;
    uint32_t tie_break = 0;
    while (TennisSetAt(sentence, pos, &end, &hyphen, &tie_break)) {
      ++sets;
      // The walk goes on after the hyphen is found, since later sets count too: in "6-4, 7-5" the
      // hyphen at 1 needs the second set to reach two.
      holds = holds || hyphen == at || (tie_break != 0 && tie_break == at);
      if (sentence[end] != ',' || sentence[end + 1] != ' ') break;
      pos = end + 2;
    }
    if (holds) return sets >= 2;
  }
  return false;
}

// Every sign other than '>' reads as "less than", so the caller must pass only '<' or '>'. The
// result is a string literal, not to be freed or changed.
const char* ComparisonReading(char sign, bool or_equal) {
  if (sign == '>') return or_equal ? "sup\xE9rieur ou \xE9gal \xE0" : "sup\xE9rieur \xE0";
  return or_equal ? "inf\xE9rieur ou \xE9gal \xE0" : "inf\xE9rieur \xE0";
}

}  // namespace qx::cfr
