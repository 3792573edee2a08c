// The pronunciation dictionary built from the sources: homograph groups from
// Festival's tags and the part-of-speech lexicon, hand entries, hyphenated
// exceptions and consonant clusters; and the lists of the part-of-speech
// lexicon.
#include "lib/eng_lexicon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/eng/analysis/tag_set.h"
#include "lang/common/phone_set.h"
#include "lib/eng_pos_lists.h"

namespace eng_lexicon_test {
namespace {

using qx::tools::CmuEntry;
using qx::tools::EngDictEntry;
using qx::tools::FestivalEntry;
using qx::tools::PosLexEntry;

std::vector<uint8_t> Phones(std::initializer_list<const char*> names) {
  std::vector<uint8_t> codes;
  for (const char* name : names) codes.push_back(name[0] == '#' ? qx::eng::kPronWordBreak : qx::eng::PhoneCodeOf(name));
  return codes;
}

std::vector<uint8_t> Handles(std::initializer_list<const char*> tags) {
  std::vector<uint8_t> handles;
  for (const char* tag : tags) handles.push_back(static_cast<uint8_t>(qx::eng::POS2Handle(tag)));
  return handles;
}

const EngDictEntry* Find(const std::vector<EngDictEntry>& entries, const std::string& word) {
  for (const EngDictEntry& entry : entries) {
    if (entry.word == word) return &entry;
  }
  return nullptr;
}

qx::tools::EngLexiconInput SmallInput() {
  qx::tools::EngLexiconInput input;
  input.cmu = {
      {"present", 1, Phones({"P", "R", "EH1", "Z", "AH0", "N", "T"})},
      {"present", 2, Phones({"P", "R", "IY0", "Z", "EH1", "N", "T"})},
      {"cat", 1, Phones({"K", "AE1", "T"})},
      {"lead", 1, Phones({"L", "IY1", "D"})},
      {"lead", 2, Phones({"L", "EH1", "D"})},
      {"read", 1, Phones({"R", "IY1", "D"})},
      {"abc123", 1, Phones({"EY1"})},  // not a dictionary word
      {"'s", 1, Phones({"EH1", "S"})},  // a clitic, read by rule
  };
  input.festival = {
      // Festival's own reading (with "ax") is replaced by the CMU one.
      {"present", "n", Phones({"P", "R", "EH1", "Z", "AH0", "N", "T"})},
      {"present", "v", Phones({"P", "R", "IY0", "Z", "EH1", "N", "T"})},
      {"lead", "n", Phones({"L", "EH1", "D"})},
      {"lead", "v", Phones({"L", "IY1", "D"})},
      {"lead", "v_p", Phones({"L", "EH1", "D"})},
      {"cat", "nil", Phones({"K", "AE1", "T"})},
  };
  input.poslex = {
      {"present", {{"JJ", -7.3}, {"NN", -9.6}, {"RB", -9.2}, {"VB", -7.4}}},
      {"lead", {{"JJ", -8.1}, {"NN", -8.1}, {"VB", -6.0}, {"VBP", -7.2}}},
  };
  std::string error;
  EngDictEntry hand;
  EXPECT_TRUE(qx::tools::ParseEngDictLine("read\tVB VBP : R IY1 D ; VBD VBN : R EH1 D", &hand, &error)) << error;
  input.hand_entries.push_back(hand);
  EXPECT_TRUE(qx::tools::ParseEngDictLine("zzyzx\tZ AY1 Z IH0 K S", &hand, &error)) << error;
  input.hand_entries.push_back(hand);
  return input;
}

TEST(EngLexicon, DictionaryWords) {
  struct Case {
    const char* word;
    bool held;
  };
  const Case cases[] = {
      {"cat", true},          {"don't", true},  {"mr.", true},    {"able-bodied", true},
      {"u.s", false},         {"u.k.", false},  {"a.m.", false},  {"cnn.com", false},
      {"", false},            {"'", false},     {"abc123", false}, {"Cat", false},
      {"a-very-long-compound-word-xyzw", false},  // 30 characters
      {"a-very-long-compound-word-xyz", true},    // 29
  };
  for (const Case& c : cases) EXPECT_EQ(qx::tools::IsDictionaryWord(c.word), c.held) << c.word;
}

TEST(EngLexicon, HomographGroupsPlainWordsAndHandEntries) {
  qx::tools::EngLexiconReport report;
  const std::vector<EngDictEntry> entries = qx::tools::BuildPronDictionary(SmallInput(), &report);
  EXPECT_EQ(report.words, 5);  // present, cat, lead, read, zzyzx
  EXPECT_EQ(report.homographs, 3);
  EXPECT_EQ(report.hand_entries, 2);
  EXPECT_EQ(report.skipped_words, 2);
  EXPECT_EQ(Find(entries, "'s"), nullptr);

  const EngDictEntry* cat = Find(entries, "cat");
  ASSERT_NE(cat, nullptr);
  ASSERT_EQ(cat->groups.size(), 1u);
  EXPECT_TRUE(cat->groups[0].handles.empty());

  // The noun reading takes the noun tags and, with no adjective reading, the
  // adjective and adverb tags; the most likely reading (JJ -7.3) comes first.
  const EngDictEntry* present = Find(entries, "present");
  ASSERT_NE(present, nullptr);
  ASSERT_EQ(present->groups.size(), 2u);
  EXPECT_EQ(present->groups[0].phones, Phones({"P", "R", "EH1", "Z", "AH0", "N", "T"}));
  EXPECT_EQ(present->groups[0].handles, Handles({"JJ", "NN", "RB"}));
  EXPECT_EQ(present->groups[1].handles, Handles({"VB"}));

  // Equal readings merge: the metal and the past tense; the verb (VB -6.0)
  // leads, and the past reading without lexicon tags takes VBD and VBN.
  const EngDictEntry* lead = Find(entries, "lead");
  ASSERT_NE(lead, nullptr);
  ASSERT_EQ(lead->groups.size(), 2u);
  EXPECT_EQ(lead->groups[0].phones, Phones({"L", "IY1", "D"}));
  EXPECT_EQ(lead->groups[0].handles, Handles({"VB", "VBP"}));
  EXPECT_EQ(lead->groups[1].phones, Phones({"L", "EH1", "D"}));
  EXPECT_EQ(lead->groups[1].handles, Handles({"JJ", "NN", "VBD", "VBN"}));

  const EngDictEntry* read = Find(entries, "read");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->groups.size(), 2u);
  ASSERT_NE(Find(entries, "zzyzx"), nullptr);  // a hand entry for a word the sources lack
}

TEST(EngLexicon, HyphenatedWordsBecomeExceptionsWhenTheyDiffer) {
  const std::vector<CmuEntry> cmu = {
      {"new", 1, Phones({"N", "UW1"})},
      {"york", 1, Phones({"Y", "AO1", "R", "K"})},
      {"new-york", 1, Phones({"N", "UW2", "Y", "AO1", "R", "K"})},  // stress differs: kept
      {"cat", 1, Phones({"K", "AE1", "T"})},
      {"cat-new", 1, Phones({"K", "AE1", "T", "N", "UW1"})},  // the same as its parts: left out
      {"new-dog", 1, Phones({"N", "UW1", "D", "AO1", "G"})},  // "dog" unknown
      {"york-cat", 1, Phones({"Y", "AO1", "R", "K", "AH0", "T"})},  // no cut fits the parts
  };
  const auto exceptions = qx::tools::BuildHyphenExceptions(cmu);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].key, "new-york");
  EXPECT_EQ(exceptions[0].phones, Phones({"N", "UW2", "#", "Y", "AO1", "R", "K"}));
}

TEST(EngLexicon, ConsonantClustersByPlace) {
  const std::vector<std::string> words = {"string", "strong", "hmm", "hmm", "nymph", "nymph", "don't", "x-ray",
                                          "Street"};
  const std::string text = qx::tools::ConsonantClusterText(words, 2);
  // "str" starts three words (Street folded), "ng" ends two, "mph" ends two,
  // "hmm" is a whole word twice; the apostrophe cuts "n't" and "x-ray" is
  // passed over.
  EXPECT_NE(text.find("str|0100\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ng|0001\n"), std::string::npos) << text;
  EXPECT_NE(text.find("mph|0001\n"), std::string::npos) << text;
  EXPECT_NE(text.find("hmm|1000\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("nt|"), std::string::npos) << text;
}

TEST(EngPosLists, ClassesListsAndFunctionWords) {
  struct Case {
    const char* tag;
    int pos_class;
  };
  const Case cases[] = {
      {"NN", qx::tools::kPosClassNoun},       {"NNPS", qx::tools::kPosClassProperNoun},
      {"VBZ", qx::tools::kPosClassVerb},      {"VBN", qx::tools::kPosClassParticiple},
      {"JJS", qx::tools::kPosClassAdjective}, {"RBR", qx::tools::kPosClassAdverb},
      {"WDT", qx::tools::kPosClassDeterminer}, {"TO", qx::tools::kPosClassPreposition},
      {"CC", qx::tools::kPosClassConjunction}, {"PRP$", qx::tools::kPosClassPronoun},
      {"MD", qx::tools::kPosClassModal},      {"WRB", qx::tools::kPosClassWhAdverb},
      {"CD", qx::tools::kPosClassNumber},     {"UH", qx::tools::kPosClassOther},
  };
  for (const Case& c : cases) EXPECT_EQ(qx::tools::PosClassOfTag(c.tag), c.pos_class) << c.tag;

  const std::vector<PosLexEntry> raw = {
      {"The", {{"DT", -1.0}}},
      {"the", {{"DT", -0.5}, {"NN", -9.0}}},
      {"state-of-the-art", {{"JJ", -3.0}}},
      {"run", {{"NN", -5.0}, {"VB", -4.0}}},
      {"12", {{"CD", -2.0}}},      // not a word
      {"-x", {{"NN", -2.0}}},      // a hyphen at an end
      {"and", {{"CC", -1.0}}},
  };
  const auto lexicon = qx::tools::NormalisedPosLexicon(raw);
  ASSERT_EQ(lexicon.size(), 4u);  // and, run, state-of-the-art, the
  EXPECT_EQ(lexicon[3].word, "the");
  EXPECT_EQ(lexicon[3].tags.size(), 2u);  // the lower-case entry wins
  EXPECT_EQ(qx::tools::PosClassItems(lexicon),
            "G\tand\t9\nG\trun\t3\nF\tstate-of-the-art\t5\nG\tthe\t7\n");
  EXPECT_EQ(qx::tools::SbdWordClassText(lexicon), "and|8\nrun|37\nthe|10\n");
  EXPECT_EQ(qx::tools::FunctionWords(lexicon), (std::vector<std::string>{"and", "the"}));
}

}  // namespace
}  // namespace eng_lexicon_test
