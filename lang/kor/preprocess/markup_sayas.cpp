// The Korean say-as driver and the converters of the SSML and engine keys:
// dates, times, durations, telephone numbers, characters, cardinals,
// ordinals, the engine's number and letter readings and car numbers.
#include "lang/kor/preprocess/markup_sayas.h"

#include <cstring>
#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/kor/preprocess/markup_sayas_internal.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/symbol_tables.h"

namespace qx::kor {

using sayas::Char;
using sayas::IsDigit;
using sayas::IsLetter;
using sayas::OnlyBlanks;
using sayas::Out;
using sayas::ReadChar;
using sayas::Run;
using sayas::Value;
using sayas::Work;

namespace {

// clang-format off
constexpr const char* kMorning = "\xBF\xC0\xC0\xFC" /* 오전 */;
constexpr const char* kAfternoon = "\xBF\xC0\xC8\xC4" /* 오후 */;
// clang-format on
constexpr int32_t kDaysPerMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The weight an element of characters or letters may carry, and the
// characters of one letter element.
constexpr int32_t kElementWeight = 475;
constexpr int32_t kLetterElementChars = 97;
// Group sizes a detail may list.
constexpr int32_t kMaxGroups = 64;

bool IsOneOf(uint16_t code, std::initializer_list<uint16_t> codes) {
  for (const uint16_t c : codes) {
    if (c == code) return true;
  }
  return false;
}

// Value of a digit string, saturating.
int32_t DigitsValue(const char* digits) {
  int32_t value = 0;
  // Clamps before multiplying, so the value stays within 999999 however long the string is.
  // "123456" is still exact because 12345 is below 99999; one more digit turns it into 999999. An
  // empty string gives 0, which WriteDate and ConvertClock rely on for missing fields.
  for (const char* p = digits; IsDigit(*p); ++p) value = value >= 99999 ? 999999 : value * 10 + (*p - '0');
  return value;
}

// The date separators of the SSML date: '-', '.', '/', '。', '－', '．', '／',
// '―' and the soft hyphen.
bool IsDateSeparator(const Char& c) {
  // Single-byte characters are compared through `ascii` and two-byte ones through `code`, so each
  // kind is matched against its own list.
  if (c.bytes == 1) return c.ascii == '-' || c.ascii == '.' || c.ascii == '/';
  return IsOneOf(c.code, {0xA1A3, 0xA3AD, 0xA3AE, 0xA3AF, 0xA1AA, 0xA1A9});
}

}  // namespace

namespace sayas {

// Checks month and day and writes the date element (missing fields "0").
bool WriteDate(Out& out, const char* year, const char* month, const char* day) {
  const int32_t m = DigitsValue(month);
  const int32_t d = DigitsValue(day);
  // This test must come before the day check, which uses the month as an index into the
  // twelve-entry table.
  if (m > 12) return false;
  // Without a month the day may go up to 31. February allows 29 whatever the year, since the year
  // is not consulted. A day of 0 passes, because it stands for a missing field.
  if (m == 0 ? d > 31 : d > kDaysPerMonth[m - 1]) return false;
  const auto field = [](const char* f) { return f[0] != '\0' ? f : "0"; };
  return out.Open("date") && out.Put(field(year)) && out.Put('/') && out.Put(field(month)) && out.Put('/') &&
         out.Put(field(day)) && out.Close();
}

}  // namespace sayas

int32_t GetNum(const char* text, int32_t* value, char* digits, int32_t width) {
  int32_t at = 0;
  while (text[at] != '\0' && !IsDigit(text[at])) ++at;
  // Digits beyond `width` stay in the text for the next call. That is how an unseparated run is
  // cut up: "20240315" read with widths 4, 2 and 2 gives "2024", "03" and "15". At the end of the
  // text the result is an empty string with value 0.
  int32_t n = 0;
  while (n < width && IsDigit(text[at])) digits[n++] = text[at++];
  digits[n] = '\0';
  *value = DigitsValue(digits);
  return at;
}

char GetEngToTelNum(char letter) {
  const char c = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  if (c < 'A' || c > 'Z') return '0';
  // The tests run upwards and each names the last letter of its key, so their order matters. Keys
  // 7 and 9 carry four letters (P to S, W to Z), the others three.
  if (c <= 'C') return '2';
  if (c <= 'F') return '3';
  if (c <= 'I') return '4';
  if (c <= 'L') return '5';
  if (c <= 'O') return '6';
  if (c <= 'S') return '7';
  if (c <= 'V') return '8';
  return '9';
}

// ---------------------------------------------------------------- ssml:date

int32_t qxml_new_sayas_date(char* content, char* out, int32_t capacity, char* format, char* /*detail*/) {
  const char* order = Value(format);
  return Run(content, out, capacity, [order](const char* text, Out& writer) {
    Work<sayas::kWorkChars> work;
    bool separated = false;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        // Blanks may only end the content. One between two fields makes the whole date refused.
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      char kept = 0;
      if (IsDigit(c.ascii)) {
        kept = c.ascii;
      } else if (IsDateSeparator(c)) {
        // Every separator becomes '/', which GetNum later skips as a non-digit, so the fields can
        // be read the same way whichever sign was used.
        kept = '/';
        separated = true;
      } else {
        return false;
      }
      if (!work.Put(kept)) return false;
      p += c.bytes;
    }
    // Without separators this is the number of digits, and the year width is worked out from it.
    // With separators it also counts them, but the widths chosen from it are then overridden.
    const int32_t length = work.length();
    int32_t year_width = 0;
    const int32_t unlimited = sayas::kWorkChars;
    if (std::strcmp(order, "dmy") == 0 || std::strcmp(order, "mdy") == 0 || std::strcmp(order, "ymd") == 0) {
      // Two digits each for day and month leave the rest to the year: "150324" has six digits and
      // a two-digit year, "15032024" has eight and a four-digit one.
      year_width = length >= 7 ? 4 : 2;
    } else if (std::strcmp(order, "my") == 0 || std::strcmp(order, "ym") == 0) {
      year_width = length > 4 ? 4 : 2;
    } else if (std::strcmp(order, "y") == 0) {
      year_width = 4;
    } else if (order[0] == '\0') {
      // With no order given, four digits or fewer are taken as month and day alone: "0315" is
      // month 03, day 15. Five or six digits start with a two-digit year, longer runs with a
      // four-digit one.
      year_width = length > 6 ? 4 : length >= 5 ? 2 : 0;
    }
    int32_t day_width = 2;
    int32_t month_width = 2;
    // Separated fields end at their separator, so the width is raised to the most the work text
    // can hold. The three buffers below are sized for exactly that width plus the NUL.
    if (separated) year_width = day_width = month_width = unlimited;
    char year[sayas::kWorkChars + 1] = {};
    char month[sayas::kWorkChars + 1] = {};
    char day[sayas::kWorkChars + 1] = {};
    const char* at = work.c_str();
    int32_t value = 0;
    if (order[0] == '\0') {
      if (year_width != 0) at += GetNum(at, &value, year, year_width);
      at += GetNum(at, &value, month, month_width);
      at += GetNum(at, &value, day, day_width);
    } else {
      // The letters of the order say which field the next digits fill. "dmy" on "15/03/2024" reads
      // day, month and year in turn, and WriteDate then puts them out as 2024/03/15.
      for (const char* f = order; *f != '\0'; ++f) {
        if (*f == 'd') at += GetNum(at, &value, day, day_width);
        if (*f == 'm') at += GetNum(at, &value, month, month_width);
        if (*f == 'y') at += GetNum(at, &value, year, year_width);
      }
    }
    // Anything left over, such as a fourth field or a trailing separator, means the content did
    // not match the order.
    if (*at != '\0') return false;
    return sayas::WriteDate(writer, year, month, day);
  });
}

// ---------------------------------------------------------- ssml:time, qxml:duration

namespace {

// A day-half word at text (case-insensitive, not followed by a letter): its
// bytes and its prefix, or 0.
int32_t DayHalfWord(const char* text, const char** prefix) {
  static constexpr struct {
    const char* word;
    bool morning;
  } kWords[] = {{"a.m.", true}, {"p.m.", false}, {"am", true}, {"pm", false}, {"a", true}, {"p", false}};
  for (const auto& w : kWords) {
    const auto n = static_cast<int32_t>(std::strlen(w.word));
    // The check of the following character keeps "a" from matching the start of "am" or "a.m.", so
    // a short word cannot win over a longer one. It also refuses a half-dotted "a.m". A digit may
    // follow directly, as in "am10:30".
    if (zr_strncasecmp(text, w.word, static_cast<uint32_t>(n)) == 0 && !IsLetter(text[n]) && text[n] != '.') {
      *prefix = w.morning ? kMorning : kAfternoon;
      return n;
    }
  }
  return 0;
}

struct ClockField {
  // Room for three digits of milliseconds and the NUL; hours, minutes and seconds use at most two
  // digits.
  char digits[4] = {};
  // Lets ReadMilliseconds take its field once, even when the format leads to it several times.
  bool read = false;
  bool kept = false;  // "00" set by a zero rule and kept
};

// Reads one field of the numeric part: separators skipped, then at most
// `width` digits; false when the field is longer than allowed.
bool ReadClockField(const char* part, int32_t* at, int32_t width, bool limit_two, ClockField* field) {
  while (part[*at] == ':') ++*at;
  // At the end of the part nothing is read and the field stays empty without an error.
  // ConvertClock fills such fields with "0" later.
  int32_t n = 0;
  while (n < width && IsDigit(part[*at])) field->digits[n++] = part[(*at)++];
  field->digits[n] = '\0';
  field->read = true;
  // With colons in the text a third digit in a row is an error, as in "123:45". Without colons the
  // extra digits belong to the next field, so "1230" becomes 12 and 30.
  return !(limit_two && IsDigit(part[*at]));
}

// Milliseconds when a separator and a digit follow.
void ReadMilliseconds(const char* part, int32_t* at, ClockField* ms) {
  // A separator without a digit behind it is left in place, and the leftover check in ConvertClock
  // then refuses the content. The same happens to a fourth digit, since at most three are taken.
  if (ms->read || part[*at] != ':' || !IsDigit(part[*at + 1])) return;
  ++*at;
  int32_t n = 0;
  while (n < 3 && IsDigit(part[*at])) ms->digits[n++] = part[(*at)++];
  ms->digits[n] = '\0';
  ms->read = true;
}

bool Is(const char* text, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (std::strcmp(text, w) == 0) return true;
  }
  return false;
}

// The SSML time (duration false) and the duration (true).
bool ConvertClock(const char* text, Out& writer, const char* format, bool duration) {
  // The first pass folds the text into digits, letters, ':' and '.', with blanks removed. The
  // steps after it take off the day-half word, cut the numeric part into fields, tidy the zeros
  // and check the ranges.
  Work<sayas::kTimeWorkChars> work;
  int32_t separators = 0;
  bool digits_before = false;
  bool blank_after_digits = false;
  for (const char* p = text; *p != '\0';) {
    const int32_t blank = KorTPP_IsBlank(p);
    if (blank > 0) {
      if (digits_before) blank_after_digits = true;
      p += blank;
      continue;
    }
    const Char c = ReadChar(p);
    char kept = 0;
    if (IsDigit(c.ascii)) {
      // Blanks vanish from the work text, so digits on both sides of one would run together. "10
      // 30" is refused here, while "10:30 pm" and "pm 10:30" pass.
      if (blank_after_digits) return false;
      digits_before = true;
      kept = c.ascii;
    } else if (IsLetter(c.ascii)) {
      if (duration) return false;
      kept = c.ascii;
    } else if (c.ascii == ':' || c.code == 0xA3BA) {
      kept = ':';
    } else if ((c.bytes == 1 && c.ascii == '.') || c.code == 0xA1A3 || c.code == 0xA3AE) {
      // A dot after a digit separates fields, so "10.30" reads like "10:30". After a letter it
      // belongs to the day-half word and is kept, which lets "a.m." reach DayHalfWord intact.
      kept = work.length() == 0 || IsDigit(work.Last()) ? ':' : '.';
    } else if ((c.bytes == 1 && c.ascii == ',') || c.code == 0xA3AC) {
      // A comma may only introduce milliseconds, so two separators must come before it:
      // "10:20:30,500" passes and "10,30" does not.
      if (separators != 2) return false;
      kept = ':';
    } else {
      return false;
    }
    // Dots kept inside a day-half word are not counted, so the comma rule holds for "a.m.
    // 10:20:30,500" too.
    if (kept == ':') ++separators;
    if (!work.Put(kept)) return false;
    p += c.bytes;
  }
  const char* s = work.c_str();
  const char* prefix = "";
  if (IsLetter(*s)) {
    const int32_t n = DayHalfWord(s, &prefix);
    if (n == 0) return false;
    s += n;
  }
  // The numeric part runs up to the trailing letters.
  char part[sayas::kTimeWorkChars + 1] = {};
  int32_t part_length = 0;
  while (s[part_length] != '\0' && !IsLetter(s[part_length])) {
    part[part_length] = s[part_length];
    ++part_length;
  }
  const char* trailing = s + part_length;
  if (*trailing != '\0') {
    const int32_t n = DayHalfWord(trailing, &prefix);
    // Nothing may follow the trailing day-half word, so "10:30 pm5" is refused.
    if (n == 0 || trailing[n] != '\0') return false;
  }
  // Decides for the whole part whether a field longer than two digits is an error or simply runs
  // on into the next field.
  const bool colon = std::strchr(part, ':') != nullptr;
  ClockField h;
  ClockField m;
  ClockField sec;
  ClockField ms;
  int32_t at = 0;
  if (format[0] == '\0') {
    // A lone zero with no format does not say which unit it counts, so it is refused; with a
    // format it is accepted below.
    if (Is(part, {"0", "00"})) return false;
    if (!ReadClockField(part, &at, 2, colon, &h) || !ReadClockField(part, &at, 2, colon, &m) ||
        !ReadClockField(part, &at, 2, colon, &sec)) {
      return false;
    }
    ReadMilliseconds(part, &at, &ms);
  } else {
    const bool has_h = std::strchr(format, 'h') != nullptr;
    for (const char* f = format; *f != '\0'; ++f) {
      if (*f == 'h') {
        if (!ReadClockField(part, &at, 2, colon, &h)) return false;
        // When the whole time is zero the hour is written "00" instead of the single "0" that
        // marks an absent field.
        if (Is(part, {"0", "00", "0:0:0", "0:0"})) std::strcpy(h.digits, "00");
      } else if (*f == 'm') {
        if (!ReadClockField(part, &at, 2, colon, &m)) return false;
        // The zero rules for minutes and seconds also set `kept`, which stops the shortening
        // further down from turning this "00" back into "0". "0:0" counts as zero minutes only if
        // the format has no hour.
        if (Is(part, {"0", "00"}) || (!has_h && Is(part, {"0:0"}))) {
          std::strcpy(m.digits, "00");
          m.kept = true;
        }
      } else if (*f == 's') {
        if (!ReadClockField(part, &at, 2, colon, &sec)) return false;
        if (Is(part, {"0", "00"})) {
          std::strcpy(sec.digits, "00");
          sec.kept = true;
        }
      } else if (!duration && (*f == '1' || *f == '2' || *f == '4')) {
        // The digits of "hms12" and "hms24" lead here, twice for each format. The `read` flag and
        // the test for a following separator make the second visit harmless. A duration takes the
        // branch below and refuses such formats.
        ReadMilliseconds(part, &at, &ms);
      } else {
        return false;
      }
    }
  }
  // Input the format did not ask for is refused, for example "10:20:30" with the format "hm".
  if (part[at] != '\0') return false;
  for (ClockField* f : {&h, &m, &sec}) {
    if (f->digits[0] == '\0') std::strcpy(f->digits, "0");
  }
  // Gives an all-zero time without a format, such as "0:00", the same "00" hour that the format
  // branch produces.
  if (format[0] == '\0' && DigitsValue(h.digits) == 0 && DigitsValue(m.digits) == 0 && DigitsValue(sec.digits) == 0) {
    std::strcpy(h.digits, "00");
  }
  const bool has_ms = ms.digits[0] != '\0';
  // Zero minutes and seconds shrink to a single "0" when nothing smaller follows: "10:00" ends as
  // 10:0:0, but "10:00:30" keeps its "00" minutes. Milliseconds stop this shortening.
  if (!m.kept && std::strcmp(m.digits, "00") == 0 && Is(sec.digits, {"0", "00"}) && !has_ms) {
    std::strcpy(m.digits, "0");
  }
  if (!sec.kept && std::strcmp(sec.digits, "00") == 0 && !has_ms) std::strcpy(sec.digits, "0");
  // Limits are exclusive: hours go up to 12 for "hms12" and up to 24 for other times. Fields hold
  // at most two digits, so the 100 used for durations lets every value through.
  const int32_t hour_limit = duration ? 100 : std::strcmp(format, "hms12") == 0 ? 13 : 25;
  const int32_t minute_limit = duration ? 100 : 60;
  if (DigitsValue(h.digits) >= hour_limit || DigitsValue(m.digits) >= minute_limit ||
      DigitsValue(sec.digits) >= minute_limit) {
    return false;
  }
  // "3:05 pm" comes out as the afternoon word followed by 3:05:0. The prefix is empty when no
  // day-half word was given, and milliseconds are added as a fourth field only if present.
  if (!writer.Open(duration ? "duration" : "time") || !writer.Put(prefix) || !writer.Put(h.digits) ||
      !writer.Put(':') || !writer.Put(m.digits) || !writer.Put(':') || !writer.Put(sec.digits)) {
    return false;
  }
  if (has_ms && !(writer.Put(':') && writer.Put(ms.digits))) return false;
  return writer.Close();
}

}  // namespace

int32_t qxml_new_sayas_time(char* content, char* out, int32_t capacity, char* format, char* /*detail*/) {
  const char* f = Value(format);
  return Run(content, out, capacity,
             [f](const char* text, Out& writer) { return ConvertClock(text, writer, f, false); });
}

int32_t qxml_new_sayas_duration(char* content, char* out, int32_t capacity, char* format, char* /*detail*/) {
  const char* f = Value(format);
  return Run(content, out, capacity,
             [f](const char* text, Out& writer) { return ConvertClock(text, writer, f, true); });
}

// ---------------------------------------------------------- ssml:telephone

int32_t qxml_new_sayas_telephone(char* content, char* out, int32_t capacity, char* format, char* /*detail*/) {
  const char* f = Value(format);
  return Run(content, out, capacity, [f](const char* text, Out& writer) {
    // The format is only checked for its length: up to three characters are accepted and have no
    // further effect.
    if (std::strlen(f) >= 4) return false;
    if (!writer.Open("telephone")) return false;
    // Length after the opening tag. Comparing with it later tells whether any character of the
    // number has been written yet.
    const int32_t body = writer.length();
    bool dash = false;  // a separator waits for the next kept character
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsNewLine(p) > 0) {
        // A line break is dropped without setting `dash`, so a number broken over two lines is
        // joined with no separator.
        p += KorTPP_IsNewLine(p);
        continue;
      }
      const Char c = ReadChar(p);
      char kept = 0;
      if (IsDigit(c.ascii)) {
        kept = c.ascii;
      } else if (IsLetter(c.ascii)) {
        kept = GetEngToTelNum(c.ascii);
      } else if ((c.bytes == 1 && c.ascii == '#') || c.code == 0xA3A3) {
        kept = '#';
      } else if ((c.bytes == 1 && c.ascii == '*') || c.code == 0xA3AA) {
        kept = '*';
      } else if ((c.bytes == 1 && c.ascii == '+') || c.code == 0xA3AB) {
        // A plus sign is accepted only ahead of the number and is itself not written: "+82-10"
        // becomes "82-10".
        if (writer.length() != body || dash) return false;
      } else if ((c.bytes == 1 && (c.ascii == ' ' || c.ascii == '\t' || std::strchr("()-./", c.ascii) != nullptr)) ||
                 IsOneOf(c.code, {0xA1A1, 0xA1A3, 0xA1A9, 0xA1AA, 0xA3A8, 0xA3A9, 0xA3AD, 0xA3AE, 0xA3AF, 0xA4FD})) {
        // Separators before the first digit are ignored and a run of them counts once. As the dash
        // is written only with the next kept character, trailing ones vanish too: "(02) 123-4567"
        // becomes "02-123-4567".
        if (writer.length() != body) dash = true;
      } else {
        return false;
      }
      if (kept != 0) {
        if (dash && !writer.Put('-')) return false;
        dash = false;
        if (!writer.Put(kept)) return false;
      }
      p += c.bytes;
    }
    return writer.Close();
  });
}

// ---------------------------------------------------------- group sizes

namespace {

// Blank-separated positive group sizes; false for anything else.
bool ReadGroupSizes(const char* detail, int32_t* sizes, int32_t* count) {
  *count = 0;
  for (const char* p = detail; *p != '\0';) {
    if (KorTPP_IsBlank(p) > 0) {
      p += KorTPP_IsBlank(p);
      continue;
    }
    // The count is tested before a size is stored, so the list cannot run past the kMaxGroups
    // entries of the array. An empty detail gives a count of 0, which Groups takes as no grouping.
    if (!IsDigit(*p) || *count >= kMaxGroups) return false;
    int32_t size = 0;
    while (IsDigit(*p)) {
      size = size >= 9999 ? 99999 : size * 10 + (*p - '0');
      ++p;
    }
    // Sizes must be separated by blanks, so "3-4" is refused, and so is a size of 0.
    if (size == 0 || (*p != '\0' && KorTPP_IsBlank(p) == 0)) return false;
    sizes[(*count)++] = size;
  }
  return true;
}

// Walks group sizes: after every group of the current size a blank.
struct Groups {
  int32_t sizes[kMaxGroups] = {};
  int32_t count = 0;
  int32_t index = 0;
  int32_t filled = 0;
  // Whether another character may be written (false once every size is used).
  bool Room() const { return count == 0 || index < count; }
  // A character was written: true when it completes its group (a blank
  // follows it).
  bool Add() {
    if (count == 0) return false;
    // With the sizes "3 4" the third character completes the first group and the seventh the
    // second. Room then answers false, so an eighth character is refused.
    if (++filled < sizes[index]) return false;
    filled = 0;
    ++index;
    return true;
  }
  // A text that ends inside a group, or before all sizes are used, does not fit the detail.
  bool Complete() const { return count == 0 || (filled == 0 && index == count); }
};

}  // namespace

// ---------------------------------------------------------- ssml:characters

int32_t qxml_new_sayas_characters(char* content, char* out, int32_t capacity, char* format, char* detail) {
  const char* f = Value(format);
  const char* d = Value(detail);
  return Run(content, out, capacity, [f, d](const char* text, Out& writer) {
    // Any other format passes the text through as it is, with no element around it.
    if (f[0] != '\0' && std::strcmp(f, "characters") != 0) return writer.Put(text);
    Groups groups;
    if (!ReadGroupSizes(d, groups.sizes, &groups.count)) return false;
    if (!writer.Open("characters")) return false;
    int32_t weight = 0;
    for (const char* p = text; *p != '\0';) {
      const int32_t blank = KorTPP_IsBlank(p);
      if (blank > 0) {
        p += blank;
        continue;
      }
      const Char c = ReadChar(p);
      // Two-byte characters are accepted only if they have an ASCII counterpart, and that
      // counterpart is what gets written.
      if (c.bytes == 2 && c.ascii == '\0') return false;
      int32_t w = 8;
      if (!IsDigit(c.ascii) && !IsLetter(c.ascii)) {
        const char one[2] = {c.ascii, '\0'};
        const int32_t row = IsStr(Name1Symbol, one);
        if (row <= 0) return false;
        // A symbol weighs as much as its Hangul name in bytes, plus 2, because names differ in
        // length; digits and letters weigh a flat 8.
        w = static_cast<int32_t>(std::strlen(Name1SymbolHangul[row])) + 2;
      }
      if (!groups.Room()) return false;
      // The weight is compared before the new character is added, so an element may end slightly
      // above the limit. Ungrouped digits reach 480 after 60 characters, and the 61st opens a new
      // element.
      if (weight > kElementWeight) {
        if (!writer.Close() || !writer.Open("characters")) return false;
        weight = 0;
      }
      if (!writer.Put(c.ascii)) return false;
      weight += w;
      if (groups.Add()) {
        if (!writer.Put(' ')) return false;
        weight += 2;
      }
      p += c.bytes;
    }
    return groups.Complete() && writer.Close();
  });
}

// ---------------------------------------------------------- ssml:cardinal, ssml:ordinal

int32_t qxml_new_sayas_cardinal(char* content, char* out, int32_t capacity, char* format, char* detail) {
  const char* mark = Value(format);
  const char* group = Value(detail);
  return Run(content, out, capacity, [mark, group](const char* text, Out& writer) {
    const size_t mark_length = std::strlen(mark);
    const size_t group_length = std::strlen(group);
    if (!writer.Open("number:d")) return false;
    for (const char* p = text; *p != '\0';) {
      // The caller's own marks are tried before the built-in rules. With format "," and detail "."
      // the content "1.234,56" becomes 1234.56. The length tests matter: an empty mark would match
      // everywhere without moving `p` forward.
      if (mark_length > 0 && std::strncmp(p, mark, mark_length) == 0) {
        if (!writer.Put('.')) return false;
        p += mark_length;
        continue;
      }
      if (group_length > 0 && std::strncmp(p, group, group_length) == 0) {
        p += group_length;
        continue;
      }
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii) || (c.bytes == 1 && (c.ascii == '+' || c.ascii == '-'))) {
        if (!writer.Put(c.ascii)) return false;
      } else if ((c.bytes == 1 && c.ascii == ',') || c.code == 0xA3AC) {
        // a group separator: dropped
      } else if (c.bytes == 1 && c.ascii == '.' && mark_length == 0) {
        // A dot is the decimal point only while the format names no other mark.
        if (!writer.Put('.')) return false;
      } else {
        return false;
      }
      p += c.bytes;
    }
    return writer.Close();
  });
}

int32_t qxml_new_sayas_ordinal(char* content, char* out, int32_t capacity, char* /*format*/, char* /*detail*/) {
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    if (!writer.Open("number:o")) return false;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      char kept = 0;
      if (IsDigit(c.ascii)) {
        kept = c.ascii;
      } else if ((c.bytes == 1 && (c.ascii == ',' || c.ascii == '.')) || IsOneOf(c.code, {0xA1A3, 0xA3AC, 0xA3AE})) {
        // Commas and dots become blanks instead of being dropped, so the numbers of a list stay
        // apart: "1,2" gives "1 2".
        kept = ' ';
      } else {
        return false;
      }
      if (!writer.Put(kept)) return false;
      p += c.bytes;
    }
    return writer.Close();
  });
}

// ---------------------------------------------------------- qxml:number

int32_t qxml_new_sayas_qxml_number(char* content, char* out, int32_t capacity, char* format, char* detail,
                                   char* pausetime) {
  const char* f = Value(format);
  const char* d = Value(detail);
  const char* pause = Value(pausetime);
  // Phone numbers follow other rules, so they branch off before a kind is chosen.
  if (std::strcmp(f, "phone") == 0) {
    return qxml_new_sayas_qxml_number_phone(content, out, capacity, format, detail, pausetime);
  }
  const char* kind = "number:d";
  if (std::strcmp(f, "digit") == 0) {
    // An unknown detail falls back to the plain kind of its format, and an unknown format is
    // treated as an ordinary number.
    kind = std::strcmp(d, "distinct") == 0 ? "number:sd"
           : std::strcmp(d, "slow") == 0   ? "number:ss"
           : std::strcmp(d, "fast") == 0   ? "number:sf"
                                           : "number:s";
  } else if (std::strcmp(f, "cardinal") == 0) {
    kind = std::strcmp(d, "distinct") == 0 ? "number:cd" : std::strcmp(d, "currency") == 0 ? "number:cc" : "number:d";
  }
  return Run(content, out, capacity, [kind, pause](const char* text, Out& writer) {
    if (!writer.Open(kind)) return false;
    const int32_t body = writer.length();
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      char kept = 0;
      if (IsDigit(c.ascii)) {
        kept = c.ascii;
      } else if ((c.bytes == 1 && c.ascii == '.') || IsOneOf(c.code, {0xA1A3, 0xA3AE})) {
        kept = '.';
      } else if ((c.bytes == 1 && c.ascii == '+') || c.code == 0xA3AB) {
        // A sign must be the first character written; later ones refuse the content, as in "1-2".
        if (writer.length() != body) return false;
        kept = '+';
      } else if ((c.bytes == 1 && c.ascii == '-') || c.code == 0xA3AD) {
        if (writer.length() != body) return false;
        kept = '-';
      } else if (!((c.bytes == 1 && c.ascii == ',') || c.code == 0xA3AC)) {
        // Commas get past this test with `kept` still 0, so they are dropped as grouping marks.
        return false;
      }
      if (kept != 0 && !writer.Put(kept)) return false;
      p += c.bytes;
    }
    return writer.CloseWithPause(pause);
  });
}

int32_t qxml_new_sayas_qxml_number_phone(char* content, char* out, int32_t capacity, char* /*format*/, char* detail,
                                         char* pausetime) {
  const char* d = Value(detail);
  const char* pause = Value(pausetime);
  return Run(content, out, capacity, [d, pause](const char* text, Out& writer) {
    Groups groups;
    if (!ReadGroupSizes(d, groups.sizes, &groups.count)) return false;
    if (!writer.Open("number:p")) return false;
    for (const char* p = text; *p != '\0';) {
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii)) {
        // Room is asked before writing, so a digit beyond the listed groups refuses the content
        // instead of being lost.
        if (!groups.Room() || !writer.Put(c.ascii)) return false;
        if (groups.Add() && !writer.Put(' ')) return false;
      } else if (c.bytes == 2 && KorTPP_IsBlank(p) == 0) {
        // Single-byte characters other than digits are skipped silently: "010-1234" gives 0101234.
        // The blanks in the result come from the detail's group sizes, not from the content.
        return false;
      }
      p += c.bytes;
    }
    return groups.Complete() && writer.CloseWithPause(pause);
  });
}

// ---------------------------------------------------------- qxml:letter

int32_t qxml_new_sayas_qxml_letter(char* content, char* out, int32_t capacity, char* format, char* detail,
                                   char* pausetime) {
  enum class Accept { kHangul, kEnglish, kAny };
  static constexpr struct {
    const char* format;
    const char* detail;
    const char* kind;
    Accept accept;
  } kRows[] = {
      {"hangul", "split", "letter:ks", Accept::kHangul},
      {"hangul", "name", "letter:kn", Accept::kHangul},
      {"english", "split", "letter:es", Accept::kEnglish},
      {"english", "distinct", "letter:ed", Accept::kEnglish},
      {"characters", "split-word", "letter:sw", Accept::kAny},
      {"characters", "split-characters", "letter:sc", Accept::kAny},
  };
  const char* f = Value(format);
  const char* d = Value(detail);
  const char* pause = Value(pausetime);
  // Stays null when format and detail match no row. The converter then refuses inside Run, the
  // same way as for bad content.
  const char* kind = nullptr;
  Accept accept = Accept::kAny;
  for (const auto& row : kRows) {
    if (std::strcmp(f, row.format) == 0 && std::strcmp(d, row.detail) == 0) {
      kind = row.kind;
      accept = row.accept;
    }
  }
  return Run(content, out, capacity, [kind, accept, pause](const char* text, Out& writer) {
    if (kind == nullptr || !writer.Open(kind)) return false;
    int32_t weight = 0;
    int32_t chars = 0;
    for (const char* p = text; *p != '\0';) {
      const Char c = ReadChar(p);
      const int32_t blank = KorTPP_IsBlank(p);
      int32_t w = 0;
      char folded = 0;  // a full-width letter written as the letter
      if (accept == Accept::kAny) {
        // This mode accepts every character, blanks included, and copies its bytes unchanged, so
        // full-width letters are not folded here.
        w = c.bytes == 2 ? 16 : 8;
      } else if (blank > 0) {
        w = 1;
      } else if (accept == Accept::kHangul && c.bytes == 2 && sayas::IsSyllable(c)) {
        w = 2;
      } else if (accept == Accept::kEnglish && IsLetter(c.ascii)) {
        w = 8;
        folded = c.ascii;
      } else {
        return false;
      }
      // Unlike the characters converter, this adds the new weight first, so an element stays
      // within the limit: 59 English letters weigh 472 and the 60th starts a new element. Hangul
      // syllables weigh only 2, so for them the 97-character cap applies first.
      if (weight + w > kElementWeight || chars >= kLetterElementChars) {
        // Each element is closed with the pause, so a long text carries it after every piece, not
        // just at the end.
        if (!writer.CloseWithPause(pause) || !writer.Open(kind)) return false;
        weight = 0;
        chars = 0;
      }
      const bool put = folded != 0 ? writer.Put(folded) : writer.Put(p, c.bytes);
      if (!put) return false;
      weight += w;
      ++chars;
      p += c.bytes;
    }
    return writer.CloseWithPause(pause);
  });
}

// ---------------------------------------------------------- qxml:licenseplate

int32_t qxml_new_sayas_qxml_carnum(char* content, char* out, int32_t capacity, char* format, char* detail) {
  const char* f = Value(format);
  const bool old = std::strcmp(Value(detail), "old") == 0;
  return Run(content, out, capacity, [f, old](const char* text, Out& writer) {
    if (std::strcmp(f, "korea") != 0) return false;
    // A syllable takes two bytes, so the buffer is twice the number of characters allowed below.
    Work<2 * sayas::kWorkChars> work;
    int32_t chars = 0;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      bool put = false;
      if (IsDigit(c.ascii)) {
        put = work.Put(c.ascii);
      } else if (sayas::IsHangulSyllable(c)) {
        put = work.Put(p, 2);
      }
      // `put` is still false for a character that is neither digit nor syllable, so this line
      // refuses those as well as an overlong plate.
      if (!put || ++chars > sayas::kWorkChars) return false;
      p += c.bytes;
    }
    const char* s = work.c_str();
    if (old) {
      // The region word: two syllables of the region list.
      if (!IsHangulAt(s) || !IsHangulAt(s + 2)) return false;
      const char region[5] = {s[0], s[1], s[2], s[3], '\0'};
      if (IsStr(KorTPP_RegionStr, region) < 0) return false;
      s += 4;
    }
    int32_t lead = 0;
    while (IsDigit(s[lead])) ++lead;
    // The plate is one or two digits, one syllable and four digits, as in "12가3456". With the old
    // detail a region word comes first, as in "서울12가3456".
    if (lead < 1 || lead > 2 || !IsHangulAt(s + lead)) return false;
    const char* tail = s + lead + 2;
    // The loop stops at the NUL of a short tail, so the byte after the four digits is looked at
    // only once all four are there.
    for (int32_t i = 0; i < 4; ++i) {
      if (!IsDigit(tail[i])) return false;
    }
    if (tail[4] != '\0') return false;
    return writer.Element("carnum_k", work.c_str());
  });
}

// ---------------------------------------------------------- the driver

namespace {

using Converter = int32_t (*)(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime);

// Wraps a converter that takes no pause so that it has the common signature. The function is a
// template argument, so each wrapper is an ordinary function whose address can stand in the
// constant table.
template <int32_t (*F)(char*, char*, int32_t, char*, char*)>
int32_t Plain(char* content, char* out, int32_t capacity, char* format, char* detail, char* /*pausetime*/) {
  return F(content, out, capacity, format, detail);
}
// Does the same for the SAPI converters, which take neither detail nor pause.
template <int32_t (*F)(char*, char*, int32_t, char*)>
int32_t Sapi(char* content, char* out, int32_t capacity, char* format, char* /*detail*/, char* /*pausetime*/) {
  return F(content, out, capacity, format);
}

struct Key {
  const char* name;
  Converter convert;
};

// The keys in the order they are tried.
constexpr Key kKeys[] = {
    {"ssml:date", Plain<qxml_new_sayas_date>},
    {"ssml:time", Plain<qxml_new_sayas_time>},
    {"ssml:telephone", Plain<qxml_new_sayas_telephone>},
    {"ssml:characters", Plain<qxml_new_sayas_characters>},
    {"ssml:cardinal", Plain<qxml_new_sayas_cardinal>},
    {"ssml:ordinal", Plain<qxml_new_sayas_ordinal>},
    {"qxml:number", qxml_new_sayas_qxml_number},
    {"qxml:letter", qxml_new_sayas_qxml_letter},
    {"qxml:licenseplate", Plain<qxml_new_sayas_qxml_carnum>},
    {"qxml:duration", Plain<qxml_new_sayas_duration>},
    {"vxml:boolean", Plain<qxml_new_sayas_vxml_boolean>},
    {"vxml:date", Plain<qxml_new_sayas_vxml_date>},
    {"vxml:digits", Plain<qxml_new_sayas_vxml_digits>},
    {"vxml:currency", Plain<qxml_new_sayas_vxml_currency>},
    {"vxml:number", Plain<qxml_new_sayas_vxml_number>},
    {"vxml:phone", Plain<qxml_new_sayas_vxml_phone>},
    {"vxml:time", Plain<qxml_new_sayas_vxml_time>},
    {"sapi:date", Sapi<sapi5_context_date>},
    {"sapi:time", Sapi<sapi5_context_time>},
    {"sapi:number", Sapi<sapi5_context_number>},
    {"sapi:phone", Sapi<sapi5_context_phone>},
    {"sapi:currency", Sapi<sapi5_context_currency>},
    {"sapi:web", Sapi<sapi5_context_web>},
    {"sapi:e-mail", Sapi<sapi5_context_email>},
    {"sapi:address", Sapi<sapi5_context_address>},
};

}  // namespace

int32_t qxml_sayas(char* content, char* out, int32_t capacity, char* interpretAs, char* format, char* detail,
                   char* pausetime, void* /*record*/) {
  // Without an output buffer there is nowhere to copy the content, so this is the one refusal that
  // writes nothing.
  if (out == nullptr || capacity <= 0) return -1;
  char empty[1] = {'\0'};
  if (content == nullptr) content = empty;
  // Leading blanks are removed once here, so converters and refusals work on the same text.
  char* text = sayas::SkipBlanks(content);
  const char* key = Value(interpretAs);
  for (const Key& row : kKeys) {
    if (zr_strcasecmp(key, row.name) == 0) {
      // Absent attributes reach the converters as empty strings.
      char no_format[1] = {'\0'};
      // The converters take writable `char*` arguments, so local arrays stand in for absent
      // attributes instead of string literals. They live until the call below returns.
      char no_detail[1] = {'\0'};
      char no_pause[1] = {'\0'};
      // Any answer other than 1 goes through Refuse with the blank-stripped text, so it ends like
      // an unknown key, whatever the converter had already written.
      return row.convert(text, out, capacity, format != nullptr ? format : no_format,
                         detail != nullptr ? detail : no_detail, pausetime != nullptr ? pausetime : no_pause) == 1
                 ? 1
                 : sayas::Refuse(text, out, capacity);
    }
  }
  // Reached when no key matched, which includes a missing or empty interpretAs.
  return sayas::Refuse(text, out, capacity);
}

}  // namespace qx::kor
