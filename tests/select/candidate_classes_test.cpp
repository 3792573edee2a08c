#include "core/select/candidate_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>

#include "core/dict/sort.h"
#include "core/runtime/memory.h"
#include "core/select/selection_tables.h"
#include "core/unitdb/unitdb_hooks.h"
#include "selection_fixture.h"
#include "support/test_language.h"

namespace qx::test::candidate_classes_test {
namespace {

// A voice holding nothing but a class table (keys and member counts), for
// the class rankings, which read nothing else.
class ClassTableVoice {
 public:
  void Add(const PhoneClassKey& key, uint32_t members) {
    keys_.push_back(key);
    counts_.push_back(members);
  }
  const UnitDatabase* get() {
    db_.classes.class_count = static_cast<uint32_t>(keys_.size());
    db_.classes.keys = keys_.data();
    db_.classes.member_counts = counts_.data();
    return &db_;
  }

 private:
  std::vector<PhoneClassKey> keys_;
  std::vector<uint32_t> counts_;
  UnitDatabase db_{};
};

PhoneClassKey ClassKey(const PhoneContextEntry& e) {
  PhoneClassKey key{};
  EXPECT_EQ(GetFeature_Phone(e, key), 1);
  return key;
}

// Targets and classes of phrase 0 of a sentence with the given voice.
struct Selection {
  qx::test::SentencePtr sentence;
  std::unique_ptr<UnitSelectionWork> work;
  int32_t targets = 0;
};

Selection Search(std::vector<TestWord> words,
                 const std::function<std::vector<TestPart>(const SynthSentence&)>& units,
                 std::unique_ptr<TestVoice>* voice) {
  Selection s;
  s.sentence = MakeSentence(words);
  EXPECT_EQ(GetPhonemeContext(s.sentence.get()), 1);
  *voice = std::make_unique<TestVoice>(units(*s.sentence));
  s.work = MakeWork(s.sentence.get());
  s.targets = GetMultipleCandidatesInIP(0, s.work.get(), (*voice)->get());
  return s;
}

std::vector<uint8_t> Halves(const UnitSelectionWork& work) {
  std::vector<uint8_t> halves;
  for (int32_t t = 0; t < work.target_count; ++t) halves.push_back(work.targets[t].half);
  return halves;
}

TEST(CandidateClasses, ExactContextWithEnoughUnitsKeepsTheWholePhone) {
  const struct {
    int units;
    std::vector<uint8_t> halves;  // of the vowel's targets
  } cases[] = {{10, {kWholePhone}}, {9, {kLeftHalf, kRightHalf}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    std::unique_ptr<TestVoice> voice;
    const Selection s = Search(
        {W({"M", "AA1", "N"}, 'Z')},
        [&](const SynthSentence& sentence) {
          std::vector<TestUnit> units;
          for (int k = 0; k < 3; ++k) {
            const auto copies = Copies(UnitFor(Context(sentence, 0, k)), k == 1 ? c.units : 10);
            units.insert(units.end(), copies.begin(), copies.end());
          }
          return std::vector<TestPart>{{"GEN", units}};
        },
        &voice);

    std::vector<uint8_t> expected = {kWholePhone};
    expected.insert(expected.end(), c.halves.begin(), c.halves.end());
    expected.push_back(kWholePhone);
    EXPECT_EQ(Halves(*s.work), expected);
    EXPECT_EQ(s.sentence->words[0].target_count, s.targets);
    EXPECT_EQ(s.sentence->words[0].first_target, s.work->targets);
    for (int32_t t = 0; t < s.targets; ++t) EXPECT_EQ(s.work->targets[t].index, t);
    if (c.units >= 10) {
      // The vowel's only class is its exact class, and it is primary.
      const CandidateSet& set = s.work->candidate_sets[1];
      EXPECT_EQ(set.class_count, 1);
      EXPECT_EQ(set.primary_count, 1);
      EXPECT_EQ(set.classes[0], voice->ClassOf(10));
    }
  }
}

// A call's record has room for the targets its phrases need: made for the
// first phrase, grown (its targets and sets kept, the new sets cleared) for a
// longer one, and a phrase never gets more targets than the room holds.
TEST(CandidateClasses, TheRecordHoldsTheTargetsItHasRoomFor) {
  auto sentence = MakeSentence({W({"M", "AA1", "N"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  UnitSelectionWork* work = ReserveTargets(nullptr, 4, sentence.get());
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(TargetCapacity(*work), 4);
  EXPECT_EQ(work->sentence, sentence.get());
  EXPECT_EQ(work->candidates[0], &work->candidate_records[0]);
  EXPECT_EQ(ReserveTargets(work, 3, sentence.get()), work) << "room enough";

  // Nothing but background units: every phone is split into halves.
  TestVoice voice(std::vector<TestPart>{{"GEN", Copies(UnitFor(Context(*sentence, 0, 1)), 2)}});
  const struct {
    int32_t room;
    int32_t targets;
  } cases[] = {{4, 4}, {5, 4}, {6, 6}, {1000, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    work = ReserveTargets(work, c.room, sentence.get());
    work->candidate_sets[TargetCapacity(*work) - 1].unit_count = 7;
    EXPECT_EQ(GetMultipleCandidatesInIP(0, work, voice.get()), c.targets);
    for (int32_t t = 0; t < c.targets; ++t) EXPECT_NE(work->targets[t].half, kWholePhone) << t;
    if (c.room < 1000) {
      EXPECT_EQ(work->candidate_sets[TargetCapacity(*work) - 1].unit_count, c.targets == c.room ? 0 : 7);
    }
  }
  work->candidate_sets[2].units[0] = 123;
  work = ReserveTargets(work, 40, sentence.get());
  EXPECT_EQ(work->candidate_sets[2].units[0], 123) << "kept when the record grows";
  EXPECT_EQ(work->candidate_sets[39].unit_count, 0) << "new room cleared";
  ExternFree(work);
}

TEST(CandidateClasses, RelaxedBoundaryKindsCountOnlyOnTheirOwnSide) {
  // S after a minor break: left kind 2 with a left edge. Its neighbours are
  // kinds 1 and 3; kind 3 stays on the same side of the word boundary (the
  // context phones become the joint symbol), kind 1 crosses it.
  const struct {
    const char* name;
    int left_kind;
    uint8_t context;  // LL and L of the units; 0 keeps the target's
    std::vector<uint8_t> halves;
    int primary;
  } cases[] = {
      {"exact kind", 2, 0, {kWholePhone}, 1},
      {"kind 3 on the same side", 3, 'a', {kWholePhone}, 0},
      {"kind 1 across the boundary", 1, 0, {kLeftHalf, kRightHalf}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TestVoice> voice;
    const Selection s = Search(
        {W({"AA1"}, '\\'), W({"S"}, 'Z')},
        [&](const SynthSentence& sentence) {
          TestUnit vowel = UnitFor(Context(sentence, 0, 0));
          TestUnit s_unit = UnitFor(Context(sentence, 1, 0));
          s_unit.key.position =
              MakePosition(c.left_kind, PositionRightKind(s_unit.key.position), true, true);
          if (c.context != 0) s_unit.key.LL = s_unit.key.L = c.context;
          std::vector<TestUnit> units = Copies(vowel, 10);
          const auto more = Copies(s_unit, 20);
          units.insert(units.end(), more.begin(), more.end());
          return std::vector<TestPart>{{"GEN", units}};
        },
        &voice);
    std::vector<uint8_t> expected = {kWholePhone};
    expected.insert(expected.end(), c.halves.begin(), c.halves.end());
    EXPECT_EQ(Halves(*s.work), expected);
    if (c.halves.size() == 1) {
      EXPECT_EQ(s.work->candidate_sets[1].primary_count, c.primary);
      EXPECT_EQ(s.work->candidate_sets[1].classes[0], voice->ClassOf(10));
    }
  }
}

TEST(CandidateClasses, EmotionWordsSearchOrdinaryUnitsFirst) {
  const struct {
    const char* name;
    int ordinary;  // ordinary units of the vowel's exact context
    std::vector<uint8_t> halves;
  } cases[] = {
      {"expressive units alone are not searched", 0, {kLeftHalf, kRightHalf}},
      {"ordinary units found: the expressive class joins them", 10, {kWholePhone}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TestVoice> voice;
    const Selection s = Search(
        {W({"M", "AA1", "N"}, 'Z').Emotion()},
        [&](const SynthSentence& sentence) {
          std::vector<TestUnit> plain;
          for (int k = 0; k < 3; ++k) {
            TestUnit u = UnitFor(Context(sentence, 0, k));
            u.key.flags = 0;
            const auto copies = Copies(u, k == 1 ? c.ordinary : 10);
            plain.insert(plain.end(), copies.begin(), copies.end());
          }
          return std::vector<TestPart>{{"GEN", plain},
                                       {"EXP", Copies(UnitFor(Context(sentence, 0, 1)), 20)}};
        },
        &voice);
    std::vector<uint8_t> expected = {kWholePhone};
    expected.insert(expected.end(), c.halves.begin(), c.halves.end());
    expected.push_back(kWholePhone);
    EXPECT_EQ(Halves(*s.work), expected);
    if (c.ordinary > 0) {
      const CandidateSet& set = s.work->candidate_sets[1];
      const int32_t expressive = voice->ClassOf(voice->get()->unit_count - 1);
      EXPECT_EQ(set.class_count, 2);
      EXPECT_EQ(set.primary_count, 1);
      EXPECT_EQ(set.classes[0], voice->ClassOf(10));
      EXPECT_EQ(set.classes[1], expressive);
    }
  }
}

// A target key and classes around it: `near` classes of other centre phones
// (class distance 1), then `middle` of other positions (10), then `far` of
// expressive units of other centre phones (1001; for halves the farthest too).
struct RankedClasses {
  PhoneClassKey key;
  ClassTableVoice voice;
  std::vector<int32_t> all;
};

void Around(RankedClasses* r, int near, int middle, int far, uint32_t members = 1) {
  const PhoneContextEntry target{
      'Z', Ph("M"), Ph("AA1"), Ph("N"), 'Z', MakePosition(4, 5, false, false), 0};
  r->key = ClassKey(target);
  r->voice.Add(r->key, members);
  const char* centres[] = {"AE1", "AH1", "AO1", "AW1", "AY1", "EH1", "ER1", "EY1",
                           "IH1", "IY1", "OW1", "OY1", "UH1", "UW1", "AE2", "AH2",
                           "AO2", "AW2", "AY2", "EH2", "ER2", "EY2"};
  for (int i = 0; i < near; ++i) {
    PhoneContextEntry e = target;
    e.C = Ph(centres[i]);
    r->voice.Add(ClassKey(e), members);
  }
  for (int i = 0; i < middle; ++i) {
    PhoneContextEntry e = target;
    e.position = static_cast<uint8_t>(MakePosition(4, 5, false, false) + 1 + i);
    r->voice.Add(ClassKey(e), members);
  }
  for (int i = 0; i < far; ++i) {
    PhoneContextEntry e = target;
    e.C = Ph(centres[i]);
    e.flags = kPhoneContextEmotion;
    r->voice.Add(ClassKey(e), members);
  }
  r->all.resize(1 + near + middle + far);
  std::iota(r->all.begin(), r->all.end(), 0);
}

TEST(ClassPruning, ClassDistanceSumsTheWeightsOfDifferingBytes) {
  const PhoneClassKey a{1, 2, 3, 4, 0};
  const struct {
    PhoneClassKey b;
    float whole;
  } cases[] = {{{1, 2, 3, 4, 0}, 0},    {{9, 2, 3, 4, 0}, 40}, {{1, 9, 3, 4, 0}, 1},
               {{1, 2, 9, 4, 0}, 40},   {{1, 2, 3, 9, 0}, 10}, {{1, 2, 3, 4, 32}, 1000},
               {{9, 9, 9, 9, 32}, 1091}};
  for (const auto& c : cases)
    EXPECT_EQ(GetClassTargetValue(a.data(), c.b.data(), kWholePhone), c.whole);
  // Halves add the half-phone key bytes: here the phone byte (10000) and the
  // flag byte (20000).
  const PhoneClassKey b{1, 9, 3, 4, 32};
  EXPECT_EQ(GetClassTargetValue(a.data(), b.data(), kLeftHalf), 1 + 1000 + 10000 + 20000);
}

TEST(ClassPruning, KeepsTheThirtyNearestClasses) {
  const struct {
    const char* name;
    int near, middle, far;
    size_t kept;
  } cases[] = {
      {"thirty classes are all kept", 20, 9, 0, 30},
      {"forty classes: the ten farthest go", 20, 9, 10, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RankedClasses r;
    Around(&r, c.near, c.middle, c.far);
    auto work = MakeWork(nullptr);
    std::copy(r.all.begin(), r.all.end(), work->class_list);
    work->class_count = static_cast<int16_t>(r.all.size());
    std::array<int32_t, 30> out{};
    const int32_t kept =
        PruningClasses_Phone(30, 10000, out, r.key.data(), work.get(), r.voice.get());
    ASSERT_EQ(static_cast<size_t>(kept), c.kept);
    const std::set<int32_t> got(out.begin(), out.begin() + kept);
    EXPECT_EQ(got.size(), c.kept);
    EXPECT_EQ(*got.rbegin(), 29);  // classes 0 (exact) .. 29 (the nearest)
    if (static_cast<size_t>(c.near + c.middle + 1) == c.kept && c.far == 0) {
      // Few enough: kept as listed.
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + kept, r.all.begin()));
    } else {
      EXPECT_EQ(out[0], 0);  // the exact class ranks first
    }
  }
}

TEST(ClassPruning, UnitTotalEndsTheListAtTheClassThatPassesIt) {
  RankedClasses r;
  Around(&r, 1, 1, 0, 6000);  // distances 0, 1, 10; 6000 units each
  auto work = MakeWork(nullptr);
  std::copy(r.all.begin(), r.all.end(), work->class_list);
  work->class_count = static_cast<int16_t>(r.all.size());
  std::array<int32_t, 30> out{};
  ASSERT_EQ(PruningClasses_Phone(30, 10000, out, r.key.data(), work.get(), r.voice.get()), 2);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 1);
}


// Class lists come back ascending without duplicates, whichever way they are
// sorted: short lists, lists already in order, long lists of near classes
// and long lists spread too wide for a bit per class.
TEST(ClassPruning, RedundantClassesLeaveAnAscendingListOfEachClassOnce) {
  std::vector<int32_t> long_near;  // 200 entries over 0..599, each class twice
  for (int32_t i = 0; i < 100; ++i) long_near.insert(long_near.end(), {(i * 37) % 600, (i * 37) % 600});
  std::vector<int32_t> long_wide = long_near;  // the same and one class far away
  long_wide.push_back(1 << 20);
  std::vector<int32_t> at_the_limits;  // negative and extreme ids, out of order
  for (int32_t i = 0; i < 20; ++i) at_the_limits.push_back(i % 2 == 0 ? INT32_MAX - i : INT32_MIN + i);
  // 20 classes, descending, whose first and last lie `range` classes apart.
  const auto spread = [](int32_t low, int32_t range) {
    std::vector<int32_t> list;
    for (int32_t i = 19; i >= 0; --i) list.push_back(low + static_cast<int32_t>(int64_t{range - 1} * i / 19));
    return list;
  };
  const struct {
    const char* name;
    std::vector<int32_t> list;
  } cases[] = {
      {"one class", {7}},
      {"short, out of order, repeated", {9, 3, 9, 1, 3}},
      {"already ascending", {1, 2, 5, 900, 901}},
      {"ascending with a repeat at the end", {1, 2, 5, 5}},
      {"long list of near classes", long_near},
      {"long list too wide for a bit per class", long_wide},
      {"negative and extreme ids", at_the_limits},
      {"a range of one word of bits", spread(-3, 64)},
      {"a range one bit past a word", spread(-3, 65)},
      {"the widest range of a bit per class", spread(-5, 16384)},
      {"one class wider", spread(-5, 16385)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> list = c.list;
    const std::set<int32_t> expected(c.list.begin(), c.list.end());
    const int32_t count = remove_redundant_classes(static_cast<int32_t>(list.size()), list.data());
    ASSERT_EQ(static_cast<size_t>(count), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), list.begin()));
  }
  int32_t none = 0;
  EXPECT_EQ(remove_redundant_classes(0, &none), 0);
  EXPECT_EQ(remove_redundant_classes(3, nullptr), 0);
}


// Thousands of classes of few distinct key bytes (so that most distances
// tie), ranked for whole phones and halves against many targets: the
// rankings keep exactly the classes, in exactly the order, of the whole sort.
TEST(ClassPruning, RankingsKeepWhatTheWholeSortKept) {
  ClassTableVoice voice;
  const char* phones[] = {"M", "AA1", "N", "S", "IY1", "T", "L", "AH0"};
  const uint8_t positions[] = {0x00, 0x88, 0x41, 0xa0, 0x49, 0x08};
  uint32_t members = 1;
  for (const char* l : phones) {
    for (const char* c : phones) {
      for (const char* r : phones) {
        for (const uint8_t position : positions) {
          const PhoneContextEntry e{'Z', Ph(l), Ph(c), Ph(r), 'Z', position, 0};
          voice.Add(ClassKey(e), members);
          members = members % 37 + 1;
        }
      }
    }
  }
  const UnitDatabase* db = voice.get();
  UnitDatabase with_keys = *db;
  ASSERT_EQ(Build_HalfPhoneClass(&with_keys.half_classes, &with_keys.classes), 1);
  std::vector<int32_t> all(db->classes.class_count);
  std::iota(all.begin(), all.end(), 0);
  auto work = MakeWork(nullptr);
  const struct {
    int32_t max_classes;
    int32_t max_units;
    size_t listed;  // classes handed to the ranking
  } limits[] = {{30, 10000, 300}, {10, 10000, all.size()}, {30, 200, all.size()}, {30, 10000, 25}};
  for (const auto& limit : limits) {
    for (uint32_t target = 0; target < db->classes.class_count; target += 97) {
      const uint8_t* key = db->classes.keys[target].data();
      const std::vector<int32_t> listed(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(limit.listed));
      for (const uint8_t half : {kWholePhone, kLeftHalf, kRightHalf}) {
        SCOPED_TRACE("target " + std::to_string(target) + " half " + std::to_string(half) + " classes " +
                     std::to_string(limit.listed) + " limits " + std::to_string(limit.max_classes) + "/" +
                     std::to_string(limit.max_units));
        std::array<int32_t, 30> out{};
        const int32_t kept = PruningClasses_HalfPhone(limit.max_classes, limit.max_units, out, key, half, listed,
                                                      work.get(), &with_keys);
        EXPECT_EQ(std::vector<int32_t>(out.begin(), out.begin() + kept),
                  RankedByWholeSort(limit.max_classes, limit.max_units, listed, with_keys.classes.member_counts,
                                    [&](int32_t c) {
                                      return GetClassTargetValue(key, with_keys.classes.keys[c].data(), half);
                                    }));
      }
    }
  }
  Close_HalfPhoneClass(&with_keys.half_classes);
}

// A language that ranks classes by weights of its own: the rankings keep
// the classes, in the order, of a whole sort by the weights of the
// differing bytes added in byte order (class key, then half-phone key).
// Whole-number weights of sums below 2^24 are summed from tables; the
// others must be added byte by byte, since each small weight added alone
// to a large sum is lost to rounding where their sum added at once is not.
TEST(ClassPruning, RankingsByALanguagesWeightsKeepTheByteOrderSums) {
  ClassTableVoice voice;
  const char* phones[] = {"M", "AA1", "N", "S", "IY1", "T"};
  const uint8_t positions[] = {0x00, 0x88, 0x41, 0xa0};
  uint32_t members = 1;
  for (const char* l : phones) {
    for (const char* c : phones) {
      for (const char* r : phones) {
        for (const uint8_t position : positions) {
          voice.Add(ClassKey(PhoneContextEntry{'Z', Ph(l), Ph(c), Ph(r), 'Z', position, 0}), members);
          members = members % 37 + 1;
        }
      }
    }
  }
  UnitDatabase with_keys = *voice.get();
  ASSERT_EQ(Build_HalfPhoneClass(&with_keys.half_classes, &with_keys.classes), 1);
  std::vector<int32_t> all(with_keys.classes.class_count);
  std::iota(all.begin(), all.end(), 0);
  auto work = MakeWork(nullptr);

  static constexpr std::array<float, 7> kWholeKey = {40, 1, 40, 20, 20, 10, 1000};
  static constexpr std::array<float, 11> kWholeHalf = {50000, 20000, 10000, 5000, 1000, 2000, 500, 100, 50, 20, 10};
  static constexpr std::array<float, 7> kOnes = {1, 1, 1, 1, 1, 1, 1};
  // Each below half the step of the floats at 1 (and at 1e8), two above it.
  static constexpr std::array<float, 11> kTiny = {4e-8f, 4e-8f, 4e-8f, 4e-8f, 4e-8f, 4e-8f,
                                                  4e-8f, 4e-8f, 4e-8f, 4e-8f, 4e-8f};
  static constexpr std::array<float, 7> kLarge = {1e8f, 1e8f, 1e8f, 1e8f, 1e8f, 1e8f, 1e8f};
  static constexpr std::array<float, 11> kThrees = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  const struct {
    const char* name;
    std::span<const float> key_weights;
    std::span<const float> half_weights;
  } cases[] = {{"whole numbers", kWholeKey, kWholeHalf},
               {"whole numbers, five half-phone bytes", kWholeKey, std::span(kWholeHalf).first(5)},
               {"fractions", kOnes, kTiny},
               {"whole numbers past 2^24", kLarge, kThrees}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionHooks hooks = CurrentSelectionHooks();
    hooks.core_class_distance = false;
    hooks.class_key_weights = c.key_weights;
    hooks.half_key_weights = c.half_weights;
    LanguageTable language = CurrentLanguage();
    language.selection_hooks = &hooks;
    ScopedLanguage scoped(language);
    const auto byte_order_sum = [&](const uint8_t* key, int32_t c_index, uint8_t half) {
      const uint8_t* b = with_keys.classes.keys[c_index].data();
      float value = 0.0f;
      for (size_t i = 0; i < c.key_weights.size(); ++i) {
        if (key[i] != b[i]) value += c.key_weights[i];
      }
      if (half == kWholePhone) return value;
      HalfPhoneKey target{};
      CurrentUnitDbHooks().get_feature_ph2_half_phone(std::span<const uint8_t, kMaxClassKeyLength>(key, kMaxClassKeyLength),
                                                      target, half);
      const HalfPhoneKey& own = with_keys.half_classes.keys[half - 1][c_index];
      for (size_t i = 0; i < c.half_weights.size(); ++i) {
        if (target[i] != own[i]) value += c.half_weights[i];
      }
      return value;
    };
    for (uint32_t target = 0; target < with_keys.classes.class_count; target += 89) {
      const uint8_t* key = with_keys.classes.keys[target].data();
      for (const uint8_t half : {kWholePhone, kLeftHalf, kRightHalf}) {
        SCOPED_TRACE("target " + std::to_string(target) + " half " + std::to_string(half));
        std::array<int32_t, 30> out{};
        const int32_t kept = PruningClasses_HalfPhone(30, 10000, out, key, half, all, work.get(), &with_keys);
        EXPECT_EQ(std::vector<int32_t>(out.begin(), out.begin() + kept),
                  RankedByWholeSort(30, 10000, all, with_keys.classes.member_counts,
                                    [&](int32_t k) { return byte_order_sum(key, k, half); }));
      }
    }
  }
  Close_HalfPhoneClass(&with_keys.half_classes);
}

// The class search of a language double: a fixed class list and primary list.
struct ScriptedSearch {
  static inline std::vector<int32_t> classes;
  static inline std::vector<int32_t> primary;
  static int32_t Run(const PhoneContextEntry&, int32_t, UnitSelectionWork* call,
                     const UnitDatabase*, int32_t mode) {
    if (mode != 1) return 0;
    std::copy(classes.begin(), classes.end(), call->class_list);
    call->class_count = static_cast<int16_t>(classes.size());
    std::copy(primary.begin(), primary.end(), call->primary_list);
    call->primary_count = static_cast<int16_t>(primary.size());
    return 1;
  }
};

TEST(CandidateClasses, ATargetNeverListsMoreThanThirtyClasses) {
  // The primary classes lie far from the target (expressive units), so the
  // thirty nearest classes are all others: primaries plus those would pass
  // the thirty slots.
  const struct {
    const char* name;
    int primaries;
    bool half;
  } cases[] = {{"whole phone", 1, false}, {"half phone", 10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RankedClasses r;
    Around(&r, 22, 9, c.primaries, 20);
    ScriptedSearch::classes = r.all;
    ScriptedSearch::primary.assign(r.all.end() - c.primaries, r.all.end());

    SelectionHooks hooks = CurrentSelectionHooks();
    hooks.get_multiple_classes = &ScriptedSearch::Run;
    LanguageTable language = CurrentLanguage();
    language.selection_hooks = &hooks;
    ScopedLanguage scoped(language);

    auto sentence = MakeSentence({W({"M", "AA1", "N"}, 'Z')});
    ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
    auto work = MakeWork(sentence.get());
    work->target_count = 2;
    work->targets[0] = SynthTarget{0, 0, 1, 0, 0, 0};
    std::fill(std::begin(work->candidate_sets[0].units), std::end(work->candidate_sets[0].units),
              -7);
    std::fill(std::begin(work->candidate_sets[1].units), std::end(work->candidate_sets[1].units),
              -7);
    if (c.half) {
      EXPECT_EQ(GetMultipleCandidates_HalfPhone(0, work.get(), r.voice.get()), 2);
    } else {
      EXPECT_EQ(GetMultipleCandidates_Phone(0, work.get(), r.voice.get()), 1);
    }
    for (int t = 0; t < (c.half ? 2 : 1); ++t) {
      const CandidateSet& set = work->candidate_sets[t];
      EXPECT_EQ(set.class_count, 30);
      EXPECT_EQ(set.primary_count, c.primaries);
      EXPECT_TRUE(
          std::equal(set.classes, set.classes + c.primaries, ScriptedSearch::primary.begin()));
      const std::set<int32_t> distinct(set.classes, set.classes + set.class_count);
      EXPECT_EQ(distinct.size(), 30u);
      EXPECT_TRUE(std::all_of(std::begin(set.units), std::end(set.units),
                              [](int32_t u) { return u == -7; }));
    }
  }
}

TEST(CandidateClasses, TheClassListStopsAtItsCapacity) {
  const auto sentence = MakeSentence({W({"M", "AA1", "N"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  const PhoneContextEntry key = Context(*sentence, 0, 1);
  TestVoice voice({TestPart{"GEN", Copies(UnitFor(key), 3)}});
  const struct {
    const char* name;
    uint8_t half;
    int16_t listed;
    int16_t after;
  } cases[] = {
      {"whole phone, room left", kWholePhone, 299, 300},
      {"whole phone, list full", kWholePhone, 300, 300},
      {"half phone below the half limit", kLeftHalf, 289, 290},
      {"half phone at the half limit", kLeftHalf, 290, 290},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto work = MakeWork(sentence.get());
    work->target_count = 1;
    work->targets[0] = SynthTarget{0, 0, 1, 0, c.half, 0};
    work->class_count = c.listed;
    const int32_t added = GetClasses(key, 0, work.get(), voice.get(), 1);
    EXPECT_EQ(work->class_count, c.after);
    EXPECT_EQ(added, c.after - c.listed);
  }
}

// The lookups of a left half's search with a phone's variant: a variant in
// the same left-context class as the phone gives the class key of the exact
// lookup again, in mode 0. The vowel's units have a left phone of another
// kind, so their left-half keys share only three bytes with the target's:
// only the exact lookup, the only one in mode 1, may shorten its key that
// far; the relaxed and variant lookups find nothing, whatever lookups they
// repeat.
TEST(CandidateClasses, AVariantRepeatingTheExactClassKeyFindsOnlyWhatItsModeFinds) {
  const auto sentence = MakeSentence({W({"D", "AA1", "N"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  const PhoneContextEntry key = Context(*sentence, 0, 1);
  PhoneContextEntry variant = key;
  variant.L = CurrentSelectionTables()->pcPhoneConsonantMulti[key.L];
  ASSERT_NE(variant.L, 0) << "D has a variant";
  ASSERT_EQ(ClassKey(variant), ClassKey(key)) << "in the same left-context class";
  TestUnit unit = UnitFor(key);
  unit.key.L = unit.key.LL = Ph("S");
  TestVoice voice({TestPart{"GEN", Copies(unit, 12)}});
  auto work = MakeWork(sentence.get());
  work->target_count = 1;
  work->targets[0] = SynthTarget{0, 0, 1, 0, kLeftHalf, 0};
  work->class_count = 0;
  ASSERT_EQ(GetClasses(key, 0, work.get(), voice.get(), 1), 1) << "mode 1 finds the vowel's class";
  work->class_count = 0;
  ASSERT_EQ(GetClasses(variant, 0, work.get(), voice.get(), 0), 0) << "mode 0 finds nothing";
  work->class_count = 0;
  work->primary_count = 0;
  EXPECT_EQ(GetMultipleClasses(key, 0, work.get(), voice.get(), 1), 1);
  EXPECT_EQ(work->class_count, 1);
  EXPECT_EQ(work->class_list[0], voice.ClassOf(0));
}

TEST(CandidateClasses, HalfPhoneSearchWidensUntilTheClassesHoldEnoughUnits) {
  // Three units of the exact half context and ten with another right phone:
  // the right half's search widens (its key ends with the left phone's
  // kind), the left half's too; both end with at least ten units.
  const auto sentence = MakeSentence({W({"M", "AA1", "N"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  const PhoneContextEntry key = Context(*sentence, 0, 1);
  TestUnit other = UnitFor(key);
  other.key.R = Ph("L");
  std::vector<TestUnit> units = Copies(UnitFor(key), 3);
  const auto more = Copies(other, 10);
  units.insert(units.end(), more.begin(), more.end());
  TestVoice voice({TestPart{"GEN", units}});
  for (const uint8_t half : {kLeftHalf, kRightHalf}) {
    SCOPED_TRACE(static_cast<int>(half));
    auto work = MakeWork(sentence.get());
    work->target_count = 1;
    work->targets[0] = SynthTarget{0, 0, 1, 0, half, 0};
    for (const int mode : {0, 1}) {
      work->class_count = 0;
      const int32_t added = GetClasses(key, 0, work.get(), voice.get(), mode);
      EXPECT_EQ(added, 2) << "mode " << mode;
      EXPECT_EQ(FindClassCandidateNumber(work->class_list, work->class_count, voice.get()), 13);
    }
  }
}

}  // namespace
}  // namespace qx::test::candidate_classes_test
