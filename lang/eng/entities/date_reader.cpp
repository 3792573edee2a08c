/*
 * Finds a date at one position of a text and adds its spoken words to the sentence record.
 * EngTPP_IsDate first tries a span or list of weekday or month names, then a DateReader. That
 * reader scans up to six items, matches ever shorter leading parts of them against the pattern
 * table, settles which number is the day, month or year, and only then writes. A result of -1
 * means no date, 0 that a word could not be inserted, and a larger number is the bytes taken from
 * the text.
 */
#include "lang/eng/entities/date_reader.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/analysis/tag_set.h"
#include "lang/eng/entities/date_fields.h"
#include "lang/eng/entities/date_tables.h"
#include "lang/eng/entities/entity_tokens.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/number_recogniser.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/preprocess/year_reading.h"

namespace qx::eng {
namespace {

// RowsFor indexes its weekday rows by the item count, one entry for each length from 1 to 6, so a
// larger limit here needs more entries there.
constexpr int32_t kMaxItems = 6;
constexpr int32_t kMaxSeparators = 3;

// One item of a date.
struct DateItem {
  uint32_t blanks;
  // start and end count in the same coordinates as at_.offset and are not indexes into at_.text:
  // subtract at_.offset before passing one to At, while From takes it as it is.
  uint32_t start;
  uint32_t end;
  uint32_t length;
  uint32_t type;
  // The class says how the item was written or what it was settled to be: w and W are an
  // abbreviated and a whole weekday, A and F the same for a month, s the ending of a decade, S an
  // era. A number begins as N, D or Y, and M is given only to a number that Accept takes for a
  // month.
  char cls;        // W w F A T O I s S Y D N
  // The pattern letter is compared with the table and does not change after the scan: both weekday
  // classes share W, both month classes share M, and a number keeps N whatever its class becomes.
  char pattern;    // W M T O I s S N
  bool run;        // a list or range of days or years ("DAYS")
  bool range;      // the run is a dash range
  uint16_t comma;  // 5 when a comma followed it
  uint16_t period; // 1 when an abbreviation's period followed it
  char separator;  // '/', '-', '.' or 0
  const char* input;
  // A year or ordinal day recognised by the scan is kept here as bare decimal digits, so "31st" is
  // held as "31"; a run holds "DAYS".
  char text[kTppStrTextSize];
  char name[32];
};

bool IsDay(const DateItem& item) { return !item.run && GetDateDay(item.text, 0) >= 0; }
bool IsMonth(const DateItem& item) {
  return !item.run && TppIsDigit(item.text[0]) && GetDateMonth(item.text, 0) >= 0;
}
bool IsYear(const DateItem& item) { return !item.run && GetDateYear(item.text, kYearModeDate) >= 0; }
bool IsNumberItem(const DateItem& item) { return item.pattern == 'N'; }

bool IsDash(const EngTPPToken& token) {
  if (token.length != 1) return false;
  // The cast matters where char is signed: the byte 0x96 would then be negative and equal neither
  // constant.
  const auto c = static_cast<uint8_t>(token.text[0]);
  return c == '-' || c == '~' || c == 0x96 || c == 0x97;
}
bool IsAndOr(const EngTPPToken& token, bool with_or) {
  return TokenIsI(token, "and") || IsChar1(token, '&') || (with_or && TokenIsI(token, "or"));
}
// The value of the leading digits (an ordinal's suffix is left aside).
int32_t Leading(const char* text) { return static_cast<int32_t>(std::strtol(text, nullptr, 10)); }

// Sign tokens whose first character may follow a date directly.
bool IsClosingPunctuation(const EngTPPToken& token) {
  return token.length > 0 && std::strchr(",:'()<>.?!;\"", token.text[0]) != nullptr;
}
// A code of this kind may touch the date: Accept allows it right after the last item, and
// ThreeNumbers right before the first.
bool IsMarkupCode(const EngTPPToken& token) {
  const auto a = static_cast<uint8_t>(token.text[0]);
  const auto b = static_cast<uint8_t>(token.text[1]);
  return token.length == 2 && ((a == 0xA2 && b == 0xFE) || (a == 0xFD && b == 0xFE));
}

// Reads one date at one position. Read is to run once on an object, because Scan appends to items_
// and nothing sets count_ back to 0. Accept settles the classes of the first used_ items, and
// Write turns those into words.
class DateReader {
 public:
  DateReader(EngTPPSent* sentence, const char* text, uint32_t offset) : at_{sentence, text, offset} {}

  int32_t Read();

 private:
  void Scan();
  bool AbbreviationPeriod(const EngTPPToken& after) const;
  bool DateFollows(const DateItem& item) const;
  bool InDayMonthRange(const DateItem& month) const;
  DateItem& Add(const EngTPPToken& token, char cls, char pattern);
  bool Accept(int32_t row, int32_t clue, const EngTPPToken& next);
  bool ThreeNumbers(char* refined, int32_t plain, int32_t clue, const EngTPPToken& next);
  bool TwoNumbers(int32_t plain, int32_t clue);
  bool NumberMonth(int32_t plain, int32_t clue);
  bool DayYear(int32_t day, int32_t year, int32_t plain);
  bool OneDay(int32_t day, int32_t plain);
  bool OneYear(int32_t year, int32_t plain);
  int32_t Write(int32_t row);
  int32_t WriteMonth(const DateItem& item, uint32_t start, uint32_t end);
  int32_t WriteRun(const DateItem& item);

  EntityCursor at_;
  DateItem items_[kMaxItems]{};
  int32_t count_ = 0;  // items held
  int32_t used_ = 0;   // items of the candidate
  EngTPPToken prevprev_{};
  EngTPPToken prev_{};
};

// The caller must see that count_ is below kMaxItems; Scan does so in its loop condition and adds
// at most one item a turn. The reference stays valid, as items_ is a fixed array.
DateItem& DateReader::Add(const EngTPPToken& token, char cls, char pattern) {
  DateItem& item = items_[count_++];
  item = DateItem{};
  item.blanks = token.blanks;
  item.start = token.start;
  item.end = token.end;
  item.length = token.length;
  item.type = token.type;
  item.cls = cls;
  item.pattern = pattern;
  item.input = at_.text + (token.start - at_.offset);
  CopyField(item.text, token.text);
  return item;
}

// A month's name, whole or abbreviated.
bool IsMonthWord(const EngTPPToken& token) {
  return token.type == kTokenLetters &&
         ((token.length >= 3 && BinSearchStrMapTable(ENGTPP_MONTH_ABBR_TBL, token.text, ENGTPP_MONTH_ABBR_TBLLEN, 'I') >= 0) ||
          BinSearchStrMapTable(ENGTPP_MONTH_FULL_TBL, token.text, ENGTPP_MONTH_FULL_TBLLEN, 'I') >= 0);
}

// A word or dash that joins the two ends of a range of dates.
bool IsRangeConnector(const EngTPPToken& token) {
  return IsDash(token) || TokenIsI(token, "to") || TokenIsI(token, "until") || TokenIsI(token, "till") ||
         TokenIsI(token, "through");
}

// A day and a month that are one end of a range whose other end is a day
// and a month too: "6 Jan to 14 Mar", "1 Sept - 30 Nov". Either date shows
// the other is a date, where one alone with an abbreviated month could be a
// count and a name ("6 Jan").
bool DateReader::InDayMonthRange(const DateItem& month) const {
  // Looks forward from the first date: in "6 Jan to 14 Mar" with Jan as the item, the connector is
  // "to", the day 14, and the name "Mar" one blank after it.
  const EngTPPToken connector = at_.From(month.end, kScanDate);
  if (IsRangeConnector(connector) && connector.blanks <= 1) {
    const EngTPPToken day = at_.From(connector.end, kScanDate);
    const EngTPPToken name = at_.From(day.end, kScanDate);
    if (day.type == kTokenDigits && GetDateDay(day.text, 0) >= 0 && name.blanks == 1 && IsMonthWord(name)) return true;
  }
  // Looks back from the second date: at "14 Mar" the two tokens before are "to" and "Jan", and the
  // third, fetched only now, must be the day 6.
  if (!IsRangeConnector(prev_) || !IsMonthWord(prevprev_)) return false;
  const EngTPPToken day = GetPrevTokens(at_.text, at_.offset, 3, kScanDate).prev3;
  return day.type == kTokenDigits && GetDateDay(day.text, 0) >= 0;
}

// A month's name or a day's number after the item, a comma between or not.
bool DateReader::DateFollows(const DateItem& item) const {
  uint32_t position = item.end - at_.offset;
  EngTPPToken after = at_.At(position, kScanDate);
  if (IsChar1(after, ',') && after.blanks == 0) {
    position += after.consumed;
    after = at_.At(position, kScanDate);
  }
  if (!IsToken(after) || after.blanks != 1) return false;
  if (after.type == kTokenDigits) {
    // Not a count before what it counts ("Wed 12 exams").
    const EngTPPToken counted = at_.At(position + after.consumed, kScanDate);
    if (counted.type == kTokenLetters && TppIsLower(counted.text[0])) return false;
    return GetDateDay(after.text, 0) >= 0 || GetDeterministicDateDay(after.text) >= 0;
  }
  return after.type == kTokenLetters && TppIsUpper(after.text[0]) &&
         (BinSearchStrMapTable(ENGTPP_MONTH_ABBR_TBL, after.text, ENGTPP_MONTH_ABBR_TBLLEN, 'I') >= 0 ||
          BinSearchStrMapTable(ENGTPP_MONTH_FULL_TBL, after.text, ENGTPP_MONTH_FULL_TBLLEN, 'I') >= 0);
}

// Tells a period that ends an abbreviation from one that separates items or ends a sentence. After
// "Jan" a date number, "the" or a lower-case word shows that the sentence goes on; in "Jan. Smith"
// the capital gives false, and the scan then treats the period as a separator.
bool DateReader::AbbreviationPeriod(const EngTPPToken& after) const {
  if (count_ == 0 || !IsToken(after)) return false;
  const DateItem& last = items_[count_ - 1];
  if (last.cls != 'A' && last.cls != 'w') return false;
  if (after.blanks == 1 && (IsAllDateNum(after.text) != 0 || TokenIsI(after, "the"))) return true;
  if (after.blanks == 1 && after.type == kTokenLetters && TppIsLower(after.text[0])) return true;
  // A weekday's period before a month's name: "Sat. Jan. 4", "Mon. March 4".
  if (last.cls == 'w' && after.blanks == 1 && after.type == kTokenLetters &&
      (BinSearchStrMapTable(ENGTPP_MONTH_ABBR_TBL, after.text, ENGTPP_MONTH_ABBR_TBLLEN, 'I') >= 0 ||
       BinSearchStrMapTable(ENGTPP_MONTH_FULL_TBL, after.text, ENGTPP_MONTH_FULL_TBLLEN, 'I') >= 0)) {
    return true;
  }
  return after.blanks <= 1 && (IsChar1(after, ',') || IsChar1(after, '/'));
}

// Collects items from the position until a token fits nowhere or a limit is reached. Leaving early
// is no failure: the items held so far stay, and Read tries shorter parts of them. A turn that
// goes on either steps over a sign and notes it on the item before, or adds one item.
void DateReader::Scan() {
  uint32_t pos = 0;
  int32_t separators = 0;
  // Set while a separator waits for its second side: a number or month must then follow without a
  // blank, so "3/ 4" stops after the 3.
  bool pending = false;
  while (count_ < kMaxItems) {
    EngTPPToken token = at_.At(pos, kScanDate);
    if (!IsToken(token)) return;
    if (token.blanks > 2 && token.newline == 0) return;
    DateItem* last = count_ > 0 ? &items_[count_ - 1] : nullptr;
    // A separator, or the period of an abbreviation.
    if (!pending && IsSignToken(token) && token.length == 1 &&
        (token.text[0] == '/' || token.text[0] == '-' || token.text[0] == '.')) {
      const uint32_t behind = pos + token.consumed;
      const EngTPPToken after = at_.At(behind, kScanDate);
      if (token.text[0] == '.' && token.blanks == 0 && AbbreviationPeriod(after)) {
        // The item's end stays before the period, so a period after the date's last item is not
        // among the bytes taken.
        last->period = 1;
        pos = behind;
        continue;
      }
      if (last == nullptr || separators >= kMaxSeparators) return;
      // The sign is kept on the item to its left: the 3 and the 4 of "3/4/2010" get a slash and
      // 2010 gets none.
      last->separator = token.text[0];
      ++separators;
      pending = true;
      pos = behind;
      continue;
    }
    // A comma after a weekday, or after the day of a month-first date.
    if (!pending && IsChar1(token, ',') && token.blanks <= 1 && last != nullptr) {
      const bool weekday = items_[0].pattern == 'W' && (last->cls == 'W' || last->cls == 'w' || last->period != 0);
      // In "April 3, 2010" the 3 may still be an undecided number, so class N counts as well as D.
      // A comma in another place fits none of the word tests below and ends the scan.
      const bool month_day = count_ >= 2 && items_[0].pattern == 'M' && (last->cls == 'D' || last->cls == 'N');
      if (weekday || month_day) {
        last->comma = 5;
        pos += token.consumed;
        continue;
      }
    }
    // Words.
    const char* word = token.text;
    int32_t row = -1;
    if (token.type == kTokenLetters || IsSignToken(token)) {
      if (zr_strcasecmp(word, "of") == 0) {
        Add(token, 'O', 'O');
      } else if (zr_strcasecmp(word, "the") == 0) {
        Add(token, 'T', 'T');
      } else if (zr_strcasecmp(word, "in") == 0 && count_ == 0) {
        Add(token, 'I', 'I');
      } else if (token.blanks == 0 && last != nullptr && IsNumberItem(*last) && last->cls != 'D' &&
                 ((token.length == 1 && (word[0] | 0x20) == 's') ||
                  (token.length == 2 && word[0] == '\'' && (word[1] | 0x20) == 's'))) {
        Add(token, 's', 's');
      } else if (zr_strcasecmp(word, "BC") == 0 || zr_strcasecmp(word, "B.C") == 0 ||
                 zr_strcasecmp(word, "AD") == 0 || zr_strcasecmp(word, "A.D") == 0) {
        CopyField(Add(token, 'S', 'S').name, (word[0] | 0x20) == 'b' ? "BC" : "AD");
      } else if ((row = BinSearchStrMapTable(ENGTPP_DAY_OF_WEEK_ABBR_TBL, word, ENGTPP_DAY_OF_WEEK_ABBR_TBLLEN,
                                             'I')) >= 0) {
        CopyField(Add(token, 'w', 'W').name, ENGTPP_DAY_OF_WEEK_ABBR_TBL[row].value);
      } else if ((row = BinSearchStrTable(ENGTPP_DAY_OF_WEEK_FULL_TBL, word, ENGTPP_DAY_OF_WEEK_FULL_TBLLEN,
                                          'I')) >= 0) {
        CopyField(Add(token, 'W', 'W').name, ENGTPP_DAY_OF_WEEK_FULL_TBL[row]);
      } else if ((row = BinSearchStrMapTable(ENGTPP_MONTH_ABBR_TBL, word, ENGTPP_MONTH_ABBR_TBLLEN, 'I')) >= 0 ||
                 BinSearchStrMapTable(ENGTPP_MONTH_FULL_TBL, word, ENGTPP_MONTH_FULL_TBLLEN, 'I') >= 0) {
        if (pending) {
          if (token.blanks != 0) return;
          pending = false;
        }
        // row is -1 when only the table of whole names matched. An abbreviation's value is the
        // month's number as text, which picks the whole name; a name already whole is kept with
        // the case it was written in.
        if (row >= 0) {
          CopyField(Add(token, 'A', 'M').name, ENGTPP_MONTH_TBL[Leading(ENGTPP_MONTH_ABBR_TBL[row].value)]);
        } else {
          CopyField(Add(token, 'F', 'M').name, word);
        }
      } else {
        return;
      }
      pos += token.consumed;
      continue;
    }
    if (token.type != kTokenDigits || IsAllDateNum(word) == 0) return;
    // A list or range of days or years.
    if (last == nullptr || !(last->run && last->range)) {
      int32_t years = 0;
      int32_t range = 0;
      int32_t length = EngTPP_IsContinuousDays(at_.sentence, &token, at_.text + pos, at_.offset + pos);
      if (length < 0) length = EngTPP_IsRangeDays(at_.sentence, &token, at_.text + pos, at_.offset + pos, &years, &range);
      // Keeps a date with dashes whole: in "2010-05-10" the 05 and 10 look like a range of days,
      // but 05 comes after a number with a dash, so it is read alone and the date gets its three
      // numbers.
      const bool single = length > 0 && range != 0 && last != nullptr && IsNumberItem(*last) &&
                          (last->separator == '-' || last->separator == '/');
      if (length > 0 && !single) {
        if (pending) {
          if (token.blanks != 0) return;
          pending = false;
        }
        DateItem& item = Add(token, years != 0 ? 'Y' : 'D', 'N');
        item.run = true;
        item.range = range != 0;
        item.start = at_.offset + pos;
        item.end = at_.offset + pos + static_cast<uint32_t>(length);
        item.length = static_cast<uint32_t>(length) - token.blanks;
        item.input = at_.text + pos;
        CopyField(item.text, "DAYS");
        pos += static_cast<uint32_t>(length);
        continue;
      }
    }
    // A single number.
    if (pending) {
      if (token.blanks != 0) return;
      pending = false;
    }
    // The year test comes first, and a day is looked for only if it fails; a number neither test
    // settles stays N, to be decided in Accept by its neighbours. The text may be replaced below,
    // but item.length keeps the written length, which TwoNumbers relies on.
    const int32_t year = GetDeterministicDateYear(word);
    const int32_t day = year < 0 ? GetDeterministicDateDay(word) : -1;
    DateItem& item = Add(token, year >= 0 ? 'Y' : day >= 0 ? 'D' : 'N', 'N');
    if (year >= 0) CopyField(item.text, std::to_string(year).c_str());
    if (day >= 0) CopyField(item.text, std::to_string(day).c_str());
    pos += token.consumed;
  }
}

// The rows of ENGTPP_DATE_PTN_TBL compared for a kind of date and a length:
// first and last row, none (first > last) or give up (first -2), and a row
// of the table's end compared after them (-1: none).
struct RowRange {
  int32_t first;
  int32_t last;
  int32_t extra = -1;
};
constexpr RowRange kNone{1, 0};
constexpr RowRange kGiveUp{-2, -2};
RowRange RowsFor(char kind, int32_t length) {
  switch (kind) {
    case 'W': {
      // A weekday before its day alone: "Sun 28th" (row 27), "Fri the 3rd" (26).
      constexpr RowRange rows[] = {{7, 7}, {27, 27}, {6, 6, 26}, {2, 5}, {1, 1}, {0, 0}};
      return rows[length - 1];
    }
    case 'T':
      return length == 4 ? RowRange{8, 8} : length == 3 ? RowRange{9, 9} : length <= 2 ? kGiveUp : kNone;
    case 'M':
      return length == 3 ? RowRange{10, 10} : length == 2 ? RowRange{11, 11} : length == 1 ? RowRange{12, 12} : kNone;
    case 'N':
      return length == 3 ? RowRange{13, 16} : length == 2 ? RowRange{17, 20} : length == 1 ? RowRange{21, 21} : kNone;
    case 'S':
      return length == 3 ? RowRange{22, 22} : length == 2 ? RowRange{23, 23} : length == 1 ? kGiveUp : kNone;
    case 'I':
      return length == 3 ? RowRange{24, 24} : length == 2 ? RowRange{25, 25} : length == 1 ? kGiveUp : kNone;
    default:
      return kGiveUp;
  }
}

// Tries the scanned items from the longest part down to the first item alone. The first part that
// matches a table row and passes Accept is written, and its length in bytes is returned.
int32_t DateReader::Read() {
  const PrevTokens before = GetPrevTokens(at_.text, at_.offset, 2, kScanDate);
  prevprev_ = before.prevprev;
  prev_ = before.prev;
  Scan();
  if (count_ == 0) return -1;
  // Refuses to begin inside a chain: at the 4 of "3/4/10" the sign before touches it and equals
  // the one after it.
  if ((IsSign1(prev_, '/') || IsSign1(prev_, '-')) && items_[0].blanks == 0 && items_[0].separator == prev_.text[0]) {
    return -1;
  }
  const char kind = items_[0].pattern;
  if (std::strchr("WTMNSI", kind) == nullptr) return -1;
  for (int32_t length = count_; length >= 1; --length) {
    const RowRange rows = RowsFor(kind, length);
    if (rows.first == kGiveUp.first) return -1;
    if (rows.first > rows.last) continue;
    const DateItem& last = items_[length - 1];
    // A separator noted on the last item leads out of this part. With a blank behind the item the
    // dash stands apart, as in "5 May - 8 May", and the part before it can be a whole date.
    if (last.separator == '-' || last.separator == '/') {
      // A part of a date joined to more: none of it is read here, but the
      // weekday before a date the next pass reads ("Mon 3/4").
      if (!TppIsWhite(at_.ByteAt(last.end))) {
        if (kind == 'W') continue;
        return -1;
      }
    }
    char pattern[kMaxItems + 1] = {};
    for (int32_t i = 0; i < length; ++i) pattern[i] = items_[i].pattern;
    int32_t row = -1;
    for (int32_t r = rows.first; r <= rows.last && row < 0; ++r) {
      if (std::strcmp(ENGTPP_DATE_PTN_TBL[r], pattern) == 0) row = r;
    }
    if (row < 0 && rows.extra >= 0 && std::strcmp(ENGTPP_DATE_PTN_TBL[rows.extra], pattern) == 0) row = rows.extra;
    if (row < 0) continue;
    const uint32_t date_length = last.end - at_.offset;
    int32_t clue = 0;
    // These are the rows whose case in Accept reads the clue; a case that begins to use it must be
    // added here, or it will see 0.
    if (row == 7 || row == 12 || row == 13 || row == 17 || row == 18 || row == 21) {
      clue = EngTPP_IsDate_CLUE(at_.sentence, at_.text, at_.offset, 'B', date_length, &prevprev_, &prev_, nullptr);
    }
    const EngTPPToken next = at_.From(last.end, kScanDate);
    used_ = length;
    // Accept may change classes and still refuse: in "Sat 3 exams" the 3 becomes a day before the
    // word after it rules the date out. The saved copy lets the next shorter part start from the
    // scan's own classes.
    DateItem saved[kMaxItems];
    std::memcpy(saved, items_, sizeof saved);
    if (Accept(row, clue, next)) return Write(row) == 0 ? 0 : static_cast<int32_t>(date_length);
    std::memcpy(items_, saved, sizeof saved);
  }
  return -1;
}

// plain is the number of items still of class N. With two, both must fit by value; with one, the
// settled number vouches for the other; with none, the classes must already be day and year. A run
// passes by its class alone, since IsDay and IsYear refuse it.
bool DateReader::DayYear(int32_t day, int32_t year, int32_t plain) {
  DateItem& d = items_[day];
  DateItem& y = items_[year];
  bool ok = false;
  if (plain == 2) ok = IsDay(d) && IsYear(y);
  if (plain == 1) ok = (d.cls == 'D' && IsYear(y)) || (y.cls == 'Y' && IsDay(d));
  if (plain == 0) ok = d.cls == 'D' && y.cls == 'Y';
  if (ok) {
    d.cls = 'D';
    y.cls = 'Y';
  }
  return ok;
}

// With plain 1 the value decides; with plain 0 the scan must already have found a day, alone or as
// a run. Another count gives false.
bool DateReader::OneDay(int32_t day, int32_t plain) {
  DateItem& d = items_[day];
  const bool ok = plain == 1 ? IsDay(d) : plain == 0 && d.cls == 'D';
  if (ok) d.cls = 'D';
  return ok;
}

bool DateReader::OneYear(int32_t year, int32_t plain) {
  DateItem& y = items_[year];
  const bool ok = plain == 1 ? IsYear(y) : plain == 0 && y.cls == 'Y';
  if (ok) y.cls = 'Y';
  return ok;
}

// The order of three numbers: 1 month-day-year, 2 day-month-year, 3
// year-month-day, 0 none.
int32_t GetYYMMDD(const DateItem* items, const char* letters, int32_t allow_plain, int32_t plain) {
  const auto month = [&](int i) { return IsMonth(items[i]); };
  const auto day = [&](int i) { return IsDay(items[i]); };
  const auto year = [&](int i) { return IsYear(items[i]); };
  // Where dates are written day first, a day and a month that could be
  // either are read day first.
  if (EnglishPhones().day_first_dates) {
    if (plain == 2 && ((letters[0] == 'D' && month(1) && year(2)) || (day(0) && month(1) && letters[2] == 'Y'))) {
      return 2;
    }
    if (plain == 3 && allow_plain != 0 && day(0) && month(1) && year(2)) return 2;
  }
  if (plain == 1) {
    if (month(0) && letters[1] == 'D' && letters[2] == 'Y') return 1;
    if (letters[0] == 'D' && month(1) && letters[2] == 'Y') return 2;
    if (letters[0] == 'Y' && month(1) && letters[2] == 'D') return 3;
  } else if (plain == 2) {
    // Month first is tried before day first: with the year settled, "3/4/2010" gives 1, while
    // "25/4/2010" gives 2 because 25 is no month.
    if (month(0) && letters[1] == 'D' && year(2)) return 1;
    if (month(0) && day(1) && letters[2] == 'Y') return 1;
    if (letters[0] == 'D' && month(1) && year(2)) return 2;
    if (day(0) && month(1) && letters[2] == 'Y') return 2;
    if (letters[0] == 'Y' && month(1) && day(2)) return 3;
    if (year(0) && month(1) && letters[2] == 'D') return 3;
  } else if (plain == 3 && allow_plain != 0) {
    // Three open numbers can fit more than one order, so the first line that fits decides:
    // "3/4/10" is month, day, year, and "98/4/10" falls through to year, month, day.
    if (month(0) && day(1) && year(2)) return 1;
    if (day(0) && month(1) && year(2)) return 2;
    if (year(0) && month(1) && day(2)) return 3;
  }
  return 0;
}

// Settles a date of three numbers. The order is first sought with the clue; if that finds none, it
// is sought again as if there were a clue, and the tests after that demand the tight form a date
// without a clue must have.
bool DateReader::ThreeNumbers(char* refined, int32_t plain, int32_t clue, const EngTPPToken& next) {
  if (plain < 1) return false;
  char fixed[3] = {};
  int32_t fixed_count = 0;
  for (int32_t i = 0; i < 3; ++i) {
    if (refined[i] != 'N') fixed[fixed_count++] = refined[i];
  }
  if (fixed_count == 2 && fixed[0] == fixed[1]) return false;
  if (items_[1].blanks != items_[2].blanks) return false;
  if (items_[0].blanks == 0 && prev_.length > 0 && std::strchr("/-.", prev_.text[0]) != nullptr) return false;
  int32_t order = GetYYMMDD(items_, refined, clue, plain);
  if (order == 0) {
    // The second call can differ from the first only for three open numbers without a clue, as
    // allow_plain matters nowhere else; the tests below therefore concern that case alone.
    order = GetYYMMDD(items_, refined, 1, plain);
    if (order == 0) return false;
    if (IsToken(prev_) && items_[0].blanks == 0 && !(IsSignToken(prev_) && IsMarkupCode(prev_))) return false;
    if (std::strlen(items_[0].text) < 2 && std::strlen(items_[2].text) < 2) return false;
    if (items_[1].blanks != 0 || items_[2].blanks != 0) return false;
    // Points are not enough here: "1.2.10" could as well be a version or section number.
    for (int32_t i = 0; i < 2; ++i) {
      if (items_[i].separator != '/' && items_[i].separator != '-') return false;
    }
    if (next.type == kTokenLetters && TppIsUpper(next.text[0])) return false;
    if (items_[0].blanks <= 1 && TokenIsI(prevprev_, "sec") && prev_.length > 0 && prev_.text[0] == '.' &&
        prev_.length <= 2 && prev_.blanks == 0) {
      return false;
    }
  }
  static constexpr char kClasses[4][4] = {"", "MDY", "DMY", "YMD"};
  for (int32_t i = 0; i < 3; ++i) items_[i].cls = kClasses[order][i];
  return true;
}

bool DateReader::TwoNumbers(int32_t plain, int32_t clue) {
  DateItem& a = items_[0];
  DateItem& b = items_[1];
  const auto set = [&](char x, char y) {
    a.cls = x;
    b.cls = y;
    return true;
  };
  // A span of seasons is no year and month: "the 2004-05 season", "2011/12".
  if (IsYearSpan(a.text, b.text)) return false;
  if (plain == 2) {
    // Two open numbers need both a clue and a slash: "on 3/4" is a date, "3/4" alone may be a
    // fraction.
    if (clue == 0 || a.separator != '/') return false;
    if (EnglishPhones().day_first_dates && IsDay(a) && IsMonth(b)) return set('D', 'M');
    // The first order that fits wins: "3/4" is March 4, "25/4" has no month 25 and becomes day and
    // month, and "4/98" fits only month and year.
    if (IsMonth(a) && IsDay(b)) return set('M', 'D');
    if (IsDay(a) && IsMonth(b)) return set('D', 'M');
    if (IsYear(a) && IsMonth(b)) return set('Y', 'M');
    if (IsMonth(a) && IsYear(b)) return set('M', 'Y');
    return false;
  }
  if (plain == 1) {
    const bool all_digits = IsAllDigit(a.text) != 0 && IsAllDigit(b.text) != 0;
    // A month number and an ordinal day parted by a blank alone need a clue:
    // "12 5th Ave" is a house number and a street.
    if (IsMonth(a) && b.cls == 'D' && !b.run && (a.separator != 0 || clue != 0)) return set('M', 'D');
    if (a.cls == 'Y' && !a.run && IsMonth(b)) {
      if (clue != 0) return set('Y', 'M');
      if (a.length != 4) return set('Y', 'M');
      return !all_digits && set('Y', 'M');
    }
    if (!IsMonth(a) || b.cls != 'Y' || b.run) return false;
    if (clue != 0) return set('M', 'Y');
    if (b.length != 4 && (a.separator != 0 || b.blanks != 0)) return set('M', 'Y');
    return !all_digits && set('M', 'Y');
  }
  return plain == 0 && a.cls != b.cls;
}

// Settles a number before a month, as in "5 Jan" or "98 Jan". A whole month name, other than the
// bare "may" below, is enough by itself; an abbreviation needs a clue, a period or a second date
// that pairs with it.
bool DateReader::NumberMonth(int32_t plain, int32_t clue) {
  DateItem& number = items_[0];
  const DateItem& month = items_[1];
  // A lower-case "may" without a clue is the verb ("5-10 may attend"),
  // whatever the number before it could be.
  if (std::strcmp(month.text, "may") == 0 && clue == 0 && month.period == 0) return false;
  if (plain == 1) {
    // The day is tried before the year: "12 Jan" is the twelfth, and only a number that is no day,
    // such as "98", is tried as a year.
    if (IsDay(number)) {
      number.cls = 'D';
    } else if (IsYear(number)) {
      number.cls = 'Y';
    } else {
      return false;
    }
  } else if (plain == 0) {
    if (number.cls == 'D') return true;
    if (number.cls != 'Y') return false;
  } else {
    return false;
  }
  if (month.cls == 'F') return true;
  if (clue == 0) return month.period != 0 || (number.cls == 'D' && InDayMonthRange(month));
  if (clue == 2 || clue == 3) return number.cls != 'Y';
  return true;
}

// Judges one candidate of used_ items that matched the row. It may change classes in items_ even
// when it returns false, so the caller must restore them. refined is the pattern with D and Y put
// in for settled numbers, and plain counts those left open.
bool DateReader::Accept(int32_t row, int32_t clue, const EngTPPToken& next) {
  char refined[kMaxItems + 1] = {};
  int32_t plain = 0;
  for (int32_t i = 0; i < used_; ++i) {
    refined[i] = items_[i].pattern;
    if (refined[i] == 'N') {
      if (items_[i].cls == 'D' || items_[i].cls == 'Y') {
        refined[i] = items_[i].cls;
      } else {
        ++plain;
      }
    }
  }
  // What follows must let the date end: a letter or digit may not touch it, a mark must touch it,
  // and another sign must be set off by a blank unless it is closing punctuation or a markup code.
  // "5 May%" is refused, "5 May," is not.
  if (IsToken(next)) {
    if (next.type == kTokenLetters || next.type == kTokenDigits) {
      if (next.blanks == 0) return false;
    } else if (next.type == kTokenMark || next.type == kTokenParagraph) {
      if (next.blanks != 0) return false;
    } else if (next.type == kTokenSigns) {
      if (!IsClosingPunctuation(next) && !IsMarkupCode(next) && next.blanks == 0) return false;
    } else {
      return false;
    }
  }
  // The case numbers are row numbers of ENGTPP_DATE_PTN_TBL. RowsFor, the clue test in Read and
  // the row tests in Write use the same numbers, so a row moved in the table must be changed in
  // all four places.
  switch (row) {
    case 0:
      return DayYear(2, 5, plain);
    case 1:
    case 5:
      return OneDay(2, plain);
    case 2:
      return DayYear(1, 3, plain);
    case 3:
    case 6:
    case 8:
    case 9:
      return OneDay(1, plain);
    case 4:
      return DayYear(2, 3, plain);
    case 7:
      // A weekday alone; its abbreviation only with its period, after "on",
      // or before a date ("Mon 3/4", "Sun, May 5"), since "Sun" and "Wed"
      // are words too.
      return items_[0].cls == 'W' || clue == 3 || items_[0].period != 0 || DateFollows(items_[0]);
    case 10:
      return DayYear(1, 2, plain);
    case 11:
      if (plain == 1) {
        // The comma expression sets the class and returns true. The day is tried first, so "May
        // 12" is a day and "May 98" a year.
        if (IsDay(items_[1])) return items_[1].cls = 'D', true;
        if (IsYear(items_[1])) return items_[1].cls = 'Y', true;
        return false;
      }
      return plain == 0 && (items_[1].cls == 'D' || items_[1].cls == 'Y');
    case 12: {
      const DateItem& month = items_[0];
      // Only an abbreviation is read alone here, a whole month name is not. Under three letters it
      // needs both a clue and its period, otherwise either one is enough.
      if (month.cls != 'A') return false;
      if (month.length < 3) return clue != 0 && month.period != 0;
      return clue != 0 || month.period != 0;
    }
    case 13:
      return ThreeNumbers(refined, plain, clue, next);
    case 14: {
      DateItem& a = items_[0];
      DateItem& b = items_[2];
      const auto set = [&](char x, char y) {
        a.cls = x;
        b.cls = y;
        return true;
      };
      if (plain == 2) {
        // The month stands between the two numbers, and day first is preferred: "10 Jan 12" is day
        // 10 and year 12, while "98 Jan 5" can only be year and day.
        if (IsDay(a) && IsYear(b)) return set('D', 'Y');
        if (IsYear(a) && IsDay(b)) return set('Y', 'D');
        return false;
      }
      if (plain == 1) {
        if ((a.cls == 'D' && IsYear(b)) || (b.cls == 'Y' && IsDay(a))) return set('D', 'Y');
        if ((a.cls == 'Y' && IsDay(b)) || (b.cls == 'D' && IsYear(a))) return set('Y', 'D');
        return false;
      }
      return plain == 0 && a.cls != b.cls;
    }
    case 15:
      return OneDay(0, plain);
    case 16:
    case 19:
    case 20:
      return OneYear(0, plain);
    case 17:
      return TwoNumbers(plain, clue);
    case 18:
      return NumberMonth(plain, clue);
    case 21:
      return clue != 0 && items_[0].cls == 'Y';
    case 22:
    case 23:
      return OneYear(1, plain);
    case 24:
    case 25:
      return items_[1].cls == 'Y';
    case 26:
      return OneDay(2, plain);
    case 27:
      // An ordinal day, or a bare number that ends the phrase ("Sat 14"), not
      // a count of a thing ("Sat 3 exams").
      return OneDay(1, plain) && (plain == 0 || !IsToken(next) || next.type == kTokenMark ||
                                  (next.type == kTokenSigns && IsClosingPunctuation(next)));
    default:
      return false;
  }
}

// The month name of an item: a written month or abbreviation by its name,
// a month number by the month table. Empty for a number that is no month.
const char* MonthName(const DateItem& item) {
  if (item.type == kTokenLetters) return item.name;
  const int32_t month = GetDateMonth(item.text, 0);
  return month >= 1 && month < ENGTPP_MONTH_TBLLEN ? ENGTPP_MONTH_TBL[month] : "";
}

// start and end are the bytes the word stands for, which may be the whole date and not the item's
// own.
int32_t DateReader::WriteMonth(const DateItem& item, uint32_t start, uint32_t end) {
  const char* name = MonthName(item);
  const uint8_t class1 = item.type == kTokenLetters ? 'A' : 'D';
  if (zr_strcasecmp(name, "August") == 0) {
    return InsertPOS2Sent(at_.sentence, name, kPosNNP, start, end, class1, 'D', kCategoryDate);
  }
  return InsertWord2Sent(at_.sentence, name, start, end, class1, 'D', kCategoryDate);
}

// Reads the run's tokens a second time, since the item keeps only "DAYS" as its text. "5-10"
// becomes fifth to tenth, and "5, 6 and 7" becomes fifth sixth and seventh.
int32_t DateReader::WriteRun(const DateItem& item) {
  uint32_t pos = item.start - at_.offset;
  const uint32_t stop = item.end - at_.offset;
  while (pos < stop) {
    const EngTPPToken token = at_.At(pos, kScanDate);
    if (!IsToken(token)) break;
    pos += token.consumed;
    char words[kReadingSize] = {};
    const auto c = static_cast<uint8_t>(token.text[0]);
    // A token with no branch below, such as the comma of a list, writes nothing and must not look
    // like a failure.
    int32_t written = 1;
    if (token.type == kTokenLetters) {
      written = InsertWord2Sent(at_.sentence, token.text, token.start, token.end, 'A', 'D', kCategoryDate);
    } else if (token.type == kTokenDigits) {
      if (item.cls == 'Y') {
        ConvertYear2SpeechNum(words, token.text);
      } else {
        Convert2Ordinal(words, token.text);
      }
      written = InsertString2Sent(at_.sentence, words, token.start, token.end, 'D', 'D', kCategoryDate);
    } else if (token.length == 1 && (c == '&' || c == '/')) {
      written = InsertWord2Sent(at_.sentence, "and", token.start, token.end, 'A', 'D', kCategoryDate);
    } else if (token.length == 1 && (c == '-' || c == '~' || c == 0x96 || c == 0x97)) {
      written = InsertWord2Sent(at_.sentence, "to", token.start, token.end, 'A', 'D', kCategoryDate);
    }
    if (written == 0) return 0;
  }
  return 1;
}

// Writes the accepted items and returns 0 as soon as an insertion fails. Dates whose spoken order
// may differ from the text take the first half; the rest, and dates that hold a run, go item by
// item through the loop.
int32_t DateReader::Write(int32_t row) {
  DateItem* it = items_;
  bool month_first = false;
  if (row == 13) month_first = !it[0].run && !it[1].run && !it[2].run;
  if (row == 14) month_first = !it[0].run && !it[2].run;
  if (row == 17) month_first = !it[0].run && !it[1].run && it[0].cls == 'D' && it[1].cls == 'M';
  if (row == 18) month_first = !it[0].run && it[0].cls == 'D';
  EngTPPSent* sentence = at_.sentence;
  if (month_first) {
    // The words may stand in another order than in the text, so each one carries the span of the
    // whole date.
    const uint32_t start = it[0].start;
    const uint32_t end = it[used_ - 1].end;
    const DateItem* month = nullptr;
    const DateItem* day = nullptr;
    const DateItem* year = nullptr;
    for (int32_t i = 0; i < used_; ++i) {
      const char cls = it[i].cls;
      if (cls == 'A' || cls == 'F' || cls == 'M') month = &it[i];
      if (cls == 'D') day = &it[i];
      if (cls == 'Y') year = &it[i];
    }
    char words[kReadingSize];
    if (EnglishPhones().day_first_dates && day != nullptr && month != nullptr && day < month) {
      // A date written day first reads so: the third of April.
      Convert2Ordinal(words, day->text);
      // Reached only when the day's item comes before the month's; both point into items_, so
      // comparing the pointers compares their places.
      if (InsertWord2Sent(sentence, "the", start, end, 'A', 'D', kCategoryDate) == 0 ||
          InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategoryDate) == 0 ||
          InsertWord2Sent(sentence, "of", start, end, 'A', 'D', kCategoryDate) == 0 ||
          WriteMonth(*month, start, end) == 0) {
        return 0;
      }
      day = nullptr;
      month = nullptr;
    }
    if (month != nullptr && WriteMonth(*month, start, end) == 0) return 0;
    if (day != nullptr) {
      Convert2Ordinal(words, day->text);
      if (InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategoryDate) == 0) return 0;
    }
    if (year != nullptr) {
      ConvertYear2SpeechNum(words, year->text);
      if (InsertString2Sent(sentence, words, start, end, 'D', 'D', kCategoryDate) == 0) return 0;
    }
    return 1;
  }
  const bool decade = row == 16 || row == 20 || row == 22 || row == 24;
  for (int32_t i = 0; i < used_; ++i) {
    const DateItem& item = it[i];
    char words[kReadingSize] = {};
    int32_t written = 1;
    if (item.run) {
      written = WriteRun(item);
    } else if (item.cls == 'w' || item.cls == 'W' || item.cls == 'S') {
      written = InsertWord2Sent(sentence, item.name, item.start, item.end, 'A', 'D', kCategoryDate);
    } else if (item.cls == 'A' || item.cls == 'F' || item.cls == 'M') {
      written = WriteMonth(item, item.start, item.end);
    } else if (item.cls == 'D') {
      // A day right before its month after a weekday reads as the dates
      // of the language read ("Monday the twenty sixth of August", "Monday
      // August twenty sixth"); a day after a weekday alone takes "the"
      // ("Friday the thirteenth").
      const bool after_weekday = i > 0 && (it[i - 1].cls == 'w' || it[i - 1].cls == 'W');
      const DateItem* month = i + 1 < used_ && !it[i + 1].run &&
                                      (it[i + 1].cls == 'A' || it[i + 1].cls == 'F' || it[i + 1].cls == 'M')
                                  ? &it[i + 1]
                                  : nullptr;
      Convert2Ordinal(words, item.text);
      if (after_weekday && month != nullptr && !EnglishPhones().day_first_dates) {
        // Month and day change places, so both words get the span from the day's start to the
        // month's end, and the extra step of i passes over the month already written.
        written = WriteMonth(*month, item.start, month->end) != 0 &&
                  InsertString2Sent(sentence, words, item.start, month->end, 'D', 'D', kCategoryDate) != 0;
        ++i;
      } else if (after_weekday && month != nullptr) {
        written = InsertWord2Sent(sentence, "the", item.start, month->end, 'A', 'D', kCategoryDate) != 0 &&
                  InsertString2Sent(sentence, words, item.start, month->end, 'D', 'D', kCategoryDate) != 0 &&
                  InsertWord2Sent(sentence, "of", item.start, month->end, 'A', 'D', kCategoryDate) != 0 &&
                  WriteMonth(*month, item.start, month->end) != 0;
        ++i;
      } else {
        // In "Friday the 3rd" the item before the day is "the", not the weekday, so the word is
        // not added a second time.
        written = (!after_weekday || InsertWord2Sent(sentence, "the", item.start, item.end, 'A', 'D',
                                                     kCategoryDate) != 0) &&
                  InsertString2Sent(sentence, words, item.start, item.end, 'D', 'D', kCategoryDate) != 0;
      }
    } else if (item.cls == 'I' || item.cls == 'O' || item.cls == 'T') {
      written = InsertWord2Sent(sentence, item.text, item.start, item.end, 'A', 'D', kCategoryDate);
    } else if (item.cls == 'Y') {
      ConvertYear2SpeechNum(words, item.text);
      uint32_t end = item.end;
      if (decade && i + 1 < used_ && it[i + 1].cls == 's') {
        // The ending is joined to the year's last word when three more bytes fit: the apostrophe,
        // the s and the closing zero. The span runs to the end of the s either way.
        const size_t length = std::strlen(words);
        if (length + 2 < sizeof words) std::memcpy(words + length, "'s", 3);
        end = it[i + 1].end;
        ++i;
      }
      written = InsertString2Sent(sentence, words, item.start, end, 'D', 'D', kCategoryDate);
    }
    if (written == 0) return 0;
  }
  return 1;
}

// Day number, ordinal day and year tests of a token.
bool TokenIsDay(const EngTPPToken& token) { return GetDateDay(token.text, 0) >= 0; }
bool TokenIsOrdinalDay(const EngTPPToken& token) { return GetDeterministicDateDay(token.text) >= 0; }
bool TokenIsYear(const EngTPPToken& token) {
  return token.type == kTokenDigits && GetDateYear(token.text, kYearModeDate) >= 0;
}

}  // namespace

namespace {

// The full name of a weekday ('W') or month ('M'), written whole or
// abbreviated ("Mon", "Thurs", "Sept"; not "May", "Mar" or "Sun" alone,
// which are words): null when the word is neither.
const char* DayOrMonthName(const EngTPPToken& token, char* kind) {
  if (token.type != kTokenLetters || !TppIsUpper(token.text[0])) return nullptr;
  int32_t row = BinSearchStrMapTable(ENGTPP_DAY_OF_WEEK_ABBR_TBL, token.text, ENGTPP_DAY_OF_WEEK_ABBR_TBLLEN, 'I');
  if (row >= 0) {
    *kind = 'W';
    return ENGTPP_DAY_OF_WEEK_ABBR_TBL[row].value;
  }
  row = BinSearchStrTable(ENGTPP_DAY_OF_WEEK_FULL_TBL, token.text, ENGTPP_DAY_OF_WEEK_FULL_TBLLEN, 'I');
  if (row >= 0) {
    *kind = 'W';
    return ENGTPP_DAY_OF_WEEK_FULL_TBL[row];
  }
  row = token.length >= 3 ? BinSearchStrMapTable(ENGTPP_MONTH_ABBR_TBL, token.text, ENGTPP_MONTH_ABBR_TBLLEN, 'I') : -1;
  if (row < 0) row = BinSearchStrMapTable(ENGTPP_MONTH_FULL_TBL, token.text, ENGTPP_MONTH_FULL_TBLLEN, 'I');
  if (row < 0) {
    return nullptr;
  }
  const bool full = BinSearchStrMapTable(ENGTPP_MONTH_FULL_TBL, token.text, ENGTPP_MONTH_FULL_TBLLEN, 'I') >= 0;
  const int32_t month = std::atoi(full ? ENGTPP_MONTH_FULL_TBL[row].value : ENGTPP_MONTH_ABBR_TBL[row].value);
  if (month < 1 || month >= ENGTPP_MONTH_TBLLEN) return nullptr;
  *kind = 'M';
  return ENGTPP_MONTH_TBL[month];
}

// Two weekdays or two months joined by a dash, each name whole or
// abbreviated with or without its period: "Mon-Fri", "Mon.-Fri.", "Jan-Mar",
// "Monday-Friday" Monday to Friday. The bytes taken, or -1.
int32_t ReadNameSpan(EngTPPSent* sentence, const char* text, uint32_t offset) {
  const EntityCursor at{sentence, text, offset};
  const EngTPPToken first = at.At(0, kScanGeneral);
  char kind = 0;
  const char* from = DayOrMonthName(first, &kind);
  if (from == nullptr) return -1;
  uint32_t pos = first.consumed;
  auto skip_period = [&]() {
    const EngTPPToken period = at.At(pos, kScanGeneral);
    if (IsChar1(period, '.') && period.blanks == 0) pos += period.consumed;
  };
  skip_period();
  const EngTPPToken dash = at.At(pos, kScanGeneral);
  if (!IsDash(dash) || dash.blanks > 1) return -1;
  pos += dash.consumed;
  const EngTPPToken second = at.At(pos, kScanGeneral);
  char second_kind = 0;
  const char* to = DayOrMonthName(second, &second_kind);
  // Both names must be of one kind, so "Mon-Mar" fails, and the blanks on both sides of the dash
  // must match: "Mon - Fri" passes, "Mon -Fri" does not.
  if (to == nullptr || second_kind != kind || second.blanks != dash.blanks) return -1;
  pos += second.consumed;
  const uint32_t end = second.end;
  // All three words carry the span of both names. The bytes returned end with the second name, and
  // a period after it stays in the text.
  if (InsertWord2Sent(sentence, from, first.start, end, 'A', 'D', kCategoryDate) == 0 ||
      InsertWord2Sent(sentence, "to", first.start, end, 'A', 'D', kCategoryDate) == 0 ||
      InsertWord2Sent(sentence, to, first.start, end, 'A', 'D', kCategoryDate) == 0) {
    return 0;
  }
  return static_cast<int32_t>(pos);
}

// A connector of a list of names: a comma, "and", "or" or "&".
bool IsListConnector(const EngTPPToken& token) {
  return (IsChar1(token, ',') && token.blanks == 0) || TokenIsI(token, "and") || TokenIsI(token, "or") ||
         IsChar1(token, '&');
}

// The written name is a weekday ('W') or month ('M') by its full name.
bool IsFullName(const char* word, char kind) {
  if (kind == 'W') {
    return BinSearchStrTable(ENGTPP_DAY_OF_WEEK_FULL_TBL, word, ENGTPP_DAY_OF_WEEK_FULL_TBLLEN, 'I') >= 0;
  }
  for (int32_t month = 1; month < ENGTPP_MONTH_TBLLEN; ++month) {
    if (std::strcmp(word, ENGTPP_MONTH_TBL[month]) == 0) return true;
  }
  return false;
}

// A weekday or month in a list of its kind, by its full name: "Jan, Feb and
// Mar", "Mon, Wed or Fri". The name must have a name of its kind after its
// connector, or be written after one. The bytes taken, or -1.
int32_t ReadNameInList(EngTPPSent* sentence, const char* text, uint32_t offset) {
  const EntityCursor at{sentence, text, offset};
  const EngTPPToken first = at.At(0, kScanGeneral);
  char kind = 0;
  const char* name = DayOrMonthName(first, &kind);
  // A name already written as the table has it is left to the DateReader; only a form that has to
  // be replaced goes on.
  if (name == nullptr || std::strcmp(name, first.text) == 0) return -1;
  uint32_t pos = first.consumed;
  const EngTPPToken period = at.At(pos, kScanGeneral);
  if (IsChar1(period, '.') && period.blanks == 0) pos += period.consumed;
  const EngTPPToken connector = at.At(pos, kScanGeneral);
  bool listed = false;
  if (IsListConnector(connector) && connector.blanks <= 1) {
    uint32_t next_pos = pos + connector.consumed;
    EngTPPToken next = at.At(next_pos, kScanGeneral);
    if (IsChar1(connector, ',') && (TokenIsI(next, "and") || TokenIsI(next, "or"))) {
      next_pos += next.consumed;
      next = at.At(next_pos, kScanGeneral);
    }
    char next_kind = 0;
    listed = next.blanks == 1 && DayOrMonthName(next, &next_kind) != nullptr && next_kind == kind;
  }
  // Or written after a connector with a full name of this kind before it.
  const int32_t count = sentence->word_count;
  // In "Mon, Wed or Fri" no connector follows Fri, so the words already in the sentence are
  // consulted: the last is "or" and the one before it "Wednesday", which proves the list.
  if (!listed && count > 0 && first.blanks == 1) {
    const EngTPPWord& last = sentence->words[count - 1];
    const bool word_connector = std::strcmp(last.text, "and") == 0 || std::strcmp(last.text, "or") == 0;
    const EngTPPWord& named = word_connector && count > 1 ? sentence->words[count - 2] : last;
    const PrevTokens before = GetPrevTokens(text, offset, 1, kScanGeneral);
    listed = IsFullName(named.text, kind) &&
             (word_connector || IsChar1(before.prev, ','));
  }
  if (!listed) return -1;
  if (InsertWord2Sent(sentence, name, first.start, first.end, 'A', 'D', kCategoryDate) == 0) return 0;
  return static_cast<int32_t>(pos);
}

}  // namespace

int32_t EngTPP_IsDate(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  const int32_t span = ReadNameSpan(sentence, text, offset);
  if (span >= 0) return span;
  const int32_t listed = ReadNameInList(sentence, text, offset);
  if (listed >= 0) return listed;
  // A count joined to an s after a word of waiting is seconds ("wait 30s"),
  // which the number reader reads, not a decade.
  const EngTPPToken count = ReadToken(sentence, text, offset, kScanDate);
  if (count.type == kTokenDigits) {
    const EngTPPToken s = ReadToken(sentence, text + count.consumed, offset + count.consumed, kScanDate);
    const PrevTokens before = GetPrevTokens(text, offset, 2, kScanDate);
    if (TokenIs(s, "s") && s.blanks == 0 && CountsSeconds(before.prevprev, before.prev)) return -1;
  }
  DateReader reader(sentence, text, offset);
  return reader.Read();
}

// Looks for words that show the numbers to be a date. Gives 2 for "in" or 3 for "on" just before
// it, 1 for a match in the clue table on a wanted side, and 0 for none. length is the distance in
// bytes from the position to the date's end, where the right side starts; next, if not null,
// receives the first token there.
int32_t EngTPP_IsDate_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side, uint32_t length,
                           const EngTPPToken* prevprev, const EngTPPToken* prev, EngTPPToken* next) {
  const EntityCursor at{sentence, text, offset};
  char right[3][kTokenTextSize] = {};
  const char* right_words[3] = {};
  int32_t right_count = 0;
  if (side == 'R' || side == 'B' || next != nullptr) {
    uint32_t pos = length;
    for (; right_count < 3; ++right_count) {
      const EngTPPToken token = at.At(pos, kScanDate);
      if (!IsToken(token) || token.type == kTokenParagraph) break;
      if (right_count == 0 && next != nullptr) *next = token;
      CopyField(right[right_count], token.text);
      right_words[right_count] = right[right_count];
      pos += token.consumed;
    }
  }
  const char* left_words[2] = {};
  int32_t left_count = 0;
  if ((side == 'L' || side == 'B') && prev != nullptr && prev->length > 0) {
    // The nearest word comes first, so the left words run backward from the date, and "in" or "on"
    // is tested at index 0.
    left_words[left_count++] = prev->text;
    if (prevprev != nullptr && prevprev->length > 0) left_words[left_count++] = prevprev->text;
  }
  if (left_count > 0) {
    if (zr_strcasecmp(left_words[0], "in") == 0) return 2;
    if (zr_strcasecmp(left_words[0], "on") == 0) return 3;
    if (BinSearchClueTable(ENGTPP_DATE_CLUE_TBL, left_words, ENGTPP_DATE_CLUE_TBLLEN, 'I', left_count) >= 0) return 1;
  }
  if ((side == 'R' || side == 'B') && right_count > 0 &&
      BinSearchClueTable(ENGTPP_DATE_CLUE_TBL, right_words, ENGTPP_DATE_CLUE_TBLLEN, 'I',
                         right_count < 2 ? right_count : 2) >= 0) {
    return 1;
  }
  return 0;
}

// Reads a list of days with a comma after the first and "and" or "&" before the last. "5, 6 and 7"
// returns the bytes up to the end of 7; "5, 6, 7" alone never meets the closing word and gives -1,
// and "5 and 6" is left to EngTPP_IsRangeDays.
int32_t EngTPP_IsContinuousDays(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  const EntityCursor at{sentence, text, offset};
  EngTPPToken token = at.At(0, kScanDate);
  if (token.type != kTokenDigits) return -1;
  bool ordinal = false;
  if (!TokenIsDay(token)) {
    if (!TokenIsOrdinalDay(token)) return -1;
    ordinal = true;
  }
  uint32_t pos = token.consumed;
  token = at.At(pos, kScanDate);
  if (!IsChar1(token, ',') || token.blanks > 1) return -1;
  pos += token.consumed;
  // expect means that a day is due next, last that the closing "and" has been seen. The loop
  // starts right after the first comma, so a day is due.
  bool expect = true;
  bool last = false;
  for (;;) {
    token = at.At(pos, kScanDate);
    if (!IsToken(token)) return -1;
    pos += token.consumed;
    if (token.blanks > 1) return -1;
    if (IsAndOr(token, false)) {
      if (last) return -1;
      expect = true;
      last = true;
      continue;
    }
    if (expect) {
      if (token.type != kTokenDigits) return -1;
      if (TokenIsOrdinalDay(token)) {
        // From the first ordinal on, the days after it must be ordinals too: "5, 6th and 7th"
        // passes, "5th, 6 and 7" does not.
        ordinal = true;
      } else if (ordinal || !TokenIsDay(token)) {
        return -1;
      }
      if (last) return static_cast<int32_t>(token.end - offset);
      expect = false;
      continue;
    }
    if (!IsChar1(token, ',')) return -1;
    expect = true;
  }
}

// Reads two days or two years joined by "and", "or", "&" or a dash. years and range are only ever
// set to 1, so the caller must clear them first.
int32_t EngTPP_IsRangeDays(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset,
                           int32_t* years, int32_t* range) {
  const EntityCursor at{sentence, text, offset};
  const EngTPPToken first = at.At(0, kScanDate);
  if (first.type != kTokenDigits) return -1;
  const EngTPPToken connector = at.At(first.consumed, kScanDate);
  const uint32_t after_connector = first.consumed + connector.consumed;
  const EngTPPToken second = IsToken(connector) ? at.At(after_connector, kScanDate) : EngTPPToken{};
  const uint32_t after_second = after_connector + second.consumed;
  const auto length = [&] { return static_cast<int32_t>(second.end - offset); };
  // Spots a dash pair that is only the start of something longer: in "5-10-2010" the same sign
  // follows again, and with with_digits set "5-10/2010" counts too, where another separator leads
  // to digits.
  const auto bad_follow = [&](bool with_digits) {
    const EngTPPToken follow = at.At(after_second, kScanDate);
    if (IsToken(follow) && follow.length == 1 && IsSignToken(follow) && follow.text[0] == connector.text[0]) {
      return true;
    }
    if (!with_digits || follow.length != 1 || std::strchr("-/.", follow.text[0]) == nullptr) return false;
    const EngTPPToken digits = at.At(after_second + follow.consumed, kScanDate);
    return digits.type == kTokenDigits && digits.blanks <= 1;
  };
  const bool plain = TokenIsDay(first);
  if (plain || TokenIsOrdinalDay(first)) {
    if (IsAndOr(connector, true) && connector.blanks <= 1) {
      if (!IsToken(second)) return -1;
      if (second.type == kTokenDigits && TokenIsDay(second) && second.blanks <= 1) return length();
    } else if (IsDash(connector) && connector.blanks <= 1) {
      const bool element = second.type == kTokenDigits &&
                           (plain ? TokenIsDay(second) || TokenIsOrdinalDay(second) : TokenIsOrdinalDay(second));
      // The days must rise and the dash must have equal blanks on both sides: "5-10" is a range,
      // "10-5" is not.
      if (element && second.blanks == connector.blanks && Leading(second.text) > Leading(first.text)) {
        if (bad_follow(true)) return -1;
        *range = 1;
        return length();
      }
    } else {
      return -1;
    }
  }
  // A number that also passed as a day arrives here when its pair did not fit: "10 and 98" is then
  // taken as two years.
  if (!TokenIsYear(first)) return -1;
  if (IsAndOr(connector, true) && connector.blanks <= 1) {
    if (!TokenIsYear(second) || second.blanks > 1) return -1;
    *years = 1;
    return length();
  }
  if (IsDash(connector) && connector.blanks <= 1) {
    // The second year must be larger as written, so "1998-99" fails here: 99 is less than 1998.
    if (!TokenIsYear(second) || second.blanks > 1 || second.blanks != connector.blanks ||
        Leading(second.text) <= Leading(first.text)) {
      return -1;
    }
    if (bad_follow(false)) return -1;
    *years = 1;
    *range = 1;
    return length();
  }
  return -1;
}

}  // namespace qx::eng
