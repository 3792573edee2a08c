// Phone features: the class keys by which units are grouped and looked up.
// A phone context record (or a unit's feature key of the same layout) gives a
// phone class key; a phone class key and a half give a half-phone key. The
// keys are as long as the language table says (the core's own keys: 5 and 10
// bytes) and are held in arrays of the largest length a language may use,
// zero after the key. The classes come from the language's phone tables;
// without them every routine refuses (returns 0).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/runtime/language.h"

#include "core/unitdb/phone_context.h"

namespace qx {

// The longest phone class key and half-phone key a language may use.
inline constexpr size_t kMaxClassKeyLength = 7;
inline constexpr size_t kMaxHalfPhoneKeyLength = 11;

// The key lengths in force: the language table's, kept within 1 and the
// longest lengths above.
inline int32_t ClassKeyLength() {
  return std::clamp<int32_t>(CurrentLanguage().class_key_length, 1, static_cast<int32_t>(kMaxClassKeyLength));
}
inline int32_t HalfPhoneKeyLength() {
  return std::clamp<int32_t>(CurrentLanguage().half_phone_key_length, 1,
                             static_cast<int32_t>(kMaxHalfPhoneKeyLength));
}

}  // namespace qx

// key := left-context class of L, centre class of C, right-context class of R,
// the position code, the flags AND 0x20 (5 bytes; the rest of the array is
// left as it is). Returns 1 (0 without phone tables, key untouched).
int GetFeature_Phone(const PhoneContextEntry& entry, std::span<uint8_t, qx::kMaxClassKeyLength> key);

// From a phone class key (left, phone, right, position code, flags) builds the
// 10-byte half-phone key of half 1 (left half) or 2 (right half). Returns 1,
// or 0 for any other half or without phone tables (key untouched).
int GetFeature_Ph2HalfPhone(std::span<const uint8_t, qx::kMaxClassKeyLength> phoneKey,
                            std::span<uint8_t, qx::kMaxHalfPhoneKeyLength> key, int half);

// 1 when the phone C of the entry is not voiced, else 0 (0 without phone
// tables).
int CheckUnVoiced(const PhoneContextEntry& entry);
