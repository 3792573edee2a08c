#include "core/select/target_cost.h"

#include <gtest/gtest.h>

#include <functional>

#include "selection_fixture.h"

namespace qx::test {
namespace {

TEST(TargetCost, DurationCodeRoundsToFiftiethsAndClamps) {
  const struct {
    int32_t duration;
    int32_t code;
  } cases[] = {{0, 0}, {24, 0}, {25, 1}, {1000, 20}, {12724, 254}, {12725, 255}, {65535, 255}, {-100, 0}};
  for (const auto& c : cases) EXPECT_EQ(SQ_DUR(c.duration), c.code) << c.duration;
}

// A call with targets set by hand on the words of a sentence.
struct QuantityCase {
  const char* name;
  std::vector<std::string_view> phones;
  std::vector<uint16_t> durations;
  std::vector<SynthTarget> targets;  // word 0, syllable 0
  std::vector<TargetQuantities> expected;
};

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
  for (const QuantityCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto sentence = MakeSentence({W(c.phones, 'Z')});
    SynthSyllable& syllable = sentence->words[0].syllables[0];
    // Low bytes 0, 10, 20, ... 110; the high byte is not part of the code.
    for (int i = 0; i < kSyllablePitchPoints; ++i) syllable.pitch_points[i] = static_cast<uint16_t>(0x300 + 10 * i);
    for (size_t k = 0; k < c.durations.size(); ++k) sentence->words[0].durations[k] = c.durations[k];
    auto work = MakeWork(sentence.get());
    work->target_count = static_cast<int32_t>(c.targets.size());
    for (size_t t = 0; t < c.targets.size(); ++t) work->targets[t] = c.targets[t];
    for (size_t t = 0; t < c.targets.size(); ++t) {
      EXPECT_EQ(GetTargetQuantities(*work, static_cast<int32_t>(t)), c.expected[t]) << "target " << t;
    }
  }
}

// One unit, derived from the exact context of the target, costed against it.
struct CostCase {
  const char* name;
  std::vector<WordSpec> words;
  int phone;  // of word 0
  uint8_t half = kWholePhone;
  std::function<void(UnitSpec&)> edit = [](UnitSpec&) {};
  const char* kind = "GEN";
  bool emotion = false;
  uint8_t phrase_kind = kOrdinaryPhraseEnd;
  TargetQuantities quantities{20, 100, 100};
  float weight = 1.0f;
  float expected = 0.0f;
};

std::function<void(UnitSpec&)> Key(uint8_t PhoneContextEntry::*field, uint8_t value) {
  return [field, value](UnitSpec& u) { u.key.*field = value; };
}
std::function<void(UnitSpec&)> Both(std::function<void(UnitSpec&)> a, std::function<void(UnitSpec&)> b) {
  return [a, b](UnitSpec& u) {
    a(u);
    b(u);
  };
}
std::function<void(UnitSpec&)> Position(int left, int right, bool left_edge, bool right_edge) {
  return Key(&PhoneContextEntry::position, MakePosition(left, right, left_edge, right_edge));
}
std::function<void(UnitSpec&)> C(uint8_t c) {
  return [c](UnitSpec& u) { u.c = c; };
}

std::vector<CostCase> CostCases() {
  const std::vector<WordSpec> man = {W({"M", "AA1", "N"}, 'Z')};  // AA1: left kind 4, right kind 5
  const std::vector<WordSpec> are = {W({"AA1", "R"}, 'Z')};
  const std::vector<WordSpec> saw = {W({"S", "AA1"}, 'Z')};
  using E = PhoneContextEntry;
  return {
      {.name = "exact context", .words = man, .phone = 1, .expected = 0},
      {.name = "data file of another kind", .words = man, .phone = 1, .kind = "OTHER", .expected = 10},
      {.name = "expressive unit, plain word", .words = man, .phone = 1, .kind = "EXP", .expected = 1000},
      {.name = "duration distance", .words = man, .phone = 1, .edit = C(30), .expected = 0.5f},
      {.name = "expressive unit, emotion word: a sixteenth of the distance",
       .words = man, .phone = 1, .edit = C(30), .kind = "EXP", .emotion = true, .expected = 0.03125f},
      {.name = "expressive unit, plain word, with distance",
       .words = man, .phone = 1, .edit = C(30), .kind = "EXP", .expected = 1000.5f},
      {.name = "weight scales the distance", .words = man, .phone = 1, .edit = C(30), .weight = 0.5f,
       .expected = 0.25f},
      {.name = "centre of the same class, other accent",
       .words = man, .phone = 1, .edit = Key(&E::C, Ph("AA2")), .expected = 5 + 20},
      {.name = "centre unstressed", .words = man, .phone = 1, .edit = Key(&E::C, Ph("AA0")), .expected = 5 + 100},
      {.name = "centre of another class", .words = man, .phone = 1, .edit = Key(&E::C, Ph("IY1")), .expected = 1000},
      {.name = "centre TQ", .words = man, .phone = 1, .edit = Key(&E::C, eng::kPhoneTQ), .expected = 100 + 100},
      {.name = "left phone of the same kind", .words = man, .phone = 1, .edit = Key(&E::L, Ph("N")), .expected = 10},
      {.name = "left phone of another kind", .words = man, .phone = 1, .edit = Key(&E::L, Ph("B")),
       .expected = 500},
      {.name = "left phone at a strong left edge of the unit",
       .words = man, .phone = 1, .edit = Both(Key(&E::L, Ph("B")), Position(4, 5, true, false)), .expected = 1},
      {.name = "right phone of the same kind", .words = man, .phone = 1, .edit = Key(&E::R, Ph("M")),
       .expected = 10},
      {.name = "right phone TQ", .words = man, .phone = 1, .edit = Key(&E::R, eng::kPhoneTQ), .expected = 100},
      {.name = "right phone of another kind", .words = man, .phone = 1, .edit = Key(&E::R, Ph("K")),
       .expected = 500},
      {.name = "right phone at a strong right edge of the unit",
       .words = man, .phone = 1, .edit = Both(Key(&E::R, Ph("K")), Position(4, 5, false, true)), .expected = 1},
      {.name = "unit left kind 3", .words = man, .phone = 1, .edit = Position(3, 5, false, false), .expected = 2},
      {.name = "unit right kind 4", .words = man, .phone = 1, .edit = Position(4, 4, false, false), .expected = 20},
      {.name = "unit left kind outside the table costs its largest entry",
       .words = man, .phone = 1, .edit = Position(6, 5, false, false), .expected = 50},
      {.name = "inner unit: the whole distance counts",
       .words = man, .phone = 1, .edit = Both(Position(1, 1, false, false), C(30)), .expected = 10 + 100 + 4},
      {.name = "left half ignores the right phone",
       .words = man, .phone = 1, .half = kLeftHalf, .edit = Key(&E::R, Ph("K")), .expected = 0},
      {.name = "right half ignores the left phone",
       .words = man, .phone = 1, .half = kRightHalf, .edit = Key(&E::L, Ph("B")), .expected = 0},
      {.name = "left half compares pitch at the left edge and middle",
       .words = man, .phone = 1, .half = kLeftHalf, .edit = [](UnitSpec& u) { u.b = {100, 50, 0}; },
       .quantities = {20, 100, 50}, .expected = 0},
      {.name = "whole phone compares pitch at both edges",
       .words = man, .phone = 1, .edit = [](UnitSpec& u) { u.b = {100, 50, 0}; }, .quantities = {20, 100, 50},
       .expected = 12.5f},
      {.name = "right half compares pitch at the middle and right edge",
       .words = man, .phone = 1, .half = kRightHalf, .edit = [](UnitSpec& u) { u.b = {100, 50, 0}; },
       .quantities = {20, 100, 50}, .expected = (2500.0f / 75 + 100) * 0.125f},
      {.name = "ordinary phrase end: another right symbol",
       .words = man, .phone = 2, .edit = Key(&E::R, '['), .expected = 100},
      {.name = "question end: the unit's strong right edge",
       .words = man, .phone = 2, .edit = Key(&E::R, '['), .phrase_kind = 6, .expected = 1},
      {.name = "right vowel of another accent",
       .words = man, .phone = 0, .edit = Key(&E::R, Ph("AA2")), .expected = 5 + 1},
      {.name = "R after a vowel weighs the left vowel's accent",
       .words = are, .phone = 1, .edit = Key(&E::L, Ph("AA2")), .expected = 5 + 20 + 100},
      {.name = "unvoiced target: penalty halved when the right phone agrees",
       .words = saw, .phone = 0,
       .edit = Both(Both(Key(&E::L, Ph("M")), Position(4, 0, false, false)), C(30)), .expected = 250.8f},
      {.name = "unvoiced target: penalty kept when the right phone differs",
       .words = saw, .phone = 0, .edit = Key(&E::R, Ph("AA2")), .expected = 6},
  };
}

TEST(TargetCost, PenaltyAndDistanceOfOneUnit) {
  for (const CostCase& c : CostCases()) {
    SCOPED_TRACE(c.name);
    std::vector<WordSpec> words = c.words;
    if (c.emotion) words[0].Emotion();
    auto sentence = MakeSentence(words);
    ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
    UnitSpec unit = UnitFor(Context(*sentence, 0, c.phone));
    c.edit(unit);
    TestVoice voice({PartSpec{c.kind, {unit}}});

    auto work = MakeWork(sentence.get());
    work->target_count = 1;
    work->phrase_boundary_kind = c.phrase_kind;
    const SynthTarget target{0, 0, static_cast<uint8_t>(c.phone), 0, c.half,
                             static_cast<uint8_t>(CheckUnVoiced(Context(*sentence, 0, c.phone)))};
    work->targets[0] = target;
    EXPECT_NEAR(Compute_TargetCost(c.weight, 0, work.get(), &target, c.quantities.data(), voice.get()), c.expected,
                1e-3);
  }
}

TEST(TargetCost, UnitOutsideTheVoiceCostsNothingAndReadsNothing) {
  auto sentence = MakeSentence({W({"M", "AA1"}, 'Z')});
  ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
  TestVoice voice({PartSpec{"GEN", {UnitFor(Context(*sentence, 0, 1))}}});
  auto work = MakeWork(sentence.get());
  const SynthTarget target{0, 0, 1, 0, 0, 0};
  const TargetQuantities q{20, 100, 100};
  for (const int32_t unit : {-1, 1, INT32_MAX}) {
    EXPECT_EQ(Compute_TargetCost(1.0f, unit, work.get(), &target, q.data(), voice.get()), 0.0f) << unit;
  }
}

}  // namespace
}  // namespace qx::test
