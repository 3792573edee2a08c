/*
 * Checks duration and pitch prediction with small decision trees whose leaves hold telltale
 * numbers, so a value found in a record shows which tree answered, or that a whole set of features
 * matched. Most tests fill a TestTrees from text, build words and breaks through Prepare, call
 * Predict_Duration or Predict_Pitch, then read the word or syllable records. That order matters,
 * because prediction works on the words and breaks Prepare leaves behind. The last two tests need
 * no trees and call the smoothing and the small numeric helpers directly on local data.
 */
#include "core/prosody/duration_pitch.h"

#include <gtest/gtest.h>

#include "core/prosody/break_index.h"
#include "core/prosody/prosody_language.h"
#include "lang/eng/prosody_tables.h"
#include "prosody_fixture.h"

namespace qx::test::duration_pitch_test {
namespace {

// A voice's prosody trees made from text; trees not set stay empty.
class TestTrees {
 public:
  void Set(CartTree ProsodyTrees::*slot, const std::string& text, int32_t features) {
    Place(trees_.*slot, text, features);
  }
  void Set(DurationClass d, const std::string& text, int32_t features) { Place(trees_.duration[d], text, features); }
  // A lone leaf asks no question, so its value comes back whatever the features are; the feature
  // count of 1 is only a formality.
  void Leaf(CartTree ProsodyTrees::*slot, int value) { Set(slot, "leaf " + std::to_string(value), 1); }
  void Leaf(DurationClass d, int value) { Set(d, "leaf " + std::to_string(value), 1); }
  // Gives point i the value base + i, so a base of 200 yields 200, 201, 202 and so on. A result
  // then shows both the tree and the point it came from.
  void VectorLeaf(CartTree ProsodyTrees::*slot, int base) {
    std::string leaf = "leaf";
    for (int i = 0; i < kPitchPointCount; ++i) leaf += ' ' + std::to_string(base + i);
    Set(slot, leaf, 1);
  }
  const ProsodyTrees& get() const { return trees_; }

 private:
  // The slot receives a copy of the CartTree struct, while the TestTree that frees the tree stays
  // in owners_. Filling a slot again leaves the earlier tree alive until the whole object goes.
  void Place(CartTree& slot, const std::string& text, int32_t features) {
    owners_.push_back(std::make_unique<TestTree>("tree\n" + text, features));
    slot = *owners_.back()->get();
  }

  std::vector<std::unique_ptr<TestTree>> owners_;
  ProsodyTrees trees_{};
};

// Builds the words and runs break prediction (without a break tree).
void Prepare(ScriptedFrontEnd& front_end, SentenceRecord& record) {
  // The words must be built first, since break prediction works on the finished sentence. A failed
  // ASSERT here leaves only this helper, not the test that called it.
  ASSERT_EQ(BuildFromScript(front_end, record.sentence.get()), 1);
  ASSERT_EQ(Predict_BreakIndex(nullptr, record.sentence.get(), front_end.record(), record.arrays->breaks), 1);
}

// Joins the durations into one string, so a single comparison covers the phone count, the order
// and the values.
std::string Durations(const SynthWord& word) {
  std::string out;
  for (int i = 0; i < word.phone_count; ++i) {
    if (i > 0) out += ' ';
    out += std::to_string(word.durations[i]);
  }
  return out;
}

TEST(Duration, TreeChoiceByPhoneClass) {
  TestTrees trees;
  trees.Leaf(kDurationVShort, 1);
  trees.Leaf(kDurationVLong, 2);
  trees.Leaf(kDurationVDi, 3);
  trees.Leaf(kDurationVSch, 4);
  trees.Leaf(kDurationCStop, 11);
  trees.Leaf(kDurationCFri, 12);
  trees.Leaf(kDurationCAff, 13);
  trees.Leaf(kDurationCNas, 14);
  trees.Leaf(kDurationCApp, 16);
  ScriptedFrontEnd front_end(
      {{.words = {{.text = "w", .pron = "B AE1 F AA1 CH AW1 M ER1 L Y TD OW0 NG", .boundary = 2}}}});
  SentenceRecord record;
  Prepare(front_end, record);
  SynthWord& word = record->words[0];
  // Index 11 is the OW0 of the script. It is overwritten after Prepare because building the words
  // sets the phones. No leaf holds 500, so the 500 expected at this place is a default and not a
  // tree's answer.
  word.phones[11] = eng::kBoundarySentenceEnd;  // a code without a phone-feature row
  ASSERT_EQ(Predict_Duration(trees.get(), record.sentence.get()), 1);
  // Nasals and laterals share a tree; the flap is a stop; a code without a
  // row is a consonant of manner 0.
  EXPECT_EQ(Durations(word), "11 1 12 2 13 3 14 4 14 16 11 500 14");
}

TEST(Duration, VowelOfUnknownTypeGetsTheDefault) {
  // A language whose AE row has no vowel type.
  PhoneFeatureRow rows[eng::kEnglishPhoneSetRows];
  std::copy(std::begin(eng::EnglishPhoneSet), std::end(eng::EnglishPhoneSet), rows);
  // Row 2 is AE. The change is made in a local copy, which has to outlive the language table
  // pointing at it.
  rows[2].vowel_type = 0;
  ProsodyLanguage prosody = eng::kUsProsody;
  prosody.phone_set = rows;
  LanguageTable table = CurrentLanguage();
  table.prosody = &prosody;
  // Must come before the ScriptedFrontEnd, whose constructor copies the current language table and
  // installs that copy; created earlier, it would hide the changed rows.
  ScopedLanguage scoped(table);

  TestTrees trees;
  trees.Leaf(kDurationVShort, 1);
  trees.Leaf(kDurationCStop, 11);
  ScriptedFrontEnd front_end({{.words = {{.text = "w", .pron = "K AE1 T IH1", .boundary = 2}}}});
  SentenceRecord record;
  Prepare(front_end, record);
  ASSERT_EQ(Predict_Duration(trees.get(), record.sentence.get()), 1);
  // K and T take the stop leaf and IH1 the short vowel leaf; only AE1 falls back to 1600, which
  // differs from the 500 a consonant without a tree gets.
  EXPECT_EQ(Durations(record->words[0]), "11 1600 11 1");
}

// One phone or syllable and the exact features expected for it. The pitch test uses the phone
// field as a syllable index.
struct FeatureCase {
  const char* what;
  std::vector<ScriptWord> words;
  int word;
  int phone;
  std::vector<int> features;
};

// The first three features are the rows of the phone, the one before and the one after. A
// neighbour across a word join without a break reads 42, and one beyond a comma or the sentence
// edge reads 40: the T of "cat" before "sad" has 31, 2, 42, but 31, 2, 40 after a comma.
TEST(Duration, Features) {
  const ScriptWord cat{.text = "cat", .pron = "K AE1 T"};
  const ScriptWord cat_comma{.text = "cat", .pron = "K AE1 T", .boundary = 5};
  const ScriptWord sad{.text = "sad", .pron = "S AE1 D", .boundary = 2};
  // Rows: K 20, AE 2, T 31, S 29, D 9.
  const FeatureCase cases[] = {
      {"first phone of the sentence", {cat, sad}, 0, 0, {20, 40, 2, 0, 3, 1, 1, 1, 1}},
      {"last phone before no break", {cat, sad}, 0, 2, {31, 2, 42, 0, 3, 1, 1, 1, 3}},
      {"first phone after no break", {cat, sad}, 1, 0, {29, 42, 2, 0, 3, 1, 3, 1, 1}},
      {"last phone of the sentence", {cat, sad}, 1, 2, {9, 2, 40, 0, 3, 1, 3, 1, 3}},
      {"last phone before a comma", {cat_comma, sad}, 0, 2, {31, 2, 40, 0, 3, 1, 1, 1, 3}},
      {"first phone after a comma", {cat_comma, sad}, 1, 0, {29, 40, 2, 0, 3, 1, 1, 1, 1}},
      {"a vowel with stress inside a longer word",
       {{.text = "w", .pron = "B AH0 N AE1 N AH0", .boundary = 2}}, 0, 3, {2, 23, 23, 1, 1, 2, 2, 3, 2}},
  };
  for (const FeatureCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestTrees trees;
    const std::string tree = ChainTree(c.features, "leaf 999", "leaf 1");
    // Each class gets the same tree, so the phone's class cannot affect the outcome and only the
    // features decide.
    for (int d = 0; d < kDurationClassCount; ++d) trees.Set(static_cast<DurationClass>(d), tree, kDurationFeatureCount);
    ScriptedFrontEnd front_end({{.words = c.words}});
    SentenceRecord record;
    Prepare(front_end, record);
    ASSERT_EQ(Predict_Duration(trees.get(), record.sentence.get()), 1);
    for (int w = 0; w < record->word_count; ++w) {
      for (int p = 0; p < record->words[w].phone_count; ++p) {
        // Checking the other phones for 1 proves that the listed features single out one phone in
        // the sentence.
        EXPECT_EQ(record->words[w].durations[p], w == c.word && p == c.phone ? 999 : 1) << w << ' ' << p;
      }
    }
  }
}

TEST(Pitch, Features) {
  // Rows: AH 3, AE 2, M 22, ER 12; manners: B stop 1, N nasal 4, HH fricative 2.
  const FeatureCase cases[] = {
      {"first syllable", {{.text = "w", .pron = "B AH0 N AE1 N AH0", .boundary = 2}}, 0, 0,
       {1, 3, 0, 3, 1, 1, 0, 2, 1, 1, 3}},
      {"inner syllable", {{.text = "w", .pron = "B AH0 N AE1 N AH0", .boundary = 2}}, 0, 1,
       {4, 2, 1, 0, 0, 2, 1, 3, 2, 1, 3}},
      {"a word without a vowel: the last phone stands for the nucleus",
       {{.text = "w", .pron = "HH M"}, {.text = "x", .pron = "AH0", .boundary = 2}}, 0, 0,
       {2, 22, 0, 3, 3, 1, 0, 4, 1, 4, 1}},
      {"a syllable starting with ER reads the table's manner of ER",
       {{.text = "w", .pron = "K AE1 T"}, {.text = "x", .pron = "ER1 N K AE1 T", .boundary = 2}}, 1, 0,
       {6, 12, 1, 3, 1, 1, 0, 3, 2, 2, 2}},
  };
  for (const FeatureCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestTrees trees;
    // Only this tree is set, so the loop below has to leave out syllables that are answered by
    // another one.
    trees.Set(&ProsodyTrees::nbt, ChainTree(c.features, "leaf 99", "leaf 1"), kPitchFeatureCount);
    ScriptedFrontEnd front_end({{.words = c.words}});
    SentenceRecord record;
    Prepare(front_end, record);
    ASSERT_EQ(Predict_Pitch(trees.get(), record.sentence.get()), 1);
    for (int w = 0; w < record->word_count; ++w) {
      const SynthWord& word = record->words[w];
      // Visits all syllables but a word's last one, or the sole syllable of a one-syllable word,
      // which is then skipped if the word carries a boundary.
      for (int s = 0; s + 1 < word.syllable_count || (s == 0 && word.syllable_count == 1); ++s) {
        if (s == word.syllable_count - 1 && word.symbol != eng::kBoundaryNone) continue;  // other trees
        EXPECT_EQ(word.syllables[s].pitch_class, w == c.word && s == c.phone ? 99 : 1) << w << ' ' << s;
      }
    }
  }
}

TEST(Pitch, TreePairByPlaceBeforeABreak) {
  TestTrees trees;
  trees.Leaf(&ProsodyTrees::nbt, 1);
  trees.Leaf(&ProsodyTrees::bt, 2);
  trees.Leaf(&ProsodyTrees::sbt, 3);
  trees.Leaf(&ProsodyTrees::qbt, 4);
  // The bases are 100 times the class of the matching leaf above, so the point check below fails
  // if class and points come from trees that do not belong together.
  trees.VectorLeaf(&ProsodyTrees::nbf, 100);
  trees.VectorLeaf(&ProsodyTrees::bf, 200);
  trees.VectorLeaf(&ProsodyTrees::sbf, 300);
  trees.VectorLeaf(&ProsodyTrees::qbf, 400);
  struct {
    const char* what;
    int32_t last_boundary;
    const char* classes;  // per syllable of the sentence
  } const cases[] = {
      {"yes/no question", 3, "1121114"},
      {"statement", 2, "1121113"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFrontEnd front_end({{.words = {{.text = "a", .pron = "B AH0 N AE1 N AH0", .boundary = 5},
                                           {.text = "b", .pron = "K AE1 T"},
                                           {.text = "c", .pron = "HH AE1 P IY0 # IH1 T", .boundary = c.last_boundary}}}});
    SentenceRecord record;
    Prepare(front_end, record);
    ASSERT_EQ(Predict_Pitch(trees.get(), record.sentence.get()), 1);
    std::string classes;
    for (int k = 0; k < record->syllable_count; ++k) {
      const SynthSyllable& s = record->syllables[k];
      classes += static_cast<char>('0' + s.pitch_class);
      // Points 3 to 8 are left alone by the smoothing.
      for (int i = 3; i <= 8; ++i) EXPECT_EQ(s.pitch_points[i], 100 * s.pitch_class + i) << k;
    }
    EXPECT_EQ(classes, c.classes);
  }
}

// 0x1FE loses its top bit and is stored as 0xFE, or 254. Read as a signed byte that is -2, so the
// question on feature 11 answers yes and the points are 7; without sign extension they would be 5.
TEST(Pitch, PitchClassIsCutTo8BitsAndSignExtendedForTheVectorTree) {
  TestTrees trees;
  trees.Leaf(&ProsodyTrees::sbt, 0x1FE);
  std::string yes = "leaf", no = "leaf";
  for (int i = 0; i < kPitchPointCount; ++i) {
    yes += " 7";
    no += " 5";
  }
  trees.Set(&ProsodyTrees::sbf, "feature 11 in {-2}\n" + yes + "\n" + no, kPitchVectorFeatureCount);
  // With a single syllable there is no join to smooth, so the leaf's points arrive unchanged.
  ScriptedFrontEnd front_end({{.words = {{.text = "a", .pron = "AH0", .boundary = 2}}}});
  SentenceRecord record;
  Prepare(front_end, record);
  ASSERT_EQ(Predict_Pitch(trees.get(), record.sentence.get()), 1);
  EXPECT_EQ(record->syllables[0].pitch_class, 0xFE);
  EXPECT_EQ(record->syllables[0].pitch_points[0], 7);
}

std::vector<uint16_t> Points(const SynthSyllable& s) { return {s.pitch_points, s.pitch_points + kPitchPointCount}; }

TEST(Pitch, SmoothingAcrossSyllableJoins) {
  SynthSyllable syllables[3] = {};
  auto fill = [](SynthSyllable& s, uint16_t v) { std::fill(std::begin(s.pitch_points), std::end(s.pitch_points), v); };
  fill(syllables[0], 100);
  fill(syllables[1], 200);
  fill(syllables[2], 300);
  SynthPhrase one{0, 1, 1, nullptr, syllables};
  const std::vector<uint16_t> before = Points(syllables[0]);
  mean_smooth_F0(&one);
  EXPECT_EQ(Points(syllables[0]), before) << "a phrase of one syllable is not smoothed";

  // Only three points on each side of a join change. The last point of the first syllable averages
  // four 100s and three 200s, 1000 / 7, giving 143. The means use the unsmoothed values: point 10
  // is 900 / 7 = 129, where reusing the 114 before it would give 131.
  SynthPhrase three{0, 1, 3, nullptr, syllables};
  mean_smooth_F0(&three);
  EXPECT_EQ(Points(syllables[0]), (std::vector<uint16_t>{100, 100, 100, 100, 100, 100, 100, 100, 100, 114, 129, 143}));
  // Means of seven values rounded to the nearest: 800 / 7 gives 114, 900 / 7 gives 129.
  EXPECT_EQ(Points(syllables[1]), (std::vector<uint16_t>{157, 171, 186, 200, 200, 200, 200, 200, 200, 214, 229, 243}));
  EXPECT_EQ(Points(syllables[2]), (std::vector<uint16_t>{257, 271, 286, 300, 300, 300, 300, 300, 300, 300, 300, 300}));
}

TEST(Pitch, HelpersWithoutACaller) {
  const int16_t values[] = {1, 2, 2};
  EXPECT_EQ(mean_filter(values, 3), 2);  // (10 + 3) / 6
  EXPECT_EQ(mean_filter(values, 2), 2);  // (6 + 2) / 4
  EXPECT_EQ(mean_filter(values, 0), 0);
  const float floats[] = {5, 1, 4, 2};
  EXPECT_EQ(median_point(floats, 3), 4.0f);
  // Sorted, the four values are 1, 2, 4, 5. An even count yields the upper of the two middle
  // values, not their average of 3.
  EXPECT_EQ(median_point(floats, 4), 4.0f);
  float a = 1, b = 2;
  subfunction(&a, &b);
  EXPECT_EQ(a, 2.0f);
  EXPECT_EQ(b, 1.0f);
}

}  // namespace
}  // namespace qx::test::duration_pitch_test
