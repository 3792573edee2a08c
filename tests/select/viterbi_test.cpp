/*
 * Checks the search that picks units for the targets of a phrase by the smallest total of target
 * and join costs. A run fills the work area target by target with candidate sets, accumulated
 * costs and back pointers, then leaves the result in best_path, as indices into the candidate
 * sets, and in selected, as the units' data. Most tests run the whole search on a small voice made
 * from the sentence's own contexts and recognise units by their ids. Two steps, adding up the
 * costs and pruning the beam, are also called directly on values set by hand.
 */
#include "core/select/viterbi.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <thread>

#include "core/select/candidate_classes.h"
#include "core/unitdb/unit_history.h"
#include "selection_fixture.h"
#include "support/test_language.h"

namespace qx::test::viterbi_test {
namespace {

// Both ends of the range are inclusive, and the result counts from the start of the array, not
// from first: range 1 to 2 of 5, 4, 3 gives 2. An empty range, 2 to 1, gives first. A value
// replaces the best so far only when it is smaller, so ties keep the earlier one, and a NaN in
// first place stays because no comparison with it holds.
TEST(Viterbi, ArgFMinTakesTheEarliestSmallest) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const struct {
    std::vector<float> values;
    int32_t first, last, expected;
  } cases[] = {
      {{1, 2, 3}, 0, 2, 0}, {{3, 1, 1}, 0, 2, 1}, {{2, 2}, 0, 1, 0},
      {{5, 4, 3}, 0, 1, 1}, {{5, 4, 3}, 1, 2, 2}, {{9, 9, 9}, 2, 2, 2},
      {{9, 9, 9}, 2, 1, 2}, {{kNaN, 1}, 0, 1, 0}, {{1, kNaN, 0}, 0, 2, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(arg_f_min(c.first, c.last, c.values.data()), c.expected);
}

// Runs the search over phrase `phrase` of a sentence built from `words` with
// a voice built from its contexts.
struct Search {
  // The work area is set up with a pointer to this sentence, so the sentence has to live as long
  // as the work.
  qx::test::SentencePtr sentence;
  std::unique_ptr<TestVoice> voice;
  std::unique_ptr<UnitSelectionWork> work;
  int32_t result = 0;

  // The steps depend on one another: the contexts must exist before the callback reads them to
  // make units, and the voice is loaded from what it returns. The callback runs only during
  // construction, so it may capture locals by reference.
  Search(std::vector<TestWord> words,
         const std::function<std::vector<TestPart>(const SynthSentence&)>& units,
         uint8_t type = kSentenceStatement) {
    sentence = MakeSentence(std::move(words), type);
    EXPECT_EQ(GetPhonemeContext(sentence.get()), 1);
    voice = std::make_unique<TestVoice>(units(*sentence));
    work = MakeWork(sentence.get());
  }
  // Can be called again for another phrase on the same work area, whose targets then count from 0
  // anew.
  int32_t Run(int32_t phrase = 0) {
    return result = UnitSelection_WeightedViterbi(phrase, work.get(), voice->get());
  }
  // Ask only for a target that got a unit. The id is worked out from the audio offset, and the
  // offset of unit 0 is 0, so an empty entry could pass for unit 0.
  int32_t Chosen(int32_t t) const { return TestVoice::IdOf(work->selected[t]); }
};

TestUnit WithC(TestUnit u, uint8_t c) {
  u.c = c;
  return u;
}

// With a single target there are no joins, so the target cost alone decides. The target's duration
// of 1000 has code 20; the nearest code in the list is 21, held by units 2, 3 and 7, and the first
// of them wins.
TEST(Viterbi, OneTargetTakesTheSmallestTargetCostFirstOnTies) {
  const uint8_t codes[] = {40, 22, 21, 21, 30, 25, 60, 21, 35, 50, 45, 28};
  Search s({W({"AA1"}, 'Z')}, [&](const SynthSentence& sentence) {
    std::vector<TestUnit> units;
    for (const uint8_t c : codes) units.push_back(WithC(UnitFor(Context(sentence, 0, 0)), c));
    return std::vector<TestPart>{{"GEN", units}};
  });
  ASSERT_EQ(s.Run(), 1);
  ASSERT_EQ(s.work->target_count, 1);
  EXPECT_EQ(s.Chosen(0), 2);
}

TEST(Viterbi, ConsecutivelyRecordedUnitsJoinForFree) {
  // Targets 0 and 1 are served by units 0 and 1, recorded one after the other;
  // every other pair joins at a positive cost.
  Search s({W({"M", "AA1", "N"}, 'Z')}, [](const SynthSentence& sentence) {
    // Units 0 and 1 are the recorded pair. The copies after them have ids 2 to 12 for M, 13 to 23
    // for AA1 and 24 to 34 for N, with the same keys but without the succession mark, so target
    // costs are equal within a phone and the joins decide.
    TestUnit m = UnitFor(Context(sentence, 0, 0));
    TestUnit pair = m;
    pair.successor = true;
    std::vector<TestUnit> units = {pair, UnitFor(Context(sentence, 0, 1))};
    for (int k = 0; k < 3; ++k) {
      const auto copies = Copies(UnitFor(Context(sentence, 0, k)), 11);
      units.insert(units.end(), copies.begin(), copies.end());
    }
    return std::vector<TestPart>{{"GEN", units}};
  });
  ASSERT_EQ(s.Run(), 1);
  ASSERT_EQ(s.work->target_count, 3);
  EXPECT_EQ(s.Chosen(0), 0);
  EXPECT_EQ(s.Chosen(1), 1);
}

// Ten units for each of the two phones of the word: alike but for their ids,
// so that every join between them costs the same.
std::vector<TestPart> TenOfEach(const SynthSentence& sentence) {
  // The consonants get ids 0 to 9 and the vowels 10 to 19.
  std::vector<TestUnit> units = Copies(UnitFor(Context(sentence, 0, 0)), 10);
  const auto vowels = Copies(UnitFor(Context(sentence, 0, 1)), 10);
  units.insert(units.end(), vowels.begin(), vowels.end());
  return std::vector<TestPart>{{"GEN", units}};
}

// Ten candidates are few enough to escape pruning, so the positions checked here are those of the
// full sets. The path holds positions, not ids: 0 for the vowel stands for the first vowel
// candidate.
TEST(Viterbi, EqualTotalsGoToTheFirstPredecessorAndTheFirstCandidate) {
  Search s({W({"M", "AA1"}, 'Z')}, TenOfEach);
  ASSERT_EQ(s.Run(), 1);
  ASSERT_EQ(s.work->target_count, 2);
  ASSERT_EQ(s.work->candidate_sets[1].unit_count, 10);
  for (int c = 0; c < 10; ++c) EXPECT_EQ(s.work->back_pointer[1][c], 0);
  EXPECT_EQ(s.work->best_path[0], 0);
  EXPECT_EQ(s.work->best_path[1], 0);
}

// With every join into the vowel costing the same, the way in follows the
// earlier units' accumulated costs: the earliest smallest, wherever the ties
// and the totals that are not numbers lie among the ten.
TEST(Viterbi, TheWayInIsTheEarliestSmallestTotal) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::array<float, 10> previous;
    int16_t from;
  } cases[] = {
      {"all equal", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0},
      {"smallest last", {3, 3, 3, 3, 3, 3, 3, 3, 3, 1}, 9},
      {"tie eight apart", {3, 1, 3, 3, 3, 3, 3, 3, 3, 1}, 1},
      {"tie side by side", {5, 4, 3, 2, 1, 1, 2, 3, 4, 5}, 4},
      {"first not a number stays", {kNaN, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"later not a number never wins", {3, kNaN, 2, 3, 3, 3, 3, 3, 3, 3}, 2},
      {"not a number before the smallest eight on", {3, kNaN, 3, 3, 3, 3, 3, 3, 3, 1}, 9},
      {"all infinite", {kInf, kInf, kInf, kInf, kInf, kInf, kInf, kInf, kInf, kInf}, 0},
      {"negative", {0, 0, 0, 0, 0, 0, 0, -1, 0, 0}, 7},
  };
  // One complete run prepares the candidate sets; the cases then replace only the consonant's
  // accumulated costs and repeat the step into the vowel.
  Search s({W({"M", "AA1"}, 'Z')}, TenOfEach);
  ASSERT_EQ(s.Run(), 1);
  // The copy below writes ten costs, so the set must hold exactly the ten candidates they belong
  // to.
  ASSERT_EQ(s.work->candidate_sets[0].unit_count, 10);
  ASSERT_GT(s.work->candidate_sets[1].unit_count, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Adding the same join cost to these values keeps their order, so the expected way in can be
    // read straight from the row: 1 at places 1 and 9 gives 1.
    std::copy(c.previous.begin(), c.previous.end(), s.work->accumulated_cost[0]);
    ASSERT_EQ(ComputeAccumulatedCost(1, s.work.get(), s.voice->get()), 1);
    EXPECT_EQ(s.work->back_pointer[1][0], c.from);
    // The total is NaN exactly when the chosen predecessor's cost was. That happens only with the
    // NaN in first place; a later one must not leak into the total.
    EXPECT_EQ(std::isnan(s.work->accumulated_cost[1][0]), std::isnan(c.previous[c.from]));
  }
}

TEST(Viterbi, PhraseBoundaryKindIsTheSentenceTypeForTheLastPhrase) {
  Search s(
      {W({"M", "AA1"}, '['), W({"N", "AA1"}, '^')},
      [](const SynthSentence& sentence) {
        // Ids run in tens: 0 and 10 start the two phones of the first word, 20 and 30 those of the
        // second. Both words contain AA1, but in different contexts.
        std::vector<TestUnit> units;
        for (int w = 0; w < 2; ++w) {
          for (int k = 0; k < 2; ++k) {
            const auto copies = Copies(UnitFor(Context(sentence, w, k)), 10);
            units.insert(units.end(), copies.begin(), copies.end());
          }
        }
        return std::vector<TestPart>{{"GEN", units}};
      },
      kSentenceYesNoQuestion);
  ASSERT_EQ(s.sentence->phrase_count, 2);
  ASSERT_EQ(s.Run(0), 1);
  // The sentence is a question, yet a phrase that is not its last one is treated as an ordinary
  // end.
  EXPECT_EQ(s.work->phrase_boundary_kind, kOrdinaryPhraseEnd);
  ASSERT_EQ(s.Run(1), 1);
  EXPECT_EQ(s.work->phrase_boundary_kind, kSentenceYesNoQuestion);
  // Targets 0 and 1 now belong to the second phrase. The exact contexts start at ids 20 and 30,
  // and the first of ten equal units is taken.
  EXPECT_EQ(s.Chosen(0), 20);
  EXPECT_EQ(s.Chosen(1), 30);
}

// Phones of duration 0 give no targets. The search then reports 0, and the word's own target count
// must be 0 as well.
TEST(Viterbi, APhraseWithoutDurationsHasNoTarget) {
  Search s({W({"M", "AA1"}, 'Z').Duration(0)}, [](const SynthSentence& sentence) {
    return std::vector<TestPart>{{"GEN", Copies(UnitFor(Context(sentence, 0, 1)), 10)}};
  });
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(s.work->target_count, 0);
  EXPECT_EQ(s.sentence->words[0].target_count, 0);
}

// A language double whose class search leaves the vowel's target without
// any class: the phrase has a target without candidate units.
int32_t VowelWithoutClasses(int32_t t, UnitSelectionWork* call, const UnitDatabase* voice) {
  // The normal search runs first, so the other phones keep their classes; for the vowel both
  // counts are then cleared. Returning 1 reports success, which lets the search go on with an
  // empty set.
  const int32_t found = GetMultipleCandidates_Phone(t, call, voice);
  const SynthTarget& target = call->targets[t];
  if (call->sentence->words[target.word].phones[target.phone] != Ph("AA1")) return found;
  call->candidate_sets[t].class_count = 0;
  call->candidate_sets[t].primary_count = 0;
  return 1;
}

TEST(Viterbi, ATargetWithoutCandidatesIsLeftWithoutAUnit) {
  // Copies of the current tables with one hook replaced. Both are locals that the scoped language
  // relies on, so they are declared before it and outlive it.
  SelectionHooks hooks = CurrentSelectionHooks();
  hooks.get_multiple_candidates_phone = &VowelWithoutClasses;
  LanguageTable language = CurrentLanguage();
  language.selection_hooks = &hooks;
  ScopedLanguage scoped(language);
  Search s({W({"M", "AA1", "N", "AA1", "L"}, 'Z')}, [](const SynthSentence& sentence) {
    std::vector<TestUnit> units;
    for (int k = 0; k < 5; ++k) {
      // Distinct duration codes: the cheapest M, N and L are the last copies.
      for (uint8_t c = 30; c >= 20; --c)
        units.push_back(WithC(UnitFor(Context(sentence, 0, k)), c));
    }
    return std::vector<TestPart>{{"GEN", units}};
  });
  ASSERT_EQ(s.Run(), 1);
  ASSERT_EQ(s.work->target_count, 5);
  for (int32_t t = 0; t < 5; ++t) {
    SCOPED_TRACE(t);
    // The vowels have units in the voice but no classes to draw them from. Such a target is marked
    // by -1 in the path and a compressed length of 0.
    if (t == 1 || t == 3) {
      EXPECT_EQ(s.work->candidate_sets[t].unit_count, 0);
      EXPECT_EQ(s.work->best_path[t], -1);
      EXPECT_EQ(s.work->selected[t].compressed_length, 0);
    } else {
      EXPECT_GE(s.work->best_path[t], 0);
      // The gaps must not break the path: the phones around them still get their cheapest unit,
      // ids 10, 32 and 54 for targets 0, 2 and 4.
      EXPECT_EQ(s.Chosen(t), 11 * t + 10);
    }
  }
}

// Beam pruning of target 1 with the given accumulated costs.
struct BeamCase {
  const char* name;
  std::vector<float> costs;
  std::vector<int> forward_runs;  // candidates with a forward run
  bool emotion = false;
  std::vector<int> kept;
};

// The limit is the mean plus a quarter of it, applied from eleven candidates on. Ten zeros and a
// 100 have mean 9.09 and limit 11.36, so the 100 goes. In the last case the limit is exactly 10:
// the 10 stays and the 78 goes, which shows that only costs above the limit are dropped.
TEST(Viterbi, BeamPruningDropsCandidatesFarAboveTheMean) {
  const std::vector<float> ten(10, 0.0f);
  std::vector<float> eleven(10, 0.0f);
  eleven.push_back(100);
  std::vector<int> all(11);
  std::iota(all.begin(), all.end(), 0);
  const std::vector<int> first_ten(all.begin(), all.end() - 1);
  std::vector<float> ten_above = ten;
  ten_above.back() = 100;
  std::vector<float> at_threshold(9, 0.0f);
  at_threshold.push_back(10);  // mean 8, threshold 8 + 8 / 4 = 10
  at_threshold.push_back(78);
  const BeamCase cases[] = {
      {"ten candidates are never pruned", ten_above, {}, false, first_ten},
      {"eleven: the far one goes", eleven, {}, false, first_ten},
      {"eleven: a candidate continuing a run stays", eleven, {10}, false, all},
      {"eleven in an emotion word: nothing goes", eleven, {}, true, all},
      {"a cost at the threshold stays", at_threshold, {}, false, first_ten},
  };
  for (const BeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWord word = W({"M", "AA1"}, 'Z');
    // The emotion mark belongs to the word, and target 1 reaches it through its word number 0.
    if (c.emotion) word.Emotion();
    auto sentence = MakeSentence({word});
    auto work = MakeWork(sentence.get());
    work->target_count = 2;
    work->targets[1] = SynthTarget{0, 0, 1, 1, 0, 0};
    CandidateSet& set = work->candidate_sets[1];
    set.unit_count = static_cast<int16_t>(c.costs.size());
    for (size_t i = 0; i < c.costs.size(); ++i) {
      work->accumulated_cost[1][i] = c.costs[i];
      // Back pointer and unit id both carry the candidate's original place, so after pruning it
      // can be seen where an entry came from.
      work->back_pointer[1][i] = static_cast<int16_t>(i);
      set.units[i] = static_cast<int32_t>(100 + i);
      work->candidates[i]->unit = set.units[i];
      work->candidates[i]->forward_run = 0;
    }
    for (const int i : c.forward_runs) work->candidates[i]->forward_run = 1;
    Beam_Pruning(1, work.get(), 1.0f);
    ASSERT_EQ(set.unit_count, static_cast<int16_t>(c.kept.size()));
    for (size_t k = 0; k < c.kept.size(); ++k) {
      // Survivors close up and keep their order. Unit, back pointer, cost and candidate record are
      // parallel by place, so they must move together; otherwise the path would be traced back
      // through another candidate's entry.
      const int i = c.kept[k];
      EXPECT_EQ(set.units[k], 100 + i);
      EXPECT_EQ(work->back_pointer[1][k], i);
      EXPECT_EQ(work->accumulated_cost[1][k], c.costs[i]);
      EXPECT_EQ(work->candidates[k]->unit, 100 + i);
    }
  }
}

// Usage-history mode for the life of a voice.
class HistoryMode {
 public:
  // The mode has to be on before the voice is loaded, and the destructor turns it off even when an
  // assertion leaves the test early. It sets 0 rather than the earlier value, so these objects
  // must not be nested.
  HistoryMode() { G_cUnitSelectHistoryMode = 1; }
  ~HistoryMode() { G_cUnitSelectHistoryMode = 0; }
};

TEST(Viterbi, UsageHistoryCountsKeptAndChosenUnits) {
  // Declared before the search, so the voice is destroyed while the mode is still on.
  HistoryMode history;
  const std::vector<TestWord> words = {W({"M", "AA1", "N"}, 'Z')};
  Search s(words, [](const SynthSentence& sentence) {
    std::vector<TestUnit> units;
    for (int k = 0; k < 3; ++k) {
      for (uint8_t c = 20; c < 32; ++c) units.push_back(WithC(UnitFor(Context(sentence, 0, k)), c));
    }
    return std::vector<TestPart>{{"GEN", units}};
  });
  const UnitDatabase* voice = s.voice->get();
  ASSERT_NE(voice->units.usage_first, nullptr);
  ASSERT_EQ(s.Run(), 1);
  int64_t kept = 0;
  // Read after the run, so these are the sizes left when the search has finished; the first
  // counter must agree with them.
  for (int32_t t = 0; t < 3; ++t) kept += s.work->candidate_sets[t].unit_count;
  const auto sum = [&](const uint32_t* counters) {
    return std::accumulate(counters, counters + voice->unit_count, int64_t{0});
  };
  EXPECT_EQ(sum(voice->units.usage_first), kept);
  // One chosen unit for each of the three targets. They are different phones with units of their
  // own, so no unit is counted twice.
  EXPECT_EQ(sum(voice->units.usage_second), 3);
  for (int32_t t = 0; t < 3; ++t) EXPECT_EQ(voice->units.usage_second[s.Chosen(t)], 1u);

  // Channels count into the same voice at once; no count is lost.
  constexpr int kThreads = 4;
  constexpr int kRuns = 25;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // Each thread has its own sentence and work area; only the voice with its counters is shared.
    // The word list is captured by reference and stays valid because the threads are joined in
    // this test.
    threads.emplace_back([&] {
      auto sentence = MakeSentence(words);
      GetPhonemeContext(sentence.get());
      auto work = MakeWork(sentence.get());
      for (int r = 0; r < kRuns; ++r) UnitSelection_WeightedViterbi(0, work.get(), voice);
    });
  }
  // The sums may be read only after the join, when the counters no longer change.
  for (auto& thread : threads) thread.join();
  // Every run makes the same choices, so 1 + 4 x 25 = 101 runs give 101 times the first count, and
  // 303 chosen units. A lost update would leave a sum too small.
  EXPECT_EQ(sum(voice->units.usage_first), kept * (1 + kThreads * kRuns));
  EXPECT_EQ(sum(voice->units.usage_second), 3 * (1 + kThreads * kRuns));
}

}  // namespace
}  // namespace qx::test::viterbi_test
