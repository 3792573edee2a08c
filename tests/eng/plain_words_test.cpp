// Plain words and the word rules: capital abbreviations with English
// endings, lone vowel letters to be spelled, hyphenated words (from the
// pronunciation dictionary, after a prefix, as e-mail parts), accented
// words, tokens without letters, and the word helpers without callers.
#include <gtest/gtest.h>

#include <string>

#include "lang/eng/preprocess/plain_words.h"
#include "preprocess_fixture.h"

namespace qx::test::eng::plain_words_test {
namespace {

// This suite's own set-up takes the place of the base one because googletest calls the static
// function of the derived class, while the base tear-down still runs and unloads both data sets
// and deletes the folder. A set-up here therefore has to fill dir_ and load both.
class PlainWords : public PreprocessorSuite {
 protected:
  // The fixture data with two hyphenated dictionary words.
  static void SetUpTestSuite() {
    SettleByteOrder();
    dir_ = new TempDir;
    tools::EngAnalysisData data = tools::FixtureEngAnalysisData();
    // The three entries give the hyphen rules different cases: one with a pronunciation is read
    // whole as class AY, one with flags=128 whole as AA, and one with flags=16 is split into two
    // words. They must be appended before the data is written below.
    data.dictionary += "well-being\tW EH1 L B IY1 IH0 NG\nzig-zag\tflags=128\nhigh-up\tflags=16\n";
    std::string error;
    ASSERT_TRUE(tools::WriteEngAnalysisData(dir_->path(), data, &error)) << error;
    ASSERT_TRUE(tools::WriteEngPreprocessData(dir_->path(), tools::FixtureEngPreprocessData(), &error)) << error;
    // Both loaders read from the folder, so the two writes come first.
    ASSERT_EQ(Eng_Tagger_Init(dir_->path().c_str()), 1);
    ASSERT_EQ(EngTPP_Load_TppDict(dir_->path().c_str()), 1);
  }

  // "text:class1class2" of the words of the whole text.
  std::string Words(const std::string& text) {
    // Sentence breaks leave no trace: words of different sentences are joined by the same "|".
    // "A4" gives "A:AS|four:DD".
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) {
        if (!out.empty()) out += '|';
        out += word.text;
        out += ':';
        out += static_cast<char>(word.class1);
        out += static_cast<char>(word.class2);
      }
    }
    return out;
  }
};

TEST_F(PlainWords, WordRulesAndPlainWords) {
  struct Case {
    const char* text;
    const char* words;
  };
  // Several rows differ by one detail: "(a)" closes its bracket and gives class AS, "(a" does not
  // and gives AD; "a car" keeps AD where "vitamin A" gives AS. In "$%& 42" the percent sign yields
  // no word.
  const Case cases[] = {
      {"CDs PCs", "CD's:AD|PC's:AD"},
      {"DJers DJer", "DJ'ers:AD|DJ'er:AD"},
      {"Cds", "Cds:AD"},
      {"A-Bs", "A:AS|Bs:AD"},
      {"(a) [e] {i} <o> 'e' \"u\"", "a:AS|e:AS|i:AS|o:AS|e:AS|u:AS"},
      {"(a", "a:AD"},
      {"a car", "a:AD|car:AD"},
      {"vitamin A", "vitamin:AD|A:AS"},
      {"Type A blood", "Type:AD|A:AS|blood:AD"},
      {"5-A", "five:DD|A:AS"},
      {"A4", "A:AS|four:DD"},
      {"A-1", "A:AS|one:DD"},
      {"e-mail e-commerce", "e:AS|mail:AD|e:AS|commerce:AD"},
      {"a-ha", "a:AD|ha:AD"},
      {"E+", "E:AS|plus:SD"},
      {"can't-miss", "can't-miss:AD"},
      {"x-ray re-do", "x:AS|ray:AD|re:AD|do:AD"},
      {"well-being zig-zag high-up", "well-being:AY|zig-zag:AA|high:AD|up:AD"},
      {"john-doe@mail", "john:AD|dash:SD|doe:AD|at:SD|mail:AD"},
      {"caf\xE9 cafe", "cafe:AX|cafe:AD"},
      {"$%& 42", "dollar:SD|and:SD|forty:DD|two:DD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;

  // The prefix marks the hyphen as a boundary of the word before it.
  const std::vector<ReadSentence> read = Read("re-do x-ray");
  // Stops the test here, since the next lines index read[0].
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].words[0].boundary, kBoundaryHyphen);
  // Word 2 is "x", after "re" and "do"; its hyphen leaves no boundary mark, unlike the one after
  // "re".
  EXPECT_EQ(read[0].words[2].boundary, kBoundaryNoMark);
  // A dictionary word with a pronunciation keeps it.
  EXPECT_EQ(Read("well-being")[0].words[0].pron, "W EH1 L B IY1 IH0 NG");
}

TEST_F(PlainWords, RecognisersDeclineWhatIsNotTheirs) {
  EngTPPToken token;
  struct Case {
    const char* text;
    int32_t word_rule;
    int32_t english;
  };
  // An accepted text returns the bytes taken from offset 0, so "a car" gives 1 for "a" and
  // "e-mail" gives 6; -1 means declined.
  const Case cases[] = {
      {"e-mail", -1, 6}, {"word", -1, 4}, {"42", -1, 2}, {"", -1, -1}, {"  \n\n", -1, -1},
      {"a car", -1, 1},  {"CDs", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The record is reset before each recogniser, so neither result depends on the call before it.
    InitSent(sentence_);
    EXPECT_EQ(EngTPP_IsWordRule(sentence_, &token, c.text, 0), c.word_rule);
    InitSent(sentence_);
    EXPECT_EQ(EngTPP_IsEnglish(sentence_, &token, c.text, 0), c.english);
  }
}

TEST(WordHelpers, MixedWordsVariablesAndLinkedWords) {
  struct Mixed {
    const char* word;
    int32_t mixed;
  };
  // A capital after a small letter is not enough: "iPhone", "McDonald" and "MacBook" give 0. A
  // hyphen also gives 0, but an apostrophe does not.
  const Mixed mixed[] = {{"PowerPoint", 1}, {"iPhone", 0},      {"McDonald", 0}, {"MacBook", 0},
                         {"Word", 0},       {"PowerPointX", 1}, {"Ab-Cd", 0},   {"Power-Point", 0},
                         {"John'sBook", 1}, {"plain", 0}};
  for (const Mixed& m : mixed) {
    EXPECT_EQ(ENGTPP_IsMixedWord(m.word, static_cast<int32_t>(std::strlen(m.word))), m.mixed) << m.word;
  }
  // For these two words the result equals the offset of the hyphen.
  EXPECT_EQ(ENGTPP_IsLinkedWord("x-ray"), 1);
  EXPECT_EQ(ENGTPP_IsLinkedWord("re-do"), 2);
  EXPECT_EQ(ENGTPP_IsLinkedWord("can't-miss"), 0);
  EXPECT_EQ(ENGTPP_IsLinkedWord("-ray"), 0);
  EXPECT_EQ(ENGTPP_IsLinkedWord("ray-"), 0);
  EXPECT_EQ(IsValid_X_Variable("x2"), 1);
  EXPECT_EQ(IsValid_X_Variable("X"), 1);
  EXPECT_EQ(IsValid_X_Variable("x2a"), 0);
  EXPECT_EQ(IsValid_X_Variable(""), 0);
  EXPECT_EQ(IsValidVariable("abc12"), 1);
  EXPECT_EQ(IsValidVariable("abc123"), 0);
  EXPECT_EQ(IsValidVariable("d"), 0);
  EXPECT_EQ(IsValidVariable(""), 0);

  EngTPPSent* sentence = CreateEngTPPSent();
  // The space adds no word, and the result 4 is the length of the text in bytes.
  EXPECT_EQ(InsertVariable2Sent(sentence, "xy \xB2", 3, 6), 4);
  ASSERT_EQ(sentence->word_count, 2);
  EXPECT_STREQ(sentence->words[0].text, "xy");
  EXPECT_EQ(sentence->words[0].class2, 'S');
  EXPECT_STREQ(sentence->words[1].text, "squared");
  EXPECT_EQ(sentence->words[1].category, kCategoryExpression);
  EXPECT_EQ(InsertVariable2Sent(sentence, "x+y", 0, 3), -1);
  FreeEngTPPSent(sentence);
}

}  // namespace
}  // namespace qx::test::eng::plain_words_test
