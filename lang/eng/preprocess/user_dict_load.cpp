// Loading a US English or British user dictionary: the common loader with
// the English checks, the phone set's pronunciation typing and the alias
// targets read by the English preprocessor and analyser.
#include <cstring>
#include <string>

#include "core/runtime/owners.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/user_dict_checks.h"

namespace qx::eng {
namespace {

class EnglishUserDict final : public UserDictLanguage {
 public:
  int32_t CheckSource(char* out, const char* text) const override { return eng::CheckSource(out, text); }
  int32_t CheckPron(char* text) const override { return EnglishPhones().check_pron_string(text); }
  bool ConvertPron(const char* text, std::basic_string<uint8_t>* codes) const override {
    uint8_t converted[kPronStringSize];
    // A pronunciation goes into one word's field, word breaks included.
    if (EnglishPhones().convert_pron_string(converted, text) == 0 ||
        std::strlen(reinterpret_cast<char*>(converted)) > kPronMaxCodes) {
      return false;
    }
    *codes = converted;
    return true;
  }
  bool StartAlias(UserDict* dictionary) override {
    if (sentence_ == nullptr) {
      sentence_.reset(CreateEngTPPSent());
      EngTPP_AttachUserDict(sentence_.get(), static_cast<EngTPPUserDict*>(dictionary));
      sentence_->reads_alias_targets = 1;
    } else {
      InitSent(sentence_.get());
    }
    return true;
  }
  int32_t CheckAlias(char* text) const override { return CheckTargetString(text); }
  // The words' pronunciations joined by the inventory's alias separator ("\"
  // in US English).
  std::basic_string<uint8_t> ReadAlias(char* text) override {
    EngTPP_TextPreprocessing(text, sentence_.get());
    std::basic_string<uint8_t> target;
    const uint8_t separator = EnglishPhones().alias_separator;
    for (int32_t i = 0; i < sentence_->word_count; ++i) {
      if (i > 0) target += separator;
      const uint8_t* pron = sentence_->words[i].pron;
      target.append(pron, strnlen(reinterpret_cast<const char*>(pron), kTppPronSize - 1));
    }
    return target;
  }

 private:
  // The loader's own sentence for alias targets, made at the first alias line.
  RecordOwner<EngTPPSent, &FreeEngTPPSent> sentence_;
};

}  // namespace

int32_t EngTPP_Sort_UserDict(EngTPPUserDictTable* table, int32_t count, char case_kind) {
  return SortUserDictTable(table, count, case_kind);
}

EngTPPUserDict* EngTPP_Load_UserDict(const char* path, const char* buffer, int32_t size) {
  EngineMemory<EngTPPUserDict> dictionary = AllocateRecord<EngTPPUserDict>();
  if (dictionary == nullptr) return nullptr;
  EnglishUserDict language;
  return LoadUserDict(path, buffer, size, language, dictionary.get()) ? dictionary.release() : nullptr;
}

void EngTPP_Unload_UserDict(EngTPPUserDict* dictionary) { FreeEngineRecord(dictionary); }

}  // namespace qx::eng
