// Builder of complete voices from a list of units: every file a voice load
// reads ("dblist.idx", the part ".idx" files, "class.idx", "classhp.idx",
// "cepdist.tbl", the ".dat" and ".upm" files, the 17 prosody trees) and the
// common data the first load reads ("db_build.date" and the break-index
// tree). Tests and benchmarks build the voices they load into a temporary
// folder; the generator makes synthetic units: periodic waveforms whose
// pitch marks are exact, a few for every phone of the US English phone set.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx::tools {

// One recorded unit.
struct FixtureUnit {
  // The whole unit: its pitch periods one after the other.
  std::vector<int16_t> samples;
  // Period lengths in samples, each even and 2..510. The first left_marks
  // periods are the left half, the rest and the last of those (the middle
  // period, shared) the right half.
  std::vector<uint16_t> pitch_periods;
  uint8_t left_marks = 1;
  // The phone context layout: LL, L, C, R, RR, position code, flags.
  std::array<uint8_t, 7> feature_key{};
  // Duration code (the target cost's C).
  uint8_t duration_code = 0;
  // Per edge (left, middle, right): pitch code (group B), energy code
  // (group A), and cepstral code: a codebook row, the join flag in the top
  // two bits.
  std::array<uint8_t, 3> pitch_codes{};
  std::array<uint8_t, 3> energy_codes{};
  std::array<uint16_t, 3> cepstral_codes{};
};

// The prosody trees a voice carries: the 17 trees of the English voices or
// the 15 of the Korean ones.
enum class FixtureTrees { kEnglish, kKorean };

struct FixtureVoiceOptions {
  // The units are split into this many parts, in order, as evenly as they go.
  int32_t part_count = 1;
  // Kind word of each part ("GEN" for the parts not listed).
  std::vector<std::string> part_kinds;
  // Units per data file (".dat"/".upm" pair) within a part.
  int32_t units_per_data_file = 500;
  // Rows of the cepstral codebook ("cepdist.tbl"); every cepstral code's row
  // must lie below it.
  uint16_t codebook_size = 32;
  // Unit index files in the column layout ("ver.2013"), else the old one.
  bool column_layout = true;
  // Write "class.idx" and "classhp.idx" (without them the load builds the
  // classes).
  bool class_files = true;
  // Write a ".his" usage file per part; unit u's counters are u and 2u.
  bool usage_history = false;
  // The prosody trees written.
  FixtureTrees trees = FixtureTrees::kEnglish;
};

// What the builder wrote, for tests that damage or remove single files.
struct FixtureVoiceFiles {
  std::string voice_folder;       // "<root>data-<key>/M16/"
  std::string unit_index_folder;  // voice folder + "mc_idx_tbl/"
  std::string data_folder;        // voice folder + "dat/"
  std::string tree_folder;        // voice folder + "ttsdata/tree3/"
  std::string dist_table;         // voice folder + "ttsdata/dist_tbl/cepdist.tbl"
  std::vector<std::string> part_names;
  std::vector<std::string> data_file_names;  // in data-file number order
  int64_t audio_bytes = 0;                   // compressed audio of all units
};

// Writes the voice "data-<voice_key>" below `root` (which ends in '/'). The
// class files take their keys from the phone features of the language in
// force (a Korean voice's 7- and 11-byte keys with the Korean table).
// False with a message when a unit cannot be stored (periods that do not add
// up to the samples, a compressed unit above 65535 bytes, a cepstral row
// outside the codebook, a data file or unit count beyond the index formats)
// or a file cannot be written.
bool WriteFixtureVoice(const std::string& root, const std::string& voice_key, std::span<const FixtureUnit> units,
                       const FixtureVoiceOptions& options, FixtureVoiceFiles* files, std::string* error);

// Writes the common data below `root`: "db_build.date",
// "data-common/<dict_folder>/engbi.tree3" and the English analyser's and
// preprocessor's fixture data in the same folder (lib/eng_analysis_fixture.h,
// lib/eng_preprocess_fixture.h).
bool WriteFixtureCommon(const std::string& root, const std::string& dict_folder, std::string* error);

// `count` synthetic units cycling through the phones of the US English phone
// set (so every phone gets count / 69 or one more), reproducible from `seed`.
// Every cepstral row lies below `codebook_size`.
std::vector<FixtureUnit> MakeSyntheticUnits(int32_t count, uint32_t seed, uint16_t codebook_size = 32);

// `count` synthetic units of a Korean voice, cycling through the Korean phone
// codes (initials, their word-medial variants, vowels and the pronounced
// finals) with contexts of Korean phones and break codes, reproducible from
// `seed`.
std::vector<FixtureUnit> MakeSyntheticKoreanUnits(int32_t count, uint32_t seed, uint16_t codebook_size = 32);

}  // namespace qx::tools
