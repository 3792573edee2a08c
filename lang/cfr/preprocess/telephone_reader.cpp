/*
 * Finds a telephone number at the current position and writes it as spoken French words.
 * CFrTPP_IsTelephone drives the rest: it takes a marker if there is one, collects digit groups and
 * separators in the record's candidate list, and trims that list from the end until its shape
 * matches a row of the pattern table. It then looks for an extension, checks the group lengths and
 * inserts the words. Marker, plus sign and extension travel beside the list in a local
 * CFrTPPTelephoneSide. Words are inserted only after the length check, so a result of -1 means
 * none were written.
 */
#include "lang/cfr/preprocess/telephone_reader.h"

#include <cstring>

#include "lang/cfr/preprocess/entity_context.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

// Row order matters: MatchRow picks rows by fixed index ranges, and kRowNN and kRowNDashN hold 17
// and 16. A row put in the middle shifts those after it, so a new shape goes at the end and needs
// its own case in MatchRow.
const char* const CFRTPP_TELEPHONE_PTN_TBL[] = {
    "N(N)/N-N", "N(N)N-N", "N-N-N-N", "N.N.N.N", "N(N)NN", "NN-N-N", "NN.N.N", "NNNN",  "(N)/N-N",
    "(N)N-N",   "(N)NN",   "N/N-N",   "N-N-N",   "N.N.N",  "NN-N",   "NNN",    "N-N",   "NN",
    // A free call as Canadians write it: "1 800 463-2489".
    "NNN-N",
};
// Counted by hand: it must equal the rows above, because CFrTPP_IsTelephonePattern refuses a row
// at or past it.
const int32_t CFRTPP_TELEPHONE_PTN_TBLLEN = 19;

// The first literal is split after its second \xE9 because a hex escape takes in every hex digit
// that follows, and the 'c' of "copieur" is one.
const StrMapRec CFRTPP_TELEPHONE_MARKER_TBL[] = {
    {"FAX", "t\xE9l\xE9""copieur", 0},
    {"TEL", "t\xE9l\xE9phone", 0},
    {"T\xC9L", "t\xE9l\xE9phone", 0},
};
const int32_t CFRTPP_TELEPHONE_MARKER_TBLLEN = 3;

const char* const CFRTPP_TELEPHONE_CLUE_TBL[] = {
    "facsimil\xE9", "fax", "tel", "t\xE9l", ("t\xE9l\xE9" "copieur"), "t\xE9l\xE9phone",
};
const int32_t CFRTPP_TELEPHONE_CLUE_TBLLEN = 6;

const char* const CFRTPP_TELEPHONE_EXT_TBL[] = {"ex", "ext", "x", "xt"};
const int32_t CFRTPP_TELEPHONE_EXT_TBLLEN = 4;

namespace {

// Marker words read as themselves.
const char* const kMarkerWords[] = {("t\xE9l\xE9" "copieur"), "t\xE9l\xE9phone", "facsimil\xE9"};

// The length of the longest pattern, "N(N)/N-N", so no row needs more entries than this.
constexpr int32_t kMaxPhoneEntries = 8;
constexpr int32_t kRowNN = 17;
constexpr int32_t kRowNDashN = 16;

// The marker's reading for a letters token, or null.
const char* MarkerReading(const CFrTPPToken& token) {
  if (token.type != kTokenLetters) return nullptr;
  // Abbreviations come first and give the full word to say; the words of kMarkerWords are returned
  // in the spelling of that table, not of the input.
  for (int32_t i = 0; i < CFRTPP_TELEPHONE_MARKER_TBLLEN; ++i) {
    if (FrenchCaseEqual(CFRTPP_TELEPHONE_MARKER_TBL[i].key, token.text)) return CFRTPP_TELEPHONE_MARKER_TBL[i].value;
  }
  for (const char* word : kMarkerWords) {
    if (FrenchCaseEqual(word, token.text)) return word;
  }
  return nullptr;
}

// Leaves reading and next alone; callers that need them set them afterwards.
void FillEntry(CFrTPPTppStr* entry, const CFrTPPToken& token, uint8_t kind) {
  entry->blanks = static_cast<int32_t>(token.blanks);
  entry->start = token.start;
  entry->end = TokenInputEnd(token);
  entry->type = static_cast<uint8_t>(token.type);
  entry->kind = kind;
  CopyEntryText(entry, token.text);
}

bool Filled(const CFrTPPTppStr& entry) { return entry.text_length > 0; }

// The row whose pattern is the entries' classes, -1 for none.
int32_t MatchRow(const CFrTPPTppStrList& list, int32_t n, int32_t groups) {
  // The zero fill ends the string, so n must not exceed kMaxPhoneEntries; the collecting loop of
  // CFrTPP_IsTelephone keeps to that.
  char pattern[kMaxPhoneEntries + 1] = {};
  for (int32_t i = 0; i < n; ++i) pattern[i] = static_cast<char>(list.items[i].kind);
  int32_t first = -1;
  int32_t last = -1;
  // Group count and entry count together narrow the rows: each candidate has a pattern of n
  // characters with that many N. Three groups in five entries, as in 514-555-0142, leave rows 10
  // to 13, and "N-N-N" is found at row 12. Fewer than two groups or more than four match nothing.
  switch (groups) {
    case 2:
      if (n == 2) first = last = 17;
      if (n == 3) first = last = 16;
      break;
    case 3:
      if (n == 3) first = last = 15;
      if (n == 4) first = last = 14;
      if (n == 5) first = 10, last = 13;
      if (n == 6) first = last = 9;
      if (n == 7) first = last = 8;
      break;
    case 4:
      if (n == 4) first = last = 7;
      if (n == 5) first = last = 18;
      if (n == 6) first = 4, last = 6;
      if (n == 7) first = 1, last = 3;
      if (n == 8) first = last = 0;
      break;
    default: break;
  }
  if (first < 0) return -1;
  for (int32_t row = first; row <= last; ++row) {
    if (std::strcmp(CFRTPP_TELEPHONE_PTN_TBL[row], pattern) == 0) return row;
  }
  return -1;
}

}  // namespace

int32_t CFrTPP_IsTelephone_Marker(CFrTPPTppStr* marker, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (marker == nullptr || token == nullptr || text == nullptr) return 0;
  uint32_t at = token->consumed;
  const char* reading = nullptr;
  if (token->type == kTokenSigns && IsSingleSign(*token, '(')) {
    CFrTPPToken word{};
    const uint32_t used = GetEojeolSameType(&word, text + at, offset + at, kModeTelephone);
    reading = MarkerReading(word);
    // A bracket that opens on anything but a marker word gives 0, so the area code in "(514)
    // 555-0142" is left for the main loop to collect.
    if (used == 0 || reading == nullptr || word.blanks > 2) return 0;
    at += used;
    FillEntry(marker, word, 'M');
    CFrTPPToken close{};
    const uint32_t close_used = GetEojeolSameType(&close, text + at, offset + at, kModeTelephone);
    // The closing bracket is optional: without it the marker simply ends after the word.
    if (IsSingleSign(close, ')') && close.blanks < 3) at += close_used;
  } else {
    reading = MarkerReading(*token);
    if (reading == nullptr || token->blanks >= 3) return 0;
    FillEntry(marker, *token, 'M');
    CFrTPPToken close{};
    const uint32_t close_used = GetEojeolSameType(&close, text + at, offset + at, kModeTelephone);
    // The sign counts in the returned length but not in the marker's span, which covers the word
    // alone.
    if ((IsSingleSign(close, ')') || IsSingleSign(close, ':')) && close.blanks < 3) at += close_used;
  }
  // The copy stops one byte short, so a cut reading ends in zero only if the caller passed a
  // zeroed entry, as CFrTPPTelephoneSide's initialisers provide.
  std::strncpy(marker->reading, reading, sizeof(marker->reading) - 1);
  return static_cast<int32_t>(at);
}

int32_t CFrTPP_IsTelephone_Extension(CFrTPPTppStr* word, CFrTPPTppStr* number, const char* text, uint32_t offset) {
  if (word == nullptr || number == nullptr || text == nullptr) return 0;
  CFrTPPToken ext{};
  uint32_t at = GetEojeolSameType(&ext, text, offset, kModeTelephone);
  // A comma may set the extension apart ("555-0142, p. 318").
  if (at > 0 && IsSingleSign(ext, ',') && ext.blanks == 0) {
    const uint32_t comma = at;
    at += GetEojeolSameType(&ext, text + comma, offset + comma, kModeTelephone);
  }
  // The number sign and "p." stand for "poste", whose number is said as a
  // number ("#245", "p. 318": "poste deux cent quarante-cinq").
  const bool sign = IsSingleSign(ext, '#') && ext.blanks <= 1;
  const bool post = ext.type == kTokenLetters && ext.blanks <= 1 && (std::strcmp(ext.text, "p") == 0 || std::strcmp(ext.text, "P") == 0);
  // The number sign and "p" allow one blank before them, a listed word two.
  if (at == 0 || ((ext.type != kTokenLetters || ext.blanks >= 3 ||
                   !InWordList(CFRTPP_TELEPHONE_EXT_TBL, CFRTPP_TELEPHONE_EXT_TBLLEN, ext.text)) &&
                  !sign && !post)) {
    return 0;
  }
  CFrTPPToken digits{};
  uint32_t used = GetEojeolSameType(&digits, text + at, offset + at, kModeTelephone);
  // "ext. 22" or "ext 22": the number at most two blanks away either way.
  if (IsSingleSign(digits, '.') && digits.blanks == 0 && !sign) {
    at += used;
    used = GetEojeolSameType(&digits, text + at, offset + at, kModeTelephone);
  } else if (post) {
    return 0;  // "p" without its period is a letter
  }
  // A number sign must touch its digits, and five digits or more are no extension.
  if (used == 0 || !IsDigitsText(digits.text) || digits.length > 4 || digits.blanks > (sign ? 0U : 2U)) return 0;
  at += used;
  *word = CFrTPPTppStr{};
  *number = CFrTPPTppStr{};
  // Both entries are reset only once the extension is accepted, so a refusal above leaves the
  // caller's entries as they were.
  FillEntry(word, ext, 'M');
  std::strncpy(word->reading, sign || post ? "poste" : "extension", sizeof(word->reading) - 1);
  FillEntry(number, digits, 'M');
  // The two readings differ for the same digits: "#245" is said as one number, while "ext. 245"
  // goes digit by digit like a group of the telephone number.
  if (sign || post) {
    Convert2Cardinal(number->reading, sizeof(number->reading), digits.text, kGenderNone);
  } else {
    Convert2PhoneNum(number->reading, sizeof(number->reading), digits.text);
  }
  return static_cast<int32_t>(at);
}

int32_t CFrTPP_IsTelePhone_CLUE(const char* text, uint32_t offset, int32_t mode, uint32_t length) {
  if (text == nullptr) return 0;
  if (mode == 'L' || mode == 'B') {
    CFrTPPToken before[2] = {};
    // Scanning back needs the whole input, so text must lie exactly offset bytes after its start.
    const int32_t n = TokensBefore(before, 2, text - offset, offset, kModeTelephone);
    for (int32_t i = 0; i < n; ++i) {
      if (InWordList(CFRTPP_TELEPHONE_CLUE_TBL, CFRTPP_TELEPHONE_CLUE_TBLLEN, before[i].text)) return 1;
    }
  }
  if (mode == 'R' || mode == 'B') {
    CFrTPPToken after[2] = {};
    // After the number the extension words serve as clues, not the words of the clue table.
    const int32_t n = TokensAfter(after, 2, text + length, offset + length, kModeTelephone);
    for (int32_t i = 0; i < n; ++i) {
      if (InWordList(CFRTPP_TELEPHONE_EXT_TBL, CFRTPP_TELEPHONE_EXT_TBLLEN, after[i].text)) return 1;
    }
  }
  return 0;
}

namespace {

// The number of digit groups of a row's pattern.
int32_t GroupsOfRow(int32_t row) {
  int32_t groups = 0;
  for (const char* p = CFRTPP_TELEPHONE_PTN_TBL[row]; *p != '\0'; ++p) groups += *p == 'N' ? 1 : 0;
  return groups;
}

}  // namespace

int32_t CFrTPP_IsTelephonePattern(const CFrTPPTppStrList& list, int32_t row, int32_t marker_flag) {
  const int32_t n = list.count;
  if (row < 0 || row >= CFRTPP_TELEPHONE_PTN_TBLLEN || n <= 0 || n > kCfrCandidateCapacity) return 0;
  // Two groups alone are weak evidence, so without a marker or clue they face stricter tests. With
  // one they go on to the general length rules, which look at neither years nor blanks.
  if ((row == kRowNN || row == kRowNDashN) && marker_flag == 0) {
    const CFrTPPTppStr& first = list.items[0];
    const CFrTPPTppStr& last = list.items[n - 1];
    if (first.text_length < 3 || first.text_length > 4 || last.text_length != 4) return 0;
    // Two years, the second later ("2023-2024", "1939 1945"), are a range
    // of years, not a local number; nor is a year and a number of four
    // digits that opens with a zero, a file's number of that year
    // ("2024-0381"), where no local number's exchange is a year.
    if (first.text_length == 4 && (first.text[0] == '1' || first.text[0] == '2') &&
        (((last.text[0] == '1' || last.text[0] == '2') && DigitValue(last.text) > DigitValue(first.text)) ||
         last.text[0] == '0')) {
      return 0;
    }
    // "555 0142" needs exactly one blank between its groups; in "555-0142" the hyphen must touch
    // the first group.
    if (row == kRowNN) return last.blanks == 1 ? 1 : 0;
    return list.items[1].blanks == 0 ? 1 : 0;
  }
  const int32_t g = GroupsOfRow(row);
  int32_t seen = 0;
  uint64_t country = 0;
  for (int32_t i = 0; i < n && seen < g; ++i) {
    const CFrTPPTppStr& entry = list.items[i];
    if (entry.kind != 'N') continue;
    const int32_t from_end = g - seen;  // 4, 3, 2 or 1
    ++seen;
    const int32_t digits = entry.text_length;
    // Counting from the end lets numbers of two, three and four groups share these cases; country
    // stays 0 unless there are four. For "1 800 463-2489", case 4 sets country to 1, which then
    // asks for two or three digits (800) and exactly three (463) before the closing four (2489).
    switch (from_end) {
      case 4:
        if (digits < 1 || digits > 3) return 0;
        country = DigitValue(entry.text);
        break;
      case 3:
        if (country == 1 ? (digits < 2 || digits > 3) : (digits < 1 || digits > 3)) return 0;
        break;
      case 2:
        if (country == 1 ? digits != 3 : (digits < 3 || digits > 4)) return 0;
        break;
      default:
        if (digits != 4) return 0;
        break;
    }
  }
  return 1;
}

int32_t CFrTPP_Telephone_Insert2Sent(CFrTPPSent* record, const CFrTPPTppStrList& list,
                                     const CFrTPPTelephoneSide& phone, int32_t /*row*/) {
  const int32_t n = list.count;
  // Nothing to write counts as done, because 0 is reserved for a full sentence.
  if (record == nullptr || n <= 0 || n > kCfrCandidateCapacity) return 1;
  if (Filled(phone.marker)) {
    if (InsertString2Sent(record, phone.marker.reading, phone.marker.start, phone.marker.end, 'A', 'D',
                          kCategoryTelephone) == 0) {
      return 0;
    }
  }
  if (Filled(phone.plus)) {
    if (InsertWord2Sent(record, "plus", phone.plus.start, phone.plus.end, 'S', 'D', kCategoryTelephone) == 0) return 0;
  }
  // Every group's words carry the span of the whole number, separators included, not that of their
  // own digits.
  const uint32_t start = list.items[0].start;
  const uint32_t end = list.items[n - 1].end;
  int32_t last_group = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (list.items[i].kind == 'N') last_group = i;
  }
  for (int32_t i = 0; i < n; ++i) {
    if (list.items[i].kind != 'N') continue;
    char words[kReadingSize] = {};
    Convert2PhoneNum(words, sizeof(words), list.items[i].text);
    if (InsertString2Sent(record, words, start, end, 'D', 'D', kCategoryTelephone) == 0) return 0;
    // The mark goes on the last word just inserted, which closes the group. The final group gets
    // none, so "555-0142" has one mark, after the words for 555.
    if (i != last_group && record->word_count > 0) {
      record->words[record->word_count - 1].boundary = kBoundaryTelephoneGroup;
    }
  }
  if (Filled(phone.ext_word) && Filled(phone.ext_number)) {
    if (InsertWord2Sent(record, phone.ext_word.reading, phone.ext_word.start, phone.ext_word.end, 'A', 'D',
                        kCategoryTelephone) == 0 ||
        InsertString2Sent(record, phone.ext_number.reading, phone.ext_number.start, phone.ext_number.end, 'D', 'D',
                          kCategoryTelephone) == 0) {
      return 0;
    }
  }
  return 1;
}

int32_t CFrTPP_IsTelephone(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (record == nullptr || token == nullptr || text == nullptr || record->candidates == nullptr) return -1;
  if (token->length == 0 || token->type == kTokenEnd) return -1;
  // The list belongs to the record and is cleared here, so candidates left by an earlier reader
  // are lost.
  CFrTPPTppStrList& list = *record->candidates;
  ResetCandidates(&list);
  CFrTPPTelephoneSide phone;
  bool marker_flag = false;
  uint32_t at = 0;
  const int32_t marker_length = CFrTPP_IsTelephone_Marker(&phone.marker, token, text, offset);
  // A marker is not enough by itself: with no digit group after it the result is -1 and the marker
  // is not consumed.
  if (marker_length > 0) {
    marker_flag = true;
    at = static_cast<uint32_t>(marker_length);
  }

  int32_t n = 0;
  int32_t groups = 0;
  while (n < kMaxPhoneEntries) {
    CFrTPPToken current{};
    const uint32_t used = GetEojeolSameType(&current, text + at, offset + at, kModeTelephone);
    if (used == 0 || current.type == kTokenEnd || current.length == 0) break;
    // The plus sign is kept out of the list, so n stays 0 and the patterns need no form for it.
    if (n == 0 && !Filled(phone.plus) && IsSingleSign(current, '+')) {
      FillEntry(&phone.plus, current, '+');
      at += used;
      CFrTPPToken first{};
      GetEojeolSameType(&first, text + at, offset + at, kModeTelephone);
      // Only a look ahead: the position does not move, and the next round reads the same digits as
      // the first entry. "+ 1" with a blank is refused.
      if (!IsDigitsText(first.text) || first.blanks != 0) return -1;
      continue;
    }
    CFrTPPTppStr& entry = list.items[n];
    if (current.length == 1 && std::strchr("()/-.", current.text[0]) != nullptr) {
      FillEntry(&entry, current, static_cast<uint8_t>(current.text[0]));
    } else if (IsDigitsText(current.text) && current.type == kTokenNumber) {
      FillEntry(&entry, current, 'N');
      ++groups;
    } else {
      // Any other token ends the number; a comma is left for CFrTPP_IsTelephone_Extension to
      // examine.
      break;
    }
    at += used;
    entry.next = text + at;
    ++n;
  }
  if (groups == 0) return -1;

  // Drops entries from the end until a row fits, so the longest matching shape wins. Entries
  // "N-N-N." lose the period and match row 12.
  while (n > 0) {
    const int32_t row = MatchRow(list, n, groups);
    if (row < 0) {
      // The group count must shrink with n, since MatchRow chooses its rows by both.
      if (list.items[n - 1].kind == 'N') --groups;
      --n;
      continue;
    }
    list.count = n;
    // Measured from offset, so it takes in the marker, the plus sign and leading blanks.
    auto length = static_cast<uint32_t>(list.items[n - 1].end - offset);
    // The search for clues is limited to these two rows because the flag changes the length check
    // for them alone.
    if ((row == kRowNN || row == kRowNDashN) && !marker_flag &&
        CFrTPP_IsTelePhone_CLUE(text, offset, 'B', length) == 1) {
      marker_flag = true;
    }
    const int32_t ext = CFrTPP_IsTelephone_Extension(&phone.ext_word, &phone.ext_number, text + length, offset + length);
    if (ext > 0) length += static_cast<uint32_t>(ext);
    // A shape with wrong lengths ends the attempt; no shorter shape is tried.
    if (CFrTPP_IsTelephonePattern(list, row, marker_flag ? 1 : 0) == 0) return -1;
    if (CFrTPP_Telephone_Insert2Sent(record, list, phone, row) == 0) return 0;
    return static_cast<int32_t>(length);
  }
  return -1;
}

// The output is emptied even when there are no digits, so the caller never reads an old value.
void Convert2PhoneNum(char* out, size_t capacity, const char* digits) {
  if (out == nullptr || capacity == 0) return;
  out[0] = '\0';
  if (digits == nullptr || digits[0] == '\0') return;
  const size_t length = std::strlen(digits);
  const bool all_digits = IsDigitsText(digits);
  // A leading zero rules out the cardinal, which would lose it: "05" is read digit by digit, "14"
  // as fourteen.
  if (all_digits && length == 2 && digits[0] != '0') {
    Convert2Cardinal(out, capacity, digits, kGenderNone);
  } else if (all_digits && length == 3 && digits[0] != '0' && digits[1] == '0' && digits[2] == '0') {
    Convert2Cardinal(out, capacity, digits, kGenderNone);
  } else if (all_digits && length == 4) {
    Convert2AddressNum(out, capacity, digits, kGenderNone);
  } else {
    // A group of three is said digit by digit in Québec ("cinq un quatre"
    // for 514, "cinq cinq cinq").
    Convert2Digit(out, capacity, digits);
  }
}

}  // namespace qx::cfr
