// A loaded test voice built from hand-made units: every file a voice load
// reads is written into a temporary folder and loaded as voice 0 through the
// voice loader, so unit fetch reads real ".dat" and ".upm" files and real unit
// records.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/api/loaders.h"
#include "core/api/records.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/wave/ip_unit.h"
#include "lib/fixture_voice.h"
#include "support/temp_dir.h"

namespace qx::test {

// A unit of the given pitch periods; sample i of the unit is sample(i).
template <typename SampleOf>
tools::FixtureUnit HandMadeUnit(const std::vector<uint16_t>& periods, uint8_t left_marks, SampleOf sample,
                                uint8_t phone = 1) {
  tools::FixtureUnit unit;
  unit.pitch_periods = periods;
  unit.left_marks = left_marks;
  size_t total = 0;
  for (const uint16_t p : periods) total += p;
  for (size_t i = 0; i < total; ++i) unit.samples.push_back(static_cast<int16_t>(sample(i)));
  unit.feature_key = {phone, phone, phone, phone, phone, 0, 0};
  return unit;
}

// A unit holding one value throughout.
inline tools::FixtureUnit ConstantUnit(const std::vector<uint16_t>& periods, uint8_t left_marks, int16_t value) {
  return HandMadeUnit(periods, left_marks, [value](size_t) { return value; });
}

// A unit of one sine period repeated.
inline tools::FixtureUnit SineUnit(uint16_t period, uint16_t count, uint8_t left_marks, double amplitude = 8000.0) {
  return HandMadeUnit(std::vector<uint16_t>(count, period), left_marks, [=](size_t i) {
    return std::lround(amplitude * std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / period));
  });
}

// Voice 0 loaded from hand-made units; unloaded at the end of the test.
class LoadedVoice {
 public:
  explicit LoadedVoice(const std::vector<tools::FixtureUnit>& units, int32_t units_per_data_file = 500) {
    G_isbigendian = 0;  // as the load call settles it
    root_ = dir_.path() + "/";
    tools::FixtureVoiceOptions options;
    options.units_per_data_file = units_per_data_file;
    std::string error;
    if (!tools::WriteFixtureVoice(root_, "alpha", units, options, &files_, &error)) {
      ADD_FAILURE() << error;
      return;
    }
    root_.copy(pcMainDBPath, root_.size());
    pcMainDBPath[root_.size()] = '\0';
    voice_ = std::make_unique<FixedTIB>();
    uint16_t code = 0;
    if (get_DBPath(&voice_->db.paths, 0) != 1 || load_FixedDB(voice_.get(), &code, 0, 0) != 1) {
      ADD_FAILURE() << "the test voice does not load: error " << code;
      voice_.reset();
      return;
    }
    voice_->settings.pitch = voice_->settings.speed = voice_->settings.volume = 100;
    voice_->settings.sentence_pause = 687;
    voice_->settings.comma_pause = 200;
  }

  ~LoadedVoice() {
    if (voice_ != nullptr) {
      FixedTIB* saved = TIB_Mfixed[0];
      TIB_Mfixed[0] = voice_.get();
      unload_FixedDB(nullptr, 0);
      TIB_Mfixed[0] = saved;
    }
    pcMainDBPath[0] = '\0';
  }

  LoadedVoice(const LoadedVoice&) = delete;
  LoadedVoice& operator=(const LoadedVoice&) = delete;

  bool loaded() const { return voice_ != nullptr; }
  FixedTIB* voice() { return voice_.get(); }
  VoiceDatabase* db() { return &voice_->db; }
  const tools::FixtureVoiceFiles& files() const { return files_; }

  // The record of unit `id` as unit selection reads it.
  UnitInfo Info(int32_t id) {
    UnitInfo info{};
    uint8_t record[kMaxUnitRecordSize];
    EXPECT_EQ(GetUnitData_FileAccess(&info, id, record, &voice_->db.units), 1) << id;
    return info;
  }

  // Feature-key byte `byte` of unit `id` (the loaded column, writable).
  uint8_t& KeyByte(int32_t id, int32_t byte) {
    return voice_->db.units.units.feature_key[static_cast<size_t>(id) * kUnitFeatureKeySize + byte];
  }

 private:
  TempDir dir_;
  std::string root_;
  tools::FixtureVoiceFiles files_;
  std::unique_ptr<FixedTIB> voice_;
};

}  // namespace qx::test
