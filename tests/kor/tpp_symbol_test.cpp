// Korean symbols, list markers, reading marks and signs read from text to
// words with their reading types and spans.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_reading_fixture.h"
#include "lang/kor/preprocess/symbol_readers.h"

namespace qx::test::kor::tpp_symbol_test {
namespace {

using SymbolTest = ReadingSuite;

// Feeds short texts to the preprocessor and compares the words it leaves in the record. Read
// renders a word as its text, a slash and reading type where it has one, and its inclusive byte
// span; the closing slash and number give the bytes the sentence took. Offsets count CP949 bytes,
// so a syllable fills two. Some tests call a single reader directly and check its result and Texts
// instead. All of them work on the fixture's record_, so a direct call that checks words is
// preceded by InitSent.
struct Case {
  const char* name;
  std::string text;  // UTF-8
  std::string words;
};

TEST_F(SymbolTest, MarksBracketsAndReadings) {
  // Blanks decide how a mark is read. In "서울 ~ 부산" the tilde at byte 5 has blanks on both sides
  // and becomes a word of its own with span [5,5]; with a blank only after it, it is silent and
  // merely stretches the span of 서울 to 4. Words made from one expression share its span, as the
  // three words of "1½" do.
  const Case cases[] = {
      {"a run of marks: one pause, the last mark ends the sentence", "정말!!!", "정말![0,6] /7"},
      {"two reference marks are one pause", "가※※나", "가,[0,1] 나[6,7] /8"},
      {"Hangul letters are no run", "ㅋㅋㅋ", "키읔[0,5] 키읔[0,5] 키읔[0,5] /6"},
      {"a range between words", "서울~부산", "서울에서[0,4] 부산[5,8] /9"},
      {"a range between blanks", "서울 ~ 부산", "서울[0,3] 에서[5,5] 부산[7,10] /11"},
      {"a blank after the mark only: no range", "서울~ 부산", "서울[0,4] 부산[6,9] /10"},
      {"a fraction after a number", "1½", "일과/11[0,2] 이분에[0,2] 일[0,2] /3"},
      {"과 or 와 by the last syllable", "2½", "이와/11[0,2] 이분에[0,2] 일[0,2] /3"},
      {"& between words", "삼성&LG", "삼성[0,4] 앤드[0,4] 엘/13[5,6] 지/13[5,6] /7"},
      {"a circled number", "①항", "일항[0,3] /4"},
      {"a marker at the start of a word before a blank", "① 학교", "일,[0,1] 학교[3,6] /7"},
      {"a symbol read by its name", "㈜", "주식회사[0,1] /2"},
      {"the morning mark before a time", "㏂ 9시", "오전[0,1] 아홉시/9[3,5] /6"},
      {"an ellipsis breaks the word", "가…나", "가[0,1] 나[4,5] /6"},
      {"a middle dot joins silently", "가·나", "가[0,3] 나[4,5] /6"},
      {"a middle dot between blanks is a pause", "가 · 나", "가,[0,1] 나[6,7] /8"},
      {"a dash joins silently", "가-나", "가[0,4] 나[0,4] /5"},
      {"quotes and the particle after them", "“학교”는", "학교는[2,9] /10"},
      {"a full-width period", "학교。", "학교.[0,3] /6"},
      {"an ideographic comma is a pause", "가、나", "가,[0,1] 나[4,5] /6"},
      // 'B' is no closing mark: 는 is not taken as the particle of 학교.
      {"a letter after a word", "학교B는", "학교[0,3] 비/13[4,4] 는[5,6] /7"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

// A run of one sign longer than a member's result can count is taken in
// pieces of a few thousand bytes, each sentence moving on by a whole piece.
TEST_F(SymbolTest, LongRunsOfOneSignInPieces) {
  for (const char sign : {'&', '!', '\n', '<', ','}) {
    SCOPED_TRACE(static_cast<int>(sign));
    // The run of 40000 is more than a signed 16-bit result can hold (32767). With the blank and
    // the letter the text is 40002 bytes long.
    const std::string text = std::string(40000, sign) + " a";
    size_t offset = 0;
    int turns = 0;
    // The turn limit ends the loop even if the pieces become tiny.
    while (offset < text.size() && turns < 100) {
      KorTPP_TextPreProcessing(text.c_str() + offset, record_.get(), 0);
      ++turns;
      // This must be fatal: with zero the offset would never move, and a negative count would wrap
      // in the cast below.
      ASSERT_GT(record_->consumed, 0);
      offset += static_cast<size_t>(record_->consumed);
    }
    // Equality shows that the pieces add up to the text exactly, with no byte left over or counted
    // past the end.
    EXPECT_EQ(offset, text.size());
    // Twelve turns for 40002 bytes means pieces of more than 3300 bytes on average, so a run is
    // not eaten sign by sign.
    EXPECT_LE(turns, 12);
  }
}

TEST_F(SymbolTest, SignsAndReadingMarks) {
  // A mark's own bytes lie outside the span of the words it governs: "^^[^^" takes bytes 0 to 4,
  // so the six-byte name spans [5,10] and the closing mark brings the total to 16. Six syllables
  // are 12 bytes, over the limit of 10, so they are read as ordinary text with a pause.
  const Case cases[] = {
      {"a minus", "-5", "마이너스/9[0,1] 오/11[0,1] /2"},
      {"plus-minus", "±3", "플러스마이너스/9[0,2] 삼/11[0,2] /3"},
      {"a sign before a Greek letter", "-α", "마이너스[0,1] 알파[0,1] /3"},
      {"a country code", "+82-2-123-4567",
       "팔/6[0,13] 이에,/6[0,13] 이에,/6[0,13] 일/6[0,13] 이/6[0,13] 삼에,/6[0,13] 사/6[0,13] 오/6[0,13] 육/6[0,13] "
       "칠/6[0,13] /14"},
      {"a range of one unit", "3km-5km", "삼킬로미터에서/9[0,5] 오킬로미터/9[0,5] /7"},
      {"a dash after a date is a minus", "2013.5.3-5.4",
       "이천/1[0,10] 십/1[0,10] 삼년/1[0,10] 오월/1[0,10] 삼일/1[0,10] 마이너스/9[0,10] 오쩜/11[0,10] 사/11[0,10] /12"},
      {"no sign before a leading zero", "-05", "공/11[1,2] 오/11[1,2] /3"},
      {"digits one by one", "^^123", "일[2,4] 이[2,4] 삼[2,4] /5"},
      {"a personal name", "^^[^^홍길동^^]^^", "홍길동[5,10] /16"},
      {"a name of more than 10 bytes is no name mark", "^^[^^가나다라마바^^]^^", "가나다라마바,[5,16] /22"},
      {"syllable by syllable", "^^(^^학교^^)^^", "학[5,8] 교[5,8] /14"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.words) << c.name;
}

TEST_F(SymbolTest, Parentheses) {
  // When the gloss is silent, the particle behind it rejoins the word in front: "학교(school)는"
  // becomes the one word 학교는 over bytes 0 to 13.
  const Case silent[] = {
      {"a gloss before a particle", "학교(school)는", "학교는[0,13] /14"},
      {"a gloss in Latin letters and digits", "형식(MP3)을", "형식을[0,6] /11"},
      {"a section number glued to a Latin name", "crypt(3)의", "시/14[0,4] 아르/14[0,4] 와이/14[0,4] 피/14[0,4] 티/14[0,4] 의[8,9] /10"},
      {"an area code", "(02)123-4567",
       "공/6[0,11] 이,/6[0,11] 일/6[0,11] 이/6[0,11] 삼에,/6[0,11] 사/6[0,11] 오/6[0,11] 육/6[0,11] 칠/6[0,11] /12"},
  };
  // The limit 0 (the default) silences a gloss: no Hangul in it, and no
  // digits but those of a section glued to a Latin name.
  for (const Case& c : silent) EXPECT_EQ(Read(c.text), c.words) << c.name;
  // These are read although the limit is still 0. When the inside is spoken, a following particle
  // attaches to it and takes the form its last syllable needs, so the written 는 after (월) becomes
  // 은.
  const Case said[] = {
      {"Hangul inside is read", "구축 (및 제출) 할", "구축[0,3] 및[6,7] 제출[9,13] 할[15,16] /17"},
      {"a number inside is read", "홍길동(35) 씨", "홍길동[0,5] 삼십/11[7,9] 오/11[7,9] 씨[11,12] /13"},
      {"a range inside is read", "후 (15-30초)", "후[0,1] 십/9[4,11] 오에서/9[4,11] 삼십초/9[4,11] /12"},
      {"the day of the week after a date", "5일(토)에", "오일/11[0,2] 토요일에[3,8] /9"},
      {"no day of the week after another word", "임대료(월)는", "임대료[0,5] 월은[7,11] /12"},
      {"the kind of a company", "(주)한빛", "주식회사[0,3] 한빛[4,7] /8"},
  };
  for (const Case& c : said) EXPECT_EQ(Read(c.text), c.words) << c.name;
  // With the limit 4 a text of 4 bytes or more is read; a shorter one is not.
  KorTPP_SetParenthesisProcessCharNumber(record_.get(), 4);
  // 사람 is exactly 4 bytes and is read, while 물 in the next check is 2 bytes and stays silent. The
  // limit is set after both tables because it stays in the record and they rely on 0.
  EXPECT_EQ(Read("학교(사람)는"), "학교[0,3] 사람은[5,11] /12");
  EXPECT_EQ(Read("학교(물)는"), "학교는[0,9] /10");
}

TEST_F(SymbolTest, NamesAndOlderTags) {
  // The result is the number of bytes taken, or -1 when the reader refuses, in which case no words
  // may be left behind.
  struct Named {
    std::string text;  // UTF-8
    int16_t result;
    const char* words;
  };
  const Named names[] = {{"!", 1, "느낌표"}, {"！", 2, "느낌표"}, {"…", 2, "쩜쩜쩜"}, {"≠", 2, "같지 않음"}, {"가", -1, ""}};
  for (const Named& n : names) {
    // Clears the words of the row before, which Texts would otherwise return along with the new
    // ones.
    InitSent(record_.get());
    const std::string text = Cp949(n.text);
    EXPECT_EQ(KorTPP_IsReadAllSymbol(text.c_str(), 0, record_.get()), n.result) << n.text;
    EXPECT_EQ(Texts(), n.words) << n.text;
  }
  // The result covers both tags and the blanks inside them: 27 bytes of opening tag, 7 of " 1,234
  // " and 10 of closing tag make 44. A blank between the digits or a missing closing tag makes the
  // reader refuse.
  const Named tags[] = {
      {"<qx_read=\"number_distinct\"> 1,234 </qx_read>", 44, "천 이백 삼십 사"},
      {"<qx_read=\"number_split_fast\">12</qx_read>", 41, "일 이"},
      {"<qx_read=\"han_split\">학교</qx_read>", 35, "학 교"},
      {"<qx_read=\"eng_split\">ab</qx_read>", 33, "에이 비"},
      {"<qx_read=\"number_distinct\">1 2</qx_read>", -1, ""},
      {"<qx_read=\"han_name\">홍길동", -1, ""},
  };
  for (const Named& t : tags) {
    InitSent(record_.get());
    const std::string text = Cp949(t.text);
    EXPECT_EQ(KorTPP_IsQXTag(text.c_str(), 0, record_.get(), 0), t.result) << t.text;
    EXPECT_EQ(Texts(), t.words) << t.text;
  }
}

}  // namespace
}  // namespace qx::test::kor::tpp_symbol_test
