#include "core/prosody/break_index.h"

#include <gtest/gtest.h>

#include "core/dict/prosody_trees.h"
#include "prosody_fixture.h"

namespace qx::test::break_index_test {
namespace {

// Symbols of the sentence's words as one text, and its phrases as word counts.
std::string Symbols(const SynthSentence& s) {
  std::string out;
  for (int w = 0; w < s.word_count; ++w) out += static_cast<char>(s.words[w].symbol);
  return out;
}

std::string Phrases(const SynthSentence& s) {
  std::string out;
  for (int p = 0; p < s.phrase_count; ++p) {
    if (p > 0) out += ' ';
    out += std::to_string(s.phrases[p].word_count);
  }
  return out;
}

std::string Flags(const SynthSentence& s) {
  std::string out;
  for (int w = 0; w < s.word_count; ++w) out += static_cast<char>('0' + s.words[w].break_flag);
  return out;
}

struct BreakCase {
  const char* what;
  std::vector<ScriptWord> words;
  uint16_t wh_question = 0;
  std::vector<int32_t> break_levels = {};  // per word, -1 when absent
  std::vector<int32_t> pauses = {};        // per word, -1 when absent
  const char* symbols;
  const char* phrases;
  const char* flags = nullptr;
  std::vector<int32_t> pauses_after = {};  // expected, when given
};

ScriptWord W(const char* text, int32_t boundary = 0, int32_t sayas = -1, int32_t category = 24) {
  return {.text = text, .pron = "K AE1 T", .boundary = boundary, .category = category, .sayas_pause = sayas};
}

TEST(BreakIndex, SymbolsAndPhrasesWithoutTree) {
  const BreakCase cases[] = {
      {"statement", {W("a"), W("b", 5), W("c", 2)}, 0, {}, {}, "][Z", "2 1"},
      {"yes/no question", {W("a"), W("b", 3)}, 0, {}, {}, "]^", "2"},
      {"WH question", {W("a"), W("b", 3)}, 1, {}, {}, "]Z", "2"},
      {"exclamation", {W("a"), W("b", 4)}, 0, {}, {}, "]Z", "2"},
      {"line break, hyphen, comma before too", {W("a", 1), W("b", 11), W("c", 12), W("d")}, 0, {}, {},
       "[]\\Z", "1 3", "0010"},
      {"a boundary code outside the map is no break", {W("a", 102), W("b")}, 0, {}, {}, "]Z", "2"},
      {"break level 1 after the last word", {W("a"), W("b", 2)}, 0, {-1, 1}, {}, "][", "2"},
      {"break level 3 after the last word keeps its end", {W("a"), W("b", 3)}, 0, {-1, 3}, {}, "]^", "2"},
      {"break levels between words", {W("a", 5), W("b"), W("c"), W("d"), W("e")}, 0, {0, 1, 2, 3, -1}, {},
       "]\\[ZZ", "3 1 1", "11000"},
      {"a pause tag between two words makes a major break", {W("a"), W("b"), W("c")}, 0, {}, {-1, -1, 300},
       "][Z", "2 1", nullptr, {-1, -1, 300}},
      {"say-as pauses", {W("a", 0, -2), W("b", 0, 250), W("c", 0, -1), W("d", 0, 0)}, 0, {}, {}, "[[]Z", "1 1 2",
       nullptr, {-1, 100, 250, -1}},
      {"before a word of category 8", {W("a"), W("b", 0, -1, 8), W("c", 5), W("d", 0, -1, 8)}, 0, {}, {},
       "\\][Z", "3 1", "1010"},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFrontEnd front_end({{.words = c.words, .wh_question = c.wh_question}});
    SentenceRecord record;
    ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
    for (size_t w = 0; w < c.break_levels.size(); ++w) record.arrays->breaks[w] = c.break_levels[w];
    for (size_t w = 0; w < c.pauses.size(); ++w) record.arrays->pause[w] = c.pauses[w];
    ASSERT_EQ(Predict_BreakIndex(nullptr, record.sentence.get(), front_end.record(), record.arrays->breaks), 1);
    EXPECT_EQ(Symbols(*record), c.symbols);
    EXPECT_EQ(Phrases(*record), c.phrases);
    if (c.flags != nullptr) {
      EXPECT_EQ(Flags(*record), c.flags);
    }
    for (size_t w = 0; w < c.pauses_after.size(); ++w) EXPECT_EQ(record.arrays->pause[w], c.pauses_after[w]) << w;
  }
}

TEST(BreakIndex, LongPhrasesAreCutBeforeTheWordThatOverflows) {
  // 60 phones a word: eight words make 960 doubled phones, the ninth 1080.
  std::string pron;
  for (int i = 0; i < 30; ++i) pron += "K AA1 ";
  std::vector<ScriptWord> words(20, ScriptWord{.text = "w", .pron = pron});
  words[10].boundary = 5;  // a comma restarts the count
  ScriptedFrontEnd front_end({{.words = words}});
  SentenceRecord record;
  ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
  ASSERT_EQ(Predict_BreakIndex(nullptr, record.sentence.get(), front_end.record(), record.arrays->breaks), 1);
  EXPECT_EQ(Symbols(*record), "]]]]]]][]][]]]]]]][Z");
  EXPECT_EQ(Phrases(*record), "8 3 8 1");
  EXPECT_EQ(record->phrases[1].first_word, 8);
  EXPECT_EQ(record->phrases[1].syllable_count, 3 * 30);
  EXPECT_EQ(record->phrases[1].syllables, record->syllables + 8 * 30);
}

// Three words of one phrase, apart in the text: "hello" (2 syllables, its
// pronunciation text holds a word break mark), "big" (1), "owl" (1).
std::vector<ScriptWord> ThreeWords() {
  return {
      {.text = "hello", .pron = "HH AH0 # L OW1", .word_list_index = 3, .pos_class = 'G', .multiword = 2},
      {.text = "big", .pron = "B IH1 G", .word_list_index = 4, .pos_class = 'G'},
      {.text = "owl", .pron = "AW1 L", .boundary = 2, .word_list_index = 5, .pos_class = 'F'},
  };
}

void SetSpans(SynthSentence* s, std::vector<std::pair<int, int>> spans) {
  for (size_t w = 0; w < spans.size(); ++w) {
    s->words[w].start = spans[w].first;
    s->words[w].end = spans[w].second;
  }
}

TEST(BreakIndex, TreeFeaturesAtEachBoundary) {
  // Between "big" and "owl": words before 2, after 1, in the phrase 3;
  // syllables before 3, after 1, in the phrase 4; since the last break 1 word
  // and 1 syllable; word-list index of "owl"; the POS classes; the multiword
  // flag of "big"; 0; "owl" starts with a vowel; "big" ends in G.
  const std::vector<int> at_big_owl = {2, 1, 3, 3, 1, 4, 1, 1, 5, 'G', 'F', 0, 0, 1, 0};
  // Between "hello" and "big" once a break was put after "big": the counts
  // since the last break start again. The code at index 3 of the text of
  // "hello" (four phones) is the L behind the mark, not the vowel.
  const std::vector<int> at_hello_big = {1, 2, 3, 2, 2, 4, 1, 1, 4, 'G', 'G', 2, 0, 0, 0};
  // The same boundary without a break after "big".
  const std::vector<int> unbroken = {1, 2, 3, 2, 2, 4, 2, 2, 4, 'G', 'G', 2, 0, 0, 0};
  struct {
    const char* what;
    std::string tree;
    const char* symbols;
  } const cases[] = {
      {"break after big only", ChainTree(at_big_owl, "leaf 501", "leaf 500"), "]\\Z"},
      {"both breaks", ChainTree(at_big_owl, "leaf 600", ChainTree(at_hello_big, "leaf 600", "leaf 0")), "\\\\Z"},
      {"no break after big: the counts run on", ChainTree(unbroken, "leaf 700", "leaf 0"), "\\]Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestTree tree("tree\n" + c.tree, kBreakIndexFeatureCount);
    ScriptedFrontEnd front_end({{.words = ThreeWords()}});
    SentenceRecord record;
    ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
    SetSpans(record.sentence.get(), {{0, 4}, {6, 8}, {10, 12}});
    ASSERT_EQ(Predict_BreakIndex(tree.get(), record.sentence.get(), front_end.record(), record.arrays->breaks), 1);
    EXPECT_EQ(Symbols(*record), c.symbols);
    // A minor break does not end a phrase.
    EXPECT_EQ(Phrases(*record), "3");
  }
}

TEST(BreakIndex, WordsWrittenTogetherGetNoTreeBreak) {
  TestTree always("tree\nleaf 900\n", kBreakIndexFeatureCount);
  struct {
    const char* what;
    std::vector<std::pair<int, int>> spans;
    const char* symbols;
  } const cases[] = {
      {"apart", {{0, 4}, {6, 8}, {10, 12}}, "\\\\Z"},
      {"the next word starts right behind", {{0, 4}, {5, 8}, {10, 12}}, "]\\Z"},
      {"both end together (one token)", {{0, 4}, {6, 12}, {6, 12}}, "\\]Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFrontEnd front_end({{.words = ThreeWords()}});
    SentenceRecord record;
    ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
    SetSpans(record.sentence.get(), c.spans);
    ASSERT_EQ(Predict_BreakIndex(always.get(), record.sentence.get(), front_end.record(), record.arrays->breaks), 1);
    EXPECT_EQ(Symbols(*record), c.symbols);
  }
}

}  // namespace
}  // namespace qx::test::break_index_test
