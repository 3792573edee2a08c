// The Korean say-as element: the recogniser at the head of the chain and
// the readers of every KIND.
//
// Only the markup filter's converters write elements (the filter's first
// step breaks up an opening tag typed by the client, see SayAsTagBytes). An
// element whose content its reader refuses, or whose closing text is missing,
// is not lost: its opening tag is passed over, its content is read as
// ordinary text and its closing text is passed over.
#include "lang/kor/preprocess/say_as.h"

#include <algorithm>
#include <cstring>

#include "lang/kor/preprocess/eng_words.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/number_reading.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/symbol_tables.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

namespace {

constexpr const char* kPlus = "\xC7\xC3\xB7\xAF\xBD\xBA";          // 플러스
constexpr const char* kMinus = "\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA";  // 마이너스
constexpr const char* kFractionWord = "\xBA\xD0\xBF\xA1";          // 분에
constexpr const char* kHyphenWord = "\xBF\xA1";                    // 에
constexpr const char* kYes = "\xBF\xB9";                           // 예
constexpr const char* kNo = "\xBE\xC6\xB4\xCF\xBF\xE4";            // 아니요
constexpr const char* kTilde = "\xC6\xBF\xB5\xE5";                 // 틸드

// Pause time of a KIND without one: read as a break of 100.
constexpr int32_t kNoPause = -2;
// A pause time is a count of milliseconds; longer digit runs saturate.
constexpr int32_t kPauseLimit = 65535;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int32_t Bytes(const char* from, const char* to) { return static_cast<int32_t>(to - from); }

KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }

// The word written last: the open word, or the closed one before it.
KortppWord* LastWord(KortppStruct* record) {
  if (OpenWord(record).text_length > 0) return &OpenWord(record);
  return record->word_count > 0 ? &record->words[record->word_count - 1] : nullptr;
}

// The content of one element: from its first byte to the closing text, and,
// for the KINDs that take one, the pause part that ends it.
struct Element {
  const char* content = nullptr;
  const char* close = nullptr;  // "</say-as>"
  const char* end = nullptr;    // the pause part, else the closing text
  int32_t pause = kNoPause;
  int32_t offset = 0;
  KortppStruct* record = nullptr;

  int32_t Consumed() const { return Bytes(content, close) + kSayAsCloseBytes; }
  int32_t At(const char* p) const { return offset + Bytes(content, p); }
};

// The decimal value of the digits at text (a pause time); kNoPause when none.
int32_t PauseValue(const char* text) {
  char token[kTokenOutSize];
  if (GetEojeolSameType(text, token, kScanNumber, nullptr, nullptr) <= 0 || !IsDigit(token[0])) return kNoPause;
  int32_t value = 0;
  for (const char* p = token; IsDigit(*p); ++p) value = std::min(kPauseLimit, value * 10 + (*p - '0'));
  return value;
}

// Finds the closing text (false when there is none) and, with `pause_part`,
// a pause part before it.
bool OpenElement(Element& e, const char* content, int32_t offset, KortppStruct* record, bool pause_part) {
  if (content == nullptr || record == nullptr) return false;
  e.content = content;
  e.offset = offset;
  e.record = record;
  e.close = std::strstr(content, kSayAsClose);
  if (e.close == nullptr) return false;
  e.end = e.close;
  if (pause_part) {
    const char* pause = std::strstr(content, kSayAsPause);
    if (pause != nullptr && pause < e.close) {
      e.end = pause;
      e.pause = PauseValue(pause + kSayAsPauseBytes);
    }
  }
  return true;
}

// Opens a fresh word at the content for the element's words: its index, or
// -1 when the record refused the word break.
int32_t BeginWords(const Element& e) {
  if (CloseWord(e.record, -1) == 0) return -1;
  KortppWord& open = OpenWord(e.record);
  open.start = e.offset;
  open.end = e.offset - 1;
  return e.record->word_count;
}

// Gives every word written since `first` the span of the content's first
// `bytes` bytes.
void SpanWords(const Element& e, int32_t first, int32_t bytes) {
  if (first < 0 || first >= kMaxTppWords) return;
  KortppWord& base = e.record->words[first];
  base.start = e.offset;
  base.end = e.offset - 1;
  InsertOldEnd(e.record->words, first, std::min(e.record->word_count, kMaxTppWords - 1), std::max(bytes, 0));
}

// One token of the number scanner at p, limited to the content; its bytes,
// 0 at a blank (or at text the scanner does not cover), -1 when the token
// would run into the closing text.
int32_t NumberToken(const char* p, const char* end, char* token) {
  const int32_t covered = GetEojeolSameType(p, token, kScanNumber, nullptr, nullptr);
  if (covered > Bytes(p, end)) return -1;
  return covered;
}

const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && KorTPP_IsBlank(p) > 0) p += KorTPP_IsBlank(p);
  return p;
}

// A reader of another recogniser run on the whole content: its count, 0 when
// the record is full, -1 when it refused the content.
template <typename Reader>
int32_t RunReader(const Element& e, int32_t first, Reader read, bool span) {
  const int32_t count = read();
  if (count < 0) return -1;
  if (count == 0) return 0;
  if (span) SpanWords(e, first, count);
  return e.Consumed();
}

// Digits read one by one, token by token up to the closing text; a blank
// between tokens is a word break.
int32_t SplitDigits(const Element& e, int32_t reading_type, uint16_t code) {
  const char* p = e.content;
  while (p < e.end) {
    const int32_t blank = KorTPP_IsBlank(p);
    if (blank > 0) {
      if (InsertBlank(e.record, -1, 0) == 0) return 0;
      p += blank;
      continue;
    }
    char token[kTokenOutSize];
    const int32_t covered = NumberToken(p, e.end, token);
    if (covered < 0) return -1;
    if (covered == 0) {
      p += CharBytes(p);  // a character no token takes (an in-band code) is passed over
      continue;
    }
    if (InsertSplitNum(token, e.At(p), e.record, reading_type, code, 0, 0) == 0) return 0;
    p += covered;
    if (reading_type == kReadAddress && p < e.end && *p == '-') {
      if (InsertEojeol(kHyphenWord, e.At(p), e.record, 'H', kReadAddress, '/') <= 0) return 0;
      if (InsertChar(',', e.At(p), e.record, kReadAddress, '.') == 0) return 0;
      ++p;
    }
  }
  return 1;
}

// The reading of a symbol character: its spoken reading, else its name; null
// when it has neither.
const char* SymbolReading(const char* at) {
  int32_t row = 0;
  if (IsTwoByte(at)) {
    row = KorTPP_IsWord(Read2SymbolCode, CodeAt(at));
  } else {
    const char one[2] = {at[0], '\0'};
    row = IsStr(Read1Symbol, one);
  }
  if (row == 1) return kTilde;
  if (row > 0 && row < kReadSymbolRows && ReadSymbolHangul[row][0] != '\0') return ReadSymbolHangul[row];
  if (IsTwoByte(at)) {
    row = KorTPP_IsWord(Name2SymbolCode, CodeAt(at));
    return row > 0 && row < kName2Rows ? NameSymbolHangul[row] : nullptr;
  }
  const char one[2] = {at[0], '\0'};
  row = IsStr(Name1Symbol, one);
  return row > 0 && row < kName1Rows ? Name1SymbolHangul[row] : nullptr;
}

// The name of a one-byte symbol, null when it has none.
const char* SymbolName(char c) {
  const char one[2] = {c, '\0'};
  const int32_t row = IsStr(Name1Symbol, one);
  return row > 0 && row < kName1Rows ? Name1SymbolHangul[row] : nullptr;
}

// Reads one character of "letter:sc" / "letter:sw" content: 1, 0 when full.
int32_t SplitCharacter(const Element& e, const char* at, bool words) {
  const int32_t position = e.At(at);
  if (IsTwoByte(at)) {
    const uint16_t code = CodeAt(at);
    const int32_t type = get_codetype(code);
    char syllable[3] = {at[0], at[1], '\0'};
    if (type == kCodeHanja) {
      const uint16_t reading = HanjaReading(code);
      if (reading == 0) return 1;
      syllable[0] = static_cast<char>(reading >> 8);
      syllable[1] = static_cast<char>(reading & 0xFF);
    }
    if (type == kCodeHangul || type == kCodeExtHangul || type == kCodeHanja) {
      return Insert1Syllable(syllable, position, e.record, 'H', kReadPlain, kCodeHangulText) == 0 ? 0 : 1;
    }
    if (type == kCodeWideLetter || type == kCodeWideDigit) return 1;
  } else {
    const char one[2] = {at[0], '\0'};
    if (IsLetter(at[0])) {
      return InsertSplitEng(one, e.record, position, 'E', kReadPlain, words ? '0' : '5') == 0 ? 0 : 1;
    }
    if (IsDigit(at[0])) return InsertSplitNum(one, position, e.record, kReadNumber, '%', 0, 0) == 0 ? 0 : 1;
  }
  const char* reading = SymbolReading(at);
  if (reading == nullptr) return 1;
  return InsertEojeol(reading, position, e.record, 'H', kReadPlain, '/') <= 0 ? 0 : 1;
}

int32_t LetterSplit(const char* content, int32_t offset, KortppStruct* record, bool words) {
  Element e;
  if (!OpenElement(e, content, offset, record, true)) return -1;
  const char* p = words ? SkipBlanks(content, e.end) : content;
  while (p < e.end) {
    const int32_t bytes = CharBytes(p);
    if (p + bytes > e.end) break;  // a lead byte just before the end reads nothing
    if (words && *p == ' ') {
      // A blank reads nothing: the word before it takes the pause.
      KortppWord* last = LastWord(record);
      if (last != nullptr) last->forced_break = e.pause;
      p += bytes;
      continue;
    }
    if (CloseWord(record, -1) == 0) return 0;
    const int32_t first = record->word_count;
    if (SplitCharacter(e, p, words) == 0) return 0;
    p += bytes;
    const int32_t last = std::min(record->word_count, kMaxTppWords - 1);
    for (int32_t k = first; k <= last; ++k) {
      if (record->words[k].text_length > 0) record->words[k].forced_break = words ? kNoPause : e.pause;
    }
    // Each character's words span the content up to the character's end.
    SpanWords(e, first, Bytes(content, p));
    if (CloseWord(record, -1) == 0) return 0;
  }
  return e.Consumed();
}

// Hangul or English content handed whole to a reader of `from`..`to`.
template <typename Reader>
int32_t LetterWhole(const char* content, int32_t offset, KortppStruct* record, Reader read) {
  Element e;
  if (!OpenElement(e, content, offset, record, true)) return -1;
  const int32_t result = read(content, e.end, offset, record);
  if (result < 0) return -1;
  if (result == 0) return 0;
  return e.Consumed();
}

// The cardinal ("number:d") and native counting ("number:o") readers.
int32_t NumberList(const char* content, int32_t offset, KortppStruct* record, int32_t mode, bool signs) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  for (const char* p = content; p < e.end;) {
    const int32_t blank = KorTPP_IsBlank(p);
    if (blank > 0) {
      if (InsertChar(',', e.At(p), record, kReadPlain, '.') == 0 || InsertBlank(record, -1, 0) == 0) return 0;
      p += blank;
      continue;
    }
    if (signs && (*p == '+' || *p == '-')) {
      if (CloseWord(record, -1) == 0) return 0;
      if (InsertEojeol(*p == '+' ? kPlus : kMinus, e.At(p), record, 'H', kReadNumber, '/') <= 0) return 0;
      ++p;
      continue;
    }
    char token[kTokenOutSize];
    const int32_t covered = NumberToken(p, e.end, token);
    if (covered <= 0) return -1;
    const int32_t done = InsertNum(token, "", e.At(p), record, mode, kReadNumber, '%', 1, 0, 0);
    if (done <= 0) return done;
    p += covered;
  }
  SpanWords(e, first, Bytes(content, e.close));
  return e.Consumed();
}

// The one-number KINDs: an optional sign, one number, an optional pause part,
// then only blanks.
enum class OneNumber { kSlow, kFast, kDistinct, kDistinctCardinal, kGroupCardinal };

int32_t ReadOneNumber(const char* content, int32_t offset, KortppStruct* record, OneNumber kind) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const char* p = SkipBlanks(content, e.close);
  char sign = 0;
  if (kind != OneNumber::kSlow && kind != OneNumber::kFast && (*p == '+' || *p == '-')) sign = *p++;
  const char* number = p;
  char token[kTokenOutSize];
  const int32_t covered = NumberToken(p, e.close, token);
  if (covered <= 0 || !IsDigit(token[0])) return -1;
  p += covered;
  if (std::strncmp(p, kSayAsPause, kSayAsPauseBytes) == 0) {
    p += kSayAsPauseBytes;
    e.pause = PauseValue(p);
    char digits[kTokenOutSize];
    const int32_t pause_bytes = NumberToken(p, e.close, digits);
    if (pause_bytes < 0) return -1;
    p += pause_bytes;
  }
  if (SkipBlanks(p, e.close) != e.close) return -1;

  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  if (sign != 0) {
    if (InsertEojeol(sign == '+' ? kPlus : kMinus, offset, record, 'H', kReadNumber, '/') <= 0) return 0;
    OpenWord(record).forced_break = e.pause;
  }
  const int32_t at = e.At(number);
  int32_t done = 0;
  switch (kind) {
    case OneNumber::kSlow: done = InsertNumberSplitTag(token, at, record, covered, 2, 0, 0); break;
    case OneNumber::kFast: done = InsertNumberSplitTag(token, at, record, covered, 1, 0, 0); break;
    case OneNumber::kDistinct: done = InsertNumberSplitTag(token, at, record, covered, 0, e.pause, 3); break;
    case OneNumber::kDistinctCardinal: done = InsertNumberTag(token, at, record, covered, e.pause, 2); break;
    case OneNumber::kGroupCardinal: done = InsertNumberTag(token, at, record, covered, e.pause, 1); break;
  }
  if (done <= 0) return done;
  SpanWords(e, first, Bytes(content, e.close));
  return e.Consumed();
}

// The first four bytes of the content when they are two two-byte characters
// (a day-half word or a region word), copied into word; else false.
bool LeadingWord(const Element& e, char* word) {
  if (Bytes(e.content, e.end) < 4 || !IsTwoByte(e.content) || !IsTwoByte(e.content + 2)) return false;
  std::memcpy(word, e.content, 4);
  word[4] = '\0';
  return true;
}

}  // namespace

int32_t KorTPP_InsertAddress(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  const int32_t done = SplitDigits(e, kReadAddress, '#');
  if (done <= 0) return done;
  SpanWords(e, first, Bytes(content, e.close));
  return e.Consumed();
}

int32_t KorTPP_InsertCurrency(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  return RunReader(e, -1, [&] { return static_cast<int32_t>(KorTPP_IsCurrency(content, offset, record, 1, 0)); },
                   false);
}

int32_t KorTPP_InsertNet(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  return RunReader(e, -1, [&] { return static_cast<int32_t>(KorTPP_IsUrl(content, offset, record, 1, 0)); }, false);
}

int32_t KorTPP_InsertDate(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  int32_t too_long = 0;
  return RunReader(e, first, [&] { return static_cast<int32_t>(KorTPP_IsDate(content, offset, record, 1, &too_long)); },
                   true);
}

int32_t KorTPP_InsertDuration(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  int32_t too_long = 0;
  return RunReader(
      e, first, [&] { return static_cast<int32_t>(KorTPP_IsTime(content, "", offset, record, 2, &too_long)); }, true);
}

int32_t KorTPP_InsertMeasure(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  int32_t too_long = 0;
  int32_t particle = 0;
  return RunReader(
      e, first, [&] { return static_cast<int32_t>(KorTPP_IsUnit(content, offset, record, "", &too_long, &particle)); },
      true);
}

int32_t KorTPP_InsertTelephone(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  int32_t too_long = 0;
  return RunReader(
      e, first, [&] { return static_cast<int32_t>(KorTPP_IsPhone(content, offset, record, '+', 1, &too_long, 0)); },
      true);
}

int32_t KorTPP_InsertTime(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  char prefix[5] = "";
  int32_t skip = 0;
  if (IsTwoByte(content)) {
    if (!LeadingWord(e, prefix)) return -1;
    skip = 4;
  }
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  int32_t too_long = 0;
  const int32_t count = KorTPP_IsTime(content + skip, prefix, offset + skip, record, 1, &too_long);
  if (count < 0) return -1;
  if (count == 0) return 0;  // the record is full, with or without a day-half word
  SpanWords(e, first, skip + count);
  return e.Consumed();
}

int32_t KorTPP_InsertCarNum(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, true)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  int32_t skip = 0;
  if (IsTwoByte(content)) {
    char region[5];
    if (!LeadingWord(e, region)) return -1;
    if (InsertEojeol(region, offset, record, 'H', kReadCarNumber, 22) <= 0) return 0;
    skip = 4;
  }
  int32_t too_long = 0;
  const int32_t count = KorTPP_IsCarNum(content + skip, offset + skip, record, 1, &too_long);
  if (count < 0) return -1;
  if (count == 0) return 0;
  SpanWords(e, first, skip + count);
  return e.Consumed();
}

int32_t KorTPP_InsertName(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  // Syllables and blanks only; a name with any other one-byte character is
  // not a name.
  for (const char* p = content; p < e.close; p += CharBytes(p)) {
    if ((!IsTwoByte(p) && KorTPP_IsBlank(p) == 0) || p + CharBytes(p) > e.close) return -1;
  }
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  for (const char* p = content; p < e.close;) {
    const int32_t blank = KorTPP_IsBlank(p);
    if (blank > 0) {
      if (InsertBlank(record, -1, 0) == 0) return 0;
      p += blank;
      continue;
    }
    if (Insert1Syllable(p, e.At(p), record, 'M', kReadPlain, '*') == 0) return 0;
    p += 2;
  }
  SpanWords(e, first, Bytes(content, e.close));
  return e.Consumed();
}

int32_t KorTPP_InsertNumberO(const char* content, int32_t offset, KortppStruct* record) {
  return NumberList(content, offset, record, kNumNativeCount, false);
}

int32_t KorTPP_InsertNumberD(const char* content, int32_t offset, KortppStruct* record) {
  return NumberList(content, offset, record, kNumSino, true);
}

int32_t KorTPP_InsertNumberF(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const int32_t lead = KorTPP_IsBlank(content);
  const char* numerator = content + lead;
  const char* slash = numerator;
  while (slash < e.close && *slash != '/') slash += CharBytes(slash);
  if (slash >= e.close) return -1;
  const char* denominator = slash + 1;
  const char* denominator_end = e.close;
  while (denominator_end > denominator && denominator_end[-1] == ' ') --denominator_end;
  const int32_t numerator_bytes = Bytes(numerator, slash);
  const int32_t denominator_bytes = Bytes(denominator, denominator_end);
  if (numerator_bytes > kFractionPartLimit || denominator_bytes > kFractionPartLimit) return -1;
  char top[kFractionPartLimit + 1];
  char bottom[kFractionPartLimit + 1];
  std::memcpy(top, numerator, static_cast<size_t>(numerator_bytes));
  top[numerator_bytes] = '\0';
  std::memcpy(bottom, denominator, static_cast<size_t>(denominator_bytes));
  bottom[denominator_bytes] = '\0';

  if (lead > 0 && InsertBlank(record, -1, 0) == 0) return 0;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  int32_t done = InsertNum(bottom, "", e.At(denominator), record, kNumSino, kReadNumber, '%', 1, 0, 0);
  if (done <= 0) return done;
  // The fraction word joins the denominator's last word ("사분에").
  if (InsertEojeol(kFractionWord, e.At(slash), record, 'H', kReadNumber, '\'') <= 0) return 0;
  done = InsertNum(top, "", e.At(numerator), record, kNumSino, kReadNumber, '%', 1, 0, 0);
  if (done <= 0) return done;
  SpanWords(e, first, lead + numerator_bytes + 1 + denominator_bytes);
  return e.Consumed();
}

int32_t KorTPP_InsertNumberS(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  const int32_t done = SplitDigits(e, kReadNumber, ',');
  if (done <= 0) return done;
  SpanWords(e, first, Bytes(content, e.close));
  return e.Consumed();
}

int32_t KorTPP_InsertBoolean(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  const char* word = nullptr;
  for (const char* candidate : {kYes, kNo}) {
    const auto n = static_cast<int32_t>(std::strlen(candidate));
    if (n <= Bytes(content, e.close) && std::strncmp(content, candidate, static_cast<size_t>(n)) == 0) word = candidate;
  }
  if (word == nullptr) return -1;
  const auto bytes = static_cast<int32_t>(std::strlen(word));
  // Anything but blanks after the word is text of its own, not a yes or no.
  if (SkipBlanks(content + bytes, e.close) != e.close) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  if (InsertEojeol(word, offset, record, 'H', kReadBoolean, '/') <= 0) return 0;
  SpanWords(e, first, bytes);
  return e.Consumed();
}

int32_t KorTPP_InsertCharacters(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, false)) return -1;
  for (const char* p = content; p < e.close; ++p) {
    if (!IsDigit(*p) && !IsLetter(*p) && *p != ' ' && SymbolName(*p) == nullptr) return -1;
  }
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  for (const char* p = content; p < e.close; ++p) {
    const char one[2] = {*p, '\0'};
    const int32_t at = e.At(p);
    if (IsDigit(*p)) {
      if (InsertSplitNum(one, at, record, kReadNumber, '%', 0, 0) == 0) return 0;
    } else if (IsLetter(*p)) {
      if (InsertSplitEng(one, record, at, 'E', kReadPlain, '0') == 0) return 0;
    } else if (*p == ' ') {
      if (InsertChar(',', at, record, kReadPlain, '.') == 0 || InsertBlank(record, -1, 0) == 0) return 0;
    } else {
      if (CloseWord(record, -1) == 0) return 0;
      if (InsertEojeol(SymbolName(*p), at, record, 'H', kReadPlain, '/') <= 0) return 0;
      if (InsertBlank(record, -1, 0) == 0) return 0;
    }
  }
  SpanWords(e, first, Bytes(content, e.close));
  return e.Consumed();
}

int32_t KorTPP_InsertNumberSS(const char* content, int32_t offset, KortppStruct* record) {
  return ReadOneNumber(content, offset, record, OneNumber::kSlow);
}
int32_t KorTPP_InsertNumberSF(const char* content, int32_t offset, KortppStruct* record) {
  return ReadOneNumber(content, offset, record, OneNumber::kFast);
}
int32_t KorTPP_InsertNumberSD(const char* content, int32_t offset, KortppStruct* record) {
  return ReadOneNumber(content, offset, record, OneNumber::kDistinct);
}
int32_t KorTPP_InsertNumberCD(const char* content, int32_t offset, KortppStruct* record) {
  return ReadOneNumber(content, offset, record, OneNumber::kDistinctCardinal);
}
int32_t KorTPP_InsertNumberCC(const char* content, int32_t offset, KortppStruct* record) {
  return ReadOneNumber(content, offset, record, OneNumber::kGroupCardinal);
}

int32_t KorTPP_InsertNumberP(const char* content, int32_t offset, KortppStruct* record) {
  Element e;
  if (!OpenElement(e, content, offset, record, true)) return -1;
  const int32_t first = BeginWords(e);
  if (first < 0) return 0;
  for (const char* p = SkipBlanks(content, e.end); p < e.end;) {
    char group[kTokenOutSize];
    const int32_t covered = NumberToken(p, e.end, group);
    if (covered <= 0 || !IsDigit(group[0])) return -1;
    const int32_t at = e.At(p);
    p = SkipBlanks(p + covered, e.end);
    if (InsertSplitNum(group, at, record, kReadPlain, 19, e.pause, 0) == 0) return 0;
    KortppWord* last = LastWord(record);
    if (last != nullptr) last->forced_break = e.pause;
  }
  SpanWords(e, first, Bytes(content, e.end));
  return e.Consumed();
}

int32_t KorTPP_InsertLetterKS(const char* content, int32_t offset, KortppStruct* record) {
  return LetterWhole(content, offset, record, InsertHanSplit);
}
int32_t KorTPP_InsertLetterKN(const char* content, int32_t offset, KortppStruct* record) {
  return LetterWhole(content, offset, record, InsertHanName);
}
int32_t KorTPP_InsertLetterES(const char* content, int32_t offset, KortppStruct* record) {
  return LetterWhole(content, offset, record, InsertEngSplit);
}
int32_t KorTPP_InsertLetterED(const char* content, int32_t offset, KortppStruct* record) {
  return LetterWhole(content, offset, record, InsertEngDistinct);
}
int32_t KorTPP_InsertLetterSW(const char* content, int32_t offset, KortppStruct* record) {
  return LetterSplit(content, offset, record, true);
}
int32_t KorTPP_InsertLetterSC(const char* content, int32_t offset, KortppStruct* record) {
  return LetterSplit(content, offset, record, false);
}

namespace {

struct SayAsKind {
  const char* tag;
  int32_t (*insert)(const char* content, int32_t offset, KortppStruct* record);
};

// In the order in which they are tried.
constexpr SayAsKind kKinds[] = {
    {"<say-as type=address>", KorTPP_InsertAddress},     {"<say-as type=currency>", KorTPP_InsertCurrency},
    {"<say-as type=date>", KorTPP_InsertDate},           {"<say-as type=duration>", KorTPP_InsertDuration},
    {"<say-as type=measure>", KorTPP_InsertMeasure},     {"<say-as type=name>", KorTPP_InsertName},
    {"<say-as type=net>", KorTPP_InsertNet},             {"<say-as type=number:o>", KorTPP_InsertNumberO},
    {"<say-as type=number:d>", KorTPP_InsertNumberD},    {"<say-as type=number:f>", KorTPP_InsertNumberF},
    {"<say-as type=number:s>", KorTPP_InsertNumberS},    {"<say-as type=telephone>", KorTPP_InsertTelephone},
    {"<say-as type=time>", KorTPP_InsertTime},           {"<say-as type=boolean>", KorTPP_InsertBoolean},
    {"<say-as type=characters>", KorTPP_InsertCharacters}, {"<say-as type=number:ss>", KorTPP_InsertNumberSS},
    {"<say-as type=number:sf>", KorTPP_InsertNumberSF},  {"<say-as type=number:sd>", KorTPP_InsertNumberSD},
    {"<say-as type=number:cd>", KorTPP_InsertNumberCD},  {"<say-as type=number:cc>", KorTPP_InsertNumberCC},
    {"<say-as type=number:p>", KorTPP_InsertNumberP},    {"<say-as type=letter:ks>", KorTPP_InsertLetterKS},
    {"<say-as type=letter:kn>", KorTPP_InsertLetterKN},  {"<say-as type=letter:es>", KorTPP_InsertLetterES},
    {"<say-as type=letter:ed>", KorTPP_InsertLetterED},  {"<say-as type=letter:sw>", KorTPP_InsertLetterSW},
    {"<say-as type=letter:sc>", KorTPP_InsertLetterSC},  {"<say-as type=carnum_k>", KorTPP_InsertCarNum},
};

// The record's words around the open word, to undo a refused reading.
struct Snapshot {
  int32_t word_count;
  int32_t output_count;
  int32_t period_flag;
  KortppWord before;  // the closed word before the open one (a mark may join it)
  KortppWord open;
};

void Save(const KortppStruct* record, Snapshot* s) {
  s->word_count = record->word_count;
  s->output_count = record->output_count;
  s->period_flag = record->period_flag;
  if (record->word_count > 0) s->before = record->words[record->word_count - 1];
  s->open = record->words[record->word_count];
}

void Restore(KortppStruct* record, const Snapshot& s) {
  record->word_count = s.word_count;
  record->output_count = s.output_count;
  record->period_flag = s.period_flag;
  if (s.word_count > 0) record->words[s.word_count - 1] = s.before;
  record->words[s.word_count] = s.open;
}

bool RecordEmpty(const KortppStruct* record) {
  return record->word_count == 0 && record->words[0].text_length == 0;
}

}  // namespace

namespace {

// The KIND whose opening tag begins at text, null when none does.
const SayAsKind* KindAt(const char* text, int32_t* tag_bytes) {
  if (text == nullptr || text[0] != '<') return nullptr;
  for (const SayAsKind& k : kKinds) {
    const auto n = static_cast<int32_t>(std::strlen(k.tag));
    if (std::strncmp(text, k.tag, static_cast<size_t>(n)) == 0) {
      *tag_bytes = n;
      return &k;
    }
  }
  return nullptr;
}

}  // namespace

int32_t SayAsTagBytes(const char* text) {
  int32_t tag_bytes = 0;
  return KindAt(text, &tag_bytes) != nullptr ? tag_bytes : 0;
}

int16_t KorTPP_IsSayAs(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  if (text == nullptr || record == nullptr) return kDecline;
  // The closing text of a refused element: passed over.
  if (text == record->sayas_close && std::strncmp(text, kSayAsClose, kSayAsCloseBytes) == 0) {
    record->sayas_close = nullptr;
    return static_cast<int16_t>(kSayAsCloseBytes);
  }
  int32_t tag_bytes = 0;
  const SayAsKind* kind = KindAt(text, &tag_bytes);
  if (kind == nullptr) return kDecline;
  if (after_end != 0) return 0;
  const char* content = text + tag_bytes;
  const char* close = std::strstr(content, kSayAsClose);
  const bool fits = close != nullptr && Bytes(text, close) + kSayAsCloseBytes <= INT16_MAX;
  const bool empty = RecordEmpty(record);
  Snapshot snapshot;
  Save(record, &snapshot);
  const int32_t result = fits ? kind->insert(content, offset + tag_bytes, record) : -1;
  if (result > 0) return static_cast<int16_t>(tag_bytes + result);
  Restore(record, snapshot);
  // An element too long for a whole sentence is read as text like a refused
  // one; otherwise a full record ends the sentence before the element.
  if (result == 0 && !empty) return 0;
  // Refused: the opening tag goes, the content is read as ordinary text and
  // the closing text is passed over when the chain reaches it.
  record->sayas_close = close;
  return static_cast<int16_t>(tag_bytes);
}

}  // namespace qx::kor
