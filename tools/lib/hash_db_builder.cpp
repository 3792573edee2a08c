#include "lib/hash_db_builder.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <string_view>
#include <unordered_set>

#include "core/dict/lookup_hash.h"
#include "lib/perfect_hash.h"
#include "lib/data_seal.h"
#include "lib/tool_files.h"

namespace qx {
namespace {

constexpr uint32_t kLongestRecord = 200;
// The reader combines through the scramble table from this bucket count up.
constexpr uint32_t kScrambledBucketCount = 4096;
// Up to this many keys the lookup form combines `a` with the tab value itself.
constexpr uint32_t kDirectTabKeyLimit = 256;
constexpr uint32_t kDisplacementCount = 256;
constexpr int kSaltsPerShape = 16;
constexpr int kShapeGrowths = 4;
constexpr uint8_t kChecksumType = 1;
constexpr uint8_t kLookupType = 0;

void AppendByte(std::string& out, uint8_t value) { out.push_back(static_cast<char>(value)); }
void AppendWord(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) AppendByte(out, static_cast<uint8_t>(value >> shift));
}

// The parameters of one attempt.
struct Shape {
  HashDbHashKind kind;
  uint32_t a_size;
  uint32_t a_shift;
  uint32_t b_size;
  bool scrambled;  // tab values pick scramble values (else they are XORed in directly)
};

// A small deterministic generator for the scramble values.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// The pair of a key under a shape and salt, computed as the reader does.
PerfectHashPair PairOf(const Shape& shape, uint32_t salt, std::string_view key) {
  const auto* const bytes = reinterpret_cast<const uint8_t*>(key.data());
  const auto length = static_cast<uint32_t>(key.size());
  if (shape.kind == HashDbHashKind::kChecksum) {
    uint32_t state[8];
    std::fill(std::begin(state), std::end(state), salt);
    checksum(bytes, length, state);
    return {state[0] & (shape.a_size - 1), state[1] & (shape.b_size - 1)};
  }
  const uint32_t h = lookup(bytes, length, salt);
  return {h >> (shape.a_shift & 31), h & (shape.b_size - 1)};
}

// A key's slot is a XOR a displacement, and it must fall below the key count.
// With `a` below the largest power of two not above the key count, a
// displacement sends a whole bucket into the lower block of slots, which is
// all in range, or into the upper one, which is in range up to the key
// count; so no displacement is lost to a bucket whose keys straddle blocks.
Shape FirstShape(HashDbHashKind kind, uint32_t key_count) {
  // The lookup form needs an a-size of 2 or more: it takes `a` as the hash
  // shifted right by 32 - log2(a-size), and the reader shifts by at most 31.
  const uint32_t a_size =
      std::bit_floor(std::max<uint32_t>(key_count, kind == HashDbHashKind::kLookup ? 2 : 1));
  const uint32_t a_shift = 32 - static_cast<uint32_t>(std::countr_zero(a_size));
  const uint32_t b_size = std::bit_ceil(std::max<uint32_t>(key_count / 2, 1));
  if (kind == HashDbHashKind::kChecksum) return {kind, a_size, a_shift, b_size, true};
  if (key_count <= kDirectTabKeyLimit) return {kind, a_size, a_shift, b_size, false};
  return {kind, a_size, a_shift, std::max(b_size, kScrambledBucketCount), true};
}

// The values a tab entry selects: itself in the direct form, else scramble
// values spread over the slots below the key count's power of two.
std::vector<uint32_t> Displacements(const Shape& shape, uint32_t key_count, uint32_t salt) {
  std::vector<uint32_t> values(kDisplacementCount);
  if (!shape.scrambled) {
    for (uint32_t i = 0; i < kDisplacementCount; ++i) values[i] = i;
    return values;
  }
  const uint32_t slot_mask = std::bit_ceil(std::max<uint32_t>(key_count, 1)) - 1;
  uint64_t state = salt;
  values[0] = 0;
  for (uint32_t i = 1; i < kDisplacementCount; ++i) {
    values[i] = static_cast<uint32_t>(SplitMix(state)) & slot_mask;
  }
  return values;
}

bool CheckEntries(std::span<const HashDbEntry> entries, std::string& error) {
  std::unordered_set<std::string_view> keys;
  keys.reserve(entries.size());
  for (const HashDbEntry& entry : entries) {
    if (entry.key.empty()) {
      error = "empty key";
    } else if (entry.key.find('\0') != std::string::npos) {
      error = "key contains a NUL byte: " + entry.key;
    } else if (entry.record.find('\0') != std::string::npos) {
      error = "record contains a NUL byte for key: " + entry.key;
    } else if (entry.key.size() + entry.record.size() + 2 > kLongestRecord) {
      error = "key and record longer than 198 bytes: " + entry.key;
    } else if (!keys.insert(entry.key).second) {
      error = "duplicate key: " + entry.key;
    }
    if (!error.empty()) return false;
  }
  return true;
}

void LayOut(std::span<const HashDbEntry> entries, const Shape& shape, uint32_t salt,
            std::span<const uint32_t> displacements, const std::vector<uint8_t>& tab,
            const HashDbBuildOptions& options, HashDbImage& image, HashDbShape* report) {
  const auto key_count = static_cast<uint32_t>(entries.size());
  // The lookup form with a range below 2 puts its one key in slot 0.
  const bool single_slot = shape.kind == HashDbHashKind::kLookup && key_count < 2;
  std::vector<uint32_t> key_of_slot(key_count);
  for (uint32_t i = 0; i < key_count; ++i) {
    const PerfectHashPair pair = PairOf(shape, salt, entries[i].key);
    key_of_slot[single_slot ? 0 : pair.a ^ displacements[tab[pair.b]]] = i;
  }
  image = HashDbImage{};
  uint32_t longest = 0;
  std::vector<uint32_t> offsets(key_count);
  for (uint32_t slot = 0; slot < key_count; ++slot) {
    const HashDbEntry& entry = entries[key_of_slot[slot]];
    offsets[slot] = static_cast<uint32_t>(image.dictionary.size());
    image.dictionary += entry.key;
    image.dictionary += '\0';
    image.dictionary += entry.record;
    image.dictionary += '\0';
    longest = std::max(longest, static_cast<uint32_t>(entry.key.size() + entry.record.size() + 2));
    AppendByte(image.key_check, static_cast<uint8_t>(entry.key.size()));
    AppendByte(image.key_check, static_cast<uint8_t>(entry.key[0]));
  }
  AppendWord(image.index, longest);
  for (uint32_t offset : offsets) AppendWord(image.index, offset);

  std::string& params = image.parameters;
  if (options.nlp_prefix) params = "NLP";
  AppendByte(params, shape.kind == HashDbHashKind::kChecksum ? kChecksumType : kLookupType);
  AppendWord(params, salt);
  AppendWord(params, shape.a_size);
  AppendWord(params, shape.a_shift);
  AppendWord(params, shape.b_size);
  AppendWord(params, key_count);  // range: the hash is minimal
  AppendWord(params, key_count);
  const uint32_t scramble_count = shape.scrambled ? kDisplacementCount : 0;
  AppendWord(params, scramble_count);
  for (uint32_t i = 0; i < scramble_count; ++i) AppendWord(params, displacements[i]);
  AppendWord(params, static_cast<uint32_t>(tab.size()));
  for (uint8_t value : tab) AppendByte(params, value);

  if (report != nullptr) {
    *report = {.kind = shape.kind,
               .salt = salt,
               .a_size = shape.a_size,
               .a_shift = shape.a_shift,
               .b_size = shape.b_size,
               .range = key_count,
               .scramble_count = scramble_count,
               .longest_record = longest};
  }
}

}  // namespace

bool BuildHashDb(std::span<const HashDbEntry> entries, const HashDbBuildOptions& options,
                 HashDbImage& image, std::string& error, HashDbShape* shape_report) {
  error.clear();
  if (!CheckEntries(entries, error)) return false;
  if (entries.size() >= (1u << 27)) {
    error = "too many keys";
    return false;
  }
  const auto key_count = static_cast<uint32_t>(entries.size());
  Shape shape = FirstShape(options.kind, key_count);
  // In the lookup form a range below 2 hashes every key to slot 0.
  if (options.kind == HashDbHashKind::kLookup && key_count < 2) {
    const std::vector<uint8_t> tab(1, 0);
    shape.b_size = 1;
    LayOut(entries, shape, options.first_salt, Displacements(shape, key_count, 0), tab, options,
           image, shape_report);
    return true;
  }
  std::vector<PerfectHashPair> pairs(key_count);
  uint32_t salt = options.first_salt;
  bool only_inseparable = true;
  for (int growth = 0; growth < kShapeGrowths; ++growth) {
    for (int attempt = 0; attempt < kSaltsPerShape; ++attempt, ++salt) {
      for (uint32_t i = 0; i < key_count; ++i) pairs[i] = PairOf(shape, salt, entries[i].key);
      const std::vector<uint32_t> displacements = Displacements(shape, key_count, salt);
      std::vector<uint8_t> tab;
      const PlaceResult result =
          PlacePerfectHash(pairs, shape.a_size, shape.b_size, displacements, tab);
      if (result == PlaceResult::kPlaced) {
        LayOut(entries, shape, salt, displacements, tab, options, image, shape_report);
        return true;
      }
      only_inseparable = only_inseparable && result == PlaceResult::kInseparable;
    }
    // More buckets make every bucket easier to place; the direct form stays
    // below the scramble threshold.
    if (shape.scrambled || shape.b_size * 2 < kScrambledBucketCount) shape.b_size *= 2;
  }
  error = "no perfect hash found for these keys";
  if (options.kind == HashDbHashKind::kLookup && only_inseparable) {
    error +=
        " (the 32-bit lookup hash gives two keys the same value under every salt tried;"
        " the checksum hash separates larger key sets)";
  }
  return false;
}

bool WriteHashDb(const HashDbImage& image, const std::string& folder, const HashDbFileNames& names,
                 std::string& error) {
  const std::pair<const char*, const std::string*> files[] = {
      {names.dictionary, &image.dictionary},
      {names.index, &image.index},
      {names.key_check, &image.key_check},
      {names.parameters, &image.parameters},
  };
  for (const auto& [name, bytes] : files) {
    if (name == nullptr) {
      error = "missing file name";
      return false;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    if (!tools::WriteWholeFile(path.string(), tools::WithCheckTrailer(name, *bytes), &error)) return false;
  }
  return true;
}

bool ParseHashDbEntries(const std::string& text, std::vector<HashDbEntry>& entries,
                        std::string& error) {
  entries.clear();
  size_t line_number = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) {
      error = "line " + std::to_string(line_number) +
              (tab == 0 ? ": empty key" : ": no TAB between key and record");
      return false;
    }
    entries.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  }
  return true;
}

}  // namespace qx
