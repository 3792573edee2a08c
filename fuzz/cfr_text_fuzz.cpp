// libFuzzer target: French client text through the French preprocessor and
// the analyser over the fixture dictionary or the real one
// (fuzz/real_data.h), sentence by sentence to the end of the text,
// optionally with a user dictionary.
//
// Input: the text (Windows-1252); or, after a first byte 0xF2, a user
// dictionary's CSV text, a NUL byte, and the text read with it. Every call
// must leave at most 100 words, each within its text and pronunciation
// fields and inside the sentence's input, and must move on through the text
// until it is used up.
//
// After a first byte 0xF3 the rest is a phoneme tag's pronunciation (at most
// 511 bytes, as from the markup) for the five pronunciation converters, with
// and without a word: each answers 1 or -1 and leaves its output
// NUL-terminated within its capacity.
//
// After a first byte 0xF4 the rest is a say-as request: a byte picks the
// key, and the rest, split at NUL bytes, gives format, detail, pause time
// and content. What the converters accept is then read as text, so the
// say-as reader meets every tag they write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "core/runtime/language.h"
#include "fuzz/real_data.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/case_folding.h"
#include "lang/cfr/preprocess/markup_sayas.h"
#include "lang/cfr/preprocess/preprocessor.h"
#include "lang/cfr/preprocess/pron_tags.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/user_dict.h"
#include "lib/cfr_analysis_fixture.h"
#include "lib/cfr_dict_writer.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace {

using namespace qx::cfr;

struct Preprocessor {
  Preprocessor() {
    qx::test::SettleByteOrder();
    french = qx::CurrentLanguage();
    french.hash_dbs[0] = qx::tools::kCfrDictFiles;
    french.case_folding = &qx::cfr::kCaseFolding;
    qx::SetLanguageForTesting(&french);
    std::string error;
    std::string folder = qx::fuzz::RealDictFolder("dict-cfr");
    if (folder.empty()) {
      folder = dir.path();
      if (!qx::tools::WriteCfrAnalysisData(dir.path(), qx::tools::FixtureCfrAnalysisData(), &error)) std::abort();
    }
    // The preprocessing tables (the measure units) as every load of the
    // common data builds them.
    if (CFr_Tagger_Init(folder.c_str()) != 1 || CFrTPP_Load_TppDict(folder.c_str()) != 1) std::abort();
  }
  ~Preprocessor() {
    CFrTPP_Unload_TppDict();
    CFr_Tagger_Close();
    qx::SetLanguageForTesting(nullptr);
  }
  qx::LanguageTable french{};
  qx::test::TempDir dir;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckSentence(const CFrTPPSent& sent, size_t rest) {
  Check(sent.word_count >= 0 && sent.word_count <= kCfrMaxWords);
  Check(sent.consumed <= rest);
  for (int w = 0; w < sent.word_count; ++w) {
    const CFrTPPWord& word = sent.words[w];
    Check(strnlen(word.text, kCfrTextSize) < static_cast<size_t>(kCfrTextSize));
    Check(word.text_length < static_cast<uint32_t>(kCfrTextSize));
    Check(strnlen(reinterpret_cast<const char*>(word.pron), kCfrPronSize) <= static_cast<size_t>(kCfrMaxPronLength));
    Check(word.start <= word.end && word.end <= rest);
    Check(word.boundary <= 8);
  }
}

void CheckPronunciationConverters(const std::string& text) {
  constexpr int32_t kCapacities[] = {24, 1024};
  for (const auto convert : {qxml_pron, qxml_sampa_pron, qxml_worldbet_pron, qxml_ipa_pron, sapi5_pron}) {
    for (const char* word : {"", "mot"}) {
      for (const int32_t capacity : kCapacities) {
        std::string ph = text.substr(0, 511);
        std::string content = word;
        std::unique_ptr<char[]> out(new char[static_cast<size_t>(capacity)]);
        const int32_t result = convert(ph.data(), content.data(), out.get(), capacity);
        Check(result == 1 || result == -1);
        Check(std::memchr(out.get(), '\0', static_cast<size_t>(capacity)) != nullptr);
      }
    }
  }
}


// The text read sentence by sentence to its end, with the checks above.
void ReadText(const std::string& text, CFrTPPUserDict* dictionary) {
  CFrTPPSent* sent = CreateCFrTPPSent();
  Check(sent != nullptr);
  sent->user_dict = dictionary;
  CFrTPP_SetLoadUserDic(sent);
  size_t at = 0;
  size_t calls = 0;
  for (;;) {
    CFrTPP_TextPreprocessing(text.c_str() + at, sent);
    CheckSentence(*sent, text.size() - at);
    if (sent->consumed == 0) break;
    at += sent->consumed;
    Check(++calls <= text.size() + 1);
  }
  // Whatever stays unread is blanks or signs that give no word.
  FreeCFrTPPSent(sent);
}

// A say-as request to the converters: the tag text they write, or empty.
std::string SayAsAnswer(const uint8_t* data, size_t size) {
  static constexpr const char* kKeys[] = {
      "qxml:duration", "sapi:address",   "sapi:currency", "sapi:date",       "sapi:email",   "sapi:number",
      "sapi:phone",    "sapi:time",      "sapi:web",      "ssml:cardinal",   "ssml:characters", "ssml:date",
      "ssml:ordinal",  "ssml:telephone", "ssml:time",     "vxml:boolean",    "vxml:currency", "vxml:date",
      "vxml:digits",   "vxml:number",    "vxml:phone",    "vxml:time",
  };
  std::string key = kKeys[data[0] % std::size(kKeys)];
  std::string parts[4];
  size_t part = 0;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0 && part < 3) {
      ++part;
    } else if (data[i] != 0) {
      parts[part] += static_cast<char>(data[i]);
    }
  }
  std::string content = parts[3];
  std::string out(1536, '\0');
  const int32_t result = qx::cfr::qxml_sayas(content.data(), out.data(), static_cast<int32_t>(out.size()), key.data(),
                                            parts[0].data(), parts[1].data(), parts[2].data(), nullptr);
  return result == 1 ? std::string(out.c_str()) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Preprocessor preprocessor;
  if (size > 0 && data[0] == 0xF3) {
    const std::string ph(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckPronunciationConverters(ph.substr(0, strnlen(ph.c_str(), ph.size())));
    return 0;
  }
  if (size > 1 && data[0] == 0xF4) {
    const std::string converted = SayAsAnswer(data + 1, size - 1);
    if (!converted.empty()) ReadText(converted, nullptr);
    return 0;
  }
  std::string dictionary_text;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] == 0xF2) {
    const size_t nul = text.find('\0', 1);
    dictionary_text = text.substr(1, nul == std::string::npos ? std::string::npos : nul - 1);
    text = nul == std::string::npos ? std::string() : text.substr(nul + 1);
  }
  text = text.substr(0, strnlen(text.c_str(), text.size()));
  CFrTPPUserDict* dictionary = nullptr;
  if (!dictionary_text.empty()) {
    dictionary = CFrTPP_Load_UserDict(nullptr, dictionary_text.c_str(), static_cast<int32_t>(dictionary_text.size()));
  }
  ReadText(text, dictionary);
  CFrTPP_Unload_UserDict(dictionary);
  return 0;
}
