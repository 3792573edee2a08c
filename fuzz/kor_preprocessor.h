// The Korean preprocessor over the fixture tagger and preprocessing
// dictionaries or over the real ones (fuzz/real_data.h), and the checks that must hold for every sentence it reads:
// each sentence takes some bytes and no more than are left, and leaves at
// most 100 words whose texts, spans, class letters and pronunciations lie
// within their fields. Shared by the Korean text and markup fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/runtime/language.h"
#include "fuzz/real_data.h"
#include "lang/kor/analysis/tagger_dict.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lib/kor_dict_writer.h"
#include "lib/kor_tpp_writer.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace qx::fuzz {

using namespace qx::kor;

struct Preprocessor {
  Preprocessor() {
    qx::test::SettleByteOrder();
    korean = qx::CurrentLanguage();
    korean.hash_dbs[0] = qx::tools::kKorTaggerDictFiles;
    korean.hash_dbs[1] = qx::tools::kKorTppDictFiles;
    qx::SetLanguageForTesting(&korean);
    std::string error;
    std::string folder = RealDictFolder("dict-kor");
    if (folder.empty()) {
      folder = dir.path();
      if (!qx::tools::WriteKorDict(qx::tools::FixtureKorPronDictText(), dir.path(), error) ||
          !qx::tools::WriteKorTppDict(qx::tools::FixtureKorTppText(), dir.path(), false, error)) {
        std::abort();
      }
    }
    if (Kor_Tagger_Init(folder.c_str()) != 1 || Load_PrepDict(folder.c_str()) != 1) std::abort();
    // 학교 -> 핵교, 삭제 -> [skip], a -> 에이 비
    const std::string csv = "\xC7\xD0\xB1\xB3,\xC7\xD9\xB1\xB3\n\xBB\xE8\xC1\xA6,[skip]\na,\xBF\xA1\xC0\xCC \xBA\xF1\n";
    fixed = KorTPP_Load_UserDict(nullptr, csv.c_str(), static_cast<int32_t>(csv.size()), 0);
    record = CreateKortppStruct();
    if (fixed == nullptr || record == nullptr) std::abort();
  }
  ~Preprocessor() {
    FreeKortppStruct(record);
    KorTPP_Unload_UserDict(fixed);
    Unload_PrepDict();
    Kor_Tagger_Close();
    qx::SetLanguageForTesting(nullptr);
  }
  qx::LanguageTable korean{};
  qx::test::TempDir dir;
  KorTppUserDict* fixed = nullptr;
  KortppStruct* record = nullptr;
};

inline Preprocessor& Instance() {
  static Preprocessor preprocessor;
  return preprocessor;
}

inline void Check(bool condition) {
  if (!condition) std::abort();
}

inline void CheckWord(const KortppWord& word, int32_t consumed) {
  Check(word.text_length > 0 && word.text_length < kTppWordTextSize);
  Check(strnlen(word.text, sizeof word.text) == static_cast<size_t>(word.text_length));
  Check(word.start >= 0 && word.start <= word.end && word.end < consumed);
  Check(strnlen(word.johab, sizeof word.johab) < sizeof word.johab);
  Check(strnlen(word.jamo, sizeof word.jamo) < sizeof word.jamo);
  Check(strnlen(word.boundary, sizeof word.boundary) < sizeof word.boundary);
  Check(word.morpheme_count >= 0 && word.morpheme_count <= kMaxTppMorphemes);
  for (int32_t m = 0; m < word.morpheme_count; ++m) {
    Check(strnlen(word.morphemes[m], kTppMorphemeSize) < static_cast<size_t>(kTppMorphemeSize));
  }
}

inline void Sentences(Preprocessor& p, const std::string& text) {
  size_t at = 0;
  int32_t url = 0;
  while (at < text.size()) {
    KorTPP_TextPreProcessing(text.c_str() + at, p.record, url);
    const KortppStruct& r = *p.record;
    if (r.consumed == 0) {
      // A character no reader takes: no word comes of it, and the synthesis
      // loop passes over it (with the blanks before it) as this does.
      Check(r.word_count == 0);
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
      if (at < text.size()) at += (static_cast<uint8_t>(text[at]) & 0x80) != 0 && at + 1 < text.size() ? 2 : 1;
      continue;
    }
    Check(r.consumed > 0 && static_cast<size_t>(r.consumed) <= text.size() - at);
    Check(r.word_count >= 0 && r.word_count <= kMaxTppWords);
    Check(r.output_count >= 0 && r.output_count <= 500);
    for (int32_t w = 0; w < r.word_count; ++w) CheckWord(r.words[w], r.consumed);
    url = r.url_continues;
    at += static_cast<size_t>(r.consumed);
  }
}

}  // namespace qx::fuzz
