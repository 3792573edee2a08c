// Writer of a whole voice from its units and models: every file a voice load
// reads ("dblist.idx", the part ".idx" files, "class.idx", "classhp.idx",
// "cepdist.tbl", the ".dat" and ".upm" files, the 17 prosody trees). The
// synthetic voices of the tests and the voices built from recorded speech
// go through it alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx::tools {

// One recorded unit.
struct VoiceUnit {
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

struct VoiceOptions {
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
};

// One prosody tree in the tree writer's text form (lib/tree_writer.h).
struct VoiceTree {
  std::string path;  // below the tree folder, without extension: "duration/vshort"
  std::string text;
};

// The voice's distance table and prosody trees.
struct VoiceModels {
  // The lower triangle of the codebook's distances, row after row:
  // codebook_size x (codebook_size + 1) / 2 values.
  std::vector<float> codebook_distances;
  std::vector<VoiceTree> trees;
};

// The names of the prosody trees below the tree folder: the duration trees
// by vowel type (short, long, diphthong, r-coloured) and consonant manner
// (stop, fricative, affricate, nasal and lateral, approximant), and the
// pitch pairs (scalar pitch class, vector of points) by the syllable's place:
// no break, major break, sentence end, question end.
inline constexpr const char* kDurationTreeNames[9] = {"vshort", "vlong", "vdi",  "vsch", "cstop",
                                                      "cfri",   "caff",  "cnas", "capp"};
inline constexpr const char* kPitchTreeNames[4][2] = {{"nbt", "nbf"}, {"bt", "bf"}, {"sbt", "sbf"}, {"qbt", "qbf"}};

// What the writer wrote, for tests that damage or remove single files.
struct VoiceFiles {
  std::string voice_folder;       // "<root>data-<key>/M16/"
  std::string unit_index_folder;  // voice folder + "mc_idx_tbl/"
  std::string data_folder;        // voice folder + "dat/"
  std::string tree_folder;        // voice folder + "ttsdata/tree3/"
  std::string dist_table;         // voice folder + "ttsdata/dist_tbl/cepdist.tbl"
  std::vector<std::string> part_names;
  std::vector<std::string> data_file_names;  // in data-file number order
  int64_t audio_bytes = 0;                   // compressed audio of all units
};

// Writes the voice "data-<voice_key>" below `root` (which ends in '/').
// False with a message when a unit cannot be stored (periods that do not add
// up to the samples, a compressed unit above 65535 bytes, a cepstral row
// outside the codebook, a data file or unit count beyond the index formats),
// when the distance values do not fit the codebook size, when a tree's text
// does not parse, or when a file cannot be written.
bool WriteVoice(const std::string& root, const std::string& voice_key, std::span<const VoiceUnit> units,
                const VoiceOptions& options, const VoiceModels& models, VoiceFiles* files, std::string* error);

}  // namespace qx::tools
