/*
 * Turns the text of a say-as style element into an internal tag in out, returning 1 on success and
 * -1 on refusal. The vxml converters check their arguments, pull tokens from the content one at a
 * time, collect the accepted text in a local body and hand that to WriteSayAsTag with a one-letter
 * kind. One unacceptable token refuses the whole content, and the partly built body is dropped.
 * The sapi5 functions build nothing themselves: they test format and detail, then delegate.
 * qxml_sub wraps an alias in place of the content.
 */
#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/date_fields.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_scan.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng {

namespace {

using namespace sayas_scan;

// The date's pattern holds at most eight marks.
constexpr int32_t kMaxDateMarks = 8;
// The longest text stored in a field is a four-digit year, which needs five bytes with its
// terminator.
constexpr int32_t kFieldSize = 8;

// Tokens that each pass `accept`, joined with pause points.
template <typename Accept>
int32_t JoinedTokens(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime,
                     int32_t mode, char kind, Accept accept) {
  if (!NoFormatNoDetail(content, outSize, format, detail)) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  while (NextToken(&at, &token, mode, &refused)) {
    if (refused || !accept(token)) return -1;
    // An empty body marks the first token, so pause points fall only between tokens, never before
    // the first or after the last.
    if (body[0] != '\0' && !AppendPausePoint(body)) return -1;
    if (!Append(body, token.text)) return -1;
  }
  // Content that yields no token at all is refused rather than written as an empty tag.
  if (body[0] == '\0') return -1;
  return WriteSayAsTag(out, outSize, kind, pausetime, body) ? 1 : -1;
}

// Copies length characters, which need not end in a terminator, so a slice of a longer group can
// be stored. The caller keeps length below kFieldSize.
void SetField(char* field, const char* text, int32_t length) {
  zr_memcpy(field, text, static_cast<uint32_t>(length));
  field[length] = '\0';
}

}  // namespace

int32_t vxml_sayas_boolean(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  return JoinedTokens(content, out, outSize, format, detail, pausetime, kScanPlainWord, 'G',
                      [](const EngTPPToken& token) {
                        return zr_strcasecmp(token.text, "TRUE") == 0 || zr_strcasecmp(token.text, "FALSE") == 0;
                      });
}

int32_t vxml_sayas_digits(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  return JoinedTokens(content, out, outSize, format, detail, pausetime, kScanNumber, 'I',
                      [](const EngTPPToken& token) {
                        return token.type == kTokenDigits && IsAllDigit(token.text) > 0;
                      });
}

// Cannot use JoinedTokens, because a sign and its number arrive as two tokens that must stay
// joined. The tokens "+", "5", "7" give "+5", a pause point, then "7".
int32_t vxml_sayas_number(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (!NoFormatNoDetail(content, outSize, format, detail)) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  bool refused = false;
  bool item_start = true;
  bool signed_item = false;
  const char* at = content;
  EngTPPToken token;
  while (NextToken(&at, &token, kScanNumber, &refused)) {
    if (refused) return -1;
    // The pause point goes before the sign, which opens the item. With a sign already pending this
    // branch is skipped, so a second sign has to pass the number test below.
    if (item_start && !signed_item && token.length == 1 && (token.text[0] == '+' || token.text[0] == '-')) {
      if (body[0] != '\0' && !AppendPausePoint(body)) return -1;
      if (!Append(body, token.text)) return -1;
      signed_item = true;
      continue;
    }
    if (token.type != kTokenDigits || IsAllNumber(token.text) <= 0) return -1;
    if (!signed_item && body[0] != '\0' && !AppendPausePoint(body)) return -1;
    if (!Append(body, token.text)) return -1;
    item_start = true;
    signed_item = false;
  }
  if (body[0] == '\0' || signed_item) return -1;  // the last item ends in a number
  return WriteSayAsTag(out, outSize, 'K', pausetime, body) ? 1 : -1;
}

// Sorts digit groups into month, day and year by their length and by the marks counted so far,
// where year, month and day count one each. Groups "2024", "05", "17" bring marks to 1, 2 and 3
// and give "05/17/2024".
int32_t vxml_sayas_date(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (!NoFormatNoDetail(content, outSize, format, detail)) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char month[kFieldSize] = {};
  char day[kFieldSize] = {};
  char year[kFieldSize] = {};
  int32_t marks = 0;
  bool first = true;
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  while (NextToken(&at, &token, kScanDate, &refused)) {
    if (refused) return -1;
    const char* text = token.text;
    const int32_t length = static_cast<int32_t>(token.length);
    int32_t added = 0;
    if (IsAllDigit(text) > 0) {
      // Two digits have no meaning of their own: after one mark they are the month, after two the
      // day. As the first group they are refused, since no year precedes them.
      if (length == 2) {
        if (marks == 1) {
          SetField(month, text, 2);
        } else if (marks == 2) {
          SetField(day, text, 2);
        } else {
          return -1;
        }
        added = 1;
      } else if (length == 4 && first) {
        SetField(year, text, 4);
        added = 1;
      } else if (length == 4) {
        // Four digits after an earlier group are month and day together: "2024" then "0517" gives
        // month 05 and day 17.
        SetField(month, text, 2);
        SetField(day, text + 2, 2);
        added = 2;
      } else if (length == 6) {
        SetField(year, text, 4);
        SetField(month, text + 4, 2);
        added = 2;
      } else if (length == 8) {
        SetField(year, text, 4);
        SetField(month, text + 4, 2);
        SetField(day, text + 6, 2);
        added = 3;
      } else {
        return -1;
      }
    } else if (text[0] == '?' && (length == 2 || length == 4 || length == 6)) {
      added = length == 2 || (length == 4 && first) ? 1 : 2;
    } else {
      return -1;
    }
    // Content whose groups need more marks than the pattern holds is not a date.
    marks += added;
    if (marks > kMaxDateMarks) return -1;
    first = false;
  }
  if (marks == 0) return -1;
  // Only fields that were filled are range-checked; an empty one is unknown and is written as "N"
  // below.
  if (month[0] != '\0' && GetDateMonth(month, 0) < 0) return -1;
  if (day[0] != '\0' && GetDateDay(day, 0) < 0) return -1;
  if (year[0] != '\0' && GetDateYear(year, kYearModeLoose) < 0) return -1;
  char body[kSayAsBodySize];
  zr_sprintf(body, "%s/%s/%s", month[0] != '\0' ? month : "N", day[0] != '\0' ? day : "N",
             year[0] != '\0' ? year : "N");
  return WriteSayAsTag(out, outSize, 'H', pausetime, body) ? 1 : -1;
}

int32_t vxml_sayas_phone(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (!NoFormatNoDetail(content, outSize, format, detail)) return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  char pattern[4] = {};  // the current item: "N", "XN", "NXN" and their starts
  int32_t marks = 0;
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  // Terminates the pattern at marks before comparing. marks never exceeds 3, so the terminator
  // stays inside the four bytes.
  const auto item_done = [&]() {
    pattern[marks] = '\0';
    return zr_strcmp(pattern, "NXN") == 0 || zr_strcmp(pattern, "XN") == 0 || zr_strcmp(pattern, "N") == 0;
  };
  const auto close_item = [&]() {
    if (!item_done() || !AppendPausePoint(body)) return false;
    marks = 0;
    return true;
  };
  while (NextToken(&at, &token, kScanTelephone, &refused)) {
    if (refused) return -1;
    char mark = '\0';
    if (token.length == 1 && token.text[0] == 'x') {
      mark = 'X';
    } else if (token.type == kTokenDigits && IsAllDigit(token.text) > 0) {
      // Two digit groups in a row belong to separate items: "555" then "1234" closes the first as
      // "N" and puts a pause point between them.
      if (marks > 0 && pattern[marks - 1] == 'N' && !close_item()) return -1;
      mark = 'N';
    } else {
      return -1;
    }
    if (marks >= 3) return -1;
    pattern[marks++] = mark;
    if (!Append(body, token.text)) return -1;
    // A digit group after the extension mark ends the item.
    if (mark == 'N' && marks >= 2 && pattern[marks - 2] == 'X') {
      // At the end of the content the item stays open. Closing it would leave a trailing pause
      // point and reset marks to 0, which the check after the loop refuses.
      if (!AtEnd(at) && !close_item()) return -1;
    }
  }
  if (marks == 0 || !item_done()) return -1;
  return WriteSayAsTag(out, outSize, 'L', pausetime, body) ? 1 : -1;
}

int32_t sapi5_context_date(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (detail[0] != '\0') return -1;
  // Writes the default into the caller's own buffer, which must hold four bytes; the caller sees
  // the change afterwards.
  if (format[0] == '\0') zr_strcpy(format, "MDY");
  char sapi[] = "SAPI";
  return ssml_sayas_date(content, out, outSize, format, sapi, pausetime);
}

// The format, compared without regard to case, only selects the converter. An unknown one returns
// -1 before the content is read.
int32_t sapi5_context_number(char* content, char* out, int32_t outSize, char* format, char* detail,
                             char* pausetime) {
  if (detail[0] != '\0') return -1;
  char empty[] = "";
  if (format[0] == '\0' || zr_strcasecmp(format, "cardinal") == 0 || zr_strcasecmp(format, "decimal") == 0) {
    return vxml_sayas_number(content, out, outSize, empty, detail, pausetime);
  }
  if (zr_strcasecmp(format, "digit") == 0) return vxml_sayas_digits(content, out, outSize, empty, detail, pausetime);
  if (zr_strcasecmp(format, "fraction") == 0) return sapi_sayas_number(content, out, outSize, empty, detail, pausetime);
  return -1;
}

int32_t sapi5_context_phone(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (format[0] != '\0' || detail[0] != '\0') return -1;
  return ssml_sayas_telephone(content, out, outSize, format, detail, pausetime);
}

// A refusal here still fills out: decline copies the plain content, so the caller has text to use
// along with the -1.
int32_t qxml_sub(char* content, char* out, int32_t outSize, char* alias, char* pos) {
  const auto decline = [&]() {
    if (outSize <= 0) return -1;
    const uint32_t length = zr_strlen(content);
    // Keeps room for the terminator: with outSize 5, seven characters are cut to four.
    const uint32_t kept = length < static_cast<uint32_t>(outSize - 1) ? length : static_cast<uint32_t>(outSize - 1);
    zr_memmove(out, content, kept);
    out[kept] = '\0';
    return -1;
  };
  // Ten characters are reserved beyond the text, so with outSize 20 a length of 9 passes and 10 is
  // declined. The sum is made in 64 bits, which keeps the comparison with outSize signed.
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize || pos[0] != '\0') return decline();
  StrTrimming(alias);
  if (static_cast<int64_t>(zr_strlen(alias)) + 10 >= outSize) return decline();
  // The alias is client text: it must not carry a tag of its own.
  if (HasSayAsMarker(alias)) return decline();
  return WriteSayAsTag(out, outSize, 'S', "", alias) ? 1 : decline();
}

}  // namespace qx::eng
