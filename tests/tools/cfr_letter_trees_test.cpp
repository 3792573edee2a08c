// The French front end's English letter trees: trained on a small English
// dictionary in French phones, written, loaded by the front end and read
// back.
#include "lib/cfr_letter_trees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/cfr/analysis/english_letters.h"
#include "lang/cfr/analysis/phone_set.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace cfr_letter_trees_test {
namespace {

::testing::Environment* const kSettledByteOrder =
    ::testing::AddGlobalTestEnvironment(new qx::test::SettledByteOrder);

using qx::cfr::Ph;

// The CMU dictionary's module form.
constexpr const char* kDictionary = R"(export const dictionary = {
  "bake": "B EY1 K",
  "cake": "K EY1 K",
  "lake": "L EY1 K",
  "make": "M EY1 K",
  "take": "T EY1 K",
  "back": "B AE1 K",
  "pack": "P AE1 K",
  "tack": "T AE1 K",
  "lack": "L AE1 K",
  "mace": "M EY1 S",
  "pace": "P EY1 S",
  "book": "B UH1 K",
  "look": "L UH1 K",
  "took": "T UH1 K",
  "cook": "K UH1 K",
  "sofa": "S OW1 F AH0",
  "soda": "S OW1 D AH0",
  "tuba": "T UW1 B AH0",
  "ticket": "T IH1 K AH0 T",
  "pocket": "P AA1 K AH0 T",
  "jacket": "JH AE1 K AH0 T",
  "rocket": "R AA1 K AH0 T",
  "camel": "K AE1 M AH0 L",
  "label": "L EY1 B AH0 L",
  "model": "M AA1 D AH0 L",
  "level": "L EH1 V AH0 L",
};
)";

std::vector<uint8_t> Phones(const uint8_t* pron) {
  std::vector<uint8_t> phones;
  for (int i = 0; pron[i] != 0; ++i) phones.push_back(pron[i]);
  return phones;
}

TEST(CfrEnglishLetterTrees, TrainedTreesReadWordsInFrenchPhones) {
  qx::test::TempDir dir;
  const std::string path = dir.File(qx::cfr::kEnglishLetterTreeFile);
  qx::tools::LtsBuildOptions options;
  options.held_out_every = 0;
  std::vector<std::string> log;
  std::string error;
  ASSERT_TRUE(qx::tools::BuildCfrEnglishLetterTrees(
      kDictionary, path, options, [&log](const std::string& line) { log.push_back(line); }, &error))
      << error;
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("trained on all 26 words"), std::string::npos) << log.back();

  ASSERT_EQ(qx::cfr::LoadEnglishLetterTrees(dir.path().c_str()), 1);
  ASSERT_TRUE(qx::cfr::EnglishLetterTreesLoaded());
  uint8_t pron[qx::cfr::kCfrPronSize] = {};
  // Words it was trained on, and a new one of their letters: the English
  // vowels in French phones, the silent e, the ck of one K.
  const struct {
    const char* word;
    std::vector<uint8_t> phones;
  } kCases[] = {
      {"cake", {Ph("K"), Ph("E1"), Ph("J"), Ph("K")}},
      {"Took", {Ph("T"), Ph("UH1"), Ph("K")}},
      {"mack", {Ph("M"), Ph("A1"), Ph("K")}},
      // The English schwa of an a or an e is said as written; a lax i before
      // another syllable is tense.
      {"sofa", {Ph("S"), Ph("O1"), Ph("F"), Ph("A0")}},
      {"ticket", {Ph("T"), Ph("I1"), Ph("K"), Ph("EH0"), Ph("T")}},
      // The e of an English syllabic l is said EH.
      {"camel", {Ph("K"), Ph("A1"), Ph("M"), Ph("EH0"), Ph("L")}},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(qx::cfr::ReadByEnglishLetters(c.word, pron)) << c.word;
    EXPECT_EQ(Phones(pron), c.phones) << c.word;
  }
  // Not a word of letters.
  EXPECT_FALSE(qx::cfr::ReadByEnglishLetters("c-ake", pron));
  EXPECT_EQ(pron[0], 0);
  qx::cfr::FreeEnglishLetterTrees();
  EXPECT_FALSE(qx::cfr::ReadByEnglishLetters("cake", pron));
}

TEST(CfrEnglishLetterTrees, ADictionaryWithoutWordsIsRefused) {
  qx::test::TempDir dir;
  std::string error;
  EXPECT_FALSE(qx::tools::BuildCfrEnglishLetterTrees("export const dictionary = {};", dir.File("t.tree3"),
                                                     qx::tools::LtsBuildOptions{},
                                                     [](const std::string&) {}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace cfr_letter_trees_test
