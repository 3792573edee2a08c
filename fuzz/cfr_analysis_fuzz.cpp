// libFuzzer target: the French analyser over its fixture data, or over the
// real data (fuzz/real_data.h).
//
// The first byte chooses how the rest is read: as a sentence of Windows-1252
// words separated by blanks, each word's class letter and category taken from
// a control prefix "\x01<class2><category>" before it (the default), run
// through the whole analysis; as one word of any length for the one-word
// reading, the dictionary look-up, the key form and spelling (0xF0); or as a
// stored dictionary value (0xF1). Every pronunciation must stay within its
// 64 codes and hold only codes of its phone set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/runtime/language.h"
#include "fuzz/real_data.h"
#include "lang/cfr/analysis/g2p.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/analysis/word_pron.h"
#include "lang/cfr/case_folding.h"
#include "lib/cfr_analysis_fixture.h"
#include "lib/cfr_dict_writer.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace {

using namespace qx::cfr;

// The fixture data under the French file names and case tables, or the real
// data, loaded once.
struct Analyser {
  Analyser() {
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
    if (CFr_Tagger_Init(folder.c_str()) != 1) std::abort();
  }
  ~Analyser() {
    CFr_Tagger_Close();
    qx::SetLanguageForTesting(nullptr);
  }
  qx::LanguageTable french{};
  qx::test::TempDir dir;
};

Analyser& Instance() {
  static Analyser analyser;
  return analyser;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// A pronunciation within its field, of French codes and marks, or English
// ones when the word is English; of any codes when `any_codes`.
void CheckPron(const uint8_t* pron, bool english, bool any_codes = false) {
  const size_t length = strnlen(reinterpret_cast<const char*>(pron), kCfrPronSize);
  Check(length <= static_cast<size_t>(kCfrMaxPronLength));
  for (size_t i = 0; i < length && !any_codes; ++i) {
    const uint8_t code = pron[i];
    const bool mark = code == kPronWordBreak || code == kPronHyphenLink;
    Check(mark || (english ? code <= 69 : code <= CTA_PHONESETLEN));
  }
}

void CheckWord(const CFrTPPWord& word) {
  CheckPron(word.pron, word.english != 0);
  CheckPron(word.pre_liaison_pron, word.english != 0);
  const uint16_t liaison = word.liaison_phone;
  Check(liaison == 0 || liaison == Ph("T") || liaison == Ph("V") || liaison == Ph("Z"));
}

void Sentence(const uint8_t* data, size_t size) {
  auto sent = std::make_unique<CFrTPPSent>();
  size_t i = 0;
  while (i < size && sent->word_count < kCfrMaxWords) {
    while (i < size && data[i] == ' ') ++i;
    if (i >= size) break;
    CFrTPPWord& word = sent->words[sent->word_count++];
    word.class1 = 'A';
    word.class2 = 'D';
    word.category = kCategoryWord;
    if (data[i] == 0x01 && i + 2 < size) {
      word.class2 = static_cast<char>(data[i + 1]);
      word.category = data[i + 2] % 24;
      i += 3;
    }
    size_t length = 0;
    while (i < size && data[i] != ' ' && data[i] != 0) {
      if (length < kCfrTextSize - 1) word.text[length++] = static_cast<char>(data[i]);
      ++i;
    }
    if (i < size && data[i] == 0) ++i;
    word.text_length = static_cast<uint32_t>(length);
    word.boundary = length > 0 && word.text[length - 1] == '?' ? kBoundaryQuestion : kBoundaryNone;
    word.elision = std::strchr(word.text, '\'') != nullptr ? 1 : 0;
  }
  const int16_t words = sent->word_count;
  const int32_t result = CFr_TagAnal_Text(sent.get());
  Check(result == 1 || result == -1);
  Check(sent->word_count <= words);
  for (int w = 0; w < sent->word_count; ++w) CheckWord(sent->words[w]);
}

void OneWord(const uint8_t* data, size_t size) {
  const std::string word(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  uint8_t pron[kCfrPronSize];
  std::memset(pron, 0xEE, sizeof pron);
  const int32_t result = G2PAutomata(pron, word.c_str(), 'D');
  Check(result >= 0 && result <= 2);
  CheckPron(pron, false);
  GetPron4SpellOut(pron, word.c_str());
  CheckPron(pron, false);
  DictString value{};
  if (SearchTaggerDic(word.c_str(), &value, 0) == 1 || SearchTaggerDic(word.c_str(), &value, 1) == 1) {
    TaggerDicData entry{};
    Check(ParseTaggerDicData(&entry, value.text) == 1);
    CheckPron(entry.pron, entry.english != 0);
  }
  char key[kDictStringSize];
  const int32_t length = ConvertKeyWord(word.c_str(), key, sizeof key);
  Check(length >= -1 && length < kDictStringSize);
  char folded[2 * kCfrTextSize];
  Check(ConvertHighAlpha2Alpha(folded, sizeof folded, word.c_str()) < sizeof folded);
  CtaG2PWord g2p{};
  if (CTA_Split_Syllable(&g2p, word.c_str(), static_cast<int32_t>(word.size())) == 1) {
    Check(g2p.letter_count >= 0 && g2p.letter_count <= kG2PMaxLetters);
    Check(CTA_Grapheme2Phoneme(&g2p, nullptr) == 1);
    CheckPron(g2p.phones, false);
    Check(CTA_PostGrapheme2Phoneme(&g2p, nullptr) == 1);
    CheckPron(g2p.phones, false);
  }
}

void Value(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  TaggerDicData parsed{};
  Check(ParseTaggerDicData(&parsed, value.c_str()) == (value.empty() ? 0 : 1));
  CheckPron(parsed.pron, parsed.english != 0, parsed.english == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Instance();
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  ++data;
  --size;
  if (mode == 0xF0) {
    OneWord(data, size);
  } else if (mode == 0xF1) {
    Value(data, size);
  } else {
    Sentence(data, size);
  }
  return 0;
}
