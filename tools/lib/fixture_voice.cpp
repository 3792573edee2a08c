#include "lib/fixture_voice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <cstdio>
#include <deque>
#include <numbers>
#include <unordered_map>
#include <numeric>

#include "lang/eng/phone_set.h"
#include "lib/eng_analysis_fixture.h"
#include "lib/eng_preprocess_fixture.h"
#include "lib/phone_class_writer.h"
#include "lib/pitch_mark_writer.h"
#include "lib/tree_writer.h"
#include "lib/unit_audio_encoder.h"
#include "lib/unit_index_writer.h"

namespace qx::tools {
namespace {

constexpr int32_t kMaxDataFiles = 255;  // data-file numbers are one byte a unit
constexpr int32_t kCodebookDimensions = 12;

// ---------------------------------------------------------------------------
// Prosody trees: small hand-made trees of the widths and feature counts the
// voice load asks for.

std::string ScalarTree(int features, int feature, int threshold, int yes, int no) {
  return "tree features " + std::to_string(features) + "\n  feature " + std::to_string(feature) + " > " +
         std::to_string(threshold) + "\n    leaf " + std::to_string(yes) + "\n    leaf " + std::to_string(no) +
         "\n";
}

std::string PitchContourLeaf(int start, int step) {
  std::string leaf = "leaf";
  for (int i = 0; i < 12; ++i) {
    leaf += ' ';
    leaf += std::to_string(start + step * i);
  }
  return leaf;
}

std::string VectorPitchTree(int start, int step) {
  return "tree features 12\n  feature 11 > 2\n    " + PitchContourLeaf(start, step) + "\n    " +
         PitchContourLeaf(start + 20, step) + "\n";
}

struct TreeText {
  std::string path;  // below the tree folder, without extension
  std::string text;
};

std::vector<TreeText> ProsodyTreeTexts() {
  std::vector<TreeText> trees;
  // Duration trees (9 features; durations in milliseconds).
  const char* duration_names[] = {"vshort", "vlong", "vdi", "vsch", "cstop", "cfri", "caff", "cnas", "capp"};
  int base = 60;
  for (const char* name : duration_names) {
    trees.push_back({std::string("duration/") + name, ScalarTree(9, 2, 40, base + 30, base)});
    base += 5;
  }
  // Scalar pitch trees (11 features; pitch classes) and vector pitch trees
  // (12 features; twelve pitch points in hertz).
  const struct {
    const char* scalar;
    const char* vector;
    int start;
    int step;
  } pitch[] = {{"nbt", "nbf", 120, 1}, {"bt", "bf", 130, -2}, {"sbt", "sbf", 125, -4}, {"qbt", "qbf", 115, 5}};
  int pitch_class = 1;
  for (const auto& p : pitch) {
    trees.push_back({std::string("pitch/") + p.scalar, ScalarTree(11, 0, 3, pitch_class + 1, pitch_class)});
    trees.push_back({std::string("pitch/") + p.vector, VectorPitchTree(p.start, p.step)});
    ++pitch_class;
  }
  return trees;
}

// The Korean voice's trees: seven duration trees (6 features), four tone
// trees (6 features, the one of syllables inside a phrase 14) and four F0
// trees (22 features, twelve points).
std::string KoreanF0Tree(int start, int step) {
  return "tree features 22\n  feature 14 > 3\n    " + PitchContourLeaf(start, step) + "\n    " +
         PitchContourLeaf(start + 15, step) + "\n";
}

std::vector<TreeText> KoreanTreeTexts() {
  std::vector<TreeText> trees;
  const char* durations[] = {"pahyul", "pachal", "machal", "nasal", "glide", "mono", "di"};
  int base = 50;
  for (const char* name : durations) {
    trees.push_back({std::string("duration/") + name, ScalarTree(6, 5, 1, base + 20, base)});
    base += 10;
  }
  const struct {
    const char* tone;
    const char* f0;
    int features;
    int start;
    int step;
  } pitch[] = {{"b_tobi", "b_f0", 6, 140, -3}, {"sb_tobi", "sb_f0", 6, 130, -5},
               {"qb_tobi", "qb_f0", 6, 120, 6},  {"nb_tobi", "nb_f0", 14, 135, 1}};
  int tone = 1;
  for (const auto& p : pitch) {
    trees.push_back({std::string("pitch/") + p.tone, ScalarTree(p.features, 3, 1, tone + 1, tone)});
    trees.push_back({std::string("pitch/") + p.f0, KoreanF0Tree(p.start, p.step)});
    ++tone;
  }
  return trees;
}

bool WriteTree(const std::string& text, const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return WriteTreeFile(text, path, error);
}

// ---------------------------------------------------------------------------
// The cepstral codebook: `n` vectors spread over a few dimensions, and the
// lower triangle of their Euclidean distances.

std::vector<float> CodebookDistances(uint16_t n) {
  std::vector<std::array<float, kCodebookDimensions>> codebook(n);
  for (uint16_t i = 0; i < n; ++i) {
    for (int d = 0; d < kCodebookDimensions; ++d) {
      codebook[i][d] = static_cast<float>(std::sin(0.37 * (i + 1) * (d + 1)) * (1.0 + 0.1 * d));
    }
  }
  std::vector<float> values;
  values.reserve(static_cast<size_t>(n) * (n + 1) / 2);
  for (uint16_t i = 0; i < n; ++i) {
    for (uint16_t j = 0; j <= i; ++j) {
      float sum = 0.0f;
      for (int d = 0; d < kCodebookDimensions; ++d) {
        const float diff = codebook[i][d] - codebook[j][d];
        sum += diff * diff;
      }
      values.push_back(std::sqrt(sum));
    }
  }
  return values;
}

// ---------------------------------------------------------------------------
// Units into index entries, audio and pitch marks.

bool CheckUnit(const FixtureUnit& unit, size_t id, uint16_t codebook_size, std::string* error) {
  const std::string which = "unit " + std::to_string(id) + ": ";
  const size_t marks = unit.pitch_periods.size();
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
    if ((code & 0x3FFF) >= codebook_size) {
      *error = which + "cepstral row " + std::to_string(code & 0x3FFF) + " outside the codebook";
      return false;
    }
  }
  return true;
}

// The index entry of a unit whose audio and pitch marks were appended at the
// given offsets.
bool MakeEntry(const FixtureUnit& unit, uint8_t data_file, uint32_t audio_offset, size_t compressed,
               uint32_t pitch_mark_offset, UnitIndexEntry* entry, std::string* error) {
  const auto& periods = unit.pitch_periods;
  const size_t middle = unit.left_marks - 1u;
  const uint64_t left = std::accumulate(periods.begin(), periods.begin() + unit.left_marks, uint64_t{0});
  const uint64_t right = std::accumulate(periods.begin() + static_cast<std::ptrdiff_t>(middle), periods.end(),
                                         uint64_t{0});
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
  entry->c_value = entry->right_marks;
  for (int k = 0; k < 3; ++k) entry->edge_values[k] = static_cast<uint8_t>(entry->edge_codes[k] & 0xFF);
}

struct DataFileImage {
  std::vector<uint8_t> audio;
  std::vector<uint8_t> pitch_marks;
};

// Encoded waveforms by their samples: voices whose units share waveforms
// (lib/realistic_units.h) encode each one once. Holds at most kCapacity
// waveforms; beyond that every unit is encoded on its own.
class EncodedAudioCache {
 public:
  const std::vector<uint8_t>& Encode(const std::vector<int16_t>& samples) {
    const uint64_t hash = Hash(samples);
    const auto range = index_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
      if (entries_[it->second].samples == samples) return entries_[it->second].encoded;
    }
    if (entries_.size() >= kCapacity) {
      scratch_ = EncodeUnitAudio(samples);
      return scratch_;
    }
    entries_.push_back({samples, EncodeUnitAudio(samples)});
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
    for (const int16_t s : samples) h = (h ^ static_cast<uint16_t>(s)) * 1099511628211u;
    return h ^ samples.size();
  }
  std::deque<Entry> entries_;
  std::unordered_multimap<uint64_t, size_t> index_;
  std::vector<uint8_t> scratch_;
};

bool WritePart(const std::string& part_name, std::span<const FixtureUnit> units, size_t first_id,
               const FixtureVoiceOptions& options, UnitIndexPart* part, FixtureVoiceFiles* files,
               EncodedAudioCache* cache, std::string* error) {
  const size_t per_file = static_cast<size_t>(std::max(1, options.units_per_data_file));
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
    const size_t end = std::min(units.size(), (f + 1) * per_file);
    for (size_t i = f * per_file; i < end; ++i) {
      const FixtureUnit& unit = units[i];
      if (!CheckUnit(unit, first_id + i, options.codebook_size, error)) return false;
      const std::vector<uint8_t>& compressed = cache->Encode(unit.samples);
      if (image.audio.size() + compressed.size() > std::numeric_limits<uint32_t>::max()) {
        *error = "data file " + name + " passes 4 GiB";
        return false;
      }
      const auto audio_offset = static_cast<uint32_t>(image.audio.size());
      image.audio.insert(image.audio.end(), compressed.begin(), compressed.end());
      uint32_t mark_offset = 0;
      if (!AppendPitchMarks(unit.pitch_periods, &image.pitch_marks, &mark_offset, error)) return false;
      UnitIndexEntry entry;
      if (!MakeEntry(unit, static_cast<uint8_t>(f), audio_offset, compressed.size(), mark_offset, &entry,
                     error)) {
        return false;
      }
      if (!options.column_layout) FitOldLayout(&entry);
      part->units.push_back(entry);
    }
    files->audio_bytes += static_cast<int64_t>(image.audio.size());
    if (!WriteDataFile(files->data_folder + name + ".dat", image.audio, error) ||
        !WriteDataFile(files->data_folder + name + ".upm", image.pitch_marks, error)) {
      return false;
    }
    files->data_file_names.push_back(name);
  }
  return true;
}

}  // namespace

bool WriteFixtureVoice(const std::string& root, const std::string& voice_key, std::span<const FixtureUnit> units,
                       const FixtureVoiceOptions& options, FixtureVoiceFiles* files, std::string* error) {
  *files = FixtureVoiceFiles{};
  files->voice_folder = root + "data-" + voice_key + "/M16/";
  files->unit_index_folder = files->voice_folder + "mc_idx_tbl/";
  files->data_folder = files->voice_folder + "dat/";
  files->tree_folder = files->voice_folder + "ttsdata/tree3/";
  files->dist_table = files->voice_folder + "ttsdata/dist_tbl/cepdist.tbl";
  if (options.part_count < 1 || options.part_count > 30) {
    *error = "a voice has 1 to 30 parts";
    return false;
  }
  if (units.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 8)) {
    *error = "too many units";
    return false;
  }

  // Parts: contiguous ranges of the units, in order.
  const size_t part_count = static_cast<size_t>(options.part_count);
  std::vector<UnitIndexPart> parts(part_count);
  EncodedAudioCache cache;
  size_t first = 0;
  for (size_t p = 0; p < part_count; ++p) {
    const size_t size = units.size() / part_count + (p < units.size() % part_count ? 1 : 0);
    UnitIndexPart& part = parts[p];
    part.name = "part" + std::to_string(p);
    part.kind = p < options.part_kinds.size() ? options.part_kinds[p] : "GEN";
    if (!WritePart(part.name, units.subspan(first, size), first, options, &part, files, &cache, error)) return false;
    files->part_names.push_back(part.name);
    first += size;
  }

  UnitIndexOptions index_options;
  index_options.layout = options.column_layout ? UnitIndexLayout::kNew : UnitIndexLayout::kOld;
  if (!WriteUnitIndexFiles(files->voice_folder, files->unit_index_folder, parts, index_options, error)) {
    return false;
  }
  if (options.class_files && !WriteClassFiles(files->voice_folder, VoiceFeatureKeys(parts), error)) return false;

  if (options.usage_history) {
    uint32_t id = 0;
    for (const UnitIndexPart& part : parts) {
      std::vector<std::array<uint32_t, 2>> counters;
      for (size_t i = 0; i < part.units.size(); ++i, ++id) counters.push_back({id, 2 * id});
      if (!WriteDataFile(files->unit_index_folder + part.name + ".his", EncodeUnitsHistory(counters), error)) {
        return false;
      }
    }
  }

  std::vector<uint8_t> table;
  if (!EncodeDistTable(options.codebook_size, CodebookDistances(options.codebook_size), &table, error) ||
      !WriteDataFile(files->dist_table, table, error)) {
    return false;
  }
  for (const TreeText& tree : options.trees == FixtureTrees::kKorean ? KoreanTreeTexts() : ProsodyTreeTexts()) {
    if (!WriteTree(tree.text, files->tree_folder + tree.path + ".tree3", error)) return false;
  }
  return true;
}

bool WriteFixtureCommon(const std::string& root, const std::string& dict_folder, std::string* error) {
  const std::string date = "2026-12-14 fixture data\n";
  const std::string folder = root + "data-common/" + dict_folder;
  return WriteDataFile(root + "db_build.date", std::span(reinterpret_cast<const uint8_t*>(date.data()), date.size()),
                       error) &&
         WriteTree(ScalarTree(15, 0, 2, 600, 100), folder + "/engbi.tree3", error) &&
         WriteEngAnalysisData(folder, FixtureEngAnalysisData(), error) &&
         WriteEngPreprocessData(folder, FixtureEngPreprocessData(), error);
}

// ---------------------------------------------------------------------------
// Synthetic units.

namespace {

// A small linear congruential generator: reproducible on every platform.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  int32_t Between(int32_t lo, int32_t hi) {  // lo..hi inclusive
    return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }

 private:
  uint32_t state_;
};

bool IsVoiced(std::string_view phone) {
  constexpr std::string_view kUnvoiced[] = {"CH", "F", "HH", "K", "P", "S", "SH", "T", "TH"};
  return std::find(std::begin(kUnvoiced), std::end(kUnvoiced), phone) == std::end(kUnvoiced);
}

uint8_t ContextPhone(Random& random) {
  // Mostly phones, sometimes the phrase boundary.
  if (random.Between(0, 9) == 0) return eng::kBoundarySentenceEnd;
  return static_cast<uint8_t>(random.Between(1, eng::CMUPHONESETLEN));
}

// One period: a decaying resonance for voiced phones, noise for the others.
void AppendPeriod(uint16_t period, bool voiced, int32_t amplitude, double resonance, Random& random,
                  std::vector<int16_t>* samples) {
  for (uint16_t t = 0; t < period; ++t) {
    double value;
    if (voiced) {
      value = amplitude * std::exp(-3.0 * t / period) * std::sin(2.0 * std::numbers::pi * resonance * t / 16000.0);
    } else {
      value = (static_cast<double>(random.Next() % 2001) - 1000.0) * amplitude / 4000.0;
    }
    samples->push_back(static_cast<int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0))));
  }
}

uint8_t EnergyCode(std::span<const int16_t> period) {
  double sum = 0.0;
  for (const int16_t s : period) sum += static_cast<double>(s) * s;
  const double rms = period.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(period.size()));
  return static_cast<uint8_t>(std::min(255.0, rms / 64.0));
}

}  // namespace

namespace {

// The Korean phone codes of the synthetic units: initials, word-medial
// variants, vowels and the pronounced finals.
std::vector<uint8_t> KoreanPhones() {
  std::vector<uint8_t> phones;
  for (uint8_t c = 2; c <= 26; ++c) {
    if (c != 13) phones.push_back(c);
  }
  for (const uint8_t c : {35, 36, 37, 38, 39, 42, 43, 44, 45, 46, 47, 50, 51, 52, 53, 54, 55, 58, 59, 60, 61}) {
    phones.push_back(c);
  }
  for (const uint8_t c : {66, 69, 72, 73, 81, 83, 87}) phones.push_back(c);
  return phones;
}

bool IsKoreanVoiced(uint8_t code) {
  // Vowels, the sonorants and the word-medial ㄱ ㄷ ㄹ ㅂ ㅈ ㅎ.
  return (code >= 35 && code <= 61) || code == 4 || code == 7 || code == 8 || (code >= 21 && code <= 26) ||
         code == 69 || code == 73 || code == 81 || code == 87;
}

// One synthetic unit; `feature_key` gives its key after its periods are made.
FixtureUnit SyntheticUnit(Random& random, bool voiced, double resonance, int32_t phone_index, uint16_t rows,
                          const std::function<std::array<uint8_t, 7>()>& feature_key);

}  // namespace

std::vector<FixtureUnit> MakeSyntheticKoreanUnits(int32_t count, uint32_t seed, uint16_t codebook_size) {
  Random random(seed);
  const std::vector<uint8_t> phones = KoreanPhones();
  const auto phone_count = static_cast<int32_t>(phones.size());
  const auto context = [&] {
    // Mostly phones, sometimes a break code (96 to 102).
    if (random.Between(0, 7) == 0) return static_cast<uint8_t>(random.Between(96, 102));
    return phones[static_cast<size_t>(random.Between(0, phone_count - 1))];
  };
  std::vector<FixtureUnit> units;
  units.reserve(static_cast<size_t>(std::max(0, count)));
  const uint16_t rows = std::max<uint16_t>(1, codebook_size);
  for (int32_t id = 0; id < count; ++id) {
    const int32_t index = id % phone_count;
    const uint8_t code = phones[static_cast<size_t>(index)];
    units.push_back(SyntheticUnit(random, IsKoreanVoiced(code), 300.0 + 35.0 * index, index, rows, [&] {
      const int left = random.Between(0, 4);
      const int right = random.Between(0, 6);
      const auto position =
          static_cast<uint8_t>(right | left << 3 | (right != 0 ? 0x40 : 0) | (left != 0 ? 0x80 : 0));
      const uint8_t ll = context();
      const uint8_t l = context();
      const uint8_t r = context();
      const uint8_t rr = context();
      return std::array<uint8_t, 7>{ll, l, code, r, rr, position, 0};
    }));
  }
  return units;
}

namespace {

FixtureUnit SyntheticUnit(Random& random, bool voiced, double resonance, int32_t phone_index, uint16_t rows,
                          const std::function<std::array<uint8_t, 7>()>& feature_key) {
  FixtureUnit unit;
  const int32_t left_marks = random.Between(2, 5);
  const int32_t right_marks = random.Between(2, 5);
  const int32_t marks = left_marks + right_marks - 1;
  // Voiced: a pitch of 90 to 220 Hz drifting by a few samples a period;
  // unvoiced: 10 ms pseudo-periods.
  int32_t period = voiced ? 2 * (16000 / random.Between(90, 220) / 2) : 160;
  const int32_t amplitude = voiced ? random.Between(4000, 12000) : random.Between(500, 2000);
  for (int32_t k = 0; k < marks; ++k) {
    const auto p = static_cast<uint16_t>(std::clamp(period, 40, 500));
    unit.pitch_periods.push_back(p);
    AppendPeriod(p, voiced, amplitude, resonance, random, &unit.samples);
    if (voiced) period += 2 * random.Between(-2, 2);
  }
  unit.left_marks = static_cast<uint8_t>(left_marks);
  unit.feature_key = feature_key();
  unit.duration_code = static_cast<uint8_t>(std::min<size_t>(255, (unit.samples.size() + 25) / 50));
  // Edge periods: first, middle (shared by the halves) and last.
  const size_t edges[3] = {0, static_cast<size_t>(left_marks - 1), static_cast<size_t>(marks - 1)};
  for (int e = 0; e < 3; ++e) {
    const size_t k = edges[e];
    const size_t offset = std::accumulate(unit.pitch_periods.begin(),
                                          unit.pitch_periods.begin() + static_cast<std::ptrdiff_t>(k), size_t{0});
    const uint16_t p = unit.pitch_periods[k];
    unit.pitch_codes[e] = static_cast<uint8_t>(std::min(255, voiced ? 16000 / p : 0));
    unit.energy_codes[e] = EnergyCode(std::span(unit.samples).subspan(offset, p));
    unit.cepstral_codes[e] = static_cast<uint16_t>((phone_index * 7 + e * 3 + random.Between(0, 2)) % rows);
  }
  return unit;
}

}  // namespace

std::vector<FixtureUnit> MakeSyntheticUnits(int32_t count, uint32_t seed, uint16_t codebook_size) {
  Random random(seed);
  std::vector<FixtureUnit> units;
  units.reserve(static_cast<size_t>(std::max(0, count)));
  const uint16_t rows = std::max<uint16_t>(1, codebook_size);
  for (int32_t id = 0; id < count; ++id) {
    const int32_t phone_index = id % eng::CMUPHONESETLEN;
    const std::string_view phone = eng::CMUPHONESET[phone_index];
    units.push_back(SyntheticUnit(random, IsVoiced(phone), 300.0 + 40.0 * phone_index, phone_index, rows, [&] {
      const uint8_t ll = ContextPhone(random);
      const uint8_t l = ContextPhone(random);
      const uint8_t r = ContextPhone(random);
      const uint8_t rr = ContextPhone(random);
      return std::array<uint8_t, 7>{ll, l, static_cast<uint8_t>(phone_index + 1), r, rr,
                                    static_cast<uint8_t>(random.Next() & 0xFF), 0};
    }));
  }
  return units;
}

}  // namespace qx::tools
