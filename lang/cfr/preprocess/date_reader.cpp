/*
 * Recognises a French date at the current position of a sentence and puts its spoken words into
 * that sentence. CFrTPP_IsDate reads tokens into at most three fields in the sentence's candidate
 * list, which it clears first, and looks for a known field pattern, longest first.
 * CFrTPP_IsDatePattern then decides which number is the day, the month or the year and stores that
 * role in second_letter. CFrTPP_Date_Insert2Sent depends on those roles, so it has to run after
 * the check. The list and range readers below also work on their own, returning the bytes they
 * cover or -1.
 */
#include "lang/cfr/preprocess/date_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/preprocess/entity_context.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_utils.h"
#include "lang/common/table_search.h"

namespace qx::cfr {

// Month names by number, as they are spoken for a month in figures.
const char* const CFRTPP_MONTH_TBL[13] = {"",     "Janvier", "F\xE9vrier", "Mars",     "Avril",    "Mai",
                                          "Juin", "Juillet", "Ao\xFBt",    "Septembre", "Octobre", "Novembre",
                                          ("D\xE9" "cembre")};

namespace {

// Field patterns by row; rows 1-3 hold three fields, 4-8 two, 9-11 one. Row
// 0 (four fields) is never reached: the collector stops at three.
const char* const kDatePatterns[] = {"WNMN", "WNM", "NMN", "NNN", "NM", "NN", "NS", "IN", "MN", "M", "W", "N"};
// The values index kDatePatterns, so the two must change together. CFrTPP_IsDate also scans from
// the first to the last row of a field count, for example kRowNM to kRowMN for two fields, so
// patterns of one length must stay next to each other.
enum DateRow : int32_t {
  kRowWNM = 1,
  kRowNMN = 2,
  kRowNNN = 3,
  kRowNM = 4,
  kRowNN = 5,
  kRowNS = 6,
  kRowIN = 7,
  kRowMN = 8,
  kRowM = 9,
  kRowW = 10,
  kRowN = 11,
};

// Clue phrases around a date, sorted for the case-insensitive search.
const char* const kDateClues[] = {"a.c", "ac", "ap. j.-c.", "apr. j.-c.", "av. j.-c."};
// Passed to the search as the table length, so it has to follow the number of phrases in
// kDateClues.
constexpr int32_t kDateClueCount = 5;

// Entry 0 is empty, so a month number from 1 to 12 is used as the index without an offset.
const auto& kMonthNames = CFRTPP_MONTH_TBL;

// A written month form and its number, which serves as the index into kMonthNames.
struct NamedNumber {
  const char* name;
  int32_t number;
};

// FindName walks this table from the start and folds case, so the row order is free and several
// forms may share one month. The names carry no period, because CFrTPP_IsDate meets it as a token
// of its own. The literal for December is split since a C straight after \xC9 would be taken as
// another hex digit of the escape.
const NamedNumber kMonthAbbreviations[] = {
    {"AO\xDB", 8},  {"AVR", 4},   {"D\xC9" "C", 12}, {"F\xE9v", 2}, {"F\xC9VR", 2}, {"JAN", 1},
    {"JANV", 1},    {"JUIL", 7},  {"JUILL", 7},      {"JUL", 7},    {"JUN", 6},     {"MAR", 3},
    {"NOV", 11},    {"OCT", 10},  {"SEP", 9},        {"SEPT", 9},
};

// The two-capital month codes of the bilingual dates printed on food
// ("MEILLEUR AVANT 2026 JA 15", "15 NO 2026"). Most are French words too
// ("MA", "AU", "SE", "NO", "DE"), so a code is a month only in capitals,
// between a day and a year written in full.
const NamedNumber kMonthCodes[] = {
    {"JA", 1}, {"FE", 2}, {"MR", 3}, {"AL", 4},  {"MA", 5},  {"JN", 6},
    {"JL", 7}, {"AU", 8}, {"SE", 9}, {"OC", 10}, {"NO", 11}, {"DE", 12},
};

// Compares with exact case, so "NO" is found and "no" is not. The result is the row in
// kMonthCodes, not the month: the caller still has to go through the row's number.
int32_t FindMonthCode(const char* text) {
  for (size_t i = 0; i < sizeof(kMonthCodes) / sizeof(kMonthCodes[0]); ++i) {
    if (std::strcmp(kMonthCodes[i].name, text) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

// The length is tested first, so the four characters read afterwards exist. "2026" passes; "26"
// and "'26" do not.
bool IsFullYear(const char* text) {
  return std::strlen(text) == 4 && std::all_of(text, text + 4, [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a clock time written with its h opens the text after blanks
// ("10h", "9 h 30", "10h-16h").
bool ClockTimeFollows(const char* text) {
  // At least one blank must come first, then one or two digits, then at most one blank before the
  // h.
  size_t at = std::strspn(text, " ");
  if (at == 0) return false;
  const size_t digits = std::strspn(text + at, "0123456789");
  if (digits == 0 || digits > 2) return false;
  at += digits;
  if (text[at] == ' ') ++at;
  if (text[at] != 'h' && text[at] != 'H') return false;
  // A letter after the h means a word and not a clock time: in " 10 heures" the h is followed by
  // e, so the answer is false, while " 10h-16h", " 10h30" and an h at the end of the text pass.
  // Bytes from 0xC0 up count as accented letters.
  const auto c = static_cast<uint8_t>(text[at + 1]);
  return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0);
}

const NamedNumber kMonthFullNames[] = {
    {"AO\xDBT", 8},  {"AVRIL", 4},  {"D\xC9" "CEMBRE", 12}, {"F\xC9VRIER", 2}, {"JANVIER", 1}, {"JUILLET", 7},
    {"JUIN", 6},     {"MAI", 5},    {"MARS", 3},             {"NOVEMBRE", 11}, {"OCTOBRE", 10}, {"SEPTEMBRE", 9},
};

struct NamedText {
  const char* name;
  const char* full;
};

const NamedText kWeekdayAbbreviations[] = {
    {"Dim", "Dimanche"},  {"Jeu", "Jeudi"},    {"Lu", "Lundi"},     {"Lun", "Lundi"},     {"Ma", "Mardi"},
    {"Mar", "Mardi"},     {"Me", "Mercredi"},  {"Mer", "Mercredi"}, {"Mercr", "Mercredi"}, {"Sam", "Samedi"},
    {"Ven", "Vendredi"},  {"Vend", "Vendredi"}, {"Vendr", "Vendredi"},
};

const char* const kWeekdays[] = {"Dimanche", "Jeudi", "Lundi", "Mardi", "Mercredi", "Samedi", "Vendredi"};

// The names are compared with every French capital folded (the tables hold
// "AOÛT", which a search folding only a few accented capitals never finds
// for "août").
template <typename Row, size_t N>
int32_t FindName(const Row (&rows)[N], const char* key) {
  for (size_t i = 0; i < N; ++i) {
    if (FrenchCaseEqual(rows[i].name, key)) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t FindWeekday(const char* key) {
  for (size_t i = 0; i < sizeof(kWeekdays) / sizeof(kWeekdays[0]); ++i) {
    if (FrenchCaseEqual(kWeekdays[i], key)) return static_cast<int32_t>(i);
  }
  return -1;
}

bool IsOneChar(const CFrTPPToken& t, char c) { return t.length == 1 && t.text[0] == c; }

// 1 or 2 digits from `low` to `high`.
bool IsSmallNumber(const char* text, int32_t low, int32_t high) {
  const size_t n = std::strlen(text);
  // The length is taken from the text and not from the value, so "07" passes as 7 and "007" is
  // refused. It also keeps the value small enough for the cast.
  if (n < 1 || n > 2 || !IsDigitsText(text)) return false;
  const auto value = static_cast<int32_t>(DigitValue(text));
  return value >= low && value <= high;
}
bool IsDayText(const char* text) { return IsSmallNumber(text, 1, 31); }
bool IsMonthText(const char* text) { return IsSmallNumber(text, 1, 12); }
// Any two digits count as a year here, so "05" passes the day, month and year tests alike. Callers
// settle such a number by the order in which they ask.
bool IsYearText(const char* text) { return GetDateYearCFr(text) >= 0; }

// Capped at 1000000, so a long digit string cannot overflow the cast and still lies outside every
// day and month range.
int32_t SmallValue(const char* text) {
  const uint64_t value = DigitValue(text);
  return value > 1000000 ? 1000000 : static_cast<int32_t>(value);
}

// CFrTPP_IsDate stores the word DAYS in place of the digits when one field covers a list or a
// range such as "3-5". Such a field fails the digit tests, and its numbers must be read again from
// the sentence between start and end.
bool IsDays(const CFrTPPTppStr& e) { return std::strcmp(e.text, "DAYS") == 0; }

void CopyText(char* out, size_t size, const char* text) { CopyBounded(out, size, text); }

bool IsDatePunctuation(const CFrTPPToken& t) {
  return (t.type == kTokenSigns || t.type == kTokenSentenceSign || t.type == kTokenBreak) && IsPunctuationToken(t);
}

bool IsMarkupPoint(const CFrTPPToken& t) { return t.length >= 2 && t.text[0] == '\xA2' && t.text[1] == '\xFE'; }

// The clue test around a date: "en" or a clue phrase before it, or a clue
// phrase at one of the first two tokens after it.
int32_t DateClue(const char* text, uint32_t offset, uint32_t length, const CFrTPPToken& pp, const CFrTPPToken& p) {
  if (p.length > 0 && FrenchCaseEqual(p.text, "en")) return 1;
  // The words are handed over nearest first, the previous token and then the one before it, with a
  // null closing the list.
  const char* before[3] = {p.length > 0 ? p.text : nullptr, pp.length > 0 ? pp.text : nullptr, nullptr};
  if (before[0] != nullptr && eng::BinSearchClueTable(kDateClues, before, kDateClueCount, 'I', 2) >= 0) return 1;
  CFrTPPToken after[3] = {};
  const char* words[4] = {};
  uint32_t at = length;
  int32_t n = 0;
  // Collects up to three tokens after the date and stops at a break or the end of the text. An
  // empty token is passed over without taking a slot, and the fourth entry of words stays null to
  // close the list.
  while (n < 3) {
    const uint32_t next = ScanAfter(&after[n], text, offset, at, kModeDate);
    if (next == at || after[n].type == kTokenBreak || after[n].type == kTokenEnd) break;
    at = next;
    if (after[n].length == 0) continue;
    words[n] = after[n].text;
    ++n;
  }
  if (n > 0 && eng::BinSearchClueTable(kDateClues, words, kDateClueCount, 'I', 2) >= 0) return 1;
  return 0;
}

// The order of three numeric fields: 1 day-month-year, 2 month-day-year, 3
// year-month-day, 0 none.
int32_t GetYYMMDD(const CFrTPPTppStrList* list, const char* c, int32_t clue, int32_t unresolved) {
  // c holds 'D' or 'Y' where the collector was already certain and 'N' elsewhere. Day first is
  // asked before month first: "03/04/2026" has only its year certain and gives 1, the third of
  // April, while "04/15/2026" gives 2 because 15 is no month.
  const char* f1 = list->items[0].text;
  const char* f2 = list->items[1].text;
  const char* f3 = list->items[2].text;
  if (c[0] == 'D' && IsMonthText(f2) && IsYearText(f3)) return 1;
  if (c[0] == 'D' && IsMonthText(f2) && c[2] == 'Y') return 1;
  if (IsDayText(f1) && IsMonthText(f2) && c[2] == 'Y') return 1;
  if (IsMonthText(f1) && c[1] == 'D' && c[2] == 'Y') return 2;
  if (IsMonthText(f1) && c[1] == 'D' && IsYearText(f3)) return 2;
  if (IsMonthText(f1) && IsDayText(f2) && c[2] == 'Y') return 2;
  if (c[0] == 'Y' && IsMonthText(f2) && IsDayText(f3)) return 3;
  if (c[0] == 'Y' && IsMonthText(f2) && c[2] == 'D') return 3;
  if (IsYearText(f1) && IsMonthText(f2) && c[2] == 'D') return 3;
  // With no field certain, any order is a guess and needs a clue. "25/12/10" then gives 1, and
  // "12/25/10" gives 2.
  if (clue != 0 && unresolved == 3) {
    if (IsDayText(f1) && IsMonthText(f2) && IsYearText(f3)) return 1;
    if (IsMonthText(f1) && IsDayText(f2) && IsYearText(f3)) return 2;
    if (IsYearText(f1) && IsMonthText(f2) && IsDayText(f3)) return 3;
  }
  return 0;
}

// Roles go by position, one letter per field, and writing stops at the shorter of the string and
// the list.
void SetRoles(CFrTPPTppStrList* list, const char* roles) {
  for (int32_t i = 0; roles[i] != '\0' && i < list->count; ++i) list->items[i].second_letter = roles[i];
}

// Looks at the first two fields only, which suits the two-number row that calls it. A DAYS field
// makes it false.
bool AllDigitFields(const CFrTPPTppStrList* list) {
  return IsDigitsText(list->items[0].text) && IsDigitsText(list->items[1].text);
}

// Checks the fields against the pattern row and writes their roles ('D',
// 'M', 'Y') into the entries.
int32_t CFrTPP_IsDatePattern(CFrTPPTppStrList* list, char* c, int32_t row, int32_t clue, const CFrTPPToken& pp,
                             const CFrTPPToken& p, const CFrTPPToken& after) {
  // u counts the number fields whose role is still open; the certain ones replace their 'N' in c.
  // For "15 mai 2026" c becomes "NMY" and u is 1, so only the 15 remains to be tested.
  int32_t u = 0;
  for (int32_t i = 0; i < list->count; ++i) {
    if (c[i] != 'N') continue;
    const uint8_t detail = list->items[i].kind;
    if (detail == 'D' || detail == 'Y') {
      c[i] = static_cast<char>(detail);
    } else {
      ++u;
    }
  }
  CFrTPPTppStr* e = list->items;
  switch (row) {
    case kRowWNM:
      if (u == 1 ? !IsDayText(e[1].text) : c[1] != 'D') return 0;
      SetRoles(list, "WDM");
      return 1;
    case kRowNMN: {
      const char* a = e[0].text;
      const char* b = e[2].text;
      if (u == 2) {
        // Day first wins when both readings fit: "15 mai 26" is the 15th of May 26, and the year
        // is taken first only when the first number cannot be a day, as in "98 mai 12".
        if (IsDayText(a) && IsYearText(b)) SetRoles(list, "DMY");
        else if (IsYearText(a) && IsDayText(b)) SetRoles(list, "YMD");
        else return 0;
      } else if (u == 1) {
        if ((c[0] == 'D' && IsYearText(b)) || (c[2] == 'Y' && IsDayText(a))) SetRoles(list, "DMY");
        else if ((c[0] == 'Y' && IsDayText(b)) || (c[2] == 'D' && IsYearText(a))) SetRoles(list, "YMD");
        else return 0;
      } else {
        // Both numbers are certain here, so one must be a day and the other a year; two of a kind
        // make no date.
        if (c[0] == c[2]) return 0;
        SetRoles(list, c[0] == 'D' ? "DMY" : "YMD");
      }
      return 1;
    }
    case kRowNNN: {
      if (u == 0 && c[0] == c[1] && c[1] == c[2]) return 0;
      // With one field open, an equal pair means two certain days or two certain years, which
      // cannot belong to one date.
      if (u == 1 && (c[0] == c[1] || c[1] == c[2] || c[0] == c[2])) return 0;
      if (e[1].blanks != e[2].blanks) return 0;
      // A slash, hyphen or period stuck to the front shows that the three fields are the tail of a
      // longer chain of numbers.
      if (e[0].blanks == 0 && p.length > 0 && std::strchr("/-.", p.text[0]) != nullptr) return 0;
      const bool has_after = after.length >= 1;
      // Text glued to the end also refuses the date, apart from punctuation and a lone T, which
      // opens the time in a form like "2025-03-03T10:00".
      if (has_after && after.blanks == 0 && !IsDatePunctuation(after) &&
          !(after.type == kTokenLetters && IsOneChar(after, 'T'))) {
        return 0;
      }
      int32_t order = GetYYMMDD(list, c, clue, u);
      if (order == 0) {
        // The order could not be settled, so it is asked again as if a clue stood nearby, and the
        // tests below make up for the missing clue. "25/12/10" can pass on its own, while "3/4/5"
        // fails because neither its first nor its last field has two characters.
        order = GetYYMMDD(list, c, 1, u);
        if (order == 0) return 0;
        if (p.length > 0 && e[0].blanks == 0 && !(p.type == kTokenSigns && IsMarkupPoint(p))) return 0;
        if (e[0].text_length < 2 && e[2].text_length < 2) return 0;
        if (e[1].blanks != 0 || e[2].blanks != 0) return 0;
        if ((e[0].mark1 != '/' && e[0].mark1 != '-') || (e[1].mark1 != '/' && e[1].mark1 != '-')) return 0;
        if (has_after && !((IsDatePunctuation(after) && after.blanks == 0) ||
                           ((after.type == kTokenLetters || after.type == kTokenNumber || after.type == kTokenSigns) &&
                            after.blanks >= 1))) {
          return 0;
        }
        // A capitalised word right after, or "sec." right before, is taken as a sign that the
        // numbers are a reference and not a date.
        if (has_after && after.type == kTokenLetters && IsFrenchUpper(static_cast<uint8_t>(after.text[0]))) return 0;
        if (e[0].blanks <= 1 && FrenchCaseEqual(pp.text, "sec") && IsOneChar(p, '.') && p.blanks == 0) return 0;
      }
      // A year first is written in full ("2025-03-03"): "12-5-3" is a
      // team's record or a score, not the third of May 2012.
      if (order == 3 && c[0] != 'Y' && e[0].text_length < 4) return 0;
      SetRoles(list, order == 1 ? "DMY" : (order == 2 ? "MDY" : "YMD"));
      return 1;
    }
    case kRowNM: {
      bool year = false;
      bool day_found = false;
      if (u == 1) {
        // The day is asked before the year, so "15 mai" is a day and a month, and "98 mai" a year
        // and a month.
        if (IsDayText(e[0].text)) {
          day_found = true;
        } else if (IsYearText(e[0].text)) {
          year = true;
        } else {
          return 0;
        }
      } else if (c[0] == 'D') {
        SetRoles(list, "DM");
        return 1;
      } else if (c[0] == 'Y') {
        year = true;
      } else {
        return 0;
      }
      // Without a clue, an abbreviated month needs its period: "30 sept." is accepted and "30
      // sept" is not. A first field already certain as a day, such as "1er", has returned above
      // and needs no period.
      if ((year || day_found) && e[1].kind == 'A' && clue == 0 && e[1].mark2 == 0) return 0;
      SetRoles(list, year ? "YM" : "DM");
      return 1;
    }
    case kRowNN: {
      const char* a = e[0].text;
      const char* b = e[1].text;
      // A day and a month of two digits each after "le", "du" or "au"
      // ("d\xFB le 15/06", "du 15/06").
      const bool after_article =
          FrenchCaseEqual(p.text, "le") || FrenchCaseEqual(p.text, "du") || FrenchCaseEqual(p.text, "au");
      if (after_article && e[0].mark1 == '/' && e[0].text_length == 2 && e[1].text_length == 2 && !IsDays(e[0]) &&
          !IsDays(e[1]) && c[0] != 'Y' && c[1] != 'Y' && IsDayText(a) && IsMonthText(b)) {
        SetRoles(list, "DM");
        return 1;
      }
      if (u == 2) {
        // Two open numbers are as likely a fraction or a score, so both a clue and a slash are
        // required. The order of the tests decides again: "03/04" is a day and a month, "12/98" a
        // month and a year.
        if (clue == 0 || e[0].mark1 != '/') return 0;
        if (IsDayText(a) && IsMonthText(b)) SetRoles(list, "DM");
        else if (IsMonthText(a) && IsYearText(b)) SetRoles(list, "MY");
        else if (IsMonthText(a) && IsDayText(b)) SetRoles(list, "MD");
        else if (IsYearText(a) && IsMonthText(b)) SetRoles(list, "YM");
        else return 0;
        return 1;
      }
      if (u == 0) {
        if (c[0] == c[1]) return 0;
        // c can be passed as the role string because the caller zero-fills its four bytes, so the
        // two letters are followed by a terminator.
        SetRoles(list, c);
        return 1;
      }
      const char* roles = nullptr;
      if (c[0] == 'D' && !IsDays(e[0]) && IsMonthText(b)) roles = "DM";
      else if (IsMonthText(a) && c[1] == 'Y' && !IsDays(e[1])) roles = "MY";
      else if (IsMonthText(a) && c[1] == 'D' && !IsDays(e[1])) roles = "MD";
      else if (c[0] == 'Y' && !IsDays(e[0]) && IsMonthText(b)) roles = "YM";
      if (roles == nullptr) return 0;
      // Plain digits still need a clue even with one role certain: "05/2026" is refused alone and
      // read as a month and a year after "en".
      if (clue == 0 && AllDigitFields(list)) return 0;
      SetRoles(list, roles);
      return 1;
    }
    case kRowNS:
      // An open number passes if it has the shape of a year, so "44 av. J.-C." is accepted
      // although 44 alone was not certain.
      if (u == 1 ? !IsYearText(e[0].text) : c[0] != 'Y') return 0;
      SetRoles(list, "Y");
      return 1;
    case kRowIN:
      // Only a certain year may follow "en": "en 2026" passes, while the 26 of "en 26" is still
      // open and is refused.
      if (c[1] != 'Y') return 0;
      SetRoles(list, "IY");
      return 1;
    case kRowMN:
      if (u == 1) {
        // The year is asked first, so "mai 26" is a month and a year. Only a one-digit number such
        // as "mai 5" gets as far as the day test.
        if (IsYearText(e[1].text)) SetRoles(list, "MY");
        else if (IsDayText(e[1].text)) SetRoles(list, "MD");
        else return 0;
        return 1;
      }
      if (c[1] != 'D' && c[1] != 'Y') return 0;
      SetRoles(list, c[1] == 'D' ? "MD" : "MY");
      return 1;
    case kRowM:
      if (e[0].kind == 'F') return 1;
      return clue != 0 && e[0].mark2 != 0 ? 1 : 0;
    case kRowW:
      if (e[0].kind == 'W') return 1;
      // text_length already includes the period joined by the collector, so "lu." counts as 3.
      return e[0].mark2 != 0 && e[0].text_length >= 3 ? 1 : 0;
    case kRowN:
      // A number alone is a date only when it is a certain year with a clue beside it.
      if (clue == 0 || e[0].kind != 'Y' || IsDays(e[0])) return 0;
      SetRoles(list, "Y");
      return 1;
    default:
      return 0;
  }
}

// The day's words: "premier" for the first, else the cardinal.
void DayWords(char* out, size_t capacity, const char* text) {
  if (SmallValue(text) == 1) {
    AppendWord(out, capacity, "premier");
  } else {
    Convert2Cardinal(out, capacity, text, kGenderNone);
  }
}

// The month's words: the table name of a month in figures, the reading of
// a written one.
void MonthWords(char* out, size_t capacity, const CFrTPPTppStr& e) {
  if (e.kind == 'A' || e.kind == 'F') {
    AppendWord(out, capacity, e.reading);
    return;
  }
  // Leading zeros do not matter: "07" gives 7 and so "Juillet". A value outside 1 to 12 adds no
  // word.
  const int32_t month = SmallValue(e.text);
  if (month >= 1 && month <= 12) AppendWord(out, capacity, kMonthNames[month]);
}

// Holds only while text points exactly offset bytes into its sentence, which callers of
// CFrTPP_IsDate must ensure.
const char* SentenceOf(const char* text, uint32_t offset) { return text - offset; }

// Reads the suffix again token by token so that each spoken word is tied to its own bytes. In "av.
// J.-C." the "av" gives "avant" and the J gives the whole of "J\xE9sus-Christ", so the C adds
// nothing. "av" must be tested before the general letter A, which stands for "apr\xE8s". Returns 0
// as soon as an insertion fails.
int32_t InsertSuffix(CFrTPPSent* sent, const char* sentence, const CFrTPPTppStr& e) {
  uint32_t at = e.start;
  while (at < e.end) {
    CFrTPPToken t{};
    const uint32_t used = GetEojeolSameType(&t, sentence + at, at, kModeDate);
    if (used == 0 || t.start >= e.end) break;
    at += used;
    if (t.type != kTokenLetters) continue;
    const char* word = nullptr;
    if (FrenchCaseEqual(t.text, "av")) word = "avant";
    else if (t.text[0] == 'A' || t.text[0] == 'a') word = "apr\xE8s";
    else if (t.text[0] == 'J' || t.text[0] == 'j') word = "J\xE9sus-Christ";
    if (word == nullptr) continue;
    if (InsertWord2Sent(sent, word, t.start, t.start + (t.consumed - t.blanks), 'A', 'D', kCategoryDate) == 0) return 0;
  }
  return 1;
}

// Speaks a DAYS field by scanning its bytes again, since the entry no longer holds the numbers.
// "1-5" becomes "premier", "\xE0" and the cardinal of 5, each tied to its own token; a comma falls
// through to the last branch and is not spoken. A nonzero article puts "le" before the first
// number only.
int32_t CFrTPP_InsertDays(CFrTPPSent* sent, const char* sentence, const CFrTPPTppStr& e, int32_t article) {
  uint32_t at = e.start;
  bool first_number = true;
  while (at < e.end) {
    CFrTPPToken t{};
    const uint32_t used = GetEojeolSameType(&t, sentence + at, at, kModeDate);
    if (used == 0 || t.start >= e.end || t.type == kTokenEnd) break;
    at += used;
    const uint32_t end = t.start + (t.consumed - t.blanks);
    char words[kReadingSize] = {};
    char letter1 = 'A';
    if (t.type == kTokenLetters) {
      AppendWord(words, sizeof(words), t.text);
    } else if (t.type == kTokenNumber) {
      if (article != 0 && first_number) AppendWord(words, sizeof(words), "le");
      first_number = false;
      // Only a field of days reads 1 as "premier"; a field of years always takes the cardinal.
      if (e.kind == 'D' && SmallValue(t.text) == 1) {
        AppendWord(words, sizeof(words), "premier");
      } else {
        Convert2Cardinal(words, sizeof(words), t.text, kGenderNone);
      }
      letter1 = 'D';
    } else if (t.length == 1 && (t.text[0] == '&' || t.text[0] == '/')) {
      AppendWord(words, sizeof(words), "et");
    } else if (t.length == 1 && (t.text[0] == '-' || t.text[0] == '\x96' || t.text[0] == '\x97')) {
      // The bytes 0x96 and 0x97 are the en dash and the em dash of Windows-1252 and are spoken
      // like the hyphen.
      AppendWord(words, sizeof(words), "\xE0");
    } else {
      continue;
    }
    if (InsertString2Sent(sent, words, t.start, end, letter1, 'D', kCategoryDate) == 0) return 0;
  }
  return 1;
}

// Speaks day, month and year in that order however they were written, so "2025-03-03" starts with
// its day. The spoken order may differ from the text, so each piece is tied to the whole span from
// the first field to the last. The break leaves one field per role.
int32_t InsertNumbersInOrder(CFrTPPSent* sent, const CFrTPPTppStrList* list, int32_t fields) {
  const uint32_t start = list->items[0].start;
  const uint32_t end = list->items[fields - 1].end;
  const char roles[] = {'D', 'M', 'Y'};
  for (const char role : roles) {
    for (int32_t i = 0; i < fields; ++i) {
      const CFrTPPTppStr& e = list->items[i];
      if (e.second_letter != role) continue;
      char words[kReadingSize] = {};
      if (role == 'D') DayWords(words, sizeof(words), e.text);
      if (role == 'M') MonthWords(words, sizeof(words), e);
      if (role == 'Y') ConvertYear2SpeechNum(words, sizeof(words), e.text, kGenderNone);
      if (InsertString2Sent(sent, words, start, end, 'D', 'D', kCategoryDate) == 0) return 0;
      break;
    }
  }
  return 1;
}

// Rows of numbers with or without a month are spoken in the fixed order above; the rest go field
// by field in text order. A DAYS field forces the second way, because its tokens are tied to their
// own bytes. Returns 1 when everything is inserted, 0 when an insertion fails and -1 when a field
// has no role that can be spoken.
int32_t CFrTPP_Date_Insert2Sent(CFrTPPSent* sent, const char* sentence, const CFrTPPTppStrList* list,
                                int32_t row) {
  const int32_t fields = list->count;
  bool has_days = false;
  for (int32_t i = 0; i < fields; ++i) has_days = has_days || IsDays(list->items[i]);
  if ((row == kRowNMN || row == kRowNNN || row == kRowNM || row == kRowNN) && !has_days) {
    return InsertNumbersInOrder(sent, list, fields);
  }
  for (int32_t i = 0; i < fields; ++i) {
    const CFrTPPTppStr& e = list->items[i];
    int32_t done = 1;
    char words[kReadingSize] = {};
    if (IsDays(e)) {
      done = CFrTPP_InsertDays(sent, sentence, e, 0);
    } else if (e.kind == 'S' && std::strcmp(e.text, "SUFFIX") == 0) {
      // Only the dotted suffix is spoken word by word; a plain "AC" has its own text and goes out
      // through its reading below.
      done = InsertSuffix(sent, sentence, e);
    } else if (e.kind == 'w' || e.kind == 'W' || e.kind == 'S' || e.kind == 'A' || e.kind == 'F') {
      done = InsertWord2Sent(sent, e.reading, e.start, e.end, 'A', 'D', kCategoryDate);
    } else if (e.kind == 'I') {
      done = InsertWord2Sent(sent, e.text, e.start, e.end, 'A', 'D', kCategoryDate);
    } else if (e.kind == 'D' || e.kind == 'Y' || e.kind == 'N') {
      // The role set by the pattern check comes before the collector's own guess, and a number
      // that has neither ends in -1.
      const char role = static_cast<char>(e.second_letter != 0 ? e.second_letter : e.kind);
      if (role == 'D') DayWords(words, sizeof(words), e.text);
      else if (role == 'M') MonthWords(words, sizeof(words), e);
      else if (role == 'Y') ConvertYear2SpeechNum(words, sizeof(words), e.text, kGenderNone);
      else return -1;
      done = InsertString2Sent(sent, words, e.start, e.end, 'D', 'D', kCategoryDate);
    } else {
      return -1;
    }
    if (done == 0) return 0;
  }
  return 1;
}

}  // namespace

// Gives the year a digit string may stand for, or -1. Two digits always pass, so "05" gives 5;
// three must reach 100, four 1000 and five or more 10000 without a leading zero. "0998" and a
// single digit are refused. Very large values are clamped to INT32_MAX.
int32_t GetDateYearCFr(const char* text) {
  if (!IsDigitsText(text)) return -1;
  const size_t n = std::strlen(text);
  const uint64_t value = DigitValue(text);
  const auto bounded = static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
  if (n == 2) return bounded;
  if (n == 3) return value >= 100 ? bounded : -1;
  if (n == 4) return value >= 1000 ? bounded : -1;
  if (n >= 5 && text[0] != '0' && value >= 10000) return bounded;
  return -1;
}

// Accepts only forms that are a year without any context: four digits not starting with 0, or an
// apostrophe and two digits, so "'98" gives 98. A bare "98" gives -1 and stays open for the
// pattern check.
int32_t GetDeterministicDateYearCFr(const char* text) {
  if (text == nullptr) return -1;
  const size_t n = std::strlen(text);
  if (n == 4 && IsDigitsText(text) && text[0] != '0') return static_cast<int32_t>(DigitValue(text));
  if (n == 3 && text[0] == '\'' && IsDigitsText(text + 1)) return static_cast<int32_t>(DigitValue(text + 1));
  return -1;
}

// Takes the day from the leading digits of an ordinal of at most four characters, so "1er" gives
// 1. Values outside 1 to 31 give -1.
int32_t GetDeterministicDateDay(const char* text) {
  if (text == nullptr) return -1;
  const size_t n = std::strlen(text);
  if (n < 1 || n > 4) return -1;
  const int32_t kind = IsOrdinalNumber(text);
  if (kind < 1 || kind > 3) return -1;
  char digits[8] = {};
  size_t d = 0;
  while (d < n && d + 1 < sizeof(digits) && text[d] >= '0' && text[d] <= '9') {
    digits[d] = text[d];
    ++d;
  }
  if (d == 0) return -1;
  const int32_t value = SmallValue(digits);
  return value >= 1 && value <= 31 ? value : -1;
}

// Accepts plain digits, digits after an apostrophe, or an ordinal that names a day. A lone
// apostrophe is not skipped, so it is tested as it stands.
int32_t IsAllDateNum(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  const char* digits = text;
  if (text[0] == '\'' && std::strlen(text) >= 2) ++digits;
  if (IsDigitsText(digits)) return 1;
  return GetDeterministicDateDay(text) > 0 ? 1 : 0;
}

// A value below 10 is placed in the 2000s: "05" gives "deux mille" and then the cardinal of 5, and
// "00" gives "deux mille" alone. From 10 up the digits are read as they are, so "98" gets no
// century. The text must start with a digit, otherwise nothing is written.
void ConvertYear2SpeechNum(char* out, size_t capacity, const char* year, int16_t gender) {
  if (out == nullptr || year == nullptr || year[0] < '0' || year[0] > '9') return;
  char digits[kCfrTextSize] = {};
  size_t n = 0;
  while (year[n] >= '0' && year[n] <= '9' && n + 1 < sizeof(digits)) {
    digits[n] = year[n];
    ++n;
  }
  const uint64_t value = DigitValue(digits);
  if (value < 10) {
    AppendWord(out, capacity, "deux mille");
    if (value == 0) return;
  }
  Convert2Cardinal(out, capacity, digits, gender);
}

// Recognises a list such as "1, 2 et 5", with token being the first token at text. Returns the
// bytes from text to the end of the last day, or -1. Both a comma after the first day and a
// closing "et" are needed, so "1 et 2" and "1, 2" are refused.
int32_t CFrTPP_IsContinuousDays(const CFrTPPToken* token, const char* text, uint32_t offset) {
  if (token == nullptr || text == nullptr || token->type != kTokenNumber || !IsDayText(token->text)) return -1;
  uint32_t at = token->consumed;
  CFrTPPToken t{};
  uint32_t next = ScanAfter(&t, text, offset, at, kModeDate);
  if (!IsOneChar(t, ',') || t.blanks > 1) return -1;
  at = next;
  // Days alternate with commas until "et" and the last day; a day of the
  // month cannot be listed more than 31 times.
  for (int32_t guard = 0; guard < 32; ++guard) {
    next = ScanAfter(&t, text, offset, at, kModeDate);
    if (t.type != kTokenNumber || t.blanks > 1 || !IsDayText(t.text)) return -1;
    at = next;
    next = ScanAfter(&t, text, offset, at, kModeDate);
    if (t.blanks > 1) return -1;
    if (IsOneChar(t, ',')) {
      at = next;
      continue;
    }
    if (t.type != kTokenLetters || !FrenchCaseEqual(t.text, "et")) return -1;
    at = next;
    next = ScanAfter(&t, text, offset, at, kModeDate);
    if (t.type != kTokenNumber || t.blanks > 1 || !IsDayText(t.text)) return -1;
    return static_cast<int32_t>(next);
  }
  return -1;
}

// Recognises two numbers joined by a sign or by "\xE0" or "au", and returns the bytes from text to
// the end of the second, or -1. The first number sets the kind: from 1 to 31 both must be days,
// otherwise both must be years. The second must be the greater except after "&", so "3-5" is a
// range and "5-3" is not. The flags are cleared on entry, and either pointer may be null.
int32_t CFrTPP_IsRangeDays(const CFrTPPToken* token, const char* text, uint32_t offset, int32_t* year_range,
                           int32_t* day_range) {
  if (year_range != nullptr) *year_range = 0;
  if (day_range != nullptr) *day_range = 0;
  if (token == nullptr || text == nullptr || token->type != kTokenNumber) return -1;
  const bool day = IsDayText(token->text);
  if (!day && GetDateYearCFr(token->text) < 0) return -1;
  auto valid = [day](const CFrTPPToken& t) {
    return t.type == kTokenNumber && (day ? IsDayText(t.text) : GetDateYearCFr(t.text) >= 0);
  };
  CFrTPPToken n{};
  uint32_t at = ScanAfter(&n, text, offset, token->consumed, kModeDate);
  CFrTPPToken second{};
  const uint32_t after_second = ScanAfter(&second, text, offset, at, kModeDate);
  const bool second_ok = valid(second) && second.blanks <= 1;
  const bool greater = second_ok && CompareDigitValues(second.text, token->text) > 0;
  if (IsOneChar(n, '&') && n.blanks <= 1) {
    if (!second_ok) return -1;
    if (!day && year_range != nullptr) *year_range = 1;
    return static_cast<int32_t>(after_second);
  }
  if (n.type == kTokenLetters && n.blanks <= 1 && (FrenchCaseEqual(n.text, "\xE0") || FrenchCaseEqual(n.text, "au"))) {
    if (!greater) return -1;
    if (day && day_range != nullptr) *day_range = 1;
    return static_cast<int32_t>(after_second);
  }
  const char sep = n.text[0];
  if (n.length != 1 || (sep != '-' && sep != '/' && sep != '\x96' && sep != '\x97') || !greater) return -1;
  // A day written with its zero before a slash opens a day and a month
  // ("le 03/04"), not a range of days.
  if (day && sep == '/' && token->text[0] == '0' && token->length == 2) return -1;
  CFrTPPToken follow{};
  const uint32_t after_follow = ScanAfter(&follow, text, offset, after_second, kModeDate);
  // The same sign a second time means a full date such as "3-5-2026", so its first two numbers
  // must not be taken as a range.
  if (follow.length == 1 && follow.text[0] == sep) return -1;
  // A different sign refuses the range only when a number comes after it: "3/5-2026" is left to
  // the date patterns, while the period in "3-5." may simply end the sentence.
  if (day && follow.length == 1 && std::strchr("-/.", follow.text[0]) != nullptr) {
    CFrTPPToken digits{};
    ScanAfter(&digits, text, offset, after_follow, kModeDate);
    if (digits.type == kTokenNumber && digits.blanks <= 1) return -1;
  }
  if (day) {
    if (day_range != nullptr) *day_range = 1;
  } else if (year_range != nullptr) {
    *year_range = 1;
  }
  return static_cast<int32_t>(after_second);
}

// Recognises "av. J.-C." and the same form with "apr" or "ar", and returns the bytes covered, or
// -1. At most one blank is allowed before the J and none elsewhere. The last period is optional:
// "av. J.-C." covers 9 bytes and "av. J.-C" covers 8.
int32_t CFrTPP_IsDateSuffix(const CFrTPPToken* token, const char* text, uint32_t offset) {
  if (token == nullptr || text == nullptr || token->type != kTokenLetters) return -1;
  if (!FrenchCaseEqual(token->text, "APR") && !FrenchCaseEqual(token->text, "AR") &&
      !FrenchCaseEqual(token->text, "AV")) {
    return -1;
  }
  CFrTPPToken t{};
  uint32_t at = ScanAfter(&t, text, offset, token->consumed, kModeDate);
  if (!IsOneChar(t, '.') || t.blanks != 0) return -1;
  at = ScanAfter(&t, text, offset, at, kModeDate);
  if (t.type != kTokenLetters || !FrenchCaseEqual(t.text, "J") || t.blanks > 1) return -1;
  at = ScanAfter(&t, text, offset, at, kModeDate);
  if (!IsOneChar(t, '.') || t.blanks != 0) return -1;
  at = ScanAfter(&t, text, offset, at, kModeDate);
  if (!IsOneChar(t, '-') || t.blanks != 0) return -1;
  at = ScanAfter(&t, text, offset, at, kModeDate);
  if (t.type != kTokenLetters || !FrenchCaseEqual(t.text, "C") || t.blanks != 0) return -1;
  const uint32_t after_c = ScanAfter(&t, text, offset, at, kModeDate);
  if (IsOneChar(t, '.') && t.blanks == 0) at = after_c;
  return static_cast<int32_t>(at);
}

// Returns the number of bytes the date covers from text, -1 when there is no date, and 0 when its
// words could not be inserted into the sentence.
int32_t CFrTPP_IsDate(CFrTPPSent* sent, CFrTPPToken* /*token*/, const char* text, uint32_t offset) {
  if (sent == nullptr || text == nullptr || sent->candidates == nullptr) return -1;
  CFrTPPTppStrList* list = sent->candidates.get();
  ResetCandidates(list);
  const char* sentence = SentenceOf(text, offset);
  CFrTPPToken pp{};
  CFrTPPToken p{};
  GetPrevTwoTokens(&pp, &p, sentence, offset, kModeDate);

  // Three fields at most leave the fourth byte zero, so the classes can be compared as a string.
  char classes[4] = {};  // the field classes matched against the patterns
  int32_t fields = 0;
  char details[24] = {};  // detail classes of fields and separators
  int32_t detail_count = 0;
  auto add_detail = [&](char c) {
    if (detail_count + 1 < static_cast<int32_t>(sizeof(details))) details[detail_count++] = c;
  };
  // Set between a separator and the field it announces, so that a second separator in a row ends
  // the date.
  bool pending = false;
  int32_t separators = 0;
  bool refused = false;
  uint32_t at = 0;
  // Each step consumes at least one token, and fields stop at three; the
  // separators and commas between them are bounded by the guard.
  for (int32_t guard = 0; fields < 3 && guard < 16; ++guard) {
    CFrTPPToken t{};
    const uint32_t used = GetEojeolSameType(&t, text + at, offset + at, kModeDate);
    if (used == 0 || t.type == kTokenEnd) break;
    // More than two blanks end the date unless a line break is among them.
    if (t.blanks > 2 && t.newline == 0) break;
    CFrTPPTppStr* prev = fields > 0 ? &list->items[fields - 1] : nullptr;
    const char last_detail = detail_count > 0 ? details[detail_count - 1] : 0;

    if (t.length == 1 && (t.text[0] == '/' || t.text[0] == '-' || t.text[0] == '.') && !pending) {
      CFrTPPToken u{};
      ScanAfter(&u, text, offset, at + used, kModeDate);
      // The period joins the abbreviation only if the date goes on, with a number after exactly
      // one blank or with a comma or slash. In "janv. 2026" the month field grows by one byte, and
      // mark2 records the period for the pattern check.
      if (t.text[0] == '.' && t.blanks == 0 && prev != nullptr && (last_detail == 'A' || last_detail == 'w') &&
          u.length >= 1 &&
          ((IsAllDateNum(u.text) != 0 && u.blanks == 1) ||
           ((IsOneChar(u, ',') || IsOneChar(u, '/')) && u.blanks <= 1))) {
        prev->end += 1;
        prev->text_length += 1;
        prev->mark2 = 1;
        at += used;
        prev->next = text + at;
        add_detail('.');
        continue;
      }
      // A day's number then an abbreviated month with its period is a date
      // whatever follows ("le 30 sept.", "le 30 oct. dernier"); the period
      // stays the text's, which may end the sentence.
      if (t.text[0] == '.' && t.blanks == 0 && last_detail == 'A' && fields == 2 && classes[0] == 'N') {
        prev->mark2 = 1;
        break;
      }
      if (prev != nullptr && separators < 2) {
        // The separator is kept on the field before it, where the pattern check reads it back as
        // mark1.
        prev->mark1 = static_cast<uint16_t>(static_cast<uint8_t>(t.text[0]));
        add_detail(t.text[0]);
        pending = true;
        ++separators;
        at += used;
        continue;
      }
      break;
    }
    if (IsOneChar(t, ',') && t.blanks <= 1 && prev != nullptr && classes[0] == 'W' &&
        (last_detail == 'w' || last_detail == 'W' || last_detail == '.')) {
      prev->mark3 = 4;
      at += used;
      if (last_detail == '.') {
        prev->end += 1;
        prev->text_length += 1;
        prev->next = text + at;
      }
      add_detail(',');
      continue;
    }

    CFrTPPTppStr entry{};
    entry.blanks = static_cast<int32_t>(t.blanks);
    entry.start = t.start;
    entry.end = t.end;
    entry.text_length = static_cast<int32_t>(t.length);
    entry.type = static_cast<uint8_t>(t.type);
    CopyText(entry.text, sizeof(entry.text), t.text);
    uint32_t next_at = at + used;
    char field = 0;
    int32_t row = -1;
    int32_t length = -1;
    int32_t year_range = 0;
    int32_t day_range = 0;
    // "en" belongs to the date only as its very first token; later it ends the collection.
    if (fields == 0 && detail_count == 0 && at == 0 && t.type == kTokenLetters && FrenchCaseEqual(t.text, "en")) {
      entry.kind = 'I';
      field = 'I';
    } else if (t.type == kTokenLetters && (std::strcmp(t.text, "AC") == 0 || std::strcmp(t.text, "A.C") == 0)) {
      entry.kind = 'S';
      field = 'S';
      CopyText(entry.reading, sizeof(entry.reading), "AC");
    } else if (t.type == kTokenLetters && (t.text[0] == 'A' || t.text[0] == 'a') &&
               (length = CFrTPP_IsDateSuffix(&t, text + at, offset + at)) > 0) {
      entry.kind = 'S';
      field = 'S';
      entry.type = kTokenLetters;
      CopyText(entry.text, sizeof(entry.text), "SUFFIX");
      // The suffix length counts from the current token, so it is added to at, and the end of the
      // entry has to be moved back into sentence positions with offset.
      next_at = at + static_cast<uint32_t>(length);
      entry.end = offset + next_at;
      entry.text_length = static_cast<int32_t>(entry.end - entry.start);
      const bool before_christ = t.length == 2 && (t.text[1] == 'V' || t.text[1] == 'v');
      CopyText(entry.reading, sizeof(entry.reading), before_christ ? "avant J\xE9sus-Christ" : "apr\xE8s J\xE9sus-Christ");
    } else if (t.type == kTokenLetters && fields == 1 && classes[0] == 'N' && !pending && t.blanks >= 1 &&
               (row = FindMonthCode(t.text)) >= 0 && [&] {
                 CFrTPPToken u{};
                 ScanAfter(&u, text, offset, at + used, kModeDate);
                 const char* first = list->items[0].text;
                 return u.type == kTokenNumber && u.blanks >= 1 &&
                        ((IsDayText(first) && IsFullYear(u.text)) || (IsFullYear(first) && IsDayText(u.text)));
               }()) {
      // This branch comes before the weekday abbreviations, because "MA" is in both tables: "15 MA
      // 2026" is in May, while "Ma" elsewhere is Mardi.
      entry.kind = 'A';
      field = 'M';
      CopyText(entry.reading, sizeof(entry.reading), kMonthNames[kMonthCodes[row].number]);
    } else if (t.type == kTokenLetters && (row = FindName(kWeekdayAbbreviations, t.text)) >= 0) {
      // Small 'w' marks the short form and capital 'W' the full name. A full name is a date by
      // itself, while the short form needs its period or a clock time after it.
      entry.kind = 'w';
      field = 'W';
      CopyText(entry.reading, sizeof(entry.reading), kWeekdayAbbreviations[row].full);
    } else if (t.type == kTokenLetters && (row = FindWeekday(t.text)) >= 0) {
      entry.kind = 'W';
      field = 'W';
      CopyText(entry.reading, sizeof(entry.reading), kWeekdays[row]);
    } else if (t.type == kTokenLetters && (row = FindName(kMonthAbbreviations, t.text)) >= 0) {
      entry.kind = 'A';
      field = 'M';
      CopyText(entry.reading, sizeof(entry.reading), kMonthNames[kMonthAbbreviations[row].number]);
    } else if (t.type == kTokenLetters && FindName(kMonthFullNames, t.text) >= 0) {
      entry.kind = 'F';
      field = 'M';
      ToAllLower(entry.reading, sizeof(entry.reading), t.text);
    } else if (t.type == kTokenNumber && !refused &&
               ((length = CFrTPP_IsContinuousDays(&t, text + at, offset + at)) > 0 ||
                (length = CFrTPP_IsRangeDays(&t, text + at, offset + at, &year_range, &day_range)) > 0)) {
      // In "2026-05-15" the token 05 also opens the range "05-15". A number and a separator stand
      // before it, so the range is dropped and 05 becomes the month.
      if (day_range != 0 && prev != nullptr && classes[fields - 1] == 'N' &&
          (prev->mark1 == '-' || prev->mark1 == '/')) {
        refused = true;  // the token is read again as a single number
        continue;
      }
      entry.kind = year_range != 0 ? 'Y' : 'D';
      field = 'N';
      CopyText(entry.text, sizeof(entry.text), "DAYS");
      next_at = at + static_cast<uint32_t>(length);
      entry.end = offset + next_at;
      entry.text_length = 4;
    } else if (t.type == kTokenNumber && IsAllDateNum(t.text) != 0) {
      field = 'N';
      const int32_t year = GetDeterministicDateYearCFr(t.text);
      if (year >= 0) {
        entry.kind = 'Y';
        // The text is rewritten from the value, so "'98" is stored as "98" and can be spoken; the
        // reader of years writes nothing for a leading apostrophe.
        std::snprintf(entry.text, sizeof(entry.text), "%d", static_cast<int>(year));
      } else if (GetDeterministicDateDay(t.text) == 1) {
        // Only the first of the month is certain from its ordinal, and it is stored as "1" so that
        // the later digit tests accept it.
        entry.kind = 'D';
        CopyText(entry.text, sizeof(entry.text), "1");
      } else {
        entry.kind = 'N';
      }
    } else {
      break;
    }
    // After a separator only a number or a month may follow. Any other field ends the date, and
    // the separator stays outside it because the fields before it keep their own next position.
    if (pending && field != 'M' && field != 'N') break;
    pending = false;
    refused = false;
    entry.next = text + next_at;
    list->items[fields] = entry;
    classes[fields++] = field;
    add_detail(static_cast<char>(entry.kind));
    at = next_at;
  }

  // Drops fields from the end until the classes match a pattern. The first match is final: if its
  // check fails the answer is -1 and no shorter form is tried. "samedi 15 mai 2026" stops at three
  // fields and matches the weekday, day and month, leaving the year in the text.
  for (int32_t f = fields; f >= 1; --f) {
    const int32_t first_row = f == 3 ? kRowWNM : (f == 2 ? kRowNM : kRowM);
    const int32_t last_row = f == 3 ? kRowNNN : (f == 2 ? kRowMN : kRowN);
    int32_t row = -1;
    for (int32_t r = first_row; r <= last_row; ++r) {
      if (std::strncmp(classes, kDatePatterns[r], static_cast<size_t>(f)) == 0 &&
          std::strlen(kDatePatterns[r]) == static_cast<size_t>(f)) {
        row = r;
        break;
      }
    }
    if (row < 0) continue;
    list->count = f;
    // Measured from the last field kept, so dropped fields and a separator after it remain to be
    // read.
    const auto consumed = static_cast<uint32_t>(list->items[f - 1].next - text);
    // Only the rows made of numbers alone are ambiguous enough to need a look at the words around
    // them; the others are checked with a clue of 0.
    const int32_t clue = (row == kRowNNN || row == kRowNN || row == kRowN) ? DateClue(text, offset, consumed, pp, p) : 0;
    CFrTPPToken after{};
    ScanAfter(&after, text, offset, consumed, kModeDate);
    char checked[4] = {};
    std::memcpy(checked, classes, static_cast<size_t>(f));
    // A weekday's short form without its period before a clock time is the
    // day ("sam 10h-16h"); before a bare number it may be a word ("Lun 5").
    const bool before_clock = row == kRowW && list->items[0].kind == 'w' && ClockTimeFollows(text + consumed);
    if (!before_clock && CFrTPP_IsDatePattern(list, checked, row, clue, pp, p, after) == 0) return -1;
    const int32_t written = CFrTPP_Date_Insert2Sent(sent, sentence, list, row);
    if (written <= 0) return written;
    return static_cast<int32_t>(consumed);
  }
  return -1;
}

}  // namespace qx::cfr
