// Test support of the English analyser: its fixture dictionaries written
// into a temporary folder and loaded for a test suite, pronunciations by
// phone name, and sentences of preprocessor words.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lang/eng/analysis/phones.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lib/eng_analysis_fixture.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace qx::test::eng {

using namespace qx::eng;

// Phone codes of names ("#" word break, "-" link).
inline std::string Pron(std::string_view names) {
  std::string out;
  std::istringstream in{std::string(names)};
  std::string name;
  while (in >> name) {
    if (name == "#") {
      out += static_cast<char>(kPronWordBreak);
    } else if (name == "-") {
      out += static_cast<char>(kPronLink);
    } else {
      const uint8_t code = PhoneCodeOf(name);
      EXPECT_NE(code, 0) << name;
      out += static_cast<char>(code);
    }
  }
  return out;
}

// Phone names of a pronunciation.
inline std::string Names(const uint8_t* pron) {
  char text[kDecodedPhoneSetSize];
  DecodePhoneSet(text, pron);
  return text;
}
inline std::string Names(const std::string& pron) {
  uint8_t buffer[kEtaPronSize] = {};
  EtaCopy(buffer, kEtaPronSize, pron);
  return Names(buffer);
}

// Flag letters of a result.
inline std::string FlagLetters(uint16_t flags) {
  char text[8];
  GetPronTypeStr(text, flags);
  return text;
}

// The fixture dictionaries written and loaded once for a suite; a test may
// write its own data into another folder and load that instead.
class AnalyserSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadData(tools::FixtureEngAnalysisData()); }
  // Writes and loads other data (a suite's own SetUpTestSuite calls it).
  static void LoadData(const tools::EngAnalysisData& data) {
    SettleByteOrder();
    dir_ = new TempDir;
    std::string error;
    ASSERT_TRUE(tools::WriteEngAnalysisData(dir_->path(), data, &error)) << error;
    ASSERT_EQ(Eng_Tagger_Init(dir_->path().c_str()), 1);
  }
  static void TearDownTestSuite() {
    Eng_Tagger_Close();
    delete dir_;
    dir_ = nullptr;
  }
  static const std::string& Folder() { return dir_->path(); }

  void SetUp() override {
    tagger_ = CreateTaggerStruct();
    init_bcache_node(&tpp_cache_);
  }
  void TearDown() override { FreeTaggerStruct(tagger_); }

  // The words of a sentence written with blanks between the words; a final
  // ".", "?", "!", "," or "-" of a word becomes its boundary.
  static std::vector<EngTPPWord> Sentence(std::string_view text) {
    std::vector<EngTPPWord> words;
    std::istringstream in{std::string(text)};
    std::string token;
    uint32_t offset = 0;
    while (in >> token) {
      EngTPPWord word{};
      word.sayas_pause = -1;
      word.class1 = 'A';
      word.class2 = 'D';
      word.pos_list[0] = kTppNoPos;
      if (token.size() > 1) {
        switch (token.back()) {
          case '.': word.boundary = kBoundaryPeriod; break;
          case '?': word.boundary = kBoundaryQuestionMark; break;
          case '!': word.boundary = kBoundaryExclamation; break;
          case ',': word.boundary = kBoundaryComma; break;
          case '-': word.boundary = kBoundaryHyphen; break;
          default: break;
        }
        if (word.boundary != kBoundaryNoMark) token.pop_back();
      }
      EtaCopy(word.text, kTppTextSize, token);
      word.text_length = static_cast<uint32_t>(token.size());
      word.start = offset;
      word.end = offset + word.text_length;
      offset = word.end + 1;
      words.push_back(word);
    }
    return words;
  }

  // Analyses the words; returns the analyser's result.
  int32_t Analyse(std::vector<EngTPPWord>& words) {
    return Eng_TagAnal_Text(tagger_, words.data(), static_cast<int32_t>(words.size()), 1, &tpp_cache_);
  }

  // The result whose text is `text` (the first one), or null.
  const EtaPronResult* Result(std::string_view text) const {
    for (int32_t i = 0; i < tagger_->results.count; ++i) {
      if (text == tagger_->results.items[i].text) return &tagger_->results.items[i];
    }
    return nullptr;
  }

  // The results' texts joined by "|".
  std::string Parts() const {
    std::string parts;
    for (int32_t i = 0; i < tagger_->results.count; ++i) {
      if (i > 0) parts += "|";
      parts += tagger_->results.items[i].text;
    }
    return parts;
  }

  static inline TempDir* dir_ = nullptr;
  EngTaggerStruct* tagger_ = nullptr;
  BCache tpp_cache_{};
};

}  // namespace qx::test::eng
