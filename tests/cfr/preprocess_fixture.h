// Test support of the French preprocessor: a sentence record run over
// Windows-1252 text with the analyser's fixture dictionary loaded, and the
// words of a sentence as one string.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cfr/cfr_fixture.h"
#include "lang/cfr/preprocess/preprocessor.h"
#include "lang/cfr/preprocess/tpp_record.h"

namespace qx::test::cfr {

struct SentFreer {
  void operator()(CFrTPPSent* sent) const { FreeCFrTPPSent(sent); }
};
using SentPtr = std::unique_ptr<CFrTPPSent, SentFreer>;

inline SentPtr NewSent() { return SentPtr(CreateCFrTPPSent()); }

// The words' texts joined by '|'.
inline std::string Words(const CFrTPPSent& sent) {
  std::string out;
  for (int i = 0; i < sent.word_count; ++i) {
    if (i > 0) out += '|';
    out += sent.words[i].text;
  }
  return out;
}

// The first sentence of `text`.
inline SentPtr FirstSentence(const std::string& text, CFrTPPUserDict* dictionary = nullptr) {
  SentPtr sent = NewSent();
  sent->user_dict = dictionary;
  CFrTPP_TextPreprocessing(text.c_str(), sent.get());
  return sent;
}

// Every sentence of `text`, each as its words, joined by " / ".
inline std::string Sentences(const std::string& text, CFrTPPUserDict* dictionary = nullptr) {
  SentPtr sent = NewSent();
  sent->user_dict = dictionary;
  std::string out;
  size_t at = 0;
  for (int guard = 0; guard < 1000; ++guard) {
    CFrTPP_TextPreprocessing(text.c_str() + at, sent.get());
    if (sent->consumed == 0) break;
    if (sent->word_count > 0) {
      if (!out.empty()) out += " / ";
      out += Words(*sent);
    }
    at += sent->consumed;
  }
  return out;
}

// The words the recognisers write for a text, before the analyser runs
// (which files number words under a category of their own).
inline SentPtr Recognised(const std::string& text) {
  SentPtr sent = NewSent();
  TextPreprocessing(sent.get(), text.c_str());
  return sent;
}

// The words of one category with their spans: "trois@0-1|quarts@2-3".
inline std::string Entity(const CFrTPPSent& sent, uint32_t category) {
  std::string out;
  for (int i = 0; i < sent.word_count; ++i) {
    const CFrTPPWord& word = sent.words[i];
    if (word.category != category) continue;
    if (!out.empty()) out += '|';
    out.append(word.text).append("@").append(std::to_string(word.start)).append("-").append(std::to_string(word.end));
  }
  return out;
}

}  // namespace qx::test::cfr
