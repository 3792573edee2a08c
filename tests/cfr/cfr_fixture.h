// Test support of the French analyser: the French case tables and dictionary
// file names in force, the fixture data written into a temporary folder and
// loaded for a suite, pronunciations by phone name and sentences of
// preprocessor words. French text is written in Windows-1252 bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/case_folding.h"
#include "lang/cfr/preprocess/tpp_sent.h"
#include "lang/common/phone_set.h"
#include "lib/cfr_analysis_fixture.h"
#include "lib/cfr_dict_writer.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace qx::test::cfr {

using namespace qx::cfr;

// The test table with the French case tables and dictionary file names.
inline const LanguageTable& FrenchTestLanguage() {
  static const LanguageTable table = [] {
    LanguageTable french = CurrentLanguage();
    french.code = "cfr";
    french.dict_folder = "dict-cfr";
    french.hash_dbs[0] = tools::kCfrDictFiles;
    french.case_folding = &qx::cfr::kCaseFolding;
    return french;
  }();
  return table;
}

// The French table in force for every test of the program.
class FrenchLanguageEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SettleByteOrder();
    language_ = std::make_unique<ScopedLanguage>(FrenchTestLanguage());
  }
  void TearDown() override { language_.reset(); }

 private:
  std::unique_ptr<ScopedLanguage> language_;
};

inline ::testing::Environment* const kFrenchLanguageEnvironment =
    ::testing::AddGlobalTestEnvironment(new FrenchLanguageEnvironment);

// French phone codes of names ("#" word break, "-" hyphen link).
inline std::string Pron(std::string_view names) {
  std::string out;
  std::istringstream in{std::string(names)};
  std::string name;
  while (in >> name) {
    if (name == "#") {
      out += static_cast<char>(kPronWordBreak);
    } else if (name == "-") {
      out += static_cast<char>(kPronHyphenLink);
    } else {
      const uint8_t code = PhoneCodeOf(name);
      EXPECT_NE(code, 0) << name;
      out += static_cast<char>(code);
    }
  }
  return out;
}

// Phone names of a French pronunciation, and of an English one.
inline std::string Names(const uint8_t* pron) {
  char text[kDecodedPronSize];
  DecodePhoneSet(text, pron);
  return text;
}
inline std::string EngNames(const uint8_t* pron) {
  char text[kDecodedPronSize];
  DecodeEngPhoneSet(text, pron);
  return text;
}

// A sentence of preprocessor words from text with blanks between the words:
// plain words ('A', 'D', category 1); a final '?' of a word is its boundary.
inline std::unique_ptr<CFrTPPSent> Sentence(std::string_view text) {
  auto sent = std::make_unique<CFrTPPSent>();
  std::istringstream in{std::string(text)};
  std::string token;
  while (in >> token && sent->word_count < kCfrMaxWords) {
    CFrTPPWord& word = sent->words[sent->word_count++];
    word.pause = -1;
    word.class1 = 'A';
    word.class2 = 'D';
    word.category = kCategoryWord;
    if (token.size() > 1 && token.back() == '?') {
      word.boundary = kBoundaryQuestion;
      token.pop_back();
    }
    const size_t length = std::min(token.size(), static_cast<size_t>(kCfrTextSize - 1));
    std::memcpy(word.text, token.data(), length);
    word.text_length = static_cast<uint32_t>(length);
  }
  return sent;
}

// The fixture data written and loaded once for a suite.
class AnalyserSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    std::string error;
    ASSERT_TRUE(tools::WriteCfrAnalysisData(dir_->path(), tools::FixtureCfrAnalysisData(), &error)) << error;
    ASSERT_EQ(CFr_Tagger_Init(dir_->path().c_str()), 1);
  }
  static void TearDownTestSuite() {
    CFr_Tagger_Close();
    delete dir_;
    dir_ = nullptr;
  }
  static const std::string& Folder() { return dir_->path(); }

  static inline TempDir* dir_ = nullptr;
};

// The words' pronunciations by name joined by " | ".
inline std::string Prons(const CFrTPPSent& sent) {
  std::string out;
  for (int i = 0; i < sent.word_count; ++i) {
    if (i > 0) out += " | ";
    out += sent.words[i].english != 0 ? EngNames(sent.words[i].pron) : Names(sent.words[i].pron);
  }
  return out;
}

}  // namespace qx::test::cfr
