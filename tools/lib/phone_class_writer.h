// Writers of a voice's class files: the phone-class table "class.idx", the
// half-phone class orders "classhp.idx" and the cepstral distance table
// "cepdist.tbl", with the builders that derive classes and orders from the
// units' feature keys through the language's phone features. All multi-byte
// fields are written little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/unitdb/phone_class.h"

namespace qx {

struct PhoneClassEntry {
  PhoneClassKey key{};
  std::vector<uint32_t> members;  // unit ids, ascending
  bool operator==(const PhoneClassEntry&) const = default;
};

// The phone classes of units given by their 7-byte feature keys: one class
// per distinct class key, in ascending key order, members ascending. False
// when a key cannot be formed (no phone tables in the language).
bool BuildPhoneClasses(std::span<const std::array<uint8_t, 7>> feature_keys,
                       std::vector<PhoneClassEntry>* classes);

// "class.idx". False with a message when a class holds more than 65535 units
// (the file stores 16-bit member counts).
bool EncodeClassIndex(uint32_t unit_count, std::span<const PhoneClassEntry> classes,
                      std::vector<uint8_t>* out, std::string* error);

// Both half-phone orders (left [0], right [1]) of the classes: class indexes
// ordered by half-phone key, equal keys by class index. False when a key cannot
// be formed.
bool BuildHalfPhoneOrders(std::span<const PhoneClassEntry> classes,
                          std::array<std::vector<uint32_t>, 2>* orders);

// "classhp.idx": for the left and then the right half, the count and the
// class indexes.
std::vector<uint8_t> EncodeHalfPhoneClassIndex(std::span<const uint32_t> left,
                                               std::span<const uint32_t> right);

// "cepdist.tbl": n, then the n(n+1)/2 values of the lower triangle row after
// row. False with a message when the value count does not match n.
bool EncodeDistTable(uint16_t n, std::span<const float> values, std::vector<uint8_t>* out,
                     std::string* error);

// Builds the classes and half-phone orders of the units (feature keys in
// voice order, as VoiceFeatureKeys gives them) and writes
// "<voice_folder>class.idx" and "<voice_folder>classhp.idx", sealed with the
// voice's seal (WriteUnitIndexFiles gives it).
bool WriteClassFiles(const std::string& voice_folder,
                     std::span<const std::array<uint8_t, 7>> feature_keys, std::string* error,
                     uint64_t voice_seal = 0);

}  // namespace qx
