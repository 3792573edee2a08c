/*
 * Turns number text into English words in a caller's fixed-size buffer. The text is first sorted
 * by shape (year, decimal, overlong, whole number) and stripped to its digits; a whole number is
 * then split at its lowest nine digits, the upper part going to the billion and trillion helpers
 * and the lower to CardinalLow or OrdinalLow. Steps share no state but the buffer: a Reading finds
 * the end of the text in it and appends, so the order of calls is the order of the spoken words.
 * Zero parts add nothing, and an empty buffer at the end is what brings in "zero" or "zeroth".
 */
#include "lang/eng/preprocess/number_reading.h"

#include <cstring>
#include <string>
#include <string_view>

#include "lang/eng/analysis/phone_inventory.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/year_reading.h"

namespace qx::eng {
namespace {

// Indexed by value, 1 to 19. Slot 0 is a filler that is not read: CardinalLow rejects 0 and
// DigitWord answers '0' itself.
constexpr std::string_view kOnes[20] = {
    "",        "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen",
};
// Indexed by the tens digit. Values below 20 come from kOnes, so slots 0 and 1 stay empty; 42
// reads kTens[4] and kOnes[2].
constexpr std::string_view kTens[10] = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety",
};
constexpr std::string_view kOrdinalOnes[20] = {
    "",           "first",      "second",      "third",       "fourth",     "fifth",     "sixth",
    "seventh",    "eighth",     "ninth",       "tenth",       "eleventh",   "twelfth",   "thirteenth",
    "fourteenth", "fifteenth",  "sixteenth",   "seventeenth", "eighteenth", "nineteenth",
};
constexpr std::string_view kOrdinalTens[10] = {
    "", "", "twentieth", "thirtieth", "fortieth", "fiftieth", "sixtieth", "seventieth", "eightieth", "ninetieth",
};

constexpr int64_t kThousand = 1000;
constexpr int64_t kMillion = 1000 * kThousand;
constexpr int64_t kBillion = 1000 * kMillion;
// Digits read as a whole number; longer ones are read digit by digit.
constexpr size_t kMaxNumberDigits = 15;
// Where a long digit string is split. At most 15 - 9 = 6 digits stand before the last nine, so the
// upper part stays below 1,000,000, the limit of the 'H' scale.
constexpr size_t kLowDigits = 9;
// The longest number text the readers look at.
constexpr size_t kMaxNumberText = 29;

// A reading buffer of kReadingSize bytes; words that do not fit are cut at
// its end.
class Reading {
 public:
  // Appending starts at the terminator already in the buffer, so `out` must hold a string, if only
  // an empty one. The length is taken once: text added through another Reading on the same buffer
  // goes unnoticed by this one.
  explicit Reading(char* out) : out_(out), length_(strnlen(out, kReadingSize - 1)) { out_[length_] = '\0'; }

  // " " and the word, or the word alone into an empty buffer; an empty word
  // adds the separating blank only.
  void Word(std::string_view word) {
    if (length_ > 0) Raw(" ");
    Raw(word);
  }
  void Raw(std::string_view text) {
    const size_t room = static_cast<size_t>(kReadingSize - 1) - length_;
    // One byte is kept back for the terminator; once the buffer is full, room is 0 and further
    // words are dropped silently.
    const size_t n = std::min(room, text.size());
    if (n == 0) return;
    std::memcpy(out_ + length_, text.data(), n);
    length_ += n;
    out_[length_] = '\0';
  }
  bool empty() const { return length_ == 0; }

 private:
  char* out_;
  size_t length_;
};

std::string_view DigitWord(char digit, bool zero) {
  // '0' is settled first because its slot in kOnes is empty. A byte that is no digit gives an
  // empty view.
  if (digit == '0') return zero ? "zero" : "oh";
  return TppIsDigit(digit) ? kOnes[digit - '0'] : std::string_view();
}

// "and" before the rest of a number after its scale word, where the
// language says it and the rest is 1 to 99 ("one hundred and five", "two
// thousand and ten"; not "one thousand two hundred").
void AndBefore(Reading& r, int64_t rest) {
  // A rest of 0 must add nothing, or 100 would end in "and".
  if (rest > 0 && rest < 100 && EnglishPhones().and_in_numbers) r.Word("and");
}

// The cardinal words of 1 to 999,999,999.
void CardinalLow(Reading& r, int64_t v) {
  // Zero leaves here without a word, so the calls below can pass a remainder without testing it.
  if (v < 1 || v >= kBillion) return;
  if (v < 20) {
    r.Word(kOnes[v]);
  } else if (v < 100) {
    r.Word(kTens[v / 10]);
    if (v % 10 != 0) r.Word(kOnes[v % 10]);
  } else if (v < kThousand) {
    // The larger branches share one pattern: the count of the scale, the scale word, the
    // remainder. Both recursive calls get a smaller value, so the recursion ends. 12,345 reads 12,
    // "thousand", then 345.
    CardinalLow(r, v / 100);
    r.Word("hundred");
    AndBefore(r, v % 100);
    CardinalLow(r, v % 100);
  } else if (v < kMillion) {
    CardinalLow(r, v / kThousand);
    r.Word("thousand");
    AndBefore(r, v % kThousand);
    CardinalLow(r, v % kThousand);
  } else {
    CardinalLow(r, v / kMillion);
    r.Word("million");
    AndBefore(r, v % kMillion);
    CardinalLow(r, v % kMillion);
  }
}

// The ordinal words of 1 to 999,999,999: the last scale word or number word
// takes the ordinal form.
void OrdinalLow(Reading& r, int64_t v) {
  if (v < 1 || v >= kBillion) return;
  struct Scale {
    int64_t unit;
    std::string_view cardinal;
    std::string_view ordinal;
  };
  // Largest unit first: the loop takes the first unit that fits, so in another order 2,000,000
  // would be read as a count of thousands or hundreds.
  static constexpr Scale kScales[] = {
      {kMillion, "million", "millionth"}, {kThousand, "thousand", "thousandth"}, {100, "hundred", "hundredth"}};
  if (v < 20) {
    r.Word(kOrdinalOnes[v]);
    return;
  }
  if (v < 100) {
    if (v % 10 == 0) {
      r.Word(kOrdinalTens[v / 10]);
    } else {
      r.Word(kTens[v / 10]);
      r.Word(kOrdinalOnes[v % 10]);
    }
    return;
  }
  for (const Scale& scale : kScales) {
    if (v < scale.unit) continue;
    CardinalLow(r, v / scale.unit);
    // With no remainder the scale word comes last and takes the ordinal form; otherwise the
    // recursion hands that form on. 2,000 gives "two thousandth", 2,100 "two thousand one
    // hundredth".
    if (v % scale.unit == 0) {
      r.Word(scale.ordinal);
    } else {
      r.Word(scale.cardinal);
      AndBefore(r, v % scale.unit);
      OrdinalLow(r, v % scale.unit);
    }
    return;
  }
}

// The value of a run of at most 18 digits.
int64_t ValueOf(std::string_view digits) {
  int64_t v = 0;
  // Nothing is checked here: callers pass text filtered by DigitsOf, in pieces of at most nine
  // digits.
  for (const char c : digits) v = v * 10 + (c - '0');
  return v;
}

// The ASCII digits of the text, in order.
std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (TppIsDigit(c)) digits += c;
  }
  return digits;
}

// Exactly four ASCII digits, the first 1 to 9: a year.
bool IsYearShape(const char* text) {
  // The tests stop at the first failure, so a short text is not read past its terminator.
  return text[0] >= '1' && text[0] <= '9' && TppIsDigit(text[1]) && TppIsDigit(text[2]) && TppIsDigit(text[3]) &&
         text[4] == '\0';
}

// A digit string read as a whole number: up to nine digits below a billion,
// ten to fifteen as billions and the rest. Nothing for all zeros.
void WholeNumber(char* out, std::string_view digits) {
  if (digits.size() <= kLowDigits) {
    ReadCardinalNum(out, ValueOf(digits), kScaleLow);
    return;
  }
  // "1234567890" has ten digits, so high is 1 and the parts are 1 and 234567890.
  const size_t high = digits.size() - kLowDigits;
  const int64_t low = ValueOf(digits.substr(high));
  ReadCardinalNum(out, ValueOf(digits.substr(0, high)), kScaleHigh);
  // The buffer must be empty on entry, so text here means the upper part was not zero.
  // "1000000005" can then take "and" before "five", while "0000000005" is plain "five".
  if (out[0] != '\0') {
    Reading r(out);
    AndBefore(r, low);
  }
  ReadCardinalNum(out, low, kScaleLow);
}

// The decimal reading of a text with a point (the integer part, "point" and
// the digits after it, 0 as "zero").
void DecimalNumber(char* out, const char* text) {
  // Callers have already found a point; without one the subtraction below would work on a null
  // pointer.
  const char* point = std::strchr(text, '.');
  const size_t integer_length = std::min(static_cast<size_t>(point - text), kMaxNumberText);
  const std::string digits = DigitsOf(std::string_view(text, integer_length));
  if (digits.size() > kMaxNumberDigits) {
    Convert2Digit(out, digits.c_str(), 1, 0);
  } else if (!digits.empty()) {
    WholeNumber(out, digits);
  }
  // "0.5" becomes "zero point five"; ".5" has no integer digits and starts at "point".
  if (!digits.empty() && out[0] == '\0') Reading(out).Word("zero");
  // The text passed on begins with the point itself, which supplies the word "point": ".05" adds
  // "point zero five".
  Convert2Digit(out, point, 1, 1);
}

bool EndsWithOrdinalSuffix(std::string_view token) {
  // At least one byte must stand before the suffix; IsOrdinalNumber relies on it when it takes the
  // last byte of the stem.
  if (token.size() < 3) return false;
  // Setting bit 0x20 folds ASCII capitals to small letters, so "1ST" passes too.
  const char a = static_cast<char>(token[token.size() - 2] | 0x20);
  const char b = static_cast<char>(token[token.size() - 1] | 0x20);
  return (a == 's' && b == 't') || (a == 'n' && b == 'd') || (a == 'r' && b == 'd') || (a == 't' && b == 'h');
}

}  // namespace

void ReadCardinalNum(char* out, int64_t value, int32_t scale) {
  if (scale == kScaleLow) {
    Reading r(out);
    CardinalLow(r, value);
    return;
  }
  if (scale != kScaleHigh || value < 0 || value >= kMillion) return;
  if (value < kThousand) {
    ReadCardinalNumberBillion(out, value / 100, value % 100);
  } else {
    // 12,345 is split into 12 and 345; the trillion helper comes back here with 345, which goes on
    // to the billion helper as 3 and 45.
    ReadCardinalNumberTrillion(out, value / kThousand, value % kThousand);
  }
}

void ReadOrdinalNum(char* out, int64_t value, int32_t scale, int64_t lower) {
  if (scale == kScaleLow) {
    Reading r(out);
    OrdinalLow(r, value);
    return;
  }
  // `lower` only shapes the last scale word. Its own words come from a second call with the low
  // scale, as in Convert2Ordinal.
  if (scale != kScaleHigh || value < 0 || value >= kMillion) return;
  if (value < kThousand) {
    ReadOrdinalNumberBillion(out, value / 100, value % 100, lower);
  } else {
    ReadOrdinalNumberTrillion(out, value / kThousand, value % kThousand, lower);
  }
}

// A `high` of 0 must hold back the scale word as well, so 0 and 7 give just "seven".
void ReadCardinalNumberHundred(char* out, int64_t high, int64_t rest) {
  Reading r(out);
  CardinalLow(r, high);
  if (high != 0) r.Word("hundred");
  CardinalLow(r, rest);
}

void ReadCardinalNumberThousand(char* out, int64_t high, int64_t rest) {
  Reading r(out);
  CardinalLow(r, high);
  if (high != 0) r.Word("thousand");
  CardinalLow(r, rest);
}

void ReadCardinalNumberMillion(char* out, int64_t high, int64_t rest) {
  Reading r(out);
  CardinalLow(r, high);
  if (high != 0) r.Word("million");
  CardinalLow(r, rest);
}

// `high` counts hundreds of billions and `rest` the billions below them: 2 and 50 give "two
// hundred fifty billion". When both are 0 the scale word is held back.
void ReadCardinalNumberBillion(char* out, int64_t high, int64_t rest) {
  Reading r(out);
  CardinalLow(r, high);
  if (high != 0) r.Word("hundred");
  CardinalLow(r, rest);
  if (high != 0 || rest != 0) r.Word("billion");
}

void ReadCardinalNumberTrillion(char* out, int64_t high, int64_t rest) {
  {
    Reading r(out);
    CardinalLow(r, high);
    if (high != 0) r.Word("trillion");
  }
  ReadCardinalNum(out, rest, kScaleHigh);
}

// The ordinal ending falls on the scale word only when `rest` is 0: 3 and 0 give "three
// hundredth", 3 and 5 "three hundred fifth".
void ReadOrdinalNumberHundred(char* out, int64_t high, int64_t rest) {
  Reading r(out);
  if (high != 0) {
    CardinalLow(r, high);
    if (rest == 0) {
      r.Word("hundredth");
      return;
    }
    r.Word("hundred");
  }
  OrdinalLow(r, rest);
}

void ReadOrdinalNumberThousand(char* out, int64_t high, int64_t rest) {
  Reading r(out);
  if (high != 0) {
    CardinalLow(r, high);
    if (rest == 0) {
      r.Word("thousandth");
      return;
    }
    r.Word("thousand");
  }
  OrdinalLow(r, rest);
}

void ReadOrdinalNumberMillion(char* out, int64_t high, int64_t rest) {
  Reading r(out);
  if (high != 0) {
    CardinalLow(r, high);
    if (rest == 0) {
      r.Word("millionth");
      return;
    }
    r.Word("million");
  }
  OrdinalLow(r, rest);
}

void ReadOrdinalNumberBillion(char* out, int64_t high, int64_t rest, int64_t lower) {
  // The scale word below is written without a test, so a zero count has to leave first.
  if (high == 0 && rest == 0) return;
  Reading r(out);
  CardinalLow(r, high);
  if (high != 0) r.Word("hundred");
  CardinalLow(r, rest);
  r.Word(lower < 1 ? "billionth" : "billion");
}

void ReadOrdinalNumberTrillion(char* out, int64_t high, int64_t rest, int64_t lower) {
  {
    Reading r(out);
    CardinalLow(r, high);
    // Both lower parts must be zero for the ordinal form. For 1,000,000,000,005 `rest` is 0 but
    // `lower` is 5: "trillion" stays cardinal, the call below adds nothing, and Convert2Ordinal
    // adds "fifth".
    if (rest == 0 && lower == 0) {
      r.Word("trillionth");
      return;
    }
    r.Word("trillion");
  }
  ReadOrdinalNum(out, rest, kScaleHigh, lower);
}

void Convert2Cardinal(char* out, const char* text, int32_t no_year) {
  // The buffer is emptied before the text is read, so `text` must not point into `out`.
  out[0] = '\0';
  if (text == nullptr) return;
  // Tested while commas are still in place: "1984" can be a year, "1,984" is a count.
  if (no_year == 0 && IsYearShape(text)) {
    ConvertYear2SpeechNum(out, text);
    return;
  }
  if (std::strchr(text, '.') != nullptr) {
    DecimalNumber(out, text);
    return;
  }
  const std::string digits = DigitsOf(text);
  if (digits.empty()) return;
  if (digits.size() > kMaxNumberDigits) {
    Convert2Digit(out, digits.c_str(), 1, 0);
    return;
  }
  WholeNumber(out, digits);
  if (out[0] == '\0') Reading(out).Word("zero");
}

void Convert2Ordinal(char* out, const char* token) {
  out[0] = '\0';
  if (token == nullptr) return;
  std::string_view stem(token, strnlen(token, kMaxNumberText));
  // The suffix is optional: a bare "21" reads "twenty first", as "21st" does.
  if (EndsWithOrdinalSuffix(stem)) stem.remove_suffix(2);
  const std::string copy(stem);
  if (IsAllNumber(copy.c_str()) == 0) return;
  if (copy.find('.') != std::string::npos) {
    DecimalNumber(out, copy.c_str());
    return;
  }
  const std::string digits = DigitsOf(copy);
  if (digits.empty()) return;
  if (digits.size() > kMaxNumberDigits) {
    Convert2Digit(out, digits.c_str(), 1, 0);
    const char last = digits.back();
    // Raw rather than Word, because these strings bring their own leading blank.
    Reading(out).Raw(last == '1' ? " S T" : last == '2' ? " N D" : last == '3' ? " R D" : " T H");
    return;
  }
  if (digits.size() <= kLowDigits) {
    ReadOrdinalNum(out, ValueOf(digits), kScaleLow, 0);
  } else {
    // "1000200000" splits into 1 and 200,000. The first call needs `lower` to choose "billion"
    // over "billionth"; the second adds "two hundred thousandth".
    const size_t high = digits.size() - kLowDigits;
    const int64_t lower = ValueOf(std::string_view(digits).substr(high));
    ReadOrdinalNum(out, ValueOf(std::string_view(digits).substr(0, high)), kScaleHigh, lower);
    ReadOrdinalNum(out, lower, kScaleLow, 0);
  }
  if (out[0] == '\0') Reading(out).Word("zeroth");
}

void Convert2Digit(char* out, const char* text, int32_t no_year, int32_t zero) {
  if (text == nullptr) return;
  if (no_year == 0 && IsYearShape(text)) {
    out[0] = '\0';
    ConvertYear2SpeechNum(out, text);
    return;
  }
  Reading r(out);
  // With `zero` 0, "10.5" becomes "one oh point five".
  for (const char* p = text; *p != '\0'; ++p) {
    r.Word(*p == '.' ? std::string_view("point") : DigitWord(*p, zero != 0));
  }
}

int32_t IsOrdinalNumber(const char* token) {
  if (token == nullptr) return 0;
  const std::string_view text(token);
  if (!EndsWithOrdinalSuffix(text)) return 0;
  const std::string_view stem = text.substr(0, text.size() - 2);
  if (stem.size() > kMaxNumberText) return 0;
  for (const char c : stem) {
    if (!TppIsDigit(c) && c != ',' && c != '.') return 0;
  }
  const char d = stem.back();
  const char p = stem.size() >= 2 ? stem[stem.size() - 2] : '\0';
  const char a = static_cast<char>(text[text.size() - 2] | 0x20);
  const char* right = nullptr;
  // A 1 before the last digit calls for "th" whatever follows, so it is tested ahead of the last
  // digit: "113th", but "22nd".
  if (p == '1' || d == '0' || (d >= '4' && d <= '9')) {
    right = "th";
  } else if (d == '1') {
    right = "st";
  } else if (d == '2') {
    right = "nd";
  } else if (d == '3') {
    right = "rd";
  } else {
    return 0;
  }
  // One letter is enough: EndsWithOrdinalSuffix has matched the whole pair, and the four suffixes
  // begin with different letters.
  return a == right[0] ? 1 : 0;
}

void ReadAddrNum(char* out, const char* text) {
  Reading r(out);
  // Three bytes tell one and two digits from anything longer; null counts as length 0.
  const size_t length = text != nullptr ? strnlen(text, 3) : 0;
  if (length == 2 && TppIsDigit(text[0]) && TppIsDigit(text[1])) {
    if (text[0] == '0') {
      r.Word("oh");
      r.Word(DigitWord(text[1], false));
    } else {
      CardinalLow(r, (text[0] - '0') * 10 + (text[1] - '0'));
    }
  } else if (length == 1 && TppIsDigit(text[0])) {
    r.Word(DigitWord(text[0], false));
  } else {
    r.Word("");
  }
}

void Convert2AddressNum_USA(char* out, const char* digits) {
  out[0] = '\0';
  if (digits == nullptr) return;
  const std::string_view d(digits);
  auto nonzero = [](char c) { return c >= '1' && c <= '9'; };
  // The copy gives the part its own terminator. A pointer into "1234" would run on past "12", and
  // ReadAddrNum would measure 3.
  auto addr = [&](std::string_view part) { ReadAddrNum(out, std::string(part).c_str()); };
  // addr appends through a Reading of its own, which leaves the length in `r` out of date. Within
  // a branch, words from `r` must therefore come before addr, not after it.
  Reading r(out);
  if (d.size() < 3) {
    addr(d);
  } else if (d.size() == 3) {
    r.Word(DigitWord(d[0], false));
    if (d.substr(1) == "00") {
      r.Word("hundred");
    } else {
      addr(d.substr(1));
    }
  } else if (d.size() == 4 && nonzero(d[0])) {
    // Round shapes are picked out before the split into pairs, which would turn "2000" into
    // "twenty oh oh". "2005" becomes "two thousand five", and "1549" falls through to the pairs
    // fifteen and forty nine.
    if (d.substr(1) == "000") {
      r.Word(DigitWord(d[0], false));
      r.Word("thousand");
    } else if (nonzero(d[1]) && d.substr(2) == "00") {
      CardinalLow(r, (d[0] - '0') * 10 + (d[1] - '0'));
      r.Word("hundred");
    } else if (d.substr(1, 2) == "00" && nonzero(d[3])) {
      r.Word(DigitWord(d[0], false));
      r.Word("thousand");
      r.Word(DigitWord(d[3], false));
    } else {
      addr(d.substr(0, 2));
      addr(d.substr(2));
    }
  } else if (d.size() == 4) {
    addr(d.substr(0, 2));
    addr(d.substr(2));
  } else if (d.size() == 5 && nonzero(d[0]) && TppIsDigit(d[1]) && d.substr(2) == "000") {
    CardinalLow(r, (d[0] - '0') * 10 + (d[1] - '0'));
    r.Word("thousand");
  } else {
    // Five digits that are no round thousand, and longer numbers: "90210" is nine oh two one oh.
    Convert2Digit(out, digits, 1, 0);
  }
}

void Convert2AddressNum_CAN(char* out, const char* text) {
  out[0] = '\0';
  if (text == nullptr) return;
  Reading r(out);
  // Reading ends at the first byte that is neither letter nor digit, so "K1A 0B1" gives only "K
  // one A".
  for (const char* p = text; TppIsLetter(*p) || TppIsDigit(*p); ++p) {
    r.Word(TppIsDigit(*p) ? DigitWord(*p, false) : std::string_view(p, 1));
  }
}

void Convert2BrandNum(char* out, const char* text) {
  out[0] = '\0';
  if (text == nullptr || text[0] == '\0') return;
  // The address reader takes pure digits and would voice a leading 0; by value "007" is just
  // "seven".
  if (text[0] == '0' || IsAllDigit(text) == 0) {
    Convert2Cardinal(out, text, 1);
  } else {
    Convert2AddressNum_USA(out, text);
  }
}

void Convert2VersionNum(char* out, const char* text, int32_t no_year, int32_t zero) {
  out[0] = '\0';
  if (text == nullptr) return;
  // A single byte other than a digit or point sends the whole text to Convert2Digit, so this is
  // settled before any part is written.
  for (const char* p = text; *p != '\0'; ++p) {
    if (!TppIsDigit(*p) && *p != '.') {
      Convert2Digit(out, text, no_year, zero);
      return;
    }
  }
  Reading r(out);
  const std::string_view all(text);
  size_t at = 0;
  for (;;) {
    const size_t dot = all.find('.', at);
    const std::string part(all.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at));
    // Parts are read into a buffer of their own because Convert2Cardinal empties the one it is
    // given, which would wipe the parts before.
    char words[kReadingSize] = {};
    // By value "04" would lose its zero; digit by digit it keeps it.
    if (!part.empty() && part[0] == '0') {
      Convert2Digit(words, part.c_str(), no_year, zero);
    } else {
      Convert2Cardinal(words, part.c_str(), no_year);
    }
    if (dot != std::string_view::npos) Reading(words).Word("point");
    // The part after a trailing point has no words, and skipping it avoids a stray blank.
    if (words[0] != '\0') r.Word(words);
    if (dot == std::string_view::npos) return;
    at = dot + 1;
  }
}

int32_t IsPluralNum(const char* text) {
  if (text == nullptr || text[0] == '\0' || strnlen(text, kMaxNumberText + 1) > kMaxNumberText ||
      IsAllNumber(text) == 0) {
    return 0;
  }
  if (std::strchr(text, '.') == nullptr) {
    const std::string digits = DigitsOf(text);
    return digits.find_first_not_of('0') == digits.size() - 1 && digits.back() == '1' ? 0 : 1;
  }
  char integer[kReadingSize];
  char fraction[kReadingSize];
  SplitDecimalFraction(integer, fraction, text);
  const std::string integer_digits = DigitsOf(integer);
  // The integer part is one when its first digit other than 0 is also its last and is a 1: "01"
  // passes, "10" and "0" do not.
  const bool one = !integer_digits.empty() && integer_digits.find_first_not_of('0') == integer_digits.size() - 1 &&
                   integer_digits.back() == '1';
  const std::string fraction_digits = DigitsOf(fraction);
  // A fraction without digits counts as zero, so "1." is singular like "1.0", while "1.5" is
  // plural.
  const bool fraction_zero = fraction_digits.find_first_not_of('0') == std::string::npos;
  return one && fraction_zero ? 0 : 1;
}

void MakePluralWord(char* out, const char* singular, const char* plural_field) {
  out[0] = '\0';
  Reading r(out);
  if (plural_field != nullptr && plural_field[0] == '-') {
    // Raw joins without a blank, and + 1 skips the dash: "inch" with "-es" gives "inches".
    r.Raw(singular != nullptr ? singular : "");
    r.Raw(plural_field + 1);
  } else if (plural_field != nullptr && plural_field[0] != '\0') {
    r.Raw(plural_field);
  } else {
    r.Raw(singular != nullptr ? singular : "");
  }
}

void SplitDecimalFraction(char* integer_out, char* fraction_out, const char* text) {
  integer_out[0] = '\0';
  fraction_out[0] = '\0';
  if (text == nullptr) return;
  const std::string_view all(text);
  const size_t dot = all.find('.');
  // Without a point `dot` is npos, and substr then takes the whole text.
  std::string_view integer = all.substr(0, dot);
  const std::string kept = integer.find(',') != std::string_view::npos ? DigitsOf(integer) : std::string(integer);
  Reading(integer_out).Raw(kept);
  // Only the first point splits: "1.2.3" gives "1" and "2.3".
  if (dot != std::string_view::npos) Reading(fraction_out).Raw(all.substr(dot + 1));
}

int32_t IsDecimalFraction(const char* text) {
  return text != nullptr && IsArithmeticNum(text) != 0 && std::strchr(text, '.') != nullptr ? 1 : 0;
}

int32_t GetRomanNumeral(const char* text) {
  if (text == nullptr) return -1;
  static constexpr std::string_view kNumerals[] = {"i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x"};
  // Five bytes suffice: the longest numeral, "viii", has four, so a length of 5 means too long.
  const std::string_view word(text, strnlen(text, 5));
  if (word.size() <= 4) {
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(TppIsUpper(c) ? c - 'A' + 'a' : c);
    for (size_t i = 0; i < std::size(kNumerals); ++i) {
      if (lower == kNumerals[i]) return static_cast<int32_t>(i) + 1;
    }
  }
  // Unsigned, because a signed char holding this byte would be negative and never equal 0xA5.
  const auto first = static_cast<uint8_t>(text[0]);
  // The second byte is read only when the first is not the terminator.
  const auto second = static_cast<uint8_t>(text[0] != '\0' ? text[1] : 0);
  if (first == 0xA5 && word.size() == 2) {
    // The offset within the run is the value less one: 0xA3 gives 0xA3 - 0xA1 + 1 = 3.
    if (second >= 0xA1 && second <= 0xAA) return second - 0xA1 + 1;
    if (second >= 0xB0 && second <= 0xB9) return second - 0xB0 + 1;
  }
  return -1;
}

}  // namespace qx::eng
