// Test support for the unit database: deterministic units, a voice folder
// written by the tools' writers, an owner of a loaded voice, and a count of
// open descriptors.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/byte_order.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/unit_index.h"
#include "lib/phone_class_writer.h"
#include "lib/unit_index_writer.h"
#include "support/data_file.h"
#include "support/temp_dir.h"

namespace qx::test {

// Rows of the cepstral table the fixture voices use.
inline constexpr uint16_t kFixtureCepstralRows = 64;

// Open descriptors of the process.
inline int OpenDescriptorCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// A unit whose every field is derived from the seed; valid for both layouts
// (C is the right-half mark count and the edge values are the edge codes'
// low bytes, as the old layout stores them).
inline UnitIndexEntry MakeUnit(uint32_t seed, uint8_t data_file) {
  UnitIndexEntry u;
  const auto byte = [seed](uint32_t k) {
    return static_cast<uint8_t>((seed * 2654435761u) >> (k % 24));
  };
  // Context phones from the phone set (codes 1 to 69), a position code and
  // an occasional emotion flag.
  u.feature_key = {
      static_cast<uint8_t>(1 + seed % 69),           static_cast<uint8_t>(1 + (seed / 3) % 7),
      static_cast<uint8_t>(1 + (seed / 5) % 11),     static_cast<uint8_t>(1 + (seed / 7) % 13),
      static_cast<uint8_t>(1 + seed % 17),           static_cast<uint8_t>((seed / 11) % 4 * 9),
      static_cast<uint8_t>(seed % 5 == 0 ? 0x20 : 0)};
  u.data_file = data_file;
  u.audio_offset = seed * 1000u + 17;
  u.left_samples = static_cast<uint16_t>(100 + seed % 900);
  u.right_samples = static_cast<uint16_t>(120 + seed % 700);
  u.compressed_length = static_cast<uint16_t>(50 + seed % 400);
  u.pitch_mark_offset = seed * 40u + 3;
  u.left_marks = static_cast<uint8_t>(1 + seed % 9);
  u.right_marks = static_cast<uint8_t>(1 + seed % 7);
  for (int k = 0; k < 3; ++k) {
    // Rows inside the cepstral table, with the flag bits in use.
    const auto row = static_cast<uint16_t>((seed * 7 + k * 13) % kFixtureCepstralRows);
    u.edge_codes[k] = static_cast<uint16_t>(row | ((seed + k) % 3) << 14);
    u.edge_values[k] = static_cast<uint8_t>(u.edge_codes[k]);
    u.a_values[k] = byte(3 + k);
    u.b_values[k] = byte(9 + k);
  }
  u.c_value = u.right_marks;
  return u;
}

inline UnitIndexPart MakePart(std::string name, std::string kind, int data_files, int units,
                              uint32_t seed) {
  UnitIndexPart part{std::move(name), std::move(kind), {}, {}};
  for (int f = 0; f < data_files; ++f) {
    part.data_files.push_back({part.name + "_" + std::to_string(f), static_cast<uint8_t>(f)});
  }
  for (int i = 0; i < units; ++i) {
    part.units.push_back(
        MakeUnit(seed + static_cast<uint32_t>(i), static_cast<uint8_t>(i % data_files)));
  }
  return part;
}

// The cepstral table of the fixture voices: value (i, j) = i * 1000 + j.
inline std::vector<uint8_t> FixtureCepstralTable(uint16_t n = kFixtureCepstralRows) {
  std::vector<float> values;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= i; ++j) values.push_back(static_cast<float>(i * 1000 + j));
  }
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(EncodeDistTable(n, values, &bytes, &error)) << error;
  return bytes;
}

inline std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A zero-initialised voice that releases whatever it holds.
struct VoiceDeleter {
  void operator()(UnitDatabase* voice) const {
    Close_UnitIndex(voice);
    Close_Dist_Table(&voice->cepstral_table);
    Close_Dist_Table(&voice->computed_table);
    delete voice;
  }
};
using VoicePtr = std::unique_ptr<UnitDatabase, VoiceDeleter>;
inline VoicePtr NewVoice() {
  SettleByteOrder();
  return VoicePtr(new UnitDatabase{});
}

// A voice folder laid out as the loaders expect it.
class VoiceFolder {
 public:
  std::string voice() const { return dir_.path() + "/M16/"; }
  std::string index() const { return dir_.path() + "/M16/mc_idx_tbl/"; }
  std::string cepstral() const { return dir_.path() + "/M16/ttsdata/dist_tbl/cepdist.tbl"; }
  const TempDir& dir() const { return dir_; }

  void WriteParts(const std::vector<UnitIndexPart>& parts, const UnitIndexOptions& options) const {
    std::string error;
    ASSERT_TRUE(WriteUnitIndexFiles(voice(), index(), parts, options, &error)) << error;
    std::vector<uint8_t> table = FixtureCepstralTable();
    ASSERT_TRUE(WriteDataFile(cepstral(), table, &error)) << error;
  }

  // Reads the cepstral table, then the unit list, as the voice loader does.
  int Load(UnitDatabase* voice_db) const {
    EXPECT_EQ(Read_Dist_Table(&voice_db->cepstral_table, cepstral().c_str()), 1);
    return Read_Total_Unit_List(voice_db, (voice() + "dblist.idx").c_str(), index().c_str());
  }

 private:
  TempDir dir_;
};

// The feature key a unit of the voice carries after loading.
inline std::array<uint8_t, 7> LoadedKey(const UnitDatabase& voice, int32_t unit) {
  std::array<uint8_t, 7> key{};
  for (int i = 0; i < 7; ++i) key[i] = voice.units.feature_key[unit * 7 + i];
  return key;
}

}  // namespace qx::test
