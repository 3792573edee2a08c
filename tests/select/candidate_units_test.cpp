#include "core/select/candidate_units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "core/select/candidate_classes.h"
#include "core/select/target_cost.h"
#include "core/select/viterbi.h"
#include "selection_fixture.h"

namespace qx::test::candidate_units_test {
namespace {

// A sentence with its phone context, a voice built from it, and the phrase's
// targets and classes.
struct Phrase {
  qx::test::SentencePtr sentence;
  std::unique_ptr<TestVoice> voice;
  std::unique_ptr<UnitSelectionWork> work;
  int32_t targets = 0;

  Phrase(std::vector<TestWord> words,
         const std::function<std::vector<TestPart>(const SynthSentence&)>& units) {
    sentence = MakeSentence(std::move(words));
    EXPECT_EQ(GetPhonemeContext(sentence.get()), 1);
    voice = std::make_unique<TestVoice>(units(*sentence));
    work = MakeWork(sentence.get());
    targets = GetMultipleCandidatesInIP(0, work.get(), voice->get());
  }
};

void Append(std::vector<TestUnit>* units, const std::vector<TestUnit>& more) {
  units->insert(units->end(), more.begin(), more.end());
}

TestUnit WithC(TestUnit u, uint8_t c) {
  u.c = c;
  return u;
}

TestUnit Successor(TestUnit u) {
  u.successor = true;
  return u;
}

// The language in force, its targets keeping `count` units.
class ScopedKeptUnits {
 public:
  explicit ScopedKeptUnits(int32_t count) : tables_(*CurrentSelectionTables()), language_(CurrentLanguage()) {
    tables_.kept_units = count;
    language_.selection = &tables_;
    scoped_.emplace(language_);
  }

 private:
  SelectionTables tables_;
  LanguageTable language_;
  std::optional<ScopedLanguage> scoped_;
};

TEST(CandidateUnits, APhraseRecordedWholeKeepsOnlyItsRun) {
  // Units 0, 1, 2 are the phrase as recorded; 12 more of each context follow.
  Phrase p({W({"M", "AA1", "N"}, 'Z')}, [](const SynthSentence& s) {
    std::vector<TestUnit> units = {Successor(UnitFor(Context(s, 0, 0))),
                                   Successor(UnitFor(Context(s, 0, 1))), UnitFor(Context(s, 0, 2))};
    for (int k = 0; k < 3; ++k) Append(&units, Copies(UnitFor(Context(s, 0, k)), 12));
    return std::vector<TestPart>{{"GEN", units}};
  });
  ASSERT_EQ(p.targets, 3);
  ASSERT_EQ(UnitSelection_WeightedViterbi(0, p.work.get(), p.voice->get()), 1);
  for (int32_t t = 0; t < 3; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(KeptUnits(*p.work, t), std::vector<int32_t>{t});
    EXPECT_EQ(p.work->best_path[t], 0);
    EXPECT_EQ(TestVoice::IdOf(p.work->selected[t]), t);
  }
  EXPECT_EQ(JoinCost(*p.work, *p.voice->get(), 1, 1, 0), 0.0f);
  EXPECT_EQ(JoinCost(*p.work, *p.voice->get(), 2, 2, 1), 0.0f);
}

// Run ranking of one candidate of target 2 of five, over a chain of units
// recorded one after the other.
struct RunCase {
  const char* name;
  std::array<uint8_t, 5> halves{};
  int32_t unit;                  // the candidate
  std::array<int32_t, 5> along;  // unit expected at each target (-1: none)
  int16_t length, forward, score;
};

TEST(CandidateUnits, RunLengthAndScoreOfACandidate) {
  const RunCase cases[] = {
      {"run over the whole phrase", {}, 2, {0, 1, 2, 3, 4}, 5, 2, 2 + 1 + 2},
      {"run reaching the last target", {}, 2, {-1, 1, 2, 3, 4}, 4, 2, 1},
      {"run reaching back to the first target", {}, 2, {0, 1, 2, 3, -1}, 4, 1, 1},
      {"run inside the phrase", {}, 2, {-1, 1, 2, 3, -1}, 3, 1, 1},
      {"short run to the last target", {}, 2, {-1, -1, 2, 3, 4}, 3, 2, 0},
      {"halves share their phone's unit and weigh 1",
       {kWholePhone, kLeftHalf, kRightHalf, kWholePhone, kWholePhone},
       1,
       {0, 1, 1, 2, 3},
       5,
       2,
       1 + 1 + 2},
      {"unit 0 has no unit before it", {}, 0, {-1, -1, 0, -1, -1}, 1, 0, 0},
      {"the voice's last unit has no unit after it", {}, 5, {-1, -1, 5, 6, -1}, 1, 0, 0},
  };
  // Six units, each its own class; 0 to 3 are followed by the next, and so
  // is the last unit (a flag no unit answers).
  const auto sentence = MakeSentence({W({"M", "AA1", "N", "L", "IY1"}, 'Z')});
  std::vector<TestUnit> units;
  for (const char* phone : {"B", "D", "G", "K", "P", "T"}) {
    TestUnit u;
    u.key = PhoneContextEntry{'Z', 'Z', Ph(phone), 'Z', 'Z', 0, 0};
    units.push_back(u);
  }
  for (const int u : {0, 1, 2, 3, 5}) units[u].successor = true;
  TestVoice voice({TestPart{"GEN", units}});

  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto work = MakeWork(sentence.get());
    work->target_count = 5;
    for (int t = 0; t < 5; ++t) {
      work->targets[t] =
          SynthTarget{0, 0, static_cast<uint8_t>(t), static_cast<uint8_t>(t), c.halves[t], 0};
      CandidateSet& set = work->candidate_sets[t];
      // Earlier targets keep the unit of the run; later ones list its class.
      const int32_t expected = c.along[t];
      set.unit_count = t < 2 && expected >= 0 ? 1 : 0;
      set.units[0] = expected;
      set.class_count = t > 2 && expected >= 0 && expected < 6 ? 1 : 0;
      set.classes[0] = expected >= 0 && expected < 6 ? voice.ClassOf(expected) : -1;
    }
    work->candidate_sets[2].unit_count = 1;
    *work->candidates[0] = UnitCandidate{0, 0, c.unit, 0, 0, 0, 0};
    ASSERT_EQ(GetConnectionLength(2, work.get(), voice.get()), 1);
    const UnitCandidate& r = *work->candidates[0];
    EXPECT_EQ(r.run_length, c.length);
    EXPECT_EQ(r.forward_run, c.forward);
    EXPECT_EQ(r.run_score, c.score);
    EXPECT_EQ(r.sort_key, -static_cast<float>(c.score * 100 + c.length));
  }
}

// A run goes back through the target before wherever its unit stands among
// that target's kept units, and however many they are.
TEST(CandidateUnits, ARunFindsItsUnitAnywhereAmongTheKeptUnitsBefore) {
  const auto sentence = MakeSentence({W({"M", "AA1"}, 'Z')});
  std::vector<TestUnit> units;
  for (const char* phone : {"B", "D"}) {
    TestUnit u;
    u.key = PhoneContextEntry{'Z', 'Z', Ph(phone), 'Z', 'Z', 0, 0};
    units.push_back(u);
  }
  units[0].successor = true;
  TestVoice voice({TestPart{"GEN", units}});
  auto work = MakeWork(sentence.get());
  work->target_count = 2;
  for (uint8_t t = 0; t < 2; ++t) work->targets[t] = SynthTarget{0, 0, t, t, kWholePhone, 0};
  for (const int32_t count : {1, 2, 3, 4, 5, 7, 8, 9, 29, 30}) {
    for (int32_t place = 0; place < count; ++place) {
      SCOPED_TRACE(testing::Message() << count << " kept, unit 0 at " << place);
      CandidateSet& before = work->candidate_sets[0];
      before.unit_count = static_cast<int16_t>(count);
      for (int32_t i = 0; i < count; ++i) before.units[i] = i == place ? 0 : 100 + i;
      work->candidate_sets[1].unit_count = 1;
      *work->candidates[0] = UnitCandidate{0, 0, 1, 0, 0, 0, 0};
      ASSERT_EQ(GetConnectionLength(1, work.get(), voice.get()), 1);
      EXPECT_EQ(work->candidates[0]->run_length, 2);
    }
  }
}

// The cut of target 1 of three at the number of units the language keeps.
struct KeptCase {
  const char* name;
  int32_t kept_units;
  int32_t run_units;     // of the 5 units continuing a run, how many are kept
  int32_t cheapest_of;   // then units 15, 16, ... (cheapest first)
};

TEST(CandidateUnits, TheCutKeepsTheLanguagesNumberAndDecidesTiesByTargetCost) {
  // Target 1 of three: 5 units continuing a run from target 0 (costly), then
  // 40 units without a run whose duration codes move away from the target's.
  const KeptCase cases[] = {
      {"the runs, then the 25 cheapest of the tied group (the default 30)", 30, 5, 25},
      {"the runs, then the 7 cheapest of the tied group", 12, 5, 7},
      {"the runs alone", 5, 5, 0},
      {"3, inside the 5 tied runs: target cost decides among the runs", 3, 3, 0},
      {"a number past a set's room keeps 30", 99, 5, 25},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedKeptUnits kept_units(c.kept_units);
    Phrase p({W({"M", "AA1", "N"}, 'Z')}, [](const SynthSentence& s) {
      const TestUnit m = UnitFor(Context(s, 0, 0));
      const TestUnit a = UnitFor(Context(s, 0, 1));
      std::vector<TestUnit> units;
      for (int i = 0; i < 5; ++i) {
        units.push_back(Successor(m));
        units.push_back(WithC(a, 200));
      }
      Append(&units, Copies(m, 5));
      for (int i = 0; i < 40; ++i) units.push_back(WithC(a, static_cast<uint8_t>(20 + i)));
      Append(&units, Copies(UnitFor(Context(s, 0, 2)), 10));
      return std::vector<TestPart>{{"GEN", units}};
    });
    ASSERT_EQ(p.targets, 3);
    PruningCandidate_TargetCost(0, p.work.get(), p.voice->get());
    PruningCandidate_TargetCost(1, p.work.get(), p.voice->get());
    const std::vector<int32_t> kept = KeptUnits(*p.work, 1);
    ASSERT_EQ(static_cast<int32_t>(kept.size()), c.run_units + c.cheapest_of);
    // The run units come first, in the order the run sort left them.
    const std::set<int32_t> runs = {1, 3, 5, 7, 9};
    for (int32_t i = 0; i < c.run_units; ++i) EXPECT_TRUE(runs.count(kept[i]) == 1) << kept[i];
    EXPECT_EQ(std::set<int32_t>(kept.begin(), kept.begin() + c.run_units).size(), static_cast<size_t>(c.run_units));
    for (int32_t i = 0; i < c.cheapest_of; ++i) EXPECT_EQ(kept[c.run_units + i], 15 + i);
  }
}

TEST(CandidateUnits, PrimaryClassesStayRepresented) {
  const ScopedKeptUnits full(kMaxTargetUnits);
  // Target K: 12 units of its exact class (costly, each more than the one
  // before) and 35 of the relaxed class KV, each followed by a unit of
  // target 1 (cheap, with a run).
  Phrase p({W({"K", "AA1", "M"}, 'Z')}, [](const SynthSentence& s) {
    const TestUnit k = UnitFor(Context(s, 0, 0));
    TestUnit kv = k;
    kv.key.C = eng::kPhoneKV;
    const TestUnit a = UnitFor(Context(s, 0, 1));
    std::vector<TestUnit> units;
    for (int i = 0; i < 35; ++i) {
      units.push_back(Successor(kv));
      units.push_back(a);
    }
    for (int i = 0; i < 12; ++i) units.push_back(WithC(k, static_cast<uint8_t>(200 + i)));
    Append(&units, Copies(UnitFor(Context(s, 0, 2)), 10));
    return std::vector<TestPart>{{"GEN", units}};
  });
  ASSERT_EQ(p.targets, 3);
  const int32_t exact_class = p.voice->ClassOf(70);
  const CandidateSet& set = p.work->candidate_sets[0];
  ASSERT_EQ(set.primary_count, 1);
  ASSERT_EQ(set.classes[0], exact_class);

  PruningCandidate_TargetCost(0, p.work.get(), p.voice->get());
  ASSERT_EQ(set.unit_count, 30);
  // The last five kept places went to exact-class units ...
  for (int32_t i = 0; i < 30; ++i) {
    const bool exact = p.voice->ClassOf(set.units[i]) == exact_class;
    EXPECT_EQ(exact, i >= 25) << "kept " << i;
    // ... each with its own record: target cost and flag.
    const UnitCandidate& r = *p.work->candidates[i];
    EXPECT_EQ(r.unit, set.units[i]);
    EXPECT_EQ(r.primary, exact ? 1 : 0);
    if (exact) {
      const auto q = GetTargetQuantities(*p.work, 0);
      const float weight = 1.0f / (r.run_score + std::max(1.0, r.run_length * 0.5));
      EXPECT_FLOAT_EQ(r.target_cost,
                      Compute_TargetCost(weight, r.unit, p.work.get(), &p.work->targets[0],
                                         q.data(), p.voice->get()));
      EXPECT_GT(r.target_cost, 50.0f);
    } else {
      EXPECT_LT(r.target_cost, 10.0f);
    }
  }
  // They are the five cheapest of the cut ones, taken in the order of their
  // target costs from the last kept place back (units 70 to 81 from the
  // cheapest).
  for (int32_t i = 25; i < 30; ++i) EXPECT_EQ(set.units[i], 70 + (29 - i)) << "kept " << i;
  // All twelve exact-class units were pulled among the candidates costed.
  int flagged = 0;
  for (int32_t i = 0; i < 47; ++i) flagged += p.work->candidates[i]->primary;
  EXPECT_EQ(flagged, 12);
}

TEST(CandidateUnits, AClassListTakesNoMoreThanTenThousandUnits) {
  // Two classes of 6000 units: the ranking keeps both (the second passes
  // 10000), the candidates stop after 10000. The cheapest units are the last
  // 2000 of the second class, which are never candidates.
  const ScopedKeptUnits full(kMaxTargetUnits);
  Phrase p({W({"K"}, 'Z')}, [](const SynthSentence& s) {
    const TestUnit k = WithC(UnitFor(Context(s, 0, 0)), 60);
    TestUnit kv = k;
    kv.key.C = eng::kPhoneKV;
    std::vector<TestUnit> units = Copies(k, 6000);
    Append(&units, Copies(kv, 4000));
    Append(&units, Copies(WithC(kv, 20), 2000));
    return std::vector<TestPart>{{"GEN", units}};
  });
  ASSERT_EQ(p.targets, 1);
  ASSERT_EQ(p.work->candidate_sets[0].class_count, 2);
  PruningCandidate_TargetCost(0, p.work.get(), p.voice->get());
  const std::vector<int32_t> kept = KeptUnits(*p.work, 0);
  ASSERT_EQ(kept.size(), 30u);
  for (const int32_t u : kept) EXPECT_LT(u, 10000);
}

}  // namespace
}  // namespace qx::test::candidate_units_test
