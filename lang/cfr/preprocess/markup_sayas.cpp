/*
 * Turns the content of a say-as request into text wrapped in a short tag whose letter tells how to
 * read it. The request's key is searched in a sorted table, and the converter in the same row of a
 * second table checks the content and writes it in a normal form. The converters below share one
 * course: check the size, read format and detail, let Start take the pause and trim the content,
 * walk through it by bytes or with Tokens, then hand the result to WriteTag or AppendTag. A
 * refusing converter may leave the output partly written, so qxml_sayas then fills it with a copy
 * of the original content.
 */
#include "lang/cfr/preprocess/markup_sayas.h"

#include <cstdio>
#include <iterator>

#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/preprocess/markup_sayas_internal.h"
#include "lang/cfr/preprocess/time_reader.h"
#include "lang/cfr/preprocess/tpp_utils.h"
#include "lang/common/table_search.h"

namespace qx::cfr {

namespace sayas {

namespace {

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

// Works in place, so the text must be writable. The tail is cut first: a text of blanks alone is
// empty by then, and the search for the start stops at once.
void Trim(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && IsBlankByte(text[length - 1])) --length;
  text[length] = '\0';
  size_t start = 0;
  while (IsBlankByte(text[start])) ++start;
  // The ranges overlap, hence memmove; the added 1 carries the terminating zero along.
  if (start > 0) std::memmove(text, text + start, length - start + 1);
}

bool AllDigits(const char* text, size_t min, size_t max) {
  const size_t n = std::strlen(text);
  if (n < min || n > max) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!IsDigitByte(text[i])) return false;
  }
  return true;
}

// Expects digits only and does not guard against overflow, so callers pass the text through
// AllDigits first, which holds them to four digits at most.
int32_t SmallValue(const char* text) {
  int32_t value = 0;
  for (const char* p = text; *p != '\0'; ++p) value = value * 10 + (*p - '0');
  return value;
}

}  // namespace

// The 10 is the five bytes of the opening tag plus the five of the closing one, and the strict
// comparison leaves room for the final zero. The sum is signed, so a zero or negative capacity
// fails too.
bool Fits(const char* content, int32_t capacity) {
  return content != nullptr && static_cast<int64_t>(std::strlen(content)) + 10 < capacity;
}

// Sets the pause and trims the content in place; false means the converter must refuse. An absent
// pause stays kNoPause, while a text without leading digits counts as 0. Bytes after the digits
// are ignored: "12x" gives 12. Content that is empty once trimmed is refused, so converters go on
// with at least one byte that is not blank.
bool Start(char* content, int32_t capacity, const char* pausetime, int32_t* pause) {
  *pause = kNoPause;
  if (!Fits(content, capacity)) return false;
  if (!Empty(pausetime)) {
    // The value of the leading digits, as a C reading of a decimal gives it.
    const char* p = pausetime;
    while (IsBlankByte(*p) || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    for (; IsDigitByte(*p); ++p) {
      value = value * 10 + (*p - '0');
      // Checked at every digit, so the value cannot overflow however long the digits run.
      if (value > 65535) return false;
    }
    if (negative && value > 0) return false;
    *pause = static_cast<int32_t>(value);
  }
  Trim(content);
  return content[0] != '\0';
}

// Adds one tagged text after what `out` already holds, so `out` must be a terminated string on
// entry. Each refusal comes before the first byte is written, leaving `out` as it was.
bool AppendTag(char* out, int32_t capacity, char kind, int32_t pause, const char* text) {
  if (out == nullptr || capacity <= 0) return false;
  const size_t text_length = std::strlen(text);
  if (static_cast<int64_t>(text_length) + 10 >= capacity) return false;
  // A marker inside the text could be taken for a tag of its own.
  if (std::strstr(text, SayAsMarker) != nullptr) return false;
  // The search for the end is bounded by the capacity, so an unterminated buffer is refused
  // instead of being read past its end.
  const void* end = std::memchr(out, '\0', static_cast<size_t>(capacity));
  if (end == nullptr) return false;
  const size_t used = static_cast<size_t>(static_cast<const char*>(end) - out);
  if (used >= static_cast<size_t>(capacity)) return false;
  char prefix[16] = "";
  if (pause != kNoPause) {
    // Texts of kind 'D' are spelled and may themselves contain '|', so their pause is fenced with
    // a byte that ssml_sayas_characters does not accept as content.
    const char bar = kind == 'D' ? '\xFF' : '|';
    std::snprintf(prefix, sizeof prefix, "%c%d%c", bar, pause, bar);
  }
  // Opening tag, pause, text and closing tag, without the final zero; that is why a total equal to
  // the capacity is refused as well. With a pause of 250, the prefix "|250|" adds five bytes.
  const size_t total = used + 5 + std::strlen(prefix) + text_length + 5;
  if (total >= static_cast<size_t>(capacity)) return false;
  char* at = out + used;
  *at++ = '<';
  *at++ = SayAsMarker[0];
  *at++ = SayAsMarker[1];
  *at++ = kind;
  *at++ = '>';
  for (const char* p = prefix; *p != '\0'; ++p) *at++ = *p;
  std::memcpy(at, text, text_length);
  at += text_length;
  *at++ = '<';
  *at++ = '/';
  *at++ = SayAsMarker[0];
  *at++ = SayAsMarker[1];
  *at++ = '>';
  *at = '\0';
  return true;
}

// Replaces what `out` holds by a single tagged text, with `prefix`, when given, joined in front of
// it inside the tag. `out` is emptied before AppendTag runs, so a refusal there leaves it empty.
bool WriteTag(char* out, int32_t capacity, char kind, int32_t pause, const char* text, const char* prefix) {
  if (out == nullptr || capacity <= 0) return false;
  if (static_cast<int64_t>(std::strlen(text)) + 10 >= capacity) return false;
  char joined[kTextMax * 2 + 8];
  const int written = std::snprintf(joined, sizeof joined, "%s%s", prefix != nullptr ? prefix : "", text);
  if (written < 0 || static_cast<size_t>(written) >= sizeof joined) return false;
  out[0] = '\0';
  return AppendTag(out, capacity, kind, pause, joined);
}

// False has two meanings: the content is used up, or the scanner gave something no converter can
// use. Only `failed` tells them apart, so callers must look at it after their loop. A refused
// token neither moves the position nor raises the count.
bool Tokens::Next(CFrTPPToken* token, bool* failed) {
  *failed = false;
  if (AtEnd()) return false;
  *token = CFrTPPToken{};
  const uint32_t consumed = GetEojeolSameType(token, at_, 0, mode_);
  // A run of equal end signs ("??") is a token; a paragraph break has no
  // text.
  if (consumed == 0 || token->type == kTokenEnd || token->type == kTokenSayAsOpen ||
      token->type == kTokenSayAsClose || token->length == 0) {
    *failed = true;
    return false;
  }
  at_ += consumed;
  ++count_;
  return true;
}

// Trailing blanks count as the end, so they do not turn into a failed token.
bool Tokens::AtEnd() const {
  const char* p = at_;
  while (IsBlankByte(*p)) ++p;
  return *p == '\0';
}

bool IsOneByte(const CFrTPPToken& token, char c) { return token.length == 1 && token.text[0] == c; }
bool IsDigitRun(const CFrTPPToken& token) { return token.type == kTokenNumber && AllDigits(token.text, 1, 64); }
bool IsNumberToken(const CFrTPPToken& token) { return token.type == kTokenNumber && IsAllNumber(token.text) != 0; }

int32_t GetDateDay(const char* text) {
  if (!AllDigits(text, 1, 2)) return -1;
  const int32_t value = SmallValue(text);
  return value >= 1 && value <= 31 ? value : -1;
}

int32_t GetDateMonth(const char* text) {
  if (!AllDigits(text, 1, 2)) return -1;
  const int32_t value = SmallValue(text);
  return value >= 1 && value <= 12 ? value : -1;
}

// Two to four digits. A three-digit year is refused in mode 2, and in the other modes when it
// starts with a zero: "476" passes in mode 1, "099" does not.
int32_t GetDateYear(const char* text, int32_t mode) {
  if (!AllDigits(text, 2, 4)) return -1;
  const size_t n = std::strlen(text);
  const int32_t value = SmallValue(text);
  if (n == 3 && (mode == 2 || value < 100)) return -1;
  return value;
}

int32_t IsCountryCode(const char* text) { return AllDigits(text, 1, 3) ? 1 : 0; }

}  // namespace sayas

using namespace sayas;

namespace {

using Converter = int32_t (*)(char*, char*, int32_t, char*, char*, char*);

// The say-as keys in ascending order of their lower-case bytes, and their
// converters.
constexpr const char* AttributeTBL[] = {
    "qxml:duration", "sapi:address",    "sapi:currency", "sapi:date",  "sapi:email",    "sapi:number",
    "sapi:phone",    "sapi:time",       "sapi:web",      "ssml:cardinal", "ssml:characters", "ssml:date",
    "ssml:ordinal",  "ssml:telephone",  "ssml:time",     "vxml:boolean", "vxml:currency", "vxml:date",
    "vxml:digits",   "vxml:number",     "vxml:phone",    "vxml:time",
};
// One row number serves both tables: a new key goes in at its sorted place, its converter at the
// same place below, and this count goes up by one. The assertion checks the key table only.
constexpr int32_t CFRTPP_ATTRIBUTE_TBLLEN = 22;
static_assert(std::size(AttributeTBL) == CFRTPP_ATTRIBUTE_TBLLEN);

// Paired with the keys by position alone. A converter left out at the end would still compile, as
// a null pointer.
constexpr Converter QXMLfunctionTBL[CFRTPP_ATTRIBUTE_TBLLEN] = {
    qxml_sayas_duration,     // qxml:duration
    sapi5_context_address,   // sapi:address
    sapi5_context_currency,  // sapi:currency
    sapi5_context_date,      // sapi:date
    sapi5_context_email,     // sapi:email
    sapi5_context_number,    // sapi:number
    sapi5_context_phone,     // sapi:phone
    sapi5_context_time,      // sapi:time
    sapi5_context_web,       // sapi:web
    ssml_sayas_cardinal,     // ssml:cardinal
    ssml_sayas_characters,   // ssml:characters
    ssml_sayas_date,         // ssml:date
    ssml_sayas_ordinal,      // ssml:ordinal
    ssml_sayas_telephone,    // ssml:telephone
    ssml_sayas_time,         // ssml:time
    vxml_sayas_boolean,      // vxml:boolean
    vxml_sayas_currency,     // vxml:currency
    vxml_sayas_date,         // vxml:date
    vxml_sayas_digits,       // vxml:digits
    vxml_sayas_number,       // vxml:number
    vxml_sayas_phone,        // vxml:phone
    vxml_sayas_time,         // vxml:time
};

// The common way to refuse: `out` gets the content as it stands, cut to capacity - 1 bytes and
// terminated, and the result is -1. With no usable buffer nothing is written.
int32_t Decline(const char* content, char* out, int32_t capacity) {
  if (out == nullptr || capacity <= 0) return -1;
  const size_t length = content != nullptr ? std::strlen(content) : 0;
  const size_t kept = length < static_cast<size_t>(capacity - 1) ? length : static_cast<size_t>(capacity - 1);
  // memmove allows for content and output that overlap.
  if (kept > 0) std::memmove(out, content, kept);
  out[kept] = '\0';
  return -1;
}

// The field orders of dates and durations, sorted.
constexpr const char* SAYAS_DATE_FORMAT_TBL[] = {"D", "DM", "DMY", "M", "MD", "MDY", "MY", "Y", "YM", "YMD"};
constexpr const char* SAYAS_DURATION_FORMAT_TBL[] = {"H", "HM", "HMS", "M", "MS", "S"};

// The field order named by format (case ignored), `fallback` for an empty
// one; null when the table lacks it.
const char* FieldOrder(const char* format, const char* const* table, int32_t count, const char* fallback) {
  if (Empty(format)) return fallback;
  const int32_t row = eng::BinSearchStrTable(table, format, count, 'I');
  // The table's own spelling is returned, not the caller's, so a format of "dmy" reaches the
  // callers' comparisons with capital letters as "DMY".
  return row >= 0 ? table[row] : nullptr;
}

// The time markers, sorted; the first four are morning.
constexpr const char* kTimeMarkers[] = {"A", "A.M", "A.M.", "AM", "P", "P.M", "P.M.", "PM"};

// The telephone-keypad digit of a letter taken as a capital, '\0' for Q, Z
// and anything not an ASCII letter.
char KeypadDigit(char letter) {
  const char c = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  if (c < 'A' || c > 'Z' || c == 'Q' || c == 'Z') return '\0';
  static constexpr char kDigits[] = "22233344455566677778889999";
  // The string has a digit for all 26 letters, Q and Z included though they are turned away above,
  // so that the index stays a plain distance from 'A': F is 5 and gives '3', Y is 24 and gives
  // '9'.
  return kDigits[c - 'A'];
}

}  // namespace

// Returns 1 with the tagged text in `out`, or -1 with the content copied there unchanged. An
// unknown key and content too long for the local copy are declined before any converter runs.
int32_t qxml_sayas(char* content, char* out, int32_t capacity, char* interpretAs, char* format, char* detail,
                   char* pausetime, void* /*sentence*/) {
  if (content == nullptr) content = const_cast<char*>("");
  if (Empty(interpretAs)) return Decline(content, out, capacity);
  const int32_t row = eng::BinSearchStrTable(AttributeTBL, interpretAs, CFRTPP_ATTRIBUTE_TBLLEN, 'I');
  if (row < 0 || out == nullptr || capacity <= 0) return Decline(content, out, capacity);
  // The converter trims its texts in place: keep the request as given for a
  // refusal, and hand it writable empty texts for absent attributes.
  char original[2048];
  if (std::strlen(content) >= sizeof original) return Decline(content, out, capacity);
  std::strcpy(original, content);
  char empty_format[1] = "";
  char empty_detail[1] = "";
  char empty_pause[1] = "";
  const int32_t result = QXMLfunctionTBL[row](content, out, capacity, format != nullptr ? format : empty_format,
                                              detail != nullptr ? detail : empty_detail,
                                              pausetime != nullptr ? pausetime : empty_pause);
  if (result >= 0) return 1;
  return Decline(original, out, capacity);
}

// `format` gives the decimal point and `detail` the grouping sign, each one byte at most and not
// the same. Grouping signs are dropped and the point becomes a comma: with "." and ",", the
// content "1,234.5" is written as "1234,5".
int32_t ssml_sayas_cardinal(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime) {
  if (!Fits(content, capacity)) return -1;
  const char* point_text = Value(format);
  const char* grouping_text = Value(detail);
  if (std::strlen(point_text) > 1 || std::strlen(grouping_text) > 1) return -1;
  char point = point_text[0];
  const char grouping = grouping_text[0];
  if (point != '\0' && point == grouping) return -1;
  // The comma is the default point only when neither sign is given. With a grouping sign alone, no
  // decimal point is accepted.
  if (point == '\0' && grouping == '\0') point = ',';
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  bool digit = false;
  bool sign = false;
  bool has_point = false;
  for (int32_t i = 0; content[i] != '\0'; ++i) {
    const char c = content[i];
    if (IsDigitByte(c)) {
      text.Put(c);
      digit = true;
    } else if (grouping != '\0' && c == grouping) {
      // A group needs a digit somewhere before it, so a grouping sign cannot open the number or
      // follow its plus or minus directly.
      if (!digit) return -1;
    } else if (point != '\0' && c == point) {
      // One point at most, with a digit on both sides. The test for i == 0 must come before the
      // look at the previous byte; the next byte may be the final zero, which is no digit.
      if (has_point || i == 0 || !IsDigitByte(content[i - 1]) || !IsDigitByte(content[i + 1])) return -1;
      text.Put(',');
      has_point = true;
    } else if ((c == '+' || c == '-') && !digit && !sign) {
      text.Put(c);
      sign = true;
    } else {
      return -1;
    }
  }
  if (!digit || !text.ok()) return -1;
  return WriteTag(out, capacity, 'E', pause, text.c_str()) ? 1 : -1;
}

// Cuts the content into chunks of limited weight, each in its own tag with the same pause.
// `detail` lists group sizes separated by single spaces, and a pause point is put between groups.
// With "3 2", "ABC12" becomes ABC, a pause point, then 12. Blanks in the content are skipped and
// not counted.
int32_t ssml_sayas_characters(char* content, char* out, int32_t capacity, char* format, char* detail,
                              char* pausetime) {
  constexpr int32_t kMaxChunkWeight = 98;
  constexpr int32_t kMaxGroups = 64;
  if (!Fits(content, capacity) || out == nullptr) return -1;
  if (!Empty(format) && zr_strcasecmp(format, "characters") != 0) return -1;
  int32_t sizes[kMaxGroups];
  int32_t groups = 0;
  if (!Empty(detail)) {
    Trim(detail);
    if (detail[0] == '\0') return -1;
    for (const char* p = detail;;) {
      if (!IsDigitByte(*p) || groups == kMaxGroups) return -1;
      int32_t value = 0;
      while (IsDigitByte(*p)) {
        value = value * 10 + (*p - '0');
        // Bounds each size, which also keeps the multiplication from overflowing.
        if (value > 4 * 1024) return -1;
        ++p;
      }
      sizes[groups++] = value;
      if (*p == '\0') break;
      if (*p != ' ') return -1;
      ++p;
    }
  }
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  out[0] = '\0';
  // Characters weigh at least 1, so a chunk holds 98 of them at most. Up to 63 pause points and
  // the final zero still fit beside them.
  char chunk[kMaxChunkWeight + kMaxGroups + 2];
  int32_t chunk_length = 0;
  int32_t weight = 0;
  int32_t written = 0;
  int32_t group = 0;
  int32_t in_group = 0;
  auto close_chunk = [&]() {
    chunk[chunk_length] = '\0';
    if (!AppendTag(out, capacity, 'D', pause, chunk)) return false;
    written += chunk_length;
    chunk_length = 0;
    weight = 0;
    return true;
  };
  for (const char* p = content; *p != '\0'; ++p) {
    const char c = *p;
    if (IsBlankByte(c)) continue;
    const auto b = static_cast<uint8_t>(c);
    int32_t w = 0;
    if (IsDigitByte(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      w = 1;
    } else if (b > 0x20 && b < 0x7F && c != '"') {
      w = 3;  // one of the 31 punctuation characters
    } else {
      return -1;
    }
    // The last group is never closed here: surplus characters pile up in it and are caught by the
    // count at the end.
    if (group < groups - 1 && in_group == sizes[group]) {
      // A pause point weighs nothing; a chunk always has room for the
      // points of all groups.
      chunk[chunk_length++] = kPausePoint;
      ++group;
      in_group = 0;
    }
    // The chunk is closed before the character that would overload it. A pause point just added
    // therefore ends the old chunk instead of opening the new one.
    if (weight + w > kMaxChunkWeight && !close_chunk()) return -1;
    chunk[chunk_length++] = c;
    weight += w;
    ++in_group;
  }
  if (chunk_length > 0 && !close_chunk()) return -1;
  if (groups > 0) {
    // `written` includes the pause points, one fewer than the groups. For "3 2" the sum is 1 + 3 +
    // 2 = 6, so "ABC12" passes while "ABC1" and "ABC123" are refused.
    int64_t expected = groups - 1;
    for (int32_t g = 0; g < groups; ++g) expected += sizes[g];
    if (expected != written) return -1;
  }
  return written > 0 ? 1 : -1;
}

// Assigns the numbers to day, month and year by the field order, then writes them as
// day/month/year with "N" for a missing field. With "MDY", 05/12/2020 becomes "12/05/2020"; with
// "YM", 2020-05 becomes "N/05/2020".
int32_t ssml_sayas_date(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime) {
  if (!Fits(content, capacity)) return -1;
  const char* order = FieldOrder(format, SAYAS_DATE_FORMAT_TBL, static_cast<int32_t>(std::size(SAYAS_DATE_FORMAT_TBL)),
                                 "DMY");
  if (order == nullptr) return -1;
  int32_t year_mode = 1;
  if (!Empty(detail)) {
    if (std::strcmp(detail, "SAPI") != 0) return -1;
    year_mode = 2;
  }
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  char day[kCfrMaxTokenText + 1] = "";
  char month[kCfrMaxTokenText + 1] = "";
  char year[kCfrMaxTokenText + 1] = "";
  Tokens tokens(content, kModeSayAsDate);
  CFrTPPToken token{};
  bool failed = false;
  int32_t separators = 0;
  char last = '\0';
  while (tokens.count() < 6 && tokens.Next(&token, &failed)) {
    if (IsDigitRun(token)) {
      // The number of separators passed tells which field a number belongs to. Numbers beyond the
      // last field of the order are accepted but not used.
      if (separators < static_cast<int32_t>(std::strlen(order))) {
        char* field = nullptr;
        bool valid = false;
        switch (order[separators]) {
          case 'D': field = day; valid = GetDateDay(token.text) >= 0; break;
          case 'M': field = month; valid = GetDateMonth(token.text) >= 0; break;
          default: field = year; valid = GetDateYear(token.text, year_mode) >= 0; break;
        }
        // A filled field means two numbers without a separator between them, as in "12 05".
        if (!valid || field[0] != '\0') return -1;
        std::strcpy(field, token.text);
      }
      last = 'N';
    } else if ((IsOneByte(token, '.') || IsOneByte(token, '/') || IsOneByte(token, '-')) && last == 'N' &&
               separators < 2) {
      ++separators;
      last = '/';
    } else {
      return -1;
    }
  }
  if (failed) return -1;
  Text text;
  text.Put(day[0] != '\0' ? day : "N");
  text.Put('/');
  text.Put(month[0] != '\0' ? month : "N");
  text.Put('/');
  text.Put(year[0] != '\0' ? year : "N");
  return text.ok() && WriteTag(out, capacity, 'A', pause, text.c_str()) ? 1 : -1;
}

// Accepts nothing but number tokens, and joins several of them with pause points inside a single
// tag.
int32_t ssml_sayas_ordinal(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  Tokens tokens(content, kModeCardinal);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    if (!IsNumberToken(token)) return -1;
    if (!text.empty()) text.Put(kPausePoint);
    text.Put(token.text);
  }
  if (failed || !text.ok() || text.empty()) return -1;
  return WriteTag(out, capacity, 'F', pause, text.c_str()) ? 1 : -1;
}

// Builds the digits to read in `text`, with dashes between groups, while `pattern` keeps one mark
// per element so that the next token can be judged by the last mark. Letters become keypad digits:
// "FLY" gives 359. A country code comes from `format` or from a number of up to three digits after
// a leading '+', which replaces the one from `format`.
int32_t ssml_sayas_telephone(char* content, char* out, int32_t capacity, char* format, char* detail,
                             char* pausetime) {
  if (!Fits(content, capacity) || !Empty(detail)) return -1;
  char country[4] = "";
  if (!Empty(format)) {
    if (IsCountryCode(format) == 0) return -1;
    std::strcpy(country, format);
  }
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  Pattern pattern;
  bool key_sign = false;
  Tokens tokens(content, kModeSayAsTelephone);
  CFrTPPToken token{};
  bool failed = false;
  // Records a group mark; a separator after the '*' or '#' ends the number
  // badly.
  auto record = [&](char mark) { return !(mark == '-' && key_sign) && pattern.Add(mark); };
  // Skipped while no digit has been written, so that an opening bracket or the gap after a country
  // code does not put a dash in front.
  auto dash = [&]() {
    if (!text.empty()) text.Put('-');
  };
  while (true) {
    // Next moves the position, so the place is noted beforehand; adding the blanks then gives the
    // token's own first byte, from which the search for ')' starts.
    const char* before = tokens.at();
    if (!tokens.Next(&token, &failed)) break;
    const char* token_at = before + token.blanks;
    const char last = pattern.Last();
    if (pattern.empty() && token.text[0] == '+') {
      if (!record('+')) return -1;
    } else if (IsDigitRun(token)) {
      if (last == '+' && token.length <= 3) {
        std::strcpy(country, token.text);
        if (!record('N')) return -1;
        // The country code is kept out of `text`, to be joined as a prefix at the end.
        continue;
      }
      // A blank between two numbers separates groups as a dash does: "12 34" gives "12-34".
      if (last == 'N' && token.blanks > 0) {
        if (!record('-')) return -1;
        dash();
      }
      text.Put(token.text);
      if (!record('N')) return -1;
    } else if (token.type == kTokenLetters && IsAllAlpha(token.text) != 0) {
      for (const char* p = token.text; *p != '\0'; ++p) {
        const char digit = KeypadDigit(*p);
        if (digit == '\0') return -1;
        text.Put(digit);
      }
      if (!record('N')) return -1;
    } else if (IsOneByte(token, '*') || IsOneByte(token, '#')) {
      if (key_sign) return -1;
      text.Put(token.text[0]);
      if (!record(token.text[0])) return -1;
      key_sign = true;
    } else if (IsOneByte(token, '(')) {
      // A ')' must close the group within the six bytes that follow.
      bool closed = false;
      for (int32_t k = 1; k <= 6 && token_at[k] != '\0'; ++k) {
        if (token_at[k] == ')') {
          closed = true;
          break;
        }
      }
      if (!closed) return -1;
      // After '+' or '-' the bracket is passed over without a mark, since a new group has already
      // begun there.
      if (pattern.empty() || last == 'N' || last == '*' || last == '#') {
        if (!record('(')) return -1;
        dash();
      } else if (last != '+' && last != '-') {
        return -1;
      }
    } else if (IsOneByte(token, ')') || IsOneByte(token, '-') || IsOneByte(token, '.') || IsOneByte(token, '/')) {
      if (pattern.empty()) return -1;
      // A bracket closing a group leaves one dash: "(01) 23" gives "01-23". A separator directly
      // after the ')' is dropped, so "(01)-23" gives the same.
      if (token.text[0] == ')' && pattern.Has('(') && last == 'N') {
        if (!record(')')) return -1;
        dash();
      } else if (last == '+' || last == '-' || last == '(') {
        return -1;
      } else if (last != ')') {
        if (!record('-')) return -1;
        dash();
      }
    } else {
      return -1;
    }
  }
  if (failed || !text.ok() || text.empty()) return -1;
  // The country code is written only when the number has fewer than three dashes: "+33 1 4567"
  // leaves "1-4567" in `text` and comes out as "+33-1-4567".
  if (country[0] != '\0' && text.Count('-') < 3) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "+%s-", country);
    return WriteTag(out, capacity, 'C', pause, text.c_str(), prefix) ? 1 : -1;
  }
  return WriteTag(out, capacity, 'C', pause, text.c_str()) ? 1 : -1;
}

// Brings the accepted spellings of a time to numbers joined by colons, followed by 'A' or 'P' if a
// marker was given: "9:30 PM" becomes "9:30P". Hours are checked on the 12-hour setting unless
// `format` is "hms24".
int32_t ssml_sayas_time(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime) {
  if (!Fits(content, capacity) || !Empty(detail)) return -1;
  int32_t hour_mode = 0;
  if (!Empty(format)) {
    if (zr_strcasecmp(format, "hms24") == 0) {
      hour_mode = 1;
    } else if (zr_strcasecmp(format, "hms12") != 0) {
      return -1;
    }
  }
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  char fields[3][kCfrMaxTokenText + 1] = {"", "", ""};
  int32_t numbers = 0;
  int32_t colons = 0;
  bool marker = false;
  Text text;
  Pattern pattern;
  Tokens tokens(content, kModeTimeReader);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    const bool first = pattern.empty();
    if (IsDigitRun(token) && token.length <= 2 && numbers < 3) {
      // Two numbers in a row are refused, and so is a number after the morning or afternoon
      // marker, because a number that is not the first must follow a colon.
      if (!first && pattern.Last() != ':') return -1;
      text.Put(token.text);
      std::strcpy(fields[numbers++], token.text);
      if (!pattern.Add('N')) return -1;
    } else if (IsNumberToken(token) && pattern.Is("N:N:") && IsAllTimeNum4SayAs(token.text, 'S', hour_mode) != 0) {
      text.Put(token.text);
      std::strcpy(fields[2], token.text);
      numbers = 3;
      if (!pattern.Add('N')) return -1;
    } else if (first && IsDigitRun(token) && token.length >= 3 && token.length <= 6) {
      // hmm, hhmm, hmmss, hhmmss.
      const int32_t hour_digits = token.length % 2 == 1 ? 1 : 2;
      const int32_t parts = token.length >= 5 ? 3 : 2;
      const char* at = token.text;
      for (int32_t part = 0; part < parts; ++part) {
        const int32_t n = part == 0 ? hour_digits : 2;
        std::memcpy(fields[part], at, static_cast<size_t>(n));
        fields[part][n] = '\0';
        if (part > 0) text.Put(':');
        text.Put(fields[part]);
        at += n;
      }
      numbers = parts;
      colons = parts - 1;
      // The marks are added as if the colons had been written, so that a marker after "930" finds
      // the "N:N" it asks for.
      if (!pattern.Add('N') || !pattern.Add(':') || !pattern.Add('N')) return -1;
      if (parts == 3 && (!pattern.Add(':') || !pattern.Add('N'))) return -1;
    } else if (first && IsNumberToken(token) && token.length <= 5 && std::strchr(token.text, '.') != nullptr) {
      // A token such as "9.30" is hours and minutes here, not a decimal number; at most two digits
      // may follow the dot.
      const char* dot = std::strchr(token.text, '.');
      const size_t hour_length = static_cast<size_t>(dot - token.text);
      if (std::strlen(dot + 1) > 2 || std::strchr(dot + 1, '.') != nullptr) return -1;
      std::memcpy(fields[0], token.text, hour_length);
      fields[0][hour_length] = '\0';
      std::strcpy(fields[1], dot + 1);
      text.Put(fields[0]);
      text.Put(':');
      text.Put(fields[1]);
      numbers = 2;
      colons = 1;
      if (!pattern.Add('N') || !pattern.Add(':') || !pattern.Add('N')) return -1;
    } else if (colons < 2 && (IsOneByte(token, ':') || IsOneByte(token, '.')) && pattern.Last() == 'N') {
      text.Put(':');
      ++colons;
      if (!pattern.Add(':')) return -1;
    } else {
      const int32_t row =
          eng::BinSearchStrTable(kTimeMarkers, token.text, static_cast<int32_t>(std::size(kTimeMarkers)), 'I');
      // A marker needs at least hours and minutes before it and may occur only once, so "9 AM" is
      // refused.
      if (row < 0 || marker || !(pattern.Is("N:N") || pattern.Is("N:N:N"))) return -1;
      text.Put(row < 4 ? 'A' : 'P');
      marker = true;
      if (!pattern.Add('M')) return -1;
    }
  }
  if (failed || !text.ok()) return -1;
  // The ranges are checked after the loop because the fields are filled by several branches, some
  // of which only split digits.
  if (fields[0][0] != '\0' && IsAllTimeNum4SayAs(fields[0], 'H', hour_mode) == 0) return -1;
  if (fields[1][0] != '\0' && IsAllTimeNum4SayAs(fields[1], 'M', hour_mode) == 0) return -1;
  if (fields[2][0] != '\0' && IsAllTimeNum4SayAs(fields[2], 'S', hour_mode) == 0) return -1;
  return WriteTag(out, capacity, 'B', pause, text.c_str()) ? 1 : -1;
}

// Works like the date converter, with the field order choosing among hours, minutes and seconds.
// The result has three places with "N" for a missing one: 1:30 gives "1:30:N" in the default
// order, while 5'30 with "MS" gives "N:5:30".
int32_t qxml_sayas_duration(char* content, char* out, int32_t capacity, char* format, char* /*detail*/,
                            char* pausetime) {
  if (!Fits(content, capacity)) return -1;
  const char* order = FieldOrder(format, SAYAS_DURATION_FORMAT_TBL,
                                 static_cast<int32_t>(std::size(SAYAS_DURATION_FORMAT_TBL)), "HMS");
  if (order == nullptr) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  char fields[3][kCfrMaxTokenText + 1] = {"", "", ""};  // hours, minutes, seconds
  Tokens tokens(content, kModeTimeReader);
  CFrTPPToken token{};
  bool failed = false;
  int32_t separators = 0;
  char last = '\0';
  while (tokens.count() < 6 && tokens.Next(&token, &failed)) {
    if (IsNumberToken(token)) {
      // As with dates, numbers past the end of the order are read but neither checked nor kept.
      if (separators < static_cast<int32_t>(std::strlen(order))) {
        const char letter = order[separators];
        const int32_t index = letter == 'H' ? 0 : (letter == 'M' ? 1 : 2);
        // Hours below 24, minutes below 60, seconds up to 60 with decimals.
        if (fields[index][0] != '\0' || IsAllTimeNum4SayAs(token.text, letter, 1) == 0) return -1;
        std::strcpy(fields[index], token.text);
      }
      last = 'N';
    } else if ((IsOneByte(token, ':') || IsOneByte(token, '\'') || IsOneByte(token, '"')) && last == 'N' &&
               separators < 2) {
      ++separators;
      last = ':';
    } else {
      return -1;
    }
  }
  if (failed) return -1;
  Text text;
  for (int32_t i = 0; i < 3; ++i) {
    if (i > 0) text.Put(':');
    text.Put(fields[i][0] != '\0' ? fields[i] : "N");
  }
  return text.ok() && WriteTag(out, capacity, 'U', pause, text.c_str()) ? 1 : -1;
}

}  // namespace qx::cfr
