// English words in Korean text: the letter-to-sound reading of single words
// and the reader's choice between spelling, dictionary and rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kor/tpp_reading_fixture.h"
#include "lang/kor/preprocess/eng_letter_sound.h"
#include "lang/kor/preprocess/eng_words.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/symbol_readers.h"
#include "lang/kor/preprocess/tagger_calls.h"

namespace qx::test::kor::tpp_english_test {
namespace {

// The rule reading of a word in UTF-8, or "-" when the rules refuse it.
std::string RuleReading(const char* word, int32_t limit = 0) {
  char out[kAutoeOutSize];
  const int32_t syllables = autoe_advanced(word, out, limit);
  if (syllables == 0) return "-";
  EXPECT_EQ(static_cast<int32_t>(std::string(out).size()), 2 * syllables) << word;
  return Convert(out, "UTF-8", "JOHAB");
}

TEST(EnglishLetterSound, WordsReadByRule) {
  const struct {
    const char* word;
    const char* reading;
  } cases[] = {
      {"cat", "캣"},         {"cap", "캡"},        {"back", "백"},       {"bed", "베드"},
      {"captain", "캡틴"}, {"car", "카"},        {"ball", "볼"},       {"quick", "퀵"},
      {"time", "타임"},      {"day", "데이"},      {"boy", "보이"},      {"now", "나우"},
      {"auto", "오토"},      {"fly", "플라이"},    {"play", "플레이"},   {"elect", "일렉트"},
      {"church", "처치"},    {"film", "필름"},     {"color", "컬러"},    {"heaven", "헤븐"},
      {"care", "케어"},      {"layer", "레이어"},  {"open", "오픈"},     {"Film", "필름"},
      // A short o is ㅗ, with a final stop after it (stop 스톱, Kotlin 코틀린);
      // box, hot and doctor keep the ㅏ Korean writes them with.
      {"box", "박스"},       {"stop", "스톱"},     {"drop", "드롭"},     {"hotdog", "핫도그"},
      {"blog", "블로그"},    {"Disney", "디즈니"}, {"Kotlin", "코틀린"}, {"Docker", "도커"},
      {"hotel", "호텔"},     {"toolbox", "툴박스"},
      // ʃ at the end and before i is 시, before a consonant 슈.
      {"fish", "피시"},      {"sheet", "시트"},    {"shrimp", "슈림프"},
      // A final s after a voiced consonant is 스, as Korean writes names in
      // -s; after a vowel or in -es 즈.
      {"utils", "유틸스"},   {"pins", "핀스"},     {"blues", "블루즈"},
      // A final a is ㅏ, as Korean writes names in -a (Mozilla 모질라); not
      // an a before a final consonant.
      {"Mozilla", "모질라"}, {"Modelica", "모델리카"}, {"elpa", "엘파"},
      // In a word ending in a, i, o or u, a name of no English origin, the
      // short a is ㅏ too; a word ending otherwise keeps the English ㅐ.
      {"Matroska", "마트로스카"}, {"Pango", "팡고"}, {"Namazu", "나마주"},
      {"mapper", "매퍼"}, {"colspan", "콜스팬"}, {"quantize", "쾐타이즈"},
      // There its reduced a is ㅏ and its short or reduced o ㅗ, where each
      // run of vowel letters gives one vowel.
      {"Conda", "콘다"}, {"Avahi", "아바히"}, {"Lenovo", "레노보"}, {"Voronoi", "보로노이"},
      // So in one ending in one of them and s.
      {"Keras", "케라스"}, {"Molcas", "몰카스"}, {"Moratinos", "모라티노스"}, {"Scribus", "스크리버스"},
      // In any word, a reduced o is ㅗ, and so is an ʌ in the last syllable;
      // not an ʌ before it (color, above), nor the o of a final -dom.
      {"genmon", "젠몬"}, {"platon", "플래톤"}, {"Tryton", "트라이톤"}, {"eeprom", "이프롬"},
      {"money", "머니"}, {"urandom", "유랜덤"},
      // An x that begins a word before a vowel is z (Xen 젠, Xine 자인);
      // elsewhere ks.
      {"Xen", "젠"}, {"xine", "자인"}, {"Xiph", "지프"}, {"relax", "릴랙스"},
      // of is said with v only as the word itself; a final -of keeps its f.
      {"of", "오브"}, {"prof", "프로프"}, {"Lenhof", "렌호프"},
  };
  for (const auto& c : cases) EXPECT_EQ(RuleReading(c.word), c.reading) << c.word;
}

TEST(EnglishLetterSound, WordsTheRulesRefuse) {
  const struct {
    const char* word;
    int32_t limit;
    bool read;
  } cases[] = {
      {"eau", 0, false},          // vowels only
      {"nth", 0, false},          // no vowel
      {"bookkkeeper", 0, false},  // a letter three times in a row
      {"IPhone", 0, false},       // two capitals side by side
      {"iPhone", 0, true},
      {"RADAR", 0, false},
      {"RADAR", 5, true},  // at the reading limit long words are always read
      {"RADA", 5, false},
      {"", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RuleReading(c.word, c.limit) != "-", c.read) << c.word << " limit " << c.limit;
  }
}

TEST(EnglishLetterSound, RuleListsHoldTheirRules) {
  const struct {
    char list;
    int32_t count;
  } cases[] = {
      {'A', 56}, {'B', 15}, {'C', 16}, {'D', 22}, {'E', 70}, {'F', 9},  {'G', 14}, {'H', 18}, {'I', 47},
      {'J', 1},  {'K', 2},  {'L', 13}, {'M', 9},  {'N', 12}, {'O', 56}, {'P', 7},  {'Q', 3},  {'R', 5},
      {'S', 26}, {'T', 35}, {'U', 38}, {'V', 2},  {'W', 17}, {'X', 2},  {'Y', 11}, {'Z', 1},  {'\'', 10},
  };
  for (const auto& c : cases) EXPECT_EQ(NrlRuleCount(c.list), c.count) << c.list;
}

TEST(EnglishLetterSound, PhoneNamesAndCodes) {
  char phones[kNrlOutSize];
  ASSERT_EQ(nrl_rules("church", phones), 1);
  EXPECT_STREQ(phones, "ch er ch ");
  ASSERT_EQ(nrl_rules("Dr.", phones), 1);
  EXPECT_STREQ(phones, "d aa k t er ");

  const struct {
    const char* phones;
    std::vector<int32_t> codes;
  } cases[] = {
      {"k ae t s ", {kPhK, kPhAe, kPhTs}},
      {"b eh d z ", {kPhB, kPhEh, kPhDz}},
      {"d jh ", {kPhJh}},
      {"z z y y d d ", {kPhZ, kPhY, kPhD}},
      {"ia ea ua ", {kPhIh, kPhEr, kPhEh, kPhEr, kPhUh, kPhEr}},
      {"sil oh ", {kPhAo}},
  };
  for (const auto& c : cases) {
    int32_t codes[kAutoeMaxPhones + 1];
    const int32_t count = arrange_phone(c.phones, codes);
    EXPECT_EQ(std::vector<int32_t>(codes, codes + std::max(count, 0)), c.codes) << c.phones;
  }
}

TEST(EnglishLetterSound, PhoneAndSyllableLimits) {
  int32_t codes[kAutoeMaxPhones + 1];
  std::string many;
  for (int i = 0; i < kAutoeMaxPhones; ++i) many += "k ";
  EXPECT_EQ(arrange_phone(many.c_str(), codes), kAutoeMaxPhones);
  many += "k ";
  EXPECT_EQ(arrange_phone(many.c_str(), codes), -1);
  // "ia" needs two codes: one too many at the limit.
  std::string pairs;
  for (int i = 0; i < kAutoeMaxPhones / 2; ++i) pairs += i == 0 ? "ia " : "k k ";
  EXPECT_EQ(arrange_phone(pairs.c_str(), codes), kAutoeMaxPhones);
  pairs += "ia ";
  EXPECT_EQ(arrange_phone(pairs.c_str(), codes), -1);

  // Each "ay" gives two syllables (아이): 20 of them reach the limit of 40.
  const struct {
    int32_t diphthongs;
    int32_t vowels;
    int32_t syllables;
  } cases[] = {{20, 0, 40}, {20, 1, -1}, {19, 2, 40}, {19, 3, -1}, {21, 0, -1}};
  for (const auto& c : cases) {
    int32_t phones[kAutoeMaxPhones + 1];
    int32_t n = 0;
    for (int32_t i = 0; i < c.diphthongs; ++i) phones[n++] = kPhAy;
    for (int32_t i = 0; i < c.vowels; ++i) phones[n++] = kPhAa;
    char out[kAutoeOutSize];
    HanSlot slots[kAutoeSlots];
    EXPECT_EQ(english_phone_to_korean(out, n, slots, phones), c.syllables) << c.diphthongs << "+" << c.vowels;
    if (c.syllables > 0) {
      EXPECT_EQ(static_cast<int32_t>(std::string(out).size()), 2 * c.syllables);
    }
  }
}

TEST(EnglishLetterSound, UntrustedInputStaysBounded) {
  char out[kAutoeOutSize];
  const std::string inputs[] = {
      std::string(300, 'a') + "b",                     // one run longer than the rule engine's piece
      std::string(200, 'b') + std::string(200, 'a'),  // far past the phone limit
      "ab\x80\xff\x01'-.'cd",                          // bytes the callers never pass
      "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
      "'''",
  };
  for (const std::string& input : inputs) {
    const int32_t syllables = autoe_advanced(input.c_str(), out, 0);
    EXPECT_GE(syllables, 0);
    EXPECT_LE(syllables, kAutoeMaxSyllables);
    EXPECT_EQ(static_cast<int32_t>(std::strlen(out)), 2 * syllables);
    char phones[kNrlOutSize];
    nrl_rules(input.c_str(), phones);
    EXPECT_LT(std::strlen(phones), static_cast<size_t>(kNrlOutSize));
  }
  EXPECT_EQ(autoe_advanced(inputs[1].c_str(), out, 0), 0);
}

// The reader over a dictionary with readings, spell marks and consonant
// clusters.
class EnglishWordTest : public ReadingSuite {
 protected:
  static void SetUpTestSuite() {
    SettleByteOrder();
    language_ = new ScopedLanguage(KoreanTppTestLanguage());
    dir_ = new TempDir;
    std::string error;
    ASSERT_TRUE(tools::WriteKorDict(ReadingDictText(), dir_->path(), error)) << error;
    const std::string entries = tools::FixtureKorTppText() + Cp949(
                                                                 "E\tAPPLE\t애플\n"
                                                                 "S\tAPI\t\n"
                                                                 "S\tANSI\t\n"
                                                                 "E\tANSI\t안시\n"
                                                                 "E\tJOHN\t존\n"
                                                                 "E\tGNU\t그누\n"
                                                                 "E\tLAN\t랜\n"
                                                                 "E\tWEB\t웹\n"
                                                                 "E\tSYS\t시스\n"
                                                                 "E\tPY\t파이\n"
                                                                 "C\tph\t111\n"
                                                                 "C\trm\t011\n"
                                                                 "C\tfl\t100\n"
                                                                 "C\tpl\t110\n"
                                                                 "C\tlm\t001\n"
                                                                 "C\tch\t111\n"
                                                                 "C\trch\t001\n"
                                                                 "C\tpt\t010\n"
                                                                 "C\tck\t011\n"
                                                                 "C\tst\t111\n"
                                                                 "C\tnd\t011\n"
                                                                 "C\tth\t111\n"
                                                                 "C\ttr\t100\n"
                                                                 "C\tsw\t100\n"
                                                                 "C\tll\t011\n"
                                                                 "W\tshot\t숏\n"
                                                                 "W\tweather\t웨더\n"
                                                                 "W\tlib\t립\n"
                                                                 "W\thull\t헐\n"
                                                                 "W\tcon\t콘\n"
                                                                 "W\tspy\t스파이\n"
                                                                 "W\twire\t와이어\n"
                                                                 "W\twires\t와이어스\n"
                                                                 "W\tshark\t샤크\n"
                                                                 "W\thark\t하크\n"
                                                                 "W\tprint\t프린트\n"
                                                                 "W\tasp\t애스프\n"
                                                                 "W\tell\t엘\n"
                                                                 "W\tspell\t스펠\n"
                                                                 "W\tlite\t라이트\n"
                                                                 "W\tgrass\t그래스\n");
    ASSERT_TRUE(tools::WriteKorTppDict(entries, dir_->path(), false, error)) << error;
    ASSERT_EQ(Kor_Tagger_Init(dir_->path().c_str()), 1);
    ASSERT_EQ(Load_PrepDict(dir_->path().c_str()), 1);
  }
};

struct Case {
  const char* name;
  std::string text;  // UTF-8
  std::string words;
};

TEST_F(EnglishWordTest, ChoosesSpellingDictionaryOrRules) {
  const Case cases[] = {
      {"a word read by rule", "cat", "캣/14[0,2] /3"},
      {"a word with a reading", "apple", "애플/14[0,4] /5"},
      {"the reading for capitals standing alone", "APPLE", "애플/13[0,4] /5"},
      {"capitals of a word with a reading before a lower-case word: the word", "APPLE pie",
       "애플/13[0,4] 파이/14[6,8] /9"},
      {"a spell entry", "IBM", "아이/13[0,2] 비/13[0,2] 엠/13[0,2] /3"},
      // Written in small letters it is still letters, unless our own readings
      // say it as a word; with a capital it is a name.
      {"a spell entry in small letters", "api", "에이/14[0,2] 피/14[0,2] 아이/14[0,2] /3"},
      {"so as a part of a word", "cat-api", "캣/14[0,6] 에이/14[0,6] 피/14[0,6] 아이/14[0,6] /7"},
      {"a spell entry with a reading, in small letters", "ansi", "안시/14[0,3] /4"},
      {"the same in capitals", "ANSI", "에이/13[0,3] 엔/13[0,3] 에스/13[0,3] 아이/13[0,3] /4"},
      {"a spell-when-alone entry alone", "US", "유/13[0,1] 에스/13[0,1] /2"},
      {"the same entry beside another word", "US army", "유/13[0,1] 에스/13[0,1] 아미/14[3,6] /7"},
      // Capitals no dictionary holds, shaped as a word of single vowels: said
      // with the vowels' own sounds, a doubled consonant once; refused with a
      // vowel first, an r before a consonant, or s before one first.
      {"capitals shaped as a word", "NASA", "나사/13[0,3] /4"},
      {"capitals shaped as a word, a doubled consonant", "BOSSA", "보사/13[0,4] /5"},
      {"so within a name", "shotNASA", "숏/15[0,7] 나사/15[0,7] /8"},
      {"capitals with a vowel first are spelled", "ALSA", "에이/13[0,3] 엘/13[0,3] 에스/13[0,3] 에이/13[0,3] /4"},
      {"capitals with an r before a consonant are spelled", "CORBA",
       "시/13[0,4] 오/13[0,4] 아르/13[0,4] 비/13[0,4] 에이/13[0,4] /5"},
      {"capitals with s and a consonant first are spelled", "SNES",
       "에스/13[0,3] 엔/13[0,3] 이/13[0,3] 에스/13[0,3] /4"},
      {"a lower-case word with an invalid cluster", "nth", "엔/14[0,2] 티/14[0,2] 에이치/14[0,2] /3"},
      {"mixed case: the humps of its capitals", "iPhone", "아이/15[0,5] 폰/15[0,5] /6"},
      {"the last of two capitals begins a hump", "IPhone", "아이/15[0,5] 폰/15[0,5] /6"},
      {"II and III", "II III", "투/13[0,1] 쓰리/13[3,5] /6"},
      {"a single letter", "a", "에이/14[0,0] /1"},
      {"II before a suffix", "III세", "쓰리세/13[0,4] /5"},
      {"a possessive after a final consonant", "John's", "존스/14[0,5] /6"},
      {"a possessive after an open syllable", "Play's", "플레이즈/14[0,5] /6"},
      {"a trailing period stays for the marks", "Inc.", "아이/14[0,3] 엔/14[0,3] 시.[0,3] /4"},
      {"Korean around the word", "나는 film을 봤다", "나는[0,3] 필름을/14[5,10] 봤다[12,15] /16"},
      {"a URL part with a reading", "www.samsung.com",
       "더블류/8[0,14] 더블류/8[0,14] 더블류/8[0,14] 쩜/8[0,14] 삼성/8[0,14] 쩜/8[0,14] 시/8[0,14] 오/8[0,14] "
       "엠/8[0,14] /15"},
      {"at the end of the buffer", "가 fly", "가[0,1] 플라이/14[3,5] /6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

// Words of the pronouncing dictionary (well, shot, weather, lib, hull, con,
// spy), and words made of them.
TEST_F(EnglishWordTest, PronouncingDictionaryWordsAndWordsMadeOfThem) {
  const Case cases[] = {
      {"a word of the pronouncing dictionary", "Well", "웰/14[0,3] /4"},
      {"capitals of four letters or more: the word", "WELL", "웰/13[0,3] /4"},
      {"shorter capitals are spelled", "CON", "시/13[0,2] 오/13[0,2] 엔/13[0,2] /3"},
      {"two words of it", "shotwell", "숏/14[0,7] 웰/14[0,7] /8"},
      {"the humps of capitals", "WellShot", "웰/15[0,7] 숏/15[0,7] /8"},
      {"humps that together are a word of our own are one", "shotWeB", "숏/15[0,6] 웹/15[0,6] /7"},
      {"capitals that are a word of our own stay one hump", "GNUweather", "그누/15[0,9] 웨더/15[0,9] /10"},
      {"a run of consonants before a word", "wmweather", "더블류/14[0,8] 엠/14[0,8] 웨더/14[0,8] /9"},
      {"a word before a run", "libdrm", "립/14[0,5] 디/14[0,5] 아르/14[0,5] 엠/14[0,5] /6"},
      {"a first letter no word begins with before the next", "qhull", "큐/14[0,4] 헐/14[0,4] /5"},
      {"one that a word may begin with stays", "swell", "스웰/14[0,4] /5"},
      {"the d of a daemon", "shotd", "숏/14[0,4] 디/14[0,4] /5"},
      {"so after a name the rules read", "polkitd", "폴킷/14[0,6] 디/14[0,6] /7"},
      {"and so the fs of a file system", "polkitfs", "폴킷/14[0,7] 에프/14[0,7] 에스/14[0,7] /8"},
      {"not after n, which ends words", "bandstand", "밴드스탠드/14[0,8] /9"},
      {"nor after a vowel, an ending's", "cattled", "캐털드/14[0,6] /7"},
      {"sql spelled between pieces read alone", "catsqlshot", "캣/14[0,9] 에스/14[0,9] 큐/14[0,9] 엘/14[0,9] 숏/14[0,9] /10"},
      {"a lone letter beside it spelled", "asql", "에이/14[0,3] 에스/14[0,3] 큐/14[0,3] 엘/14[0,3] /4"},
      {"so after lib", "libcatsql", "립/14[0,8] 캣/14[0,8] 에스/14[0,8] 큐/14[0,8] 엘/14[0,8] /9"},
      // A letter sql shares with a word beside it: said in both after, once
      // before; not where the letters without it are a word too.
      {"its l beginning a word after it", "sqlite", "에스/14[0,5] 큐/14[0,5] 엘/14[0,5] 라이트/14[0,5] /6"},
      {"so whatever the capitals", "SQLite", "에스/15[0,5] 큐/15[0,5] 엘/15[0,5] 라이트/15[0,5] /6"},
      {"its s ending a word before it", "grassql", "그래스/14[0,6] 큐/14[0,6] 엘/14[0,6] /7"},
      {"so whatever the capitals", "GrasSQL", "그래스/15[0,6] 큐/15[0,6] 엘/15[0,6] /7"},
      {"not where the word without it is one too", "wiresql",
       "와이어/14[0,6] 에스/14[0,6] 큐/14[0,6] 엘/14[0,6] /7"},
      {"the f of a formatted-output function", "printf", "프린트/14[0,5] 에프/14[0,5] /6"},
      {"an i before a word of four letters", "iweather", "아이/14[0,7] 웨더/14[0,7] /8"},
      {"so an a, e, o or u before a consonant", "eweather", "이/14[0,7] 웨더/14[0,7] /8"},
      {"a cut with a word of four letters before one of short words", "aspell", "에이/14[0,5] 스펠/14[0,5] /6"},
      {"of as many letters in words, the shorter first word", "wireshark", "와이어/14[0,8] 샤크/14[0,8] /9"},
      {"a lone first letter before a word the rules read", "xinit", "엑스/14[0,4] 이닛/14[0,4] /5"},
      {"lib before a name of letters", "libgomp", "립/14[0,6] 지/14[0,6] 오/14[0,6] 엠/14[0,6] 피/14[0,6] /7"},
      {"lib before a name spelled", "libitm", "립/14[0,5] 아이/14[0,5] 티/14[0,5] 엠/14[0,5] /6"},
      {"lib before one letter", "libc", "립/14[0,3] 시/14[0,3] /4"},
      {"lib before a name in pieces", "libqhull", "립/14[0,7] 큐/14[0,7] 헐/14[0,7] /8"},
      {"lib after a name the rules read", "polkitlib", "폴킷/14[0,8] 립/14[0,8] /9"},
      {"the letters ending an interface's name spelled", "polkitapi",
       "폴킷/14[0,8] 에이/14[0,8] 피/14[0,8] 아이/14[0,8] /9"},
      {"words of three letters alone are no cut", "conspy",
       "시/14[0,5] 오/14[0,5] 엔/14[0,5] 에스/14[0,5] 피/14[0,5] 와이/14[0,5] /6"},
      {"but two, one of our own, meeting consonant to consonant, are", "conweb", "콘/14[0,5] 웹/14[0,5] /6"},
      {"sys before a name", "sysweather", "시스/14[0,9] 웨더/14[0,9] /10"},
      {"sys before letters", "sysctl", "시스/14[0,5] 시/14[0,5] 티/14[0,5] 엘/14[0,5] /6"},
      {"a lone letter, then sys before a word", "rsysweather", "아르/14[0,10] 시스/14[0,10] 웨더/14[0,10] /11"},
      {"py before a name", "pyweather", "파이/14[0,8] 웨더/14[0,8] /9"},
      {"py before letters", "pywps", "파이/14[0,4] 더블류/14[0,4] 피/14[0,4] 에스/14[0,4] /5"},
      {"letters before a word of our own in capitals", "VLAN", "브이/13[0,3] 랜/13[0,3] /4"},
      {"not where the whole begins as a word does", "PLAN", "플란/13[0,3] /4"},
      {"capitals that would be spelled: a run of letters and a word of four letters or more", "WMWEATHER",
       "더블류/13[0,8] 엠/13[0,8] 웨더/13[0,8] /9"},
      {"two words in capitals", "SHOTWELL", "숏/13[0,7] 웰/13[0,7] /8"},
      {"an i before a word in capitals", "IWEATHER", "아이/13[0,7] 웨더/13[0,7] /8"},
      {"but no other lone vowel", "EWEATHER",
       "이/13[0,7] 더블류/13[0,7] 이/13[0,7] 에이/13[0,7] 티/13[0,7] 에이치/13[0,7] 이/13[0,7] 아르/13[0,7] /8"},
      {"nor a word of three letters in capitals", "LIBDRM",
       "엘/13[0,5] 아이/13[0,5] 비/13[0,5] 디/13[0,5] 아르/13[0,5] 엠/13[0,5] /6"},
      {"a hump of three letters shaped as a syllable", "NumShot", "넘/15[0,6] 숏/15[0,6] /7"},
      {"not one with a letter whose sound the letters do not tell", "XawShot",
       "엑스/15[0,6] 에이/15[0,6] 더블류/15[0,6] 숏/15[0,6] /7"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;

}

TEST_F(EnglishWordTest, SignsNumbersAndTimes) {
  const Case cases[] = {
      {"a grade", "A+ 학점", "에이/13[0,1] 플러스[0,1] 학점[3,6] /7"},
      {"a grade at the end of the text", "A+", "에이/13[0,1] 플러스[0,1] /2"},
      {"a grade of two signs", "BB-- 받았다", "비/13[0,3] 비/13[0,3] 마이너스[0,3] 마이너스[0,3] 받았다[5,10] /11"},
      {"a sign between letters is no grade", "A+B", "에이/13[0,0] 비/13[2,2] /3"},
      {"a countdown", "D-3", "디/13[0,2] 마이너스[0,2] 삼/11[0,2] /3"},
      {"a single digit after a letter", "A4", "에이/13[0,1] 포/11[0,1] /2"},
      {"a longer number after a letter", "F16", "에프/13[0,2] 십/11[0,2] 육/11[0,2] /3"},
      {"digits one by one", "O157", "오/13[0,3] 일/11[0,3] 오/11[0,3] 칠/11[0,3] /4"},
      {"an English number word after a word", "MP3", "엠/13[0,2] 피/13[0,2] 쓰리/11[0,2] /3"},
      {"a lone digit after a word and a blank: a version", "well 3", "웰/14[0,3] 쓰리/11[5,5] /6"},
      {"a digit before a counter is no version", "well 3개", "웰/14[0,3] 세개/9[5,7] /8"},
      {"a leading zero", "AB007", "에이/13[0,4] 비/13[0,4] 공/11[0,4] 공/11[0,4] 칠/11[0,4] /5"},
      {"a unit after a numeral word", "십km", "십킬로미터/9[0,3] /4"},
      {"a unit after a numeral and a blank", "열 kg", "열[0,1] 킬로그램/9[3,4] /5"},
      {"a unit before a unit suffix", "km당 가격", "킬로미터당/9[0,3] 가격[5,8] /9"},
      {"a unit spelling alone is a word", "kg", "케이/14[0,1] 지/14[0,1] /2"},
      {"a sign before a number that is no grade", "F-16", "에프/13[0,3] 십/11[0,3] 육/11[0,3] /4"},
      {"a time after a.m.", "a.m. 9:30", "오전/2[0,8] 아홉시/2[0,8] 삼십분/2[0,8] /9"},
      {"a time out of range leaves the word", "pm 25:00",
       "피/14[0,1] 엠/14[0,1] 이십/12[3,4] 오/12[3,4] 공/11[6,7] 공/11[6,7] /8"},
      {"a time after PM", "PM 3:00", "오후/2[0,6] 세시/2[0,6] /7"},
      {"a time word after the number", "3 PM", "삼/11[0,0] 피/13[2,3] 엠/13[2,3] /4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

TEST_F(EnglishWordTest, LongWordsAndTheReadingLimit) {
  const Case cases[] = {
      {"a word at the token limit", "internationalizationabcdefgh",
       "인터네이셔낼리제이셔내브크데/14[0,27] 프그/14[0,27] /28"},
      {"a word past the token limit", "internationalizationabcdefghijklmnop",
       "인터네이셔낼리제이셔내브크데/14[0,27] 프그/14[0,27] 이지클름놉/14[28,35] /36"},
      {"full-width letters", "ｃａｔ", "캣/14[0,5] /6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
  KorTPP_SetEngPronCharNumber(record_.get(), 5);
  EXPECT_EQ(Read("RADAR"), "래더/13[0,4] /5");
  // Each x is k s, two syllables (크스): twenty of them reach the syllable
  // limit, twenty-one pass it and are spelled.
  const std::string twenty(20, 'x');
  std::string syllables;
  for (int i = 0; i < 20; ++i) syllables += "크스";
  const std::string read = Read(twenty);
  std::string joined;
  for (const char c : read) {
    if ((c & 0x80) != 0) joined += c;
  }
  EXPECT_EQ(joined, syllables) << read;
  EXPECT_EQ(read.substr(read.size() - 4), " /20") << read;
  const std::string spelled = Read(std::string(21, 'x'));
  EXPECT_EQ(spelled.substr(0, std::string("엑스/14[0,20] 엑스/14[0,20]").size()), "엑스/14[0,20] 엑스/14[0,20]");
  EXPECT_EQ(Read("NASA"), "엔/13[0,3] 에이/13[0,3] 에스/13[0,3] 에이/13[0,3] /4");
  KorTPP_SetEngPronCharNumber(record_.get(), 0);
}

TEST_F(EnglishWordTest, UntrustedBytesAroundWords) {
  const std::string inputs[] = {
      "abc\x80",  // a lead byte before the end
      "ab'\xA3\xAE", "A+\xFF", "A" + std::string(40, '+'), "x-" + std::string(60, 'y') + "'s",
      std::string(120, 'A') + " " + std::string(120, 'b'),
  };
  for (const std::string& input : inputs) {
    InitSent(record_.get());
    const std::string text = input;
    KorTPP_TextPreProcessing(text.c_str(), record_.get(), 0);
    EXPECT_GT(record_->consumed, 0) << input;
    EXPECT_LE(record_->consumed, static_cast<int32_t>(text.size()));
    EXPECT_LE(record_->word_count, kMaxTppWords);
  }
}

TEST_F(EnglishWordTest, DistinctReadingTag) {
  const std::string tag = "<qx_read=\"eng_distinct\">apple cat</qx_read>";
  InitSent(record_.get());
  EXPECT_EQ(KorTPP_IsQXTag(tag.c_str(), 0, record_.get(), 0), static_cast<int16_t>(tag.size()));
  EXPECT_EQ(Texts(), "애 플 캣");
  const std::string digits = "<qx_read=\"eng_distinct\">ab1</qx_read>";
  InitSent(record_.get());
  EXPECT_EQ(KorTPP_IsQXTag(digits.c_str(), 0, record_.get(), 0), kDecline);
  InitSent(record_.get());
  const std::string text = "apple cat";
  EXPECT_EQ(InsertEngDistinct(text.c_str(), text.c_str() + text.size(), 0, record_.get()), 1);
  EXPECT_EQ(Texts(), "애 플 캣");
  InitSent(record_.get());
  EXPECT_EQ(InsertEngDistinct(text.c_str(), text.c_str() + 5, 0, record_.get()), 1);
  EXPECT_EQ(Texts(), "애 플");
}

TEST_F(EnglishWordTest, SpellOutDecisions) {
  const struct {
    const char* word;
    int32_t prev;
    int32_t next;
    int32_t spell;
  } cases[] = {
      {"cat", 0, 0, 0},       {"nth", 0, 0, 1},       {"film", 0, 0, 0},      {"NASA", 0, 0, 0},
      {"NASA", 14, 14, 0},    {"XKCD", 0, 0, 0},      {"XKCD", 14, 0, 1},     {"XKCD", 0, 14, 1},
      {"XKCD", 13, 13, 0},    {"XKCD", 14, 15, 0},    {"IBM", 0, 0, 1},
      {"US", 0, 0, 1},        {"US", 0, 13, 0},       {"strengths", 0, 0, 0}, {"bcdfghjk", 0, 0, 1},
      {"a-b", 0, 0, 0},
      // A run between vowels said across a syllable break, in a name not in
      // capitals that begins with a consonant (map nik); not after a first
      // vowel (usbip: USB IP).
      {"mapnik", 0, 0, 0},    {"usbip", 0, 0, 1},
  };
  InitSent(record_.get());
  for (const auto& c : cases) {
    EXPECT_EQ(IsSpellOutCheck(c.word, c.prev, c.next, "", record_.get()), c.spell)
        << c.word << " " << c.prev << " " << c.next;
  }
  const struct {
    const char* cluster;
    int32_t position;
    int32_t valid;
  } clusters[] = {
      {"fl", 1, 1}, {"fl", 3, 0}, {"lm", 3, 1}, {"rchs", 3, 1}, {"stpt", 2, 0}, {"ckst", 2, 1},
      {"ndtr", 2, 1}, {"ndtrx", 2, 0}, {"ststststs", 2, 0}, {"x", 1, 0},
  };
  for (const auto& c : clusters) {
    EXPECT_EQ(IsValidConsonant4Atmt(c.cluster, c.position, &record_->cache), c.valid) << c.cluster;
  }
}

// The joined words of a record at the tagger's input limit give way to the
// extra text the caller asks about; nothing is written past the buffers.
TEST_F(EnglishWordTest, TaggerJoinAtItsLimitKeepsTheExtraText) {
  KortppStruct* r = record_.get();
  const std::string syllables = Cp949("학교학교학교학교학교학교학");  // 26 bytes
  auto fill = [&](int32_t words) {
    InitSent(r);
    for (int32_t w = 0; w < words; ++w) {
      KortppWord& word = r->words[w];
      std::memcpy(word.text, syllables.c_str(), syllables.size() + 1);
      word.text_length = static_cast<int32_t>(syllables.size());
      std::memset(word.classes, 'H', syllables.size());
      word.classes[syllables.size()] = '\0';
    }
    r->word_count = words;
  };
  // 19 words and their blanks hold 512 bytes: past the limit on their own.
  for (const int32_t words : {18, 19}) {
    fill(words);
    EXPECT_EQ(CallTaggerBeforeSent(r, "a", "E", 0), 1) << words;
    int32_t last = -1;
    for (int32_t w = 0; w < words; ++w) {
      if (r->words[w].morpheme_count > 0) last = w;
    }
    ASSERT_GE(last, 0) << words;
    const KortppWord& tagged = r->words[last];
    EXPECT_STREQ(tagged.morphemes[tagged.morpheme_count - 1], "a") << words;
  }
  // An extra text longer than the buffer is cut, never written past it.
  fill(19);
  const std::string long_extra(700, 'a');
  EXPECT_EQ(CallTaggerBeforeSent(r, long_extra.c_str(), std::string(700, 'E').c_str(), 0), 1);
  const int32_t after = CallTaggerAfterSent(syllables.c_str(), long_extra.c_str(), "", 2, r);
  EXPECT_TRUE(after == 1 || after == -1) << after;
}

}  // namespace
}  // namespace qx::test::kor::tpp_english_test
