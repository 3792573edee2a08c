#include "lang/cfr/preprocess/measure_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/preprocess/currency_reader.h"
#include "lang/cfr/preprocess/currency_tables.h"
#include "lang/cfr/preprocess/entity_context.h"
#include "lang/cfr/preprocess/measure_tables.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/sentence_end.h"
#include "lang/cfr/preprocess/time_reader.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

namespace {

constexpr int32_t kMaxLetters = 5;
constexpr char kNums[] = "NUMS";

// The built-in sets, searched while the combined dictionaries are absent.
const int32_t kBuiltInLengths[3][2] = {
    {CFRTPP_MSR_ABBR_EXACT_CI_TBLLEN, CFRTPP_MSR_ABBR_EXACT_CS_TBLLEN},
    {CFRTPP_MSR_ABBR_PTN_CI_TBLLEN, CFRTPP_MSR_ABBR_PTN_CS_TBLLEN},
    {CFRTPP_MSR_ABBR_CTX_CI_TBLLEN, CFRTPP_MSR_ABBR_CTX_CS_TBLLEN},
};
const int16_t kBuiltInCaseLetters[2] = {'I', 'S'};
const int16_t kBuiltInNoSkip[2] = {0, 0};
const MsrMapRec* const kBuiltInTables[3][2] = {
    {CFRTPP_MSR_ABBR_EXACT_CI_TBL, CFRTPP_MSR_ABBR_EXACT_CS_TBL},
    {CFRTPP_MSR_ABBR_PTN_CI_TBL, CFRTPP_MSR_ABBR_PTN_CS_TBL},
    {CFRTPP_MSR_ABBR_CTX_CI_TBL, CFRTPP_MSR_ABBR_CTX_CS_TBL},
};
const CFrTPPMultiTable kBuiltInSets[3] = {
    {2, kBuiltInLengths[0], kBuiltInCaseLetters, kBuiltInNoSkip, kBuiltInTables[0]},
    {2, kBuiltInLengths[1], kBuiltInCaseLetters, kBuiltInNoSkip, kBuiltInTables[1]},
    {2, kBuiltInLengths[2], kBuiltInCaseLetters, kBuiltInNoSkip, kBuiltInTables[2]},
};

// Detail classes of the items.
constexpr uint8_t kExact = 'E';
constexpr uint8_t kPattern = 'P';
constexpr uint8_t kContext = 'C';
constexpr uint8_t kFullName = 'A';
constexpr uint8_t kDegree = 'S';
constexpr uint8_t kAfterMoney = 'a';
constexpr uint8_t kSlash = '/';
constexpr uint8_t kTimes = 'O';

bool IsUnitClass(uint8_t kind) {
  return kind == kExact || kind == kPattern || kind == kContext || kind == kFullName || kind == kDegree ||
         kind == kAfterMoney;
}
bool IsAbbreviationClass(uint8_t kind) { return kind == kExact || kind == kPattern || kind == kContext; }

// Fields of an item (a CFrTPPTppStr): kind the detail class, second_letter
// the gender, mark1 the exponent, mark2 the unit period flag, mark3 1 for a
// sign or symbol token.
struct Measure {
  CFrTPPTppStr number{};  // kind 'N' when there is one; mark1 the plural mark;
                        // mark2 1 digits read here, 2 a word before; mark3 1 "un"/"une"
  CFrTPPTppStr money{};   // kind '$' when an amount stands before
  CFrTPPTppStr pending{}; // a "sq"/"cu" word waiting for its unit; mark1 its exponent
  bool has_pending = false;
  CFrTPPTppStr items[kMaxLetters] = {};
  int32_t count = 0;
};

void FillFromToken(CFrTPPTppStr* entry, const CFrTPPToken& token, uint8_t kind) {
  *entry = CFrTPPTppStr{};
  entry->blanks = static_cast<int32_t>(token.blanks);
  entry->start = token.start;
  entry->end = TokenInputEnd(token);
  entry->type = static_cast<uint8_t>(token.type);
  entry->kind = kind;
  CopyEntryText(entry, token.text);
}

bool IsDigitsNumber(const CFrTPPToken& token) {
  return token.type == kTokenNumber && (IsArithmeticNum(token.text) != 0 || IsArithmeticNum_ENG(token.text) != 0);
}

bool IsNumberToken(const CFrTPPToken& token) { return token.type == kTokenNumber && IsAllNumber(token.text) != 0; }

// A list "5, 10 et 20" or a range "5-10", "5 à 10" in the measure mode: its
// length from `text`, -1 for none.
int32_t CFrTPP_Measure_IsContinuousNums(const CFrTPPToken& first, const char* text, uint32_t offset) {
  if (!IsNumberToken(first)) return -1;
  uint32_t at = first.consumed;
  int32_t numbers = 1;
  for (int32_t guard = 0; guard < kCfrMaxWords; ++guard) {
    CFrTPPToken sep{};
    const uint32_t sep_used = GetEojeolSameType(&sep, text + at, offset + at, kModeMeasure);
    if (sep_used == 0 || sep.blanks > 1) return -1;
    CFrTPPToken number{};
    const uint32_t used = GetEojeolSameType(&number, text + at + sep_used, offset + at + sep_used, kModeMeasure);
    if (used == 0 || !IsNumberToken(number) || number.blanks > 1) return -1;
    if (IsSingleSign(sep, ',')) {
      at += sep_used + used;
      ++numbers;
      continue;
    }
    if (sep.type == kTokenLetters && zr_strcasecmp(sep.text, "et") == 0 && numbers >= 2) {
      return static_cast<int32_t>(at + sep_used + used);
    }
    return -1;
  }
  return -1;
}

bool IsDash(const CFrTPPToken& token) {
  if (token.length != 1) return false;
  const auto c = static_cast<uint8_t>(token.text[0]);
  return c == '-' || c == 0x96 || c == 0x97;
}

// The token after a dashed range must start the units.
bool UnitFollows(const CFrTPPToken& after) {
  return after.type == kTokenLetters || IsSingleSign(after, '%') ||
         (after.length == 1 && static_cast<uint8_t>(after.text[0]) == 0xB0);
}

int32_t CFrTPP_Measure_IsRangeNums(const CFrTPPToken& first, const char* text, uint32_t offset) {
  if (!IsNumberToken(first)) return -1;
  const uint32_t at = first.consumed;
  CFrTPPToken sep{};
  const uint32_t sep_used = GetEojeolSameType(&sep, text + at, offset + at, kModeMeasure);
  if (sep_used == 0) return -1;
  CFrTPPToken number{};
  const uint32_t used = GetEojeolSameType(&number, text + at + sep_used, offset + at + sep_used, kModeMeasure);
  if (used == 0 || !IsNumberToken(number)) return -1;
  const uint32_t end = at + sep_used + used;
  CFrTPPToken after{};
  GetEojeolSameType(&after, text + end, offset + end, kModeMeasure);
  const bool word = (sep.type == kTokenLetters &&
                     (FrenchCaseEqual(sep.text, "\xE0") || FrenchCaseEqual(sep.text, "au") || FrenchCaseEqual(sep.text, "et"))) ||
                    IsSingleSign(sep, '&');
  // A range written with "\xE0" or "au" goes up ("de 8 \xE0 10 h"); a
  // day's number before a clock time goes down or stays ("le 31 \xE0 18 h").
  const bool spans = sep.type == kTokenLetters && !FrenchCaseEqual(sep.text, "et");
  if (word && spans && IsDigitsText(first.text) && IsDigitsText(number.text) &&
      CompareDigitValues(first.text, number.text) >= 0) {
    return -1;
  }
  if (word) return sep.blanks <= 1 && number.blanks <= 1 ? static_cast<int32_t>(end) : -1;
  if (IsDash(sep)) {
    if ((sep.text[0] == '-' && sep.blanks > 1) || number.blanks > 1 || !UnitFollows(after)) return -1;
    return static_cast<int32_t>(end);
  }
  if (IsSingleSign(sep, '/')) {
    if (sep.blanks != 1 || number.blanks != 1 || !UnitFollows(after)) return -1;
    return static_cast<int32_t>(end);
  }
  return -1;
}

const CFrTPPWord* LastWord(const CFrTPPSent* record) {
  return record->word_count > 0 ? &record->words[record->word_count - 1] : nullptr;
}

// Whether the source ending at `end` is a fraction written "a/b" with a
// below b ("1/2", "3/4") alone or after the whole number 1 ("1 1/2"): the
// unit after it is then singular ("un demi-pouce", "une livre et demie").
bool CountsOneUnit(const char* sentence, uint32_t end) {
  const auto digit = [&](uint32_t i) { return sentence[i] >= '0' && sentence[i] <= '9'; };
  uint32_t at = end;
  while (at > 0 && digit(at - 1)) --at;
  const uint32_t denominator_start = at;
  if (at == end || at == 0 || sentence[at - 1] != '/') return false;
  --at;
  const uint32_t slash = at;
  while (at > 0 && digit(at - 1)) --at;
  if (at == slash || end - denominator_start > 6 || slash - at > 6) return false;
  uint64_t numerator = 0;
  for (uint32_t i = at; i < slash; ++i) numerator = numerator * 10 + static_cast<uint64_t>(sentence[i] - '0');
  uint64_t denominator = 0;
  for (uint32_t i = denominator_start; i < end; ++i) {
    denominator = denominator * 10 + static_cast<uint64_t>(sentence[i] - '0');
  }
  if (numerator >= denominator) return false;
  // A whole number before it: one only ("1 1/2"), not "2 1/2".
  if (at >= 2 && sentence[at - 1] == ' ' && digit(at - 2)) {
    return sentence[at - 2] == '1' && (at == 2 || !digit(at - 3));
  }
  return true;
}

// The number of the measure: > 0 its length at the position, -1 a word
// already written serves, 0 none.
int32_t CFrTPP_IsMeasure_NUM(Measure* m, const CFrTPPSent* record, const CFrTPPToken& token, const char* text,
                      uint32_t offset) {
  if (IsDigitsNumber(token)) {
    CFrTPPToken first{};
    GetEojeolSameType(&first, text, offset, kModeMeasure);
    if (!IsDigitsNumber(first)) first = token;
    int32_t list_end = CFrTPP_Measure_IsContinuousNums(first, text, offset);
    if (list_end < 0) list_end = CFrTPP_Measure_IsRangeNums(first, text, offset);
    if (list_end > 0) {
      FillFromToken(&m->number, first, 'N');
      m->number.end = offset + static_cast<uint32_t>(list_end);
      CopyEntryText(&m->number, kNums);
      m->number.mark1 = 1;
      m->number.mark2 = 1;
      return list_end;
    }
    // A number in groups of thousands apart ("1 200 km", "1 500 m").
    CFrTPPToken grouped{};
    if (GetEojeolSameType(&grouped, text, offset, kModeCardinal) > first.consumed && IsDigitsNumber(grouped)) {
      first = grouped;
    }
    uint32_t length = first.consumed;
    CFrTPPToken dash{};
    const uint32_t dash_used = GetEojeolSameType(&dash, text + length, offset + length, kModeMeasure);
    if (IsSingleSign(dash, '-') && dash.blanks <= 1) length += dash_used;
    CFrTPPToken rest{};
    if (GetEojeolSameType(&rest, text + length, offset + length, kModeMeasure) == 0 || rest.type == kTokenEnd ||
        rest.length == 0) {
      return 0;
    }
    FillFromToken(&m->number, first, 'N');
    m->number.mark1 = static_cast<uint16_t>(IsPluralNum(first.text) != 0 ? 1 : 0);
    m->number.mark2 = 1;
    return static_cast<int32_t>(length);
  }
  const CFrTPPWord* last = LastWord(record);
  if (last == nullptr) return 0;
  CFrTPPToken before[2] = {};
  const int32_t found = TokensBefore(before, 2, text - offset, offset, kModeMeasure);
  if (found < 1) return 0;
  const CFrTPPToken& p = before[0];
  const uint32_t p_end = TokenInputEnd(p);
  const bool fraction = last->category == kCategoryFraction || last->category == kCategoryExpression;
  if (found == 2 && fraction && last->end == TokenInputEnd(before[1]) && IsSingleSign(p, '-') && p.blanks <= 1 &&
      offset - p_end <= 1) {
    FillFromToken(&m->number, before[1], 'N');
    m->number.mark1 = 1;
    m->number.mark2 = 2;
    return -1;
  }
  if ((FrenchCaseEqual(p.text, "un") || FrenchCaseEqual(p.text, "une")) && last->start == p.start && last->end == p_end) {
    FillFromToken(&m->number, p, 'N');
    m->number.mark2 = 2;
    m->number.mark3 = 1;
    return -1;
  }
  if (fraction && last->end == p_end && p.blanks <= 1 && offset - p_end <= 1) {
    FillFromToken(&m->number, p, 'N');
    // A fraction below one, alone or after one, counts one unit, in the
    // singular ("1/2 po": un demi-pouce, "3/4 po": trois quarts de pouce,
    // "1 1/2 lb": une livre et demie).
    m->number.mark1 = CountsOneUnit(text - offset, last->end) ? 0 : 1;
    m->number.mark2 = 2;
    return -1;
  }
  if (last->category == kCategoryCurrency && last->end == p_end && offset - p_end <= 2) {
    FillFromToken(&m->money, p, '$');
    return -1;
  }
  return 0;
}

// The unit of a set: 1 with the item's reading and gender filled.
bool UnitOfSet(CFrTPPTppStr* item, int32_t set, const char* text, bool plural) {
  char gender = 'M';
  if (CFrTPP_IsAllMeasureUnit(item->reading, MeasureUnitSet(set), text, plural ? 1 : 0, &gender) != 1) return false;
  item->second_letter = static_cast<uint8_t>(gender);
  return true;
}

}  // namespace

const CFrTPPMultiTable* MeasureUnitSet(int32_t index) {
  if (index < 0 || index >= kCfrTppDicCount) return nullptr;
  const CFrTPPMultiTable* loaded = CFrTppDic[index];
  return loaded != nullptr ? loaded : &kBuiltInSets[index];
}

void CFrTPP_Measure_MakeFullMeasure(char* out, size_t capacity, int32_t plural, const char* name, const char* full,
                                    const char* plural_field) {
  if (out == nullptr || capacity == 0) return;
  out[0] = '\0';
  const char* base = full != nullptr && full[0] != '\0' ? full : name;
  if (base == nullptr) return;
  std::strncpy(out, base, capacity - 1);
  out[capacity - 1] = '\0';
  if (plural == 0 || plural_field == nullptr || plural_field[0] == '\0') return;
  if (plural_field[0] == '-') {
    std::strncat(out, plural_field + 1, capacity - std::strlen(out) - 1);
  } else {
    std::strncpy(out, plural_field, capacity - 1);
    out[capacity - 1] = '\0';
  }
}

int32_t CFrTPP_IsAllMeasureUnit(char* out, const CFrTPPMultiTable* set, const char* text, int32_t plural,
                                char* gender) {
  if (set == nullptr || text == nullptr || text[0] == '\0') return 0;
  for (int32_t t = 0; t < set->table_count; ++t) {
    if (set->skip != nullptr && set->skip[t] != 0) continue;
    const MsrMapRec* table = set->tables[t];
    const int32_t count = set->lengths[t];
    if (table == nullptr || count <= 0) continue;
    const int32_t row = set->case_letters[t] == 'I' ? BinSearchMsrMapTable(table, text, count, 'I')
                                                     : BinSearchCSMsrMapTable(table, text, count);
    if (row < 0) continue;
    if (out != nullptr) {
      CFrTPP_Measure_MakeFullMeasure(out, kReadingSize, plural, table[row].abbreviation, table[row].full_name,
                                     table[row].plural);
    }
    if (gender != nullptr && table[row].gender == 'F') *gender = 'F';
    return 1;
  }
  return 0;
}

int32_t CFrTPP_IsFullMeasureUnit(char* out, const char* text, const char* input, uint32_t offset, uint32_t* length,
                                 char* gender) {
  if (text == nullptr || input == nullptr || length == nullptr || text[0] == '\0') return 0;
  uint32_t position = *length;
  int32_t plural = 0;
  int32_t row = BinSearchMultiMsrMapTable(CFRTPP_MSR_FULL_TBL, text, CFRTPP_MSR_FULL_TBLLEN, 'I', input, offset,
                                          &position, &plural);
  if (row >= 0) {
    *length = position;
    if (out != nullptr) {
      CFrTPP_Measure_MakeFullMeasure(out, kReadingSize, plural, CFRTPP_MSR_FULL_TBL[row].abbreviation,
                                     CFRTPP_MSR_FULL_TBL[row].full_name, CFRTPP_MSR_FULL_TBL[row].plural);
    }
    if (gender != nullptr && CFRTPP_MSR_FULL_TBL[row].gender == 'F') *gender = 'F';
    return 1;
  }
  const size_t n = std::strlen(text);
  if (n < 3 || n > static_cast<size_t>(kCfrMaxTokenText)) return 0;
  char shorter[kCfrMaxTokenText + 1] = {};
  std::memcpy(shorter, text, n - 1);
  row = BinSearchMsrMapTable(CFRTPP_MSR_FULL_TBL, shorter, CFRTPP_MSR_FULL_TBLLEN, 'I');
  if (row < 0 || std::strchr(CFRTPP_MSR_FULL_TBL[row].abbreviation, ' ') != nullptr) return 0;
  const MsrMapRec& unit = CFRTPP_MSR_FULL_TBL[row];
  if (out != nullptr) {
    if (unit.plural[0] == '-' && unit.plural[1] == text[n - 1] && unit.plural[2] == '\0') {
      CFrTPP_Measure_MakeFullMeasure(out, kReadingSize, 1, unit.abbreviation, unit.full_name, unit.plural);
    } else {
      std::strncpy(out, text, kReadingSize - 1);
      out[kReadingSize - 1] = '\0';
    }
  }
  if (gender != nullptr && unit.gender == 'F') *gender = 'F';
  return 1;
}

int32_t CFrTPP_GetGenderTypeInMSRTbl(const char* text, uint32_t offset, char* gender) {
  if (text == nullptr) return 0;
  CFrTPPToken token{};
  if (GetEojeolSameType(&token, text, offset, kModeMeasure) == 0) return 0;
  if (token.type != kTokenLetters && token.type != kTokenSymbol) return 0;
  char found = 'M';
  bool hit = false;
  for (int32_t set = 0; set < kCfrTppDicCount && !hit; ++set) {
    hit = CFrTPP_IsAllMeasureUnit(nullptr, MeasureUnitSet(set), token.text, 0, &found) == 1;
  }
  if (!hit) {
    uint32_t length = token.consumed;
    hit = CFrTPP_IsFullMeasureUnit(nullptr, token.text, text, offset, &length, &found) == 1;
  }
  if (!hit) return 0;
  if (gender != nullptr && found == 'F') *gender = 'F';
  return 1;
}

int32_t CFrTPP_IsMeasure_CLUE(const char* unit, const char* text, uint32_t offset, int32_t mode, uint32_t length) {
  if (unit == nullptr || text == nullptr || std::strlen(unit) != 1) return 0;
  const char letter = static_cast<char>(unit[0] >= 'a' && unit[0] <= 'z' ? unit[0] - 'a' + 'A' : unit[0]);
  const char* const* clues = nullptr;
  int32_t count = 0;
  switch (letter) {
    case 'W': clues = CFRTPP_CLUE_ELECTRIC_POWER_TBL, count = CFRTPP_CLUE_ELECTRIC_POWER_TBLLEN; break;
    case 'M': clues = CFRTPP_CLUE_LENGTH_TBL, count = CFRTPP_CLUE_LENGTH_TBLLEN; break;
    case 'N': clues = CFRTPP_CLUE_POWER_TBL, count = CFRTPP_CLUE_POWER_TBLLEN; break;
    case 'C': case 'F': case 'K': case 'R':
      clues = CFRTPP_CLUE_TEMPERATURE_TBL, count = CFRTPP_CLUE_TEMPERATURE_TBLLEN;
      break;
    case 'S': clues = CFRTPP_MSR_SECOND_CLUE_TBL, count = CFRTPP_MSR_SECOND_CLUE_TBLLEN; break;
    case 'G': case 'T': clues = CFRTPP_CLUE_WEIGHT_TBL, count = CFRTPP_CLUE_WEIGHT_TBLLEN; break;
    default: return 0;
  }
  CFrTPPToken around[5] = {};
  if (mode == 'L' || mode == 'B') {
    const int32_t n = TokensBefore(around, 5, text - offset, offset, kModeMeasure);
    for (int32_t i = 0; i < n; ++i) {
      if (InWordList(clues, count, around[i].text)) return 1;
    }
  }
  if (mode == 'R' || mode == 'B') {
    const int32_t n = TokensAfter(around, 5, text + length, offset + length, kModeMeasure);
    for (int32_t i = 0; i < n; ++i) {
      if (InWordList(clues, count, around[i].text)) return 1;
    }
  }
  return 0;
}

namespace {

// The unit items of a row (the money entry is no item).
int32_t UnitIndex(const Measure& m, int32_t nth) {
  int32_t seen = 0;
  for (int32_t i = 0; i < m.count; ++i) {
    if (IsUnitClass(m.items[i].kind) && seen++ == nth) return i;
  }
  return -1;
}

bool IsOneOf(const char* text, std::initializer_list<const char*> words) {
  for (const char* word : words) {
    if (zr_strcasecmp(text, word) == 0) return true;
  }
  return false;
}

// The length of a unit's written text without a joined period.
int32_t BareLength(const CFrTPPTppStr& item) { return item.text_length; }

// Whether the word written right before `at` is "par" ("10 min par lb"):
// a unit of two letters after it needs no number.
bool AfterPar(const char* sentence, uint32_t at) {
  uint32_t end = at;
  while (end > 0 && (sentence[end - 1] == ' ' || sentence[end - 1] == '\t')) --end;
  if (end == at || end < 3 || zr_strncasecmp(sentence + end - 3, "par", 3) != 0) return false;
  if (end == 3) return true;
  const auto before = static_cast<uint8_t>(sentence[end - 4]);
  return !AsciiLetter(before) && before < 0xC0;
}

// Whether a unit's table holds it as written, in its capital ("B", "V").
bool WrittenInCapitals(const char* unit) {
  for (int32_t i = 0; i < CFRTPP_MSR_ABBR_CTX_CS_TBLLEN; ++i) {
    if (std::strcmp(CFRTPP_MSR_ABBR_CTX_CS_TBL[i].abbreviation, unit) == 0) return true;
  }
  return false;
}

bool CFrTPP_IsMeasurePattern(const Measure& m, int32_t n, int32_t row, bool clue, const char* text, uint32_t offset) {
  const bool has_number = m.number.kind == 'N';
  const bool after_un = m.number.mark3 == 1;
  const int32_t first_unit = UnitIndex(m, 0);
  if (row >= 1 && has_number && first_unit >= 0) {
    const int32_t allowed = m.number.mark2 == 2 ? 2 : 1;
    if (m.items[first_unit].blanks > allowed) return false;
  }
  const auto& items = m.items;
  switch (row) {
    case 0: return true;
    case 1: {
      const CFrTPPTppStr& unit = items[0];
      // A unit of one or two small letters without a number is a letter or
      // a word ("le nombre de q", "ms-tnef"); "kW" keeps its capital.
      if (unit.kind == kExact && !has_number && unit.text_length <= 2 &&
          std::all_of(unit.text, unit.text + unit.text_length, [](char c) { return c >= 'a' && c <= 'z'; }) &&
          !(unit.text_length == 2 && AfterPar(text - offset, unit.start))) {
        return false;
      }
      // The octet units and the litre's capital are names, words and
      // letters too ("le jeu de Go", "GNU Go", "la lettre L"), and so is
      // "kio" in small letters (KDE's "kio" slaves): units only after their
      // number ("64 Go", "3 L de lait", "512 kio"; "au prochain Mio").
      if (unit.kind == kExact && !has_number &&
          (IsOneOf(unit.text, {"Ko", "Mo", "Go", "To", "L"}) || std::strcmp(unit.text, "kio") == 0)) {
        return false;
      }
      // After the article "un" a lone L is the letter ("un L-syst\xE8me"): a
      // litre is counted in digits.
      if (unit.kind == kExact && after_un && std::strcmp(unit.text, "L") == 0) return false;
      // Capitals without a number are an acronym, not a unit ("MS-DOS",
      // "le serveur NS").
      if (unit.kind == kExact && !has_number && unit.text_length >= 2 &&
          std::all_of(unit.text, unit.text + unit.text_length, [](char c) { return c >= 'A' && c <= 'Z'; })) {
        return false;
      }
      // A capital and a small letter, or a capital alone, without a number
      // are a unit only as the unit writes its case ("en Hz", "en Pa"): a
      // symbol read in any case is a title, a name or a letter then ("Ms
      // Word", "Ns", "le Q", "Q-Checks": no quintal).
      if (unit.kind == kExact && !has_number && (unit.text_length == 1 || unit.text_length == 2) &&
          unit.text[0] >= 'A' && unit.text[0] <= 'Z' &&
          (unit.text_length == 1 || (unit.text[1] >= 'a' && unit.text[1] <= 'z')) &&
          std::none_of(CFRTPP_MSR_ABBR_EXACT_CS_TBL, CFRTPP_MSR_ABBR_EXACT_CS_TBL + CFRTPP_MSR_ABBR_EXACT_CS_TBLLEN,
                       [&unit](const MsrMapRec& entry) { return std::strcmp(entry.abbreviation, unit.text) == 0; })) {
        return false;
      }
      if (unit.kind == kExact || unit.kind == kDegree || unit.kind == kAfterMoney) return true;
      // Grams, metres and litres written in full after digits ("500 g de
      // farine", "1,75 m") need no clue: nothing else is written so.
      if (unit.kind == kContext) {
        return unit.mark1 != 0 || clue ||
               (has_number && m.number.mark2 == 1 && unit.text_length == 1 &&
                std::strchr("gml", unit.text[0]) != nullptr);
      }
      if (unit.mark1 != 0) return true;
      // A unit of weight or length, or the week, after "par" is the one a
      // price or a time is given for ("12 min par lb", "35 h par sem.").
      if (!has_number && IsOneOf(unit.text, {"lb", "lbs", "oz", "po", "sem"}) &&
          AfterPar(text - offset, unit.start)) {
        return true;
      }
      if (!has_number) return false;
      if (after_un && IsOneOf(unit.text, {"MS", "ATM"})) return false;
      // "ch." after a count of one digit is a dwelling's bedrooms ("3 ch.,
      // 2 s.d.b."), which the short forms read; an engine's horsepower runs
      // higher and is written without a period ("150 ch").
      if (IsOneOf(unit.text, {"ch", "Ch"}) && std::strlen(m.number.text) == 1 && m.number.text[0] >= '1' &&
          m.number.text[0] <= '9' && (text - offset)[unit.end] == '.') {
        return false;
      }
      if (!IsOneOf(unit.text, {"in", "dam", "fur", "ha"})) return true;
      if (clue) return true;
      // A period right after the unit that ends no sentence.
      CFrTPPToken period{};
      const uint32_t at = unit.end - offset;
      GetEojeolSameType(&period, text + at, offset + at, kModeMeasure);
      if (IsSingleSign(period, '.') && period.blanks == 0) {
        return CFrTPP_IsSBD(&period, text + at, offset + at) != 'P';
      }
      // A unit written right after its digits ("5ha") is read as a measure.
      return unit.blanks == 0 && m.number.mark2 == 1;
    }
    case 2: {
      if (items[0].kind != kExact || items[1].kind != kContext) return false;
      // A letter after a percent sign is a format's conversion ("%f", "%r"),
      // never a temperature scale.
      if (IsOneOf(items[0].text, {"%"})) return false;
      const int32_t length = BareLength(items[1]);
      const char c = items[1].text[0];
      if (length == 1 && (c == 'F' || c == 'f')) return true;
      return (length == 1 || length == 2) && (c == 'R' || c == 'r');
    }
    case 3:
    case 4: {
      if (items[1].blanks != items[2].blanks) return false;
      // With no number before it, a capital alone after the slash that no
      // unit is written as is a letter of a name ("GB/A"), not the "a" of
      // the are ("en km/h" stays a rate).
      if (!has_number && !clue && items[2].kind == kContext && items[2].text[0] >= 'A' && items[2].text[0] <= 'Z' &&
          BareLength(items[2]) == 1 && !WrittenInCapitals(items[2].text)) {
        return false;
      }
      if (items[0].kind != kContext || items[2].kind != kContext) return true;
      if (items[0].mark1 != 0 || items[2].mark1 != 0) return true;
      if (!clue && !has_number) return false;
      if (after_un) return false;
      if (items[1].blanks != 0) return false;
      if (row == 3) {
        const bool one_letters = items[0].text_length == 1 && items[2].text_length == 1;
        const char a = static_cast<char>(items[0].text[0] & ~0x20);
        const char b = static_cast<char>(items[2].text[0] & ~0x20);
        if (one_letters && ((a == 'C' && b == 'C') || (a == 'M' && b == 'V'))) return false;
        return true;
      }
      // A first unit written right after its digits is read too.
      return true;
    }
    case 5: return n >= 5 && items[3].blanks == items[4].blanks;
    default: return false;
  }
}

// Digits written against both sides of a unit ("7Q2", "5L8", "4KG7-B")
// make a code or a model, whose characters are spelled: only a unit whose
// smaller unit is written after it in its exact case is read so ("3h30",
// "1m80", "5min30", "7lb4").
bool CodeAroundUnit(const Measure& m, int32_t n, const char* sentence) {
  if (n != 1 || m.number.kind != 'N' || m.number.mark2 != 1) return false;
  const CFrTPPTppStr& unit = m.items[0];
  if (unit.blanks != 0 || unit.mark1 != 0 || unit.mark3 != 0 || unit.kind == kSlash || unit.kind == kTimes) return false;
  if (!IsAsciiDigit(static_cast<uint8_t>(sentence[unit.end]))) return false;
  for (const char* measured : {"h", "H", "min", "m", "kg", "lb", "lbs", "pi"}) {
    if (std::strcmp(unit.text, measured) == 0) return false;
  }
  return true;
}

// The row for the first n letters, -1 for none.
int32_t RowOf(const Measure& m, int32_t n) {
  if (n <= 0) return -1;
  char letters[kMaxLetters + 2] = {};
  int32_t k = 0;
  if (m.money.kind == '$') letters[k++] = '$';
  for (int32_t i = 0; i < n && k < kMaxLetters + 1; ++i) {
    const uint8_t kind = m.items[i].kind;
    letters[k++] = kind == kSlash ? '/' : kind == kTimes ? 'O' : 'A';
  }
  int32_t row = -1;
  if (letters[0] == '$') {
    if (k == 3) row = 0;
  } else if (letters[0] == 'A') {
    if (k == 1) row = 1;
    if (k == 2) row = 2;
    if (k == 3) row = std::strcmp(letters, "A/A") == 0 ? 3 : 4;
    if (k == 5) row = 5;
  }
  if (row < 0 || std::strcmp(CFRTPP_MEASURE_PTN_TBL[row], letters) != 0) return -1;
  return row;
}

// A list or range of numbers, written like a list of amounts.
int32_t CFrTPP_Measure_InsertNums(CFrTPPSent* record, const CFrTPPTppStr& number, const char* sentence,
                                  int16_t gender) {
  return CFrTPP_Currency_InsertNums(record, number, sentence, gender, kCategoryMeasure);
}

// Whether a unit's reading names a length, whose square or cube is an area
// or a volume ("m\xE8tres", "pieds"), where a power of another unit is said
// "au carr\xE9" ("secondes au carr\xE9").
bool IsLengthReading(const char* reading) {
  const char* word = std::strrchr(reading, ' ');
  word = word != nullptr ? word + 1 : reading;
  size_t n = std::strlen(word);
  if (n > 0 && word[n - 1] == 's') --n;
  const auto ends_with = [&](const char* tail) {
    const size_t k = std::strlen(tail);
    return n >= k && zr_strncasecmp(word + n - k, tail, static_cast<uint32_t>(k)) == 0;
  };
  return ends_with("m\xE8tre") || (n == 4 && ends_with("pied")) || (n == 5 && ends_with("pouce")) ||
         (n == 5 && ends_with("verge")) || (n == 5 && ends_with("mille")) || (n == 4 && ends_with("mile"));
}

int32_t CFrTPP_Measure_Insert2Sent(CFrTPPSent* record, const Measure& m, int32_t n, const char* sentence) {
  constexpr uint32_t kCategory = kCategoryMeasure;
  const int32_t first_unit = UnitIndex(m, 0);
  const int16_t gender =
      first_unit >= 0 && m.items[first_unit].second_letter == 'F' ? kGenderFeminine : kGenderMasculine;
  if (m.number.kind == 'N' && m.number.mark2 == 1) {
    if (std::strcmp(m.number.text, kNums) == 0) {
      if (CFrTPP_Measure_InsertNums(record, m.number, sentence, gender) == 0) return 0;
    } else {
      char words[kReadingSize] = {};
      Convert2Cardinal(words, sizeof(words), m.number.text, gender);
      if (InsertString2Sent(record, words, m.number.start, m.number.end, 'D', 'D', kCategory) == 0) return 0;
    }
  }
  // A percent sign with no number before it that opens the text (a table's
  // heading, "% valeur quotidienne") or follows "en" ("exprimé en %")
  // names the percentage; after another word it is the sign ("le signe %"),
  // and so is one glued to a format's letter ("%f").
  const auto after_sign = static_cast<uint8_t>(sentence[m.items[0].end]);
  if (m.number.kind != 'N' && n == 1 && std::strcmp(m.items[0].text, "%") == 0 && !AsciiLetter(after_sign) &&
      !IsAsciiDigit(after_sign) && after_sign < 0xC0 &&
      (record->word_count == 0 || zr_strcasecmp(record->words[record->word_count - 1].text, "en") == 0)) {
    return InsertString2Sent(record, "pourcentage", m.items[0].start, m.items[0].end, 'A', 'D', kCategory) == 0 ? 0
                                                                                                                 : 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    const CFrTPPTppStr& item = m.items[i];
    int32_t done = 1;
    if (item.kind == kSlash || item.kind == kTimes || item.kind == kDegree) {
      done = InsertString2Sent(record, item.reading, item.start, item.end, 'S', 'D', kCategory);
    } else if (item.kind == kAfterMoney) {
      done = InsertWord2Sent(record, item.text, item.start, item.end, 'A', 'D', kCategory);
    } else {
      done = InsertString2Sent(record, item.reading, item.start, item.end, item.mark3 == 1 ? 'S' : 'A', 'D',
                               kCategory);
    }
    if (done == 0) return 0;
    if (item.mark1 == 2 || item.mark1 == 3) {
      const char* power = CFRTPP_MSR_SUPERSCRIPTION_TBL[item.mark1 - 2].name;
      if (IsLengthReading(item.reading)) {
        // An area or a volume: the power agrees with its unit of length
        // ("12 km\xB2" "kilom\xE8tres carr\xE9s", "1 m\xB3" "m\xE8tre cube").
        char agreed[kReadingSize] = {};
        const size_t letters = std::strlen(item.reading);
        std::snprintf(agreed, sizeof(agreed), "%s%s", power, letters > 0 && item.reading[letters - 1] == 's' ? "s" : "");
        if (InsertWord2Sent(record, agreed, item.start, item.end, 'A', 'D', kCategory) == 0) return 0;
      } else if (InsertWord2Sent(record, "au", item.start, item.end, 'A', 'D', kCategory) == 0 ||
                 InsertWord2Sent(record, power, item.start, item.end, 'D', 'D', kCategory) == 0) {
        return 0;
      }
    }
  }
  return 1;
}

bool IsTimesSign(const CFrTPPToken& token) {
  if (token.length != 1) return false;
  const auto c = static_cast<uint8_t>(token.text[0]);
  return c == 'x' || c == 'X' || c == 0xB7 || c == 0xD7 || c == 0xF7;
}

bool IsFootMark(uint8_t c) { return c == '\'' || c == 0x92; }

// A height in feet and inches written with their marks, a digit of feet and
// up to eleven inches ("6'2\"", "5\x9210\x94", "5'4''"; "6'2" without the
// inches' mark, as sports pages write it): "six pieds deux pouces", "six
// pieds deux". The length read from the position, -1 for none.
int32_t FeetAndInches(CFrTPPSent* record, const char* text, uint32_t offset) {
  const auto at = [&](uint32_t i) { return static_cast<uint8_t>(text[i]); };
  const auto joins = [](uint8_t c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0 || IsFootMark(c);
  };
  uint32_t start = 0;
  while (at(start) == ' ' || at(start) == '\t') ++start;
  if (!IsAsciiDigit(at(start)) || !IsFootMark(at(start + 1)) || !IsAsciiDigit(at(start + 2))) return -1;
  if (offset + start > 0) {
    const auto before = static_cast<uint8_t>(text[-1 + static_cast<int32_t>(start)]);
    if (joins(before)) return -1;
  }
  uint32_t end = start + 3;
  if (IsAsciiDigit(at(end))) ++end;
  const char inches[3] = {text[start + 2], end - start == 4 ? text[start + 3] : '\0', '\0'};
  if (DigitValue(inches) > 11) return -1;
  bool marked = false;
  if (at(end) == '"' || at(end) == 0x94) {
    marked = true;
    end += 1;
  } else if (IsFootMark(at(end)) && IsFootMark(at(end + 1))) {
    marked = true;
    end += 2;
  }
  const uint8_t after = at(end);
  if (joins(after) || after == '"') return -1;
  const char feet[2] = {text[start], '\0'};
  char words[kReadingSize] = {};
  Convert2Cardinal(words, sizeof(words), feet, kGenderMasculine);
  std::strncat(words, feet[0] == '1' || feet[0] == '0' ? " pied" : " pieds", sizeof(words) - std::strlen(words) - 1);
  // No inches are left unsaid ("4'0\"" "quatre pieds").
  if (DigitValue(inches) > 0) {
    char inch_words[kReadingSize] = {};
    Convert2Cardinal(inch_words, sizeof(inch_words), inches, kGenderMasculine);
    std::strncat(words, " ", sizeof(words) - std::strlen(words) - 1);
    std::strncat(words, inch_words, sizeof(words) - std::strlen(words) - 1);
    if (marked) {
      std::strncat(words, DigitValue(inches) > 1 ? " pouces" : " pouce", sizeof(words) - std::strlen(words) - 1);
    }
  }
  if (InsertString2Sent(record, words, offset + start, offset + end, 'D', 'D', kCategoryMeasure) == 0) return 0;
  return static_cast<int32_t>(end);
}

// A length in metres written with a decimal comma and two decimals ("1,80
// m", "2,05 m"): said as metres and their centimetres, as a height is ("un
// mètre quatre-vingts", "deux mètres cinq"), not as a decimal. The length
// read from the position, -1 for none.
int32_t MetresAndCentimetres(CFrTPPSent* record, const char* text, uint32_t offset) {
  const auto at = [&](uint32_t i) { return static_cast<uint8_t>(text[i]); };
  const auto joins = [](uint8_t c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0 || c == 0xB2 ||
           c == 0xB3 || c == '/' || c == '_' || c == ',';
  };
  uint32_t start = 0;
  while (at(start) == ' ' || at(start) == '\t') ++start;
  if (offset + start > 0 && joins(static_cast<uint8_t>(text[-1 + static_cast<int32_t>(start)]))) return -1;
  uint32_t comma = start;
  while (comma < start + 2 && IsAsciiDigit(at(comma))) ++comma;
  if (comma == start || at(comma) != ',' || !IsAsciiDigit(at(comma + 1)) || !IsAsciiDigit(at(comma + 2))) return -1;
  uint32_t unit = comma + 3;
  if (at(unit) == ' ') ++unit;
  if (at(unit) != 'm' || joins(at(unit + 1))) return -1;
  const uint32_t end = unit + 1;
  const char metres[3] = {text[start], comma - start == 2 ? text[start + 1] : '\0', '\0'};
  const char centimetres[3] = {text[comma + 1], text[comma + 2], '\0'};
  char words[kReadingSize] = {};
  Convert2Cardinal(words, sizeof(words), metres, kGenderMasculine);
  std::strncat(words, DigitValue(metres) >= 2 ? " m\xE8tres" : " m\xE8tre", sizeof(words) - std::strlen(words) - 1);
  if (DigitValue(centimetres) > 0) {
    char cm_words[kReadingSize] = {};
    Convert2Cardinal(cm_words, sizeof(cm_words), centimetres[0] == '0' ? centimetres + 1 : centimetres,
                     kGenderMasculine);
    std::strncat(words, " ", sizeof(words) - std::strlen(words) - 1);
    std::strncat(words, cm_words, sizeof(words) - std::strlen(words) - 1);
  }
  if (InsertString2Sent(record, words, offset + start, offset + end, 'D', 'D', kCategoryMeasure) == 0) return 0;
  return static_cast<int32_t>(end);
}

}  // namespace

int32_t CFrTPP_IsMeasure(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (record == nullptr || token == nullptr || text == nullptr) return -1;
  if (token->length == 0 || token->type == kTokenEnd || DigitsAfterLetter(text, offset)) return -1;
  const int32_t height = FeetAndInches(record, text, offset);
  if (height >= 0) return height;
  const int32_t metres = MetresAndCentimetres(record, text, offset);
  if (metres >= 0) return metres;
  const char* sentence = text - offset;
  Measure m;
  const int32_t number = CFrTPP_IsMeasure_NUM(&m, record, *token, text, offset);
  if (number == 0 && IsDigitsNumber(*token)) return -1;
  uint32_t at = number > 0 ? static_cast<uint32_t>(number) : 0;
  bool pending_plural = m.number.mark1 != 0;
  const int32_t money_letters = m.money.kind == '$' ? 1 : 0;
  int32_t last_unit = -1;

  for (int32_t step = 0; m.count + money_letters < kMaxLetters && step < 4 * kMaxLetters; ++step) {
    CFrTPPToken t{};
    const uint32_t used = GetEojeolSameType(&t, text + at, offset + at, kModeMeasure);
    if (used == 0 || t.type == kTokenEnd || t.length == 0) break;
    const uint8_t c0 = static_cast<uint8_t>(t.text[0]);
    CFrTPPTppStr& item = m.items[m.count];
    if (t.type == kTokenSigns && IsSingleSign(t, '/')) {
      FillFromToken(&item, t, kSlash);
      std::strncpy(item.reading, "par", sizeof(item.reading) - 1);
      ++m.count;
      at += used;
      continue;
    }
    if (IsSingleSign(t, '.') && t.blanks == 0) {
      if (m.has_pending && m.pending.end == t.start) {
        m.pending.end += 1;
        at += used;
        continue;
      }
      if (last_unit >= 0 && last_unit == m.count - 1 && IsAbbreviationClass(m.items[last_unit].kind) &&
          m.items[last_unit].mark2 == 0) {
        m.items[last_unit].mark2 = 1;
        at += used;
        continue;
      }
      break;
    }
    if (IsTimesSign(t) && t.blanks <= 1 && m.count > 0) {
      FillFromToken(&item, t, kTimes);
      std::strncpy(item.reading, "par", sizeof(item.reading) - 1);
      ++m.count;
      at += used;
      continue;
    }
    const int32_t superscript =
        t.length == 1 ? BinSearchCharMapTable(CFRTPP_MSR_SUPERSCRIPTION_TBL, c0, CFRTPP_MSR_SUPERSCRIPTION_TBLLEN) : -1;
    if (superscript >= 0 && t.blanks == 0 && last_unit >= 0 && last_unit == m.count - 1) {
      m.items[last_unit].mark1 = static_cast<uint16_t>(superscript + 2);
      m.items[last_unit].end = TokenInputEnd(t);
      at += used;
      continue;
    }
    // A 2 or a 3 written against a unit of length, where a keyboard has no
    // superscript, is its power too ("850 pi2", "2 m3"); a digit after any
    // other unit, or one a letter or digit follows, is a name or a model.
    if (number > 0 && t.type == kTokenNumber && t.length == 1 && (c0 == '2' || c0 == '3') && t.blanks == 0 &&
        last_unit >= 0 &&
        last_unit == m.count - 1 && m.items[last_unit].mark1 == 0 && m.items[last_unit].kind != kDegree &&
        IsLengthReading(m.items[last_unit].reading)) {
      const auto next = static_cast<uint8_t>(sentence[TokenInputEnd(t)]);
      const bool joined = (next >= '0' && next <= '9') || (next >= 'a' && next <= 'z') ||
                          (next >= 'A' && next <= 'Z') || next >= 0xC0 || next == '_';
      if (!joined) {
        m.items[last_unit].mark1 = static_cast<uint16_t>(c0 - '0');
        m.items[last_unit].end = TokenInputEnd(t);
        at += used;
        continue;
      }
    }
    const int32_t power_word =
        t.type == kTokenLetters && t.length == 2
            ? BinSearchMsrMapTable(CFRTPP_MSR_ABBR_SUPERSCRIPTION_TBL, t.text, CFRTPP_MSR_ABBR_SUPERSCRIPTION_TBLLEN, 'I')
            : -1;
    // "sq" and "cu" are a power only after a number ("5 sq ft"): alone, the
    // letters are a word or an acronym ("la SQ a fermé").
    if (!m.has_pending && power_word >= 0 && number > 0) {
      FillFromToken(&m.pending, t, 'q');
      m.pending.mark1 = static_cast<uint16_t>(CFRTPP_MSR_ABBR_SUPERSCRIPTION_TBL[power_word].plural[0] - '0');
      m.has_pending = true;
      at += used;
      continue;
    }
    // A letter an apostrophe joins to a word is an elided article or
    // pronoun, never a unit ("secondaire 5 l'an pass\xE9",
    // "1 L'\xE9tiquette", "2 d'entre eux").
    if (t.type == kTokenLetters) {
      const auto mark = static_cast<uint8_t>(sentence[TokenInputEnd(t)]);
      const auto next = static_cast<uint8_t>(sentence[TokenInputEnd(t) + (mark != '\0' ? 1 : 0)]);
      const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next >= 0xC0;
      if ((mark == '\'' || mark == 0x92) && letter) break;
    }
    FillFromToken(&item, t, 0);
    item.second_letter = 'M';
    item.mark3 = t.type == kTokenSigns || t.type == kTokenSymbol ? 1 : 0;
    uint32_t after = at + used;
    CFrTPPToken scale{};
    const uint32_t scale_used =
        t.length == 1 && c0 == 0xB0 ? GetEojeolSameType(&scale, text + at + used, offset + at + used, kModeMeasure) : 0;
    char joined[kCfrMaxTokenText + 2] = "\xB0";
    if (scale_used > 0 && scale.type == kTokenLetters && scale.blanks == 0) {
      const size_t n = strnlen(scale.text, sizeof(joined) - 2);
      std::memcpy(joined + 1, scale.text, n);
      joined[1 + n] = '\0';
    }
    if (joined[1] != '\0' && UnitOfSet(&item, 0, joined, pending_plural)) {
      // A temperature scale written against the degree sign ("20\xB0C") is
      // one exact unit.
      item.kind = kExact;
      item.mark3 = 0;
      item.end = TokenInputEnd(scale);
      after = at + used + scale_used;
    } else if (t.length == 1 && BinSearchCharMapTable(CFRTPP_MSR_SYM_TBL, c0, CFRTPP_MSR_SYM_TBLLEN) >= 0) {
      item.kind = kDegree;
      const CharMapRec& degree = CFRTPP_MSR_SYM_TBL[0];
      MakeCurrencyPlural(item.reading, sizeof(item.reading), degree.name, pending_plural ? SignPlural(degree) : "");
    } else if ((t.type == kTokenLetters || t.type == kTokenSigns || t.type == kTokenSymbol) &&
               UnitOfSet(&item, 0, t.text, pending_plural)) {
      item.kind = kExact;
    } else if (t.type == kTokenLetters && UnitOfSet(&item, 1, t.text, pending_plural)) {
      item.kind = kPattern;
    } else if (t.type == kTokenLetters && UnitOfSet(&item, 2, t.text, pending_plural)) {
      item.kind = kContext;
    } else if (t.type == kTokenLetters && [&] {
                 uint32_t length = used;
                 char gender = 'M';
                 if (CFrTPP_IsFullMeasureUnit(item.reading, t.text, text + at, offset + at, &length, &gender) != 1) {
                   return false;
                 }
                 item.second_letter = static_cast<uint8_t>(gender);
                 after = at + length;
                 item.end = offset + after;
                 return true;
               }()) {
      item.kind = kFullName;
    } else if (t.type == kTokenLetters && m.money.kind == '$' && m.count == 1 && m.items[0].kind == kSlash &&
               m.items[0].blanks == 0) {
      item.kind = kAfterMoney;
    } else {
      break;
    }
    if (item.kind != kDegree) pending_plural = false;
    if (m.has_pending) {
      item.start = m.pending.start;
      item.blanks = m.pending.blanks;
      item.mark1 = m.pending.mark1;
      m.has_pending = false;
    }
    last_unit = m.count;
    ++m.count;
    at = after;
  }

  bool clue = false;
  for (int32_t n = m.count; n > 0; --n) {
    const int32_t row = RowOf(m, n);
    if (row < 0) continue;
    const uint32_t length = m.items[n - 1].end - offset;
    if (!clue && row == 1 && m.number.kind == 'N' && m.items[0].kind == kContext) {
      clue = CFrTPP_IsMeasure_CLUE(m.items[0].text, text, offset, 'B', length) == 1;
    }
    if (!clue && row == 3) {
      const CFrTPPTppStr& unit = m.items[0].kind == kContext ? m.items[0] : m.items[2];
      if (unit.kind == kContext) clue = CFrTPP_IsMeasure_CLUE(unit.text, text, offset, 'B', length) == 1;
    }
    if (!CFrTPP_IsMeasurePattern(m, n, row, clue, text, offset)) continue;
    if (CodeAroundUnit(m, n, sentence)) return -1;
    if (CFrTPP_Measure_Insert2Sent(record, m, n, sentence) == 0) return 0;
    // Hours in a span of clock times ("8h-17h", "10 h-14 h"): the hyphen
    // before the second is said "\xE0".
    if (n == 1 && m.number.kind == 'N' && (std::strcmp(m.items[0].text, "h") == 0 || std::strcmp(m.items[0].text, "H") == 0)) {
      const uint32_t dash = CFrTPP_ClockRangeDash(text, length);
      if (dash > 0) {
        const uint32_t at_dash = offset + length + dash - 1;
        if (InsertWord2Sent(record, "\xE0", at_dash, at_dash + 1, 'A', 'D', kCategoryMeasure) == 0) return 0;
        return static_cast<int32_t>(length + dash);
      }
    }
    // A times sign between two measures sets a size apart, "par" ("12 pi x
    // 14 pi"); the second measure is read next.
    if (n < m.count && m.items[n].kind == kTimes) {
      const CFrTPPTppStr& sign = m.items[n];
      CFrTPPToken second{};
      GetEojeolSameType(&second, sentence + sign.end, sign.end, kModeMeasure);
      if (IsDigitsNumber(second) && second.blanks == static_cast<uint32_t>(sign.blanks)) {
        if (InsertString2Sent(record, sign.reading, sign.start, sign.end, 'S', 'D', kCategoryMeasure) == 0) return 0;
        return static_cast<int32_t>(sign.end - offset);
      }
    }
    return static_cast<int32_t>(length);
  }
  return -1;
}

}  // namespace qx::cfr
