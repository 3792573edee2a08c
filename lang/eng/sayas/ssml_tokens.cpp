/*
 * Converts ordinals and telephone numbers by copying accepted tokens into a bounded body and
 * wrapping it in one tag. Ordinals need every token to be a number and put a pause point between
 * them. The telephone path is a small state machine: the previous mark decides what may follow and
 * where a dash goes, and the country code is held back until the rest has been read. Both stop at
 * the first token that breaks the rules, before out is touched.
 */
#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/telephone_reader.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng {

namespace {

// The next token of a converter's content; false at its end. A token whose
// text is not the whole run it consumed (cut at the token length, or
// normalised) is refused as well: a converter copies token texts.
bool NextToken(const char** at, EngTPPToken* token, int32_t mode, bool* refused) {
  const uint32_t consumed = GetEojeolSameType(token, *at, 0, mode, nullptr);
  if (consumed == 0 || token->type == kTokenEnd) return false;
  *at += consumed;
  // The flag is set while the result stays true, so callers test refused first.
  if (token->end - token->start != token->length) *refused = true;
  if (token->length >= static_cast<uint32_t>(kTokenMaxLength)) {
    // A run longer than a token holds goes on in the next token, directly.
    EngTPPToken next;
    // Looks ahead without moving on: the same type with no blank between means the run was cut. A
    // run that just fills the token is accepted.
    if (GetEojeolSameType(&next, *at, 0, mode, nullptr) > 0 && next.type == token->type && next.blanks == 0) {
      *refused = true;
    }
  }
  return true;
}

bool Append(char* body, int32_t* length, const char* text) {
  const int32_t add = static_cast<int32_t>(zr_strlen(text));
  // On overflow the body and its length stay as they were.
  if (*length + add >= kSayAsBodySize) return false;
  zr_memcpy(body + *length, text, static_cast<uint32_t>(add));
  *length += add;
  // The telephone converter searches the body for '-' while still building it, so it must be
  // terminated after each append.
  body[*length] = '\0';
  return true;
}

bool AppendChar(char* body, int32_t* length, char c) {
  const char text[2] = {c, '\0'};
  return Append(body, length, text);
}

// The telephone keypad digit of a letter, either case; 0 for Q and Z.
char KeypadDigit(char letter) {
  static constexpr char kKeypad[] = "22233344455566670778889990";  // A..Z, 0 for Q and Z
  char upper = letter;
  if (upper >= 'a' && upper <= 'z') upper = static_cast<char>(upper - 'a' + 'A');
  if (upper < 'A' || upper > 'Z') return '\0';
  const char digit = kKeypad[upper - 'A'];
  // A letter without a key gives the same '\0' as a byte that is no letter, and the caller refuses
  // the whole number for either.
  return digit == '0' ? '\0' : digit;
}

}  // namespace

int32_t ssml_sayas_ordinal(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  if (format[0] != '\0' || detail[0] != '\0') return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  int32_t length = 0;
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  while (NextToken(&at, &token, kScanNumber, &refused)) {
    if (refused || token.type != kTokenDigits || IsAllNumber(token.text) <= 0) return -1;
    // Written before each number but the first: "1 2 3" becomes 1"2"3.
    if (length > 0 && !AppendChar(body, &length, kSayAsPausePoint)) return -1;
    if (!Append(body, &length, token.text)) return -1;
  }
  if (length == 0) return -1;
  return WriteSayAsTag(out, outSize, 'F', pausetime, body) ? 1 : -1;
}

int32_t ssml_sayas_telephone(char* content, char* out, int32_t outSize, char* format, char* detail,
                             char* pausetime) {
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  if (detail[0] != '\0') return -1;
  // The format is only checked; it is not written into the tag.
  if (format[0] != '\0' && IsCountryCode(format) <= 0) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  int32_t length = 0;
  char country[4] = {};
  int32_t dashes = 0;
  int32_t key_at = -1;  // body position after the '-' written before a key
  bool key_seen_after_dash = false;
  bool open_paren = false;
  char last = '\0';  // the previous mark
  bool first = true;
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  auto separator = [&]() {
    // With nothing written yet there is nothing to part, so the body never starts with a dash and
    // dashes does not count one.
    if (length == 0) return true;
    ++dashes;
    return AppendChar(body, &length, '-');
  };
  while (NextToken(&at, &token, kScanSsmlTelephone, &refused)) {
    if (refused) return -1;
    const char* text = token.text;
    const bool one = token.length == 1;
    char mark = '\0';
    if (first && one && text[0] == '+') {
      mark = '+';
    } else if (token.type == kTokenDigits && IsAllDigit(text) > 0) {
      // Up to three digits right after '+' are held as the country code, which fits its four
      // bytes. Longer runs go into the body as ordinary digits.
      if (last == '+' && token.length <= 3) {
        zr_strcpy(country, text);
      } else {
        // A blank between two numbers counts as a separator: "555 1234" becomes "555-1234".
        if (last == 'N' && token.blanks > 0) {
          last = '-';
          if (!separator()) return -1;
        }
        if (!Append(body, &length, text)) return -1;
      }
      mark = 'N';
    } else if (token.type == kTokenLetters) {
      // Letters become keypad digits with no dash before them: "FLOWERS" gives 3569377.
      for (const char* p = text; *p != '\0'; ++p) {
        const char digit = KeypadDigit(*p);
        if (digit == '\0' || !AppendChar(body, &length, digit)) return -1;
      }
      mark = 'N';
    } else if (one && (text[0] == '*' || text[0] == '#')) {
      if (key_seen_after_dash) return -1;
      // A key after a dashed number gets its own dash, so "555-1234 #12" becomes "555-1234-#12".
      // In a body without dashes, as in "*69", keys are simply appended.
      if (zr_strchr(body, '-') != nullptr) {
        if (!separator()) return -1;
        key_at = length;
        key_seen_after_dash = true;
      }
      if (!AppendChar(body, &length, text[0])) return -1;
      mark = text[0];
    } else if (one && text[0] == '(' && zr_strchr(at, ')') != nullptr &&
               zr_strchr(at, ')') - at < 6) {
      if (first || last == 'N' || last == '*' || last == '#') {
        mark = '(';
        open_paren = true;
        if (!separator()) return -1;
      } else if (last == '+' || last == '-') {
        first = false;
        continue;
      } else {
        return -1;
      }
    } else if (one && text[0] == ')' && last == 'N' && open_paren) {
      mark = ')';
      if (!separator()) return -1;
    } else if (one && (text[0] == '-' || text[0] == '.' || text[0] == '/' || text[0] == ')')) {
      if (first || last == '+' || last == '-' || last == '(') return -1;
      // The ')' has already written its dash, so in "(555)-1234" the '-' adds none.
      if (last == ')') {
        first = false;
        continue;
      }
      mark = '-';
      if (!separator()) return -1;
    } else {
      return -1;
    }
    last = mark;
    first = false;
  }
  if (length == 0) return -1;
  // No dash may follow a key that came after a dashed number.
  if (key_at >= 0 && zr_strchr(body + key_at, '-') != nullptr) return -1;
  char full[kSayAsBodySize] = {};
  int32_t full_length = 0;
  // The country code goes back in front only when fewer than three dashes were counted: "+1 555
  // 1234" has one and gives "+1-555-1234".
  if (country[0] != '\0' && dashes < 3) {
    if (!AppendChar(full, &full_length, '+') || !Append(full, &full_length, country) ||
        !AppendChar(full, &full_length, '-')) {
      return -1;
    }
  }
  if (!Append(full, &full_length, body)) return -1;
  return WriteSayAsTag(out, outSize, 'C', pausetime, full) ? 1 : -1;
}

}  // namespace qx::eng
