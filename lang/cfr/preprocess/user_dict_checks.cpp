// The user-dictionary entry checks and the conversion of typed phone names.
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/preprocess/tpp_utils.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::cfr {

namespace {

// Positive results accept an entry, and 2 also reports that a final "[CI]" was found and cut off;
// the negative ones each name a reason for refusal.
constexpr int32_t kCheckValid = 1;
constexpr int32_t kCheckValidAnyCase = 2;
// The word-break mark of a typed pronunciation.
constexpr uint8_t kWordBreakCode = 100;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Trims blanks, tabs and line ends at both ends, in place.
void Trim(char* text) {
  // The end is cut first, so text of blanks alone is already empty when the front is scanned. The
  // move takes the terminator along: "  ab" has length 4 and skip 2, so 3 bytes move.
  size_t length = std::strlen(text);
  while (length > 0 && IsSpace(text[length - 1])) text[--length] = '\0';
  size_t skip = 0;
  while (IsSpace(text[skip])) ++skip;
  if (skip > 0) std::memmove(text, text + skip, length - skip + 1);
}

bool IsPhoneName(const char* name, size_t length) {
  // '#' is accepted before the table lookup because ConvertPronString gives it a code of its own.
  if (length == 1 && name[0] == '#') return true;
  if (length == 0 || length > 4) return false;
  return PhoneCodeOf(std::string_view(name, length)) != 0;
}

// Cuts a final "[CI]" (any case) at `at`, with the blanks before it.
void CutBefore(char* text, size_t at) {
  text[at] = '\0';
  Trim(text);
}

}  // namespace

int32_t CheckSource(char* out, const char* text) {
  // Emptied first, so that every refusal leaves an empty string in `out`.
  out[0] = '\0';
  if (text == nullptr) return -1;
  char copy[256];
  std::strncpy(copy, text, sizeof(copy) - 1);
  copy[sizeof(copy) - 1] = '\0';
  // Remembers that the copy was cut. Such a text is refused with -5 even if the copied part trims
  // to fewer than 50 characters, unless an earlier check has already refused it.
  const bool long_text = std::strlen(text) >= sizeof(copy);
  Trim(copy);
  if (copy[0] == '\0') return -1;
  for (const char* p = copy; p[0] != '\0'; ++p) {
    if (IsDoubleBytesChar(p) != 0) return -3;
  }
  const size_t length = std::strlen(copy);
  if (long_text || length >= 50) return -5;
  std::memcpy(out, copy, length + 1);
  return static_cast<int32_t>(length);
}

// Walks the names once, closing one at a blank, a tab, '[' or the end. An unknown name with others
// after it gives -2 at once, ahead of the length check (-5), while an unknown last name gives -9
// after it.
int32_t CheckPronString(char* text) {
  if (text == nullptr) return -1;
  Trim(text);
  if (text[0] == '\0') return -1;
  int32_t result = kCheckValid;
  size_t i = 0;
  size_t name_start = 0;
  bool last_unknown = false;
  const size_t length = std::strlen(text);
  for (;;) {
    const char c = text[i];
    if (c == '\0' || c == ' ' || c == '\t' || c == '[') {
      const size_t name_length = i - name_start;
      if (name_length > 0) {
        const bool known = IsPhoneName(text + name_start, name_length);
        // A name followed by more names must be known at once; the last
        // one is judged after the length.
        size_t after = i;
        while (text[after] == ' ' || text[after] == '\t') ++after;
        const bool is_last = text[after] == '\0' || text[after] == '[';
        if (!known && !is_last) return -2;
        // Kept across the blanks that may stand before "[CI]", where no new name is closed and the
        // value is still needed.
        last_unknown = !known;
      }
      if (c == '\0') break;
      if (c == '[') {
        // The whole rest is compared, so "[CI]" must be the last thing in the text; anything else
        // from '[' on gives -12.
        if (zr_strcasecmp(text + i, "[CI]") != 0) return -12;
        // The length was taken before the cut, so "[CI]" and the blanks before it count towards
        // the limit.
        if (length >= 260) return -5;
        if (last_unknown) return -9;
        CutBefore(text, i);
        // A text of "[CI]" alone has no names left after the cut.
        return text[0] == '\0' ? -1 : kCheckValidAnyCase;
      }
      name_start = i + 1;
    }
    ++i;
  }
  if (length >= 260) return -5;
  if (last_unknown) return -9;
  return result;
}

// Checks an alias text in one pass over its characters, then its brackets, length and word count.
// "[SKIP]" is accepted as a whole before the scan; any other text that opens with '[' gives -11,
// "[CI]" alone included.
int32_t CheckTargetString(char* text) {
  if (text == nullptr) return -1;
  Trim(text);
  if (text[0] == '\0') return -1;
  if (zr_strcasecmp(text, "[SKIP]") == 0) return kCheckValid;
  if (text[0] == '[') return -11;
  int32_t result = kCheckValid;
  const size_t full_length = std::strlen(text);
  int32_t words = 0;
  int32_t letters = 0;
  bool in_brackets = false;
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  size_t i = 0;
  for (; s[i] != 0; ++i) {
    const uint8_t c = s[i];
    if (IsDoubleBytesChar(text + i) != 0) return -3;
    if (c == '[') {
      if (zr_strcasecmp(text + i, "[CI]") != 0) return -12;
      break;
    }
    // A hyphen counts as a letter only between two letters. Looking one byte ahead is within
    // bounds, since the terminator follows the last character.
    if (IsFrenchLetter(c) || (c == '-' && i > 0 && IsFrenchLetter(s[i - 1]) && IsFrenchLetter(s[i + 1]))) {
      ++letters;
      continue;
    }
    if (c == '<') {
      // With the test at '>', this refuses nested and empty brackets: '<' needs a letter after it
      // and '>' a letter before it.
      if (in_brackets || !IsFrenchLetter(s[i + 1])) return -2;
      in_brackets = true;
      continue;
    }
    if (c == '>') {
      if (!in_brackets || i == 0 || !IsFrenchLetter(s[i - 1])) return -2;
      in_brackets = false;
      continue;
    }
    if (c == ' ') {
      if (in_brackets) return -4;
      if (letters > 30) return -6;
      ++words;
      letters = 0;
      continue;
    }
    return -2;
  }
  if (in_brackets) return -8;
  if (s[i] == '[') {
    CutBefore(text, i);
    result = kCheckValidAnyCase;
    if (text[0] == '\0') return -1;
  }
  if (full_length >= 66) return -5;
  // The last word ends the target (its blank was cut or never written).
  if (letters > 0 || words == 0) ++words;
  if (words > 10) return -7;
  return result;
}

int32_t ConvertPronString(uint8_t* out, const char* text) {
  if (out == nullptr) return 0;
  out[0] = 0;
  if (text == nullptr) return 0;
  size_t n = 0;
  const char* p = text;
  for (;;) {
    while (IsSpace(*p)) ++p;
    if (*p == '\0') break;
    const char* start = p;
    while (*p != '\0' && !IsSpace(*p)) ++p;
    const size_t length = static_cast<size_t>(p - start);
    // Must come before the copy, as `name` has room for four characters and the terminator.
    if (length > 4) {
      out[0] = 0;
      return 0;
    }
    char name[5] = {};
    for (size_t k = 0; k < length; ++k) {
      // The table is read 128 places past the byte's value, so 'a' (97) is taken from index 225.
      name[k] = static_cast<char>(zr_buffer_toupper[static_cast<uint8_t>(start[k]) + 128]);
    }
    uint8_t code = 0;
    if (length == 1 && name[0] == '#') {
      code = kWordBreakCode;
    } else {
      code = PhoneCodeOf(std::string_view(name, length));
      // Code 0 cannot be stored, because it would end the pronunciation early.
      if (code == 0) {
        out[0] = 0;
        return 0;
      }
    }
    // A word's pronunciation holds 64 codes, word breaks included.
    if (n >= static_cast<size_t>(kCfrMaxPronLength)) {
      out[0] = 0;
      return 0;
    }
    out[n++] = code;
  }
  // The terminator follows up to kCfrMaxPronLength codes, so `out` needs one byte more than that.
  // Text of blanks alone gives an empty pronunciation and still returns 1.
  out[n] = 0;
  return 1;
}

}  // namespace qx::cfr
