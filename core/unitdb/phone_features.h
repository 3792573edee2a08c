// Phone features: the class keys by which units are grouped and looked up.
// A phone context record (or a unit's feature key of the same layout) gives a
// 5-byte phone class key; a phone class key and a half give a 10-byte
// half-phone key. The classes come from the language's phone tables; without
// them every routine refuses (returns 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/unitdb/phone_context.h"

namespace qx {
inline constexpr size_t kPhoneClassKeyLength = 5;
inline constexpr size_t kHalfPhoneKeyLength = 10;
}  // namespace qx

// key := left-context class of L, centre class of C, right-context class of R,
// the position code, the flags AND 0x20. Returns 1 (0 without phone tables,
// key untouched).
int GetFeature_Phone(const PhoneContextEntry& entry, std::span<uint8_t, qx::kPhoneClassKeyLength> key);

// From a phone class key (left, phone, right, position code, flags) builds the
// half-phone key of half 1 (left half) or 2 (right half). Returns 1, or 0 for
// any other half or without phone tables (key untouched).
int GetFeature_Ph2HalfPhone(std::span<const uint8_t, qx::kPhoneClassKeyLength> phoneKey,
                            std::span<uint8_t, qx::kHalfPhoneKeyLength> key, int half);

// 1 when the phone C of the entry is not voiced, else 0 (0 without phone
// tables).
int CheckUnVoiced(const PhoneContextEntry& entry);
