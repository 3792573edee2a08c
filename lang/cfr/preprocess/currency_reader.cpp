/*
 * Recognises an amount of money at a position of the sentence and writes it as French words.
 * CFrTPP_IsCurrency splits the text into typed entries (number, sign, code, name, magnitude,
 * bracket) in the record's candidate list, and their kinds spell a pattern such as "N$S". The
 * longest run of entries whose pattern ChooseRow accepts goes to CFrTPP_Currency_Insert2Sent,
 * which puts the words in spoken order. An entry's mark1 is its row in the table that matched it,
 * so scanner and writer must use the same tables. Positions in entries count from the start of the
 * sentence, while results count from the current text.
 */
#include "lang/cfr/preprocess/currency_reader.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/phone_set.h"

#include "lang/cfr/preprocess/currency_tables.h"
#include "lang/cfr/preprocess/entity_context.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_utils.h"

namespace qx::cfr {

// The letters are entry kinds: N number, U magnitude, S short country name, C three-letter code, F
// full name, with signs and brackets as themselves. ChooseRow addresses the rows by number, so
// inserting or moving a row shifts its ranges; a new row belongs at the end with its own constant
// there.
const char* const CFRTPP_CURRENCY_PTN_TBL[] = {
    "$NUS", "$SNU", "$NS",    "$NU",    "$SN",   "$N",   "$",    "S$NU", "S$N",  "CNU", "CN",  "NU($S)", "NU(S$)",
    "NU(C)", "NU$S", "NUS$",  "NUC",    "NUF",   "N($S)", "N(S$)", "N(C)", "NS$", "N$",  "NC",  "NF",
    // The Canadian writing of a dollar of a country: "3 $ US", "3 $ CA".
    "N$S",
    // A magnitude before the sign: "1,5 million $", "2 M$".
    "NU$",
};
const int32_t CFRTPP_CURRENCY_PTN_TBLLEN = 27;

namespace {

// The longest patterns, "NU($S)" and "NU(S$)", have six entries. The scan loop and the pattern
// buffer in ChooseRow both depend on this bound.
constexpr int32_t kMaxMoneyEntries = 6;
// Stands in place of the digits as the text of a number entry that covers a whole list or range,
// such as "5, 6 et 7". Code that would read the entry as one number must test for it first.
constexpr char kNums[] = "NUMS";

bool IsDash(const CFrTPPToken& token) {
  if (token.length != 1) return false;
  // Plain char may be signed, and 0x96 or 0x97 would then compare as negative values; the cast
  // lets the long dashes match.
  const auto c = static_cast<uint8_t>(token.text[0]);
  return c == '-' || c == 0x96 || c == 0x97;
}

bool IsNumberToken(const CFrTPPToken& token) { return token.type == kTokenNumber && IsAllNumber(token.text) != 0; }

int32_t FindShortName(const char* text) {
  return BinSearchStrMapTable(CFRTPP_CURRENCY_SHORTNAME_TBL, text, CFRTPP_CURRENCY_SHORTNAME_TBLLEN, 'S');
}

int32_t FindSymbol(const CFrTPPToken& token) {
  // The lookup uses one byte, so a longer run of signs is refused here rather than matched by its
  // first character.
  if (token.length != 1 || (token.type != kTokenSigns && token.type != kTokenSymbol)) return -1;
  return BinSearchCharMapTable(CFRTPP_CURRENCY_SYMBOL_TBL, static_cast<uint8_t>(token.text[0]),
                               CFRTPP_CURRENCY_SYMBOL_TBLLEN);
}

int32_t FindShortUnit(const char* text) {
  return BinSearchStrMapTable(CFRTPP_CURRENCY_SHORTUNIT_TBL, text, CFRTPP_CURRENCY_SHORTUNIT_TBLLEN, 'I');
}

// One number after a separator: its consumed bytes, 0 when none.
uint32_t NumberAfter(const char* text, uint32_t offset, uint32_t at, int32_t mode, uint32_t max_blanks,
                     CFrTPPToken* number) {
  // The position is relative to the text, and the offset moves with it so that the token's start
  // stays a position in the sentence.
  const uint32_t used = GetEojeolSameType(number, text + at, offset + at, mode);
  if (used == 0 || !IsNumberToken(*number) || number->blanks > max_blanks) return 0;
  return used;
}

}  // namespace

namespace {

// Whether the country field of a currency code is one adjective of a
// people ("canadien", "danoise", "argentin"), which agrees with a plural
// unit ("cinq dollars canadiens"), not a country's name ("japon", "chine").
bool IsPeoplesAdjective(const char* country) {
  // A country field of several words is a name or a phrase, which must not be given a plural
  // ending as a whole.
  if (std::strchr(country, ' ') != nullptr) return false;
  const size_t n = std::strlen(country);
  for (const char* ending : {"ien", "ienne", "ain", "aine", "in", "ais", "aise", "ois", "oise"}) {
    const size_t e = std::strlen(ending);
    // At least three letters must stand before the ending: "argentin" has eight letters against a
    // needed five for "in", while a four-letter word in "in" is left alone.
    if (n > e + 2 && std::strcmp(country + n - e, ending) == 0) return true;
  }
  return false;
}

}  // namespace

// The plural field has three forms: "-s" adds what follows the dash to the singular ("dollar"
// gives "dollars"), other text replaces the word entirely, and null or empty keeps the singular.
// Callers pass null to ask for the singular. A null singular leaves the output empty.
void MakeCurrencyPlural(char* out, size_t capacity, const char* singular, const char* plural_field) {
  if (out == nullptr || capacity == 0) return;
  out[0] = '\0';
  if (singular == nullptr) return;
  if (plural_field != nullptr && plural_field[0] == '-') {
    AppendWord(out, capacity, singular);
    const size_t used = std::strlen(out);
    std::strncat(out, plural_field + 1, capacity - used - 1);
  } else if (plural_field != nullptr && plural_field[0] != '\0') {
    AppendWord(out, capacity, plural_field);
  } else {
    AppendWord(out, capacity, singular);
  }
}

// Accepts numbers parted by commas and closed by "et" and a last number, and returns the bytes
// from the text to the end of that number, or -1. In "5, 6 et 7" the comma raises the count to
// two, which lets "et" close the list. "5 et 6" has one number before "et" and is left to
// CFrTPP_Currency_IsRangeNums.
int32_t CFrTPP_Currency_IsContinuousNums(CFrTPPToken* token, const char* text, uint32_t offset) {
  if (token == nullptr || text == nullptr || !IsNumberToken(*token)) return -1;
  uint32_t at = token->consumed;
  int32_t numbers = 1;
  for (int32_t guard = 0; guard < kCfrMaxWords; ++guard) {
    CFrTPPToken sep{};
    const uint32_t sep_used = GetEojeolSameType(&sep, text + at, offset + at, kModeCurrency);
    // More than one blank before a separator breaks the list, as it does before a number.
    if (sep_used == 0 || sep.blanks > 1) return -1;
    CFrTPPToken number{};
    if (IsSingleSign(sep, ',')) {
      const uint32_t used = NumberAfter(text, offset, at + sep_used, kModeCurrency, 1, &number);
      if (used == 0) return -1;
      at += sep_used + used;
      ++numbers;
      continue;
    }
    if (sep.type == kTokenLetters && zr_strcasecmp(sep.text, "et") == 0 && numbers >= 2) {
      const uint32_t used = NumberAfter(text, offset, at + sep_used, kModeCurrency, 1, &number);
      if (used == 0) return -1;
      return static_cast<int32_t>(at + sep_used + used);
    }
    return -1;
  }
  return -1;
}

// Accepts exactly two numbers joined by a word, an ampersand, a dash or a slash, and returns the
// bytes up to the end of the second, or -1. The caller tries this only after the comma list has
// failed.
int32_t CFrTPP_Currency_IsRangeNums(CFrTPPToken* token, const char* text, uint32_t offset) {
  if (token == nullptr || text == nullptr || !IsNumberToken(*token)) return -1;
  const uint32_t at = token->consumed;
  CFrTPPToken sep{};
  const uint32_t sep_used = GetEojeolSameType(&sep, text + at, offset + at, kModeCurrency);
  if (sep_used == 0 || sep.blanks > 1) return -1;
  CFrTPPToken number{};
  const bool word = (sep.type == kTokenLetters &&
                     (FrenchCaseEqual(sep.text, "\xE0") || FrenchCaseEqual(sep.text, "au") || FrenchCaseEqual(sep.text, "et"))) ||
                    IsSingleSign(sep, '&');
  if (word) {
    const uint32_t used = NumberAfter(text, offset, at + sep_used, kModeCurrency, 1, &number);
    return used == 0 ? -1 : static_cast<int32_t>(at + sep_used + used);
  }
  if (IsDash(sep) || IsSingleSign(sep, '/')) {
    const uint32_t used = NumberAfter(text, offset, at + sep_used, kModeCurrency, 1, &number);
    if (used == 0) return -1;
    const uint32_t end = at + sep_used + used;
    CFrTPPToken after{};
    GetEojeolSameType(&after, text + end, offset + end, kModeCurrency);
    // A dash or slash is weaker evidence than a word, so a lone sign or symbol after the second
    // number refuses the pair: "5-10 $" is no range here, while "5-10 euros" is.
    if (after.length == 1 && (after.type == kTokenSymbol || after.type == kTokenSigns)) return -1;
    return static_cast<int32_t>(end);
  }
  return -1;
}

// Reads the stretch of the list again from the sentence, since the entry's own text is only the
// marker. Each word gets the range of its own token, unlike a single number, whose words span the
// whole amount. Returns 0 as soon as an insertion fails.
int32_t CFrTPP_Currency_InsertNums(CFrTPPSent* record, const CFrTPPTppStr& entry, const char* sentence,
                                   int16_t gender, uint32_t category) {
  uint32_t at = entry.start;
  while (at < entry.end) {
    CFrTPPToken token{};
    const uint32_t used = GetEojeolSameType(&token, sentence + at, at, kModeCurrency);
    if (used == 0 || token.length == 0 || token.type == kTokenEnd) break;
    at += used;
    const uint32_t end = TokenInputEnd(token);
    // A token that runs past the entry belongs to what follows and must not be read as part of the
    // list.
    if (end > entry.end) break;
    // Starts as success because a comma matches no branch below: it is passed over with nothing
    // written.
    int32_t done = 1;
    if (token.type == kTokenLetters) {
      done = InsertWord2Sent(record, token.text, token.start, end, 'A', 'D', category);
    } else if (IsNumberToken(token)) {
      char words[kReadingSize] = {};
      Convert2Cardinal(words, sizeof(words), token.text, gender);
      done = InsertString2Sent(record, words, token.start, end, 'D', 'D', category);
    } else if (IsSingleSign(token, '&') || IsSingleSign(token, '/')) {
      done = InsertWord2Sent(record, "et", token.start, end, 'S', 'D', category);
    } else if (IsDash(token)) {
      // A dash between two amounts is said as the range it means: "5-10" becomes "cinq à dix".
      done = InsertWord2Sent(record, "\xE0", token.start, end, 'S', 'D', category);
    }
    if (done == 0) return 0;
  }
  return 1;
}

namespace {

// Where each kind of entry stands in the list (-1 absent).
struct MoneyParts {
  int32_t sign = -1;
  int32_t short_name = -1;
  int32_t full = -1;
  int32_t code = -1;
  int32_t unit = -1;
  int32_t number = -1;
};

// Turns the list into one index per kind, so the writer need not care about written order. The
// scan refuses a second entry of the same kind, so no index is overwritten; brackets carry no
// words and fall to the default.
MoneyParts PartsOf(const CFrTPPTppStrList& list, int32_t n) {
  MoneyParts parts;
  for (int32_t i = 0; i < n; ++i) {
    switch (list.items[i].kind) {
      case '$': parts.sign = i; break;
      case 'S': parts.short_name = i; break;
      case 'F': parts.full = i; break;
      case 'C': parts.code = i; break;
      case 'U': parts.unit = i; break;
      case 'N': parts.number = i; break;
      default: break;
    }
  }
  return parts;
}

bool HasKind(const CFrTPPTppStrList& list, int32_t n, uint8_t kind) {
  for (int32_t i = 0; i < n; ++i) {
    if (list.items[i].kind == kind) return true;
  }
  return false;
}

// The accepted row for the first n entries, -1 for none.
int32_t ChooseRow(const CFrTPPTppStrList& list, int32_t n) {
  // One character per entry, so a position in the pattern is also an index in the list: "3 $ US"
  // gives "N$S".
  char pattern[kMaxMoneyEntries + 1] = {};
  for (int32_t i = 0; i < n; ++i) pattern[i] = static_cast<char>(list.items[i].kind);
  int32_t first = -1;
  int32_t last = -1;
  const auto rows = [&](int32_t a, int32_t b) { first = a, last = b; };
  // The first kind and the length narrow the table to a few neighbouring rows, which are then
  // compared in full. A lone sign is accepted as row 6, but a lone number selects no rows and is
  // not money.
  switch (pattern[0]) {
    case '$':
      if (n == 1) rows(6, 6);
      if (n == 2) rows(5, 5);
      if (n == 3) rows(2, 4);
      if (n == 4) rows(0, 1);
      break;
    case 'S':
      if (n == 3) rows(8, 8);
      if (n == 4) rows(7, 7);
      break;
    case 'C':
      if (n == 2) rows(10, 10);
      if (n == 3) rows(9, 9);
      break;
    case 'N':
      if (n >= 2 && pattern[1] == 'U') {
        if (n == 3) rows(16, 17);
        if (n == 4) rows(14, 15);
        if (n == 5) rows(13, 13);
        if (n == 6) rows(11, 12);
      } else {
        if (n == 2) rows(22, 24);
        if (n == 3) rows(21, 21);
        if (n == 4) rows(20, 20);
        if (n == 5) rows(18, 19);
      }
      break;
    default: break;
  }
  if (first < 0) return -1;
  const bool nums = std::strcmp(list.items[0].text, kNums) == 0 && list.items[0].kind == 'N';
  // The rows of the first's length, and "N$S" for three entries after a number.
  constexpr int32_t kCountryDollar = 25;
  constexpr int32_t kMagnitudeSign = 26;
  int32_t candidates[kMaxMoneyEntries + 2] = {};
  int32_t count = 0;
  for (int32_t row = first; row <= last; ++row) candidates[count++] = row;
  // These two rows stand outside the runs chosen above, so they are added by hand: "N$S" when a
  // sign or name follows the number, "NU$" when a magnitude does.
  if (n == 3 && pattern[0] == 'N') candidates[count++] = pattern[1] == 'U' ? kMagnitudeSign : kCountryDollar;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t row = candidates[k];
    if (std::strcmp(CFRTPP_CURRENCY_PTN_TBL[row], pattern) != 0) continue;
    // A list of numbers is money only before a code or a full name (rows 23 and 24). "5 et 6 $"
    // gives the pattern "N$" and is refused, even though "5 $" is accepted.
    if (nums && row != 23 && row != 24) continue;
    // A sign and a country name side by side must be close together: two or more blanks before the
    // second of them reject the row. Inside brackets the spacing is not looked at.
    if (std::strchr(pattern, '(') == nullptr && row != 6) {
      const char* pair = std::strstr(pattern, "$S");
      if (pair == nullptr) pair = std::strstr(pattern, "S$");
      if (pair != nullptr && list.items[pair - pattern + 1].blanks >= 2) continue;
    }
    return row;
  }
  return -1;
}

}  // namespace

namespace {

// Whether a cardinal reading ends in a million or a billion.
bool EndsWithMillions(const char* words) {
  // Only the last word decides: "deux millions" takes "de", while a reading such as "deux millions
  // cinq cents" ends otherwise and does not.
  const char* last = std::strrchr(words, ' ');
  last = last != nullptr ? last + 1 : words;
  for (const char* word : {"million", "millions", "milliard", "milliards"}) {
    if (std::strcmp(last, word) == 0) return true;
  }
  return false;
}

// The monetary cent, said as in English ("cinquante cents").
int32_t WriteCents(CFrTPPSent* record, bool plural, uint32_t start, uint32_t end) {
  constexpr uint8_t kCent[] = {Ph("S"), Ph("EH1"), Ph("N"), Ph("T"), 0};
  return InsertPron2Sent(record, plural ? "cents" : "cent", kCent, start, end, 'A', 'U', kCategoryCurrency);
}

// Dollars and euros with their cents, as they are said: "12,50 $" is "douze
// dollars cinquante", "0,99 $" "quatre-vingt-dix-neuf cents", "3,25 $ US"
// "trois dollars américains vingt-cinq". 1 written, 0 the record is full,
// -1 another amount.
int32_t WriteDollarsAndCents(CFrTPPSent* record, const CFrTPPTppStrList& list, const MoneyParts& parts,
                             uint32_t start, uint32_t end) {
  // The unit comes from a sign, with or without a country name, or from a code alone. A full
  // written name leaves it null, and the amount goes back to the general path.
  const char* unit = nullptr;
  const char* unit_plural = nullptr;
  if (parts.sign >= 0 && parts.code < 0 && parts.full < 0) {
    const CharMapRec& sign = CFRTPP_CURRENCY_SYMBOL_TBL[list.items[parts.sign].mark1];
    unit = sign.name;
    unit_plural = SignPlural(sign);
  } else if (parts.code >= 0 && parts.sign < 0 && parts.short_name < 0 && parts.full < 0) {
    const CurMapRec& code = CFRTPP_CURRENCY_NAME_TBL[list.items[parts.code].mark1];
    unit = code.unit;
    unit_plural = code.plural;
  }
  if (unit == nullptr) return -1;
  const bool dollar = std::strcmp(unit, "dollar") == 0;
  if (!dollar && std::strcmp(unit, "euro") != 0) return -1;
  char integer[kCfrTextSize] = {};
  char fraction[kCfrTextSize] = {};
  SplitDecimalFraction_CFR(integer, fraction, list.items[parts.number].text);
  // Exactly two digits after the decimal mark count as cents; "1,5" or "1,255" is returned as -1
  // and read as a decimal number.
  if (std::strlen(fraction) != 2 || !IsAsciiDigit(static_cast<uint8_t>(fraction[0])) ||
      !IsAsciiDigit(static_cast<uint8_t>(fraction[1]))) {
    return -1;
  }
  // False when the integer part is all zeros or empty, in which case only the cents are said.
  const bool whole = std::strspn(integer, "0") != std::strlen(integer);
  const bool any_cents = std::strcmp(fraction, "00") != 0;
  // Drops a leading zero so that the cents read as a plain number: "05" becomes "5" and "50" stays
  // "50".
  char cents[3] = {fraction[0] == '0' ? fraction[1] : fraction[0], fraction[0] == '0' ? '\0' : fraction[1], '\0'};
  char words[kReadingSize] = {};
  if (!whole) {
    Convert2Cardinal(words, sizeof(words), cents, kGenderMasculine);
    if (InsertString2Sent(record, words, start, end, 'D', 'D', kCategoryCurrency) == 0) return 0;
    const bool many = std::strcmp(cents, "1") != 0;
    const int32_t written = dollar ? WriteCents(record, many, start, end)
                                   : InsertWord2Sent(record, many ? "centimes" : "centime", start, end, 'A', 'D',
                                                     kCategoryCurrency);
    if (written == 0 || parts.short_name < 0) return written;
    // "0,74 $ US": "soixante-quatorze cents américains".
    MakeCurrencyPlural(words, sizeof(words), list.items[parts.short_name].reading, many ? "-s" : nullptr);
    return InsertString2Sent(record, words, start, end, 'A', 'D', kCategoryCurrency) == 0 ? 0 : 1;
  }
  Convert2Cardinal(words, sizeof(words), integer, kGenderMasculine);
  if (InsertString2Sent(record, words, start, end, 'D', 'D', kCategoryCurrency) == 0) return 0;
  const char* digits = integer + std::strspn(integer, "0");
  // The plural rests on the integer part without its leading zeros, not on the cents: "1,50" keeps
  // "dollar" in the singular, "12,50" gives "dollars".
  const bool plural = std::strlen(digits) > 1 || digits[0] > '1';
  char word[kReadingSize] = {};
  MakeCurrencyPlural(word, sizeof(word), unit, plural ? unit_plural : nullptr);
  if (InsertString2Sent(record, word, start, end, 'A', 'D', kCategoryCurrency) == 0) return 0;
  if (parts.short_name >= 0) {
    MakeCurrencyPlural(word, sizeof(word), list.items[parts.short_name].reading, plural ? "-s" : nullptr);
    if (InsertString2Sent(record, word, start, end, 'A', 'D', kCategoryCurrency) == 0) return 0;
  }
  // Zero cents are not said, so "12,00 $" ends after "dollars".
  if (!any_cents) return 1;
  words[0] = '\0';
  Convert2Cardinal(words, sizeof(words), cents, kGenderMasculine);
  return InsertString2Sent(record, words, start, end, 'D', 'D', kCategoryCurrency) == 0 ? 0 : 1;
}

}  // namespace

// Writes the number, the magnitude, the money and then the country adjective, whatever order they
// had in the text, so a sign in front of its number is still said after it. Every word but those
// of a number list spans the whole amount. Returns 0 when an insertion fails and 1 otherwise,
// including when there is nothing to write. Words already inserted are not taken back on failure.
int32_t CFrTPP_Currency_Insert2Sent(CFrTPPSent* record, const CFrTPPTppStrList& list, const char* sentence) {
  const int32_t n = list.count;
  if (record == nullptr || sentence == nullptr || n <= 0) return 1;
  const MoneyParts parts = PartsOf(list, n);
  const uint32_t start = list.items[0].start;
  const uint32_t end = list.items[n - 1].end;
  int16_t gender = kGenderMasculine;
  // The number agrees with the noun it counts. With a magnitude that noun is "million" or the
  // like, so the number stays masculine whatever the currency; without one the currency's own
  // gender decides.
  if (parts.unit < 0) {
    if (parts.sign >= 0) {
      gender = SignGender(CFRTPP_CURRENCY_SYMBOL_TBL[list.items[parts.sign].mark1]) == 'F' ? kGenderFeminine
                                                                                          : kGenderMasculine;
    } else if (parts.code >= 0) {
      gender = CurrencyCodeGender(CFRTPP_CURRENCY_NAME_TBL[list.items[parts.code].mark1]) == 'F' ? kGenderFeminine
                                                                                               : kGenderMasculine;
    } else if (parts.full >= 0) {
      gender = CurrencyNameGender(CFRTPP_CURRENCY_FULLNAME_CI_TBL[list.items[parts.full].mark1]) == 'F'
                   ? kGenderFeminine
                   : kGenderMasculine;
    }
  }
  const bool nums = parts.number >= 0 && std::strcmp(list.items[parts.number].text, kNums) == 0;
  // A number list leaves this false at first.
  bool plural = parts.number >= 0 && !nums && IsPluralNum(list.items[parts.number].text) != 0;
  constexpr uint32_t kCategory = kCategoryCurrency;
  // With a magnitude the fraction is part of the multiplier ("1,5 M$") and not cents, so those
  // amounts skip this step. A negative result means nothing was written and the general path may
  // start afresh.
  if (parts.number >= 0 && !nums && parts.unit < 0) {
    const int32_t cents = WriteDollarsAndCents(record, list, parts, start, end);
    if (cents >= 0) return cents;
  }
  if (parts.number >= 0) {
    if (nums) {
      if (CFrTPP_Currency_InsertNums(record, list.items[parts.number], sentence, gender, kCategory) == 0) return 0;
    } else {
      char words[kReadingSize] = {};
      Convert2Cardinal(words, sizeof(words), list.items[parts.number].text, gender);
      if (InsertString2Sent(record, words, start, end, 'D', 'D', kCategory) == 0) return 0;
      // A round million or billion counts "de" its money ("un million de
      // dollars").
      if (parts.unit < 0 && EndsWithMillions(words)) {
        if (InsertWord2Sent(record, "de", start, end, 'A', 'D', kCategory) == 0) return 0;
        // After "de" the money is plural even when the number is one: "1000000 $" gives "un
        // million de dollars".
        plural = true;
      }
    }
  }
  char word[kReadingSize] = {};
  if (parts.unit >= 0) {
    const CFrTPPTppStr& unit = list.items[parts.unit];
    // "mille" is invariable and counts its money without "de" ("60 k$":
    // "soixante mille dollars"); a million takes its plural from two on
    // ("1,5 M$": "un virgule cinq million de dollars").
    const bool thousand = std::strcmp(unit.reading, "mille") == 0;
    char integer[kCfrTextSize] = {};
    char fraction[kCfrTextSize] = {};
    if (parts.number >= 0 && !nums) SplitDecimalFraction_CFR(integer, fraction, list.items[parts.number].text);
    const char* digits = integer + std::strspn(integer, "0");
    const bool two_or_more = nums || std::strlen(digits) > 1 || digits[0] >= '2';
    // A reading that already ends in "s" has mark2 set and must not get a second one.
    if (two_or_more && plural && unit.mark2 == 0 && !thousand) {
      MakeCurrencyPlural(word, sizeof(word), unit.reading, "-s");
    } else {
      MakeCurrencyPlural(word, sizeof(word), unit.reading, nullptr);
    }
    if (InsertString2Sent(record, word, start, end, 'A', 'D', kCategory) == 0 ||
        (!thousand && InsertWord2Sent(record, "de", start, end, 'A', 'D', kCategory) == 0)) {
      return 0;
    }
    // The money after a magnitude is plural even where the magnitude is not: "1 M$" gives "un
    // million de dollars".
    plural = true;
  }
  if (parts.sign >= 0 && parts.code < 0 && parts.full < 0) {
    const CharMapRec& sign = CFRTPP_CURRENCY_SYMBOL_TBL[list.items[parts.sign].mark1];
    // The cent sign needs its own pronunciation, so it does not go through the plain word
    // insertion.
    if (std::strcmp(sign.name, "cent") == 0) {
      if (WriteCents(record, plural, start, end) == 0) return 0;
    } else {
      MakeCurrencyPlural(word, sizeof(word), sign.name, plural ? SignPlural(sign) : nullptr);
      if (InsertString2Sent(record, word, start, end, 'S', 'D', kCategory) == 0) return 0;
    }
  }
  if (parts.code >= 0 && parts.sign < 0 && parts.short_name < 0 && parts.full < 0) {
    const CFrTPPTppStr& entry = list.items[parts.code];
    const CurMapRec& code = CFRTPP_CURRENCY_NAME_TBL[entry.mark1];
    // After a number list, whose words carry their own ranges, the code takes just its own;
    // otherwise its words share the range of the whole amount.
    const uint32_t from = nums ? entry.start : start;
    const uint32_t to = nums ? entry.end : end;
    MakeCurrencyPlural(word, sizeof(word), code.unit, plural ? code.plural : nullptr);
    // Two bytes more than the copied part, which leaves room for the added "s" and the closing
    // zero even when the field is full.
    char country[sizeof(code.country) + 1] = {};
    std::memcpy(country, code.country, sizeof(code.country) - 1);
    if (plural && IsPeoplesAdjective(country)) std::strncat(country, "s", sizeof(country) - std::strlen(country) - 1);
    if (InsertString2Sent(record, word, from, to, 'A', 'D', kCategory) == 0 ||
        InsertString2Sent(record, country, from, to, 'A', 'D', kCategory) == 0) {
      return 0;
    }
  }
  // The country name is said as an adjective after the unit and agrees with it: "3 $ US" gives
  // "dollars américains", with the "s" added to the stored singular.
  if (parts.short_name >= 0 && parts.sign >= 0 && parts.code < 0 && parts.full < 0) {
    MakeCurrencyPlural(word, sizeof(word), list.items[parts.short_name].reading, plural ? "-s" : nullptr);
    if (InsertString2Sent(record, word, start, end, 'A', 'D', kCategory) == 0) return 0;
  }
  if (parts.full >= 0 && parts.sign < 0 && parts.code < 0 && parts.short_name < 0 &&
      std::strcmp(CFRTPP_CURRENCY_FULLNAME_CI_TBL[list.items[parts.full].mark1].name, "cent") == 0) {
    return WriteCents(record, plural, nums ? list.items[parts.full].start : start,
                      nums ? list.items[parts.full].end : end);
  }
  if (parts.full >= 0 && parts.sign < 0 && parts.code < 0 && parts.short_name < 0) {
    const CFrTPPTppStr& entry = list.items[parts.full];
    // A full name is said as it was written, so the writer's own singular or plural is kept.
    if (InsertString2Sent(record, entry.text, nums ? entry.start : start, nums ? entry.end : end, 'A', 'D',
                          kCategory) == 0) {
      return 0;
    }
  }
  return 1;
}

namespace {

// Whether a currency's code is one that in running text names a processor,
// a system, a checksum or a language ("AMD 64", "BSD 4.4", "CRC 32", "PHP
// 7"): none opens an amount, and none glued after a number ends one
// ("4.2BSD"); after the number and a blank each still does ("5 PHP").
bool NamesOtherThing(const CFrTPPToken& token) {
  static constexpr const char* kCodesNamingOtherThings[] = {"AMD", "BSD", "CRC", "PHP"};
  for (const char* code : kCodesNamingOtherThings) {
    if (std::strcmp(token.text, code) == 0) return true;
  }
  return false;
}

// Whether a currency's code may open an amount ("CAD 5"). Before the number
// only a code in capitals counts ("Std 1003.1", "top 10" are no money), and
// not one that names another thing; after the number any of them does ("5
// usd").
bool CodeOpensAmount(const CFrTPPToken& token) {
  // The caller has already required three letters, so the loop checks a real code and never passes
  // on an empty token.
  for (uint32_t i = 0; i < token.length; ++i) {
    const auto c = static_cast<uint8_t>(token.text[i]);
    if (c < 'A' || c > 'Z') return false;
  }
  return !NamesOtherThing(token);
}

void FillMoneyEntry(CFrTPPTppStr* entry, const CFrTPPToken& token, uint8_t kind, uint32_t end, const char* sentence) {
  entry->blanks = static_cast<int32_t>(token.blanks);
  entry->start = token.start;
  entry->end = end;
  entry->type = static_cast<uint8_t>(token.type);
  entry->kind = kind;
  // An end no further than the token's own means a single word. A name of several words and a
  // number list both run past it and are copied from the sentence, cut to the buffer; for a list
  // the caller then replaces that text with the marker.
  if (end <= TokenInputEnd(token)) {
    CopyEntryText(entry, token.text);
    return;
  }
  // A name of several words: the text as written, over every word.
  char written[kCfrTextSize] = {};
  const size_t n = std::min<size_t>(end - token.start, kCfrTextSize - 1);
  std::memcpy(written, sentence + token.start, n);
  written[n] = '\0';
  CopyEntryText(entry, written);
}

// Whether a dollar sign glued before one digit is a parameter of the shell
// or of awk rather than a price written with its sign first: "$0", a digit
// glued to code on either side ("\"$1\"", "=$1", "$1c$2c", "{print $3}",
// "$5-$4"), or after a redirection or a pipe ("> $2"); not "$25", "$1.50"
// nor "$5 seulement".
bool ShellParameter(const char* sentence, uint32_t sign_at) {
  const char* after = sentence + sign_at + 1;
  const auto digit = static_cast<uint8_t>(after[0]);
  // Each byte is read only once the one before it is known not to be the closing zero, so a sign
  // at the very end of the sentence is not read past.
  if (!IsAsciiDigit(digit)) return false;
  const auto next = static_cast<uint8_t>(after[1]);
  if (IsAsciiDigit(next)) return false;
  // A decimal mark followed by a digit means a price, and this must come before the test for zero:
  // "$0.50" is an amount while "$0" is a parameter.
  if ((next == '.' || next == ',') && IsAsciiDigit(static_cast<uint8_t>(after[2]))) return false;
  if (digit == '0') return true;
  const auto blank = [](uint8_t c) { return c == ' ' || c == '\t' || c == 0xA0; };
  const auto closes = [&](uint8_t c) { return std::strchr(",.;:!?)", c) != nullptr || c == 0xBB; };
  // Glued after: anything but a blank, the end, or a mark that closes a phrase
  // before a blank or the end.
  if (next != '\0' && !blank(next) && !(closes(next) && (after[2] == '\0' || blank(static_cast<uint8_t>(after[2]))))) {
    return true;
  }
  if (sign_at == 0) return false;
  const auto before = static_cast<uint8_t>(sentence[sign_at - 1]);
  // Glued before, but for a guillemet, a parenthesis or the sign of a
  // negative amount ("-$5"; in "$5-$4" the minus is between two operands).
  if (before == '-' || before == '+') return sign_at >= 2 && !blank(static_cast<uint8_t>(sentence[sign_at - 2]));
  if (!blank(before)) return before != 0xAB && before != '(';
  // From here the sign follows a blank, so the last character before the blanks is what tells a
  // redirection or a printing command from ordinary text.
  uint32_t at = sign_at;
  while (at > 0 && blank(static_cast<uint8_t>(sentence[at - 1]))) --at;
  if (at > 0 && std::strchr("<>|", sentence[at - 1]) != nullptr) return true;
  // After awk's print ("print $3 }").
  if (at >= 5 && std::memcmp(sentence + at - 5, "print", 5) == 0 &&
      (at == 5 || !(IsAsciiDigit(static_cast<uint8_t>(sentence[at - 6])) || IsFrenchLetter(static_cast<uint8_t>(sentence[at - 6]))))) {
    return true;
  }
  // Beside another parameter in the same sentence: a sign of the shell
  // ("$n", "$@") or, listed right after a comma, the first two ("\xE0 : $1,
  // $2, ... $n"); other prices ("$5 ou $6", "$5, $6") are none.
  const auto parameter_at = [&](uint32_t i) {
    if (i == sign_at || sentence[i] != '$') return false;
    const auto c = static_cast<uint8_t>(sentence[i + 1]);
    // The letter test keeps a longer name such as "$name" from counting as "$n".
    if (c == 'n' || c == '@' || c == '*' || c == '#') return !IsFrenchLetter(static_cast<uint8_t>(sentence[i + 2]));
    const uint32_t first = std::min(i, sign_at);
    const uint32_t second = std::max(i, sign_at);
    // The two signs lie exactly four bytes apart in "$1, $2": sign, "1", comma, blank. The second
    // digit must be one more than the first and stand alone, so "$1, $25" is not such a list.
    return second == first + 4 && sentence[first + 1] == '1' && sentence[first + 2] == ',' && sentence[first + 3] == ' ' &&
           sentence[second + 1] == sentence[first + 1] + 1 && !IsAsciiDigit(static_cast<uint8_t>(sentence[second + 2]));
  };
  const auto ends_sentence = [&](uint32_t i) {
    return std::strchr(".!?", sentence[i]) != nullptr && (sentence[i + 1] == '\0' || blank(static_cast<uint8_t>(sentence[i + 1])));
  };
  // The search stays within the sentence and within 200 bytes on each side, which bounds the work
  // on long text.
  for (uint32_t i = sign_at; i > 0 && sign_at - i < 200;) {
    --i;
    if (sentence[i] == '\n' || ends_sentence(i)) break;
    if (parameter_at(i)) return true;
  }
  for (uint32_t i = sign_at + 1; sentence[i] != '\0' && sentence[i] != '\n' && i - sign_at < 200; ++i) {
    if (parameter_at(i)) return true;
    if (ends_sentence(i)) break;
  }
  return false;
}

}  // namespace

// Returns the bytes of text taken by the amount, 0 when the record could not take a word, and -1
// when no amount starts here. The text must point into the sentence at the given offset, because
// earlier characters are reached by stepping back from it.
int32_t CFrTPP_IsCurrency(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (record == nullptr || token == nullptr || text == nullptr || record->candidates == nullptr) return -1;
  if (token->length == 0 || token->type == kTokenEnd) return -1;
  // Letters with digits right after them are a name ("amd64"), not a
  // currency's code.
  if (token->type == kTokenLetters && IsAsciiDigit(static_cast<uint8_t>(text[token->consumed]))) return -1;
  // A dollar sign before one digit in code is a parameter of the shell or of
  // awk, said "dollar" before its digit ("> $2": "dollar deux").
  if (token->length == 1 && token->text[0] == '$' && token->start >= offset && FindSymbol(*token) >= 0 &&
      ShellParameter(text - offset, token->start)) {
    // The sign alone is written and consumed; the digit after it is left for a later reading.
    if (InsertString2Sent(record, "dollar", token->start, token->start + 1, 'S', 'D', kCategorySymbol) == 0) return 0;
    return static_cast<int32_t>(token->consumed);
  }
  // The list is working space shared through the record: each call clears it, so entries from an
  // earlier call are lost.
  CFrTPPTppStrList& list = *record->candidates;
  ResetCandidates(&list);
  const char* sentence = text - offset;
  int32_t n = 0;
  bool dash_pending = false;
  bool dash_seen = false;
  uint32_t at = 0;
  // Dashes and periods use up a step without adding an entry, so the steps need a bound of their
  // own besides the entry count.
  for (int32_t step = 0; n < kMaxMoneyEntries && step < 4 * kMaxMoneyEntries; ++step) {
    CFrTPPToken current{};
    uint32_t used = 0;
    if (step == 0) {
      current = *token;
      used = token->consumed;
      // An amount in groups of thousands apart ("1 200 000 $").
      if (IsNumberToken(current)) used = GetEojeolSameType(&current, text, offset, kModeCardinal);
    } else {
      used = GetEojeolSameType(&current, text + at, offset + at, kModeCurrency);
    }
    if (used == 0 || current.type == kTokenEnd || current.length == 0) break;
    const uint32_t scan_from = at;
    if (n > 0 && IsSingleSign(current, '-') && current.type == kTokenSigns) {
      // One dash is allowed in the whole amount. It is only noted here, since the next token
      // decides whether it joins anything.
      if (dash_seen) break;
      dash_seen = dash_pending = true;
      at += used;
      continue;
    }
    if (n > 0 && IsSingleSign(current, '.') && current.blanks == 0 && list.items[n - 1].kind == 'U' &&
        list.items[n - 1].mark3 == 1) {
      // The period goes into the magnitude's range, so it is not left behind to end the sentence.
      list.items[n - 1].end += 1;
      at += used;
      continue;
    }
    CFrTPPTppStr& entry = list.items[n];
    // Clears what an earlier attempt left, including the marks, which are set only for some kinds.
    entry = CFrTPPTppStr{};
    uint32_t end = TokenInputEnd(current);
    uint32_t after = at + used;
    int32_t row = -1;
    uint8_t kind = 0;
    if (IsSingleSign(current, '(') || IsSingleSign(current, ')')) {
      kind = static_cast<uint8_t>(current.text[0]);
    } else if ((row = FindSymbol(current)) >= 0) {
      kind = '$';
    } else if (current.type == kTokenLetters && (row = FindShortName(current.text)) >= 0) {
      kind = 'S';
      std::strncpy(entry.reading, CFRTPP_CURRENCY_SHORTNAME_TBL[row].value, sizeof(entry.reading) - 1);
    } else if (current.type == kTokenLetters &&
               (row = [&] {
                 // Starts at the bytes of the first word; when the search matches further words,
                 // the position grows and both the entry's end and the next reading point move
                 // past the whole name.
                 uint32_t position = used;
                 const int32_t r = BinSearchMultiCurMapTable(CFRTPP_CURRENCY_FULLNAME_CI_TBL, current.text,
                                                             CFRTPP_CURRENCY_FULLNAME_CI_TBLLEN, 'I',
                                                             text + scan_from, offset + scan_from, &position);
                 if (r >= 0 && position > used) {
                   after = scan_from + position;
                   end = offset + after;
                 }
                 return r;
               }()) >= 0) {
      kind = 'F';
    } else if (current.type == kTokenLetters && current.length == 3 && (n > 0 || CodeOpensAmount(current)) &&
               // Glued to a version, such a code names the system's release
               // ("4.2BSD", "4.4BSD-Lite").
               !(n > 0 && current.blanks == 0 && NamesOtherThing(current)) &&
               (row = BinSearchCurMapTable(CFRTPP_CURRENCY_NAME_TBL, current.text, CFRTPP_CURRENCY_NAME_TBLLEN,
                                           'I')) >= 0) {
      kind = 'C';
    } else if (current.type == kTokenLetters &&
               (row = [&] {
                 uint32_t position = used;
                 return BinSearchMultiStrTable(CFRTPP_CURRENCY_UNIT_TBL, current.text, CFRTPP_CURRENCY_UNIT_TBLLEN,
                                               'I', text + scan_from, offset + scan_from, &position);
               }()) >= 0) {
      kind = 'U';
      const char* word = CFRTPP_CURRENCY_UNIT_TBL[row];
      std::strncpy(entry.reading, word, sizeof(entry.reading) - 1);
      entry.mark2 = word[std::strlen(word) - 1] == 's' ? 1 : 0;
      entry.mark3 = 1;  // a word: a touching period joins it
    } else if (current.type == kTokenLetters && (row = FindShortUnit(current.text)) >= 0) {
      kind = 'U';
      std::strncpy(entry.reading, CFRTPP_CURRENCY_SHORTUNIT_TBL[row].value, sizeof(entry.reading) - 1);
    } else if (IsNumberToken(current)) {
      int32_t list_end = -1;
      // A list may only open the amount. After a sign or a code, just the single number is taken.
      if (n == 0) {
        list_end = CFrTPP_Currency_IsContinuousNums(&current, text + scan_from, offset + scan_from);
        if (list_end < 0) list_end = CFrTPP_Currency_IsRangeNums(&current, text + scan_from, offset + scan_from);
      }
      kind = 'N';
      if (list_end > 0) {
        after = scan_from + static_cast<uint32_t>(list_end);
        end = offset + after;
      }
      // For a number, row is not a table index but a flag that the entry covers a list; it selects
      // the marker below.
      row = list_end > 0 ? 1 : 0;
    } else {
      break;
    }
    // A repeated kind starts something else: in "5 $ 6 $" the second number stops the scan, and
    // the first amount remains. The new entry is not yet counted, so it is not compared with
    // itself.
    if (kind != '(' && kind != ')' && HasKind(list, n, kind)) break;
    if (dash_pending) {
      // After a dash only a magnitude glued to it may follow, with a number already read. Anything
      // else ends the scan before the dash, which is then not consumed.
      if (kind != 'U' || current.blanks != 0 || !HasKind(list, n, 'N')) break;
      dash_pending = false;
    }
    FillMoneyEntry(&entry, current, kind, end, sentence);
    if (kind == 'N') {
      if (row == 1) CopyEntryText(&entry, kNums);
    } else {
      // The writer uses this as an index into the table of the entry's kind; brackets have no row
      // and get zero.
      entry.mark1 = static_cast<uint16_t>(row < 0 ? 0 : row);
    }
    entry.next = text + after;
    at = after;
    ++n;
  }

  // The scan may have taken too much, so entries are dropped from the end until a pattern fits. "5
  // $ (" gives "N$(", which no row holds, and then "N$", which is accepted.
  for (; n > 0; --n) {
    if (ChooseRow(list, n) < 0) continue;
    // The writer takes its number of entries from the list, so the shortened count must be stored
    // before the call.
    list.count = n;
    if (CFrTPP_Currency_Insert2Sent(record, list, sentence) == 0) return 0;
    // Measured from the last accepted entry, so dropped entries and a dangling dash stay in the
    // text for the next reader.
    return static_cast<int32_t>(list.items[n - 1].end - offset);
  }
  return -1;
}

}  // namespace qx::cfr
