// The search behind a minimal perfect hash of the hash-and-displace kind:
// every key has a pair (a, b); `b` picks a bucket, each bucket gets one table
// value t (one byte), and the key's slot is a XOR displacements[t]. The search
// chooses the table so that the slots of all keys are distinct and below the
// key count.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qx {

struct PerfectHashPair {
  uint32_t a;  // below a_size
  uint32_t b;  // below b_size
};

enum class PlaceResult {
  kPlaced,
  kInseparable,  // two keys share both `a` and `b`: no table can separate them
  kGaveUp,       // the search found no table
};

// Fills `tab` (b_size values, unused buckets 0) so that the slots are a
// minimal perfect hash of the keys. At most 256 displacements are used.
// Unless the keys are placed the caller tries other hash values.
PlaceResult PlacePerfectHash(std::span<const PerfectHashPair> keys, uint32_t a_size,
                             uint32_t b_size, std::span<const uint32_t> displacements,
                             std::vector<uint8_t>& tab);

}  // namespace qx
