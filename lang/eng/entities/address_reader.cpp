// The street address and post-office box readers, and the address
// recogniser that tries them after the state and city readers. The street
// reader uses the sentence's candidate list as its work list: at most 6
// items, each with its class letter (its pattern digit below), offsets,
// comma and period marks, text and the words to speak (`expansion`).
#include "lang/eng/entities/address_reader.h"

#include <cstdlib>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/address_tables.h"
#include "lang/eng/entities/city_state_reader.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// Bounds the scan loop, which is the guard AddItem relies on, and sizes the comma and pattern
// arrays. RowsFor has entries for lengths up to 6 only, so a larger limit needs new pattern rows
// as well.
constexpr int32_t kMaxStreetItems = 6;

// Names that look like a street but are products or people: a car's make,
// model and trim and a camcorder format ending in a street-type
// abbreviation, a surname before one, and car models with a trim.
struct ThreeWords {
  const char* words[3];
};
constexpr ThreeWords kProductNames[] = {{{"Ford", "Focus", "St"}}, {{"Sony", "Mini", "Dv"}}};
// Refused before an abbreviated type even when a preposition precedes: "Baker St" fails in row 26,
// "Baker Street" does not, because its type is written in full.
constexpr const char* kSurname = "Baker";
constexpr const char* kVehicleNames[] = {"Fiesta", "Focus", "Puma"};
constexpr const char* kCamcorderWords[] = {"Mini", "Dv"};
// Types that a single name cannot carry without a preposition before it: "Main St" is refused in
// row 26, "on Main St" is accepted.
constexpr const char* kNotAloneAbbreviations[] = {"ct", "dvd", "dr", "st"};

// AddItem leaves the comma mark, the period flag and, without a name, the expansion untouched, so
// it depends on this zeroing. The capacity is wiped too and has to be put back.
void ClearList(EngTPPTppStrList* list) {
  std::memset(list, 0, sizeof *list);
  list->capacity = kTppStrListCapacity;
}

// Cuts the text to size - 1 bytes and always terminates it. `size` must be at least 1, and the two
// buffers must not overlap because of the memcpy.
void CopyText(char* out, size_t size, const char* text) {
  const size_t n = strnlen(text, size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

bool Is(const char* a, const char* b) { return zr_strcasecmp(a, b) == 0; }

bool IsLettersToken(const EngTPPToken& token) { return token.type == kTokenLetters && token.length > 0; }
bool IsCapitalWord(const EngTPPToken& token) { return IsLettersToken(token) && TppIsUpper(token.text[0]); }

// Digits are not capitals and an empty text gives false, which is why StreetTypeMayBeCapitals asks
// for a digit token separately.
bool IsAllCapitals(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (!TppIsUpper(*p)) return false;
  }
  return text[0] != '\0';
}

// A street type's abbreviation in capitals ("ST", "UN") belongs to an
// address written in capitals ("123 MAIN ST"), or stands behind a number;
// behind a name of lower-case letters it is a word of its own ("the UN
// Security Council", "The US team").
bool StreetTypeMayBeCapitals(const EngTPPToken& token, const EngTPPTppStr* last) {
  // Only texts of two or more capitals are in doubt; "St" passes at once. "ST" with no item before
  // it is refused, and after "MAIN" or "123" it is accepted.
  if (token.length < 2 || !IsAllCapitals(token.text)) return true;
  return last != nullptr && (last->token_type == kTokenDigits || IsAllCapitals(last->text));
}

// The street types said without a period after a name alone ("Elm Ave",
// "Main St"); the rarer ones of the postal list ("Bot" bottom, "Hl" hill,
// "Un" union) are words there unless a number or a period marks the address
// ("the Telegram Bot API").
bool IsCommonStreetType(const char* text) {
  static constexpr const char* kCommon[] = {"ave", "blvd", "cir", "ct",   "dr",  "expy", "fwy", "hwy", "ln",
                                            "pkwy", "pl",  "rd",  "sq", "st", "ter", "tpke", "trl", "way"};
  for (const char* type : kCommon) {
    if (zr_strcasecmp(text, type) == 0) return true;
  }
  return false;
}

// A street named after a state by its abbreviation: the state's name when
// the abbreviation, a period and a street type follow one another ("Mass.
// Ave." Massachusetts Avenue, "Conn. Ave."); null otherwise.
const char* StateStreetName(EngTPPSent* sentence, const EngTPPToken& token, const char* base, uint32_t* taken) {
  if (!IsCapitalWord(token)) return nullptr;
  const int32_t row = BinSearchStrMapTable(ENGTPP_USA_STATE_GPO_TBL, token.text, ENGTPP_USA_STATE_GPO_TBLLEN, 'I');
  if (row < 0) return nullptr;
  // The abbreviation's value is a row number of the state table written as digits, so it is
  // checked against that table's length before use.
  const int32_t state = std::atoi(ENGTPP_USA_STATE_GPO_TBL[row].value);
  if (state < 0 || state >= ENGTPP_USA_STATE_TBLLEN) return nullptr;
  // The period must touch the abbreviation; without it the word goes on to the other item kinds.
  const EngTPPToken period = ReadToken(sentence, base + token.end, token.end, kScanAddress);
  if (!(period.blanks == 0 && period.length == 1 && period.text[0] == '.')) return nullptr;
  const EngTPPToken type = ReadToken(sentence, base + period.end, period.end, kScanAddress);
  if (!IsCapitalWord(type) || type.blanks == 0 || type.blanks > 2) return nullptr;
  if (BinSearchTextDic(EngTppDic.street_abbr, type.text) < 0 && BinSearchTextDic(EngTppDic.street_full, type.text) < 0) {
    return nullptr;
  }
  *taken = period.end - token.start + token.blanks;
  return ENGTPP_USA_STATE_TBL[state].value;
}

// Two periods in a row count as one mark, but a blank before the period or a longer run does not.
bool IsPeriodMark(const EngTPPToken& token) {
  return token.blanks == 0 && token.length >= 1 && token.length <= 2 && token.text[0] == '.' &&
         (token.length == 1 || token.text[1] == '.');
}

// The pattern digit of an item's class letter.
char PatternDigit(uint8_t class_letter) {
  switch (class_letter) {
    case '1': return '1';
    case 'd': case 'D': return '2';
    case '3': return '3';
    case 'O': case 'S': case '4': case 'N': return '4';
    case 's': return '5';
    case 'a': case 'A': case '6': return '6';
    case '7': return '7';
    default: return '0';
  }
}

EngTPPTppStr* AddItem(EngTPPTppStrList* list, const EngTPPToken& token, const char* base, uint8_t class_letter,
                      const char* name) {
  // The count is not checked against the capacity here; the caller's loop must have room for one
  // more item.
  EngTPPTppStr& item = list->items[list->count++];
  item.blanks = token.blanks;
  item.start = token.start;
  item.end = token.end;
  item.length = token.length;
  item.token_type = static_cast<uint8_t>(token.type);
  // A token marked by the user dictionary still takes part in the pattern under its class, but
  // EngTPP_Address_Insert2Sent tries the dictionary's reading first.
  item.reader_flag = token.userdict_mark != 0 ? 'Y' : 0;
  item.class_letter = class_letter;
  // Points into the caller's text, which must outlive the list. Later steps get the start of the
  // text back as `input - start`.
  item.input = base + token.start;
  CopyText(item.text, sizeof item.text, token.text);
  if (name != nullptr) CopyText(item.expansion, sizeof item.expansion, name);
  return &item;
}

// A number that can be a date field: digits, digits after an apostrophe
// ("'98"), or an ordinal of a day ("5th", "31st").
bool IsDateNumber(const char* text) {
  if (IsAllDigit(text) == 1) return true;
  const size_t n = std::strlen(text);
  if (n >= 2 && text[0] == '\'' && IsAllDigit(text + 1) == 1) return true;
  // Three or four characters hold "5th" to "31st". The digits are then summed up and held to 1 to
  // 31, so "32nd" and "86th" are not days.
  if (n >= 3 && n <= 4 && IsOrdinalNumber(text) == 1) {
    int32_t day = 0;
    for (const char* p = text; TppIsDigit(*p); ++p) day = day * 10 + (*p - '0');
    return day >= 1 && day <= 31;
  }
  return false;
}

// The one-character connectors of a unit-number range, with the long dash
// (0x97) that the scanner writes as "--".
bool IsRangeSign(const EngTPPToken& token, const char* base) {
  if (IsOneSign(token, '-') || IsOneSign(token, '/') || IsOneSign(token, '~')) return true;
  // The source byte is tested because the token's text no longer shows it; the length of one is
  // measured in the source too.
  return token.type == kTokenSigns && static_cast<uint8_t>(base[token.start]) == 0x97 &&
         token.end == token.start + 1;
}

bool SameSign(const EngTPPToken& a, const EngTPPToken& b, const char* base) {
  // Compares the source bytes, not the token texts, so different dashes do not count as the same
  // sign.
  return a.end - a.start == 1 && b.end - b.start == 1 && base[a.start] == base[b.start];
}

// The rows of the pattern table compared for the kind of the first item and
// the candidate's (counted) length: first and last row, or -1.
struct RowRange {
  // Both ends are inclusive indexes into ENGTPP_ADDRESS_PTN_TBL; a negative `first` means no
  // pattern has that length.
  int32_t first;
  int32_t last;
};
// The ranges follow the order of the pattern table, and the case numbers in
// EngTPP_IsAddressPattern are the same rows. Inserting or moving a row means changing all three.
// Kind '2' has no range because its one pattern is tested directly by the street reader.
RowRange RowsFor(char kind, size_t length) {
  switch (kind) {
    case '1': {
      // Indexed by the counted length: a candidate of 4 digits starting with '1' is compared with
      // rows 7 to 12, one of 2 digits with row 17 alone.
      static constexpr RowRange kRows[] = {{-1, -1}, {-1, -1}, {17, 17}, {13, 16}, {7, 12}, {3, 6}, {0, 2}};
      return length < std::size(kRows) ? kRows[length] : RowRange{-1, -1};
    }
    case '3': {
      static constexpr RowRange kRows[] = {{-1, -1}, {-1, -1}, {20, 20}, {19, 19}, {18, 18}};
      return length < std::size(kRows) ? kRows[length] : RowRange{-1, -1};
    }
    case '4': {
      static constexpr RowRange kRows[] = {{-1, -1}, {-1, -1}, {25, 27}, {23, 24}, {22, 22}, {-1, -1}, {21, 21}};
      return length < std::size(kRows) ? kRows[length] : RowRange{-1, -1};
    }
    case '5': return length == 3 ? RowRange{28, 28} : RowRange{-1, -1};
    case '6': return length == 2 ? RowRange{29, 29} : RowRange{-1, -1};
    default: return {-1, -1};
  }
}

// Words of a post-office box and the box number after it.
int32_t WritePOB(EngTPPSent* sentence, const char* base, uint32_t start, uint32_t end, uint32_t at,
                 uint32_t offset) {
  // `start` and `end` are the source span of the phrase, while `at` is where the number is looked
  // for and may lie past a period. A result of 0 means the sentence took no words and is passed up
  // as a failure.
  if (InsertString2Sent(sentence, "P.O Box", start, end, 'A', 'D', kCategoryAddress) == 0) return 0;
  const EngTPPToken number = ReadToken(sentence, base + at, at, kScanAddress);
  // The number is optional. If it is too far away, not plain digits or marked by the user
  // dictionary, the box is still read and the number is left for the next reader.
  if (TokenExists(number) && IsAllDigit(number.text) == 1 && number.blanks <= 2 && number.userdict_mark == 0) {
    char words[kReadingSize];
    Convert2AddressNum_USA(words, number.text);
    if (InsertString2Sent(sentence, words, number.start, number.end, 'D', 'D', kCategoryAddress) == 0) return 0;
    at += number.consumed;
  }
  return static_cast<int32_t>(at - offset);
}

}  // namespace

// Gives the length taken from `offset`, 0 when a word could not be written, or -1 when this is no
// box. The phrase table is tried first, then the spellings in one token, then "P.O" and "Box" as
// two tokens.
int32_t EngTPP_IsPOB(EngTPPSent* sentence, const char* text, uint32_t offset) {
  // Shifts the pointer so that offsets of the whole text index it directly; the other readers here
  // do the same.
  const char* base = text - offset;
  const EngTPPToken first = ReadToken(sentence, text, offset, kScanAddress);
  if (!IsLettersToken(first) || first.userdict_mark != 0) return -1;
  // Goes in as the first token's length and comes back as the length of the whole phrase found.
  uint32_t position = first.end - first.start;
  if (BinSearchMultiStrTable(ENGTPP_POB_TBL, first.text, base + first.start, first.start, &position,
                             ENGTPP_POB_TBLLEN, 'I', sentence->user_dict) >= 0) {
    const uint32_t end = first.start + position;
    if (InsertString2Sent(sentence, "Postoffice Box", first.start, end, 'A', 'D', kCategoryAddress) == 0) return 0;
    // The box number after the phrase.
    const EngTPPToken number = ReadToken(sentence, base + end, end, kScanAddress);
    uint32_t at = end;
    if (TokenExists(number) && IsAllDigit(number.text) == 1 && number.blanks <= 2 && number.userdict_mark == 0) {
      char words[kReadingSize];
      Convert2AddressNum_USA(words, number.text);
      if (InsertString2Sent(sentence, words, number.start, number.end, 'D', 'D', kCategoryAddress) == 0) return 0;
      at += number.consumed;
    }
    return static_cast<int32_t>(at - offset);
  }
  uint32_t at = offset + first.consumed;
  if (Is(first.text, "P.O.Box") || Is(first.text, "P.O.B") || Is(first.text, "POB")) {
    const EngTPPToken period = ReadToken(sentence, base + at, at, kScanAddress);
    // A closing period is a token of its own here. It is passed over, but stays outside the source
    // span of the written words.
    if (IsPeriodMark(period)) at += period.consumed;
    return WritePOB(sentence, base, first.start, first.end, at, offset);
  }
  if (!Is(first.text, "P.O")) return -1;
  EngTPPToken next = ReadToken(sentence, base + at, at, kScanAddress);
  if (IsPeriodMark(next)) {
    at += next.consumed;
    next = ReadToken(sentence, base + at, at, kScanAddress);
  }
  // "Box" may stand up to two blanks away. Without it, "P.O" alone is not a post-office box and
  // nothing has been written yet.
  if (!TokenExists(next) || next.userdict_mark != 0 || next.blanks > 2 || !Is(next.text, "Box")) return -1;
  at += next.consumed;
  return WritePOB(sentence, base, first.start, next.end, at, offset);
}

// Looks back for "at", "on" or "onto" directly before the address, or with an article between, as
// in "on the". `flag` is only ever set to 1, so the caller must clear it first; the street reader
// uses the flag and ignores the result.
int32_t EngTPP_IsAddress_F0(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t* flag) {
  if (sentence->word_count < 1) return 0;
  char words[2 * kPrevTokenTextSize];
  const uint32_t distance = GetMultiPrevEojeol(words, text - offset, text, 2);
  if (distance == 0 || distance > offset) return 0;
  EngTPPToken prevprev;
  EngTPPToken prev;
  if (GetPrevPrevToken(&prevprev, &prev, words, offset - distance, kScanAddress) != 1) return 0;
  const EngTPPWord& last = sentence->words[sentence->word_count - 1];
  // The word found in the raw text must be the last one written to the sentence, and at most one
  // character may lie between it and the address. Otherwise the preposition belongs to something
  // else.
  if (prev.end != last.end || prev.end > offset || offset - prev.end > 1) return 0;
  auto preposition = [](const EngTPPToken& token) {
    return IsLettersToken(token) && (Is(token.text, "at") || Is(token.text, "on") || Is(token.text, "onto"));
  };
  const bool article = IsLettersToken(prev) && (Is(prev.text, "the") || Is(prev.text, "a") || Is(prev.text, "an"));
  if ((article && preposition(prevprev)) || preposition(prev)) {
    *flag = 1;
    return 1;
  }
  return 0;
}

// Applies the checks that the digits cannot express to the matched row; rows without a case are
// accepted. Rows 16 and 18 also change what will be spoken, so this must run before the items are
// written.
int32_t EngTPP_IsAddressPattern(EngTPPTppStrList* list, int32_t row, int32_t flag) {
  EngTPPTppStr* items = list->items;
  switch (row) {
    case 12: return items[3].class_letter == 'S' ? 1 : 0;
    case 16:
      if (Is(items[2].text, "ST")) CopyText(items[2].expansion, kTppStrExpansionSize, "Street");
      return 1;
    // A number and one word make an address only if that word is a full street type. "12 Main" is
    // refused, since "Main" has letter '4' although its digit is the same.
    case 17: return items[1].class_letter == 'S' ? 1 : 0;
    case 18:
      // "ST" before a highway is the state, not the meaning its prefix entry gives: "ST HWY 5"
      // starts with "State".
      if (Is(items[0].text, "ST") && Is(items[1].expansion, "highway")) {
        CopyText(items[0].expansion, kTppStrExpansionSize, "State");
      }
      return 1;
    case 23:
      // After a preposition a product's name is unlikely, so the list is skipped.
      if (flag != 0) return 1;
      for (const ThreeWords& name : kProductNames) {
        if (Is(items[0].text, name.words[0]) && Is(items[1].text, name.words[1]) && Is(items[2].text, name.words[2])) {
          return 0;
        }
      }
      return 1;
    case 24: return Is(items[1].text, "highway") ? 1 : 0;
    case 25: return items[0].class_letter == 'O' ? 1 : 0;
    case 26: {
      // The order matters: the surname is refused whatever comes before it, a preposition then
      // accepts everything else, and the remaining refusals apply to names standing alone. "Focus
      // St" fails, "on Focus St" passes, and "Elm Ave" passes either way.
      const bool abbreviation = items[1].class_letter == 's';
      if (Is(items[0].text, kSurname) && abbreviation) return 0;
      if (flag != 0) return 1;
      for (const char* vehicle : kVehicleNames) {
        if (Is(items[0].text, vehicle) && abbreviation) return 0;
      }
      if (Is(items[0].text, kCamcorderWords[0]) && Is(items[1].text, kCamcorderWords[1]) && abbreviation) return 0;
      for (const char* word : kNotAloneAbbreviations) {
        if (Is(items[1].text, word)) return 0;
      }
      return 1;
    }
    case 27:
      // The word may be in the text or only in the expansion: "Hwy" keeps its own text and carries
      // "highway" as its expansion.
      return (Is(items[0].text, "highway") || Is(items[0].expansion, "highway")) && items[0].class_letter != 'A' ? 1 : 0;
    // A unit word written in full does not open an address on its own with a number; an
    // abbreviated one such as "Apt" does.
    case 29: return items[0].class_letter != 'A' ? 1 : 0;
    default: return 1;
  }
}

// Measures a unit number, or a pair such as "4 or 5" or "5-7", without writing anything. The
// result is the length from `offset`, or -1 when the text is no unit number, which makes the
// street scan stop there.
int32_t EngTPP_IsSecondaryAddressNums(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  const char* base = text - offset;
  const EngTPPToken first = ReadToken(sentence, text, offset, kScanSecondaryAddress);
  *token = first;
  if (!TokenExists(first) || first.blanks > 1) return -1;
  // A unit is one letter or a digit token, so "B" and "12" qualify and "Main" does not.
  if (!((first.type == kTokenLetters && first.length == 1) || first.type == kTokenDigits)) return -1;
  const int32_t alone = static_cast<int32_t>(first.end - offset);
  uint32_t at = offset + first.consumed;
  const EngTPPToken connector = ReadToken(sentence, base + at, at, kScanSecondaryAddress);
  if (!TokenExists(connector) || connector.blanks > 1) return alone;
  const bool joins = (IsLettersToken(connector) && (Is(connector.text, "or") || Is(connector.text, "and"))) ||
                     IsOneSign(connector, '&');
  const bool range = IsRangeSign(connector, base);
  if (!joins && !range) return alone;
  at += connector.consumed;
  const EngTPPToken second = ReadToken(sentence, base + at, at, kScanSecondaryAddress);
  // The blanks must match on both sides of the connector: "5-7" and "5 - 7" are pairs, but "5 -7"
  // refuses the whole reading instead of falling back to the 5.
  if (!TokenExists(second) || (second.type != kTokenLetters && second.type != kTokenDigits) ||
      second.blanks != connector.blanks) {
    return -1;
  }
  const int32_t both = static_cast<int32_t>(second.end - offset);
  // Pairs with a word or "&" end here; only ranges can be part of a longer series or a date.
  if (joins) return both;
  at += second.consumed;
  const EngTPPToken after = ReadToken(sentence, base + at, at, kScanSecondaryAddress);
  if (!TokenExists(after) || after.blanks != connector.blanks) return both;
  if (SameSign(after, connector, base)) return -1;  // "5-7-9"
  // A different sign after the range matters only if both numbers could be date fields; the third
  // must fit as well before the reading is given up.
  if ((IsOneSign(after, '-') || IsOneSign(after, '/')) && IsDateNumber(first.text) && IsDateNumber(second.text)) {
    at += after.consumed;
    const EngTPPToken third = ReadToken(sentence, base + at, at, kScanSecondaryAddress);
    if (TokenExists(third) && IsDateNumber(third.text)) return -1;  // "12-5/03" is a date
  }
  return both;
}

// Scans the item's source again, because its text is only a placeholder and the numbers and
// connectors were never stored. Gives 0 as soon as a word cannot be written.
int32_t EngTPP_Address_InsertSecondaryAddressNums(EngTPPSent* sentence, const EngTPPTppStr* item) {
  const char* base = item->input - item->start;
  uint32_t at = item->start;
  while (at < item->end) {
    const EngTPPToken token = ReadToken(sentence, base + at, at, kScanGeneral);
    if (!TokenExists(token) || token.start >= item->end) break;
    // Stays 1 for a sign that no branch below handles, so it is passed over without a word.
    int32_t written = 1;
    if (token.userdict_mark != 0) {
      // Three outcomes: 0 is a failure, a positive length means the entry has been written, and a
      // negative one falls through to the normal reading.
      const int32_t taken = EngTPP_IsUserDic(sentence, base + token.start, token.start, token.end);
      if (taken == 0) return 0;
      if (taken > 0) {
        at += token.consumed;
        continue;
      }
    }
    // The dashes 0x96 and 0x97 are recognised by their source byte, since the token's text may be
    // a different spelling.
    const auto first = static_cast<uint8_t>(base[token.start]);
    if (token.type == kTokenLetters) {
      written = InsertWord2Sent(sentence, token.text, token.start, token.end, 'A', token.length == 1 ? 'S' : 'D',
                                kCategoryAddress);
    } else if (token.type == kTokenDigits) {
      char words[kReadingSize];
      if (IsOrdinalNumber(token.text) == 1) {
        Convert2Ordinal(words, token.text);
      } else {
        Convert2AddressNum_USA(words, token.text);
      }
      written = InsertString2Sent(sentence, words, token.start, token.end, 'D', 'D', kCategoryAddress);
    } else if (IsOneSign(token, '&') || IsOneSign(token, '/')) {
      // A slash is spoken as "and" but a dash as "to": "5/7" joins two units, "5-7" is a range.
      written = InsertWord2Sent(sentence, "and", token.start, token.end, 'A', 'D', kCategoryAddress);
    } else if (IsOneSign(token, '-') || IsOneSign(token, '~') || first == 0x96 || first == 0x97) {
      written = InsertWord2Sent(sentence, "to", token.start, token.end, 'A', 'D', kCategoryAddress);
    }
    if (written == 0) return 0;
    at += token.consumed;
  }
  return 1;
}

// Writes the first `count` items in order, so the caller must cut the list to the matched
// candidate first. Words already written stay in the sentence when a later item fails and 0 is
// returned.
int32_t EngTPP_Address_Insert2Sent(EngTPPSent* sentence) {
  const EngTPPTppStrList* list = sentence->candidates.get();
  if (list == nullptr) return 1;
  for (int32_t i = 0; i < list->count; ++i) {
    const EngTPPTppStr& item = list->items[i];
    const int32_t before = sentence->word_count;
    int32_t written = -1;
    if (item.reader_flag == 'Y') {
      const char* base = item.input - item.start;
      written = EngTPP_IsUserDic(sentence, base + item.start, item.start, item.end);
      // The dictionary gives a length; it is reduced to 1 so that only 0 means failure and a
      // negative value still leads to the normal reading below.
      if (written > 0) written = 1;
    }
    if (written < 0) {
      switch (item.class_letter) {
        case '1':
          written = InsertString2Sent(sentence, item.expansion, item.start, item.end, 'D', 'D', kCategoryAddress);
          break;
        // Names and full street types are written from their own text; an item of class '4' has no
        // expansion at all.
        case '4': case 'S':
          written = InsertWord2Sent(sentence, item.text, item.start, item.end, 'A', 'D', kCategoryAddress);
          break;
        case '7': written = EngTPP_Address_InsertSecondaryAddressNums(sentence, &item); break;
        // Directions, prefixes, ordinals, abbreviations, unit words and the number sign are all
        // spoken through the expansion.
        default:
          written = InsertString2Sent(sentence, item.expansion, item.start, item.end, 'A', 'D', kCategoryAddress);
          break;
      }
    }
    if (written == 0) return 0;
    // The comma becomes a boundary on the item's last word. The count check keeps it off an
    // earlier item's word when this one wrote nothing.
    if (item.mark != 0 && sentence->word_count > before) {
      sentence->words[sentence->word_count - 1].boundary = kBoundaryComma;
    }
  }
  return 1;
}

// Works in three steps: collects up to 6 classed items, looks for the longest leading run whose
// digits form a known pattern, then writes that run and lets the city reader go on behind it.
// Gives the length taken, 0 when writing failed, or -1 for no address. Items are not written
// before a pattern has matched, so -1 adds no words.
int32_t EngTPP_IsPrimaryNSecondaryAddress(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text,
                                          uint32_t offset) {
  EngTPPTppStrList* list = sentence->candidates.get();
  if (list == nullptr) return -1;
  ClearList(list);
  int32_t flag = 0;
  EngTPP_IsAddress_F0(sentence, text, offset, &flag);
  const char* base = text - offset;
  // Where the comma behind each item ends, so that a candidate ending with that item takes its
  // comma along.
  uint32_t comma_end[kMaxStreetItems] = {};
  // Once the street has a name, prefixes and state names are no longer tried. In "5 Main St" this
  // keeps "St" from being read as a prefix after "Main".
  bool name_taken = false;
  uint32_t at = offset;
  while (list->count < kMaxStreetItems) {
    const EngTPPToken token = ReadToken(sentence, base + at, at, kScanAddress);
    if (!TokenExists(token)) break;
    // A wide gap ends the address, but a line break may be wider, since addresses are often
    // written over several lines.
    if (token.blanks > 2 && token.newline == 0) break;
    EngTPPTppStr* last = list->count > 0 ? &list->items[list->count - 1] : nullptr;
    const uint8_t c = last != nullptr ? last->class_letter : 0;
    const char digit = PatternDigit(c);
    // The period belongs to the abbreviation before it and makes no item. It is taken once and
    // only before a comma; the flag later lets a rare street type count.
    if (last != nullptr && IsPeriodMark(token) && (c == 'a' || c == 'd' || c == 's' || c == '3' || c == 'N') &&
        last->period_flag == 0 && last->mark == 0) {
      last->period_flag = 1;
      at += token.consumed;
      continue;
    }
    // A comma is kept as a mark on the item, so "123 Main St, Apt 4" has the same pattern with or
    // without it. A second comma is not taken and ends the scan.
    if (last != nullptr && IsOneSign(token, ',') && (digit == '2' || digit == '4' || digit == '5') &&
        last->mark == 0) {
      last->mark = 1;
      comma_end[list->count - 1] = token.end;
      at += token.consumed;
      continue;
    }
    const bool digits_only = token.type == kTokenDigits && IsAllDigit(token.text) == 1;
    char words[kReadingSize];
    int32_t row = -1;
    const char* state = nullptr;
    // A plain number is a house number only at the start, or a road number right after "highway".
    // After a unit word it falls through to the unit-number branch.
    if (digits_only && (last == nullptr || (c == 'S' && Is(last->text, "highway")) ||
                        (c == 'N' && Is(last->expansion, "highway")))) {
      Convert2AddressNum_USA(words, token.text);
      AddItem(list, token, base, '1', words);
    } else if ((last != nullptr || IsAllCapitals(token.text)) && IsCapitalWord(token) &&
               (row = BinSearchStrMapTable(ENGTPP_DIRECTION_ABBR_TBL, token.text, ENGTPP_DIRECTION_ABBR_TBLLEN,
                                           'I')) >= 0) {
      // First only in capitals: "E 86th St." East Eighty-sixth Street.
      AddItem(list, token, base, 'd', ENGTPP_DIRECTION_ABBR_TBL[row].value);
    } else if (last != nullptr && IsCapitalWord(token) &&
               (row = BinSearchStrTable(ENGTPP_DIRECTION_FULL_TBL, token.text, ENGTPP_DIRECTION_FULL_TBLLEN,
                                        'I')) >= 0) {
      AddItem(list, token, base, 'D', ENGTPP_DIRECTION_FULL_TBL[row]);
    } else if (!name_taken && IsCapitalWord(token) &&
               (row = BinSearchStrMapTable(ENGTPP_STREET_PREFIX_ABBR_TBL, token.text,
                                           ENGTPP_STREET_PREFIX_ABBR_TBLLEN, 'I')) >= 0) {
      // Comes before the street types, so an abbreviation listed in both tables is a prefix until
      // a name has been taken.
      AddItem(list, token, base, '3', ENGTPP_STREET_PREFIX_ABBR_TBL[row].value);
    } else if (token.type == kTokenDigits && IsOrdinalNumber(token.text) == 1) {
      Convert2Ordinal(words, token.text);
      AddItem(list, token, base, 'O', words);
      name_taken = true;
    } else if (uint32_t state_taken = 0; !name_taken && (last == nullptr || last->mark == 0) &&
                                         (state = StateStreetName(sentence, token, base, &state_taken)) != nullptr) {
      // The period was already consumed along with the abbreviation, so the scan moves on by
      // `state_taken` and skips the common step at the end of the loop.
      AddItem(list, token, base, 'N', state);
      name_taken = true;
      at += state_taken;
      continue;
    } else if (IsLettersToken(token) && (last == nullptr || last->mark == 0) &&
               StreetTypeMayBeCapitals(token, last) && BinSearchTextDic(EngTppDic.street_full, token.text) < 0 &&
               ((IsCapitalWord(token) && (row = BinSearchTextDic(EngTppDic.street_abbr, token.text)) >= 0))) {
      // The following word decides whether this type is part of the name. It must be exactly one
      // blank away, so a period after the abbreviation rules this out.
      const EngTPPToken after = ReadToken(sentence, base + token.end, token.end, kScanAddress);
      if (last == nullptr && Is(EngTppDic.street_abbr->Value(row), "highway")) {
        // "Hwy. 1" opens an address as the word "highway" does.
        AddItem(list, token, base, 'N', "highway");
        name_taken = true;
      } else if (last != nullptr && IsCapitalWord(after) && after.blanks == 1 &&
                 (BinSearchTextDic(EngTppDic.street_abbr, after.text) >= 0 ||
                  BinSearchTextDic(EngTppDic.street_full, after.text) >= 0)) {
        // A street type before another is a word of the street's name, as
        // if written out: "Tottenham Ct Rd" Tottenham Court Road.
        AddItem(list, token, base, 'N', EngTppDic.street_abbr->Value(row));
        name_taken = true;
      } else {
        // Here the type closes the street, as in "5 Elm Ave", with digit 5 instead of the 4 of a
        // name word.
        AddItem(list, token, base, 's', EngTppDic.street_abbr->Value(row));
      }
    } else if (IsLettersToken(token) && (last == nullptr || last->mark == 0) &&
               (row = BinSearchTextDic(EngTppDic.street_full, token.text)) >= 0) {
      AddItem(list, token, base, 'S', EngTppDic.street_full->Key(row));
      name_taken = true;
    } else if (IsLettersToken(token) &&
               (row = BinSearchStrMapTable(ENGTPP_STREET_SECONDARY_NUM_ABBR_TBL, token.text,
                                           ENGTPP_STREET_SECONDARY_NUM_ABBR_TBLLEN, 'I')) >= 0) {
      AddItem(list, token, base, 'a', ENGTPP_STREET_SECONDARY_NUM_ABBR_TBL[row].value);
    } else if (IsLettersToken(token) &&
               (row = BinSearchStrTable(ENGTPP_STREET_SECONDARY_NUM_FULL_TBL, token.text,
                                        ENGTPP_STREET_SECONDARY_NUM_FULL_TBLLEN, 'I')) >= 0) {
      AddItem(list, token, base, 'A', ENGTPP_STREET_SECONDARY_NUM_FULL_TBL[row]);
    } else if (IsLettersToken(token) &&
               (row = BinSearchStrMapTable(ENGTPP_STREET_SECONDARY_NONUM_ABBR_TBL, token.text,
                                           ENGTPP_STREET_SECONDARY_NONUM_ABBR_TBLLEN, 'I')) >= 0) {
      AddItem(list, token, base, 'a', ENGTPP_STREET_SECONDARY_NONUM_ABBR_TBL[row].value);
    } else if (IsLettersToken(token) &&
               (row = BinSearchStrTable(ENGTPP_STREET_SECONDARY_NONUM_FULL_TBL, token.text,
                                        ENGTPP_STREET_SECONDARY_NONUM_FULL_TBLLEN, 'I')) >= 0) {
      AddItem(list, token, base, 'A', ENGTPP_STREET_SECONDARY_NONUM_FULL_TBL[row]);
    } else if (last != nullptr && IsOneSign(token, '#') && (c == 'a' || c == 'A') &&
               std::strstr(last->expansion, "number") == nullptr) {
      // "Apt. #12": the unit and its number sign read as one, "Apartment
      // number".
      char unit[kTppStrExpansionSize];
      // Built in a separate buffer because the expansion is both source and target. The test for
      // "number" above keeps a second sign from adding the word again.
      CopyText(unit, sizeof unit, last->expansion[0] != '\0' ? last->expansion : last->text);
      MyStr_T(unit, " number");
      CopyText(last->expansion, kTppStrExpansionSize, unit);
      at += token.consumed;
      continue;
    } else if (last != nullptr && IsOneSign(token, '#')) {
      // After any other item the sign stands for the unit word itself, and class '6' makes the
      // scan expect a unit number next.
      AddItem(list, token, base, '6', "number");
    } else if (last != nullptr && IsLettersToken(token) && Is(token.text, "NO")) {
      // Compared without case, so "No" counts as well; class 'a' lets its period be taken on the
      // next round.
      AddItem(list, token, base, 'a', "number");
    } else if (digit == '6') {
      EngTPPToken first;
      const int32_t length = EngTPP_IsSecondaryAddressNums(sentence, &first, base + at, at);
      // No usable unit number: the scan stops, and the items so far are still tried as an address.
      if (length < 0) break;
      EngTPPTppStr* item = AddItem(list, token, base, '7', nullptr);
      CopyText(item->text, sizeof item->text, "NUMS");
      // The item was made from the first token only; its end is moved to cover the whole pair or
      // range, which is what the writer scans again.
      item->end = at + static_cast<uint32_t>(length);
      item->token_type = kTokenDigits;
      // A comma after the unit number belongs to the address, so that the
      // city after it is read as its follow-on ("Apt 4, Springfield").
      const EngTPPToken comma = ReadToken(sentence, base + item->end, item->end, kScanAddress);
      if (IsOneSign(comma, ',')) {
        item->mark = 1;
        comma_end[list->count - 1] = comma.end;
      }
      // A unit number is always the last item, whether or not a comma follows.
      break;
    } else if (IsCapitalWord(token) && token.length >= 2) {
      // A capital word after a comma lands here too, such as the city in "123 Main St,
      // Springfield". If no pattern takes it in, a shorter candidate drops it and leaves it to the
      // city reader.
      AddItem(list, token, base, '4', nullptr);
      name_taken = true;
    } else {
      break;
    }
    at += token.consumed;
  }

  // Kept apart because the list's own count is cut while candidates are tried.
  const int32_t scanned = list->count;
  if (scanned == 0) return -1;
  char pattern[kMaxStreetItems + 1] = {};
  for (int32_t i = 0; i < scanned; ++i) pattern[i] = PatternDigit(list->items[i].class_letter);
  const char kind = pattern[0];
  if (kind != '1' && kind != '2' && kind != '3' && kind != '4' && kind != '5' && kind != '6') return -1;
  // Longest first, so trailing words that belong to the following text are dropped one at a time
  // until a pattern fits.
  for (int32_t n = scanned; n >= 1; --n) {
    // A run of street-name words counts as one, unless the candidate ends
    // with one (or it is a name-first address).
    char counted[kMaxStreetItems + 1] = {};
    size_t length = 0;
    // The digits 14445 are compared as 145, so a street name may have several words. Cut to 1444,
    // the candidate ends in a name and keeps all four digits, since its last word may be the full
    // street type.
    const bool fold = kind != '4' && pattern[n - 1] != '4';
    for (int32_t i = 0; i < n; ++i) {
      if (fold && pattern[i] == '4' && length > 0 && counted[length - 1] == '4') continue;
      counted[length++] = pattern[i];
    }
    // A street of a direction, a name or ordinal and a street type: "E
    // 86th St.", "W Main St".
    if (kind == '2') {
      // The only pattern that may open with a direction. It returns from here without the row
      // checks and without a city behind it.
      if (std::strcmp(counted, "245") != 0) continue;
      list->count = n;
      const EngTPPTppStr& last = list->items[n - 1];
      // Ends behind the comma if the last item had one, so the next reader does not meet it again.
      const uint32_t end = last.mark != 0 ? comma_end[n - 1] : last.end;
      if (EngTPP_Address_Insert2Sent(sentence) == 0) return 0;
      return static_cast<int32_t>(end - offset);
    }
    // After a name alone, a rare street type counts only with its period.
    if (kind == '4' && std::strchr(counted, '1') == nullptr) {
      // Without a number in the pattern there is little proof of an address. "Telegram Bot" is
      // dropped here because "Bot" is neither common nor followed by a period, while "Elm Ave"
      // goes on.
      bool rare = false;
      for (int32_t i = 0; i < n; ++i) {
        const EngTPPTppStr& item = list->items[i];
        rare = rare || (item.class_letter == 's' && item.period_flag == 0 && !IsCommonStreetType(item.text));
      }
      if (rare) continue;
    }
    const RowRange rows = RowsFor(kind, length);
    if (rows.first < 0) continue;
    int32_t equal = -1;
    for (int32_t row = rows.first; row <= rows.last; ++row) {
      // The whole pattern must be equal, and the first equal row decides which extra checks apply.
      if (std::strcmp(ENGTPP_ADDRESS_PTN_TBL[row], counted) == 0) {
        equal = row;
        break;
      }
    }
    if (equal < 0) continue;
    // Cuts off the items beyond this candidate, so that the writer speaks only the matched ones.
    list->count = n;
    // A refused row does not end the search; the next shorter candidate is tried.
    if (EngTPP_IsAddressPattern(list, equal, flag) != 1) continue;
    const EngTPPTppStr& last = list->items[n - 1];
    const uint32_t end = last.mark != 0 ? comma_end[n - 1] : last.end;
    const int32_t address = static_cast<int32_t>(end - offset);
    if (EngTPP_Address_Insert2Sent(sentence) == 0) return 0;
    const int32_t city = EngTPP_IsCityName(sentence, base + end, end, kAddressFollowOn);
    // A 0 from the city reader can mean no city or no room. Only a full sentence makes it a
    // failure; otherwise the address stands alone with its own length.
    if (city == 0 && sentence->word_count >= kTppMaxWords) return 0;
    return address + city;
  }
  return -1;
}

// The first result that is not negative is final, and that includes 0, so a failed write stops the
// chain instead of letting another reader try the same text. The street reader comes last because
// it accepts the loosest shapes, down to a name and a type.
int32_t EngTPP_IsAddress(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  int32_t result = EngTPP_IsStateNZipcode(sentence, text, offset, kAddressStandAlone);
  if (result >= 0) return result;
  result = EngTPP_IsPOB(sentence, text, offset);
  if (result >= 0) return result;
  result = EngTPP_IsCityName(sentence, text, offset, kAddressStandAlone);
  if (result >= 0) return result;
  return EngTPP_IsPrimaryNSecondaryAddress(sentence, token, text, offset);
}

}  // namespace qx::eng
