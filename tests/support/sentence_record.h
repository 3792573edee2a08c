// A sentence record as the tests build it: zero, with room for all the words
// and syllables a sentence may hold (so that a test may write any of them),
// and its blocks freed with it.
#pragma once

#include <memory>

#include "core/prosody/synth_sentence.h"

namespace qx::test {

struct SentenceDeleter {
  void operator()(SynthSentence* sentence) const {
    FreeSentenceStorage(sentence);
    delete sentence;
  }
};
using SentencePtr = std::unique_ptr<SynthSentence, SentenceDeleter>;

inline SentencePtr NewSentence() {
  SentencePtr sentence(new SynthSentence{});
  ReserveSentenceWords(sentence.get(), kMaxSentenceWords);
  ReserveSentenceSyllables(sentence.get(), kMaxSentenceSyllables);
  return sentence;
}

}  // namespace qx::test
