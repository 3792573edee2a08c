// French unit-selection costs on a small voice of French units: the target
// cost's edge cases, the join cost of consecutive and of expressive units,
// and the relaxed classes of a strictly bound target.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/sentence_record.h"
#include "cfr/cfr_call_fixture.h"
#include "lang/cfr/selection.h"
#include "select/selection_fixture.h"

namespace qx::test::cfr::selection_test {
namespace {

namespace fr = qx::cfr;

uint8_t Code(const char* name) { return PhoneCodeOf(name); }

// A sentence of one word whose phones' contexts the test sets.
struct OneWordCall {
  explicit OneWordCall(int phones) : sentence(qx::test::NewSentence()) {
    sentence->word_count = 1;
    ::SynthWord& word = sentence->words[0];
    word.phone_count = static_cast<uint8_t>(phones);
    word.syllables = sentence->syllables;
    word.syllable_count = 1;
    sentence->syllables[0].phone_count = static_cast<uint8_t>(phones);
    sentence->syllable_count = 1;
    work = MakeWork(sentence.get());
    work->target_count = phones;
    for (int k = 0; k < phones; ++k) work->targets[k] = SynthTarget{0, 0, static_cast<uint8_t>(k), 0, kWholePhone, 0};
    work->phrase_boundary_kind = kSentenceStatement;
  }
  ::SynthWord& word() { return sentence->words[0]; }
  qx::test::SentencePtr sentence;
  std::unique_ptr<UnitSelectionWork> work;
};

class FrenchCosts : public ::testing::Test {
 protected:
  ScopedLanguage french_{fr::FrenchLanguage()};
};

TEST_F(FrenchCosts, TargetCost) {
  const PhoneContextEntry target{0, Code("B"), Code("A1"), kSymbolSentenceEnd, 0, 0, 0};
  const auto with = [&](auto change) {
    PhoneContextEntry key = target;
    change(key);
    return key;
  };
  // Every unit's codes equal the target's quantities: the distances are 0
  // and the cost is the integer penalty alone.
  const std::vector<TestUnit> units = {
      UnitFor(target),                                                                      // 0 exact
      UnitFor(with([](PhoneContextEntry& k) { k.C = Code("E1"); })),                        // 1 other centre class
      UnitFor(with([](PhoneContextEntry& k) { k.C = Code("A0"); })),                        // 2 same centre class
      UnitFor(with([](PhoneContextEntry& k) { k.L = Code("D"); })),                         // 3 left of the same kind
      UnitFor(with([](PhoneContextEntry& k) { k.L = Code("I1"); })),                        // 4 left of another kind
      UnitFor(with([](PhoneContextEntry& k) { k.R = kSymbolComma; })),                      // 5 other right
  };
  TestVoice voice({TestPart{"GEN", units}, TestPart{"EXP", {UnitFor(target)}}, TestPart{"OTHER", {UnitFor(target)}}});
  OneWordCall call(1);
  call.word().context[0] = target;
  const uint8_t quantities[3] = {20, 100, 100};
  const auto cost = [&](int unit, uint8_t half = kWholePhone) {
    call.work->targets[0].half = half;
    return fr::Compute_TargetCost(1.0f, unit, call.work.get(), &call.work->targets[0], quantities, voice.get());
  };
  EXPECT_FLOAT_EQ(cost(0), 0.0f);
  EXPECT_GE(cost(1), 1000.0f) << "another centre class";
  EXPECT_FLOAT_EQ(cost(2), 0.0f) << "the same centre class";
  EXPECT_FLOAT_EQ(cost(3), 10.0f);
  EXPECT_FLOAT_EQ(cost(4), 500.0f);
  EXPECT_FLOAT_EQ(cost(4, kRightHalf), 0.0f) << "a right half ignores the left context";
  EXPECT_FLOAT_EQ(cost(5), 100.0f) << "a statement's end against another right neighbour";
  EXPECT_FLOAT_EQ(cost(5, kLeftHalf), 0.0f) << "a left half ignores the right context";
  call.work->phrase_boundary_kind = kSentenceYesNoQuestion;
  EXPECT_LT(cost(5), 100.0f) << "in a question phrase";
  call.work->phrase_boundary_kind = kSentenceStatement;
  EXPECT_FLOAT_EQ(cost(6), 1000.0f) << "an EXP unit for a word without emotion";
  EXPECT_FLOAT_EQ(cost(7), 10.0f) << "a unit of a part of another kind";
  call.word().emotion_mark = kWordEmotionMark;
  EXPECT_FLOAT_EQ(cost(6), 0.0f) << "an EXP unit for a word with emotion";
  call.word().emotion_mark = 0;
  // A left kind past the five rows of the table costs its largest entry.
  call.word().context[0].position = MakePosition(6, 0, false, false);
  EXPECT_FLOAT_EQ(cost(0), 50.0f);
}

// A statement's last syllable carries its fall: there a unit that rises
// against a falling target costs more than a unit from another right
// context; elsewhere the pitch weighs less than a neighbour of the same kind.
TEST_F(FrenchCosts, PitchOfAStatementsLastSyllable) {
  const PhoneContextEntry target{0, Code("B"), Code("A1"), kSymbolSentenceEnd, 0, 0, 0};
  const PhoneContextEntry at_edge{0, Code("B"), Code("A1"), kSymbolSentenceEnd, 0, 0, MakePosition(0, 2, false, true)};
  TestUnit falling = UnitFor(target);
  falling.b = {90, 85, 80};
  TestUnit rising = UnitFor(target);
  rising.b = {90, 100, 110};
  TestUnit falling_edge = falling;
  falling_edge.key = at_edge;
  TestUnit rising_edge = rising;
  rising_edge.key = at_edge;
  TestVoice voice({TestPart{"GEN", {falling, rising, falling_edge, rising_edge}}});
  const uint8_t quantities[3] = {20, 90, 80};

  struct Case {
    const char* what;
    uint8_t kind;      // the phrase's end
    int syllables;     // of the word; the target is the first phone, in the first
    uint8_t right;     // right neighbour of the word's last phone
    int first_unit;    // the falling unit; the rising one follows it
    bool pitch_rules;  // the rise costs more than another right context
  };
  const Case cases[] = {
      {"a statement's last syllable", kSentenceStatement, 1, kSymbolSentenceEnd, 0, true},
      {"a statement's last syllable, units from a word's edge", kSentenceStatement, 1, kSymbolSentenceEnd, 2, true},
      {"a question's last syllable", kSentenceYesNoQuestion, 1, kSymbolSentenceEnd, 0, false},
      {"a question's last syllable, units from a word's edge", kSentenceYesNoQuestion, 1, kSymbolSentenceEnd, 2, false},
      {"a statement's syllable before the last", kSentenceStatement, 2, kSymbolSentenceEnd, 0, false},
      {"a word before a comma", kSentenceStatement, 1, kSymbolComma, 0, false},
  };
  for (const Case& c : cases) {
    OneWordCall call(2);
    call.word().syllable_count = static_cast<uint8_t>(c.syllables);
    call.sentence->syllables[0].phone_count = static_cast<uint8_t>(3 - c.syllables);
    call.sentence->syllables[1].first_phone = 1;
    call.sentence->syllables[1].phone_count = 1;
    call.word().context[0] = target;
    call.word().context[1] = target;
    call.word().context[1].R = c.right;
    call.work->phrase_boundary_kind = c.kind;
    const auto cost = [&](int unit) {
      return fr::Compute_TargetCost(1.0f, unit, call.work.get(), &call.work->targets[0], quantities, voice.get());
    };
    const float rise = cost(c.first_unit + 1) - cost(c.first_unit);
    EXPECT_GT(rise, 0.0f) << c.what;
    if (c.pitch_rules) {
      EXPECT_GT(rise, 100.0f) << c.what;
    } else {
      EXPECT_LT(rise, 10.0f) << c.what;
    }
  }
}

TEST_F(FrenchCosts, JoinCost) {
  const PhoneContextEntry key{0, Code("B"), Code("A1"), Code("D"), 0, 0, 0};
  TestUnit first = UnitFor(key);
  first.successor = true;
  TestUnit plain = UnitFor(key);
  plain.edge = {5, 5, 5};
  TestVoice voice({TestPart{"GEN", {first, UnitFor(key), plain, UnitFor(key)}}, TestPart{"EXP", {UnitFor(key)}}});
  OneWordCall call(2);
  call.word().context[0] = key;
  call.word().context[1] = key;
  EXPECT_FLOAT_EQ(fr::CfrJoinCost(*call.work, *voice.get(), 1, 1, 0), 0.0f) << "consecutive recorded units";
  const float ordinary = fr::CfrJoinCost(*call.work, *voice.get(), 1, 3, 1);
  const float expressive = fr::CfrJoinCost(*call.work, *voice.get(), 1, 4, 1);
  EXPECT_FLOAT_EQ(expressive - ordinary, 2000.0f);
  EXPECT_GT(fr::CfrJoinCost(*call.work, *voice.get(), 1, 3, 2), ordinary) << "cepstral rows apart";
}

TEST_F(FrenchCosts, RelaxedClassesOfAStrictTarget) {
  // The target: left kind 1, right kind 1. The voice holds units of left
  // kind 2 only: break-incompatible with the target.
  const PhoneContextEntry target{0, Code("B"), Code("A1"), Code("D"), 0, MakePosition(1, 1, false, false), 0};
  PhoneContextEntry far = target;
  far.position = MakePosition(2, 1, false, false);
  PhoneContextEntry near = target;
  near.position = MakePosition(0, 1, false, false);
  for (const bool compatible : {false, true}) {
    TestVoice voice({TestPart{"GEN", Copies(UnitFor(compatible ? near : far), 3)}});
    for (const int strictness : {0, 11}) {
      OneWordCall call(1);
      call.word().context[0] = target;
      call.word().link_counts[0] = static_cast<uint8_t>(strictness);
      call.work->class_count = 0;
      const int32_t found = fr::GetMultipleClasses(target, 0, call.work.get(), voice.get(), 1);
      EXPECT_EQ(found, compatible ? 1 : 0) << compatible << " " << strictness;
      EXPECT_EQ(call.work->class_count > 0, compatible) << "the list is restored when nothing compatible was found";
    }
  }
}

}  // namespace
}  // namespace qx::test::cfr::selection_test
