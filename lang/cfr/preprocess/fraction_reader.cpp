#include "lang/cfr/preprocess/fraction_reader.h"

#include <algorithm>
#include <cstring>

#include "core/dict/hash_db.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/preprocess/entity_context.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

const char* const CFRTPP_FRACTION_PTN_TBL[] = {"F", "NF", "N/N", "NN/N"};
const int32_t CFRTPP_FRACTION_PTN_TBLLEN = 4;

namespace {

// Scanner mode of the tokens after the first one.
constexpr int32_t kModeFraction = 13;
// At most this many candidates are gathered: a fraction takes four, a list
// of numbers parted by bars as many as the list holds.
constexpr int32_t kMaxFractionCandidates = kCfrCandidateCapacity;

// Candidate marks: mark1 the superscript code, mark3 the value flag (on the
// denominator).
uint16_t& SuperscriptOf(CFrTPPTppStr& item) { return item.mark1; }

bool IsNumberText(const char* text) { return IsArithmeticNum(text) != 0 || IsArithmeticNum_ENG(text) != 0; }

// `value` raised to `power` (0 or 1 leave it as it is), saturating at the
// largest 64-bit value instead of wrapping.
uint64_t SaturatingPower(uint64_t value, uint16_t power) {
  uint64_t result = value;
  for (uint16_t k = 1; k < power; ++k) {
    if (value != 0 && result > UINT64_MAX / value) return UINT64_MAX;
    result *= value;
  }
  return result;
}

CFrTPPTppStr Candidate(const CFrTPPToken& token, char kind) {
  CFrTPPTppStr item{};
  item.blanks = static_cast<int32_t>(token.blanks);
  item.start = token.start;
  item.end = token.end;
  item.text_length = static_cast<int32_t>(token.length);
  item.type = static_cast<uint8_t>(token.type);
  item.kind = static_cast<uint8_t>(kind);
  const size_t n = strnlen(token.text, sizeof item.text - 1);
  std::memcpy(item.text, token.text, n);
  item.text[n] = '\0';
  return item;
}

void SetReading(CFrTPPTppStr* item, const char* words) {
  item->reading[0] = '\0';
  AppendWord(item->reading, sizeof item->reading, words);
}

// Sets an item's reading to its number said as a cardinal of `gender`; false
// when the number cannot be said.
bool SayCardinal(CFrTPPTppStr* item, int16_t gender) {
  char words[kReadingSize] = {};
  Convert2Cardinal(words, sizeof words, item->text, gender);
  if (words[0] == '\0') return false;
  SetReading(item, words);
  return true;
}

// Gathers the candidates: the dispatcher's token first, then the scanner.
void Gather(CFrTPPTppStrList* list, const CFrTPPToken& first, const char* text, uint32_t offset) {
  CFrTPPToken token = first;
  uint32_t at = 0;
  for (;;) {
    if (token.consumed == 0 || token.type == kTokenEnd || token.type == kTokenBreak) return;
    const int32_t index = list->count;
    const auto byte = static_cast<uint8_t>(token.text[0]);
    CFrTPPTppStr* previous = index > 0 ? &list->items[index - 1] : nullptr;
    int32_t row = -1;
    if (index > 0 && token.length == 1 && byte == '/' && token.blanks == 0) {
      list->items[list->count++] = Candidate(token, '/');
    } else if (token.length == 1 &&
               (row = BinSearchCharMapTable(CFRTPP_FRACTION_TBL, byte, CFRTPP_FRACTION_TBLLEN)) >= 0) {
      CFrTPPTppStr item = Candidate(token, 'F');
      SetReading(&item, CFRTPP_FRACTION_TBL[row].name);
      list->items[list->count++] = item;
    } else if (token.length == 1 && previous != nullptr && previous->kind == 'N' && SuperscriptOf(*previous) == 0 &&
               token.blanks == 0 &&
               (row = BinSearchCharMapTable(CFRTPP_MSR_SUPERSCRIPTION_TBL, byte,
                                            CFRTPP_MSR_SUPERSCRIPTION_TBLLEN)) >= 0) {
      SuperscriptOf(*previous) = static_cast<uint16_t>(row + 2);
      previous->end += 1;
      previous->text_length += 1;
    } else if (token.type == kTokenNumber && IsNumberText(token.text)) {
      list->items[list->count++] = Candidate(token, 'N');
    } else {
      return;
    }
    if (list->count >= kMaxFractionCandidates) return;
    at += token.consumed;
    GetEojeolSameType(&token, text + at, offset + at, kModeFraction);
  }
}

// The pattern of the first candidates, longest first; nullptr for none.
const char* MatchPattern(const CFrTPPTppStrList& list, int32_t* matched) {
  if (list.count < 1) return nullptr;
  char kinds[kMaxFractionCandidates + 1] = {};
  for (int32_t i = 0; i < list.count; ++i) kinds[i] = static_cast<char>(list.items[i].kind);
  const int32_t longest = kinds[0] == 'F' ? 1 : (kinds[0] == 'N' ? 4 : 0);
  const int32_t shortest = kinds[0] == 'F' ? 1 : 2;
  for (int32_t n = list.count < longest ? list.count : longest; n >= shortest && n >= 1; --n) {
    for (int32_t row = 0; row < CFRTPP_FRACTION_PTN_TBLLEN; ++row) {
      const char* pattern = CFRTPP_FRACTION_PTN_TBL[row];
      if (static_cast<int32_t>(std::strlen(pattern)) == n && std::strncmp(pattern, kinds, static_cast<size_t>(n)) == 0) {
        *matched = n;
        return pattern;
      }
    }
  }
  return nullptr;
}

}  // namespace

int32_t Convert2Fraction(CFrTPPTppStr* numerator, uint16_t numerator_power, CFrTPPTppStr* denominator,
                         uint16_t denominator_power, uint16_t* value_flag, int16_t gender) {
  if (numerator == nullptr || denominator == nullptr) return 0;
  const uint64_t n = DigitValue(numerator->text);
  const uint64_t d = DigitValue(denominator->text);
  if (n == 0 || d == 0) return 0;
  const uint64_t n_raised = SaturatingPower(n, numerator_power);
  const uint64_t d_raised = SaturatingPower(d, denominator_power);
  if (value_flag != nullptr) *value_flag = n_raised >= d_raised ? 1 : 0;

  char words[kReadingSize] = {};
  // "1/2 tasse" is "une demi-tasse": a half takes the gender of its noun.
  if (n == 1) {
    const bool feminine = gender == kGenderFeminine && (numerator_power != 0 || (d == 2 && denominator_power == 0));
    AppendWord(words, sizeof words, feminine ? "une" : "un");
  } else {
    Convert2Cardinal(words, sizeof words, numerator->text, gender);
  }
  if (words[0] == '\0') return 0;
  SetReading(numerator, words);

  const bool plural = IsPluralNum(numerator->text) != 0;
  words[0] = '\0';
  if (d == 2) {
    AppendWord(words, sizeof words, denominator_power != 0 ? "deux" : "demi");
  } else if (d == 3) {
    AppendWord(words, sizeof words, denominator_power != 0 ? "trois" : "tiers");
  } else if (d == 4) {
    AppendWord(words, sizeof words, denominator_power != 0 ? "quatre" : (n != 1 && plural ? "quarts" : "quart"));
  } else if (denominator_power != 0) {
    Convert2Cardinal(words, sizeof words, denominator->text, kGenderNone);
  } else {
    Convert2Ordinal(words, sizeof words, denominator->text, 0, kGenderNone);
    // The plural of an ordinal word; a denominator too long to be read as a
    // value is spelled digit by digit and takes no ending.
    const size_t length = std::strlen(words);
    const bool ordinal_word = length >= 4 && std::strcmp(words + length - 4, "i\xE8me") == 0;
    if (plural && ordinal_word && length + 1 < sizeof words) {
      words[length] = 's';
      words[length + 1] = '\0';
    }
  }
  if (words[0] == '\0') return 0;
  SetReading(denominator, words);
  return 1;
}

namespace {

// Checks the spacing of a matched fraction and computes its readings.
// Whether both numbers of "N/N" are years of four digits.
bool BothYears(const CFrTPPTppStr* items) {
  const auto year = [](const char* t) {
    if (std::strlen(t) != 4) return false;
    for (int i = 0; i < 4; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
    }
    return (t[0] == '1' && t[1] == '9') || (t[0] == '2' && t[1] == '0');
  };
  return year(items[0].text) && year(items[2].text);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }

// Whether the word just before `offset` of `sentence` is a name: it ends in
// "+" ("GTK+") or starts with a capital, and is not the sentence's first.
bool AfterName(const char* sentence, uint32_t offset) {
  uint32_t at = offset;
  while (at > 0 && IsBlank(sentence[at - 1])) --at;
  const uint32_t end = at;
  while (at > 0 && !IsBlank(sentence[at - 1]) && end - at < 30) --at;
  if (at == end || (at > 0 && !IsBlank(sentence[at - 1]))) return false;
  if (sentence[end - 1] == '+') return true;
  if (sentence[at] < 'A' || sentence[at] > 'Z') return false;
  for (uint32_t i = at; i < end; ++i) {
    const char c = sentence[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  // Not the sentence's first word: some word stands before it.
  uint32_t before = at;
  while (before > 0 && IsBlank(sentence[before - 1])) --before;
  return before > 0 && std::strchr(".!?:", sentence[before - 1]) == nullptr;
}

int32_t CFrTPP_IsFractionPattern(CFrTPPTppStrList* list, const char* pattern, int16_t gender, bool after_name) {
  CFrTPPTppStr* items = list->items;
  // A sign of one quarter or of one half alone is said with its article, as
  // "1/4" and "1/2" are: "un quart", "une demi-tasse".
  if (std::strcmp(pattern, "F") == 0) {
    if (std::strcmp(items[0].reading, "quart") == 0) {
      SetReading(&items[0], "un quart");
    } else if (std::strcmp(items[0].reading, "demi") == 0) {
      SetReading(&items[0], gender == kGenderFeminine ? "une demi" : "un demi");
    }
    return 1;
  }
  if (std::strcmp(pattern, "NF") == 0) {
    if (items[1].blanks > 1) return 0;
    // A whole number and the sign of a half is said as "4 1/2" is: "quatre
    // et demie" (a dwelling), the noun after it making it agree.
    if (std::strcmp(items[1].reading, "demi") == 0) SetReading(&items[1], "demie");
    return SayCardinal(&items[0], gender) ? 1 : 0;
  }
  if (std::strcmp(pattern, "N/N") == 0) {
    if (items[1].blanks != 0 || items[2].blanks != 0) return 0;
    // The lottery "6/49" is a name, said as its two numbers ("la six
    // quarante-neuf"), no fraction.
    if (SuperscriptOf(items[0]) == 0 && SuperscriptOf(items[2]) == 0 && std::strcmp(items[0].text, "6") == 0 &&
        std::strcmp(items[2].text, "49") == 0) {
      if (!SayCardinal(&items[2], kGenderNone)) return 0;
      SetReading(&items[0], "six");
      return 1;
    }
    // Two years ("2003/2008") and the numbers after a name ("GTK+ 2/3",
    // "Raspberry Pi 2/3") are versions or editions side by side: each is
    // said, with the slash between.
    if (SuperscriptOf(items[0]) == 0 && SuperscriptOf(items[2]) == 0 && (after_name || BothYears(items))) {
      char first[kReadingSize] = {};
      char second[kReadingSize] = {};
      Convert2Cardinal(first, sizeof first, items[0].text, kGenderNone);
      Convert2Cardinal(second, sizeof second, items[2].text, kGenderNone);
      if (first[0] == '\0' || second[0] == '\0') return 0;
      SetReading(&items[0], first);
      SetReading(&items[2], second);
      items[1].mark3 = 2;
      return 1;
    }
    if (Convert2Fraction(&items[0], SuperscriptOf(items[0]), &items[2], SuperscriptOf(items[2]), &items[2].mark3,
                         gender) == 0) {
      return 0;
    }
    // A numerator as large as its denominator or larger is a ratio, a
    // rating or a reading, said "sur" ("24/7", "120/80", "10/10").
    if (items[2].mark3 == 1 && SuperscriptOf(items[0]) == 0 && SuperscriptOf(items[2]) == 0) {
      if (!SayCardinal(&items[2], kGenderNone)) return 0;
      items[1].mark3 = 1;
    }
    return 1;
  }
  if (std::strcmp(pattern, "NN/N") == 0) {
    if (items[1].blanks > 1 || items[2].blanks != 0 || items[3].blanks != 0) return 0;
    if (!SayCardinal(&items[0], gender == kGenderMasculine ? kGenderNone : gender)) return 0;
    if (Convert2Fraction(&items[1], SuperscriptOf(items[1]), &items[3], SuperscriptOf(items[3]), &items[3].mark3,
                         gender) == 0) {
      return 0;
    }
    // A whole number and a half or a quarter is said as a time is: "deux et
    // demie", "un quatre et demie" (a dwelling), "deux et quart", without
    // the "un" of the fraction alone.
    if (SuperscriptOf(items[1]) == 0 && SuperscriptOf(items[3]) == 0 && DigitValue(items[1].text) == 1) {
      const uint64_t d = DigitValue(items[3].text);
      if (d == 2 || d == 4) {
        items[1].reading[0] = '\0';
        SetReading(&items[3], d == 2 ? "demie" : "quart");
      }
    }
    return 1;
  }
  return 1;
}

// Writes the words of a matched fraction: 1, 0 when the record filled up.
int32_t CFrTPP_Fraction_Insert2Sent(CFrTPPSent* record, const CFrTPPTppStrList& list, const char* pattern) {
  const bool joined = std::strcmp(pattern, "NF") == 0 || std::strcmp(pattern, "NN/N") == 0;
  for (int32_t i = 0; i < list.count; ++i) {
    const CFrTPPTppStr& item = list.items[i];
    const auto write = [&](const char* words, char letter1, char letter2) {
      return InsertString2Sent(record, words, item.start, item.end, letter1, letter2, kCategoryFraction);
    };
    if (item.kind == '/') {
      const bool power_near = (i > 0 && list.items[i - 1].mark1 != 0) || (i + 1 < list.count && list.items[i + 1].mark1 != 0);
      if (item.mark3 == 2) {
        if (write("barre oblique", 'S', 'D') == 0) return 0;
        continue;
      }
      if ((power_near || item.mark3 == 1) && write("sur", 'S', 'D') == 0) return 0;
      continue;
    }
    if (item.mark1 != 0) {
      const int32_t row = item.mark1 - 2;
      if (row < 0 || row >= CFRTPP_MSR_SUPERSCRIPTION_TBLLEN) return 0;
      if (write("au", 'A', 'D') == 0 || write(CFRTPP_MSR_SUPERSCRIPTION_TBL[row].name, 'S', 'D') == 0) return 0;
    }
    if (item.reading[0] != '\0' && write(item.reading, 'D', 'D') == 0) return 0;
    if (i == 0 && joined && write("et", 'A', 'D') == 0) return 0;
  }
  return 1;
}

// The words of a half, a quarter or three quarters written after the word
// of the hours, or null.
const char* PartOfTheHour(const CFrTPPSent& record, CFrTPPTppStrList& list, const char* pattern) {
  if (std::strcmp(pattern, "N/N") != 0 || record.word_count == 0) return nullptr;
  CFrTPPTppStr* items = list.items;
  if (items[0].blanks < 1 || items[0].blanks > 2 || items[1].blanks != 0 || items[2].blanks != 0) return nullptr;
  if (SuperscriptOf(items[0]) != 0 || SuperscriptOf(items[2]) != 0) return nullptr;
  const CFrTPPWord& last = record.words[record.word_count - 1];
  if (last.end > items[0].start || last.boundary != kBoundaryNone) return nullptr;
  if (!FrenchCaseEqual(last.text, "heure") && !FrenchCaseEqual(last.text, "heures")) return nullptr;
  const char* numerator = items[0].text;
  const char* denominator = items[2].text;
  if (std::strcmp(numerator, "1") == 0 && std::strcmp(denominator, "2") == 0) return "et demie";
  if (std::strcmp(numerator, "1") == 0 && std::strcmp(denominator, "4") == 0) return "et quart";
  if (std::strcmp(numerator, "3") == 0 && std::strcmp(denominator, "4") == 0) return "trois quarts";
  return nullptr;
}

// Whether the fraction is a mark: a numerator up to a denominator of 5, 10,
// 20 or 100, after the word that gives a mark ("eu", "obtenu", "note").
bool IsMark(const CFrTPPSent& record, CFrTPPTppStrList& list, const char* pattern) {
  if (std::strcmp(pattern, "N/N") != 0 || record.word_count == 0) return false;
  CFrTPPTppStr* items = list.items;
  if (SuperscriptOf(items[0]) != 0 || SuperscriptOf(items[2]) != 0) return false;
  if (!IsDigitsText(items[0].text) || !IsDigitsText(items[2].text)) return false;
  const uint64_t denominator = DigitValue(items[2].text);
  if (denominator != 5 && denominator != 10 && denominator != 20 && denominator != 100) return false;
  if (DigitValue(items[0].text) > denominator) return false;
  const CFrTPPWord& last = record.words[record.word_count - 1];
  if (last.end > items[0].start || last.boundary != kBoundaryNone) return false;
  static constexpr const char* kGivers[] = {"eu", "obtenu", "obtient", "obtenir", "note", "not\xE9", ("not\xE9" "e"),
                                            "score", "r\xE9sultat"};
  return std::any_of(std::begin(kGivers), std::end(kGivers),
                     [&last](const char* word) { return FrenchCaseEqual(last.text, word); });
}

}  // namespace

int32_t CFrTPP_IsFraction(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (record == nullptr || token == nullptr || text == nullptr || record->candidates == nullptr) return -1;
  CFrTPPTppStrList* list = record->candidates.get();
  ResetCandidates(list);
  Gather(list, *token, text, offset);
  // Three numbers or more parted by slashes ("RAID 0/1/5/6", "8/16/24/32
  // bits") are a list of values, no fraction: each number said, the
  // slashes between named. A date's are taken before this reader.
  int32_t listed = 0;
  while (listed + 2 < list->count && list->items[listed].kind == 'N' && SuperscriptOf(list->items[listed]) == 0 &&
         list->items[listed + 1].kind == '/' && list->items[listed + 2].kind == 'N' &&
         list->items[listed + 1].blanks == 0 && list->items[listed + 2].blanks == 0 &&
         SuperscriptOf(list->items[listed + 2]) == 0) {
    listed += 2;
  }
  if (listed >= 4) {
    list->count = listed + 1;
    for (int32_t i = 0; i < list->count; ++i) {
      CFrTPPTppStr& item = list->items[i];
      if (item.kind == '/') {
        item.mark3 = 2;
        continue;
      }
      if (!SayCardinal(&item, kGenderNone)) return -1;
    }
    const uint32_t end = list->items[list->count - 1].end;
    if (end < offset) return -1;
    if (CFrTPP_Fraction_Insert2Sent(record, *list, "N/N") == 0) return 0;
    return static_cast<int32_t>(end - offset);
  }
  int32_t matched = 0;
  const char* pattern = MatchPattern(*list, &matched);
  if (pattern == nullptr) return -1;
  list->count = matched;
  const uint32_t end = list->items[matched - 1].end;
  if (end < offset) return -1;
  const uint32_t consumed = end - offset;

  // A count and a price a flyer writes with a slash ("2/5 $": deux pour cinq
  // dollars): the count and "pour" are written here, the price is left to
  // the money reader. No one writes a part of a dollar so.
  if (std::strcmp(pattern, "N/N") == 0 && SuperscriptOf(list->items[0]) == 0 && SuperscriptOf(list->items[2]) == 0 &&
      list->items[1].blanks == 0 && list->items[2].blanks == 0) {
    const char* after = text + consumed;
    while (*after == ' ') ++after;
    if (*after == '$' && list->items[1].end > offset) {
      CFrTPPTppStr count = list->items[0];
      if (!SayCardinal(&count, kGenderNone)) return -1;
      if (InsertString2Sent(record, count.reading, count.start, count.end, 'D', 'D', kCategoryNumber) == 0 ||
          InsertWord2Sent(record, "pour", list->items[1].start, list->items[1].end, 'A', 'D', kCategoryWord) == 0) {
        return 0;
      }
      return static_cast<int32_t>(list->items[1].end - offset);
    }
  }

  // A half, a quarter or three quarters after the hours are said as the
  // clock says them: "une heure et demie", "deux heures et quart", "une
  // heure trois quarts" ("1 h 1/2", "2 heures 1/4").
  if (const char* part = PartOfTheHour(*record, *list, pattern)) {
    if (InsertString2Sent(record, part, list->items[0].start, end, 'D', 'D', kCategoryFraction) == 0) return 0;
    return static_cast<int32_t>(consumed);
  }
  int16_t gender = kGenderNone;
  CFrTPPToken next{};
  GetEojeolSameType(&next, text + consumed, end, kModePlain);
  if (next.type != kTokenEnd && next.type != kTokenBreak && next.consumed > 0) {
    gender = WhatGenderIs(text + consumed, end);
  }
  // Two numbers right after a slash continue the values a name's number
  // opened ("ext2/3/4": versions 2, 3 and 4, not three quarters).
  const char* sentence = text - offset;
  const uint32_t first = list->items[0].start;
  const bool after_slash = first > 0 && sentence[first - 1] == '/';
  const bool after_name = after_slash || AfterName(sentence, first);
  if (CFrTPP_IsFractionPattern(list, pattern, gender, after_name) == 0) return -1;
  // A mark out of 5, 10, 20 or 100 after the verb or noun that gives it is
  // said "sur" ("j'ai eu 9/10": neuf sur dix), not as a part of a whole.
  if (IsMark(*record, *list, pattern)) {
    if (!SayCardinal(&list->items[0], kGenderNone) || !SayCardinal(&list->items[2], kGenderNone)) return -1;
    list->items[1].mark3 = 1;
  }
  if (CFrTPP_Fraction_Insert2Sent(record, *list, pattern) == 0) return 0;
  return static_cast<int32_t>(consumed);
}

namespace {

// The measures and spans of time a whole number and a fraction count
// ("2 1/2 tasses", "1 1/2 heure"), with their gender: the noun is said after
// the whole number and the fraction after it ("deux tasses et demie", "un
// litre et demi"). Any other word after them leaves the fraction whole: a
// dwelling's size ("un 4 1/2 libre en juillet") is said "quatre et demie".
struct CountedNoun {
  const char* singular;
  char gender;
};
constexpr CountedNoun kCountedNouns[] = {
    {"an", 'M'},          {"ann\xE9""e", 'F'},      {"bo\xEE""te", 'F'},   {"bol", 'M'},
    {"bouteille", 'F'},   {"centim\xE8""tre", 'M'}, {"cuill\xE8""re", 'F'}, {"cuiller\xE9""e", 'F'},
    {"douzaine", 'F'},    {"gallon", 'M'},          {"gramme", 'M'},       {"heure", 'F'},
    {"jour", 'M'},        {"journ\xE9""e", 'F'},    {"kilo", 'M'},         {"kilogramme", 'M'},
    {"kilom\xE8""tre", 'M'}, {"litre", 'M'},        {"livre", 'F'},        {"m\xE8""tre", 'M'},
    {"millilitre", 'M'},  {"minute", 'F'},          {"mois", 'M'},         {"once", 'F'},
    {"paquet", 'M'},      {"pied", 'M'},            {"pinte", 'F'},        {"portion", 'F'},
    {"pouce", 'M'},       {"sac", 'M'},             {"seconde", 'F'},      {"semaine", 'F'},
    {"tasse", 'F'},       {"tranche", 'F'},         {"verge", 'F'},        {"verre", 'M'},
};

// The gender of a counted noun ('M' or 'F'), singular or plural in s; 0 for
// any other word.
char CountedNounGender(const char* text) {
  char key[kCfrTextSize] = {};
  size_t n = 0;
  for (; text[n] != '\0' && n + 1 < sizeof key; ++n) {
    const auto c = static_cast<uint8_t>(text[n]);
    key[n] = static_cast<char>((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c);
  }
  key[n] = '\0';
  for (const CountedNoun& noun : kCountedNouns) {
    const size_t length = std::strlen(noun.singular);
    if (std::strncmp(key, noun.singular, length) != 0) continue;
    if (key[length] == '\0' || (key[length] == 's' && key[length + 1] == '\0')) return noun.gender;
  }
  return 0;
}

bool SameSpan(const CFrTPPWord& a, const CFrTPPWord& b) { return a.start == b.start && a.end == b.end; }

bool TextIs(const CFrTPPWord& word, const char* text) { return std::strcmp(word.text, text) == 0; }

void SetWordText(CFrTPPWord* word, const char* text) {
  const size_t n = strnlen(text, sizeof word->text - 1);
  std::memcpy(word->text, text, n);
  word->text[n] = '\0';
  word->text_length = static_cast<uint32_t>(n);
}

// Moves the words [from, to) of the record to stand before word `at` (at <
// from). The moved words and those they pass are said for one stretch of the
// text: they all take its span, so that the spans keep the text's order.
void MoveWordsBefore(CFrTPPSent* record, int32_t at, int32_t from, int32_t to) {
  CFrTPPWord* words = record->words;
  const uint32_t start = words[at].start;
  const uint32_t end = words[to - 1].end;
  std::rotate(words + at, words + from, words + to);
  for (int32_t k = at; k < to; ++k) {
    words[k].start = start;
    words[k].end = end;
  }
}

}  // namespace

void CFrTPP_PlaceCountedNouns(CFrTPPSent* record) {
  if (record == nullptr) return;
  int32_t count = record->word_count < kCfrMaxWords ? record->word_count : kCfrMaxWords;
  for (int32_t k = 1; k < count; ++k) {
    CFrTPPWord* words = record->words;
    const CFrTPPWord& before = words[k - 1];
    if (before.category != kCategoryFraction || words[k].category == kCategoryFraction ||
        before.boundary != kBoundaryNone) {
      continue;
    }
    char gender = CountedNounGender(words[k].text);
    // The rooms a dwelling's ad counts in short forms ("1 1/2 s.d.b.": une
    // salle de bain et demie); written in full after a dwelling's size they
    // are other words ("un 4 1/2 chambre...").
    if (gender == 0 && words[k].category == kCategoryAbbreviation &&
        (TextIs(words[k], "salle") || TextIs(words[k], "salles") || TextIs(words[k], "chambre") ||
         TextIs(words[k], "chambres"))) {
      gender = 'F';
    }
    if (gender == 0) continue;
    // The noun and the other words of the short form it was written in, all
    // of one span (a spoon's three words).
    int32_t end = k + 1;
    while (end < count && SameSpan(words[end], words[k]) && words[end - 1].boundary == kBoundaryNone) ++end;
    if (words[end - 1].boundary == kBoundaryNone && end < count && words[end].category == kCategoryFraction) continue;
    // The fraction's words: those of the whole number and its "et" share
    // the whole number's span.
    int32_t first = k - 1;
    while (first > 0 && words[first - 1].category == kCategoryFraction && words[first - 1].boundary == kBoundaryNone) {
      --first;
    }
    int32_t et = -1;
    for (int32_t j = first + 1; j < k; ++j) {
      if (SameSpan(words[j], words[first]) && TextIs(words[j], "et")) et = j;
    }
    if (et < 0) {
      // A fraction alone counts its noun with "de" ("3/4 tasse": trois quarts
      // de tasse), a half excepted ("une demi-tasse"); a noun starting with a
      // vowel or a mute h takes "d'" ("3/4 heure": trois quarts d'heure).
      const CFrTPPWord& part = words[k - 1];
      const size_t length = std::strlen(part.text);
      const bool counted_part = TextIs(part, "quart") || TextIs(part, "quarts") || TextIs(part, "tiers") ||
                                (length >= 4 && std::strcmp(part.text + length - 4, "i\xE8me") == 0) ||
                                (length >= 5 && std::strcmp(part.text + length - 5, "i\xE8mes") == 0);
      if (!counted_part) continue;
      const bool vowel = (words[k].text[0] != '\0' && std::strchr("aeiouy", words[k].text[0]) != nullptr) ||
                         static_cast<uint8_t>(words[k].text[0]) >= 0xC0 || TextIs(words[k], "heure") ||
                         TextIs(words[k], "heures");
      if (vowel) {
        if (words[k].text_length + 2 < sizeof words[k].text && words[k].elision == 0) {
          char elided[kCfrTextSize] = "d'";
          std::memcpy(elided + 2, words[k].text, words[k].text_length + 1);
          SetWordText(&words[k], elided);
          words[k].elision = 1;
          // The noun's reading, found now where the word had none yet,
          // opens with the d.
          uint8_t* pron = words[k].pron;
          if (pron[0] == 0) {
            char key[kCfrTextSize] = {};
            ToAllLower(key, sizeof key, words[k].text + 2);
            DictString value{};
            TaggerDicData data{};
            if (SearchTaggerDic(key, &value, 0) == 1) {
              ParseTaggerDicData(&data, value.text);
              std::memcpy(pron, data.pron, sizeof data.pron < sizeof words[k].pron ? sizeof data.pron : sizeof words[k].pron);
              pron[kCfrMaxPronLength] = 0;
            }
          }
          const size_t phones = strnlen(reinterpret_cast<const char*>(pron), kCfrMaxPronLength);
          if (phones > 0 && phones < static_cast<size_t>(kCfrMaxPronLength)) {
            std::memmove(pron + 1, pron, phones + 1);
            pron[0] = Ph("D");
          }
        }
        continue;
      }
      if (words[k].text[0] == 'h' || count >= kCfrMaxWords) continue;
      std::copy_backward(words + k, words + count, words + count + 1);
      CFrTPPWord de{};
      de.pause = -1;
      de.start = part.start;
      de.end = part.end;
      de.class1 = 'A';
      de.class2 = 'D';
      de.category = kCategoryFraction;
      SetWordText(&de, "de");
      words[k] = de;
      ++record->word_count;
      ++count;
      ++k;
      continue;
    }
    if (et + 1 >= k) continue;
    // A half agrees with its noun.
    CFrTPPWord& last = words[k - 1];
    if (TextIs(last, "demi") || TextIs(last, "demie")) SetWordText(&last, gender == 'F' ? "demie" : "demi");
    // A whole number ending in one agrees with the noun too ("une tasse",
    // "vingt et un litres").
    CFrTPPWord& units = words[et - 1];
    if (TextIs(units, "un") || TextIs(units, "une")) SetWordText(&units, gender == 'F' ? "une" : "un");
    // After a whole number above one, a short form's noun is plural.
    const bool one = et == first + 1 && (TextIs(words[first], "un") || TextIs(words[first], "une"));
    if (!one && words[k].category != kCategoryWord) {
      const size_t length = std::strlen(words[k].text);
      if (length > 0 && length + 1 < sizeof words[k].text && std::strchr("sxz", words[k].text[length - 1]) == nullptr) {
        char plural[kCfrTextSize] = {};
        std::memcpy(plural, words[k].text, length);
        plural[length] = 's';
        SetWordText(&words[k], plural);
      }
    }
    MoveWordsBefore(record, et, k, end);
    k = end - 1;
  }
}

}  // namespace qx::cfr
