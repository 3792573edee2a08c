// Homograph resolution: the reading of "a", the word rules, the common
// context rules and the vote of the homograph tree, through whole sentences
// of the fixture vocabulary and, for "a", the rule itself over nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "lang/eng/analysis/homograph.h"

namespace qx::test::eng {
namespace {

class Homographs : public AnalyserSuite {
 protected:
  // The reading of `word` in the sentence after analysis.
  std::string ReadingOf(const std::string& sentence, const std::string& word) {
    std::vector<EngTPPWord> words = Sentence(sentence);
    Analyse(words);
    const EtaPronResult* result = Result(word);
    return result != nullptr ? Names(result->pron) : "(no result)";
  }
};

TEST_F(Homographs, WordRulesAndCommonRules) {
  struct Case {
    const char* sentence;
    const char* word;
    const char* reading;
  };
  const Case cases[] = {
      {"we close", "close", "K L OW1 Z"},
      {"close to home", "close", "K L OW1 S"},
      {"close down on it", "close", "K L OW1 Z"},
      {"very close", "close", "K L OW1 S"},          // an adjective after "very"
      {"how close he is", "close", "K L OW1 S"},
      {"lives on and on", "lives", "L IH1 V Z"},
      {"put lives on hold", "lives", "L AY1 V Z"},
      {"live on TV", "live", "L AY1 V"},
      {"live in peace", "live", "L IH1 V"},
      {"minute amount", "minute", "M AY0 N UW1 T"},
      {"a minute", "minute", "M IH1 N AH0 T"},
      {"Laden arrived", "Laden", "L AA1 D AH0 N"},
      {"laden with fruit", "laden", "L EY1 D AH0 N"},
      {"he has dogged", "dogged", "D AO1 G D"},
      {"the dogged", "dogged", "D AO1 G IH0 D"},
      {"they record it", "record", "R IH0 K AO1 R D"},
      {"the record", "record", "R EH1 K ER0 D"},
      {"to record", "record", "R IH0 K AO1 R D"},  // a verb after "to"
      {"Read", "Read", "R IY1 D"},                  // one word: the first reading, no rule
  };
  for (const Case& c : cases) EXPECT_EQ(ReadingOf(c.sentence, c.word), c.reading) << c.sentence;
}

TEST_F(Homographs, HowAdjectivePronoun) {
  // "how" + homograph + pronoun: the adjective reading, although the verb
  // reading comes first in the dictionary.
  EXPECT_EQ(ReadingOf("how clean he is", "clean"), "K L IY2 N");
  EXPECT_EQ(ReadingOf("how clean dogs are", "clean"), "K L IY1 N");
}

TEST_F(Homographs, TreeVote) {
  // After a pronoun the fixture tree votes for the verb group; after any
  // other word it gives no group and the first reading stays.
  EXPECT_EQ(ReadingOf("myself mouth", "mouth"), "M AW1 DH");
  EXPECT_EQ(ReadingOf("dogs mouth", "mouth"), "M AW1 TH");
  // "August" with no vote: capitalised the proper noun, else the adjective.
  EXPECT_EQ(ReadingOf("in August", "August"), "AO1 G AH0 S T");
  EXPECT_EQ(ReadingOf("in august", "august"), "AO0 G AH1 S T");
}

TEST_F(Homographs, ReadingOfA) {
  struct Case {
    std::vector<std::string> nodes;
    int32_t index;
    const char* reading;
  };
  const Case cases[] = {
      {{"the", "a"}, 1, "EY1"},
      {{"a", "cat"}, 0, "AH0"},
      {{"a", ",", "b"}, 0, "EY1"},
      {{"grade", "A", "student"}, 1, "EY1"},
      {{"He", "is", "a"}, 2, "EY1"},
      {{"a", "B"}, 0, "EY1"},
      {{"a", "1"}, 0, "AH0"},
      {{"a", "and", "b"}, 0, "EY1"},
      {{"a", "is"}, 0, "EY1"},
      {{"a", "can"}, 0, "AH0"},
      {{"A", "can"}, 0, "EY1"},
      {{"a", "need", "to"}, 0, "EY1"},
      {{"x", "a", "y"}, 1, "EY1"},   // after a single letter
      {{"a", "."}, 0, "EY1"},
  };
  for (const Case& c : cases) {
    std::vector<EtaMorphNode> nodes(c.nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) EtaCopy(nodes[k].text, kEtaTextSize, c.nodes[k]);
    uint8_t pron[2];
    EXPECT_EQ(EstimatePron4A(pron, nodes.data(), static_cast<int32_t>(nodes.size()), c.index), 1);
    EXPECT_EQ(Names(std::string(1, static_cast<char>(pron[0]))), c.reading) << c.nodes[0] << " " << c.nodes.back();
    EXPECT_EQ(pron[1], 0);
  }
}

}  // namespace
}  // namespace qx::test::eng
