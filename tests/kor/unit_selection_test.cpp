// Korean unit keys and unit selection: the class keys of context records,
// the unit-list kinds, the relaxation of number-split contexts, the target
// and join costs, and when a target falls back on half phones.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/dict/sort.h"
#include "support/sentence_record.h"
#include "core/runtime/data_paths.h"
#include "core/select/candidate_classes.h"
#include "core/unitdb/loaders.h"
#include "kor/kor_call_fixture.h"
#include "lang/kor/selection.h"
#include "lang/kor/unit_keys.h"
#include "lib/fixture_voice.h"
#include "select/selection_fixture.h"

namespace qx::test::kor::unit_selection_test {
namespace {

using namespace qx::kor;

using UnitKeysTest = KoreanTableSuite;

// Packs the two boundary classes into one byte: right in bits 0 to 2, left in bits 3 to 5, then a
// mark for each side that is not zero, 0x40 for right and 0x80 for left. Position(1, 2) is 2 | 8 |
// 0x40 | 0x80 = 0xCA. A class above 7 would spill into its neighbour's bits.
constexpr uint8_t Position(int left, int right) {
  return static_cast<uint8_t>(right | left << 3 | (right != 0 ? 0x40 : 0) | (left != 0 ? 0x80 : 0));
}

// Uses EXPECT_EQ because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failed call the caller still gets a key, zero wherever
// nothing was written.
PhoneClassKey KeyOf(const PhoneContextEntry& e) {
  PhoneClassKey key{};
  EXPECT_EQ(qx::kor::GetFeature_Phone(e, key), 1);
  return key;
}

// An entry is written left-left, left, centre, right, right-right, position, flags. The key orders
// them differently: left class, centre, right class, then the classes of the two outer neighbours,
// the position and the flags. The boundary class on each side decides which table maps that side's
// neighbour, so the same phone can give different key bytes.
TEST_F(UnitKeysTest, PhoneClassKeys) {
  // ㄴ after ~ㅎ (whose left-left ㅏ gives its kind), before the final ㄱ and ㅅ.
  const PhoneContextEntry e{35, kExpandedH, 4, kFinalG, 11, Position(1, 2), 0xE0};
  const PhoneClassKey key = KeyOf(e);
  EXPECT_EQ(key[0], kExpandedH) << "left class 1: pcPhoneLC";
  EXPECT_EQ(key[1], 4);
  EXPECT_EQ(key[2], kFinalG) << "right class 2: pcPhoneRC_Break1";
  EXPECT_EQ(key[3], 1) << "the kind of the left-left vowel";
  EXPECT_EQ(key[4], 11) << "the closure class of ㅅ after a final stop";
  // The two non-zero marks are dropped and only the classes stay: 0xCA becomes 0x0A. Nothing is
  // lost, since the marks follow from the classes.
  EXPECT_EQ(key[5], Position(1, 2) & 0x3F);
  // Of the flags only 0x40 and 0x20 enter the key: 0xE0 becomes 0x60.
  EXPECT_EQ(key[6], 0x60);
  // A vowel left of a boundary of class 2 takes its class of the break table.
  const PhoneContextEntry after_break{96, 39, 2, 35, 96, Position(2, 0), 0};
  EXPECT_EQ(KeyOf(after_break)[0], 35) << "pcPhoneLC_Break1 of ㅓ";
  EXPECT_EQ(KeyOf(after_break)[3], 0);
  // Units that differ only in the succession bit share their class.
  PhoneContextEntry next = e;
  next.flags = 0x60;
  EXPECT_EQ(KeyOf(next), key);
}

// The third argument picks the half: 1 for left, 2 for right, and another value such as 3 is
// refused with 0. Byte 0 of the half key holds the half as 0 or 1, and byte 2 holds the context on
// that half's outer side.
TEST_F(UnitKeysTest, HalfPhoneKeysAndDistances) {
  const PhoneContextEntry e{96, 2, 35, 4, 61, Position(4, 1), 0};
  const PhoneClassKey key = KeyOf(e);
  HalfPhoneKey left{};
  HalfPhoneKey right{};
  ASSERT_EQ(qx::kor::GetFeature_Ph2HalfPhone(key, left, 1), 1);
  ASSERT_EQ(qx::kor::GetFeature_Ph2HalfPhone(key, right, 2), 1);
  EXPECT_EQ(left[0], 0);
  EXPECT_EQ(right[0], 1);
  EXPECT_EQ(left[2], key[0]) << "the left half leads with the left context";
  EXPECT_EQ(right[2], key[2]) << "the right half with the right context";
  HalfPhoneKey none{};
  EXPECT_EQ(qx::kor::GetFeature_Ph2HalfPhone(key, none, 3), 0);
  PhoneClassKey other = key;
  EXPECT_EQ(qx::kor::GetClassTargetValue(key.data(), other.data(), 0), 0.0f);
  other[0] = 7;
  // Whole phones (half 0) pay 40 for a different left class.
  EXPECT_EQ(qx::kor::GetClassTargetValue(key.data(), other.data(), 0), 40.0f);
  other[6] = 0x20;
  // The changes add up: byte 0 still differs, so the mismatch in the flag byte puts 1000 on top of
  // the 40.
  EXPECT_EQ(qx::kor::GetClassTargetValue(key.data(), other.data(), 0), 1040.0f);
  // The same two differences cost more for the left half, which borders on the left context that
  // differs.
  EXPECT_GT(qx::kor::GetClassTargetValue(key.data(), other.data(), 1), 1040.0f);
}

// Class lists are ranked by the Korean class distance: a voice of many
// classes of few distinct key bytes (so that most distances tie), ranked for
// whole phones and halves against many targets, keeps exactly the classes,
// in exactly the order, of a whole sort by GetClassTargetValue.
TEST_F(UnitKeysTest, ClassRankingsKeepTheOrderOfTheKoreanDistance) {
  // The loops below make 7 * 7 * 7 * 4 * 2 = 2744 contexts. Member counts run from 1 to 37 and
  // start again, so classes at equal distance usually differ in size and a wrong order among ties
  // can also change where a unit limit cuts.
  std::vector<PhoneClassKey> keys;
  std::vector<uint32_t> counts;
  const uint8_t phones[] = {2, 4, 35, 39, 61, kFinalG, kExpandedH};
  const uint8_t positions[] = {Position(0, 0), Position(1, 2), Position(4, 1), Position(2, 3)};
  const uint8_t flags[] = {0, 0x20};
  uint32_t members = 1;
  for (const uint8_t l : phones) {
    for (const uint8_t c : phones) {
      for (const uint8_t r : phones) {
        for (const uint8_t position : positions) {
          for (const uint8_t flag : flags) {
            keys.push_back(KeyOf(PhoneContextEntry{96, l, c, r, 96, position, flag}));
            counts.push_back(members);
            members = members % 37 + 1;
          }
        }
      }
    }
  }
  // Keys in ascending order, as a voice holds them.
  std::vector<size_t> order(keys.size());
  // Sorts indices instead of keys, so that each key can still be paired with its own member count.
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<PhoneClassKey> sorted_keys;
  std::vector<uint32_t> sorted_counts;
  for (const size_t i : order) {
    // Different contexts can map to the same class key. After the sort such keys are adjacent, so
    // comparing with the last one kept is enough. Which duplicate's count survives does not
    // matter, because the ranking and the reference sort both read sorted_counts.
    if (!sorted_keys.empty() && sorted_keys.back() == keys[i]) continue;
    sorted_keys.push_back(keys[i]);
    sorted_counts.push_back(counts[i]);
  }
  // The voice borrows the vectors' storage, so neither vector may grow or go away while it is in
  // use. The half-phone classes are built from these keys and therefore come after them;
  // Close_HalfPhoneClass releases them at the end.
  UnitDatabase voice{};
  voice.classes.class_count = static_cast<uint32_t>(sorted_keys.size());
  voice.classes.keys = sorted_keys.data();
  voice.classes.member_counts = sorted_counts.data();
  ASSERT_EQ(Build_HalfPhoneClass(&voice.half_classes, &voice.classes), 1);

  std::vector<int32_t> all(sorted_keys.size());
  std::iota(all.begin(), all.end(), 0);
  auto work = MakeWork(nullptr);
  const struct {
    int32_t max_classes;
    int32_t max_units;
    // Thirty classes hold at most 30 * 37 = 1110 units, so with 10000 units allowed only the class
    // limit can cut. With 200 units allowed the unit limit can cut first, as classes average about
    // 19 members. The first row also ranks a partial list of at most 300 classes, the others the
    // whole voice.
    size_t listed;
  } limits[] = {{30, 10000, 300}, {10, 10000, all.size()}, {30, 200, all.size()}};
  for (const auto& limit : limits) {
    // A step of 61 samples targets from the whole key range, as each one costs nine rankings:
    // three limits times three halves.
    for (size_t target = 0; target < sorted_keys.size(); target += 61) {
      const uint8_t* key = sorted_keys[target].data();
      const std::vector<int32_t> listed(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(limit.listed));
      // 0 ranks whole phones, 1 left halves and 2 right halves.
      for (const int32_t half : {0, 1, 2}) {
        SCOPED_TRACE("target " + std::to_string(target) + " half " + std::to_string(half) + " classes " +
                     std::to_string(limit.listed));
        // The array has room for 30 classes, the largest max_classes in the table; a larger limit
        // there needs a larger array here.
        std::array<int32_t, 30> out{};
        const int32_t kept = PruningClasses_HalfPhone(limit.max_classes, limit.max_units, out, key, half, listed,
                                                      work.get(), &voice);
        // Only the first `kept` entries are results; the rest of the array is still zero and must
        // stay out of the comparison.
        EXPECT_EQ(std::vector<int32_t>(out.begin(), out.begin() + kept),
                  RankedByWholeSort(limit.max_classes, limit.max_units, listed, sorted_counts.data(), [&](int32_t c) {
                    return qx::kor::GetClassTargetValue(key, sorted_keys[c].data(), half);
                  }));
      }
    }
  }
  Close_HalfPhoneClass(&voice.half_classes);
}

// The match is exact and depends on case: "gen" is not "GEN". Unknown words, the empty word and a
// null pointer all give 100.
TEST_F(UnitKeysTest, PartKinds) {
  struct Case {
    const char* word;
    uint8_t kind;
  };
  const Case cases[] = {{"GEN", 0}, {"DOMAIN", 1}, {"ABC", 2}, {"NUM", 3}, {"SYL", 7}, {"NUM_SPLIT", 8},
                        {"NAME", 11}, {"EXP", 12}, {"OTHER", 100}, {"gen", 100}, {"", 100}};
  for (const Case& c : cases) EXPECT_EQ(qx::kor::GetFileFlag(c.word), c.kind) << c.word;
  EXPECT_EQ(qx::kor::GetFileFlag(nullptr), 100);
}

// Writes a voice of four parts, loads it and checks the flag byte of every unit against the kind
// of the part it came from. Kind 8 (NUM_SPLIT) must show as 0x40 and kind 12 (EXP) as 0x20; the
// other two kinds leave both bits clear.
TEST_F(UnitKeysTest, UnitsOfNumberSplitAndExpressivePartsAreMarked) {
  TempDir dir;
  const std::string root = dir.path() + "/";
  tools::FixtureVoiceOptions options;
  options.trees = tools::FixtureTrees::kKorean;
  options.part_count = 4;
  options.part_kinds = {"GEN", "NUM_SPLIT", "EXP", "NAME"};
  tools::FixtureVoiceFiles files;
  std::string error;
  ASSERT_TRUE(tools::WriteFixtureVoice(root, "yujin", tools::MakeSyntheticKoreanUnits(80, 3), options, &files, &error))
      << error;
  // The writer's class files know the keys of expressive parts, not the mark
  // the Korean engine gives number-split parts: the load builds the classes.
  std::filesystem::remove(files.voice_folder + "class.idx");
  std::filesystem::remove(files.voice_folder + "classhp.idx");
  // The root path is a global buffer: it has to be filled before get_DBPath is called, and it is
  // emptied at the end so that later tests do not find this temporary folder in it.
  std::strcpy(pcMainDBPath, root.c_str());
  VoiceDatabase db{};
  ASSERT_EQ(get_DBPath(&db.paths, 10), 1);
  uint16_t code = 0;
  ASSERT_EQ(LoadVoiceDatabase(&db, &code, 0), 1) << code;
  const UnitDatabase& units = db.units;
  for (int32_t u = 0; u < units.unit_count; ++u) {
    const uint8_t kind = units.data_file_kinds[units.units.data_file[u]];
    // Feature keys lie end to end, seven bytes per unit, and byte 6 holds the flags: unit 2 has
    // its flags at 2 * 7 + 6 = 20. The cast makes the product 64 bits wide.
    const uint8_t flags = units.units.feature_key[static_cast<int64_t>(u) * 7 + 6] & 0x60;
    const uint8_t expected = kind == 8 ? 0x40 : kind == 12 ? 0x20 : 0;
    EXPECT_EQ(flags, expected) << "unit " << u << " of kind " << int{kind};
  }
  // The last unit belongs to the fourth part, NAME, so the loop above has also covered units of a
  // named kind that gets no mark.
  EXPECT_EQ(units.data_file_kinds[units.units.data_file[units.unit_count - 1]], 11);
  UnloadVoiceDatabase(&db);
  pcMainDBPath[0] = '\0';
}

// ---------------------------------------------------------------------------
// Selection over a hand-made voice.

// One word of one phone with the given context, in a Korean sentence and its
// mirror, and the work areas with one target.
class Selection {
 public:
  // Fills the smallest sentence a target can point into: one phrase, one word, one syllable, one
  // phone. Words and phrases point into the same record, which stays at its heap address for the
  // life of the object. An `exception` of 8 makes the word a number-split word.
  explicit Selection(const PhoneContextEntry& context, uint8_t exception = 0, uint8_t text_class = 0)
      : korean_(NewKorSentence()), core_(qx::test::NewSentence()) {
    qx::kor::SynthSentence& k = *korean_;
    k.word_count = 1;
    k.syllable_count = 1;
    k.words[0].syllables = &k.syllables[0];
    k.words[0].syllable_count = 1;
    k.words[0].phone_count = 1;
    k.words[0].context[0] = context;
    k.words[0].durations[0] = 1000;
    k.words[0].exception_class = exception;
    k.words[0].text_class = text_class;
    k.words[0].break_code = kBreakNoEnding;
    k.syllables[0].vowel = context.C;
    k.syllables[0].phone_count = 1;
    k.phrase_count = 1;
    k.phrases[0] = {0, 1, 1, &k.words[0], &k.syllables[0]};
    // Mirrors only once the Korean record is complete; later changes to it do not reach the core
    // sentence by themselves.
    MirrorSentence(k, core_.get());
    work_ = MakeWork(core_.get());
    work_->language_sentence = korean_.get();
    work_->target_count = 1;
    // A zeroed target is enough, since every index in this sentence is 0.
    work_->targets[0] = SynthTarget{};
  }
  UnitSelectionWork* work() { return work_.get(); }
  // Whoever edits the sentence through this must call MirrorSentence again if the core sentence is
  // to see the change.
  qx::kor::SynthSentence& korean() { return *korean_; }

 private:
  KorSentence korean_;
  qx::test::SentencePtr core_;
  // Declared last and so destroyed first, before the two sentences it points to.
  std::unique_ptr<UnitSelectionWork> work_;
};

using UnitSelectionTest = KoreanTableSuite;

// The voice has one part, so unit numbers follow the order of the cases. The starting cost is 0
// and all else is equal, so the result is the price of the right neighbour alone.
TEST_F(UnitSelectionTest, TargetCostOfTheRightNeighbour) {
  const PhoneContextEntry target{96, 2, 35, kSilence, kSilence, Position(4, 5), 0};
  struct Case {
    uint8_t unit_right;
    float cost;
  };
  // Units that differ from the target only in the right neighbour.
  const Case cases[] = {{kSilence, 0}, {kBreakNoEnding, 5}, {kBreakMajor, 100}, {4, 100}};
  std::vector<TestUnit> units;
  for (const Case& c : cases) {
    PhoneContextEntry key = target;
    key.R = c.unit_right;
    units.push_back(UnitFor(key));
  }
  TestVoice voice({{"GEN", units}});
  Selection s(target);
  const uint8_t quantities[3] = {20, 100, 100};
  for (size_t u = 0; u < std::size(cases); ++u) {
    EXPECT_EQ(qx::kor::Compute_TargetCost(0.0f, static_cast<int32_t>(u), s.work(), &s.work()->targets[0], quantities,
                                          voice.get()),
              cases[u].cost)
        << int{cases[u].unit_right};
  }
  // A target before 'f' takes a unit before 96 at 100.
  Selection f({96, 2, 35, kBreakNoEnding, kBreakNoEnding, Position(4, 5), 0});
  // The price depends on the direction: the silence target above takes a unit before 'f' for 5,
  // while this 'f' target pays 100 for the silence unit.
  EXPECT_EQ(qx::kor::Compute_TargetCost(0.0f, 0, f.work(), &f.work()->targets[0], quantities, voice.get()), 100.0f);
}

TEST_F(UnitSelectionTest, TargetCostOfTheUnitsPart) {
  const PhoneContextEntry target{96, 2, 35, kSilence, kSilence, Position(4, 5), 0};
  // One unit per part, all with the same context, so unit numbers follow the parts (0 GEN, 1 EXP,
  // 2 NUM_SPLIT) and any cost comes from the part alone.
  TestVoice voice({{"GEN", {UnitFor(target)}}, {"EXP", {UnitFor(target)}}, {"NUM_SPLIT", {UnitFor(target)}}});
  const uint8_t quantities[3] = {20, 100, 100};
  const auto cost = [&](Selection& s, int32_t unit) {
    return qx::kor::Compute_TargetCost(0.0f, unit, s.work(), &s.work()->targets[0], quantities, voice.get());
  };
  Selection plain(target);
  EXPECT_EQ(cost(plain, 0), 0.0f);
  EXPECT_EQ(cost(plain, 1), 1000.0f) << "an expressive unit for a plain word";
  EXPECT_EQ(cost(plain, 2), 50.0f) << "a number-split unit for a plain word";
  // The word's exception class 8 is the same number as the kind of a NUM_SPLIT part; this match
  // makes unit 2 free and unit 0 expensive.
  Selection split(target, 8);
  EXPECT_EQ(cost(split, 0), 1000.0f) << "a number-split word wants number-split units";
  EXPECT_EQ(cost(split, 2), 0.0f);
}

TEST_F(UnitSelectionTest, JoiningAcrossTheWordMedialVariant) {
  // Two targets: ㄱ then ㅏ. The later unit was recorded after an expanded ㄱ
  // (its left phone 21) or after a plain one.
  const PhoneContextEntry g{96, 96, 2, 35, 4, Position(4, 0), 0};
  const PhoneContextEntry a{96, 2, 35, 4, 96, Position(0, 0), 0};
  PhoneContextEntry a_after_expanded = a;
  a_after_expanded.L = kExpandedG;
  TestVoice voice({{"GEN", {UnitFor(g), UnitFor(a), UnitFor(a_after_expanded)}}});
  auto korean = NewKorSentence();
  korean->word_count = 1;
  korean->words[0].phone_count = 2;
  korean->words[0].context[0] = g;
  korean->words[0].context[1] = a;
  auto core = qx::test::NewSentence();
  auto work = MakeWork(core.get());
  work->language_sentence = korean.get();
  work->target_count = 2;
  work->targets[0] = SynthTarget{0, 0, 0, 0, kWholePhone, 0};
  work->targets[1] = SynthTarget{0, 0, 1, 1, kWholePhone, 0};
  // Unit 1 follows unit 0 in the recordings only when marked; it is not.
  const float plain = KorJoinCost(*work, *voice.get(), 1, 1, 0);
  const float variant = KorJoinCost(*work, *voice.get(), 1, 2, 0);
  EXPECT_EQ(variant - plain, 1000.0f);
}

// The limit lies between nine and ten units: with nine a plain target returns 0 and is left to
// half phones, with ten it stays whole. A number-split target stays whole even with a single unit.
TEST_F(UnitSelectionTest, TooFewUnitsMakeHalfPhoneTargets) {
  const PhoneContextEntry target{96, 2, 35, kSilence, kSilence, Position(4, 5), 0};
  TestVoice nine({{"GEN", Copies(UnitFor(target), 9)}});
  TestVoice ten({{"GEN", Copies(UnitFor(target), 10)}});
  Selection plain(target);
  EXPECT_EQ(qx::kor::GetMultipleCandidates_Phone(0, plain.work(), nine.get()), 0);
  EXPECT_EQ(qx::kor::GetMultipleCandidates_Phone(0, plain.work(), ten.get()), 1);
  TestVoice one({{"GEN", {UnitFor(target)}}});
  Selection split(target, 8);
  EXPECT_EQ(qx::kor::GetMultipleCandidates_Phone(0, split.work(), one.get()), 1) << "a number-split target";
}

TEST_F(UnitSelectionTest, NumberSplitContextsAreRelaxed) {
  // The target sits after a vowel across a boundary of class 2; the voice
  // has the phone only after a relaxed boundary ('e', class 3).
  const PhoneContextEntry target{35, 39, 2, 35, 96, Position(2, 0), 0};
  PhoneContextEntry relaxed = target;
  ASSERT_EQ(ChangeContextNumSplit(&relaxed), 1);
  EXPECT_EQ(relaxed.L, kBreakException);
  EXPECT_EQ(relaxed.LL, kBreakException);
  // Position(2, 0) is 0x90 and becomes 0x98. Shifting right by 3 gives 0x13, and the mask removes
  // the left mark, leaving class 3.
  EXPECT_EQ((relaxed.position >> 3) & 7, 3);
  // Three copies are also below the ten a plain target needs, so the number-split word succeeds
  // here through both its relaxed context and its lower demand.
  TestVoice voice({{"GEN", Copies(UnitFor(relaxed), 3)}});
  Selection split(target, 8);
  ASSERT_EQ(qx::kor::GetMultipleCandidates_Phone(0, split.work(), voice.get()), 1);
  // The return value alone would not show that a class was found; the candidate set does.
  EXPECT_GE(split.work()->candidate_sets[0].class_count, 1);
  // A plain word finds nothing there without half phones.
  Selection plain(target);
  EXPECT_EQ(qx::kor::GetMultipleCandidates_Phone(0, plain.work(), voice.get()), 0);
}

TEST_F(UnitSelectionTest, TheSearchSetsThePhrasesBoundaryKind) {
  // The Korean library searches with the common routine, which sets the
  // kind of each phrase's end (the sentence type for its last phrase).
  const PhoneContextEntry target{96, 2, 35, kBreakQuestion, kBreakQuestion, Position(4, 6), 0};
  // Twelve copies are enough to keep the target whole, hence the single target expected after the
  // search.
  TestVoice voice({{"GEN", Copies(UnitFor(target), 12)}});
  Selection s(target);
  s.korean().words[0].break_code = kBreakQuestion;
  // The constructor mirrored the sentence with kBreakNoEnding; without a second call the core
  // sentence would not carry the question.
  MirrorSentence(s.korean(), s.work()->sentence);
  // A value the search does not produce here, so the check below proves that the field was
  // written.
  s.work()->phrase_boundary_kind = 99;
  EXPECT_EQ(UnitSelection_WeightedViterbi(0, s.work(), voice.get()), 1);
  EXPECT_EQ(s.work()->phrase_boundary_kind, kSentenceYesNoQuestion);
  EXPECT_EQ(s.work()->target_count, 1);
  // All candidates are equal, and the first one is expected to win.
  EXPECT_EQ(s.work()->best_path[0], 0);
}

// Relaxing turns a boundary of class 2 into class 3 and the neighbours across it into 'e', on
// either side. With class 3 already set and an initial as left neighbour, only the left-left vowel
// changes. Class 1 on both sides changes nothing and returns 0.
TEST(UnitSelectionHelpers, ContextRelaxation) {
  struct Case {
    const char* name;
    PhoneContextEntry key;
    int32_t changed;
    PhoneContextEntry relaxed;
  };
  const Case cases[] = {
      {"a final on the left", {96, kFinalN, 2, 35, 96, Position(2, 0), 0}, 1,
       {'e', 'e', 2, 35, 96, Position(3, 0), 0}},
      {"the left-left vowel only", {35, 2, 2, 35, 96, Position(3, 0), 0}, 1,
       {'e', 2, 2, 35, 96, Position(3, 0), 0}},
      {"a vowel before the right boundary", {2, 2, 35, 2, 35, Position(0, 2), 0}, 1,
       {2, 2, 35, 'e', 'e', Position(0, 3), 0}},
      {"nothing to relax", {2, 2, 35, 2, 35, Position(1, 1), 0}, 0, {2, 2, 35, 2, 35, Position(1, 1), 0}},
  };
  for (const Case& c : cases) {
    PhoneContextEntry key = c.key;
    EXPECT_EQ(ChangeContextNumSplit(&key), c.changed) << c.name;
    // Compares the whole entry, so a change to a field that should have been left alone fails too.
    EXPECT_EQ(std::memcmp(&key, &c.relaxed, sizeof key), 0) << c.name;
  }
  // 1 stands for a digit word, here three and zero, 2 for the word of the decimal point, and 0 for
  // other text.
  EXPECT_EQ(CheckNumberSplitText(Cp949("삼").c_str()), 1);
  EXPECT_EQ(CheckNumberSplitText(Cp949("공").c_str()), 1);
  EXPECT_EQ(CheckNumberSplitText(Cp949("쩜").c_str()), 2);
  EXPECT_EQ(CheckNumberSplitText(Cp949("가").c_str()), 0);
  // A boundary lies before an initial that follows a vowel or a final. A final still belongs to
  // the vowel before it, and a vowel to the initial before it.
  EXPECT_EQ(IsSyllBound(35, 2), 1);
  EXPECT_EQ(IsSyllBound(35, kFinalN), 0);
  EXPECT_EQ(IsSyllBound(kFinalN, 2), 1);
  EXPECT_EQ(IsSyllBound(2, 35), 0);
}

// Word 0 is a digit word of text class 3 and must become exception class 8. Word 1 is plain but
// ends in code 17, so the joint after it must rise from kBreakNone to kBreakMinor, while the joint
// after word 0, whose last code is 0, stays as it was.
TEST(UnitSelectionHelpers, NumberSplitWords) {
  auto sentence = NewKorSentence();
  const std::string sam = Cp949("삼");
  const std::string ga = Cp949("가");
  sentence->word_count = 3;
  const auto word = [&](int w, uint8_t text_class, uint16_t last_code, const std::string& text, uint8_t code) {
    qx::kor::SynthWord& x = sentence->words[w];
    x.syllable_count = 1;
    x.text_class = text_class;
    x.last_code = last_code;
    x.text = text.c_str();
    x.break_code = code;
  };
  word(0, 3, 0, sam, kBreakNone);
  word(1, 0, 17, ga, kBreakNone);
  word(2, 0, 0, ga, kBreakNoEnding);
  sentence->phrase_count = 1;
  sentence->phrases[0] = {0, 3, 3, &sentence->words[0], &sentence->syllables[0]};
  EXPECT_EQ(Change_ExceptionFlag(sentence.get()), 1);
  EXPECT_EQ(sentence->words[0].exception_class, 8);
  EXPECT_EQ(sentence->words[1].exception_class, 0);
  EXPECT_EQ(sentence->words[0].break_code, kBreakNone);
  EXPECT_EQ(sentence->words[1].break_code, kBreakMinor) << "a code of class 8 at the joint";
}

}  // namespace
}  // namespace qx::test::kor::unit_selection_test
