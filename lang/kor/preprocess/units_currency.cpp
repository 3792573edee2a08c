// Units after a number and currency amounts: '%' read 퍼센트 after a
// Sino-Korean number, km and ㎞ 킬로미터, Hangul counters with the native
// (세 개) or the Sino-Korean count (삼 층), and amounts after a currency symbol
// or an ISO 4217 code, with the K and M multipliers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "lang/kor/preprocess/counter_words.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/number_reading.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/token_scanner.h"
#include "lang/kor/preprocess/unit_tables.h"

namespace qx::kor {

// clang-format off
const char* const aszOrdinalUnit[] = {
    "\xB0\xA9" /* 갑 */, "\xB0\xB3" /* 개 */, "\xB0\xC7" /* 건 */, "\xB0\xE3" /* 겹 */, "\xB0\xEE" /* 곡 */, "\xB0\xF1" /* 골 */, "\xB0\xF7" /* 곳 */, "\xB0\xFB" /* 곽 */, "\xB1\xD9" /* 근 */, "\xB2\xFD" /* 끗 */, "\xB3\xC9" /* 냥 */, "\xB3\xF0" /* 놈 */, "\xB4\xD8" /* 닢 */, "\xB4\xDE" /* 달 */, "\xB5\xB7" /* 돈 */, "\xB5\xB9" /* 돌 */, "\xB5\xC7" /* 되 */, "\xB6\xA1" /* 땀 */, "\xB7\xAE" /* 량 */,
    "\xB8\xB6" /* 마 */, "\xB8\xBB" /* 말 */, "\xB8\xED" /* 명 */, "\xB8\xF0" /* 모 */, "\xB8\xF2" /* 몫 */, "\xB9\xDF" /* 발 */, "\xB9\xE3" /* 밤 */, "\xB9\xE6" /* 방 */, "\xB9\xE8" /* 배 */, "\xB9\xFA" /* 벌 */, "\xBA\xB4" /* 병 */, "\xBB\xEC" /* 살 */, "\xBB\xF0" /* 삽 */, "\xBC\xB6" /* 섬 */, "\xBC\xD3" /* 속 */, "\xBC\xD5" /* 손 */, "\xBC\xDC" /* 솥 */, "\xBC\xFA" /* 술 */, "\xBD\xC3" /* 시 */,
    "\xBD\xD3" /* 쌈 */, "\xBD\xD6" /* 쌍 */, "\xBE\xCB" /* 알 */, "\xBF\xAC" /* 연 */, "\xBF\xC3" /* 올 */, "\xC0\xD4" /* 입 */, "\xC0\xDA" /* 자 */, "\xC0\xDC" /* 잔 */, "\xC0\xE1" /* 잠 */, "\xC1\xA2" /* 접 */, "\xC1\xA4" /* 정 */, "\xC1\xA6" /* 제 */, "\xC1\xC2" /* 좌 */, "\xC1\xD6" /* 주 */, "\xC1\xD7" /* 죽 */, "\xC1\xD9" /* 줄 */, "\xC1\xDC" /* 줌 */, "\xC1\xFA" /* 질 */, "\xC1\xFC" /* 짐 */,
    "\xC2\xA6" /* 짝 */, "\xC3\xA4" /* 채 */, "\xC3\xB4" /* 척 */, "\xC3\xB8" /* 첩 */, "\xC3\xCB" /* 촉 */, "\xC3\xE0" /* 축 */, "\xC3\xE3" /* 춤 */, "\xC4\xA1" /* 치 */, "\xC4\xAD" /* 칸 */, "\xC4\xB5" /* 캔 */, "\xC4\xC5" /* 컵 */, "\xC4\xD1" /* 켜 */, "\xC4\xDA" /* 코 */, "\xC4\xE8" /* 쾌 */, "\xC5\xB8" /* 타 */, "\xC5\xC1" /* 탕 */, "\xC5\xE7" /* 톨 */, "\xC5\xEA" /* 톳 */, "\xC5\xEB" /* 통 */,
    "\xC6\xC0" /* 팀 */, "\xC6\xC7" /* 판 */, "\xC6\xD1" /* 팩 */, "\xC6\xF8" /* 폭 */, "\xC7\xAC" /* 푼 */, "\xC7\xCA" /* 필 */, "\xC7\xD8" /* 해 */, "\xC8\xA9" /* 홉 */, "\xB0\xA1\xB1\xB8" /* 가구 */, "\xB0\xA1\xB4\xDA" /* 가닥 */, "\xB0\xA1\xB8\xB6" /* 가마 */, "\xB0\xA1\xB8\xB6\xB4\xCF" /* 가마니 */, "\xB0\xA1\xC1\xF6" /* 가지 */, "\xB0\xC9\xC0\xBD" /* 걸음 */, "\xB0\xD4\xC0\xD3" /* 게임 */, "\xB0\xDC\xB7\xB9" /* 겨레 */,
    "\xB0\xE6\xB1\xE2" /* 경기 */, "\xB0\xE8\xB4\xDC" /* 계단 */, "\xB0\xF8\xB1\xE2" /* 공기 */, "\xB0\xFA\xB8\xF1" /* 과목 */, "\xB1\xB9\xC0\xDA" /* 국자 */, "\xB1\xBA\xB5\xA5" /* 군데 */, "\xB1\xD7\xB7\xE7" /* 그루 */, "\xB1\xD7\xB8\xA9" /* 그릇 */, "\xB1\xF8\xC5\xEB" /* 깡통 */, "\xB2\xBF\xC4\xA1" /* 꼬치 */, "\xB2\xD9\xB7\xAF\xB9\xCC" /* 꾸러미 */, "\xB3\xE0\xBC\xAE" /* 녀석 */, "\xB4\xD9\xB9\xDF" /* 다발 */, "\xB4\xD9\xBD\xBA" /* 다스 */,
    "\xB4\xDC\xBE\xEE" /* 단어 */, "\xB4\xEB\xC1\xA2" /* 대접 */, "\xB4\xF5\xB9\xCC" /* 더미 */, "\xB5\xA2\xB1\xBC" /* 덩굴 */, "\xB5\xB5\xB8\xB7" /* 도막 */, "\xB5\xBF\xB0\xED\xB8\xAE" /* 동고리 */, "\xB5\xBF\xC0\xCC" /* 동이 */, "\xB5\xCC\xB9\xDA" /* 됫박 */, "\xB5\xCE\xB8\xA7" /* 두름 */, "\xB5\xE5\xB7\xB3" /* 드럼 */, "\xB6\xB3\xB1\xE2" /* 떨기 */, "\xB6\xCE\xB1\xE2" /* 뙈기 */, "\xB8\xB6\xB8\xAE" /* 마리 */, "\xB8\xB6\xC1\xF6\xB1\xE2" /* 마지기 */,
    "\xB8\xF0\xB1\xDD" /* 모금 */, "\xB8\xF1\xC6\xC7" /* 목판 */, "\xB9\xAB\xB4\xF5\xB1\xE2" /* 무더기 */, "\xB9\xAD\xC0\xBD" /* 묶음 */, "\xB9\xAE\xC7\xD7" /* 문항 */, "\xB9\xB6\xC4\xA1" /* 뭉치 */, "\xB9\xD8\xB5\xBF" /* 밑동 */, "\xB9\xD9\xB0\xA1\xC1\xF6" /* 바가지 */, "\xB9\xD9\xB1\xB8\xB4\xCF" /* 바구니 */, "\xB9\xD9\xB8\xAE" /* 바리 */, "\xB9\xD9\xC4\xFB" /* 바퀴 */, "\xB9\xDA\xBD\xBA" /* 박스 */, "\xB9\xDF\xC2\xA6" /* 발짝 */,
    "\xB9\xE6\xBF\xEF" /* 방울 */, "\xB9\xE8\xB9\xCC" /* 배미 */, "\xB9\xF8\xC2\xB0" /* 번째 */, "\xBA\xB8\xB5\xFB\xB8\xAE" /* 보따리 */, "\xBA\xB8\xBD\xC3\xB1\xE2" /* 보시기 */, "\xBA\xC0\xC1\xF6" /* 봉지 */, "\xBA\xD0\xBE\xDF" /* 분야 */, "\xBB\xD1\xB8\xAE" /* 뿌리 */, "\xBB\xE7\xB6\xF7" /* 사람 */, "\xBB\xE7\xB8\xAE" /* 사리 */, "\xBB\xE7\xB9\xDF" /* 사발 */, "\xBB\xF3\xC0\xDA" /* 상자 */, "\xBC\xB6\xC1\xF6\xB1\xE2" /* 섬지기 */,
    "\xBC\xBC\xC6\xAE" /* 세트 */, "\xBC\xDB\xC0\xCC" /* 송이 */, "\xBC\xF6\xC0\xFA" /* 수저 */, "\xBC\xF9\xB0\xA1\xB6\xF4" /* 숟가락 */, "\xBC\xF9\xB0\xA5" /* 숟갈 */, "\xBD\xC3\xB0\xA3" /* 시간 */, "\xBD\xC3\xB7\xE7" /* 시루 */, "\xBD\xC3\xC1\xF0" /* 시즌 */, "\xBD\xC4\xB1\xB8" /* 식구 */, "\xBE\xE7\xB5\xBF\xC0\xCC" /* 양동이 */, "\xBE\xE7\xC0\xE7\xB1\xE2" /* 양재기 */, "\xC0\xCC\xB6\xFB" /* 이랑 */, "\xC0\xDA\xB7\xE7" /* 자루 */,
    "\xC0\xDA\xB8\xAE" /* 자리 */, "\xC0\xEF\xB9\xDD" /* 쟁반 */, "\xC1\xA2\xBD\xC3" /* 접시 */, "\xC1\xA3\xB0\xA1\xB6\xF4" /* 젓가락 */, "\xC1\xB6\xB0\xA2" /* 조각 */, "\xC1\xBE\xB7\xF9" /* 종류 */, "\xC1\xBE\xB8\xF1" /* 종목 */, "\xC1\xBE\xC1\xF6" /* 종지 */, "\xC1\xD6\xB8\xD3\xB4\xCF" /* 주머니 */, "\xC1\xD6\xB8\xD4" /* 주먹 */, "\xC1\xD6\xB9\xDF" /* 주발 */, "\xC1\xD6\xC0\xFC\xC0\xDA" /* 주전자 */, "\xC1\xD9\xB1\xE2" /* 줄기 */,
    "\xC2\xF7\xB7\xCA" /* 차례 */, "\xC3\xA4\xB9\xDD" /* 채반 */, "\xC3\xBC\xB1\xDE" /* 체급 */, "\xC4\xD3\xB7\xB9" /* 켤레 */, "\xC5\xB8\xB7\xA1" /* 타래 */, "\xC5\xC1\xB1\xE2" /* 탕기 */, "\xC5\xE4\xB8\xB7" /* 토막 */, "\xC5\xEB\xC8\xAD" /* 통화 */, "\xC6\xF7\xB1\xE2" /* 포기 */, "\xC6\xF7\xB4\xEB" /* 포대 */, "\xC7\xCA\xC1\xF6" /* 필지 */, "\xC7\xD7\xBE\xC6\xB8\xAE" /* 항아리 */, "\xC7\xE0\xB4\xE3" /* 행담 */,
    kStringListEnd};
// Counters whose numbers go either way. KorTPP_IsHangulUnit looks here before aszOrdinalUnit and
// reads native only after 총 or when KorTPP_IsOrdinal accepts the context; otherwise the number is
// Sino-Korean. A counter put in both lists would follow this one. The end mark must stay last,
// since IsStr gets no length.
const char* const aszOrd_Cad_Unit[] = {"\xB1\xC7" /* 권 */, "\xB4\xEB" /* 대 */, "\xB9\xF8" /* 번 */, "\xC0\xE5" /* 장 */, "\xC1\xA1" /* 점 */, "\xC2\xCA" /* 쪽 */, kStringListEnd};

namespace {

// The stop set with which KorTPP_IsSpecialUnit cuts an address number such as 101/1203 into its
// two groups.
const char szAddressSym[] = {'/', '-', '\xFF', '\0'};

// One way of writing a currency symbol. A row matches by code or by byte, never both:
// KorTPP_IsCurrency compares only rows with a nonzero code when the text is two-byte, and only
// rows with code 0 otherwise.
struct Symbol {
  uint16_t code;  // two-byte form, 0 for the one-byte one
  char byte;
  // Positive in each row, because KorTPP_IsCurrency uses -1 for no match and 0 for an ISO code,
  // and skips a repeated currency word only for kinds above 0.
  int32_t kind;
  const char* word;
};
// The won and dollar signs have a row for each width, both giving the same kind and word. The
// backslash counts as a won sign, which is how Korean code pages show that byte.
const Symbol kCurrencySymbols[] = {
    {0xA3DC, 0, 1, "\xBF\xF8" /* 원 */}, {0, '\\', 1, "\xBF\xF8" /* 원 */}, {0xA3A4, 0, 2, "\xB4\xDE\xB7\xAF" /* 달러 */}, {0, '$', 2, "\xB4\xDE\xB7\xAF" /* 달러 */},
    {0xA1CC, 0, 3, "\xC6\xC4\xBF\xEE\xB5\xE5" /* 파운드 */}, {0xA1CD, 0, 4, "\xBF\xA3" /* 엔 */}, {0xA2E6, 0, 5, "\xC0\xAF\xB7\xCE" /* 유로 */}, {0xA1CB, 0, 6, "\xBC\xBE\xC6\xAE" /* 센트 */},
};

// The two temperature names are matched by code before the unit table is searched. Their numbers
// are not tried as fractions, unlike those of table units.
constexpr const char* kCelsius = "\xB5\xB5\xBE\xBE" /* 도씨 */;
constexpr const char* kFahrenheit = "\xB5\xB5\xC8\xAD\xBE\xBE" /* 도화씨 */;
constexpr const char* kMinus = "\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA" /* 마이너스 */;
// clang-format on

constexpr uint16_t kCodeUnitNumber = 30;
constexpr uint16_t kCodeUnitName = 33;
constexpr uint16_t kCodePrefix = 47;

// The word being filled: words below word_count are closed. The reference stays on its slot, so
// one taken before a CloseWord need not be the open word afterwards.
KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }
bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
// The result serves as a byte count: callers step over the blank to reach the unit and add the
// same count to the bytes they report. 0 means the unit touches the number.
int32_t BlankBytes(const char* text) {
  const int32_t blank = KorTPP_IsBlank(text);
  return blank == 2 ? 2 : blank;
}

// Folds the result of InsertEojeol into 1 for written and 0 for failed, so the callers can test
// each write alike and pass 0 up as a hard failure.
int32_t WriteH(const char* word, int32_t offset, KortppStruct* record, int32_t reading_type, uint16_t code) {
  return InsertEojeol(word, offset, record, 'H', reading_type, code) > 0 ? 1 : 0;
}

// The prefix word (a sign before the number), adapted to a range.
int32_t WritePrefix(const char* prefix, const char* unit, int32_t offset, KortppStruct* record) {
  // No prefix counts as success: there is nothing to write, and a 0 here would abort the whole
  // unit.
  if (prefix == nullptr || prefix[0] == '\0') return 1;
  char word[24];
  // CheckOperator works on a local copy, as the caller's prefix is const. A prefix longer than 23
  // bytes is cut to fit.
  std::snprintf(word, sizeof word, "%s", prefix);
  CheckOperator(word, unit, record);
  return WriteH(word, offset, record, kReadUnit, kCodePrefix);
}

// The number before a unit symbol: a fraction, else Sino-Korean.
int32_t WriteUnitNumber(const char* number, int32_t offset, KortppStruct* record, bool fraction) {
  // As with the prefix, a missing number succeeds without writing, so a unit can be read alone.
  if (number == nullptr || number[0] == '\0') return 1;
  if (fraction) {
    // Three outcomes: 0 is a failed write and stops, a positive value means the fraction is
    // already written, and a negative one means no fraction, so the number goes on to the
    // Sino-Korean reading.
    const int16_t read = KorTPP_IsFraction(number, offset, record, kReadUnit);
    if (read == 0) return 0;
    if (read > 0) return 1;
  }
  return InsertLongNum(number, offset, record, kNumSino, kReadUnit, "", kCodeUnitNumber) == 0 ? 0 : 1;
}

}  // namespace

// Reads a unit written as one two-byte symbol. It returns kDecline before anything is written, 0
// when a write fails, or the bytes of blank and symbol. With probe set, 0 means instead that a
// unit was found, and the record is left alone.
int16_t KorTPP_Is2ByteUnit(const char* after, int32_t offset, const char* number, KortppStruct* record,
                           const char* prefix, int32_t probe) {
  const int32_t blank = BlankBytes(after);
  const char* at = after + blank;
  if (!IsTwoByte(at)) return kDecline;
  const int32_t type = CodeTypeAt(at);
  // Hangul also has two-byte codes; turning it away here leaves counters to KorTPP_IsHangulUnit.
  if (type != kCodeSymbol && type != kCodeWideLetter) return kDecline;
  const uint16_t code = CodeAt(at);
  const char* name = nullptr;
  bool table = false;
  if (code == 0xA1C9) {
    name = kCelsius;
  } else if (code == 0xA2B5) {
    name = kFahrenheit;
  } else {
    // The row found also indexes UnitHangul, so the two tables must keep the same order. Row 0 is
    // a placeholder, hence the test for a positive row.
    const int32_t row = KorTPP_IsWord(KorTPP_Unit2ByteCode, code);
    if (row <= 0) return kDecline;
    name = UnitHangul[row];
    table = true;
  }
  // The probe leaves before the first write, so a caller can ask without having to undo anything.
  if (probe != 0) return 0;
  if (WritePrefix(prefix, name, offset, record) == 0) return 0;
  if (WriteUnitNumber(number, offset, record, table) == 0) return 0;
  if (WriteH(name, offset, record, kReadUnit, kCodeUnitName) == 0) return 0;
  // Counts the blank and the symbol but not the number, which KorTPP_IsUnit adds. A one-byte blank
  // before ㎞ gives 3.
  return static_cast<int16_t>(2 + blank);
}

// Reads a unit spelled in ASCII, with the same return values as KorTPP_Is2ByteUnit. All declines
// come before the first write, so KorTPP_IsUnit can still try the next reader.
int16_t KorTPP_Is1ByteUnit(const char* after, int32_t offset, const char* number, KortppStruct* record,
                           const char* prefix) {
  const int32_t blank = BlankBytes(after);
  const char* at = after + blank;
  if (at[0] == '\0' || IsTwoByte(at)) return kDecline;
  char unit[kTokenOutSize];
  int32_t length = 0;
  // A letter starts a scan for the whole unit token, while a character of class '*' is a unit by
  // itself. Any other class leaves length at 0 and declines.
  if (GetPrepCode(at[0]) == 'E') {
    length = GetEojeolSameType(at, unit, kScanOneByteUnit, nullptr, nullptr);
  } else if (GetPrepCode(at[0]) == '*') {
    unit[0] = at[0];
    unit[1] = '\0';
    length = 1;
  }
  if (length <= 0) return kDecline;
  // A user dictionary entry wins over the unit table, but only if it covers the whole token. An
  // entry matching just the beginning of the unit does not block it.
  const KorTppUserDict* dictionary = record->user_dict;
  if (dictionary != nullptr) {
    const int32_t entry = KorTPP_search_userdict(unit, dictionary);
    if (entry >= 0 && dictionary->entries[entry].source_length == static_cast<int32_t>(std::strlen(unit))) {
      return kDecline;
    }
  }
  // The table spelling is tried first; km in another mix of cases, such as KM or Km, then falls
  // back to the kilometre row. Row 0 is the empty spelling and never counts as a match.
  int32_t row = IsStr(Unit1ByteCode, unit);
  if (row <= 0 && strcasecmp(unit, "KM") == 0) row = kKilometreRow;
  if (row <= 0) return kDecline;
  const char* name = UnitHangul[row];
  if (WritePrefix(prefix, name, offset, record) == 0) return 0;
  if (WriteUnitNumber(number, offset, record, true) == 0) return 0;
  if (WriteH(name, offset, record, kReadUnit, kCodeUnitName) == 0) return 0;
  return static_cast<int16_t>(length + blank);
}

// Numbers that certain counters read in their own way. Returns 1 when the number is written, 0
// when a write fails and -1 when no rule applies, on which the caller tries a fraction and then a
// plain number. The counter itself is left to KorTPP_IsHangulUnit.
int16_t KorTPP_IsSpecialUnit(const char* unit, const char* number, int32_t offset, KortppStruct* record) {
  auto read = [&](const char* part, int32_t type, const char* counter, uint16_t code) {
    return InsertLongNum(part, offset, record, kNumSino, type, counter, code) == 0 ? 0 : 1;
  };
  char part[kTokenOutSize];
  const bool slash = std::strchr(number, '/') != nullptr;
  // Splits an address number in two and puts a word between the halves: 101/1203 with 동 is written
  // as 101, 동, 1203. Both uses pass null for second_word, because the unit that follows the number
  // in the text closes the second half.
  auto pair = [&](const char* first_word, const char* second_word) -> int16_t {
    char groups[2][kTokenOutSize] = {};
    const char* p = number;
    for (auto& group : groups) {
      int32_t value = 0;
      int32_t at = -1;
      const int32_t used = GetNumFromPattern(p, &value, group, szAddressSym, &at);
      p += used;
    }
    if (read(groups[0], kReadAddress, "", 35) == 0 || WriteH(first_word, offset, record, kReadAddress, 36) == 0 ||
        read(groups[1], kReadAddress, "", 35) == 0) {
      return 0;
    }
    if (second_word != nullptr && WriteH(second_word, offset, record, kReadAddress, 36) == 0) return 0;
    return 1;
  };
  // 101/1203호 is building and flat only if the last morpheme before it is listed in aszAPTWord;
  // otherwise the number goes on to the dash rule below.
  if (Same(unit, "\xC8\xA3" /* 호 */) && slash) {
    if (TagWordsSoFar(record) == 1 && record->word_count > 0) {
      const KortppWord& previous = record->words[record->word_count - 1];
      if (previous.morpheme_count > 0 && IsStr(aszAPTWord, previous.morphemes[previous.morpheme_count - 1]) >= 0) {
        return pair("\xB5\xBF" /* 동 */, nullptr);
      }
    }
  }
  // Lot and house numbers are read part by part at the dashes. For 12-3번지 the loop writes 12, 에
  // and a comma, moves past the dash, finds no other and writes 3 as the last part.
  if (Same(unit, "\xB9\xF8\xC1\xF6" /* 번지 */) || Same(unit, "\xC8\xA3" /* 호 */)) {
    for (const char* p = number;;) {
      const char* dash = std::strchr(p, '-');
      if (dash == nullptr) return read(p, kReadAddress, unit, 35) == 0 ? 0 : 1;
      const auto n = static_cast<size_t>(dash - p);
      if (n >= sizeof part) return -1;
      std::memcpy(part, p, n);
      part[n] = '\0';
      // An empty part means a dash with no digits before it, as in -5, so it is read as a minus
      // sign instead of a joint between two numbers.
      if (n == 0) {
        if (WriteH(kMinus, offset, record, kReadAddress, 47) == 0) return 0;
      } else if (read(part, kReadAddress, unit, 35) == 0 || WriteH("\xBF\xA1" /* 에 */, offset, record, kReadAddress, 47) == 0 ||
                 Insert1Syllable(",", offset, record, ',', kReadAddress, kCodeMark) == 0) {
        return 0;
      }
      p = dash + 1;
    }
  }
  // Quarters joined by slashes become separate words: 1/2분기 writes 1, closes the word, then writes
  // 2 and closes again. A slash at the end leaves an empty rest and ends the loop.
  if (Same(unit, "\xBA\xD0\xB1\xE2" /* 분기 */)) {
    for (const char* p = number; *p != '\0';) {
      const char* cut = std::strchr(p, '/');
      const size_t n = cut != nullptr ? static_cast<size_t>(cut - p) : std::strlen(p);
      if (n >= sizeof part) return -1;
      std::memcpy(part, p, n);
      part[n] = '\0';
      if (read(part, kReadUnit, unit, kCodeUnitNumber) == 0 || CloseWord(record, -1) == 0) return 0;
      if (cut == nullptr) break;
      p = cut + 1;
    }
    return 1;
  }
  if (Same(unit, "\xC7\xD0\xB9\xF8" /* 학번 */)) {
    // Kept so that a bad group found late can put the word count back. In 98,999 the first group
    // is written before the second proves to have three digits.
    const int32_t entry = record->word_count;
    for (const char* p = number;;) {
      const char* comma = std::strchr(p, ',');
      const size_t n = comma != nullptr ? static_cast<size_t>(comma - p) : std::strlen(p);
      // Each group between commas must be exactly two characters, as in 98,99학번. Any other length
      // gives -1 and the ordinary reading.
      if (n != 2) {
        record->word_count = entry;
        return -1;
      }
      std::memcpy(part, p, n);
      part[n] = '\0';
      if (InsertSplitNum(part, offset, record, kReadNumber, 34, 0, 0) == 0) return 0;
      if (comma == nullptr) return 1;
      if (Insert1Syllable(",", offset, record, ',', kReadUnit, kCodeMark) == 0) return 0;
      p = comma + 1;
    }
  }
  // These fixed expressions use InsertSplitNum instead of a Sino-Korean count. The match is on the
  // whole number, so 1386세대 is not affected.
  if ((Same(unit, "\xBC\xBC\xB4\xEB" /* 세대 */) && Same(number, "386")) ||
      (Same(unit, "\xB1\xDE" /* 급 */) && (Same(number, "386") || Same(number, "486") || Same(number, "586")))) {
    return InsertSplitNum(number, offset, record, kReadNumber, 34, 0, 0) == 0 ? 0 : 1;
  }
  // After a word ending in 번지, 3/2반 is an address: 3, 통, 2, with 반 added by the caller. Without
  // that word before it, the slash gets no special meaning here.
  if (Same(unit, "\xB9\xDD" /* 반 */) && slash && record->word_count > 0) {
    const KortppWord& previous = record->words[record->word_count - 1];
    if (previous.morpheme_count > 0 && Same(previous.morphemes[previous.morpheme_count - 1], "\xB9\xF8\xC1\xF6" /* 번지 */)) {
      return pair("\xC5\xEB" /* 통 */, nullptr);
    }
  }
  return -1;
}

// Reads a number before a Hangul counter. It tags the text on both sides, picks out the counter,
// chooses native or Sino-Korean, then writes prefix, number and the counter's first syllable. It
// returns kDecline, 0 for a failed write, or the bytes of the blank and that one syllable.
int16_t KorTPP_IsHangulUnit(const char* after, int32_t offset, const char* number, KortppStruct* record,
                            const char* prefix) {
  const int32_t blank = BlankBytes(after);
  const char* at = after + blank;
  if (CodeTypeAt(at) != kCodeHangul) return kDecline;
  if (TagWordsSoFar(record) != 1) return kDecline;
  const KortppWord& open = OpenWord(record);
  // The context is the last morpheme before the number: from the open word if it has text, else
  // from the last closed word. At the start of the record there is none, and p stays empty with
  // tag '0'.
  const KortppWord* holder = open.text_length > 0 ? &open : record->word_count > 0 ? &record->words[record->word_count - 1] : nullptr;
  char p[kTppMorphemeSize] = "";
  char p_tag = '0';
  if (holder != nullptr && holder->morpheme_count > 0) {
    std::snprintf(p, sizeof p, "%s", holder->morphemes[holder->morpheme_count - 1]);
    p_tag = holder->tags[holder->morpheme_count - 1];
  }
  if (Same(p, "\xC1\xA6" /* 제 */)) return kDecline;
  const KortppWord* source = nullptr;
  int32_t m = 0;
  if (blank > 0) {
    if (TagWordsAfter(at, "1 ", "NS", 3, record) != 1) return kDecline;
    if (record->word_count + 1 >= kMaxTppWords) return kDecline;
    source = &record->words[record->word_count + 1];
  } else {
    if (TagWordsAfter(at, "1", "N", 3, record) != 1) return kDecline;
    source = &OpenWord(record);
    if (source->morpheme_count < 2) return kDecline;
    m = 1;
  }
  bool sino = false;
  if (blank > 0 && m < source->morpheme_count && source->tags[m] == ':') return kDecline;
  // Morphemes with these tags may stand between number and counter. They are stepped over to reach
  // the counter, and their presence rules out the native reading.
  while (m < source->morpheme_count && (source->tags[m] == ':' || source->tags[m] == 'D')) {
    ++m;
    sino = true;
  }
  if (m < source->morpheme_count && source->tags[m] == 'a') {
    ++m;
    sino = true;
  }
  if (m >= source->morpheme_count) return kDecline;
  char u[kTppMorphemeSize];
  std::snprintf(u, sizeof u, "%s", source->morphemes[m]);
  const char u_tag = source->tags[m];
  if (u_tag != ';' && u_tag != '<' && u_tag != '?') return kDecline;
  const bool dash = std::strchr(number, '-') != nullptr;
  // A dashed number before 승 or 패, as in 3-2승, is not a count and is declined. For 팀 this holds
  // only when a blank comes between.
  if ((Same(u, "\xBD\xC2" /* 승 */) || Same(u, "\xC6\xD0" /* 패 */) || (blank > 0 && Same(u, "\xC6\xC0" /* 팀 */))) && dash) return kDecline;
  // The counter's morpheme index within the open word, or -2 when a blank puts it in the next
  // word.
  const int32_t index = blank > 0 ? -2 : m;
  bool native = false;
  // The two-way counters are tested first and depend on context. Those in aszOrdinalUnit are
  // native unless the number has a decimal point: 3배 is native, 1.5배 Sino-Korean. Counters in
  // neither list are Sino-Korean.
  if (!sino) {
    if (IsStr(aszOrd_Cad_Unit, u) >= 0) {
      native = Same(p, "\xC3\xD1" /* 총 */) || KorTPP_IsOrdinal(record, index, p, u, p_tag) != 0;
    } else if (std::strchr(number, '.') == nullptr) {
      native = IsStr(aszOrdinalUnit, u) >= 0;
    }
  }
  int32_t reading_type = kReadUnit;
  if (native) {
    if (WritePrefix(prefix, u, offset, record) == 0) return 0;
    // Exceptions come before the general native reading: first the special cardinals, then eleven
    // and twelve o'clock, then fractions. The prefix is already written, so from here on only
    // success or 0 may be returned.
    if (IsSpecialCardinal(u, record, index, p) != 0) {
      if (InsertLongNum(number, offset, record, kNumSino, kReadAddress, u, kCodeUnitNumber) == 0) return 0;
    } else if (Same(u, "\xBD\xC3" /* 시 */) && (Same(number, "11") || Same(number, "12"))) {
      if (CloseWord(record, -1) == 0) return 0;
      if (InsertEojeol(Same(number, "11") ? "\xBF\xAD\xC7\xD1" /* 열한 */ : "\xBF\xAD\xB6\xD1" /* 열뚜 */, offset, record, 'N', kReadUnit, kCodeUnitNumber) <= 0) {
        return 0;
      }
    } else {
      const int16_t fraction = KorTPP_IsFraction(number, offset, record, kReadUnit);
      if (fraction == 0) return 0;
      if (fraction < 0) {
        // The native determiner form is the default. If the number starts a new word and the word
        // before ends in a comma whose preceding character carries code 37, the number is read
        // Sino-Korean instead. The check on last keeps the index before the comma in range.
        int32_t mode = kNumNativeDet;
        if (open.text_length == 0 && record->word_count > 0) {
          const KortppWord& previous = record->words[record->word_count - 1];
          const int32_t last = previous.text_length - 1;
          if (last >= 1 && previous.text[last] == ',' && previous.codes[last - 1] == 37) mode = kNumSino;
        }
        if (InsertLongNum(number, offset, record, mode, kReadUnit, u, kCodeUnitNumber) == 0) return 0;
      }
    }
  } else {
    // A counter the tagger takes for a common or action noun counts after a
    // range (15-30초) too: the digits are no code read one by one.
    if (u_tag != '?' && !dash) return kDecline;
    // A point or slash before 일, as in 3.1일 or 3/1일, does not form a day count, so it is declined
    // before the prefix is written.
    if (Same(u, "\xC0\xCF" /* 일 */) && (std::strchr(number, '.') != nullptr || std::strchr(number, '/') != nullptr)) {
      return kDecline;
    }
    if (WritePrefix(prefix, u, offset, record) == 0) return 0;
    // June and October drop their final consonant before 월: 유월 and 시월, not 육월 and 십월. Only the
    // number is written here; 월 follows below.
    if (Same(u, "\xBF\xF9" /* 월 */) && (Same(number, "6") || Same(number, "10"))) {
      if (CloseWord(record, -1) == 0) return 0;
      if (InsertEojeol(Same(number, "6") ? "\xC0\xAF" /* 유 */ : "\xBD\xC3" /* 시 */, offset, record, 'N', kReadUnit, kCodeUnitNumber) <= 0) {
        return 0;
      }
    } else {
      // Only a negative result moves on to the fraction and then to the plain number. A positive
      // one means the number is already in the record, and reading on would write it twice.
      const int16_t special = KorTPP_IsSpecialUnit(u, number, offset, record);
      if (special == 0) return 0;
      if (special < 0) {
        const int16_t fraction = KorTPP_IsFraction(number, offset, record, kReadUnit);
        if (fraction == 0) return 0;
        if (fraction < 0 &&
            InsertLongNum(number, offset, record, kNumSino, kReadUnit, u, kCodeUnitNumber) == 0) {
          return 0;
        }
      }
    }
    // Gives the counter the address type, in line with the address numbers KorTPP_IsSpecialUnit
    // writes for these units.
    if (Same(u, "\xB9\xF8\xC1\xF6" /* 번지 */) || Same(u, "\xC8\xA3" /* 호 */) || Same(u, "\xB9\xDD" /* 반 */)) reading_type = kReadAddress;
  }
  // Only the first syllable is written and counted, so for 시간 the text from 간 on is still to be
  // read. The caller must continue from the returned length.
  if (Insert1Syllable(at, offset, record, 'H', reading_type, kCodeUnitName) == 0) return 0;
  return static_cast<int16_t>(2 + blank);
}

// Scans the number, then offers it to the symbol, ASCII and Hangul readers in turn. Returns the
// bytes of number and unit, 0 when a write failed, or kDecline. too_long is handed to the scanner
// to report a number cut at its limit.
int16_t KorTPP_IsUnit(const char* text, int32_t offset, KortppStruct* record, const char* prefix, int32_t* too_long,
                      int32_t* want_particle) {
  *want_particle = 0;
  char number[kTokenOutSize];
  const int32_t length = GetEojeolSameType(text, number, kScanUnit, nullptr, too_long);
  if (length <= 0 || number[0] == '\0') return kDecline;
  // A leading zero marks a code rather than an amount: 007 is declined, while 0 and 0.5 pass.
  if (number[0] == '0' && number[1] != '\0' && number[1] != '.') return kDecline;
  // A user dictionary match on the number goes before every unit reading, and its length is
  // returned as it stands.
  const int16_t user = KorTPP_IsUserDict(text, offset, record, 1, 1, length, 0);
  if (user > 0) return user;
  const char* after = text + length;
  // The next reader runs only on a negative result. A 0 means a write failed with the record
  // perhaps partly filled, so trying another reader would add to it.
  int16_t unit = KorTPP_Is2ByteUnit(after, offset, number, record, prefix, 0);
  if (unit < 0) unit = KorTPP_Is1ByteUnit(after, offset, number, record, prefix);
  if (unit >= 0) {
    // A symbol or ASCII unit is consumed whole, so the caller is asked to see to the particle
    // behind it. A Hangul counter does not ask, as the rest of its text is still to be read.
    if (unit > 0) *want_particle = 1;
  } else {
    unit = KorTPP_IsHangulUnit(after, offset, number, record, prefix);
  }
  if (unit < 0) return kDecline;
  if (unit == 0) return 0;
  return static_cast<int16_t>(length + unit);
}

namespace {

// The number times 10^places, as digits: 1.5 thousand is 1500, 1,500
// thousand 1500000 (the number's commas already taken out).
void Multiply(const char* number, int32_t places, char* out, size_t out_size) {
  // Works on the digits alone and moves the point by count. For 1.5 and 3 places: digits 15, point
  // 1, moved to 4, padded to 1500. No floating-point value is involved, so nothing is rounded.
  char digits[kTokenOutSize * 2] = {};
  int32_t n = 0;
  int32_t point = -1;
  for (const char* p = number; *p != '\0' && n < static_cast<int32_t>(sizeof digits) - 1; ++p) {
    if (*p == '.') {
      if (point < 0) point = n;
      continue;
    }
    digits[n++] = *p;
  }
  if (point < 0) point = n;
  point += places;
  while (n < point && n < static_cast<int32_t>(sizeof digits) - 1) digits[n++] = '0';
  // Drops zeros left over at the front but keeps one digit before the point: 0.5 thousand gives
  // 0500 and then 500, while 0 stays a single 0.
  int32_t first = 0;
  while (first < point - 1 && digits[first] == '0') ++first;
  size_t o = 0;
  for (int32_t i = first; i < point && o + 1 < out_size; ++i) out[o++] = digits[i];
  // Digits remain behind the point when the number had more decimals than places: 1.2345 thousand
  // is 1234.5. Zeros at the end are dropped, and the point with them if nothing else is left.
  if (point < n) {
    int32_t last = n;
    while (last > point && digits[last - 1] == '0') --last;
    if (last > point && o + 1 < out_size) out[o++] = '.';
    for (int32_t i = point; i < last && o + 1 < out_size; ++i) out[o++] = digits[i];
  }
  out[o] = '\0';
}

}  // namespace

// Reads a currency sign or code with the amount after it, writing the amount first and the
// currency word second: $5 becomes 5 달러. It returns the bytes consumed, including a repeated
// currency word and a particle, kDecline if this is no amount, or 0 when a write fails.
int16_t KorTPP_IsCurrency(const char* text, int32_t offset, KortppStruct* record, int32_t mode, int32_t after_end) {
  int32_t kind = -1;
  const char* word = nullptr;
  int32_t length = 0;
  const bool two_byte = IsTwoByte(text);
  for (const Symbol& symbol : kCurrencySymbols) {
    if (two_byte ? symbol.code != 0 && CodeAt(text) == symbol.code : symbol.code == 0 && text[0] == symbol.byte) {
      kind = symbol.kind;
      word = symbol.word;
      length = two_byte ? 2 : 1;
      break;
    }
  }
  if (kind < 0) {
    const int32_t type = CodeTypeAt(text);
    const bool letter = type == kCodeWideLetter || (type < 0 && GetPrepCode(text[0]) == 'E');
    if (!letter) return kDecline;
    char code[kTokenOutSize];
    // The scan takes the whole run of letters and writes full-width ones in ASCII, so both widths
    // find the same entry and a code inside a longer word does not match.
    length = GetEojeolSameType(text, code, kScanEnglish, nullptr, nullptr);
    const int32_t index = IsStr(aszCurrencyEng, code);
    if (length <= 0 || index < 0) return kDecline;
    // ARS and TOP are taken for currencies only in mode 1; TOP is also an ordinary English word.
    if (mode != 1 && (Same(code, "ARS") || Same(code, "TOP"))) return kDecline;
    kind = 0;
    word = aszCurrencyHan[index];
  }
  // With after_end set, the currency alone decides: 0 is returned before any amount is looked for
  // or anything written. Here 0 means found, not failed.
  if (after_end != 0) return 0;
  int32_t at = length + BlankBytes(text + length);
  bool minus = false;
  // A minus between currency and amount, as in $-5, is accepted only in mode 1. In other modes the
  // dash fails the digit test below and the text is declined.
  if (mode == 1 && text[at] == '-') {
    minus = true;
    ++at;
  }
  if (KorTPP_IsNumChar(text + at) == 0) return kDecline;
  char digits[kTokenOutSize];
  int32_t digits_length = GetEojeolSameType(text + at, digits, kScanNumber, nullptr, nullptr);
  if (digits_length <= 0) return kDecline;
  // The word index before any write, from which CompleteSpan at the end covers every word of the
  // amount.
  const int32_t w = record->word_count;
  const int16_t user = KorTPP_IsUserDict(text + at, offset + at, record, 1, 1, digits_length, 0);
  if (user > 0) return static_cast<int16_t>(at + user);
  char number[kTokenOutSize * 2];
  char clean[kTokenOutSize];
  int32_t consumed = at;
  // With well-placed commas the whole token is used, in its comma-free copy. $1.5K consumes 1 byte
  // for the sign, 3 for the digits and 1 for the letter, and is read as 1500.
  if (IsValidComma(digits, clean) != 0) {
    consumed += digits_length;
    // A multiplier letter right after the digits.
    const char* letters = text + consumed;
    int32_t places = 0;
    int32_t letters_length = 0;
    // The full run of letters must be K or M. In $5KG the suffix is KG, so places stays 0 and the
    // letters are neither applied nor consumed.
    if (GetPrepCode(letters[0]) == 'E' || CodeTypeAt(letters) == kCodeWideLetter) {
      char suffix[kTokenOutSize];
      letters_length = GetEojeolSameType(letters, suffix, kScanEnglish, nullptr, nullptr);
      if (strcasecmp(suffix, "K") == 0) places = 3;
      if (strcasecmp(suffix, "M") == 0) places = 6;
    }
    if (places > 0) {
      Multiply(clean, places, number, sizeof number);
      consumed += letters_length;
    } else {
      std::snprintf(number, sizeof number, "%s", clean);
    }
  } else {
    // With misplaced commas the token is no single number. Only the part GetNumSplitComma gives is
    // read, and one byte less than it returns is consumed; the rest stays in the text.
    consumed += GetNumSplitComma(digits, number) - 1;
  }
  if (minus && WriteH(kMinus, offset, record, kReadCurrency, 16) == 0) return 0;
  if (InsertNum(number, word, offset, record, kNumSino, kReadCurrency, 13, 0, 0, 0) == 0) return 0;
  if (WriteH(word, offset, record, kReadCurrency, 16) == 0) return 0;
  // Skips a currency word that repeats the sign: $5달러 consumes 2 bytes and then the 4 of 달러, so it
  // is spoken once. The tagger must agree that the word is a morpheme of its own, because the byte
  // comparison alone would also accept a longer word beginning with 원.
  if (kind > 0 && TagWordsAfter(text + consumed, "1", "N", 1, record) == 1) {
    const KortppWord& open = OpenWord(record);
    const size_t n = std::strlen(word);
    if (open.morpheme_count >= 2 && Same(open.morphemes[1], word) && std::strncmp(text + consumed, word, n) == 0) {
      consumed += static_cast<int32_t>(n);
    }
  }
  // The particle is looked for only now, after a repeated currency word has been passed, so that
  // it attaches to the word just written. Its bytes belong to the amount's span.
  const int32_t particle = ConvertJosa(text + consumed, offset + consumed, record);
  if (particle > 0) consumed += particle;
  CompleteSpan(record, w, consumed);
  return static_cast<int16_t>(consumed);
}

}  // namespace qx::kor
