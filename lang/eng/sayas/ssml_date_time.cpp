/*
 * Converts written dates and clock times into tags whose body has one fixed layout, whatever order
 * or punctuation the content used. Both converters walk the content token by token, fill small
 * field buffers and refuse the first token that does not fit. The date path picks a field by the
 * number of separators passed, while the time path keeps a string of marks that records the shape
 * read so far. The tag is written only after all checks have passed, so a refusal leaves out
 * untouched.
 */
#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/date_fields.h"
#include "lang/eng/entities/time_reader.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/sayas/sayas_converters.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng {

namespace {

// Kept in ascending order for the binary search. The entries are also read letter by letter as the
// field order.
constexpr const char* SAYAS_DATE_FORMAT_TBL[] = {"D", "DM", "DMY", "M", "MD", "MDY", "MY", "Y", "YM", "YMD"};
constexpr int32_t SAYAS_DATE_FORMAT_TBLLEN = 10;
// Ascending for the binary search, and split in half: rows 0 to 3 mean 'A' and rows 4 to 7 mean
// 'P', which the time converter tests by row number.
constexpr const char* SAYAS_TIME_PERIOD_TBL[] = {"A", "A.M", "A.M.", "AM", "P", "P.M", "P.M.", "PM"};
constexpr int32_t SAYAS_TIME_PERIOD_TBLLEN = 8;
// A full date is five tokens, three numbers and two separators. Reading one more lets a
// three-letter order refuse content that goes on after the year.
constexpr int32_t kMaxDateTokens = 6;
constexpr int32_t kFieldSize = 10;

// The next token of the content; false at its end or for a token that is not
// the whole run it consumed (cut at the token length, or normalised).
bool NextWholeToken(const char** at, EngTPPToken* token, int32_t mode, bool* refused) {
  const uint32_t consumed = GetEojeolSameType(token, *at, 0, mode, nullptr);
  if (consumed == 0 || token->type == kTokenEnd) return false;
  *at += consumed;
  // Such a token still returns true with the flag set, so callers must test refused before they
  // use the text.
  if (token->end - token->start != token->length || token->length >= static_cast<uint32_t>(kTokenMaxLength)) {
    *refused = true;
  }
  return true;
}

void SetField(char* field, const char* text, int32_t length) {
  const int32_t kept = length < kFieldSize - 1 ? length : kFieldSize - 1;
  zr_memcpy(field, text, static_cast<uint32_t>(kept));
  field[kept] = '\0';
}

// "N" holds the place of an absent field, so the body keeps its three parts.
const char* FieldOrN(const char* field) { return field[0] != '\0' ? field : "N"; }

}  // namespace

// The body is month/day/year for every input order: format "DMY" with "4/7/2020" gives "7/4/2020",
// and format "Y" with "2020" gives "N/N/2020".
int32_t ssml_sayas_date(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  const char* order = "MDY";
  if (format[0] != '\0') {
    const int32_t row = BinSearchStrTable(SAYAS_DATE_FORMAT_TBL, format, SAYAS_DATE_FORMAT_TBLLEN, 'I');
    if (row < 0) return -1;
    // Takes the table's upper-case spelling, because the letters are compared with 'D' and 'M'
    // below while format may be lower case.
    order = SAYAS_DATE_FORMAT_TBL[row];
  }
  int32_t mode = kYearModeLoose;
  if (detail[0] != '\0') {
    // This comparison is case-sensitive, unlike the one for format.
    if (zr_strcmp(detail, "SAPI") != 0) return -1;
    mode = kYearModeStrict;
  }
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  const int32_t order_length = static_cast<int32_t>(zr_strlen(order));
  char day[kFieldSize] = {};
  char month[kFieldSize] = {};
  char year[kFieldSize] = {};
  int32_t separators = 0;
  char last = '\0';
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  for (int32_t count = 0; count < kMaxDateTokens && NextWholeToken(&at, &token, kScanSsmlDate, &refused); ++count) {
    if (refused) return -1;
    if (token.type == kTokenDigits && IsAllDigit(token.text) > 0) {
      // The separator count is the index into the order. A number past its end is passed over:
      // format "MD" with "5/6/2020" gives "5/6/N".
      if (separators < order_length) {
        const char letter = order[separators];
        char* field = letter == 'D' ? day : letter == 'M' ? month : year;
        // Two numbers with no separator between them fall on the same field and are refused here.
        if (field[0] != '\0') return -1;
        const int32_t value = letter == 'D'   ? GetDateDay(token.text, mode)
                              : letter == 'M' ? GetDateMonth(token.text, mode)
                                              : GetDateYear(token.text, mode);
        if (value < 0 || token.length > (letter == 'Y' ? 4u : 2u)) return -1;
        SetField(field, token.text, static_cast<int32_t>(token.length));
      }
      // Set for ignored numbers as well, since a separator is accepted only after a number.
      last = 'N';
    } else if (token.length == 1 && (token.text[0] == '.' || token.text[0] == '/' || token.text[0] == '-') &&
               count > 0 && last == 'N' && separators < 2) {
      ++separators;
      last = '/';
    } else {
      return -1;
    }
  }
  if (day[0] == '\0' && month[0] == '\0' && year[0] == '\0') return -1;
  char body[kSayAsBodySize];
  zr_sprintf(body, "%s/%s/%s", FieldOrN(month), FieldOrN(day), FieldOrN(year));
  return WriteSayAsTag(out, outSize, 'A', pausetime, body) ? 1 : -1;
}

// Three records grow together: body is the text to write, marks its shape ('N' for a number, ':'
// for a separator), and fields the values checked at the end. "930 pm" gives body "9:30P", marks
// "N:N" and fields "9" and "30".
int32_t ssml_sayas_time(char* content, char* out, int32_t outSize, char* format, char* detail, char* pausetime) {
  if (static_cast<int64_t>(zr_strlen(content)) + 10 >= outSize) return -1;
  int32_t hour_mode = 0;
  if (format[0] != '\0') {
    if (zr_strcasecmp(format, "hms24") == 0) {
      hour_mode = 1;
    } else if (zr_strcasecmp(format, "hms12") != 0) {
      return -1;
    }
  }
  if (detail[0] != '\0') return -1;
  if (!SayAsContentValid(content, outSize, pausetime)) return -1;
  char body[kSayAsBodySize] = {};
  char marks[kSayAsBodySize] = {};
  int32_t mark_count = 0;
  char fields[3][kFieldSize] = {};
  int32_t numbers = 0;
  int32_t colons = 0;
  bool period = false;
  bool first = true;
  bool refused = false;
  const char* at = content;
  EngTPPToken token;
  auto mark = [&](char m) {
    // Leaves a byte free for the terminator that is written before the marks are compared.
    if (mark_count >= kSayAsBodySize - 1) return false;
    marks[mark_count++] = m;
    return true;
  };
  auto append = [&](const char* text) {
    const uint32_t used = zr_strlen(body);
    if (used + zr_strlen(text) >= static_cast<uint32_t>(kSayAsBodySize)) return false;
    zr_strcpy(body + used, text);
    return true;
  };
  const char last_mark_none = '\0';
  while (NextWholeToken(&at, &token, kScanSayAsTime, &refused)) {
    if (refused) return -1;
    const char* text = token.text;
    const char last = mark_count > 0 ? marks[mark_count - 1] : last_mark_none;
    const bool digits = token.type == kTokenDigits && IsAllDigit(text) > 0;
    if (digits && token.length <= 2 && numbers < 3) {
      // Only the first number may stand without a separator before it, so "12 30" is refused.
      if (!first && last != ':') return -1;
      if (!mark('N') || !append(text)) return -1;
      SetField(fields[numbers++], text, static_cast<int32_t>(token.length));
    } else if (token.type == kTokenDigits && mark_count == 4 && zr_strncmp(marks, "N:N:", 4) == 0 &&
               IsAllTimeNum4SayAs(text, 'S', hour_mode) > 0) {
      if (!mark('N') || !append(text)) return -1;
    } else if (first && digits && token.length >= 3 && token.length <= 6) {
      // An odd length means a one-digit hour: "930" is 9:30, "12345" is 1:23:45 and "123045" is
      // 12:30:45.
      const int32_t h = token.length % 2 == 1 ? 1 : 2;
      SetField(fields[0], text, h);
      SetField(fields[1], text + h, 2);
      char split[16];
      if (token.length >= 5) {
        SetField(fields[2], text + h + 2, 2);
        zr_sprintf(split, "%s:%s:%s", fields[0], fields[1], fields[2]);
        numbers = 3;
        if (!mark('N') || !mark(':') || !mark('N') || !mark(':') || !mark('N')) return -1;
      } else {
        zr_sprintf(split, "%s:%s", fields[0], fields[1]);
        numbers = 2;
        if (!mark('N') || !mark(':') || !mark('N')) return -1;
      }
      // Counts the separators just made up, so "1230" may still take ":45" while a run of five or
      // six digits takes no more.
      colons = token.length >= 5 ? 2 : 1;
      if (!append(split)) return -1;
    } else if (first && token.type == kTokenDigits && token.length <= 5 && zr_strchr(text, '.') != nullptr &&
               IsAllNumber(text) > 0) {
      const char* point = zr_strchr(text, '.');
      const int32_t h = static_cast<int32_t>(point - text);
      const int32_t m = static_cast<int32_t>(token.length) - h - 1;
      if (h < 1 || h > 2 || m < 1 || m > 2 || IsAllDigit(point + 1) <= 0) return -1;
      SetField(fields[0], text, h);
      SetField(fields[1], point + 1, m);
      numbers = 2;
      colons = 1;
      char split[16];
      zr_sprintf(split, "%s:%s", fields[0], fields[1]);
      if (!mark('N') || !mark(':') || !mark('N') || !append(split)) return -1;
    } else if (token.length == 1 && (text[0] == '.' || text[0] == ':') && last == 'N' && colons <= 1 && !period) {
      ++colons;
      if (!mark(':') || !append(":")) return -1;
    } else {
      // What is left can only be a period word, and only after a complete shape. It adds no mark,
      // so last stays 'N' and no further token can be accepted after it.
      marks[mark_count] = '\0';
      const bool after_number =
          zr_strcmp(marks, "N") == 0 || zr_strcmp(marks, "N:N") == 0 || zr_strcmp(marks, "N:N:N") == 0;
      if (period || !after_number) return -1;
      const int32_t row = BinSearchStrTable(SAYAS_TIME_PERIOD_TBL, text, SAYAS_TIME_PERIOD_TBLLEN, 'I');
      if (row < 0) return -1;
      if (!append(row < 4 ? "A" : "P")) return -1;
      period = true;
    }
    first = false;
  }
  // Refuses content that ends in a separator, such as "12:".
  if (mark_count == 0 || marks[mark_count - 1] != 'N') return -1;
  if (fields[0][0] != '\0' && IsAllTimeNum4SayAs(fields[0], 'H', hour_mode) <= 0) return -1;
  if (fields[1][0] != '\0' && IsAllTimeNum4SayAs(fields[1], 'M', 0) <= 0) return -1;
  if (fields[2][0] != '\0' && IsAllTimeNum4SayAs(fields[2], 'S', 0) <= 0) return -1;
  return WriteSayAsTag(out, outSize, 'B', pausetime, body) ? 1 : -1;
}

}  // namespace qx::eng
