// The Korean preprocessor's sentence driver: sentences and words with their
// source spans and consumed bytes, the markup's in-band codes, the record's
// limits, and the recovery when a reading does not fit a sentence.
#include <gtest/gtest.h>

#include <string>

#include "kor/tpp_fixture.h"

namespace qx::test::kor {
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

}  // namespace
}  // namespace qx::test::kor
