// The Korean analysis logs written from hand-made sentences: the noun list of
// level 8 and the sentences the phone information refuses.
#include <gtest/gtest.h>

#include <string>

#include "core/runtime/owners.h"
#include "kor/kor_call_fixture.h"
#include "lang/kor/analysis_logs.h"
#include "lang/kor/break_index.h"
#include "lang/kor/phone_context.h"

namespace qx::test::kor::analysis_logs_test {
namespace {

using namespace qx::kor;

class AnalysisLogsTest : public KoreanTableSuite {
 protected:
  // Prepares the words of `text` (their spans in it) and writes the phone
  // information at `level`; returns the log (UTF-8) and the writer's result.
  std::pair<std::string, int32_t> PhoneInfo(KorCall& c, const std::string& text, const std::vector<WordSpec>& words,
                                            uint8_t level) {
    c.SetWords(words);
    EXPECT_EQ(GetPosTagging(c.call(), nullptr), 1);
    for (int w = 0; w < c.korean().word_count; ++w) c.word(w).break_code = kBreakMinor;
    c.word(c.korean().word_count - 1).break_code = kBreakSentenceEnd;
    Build_PhraseStructure(&c.korean());
    EXPECT_EQ(GetPhonemeContext(c.voice(), c.call()), 1);
    source_ = Cp949(text);
    c.call()->source_text = source_.c_str();
    c.call()->report_mode = level;
    const std::string path = dir_.File("log.txt");
    int32_t result = 0;
    {
      EngineFile file = OpenTextFile(path.c_str(), "wt");
      c.call()->analysis_file = file.get();
      result = Print_Preprocess_Phone_Info(c.voice(), c.call());
      c.call()->analysis_file = nullptr;
    }
    return {Convert(TempDir::Read(path), "UTF-8", "CP949"), result};
  }

  TempDir dir_;
  std::string source_;
};

TEST_F(AnalysisLogsTest, NounListLeavesTheWordsAsTheyAre) {
  KorCall c;
  const auto [log, result] = PhoneInfo(
      c, "학교 사람이 가다", {{"학교", "", {{"학교", "nc"}}}, {"사람이", "", {{"사람", "nc"}, {"이", "ps"}}},
                              {"가다", "", {{"가", "vb"}, {"다", "ef"}}}},
      8);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(log, "학교 사람.\n\n");
  EXPECT_EQ(Convert(c.word(1).text, "UTF-8", "CP949"), "사람이") << "the sentence record is not changed";
}

TEST_F(AnalysisLogsTest, PhoneInformationTakesPlainSentencesOnly) {
  const std::vector<WordSpec> words = {{"가", "", {{"가", "nc"}}}, {"나", "", {{"나", "nc"}}}};
  struct Case {
    const char* text;
    int32_t result;
  };
  // The words' spans cover the bytes 0-1 and 3-4 of each text.
  const Case cases[] = {{"가 나", 1}, {"가漢나", 0}, {"가  나", 0}, {"가,,나", 0}, {"가%$나", 0}};
  for (const Case& t : cases) {
    KorCall c;
    const auto [log, result] = PhoneInfo(c, t.text, words, 3);
    EXPECT_EQ(result, t.result) << t.text;
    EXPECT_EQ(log.empty(), t.result == 0) << t.text;
  }
  KorCall c;
  const auto [log, result] = PhoneInfo(c, "가 나", words, 3);
  EXPECT_EQ(log, "가 나\n7 : 96 2 35 98 4 35 96\n") << "the count: 4 phones, 1 and 2 words";
}

}  // namespace
}  // namespace qx::test::kor::analysis_logs_test
