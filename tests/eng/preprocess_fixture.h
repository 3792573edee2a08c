// Test support of the English preprocessor: the analyser's and the
// preprocessor's fixture data written into a temporary folder and loaded for
// a suite, a sentence record per test, and readers that run the
// preprocessor over a text sentence by sentence the way the pipeline does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analysis_fixture.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lib/eng_preprocess_fixture.h"

namespace qx::test::eng {

// One sentence as the preprocessor read it.
struct ReadWord {
  std::string text;
  int32_t boundary;
  int32_t category;
  uint8_t class1;
  uint8_t class2;
  uint32_t start;
  uint32_t end;
  std::string pron;  // phone names
  uint16_t flags;    // how the analyser found the pronunciation
};
struct ReadSentence {
  std::vector<ReadWord> words;
  uint32_t start;     // offset of the sentence in the text
  uint32_t consumed;  // bytes it took
};

// The words of a sentence joined by "|", each followed by its boundary code
// when it has one ("Hello|world/2").
inline std::string Joined(const ReadSentence& sentence) {
  std::string out;
  for (const ReadWord& word : sentence.words) {
    if (!out.empty()) out += "|";
    out += word.text;
    if (word.boundary != 0) {
      out += '/';
      out += std::to_string(word.boundary);
    }
  }
  return out;
}

// Reads the whole text sentence by sentence, as the pipeline does: each
// sentence starts where the one before ended; a sentence without words is
// left out; a sentence that took nothing ends the text.
inline std::vector<ReadSentence> ReadAllOf(EngTPPSent* sentence, std::string_view text) {
  const std::string copy(text);
  std::vector<ReadSentence> sentences;
  uint32_t offset = 0;
  for (int guard = 0; guard < 10000 && offset < copy.size(); ++guard) {
    EXPECT_EQ(EngTPP_TextPreprocessing(copy.c_str() + offset, sentence), 1);
    ReadSentence read{{}, offset, sentence->consumed};
    for (int32_t i = 0; i < sentence->word_count; ++i) {
      const EngTPPWord& word = sentence->words[i];
      read.words.push_back({word.text, word.boundary, word.category, word.class1, word.class2,
                            offset + word.start, offset + word.end, Names(word.pron), word.analyser_flags});
    }
    if (sentence->consumed == 0) break;
    offset += sentence->consumed;
    if (!read.words.empty()) sentences.push_back(read);
  }
  return sentences;
}
class PreprocessorSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SettleByteOrder();
    dir_ = new TempDir;
    std::string error;
    ASSERT_TRUE(tools::WriteEngAnalysisData(dir_->path(), tools::FixtureEngAnalysisData(), &error)) << error;
    ASSERT_TRUE(tools::WriteEngPreprocessData(dir_->path(), tools::FixtureEngPreprocessData(), &error)) << error;
    ASSERT_EQ(Eng_Tagger_Init(dir_->path().c_str()), 1);
    ASSERT_EQ(EngTPP_Load_TppDict(dir_->path().c_str()), 1);
  }
  static void TearDownTestSuite() {
    EngTPP_Unload_TppDict();
    Eng_Tagger_Close();
    delete dir_;
    dir_ = nullptr;
  }
  static const std::string& Folder() { return dir_->path(); }

  // A record as a call makes it, with the engine's default parenthesis number.
  void SetUp() override {
    sentence_ = CreateEngTPPSent();
    EngTPP_SetParenthesisProcessCharNumber(sentence_, 1);
  }
  void TearDown() override { FreeEngTPPSent(sentence_); }

  std::vector<ReadSentence> Read(std::string_view text) { return ReadAllOf(sentence_, text); }

  // The sentences joined by " / ".
  std::string Sentences(std::string_view text) {
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      if (!out.empty()) out += " / ";
      out += Joined(sentence);
    }
    return out;
  }

  // Every word in detail: "text:class letters:category:pronunciation
  // source", with "/boundary" when it has one.
  std::string Detailed(std::string_view text) {
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) {
        if (!out.empty()) out += '|';
        out += word.text;
        out += ':';
        out += static_cast<char>(word.class1);
        out += static_cast<char>(word.class2);
        out += ':' + std::to_string(word.category) + ':' + FlagLetters(word.flags);
        if (word.boundary != 0) out += '/' + std::to_string(word.boundary);
      }
    }
    return out;
  }

  static inline TempDir* dir_ = nullptr;
  EngTPPSent* sentence_ = nullptr;
};

}  // namespace qx::test::eng
