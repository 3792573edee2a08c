// Writers into the Korean preprocessor's record and the sentence-end test.
#include "lang/kor/preprocess/inserters.h"

#include <algorithm>
#include <cstring>

#include "lang/kor/preprocess/prep_dict.h"
#include "lang/kor/preprocess/tagger_calls.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

// The English letters' names as said (the standard list of their Korean
// names; W, written 더블유, is said [더블류]).
// clang-format off
const char* const EngHangul[26] = {
    "\xBF\xA1\xC0\xCC" /* 에이 */, "\xBA\xF1" /* 비 */, "\xBD\xC3" /* 시 */, "\xB5\xF0" /* 디 */, "\xC0\xCC" /* 이 */,
    "\xBF\xA1\xC7\xC1" /* 에프 */, "\xC1\xF6" /* 지 */, "\xBF\xA1\xC0\xCC\xC4\xA1" /* 에이치 */,
    "\xBE\xC6\xC0\xCC" /* 아이 */, "\xC1\xA6\xC0\xCC" /* 제이 */, "\xC4\xC9\xC0\xCC" /* 케이 */, "\xBF\xA4" /* 엘 */,
    "\xBF\xA5" /* 엠 */, "\xBF\xA3" /* 엔 */, "\xBF\xC0" /* 오 */, "\xC7\xC7" /* 피 */, "\xC5\xA5" /* 큐 */,
    "\xBE\xC6\xB8\xA3" /* 아르 */, "\xBF\xA1\xBD\xBA" /* 에스 */, "\xC6\xBC" /* 티 */, "\xC0\xAF" /* 유 */,
    "\xBA\xEA\xC0\xCC" /* 브이 */, "\xB4\xF5\xBA\xED\xB7\xF9" /* 더블류 */, "\xBF\xA2\xBD\xBA" /* 엑스 */,
    "\xBF\xCD\xC0\xCC" /* 와이 */, "\xC1\xA6\xC6\xAE" /* 제트 */};
// Indexed by the digit's value. InsertSplitNum takes '1' to '9' from here but reads '0' with
// kZeroReading, so "10" comes out as 일 공 and not 일 영.
const char* const Digit_Id[10] = {
    "\xBF\xB5" /* 영 */, "\xC0\xCF" /* 일 */, "\xC0\xCC" /* 이 */, "\xBB\xEF" /* 삼 */, "\xBB\xE7" /* 사 */,
    "\xBF\xC0" /* 오 */, "\xC0\xB0" /* 육 */, "\xC4\xA5" /* 칠 */, "\xC6\xC8" /* 팔 */, "\xB1\xB8" /* 구 */};
// IsNoSentenceEnd looks up the text on both sides of a period here, as in 한.미. The header declares
// the array without a size, so kStringListEnd has to stay the last entry.
const char* const aszCountry[] = {
    "\xC7\xD1" /* 한 */, "\xB9\xCC" /* 미 */, "\xC0\xCF" /* 일 */, "\xC1\xDF" /* 중 */, "\xBF\xB5" /* 영 */,
    "\xC7\xC1" /* 프 */, "\xB5\xB6" /* 독 */, "\xB7\xAF" /* 러 */, "\xBE\xC6" /* 아 */, "\xC5\xC2" /* 태 */,
    "\xC4\xA5\xB7\xB9" /* 칠레 */, kStringListEnd};
const char* const aszCurrency[] = {
    "\xBF\xF8" /* 원 */, "\xB4\xDE\xB7\xAF" /* 달러 */, "\xC7\xC1\xB6\xFB" /* 프랑 */, "\xBF\xA3" /* 엔 */,
    kStringListEnd};
// IsPrevForeign compares the last morpheme of the open word with these.
const char* const aszForeignWord[] = {
    "\xBA\xF2" /* 빅 */, "\xC6\xC4" /* 파 */, "\xC5\xE9" /* 톱 */, "\xB3\xD1\xB9\xF6" /* 넘버 */,
    "\xBF\xA5\xC7\xC7" /* 엠피 */, "\xBA\xA3\xBD\xBA\xC6\xAE" /* 베스트 */,
    "\xBD\xBA\xC5\xD7\xC0\xCC\xBC\xC7" /* 스테이션 */, "\xC6\xE6\xC6\xBC\xBE\xF6" /* 펜티엄 */, kStringListEnd};
// clang-format on

namespace {

constexpr const char* kZeroReading = "\xB0\xF8";   // 공
constexpr const char* kPointReading = "\xC2\xC0";  // 쩜

bool IsSentenceMark(char c) { return c == ';' || c == '!' || c == '?' || c == '.'; }
// The comma belongs to this set because a later mark replaces it in InsertChar: a word keeps one
// closing mark, the last one written.
bool IsMarkOrComma(char c) { return IsSentenceMark(c) || c == ','; }

// word_count is both the number of closed words and the index of the open one. A reference taken
// here goes on naming the same word after word_count changes, so it has to be asked for again
// after a close.
KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }

// Start and end of -1 mean that the place in the source is not known yet; the first write fills it
// in. The codes are left as they are, since Terminate writes their closing zero.
void ClearWord(KortppWord& word, int32_t start, int32_t end) {
  word.start = start;
  word.end = end;
  word.text_length = 0;
  word.text[0] = '\0';
  word.johab[0] = '\0';
  word.jamo[0] = '\0';
  word.boundary[0] = '\0';
  word.classes[0] = '\0';
  word.morpheme_count = 0;
  word.reading_type = 0;
  word.forced_break = -1;
}

// The classes and codes have a size of their own, so a text longer than kTppCodeSize ends them at
// their last element instead of being written past it.
void Terminate(KortppWord& word) {
  const int32_t n = std::clamp(word.text_length, 0, kTppWordTextSize - 1);
  word.text[n] = '\0';
  word.classes[std::min(n, kTppCodeSize - 1)] = '\0';
  if (n < kTppCodeSize) word.codes[n] = 0;
}

// Does no bounds check: the caller has to make sure that n and n + 1 fit the text and that n fits
// the classes and codes. Only the text is terminated here; the classes and codes wait for
// Terminate.
void AppendByte(KortppWord& word, char c, char class_letter, uint16_t code) {
  const int32_t n = word.text_length;
  word.text[n] = c;
  word.classes[n] = class_letter;
  word.codes[n] = code;
  word.text_length = n + 1;
  word.text[n + 1] = '\0';
}

// The open word, when the previous one still continues the same token, takes
// its start.
void SetStartIfNew(KortppStruct* record, int32_t position) {
  KortppWord& word = OpenWord(record);
  if (word.text_length == 0 && word.start == -1) {
    // An end of -1 marks a previous word whose span is still open. A word begun at position 0 has
    // that value too (0 - 1) until its span is completed.
    const int32_t w = record->word_count;
    if (w > 0 && record->words[w - 1].end == -1) {
      word.start = record->words[w - 1].start;
    } else {
      word.start = position;
    }
    // One before the start is an empty span, ready for the consumed bytes to be added later: start
    // 12 gives end 11, and 5 bytes then give 16.
    word.end = word.start - 1;
  }
}

}  // namespace

// A close moves word_count up by one, and the new index must still name a usable word; the strict
// comparison keeps it at kLastBreakWord or below.
bool CanCloseWord(const KortppStruct* record) {
  return record->words[record->word_count].text_length == 0 ||
         (record->word_count < kLastBreakWord && record->output_count <= kBreakOutputLimit);
}

// With open word 4 empty and word 3 ending in a syllable, InsertChar puts the comma in word 3 and
// reopens it: holder is 3, one byte is added, and the limits are those CloseWord will apply next.
// If word 3 already ends in a mark, the comma takes its place and the count does not grow, so the
// test is then one byte stricter than needed.
bool CommaCanClose(const KortppStruct* record) {
  const int32_t w = record->word_count;
  const int32_t length = record->words[w].text_length;
  if (length == 0 && w == 0) return true;  // the comma is dropped
  // The word that takes the comma: the open word, the word split off a full
  // open word, or the closed word before an empty open word. The comma may
  // add one byte, and the split one more break.
  const int32_t holder = length == 0 ? w - 1 : length > kWordSplitBytes ? w + 1 : w;
  const int32_t added = length > kWordSplitBytes ? 2 : 1;
  return holder < kLastBreakWord && record->output_count + added <= kBreakOutputLimit;
}

// The break counts as one unit of output_count, which therefore holds written bytes plus word
// breaks.
int32_t CloseWord(KortppStruct* record, int32_t next_start, bool inherit) {
  KortppWord& word = OpenWord(record);
  // next_start is dropped on this path. A caller that needs a certain start must set it on the
  // open word itself, as InsertEngSplit and InsertHan do.
  if (word.text_length == 0) return 1;
  if (!CanCloseWord(record)) return 0;
  Terminate(word);
  ++record->word_count;
  ++record->output_count;
  KortppWord& next = OpenWord(record);
  // Inheriting is for a word cut because it is full, or after a period set aside: both parts come
  // from one source token and keep one span. Otherwise a next_start of 20 gives the empty span 20
  // to 19, and -1 leaves both ends unknown.
  if (inherit) {
    ClearWord(next, word.start, word.end);
  } else {
    ClearWord(next, next_start, next_start < 0 ? -1 : next_start - 1);
  }
  return 1;
}

// Several blanks in a row make one break, because closing an empty word succeeds and changes
// nothing.
int32_t InsertBlank(KortppStruct* record, int32_t start, int32_t /*ignored*/) { return CloseWord(record, start); }

// Writes one byte and returns 1, also when the mark is dropped or replaces another, so that the
// caller moves on in its text. 0 means that a limit refused it.
int32_t InsertChar(char c, int32_t position, KortppStruct* record, int32_t reading_type, uint16_t code) {
  if (record->output_count >= kCharOutputLimit) return 0;
  // The split comes before the mark test. A mark that meets a full word therefore finds an empty
  // open word and goes back to the word just closed, instead of starting a word of its own.
  if (OpenWord(record).text_length > kWordSplitBytes && CloseWord(record, -1, true) == 0) return 0;
  KortppWord& word = OpenWord(record);
  if (word.text_length == 0 && IsMarkOrComma(c)) {
    // A mark after a closed word belongs to that word.
    const int32_t w = record->word_count;
    // There is no word yet that could carry the mark, so it is dropped and reported as written.
    if (w == 0) return 1;
    KortppWord& previous = record->words[w - 1];
    const int32_t last = previous.text_length - 1;
    if (last >= 0 && IsMarkOrComma(previous.text[last])) {
      // One byte replaces another, so output_count stays. After a comma the word is also reopened:
      // "가," followed by '.' becomes the open word "가.", where KorTPP_IsSentEnd looks for its
      // mark. A word closed after any other mark stays closed.
      const bool was_comma = previous.text[last] == ',';
      previous.text[last] = c;
      previous.classes[last] = GetPrepCode(c);
      previous.codes[last] = code;
      if (was_comma) --record->word_count;
      return 1;
    }
    if (previous.text_length >= kTppWordTextSize - 1) return 1;  // no room: the mark is left out
    AppendByte(previous, c, GetPrepCode(c), code);
    previous.reading_type = reading_type;
    ++record->output_count;
    // Reopens the previous word, so the mark is now the last byte of the open word, the one place
    // the sentence-end test reads. The empty word above it is cleared again by the next close.
    --record->word_count;
    return 1;
  }
  if (word.text_length == 0 && word.start == -1) {
    word.start = position;
    word.end = position - 1;
  }
  // Two marks in a row within the word: the later one wins, so "가," and then '.' give "가." with
  // the length and output_count unchanged.
  const int32_t last = word.text_length - 1;
  if (IsMarkOrComma(c) && last >= 0 && IsMarkOrComma(word.text[last])) {
    word.text[last] = c;
    word.classes[last] = GetPrepCode(c);
    word.codes[last] = code;
    return 1;
  }
  AppendByte(word, c, GetPrepCode(c), code);
  // A zero is stored as well, whereas the two-byte path of Insert1Syllable leaves the word's
  // earlier value when it is given zero.
  word.reading_type = reading_type;
  ++record->output_count;
  return 1;
}

// Returns the size of the character handled, 1 or 2, or 0 when refused. class_letter holds for
// two-byte characters; a one-byte character goes through InsertChar and gets its class from
// GetPrepCode.
int32_t Insert1Syllable(const char* text, int32_t position, KortppStruct* record, char class_letter,
                        int32_t reading_type, uint16_t code) {
  if (record->output_count >= kSyllableOutputLimit) return 0;
  SetStartIfNew(record, position);
  if (reading_type > 0) OpenWord(record).reading_type = reading_type;
  if (!IsTwoByte(text)) return InsertChar(text[0], position, record, reading_type, code);
  // Tested before either byte is written, so a two-byte character is not torn between two words. A
  // word can thus grow to kWordSplitBytes + 2 bytes before the split.
  if (OpenWord(record).text_length > kWordSplitBytes && CloseWord(record, -1, true) == 0) return 0;
  KortppWord& word = OpenWord(record);
  AppendByte(word, text[0], class_letter, code);
  AppendByte(word, text[1], class_letter, code);
  if (reading_type > 0) word.reading_type = reading_type;
  record->output_count += 2;
  return 2;
}

// Returns the length of the text in bytes, not the number of bytes written; -1 stands for a null
// or empty text.
int32_t InsertEojeol(const char* text, int32_t position, KortppStruct* record, char class_letter,
                     int32_t reading_type, uint16_t code) {
  if (text == nullptr || text[0] == '\0') return -1;
  const auto length = static_cast<int32_t>(std::strlen(text));
  // The whole text is measured before its first byte is written. Splits of long words are not in
  // the sum, so the loop can still be refused halfway with part of the text in the record; the
  // sentence loop undoes that with RestoreTurn when a recogniser answers 0.
  if (length + record->output_count >= kSyllableOutputLimit) return 0;
  for (int32_t i = 0; text[i] != '\0';) {
    if (KorTPP_IsBlank(text + i) != 0) {
      if (CloseWord(record, -1) == 0) return 0;
      i += KorTPP_IsBlank(text + i) == 2 ? 2 : 1;
      continue;
    }
    // Each syllable gets the same position: the text may be a reading with no byte-for-byte match
    // in the source, and its span is completed afterwards.
    const int32_t written = Insert1Syllable(text + i, position, record, class_letter, reading_type, code);
    if (written == 0) return 0;
    i += IsTwoByte(text + i) ? 2 : 1;
  }
  return length;
}

// Gives all words of one token the same span. Three digits read at position 10 lie in words with
// start 10 and end 9; an increase of 3 moves the end to 12 in each of them. Empty words above the
// base are skipped, as they have no source text yet.
void InsertOldEnd(KortppWord* words, int32_t index, int32_t last, int32_t increase) {
  KortppWord& base = words[index];
  base.end += increase;
  for (int32_t k = index + 1; k <= last; ++k) {
    if (words[k].text_length > 0) {
      words[k].start = base.start;
      words[k].end = base.end;
    }
  }
  // Words below the base belong to the same token when their start is equal, which happens when a
  // long word was split with an inherited span.
  for (int32_t k = 0; k < index; ++k) {
    if (words[k].start == base.start) words[k].end = base.end;
  }
}

void CompleteSpan(KortppStruct* record, int32_t w, int32_t consumed) {
  if (w < 0 || w >= kMaxTppWords) return;
  KortppWord* words = record->words;
  KortppWord& base = words[w];
  // A start still at -1 means that the word was given no place in the source, so there is no span
  // to extend.
  if (base.start < 0) return;
  // The bytes are added to the present end, so each match must be completed once; a second call
  // would count them twice.
  base.end += consumed;
  const int32_t last = std::min(record->word_count, kMaxTppWords - 1);
  for (int32_t k = w + 1; k <= last; ++k) {
    if (words[k].text_length > 0) {
      words[k].start = base.start;
      words[k].end = base.end;
    }
  }
  for (int32_t k = 0; k < w; ++k) {
    if (words[k].text_length > 0 && words[k].start == base.start) words[k].end = base.end;
  }
}

// Makes each letter a word of its own: "KBS" becomes 케이, 비 and 에스. Returns the length of the
// string, counting the characters it skips, or 0 when refused; an empty string gives 0 too.
int32_t InsertSplitEng(const char* letters, KortppStruct* record, int32_t position, char class_letter,
                       int32_t reading_type, uint16_t code) {
  const auto length = static_cast<int32_t>(std::strlen(letters));
  int32_t count = 0;
  for (const char* p = letters; *p != '\0'; ++p) count += ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z') ? 1 : 0;
  // A first estimate, not a guarantee: three letters ask for 9, while 에이치 alone takes 6 bytes and
  // a break. The calls in the loop therefore test the limits again for each letter.
  if (3 * count + record->output_count > kBreakOutputLimit) return 0;
  const int32_t entry = record->word_count;
  for (const char* p = letters; *p != '\0'; ++p) {
    const char lower = static_cast<char>(*p | 0x20);
    if (lower < 'a' || lower > 'z') continue;
    // Only word_count is rewound. output_count keeps what was written, and is put back by the
    // sentence loop's RestoreTurn when the recogniser answers 0.
    if (record->word_count >= kLastBreakWord) {
      record->word_count = entry;
      return 0;
    }
    // Ends whatever was open before the first letter. For later letters the close after the name
    // has already done this, and the call changes nothing.
    if (CloseWord(record, -1) == 0) return 0;
    if (InsertEojeol(EngHangul[lower - 'a'], position, record, class_letter, reading_type, code) <= 0) return 0;
    if (CloseWord(record, -1) == 0) return 0;
  }
  return length;
}

int32_t InsertEngSplit(const char* from, const char* to, int32_t position, KortppStruct* record) {
  // The whole range is checked before anything is written, so a -1 from this pass leaves the
  // record untouched. A type below 0 is taken as a one-byte character.
  for (const char* p = from; p < to;) {
    const int32_t type = CodeTypeAt(p);
    const bool ok = type == kCodeWideLetter || (type < 0 && (((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z') || *p == ' '));
    if (!ok) return -1;
    p += type >= 0 ? 2 : 1;
  }
  const char* p = from;
  while (p < to && *p == ' ') ++p;
  while (p < to) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    char run[kTokenOutSize];
    // The scanner is not told where the range ends, so its count is cut at `to`; otherwise the
    // span and the next step could run past it.
    const int32_t covered = std::min<int32_t>(GetEojeolSameType(p, run, kScanEnglish, nullptr, nullptr),
                                              static_cast<int32_t>(to - p));
    // A count of zero would leave p in place and the loop would not end.
    if (covered <= 0) return -1;
    const int32_t entry = record->word_count;
    if (CloseWord(record, -1) == 0) return 0;
    const int32_t first = record->word_count;
    // Each run gets its own place in the source: with position 30 and p four bytes into the range,
    // at is 34. It is set by hand because an empty open word ignores the start given to CloseWord.
    const int32_t at = position + static_cast<int32_t>(p - from);
    OpenWord(record).start = at;
    OpenWord(record).end = at - 1;
    if (InsertSplitEng(run, record, at, 'E', 0, kCodeLetterName) == 0) {
      record->word_count = entry;
      return 0;
    }
    // The letter names of one run share the run's span: "KBS" at 34 gives 34 to 36 to all three
    // words. The last index is normally the empty open word, which is skipped.
    for (int32_t k = first; k <= record->word_count && k < kMaxTppWords; ++k) {
      if (record->words[k].text_length > 0) {
        record->words[k].start = at;
        record->words[k].end = at + covered - 1;
      }
    }
    if (CloseWord(record, -1) == 0) {
      record->word_count = entry;
      return 0;
    }
    p += covered;
  }
  return 1;
}

// Reads digit by digit, one word each: "1.05" becomes 일, 쩜, 공, 오. Other characters are skipped.
// The last word is left open for the caller to close.
int32_t InsertSplitNum(const char* digits, int32_t position, KortppStruct* record, int32_t reading_type,
                       uint16_t code, int32_t forced_break, int32_t mode) {
  for (const char* p = digits; *p != '\0'; ++p) {
    if (CloseWord(record, -1) == 0) return 0;
    const char* reading = nullptr;
    // The close above has emptied the open word, so InsertChar hangs the comma on the digit before
    // it: "1,2" gives "일," and "이". The next turn closes that word again.
    if (*p == ',') {
      if (InsertChar(',', position, record, reading_type, kCodeMark) == 0) return 0;
      continue;
    }
    if (*p == '.') {
      // With this code the digits are read on without a word for the point.
      if (code == 4) continue;
      reading = kPointReading;
    } else if (*p == '0') {
      reading = kZeroReading;
    } else if (*p >= '1' && *p <= '9') {
      reading = Digit_Id[*p - '0'];
    } else {
      continue;
    }
    // Noted before the reading is written, so that the forced break goes to the word holding this
    // digit.
    const int32_t w = record->word_count;
    if (InsertEojeol(reading, position, record, 'N', reading_type, code) <= 0) return 0;
    if (mode == 3) record->words[w].forced_break = forced_break;
  }
  return 1;
}

int32_t InsertNumberSplitTag(const char* digits, int32_t position, KortppStruct* record, int32_t length,
                             int32_t kind, int32_t forced_break, int32_t mode) {
  const uint16_t code = kind == 2 ? 51 : kind == 1 ? 44 : 0;
  if (CloseWord(record, -1) == 0) return 0;
  // Taken after the close, so it names the word of the first digit and not the text before the
  // number. InsertOldEnd then spreads the span from there: a two-byte number at 8 ends at 9 in
  // each digit's word.
  const int32_t first = record->word_count;
  if (InsertSplitNum(digits, position, record, 0, code, forced_break, mode) == 0) return 0;
  InsertOldEnd(record->words, first, std::min(record->word_count, kMaxTppWords - 1), length);
  return 1;
}

namespace {

// An empty range passes, and InsertHan then returns 1 without writing.
bool HanTextOnly(const char* from, const char* to) {
  for (const char* p = from; p < to;) {
    const int32_t type = CodeTypeAt(p);
    if (type == kCodeHangul || type == kCodeExtHangul || type == kCodeHanja) {
      p += 2;
    } else if (*p == ' ') {
      ++p;
    } else {
      return false;
    }
  }
  return true;
}

// The reading of a Hanja piece: the dictionary's, else syllable by syllable.
void HanjaPieceReading(const char* piece, int32_t length, KortppStruct* record, char* out, int32_t out_size) {
  char key[kTokenOutSize + 2];
  const int32_t n = std::min(length, static_cast<int32_t>(sizeof key) - 1);
  std::memcpy(key, piece, static_cast<size_t>(n));
  key[n] = '\0';
  char reading[kTppFieldSize + 1];
  if (Search_HanjaDict(key, reading, &record->cache) == 1) {
    std::snprintf(out, static_cast<size_t>(out_size), "%s", reading);
    return;
  }
  int32_t o = 0;
  for (int32_t i = 0; i + 1 < n && o + 2 < out_size; i += 2) {
    // The first character has a lookup of its own because Korean reads some Hanja differently at
    // the start of a word: 女 is 여 there and 녀 further in. A character without a reading is left
    // out, so the result can be shorter than the piece, or empty.
    const uint16_t syllable = i == 0 ? WordInitialHanjaReading(CodeAt(key)) : HanjaReading(CodeAt(key + i));
    if (syllable == 0) continue;
    out[o++] = static_cast<char>(syllable >> 8);
    out[o++] = static_cast<char>(syllable & 0xFF);
  }
  out[o] = '\0';
}

// With split, each syllable becomes a word of its own; without it, a piece stays together as one
// word. The two forms also differ in class letter and reading code.
int32_t InsertHan(const char* from, const char* to, int32_t position, KortppStruct* record, bool split) {
  if (!HanTextOnly(from, to)) return -1;
  for (const char* p = from; p < to;) {
    if (*p == ' ') {
      if (CloseWord(record, -1) == 0) return 0;
      ++p;
      // The blank between two names or words becomes a comma, which InsertChar hangs on the word
      // just closed: "가나 다" is written 가 / 나, / 다. A second blank replaces the comma with another
      // one, and a trailing blank adds none.
      if (split && p < to && InsertChar(',', position, record, 0, kCodeMark) == 0) return 0;
      continue;
    }
    char piece[kTokenOutSize];
    const int32_t covered =
        std::min<int32_t>(GetEojeolSameType(p, piece, kScanPlain, nullptr, nullptr), static_cast<int32_t>(to - p));
    if (covered <= 0) return -1;
    // Start and end are set to this piece's place in the source before the reading is written,
    // because the reading of a Hanja piece can differ in length from the piece itself.
    const int32_t at = position + static_cast<int32_t>(p - from);
    char reading[kTppFieldSize + kTokenOutSize + 2];
    if (CodeTypeAt(p) == kCodeHanja) {
      HanjaPieceReading(p, covered, record, reading, sizeof reading);
    } else {
      const int32_t n = std::min<int32_t>(covered, static_cast<int32_t>(sizeof reading) - 1);
      std::memcpy(reading, p, static_cast<size_t>(n));
      reading[n] = '\0';
    }
    const int32_t entry = record->word_count;
    if (CloseWord(record, -1) == 0) return 0;
    const int32_t first = record->word_count;
    OpenWord(record).start = at;
    OpenWord(record).end = at - 1;
    for (const char* r = reading; *r != '\0'; r += IsTwoByte(r) ? 2 : 1) {
      const int32_t written = Insert1Syllable(r, at, record, split ? 'H' : 'M', 0, split ? kCodeHanSplit : kCodeHanName);
      if (written == 0 || (split && IsTwoByte(r) && CloseWord(record, -1) == 0)) {
        if (split) record->word_count = entry;
        return 0;
      }
    }
    // Whatever the number of syllables, each word of the piece takes the span of the source bytes
    // covered, not of its reading.
    for (int32_t k = first; k <= record->word_count && k < kMaxTppWords; ++k) {
      if (record->words[k].text_length > 0) {
        record->words[k].start = at;
        record->words[k].end = at + covered - 1;
      }
    }
    p += covered;
  }
  return 1;
}

}  // namespace

int32_t InsertHanName(const char* from, const char* to, int32_t position, KortppStruct* record) {
  return InsertHan(from, to, position, record, false);
}

int32_t InsertHanSplit(const char* from, const char* to, int32_t position, KortppStruct* record) {
  return InsertHan(from, to, position, record, true);
}

// Answers 1 when the period joins two countries or two currencies: in "한.미 회담" the open word is
// "한.", before is 한 and after is 미. The last byte of the open word is taken to be the period
// without a test.
int32_t IsNoSentenceEnd(const char* after_period, const KortppStruct* record) {
  const KortppWord& word = record->words[record->word_count];
  char before[kTppWordTextSize];
  int32_t n = std::max(word.text_length - 1, 0);
  std::memcpy(before, word.text, static_cast<size_t>(n));
  before[n] = '\0';
  char after[30];
  int32_t m = 0;
  while (after_period[m] != '\0' && after_period[m] != ' ' && after_period[m] != '\t' && after_period[m] != '\r' &&
         after_period[m] != '\n') {
    // A run too long for the buffer counts as no match.
    if (m >= static_cast<int32_t>(sizeof after) - 1) return 0;
    after[m] = after_period[m];
    ++m;
  }
  after[m] = '\0';
  if (IsStr(aszCountry, before) >= 0 && IsStr(aszCountry, after) >= 0) return 1;
  if (IsStr(aszCurrency, before) >= 0 && IsStr(aszCurrency, after) >= 0) return 1;
  return 0;
}

namespace {

// Noun-like tags before a period that do not end the sentence: nc na ns nr
// nu np nm ni nn fw du xn.
bool KeepsPeriod(char tag) { return std::strchr(";<=>?ABCD9La", tag) != nullptr && tag != '\0'; }

// The period of the open word set aside (not a sentence end).
int32_t SetPeriodAside(KortppStruct* record, int32_t offset, bool wide_period) {
  // Returns -1, the "no sentence end" answer of KorTPP_IsSentEnd, or 0 when the break is refused.
  KortppWord& word = OpenWord(record);
  const int32_t last = word.text_length - 1;
  // Three bytes are one two-byte syllable and its period. A longer word, or one whose span lags
  // behind the reading position, keeps a comma in place of the period; a short one loses the mark
  // and hands its span on to the next word.
  if (word.text_length > 3 || offset > word.end + 3) {
    word.text[last] = ',';
    word.classes[last] = ',';
    return CloseWord(record, -1) == 0 ? 0 : -1;
  }
  word.text_length = last;
  word.text[last] = '\0';
  --record->output_count;
  // The span reaches over the period (whether or not its writer counted it).
  const int32_t period_end = offset - 1;
  // Adds only what the span still lacks. For a syllable at 10 to 11 and its period at 12, offset
  // is 13 and the increase is 1; if the end is already 12, it is 0. A wide period may add up to 2.
  const int32_t increase = std::max(0, std::min(wide_period ? 2 : 1, period_end - word.end));
  InsertOldEnd(record->words, record->word_count, record->word_count, increase);
  if (CloseWord(record, -1, true) == 0) return 0;
  return -1;
}

}  // namespace

int32_t KorTPP_IsSentEnd(const char* text, int32_t offset, KortppStruct* record) {
  if (record->url_continues == 1) return 1;
  KortppWord& word = OpenWord(record);
  // Without this a blank line at the head of the text would end a sentence that holds nothing.
  const bool written = record->output_count > 0 || word.text_length > 0;
  if (written && (std::strncmp(text, "\n\n", 2) == 0 || std::strncmp(text, "\r\n\r\n", 4) == 0)) return 1;
  if (word.text_length == 0 || !IsSentenceMark(word.text[word.text_length - 1])) return -1;
  const char mark = word.text[word.text_length - 1];
  // Steps over repeats of the same mark, one-byte or two-byte, so that "..." is judged by what
  // follows the last one. wide remembers the width of the last repeat for SetPeriodAside.
  const char* p = text;
  bool wide = false;
  while (true) {
    if (*p == mark) {
      ++p;
      wide = false;
      continue;
    }
    if (IsTwoByte(p)) {
      const uint16_t code = CodeAt(p);
      const bool same = (mark == '.' && (code == 0xA1A3 || code == 0xA3AE)) || (mark == '?' && code == 0xA3BF) ||
                        (mark == '!' && code == 0xA3A1);
      if (same) {
        p += 2;
        wide = true;
        continue;
      }
    }
    break;
  }
  // Other marks end the sentence at once; only a period can also belong to an abbreviation or a
  // list.
  if (mark != '.') return 1;
  const bool letter = ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z');
  if (*p == '\0' || KorTPP_IsBlank(p) != 0 || (!IsTwoByte(p) && !letter) || (IsTwoByte(p) && IsMarkupPoint(p))) {
    return 1;
  }
  // A period inside a run with another period (a dotted abbreviation).
  const char* q = p;
  while (*q != '\0' && *q != ' ' && *q != '\t' && *q != '\r' && *q != '\n' && *q != '.') ++q;
  if (*q == '.' || *q == '\0') {
    // The flag lasts for the following periods: in "a.b.c d" the first period finds another one
    // ahead and sets it, and the second, with only "c" before the blank, is set aside because of
    // it.
    record->period_flag = 1;
    return SetPeriodAside(record, offset, wide);
  }
  if (IsNoSentenceEnd(p, record) == 1 || record->period_flag == 1) return SetPeriodAside(record, offset, wide);
  // The tagger decides from the morpheme before the period.
  const int32_t w = record->word_count;
  // The open word is counted as closed just for the tagger call, and word_count is put back
  // afterwards. Clearing morpheme_count keeps results of an earlier call from being read as new
  // ones.
  word.morpheme_count = 0;
  Terminate(word);
  record->word_count = w + 1;
  CallTaggerBeforeSent(record, "", "", 0);
  record->word_count = w;
  // The last morpheme is the period, so the one before it decides. With fewer than two morphemes
  // the tag is '0', which KeepsPeriod does not list, and the sentence ends.
  const char tag = word.morpheme_count >= 2 ? word.tags[word.morpheme_count - 2] : '0';
  if (KeepsPeriod(tag)) return SetPeriodAside(record, offset, wide);
  return 1;
}

// Returns the source bytes covered and puts the number in out. A number with a comma, such as
// "1,000", is refused, and out stays empty whenever the answer is 0.
int32_t IsEngNextNum(const char* text, char* out) {
  out[0] = '\0';
  if (KorTPP_IsNumChar(text) == 0) return 0;
  char token[kTokenOutSize];
  const int32_t covered = GetEojeolSameType(text, token, kScanNumber, nullptr, nullptr);
  if (covered <= 0 || std::strchr(token, ',') != nullptr) return 0;
  std::memcpy(out, token, std::strlen(token) + 1);
  return covered;
}

int32_t IsPrevEng(const KortppStruct* record) {
  const KortppWord& word = record->words[record->word_count];
  if (word.text_length > 0) return word.classes[word.text_length - 1] == 'E' ? 1 : 0;
  const int32_t w = record->word_count;
  if (w == 0) return 0;
  const KortppWord& previous = record->words[w - 1];
  // A closed word counts as directly before the text only while its end is still -1, that is,
  // while its token is not completed.
  return previous.end == -1 && previous.text_length > 0 && previous.classes[previous.text_length - 1] == 'E' ? 1 : 0;
}

// Steps to the next morpheme of the same word, or from the last one to the first morpheme of the
// next word. Returns 0 with an empty out when there is none.
int32_t GetNextWord(const KortppStruct* record, int32_t word, int32_t morpheme, char* out) {
  out[0] = '\0';
  if (word < 0 || word > kLastBreakWord) return 0;
  const KortppWord& current = record->words[word];
  if (morpheme + 1 < std::min(current.morpheme_count, kMaxTppMorphemes)) {
    std::memcpy(out, current.morphemes[morpheme + 1], kTppMorphemeSize);
    return 1;
  }
  if (word + 1 >= kMaxTppWords || record->words[word + 1].morpheme_count <= 0) return 0;
  std::memcpy(out, record->words[word + 1].morphemes[0], kTppMorphemeSize);
  return 1;
}

int32_t IsPrevForeign(KortppStruct* record) {
  const int32_t w = record->word_count;
  KortppWord& word = record->words[w];
  if (word.text_length == 0) return 0;
  // This question changes the record: the tagger is run on the open word and its morphemes are
  // replaced. As in KorTPP_IsSentEnd, word_count is raised for the call and then put back, so the
  // word stays open.
  word.morpheme_count = 0;
  Terminate(word);
  record->word_count = w + 1;
  CallTaggerBeforeSent(record, "", "", 0);
  record->word_count = w;
  if (word.morpheme_count <= 0) return 0;
  // The count is limited to the stored morphemes before it is used as an index.
  return IsStr(aszForeignWord, word.morphemes[std::min(word.morpheme_count, kMaxTppMorphemes) - 1]) >= 0 ? 1 : 0;
}

}  // namespace qx::kor
