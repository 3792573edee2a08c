// libFuzzer target: Korean text through the whole Korean preprocessor, over
// the fixture tagger dictionary and the fixture preprocessing dictionary, or
// over the real ones (fuzz/real_data.h).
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

#include "fuzz/kor_preprocessor.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace {

using namespace qx::kor;
using qx::fuzz::Check;
using qx::fuzz::Preprocessor;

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
  Preprocessor& p = qx::fuzz::Instance();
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
  qx::fuzz::Sentences(p, text);
  Helpers(text);
  p.record->user_dict = nullptr;
  KorTPP_Unload_UserDict(loaded);
  return 0;
}
