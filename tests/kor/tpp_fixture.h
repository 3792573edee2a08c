// Test support of the Korean preprocessor: a suite with the fixture tagger
// dictionary and the fixture preprocessing dictionary loaded, a record, and
// the sentences of a text as "word[start,end]" lists with the bytes each
// sentence consumed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kor/kor_fixture.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lang/kor/preprocess/prep_dict.h"
#include "lib/kor_tpp_writer.h"

namespace qx::test::kor {

// The Korean tagger's and preprocessing dictionary's names in the test table.
inline const LanguageTable& KoreanTppTestLanguage() {
  static const LanguageTable table = [] {
    LanguageTable korean = KoreanTestLanguage();
    korean.hash_dbs[1] = tools::kKorTppDictFiles;
    return korean;
  }();
  return table;
}

using TppRecord = std::unique_ptr<KortppStruct, void (*)(KortppStruct*)>;
inline TppRecord NewTppRecord() { return TppRecord(CreateKortppStruct(), FreeKortppStruct); }

// The words of the record as "text[start,end]" (UTF-8), blank-separated.
inline std::string WordsOf(const KortppStruct& record) {
  std::string out;
  for (int32_t w = 0; w < record.word_count; ++w) {
    const KortppWord& word = record.words[w];
    if (!out.empty()) out += ' ';
    out += Convert(std::string(word.text, static_cast<size_t>(word.text_length)), "UTF-8", "CP949");
    out += '[' + std::to_string(word.start) + ',' + std::to_string(word.end) + ']';
  }
  return out;
}

// Every sentence of a CP949 text as the front end takes them: "words /N"
// with N the bytes consumed, sentences joined by " | ".
inline std::string Sentences(KortppStruct* record, const std::string& text, int32_t limit = 20) {
  std::string out;
  size_t offset = 0;
  int32_t url = 0;
  for (int32_t turn = 0; turn < limit && offset < text.size(); ++turn) {
    KorTPP_TextPreProcessing(text.c_str() + offset, record, url);
    url = record->url_continues;
    if (!out.empty()) out += " | ";
    out += WordsOf(*record) + " /" + std::to_string(record->consumed);
    if (record->consumed <= 0) break;
    offset += static_cast<size_t>(record->consumed);
  }
  return out;
}

// The tagger's and the preprocessing dictionary's fixtures, loaded once.
class TppSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SettleByteOrder();
    language_ = new ScopedLanguage(KoreanTppTestLanguage());
    dir_ = new TempDir;
    std::string error;
    ASSERT_TRUE(tools::WriteKorDict(tools::FixtureKorPronDictText(), dir_->path(), error)) << error;
    ASSERT_TRUE(tools::WriteKorTppDict(tools::FixtureKorTppText(), dir_->path(), false, error)) << error;
    ASSERT_EQ(Kor_Tagger_Init(dir_->path().c_str()), 1);
    ASSERT_EQ(Load_PrepDict(dir_->path().c_str()), 1);
  }
  static void TearDownTestSuite() {
    Unload_PrepDict();
    Kor_Tagger_Close();
    delete dir_;
    dir_ = nullptr;
    delete language_;
    language_ = nullptr;
  }

  std::string Run(std::string_view utf8) { return Sentences(record_.get(), Cp949(utf8)); }

  TppRecord record_ = NewTppRecord();
  static inline TempDir* dir_ = nullptr;
  static inline ScopedLanguage* language_ = nullptr;
};

}  // namespace qx::test::kor
