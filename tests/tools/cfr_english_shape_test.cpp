// The English shape table of the French front end: learnt from two small
// word lists, written, loaded by the front end and scored; and the files the
// loader refuses.
#include "lib/cfr_english_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/cfr/analysis/english_shape.h"
#include "lib/data_seal.h"
#include "support/temp_dir.h"

namespace cfr_english_shape_test {
namespace {

using qx::cfr::EnglishShapeScore;
using qx::cfr::ScoresAsEnglish;

const std::vector<std::string> kFrench = {"maison", "raison", "saison", "poisson", "bouton", "mouton", "chanson",
                                          "jardin", "matin",  "chemin", "cousin",  "bonjour", "toujours", "menton"};
const std::vector<std::string> kEnglish = {"thing", "string", "ring",  "king",  "wing", "sing",  "bring", "think",
                                           "thick", "thin",   "path",  "math",  "bath", "throw", "three", "Spring",
                                           "rock",  "stock",  "block", "shock", "o'clock"};

class EnglishShapeTable : public ::testing::Test {
 protected:
  void TearDown() override { qx::cfr::FreeEnglishShape(); }
  int32_t Load(const std::string& bytes) {
    dir_.Write(qx::cfr::kEnglishShapeFile, bytes);
    return qx::cfr::LoadEnglishShape(dir_.path().c_str());
  }
  qx::test::TempDir dir_;
};

TEST_F(EnglishShapeTable, LearntGroupsTellEnglishSpellingFromFrench) {
  const std::string table = qx::tools::BuildCfrEnglishShape(kFrench, kEnglish);
  ASSERT_FALSE(table.empty());
  // Words of other letters are left out.
  std::vector<std::string> plain = kEnglish;
  plain.pop_back();
  EXPECT_EQ(qx::tools::BuildCfrEnglishShape(kFrench, plain), table);
  ASSERT_EQ(Load(table), 1);
  // Words neither list holds, of their letter groups.
  EXPECT_GT(EnglishShapeScore("thringock"), 0);
  EXPECT_LT(EnglishShapeScore("chouson"), 0);
  const struct {
    const char* word;
    bool english;
  } kCases[] = {
      {"Thringock", true}, {"thrick", true}, {"chouson", false}, {"Moutin", false},
      // Capitals are an acronym as often as a word.
      {"THRINGOCK", false},
      // Spelled as French words are; too short; not plain letters.
      {"thringette", false}, {"thi", false}, {"thr1ng", false}, {"thr\xE9ng", false}, {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(ScoresAsEnglish(c.word), c.english) << c.word;
  EXPECT_FALSE(ScoresAsEnglish(nullptr));
  EXPECT_EQ(EnglishShapeScore("Thringock"), 0) << "small letters only";
}

TEST_F(EnglishShapeTable, ListsWithoutPlainWordsGiveNoTable) {
  EXPECT_TRUE(qx::tools::BuildCfrEnglishShape({}, kEnglish).empty());
  EXPECT_TRUE(qx::tools::BuildCfrEnglishShape(kFrench, {"o'clock", "t-shirt", ""}).empty());
}

TEST_F(EnglishShapeTable, AMissingTableDecidesNothingAndABadOneIsRefused) {
  EXPECT_EQ(qx::cfr::LoadEnglishShape(dir_.path().c_str()), 1);
  EXPECT_FALSE(ScoresAsEnglish("thringock"));
  EXPECT_EQ(qx::cfr::LoadEnglishShape(nullptr), -1);
  const auto sealed = [](const std::string& text) {
    return qx::tools::WithCheckTrailer(qx::cfr::kEnglishShapeFile, text);
  };
  const struct {
    const char* name;
    std::string bytes;
  } kBad[] = {
      {"no check value", "^t 500\nth 500\n"},
      {"empty", sealed("")},
      {"a group of five letters", sealed("thing 500\n")},
      {"a byte no group holds", sealed("t! 500\n")},
      {"no score", sealed("th\n")},
      {"a score that is no number", sealed("th 5x0\n")},
      {"a score out of range", sealed("th 9000\n")},
      {"a group listed twice", sealed("th 500\nth 400\n")},
      {"a last line without its end", sealed("th 500")},
  };
  for (const auto& bad : kBad) {
    // A good table first, so that a refusal shows it dropped.
    ASSERT_EQ(Load(sealed("^t 900\nth 900\nh 900\ni 900\nn 900\ng 900\n$ 900\nr 900\n")), 1);
    ASSERT_TRUE(ScoresAsEnglish("thing"));
    EXPECT_EQ(Load(bad.bytes), -1) << bad.name;
    EXPECT_FALSE(ScoresAsEnglish("thing")) << bad.name;
  }
  ASSERT_EQ(Load(sealed("th -500\n")), 1);
  EXPECT_EQ(EnglishShapeScore("th"), -166) << "each letter and the end, the longest group or none";
}

}  // namespace
}  // namespace cfr_english_shape_test
