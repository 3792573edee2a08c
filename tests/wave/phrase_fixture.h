// A call with a sentence of one phrase, its targets with their chosen units
// and a timing record: what phrase synthesis finds after unit selection.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/sentence_record.h"
#include "core/api/records.h"
#include "core/prosody/synth_sentence.h"
#include "core/wave/ip_unit.h"
#include "sync_test_util.h"
#include "synthesis_test_util.h"

namespace qx::test {

struct WordSpec {
  int32_t start;
  int32_t end;
  uint8_t symbol;               // boundary symbol after the word
  std::vector<uint8_t> phones;  // phone codes
  int32_t pause = -1;           // markup pause before the word, milliseconds
  int32_t speed = 100;
  int32_t pitch = 100;
  int32_t volume = 100;
};

struct TargetSpec {
  uint8_t word;
  uint8_t phone;
  uint8_t half;
  int32_t unit;  // chosen unit, -1 none
  UnitInfo info;
};

// A unit record of L left and R right samples (halves sharing a middle
// period of 2 x 60), at the given offsets.
inline UnitInfo MadeUpInfo(uint16_t left, uint16_t right, uint32_t audio_offset = 1000,
                           uint32_t pitch_mark_offset = 40) {
  UnitInfo info{};
  info.audio_offset = audio_offset;
  info.pitch_mark_offset = pitch_mark_offset;
  info.edge_value[0] = 50;
  info.edge_value[1] = 60;
  info.edge_value[2] = 70;
  info.left_samples = left;
  info.right_samples = right;
  info.compressed_length = 321;
  info.left_marks = 3;
  info.right_marks = 4;
  info.data_file = 2;
  return info;
}

class PhraseFixture {
 public:
  PhraseFixture()
      : sentence_(qx::test::NewSentence()),
        arrays_(std::make_unique<WordProsodyArrays>()),
        sync_(NewSyncInfo()) {
    AttachWordProsody(sentence_.get(), arrays_.get());
    call()->sentence = sentence_.get();
    call()->wave.sync_info = sync_.get();
    call()->cursor.final_pause = -1;
    call()->run_mode = 4;
    InitUnitSelectionWork(call()->selection, sentence_.get());
  }

  VariableTIB* call() { return t_.call(); }
  SynthesisWork& work() { return t_.work(); }
  CallUnderTest& output() { return t_; }
  SynthSentence& sentence() { return *sentence_; }
  SyncInfo& sync() { return *sync_; }

  // The sentence's words, all in one phrase.
  void SetWords(const std::vector<WordSpec>& words) {
    SynthSentence& s = *sentence_;
    s.word_count = static_cast<uint16_t>(words.size());
    s.phrase_count = 1;
    s.phrases[0] = SynthPhrase{0, static_cast<uint16_t>(words.size()), 0, s.words, s.syllables};
    s.current_phrase = 0;
    s.current_unit = 0;
    for (size_t w = 0; w < words.size(); ++w) {
      const WordSpec& spec = words[w];
      SynthWord& word = s.words[w];
      word.start = spec.start;
      word.end = spec.end;
      word.symbol = spec.symbol;
      word.phone_count = static_cast<uint8_t>(spec.phones.size());
      for (size_t k = 0; k < spec.phones.size(); ++k) {
        word.phones[k] = spec.phones[k];
        word.context[k].C = spec.phones[k];
      }
      arrays_->pause[w] = spec.pause;
      arrays_->speed[w] = spec.speed;
      arrays_->pitch[w] = spec.pitch;
      arrays_->volume[w] = spec.volume;
    }
  }

  // The phrase's targets with the units unit selection chose for them.
  void SetTargets(const std::vector<TargetSpec>& targets) {
    UnitSelectionWork& selection = *call()->selection;
    selection.target_count = static_cast<int32_t>(targets.size());
    for (size_t t = 0; t < targets.size(); ++t) {
      const TargetSpec& spec = targets[t];
      selection.targets[t] = SynthTarget{spec.word, 0, spec.phone, 0, spec.half, 0};
      selection.candidate_sets[t].units[0] = spec.unit;
      selection.candidate_sets[t].unit_count = 1;
      selection.best_path[t] = static_cast<int16_t>(spec.unit < 0 ? -1 : 0);
      selection.selected[t] = spec.info;
    }
  }

 private:
  CallUnderTest t_;
  qx::test::SentencePtr sentence_;
  std::unique_ptr<WordProsodyArrays> arrays_;
  SyncInfoPtr sync_;
};

}  // namespace qx::test
