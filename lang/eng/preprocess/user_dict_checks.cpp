/*
 * Judges the fields of a user dictionary entry before they are stored and turns a checked
 * pronunciation into phone codes. The two target checks change their text: they trim it and cut
 * off a final "[CI]", so ConvertPronString, which has no rule for that option, must run after
 * CheckPronString on the same buffer. Negative results name the fault; -2 is a bad phone in one
 * check and a bad character in the other, so a result has meaning only together with the function
 * that gave it. Nothing is kept between calls.
 */
#include "lang/eng/preprocess/user_dict_checks.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/common/phone_set.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

constexpr int32_t kMaxAliasWords = 10;
constexpr int32_t kMaxAliasLetters = 30;
constexpr int32_t kMaxAliasLength = 65;

// The second byte is read only when the first is not the NUL, so the test never looks past the end
// of the text.
bool TwoByteAt(const char* text) {
  return IsTwoByteChar(static_cast<uint8_t>(text[0]), static_cast<uint8_t>(text[0] != '\0' ? text[1] : 0));
}

// Cuts a final "[CI]" (any case) that starts at `bracket` and trims what
// stands before it; false when the bracket does not start one.
bool CutAnyCaseOption(char* text, char* bracket) {
  // The whole rest must equal "[CI]", so "[CI] x" is refused. The callers trim first, because a
  // blank after the bracket would fail too.
  if (zr_strcasecmp(bracket, "[CI]") != 0) return false;
  *bracket = '\0';
  StrTrimming_Rhs(text);
  return true;
}

bool IsPhoneName(std::string_view token) {
  if (token == "#") return true;
  const std::string name(token);
  return BinSearchStrTable(CMUPHONESET, name.c_str(), CMUPHONESETLEN, 'S') >= 0;
}

}  // namespace

int32_t CheckSource(char* out, const char* text) {
  out[0] = '\0';
  if (text == nullptr) return kCheckEmpty;
  while (TppIsWhite(*text)) ++text;
  // The characters are measured in the text: at most 49 and the NUL go into
  // the out buffer.
  int32_t n = 0;
  for (; text[n] != '\0'; ++n) {
    if (n == kCheckSourceSize) return kCheckTooLong;
    if (TwoByteAt(text + n)) return kCheckTwoByte;
  }
  while (n > 0 && TppIsWhite(text[n - 1])) --n;
  // Exactly 50 characters leave the loop without a fault. They pass only if the trim took at least
  // one off; otherwise the NUL would have no room in the buffer.
  if (n >= kCheckSourceSize) return kCheckTooLong;
  if (n == 0) return kCheckEmpty;
  std::memcpy(out, text, static_cast<size_t>(n));
  out[n] = '\0';
  return n;
}

int32_t CheckPronString(char* text) {
  if (text == nullptr) return kCheckEmpty;
  StrTrimming(text);
  if (text[0] == '\0') return kCheckEmpty;
  int32_t result = kCheckValid;
  size_t token_start = 0;
  size_t i = 0;
  for (;; ++i) {
    // Tested before the NUL is looked at, so 259 characters pass and 260 do not.
    if (i >= static_cast<size_t>(kPronTargetLimit)) return kCheckTooLong;
    const char c = text[i];
    if (c == '\0') break;
    if (c != ' ' && c != '\t' && c != '[') continue;
    if (i > token_start && !IsPhoneName(std::string_view(text + token_start, i - token_start))) {
      return kCheckBadToken;
    }
    if (c == '[') {
      if (!CutAnyCaseOption(text, text + i)) return kCheckBadOption;
      result = kCheckValidAnyCase;
      // The cut also dropped the blanks before the bracket, so both positions move to the new end.
      // The last-token check below then finds nothing left, as the phone before the "[" was
      // checked above.
      token_start = i = std::strlen(text);
      break;
    }
    token_start = i + 1;
  }
  if (i > token_start && !IsPhoneName(std::string_view(text + token_start, i - token_start))) {
    return kCheckBadLastToken;
  }
  // "[CI]" alone leaves no phone.
  return text[0] == '\0' ? kCheckEmpty : result;
}

int32_t CheckTargetString(char* text) {
  if (text == nullptr) return kCheckEmpty;
  StrTrimming(text);
  if (text[0] == '\0') return kCheckEmpty;
  if (text[0] == '[') return zr_strcasecmp(text, "[SKIP]") == 0 ? kCheckValid : kCheckBadBracket;
  int32_t result = kCheckValid;
  int32_t length = 0;
  int32_t blanks = 0;
  int32_t letters = 0;  // of the word being read
  bool spelled = false;
  for (size_t i = 0; text[i] != '\0'; ++i) {
    const char c = text[i];
    const char before = i > 0 ? text[i - 1] : '\0';
    if (TwoByteAt(text + i)) return kCheckTwoByte;
    if (c == '[') {
      if (!CutAnyCaseOption(text, text + i)) return kCheckBadOption;
      result = kCheckValidAnyCase;
      break;
    }
    if (c == ' ') {
      if (spelled) return kCheckBlankInSpelled;
      if (letters > kMaxAliasLetters) return kCheckLongWord;
      ++blanks;
      letters = 0;
    } else if (TppIsLetter(c)) {
      // A hyphen does not reset the count, so "well-known" is one word of 9 letters.
      ++letters;
    } else if (c == '-') {
      if (!TppIsLetter(before) || !TppIsLetter(text[i + 1])) return kCheckBadChar;
    } else if (c == '<') {
      if (spelled || !TppIsLetter(text[i + 1])) return kCheckBadChar;
      spelled = true;
    } else if (c == '>') {
      if (!spelled || !TppIsLetter(before)) return kCheckBadChar;
      spelled = false;
    } else {
      return kCheckBadChar;
    }
    if (++length > kMaxAliasLength) return kCheckTooLong;
  }
  if (letters > kMaxAliasLetters) return kCheckLongWord;
  // A blank before "[CI]" is counted but starts no word: "new york [CI]" gives 2 blanks and 0
  // letters, "new york" 1 blank and 4 letters, and both make 2 words.
  if (blanks + (letters > 0 ? 1 : 0) > kMaxAliasWords) return kCheckTooManyWords;
  if (spelled) return kCheckOpenSpelled;
  return result;
}

int32_t ConvertPronString(uint8_t* out, const char* text) {
  out[0] = 0;
  if (text == nullptr) return 0;
  int32_t written = 0;
  int32_t phones = 0;
  const char* p = text;
  while (TppIsWhite(*p)) ++p;
  for (;;) {
    while (*p == ' ') ++p;
    if (*p == '\0') break;
    const char* token_end = p;
    while (*token_end != '\0' && *token_end != ' ') ++token_end;
    std::string name(p, static_cast<size_t>(token_end - p));
    p = token_end;
    for (char& c : name) c = static_cast<char>(TppIsLower(c) ? c - 'a' + 'A' : c);
    uint8_t code = 0;
    if (name == "#") {
      code = kPronWordBreak;
    } else {
      if (name == "TD") {
        code = kPronFlap;
      } else {
        const int32_t row = BinSearchStrTable(CMUPHONESET, name.c_str(), CMUPHONESETLEN, 'S');
        if (row < 0) return 0;
        // Codes start at 1 because a 0 ends the code string.
        code = static_cast<uint8_t>(row + 1);
      }
      // Word breaks are not counted here; they are bounded only by the size of the buffer below.
      if (++phones > kPronMaxCodes) {
        out[0] = 0;
        return 0;
      }
    }
    if (written == kPronStringSize - 1) {
      out[0] = 0;
      return 0;
    }
    out[written++] = code;
  }
  out[written] = 0;
  return 1;
}

int32_t IsShortForm4UserDic(const char* text) {
  if (text == nullptr) return 0;
  static constexpr const char* kClitics[] = {"'d", "'m", "'s", "'ll", "'ve", "'re", "'em"};
  for (const char* clitic : kClitics) {
    if (zr_strcasecmp(text, clitic) == 0) return 1;
  }
  return 0;
}

}  // namespace qx::eng
