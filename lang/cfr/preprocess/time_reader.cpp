#include "lang/cfr/preprocess/time_reader.h"

#include <cstring>

#include "lang/cfr/preprocess/entity_context.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_utils.h"
#include "lang/common/table_search.h"

namespace qx::cfr {

namespace {

// The time readers' scanner mode (no joining rules of its own).
constexpr int32_t kModeTime = 4;
constexpr int32_t kMaxTimeEntries = 8;

// Patterns of entry letters: 'N' number, ':' separator, 'U' unit, 'm'
// marker, 'D' zone. Rows 0-7 hold two or three separators, 8-15 one, 16-22
// none (row 21, with a separator, is never selected).
const char* const kTimePatterns[] = {"N:N:N:mD", "N:N:N:D", "N:N:N:m", "N:N:NmD", "N:N:ND", "N:N:Nm",
                                     "N:N:N:",   "N:N:N",   "N:N:mD",  "N:N:D",   "N:N:m",  "N:NmD",
                                     "N:ND",     "N:Nm",    "N:N:",    "N:N",     "NUmD",   "NUD",
                                     "NUm",      "NU",      "Nm",      "N:",      "N"};

const char* const kTimeUnits[] = {"h",   "heure",  "heures", "hr",     "hrs",     "hs",      "min",
                                  "minute", "minutes", "s", "sec", "seconde", "secondes"};

struct Reading {
  const char* key;
  const char* reading;
};

const Reading kTimeMarkers[] = {{"a.m", "AM"}, {"am", "AM"}, {"p.m", "PM"}, {"pm", "PM"}};

// Time zones, compared case-sensitively.
const Reading kTimeZones[] = {
    {"C.S.T", "CST"}, {"CST", "CST"}, {"c.s.t", "CST"}, {"E.S.T", "EST"}, {"EST", "EST"},
    {"e.s.t", "EST"}, {"G.M.T", "GMT"}, {"GMT", "GMT"}, {"g.m.t", "GMT"}, {"K.S.T", "KST"},
    {"KST", "KST"},   {"k.s.t", "KST"}, {"P.S.T", "PST"}, {"PST", "PST"}, {"p.s.t", "PST"},
};

// Words that may follow a time, sorted for the case-insensitive search.
const char* const kTimeAfterClues[] = {"a.m",    "am",     "h",      "heure", "heures", "hrs",     "midi",
                                       "minuit", "minute", "minutes", "p.m", "pm",     "seconde", "secondes"};
constexpr int32_t kTimeAfterClueCount = 14;

template <size_t N>
int32_t FindWord(const char* const (&rows)[N], const char* key) {
  for (size_t i = 0; i < N; ++i) {
    if (FrenchCaseEqual(rows[i], key)) return static_cast<int32_t>(i);
  }
  return -1;
}

template <size_t N>
int32_t FindReading(const Reading (&rows)[N], const char* key, bool case_sensitive) {
  for (size_t i = 0; i < N; ++i) {
    if (case_sensitive ? std::strcmp(rows[i].key, key) == 0 : FrenchCaseEqual(rows[i].key, key)) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

bool IsOneChar(const CFrTPPToken& t, char c) { return t.length == 1 && t.text[0] == c; }

uint64_t ValueOf(const char* text) { return DigitValue(text); }

// One digit, or two digits of at most `limit`.
bool IsShortNumber(const CFrTPPToken& t, uint64_t limit) {
  if (t.type != kTokenNumber || !IsDigitsText(t.text)) return false;
  if (t.length == 1) return true;
  return t.length == 2 && ValueOf(t.text) <= limit;
}

bool IsNumberEntry(const CFrTPPTppStr& e) { return e.kind == 'H' || e.kind == 'N'; }

// The before-clue: 2 after "il est", 1 after "est" or "à", else 0.
int32_t BeforeClue(const char* text, uint32_t offset) {
  CFrTPPToken pp{};
  CFrTPPToken p{};
  GetPrevTwoTokens(&pp, &p, text - offset, offset, kModeTime);
  if (p.length == 0) return 0;
  if (FrenchCaseEqual(p.text, "est")) return pp.length > 0 && FrenchCaseEqual(pp.text, "il") ? 2 : 1;
  return FrenchCaseEqual(p.text, "\xE0") ? 1 : 0;
}

// A clue word among the up to three tokens after the time, up to a slash.
int32_t AfterClue(const char* text, uint32_t offset, uint32_t length) {
  CFrTPPToken after[3] = {};
  const char* words[4] = {};
  uint32_t at = length;
  int32_t n = 0;
  while (n < 3) {
    const uint32_t next = ScanAfter(&after[n], text, offset, at, kModeTime);
    if (next == at || after[n].type == kTokenBreak || after[n].type == kTokenEnd) break;
    // A unit after a slash belongs to the unit before it ("5 km/h", "5 $/h"):
    // it is no clue to a time.
    if (IsOneChar(after[n], '/')) break;
    // Nor is a unit after another number, which it counts ("8 à 10
    // minutes": the 8 is minutes too, no hour).
    if (after[n].type == kTokenNumber) break;
    at = next;
    if (after[n].length == 0) continue;
    words[n] = after[n].text;
    ++n;
    // A clue counts only against the number: a word between makes the unit
    // after it count the number ("les 15 derni\xE8res minutes", "les 24
    // derni\xE8res heures"), no hour.
    if (after[n - 1].type == kTokenLetters) break;
  }
  if (n == 0) return 0;
  return eng::BinSearchClueTable(kTimeAfterClues, words, kTimeAfterClueCount, 'I', 3) >= 0 ? 1 : 0;
}

void SetRole(CFrTPPTppStrList* list, int32_t index, char role) {
  if (index < list->count) list->items[index].kind = static_cast<uint8_t>(role);
}

int32_t CFrTPP_IsTimePattern(CFrTPPTppStrList* list, int32_t row, int32_t clue, int32_t before) {
  CFrTPPTppStr* e = list->items;
  if (row <= 7) {
    SetRole(list, 0, 'H');
    SetRole(list, 2, 'M');
    SetRole(list, 4, 'S');
    if (e[0].second_letter != 0 || e[2].second_letter != 0 || e[4].second_letter != 0) return 1;
    return e[0].text_length >= 1 && e[0].text_length <= 2 && e[2].text_length == 2 && e[4].text_length == 2 ? 1 : 0;
  }
  if (row <= 15) {
    SetRole(list, 0, 'H');
    SetRole(list, 2, 'M');
    if (e[0].second_letter != 0 || e[2].second_letter != 0) return 1;
    return e[0].text_length >= 1 && e[0].text_length <= 2 && e[2].text_length == 2 ? 1 : 0;
  }
  const bool no_support = clue == 0 && before < 2;
  if ((row == 19 || row == 21) && e[1].text_length == 1 && no_support) return 0;
  if (row == 22 && no_support) return 0;
  SetRole(list, 0, 'H');
  return e[0].text_length >= 1 && e[0].text_length <= 2 ? 1 : 0;
}

// The end entry of the number words' span by row.
int32_t SpanEntry(int32_t row) {
  if (row >= 16) return 0;
  if (row == 11 || row == 12 || row == 13 || row == 15) return 2;
  if (row == 8 || row == 9 || row == 10 || row == 14) return 3;
  if (row == 3 || row == 4 || row == 5 || row == 7) return 4;
  return 5;
}

int32_t CFrTPP_Time_Insert2Sent(CFrTPPSent* sent, const CFrTPPTppStrList* list, int32_t row) {
  const CFrTPPTppStr* hours = nullptr;
  const CFrTPPTppStr* minutes = nullptr;
  const CFrTPPTppStr* seconds = nullptr;
  const CFrTPPTppStr* unit = nullptr;
  for (int32_t i = 0; i < list->count; ++i) {
    const CFrTPPTppStr& e = list->items[i];
    if (e.kind == 'H' && hours == nullptr) hours = &e;
    if (e.kind == 'M') minutes = &e;
    if (e.kind == 'S') seconds = &e;
    if (e.kind == 'U' && i > 0 && unit == nullptr) unit = &e;
  }
  if (hours == nullptr) return 1;
  const uint32_t start = list->items[0].start;
  const int32_t last = SpanEntry(row) < list->count ? SpanEntry(row) : list->count - 1;
  const uint32_t end = list->items[last].end;
  const bool hours_plural = ValueOf(hours->text) >= 2;

  char words[kReadingSize] = {};
  Convert2Cardinal(words, sizeof(words), hours->text, kGenderFeminine);
  if (unit == nullptr) AppendWord(words, sizeof(words), hours_plural ? "heures" : "heure");
  if (minutes != nullptr && ValueOf(minutes->text) > 0) {
    Convert2Cardinal(words, sizeof(words), minutes->text, kGenderFeminine);
    if (minutes->second_letter == 'M') {
      AppendWord(words, sizeof(words), ValueOf(minutes->text) < 2 ? "minute" : "minutes");
    }
  }
  if (seconds != nullptr && ValueOf(seconds->text) > 0) {
    AppendWord(words, sizeof(words), "et");
    Convert2Cardinal(words, sizeof(words), seconds->text, kGenderFeminine);
    if (unit == nullptr || seconds->second_letter == 'S') {
      AppendWord(words, sizeof(words), ValueOf(seconds->text) < 2 ? "seconde" : "secondes");
    }
  }
  if (InsertString2Sent(sent, words, start, end, 'D', 'D', kCategoryTime) == 0) return 0;

  for (int32_t i = 1; i < list->count; ++i) {
    const CFrTPPTppStr& e = list->items[i];
    const char* word = nullptr;
    char letter2 = 'D';
    if (e.kind == 'U') {
      const char first = static_cast<char>(e.text[0] | 0x20);
      if (first == 'h') word = hours_plural ? "heures" : "heure";
      else if (first == 'm') word = hours_plural ? "minutes" : "minute";
      else word = hours_plural ? "secondes" : "seconde";
    } else if (e.kind == 'm' || e.kind == 'D') {
      word = e.reading;
      letter2 = 'S';
    }
    if (word == nullptr) continue;
    if (InsertWord2Sent(sent, word, e.start, e.end, 'A', letter2, kCategoryTime) == 0) return 0;
  }
  return 1;
}

// The rows to try for n entries and c separators: [first, last], or false.
bool RowRange(int32_t n, int32_t c, int32_t* first, int32_t* last) {
  static const int32_t kNone[2] = {-1, -1};
  static const int32_t kByCount0[5][2] = {{-1, -1}, {22, 22}, {19, 21}, {17, 18}, {16, 16}};
  static const int32_t kByCount1[7][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {15, 15}, {12, 14}, {9, 11}, {8, 8}};
  static const int32_t kByCount2[9][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
                                          {7, 7},   {4, 6},   {1, 3},   {0, 0}};
  const int32_t* range = kNone;
  if (c == 0 && n >= 1 && n <= 4) range = kByCount0[n];
  if (c == 1 && n >= 3 && n <= 6) range = kByCount1[n];
  if ((c == 2 || c == 3) && n >= 5 && n <= 8) range = kByCount2[n];
  *first = range[0];
  *last = range[1];
  return range[0] >= 0;
}

}  // namespace

namespace {

// Whether `text` opens with `word` (small letters, Windows-1252), capitals
// or not, and a byte that ends a word after it.
bool OpensWithWord(const char* text, const char* word) {
  const size_t length = std::strlen(word);
  for (size_t i = 0; i < length; ++i) {
    auto c = static_cast<uint8_t>(text[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<uint8_t>(c + 0x20);
    if (c != static_cast<uint8_t>(word[i])) return false;
  }
  const auto after = static_cast<uint8_t>(text[length]);
  return !IsAsciiDigit(after) && !(after >= 'a' && after <= 'z') && !(after >= 'A' && after <= 'Z') && after < 0xC0;
}

// Whether the text after a game's clock names the part of the game it
// falls in: "de la deuxi\xE8me p\xE9riode", "de la 3e p\xE9riode", "de la
// prolongation", "du premier tiers".
bool NamesPartOfGame(const char* text) {
  if (OpensWithWord(text, "de la prolongation")) return true;
  const char* rest = nullptr;
  const char* part = nullptr;
  if (OpensWithWord(text, "de la")) {
    rest = text + 5;
    part = "p\xE9riode";
  } else if (OpensWithWord(text, "du")) {
    rest = text + 2;
    part = "tiers";
  } else {
    return false;
  }
  if (*rest != ' ') return false;
  ++rest;
  // The ordinal: one word of letters or digits ("deuxi\xE8me", "2e").
  const char* ordinal = rest;
  while (*rest != '\0' && *rest != ' ' && rest - ordinal < 16) ++rest;
  if (rest == ordinal || *rest != ' ') return false;
  return OpensWithWord(rest + 1, part);
}

// A time on a hockey game's clock, minutes and seconds before the part of
// the game it falls in ("\xE0 12:34 de la deuxi\xE8me p\xE9riode"): said in
// minutes and seconds ("douze minutes trente-quatre"), not as a time of
// day. The bytes used, 0 when the record is full, -1 for no such time.
int32_t ReadGameClock(CFrTPPSent* sent, const char* text, uint32_t offset) {
  uint32_t at = 0;
  while (text[at] == ' ' || text[at] == '\t') ++at;
  const uint32_t start = at;
  const auto digit = [text](uint32_t i) { return IsAsciiDigit(static_cast<uint8_t>(text[i])); };
  uint32_t minutes_end = at;
  while (minutes_end < at + 2 && digit(minutes_end)) ++minutes_end;
  if (minutes_end == at || digit(minutes_end) || text[minutes_end] != ':' || !digit(minutes_end + 1) ||
      !digit(minutes_end + 2) || digit(minutes_end + 3) || text[minutes_end + 3] != ' ') {
    return -1;
  }
  char minutes[3] = {};
  std::memcpy(minutes, text + at, minutes_end - at);
  const char seconds[3] = {text[minutes_end + 1], text[minutes_end + 2], '\0'};
  const uint64_t minute_count = ValueOf(minutes);
  const uint64_t second_count = ValueOf(seconds);
  const uint32_t end = minutes_end + 3;
  if (minute_count > 20 || second_count > 59 || (minute_count == 0 && second_count == 0) ||
      !NamesPartOfGame(text + end + 1)) {
    return -1;
  }
  char words[kReadingSize] = {};
  if (minute_count > 0) {
    Convert2Cardinal(words, sizeof(words), minutes, kGenderFeminine);
    AppendWord(words, sizeof(words), minute_count < 2 ? "minute" : "minutes");
    if (second_count > 0) Convert2Cardinal(words, sizeof(words), seconds[0] == '0' ? seconds + 1 : seconds,
                                           kGenderFeminine);
  } else {
    Convert2Cardinal(words, sizeof(words), seconds[0] == '0' ? seconds + 1 : seconds, kGenderFeminine);
    AppendWord(words, sizeof(words), second_count < 2 ? "seconde" : "secondes");
  }
  if (InsertString2Sent(sent, words, offset + start, offset + end, 'D', 'D', kCategoryTime) == 0) return 0;
  return static_cast<int32_t>(end);
}

}  // namespace

int32_t CFrTPP_IsTime(CFrTPPSent* sent, CFrTPPToken* /*token*/, const char* text, uint32_t offset) {
  if (sent == nullptr || text == nullptr || sent->candidates == nullptr) return -1;
  if (DigitsAfterLetter(text, offset)) return -1;
  if (const int32_t clock = ReadGameClock(sent, text, offset); clock >= 0) return clock;
  CFrTPPTppStrList* list = sent->candidates.get();
  ResetCandidates(list);
  const int32_t before = BeforeClue(text, offset);
  CFrTPPToken p{};
  GetPrevTwoTokens(nullptr, &p, text - offset, offset, kModeTime);

  int32_t n = 0;
  int32_t colons = 0;
  bool h_taken = false;
  bool period_separator = false;
  int32_t pending_comma = -1;
  int32_t pending_period = -1;
  uint32_t at = 0;
  // Every round stores an entry or skips one pending sign (at most one
  // comma and one period), so the rounds are bounded.
  for (int32_t guard = 0; n < kMaxTimeEntries && guard < kMaxTimeEntries + 4; ++guard) {
    CFrTPPToken t{};
    const uint32_t used = GetEojeolSameType(&t, text + at, offset + at, kModeTime);
    if (used == 0 || t.type == kTokenEnd || t.length == 0) break;
    const CFrTPPTppStr* last = n > 0 ? &list->items[n - 1] : nullptr;
    const bool after_number = last != nullptr && IsNumberEntry(*last);
    const bool after_n = last != nullptr && last->kind == 'N';
    CFrTPPTppStr entry{};
    entry.blanks = static_cast<int32_t>(t.blanks);
    entry.start = t.start;
    entry.end = t.start + (t.consumed - t.blanks);
    entry.text_length = static_cast<int32_t>(t.length);
    entry.type = static_cast<uint8_t>(t.type);
    CopyBounded(entry.text, sizeof(entry.text), t.text);
    entry.next = text + at + used;
    int32_t found = -1;

    if (IsOneChar(t, ':') && t.blanks == 0 && !period_separator && !h_taken && colons <= 2 && after_number) {
      entry.kind = ':';
      ++colons;
    } else if (IsOneChar(t, 'h') && t.blanks <= 1 && !h_taken && colons == 0 && after_number) {
      entry.kind = ':';
      list->items[n - 1].second_letter = 'H';
      ++colons;
      h_taken = true;
    } else if (t.type == kTokenLetters && FrenchCaseEqual(t.text, "min") && t.blanks <= 1 && h_taken &&
               colons == 1 && after_n) {
      entry.kind = ':';
      list->items[n - 1].second_letter = 'M';
      ++colons;
    } else if (t.type == kTokenLetters && (FrenchCaseEqual(t.text, "sec") || IsOneChar(t, 's')) && t.blanks <= 1 &&
               h_taken && colons == 2 && after_n) {
      entry.kind = ':';
      list->items[n - 1].second_letter = 'S';
      ++colons;
    } else if (IsOneChar(t, '.') && t.blanks == 0 && !period_separator && colons == 0 && after_number) {
      entry.kind = ':';
      ++colons;
      period_separator = true;
    } else if (IsOneChar(t, '.') && t.blanks == 0 && pending_period < 0 && last != nullptr &&
               (last->kind == 'm' || last->kind == 'D')) {
      pending_period = n;
      at += used;
      continue;
    } else if (IsOneChar(t, ',') && t.blanks <= 2 && pending_comma < 0 && last != nullptr && last->kind == 'm') {
      pending_comma = n;
      at += used;
      continue;
    } else if (t.blanks <= 2 && (found = FindWord(kTimeUnits, t.text)) >= 0) {
      entry.kind = 'U';
      entry.mark1 = static_cast<uint16_t>(found);
    } else if (t.blanks <= 2 && (found = FindReading(kTimeMarkers, t.text, false)) >= 0) {
      entry.kind = 'm';
      CopyBounded(entry.reading, sizeof(entry.reading), kTimeMarkers[found].reading);
    } else if (t.blanks <= 2 && (found = FindReading(kTimeZones, t.text, true)) >= 0) {
      const bool pending_here = pending_period == n || pending_comma == n;
      if (!pending_here) break;
      pending_period = -1;
      pending_comma = -1;
      entry.kind = 'D';
      CopyBounded(entry.reading, sizeof(entry.reading), kTimeZones[found].reading);
    } else if (n == 0) {
      if (!IsShortNumber(t, 24)) break;
      // A number right after a colon or an h goes on a time already read
      // ("12:30"); after the colon of a label and a blank it starts one
      // ("Arrivée : 6 h 05").
      if (p.length > 0 && ((p.text[0] == ':' && t.blanks == 0) || p.text[0] == 'h')) break;
      entry.kind = 'H';
    } else {
      if (t.blanks > (h_taken ? 1U : 0U)) break;
      if (!IsShortNumber(t, 60)) break;
      // A fraction after the hour is a part of it, no minutes ("1 h 1/2").
      if (entry.next[0] == '/' && IsAsciiDigit(static_cast<uint8_t>(entry.next[1]))) break;
      entry.kind = 'N';
    }
    // Only a zone may follow the comma after a marker.
    if (pending_comma >= 0 && entry.kind != 'D') break;
    list->items[n++] = entry;
    at += used;
  }

  char letters[kMaxTimeEntries + 1] = {};
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t kind = list->items[i].kind;
    letters[i] = kind == 'H' || kind == 'N' ? 'N' : static_cast<char>(kind);
  }
  int32_t clue = 0;
  while (n > 0) {
    int32_t first = 0;
    int32_t last = 0;
    if (!RowRange(n, colons, &first, &last)) return -1;
    letters[n] = '\0';
    int32_t row = -1;
    for (int32_t r = first; r <= last; ++r) {
      if (std::strcmp(letters, kTimePatterns[r]) == 0) {
        row = r;
        break;
      }
    }
    if (row < 0) {
      if (letters[n - 1] == ':') --colons;
      --n;
      continue;
    }
    list->count = n;
    const auto consumed = static_cast<uint32_t>(list->items[n - 1].next - text);
    if ((row == 7 || row == 15 || row == 22) && clue == 0) {
      if (h_taken) clue = 1;
      else if (before != 2) clue = AfterClue(text, offset, consumed);
    }
    if (CFrTPP_IsTimePattern(list, row, clue, before) == 0) return -1;
    const int32_t written = CFrTPP_Time_Insert2Sent(sent, list, row);
    if (written <= 0) return written;
    if (h_taken) {
      const uint32_t dash = CFrTPP_ClockRangeDash(text, consumed);
      if (dash > 0) {
        const uint32_t at_dash = offset + consumed + (dash - 1);
        if (InsertWord2Sent(sent, "\xE0", at_dash, at_dash + 1, 'A', 'D', kCategoryTime) == 0) return 0;
        return static_cast<int32_t>(consumed + dash);
      }
    }
    return static_cast<int32_t>(consumed);
  }
  return -1;
}

// A hyphen (or a dash) between two clock times written with an h is said
// "\xE0" ("8h-17h", "10 h - 14 h"): the bytes from `at` through the hyphen,
// or 0 where no clock time with its h follows it.
uint32_t CFrTPP_ClockRangeDash(const char* text, uint32_t at) {
  uint32_t i = at;
  if (text[i] == ' ') ++i;
  const auto dash = static_cast<uint8_t>(text[i]);
  if (dash != '-' && dash != 0x96) return 0;
  const uint32_t through = i + 1 - at;
  ++i;
  if (text[i] == ' ') ++i;
  uint32_t digits = 0;
  while (digits < 3 && text[i] >= '0' && text[i] <= '9') {
    ++i;
    ++digits;
  }
  if (digits == 0 || digits > 2) return 0;
  if (text[i] == ' ') ++i;
  if (text[i] != 'h' && text[i] != 'H') return 0;
  const auto after = static_cast<uint8_t>(text[i + 1]);
  const bool word_goes_on = (after >= 'a' && after <= 'z') || (after >= 'A' && after <= 'Z') || after >= 0xC0;
  // The h ends its word or minutes follow it ("17h", "17h30").
  return word_goes_on ? 0 : through;
}

int32_t IsAllTimeNum4SayAs(const char* text, char field, int32_t hour_mode) {
  if (text == nullptr || (field != 'H' && field != 'M' && field != 'S')) return 0;
  const size_t n = std::strlen(text);
  if (n == 1 && IsDigitsText(text)) return 1;
  if (n == 2 && IsDigitsText(text)) {
    const uint64_t value = DigitValue(text);
    if (field == 'M') return value < 60 ? 1 : 0;
    if (field == 'S') return value < 61 ? 1 : 0;
    const uint64_t limit = hour_mode == 0 ? 13 : (hour_mode == 2 ? 25 : 24);
    return value < limit ? 1 : 0;
  }
  if (field == 'S' && IsAllNumber(text) != 0) {
    char integer[kCfrTextSize + 2] = {};
    char fraction[kCfrTextSize + 2] = {};
    if (n >= kCfrTextSize) return 0;
    SplitDecimalFraction_CFR(integer, fraction, text);
    const uint64_t whole = DigitValue(integer);
    const bool has_fraction = DigitValue(fraction) > 0;
    return whole < 60 || (whole == 60 && !has_fraction) ? 1 : 0;
  }
  return 0;
}

}  // namespace qx::cfr
