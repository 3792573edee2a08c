// Test support of the entity readers: a text read by the preprocessor, each
// word written as "text:letters:category@start-end", with "/boundary" when
// it has one, joined by "|". The span is the client text the word covers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "preprocess_fixture.h"

namespace qx::test::eng {

class EntityReaders : public PreprocessorSuite {
 protected:
  struct Case {
    const char* text;
    const char* words;
  };

  std::string Spans(std::string_view text) {
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) {
        if (!out.empty()) out += '|';
        out += word.text;
        out += ':';
        out += static_cast<char>(word.class1);
        out += static_cast<char>(word.class2);
        out += ':' + std::to_string(word.category) + '@' + std::to_string(word.start) + '-' +
               std::to_string(word.end);
        if (word.boundary != 0) out += '/' + std::to_string(word.boundary);
      }
    }
    return out;
  }

  // The words of every sentence, with boundaries ("Note/1|this").
  std::string Words(std::string_view text) {
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      if (!out.empty()) out += '|';
      out += Joined(sentence);
    }
    return out;
  }

  void ExpectSpans(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Spans(c.text), c.words) << c.text;
  }
  void ExpectWords(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
  }
};

}  // namespace qx::test::eng
