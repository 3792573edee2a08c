// Test support of the Korean readers of numbers, dates, units and symbols:
// the preprocessor's suite over a tagger dictionary that also knows the
// counters, particles and nouns the readers ask the tagger about, and the
// words of a record with their reading types.
#pragma once

#include <string>

#include "kor/tpp_fixture.h"

namespace qx::test::kor {

// The fixture tagger's entries and the words around numbers (Kimmo form).
inline const std::string& ReadingDictText() {
  static const std::string text = [] {
    // 일 is also the day's unit noun.
    std::string base = tools::FixtureKorPronDictText();
    const std::string day = "iL\tT:nc:300\n";
    base.replace(base.find(day), day.size(), "iL\tT:nc:300 T:nu:300\n");
    return base;
  }() +
                                  "biG\tT:nc:40\n"        // 빅
                                  "jeNj8*\tT:nc:40\n"     // 전쟁
                                  "beNji\tT:nu:40\n"      // 번지
                                  "buN\tT:nu:60\n"        // 분
                                  "co\tT:nu:40\n"         // 초
                                  "c_*\tT:nu:40\n"        // 층
                                  "mye*\tT:nu:60\n"       // 명
                                  "si\tT:nu:60\n"         // 시
                                  "weL\tT:nu:60\n"        // 월
                                  "ja*\tT:nu:40\n"        // 장
                                  "do*jeM\tT:nc:40\n"     // 동점
                                  "s_*li\tT:na:40\n"      // 승리
                                  "_lo\tT:pa:300\n"       // 으로
                                  "lo\tT:pa:300\n"        // 로
                                  "apat_\tT:nc:40\n"      // 아파트
                                  "wa\tT:pa:300\n"        // 와
                                  "gwa\tT:pa:300\n"       // 과
                                  "9se\tT:pa:400\n"       // 에서
                                  "nyeN\tT:nu:60\n"       // 년
                                  "yeGsaM\tT:nr:40\n"     // 역삼
                                  "do*\tT:nc:30\n"        // 동
                                  "yeGsaMdo*\tT:nr:40\n"  // 역삼동
                                  "gyo*gi\tT:nc:40\n"     // 경기
                                  "busaN\tT:nr:40\n";     // 부산
  return text;
}

// The preprocessor's suite with that dictionary.
class ReadingSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SettleByteOrder();
    language_ = new ScopedLanguage(KoreanTppTestLanguage());
    dir_ = new TempDir;
    std::string error;
    ASSERT_TRUE(tools::WriteKorDict(ReadingDictText(), dir_->path(), error)) << error;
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

  // The sentences of a UTF-8 text as "text/type[start,end]" words (the
  // reading type left out when it is 0) and the bytes each consumed.
  std::string Read(std::string_view utf8) {
    const std::string text = Cp949(utf8);
    std::string out;
    size_t offset = 0;
    int32_t url = 0;
    for (int turn = 0; turn < 20 && offset < text.size(); ++turn) {
      KorTPP_TextPreProcessing(text.c_str() + offset, record_.get(), url);
      url = record_->url_continues;
      if (!out.empty()) out += " | ";
      out += TypedWords() + " /" + std::to_string(record_->consumed);
      if (record_->consumed <= 0) break;
      offset += static_cast<size_t>(record_->consumed);
    }
    return out;
  }

  // The record's words, the open word included, as "text/type[start,end]".
  std::string TypedWords() const {
    std::string out;
    const int32_t last = record_->word_count < kMaxTppWords && record_->words[record_->word_count].text_length > 0
                             ? record_->word_count
                             : record_->word_count - 1;
    for (int32_t w = 0; w <= last; ++w) {
      const KortppWord& word = record_->words[w];
      if (!out.empty()) out += ' ';
      out += Convert(std::string(word.text, static_cast<size_t>(word.text_length)), "UTF-8", "CP949");
      if (word.reading_type != 0) out += '/' + std::to_string(word.reading_type);
      out += '[' + std::to_string(word.start) + ',' + std::to_string(word.end) + ']';
    }
    return out;
  }

  // The words' texts alone, the open word included (UTF-8).
  std::string Texts() const {
    std::string out;
    for (int32_t w = 0; w <= record_->word_count && w < kMaxTppWords; ++w) {
      const KortppWord& word = record_->words[w];
      if (word.text_length == 0) continue;
      if (!out.empty()) out += ' ';
      out += Convert(std::string(word.text, static_cast<size_t>(word.text_length)), "UTF-8", "CP949");
    }
    return out;
  }

  TppRecord record_ = NewTppRecord();
  static inline TempDir* dir_ = nullptr;
  static inline ScopedLanguage* language_ = nullptr;
};

}  // namespace qx::test::kor
