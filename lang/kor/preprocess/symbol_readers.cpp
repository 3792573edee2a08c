// Brackets, quotes, parentheses and punctuation; symbols with a spoken
// reading; the names of every mark; and the older reading tags.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "lang/kor/preprocess/eng_words.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/number_reading.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/symbol_readers.h"
#include "lang/kor/preprocess/symbol_tables.h"
#include "lang/kor/preprocess/tagger_calls.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

namespace {

constexpr uint16_t kCodeSymbolReading = '.';
constexpr uint16_t kCodeRange = '/';

KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }

bool In(const uint16_t* codes, size_t n, uint16_t code) {
  for (size_t i = 0; i < n; ++i) {
    if (codes[i] == code) return true;
  }
  return false;
}

const uint16_t kWideOpening[] = {0xA1B0, 0xA1B2, 0xA1B4, 0xA1B6, 0xA1B8, 0xA1BA, 0xA1BC};
const uint16_t kWideClosing[] = {0xA1AF, 0xA1B1, 0xA1B3, 0xA1B5, 0xA1B7, 0xA1B9, 0xA1BB,
                                 0xA1BD, 0xA1C7, 0xA1C8, 0xA3A2, 0xA3A7, 0xA3A9, 0xA3E0};
// The one-byte closing marks. The letter 'B' is no closing mark: a letter
// that reaches the symbol readers is never consumed as one.
constexpr const char* kNarrowClosing = "\"')]}";

// Latin letter, Hangul, digit, or any two-byte character that is no symbol.
bool IsWordCharacter(const char* text) {
  if (IsTwoByte(text)) return CodeTypeAt(text) != kCodeSymbol;
  const char c = GetPrepCode(text[0]);
  return c == 'E' || c == 'N';
}

// The mark's bytes (up to `last`, a source offset) join the span of the
// word the mark was attached to.
void MarkJoinsSpan(KortppStruct* record, int32_t last) {
  int32_t w = record->word_count;
  if (record->words[w].text_length == 0 && w > 0) --w;  // attached to the closed word before
  KortppWord& word = record->words[w];
  if (word.text_length > 0 && word.start >= 0 && word.end < last) {
    word.end = last;
    CompleteSpan(record, w, 0);
  }
}

bool IsParticleOrEnding(char tag) { return tag >= 'R' && tag <= 0x60; }

// The closing mark after the word, with the particle that follows it.
int16_t ClosingMark(const char* text, int32_t offset, KortppStruct* record, int32_t bytes) {
  KortppWord& open = OpenWord(record);
  const int32_t least = bytes == 2 ? 2 : 1;
  if (open.text_length < least || (bytes == 1 && open.text_length <= 1)) return static_cast<int16_t>(bytes);
  const int32_t w = record->word_count;
  const int32_t particle = ConvertJosa(text + bytes, offset + bytes, record);
  int32_t n = bytes + (particle > 0 ? particle : 0);
  const bool closes = particle == -1 && text[0] != '(';
  // The span is widened only when the word can be closed after the mark.
  if (closes && !CanCloseWord(record)) return 0;
  CompleteSpan(record, w, n);
  if (closes && CloseWord(record, -1) == 0) return 0;
  return static_cast<int16_t>(n);
}

// The word the text before a mark went to: the open word, or the word last
// closed; null when there is none.
const KortppWord* WordBefore(const KortppStruct* record) {
  int32_t w = record->word_count;
  if (record->words[w].text_length == 0 && w > 0) --w;
  return record->words[w].text_length > 0 ? &record->words[w] : nullptr;
}

// What a parenthesised text of n bytes at `offset` holds, for the limit 0
// (the default). A gloss of the word before, Hanja, Latin letters or signs
// only (대한민국(大韓民國), 인터페이스(GUI), Java(TM)), or the section
// number glued to a Latin name (crypt(3)), is not said; a text with Hangul,
// or with digits and no letters, is part of what a reader says (분할 화면,
// 15-30초, 2020) and is read.
enum class Inside { kGloss, kSaid };
Inside WhatIsInside(const char* inside, int32_t n, int32_t offset, const KortppStruct* record) {
  bool hangul = false;
  bool digit = false;
  bool letter = false;
  for (int32_t at = 0; at < n;) {
    const char* p = inside + at;
    const int32_t type = IsTwoByte(p) ? CodeTypeAt(p) : -1;
    hangul = hangul || type == kCodeHangul || type == kCodeExtHangul;
    digit = digit || (p[0] >= '0' && p[0] <= '9') || type == kCodeWideDigit;
    letter = letter || (p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z') || type == kCodeWideLetter;
    at += std::max(CharBytes(p), 1);
  }
  if (hangul) return Inside::kSaid;
  if (!digit || letter) return Inside::kGloss;
  const KortppWord* before = WordBefore(record);
  const bool after_name = before != nullptr && before->end == offset - 1 &&
                          before->classes[before->text_length - 1] == 'E';
  return after_name ? Inside::kGloss : Inside::kSaid;
}

// A one-syllable abbreviation in parentheses said in full: the day of the
// week after a date (5일(토) 오일 토요일) and the kind of a company or
// foundation ((주)한빛 주식회사 한빛).
const char* AbbreviationInParentheses(const char* inside, int32_t n, const KortppStruct* record) {
  struct Row {
    const char* syllable;  // CP949
    const char* reading;
    bool after_date;
  };
  static constexpr Row kRows[] = {
      {"\xBF\xF9", "\xBF\xF9\xBF\xE4\xC0\xCF", true},             // 월 월요일
      {"\xC8\xAD", "\xC8\xAD\xBF\xE4\xC0\xCF", true},             // 화 화요일
      {"\xBC\xF6", "\xBC\xF6\xBF\xE4\xC0\xCF", true},             // 수 수요일
      {"\xB8\xF1", "\xB8\xF1\xBF\xE4\xC0\xCF", true},             // 목 목요일
      {"\xB1\xDD", "\xB1\xDD\xBF\xE4\xC0\xCF", true},             // 금 금요일
      {"\xC5\xE4", "\xC5\xE4\xBF\xE4\xC0\xCF", true},             // 토 토요일
      {"\xC0\xCF", "\xC0\xCF\xBF\xE4\xC0\xCF", true},             // 일 일요일
      {"\xC1\xD6", "\xC1\xD6\xBD\xC4\xC8\xB8\xBB\xE7", false},  // 주 주식회사
      {"\xBB\xE7", "\xBB\xE7\xB4\xDC\xB9\xFD\xC0\xCE", false},  // 사 사단법인
      {"\xC0\xE7", "\xC0\xE7\xB4\xDC\xB9\xFD\xC0\xCE", false},  // 재 재단법인
  };
  if (n != 2) return nullptr;
  // The day before: a date, or a number read with the counter 일 (3월 5일).
  const KortppWord* before = WordBefore(record);
  const bool after_date =
      before != nullptr && (before->reading_type == kReadDate ||
                            (before->text_length >= 2 &&
                             std::memcmp(before->text + before->text_length - 2, "\xC0\xCF" /* 일 */, 2) == 0));
  for (const Row& row : kRows) {
    if (std::memcmp(inside, row.syllable, 2) == 0 && (!row.after_date || after_date)) return row.reading;
  }
  return nullptr;
}

int16_t Parenthesis(const char* text, int32_t offset, KortppStruct* record, int32_t open_bytes, int32_t after_end) {
  const char* inside = text + open_bytes;
  const int32_t w = record->word_count;
  int32_t too_long = 0;
  const int16_t phone = KorTPP_IsPhone(inside, offset + open_bytes, record, '(', 0, &too_long, after_end);
  if (phone == 0) return 0;
  if (phone > 0) {
    // The number's words cover the parenthesis too.
    KortppWord& base = record->words[w];
    if (base.start > offset) {
      base.start = offset;
      base.end = offset - 1;
    }
    CompleteSpan(record, w, open_bytes + phone);
    return static_cast<int16_t>(open_bytes + phone);
  }
  int32_t kind = 0;
  const int32_t n = GetCloseParenthesis(inside, &kind);
  const int32_t limit = record->parenthesis_limit;
  const int32_t close_bytes = kind == 2 ? 2 : 1;
  if (kind != 0 && limit == 0) {
    const char* reading = AbbreviationInParentheses(inside, n, record);
    if (reading != nullptr) {
      if (CloseWord(record, -1) == 0) return 0;
      if (InsertEojeol(reading, offset, record, 'H', kReadPlain, kCodeSymbolReading) <= 0) return 0;
      // The word covers the parenthesis; the closing mark is read next, with
      // the particle after it (토요일에).
      CompleteSpan(record, record->word_count, open_bytes + n);
      return static_cast<int16_t>(open_bytes + n);
    }
  }
  if (kind == 0 || (limit > 0 && n >= limit) || (limit == 0 && WhatIsInside(inside, n, offset, record) == Inside::kSaid)) {
    // Read the inside as text: the parenthesis only breaks the word.
    return CloseWord(record, -1) == 0 ? 0 : static_cast<int16_t>(open_bytes);
  }
  // A gloss, or a text shorter than a limit the client set, is not read.
  const char* after_close = inside + n + close_bytes;
  if (TagWordsAfter(after_close, "'", "C", 2, record) != 1) return kDecline;
  const KortppWord& tagged = OpenWord(record);
  if (tagged.morpheme_count < 2) return static_cast<int16_t>(open_bytes + n);
  if (IsParticleOrEnding(tagged.tags[1]) || IsStr(aszXnOrParticle, tagged.morphemes[1]) >= 0) {
    if (OpenWord(record).text_length > 0) CompleteSpan(record, w, open_bytes + n);
    return static_cast<int16_t>(open_bytes + n);
  }
  if (KorTPP_IsCloseBrace(after_close) != 0) {
    const int32_t covered = open_bytes + n + close_bytes;
    if (OpenWord(record).text_length > 0) CompleteSpan(record, w, covered);
    return static_cast<int16_t>(covered);
  }
  return static_cast<int16_t>(open_bytes + n);
}

}  // namespace

int16_t KorTPP_IsSpecialSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  if (IsTwoByte(text)) {
    const uint16_t code = CodeAt(text);
    if (In(kWideOpening, std::size(kWideOpening), code)) return CloseWord(record, -1) == 0 ? 0 : 2;
    if (In(kWideClosing, std::size(kWideClosing), code)) return ClosingMark(text, offset, record, 2);
    char mark = 0;
    if (code == 0xA1A3 || code == 0xA3AE) mark = '.';
    if (code == 0xA3A1) mark = '!';
    if (code == 0xA3BB) mark = ';';
    if (code == 0xA3BF) mark = '?';
    if (code == 0xA3AC) mark = ',';
    if (mark != 0) {
      if (mark == ',' && !CommaCanClose(record)) return 0;
      if (InsertChar(mark, offset, record, kReadPlain, kCodeMark) == 0) return 0;
      if (mark == ',' && CloseWord(record, -1) == 0) return 0;
      return 2;
    }
    if (code == 0xA3A8) return Parenthesis(text, offset, record, 2, after_end);
    return kDecline;
  }
  const char c = text[0];
  if (c == '\0') return kDecline;
  if (std::strchr(kNarrowClosing, c) != nullptr) return ClosingMark(text, offset, record, 1);
  if (std::strchr(";!?.,", c) != nullptr) {
    int32_t run = 0;
    while (run < kLongestSignRun && text[run] != '\0' && std::strchr(";!?.,", text[run]) != nullptr) ++run;
    const char last = text[run - 1];
    // The mark widens the spans of the words before it: a comma whose word
    // could not be closed afterwards is left for the next sentence untouched.
    if (last == ',' && !CommaCanClose(record)) return 0;
    if (InsertChar(last, offset, record, kReadPlain, kCodeMark) == 0) return 0;
    MarkJoinsSpan(record, offset + run - 1);
    if (last == ',' && CloseWord(record, -1) == 0) return 0;
    return static_cast<int16_t>(run);
  }
  if (c == '(') return Parenthesis(text, offset, record, 1, after_end);
  return kDecline;
}

namespace {

// Whether the word's text ends at a boundary of the morphemes the tagger
// found for the word and what follows it.
bool EndsAtMorphemeBoundary(KortppStruct* record, const char* after) {
  KortppWord& open = OpenWord(record);
  const int32_t n = open.text_length;
  char prefix[kTppWordTextSize * 2];
  char classes[kTppWordTextSize * 2];
  char copy[kTppWordTextSize];
  std::memcpy(copy, open.text, static_cast<size_t>(n));
  copy[n] = '\0';
  KorTPP_Wan2Johab(copy, prefix, n);
  std::memcpy(classes, open.classes, static_cast<size_t>(n));
  classes[n] = '\0';
  if (TagWordsAfter(after, prefix, classes, 2, record) != 1) return false;
  int32_t covered = 0;
  for (int32_t m = 0; m < open.morpheme_count && covered < n; ++m) {
    covered += static_cast<int32_t>(std::strlen(open.morphemes[m]));
  }
  return covered == n;
}

}  // namespace

int16_t KorTPP_IsReadSymbol(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  int32_t row = 0;
  int32_t bytes = 0;
  if (IsTwoByte(text)) {
    row = KorTPP_IsWord(Read2SymbolCode, CodeAt(text));
    bytes = 2;
  } else if (text[0] != '\0' && text[0] != ' ' && text[0] != '\r' && text[0] != '\n') {
    const char one[2] = {text[0], '\0'};
    row = IsStr(Read1Symbol, one);
    bytes = 1;
  }
  if (row <= 0) return kDecline;
  if (after_end != 0) return 0;
  KortppWord& open = OpenWord(record);
  const char* after = text + bytes;
  if (row >= kFirstFractionRow) {
    if (open.reading_type == kReadNumber && open.text_length >= 2) {
      const bool jong = IsJong(open.text + open.text_length - 2) != 0;
      if (InsertEojeol(jong ? "\xB0\xFA" /* 과 */ : "\xBF\xCD" /* 와 */, offset, record, 'N', kReadNumber, 45) <= 0) {
        return 0;
      }
    }
    if (CloseWord(record, -1) == 0) return 0;
  } else if (row == 11) {  // &
    // Between capitals written close, & is 앤 (R&D [아르앤디], M&A, AT&T).
    const KortppWord* last = record->word_count > 0 ? &record->words[record->word_count - 1] : nullptr;
    const bool between_capitals = open.text_length == 0 && last != nullptr && last->text_length > 0 &&
                                  last->classes[last->text_length - 1] == 'E' && last->end == offset - 1 &&
                                  after[0] >= 'A' && after[0] <= 'Z';
    if (between_capitals ||
        (open.text_length > 0 && open.codes[open.text_length - 1] == '0' && GetPrepCode(after[0]) == 'E' &&
         !IsTwoByte(after))) {
      return InsertEojeol("\xBE\xD8" /* 앤 */, offset, record, '*', kReadPlain, kCodeSymbolReading) > 0
                 ? static_cast<int16_t>(bytes)
                 : 0;
    }
    if (CloseWord(record, -1) == 0) return 0;
    return InsertEojeol(ReadSymbolHangul[row], offset, record, 'H', kReadPlain, kCodeSymbolReading) > 0
               ? static_cast<int16_t>(bytes)
               : 0;
  } else if (row == 1 || row == 5) {  // ~, ∼, →: a range
    if (after[0] == '\0') return static_cast<int16_t>(bytes);
    const int32_t blank = KorTPP_IsBlank(after) == 2 ? 2 : KorTPP_IsBlank(after);
    const char* next = after + blank;
    const bool placed = (open.text_length > 0 && blank == 0) || (open.text_length == 0 && blank > 0);
    bool range = placed && (IsWordCharacter(next) || IsHangulAt(next));
    // A word before the mark must end at a morpheme (서울~부산); a number
    // read out (20~25도 이십에서 이십오 도) always does.
    if (range && open.text_length >= 2 && IsHangulAt(open.text + open.text_length - 2) &&
        open.reading_type != kReadNumber && open.reading_type != kReadUnit) {
      range = EndsAtMorphemeBoundary(record, after);
    }
    if (range &&
        InsertEojeol("\xBF\xA1\xBC\xAD" /* 에서 */, offset, record, 'H', kReadPlain, kCodeRange) <= 0) {
      return 0;
    }
    return CloseWord(record, -1) == 0 ? 0 : static_cast<int16_t>(bytes);
  }
  if (CloseWord(record, -1) == 0) return 0;
  if (ReadSymbolHangul[row][0] != '\0' &&
      InsertEojeol(ReadSymbolHangul[row], offset, record, 'H', kReadPlain, kCodeSymbolReading) <= 0) {
    return 0;
  }
  return static_cast<int16_t>(bytes);
}

int16_t KorTPP_IsReadAllSymbol(const char* text, int32_t offset, KortppStruct* record) {
  const char* name = nullptr;
  int16_t bytes = 0;
  if (IsTwoByte(text)) {
    const int32_t row = KorTPP_IsWord(Name2SymbolCode, CodeAt(text));
    if (row > 0) name = NameSymbolHangul[row];
    bytes = 2;
  } else if (text[0] != '\0') {
    const char one[2] = {text[0], '\0'};
    const int32_t row = IsStr(Name1Symbol, one);
    if (row > 0) name = Name1SymbolHangul[row];
    bytes = 1;
  }
  if (name == nullptr) return kDecline;
  return InsertEojeol(name, offset, record, 'H', kReadPlain, 47) > 0 ? bytes : 0;
}

int16_t KorTPP_IsQXTag(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  static const char* const kTags[] = {
      "<qx_read=\"han_split\">",         "<qx_read=\"han_name\">",          "<qx_read=\"number_distinct\">",
      "<qx_read=\"number_split_slow\">", "<qx_read=\"number_split_fast\">", "<qx_read=\"eng_split\">",
      "<qx_read=\"eng_distinct\">",
  };
  constexpr const char* kClose = "</qx_read>";
  int32_t kind = -1;
  size_t open_length = 0;
  for (int32_t k = 0; k < static_cast<int32_t>(std::size(kTags)); ++k) {
    open_length = std::strlen(kTags[k]);
    if (std::strncmp(text, kTags[k], open_length) == 0) {
      kind = k;
      break;
    }
  }
  if (kind < 0) return kDecline;
  const char* close = std::strstr(text, kClose);
  if (close == nullptr || close - text > 490) return kDecline;
  const char* from = text + open_length;
  if (close < from) return kDecline;
  const char* another = std::strstr(from, "<qx_read=");
  if (another != nullptr && another < close) return kDecline;
  if (after_end != 0) return 0;
  const auto result = static_cast<int32_t>(close - text) + static_cast<int32_t>(std::strlen(kClose));
  const int32_t at = offset + static_cast<int32_t>(open_length);
  if (CloseWord(record, -1) == 0) return 0;
  int32_t read = 1;
  if (kind == 0) {
    read = InsertHanSplit(from, close, at, record);
  } else if (kind == 1) {
    if (close - from > 10) return kDecline;
    read = InsertHanName(from, close, at, record);
  } else if (kind <= 4) {
    // One digit token with blanks around it.
    const char* p = from;
    while (p < close && *p == ' ') ++p;
    char digits[kTokenOutSize];
    const int32_t length = GetEojeolSameType(p, digits, kScanNumber, nullptr, nullptr);
    const char* q = p + length;
    while (q < close && *q == ' ') ++q;
    if (length <= 0 || q != close) return kDecline;
    read = kind == 2 ? InsertNumberTag(digits, at, record, length, 0, 0)
                     : InsertNumberSplitTag(digits, at, record, length, 0, 0, kind == 3 ? 2 : 1);
  } else if (kind == 5) {
    read = InsertEngSplit(from, close, at, record);
  } else {
    read = InsertEngDistinct(from, close, at, record);
  }
  if (read < 0) return kDecline;
  if (read == 0) return 0;
  return static_cast<int16_t>(result);
}

}  // namespace qx::kor
