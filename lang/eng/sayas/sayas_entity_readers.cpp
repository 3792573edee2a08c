// The say-as readers of dates, times, durations, money, fractions and net
// addresses: token handlers of the reader skeleton in sayas_reader.cpp.
#include <cstring>

#include "lang/eng/entities/currency_reader.h"
#include "lang/eng/entities/currency_tables.h"
#include "lang/eng/entities/date_tables.h"
#include "lang/eng/entities/url_tables.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/preprocess/year_reading.h"
#include "lang/eng/sayas/sayas_reader_parts.h"

namespace qx::eng::sayas {
namespace {

// Copies a token's text into a field of `size` bytes; false when it does not fit.
bool CopyField(char* field, size_t size, const char* text) {
  // A text that does not fit leaves the field as it was. `size` counts the terminator, so a field
  // of 4 bytes takes at most 3 characters.
  const size_t length = std::strlen(text);
  if (length >= size) return false;
  std::memcpy(field, text, length + 1);
  return true;
}

// True when a number has no digit but 0 (also for an empty text).
bool AllZero(const char* number) {
  // Only the digits 1 to 9 end the scan, so "00" and "0.0" both count as zero. Since an empty text
  // does too, callers that must tell a missing field from a zero one also test its first byte.
  for (; *number != '\0'; ++number) {
    if (*number >= '1' && *number <= '9') return false;
  }
  return true;
}

// Spells the number into a local buffer and writes the words. The answer can be kStepFull, which
// callers pass on at once instead of writing more. no_year goes unchanged to Convert2Cardinal;
// only a money amount read in one piece passes 0.
int32_t Cardinal(Reading& reading, const char* number, int32_t no_year) {
  char words[kReadingSize];
  Convert2Cardinal(words, number, no_year);
  return Words(reading, words, 'D', 'D');
}

// ---- Dates: month "/" day "/" year, "N" for a missing field.

int32_t ReadDate(Reading& reading, const EngTPPToken& token) {
  SayAsReaderState& state = reading.state;
  // field counts the fields still to come: 3 is the month, 2 the day, 1 the year. An N uses one up
  // in silence, which keeps the others in place: in "7/N/1999", starting from 3, the 7 is the
  // month, N lowers 2 to 1 and 1999 is read as the year.
  if (token.type == kTokenLetters && IsChar(token, 'N')) {
    if (state.field <= 0) return kStepReject;
    --state.field;
    return kStepRead;
  }
  if (IsChar(token, '/')) {
    PauseOnly(reading);
    return kStepRead;
  }
  if (!IsDigitToken(token) || state.field <= 0) return kStepReject;
  const int64_t value = WholeValue(token.text);
  char words[kReadingSize];
  if (state.field == 3) {
    // The value indexes the month table directly, so its range must be checked before the look-up.
    if (value < 1 || value > 12) return kStepReject;
    std::strcpy(words, ENGTPP_MONTH_TBL[value]);
  } else if (state.field == 2) {
    Convert2Ordinal(words, token.text);
  } else if (value <= 999 && (token.length > 2 || value > 99)) {
    // Years up to 999 written with more than two digits are read as plain cardinals: 850 and 0099
    // come here, while 99 and 1999 take the year reading.
    Convert2Cardinal(words, token.text, 1);
  } else {
    ConvertYear2SpeechNum(words, token.text);
  }
  --state.field;
  return Words(reading, words, 'D', 'D');
}

// ---- Times: items of hour [":" minute [":" second]] with an optional
// period, or hour "|" minute "|" second, separated by pause points.

void ClearItem(SayAsReaderState& state) {
  // An empty first byte is what marks a field as missing in WriteTimeItem, and separators at 0
  // makes the next number an hour again. Anything left over here would be spoken with the next
  // item.
  state.hour[0] = state.minute[0] = state.second[0] = '\0';
  state.period = 0;
  state.separators = 0;
  state.bar_style = 0;
}

// "and", the seconds and their unit, the pause before "and" and the number.
int32_t Seconds(Reading& reading, const char* second, bool singular) {
  // The caller decides on the singular, because the bar style and the clock style test the number
  // differently.
  PauseOnly(reading);
  if (Word(reading, "and", 'A', 'D') == kStepFull) return kStepFull;
  PauseOnly(reading);
  if (Cardinal(reading, second, 1) == kStepFull) return kStepFull;
  return Word(reading, singular ? "second" : "seconds", 'D', 'D');
}

// Speaks one complete item from the stored fields. Nothing can be written while the tokens arrive,
// because "o'clock" depends on the minutes and on a period that comes after the numbers. The state
// is only read here; the callers clear it, and only after success.
int32_t WriteTimeItem(Reading& reading) {
  const SayAsReaderState& state = reading.state;
  const bool hour = state.hour[0] != '\0';
  const bool minute = state.minute[0] != '\0';
  const bool second = state.second[0] != '\0';
  // The bar style is a span of minutes and seconds and not a clock time: the hour field and the
  // period are not spoken, and the numbers get their units. "|5|30" gives five minutes and thirty
  // seconds.
  if (state.bar_style != 0) {
    if (minute) {
      if (Cardinal(reading, state.minute, 1) == kStepFull) return kStepFull;
      if (Word(reading, WholeValue(state.minute) < 2 ? "minute" : "minutes", 'A', 'D') == kStepFull) return kStepFull;
    }
    if (second && Seconds(reading, state.second, WholeValue(state.second) < 2) == kStepFull) return kStepFull;
    return kStepRead;
  }
  if (hour && Cardinal(reading, state.hour, 1) == kStepFull) return kStepFull;
  // Zero minutes are left out here, since on_the_hour below covers them.
  if (minute && !AllZero(state.minute)) {
    PauseOnly(reading);
    char words[kReadingSize];
    Convert2AddressNum_USA(words, state.minute);
    if (Words(reading, words, 'D', 'D') == kStepFull) return kStepFull;
  }
  // "5:00" and a lone "5" get "o'clock" when no period is given; "5:30" does not, and with a
  // period "5:00" becomes five PM or AM. "5:00:20" still counts as on the hour, so the seconds
  // follow "o'clock".
  const bool on_the_hour = (minute && AllZero(state.minute)) || (!minute && !second);
  if (state.period == 0 && on_the_hour && Word(reading, "o'clock", 'A', 'D') == kStepFull) return kStepFull;
  if (second && !AllZero(state.second) && Seconds(reading, state.second, AtMostOne(state.second)) == kStepFull) {
    return kStepFull;
  }
  if (state.period != 0) return Word(reading, state.period == 'A' ? "AM" : "PM", 'A', 'S');
  return kStepRead;
}

// Collects the parts of an item in the state and speaks only when a pause point arrives;
// FinishTime speaks the last item.
int32_t ReadTime(Reading& reading, const EngTPPToken& token) {
  SayAsReaderState& state = reading.state;
  if (token.type == kTokenLetters && (IsChar(token, 'A') || IsChar(token, 'P'))) {
    // The letter itself is stored, as WriteTimeItem compares it with 'A' and takes any other
    // nonzero value as PM.
    state.period = static_cast<uint8_t>(token.text[0]);
    return kStepRead;
  }
  if (IsChar(token, ':') || IsChar(token, '|')) {
    ++state.separators;
    // One bar is enough to switch the whole item to the bar style.
    if (token.text[0] == '|') state.bar_style = 1;
    return kStepRead;
  }
  if (IsChar(token, '"')) {
    // The pause-point token closes an item. If writing fails, the step is returned before the item
    // is cleared.
    const int32_t step = WriteTimeItem(reading);
    if (step != kStepRead) return step;
    PauseOnly(reading);
    ClearItem(state);
    return kStepRead;
  }
  if (!IsNumberToken(token)) return kStepReject;
  // The number of separators seen so far names the field: in "5:30:20" the numbers arrive at 0, 1
  // and 2. A number after a third separator is rejected, and so is one too long for its field.
  switch (state.separators) {
    case 0: return CopyField(state.hour, sizeof state.hour, token.text) ? kStepRead : kStepReject;
    case 1: return CopyField(state.minute, sizeof state.minute, token.text) ? kStepRead : kStepReject;
    case 2: return CopyField(state.second, sizeof state.second, token.text) ? kStepRead : kStepReject;
    default: return kStepReject;
  }
}

int32_t FinishTime(Reading& reading) {
  // No pause point follows the last item, so it would stay unspoken without this call.
  const int32_t step = WriteTimeItem(reading);
  if (step == kStepRead) ClearItem(reading.state);
  return step;
}

// ---- Durations: hours ":" minutes ":" seconds, "N" for a missing field.

int32_t ReadDuration(Reading& reading, const EngTPPToken& token) {
  SayAsReaderState& state = reading.state;
  // field counts down as in ReadDate: 3 is hours, 2 minutes, 1 seconds. An N skips its field
  // without setting spoke_unit.
  if (token.type == kTokenLetters && IsChar(token, 'N')) {
    if (state.field <= 0) return kStepReject;
    --state.field;
    return kStepRead;
  }
  if (IsChar(token, ':')) {
    PauseOnly(reading);
    return kStepRead;
  }
  if (!IsNumberToken(token) || state.field <= 0) return kStepReject;
  const int32_t field = state.field--;
  if (field == 1) {
    // "and" needs something before it. "N:2:5" gives two minutes and five seconds, while "N:N:5"
    // gives only five seconds.
    if (state.spoke_unit != 0 && Word(reading, "and", 'A', 'D') == kStepFull) return kStepFull;
    if (Cardinal(reading, token.text, 1) == kStepFull) return kStepFull;
    return Word(reading, AtMostOne(token.text) ? "second" : "seconds", 'D', 'D');
  }
  const bool singular = WholeValue(token.text) < 2;
  if (Cardinal(reading, token.text, 1) == kStepFull) return kStepFull;
  state.spoke_unit = 1;
  const char* unit = field == 3 ? (singular ? "hour" : "hours") : (singular ? "minute" : "minutes");
  return Word(reading, unit, 'A', 'D');
}

// ---- Money: a currency code (or, SAPI, a sign) and then its amount.

struct Unit {
  const char* name;
  const char* plural;
  const char* country;  // null for a sign
};

Unit PendingUnit(const SayAsReaderState& state) {
  // currency_row is an index into one of two tables and currency_sign tells which, so the two must
  // be set together. Call this only while currency_row is not negative.
  if (state.currency_sign != 0) {
    const MsrMapRec& row = ENGTPP_CURRENCY_SYMBOL_TBL[state.currency_row];
    return {row.name, row.plural, nullptr};
  }
  const CurMapRec& row = ENGTPP_CURRENCY_NAME_TBL[state.currency_row];
  return {row.unit, row.plural, row.country};
}

int32_t ReadAmount(Reading& reading, const char* number) {
  // The unit is fetched before the state is reset, because PendingUnit reads that state. The reset
  // makes ReadCurrency expect a new code or sign next, whatever the outcome of the writes below.
  const Unit unit = PendingUnit(reading.state);
  reading.state.currency_row = -1;
  reading.state.currency_sign = 0;
  char whole[kReadingSize];
  char fraction[kReadingSize];
  SplitDecimalFraction(whole, fraction, number);
  const bool has_fraction = fraction[0] != '\0' && !AllZero(fraction);
  char sub_unit[kReadingSize];
  // Amounts with exactly two fraction digits, not both zero, are split into unit and sub-unit if
  // the currency has one: 5.25 is read as 5 with the plural unit, "and", then 25 with the
  // sub-unit. In this form the country is not spoken. A fraction above 1 asks for the plural
  // sub-unit.
  char name[kReadingSize];
  if (std::strlen(fraction) == 2 && has_fraction &&
      EngTPP_Currency_GetMonetarySubUnit(sub_unit, unit.name, WholeValue(fraction) > 1 ? 1 : 0) == 1) {
    // With a zero whole part, as in 0.25, only the sub-unit amount is spoken.
    if (!AllZero(whole)) {
      if (Cardinal(reading, whole, 1) == kStepFull) return kStepFull;
      if (WholeValue(whole) >= 2) {
        MakePluralWord(name, unit.name, unit.plural);
      } else {
        CopyField(name, sizeof name, unit.name);
      }
      if (Words(reading, name, 'A', 'D') == kStepFull) return kStepFull;
      if (Word(reading, "and", 'A', 'D') == kStepFull) return kStepFull;
    }
    if (Cardinal(reading, fraction, 1) == kStepFull) return kStepFull;
    return Words(reading, sub_unit, 'A', 'D');
  }
  char amount[kReadingSize];
  // The 1 stands for the decimal point, and the strict comparison leaves room for the terminator.
  if (has_fraction && std::strlen(whole) + 1 + std::strlen(fraction) < sizeof amount) {
    std::strcpy(amount, whole);
    std::strcat(amount, ".");
    std::strcat(amount, fraction);
  } else {
    std::strcpy(amount, whole);
  }
  // Amounts without a sub-unit reading come here: 5.5 keeps its decimal part, while 5.00 is read
  // as 5 because its fraction is all zeros.
  if (Cardinal(reading, amount, 0) == kStepFull) return kStepFull;
  // Only a plain 1 takes the singular; 1.5 and 0 take the plural. A whole part longer than ten
  // characters is plural whatever WholeValue answers.
  const bool one = !has_fraction && WholeValue(whole) == 1 && std::strlen(whole) <= 10;
  if (one) {
    CopyField(name, sizeof name, unit.name);
  } else {
    MakePluralWord(name, unit.name, unit.plural);
  }
  // A sign has no country, so the unit name follows the amount directly; a code puts its country
  // between the two.
  if (unit.country == nullptr) return Word(reading, name, 'S', 'D');
  if (Words(reading, unit.country, 'A', 'D') == kStepFull) return kStepFull;
  return Words(reading, name, 'A', 'D');
}

int32_t ReadCurrency(Reading& reading, const EngTPPToken& token, bool signs) {
  SayAsReaderState& state = reading.state;
  // A negative row means that a unit is expected, otherwise its amount. An amount without a unit
  // is rejected, and so is a second unit before the first has its amount.
  if (state.currency_row < 0) {
    if (token.type == kTokenLetters && token.length == 3) {
      const int32_t row = BinSearchCurMapTable(ENGTPP_CURRENCY_NAME_TBL, token.text, ENGTPP_CURRENCY_NAME_TBLLEN, 'I');
      if (row < 0) return kStepReject;
      state.currency_row = row;
      state.currency_sign = 0;
      return kStepRead;
    }
    // Signs are tried only for the SAPI kind: one or two characters that form neither a letter nor
    // a digit token.
    if (signs && token.type != kTokenLetters && token.type != kTokenDigits && token.length <= 2) {
      const int32_t row =
          BinSearchMsrMapTable(ENGTPP_CURRENCY_SYMBOL_TBL, token.text, ENGTPP_CURRENCY_SYMBOL_TBLLEN, 'S');
      if (row < 0) return kStepReject;
      state.currency_row = row;
      state.currency_sign = 1;
      return kStepRead;
    }
    return kStepReject;
  }
  if (!IsNumberToken(token)) return kStepReject;
  return ReadAmount(reading, token.text);
}

// The reader table takes handlers with two arguments, so these wrappers fix the third.
int32_t ReadCurrencyVxml(Reading& reading, const EngTPPToken& token) { return ReadCurrency(reading, token, false); }
int32_t ReadCurrencySapi(Reading& reading, const EngTPPToken& token) { return ReadCurrency(reading, token, true); }

// ---- Fractions: [whole "+"] numerator "/" denominator.

int32_t ReadFraction(Reading& reading, const EngTPPToken& token) {
  SayAsReaderState& state = reading.state;
  // The slash is not spoken; it makes the next number an ordinal. In "3/4" the 3 is read as a
  // cardinal and sets plural, and the 4 becomes "fourth" with an "s" added.
  if (IsChar(token, '/')) {
    state.slash = 1;
    return kStepRead;
  }
  // sapi_sayas_number puts this sign between the whole number and the numerator; it is accepted
  // without a word of its own.
  if (IsChar(token, '+')) return kStepRead;
  if (!IsNumberToken(token)) return kStepReject;
  char words[kReadingSize];
  if (state.slash != 0) {
    Convert2Ordinal(words, token.text);
    if (state.plural != 0) {
      const size_t length = std::strlen(words);
      // Room is needed for the "s" and the terminator; without it the ordinal stays as it is.
      if (length > 0 && length + 1 < sizeof words) std::strcpy(words + length, "s");
      state.plural = 0;
    }
    // Cleared so that the first number of a following fraction is read as a cardinal again.
    state.slash = 0;
    return Words(reading, words, 'D', 'D');
  }
  Convert2Cardinal(words, token.text, 1);
  if (WholeValue(token.text) >= 2) state.plural = 1;
  return Words(reading, words, 'D', 'D');
}

// ---- Net addresses, token by token of the URL scanner.

bool InTable(const char* const* table, int32_t count, const char* word) {
  return BinSearchStrTable(table, word, count, 'I') >= 0;
}

int32_t ReadNet(Reading& reading, const EngTPPToken& token) {
  int32_t step;
  // The order of the tests matters: "www" must be caught before the tables and the general word
  // reading, and '.' and '@' before the test that rejects whatever is not a letter token of two or
  // more characters.
  if (token.type == kTokenLetters && token.length == 3 &&
      (token.text[0] == 'w' || token.text[0] == 'W') && (token.text[1] == 'w' || token.text[1] == 'W') &&
      (token.text[2] == 'w' || token.text[2] == 'W')) {
    step = Word(reading, token.text, 'A', 'S');
  } else if (IsChar(token, '.')) {
    step = Word(reading, "dot", 'S', 'D');
  } else if (IsChar(token, '@')) {
    step = Word(reading, "at", 'S', 'D');
  } else if (token.type != kTokenLetters || token.length < 2) {
    return kStepReject;
  } else if (InTable(ENGTPP_DOMAIN_NAME_NATIONAL_TBL, ENGTPP_DOMAIN_NAME_NATIONAL_TBLLEN, token.text)) {
    step = Word(reading, token.text, 'A', 'S');
  } else if (InTable(ENGTPP_DOMAIN_NAME_UNIVERSAL_TBL, ENGTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN, token.text)) {
    step = Word(reading, token.text, 'A', 'D');
  } else if (InTable(ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL, ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN, token.text)) {
    step = Word(reading, token.text, 'A', 'S');
  } else {
    // A name in none of the tables, such as "example", goes to the URL word reader with the span
    // of the source text. Its answer 0 is turned into kStepFull so that it is handled like the
    // other writes.
    step = InsertURL2Sent(reading.sentence, token.text, reading.span_start, reading.span_end, 'A', 'D') == 0
               ? kStepFull
               : kStepRead;
  }
  // Each part is followed by a pause, but only once it has been written.
  if (step == kStepRead) PauseOnly(reading);
  return step;
}

}  // namespace

// Each row ties a tag's kind letter to its scan mode, category, token handler and finishing
// handler. The letters must match those the converters write, such as 'P' from sapi_sayas_number
// and 'Q' from sapi_sayas_net. Only times need a finishing handler, because ReadTime holds an item
// back until it is complete.
const KindReader kDateReader{'A', kScanDate, kCategoryDate, ReadDate, nullptr};
const KindReader kTimeReader{'B', kScanSayAsTime, kCategoryTime, ReadTime, FinishTime};
// Durations share the scan mode and category of times; only the handler differs, and it speaks
// each field as it arrives.
const KindReader kDurationReader{'V', kScanSayAsTime, kCategoryTime, ReadDuration, nullptr};
const KindReader kCurrencyVxmlReader{'J', kScanCurrency, kCategoryCurrency, ReadCurrencyVxml, nullptr};
const KindReader kCurrencySapiReader{'O', kScanCurrency, kCategoryCurrency, ReadCurrencySapi, nullptr};
const KindReader kFractionReader{'P', kScanFraction, kCategoryFraction, ReadFraction, nullptr};
const KindReader kNetReader{'Q', kNetScan, kCategoryUrl, ReadNet, nullptr};

}  // namespace qx::eng::sayas
