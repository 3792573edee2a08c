// Every entity reader meets a sentence record that fills up while it writes:
// the words it could not add are read again at the start of the next
// sentence, none is lost and none is written twice.
#include <gtest/gtest.h>

#include <string>

#include "entity_cases.h"

namespace qx::test::eng::entity_record_full_test {
namespace {

using EntityRecordFull = EntityReaders;

TEST_F(EntityRecordFull, TheNextSentenceReadsTheEntityAgain) {
  const Case cases[] = {
      {"12/05/2003", "December|fifth|two|thousand|three"},
      {"at 10:30", "at|ten|thirty"},
      {"(555) 123-4567", "five|five|five/7|one|two|three/7|four|five|six|seven"},
      {"$1.50", "one|dollar|and|fifty|cents"},
      {"5 km/h", "five|kilometers|per|hour"},
      {"1 3/4", "one|and|three|quarters"},
      {"(3+4)=7", "opening|round|bracket|three|plus|four|closing|round|bracket|equals|seven"},
  };
  for (const Case& c : cases) {
    for (int before = 95; before <= 99; ++before) {
      std::string text;
      std::string expected;
      for (int i = 0; i < before; ++i) {
        text += "so ";
        expected += "so|";
      }
      text += c.text;
      expected += c.words;
      std::string words;
      for (const ReadSentence& sentence : Read(text)) {
        ASSERT_LE(sentence.words.size(), 100u);
        for (const ReadWord& word : sentence.words) {
          if (!words.empty()) words += '|';
          words += word.text;
          if (word.boundary != 0 && word.boundary != 2) words += '/' + std::to_string(word.boundary);
        }
      }
      EXPECT_EQ(words, expected) << c.text << " after " << before << " words";
    }
  }
}

}  // namespace
}  // namespace qx::test::eng::entity_record_full_test
