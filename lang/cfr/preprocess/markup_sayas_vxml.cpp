// The VoiceXML say-as converters and the currency pairs they share with SAPI.
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/preprocess/currency_tables.h"
#include "lang/cfr/preprocess/markup_sayas.h"
#include "lang/cfr/preprocess/markup_sayas_internal.h"
#include "lang/cfr/preprocess/time_reader.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

using namespace sayas;

namespace {

// The scanner mode of hhmm times.
constexpr int32_t kModeHhmm = 4;

// An empty token counts as no match, so the loop below cannot pass it by running zero times.
bool AllQuestionMarks(const CFrTPPToken& token) {
  if (token.length == 0) return false;
  for (uint32_t i = 0; i < token.length; ++i) {
    if (token.text[i] != '?') return false;
  }
  return true;
}

// Copies `n` bytes of text into a date field.
void SetField(char* field, const char* text, size_t n) {
  // No bounds are checked here: the field needs room for n + 1 bytes. The date fields hold five,
  // enough for a four-digit year, and the hour and minute buffers hold three, enough for two
  // digits.
  std::memcpy(field, text, n);
  field[n] = '\0';
}

}  // namespace

// Reads strict pairs of a currency and then its amount, with the pending flag telling which one
// must come next. "USD 5 EUR 10" puts USD, 5, a pause point, EUR and 10 into one tag. Returns 1
// once the tag is written and -1 on any rejection; out is not touched before the whole content has
// been accepted.
int32_t sayas::ConvertCurrency(char* content, char* out, int32_t capacity, const char* format, const char* detail,
                        const char* pausetime, bool signs, char kind) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  // True between a currency and its amount.
  bool pending = false;
  Tokens tokens(content, kModeCurrency);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    if (!pending) {
      const bool code = token.length == 3 &&
                        BinSearchCurMapTable(CFRTPP_CURRENCY_NAME_TBL, token.text, CFRTPP_CURRENCY_NAME_TBLLEN, 'I') >= 0;
      // The cast to unsigned matters for symbols above 0x7F, which would be negative where char is
      // signed and would miss their table entry.
      const bool sign = signs && token.length == 1 &&
                        BinSearchCharMapTable(CFRTPP_CURRENCY_SYMBOL_TBL, static_cast<uint8_t>(token.text[0]),
                                              CFRTPP_CURRENCY_SYMBOL_TBLLEN) >= 0;
      if (!code && !sign) return -1;
      // Text is empty only at the first pair, so the pause point falls between pairs and never at
      // the front.
      if (!text.empty()) text.Put(kPausePoint);
      text.Put(token.text);
      pending = true;
    } else {
      if (IsAllNumber(token.text) == 0) return -1;
      text.Put(token.text);
      pending = false;
    }
  }
  // The loop ends both when the tokens run out and when scanning fails, so the flag has to be
  // tested afterwards. A pending currency means its amount never came, as in "USD 5 EUR".
  if (failed || pending || text.empty() || !text.ok()) return -1;
  return WriteTag(out, capacity, kind, pause, text.c_str()) ? 1 : -1;
}

// Accepts one or more words, each "true" or "false" in any case, and passes them on spelled as
// they were written, with a pause point between them.
int32_t vxml_sayas_boolean(char* content, char* out, int32_t capacity, char* format, char* detail,
                           char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  Tokens tokens(content, kModeFrenchWord);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    if (zr_strcasecmp(token.text, "TRUE") != 0 && zr_strcasecmp(token.text, "FALSE") != 0) return -1;
    if (!text.empty()) text.Put(kPausePoint);
    text.Put(token.text);
  }
  if (failed || text.empty() || !text.ok()) return -1;
  return WriteTag(out, capacity, 'G', pause, text.c_str()) ? 1 : -1;
}

// Only three-letter codes are taken here: with signs off, a currency symbol is rejected even if
// the shared table holds it.
int32_t vxml_sayas_currency(char* content, char* out, int32_t capacity, char* format, char* detail,
                            char* pausetime) {
  return ConvertCurrency(content, out, capacity, format, detail, pausetime, false, 'J');
}

// Splits digit runs into fields by their length and by how many fields are already filled, then
// writes them in reverse as day/month/year. "20240315" becomes "15/03/2024", and "2024" alone
// becomes "N/N/2024".
int32_t vxml_sayas_date(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  // Fields in the order the content gives them: year, month, day. A field
  // marked unknown counts as filled and stays empty.
  char fields[3][5] = {"", "", ""};
  // Both the count of fields taken so far and the index of the next one.
  int32_t filled = 0;
  Tokens tokens(content, kModeDate);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    const char* t = token.text;
    if (IsDigitRun(token)) {
      switch (token.length) {
        case 2:
          // Two digits can only be a month or a day, since a year needs four. The test also keeps
          // the index inside the array.
          if (filled != 1 && filled != 2) return -1;
          SetField(fields[filled++], t, 2);
          break;
        case 4:
          // Four digits are the year when they come first and month plus day right after a year:
          // "2024" then "0315" gives month 03 and day 15.
          if (filled == 0) {
            SetField(fields[0], t, 4);
            filled = 1;
          } else if (filled == 1) {
            SetField(fields[1], t, 2);
            SetField(fields[2], t + 2, 2);
            filled = 3;
          } else {
            return -1;
          }
          break;
        case 6:
          if (filled != 0) return -1;
          SetField(fields[0], t, 4);
          SetField(fields[1], t + 4, 2);
          filled = 2;
          break;
        case 8:
          if (filled != 0) return -1;
          SetField(fields[0], t, 4);
          SetField(fields[1], t + 4, 2);
          SetField(fields[2], t + 6, 2);
          filled = 3;
          break;
        default:
          return -1;
      }
    } else if (AllQuestionMarks(token)) {
      int32_t unknown = 0;
      switch (token.length) {
        case 2: unknown = 1; break;
        case 4: unknown = filled == 0 ? 1 : 2; break;
        case 6: unknown = 2; break;
        default: return -1;
      }
      filled += unknown;
    } else {
      return -1;
    }
    // A date has three fields.
    if (filled > 3) return -1;
  }
  if (failed || filled == 0) return -1;
  // Only fields that hold digits are checked, each on its own. A date made of marks alone skips
  // all three checks and is written as "N/N/N".
  if (fields[2][0] != '\0' && GetDateDay(fields[2]) < 0) return -1;
  if (fields[1][0] != '\0' && GetDateMonth(fields[1]) < 0) return -1;
  if (fields[0][0] != '\0' && GetDateYear(fields[0], 1) < 0) return -1;
  Text text;
  text.Put(fields[2][0] != '\0' ? fields[2] : "N");
  text.Put('/');
  text.Put(fields[1][0] != '\0' ? fields[1] : "N");
  text.Put('/');
  text.Put(fields[0][0] != '\0' ? fields[0] : "N");
  return text.ok() && WriteTag(out, capacity, 'H', pause, text.c_str()) ? 1 : -1;
}

// Each token must be a run of digits; separate runs stay separate groups, with a pause point
// between them.
int32_t vxml_sayas_digits(char* content, char* out, int32_t capacity, char* format, char* detail,
                          char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  Tokens tokens(content, kModeCardinal);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    if (!IsDigitRun(token)) return -1;
    if (!text.empty()) text.Put(kPausePoint);
    text.Put(token.text);
  }
  if (failed || text.empty() || !text.ok()) return -1;
  return WriteTag(out, capacity, 'I', pause, text.c_str()) ? 1 : -1;
}

// Reads numbers with an optional sign before each. For "+5 -3" the pause point goes before the
// minus, and the 3 then adds none, because a number that follows a sign belongs to it.
int32_t vxml_sayas_number(char* content, char* out, int32_t capacity, char* format, char* detail,
                          char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  bool sign = false;
  bool any = false;
  Tokens tokens(content, kModeCardinal);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    // With a sign already waiting, a second one is not taken here and has to pass the number test
    // below.
    if (!sign && (IsOneByte(token, '+') || IsOneByte(token, '-'))) {
      if (any) text.Put(kPausePoint);
      text.Put(token.text);
      sign = true;
    } else if (IsNumberToken(token)) {
      if (any && !sign) text.Put(kPausePoint);
      text.Put(token.text);
      sign = false;
      any = true;
    } else {
      return -1;
    }
  }
  // A sign still waiting here has no number after it.
  if (failed || sign || !any || !text.ok()) return -1;
  return WriteTag(out, capacity, 'K', pause, text.c_str()) ? 1 : -1;
}

// Tracks each phone number as a pattern, N for a digit run and X for the extension mark. A number
// is complete as a run alone, an extension alone, or a run with its extension.
int32_t vxml_sayas_phone(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  auto complete = [](const Pattern& group) { return group.Is("N") || group.Is("XN") || group.Is("NXN"); };
  Text text;
  Pattern group;
  Tokens tokens(content, kModeTelephone);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    if (IsDigitRun(token)) {
      if (group.Last() == 'N') {
        // A digit run right after a digit run starts a new number.
        if (!complete(group)) return -1;
        text.Put(kPausePoint);
        group.Clear();
      }
      text.Put(token.text);
      if (!group.Add('N')) return -1;
      // At the end of the content the group is kept for the final check, and no pause point is
      // left trailing in the tag.
      if (group.EndsWith("XN") && !tokens.AtEnd()) {
        // The extension ends the number.
        if (!complete(group)) return -1;
        text.Put(kPausePoint);
        group.Clear();
      }
    } else if (IsOneByte(token, 'x')) {
      text.Put('x');
      if (!group.Add('X')) return -1;
    } else {
      return -1;
    }
  }
  // Rejects empty content and an extension mark without digits, which leaves "NX".
  if (failed || !complete(group) || !text.ok()) return -1;
  return WriteTag(out, capacity, 'L', pause, text.c_str()) ? 1 : -1;
}

// Reads four-digit times, each followed by a marker: "0930a" becomes "09:30A". The markers 'h' and
// '?' add nothing to the text. Only the last time may go without a marker, since a new one starts
// only when the group is empty.
int32_t vxml_sayas_time(char* content, char* out, int32_t capacity, char* format, char* detail, char* pausetime) {
  if (!Fits(content, capacity) || !Empty(format) || !Empty(detail)) return -1;
  int32_t pause = kNoPause;
  if (!Start(content, capacity, pausetime, &pause)) return -1;
  Text text;
  Pattern group;
  char hours[3] = "";
  char minutes[3] = "";
  // Checks the group's fields (24-hour clock after 'h') and starts a new one.
  auto finish = [&](bool day_clock) {
    // The form without M is the last time with no marker; the other has just had its marker added.
    if (!group.Is("N:N") && !group.Is("N:NM")) return false;
    if (IsAllTimeNum4SayAs(hours, 'H', day_clock ? 1 : 0) == 0 || IsAllTimeNum4SayAs(minutes, 'M', 0) == 0) {
      return false;
    }
    group.Clear();
    return true;
  };
  bool day_clock = false;
  Tokens tokens(content, kModeHhmm);
  CFrTPPToken token{};
  bool failed = false;
  while (tokens.Next(&token, &failed)) {
    if (IsDigitRun(token) && token.length == 4 && group.empty()) {
      SetField(hours, token.text, 2);
      SetField(minutes, token.text + 2, 2);
      text.Put(hours);
      text.Put(':');
      text.Put(minutes);
      // The group records the split form, as if the colon had been written, so the marker branch
      // can recognise it.
      if (!group.Add('N') || !group.Add(':') || !group.Add('N')) return -1;
      day_clock = false;
    } else if (group.Is("N:N") &&
               (IsOneByte(token, 'a') || IsOneByte(token, 'p') || IsOneByte(token, 'h') || IsOneByte(token, '?'))) {
      const char marker = token.text[0];
      if (marker == 'a') text.Put('A');
      if (marker == 'p') text.Put('P');
      // Set before the check, because 'h' changes how the hours are tested.
      day_clock = marker == 'h';
      if (!group.Add('M') || !finish(day_clock)) return -1;
      if (!tokens.AtEnd()) text.Put(kPausePoint);
    } else {
      return -1;
    }
  }
  if (failed || !text.ok() || text.empty()) return -1;
  // A time with a marker was checked and cleared in the loop, so only one without a marker is
  // still waiting here.
  if (!group.empty() && !finish(day_clock)) return -1;
  return WriteTag(out, capacity, 'M', pause, text.c_str()) ? 1 : -1;
}

}  // namespace qx::cfr
