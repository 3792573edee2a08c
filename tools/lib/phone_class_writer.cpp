/*
 * Groups a voice's units into classes by a key drawn from their seven feature bytes, orders the
 * classes by each half's key, and writes both results with the low byte first. A class is known by
 * its place in the list from BuildPhoneClasses, and the half-phone orders store those places, so
 * class.idx and classhp.idx must come from the same list. The keys come from CurrentUnitDbHooks,
 * so the language's hooks must be in place first. EncodeDistTable stands apart and packs a
 * triangular table of floats.
 */
#include "lib/phone_class_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>

#include "core/unitdb/phone_context.h"
#include "core/unitdb/phone_features.h"
#include "core/unitdb/unitdb_hooks.h"
#include "lib/unit_index_writer.h"

namespace qx {
namespace {

void PutU16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  // Low half first: 0x12345678 goes out as 78 56 34 12 on any host.
  PutU16(out, static_cast<uint16_t>(v));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

// The map yields the classes in ascending key order, and members ascend because units are visited
// in order, so equal input gives equal files. One unit without a key fails the whole build and
// leaves `classes` empty.
bool BuildPhoneClasses(std::span<const std::array<uint8_t, 7>> feature_keys,
                       std::vector<PhoneClassEntry>* classes) {
  classes->clear();
  std::map<PhoneClassKey, std::vector<uint32_t>> by_key;
  for (size_t u = 0; u < feature_keys.size(); ++u) {
    PhoneClassKey key{};
    if (CurrentUnitDbHooks().get_feature_phone(PhoneContextFromBytes(feature_keys[u]), key) != 1) return false;
    by_key[key].push_back(static_cast<uint32_t>(u));
  }
  for (auto& [key, members] : by_key) classes->push_back(PhoneClassEntry{key, std::move(members)});
  return true;
}

// Layout: unit count, class count, one byte of key length, all member counts, all keys, then all
// members. Two classes of 3 and 1 units with 4-byte keys take 9 + 4 + 8 + 16 = 37 bytes.
bool EncodeClassIndex(uint32_t unit_count, std::span<const PhoneClassEntry> classes,
                      std::vector<uint8_t>* out, std::string* error) {
  out->clear();
  for (const PhoneClassEntry& c : classes) {
    // Member counts are stored in 16 bits, where 65536 would turn into 0. Checking before the
    // first byte is written leaves `out` empty on failure.
    if (c.members.size() > 0xFFFF) {
      if (error != nullptr) *error = "a class holds more than 65535 units";
      return false;
    }
  }
  PutU32(out, unit_count);
  PutU32(out, static_cast<uint32_t>(classes.size()));
  const int32_t key_length = ClassKeyLength();
  out->push_back(static_cast<uint8_t>(key_length));
  for (const PhoneClassEntry& c : classes) PutU16(out, static_cast<uint16_t>(c.members.size()));
  for (const PhoneClassEntry& c : classes) out->insert(out->end(), c.key.begin(), c.key.begin() + key_length);
  for (const PhoneClassEntry& c : classes) {
    for (uint32_t unit : c.members) PutU32(out, unit);
  }
  return true;
}

bool BuildHalfPhoneOrders(std::span<const PhoneClassEntry> classes,
                          std::array<std::vector<uint32_t>, 2>* orders) {
  for (int h = 0; h < 2; ++h) {
    std::vector<std::pair<HalfPhoneKey, uint32_t>> keyed;
    for (size_t c = 0; c < classes.size(); ++c) {
      HalfPhoneKey key{};
      if (CurrentUnitDbHooks().get_feature_ph2_half_phone(classes[c].key, key, h + 1) != 1) return false;
      keyed.emplace_back(key, static_cast<uint32_t>(c));
    }
    // Equal keys fall back to the class index, which fixes their order: half keys 7, 3, 7 give the
    // order 1, 0, 2.
    std::sort(keyed.begin(), keyed.end());
    (*orders)[h].clear();
    for (const auto& [key, index] : keyed) (*orders)[h].push_back(index);
  }
  return true;
}

// Each order is preceded by its own count, so three classes take 2 * (4 + 12) = 32 bytes.
std::vector<uint8_t> EncodeHalfPhoneClassIndex(std::span<const uint32_t> left,
                                               std::span<const uint32_t> right) {
  std::vector<uint8_t> out;
  for (std::span<const uint32_t> order : {left, right}) {
    PutU32(&out, static_cast<uint32_t>(order.size()));
    for (uint32_t index : order) PutU32(&out, index);
  }
  return out;
}

bool EncodeDistTable(uint16_t n, std::span<const float> values, std::vector<uint8_t>* out,
                     std::string* error) {
  out->clear();
  // One triangle with its diagonal: 3 rows need 3 * 4 / 2 = 6 values. The product is taken in
  // size_t because 65535 * 65536 does not fit an int.
  const size_t expected = size_t{n} * (size_t{n} + 1) / 2;
  if (values.size() != expected) {
    if (error != nullptr) {
      *error = "a table of " + std::to_string(n) + " rows holds " + std::to_string(expected) +
               " values, not " + std::to_string(values.size());
    }
    return false;
  }
  PutU16(out, n);
  for (float value : values) PutU32(out, std::bit_cast<uint32_t>(value));
  return true;
}

// File names are appended directly, so `voice_folder` must end with a separator.
bool WriteClassFiles(const std::string& voice_folder,
                     std::span<const std::array<uint8_t, 7>> feature_keys, std::string* error,
                     uint64_t voice_seal) {
  std::vector<PhoneClassEntry> classes;
  std::array<std::vector<uint32_t>, 2> orders;
  if (!BuildPhoneClasses(feature_keys, &classes) || !BuildHalfPhoneOrders(classes, &orders)) {
    if (error != nullptr) *error = "the language has no phone features to build classes with";
    return false;
  }
  std::vector<uint8_t> class_file;
  if (!EncodeClassIndex(static_cast<uint32_t>(feature_keys.size()), classes, &class_file, error))
    return false;
  // classhp.idx is written only once class.idx has succeeded; if the second write fails, the first
  // file stays.
  return WriteDataFile(voice_folder + "class.idx", class_file, error, Seal::kContent, voice_seal) &&
         WriteDataFile(voice_folder + "classhp.idx", EncodeHalfPhoneClassIndex(orders[0], orders[1]), error,
                       Seal::kContent, voice_seal);
}

}  // namespace qx
