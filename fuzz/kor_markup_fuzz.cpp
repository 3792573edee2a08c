// libFuzzer target: the Korean say-as converters, reached two ways.
//
// 1. The input (cut at its first NUL) is client text run through the input
//    filter chain with the Korean say-as hook in place (the other converters
//    are the harness's doubles); the harness's checks must hold.
// 2. The input is also a direct request: byte 0 picks the key, byte 1 the
//    output capacity, and the rest, split at NUL bytes, gives format, detail,
//    pause time and content. The hook and every converter of the family must
//    answer 1 or -1 within the capacity (the buffer is exactly that large),
//    and a refusal must give the content back unchanged. An accepted
//    answer is then read by the Korean preprocessor, whose say-as reader
//    takes the element, under the checks of the Korean text target.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/kor_preprocessor.h"
#include "fuzz/markup_harness.h"
#include "lang/kor/preprocess/markup_sayas.h"

namespace {

constexpr qx::MarkupHooks MarkupHooksWithKoreanSayAs() {
  qx::MarkupHooks hooks = qx::fuzz::kConverterDoubles;
  hooks.qxml_sayas = qx::kor::qxml_sayas;
  return hooks;
}
constexpr qx::MarkupHooks kFuzzHooks = MarkupHooksWithKoreanSayAs();

const qx::LanguageTable kFuzzLanguage = qx::fuzz::MarkupFuzzLanguage(&kFuzzHooks, "kor", "KOR", "dict-kor",
                                                                          "userdict/userdict_kor.csv");

constexpr const char* kKeys[] = {
    "ssml:date",    "ssml:time",     "ssml:telephone",    "ssml:characters", "ssml:cardinal", "ssml:ordinal",
    "qxml:number",  "qxml:letter",   "qxml:licenseplate", "qxml:duration",   "vxml:boolean",  "vxml:date",
    "vxml:digits",  "vxml:currency", "vxml:number",       "vxml:phone",      "vxml:time",     "sapi:date",
    "sapi:time",    "sapi:number",   "sapi:phone",        "sapi:currency",   "sapi:web",      "sapi:e-mail",
    "sapi:address", "SSML:Date",     "no:such-key",
};
constexpr int32_t kKeyCount = static_cast<int32_t>(sizeof kKeys / sizeof kKeys[0]);
constexpr int32_t kMaxCapacity = 1536;

[[noreturn]] void Fail(const char* what, const std::string& key) {
  std::fprintf(stderr, "say-as check failed (%s): %s\n", key.c_str(), what);
  std::abort();
}

// The content less its leading blanks (one-byte blanks, tab, line ends and
// the ideographic blank), cut to the capacity.
std::string Declined(const std::string& content, int32_t capacity) {
  size_t at = 0;
  while (at < content.size()) {
    const char c = content[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++at;
    } else if (static_cast<uint8_t>(c) == 0xA1 && at + 1 < content.size() &&
               static_cast<uint8_t>(content[at + 1]) == 0xA1) {
      at += 2;
    } else {
      break;
    }
  }
  std::string rest = content.substr(at);
  if (rest.size() > static_cast<size_t>(capacity - 1)) rest.resize(static_cast<size_t>(capacity - 1));
  return rest;
}

// Checks one converter answer in a buffer of exactly `capacity` bytes.
template <typename Call>
void CheckAnswer(const std::string& content, int32_t capacity, const std::string& key, Call call) {
  std::vector<char> copy(content.begin(), content.end());
  copy.push_back('\0');
  std::vector<char> out(static_cast<size_t>(capacity));
  const int32_t result = call(copy.data(), out.data(), capacity);
  if (result != 1 && result != -1) Fail("result neither 1 nor -1", key);
  if (std::memchr(out.data(), '\0', out.size()) == nullptr) Fail("output not terminated", key);
  if (result == -1 && std::string(out.data()) != Declined(content, capacity)) Fail("refusal changed the content", key);
}

void CheckRequest(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const std::string key = kKeys[data[0] % kKeyCount];
  const int32_t capacity = data[1] >= 192 ? kMaxCapacity : 1 + data[1] * 8;
  // format, detail, pause time, content: NUL-separated.
  std::string parts[4];
  int32_t part = 0;
  for (size_t i = 2; i < size; ++i) {
    if (data[i] == 0 && part < 3) {
      ++part;
    } else if (data[i] != 0) {
      parts[part] += static_cast<char>(data[i]);
    }
  }
  std::string format = parts[0];
  std::string detail = parts[1];
  std::string pause = parts[2];
  const std::string& content = parts[3];
  CheckAnswer(content, capacity, key, [&](char* text, char* out, int32_t cap) {
    std::string k = key;
    return qx::kor::qxml_sayas(text, out, cap, k.data(), format.data(), detail.data(), pause.data(), nullptr);
  });
  // What the converter accepts, through the reader.
  {
    std::string k = key;
    std::vector<char> copy(content.begin(), content.end());
    copy.push_back('\0');
    std::vector<char> out(static_cast<size_t>(kMaxCapacity));
    if (qx::kor::qxml_sayas(copy.data(), out.data(), kMaxCapacity, k.data(), format.data(), detail.data(),
                            pause.data(), nullptr) == 1) {
      qx::fuzz::Preprocessor& p = qx::fuzz::Instance();
      p.record->user_dict = p.fixed;
      qx::fuzz::Sentences(p, std::string(out.data()));
      p.record->user_dict = nullptr;
    }
  }
  // The converters without a key.
  using Old = int32_t (*)(char*, char*, int32_t);
  for (const Old old : {static_cast<Old>(qx::kor::vxml_sayas_name), static_cast<Old>(qx::kor::vxml_sayas_measure),
                        static_cast<Old>(qx::kor::vxml_sayas_sub)}) {
    CheckAnswer(content, capacity, "older converter", old);
  }
  CheckAnswer(content, capacity, "older duration", [&](char* text, char* out, int32_t cap) {
    return qx::kor::vxml_sayas_duration(text, out, cap, format.c_str());
  });
}

}  // namespace

namespace qx {
const LanguageTable& BuiltInLanguage() { return kFuzzLanguage; }
}  // namespace qx

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qx::fuzz::MarkupHarness harness;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string failure = harness.Check(text, static_cast<uint8_t>(size & 1));
  if (!failure.empty()) {
    std::fprintf(stderr, "markup check failed: %s\n", failure.c_str());
    std::abort();
  }
  CheckRequest(data, size);
  return 0;
}
