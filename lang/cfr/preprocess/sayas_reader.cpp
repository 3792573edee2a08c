/*
 * Turns the content of a say-as tag into French words in the sentence record, choosing the reading
 * by the tag's one-letter kind. CFrTPP_IsSayAs finds the closing tag and hands what lies between
 * to ReadTag, which runs a TagReader twice: a dry run that can refuse the content before a word is
 * written, then the run that writes. A tag too long for an empty record is cut, and the record
 * carries the kind and pause in sayas_continues and sayas_pause until CFrTPP_IsSayAsContinue reads
 * the rest. The other entry points run one fixed kind through ReadKind, without cutting. Results
 * are a byte count, 0 for a full record, or -1 for refused content.
 */
#include "lang/cfr/preprocess/sayas_reader.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/tagger.h"
#include "lang/cfr/preprocess/currency_reader.h"
#include "lang/cfr/preprocess/currency_tables.h"
#include "lang/cfr/preprocess/date_reader.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/telephone_reader.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/tpp_utils.h"
#include "lang/cfr/preprocess/url_reader.h"
#include "lang/cfr/preprocess/url_writer.h"

namespace qx::cfr {

namespace {

constexpr char kCloseTag[] = "</\xA1\xDD>";
// The bytes of kCloseTag: two for "</", two for the marker and one for '>'. It is added to the
// closing tag's position to step over it, so the two constants must change together.
constexpr uint32_t kTagLength = 5;
constexpr char kPausePoint = '"';
constexpr char kPauseBar = '|';
// The characters kind frames its pause prefix with this byte because '|' is itself a sign it can
// name; content of that kind starting with '|' is therefore spoken, not taken for a prefix. The
// same byte also parts the word from the codes in a pronunciation.
constexpr char kPauseBarCharacters = '\xFF';
constexpr int32_t kMaxPauseDigits = 5;
constexpr int32_t kMaxPause = 65535;
// A pronunciation tag: at most this many content bytes and phone codes.
constexpr uint32_t kMaxPronContent = 512;
// One more than the 64 codes at which qxml_pron and sapi5_pron stop. The code buffer in Pron() is
// sized from it, with one byte more for the NUL.
constexpr uint32_t kMaxPronCodes = 65;
// Phone codes of a pronunciation tag: French phones and the word break pass,
// the syllable mark is dropped, the four sentence marks become punctuation.
constexpr uint8_t kPronLastPassing = 100;
constexpr uint8_t kPronSyllable = 101;
// Codes 110 to 113 index kPronMarkPunctuation in order, so 112 gives entry 2, '!'. The order must
// stay that of kSapiPeriod, kSapiQuestion, kSapiExclamation and kSapiComma.
constexpr uint8_t kPronFirstMark = 110;
constexpr char kPronMarkPunctuation[] = ".?!,";

// Scanner modes of the time and fraction readers.
constexpr int32_t kModeSayAsTime = 4;
constexpr int32_t kModeFraction = 13;

// A reader's success is the length of its content, so success and kFull can be told apart only
// when the content is not empty. CFrTPP_IsSayAs answers for blank content before a reader is
// started, and a cut is marked only where something other than blanks follows.
constexpr int32_t kRefused = -1;
constexpr int32_t kFull = 0;

struct SignName {
  char sign;
  const char* name;
};

// The names the characters reader gives the ASCII signs.
constexpr SignName kSignNames[] = {
    {'!', "point d'exclamation"},
    {'#', "croisillon"},
    {'$', "dollar"},
    {'%', "pour cent"},
    {'&', "esperluette"},
    {'\'', "apostrophe"},
    {'(', "parenth\xE8se ouvrante"},
    {')', "parenth\xE8se fermante"},
    {'*', "ast\xE9risque"},
    {'+', "signe plus"},
    {',', "virgule"},
    {'-', "tiret"},
    {'.', "point"},
    {'/', "barre oblique"},
    {':', "deux points"},
    {';', "point virgule"},
    {'<', "chevron gauche"},
    {'=', "\xE9gal"},
    {'>', "chevron droit"},
    {'?', "point d'interrogation"},
    {'@', "arobase"},
    {'[', "crochet ouvrant"},
    {'\\', "barre oblique invers\xE9" "e"},
    {']', "crochet fermant"},
    {'^', "accent circonflexe"},
    {'_', "tiret bas"},
    {'`', "accent grave"},
    {'{', "accolade ouvrante"},
    {'|', "ligne verticale"},
    {'}', "accolade fermante"},
    {'~', "tilde"},
};

// Answers null for a byte without a row, which makes the characters reader refuse the tag. The
// double quote has no row because a single one is the pause point.
const char* SignNameOf(char sign) {
  for (const SignName& row : kSignNames) {
    if (row.sign == sign) return row.name;
  }
  return nullptr;
}

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Stricter than IsNumber: an empty text, a sign or a decimal mark fails. The readers use it where
// a value is compared or digits are read one by one.
bool IsDigits(const char* text) {
  if (text[0] == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsAsciiDigit(static_cast<uint8_t>(*p))) return false;
  }
  return true;
}

// The value of the leading digits of a number text (the whole part),
// saturating instead of wrapping.
uint64_t WholeValue(const char* text) {
  // Reading stops at the first byte that is no digit, so "1,5" gives 1 and takes the singular
  // "heure", and a text without leading digits gives 0.
  uint64_t value = 0;
  for (const char* p = text; IsAsciiDigit(static_cast<uint8_t>(*p)); ++p) {
    const auto digit = static_cast<uint64_t>(*p - '0');
    // The overflow test is made before the multiplication. With value 1844674407370955161 a next
    // digit 5 still fits and reaches UINT64_MAX exactly, while a 6 saturates.
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

// The length test matters because equal signs can arrive joined in one token: a run such as "//"
// is not the single sign and goes to the caller's other branches.
bool OneByte(const CFrTPPToken& token, char c) { return token.length == 1 && token.text[0] == c; }

bool IsNumber(const CFrTPPToken& token) { return token.type == kTokenNumber && IsAllNumber(token.text) != 0; }

// Copies at most capacity - 1 bytes and a NUL.
void CopyText(char* out, size_t capacity, const char* text) {
  // A longer text is cut without notice, so the time reader compares lengths before it copies. The
  // capacity must be at least 1, since the NUL is written in any case.
  size_t n = 0;
  while (text[n] != '\0' && n + 1 < capacity) {
    out[n] = text[n];
    ++n;
  }
  out[n] = '\0';
}

// One tag's content being read: the words go to the record (or nowhere in a
// dry run, which only checks the content), each with the tag's span.
class TagReader {
 public:
  // The content is the half-open range from `content` to `close`, both pointing into the same
  // text, and `offset` is the source position of its first byte. The text is not copied and must
  // outlive the reader. In a dry run the record is neither read nor written.
  TagReader(CFrTPPSent* record, const char* content, uint32_t offset, const char* close, char kind, bool dry)
      : record_(record), content_(content), offset_(offset), close_(close), kind_(kind), dry_(dry) {}

  // Cuts are marked only in a record that was empty when the tag began.
  void AllowCut() { may_cut_ = true; }
  // Reading on after a cut: there is no prefix, the tag's pause is given.
  void Resume(int32_t pause) {
    // Once this is set Body() takes the content as it stands, so a rest that happens to begin with
    // a bar is not parsed as a second prefix. The pause may be -1, meaning that the tag had none.
    resumed_ = true;
    pause_ = pause;
  }

  // Reads the content by its kind: the content bytes used, 0 (full), -1.
  int32_t Read() {
    // The letters 'A' to 'U' each have a case, and several share a reader. 'I' and 'L' both read
    // digit runs but differ in scanner mode, word category and whether 'x' is accepted; 'J' and
    // 'O' differ only in whether a currency sign may stand for the code.
    switch (kind_) {
      case 'A':
      case 'H':
        return Date();
      case 'B':
      case 'M':
      case 'N':
        return Time();
      case 'C':
        return TeleNum();
      case 'D':
        return Characters();
      case 'E':
      case 'K':
        return Cardinal();
      case 'F':
        return Ordinal();
      case 'G':
        return Boolean();
      case 'I':
        return Digits(kModeCardinal, kCategoryNumber, false);
      case 'J':
        return Currency(false);
      case 'L':
        return Digits(kModeCurrency, kCategoryTelephone, true);
      case 'O':
        return Currency(true);
      case 'P':
        return Fraction();
      case 'Q':
        return Net();
      case 'R':
        return Address();
      case 'S':
        return Sub();
      case 'T':
        return Pron();
      case 'U':
        return Duration();
      default:
        return kRefused;
    }
  }

  // Meaningful after Read(): the value of the prefix, or -1 without one. ReadTag stores it in the
  // record so that the rest of a cut tag keeps the same pause.
  int32_t pause() const { return pause_; }
  const char* cut() const { return cut_; }
  int16_t cut_words() const { return cut_words_; }

 private:
  // Words carry the span of the whole content being read, not of their own token. After a cut the
  // reader begins at the rest, so the words of the next sentence span the rest only.
  uint32_t Start() const { return offset_; }
  uint32_t End() const { return offset_ + static_cast<uint32_t>(close_ - content_); }
  uint32_t OffsetOf(const char* at) const { return offset_ + static_cast<uint32_t>(at - content_); }
  int32_t Used() const { return static_cast<int32_t>(close_ - content_); }

  // The pause prefix at the content's start: the body after it, or null when
  // it is malformed (no digits, more than five, above 65535, another byte
  // among them, or no closing bar before the closing tag).
  const char* Body(bool has_prefix) {
    // For "|500|12" this sets pause_ to 500 and answers the position of "12". Content that does
    // not start with the bar has no prefix and is answered unchanged, leaving pause_ at -1.
    if (resumed_ || !has_prefix) return content_;
    const char bar = kind_ == 'D' ? kPauseBarCharacters : kPauseBar;
    if (content_ >= close_ || content_[0] != bar) return content_;
    int32_t value = 0;
    int32_t digits = 0;
    const char* at = content_ + 1;
    for (; at < close_ && *at != bar; ++at) {
      // The digit count is tested before a digit is added, so the value stays at or below 99999
      // and cannot overflow. "|70000|" passes this test and is refused by the range check after
      // the loop.
      if (!IsAsciiDigit(static_cast<uint8_t>(*at)) || digits == kMaxPauseDigits) return nullptr;
      value = value * 10 + (*at - '0');
      ++digits;
    }
    if (at >= close_ || digits == 0 || value > kMaxPause) return nullptr;
    pause_ = value;
    return at + 1;
  }

  // The next token of the content: 1 with a token, 0 at the closing tag, -1
  // for a failed scan, the end of the text, an empty token or one that runs
  // past the closing tag.
  int32_t Next(const char** at, CFrTPPToken* token, int32_t mode) {
    // The position moves only when a token is accepted. Reaching the closing tag exactly is the
    // normal end and answers 0, which the readers turn into the full content length.
    if (*at >= close_) return 0;
    const uint32_t used = GetEojeolSameType(token, *at, OffsetOf(*at), mode);
    if (used == 0 || token->type == kTokenEnd) return kRefused;
    // Blanks before the closing tag make the scanner report the tag itself, with the blanks
    // counted in the token. After "12" in "12 " the token has one blank and one byte remains, so
    // the content ends properly; a closing tag met elsewhere is refused.
    if (token->type == kTokenSayAsClose) return *at + token->blanks == close_ ? 0 : kRefused;
    // An empty token would keep the reader's loop on one spot, and a token longer than the
    // remaining bytes would take in part of the closing tag.
    if (token->length == 0 || used > static_cast<uint32_t>(close_ - *at)) return kRefused;
    *at += used;
    return 1;
  }

  // Marks `at` (just after a token, at a point where the kind's reading
  // holds no state) as a place to cut the tag, unless a pause point comes
  // next (its pause belongs to the word before the cut).
  void MayCut(const char* at, const char* pause_bytes) {
    // Only the writing run on a record that began empty marks cuts. If the record already holds
    // words, ReadTag reports it as full without splitting the tag.
    if (!may_cut_ || dry_) return;
    const char* p = at;
    while (p < close_ && IsBlankByte(*p)) ++p;
    // With nothing but blanks left there is no rest to resume, so no cut is marked. An empty
    // `pause_bytes` matches no byte and allows a cut before whatever comes next.
    if (p >= close_ || std::strchr(pause_bytes, *p) != nullptr) return;
    // A later call overwrites the mark, so the last possible cut wins. The word count is taken at
    // the same moment, because words written after it belong to the rest and are cleared by
    // ReadTag.
    cut_ = at;
    cut_words_ = record_->word_count;
  }

  // The dry run is tested first, so it never touches the record and cannot report it full. A false
  // answer therefore always means that the writing run found no room.
  bool Words(const char* text, char letter1, char letter2, uint32_t category) {
    return dry_ || InsertString2Sent(record_, text, Start(), End(), letter1, letter2, category) != 0;
  }
  bool Word(const char* text, char letter1, char letter2, uint32_t category) {
    return dry_ || InsertWord2Sent(record_, text, Start(), End(), letter1, letter2, category) != 0;
  }

  // A pause point: the last word of the record takes the pause; without a
  // prefix it takes the newline boundary when `boundary` is set.
  void PausePoint(bool boundary) {
    // The last word of the record may come from text before the tag, when a pause point opens the
    // content; in an empty record the pause point has no effect.
    if (dry_ || record_->word_count <= 0) return;
    CFrTPPWord& last = record_->words[record_->word_count - 1];
    // The test is for 0 or more because a prefix of zero is a given pause, distinct from -1 for no
    // prefix. A given pause also takes precedence over the newline boundary.
    if (pause_ >= 0) {
      last.pause = pause_;
    } else if (boundary) {
      last.boundary = kBoundaryBreak;
    }
  }

  // A cardinal reading of a number text.
  bool Cardinal(const char* number, int16_t gender, uint32_t category) {
    // Shared by the readers for one number, unlike the overload without arguments, which reads a
    // whole tag. Answers false when the record has no room.
    char words[kReadingSize] = {};
    Convert2Cardinal(words, sizeof words, number, gender);
    return Words(words, 'D', 'D', category);
  }

  // Dates: day / month / year, 'N' for a missing field.
  int32_t Date() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    // Counts down from 3 for the day to 1 for the year, and a further number is refused. The field
    // moves on at a number or an 'N', not at the slash, so a missing month must be written:
    // "1/N/2024" reads day and year, while "1/2024" offers 2024 as the month and is refused. No
    // cut points are marked in a date.
    int32_t field = 3;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeDate);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      if (token.type == kTokenNumber) {
        char words[kReadingSize] = {};
        if (field == 3) {
          // French uses the ordinal for the first day of the month only. The value is compared
          // rather than the text, so "01" takes the same path as "1".
          if (IsDigits(token.text) && WholeValue(token.text) == 1) {
            Convert2Ordinal(words, sizeof words, token.text, 0, kGenderNone);
          } else {
            Convert2Cardinal(words, sizeof words, token.text, kGenderNone);
          }
        } else if (field == 2) {
          // Only the twelve months have a name.
          const uint64_t month = IsDigits(token.text) ? WholeValue(token.text) : 0;
          // Guards the table index: entries 1 to 12 are used, and a text that is not all digits
          // has become 0 above. A huge number saturates instead of wrapping round into the valid
          // range.
          if (month < 1 || month > 12) return kRefused;
          CopyText(words, sizeof words, CFRTPP_MONTH_TBL[month]);
        } else if (field == 1) {
          Convert2Cardinal(words, sizeof words, token.text, kGenderNone);
        } else {
          return kRefused;
        }
        --field;
        if (!Words(words, 'D', 'D', kCategoryDate)) return kFull;
      } else if (OneByte(token, 'N')) {
        --field;
      } else if (OneByte(token, '/')) {
        PausePoint(false);
      } else {
        return kRefused;
      }
    }
  }

  // One group of a time: hours, minutes, seconds and a morning or evening mark.
  struct TimeGroup {
    // The array sizes are also the limits Time() enforces: two digits and the NUL for hours and
    // minutes. A longer token is refused, not cut.
    char hours[3];
    char minutes[3];
    char seconds[kCfrTextSize];
    // The number of separators seen, 0 to 2, which tells Time() whether the next number is hours,
    // minutes or seconds.
    int32_t separators;
    // Set by a '|' separator. The group is then minutes and seconds, and its hours field is not
    // spoken.
    bool minutes_seconds;
    char marker;
  };

  // Speaks a time group; false when the record filled up.
  bool SpeakTime(const TimeGroup& group) {
    constexpr uint32_t kCategory = kCategoryTime;
    const bool has_minutes = group.minutes[0] != '\0';
    const bool has_seconds = group.seconds[0] != '\0';
    // The pause goes both on the word before "et" and on "et" itself, since each call marks
    // whatever word is last at that moment. The numbers are feminine because they count
    // "secondes", and 0 and 1 take the singular.
    const auto seconds = [&]() {
      PausePoint(false);
      if (!Word("et", 'A', 'D', kCategory)) return false;
      PausePoint(false);
      return Cardinal(group.seconds, kGenderFeminine, kCategory) &&
             Word(WholeValue(group.seconds) < 2 ? "seconde" : "secondes", 'D', 'D', kCategory);
    };
    // "00|5|30" gives 5 minutes, "et", 30 secondes. Unlike the clock form below, zero minutes or
    // seconds are spoken here if they were written.
    if (group.minutes_seconds) {
      if (has_minutes && (!Cardinal(group.minutes, kGenderFeminine, kCategory) ||
                          !Word(WholeValue(group.minutes) < 2 ? "minute" : "minutes", 'A', 'D', kCategory))) {
        return false;
      }
      return !has_seconds || seconds();
    }
    if (group.hours[0] != '\0' && (!Cardinal(group.hours, kGenderFeminine, kCategory) ||
                                   !Word(WholeValue(group.hours) < 2 ? "heure" : "heures", 'A', 'D', kCategory))) {
      return false;
    }
    // Minutes of a clock time are a bare number after "heures", and zero minutes are left out:
    // "14:30" reads 14 heures 30, "14:00" just 14 heures, and "10:00:05" goes straight from the
    // hours to "et".
    if (has_minutes && WholeValue(group.minutes) > 0) {
      PausePoint(false);
      if (!Cardinal(group.minutes, kGenderFeminine, kCategory)) return false;
    }
    if (has_seconds && WholeValue(group.seconds) > 0 && !seconds()) return false;
    if (group.marker != 0) {
      const char marker[] = {group.marker, 'M', '\0'};
      if (!Word(marker, 'A', 'S', kCategory)) return false;
    }
    return true;
  }

  // Times: groups h:m[:s] with an optional 'A' or 'P', or 00|m|s, separated
  // by pause points.
  int32_t Time() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    TimeGroup group{};
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeSayAsTime);
      if (next < 0) return kRefused;
      // The last group has no pause point behind it, so it is spoken at the closing tag. An empty
      // group, as after a final pause point, adds no words.
      if (next == 0) return SpeakTime(group) ? Used() : kFull;
      if (token.type == kTokenNumber) {
        char* field = nullptr;
        size_t size = 0;
        if (group.separators == 0) {
          field = group.hours;
          size = sizeof group.hours;
        } else if (group.separators == 1) {
          field = group.minutes;
          size = sizeof group.minutes;
        } else {
          field = group.seconds;
          size = sizeof group.seconds;
        }
        // Two numbers without a separator between them would overwrite the field, and "123" does
        // not fit the two digits of hours or minutes; both refuse the tag.
        if (field[0] != '\0' || token.length >= size) return kRefused;
        CopyText(field, size, token.text);
      } else if (OneByte(token, ':') || OneByte(token, '|')) {
        if (group.separators == 2) return kRefused;
        ++group.separators;
        if (token.text[0] == '|') group.minutes_seconds = true;
      } else if (OneByte(token, 'A') || OneByte(token, 'P')) {
        group.marker = token.text[0];
      } else if (OneByte(token, kPausePoint)) {
        // The order matters: the group is spoken first so that the pause lands on its last word,
        // then it is emptied. Only then does the reading hold no state and may be cut; an earlier
        // cut would lose the fields collected so far.
        if (!SpeakTime(group)) return kFull;
        PausePoint(false);
        group = TimeGroup{};
        MayCut(at, "");
      } else {
        return kRefused;
      }
    }
  }

  // Telephone numbers: digit groups, '*' and '#', '-' between groups.
  int32_t TeleNum() {
    // A '+' is accepted but adds no word. A '-' is also silent and only gives the word before it
    // the tag's pause, so a cut is not placed in front of one.
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeTelephone);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      if (token.type == kTokenNumber && IsDigits(token.text)) {
        char words[kReadingSize] = {};
        Convert2PhoneNum(words, sizeof words, token.text);
        if (!Words(words, 'D', 'D', kCategoryTelephone)) return kFull;
      } else if (OneByte(token, '*')) {
        if (!Word("ast\xE9risque", 'S', 'D', kCategoryTelephone)) return kFull;
      } else if (OneByte(token, '#')) {
        if (!Word("croisillon", 'S', 'D', kCategoryTelephone)) return kFull;
      } else if (OneByte(token, '-')) {
        PausePoint(false);
      } else if (!OneByte(token, '+')) {
        return kRefused;
      }
      MayCut(at, "-");
    }
  }

  // Characters: letters spelled, digits one by one, signs by their names.
  int32_t Characters() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeCharacters);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      // A token of letters goes in as one word, marked 'S' in its second letter where the ordinary
      // words of the substitution reader carry 'D'.
      if (IsAllAlpha(token.text) != 0) {
        if (!Word(token.text, 'A', 'S', kCategorySayAsCharacters)) return kFull;
      } else if (IsDigits(token.text)) {
        char words[kReadingSize] = {};
        Convert2Digit(words, sizeof words, token.text);
        if (!Words(words, 'D', 'D', kCategorySayAsCharacters)) return kFull;
      } else if (OneByte(token, kPausePoint)) {
        PausePoint(true);
      } else {
        // A sign, or a run of one sign (the scanner joins equal signs): one
        // name per sign.
        const char* name = SignNameOf(token.text[0]);
        if (name == nullptr) return kRefused;
        // "---" gives "tiret" three times, while a token that mixes signs is refused. The
        // comparison runs in full before the first name is written.
        for (uint32_t k = 1; k < token.length; ++k) {
          if (token.text[k] != token.text[0]) return kRefused;
        }
        for (uint32_t k = 0; k < token.length; ++k) {
          if (!Words(name, 'S', 'D', kCategorySayAsCharacters)) return kFull;
        }
      }
      MayCut(at, "\"");
    }
  }

  // Cardinals, with '+' and '-' spoken.
  int32_t Cardinal() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeCardinal);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      // Signs are tokens of their own here, so each becomes a separate word in the order of the
      // text, ahead of or between the numbers.
      if (IsNumber(token)) {
        if (!Cardinal(token.text, kGenderNone, kCategoryNumber)) return kFull;
      } else if (OneByte(token, '+')) {
        if (!Word("plus", 'S', 'D', kCategoryNumber)) return kFull;
      } else if (OneByte(token, '-')) {
        if (!Word("moins", 'S', 'D', kCategoryNumber)) return kFull;
      } else if (OneByte(token, kPausePoint)) {
        PausePoint(true);
      } else {
        return kRefused;
      }
      MayCut(at, "\"");
    }
  }

  int32_t Ordinal() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeCardinal);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      // The same loop as for cardinals, except that '+' and '-' are refused.
      if (IsNumber(token)) {
        char words[kReadingSize] = {};
        Convert2Ordinal(words, sizeof words, token.text, 0, kGenderNone);
        if (!Words(words, 'D', 'D', kCategoryNumber)) return kFull;
      } else if (OneByte(token, kPausePoint)) {
        PausePoint(true);
      } else {
        return kRefused;
      }
      MayCut(at, "\"");
    }
  }

  int32_t Boolean() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeFrenchWord);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      // Case does not matter. The loop accepts a sequence of values, so "true" and "false"
      // separated by a pause point are both read in one tag.
      if (token.type == kTokenLetters && zr_strcasecmp(token.text, "TRUE") == 0) {
        if (!Word("vrai", 'A', 'D', kCategoryWord)) return kFull;
      } else if (token.type == kTokenLetters && zr_strcasecmp(token.text, "FALSE") == 0) {
        if (!Word("faux", 'A', 'D', kCategoryWord)) return kFull;
      } else if (OneByte(token, kPausePoint)) {
        PausePoint(true);
      } else {
        return kRefused;
      }
      MayCut(at, "\"");
    }
  }

  // Digit runs read digit by digit; for a VoiceXML telephone number also 'x'
  // before an extension.
  int32_t Digits(int32_t mode, uint32_t category, bool extension) {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, mode);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      // IsDigits keeps out numbers with a decimal mark, which have no digit-by-digit reading here.
      // The 'x' is matched in lower case only, and without `extension` it refuses the tag.
      if (token.type == kTokenNumber && IsDigits(token.text)) {
        char words[kReadingSize] = {};
        Convert2Digit(words, sizeof words, token.text);
        if (!Words(words, 'D', 'D', category)) return kFull;
      } else if (extension && OneByte(token, 'x')) {
        if (!Word("extension", 'A', 'D', category)) return kFull;
      } else if (OneByte(token, kPausePoint)) {
        PausePoint(true);
      } else {
        return kRefused;
      }
      MayCut(at, "\"");
    }
  }

  // Amounts after a currency code (or, for SAPI, a currency sign).
  int32_t Currency(bool signs) {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    // The rows of a code or sign still waiting for its amount; at most one of the two is set.
    // While one waits, a second code or sign is refused, and so is an amount with none waiting.
    int32_t code = -1;
    int32_t sign = -1;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeCurrency);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      const bool pending = code >= 0 || sign >= 0;
      int32_t row = -1;
      if (!pending && token.type == kTokenLetters && token.length == 3 &&
          (row = BinSearchCurMapTable(CFRTPP_CURRENCY_NAME_TBL, token.text, CFRTPP_CURRENCY_NAME_TBLLEN, 'I')) >=
              0) {
        code = row;
      } else if (!pending && signs && token.length == 1 &&
                 (row = BinSearchCharMapTable(CFRTPP_CURRENCY_SYMBOL_TBL, static_cast<uint8_t>(token.text[0]),
                                              CFRTPP_CURRENCY_SYMBOL_TBLLEN)) >= 0) {
        sign = row;
      } else if (pending && IsNumber(token)) {
        const bool plural = IsPluralNum(token.text) != 0;
        char word[kReadingSize] = {};
        // The amount is spoken before its unit although the code precedes it in the text: a code
        // followed by 5 gives the cardinal 5, the unit, then the country. A sign gives only the
        // amount and the name of the unit.
        if (!Cardinal(token.text, kGenderNone, kCategoryCurrency)) return kFull;
        if (code >= 0) {
          const CurMapRec& currency = CFRTPP_CURRENCY_NAME_TBL[code];
          MakeCurrencyPlural(word, sizeof word, currency.unit, plural ? currency.plural : "");
          if (!Words(word, 'A', 'D', kCategoryCurrency) || !Words(currency.country, 'A', 'D', kCategoryCurrency)) {
            return kFull;
          }
        } else {
          const CharMapRec& symbol = CFRTPP_CURRENCY_SYMBOL_TBL[sign];
          MakeCurrencyPlural(word, sizeof word, symbol.name, plural ? SignPlural(symbol) : "");
          if (!Words(word, 'S', 'D', kCategoryCurrency)) return kFull;
        }
        // Both are cleared, so the next amount in the tag needs a code or sign of its own.
        code = -1;
        sign = -1;
      } else if (OneByte(token, kPausePoint)) {
        PausePoint(true);
        // No cut is allowed while a code is waiting, because the rest would begin with an amount
        // that has lost its code and would be refused on resuming.
        if (!pending) MayCut(at, "\"");
      } else {
        return kRefused;
      }
    }
  }

  // Fractions: whole+numerator/denominator, pairs between pause points.
  int32_t Fraction() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    // Decides how the next number is read. In "2+3/4" the 2 and the 3 are cardinals, the slash
    // sets the flag and the 4 becomes an ordinal. Neither '+' nor '/' adds a word, and the cut is
    // marked only at a pause point, where the flag is clear.
    bool after_slash = false;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeFraction);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      if (IsNumber(token)) {
        if (after_slash) {
          char words[kReadingSize] = {};
          Convert2Ordinal(words, sizeof words, token.text, 0, kGenderNone);
          if (!Words(words, 'D', 'D', kCategoryFraction)) return kFull;
        } else if (!Cardinal(token.text, kGenderNone, kCategoryFraction)) {
          return kFull;
        }
        after_slash = false;
      } else if (OneByte(token, '/')) {
        after_slash = true;
      } else if (OneByte(token, '+')) {
        after_slash = false;
      } else if (OneByte(token, kPausePoint)) {
        PausePoint(true);
        after_slash = false;
        MayCut(at, "\"");
      } else {
        return kRefused;
      }
    }
  }

  // E-mail and web addresses, token by token of the URL scanner.
  int32_t Net() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    // Uses the URL scanner instead of Next(), so the checks for empty tokens and for running past
    // the closing tag are repeated in the loop.
    for (int32_t index = 0; at < close_; ++index) {
      CFrTPPToken token{};
      const uint32_t used = CFrTPP_GetURL(&token, at, OffsetOf(at), index);
      if (used == 0 || token.length == 0 || used > static_cast<uint32_t>(close_ - at)) return kRefused;
      if (token.type != kTokenLetters && token.type != kTokenSigns) return kRefused;
      at += used;
      bool written = true;
      // The tests run from the special to the general and the first match decides. "www", national
      // domains and abbreviated universal ones get 'S', full universal ones 'D', and other names
      // go to the URL writer. A single letter found in none of the tables is refused.
      if (token.type == kTokenLetters && token.length == 3 && zr_strcasecmp(token.text, "www") == 0) {
        written = Word(token.text, 'A', 'S', kCategoryUrl);
      } else if (OneByte(token, '.')) {
        written = Word("point", 'S', 'D', kCategoryUrl);
      } else if (OneByte(token, '@')) {
        written = Word("arobase", 'S', 'D', kCategoryUrl);
      } else if (token.type != kTokenLetters) {
        return kRefused;
      } else if (BinSearchStrTable_CFR(CFRTPP_DOMAIN_NAME_NATIONAL_TBL, token.text,
                                       CFRTPP_DOMAIN_NAME_NATIONAL_TBLLEN, 'I') >= 0) {
        written = Word(token.text, 'A', 'S', kCategoryUrl);
      } else if (BinSearchStrTable_CFR(CFRTPP_DOMAIN_NAME_UNIVERSAL_TBL, token.text,
                                       CFRTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN, 'I') >= 0) {
        written = Word(token.text, 'A', 'D', kCategoryUrl);
      } else if (BinSearchStrTable_CFR(CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL, token.text,
                                       CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN, 'I') >= 0) {
        written = Word(token.text, 'A', 'S', kCategoryUrl);
      } else if (token.length >= 2) {
        written = dry_ || InsertURL2Sent(record_, token.text, Start(), End(), 0, 'D') != 0;
      } else {
        return kRefused;
      }
      if (!written) return kFull;
      // Follows each token, so a pause prefix spreads over the whole address, one pause after each
      // part. Without a prefix it changes nothing.
      PausePoint(false);
      MayCut(at, "");
    }
    return Used();
  }

  // Postal codes: US ZIP codes and Canadian halves.
  int32_t Address() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeAddress);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      const auto length = static_cast<int32_t>(token.length);
      // Computed before the US test but used after it: a token of digits that passes as a ZIP code
      // is read as one, and the results 1 and 2 stand for the two Canadian halves. Only the first
      // half is marked 'A'.
      const int32_t canadian = IsZipCode_CAN(token.text, length);
      char words[kReadingSize] = {};
      if (IsDigits(token.text) && IsZipCode_USA(token.text, length) != 0) {
        Convert2AddressNum(words, sizeof words, token.text, kGenderNone);
        if (!Words(words, 'D', 'D', kCategoryPostalCode)) return kFull;
      } else if (canadian == 1 || canadian == 2) {
        Convert2AddressNum_CAN(words, sizeof words, token.text);
        if (!Words(words, canadian == 1 ? 'A' : 'D', 'D', kCategoryPostalCode)) return kFull;
      } else if (OneByte(token, '-')) {
        PausePoint(false);
      } else if (OneByte(token, kPausePoint)) {
        PausePoint(true);
      } else {
        return kRefused;
      }
      MayCut(at, "\"-");
    }
  }

  // Substitution text: words and cardinals.
  int32_t Sub() {
    // Starts at the content itself, not at Body(), so a leading bar is not read as a pause prefix
    // and pause_ stays as it was. A pause point is refused like other signs.
    const char* at = content_;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeFrenchWord);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      if (IsAllAlpha(token.text) != 0) {
        if (!Word(token.text, 'A', 'D', kCategoryWord)) return kFull;
      } else if (IsNumber(token)) {
        if (!Cardinal(token.text, kGenderNone, kCategoryWord)) return kFull;
      } else {
        return kRefused;
      }
      MayCut(at, "");
    }
  }

  // A word with its pronunciation: text, 0xFF, phone codes.
  int32_t Pron() {
    // Works on raw bytes without the scanner, since phone codes are not text. The content is one
    // word and has no cut points.
    const auto length = static_cast<uint32_t>(close_ - content_);
    if (length == 0 || length > kMaxPronContent) return kRefused;
    const char* bar = nullptr;
    // Searches from the end, so the last 0xFF is the separator and an earlier one stays part of
    // the word. No accepted code has that value, so the split cannot fall among valid codes.
    for (const char* p = close_; p > content_; --p) {
      if (p[-1] == kPauseBarCharacters) {
        bar = p - 1;
        break;
      }
    }
    if (bar == nullptr) return kRefused;
    const auto codes = static_cast<uint32_t>(close_ - (bar + 1));
    if (codes == 0 || codes > kMaxPronCodes) return kRefused;
    // The word is shorter than kCfrTextSize; the extra bytes leave room for the punctuation mark
    // appended below and its NUL.
    char text[kCfrTextSize + 2] = {};
    const auto text_length = static_cast<size_t>(bar - content_);
    const char* first = content_;
    const char* last = bar;
    while (first < last && IsBlankByte(*first)) ++first;
    while (last > first && IsBlankByte(last[-1])) --last;
    // A word that is missing, blank or too long is entered as "null", and its codes are still
    // used. The length is compared before trimming, so surrounding blanks count towards it.
    if (text_length == 0 || text_length >= static_cast<size_t>(kCfrTextSize) || first == last) {
      std::strcpy(text, "null");
    } else {
      std::memcpy(text, first, static_cast<size_t>(last - first));
    }
    uint8_t pron[kMaxPronCodes + 1] = {};
    // Counts the codes kept. It cannot pass kMaxPronCodes, and because the array starts zeroed the
    // result always ends in a NUL; a code 0 in the content is refused, as it would end the
    // pronunciation early.
    size_t n = 0;
    for (uint32_t k = 0; k < codes; ++k) {
      const auto code = static_cast<uint8_t>(bar[1 + k]);
      if (code >= 1 && code <= kPronLastPassing) {
        pron[n++] = code;
      } else if (code >= kPronFirstMark && code < kPronFirstMark + 4) {
        // Only a mark in the last place reaches the word: "Salut" with a final 112 becomes
        // "Salut!". A mark further forward is dropped without refusing the tag.
        if (k + 1 == codes) {
          const size_t used = std::strlen(text);
          text[used] = kPronMarkPunctuation[code - kPronFirstMark];
          text[used + 1] = '\0';
        }
      } else if (code != kPronSyllable) {
        return kRefused;
      }
    }
    if (dry_) return Used();
    return InsertPron2Sent(record_, text, pron, Start(), End(), 'A', 'U', kCategorySayAsPronunciation) != 0
               ? Used()
               : kFull;
  }

  // Durations: h:m:s with 'N' for a missing field.
  int32_t Duration() {
    const char* at = Body(true);
    if (at == nullptr) return kRefused;
    // Counts down as in Date(): 3 is hours, 2 minutes, 1 seconds. Numbers and 'N' move it on, a
    // colon does not, and a number after the seconds is refused.
    int32_t field = 3;
    // Set once a field has been spoken, so that "et" comes only between two parts: "1:N:5" reads 1
    // heure et 5 secondes, "N:N:5" just 5 secondes.
    bool spoken = false;
    for (;;) {
      CFrTPPToken token{};
      const int32_t next = Next(&at, &token, kModeTimeReader);
      if (next <= 0) return next == 0 ? Used() : kRefused;
      if (IsNumber(token)) {
        constexpr uint32_t kCategory = kCategoryTime;
        bool written = true;
        if (field == 3) {
          written = Cardinal(token.text, kGenderNone, kCategory) &&
                    Word(WholeValue(token.text) < 2 ? "heure" : "heures", 'A', 'D', kCategory);
        } else if (field == 2) {
          written = Cardinal(token.text, kGenderNone, kCategory) &&
                    Word(WholeValue(token.text) < 2 ? "minute" : "minutes", 'A', 'D', kCategory);
        } else if (field == 1) {
          written = (!spoken || Word("et", 'A', 'D', kCategory)) && Cardinal(token.text, kGenderNone, kCategory) &&
                    Word(IsPluralNum_CFR(token.text) != 0 ? "secondes" : "seconde", 'D', 'D', kCategory);
        } else {
          return kRefused;
        }
        if (!written) return kFull;
        spoken = true;
        --field;
      } else if (OneByte(token, 'N')) {
        --field;
      } else if (OneByte(token, ':')) {
        PausePoint(false);
      } else {
        return kRefused;
      }
    }
  }

  CFrTPPSent* record_;
  // Points into the caller's text and marks the start of what is read, which after a cut is the
  // start of the rest.
  const char* content_;
  uint32_t offset_;
  const char* close_;
  char kind_;
  bool dry_;
  bool may_cut_ = false;
  bool resumed_ = false;
  // -1 until a prefix is read or Resume() supplies a value; 0 is a real pause.
  int32_t pause_ = -1;
  const char* cut_ = nullptr;
  // Belongs to cut_ and has a meaning only when that is not null.
  int16_t cut_words_ = 0;
};

// Reads one tag's content (from `content` to `close`, at `offset`): checked
// whole first, then written. A tag that fills a record that was empty when
// it began is cut at its last cut point and the rest left to the next
// sentence; with no cut point the words that fit are kept and the rest of
// the tag is dropped. Returns the content bytes used, 0 (full), -1.
int32_t ReadTag(CFrTPPSent* record, const char* content, uint32_t offset, const char* close, char kind,
                bool resumed, int32_t pause) {
  // The dry run goes over the whole content, so a refusal at its end comes before the first word
  // is written, and the caller can offer the text to another reader with the record unchanged.
  TagReader check(record, content, offset, close, kind, true);
  if (resumed) check.Resume(pause);
  if (check.Read() < 0) return kRefused;
  const int16_t before = record->word_count;
  TagReader reader(record, content, offset, close, kind, false);
  if (resumed) reader.Resume(pause);
  // A tag that does not fit behind other words is not split; the caller gets 0, and neither
  // consumed nor the continuation fields are set.
  if (before == 0) reader.AllowCut();
  const int32_t used = reader.Read();
  if (used != kFull || before != 0) return used;
  // A cut that keeps no word would leave an empty sentence, so it counts as no cut. Answering the
  // full content length then lets the callers step over the closing tag.
  if (reader.cut() == nullptr || reader.cut_words() <= 0) {
    // No group boundary to cut at: the record keeps what fits.
    record->consumed = offset + static_cast<uint32_t>(close - content);
    return static_cast<int32_t>(close - content);
  }
  // Removes what was written after the cut, since the next sentence will read it again. With 100
  // words written and the cut at 96, words 96 to 99 are cleared and the count becomes 96.
  for (int32_t w = reader.cut_words(); w < record->word_count && w < kCfrMaxWords; ++w) ClearWord(record, w);
  record->word_count = reader.cut_words();
  // The source position at which the next sentence starts: with the content at offset 40 and the
  // cut 12 bytes in, it is 52. The kind is stored beside it because the opening tag lies behind
  // that position and will not be seen again.
  record->consumed = offset + static_cast<uint32_t>(reader.cut() - content);
  record->sayas_continues = static_cast<uint8_t>(kind);
  record->sayas_pause = reader.pause();
  return kFull;
}

// The kind's reader run alone on its content.
int32_t ReadKind(CFrTPPSent* record, const char* content, uint32_t offset, const char* close, char kind) {
  // An empty range passes this check and answers 0, except for kind 'T', which refuses it. No cut
  // is allowed here, so a full record gives 0 and keeps the words written so far.
  if (record == nullptr || content == nullptr || close == nullptr || close < content) return kRefused;
  TagReader check(record, content, offset, close, kind, true);
  if (check.Read() < 0) return kRefused;
  return TagReader(record, content, offset, close, kind, false).Read();
}

}  // namespace

int32_t CFrTPP_IsSayAs(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset) {
  if (record == nullptr || token == nullptr || text == nullptr) return kRefused;
  if (token->type != kTokenSayAsOpen || token->length != 1) return kRefused;
  // The token covers the opening tag, so the content starts right after the bytes it consumed. Its
  // single text byte is the kind.
  const char* content = text + token->consumed;
  const char* close = zr_strstr(content, kCloseTag);
  if (close == nullptr) return kRefused;
  // Counted from the opening tag to the end of the closing one: an opening of 5 bytes, 8 of
  // content and 5 of closing make 18.
  const auto whole = static_cast<int32_t>(close + kTagLength - text);
  const char* first = content;
  while (first < close && IsBlankByte(*first)) ++first;
  // A blank tag is consumed without adding a word, and this comes before the kind is checked.
  if (first == close) return whole;
  const char kind = token->text[0];
  if (kind < 'A' || kind > 'U') return kRefused;
  // Moved on by the skipped blanks, so that the offset still matches the first byte handed to the
  // reader.
  const uint32_t at = offset + static_cast<uint32_t>(first - text);
  const int32_t used = ReadTag(record, first, at, close, kind, false, -1);
  if (used <= 0) return used;
  return whole;
}

int32_t CFrTPP_IsSayAsContinue(CFrTPPSent* record, const char* text, uint32_t offset) {
  if (record == nullptr) return kRefused;
  const char kind = static_cast<char>(record->sayas_continues);
  const int32_t pause = record->sayas_pause;
  // Cleared before reading, with copies kept: a refused rest is not tried again as a continuation,
  // and if the rest fills the record once more ReadTag can set both fields for the following
  // sentence.
  record->sayas_continues = 0;
  record->sayas_pause = -1;
  // A kind of 0, when no tag was cut, falls outside the range and is refused.
  if (text == nullptr || kind < 'A' || kind > 'U') return kRefused;
  const char* close = zr_strstr(text, kCloseTag);
  if (close == nullptr) return kRefused;
  // `text` starts at the rest, not at an opening tag, so the offset is passed on unchanged and the
  // saved pause replaces the prefix.
  const int32_t used = ReadTag(record, text, offset, close, kind, true, pause);
  if (used <= 0) return used;
  return static_cast<int32_t>(close + kTagLength - text);
}

// Like the entry points below, it expects the caller to have found the closing tag, and
// `contentOffset` must be the source position of `content`. Leading blanks are not skipped here as
// they are in CFrTPP_IsSayAs.
int32_t CFrTPP_IsSayAsSub(CFrTPPSent* record, const char* content, uint32_t contentOffset, const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'S');
}
int32_t CFrTPP_IsSayAsDuration_QXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                    const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'U');
}
int32_t CFrTPP_IsSayAsPron(CFrTPPSent* record, const char* content, uint32_t contentOffset, const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'T');
}
int32_t CFrTPP_IsSayAsAddress_SAPI(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                   const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'R');
}
int32_t CFrTPP_IsSayAsCardinal_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                    const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'E');
}
int32_t CFrTPP_IsSayAsBoolean_VXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                   const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'G');
}
int32_t CFrTPP_IsSayAsTime_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'B');
}
int32_t CFrTPP_IsSayAsNet_SAPI(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                               const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'Q');
}
// Runs the fraction reader, which also takes plain numbers: without a slash they are read as
// cardinals.
int32_t CFrTPP_IsSayAsNumber_SAPI(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                  const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'P');
}
int32_t CFrTPP_IsSayAsOrdinal_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                   const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'F');
}
int32_t CFrTPP_IsSayAsDate_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'A');
}
// Accepts a three-letter currency code or a one-byte currency sign before the amount; the VoiceXML
// variant below accepts the code only.
int32_t CFrTPP_IsSayAsCurrency_SAPI(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                    const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'O');
}
int32_t CFrTPP_IsSayAsCurrency_VXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                    const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'J');
}
// Accepts an 'x' before an extension and a double quote as pause point, which the SSML telephone
// reader refuses; that one takes '*', '#', '+' and '-' instead.
int32_t CFrTPP_IsSayAsPhone_VXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                 const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'L');
}
int32_t CFrTPP_IsSayAsDigits_VXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                  const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'I');
}
// The pause prefix of this kind is framed by the byte 0xFF, not by '|'.
int32_t CFrTPP_IsSayAsCharacters_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                      const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'D');
}
int32_t CFrTPP_IsSayAsTeleNum_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                   const char* closeTag) {
  return ReadKind(record, content, contentOffset, closeTag, 'C');
}

}  // namespace qx::cfr
