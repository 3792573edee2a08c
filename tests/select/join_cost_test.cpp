/*
 * Checks the price of joining two recorded units, first join by join and then inside the search.
 * In the first test, table rows describe how two otherwise matching units are altered; the test
 * body turns a row into a sentence, a tiny voice and a work with two targets, then compares
 * JoinCost with the expected number. The second test uses JoinCost as the reference: it recomputes
 * the cheapest way into each kept unit by plain loops and compares the result with the search's
 * back pointers and accumulated costs. In both, GetPhonemeContext has to run before Context is
 * read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/select/viterbi.h"
#include "selection_fixture.h"

namespace qx::test::join_cost_test {
namespace {

// How the two units of a join lie in the voice.
enum class Layout {
  kApart,        // previous unit, another unit, this unit
  kConsecutive,  // previous unit, this unit
  kSame,         // one unit for both
  kExpressive,   // this unit in an ordinary part, the previous one in an expressive part
};

using Edit = std::function<void(TestUnit&)>;
using Patch = std::function<void(UnitDatabase&, int32_t unit)>;
using TargetPhones = std::array<std::pair<uint8_t, uint8_t>, 2>;  // (word, phone)

// Join fills the first four members by position, so their order matters. The remaining members
// default to a plain M to AA1 join of whole phones, and a row names just what it changes.
struct JoinCase {
  const char* name;
  Edit previous;  // of the unit before
  Edit unit;      // of this unit
  float expected;
  std::vector<TestWord> words = {W({"M", "AA1"}, 'Z')};
  TargetPhones targets = {{{0, 0}, {0, 1}}};
  std::array<uint8_t, 2> halves = {kWholePhone, kWholePhone};
  Layout layout = Layout::kApart;
  // Runs on the finished voice, whereas the two Edits run on the unit descriptions before the
  // voice is built. This lets a row store a cepstral row number that lies outside the table.
  Patch patch = nullptr;

  JoinCase Words(std::vector<TestWord> w) const {
    return With([&](JoinCase& c) { c.words = w; });
  }
  JoinCase Targets(TargetPhones t) const {
    return With([&](JoinCase& c) { c.targets = t; });
  }
  // The right half of the second phone after its left half.
  JoinCase RightHalf() const {
    return With([](JoinCase& c) {
      // Both targets name word 0, phone 1, so the two units are halves of the same AA1 and the
      // join falls inside the phone.
      c.targets = {{{0, 1}, {0, 1}}};
      c.halves = {kLeftHalf, kRightHalf};
    });
  }
  JoinCase Lay(Layout l) const {
    return With([&](JoinCase& c) { c.layout = l; });
  }
  JoinCase Patched(Patch p) const {
    return With([&](JoinCase& c) { c.patch = p; });
  }

 private:
  // Changes a copy and returns it by value, so calls can be chained on the temporary that Join
  // returns. The callers' lambdas capture by reference, which holds because change runs before
  // this returns.
  JoinCase With(const std::function<void(JoinCase&)>& change) const {
    JoinCase c = *this;
    change(c);
    return c;
  }
};

JoinCase Join(const char* name, Edit previous, Edit unit, float expected) {
  return JoinCase{name, std::move(previous), std::move(unit), expected};
}

Edit Position(int left, int right, bool left_edge, bool right_edge) {
  return [=](TestUnit& s) { s.key.position = MakePosition(left, right, left_edge, right_edge); };
}
Edit Key(uint8_t PhoneContextEntry::*field, uint8_t value) {
  return [=](TestUnit& s) { s.key.*field = value; };
}
// The low bits of a code hold the cepstral row and the bits from 14 up the voicing class. The
// whole-phone rows set edge 2 of the previous unit and edge 0 of this one; the right-half row sets
// edge 1 of both.
Edit Edge(int k, uint16_t code) {
  return [=](TestUnit& s) { s.edge[k] = code; };
}
// Runs a before b, so b wins where both set the same field.
Edit Then(Edit a, Edit b) {
  return [=](TestUnit& s) {
    a(s);
    b(s);
  };
}
// Rows that change nothing still need a callable here, because the test calls both edits
// unconditionally and an empty std::function would throw.
const Edit kAsIs = [](TestUnit&) {};

// Expected values are mostly written as penalty plus distance, and 2 is what a join costs when
// nothing disagrees. For edge kinds 2 and 3, the penalty is 50 and the distance 2 / 8 = 0.25; for
// kinds 2 and 2 there is no penalty and 2 / 2 = 1 remains. Units recorded one after the other cost
// 0 outright.
std::vector<JoinCase> JoinCases() {
  const Edit successor = [](TestUnit& s) { s.successor = true; };
  const Edit b_50 = [](TestUnit& s) { s.b[2] = 50; };
  const Edit a_25 = [](TestUnit& s) { s.a[2] = 25; };
  const Edit right_edge_1 = Position(0, 1, false, true);
  const Edit left_edge_1 = Position(1, 0, true, false);
  // This phone pair adds 10, giving 12. The rows below expect the extra to vanish when both units
  // carry matching edges, and also when the ids are consecutive, even without the succession flag.
  const auto vowel_l = std::vector<TestWord>{W({"AA1", "L"}, 'Z')};
  // The divisor equals the mean of the two values, 75 for 100 and 50, just as the A row divides by
  // 37.5 for 50 and 25. With weight 10 the B row comes to about 333.33 + 2 = 335.33.
  const float b_distance = 2500.0f / 75;  // (100 - 50)^2 / 75
  using E = PhoneContextEntry;
  // clang-format off
  return {
      Join("neighbours agree, no edges", kAsIs, kAsIs, 2),
      Join("recorded one after the other", successor, kAsIs, 0).Lay(Layout::kConsecutive),
      Join("next id without the succession flag", kAsIs, kAsIs, 2).Lay(Layout::kConsecutive),
      Join("this unit's left edge only", kAsIs, left_edge_1, 1002),
      Join("the previous unit's right edge only", right_edge_1, kAsIs, 1002),
      Join("both edges, kinds 1 and 1", right_edge_1, left_edge_1, 2),
      Join("both edges, kinds 2 and 3: an eighth of the distance", Position(0, 2, false, true),
           Position(3, 0, true, false), 50 + 0.25f),
      Join("both edges, kinds 2 and 2: half the distance", Position(0, 2, false, true),
           Position(2, 0, true, false), 1),
      Join("both edges, question end then kind 0", Position(0, 6, false, true),
           Position(0, 0, true, false), 5002),
      Join("previous phone is not this unit's left phone: DN", Key(&E::C, eng::kPhoneDN), kAsIs,
           1002),
      Join("previous phone is not this unit's left phone: it has an alternative",
           Key(&E::C, Ph("K")), kAsIs, 102),
      Join("previous phone is not this unit's left phone: no alternative", Key(&E::C, Ph("N")),
           kAsIs, 2),
      Join("previous right phone is not this unit's phone: TN", Key(&E::R, eng::kPhoneTN), kAsIs,
           1002),
      Join("previous right phone is not this unit's phone: it has an alternative", kAsIs,
           Key(&E::C, Ph("T")), 102),
      Join("vowel then L", kAsIs, kAsIs, 12).Words(vowel_l),
      Join("W then vowel", kAsIs, kAsIs, 12).Words({W({"W", "AA1"}, 'Z')}),
      Join("vowel then L, this unit with its left edge", right_edge_1, left_edge_1, 2)
          .Words(vowel_l),
      Join("vowel then L, consecutive ids", kAsIs, kAsIs, 2).Words(vowel_l)
          .Lay(Layout::kConsecutive),
      Join("voicing classes 0 then 1", kAsIs, Edge(0, 1 << 14), 102),
      Join("voicing class 3 costs the table's largest entry", kAsIs, Edge(0, 3 << 14), 102),
      Join("one unit expressive", kAsIs, kAsIs, 2002).Lay(Layout::kExpressive),
      Join("cepstral distance", Edge(2, 10), Edge(0, 3), 10 * 7 + 2),
      Join("cepstral distance, this unit's row the larger", Edge(2, 3), Edge(0, 10), 10 * 7 + 2),
      Join("cepstral row outside the table counts nothing", kAsIs, kAsIs, 2)
          .Patched([](UnitDatabase& db, int32_t u) { db.units.edge_code[0][u] = 100; }),
      Join("the previous unit's cepstral row outside the table counts nothing", Edge(2, 10), Edge(0, 3), 2)
          .Patched([](UnitDatabase& db, int32_t) { db.units.edge_code[2][0] = 100; }),
      Join("B distance", b_50, kAsIs, 10 * b_distance + 2),
      Join("A distance", a_25, kAsIs, 5 * 625.0f / 37.5f + 2),
      Join("unvoiced to voiced: B weighs 5", b_50, kAsIs, 5 * b_distance + 2)
          .Words({W({"S", "AA1"}, 'Z')}),
      Join("voiced to voiced across words: B weighs 5", b_50, kAsIs, 5 * b_distance + 2)
          .Words({W({"M"}, '\\'), W({"AA1"}, 'Z')}).Targets({{{0, 0}, {1, 0}}}),
      Join("right half: the same unit", kAsIs, kAsIs, 0).RightHalf().Lay(Layout::kSame),
      Join("right half: another unit of the phone", Key(&E::C, Ph("AA1")), kAsIs, 5 + 2)
          .RightHalf(),
      Join("right half: another phone", Key(&E::C, Ph("IY1")), kAsIs, 1005 + 2).RightHalf(),
      Join("right half joins at the middle", Then(Key(&E::C, Ph("AA1")), Edge(1, 10)),
           Edge(1, 4), 5 + 60 + 2).RightHalf(),
  };
  // clang-format on
}

TEST(JoinCost, PenaltyAndDistanceOfOneJoin) {
  for (const JoinCase& c : JoinCases()) {
    SCOPED_TRACE(c.name);
    auto sentence = MakeSentence(c.words);
    ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
    const auto phone = [&](int i) {
      return sentence->words[c.targets[i].first].phones[c.targets[i].second];
    };
    // The previous unit ends in this target's phone, this unit starts after
    // the previous target's: their phones agree unless a case says otherwise.
    TestUnit previous;
    previous.key = PhoneContextEntry{'Z', 'Z', phone(0), phone(1), 'Z', 0, 0};
    TestUnit unit;
    // For the default words, the previous unit reads Z Z M AA1 Z and this one Z M AA1 Z Z.
    // Position 0 means neither has an edge until an edit sets one.
    unit.key = PhoneContextEntry{'Z', phone(0), phone(1), 'Z', 'Z', 0, 0};
    c.previous(previous);
    c.unit(unit);
    TestUnit filler;
    filler.key = PhoneContextEntry{'Z', 'Z', Ph("B"), 'Z', 'Z', 0, 0};

    std::vector<TestPart> parts;
    int32_t u = 0;
    int32_t v = 0;
    // u and v are unit ids, which follow the order of the units in parts; a change to a list needs
    // a matching change here. With kSame both stay 0 and the edited previous unit is not used.
    switch (c.layout) {
      case Layout::kApart:
        parts = {{"GEN", {previous, filler, unit}}};
        u = 2;
        break;
      case Layout::kConsecutive:
        parts = {{"GEN", {previous, unit}}};
        u = 1;
        break;
      case Layout::kSame:
        parts = {{"GEN", {unit}}};
        break;
      case Layout::kExpressive:
        // Ids run on across parts: this unit is 0, the filler 1 and the previous unit 2.
        parts = {{"GEN", {unit, filler}}, {"EXP", {previous}}};
        v = 2;
        break;
    }
    TestVoice voice(parts);
    // The patched rows keep the kApart layout, so the previous unit they address as 0 is indeed id
    // 0, and u is 2.
    if (c.patch) c.patch(*voice.mutable_db(), u);

    auto work = MakeWork(sentence.get());
    work->target_count = 2;
    for (int i = 0; i < 2; ++i) {
      const auto [w, k] = c.targets[i];
      // The last field comes from the sentence's own phone, not from the unit's key, so a row that
      // needs an unvoiced target changes the words (S AA1) rather than the unit.
      work->targets[i] = SynthTarget{
          w, 0, k, 0, c.halves[i], static_cast<uint8_t>(CheckUnVoiced(Context(*sentence, w, k)))};
    }
    // This unit is passed before the previous one. The tolerance covers quotients such as 2500 /
    // 75, which have no exact float value.
    EXPECT_NEAR(JoinCost(*work, *voice.get(), 1, u, v), c.expected, 1e-3);
  }
}

// The search prices every way into a unit as JoinCost prices that one join:
// twenty units on each side (the earlier ones fill two groups of eight and
// part of a third), whose cepstral rows, voicing classes, pitch and amplitude
// all differ, some rows outside the table, some recorded one after another.
TEST(JoinCost, EveryWayInIsTheCheapestOfItsJoins) {
  auto sentence = MakeSentence({W({"M", "AA1"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  constexpr int kEach = 20;
  std::vector<TestUnit> units;
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < kEach; ++i) {
      TestUnit u = UnitFor(Context(*sentence, 0, k));
      // Matches the id the unit gets in the voice: M units are 0 to 19 and AA1 units 20 to 39. The
      // loops that overwrite rows below index by the same number.
      const int n = i + k * kEach;
      u.edge = {static_cast<uint16_t>((n * 11) % kCepstralRows | (n % 3) << 14),
                static_cast<uint16_t>((n * 5) % kCepstralRows),
                static_cast<uint16_t>((n * 7) % kCepstralRows | (n % 4) << 14)};
      // The product is taken before the remainder, so values stay within a byte and above zero.
      // For n = 20 the first is 60 + 140 % 90 = 110.
      u.b = {static_cast<uint8_t>(60 + 7 * n % 90), 100, static_cast<uint8_t>(40 + 11 * n % 120)};
      u.a = {static_cast<uint8_t>(20 + 3 * n % 50), 50, static_cast<uint8_t>(30 + 13 * n % 60)};
      u.successor = n % 6 == 0;
      units.push_back(u);
    }
  }
  TestVoice voice({{"GEN", units}});
  // Some rows outside the table (a load refuses them; a voice cut after it
  // could hold them).
  for (int n = 0; n < 2 * kEach; n += 7) voice.mutable_db()->units.edge_code[2][n] = kCepstralRows + 3;
  // Hits ids 3, 12, 21, 30 and 39 at edge 0, while the loop above hits 0, 7, 14, 21, 28 and 35 at
  // edge 2, so both phones have units with such rows.
  for (int n = 3; n < 2 * kEach; n += 9) voice.mutable_db()->units.edge_code[0][n] = kCepstralRows + 5;
  auto work = MakeWork(sentence.get());
  ASSERT_EQ(UnitSelection_WeightedViterbi(0, work.get(), voice.get()), 1);
  ASSERT_GE(work->target_count, 2);
  // The search again up to the second target, whose candidates it leaves.
  ViterbiRecursion(0, 1, work.get(), voice.get());
  const CandidateSet& earlier = work->candidate_sets[0];
  const CandidateSet& later = work->candidate_sets[1];
  // More than 16 earlier units must survive the cut, or the part-filled third group of eight would
  // go untested.
  ASSERT_GT(earlier.unit_count, 16);
  ASSERT_GT(later.unit_count, 0);
  // Replaces the search's own costs with scattered ones from 40 to 62, such as 40, 54 and 45 for
  // the first three. They are distinct for p below 23, so the cheapest way in is not simply the
  // first. This must come before ComputeAccumulatedCost, which reads them.
  for (int p = 0; p < earlier.unit_count; ++p) work->accumulated_cost[0][p] = static_cast<float>(40 + (p * 37) % 23);
  ASSERT_EQ(ComputeAccumulatedCost(1, work.get(), voice.get()), 1);

  const SelectionTables& tables = *CurrentSelectionTables();
  for (int c = 0; c < later.unit_count; ++c) {
    SCOPED_TRACE(c);
    const float own = work->candidates[c]->target_cost / tables.fInvWeightT;
    // A negative value makes the first earlier unit the starting choice whatever its total. The
    // strict comparison below then keeps the lower index on a tie, as the search must too.
    int16_t from = -1;
    float best = std::numeric_limits<float>::infinity();
    for (int p = 0; p < earlier.unit_count; ++p) {
      const float join = JoinCost(*work, *voice.get(), 1, later.units[c], earlier.units[p]);
      const float previous = work->accumulated_cost[0][p];
      // Float addition depends on grouping, and the totals are compared exactly below, so the sum
      // has to be formed in the order the language's table selects.
      const float total = tables.join_cost_added_last ? join + (previous + own) : join + previous + own;
      if (from < 0 || total < best) {
        from = static_cast<int16_t>(p);
        best = total;
      }
    }
    // The back pointer is a place among the earlier target's kept units, not a unit id.
    EXPECT_EQ(work->back_pointer[1][c], from);
    EXPECT_EQ(work->accumulated_cost[1][c], best);
  }
}

}  // namespace
}  // namespace qx::test::join_cost_test
