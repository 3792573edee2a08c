/*
 * Builds a complete voice folder from units held in memory. The units are split into parts, and
 * each part's units are checked, encoded and appended to data-file images while their index
 * entries record the offsets. The images stay in memory because their trailers need the voice's
 * seal, which comes from writing the unit index first. Data files, class files, usage counters,
 * the distance table and the trees follow in that order. A failure ends the work with a message
 * and leaves the files already written in place.
 */
#include "lib/voice_writer.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "lib/phone_class_writer.h"
#include "lib/pitch_mark_writer.h"
#include "lib/tree_writer.h"
#include "lib/unit_audio_encoder.h"
#include "lib/unit_index_writer.h"

namespace qx::tools {
namespace {

constexpr int32_t kMaxDataFiles = 255;  // data-file numbers are one byte a unit

// Checks what MakeEntry takes for granted, above all that left_marks is at least 1 and within the
// periods. The id serves just for the message.
bool CheckUnit(const VoiceUnit& unit, size_t id, uint16_t codebook_size, std::string* error) {
  const std::string which = "unit " + std::to_string(id) + ": ";
  const size_t marks = unit.pitch_periods.size();
  // The two halves share the middle period, so the right half has marks - left_marks + 1 of them:
  // 5 periods with left_marks 3 give 3 and 3. That count must fit one byte. A unit without periods
  // fails here as well.
  if (unit.left_marks == 0 || unit.left_marks > marks || marks - unit.left_marks + 1 > 255) {
    *error = which + "the halves' pitch-mark counts do not fit the periods";
    return false;
  }
  const uint64_t total = std::accumulate(unit.pitch_periods.begin(), unit.pitch_periods.end(), uint64_t{0});
  if (total != unit.samples.size()) {
    *error = which + "the pitch periods do not add up to the samples";
    return false;
  }
  for (const uint16_t code : unit.cepstral_codes) {
    // The low 14 bits are the row. The top 2 bits are a flag and do not take part in the range
    // check.
    if ((code & 0x3FFF) >= codebook_size) {
      *error = which + "cepstral row " + std::to_string(code & 0x3FFF) + " outside the codebook";
      return false;
    }
  }
  return true;
}

// The index entry of a unit whose audio and pitch marks were appended at the
// given offsets.
bool MakeEntry(const VoiceUnit& unit, uint8_t data_file, uint32_t audio_offset, size_t compressed,
               uint32_t pitch_mark_offset, UnitIndexEntry* entry, std::string* error) {
  const auto& periods = unit.pitch_periods;
  // The last period of the left half is also the first of the right half. CheckUnit must have run,
  // or a left_marks of 0 would give no valid index.
  const size_t middle = unit.left_marks - 1u;
  // The middle period counts in both sums. Periods 80, 90, 100, 90, 80 with left_marks 3 give 270
  // and 270, which is 100 more than the unit's 440 samples.
  const uint64_t left = std::accumulate(periods.begin(), periods.begin() + unit.left_marks, uint64_t{0});
  const uint64_t right = std::accumulate(periods.begin() + static_cast<std::ptrdiff_t>(middle), periods.end(),
                                         uint64_t{0});
  // All three go into 16-bit fields, so larger values are refused before the casts below.
  if (left > 65535 || right > 65535 || compressed > 65535 || compressed == 0) {
    *error = "a unit's halves or its compressed audio pass 65535";
    return false;
  }
  entry->feature_key = unit.feature_key;
  entry->data_file = data_file;
  entry->audio_offset = audio_offset;
  entry->left_samples = static_cast<uint16_t>(left);
  entry->right_samples = static_cast<uint16_t>(right);
  entry->compressed_length = static_cast<uint16_t>(compressed);
  entry->pitch_mark_offset = pitch_mark_offset;
  entry->left_marks = unit.left_marks;
  entry->right_marks = static_cast<uint8_t>(periods.size() - middle);
  // Half lengths of the first, middle and last period: a period of 160 samples is stored as 80.
  entry->edge_values = {static_cast<uint8_t>(periods.front() / 2), static_cast<uint8_t>(periods[middle] / 2),
                        static_cast<uint8_t>(periods.back() / 2)};
  entry->edge_codes = unit.cepstral_codes;
  entry->a_values = unit.energy_codes;
  entry->b_values = unit.pitch_codes;
  entry->c_value = unit.duration_code;
  return true;
}

// The old layout keeps no separate C and edge values: C is the right-half
// mark count and the edge values are the low bytes of the edge codes.
void FitOldLayout(UnitIndexEntry* entry) {
  // Needs right_marks and edge_codes, so it runs after MakeEntry. It replaces the unit's own
  // duration code and half periods, without which EncodeUnitIndexFile would refuse the unit in the
  // old layout.
  entry->c_value = entry->right_marks;
  for (int k = 0; k < 3; ++k) entry->edge_values[k] = static_cast<uint8_t>(entry->edge_codes[k] & 0xFF);
}

// The contents of one ".dat" and ".upm" pair before their trailers. The offsets in the index
// entries count from the start of these buffers.
struct DataFileImage {
  std::string name;
  std::vector<uint8_t> audio;
  std::vector<uint8_t> pitch_marks;
};

// Encoded waveforms by their samples: voices whose units share waveforms
// (lib/realistic_units.h) encode each one once. Holds at most kCapacity
// waveforms; beyond that every unit is encoded on its own.
class EncodedAudioCache {
 public:
  // The result may refer to scratch_, which the next uncached waveform overwrites once the cache
  // is full, so a caller must be done with it before calling again.
  const std::vector<uint8_t>& Encode(const std::vector<int16_t>& samples) {
    const uint64_t hash = Hash(samples);
    const auto range = index_.equal_range(hash);
    // Equal hashes only name candidates. The samples themselves are compared, so two waveforms
    // with the same hash are never mixed up, and the multimap can keep both.
    for (auto it = range.first; it != range.second; ++it) {
      if (entries_[it->second].samples == samples) return entries_[it->second].encoded;
    }
    // A full cache still answers for the waveforms it holds; nothing is evicted.
    if (entries_.size() >= kCapacity) {
      scratch_ = EncodeUnitAudio(samples);
      return scratch_;
    }
    entries_.push_back({samples, EncodeUnitAudio(samples)});
    // Entries are never removed or moved to another position, so the stored index stays right.
    index_.emplace(hash, entries_.size() - 1);
    return entries_.back().encoded;
  }

 private:
  static constexpr size_t kCapacity = 4096;
  struct Entry {
    std::vector<int16_t> samples;
    std::vector<uint8_t> encoded;
  };
  static uint64_t Hash(const std::vector<int16_t>& samples) {
    uint64_t h = 1469598103934665603u;
    // The cast to 16 bits keeps a negative sample from being sign-extended over the whole 64-bit
    // hash.
    for (const int16_t s : samples) h = (h ^ static_cast<uint16_t>(s)) * 1099511628211u;
    return h ^ samples.size();
  }
  // A deque keeps references to its elements valid when more are added at the end, which the
  // references handed out by Encode rely on. A vector would move its entries as it grows.
  std::deque<Entry> entries_;
  std::unordered_multimap<uint64_t, size_t> index_;
  std::vector<uint8_t> scratch_;
};

// Lays out a part's units in its data files, kept in `images` until the
// unit index gives the seal they are sealed with.
bool LayOutPart(const std::string& part_name, std::span<const VoiceUnit> units, size_t first_id,
                const VoiceOptions& options, UnitIndexPart* part, std::vector<DataFileImage>* images,
                EncodedAudioCache* cache, std::string* error) {
  // At least 1, so an option of 0 or less cannot lead to a division by zero.
  const size_t per_file = static_cast<size_t>(std::max(1, options.units_per_data_file));
  // Rounded up: 250 units at 100 a file need (250 + 99) / 100 = 3 files. An empty part still gets
  // one, empty, data file.
  const size_t file_count = std::max<size_t>(1, (units.size() + per_file - 1) / per_file);
  if (file_count > static_cast<size_t>(kMaxDataFiles)) {
    *error = "part " + part_name + " needs more data files than a part can name";
    return false;
  }
  for (size_t f = 0; f < file_count; ++f) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%03zu", f);
    const std::string name = part_name + suffix;
    part->data_files.push_back({name, 0});
    DataFileImage image;
    image.name = name;
    // The last file may be shorter: the third of 250 units at 100 a file covers units 200 to 249.
    const size_t end = std::min(units.size(), (f + 1) * per_file);
    for (size_t i = f * per_file; i < end; ++i) {
      const VoiceUnit& unit = units[i];
      // The message gives the unit's number in the whole voice, not in the part.
      if (!CheckUnit(unit, first_id + i, options.codebook_size, error)) return false;
      const std::vector<uint8_t>& compressed = cache->Encode(unit.samples);
      // Offsets in the index are 32-bit, so the image must not outgrow them.
      if (image.audio.size() + compressed.size() > std::numeric_limits<uint32_t>::max()) {
        *error = "data file " + name + " passes 4 GiB";
        return false;
      }
      // Taken before the append, so it points at the unit's first byte. A waveform found in the
      // cache is still appended again for each unit: the cache saves encoding time, not file size.
      const auto audio_offset = static_cast<uint32_t>(image.audio.size());
      image.audio.insert(image.audio.end(), compressed.begin(), compressed.end());
      uint32_t mark_offset = 0;
      if (!AppendPitchMarks(unit.pitch_periods, &image.pitch_marks, &mark_offset, error)) return false;
      UnitIndexEntry entry;
      if (!MakeEntry(unit, static_cast<uint8_t>(f), audio_offset, compressed.size(), mark_offset, &entry,
                     error)) {
        return false;
      }
      // Must come before the entry is copied into the part.
      if (!options.column_layout) FitOldLayout(&entry);
      part->units.push_back(entry);
    }
    images->push_back(std::move(image));
  }
  return true;
}

// Writes the data files' unit audio and pitch marks, bound to the voice.
bool WriteDataFiles(const std::vector<DataFileImage>& images, uint64_t voice_seal, VoiceFiles* files,
                    std::string* error) {
  for (const DataFileImage& image : images) {
    // Counts the compressed audio alone, without the trailer WriteDataFile adds.
    files->audio_bytes += static_cast<int64_t>(image.audio.size());
    if (!WriteDataFile(files->data_folder + image.name + ".dat", image.audio, error, Seal::kNameAndLength,
                       voice_seal) ||
        !WriteDataFile(files->data_folder + image.name + ".upm", image.pitch_marks, error, Seal::kContent,
                       voice_seal)) {
      return false;
    }
    // Listed only once both files of the pair are written.
    files->data_file_names.push_back(image.name);
  }
  return true;
}

}  // namespace

// Both files and error must be non-null, as they are written through directly. The root is joined
// as plain text, so it has to end in '/' when it names a folder. After a failure, files holds what
// was filled in up to that point.
bool WriteVoice(const std::string& root, const std::string& voice_key, std::span<const VoiceUnit> units,
                const VoiceOptions& options, const VoiceModels& models, VoiceFiles* files, std::string* error) {
  *files = VoiceFiles{};
  files->voice_folder = root + "data-" + voice_key + "/M16/";
  files->unit_index_folder = files->voice_folder + "mc_idx_tbl/";
  files->data_folder = files->voice_folder + "dat/";
  files->tree_folder = files->voice_folder + "ttsdata/tree3/";
  files->dist_table = files->voice_folder + "ttsdata/dist_tbl/cepdist.tbl";
  if (options.part_count < 1 || options.part_count > 30) {
    *error = "a voice has 1 to 30 parts";
    return false;
  }
  // The limit is 268435455 units, which also keeps the doubled unit number in the usage counters
  // within 32 bits.
  if (units.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 8)) {
    *error = "too many units";
    return false;
  }

  // Parts: contiguous ranges of the units, in order.
  const size_t part_count = static_cast<size_t>(options.part_count);
  std::vector<UnitIndexPart> parts(part_count);
  // One cache for the whole voice, so a waveform that returns in a later part can be reused too.
  EncodedAudioCache cache;
  std::vector<DataFileImage> images;
  size_t first = 0;
  for (size_t p = 0; p < part_count; ++p) {
    // The remainder goes to the first parts, one unit each: 10 units in 3 parts give 4, 3 and 3.
    // With fewer units than parts the last ones stay empty.
    const size_t size = units.size() / part_count + (p < units.size() % part_count ? 1 : 0);
    UnitIndexPart& part = parts[p];
    part.name = "part" + std::to_string(p);
    part.kind = p < options.part_kinds.size() ? options.part_kinds[p] : "GEN";
    if (!LayOutPart(part.name, units.subspan(first, size), first, options, &part, &images, &cache, error)) {
      return false;
    }
    files->part_names.push_back(part.name);
    first += size;
  }

  UnitIndexOptions index_options;
  index_options.layout = options.column_layout ? UnitIndexLayout::kNew : UnitIndexLayout::kOld;
  // The unit index first: every other file of the voice is bound to the seal
  // it gives.
  uint64_t voice_seal = 0;
  // The order matters: the first call sets voice_seal, and the second, which runs only if that
  // succeeded, passes it on.
  if (!WriteUnitIndexFiles(files->voice_folder, files->unit_index_folder, parts, index_options, error,
                           &voice_seal) ||
      !WriteDataFiles(images, voice_seal, files, error)) {
    return false;
  }
  if (options.class_files && !WriteClassFiles(files->voice_folder, VoiceFeatureKeys(parts), error, voice_seal)) {
    return false;
  }

  if (options.usage_history) {
    uint32_t id = 0;
    for (const UnitIndexPart& part : parts) {
      std::vector<std::array<uint32_t, 2>> counters;
      // The id runs on across the parts, so the counters follow the voice-wide unit number: unit 4
      // gets 4 and 8.
      for (size_t i = 0; i < part.units.size(); ++i, ++id) counters.push_back({id, 2 * id});
      if (!WriteDataFile(files->unit_index_folder + part.name + ".his", EncodeUnitsHistory(counters), error,
                         Seal::kNone)) {
        return false;
      }
    }
  }

  std::vector<uint8_t> table;
  if (!EncodeDistTable(options.codebook_size, models.codebook_distances, &table, error) ||
      !WriteDataFile(files->dist_table, table, error, Seal::kContent, voice_seal)) {
    return false;
  }
  // A tree's path may contain folders of its own, so the parent is created for each tree. The
  // result of that is not looked at; WriteTreeFile decides success.
  for (const VoiceTree& tree : models.trees) {
    const std::string path = files->tree_folder + tree.path + ".tree3";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!WriteTreeFile(tree.text, path, error, voice_seal)) {
      *error = tree.path + ": " + *error;
      return false;
    }
  }
  return true;
}

}  // namespace qx::tools
