// The fixture-voice builder: what it writes is what the engine reads back.
#include "lib/fixture_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "core/api/loaders.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/unitdb/unit_audio.h"
#include "lang/common/phone_set.h"
#include "lib/pitch_mark_writer.h"
#include "support/temp_dir.h"

namespace fixture_voice_test {
namespace {

using qx::tools::FixtureUnit;
using qx::tools::FixtureVoiceFiles;
using qx::tools::FixtureVoiceOptions;

// Asks for three units a phone with seed 5 and counts them by the phone code in feature_key[2], so
// one missing phone or one extra unit shows up as a count other than 3.
TEST(SyntheticUnits, EveryPhoneGetsPeriodicUnitsWithExactPitchMarks) {
  const std::vector<FixtureUnit> units = qx::tools::MakeSyntheticUnits(3 * qx::eng::CMUPHONESETLEN, 5, 16);
  // Phone codes start at 1, so the array has one slot more than the phone set and slot 0 stays
  // unused.
  std::array<int, qx::eng::CMUPHONESETLEN + 1> per_phone{};
  for (const FixtureUnit& unit : units) {
    const uint8_t phone = unit.feature_key[2];
    // Fatal checks, because the code indexes per_phone a few lines down and a value out of range
    // would write outside the array.
    ASSERT_GE(phone, 1);
    ASSERT_LE(phone, qx::eng::CMUPHONESETLEN);
    ++per_phone[phone];
    ASSERT_GE(unit.pitch_periods.size(), 3u);
    // The last period of the left half is also the first of the right one, so these bounds leave
    // at least two marks on either side.
    ASSERT_GE(unit.left_marks, 2);
    ASSERT_LT(unit.left_marks, unit.pitch_periods.size());
    EXPECT_EQ(std::accumulate(unit.pitch_periods.begin(), unit.pitch_periods.end(), size_t{0}),
              unit.samples.size())
        << "the periods tile the unit";
    // The pitch-mark files hold half periods, so an odd period could not be restored by doubling.
    for (const uint16_t period : unit.pitch_periods) {
      EXPECT_EQ(period % 2, 0);
      EXPECT_LE(period, qx::tools::kMaxPitchPeriod);
    }
    for (const uint16_t code : unit.cepstral_codes) EXPECT_LT(code, 16);
  }
  for (int phone = 1; phone <= qx::eng::CMUPHONESETLEN; ++phone) EXPECT_EQ(per_phone[phone], 3) << phone;

  // A voiced unit's periods start where its resonance restarts: the first
  // sample of every period is 0.
  const FixtureUnit& vowel = units[0];  // AA0
  // Start is the running sum of the periods: with periods of 100 and 102 the samples looked at are
  // 0 and 100.
  size_t start = 0;
  for (const uint16_t period : vowel.pitch_periods) {
    EXPECT_EQ(vowel.samples[start], 0);
    start += period;
  }
  EXPECT_EQ(qx::tools::MakeSyntheticUnits(10, 5)[7].samples, qx::tools::MakeSyntheticUnits(10, 5)[7].samples)
      << "reproducible from the seed";
}

// Builds a voice, loads it with the voice loader and compares every unit's
// index fields, audio and pitch marks with what was given.
class FixtureVoiceRoundTrip : public ::testing::TestWithParam<bool> {};

// The parameter chooses the column layout or the old one. Files are written first, then the main
// path is set, the voice's paths are filled from it and the voice is loaded; each of these steps
// is fatal on failure because the next one needs its result.
TEST_P(FixtureVoiceRoundTrip, TheEngineReadsBackEveryUnit) {
  // This flag is global to the process, so the test sets it rather than depend on what an earlier
  // test left there.
  G_isbigendian = 0;
  qx::test::TempDir dir;
  const std::string root = dir.path() + "/";
  const std::vector<FixtureUnit> units = qx::tools::MakeSyntheticUnits(2 * qx::eng::CMUPHONESETLEN, 9);
  FixtureVoiceOptions options;
  options.column_layout = GetParam();
  options.part_count = 3;
  // One kind for each of the three parts. The EXP part matters below, where its units are expected
  // back with a changed key byte.
  options.part_kinds = {"GEN", "EXP", "NUM"};
  options.units_per_data_file = 20;
  FixtureVoiceFiles files;
  std::string error;
  ASSERT_TRUE(qx::tools::WriteFixtureVoice(root, "alpha", units, options, &files, &error)) << error;

  // The strict comparison keeps one byte free for the terminator: string::copy adds none, so it is
  // written by hand after the copy.
  ASSERT_LT(root.size(), sizeof pcMainDBPath);
  root.copy(pcMainDBPath, root.size());
  pcMainDBPath[root.size()] = '\0';
  auto voice = std::make_unique<FixedTIB>();
  ASSERT_EQ(get_DBPath(&voice->db.paths, 0), 1);
  uint16_t code = 0;
  ASSERT_EQ(load_FixedDB(voice.get(), &code, 0, 0), 1) << code;
  const UnitDatabase& db = voice->db.units;
  // The counts are checked first, since the loop below uses the position in units as an index into
  // the database's arrays.
  ASSERT_EQ(db.unit_count, static_cast<int32_t>(units.size()));
  ASSERT_EQ(db.data_file_count, static_cast<int16_t>(files.data_file_names.size()));
  EXPECT_EQ(db.new_layout, GetParam() ? 1 : 0);

  std::array<uint8_t, 200> record{};
  // One buffer serves all units and is far longer than most need, so just the first samples.size()
  // values mean anything after a decode.
  std::vector<int16_t> decoded(20000);
  for (size_t id = 0; id < units.size(); ++id) {
    SCOPED_TRACE(id);
    const FixtureUnit& unit = units[id];
    const bool exp = db.data_file_kinds[db.units.data_file[id]] == 12;
    std::array<uint8_t, 7> key = unit.feature_key;
    // Units in an EXP data file come back with bit 0x20 set in the last key byte, so 0x80 would be
    // read as 0xA0. The bit goes into a copy and the source unit stays as it was.
    if (exp) key[6] |= 0x20;
    // Keys lie back to back, seven bytes each: the key of unit 3 starts at byte 21.
    EXPECT_EQ(0, std::memcmp(db.units.feature_key + 7 * id, key.data(), 7));
    for (int e = 0; e < 3; ++e) {
      EXPECT_EQ(db.units.edge_code[e][id], unit.cepstral_codes[e]);
      EXPECT_EQ(db.units.a_value[e][id], unit.energy_codes[e]);
      EXPECT_EQ(db.units.b_value[e][id], unit.pitch_codes[e]);
    }
    if (GetParam()) {
      EXPECT_EQ(db.units.c_value[id], unit.duration_code);
    }

    UnitInfo info{};
    ASSERT_EQ(GetUnitData_FileAccess(&info, static_cast<int32_t>(id), record, &db), 1);
    const size_t marks = unit.pitch_periods.size();
    EXPECT_EQ(info.left_marks, unit.left_marks);
    // The middle mark is counted in both halves. Five periods with two left marks give four right
    // marks, and 2 + 4 - 1 = 5.
    EXPECT_EQ(info.left_marks + info.right_marks - 1u, marks);
    const uint16_t middle = unit.pitch_periods[unit.left_marks - 1u];
    // Periods 100, 102 and 104 with two left marks give 202 samples on the left and 206 on the
    // right; taking off the shared 102 leaves the 306 of the unit.
    EXPECT_EQ(info.left_samples + info.right_samples - middle, unit.samples.size())
        << "the halves share the middle period";
    if (GetParam()) {
      // Edge values are half periods too, for the first, middle and last period, and are compared
      // in the column layout alone.
      EXPECT_EQ(info.edge_value[0] * 2, unit.pitch_periods.front());
      EXPECT_EQ(info.edge_value[1] * 2, middle);
      EXPECT_EQ(info.edge_value[2] * 2, unit.pitch_periods.back());
    }

    std::vector<uint8_t> compressed(info.compressed_length);
    ASSERT_EQ(TTS_fseek_fread(voice->db.unit_audio_files[info.data_file], static_cast<int32_t>(info.audio_offset),
                              SEEK_SET, compressed.data(), 1, info.compressed_length),
              info.compressed_length);
    uint32_t bytes = 0;
    ASSERT_EQ(qx::DecodeUnitAudio(compressed, decoded, &bytes), qx::UnitAudioStatus::kOk);
    ASSERT_EQ(bytes, 2 * unit.samples.size());
    // Comparing from the unit's side stops at its last sample and leaves the stale tail of the
    // buffer out.
    EXPECT_TRUE(std::equal(unit.samples.begin(), unit.samples.end(), decoded.begin()));

    std::vector<uint8_t> halves(marks);
    ASSERT_EQ(TTS_fseek_fread(voice->db.pitch_mark_files[info.data_file],
                              static_cast<int32_t>(info.pitch_mark_offset), SEEK_SET, halves.data(), 1,
                              static_cast<uint32_t>(marks)),
              static_cast<int32_t>(marks));
    for (size_t k = 0; k < marks; ++k) EXPECT_EQ(halves[k] * 2, unit.pitch_periods[k]);
  }

  // The unload call gets no voice, just the number 0, so the voice is put in the global table
  // first. The unique_ptr still owns the memory, and the slot is cleared before that memory goes
  // away.
  TIB_Mfixed[0] = voice.get();
  EXPECT_EQ(unload_FixedDB(nullptr, 0), 1);
  TIB_Mfixed[0] = nullptr;
  pcMainDBPath[0] = '\0';
}

INSTANTIATE_TEST_SUITE_P(Layouts, FixtureVoiceRoundTrip, ::testing::Values(true, false),
                         [](const auto& layout) { return layout.param ? "ColumnLayout" : "OldLayout"; });

TEST(FixtureVoice, RefusesUnitsTheFormatsCannotHold) {
  qx::test::TempDir dir;
  const std::string root = dir.path() + "/";
  const FixtureUnit good = qx::tools::MakeSyntheticUnits(1, 2)[0];
  struct Case {
    const char* name;
    // A plain function pointer is enough while the lambdas capture nothing; a case that captures a
    // variable would not compile here.
    void (*change)(FixtureUnit*, FixtureVoiceOptions*);
    const char* message;
  };
  const Case cases[] = {
      {"periods that miss a sample", [](FixtureUnit* u, FixtureVoiceOptions*) { u->samples.pop_back(); },
       "do not add up"},
      {"an odd period",
       [](FixtureUnit* u, FixtureVoiceOptions*) {
         // Moving one sample from the first period to the second keeps the sum unchanged, so the
         // unit still tiles and the odd length alone is left to refuse.
         u->pitch_periods[0] -= 1;
         u->pitch_periods[1] += 1;
       },
       "even"},
      {"a cepstral row outside the codebook",
       [](FixtureUnit* u, FixtureVoiceOptions* o) { u->cepstral_codes[1] = o->codebook_size; }, "codebook"},
      {"no left half", [](FixtureUnit* u, FixtureVoiceOptions*) { u->left_marks = 0; }, "pitch-mark counts"},
      {"no parts", [](FixtureUnit*, FixtureVoiceOptions* o) { o->part_count = 0; }, "parts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Unit and options are fresh for each case, so one broken field cannot hide behind another.
    FixtureUnit unit = good;
    FixtureVoiceOptions options;
    c.change(&unit, &options);
    FixtureVoiceFiles files;
    std::string error;
    EXPECT_FALSE(qx::tools::WriteFixtureVoice(root, "alpha", std::span(&unit, 1), options, &files, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace fixture_voice_test
