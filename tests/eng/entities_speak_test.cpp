// The US English library speaks a paragraph of dates, times, telephone
// numbers, money, measures, fractions, expressions and operators: through
// the interface, on the fixture voice, every entity reaches the pipeline as
// words with pronunciations, and the WAVE file holds audio.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lib/fixture_voice.h"
#include "qx/qx_eng.h"
#include "support/temp_dir.h"

namespace qx::test::eng {
namespace {

constexpr int kEmily = 4;  // the library's default voice
constexpr int kWaveFile = 4;
constexpr int kAnalysisLog = 7;

constexpr char kParagraph[] =
    "On 12/05/2003 at 10:30 pm, call (555) 123-4567 or +44 20 1234 5678. "
    "It cost $1.50, USD 5 or A$5; prices ran $5-10 and \xA3" "2.50. "
    "Drive 5 km/h past a 5-inch pipe with 1 3/4 cups. "
    "Note 3+4=7 and (3+4)=7; 10-5 is five; read pages 5-10 of the K-12 school book, 1e-5 and 7.15 a.m. EST.";

class EntitiesSpeak : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    root_ = dir_->path() + "/";
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureCommon(root_, "dict-eng", &error)) << error;
    tools::FixtureVoiceFiles files;
    ASSERT_TRUE(tools::WriteFixtureVoice(root_, "emily", tools::MakeSyntheticUnits(280, 11), {}, &files, &error))
        << error;
    ASSERT_EQ(QX_LOADTTS_EXT_ENG(0, kEmily, root_.c_str(), 0, -1, 0, 0, -1), 0);
  }
  static void TearDownTestSuite() {
    QX_UNLOADTTS_EXT_ENG(kEmily);
    delete dir_;
  }

  static inline TempDir* dir_ = nullptr;
  static inline std::string root_;
};

TEST_F(EntitiesSpeak, AParagraphOfEntities) {
  const std::string wave = dir_->path() + "/entities.wav";
  ASSERT_EQ(QX_TextToFile_ENG(kWaveFile, kParagraph, wave.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  const std::string bytes = TempDir::Read(wave);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");

  const std::string path = dir_->path() + "/entities.txt";
  ASSERT_EQ(QX_TextToPreprocessInfoFile_ENG(kParagraph, path.c_str(), kAnalysisLog, kEmily, -1, -1, -1, -1, 0, 0), 1);
  const std::string log = TempDir::Read(path);
  const std::regex line(R"(^(\S+)\(\d\) \[ ([^\]]*)\])");
  std::vector<std::string> words;
  std::istringstream in(log);
  for (std::string text; std::getline(in, text);) {
    std::smatch match;
    if (!std::regex_search(text, match, line)) continue;
    words.push_back(match[1]);
    EXPECT_FALSE(match[2].str().empty()) << text;
  }
  std::string joined;
  for (const std::string& word : words) joined += word + " ";
  for (const char* reading :
       {"December fifth two thousand three", "ten thirty PM", "five five five", "plus four four",
        "one dollar and fifty cents", "five U.S. dollars", "five Australian dollars", "five to ten dollars",
        "two pounds and fifty pence", "five kilometers per hour", "five inch", "one and three quarters",
        "three plus four equals seven", "opening round bracket", "ten dash five", "five to ten", "K through twelve",
        "minus five", "seven fifteen AM Eastern Standard Time"}) {
    EXPECT_NE(joined.find(reading), std::string::npos) << reading << "\n" << joined;
  }
}

}  // namespace
}  // namespace qx::test::eng
