/*
 * Converts typed British pronunciation text into phone codes, and separately checks such text for
 * the dictionary editors. Both functions split the text into tokens and look names up with
 * PhoneCodeOf, treating "#" apart as the word mark. The converter capitalizes letters first and
 * knows no "[CI]", whereas the checker compares names as typed and edits its buffer in place. So
 * "aa1" converts but does not pass the check.
 */
#include "lang/bre/pron_strings.h"

#include <cstring>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/bre/phone_set.h"
#include "lang/eng/preprocess/user_dict_checks.h"

namespace qx::bre {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void TrimRight(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && IsWhite(text[length - 1])) --length;
  text[length] = '\0';
}

void Trim(char* text) {
  TrimRight(text);
  size_t from = 0;
  while (IsWhite(text[from])) ++from;
  if (from > 0) std::memmove(text, text + from, std::strlen(text + from) + 1);
}

// Names are compared as they stand (case-sensitive).
bool IsPhoneName(std::string_view token) { return token == "#" || PhoneCodeOf(token) != 0; }

// Cuts a final "[CI]" (any case) that starts at `bracket` and trims what
// stands before it; false when the bracket does not start one.
bool CutAnyCaseOption(char* text, char* bracket) {
  // The whole rest of the text is compared, so "[CI] T" is refused; blanks after the bracket are
  // gone because the caller trims first.
  if (zr_strcasecmp(bracket, "[CI]") != 0) return false;
  *bracket = '\0';
  TrimRight(text);
  return true;
}

// The longest phone name: a longer token is no name and is never copied.
constexpr size_t kLongestName = 3;

}  // namespace

int32_t ConvertPronString(uint8_t* out, const char* text) {
  out[0] = 0;
  if (text == nullptr) return 0;
  int32_t written = 0;
  const char* p = text;
  for (;;) {
    while (IsWhite(*p)) ++p;
    if (*p == '\0') break;
    const char* end = p;
    while (*end != '\0' && !IsWhite(*end)) ++end;
    const size_t length = static_cast<size_t>(end - p);
    uint8_t code = 0;
    if (length <= kLongestName) {
      char name[kLongestName + 1] = {};
      for (size_t i = 0; i < length; ++i) name[i] = p[i] >= 'a' && p[i] <= 'z' ? static_cast<char>(p[i] - 'a' + 'A') : p[i];
      const std::string_view token(name, length);
      code = token == "#" ? kPronWordBreak : PhoneCodeOf(token);
    }
    p = end;
    // The limit is tested before the write: a 65th code still fits, a 66th token fails, and
    // out[65] stays free for the NUL. Text of blanks alone never gets here and succeeds with an
    // empty string.
    if (code == 0 || written == kPronMaxCodes) {
      out[0] = 0;
      return 0;
    }
    out[written++] = code;
  }
  out[written] = 0;
  return 1;
}

int32_t CheckPronString(char* text) {
  if (text == nullptr) return eng::kCheckEmpty;
  Trim(text);
  if (text[0] == '\0') return eng::kCheckEmpty;
  int32_t result = eng::kCheckValid;
  size_t token_start = 0;
  size_t i = 0;
  for (;; ++i) {
    // Tested before the character is read, so a trimmed text of exactly the limit's length is
    // refused too.
    if (i >= static_cast<size_t>(eng::kPronTargetLimit)) return eng::kCheckTooLong;
    const char c = text[i];
    if (c == '\0') break;
    if (c != ' ' && c != '\t' && c != '[') continue;
    if (i > token_start && !IsPhoneName(std::string_view(text + token_start, i - token_start))) {
      return eng::kCheckBadToken;
    }
    if (c == '[') {
      if (!CutAnyCaseOption(text, text + i)) return eng::kCheckBadOption;
      result = eng::kCheckValidAnyCase;
      // The name before the bracket was checked above, as in "T[CI]"; moving both indexes to the
      // new end leaves the last-name test nothing to do.
      token_start = i = std::strlen(text);
      break;
    }
    token_start = i + 1;
  }
  if (i > token_start && !IsPhoneName(std::string_view(text + token_start, i - token_start))) {
    return eng::kCheckBadLastToken;
  }
  // "[CI]" alone leaves no phone.
  return text[0] == '\0' ? eng::kCheckEmpty : result;
}

}  // namespace qx::bre
