// The pronunciation across word joints and the phone context records.
#include <gtest/gtest.h>

#include <string>

#include "kor/kor_call_fixture.h"
#include "lang/kor/break_index.h"
#include "lang/kor/phone_context.h"

namespace qx::test::kor::phone_context_test {
namespace {

using namespace qx::kor;

using PhoneContextTest = KoreanTableSuite;

// Lays the words out with the given break codes after them and runs the
// phone context; returns the words' pronunciations joined by blanks.
std::string Context(KorCall& c, const std::vector<WordSpec>& words, const std::string& codes) {
  // The codes string needs one character for each word. The checks are EXPECT because a gtest
  // ASSERT cannot be used in a function that returns a value; the caller keeps the call and can
  // look at its words afterwards.
  c.SetWords(words);
  EXPECT_EQ(GetPosTagging(c.call(), nullptr), 1);
  // The codes go in after the tagging, replacing whatever it left there, and before
  // Build_PhraseStructure and GetPhonemeContext, whose results depend on them.
  for (size_t w = 0; w < words.size(); ++w) c.word(static_cast<int>(w)).break_code = static_cast<uint8_t>(codes[w]);
  Build_PhraseStructure(&c.korean());
  EXPECT_EQ(GetPhonemeContext(c.voice(), c.call()), 1);
  std::string out;
  for (size_t w = 0; w < words.size(); ++w) {
    if (w > 0) out += ' ';
    // The library keeps pronunciations in CP949, while the expected strings are UTF-8.
    out += Convert(c.word(static_cast<int>(w)).pronunciation, "UTF-8", "CP949");
  }
  return out;
}

TEST_F(PhoneContextTest, JointsWithoutABreak) {
  struct Case {
    const char* name;
    std::vector<WordSpec> words;
    std::string codes;
    const char* pronounced;
  };
  // In the codes 'c' is a joint without a break, 'b' a break inside a phrase and 'a' a major
  // break. Rules can feed each other: in 색 연필 the ㄴ put before 연 makes it 년, and that ㄴ then turns
  // the final ㄱ of 색 into ㅇ, giving 생 년필. Insertion therefore has to come before nasalisation.
  const Case cases[] = {
      {"nasalisation", {{"국", "", {{"국", "nc"}}}, {"물", "", {{"물", "nc"}}}}, "cf", "궁 물"},
      {"nothing across a major break", {{"국", "", {{"국", "nc"}}}, {"물", "", {{"물", "nc"}}}}, "af", "국 물"},
      {"ㄴ insertion before a y-vowel", {{"색", "", {{"색", "nc"}}}, {"연필", "", {{"연필", "nc"}}}}, "cf", "생 년필"},
      {"ㄹ insertion after ㄹ", {{"물", "", {{"물", "nc"}}}, {"약", "", {{"약", "nc"}}}}, "cf", "물 략"},
      {"no ㄴ after an adnominal ending before a longer noun",
       {{"큰", "", {{"크", "vj"}, {"ㄴ", "ed"}}}, {"역할", "", {{"역할", "nc"}}}}, "cf", "큰 역할"},
      {"ㄴ after an adnominal ending before a one-syllable noun",
       {{"한", "", {{"하", "vb"}, {"ㄴ", "ed"}}}, {"일", "", {{"일", "nc"}}}}, "cf", "한 닐"},
      {"ㄹ before 이 of a predicate", {{"잘", "", {{"잘", "ad"}}}, {"입다", "", {{"입", "vb"}, {"다", "ef"}}}}, "cf",
       "잘 립다"},
      {"no ㄴ before 이 of a noun", {{"강", "", {{"강", "nc"}}}, {"이름", "", {{"이름", "nc"}}}}, "cf", "강 이름"},
      {"a stop final tenses the next initial inside a phrase",
       {{"책", "", {{"책", "nc"}}}, {"가방", "", {{"가방", "nc"}}}}, "bf", "책 까방"},
      {"no tensing across a phrase's end", {{"책", "", {{"책", "nc"}}}, {"가방", "", {{"가방", "nc"}}}}, "af",
       "책 가방"},
      {"ㄹ before ㄴ after a stop", {{"밥", "", {{"밥", "nc"}}}, {"물", "", {{"물", "nc"}}}}, "cf", "밤 물"},
      {"digits 일 일", {{"일", "", {{"일", "nb"}}}, {"일", "", {{"일", "nb"}}}}, "cf", "일 릴"},
      {"digits 이 육", {{"이", "", {{"이", "nb"}}}, {"육", "", {{"육", "nb"}}}}, "cf", "이 륙"},
      {"digits 삼 일 stay", {{"삼", "", {{"삼", "nb"}}}, {"일", "", {{"일", "nb"}}}}, "cf", "삼 일"},
      {"a word-final 의 before a break", {{"주의", "", {{"주의", "nc"}}}, {"집", "", {{"집", "nc"}}}}, "af", "주이 집"},
      {"a word-final 의 inside a phrase stays", {{"주의", "", {{"주의", "nc"}}}, {"집", "", {{"집", "nc"}}}},
       "bf", "주의 집"},
      {"a lone 의 stays", {{"의", "", {{"의", "nc"}}}}, "f", "의"},
  };
  for (const Case& t : cases) {
    // A fresh call for each case keeps one case's words and breaks out of the next.
    KorCall c;
    EXPECT_EQ(Context(c, t.words, t.codes), t.pronounced) << t.name;
  }
}

TEST_F(PhoneContextTest, InsertedPhonesAreCounted) {
  KorCall c;
  Context(c, {{"색", "", {{"색", "nc"}}}, {"연필", "", {{"연필", "nc"}}}}, "cf");
  const qx::kor::SynthWord& next = c.word(1);
  // 연필 has five phones, two in 연 (its initial is silent) and three in 필; the inserted ㄴ makes six.
  // The word's count, the syllable's count, the context records and the jamo string all have to
  // change together.
  EXPECT_EQ(next.phone_count, 6);
  EXPECT_EQ(next.syllables[0].phone_count, 3);
  EXPECT_EQ(next.syllables[0].initial, 4);
  EXPECT_EQ(next.context[0].C, 4);
  // The third phone of 색 is its final, changed by the ㄴ inserted in the next word.
  EXPECT_EQ(c.word(0).context[2].C, kFinalNG);
  EXPECT_EQ(next.jamo[0], 4) << "the jamo string follows";
}

TEST_F(PhoneContextTest, AnInsertedInitialStaysWithinTheWordsSlots) {
  // The longest word that can take an inserted initial: a vowel-initial
  // syllable and 13 of three phones, 41 phones, 42 with the insertion.
  std::string longest = "연";
  for (int i = 0; i < 13; ++i) longest += "각";
  KorCall c;
  Context(c, {{"색", "", {{"색", "nc"}}}, {longest.c_str(), "", {{longest.c_str(), "nc"}}}}, "cf");
  EXPECT_EQ(c.word(1).phone_count, qx::kor::kMaxWordPhones);
  EXPECT_EQ(c.word(1).syllables[0].initial, 4);
  // The last final moves from slot 40 to slot 41, the last one, so the insertion shifts the phones
  // and drops none.
  EXPECT_EQ(c.word(1).context[41].C, kFinalG);
}

TEST_F(PhoneContextTest, WordMedialInitials) {
  KorCall c;
  // The codes put joints without a break after 가구 and 바, and minor breaks after 가 and 막하.
  Context(c,
          {{"가구", "", {{"가구", "nc"}}},
           {"가", "", {{"가", "nc"}}},
           {"바", "", {{"바", "nc"}}},
           {"막하", "", {{"막하", "nc"}}},
           {"달라", "", {{"달라", "nc"}}}},
          "cbcbf");
  const auto syllable = [&](int w, int k) { return c.word(w).syllables[k]; };
  EXPECT_EQ(syllable(0, 0).initial, 2) << "the sentence's first syllable";
  EXPECT_EQ(syllable(0, 0).expanded, 0);
  EXPECT_EQ(syllable(0, 1).initial, kExpandedG) << "inside a word";
  EXPECT_EQ(syllable(1, 0).initial, kExpandedG) << "after a joint without a break";
  // The expanded flag and the initial's code are separate: after a minor break the flag is set
  // while the code stays the plain 9, so neither can be worked out from the other.
  EXPECT_EQ(syllable(2, 0).initial, 9) << "after a minor break the initial stays";
  EXPECT_EQ(syllable(2, 0).expanded, 1) << "but is marked";
  EXPECT_EQ(syllable(3, 1).initial, 20) << "ㅎ after ㄱ";
  EXPECT_EQ(syllable(3, 1).expanded, 0);
  // In 달라 the final ㄹ stands before the second ㄹ, which keeps the plain code 7 and not kExpandedL.
  EXPECT_EQ(syllable(4, 1).initial, 7) << "ㄹ after a final";
  EXPECT_EQ(syllable(4, 1).expanded, 0);
}

TEST_F(PhoneContextTest, ContextRecords) {
  KorCall c;
  Context(c, {{"아", "", {{"아", "it"}}}}, "d");
  const PhoneContextEntry& only = c.word(0).context[0];
  // Nothing comes before a lone phone, so both left neighbours are silence; after it the word's
  // break code fills both right ones. Break codes are characters from '`' (96) up, here 'd' (100),
  // so they share a field with phone codes without clashing.
  EXPECT_EQ(only.LL, kSilence);
  EXPECT_EQ(only.L, kSilence);
  EXPECT_EQ(only.C, 35);
  EXPECT_EQ(only.R, kBreakQuestion);
  EXPECT_EQ(only.RR, kBreakQuestion);
  // The low three bits hold the class of what follows and the next three the class of what
  // precedes, below two flag bits. This phone both begins and ends its phrase, so it has 4 on the
  // left and 6 for the question on the right: 0xE6 in all.
  EXPECT_EQ(only.position, 0x80 | 0x40 | 4 << 3 | 6);

  KorCall d;
  Context(d, {{"가다", "", {{"가다", "nc"}}}, {"다", "", {{"다", "nc"}}}}, "c`");
  const qx::kor::SynthWord& first = d.word(0);
  // The mask drops the two flag bits. The right class is 0 because 가 is not the word's last
  // syllable.
  EXPECT_EQ(first.context[0].position & 0x3F, 4 << 3) << "the phrase's first phone";
  EXPECT_EQ(first.context[1].position & 0x38, 4 << 3) << "the left class spreads to the vowel";
  EXPECT_EQ(first.context[3].position & 7, 1) << "the word's last phone: 'c' after it";
  // The right class covers the whole last syllable, so the initial of 다 has the same 1 as its
  // vowel; its left class is 0 and neither flag is set.
  EXPECT_EQ(first.context[2].position, 1) << "the initial of the word's last syllable";
  // The one 'c' joint gives class 1 on both sides: to the right of 가다 and to the left of 다.
  EXPECT_EQ(d.word(1).context[0].position & 0x38, 1 << 3) << "after a joint without a break";
  EXPECT_EQ(d.word(1).context[1].R, kBreakSentenceEnd);
  EXPECT_EQ(d.word(1).context[0].RR, kBreakSentenceEnd);
}

TEST_F(PhoneContextTest, JointMarksOfForcedJoints) {
  KorCall c;
  // Context() is not used here, because forced_joint has to be set between the tagging and
  // Build_PhraseStructure.
  c.SetWords({{"가", "", {{"가", "nc"}}}, {"나", "", {{"나", "nc"}}}});
  ASSERT_EQ(GetPosTagging(c.call(), nullptr), 1);
  c.word(0).break_code = kBreakMinor;
  c.word(0).forced_joint = 1;
  c.word(1).break_code = kBreakNoEnding;
  Build_PhraseStructure(&c.korean());
  ASSERT_EQ(GetPhonemeContext(c.voice(), c.call()), 1);
  // In 가 slot 0 is the initial and slot 1 the vowel. The walk back from the joint marks the vowel
  // and ends there.
  EXPECT_EQ(c.word(0).joint_marks[1], 1) << "the vowel before the joint";
  EXPECT_EQ(c.word(0).joint_marks[0], 0) << "before the vowel the walk stops";
  // The two sides of a joint have different marks, 1 before it and 10 after it.
  EXPECT_EQ(c.word(1).joint_marks[0], 10) << "the initial after it";
  EXPECT_EQ(c.word(1).joint_marks[1], 0) << "a class after a vowel does not spread to the next vowel";
}

TEST(PhoneContextDigits, DigitSyllables) {
  EXPECT_EQ(GetDigitId(Cp949("영").c_str()), 0);
  // The first syllable decides: 구십 gives 9 for its 구.
  EXPECT_EQ(GetDigitId(Cp949("구십").c_str()), 9);
  // 10 stands for "no digit". 공 gets it, though 영 gives 0, and so do an ASCII digit and a null
  // pointer.
  EXPECT_EQ(GetDigitId(Cp949("공").c_str()), 10);
  EXPECT_EQ(GetDigitId("1"), 10);
  EXPECT_EQ(GetDigitId(nullptr), 10);
}

}  // namespace
}  // namespace qx::test::kor::phone_context_test
