// Spelling a language's phones in espeak-ng's mnemonics and reading the
// labels of its rendering back as those phones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "voice/espeak_phones.h"

namespace qx::voice::espeak_phones_test {
namespace {

// Each line is a phone name, a tab and its mnemonics parted by blanks, with an optional comment
// after another tab. The comment line and the blank last line count neither as entries nor as bad,
// which leaves four entries. Both k35 and k37 contain "a", so that label alone does not tell which
// phone was spoken.
constexpr const char* kMap =
    "# vowels and a glide\n"
    "k35\ta\t# a\n"
    "k37\tj a\n"
    "k4\tn\n"
    "k3\tq-\n"
    "\n";

TEST(EspeakPhoneMapTest, ParsesNamesCommentsAndRejectsBadLines) {
  struct Case {
    const char* text;
    size_t entries;
    int32_t bad;
  } cases[] = {
      {kMap, 4, 0},
      {"k1\n", 0, 1},                // no mnemonic
      {"k1\ta\nk1\tb\n", 1, 1},      // named twice
      {"  # only a comment\n", 0, 0},
  };
  for (const Case& c : cases) {
    // Starts at zero for each case, so one case's bad lines cannot add to the next one's count.
    int32_t bad = 0;
    const EspeakPhoneMap map = ParseEspeakPhoneMap(c.text, &bad);
    EXPECT_EQ(map.size(), c.entries) << c.text;
    EXPECT_EQ(bad, c.bad) << c.text;
  }
  int32_t bad = 0;
  const EspeakPhoneMap map = ParseEspeakPhoneMap(kMap, &bad);
  EXPECT_EQ(map.at("k37"), (std::vector<std::string>{"j", "a"}));
}

TEST(EspeakPhoneMapTest, PhonemeInputSpellsWordsAndNamesTheUnknownPhone) {
  int32_t bad = 0;
  const EspeakPhoneMap map = ParseEspeakPhoneMap(kMap, &bad);
  std::string input;
  std::string unknown;
  // Mnemonics within a word are joined with nothing between them and words with one blank: "a" +
  // "n" gives "an", and "q-" + "j" + "a" gives "q-ja".
  ASSERT_TRUE(EspeakPhonemeInput({{"k35", "k4"}, {"k3", "k37"}}, map, &input, &unknown));
  EXPECT_EQ(input, "[[an q-ja]]");
  // One phone without an entry fails the whole call, even though k35 before it can be spelled.
  EXPECT_FALSE(EspeakPhonemeInput({{"k35", "k99"}}, map, &input, &unknown));
  EXPECT_EQ(unknown, "k99");
}

TEST(EspeakLabelsTest, ParsesLinesAndCountsBadOnes) {
  struct Case {
    const char* text;
    size_t labels;
    int32_t bad;
  } cases[] = {
      {"0\t0.1\ta\n0.1\t0.2\tn\n", 2, 0},
      {"0\t0.1\n", 0, 1},                  // no name
      {"0\tx\ta\n", 0, 1},                 // not a number
      {"0.2\t0.1\ta\n", 0, 1},             // ends before it starts
      {"0\t0.3\ta\n0.1\t0.2\tn\n", 1, 1},  // goes back in time
      {"nan\t1\ta\n", 0, 1},
  };
  for (const Case& c : cases) {
    int32_t bad = 0;
    // A bad line is dropped alone and the good ones before it stay: in the case that goes back in
    // time, the label ending at 0.3 is kept and the one starting at 0.1 is counted as bad. The
    // "nan" case needs its own check, since every ordered comparison with NaN is false.
    EXPECT_EQ(ParseEspeakLabels(c.text, &bad).size(), c.labels) << c.text;
    EXPECT_EQ(bad, c.bad) << c.text;
  }
}

TEST(EspeakLabelsTest, LabelsBecomeOurPhonesWithPauses) {
  int32_t bad = 0;
  const EspeakPhoneMap map = ParseEspeakPhoneMap(kMap, &bad);
  // "a n" then a pause, then "q- j a" with a stray label the phones lack.
  const std::vector<tools::AudioPhone> labels = {
      {"a", 0.0, 0.1}, {"n", 0.1, 0.2}, {"_:", 0.2, 0.3}, {"_", 0.3, 0.35},
      {"q-", 0.35, 0.4}, {"j", 0.4, 0.45}, {"a", 0.45, 0.6}, {"x", 0.6, 0.7}};
  // Only the phones asked for, without pauses or word limits; the pauses in the result come from
  // the labels.
  const std::vector<std::string> phones = {"k35", "k4", "k3", "k37"};
  int32_t extra = 0;
  // The two pause labels merge into one "pau" from 0.2 to 0.35, and k37 runs from the start of its
  // "j" to the end of its "a", 0.4 to 0.6. The stray "x" is counted in extra, and its time is not
  // added to k37.
  const std::vector<tools::AudioPhone> out = EspeakLabelsAsPhones(labels, phones, map, &extra);
  const std::vector<tools::AudioPhone> want = {
      {"k35", 0.0, 0.1}, {"k4", 0.1, 0.2}, {"pau", 0.2, 0.35}, {"k3", 0.35, 0.4}, {"k37", 0.4, 0.6}};
  // Must stop the test on a mismatch, because the loop indexes out by the size of want.
  ASSERT_EQ(out.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(out[i].name, want[i].name) << i;
    EXPECT_DOUBLE_EQ(out[i].start, want[i].start) << i;
    EXPECT_DOUBLE_EQ(out[i].end, want[i].end) << i;
  }
  EXPECT_EQ(extra, 1);
}

// Vowels with a stress slot ("%"): where espeak-ng's stress mark goes.
constexpr const char* kStressMap =
    "k35\t% a\n"
    "k37\tj % a\n"
    "k52\t% u\n"
    "k59\t% u-\n"
    "k4\tn\n"
    "k3\tq-\n";

TEST(EspeakStressTest, SyllablesOfEspeakTranscriptionTakeTheMarkBeforeTheirVowel) {
  int32_t bad = 0;
  const EspeakPhoneMap map = ParseEspeakPhoneMap(kStressMap, &bad);
  ASSERT_EQ(bad, 0);
  struct Case {
    const char* mnemonics;
    std::vector<std::string> vowels;
    // One character per vowel, NUL for an unstressed one. The NUL is appended to a std::string
    // because a plain literal converted to a string would end there.
    std::string stress;
  } cases[] = {
      {"'anq-,ja", {"a", "a"}, "',"},
      {"'u-n,u u", {"u-", "u", "u"}, std::string("',") + '\0'},  // the longest vowel first
      {"tS;-x", {}, ""},                                          // no vowel of the map
      {"", {}, ""},
  };
  // A mark need not touch its vowel: in ",ja" the comma passes over "j" to the "a". "u-" is tried
  // before "u", otherwise the first vowel of the second case would be read as "u".
  for (const Case& c : cases) {
    const std::vector<EspeakSyllable> syllables = EspeakSyllables(c.mnemonics, map);
    std::vector<std::string> vowels;
    std::string stress;
    for (const EspeakSyllable& s : syllables) {
      vowels.push_back(s.vowel);
      stress += s.stress;
    }
    EXPECT_EQ(vowels, c.vowels) << c.mnemonics;
    EXPECT_EQ(stress, c.stress) << c.mnemonics;
  }
}

TEST(EspeakStressTest, SlotsTakeTheStressOfTheAlignedSyllable) {
  int32_t bad = 0;
  const EspeakPhoneMap map = ParseEspeakPhoneMap(kStressMap, &bad);
  // Three slots in all, from k35, k37 and k52; k4 and k3 have no "%" and so get no entry in the
  // result.
  const std::vector<std::vector<std::string>> words = {{"k35", "k4"}, {"k3", "k37", "k52"}};  // a n | q- ja u
  struct Case {
    const char* espeak;
    std::string stress;  // per slot of the words
    int32_t differ;
  } cases[] = {
      {"'an q-j,a u", std::string("',") + '\0', 0},
      {"'an q-j,a 'u-", "','", 1},                         // another vowel keeps its place
      {"'an q-j,a", std::string("',") + '\0', 1},        // espeak-ng lost a syllable
      {"'an ,e q-j,a u", std::string("',") + '\0', 0},    // and has one we lack
  };
  for (const Case& c : cases) {
    int32_t differ = 0;
    // A slot paired with another vowel still takes its stress but adds one to differ, as "u"
    // against "u-" does. A slot with no syllable left gets NUL and also adds one. The "e" of the
    // last case is not a vowel of the map, and it changes neither the stresses nor the count.
    const std::vector<char> stress = EspeakSlotStress(words, map, EspeakSyllables(c.espeak, map), &differ);
    EXPECT_EQ(std::string(stress.begin(), stress.end()), c.stress) << c.espeak;
    EXPECT_EQ(differ, c.differ) << c.espeak;
  }
}

TEST(EspeakStressTest, PhonemeInputCarriesStressAndClauseEnds) {
  int32_t bad = 0;
  const EspeakPhoneMap map = ParseEspeakPhoneMap(kStressMap, &bad);
  const std::vector<std::vector<std::string>> words = {{"k35", "k4"}, {"k3", "k37"}, {"k52"}};
  struct Case {
    // The first list holds a stress per slot in line order, the second a clause mark per word.
    // Lists shorter than the line leave the rest unstressed and unmarked.
    EspeakLineMarks marks;
    const char* input;
  } cases[] = {
      {{}, "[[an q-ja u]]"},  // the slots are not spoken
      {{{'\'', ',', 0}, {}}, "[['an q-j,a u]]"},
      {{{}, {",", "", "?"}}, "[[an]], [[q-ja u]]?"},
      {{{'\'', 0, '\''}, {"", ".", ""}}, "[['an q-ja]]. [['u]]"},
      {{{'\''}, {"", "", "", "!"}}, "[['an q-ja u]]"},  // marks beyond the line are ignored
  };
  for (const Case& c : cases) {
    std::string input;
    std::string unknown;
    // Stress goes where the "%" stands, so k37 becomes "j,a" and not ",ja". A clause mark is
    // written outside the brackets: they close before it and open again for the next word.
    ASSERT_TRUE(EspeakPhonemeInput(words, map, &input, &unknown, &c.marks));
    EXPECT_EQ(input, c.input);
  }
}

TEST(EspeakStressTest, ClauseEndsFollowTheTextsPunctuation) {
  struct Case {
    const char* text;
    size_t words;
    std::vector<std::string> after;
  } cases[] = {
      {"Bon, tu viens?", 3, {",", "", "?"}},
      {"one two. three four!", 4, {"", ".", "", "!"}},
      {"a; b: c", 3, {",", ",", ""}},
      {"said \"so.\" then", 3, {"", ".", ""}},  // a closing quote after the mark
      {"end?!", 1, {"!"}},
      {"Tu viens ?", 2, {"", "?"}},      // more tokens than words: the line's end only
      {"l'eau, vingt-deux.", 4, {"", "", "", "."}},
      {"no marks at all", 4, {"", "", "", ""}},
      {"", 2, {"", ""}},
      {"text", 0, {}},
  };
  // Marks inside the line are placed only if its blank-separated tokens match the word count.
  // "l'eau, vingt-deux." has two tokens for four words, so its comma is dropped and only the final
  // "." is kept. Semicolons and colons become commas, and of "?!" the last mark counts.
  for (const Case& c : cases) EXPECT_EQ(EspeakClauseEnds(c.text, c.words), c.after) << c.text;
}

TEST(EspeakStressTest, StressSlotsAreNeverLabels) {
  int32_t bad = 0;
  const EspeakPhoneMap map = ParseEspeakPhoneMap(kStressMap, &bad);
  const std::vector<tools::AudioPhone> labels = {{"a", 0.0, 0.1}, {"n", 0.1, 0.2}, {"j", 0.2, 0.25}, {"a", 0.25, 0.4}};
  const std::vector<std::string> phones = {"k35", "k4", "k37"};
  int32_t extra = 0;
  // The map gives k37 as "j % a", yet only two labels belong to it. If the slot were matched like
  // a mnemonic, it would wait for a label that never comes.
  const std::vector<tools::AudioPhone> out = EspeakLabelsAsPhones(labels, phones, map, &extra);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].name, "k37");
  EXPECT_DOUBLE_EQ(out[2].start, 0.2);
  EXPECT_DOUBLE_EQ(out[2].end, 0.4);
  EXPECT_EQ(extra, 0);
}

}  // namespace
}  // namespace qx::voice::espeak_phones_test
