// Letter-to-sound: the plausibility test over consonant clusters, the letter
// trees with hand-built fixtures, the leaf conversion and the phone rules.
#include <gtest/gtest.h>

#include <string>

#include "analysis_fixture.h"
#include "lang/eng/analysis/atmt.h"
#include "lib/tree_writer.h"
#include "support/data_file.h"

namespace qx::test::eng::atmt_test {
namespace {

class Atmt : public AnalyserSuite {
 protected:
  // Letter-to-sound of a word: its phone names and flag letters, or "-" when
  // the word is no target.
  static std::string Read(const char* word) {
    uint8_t pron[kEtaPronSize] = {};
    uint16_t flags = 0;
    if (G2PAutomata(pron, word, &flags) == 0) return "-";
    return Names(pron) + " /" + FlagLetters(flags);
  }

  // Replaces the letter trees by others for one test (the suite's are put back).
  void UseTrees(const std::string& text) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(tools::TreeTextToBytes(text, &bytes, &error)) << error;
    WriteSealedFile(other_, "atmt.tree3", bytes);
    ASSERT_EQ(OpenCartTree4ATMT(other_.path().c_str()), 1);
    replaced_ = true;
  }
  void TearDown() override {
    if (replaced_) {
      EXPECT_EQ(OpenCartTree4ATMT(Folder().c_str()), 1);
    }
    AnalyserSuite::TearDown();
  }

  // The fixture trees with one letter's tree replaced.
  static std::string TreesWith(char letter, const std::string& tree) {
    std::string text = "multiple\n";
    const std::string fixture = tools::FixtureAtmtTreeText();
    size_t at = fixture.find("tree ");
    for (int k = 0; k < 27; ++k) {
      const size_t next = fixture.find("tree ", at + 1);
      text += k == letter - 'A' ? "tree features 10\n" + tree : fixture.substr(at, next - at);
      at = next;
    }
    return text;
  }

  TempDir other_;
  bool replaced_ = false;
};

TEST_F(Atmt, PlausibleWords) {
  struct Case {
    const char* word;
    int32_t target;
  };
  const Case cases[] = {
      {"strength", 1},   // "str" may start a word, "ngth" end one
      {"rhythm", 1},     // y is a vowel letter; "rh" starts, "thm" ends
      {"xkcd", 0},       // no vowel letter
      {"don't", 1},      // an apostrophe ends a cluster without a test
      {"tkachenko", 1},  // an unknown cluster passes in a long word
      {"tkan", 0},       // but not in a short one
      {"a1", 0},
      {"well-known", 0},
      {"", 0},
      {"caf\xE9", 0},  // a byte above 0x7F is no letter
      {"bzzzzzzzzzt", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAtmtTarget(c.word), c.target) << c.word;
}

TEST_F(Atmt, ClusterRules) {
  struct Case {
    const char* cluster;
    int32_t word_length;
    int32_t mask;
    int32_t valid;
  };
  const Case cases[] = {
      {"st", 4, kClusterWordStart, 1},     {"st", 4, kClusterWholeWord, 0},  // listed, not as a whole word
      {"lks", 4, kClusterWordEnd, 1},      // "lk" ends a word, and an "s" may follow
      {"ndst", 6, kClusterInside, 1},      // "nd" ends one word, "st" starts the next
      {"", 9, kClusterInside, 0},          {"bcdfghjkl", 12, kClusterInside, 0},
      {"zzxq", 8, kClusterInside, 1},      {"zzxqv", 8, kClusterInside, 1},
      {"zzxqv", 8, kClusterWordEnd, 0},    {"zzx", 8, kClusterWholeWord, 0},
      {"zzx", 8, kClusterWordStart, 1},    {"zzx", 6, kClusterWordStart, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidConsonant4ATMT(c.cluster, static_cast<int32_t>(std::strlen(c.cluster)), c.word_length, c.mask),
              c.valid)
        << c.cluster << " " << c.mask;
  }
  EXPECT_GE(SearchConsonantDic("ST", kClusterWordStart | kClusterWordEnd), 0);
  EXPECT_EQ(SearchConsonantDic("wh", kClusterWordEnd), -1);
  EXPECT_EQ(SearchConsonantDic("zz", 0), -1);
}

TEST_F(Atmt, WordsReadByTheTrees) {
  struct Case {
    const char* word;
    const char* reading;
  };
  const Case cases[] = {
      {"bat", "B AE1 T /A"},
      {"bake", "B AE1 K /A"},               // a final E is silent
      {"yak", "Y AE1 K /A"},                // Y starting the word
      {"tack", "T AE1 K /A"},               // C before K is silent
      {"McAdam", "M AE1 K AE1 D AE1 M /A"},  // read as "MACADAM"
      {"A", "EY1 /S"},                      // a single vowel letter is spelled
      {"I", "AY1 /S"},
      {"xkcd", "-"},
      {"b", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.word), c.reading) << c.word;
}

TEST_F(Atmt, MiddleEOfAThreeLetterWord) {
  EXPECT_EQ(Read("hem"), "HH EH1 M /A");
  // A tree that makes every E silent: the middle E of "HEM" is read EH0, a
  // final one stays silent.
  UseTrees(TreesWith('E', "  leaf 1\n"));
  EXPECT_EQ(Read("hem"), "HH EH0 M /A");
  EXPECT_EQ(Read("bake"), "B AE1 K /A");
}

TEST_F(Atmt, InvalidLeavesAreSpelled) {
  UseTrees(TreesWith('A', "  leaf 95\n"));
  EXPECT_EQ(Read("bat"), "B IY1 # EY1 # T IY1 /S");
  uint8_t pron[kEtaPronSize] = {1, 2, 3, 0};
  const uint8_t leaves[] = {24, 90, 67, 0};
  EXPECT_EQ(ConvertATMTPhone2CMUPhone(pron, leaves), 0);
  EXPECT_EQ(pron[0], 0);
}

TEST_F(Atmt, WorkingFormKeepsItsLength) {
  // "Mc" read as "MAC" only while the longer form fits 29 characters.
  std::string word = "Mc";
  while (word.size() < 28) word += "ad";
  word.resize(28);
  EXPECT_EQ(Read(word.c_str()).substr(0, 8), "M AE1 K ");
  word += "a";  // 29 characters
  const std::string reading = Read(word.c_str());
  EXPECT_EQ(reading.substr(0, 4), "M K ");
  EXPECT_EQ(Read((word + "d").c_str()), "-");  // 30 characters: no word part is that long
}

TEST_F(Atmt, LinkedWords) {
  uint8_t well[kEtaPronSize];
  uint8_t known[kEtaPronSize];
  uint16_t flags = 0;
  ASSERT_EQ(G2PAutomata(well, "well", &flags), 1);
  ASSERT_EQ(G2PAutomata(known, "known", &flags), 1);
  uint8_t pron[kEtaPronSize] = {};
  flags = 0;
  EXPECT_EQ(G2PAutomata4HyphenLinkedWord(pron, "well-known", &flags), 1);
  EXPECT_EQ(Names(pron), Names(well) + " # " + Names(known));
  EXPECT_EQ(flags, kPronByAtmt);

  uint8_t untouched[kEtaPronSize] = {Ph("AA1"), 0};
  EXPECT_EQ(G2PAutomata4HyphenLinkedWord(untouched, "xkcd-known", &flags), 0);
  EXPECT_EQ(Names(untouched), "AA1");

  // Parts that would pass 63 codes end the word.
  UseTrees(TreesWith('B', "  leaf 51\n"));
  uint8_t joined[kEtaPronSize] = {};
  EXPECT_EQ(G2PAutomata4HyphenLinkedWord(joined, "babababa-babababa-babababa-babababa-babababa", &flags), 1);
  const int32_t length = EtaLength(joined, kEtaPronSize);
  EXPECT_LE(length, 63);
  int breaks = 0;
  for (int32_t i = 0; i < length; ++i) breaks += joined[i] == kPronWordBreak ? 1 : 0;
  EXPECT_EQ(breaks, 3);  // four parts of 12 codes, the fifth would pass 63
}

TEST(AtmtFeatures, WindowOfLettersAndLeaves) {
  // "CAT" at the A, with the leaf of T (67) chosen: right-to-left leaves.
  const uint8_t leaves[] = {67, 0};
  int16_t features[kAtmtFeatureCount];
  GetFeature4Letter(features, "CAT", 3, 1, leaves);
  const int16_t expected[kAtmtFeatureCount] = {0, 0, 3, 1, 20, 0, 0, 67, 0, 0};
  for (int k = 0; k < kAtmtFeatureCount; ++k) EXPECT_EQ(features[k], expected[k]) << k;
  GetFeature4Letter(features, "O'K", 3, 2, leaves);
  EXPECT_EQ(features[1], 15);  // O
  EXPECT_EQ(features[2], 28);  // the apostrophe
}

TEST(AtmtRules, PhoneClean) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"B AA1 ER0", "B AA1 R"},       {"B UH2 ER1 T", "B UH2 R T"},  {"S IH1", "S IY1"},
      {"S IH0 AA1", "S IY0 AA1"},     {"S UH2", "S UW2"},            {"B AE1 Y", "B AE1 IY0"},
      {"B AE1 W", "B AE1 UW0"},       {"B AH1 R T", "B ER1 T"},      {"B AH0 ER1 T", "B ER1 T"},
      {"B AA1 L", "B AA1 L"},         {"T L", "T AH0 L"},            {"B AA1 T L", "B AA1 T AH0 L"},
      {"L AA1", "L AA1"},             {"AA1 R M", "AA1 R M"},        {"T N S", "T AH0 N S"},
  };
  for (const Case& c : cases) {
    uint8_t pron[kEtaPronSize] = {};
    EtaCopy(pron, kEtaPronSize, Pron(c.in));
    EXPECT_EQ(AdjustPhoneConvertRule(pron), 1);
    EXPECT_EQ(Names(pron), c.out) << c.in;
  }
  uint8_t empty[kEtaPronSize] = {};
  EXPECT_EQ(AdjustPhoneConvertRule(empty), 0);
  // Syllabic consonants added to a full pronunciation stay within 65 codes.
  uint8_t full[kEtaPronSize] = {};
  for (int i = 0; i < kEtaMaxPronLength; ++i) full[i] = Ph("N");
  EXPECT_EQ(AdjustPhoneConvertRule(full), 1);
  EXPECT_EQ(EtaLength(full, kEtaPronSize), kEtaMaxPronLength);
}

}  // namespace
}  // namespace qx::test::eng::atmt_test
