// The French analysis logs of hand-written sentences: the transcription's
// marks, the analysis log's lines and the phone information's limit.
#include <gtest/gtest.h>

#include <string>

#include "cfr/cfr_call_fixture.h"
#include "core/prosody/analysis_dumps.h"
#include "core/runtime/owners.h"
#include "lang/cfr/analysis_logs.h"

namespace qx::test::cfr::analysis_logs_test {
namespace {

namespace fr = qx::cfr;

// Runs a writer of the call into a file and returns what it wrote.
template <typename Writer>
std::string Written(CfrCall& call, uint8_t level, Writer writer, int32_t* result = nullptr) {
  TempDir dir;
  const std::string path = dir.File("log.txt");
  {
    // The inner block ends the file handle's life before Read opens the path, so what the writer
    // buffered has reached the disk by then.
    EngineFile file = OpenTextFile(path.c_str(), "wt");
    call.call()->analysis_file = file.get();
    call.call()->report_mode = level;
    const int32_t r = writer(call.voice(), call.call());
    if (result != nullptr) *result = r;
    // The call holds a bare pointer, so it is cleared while the file is still open and does not
    // dangle after the block.
    call.call()->analysis_file = nullptr;
  }
  return TempDir::Read(path);
}

TEST(FrenchAnalysisLogs, Transcription) {
  struct Case {
    std::vector<WordSpec> words;
    std::string line;
  };
  // A "#" inside a word prints as the same " - " that parts words, so "ab" comes out as two units,
  // while the "-" of "peut-on" leaves no trace. An exclamation prints no closing mark.
  const Case cases[] = {
      {{{"il", "IL1"}, {"vient", "V J EN1", kBoundaryPeriod}}, "IL1 - V J EN1 . \n"},
      {{{"il", "IL1"}, {"vient", "V J EN1", kBoundaryQuestion}}, "IL1 - V J EN1 ? \n"},
      {{{"il", "IL1"}, {"vient", "V J EN1", kBoundaryExclamation}}, "IL1 - V J EN1 \n"},
      {{{"ab", "A1 # B E1"}, {"peut-on", "P EU1 - T ON1", kBoundaryPeriod}}, "A1 - B E1 - P EU1 T ON1 . \n"},
  };
  for (const Case& c : cases) {
    CfrCall call;
    call.SetWords(c.words);
    ASSERT_EQ(call.Predict(), 1);
    EXPECT_EQ(Written(call, kReportTranscription, fr::Print_Preprocess_Transcription), c.line);
  }
}

TEST(FrenchAnalysisLogs, AnalysisLog) {
  CfrCall call;
  call.SetWords({{"ab", "A1 # B E1"}, {"peut-on", "P EU1 - T ON1", kBoundaryQuestion}});
  // Two source bits go on the first word only. The log turns them into the letters "GR" in round
  // brackets, and the second word's brackets stay empty.
  call.tpp().words[0].pron_source = kPronSourceDictionary | kPronSourceNumberFix;
  ASSERT_EQ(call.Predict(), 1);
  // The closing pair matches the word's first and last character, both included: "ab" fills 0 to 1
  // and "peut-on" 3 to 9. Unlike the transcription, this log keeps "#" as it stands.
  EXPECT_EQ(Written(call, kReportAnalysisLog, fr::Print_Preprocess_AnalysisLog),
            "ab(0) [ A1 # B E1 ] (GR)   (0 1)\n"
            "peut-on(4) [ P EU1 T ON1 ] ()   (3 9)\n");
  char text[] = "ab peut-on?";
  call.call()->cursor.text = text;
  const std::string with_text = Written(call, kReportAnalysisLogWithText, fr::Print_Preprocess_AnalysisLog);
  EXPECT_EQ(with_text.rfind("\nab peut-on?\nab(0) [ ", 0), 0u) << with_text;
}

TEST(FrenchAnalysisLogs, PhoneInformation) {
  CfrCall call;
  call.SetWords({{"il", "IL1"}, {"vient", "V J EN1", kBoundaryPeriod}});
  ASSERT_EQ(call.Predict(), 1);
  std::string text = "il vient.";
  call.call()->cursor.text = text.data();
  call.call()->cursor.text_length = static_cast<int32_t>(text.size());
  call.call()->cursor.text_position = static_cast<int32_t>(text.size()) - 1;
  call.french().text_start = 0;
  int32_t result = 0;
  const std::string info = Written(call, kReportPhoneInfo, fr::Print_Preprocess_Phone_Info, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(info.substr(0, info.find('\n')), "il vient.");
  EXPECT_EQ(info.substr(info.find('\n') + 1, 7), "7 : 102") << info;
  // A sentence of 5000 characters or more is not written.
  std::string long_text(5000, 'a');
  call.call()->cursor.text = long_text.data();
  call.call()->cursor.text_length = 5000;
  call.call()->cursor.text_position = 4999;
  EXPECT_EQ(Written(call, kReportPhoneInfo, fr::Print_Preprocess_Phone_Info, &result), "");
  EXPECT_EQ(result, 0);
  // With text_start at 0, a last position of 4999 means 5000 characters and 4998 means 4999. Only
  // the position changes here while text_length stays 5000, so the limit is measured from the
  // position.
  call.call()->cursor.text_position = 4998;
  EXPECT_NE(Written(call, kReportPhoneInfo, fr::Print_Preprocess_Phone_Info, &result), "");
  EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace qx::test::cfr::analysis_logs_test
