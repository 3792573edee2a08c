// libFuzzer target: Korean text through the whole Korean preprocessor, over
// the fixture tagger dictionary and the fixture preprocessing dictionary.
//
// An input holding a NUL byte gives the bytes before it as a user dictionary
// (CSV or the legacy form, loaded from memory) and the bytes after it as the
// text; otherwise the whole input is the text, read with a small fixed
// dictionary. The text is read sentence after sentence as the front end does
// (with the URL flag carried over): every sentence must take some bytes and
// no more than are left, and leave at most 100 words whose texts, spans,
// class letters and pronunciations lie within their fields. The scanner runs
// in every mode over the text, and the code converters and the target check
// over it too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/runtime/language.h"
#include "lang/kor/analysis/tagger_dict.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lang/kor/preprocess/token_scanner.h"
#include "lib/kor_dict_writer.h"
#include "lib/kor_tpp_writer.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace {

using namespace qx::kor;

struct Preprocessor {
  Preprocessor() {
    qx::test::SettleByteOrder();
    korean = qx::CurrentLanguage();
    korean.hash_dbs[0] = qx::tools::kKorTaggerDictFiles;
    korean.hash_dbs[1] = qx::tools::kKorTppDictFiles;
    qx::SetLanguageForTesting(&korean);
    std::string error;
    if (!qx::tools::WriteKorDict(qx::tools::FixtureKorPronDictText(), dir.path(), error) ||
        !qx::tools::WriteKorTppDict(qx::tools::FixtureKorTppText(), dir.path(), false, error) ||
        Kor_Tagger_Init(dir.path().c_str()) != 1 || Load_PrepDict(dir.path().c_str()) != 1) {
      std::abort();
    }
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

Preprocessor& Instance() {
  static Preprocessor preprocessor;
  return preprocessor;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckWord(const KortppWord& word, int32_t consumed) {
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

void Sentences(Preprocessor& p, const std::string& text) {
  size_t at = 0;
  int32_t url = 0;
  while (at < text.size()) {
    KorTPP_TextPreProcessing(text.c_str() + at, p.record, url);
    const KortppStruct& r = *p.record;
    Check(r.consumed > 0 && static_cast<size_t>(r.consumed) <= text.size() - at);
    Check(r.word_count >= 0 && r.word_count <= kMaxTppWords);
    Check(r.output_count >= 0 && r.output_count <= 500);
    for (int32_t w = 0; w < r.word_count; ++w) CheckWord(r.words[w], r.consumed);
    url = r.url_continues;
    at += static_cast<size_t>(r.consumed);
  }
}

void Helpers(const std::string& text) {
  char out[kTokenUrlOutSize];
  for (int32_t mode = kScanPlain; mode <= kScanDigits; ++mode) {
    int32_t kind = 0;
    int32_t cut = 0;
    const int32_t covered = GetEojeolSameType(text.c_str(), out, mode, &kind, &cut);
    Check(covered >= 0 && static_cast<size_t>(covered) <= text.size());
    Check(std::strlen(out) < (mode == kScanUrl ? sizeof out : static_cast<size_t>(kTokenOutSize)));
  }
  const std::string head = text.substr(0, 600);
  std::string converted(head.size() + 1, '\0');
  KorTPP_Wan2Johab(head.c_str(), converted.data(), static_cast<int32_t>(head.size()));
  std::string back(head.size() + 1, '\0');
  KorTPP_Johab2Wan(head.c_str(), back.data(), static_cast<int32_t>(head.size()));
  std::string target = head;
  QX_CheckUserDictEntry_KOR(target.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Preprocessor& p = Instance();
  const auto* bytes = reinterpret_cast<const char*>(data);
  const void* nul = std::memchr(bytes, 0, size);
  KorTppUserDict* loaded = nullptr;
  std::string text;
  if (nul != nullptr) {
    const auto split = static_cast<size_t>(static_cast<const char*>(nul) - bytes);
    if (split > 0) loaded = KorTPP_Load_UserDict(nullptr, bytes, static_cast<int32_t>(split), 0);
    text.assign(bytes + split + 1, size - split - 1);
    text.resize(strnlen(text.c_str(), text.size()));
  } else {
    text.assign(bytes, size);
  }
  p.record->user_dict = loaded != nullptr ? loaded : p.fixed;
  Sentences(p, text);
  Helpers(text);
  p.record->user_dict = nullptr;
  KorTPP_Unload_UserDict(loaded);
  return 0;
}
