// The Korean say-as converters of the VoiceXML and SAPI keys, and the older
// converters of the same family (substitution, name, measure, duration).
#include <cstring>
#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/kor/preprocess/markup_sayas.h"
#include "lang/kor/preprocess/markup_sayas_internal.h"
#include "lang/kor/preprocess/unit_tables.h"

namespace qx::kor {

using sayas::Char;
using sayas::IsDigit;
using sayas::IsLetter;
using sayas::OnlyBlanks;
using sayas::Out;
using sayas::ReadChar;
using sayas::Run;
using sayas::Value;
using sayas::Work;

namespace {

// clang-format off
constexpr const char* kYes = "\xBF\xB9" /* 예 */;
constexpr const char* kNo = "\xBE\xC6\xB4\xCF\xBF\xE4" /* 아니요 */;
constexpr const char* kMorning = "\xBF\xC0\xC0\xFC" /* 오전 */;
constexpr const char* kAfternoon = "\xBF\xC0\xC8\xC4" /* 오후 */;
// clang-format on
// The bytes a body of the number converter may hold.
constexpr int32_t kBodyBytes = 1024;
// Characters of the normalised older duration.
constexpr int32_t kOldDurationChars = 27;
// Bytes of a converter name built from a format.
constexpr int32_t kNameBytes = 80;

// A one-byte character has code 0, which none of the code lists in these converters contains, so
// it matches nothing here and needs its own test on ascii.
bool IsOneOf(uint16_t code, std::initializer_list<uint16_t> codes) {
  for (const uint16_t c : codes) {
    if (c == code) return true;
  }
  return false;
}

// ReadChar folds full-width digits and letters into ascii but not punctuation, so the two-byte
// forms have to be matched by code.
bool IsPeriod(const Char& c) { return (c.bytes == 1 && c.ascii == '.') || IsOneOf(c.code, {0xA1A3, 0xA3AE}); }
bool IsComma(const Char& c) { return (c.bytes == 1 && c.ascii == ',') || c.code == 0xA3AC; }
// A Latin letter (one-byte or full-width) or a syllable: never a symbol.
bool IsWordCharacter(const Char& c) { return IsLetter(c.ascii) || sayas::IsSyllable(c); }

// Reads up to the first non-digit; an empty text gives 0. The value saturates so that a long run
// cannot overflow: once it has reached 99999, a further digit turns it into 999999, which stays
// there and fails the range checks of the callers.
int32_t DigitsValue(const char* digits) {
  int32_t value = 0;
  for (const char* p = digits; IsDigit(*p); ++p) value = value >= 99999 ? 999999 : value * 10 + (*p - '0');
  return value;
}

}  // namespace

// ---------------------------------------------------------- vxml:boolean

int32_t qxml_new_sayas_vxml_boolean(char* content, char* out, int32_t capacity, char* /*format*/, char* /*detail*/) {
  // Collects one word and compares it without regard to case, so full-width letters, folded by
  // ReadChar, match as well. A false return from the lambda makes Run replace whatever was written
  // with the original text and return -1.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    // The letters of the word; blanks may only trail, and a word longer than
    // the work buffer is no boolean.
    Work<sayas::kWorkChars> letters;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        // A blank is accepted only as the start of the tail: "true  " passes, while "tr ue" is
        // refused.
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      // A syllable, digit or symbol fails the letter test, since ascii is '\0' for anything
      // two-byte that was not folded.
      if (!IsLetter(c.ascii) || !letters.Put(c.ascii)) return false;
      p += c.bytes;
    }
    if (zr_strcasecmp(letters.c_str(), "true") == 0) return writer.Element("boolean", kYes);
    if (zr_strcasecmp(letters.c_str(), "false") == 0) return writer.Element("boolean", kNo);
    return false;
  });
}

// ---------------------------------------------------------- vxml:date

int32_t qxml_new_sayas_vxml_date(char* content, char* out, int32_t capacity, char* /*format*/, char* /*detail*/) {
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    Work<sayas::kWorkChars> work;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      char kept = 0;
      if (IsDigit(c.ascii)) {
        kept = c.ascii;
      } else if ((c.bytes == 1 && c.ascii == '?') || c.code == 0xA3BF) {
        kept = '?';
      } else {
        return false;
      }
      if (!work.Put(kept)) return false;
      p += c.bytes;
    }
    // The work buffer holds more than a date needs, so a longer run of digits gets this far and
    // has to be refused here, before the fixed offsets below are used.
    if (work.length() != 8) return false;
    // A field beginning with '?' is left unknown ("0"); any other is digits.
    char fields[3][5] = {};
    const int32_t starts[3] = {0, 4, 6};
    const int32_t widths[3] = {4, 2, 2};
    for (int32_t f = 0; f < 3; ++f) {
      const char* field = work.c_str() + starts[f];
      // The first character decides for the whole field: "?5" counts as unknown, but "1?" reaches
      // the digit test below and refuses the date.
      if (field[0] == '?') continue;
      for (int32_t i = 0; i < widths[f]; ++i) {
        if (!IsDigit(field[i])) return false;
        // The widest field has four digits in a row of five bytes, so the zero initialisation
        // supplies the terminating NUL.
        fields[f][i] = field[i];
      }
    }
    return sayas::WriteDate(writer, fields[0], fields[1], fields[2]);
  });
}

// ---------------------------------------------------------- vxml:digits, vxml:number

int32_t qxml_new_sayas_vxml_digits(char* content, char* out, int32_t capacity, char* /*format*/, char* /*detail*/) {
  // Keeps digits and periods and drops commas, so "1,2.3" gives the body "12.3". A blank may only
  // trail.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    // The element is opened before the content has been checked. That is allowed because any later
    // false return lets Refuse overwrite the partial output from its start.
    if (!writer.Open("number:s")) return false;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii)) {
        if (!writer.Put(c.ascii)) return false;
      } else if (IsPeriod(c)) {
        if (!writer.Put('.')) return false;
      } else if (!IsComma(c)) {
        return false;
      }
      p += c.bytes;
    }
    return writer.Close();
  });
}

int32_t qxml_new_sayas_vxml_number(char* content, char* out, int32_t capacity, char* /*format*/, char* /*detail*/) {
  // Differs from the digits converter in its element type and in its symbols: signs are kept as
  // well, and the period must be the one-byte form. Commas are dropped, so "-1,234.5" becomes
  // "-1234.5".
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    if (!writer.Open("number:d")) return false;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii) || (c.bytes == 1 && (c.ascii == '+' || c.ascii == '-' || c.ascii == '.'))) {
        if (!writer.Put(c.ascii)) return false;
      } else if (!IsComma(c)) {
        return false;
      }
      p += c.bytes;
    }
    return writer.Close();
  });
}

// ---------------------------------------------------------- vxml:currency

int32_t qxml_new_sayas_vxml_currency(char* content, char* out, int32_t capacity, char* /*format*/, char* /*detail*/) {
  // Builds an optional three-letter currency code followed by the amount, ignoring blanks wherever
  // they stand: "USD 1,000" becomes "USD1000". The text goes through a work buffer because the
  // code must be looked up on its own before the amount is added.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    Work<sayas::kWorkChars> work;
    int32_t letters = 0;
    for (const char* p = text; *p != '\0';) {
      const int32_t blank = KorTPP_IsBlank(p);
      if (blank > 0) {
        p += blank;
        continue;
      }
      const Char c = ReadChar(p);
      char kept = 0;
      if (IsLetter(c.ascii)) {
        // A currency code: letters only as the first three characters.
        if (work.length() != letters || letters >= 3) return false;
        ++letters;
        kept = c.ascii;
      } else {
        if (letters > 0 && work.length() == letters) {
          // Runs at the first non-letter, while work still holds the code and nothing else; after
          // the Put below the lookup would see the amount too. "US1" is refused for its two
          // letters, and an amount without letters skips the check.
          if (letters != 3 || IsStr(aszCurrencyEng, work.c_str()) < 0) return false;
        }
        if (IsDigit(c.ascii)) {
          kept = c.ascii;
        } else if ((c.bytes == 1 && c.ascii == '-') || c.code == 0xA3AD) {
          kept = '-';
        } else if (IsPeriod(c)) {
          kept = '.';
        } else if (IsComma(c)) {
          p += c.bytes;
          // Goes round the Put below, because kept is still 0 here and would be stored as a NUL
          // inside the text, cutting it short for readers of c_str().
          continue;
        } else {
          return false;
        }
      }
      if (!work.Put(kept)) return false;
      p += c.bytes;
    }
    return writer.Element("currency", work.c_str());
  });
}

// ---------------------------------------------------------- vxml:phone

int32_t qxml_new_sayas_vxml_phone(char* content, char* out, int32_t capacity, char* /*format*/, char* /*detail*/) {
  // Writes the digits straight into the element and turns an extension mark into a dash:
  // "5551234x99" gives "5551234-99". Other symbols, a dash in the content included, refuse it.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    if (!writer.Open("telephone")) return false;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii)) {
        if (!writer.Put(c.ascii)) return false;
      } else if (c.ascii == 'x') {  // the extension, also the full-width form
        if (!writer.Put('-')) return false;
      } else {
        return false;
      }
      p += c.bytes;
    }
    // An 'x' with no digits after it leaves a dash at the end. It has to go before Close, since
    // Drop removes just the last byte written.
    if (writer.Last() == '-') writer.Drop();
    return writer.Close();
  });
}

// ---------------------------------------------------------- vxml:time

int32_t qxml_new_sayas_vxml_time(char* content, char* out, int32_t capacity, char* /*format*/, char* /*detail*/) {
  // Expects four clock digits and at most one more character, which may select the half of the day
  // or the 24-hour form: "0230p" gives the afternoon prefix followed by 02:30.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    Work<sayas::kTimeWorkChars> work;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii) || IsLetter(c.ascii)) {
        if (!work.Put(c.ascii)) return false;
      } else if (((c.bytes == 1 && c.ascii == '?') || c.code == 0xA3BF) && work.length() >= 4) {
        // an unknown part after the clock: passed over
      } else {
        return false;
      }
      p += c.bytes;
    }
    const char* s = work.c_str();
    // The loop above accepts letters and digits in any order, so the shape is settled here and in
    // the digit test below, before the characters are used as numbers.
    if (work.length() < 4 || work.length() > 5) return false;
    for (int32_t i = 0; i < 4; ++i) {
      if (!IsDigit(s[i])) return false;
    }
    const int32_t hours = (s[0] - '0') * 10 + (s[1] - '0');
    const int32_t minutes = (s[2] - '0') * 10 + (s[3] - '0');
    const char* prefix = "";
    // Exclusive upper bound of the hour. 13 allows 0 to 12 after 'a' or 'p', 25 allows 0 to 24
    // after 'h', and 100 lies above any two-digit number, so otherwise the hour is not limited.
    // With four characters s[4] is the terminating NUL and matches no letter.
    int32_t hour_limit = 100;
    if (s[4] == 'a' || s[4] == 'p') {
      prefix = s[4] == 'a' ? kMorning : kAfternoon;
      hour_limit = 13;
    } else if (s[4] == 'h') {
      hour_limit = 25;
    }
    if (hours >= hour_limit || minutes >= 60) return false;
    const char clock[6] = {s[0], s[1], ':', s[2], s[3], '\0'};
    return writer.Open("time") && writer.Put(prefix) && writer.Put(clock) && writer.Close();
  });
}

// ---------------------------------------------------------- the SAPI converters

int32_t vxml_sayas_date(char* content, char* out, int32_t capacity, const char* name) {
  const char* n = Value(name);
  // First reduces the text to digit groups parted by single slashes, then reads the groups in the
  // field order that the name spells out. Month and day ranges are left to WriteDate.
  return Run(content, out, capacity, [n](const char* text, Out& writer) {
    Work<sayas::kWorkChars> work;
    for (const char* p = text; *p != '\0';) {
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii)) {
        if (!work.Put(c.ascii)) return false;
      } else if (IsWordCharacter(c)) {
        return false;
      } else if (work.length() > 0 && work.Last() != '/') {
        // Any run of symbols or blanks becomes one slash, and none is stored at the start: "2024.
        // 3. 5." becomes "2024/3/5/", whose last slash is dropped after the loop.
        if (!work.Put('/')) return false;
      }
      p += c.bytes;
    }
    if (work.Last() == '/') work.Drop();
    const int32_t length = work.length();
    const bool separated = std::strchr(work.c_str(), '/') != nullptr;
    // Width handed to GetNum for the year, chosen from the length of the normalised text, slashes
    // included. It stays 0 for a name that none of the branches below knows.
    int32_t year_width = 0;
    if (std::strcmp(n, "date:dmy") == 0 || std::strcmp(n, "date:mdy") == 0 || std::strcmp(n, "date:ymd") == 0) {
      // With three fields, "5/3/24" has 6 characters and gets width 2, while "5/3/2024" has 8 and
      // gets 4.
      year_width = length > (separated ? 7 : 5) ? 4 : 2;
    } else if (std::strcmp(n, "date:my") == 0 || std::strcmp(n, "date:ym") == 0) {
      // With month and year alone, "3/24" has 4 characters and gets width 2, while "3/2024" has 6
      // and gets 4.
      year_width = length > (separated ? 5 : 4) ? 4 : 2;
    } else if (std::strcmp(n, "date:y") == 0) {
      year_width = 4;
    } else if (std::strcmp(n, "date") == 0) {
      if (separated) {
        // Without a stated order the year may be absent: "2024/3/5" has 8 characters and gets 4,
        // "24/3/5" has 6 and gets 2, and "3/5" is too short for a year and gets 0.
        year_width = length > 7 ? 4 : length >= 6 ? 2 : 0;
      } else {
        year_width = length > 5 ? 4 : length == 5 ? 2 : 0;
      }
    }
    char year[sayas::kWorkChars + 1] = {};
    char month[3] = {};
    char day[3] = {};
    const char* at = work.c_str();
    int32_t value = 0;
    // A four-character name means the default order. A longer one is read from its fifth
    // character, the colon, which matches no field letter and is passed over.
    const char* order = std::strlen(n) == 4 ? "ymd" : std::strlen(n) > 4 ? n + 4 : "";
    for (const char* f = order; *f != '\0'; ++f) {
      if (*f == 'd') at += GetNum(at, &value, day, 2);
      if (*f == 'm') at += GetNum(at, &value, month, 2);
      if (*f == 'y') at += GetNum(at, &value, year, year_width);
    }
    // Text left after the last field refuses the date. This also stops a name without field
    // letters, such as "date:", because none of the digits have been consumed then.
    if (*at != '\0') return false;
    return sayas::WriteDate(writer, year, month, day);
  });
}

namespace {

// A leading or trailing word of the SAPI time: its bytes (not followed by a
// letter) and, for the day-half words, the prefix; 0 when none stands there.
int32_t SapiTimeWord(const char* text, const char** prefix) {
  static constexpr struct {
    const char* word;
    const char* prefix;
  } kWords[] = {{"o'clock", nullptr}, {"noon", nullptr}, {"a.m.", "am"}, {"p.m.", "pm"}, {"am", "am"}, {"pm", "pm"}};
  for (const auto& w : kWords) {
    const auto n = static_cast<int32_t>(std::strlen(w.word));
    // Comparison ignores case. The test on the next character keeps a word from matching the start
    // of a longer one: "am10" matches "am", "amx" does not.
    if (zr_strncasecmp(text, w.word, static_cast<uint32_t>(n)) == 0 && !IsLetter(text[n])) {
      // Words without a day half leave the caller's prefix alone, so in "am 10 o'clock" the
      // morning prefix set by the first word survives the last one.
      if (w.prefix != nullptr) *prefix = w.prefix[0] == 'a' ? kMorning : kAfternoon;
      return n;
    }
  }
  return 0;
}

// One field of the SAPI time: separators skipped, at most two digits.
void ReadSapiField(const char** at, char* digits) {
  while (**at == ':' || **at == '.') ++*at;
  // Stopping at two digits lets an unseparated "1030" split into 10 and 30 over two calls. Without
  // a digit the field is left empty; the buffer needs three bytes.
  int32_t n = 0;
  while (n < 2 && IsDigit(**at)) digits[n++] = *(*at)++;
  digits[n] = '\0';
}

}  // namespace

// Normalises the text into a work buffer, then parses it from left to right: an optional leading
// word, the fields, an optional trailing word. The result has three fields, with missing ones as
// "0": "10:30 pm" gives the afternoon prefix followed by 10:30:0.
int32_t vxml_sayas_time(char* content, char* out, int32_t capacity, const char* name) {
  const char* n = Value(name);
  return Run(content, out, capacity, [n](const char* text, Out& writer) {
    Work<sayas::kTimeWorkChars> work;
    bool digits_before = false;
    bool blank_after_digits = false;
    for (const char* p = text; *p != '\0';) {
      const int32_t blank = KorTPP_IsBlank(p);
      if (blank > 0) {
        // Blanks are not stored, so digits on either side of one would run together. The flag
        // makes a later digit refuse the text: "10 30" fails, while "am 10:30" and "10:30 pm"
        // pass.
        if (digits_before) blank_after_digits = true;
        p += blank;
        continue;
      }
      const Char c = ReadChar(p);
      bool put = true;
      if (IsDigit(c.ascii)) {
        if (blank_after_digits) return false;
        digits_before = true;
        put = work.Put(c.ascii);
      } else if (IsLetter(c.ascii) || (c.bytes == 1 && (c.ascii == '"' || c.ascii == '\'' || c.ascii == '.'))) {
        // Quotes and periods are kept as they are because the parser below needs them, for the
        // words "a.m." and "o'clock" and for the minute and second marks. Other symbols turn into
        // a colon.
        put = work.Put(c.ascii);
      } else if (sayas::IsSyllable(c)) {
        return false;
      } else if (work.length() > 0 && work.Last() != ':') {
        put = work.Put(':');
      }
      if (!put) return false;
      p += c.bytes;
    }
    if (work.Last() == ':') work.Drop();
    const char* at = work.c_str();
    const char* prefix = "";
    if (IsLetter(*at)) {
      const int32_t word = SapiTimeWord(at, &prefix);
      // Text that starts with a letter must start with a known word; other letters are refused
      // before any field is read.
      if (word == 0) return false;
      at += word;
    }
    char h[3] = {};
    char m[3] = {};
    char s[3] = {};
    if (std::strlen(n) >= 5) {
      // A name of five or more characters gives the field order from its fifth character on.
      // Characters other than h, m and s are ignored.
      for (const char* f = n + 4; *f != '\0'; ++f) {
        if (*f == 'h') ReadSapiField(&at, h);
        if (*f == 'm') ReadSapiField(&at, m);
        if (*f == 's') ReadSapiField(&at, s);
      }
    } else {
      // Without a field order the first number is taken as the hour until the mark after it says
      // otherwise.
      ReadSapiField(&at, h);
      if (*at == '"') {  // the number was seconds
        // Copies the digits with their NUL, then empties the hour, which the default below turns
        // into "0": 45" becomes 0:0:45.
        std::memcpy(s, h, sizeof s);
        h[0] = '\0';
        ++at;
      } else if (*at == '\'') {  // minutes, then seconds and a closing mark
        // Same move for minutes: 5'30" ends as 0:5:30, and the closing mark may be missing. The
        // quote in "o'clock" does not lead here, because the character after the number is then
        // the 'o'.
        std::memcpy(m, h, sizeof m);
        h[0] = '\0';
        ++at;
        ReadSapiField(&at, s);
        if (*at == '"') ++at;
      } else {
        ReadSapiField(&at, m);
        ReadSapiField(&at, s);
      }
    }
    while (*at == ':' || *at == '.') ++at;
    if (*at != '\0') {
      // What remains must be one known word reaching the end of the text, so a third digit in a
      // field or any second word refuses the time. A day half found here replaces one found at the
      // start.
      const int32_t word = SapiTimeWord(at, &prefix);
      if (word == 0 || at[word] != '\0') return false;
    }
    for (char* f : {h, m, s}) {
      if (f[0] == '\0') std::strcpy(f, "0");
    }
    // Hour 24 is accepted. The digits are written as read, so a leading zero is kept.
    if (DigitsValue(h) >= 25 || DigitsValue(m) >= 60 || DigitsValue(s) >= 60) return false;
    return writer.Open("time") && writer.Put(prefix) && writer.Put(h) && writer.Put(':') && writer.Put(m) &&
           writer.Put(':') && writer.Put(s) && writer.Close();
  });
}

int32_t vxml_sayas_number(char* content, char* out, int32_t capacity, const char* name) {
  const char* n = Value(name);
  // Collects the body first and picks the element type afterwards, because a slash anywhere in the
  // text changes the type and the type is written ahead of the body.
  return Run(content, out, capacity, [n](const char* text, Out& writer) {
    const bool fraction = std::strcmp(n, "number:fraction") == 0;
    // A name that matches none of these, including a bare "number:", is read as a plain number.
    const char* kind = std::strcmp(n, "number:ordinal") == 0 ? "number:o"
                       : fraction                            ? "number:f"
                       : std::strcmp(n, "number:digit") == 0 ? "number:s"
                                                             : "number:d";
    Work<kBodyBytes> body;
    bool slash = false;
    for (const char* p = text; *p != '\0';) {
      const Char c = ReadChar(p);
      bool put = true;
      if (IsDigit(c.ascii)) {
        put = body.Put(c.ascii);
      } else if (IsPeriod(c)) {
        put = body.Put('.');
      } else if ((c.bytes == 1 && c.ascii == '/') || c.code == 0xA3AF) {
        // A fraction has one slash, so a second refuses the text.
        if (slash) return false;
        slash = true;
        put = body.Put('/');
      } else if (!IsComma(c) && KorTPP_IsBlank(p) == 0) {
        return false;
      }
      if (!put) return false;
      p += c.bytes;
    }
    if (fraction && !slash) return false;
    // A slash outranks the name: "3/4" under "number:ordinal" is still written as number:f.
    return writer.Element(slash ? "number:f" : kind, body.c_str());
  });
}

int32_t vxml_sayas_telephone(char* content, char* out, int32_t capacity) {
  // A separator is only remembered when met and written once the next digit arrives. Runs
  // therefore shrink to one dash and none can trail: "(02) 123-4567" gives "02-123-4567".
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    if (!writer.Open("telephone")) return false;
    bool digits = false;
    bool dash = false;
    for (const char* p = text; *p != '\0';) {
      const int32_t blank = KorTPP_IsBlank(p);
      if (blank > 0) {
        // Blanks set no dash, so digits parted by a blank alone are joined: "02 123" gives
        // "02123".
        p += blank;
        continue;
      }
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii)) {
        if (dash && !writer.Put('-')) return false;
        dash = false;
        digits = true;
        if (!writer.Put(c.ascii)) return false;
      } else if (IsWordCharacter(c)) {
        return false;
      } else if (c.bytes == 1 && (c.ascii == '(' || (c.ascii == '+' && p == text))) {
        // passed over
      } else if (digits) {
        dash = true;
      }
      p += c.bytes;
    }
    return writer.Close();
  });
}

int32_t vxml_sayas_currency(char* content, char* out, int32_t capacity) {
  // Requires a currency sign somewhere in the text, and copies it with its original bytes. Commas
  // go and blanks shrink to one space: "$ 1,000.50" becomes "$ 1000.50".
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    if (!writer.Open("currency")) return false;
    // Length just after the opening tag, used to tell whether the body is still empty, so that no
    // space is written at its start.
    const int32_t body = writer.length();
    bool sign = false;
    for (const char* p = text; *p != '\0';) {
      const Char c = ReadChar(p);
      const int32_t blank = KorTPP_IsBlank(p);
      bool put = true;
      if (IsDigit(c.ascii)) {
        put = writer.Put(c.ascii);
      } else if (IsPeriod(c)) {
        put = writer.Put('.');
      } else if ((c.bytes == 1 && (c.ascii == '$' || c.ascii == '\\')) ||
                 IsOneOf(c.code, {0xA1CB, 0xA1CC, 0xA1CD, 0xA2E6, 0xA3A4, 0xA3DC})) {
        sign = true;
        put = writer.Put(p, c.bytes);
      } else if (IsComma(c)) {
        // dropped
      } else if (blank > 0) {
        if (writer.length() != body && writer.Last() != ' ') put = writer.Put(' ');
        p += blank;
        continue;
      } else {
        return false;
      }
      if (!put) return false;
      p += c.bytes;
    }
    // A number without a sign is refused here, although its element has been written up to the
    // closing tag.
    return sign && writer.Close();
  });
}

int32_t vxml_sayas_address(char* content, char* out, int32_t capacity) {
  // Uses the delayed dash of the telephone converter, but here a blank also counts as a separator:
  // "12 34" gives "12-34". A letter or syllable refuses the text.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    if (!writer.Open("address")) return false;
    bool digits = false;
    bool dash = false;
    for (const char* p = text; *p != '\0';) {
      const Char c = ReadChar(p);
      const int32_t blank = KorTPP_IsBlank(p);
      if (blank == 0 && IsDigit(c.ascii)) {
        if (dash && !writer.Put('-')) return false;
        dash = false;
        digits = true;
        if (!writer.Put(c.ascii)) return false;
      } else if (blank == 0 && IsWordCharacter(c)) {
        return false;
      } else if (digits) {
        dash = true;
      }
      p += blank > 0 ? blank : c.bytes;
    }
    return writer.Close();
  });
}

int32_t vxml_sayas_net(char* content, char* out, int32_t capacity) {
  // Writes one element per token and no blank between them. A single token that cannot be read
  // refuses the whole content, including the elements already written.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    char token[kTokenUrlOutSize];
    for (const char* p = text; *p != '\0';) {
      const int32_t blank = KorTPP_IsBlank(p);
      if (blank > 0) {
        p += blank;
        continue;
      }
      const Char first = ReadChar(p);
      if (!IsDigit(first.ascii) && !IsLetter(first.ascii)) return false;
      const int32_t n = GetEojeolSameType(p, token, kScanUrl, nullptr, nullptr);
      // The check on n also keeps the loop moving, since p advances by n and a 0 would repeat the
      // same token for ever.
      if (n <= 0 || token[0] == '\0') return false;
      if (!writer.Element("net", token)) return false;
      p += n;
    }
    return true;
  });
}

int32_t sapi5_context_date(char* content, char* out, int32_t capacity, char* format) {
  const char* f = Value(format);
  // With no format the name stays as it is, which selects the year, month, day order in
  // vxml_sayas_date.
  char name[kNameBytes] = "date";
  if (f[0] != '\0') {
    // A format too long for any field order: the name of no order.
    if (std::strlen(f) + 6 > sizeof name) return vxml_sayas_date(content, out, capacity, "date:");
    // The four letters already present, the colon, the format and the NUL take strlen(f) + 6
    // bytes, so a format of 74 characters just fills the buffer of 80.
    std::strcat(name, ":");
    std::strcat(name, f);
  }
  return vxml_sayas_date(content, out, capacity, name);
}

int32_t sapi5_context_time(char* content, char* out, int32_t capacity, char* format) {
  return vxml_sayas_time(content, out, capacity, Value(format));
}

int32_t sapi5_context_number(char* content, char* out, int32_t capacity, char* format) {
  const char* f = Value(format);
  // Seven characters and the NUL take 8 bytes, which leaves room for a format of up to 72
  // characters.
  char name[kNameBytes] = "number:";
  // A format too long for any of the names reads as a plain number.
  if (std::strlen(f) + 8 <= sizeof name) std::strcat(name, f);
  return vxml_sayas_number(content, out, capacity, name);
}

int32_t sapi5_context_phone(char* content, char* out, int32_t capacity, char* /*format*/) {
  return vxml_sayas_telephone(content, out, capacity);
}
int32_t sapi5_context_currency(char* content, char* out, int32_t capacity, char* /*format*/) {
  return vxml_sayas_currency(content, out, capacity);
}
int32_t sapi5_context_address(char* content, char* out, int32_t capacity, char* /*format*/) {
  return vxml_sayas_address(content, out, capacity);
}
int32_t sapi5_context_web(char* content, char* out, int32_t capacity, char* /*format*/) {
  return vxml_sayas_net(content, out, capacity);
}
int32_t sapi5_context_email(char* content, char* out, int32_t capacity, char* /*format*/) {
  return vxml_sayas_net(content, out, capacity);
}

// ---------------------------------------------------------- the older converters

int32_t vxml_sayas_sub(char* content, char* out, int32_t capacity) {
  // Writes what stands between the first two double quotes, without an element around it; the text
  // outside them is dropped. An empty pair of quotes succeeds with an empty output.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    const char* open = std::strchr(text, '"');
    const char* close = open != nullptr ? std::strchr(open + 1, '"') : nullptr;
    if (close == nullptr) return false;
    return writer.Put(open + 1, static_cast<int32_t>(close - open - 1));
  });
}

int32_t vxml_sayas_name(char* content, char* out, int32_t capacity) {
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    if (!writer.Open("name")) return false;
    for (const char* p = text; *p != '\0';) {
      const int32_t blank = KorTPP_IsBlank(p);
      const Char c = ReadChar(p);
      if (blank > 0) {
        if (!writer.Put(' ')) return false;
        p += blank;
        continue;
      }
      // Syllables are copied byte for byte. Digits, Latin letters and symbols refuse the name.
      if (c.bytes != 2 || !sayas::IsSyllable(c) || !writer.Put(p, 2)) return false;
      p += 2;
    }
    // The element is complete or the name is refused.
    return writer.Close();
  });
}

int32_t vxml_sayas_measure(char* content, char* out, int32_t capacity) {
  // Copies digits and known units without the blanks between them. Each non-digit must be a listed
  // two-byte unit or begin a listed one-byte unit, otherwise the measure is refused.
  return Run(content, out, capacity, [](const char* text, Out& writer) {
    if (!writer.Open("measure")) return false;
    char unit[kTokenOutSize];
    for (const char* p = text; *p != '\0';) {
      const int32_t blank = KorTPP_IsBlank(p);
      if (blank > 0) {
        p += blank;
        continue;
      }
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii)) {
        if (!writer.Put(c.ascii)) return false;
        p += c.bytes;
      } else if (c.bytes == 2 && KorTPP_IsWord(KorTPP_Unit2ByteCode, c.code) > 0) {
        if (!writer.Put(p, 2)) return false;
        p += 2;
      } else {
        const int32_t n = GetEojeolSameType(p, unit, kScanOneByteUnit, nullptr, nullptr);
        // A lookup result of 0 is refused here, unlike in the currency converter, which refuses
        // negative results only.
        if (n <= 0 || unit[0] == '\0' || IsStr_i(Unit1ByteCode, unit) <= 0 || !writer.Put(unit)) return false;
        p += n;
      }
    }
    // The element is complete or the measure is refused.
    return writer.Close();
  });
}

int32_t vxml_sayas_duration(char* content, char* out, int32_t capacity, const char* format) {
  const char* f = Value(format);
  // Normalises to digit runs parted by single colons, splits them into at most three runs, then
  // assigns the runs to hours, minutes and seconds by the format or, without one, in that order.
  return Run(content, out, capacity, [f](const char* text, Out& writer) {
    Work<kOldDurationChars> work;
    for (const char* p = text; *p != '\0';) {
      if (KorTPP_IsBlank(p) > 0) {
        if (!OnlyBlanks(p)) return false;
        break;
      }
      const Char c = ReadChar(p);
      if (IsDigit(c.ascii)) {
        if (!work.Put(c.ascii)) return false;
      } else if (IsWordCharacter(c)) {
        return false;
      } else if (work.length() > 0 && work.Last() != ':') {
        if (!work.Put(':')) return false;
      }
      p += c.bytes;
    }
    if (work.Last() == ':') work.Drop();
    // The digit runs, each of at most two digits.
    char runs[3][3] = {};
    int32_t count = 0;
    for (const char* at = work.c_str(); *at != '\0';) {
      if (count >= 3) return false;
      int32_t n = 0;
      while (IsDigit(*at)) {
        // A run of three digits is refused instead of being split, so "130" is no duration while
        // "1:30" is.
        if (n >= 2) return false;
        runs[count][n++] = *at++;
      }
      ++count;
      if (*at == ':') ++at;
    }
    char h[3] = "0";
    char m[3] = "0";
    char s[3] = "0";
    if (std::strlen(f) > 8) {
      int32_t next = 0;
      // Field letters start after the first eight characters of the format. With "duration:ms",
      // the text "5:30" fills minutes and seconds and gives 0:5:30.
      for (const char* letter = f + 8; *letter != '\0'; ++letter) {
        char* field = *letter == 'h' ? h : *letter == 'm' ? m : *letter == 's' ? s : nullptr;
        // Characters that name no field use up no run, and letters left over once the runs are
        // spent keep their field at "0".
        if (field == nullptr || next >= count) continue;
        std::memcpy(field, runs[next++], 3);
      }
      // More runs than field letters would lose part of the duration, so the text is refused.
      if (next < count) return false;
    } else {
      char* fields[3] = {h, m, s};
      // Filling starts at the hours, so "1:30" means one hour and thirty minutes and is written as
      // 1:30:0.
      for (int32_t i = 0; i < count; ++i) std::memcpy(fields[i], runs[i], 3);
    }
    if (DigitsValue(h) > 24 || DigitsValue(m) > 59 || DigitsValue(s) > 59) return false;
    return writer.Open("duration") && writer.Put(h) && writer.Put(':') && writer.Put(m) && writer.Put(':') &&
           writer.Put(s) && writer.Close();
  });
}

}  // namespace qx::kor
