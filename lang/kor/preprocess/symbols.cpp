// The Korean symbol dispatcher and its members: the "^^" reading marks,
// runs of one repeated mark, a sign before a number, a unit symbol alone,
// brackets, quotes, parentheses and punctuation, symbols with a spoken
// reading, the ellipsis as a word break, silent joiners and pauses; and the
// circled and parenthesized list markers.
#include <cstdio>
#include <cstring>

#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/number_reading.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/symbol_readers.h"
#include "lang/kor/preprocess/symbol_tables.h"
#include "lang/kor/preprocess/token_scanner.h"
#include "lang/kor/preprocess/unit_tables.h"

namespace qx::kor {

namespace {

// Turns Korean symbols into spoken words, pauses or word breaks in the sentence record.
// KorTPP_IsProcSymbol tries its readers in a fixed order and stops at the first result that is not
// negative; what they all decline goes to its own joiner and pause rules at the end. The readers
// share the record, whose open word collects text until CloseWord ends it, and several keep the
// index of the word they began in so that its source span can be widened afterwards.
// KorTPP_IsTitleIndex stands outside that chain and reads list markers from two code tables with
// one table of readings.
constexpr uint16_t kCodeTitle = 37;

// The word at word_count is the one still being filled. Closing moves on to another word, so a
// reference taken before a close has to be fetched again afterwards.
KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }

bool IsDigitAt(const char* text) { return KorTPP_IsNumChar(text) != 0; }

// Latin letter, Hangul, digit, or any two-byte character that is no symbol.
bool IsWordCharacter(const char* text) {
  if (IsTwoByte(text)) return CodeTypeAt(text) != kCodeSymbol;
  const char c = GetPrepCode(text[0]);
  return c == 'E' || c == 'N';
}

// Widens the span of the word the match began in over `bytes` more source
// bytes and passes it on to the words written since.
void ExtendSpan(KortppStruct* record, int32_t w, int32_t bytes) { CompleteSpan(record, w, bytes); }

// The particle step and the span completion after a symbol read at the
// start of word w.
int16_t Finish(const char* text, int32_t offset, KortppStruct* record, int32_t w, int32_t n) {
  // The particle is looked for right behind the symbol, and its bytes join the consumed count
  // before the span is completed, so that both the span and the caller's next position cover it. A
  // result of 0 or less adds nothing.
  const int32_t particle = ConvertJosa(text + n, offset + n, record);
  if (particle > 0) n += particle;
  CompleteSpan(record, w, n);
  return static_cast<int16_t>(n);
}

}  // namespace

int16_t KorTPP_IsTitleIndex(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  if (!IsTwoByte(text)) return kDecline;
  const uint16_t code = CodeAt(text);
  int32_t row = KorTPP_IsWord(Title2Index4Circle, code);
  // Both marker lists are parallel to TitleIndexHangul, so a row found in either picks the same
  // reading. Row 0 is empty, which is why a row of 0 counts as not found.
  if (row <= 0) row = KorTPP_IsWord(Title2Index4Brace, code);
  if (row <= 0) return kDecline;
  if (after_end != 0) return 0;
  const int32_t w = record->word_count;
  // Taken before the insertion, which fills the open word. A marker that starts a word and has a
  // blank behind it is treated as a list heading and gets a comma for a pause; one inside running
  // text gets none.
  const bool was_empty = OpenWord(record).text_length == 0;
  if (InsertEojeol(TitleIndexHangul[row], offset, record, 'H', kReadPlain, kCodeTitle) <= 0) return 0;
  if (was_empty && KorTPP_IsBlank(text + 2) != 0 && InsertChar(',', offset, record, kReadPlain, kCodeMark) == 0) {
    return 0;
  }
  return Finish(text, offset, record, w, 2);
}

int16_t KorTPP_IsSpecialTag(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  if (std::strncmp(text, "^^", 2) != 0) return kDecline;
  // "^^" directly before digits has the number read in split form. The result adds the 2 bytes of
  // the mark to the digits' source length, so "^^123" consumes 5.
  if (IsDigitAt(text + 2)) {
    if (after_end != 0) return 0;
    char digits[kTokenOutSize];
    const int32_t length = GetEojeolSameType(text + 2, digits, kScanNumber, nullptr, nullptr);
    if (InsertNumberSplitTag(digits, offset + 2, record, length, 1, 0, 0) == 0) return 0;
    return static_cast<int16_t>(length + 2);
  }
  const bool name = std::strncmp(text, "^^[^^", 5) == 0;
  const bool split = std::strncmp(text, "^^(^^", 5) == 0;
  if (!name && !split) return kDecline;
  const char* inside = text + 5;
  // n is the length of the content between the marks. With the 5 opening bytes and 5 for the
  // closing mark the total is n + 10: a content of 6 bytes consumes 16. A name may hold at most 10
  // bytes, a split text has no such limit here.
  const int32_t n = GetCloseSpecialTag(inside, name ? ']' : ')');
  if (n <= 0) return kDecline;
  if (name && n > 10) return kDecline;
  if (after_end != 0) return 0;
  if (CloseWord(record, -1) == 0) return 0;
  const int32_t read = name ? InsertHanName(inside, inside + n, offset + 5, record)
                            : InsertHanSplit(inside, inside + n, offset + 5, record);
  if (read < 0) return kDecline;
  if (read == 0) return 0;
  return static_cast<int16_t>(n + 10);
}

int16_t KORTPP_IsRepeatSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  int32_t run = 0;
  int32_t step = 1;
  if (IsTwoByte(text)) {
    const uint16_t code = CodeAt(text);
    if (CodeTypeAt(text) != kCodeSymbol) return kDecline;
    // Characters in these ranges are declined even when doubled, so that a later reader can still
    // give them their own reading instead of losing them in a pause.
    if ((code >= 0xA4A1 && code <= 0xA4FC) || (code >= 0xA5C1 && code <= 0xA5D8) ||
        (code >= 0xA5E1 && code <= 0xA5F8) || (code >= 0xA8B1 && code <= 0xA8FE) ||
        (code >= 0xA9B1 && code <= 0xA9F5)) {
      return kDecline;
    }
    step = 2;
    while (run < kLongestSignRun && IsTwoByte(text + run) && CodeAt(text + run) == code) run += 2;
  } else {
    if (text[0] == '\0') return kDecline;
    while (run < kLongestSignRun && text[run] == text[0]) ++run;
  }
  // run counts bytes, so two characters mean 2 for a one-byte mark and 4 for a two-byte one. A
  // single mark is left to the other readers.
  if (run < 2 * step) return kDecline;
  const char last = text[run - 1];
  // The last of these four marks is left in the text to be read on its own as punctuation. For
  // "!!!" the run of 3 becomes 2 and the third "!" comes up next.
  if (step == 1 && (last == '!' || last == ',' || last == '.' || last == '?')) run -= 1;
  // A run of blanks is just a word break: it closes the word without a comma, and does so whatever
  // after_end says.
  if (step == 1 && last == ' ') return CloseWord(record, -1) == 0 ? 0 : static_cast<int16_t>(run);
  // Behind the sentence end the run is skipped with nothing written, where the other readers
  // return 0.
  if (after_end != 0) return static_cast<int16_t>(run);
  if (InsertChar(',', offset, record, kReadPlain, kCodeMark) == 0 || CloseWord(record, -1) == 0) return 0;
  return static_cast<int16_t>(run);
}

namespace {

// Whether the words tagged after a sign begin, past their numbers, with a
// unit: the sign between two values of one unit is a range.
bool UnitFollows(const KortppStruct* record) {
  // The words from word_count on are not part of the sentence yet; they hold the tagging of the
  // text ahead. At most six are looked at, within the record's array.
  for (int32_t w = record->word_count; w < kMaxTppWords && w <= record->word_count + 5; ++w) {
    const KortppWord& word = record->words[w];
    for (int32_t m = 0; m < word.morpheme_count; ++m) {
      const char* morpheme = word.morphemes[m];
      const char tag = word.tags[m];
      // Numbers and the marks "/" and ":" are passed over. The first morpheme that is something
      // else decides the answer, whether or not it is a unit, so a unit further on does not count.
      if (tag == ':' || tag == 'D' || std::strcmp(morpheme, "/") == 0 || std::strcmp(morpheme, ":") == 0) continue;
      if (tag == '?' || IsStr(Unit1ByteCode, morpheme) > 0) return true;
      return IsTwoByte(morpheme) && morpheme[2] == '\0' && KorTPP_IsWord(KorTPP_Unit2ByteCode, CodeAt(morpheme)) > 0;
    }
  }
  return false;
}

// The unit right after the digits at text, read from the text itself.
bool UnitAfterDigits(const char* text) {
  char number[kTokenOutSize];
  const int32_t length = GetEojeolSameType(text, number, kScanNumber, nullptr, nullptr);
  if (length <= 0) return false;
  const char* after = text + length;
  // Looks at the source directly, which also finds a unit symbol that CallTaggerAfterSent would
  // have replaced by "@". A one-byte unit is scanned whole, slash included, so "5km/h" looks up
  // "km/h" and not "km".
  if (IsTwoByte(after)) return KorTPP_IsWord(KorTPP_Unit2ByteCode, CodeAt(after)) > 0;
  char unit[kTokenOutSize];
  if (GetPrepCode(after[0]) != 'E') return false;
  GetEojeolSameType(after, unit, kScanOneByteUnit, nullptr, nullptr);
  return IsStr(Unit1ByteCode, unit) > 0;
}

}  // namespace

int16_t KorTPP_IsOperator(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  const char* word = nullptr;
  int32_t sign = 0;
  if (text[0] == '+' || (IsTwoByte(text) && CodeAt(text) == 0xA3AB)) {
    word = "\xC7\xC3\xB7\xAF\xBD\xBA" /* 플러스 */;
  } else if (text[0] == '-' || (IsTwoByte(text) && CodeAt(text) == 0xA3AD)) {
    word = "\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA" /* 마이너스 */;
  } else if (IsTwoByte(text) && CodeAt(text) == 0xA1BE) {
    word = "\xC7\xC3\xB7\xAF\xBD\xBA\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA" /* 플러스마이너스 */;
  } else {
    return kDecline;
  }
  sign = IsTwoByte(text) ? 2 : 1;
  const char* after = text + sign;
  const bool greek = IsTwoByte(after) && CodeAt(after) >= 0xA5E1 && CodeAt(after) <= 0xA5F8;
  // Without a digit or a character of this Greek range behind it the mark is no sign, and the dash
  // and pause rules of KorTPP_IsProcSymbol get their turn.
  if (!IsDigitAt(after) && !greek) return kDecline;
  char sign_word[24];
  std::snprintf(sign_word, sizeof sign_word, "%s", word);
  const bool minus = std::strcmp(word, "\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA") == 0;
  if (minus) {
    const KortppWord* last = LastWrittenWord(record);
    const int32_t type = last != nullptr ? last->reading_type : 0;
    // After a date, time, amount or measured value a minus may mean a range. If the number behind
    // it has a unit too, as in "5kg-10kg", the sign word becomes the particle for "from" instead
    // of "minus". The check comes before anything is written, so declining here leaves no sign
    // word behind.
    if (type == kReadDate || type == kReadTime || type == kReadCurrency || type == kReadUnit) {
      if (TagWordsAfter(after, "", "", 5, record) != 1) return kDecline;
      if (UnitFollows(record) || UnitAfterDigits(after)) {
        std::snprintf(sign_word, sizeof sign_word, "%s", "\xBF\xA1\xBC\xAD" /* 에서 */);
      }
    }
  }
  if (after_end != 0) return 0;
  const int32_t w = record->word_count;
  if (greek) {
    if (InsertEojeol(sign_word, offset, record, 'N', kReadPlain, 47) <= 0) return 0;
  }
  if (sign_word[0] == '\xC7' && !greek) {  // 플러스: perhaps a country code
    int32_t too_long = 0;
    const int16_t phone = KorTPP_IsPhone(after, offset + sign, record, '+', 0, &too_long, 0);
    if (phone == 0) return 0;
    if (phone > 0) {
      // The number's words cover the sign too.
      KortppWord& base = record->words[w];
      // The span is reset to an empty one at the sign (end one before start), because Finish then
      // adds the full width. With the sign at 10 and a phone number of 12 bytes, start is 10, end
      // is 9, and 13 bytes are added.
      if (base.start > offset) {
        base.start = offset;
        base.end = offset - 1;
      }
      return Finish(text, offset, record, w, sign + phone);
    }
  }
  if (!greek) {
    char digits[kTokenOutSize];
    const int32_t length = GetEojeolSameType(after, digits, kScanNumber, nullptr, nullptr);
    // A number such as "05" is a code and not a signed value, so it is declined, while "0.5" and a
    // lone zero pass. The length counts source bytes, so one wide zero gives 2 with a single
    // character written; the test for the terminator lets it through.
    if (length >= 2 && digits[0] == '0' && digits[1] != '.' && digits[1] != '\0') return kDecline;
  }
  const int16_t number = KorTPP_IsNumeric(after, offset + sign, record, 1, greek ? "" : sign_word, 0);
  if (number == 0) return 0;
  // When the numeric readers decline, just the sign is consumed and the scan goes on at the
  // character behind it. For a Greek letter the sign word has already been written by then.
  if (number < 0) return static_cast<int16_t>(sign);
  KortppWord& base = record->words[w];
  // The number was read from behind the sign, so its word starts too late; the start moves back
  // and the span is passed on with no further bytes.
  if (base.start > offset) {
    base.start = offset;
    CompleteSpan(record, w, 0);
  }
  return static_cast<int16_t>(sign + number);
}

int16_t KorTPP_IsSkipSymbol(const char* text, int32_t /*offset*/, KortppStruct* record) {
  if (!IsTwoByte(text) || CodeAt(text) != 0xA1A6) return kDecline;
  return CloseWord(record, -1) == 0 ? 0 : 2;
}

int16_t KorTPP_IsProcSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  // Order matters: the reading marks come before the run test, which would take their "^^" as a
  // repeated mark, and the run test comes before the sign reader, so "--5" is a run and not a
  // minus.
  int16_t result = KorTPP_IsSpecialTag(text, offset, record, after_end);
  if (result >= 0) return result;
  result = KORTPP_IsRepeatSymbol(text, offset, record, after_end);
  if (result >= 0) return result;
  result = KorTPP_IsOperator(text, offset, record, after_end);
  if (result >= 0) return result;
  // The unit and reading-table readers leave particle and span to Finish, so the starting word has
  // to be noted before they write.
  const int32_t w = record->word_count;
  result = KorTPP_Is2ByteUnit(text, offset, "", record, "", after_end);
  if (result == 0) return 0;
  if (result > 0) return Finish(text, offset, record, w, result);
  result = KorTPP_IsSpecialSymbol(text, offset, record, after_end);
  if (result >= 0) return result;
  result = KorTPP_IsReadSymbol(text, offset, record, after_end);
  if (result == 0) return 0;
  if (result > 0) return Finish(text, offset, record, w, result);
  result = KorTPP_IsSkipSymbol(text, offset, record);
  if (result >= 0) return result;
  KortppWord& open = OpenWord(record);
  if (IsTwoByte(text)) {
    if (CodeTypeAt(text) != kCodeSymbol) return kDecline;
    if (after_end != 0) return 0;
    const uint16_t code = CodeAt(text);
    const bool dot = code == 0xA1A4 || code == 0xA4FD;
    const bool dash = code == 0xA1A9 || code == 0xA1AA || code == 0xA3AD;
    // text_length is in bytes, so 2 is one Hangul syllable or two letters. A dot joins after such
    // a short word, a dash after a short or empty word or before a digit; otherwise the mark
    // becomes a pause.
    const bool dot_joins = dot && open.text_length >= 1 && open.text_length <= 2 &&
                           open.codes[open.text_length - 1] != '0';
    const bool dash_joins = dash && (open.text_length <= 2 || IsDigitAt(text + 2));
    if (dot_joins || dash_joins) {
      // A silent joiner: the word takes the mark into its span, only when
      // the word can then be closed.
      if (!CanCloseWord(record)) return 0;
      if (open.text_length > 0) ExtendSpan(record, w, 2);
      return CloseWord(record, -1) == 0 ? 0 : 2;
    }
    const KortppWord* last = LastWrittenWord(record);
    // A comma that already ends the previous word serves as the pause, so marks in a row do not
    // pile up commas.
    const bool has_comma = open.text_length == 0 && last != nullptr && last->text_length > 0 &&
                           last->text[last->text_length - 1] == ',';
    if (!has_comma && !CommaCanClose(record)) return 0;
    if (!has_comma && InsertChar(',', offset, record, kReadPlain, kCodeMark) == 0) return 0;
    return CloseWord(record, -1) == 0 ? 0 : 2;
  }
  if (text[0] == '-') {
    if (after_end != 0) return 0;
    // A hyphen is silent after a short word, as in "e-mail", or before a digit. The digit case can
    // arise for "A-05", whose leading zero the sign reader declines. "well-known" has 4 bytes
    // before the hyphen and no digit behind it, so it is declined.
    if ((open.text_length < 3 || IsDigitAt(text + 1)) && (IsWordCharacter(text + 1) || IsHangulAt(text + 1))) {
      if (open.text_length == 0) return 1;
      if (!CanCloseWord(record)) return 0;
      ExtendSpan(record, w, 1);
      // The span is copied before the close and given to the next word, so both halves of the
      // hyphenated word start from the same stretch of source text.
      const int32_t start = open.start;
      const int32_t end = open.end;
      if (CloseWord(record, -1) == 0) return 0;
      KortppWord& next = OpenWord(record);
      next.start = start;
      next.end = end;
      return 1;
    }
  }
  return kDecline;
}

}  // namespace qx::kor
