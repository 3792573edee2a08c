// The say-as converters of money, clock times and durations: "vxml:currency"
// and "sapi:currency" (kinds 'J' and 'O'), "vxml:time" (kind 'M'),
// "sapi:time" (kind 'N', with the adapter that rewrites SAPI's minute and
// second marks) and "qxml:duration" (kind 'V').
#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/currency_tables.h"
#include "lang/eng/entities/time_reader.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_scan.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng {

namespace {

using namespace sayas_scan;

// Hours and minutes hold two digits, seconds of a duration nine characters.
constexpr int32_t kFieldSize = 10;
// The longest text a field can hold beside its terminator.
constexpr int32_t kMaxDurationSeconds = 9;

bool IsNumberToken(const EngTPPToken& token) { return token.type == kTokenDigits && IsAllNumber(token.text) > 0; }

// Both bounds are inclusive.
bool IsDigitsToken(const EngTPPToken& token, uint32_t min_length, uint32_t max_length) {
  return token.type == kTokenDigits && IsAllDigit(token.text) > 0 && token.length >= min_length &&
         token.length <= max_length;
}

bool IsOneChar(const EngTPPToken& token, char c) { return token.length == 1 && token.text[0] == c; }

void SetField(char* field, const char* text) {
  const uint32_t length = zr_strlen(text);
  // Longer text is cut to nine characters without notice, so callers check lengths or values where
  // a cut would matter.
  const uint32_t kept = length < static_cast<uint32_t>(kFieldSize - 1) ? length : kFieldSize - 1;
  zr_memcpy(field, text, kept);
  field[kept] = '\0';
}

// A currency code (and, with signs, a currency sign) followed by an amount,
// item after item.
int32_t CurrencyItems(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime,
                      char kind, bool signs) {
  if (!NoFormatNoDetail(content, outSize, format, detail)) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  bool pending = false;  // a code or sign waits for its amount
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  while (NextToken(&at, &token, kScanCurrency, &refused)) {
    // A sign byte of Windows-1252 comes as its CP949 symbol: that text is
    // copied (the reader looks up the same symbol); any other token must be
    // its run as written.
    const bool normalised_sign = refused && signs && token.length <= 2 && token.type != kTokenLetters &&
                                 token.type != kTokenDigits;
    if (refused && !normalised_sign) return -1;
    // The scanner helper sets this flag but never clears it; left set, it would make the next
    // token look refused as well.
    refused = false;
    // Codes and amounts must alternate. A second code, or content that opens with an amount, is
    // refused.
    if (pending) {
      if (!IsNumberToken(token) || !Append(body, token.text)) return -1;
      pending = false;
      continue;
    }
    // The lookup ignores case, but the token is copied as written.
    const bool code = token.type == kTokenLetters && token.length == 3 &&
                      BinSearchCurMapTable(ENGTPP_CURRENCY_NAME_TBL, token.text, ENGTPP_CURRENCY_NAME_TBLLEN, 'I') >= 0;
    const bool sign = signs && !code && token.type != kTokenLetters && token.type != kTokenDigits &&
                      token.length <= 2 &&
                      BinSearchMsrMapTable(ENGTPP_CURRENCY_SYMBOL_TBL, token.text, ENGTPP_CURRENCY_SYMBOL_TBLLEN,
                                           'I') >= 0;
    if (!code && !sign) return -1;
    // The pause point goes in front of every item but the first, so "USD 5 EUR 10" becomes
    // USD5"EUR10.
    if (body[0] != '\0' && !AppendPausePoint(body)) return -1;
    if (!Append(body, token.text)) return -1;
    pending = true;
  }
  if (body[0] == '\0' || pending) return -1;  // every item ends in its amount
  return WriteSayAsTag(out, outSize, kind, pausetime, body) ? 1 : -1;
}

// Hour, minute and second of one SAPI time item, checked.
bool SapiTimeFieldsValid(const char* hour, const char* minute, const char* second) {
  // An empty field passes, so this says nothing about which fields are present; the caller's shape
  // test decides that.
  return (hour[0] == '\0' || IsAllTimeNum4SayAs(hour, 'H', 2) > 0) &&
         (minute[0] == '\0' || IsAllTimeNum4SayAs(minute, 'M', 0) > 0) &&
         (second[0] == '\0' || IsAllTimeNum4SayAs(second, 'S', 0) > 0);
}

// In ascending order for the binary search. The position of a letter is the number of separators
// that come before its field.
constexpr const char* SAYAS_DURATION_FORMAT_TBL[] = {"H", "HM", "HMS", "M", "MS", "S"};
constexpr int32_t SAYAS_DURATION_FORMAT_TBLLEN = 6;
static_assert(sizeof SAYAS_DURATION_FORMAT_TBL / sizeof SAYAS_DURATION_FORMAT_TBL[0] ==
              SAYAS_DURATION_FORMAT_TBLLEN);
// Three numbers and two marks make five tokens. The sixth lets the order "HMS" refuse content that
// goes on after the seconds.
constexpr int32_t kMaxDurationTokens = 6;

}  // namespace

int32_t vxml_sayas_currency(char* content, char* out, int32_t outSize, char* format, char* detail,
                            char* pausetime) {
  // Accepts letter codes only; a currency sign makes the content fail.
  return CurrencyItems(content, out, outSize, format, detail, pausetime, 'J', false);
}

int32_t sapi_sayas_currency(char* content, char* out, int32_t outSize, char* format, char* detail,
                            char* pausetime) {
  // Same path, with currency signs accepted next to the codes.
  return CurrencyItems(content, out, outSize, format, detail, pausetime, 'O', true);
}

// Reads items of four digits and an optional mark: "0930p" gives "09:30P". Only the last item may
// go without its mark, because in state 1 the next token has to be one.
int32_t vxml_sayas_time(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (!NoFormatNoDetail(content, outSize, format, detail)) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  char hour[kFieldSize] = {};
  char minute[kFieldSize] = {};
  bool hours24 = false;
  int32_t state = 0;  // 0 an item starts, 1 after "N:N", 2 after its mark
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  const auto item_valid = [&]() {
    // Must run before hours24 is cleared for the next item, as that flag selects how the hour is
    // checked.
    return IsAllTimeNum4SayAs(hour, 'H', hours24 ? 1 : 0) > 0 && IsAllTimeNum4SayAs(minute, 'M', 0) > 0;
  };
  while (NextToken(&at, &token, kScanTime, &refused)) {
    if (refused) return -1;
    if (state == 0 && IsDigitsToken(token, 4, 4)) {
      const char text[6] = {token.text[0], token.text[1], ':', token.text[2], token.text[3], '\0'};
      if (!Append(body, text)) return -1;
      const char h[3] = {token.text[0], token.text[1], '\0'};
      SetField(hour, h);
      SetField(minute, token.text + 2);
      state = 1;
      continue;
    }
    // Of the four marks only 'a' and 'p' add a letter to the body. The 'h' changes the hour check,
    // and '?' has no effect beyond ending the item.
    if (state != 1 || token.length != 1 || zr_strchr("aph?", token.text[0]) == nullptr) return -1;
    if (token.text[0] == 'a' && !Append(body, "A")) return -1;
    if (token.text[0] == 'p' && !Append(body, "P")) return -1;
    if (token.text[0] == 'h') hours24 = true;
    state = 2;
    // With more content ahead, this item is checked now and the state starts afresh. The last item
    // keeps state 2 and is checked after the loop.
    if (!AtEnd(at)) {
      if (!item_valid() || !AppendPausePoint(body)) return -1;
      hours24 = false;
      state = 0;
    }
  }
  // State 0 here means that no item was read.
  if (state == 0 || !item_valid()) return -1;  // the last item is "N:N" or "N:NX"
  return WriteSayAsTag(out, outSize, 'M', pausetime, body) ? 1 : -1;
}

// Keeps each item's shape in pattern and its numbers in fields, while body collects the text of
// all items. "10:30 11:45" gives 10:30"11:45.
int32_t sapi_sayas_time(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (!NoFormatNoDetail(content, outSize, format, detail)) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  char fields[3][kFieldSize] = {};
  char pattern[6] = {};  // "N:N:N" at most
  int32_t marks = 0;
  int32_t numbers = 0;
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  const auto item_valid = [&]() {
    // The index is at most 5, the last byte of pattern, because nothing is added once five marks
    // are in.
    pattern[marks] = '\0';
    // With vertical bars all three numbers are needed. A lone number, "N|N" and a mix of ':' and
    // '|' are all refused.
    const bool shape = zr_strcmp(pattern, "N:N:N") == 0 || zr_strcmp(pattern, "N:N") == 0 ||
                       zr_strcmp(pattern, "N|N|N") == 0;
    return shape && SapiTimeFieldsValid(fields[0], fields[1], fields[2]);
  };
  while (NextToken(&at, &token, kScanSayAsTime, &refused)) {
    if (refused) return -1;
    if (IsDigitsToken(token, 1, 2)) {
      if (marks > 0 && pattern[marks - 1] == 'N') {
        // A number after a number starts the next item.
        if (!item_valid() || !AppendPausePoint(body)) return -1;
        // Without this, a two-part item would be checked along with the seconds of the item before
        // it.
        fields[0][0] = fields[1][0] = fields[2][0] = '\0';
        marks = 0;
        numbers = 0;
      }
      // Guards both arrays: three fields, and five marks with a terminator.
      if (numbers >= 3 || marks >= 5) return -1;
      pattern[marks++] = 'N';
      SetField(fields[numbers++], token.text);
      if (!Append(body, token.text)) return -1;
      continue;
    }
    // A separator needs a number right before it, and a third one in the same item is refused.
    if ((IsOneChar(token, ':') || IsOneChar(token, '|')) && marks > 0 && pattern[marks - 1] == 'N' && marks < 5) {
      pattern[marks++] = token.text[0];
      if (!Append(body, token.text)) return -1;
      continue;
    }
    return -1;
  }
  // The loop checks an item only when another follows, so the last one is checked here.
  if (marks == 0 || !item_valid()) return -1;
  return WriteSayAsTag(out, outSize, 'N', pausetime, body) ? 1 : -1;
}

// Rewrites the content and leaves all further checks to the reader above. For 5'30" it builds
// "00|05|30", and for 12'30" it builds "00|12|30".
int32_t sapi5_context_time(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (format[0] != '\0' || detail[0] != '\0') return -1;
  // SAPI writes a minute value as 5' and seconds as 30": the minutes become
  // "00|05|" and the seconds follow, the marks of the vertical-bar style.
  char rewritten[kSayAsBodySize * 3];
  // The rewritten text can be longer than the content, so the limit is set for what the next
  // converter demands: length plus 10 below outSize.
  const int32_t limit = outSize - 10 < static_cast<int32_t>(sizeof rewritten) ? outSize - 10
                                                                               : static_cast<int32_t>(sizeof rewritten);
  int32_t length = 0;
  const auto put = [&](char c) {
    // Keeps one byte free for the terminator written after the loop.
    if (length + 1 >= limit) return false;
    rewritten[length++] = c;
    return true;
  };
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (int32_t i = 0; content[i] != '\0'; ++i) {
    const char c = content[i];
    // A quote mark cannot open the content, as it has to follow a value.
    const bool mark = i > 0 && (c == '\'' || c == '"');
    if (!digit(c) && !blank(c) && c != ':' && !mark) return -1;
    // Looks two characters ahead for a minute mark. Both must exist and not be blank, so a bare 5'
    // is not expanded; it turns into "5|", a shape the reader refuses.
    if (digit(c) && content[i + 1] != '\0' && content[i + 2] != '\0' && !blank(content[i + 1]) &&
        !blank(content[i + 2]) && (content[i + 1] == '\'' || content[i + 2] == '\'')) {
      if (content[i + 1] == '\'') {
        // A single minute digit is padded to two. The mark itself becomes '|' on the next pass.
        if (!put('0') || !put('0') || !put('|') || !put('0') || !put(c)) return -1;
        continue;
      }
      if (digit(content[i + 1])) {
        if (!put('0') || !put('0') || !put('|') || !put(c) || !put(content[i + 1])) return -1;
        // Skips the second minute digit, which would otherwise be taken for a one-digit minute and
        // get a "00|0" of its own.
        ++i;
        continue;
      }
    }
    // Seconds need no closing mark in the vertical-bar style, so theirs is dropped.
    if (c == '"') continue;
    if (!put(c == '\'' ? '|' : c)) return -1;
  }
  rewritten[length] = '\0';
  // The reader trims and checks the rewritten copy, so the caller's content is left unchanged on
  // this path.
  return sapi_sayas_time(rewritten, out, outSize, format, detail, pausetime);
}

// The body is always hours:minutes:seconds, with "N" for a field not given: format "MS" with
// "5:30" gives "N:5:30".
int32_t qxml_sayas_duration(char* content, char* out, int32_t outSize, char* format, char* /*detail*/,
                            char* pausetime) {
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  const char* order = "HMS";
  if (format[0] != '\0') {
    const int32_t row = BinSearchStrTable(SAYAS_DURATION_FORMAT_TBL, format, SAYAS_DURATION_FORMAT_TBLLEN, 'I');
    if (row < 0) return -1;
    // The table's upper-case letters are needed, because the field is compared with 'H', 'M' and
    // 'S' below.
    order = SAYAS_DURATION_FORMAT_TBL[row];
  }
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char hours[kFieldSize] = {};
  char minutes[kFieldSize] = {};
  char seconds[kFieldSize] = {};
  int32_t separators = 0;
  bool after_number = false;
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  for (int32_t read = 0; read < kMaxDurationTokens && NextToken(&at, &token, kScanSayAsTime, &refused); ++read) {
    if (refused) return -1;
    if (IsNumberToken(token)) {
      after_number = true;
      if (separators >= static_cast<int32_t>(zr_strlen(order))) continue;  // beyond the order: ignored
      const char field = order[separators];
      char* target = field == 'H' ? hours : field == 'M' ? minutes : seconds;
      // Two numbers without a mark between them point at the same field and are refused.
      if (target[0] != '\0') return -1;
      // The field buffer would cut a longer value without notice, so it is refused before the
      // copy.
      if (field == 'S' && token.length > static_cast<uint32_t>(kMaxDurationSeconds)) return -1;
      if (IsAllTimeNum4SayAs(token.text, field, 3) <= 0) return -1;
      SetField(target, token.text);
      continue;
    }
    // All three marks count alike; the order, not the mark, decides the field. A closing mark is
    // accepted too, so format "MS" with 5'30" also gives "N:5:30".
    if (after_number && token.length == 1 && zr_strchr(":'\"", token.text[0]) != nullptr && separators < 2) {
      ++separators;
      // Two marks in a row are refused, as each needs its own number before it.
      after_number = false;
      continue;
    }
    return -1;
  }
  char body[kSayAsBodySize];
  zr_sprintf(body, "%s:%s:%s", hours[0] != '\0' ? hours : "N", minutes[0] != '\0' ? minutes : "N",
             seconds[0] != '\0' ? seconds : "N");
  return WriteSayAsTag(out, outSize, 'V', pausetime, body) ? 1 : -1;
}

}  // namespace qx::eng
