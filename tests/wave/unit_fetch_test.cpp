// Unit fetch from a loaded voice: halves, volume, pitch periods, and records
// or files that do not match their units.
#include "core/wave/unit_fetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "synthesis_test_util.h"
#include "voice_fixture.h"

namespace unit_fetch_test {
namespace {

using qx::test::CallUnderTest;
using qx::test::LoadedVoice;

const std::vector<uint16_t> kRampPeriods = {100, 120, 140, 160};

// Unit 0: sample i is i, periods 100 120 | 140 160 with the middle period 120
// shared by the halves. Unit 1: 20000, -20000, 100 repeated.
std::vector<qx::tools::FixtureUnit> Units() {
  return {
      qx::test::HandMadeUnit(kRampPeriods, 2, [](size_t i) { return static_cast<int16_t>(i); }),
      qx::test::HandMadeUnit({100, 100}, 1, [](size_t i) { return i % 3 == 0   ? 20000
                                                                  : i % 3 == 1 ? -20000
                                                                               : 100; }),
  };
}

TEST(UnitDataInfo, FillsTheHalfFromTheRecordWithoutTruncating) {
  struct Case {
    uint16_t left, right;  // samples of the halves
    uint8_t left_marks, right_marks;
    uint8_t half;
    int32_t length;
    uint16_t marks;
    uint32_t mark_offset;  // from the record's
  };
  const Case cases[] = {
      {4000, 2000, 200, 100, qx::kWholeUnit, 4000 + 2000 - 120, 299, 0},  // more marks than a byte holds
      {4000, 2000, 200, 100, qx::kRightHalfUnit, 2000, 100, 199},
      {4000, 2000, 200, 100, qx::kLeftHalfUnit, 4000, 200, 0},
      {50, 40, 1, 1, qx::kWholeUnit, 0, 1, 0},  // halves shorter than the shared period: no samples
      {0, 0, 0, 0, qx::kWholeUnit, 0, 0, 0},    // an empty record: no samples, no marks
      {0, 0, 0, 0, qx::kRightHalfUnit, 0, 0, 0},
  };
  for (const Case& c : cases) {
    UnitInfo info{};
    info.left_samples = c.left;
    info.right_samples = c.right;
    info.left_marks = c.left_marks;
    info.right_marks = c.right_marks;
    info.edge_value[1] = 60;  // a middle period of 120 samples
    info.pitch_mark_offset = 1000;
    IPUnit unit{};
    unit.half = c.half;
    Get_UnitData_Info(&unit, &info);
    EXPECT_EQ(unit.length, c.length) << c.left << "/" << c.right << " half " << int{c.half};
    EXPECT_EQ(unit.pitch_mark_count, c.marks) << c.left << "/" << c.right << " half " << int{c.half};
    EXPECT_EQ(unit.pitch_mark_offset, 1000 + c.mark_offset) << c.left << "/" << c.right << " half " << int{c.half};
  }
}

class UnitFetchTest : public ::testing::Test {
 protected:
  IPUnit Unit(int32_t id, uint8_t half, int32_t volume = 100) {
    info_ = voice_.Info(id);
    IPUnit unit = qx::test::DatabaseUnit(0, 0, 0, 0, 100, 100, volume);
    unit.half = half;
    Get_UnitData_Info(&unit, &info_);
    return unit;
  }

  LoadedVoice voice_{Units()};
  CallUnderTest t_;
  UnitInfo info_{};
  // A sample buffer of the unit buffer's size.
  std::array<int16_t, qx::kUnitSampleCapacity> samples_{};
};

TEST_F(UnitFetchTest, CutsTheRequestedHalfWithItsPeriods) {
  ASSERT_TRUE(voice_.loaded());
  struct Case {
    uint8_t half;
    int32_t start;  // in the recording
    int32_t length;
    uint16_t first_pitch;
    uint16_t last_pitch;
    uint32_t mark_offset;  // from the unit's first pitch-mark byte
    uint16_t marks;
  };
  const Case cases[] = {
      {qx::kWholeUnit, 0, 520, 100, 160, 0, 4},
      {qx::kLeftHalfUnit, 0, 220, 100, 120, 0, 2},
      {qx::kRightHalfUnit, 100, 420, 120, 160, 1, 3},  // starts at the shared middle period
  };
  for (const Case& c : cases) {
    const IPUnit unit = Unit(0, c.half);
    EXPECT_EQ(unit.length, c.length);
    EXPECT_EQ(unit.first_pitch, c.first_pitch);
    EXPECT_EQ(unit.last_pitch, c.last_pitch);
    EXPECT_EQ(unit.pitch_mark_offset, info_.pitch_mark_offset + c.mark_offset);
    EXPECT_EQ(unit.pitch_mark_count, c.marks);
    EXPECT_EQ(unit.unit_info, &info_);

    auto& samples = samples_;
    samples.fill(-1);
    EXPECT_EQ(FetchPcmDataFromDB(samples, unit, t_.wave(), voice_.db()), 1);
    for (int32_t j = 0; j < c.length; ++j) ASSERT_EQ(samples[j], c.start + j) << int{c.half} << " at " << j;
    for (int32_t j = c.length; j < qx::kUnitSampleCapacity; ++j) ASSERT_EQ(samples[j], 0) << j;

    std::vector<uint16_t> periods(qx::kPitchPeriodCapacity);
    ASSERT_EQ(get_Ipml_PM(periods, unit, voice_.db()), c.marks);
    for (uint16_t k = 0; k < c.marks; ++k) EXPECT_EQ(periods[k], kRampPeriods[c.mark_offset + k]);
  }
}

TEST_F(UnitFetchTest, VolumeScalesAndSaturates) {
  ASSERT_TRUE(voice_.loaded());
  struct Case {
    int32_t volume;
    int16_t expected[3];  // for 20000, -20000, 100
  };
  const Case cases[] = {
      {200, {32766, -32767, 200}},
      {100, {20000, -20000, 100}},
      {50, {10000, -10000, 50}},
      {33, {6600, -6600, 33}},
      {0, {0, 0, 0}},
      {-100, {-20000, 20000, -100}},
  };
  for (const Case& c : cases) {
    const IPUnit unit = Unit(1, qx::kWholeUnit, c.volume);
    auto& samples = samples_;
    EXPECT_EQ(FetchPcmDataFromDB(samples, unit, t_.wave(), voice_.db()), 1);
    for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(samples[j], c.expected[j]) << c.volume << " at " << j;
  }
  EXPECT_EQ(qx::VolumeSample(32767, 100), 32766) << "a product above 3276699";
  EXPECT_EQ(qx::VolumeSample(-32768, 100), -32767) << "a product below -3276799";
  EXPECT_EQ(qx::VolumeSample(-7, 50), -3) << "truncated toward zero";
}

// A unit whose audio cannot be read or decoded whole leaves silence in the
// buffer and marks the call's data fault, so that the call fails rather
// than speak the silence.
TEST_F(UnitFetchTest, RecordsThatDoNotMatchTheirFilesFetchSilenceAndFailTheCall) {
  ASSERT_TRUE(voice_.loaded());
  struct Case {
    const char* what;
    void (*damage)(UnitInfo&, IPUnit&);
    // Output samples lead .. lead + count - 1 still come from the recording
    // (sample j holds j - lead); every other one is 0.
    int32_t lead;
    int32_t count;
    bool fault;
  };
  const Case cases[] = {
      {"compressed audio cut short", [](UnitInfo& i, IPUnit&) { i.compressed_length = 4; }, 0, 0, true},
      {"halves longer than the recording",
       [](UnitInfo& i, IPUnit& u) {
         i.left_samples = 60000;
         Get_UnitData_Info(&u, &i);
       },
       0, 520, true},
      {"a data file the voice lacks", [](UnitInfo& i, IPUnit& u) { u.data_file = i.data_file = 200; }, 0, 0, true},
      {"audio past the end of its file", [](UnitInfo& i, IPUnit&) { i.audio_offset = 0x7FFFFF00; }, 0, 0, true},
      {"audio past the file layer's offsets", [](UnitInfo& i, IPUnit&) { i.audio_offset = 0x90000000; }, 0, 0,
       true},
      // The recording holds every sample asked of it: a record that starts
      // its half before the recording is the load's to refuse.
      {"a right half starting before the recording",  // 420 samples from 10 - 120
       [](UnitInfo& i, IPUnit& u) {
         i.left_samples = 10;
         u.half = qx::kRightHalfUnit;
         Get_UnitData_Info(&u, &i);
       },
       110, 310, false},
  };
  for (const Case& c : cases) {
    IPUnit unit = Unit(0, qx::kWholeUnit);
    c.damage(info_, unit);
    auto& samples = samples_;
    samples.fill(-1);
    t_.wave()->data_fault = 0;
    EXPECT_EQ(FetchPcmDataFromDB(samples, unit, t_.wave(), voice_.db()), 0) << c.what;
    EXPECT_EQ(t_.wave()->data_fault, c.fault ? 1 : 0) << c.what;
    for (int32_t j = 0; j < qx::kUnitSampleCapacity; ++j) {
      const bool recorded = j >= c.lead && j < c.lead + c.count;
      ASSERT_EQ(samples[j], recorded ? j - c.lead : 0) << c.what << " at " << j;
    }
  }
}

// Within a phrase each recording is decoded once and each part of a data
// file is read once: the halves of a unit and a unit fetched again take the
// recording already decoded, other units and a compressed length of their own
// are decoded afresh, from the bytes already read where those hold their
// streams (so a data file changed under them goes unnoticed until the next
// phrase, or until a file is closed).
TEST_F(UnitFetchTest, APhraseDecodesEachRecordingOnce) {
  ASSERT_TRUE(voice_.loaded());
  const auto ramp = [](int32_t start, int32_t count) {
    std::vector<int16_t> out(static_cast<size_t>(count));
    for (int32_t j = 0; j < count; ++j) out[static_cast<size_t>(j)] = static_cast<int16_t>(start + j);
    return out;
  };
  const auto fetched = [&](const IPUnit& unit, int32_t* result = nullptr) {
    auto& samples = samples_;
    const int32_t r = FetchPcmDataFromDB(samples, unit, t_.wave(), voice_.db());
    if (result != nullptr) *result = r;
    return std::vector<int16_t>(samples.begin(), samples.begin() + unit.length);
  };
  qx::ForgetDecodedRecordings();
  UnitInfo infos[2] = {voice_.Info(0), voice_.Info(1)};
  const auto unit_of = [&](int id, uint8_t half) {
    IPUnit unit = qx::test::DatabaseUnit(0, 0, 0, 0, 100, 100, 100);
    unit.half = half;
    Get_UnitData_Info(&unit, &infos[id]);
    return unit;
  };
  const IPUnit whole = unit_of(0, qx::kWholeUnit);
  const IPUnit right = unit_of(0, qx::kRightHalfUnit);
  const IPUnit left = unit_of(0, qx::kLeftHalfUnit);
  const IPUnit other = unit_of(1, qx::kWholeUnit);
  const std::vector<int16_t> other_samples = fetched(other);
  EXPECT_EQ(fetched(whole), ramp(0, 520));
  EXPECT_EQ(fetched(right), ramp(100, 420));
  EXPECT_EQ(fetched(other), other_samples);
  EXPECT_EQ(fetched(left), ramp(0, 220));

  // The voice's audio is overwritten: what was decoded in this phrase stays.
  const std::string dat = voice_.files().data_folder + voice_.files().data_file_names[0] + ".dat";
  const std::string bytes = qx::test::TempDir::Read(dat);
  ASSERT_FALSE(bytes.empty());
  const auto write = [&dat](const std::string& content) {
    std::ofstream out(dat, std::ios::binary | std::ios::trunc);
    out << content;
  };
  write(std::string(bytes.size(), '\0'));
  EXPECT_EQ(fetched(whole), ramp(0, 520));
  EXPECT_EQ(fetched(other), other_samples);
  IPUnit shorter = whole;
  UnitInfo cut = infos[0];
  cut.compressed_length = static_cast<uint16_t>(cut.compressed_length - 1);
  shorter.unit_info = &cut;
  int32_t result = 1;
  // Cut by a byte the stream ends before its end command: the blocks before
  // the cut are the recording's, the rest silence.
  const std::vector<int16_t> cut_samples = fetched(shorter, &result);
  EXPECT_EQ(result, 0);
  size_t held = 0;
  while (held < cut_samples.size() && cut_samples[held] == static_cast<int16_t>(held)) ++held;
  EXPECT_GT(held, 1u) << "decoded from the bytes read before the file changed";
  EXPECT_LT(held, cut_samples.size());
  EXPECT_TRUE(std::all_of(cut_samples.begin() + static_cast<ptrdiff_t>(held), cut_samples.end(),
                          [](int16_t x) { return x == 0; }));

  // Once any file has been closed the handle may be another file's: the
  // recording is read again.
  TtsFile* opened = TTS_fopen(dat.c_str(), "rb");
  ASSERT_NE(opened, nullptr);
  TTS_fclose(opened);
  EXPECT_EQ(fetched(whole, &result), std::vector<int16_t>(520, 0));
  EXPECT_EQ(result, 0);
  write(bytes);
  EXPECT_EQ(fetched(whole, &result), std::vector<int16_t>(520, 0)) << "decoded since the close";

  // A new phrase reads the file again.
  write(std::string(bytes.size(), '\0'));
  qx::ForgetDecodedRecordings();
  EXPECT_EQ(fetched(whole, &result), std::vector<int16_t>(520, 0));
  EXPECT_EQ(result, 0);
  write(bytes);

  // The part of the file read for one unit serves the units whose streams
  // it holds: unit 1's follows unit 0's.
  ASSERT_LT(infos[0].audio_offset, infos[1].audio_offset);
  qx::ForgetDecodedRecordings();
  EXPECT_EQ(fetched(whole), ramp(0, 520));
  write(std::string(bytes.size(), '\0'));
  EXPECT_EQ(fetched(other, &result), other_samples);
  EXPECT_EQ(result, 1);
  qx::ForgetDecodedRecordings();
  EXPECT_EQ(fetched(other, &result), std::vector<int16_t>(other_samples.size(), 0)) << "read again";
  EXPECT_EQ(result, 0);
  write(bytes);
}

// A fetch into a buffer whose used samples are counted clears only those:
// the buffer ends as a fetch into a buffer cleared in full leaves it.
TEST_F(UnitFetchTest, AFetchClearsOnlyTheSamplesUsedBefore) {
  ASSERT_TRUE(voice_.loaded());
  const struct {
    int32_t before;  // samples set before the fetch (the rest 0)
    uint8_t half;
  } cases[] = {{0, qx::kWholeUnit}, {600, qx::kLeftHalfUnit}, {520, qx::kWholeUnit}, {10000, qx::kRightHalfUnit},
               {100, qx::kWholeUnit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    const IPUnit unit = Unit(0, c.half);
    std::vector<int16_t> expected(qx::kUnitSampleCapacity, -1);
    EXPECT_EQ(FetchPcmDataFromDB(expected, unit, t_.wave(), voice_.db()), 1);
    auto& samples = samples_;
    samples.fill(0);
    std::fill_n(samples.begin(), c.before, int16_t{-7});
    int32_t used = c.before;
    EXPECT_EQ(qx::FetchUnitSamples(samples, &used, unit, t_.wave(), voice_.db()), 1);
    EXPECT_EQ(used, unit.length);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), expected.begin()));
  }
}

// The same from the bytes the load kept and from the file itself.
// Pitch marks that come back short of a unit to be spoken fail the call.
TEST_F(UnitFetchTest, PitchMarksComeBackShortOnlyFromADamagedFile) {
  ASSERT_TRUE(voice_.loaded());
  std::vector<uint16_t> periods(qx::kPitchPeriodCapacity);
  IPUnit unit = Unit(0, qx::kWholeUnit);
  t_.wave()->data_fault = 0;
  EXPECT_EQ(qx::FetchUnitPitchPeriods(periods, unit, t_.wave(), voice_.db()), 4);
  EXPECT_EQ(t_.wave()->data_fault, 0);
  unit.pitch_mark_offset = 1u << 20;
  EXPECT_EQ(qx::FetchUnitPitchPeriods(periods, unit, t_.wave(), voice_.db()), 0);
  EXPECT_EQ(t_.wave()->data_fault, 1);
}

TEST_F(UnitFetchTest, PitchPeriodsAreReadWithinTheirFileAndBuffer) {
  ASSERT_TRUE(voice_.loaded());
  KeptFileBytes* const kept = voice_.db()->pitch_mark_bytes;
  ASSERT_NE(kept, nullptr) << "the load keeps the pitch marks";
  for (KeptFileBytes* source : {kept, static_cast<KeptFileBytes*>(nullptr)}) {
    SCOPED_TRACE(source != nullptr ? "kept" : "on file");
    voice_.db()->pitch_mark_bytes = source;
    std::vector<uint16_t> periods(qx::kPitchPeriodCapacity);
    IPUnit unit = Unit(0, qx::kWholeUnit);
    unit.pitch_mark_count = 1000;  // more than the buffer holds: the file ends first
    EXPECT_EQ(get_Ipml_PM(periods, unit, voice_.db()), 6) << "both units' periods, then the file's end";
    for (uint16_t k = 0; k < 4; ++k) EXPECT_EQ(periods[k], kRampPeriods[k]);
    unit.pitch_mark_count = 4;
    EXPECT_EQ(get_Ipml_PM(std::span<uint16_t>(periods).first(2), unit, voice_.db()), 2);
    unit.pitch_mark_offset = 1u << 20;
    EXPECT_EQ(get_Ipml_PM(periods, unit, voice_.db()), 0);
    unit.pitch_mark_offset = 0;
    unit.data_file = 9;
    EXPECT_EQ(get_Ipml_PM(periods, unit, voice_.db()), 0);
  }
  voice_.db()->pitch_mark_bytes = kept;
}

TEST_F(UnitFetchTest, AnotherUnitIsPreparedForItsHalf) {
  ASSERT_TRUE(voice_.loaded());
  IPUnit record = qx::test::DatabaseUnit(0, 0, 0, 0);
  record.half = qx::kRightHalfUnit;
  UnitInfo info{};
  std::vector<uint16_t> periods(qx::kPitchPeriodCapacity);
  auto& samples = samples_;
  ASSERT_EQ(GetUnitData_Interp(&record, samples, periods, 0, &info, t_.wave(), voice_.db()), 1);
  EXPECT_EQ(record.length, 420);
  EXPECT_EQ(record.pitch_mark_count, 3);
  EXPECT_EQ(record.unit_info, &info);
  EXPECT_EQ(samples[0], 100);
  EXPECT_EQ(periods[0], 120);

  const IPUnit before = record;
  EXPECT_EQ(GetUnitData_Interp(&record, samples, periods, 2, &info, t_.wave(), voice_.db()), 0) << "no unit 2";
  EXPECT_EQ(record.length, before.length);
  EXPECT_EQ(GetUnitData_Interp(&record, samples, periods, -1, &info, t_.wave(), voice_.db()), 0);
}

// A phrase's reads are sized by its read plan: the streams of the units it
// speaks and of the neighbours join smoothing blends at its joins, and no
// other. The read for a planned stream takes the planned streams that follow
// on from it in the file and nothing past them; without a plan a read takes
// a fixed length ahead. Each unit's stream follows the one before it; unit
// k's samples are k x 1000 + i.
TEST(UnitFetchReadPlan, AReadTakesThePlannedStreamsThatFollowOnAndNoMore) {
  std::vector<qx::tools::FixtureUnit> units;
  for (int k = 0; k < 4; ++k) {
    units.push_back(
        qx::test::HandMadeUnit(kRampPeriods, 2, [k](size_t i) { return static_cast<int16_t>(1000 * k + i); }));
  }
  LoadedVoice voice(units);
  ASSERT_TRUE(voice.loaded());
  CallUnderTest t;
  UnitInfo infos[4];
  for (int k = 0; k < 4; ++k) infos[k] = voice.Info(k);
  for (int k = 1; k < 4; ++k) {
    ASSERT_EQ(infos[k].audio_offset, infos[k - 1].audio_offset + infos[k - 1].compressed_length);
  }
  ASSERT_LT(infos[3].audio_offset + infos[3].compressed_length - infos[0].audio_offset, qx::kAudioReadAhead);
  std::array<int16_t, qx::kUnitSampleCapacity> samples{};
  // Unit k's first sample as fetched, or -1 for a fetch that failed.
  const auto first_sample = [&](int k) {
    IPUnit unit = qx::test::DatabaseUnit(0, 0, 0, 0, 100, 100, 100);
    Get_UnitData_Info(&unit, &infos[k]);
    return FetchPcmDataFromDB(samples, unit, t.wave(), voice.db()) == 1 ? samples[0] : -1;
  };
  const std::string dat = voice.files().data_folder + voice.files().data_file_names[0] + ".dat";
  const std::string bytes = qx::test::TempDir::Read(dat);
  const auto write = [&dat](const std::string& content) {
    std::ofstream out(dat, std::ios::binary | std::ios::trunc);
    out << content;
  };
  constexpr uint8_t kFlows = 0x80;  // the unit is followed in the recordings by the next one
  struct Target {
    int32_t unit;
    uint8_t half = qx::kWholeUnit;
  };
  struct Case {
    const char* what;
    std::vector<Target> targets;   // the phrase's targets with their chosen units, one spoken unit each
    std::vector<int32_t> flowing;  // units followed in the recordings by the next one
    int32_t first;                 // the unit fetched before the audio is cleared
    std::array<int16_t, 4> after;  // units 0 .. 3 fetched after it is cleared
  };
  const Case cases[] = {
      {"0 flows on into 1, blended into 2: 0 .. 2 read at once", {{0}, {2}}, {0}, 0, {0, 1000, 2000, -1}},
      {"2 follows on from 1, blended into 0's end: 0 .. 2", {{0}, {2}}, {1}, 0, {0, 1000, 2000, -1}},
      {"one unit, no join: its neighbours are not read", {{1}}, {}, 1, {-1, 1000, -1, -1}},
      {"a join left as it is: 0 alone", {{0}, {2}}, {}, 0, {0, -1, -1, -1}},
      {"halves blend with each other: 0 alone", {{2, qx::kLeftHalfUnit}, {0, qx::kRightHalfUnit}}, {}, 0,
       {0, -1, -1, -1}},
      {"no plan: read ahead", {}, {}, 0, {0, 1000, 2000, 3000}},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 4; ++k) voice.KeyByte(k, 6) = 0;
    for (const int32_t k : c.flowing) voice.KeyByte(k, 6) = kFlows;
    UnitSelectionWork& selection = *t.call()->selection;
    SynthesisWork& work = *t.wave();
    selection.target_count = static_cast<int32_t>(c.targets.size());
    work.unit_count = static_cast<uint16_t>(c.targets.size());
    for (size_t k = 0; k < c.targets.size(); ++k) {
      const Target& target = c.targets[k];
      selection.targets[k] = SynthTarget{0, 0, static_cast<uint8_t>(k), static_cast<uint8_t>(k), target.half, 0};
      selection.candidate_sets[k].units[0] = target.unit;
      selection.candidate_sets[k].unit_count = 1;
      selection.best_path[k] = 0;
      work.units[k] = qx::test::DatabaseUnit(0, 0, 0, 0, 100, 100, 100);
      Get_UnitData_Info(&work.units[k], &infos[target.unit]);
      work.units[k].target = static_cast<uint16_t>(k);
      work.units[k].half = target.half;
    }
    qx::ForgetDecodedRecordings();
    qx::PlanPhraseReads(selection, t.wave(), voice.db());
    EXPECT_EQ(first_sample(c.first), 1000 * c.first) << c.what;
    write(std::string(bytes.size(), '\0'));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(first_sample(k), c.after[k]) << c.what << ": unit " << k;
    write(bytes);
  }
}

}  // namespace
}  // namespace unit_fetch_test
