// Members of the Korean numeric chain: car registration numbers, arithmetic
// forms, telephone numbers, resident registration numbers, scores and
// address numbers.
#include <cstdlib>
#include <cstring>

#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/number_reading.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

// clang-format off
const char* const KorTPP_RegionStr[] = {"\xBC\xAD\xBF\xEF" /* 서울 */, "\xB0\xE6\xB1\xE2" /* 경기 */, "\xC0\xCE\xC3\xB5" /* 인천 */, "\xB0\xAD\xBF\xF8" /* 강원 */, "\xC3\xE6\xB3\xB2" /* 충남 */, "\xB4\xEB\xC0\xFC" /* 대전 */, "\xC3\xE6\xBA\xCF" /* 충북 */, "\xBA\xCE\xBB\xEA" /* 부산 */, "\xBF\xEF\xBB\xEA" /* 울산 */, "\xB4\xEB\xB1\xB8" /* 대구 */,
                                        "\xB0\xE6\xBA\xCF" /* 경북 */, "\xB0\xE6\xB3\xB2" /* 경남 */, "\xC0\xFC\xB3\xB2" /* 전남 */, "\xB1\xA4\xC1\xD6" /* 광주 */, "\xC0\xFC\xBA\xCF" /* 전북 */, "\xC1\xA6\xC1\xD6" /* 제주 */, kStringListEnd};
// KorTPP_IsNumForm picks these words by position (0, 1, 2, 4 and 5), so a new entry must not shift
// the existing ones.
const char* const aszNumFormHan[] = {"\xC7\xC3\xB7\xAF\xBD\xBA" /* 플러스 */, "\xB4\xD9\xBD\xC3" /* 다시 */, "\xB0\xF6\xC7\xCF\xB1\xE2" /* 곱하기 */, "\xBD\xBD\xB7\xA1\xBD\xC3" /* 슬래시 */, "\xC0\xCC\xC4\xF7" /* 이퀄 */, "\xB4\xEB" /* 대 */, kStringListEnd};
// Endings looked for in the morpheme before a hyphenated pair, so that 12-3 after such a place
// name counts as an address.
const char* const aszAddressWord[] = {"\xB5\xBF" /* 동 */, "\xB8\xAE" /* 리 */, kStringListEnd};

namespace {

// Cut reports a separator as its index in the set. KorTPP_IsPhone tests for index 1, the closing
// bracket, so the order of this set matters.
const char szPhoneSym[] = {'-', ')', '*', '#', '\xFF', '\0'};
const char szJuminSym[] = {'-', '\xFF', '\0'};
const char szScoreSym[] = {':', '-', '\xFF', '\0'};
const char szNumFormSym[] = {'+', '-', '*', '/', '=', ':', '\xFF', '\0'};
const char szAddressSym[] = {'/', '-', '\xFF', '\0'};

// Spoken for the hyphen between groups read digit by digit, and after the syllable of a car
// number.
constexpr const char* kAt = "\xBF\xA1" /* 에 */;
// clang-format on

constexpr int32_t kMaxGroups = 6;
constexpr int32_t kGroupSize = 30;

KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }

// A token cut into groups at the members of a separator set.
struct Groups {
  char text[kMaxGroups][kGroupSize] = {};
  // Index into the separator set of the character that ended each group. It starts at -1, which
  // readers take to mean that no separator follows.
  int32_t separator[kMaxGroups] = {-1, -1, -1, -1, -1, -1};
  int32_t count = 0;
};

// Cuts the token into groups; false when it holds more than `limit` groups.
bool Cut(const char* token, const char* set, int32_t limit, Groups& groups) {
  groups.count = 0;
  for (const char* p = token; *p != '\0';) {
    // The test runs only while text remains, so with a limit of 2 the token 1-2 passes and 1-2-3
    // fails at its third group.
    if (groups.count >= limit || groups.count >= kMaxGroups) return false;
    int32_t value = 0;
    const int32_t used = GetNumFromPattern(p, &value, groups.text[groups.count], set, &groups.separator[groups.count]);
    ++groups.count;
    // A step of zero bytes would repeat for ever; the group just read is kept and the cut ends
    // here.
    if (used <= 0) break;
    p += used;
  }
  return true;
}

// Counts characters of whatever kind, so callers that need pure digits check the characters
// themselves.
int32_t Digits(const char* group) { return static_cast<int32_t>(std::strlen(group)); }

// True for 007, false for 0 and 0.5: a lone zero and a decimal still have a value to read as a
// number.
bool LeadingZero(const char* number) { return number[0] == '0' && number[1] != '\0' && number[1] != '.'; }

// Reduces the inserter's result to 1 or 0, so that readers can pass a refused write straight on as
// the chain's stop.
int32_t Write(const char* word, int32_t offset, KortppStruct* record, int32_t reading_type, uint16_t code) {
  return InsertEojeol(word, offset, record, 'H', reading_type, code) > 0 ? 1 : 0;
}

int32_t Comma(int32_t offset, KortppStruct* record, int32_t reading_type, uint16_t code) {
  return Insert1Syllable(",", offset, record, ',', reading_type, code) > 0 ? 1 : 0;
}

// The user dictionary over the whole match: its result when it took it.
int16_t UserDict(const char* text, int32_t offset, KortppStruct* record, int32_t length) {
  return KorTPP_IsUserDict(text, offset, record, 1, 1, length, 0);
}

}  // namespace

// Matches one or two digits, one Hangul syllable and four digits, with an optional blank on either
// side of the syllable. For 12가 3456 the position moves 2, 4, 5 and the length is 9, since the
// syllable takes two bytes. The whole pattern is checked before the first write, so declining
// leaves the record untouched.
int16_t KorTPP_IsCarNum(const char* text, int32_t offset, KortppStruct* record, int32_t region_known,
                        int32_t* too_long) {
  char first[kTokenOutSize];
  const int32_t first_length = GetEojeolSameType(text, first, kScanNumber, nullptr, too_long);
  if (first_length <= 0 || Digits(first) >= 3) return kDecline;
  // The scanner can also take in commas and points, which the length test alone would let through.
  for (const char* p = first; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return kDecline;
  }
  int32_t at = first_length;
  // KorTPP_IsBlank answers 2 for a blank of two bytes, so the position must move by two there to
  // stay on a character boundary.
  if (KorTPP_IsBlank(text + at) != 0) at += KorTPP_IsBlank(text + at) == 2 ? 2 : 1;
  if (CodeTypeAt(text + at) != kCodeHangul) return kDecline;
  const char* syllable = text + at;
  at += 2;
  if (KorTPP_IsBlank(text + at) != 0) at += KorTPP_IsBlank(text + at) == 2 ? 2 : 1;
  if (KorTPP_IsNumChar(text + at) == 0) return kDecline;
  char last[kTokenOutSize];
  const int32_t last_length = GetEojeolSameType(text + at, last, kScanNumber, nullptr, too_long);
  if (Digits(last) != 4) return kDecline;
  for (const char* p = last; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return kDecline;
  }
  KortppWord& open = OpenWord(record);
  if (region_known == 0) {
    // The region name may still be in the open word or, when that is empty, in the word before it.
    // With neither there is no region and the reader declines.
    const KortppWord* holder = &open;
    if (open.text_length == 0) {
      if (record->word_count == 0) return kDecline;
      holder = &record->words[record->word_count - 1];
    }
    if (holder->text_length < 4) return kDecline;
    char region[5];
    // The region names in the list are two syllables of two bytes each, so the last four bytes are
    // compared; the length test above keeps the copy inside the word.
    std::memcpy(region, holder->text + holder->text_length - 4, 4);
    region[4] = '\0';
    if (IsStr(KorTPP_RegionStr, region) < 0) return kDecline;
  }
  const int32_t length = at + last_length;
  const int16_t user = UserDict(text, offset, record, length);
  if (user > 0) return user;
  // When the region name sits in a finished word, the open word takes over that word's start and
  // ends just before the number, which ties the name and the number to one stretch of text.
  if (open.text_length == 0 && record->word_count > 0 && record->words[record->word_count - 1].start >= 0) {
    open.start = record->words[record->word_count - 1].start;
    open.end = offset - 1;
  }
  if (InsertSplitNum(first, offset, record, kReadCarNumber, 21, 0, 0) == 0) return 0;
  if (CloseWord(record, -1, true) == 0) return 0;
  // The syllable, 에 and a comma form a word of their own between the two digit groups: 12, then 가에
  // with the comma, then 3456.
  if (Insert1Syllable(syllable, offset, record, 'H', kReadCarNumber, 22) == 0) return 0;
  if (Write(kAt, offset, record, kReadCarNumber, 22) == 0) return 0;
  if (Comma(offset, record, kReadCarNumber, kCodeMark) == 0) return 0;
  if (CloseWord(record, -1, true) == 0) return 0;
  if (InsertSplitNum(last, offset, record, kReadCarNumber, 21, 0, 0) == 0) return 0;
  return static_cast<int16_t>(length);
}

// Writes number and operator in turn, the scanner's kind deciding the style. For 3+4=7 of an
// ordinary kind the groups are 3, 4 and 7 with separators 0, 4 and -1, which reads 3 플러스 4 이퀄 7.
// Kinds 2 and 3 read the groups digit by digit.
int16_t KorTPP_IsNumForm(const char* text, int32_t offset, KortppStruct* record, int32_t* too_long) {
  char token[kTokenOutSize];
  int32_t kind = 0;
  const int32_t length = GetEojeolSameType(text, token, kScanNumberForm, &kind, too_long);
  if (length <= 0) return kDecline;
  const int16_t user = UserDict(text, offset, record, length);
  if (user > 0) return user;
  Groups groups;
  if (!Cut(token, szNumFormSym, kMaxGroups, groups)) return kDecline;
  for (int32_t g = 0; g < groups.count; ++g) {
    const char* number = groups.text[g];
    if (LeadingZero(number) || kind == 2 || kind == 3) {
      if (InsertSplitNum(number, offset, record, kReadPlain, 41, 0, 0) == 0) return 0;
    } else if (InsertNum(number, "", offset, record, kNumSino, kReadArithmetic, 37, 0, 0, 0) == 0) {
      return 0;
    }
    const int32_t s = groups.separator[g];
    if (s < 0) continue;
    const char separator = szNumFormSym[s];
    // The hyphen is handled before the look at the next group, so it is spoken even when a leading
    // zero follows. Kind 2 says 다시 with a comma, the others 마이너스.
    if (separator == '-') {
      if (CloseWord(record, -1) == 0) return 0;
      if (kind == 2) {
        if (Write(aszNumFormHan[1], offset, record, kReadPlain, 47) == 0) return 0;
        if (Comma(offset, record, kReadPlain, kCodeMark) == 0) return 0;
      } else if (Write("\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA" /* 마이너스 */, offset, record, kReadPlain, 47) == 0) {
        return 0;
      }
      continue;
    }
    // The remaining separators are spoken only in front of a group without a leading zero;
    // otherwise the groups just follow one another.
    if (g + 1 >= groups.count || LeadingZero(groups.text[g + 1])) continue;
    if (separator == '/') {
      if (CloseWord(record, -1) == 0) return 0;
      if (Write(kind == 3 ? "\xBD\xBD\xB7\xA1\xBD\xC3" /* 슬래시 */ : "\xB3\xAA\xB4\xA9\xB1\xE2" /* 나누기 */, offset, record, kReadPlain, 47) == 0) return 0;
    } else if (separator == ':') {
      // No CloseWord here, unlike the other operators: 대 joins the word that holds the first
      // number.
      if (Write(aszNumFormHan[5], offset, record, kReadPlain, 47) == 0) return 0;
    } else {
      // Slash, hyphen and colon are dealt with above, so what is neither plus nor asterisk takes
      // the word for the equals sign.
      const int32_t name = separator == '+' ? 0 : separator == '*' ? 2 : 4;
      if (CloseWord(record, -1) == 0) return 0;
      if (Write(aszNumFormHan[name], offset, record, kReadPlain, 47) == 0) return 0;
    }
  }
  return static_cast<int16_t>(length);
}

// Cuts the token at its separators, checks the group pattern unless lenient is set, and reads the
// groups digit by digit with a pause between them. In 02)123-4567 the separators are 1, 0 and -1,
// so area becomes 1: three groups with the bracket after the first, which passes the strict
// checks.
int16_t KorTPP_IsPhone(const char* text, int32_t offset, KortppStruct* record, char before, int32_t lenient,
                       int32_t* too_long, int32_t after_end) {
  if (KorTPP_IsNumChar(text) == 0) return kDecline;
  if (after_end != 0) return 0;
  char token[kTokenOutSize];
  int32_t length = GetEojeolSameType(text, token, kScanTelephone, nullptr, too_long);
  if (length <= 0) return kDecline;
  Groups groups;
  if (!Cut(token, szPhoneSym, kMaxGroups, groups)) return kDecline;
  const int32_t g = groups.count;
  int32_t area = 0;  // groups up to and including the one closed by ')'
  for (int32_t k = 0; k < g; ++k) {
    if (groups.separator[k] == 1) area = k + 1;
  }
  if (lenient == 0) {
    if (g < 2) return kDecline;
    // Three groups may have a closing bracket after the first group or none at all; with another
    // number of groups no bracket is allowed.
    if (g == 3 ? area > 1 : area != 0) return kDecline;
    if (Digits(groups.text[g - 1]) != 4) return kDecline;
    // The index g - 2 relies on the test for at least two groups above.
    const int32_t before_last = Digits(groups.text[g - 2]);
    if (before_last < 2 || before_last > 4) return kDecline;
    // The character before the number must fit the pattern: an opening bracket needs its closing
    // one after the first of three groups, and a plus needs four groups without a bracket.
    if (before == '(' && (g != 3 || area != 1)) return kDecline;
    if (before == '+' && (g != 4 || area != 0)) return kDecline;
  }
  const int16_t user = UserDict(text, offset, record, length);
  if (user > 0) return user;
  for (int32_t k = 0; k < g; ++k) {
    if (InsertSplitNum(groups.text[k], offset, record, kReadTelephone, 19, 0, 0) == 0) return 0;
    if (k == g - 1) break;
    const bool area_group = k + 1 == area;
    // After the bracketed area group only the comma is written. Between other groups a word is
    // spoken as well: 에 for a hyphen, 샵 or 별표 for the two key symbols.
    if (!area_group) {
      const char separator = groups.separator[k] >= 0 ? szPhoneSym[groups.separator[k]] : '-';
      if (separator == '#' || separator == '*') {
        if (CloseWord(record, -1) == 0) return 0;
        if (Write(separator == '#' ? "\xBC\xA5" /* 샵 */ : "\xBA\xB0\xC7\xA5" /* 별표 */, offset, record, kReadTelephone, 20) == 0) return 0;
      } else if (Write(kAt, offset, record, kReadTelephone, 20) == 0) {
        return 0;
      }
    }
    if (Comma(offset, record, kReadTelephone, area_group ? 20 : kCodeMark) == 0) return 0;
    // Each group starts a new word, and the last one leaves the loop earlier, so its word stays
    // open for what follows.
    if (CloseWord(record, offset) == 0) return 0;
  }
  // Extensions: 1588-1234/5.
  while (text[length] == '/' && KorTPP_IsNumChar(text + length + 1) != 0) {
    char extension[kTokenOutSize];
    const int32_t used = GetEojeolSameType(text + length + 1, extension, kScanDigits, nullptr, nullptr);
    // A run of more than four digits is no extension; the loop ends before length has moved, so
    // the slash and the digits stay in the text.
    if (used <= 0 || Digits(extension) > 4) break;
    if (Comma(offset, record, kReadTelephone, 20) == 0) return 0;
    if (InsertSplitNum(extension, offset, record, kReadTelephone, 19, 0, 0) == 0) return 0;
    // Counts the slash too: 1588-1234/5 goes from 9 bytes to 11.
    length += 1 + used;
  }
  return static_cast<int16_t>(length);
}

// Accepts 13 digits in one run or cut 6 and 7 by a hyphen, then demands a possible date, a seventh
// digit from 1 to 4 and a matching check digit. This keeps other long numbers out, and nothing is
// written until all of it holds.
int16_t KorTPP_IsJuminNo(const char* text, int32_t offset, KortppStruct* record, int32_t* too_long) {
  char token[kTokenOutSize];
  const int32_t length = GetEojeolSameType(text, token, kScanRegistration, nullptr, too_long);
  if (length <= 0) return kDecline;
  Groups groups;
  if (!Cut(token, szJuminSym, 2, groups)) return kDecline;
  char digits[14];
  if (groups.count == 1 && Digits(groups.text[0]) == 13) {
    std::memcpy(digits, groups.text[0], 14);
  } else if (groups.count == 2 && Digits(groups.text[0]) == 6 && Digits(groups.text[1]) == 7) {
    std::memcpy(digits, groups.text[0], 6);
    // Eight bytes bring the terminator along, as the 14 bytes of the other branch do; the tail
    // from digits + 6 is later passed on as a string.
    std::memcpy(digits + 6, groups.text[1], 8);
  } else {
    return kDecline;
  }
  // The lengths counted characters of whatever kind, and the arithmetic below is meaningful only
  // for digits.
  for (int32_t i = 0; i < 13; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return kDecline;
  }
  auto two = [&](int32_t i) { return (digits[i] - '0') * 10 + (digits[i + 1] - '0'); };
  static const int32_t kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int32_t year = two(0);
  const int32_t month = two(2);
  const int32_t day = two(4);
  const char seventh = digits[6];
  if (month < 1 || month > 12 || seventh < '1' || seventh > '4') return kDecline;
  int32_t days = kMonthDays[month - 1];
  if (month == 2) {
    // The seventh digit tells the century, which matters for year 00: with 3 or 4 it is 2000, a
    // leap year, with 1 or 2 it is 1900, which is not. Other years need only the division by four.
    const bool leap = (year != 0 && year % 4 == 0) || (year == 0 && (seventh == '3' || seventh == '4'));
    days = leap ? 29 : 28;
  }
  if (day < 1 || day > days) return kDecline;
  static const int32_t kWeights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
  int32_t sum = 0;
  for (int32_t i = 0; i < 12; ++i) sum += (digits[i] - '0') * kWeights[i];
  // The outer remainder keeps the expected digit within 0 to 9: a sum with remainder 0 gives 11
  // and so 1, remainder 1 gives 10 and so 0, remainder 10 gives 1.
  if (digits[12] - '0' != (11 - sum % 11) % 10) return kDecline;
  const int16_t user = UserDict(text, offset, record, length);
  if (user > 0) return user;
  char front[7];
  std::memcpy(front, digits, 6);
  front[6] = '\0';
  if (InsertSplitNum(front, offset, record, kReadRegistration, 17, 0, 0) == 0) return 0;
  // The spoken 에 and its comma stand for a hyphen in the text; an unbroken run of 13 digits is
  // only divided into two words.
  if (groups.count == 2) {
    if (Write(kAt, offset, record, kReadRegistration, 18) == 0) return 0;
    if (Comma(offset, record, kReadRegistration, kCodeMark) == 0) return 0;
  }
  if (CloseWord(record, offset) == 0) return 0;
  if (InsertSplitNum(digits + 6, offset, record, kReadRegistration, 17, 0, 0) == 0) return 0;
  return static_cast<int16_t>(length);
}

// A token such as 3:1 or 3-1 is ambiguous, so it counts as a score only when a score word is found
// after it or, failing that, before it. It then reads 3 대 1 whichever separator was written.
int16_t KorTPP_IsScore(const char* text, int32_t offset, KortppStruct* record, int32_t* too_long) {
  char token[kTokenOutSize];
  const int32_t length = GetEojeolSameType(text, token, kScanScore, nullptr, too_long);
  if (length <= 0) return kDecline;
  Groups groups;
  if (!Cut(token, szScoreSym, 2, groups) || groups.count != 2 || groups.text[0][0] == '\0' ||
      groups.text[1][0] == '\0') {
    return kDecline;
  }
  // The text behind the token is tagged with a 1 of class N put in front, so the tagger sees the
  // words as they stand after a number.
  if (TagWordsAfter(text + length, "1", "N", 5, record) != 1) return kDecline;
  if (IsScoreWord(record, 2) <= 0) {
    // With nothing written yet there are no words before the token that could show a score.
    if (record->word_count == 0 && OpenWord(record).text_length == 0) return kDecline;
    // Tagging backwards clears the open word's morphemes from the forward call, so the words after
    // the token must be judged first.
    if (TagWordsSoFar(record) != 1 || IsScoreWord(record, 1) <= 0) return kDecline;
  }
  const int16_t user = UserDict(text, offset, record, length);
  if (user > 0) return user;
  if (InsertNum(groups.text[0], "", offset, record, kNumSino, kReadScore, 10, 0, 0, 0) == 0) return 0;
  if (Write("\xB4\xEB" /* 대 */, offset, record, kReadScore, 12) == 0) return 0;
  if (InsertNum(groups.text[1], "", offset, record, kNumSino, kReadScore, 10, 0, 0, 0) == 0) return 0;
  return static_cast<int16_t>(length);
}

namespace {

// 101/1203 after an apartment word or an address: number, first word,
// number, second word.
int16_t ReadPair(const Groups& groups, const char* first, const char* second, int32_t offset, KortppStruct* record,
                 int32_t length) {
  if (InsertNum(groups.text[0], "", offset, record, kNumSino, kReadAddress, 35, 0, 0, 0) == 0) return 0;
  if (Write(first, offset, record, kReadAddress, 36) == 0) return 0;
  if (InsertNum(groups.text[1], "", offset, record, kNumSino, kReadAddress, 35, 0, 0, 0) == 0) return 0;
  if (Write(second, offset, record, kReadAddress, 36) == 0) return 0;
  return static_cast<int16_t>(length);
}

// Null for a word without morphemes, which callers must test before they compare.
const char* LastMorpheme(const KortppWord& word) {
  return word.morpheme_count > 0 ? word.morphemes[word.morpheme_count - 1] : nullptr;
}

}  // namespace

// Reads two groups by their context. A hyphenated pair needs 번지 after it or a matching place name
// before it and is read digit by digit; a pair with a slash needs an address or an apartment word
// before it and is read as two numbers, each with its own word.
int16_t KorTPP_IsAddress(const char* text, int32_t offset, KortppStruct* record, int32_t* too_long) {
  char token[kTokenOutSize];
  const int32_t length = GetEojeolSameType(text, token, kScanAddress, nullptr, too_long);
  if (length <= 0) return kDecline;
  Groups groups;
  if (!Cut(token, szAddressSym, 2, groups) || groups.count != 2) return kDecline;
  const char separator = szAddressSym[groups.separator[0] >= 0 ? groups.separator[0] : 0];
  if (separator == '-') {
    if (TagWordsAfter(text + length, "1", "N", 1, record) != 1) return kDecline;
    const KortppWord& open = OpenWord(record);
    // The first morpheme belongs to the 1 put in front of the text, so the word right after the
    // number is the second. The result is kept in a flag because TagWordsSoFar below clears this
    // word's morphemes.
    const bool lot = open.morpheme_count >= 2 && std::strcmp(open.morphemes[1], "\xB9\xF8\xC1\xF6" /* 번지 */) == 0;
    if (!lot) {
      if (TagWordsSoFar(record) != 1 || record->word_count == 0) return kDecline;
      const KortppWord& previous = record->words[record->word_count - 1];
      const char* last = LastMorpheme(previous);
      const char tag = previous.morpheme_count > 0 ? previous.tags[previous.morpheme_count - 1] : '0';
      // The tag must be one of the two accepted here, and two bytes are the least that hold one
      // Hangul syllable.
      if (last == nullptr || (tag != '>' && tag != '?') || std::strlen(last) < 2 ||
          IsSubStr(aszAddressWord, last) < 0) {
        return kDecline;
      }
    }
    const int16_t user = UserDict(text, offset, record, length);
    if (user > 0) return user;
    if (InsertSplitNum(groups.text[0], offset, record, kReadAddress, 49, 0, 0) == 0) return 0;
    if (Write(kAt, offset, record, kReadAddress, 47) == 0) return 0;
    if (Comma(offset, record, kReadAddress, kCodeMark) == 0) return 0;
    if (InsertSplitNum(groups.text[1], offset, record, kReadAddress, 49, 0, 0) == 0) return 0;
    return static_cast<int16_t>(length);
  }
  // Directly after a word already read as an address the pair continues that address: 5/3 becomes
  // 5통 3반. This is tested before the apartment words and needs no tagging.
  if (record->word_count > 1 && record->words[record->word_count - 1].reading_type == kReadAddress) {
    const int16_t user = UserDict(text, offset, record, length);
    if (user > 0) return user;
    return ReadPair(groups, "\xC5\xEB" /* 통 */, "\xB9\xDD" /* 반 */, offset, record, length);
  }
  if (TagWordsSoFar(record) != 1 || record->word_count == 0) return kDecline;
  const char* last = LastMorpheme(record->words[record->word_count - 1]);
  // Without an address before it, a pair such as 101/1203 must follow an apartment word; otherwise
  // the reader declines and leaves it to the later members.
  if (last == nullptr || IsStr(aszAPTWord, last) < 0) return kDecline;
  const int16_t user = UserDict(text, offset, record, length);
  if (user > 0) return user;
  return ReadPair(groups, "\xB5\xBF" /* 동 */, "\xC8\xA3" /* 호 */, offset, record, length);
}

}  // namespace qx::kor
