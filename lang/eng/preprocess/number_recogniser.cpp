#include "lang/eng/preprocess/number_recogniser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/measure_units.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/telephone_clue.h"
#include "lang/eng/preprocess/tpp_dict_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/preprocess/year_reading.h"

namespace qx::eng {
namespace {

constexpr char kPunctuation[] = ",:'()<>\".?!;";

// Punctuation: a sign, a sentence mark or a paragraph token whose first
// character is one of kPunctuation.
bool IsPunctuation(const EngTPPToken& token) {
  return (token.type == kTokenSigns || token.type == kTokenMark || token.type == kTokenParagraph) &&
         token.length > 0 && std::strchr(kPunctuation, token.text[0]) != nullptr;
}

// The decimal value of the leading digits of a text.
int64_t LeadingValue(const char* text) {
  int64_t value = 0;
  for (const char* p = text; TppIsDigit(*p) && value < INT64_MAX / 100; ++p) value = value * 10 + (*p - '0');
  return value;
}

class NumberReader {
 public:
  NumberReader(EngTPPSent* sentence, const char* text, uint32_t offset)
      : sentence_(sentence), text_(text), offset_(offset) {
    const PrevTokens before = GetPrevTokens(text, offset, 2, kScanGeneral);
    prevprev_ = before.prevprev;
    prev_ = before.prev;
  }

  int32_t Roman(const EngTPPToken& token) {
    int32_t r = GetExactRomanNumeral(token.text);
    // Above XX only after a capitalised word that names or titles it:
    // "Super Bowl LVII", "Pope John XXIII", "WrestleMania XXX".
    // After "the" it is the ordinal of an edition, a games or a century:
    // "the XXXII", "the XXI century", "The XXV Olympiad".
    // Up to XX the same after "the" before a capitalised name of what it
    // numbers or "century": "the XX Olympiad", "the XIX century"; not a
    // lone letter ("the X Factor") nor before another common noun ("the XX
    // chromosome").
    const EngTPPToken named = ReadToken(sentence_, text_ + token.consumed, offset_ + token.consumed, kScanGeneral);
    const bool edition = r >= 0 && token.length >= 2 && named.type == kTokenLetters && named.blanks == 1 &&
                         named.length >= 2 &&
                         ((TppIsUpper(named.text[0]) && TppIsLower(named.text[1])) || TokenIs(named, "century"));
    if ((r < 0 || edition) && TokenIsI(prev_, "the") && !TokenAttached(token)) {
      if (r < 0) r = LargeRomanNumeral(token.text);
      if (r < 0) return -1;
      char ordinal[kReadingSize] = {};
      Convert2Ordinal(ordinal, std::to_string(r).c_str());
      return Write(ordinal, token.start, token.end, token.consumed);
    }
    if (r < 0 && prev_.type == kTokenLetters && TppIsUpper(prev_.text[0]) && !TokenAttached(token)) {
      r = LargeRomanNumeral(token.text);
    }
    if (r < 0) return -1;
    if (r == 1 || r == 5 || r == 10) {
      const bool war = TokenIsI(prevprev_, "world") && TokenIsI(prev_, "war");
      const bool part = TokenIsI(prev_, "Chapter") || TokenIsI(prev_, "Division") || TokenIsI(prev_, "Part") ||
                        TokenIsI(prev_, "Starcraft");
      if (!war && !part) return -1;
    }
    if (r == 4 && TokenIsI(prev_, "the")) return -1;
    char reading[kReadingSize] = {};
    if (AfterName(token)) {
      ReadNumeralAfterWord(reading, prev_.text, token.text, r, &sentence_->cache);
    } else {
      Convert2Cardinal(reading, std::to_string(r).c_str(), 1);
    }
    return Write(reading, token.start, token.end, token.consumed);
  }

  int32_t Digits(const EngTPPToken& token) {
    if (IsOrdinalNumber(token.text) != 0) {
      char reading[kReadingSize];
      Convert2Ordinal(reading, token.text);
      // A day after its weekday takes "the": "Friday the thirteenth".
      if (AfterWeekday() && std::strlen(token.text) <= 4 && std::atoi(token.text) >= 1 && std::atoi(token.text) <= 31) {
        const std::string with_the = std::string("the ") + reading;
        return Write(with_the.c_str(), token.start, token.end, token.consumed);
      }
      return Write(reading, token.start, token.end, token.consumed);
    }
    GetEojeolSameType(&n_, text_, offset_, kScanNumber, sentence_->user_dict, text_ - offset_);
    if (n_.length == 0 || n_.consumed == 0) return -1;
    char reading[kReadingSize] = {};
    if (IsArithmeticNum(n_.text) == 0) {
      const char* first_point = std::strchr(n_.text, '.');
      if (first_point == nullptr || std::strchr(first_point + 1, '.') == nullptr) {
        Convert2Digit(reading, n_.text, 0, LeadingValue(n_.text) == 0 ? 1 : 0);
      } else {
        Convert2VersionNum(reading, n_.text, 0, 0);
        // A file's ending after a release number: "app-1.4.2.zip" ... two
        // dot zip; "node-v20.11.0.tar.gz" ... oh dot tar dot gz, each part
        // said with its dot.
        const EngTPPToken dot = After(n_, AfterNumber());
        const EngTPPToken ending = After(dot, AfterNumber() + dot.consumed);
        if (IsOneSign(dot, '.') && TokenAttached(dot) && ending.type == kTokenLetters && TokenAttached(ending) &&
            ending.length <= 4 && IsAllLowerLetters(ending)) {
          const int32_t written = WriteNumber(reading);
          if (written <= 0 || InsertString2Sent(sentence_, "dot", dot.start, dot.end, 'S', 'D', kCategoryNumber) == 0) {
            return 0;
          }
          return written + static_cast<int32_t>(dot.consumed);
        }
        if (IsOneSign(dot, '.') && TokenAttached(dot) && TokenAttached(ending) && IsDottedEnding(ending.text)) {
          const int32_t written = WriteNumber(reading);
          if (written <= 0) return written;
          const std::string_view parts(ending.text);
          for (size_t at = 0; at <= parts.size();) {
            const size_t stop = std::min(parts.find('.', at), parts.size());
            const std::string part(parts.substr(at, stop - at));
            if (InsertString2Sent(sentence_, "dot", dot.start, ending.end, 'S', 'D', kCategoryNumber) == 0 ||
                InsertWord2Sent(sentence_, part.c_str(), dot.start, ending.end, 'A', 'D', kCategoryNumber) == 0) {
              return 0;
            }
            at = stop + 1;
          }
          return written + static_cast<int32_t>(dot.consumed + ending.consumed);
        }
      }
      return WriteNumber(reading);
    }
    next_ = After(n_, AfterNumber());
    next2_ = After(next_, AfterNext());
    // The readings of a number by what joins it, in their order: the first
    // that applies reads it.
    for (const auto step : {&NumberReader::JoinedInches, &NumberReader::HexNumber, &NumberReader::Innings,
                            &NumberReader::Rating, &NumberReader::VideoLines, &NumberReader::Ratio,
                            &NumberReader::Factor, &NumberReader::CountTimes, &NumberReader::ListingHours,
                            &NumberReader::WildcardRelease, &NumberReader::NetworkStandard}) {
      const int32_t read = (this->*step)();
      if (read != kNotRead) return read;
    }
    if (TokenAttached(next_) && IsSuffix(next_, false)) {
      const int32_t read = Suffixed(next_, next2_, next_.end, n_.consumed + next_.consumed);
      if (read != kDefault) return read;
      return Default();
    }
    const int32_t version = Version();
    if (version != kNotRead) return version;
    const int32_t thousands = PointedThousands();
    if (thousands != kNotRead) return thousands;
    const int32_t magnitude = Magnitude();
    if (magnitude != kNotRead) return magnitude;
    const int32_t sizes = Sizes();
    if (sizes != kNotRead) return sizes;
    const int32_t joined = Joined();
    if (joined != kNotRead) return joined;
    if (!IsOneSign(prev_, '\'') && IsOneSign(next_, '\'') && TokenAttached(next_)) {
      const int32_t read = AfterApostrophe();
      if (read != kNotRead) return read;
    }
    const int32_t inches = Inches();
    if (inches != kNotRead) return inches;
    // "4 in. long", "a 9 in. pan": "in" with a period after a number is
    // inches, unless the sentence goes on with a capital after it.
    if (TokenIs(next_, "in") && next_.blanks == 1 && IsOneSign(next2_, '.') && TokenAttached(next2_)) {
      const EngTPPToken after = After(next2_, AfterNext() + next2_.consumed);
      if (!TokenExists(after) || after.type != kTokenLetters || !TppIsUpper(after.text[0])) {
        return Measured(IsPluralNum(n_.text) != 0 ? "inches" : "inch", next_);
      }
    }
    // "5 ft 10 in": the "in" after the feet of a height is inches.
    if (TokenIs(next_, "in") && !TokenAttached(next_) && IsArithmeticNum(prevprev_.text) != 0 &&
        (TokenIsI(prev_, "ft") || TokenIsI(prev_, "feet") || TokenIsI(prev_, "foot"))) {
      return Measured(IsPluralNum(n_.text) != 0 ? "inches" : "inch", next_);
    }
    const int32_t score = Score();
    if (score != kNotRead) return score;
    return ModelOrDefault();
  }

 private:
  static constexpr int32_t kNotRead = -100;  // the step does not apply
  static constexpr int32_t kDefault = -101;  // read as the default cardinal

  // A numeral after a capitalised word that is a name ("Pope John Paul
  // II"), not one of the words that number things ("Type II", "Apollo XI",
  // "Part IV").
  bool AfterName(const EngTPPToken& numeral) const {
    if (prev_.type != kTokenLetters || TokenAttached(numeral) || prev_.length < 2) return false;
    if (!TppIsUpper(prev_.text[0])) return false;
    for (const char* p = prev_.text + 1; *p != '\0'; ++p) {
      if (!TppIsLower(*p)) return false;
    }
    return true;
  }

  // A month's name or its abbreviation ("May", "Sept"), in any case but
  // "may", which is the verb.
  static bool IsMonthName(const EngTPPToken& token) {
    static constexpr const char* kMonths[] = {
        "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
        "November", "December", "Jan", "Feb", "Mar", "Apr", "Jun", "Jul", "Aug", "Sep", "Sept", "Oct", "Nov",
        "Dec",
    };
    if (TokenIs(token, "may")) return false;
    for (const char* month : kMonths) {
      if (TokenIsI(token, month)) return true;
    }
    return false;
  }

  // A capitalised word that a year ends the name of: "the Human Rights Act
  // 1998", "the Civil Rights Act of 1964", "the Treaty of 1648".
  static bool NamedByYear(const EngTPPToken& token) {
    static constexpr const char* kNamed[] = {
        "Act",         "Acts",         "Bill",         "Treaty",     "Convention", "Agreement", "Accord",
        "Charter",     "Code",         "Law",          "Statute",    "Ordinance",  "Order",     "Rules",
        "Regulations", "Compromise",   "Declaration",  "Proclamation", "Constitution", "Revolution", "Panic",
        "Crisis",      "Election",     "Census",       "Olympics",   "Games",      "Exhibition", "Fair",
        "Expo",        "Amendment",    "Amendments",   "Reform",     "Settlement", "Accords"};
    for (const char* word : kNamed) {
      if (TokenIs(token, word)) return true;
    }
    return false;
  }

  // A four-digit number read as a year: after a word of time ("in 1066",
  // "since 1990", "summer of 1969"), in a range of years ("1990 to 2000"),
  // before an era ("1066 AD"), or as the subject of a past verb opening the
  // sentence. Elsewhere it is a count ("1066 people").
  bool YearContext() const {
    static constexpr const char* kBefore[] = {
        "after",  "around", "before",  "between",   "by",       "ca",     "circa",   "during",   "early",
        "from",   "in",     "late",    "mid",       "since",    "till",   "until",   "year",     "AD",
        "spring", "summer", "autumn",  "fall",      "winter",
    };
    static constexpr const char* kSpans[] = {"summer", "spring", "autumn", "fall",   "winter", "class",
                                             "end",    "start",  "beginning", "middle", "year",   "war"};
    static constexpr const char* kRange[] = {"to", "and", "or", "through", "until", "-"};
    static constexpr const char* kEras[] = {"AD", "BC", "BCE", "CE"};
    for (const char* word : kBefore) {
      if (TokenIsI(prev_, word)) return true;
    }
    if (IsMonthName(prev_)) return true;
    if (TokenIsI(prev_, "of")) {
      for (const char* word : kSpans) {
        if (TokenIsI(prevprev_, word)) return true;
      }
      // The year that ends the name of a law or an event: "the Civil
      // Rights Act of 1964", "the Treaty of 1648", "the Panic of 1907".
      if (NamedByYear(prevprev_)) return true;
    }
    if (prevprev_.type == kTokenDigits && prevprev_.length == 4 && IsAllDigit(prevprev_.text) != 0) {
      for (const char* word : kRange) {
        if (TokenIsI(prev_, word)) return true;
      }
    }
    if (next_.type == kTokenLetters) {
      for (const char* word : kEras) {
        if (TokenIs(next_, word)) return true;
      }
    }
    // A month and a comma before it ("May, 1985", "the 3rd of May, 1985").
    if (TokenIs(prev_, ",") && IsMonthName(prevprev_)) return true;
    // The years of a copyright: "Copyright (c) 1993", "(C) 1991, 1992".
    if (AfterCopyright()) return true;
    // The first year of a span of years or seasons ("1998-99", "the
    // 2020-21 season", "2010-2015", "2019/20").
    if (TokenIs(next_, "-") && next_.blanks == 0) {
      const EngTPPToken second = After(next_, AfterNext());
      if (second.type == kTokenDigits && second.blanks == 0 && (second.length == 2 || second.length == 4) &&
          IsAllDigit(second.text) != 0) {
        return true;
      }
    }
    if (TokenIs(next_, "/") && next_.blanks == 0) {
      const EngTPPToken second = After(next_, AfterNext());
      if (second.type == kTokenDigits && second.blanks == 0 && IsYearSpan(n_.text, second.text)) return true;
    }
    // A year naming an event: after a determiner and before a name or a
    // singular word ("the 2022 World Cup", "the 2020 election"); a plural
    // after it makes a count ("the 2000 people").
    if (n_.length == 4 && IsAllDigit(n_.text) != 0 && (n_.text[0] == '1' || (n_.text[0] == '2' && n_.text[1] == '0')) &&
        std::atoi(n_.text) >= 1100 && next_.type == kTokenLetters && next_.blanks > 0) {
      static constexpr const char* kDeterminers[] = {"the", "a", "this", "that", "his", "her", "their", "its",
                                                     "our", "my", "your"};
      bool determiner = false;
      for (const char* word : kDeterminers) determiner = determiner || TokenIsI(prev_, word);
      const bool singular = TppIsUpper(next_.text[0]) || next_.text[next_.length - 1] != 's';
      if (determiner && singular) return true;
    }
    // A year alone in brackets, as a citation or a title gives it ("Roe v.
    // Wade (1973)", "[2019] EWCA Civ 123").
    if (n_.blanks == 0 && next_.blanks == 0 &&
        ((TokenIs(prev_, "(") && TokenIs(next_, ")")) || (TokenIs(prev_, "[") && TokenIs(next_, "]")))) {
      return true;
    }
    // Numbers of four digits said in pairs as a year is: a port ("port
    // 8080": eighty eighty, "the port to 8080") and a section of a code
    // ("§ 1983").
    if (TokenIsI(prev_, "port") || TokenIs(prev_, "\xA1\xD7")) return true;
    // The year of a half or a quarter: "H1 2024", "Q3 2023".
    if ((TokenIs(prevprev_, "H") || TokenIs(prevprev_, "Q")) && prev_.type == kTokenDigits && prev_.length == 1 &&
        TokenAttached(prev_)) {
      return true;
    }
    if (TokenIsI(prevprev_, "port") && (TokenIsI(prev_, "to") || TokenIsI(prev_, "is") || TokenIsI(prev_, "on"))) {
      return true;
    }
    // A year that opens a sentence as its subject: "2020 was a hard year".
    const bool opens = !TokenExists(prev_) || prev_.type == kTokenMark || prev_.type == kTokenParagraph;
    return opens && (TokenIs(next_, "was") || TokenIs(next_, "saw") || TokenIs(next_, "marked"));
  }

  // A count written with a point between its thousands, as much of Europe
  // writes it: one to three digits, the point and three digits, before a
  // plural word that is no unit ("20.000 lists", "1.500 users"). A decimal
  // is rarely written with three places before a count.
  int32_t PointedThousands() {
    const char* point = std::strchr(n_.text, '.');
    const size_t length = std::strlen(n_.text);
    if (point == nullptr || n_.text[0] == '0' || point - n_.text < 1 || point - n_.text > 3 ||
        length != static_cast<size_t>(point - n_.text) + 4 || std::strchr(point + 1, '.') != nullptr) {
      return kNotRead;
    }
    if (next_.type != kTokenLetters || next_.blanks != 1 || next_.length < 3 || !TppIsLower(next_.text[0]) ||
        next_.text[next_.length - 1] != 's' || TokenIs(next_, "times")) {
      return kNotRead;
    }
    char name[kReadingSize];
    if (IsMeasureUnitWord(name, next_.text, 1, true)) return kNotRead;
    std::string digits(n_.text, static_cast<size_t>(point - n_.text));
    digits += point + 1;
    char reading[kReadingSize] = {};
    Convert2Cardinal(reading, digits.c_str(), 1);
    return WriteNumber(reading);
  }

  // The last word written is a weekday's name, just before the number.
  bool AfterWeekday() const {
    static constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                "Friday", "Saturday", "Sunday"};
    if (sentence_->word_count == 0 || !TokenExists(prev_)) return false;
    const EngTPPWord& last = sentence_->words[sentence_->word_count - 1];
    if (last.end != prev_.end) return false;
    for (const char* day : kWeekdays) {
      if (std::strcmp(last.text, day) == 0) return true;
    }
    return false;
  }

  // The word "copyright" (written or said for "(c)" or its sign) before the
  // number, with only the years, commas and "and" or "to" of its list
  // between.
  bool AfterCopyright() const {
    const int32_t count = sentence_->word_count;
    for (int32_t k = count - 1, seen = 0; k >= 0 && seen < 16; --k, ++seen) {
      const EngTPPWord& word = sentence_->words[k];
      if (zr_strcasecmp(word.text, "copyright") == 0) return true;
      const bool listed = word.category == kCategoryNumber || word.category == kCategoryDate ||
                          zr_strcasecmp(word.text, "and") == 0 || zr_strcasecmp(word.text, "to") == 0;
      if (!listed) return false;
    }
    return false;
  }

  // Positions behind the number and behind the token after it.
  uint32_t AfterNumber() const { return n_.consumed; }
  uint32_t AfterNext() const { return n_.consumed + next_.consumed; }

  // The token behind one read `position` bytes after the number's position.
  EngTPPToken After(const EngTPPToken& token, uint32_t position) const {
    EngTPPToken next{};
    if (token.consumed == 0 || token.type == kTokenEnd) return next;
    GetEojeolSameType(&next, text_ + position, offset_ + position, kScanGeneral, sentence_->user_dict,
                      text_ - offset_);
    return next;
  }

  // "s", "er" or "ers" (exactly, or in any case).
  static bool IsSuffix(const EngTPPToken& token, bool any_case) {
    if (any_case) return TokenIsI(token, "s") || TokenIsI(token, "er") || TokenIsI(token, "ers");
    return TokenIs(token, "s") || TokenIs(token, "er") || TokenIs(token, "ers");
  }

  // "1990s" nineteen ninety's, "70ers" seventy'ers.
  int32_t Suffixed(const EngTPPToken& suffix, const EngTPPToken& after, uint32_t end, uint32_t taken) {
    if (after.type == kTokenNone ||
        ((after.type == kTokenLetters || after.type == kTokenDigits) && TokenAttached(after))) {
      return kDefault;
    }
    // An s after a count of time is seconds, not a decade: "wait 30s",
    // "every 5s", "set the timeout to 30s".
    if (TokenIs(suffix, "s") && IsAllDigit(n_.text) != 0 && CountsSeconds(prevprev_, prev_)) {
      return Measured(IsPluralNum(n_.text) != 0 ? "seconds" : "second", suffix);
    }
    char reading[kReadingSize];
    if ((suffix.text[0] | 0x20) == 's' && GetDeterministicDateYear(n_.text) >= 0) {
      ConvertYear2SpeechNum(reading, n_.text);
    } else {
      Convert2Cardinal(reading, n_.text, 1);
    }
    std::string written(reading);
    written += '\'';
    for (const char* p = suffix.text; *p != '\0'; ++p) written += static_cast<char>(*p | 0x20);
    return Write(written.c_str(), n_.start, end, taken);
  }

  // An apostrophe attached to the number: a decade ("1990's") or feet.
  int32_t AfterApostrophe() {
    if (TokenAttached(next2_) && IsSuffix(next2_, true)) {
      const EngTPPToken next3 = After(next2_, AfterNext() + next2_.consumed);
      const int32_t read = Suffixed(next2_, next3, next2_.end, n_.consumed + next_.consumed + next2_.consumed);
      return read == kDefault ? Default() : read;
    }
    if (TokenExists(prev_) && TokenAttached(n_)) return Default();
    // Feet and inches: "5'10\"", "6'1\"" five feet ten inches.
    if (TokenAttached(next2_) && next2_.type == kTokenDigits && IsAllDigit(next2_.text) != 0 && next2_.length <= 2) {
      const EngTPPToken quote = After(next2_, AfterNext() + next2_.consumed);
      if (IsOneSign(quote, '"') && TokenAttached(quote) && std::atoi(next2_.text) < 12) {
        char feet[kReadingSize];
        char inches[kReadingSize];
        Convert2Cardinal(feet, n_.text, 1);
        Convert2Cardinal(inches, next2_.text, 1);
        if (WriteParts({feet, IsPluralNum(n_.text) != 0 ? "feet" : "foot", inches,
                        IsPluralNum(next2_.text) != 0 ? "inches" : "inch"},
                       quote.end) == 0) {
          return 0;
        }
        return static_cast<int32_t>(n_.consumed + next_.consumed + next2_.consumed + quote.consumed);
      }
    }
    if (!TokenExists(next2_) || (IsPunctuation(next2_) && TokenAttached(next2_)) ||
        (!IsPunctuation(next2_) && !TokenAttached(next2_))) {
      return Measured(IsPluralNum(n_.text) != 0 ? "feet" : "foot", next_);
    }
    return Default();
  }

  // A release number after "version" or a capitalised name, its parts read
  // as whole numbers: "Python 3.10" three point ten, "version 2.100" two
  // point one hundred. Not before a unit or a sign of amount.
  int32_t Version() {
    const char* point = std::strchr(n_.text, '.');
    // A name ending in a digit: "GotoBLAS2 1.13".
    const bool numbered_name = prev_.type == kTokenDigits && TokenAttached(prev_) && prev_.length <= 2 &&
                               prevprev_.type == kTokenLetters && TppIsUpper(prevprev_.text[0]);
    // A version a package is pinned to: "numpy==1.26".
    const bool pinned = TokenIs(prev_, "==") && n_.blanks == 0;
    if (point == nullptr || std::strchr(point + 1, '.') != nullptr || point[1] == '0' || std::strlen(point + 1) < 2) {
      return kNotRead;
    }
    if (pinned) {
      char pinned_reading[kReadingSize];
      Convert2VersionNum(pinned_reading, n_.text, 1, 0);
      return WriteNumber(pinned_reading);
    }
    if (n_.blanks == 0 || (prev_.type != kTokenLetters && !numbered_name)) return kNotRead;
    const bool named = numbered_name || TokenIsI(prev_, "version") || TokenIsI(prev_, "release") ||
                       (TppIsUpper(prev_.text[0]) && prev_.length >= 2 &&
                        ((TokenExists(prevprev_) && prevprev_.type == kTokenLetters) || NameOpensSentence()));
    if (!named) return kNotRead;
    // "3.10 dollars", "2.50 kg", "9.75 points", "3.25%": an amount.
    if (IsOneSign(next_, '%') || IsOneSign(next_, '$')) return kNotRead;
    if (next_.type == kTokenLetters) {
      char unit[kReadingSize];
      if (IsUnitWord(next_.text, unit)) return kNotRead;
      if (TokenIsI(next_, "percent") || TokenIsI(next_, "points") || TokenIsI(next_, "dollars") ||
          TokenIsI(next_, "cents") || TokenIsI(next_, "times")) {
        return kNotRead;
      }
    }
    char reading[kReadingSize];
    Convert2VersionNum(reading, n_.text, 1, 0);
    return WriteNumber(reading);
  }

  // A name opening the sentence before a release number and a verb in -s
  // or a form of be or have: "Python 3.12 drops distutils", "Node 18.17 is
  // out"; not a word of amount ("About 2.50 remains").
  bool NameOpensSentence() const {
    if (TokenExists(prevprev_) && prevprev_.type != kTokenMark && prevprev_.type != kTokenParagraph) return false;
    static constexpr const char* kAmountWords[] = {"About",  "Almost", "Around", "Exactly", "Just",  "Less",
                                                   "More",   "Nearly", "Only",   "Over",    "Under", "Roughly",
                                                   "Approximately", "Some", "Up"};
    for (const char* word : kAmountWords) {
      if (TokenIsI(prev_, word)) return false;
    }
    if (next_.type != kTokenLetters || next_.blanks != 1 || !TppIsLower(next_.text[0]) || next_.length < 2) {
      return false;
    }
    static constexpr const char* kVerbs[] = {"is", "was", "has", "had", "will", "adds", "brings", "drops"};
    for (const char* verb : kVerbs) {
      if (TokenIs(next_, verb)) return true;
    }
    return next_.length >= 4 && next_.text[next_.length - 1] == 's' && next_.text[next_.length - 2] != 's';
  }

  // A number of three or four digits before one or two capitalised words
  // of which the last is a street's kind written out.
  bool HouseNumber() const {
    if (n_.length < 3 || n_.length > 4 || IsAllDigit(n_.text) == 0 || n_.text[0] == '0') return false;
    static constexpr const char* kStreets[] = {"Street", "Avenue",  "Road",   "Lane",   "Drive",   "Terrace",
                                               "Boulevard", "Place", "Court", "Way",    "Circle",  "Parkway",
                                               "Highway", "Square",  "Crescent", "Close", "Gardens", "Row"};
    auto street = [](const EngTPPToken& token) {
      for (const char* kind : kStreets) {
        if (TokenIs(token, kind)) return true;
      }
      return false;
    };
    auto name = [](const EngTPPToken& token) {
      return token.type == kTokenLetters && token.blanks == 1 && TppIsUpper(token.text[0]);
    };
    if (!name(next_) || !name(next2_)) return false;
    if (street(next2_)) return true;
    const EngTPPToken next3 = After(next2_, AfterNext() + next2_.consumed);
    return name(next3) && street(next3);
  }

  // A unit's name that measures a weight or a volume, not a length.
  static bool IsWeightOrVolume(const char* name) {
    static constexpr const char* kNames[] = {"gram", "ounce", "pound", "liter", "litre", "gallon", "pint"};
    for (const char* stem : kNames) {
      if (std::strstr(name, stem) != nullptr) return true;
    }
    return false;
  }

  // The plural name of a unit's abbreviation ("ft" feet, "cm"), into `name`.
  static bool IsUnitWord(const char* word, char* name) {
    return IsMeasureUnitWord(name, word, 1, false);
  }

  // A count with its magnitude's letter before a plural: "10M downloads",
  // "5K workers", "1.2M views", "3B people" (ten million, five thousand...).
  // "bn" and "mn" are magnitudes wherever they stand ("7.6bn", "a 1.5bn
  // deal"); k, m and M also before a word that is no plural or at the end of
  // a clause ("hit 7.6m", "earns 45k a year"), but not after a determiner,
  // where they name a race or a size ("the 100m", "a 5K run"): a lowercase
  // m that measures a length was read as meters before, by its clue words.
  int32_t Magnitude() {
    if (!TokenAttached(next_) || next_.type != kTokenLetters) return kNotRead;
    if (TokenIsI(next_, "bn") || TokenIsI(next_, "mn")) {
      return Measured(TokenIsI(next_, "bn") ? "billion" : "million", next_);
    }
    // Before a word that is no plural, a capital letter is a magnitude only
    // after a decimal ("hit 1.2M last year", "valued at 2.5B", "3.1T"): "3M"
    // is also a name.
    const bool decimal = std::strchr(n_.text, '.') != nullptr;
    const char* scale = TokenIs(next_, "K") || TokenIs(next_, "k")    ? "thousand"
                        : TokenIs(next_, "M") || TokenIs(next_, "m")  ? "million"
                        : TokenIs(next_, "B")                         ? "billion"
                        : TokenIs(next_, "T") && decimal              ? "trillion"
                                                                      : nullptr;
    if (scale == nullptr) return kNotRead;
    const bool word_after = next2_.type == kTokenLetters && next2_.blanks > 0;
    const bool plural = word_after && TppIsLower(next2_.text[0]) &&
                        ((next2_.length > 2 && next2_.text[next2_.length - 1] == 's') || TokenIs(next2_, "people"));
    if (plural && !TokenIs(next_, "m")) return Measured(scale, next_);
    if ((TokenIs(next_, "B") || TokenIs(next_, "T")) && !decimal) return kNotRead;
    static constexpr const char* kDeterminers[] = {"the", "a", "an", "his", "her", "their", "its", "our", "my",
                                                   "your", "this", "that"};
    for (const char* word : kDeterminers) {
      if (TokenIsI(prev_, word)) return kNotRead;
    }
    const bool clause_end = !TokenExists(next2_) || next2_.type == kTokenMark || next2_.type == kTokenParagraph ||
                            IsOneSign(next2_, ',') || IsOneSign(next2_, '.') || IsOneSign(next2_, ';') ||
                            IsOneSign(next2_, ')');
    // A capital K or M alone names a size or a name more often ("4K",
    // "3M"): a magnitude after a decimal, and M after a count of ten or more.
    const bool capital_ok = TppIsLower(next_.text[0]) || decimal || (TokenIs(next_, "M") && n_.length >= 2);
    if (clause_end && capital_ok) return Measured(scale, next_);
    // Gold's fineness: "18k gold" eighteen karat.
    if (TokenIsI(next_, "k") && word_after && TokenIsI(next2_, "gold")) return Measured("karat", next_);
    // Before a small word, k only before a word that cannot be what it
    // counts ("45k a year"; not "ran 10k today"), m before any.
    // A k after a verb of running is a race's kilometers ("ran 5k in 25
    // minutes"): five K.
    const bool race = IsAnyWord(prev_, {"ran", "run", "runs", "running", "jog", "jogged", "walked", "raced", "did"});
    const bool k_ok = !TokenIsI(next_, "k") || (!race && IsAnyWord(next2_, {"a", "an", "per", "each", "annually",
                                                                            "yearly", "last", "this", "next", "in",
                                                                            "from", "to", "and", "or", "on", "for",
                                                                            "after", "before"}));
    if (word_after && TppIsLower(next2_.text[0]) && (TppIsLower(next_.text[0]) || decimal) && k_ok) {
      return Measured(scale, next_);
    }
    return kNotRead;
  }

  // A file's endings joined by dots, each of one to four small letters:
  // "tar.gz", "pkg.tar.zst".
  static bool IsDottedEnding(const char* text) {
    size_t run = 0;
    bool dotted = false;
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p == '.') {
        if (run == 0) return false;
        dotted = true;
        run = 0;
      } else if (TppIsLower(*p) && ++run <= 4) {
        continue;
      } else {
        return false;
      }
    }
    return dotted && run > 0;
  }

  // A release with a wildcard for its last part: "3.x" three point x,
  // "2.7.x" two point seven point x.
  int32_t WildcardRelease() {
    if (!IsOneSign(next_, '.') || !TokenAttached(next_) || !TokenIs(next2_, "x") || !TokenAttached(next2_)) {
      return kNotRead;
    }
    const EngTPPToken after = After(next2_, AfterNext() + next2_.consumed);
    if ((after.type == kTokenLetters || after.type == kTokenDigits) && after.blanks == 0) return kNotRead;
    char reading[kReadingSize];
    Convert2VersionNum(reading, n_.text, 0, 0);
    if (WriteParts({reading, "point", "x"}, next2_.end) == 0) return 0;
    return static_cast<int32_t>(n_.consumed + next_.consumed + next2_.consumed);
  }

  static bool IsAnyWord(const EngTPPToken& token, std::initializer_list<const char*> words) {
    for (const char* word : words) {
      if (TokenIsI(token, word)) return true;
    }
    return false;
  }

  // A rating out of five, ten, twenty or a hundred after a word of rating
  // or before "stars": "rated 4/5" four out of five, "3.5/5 stars", "score:
  // 8/10".
  int32_t Rating() {
    if (!IsOneSign(next_, '/') || !TokenAttached(next_) || !TokenAttached(next2_) ||
        !IsAnyOf(next2_.text, {"5", "10", "20", "100"}) || IsArithmeticNum(n_.text) == 0 ||
        std::atof(n_.text) > std::atof(next2_.text)) {
      return kNotRead;
    }
    const EngTPPToken after = After(next2_, AfterNext() + next2_.consumed);
    if ((after.type == kTokenLetters || after.type == kTokenDigits) && after.blanks == 0) return kNotRead;
    const bool rated = IsAnyWord(prev_, {"rated", "rating", "rates", "rate", "score", "scored", "scores", "got",
                                         "gave", "gets", "gives", "earned", "earns"}) ||
                       (IsOneSign(prev_, ':') && IsAnyWord(prevprev_, {"score", "rating", "verdict", "grade"})) ||
                       IsAnyWord(after, {"stars", "star", "rating"});
    if (!rated) return kNotRead;
    char first[kReadingSize];
    char second[kReadingSize];
    Convert2Cardinal(first, n_.text, 1);
    Convert2Cardinal(second, next2_.text, 1);
    if (WriteParts({first, "out", "of", second}, next2_.end) == 0) return 0;
    return static_cast<int32_t>(n_.consumed + next_.consumed + next2_.consumed);
  }

  // A cricket score, runs for wickets, before the overs or innings it took:
  // "245/6 after 50 overs" two hundred forty five for six.
  int32_t Innings() {
    if (!IsOneSign(next_, '/') || !TokenAttached(next_) || next2_.type != kTokenDigits || !TokenAttached(next2_) ||
        IsAllDigit(n_.text) == 0 || IsAllDigit(next2_.text) == 0 || std::atoi(next2_.text) > 10) {
      return kNotRead;
    }
    uint32_t at = AfterNext() + next2_.consumed;
    EngTPPToken ahead = next2_;
    for (int k = 0; k < 4; ++k) {
      ahead = After(ahead, at);
      if (!TokenExists(ahead) || ahead.type == kTokenMark) break;
      at += ahead.consumed;
      if (IsAnyWord(ahead, {"overs", "over", "innings", "declared", "dec", "wickets"})) return NumberPair("for");
    }
    return kNotRead;
  }

  // A video's lines with its p or i: "1080p" ten eighty p, "720p" seven
  // twenty p, "1080i".
  int32_t VideoLines() {
    if (!(TokenIs(next_, "p") || TokenIs(next_, "i")) || !TokenAttached(next_)) return kNotRead;
    if (!IsAnyOf(n_.text, {"240", "360", "480", "576", "720", "1080", "1440", "2160", "4320"})) return kNotRead;
    if ((next2_.type == kTokenLetters || next2_.type == kTokenDigits) && TokenAttached(next2_)) return kNotRead;
    char reading[kReadingSize];
    Convert2BrandNum(reading, n_.text);
    if (WriteParts({reading}, next_.end) == 0 ||
        InsertString2Sent(sentence_, next_.text, n_.start, next_.end, 'A', 'S', kCategoryNumber) == 0) {
      return 0;
    }
    return static_cast<int32_t>(n_.consumed + next_.consumed);
  }

  static bool IsAnyOf(const char* text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
      if (std::strcmp(text, word) == 0) return true;
    }
    return false;
  }

  // A hexadecimal number: "0x", then every digit and letter said one by
  // one ("0x01" zero x zero one, "0x1F" zero x one F).
  int32_t HexNumber() {
    if (std::strcmp(n_.text, "0") != 0 || !(TokenIs(next_, "x") || TokenIs(next_, "X")) || !TokenAttached(next_) ||
        !TokenAttached(next2_) || (next2_.type != kTokenDigits && next2_.type != kTokenLetters)) {
      return kNotRead;
    }
    std::string digits;
    uint32_t taken = n_.consumed + next_.consumed;
    uint32_t end = next_.end;
    for (EngTPPToken part = next2_; TokenAttached(part) && (part.type == kTokenDigits || part.type == kTokenLetters);
         part = After(part, taken)) {
      for (const char* p = part.text; *p != '\0'; ++p) {
        if (std::strchr("0123456789abcdefABCDEF", *p) == nullptr) return kNotRead;
      }
      digits += part.text;
      taken += part.consumed;
      end = part.end;
      if (digits.size() > 16) return kNotRead;
    }
    if (digits.empty()) return kNotRead;
    if (WriteParts({"zero"}, end) == 0 ||
        InsertString2Sent(sentence_, "x", n_.start, end, 'A', 'S', kCategoryNumber) == 0) {
      return 0;
    }
    for (const char c : digits) {
      const char one[2] = {static_cast<char>(TppIsDigit(c) ? c : c & ~0x20), '\0'};
      char word[kReadingSize] = {};
      if (TppIsDigit(c)) {
        Convert2Digit(word, one, 1, 1);
        if (WriteParts({word}, end) == 0) return 0;
      } else if (InsertString2Sent(sentence_, one, n_.start, end, 'A', 'S', kCategoryNumber) == 0) {
        return 0;
      }
    }
    return static_cast<int32_t>(taken);
  }

  // A television listing's hour on the two coasts, the second in Central
  // time: "9/8c" nine eight central.
  int32_t ListingHours() {
    if (!IsOneSign(next_, '/') || !TokenAttached(next_) || next2_.type != kTokenDigits || !TokenAttached(next2_) ||
        IsAllDigit(n_.text) == 0 || IsAllDigit(next2_.text) == 0 || n_.length > 2 || next2_.length > 2) {
      return kNotRead;
    }
    const EngTPPToken zone = After(next2_, AfterNext() + next2_.consumed);
    if (!(TokenIs(zone, "c") || TokenIs(zone, "C")) || !TokenAttached(zone)) return kNotRead;
    const EngTPPToken after = After(zone, AfterNext() + next2_.consumed + zone.consumed);
    if ((after.type == kTokenLetters || after.type == kTokenDigits) && after.blanks == 0) return kNotRead;
    const int first = std::atoi(n_.text);
    const int second = std::atoi(next2_.text);
    if (first < 1 || first > 12 || second < 1 || second > 12) return kNotRead;
    char east[kReadingSize];
    char central[kReadingSize];
    Convert2Cardinal(east, n_.text, 1);
    Convert2Cardinal(central, next2_.text, 1);
    if (WriteParts({east, central, "central"}, zone.end) == 0) return 0;
    return static_cast<int32_t>(n_.consumed + next_.consumed + next2_.consumed + zone.consumed);
  }

  // Two counts joined by a colon beside a word of ratios: "a 1:10
  // dilution" one to ten.
  int32_t Ratio() {
    if (!IsRatio(prevprev_, prev_, n_, next_, next2_, After(next2_, AfterNext() + next2_.consumed))) return kNotRead;
    return NumberPair("to");
  }

  // A count of things named in capitals, its x said times: "2 x AA
  // batteries" two times double A batteries, "3 x USB ports".
  int32_t CountTimes() {
    if (!IsTimesSign(next_) || next_.blanks != 1 || IsAllDigit(n_.text) == 0 || next2_.type != kTokenLetters ||
        next2_.blanks != 1 || next2_.length < 2) {
      return kNotRead;
    }
    for (const char* p = next2_.text; *p != '\0'; ++p) {
      if (!TppIsUpper(*p)) return kNotRead;
    }
    char reading[kReadingSize];
    Convert2Cardinal(reading, n_.text, 1);
    if (WriteParts({reading, "times"}, next_.end) == 0) return 0;
    return static_cast<int32_t>(n_.consumed + next_.consumed);
  }

  // A factor: an x joined to the number before a word, "10x faster",
  // "1.5x book value" ten times, one point five times.
  int32_t Factor() {
    if (!(TokenIs(next_, "x") || TokenIs(next_, "X")) || !TokenAttached(next_) || IsArithmeticNum(n_.text) == 0 ||
        next2_.type != kTokenLetters || next2_.blanks != 1 || !TppIsLower(next2_.text[0])) {
      return kNotRead;
    }
    char reading[kReadingSize];
    Convert2Cardinal(reading, n_.text, 1);
    if (WriteParts({reading, "times"}, next_.end) == 0) return 0;
    return static_cast<int32_t>(n_.consumed + next_.consumed);
  }

  static bool IsTimesSign(const EngTPPToken& token) {
    return TokenIs(token, "x") || TokenIs(token, "X") ||
           (token.length == 1 && static_cast<uint8_t>(token.text[0]) == 0xD7);
  }

  // Numbers joined by an 'x' or a sign of times, each with the same blanks
  // (none or one) around it: sizes, read with "by" ("3x4", "1920 x 1080",
  // "12 x 8 x 4"); a product before an equals sign with "times" ("3 x 4 =
  // 12"). Not "0x1F".
  int32_t Sizes() {
    // The first size may be a decimal ("4.5 x 3.2 m"), not a lone 0 ("0x1F").
    const bool whole = IsAllDigit(n_.text) != 0;
    if (!IsTimesSign(next_) || next_.blanks > 1 || (whole && n_.text[0] == '0') ||
        (!whole && IsDecimalFraction(n_.text) == 0)) {
      return kNotRead;
    }
    const uint32_t blanks = next_.blanks;
    constexpr int kMostNumbers = 4;
    EngTPPToken numbers[kMostNumbers] = {n_};
    int count = 1;
    uint32_t at = AfterNumber();
    EngTPPToken sign = next_;
    while (count < kMostNumbers && IsTimesSign(sign) && sign.blanks == blanks) {
      const EngTPPToken number = After(sign, at + sign.consumed);
      if (number.type != kTokenDigits || IsArithmeticNum(number.text) == 0 || number.blanks != blanks) break;
      numbers[count++] = number;
      at += sign.consumed + number.consumed;
      sign = After(number, at);
    }
    if (count < 2) return kNotRead;
    // A count of packs of a weight or a volume: "2 x 20mg tablets" two
    // times twenty milligrams, the measure left to its reader.
    char measure[kReadingSize];
    if (count == 2 && blanks == 1 && sign.type == kTokenLetters && TokenAttached(sign) &&
        ((IsUnitWord(sign.text, measure) && IsWeightOrVolume(measure)) || TokenIs(sign, "g"))) {
      char count_reading[kReadingSize];
      Convert2Cardinal(count_reading, n_.text, 1);
      if (WriteParts({count_reading, "times"}, next_.end) == 0) return 0;
      return static_cast<int32_t>(AfterNumber() + next_.consumed);
    }
    const char* between = IsOneSign(sign, '=') ? "times" : "by";
    uint32_t end = numbers[count - 1].end;
    // The abbreviated inches after the last size: "12 x 8 x 4 in.".
    const bool inches = TokenIs(sign, "in") && sign.blanks == 1 && IsOneSign(After(sign, at + sign.consumed), '.');
    if (inches) {
      end = sign.end;
      at += sign.consumed;
    }
    char reading[kReadingSize];
    for (int i = 0; i < count; ++i) {
      // Four digits read in pairs, as sizes are said: "1920 x 1080".
      Convert2Cardinal(reading, numbers[i].text, numbers[i].length == 4 && IsAllDigit(numbers[i].text) != 0 ? 0 : 1);
      if (WriteParts({i > 0 ? between : "", reading}, end) == 0) return 0;
    }
    if (inches && WriteParts({"inches"}, end) == 0) return 0;
    // A unit after the last size names them all: "2 x 4 ft." two by four
    // feet.
    char unit[kReadingSize];
    // Not "in" without its period: "3x4 in size".
    if (!inches && sign.type == kTokenLetters && sign.blanks <= 1 && !TokenIsI(sign, "in") &&
        IsUnitWord(sign.text, unit)) {
      if (WriteParts({unit}, sign.end) == 0) return 0;
      at += sign.consumed;
    } else if (TokenIs(sign, "m") && TokenAttached(sign) &&
               IsAnyWord(After(sign, at + sign.consumed), {"relay", "relays", "medley", "freestyle"})) {
      // A relay's legs and their length: "the 4x100m relay" four by one
      // hundred meter relay.
      if (WriteParts({"meter"}, sign.end) == 0) return 0;
      at += sign.consumed;
    } else if (TokenIs(sign, "m") && sign.blanks <= 1) {
      // A lone m after sizes is meters, which alone it could be no word of:
      // "4.5 x 3.2 m".
      if (WriteParts({"meters"}, sign.end) == 0) return 0;
      at += sign.consumed;
    }
    return static_cast<int32_t>(at);
  }

  // Two numbers joined by a slash without blanks: "24/7" twenty four seven.
  int32_t Joined() {
    if (!TokenAttached(next_) || !TokenAttached(next2_) || next2_.type != kTokenDigits ||
        IsAllDigit(next2_.text) == 0 || IsAllDigit(n_.text) == 0) {
      return kNotRead;
    }
    if (IsOneSign(next_, '/') && std::strcmp(n_.text, "24") == 0 && std::strcmp(next2_.text, "7") == 0) {
      return NumberPair("");
    }
    return kNotRead;
  }

  // The number, the word between (none when empty) and the number after the
  // sign, over the three tokens.
  int32_t NumberPair(const char* between) {
    char first[kReadingSize];
    char second[kReadingSize];
    Convert2Cardinal(first, n_.text, 1);
    Convert2Cardinal(second, next2_.text, 1);
    const uint32_t end = next2_.end;
    if (WriteParts({first, between, second}, end) == 0) return 0;
    return static_cast<int32_t>(n_.consumed + next_.consumed + next2_.consumed);
  }

  // A double quote attached to the number after no other: inches.
  int32_t Inches() {
    if (!IsOneSign(next_, '"') || !TokenAttached(next_)) return kNotRead;
    if (IsCloseQuotationMark(text_, static_cast<int32_t>(offset_)) != 0) return kNotRead;
    const bool height = IsArithmeticNum(prevprev_.text) != 0 && IsOneSign(prev_, '\'') && TokenAttached(prev_) &&
                        TokenAttached(n_);
    if (TokenExists(prev_) && TokenAttached(n_) && !height) return kNotRead;
    if (!TokenExists(next2_) || (IsPunctuation(next2_) && TokenAttached(next2_)) ||
        (!IsPunctuation(next2_) && !TokenAttached(next2_))) {
      return Measured(IsPluralNum(n_.text) != 0 ? "inches" : "inch", next_);
    }
    char reading[kReadingSize];
    Convert2Cardinal(reading, n_.text, 1);
    return Write(reading, n_.start, n_.end, n_.consumed);
  }

  // The number of an IEEE 802 network standard: "802.11" eight oh two dot
  // eleven, the letters of its amendment joined to it spelled ("802.11ac").
  int32_t NetworkStandard() {
    if (std::strncmp(n_.text, "802.", 4) != 0 || n_.text[4] == '\0' || IsAllDigit(n_.text + 4) == 0 ||
        std::strlen(n_.text + 4) > 2) {
      return kNotRead;
    }
    char unit[kReadingSize];
    if (next_.type == kTokenLetters && !TokenAttached(next_) && IsUnitWord(next_.text, unit)) return kNotRead;
    char part[kReadingSize] = {};
    Convert2Cardinal(part, n_.text + 4, 1);
    const std::string reading = std::string("eight oh two dot ") + part;
    const bool amendment = next_.type == kTokenLetters && TokenAttached(next_) && next_.length <= 2 &&
                           (!TokenExists(next2_) || !TokenAttached(next2_) || IsPunctuation(next2_));
    const uint32_t end = amendment ? next_.end : n_.end;
    if (InsertString2Sent(sentence_, reading.c_str(), n_.start, end, 'D', 'D', kCategoryNumber) == 0) return 0;
    if (!amendment) return static_cast<int32_t>(n_.consumed);
    for (uint32_t k = 0; k < next_.length; ++k) {
      const char letter[2] = {static_cast<char>(TppIsLower(next_.text[k]) ? next_.text[k] - 'a' + 'A' : next_.text[k]),
                              '\0'};
      if (InsertWord2Sent(sentence_, letter, n_.start, end, 'A', 'S', kCategoryNumber) == 0) return 0;
    }
    return static_cast<int32_t>(n_.consumed + next_.consumed);
  }

  // "in" joined to a number is inches ("12in"): the singular before the
  // noun it measures ("a 55in screen", a fifty five inch screen), else by
  // the number ("it is 12in wide").
  int32_t JoinedInches() {
    if (!TokenIs(next_, "in") || !TokenAttached(next_) || (TokenAttached(next2_) && !IsPunctuation(next2_))) {
      return kNotRead;
    }
    // "5in the queue": a blank left out before the preposition.
    for (const char* determiner : {"the", "a", "an", "his", "her", "my", "our", "their", "your", "its"}) {
      if (TokenIsI(next2_, determiner)) return kNotRead;
    }
    const bool before_noun = next2_.type == kTokenLetters && !TokenAttached(next2_) &&
                             !TokenIsI(next2_, "wide") && !TokenIsI(next2_, "long") && !TokenIsI(next2_, "tall") &&
                             !TokenIsI(next2_, "high") && !TokenIsI(next2_, "deep") && !TokenIsI(next2_, "thick") &&
                             !TokenIsI(next2_, "across") && !TokenIsI(next2_, "by") && !TokenIsI(next2_, "x") &&
                             !TokenIsI(next2_, "and") && !TokenIsI(next2_, "or") && !TokenIsI(next2_, "to") &&
                             !TokenIsI(next2_, "of") && !TokenIsI(next2_, "in");
    return Measured(before_noun || IsPluralNum(n_.text) == 0 ? "inch" : "inches", next_);
  }

  static bool IsAllLowerLetters(const EngTPPToken& token) {
    for (uint32_t k = 0; k < token.length; ++k) {
      if (!TppIsLower(token.text[k])) return false;
    }
    return token.length > 0;
  }

  // Writes the parts (a word or words each; empty ones left out) over the
  // span from the number to `end`: 0 when the record is full, else 1.
  int32_t WriteParts(std::initializer_list<const char*> parts, uint32_t end) {
    for (const char* part : parts) {
      if (part[0] != '\0' && InsertString2Sent(sentence_, part, n_.start, end, 'D', 'D', kCategoryNumber) == 0) {
        return 0;
      }
    }
    return 1;
  }

  // The number and its unit word, over the number and the mark.
  int32_t Measured(const char* unit, const EngTPPToken& mark) {
    char reading[kReadingSize];
    Convert2Cardinal(reading, n_.text, 1);
    if (WriteParts({reading, unit}, mark.end) == 0) return 0;
    return static_cast<int32_t>(n_.consumed + mark.consumed);
  }

  // "won the game 3-2": three to two.
  int32_t Score() {
    if (TokenExists(prev_) && !(prev_.type == kTokenLetters && !TokenAttached(n_))) return kNotRead;
    if (!(IsOneSign(next_, ':') || IsOneSign(next_, '-')) || !TokenAttached(next_)) return kNotRead;
    const uint32_t taken = n_.consumed + next_.consumed + next2_.consumed;
    if (next2_.type != kTokenDigits || IsAllDigit(next2_.text) == 0 || !TokenAttached(next2_) ||
        EngTPP_IsScore_CLUE(sentence_, text_, offset_, 'B', taken) != 1) {
      return Default();
    }
    return NumberPair("to");
  }

  // Three or four digits after a capitalised word inside the sentence name
  // a model, a room, a route, a flight or a year that ends a name, said in
  // pairs: "Boeing 747" seven forty seven, "Room 101" one oh one, "Flight
  // 1549" fifteen forty nine, "the Human Rights Act 1998" nineteen ninety
  // eight. Not round hundreds of three digits ("the Fortune 500"), not after
  // a word opening the sentence ("Over 300 came"), and not before a plural
  // word, which makes it a count ("Bill 300 dollars").
  bool AfterNameWord() const {
    if ((n_.length != 3 && n_.length != 4) || IsAllDigit(n_.text) == 0 || n_.text[0] == '0' || n_.blanks != 1) {
      return false;
    }
    if (n_.length == 3 && n_.text[1] == '0' && n_.text[2] == '0') return false;
    if (prev_.type != kTokenLetters || prev_.length < 2 || !TppIsUpper(prev_.text[0])) return false;
    // The word opening a sentence must be a noun or a name ("Room 101
    // is"), not a word of quantity ("Over 300 came", "About 150").
    const bool opening = !TokenExists(prevprev_) || prevprev_.type == kTokenMark ||
                         prevprev_.type == kTokenParagraph || IsOneSign(prevprev_, '.') ||
                         IsOneSign(prevprev_, '"') || IsOneSign(prevprev_, ':');
    if (opening) {
      // Four digits after a name that opens the sentence are its year too
      // ("Tokyo 2020 was delayed"), but not after a word of quantity.
      const int32_t word_class = WordClassOf(prev_.text, &sentence_->cache);
      const bool name = word_class == kWordClassNoun || word_class == kWordClassProperNoun;
      const bool quantity = IsAnyWord(prev_, {"about", "over", "under", "nearly", "almost", "around", "some", "only",
                                              "just", "roughly", "approximately", "exactly", "more", "less", "fewer",
                                              "all", "another", "every", "each"});
      if (!name && (n_.length != 4 || quantity)) return false;
    }
    // A year after the name of a law is no count whatever follows it ("the
    // Sale of Goods Act 1979 covers it").
    if (n_.length == 4 && NamedByYear(prev_)) return true;
    // A plural after it makes a count; a verb's -s does not ("Tokyo 2020
    // was delayed", "Room 101 is").
    if (next_.type == kTokenLetters && next_.blanks > 0 && TppIsLower(next_.text[0]) && next_.length > 2 &&
        next_.text[next_.length - 1] == 's' &&
        !IsAnyWord(next_, {"was", "has", "does", "says", "goes", "gets", "makes", "takes", "starts", "opens", "begins",
                           "ends", "runs", "comes", "sees", "remains", "seems"})) {
      return false;
    }
    return true;
  }

  // Model and brand numbers ("F-16", "B52"), short telephone numbers after a
  // clue ("call 911") and five-digit numbers of a street address.
  int32_t ModelOrDefault() {
    char reading[kReadingSize] = {};
    const bool capital_after = next_.type == kTokenLetters && TppIsUpper(next_.text[0]) && TokenAttached(next_);
    // A standard's number after its series letter and a point: "X.509",
    // "H.264".
    const bool standard = prevprev_.type == kTokenLetters && prevprev_.length == 1 && TppIsUpper(prevprev_.text[0]) &&
                          IsOneSign(prev_, '.') && TokenAttached(prev_) && IsAllDigit(n_.text) != 0;
    const bool after_model = TokenAttached(n_) && TokenExists(prev_) &&
                             ((prevprev_.type == kTokenLetters && IsOneSign(prev_, '-') && TokenAttached(prev_)) ||
                              prev_.type == kTokenLetters || standard);
    // A PIN digit by digit: "my PIN is 4821", "PIN 0000".
    if (n_.length >= 4 && n_.length <= 8 && IsAllDigit(n_.text) != 0 &&
        (TokenIs(prev_, "PIN") || (TokenIsI(prev_, "is") && TokenIs(prevprev_, "PIN")))) {
      Convert2Digit(reading, n_.text, 1, 1);
      return WriteNumber(reading);
    }
    // An emergency number after a service's initials or a word of calling,
    // digit by digit: "NHS 111", "call 999"; not a count ("played 112 games").
    const bool service = prev_.type == kTokenLetters && TppIsUpper(prev_.text[0]) && prev_.length >= 2 &&
                         TppIsUpper(prev_.text[1]);
    if (IsAnyOf(n_.text, {"111", "999", "911", "112"}) && !TokenAttached(n_) &&
        (service || IsAnyWord(prev_, {"call", "calls", "called", "dial", "dialled", "dialed", "ring", "rang", "phone",
                                      "phoned", "text", "texted"}))) {
      Convert2Digit(reading, n_.text, 1, 0);
      return WriteNumber(reading);
    }
    if (capital_after || after_model || AfterNameWord()) {
      Convert2BrandNum(reading, n_.text);
      return WriteNumber(reading);
    }
    if (HouseNumber()) {
      // A house number before its street's name: "742 Evergreen Terrace"
      // seven forty two.
      Convert2AddressNum_USA(reading, n_.text);
      return WriteNumber(reading);
    }
    if (n_.length == 5 && IsAllDigit(n_.text) != 0 &&
        (TokenIsI(prev_, "ZIP") || TokenIsI(prev_, "code") ||
         (TokenIsI(prev_, "is") && (TokenIsI(prevprev_, "ZIP") || TokenIsI(prevprev_, "code"))))) {
      // A code of five digits ("ZIP 90210", "zip code is 90210"): digit by
      // digit.
      Convert2Digit(reading, n_.text, 1, 0);
      return WriteNumber(reading);
    }
    if (prev_.type == kTokenLetters && n_.blanks <= 1) {
      if (n_.length == 3 &&
          EngTPP_IsTelePhone_CLUE(sentence_, text_, offset_, kClueBoth, n_.consumed, nullptr) == 1) {
        Convert2Digit(reading, n_.text, 0, 0);
        return WriteNumber(reading);
      }
      const EngTPPWord* last = sentence_->word_count > 0 ? &sentence_->words[sentence_->word_count - 1] : nullptr;
      if (n_.length == 5 && last != nullptr && last->end == prev_.end &&
          last->address_mark == kAddressMarkCityName) {
        Convert2AddressNum_USA(reading, n_.text);
        return WriteNumber(reading);
      }
    }
    return Default();
  }

  int32_t Default() {
    char reading[kReadingSize];
    Convert2Cardinal(reading, n_.text, YearContext() ? 0 : 1);
    return WriteNumber(reading);
  }

  // A reading over the number's span; a plural number marks its last word.
  int32_t WriteNumber(const char* reading) {
    const int32_t written = Write(reading, n_.start, n_.end, n_.consumed);
    if (written > 0 && IsPluralNum(n_.text) != 0 && sentence_->word_count > 0) {
      sentence_->words[sentence_->word_count - 1].address_mark = kAddressMarkPluralNumber;
    }
    return written;
  }

  int32_t Write(const char* reading, uint32_t start, uint32_t end, uint32_t taken) {
    if (InsertString2Sent(sentence_, reading, start, end, 'D', 'D', kCategoryNumber) == 0) return 0;
    return static_cast<int32_t>(taken);
  }

  EngTPPSent* sentence_;
  const char* text_;
  uint32_t offset_;
  EngTPPToken prevprev_{};
  EngTPPToken prev_{};
  EngTPPToken n_{};
  EngTPPToken next_{};
  EngTPPToken next2_{};
};

}  // namespace

// Two counts joined by a colon that are a ratio, not a time: a word of
// ratios next to them ("a 1:10 dilution", "the ratio of 1:50", "a 16:9
// aspect"). Elsewhere "2:1" may be a score or a degree's class (two one).
bool IsRatio(const EngTPPToken& prevprev, const EngTPPToken& prev, const EngTPPToken& first,
             const EngTPPToken& colon, const EngTPPToken& second, const EngTPPToken& after) {
  if (first.type != kTokenDigits || IsAllDigit(first.text) == 0 || first.length > 3 || !IsOneSign(colon, ':') ||
      colon.blanks != 0 || second.type != kTokenDigits || IsAllDigit(second.text) == 0 || second.blanks != 0 ||
      second.length > 3) {
    return false;
  }
  const auto ratio_word = [](const EngTPPToken& token) {
    for (const char* word : {"ratio", "ratios", "dilution", "mix", "mixture", "scale", "aspect", "odds", "solution"}) {
      if (TokenIsI(token, word)) return true;
    }
    return false;
  };
  return ratio_word(prev) || ratio_word(prevprev) || ratio_word(after);
}

// Words of waiting and of intervals before a count joined to an s, which
// make it seconds rather than a decade: "wait 30s", "every 5s", "the
// timeout to 30s".
bool CountsSeconds(const EngTPPToken& prevprev, const EngTPPToken& prev) {
  const auto any = [](const EngTPPToken& token, std::initializer_list<const char*> words) {
    for (const char* word : words) {
      if (TokenIsI(token, word)) return true;
    }
    return false;
  };
  return any(prev, {"wait", "waits", "waited", "every", "after", "sleep", "sleeps", "delay", "timeout", "interval",
                    "poll", "retry", "within", "takes", "took", "lasts", "lasted"}) ||
         (TokenIsI(prev, "to") && any(prevprev, {"timeout", "delay", "interval", "TTL", "limit"}));
}

int32_t EngTPP_IsNumber(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  if (token->length == 0) return -1;
  NumberReader reader(sentence, text, offset);
  if (token->type == kTokenLetters) return reader.Roman(*token);
  if (token->type != kTokenDigits) return -1;
  return reader.Digits(*token);
}

int32_t EngTPP_IsScore_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side,
                            uint32_t position) {
  if (side == kClueRight || side == kClueBoth) {
    char after[2][kTokenTextSize] = {};
    const char* words[2] = {};
    int32_t count = 0;
    uint32_t at = position;
    for (; count < 2; ++count) {
      EngTPPToken token;
      const uint32_t taken =
          GetEojeolSameType(&token, text + at, offset + at, kScanGeneral, sentence->user_dict, text - offset);
      if (taken == 0 || token.type == kTokenParagraph || token.type == kTokenEnd) break;
      zr_strcpy(after[count], token.text);
      words[count] = after[count];
      at += taken;
    }
    if (count > 0 && BinSearchClueTable(ENGTPP_SCORE_CLUE_TBL, words, ENGTPP_SCORE_CLUE_TBLLEN, 'I', count) >= 0) {
      return 1;
    }
  }
  if (side == kClueLeft || side == kClueBoth) {
    const PrevTokens before = GetPrevTokens(text, offset, 2, kScanGeneral);
    const char* words[2] = {before.prev.text, before.prevprev.text};
    if (BinSearchClueTable(ENGTPP_SCORE_CLUE_TBL, words, ENGTPP_SCORE_CLUE_TBLLEN, 'I', 2) >= 0) return 1;
  }
  return 0;
}

void ReadNumeralAfterName(char* out, const char* before, const char* numeral, int32_t value) {
  // Words after which a numeral counts: "World War II" two.
  static constexpr const char* kCounting[] = {
      "Act",     "Apollo",  "Appendix", "Article", "Book",    "Bowl",     "Category", "Chapter", "Class",
      "Division", "Episode", "Figure",  "Form",    "Game",    "Grade",    "Level",    "Mark",    "Model",
      "Part",    "Phase",   "Round",    "Scene",   "Schedule", "Section", "Series",   "Stage",   "Starcraft",
      "Table",   "Tier",    "Title",    "Type",    "Unit",    "Version",  "Volume",   "War",
  };
  bool counting = false;
  for (const char* word : kCounting) counting = counting || zr_strcasecmp(before, word) == 0;
  if (!counting && std::strlen(numeral) >= 2 && value >= 2) {
    zr_strcpy(out, "the");
    ReadOrdinalNum(out, value, kScaleLow, 0);
  } else {
    Convert2Cardinal(out, std::to_string(value).c_str(), 1);
  }
}

void ReadNumeralAfterWord(char* out, const char* before, const char* numeral, int32_t value, BCache* cache) {
  const int32_t word_class = WordClassOf(before, cache);
  if (word_class != 0 && word_class != kWordClassProperNoun) {
    Convert2Cardinal(out, std::to_string(value).c_str(), 1);
  } else {
    ReadNumeralAfterName(out, before, numeral, value);
  }
}

int32_t LargeRomanNumeral(const char* text) {
  if (text == nullptr) return -1;
  const size_t length = std::strlen(text);
  if (length < 2 || length > 12) return -1;
  // Thousands, hundreds, tens and units, each in its one written form.
  static constexpr const char* kDigits[4][10] = {
      {"", "M", "MM", "MMM", "", "", "", "", "", ""},
      {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
      {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
      {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
  };
  static constexpr int32_t kPlace[4] = {1000, 100, 10, 1};
  int32_t value = 0;
  const char* p = text;
  for (int place = 0; place < 4; ++place) {
    // The longest form that the text goes on with.
    int best = 0;
    size_t best_length = 0;
    for (int d = 1; d < 10; ++d) {
      const size_t n = std::strlen(kDigits[place][d]);
      if (n > best_length && std::strncmp(p, kDigits[place][d], n) == 0) {
        best = d;
        best_length = n;
      }
    }
    value += best * kPlace[place];
    p += best_length;
  }
  if (*p != '\0' || value <= 20) return -1;
  // Letters that also spell words and sizes are left alone: a numeral
  // above XX holds I, V or X, and one of L, C, D or M has three letters or
  // more ("XL", "DC", "MDC" are not read).
  const bool small = std::strpbrk(text, "IVX") != nullptr;
  const bool large = std::strpbrk(text, "LCDM") != nullptr;
  if (!small || (large && length < 3)) return -1;
  return value;
}

int32_t GetExactRomanNumeral(const char* text) {
  if (text == nullptr) return -1;
  static constexpr const char* kNumerals[] = {"I",    "II",   "III",   "IV",  "V",   "VI",  "VII",
                                              "VIII", "IX",   "X",     "XI",  "XII", "XIII", "XIV",
                                              "XV",   "XVI",  "XVII",  "XVIII", "XIX", "XX"};
  for (size_t i = 0; i < std::size(kNumerals); ++i) {
    if (std::strcmp(text, kNumerals[i]) == 0) return static_cast<int32_t>(i) + 1;
  }
  const auto first = static_cast<uint8_t>(text[0]);
  if (first == 0xA5 && text[1] != '\0' && text[2] == '\0') {
    const auto second = static_cast<uint8_t>(text[1]);
    if (second >= 0xB0 && second <= 0xB9) return second - 0xB0 + 1;
  }
  return -1;
}

}  // namespace qx::eng
