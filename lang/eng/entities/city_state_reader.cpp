// City, state and postal-code readers. Both use the sentence's candidate
// list as their work list: the city's words (at most 4) or the state's
// items (at most 5), each with its offsets, class letter, comma and period
// marks, text and the words to speak for it (`expansion`).
#include "lang/eng/entities/city_state_reader.h"

#include <cstdlib>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/entities/address_tables.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/number_recogniser.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_dict_search.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// Bounds the scan loop, CityScan's array and the word count of the dictionary key alike, so the
// key's category letter stays within 'A' to 'D'.
constexpr int32_t kMaxCityItems = 4;
constexpr int32_t kMaxStateItems = 5;
// The longest joined key, hyphens included; a city whose words join to more than 28 characters is
// refused before the dictionary is asked.
constexpr size_t kMaxCityKey = 28;
// Internal result of a reader whose record filled up.
constexpr int32_t kFull = -2;

// Fixed words of the city exceptions: given names and a title that begin
// personal names ("Austin Powers"), a given name with a middle initial
// ("Austin W. Smith"), and a company acronym that is a city elsewhere.
constexpr const char* kGivenNames[] = {"Austin", "Bishop", "Charlotte", "Florence"};
constexpr const char* kMiddleInitialName = "Austin";
constexpr const char* kMiddleInitial = "W";
// Compared with case, unlike the given names, and whatever word follows.
constexpr const char* kCompanyAcronym = "IBM";

// The zeroing clears the capacity too, so it is set again. Both readers rely on the zeros: AddItem
// leaves mark and period_flag alone, and the scans test them for 0.
void ClearList(EngTPPTppStrList* list) {
  std::memset(list, 0, sizeof *list);
  list->capacity = kTppStrListCapacity;
}

// Cuts text that doesn't fit and ends the result with a zero byte. The size must be at least 1,
// since size - 1 would wrap at 0.
void CopyText(char* out, size_t size, const char* text) {
  const size_t n = strnlen(text, size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// A new item for the token (its offsets, type, user-dictionary mark, text).
EngTPPTppStr* AddItem(EngTPPTppStrList* list, const EngTPPToken& token, const char* base, uint8_t class_letter) {
  // There is no bound check here: the callers' loops on kMaxCityItems and kMaxStateItems keep the
  // count in range. The input pointer is set so that input - start gives back the start of the
  // sentence's text, which both pattern checks use to read on past an item.
  EngTPPTppStr& item = list->items[list->count++];
  item.blanks = token.blanks;
  item.start = token.start;
  item.end = token.end;
  item.length = token.length;
  item.token_type = static_cast<uint8_t>(token.type);
  item.reader_flag = token.userdict_mark != 0 ? 'Y' : 0;
  item.class_letter = class_letter;
  item.input = base + token.start;
  CopyText(item.text, sizeof item.text, token.text);
  return &item;
}

// One or two periods directly after the word; a blank before them or a third period fails.
bool IsPeriodMark(const EngTPPToken& token) {
  return token.blanks == 0 && token.length >= 1 && token.length <= 2 && token.text[0] == '.' &&
         (token.length == 1 || token.text[1] == '.');
}

bool IsLettersToken(const EngTPPToken& token) { return token.type == kTokenLetters && token.length > 0; }

// 'A' is a two-letter code, 'a' a postal abbreviation and 'F' a full name.
bool IsStateClass(uint8_t c) { return c == 'A' || c == 'F' || c == 'a'; }

// The last word written gets the boundary or mark, when a word was written
// at or after `from`.
EngTPPWord* LastWordSince(EngTPPSent* sentence, int32_t from) {
  // Null means the writer added nothing, so there is no word of this item to mark.
  return sentence->word_count > from ? &sentence->words[sentence->word_count - 1] : nullptr;
}

// --- City ----------------------------------------------------------------

// Where each city item ends with the comma after it, when it has one.
struct CityScan {
  // Kept beside the items because an item's own end stops before the comma; an entry holds a value
  // only where the item's mark is not 0.
  uint32_t comma_end[kMaxCityItems];
};

// Scans up to four words, then tries the longest run first and drops words from the end until one
// passes. Returns the bytes taken, 0 for no city, or kFull. Words are written only after a run has
// passed, so a refused run leaves nothing in the sentence.
int32_t ReadCity(EngTPPSent* sentence, const char* text, uint32_t offset) {
  EngTPPTppStrList* list = sentence->candidates.get();
  if (list == nullptr) return 0;
  ClearList(list);
  // Token offsets count from the start of the sentence's text, so base + at is the place to read
  // for any offset.
  const char* base = text - offset;
  CityScan scan{};
  uint32_t at = offset;
  while (list->count < kMaxCityItems) {
    const EngTPPToken token = ReadToken(sentence, base + at, at, kScanCityName);
    if (!TokenExists(token)) break;
    // A gap of more than two blanks ends the city unless a line break lies in it.
    if (token.blanks > 2 && token.newline == 0) break;
    EngTPPTppStr* last = list->count > 0 ? &list->items[list->count - 1] : nullptr;
    if (last != nullptr && IsPeriodMark(token) && (last->class_letter == 'A' || last->class_letter == 'd') &&
        last->period_flag == 0) {
      // The period is stepped over and noted but not added to the item's end. Only one is taken
      // per word, and only after a direction abbreviation or a word from the city_names
      // dictionary.
      last->period_flag = 1;
      at += token.consumed;
      continue;
    }
    if (last != nullptr && IsOneSign(token, ',')) {
      // A comma closes the scan, so only the last scanned word can carry a mark; once that word is
      // dropped, the shorter runs have no comma.
      last->mark = static_cast<uint16_t>(token.length);
      scan.comma_end[list->count - 1] = token.end;
      break;
    }
    if (!IsLettersToken(token)) break;
    const char* name = nullptr;
    uint8_t class_letter = 0;
    // A copy, because EngTPP_CityName_IsCityName turns hyphens into blanks in place and the
    // token's text must stay as written.
    char city_word[kTppStrTextSize];
    CopyText(city_word, sizeof city_word, token.text);
    // The order of these tests settles the class: "N" becomes 'd' even if a later test would take
    // it too. The class matters later, as 'A' and 'd' words face extra checks in
    // EngTPP_IsCityNamePattern. Only the last test asks for a capital.
    if (const int32_t row = BinSearchStrMapTable(ENGTPP_DIRECTION_ABBR_TBL, token.text,
                                                 ENGTPP_DIRECTION_ABBR_TBLLEN, 'I');
        row >= 0) {
      class_letter = 'd';
      name = ENGTPP_DIRECTION_ABBR_TBL[row].value;
    } else if (const int32_t full = BinSearchStrTable(ENGTPP_DIRECTION_FULL_TBL, token.text,
                                                      ENGTPP_DIRECTION_FULL_TBLLEN, 'I');
               full >= 0) {
      class_letter = 'D';
      name = ENGTPP_DIRECTION_FULL_TBL[full];
    } else if (const int32_t key = BinSearchTextDic(EngTppDic.city_names, token.text); key >= 0) {
      class_letter = 'A';
      name = EngTppDic.city_names->Value(key);
    } else if (TppIsUpper(token.text[0]) && EngTPP_CityName_IsCityName(city_word) == 1) {
      class_letter = 'F';
      name = city_word;
    } else {
      break;
    }
    EngTPPTppStr* item = AddItem(list, token, base, class_letter);
    if (class_letter == 'F') CopyText(item->text, sizeof item->text, city_word);
    CopyText(item->expansion, sizeof item->expansion, name);
    at += token.consumed;
  }
  const int32_t scanned = list->count;
  for (int32_t n = scanned; n >= 1; --n) {
    // The pattern check takes its word count from the list, not from its row argument, so the
    // count must be cut before the call.
    list->count = n;
    if (EngTPP_IsCityNamePattern(sentence, n - 1) != 1) continue;
    const EngTPPTppStr& last = list->items[n - 1];
    const uint32_t city_end = last.mark != 0 ? scan.comma_end[n - 1] : last.end;
    const int32_t city_length = static_cast<int32_t>(city_end - offset);
    int32_t last_word = -1;
    for (int32_t i = 0; i < n; ++i) {
      const EngTPPTppStr& item = list->items[i];
      const int32_t before = sentence->word_count;
      // A full record ends the reading at once; words of this city written before that stay in the
      // sentence.
      if (InsertString2Sent(sentence, item.expansion, item.start, item.end, 'A', 'D', kCategoryAddress) == 0) {
        return kFull;
      }
      if (EngTPPWord* word = LastWordSince(sentence, before); word != nullptr) {
        word->address_mark = kAddressMarkCityName;
        last_word = sentence->word_count - 1;
      }
    }
    // Copied now because `last` points into the candidate list, which the state reader clears and
    // refills for its own items. Nothing may be read through `last` after that call.
    const uint16_t comma = last.mark;
    // One word without a comma is returned alone; a state after it is not looked for here.
    if (n == 1 && comma == 0) return city_length;
    const int32_t state = EngTPP_IsStateNZipcode(sentence, base + city_end, city_end, kAddressFollowOn);
    if (state > 0) {
      if (last_word >= 0) sentence->words[last_word].boundary = kBoundaryAfterCity;
      return city_length + state;
    }
    // In follow-on mode 0 means either no state or a full record, and the word count tells the two
    // apart.
    if (state == 0 && sentence->word_count >= kTppMaxWords) return kFull;
    if (last_word >= 0) sentence->words[last_word].boundary = kBoundaryNoMark;
    // With no state behind it, the comma is handed back to the caller: for "Springfield, then" the
    // city and comma are 12 bytes and 11 are returned.
    return city_length - comma;
  }
  return 0;
}

// Given names, a title and an acronym that make a known city the start of a
// personal or company name.
bool PartOfPersonalName(const EngTPPTppStrList* list, const EngTPPToken& next) {
  const int32_t n = list->count;
  // The next token must be a word at most one blank away; without one, only the acronym rule above
  // the return can apply.
  const bool word_follows = IsLettersToken(next) && next.blanks <= 1;
  if (n == 1 && zr_strcmp(list->items[0].text, kCompanyAcronym) == 0) return true;
  if (!word_follows) return false;
  // A single city word followed by a Roman numeral is taken as a name with its number.
  if (n == 1 && GetExactRomanNumeral(next.text) > 0) return true;
  if (n == 1 && IsNamedEntityForm(next.text) == 1) {
    for (const char* name : kGivenNames) {
      if (zr_strcasecmp(list->items[0].text, name) == 0) return true;
    }
  }
  // The initial "W" reaches the list as the direction abbreviation for West, hence the test for
  // class 'd'.
  if (n == 2 && zr_strcasecmp(list->items[0].text, kMiddleInitialName) == 0 &&
      list->items[1].class_letter == 'd' && zr_strcasecmp(list->items[1].text, kMiddleInitial) == 0 &&
      IsNamedEntityForm(next.text) == 1) {
    return true;
  }
  return false;
}

// --- State and code ------------------------------------------------------

char PatternOf(uint8_t class_letter) {
  // Reduces the classes to the letters of ENGTPP_STATE_PTN_TBL: "IL 62701-1234" has classes A, U,
  // L, u and becomes "SZLZ". The '?' occurs in no row, so it can't match.
  switch (class_letter) {
    case 'A': case 'a': case 'F': return 'S';
    case 'N': return 'N';
    case 'U': case 'u': case 'C': case 'c': return 'Z';
    case 'L': return 'L';
    default: return '?';
  }
}

// The state at the first token: a code, a postal abbreviation (also of two
// words, "N. Dak") or a full name ("new york"). False when it is none.
bool ReadState(EngTPPSent* sentence, const EngTPPToken& token, const char* base, EngTPPTppStrList* list) {
  if (!IsLettersToken(token)) return false;
  const char* text_at = base + token.start;
  // A length counted from the token's start, not an offset in the sentence. A table search that
  // matches several words moves it to the end of the match.
  uint32_t position = token.end - token.start;
  // Codes are tried before abbreviations and names. The first letter must be a capital but the
  // second need not be, so "in" is no state while "In" and "IN" both give Indiana.
  if (token.length == 2 && IsAllAlpha(token.text) == 1 && TppIsUpper(token.text[0])) {
    const char* name = nullptr;
    if (const int32_t row = EngTPP_IsStateName4Abbr(token.text, ENGTPP_USA_STATE_TBL, ENGTPP_USA_STATE_TBLLEN);
        row >= 0) {
      name = ENGTPP_USA_STATE_TBL[row].value;
    } else if (const int32_t can = EngTPP_IsStateName4Abbr(token.text, ENGTPP_CAN_STATE_TBL,
                                                           ENGTPP_CAN_STATE_TBLLEN);
               can >= 0) {
      name = ENGTPP_CAN_STATE_TBL[can].value;
    }
    if (name != nullptr) {
      CopyText(AddItem(list, token, base, 'A')->expansion, kTppStrExpansionSize, name);
      return true;
    }
  }
  if (TppIsUpper(token.text[0])) {
    const int32_t row = BinSearchMultiStrMapTable(ENGTPP_USA_STATE_GPO_TBL, token.text, text_at, token.start,
                                                  &position, ENGTPP_USA_STATE_GPO_TBLLEN, 'I', sentence->user_dict);
    // The table's value is a row number written as text: "Ill" gives "21", and row 21 of the state
    // table is Illinois. The range check below keeps a wrong number from indexing outside that
    // table.
    const int32_t state = row >= 0 ? std::atoi(ENGTPP_USA_STATE_GPO_TBL[row].value) : -1;
    if (state >= 0 && state < ENGTPP_USA_STATE_TBLLEN) {
      EngTPPTppStr* item = AddItem(list, token, base, 'a');
      // Widens the item over the second word of a key such as "N. Dak"; its text and length still
      // describe the first token only.
      item->end = token.start + position;
      CopyText(item->expansion, kTppStrExpansionSize, ENGTPP_USA_STATE_TBL[state].value);
      return true;
    }
  }
  // Set back to the first token's length so that this search doesn't start from what the one
  // before left; the same is done before the Canadian search. Full names need no capital.
  position = token.end - token.start;
  const char* name = nullptr;
  int32_t row = BinSearchMultiStrTable(ENGTPP_USA_STATE_FULL_TBL, token.text, text_at, token.start, &position,
                                       ENGTPP_USA_STATE_FULL_TBLLEN, 'I', sentence->user_dict);
  if (row >= 0) {
    name = ENGTPP_USA_STATE_FULL_TBL[row];
  } else {
    position = token.end - token.start;
    row = BinSearchMultiStrTable(ENGTPP_CAN_STATE_FULL_TBL, token.text, text_at, token.start, &position,
                                 ENGTPP_CAN_STATE_FULL_TBLLEN, 'I', sentence->user_dict);
    if (row >= 0) name = ENGTPP_CAN_STATE_FULL_TBL[row];
  }
  if (name == nullptr) return false;
  EngTPPTppStr* item = AddItem(list, token, base, 'F');
  item->end = token.start + position;
  CopyText(item->expansion, kTppStrExpansionSize, name);
  return true;
}

// Collects a state with its optional country and code, then looks for the longest run of items
// that fits a pattern row. Returns the bytes taken, kFull, or for a miss 0 in follow-on mode and
// -1 otherwise.
int32_t ReadStateNZipcode(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t mode) {
  EngTPPTppStrList* list = sentence->candidates.get();
  if (list == nullptr) return mode == kAddressFollowOn ? 0 : -1;
  // This is the same list the city reader uses, so a caller's city items are gone from here on.
  ClearList(list);
  const char* base = text - offset;
  uint32_t at = offset;
  while (list->count < kMaxStateItems) {
    const EngTPPToken token = ReadToken(sentence, base + at, at, kScanAddress);
    if (!TokenExists(token)) break;
    EngTPPTppStr* last = list->count > 0 ? &list->items[list->count - 1] : nullptr;
    if (last == nullptr) {
      if (!ReadState(sentence, token, base, list)) break;
      // The item's end is used instead of token.consumed because the state may cover several
      // tokens.
      at = list->items[0].end;
      continue;
    }
    const uint8_t c = last->class_letter;
    const bool after_state = IsStateClass(c) || c == 'N';
    if (IsPeriodMark(token) && IsStateClass(c) && last->period_flag == 0 && last->mark == 0) {
      // Periods and commas are noted on the item before them and stepped over; they take no slot
      // in the list and no letter in the pattern.
      last->period_flag = 1;
    } else if (IsOneSign(token, ',') && token.blanks <= 2 && after_state && last->mark == 0) {
      last->mark = static_cast<uint16_t>(token.length);
    } else if (IsStateClass(c) && IsLettersToken(token) && token.blanks <= 2 &&
               (zr_strcasecmp(token.text, "canada") == 0 || zr_strcasecmp(token.text, "USA") == 0)) {
      CopyText(AddItem(list, token, base, 'N')->expansion, kTppStrExpansionSize, token.text);
    } else if ((c == 'C' || c == 'U') && token.blanks <= 2 && (IsOneSign(token, '-') || IsOneSign(token, '~'))) {
      // A dash or tilde counts only after a first code part, so a second one can't follow.
      AddItem(list, token, base, 'L');
    } else if (token.type == kTokenDigits && token.blanks <= 2 &&
               EngTPP_IsZipCode_USA(token.text, static_cast<int32_t>(token.length)) == 1 &&
               (after_state || c == 'L' || c == 'U')) {
      // The first group after the state or country is 'U' and the one after it 'u'. No branch
      // takes a digit group after 'u', so a third ends the scan.
      EngTPPTppStr* item = AddItem(list, token, base, after_state ? 'U' : 'u');
      Convert2AddressNum_USA(item->expansion, token.text);
    } else if ((token.type == kTokenDigits || token.type == kTokenLetters) && token.blanks <= 2 &&
               EngTPP_IsZipCode_CAN(token.text, static_cast<int32_t>(token.length)) != 0 &&
               (after_state || c == 'C' || c == 'L')) {
      // Canadian codes come as two groups of three, "K1A" then "0B6", classed 'C' and 'c' in the
      // same way.
      EngTPPTppStr* item = AddItem(list, token, base, after_state ? 'C' : 'c');
      Convert2AddressNum_CAN(item->expansion, token.text);
    } else {
      break;
    }
    at += token.consumed;
  }
  const int32_t scanned = list->count;
  // One byte more than the items, zeroed, so the pattern ends properly even with five items.
  char pattern[kMaxStateItems + 1] = {};
  for (int32_t i = 0; i < scanned; ++i) pattern[i] = PatternOf(list->items[i].class_letter);
  for (int32_t n = scanned; n >= 1; --n) {
    // Indexed by the number of items; entry 0 is filler. Two items try rows 5 and 6 ("SZ", "SN"),
    // three try rows 3 and 4. These numbers depend on the order of ENGTPP_STATE_PTN_TBL and must
    // change with it.
    static constexpr int32_t kFirstRow[] = {7, 7, 5, 3, 1, 0};  // by length: first row
    static constexpr int32_t kLastRow[] = {7, 7, 6, 4, 2, 0};
    for (int32_t row = kFirstRow[n]; row <= kLastRow[n]; ++row) {
      // The row must agree in the first n letters and also end there, so a longer row can't pass
      // on its beginning.
      if (std::strncmp(ENGTPP_STATE_PTN_TBL[row], pattern, static_cast<size_t>(n)) != 0 ||
          ENGTPP_STATE_PTN_TBL[row][n] != '\0') {
        continue;
      }
      list->count = n;
      // Leaves only the row loop, so a shorter run is tried next: if the dash part of a code is
      // refused, the state and first group can still be taken.
      if (EngTPP_IsStateNZipcodePattern(sentence, list->items, row, mode) != 1) break;
      // Ends at the last item kept, so a period or comma after it is left for the caller.
      const int32_t length = static_cast<int32_t>(list->items[n - 1].end - offset);
      if (EngTPP_StateNZipcode_Insert2Sent(sentence) == 0) return kFull;
      return length;
    }
  }
  return mode == kAddressFollowOn ? 0 : -1;
}

}  // namespace

// Four digits are allowed as well as five, because the same test serves the group after the dash.
// The strlen test refuses text whose real length differs from the token's.
int32_t EngTPP_IsZipCode_USA(const char* text, int32_t length) {
  return (length == 4 || length == 5) && IsAllDigit(text) == 1 && std::strlen(text) == static_cast<size_t>(length)
             ? 1
             : 0;
}

// Returns 1 for letter-digit-letter and 2 for digit-letter-digit, the two halves of a Canadian
// code. "K1A" gives 1, "0B6" gives 2, and "W1A" gives 0 because W is barred as a first letter.
int32_t EngTPP_IsZipCode_CAN(const char* text, int32_t length) {
  if (text == nullptr || length != 3 || strnlen(text, 4) != 3) return 0;
  auto upper = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
  // strchr would also find the set's closing zero byte, so this is called only on characters
  // already known to be letters.
  auto one_of = [&](char c, const char* set) { return std::strchr(set, upper(c)) != nullptr; };
  if (TppIsLetter(text[0]) && TppIsDigit(text[1]) && TppIsLetter(text[2])) {
    return one_of(text[0], "WZDFIOQU") || one_of(text[2], "DFIOQU") ? 0 : 1;
  }
  if (TppIsDigit(text[0]) && TppIsLetter(text[1]) && TppIsDigit(text[2])) {
    return one_of(text[1], "DFIOQU") ? 0 : 2;
  }
  return 0;
}

// Returns the row in the given table or -1. The table must be sorted without regard to case, as
// the search is binary.
int32_t EngTPP_IsStateName4Abbr(const char* word, const StrMapRec* table, int32_t count) {
  if (word == nullptr || std::strlen(word) != 2 || IsAllAlpha(word) != 1 || !TppIsUpper(word[0])) return -1;
  return BinSearchStrMapTable(table, word, count, 'I');
}

int32_t EngTPP_CityName_IsCityName(char* word) {
  if (word == nullptr || IsCityName(word) != 1) return 0;
  // The word is changed only when it is a city: "Winston-Salem" would become "Winston Salem" to be
  // spoken as two words, and the key builder turns the blank back into a hyphen.
  for (char* p = word; *p != '\0'; ++p) {
    if (*p == '-') *p = ' ';
  }
  return 1;
}

int32_t EngTPP_IsCityNamePattern(EngTPPSent* sentence, int32_t /*row*/) {
  const EngTPPTppStrList* list = sentence->candidates.get();
  if (list == nullptr) return 0;
  const int32_t n = list->count;
  if (n < 1 || n > kMaxCityItems) return 0;
  // The dictionary's key: the words joined by '-' (the words of a hyphened
  // name count one by one, as the dictionary stores them).
  char key[kMaxCityKey + 1] = {};
  size_t length = 0;
  int32_t word_of[kMaxCityItems] = {};
  int32_t words = 0;
  for (int32_t i = 0; i < n; ++i) {
    const char* t = list->items[i].text;
    const size_t m = std::strlen(t);
    // Tested before any byte is copied, counting the joining hyphen, so the key keeps room for its
    // closing zero.
    if (length + (length > 0 ? 1 : 0) + m > kMaxCityKey) return 0;
    if (length > 0) key[length++] = '-';
    // The place of the item's first word in the whole city. After a hyphened name of two words the
    // next item starts at 2, not 1, which the value lookup below depends on.
    word_of[i] = words;
    for (size_t k = 0; k < m; ++k) {
      const char c = t[k] == ' ' ? '-' : t[k];
      if (c == '-') ++words;
      key[length++] = c;
    }
    ++words;
  }
  if (words > kMaxCityItems) return 0;
  char value[kDictStringSize];
  // The category depends on the number of words: 'A' for one, 'B' for two, up to 'D' for four.
  if (EngTPP_IsSTRMAP_Search_TPPDict(value, key, static_cast<char>('A' + words - 1), 'I', &sentence->cache) != 1) {
    return 0;
  }
  const size_t value_length = strnlen(value, sizeof value);
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t c = list->items[i].class_letter;
    if (c != 'A' && c != 'd') continue;
    // A direction abbreviation or a city_names word can't be a city by itself.
    if (n == 1) return 0;
    // The value holds one character per word, from index 1 on; '0' there refuses the short form
    // for that word. A value too short to reach the word refuses nothing.
    const size_t at = static_cast<size_t>(word_of[i]) + 1;
    if (at < value_length && value[at] == '0') return 0;
  }
  // The token after the city: a street word makes the words a street name.
  const EngTPPTppStr& last = list->items[n - 1];
  const char* base = last.input - last.start;
  // Read from the item's end, so a comma after the city is the next token and the street test then
  // doesn't apply.
  const EngTPPToken next = ReadToken(sentence, base + last.end, last.end, kScanAddress);
  if (IsLettersToken(next) && next.blanks <= 1 &&
      (BinSearchTextDic(EngTppDic.street_abbr, next.text) >= 0 ||
       BinSearchTextDic(EngTppDic.street_full, next.text) >= 0)) {
    return 0;
  }
  return PartOfPersonalName(list, next) ? 0 : 1;
}

// A full record gives 0 in either mode. A miss gives 0 only in follow-on mode, where a caller
// can't tell the two apart by the result.
int32_t EngTPP_IsCityName(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t mode) {
  const int32_t result = ReadCity(sentence, text, offset);
  if (result == kFull) return 0;
  if (result == 0 && mode != kAddressFollowOn) return -1;
  return result;
}

int32_t EngTPP_IsStateNZipcodePattern(EngTPPSent* sentence, const EngTPPTppStr* items, int32_t row, int32_t mode) {
  switch (row) {
    // The blanks before the dash and before the last group must agree: "62701-1234" and "62701 -
    // 1234" pass, "62701 -1234" doesn't.
    case 0: return items[3].blanks == items[4].blanks ? 1 : 0;
    case 1: return items[2].blanks == items[3].blanks ? 1 : 0;
    // "Mass" is also an ordinary word, so before a code it needs its period: "Mass. 02139" passes
    // and "Mass 02139" doesn't.
    case 5: return zr_strcasecmp(items[0].text, "Mass") != 0 || items[0].period_flag != 0 ? 1 : 0;
    case 7: {
      // A state alone counts only after a city, and only as a code or abbreviation; a full name
      // needs a country or code behind it.
      if (mode != kAddressFollowOn || items[0].class_letter == 'F') return 0;
      const char* base = items[0].input - items[0].start;
      uint32_t at = items[0].end;
      EngTPPToken next = ReadToken(sentence, base + at, at, kScanGeneral);
      // The item's end lies before the period noted during the scan, so that period is stepped
      // over to reach the real next token.
      if (items[0].period_flag != 0 && IsPeriodMark(next)) {
        at += next.consumed;
        next = ReadToken(sentence, base + at, at, kScanGeneral);
      }
      // A capitalised word close behind suggests that the short form belongs to a longer name, so
      // the state is refused.
      return IsLettersToken(next) && TppIsUpper(next.text[0]) && next.blanks <= 2 ? 0 : 1;
    }
    default: return 1;
  }
}

int32_t EngTPP_StateNZipcode_Insert2Sent(EngTPPSent* sentence) {
  const EngTPPTppStrList* list = sentence->candidates.get();
  // No list means nothing to write, which counts as success; 0 is kept for a full record.
  if (list == nullptr) return 1;
  for (int32_t i = 0; i < list->count; ++i) {
    const EngTPPTppStr& item = list->items[i];
    const int32_t before = sentence->word_count;
    int32_t written = 1;
    switch (item.class_letter) {
      case 'U': case 'u':
        written = InsertString2Sent(sentence, item.expansion, item.start, item.end, 'D', 'D', kCategoryAddress);
        break;
      case 'L':
        written = InsertWord2Sent(sentence, item.text[0] == '-' ? "dash" : "to", item.start, item.end, 'S', 'D',
                                  kCategoryAddress);
        break;
      case 'C': case 'c':
        // Read character by character: a single letter is spelled.
        written = InsertCANZipCode2Sent(sentence, item.expansion, item.start, item.end, 'A', 'D', kCategoryAddress);
        break;
      default:
        written = InsertString2Sent(sentence, item.expansion, item.start, item.end, 'A', 'D', kCategoryAddress);
        break;
    }
    if (written == 0) return 0;
    // Only the last word of a state, country or Canadian group gets the boundary, and only when
    // there are two or more items. In "NY 10001" that is "York"; the digits get none.
    const bool named = item.class_letter != 'U' && item.class_letter != 'u' && item.class_letter != 'L';
    if (named && list->count >= 2) {
      if (EngTPPWord* word = LastWordSince(sentence, before); word != nullptr) word->boundary = kBoundaryAfterState;
    }
  }
  return 1;
}

int32_t EngTPP_IsStateNZipcode(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t mode) {
  const int32_t result = ReadStateNZipcode(sentence, text, offset, mode);
  return result == kFull ? 0 : result;
}

}  // namespace qx::eng
