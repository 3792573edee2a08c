// Test support of the prosody stages: sentences built from phone names, and a
// scripted front end that the language table reaches through its entry points.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/sentence_record.h"
#include "core/prosody/front_end.h"
#include "core/prosody/prosody_hooks.h"
#include "core/prosody/synth_sentence.h"
#include "core/prosody/word_records.h"
#include "core/runtime/language.h"
#include "lang/common/phone_set.h"
#include "support/test_language.h"

namespace qx::test {

// Pronunciation bytes from phone names: "#" is a word break mark, "-" a link
// mark and "TD" the flap as pronunciations give it ('M').
inline std::string Pron(std::string_view names) {
  std::string out;
  std::istringstream in{std::string(names)};
  std::string name;
  while (in >> name) {
    if (name == "#") {
      out += static_cast<char>(eng::kPronWordBreak);
    } else if (name == "-") {
      out += static_cast<char>(eng::kPronLink);
    } else if (name == "TD") {
      out += static_cast<char>(eng::kPronFlap);
    } else {
      const uint8_t code = eng::PhoneCodeOf(name);
      EXPECT_NE(code, 0) << name;
      out += static_cast<char>(code);
    }
  }
  return out;
}

// Phone names of a word's phones (allophones by their own names).
inline std::string PhoneNames(const SynthWord& word) {
  std::string out;
  for (int i = 0; i < word.phone_count; ++i) {
    if (i > 0) out += ' ';
    out += eng::kUsPhoneTables.pcPhonemeStr[word.phones[i]];
  }
  return out;
}

// One word of a scripted sentence.
struct ScriptWord {
  std::string text;
  std::string pron;  // phone names, as Pron takes them
  int32_t boundary = 0;
  uint32_t start = 0;
  uint32_t end = 0;
  int32_t category = 24;
  int32_t sayas_pause = -1;
  uint16_t analyser_flags = 1;
  uint8_t word_list_index = 0;
  uint8_t pos_class = 'G';
  uint16_t multiword = 0;
};

// A sentence as the scripted front end hands it out.
struct ScriptSentence {
  std::vector<ScriptWord> words = {};
  uint32_t consumed = 0;
  uint16_t wh_question = 0;
};

// A front end whose preprocessor returns scripted sentences one after the
// other; installed in a copy of the test language table while it lives. The
// per-call record the pipeline passes around is this object.
class ScriptedFrontEnd {
 public:
  explicit ScriptedFrontEnd(std::vector<ScriptSentence> script)
      : script_(std::move(script)), hooks_(CurrentProsodyHooks()), table_(CurrentLanguage()) {
    hooks_.text_preprocessing = &Preprocess;
    hooks_.read_sentence = &Read;
    table_.prosody_hooks = &hooks_;
    scoped_ = std::make_unique<ScopedLanguage>(table_);
  }

  void* record() { return this; }
  // Texts handed to the preprocessor, one per call.
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  static int32_t Preprocess(const char* text, void* preprocessor) {
    auto* self = static_cast<ScriptedFrontEnd*>(preprocessor);
    self->texts_.emplace_back(text);
    self->current_ = self->next_ < self->script_.size() ? &self->script_[self->next_++] : &self->empty_;
    self->prons_.clear();
    for (const ScriptWord& w : self->current_->words) self->prons_.push_back(Pron(w.pron));
    return 1;
  }

  static int32_t Read(const void* preprocessor, PreprocessedSentence* out) {
    const auto* self = static_cast<const ScriptedFrontEnd*>(preprocessor);
    const ScriptSentence& s = self->current_ != nullptr ? *self->current_ : self->empty_;
    out->word_count = static_cast<int32_t>(s.words.size());
    out->consumed = s.consumed;
    out->wh_question = s.wh_question;
    for (size_t i = 0; i < s.words.size() && i < kMaxPreprocessedWords; ++i) {
      const ScriptWord& w = s.words[i];
      PreprocessedWord& p = out->words[i];
      p.start = w.start;
      p.end = w.end;
      p.sayas_pause = w.sayas_pause;
      p.merged_parts = 1;
      p.analyser_flags = w.analyser_flags;
      p.multiword = w.multiword;
      p.class_letter1 = 'A';
      p.pos_class = w.pos_class;
      p.word_list_index = w.word_list_index;
      p.category = w.category;
      p.boundary = w.boundary;
      p.pos_list = kPosList;
      p.text = w.text.c_str();
      p.pronunciation = reinterpret_cast<const uint8_t*>(self->prons_[i].c_str());
    }
    return 1;
  }

  static constexpr uint8_t kPosList[4] = {255, 255, 255, 255};

  std::vector<ScriptSentence> script_;
  size_t next_ = 0;
  const ScriptSentence* current_ = nullptr;
  ScriptSentence empty_;
  std::vector<std::string> prons_;
  std::vector<std::string> texts_;
  ProsodyHooks hooks_;
  LanguageTable table_;
  std::unique_ptr<ScopedLanguage> scoped_;
};

// A zeroed sentence record with its per-word arrays attached (all -1 where
// -1 means none).
struct SentenceRecord {
  qx::test::SentencePtr sentence = qx::test::NewSentence();
  std::unique_ptr<WordProsodyArrays> arrays = std::make_unique<WordProsodyArrays>();

  SentenceRecord() {
    AttachWordProsody(sentence.get(), arrays.get());
    for (int i = 0; i < kWordProsodySlots; ++i) {
      arrays->pitch[i] = arrays->speed[i] = arrays->volume[i] = 100;
      arrays->pause[i] = arrays->breaks[i] = arrays->emotion[i] = -1;
    }
  }
  SynthSentence* operator->() { return sentence.get(); }
  SynthSentence& operator*() { return *sentence; }
};

// Runs the scripted front end's next sentence and builds the word records
// with the word count the front end gives.
inline int32_t BuildFromScript(ScriptedFrontEnd& front_end, SynthSentence* sentence) {
  RunTextPreprocessing("", front_end.record());
  PreprocessedSentence view;
  ReadPreprocessedSentence(front_end.record(), &view);
  ReserveSentenceWords(sentence, view.word_count);
  sentence->word_count = static_cast<uint16_t>(view.word_count);
  return GetPOSTagFromTP_ZR(sentence, front_end.record());
}

}  // namespace qx::test

#include "core/dict/cart_tree.h"
#include "core/runtime/file_layer.h"
#include "lib/tree_writer.h"
#include "support/byte_order.h"

namespace qx::test {

// A decision tree made from the tree writer's text form, freed with the owner.
class TestTree {
 public:
  TestTree(std::string_view text, int32_t feature_count) {
    SettleByteOrder();
    std::string bytes;
    std::string error;
    EXPECT_TRUE(tools::TreeTextToBytes(text, &bytes, &error)) << error;
    uint32_t position = 0;
    EXPECT_EQ(read_tree_data(&tree_, reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()), &position, feature_count, kCartAnyLeafWidth),
              1);
  }
  ~TestTree() { free_tree(&tree_); }
  TestTree(const TestTree&) = delete;
  TestTree& operator=(const TestTree&) = delete;

  const CartTree* get() const { return &tree_; }
  CartTree* get() { return &tree_; }

 private:
  CartTree tree_{};
};

// Text of a tree that answers `yes` when the features equal `values` one by
// one (set questions in a chain), else `no`.
inline std::string ChainTree(const std::vector<int>& values, const std::string& yes, const std::string& no) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    text += "feature " + std::to_string(i) + " in {" + std::to_string(values[i]) + "}\n";
  }
  text += yes + "\n";
  for (size_t i = 0; i < values.size(); ++i) text += no + "\n";
  return text;
}

}  // namespace qx::test
