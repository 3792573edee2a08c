// libFuzzer target: client text through the English preprocessor, sentence
// by sentence as the pipeline reads it, over the fixture analyser and
// preprocessor data, or over the real US or British data (fuzz/real_data.h).
//
// The first byte picks how the rest is read: bit 0 set runs it through the
// input filter chain first (markup tags become in-band codes, say-as content
// becomes say-as tags through converter doubles); otherwise the bytes go to
// the preprocessor as they are, in-band codes included. Bit 1 set attaches a
// user dictionary that is being loaded, so that the alias-target reader
// reads the text. Every sentence must move on (a sentence that takes no
// bytes ends the text only at its end), keep its words inside the text and
// every field inside its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/markup/text_filter.h"
#include "core/prosody/front_end.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "fuzz/eng_text_data.h"
#include "fuzz/markup_harness.h"
#include "fuzz/real_data.h"
#include "lang/bre/bre_language.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/user_dict.h"
#include "lib/eng_analysis_fixture.h"
#include "lib/eng_preprocess_fixture.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace {

using namespace qx::eng;

// The table read with: the British one over the real British data, else
// the test table (the US names and phones).
const qx::LanguageTable& Table() {
  return qx::fuzz::BritishData() ? qx::bre::BritishLanguage() : qx::BuiltInLanguage();
}

// The fixture data or the real data, loaded once; freed (and the fixtures'
// folder removed) when the process exits.
struct Preprocessor {
  Preprocessor() : table(qx::fuzz::WithConverterDoubles(Table())) {
    qx::SetLanguageForTesting(&table);
    qx::test::SettleByteOrder();
    qx::fuzz::LoadEngTextData(dir.path(), table.dict_folder);
    sentence = CreateEngTPPSent();
  }
  ~Preprocessor() {
    FreeEngTPPSent(sentence);
    EngTPP_Unload_TppDict();
    Eng_Tagger_Close();
    qx::SetLanguageForTesting(nullptr);
  }
  qx::LanguageTable table;
  qx::test::TempDir dir;
  qx::fuzz::MarkupHarness markup;
  EngTPPSent* sentence = nullptr;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Terminated(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

void CheckSentence(const EngTPPSent& sentence, size_t remaining) {
  Require(sentence.word_count >= 0 && sentence.word_count <= kTppMaxWords);
  Require(sentence.consumed <= remaining);
  for (int32_t i = 0; i < sentence.word_count; ++i) {
    const EngTPPWord& word = sentence.words[i];
    Require(word.start <= word.end && word.end <= remaining);
    Require(Terminated(word.text, sizeof word.text) && word.text_length < kTppTextSize);
    Require(Terminated(reinterpret_cast<const char*>(word.pron), sizeof word.pron));
    Require(word.merged_parts >= 0 && word.merged_parts <= 5);
    const int32_t b = word.boundary;
    // 6 is no boundary code; 7 and 8 are comma-level breaks without a
    // spoken comma, 9 and 10 the joints of an address.
    Require(b >= 0 && b <= kBoundaryCommaBeforeToo && b != 6);
  }
  qx::PreprocessedSentence view;
  Require(EngTPP_ReadSentence(&sentence, &view) == 1 && view.word_count == sentence.word_count);
}

void ReadText(Preprocessor& preprocessor, const char* text) {
  EngTPPSent* sentence = preprocessor.sentence;
  const size_t length = std::strlen(text);
  size_t offset = 0;
  // Every sentence but the last takes at least one byte.
  for (size_t sentences = 0; sentences <= length + 1; ++sentences) {
    Require(EngTPP_TextPreprocessing(text + offset, sentence) == 1);
    CheckSentence(*sentence, length - offset);
    // An alias target is read once, as a whole.
    if (sentence->user_dict != nullptr) return;
    // A sentence takes bytes unless the text has ended.
    Require(sentence->consumed > 0 || offset == length);
    if (sentence->consumed == 0) return;
    offset += sentence->consumed;
    if (offset == length) return;
  }
  std::abort();  // the reading did not move on
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Preprocessor preprocessor;
  if (size == 0 || size > 8192) return 0;
  const uint8_t mode = data[0];
  std::string client(reinterpret_cast<const char*>(data + 1), size - 1);
  client = client.substr(0, client.find('\0'));

  EngTPPUserDict loading{0, 0, 0, nullptr, nullptr};
  EngTPP_AttachUserDict(preprocessor.sentence, (mode & 2) != 0 ? &loading : nullptr);
  if ((mode & 1) != 0 && !client.empty()) {
    char* filtered = InitialTextProcess(preprocessor.markup.call(), client.c_str(), 0, 0);
    if (filtered != nullptr) ReadText(preprocessor, filtered);
    ExternFree(filtered);
  } else {
    ReadText(preprocessor, client.c_str());
  }
  EngTPP_AttachUserDict(preprocessor.sentence, nullptr);
  return 0;
}
