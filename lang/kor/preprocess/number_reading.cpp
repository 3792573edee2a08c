// Readers of numbers into the Korean preprocessor's record.
#include "lang/kor/preprocess/number_reading.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/preprocess/counter_words.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/tagger_calls.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

// clang-format off
const char* const Digit_EngHan[11] = {"\xC1\xA6\xB7\xCE" /* 제로 */, "\xBF\xF8" /* 원 */, "\xC5\xF5" /* 투 */, "\xBE\xB2\xB8\xAE" /* 쓰리 */, "\xC6\xF7" /* 포 */, "\xC6\xC4\xC0\xCC\xBA\xEA" /* 파이브 */, "\xBE\xBF\xBD\xBA" /* 씩스 */, "\xBD\xEA\xBA\xEC" /* 쎄븐 */, "\xBF\xA1\xC0\xD5" /* 에잇 */, "\xB3\xAA\xC0\xCE" /* 나인 */, "\xC5\xD9" /* 텐 */};
const char* const aszXnOrParticle[] = {"\xBE\xBE" /* 씨 */, "\xB4\xD4" /* 님 */, "\xBE\xE7" /* 양 */, "\xC0\xC7" /* 의 */, kStringListEnd};
const char* const aszScoreParticle[] = {"\xC0\xB8\xB7\xCE" /* 으로 */, "\xB7\xCE" /* 로 */, "\xBF\xA1\xBC\xAD" /* 에서 */, kStringListEnd};
const char* const aszDateParticle[] = {"\xBF\xA1" /* 에 */, kStringListEnd};
const char* const aszAPTWord[] = {"\xBE\xC6\xC6\xC4\xC6\xAE" /* 아파트 */, "\xBF\xAC\xB8\xB3" /* 연립 */, "\xBA\xF4\xB6\xF3" /* 빌라 */, kStringListEnd};

namespace {

// Place names inside a group (십, 백, 천) and the group names from 만 on,
// every fourth decimal position.
const char* const kPlaceName[4] = {"", "\xBD\xCA" /* 십 */, "\xB9\xE9" /* 백 */, "\xC3\xB5" /* 천 */};
const char* const kGroupName[8] = {"", "\xB8\xB8" /* 만 */, "\xBE\xEF" /* 억 */, "\xC1\xB6" /* 조 */, "\xB0\xE6" /* 경 */, "\xC7\xD8" /* 해 */, "\xBC\xAD" /* 서 */, "\xBE\xE7" /* 양 */};

const char* const aszSplitNum[] = {"119", "114", "63", "112", "386", "486", "586", "011", "016", "018", "019", "010",
                                   kStringListEnd};
const char* const asz119[] = {"\xB1\xB8\xC1\xB6\xB4\xEB" /* 구조대 */, "\xB1\xB8\xB1\xDE\xB4\xEB" /* 구급대 */, "\xB1\xB8\xC1\xB6" /* 구조 */, "\xB1\xB8\xB1\xDE\xC2\xF7" /* 구급차 */, "\xB1\xB8\xB1\xDE" /* 구급 */, "\xC2\xF7\xB7\xAE" /* 차량 */, "\xBB\xE7\xB0\xC7" /* 사건 */, "\xBD\xC5\xB0\xED" /* 신고 */, kStringListEnd};
const char* const asz114[] = {"\xBE\xC8\xB3\xBB\xBF\xF8" /* 안내원 */, "\xC0\xFC\xC8\xAD" /* 전화 */, "\xBE\xC8\xB3\xBB" /* 안내 */, kStringListEnd};
const char* const asz63[] = {"\xBA\xF4\xB5\xF9" /* 빌딩 */, kStringListEnd};
const char* const asz112[] = {"\xBE\xC8\xB3\xBB\xBF\xF8" /* 안내원 */, "\xBD\xC5\xB0\xED" /* 신고 */, "\xC1\xD6\xB9\xCE\xBD\xC5\xB0\xED" /* 주민신고 */, "\xBC\xF8\xC2\xFB" /* 순찰 */, kStringListEnd};
const char* const asz386[] = {"\xB1\xDE" /* 급 */, "\xC4\xC4\xC7\xBB\xC5\xCD" /* 컴퓨터 */, "\xBC\xBC\xB4\xEB" /* 세대 */, kStringListEnd};
const char* const asz011[] = {"\xC8\xDE\xB4\xEB\xC6\xF9" /* 휴대폰 */, "\xB0\xA1\xC0\xD4\xC0\xDA" /* 가입자 */, "\xBB\xE7\xBF\xEB\xC0\xDA" /* 사용자 */, "\xBB\xE7\xBF\xEB" /* 사용 */, kStringListEnd};
const char* const* const SplitNumTable[] = {asz119, asz114, asz63, asz112, asz386, asz386,
                                            asz386, asz011, asz011, asz011, asz011, asz011};

constexpr const char* kZero = "\xBF\xB5" /* 영 */;
constexpr const char* kPoint = "\xC2\xC0" /* 쩜 */;
constexpr const char* kFractionJoin = "\xBA\xD0\xBF\xA1" /* 분에 */;
constexpr const char* kSeason = "\xBD\xC3\xC1\xF0" /* 시즌 */;
constexpr const char* kMonth = "\xBF\xF9" /* 월 */;
constexpr const char* kHour = "\xBD\xC3" /* 시 */;
constexpr const char* kRange = "\xBF\xA1\xBC\xAD" /* 에서 */;
constexpr const char* kMinus = "\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA" /* 마이너스 */;
// clang-format on

// The longest number InsertNum reads by its names: the highest group
// position (28) and three more digits.
constexpr int32_t kLongestNamedNumber = 31;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }

bool EndsWith(const char* text, const char* tail) {
  const size_t n = std::strlen(text);
  const size_t m = std::strlen(tail);
  return m <= n && std::memcmp(text + n - m, tail, m) == 0;
}

bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Closes the open word and writes `reading` as the start of the next one.
int32_t WriteWord(const char* reading, int32_t position, KortppStruct* record, int32_t reading_type, uint16_t code) {
  if (CloseWord(record, -1) == 0) return 0;
  return InsertEojeol(reading, position, record, 'N', reading_type, code) > 0 ? 1 : 0;
}

void SetBreak(KortppStruct* record, int32_t forced_break) {
  KortppWord& word = OpenWord(record);
  if (word.text_length > 0) {
    word.forced_break = forced_break;
  } else if (record->word_count > 0) {
    record->words[record->word_count - 1].forced_break = forced_break;
  }
}

// The Sino-Korean reading of an integer of at most 31 digits.
int32_t ReadSino(const char* digits, int32_t length, int32_t position, KortppStruct* record, int32_t reading_type,
                 uint16_t code, int32_t forced_break, int32_t break_mode) {
  int32_t first = 0;
  while (first < length && digits[first] == '0') ++first;
  bool group_has_digit = false;
  bool wrote = false;
  for (int32_t i = first; i < length; ++i) {
    const int32_t d = digits[i] - '0';
    const int32_t place_from_right = length - 1 - i;
    const int32_t group = place_from_right / 4;
    const int32_t place = place_from_right % 4;
    if (d != 0) {
      char reading[16];
      if (place > 0) {
        std::snprintf(reading, sizeof reading, "%s%s", d == 1 ? "" : Digit_Id[d], kPlaceName[place]);
      } else {
        // 만 alone for a leading 1 of the 만 group (10000 reads 만).
        const bool silent_one = d == 1 && group == 1 && i == first;
        std::snprintf(reading, sizeof reading, "%s", silent_one ? "" : Digit_Id[d]);
      }
      if (reading[0] != '\0') {
        if (WriteWord(reading, position, record, reading_type, code) == 0) return 0;
      } else if (CloseWord(record, -1) == 0) {
        return 0;
      }
      group_has_digit = true;
      wrote = true;
      if (break_mode == 2 || (break_mode == 1 && place_from_right % 3 == 0)) SetBreak(record, forced_break);
    }
    if (place == 0) {
      if (group > 0 && group_has_digit) {
        if (InsertEojeol(kGroupName[group], position, record, 'N', reading_type, code) <= 0) return 0;
      }
      group_has_digit = false;
    }
  }
  if (!wrote) return WriteWord(kZero, position, record, reading_type, code);
  return 1;
}

}  // namespace

const KortppWord* LastWrittenWord(const KortppStruct* record) {
  const KortppWord& open = record->words[record->word_count];
  if (open.text_length > 0) return &open;
  if (record->word_count > 0) return &record->words[record->word_count - 1];
  return nullptr;
}

int32_t InsertNum(const char* digits, const char* counter, int32_t position, KortppStruct* record, int32_t mode,
                  int32_t reading_type, uint16_t code, int32_t /*ignored*/, int32_t forced_break,
                  int32_t break_mode) {
  if (digits == nullptr) return -1;
  if (counter == nullptr) counter = "";
  if (mode == kNumEnglish) {
    for (const char* p = digits; *p != '\0'; ++p) {
      if (!IsDigit(*p)) return -1;
    }
    const int32_t value = digits[0] == '\0' || std::strlen(digits) > 2 ? -1 : std::atoi(digits);
    if (value < 0 || value > 10) return -1;
    return InsertEojeol(Digit_EngHan[value], position, record, 'N', reading_type, code) > 0 ? 1 : 0;
  }
  const char* period = std::strchr(digits, '.');
  if (period != nullptr && std::strchr(period + 1, '.') != nullptr) {
    // 1.2.3: every part a number of its own.
    char part[kTokenUrlOutSize];
    for (const char* p = digits;;) {
      const char* dot = std::strchr(p, '.');
      const size_t n = std::min<size_t>(dot != nullptr ? static_cast<size_t>(dot - p) : std::strlen(p),
                                        sizeof part - 1);
      std::memcpy(part, p, n);
      part[n] = '\0';
      const int32_t done =
          InsertNum(part, counter, position, record, mode, reading_type, code, 0, forced_break, break_mode);
      if (done <= 0) return done;
      if (dot == nullptr) return 1;
      p = dot + 1;
    }
  }
  const auto integer_length =
      static_cast<int32_t>(period != nullptr ? period - digits : static_cast<std::ptrdiff_t>(std::strlen(digits)));
  if (period == nullptr && integer_length == 0) return 1;
  int32_t digit_run = 0;
  while (digit_run < integer_length && IsDigit(digits[digit_run])) ++digit_run;
  if (digit_run > kLongestNamedNumber) {
    return InsertSplitNum(digits, position, record, reading_type, code, 0, 0);
  }
  if (CloseWord(record, -1) == 0) return 0;
  // A character other than a digit ends the reading; what was read stays.
  const bool broken = digit_run < integer_length;
  bool zeros = true;
  for (int32_t i = 0; i < digit_run; ++i) zeros = zeros && digits[i] == '0';
  if (digit_run == 0 && broken) return -1;
  if (zeros) {
    if (WriteWord(kZero, position, record, reading_type, code) == 0) return 0;
  } else if ((mode == kNumNativeDet || mode == kNumNativeCount) && digit_run <= 2) {
    char number[3] = {};
    std::memcpy(number, digits, static_cast<size_t>(digit_run));
    const int32_t value = std::atoi(number);
    char reading[32];
    if (mode == kNumNativeDet) {
      GetOrdinalHan(number, counter, reading, sizeof reading);
    } else {
      std::snprintf(reading, sizeof reading, "%s", TotalOrdinalNoDet[value]);
    }
    if (WriteWord(reading, position, record, reading_type, code) == 0) return 0;
    if (break_mode == 2) SetBreak(record, forced_break);
  } else if (ReadSino(digits, digit_run, position, record, reading_type, code, forced_break, break_mode) == 0) {
    return 0;
  }
  if (broken) return -1;
  if (period == nullptr) return 1;
  // The decimals: 쩜 joins the integer's last word, every digit a word.
  if (InsertEojeol(kPoint, position, record, 'N', reading_type, static_cast<uint16_t>(code + 2)) <= 0) return 0;
  for (const char* p = period + 1; *p != '\0'; ++p) {
    if (!IsDigit(*p)) return -1;
    if (WriteWord(Digit_Id[*p - '0'], position, record, reading_type, static_cast<uint16_t>(code + 1)) == 0) {
      return 0;
    }
    if (break_mode == 2) SetBreak(record, forced_break);
  }
  return 1;
}

int32_t InsertNumberTag(const char* digits, int32_t position, KortppStruct* record, int32_t length,
                        int32_t forced_break, int32_t break_mode) {
  char clean[kTokenUrlOutSize];
  if (std::strlen(digits) >= sizeof clean || IsValidComma(digits, clean) == 0) return -1;
  if (CloseWord(record, -1) == 0) return 0;
  const int32_t first = record->word_count;
  const int32_t done = InsertNum(clean, "", position, record, kNumSino, kReadNumber, 50, 0, forced_break, break_mode);
  if (done <= 0) return done;
  if (CloseWord(record, -1) == 0) return 0;
  InsertOldEnd(record->words, first, std::min(record->word_count, kMaxTppWords - 1), length);
  return 1;
}

namespace {

// Two neighbouring native numbers before a counter as one word (1~2시간
// 한두 시간, 3~4명 서너 명), indexed by the smaller.
const char* const kNativePairs[9] = {"", "\xC7\xD1\xB5\xCE" /* 한두 */, "\xB5\xCE\xBC\xBC" /* 두세 */, "\xBC\xAD\xB3\xCA" /* 서너 */, "\xB3\xD7\xB4\xF1" /* 네댓 */,
                                     "\xB4\xEB\xBF\xA9\xBC\xB8" /* 대여섯 */, "\xBF\xB9\xB4\xD2\xB0\xF6" /* 예닐곱 */, "\xC0\xCF\xB0\xED\xBF\xA9\xB4\xFC" /* 일고여덟 */,
                                     "\xBF\xA9\xB4\xFC\xBE\xC6\xC8\xA9" /* 여덟아홉 */};

// The value of an operand of at most two digits, or -1.
int32_t SmallValue(const char* operand) {
  const size_t n = std::strlen(operand);
  if (n == 0 || n > 2) return -1;
  for (size_t i = 0; i < n; ++i) {
    if (!IsDigit(operand[i])) return -1;
  }
  return std::atoi(operand);
}

// A range of native numbers before a counter (A~B): two neighbours of one
// to nine as one word (서너 명), else A counted and B before the counter
// (열에서 스무 명); -1 when the range is not of that kind (one of them 0 or
// over 99, or more operands follow), else as InsertNum. `rest` is what
// follows the range mark.
int32_t ReadNativeRange(const char* first, const char* rest, int32_t position, KortppStruct* record,
                        const char* counter, int32_t reading_type, uint16_t code, int32_t* consumed) {
  char second[kTokenUrlOutSize];
  char word[16];
  if (std::strlen(rest) >= sizeof second) return -1;
  const int32_t taken = GetValidNum(rest, second, word);
  if (rest[taken] != '\0' || word[0] != '\0') return -1;
  const int32_t a = SmallValue(first);
  const int32_t b = SmallValue(second);
  if (a < 1 || b < 1 || b <= a) return -1;
  *consumed = taken;
  if (Same(counter, kHour)) {
    // Hours keep the counter on both (3~4시 세 시에서 네 시).
    if (b > 12) return -1;
    char reading[32];
    GetOrdinalHan(first, counter, reading, sizeof reading);
    if (WriteWord(reading, position, record, reading_type, code) == 0) return 0;
    if (InsertEojeol(counter, position, record, 'H', reading_type, code) <= 0) return 0;
    if (InsertEojeol(kRange, position, record, 'H', reading_type, static_cast<uint16_t>(code + 2)) <= 0) return 0;
    return InsertNum(second, counter, position, record, kNumNativeDet, reading_type, code, 0, 0, 0);
  }
  if (b == a + 1 && b <= 9) return WriteWord(kNativePairs[a], position, record, reading_type, code);
  if (WriteWord(TotalOrdinalNoDet[a], position, record, reading_type, code) == 0) return 0;
  if (InsertEojeol(kRange, position, record, 'H', reading_type, static_cast<uint16_t>(code + 2)) <= 0) return 0;
  return InsertNum(second, counter, position, record, kNumNativeDet, reading_type, code, 0, 0, 0);
}

// One part of an expression (no commas) split at its operators and read.
// `last_part` says whether the month rule may apply to the final operand.
int32_t ReadExpressionPart(const char* part, int32_t position, KortppStruct* record, int32_t* mode,
                           int32_t reading_type, const char* counter, uint16_t code, bool last_part) {
  char operand[kTokenUrlOutSize];
  char word[16];
  const size_t length = std::strlen(part);
  if (length >= sizeof operand) return 0;
  for (const char* rest = part; *rest != '\0';) {
    rest += GetValidNum(rest, operand, word);
    if (CloseWord(record, -1) == 0) return 0;
    const bool last_operand = *rest == '\0';
    int32_t done = 1;
    int32_t consumed = 0;
    if (Same(counter, kSeason) && std::strlen(operand) == 2) {
      done = InsertSplitNum(operand, position, record, kReadUnit, code, 0, 0);
    } else if (*mode == kNumNativeDet && Same(word, kRange) &&
               (done = ReadNativeRange(operand, rest, position, record, counter, reading_type, code, &consumed)) >= 0) {
      if (done == 0) return 0;
      rest += consumed;
      continue;
    } else if (*mode == kNumNativeDet && Same(word, kRange)) {
      *mode = kNumSino;  // a range of larger native numbers is read in Sino-Korean
      done = InsertNum(operand, counter, position, record, kNumSino, reading_type, code, 0, 0, 0);
    } else if (Same(counter, kMonth) && word[0] == '\0' && (last_part || !last_operand) &&
               (Same(operand, "6") || Same(operand, "10"))) {
      done = InsertEojeol(Same(operand, "6") ? "\xC0\xAF" /* 유 */ /* 유월 */ : "\xBD\xC3" /* 시 */ /* 시월 */, position, record, 'N',
                          reading_type, code) > 0 ? 1 : 0;
    } else if (Same(counter, kHour)) {
      const int32_t value = std::atoi(operand);
      const int32_t m = value >= 1 && value <= 12 ? *mode : kNumSino;
      done = InsertNum(operand, counter, position, record, m, reading_type, code, 0, 0, 0);
    } else {
      done = InsertNum(operand, counter, position, record, *mode, reading_type, code, 0, 0, 0);
    }
    if (done == 0) return 0;
    if (word[0] != '\0' &&
        InsertEojeol(word, position, record, 'H', reading_type, static_cast<uint16_t>(code + 2)) <= 0) {
      return 0;
    }
  }
  return 1;
}

}  // namespace

int32_t InsertLongNum(const char* expression, int32_t position, KortppStruct* record, int32_t mode,
                      int32_t reading_type, const char* counter, uint16_t code) {
  if (counter == nullptr) counter = "";
  const auto length = static_cast<int32_t>(std::strlen(expression));
  char clean[kTokenUrlOutSize];
  if (length >= static_cast<int32_t>(sizeof clean)) return 0;
  if (IsValidComma(expression, clean) != 0) {
    return ReadExpressionPart(clean, position, record, &mode, reading_type, counter, code, true) == 0 ? 0 : length;
  }
  // Commas that group no thousands: every part on its own, in Sino-Korean,
  // with a comma mark after each part that more text follows.
  char part[kTokenUrlOutSize];
  for (const char* rest = expression; *rest != '\0';) {
    rest += GetNumSplitComma(rest, part);
    int32_t sino = kNumSino;
    if (ReadExpressionPart(part, position, record, &sino, reading_type, counter, code, *rest == '\0') == 0) return 0;
    if (*rest != '\0' && Insert1Syllable(",", position, record, ',', reading_type, kCodeMark) == 0) return 0;
  }
  return length;
}

int16_t KorTPP_IsFraction(const char* text, int32_t position, KortppStruct* record, int32_t reading_type) {
  const char* p = text;
  const char* numerator = p;
  while (IsDigit(*p)) ++p;
  const auto numerator_length = p - numerator;
  if (numerator_length == 0) return -1;
  if (*p == ' ') ++p;
  if (*p != '/') return -1;
  ++p;
  if (*p == ' ') ++p;
  const char* denominator = p;
  while (IsDigit(*p)) ++p;
  if (p == denominator || *p != '\0' || p - text >= kTokenUrlOutSize) return -1;
  char top[kTokenUrlOutSize];
  char bottom[kTokenUrlOutSize];
  std::memcpy(top, numerator, static_cast<size_t>(numerator_length));
  top[numerator_length] = '\0';
  std::strcpy(bottom, denominator);
  const uint16_t code = reading_type == kReadUnit ? 30 : 37;
  if (InsertNum(bottom, "", position, record, kNumSino, reading_type, code, 0, 0, 0) <= 0) return 0;
  if (InsertEojeol(kFractionJoin, position, record, 'H', reading_type, kCodeMark) <= 0) return 0;
  if (InsertNum(top, "", position, record, kNumSino, reading_type, code, 0, 0, 0) <= 0) return 0;
  return static_cast<int16_t>(p - text);
}

int16_t KorTPP_IsSplitNum(const char* text, int32_t position, KortppStruct* record, int32_t* cut) {
  char number[kTokenOutSize];
  const int32_t length = GetEojeolSameType(text, number, kScanNumber, nullptr, cut);
  if (length <= 0) return -1;
  const int32_t index = IsStr(aszSplitNum, number);
  if (index < 0) return -1;
  const char* after = text + length;
  if (KorTPP_IsBlank(after) != 0) after += KorTPP_IsBlank(after) == 2 ? 2 : 1;
  bool listed = false;
  for (const char* const* word = SplitNumTable[index]; !Same(*word, kStringListEnd); ++word) {
    listed = listed || std::strncmp(after, *word, std::strlen(*word)) == 0;
  }
  if (!listed) return -1;
  if (CloseWord(record, -1) == 0) return 0;
  if (InsertSplitNum(number, position, record, kReadNumber, 40, 0, 0) == 0) return 0;
  return static_cast<int16_t>(length);
}

int32_t IsSplitUnit(const char* counter, const char* digits) {
  return Same(counter, kSeason) && std::strlen(digits) == 2 ? 1 : 0;
}

int32_t ConvertJosa(const char* text, int32_t position, KortppStruct* record) {
  if (text == nullptr || text[0] == '\0') return -1;
  if (record->word_count >= kMaxTppWords - 1) return 0;
  if (CallTaggerAfterSent(text, "'", "C", 2, record) == -1) return 0;
  const KortppWord& tagged = record->words[record->word_count];
  if (tagged.morpheme_count < 2) return -1;
  const char* particle = tagged.morphemes[1];
  char tag = tagged.tags[1];
  // A lone 은, 이, 가 ... right after the number that the tagger takes for a
  // noun (은 silver, 이 tooth) is the particle written after the number.
  if (tagged.morpheme_count == 2 && tag >= Tag("nc") && tag <= Tag("ni")) {
    const char* const kLone[][2] = {{"\xB4\xC2" /* 는 */, "\xC0\xBA" /* 은 */}, {"\xB8\xA6" /* 를 */, "\xC0\xBB" /* 을 */},
                                    {"\xB0\xA1" /* 가 */, "\xC0\xCC" /* 이 */}, {"\xBF\xCD" /* 와 */, "\xB0\xFA" /* 과 */}};
    const char kTags[] = {Tag("pt"), Tag("po"), Tag("ps"), Tag("pc")};
    for (size_t i = 0; i < std::size(kLone); ++i) {
      if (Same(particle, kLone[i][0]) || Same(particle, kLone[i][1])) tag = kTags[i];
    }
  }
  const bool particle_tag = tag >= 'R' && tag <= 0x60;
  if (!particle_tag && IsStr(aszXnOrParticle, particle) < 0) {
    return text[0] == '(' || KorTPP_IsCloseBrace(text) != 0 ? 0 : -1;
  }
  // The number's reading: the last syllable written.
  const KortppWord* reading = LastWrittenWord(record);
  if (reading == nullptr || reading->text_length < 2 || !IsTwoByte(reading->text + reading->text_length - 2)) {
    return 0;
  }
  const bool final_consonant = IsJong(reading->text + reading->text_length - 2) != 0;
  // Each pair belongs to its particle tags: the copula 이 (pp) or an ending
  // spelled like a particle keeps its form.
  struct Pair {
    const char* without;  // after a syllable without a final consonant
    const char* with;     // after one with a final consonant
    char tag;
    char other_tag;
  };
  static const Pair kPairs[] = {{"\xB4\xC2" /* 는 */, "\xC0\xBA" /* 은 */, Tag("pt"), Tag("pt")},
                                {"\xB8\xA6" /* 를 */, "\xC0\xBB" /* 을 */, Tag("po"), Tag("po")},
                                {"\xB0\xA1" /* 가 */, "\xC0\xCC" /* 이 */, Tag("ps"), Tag("ps")},
                                {"\xBF\xCD" /* 와 */, "\xB0\xFA" /* 과 */, Tag("pa"), Tag("pc")}};
  const char* adapted = nullptr;
  for (const Pair& pair : kPairs) {
    if (tag != pair.tag && tag != pair.other_tag) continue;
    if (final_consonant && Same(particle, pair.without)) adapted = pair.with;
    if (!final_consonant && Same(particle, pair.with)) adapted = pair.without;
  }
  // The particle must be what the text begins with: its two bytes are skipped.
  if (adapted != nullptr && std::strncmp(text, particle, 2) == 0 && particle_tag) {
    if (InsertEojeol(adapted, position, record, 'H', kReadPlain, kCodeHangulText) <= 0) return 0;
    return 2;
  }
  if (final_consonant && adapted == nullptr && tag >= '[' && tag != 'a' && std::strncmp(text, "\xC0\xCC" /* 이 */, 2) != 0) {
    // An ending straight after the number: the copula before it.
    if (InsertEojeol("\xC0\xCC" /* 이 */, position, record, 'H', kReadPlain, kCodeHangulText) <= 0) return 0;
  }
  return 0;
}

namespace {

// The morpheme after `morpheme` in the open word, or null.
const char* MorphemeAfter(const KortppStruct* record, int32_t morpheme) {
  const KortppWord& word = record->words[record->word_count];
  return morpheme + 1 >= 0 && morpheme + 1 < word.morpheme_count ? word.morphemes[morpheme + 1] : nullptr;
}

// Morpheme m of the word after the open word, or null.
const char* NextWordMorpheme(const KortppStruct* record, int32_t m, int32_t ahead = 1) {
  const int32_t w = record->word_count + ahead;
  if (w >= kMaxTppWords) return nullptr;
  const KortppWord& word = record->words[w];
  return m < word.morpheme_count ? word.morphemes[m] : nullptr;
}

bool InList(const char* const* list, const char* word) { return word != nullptr && IsStr(list, word) >= 0; }

// What follows a count of times written with 번 (3번이나, 2번씩, 두 번째).
const char* const kTimesAfter[] = {"\xC0\xCC\xB3\xAA" /* 이나 */, "\xB3\xAA" /* 나 */, "\xBE\xBF" /* 씩 */, "\xC2\xB0" /* 째 */, "\xB8\xB8" /* 만 */, "\xB8\xB8\xBF\xA1" /* 만에 */,
                                   "\xC2\xEB" /* 쯤 */, "\xC1\xA4\xB5\xB5" /* 정도 */, "\xC0\xCC\xBB\xF3" /* 이상 */, "\xB4\xF5" /* 더 */, "\xB5\xB5" /* 도 */,
                                   kStringListEnd};
bool EndsInList(const char* const* list, const char* word) { return word != nullptr && IsSubStr(list, word) >= 0; }

}  // namespace

int32_t IsSpecialCardinal(const char* counter, const KortppStruct* record, int32_t morpheme, const char* noun_before) {
  const KortppWord& open = record->words[record->word_count];
  const KortppWord* previous = record->word_count > 0 ? &record->words[record->word_count - 1] : nullptr;
  if (Same(counter, "\xC5\xEB" /* 통 */)) {
    const KortppWord* last = LastWrittenWord(record);
    if (last != nullptr && last->reading_type == kReadAddress) return 1;
    const char* next = NextWordMorpheme(record, 1);
    return next != nullptr && Same(next, "\xB9\xDD" /* 반 */) ? 1 : 0;
  }
  if (Same(counter, "\xC1\xD6" /* 주 */)) {
    if (InList(aszUnitJuPre, noun_before)) return 1;
    return InList(aszUnitJu, MorphemeAfter(record, morpheme)) || InList(aszUnitJu, NextWordMorpheme(record, 0)) ? 1
                                                                                                                : 0;
  }
  if (Same(counter, "\xC7\xAC" /* 푼 */)) {
    if (open.text_length > 1 && open.reading_type == kReadUnit) return 1;
    // A batting average: 푼 after a number of 할 (3할 2푼), which the tagger
    // may take for the number and the verb 하 with ㄹ.
    if (previous != nullptr && (previous->reading_type == kReadUnit || previous->reading_type == kReadNumber) &&
        previous->text_length >= 2 &&
        std::strncmp(previous->text + previous->text_length - 2, "\xC7\xD2" /* 할 */, 2) == 0) {
      return 1;
    }
    const char* after = MorphemeAfter(record, morpheme);
    const char* next = NextWordMorpheme(record, 1);
    return (after != nullptr && Same(after, "\xB8\xAE" /* 리 */)) || (next != nullptr && Same(next, "\xB8\xAE" /* 리 */)) ? 1 : 0;
  }
  if (Same(counter, "\xC0\xDA" /* 자 */)) {
    return InList(aszUnitJa, MorphemeAfter(record, morpheme)) || InList(aszUnitJa, NextWordMorpheme(record, 0)) ? 1
                                                                                                                : 0;
  }
  return 0;
}

namespace {

// The tag of the next word's first morpheme, 0 when no word follows.
char NextWordTag(const KortppStruct* record) {
  const int32_t w = record->word_count + 1;
  return w < kMaxTppWords && record->words[w].morpheme_count > 0 ? record->words[w].tags[0] : '\0';
}

}  // namespace

int32_t KorTPP_IsOrdinal(const KortppStruct* record, int32_t morpheme, const char* noun_before, const char* counter,
                         char tag) {
  if (record->word_count > kLastBreakWord) return 0;
  const char* second_noun = nullptr;
  if (tag >= 'R' && tag <= 'Z' && record->word_count > 0) {
    const KortppWord& previous = record->words[record->word_count - 1];
    if (previous.morpheme_count >= 2) second_noun = previous.morphemes[previous.morpheme_count - 2];
  }
  const KortppWord& open = record->words[record->word_count];
  if (morpheme >= 0 && morpheme < open.morpheme_count && open.tags[morpheme] == 'a' &&
      (Same(open.morphemes[morpheme], "\xBE\xBF" /* 씩 */) || Same(open.morphemes[morpheme], "\xA1\xC6" /* ° */))) {
    return 1;
  }
  // Books are counted (책 3권 세 권); a volume's number takes 제 (제3권).
  if (Same(counter, "\xB1\xC7" /* 권 */)) return 1;
  // Times are counted (3번이나 세 번, 2번 봤다 두 번); a number 번 before a
  // noun is a number (3번 출구 삼 번).
  if (Same(counter, "\xB9\xF8" /* 번 */)) {
    const char* after = MorphemeAfter(record, morpheme);
    if (after != nullptr) return InList(kTimesAfter, after) ? 1 : 0;
    const char next_tag = NextWordTag(record);
    return next_tag == Tag("vb") || next_tag == Tag("vj") || next_tag == Tag("ad") ? 1 : 0;
  }
  if (Same(counter, "\xB4\xEB" /* 대 */)) {
    // Machines are counted (자동차 3대 세 대).
    if (EndsInList(aszUnitDae, noun_before)) return 1;
    // So is one named in Latin letters, spelled or read as a word (PC 3대를
    // 세 대를, CCTV 4대 설치 네 대), unless a common noun follows the counter:
    // then the number ranks (AI 3대 강국 삼대 강국).
    if (tag == Tag("fw")) {
      if (MorphemeAfter(record, morpheme) != nullptr) return 1;
      return NextWordTag(record) == Tag("nc") ? 0 : 1;
    }
    if (EndsInList(aszUnitDae, second_noun) && !EndsInList(aszNoUnitDae, noun_before)) return 1;
    const char* next_first = NextWordMorpheme(record, 0);
    if (!EndsInList(aszUnitDae, next_first)) return 0;
    const char* next_second = NextWordMorpheme(record, 1);
    if (next_second != nullptr) return EndsInList(aszNoUnitDae, next_second) ? 0 : 1;
    const char* after_next = NextWordMorpheme(record, 0, 2);
    if (after_next != nullptr) return EndsInList(aszNoUnitDae, after_next) ? 0 : 1;
    const int32_t w = record->word_count + 1;
    return w < kMaxTppWords && record->words[w].morpheme_count == 1 ? 1 : 0;
  }
  const char* const* list = Same(counter, "\xC0\xE5" /* 장 */)   ? aszUnitJang
                            : Same(counter, "\xC1\xA1" /* 점 */) ? aszUnitJeom
                            : Same(counter, "\xC2\xCA" /* 쪽 */) ? aszUnitChok
                                                  : nullptr;
  if (list == nullptr) return 0;
  if (EndsInList(list, noun_before) || EndsInList(list, second_noun)) return 1;
  return list != aszUnitChok && EndsInList(list, NextWordMorpheme(record, 0)) ? 1 : 0;
}

void CheckOperator(char* word, const char* counter, KortppStruct* record) {
  if (!Same(word, kMinus)) return;
  KortppWord& open = record->words[record->word_count];
  if (open.text_length > 0) open.text[std::min(open.text_length, kTppWordTextSize - 1)] = '\0';
  const KortppWord* last = LastWrittenWord(record);
  if (last == nullptr || last->reading_type != kReadUnit) return;
  if ((counter[0] != '\0' && EndsWith(last->text, counter)) || (Same(counter, kMonth) && EndsWith(last->text, "\xC0\xCF" /* 일 */)) ||
      (Same(counter, kHour) && EndsWith(last->text, "\xBA\xD0" /* 분 */))) {
    std::strcpy(word, kRange);
  }
}

int32_t IsScoreWord(const KortppStruct* record, int32_t direction) {
  const int32_t open = record->word_count;
  if (direction == 2) {
    const KortppWord& word = record->words[open];
    if (word.morpheme_count >= 2) {
      const char* second = word.morphemes[1];
      if (IsParticle(word.tags[1]) != 0) {
        if (IsStr(aszScoreParticle, second) >= 0) return 1;
        if (IsStr(aszDateParticle, second) >= 0) return -1;
      } else if (Same(second, "\xC0\xCF" /* 일 */)) {
        return -1;
      }
    }
    for (int32_t w = open; w < std::min(open + 5, kMaxTppWords); ++w) {
      const KortppWord& candidate = record->words[w];
      for (int32_t m = 0; m < candidate.morpheme_count; ++m) {
        if (IsAfterScoreWord(candidate.morphemes[m], candidate.tags[m]) != 0) return 1;
      }
    }
    return 0;
  }
  for (int32_t w = open; w >= std::max(open - 4, 0); --w) {
    const KortppWord& candidate = record->words[w];
    for (int32_t m = 0; m < candidate.morpheme_count; ++m) {
      if (IsBeforeScoreWord(candidate.morphemes[m], candidate.tags[m]) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace qx::kor
