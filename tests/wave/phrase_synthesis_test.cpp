// Phrase synthesis on a loaded voice of hand-made units: the samples a phrase
// gives, how it spans chunks, its timing, and the run modes.
#include "core/wave/phrase_synthesis.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/api/synthesis_loop.h"
#include "core/runtime/memory.h"
#include "core/select/selection_hooks.h"
#include "core/wave/unit_list.h"
#include "core/wave/windowing.h"
#include "lang/common/phone_set.h"
#include "phrase_fixture.h"
#include "support/test_language.h"
#include "voice_fixture.h"

namespace phrase_synthesis_test {
namespace {

using qx::test::LoadedVoice;
using qx::test::PhraseFixture;
using qx::test::TargetSpec;
using qx::test::WordSpec;

const uint8_t K = qx::eng::PhoneCodeOf("K");
const uint8_t AE1 = qx::eng::PhoneCodeOf("AE1");
constexpr int32_t kPeriod = 100;

std::vector<uint16_t> Periods(uint16_t count) { return std::vector<uint16_t>(count, kPeriod); }

// A call whose phrase is one word spoken by the given units of a loaded voice.
class PhraseSynthesisTest : public ::testing::Test {
 protected:
  void Load(const std::vector<qx::tools::FixtureUnit>& units) {
    voice_ = std::make_unique<LoadedVoice>(units);
    ASSERT_TRUE(voice_->loaded());
  }

  // One word of the given units (whole-phone targets). `pause` is the word's
  // markup pause; -1 makes it the text's first word without one.
  void Phrase(const std::vector<int32_t>& units, int32_t pause = -1, int32_t pitch = 100, int32_t speed = 100,
              int32_t volume = 100) {
    std::vector<uint8_t> phones = {K};
    phones.resize(units.size(), AE1);
    p_.SetWords({{0, 4, 'Z', phones, pause, speed, pitch, volume}});
    std::vector<TargetSpec> targets;
    for (size_t t = 0; t < units.size(); ++t) {
      targets.push_back(
          {0, static_cast<uint8_t>(t), qx::kWholeUnit, units[t], units[t] < 0 ? UnitInfo{} : voice_->Info(units[t])});
    }
    p_.SetTargets(targets);
    p_.call()->cursor.first_sentence = pause < 0 ? 1 : 0;
  }

  int32_t Synthesize() {
    VariableTIB* call = p_.call();
    const FixedTIB* voice = voice_->voice();
    return SynthesizePhrase(&call->wave, &call->cursor, call->sentence, call->selection, &voice->db, &voice->settings);
  }
  std::vector<int16_t> Samples() { return p_.output().Samples(); }

  // The next chunk, as the synthesis loop starts it.
  void NextChunk() { p_.call()->wave.chunk_bytes = 0; }

  std::unique_ptr<LoadedVoice> voice_;
  PhraseFixture p_;
};

TEST_F(PhraseSynthesisTest, AtPitchAndSpeed100TheAudioIsTheUnitsSamples) {
  Load({qx::test::SineUnit(kPeriod, 5, 3), qx::test::SineUnit(kPeriod, 4, 2)});
  Phrase({0, 1});
  EXPECT_EQ(Synthesize(), 1);
  EXPECT_EQ(p_.call()->wave.chunk_full, 0);
  EXPECT_EQ(p_.sentence().current_unit, 2);
  EXPECT_EQ(qx::ThreadWaveAreas().frame_count, 0) << "joined by plain concatenation";

  const std::vector<int16_t> whole = qx::test::PeriodicSine(kPeriod, 8);
  const std::vector<int16_t> out = Samples();
  ASSERT_EQ(out.size(), 800u);
  for (int32_t j = kPeriod; j < 640; ++j) ASSERT_NEAR(out[j], whole[j], 1) << j;
  EXPECT_EQ(out[0], 0) << "fades in from silence";
  EXPECT_EQ(out[799], qx::WindowedSample(qx::FallingWeight(159, 160), whole[799])) << "fades out over 10 ms";

  // Every sample is counted into the word and its phones.
  const SyncWordEntry& word = p_.sync().words[0];
  EXPECT_EQ(word.samples, 800u);
  ASSERT_EQ(word.phone_count, 2);
  EXPECT_EQ(word.phones[0].samples, 400u) << "the first unit's last period went on with the second";
  EXPECT_EQ(word.phones[1].samples, 400u);
}

TEST_F(PhraseSynthesisTest, PitchSetsTheMarkSpacingAndSpeedTheLength) {
  Load({qx::test::HandMadeUnit(Periods(20), 10, [](size_t i) { return i % kPeriod == 0 ? 10000 : 0; })});
  struct Case {
    int32_t pitch;
    int32_t speed;
    size_t spacing;
    int32_t length;
  };
  for (const Case c : {Case{100, 100, 100, 2000}, Case{200, 100, 50, 2000}, Case{50, 100, 193, 2000},
                       Case{100, 50, 100, 4000}, Case{100, 200, 100, 1000}}) {
    PhraseFixture fresh;
    std::swap(p_, fresh);
    Phrase({0}, -1, c.pitch, c.speed);
    Synthesize();
    const std::vector<int16_t> out = Samples();
    EXPECT_NEAR(static_cast<int32_t>(out.size()), c.length, 2 * kPeriod) << c.pitch << "/" << c.speed;
    const std::vector<size_t> peaks = qx::test::Peaks(out, 5000);
    ASSERT_GE(peaks.size(), 3u) << c.pitch << "/" << c.speed;
    for (size_t k = 1; k < peaks.size(); ++k) {
      ASSERT_EQ(peaks[k] - peaks[k - 1], c.spacing) << c.pitch << "/" << c.speed;
    }
  }
}

TEST_F(PhraseSynthesisTest, PitchKeepsThePhrasesLengthAndSpeedScalesIt) {
  // Units of a few periods whose lengths are no multiple of one another, so
  // that whole synthesis periods never fit a unit exactly.
  std::vector<qx::tools::FixtureUnit> units;
  const std::vector<std::vector<uint16_t>> periods = {
      {96, 98, 102}, {130, 126, 124, 122}, {84, 86}, {110, 114, 118}, {150, 146, 140}, {72, 74, 76, 78, 80}};
  for (const auto& p : periods) {
    units.push_back(qx::test::HandMadeUnit(p, 1, [](size_t i) { return (i % 90) < 45 ? 6000 : -6000; }));
  }
  Load(units);
  std::vector<int32_t> list;
  for (int32_t round = 0; round < 8; ++round) {
    for (int32_t u = 0; u < static_cast<int32_t>(units.size()); ++u) list.push_back(u);
  }
  const auto length = [&](int32_t pitch, int32_t speed) {
    PhraseFixture fresh;
    std::swap(p_, fresh);
    Phrase(list, -1, pitch, speed);
    Synthesize();
    return static_cast<double>(Samples().size());
  };
  const double plain = length(100, 100);
  struct Case {
    int32_t pitch;
    int32_t speed;
  };
  for (const Case c : {Case{50, 100}, Case{75, 100}, Case{150, 100}, Case{200, 100}, Case{100, 50}, Case{100, 75},
                       Case{100, 200}, Case{100, 400}, Case{50, 400}, Case{200, 50}}) {
    const double expected = plain * qx::DurationRate(c.speed) / 100.0;
    EXPECT_NEAR(length(c.pitch, c.speed), expected, 0.05 * expected) << c.pitch << "/" << c.speed;
  }
}

TEST_F(PhraseSynthesisTest, VolumeSaturates) {
  Load({qx::test::ConstantUnit(Periods(4), 2, 20000)});
  struct Case {
    int32_t volume;
    int16_t middle;
  };
  for (const Case c : {Case{200, 32766}, Case{50, 10000}, Case{100, 20000}}) {
    PhraseFixture fresh;
    std::swap(p_, fresh);
    Phrase({0}, -1, 100, 100, c.volume);
    Synthesize();
    const std::vector<int16_t> out = Samples();
    ASSERT_EQ(out.size(), 400u);
    EXPECT_EQ(out[200], c.middle) << c.volume;
  }
}

TEST_F(PhraseSynthesisTest, LongPauseIsSplitExactlyAtTheChunksEnd) {
  Load({qx::test::SineUnit(kPeriod, 4, 2)});
  Phrase({0}, 1250);  // 20000 samples
  p_.call()->wave.chunk_bytes = 30000;
  EXPECT_EQ(Synthesize(), 0);
  EXPECT_EQ(p_.call()->wave.chunk_full, 1);
  EXPECT_EQ(p_.call()->wave.chunk_bytes, qx::kChunkBytes);
  EXPECT_EQ(p_.sentence().current_unit, 0) << "the pause goes on in the next chunk";
  EXPECT_EQ(p_.work().units[0].length, 5000);
  EXPECT_EQ(p_.sync().words[0].samples, 15000u);
  EXPECT_TRUE(p_.output().GuardIntact());

  NextChunk();
  EXPECT_EQ(Synthesize(), 1);
  EXPECT_EQ(p_.call()->wave.chunk_full, 0);
  const std::vector<int16_t> out = Samples();
  ASSERT_EQ(out.size(), 5000u + 400u);
  for (size_t j = 0; j < 5000; ++j) ASSERT_EQ(out[j], 0) << j;
  EXPECT_EQ(p_.sync().words[0].samples, 20000u);
  EXPECT_EQ(p_.sync().words[0].phones[0].samples, 20000u);
  EXPECT_EQ(p_.sync().words[1].samples, 400u);
}

TEST_F(PhraseSynthesisTest, UnitThatDoesNotFitOpensTheNextChunkWithoutSmoothingAgain) {
  using qx::test::ConstantUnit;
  // Unit 0 (5000) flows into unit 1 (3000); unit 2 (1000) follows unit 0 in
  // the phrase, so its start is blended with unit 1.
  Load({ConstantUnit(Periods(6), 3, 5000), ConstantUnit(Periods(6), 3, 3000), ConstantUnit(Periods(8), 4, 1000)});
  voice_->KeyByte(0, 6) = 0x80;
  Phrase({0, 2});
  // Unit 0 commits 500 samples; unit 2 (800 samples) then needs 2000 + 1600
  // bytes and finds 2 bytes too few.
  const int32_t start = qx::kChunkBytes - 1000 - 3600 + 2;
  p_.call()->wave.chunk_bytes = start;
  EXPECT_EQ(Synthesize(), 0);
  EXPECT_EQ(p_.call()->wave.chunk_full, 1);
  EXPECT_EQ(p_.call()->wave.chunk_bytes, start + 1000) << "the chunk ends early";
  EXPECT_EQ(p_.sentence().current_unit, 1);
  EXPECT_EQ(p_.work().pending_smoothing, &p_.work().units[1]);

  voice_->KeyByte(0, 6) = 0;  // smoothing would no longer apply
  // Another call on the thread uses its unit buffer meanwhile.
  qx::WaveAreas& areas = qx::ThreadWaveAreas();
  areas.unit_samples.fill(-1234);
  areas.unit_samples_used = qx::kUnitSampleCapacity;
  NextChunk();
  EXPECT_EQ(Synthesize(), 1);
  const std::vector<int16_t> out = Samples();
  ASSERT_EQ(out.size(), 800u);
  EXPECT_EQ(out[kPeriod], 1000 / 5 + 4 * 3000 / 5) << "the blended start, kept from the first pass";
  EXPECT_EQ(out[0], 5000) << "the first unit's tail";
}

TEST_F(PhraseSynthesisTest, ChunkIsNeverWrittenPast) {
  Load({qx::test::SineUnit(kPeriod, 40, 20, 30000)});
  // At speed 10 the unit lasts 40000 samples: more than a whole chunk.
  for (const int32_t start : {0, 2}) {
    PhraseFixture fresh;
    std::swap(p_, fresh);
    Phrase({0}, -1, 100, 10);
    p_.call()->wave.chunk_bytes = start;
    Synthesize();
    if (start == 0) {
      EXPECT_EQ(p_.call()->wave.chunk_bytes, qx::kChunkBytes) << "started in an empty chunk, cut at its end";
      EXPECT_EQ(p_.call()->wave.chunk_full, 0);
    } else {
      EXPECT_EQ(p_.call()->wave.chunk_bytes, start) << "waits for an empty chunk";
      EXPECT_EQ(p_.call()->wave.chunk_full, 1);
    }
    EXPECT_TRUE(p_.output().GuardIntact());
  }
}

TEST_F(PhraseSynthesisTest, UnitInformationModeAddsTwoBytesAndNoSamples) {
  Load({qx::test::SineUnit(kPeriod, 4, 2)});
  struct Case {
    int32_t before;
    int32_t after;
  };
  for (const Case c : {Case{100, 102}, Case{59998, 60000}, Case{59999, 0}}) {
    PhraseFixture fresh;
    std::swap(p_, fresh);
    Phrase({0});
    p_.call()->wave.unit_info_mode = 1;
    p_.call()->wave.chunk_bytes = c.before;
    EXPECT_EQ(Synthesize(), 0);
    EXPECT_EQ(p_.call()->wave.chunk_bytes, c.after);
    EXPECT_EQ(p_.call()->wave.chunk_full, 0) << "the phrase counts as finished";
    EXPECT_EQ(p_.output().Raw(500), std::vector<int16_t>(500, 0));
  }
}

TEST_F(PhraseSynthesisTest, PhraseWithoutUnitsIsFinishedSilently) {
  Load({qx::test::SineUnit(kPeriod, 4, 2)});
  Phrase({-1, -1});
  EXPECT_EQ(Synthesize(), 1);
  EXPECT_EQ(p_.call()->wave.chunk_bytes, 0);
  EXPECT_EQ(p_.call()->wave.chunk_full, 0);
  EXPECT_EQ(p_.call()->cursor.end_of_text, 0) << "the text goes on";
}

// Unit selection double: it "chooses" the targets the fixture set up.
int32_t g_selections = 0;
int32_t g_targets = 0;
int32_t FakeSelection(int32_t, UnitSelectionWork* work, const UnitDatabase*) {
  ++g_selections;
  work->target_count = g_targets;
  return g_targets > 0 ? 1 : 0;
}

TEST_F(PhraseSynthesisTest, RunModesStopBeforeSelectionOrSynthesis) {
  Load({qx::test::SineUnit(kPeriod, 4, 2)});
  qx::SelectionHooks selection;
  selection.unit_selection = FakeSelection;
  selection.two_targets_per_phone = false;
  qx::LanguageTable language = qx::BuiltInLanguage();
  language.selection_hooks = &selection;
  qx::test::ScopedLanguage scoped(language);
  struct Case {
    uint8_t run_mode;
    int32_t targets;
    int16_t chunk_full;  // on entry
    int32_t selections;
    bool samples;
  };
  const Case cases[] = {
      {1, 1, 0, 0, false},                       // no synthesis at all
      {2, 1, 0, 0, false},                       // no unit selection
      {3, 1, 0, 1, false},                       // unit selection only
      {4, 1, 0, 1, true},  {4, 0, 0, 1, false},  // no target: the phrase is skipped
      {4, 1, 1, 0, true},                        // a phrase resumed in a new chunk is not selected again
  };
  for (const Case& c : cases) {
    PhraseFixture fresh;
    std::swap(p_, fresh);
    Phrase({0});
    p_.call()->run_mode = c.run_mode;
    p_.call()->wave.chunk_full = c.chunk_full;
    g_targets = c.targets;
    g_selections = 0;
    if (c.chunk_full != 0) {
      // The list of the phrase's first chunk.
      VariableTIB* call = p_.call();
      Get_IP_Info(qx::SynthesisUnitRoom(p_.work()), &call->wave, &call->cursor, call->sentence, call->selection, 0, 1,
                  &voice_->voice()->settings);
      p_.work().tail_length = 0;
    }
    EXPECT_EQ(PhraseToSpeech(voice_->voice(), p_.call()), 0);
    EXPECT_EQ(g_selections, c.selections) << int{c.run_mode};
    EXPECT_EQ(p_.call()->wave.chunk_bytes > 0, c.samples) << int{c.run_mode};
    EXPECT_EQ(p_.call()->wave.chunk_full, 0) << int{c.run_mode};
  }

  // A call without selection work areas gets them, set up for its sentence,
  // from the selection stage, the one place that sets them up.
  PhraseFixture fresh;
  std::swap(p_, fresh);
  Phrase({0});
  p_.call()->selection = nullptr;
  g_targets = 0;
  g_selections = 0;
  EXPECT_EQ(PhraseToSpeech(voice_->voice(), p_.call()), 0);
  EXPECT_EQ(g_selections, 1);
  ASSERT_NE(p_.call()->selection, nullptr);
  EXPECT_EQ(p_.call()->selection->sentence, p_.call()->sentence);
  EXPECT_EQ(p_.call()->selection->candidates[0], &p_.call()->selection->candidate_records[0]);
  ExternFree(p_.call()->selection);
  p_.call()->selection = nullptr;
}

}  // namespace
}  // namespace phrase_synthesis_test
