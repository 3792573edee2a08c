#include "lang/cfr/preprocess/number_reading.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/dict/hash_db.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/analysis/word_pron.h"
#include "lang/cfr/preprocess/abbreviations.h"
#include "lang/cfr/preprocess/lookback.h"
#include "lang/cfr/preprocess/measure_reader.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_utils.h"
#include "lang/common/table_search.h"

namespace qx::cfr {

namespace {

constexpr const char* kUnits[20] = {"",       "un",       "deux",     "trois",  "quatre",  "cinq",    "six",
                                    "sept",   "huit",     "neuf",     "dix",    "onze",    "douze",   "treize",
                                    "quatorze", "quinze", "seize",    "dix sept", "dix huit", "dix neuf"};
constexpr const char* kTens[10] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante", "soixante",
                                   "quatre vingt", "quatre vingt"};
constexpr const char* kDigitWords[10] = {"z\xE9ro", "un", "deux", "trois", "quatre",
                                         "cinq",    "six", "sept", "huit", "neuf"};

// The Roman digits from the largest, with the subtractive pairs.
constexpr struct {
  int32_t value;
  const char* letters;
} kRomanDigits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                    {40, "XL"},  {10, "X"},   {9, "IX"},   {5, "V"},    {4, "IV"},  {1, "I"}};

// Nouns of a work's divisions: a Roman numeral after one of them, written
// with a capital, reads as an ordinal ("Tome IV": "quatri√®me"); after any
// other capitalised word, a name, it reads as a cardinal ("Louis XIV":
// "quatorze", "Henri IV": "quatre"), the first as "premier". Sorted for a
// case-insensitive binary search.
constexpr const char* kDivisionNouns[] = {
    "acte",  "annexe", "article", "chant", "chapitre", "livre",   "num\xE9ro", "page",
    "partie", "planche", "sc\xE8ne", "section", "tableau", "titre", "tome",     "volume",
};
constexpr int32_t kDivisionNounCount = static_cast<int32_t>(std::size(kDivisionNouns));

// Determiners, sorted for a case-insensitive binary search.
constexpr const char* kDeterminers[] = {
    "au",  "aux",  "ce",    "ces", "cet",   "cette", "de",   "des",   "du", "la",  "le",  "les", "leur", "leurs",
    "ma",  "mes",  "mon",   "nos", "notre", "sa",    "ses",  "son",   "ta", "tes", "ton", "un",  "une",  "vos", "votre",
};
constexpr int32_t kDeterminerCount = static_cast<int32_t>(std::size(kDeterminers));

// The longest digit string read as a value; longer ones are read digit by digit.
constexpr size_t kMaxValueDigits = 15;

const char* UnitWord(int64_t value, int16_t gender) {
  if (value == 1 && gender == kGenderFeminine) return "une";
  return kUnits[value];
}

void ReadTwoDigits(char* out, size_t capacity, int64_t value, int16_t gender) {
  char piece[kCfrTextSize] = {};
  const int64_t tens = value / 10;
  const int64_t unit = value % 10;
  std::strcpy(piece, kTens[tens]);
  const auto add = [&piece](const char* word) {
    std::strncat(piece, word, sizeof(piece) - std::strlen(piece) - 1);
  };
  if (tens == 7 || tens == 9) {
    if (unit == 0) {
      add(" dix");
    } else {
      if (unit == 1 && tens == 7) add(" et");
      add(" ");
      add(kUnits[10 + unit]);
    }
  } else if (unit == 0) {
    if (tens == 8 && gender != kGenderOrdinal) add("s");
  } else if (unit == 1) {
    add(tens == 8 ? " " : " et ");
    add(UnitWord(1, gender));
  } else {
    add(" ");
    add(kUnits[unit]);
  }
  AppendWord(out, capacity, piece);
}

// Digits of `text` into `out` (at most `size` - 1 of them).
size_t DigitsOf(char* out, size_t size, const char* text, const char* stop) {
  size_t n = 0;
  for (const char* p = text; *p != '\0' && p != stop; ++p) {
    if (IsAsciiDigit(static_cast<uint8_t>(*p)) && n + 1 < size) out[n++] = *p;
  }
  out[n] = '\0';
  return n;
}

int64_t ValueOf(const char* digits, size_t count) {
  int64_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value * 10 + (digits[i] - '0');
  return value;
}

// Makes the last word of `out` ordinal ("cinq" "cinqui√®me", "neuf"
// "neuvi√®me", "quatre" "quatri√®me", "un" "uni√®me").
void MakeLastWordOrdinal(char* out, size_t capacity) {
  size_t length = std::strlen(out);
  if (length == 0) return;
  const char last = out[length - 1];
  const char* ending = "i\xE8me";
  if (last == 'q') {
    ending = "ui\xE8me";
  } else if (last == 'f') {
    out[length - 1] = 'v';
  } else if (last == 'e') {
    out[--length] = '\0';
  }
  std::strncat(out, ending, capacity - std::strlen(out) - 1);
}

uint8_t LowerByte(uint8_t c) { return LowerFrenchByte(c); }

bool EndsWithSuffix(const char* text, size_t length, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (length < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (LowerByte(static_cast<uint8_t>(text[length - n + i])) != static_cast<uint8_t>(suffix[i])) return false;
  }
  return true;
}

bool IsNumberText(const char* text) { return IsArithmeticNum(text) != 0 || IsArithmeticNum_ENG(text) != 0; }

}  // namespace

void ReadCardinalNum(char* out, size_t capacity, int64_t value, int16_t range, int16_t gender) {
  if (value < 0) return;
  if (range == kRangeLow) {
    if (value < 20) {
      if (value > 0) AppendWord(out, capacity, UnitWord(value, gender));
    } else if (value < 100) {
      ReadTwoDigits(out, capacity, value, gender);
    } else if (value < 1000) {
      ReadCardinalNumberHundred(out, capacity, value / 100, value % 100, gender);
    } else if (value < 1000000) {
      if (value >= 2000) ReadCardinalNum(out, capacity, value / 1000, kRangeLow, gender);
      AppendWord(out, capacity, "mille");
      const int64_t rest = value % 1000;
      if (gender == kGenderOrdinal && rest == 1) AppendWord(out, capacity, "et");
      if (rest != 0) ReadCardinalNum(out, capacity, rest, kRangeLow, gender);
    } else if (value < 1000000000) {
      ReadCardinalNumberMillion(out, capacity, value / 1000000, value % 1000000, gender);
    }
    return;
  }
  if (value <= 999) {
    ReadCardinalNumberBillion(out, capacity, value / 100, value % 100, gender);
  } else if (value <= 999999) {
    ReadCardinalNumberTrillion(out, capacity, value / 1000, value % 1000, gender);
  }
}

void ReadCardinalNumberHundred(char* out, size_t capacity, int64_t hundreds, int64_t rest, int16_t gender) {
  if (hundreds >= 2) ReadCardinalNum(out, capacity, hundreds, kRangeLow, gender);
  if (hundreds != 0) {
    AppendWord(out, capacity, hundreds >= 2 && rest == 0 && gender != kGenderOrdinal ? "cents" : "cent");
  }
  if (rest != 0) ReadCardinalNum(out, capacity, rest, kRangeLow, gender);
}

void ReadCardinalNumberThousand(char* out, size_t capacity, int64_t thousands, int64_t rest, int16_t gender) {
  if (thousands >= 2) ReadCardinalNum(out, capacity, thousands, kRangeLow, gender);
  if (thousands != 0) AppendWord(out, capacity, "mille");
  if (gender == kGenderOrdinal && rest == 1) AppendWord(out, capacity, "et");
  if (rest != 0) ReadCardinalNum(out, capacity, rest, kRangeLow, gender);
}

void ReadCardinalNumberMillion(char* out, size_t capacity, int64_t millions, int64_t rest, int16_t gender) {
  // "million" is a masculine noun: its count never takes the feminine "une".
  const int16_t count_gender = gender == kGenderOrdinal ? kGenderOrdinal : kGenderNone;
  if (gender != kGenderOrdinal || millions >= 2) ReadCardinalNum(out, capacity, millions, kRangeLow, count_gender);
  if (millions != 0) {
    AppendWord(out, capacity, millions >= 2 && gender != kGenderOrdinal ? "millions" : "million");
  }
  if (gender == kGenderOrdinal && rest == 1) AppendWord(out, capacity, "et");
  if (rest != 0) ReadCardinalNum(out, capacity, rest, kRangeLow, gender);
}

void ReadCardinalNumberBillion(char* out, size_t capacity, int64_t hundreds, int64_t rest, int16_t gender) {
  const int64_t count = hundreds * 100 + rest;
  if (!(gender == kGenderOrdinal && hundreds == 0 && rest < 2)) {
    ReadCardinalNumberHundred(out, capacity, hundreds, rest, gender);
  }
  if (count == 0) return;
  AppendWord(out, capacity, count >= 2 && gender != kGenderOrdinal ? "milliards" : "milliard");
}

void ReadCardinalNumberTrillion(char* out, size_t capacity, int64_t thousands, int64_t rest, int16_t gender) {
  if (thousands >= 2) ReadCardinalNum(out, capacity, thousands, kRangeLow, gender);
  if (thousands != 0) {
    AppendWord(out, capacity, thousands >= 2 && gender != kGenderOrdinal ? "billions" : "billion");
  }
  ReadCardinalNum(out, capacity, rest, kRangeHigh, gender);
}

void Convert2Cardinal(char* out, size_t capacity, const char* text, int16_t gender) {
  if (out == nullptr || text == nullptr) return;
  // The French form first: "1.000" is a thousand, "3,14" a decimal; the
  // English form only for what the French one refuses ("3.14").
  char separator = 0;
  if (IsArithmeticNum(text) != 0) {
    if (std::strchr(text, ',') != nullptr) separator = ',';
  } else if (IsArithmeticNum_ENG(text) != 0 && std::strchr(text, '.') != nullptr) {
    separator = '.';
  }
  const char* cut = separator != 0 ? std::strchr(text, separator) : nullptr;
  char digits[64];
  const size_t n = DigitsOf(digits, sizeof(digits), text, cut);
  if (n >= 1 && n <= 9) {
    ReadCardinalNum(out, capacity, ValueOf(digits, n), kRangeLow, gender);
  } else if (n >= 10 && n <= kMaxValueDigits) {
    const int64_t upper = ValueOf(digits, n - 9);
    const int64_t lower = ValueOf(digits + n - 9, 9);
    ReadCardinalNum(out, capacity, upper, kRangeHigh, gender == kGenderOrdinal ? kGenderOrdinal : kGenderNone);
    if (gender == kGenderOrdinal && upper >= 1 && lower == 1) AppendWord(out, capacity, "et");
    ReadCardinalNum(out, capacity, lower, kRangeLow, gender);
  } else if (n > kMaxValueDigits) {
    Convert2Digit(out, capacity, digits);
  }
  if (n >= 1 && out[0] == '\0') AppendWord(out, capacity, "z\xE9ro");
  if (cut == nullptr) return;
  AppendWord(out, capacity, separator == ',' ? "virgule" : "point");
  const char* fraction = cut + 1;
  if (*fraction == '0') {
    while (*fraction == '0') {
      AppendWord(out, capacity, "z\xE9ro");
      ++fraction;
    }
    if (*fraction == '\0') return;
  }
  Convert2Cardinal(out, capacity, fraction, gender);
}

void Convert2Ordinal(char* out, size_t capacity, const char* text, int32_t kind, int16_t gender) {
  if (out == nullptr || capacity == 0) return;
  out[0] = '\0';
  if (text == nullptr || kind < 0 || kind > 5) return;
  const size_t length = std::strlen(text);
  static constexpr size_t kSuffixLength[6] = {0, 2, 2, 3, 3, 1};
  if (length < kSuffixLength[kind] || length - kSuffixLength[kind] >= 64) return;
  char number[64];
  const size_t number_length = length - kSuffixLength[kind];
  std::memcpy(number, text, number_length);
  number[number_length] = '\0';
  if (IsAllNumber(number) == 0) return;
  if (std::strchr(number, ',') != nullptr) {
    Convert2Cardinal(out, capacity, number, gender == 1 ? kGenderMasculine : gender);
    return;
  }
  char digits[64];
  const size_t n = DigitsOf(digits, sizeof(digits), text, nullptr);
  if (n < 16) {
    if (ValueOf(digits, n) == 1) {
      AppendWord(out, capacity, kind == 2 || kind == 3 ? "premi\xE8re" : "premier");
      return;
    }
    Convert2Cardinal(out, capacity, number, kGenderOrdinal);
    MakeLastWordOrdinal(out, capacity);
    return;
  }
  Convert2Digit(out, capacity, digits);
  const char last = number[number_length - 1];
  if (last == '1') {
    std::strncat(out, kind == 1 ? " E R" : " E R E", capacity - std::strlen(out) - 1);
  } else if (IsAsciiDigit(static_cast<uint8_t>(last))) {
    std::strncat(out, " E M E", capacity - std::strlen(out) - 1);
  }
}

namespace {

// Whether the digits from `start` to `end` of `sentence`, six or more, are
// glued inside a file or package name: a letter, a point, a hyphen or an
// underscore against them on one side ("INFO.20120314-112142",
// "sauvegarde-20240105.tar"). Such a run is a time stamp or a serial, its
// digits said one by one, no quantity.
bool GluedLongDigits(const char* sentence, uint32_t start, uint32_t end) {
  if (end < start + 6) return false;
  for (uint32_t i = start; i < end; ++i) {
    if (!IsAsciiDigit(static_cast<uint8_t>(sentence[i]))) return false;
  }
  const auto joiner = [](char c) {
    const auto b = static_cast<uint8_t>(c);
    return c == '.' || c == '-' || c == '_' || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b >= 0xC0;
  };
  const auto name_char = [&joiner](char c) { return joiner(c) || IsAsciiDigit(static_cast<uint8_t>(c)); };
  const bool before = start > 0 && joiner(sentence[start - 1]) && (start < 2 || name_char(sentence[start - 2]));
  const bool after = joiner(sentence[end]) && sentence[end] != '\0' && name_char(sentence[end + 1]);
  return before || after;
}

// Whether a word of two capitals or more, and no small letter, follows the
// blanks at the start of `text` ("…DITION", "SI»CLE").
bool WordInCapitalsFollows(const char* text) {
  size_t at = std::strspn(text, " \t\xA0");
  if (at == 0) return false;
  size_t capitals = 0;
  for (;; ++at) {
    const auto c = static_cast<uint8_t>(text[at]);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      ++capitals;
    } else if ((c >= 'a' && c <= 'z') || c >= 0xDF) {
      return false;
    } else {
      break;
    }
  }
  return capitals >= 2;
}

}  // namespace

int32_t IsOrdinalNumber(const char* text) {
  if (text == nullptr) return 0;
  const size_t length = std::strlen(text);
  if (length == 0 || length > 63) return 0;
  int32_t kind = 0;
  size_t suffix = 0;
  if (length >= 4 && EndsWithSuffix(text, length, "\xE8me")) {
    kind = 4;
    suffix = 3;
  } else if (length >= 4 && EndsWithSuffix(text, length, "\xE8re")) {
    kind = 3;
    suffix = 3;
  } else if (length >= 3 && EndsWithSuffix(text, length, "re")) {
    kind = 2;
    suffix = 2;
  } else if (length >= 3 && EndsWithSuffix(text, length, "er")) {
    kind = 1;
    suffix = 2;
  } else if (length >= 2 && text[length - 1] == 'e') {
    // A lone capital E after digits is a hexadecimal digit ("7E", "1E"), no
    // ordinal's ending.
    kind = 5;
    suffix = 1;
  } else {
    return 0;
  }
  char number[64];
  std::memcpy(number, text, length - suffix);
  number[length - suffix] = '\0';
  if (!IsNumberText(number)) return 0;
  if (std::strcmp(number, "1") == 0) return kind;
  if ((kind == 4 || kind == 5) && IsAsciiDigit(static_cast<uint8_t>(number[length - suffix - 1]))) return kind;
  return 0;
}

void ReadAddrNum(char* out, size_t capacity, const char* text, int16_t gender) {
  if (text == nullptr) return;
  const size_t length = std::strlen(text);
  const auto digit = [](char c) { return IsAsciiDigit(static_cast<uint8_t>(c)); };
  char piece[kReadingSize] = {};
  if (length == 2 && digit(text[0]) && digit(text[1])) {
    if (text[0] != '0') {
      Convert2Cardinal(piece, sizeof(piece), text, gender);
    } else {
      AppendWord(piece, sizeof(piece), kDigitWords[0]);
      AppendWord(piece, sizeof(piece), kDigitWords[text[1] - '0']);
    }
  } else if (length == 1 && digit(text[0])) {
    AppendWord(piece, sizeof(piece), kDigitWords[text[0] - '0']);
  }
  AppendWord(out, capacity, piece);
}

void Convert2AddressNum(char* out, size_t capacity, const char* text, int16_t gender) {
  if (out == nullptr || capacity == 0) return;
  out[0] = '\0';
  if (text == nullptr) return;
  const size_t length = std::strlen(text);
  const auto digits_one = [&](const char* from, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const char one[2] = {from[i], '\0'};
      ReadAddrNum(out, capacity, one, gender);
    }
  };
  const auto pair = [&](const char* from) {
    const char two[3] = {from[0], from[1], '\0'};
    ReadAddrNum(out, capacity, two, gender);
  };
  if (length < 3) {
    ReadAddrNum(out, capacity, text, gender);
  } else if (length == 3) {
    if (text[0] != '0' && text[1] == '0' && text[2] == '0') {
      // A round hundred reads as a number ("300" "trois cents"): "z√©ro z√©ro"
      // is no way to say a house number.
      Convert2Cardinal(out, capacity, text, gender);
    } else {
      digits_one(text, 1);
      pair(text + 1);
    }
  } else if (length == 4) {
    if (text[0] != '0' && std::strcmp(text + 1, "000") == 0) {
      digits_one(text, 1);
      AppendWord(out, capacity, "mille");
    } else {
      pair(text);
      pair(text + 2);
    }
  } else if (length == 5) {
    if (text[0] != '0' && std::strcmp(text + 2, "000") == 0) {
      pair(text);
      AppendWord(out, capacity, "mille");
    } else {
      digits_one(text, length);
    }
  } else {
    digits_one(text, length);
  }
}

int16_t WhatGenderIs(const char* text, uint32_t offset) {
  if (text == nullptr) return 0;
  CFrTPPToken token{};
  uint32_t used = GetEojeolSameType(&token, text, offset, kModeGender);
  // A number before "ou", "\xE0" or "et" and another number counts the noun
  // after the second ("1 ou 2 tasses", "1 \xE0 2 fois": une), and so on
  // for at most three such links ("1 ou 2 ou 3 tasses").
  for (int links = 0; links < 3 && token.type == kTokenLetters &&
                      (std::strcmp(token.text, "ou") == 0 || std::strcmp(token.text, "et") == 0 ||
                       std::strcmp(token.text, "\xE0") == 0);
       ++links) {
    CFrTPPToken number{};
    const uint32_t number_used = GetEojeolSameType(&number, text + used, offset + used, kModeGender);
    if (number.type != kTokenNumber || number.blanks == 0) return 0;
    text += used + number_used;
    offset += used + number_used;
    token = CFrTPPToken{};
    used = GetEojeolSameType(&token, text, offset, kModeGender);
  }
  if (token.type != kTokenLetters) return 0;
  // "face" before "\xE0" is no noun the number counts but a preposition
  // ("2 \xE0 1 face \xE0 la Su\xE8de").
  if (zr_strcasecmp(token.text, "face") == 0) {
    CFrTPPToken after{};
    GetEojeolSameType(&after, text + used, offset + used, kModeGender);
    if (after.type == kTokenLetters && (std::strcmp(after.text, "\xE0") == 0 || std::strcmp(after.text, "au") == 0 ||
                                        std::strcmp(after.text, "aux") == 0)) {
      return 0;
    }
  }
  // A one-letter abbreviation ("1 c. √† th√©") is looked for in the tables.
  if (token.length < 2) {
    char gender = 0;
    return CFrTPP_GetGenderTypeInAbbrTbl(text, offset, &gender) == 1 && gender == 'F' ? kGenderFeminine : 0;
  }
  // A short form written with its period is looked for in the tables first:
  // "ch." is a room there ("1 ch.": une chambre), not the word "ch".
  if (text[token.consumed] == '.') {
    char gender = 0;
    if (CFrTPP_GetGenderTypeInAbbrTbl(text, offset, &gender) == 1 && gender == 'F') return kGenderFeminine;
  }
  char key[kCfrTextSize];
  ToAllLower(key, sizeof(key), token.text);
  DictString value{};
  // A plural the dictionary leaves out is found through its singular, as the
  // pronunciation pass finds it ("21 filles": "fille").
  const size_t length = std::strlen(key);
  bool found = SearchTaggerDic(key, &value, 0) == 1;
  if (!found && length >= 2 && key[length - 1] == 's') {
    key[length - 1] = '\0';
    found = SearchTaggerDic(key, &value, 0) == 1;
  }
  if (found) {
    TaggerDicData data{};
    ParseTaggerDicData(&data, value.text);
    return (data.class1 & (8 | 16 | 32)) != 0 ? kGenderFeminine : kGenderMasculine;
  }
  char gender = 0;
  if (CFrTPP_GetGenderTypeInAbbrTbl(text, offset, &gender) == 1 && gender == 'F') return kGenderFeminine;
  gender = 0;
  if (CFrTPP_GetGenderTypeInMSRTbl(text, offset, &gender) == 1 && gender == 'F') return kGenderFeminine;
  return 0;
}

int32_t GetAlphaPhoneLen4Char(uint8_t c) {
  uint8_t letter = c;
  if (c >= 0x80) {
    if ((HighAsciiClass(c) & (kHighCapital | kHighSmall)) == 0) return 0;
    letter = HighAlpha2Alpha(c);
  }
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<uint8_t>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  return AlphabetPhoneTbl[letter - 'a'].count;
}

int32_t GetExactRomanNumeral(const char* text) {
  if (text == nullptr || text[0] == '\0' || std::strlen(text) > 15) return -1;
  // Read greedily from the largest digit, each at most three times (the
  // pairs once), then check the text is the usual writing of its value.
  int32_t value = 0;
  size_t at = 0;
  for (const auto& digit : kRomanDigits) {
    const size_t width = std::strlen(digit.letters);
    for (int repeat = 0; repeat < 3 && std::strncmp(text + at, digit.letters, width) == 0; ++repeat) {
      value += digit.value;
      at += width;
    }
  }
  if (text[at] != '\0' || value < 1 || value > 3999) return -1;
  char written[16] = {};
  size_t length = 0;
  int32_t rest = value;
  for (const auto& digit : kRomanDigits) {
    while (rest >= digit.value) {
      const size_t width = std::strlen(digit.letters);
      std::memcpy(written + length, digit.letters, width);
      length += width;
      rest -= digit.value;
    }
  }
  return std::strcmp(written, text) == 0 ? value : -1;
}

namespace {

// A Roman numeral with an ordinal ending ("XXe", "XIX√®me", "Ier", "Ire"):
// its value and the ending's kind (as `IsOrdinalNumber` gives it), or -1.
// A single C, D, L or M with "e" is a word ("Ce", "De", "Le", "Me").
int32_t RomanOrdinal(const char* text, int32_t* kind) {
  size_t digits = 0;
  while (text[digits] != '\0' && std::strchr("IVXLCDM", text[digits]) != nullptr) ++digits;
  if (digits == 0 || digits > 15 || text[digits] == '\0') return -1;
  const char* ending = text + digits;
  if (std::strcmp(ending, "e") == 0) {
    *kind = 5;
  } else if (std::strcmp(ending, "\xE8me") == 0 || std::strcmp(ending, "eme") == 0) {
    *kind = 4;
  } else if (std::strcmp(ending, "er") == 0) {
    *kind = 1;
  } else if (std::strcmp(ending, "re") == 0 || std::strcmp(ending, "\xE8re") == 0) {
    *kind = 2;
  } else {
    return -1;
  }
  if (digits == 1 && std::strchr("CDLM", text[0]) != nullptr) return -1;
  char numeral[16] = {};
  std::memcpy(numeral, text, digits);
  const int32_t value = GetExactRomanNumeral(numeral);
  if (value < 1 || ((*kind == 1 || *kind == 2) && value != 1) || (*kind >= 4 && value == 1)) return -1;
  return value;
}

bool HasLowerCase(const char* text) {
  for (; *text != '\0'; ++text) {
    if (IsFrenchUpper(static_cast<uint8_t>(*text))) continue;
    if (*text >= 'a' && *text <= 'z') return true;
    if (static_cast<uint8_t>(*text) >= 0xDF) return true;
  }
  return false;
}

// The Roman numeral of a letters token, read as words into `reading`: false
// when the token is no numeral or none is likely there. "I" to "X" alone
// are read as the chain always did: as an ordinal after a capitalised word,
// else as a cardinal ("I", "V" and "X" alone staying words). Larger ones,
// which are often plain words in capitals ("MIX", "CV"), are read only after
// a capitalised name or a division noun ("chapitre XIV") or before
// "si√®cle"; one with an ordinal ending ("XXe", "Ier") is read as the
// ordinal.
bool ReadRomanNumeral(const CFrTPPToken& token, const CFrTPPToken* previous, const char* text, uint32_t offset,
                      char* reading, size_t capacity) {
  const int16_t gender = WhatGenderIs(text + token.consumed, offset + token.consumed);
  int32_t kind = 0;
  const int32_t ordinal_value = RomanOrdinal(token.text, &kind);
  char number[16];
  if (ordinal_value > 0) {
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(ordinal_value));
    Convert2Ordinal(reading, capacity, number, 0, kind == 2 ? kGenderFeminine : gender);
    return true;
  }
  const int32_t value = GetExactRomanNumeral(token.text);
  if (value < 0) return false;
  // Letters written against digits, or joined to them by a hyphen, are a
  // name's, not a numeral ("DIX30", "MX5", a car's "CX-5"): no Roman number
  // is written so.
  const auto after = static_cast<uint8_t>(text[token.consumed]);
  if (after >= '0' && after <= '9') return false;
  if (after == '-' && text[token.consumed + 1] >= '0' && text[token.consumed + 1] <= '9') return false;
  // One letter before a point and digits names a standard ("X.509", "V.34"),
  // whose letter is said as such.
  if (token.length == 1 && after == '.' && text[token.consumed + 1] >= '0' && text[token.consumed + 1] <= '9') {
    return false;
  }
  // One letter joined by a hyphen to a word or a letter is a key or a
  // name's ("C-x", "M-Z", "C-M-x", "C-touche"), not a numeral.
  if (token.length == 1 && after == '-') {
    const auto key = static_cast<uint8_t>(text[token.consumed + 1]);
    if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z')) return false;
  }
  std::snprintf(number, sizeof(number), "%d", static_cast<int>(value));
  // A determiner capitalised at the sentence's start names nothing: the
  // capitals after it are a noun's ("Le CV", "La CLI").
  const bool after_capital = previous != nullptr && previous->type == kTokenLetters &&
                             IsFrenchUpper(static_cast<uint8_t>(previous->text[0])) &&
                             eng::BinSearchStrTable(kDeterminers, previous->text, kDeterminerCount, 'I') < 0;
  const bool after_division =
      previous != nullptr && previous->type == kTokenLetters &&
      eng::BinSearchStrTable(kDivisionNouns, previous->text, kDivisionNounCount, 'I') >= 0;
  // A word in capitals before a numeral below ten names a product or a
  // standard whose version it is ("OBD II", "PCB II", "MPEG III"): a
  // cardinal too. Larger ones there are letters ("AC DC", "ROM CD").
  const bool after_name = after_capital && !after_division &&
                          (HasLowerCase(previous->text) || (previous->length >= 2 && value < 10));
  // "I", "V" and "X" after a word in capitals are letters of a name or of a
  // key ("GOLD V", "JIS X 0208", "MIT X"), not a numeral.
  if (after_capital && !after_division && !HasLowerCase(previous->text) && previous->length >= 2 &&
      (value == 1 || value == 5 || value == 10)) {
    return false;
  }
  // One letter worth fifty or more after a name is the initial of a
  // surname ("Richard M.", "Henk D."): no sovereign bears such a number.
  if (after_name && token.length == 1 && value >= 50) return false;
  // Nor does any sovereign, pope or sequel after a name count to forty: a
  // larger numeral there is a name's letters ("Standard ML", "Visual CD").
  if (after_name && value >= 40) return false;
  if (after_name) {
    if (value == 1) {
      Convert2Ordinal(reading, capacity, number, 0, gender);
    } else {
      Convert2Cardinal(reading, capacity, number, kGenderNone);
    }
    return true;
  }
  CFrTPPToken next{};
  GetEojeolSameType(&next, text + token.consumed, offset + token.consumed, kModeGender);
  // Capitals between a word in small letters and a word in capitals are a
  // name's, as the editor's in "style VI UNIX", not a numeral.
  if (token.length >= 2 && !after_division && previous != nullptr && previous->type == kTokenLetters &&
      !IsFrenchUpper(static_cast<uint8_t>(previous->text[0])) && next.type == kTokenLetters && next.length >= 2 &&
      !HasLowerCase(next.text) && GetExactRomanNumeral(next.text) < 0) {
    return false;
  }
  const bool before_century = next.type == kTokenLetters && (zr_strcasecmp(next.text, "si\xE8" "cle") == 0 ||
                                                              zr_strcasecmp(next.text, "si\xE8" "cles") == 0 ||
                                                              zr_strcasecmp(next.text, "mill\xE9naire") == 0);
  if (value > 10 && !after_division && !before_century) return false;
  if (after_capital || before_century) {
    Convert2Ordinal(reading, capacity, number, 0, gender);
    return true;
  }
  if (value == 1 || value == 5 || value == 10) {
    if (!after_division) return false;
  }
  Convert2Cardinal(reading, capacity, number, kGenderNone);
  return true;
}

}  // namespace

int32_t CFrTPP_IsPostalCode(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (sent == nullptr || token == nullptr || text == nullptr || token->length == 0) return -1;
  const uint32_t lead = token->start - offset;
  const char* at = text + lead;
  const auto upper_code = [](const char* half) {
    for (int k = 0; k < 3; ++k) {
      if (half[k] >= 'a' && half[k] <= 'z') return false;
    }
    return true;
  };
  if (IsZipCode_CAN(at, 3) != 1 || !upper_code(at)) return -1;
  const uint32_t gap = at[3] == ' ' ? 1 : 0;
  const char* second = at + 3 + gap;
  if (std::strlen(second) < 3 || IsZipCode_CAN(second, 3) != 2 || !upper_code(second)) return -1;
  const auto c = static_cast<uint8_t>(second[3]);
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return -1;
  char first_half[4] = {at[0], at[1], at[2], '\0'};
  char second_half[4] = {second[0], second[1], second[2], '\0'};
  char reading[kReadingSize] = {};
  Convert2AddressNum_CAN(reading, sizeof(reading), first_half);
  const uint32_t first_end = token->start + 3;
  if (InsertString2Sent(sent, reading, token->start, first_end, 'A', 'D', kCategoryPostalCode) == 0) return 0;
  reading[0] = '\0';
  Convert2AddressNum_CAN(reading, sizeof(reading), second_half);
  if (InsertString2Sent(sent, reading, first_end + gap, first_end + gap + 3, 'A', 'D', kCategoryPostalCode) == 0) {
    return 0;
  }
  return static_cast<int32_t>(lead + 6 + gap);
}

int32_t CFrTPP_IsCharacterCode(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (sent == nullptr || token == nullptr || text == nullptr || token->length == 0) return -1;
  const uint32_t lead = token->start - offset;
  const char* at = text + lead;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (token->start > 0 && (digit(at[-1]) || capital(at[-1]) || (at[-1] >= 'a' && at[-1] <= 'z') || at[-1] == '-')) return -1;
  // A code opens with a digit; capitals before digits name a model, whose
  // numbers are said as numbers ("AT89S51").
  if (!digit(at[0])) return -1;
  // The groups: capitals and digits only, joined by single hyphens.
  constexpr uint32_t kMaxCode = 20;
  uint32_t n = 0;
  int32_t groups = 0;
  bool capital_between_digits = false;
  while (n < kMaxCode + 1) {
    const uint32_t first = n;
    while (digit(at[n]) || capital(at[n])) ++n;
    if (n == first) return -1;
    ++groups;
    for (uint32_t i = first + 1; i + 1 < n; ++i) {
      // A single capital between digits; not the "x" of a size nor the
      // "h" of a clock time ("2X4", "8H30").
      if (capital(at[i]) && digit(at[i - 1]) && digit(at[i + 1]) && at[i] != 'X' && at[i] != 'H') {
        capital_between_digits = true;
      }
    }
    if (at[n] != '-' || !(digit(at[n + 1]) || capital(at[n + 1]))) break;
    ++n;
  }
  if (!capital_between_digits || n > kMaxCode || groups > 4) return -1;
  // Glued to more text, it is some other thing: a word, an address, a path.
  const auto next = static_cast<uint8_t>(at[n]);
  if ((next >= 'a' && next <= 'z') || next >= 0x80 || next == '_' || next == '@' || next == '/' ||
      ((next == '.' || next == ',') && (digit(at[n + 1]) || capital(at[n + 1]) || (at[n + 1] >= 'a' && at[n + 1] <= 'z')))) {
    return -1;
  }
  uint32_t start = 0;
  while (start < n) {
    uint32_t end = start;
    while (end < n && at[end] != '-') ++end;
    char group[kMaxCode + 1] = {};
    std::memcpy(group, at + start, end - start);
    char reading[kReadingSize] = {};
    Convert2AddressNum_CAN(reading, sizeof(reading), group);
    if (InsertString2Sent(sent, reading, token->start + start, token->start + end, 'A', 'D', kCategoryPostalCode) == 0) {
      return 0;
    }
    if (end < n && InsertString2Sent(sent, "tiret", token->start + end, token->start + end + 1, 'S', 'D',
                                     kCategoryPostalCode) == 0) {
      return 0;
    }
    start = end + 1;
  }
  return static_cast<int32_t>(lead + n);
}

// The length of three groups of three digits apart by single blanks, with
// no digit glued after them ("123 456 789"), 0 for none.
static size_t IdentifierGroupsLength(const char* text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t group = 0; group < 3; ++group) {
    const size_t at = group * 4;
    if (!digit(text[at]) || !digit(text[at + 1]) || !digit(text[at + 2])) return 0;
    if (group < 2 && text[at + 3] != ' ') return 0;
  }
  if (digit(text[11]) || (text[11] == ' ' && digit(text[12])) || ((text[11] == ',' || text[11] == '.') && digit(text[12]))) {
    return 0;
  }
  return 11;
}

// The length of a number in three or more groups apart by points that are not
// groups of thousands ("9.5.6", "2.6.32", "192.168.0.1"), 0 for none.
size_t DottedNumberLength(const char* text) {
  size_t i = 0;
  int groups = 0;
  bool thousands = true;
  while (true) {
    const size_t first = i;
    while (text[i] >= '0' && text[i] <= '9') ++i;
    const size_t digits = i - first;
    if (digits == 0 || digits > 4 || (groups > 0 && digits > 3)) return 0;
    if (groups > 0 && digits != 3) thousands = false;
    ++groups;
    if (text[i] != '.' || text[i + 1] < '0' || text[i + 1] > '9') break;
    ++i;
  }
  return groups >= 3 && !thousands ? i : 0;
}

// The length of two years joined by a comma with nothing else glued to them
// ("1970,2070"), 0 for none.
static size_t YearListLength(const char* text) {
  const auto year = [](const char* t) {
    for (int i = 0; i < 4; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
    }
    return (t[0] == '1' && t[1] == '9') || (t[0] == '2' && t[1] == '0');
  };
  if (!year(text) || text[4] != ',' || !year(text + 5)) return 0;
  const char after = text[9];
  if ((after >= '0' && after <= '9') || after == ',' || after == '.' || after == '-') return 0;
  return 9;
}

// The length of single digits joined by commas ("1,2", "1,2,4"), nothing
// glued after them, 0 for none.
static size_t DigitListLength(const char* text) {
  size_t i = 0;
  while (text[i] >= '0' && text[i] <= '9' && text[i + 1] == ',' && text[i + 2] >= '0' && text[i + 2] <= '9') i += 2;
  if (i == 0) return 0;
  const char after = text[i + 1];
  const bool digit_after = after != '\0' && text[i + 2] >= '0' && text[i + 2] <= '9';
  if ((after >= '0' && after <= '9') || after == '-' || ((after == ',' || after == '.') && digit_after)) return 0;
  return i + 1;
}

// Whether two capitals or more and a hyphen stand right before `at` of
// `sentence`, no letter or digit before them ("MPEG-").
static bool CapitalsAndHyphenBefore(const char* sentence, uint32_t at) {
  if (at < 3 || sentence[at - 1] != '-') return false;
  uint32_t i = at - 1;
  while (i > 0 && sentence[i - 1] >= 'A' && sentence[i - 1] <= 'Z') --i;
  if (at - 1 - i < 2) return false;
  if (i == 0) return true;
  const auto before = static_cast<uint8_t>(sentence[i - 1]);
  return !((before >= 'a' && before <= 'z') || (before >= '0' && before <= '9') || before >= 0xC0);
}

// The length of a number of one to three digits, a point and three digits,
// with no other group after it ("26.073"), 0 for none.
static size_t PointedNumberLength(const char* text) {
  size_t i = 0;
  while (i < 3 && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0 || text[i] != '.') return 0;
  for (size_t k = 1; k <= 3; ++k) {
    if (text[i + k] < '0' || text[i + k] > '9') return 0;
  }
  const char after = text[i + 4];
  if ((after >= '0' && after <= '9') || after == ',' || ((after == '.' || after == '-') && text[i + 5] >= '0' &&
                                                          text[i + 5] <= '9')) {
    return 0;
  }
  return i + 4;
}

// A word after which a number is a technical one: an acronym of two to five
// capitals ("TS", "RFC") or "version".
static bool NamesTechnicalNumber(const CFrTPPToken& previous) {
  if (zr_strcasecmp(previous.text, "version") == 0 || zr_strcasecmp(previous.text, "versions") == 0) return true;
  if (previous.length < 2 || previous.length > 5) return false;
  for (uint32_t i = 0; i < previous.length; ++i) {
    if (previous.text[i] < 'A' || previous.text[i] > 'Z') return false;
  }
  return true;
}

// Reads such a number group by group with "point" between ("neuf point cinq
// point six"); a group with a leading zero is read digit by digit.
void ReadDottedNumber(char* out, size_t capacity, const char* text, size_t length) {
  size_t i = 0;
  while (i < length) {
    char group[8] = {};
    size_t n = 0;
    while (i < length && text[i] != '.' && n + 1 < sizeof(group)) group[n++] = text[i++];
    if (out[0] != '\0') AppendWord(out, capacity, "point");
    if (n > 1 && group[0] == '0') {
      Convert2Digit(out, capacity, group);
    } else {
      char words[kReadingSize] = {};
      Convert2Cardinal(words, sizeof(words), group, 0);
      AppendWord(out, capacity, words);
    }
    ++i;
  }
}

// The length of a code written in hexadecimal at `text` and said character
// by character, 0 for none: a code point, "U", maybe "+", then four to six
// digits in capitals, one of them at least a decimal one ("U+007E",
// "U10FFFF"); or a hash of seven digits or more in small letters, two decimal
// ones and two letters among them at least, mixed ("2e24ec85").
static size_t CharacterCodeLength(const char* text, uint32_t start) {
  const auto word_char = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<uint8_t>(c) >= 0xC0;
  };
  if (start > 0 && (word_char(text[-1]) || text[-1] == '-' || text[-1] == '.')) return 0;
  const auto ends_word = [&](size_t at) {
    const char c = text[at];
    if (word_char(c)) return false;
    return !((c == '-' || c == '.' || c == '/' || c == '+') && word_char(text[at + 1]));
  };
  if (text[0] == 'U') {
    size_t at = text[1] == '+' ? 2 : 1;
    const size_t first = at;
    bool decimal = false;
    while (at - first < 7 && ((text[at] >= '0' && text[at] <= '9') || (text[at] >= 'A' && text[at] <= 'F'))) {
      if (text[at] <= '9') decimal = true;
      ++at;
    }
    const size_t digits = at - first;
    return digits >= 4 && digits <= 6 && decimal && ends_word(at) ? at : 0;
  }
  size_t at = 0;
  int decimals = 0;
  int letters = 0;
  int switches = 0;
  while (at < 64 && ((text[at] >= '0' && text[at] <= '9') || (text[at] >= 'a' && text[at] <= 'f'))) {
    if (text[at] <= '9') {
      ++decimals;
    } else {
      ++letters;
    }
    if (at > 0 && (text[at] <= '9') != (text[at - 1] <= '9')) ++switches;
    ++at;
  }
  // A name and its number ("deb822", "facade12") switch once or twice.
  return at >= 7 && at < 64 && decimals >= 2 && letters >= 2 && switches >= 3 && ends_word(at) ? at : 0;
}

int32_t CFrTPP_IsHexNumber(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t /*offset*/) {
  if (sent == nullptr || token == nullptr || text == nullptr) return -1;
  if (const size_t code = CharacterCodeLength(text + token->blanks, token->start); code > 0) {
    const char* at = text + token->blanks;
    for (size_t i = 0; i < code; ++i) {
      const char c = at[i];
      const auto from = static_cast<uint32_t>(token->start + i);
      const char letter[2] = {c, '\0'};
      int32_t written = 0;
      if (c == '+') {
        written = InsertWord2Sent(sent, "plus", from, from + 1, 'S', 'D', kCategoryOperator);
      } else if (c >= '0' && c <= '9') {
        char digit[8] = {};
        Convert2Digit(digit, sizeof(digit), letter);
        written = InsertWord2Sent(sent, digit, from, from + 1, 'D', 'D', kCategoryNumber);
      } else {
        written = InsertWord2Sent(sent, letter, from, from + 1, 'A', 'S', kCategoryNumber);
      }
      if (written == 0) return 0;
    }
    return static_cast<int32_t>(token->blanks + code);
  }
  if (token->type != kTokenNumber || std::strcmp(token->text, "0") != 0) return -1;
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  const auto word_char = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<uint8_t>(c) >= 0xC0;
  };
  const char* after = text + token->consumed;  // the x
  if (*after != 'x' && *after != 'X') return -1;
  size_t digits = 0;
  while (hex(after[1 + digits])) ++digits;
  if (digits == 0 || word_char(after[1 + digits])) return -1;
  const uint32_t x_at = token->start + 1;
  if (InsertWord2Sent(sent, kDigitWords[0], token->start, x_at, 'D', 'D', kCategoryNumber) == 0 ||
      InsertWord2Sent(sent, "x", x_at, x_at + 1, 'A', 'S', kCategoryNumber) == 0) {
    return 0;
  }
  for (size_t i = 0; i < digits; ++i) {
    const char c = after[1 + i];
    const auto at = static_cast<uint32_t>(x_at + 1 + i);
    const char letter[2] = {c, '\0'};
    const int32_t written = c >= '0' && c <= '9'
                                ? InsertWord2Sent(sent, kDigitWords[c - '0'], at, at + 1, 'D', 'D', kCategoryNumber)
                                : InsertWord2Sent(sent, letter, at, at + 1, 'A', 'S', kCategoryNumber);
    if (written == 0) return 0;
  }
  return static_cast<int32_t>(token->consumed + 1 + digits);
}

int32_t CFrTPP_IsNumber(CFrTPPSent* sent, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (sent == nullptr || token == nullptr || text == nullptr || token->length == 0) return -1;
  const char* sentence = text - offset;
  CFrTPPToken previous{};
  const bool has_previous = GetPrevWordTokens(&previous, nullptr, sentence, token->start, kModeBoundary) > 0;
  int16_t article = 0;
  if (has_previous && sent->word_count > 0) {
    const CFrTPPWord& last = sent->words[sent->word_count - 1];
    if (last.category == kCategoryWord && last.end == previous.end &&
        (zr_strcasecmp(previous.text, "la") == 0 || zr_strcasecmp(previous.text, "las") == 0)) {
      article = kGenderFeminine;
    }
  }
  char reading[kReadingSize] = {};
  if (token->type == kTokenLetters) {
    if (!ReadRomanNumeral(*token, has_previous ? &previous : nullptr, text, offset, reading, sizeof(reading))) {
      return -1;
    }
    if (InsertString2Sent(sent, reading, token->start, token->end, 'D', 'D', kCategoryNumber) == 0) return 0;
    return static_cast<int32_t>(token->consumed);
  }
  if (token->type != kTokenNumber) return -1;
  int32_t kind = IsOrdinalNumber(token->text);
  // Digits and a capital E before a word in capitals are an ordinal of a
  // text in capitals ("2E …DITION"), where the E stands for the small e;
  // elsewhere the E is a hexadecimal digit ("7E").
  char lowered[kCfrTextSize] = {};
  const size_t token_length = strnlen(token->text, sizeof lowered - 1);
  if (kind == 0 && token_length >= 2 && token->text[token_length - 1] == 'E' &&
      WordInCapitalsFollows(text + token->consumed)) {
    std::memcpy(lowered, token->text, token_length);
    lowered[token_length - 1] = 'e';
    kind = IsOrdinalNumber(lowered);
  }
  // A plural ordinal ("les 2es annÈes", "les 1ers arrivÈs", "les 1res
  // places"): the singular's ordinal, its word in the plural.
  bool plural = false;
  if (kind == 0 && token_length >= 3 && token->text[token_length - 1] == 's') {
    std::memcpy(lowered, token->text, token_length - 1);
    lowered[token_length - 1] = '\0';
    kind = IsOrdinalNumber(lowered);
    plural = kind != 0;
    if (!plural) lowered[0] = '\0';
  }
  // "2nd" and "2nde" are the short forms of "second" and "seconde", which
  // the ordinal endings above do not write; their plurals take an s.
  if (kind == 0 && std::strcmp(token->text, "2") == 0 && token->consumed > token->blanks) {
    const char* after = text + token->consumed;
    static constexpr std::pair<const char*, const char*> kSecond[] = {
        {"ndes", "secondes"}, {"nde", "seconde"}, {"nds", "seconds"}, {"nd", "second"}};
    for (const auto& [ending, said] : kSecond) {
      const size_t n = std::strlen(ending);
      // The byte after the ending is read only once the ending is there: the
      // text may end sooner.
      if (std::strncmp(after, ending, n) != 0) continue;
      const auto next = static_cast<uint8_t>(after[n]);
      if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || IsAsciiDigit(next) || next >= 0xC0) {
        continue;
      }
      const uint32_t end = token->start + (token->consumed - token->blanks) + static_cast<uint32_t>(n);
      if (InsertString2Sent(sent, said, token->start, end, 'D', 'D', kCategoryNumber) == 0) return 0;
      return static_cast<int32_t>(token->consumed + n);
    }
  }
  if (kind != 0) {
    Convert2Ordinal(reading, sizeof(reading), lowered[0] != '\0' ? lowered : token->text, kind,
                    WhatGenderIs(text + token->consumed, offset + token->consumed));
    if (plural && reading[0] != '\0') std::strncat(reading, "s", sizeof(reading) - std::strlen(reading) - 1);
    if (InsertString2Sent(sent, reading, token->start, token->start + (token->consumed - token->blanks), 'D', 'D',
                          kCategoryNumber) == 0) {
      return 0;
    }
    return static_cast<int32_t>(token->consumed);
  }
  // The three-digit service lines, emergency, health, city and road
  // information among them, are said digit by digit ("le 911": neuf-un-un,
  // "le 311", "le 511"), and so are those whose name ends in the number
  // ("Info-SantÈ 811", "Info-Social 811", "QuÈbec 511" before a sign or
  // the end, not before a noun it counts); an address ("au 911, rue ...") is
  // not.
  const bool service_line = std::strlen(token->text) == 3 && token->text[0] >= '2' && token->text[0] <= '9' &&
                            token->text[1] == '1' && token->text[2] == '1';
  const auto letter_after = [&]() {
    const char* after = text + token->consumed;
    while (*after == ' ') ++after;
    const auto c = static_cast<uint8_t>(*after);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
  };
  const bool named_line =
      has_previous && (std::strcmp(previous.text, "Sant\xE9") == 0 || std::strcmp(previous.text, "Social") == 0 ||
                       ((std::strcmp(previous.text, "Qu\xE9" "bec") == 0 || std::strcmp(previous.text, "Quebec") == 0) &&
                        !letter_after()));
  if (((has_previous &&
        (zr_strcasecmp(previous.text, "le") == 0 || zr_strcasecmp(previous.text, "au") == 0 ||
         zr_strcasecmp(previous.text, "du") == 0)) ||
       named_line) &&
      service_line) {
    const char* after = text + token->consumed;
    while (*after == ' ') ++after;
    // A comma after the number makes a civic address of it ("au 911, rue
    // Roy"), not after "le", which names the line ("le 811, option 1").
    if (*after != ',' || (has_previous && zr_strcasecmp(previous.text, "le") == 0)) {
      Convert2Digit(reading, sizeof(reading), token->text);
      if (InsertString2Sent(sent, reading, token->start, token->start + (token->consumed - token->blanks), 'D', 'D',
                            kCategoryNumber) == 0) {
        return 0;
      }
      return static_cast<int32_t>(token->consumed);
    }
  }
  const size_t lead = std::strspn(text, " \t\xA0");
  // Puts the reading in place of the `length` bytes after the blanks that
  // lead the text, and answers the bytes taken (0 when it does not fit).
  const auto insert_after_lead = [&](size_t length) -> int32_t {
    if (InsertString2Sent(sent, reading, offset + static_cast<uint32_t>(lead),
                          offset + static_cast<uint32_t>(lead + length), 'D', 'D', kCategoryNumber) == 0) {
      return 0;
    }
    return static_cast<int32_t>(lead + length);
  };
  // Three groups of three digits after the word "numÈro" or "NAS" among the
  // last words are an identifier, a social insurance or a client number
  // ("NAS : 123 456 789", "votre numÈro de client est le 123 456 789"):
  // each group said as a number, not one count of millions.
  if (const size_t grouped = IdentifierGroupsLength(text + lead); grouped > 0) {
    bool named = false;
    for (int32_t k = sent->word_count - 1; k >= 0 && k >= sent->word_count - 6 && !named; --k) {
      named = zr_strcasecmp(sent->words[k].text, "num\xE9ro") == 0 || zr_strcasecmp(sent->words[k].text, "NAS") == 0;
    }
    if (named) {
      for (size_t group = 0; group < grouped; group += 4) {
        // A group's leading zeros are said ("046": zÈro quarante-six).
        size_t zeros = 0;
        while (zeros < 2 && text[lead + group + zeros] == '0') {
          AppendWord(reading, sizeof(reading), "z\xE9ro");
          ++zeros;
        }
        char digits[4] = {};
        std::memcpy(digits, text + lead + group + zeros, 3 - zeros);
        char words[kReadingSize] = {};
        Convert2Cardinal(words, sizeof(words), digits, kGenderNone);
        AppendWord(reading, sizeof(reading), words);
      }
      return insert_after_lead(grouped);
    }
  }
  if (const size_t dotted = DottedNumberLength(text + lead); dotted > 0) {
    ReadDottedNumber(reading, sizeof(reading), text + lead, dotted);
    return insert_after_lead(dotted);
  }
  // Single digits joined by commas against a name in capitals and its
  // hyphen are its versions ("MPEG-1,2": un, deux), no decimal.
  if (const size_t versions = DigitListLength(text + lead);
      versions > 0 && CapitalsAndHyphenBefore(sentence, offset + static_cast<uint32_t>(lead))) {
    for (size_t k = 0; k < versions; k += 2) {
      const char digit[2] = {text[lead + k], '\0'};
      char words[kReadingSize] = {};
      Convert2Cardinal(words, sizeof(words), digit, kGenderNone);
      AppendWord(reading, sizeof(reading), words);
    }
    return insert_after_lead(versions);
  }
  if (const size_t listed = YearListLength(text + lead); listed > 0) {
    // Two years joined by a comma are a list ("1970,2070"), no decimal.
    char first[8] = {};
    std::memcpy(first, text + lead, 4);
    Convert2Cardinal(reading, sizeof(reading), first, kGenderNone);
    char last[8] = {};
    std::memcpy(last, text + lead + 5, 4);
    char second[kReadingSize] = {};
    Convert2Cardinal(second, sizeof(second), last, kGenderNone);
    AppendWord(reading, sizeof(reading), second);
    return insert_after_lead(listed);
  }
  if (const size_t pointed = PointedNumberLength(text + lead);
      pointed > 0 && has_previous && NamesTechnicalNumber(previous)) {
    // After an acronym or "version" a point before three digits is a
    // decimal or version point ("TS 26.073", "version 1.100"), not a
    // thousands point.
    char whole[8] = {};
    const char* point = std::strchr(text + lead, '.');
    std::memcpy(whole, text + lead, static_cast<size_t>(point - (text + lead)));
    Convert2Cardinal(reading, sizeof(reading), whole, kGenderNone);
    AppendWord(reading, sizeof(reading), "point");
    const char* fraction = point + 1;
    while (*fraction == '0' && fraction < text + lead + pointed - 1) {
      AppendWord(reading, sizeof(reading), "z\xE9ro");
      ++fraction;
    }
    char rest[8] = {};
    std::memcpy(rest, fraction, static_cast<size_t>(text + lead + pointed - fraction));
    char words[kReadingSize] = {};
    Convert2Cardinal(words, sizeof(words), rest, kGenderNone);
    AppendWord(reading, sizeof(reading), words);
    return insert_after_lead(pointed);
  }
  CFrTPPToken number{};
  GetEojeolSameType(&number, text, offset, kModeCardinal);
  const uint32_t span_end = number.start + (number.consumed - number.blanks);
  if (!IsNumberText(number.text) || GluedLongDigits(sentence, number.start, span_end)) {
    Convert2Digit(reading, sizeof(reading), number.text);
  } else {
    int16_t gender = WhatGenderIs(text + number.consumed, offset + number.consumed);
    if (gender == 0) gender = article;
    // A number glued after a name and its period is the name's part, which
    // agrees with no word after it ("ASN.1", "POSIX.1": un, before a
    // feminine noun too).
    const auto letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    if (number.start >= 2 && sentence[number.start - 1] == '.' && letter(sentence[number.start - 2])) {
      gender = kGenderNone;
    }
    Convert2Cardinal(reading, sizeof(reading), number.text, gender);
  }
  if (InsertString2Sent(sent, reading, number.start, span_end, 'D', 'D', kCategoryNumber) == 0) return 0;
  return static_cast<int32_t>(number.consumed);
}

}  // namespace qx::cfr
