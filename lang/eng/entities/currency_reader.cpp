/*
 * Reads an amount of money at the start of a text and writes it as words into the sentence record.
 * A scan sorts the tokens into at most six classed items, and the class letters form a pattern.
 * The longest leading part of it that stands in the pattern table and passes the spacing and case
 * tests decides which items are used. The writer then puts them in spoken order, number before
 * unit, and walks a list or range of numbers one by one. Callers get the bytes taken, 0 when a
 * word could not be inserted, or -1 when there is no amount.
 */
#include "lang/eng/entities/currency_reader.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/entities/currency_tables.h"
#include "lang/eng/entities/entity_tokens.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/tpp_word.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// The codes of the currencies whose amounts are written with the code after
// them ("5 USD", "100 EUR"). Behind a number any other code is more likely
// a name or acronym that the code table happens to hold ("GotoBLAS2 1.13
// BSD", not Bahamian dollars); before the number every code is read.
bool IsCommonCode(const char* code) {
  // The search is linear and ignores case, so the order of the list has no effect. A code added
  // here is also read behind a number, provided that the code table has it.
  static constexpr const char* kCodes[] = {"AUD", "BRL", "CAD", "CHF", "CNY", "CZK", "DKK", "EUR", "GBP", "HKD",
                                           "HUF", "ILS", "INR", "JPY", "KRW", "MXN", "NOK", "NZD", "PLN", "RUB",
                                           "SEK", "SGD", "THB", "TRY", "TWD", "USD", "ZAR"};
  for (const char* c : kCodes) {
    if (zr_strcasecmp(code, c) == 0) return true;
  }
  return false;
}

// Equals the longest pattern length that RowsFor has a column for. Raising it means widening the
// row table there as well, because the item count is used as its column index.
constexpr int32_t kMaxItems = 6;

// One classed piece of the amount: '$' a currency sign, 'S' a short name, 'F' and 'f' a written
// name from the first or the second name table, 'C' a code, 'U' a magnitude word, 'N' a number or
// a run of them, and the two parentheses as themselves.
struct MoneyItem {
  // Blanks in front of the item. Accept uses them to tell whether two items belong together.
  uint32_t blanks;
  uint32_t start;
  // Offset just behind the item, counted in the sentence like start, so end minus start is the
  // length.
  uint32_t end;
  uint32_t length;
  uint32_t type;
  char cls;      // $ S F f C U N ( )
  bool run;      // a list or range of numbers ("NUMS")
  int32_t row;   // table row of a sign, code or written name
  uint16_t period;
  // Points into the caller's text at the item's first byte, so that a written name can be spoken
  // exactly as it was typed.
  const char* input;
  char text[kTppStrTextSize];
  // Spoken form from the table, filled for 'S' and 'U' items; the other table classes go through
  // row instead.
  char name[40];
};

// The pattern table is compared with one letter for both kinds of written name. The items keep 'F'
// and 'f' apart because MainUnit looks their units up differently.
char PatternLetter(char cls) { return cls == 'f' ? 'F' : cls; }

// These words can be a magnitude or a short currency name. Behind a number Scan takes them out of
// the short-name search, so that they can still be found as a magnitude.
bool IsMagnitudeLetter(const char* word) {
  return zr_strcasecmp(word, "BN") == 0 || zr_strcasecmp(word, "B") == 0 || zr_strcasecmp(word, "T") == 0;
}

bool IsNumberToken(const EngTPPToken& token) { return token.type == kTokenDigits && IsAllNumber(token.text) != 0; }

// The slash passes as a range sign here, but WriteRun speaks it as "and", while the hyphen and the
// bytes 0x96 and 0x97 become "to".
bool IsRangeSign(const EngTPPToken& token) {
  if (token.length != 1) return false;
  const auto c = static_cast<uint8_t>(token.text[0]);
  return c == '-' || c == '/' || c == 0x96 || c == 0x97;
}

// Which items the writer has.
struct CurrencyParts {
  // Each field is an index into the items, with -1 for a part that the amount does not have.
  int32_t number = -1;
  int32_t magnitude = -1;
  int32_t sign = -1;
  int32_t code = -1;
  int32_t prefix = -1;
  int32_t name = -1;
};

// Serves one position in the text: Read calls Scan, then Accept for a matching pattern, then
// Write. The item count is not reset between calls, so a new position needs a new object.
class CurrencyReader {
 public:
  CurrencyReader(EngTPPSent* sentence, const char* text, uint32_t offset) : at_{sentence, text, offset} {}
  int32_t Read();

 private:
  void Scan();
  MoneyItem& Add(const EngTPPToken& token, char cls);
  bool Accept(int32_t row, int32_t used, const EngTPPToken& next) const;
  int32_t Write(int32_t used);
  int32_t WriteAmount(const CurrencyParts& parts, const char* number, bool in_run, bool after_connector,
                      bool* plural_run);
  int32_t WriteRun(const CurrencyParts& parts);
  int32_t Words(const char* words, uint8_t class1, uint8_t class2) {
    return InsertString2Sent(at_.sentence, words, start_, end_, class1, class2, kCategoryCurrency);
  }
  int32_t Word(const char* word, uint8_t class1, uint8_t class2) {
    return InsertWord2Sent(at_.sentence, word, start_, end_, class1, class2, kCategoryCurrency);
  }

  EntityCursor at_;
  MoneyItem items_[kMaxItems]{};
  int32_t count_ = 0;
  // Span of the whole amount, set by Write before anything is inserted. Every word written carries
  // this same span, whichever item it comes from.
  uint32_t start_ = 0;
  uint32_t end_ = 0;
};

// There is no bounds check here; Scan's loop condition keeps a slot free, and each pass adds one
// item at most.
MoneyItem& CurrencyReader::Add(const EngTPPToken& token, char cls) {
  MoneyItem& item = items_[count_++];
  item = MoneyItem{};
  item.blanks = token.blanks;
  item.start = token.start;
  item.end = token.end;
  item.length = token.length;
  item.type = token.type;
  item.cls = cls;
  item.row = -1;
  item.input = at_.text + (token.start - at_.offset);
  CopyField(item.text, token.text);
  return item;
}

// Classes the tokens from left to right until one fits nowhere, a class that may occur once comes
// again, or six items are held. The order of the tests matters: a word found as a short name is
// not tried as a written name, code or magnitude.
void CurrencyReader::Scan() {
  uint32_t pos = 0;
  bool hyphen = false;
  bool hyphen_pending = false;
  bool have[128] = {};
  const auto taken = [&](char cls) { return have[static_cast<unsigned char>(cls)]; };
  const auto take = [&](char cls) { have[static_cast<unsigned char>(cls)] = true; };
  while (count_ < kMaxItems) {
    const EngTPPToken token = at_.At(pos, kScanCurrency);
    if (!IsToken(token)) return;
    const MoneyItem* last = count_ > 0 ? &items_[count_ - 1] : nullptr;
    // One hyphen is allowed in the whole scan, and only to tie a magnitude to its number, as in
    // "$5-million". It makes no item, so if something else follows, the scan ends and the hyphen
    // stays outside the amount.
    if (pos > 0 && IsSign1(token, '-')) {
      if (hyphen) return;
      hyphen = true;
      hyphen_pending = true;
      pos += token.consumed;
      continue;
    }
    if (hyphen_pending) {
      const bool magnitude = token.type == kTokenLetters && token.blanks == 0 && taken('N') && !taken('U') &&
                             BinSearchStrMapTable(ENGTPP_CURRENCY_UNIT_TBL, token.text, ENGTPP_CURRENCY_UNIT_TBLLEN,
                                                  'I') >= 0;
      if (!magnitude) return;
      hyphen_pending = false;
    }
    // The period of an abbreviated magnitude is passed over without an item. The magnitude's end
    // stays in front of it, so the period counts as taken only when a later item is used too.
    if (last != nullptr && last->cls == 'U' && token.blanks == 0 && token.length <= 2 && token.text[0] == '.' &&
        IsSignToken(token)) {
      items_[count_ - 1].period = 1;
      pos += token.consumed;
      continue;
    }
    uint32_t advance = token.consumed;
    int32_t row = -1;
    const bool letters = token.type == kTokenLetters;
    if (token.length == 1 && (token.text[0] == '(' || token.text[0] == ')') && IsSignToken(token)) {
      Add(token, token.text[0]);
    } else if (!taken('$') && (IsSignToken(token) || token.type == kTokenHighChar) && token.length <= 2 &&
               (row = BinSearchCSMsrMapTable(ENGTPP_CURRENCY_SYMBOL_TBL, token.text, ENGTPP_CURRENCY_SYMBOL_TBLLEN)) >=
                   0) {
      Add(token, '$').row = row;
      take('$');
    } else if (!taken('S') && letters && !(last != nullptr && last->cls == 'N' && IsMagnitudeLetter(token.text)) &&
               (row = BinSearchStrMapTable(ENGTPP_CURRENCY_SHORTNAME_TBL, token.text, ENGTPP_CURRENCY_SHORTNAME_TBLLEN,
                                           token.length == 1 ? 'S' : 'I')) >= 0) {
      CopyField(Add(token, 'S').name, ENGTPP_CURRENCY_SHORTNAME_TBL[row].value);
      take('S');
    } else if (!taken('F') && !taken('C') && letters &&
               ((row = BinSearchMultiCurMapTable(ENGTPP_CURRENCY_FULLNAME_CI_TBL, token.text,
                                                 ENGTPP_CURRENCY_FULLNAME_CI_TBLLEN, 'I', at_.text + pos,
                                                 at_.offset + pos, &(advance = token.consumed),
                                                 at_.sentence->user_dict)) >= 0)) {
      MoneyItem& item = Add(token, 'F');
      item.row = row;
      item.end = at_.offset + pos + advance;
      item.length = item.end - item.start;
      take('F');
    } else if (!taken('F') && !taken('C') && letters &&
               (row = BinSearchCurMapTable(ENGTPP_CURRENCY_FULLNAME_CS_TBL, token.text,
                                           ENGTPP_CURRENCY_FULLNAME_CS_TBLLEN, 'S')) >= 0) {
      // The search for longer names above was handed the address of advance, so it is set back to
      // the single token here and in the next two branches.
      advance = token.consumed;
      Add(token, 'f').row = row;
      take('F');
    } else if (!taken('C') && letters && (last == nullptr || last->cls != 'N' || IsCommonCode(token.text)) &&
               (row = BinSearchCurMapTable(ENGTPP_CURRENCY_NAME_TBL, token.text, ENGTPP_CURRENCY_NAME_TBLLEN, 'I')) >=
                   0) {
      advance = token.consumed;
      Add(token, 'C').row = row;
      take('C');
    } else if (!taken('U') && letters &&
               (row = BinSearchStrMapTable(ENGTPP_CURRENCY_UNIT_TBL, token.text, ENGTPP_CURRENCY_UNIT_TBLLEN, 'I')) >=
                   0) {
      advance = token.consumed;
      CopyField(Add(token, 'U').name, ENGTPP_CURRENCY_UNIT_TBL[row].value);
      take('U');
    } else if (taken('N')) {
      return;
    } else if (IsNumberToken(token)) {
      EngTPPToken first = token;
      // A list is tried before a range. Both give a length from pos, leading blanks included, or
      // -1, in which case the token stands as a single number.
      int32_t length = EngTPP_Currency_IsContinuousNums(at_.sentence, &first, at_.text + pos, at_.offset + pos);
      if (length < 0) length = EngTPP_Currency_IsRangeNums(at_.sentence, &first, at_.text + pos, at_.offset + pos);
      MoneyItem& item = Add(token, 'N');
      if (length > 0) {
        item.run = true;
        // The leading blanks are taken off again so that the item starts at the first digit. Its
        // text becomes a placeholder, and WriteRun goes back to the input for the numbers.
        item.start = at_.offset + pos + token.blanks;
        item.end = at_.offset + pos + static_cast<uint32_t>(length);
        item.length = static_cast<uint32_t>(length) - token.blanks;
        CopyField(item.text, "NUMS");
        advance = static_cast<uint32_t>(length);
      }
      take('N');
    } else {
      return;
    }
    pos += advance;
  }
}

struct RowRange {
  int32_t first;
  int32_t last;
};
// Gives the pattern rows that can match for a kind of first item and a number of items. The pair
// {1, 0} is an empty range. A number with a magnitude and nothing else falls on one, so "5
// million" alone is no amount.
RowRange RowsFor(int32_t kind, int32_t length) {
  static constexpr RowRange kRows[6][7] = {
      {},
      {{1, 0}, {6, 6}, {5, 5}, {2, 4}, {0, 1}, {1, 0}, {1, 0}},
      {{1, 0}, {1, 0}, {1, 0}, {8, 8}, {7, 7}, {1, 0}, {1, 0}},
      {{1, 0}, {1, 0}, {10, 10}, {9, 9}, {1, 0}, {1, 0}, {1, 0}},
      {{1, 0}, {1, 0}, {1, 0}, {16, 17}, {14, 15}, {13, 13}, {11, 12}},
      {{1, 0}, {1, 0}, {22, 24}, {21, 21}, {20, 20}, {18, 19}, {1, 0}},
  };
  return kRows[kind][length];
}

int32_t CurrencyReader::Read() {
  Scan();
  if (count_ == 0) return -1;
  // The kind follows from the first item, and for a number also from whether a magnitude comes
  // second. An amount cannot begin with a written name, a magnitude or a parenthesis, so those
  // keep kind 0 and end here.
  int32_t kind = 0;
  const char first = items_[0].cls;
  if (first == '$') kind = 1;
  if (first == 'S') kind = 2;
  if (first == 'C') kind = 3;
  if (first == 'N') kind = count_ > 1 && items_[1].cls == 'U' ? 4 : 5;
  if (kind == 0) return -1;
  // Longest first, so that a currency word at the end is not left behind. Items beyond the
  // accepted length are not consumed and stay for whatever reads the text next.
  for (int32_t length = count_; length >= 1; --length) {
    const RowRange rows = RowsFor(kind, length);
    char pattern[kMaxItems + 1] = {};
    for (int32_t i = 0; i < length; ++i) pattern[i] = PatternLetter(items_[i].cls);
    for (int32_t row = rows.first; row <= rows.last; ++row) {
      if (std::strcmp(ENGTPP_CURRENCY_PTN_TBL[row], pattern) != 0) continue;
      const uint32_t consumed = items_[length - 1].end - at_.offset;
      EngTPPToken next{};
      if (row == 7 || row == 8 || row == 21 || row == 22 || row == 23) next = at_.At(consumed, kScanCurrency);
      // A refused pattern leaves the row loop, and the search goes on with one item fewer.
      if (!Accept(row, length, next)) break;
      return Write(length) == 0 ? 0 : static_cast<int32_t>(consumed);
    }
  }
  return -1;
}

// Tests what the pattern letters cannot show: spacing, upper case and the word "A". The row
// numbers are positions in the pattern table, so moving a row there means changing them here, in
// Read and in RowsFor.
bool CurrencyReader::Accept(int32_t row, int32_t used, const EngTPPToken& next) const {
  if (row == 6) return true;
  char pattern[kMaxItems + 1] = {};
  for (int32_t i = 0; i < used; ++i) pattern[i] = PatternLetter(items_[i].cls);
  const char* pair = std::strstr(pattern, "$S");
  if (pair == nullptr) pair = std::strstr(pattern, "S$");
  // A sign and a short name side by side belong together only with at most one blank between them,
  // unless the pattern has an opening parenthesis.
  if (pair != nullptr && std::strchr(pattern, '(') == nullptr && items_[pair - pattern + 1].blanks > 1) return false;
  const auto is_a = [&](int32_t i) { return zr_strcasecmp(items_[i].text, "A") == 0; };
  // With two or more blanks before the second item and at most one before a number that follows,
  // the item is taken to belong to that next number, and the pattern is refused. For some rows a
  // following word or number must also stand off by a blank.
  const auto followed = [&](bool sign_or_blank) {
    if (!IsToken(next)) return true;
    if (sign_or_blank && !IsSignToken(next) && next.blanks == 0) return false;
    if (items_[1].blanks <= 1 || next.type != kTokenDigits) return true;
    return next.blanks > 1;
  };
  switch (row) {
    case 0:
    case 14:
      // The item tested is the last of the pattern. A trailing "A" is thus dropped, and Read tries
      // the amount without it.
      return !is_a(3);
    case 2:
      return !is_a(2);
    case 7:
    case 8:
      // "A" must touch the next item, as in "A$5"; in "A $5" it is more likely the article.
      if (is_a(0) && items_[1].blanks != 0) return false;
      return items_[1].blanks <= 1;
    case 10:
      return IsAllUpperCase(items_[0].text) != 0;
    case 21:
    case 22:
      return followed(true);
    case 23:
      return IsAllUpperCase(items_[1].text) != 0 && followed(false);
    case 24:
      return items_[1].blanks <= 1;
    default:
      return true;
  }
}

// The main unit of the amount: the sign's, the code's, or the written name.
const char* MainUnit(const MoneyItem* items, const CurrencyParts& parts, bool sign_or_code_only) {
  if (parts.sign >= 0) return ENGTPP_CURRENCY_SYMBOL_TBL[items[parts.sign].row].name;
  if (parts.code >= 0) return ENGTPP_CURRENCY_NAME_TBL[items[parts.code].row].unit;
  if (sign_or_code_only || parts.name < 0) return "";
  const MoneyItem& name = items[parts.name];
  return name.cls == 'F' ? ENGTPP_CURRENCY_FULLNAME_CI_TBL[name.row].code : name.text;
}

// An empty string counts as zero too, so a number without decimals is handled like one with ".00".
bool AllZero(const char* digits) {
  for (const char* p = digits; *p != '\0'; ++p) {
    if (*p != '0') return false;
  }
  return true;
}

// Writes one number with its unit, or the unit alone when number is null. Within a run,
// after_connector tells whether a connector has come before this number, and plural_run carries
// the plural from one number to the next.
int32_t CurrencyReader::WriteAmount(const CurrencyParts& parts, const char* number, bool in_run,
                                    bool after_connector, bool* plural_run) {
  char words[kReadingSize];
  char whole[kReadingSize];
  char fraction[kReadingSize];
  const bool magnitude = parts.magnitude >= 0 && (!in_run || after_connector);
  bool plural = false;
  bool whole_written = false;
  bool cents = false;
  char sub_unit[kReadingSize] = {};
  if (number != nullptr && parts.magnitude >= 0) {
    // With a magnitude the decimals stay in the number and no cents are formed. The unit is plural
    // even after one: "$1 million" gives "one million dollars".
    Convert2Cardinal(words, number, 1);
    if (Words(words, 'D', 'D') == 0) return 0;
    whole_written = true;
    if (magnitude && Word(items_[parts.magnitude].name, 'A', 'D') == 0) return 0;
    plural = magnitude;
  } else if (number != nullptr) {
    SplitDecimalFraction(whole, fraction, number);
    const bool fraction_zero = AllZero(fraction);
    const bool whole_zero = AllZero(whole);
    const bool whole_one = !whole_zero && std::strtoll(whole, nullptr, 10) == 1;
    // Two decimals that are not both zero become cents if the currency has a sub unit. "$5.50"
    // gives five dollars and fifty cents, while "$5.5" is read with its decimal. The fraction "01"
    // takes the singular.
    cents = !fraction_zero && std::strlen(fraction) == 2 &&
            EngTPP_Currency_GetMonetarySubUnit(sub_unit, MainUnit(items_, parts, in_run),
                                               std::strcmp(fraction, "01") != 0) == 1;
    // With cents and a zero whole part the whole part is left out: "$0.50" gives only "fifty
    // cents". The unit blocks below test whole_written for the same reason.
    if (!whole_zero || !cents) {
      Convert2Cardinal(words, cents || fraction_zero ? whole : number, 1);
      if (Words(words, 'D', 'D') == 0) return 0;
      whole_written = true;
    }
    // One dollar, one dollar and fifty cents; every other amount, decimals
    // included ("one point five dollars"), takes the plural.
    plural = !(whole_one && (fraction_zero || cents));
  }
  // The plural sticks within a run: in "1-2" it begins at the second number, and in "2-1" the one
  // keeps it.
  if (plural_run != nullptr) {
    *plural_run = *plural_run || plural;
    plural = *plural_run;
  }
  // The first number of a run leaves its unit to the numbers after it: "$5-10" gives "five", "to",
  // "ten" and then "dollars". With cents it goes on, because the unit has to stand between the
  // whole part and the cents.
  const bool own_words_only = in_run && !after_connector && !cents;
  if (own_words_only) return 1;
  // A code standing alone gives the country words first and then the unit, so both follow the
  // number.
  if (parts.code >= 0 && parts.sign < 0 && parts.prefix < 0 && parts.name < 0 && whole_written) {
    const CurMapRec& code = ENGTPP_CURRENCY_NAME_TBL[items_[parts.code].row];
    MakePluralWord(words, code.unit, plural ? code.plural : "");
    if (Words(code.country, 'A', 'D') == 0 || Words(words, 'A', 'D') == 0) return 0;
  }
  if (parts.prefix >= 0 && parts.sign >= 0 && parts.code < 0 && parts.name < 0 && whole_written) {
    if (Words(items_[parts.prefix].name, 'A', 'D') == 0) return 0;
  }
  // A sign without a number reaches this block as well and is written in the singular, since
  // plural is still false.
  if (parts.sign >= 0 && parts.code < 0 && parts.name < 0 && (number == nullptr || whole_written)) {
    const MsrMapRec& sign = ENGTPP_CURRENCY_SYMBOL_TBL[items_[parts.sign].row];
    MakePluralWord(words, sign.name, plural ? sign.plural : "");
    if (Word(words, 'S', 'D') == 0) return 0;
  }
  if (parts.name >= 0 && parts.sign < 0 && parts.code < 0 && parts.prefix < 0 && whole_written) {
    const MoneyItem& name = items_[parts.name];
    // The name is copied from the input, cut to the buffer if need be, so its number is the one
    // typed and no plural ending is added.
    const uint32_t length = name.end - name.start;
    std::memcpy(words, name.input, length < sizeof words ? length : sizeof words - 1);
    words[length < sizeof words ? length : sizeof words - 1] = '\0';
    if (Words(words, 'A', 'D') == 0) return 0;
  }
  if (cents) {
    if (whole_written && Word("and", 'A', 'D') == 0) return 0;
    Convert2Cardinal(words, fraction, 1);
    if (Words(words, 'D', 'D') == 0 || Word(sub_unit, 'A', 'D') == 0) return 0;
  }
  return 1;
}

// Splits the run into tokens again and writes them in order. A word such as "to" or "and" is
// written as it stands, and each number goes through WriteAmount.
int32_t CurrencyReader::WriteRun(const CurrencyParts& parts) {
  const MoneyItem& run = items_[parts.number];
  uint32_t pos = run.start - at_.offset;
  const uint32_t stop = run.end - at_.offset;
  bool connector = false;
  bool plural = false;
  while (pos < stop) {
    const EngTPPToken token = at_.At(pos, kScanCurrency);
    if (!IsToken(token)) break;
    pos += token.consumed;
    const auto c = static_cast<uint8_t>(token.text[0]);
    int32_t written = 1;
    if (token.type == kTokenLetters) {
      written = Word(token.text, 'A', 'D');
      connector = true;
    } else if (token.type == kTokenDigits) {
      written = WriteAmount(parts, token.text, true, connector, &plural);
    } else {
      // A comma in a list writes no word, but like the other connectors it marks that the first
      // number is past.
      if (token.length == 1 && (c == '&' || c == '/')) written = Word("and", 'A', 'D');
      if (token.length == 1 && (c == '-' || c == 0x96 || c == 0x97)) written = Word("to", 'A', 'D');
      connector = true;
    }
    if (written == 0) return 0;
  }
  return 1;
}

// Sorts the used items into their parts. Parentheses have no part, so they are not spoken, though
// the span covers them.
int32_t CurrencyReader::Write(int32_t used) {
  CurrencyParts parts;
  for (int32_t i = 0; i < used; ++i) {
    switch (items_[i].cls) {
      case 'N':
        parts.number = i;
        break;
      case 'U':
        parts.magnitude = i;
        break;
      case '$':
        parts.sign = i;
        break;
      case 'C':
        parts.code = i;
        break;
      case 'S':
        parts.prefix = i;
        break;
      case 'F':
      case 'f':
        parts.name = i;
        break;
      default:
        break;
    }
  }
  start_ = items_[0].start;
  end_ = items_[used - 1].end;
  if (parts.number >= 0 && items_[parts.number].run) return WriteRun(parts);
  return WriteAmount(parts, parts.number >= 0 ? items_[parts.number].text : nullptr, false, false, nullptr);
}

}  // namespace

// The token argument is ignored; the tokens are read afresh from the text.
int32_t EngTPP_IsCurrency(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text, uint32_t offset) {
  // Gold's fineness is no sum of gold: "18k gold" eighteen karat, which the
  // number reader reads.
  const EntityCursor at{sentence, text, offset};
  const EngTPPToken count = at.At(0, kScanCurrency);
  if (count.type == kTokenDigits) {
    const EngTPPToken karat = at.At(count.consumed, kScanCurrency);
    const EngTPPToken metal = at.At(count.consumed + karat.consumed, kScanCurrency);
    // The letter has to touch the digits. "18 k gold" is not caught here and goes on to the
    // reader.
    if ((IsChar1(karat, 'k') || IsChar1(karat, 'K')) && karat.blanks == 0 && metal.type == kTokenLetters &&
        zr_strcasecmp(metal.text, "gold") == 0) {
      return -1;
    }
  }
  CurrencyReader reader(sentence, text, offset);
  return reader.Read();
}

// Accepts a list such as "5, 6 and 7" and returns the bytes up to the end of its last number,
// leading blanks included, or -1. It needs a comma after the first number and "and" before the
// last one, so "5, 6" and "5 and 6" are not lists.
int32_t EngTPP_Currency_IsContinuousNums(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text,
                                         uint32_t offset) {
  const EntityCursor at{sentence, text, offset};
  EngTPPToken token = at.At(0, kScanCurrency);
  if (!IsNumberToken(token)) return -1;
  uint32_t pos = token.consumed;
  token = at.At(pos, kScanCurrency);
  if (!IsChar1(token, ',') || token.blanks > 1) return -1;
  pos += token.consumed;
  bool last = false;
  bool after_comma = true;
  // Each number of the list is a word at least, so a list of more numbers
  // than a sentence holds words is none; stopping there keeps the scan from
  // every number of a long run going over the rest of the run.
  int32_t numbers = 1;
  for (;;) {
    token = at.At(pos, kScanCurrency);
    if (!IsToken(token) || token.blanks > 1) return -1;
    pos += token.consumed;
    if (IsNumberToken(token) && (after_comma || last)) {
      if (++numbers > kTppMaxWords) return -1;
      if (last) return static_cast<int32_t>(token.end - offset);
      after_comma = false;
      continue;
    }
    // Directly after a comma or "and" only a number may come, so "5, 6, and 7" is refused as a
    // list.
    if (after_comma || last) return -1;
    if (IsChar1(token, ',')) {
      after_comma = true;
    } else if (TokenIsI(token, "and")) {
      last = true;
    } else {
      return -1;
    }
  }
}

// Accepts two numbers joined by "&", "to" or a range sign and returns the length in the same way
// as the list test.
int32_t EngTPP_Currency_IsRangeNums(EngTPPSent* sentence, EngTPPToken* /*token*/, const char* text,
                                    uint32_t offset) {
  const EntityCursor at{sentence, text, offset};
  const EngTPPToken first = at.At(0, kScanCurrency);
  if (!IsNumberToken(first)) return -1;
  const EngTPPToken connector = at.At(first.consumed, kScanCurrency);
  if (!IsToken(connector)) return -1;
  const uint32_t after_connector = first.consumed + connector.consumed;
  const EngTPPToken second = at.At(after_connector, kScanCurrency);
  if ((IsChar1(connector, '&') || TokenIsI(connector, "to")) && connector.blanks <= 1) {
    if (!IsNumberToken(second) || second.blanks > 1) return -1;
    return static_cast<int32_t>(second.end - offset);
  }
  if (!IsRangeSign(connector) || !IsNumberToken(second) || second.blanks > 1) return -1;
  const uint32_t after_second = after_connector + second.consumed;
  const EngTPPToken follow = at.At(after_second, kScanCurrency);
  if (IsToken(follow) && follow.length == 1 && IsSignToken(follow)) {
    // The same sign again, as in "5-6-7", or another joining sign with more digits behind it, as
    // in "5-6/7", means a longer chain of numbers and not a range.
    if (follow.text[0] == connector.text[0]) return -1;
    if (std::strchr("-/.", follow.text[0]) != nullptr) {
      const EngTPPToken digits = at.At(after_second + follow.consumed, kScanCurrency);
      if (digits.type == kTokenDigits && digits.blanks <= 1) return -1;
    }
  }
  return static_cast<int32_t>(second.end - offset);
}

// Finds the sub unit of a currency by its main unit's name and writes it to out, in the plural if
// asked. It returns 0, with out empty, when the name is empty or unknown or its row has no sub
// unit.
int32_t EngTPP_Currency_GetMonetarySubUnit(char* out, const char* name, int32_t plural) {
  if (out == nullptr) return 0;
  out[0] = '\0';
  if (name == nullptr || name[0] == '\0') return 0;
  const CurMapRec* row = nullptr;
  int32_t found = BinSearchCurMapTable(ENGTPP_CURRENCY_FULLNAME_CI_TBL, name, ENGTPP_CURRENCY_FULLNAME_CI_TBLLEN, 'I');
  if (found >= 0) {
    row = &ENGTPP_CURRENCY_FULLNAME_CI_TBL[found];
  } else if ((found = BinSearchCurMapTable(ENGTPP_CURRENCY_FULLNAME_CS_TBL, name, ENGTPP_CURRENCY_FULLNAME_CS_TBLLEN,
                                           'S')) >= 0) {
    row = &ENGTPP_CURRENCY_FULLNAME_CS_TBL[found];
  }
  if (row == nullptr || row->plural[0] == '\0') return 0;
  // In the two written-name tables the plural column holds the sub unit and the country column its
  // plural ending. The code table uses the same columns for the unit's own ending and the country
  // words.
  MakePluralWord(out, row->plural, plural != 0 ? row->country : "");
  return 1;
}

// Returns 0 when the word is a magnitude letter right behind a number, else 1. For "B" with
// pattern "$N" and index 2, the letter at index 1 is 'N', so the result is 0. An index equal to
// the pattern's length is allowed, as the word may be the next item.
int32_t EngTPP_Currency_IsSCN(const char* word, const char* pattern, int32_t index) {
  if (word == nullptr || pattern == nullptr || index < 1) return 1;
  if (static_cast<size_t>(index) > std::strlen(pattern)) return 1;
  return IsMagnitudeLetter(word) && pattern[index - 1] == 'N' ? 0 : 1;
}

}  // namespace qx::eng
