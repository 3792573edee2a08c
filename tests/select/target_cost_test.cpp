/*
 * Checks what it costs to serve one target with one database unit, and the three numbers that cost
 * starts from: a duration code and the pitch codes at the target's two ends. In the cost table a
 * unit copies the target's exact context and is then changed by an edit, so the result shows the
 * price of that difference. The order of the steps matters: contexts are computed from the
 * sentence first, a unit takes its key from a context, the voice is written and loaded from that
 * unit, and then the cost function is called with a zeroed work area.
 */
#include "core/select/target_cost.h"

#include <gtest/gtest.h>

#include <functional>

#include "selection_fixture.h"

namespace qx::test::target_cost_test {
namespace {

// The code is the duration plus 25, divided by 50 and cut to a whole number, so halves round up:
// 24 gives 49 / 50 = 0 and 25 gives 50 / 50 = 1. It has to fit a byte: 12725 gives 255, longer
// durations stay there, and negative ones give 0.
TEST(TargetCost, DurationCodeRoundsToFiftiethsAndClamps) {
  const struct {
    int32_t duration;
    int32_t code;
  } cases[] = {{0, 0},       {24, 0},      {25, 1},      {1000, 20},
               {12724, 254}, {12725, 255}, {65535, 255}, {-100, 0}};
  for (const auto& c : cases) EXPECT_EQ(SQ_DUR(c.duration), c.code) << c.duration;
}

// A call with targets set by hand on the words of a sentence.
struct QuantityCase {
  const char* name;
  std::vector<std::string_view> phones;
  std::vector<uint16_t> durations;
  std::vector<SynthTarget> targets;  // word 0, syllable 0
  // Duration code, then the codes of the first and last pitch point of the target's share.
  std::vector<TargetQuantities> expected;
};

// The twelve points are shared out among the voiced targets in proportion to their durations. With
// 100, 200 and 300 of 600, the shares are 2, 4 and 6 points: 0 to 1, 2 to 5 and 6 to 11, hence
// pitches 0 and 10, 20 and 50, 60 and 110. An unvoiced target takes no share and reads one point
// for both ends, the next one after the voiced part before it: S between two equal voiced phones
// reads point 6, which is 60.
TEST(TargetCost, TargetQuantitiesFollowThePlaceInTheSyllablesVoicedPart) {
  const QuantityCase cases[] = {
      {"voiced targets split the twelve points by duration",
       {"M", "AA1", "N"},
       {100, 200, 300},
       {{0, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0}, {0, 0, 2, 2, 0, 0}},
       {{2, 0, 10}, {4, 20, 50}, {6, 60, 110}}},
      {"no voiced target: pitch point 0",
       {"S", "K"},
       {1000, 1000},
       {{0, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 1}},
       {{20, 0, 0}, {20, 0, 0}}},
      {"halves count half the duration",
       {"AA1"},
       {401},
       {{0, 0, 0, 0, kLeftHalf, 0}, {0, 0, 0, 1, kRightHalf, 0}},
       {{4, 0, 50}, {4, 60, 110}}},
      {"an unvoiced target between voiced ones",
       {"M", "S", "N"},
       {600, 600, 600},
       {{0, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 1}, {0, 0, 2, 2, 0, 0}},
       {{12, 0, 50}, {12, 60, 60}, {12, 60, 110}}},
  };
  // For the halves, 401 is halved before it is coded, giving 4 where the whole phone would give 8,
  // and the two halves take points 0 to 5 and 6 to 11. Both name phone 0, so it is the half mark
  // that tells them apart.
  for (const QuantityCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto sentence = MakeSentence({W(c.phones, 'Z')});
    SynthSyllable& syllable = sentence->words[0].syllables[0];
    // Low bytes 0, 10, 20, ... 110; the high byte is not part of the code.
    for (int i = 0; i < kSyllablePitchPoints; ++i)
      syllable.pitch_points[i] = static_cast<uint16_t>(0x300 + 10 * i);
    // Replaces the single duration that MakeSentence gave to the whole word.
    for (size_t k = 0; k < c.durations.size(); ++k)
      sentence->words[0].durations[k] = c.durations[k];
    auto work = MakeWork(sentence.get());
    work->target_count = static_cast<int32_t>(c.targets.size());
    // The list is filled completely before the first question, because a target's share depends on
    // the durations of the voiced targets around it, later ones included.
    for (size_t t = 0; t < c.targets.size(); ++t) work->targets[t] = c.targets[t];
    for (size_t t = 0; t < c.targets.size(); ++t) {
      EXPECT_EQ(GetTargetQuantities(*work, static_cast<int32_t>(t)), c.expected[t])
          << "target " << t;
    }
  }
}

// Only the targets of the target's own word share its syllable's points:
// the word before has a syllable 0 of its own.
TEST(TargetCost, TargetQuantitiesCountOnlyTheTargetsOwnWord) {
  // Word 0 lasts 1200 and word 1 lasts 400. If the words were added together, N would be 100 of
  // 1600 and could not get the three points it has as a quarter of its own word.
  auto sentence = MakeSentence({W({"M", "AA1"}, 'Z'), W({"N", "IY1"}, 'Z')});
  const uint16_t durations[2][2] = {{600, 600}, {100, 300}};
  for (int w = 0; w < 2; ++w) {
    SynthSyllable& syllable = sentence->words[w].syllables[0];
    for (int i = 0; i < kSyllablePitchPoints; ++i) syllable.pitch_points[i] = static_cast<uint16_t>(10 * i);
    for (int k = 0; k < 2; ++k) sentence->words[w].durations[k] = durations[w][k];
  }
  auto work = MakeWork(sentence.get());
  work->target_count = 4;
  for (uint8_t t = 0; t < 4; ++t)
    work->targets[t] = SynthTarget{static_cast<uint8_t>(t / 2), 0, static_cast<uint8_t>(t % 2), static_cast<uint8_t>(t % 2), kWholePhone, 0};
  // N: the first 100 of 400 ms, points 0 to 2; IY1: the rest, points 3 to 11.
  EXPECT_EQ(GetTargetQuantities(*work, 2), (TargetQuantities{2, 0, 20}));
  // Target 1 is asked last: it has foreign targets after it, as target 2 has before it, and
  // neither may change the shares. Its 600 of 1200 give points 6 to 11.
  EXPECT_EQ(GetTargetQuantities(*work, 3), (TargetQuantities{6, 30, 110}));
  EXPECT_EQ(GetTargetQuantities(*work, 1), (TargetQuantities{12, 60, 110}));
}

// One unit, derived from the exact context of the target, costed against it.
using Edit = std::function<void(TestUnit&)>;

// The first five fields are filled in order by Cost; the others have defaults that a case changes
// by chained calls. Keep that field order, since Cost builds the case by position.
struct CostCase {
  const char* name;
  std::vector<TestWord> words;
  int phone;  // of word 0
  Edit edit;  // of the unit of the exact context
  float expected;
  uint8_t half = kWholePhone;
  const char* kind = "GEN";
  bool emotion = false;
  uint8_t phrase_kind = kOrdinaryPhraseEnd;
  // These match the unit defaults of the fixture, duration code 20 and pitch 100 throughout, so an
  // unedited unit has no distance to the target.
  TargetQuantities quantities{20, 100, 100};
  float weight = 1.0f;

  // This and the following setters return a changed copy and leave the case they are called on
  // alone, so they can be chained on a temporary inside the table.
  CostCase Half(uint8_t h) const {
    return With([=](CostCase& c) { c.half = h; });
  }
  CostCase Kind(const char* k) const {
    return With([=](CostCase& c) { c.kind = k; });
  }
  CostCase Emotion() const {
    return With([](CostCase& c) { c.emotion = true; });
  }
  CostCase PhraseKind(uint8_t k) const {
    return With([=](CostCase& c) { c.phrase_kind = k; });
  }
  CostCase Pitch(uint8_t start, uint8_t end) const {
    return With([=](CostCase& c) { c.quantities = {20, start, end}; });
  }
  CostCase Weight(float w) const {
    return With([=](CostCase& c) { c.weight = w; });
  }

 private:
  CostCase With(const std::function<void(CostCase&)>& change) const {
    CostCase c = *this;
    change(c);
    return c;
  }
};

CostCase Cost(const char* name, std::vector<TestWord> words, int phone, Edit edit, float expected) {
  return CostCase{name, std::move(words), phone, std::move(edit), expected};
}

// Makes an edit that overwrites one byte of the unit's context key.
Edit Key(uint8_t PhoneContextEntry::*field, uint8_t value) {
  return [field, value](TestUnit& u) { u.key.*field = value; };
}
// Runs a first and then b, so b wins where both write the same field.
Edit Both(Edit a, Edit b) {
  return [a, b](TestUnit& u) {
    a(u);
    b(u);
  };
}
// Replaces the whole position byte, so the kinds that should stay as in the exact context must be
// given again: 4 and 5 for the vowel of the man sentence.
Edit Position(int left, int right, bool left_edge, bool right_edge) {
  return Key(&PhoneContextEntry::position, MakePosition(left, right, left_edge, right_edge));
}
Edit C(uint8_t c) {
  return [c](TestUnit& u) { u.c = c; };
}
Edit Pitches(uint8_t left, uint8_t middle, uint8_t right) {
  return [=](TestUnit& u) { u.b = {left, middle, right}; };
}
const Edit kExact = [](TestUnit&) {};

// The expected values are a penalty for context differences plus a distance for duration and
// pitch, normally divided by eight. Duration codes 20 and 30 have distance 4, their squared
// difference 100 over their mean 25, which counts as 0.5. An expressive unit in an emotion word
// takes a further sixteenth, 0.03125, while a unit of inner kinds 1 and 1 counts the 4 in full.
// Sums such as 5 + 20 keep the separate penalties visible.
std::vector<CostCase> CostCases() {
  const std::vector<TestWord> man = {W({"M", "AA1", "N"}, 'Z')};  // AA1: kinds 4 and 5
  const std::vector<TestWord> are = {W({"AA1", "R"}, 'Z')};
  const std::vector<TestWord> saw = {W({"S", "AA1"}, 'Z')};
  using E = PhoneContextEntry;
  // Falls from 100 through 50 to 0, so the edge or middle that is compared shows in the result.
  // Against a target going from 100 to 50, the left half matches at 100 and 50 and costs 0. The
  // whole phone meets 0 at its right edge: 2500 / 25 = 100, an eighth of which is 12.5. The right
  // half adds 100 against 50, which is 2500 / 75.
  const auto pitches = Pitches(100, 50, 0);
  // clang-format off
  return {
      Cost("exact context", man, 1, kExact, 0),
      Cost("data file of another kind", man, 1, kExact, 10).Kind("OTHER"),
      Cost("expressive unit, plain word", man, 1, kExact, 1000).Kind("EXP"),
      Cost("duration distance", man, 1, C(30), 0.5f),
      Cost("expressive unit, emotion word: a sixteenth of the distance", man, 1, C(30), 0.03125f)
          .Kind("EXP").Emotion(),
      Cost("expressive unit, plain word, with distance", man, 1, C(30), 1000.5f).Kind("EXP"),
      Cost("weight scales the distance", man, 1, C(30), 0.25f).Weight(0.5f),
      Cost("centre of the same class, other accent", man, 1, Key(&E::C, Ph("AA2")), 5 + 20),
      Cost("centre unstressed", man, 1, Key(&E::C, Ph("AA0")), 5 + 100),
      Cost("centre of another class", man, 1, Key(&E::C, Ph("IY1")), 1000),
      Cost("centre TQ", man, 1, Key(&E::C, eng::kPhoneTQ), 100 + 100),
      Cost("left phone of the same kind", man, 1, Key(&E::L, Ph("N")), 10),
      Cost("left phone of another kind", man, 1, Key(&E::L, Ph("B")), 500),
      Cost("left phone at a strong left edge of the unit", man, 1,
           Both(Key(&E::L, Ph("B")), Position(4, 5, true, false)), 1),
      Cost("right phone of the same kind", man, 1, Key(&E::R, Ph("M")), 10),
      Cost("right phone TQ", man, 1, Key(&E::R, eng::kPhoneTQ), 100),
      Cost("right phone of another kind", man, 1, Key(&E::R, Ph("K")), 500),
      Cost("right phone at a strong right edge of the unit", man, 1,
           Both(Key(&E::R, Ph("K")), Position(4, 5, false, true)), 1),
      Cost("unit left kind 3", man, 1, Position(3, 5, false, false), 2),
      Cost("unit right kind 4", man, 1, Position(4, 4, false, false), 20),
      Cost("unit left kind outside the table costs its largest entry", man, 1,
           Position(6, 5, false, false), 50),
      Cost("inner unit: the whole distance counts", man, 1,
           Both(Position(1, 1, false, false), C(30)), 10 + 100 + 4),
      Cost("left half ignores the right phone", man, 1, Key(&E::R, Ph("K")), 0).Half(kLeftHalf),
      Cost("right half ignores the left phone", man, 1, Key(&E::L, Ph("B")), 0).Half(kRightHalf),
      Cost("left half compares pitch at the left edge and middle", man, 1, pitches, 0)
          .Half(kLeftHalf).Pitch(100, 50),
      Cost("whole phone compares pitch at both edges", man, 1, pitches, 12.5f).Pitch(100, 50),
      Cost("right half compares pitch at the middle and right edge", man, 1, pitches,
           (2500.0f / 75 + 100) * 0.125f).Half(kRightHalf).Pitch(100, 50),
      Cost("ordinary phrase end: another right symbol", man, 2, Key(&E::R, '['), 100),
      Cost("question end: the unit's strong right edge", man, 2, Key(&E::R, '['), 1).PhraseKind(6),
      Cost("right vowel of another accent", man, 0, Key(&E::R, Ph("AA2")), 5 + 1),
      Cost("R after a vowel weighs the left vowel's accent", are, 1, Key(&E::L, Ph("AA2")),
           5 + 20 + 100),
      Cost("unvoiced target: penalty halved when the right phone agrees", saw, 0,
           Both(Both(Key(&E::L, Ph("M")), Position(4, 0, false, false)), C(30)), 250.8f),
      Cost("unvoiced target: penalty kept when the right phone differs", saw, 0,
           Key(&E::R, Ph("AA2")), 6),
  };
  // clang-format on
}

TEST(TargetCost, PenaltyAndDistanceOfOneUnit) {
  for (const CostCase& c : CostCases()) {
    SCOPED_TRACE(c.name);
    std::vector<TestWord> words = c.words;
    // The mark has to be set before MakeSentence, which copies it into the sentence.
    if (c.emotion) words[0].Emotion();
    auto sentence = MakeSentence(words);
    ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
    TestUnit unit = UnitFor(Context(*sentence, 0, c.phone));
    c.edit(unit);
    // The voice holds this one unit, so its id is 0, the id passed to the cost function below.
    TestVoice voice({TestPart{c.kind, {unit}}});

    auto work = MakeWork(sentence.get());
    work->target_count = 1;
    // Set by hand, because the phrase search that normally fills it is not run here; it decides
    // how a differing right symbol is priced at the phrase end.
    work->phrase_boundary_kind = c.phrase_kind;
    const SynthTarget target{
        0, 0,      static_cast<uint8_t>(c.phone),
        0, c.half, static_cast<uint8_t>(CheckUnVoiced(Context(*sentence, 0, c.phone)))};
    work->targets[0] = target;
    // The tolerance covers float rounding of values such as 250.8 and 2500 / 75.
    EXPECT_NEAR(
        Compute_TargetCost(c.weight, 0, work.get(), &target, c.quantities.data(), voice.get()),
        c.expected, 1e-3);
  }
}

// The voice has one unit with id 0, so the ids tried lie just below the range, just past its end
// and at the far limit. The result must be exactly zero, which is also what a perfect unit costs,
// so a caller cannot tell the two apart by the cost.
TEST(TargetCost, UnitOutsideTheVoiceCostsNothingAndReadsNothing) {
  auto sentence = MakeSentence({W({"M", "AA1"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  TestVoice voice({TestPart{"GEN", {UnitFor(Context(*sentence, 0, 1))}}});
  auto work = MakeWork(sentence.get());
  const SynthTarget target{0, 0, 1, 0, 0, 0};
  const TargetQuantities q{20, 100, 100};
  for (const int32_t unit : {-1, 1, INT32_MAX}) {
    EXPECT_EQ(Compute_TargetCost(1.0f, unit, work.get(), &target, q.data(), voice.get()), 0.0f)
        << unit;
  }
}

// A voice whose computed distance table is missing, or holds fewer rows than
// a byte has values: the distances it cannot read count nothing, the others
// as in the whole table.
TEST(TargetCost, DistancesOutsideTheVoicesTableCountNothing) {
  auto sentence = MakeSentence({W({"M", "AA1", "N"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  TestUnit unit = UnitFor(Context(*sentence, 0, 1));
  unit.c = 30;  // duration code 30 against the target's 20: 4 in the whole table
  const SynthTarget target{0, 0, 1, 0, kWholePhone, 0};
  const TargetQuantities q{20, 100, 100};
  struct Case {
    const char* name;
    int rows;  // the table's rows; -1: as made, 0: no table
    float expected;
  };
  // The distance for codes 20 and 30 needs row 30, so 31 rows are the fewest that hold it and the
  // cost stays 4 / 8 = 0.5. With 25 rows the target's code 20 is still inside but the unit's 30 is
  // not, and the distance drops out.
  for (const Case& c : {Case{"whole table", -1, 0.5f}, Case{"rows up to the unit's code", 31, 0.5f},
                        Case{"rows below the unit's code", 25, 0.0f}, Case{"no table", 0, 0.0f}}) {
    // A new voice for each case, because the lines below alter its table.
    TestVoice voice({TestPart{"GEN", {unit}}});
    DistTable& table = voice.mutable_db()->computed_table;
    // The voice's destructor closes this table once more, so closing has to accept a table that is
    // already closed.
    if (c.rows == 0) Close_Dist_Table(&table);
    if (c.rows > 0) table.n = static_cast<uint16_t>(c.rows);
    auto work = MakeWork(sentence.get());
    work->target_count = 1;
    work->targets[0] = target;
    EXPECT_NEAR(Compute_TargetCost(1.0f, 0, work.get(), &target, q.data(), voice.get()), c.expected, 1e-3)
        << c.name;
  }
}

}  // namespace
}  // namespace qx::test::target_cost_test
