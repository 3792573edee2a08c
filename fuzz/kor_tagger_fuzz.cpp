// libFuzzer target: the Korean tagger over its fixture dictionary, or over
// the real one (fuzz/real_data.h).
//
// The first byte chooses how the rest is read: as CP949 text, converted to
// Johab and classed as the Korean preprocessor classes it (the default); as
// raw bytes for the text with the same number of raw bytes for its classes
// (first byte 0xF0); as text whose classes the tagger derives itself (0xF1);
// as input to the code converters (0xF2); or as CP949 text handed to the
// preprocessor's sentence entry, sentence after sentence (0xF3). Every
// tagging must either fail or read out eojeols whose morphemes and boundary
// strings lie within their slots, and pronounce them within their blocks; a
// failure must leave the error analysis working.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/runtime/language.h"
#include "fuzz/real_data.h"
#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/tagger.h"
#include "lang/kor/analysis/tagger_dict.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lib/kor_dict_writer.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace {

using namespace qx::kor;

// The fixture dictionary under the Korean file names, or the real one,
// loaded once.
struct Tagger {
  Tagger() {
    qx::test::SettleByteOrder();
    korean = qx::CurrentLanguage();
    korean.hash_dbs[0] = qx::tools::kKorTaggerDictFiles;
    qx::SetLanguageForTesting(&korean);
    std::string error;
    std::string folder = qx::fuzz::RealDictFolder("dict-kor");
    if (folder.empty()) {
      folder = dir.path();
      if (!qx::tools::WriteKorDict(qx::tools::FixtureKorPronDictText(), dir.path(), error)) std::abort();
    }
    if (Kor_Tagger_Init(folder.c_str()) != 1) std::abort();
    record = CreateTaggerStruct();
    result = CreateTaggerResult();
    tpp = CreateKortppStruct();
    if (record == nullptr || result == nullptr || tpp == nullptr) std::abort();
  }
  ~Tagger() {
    FreeTaggerStruct(record);
    FreeTaggerResult(result);
    FreeKortppStruct(tpp);
    Kor_Tagger_Close();
    qx::SetLanguageForTesting(nullptr);
  }
  qx::LanguageTable korean{};
  qx::test::TempDir dir;
  KorTaggerStruct* record = nullptr;
  KorTaggerResult* result = nullptr;
  KortppStruct* tpp = nullptr;
};

Tagger& Instance() {
  static Tagger tagger;
  return tagger;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckResult(const KorTaggerResult& result) {
  Check(result.count >= 0 && result.count <= kMaxEojeols);
  for (int32_t e = 0; e < result.count; ++e) {
    const EojeolAnalysis& analysis = result.analysis[e];
    Check(analysis.count >= 1 && analysis.count <= kMaxPath);
    Check(strnlen(analysis.boundary, sizeof analysis.boundary) < sizeof analysis.boundary);
    for (int32_t m = 0; m < analysis.count; ++m) {
      Check(strnlen(analysis.morphs[m], kMorphSlotSize) < static_cast<size_t>(kMorphSlotSize));
      Check(TagIndex(analysis.tags[m]) >= 0);
    }
  }
}

void CheckPronunciations(const KorTaggerResult& result) {
  for (int32_t e = 0; e < result.count; ++e) {
    const EojeolPronunciation& p = result.pronunciation[e];
    Check(strnlen(p.jamo, sizeof p.jamo) < sizeof p.jamo);
    Check(strnlen(p.johab, sizeof p.johab) < sizeof p.johab);
  }
}

void TagAndReadOut(Tagger& tagger, const std::string& text, int32_t tagged) {
  if (tagged == 1 && GetTextAnalysis(tagger.record, tagger.result) == 1) {
    CheckResult(*tagger.result);
    if (GetPhonemeString(tagger.result, tagger.record) == 1) {
      CheckPronunciations(*tagger.result);
      return;
    }
  }
  Check(GetErrorTa(tagger.record, tagger.result, text.c_str()) == 1);
  CheckResult(*tagger.result);
  if (GetErrorPhon(tagger.result, tagger.record) == 1) CheckPronunciations(*tagger.result);
}

// The preprocessor's sentence entry over the whole text: every sentence takes
// some bytes, and its words lie in the text.
void Sentences(Tagger& tagger, const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  size_t at = 0;
  while (at < text.size()) {
    KorTPP_TextPreProcessing(text.c_str() + at, tagger.tpp, 0);
    const KortppStruct& tpp = *tagger.tpp;
    Check(tpp.consumed > 0 && static_cast<size_t>(tpp.consumed) <= text.size() - at);
    Check(tpp.word_count >= 0 && tpp.word_count <= kMaxTppWords);
    for (int32_t w = 0; w < tpp.word_count; ++w) {
      const KortppWord& word = tpp.words[w];
      Check(word.start >= 0 && word.start <= word.end && word.end < tpp.consumed);
      Check(strnlen(word.jamo, sizeof word.jamo) < sizeof word.jamo);
      Check(word.morpheme_count >= 0 && word.morpheme_count <= kMaxTppMorphemes);
    }
    at += static_cast<size_t>(tpp.consumed);
  }
}

// CP949 text to Johab as the preprocessor hands it over, with its classes.
void FromCp949(const uint8_t* data, size_t size, std::string& johab, std::string& classes) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = data[i];
    if (byte == 0) continue;
    if ((byte & 0x80) != 0 && i + 1 < size && data[i + 1] != 0) {
      const uint16_t code = Cp949ToJohab(static_cast<uint16_t>(byte << 8 | data[i + 1]));
      ++i;
      if (code == 0) continue;
      johab += static_cast<char>(code >> 8);
      johab += static_cast<char>(code & 0xFF);
      classes += "HH";
      continue;
    }
    johab += static_cast<char>(byte);
    classes += byte == ' ' ? 'S' : byte >= '0' && byte <= '9' ? 'N' : byte == '.' ? '.' : CharTag(byte);
  }
}

void Converters(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  char out[kHanTextSize];
  char wide[kHanTextSize * 4];
  jh2kimmo(text.c_str(), wide, sizeof wide);
  kimmo2jh(text.c_str(), out, sizeof out);
  ks(text.c_str(), out, sizeof out, 1);
  ks(text.c_str(), out, sizeof out, 0);
  ks2kimmo(text.c_str(), out, sizeof out);
  kimmo2ks(text.c_str(), out, sizeof out);
  jh2bytes(text.c_str(), wide, sizeof wide);
  mkjohab(text.c_str(), out, sizeof out);
  jh2syllable(text.c_str(), wide, sizeof wide);
  syllable2ks(text.c_str(), out, sizeof out);
  encodejohab(text.c_str(), wide, sizeof wide, text.c_str());
  KorDicField fields[kMaxDicFields];
  SplitStr(fields, text.c_str());
  PreMorph morphs[kMaxPreMorphs];
  char marks[2];
  DecodePreMor(morphs, text.c_str(), marks);
  char key[kKorKeySize];
  KimmoEncryption(text.c_str(), key, sizeof key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tagger& tagger = Instance();
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  ++data;
  --size;
  if (mode == 0xF2) {
    Converters(data, size);
    return 0;
  }
  if (mode == 0xF3) {
    Sentences(tagger, data, size);
    return 0;
  }
  std::string text;
  std::string classes;
  int32_t tagged;
  if (mode == 0xF0) {
    const size_t half = size / 2;
    for (size_t i = 0; i < half; ++i) {
      if (data[i] == 0 || data[half + i] == 0) break;
      text += static_cast<char>(data[i]);
      classes += static_cast<char>(data[half + i]);
    }
    tagged = MAT_TAG(text.c_str(), classes.c_str(), tagger.record);
  } else if (mode == 0xF1) {
    text.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    tagged = MAT(text.c_str(), tagger.record);
  } else {
    FromCp949(data, size, text, classes);
    tagged = MAT_TAG(text.c_str(), classes.c_str(), tagger.record);
  }
  Check(tagged == 1 || tagged == -1);
  TagAndReadOut(tagger, text, tagged);
  return 0;
}
