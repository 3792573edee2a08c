// The SAPI say-as converters and the SAPI keys' adapters.
#include <cstring>
#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/preprocess/markup_sayas.h"
#include "lang/cfr/preprocess/markup_sayas_internal.h"
#include "lang/cfr/preprocess/time_reader.h"
#include "lang/cfr/preprocess/tpp_utils.h"
#include "lang/cfr/preprocess/url_reader.h"
#include "lang/common/table_search.h"

namespace qx::cfr {

using namespace sayas;

namespace {

// The scanner mode of fractions.
constexpr int32_t kModeFraction = 13;
// At most this many tokens make an e-mail or web address.
constexpr int32_t kMaxNetTokens = 7;

bool InTable(const char* const* table, int32_t count, const char* key) {
  return eng::BinSearchStrTable(table, key, count, 'I') >= 0;
}

// A row has to equal the whole pattern, not just its beginning, so a group that is cut short or
// runs on past a row is refused.
bool OneOf(const Pattern& pattern, std::initializer_list<const char*> rows) {
  for (const char* row : rows) {
    if (pattern.Is(row)) return true;
  }
  return false;
}

}  // namespace

// Reads the content as a run of postal codes. One token can be a whole code, while a Canadian code
// arrives as two tokens, and half_open carries the state between them. Several codes may follow
// each other, and a refused attribute returns before Start trims the content.
int32_t sapi_sayas_address(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime) {
  if (!Fits(content, capacity) || !Empty(detail)) return -1;
  if (!Empty(format) && std::strcmp(format, "postal") != 0) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  bool half_open = false;
  Tokens tokens(content, kModeAddress);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    const auto length = static_cast<int32_t>(token.length);
    bool complete = false;
    // After a first half (result 1) only a number token that is a second half (result 2) may
    // follow. The two are joined with '-', so halves read as K1A and 0B1 are written K1A-0B1.
    if (half_open) {
      if (token.type != kTokenNumber || IsZipCode_CAN(token.text, length) != 2) return -1;
      text.Put('-');
      text.Put(token.text);
      half_open = false;
      complete = true;
    } else if (IsDigitRun(token) && IsZipCode_USA(token.text, length) != 0) {
      text.Put(token.text);
      complete = true;
    } else if (IsZipCode_CAN(token.text, length) == 1) {
      text.Put(token.text);
      half_open = true;
    } else {
      return -1;
    }
    // The pause point goes between codes only. The AtEnd test keeps the text from ending in a
    // separator, and a first half leaves complete false, so a code is not split by a pause.
    if (complete && !tokens.AtEnd()) text.Put(kPausePoint);
  }
  // Next returns false both at the end and on a bad token, so failed has to be tested here. A
  // Canadian first half left without its second is refused too. The results of Put can be ignored
  // above because a failed Text stays failed until ok() is read.
  if (failed || half_open || text.empty() || !text.ok()) return -1;
  return WriteTag(out, capacity, 'R', pause, text.c_str()) ? 1 : -1;
}

// Collects one fraction at a time in group, one letter per number or slash, and clears it when the
// fraction is complete. For "1 3/4 1/2" the group grows to NN/N, is cleared, then grows to N/N,
// and the text becomes 1+3/4"1/2.
int32_t sapi_sayas_number(char* content, char* out, int32_t capacity, char* format, char* detail,
                          char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  auto complete = [](const Pattern& group) { return group.Is("N/N") || group.Is("NN/N"); };
  Text text;
  Pattern group;
  Tokens tokens(content, kModeFraction);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    if (IsNumberToken(token)) {
      // A whole number and its fraction are joined with '+' (1 3/4: 1+3/4).
      if (group.Last() == 'N') text.Put('+');
      text.Put(token.text);
      if (!group.Add('N')) return -1;
      // The number after the slash closes the fraction. Only one whole number may stand before it:
      // "1 2 3/4" gives NNN/N and is refused.
      if (group.EndsWith("/N")) {
        if (!complete(group)) return -1;
        if (!tokens.AtEnd()) text.Put(kPausePoint);
        group.Clear();
      }
    } else if (IsOneByte(token, '/') && group.Last() == 'N') {
      text.Put('/');
      if (!group.Add('/')) return -1;
    } else {
      return -1;
    }
  }
  // A group that is not empty here is an unfinished fraction, such as a lone "5" or "3/".
  if (failed || !group.empty() || text.empty() || !text.ok()) return -1;
  return WriteTag(out, capacity, 'P', pause, text.c_str()) ? 1 : -1;
}

// All checks, the pause time included, are left to ConvertCurrency. Only the sign switch and the
// tag kind are chosen here.
int32_t sapi_sayas_currency(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime) {
  return ConvertCurrency(content, out, capacity, format, detail, pausetime, true, 'O');
}

// Writes the fields as they were read, without padding, and checks each time as a whole once it
// ends. In "8:30 9:15" the 9 follows a number, so 8:30 is checked and closed, and the text becomes
// 8:30"9:15.
int32_t sapi_sayas_time(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  Pattern group;
  char fields[3][3] = {"", "", ""};
  int32_t numbers = 0;
  int32_t separators = 0;
  // Checks the time collected so far and resets the state for the next one. Mixed separators such
  // as N:N|N match no row, and the bar form needs all three fields.
  auto finish = [&]() {
    if (!OneOf(group, {"N:N:N", "N:N", "N|N|N"})) return false;
    if (IsAllTimeNum4SayAs(fields[0], 'H', 2) == 0 || IsAllTimeNum4SayAs(fields[1], 'M', 0) == 0) return false;
    // Seconds are tested only when three numbers were read, since fields[2] may still hold the
    // seconds of an earlier time.
    if (numbers == 3 && IsAllTimeNum4SayAs(fields[2], 'S', 0) == 0) return false;
    group.Clear();
    numbers = 0;
    separators = 0;
    return true;
  };
  Tokens tokens(content, kModeTimeReader);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    // The limit of two digits also keeps the copy within fields, whose rows hold two characters
    // and the NUL.
    if (IsDigitRun(token) && token.length <= 2) {
      if (group.Last() == 'N') {
        // A number right after a number starts the next time.
        if (!finish()) return -1;
        text.Put(kPausePoint);
      }
      if (numbers >= 3) return -1;
      std::strcpy(fields[numbers++], token.text);
      text.Put(token.text);
      if (!group.Add('N')) return -1;
    } else if ((IsOneByte(token, ':') || IsOneByte(token, '|')) && group.Last() == 'N' && separators < 2) {
      text.Put(token.text[0]);
      ++separators;
      if (!group.Add(token.text[0])) return -1;
    } else {
      return -1;
    }
  }
  // No number follows the last time, so it is checked here. The emptiness test has to come first
  // because finish clears the group.
  if (failed || group.empty() || !finish() || !text.ok()) return -1;
  return WriteTag(out, capacity, 'N', pause, text.c_str()) ? 1 : -1;
}

// Gives each token one letter, then compares the resulting pattern with the address shapes allowed
// for the format. An empty format passes the first check but no shape accepts it, so callers have
// to name "url" or "email".
int32_t sapi_sayas_net(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime) {
  if (!Fits(content, capacity) || !Empty(detail)) return -1;
  const char* kind = Value(format);
  if (kind[0] != '\0' && std::strcmp(kind, "url") != 0 && std::strcmp(kind, "email") != 0) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  Pattern pattern;
  const char* at = content;
  for (int32_t index = 0; *at != '\0'; ++index) {
    // Longer addresses are not read (the reader would speak what follows
    // the seventh token unchecked).
    if (index == kMaxNetTokens) return -1;
    CFrTPPToken token{};
    // The index goes to the reader as well, so it has to count tokens from 0 in step with the
    // position. A token that consumes nothing is refused, as the position would not move.
    const uint32_t consumed = CFrTPP_GetURL(&token, at, 0, index);
    if (consumed == 0 || token.length == 0 || token.type == kTokenEnd || token.type == kTokenBreak) return -1;
    at += consumed;
    char letter = '\0';
    // The at sign is allowed only as the second token, right after a host or user name, so an
    // address holds at most one.
    if (IsOneByte(token, '@')) {
      if (index != 1 || pattern.Last() != 'H') return -1;
      letter = '@';
    } else if (IsOneByte(token, '.')) {
      if (index % 2 != 1 || index > 5) return -1;
      letter = '.';
    } else if (token.type == kTokenLetters) {
      // The order of the tests decides the letter: a word found in a domain table gets that
      // table's letter wherever it stands, and H is left for other names. A single letter found in
      // no table is refused.
      if (zr_strcasecmp(token.text, "www") == 0) {
        letter = 'W';
      } else if (InTable(CFRTPP_DOMAIN_NAME_NATIONAL_TBL, CFRTPP_DOMAIN_NAME_NATIONAL_TBLLEN, token.text)) {
        letter = 'N';
      } else if (InTable(CFRTPP_DOMAIN_NAME_UNIVERSAL_TBL, CFRTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN, token.text)) {
        letter = 'U';
      } else if (InTable(CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL, CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN,
                         token.text)) {
        letter = 'u';
      } else if (token.length >= 2) {
        letter = 'H';
      } else {
        return -1;
      }
    } else {
      return -1;
    }
    text.Put(token.text);
    if (!pattern.Add(letter)) return -1;
  }
  bool accepted = false;
  if (std::strncmp(pattern.c_str(), "W.", 2) == 0 && kind[0] == 'u') {
    accepted = true;
  } else if (pattern.c_str()[0] == 'H') {
    const char next = pattern.c_str()[1];
    if (next == '@' && kind[0] == 'e') accepted = OneOf(pattern, {"H@H.H.N", "H@H.U.N", "H@H.U"});
    if (next == '.' && kind[0] == 'u') accepted = OneOf(pattern, {"H.H.U.N", "H.H.U", "H.U.N", "H.U"});
  }
  if (!accepted || !text.ok()) return -1;
  return WriteTag(out, capacity, 'Q', pause, text.c_str()) ? 1 : -1;
}

// The format is accepted here in either case, but sapi_sayas_address compares it exactly, so the
// lower-case word is passed on in its place. The local arrays give the converter writable
// attributes, which it may trim.
int32_t sapi5_context_address(char* content, char* out, int32_t capacity, char* format, char* detail,
                              char* pausetime) {
  if (!Empty(detail)) return -1;
  if (!Empty(format) && zr_strcasecmp(format, "postal") != 0) return -1;
  char postal[] = "postal";
  char none[] = "";
  return sapi_sayas_address(content, out, capacity, postal, none, pausetime);
}

int32_t sapi5_context_currency(char* content, char* out, int32_t capacity, char* format, char* detail,
                               char* pausetime) {
  if (!Empty(format) || !Empty(detail)) return -1;
  return sapi_sayas_currency(content, out, capacity, format, detail, pausetime);
}

// The detail slot carries "SAPI" to the date converter to limit the year forms, which is why the
// caller's own detail has to be empty. A given field order is passed on unchecked.
int32_t sapi5_context_date(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime) {
  if (!Empty(detail)) return -1;
  char order[] = "DMY";
  char sapi[] = "SAPI";
  return ssml_sayas_date(content, out, capacity, Empty(format) ? order : format, sapi, pausetime);
}

// The caller may give no format; "email" is filled in here, so web address shapes are refused
// under this key.
int32_t sapi5_context_email(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime) {
  if (!Empty(format) || !Empty(detail)) return -1;
  char email[] = "email";
  char none[] = "";
  return sapi_sayas_net(content, out, capacity, email, none, pausetime);
}

// The format picks the converter and is not passed on, since sapi_sayas_number, for one, refuses
// any format. An empty format reads as "cardinal", and the names are compared with regard to case.
int32_t sapi5_context_number(char* content, char* out, int32_t capacity, char* format, char* detail,
                             char* pausetime) {
  if (!Empty(detail)) return -1;
  const char* kind = Value(format);
  char none_format[] = "";
  char none_detail[] = "";
  if (kind[0] == '\0' || std::strcmp(kind, "cardinal") == 0 || std::strcmp(kind, "decimal") == 0) {
    return vxml_sayas_number(content, out, capacity, none_format, none_detail, pausetime);
  }
  if (std::strcmp(kind, "digit") == 0) return vxml_sayas_digits(content, out, capacity, none_format, none_detail, pausetime);
  if (std::strcmp(kind, "fraction") == 0) {
    return sapi_sayas_number(content, out, capacity, none_format, none_detail, pausetime);
  }
  return -1;
}

// The telephone converter would take a format as a country code, so this key always passes an
// empty one.
int32_t sapi5_context_phone(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime) {
  if (!Empty(format) || !Empty(detail)) return -1;
  char none_format[] = "";
  char none_detail[] = "";
  return ssml_sayas_telephone(content, out, capacity, none_format, none_detail, pausetime);
}

// Builds the bar form in a local buffer and hands that to sapi_sayas_time, so the caller's content
// is neither rewritten nor trimmed. Null content is refused here because the loop reads it before
// any converter check.
int32_t sapi5_context_time(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime) {
  if (!Empty(format) || !Empty(detail) || content == nullptr) return -1;
  // The rewritten text leaves 10 bytes of the capacity free.
  char rewritten[2048];
  // With a capacity of 100 the room is 90, and put keeps the length below it. The longest text is
  // thus 89 bytes, which also leaves a byte for the NUL when the buffer size is the limit.
  const int64_t room = capacity - 10 < static_cast<int32_t>(sizeof rewritten) ? capacity - 10
                                                                               : static_cast<int64_t>(sizeof rewritten);
  int64_t length = 0;
  auto put = [&](const char* bytes, int64_t n) {
    if (length + n >= room) return false;
    std::memcpy(rewritten + length, bytes, static_cast<size_t>(n));
    length += n;
    return true;
  };
  for (int64_t i = 0; content[i] != '\0';) {
    const char c = content[i];
    if (c >= '0' && c <= '9') {
      int64_t end = i;
      while (content[end] >= '0' && content[end] <= '9') ++end;
      // One or two digits before a minute mark become the hour 00 and a two-digit minute: 5' gives
      // 00|05 and 12' gives 00|12. Other digit runs are copied unchanged.
      if (end - i <= 2 && content[end] == '\'') {
        // Minutes: "00|" and the two digits; the mark itself follows.
        const char minutes[2] = {end - i == 1 ? '0' : content[i], content[end - 1]};
        if (!put("00|", 3) || !put(minutes, 2)) return -1;
      } else if (!put(content + i, end - i)) {
        return -1;
      }
      i = end;
      continue;
    }
    if (c == '\'') {
      // The minute mark becomes the second bar, so 12'05" ends as 00|12|05. Minutes without
      // seconds leave 00|12| and are refused by sapi_sayas_time.
      if (i == 0 || !put("|", 1)) return -1;
    } else if (c == '"') {
      // The second mark is dropped, as the bar form already shows the seconds by their place. It
      // must not reach the text, where a double quote separates groups.
      if (i == 0) return -1;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ':') {
      // Blanks are kept because they part one time from the next, and colons so that a time such
      // as 12:30 passes through unchanged.
      if (!put(&c, 1)) return -1;
    } else {
      return -1;
    }
    ++i;
  }
  // Any copied byte already fails when there is no room, so only empty content can reach this test
  // with a room of 0 or less.
  if (room <= 0) return -1;
  rewritten[length] = '\0';
  char none_format[] = "";
  char none_detail[] = "";
  return sapi_sayas_time(rewritten, out, capacity, none_format, none_detail, pausetime);
}

// "url" is always passed on, even for an empty format, because sapi_sayas_net accepts no address
// without a named format.
int32_t sapi5_context_web(char* content, char* out, int32_t capacity, char* format, char* detail,
                          char* pausetime) {
  if (!Empty(detail)) return -1;
  if (!Empty(format) && std::strcmp(format, "url") != 0) return -1;
  char url[] = "url";
  char none[] = "";
  return sapi_sayas_net(content, out, capacity, url, none, pausetime);
}

}  // namespace qx::cfr
