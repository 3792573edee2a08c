// libFuzzer target: user-dictionary files as users write them by hand,
// loaded over the fixture analyser and preprocessor data, or over the real
// US or British data (fuzz/real_data.h).
//
// The first byte picks the form: bit 0 set wraps the rest in the text
// container with the key of the second byte; bit 1 set loads it from a file,
// else from a buffer. A loaded dictionary must keep its entries within their
// limits and its tables in the order of their searches; every source is then
// looked up and read in a few sentences around it. The entry checks of the
// editors and the phoneme tag's pronunciation converters run on the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "core/runtime/language.h"
#include "core/runtime/zr_clib.h"
#include "fuzz/eng_text_data.h"
#include "fuzz/real_data.h"
#include "lang/bre/bre_language.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/user_dict_checks.h"
#include "lang/eng/sayas/pron_tags.h"
#include "lib/eng_analysis_fixture.h"
#include "lib/eng_preprocess_fixture.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace {

using namespace qx::eng;

struct Data {
  Data() {
    // The British data is read under the British table, the rest under the
    // test table (the US names and phones).
    qx::SetLanguageForTesting(qx::fuzz::BritishData() ? &qx::bre::BritishLanguage() : &qx::BuiltInLanguage());
    qx::test::SettleByteOrder();
    qx::fuzz::LoadEngTextData(dir.path(), qx::CurrentLanguage().dict_folder);
    sentence = CreateEngTPPSent();
    EngTPP_SetParenthesisProcessCharNumber(sentence, 1);
    path = dir.File("userdict.csv");
  }
  ~Data() {
    FreeEngTPPSent(sentence);
    EngTPP_Unload_TppDict();
    Eng_Tagger_Close();
    qx::SetLanguageForTesting(nullptr);
  }
  qx::test::TempDir dir;
  EngTPPSent* sentence = nullptr;
  std::string path;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckTable(const EngTPPUserDictTable* table, int32_t count, char case_kind) {
  Require(count >= 0);
  if (count == 0) {
    Require(table == nullptr);
    return;
  }
  Require(table != nullptr && table->longest >= 1 && table->longest <= kUserDictMaxSource);
  for (int32_t i = 0; i < count; ++i) {
    const EngTPPUserDictEntry& entry = table->entries[i];
    Require(entry.case_kind == case_kind);
    Require(entry.source_length >= 1 && entry.source_length <= table->longest);
    Require(std::strlen(entry.source) == static_cast<size_t>(entry.source_length));
    Require(entry.target_length >= 0 && entry.target_length <= kUserDictMaxTarget);
    Require(std::strlen(reinterpret_cast<const char*>(entry.target)) == static_cast<size_t>(entry.target_length));
    const int32_t slot = entry.source_length - 1;
    Require(table->first[slot] <= i && i <= table->last[slot]);
    if (i > 0) {
      const EngTPPUserDictEntry& before = table->entries[i - 1];
      Require(before.source_length <= entry.source_length);
      if (before.source_length == entry.source_length) {
        const auto n = static_cast<uint32_t>(entry.source_length);
        const int32_t order = case_kind == 'I' ? zr_strncasecmp(before.source, entry.source, n)
                                               : zr_strncmp(before.source, entry.source, n);
        Require(order < 0);  // sorted, and no source twice
      }
    }
  }
}

void CheckSentence(const EngTPPSent& sentence, size_t length) {
  Require(sentence.word_count >= 0 && sentence.word_count <= kTppMaxWords);
  Require(sentence.consumed <= length);
  for (int32_t i = 0; i < sentence.word_count; ++i) {
    const EngTPPWord& word = sentence.words[i];
    Require(word.start <= word.end && word.end <= length);
    Require(std::memchr(word.text, '\0', sizeof word.text) != nullptr);
    Require(std::memchr(word.pron, '\0', sizeof word.pron) != nullptr);
  }
}

// Reads a text sentence by sentence with the dictionary attached.
void ReadText(EngTPPSent* sentence, const std::string& text) {
  size_t offset = 0;
  for (size_t sentences = 0; sentences <= text.size() + 1 && offset < text.size(); ++sentences) {
    Require(EngTPP_TextPreprocessing(text.c_str() + offset, sentence) == 1);
    CheckSentence(*sentence, text.size() - offset);
    if (sentence->consumed == 0) return;
    offset += sentence->consumed;
  }
  Require(offset >= text.size() || text.find('\0') != std::string::npos);
}

void UseDictionary(Data& data, EngTPPUserDict* dictionary) {
  CheckTable(dictionary->cs_table.get(), dictionary->cs_count, 'S');
  CheckTable(dictionary->ci_table.get(), dictionary->ci_count, 'I');
  Require(dictionary->cs_count + dictionary->ci_count > 0);
  EngTPP_AttachUserDict(data.sentence, dictionary);
  EngTPP_SetLoadUserDic(data.sentence);
  int32_t read = 0;
  for (const auto& [table, count] : {std::pair{dictionary->cs_table.get(), dictionary->cs_count},
                                     std::pair{dictionary->ci_table.get(), dictionary->ci_count}}) {
    for (int32_t i = 0; i < count && read < 8; ++i, ++read) {
      const std::string source = table->entries[i].source;
      Require(EngTPP_Search_UserDict_CS(dictionary, source.c_str(), 0) >= 0 ||
              EngTPP_Search_UserDict_CI(dictionary, source.c_str(), 0) >= 0);
      ReadText(data.sentence, "a " + source + "'s " + source + "-x, " + source + ". " + source);
    }
  }
  EngTPP_AttachUserDict(data.sentence, nullptr);
}

void CheckEntryChecks(const std::string& text) {
  const std::unique_ptr<char[]> source(new char[kCheckSourceSize]);
  const int32_t length = CheckSource(source.get(), text.c_str());
  Require(length < kCheckSourceSize);
  if (length > 0) Require(std::strlen(source.get()) == static_cast<size_t>(length));
  std::string pron = text;
  const int32_t phon = CheckPronString(pron.data());
  Require(phon <= 2 && phon >= -12);
  if (phon > 0) {
    uint8_t codes[kPronStringSize];
    ConvertPronString(codes, pron.c_str());
  }
  std::string alias = text;
  Require(CheckTargetString(alias.data()) >= -12);
}

// The converters get at most 511 bytes, as from the markup; the output is
// either tags or the content, NUL-terminated within its capacity.
void CheckPronunciationConverters(const std::string& text) {
  constexpr int32_t kCapacity = 1536;
  for (const auto convert : {qxml_pron, qxml_sampa_pron, qxml_worldbet_pron, qxml_ipa_pron, sapi5_pron}) {
    for (const char* word : {"", "word"}) {
      std::string ph = text.substr(0, 511);
      std::string content = word;
      std::unique_ptr<char[]> out(new char[kCapacity]);
      const int32_t result = convert(ph.data(), content.data(), out.get(), kCapacity);
      Require(result == 1 || result == -1);
      Require(std::memchr(out.get(), '\0', kCapacity) != nullptr);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static Data data;
  if (size < 2 || size > 16384) return 0;
  const uint8_t mode = bytes[0];
  const uint8_t key = bytes[1];
  std::string text(reinterpret_cast<const char*>(bytes + 2), size - 2);
  CheckEntryChecks(text.substr(0, text.find('\0')));
  CheckPronunciationConverters(text.substr(0, text.find('\0')));
  if ((mode & 1) != 0) {
    std::string wrapped = "usr";
    for (const char c : text) wrapped += static_cast<char>(static_cast<uint8_t>(c) + key);
    wrapped += static_cast<char>(key);
    wrapped += "usr";
    text = wrapped;
  }
  EngTPPUserDict* dictionary = nullptr;
  if ((mode & 2) != 0) {
    {
      std::ofstream out(data.path, std::ios::binary | std::ios::trunc);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    dictionary = EngTPP_Load_UserDict(data.path.c_str(), nullptr, -1);
  } else {
    dictionary = EngTPP_Load_UserDict(nullptr, text.data(), static_cast<int32_t>(text.size()));
  }
  if (dictionary != nullptr) UseDictionary(data, dictionary);
  EngTPP_Unload_UserDict(dictionary);
  return 0;
}
