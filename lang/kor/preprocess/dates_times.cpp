// Dates and clock times of the Korean numeric chain: 2013.5.3 read with 년,
// 월 and 일, 12:05 with 시, 분 and 초; the tagger decides whether a two-part
// number such as 5.3 is a date, and historic dates such as 6.25 before their
// customary words are read digit by digit.
#include <cstdlib>
#include <cstring>

#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/preprocess/counter_words.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/number_reading.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

// clang-format off
namespace {

// Separators that split a date token into groups, so 2013.5.3, 2013-5-3 and 2013/5/3 all give the
// same three groups.
const char szDateSym[] = {'/', '-', '.', '\xFF', '\0'};
const char szTimeSym[] = {':', '\xFF', '\0'};

// Object particles. Directly after a number they speak against a date, so the strict path of
// KorTPP_IsDate declines 5.3을.
const char* const aszNoDateParticle[] = {"\xC0\xBB" /* 을 */, "\xB8\xA6" /* 를 */, kStringListEnd};
const char* const aszTimeWord[] = {"\xBF\xC0\xC0\xFC" /* 오전 */, "\xBF\xC0\xC8\xC4" /* 오후 */, kStringListEnd};
const char* const aszWeekdayWord[] = {
    "\xBF\xF9\xBF\xE4\xC0\xCF" /* 월요일 */, "\xC8\xAD\xBF\xE4\xC0\xCF" /* 화요일 */, "\xBC\xF6\xBF\xE4\xC0\xCF" /* 수요일 */, "\xB8\xF1\xBF\xE4\xC0\xCF" /* 목요일 */, "\xB1\xDD\xBF\xE4\xC0\xCF" /* 금요일 */, "\xC5\xE4\xBF\xE4\xC0\xCF" /* 토요일 */, "\xC0\xCF\xBF\xE4\xC0\xCF" /* 일요일 */, "\xBF\xF9" /* 월 */, "\xC8\xAD" /* 화 */, "\xBC\xF6" /* 수 */, "\xB8\xF1" /* 목 */, "\xB1\xDD" /* 금 */, "\xC5\xE4" /* 토 */, "\xC0\xCF" /* 일 */,
    "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN", kStringListEnd};
// Words that make a following two-part number a date when they are the last morpheme before it, as
// in 올해 5.3. TwoPartDateStands compares them with the previous word's last morpheme.
const char* const aszYearStr[] = {"\xB3\xE2" /* 년 */, "\xBF\xC3\xC7\xD8" /* 올해 */, "\xC0\xDB\xB3\xE2" /* 작년 */, "\xB3\xBB\xB3\xE2" /* 내년 */, "\xBF\xC3" /* 올 */, "\xC1\xF6\xB3\xAD" /* 지난 */, kStringListEnd};

// The position of a key here selects its word list in SplitDateTable, so both arrays must keep the
// same order and length: 9.11 is found at index 2 and uses asz911. Adding or moving a date means
// changing both.
const char* const aszSplitDate[] = {"6.25", "5.18", "9.11", "8.15", "5.16", "4.19", "6.29", "6.15", "1.4", "3.1",
                                    "4.3", kStringListEnd};
const char* const asz625[] = {"\xBB\xE7\xBA\xAF" /* 사변 */, "\xC0\xFC\xC0\xEF" /* 전쟁 */, kStringListEnd};
const char* const asz518[] = {"\xB1\xA4\xC1\xD6" /* 광주 */, "\xC8\xF1\xBB\xFD\xC0\xDA" /* 희생자 */, "\xB1\xB8\xBC\xD3\xC0\xDA" /* 구속자 */, "\xB1\xE2\xB3\xE4\xBD\xC4" /* 기념식 */, "\xC0\xAF\xC1\xB7" /* 유족 */, "\xB9\xA6\xBF\xAA" /* 묘역 */, "\xC0\xB1\xBB\xF3\xBF\xF8" /* 윤상원 */, kStringListEnd};
const char* const asz911[] = {"\xC5\xD7\xB7\xAF" /* 테러 */, "\xC0\xAF\xC1\xB7" /* 유족 */, kStringListEnd};
const char* const asz815[] = {"\xC7\xF5\xB8\xED" /* 혁명 */, "\xC6\xAF\xBB\xE7" /* 특사 */, "\xB1\xE2\xB3\xE4\xBD\xC4" /* 기념식 */, "\xC0\xCC\xBB\xEA" /* 이산 */, "\xB9\xCE\xC1\xB7" /* 민족 */, "\xBD\xC3\xC0\xA7" /* 시위 */, "\xB0\xFC\xB7\xC3" /* 관련 */, "\xB4\xEB\xC8\xB8" /* 대회 */, "\xB9\xFC\xB9\xCE\xC1\xB7" /* 범민족 */, "\xB0\xE6\xC3\xE0" /* 경축 */,
                              "\xB8\xC2\xC0\xCC" /* 맞이 */, "\xC3\xE0\xBB\xE7" /* 축사 */, "\xB0\xE6\xC3\xE0\xBB\xE7" /* 경축사 */, "\xB1\xB9\xB9\xCE" /* 국민 */, "\xC7\xE0\xBB\xE7" /* 행사 */, kStringListEnd};
const char* const asz516[] = {"\xB1\xBA\xBB\xE7" /* 군사 */, kStringListEnd};
const char* const asz419[] = {"\xC7\xF5\xB8\xED" /* 혁명 */, kStringListEnd};
const char* const asz629[] = {"\xBC\xB1\xBE\xF0" /* 선언 */, kStringListEnd};
const char* const asz615[] = {"\xB3\xB2\xBA\xCF" /* 남북 */, "\xC0\xCC\xBB\xEA" /* 이산 */, "\xB0\xF8\xB5\xBF" /* 공동 */, kStringListEnd};
const char* const asz14[] = {"\xC8\xC4\xC5\xF0" /* 후퇴 */, kStringListEnd};
const char* const asz31[] = {"\xB5\xB6\xB8\xB3" /* 독립 */, "\xC0\xFD" /* 절 */, kStringListEnd};
const char* const asz43[] = {"\xBB\xE7\xB0\xC7" /* 사건 */, "\xC6\xF8\xB5\xBF" /* 폭동 */, kStringListEnd};
const char* const* const SplitDateTable[] = {asz625, asz518, asz911, asz815, asz516, asz419,
                                             asz629, asz615, asz14,  asz31,  asz43};
// Dates whose two parts are read as whole numbers instead of digit by digit. Paired by index with
// SplitDateTable_Special, like the table above.
const char* const aszSplitDate_Special[] = {"12.12", kStringListEnd};
const char* const asz1212[] = {"\xBB\xE7\xC5\xC2" /* 사태 */, "\xB1\xBA\xBB\xE7" /* 군사 */, "\xC0\xE7\xC6\xC7" /* 재판 */, kStringListEnd};
const char* const* const SplitDateTable_Special[] = {asz1212};

constexpr const char* kYear = "\xB3\xE2" /* 년 */;
constexpr const char* kMonth = "\xBF\xF9" /* 월 */;
constexpr const char* kDay = "\xC0\xCF" /* 일 */;
// clang-format on

constexpr int32_t kGroupSize = 30;
// A token of at most 28 bytes holds at most 15 groups between separators;
// every group cut is kept.
constexpr int32_t kMaxCutGroups = 16;

// The groups of one token. The text is kept beside the value because a leading zero and the number
// of digits decide several tests: 05 and 5 both have the value 5, but only the first speaks for a
// date.
struct Groups {
  char text[kMaxCutGroups][kGroupSize] = {};
  int32_t value[kMaxCutGroups] = {};
  int32_t count = 0;
};

// Splits the token at the separators of the set, one GetNumFromPattern call per group, and returns
// false when there are more than kMaxCutGroups. A trailing separator counts: 2013.5. gives 2013, 5
// and an empty third group, which the strict date test refuses and the lenient reading skips as a
// day.
bool Cut(const char* token, const char* set, Groups& groups) {
  groups.count = 0;
  for (const char* p = token; *p != '\0';) {
    if (groups.count >= kMaxCutGroups) return false;
    int32_t position = -1;
    const int32_t used =
        GetNumFromPattern(p, &groups.value[groups.count], groups.text[groups.count], set, &position);
    ++groups.count;
    // Without progress the loop would not end, so it stops here and keeps the group just counted.
    if (used <= 0) break;
    p += used;
    if (*p == '\0' && position >= 0) {
      // A separator at the very end leaves an empty last group.
      if (groups.count >= kMaxCutGroups) return false;
      groups.text[groups.count][0] = '\0';
      groups.value[groups.count] = 0;
      ++groups.count;
    }
  }
  return true;
}

// The word being built sits at index word_count. The word before it is at word_count - 1, and the
// look-ahead morphemes of the word after it are read from word_count + 1. Fetch the reference
// again after CloseWord instead of keeping an old one.
KortppWord& OpenWord(KortppStruct* record) { return record->words[record->word_count]; }

bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

int32_t Length(const char* s) { return static_cast<int32_t>(std::strlen(s)); }

// Writes a unit or other reading word with tag 'H' and turns InsertEojeol's result into 1 or 0.
// The readers below return 0 at once when a write fails, which is distinct from kDecline, their
// answer for text that is no date or time.
int32_t WriteH(const char* word, int32_t offset, KortppStruct* record, int32_t reading_type, uint16_t code) {
  return InsertEojeol(word, offset, record, 'H', reading_type, code) > 0 ? 1 : 0;
}

// Same as WriteH but with tag 'N', for words that stand for a number, such as 십 or 열한.
int32_t WriteN(const char* word, int32_t offset, KortppStruct* record, int32_t reading_type, uint16_t code) {
  return InsertEojeol(word, offset, record, 'N', reading_type, code) > 0 ? 1 : 0;
}

// The key's word list holds the morpheme after the date (in the open word
// after the tagger's "1") or the next word's first morpheme.
int32_t FollowedBy(const char* const* keys, const char* const* const* lists, const char* token,
                   const KortppStruct* record) {
  const int32_t key = IsStr(keys, token);
  if (key < 0) return 0;
  const char* const* list = lists[key];
  const KortppWord& open = record->words[record->word_count];
  // Morpheme 0 is the "1" that stood in for the number during tagging, so the word attached to the
  // date is morpheme 1. An entry of aszUnitJu is accepted for whichever key matched.
  if (open.morpheme_count >= 2 &&
      (IsStr(list, open.morphemes[1]) >= 0 || IsStr(aszUnitJu, open.morphemes[1]) >= 0)) {
    return 1;
  }
  // Nothing suitable is attached, so the next word decides, as in 6.25 전쟁 with a space. The index
  // is checked before the word is read.
  const int32_t next = record->word_count + 1;
  if (next <= kLastBreakWord && record->words[next].morpheme_count > 0) {
    const char* first = record->words[next].morphemes[0];
    if (IsStr(list, first) >= 0 || IsStr(aszUnitJu, first) >= 0) return 1;
  }
  return 0;
}

}  // namespace

// Reads the morphemes left in the record by the tagger, so TagWordsAfter must have run for this
// token first.
int32_t IsSplitDate(const char* token, const KortppStruct* record) {
  return FollowedBy(aszSplitDate, SplitDateTable, token, record);
}

int32_t IsSplitDate_Special(const char* token, const KortppStruct* record) {
  return FollowedBy(aszSplitDate_Special, SplitDateTable_Special, token, record);
}

namespace {

// The tests of a two-part date against the words around it (3.7 and 3.8 of
// the date reader's order); true when the date stands.
bool TwoPartDateStands(const Groups& g, const char* m, char t, KortppStruct* record) {
  // The tests run from the strongest evidence to the weakest, and the first one that applies
  // decides. A previous word already read as a date makes this one a date too.
  const int32_t w = record->word_count;
  if (w > 0) {
    const KortppWord& previous = record->words[w - 1];
    if (previous.reading_type == kReadDate) return true;
    // A number ending in 에서 (from) opens a numeric range, so in 3.5에서 4.2 the second number is not
    // a date. The particle is four CP949 bytes, hence the length test before the subtraction.
    if (previous.reading_type == kReadNumber && previous.text_length >= 4 &&
        std::strncmp(previous.text + previous.text_length - 4, "\xBF\xA1\xBC\xAD" /* 에서 */, 4) == 0) {
      return false;
    }
  }
  const int32_t next = w + 1;
  // A clock time, 오전 or 오후, or a weekday in the next word marks a date, as in 5.3 오전 or 5.3 12:05.
  // The clock time is recognised by a first morpheme tagged ':' followed by a ":" morpheme.
  if (next < kMaxTppWords && record->words[next].morpheme_count > 0) {
    const KortppWord& following = record->words[next];
    const char* first = following.morphemes[0];
    if (IsTimeEng(first) != 0 || IsStr(aszTimeWord, first) >= 0 || IsStr(aszWeekdayWord, first) >= 0) return true;
    if (following.morpheme_count > 2 && following.tags[0] == ':' && Same(following.morphemes[1], ":")) return true;
  }
  (void)t;
  // Keep the look-ahead's morphemes: tagging the words before overwrites
  // only the words up to the open one.
  if (TagWordsSoFar(record) == 1 && w > 0) {
    const KortppWord& previous = record->words[w - 1];
    if (previous.morpheme_count > 0 && IsStr(aszYearStr, previous.morphemes[previous.morpheme_count - 1]) >= 0) {
      return true;
    }
  }
  // The caller has already declined forms such as 5.03, so what arrives here with a zero begins
  // with it, like 05.03, which is not how a decimal is written.
  const char* month = g.text[g.count - 2];
  const char* day = g.text[g.count - 1];
  if (month[0] == '0' || day[0] == '0') return true;
  if (m == nullptr) return true;
  // With something attached, the date stands only before 일, 일자, a closing bracket or quote, a date
  // particle or an entry of aszUnitJu. Anything else leaves the number to be declined as a date.
  return Same(m, kDay) || Same(m, "\xC0\xCF\xC0\xDA" /* 일자 */) || Same(m, "}") || Same(m, "]") || Same(m, "\"") ||
         IsStr(aszDateParticle, m) >= 0 || IsStr(aszUnitJu, m) >= 0;
}

}  // namespace

// Returns the bytes consumed, kDecline when the text is not a date, or 0 when writing fails. With
// lenient 0 the form, the calendar and the neighbouring words must all agree before anything is
// written; otherwise only the limit of three groups applies and missing or zero parts are skipped.
int16_t KorTPP_IsDate(const char* text, int32_t offset, KortppStruct* record, int32_t lenient, int32_t* too_long) {
  if (OpenWord(record).text_length != 0) return kDecline;
  char token[kTokenOutSize];
  int32_t kind = 0;
  const int32_t length = GetEojeolSameType(text, token, kScanDate, &kind, too_long);
  if (length <= 0) return kDecline;
  Groups g;
  if (!Cut(token, szDateSym, g) || g.count > 3) return kDecline;
  const int32_t w = record->word_count;
  if (lenient == 0) {
    if (g.count < 2) return kDecline;
    if (g.count == 3) {
      // A year needs at least two characters: 13.5.3 and 2013.5.3 pass this test, 3.5.3 does not.
      const int32_t year = g.value[0];
      if ((year > 99 && year < 999) || year > 9999 || Length(g.text[0]) < 2) return kDecline;
    }
    const char* month = g.text[g.count - 2];
    const char* day = g.text[g.count - 1];
    if (Length(month) > 2 || Length(month) == 0) return kDecline;
    // 5.03 looks like a decimal and is declined, while 05.03 and 5.3 go on to the later tests.
    if (g.count == 2 && month[0] != '0' && day[0] == '0') return kDecline;
    // February is allowed 29 days whatever the year, so 2013.2.29 passes as a date.
    static const int32_t kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int32_t m_value = g.value[g.count - 2];
    const int32_t d_value = g.value[g.count - 1];
    if (m_value < 1 || m_value > 12 || Length(day) > 2 || Length(day) == 0 || d_value < 1 ||
        d_value > kMonthDays[m_value - 1]) {
      return kDecline;
    }
    for (int32_t k = 0; k < g.count; ++k) {
      for (const char* p = g.text[k]; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return kDecline;
      }
    }
    // The tagger sees "1" in place of the date followed by the rest of the text. This fills the
    // open word and the look-ahead that the split-date, particle and two-part tests below all
    // depend on.
    if (TagWordsAfter(text + length, "1", "N", 2, record) != 1) return kDecline;
    const KortppWord& open = OpenWord(record);
    // m is the morpheme attached directly to the number and t its tag; m stays null when nothing
    // is attached, and the next word is then examined instead.
    const char* m = open.morpheme_count >= 2 ? open.morphemes[1] : nullptr;
    const char t = open.morpheme_count >= 2 ? open.tags[1] : '0';
    if (g.count == 2) {
      if (IsSplitDate(token, record) != 0 || (kind == 5 && g.value[0] >= 1 && g.value[0] <= 10)) {
        // The user dictionary goes first, so that an entry for this very token overrides the
        // built-in reading.
        const int16_t user = KorTPP_IsUserDict(text, offset, record, 1, 1, length, 0);
        if (user > 0) return user;
        const char* rest = token;
        // Digit by digit, 10 would lose its value, so 십 is written as a word of its own and only
        // the part after the point is split: 10.26 gives 십 and then the digits of 26.
        if (g.value[0] == 10) {
          if (WriteN("\xBD\xCA" /* 십 */, offset, record, kReadDate, 4) == 0) return 0;
          if (CloseWord(record, -1) == 0) return 0;
          rest = std::strchr(token, '.') != nullptr ? std::strchr(token, '.') + 1 : token + 2;
        }
        if (InsertSplitNum(rest, offset, record, kReadDate, 4, 0, 0) == 0) return 0;
        return static_cast<int16_t>(length);
      }
      // 12.12 before one of its customary words becomes two whole Sino-Korean numbers in separate
      // words, without 월 and 일.
      if (IsSplitDate_Special(token, record) != 0) {
        const int16_t user = KorTPP_IsUserDict(text, offset, record, 1, 1, length, 0);
        if (user > 0) return user;
        if (InsertNum(g.text[0], "", offset, record, kNumSino, kReadDate, 4, 0, 0, 0) == 0) return 0;
        if (CloseWord(record, -1) == 0) return 0;
        if (InsertNum(g.text[1], "", offset, record, kNumSino, kReadDate, 4, 0, 0, 0) == 0) return 0;
        return static_cast<int16_t>(length);
      }
    }
    if (m != nullptr) {
      // A score particle or 을/를 rules the date out, except that 로 is accepted after three parts,
      // whose form is clear enough.
      if (IsParticle(t) != 0 && (IsStr(aszScoreParticle, m) >= 0 || IsStr(aszNoDateParticle, m) >= 0) &&
          !(g.count == 3 && Same(m, "\xB7\xCE" /* 로 */))) {
        return kDecline;
      }
      // An attached noun usually makes the number a quantity, so only 일, 일자 and the entries of
      // aszUnitJu are let through.
      if (IsNoun(t) != 0 && !Same(m, kDay) && !Same(m, "\xC0\xCF\xC0\xDA" /* 일자 */) && IsStr(aszUnitJu, m) < 0) return kDecline;
      if ((Same(m, "\xC2\xA5\xB8\xAE" /* 짜리 */) && t == 'a') || Same(m, "=")) return kDecline;
    } else if (w + 1 < kMaxTppWords && record->words[w + 1].morpheme_count > 0) {
      const KortppWord& next = record->words[w + 1];
      if ((Same(next.morphemes[0], "\xC2\xA5\xB8\xAE" /* 짜리 */) && next.tags[0] == 'a') || Same(next.morphemes[0], "=")) {
        return kDecline;
      }
    }
    // Three plausible parts stand by themselves; two parts could as well be a decimal and need
    // support from the context.
    if (g.count == 2 && !TwoPartDateStands(g, m, t, record)) return kDecline;
  }
  const int16_t user = KorTPP_IsUserDict(text, offset, record, 1, 1, length, 0);
  if (user > 0) return user;
  if (g.count == 3 && !Same(g.text[0], "0")) {
    // A year such as 05 has the value 5, so 공 is written before the number to voice the leading
    // zero.
    if (g.value[0] >= 0 && g.value[0] <= 9 && WriteN("\xB0\xF8" /* 공 */, offset, record, kReadDate, 1) == 0) return 0;
    if (InsertNum(g.text[0], "", offset, record, kNumSino, kReadDate, 1, 0, 0, 0) == 0) return 0;
    if (WriteH(kYear, offset, record, kReadDate, 5) == 0) return 0;
  }
  if (g.count >= 2) {
    const char* month = g.text[g.count - 2];
    const int32_t value = std::atoi(month);
    if (!Same(month, "0")) {
      // The sixth and tenth months are irregular: 유월 and 시월, not 육월 and 십월. The value comes from
      // the digits, so 06 is caught as well.
      if (value == 10 || value == 6) {
        if (CloseWord(record, -1) == 0) return 0;
        if (WriteN(value == 10 ? "\xBD\xC3" /* 시 */ : "\xC0\xAF" /* 유 */, offset, record, kReadDate, 2) == 0) return 0;
      } else if (InsertNum(month, "", offset, record, kNumSino, kReadDate, 2, 0, 0, 0) == 0) {
        return 0;
      }
      if (WriteH(kMonth, offset, record, kReadDate, 5) == 0) return 0;
    }
  }
  const char* day = g.text[g.count - 1];
  // The day can be empty after a trailing separator, or 0 on the lenient path; neither is read.
  if (!Same(day, "0") && day[0] != '\0') {
    if (CloseWord(record, -1, true) == 0) return 0;
    if (InsertNum(day, "", offset, record, kNumSino, kReadDate, 3, 0, 0, 0) == 0) return 0;
    if (WriteH(kDay, offset, record, kReadDate, 5) == 0) return 0;
  }
  int32_t result = length;
  // 일 has just been written, so a 일 that already follows in the text must be consumed or it would
  // be read twice: 5.3일 returns 3 + 2 bytes. The byte comparison makes sure the two bytes skipped
  // are really that syllable.
  if (TagWordsAfter(text + length, "1", "N", 1, record) == 1) {
    const KortppWord& open = OpenWord(record);
    if (open.morpheme_count >= 2 && open.tags[1] == '?' && Same(open.morphemes[1], kDay) &&
        std::strncmp(text + length, kDay, 2) == 0) {
      result += 2;
    }
  }
  (void)w;
  return static_cast<int16_t>(result);
}

// Returns as KorTPP_IsDate does. Mode 0 demands a well-formed clock time, other modes skip that
// check, and mode 2 also reads the hours as a length of time (시간). A prefix is written as a word
// of its own before the time and is not part of the returned length.
int16_t KorTPP_IsTime(const char* text, const char* prefix, int32_t offset, KortppStruct* record, int32_t time_mode,
                      int32_t* too_long) {
  char token[kTokenOutSize];
  const int32_t length = GetEojeolSameType(text, token, kScanTime, nullptr, too_long);
  if (length <= 0) return kDecline;
  Groups g;
  if (!Cut(token, szTimeSym, g)) return kDecline;
  if (time_mode == 0) {
    if (g.count < 2 || g.count > 3) return kDecline;
    // Minutes and seconds need exactly two characters, so 12:05 passes and 12:5 does not. Hours
    // run up to 24.
    if (Length(g.text[0]) > 2 || Length(g.text[0]) == 0 || Length(g.text[1]) != 2) return kDecline;
    if (g.count == 3 && Length(g.text[2]) != 2) return kDecline;
    if (g.value[0] > 24 || g.value[1] > 59 || (g.count == 3 && g.value[2] > 59)) return kDecline;
  }
  if (prefix != nullptr && prefix[0] != '\0') {
    if (WriteN(prefix, offset, record, kReadTime, 9) == 0) return 0;
    if (CloseWord(record, -1, true) == 0) return 0;
  } else {
    // Without a prefix the attached word is checked: a noun other than 분, 초 or an entry of
    // aszUnitJu means that the number is not a clock time.
    if (TagWordsAfter(text + length, "1", "N", 1, record) != 1) return kDecline;
    const KortppWord& open = OpenWord(record);
    if (open.morpheme_count >= 2) {
      const char* m = open.morphemes[1];
      if (!Same(m, "\xBA\xD0" /* 분 */) && !Same(m, "\xC3\xCA" /* 초 */) && IsStr(aszUnitJu, m) < 0 && IsNoun(open.tags[1]) != 0) {
        return kDecline;
      }
    }
  }
  const int16_t user = KorTPP_IsUserDict(text, offset, record, 1, 1, length, 0);
  if (user > 0) return user;
  const char* hour = g.text[0];
  // A single 0 as the hour is left out, so 0:05 is read from the minutes on.
  if (!Same(hour, "0") && hour[0] != '\0') {
    const int32_t value = g.value[0];
    int32_t done = 1;
    // Hours up to 10 take native numerals and hours from 13 Sino-Korean ones. 11 and 12 are
    // spelled out, 12 as 열뚜 with the tense sound it has in speech.
    if (value == 11 || value == 12) {
      if (CloseWord(record, -1) == 0) return 0;
      done = WriteN(value == 11 ? "\xBF\xAD\xC7\xD1" /* 열한 */ : "\xBF\xAD\xB6\xD1" /* 열뚜 */, offset, record, kReadTime, 6);
    } else {
      done = InsertNum(hour, "\xBD\xC3" /* 시 */, offset, record, value <= 10 ? kNumNativeDet : kNumSino, kReadTime, 6, 0, 0, 0);
    }
    if (done == 0) return 0;
    if (WriteH(time_mode == 2 ? "\xBD\xC3\xB0\xA3" /* 시간 */ : "\xBD\xC3" /* 시 */, offset, record, kReadTime, 9) == 0) return 0;
  }
  if (g.count >= 2) {
    const char* minutes = g.text[1];
    // Full hours drop their minutes: 12:00 ends after 시. When seconds follow, as in 12:00:30, the
    // 00 is kept.
    if (!Same(minutes, "0") && minutes[0] != '\0' && (g.count > 2 || !Same(minutes, "00"))) {
      if (CloseWord(record, -1, true) == 0) return 0;
      if (InsertNum(minutes, "", offset, record, kNumSino, kReadTime, 7, 0, 0, 0) == 0) return 0;
      if (WriteH("\xBA\xD0" /* 분 */, offset, record, kReadTime, 9) == 0) return 0;
    }
  }
  if (g.count > 2) {
    const char* seconds = g.text[2];
    const bool zero = Same(seconds, "0") || Same(seconds, "00") || seconds[0] == '\0';
    // Zero seconds are silent in mode 0, so 12:05:00 ends with 분. In the other modes 00 is read
    // out.
    if (!zero || (time_mode > 0 && Same(seconds, "00"))) {
      if (CloseWord(record, -1, true) == 0) return 0;
      if (InsertNum(seconds, "", offset, record, kNumSino, kReadTime, 8, 0, 0, 0) == 0) return 0;
      // A fourth group can occur only outside mode 0. It is read as a fraction of the seconds, 점
      // and then single digits, and has to come before 초: 1:02:03:45 ends with 3, 점, 4, 5, 초.
      if (g.count > 3 && !Same(g.text[3], "0") && !Same(g.text[3], "00") && g.text[3][0] != '\0') {
        if (WriteH("\xC1\xA1" /* 점 */, offset, record, kReadTime, 9) == 0) return 0;
        if (InsertSplitNum(g.text[3], offset, record, kReadTime, 8, 0, 0) == 0) return 0;
      }
      if (WriteH("\xC3\xCA" /* 초 */, offset, record, kReadTime, 9) == 0) return 0;
    }
  }
  return static_cast<int16_t>(length);
}

}  // namespace qx::kor
