/*
 * Builds sentence records from scripted pronunciations and checks which phones the allophone rules
 * put in place of the plain ones, inside words and across word borders. The table cases go through
 * one helper that builds the record, sets the boundary symbols, runs the rules and joins the phone
 * names into a text to compare. The other tests build their records directly, for the letter case
 * of a word's text and for the vowel checks at single phone indexes. Symbols must be set after the
 * build and before the rules, which treat a major break differently from no break.
 */
#include "core/prosody/allophones.h"

#include <gtest/gtest.h>

#include "prosody_fixture.h"

namespace qx::test::allophones_test {
namespace {

struct AllophoneCase {
  const char* what;
  std::vector<const char*> words;  // pronunciations, one per word
  const char* expected;            // phone names, words separated by " | "
  // With the default, the rules may reach across the word border; the last case of the table sets
  // a major break to show that "what you" then keeps its T.
  uint8_t symbol = eng::kBoundaryNone;  // the boundary symbol between words
};

std::string RunRules(const AllophoneCase& c) {
  ScriptSentence script;
  for (const char* pron : c.words) {
    // Word texts: "you" before a word starting with Y, so the palatalisation applies.
    script.words.push_back({.text = std::string(pron).starts_with("Y ") ? "you" : "w", .pron = pron});
  }
  ScriptedFrontEnd front_end({script});
  SentenceRecord record;
  EXPECT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
  // No break prediction runs here, so the symbols are set by hand. The loop also writes the last
  // word, which the next line then overwrites: two words end up with the case's symbol and the
  // sentence end.
  for (int w = 0; w < record->word_count; ++w) record->words[w].symbol = c.symbol;
  record->words[record->word_count - 1].symbol = eng::kBoundarySentenceEnd;
  EXPECT_EQ(ChangePhonemeByContext(record.sentence.get()), 1);
  std::string out;
  for (int w = 0; w < record->word_count; ++w) {
    if (w > 0) out += " | ";
    out += PhoneNames(record->words[w]);
  }
  return out;
}

TEST(Allophones, RulesInsideAndAcrossWords) {
  // A link mark "-" is not printed but still counts for the rules: "AO1 - R" comes out as "AO1 R",
  // while "AO1 R" without the mark would become "OH1 R".
  const AllophoneCase cases[] = {
      {"spin: P after S", {"S P IH1 N"}, "S PV IH1 N"},
      {"pin keeps P", {"P IH1 N"}, "P IH1 N"},
      {"happy: P before a reduced vowel", {"HH AE1 P IY0"}, "HH AE1 PV IY0"},
      {"skate: K after S", {"S K EY1 T"}, "S KV EY1 T"},
      {"water: flap", {"W AO1 T ER0"}, "W AO1 TD ER0"},
      {"button: glottal T before AH0 N", {"B AH1 T AH0 N"}, "B AH1 TQ AH0 N"},
      {"atlas: glottal T before L", {"AE1 T L AH0 S"}, "AE1 TQ L AH0 S"},
      {"stop: T after S", {"S T AA1 P"}, "S TV AA1 P"},
      {"attack: aspirated T before a stressed vowel", {"AH0 T AE1 K"}, "AH0 T1 AE1 K"},
      {"ladder: D flap", {"L AE1 D ER0"}, "L AE1 DV ER0"},
      {"more: AO before R", {"M AO1 R"}, "M OH1 R"},
      {"AO0 and AO2 too", {"AO0 R AO2 R"}, "OH0 R OH2 R"},
      {"no AO conversion across a link mark", {"AO1 - R"}, "AO1 R"},
      {"across a link: flap before a vowel", {"AA1 T - AH0"}, "AA1 TD AH0"},
      {"across a link: T before Y after a vowel stays", {"AA1 T - Y UW1"}, "AA1 T Y UW1"},
      {"across a link without a left vowel: T after a voiceless phone", {"S T - Y UW1"}, "S TV Y UW1"},
      {"what you: T before you", {"W AH1 T", "Y UW1"}, "W AH1 TC | Y UW1"},
      {"did you: D before you", {"D IH1 D", "Y UW1"}, "D IH1 DJ | Y UW1"},
      {"get it: flap across words", {"G EH1 T", "IH1 T"}, "G EH1 TD | IH1 T"},
      {"stop it: P before a vowel", {"S T AA1 P", "IH1 T"}, "S TV AA1 PV | IH1 T"},
      {"ask it: K after a voiceless phone", {"AE1 S K", "IH1 T"}, "AE1 S KV | IH1 T"},
      {"soft eye: T after a voiceless phone", {"S AO1 F T", "AY1"}, "S AO1 F TV | AY1"},
      {"no vowel starts the next word", {"G EH1 T", "S T AA1 P"}, "G EH1 T | S TV AA1 P"},
      {"a break between the words", {"W AH1 T", "Y UW1"}, "W AH1 T | Y UW1", eng::kBoundaryMajor},
  };
  for (const AllophoneCase& c : cases) {
    EXPECT_EQ(RunRules(c), c.expected) << c.what;
  }
}

// The T turns into TC only if "YOUR" in capitals is recognised like the lower-case "you" of the
// table above.
TEST(Allophones, YouWordsIgnoreCase) {
  ScriptedFrontEnd front_end({{.words = {{.text = "what", .pron = "W AH1 T"}, {.text = "YOUR", .pron = "Y UH1 R"}}}});
  SentenceRecord record;
  ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
  record->words[0].symbol = eng::kBoundaryNone;
  ChangePhonemeByContext(record.sentence.get());
  EXPECT_EQ(PhoneNames(record->words[0]), "W AH1 TC");
}

TEST(Allophones, VowelTests) {
  ScriptedFrontEnd front_end({{.words = {{.text = "w", .pron = "K AA1 R Y UW1 AH0 AA0"}}}});
  SentenceRecord record;
  ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
  const SynthWord& word = record->words[0];
  struct {
    // The phone index, then the expected results of the three checks. The phones are K AA1 R Y UW1
    // AH0 AA0, numbered from 0, so 7 is past the end. The old check looks at the phone after the
    // index: 0 can mean a consonant there (R at index 1) or an unstressed vowel (AA0 at index 5),
    // and -1 that nothing follows.
    int i, left, right, old;
  } const cases[] = {
      {0, -1, -1, 1},   // K; the old test looks at AA1
      {1, 1, 1, 0},     // AA1; the old test looks at R
      {2, 1, -1, 1},    // R after AA1; the old test skips the Y
      {3, -1, 1, 1},    // Y before UW1
      {5, 0, 0, 0},     // AH0 is reduced
      {6, 0, 3, -1},    // AA0 is a full vowel; nothing after it
      {7, -1, -1, -1},  // past the word
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckLeftVowel(word, c.i), c.left) << c.i;
    EXPECT_EQ(CheckRightVowel(word, c.i), c.right) << c.i;
    EXPECT_EQ(CheckRightVowel_Old(word, c.i), c.old) << c.i;
  }
}

}  // namespace
}  // namespace qx::test::allophones_test
