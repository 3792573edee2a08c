// Test support of the entity readers: text in, and every word of the
// sentences out with its class letters, category, the span of the text it
// covers and its boundary ("Elm:AD:18@4-7/5"), words joined by "|" and
// sentences by " / ".
#pragma once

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

  std::string Words(std::string_view text) {
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      if (!out.empty()) out += " / ";
      std::string joined;
      for (const ReadWord& word : sentence.words) {
        if (!joined.empty()) joined += '|';
        joined += word.text + ':' + static_cast<char>(word.class1) + static_cast<char>(word.class2) + ':' +
                  std::to_string(word.category) + '@' + std::to_string(word.start) + '-' + std::to_string(word.end);
        if (word.boundary != 0) joined += '/' + std::to_string(word.boundary);
      }
      out += joined;
    }
    return out;
  }

  void ExpectWords(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
  }
};

}  // namespace qx::test::eng
