// libFuzzer target: one file of a small valid voice replaced by the input,
// then the unit-index load steps as the voice loader runs them (cepstral
// table, unit list, phone classes, half-phone classes) and a read of every
// unit's record. The first input byte picks the file (kVoiceFiles, and the
// layout of the part files from bit 7); the rest are its bytes. A step may
// fail, but a failed unit list keeps nothing, and nothing may crash or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/unitdb/phone_class.h"
#include "core/unitdb/unit_index.h"
#include "fuzz/data_fixtures.h"
#include "lib/data_seal.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace {

// The valid files of both layouts, and the folder they are written to (removed
// when the process exits).
struct Voice {
  Voice() {
    files[0] = qx::fuzz::VoiceFileBytes(qx::UnitIndexLayout::kOld);
    files[1] = qx::fuzz::VoiceFileBytes(qx::UnitIndexLayout::kNew);
    if (files[0].empty() || files[1].empty()) std::abort();
  }
  qx::test::TempDir dir;
  std::vector<std::string> files[2];  // old layout, column layout
  std::string Path(int file) const { return dir.path() + "/" + qx::fuzz::kVoiceFiles[file]; }
};

// What unit selection relies on in a loaded voice: the classes partition the
// units with ascending keys and members, every unit's class index names its
// class, each half-phone order is a permutation of the class indexes, and the
// look-ups of every unit's own key find it.
void CheckLoaded(const UnitDatabase& voice) {
  const PhoneClassTable& classes = voice.classes;
  const auto units = static_cast<uint32_t>(voice.unit_count);
  std::vector<uint8_t> seen(units, 0);
  uint32_t total = 0;
  for (uint32_t c = 0; c < classes.class_count; ++c) {
    if (c > 0 && !(classes.keys[c - 1] < classes.keys[c])) std::abort();
    for (uint32_t m = 0; m < classes.member_counts[c]; ++m) {
      const uint32_t unit = classes.class_members[c][m];
      if (unit >= units || seen[unit] != 0) std::abort();
      if (m > 0 && classes.class_members[c][m - 1] >= unit) std::abort();
      if (voice.units.class_index[unit] != c) std::abort();
      seen[unit] = 1;
      ++total;
    }
    if (bsearch_class(&classes, classes.keys[c]) != static_cast<int32_t>(c)) std::abort();
  }
  if (total != units) std::abort();
  for (int half = 0; half < 2; ++half) {
    if (voice.half_classes.count[half] != static_cast<int32_t>(classes.class_count)) std::abort();
    std::vector<uint8_t> listed(classes.class_count, 0);
    for (int32_t i = 0; i < voice.half_classes.count[half]; ++i) {
      const uint32_t c = voice.half_classes.order[half][i];
      if (c >= classes.class_count || listed[c] != 0) std::abort();
      listed[c] = 1;
    }
  }
  for (uint32_t unit = 0; unit < units && unit < 512; ++unit) {
    const std::span<const uint8_t, 7> key(voice.units.feature_key + 7 * static_cast<size_t>(unit), 7);
    if (Find_Phone_Class(key, &classes) != static_cast<int32_t>(voice.units.class_index[unit])) {
      std::abort();
    }
    for (int half = 1; half <= 2; ++half) {
      HalfPhoneClassRun run{};
      run.compare_length = 10;
      if (Find_HalfPhone_Class(&run, key, half, &voice) == 1) {
        for (int32_t i = 0; i < run.count; ++i) {
          if (run.first[i] >= classes.class_count) std::abort();
        }
      }
    }
  }
}

void Load(const Voice& files) {
  UnitDatabase voice{};
  const std::string dblist = files.Path(0);
  const std::string index_folder = files.dir.path() + "/mc_idx_tbl/";
  if (Read_Dist_Table(&voice.cepstral_table, files.Path(5).c_str()) == 1 &&
      Read_Total_Unit_List(&voice, dblist.c_str(), index_folder.c_str()) == 1) {
    if (Make_PhoneClass(&voice, files.Path(3).c_str()) == 1 &&
        Make_HalfPhoneClass(&voice, files.Path(4).c_str()) == 1) {
      CheckLoaded(voice);
      std::array<uint8_t, qx::kMaxUnitRecordSize> record{};
      for (int32_t unit = 0; unit < voice.unit_count && unit < 4096; ++unit) {
        UnitInfo info{};
        static_cast<void>(GetUnitData_FileAccess(&info, unit, record, &voice));
      }
      UnitInfo outside{};
      if (GetUnitData_FileAccess(&outside, voice.unit_count, record, &voice) != 0 ||
          GetUnitData_FileAccess(&outside, -1, record, &voice) != 0) {
        std::abort();
      }
    }
  } else if (voice.parts != nullptr || voice.part_count != 0 || voice.unit_count != 0 ||
             voice.units.feature_key != nullptr || voice.data_file_names != nullptr) {
    std::abort();  // a failed unit list keeps nothing
  }
  Close_UnitIndex(&voice);
  Close_Dist_Table(&voice.cepstral_table);
  Close_Dist_Table(&voice.computed_table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  qx::test::SettleByteOrder();
  static const Voice voice;
  const int layout = data[0] >> 7;
  const int target = (data[0] & 0x7F) % qx::fuzz::kVoiceFileCount;
  // Every file with its check value, as a builder writes it: the readers
  // behind the check meet the input's bytes.
  for (int file = 0; file < qx::fuzz::kVoiceFileCount; ++file) {
    const char* name = qx::fuzz::kVoiceFiles[file];
    voice.dir.Write(name, qx::tools::WithCheckTrailer(
                              name, file == target ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1)
                                                   : voice.files[layout][static_cast<size_t>(file)]));
  }
  Load(voice);
  return 0;
}
