// libqx_bre on the fixture common data, a British fixture pronunciation
// dictionary written in British phone codes, and a synthetic voice 0,
// loaded once for a test suite; and the words its analysis log reports.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lang/bre/bre_language.h"
#include "lang/bre/phone_set.h"
#include "lang/bre/word_pron.h"
#include "lang/eng/analysis/dict_key.h"
#include "lib/fixture_voice.h"
#include "lib/hash_db_builder.h"
#include "qx/qx_bre.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace qx::test::bre {

class BritishFixtureSuite : public ::testing::Test {
 public:
  static constexpr int kVoice0 = 0;
  static constexpr int kWaveFile = 4;
  static constexpr int kAnalysisLog = 7;

  struct LoggedWord {
    std::string text;
    std::string phones;
  };

  // The British fixture dictionary: words and their phones by British name.
  struct Entry {
    const char* word;
    const char* phones;
  };
  static constexpr Entry kDictionary[] = {
      {"car", "K AA1 RX"},          {"park", "P AA1 RX K"},  {"far", "F AA1 RX"},
      {"away", "AX0 W EY1"},        {"is", "IH1 Z"},         {"here", "HH IA1 RX"},
      {"the", "DH AX0"},            {"four", "F OO1 RX"},    {"hello", "HH AX0 L OW1"},
      {"and", "AE1 N D"},           {"big", "B IH1 G"},      {"tomato", "T AX0 M AA1 T OW0"},
  };

 protected:
  // A dictionary value: the one-pronunciation flag and one stored byte per
  // phone (the single-phone entries of the British expansion map).
  static std::string Value(std::string_view names) {
    std::string value(1, '\x01');
    size_t at = 0;
    while (at < names.size()) {
      const size_t blank = std::min(names.find(' ', at), names.size());
      const uint8_t code = qx::bre::PhoneCodeOf(names.substr(at, blank - at));
      EXPECT_NE(code, 0) << names;
      value += static_cast<char>(qx::bre::kPronUncompFirstPhone - 1 + code);
      at = blank + 1;
    }
    return value;
  }

  static void LoadLibrary() {
    dir_ = new TempDir;
    root_ = dir_->path() + "/";
    std::string error;
    {
      // The common data under the British file names; the pronunciation
      // dictionary then replaced by the British one.
      ScopedLanguage british(qx::bre::BritishLanguage());
      ASSERT_TRUE(tools::WriteFixtureCommon(root_, "dict-bre", &error)) << error;
      std::vector<HashDbEntry> records;
      for (const Entry& entry : kDictionary) records.push_back({eng::DictKeyForm(entry.word), Value(entry.phones)});
      HashDbImage image;
      ASSERT_TRUE(BuildHashDb(records, HashDbBuildOptions{}, image, error)) << error;
      ASSERT_TRUE(WriteHashDb(image, root_ + "data-common/dict-bre", qx::bre::BritishLanguage().hash_dbs[0],
                                     error))
          << error;
      // The voice's class files in the British class keys, as its build
      // writes them.
      tools::FixtureVoiceFiles files;
      ASSERT_TRUE(tools::WriteFixtureVoice(root_, "harriet", tools::MakeSyntheticUnits(280, 11), {}, &files, &error))
          << error;
    }
    ASSERT_EQ(QX_LOADTTS_EXT_BRE(0, kVoice0, root_.c_str(), 0, -1, 0, 0, -1), 0);
  }
  static void SetUpTestSuite() { LoadLibrary(); }
  static void TearDownTestSuite() {
    QX_UNLOADTTS_EXT_BRE(kVoice0);
    delete dir_;
    dir_ = nullptr;
  }

  // The words the analysis log of `text` reports, in order ("text(break) [
  // phones ] ..." a line).
  static std::vector<LoggedWord> LoggedWords(const char* text, int user_dict = 0) {
    const std::string path = dir_->path() + "/analysis.txt";
    std::vector<LoggedWord> words;
    EXPECT_EQ(QX_TextToPreprocessInfoFile_BRE(text, path.c_str(), kAnalysisLog, kVoice0, -1, -1, -1, -1, user_dict, 0),
              1);
    const std::string log = TempDir::Read(path);
    const std::regex line(R"(^(\S+)\(\d\) \[ ([^\]]*)\])");
    std::istringstream in(log);
    for (std::string row; std::getline(in, row);) {
      std::smatch match;
      if (std::regex_search(row, match, line)) {
        std::string phones = match[2];
        while (!phones.empty() && phones.back() == ' ') phones.pop_back();
        words.push_back({match[1], phones});
      }
    }
    return words;
  }

  // The phones the log gives each word, "word: phones" joined by " | ".
  static std::string Phones(const char* text, int user_dict = 0) {
    std::string joined;
    for (const LoggedWord& word : LoggedWords(text, user_dict)) {
      if (!joined.empty()) joined += " | ";
      joined += word.text + ": " + word.phones;
    }
    return joined;
  }

  static inline TempDir* dir_ = nullptr;
  static inline std::string root_;
};

}  // namespace qx::test::bre
