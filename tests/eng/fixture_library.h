// The US English library on the fixture common data and a synthetic voice
// "emily" (its default voice), loaded once for a test suite, and the words
// its analysis log reports for a text.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lib/fixture_voice.h"
#include "qx/qx_eng.h"
#include "support/temp_dir.h"

namespace qx::test::eng {

class FixtureLibrarySuite : public ::testing::Test {
 public:
  static constexpr int kEmily = 4;  // the library's default voice
  static constexpr int kWaveFile = 4;
  static constexpr int kAnalysisLog = 7;

  // One word of the analysis log: "text(break) [ phones ] (how they were
  // found)  (start end)".
  struct LoggedWord {
    std::string text;
    std::string phones;
    std::string source;
  };

 protected:
  // Writes the data below a new folder and loads it; `default_user_dict`,
  // when given, is the default user dictionary loaded with the common data.
  static void LoadLibrary(const char* default_user_dict = nullptr) {
    dir_ = new TempDir;
    root_ = dir_->path() + "/";
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureCommon(root_, "dict-eng", &error)) << error;
    tools::FixtureVoiceFiles files;
    ASSERT_TRUE(tools::WriteFixtureVoice(root_, "emily", tools::MakeSyntheticUnits(280, 11), {}, &files, &error))
        << error;
    if (default_user_dict != nullptr) dir_->Write("data-common/userdict/userdict_eng.csv", default_user_dict);
    ASSERT_EQ(QX_LOADTTS_EXT_ENG(0, kEmily, root_.c_str(), 0, -1, 0, 0, -1), 0);
  }
  static void SetUpTestSuite() { LoadLibrary(); }
  static void TearDownTestSuite() {
    QX_UNLOADTTS_EXT_ENG(kEmily);
    delete dir_;
    dir_ = nullptr;
  }

  // The words the analysis log of `text` reports, in order.
  static std::vector<LoggedWord> LoggedWords(const char* text) {
    const std::string path = dir_->path() + "/analysis.txt";
    std::vector<LoggedWord> words;
    EXPECT_EQ(QX_TextToPreprocessInfoFile_ENG(text, path.c_str(), kAnalysisLog, kEmily, -1, -1, -1, -1, 0, 0), 1);
    const std::string log = TempDir::Read(path);
    const std::regex line(R"(^(\S+)\(\d\) \[ ([^\]]*)\](?: \((\w*)\))?)");
    std::istringstream in(log);
    for (std::string row; std::getline(in, row);) {
      std::smatch match;
      if (std::regex_search(row, match, line)) words.push_back({match[1], match[2], match[3]});
    }
    return words;
  }

  // The words of the analysis log joined by blanks, each followed by one;
  // every word must have phones.
  static std::string SpokenWords(const char* text) {
    std::string joined;
    for (const LoggedWord& word : LoggedWords(text)) {
      EXPECT_FALSE(word.phones.empty()) << word.text;
      joined += word.text + " ";
    }
    return joined;
  }

  static inline TempDir* dir_ = nullptr;
  static inline std::string root_;
};

}  // namespace qx::test::eng
