// The small valid data files the data-file fuzz targets start from and mutate,
// written by the tools' writers. The seed writer (make_seeds.cpp) and the
// targets share them, so a seed and the files a target restores agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/hash_db_builder.h"
#include "lib/phone_class_writer.h"
#include "lib/unit_index_writer.h"

namespace qx::fuzz {

// ------------------------------------------------------------ hashed dictionary

// Parts of a hashed-dictionary input: records, index, key check, parameters.
inline constexpr std::string_view kPartSeparator = "QXSPLIT";

inline std::vector<HashDbEntry> DictionaryEntries() {
  return {{"a", "AH0"},          {"the", "DH AH0"},        {"read", "R IY1 D"},
          {"hello", "HH AH0 L OW1"}, {"x\x81\xfe", "EH1 K S"}, {"dictionary", "D IH1 K SH AH0 N EH2 R IY0"},
          {"zz", ""},            {std::string(60, 'k'), std::string(120, 'v')}};
}

// Keys looked up in every run: the stored ones and a few that are not.
inline std::vector<std::string> LookupKeys() {
  std::vector<std::string> keys;
  for (const HashDbEntry& entry : DictionaryEntries()) keys.push_back(entry.key);
  keys.push_back("absent");
  keys.push_back("b");
  keys.push_back(std::string(198, 'q'));  // the longest key a DictString holds
  return keys;
}

inline std::string JoinHashDbParts(const HashDbImage& image) {
  std::string joined = image.dictionary;
  for (const std::string* part : {&image.index, &image.key_check, &image.parameters}) {
    joined += kPartSeparator;
    joined += *part;
  }
  return joined;
}

// ------------------------------------------------------------ voice unit index

// The files of a voice's unit index, in the order a unit-index input's first
// byte selects them.
inline constexpr const char* kVoiceFiles[] = {
    "dblist.idx", "mc_idx_tbl/a.idx", "mc_idx_tbl/b.idx", "class.idx", "classhp.idx",
    "ttsdata/dist_tbl/cepdist.tbl"};
inline constexpr int kVoiceFileCount = 6;
inline constexpr uint16_t kCepstralRows = 16;

inline UnitIndexEntry MakeUnit(uint32_t seed, uint8_t data_file) {
  UnitIndexEntry u;
  u.feature_key = {static_cast<uint8_t>(1 + seed % 69),       static_cast<uint8_t>(1 + seed % 7),
                   static_cast<uint8_t>(1 + (seed / 2) % 11), static_cast<uint8_t>(1 + seed % 13),
                   static_cast<uint8_t>(1 + seed % 17),       static_cast<uint8_t>(seed % 4 * 9),
                   static_cast<uint8_t>(seed % 5 == 0 ? 0x20 : 0)};
  u.data_file = data_file;
  u.audio_offset = seed * 100u;
  u.left_samples = static_cast<uint16_t>(100 + seed);
  u.right_samples = static_cast<uint16_t>(120 + seed);
  u.compressed_length = static_cast<uint16_t>(50 + seed);
  u.pitch_mark_offset = seed * 8u;
  u.left_marks = static_cast<uint8_t>(1 + seed % 3);
  u.right_marks = static_cast<uint8_t>(1 + seed % 4);
  for (int k = 0; k < 3; ++k) {
    u.edge_codes[k] = static_cast<uint16_t>((seed * 7 + static_cast<uint32_t>(k) * 3) % kCepstralRows |
                                            (seed + static_cast<uint32_t>(k)) % 3 << 14);
    u.edge_values[k] = static_cast<uint8_t>(u.edge_codes[k]);
    u.a_values[k] = static_cast<uint8_t>(seed * 3 + static_cast<uint32_t>(k));
    u.b_values[k] = static_cast<uint8_t>(seed * 5 + static_cast<uint32_t>(k));
  }
  u.c_value = u.right_marks;
  return u;
}

inline std::vector<UnitIndexPart> VoiceParts() {
  std::vector<UnitIndexPart> parts = {{"a", "GEN", {{"a_0", 0}, {"a_1", 1}}, {}},
                                      {"b", "EXP", {{"b_0", 0}}, {}}};
  for (uint32_t i = 0; i < 5; ++i) parts[0].units.push_back(MakeUnit(i, static_cast<uint8_t>(i % 2)));
  for (uint32_t i = 0; i < 3; ++i) parts[1].units.push_back(MakeUnit(40 + i, 0));
  return parts;
}

// The bytes of every voice file, in kVoiceFiles order; empty on a writer failure.
inline std::vector<std::string> VoiceFileBytes(UnitIndexLayout layout) {
  const std::vector<UnitIndexPart> parts = VoiceParts();
  const auto text = [](const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  };
  std::vector<std::string> files;
  std::string error;
  files.push_back(EncodeDbList(parts));
  UnitIndexOptions options;
  options.layout = layout;
  for (const UnitIndexPart& part : parts) {
    std::vector<uint8_t> bytes;
    if (!EncodeUnitIndexFile(part, options, &bytes, &error)) return {};
    files.push_back(text(bytes));
  }
  std::vector<PhoneClassEntry> classes;
  std::vector<uint8_t> class_index;
  std::array<std::vector<uint32_t>, 2> orders;
  const auto keys = VoiceFeatureKeys(parts);
  if (!BuildPhoneClasses(keys, &classes) ||
      !EncodeClassIndex(static_cast<uint32_t>(keys.size()), classes, &class_index, &error) ||
      !BuildHalfPhoneOrders(classes, &orders)) {
    return {};
  }
  files.push_back(text(class_index));
  files.push_back(text(EncodeHalfPhoneClassIndex(orders[0], orders[1])));
  std::vector<float> values;
  for (int i = 0; i < kCepstralRows; ++i) {
    for (int j = 0; j <= i; ++j) values.push_back(static_cast<float>(i * 10 + j));
  }
  std::vector<uint8_t> table;
  if (!EncodeDistTable(kCepstralRows, values, &table, &error)) return {};
  files.push_back(text(table));
  return files;
}

}  // namespace qx::fuzz
