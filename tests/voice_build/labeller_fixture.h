// What the corpus labeller's tests of each language share: the language's
// table in force while a test runs, the labeller opened on fixture common
// data, and a line labelled from labels that say its phones one for one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/runtime/language.h"
#include "support/temp_dir.h"
#include "voice/corpus_labeller.h"

namespace qx::voice {

// A test puts its language's table in force and writes the common data under
// dir_ before Open; the built-in table is back in force afterwards.
class LabellerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    labeller_.reset();
    SetLanguageForTesting(nullptr);
  }

  void Open(const VoiceLanguage& language) {
    std::string error;
    labeller_ = CorpusLabeller::Open(dir_.path() + "/", &error, &language);
    ASSERT_NE(labeller_, nullptr) << error;
  }

  // Labels of a rendering that says the words' phones one for one, 0.08 s
  // each, between pauses of 0.2 s.
  static std::vector<tools::AudioPhone> SpokenOneForOne(const std::vector<std::vector<std::string>>& words) {
    std::vector<tools::AudioPhone> heard = {{"pau", 0.0, 0.2}};
    for (const auto& word : words) {
      for (const std::string& phone : word) heard.push_back({phone, heard.back().end, heard.back().end + 0.08});
    }
    heard.push_back({"pau", heard.back().end, heard.back().end + 0.2});
    return heard;
  }

  // Labels the text from such labels: every phone is matched, usable, named
  // and timed by its label, with the language's duration class.
  void ExpectEveryPhoneLabelled(const VoiceLanguage& language, const std::string& text,
                                const std::vector<tools::AudioPhone>& heard, tools::LabelledLine* line) {
    LabelStats stats;
    ASSERT_TRUE(labeller_->Label(text, heard, line, &stats));
    ASSERT_EQ(line->phones.size(), heard.size() - 2);
    EXPECT_EQ(stats.matched, static_cast<int32_t>(line->phones.size()));
    for (size_t i = 0; i < line->phones.size(); ++i) {
      const tools::LabelledPhone& p = line->phones[i];
      EXPECT_EQ(language.phone_name(p.phone), heard[i + 1].name) << i;
      EXPECT_TRUE(p.usable) << i;
      EXPECT_DOUBLE_EQ(p.start, heard[i + 1].start) << i;
      EXPECT_EQ(p.duration_tree, language.duration_class(p.phone)) << i;
      EXPECT_GE(p.duration_tree, 0) << i;
    }
  }

  test::TempDir dir_;
  std::unique_ptr<CorpusLabeller> labeller_;
};

}  // namespace qx::voice
