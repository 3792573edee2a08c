// The pronunciation transcription: tagged eojeols of the fixture dictionary
// to their pronounced forms (coda, vowel and tensing rules, readings, the
// rules between eojeols), single rules over hand-laid eojeols, and the
// limits of an eojeol's jamo and of readings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kor/kor_fixture.h"
#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/jamo.h"
#include "lang/kor/analysis/sino_syllables.h"
#include "lang/kor/analysis/transcription.h"

namespace qx::test::kor::transcription_test {
namespace {

using PronunciationSuite = DictionarySuite<tools::FixtureKorPronDictText>;

class TranscriptionTest : public PronunciationSuite {
 protected:
  // The pronounced eojeols of a UTF-8 sentence joined by blanks, or
  // "failed: <read-out>".
  std::string Pronounce(std::string_view utf8) {
    const std::string analysis = TagSentence(utf8);
    if (analysis == "failed") return "failed to tag";
    if (GetPhonemeString(records_.result.get(), records_.tagger.get()) != 1) return "failed: " + analysis;
    std::string out;
    for (int32_t e = 0; e < records_.result->count; ++e) {
      if (e > 0) out += ' ';
      out += FromJohab(records_.result->pronunciation[e].johab);
    }
    return out;
  }
};

TEST_F(TranscriptionTest, EojeolsArePronouncedByTheRules) {
  struct Case {
    const char* spelled;
    const char* pronounced;
  };
  const Case cases[] = {
      // Readings of the dictionary: of a morpheme (only as many syllables as
      // it spells; a final fill at its end keeps the spelled final), and of
      // a morpheme sequence (its consonants; a spelled ㅢ read ㅣ).
      {"국물", "궁물"},
      {"컽", "남"},
      {"킽", "닏"},
      {"불읨", "불님"},
      // Coda rules.
      {"낚시", "낙씨"},
      {"부엌문", "부엉문"},
      {"닫히다", "다치다"},
      {"굳이", "구지"},
      {"같이", "가치"},
      {"없어", "업써"},
      {"않아", "아나"},
      {"좋고", "조코"},
      {"좋아", "조아"},
      {"신라", "실라"},
      {"칼날", "칼랄"},
      {"강릉", "강능"},
      {"옷이", "오시"},
      // Vowel rules: liaison between content morphemes, ㄴ insertion, ㅢ.
      {"옷안", "오단"},
      {"식용유", "시굥뉴"},
      {"서울역", "서울력"},
      {"솜이불", "소미불"},
      {"희망", "히망"},
      {"의사", "의사"},
      {"나의", "나에"},
      // Tensing inside an eojeol and between eojeols.
      {"십권", "십꿘"},
      {"문법", "문뻡"},
      // The last syllable's final is neutralised: 것 is read 껃.
      {"할 것", "할 껃"},
      {"열 개", "열 깨"},
      {"여덟 개", "여덜 깨"},
      // Neutralisation of the last syllable's final.
      {"옷", "옫"},
      {"외곬", "외골"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pronounce(c.spelled), c.pronounced) << c.spelled << " as " << TagSentence(c.spelled);
  }
}

TEST_F(TranscriptionTest, ErrorAnalysisIsPronouncedWithoutReadings) {
  // Every eojeol one proper noun: the rules inside it still apply, the
  // dictionary's reading of 국물 does not.
  const std::string johab = Johab("국물 좋고");
  ASSERT_EQ(GetErrorTa(records_.tagger.get(), records_.result.get(), johab.c_str()), 1);
  ASSERT_EQ(GetErrorPhon(records_.result.get(), records_.tagger.get()), 1);
  EXPECT_EQ(FromJohab(records_.result->pronunciation[0].johab), "궁물");
  EXPECT_EQ(FromJohab(records_.result->pronunciation[1].johab), "조코");
}

// ---------------------------------------------------------------------------
// Rules over hand-laid eojeols.

// A morpheme of a hand-laid eojeol: its tag and its jamo (0: the rest).
struct Part {
  const char* tag;
  int32_t jamo = 0;
};

// Lays `utf8` out as one eojeol of the given morphemes in order, with a
// compound mark '1' on the jamo positions listed in `cuts`.
EojeolTran Lay(const char* utf8, std::initializer_list<Part> parts, std::initializer_list<int32_t> cuts = {}) {
  EojeolTran t{};
  const int32_t length = GetJohabNCat(&t, Johab(utf8).c_str(), nullptr);
  EXPECT_GT(length, 0) << utf8;
  for (const int32_t cut : cuts) t.boundary[cut] = '1';
  int32_t p = 0;
  uint8_t owner = 0;
  for (const Part& part : parts) {
    const int32_t end = part.jamo > 0 ? p + part.jamo : length;
    for (; p < end && p < length; ++p) {
      t.owner[p] = owner;
      t.tag[p] = TagIdx(part.tag);
      t.run_class[p] = 'H';
    }
    ++owner;
  }
  return t;
}

// Whole syllables a morpheme: three jamo each.
constexpr int32_t Syl(int32_t count) { return 3 * count; }

std::string Spoken(const EojeolTran& t) {
  char johab[kTranSize + 1];
  EXPECT_GE(encodejohab(t.jamo, johab, sizeof johab, t.cls), 0);
  return FromJohab(johab);
}

TEST(TranscriptionRules, HandLaidEojeols) {
  struct Case {
    const char* name;
    EojeolTran eojeol;
    const char* pronounced;
  };
  const Case cases[] = {
      {"a number before a counter tenses", Lay("십권", {{"nn", Syl(1)}, {"nu"}}), "십꿘"},
      {"ㄹ of a number tenses ㄷ ㅅ ㅈ", Lay("일자리", {{"nn", Syl(1)}, {"nc"}}), "일짜리"},
      {"a one-syllable suffix 법 tenses", Lay("문법", {{"nc", Syl(1)}, {"nc"}}), "문뻡"},
      {"값 after 제 does not tense", Lay("제값", {{"nc", Syl(1)}, {"nc"}}), "제갑"},
      {"값 taken for an action noun tenses", Lay("카드값", {{"nc", Syl(2)}, {"na"}}), "카드깝"},
      {"the suffix 성 after a word of two syllables", Lay("너울성", {{"nc", Syl(2)}, {"na"}}), "너울썽"},
      {"성 after one syllable stays plain", Lay("산성", {{"nc", Syl(1)}, {"nc"}}), "산성"},
      {"a noun's last 스 stays plain", Lay("버스", {{"nc"}}), "버스"},
      {"liaison across a compound cut is neutralised", Lay("밭아래", {{"nc", Syl(1)}, {"nc"}}, {2}), "바다래"},
      {"a particle takes the final as it is", Lay("밭에", {{"nc", Syl(1)}, {"pa"}}), "바테"},
      {"ㄹ insertion after ㄹ at a cut", Lay("서울역", {{"nr", Syl(2)}, {"nc"}}, {5}), "서울력"},
      {"ㄴ insertion needs a morpheme joint", Lay("서울역", {{"nr"}}), "서우력"},
      {"육 after a vowel keeps its initial", Lay("이육", {{"nb", Syl(1)}, {"nn"}}), "이육"},
      {"ㄴ before 육 after a final", Lay("십육", {{"nn", Syl(1)}, {"nn"}}), "심뉵"},
      {"the particle 의 is read 에", Lay("우리의", {{"np", Syl(2)}, {"pd"}}), "우리에"},
      {"an eojeol-final 의 after a syllable is read 이", Lay("주의", {{"nc"}}), "주이"},
      {"ㄾ is read ㄹ", Lay("핥", {{"vb"}}), "할"},
      {"ㅀ before ㄴ", Lay("잃는", {{"vb", Syl(1)}, {"ed"}}), "일른"},
      {"ㄼ of a stem like 밟 before an ending", Lay("밟고", {{"vb", Syl(1)}, {"ec"}}), "밥꼬"},
      {"an ending ㄹ tenses the dependent noun after it", Lay("할것", {{"vb", 2}, {"ed", 1}, {"nd"}}), "할껃"},
      {"a number and its counter read across the cut", Lay("십일에", {{"nb", Syl(1)}, {"nc", Syl(1)}, {"pa"}}, {2}),
       "시비레"},
      {"a counter taken for a noun after digits", Lay("칠점", {{"nb", Syl(1)}, {"nc"}}, {2}), "칠쩜"},
      {"ㄹ tenses ㄷ ㅅ ㅈ inside a Sino-Korean noun", Lay("발전", {{"nc"}}), "발쩐"},
      {"a repeated syllable stays plain", Lay("절절", {{"nc"}}), "절절"},
      {"a syllable no Hanja reads keeps a borrowed noun plain", Lay("빌딩", {{"nc"}}), "빌딩"},
      {"so does ㅡ without a final", Lay("헬스", {{"nc"}}), "헬스"},
      {"ㄹ does not tense across two nouns", Lay("물자루", {{"nc", Syl(1)}, {"nc"}}), "물자루"},
      {"ㄴ before 이 at a compound cut", Lay("꽃잎", {{"nc"}}, {2}), "꼰닙"},
      // ㅅ before a vowel inside an English word read in Hangul ends a word
      // of a compound: neutralised; before a particle it links as it is.
      {"ㅅ inside an English word links as ㄷ", Lay("셋업", {{"fw"}}), "세덥"},
      {"ㅅ of an English word before a particle", Lay("로봇이", {{"fw", Syl(2)}, {"ps"}}), "로보시"},
      {"ㅅ inside a native adverb links as it is", Lay("깨끗이", {{"ad"}}), "깨끄시"},
      // The road 길 after a noun in a sonorant; not 길이 (length), nor after
      // a particle.
      {"the road 길 after a noun is tensed", Lay("출근길에", {{"na", Syl(2)}, {"nc", Syl(1)}, {"pa"}}), "출근끼레"},
      {"길 after a noun in ㅇ", Lay("강길", {{"nc", Syl(1)}, {"nc"}}), "강낄"},
      {"길이 after a noun stays plain", Lay("산길이", {{"nc", Syl(1)}, {"nc"}}), "산기리"},
      {"길 after a particle stays plain", Lay("은길", {{"pt", Syl(1)}, {"nc"}}), "은길"},
  };
  // The syllables of Sino-Korean words the cases need (발전, 절절), as the
  // data build writes them beside the tagger dictionary.
  TempDir dir;
  std::string error;
  ASSERT_TRUE(tools::WriteKorDict("ga\tT:ps:10\n%sino\t절전발\n", dir.path(), error)) << error;
  ASSERT_EQ(LoadSinoSyllables(dir.path().c_str()), 1);
  for (const Case& c : cases) {
    EojeolTran t = c.eojeol;
    TranEojeol(&t);
    EXPECT_EQ(Spoken(t), c.pronounced) << c.name;
  }
  UnloadSinoSyllables();
}

TEST(TranscriptionRules, RulesBetweenEojeols) {
  struct Case {
    const char* name;
    EojeolTran a;
    EojeolTran b;
    const char* pronounced;
  };
  const Case cases[] = {
      {"an ending ㄹ before a dependent noun", Lay("할", {{"vb", 2}, {"ed"}}), Lay("것", {{"nd"}}), "할 껃"},
      {"열 before a counter", Lay("열", {{"nn"}}), Lay("개", {{"nu"}}), "열 깨"},
      {"여덟 before a counter", Lay("여덟", {{"nn"}}), Lay("개", {{"nu"}}), "여덜 깨"},
      {"a counter 건", Lay("세", {{"nn"}}), Lay("건", {{"nu"}}), "세 껀"},
      {"ㄹ before the noun 일", Lay("할", {{"vb", 2}, {"ed"}}), Lay("일", {{"nc"}}), "할 릴"},
      {"ㄴ before the noun 일", Lay("한", {{"vb", 2}, {"ed"}}), Lay("일", {{"nc"}}), "한 닐"},
      {"a word-final 의 before a verb", Lay("주의", {{"nc"}}), Lay("하", {{"vb"}}), "주이 하"},
      {"nothing joins a noun and a noun", Lay("하늘", {{"nc"}}), Lay("길", {{"nc"}}), "하늘 길"},
      {"an ending ㄹ before any noun", Lay("먹을", {{"vb", Syl(1)}, {"ed"}}), Lay("거야", {{"na", Syl(1)}, {"ns"}}),
       "머글 꺼야"},
      // A number read one word per place, and before its counter.
      {"a place word before a digit", Lay("십", {{"nb"}}), Lay("오분", {{"nn", Syl(1)}, {"nu"}}), "시 보분"},
      {"a place word before 일", Lay("백", {{"nn"}}), Lay("일호", {{"nn", Syl(1)}, {"nu"}}), "배 길호"},
      {"a number before its counter", Lay("삼십", {{"nb"}}), Lay("분에", {{"nu", Syl(1)}, {"pa"}}), "삼십 뿌네"},
      {"the decimal point before a digit", Lay("삼쩜", {{"nn"}}), Lay("일", {{"nn"}}), "삼쩌 밀"},
      {"digits read one by one stay apart", Lay("일", {{"nb"}}), Lay("일", {{"nb"}}), "일 일"},
  };
  for (const Case& c : cases) {
    EojeolTran a = c.a;
    EojeolTran b = c.b;
    TranEojeol(&a);
    TranEojeol(&b);
    TranRule27(&a, &b);
    EXPECT_EQ(Spoken(a) + " " + Spoken(b), c.pronounced) << c.name;
  }
}

TEST(TranscriptionRules, NeutralisedFinals) {
  using namespace jamo;
  struct Case {
    uint8_t final;
    uint8_t kept;
  };
  const Case cases[] = {
      {fG, fG}, {fGG, fG}, {fGS, fG}, {fLG, fG}, {fK, fG},   {fN, fN},   {fNJ, fN},  {fNH, fN},
      {fD, fD}, {fS, fD},  {fSS, fD}, {fJ, fD},  {fC, fD},   {fT, fD},   {fH, fD},   {fL, fL},
      {fLB, fL}, {fLS, fL}, {fLT, fL}, {fLH, fL}, {fM, fM},  {fLM, fM},  {fB, fB},   {fLP, fB},
      {fBS, fB}, {fP, fB},  {fNG, fNG}, {kNoFinal, kNoFinal},
  };
  for (const Case& c : cases) EXPECT_EQ(CodaCodaRepr(c.final), c.kept) << int{c.final};
}

TEST(TranscriptionRules, ReadingsKeepOrAskForTheirSpelling) {
  EXPECT_EQ(ExistExPron("sau", TagIdx("nc"), 'x'), 1) << "any tag";
  EXPECT_EQ(ExistExPron("iL", TagIdx("vb"), 'x'), 1);
  EXPECT_EQ(ExistExPron("iL", TagIdx("nc"), 'x'), 0) << "another tag";
  EXPECT_EQ(ExistExPron("buiNgwa", TagIdx("nc"), 'o'), 1) << "at an eojeol's end";
  EXPECT_EQ(ExistExPron("buiNgwa", TagIdx("nc"), 'x'), 0);
  EXPECT_EQ(ExistExPron("", TagIdx("nc"), 'o'), 0);
}

// ---------------------------------------------------------------------------
// Limits.

TEST(TranscriptionLimits, AnEojeolHoldsAtMost121Jamo) {
  EojeolTran t{};
  const std::string fits(kMaxEojeolJamo, 'a');
  EXPECT_EQ(GetJohabNCat(&t, fits.c_str(), nullptr), kMaxEojeolJamo);
  EXPECT_EQ(t.jamo[kMaxEojeolJamo], '\0');
  EXPECT_EQ(t.jamo[kMaxEojeolJamo + 1], '\0');
  EXPECT_EQ(GetJohabNCat(&t, (fits + "a").c_str(), nullptr), -1);
  // 40 syllables (120 jamo) and one byte fit; 41 syllables do not.
  std::string hangul;
  for (int i = 0; i < 40; ++i) hangul += Johab("가");
  EXPECT_EQ(GetJohabNCat(&t, (hangul + "1").c_str(), nullptr), 121);
  EXPECT_EQ(GetJohabNCat(&t, (hangul + Johab("가")).c_str(), nullptr), -1);
}

TEST(TranscriptionLimits, ErrorAnalysisTakesAsManyJamoAsTheTagger) {
  // 40 syllables and a digit: 121 jamo, above the error analysis's old limit
  // of 60 and within the tagger's.
  std::string hangul;
  for (int i = 0; i < 40; ++i) hangul += Johab("강");
  hangul += "1";
  TaggerRecords records;
  KorTaggerResult& result = *records.result;
  KorTaggerStruct& tagger = *records.tagger;
  result.count = 1;
  std::strcpy(tagger.text, hangul.c_str());
  result.eojeol[0] = tagger.text;
  tagger.tags[0] = TagIdx("nr");
  result.analysis[0].count = 1;
  result.analysis[0].tags = tagger.tags;
  std::memset(result.analysis[0].boundary, 0, sizeof result.analysis[0].boundary);
  ASSERT_EQ(GetErrorPhon(&result, &tagger), 1);
  EXPECT_EQ(std::strlen(result.pronunciation[0].jamo), 121u);
  EXPECT_EQ(std::strlen(result.pronunciation[0].johab), 81u);
  hangul += "2";
  std::strcpy(tagger.text, hangul.c_str());
  EXPECT_EQ(GetErrorPhon(&result, &tagger), -1);
}

}  // namespace
}  // namespace qx::test::kor::transcription_test
