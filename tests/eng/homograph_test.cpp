// Homograph resolution: the reading of "a", the word rules, the common
// context rules and the vote of the homograph tree, through whole sentences
// of the fixture vocabulary and, for "a", the rule itself over nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "lang/eng/analysis/homograph.h"

namespace qx::test::eng::homograph_test {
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

// Every word of the word-rule table with readings told apart by their tags,
// the reading the fallback (common rules, then the tree) would give first.
constexpr char kRuleWords[] = R"(anti	NN : AE1 N T IY0 ; JJ : AE1 N T AY0
can	NN VB VBP : K AE1 N ; MD : K AH0 N
closer	NN : K L OW1 Z ER0 ; JJR RBR : K L OW1 S ER0
conflicts	NNS : K AA1 N F L IH0 K T S ; VBZ : K AH0 N F L IH1 K T S
content	NN : K AA1 N T EH0 N T ; JJ VB VBP : K AH0 N T EH1 N T
contest	VB VBP : K AH0 N T EH1 S T ; NN : K AA1 N T EH0 S T
contests	VBZ : K AH0 N T EH1 S T S ; NNS : K AA1 N T EH0 S T S
converts	VBZ : K AH0 N V ER1 T S ; NNS : K AA1 N V ER0 T S
de	IN : D IY1 ; FW : D AH0
does	NNS : D OW1 Z ; VBZ : D AH1 Z
tear	NN : T IH1 R ; VB VBP : T EH1 R
dove	NN : D AH1 V ; VBD : D OW1 V
elaborate	JJ : IH0 L AE1 B ER0 AH0 T ; VB VBP : IH0 L AE1 B ER0 EY2 T
import	VB VBP : IH0 M P AO1 R T ; NN : IH1 M P AO0 R T
increase	VB VBP : IH0 N K R IY1 S ; NN : IH1 N K R IY2 S
increases	VBZ : IH0 N K R IY1 S IH0 Z ; NNS : IH1 N K R IY2 S IH0 Z
interstate	NN : IH1 N T ER0 S T EY2 T ; JJ : IH2 N T ER0 S T EY1 T
interstates	NNS : IH1 N T ER0 S T EY2 T S ; VBZ : IH2 N T ER0 S T EY1 T S
invalid	NN : IH1 N V AH0 L IH0 D ; JJ : IH0 N V AE1 L IH0 D
job	NNP : JH OW1 B ; NN : JH AA1 B
learned	JJ : L ER1 N AH0 D ; VBD VBN : L ER1 N D
lied	NN : L IY1 D ; VBD VBN : L AY1 D
number	NN VB VBP : N AH1 M B ER0 ; JJR : N AH1 M ER0
object	NN : AA1 B JH EH0 K T ; VB VBP : AH0 B JH EH1 K T
objects	NNS : AA1 B JH EH0 K T S ; VBZ : AH0 B JH EH1 K T S
perfect	VB VBP : P ER0 F EH1 K T ; JJ : P ER1 F IH0 K T
polish	VB VBP NN : P AA1 L IH0 SH ; JJ NNP : P OW1 L IH0 SH
present	NN JJ : P R EH1 Z AH0 N T ; VB VBP : P R IY0 Z EH1 N T
reading	VBG : R IY1 D IH0 NG ; NN : R IY1 D IH2 NG ; NNP : R EH1 D IH0 NG
records	VBZ : R IH0 K AO1 R D Z ; NNS : R EH1 K ER0 D Z
refuse	NN : R EH1 F Y UW2 Z ; VB VBP : R IH0 F Y UW1 Z
refuses	NNS : R EH1 F Y UW2 Z IH0 Z ; VBZ : R IH0 F Y UW1 Z IH0 Z
resume	NN : R EH1 Z AH0 M EY2 ; VB VBP : R IH0 Z UW1 M
resumes	NNS : R EH1 Z AH0 M EY2 Z ; VBZ : R IH0 Z UW1 M Z
separate	VB VBP : S EH1 P ER0 EY2 T ; JJ : S EH1 P ER0 AH0 T
separates	NNS : S EH1 P ER0 AH0 T S ; VBZ : S EH1 P ER0 EY2 T S
subject	NN : S AH1 B JH IH0 K T ; JJ : S AH1 B JH EH0 K T ; VB VBP : S AH0 B JH EH1 K T
supply	RB : S AH1 P L IY0 ; NN VB VBP : S AH0 P L AY1
transform	NN : T R AE1 N S F AO0 R M ; VB VBP : T R AE0 N S F AO1 R M
transforms	NNS : T R AE1 N S F AO0 R M Z ; VBZ : T R AE0 N S F AO1 R M Z
wind	NN : W IH1 N D ; VB VBP : W AY1 N D
wound	NN VB VBP : W UW1 N D ; VBD VBN : W AW1 N D
bass	B AE1 S
)";

// The word rules over the fixture vocabulary with every rule word added.
class WordRules : public Homographs {
 protected:
  static void SetUpTestSuite() {
    tools::EngAnalysisData data = tools::FixtureEngAnalysisData();
    data.dictionary += kRuleWords;
    LoadData(data);
  }
};

TEST_F(WordRules, EveryRowReadsItsWordFromTheNeighbours) {
  // One sentence for each row of the table at least, chosen where the rule
  // and the fallback disagree, so that a rule that goes wrong or goes
  // missing changes the reading ("use" after "still" reads as the common
  // rules read it: only a rule that goes wrong shows there).
  struct Case {
    const char* sentence;
    const char* word;
    const char* reading;
  };
  const Case cases[] = {
      {"a and b", "a", "EY1"},
      {"anti and pro", "anti", "AE1 N T AY0"},
      {"we can be there", "can", "K AH0 N"},
      {"a steel can", "can", "K AE1 N"},
      {"doors close up", "close", "K L OW1 Z"},
      {"feel close", "close", "K L OW1 S"},
      {"closer than ever", "closer", "K L OW1 S ER0"},
      {"it conflicts with that", "conflicts", "K AH0 N F L IH1 K T S"},
      {"contest is over", "contest", "K AA1 N T EH0 S T"},
      {"contests are over", "contests", "K AA1 N T EH0 S T S"},
      {"converts from abroad", "converts", "K AA1 N V ER0 T S"},
      {"Robert de Niro", "de", "D AH0"},
      {"he does not", "does", "D AH1 Z"},
      {"he is always dogged", "dogged", "D AO1 G IH0 D"},
      {"birds dove into the lake", "dove", "D OW1 V"},
      {"please elaborate on it", "elaborate", "IH0 L AE1 B ER0 EY2 T"},
      {"We House Democrats agree", "House", "HH AW1 S"},
      {"export import business", "import", "IH1 M P AO0 R T"},
      {"increase is small", "increase", "IH1 N K R IY2 S"},
      {"increases are small", "increases", "IH1 N K R IY2 S IH0 Z"},
      {"Interstate Highway", "Interstate", "IH2 N T ER0 S T EY1 T"},
      {"interstates to the west", "interstates", "IH2 N T ER0 S T EY1 T S"},
      {"it is invalid", "invalid", "IH0 N V AE1 L IH0 D"},
      {"job hunting is hard", "job", "JH AA1 B"},
      {"Laden arrived", "Laden", "L AA1 D AH0 N"},
      {"the lesson was learned.", "learned", "L ER1 N D"},
      {"the man lied about it", "lied", "L AY1 D"},
      {"live in peace", "live", "L IH1 V"},
      {"the live show", "live", "L AY1 V"},
      {"lives on and on", "lives", "L IH1 V Z"},
      {"minute amount", "minute", "M AY0 N UW1 T"},
      {"he did mouth to mouth", "mouth", "M AW1 TH"},
      {"feet grew number with cold", "number", "N AH1 M ER0"},
      {"I object to that object", "object", "AH0 B JH EH1 K T"},
      {"to that object", "object", "AA1 B JH EH0 K T"},
      {"people that object to it", "object", "AH0 B JH EH1 K T"},
      {"his objects", "objects", "AA1 B JH EH0 K T S"},
      {"she objects to it", "objects", "AH0 B JH EH1 K T S"},
      {"it is perfect.", "perfect", "P ER1 F IH0 K T"},
      {"the polish jewish community", "polish", "P OW1 L IH0 SH"},
      {"present it to them", "present", "P R IY0 Z EH1 N T"},
      {"brain reading", "reading", "R IY1 D IH2 NG"},
      {"one record", "record", "R EH1 K ER0 D"},
      {"they record it", "record", "R IH0 K AO1 R D"},
      {"two records", "records", "R EH1 K ER0 D Z"},
      {"refuse to go", "refuse", "R IH0 F Y UW1 Z"},
      {"refuses to go", "refuses", "R IH0 F Y UW1 Z IH0 Z"},
      {"when talks resume.", "resume", "R IH0 Z UW1 M"},
      {"when work resumes.", "resumes", "R IH0 Z UW1 M Z"},
      {"they are separate", "separate", "S EH1 P ER0 AH0 T"},
      {"separate it from the rest", "separate", "S EH1 P ER0 EY2 T"},
      {"it separates from the rest", "separates", "S EH1 P ER0 EY2 T S"},
      {"it is subject to change", "subject", "S AH1 B JH EH0 K T"},
      {"subject to change", "subject", "S AH0 B JH EH1 K T"},
      {"supply is low", "supply", "S AH0 P L AY1"},
      {"transform it into gold", "transform", "T R AE0 N S F AO1 R M"},
      {"transforms it into gold", "transforms", "T R AE0 N S F AO1 R M Z"},
      {"we still use it", "use", "Y UW1 Z"},
      {"older PCs use the scheme", "use", "Y UW1 Z"},
      {"the use of force", "use", "Y UW1 S"},
      {"she seemed content", "content", "K AH0 N T EH1 N T"},
      {"he was not content", "content", "K AH0 N T EH1 N T"},
      {"the content was poor", "content", "K AA1 N T EH0 N T"},
      {"the invalid password", "invalid", "IH0 N V AE1 L IH0 D"},
      {"he cared for an invalid.", "invalid", "IH1 N V AH0 L IH0 D"},
      {"a request object to the module", "object", "AA1 B JH EH0 K T"},
      {"residents object to the plan", "object", "AH0 B JH EH1 K T"},
      {"import the data", "import", "IH0 M P AO1 R T"},
      {"the import duties", "import", "IH1 M P AO0 R T"},
      {"wind up the clock", "wind", "W AY1 N D"},
      {"the road wound through", "wound", "W AW1 N D"},
      {"he wound the clock", "wound", "W AW1 N D"},
      {"you wound me", "wound", "W UW1 N D"},
      {"the nurse wound a bandage round his arm", "wound", "W AW1 N D"},
      {"the tear in the fabric grew", "tear", "T EH1 R"},
      {"a tear in her eye", "tear", "T IH1 R"},
      {"the train stops at Reading and Swindon", "Reading", "R EH1 D IH0 NG"},
      {"Reading is fun", "Reading", "R IY1 D IH0 NG"},
      {"I like reading books", "reading", "R IY1 D IH0 NG"},
      {"a deep wound the doctor closed", "wound", "W UW1 N D"},
      {"the wound the doctor closed", "wound", "W UW1 N D"},
      {"it is wrong to wound the enemy", "wound", "W UW1 N D"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadingOf(c.sentence, c.word), c.reading) << c.sentence;
}

TEST_F(WordRules, NeighbourFixes) {
  // "read" in the past after a form of "have" and a subject pronoun; "bass"
  // with a word of music near it is the low voice.
  struct Case {
    const char* sentence;
    const char* word;
    const char* reading;
  };
  const Case cases[] = {
      {"have you read it?", "read", "R EH1 D"},
      {"has she read it", "read", "R EH1 D"},
      {"you read it", "read", "R IY1 D"},
      {"have them read it", "read", "R IY1 D"},
      // Before "by" after a noun, the participle of a passive.
      {"the bytes read by the parser", "read", "R EH1 D"},
      {"I read by candlelight", "read", "R IY1 D"},
      // Joined by "and" to a verb in the past, the past.
      {"the user read it and deleted it", "read", "R EH1 D"},
      {"read it and delete it", "read", "R IY1 D"},
      {"he plays the bass", "bass", "B EY1 S"},
      {"bass guitar", "bass", "B EY1 S"},
      {"the bass line", "bass", "B EY1 S"},
      {"a striped bass", "bass", "B AE1 S"},
      {"the bass was too loud", "bass", "B EY1 S"},
      {"two does and a buck", "does", "D OW1 Z"},
      {"what one does", "does", "D AH1 Z"},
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
}  // namespace qx::test::eng::homograph_test
