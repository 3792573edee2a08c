/*
 * Checks the context that GetPhonemeContext stores for the phones of a sentence: two neighbours on
 * either side, a packed position byte and a flag byte, along with the link counts kept on the
 * words. A test builds a sentence from words and the symbols that close them, runs the pass, which
 * must return 1, and reads the results back from the same sentence. Where whole contexts matter,
 * ExpectEntries compares them with rows of phone names. The position byte combines a left and a
 * right boundary kind with two edge marks.
 */
#include "core/unitdb/phone_context.h"

#include <gtest/gtest.h>

#include "core/select/selection_hooks.h"
#include "selection_fixture.h"

namespace qx::test::phone_context_test {
namespace {

constexpr uint8_t Z = 'Z';

// The neighbours are given as names and translated when compared, while position is already packed
// by Pos.
struct Expected {
  int word;
  int phone;
  const char* LL;
  const char* L;
  const char* C;
  const char* R;
  const char* RR;
  uint8_t position;
};

// A phone name, or a boundary symbol ("Z" is the symbol here, not the phone).
uint8_t CodeOrSymbol(const char* name) {
  const std::string_view n(name);
  // Symbols are matched before the phone lookup, so a row cannot name the phone that is spelled Z.
  if (n == "Z" || n == "[" || n == "]" || n == "^" || n == "\\") return static_cast<uint8_t>(n[0]);
  return Ph(name);
}

void ExpectEntries(const SynthSentence& sentence, const std::vector<Expected>& rows) {
  for (const Expected& e : rows) {
    SCOPED_TRACE(testing::Message() << "word " << e.word << " phone " << e.phone);
    const PhoneContextEntry& got = Context(sentence, e.word, e.phone);
    EXPECT_EQ(got.LL, CodeOrSymbol(e.LL));
    EXPECT_EQ(got.L, CodeOrSymbol(e.L));
    EXPECT_EQ(got.C, CodeOrSymbol(e.C));
    EXPECT_EQ(got.R, CodeOrSymbol(e.R));
    EXPECT_EQ(got.RR, CodeOrSymbol(e.RR));
    // Prints the two kinds unpacked, since a mismatch between raw bytes is hard to read.
    EXPECT_EQ(got.position, e.position) << "left " << PositionLeftKind(got.position) << " right "
                                        << PositionRightKind(got.position);
  }
}

// Positions: left kind, right kind, left edge, right edge.
constexpr uint8_t Pos(int left, int right, bool left_edge, bool right_edge) {
  return MakePosition(left, right, left_edge, right_edge);
}

// The '[' ends the first phrase, so M sees Z on its left rather than T or '['. Both phrases open
// with left kind 4; the right kind is 4 before '[' and 5 before 'Z'. AE1 takes kinds from both
// sides yet has no edge mark, because it is neither first nor last in its word.
TEST(PhoneContext, PhraseEdgesTakeTheMajorCodeBeforeAndTheFinalSymbolAfter) {
  auto sentence = MakeSentence({W({"K", "AE1", "T"}, '['), W({"M", "AA1"}, 'Z')});
  ASSERT_EQ(sentence->phrase_count, 2);
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  ExpectEntries(*sentence, {
                               {0, 0, "Z", "Z", "K", "AE1", "T", Pos(4, 0, true, false)},
                               {0, 1, "Z", "K", "AE1", "T", "[", Pos(4, 4, false, false)},
                               {0, 2, "K", "AE1", "T", "[", "[", Pos(0, 4, false, true)},
                               {1, 0, "Z", "Z", "M", "AA1", "Z", Pos(4, 0, true, false)},
                               {1, 1, "Z", "M", "AA1", "Z", "Z", Pos(4, 5, false, true)},
                           });
}

TEST(PhoneContext, BoundaryKindsSpreadToTheNeighbouringVowel) {
  // "S T R AH1 NG" after another word: the left kind of S carries over T and
  // R to the vowel; NG's right kind carries back to the vowel only.
  auto sentence = MakeSentence({W({"K", "AE1", "T"}, '\\'), W({"S", "T", "R", "AH1", "NG"}, 'Z')});
  // The backslash does not end the phrase, so contexts run straight across the words: T is
  // followed by S, and the symbol shows up just as kind 2 on both sides.
  ASSERT_EQ(sentence->phrase_count, 1);
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  ExpectEntries(*sentence, {
                               {0, 0, "Z", "Z", "K", "AE1", "T", Pos(4, 0, true, false)},
                               {0, 1, "Z", "K", "AE1", "T", "S", Pos(4, 2, false, false)},
                               {0, 2, "K", "AE1", "T", "S", "T", Pos(0, 2, false, true)},
                               {1, 0, "AE1", "T", "S", "T", "R", Pos(2, 0, true, false)},
                               {1, 1, "T", "S", "T", "R", "AH1", Pos(2, 0, false, false)},
                               {1, 2, "S", "T", "R", "AH1", "NG", Pos(2, 0, false, false)},
                               {1, 3, "T", "R", "AH1", "NG", "Z", Pos(2, 5, false, false)},
                               {1, 4, "R", "AH1", "NG", "Z", "Z", Pos(0, 5, false, true)},
                           });
}

TEST(PhoneContext, WordBoundaryKindsFollowTheSymbolBetweenTheWords) {
  // ']' (no break) gives kind 1 on both sides, any other inner symbol kind 2;
  // a word without phones adds nothing but its symbol still decides the kind
  // of the next word's first phone.
  auto sentence =
      MakeSentence({W({"M", "AA1"}, ']'), W({}, ']'), W({"N", "IY1"}, '\\'), W({"L", "OW1"}, '^')});
  // Word 1 has no phones, so the rows skip from word 0 to word 2 and AA1 is followed directly by
  // N. The closing '^' gives right kind 6.
  ASSERT_EQ(sentence->phrase_count, 1);
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  ExpectEntries(*sentence, {
                               {0, 1, "Z", "M", "AA1", "N", "IY1", Pos(4, 1, false, true)},
                               {2, 0, "M", "AA1", "N", "IY1", "L", Pos(1, 0, true, false)},
                               {2, 1, "AA1", "N", "IY1", "L", "OW1", Pos(1, 2, false, true)},
                               {3, 0, "N", "IY1", "L", "OW1", "^", Pos(2, 0, true, false)},
                               {3, 1, "IY1", "L", "OW1", "^", "^", Pos(2, 6, false, true)},
                           });
}

TEST(PhoneContext, LinkMarksInsideAWordAddKindOneAndCountTheLink) {
  // N AA1 - N AA1: a link after phone 1.
  auto sentence = MakeSentence({W({"N", "AA1", "N", "AA1"}, 'Z').Links("0200")});
  // The 2 at index 1 of the link string splits the word after its first AA1. That phone gets a
  // right edge and the next N a left edge, both of kind 1, as at a ']' between words.
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  ExpectEntries(*sentence, {
                               {0, 1, "Z", "N", "AA1", "N", "AA1", Pos(4, 1, false, true)},
                               {0, 2, "N", "AA1", "N", "AA1", "Z", Pos(1, 0, true, false)},
                               {0, 3, "AA1", "N", "AA1", "Z", "Z", Pos(1, 5, false, true)},
                           });
  const SynthWord& word = sentence->words[0];
  // The phone before the link counts 1 and the one after it 10. The last AA1 stays 0 here, whereas
  // between bound words the count reaches the vowel.
  EXPECT_EQ(std::vector<int>(word.link_counts, word.link_counts + 4),
            (std::vector<int>{0, 1, 10, 0}));
}

TEST(PhoneContext, AWordBoundToTheNextCountsTheLinkUpToTheNearestVowels) {
  auto sentence = MakeSentence({W({"B", "AH1", "S"}, ']').Bound(), W({"M", "AA1", "N"}, 'Z')});
  // Stale counts from an earlier sentence are cleared first.
  sentence->words[1].link_counts[2] = 7;
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  const SynthWord& first = sentence->words[0];
  const SynthWord& second = sentence->words[1];
  // S and the vowel AH1 before it count 1 for the link on their right; B, beyond the vowel, stays
  // 0.
  EXPECT_EQ(std::vector<int>(first.link_counts, first.link_counts + 3),
            (std::vector<int>{0, 1, 1}));
  // M and AA1 count 10 for the link on their left. N lies past the vowel and must be 0, which also
  // proves that the 7 written above was cleared.
  EXPECT_EQ(std::vector<int>(second.link_counts, second.link_counts + 3),
            (std::vector<int>{10, 10, 0}));
}

TEST(PhoneContext, EmotionMarkupSetsTheFlagByteOfItsWordOnly) {
  // The ']' joins the words without a break, so the check on N shows that the flag stops at the
  // word and does not spread through the phrase.
  auto sentence = MakeSentence({W({"M", "AA1"}, ']').Emotion(), W({"N", "OW1"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  EXPECT_EQ(Context(*sentence, 0, 0).flags, kPhoneContextEmotion);
  EXPECT_EQ(Context(*sentence, 0, 1).flags, kPhoneContextEmotion);
  EXPECT_EQ(Context(*sentence, 1, 0).flags, 0);
}

TEST(PhoneContext, AppliesTheAllophoneRulesFirst) {
  // spin: P after S becomes PV, and the context shows it.
  auto sentence = MakeSentence({W({"S", "P", "IH1", "N"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  EXPECT_EQ(Context(*sentence, 0, 1).C, eng::kPhonePV);
  // The neighbour S must show the changed phone as well, which requires the rules to run before
  // neighbours are copied.
  EXPECT_EQ(Context(*sentence, 0, 0).R, eng::kPhonePV);
}

TEST(PhoneContext, AVeryLongPhraseGetsContextForEveryPhone) {
  // 100 words of 65 phones in one phrase: no phone is left without context.
  std::vector<TestWord> words(kMaxSentenceWords);
  // The backslashes hold the 100 words in a single phrase of 6500 phones, and the final 'Z' closes
  // it.
  for (auto& w : words) {
    w.phones.assign(kMaxWordPhones, "M");
    w.phones[0] = "AA1";
    w.symbol = '\\';
  }
  words.back().symbol = 'Z';
  auto sentence = MakeSentence(words);
  ASSERT_EQ(sentence->phrase_count, 1);
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  // Looks at the very last phone, the first to suffer if the pass stopped early; its right side
  // must show the closing symbol and kind 5.
  const PhoneContextEntry& last = Context(*sentence, kMaxSentenceWords - 1, kMaxWordPhones - 1);
  EXPECT_EQ(last.C, Ph("M"));
  EXPECT_EQ(last.R, Z);
  EXPECT_EQ(PositionRightKind(last.position), 5);
}

// A null sentence has to be reported by returning 0, in contrast to the 1 that the other tests
// require.
TEST(PhoneContext, RefusesWithoutASentence) { EXPECT_EQ(GetPhonemeContext(nullptr), 0); }

}  // namespace
}  // namespace qx::test::phone_context_test
