// The Korean preprocessor's sentence driver: sentences and words with their
// source spans and consumed bytes, the markup's in-band codes, the record's
// limits, and the recovery when a reading does not fit a sentence.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_fixture.h"

namespace qx::test::kor::tpp_driver_test {
namespace {

using TppDriverTest = TppSuite;

const std::string kRegion = "\xFD\xFE";
const std::string kPoint = "\xA2\xFE";
const std::string kBreak = "\xA2\xFD";

TEST_F(TppDriverTest, TextSplitsIntoSentencesAndWords) {
  struct Case {
    const char* name;
    std::string text;  // UTF-8
    std::string sentences;
  };
  const Case cases[] = {
      {"empty text", "", ""},
      {"a period and a blank", "가나다. 라마", "가나다.[0,6] /8 | 라마[0,3] /4"},
      {"a question and an exclamation", "뭐요? 아니!", "뭐요?[0,4] /6 | 아니![0,4] /5"},
      {"a second mark replaces the first", "정말?! 네", "정말![0,5] /7 | 네[0,1] /2"},
      {"a comma stays in the sentence", "하나, 둘.", "하나,[0,4] 둘.[6,8] /9"},
      {"two line feeds end a sentence", "가나\n\n다라", "가나[0,3] /6 | 다라[0,3] /4"},
      {"a single line feed does not", "가나\n다라", "가나[0,3] 다라[5,8] /9"},
      {"Hanja read by the dictionary", "大韓民國 만세", "대한민국[0,7] 만세[9,12] /13"},
      {"Hanja read one by one", "漢江", "한강[0,3] /4"},
      // The initial-sound rule on the first Hanja of a word only.
      {"a word-initial 理 and 年", "理由 年代", "이유[0,3] 연대[5,8] /9"},
      {"理 and 年 inside a word", "道理 新年", "도리[0,3] 신년[5,8] /9"},
      {"a Hanja after the end starts the next sentence", "가. 漢", "가.[0,2] /4 | 한[0,1] /2"},
      // Parenthesised text is not read (the parenthesis limit is 0); the
      // fixture tagger takes 이 for no particle, so it starts a word.
      {"the same word in Hanja after it", "대한민국(大韓民國)이", "대한민국[0,8] 이[18,19] /20"},
      {"Latin letters and symbols break words", "가a나@다", "가[0,1] 에이[2,2] 나[3,4] 다[6,7] /8"},
      {"a token of 40 Hangul bytes", "가나다라마바사아자차카타파하가나다라마바",
       "가나다라마바사아자차카타파하[0,39] 가나다라마바[0,39] /40"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.text), c.sentences) << c.name;
}

TEST_F(TppDriverTest, MarkupCodes) {
  struct Case {
    const char* name;
    std::string text;  // CP949
    std::string sentences;
  };
  const Case cases[] = {
      {"a sentence break in a line", Cp949("가") + kBreak + Cp949("나"), "가[0,1] /4 | 나[0,1] /2"},
      {"a region after the end starts the next sentence", Cp949("가. ") + kRegion + Cp949("나"),
       "가.[0,2] /4 | 나[2,3] /4"},
      {"a point after the end is passed over", Cp949("가.") + kPoint + Cp949(" 나"), "가.[0,2] /6 | 나[0,1] /2"},
      {"a point inside a sentence breaks the word", Cp949("가") + kPoint + Cp949("나"), "가[0,1] 나[4,5] /6"},
      {"a region inside a sentence breaks the word", Cp949("가") + kRegion + Cp949("나"), "가[0,1] 나[4,5] /6"},
      {"only markup and blanks", kPoint + " " + kRegion, " /5"},
      // The region code is no Hanja: a Hanja run stops before it.
      {"a Hanja run before a region", Cp949("漢") + kRegion + Cp949("江"), "한[0,1] 강[4,5] /6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sentences(record_.get(), c.text), c.sentences) << c.name;
}

TEST_F(TppDriverTest, AFullRecordStopsBehindTheLastCompleteWord) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += Cp949("가 ");
  KorTPP_TextPreProcessing(text.c_str(), record_.get(), 0);
  EXPECT_EQ(record_->word_count, 99);
  EXPECT_EQ(record_->words[98].start, 294);
  EXPECT_EQ(record_->consumed, 296) << "behind the 99th word";
  KorTPP_TextPreProcessing(text.c_str() + 296, record_.get(), 0);
  EXPECT_EQ(WordsOf(*record_), "가[1,2]");
  EXPECT_EQ(record_->consumed, 4);
  // Every word leaves with a pronunciation.
  EXPECT_STRNE(record_->words[0].jamo, "");
}

// A mark that would join the last word the record can hold (widening the
// span of that word and of the words of the same token) is left for the next
// sentence when the word break after it is refused: no word of the sentence
// reaches past the bytes it consumed.
TEST_F(TppDriverTest, AMarkAfterTheLastWordThatFitsStartsTheNextSentence) {
  std::string filler;  // 97 words of one syllable
  for (int i = 0; i < 97; ++i) filler += Cp949("가 ");
  // 40 Hangul bytes: the words 97 and 98, both with the token's span.
  const std::string token = Cp949("가나다라마바사아자차카타파하가나다라마바");
  // 30 bytes: a word of 28 and one of 2 that a dash may join.
  const std::string short_token = Cp949("가나다라마바사아자차카타파하가");
  std::string phones;  // eleven numbers of nine words each fill the record
  for (int i = 0; i < 12; ++i) phones += "02-246-4567, ";
  struct Case {
    const char* name;
    std::string text;  // CP949
    int32_t consumed;  // the mark's offset
    std::string next;  // the next sentence, from the mark on
  };
  const Case cases[] = {
      {"a comma after a long token", filler + token + ", " + Cp949("나"), 331, "나[2,3] /4"},
      {"a dash joining a word", filler + short_token + "-" + Cp949("나"), 321, "나[1,2] /3"},
      {"a full-width dash joining a word", filler + short_token + "\xA3\xAD" + Cp949("나"), 321, "나[2,3] /4"},
      {"a closing bracket", filler + token + ")", 331, " /1"},
      {"a comma after a telephone number", phones, 141,
       "공[2,13] 이에,[2,13] 이[2,13] 사[2,13] 육에,[2,13] 사[2,13] 오[2,13] 육[2,13] 칠,[2,13] /15"},
  };
  for (const Case& c : cases) {
    KorTPP_TextPreProcessing(c.text.c_str(), record_.get(), 0);
    EXPECT_EQ(record_->consumed, c.consumed) << c.name;
    for (int32_t w = 0; w < record_->word_count; ++w) {
      EXPECT_LT(record_->words[w].end, record_->consumed) << c.name << ": word " << w;
    }
    const std::string rest = c.text.substr(static_cast<size_t>(std::max(record_->consumed, 0)));
    EXPECT_EQ(Sentences(record_.get(), rest, 1), c.next) << c.name;
  }
}

}  // namespace
}  // namespace qx::test::kor::tpp_driver_test
