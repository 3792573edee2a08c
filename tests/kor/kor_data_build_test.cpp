// The builders of the real Korean common data on small inputs: Hangul to
// Kimmo form, the tagger dictionary's text from hunspell stems and our
// hand-written morphemes, and the preprocessing dictionary's text from our
// hand-written items and libhangul's Hanja words.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kor/kor_fixture.h"
#include "lang/common/phone_set.h"
#include "lib/kor_data_build.h"
#include "lib/kor_english.h"
#include "lib/kor_readings.h"
#include "lib/kor_tpp_writer.h"
#include "lib/tree_writer.h"

namespace qx::test::kor::kor_data_build_test {
namespace {

TEST(KorDataBuild, HangulToKimmo) {
  struct Case {
    const char* utf8;
    bool ok;
    const char* kimmo;
  };
  const Case cases[] = {
      {"학교", true, "haGgyo"},
      {"강릉", true, "ga*l_*"},
      {"없어", true, "eBSe"},
      // Conjoining jamo, as the hunspell list spells its words: 가 and 닭.
      {"\xE1\x84\x80\xE1\x85\xA1", true, "ga"},
      {"\xE1\x84\x83\xE1\x85\xA1\xE1\x86\xB0", true, "daLG"},
      // A lone consonant ending in compatibility jamo.
      {"ㄴ", true, "N"},
      {"ㅂ니다", true, "Bnida"},
      // Not Hangul, empty, broken UTF-8 (a bad lead, a cut sequence).
      {"abc", false, ""},
      {"학a", false, ""},
      {"", false, ""},
      {"\xFF", false, ""},
      {"\xED\x95", false, ""},
  };
  for (const Case& c : cases) {
    std::string kimmo;
    EXPECT_EQ(tools::HangulToKimmo(c.utf8, kimmo), c.ok) << c.utf8;
    if (c.ok) {
      EXPECT_EQ(kimmo, c.kimmo) << c.utf8;
    }
  }
}

// Readings and compound cuts derived from a small dictionary and Hanja list.
TEST(KorDataBuild, PronunciationDataFromTheWordsAndTheHanjaList) {
  tools::KorWordLists words;
  for (const char* noun : {"발전", "가능성", "인권", "문법", "방법", "물건", "관점", "물가", "창가", "공권력", "공권",
                           "밤길", "밤", "솜", "이불", "솜이불", "영업", "이익", "영업이익", "밭", "일", "밭일", "알",
                           "약", "알약", "삼인조", "삼", "인조", "생일", "상", "생일상", "겉", "옷", "겉옷", "깨",
                           "잎", "깻잎", "미국", "인", "미국인", "불길", "불", "길", "절절", "빌드", "들", "짐승",
                           "들짐승", "칼", "질", "칼질", "올", "스타", "올스타", "비", "피", "해", "빗발", "핏발",
                           "햇발", "눈", "발", "눈발", "손", "손발", "코", "등", "콧등", "손등", "바다", "바닷가루",
                           "가루", "쌀", "쌀가루", "하한", "하한가루", "수도권", "물기", "물", "무섬증", "말",
                           "다툼", "말다툼", "서울", "시", "서울시", "달수", "달", "수", "순", "이익", "순이익",
                           "금", "요일", "금요일", "식용", "유", "식용유", "정약", "용", "정약용", "탑승", "시장",
                           "운전", "면허증", "운전면허증", "국제", "국제운전면허증", "비전", "문가", "비전문가",
                           "추나", "요법", "추나요법", "암기", "암기법", "계획", "발전계획"}) {
    words.nouns.insert(noun);
  }
  for (const char* stem : {"발전하", "맛없", "없", "있", "맛있", "다투", "익", "설익", "덧있"}) {
    words.predicates.insert(stem);
  }
  words.nouns.insert("맛");
  const std::string hanja =
      "발전:發展:\n가능성:可能性:\n인권:人權:\n문법:文法:\n방법:方法:\n물건:物件:\n관점:觀點:\n물가:物價:\n"
      "창가:唱歌:\n창가:窓가:\n공권력:公權力:\n공권:公權:\n삼인조:三人組:\n생일:生日:\n불길:不吉:\n"
      "절절:切切:\n영업:營業:\n이익:利益:\n미국:美國:\n하한:下限:\n수도권:首都圈:\n물기:물氣:\n"
      "무섬증:무섬症:\n달수:달數:\n순이익:純利益:\n금요일:金曜日:\n요일:曜日:\n식용유:食用油:\n"
      "식용:食用:\n정약용:丁若鏞:\n정약:定約:\n탑승권:搭乘券:\n시장가:市場價:\n면허증:免許證:\n문가:門가:\n요법:療法:\n";
  const std::string hand = "# comment\n색연필\t색년필\n";
  tools::KorPronunciationData data;
  std::string error;
  ASSERT_TRUE(tools::MakeKorPronunciationData(words, hanja, hand, data, error, "# plain\n손발\n서울시\n")) << error;
  struct Reading {
    const char* word;
    const char* reading;  // "" for none
  };
  const Reading readings[] = {
      // ㄹ tenses ㄷ ㅅ ㅈ in a Sino-Korean word and its 하다 stem (the
      // syllables before 하); not in a repeated syllable nor a native or
      // borrowed word.
      {"발전", "발쩐"},
      {"발전하", "발쩐"},
      {"절절", ""},
      {"빌드", ""},
      // The tensing suffixes, at the end and inside; 方法 and 物件 stay plain.
      {"가능성", "가능썽"},
      {"인권", "인꿘"},
      {"문법", "문뻡"},
      {"방법", ""},
      {"물건", ""},
      {"관점", "관쩜"},
      {"물가", "물까"},
      {"공권력", "공꿘녁"},
      {"수도권", "수도꿘"},
      // A native word before a suffix that tenses, spelled in Hangul before
      // it (물氣, 무섬症), tensed once where the ㄹ rule below tenses it too
      // (달數).
      {"물기", "물끼"},
      {"무섬증", "무섬쯩"},
      {"달수", "달쑤"},
      // The native edge 가 (窓가) and road 길 after a noun, not 不吉.
      {"창가", "창까"},
      {"밤길", "밤낄"},
      {"불길", ""},
      // A native compound of two nouns, the first in ㄹ: the second's ㄷ ㅅ
      // ㅈ tensed; not the suffix -질 nor a borrowed word.
      {"들짐승", "들찜승"},
      {"칼질", ""},
      {"올스타", ""},
      {"말다툼", ""},
      {"서울시", ""},
      // A native compound, the first noun in a sonorant, whose second the
      // dictionary links with ㅅ elsewhere: a noun of one syllable three
      // times (빗발 핏발 햇발), of more once (바닷가루); not one listed plain,
      // nor a noun linked once (콧등), nor after a Sino-Korean word.
      {"눈발", "눈빨"},
      {"쌀가루", "쌀까루"},
      {"손발", ""},
      {"손등", ""},
      {"하한가루", ""},
      // A compound ending in a noun of three syllables or more with a
      // reading takes it, also inside a longer compound; not after a cut
      // before a shorter native noun (비전 문가 [문까]: 비전문가 is 비 전문가).
      {"운전면허증", "운전면허쯩"},
      {"국제운전면허증", "국제운전면허쯩"},
      {"문가", "문까"},
      {"비전문가", ""},
      // A Sino-Korean second part of two syllables; a first part's reading
      // before a noun; a noun before the suffix 법.
      {"추나요법", "추나요뻡"},
      {"발전계획", "발쩐계획"},
      {"암기법", "암기뻡"},
      // The hand-written list.
      {"색연필", "색년필"},
  };
  for (const Reading& r : readings) {
    const auto found = data.readings.find(r.word);
    EXPECT_EQ(found == data.readings.end() ? std::string() : found->second, r.reading) << r.word;
  }
  // A Hanja-list word the nouns lack, a noun before a suffix that tenses, is
  // added with its reading; not before 價, whose 가 is a particle too.
  EXPECT_EQ(data.added_words, std::set<std::string>{"탑승권"});
  EXPECT_EQ(data.readings["탑승권"], "탑승꿘");
  struct Cut {
    const char* word;
    const char* bits;  // "" for none
  };
  const Cut cuts[] = {
      // ㄴ inserted before 이 and the y-vowels in a compound of two words.
      {"솜이불", "100"},
      {"영업이익", "0100"},
      {"밭일", "10"},
      {"알약", "10"},
      {"깻잎", "10"},
      // A final linked in its neutralised form before ㅏ ㅓ ㅗ ㅜ ㅟ.
      {"겉옷", "10"},
      {"맛없", "10"},
      // Not after one Sino-Korean syllable, nor where a longer first part is
      // a word, nor before the person 인, nor 맛있 (read 마싣 too).
      {"삼인조", ""},
      {"생일상", ""},
      {"미국인", ""},
      {"맛있", ""},
      // After a one-syllable Sino-Korean prefix that takes the ㄴ, not after
      // another syllable; a prefix before a predicate, not before 있.
      {"순이익", "100"},
      {"금요일", ""},
      // A suffix of one syllable that takes the ㄴ, where the Hanja list
      // spells it so (油), not a syllable of a name (鏞).
      {"식용유", "010"},
      {"정약용", ""},
      {"설익", "10"},
      {"덧있", ""},
      // A ㄹ before ㄷ ㅅ ㅈ read plain, which the transcription would tense
      // inside one noun: before a noun made of a predicate (다툼 of 다투),
      // in a listed compound.
      {"말다툼", "100"},
      {"서울시", "010"},
  };
  for (const Cut& c : cuts) {
    const auto found = data.cuts.find(c.word);
    EXPECT_EQ(found == data.cuts.end() ? std::string() : found->second, c.bits) << c.word;
  }
  // A hand-written reading must be Hangul of as many syllables.
  for (const char* bad : {"색연필\t색연", "abc\tdef", "색연필"}) {
    tools::KorPronunciationData other;
    EXPECT_FALSE(tools::MakeKorPronunciationData(words, hanja, bad, other, error)) << bad;
  }
}

TEST(KorDataBuild, TaggerDictionaryFromStemsAndHandWrittenMorphemes) {
  // The word count, then stems with their classes: a noun whose 하다 verb
  // makes it an action noun, one whose 하다 adjective makes it stative, a
  // plain noun, irregular predicates, an adverb; a letter, an inflected form
  // and a misspelling (classes left out), and a predicate without 다.
  const std::string dic =
      "12\n가감/10\n가감하다/44\n착/25\n착하다/49\n학교/25\n가깝다/57\n듣다/55\n빨리/67\na/32\n먹었다/2\n"
      "깨끗히/31\n가다/34\n먹/44\n";
  // The hand-written list: a particle under a stem's key, and a stem given
  // again with a larger frequency. A stem's own frequency grows with its
  // syllables (4, 40, 100).
  const std::string hand = "# particles\n가 ps 1900\n학교 nc 200\n듣 vb 120 d\n";
  std::string text;
  tools::KorTaggerDictCounts counts;
  std::string error;
  ASSERT_TRUE(tools::MakeKorTaggerDictText(dic, hand, text, counts, error)) << error;
  EXPECT_EQ(text,
            "caG\tT:ns:4\n"
            "caGha\tT:vj:40\n"
            "d_D\tT:vb:120:d\n"
            "ga\tT:vb:4 T:ps:1900\n"
            "gagaM\tT:na:40\n"
            "gagaMha\tT:vb:100\n"
            "gaqaB\tT:vj:40:b\n"
            "haGgyo\tT:nc:200\n"
            "raLli\tT:ad:40\n");
  EXPECT_EQ(counts.entries, 9);
  EXPECT_EQ(counts.hand_written, 3);
  EXPECT_EQ(counts.skipped, 1) << "먹 without 다";
  EXPECT_EQ(counts.stems_by_tag["na"], 1);
  EXPECT_EQ(counts.stems_by_tag["ns"], 1);
  EXPECT_EQ(counts.stems_by_tag["vb"], 3);
  // The text builds a dictionary.
  std::vector<tools::KorDictEntry> entries;
  HashDbImage image;
  ASSERT_TRUE(tools::ParseKorDictText(text, entries, error)) << error;
  EXPECT_TRUE(tools::BuildKorDict(entries, image, error)) << error;
}

TEST(KorDataBuild, BadHandWrittenMorphemesNameTheirLine) {
  struct Case {
    const char* hand;
    const char* message;
  };
  const Case cases[] = {
      {"학교 nc\n", "line 1: expected WORD TAG FREQUENCY [CLASS]"},
      {"# a comment\nabc nc 3\n", "line 2: not a Hangul morpheme: abc"},
      {"학교 nc 0\n", "line 1: bad frequency 0"},
      {"듣 vb 3 x\n", "line 1: bad irregular class x"},
      {"듣 vb 3 d extra\n", "line 1: expected WORD TAG FREQUENCY [CLASS]"},
  };
  for (const Case& c : cases) {
    std::string text;
    tools::KorTaggerDictCounts counts;
    std::string error;
    EXPECT_FALSE(tools::MakeKorTaggerDictText("0\n", c.hand, text, counts, error)) << c.hand;
    EXPECT_EQ(error, std::string("morphemes: ") + c.message) << c.hand;
  }
}

TEST(KorDataBuild, PreprocessingDictionaryFromHandWrittenItemsAndHanjaWords) {
  const std::string hand = "# items\nE\tCOMPUTER\t컴퓨터\nS\tKBS\nC\tst\t111\n";
  // 六月 reads 유월 where its characters read 육월 (륙 at the start of a word
  // becomes 육): taken. 女子 reads 여자 as its characters do at the start of a
  // word, and 學校 as its characters: left out; so is 녀자, a reading without
  // the initial-sound rule. Mixed, single-character, mismatched and broken
  // lines are left out; a second reading of a word is too.
  const std::string hanja =
      "# comment\n유월:六月:\n유월:六月:\n녀자:女子:\n여자:女子:\n학교:學校:\nㄱ자집:ㄱ字집:\n녀:女:\n"
      "여자:女子子:\n여자\n";
  std::string text;
  int hanja_words = 0;
  std::string error;
  ASSERT_TRUE(tools::MakeKorPrepDictText(hand, hanja, text, hanja_words, error)) << error;
  EXPECT_EQ(hanja_words, 1);
  EXPECT_EQ(text, Cp949("E\tCOMPUTER\t컴퓨터\nS\tKBS\t\nC\tst\t111\nH\t六月\t유월\n"));
  std::vector<HashDbEntry> entries;
  EXPECT_TRUE(tools::ParseKorTppText(text, entries, error)) << error;

  EXPECT_FALSE(tools::MakeKorPrepDictText("E COMPUTER\n", "", text, hanja_words, error));
  EXPECT_EQ(error, "preprocessing list: line 1: expected TYPE<TAB>KEY<TAB>READING");
  EXPECT_FALSE(tools::MakeKorPrepDictText("E\tX\t\xE2\x98\x83\n", "", text, hanja_words, error)) << "no CP949 code";
}

// The phone codes of CMU phone names separated by blanks.
std::vector<uint8_t> CmuPhones(const std::string& names) {
  std::vector<uint8_t> out;
  std::istringstream in(names);
  for (std::string name; in >> name;) out.push_back(eng::PhoneCodeOf(name));
  return out;
}

TEST(KorDataBuild, EnglishWordsSpelledByTheLoanwordRules) {
  struct Case {
    const char* word;
    const char* phones;
    const char* reading;
  };
  const Case cases[] = {
      // The phones as the dictionary gives them.
      {"disney", "D IH1 Z N IY0", "디즈니"},
      {"captain", "K AE1 P T AH0 N", "캡틴"},
      // A short o, AA in the dictionary, is ㅗ; so is au.
      {"stop", "S T AA1 P", "스톱"},
      {"boston", "B AA1 S T AH0 N", "보스턴"},
      {"audacity", "AA0 D AE1 S AH0 T IY0", "오대시티"},
      {"raw", "R AA1", "로"},
      // A reduced u after the sound of y is ㅠ; the -es after a sibilant
      // 이스.
      {"calculate", "K AE1 L K Y AH0 L EY2 T", "캘큘레이트"},
      {"regular", "R EH1 G Y AH0 L ER0", "레귤러"},
      {"languages", "L AE1 NG G W AH0 JH AH0 Z", "랭귀지즈"},
      {"father", "F AA1 DH ER0", "파더"},
      // A reduced vowel after its letters: i, e (not after n), before j.
      {"editor", "EH1 D AH0 T ER0", "에디터"},
      {"model", "M AA1 D AH0 L", "모델"},
      {"channel", "CH AE1 N AH0 L", "채널"},
      {"package", "P AE1 K AH0 JH", "패키지"},
      {"integer", "IH1 N T AH0 JH ER0", "인티저"},
      {"suggest", "S AH0 JH EH1 S T", "서제스트"},
      {"brightness", "B R AY1 T N AH0 S", "브라이트니스"},
      // An a that ends the word is ㅏ; inside it the reduced vowel stays ㅓ.
      {"extra", "EH1 K S T R AH0", "엑스트라"},
      {"tilda", "T IH1 L D AH0", "틸다"},
      {"salad", "S AE1 L AH0 D", "샐러드"},
      {"olivia", "OW0 L IH1 V IY0 AH0", "올리비아"},
      {"julia", "JH UW1 L Y AH0", "줄리아"},
      {"russia", "R AH1 SH AH0", "러시아"},
      // A reduced o between consonants inside the word is ㅗ; not in the
      // first or last syllable, nor before n.
      {"protocol", "P R OW1 T AH0 K AA2 L", "프로토콜"},
      {"technology", "T EH0 K N AA1 L AH0 JH IY0", "테크놀로지"},
      {"national", "N AE1 SH AH0 N AH0 L", "내셔널"},
      // In the first syllable before a consonant too; not after c or t, nor
      // in occ-.
      {"professional", "P R AH0 F EH1 SH AH0 N AH0 L", "프로페셔널"},
      {"objective", "AH0 B JH EH1 K T IH0 V", "오브젝티브"},
      {"computer", "K AH0 M P Y UW1 T ER0", "컴퓨터"},
      {"occasion", "AH0 K EY1 ZH AH0 N", "어케이전"},
      // The a of qua said as the short o is ㅝ; the a of quasar is not short.
      {"quality", "K W AA1 L AH0 T IY0", "퀄리티"},
      {"squad", "S K W AA1 D", "스쿼드"},
      {"quasar", "K W EY1 Z AA0 R", "퀘이자"},
      // The e of quer- said as i is ㅝ too, not that of querida.
      {"query", "K W IY1 R IY0", "쿼리"},
      {"querida", "K W EH0 R IY1 D AH0", "퀘리다"},
      // So is the a of wa before tch or sh, not after s; and the a of a
      // final -all.
      {"watch", "W AA1 CH", "워치"},
      {"washing", "W AA1 SH IH0 NG", "워싱"},
      {"swatch", "S W AA1 CH", "스와치"},
      {"firewall", "F AY1 R W AA0 L", "파이어월"},
      {"reinstalls", "R IY2 IH0 N S T AA1 L Z", "리인스톨즈"},
      // g before w and a vowel is one syllable with them, as k is.
      {"penguin", "P EH1 NG G W IH0 N", "펭귄"},
      {"language", "L AE1 NG G W AH0 JH", "랭귀지"},
      // Before an r that no vowel follows, the British vowels with their
      // schwa; ore, oor and oar as 오어, not for nor war.
      {"care", "K EH1 R", "케어"},
      {"airport", "EH1 R P AO2 R T", "에어포트"},
      {"here", "HH IY1 R", "히어"},
      {"tour", "T UH1 R", "투어"},
      {"power", "P AW1 ER0", "파워"},
      {"hour", "AW1 ER0", "아워"},
      {"store", "S T AO1 R", "스토어"},
      {"door", "D AO1 R", "도어"},
      {"war", "W AO1 R", "워"},
      {"mary", "M EH1 R IY0", "메리"},
      {"hurry", "HH ER1 IY0", "허리"},
      // ay before such an r is 아이어; an r before w is silent, the w
      // beginning its own syllable.
      {"vampire", "V AE1 M P AY2 R", "뱀파이어"},
      {"firestone", "F AY1 R S T OW2 N", "파이어스톤"},
      {"forward", "F AO1 R W ER0 D", "포워드"},
      {"darwin", "D AA1 R W IH0 N", "다윈"},
      // Syllabic l, m and n.
      {"kindle", "K IH1 N D AH0 L", "킨들"},
      {"criticism", "K R IH1 T IH0 S IH2 Z AH0 M", "크리티시즘"},
      {"rhythm", "R IH1 DH AH0 M", "리듬"},
      {"rhythms", "R IH1 DH AH0 M Z", "리듬즈"},
      {"open", "OW1 P AH0 N", "오픈"},
      {"season", "S IY1 Z AH0 N", "시즌"},
      {"seven", "S EH1 V AH0 N", "세븐"},
      // The short a of a word in -a is ㅏ.
      {"alpha", "AE1 L F AH0", "알파"},
      {"hyphen", "HH AY1 F AH0 N", "하이픈"},
      {"presentation", "P R EH2 Z AH0 N T EY1 SH AH0 N", "프레젠테이션"},
      // The e of -ed said without a vowel is silent, as a final e is.
      {"optimized", "AA1 P T AH0 M AY2 Z D", "옵티마이즈드"},
      {"button", "B AH1 T AH0 N", "버튼"},
      {"album", "AE1 L B AH0 M", "앨범"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::KorReadingOfCmuWord(c.word, CmuPhones(c.phones), false, true), Cp949(c.reading)) << c.word;
  }
  // In a name, a reduced a, e or o before the stress is said as spelled;
  // not an a where the name says another a as æ, nor in a common word.
  const Case names[] = {
      {"amiga", "AH0 M IY1 G AH0", "아미가"},
      {"america", "AH0 M EH1 R AH0 K AH0", "아메리카"},
      {"nebraska", "N AH0 B R AE1 S K AH0", "네브래스카"},
      {"columbus", "K AH0 L AH1 M B AH0 S", "콜럼버스"},
      {"amanda", "AH0 M AE1 N D AH0", "어맨다"},
      // A name's a of wa only where the name begins with it or it is watch;
      // its own -all keeps its a, not the -all of a word it ends with.
      {"washington", "W AA1 SH IH0 NG T AH0 N", "워싱턴"},
      {"baywatch", "B EY1 W AA2 CH", "베이워치"},
      {"kawashima", "K AA2 W AA0 SH IY1 M AH0", "카와시마"},
      {"duvall", "D UW0 V AA1 L", "두발"},
      // A name's -en after v keeps its e.
      {"leuven", "L UW1 V AH0 N", "루벤"},
      {"paintball", "P EY1 N T B AA2 L", "페인트볼"},
  };
  for (const Case& c : names) {
    EXPECT_EQ(tools::KorReadingOfCmuWord(c.word, CmuPhones(c.phones)), Cp949(c.reading)) << c.word;
  }
  EXPECT_EQ(tools::KorReadingOfCmuWord("amiga", CmuPhones("AH0 M IY1 G AH0"), false, true), Cp949("어미가"));
  // The plural -s is 스 however it is said.
  EXPECT_EQ(tools::KorReadingOfCmuWord("tools", CmuPhones("T UW1 L Z"), true), Cp949("툴스"));
  EXPECT_EQ(tools::KorReadingOfCmuWord("tools", CmuPhones("T UW1 L Z"), false), Cp949("툴즈"));
  // The final a of a plural too.
  EXPECT_EQ(tools::KorReadingOfCmuWord("deltas", CmuPhones("D EH1 L T AH0 Z"), true), Cp949("델타스"));
  // A u after t, d or n said without the y takes it in a common word, not in
  // a name, nor where it ends the word or is spelled oo.
  struct Yod {
    const char* word;
    const char* phones;
    bool common;
    const char* reading;
  };
  const Yod yods[] = {
      {"student", "S T UW1 D AH0 N T", true, "스튜던트"},
      {"new", "N UW1", true, "뉴"},
      {"dual", "D UW1 AH0 L", true, "듀얼"},
      {"during", "D UH1 R IH0 NG", true, "듀링"},
      {"arturo", "AA0 R T UH1 R OW0", false, "아투로"},
      {"hindu", "HH IH1 N D UW0", true, "힌두"},
      {"noodle", "N UW1 D AH0 L", true, "누들"},
  };
  for (const Yod& y : yods) {
    EXPECT_EQ(tools::KorReadingOfCmuWord(y.word, CmuPhones(y.phones), false, y.common), Cp949(y.reading)) << y.word;
  }
  // The module's words of letters with a vowel letter, their first
  // pronunciation; not those it reads letter by letter, nor abbreviations.
  const std::string module =
      "export const dictionary = {\n"
      "  \"abc\": \"EY1 B IY1 S IY1\",\n"
      "  \"kindle\": \"K IH1 N D AH0 L\",\n"
      "  \"kindle(2)\": \"K IH1 N AH0 L\",\n"
      "  \"o'neil\": \"OW0 N IY1 L\",\n"
      "  \"wm\": \"W IH1 L Y AH0 M\",\n"
      "  \"quiz\": \"K W IH1 Z\",\n"
      "  \"tool\": \"T UW1 L\",\n"
      "  \"tools\": \"T UW1 L Z\",\n"
      "  \"supernova\": \"S UW2 P ER0 N OW1 V AH0\",\n"
      "};\n";
  int skipped = -1;
  const std::map<std::string, std::string> readings = tools::KorReadingsOfCmu(module, &skipped);
  EXPECT_EQ(skipped, 0);
  // A word in -s whose stem is a word too is a plural (tools 툴스); quiz is
  // not. The prefix super- is 슈퍼.
  const std::map<std::string, std::string> expected = {{"KINDLE", Cp949("킨들")},
                                                       {"QUIZ", Cp949("퀴즈")},
                                                       {"TOOL", Cp949("툴")},
                                                       {"TOOLS", Cp949("툴스")},
                                                       {"SUPERNOVA", Cp949("슈퍼노바")}};
  EXPECT_EQ(readings, expected);

  // A reduced vowel before the stress is said as spelled in a name, not in a
  // common word nor in one made of it with an ending, un- or -ize for the
  // list's -ise.
  const std::string forms =
      "export const dictionary = {\n"
      "  \"amiga\": \"AH0 M IY1 G AH0\",\n"
      "  \"adopter\": \"AH0 D AA1 P T ER0\",\n"
      "  \"unaffiliated\": \"AH0 N AH0 F IH1 L IY0 EY2 T IH0 D\",\n"
      "  \"commercialize\": \"K AH0 M ER1 SH AH0 L AY2 Z\",\n"
      "};\n";
  const std::map<std::string, std::string> common_forms =
      tools::KorReadingsOfCmu(forms, &skipped, {}, {"adopt", "affiliated", "commercialise"});
  EXPECT_EQ(common_forms.at("AMIGA"), Cp949("아미가"));
  EXPECT_EQ(common_forms.at("ADOPTER"), Cp949("어돕터"));
  EXPECT_EQ(common_forms.at("UNAFFILIATED"), Cp949("어너필리에이티드"));
  EXPECT_EQ(common_forms.at("COMMERCIALIZE"), Cp949("커머셜라이즈"));

  // A word made of two words and said as they are is their readings joined,
  // a part's hand-made reading first; not where a part is unstressed in it
  // (button) or a vowel alone (power: pow er).
  const std::string compounds =
      "export const dictionary = {\n"
      "  \"up\": \"AH1 P\",\n  \"load\": \"L OW1 D\",\n  \"upload\": \"AH1 P L OW2 D\",\n"
      "  \"pop\": \"P AA1 P\",\n  \"popup\": \"P AA1 P AH2 P\",\n"
      "  \"but\": \"B AH1 T\",\n  \"ton\": \"T AH1 N\",\n  \"button\": \"B AH1 T AH0 N\",\n"
      "  \"pow\": \"P AW1\",\n  \"er\": \"ER0\",\n  \"power\": \"P AW1 ER0\",\n"
      "};\n";
  const std::map<std::string, std::string> joined = tools::KorReadingsOfCmu(compounds, &skipped, {{"POP", Cp949("팝")}});
  EXPECT_EQ(joined.at("UPLOAD"), Cp949("업로드"));
  EXPECT_EQ(joined.at("POPUP"), Cp949("팝업"));
  EXPECT_EQ(joined.at("BUTTON"), Cp949("버튼"));
  EXPECT_EQ(joined.at("POWER"), Cp949("파워"));
  // In the preprocessing dictionary after the hand-made items, which win.
  std::string text;
  int hanja_words = 0;
  int english_words = 0;
  std::string error;
  // A word always spelled ('S') keeps its reading for the names it is a
  // piece of (fastcgi); one that may be spelled ('N') does not (CPUs).
  const std::map<std::string, std::string> english = {
      {"KINDLE", Cp949("킨덜")}, {"BOX", Cp949("복스")}, {"CGI", Cp949("시지아이")}, {"US", Cp949("어스")}};
  ASSERT_TRUE(tools::MakeKorPrepDictText("E\tBOX\t박스\nS\tCGI\nN\tUS\n", "", english, text, hanja_words,
                                         english_words, error));
  EXPECT_EQ(english_words, 2);
  EXPECT_EQ(text, Cp949("E\tBOX\t박스\nS\tCGI\t\nN\tUS\t\nW\tCGI\t시지아이\nW\tKINDLE\t킨덜\n"));
}

TEST(KorDataBuild, HandMadeProsodyTreesCoverTheVoiceAndWrite) {
  std::ifstream in(std::string(QX_SOURCE_DIR) + "/tools/data/kor/prosody_trees.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::pair<std::string, std::string>> trees;
  std::string error;
  ASSERT_TRUE(tools::SplitKorProsodyTrees(text.str(), trees, error)) << error;
  ASSERT_EQ(trees.size(), 15u);
  EXPECT_EQ(trees.front().first, "duration/pahyul");
  EXPECT_EQ(trees.back().first, "pitch/nb_f0");
  TempDir dir;
  for (const auto& [path, tree] : trees) {
    EXPECT_TRUE(tools::WriteTreeFile(tree, dir.File("tree.tree3"), &error)) << path << ": " << error;
  }
}

TEST(KorDataBuild, ProsodyTreeSectionsAreChecked) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"tree features 6\n  leaf 1\n", "line 1: a tree before its \"== PATH\" line"},
      {"# comment\n== duration/long\nleaf 1\n", "line 2: no tree of the voice is duration/long"},
      {"== duration/mono\nleaf 1\n== duration/mono\nleaf 2\n", "line 3: a second tree duration/mono"},
      {"== duration/mono\nleaf 1\n", "no tree duration/pahyul"},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> trees;
    std::string error;
    EXPECT_FALSE(tools::SplitKorProsodyTrees(c.text, trees, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
}

}  // namespace
}  // namespace qx::test::kor::kor_data_build_test
