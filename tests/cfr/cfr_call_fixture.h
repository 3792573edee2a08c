// Test support of the French stages: the French table in force, a call
// record with the core's and the French sentence records and a preprocessor
// sentence whose words a test writes by hand (text, pronunciation by phone
// name, boundary, English flag, liaison), a voice record with hand-made
// break and schwa trees.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/sentence_record.h"
#include "cfr/cfr_fixture.h"
#include "core/api/records.h"
#include "core/dict/cart_tree.h"
#include "core/dict/prosody_trees.h"
#include "lang/cfr/break_index.h"
#include "lang/cfr/cfr_language.h"
#include "lang/cfr/sentence.h"
#include "lib/tree_writer.h"

namespace qx::test::cfr {

// A hand-written preprocessor word.
struct WordSpec {
  std::string text;
  std::string pron;  // phone names ("#" word break, "-" hyphen link)
  uint32_t boundary = kBoundaryNone;
  bool english = false;       // pron holds English codes (by CMU name)
  uint16_t liaison = 0;
  std::string pre_liaison = {};
  int32_t pause = -1;
  bool english_word = false;  // said as an English word, in French phones
};

// English codes of CMU names.
inline std::string EngPron(std::string_view names) {
  std::string out;
  std::istringstream in{std::string(names)};
  std::string name;
  while (in >> name) {
    int code = 0;
    for (int i = 0; i < eng::CMUPHONESETLEN; ++i) {
      if (name == eng::CMUPHONESET[i]) code = i + 1;
    }
    EXPECT_NE(code, 0) << name;
    out += static_cast<char>(code);
  }
  return out;
}

// A scalar tree from its text form, read back.
inline CartTree ReadTree(const std::string& text, int32_t features) {
  SettleByteOrder();
  TempDir dir;
  std::string error;
  const std::string path = dir.File("t.tree3");
  EXPECT_TRUE(tools::WriteTreeFile(text, path, &error)) << error;
  CartTree tree{};
  std::string name = path;
  EXPECT_EQ(read_tbm(&tree, name.data(), features), 1);
  return tree;
}

inline std::string ConstantTree(int features, int value) {
  return "tree features " + std::to_string(features) + "\n  leaf " + std::to_string(value) + "\n";
}

class CfrCall {
 public:
  CfrCall()
      : language_(qx::cfr::FrenchLanguage()),
        call_(std::make_unique<VariableTIB>()),
        core_(qx::test::NewSentence()),
        french_(std::make_unique<qx::cfr::CfrSentence>()),
        tpp_(std::make_unique<CFrTPPSent>()),
        common_(std::make_unique<CommonTIB>()),
        voice_(std::make_unique<FixedTIB>()),
        schwa_(std::make_unique<CartTree>()) {
    call_->sentence = core_.get();
    AttachWordProsody(core_.get(), &call_->word_prosody);
    call_->language_sentence = french_.get();
    call_->preprocessor = tpp_.get();
    call_->cursor.first_sentence = 1;
    call_->call_pause = -1;
    for (int w = 0; w < kWordProsodySlots; ++w) {
      call_->word_prosody.pause[w] = -1;
      call_->word_prosody.breaks[w] = -1;
      call_->word_prosody.emotion[w] = -1;
      call_->word_prosody.pitch[w] = call_->word_prosody.speed[w] = call_->word_prosody.volume[w] = 100;
    }
    voice_->common = common_.get();
    voice_->settings.comma_pause = 200;
    voice_->settings.sentence_pause = 687;
    common_->language_common = schwa_.get();
  }
  ~CfrCall() {
    qx::FreeSynthesisUnits(&call_->wave);
    free_tree(&common_->bi_tree);
    free_tree(schwa_.get());
  }
  CfrCall(const CfrCall&) = delete;
  CfrCall& operator=(const CfrCall&) = delete;

  VariableTIB* call() { return call_.get(); }
  FixedTIB* voice() { return voice_.get(); }
  ::SynthSentence& core() { return *core_; }
  qx::cfr::CfrSentence& french() { return *french_; }
  CFrTPPSent& tpp() { return *tpp_; }
  ::SynthWord& word(int w) { return core_->words[w]; }
  void SetBreakTree(const std::string& text) {
    free_tree(&common_->bi_tree);
    common_->bi_tree = ReadTree(text, 11);
  }
  void SetSchwaTree(const std::string& text) {
    free_tree(schwa_.get());
    *schwa_ = ReadTree(text, 5);
  }

  // Writes the words as the preprocessor's sentence and the word records.
  void SetWords(const std::vector<WordSpec>& words) {
    *tpp_ = CFrTPPSent{};
    tpp_->word_count = static_cast<int16_t>(words.size());
    core_->word_count = static_cast<uint16_t>(words.size());
    uint32_t at = 0;
    for (size_t w = 0; w < words.size(); ++w) {
      const WordSpec& spec = words[w];
      CFrTPPWord& word = tpp_->words[w];
      std::snprintf(word.text, sizeof word.text, "%s", spec.text.c_str());
      const std::string pron = spec.english ? EngPron(spec.pron) : Pron(spec.pron);
      std::snprintf(reinterpret_cast<char*>(word.pron), sizeof word.pron, "%s", pron.c_str());
      const std::string pre = Pron(spec.pre_liaison);
      std::snprintf(reinterpret_cast<char*>(word.pre_liaison_pron), sizeof word.pre_liaison_pron, "%s", pre.c_str());
      word.boundary = spec.boundary;
      word.english = spec.english ? 1 : 0;
      word.english_word = spec.english || spec.english_word ? 1 : 0;
      word.liaison_phone = spec.liaison;
      word.pause = spec.pause;
      word.start = at;
      word.end = at + static_cast<uint32_t>(spec.text.size());
      at = word.end + 1;
      core_->words[w] = ::SynthWord{};
      core_->words[w].start = static_cast<int32_t>(word.start);
      core_->words[w].end = static_cast<int32_t>(word.end) - 1;
    }
    ASSERT_EQ(qx::cfr::GetPOSTagFromTP_ZR(core_.get(), tpp_.get()), 1);
  }

  int32_t Predict() { return qx::cfr::Predict_BreakIndex(voice_.get(), call_.get()); }

  // The boundary symbols of the words.
  std::string Symbols() const {
    std::string out;
    for (int w = 0; w < core_->word_count; ++w) out += static_cast<char>(core_->words[w].symbol);
    return out;
  }
  // The phone names of word w.
  std::string Phones(int w) const {
    std::string out;
    const ::SynthWord& word = core_->words[w];
    for (int i = 0; i < word.phone_count; ++i) {
      if (i > 0) out += ' ';
      out += pcPhonemeStr[word.phones[i]];
    }
    return out;
  }

 private:
  ScopedLanguage language_;
  std::unique_ptr<VariableTIB> call_;
  qx::test::SentencePtr core_;
  std::unique_ptr<qx::cfr::CfrSentence> french_;
  std::unique_ptr<CFrTPPSent> tpp_;
  std::unique_ptr<CommonTIB> common_;
  std::unique_ptr<FixedTIB> voice_;
  std::unique_ptr<CartTree> schwa_;
};

}  // namespace qx::test::cfr
