// Test support of the Korean front end: a call record with the core's and
// the Korean sentence records and a preprocessor record whose words a test
// writes by hand (text, pronunciation, morphemes, reading codes), a voice
// record with a hand-made break tree, and small trees from their text form.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/sentence_record.h"
#include "core/api/records.h"
#include "core/dict/cart_tree.h"
#include "core/dict/prosody_trees.h"
#include "kor/kor_fixture.h"
#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/front_end.h"
#include "lang/kor/kor_language.h"
#include "lang/kor/phone_codes.h"
#include "lang/kor/preprocess/kortpp.h"
#include "lang/kor/sentence_records.h"
#include "lib/tree_writer.h"

namespace qx::test::kor {

// A morpheme of a hand-written word: its text (UTF-8) and tag name.
struct Morph {
  const char* utf8;
  const char* tag;
};

// A hand-written preprocessor word.
struct WordSpec {
  const char* text;           // UTF-8
  const char* pronunciation;  // UTF-8 Hangul; empty: the text
  std::vector<Morph> morphemes;
  std::vector<uint16_t> codes = {};  // reading codes of the text's bytes (missing: 0)
  std::string boundary = {};         // per syllable
};

// A scalar tree from its text form (the tree writer's), read back.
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

// A tree of one leaf.
inline std::string ConstantTree(int features, int value) {
  std::string text = "tree features ";
  text.append(std::to_string(features));
  text.append("\n  leaf ");
  text.append(std::to_string(value));
  text.push_back('\n');
  return text;
}

// A Korean sentence record with room for a sentence at the record's limits,
// its blocks freed with it.
struct FreeKorSentence {
  void operator()(qx::kor::SynthSentence* sentence) const {
    qx::kor::FreeKorSentenceStorage(sentence);
    delete sentence;
  }
};
using KorSentence = std::unique_ptr<qx::kor::SynthSentence, FreeKorSentence>;
inline KorSentence NewKorSentence() {
  KorSentence sentence(new qx::kor::SynthSentence{});
  constexpr int32_t kTextBytes = qx::kor::kMaxWords * 64;
  EXPECT_TRUE(qx::kor::ReserveKorSentence(sentence.get(), qx::kor::kMaxWords, qx::kor::kMaxSentenceSyllables, kTextBytes));
  return sentence;
}

class KorCall {
 public:
  KorCall()
      : call_(std::make_unique<VariableTIB>()),
        core_(qx::test::NewSentence()),
        korean_(NewKorSentence()),
        tpp_(qx::kor::CreateKortppStruct(), qx::kor::FreeKortppStruct),
        common_(std::make_unique<CommonTIB>()),
        voice_(std::make_unique<FixedTIB>()) {
    call_->sentence = core_.get();
    AttachWordProsody(core_.get(), &call_->word_prosody);
    call_->language_sentence = korean_.get();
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
    voice_->settings.speed = 100;
    voice_->settings.pitch = 100;
    voice_->settings.volume = 100;
    voice_->settings.emphasis = 0;
    voice_->settings.sentence_pause = 687;
    voice_->settings.comma_pause = 200;
  }
  ~KorCall() {
    qx::FreeSynthesisUnits(&call_->wave);
    free_tree(&common_->bi_tree);
    ::unload_trees(&voice_->db.trees);
  }
  KorCall(const KorCall&) = delete;
  KorCall& operator=(const KorCall&) = delete;

  VariableTIB* call() { return call_.get(); }
  FixedTIB* voice() { return voice_.get(); }
  ::SynthSentence& core() { return *core_; }
  qx::kor::SynthSentence& korean() { return *korean_; }
  qx::kor::KortppStruct& tpp() { return *tpp_; }
  qx::kor::SynthWord& word(int w) { return korean_->words[w]; }
  void SetBreakTree(const std::string& text) {
    free_tree(&common_->bi_tree);
    common_->bi_tree = ReadTree(text, 12);
  }

  // Writes the words as the preprocessor's sentence, one blank between them
  // in the text (touching when `touching`), and the core's word spans.
  void SetWords(const std::vector<WordSpec>& words, bool touching = false) {
    int32_t at = 0;
    tpp_->word_count = static_cast<int32_t>(words.size());
    core_->word_count = static_cast<uint16_t>(words.size());
    for (size_t w = 0; w < words.size(); ++w) {
      const WordSpec& spec = words[w];
      qx::kor::KortppWord& word = tpp_->words[w];
      word = qx::kor::KortppWord{};
      const std::string text = Cp949(spec.text);
      std::snprintf(word.text, sizeof word.text, "%s", text.c_str());
      const std::string johab = Johab(spec.pronunciation[0] != '\0' ? spec.pronunciation : spec.text);
      std::snprintf(word.johab, sizeof word.johab, "%s", johab.c_str());
      EXPECT_GE(qx::kor::jh2bytes(johab.c_str(), word.jamo, sizeof word.jamo), 0);
      word.morpheme_count = static_cast<int32_t>(spec.morphemes.size());
      for (size_t m = 0; m < spec.morphemes.size(); ++m) {
        std::snprintf(word.morphemes[m], sizeof word.morphemes[m], "%s", Cp949(spec.morphemes[m].utf8).c_str());
        word.tags[m] = qx::kor::TagIdx(spec.morphemes[m].tag);
      }
      for (size_t i = 0; i < spec.codes.size() && i < std::size(word.codes); ++i) word.codes[i] = spec.codes[i];
      std::snprintf(word.boundary, sizeof word.boundary, "%s", spec.boundary.c_str());
      word.forced_break = -1;
      word.start = at;
      word.end = at + static_cast<int32_t>(text.size()) - 1;
      core_->words[w].start = word.start;
      core_->words[w].end = word.end;
      at = word.end + (touching ? 1 : 2);
    }
  }

 private:
  std::unique_ptr<VariableTIB> call_;
  qx::test::SentencePtr core_;
  KorSentence korean_;
  std::unique_ptr<qx::kor::KortppStruct, void (*)(qx::kor::KortppStruct*)> tpp_;
  std::unique_ptr<CommonTIB> common_;
  std::unique_ptr<FixedTIB> voice_;
};

// The Korean table in force for a suite.
class KoreanTableSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SettleByteOrder();
    language_ = new ScopedLanguage(qx::kor::KoreanLanguage());
  }
  static void TearDownTestSuite() {
    delete language_;
    language_ = nullptr;
  }
  static inline ScopedLanguage* language_ = nullptr;
};

}  // namespace qx::test::kor
