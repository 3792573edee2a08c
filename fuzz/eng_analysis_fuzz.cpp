// libFuzzer target: the English analyser over its fixture dictionaries, or
// over the real US or British dictionaries (fuzz/real_data.h).
//
// Most inputs are sentences: words separated by blanks, each word optionally
// led by one attribute byte below 0x20 that sets its boundary mark and its
// kind (plain, spelled, a user-dictionary word with a given pronunciation and
// a clitic, or a word with a given part of speech). The words go through the
// whole analysis; every result must then lie within its fields and name a
// word of the sentence. Inputs whose first byte is 0xF0 or above feed the
// rest to one of the data readers instead: a pronunciation-dictionary value,
// an exception dictionary, a text dictionary, or letter-to-sound and the
// word-pronunciation routines on a single word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "fuzz/real_data.h"
#include "lang/bre/bre_language.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/exception_dict.h"
#include "lang/eng/analysis/spell_out.h"
#include "lang/eng/analysis/split_words.h"
#include "lang/eng/analysis/suffix.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/common/text_dict.h"
#include "lib/eng_analysis_fixture.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace {

using namespace qx::eng;

// The fixture dictionaries or the real ones, loaded once; freed (and the
// fixtures' folder removed) when the process exits. The British data is read
// under the British table, the rest under the test table.
struct Analyser {
  Analyser() {
    if (qx::fuzz::BritishData()) qx::SetLanguageForTesting(&qx::bre::BritishLanguage());
    qx::test::SettleByteOrder();
    std::string error;
    std::string folder = qx::fuzz::RealDictFolder(qx::CurrentLanguage().dict_folder);
    if (folder.empty()) {
      folder = dir.path();
      if (!qx::tools::WriteEngAnalysisData(dir.path(), qx::tools::FixtureEngAnalysisData(), &error)) std::abort();
    }
    if (Eng_Tagger_Init(folder.c_str()) != 1) std::abort();
    tagger = CreateTaggerStruct();
    init_bcache_node(&tpp_cache);
  }
  ~Analyser() {
    FreeTaggerStruct(tagger);
    Eng_Tagger_Close();
    qx::SetLanguageForTesting(nullptr);
  }
  qx::test::TempDir dir;
  EngTaggerStruct* tagger = nullptr;
  BCache tpp_cache{};
};

constexpr int32_t kBoundaries[8] = {kBoundaryNoMark, kBoundaryLineBreak, kBoundaryPeriod, kBoundaryQuestionMark,
                                    kBoundaryExclamation, kBoundaryComma, kBoundaryHyphen, kBoundaryCommaBeforeToo};

void CheckPron(const uint8_t* pron) {
  if (EtaLength(pron, kEtaPronSize) > kEtaMaxPronLength) std::abort();
}

std::vector<EngTPPWord> Words(std::string_view text) {
  std::vector<EngTPPWord> words;
  uint32_t offset = 0;
  size_t at = 0;
  while (at < text.size() && words.size() < static_cast<size_t>(kTppMaxWords)) {
    const size_t end = std::min(text.find(' ', at), text.size());
    std::string_view token = text.substr(at, end - at);
    at = end + 1;
    EngTPPWord word{};
    word.sayas_pause = -1;
    word.class1 = 'A';
    word.class2 = 'D';
    word.pos_list[0] = kTppNoPos;
    if (!token.empty() && static_cast<uint8_t>(token[0]) < 0x20) {
      const auto attribute = static_cast<uint8_t>(token[0]);
      token.remove_prefix(1);
      word.boundary = kBoundaries[attribute & 7];
      switch ((attribute >> 3) & 3) {
        case 1:
          word.class2 = 'S';
          break;
        case 2: {
          word.class1 = 'U';
          word.class2 = 'Y';
          // Given phones from the text's bytes, and a clitic at its apostrophe.
          for (size_t k = 0; k < token.size() && k < static_cast<size_t>(kTppPronSize - 1); ++k) {
            word.pron[k] = static_cast<uint8_t>(static_cast<uint8_t>(token[k]) % 69 + 1);
          }
          const size_t apostrophe = token.find('\'');
          if (apostrophe != std::string_view::npos) {
            word.clitic_offset = static_cast<int32_t>(apostrophe);
            word.clitic_length = static_cast<int32_t>(token.size() - apostrophe);
          }
          break;
        }
        case 3:
          word.class2 = 'X';
          word.pos_list[0] = static_cast<uint8_t>((attribute * 7) % 48);
          break;
        default:
          break;
      }
    }
    const int32_t length = EtaCopy(word.text, kTppTextSize, token);
    word.text_length = static_cast<uint32_t>(length);
    word.start = offset;
    word.end = offset + static_cast<uint32_t>(length);
    offset = word.end + ((words.size() % 3 == 0) ? 1 : 0);  // some words touch the next
    words.push_back(word);
  }
  return words;
}

void AnalyseSentence(Analyser& analyser, std::string_view text) {
  std::vector<EngTPPWord> words = Words(text);
  const auto count = static_cast<int32_t>(words.size());
  EngTaggerStruct* tagger = analyser.tagger;
  Eng_TagAnal_Text(tagger, words.data(), count, 1, &analyser.tpp_cache);
  const EtaResultList& results = tagger->results;
  if (results.count < 0 || results.count > kEtaMaxNodes || results.count != tagger->node_count) std::abort();
  if (results.wh_flag > 1) std::abort();
  for (int32_t i = 0; i < results.count; ++i) {
    const EtaPronResult& result = results.items[i];
    if (result.word_index >= count) std::abort();
    if (i > 0 && result.word_index < results.items[i - 1].word_index) std::abort();
    if (EtaLength(result.text, kEtaTextSize) > kEtaMaxTextLength) std::abort();
    CheckPron(result.pron);
  }
}

void Readers(Analyser& analyser, uint8_t mode, const uint8_t* data, size_t size) {
  switch (mode & 3) {
    case 0: {  // a stored value of the pronunciation dictionary
      std::string value(reinterpret_cast<const char*>(data), std::min<size_t>(size, 199));
      TaggerDicData parsed;
      ParseTaggerDicData(&parsed, value.c_str());
      if (parsed.count < 0 || parsed.count > kDictMaxProns) std::abort();
      for (const auto& pron : parsed.prons) CheckPron(pron);
      break;
    }
    case 1: {  // an exception dictionary
      ExceptionDic* dictionary = ParseExceptionDic(data, static_cast<uint32_t>(size));
      if (dictionary != nullptr) {
        SearchExceptionDicIn(dictionary, "new-york", 2);
        SearchExceptionDicIn(dictionary, "a", static_cast<int32_t>(dictionary->last));
      }
      FreeExceptionDicRecord(dictionary);
      break;
    }
    case 2: {  // a text dictionary in memory (the first byte picks kind and count)
      if (size < 1) break;
      auto* buffer = static_cast<char*>(ExternCalloc(static_cast<uint32_t>(size) + 2, 1));
      std::memcpy(buffer, data + 1, size - 1);
      const int32_t count = (data[0] & 0x80) != 0 ? -1 : data[0];
      TextDic* dictionary = MakeTextDic(buffer, static_cast<uint32_t>(size - 1), count, (data[0] & 1) ? 'M' : 'L', 'I');
      if (dictionary != nullptr) {
        for (int32_t k = 0; k < dictionary->count; ++k) BinSearchTextDic(dictionary, dictionary->Key(k));
        SortTextDic(dictionary);
      }
      FreeTextDic(dictionary);
      break;
    }
    default: {  // one word through the word-pronunciation routines
      const std::string word(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64));
      if (word.find('\0') != std::string::npos) break;
      uint8_t pron[kEtaPronSize] = {};
      uint16_t flags = 0;
      IsAtmtTarget(word.c_str());
      G2PAutomata(pron, word.c_str(), &flags);
      CheckPron(pron);
      G2PAutomata4HyphenLinkedWord(pron, word.c_str(), &flags);
      CheckPron(pron);
      GetPron4SpellOut(pron, word.c_str(), &flags);
      CheckPron(pron);
      GetPron4LinkedWord(pron, word.c_str(), 1, &flags, analyser.tagger, -1);
      CheckPron(pron);
      GetPronByAnalSuffix(pron, word.c_str(), &flags, analyser.tagger);
      CheckPron(pron);
      GetPron4MixedCase(pron, word.c_str(), &flags, analyser.tagger, -1);
      CheckPron(pron);
      GetPron4AposSuffix(pron, word.c_str(), 0, &flags, analyser.tagger, -1);
      CheckPron(pron);
      GetPron4AposEnding(pron, word.c_str(), &flags, analyser.tagger);
      CheckPron(pron);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Analyser analyser;
  if (size == 0 || size > 4096) return 0;
  if (data[0] >= 0xF0) {
    Readers(analyser, data[0], data + 1, size - 1);
  } else {
    AnalyseSentence(analyser, std::string_view(reinterpret_cast<const char*>(data), size));
  }
  return 0;
}
