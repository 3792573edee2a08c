// The Korean prosody trees: the syllable features, the tree chosen for each
// phone and syllable, the lengthening of vowel sequences, the F0 points and
// the bounds of what the trees give.
#include <gtest/gtest.h>

#include <string>

#include "kor/kor_call_fixture.h"
#include "lang/kor/break_index.h"
#include "lang/kor/phone_context.h"
#include "lang/kor/prosody_trees.h"

namespace qx::test::kor::prosody_trees_test {
namespace {

using namespace qx::kor;

// Every Korean tree of the voice a constant: the duration trees a base +
// slot, the tone trees `tone`, the F0 trees 100 x (type + 1) at every point.
// The call frees them.
class ProsodyTreesTest : public KoreanTableSuite {
 protected:
  void SetUpTrees(KorCall& c, int tone = 1, int duration_base = 100) {
    ProsodyTrees& trees = c.voice()->db.trees;
    for (int slot = 0; slot < 7; ++slot) *KorTree(&trees, slot) = ReadTree(ConstantTree(6, duration_base + slot), 6);
    for (int slot = 7; slot < 11; ++slot) *KorTree(&trees, slot) = ReadTree(ConstantTree(slot == 10 ? 14 : 6, tone), 14);
    for (int type = 0; type < 4; ++type) {
      std::string leaf = "tree features 22\n  leaf";
      for (int i = 0; i < 12; ++i) {
        leaf.push_back(' ');
        leaf.append(std::to_string(100 * (type + 1)));
      }
      leaf.push_back('\n');
      *KorTree(&trees, 11 + type) = ReadVectorTree(leaf);
    }
  }
  static CartTree ReadVectorTree(const std::string& text) {
    TempDir dir;
    std::string error;
    const std::string path = dir.File("v.tree3");
    EXPECT_TRUE(tools::WriteTreeFile(text, path, &error)) << error;
    CartTree tree{};
    std::string name = path;
    EXPECT_EQ(read_vec_tbm(&tree, name.data(), kF0Features, kF0Points), 1);
    return tree;
  }
  // Words with their break codes, through the phone context and the syllable
  // features.
  void Prepare(KorCall& c, const std::vector<WordSpec>& words, const std::string& codes) {
    c.SetWords(words);
    ASSERT_EQ(GetPosTagging(c.call(), nullptr), 1);
    for (size_t w = 0; w < words.size(); ++w) c.word(static_cast<int>(w)).break_code = static_cast<uint8_t>(codes[w]);
    Build_PhraseStructure(&c.korean());
    ASSERT_EQ(GetPhonemeContext(c.voice(), c.call()), 1);
    ASSERT_EQ(GetCartInfo(c.voice(), c.call()), 1);
  }
};

TEST_F(ProsodyTreesTest, APhraseOfOneSyllable) {
  struct Case {
    char code;
    uint8_t boundary;
  };
  for (const Case t : {Case{'`', 1}, Case{'d', 2}, Case{'f', 0}, Case{'a', 0}}) {
    KorCall c;
    SetUpTrees(c, 4);
    Prepare(c, {{"아", "", {{"아", "it"}}}}, std::string(1, t.code));
    const uint8_t* f = c.korean().syllables[0].feature;
    EXPECT_STREQ(c.korean().syllables[0].shape, "V");
    EXPECT_EQ(f[kFeatType], 0);
    EXPECT_EQ(f[kFeatPhrasePosition], 0);
    EXPECT_EQ(f[kFeatPartPosition], 0);
    EXPECT_EQ(f[kFeatPhrasePercent], 0);
    EXPECT_EQ(f[kFeatBoundaryType], t.boundary) << t.code;
    EXPECT_EQ(f[kFeatTone], 4);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f[kFeatToneWindow + i], i == 3 ? 4 : 7) << i;
    EXPECT_EQ(f[kFeatConstant], 7);
    // The vowel ㅏ is a monophthong: the duration tree of class 5.
    EXPECT_EQ(f[kSyllableFeatureBytes + 3], 5);
    EXPECT_EQ(f[kSyllableFeatureBytes + 0], kSilence);
    EXPECT_EQ(f[kSyllableFeatureBytes + 2], kSilence);
  }
}

TEST_F(ProsodyTreesTest, PlacesInThePhraseAndTheCompoundPart) {
  KorCall c;
  SetUpTrees(c);
  Prepare(c, {{"국립박물관", "", {{"국립박물관", "nc"}}, {}, "00100"}, {"가", "", {{"가", "vb"}}}}, "c`");
  const auto feature = [&](int s, int byte) { return c.korean().syllables[s].feature[byte]; };
  EXPECT_EQ(feature(0, kFeatPhraseSyllables), 6);
  EXPECT_EQ(feature(3, kFeatIndexInPhrase), 3);
  EXPECT_EQ(feature(3, kFeatAfterInPhrase), 2);
  EXPECT_EQ(feature(3, kFeatPhrasePercent), 50);
  EXPECT_EQ(feature(1, kFeatPhrasePosition), 1);
  EXPECT_EQ(feature(4, kFeatPhrasePosition), 2);
  // The parts 국립 and 박물관.
  EXPECT_EQ(feature(1, kFeatPartSyllables), 2);
  EXPECT_EQ(feature(1, kFeatIndexInPart), 1);
  EXPECT_EQ(feature(3, kFeatPartSyllables), 3);
  EXPECT_EQ(feature(3, kFeatIndexInPart), 1);
  EXPECT_EQ(feature(3, kFeatPartPercent), 33);
  EXPECT_EQ(feature(4, kFeatWordPosition), 2);
  EXPECT_EQ(feature(5, kFeatPhrasePlace), 2);
  EXPECT_EQ(feature(5, kFeatBoundaryType), 1);
  EXPECT_EQ(feature(4, kFeatBoundaryType), 3);
  EXPECT_STREQ(c.korean().syllables[0].shape, "CVC");
  EXPECT_EQ(feature(0, kFeatType), 3);
}

TEST_F(ProsodyTreesTest, DurationsByClassAndVowelSequences) {
  KorCall c;
  SetUpTrees(c, 1, 100);
  // 아아: identical vowels side by side; 아이: different ones; 바: a plosive
  // and a vowel.
  Prepare(c, {{"아아", "", {{"아아", "it"}}}, {"아이", "", {{"아이", "it"}}}, {"바", "", {{"바", "nc"}}}}, "aaf");
  ASSERT_EQ(Predict_Duration(c.voice(), c.call()), 1);
  // ㅏ and ㅣ are monophthongs (the tree of class 5: 105).
  EXPECT_EQ(c.word(0).durations[0], 147) << "same class as its right neighbour: x 1.4";
  EXPECT_EQ(c.word(0).durations[1], 147);
  EXPECT_EQ(c.word(1).durations[0], 126) << "different vowels: x 1.2";
  EXPECT_EQ(c.word(1).durations[1], 126);
  EXPECT_EQ(c.word(2).durations[0], 100) << "ㅂ: the plosive tree";
  EXPECT_EQ(c.word(2).durations[1], 105) << "ㅏ: the monophthong tree, no vowel beside it";
}

TEST_F(ProsodyTreesTest, ALengthenedDurationStaysIn16Bits) {
  // A tree's leaf of 50000 is a duration of 50000; lengthened by 1.4 it
  // would pass 65535 and wrap round: it stops at 65535.
  KorCall c;
  SetUpTrees(c);
  ProsodyTrees& trees = c.voice()->db.trees;
  free_tree(KorTree(&trees, 5));
  *KorTree(&trees, 5) = ReadTree(ConstantTree(6, 50000), 6);
  Prepare(c, {{"아아", "", {{"아아", "it"}}}, {"바", "", {{"바", "nc"}}}}, "af");
  ASSERT_EQ(Predict_Duration(c.voice(), c.call()), 1);
  EXPECT_EQ(c.word(0).durations[0], 65535);
  EXPECT_EQ(c.word(0).durations[1], 65535);
  EXPECT_EQ(c.word(1).durations[1], 50000) << "no vowel beside it";
}

TEST_F(ProsodyTreesTest, ToneOutsideASignedByteIsBounded) {
  KorCall c;
  SetUpTrees(c, 300);
  Prepare(c, {{"가", "", {{"가", "nc"}}}}, "f");
  EXPECT_EQ(static_cast<int8_t>(c.korean().syllables[0].feature[kFeatTone]), 127);
  KorCall d;
  SetUpTrees(d, -300);
  Prepare(d, {{"가", "", {{"가", "nc"}}}}, "f");
  EXPECT_EQ(static_cast<int8_t>(d.korean().syllables[0].feature[kFeatTone]), -128);
}

TEST_F(ProsodyTreesTest, F0PointsByBoundaryTypeAndSmoothed) {
  KorCall c;
  SetUpTrees(c);
  Prepare(c, {{"가나", "", {{"가나", "nc"}}}}, "d");
  ASSERT_EQ(Predict_Pitch(c.voice(), c.call()), 1);
  const qx::kor::SynthSyllable& first = c.korean().syllables[0];
  const qx::kor::SynthSyllable& last = c.korean().syllables[1];
  EXPECT_EQ(first.f0[0], 400) << "inside the phrase: the nb tree";
  EXPECT_EQ(last.f0[11], 300) << "a question's end: the qb tree";
  // The join is smoothed: the means of the seven points around it.
  EXPECT_EQ(first.f0[9], (2 * (400 * 6 + 300) + 7) / 14);
  EXPECT_EQ(last.f0[2], (2 * (400 + 300 * 6) + 7) / 14);
}

TEST_F(ProsodyTreesTest, MissingTreeFileFailsTheLoad) {
  TempDir dir;
  ProsodyTrees trees{};
  EXPECT_EQ(qx::kor::load_trees((dir.path() + "/").c_str(), &trees), -1);
  qx::kor::unload_trees(&trees);
}

TEST(ProsodyTreeHelpers, Lookups) {
  const LabelRow rows[] = {{"V", "0"}, {"CV", "1"}, {"CVC", "3"}};
  EXPECT_EQ(search_table("CVC", rows, 3), 3);
  EXPECT_EQ(search_table("C", rows, 3), 0);
  EXPECT_EQ(search_pos_map('b', "a1b2"), '2');
  EXPECT_EQ(search_pos_map('b', "a1e9b2"), 0) << "an 'e' key ends the search";
  int32_t x = 1;
  int32_t y = 2;
  EXPECT_EQ(int_subfunction(&x, &y), 1);
  EXPECT_EQ(x, 2);
  const int32_t values[] = {5, 1, 9, 3};
  EXPECT_EQ(int_median_point(values, 4), 3) << "descending 9 5 3 1, element 2";
  EXPECT_EQ(int_median_point(values, 1), 5);
  EXPECT_EQ(KorTreeFile(0), "duration/pahyul.tree2");
  EXPECT_EQ(KorTreeFile(14), "pitch/nb_f0.tree2");
}

}  // namespace
}  // namespace qx::test::kor::prosody_trees_test
