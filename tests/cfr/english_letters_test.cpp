// English words no dictionary holds: which unknown words are shaped as
// English, the phones of the letter trees' leaves, and the trees' file.
#include "lang/cfr/analysis/english_letters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/cfr/analysis/phone_set.h"
#include "lib/data_seal.h"
#include "lib/tree_writer.h"
#include "support/temp_dir.h"

namespace qx::test::cfr::english_letters_test {
namespace {

using qx::cfr::Ph;

TEST(EnglishShape, EnglishLettersAndGroupsButNotFrenchOnes) {
  const struct {
    const char* word;
    bool english;
  } kCases[] = {
      // Letters and groups French spelling lacks.
      {"Swiper", true}, {"Quiclky", true}, {"etckeeper", true}, {"flash", true}, {"budgie", true},
      {"chmod", true}, {"Squeekboard", true}, {"Ploop", true},
      // A y after a first consonant, before another.
      {"Jython", true}, {"Pymacs", true}, {"Zypper", true},
      // A y after one consonant or two that start English words, its only
      // vowel letter; not in capitals, nor after consonants no word starts
      // with.
      {"Py", true}, {"Phy", true}, {"fly", true}, {"PY", false}, {"tty", false}, {"svy", false},
      // Last letters no French word ends with.
      {"hunspell", true}, {"conv", true}, {"Minicom", true}, {"Romanov", false}, {"Arnold", false},
      {"DICOM", false}, {"HOWTO", true},
      // A last "er" after a doubled consonant French verbs do not double
      // there, but not after those they do ("frapper", "quitter").
      {"Jabber", true}, {"Trigger", true}, {"gpodder", true}, {"Zipper", true}, {"spinners", true},
      {"Summer", true}, {"Stemmer", true}, {"frapper", false}, {"chiffonner", false}, {"quitter", false},
      {"greffer", false}, {"installer", false}, {"laisser", false}, {"TRIGGER", false}, {"gger", false},
      // A last "ler" after a doubled consonant French does not double there.
      {"scrobbler", true}, {"poppler", true}, {"Togglers", true}, {"siffler", false}, {"ressouffler", false},
      {"ppler", false},
      // A capital inside small letters.
      {"PostScript", true},
      // A k between vowels, the Greek and learned syllables of French words.
      {"Akonadi", false}, {"Sokoban", false}, {"kilobar", false}, {"pyramidal", false}, {"hypothalamus", false},
      {"cyclone", false}, {"technique", false}, {"chrome", false}, {"transhumance", false}, {"coordonner", false},
      {"zoologie", false},
      // Spelled as French words and Québec names are.
      {"Wiseau", false}, {"Bouchard", false}, {"Tremblay", false}, {"Gagnon", false}, {"coquette", false},
      // Not a word of plain letters, or too short or long.
      {"w3m", false}, {"k", false}, {"", false}, {"Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww", false},
      {"caf\xE9w", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(qx::cfr::LooksEnglish(c.word), c.english) << c.word;
  EXPECT_FALSE(qx::cfr::LooksEnglish(nullptr));
}

uint8_t Leaf(std::string_view names) {
  for (int k = 0; k < qx::cfr::kEnglishLeafCount; ++k) {
    if (qx::cfr::kEnglishLeafNames[k] == names) return static_cast<uint8_t>(k + 2);
  }
  ADD_FAILURE() << names;
  return 0;
}

TEST(EnglishLeaves, LeavesBecomeTheirPhones) {
  const auto leaf = Leaf;
  uint8_t pron[qx::cfr::kCfrPronSize] = {};
  // "kite": K, A J, T, a silent e.
  const uint8_t kite[] = {leaf("K"), leaf("A1 J"), leaf("T"), qx::cfr::kEnglishSilentLeaf, 0};
  ASSERT_TRUE(qx::cfr::EnglishLeavesToPhones(kite, pron));
  EXPECT_EQ(std::vector<uint8_t>(pron, pron + 5), (std::vector<uint8_t>{Ph("K"), Ph("A1"), Ph("J"), Ph("T"), 0}));
  // No vowel, a leaf past the table, more phones than a pronunciation holds.
  const uint8_t consonants[] = {leaf("K"), leaf("T"), 0};
  const uint8_t unknown[] = {leaf("K"), qx::cfr::kLastEnglishLeaf + 1, 0};
  std::vector<uint8_t> long_word(40, leaf("A1 J"));
  long_word.push_back(0);
  for (const uint8_t* leaves : {consonants, unknown, static_cast<const uint8_t*>(long_word.data())}) {
    pron[0] = Ph("K");
    EXPECT_FALSE(qx::cfr::EnglishLeavesToPhones(leaves, pron));
    EXPECT_EQ(pron[0], 0);
  }
}

TEST(EnglishLetterTrees, AFolderWithoutTheFileReadsByFrenchRulesAndABadFileIsRefused) {
  TempDir dir;
  uint8_t pron[qx::cfr::kCfrPronSize] = {};
  EXPECT_EQ(qx::cfr::LoadEnglishLetterTrees(dir.path().c_str()), 1);
  EXPECT_FALSE(qx::cfr::EnglishLetterTreesLoaded());
  EXPECT_FALSE(qx::cfr::ReadByEnglishLetters("docker", pron));
  dir.Write(qx::cfr::kEnglishLetterTreeFile, "not a tree file");
  EXPECT_EQ(qx::cfr::LoadEnglishLetterTrees(dir.path().c_str()), -1);
  EXPECT_FALSE(qx::cfr::EnglishLetterTreesLoaded());
  EXPECT_EQ(qx::cfr::LoadEnglishLetterTrees(nullptr), -1);
  qx::cfr::FreeEnglishLetterTrees();
}

// Trees of one leaf a letter: the letters of `leaves` say theirs, the others
// are silent.
std::string OneLeafTrees(const std::vector<std::pair<char, uint8_t>>& leaves) {
  tools::TreeFileRecord file;
  for (int k = 0; k < 27; ++k) {
    tools::TreeRecord tree;
    tree.leaves = {qx::cfr::kEnglishSilentLeaf};
    for (const auto& [letter, leaf] : leaves) {
      if (letter - 'a' == k) tree.leaves = {leaf};
    }
    file.trees.push_back(tree);
  }
  return tools::WithCheckTrailer(qx::cfr::kEnglishLetterTreeFile, tools::EncodeReadyTreeFile(file));
}

std::vector<uint8_t> Read(const char* word) {
  uint8_t pron[qx::cfr::kCfrPronSize] = {};
  EXPECT_TRUE(qx::cfr::ReadByEnglishLetters(word, pron)) << word;
  return std::vector<uint8_t>(pron, pron + std::strlen(reinterpret_cast<const char*>(pron)));
}

TEST(EnglishLetterTrees, TheTreesVowelsAreSaidAsAFrenchReaderSaysThem) {
  TempDir dir;
  dir.Write(qx::cfr::kEnglishLetterTreeFile,
            OneLeafTrees({{'a', Leaf("A1 J")}, {'c', Leaf("K")}, {'d', Leaf("D")}, {'e', Leaf("EH1")},
                          {'g', Leaf("G")}, {'i', Leaf("IH0")}, {'m', Leaf("M")}, {'n', Leaf("N")}, {'o', Leaf("AX0")},
                          {'p', Leaf("P")}, {'r', Leaf("RH")}, {'t', Leaf("T")}, {'u', Leaf("J U1")}, {'v', Leaf("F")},
                          {'y', Leaf("I0")}}));
  ASSERT_EQ(qx::cfr::LoadEnglishLetterTrees(dir.path().c_str()), 1);
  const struct {
    const char* word;
    std::vector<uint8_t> phones;
  } kCases[] = {
      // The e after a long vowel and one consonant is silent inside a word;
      // after two consonants it is said. A schwa is said as the letter writes
      // it; a lax i is tense before another syllable, lax in a closed last one.
      {"cutecom", {Ph("K"), Ph("J"), Ph("U1"), Ph("T"), Ph("K"), Ph("AO0"), Ph("M")}},
      {"cuttecom", {Ph("K"), Ph("J"), Ph("U1"), Ph("T"), Ph("T"), Ph("EH1"), Ph("K"), Ph("AO0"), Ph("M")}},
      {"pitco", {Ph("P"), Ph("I0"), Ph("T"), Ph("K"), Ph("AO0")}},
      {"tip", {Ph("T"), Ph("IH0"), Ph("P")}},
      // A v is a V.
      {"dav", {Ph("D"), Ph("A1"), Ph("J"), Ph("V")}},
      // A lone y after consonants is the diphthong of "my"; after a vowel,
      // the i the trees give.
      {"Py", {Ph("P"), Ph("A1"), Ph("J")}},
      {"pity", {Ph("P"), Ph("I0"), Ph("T"), Ph("I0")}},
      // The g of a stem's last "ign" is silent, before an English ending
      // too; not before other letters.
      {"dign", {Ph("D"), Ph("IH0"), Ph("N")}},
      {"digner", {Ph("D"), Ph("I0"), Ph("N"), Ph("EH1"), Ph("RH")}},
      {"dignot", {Ph("D"), Ph("I0"), Ph("G"), Ph("N"), Ph("AO0"), Ph("T")}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Read(c.word), c.phones) << c.word;
  // Read as an English word, the lax i stays lax before another syllable,
  // but before r.
  const struct {
    const char* word;
    std::vector<uint8_t> phones;
  } kEnglishCases[] = {
      {"pitco", {Ph("P"), Ph("IH0"), Ph("T"), Ph("K"), Ph("AO0")}},
      {"pirco", {Ph("P"), Ph("I0"), Ph("RH"), Ph("K"), Ph("AO0")}},
  };
  for (const auto& c : kEnglishCases) {
    uint8_t pron[qx::cfr::kCfrPronSize] = {};
    ASSERT_TRUE(qx::cfr::ReadByEnglishLetters(c.word, pron, false)) << c.word;
    EXPECT_EQ(std::vector<uint8_t>(pron, pron + std::strlen(reinterpret_cast<const char*>(pron))), c.phones) << c.word;
  }
  qx::cfr::FreeEnglishLetterTrees();
}

TEST(EnglishLetterTrees, ATreeThatEndsTheLeavesEarlyReadsNothing) {
  // Every letter says A but B, whose tree gives the end mark.
  tools::TreeFileRecord file;
  for (int k = 0; k < 27; ++k) {
    tools::TreeRecord tree;
    tree.leaves = {static_cast<uint16_t>(k == 1 ? 0 : 2)};
    file.trees.push_back(tree);
  }
  TempDir dir;
  dir.Write(qx::cfr::kEnglishLetterTreeFile,
            tools::WithCheckTrailer(qx::cfr::kEnglishLetterTreeFile, tools::EncodeReadyTreeFile(file)));
  ASSERT_EQ(qx::cfr::LoadEnglishLetterTrees(dir.path().c_str()), 1);
  uint8_t pron[qx::cfr::kCfrPronSize] = {};
  EXPECT_TRUE(qx::cfr::ReadByEnglishLetters("aa", pron));
  EXPECT_EQ(std::vector<uint8_t>(pron, pron + 3), (std::vector<uint8_t>{Ph("A0"), Ph("A0"), 0}));
  EXPECT_FALSE(qx::cfr::ReadByEnglishLetters("bab", pron));
  EXPECT_EQ(pron[0], 0);
  qx::cfr::FreeEnglishLetterTrees();
}

}  // namespace
}  // namespace qx::test::cfr::english_letters_test
