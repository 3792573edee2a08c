// The phone context record: one per phone of a sentence, and the same 7-byte
// layout is the feature key every database unit carries, so targets and units
// compare byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

struct PhoneContextEntry {
  uint8_t LL;        // phone two to the left
  uint8_t L;         // phone to the left
  uint8_t C;         // the phone itself
  uint8_t R;         // phone to the right
  uint8_t RR;        // phone two to the right
  uint8_t position;  // position code (see the accessors below)
  uint8_t flags;     // kPhoneContextEmotion for expressive speech, else 0
};

static_assert(sizeof(PhoneContextEntry) == 7);
static_assert(std::is_standard_layout_v<PhoneContextEntry> &&
              std::is_trivially_copyable_v<PhoneContextEntry>);
static_assert(offsetof(PhoneContextEntry, position) == 5 && offsetof(PhoneContextEntry, flags) == 6);

namespace qx {

inline constexpr size_t kPhoneContextSize = sizeof(PhoneContextEntry);

// Flag byte: the word carries emotion markup, or the unit comes from an
// expressive data file.
inline constexpr uint8_t kPhoneContextEmotion = 0x20;

// Position code: bits 0-2 the right boundary kind, bits 3-5 the left boundary
// kind, bit 6 set when the phone itself has a right boundary, bit 7 when it has
// a left boundary.
constexpr int PositionRightKind(uint8_t position) { return position & 7; }
constexpr int PositionLeftKind(uint8_t position) { return (position >> 3) & 7; }
constexpr int PositionRightEdge(uint8_t position) { return (position >> 6) & 1; }
constexpr int PositionLeftEdge(uint8_t position) { return (position >> 7) & 1; }

constexpr uint8_t MakePosition(int left_kind, int right_kind, bool left_edge, bool right_edge) {
  return static_cast<uint8_t>((right_kind & 7) | ((left_kind & 7) << 3) | (right_edge ? 0x40 : 0) |
                              (left_edge ? 0x80 : 0));
}

// A unit's feature key, stored as 7 raw bytes in the unit columns, read as a
// context record.
constexpr PhoneContextEntry PhoneContextFromBytes(std::span<const uint8_t, kPhoneContextSize> bytes) {
  return PhoneContextEntry{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6]};
}

}  // namespace qx
