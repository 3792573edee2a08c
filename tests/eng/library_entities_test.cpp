// The US English library speaks a paragraph of addresses, postal codes,
// serial and identification numbers, web and mail addresses with the
// fixture common data and a synthetic voice: the call succeeds, the WAVE
// file holds audio, and the entities' words reach the pipeline.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lib/fixture_voice.h"
#include "qx/qx_eng.h"
#include "support/temp_dir.h"

namespace qx::test::eng {
namespace {

constexpr int kEmily = 4;
constexpr int kWaveFile = 4;
constexpr int kAnalysisLog = 7;

constexpr char kParagraph[] =
    "Write to 123 N Main St Apt 4, Springfield, IL 62701 or to P.O. Box 12. In Canada it is ON K1A 0B1. "
    "My number is 123-45-6789 and the key is A1B2-C3D4-E5F6-G7H8. Visit www.example.com/a/b or mail "
    "john@example.com; the server is http://192.168.0.1:8080/status.\n\nThanks.";

class LibraryEntities : public ::testing::Test {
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

TEST_F(LibraryEntities, AParagraphOfEntitiesIsSpoken) {
  const std::string wave = dir_->path() + "/entities.wav";
  ASSERT_EQ(QX_TextToFile_ENG(kWaveFile, kParagraph, wave.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  const std::string bytes = TempDir::Read(wave);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  int32_t loudest = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    loudest = std::max(loudest, std::abs(static_cast<int32_t>(sample)));
  }
  EXPECT_GT(loudest, 100);

  // The words as the pipeline received them, each with a pronunciation.
  const std::string path = dir_->path() + "/entities.txt";
  ASSERT_EQ(QX_TextToPreprocessInfoFile_ENG(kParagraph, path.c_str(), kAnalysisLog, kEmily, -1, -1, -1, -1, 0, 0),
            1);
  const std::string log = TempDir::Read(path);
  const std::regex line(R"(^(\S+)\(\d\) \[ ([^\]]*)\])");
  std::string words;
  std::istringstream in(log);
  for (std::string text; std::getline(in, text);) {
    std::smatch match;
    if (!std::regex_search(text, match, line)) continue;
    words += match[1].str() + " ";
    EXPECT_FALSE(match[2].str().empty()) << text;
  }
  for (const char* expected :
       {"one twenty three North Main Street Apartment four Springfield Illinois six two seven oh one ",
        "P.O Box twelve ", "Ontario K one A oh B one ",
        "one two three dash four five dash six seven eight nine ",
        "A one B two dash C three D four dash E five F six dash G seven H eight ",
        "www dot example dot com slash a slash b ", "john at example dot com ",
        "HTTP colon slash slash one nine two dot one six eight dot oh dot one colon eighty eighty slash status "}) {
    EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << words;
  }
}

}  // namespace
}  // namespace qx::test::eng
