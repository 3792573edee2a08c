// libFuzzer target: the French say-as converters, reached two ways.
//
// 1. The input (cut at its first NUL) is client text run through the input
//    filter chain with the French filter step and say-as hook in place (the
//    other converters are the harness's doubles); the harness's checks must
//    hold.
// 2. The input is also a direct request: byte 0 picks the key, byte 1 the
//    output capacity, and the rest, split at NUL bytes, gives format, detail,
//    pause time and content. The hook and every converter must answer 1 or
//    -1 within the capacity (the buffer is exactly that large); a refusal of
//    the hook must give the content back unchanged, and an answer of 1 must
//    be whole say-as tags.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/markup_harness.h"
#include "lang/cfr/preprocess/markup_sayas.h"
#include "lang/cfr/text_filter.h"

namespace {

constexpr qx::MarkupHooks MarkupHooksWithFrenchSayAs() {
  qx::MarkupHooks hooks = qx::fuzz::kConverterDoubles;
  hooks.special_code_filtering = &qx::cfr::special_code_filtering;
  hooks.is_2bytes_code = &qx::cfr::Is2BytesCode;
  hooks.qxml_sayas = qx::cfr::qxml_sayas;
  return hooks;
}
constexpr qx::MarkupHooks kFuzzHooks = MarkupHooksWithFrenchSayAs();

const qx::LanguageTable kFuzzLanguage = qx::fuzz::MarkupFuzzLanguage(&kFuzzHooks, "cfr", "CFR", "dict-cfr",
                                                                          "userdict/userdict_cfr.csv");

constexpr const char* kKeys[] = {
    "qxml:duration",  "sapi:address",  "sapi:currency", "sapi:date",     "sapi:email",     "sapi:number",
    "sapi:phone",     "sapi:time",     "sapi:web",      "ssml:cardinal", "ssml:characters", "ssml:date",
    "ssml:ordinal",   "ssml:telephone", "ssml:time",    "vxml:boolean",  "vxml:currency",  "vxml:date",
    "vxml:digits",    "vxml:number",   "vxml:phone",    "vxml:time",     "SSML:Date",      "no:such-key",
};
constexpr int32_t kKeyCount = static_cast<int32_t>(sizeof kKeys / sizeof kKeys[0]);
constexpr int32_t kMaxCapacity = 1536;

using Converter = int32_t (*)(char*, char*, int32_t, char*, char*, char*);
constexpr Converter kConverters[] = {
    qx::cfr::ssml_sayas_cardinal,   qx::cfr::ssml_sayas_characters, qx::cfr::ssml_sayas_date,
    qx::cfr::ssml_sayas_ordinal,    qx::cfr::ssml_sayas_telephone,  qx::cfr::ssml_sayas_time,
    qx::cfr::qxml_sayas_duration,   qx::cfr::vxml_sayas_boolean,    qx::cfr::vxml_sayas_currency,
    qx::cfr::vxml_sayas_date,       qx::cfr::vxml_sayas_digits,     qx::cfr::vxml_sayas_number,
    qx::cfr::vxml_sayas_phone,      qx::cfr::vxml_sayas_time,       qx::cfr::sapi_sayas_address,
    qx::cfr::sapi_sayas_number,     qx::cfr::sapi_sayas_currency,   qx::cfr::sapi_sayas_time,
    qx::cfr::sapi_sayas_net,        qx::cfr::sapi5_context_address, qx::cfr::sapi5_context_currency,
    qx::cfr::sapi5_context_date,    qx::cfr::sapi5_context_email,   qx::cfr::sapi5_context_number,
    qx::cfr::sapi5_context_phone,   qx::cfr::sapi5_context_time,    qx::cfr::sapi5_context_web,
};

[[noreturn]] void Fail(const char* what, const std::string& key) {
  std::fprintf(stderr, "say-as check failed (%s): %s\n", key.c_str(), what);
  std::abort();
}

// True when text is one or more whole say-as tags and nothing else.
bool WholeTags(std::string_view text) {
  const std::string open = std::string("<") + SayAsMarker;
  const std::string close = std::string("</") + SayAsMarker + ">";
  if (text.empty()) return false;
  while (!text.empty()) {
    if (text.substr(0, open.size()) != open || text.size() < open.size() + 2 || text[open.size() + 1] != '>') {
      return false;
    }
    const size_t end = text.find(close, open.size() + 2);
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + close.size());
  }
  return true;
}

// Checks one answer in a buffer of exactly `capacity` bytes. A refusal of
// the hook (`hook`) must give the content back; a converter's refusal may
// leave anything.
template <typename Call>
void CheckAnswer(const std::string& content, int32_t capacity, const std::string& key, bool hook, Call call) {
  std::vector<char> copy(content.begin(), content.end());
  copy.push_back('\0');
  std::vector<char> out(static_cast<size_t>(capacity), '\x7F');
  const int32_t result = call(copy.data(), out.data(), capacity);
  if (result != 1 && result != -1) Fail("result neither 1 nor -1", key);
  if (result == -1 && !hook) return;
  if (std::memchr(out.data(), '\0', out.size()) == nullptr) Fail("output not terminated", key);
  const std::string written(out.data());
  if (result == 1 && !WholeTags(written)) Fail("answer is not whole say-as tags", key);
  if (result == -1) {
    const std::string expected = content.substr(0, std::min(content.size(), static_cast<size_t>(capacity - 1)));
    if (written != expected) Fail("refusal changed the content", key);
  }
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
  const std::string& content = parts[3];
  CheckAnswer(content, capacity, key, true, [&](char* text, char* out, int32_t cap) {
    std::string k = key;
    std::string format = parts[0];
    std::string detail = parts[1];
    std::string pause = parts[2];
    return qx::cfr::qxml_sayas(text, out, cap, k.data(), format.data(), detail.data(), pause.data(), nullptr);
  });
  // A converter picked by byte 0 too, called directly with the same
  // attributes (also those the table's adapters never pass).
  const Converter convert = kConverters[(data[0] / kKeyCount) % (sizeof kConverters / sizeof kConverters[0])];
  CheckAnswer(content, capacity, "direct converter", false, [&](char* text, char* out, int32_t cap) {
    std::string format = parts[0];
    std::string detail = parts[1];
    std::string pause = parts[2];
    return convert(text, out, cap, format.data(), detail.data(), pause.data());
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
