// Writers of a voice's unit index: the part list "dblist.idx", each part's
// ".idx" file in the column layout ("ver.2013") or the old record layout, and
// the ".his" usage files. A voice builder describes its units once
// (`UnitIndexPart`) and writes every file from that description; all
// multi-byte fields are written little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx {

// One unit as the index files store it.
struct UnitIndexEntry {
  std::array<uint8_t, 7> feature_key{};  // the phone context layout
  uint8_t data_file = 0;                 // index into the part's data files
  uint32_t audio_offset = 0;             // compressed audio in the ".dat" file
  uint16_t left_samples = 0;
  uint16_t right_samples = 0;
  uint16_t compressed_length = 0;
  uint32_t pitch_mark_offset = 0;  // pitch marks in the ".upm" file
  uint8_t left_marks = 0;
  uint8_t right_marks = 0;
  // First, middle and last pitch period (half lengths in samples). The old
  // layout stores no separate values: they are the low bytes of the edge codes.
  std::array<uint8_t, 3> edge_values{};
  // Per edge: cepstral row (low 14 bits) and join-cost flag (top 2 bits).
  std::array<uint16_t, 3> edge_codes{};
  std::array<uint8_t, 3> a_values{};
  std::array<uint8_t, 3> b_values{};
  // Compared with the target by the target cost. The old layout stores no
  // separate value: it is the right-half mark count.
  uint8_t c_value = 0;
};

struct UnitIndexDataFile {
  std::string name;  // without ".dat" / ".upm"
  uint8_t flag = 0;  // stored, not read by the engine
};

struct UnitIndexPart {
  std::string name;  // as listed in "dblist.idx"; a ".idx" ending is dropped by the reader
  std::string kind;  // "GEN", "DOMAIN", "ABC", "NUM", "SYL", "NUM_SPLIT", "EXP", ...
  std::vector<UnitIndexDataFile> data_files;
  std::vector<UnitIndexEntry> units;
};

enum class UnitIndexLayout : uint8_t { kOld, kNew };

struct UnitIndexOptions {
  UnitIndexLayout layout = UnitIndexLayout::kNew;
  // New layout: bytes per fixed record (19 to 200; the fields take 19).
  uint16_t record_size = 19;
  // New layout: the version text of the head.
  std::string version = "ver.2013";
};

// "dblist.idx": the part count, then one "name kind" line per part.
std::string EncodeDbList(std::span<const UnitIndexPart> parts);

// One part's ".idx" file. False with a message when the part cannot be
// stored: a name or list too long for its field, a data-file index outside the
// part's list, a record size out of range, or (old layout) a unit whose value
// C or edge values differ from the bytes that layout stores them in.
bool EncodeUnitIndexFile(const UnitIndexPart& part, const UnitIndexOptions& options,
                         std::vector<uint8_t>* out, std::string* error);

// The feature keys of all units in voice order (the parts one after the
// other), as the engine holds them after loading: units of "EXP" parts carry
// bit 0x20 in key byte 6. The class files are built from these keys.
std::vector<std::array<uint8_t, 7>> VoiceFeatureKeys(std::span<const UnitIndexPart> parts);

// A ".his" usage file: the unit count, then each unit's two counters.
std::vector<uint8_t> EncodeUnitsHistory(std::span<const std::array<uint32_t, 2>> counters);

// How a written file ends: in the check-value trailer of its whole content
// (every data file the engine loads), of its name and length (unit audio),
// or as it is (the build date, usage counters: files the engine or a person
// may write).
enum class Seal : uint8_t { kContent, kNameAndLength, kNone };

// Writes bytes to a file, creating its folders, sealed as `seal` says (a
// voice's file bound to its voice's seal, when it is not 0). False with a
// message on failure.
bool WriteDataFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error,
                   Seal seal = Seal::kContent, uint64_t voice_seal = 0);

// Writes "<voice_folder>dblist.idx" and "<index_folder><name>.idx" for every
// part (folders end in '/'), and gives the seal these part files bind the
// voice's other files to (core/runtime/data_check.h) when `voice_seal` is not
// null.
bool WriteUnitIndexFiles(const std::string& voice_folder, const std::string& index_folder,
                         std::span<const UnitIndexPart> parts, const UnitIndexOptions& options,
                         std::string* error, uint64_t* voice_seal = nullptr);

}  // namespace qx
