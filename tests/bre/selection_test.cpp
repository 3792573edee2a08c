// British unit-selection costs with the British table in force: the join
// penalties of edges, of DN and of half-phone joins, and beam pruning that
// reaches the words under emotion markup too.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "support/sentence_record.h"
#include "core/select/viterbi.h"
#include "lang/bre/bre_language.h"
#include "lang/bre/phone_set.h"
#include "select/selection_fixture.h"
#include "support/test_language.h"

namespace qx::test::bre::selection_test {
namespace {

uint8_t Br(std::string_view name) {
  if (const uint8_t code = qx::bre::PhoneCodeOf(name); code != 0) return code;
  for (unsigned code = 86; code <= 90; ++code) {
    if (qx::bre::PhoneName(code) == name) return static_cast<uint8_t>(code);
  }
  ADD_FAILURE() << "no British phone " << name;
  return 0;
}

// A one-word sentence of British phones ending the sentence.
qx::test::SentencePtr BritishSentence(std::vector<std::string_view> phones, bool emotion = false) {
  std::vector<std::string_view> placeholders(phones.size(), "B");
  TestWord word = W(placeholders, 'd');
  if (emotion) word.Emotion();
  auto sentence = MakeSentence({word});
  for (size_t k = 0; k < phones.size(); ++k) sentence->words[0].phones[k] = Br(phones[k]);
  return sentence;
}

struct JoinCase {
  const char* name;
  PhoneContextEntry previous;
  PhoneContextEntry unit;
  bool right_half;
  bool same_unit;
  float expected;
};

TEST(BritishJoinCost, Penalties) {
  ScopedLanguage language(qx::bre::BritishLanguage());
  const uint8_t d = 'd';
  const uint8_t M = Br("M");
  const uint8_t AA1 = Br("AA1");
  const uint8_t DN = Br("DN");
  const uint8_t IH1 = Br("IH1");
  const auto position = [](int left, int right, bool left_edge, bool right_edge) {
    return MakePosition(left, right, left_edge, right_edge);
  };
  // The previous unit ends in the second target's phone, this unit starts
  // after the first target's: they agree unless a case says otherwise. Every
  // join costs 2 beside its penalty (no distances here).
  const PhoneContextEntry before{d, d, M, AA1, d, 0, 0};
  const PhoneContextEntry after{d, M, AA1, d, d, 0, 0};
  const auto with = [](PhoneContextEntry e, auto change) {
    change(e);
    return e;
  };
  const JoinCase cases[] = {
      {"neighbours agree", before, after, false, false, 2},
      {"this unit starts at a word boundary, the previous one does not end at one", before,
       with(after, [&](auto& e) { e.position = position(1, 0, true, false); }), false, false, 5002},
      {"the previous unit ends at a boundary, this one does not start at one",
       with(before, [&](auto& e) { e.position = position(0, 1, false, true); }), after, false, false, 5002},
      {"a DN where this unit's left phone should be", with(before, [&](auto& e) { e.C = DN; }), after, false,
       false, 1002},
      {"a DN as the previous unit's right phone", with(before, [&](auto& e) { e.R = DN; }), after, false, false,
       1002},
      {"right half: the same unit", after, after, true, true, 0},
      {"right half: another unit, equal classes and flags", after, after, true, false, 7},
      {"right half: left classes differ", with(after, [&](auto& e) { e.position = position(1, 0, false, false); }),
       after, true, false, 17},
      {"right half: right classes differ", with(after, [&](auto& e) { e.position = position(0, 2, false, false); }),
       after, true, false, 17},
      {"right half: left flags differ", with(after, [&](auto& e) { e.position = position(0, 0, true, false); }),
       after, true, false, 17},
      {"right half: every class and flag differs",
       with(after, [&](auto& e) { e.position = position(1, 2, true, true); }), after, true, false, 47},
      {"right half: another phone", with(after, [&](auto& e) { e.C = IH1; }), after, true, false, 1007},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto sentence = BritishSentence({"M", "AA1"});
    ASSERT_EQ(GetPhonemeContext(sentence.get()), 1);
    TestUnit previous{.key = c.previous};
    TestUnit unit{.key = c.unit};
    TestUnit filler{.key = PhoneContextEntry{d, d, Br("B"), d, d, 0, 0}};
    std::vector<TestPart> parts;
    int32_t u = 0;
    if (c.same_unit) {
      parts = {{"GEN", {unit}}};
    } else {
      parts = {{"GEN", {previous, filler, unit}}};
      u = 2;
    }
    TestVoice voice(parts);
    auto work = MakeWork(sentence.get());
    work->target_count = 2;
    if (c.right_half) {
      work->targets[0] = SynthTarget{0, 0, 1, 0, kLeftHalf, 0};
      work->targets[1] = SynthTarget{0, 0, 1, 0, kRightHalf, 0};
    } else {
      work->targets[0] = SynthTarget{0, 0, 0, 0, kWholePhone, 0};
      work->targets[1] = SynthTarget{0, 0, 1, 0, kWholePhone, 0};
    }
    EXPECT_NEAR(JoinCost(*work, *voice.get(), 1, u, 0), c.expected, 1e-3);
  }
}

TEST(BritishBeamPruning, PrunesEmotionWordsToo) {
  ScopedLanguage language(qx::bre::BritishLanguage());
  struct Case {
    const char* name;
    int candidates;
    bool emotion;
    int kept;
  };
  const Case cases[] = {
      {"ten candidates are never pruned", 10, false, 10},
      {"eleven: the far one goes", 11, false, 10},
      {"eleven in an emotion word: the far one goes as well", 11, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sentence = BritishSentence({"M", "AA1"}, c.emotion);
    auto work = MakeWork(sentence.get());
    work->target_count = 2;
    work->targets[1] = SynthTarget{0, 0, 1, 1, 0, 0};
    CandidateSet& set = work->candidate_sets[1];
    set.unit_count = static_cast<int16_t>(c.candidates);
    for (int i = 0; i < c.candidates; ++i) {
      work->accumulated_cost[1][i] = i + 1 == c.candidates ? 100.0f : 0.0f;
      work->back_pointer[1][i] = static_cast<int16_t>(i);
      set.units[i] = 100 + i;
      work->candidates[i]->unit = set.units[i];
      work->candidates[i]->forward_run = 0;
    }
    Beam_Pruning(1, work.get(), 1.0f);
    EXPECT_EQ(set.unit_count, c.kept);
    EXPECT_EQ(set.units[0], 100);
  }
}

}  // namespace
}  // namespace qx::test::bre::selection_test
