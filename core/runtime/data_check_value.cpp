/*
 * Computes XXH64 hashes and folds them into the 32-bit check values that file trailers carry, and
 * builds and parses those trailers. The one-shot hash runs through the same stream class as
 * piecewise hashing, so a file checked in pieces agrees with a trailer made from its whole
 * content. Seeds chain: the base name is hashed first, a nonzero voice seal is then hashed with
 * that result as seed, and the outcome seeds the content hash. Parsing tests only a trailer's form
 * and length; comparing the check value is left to the caller.
 */
#include "core/runtime/data_check.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace qx {

namespace {

constexpr std::array<uint8_t, 7> kTrailerMark = {0x00, 'q', 'x', 'c', 'h', 'k', 0x1A};

// These constants are part of the hash's definition: changing one changes the check values, and
// trailers already written would no longer match.
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// Built byte by byte, so the result does not depend on the host's byte order and p needs no
// alignment.
uint64_t Le64(const uint8_t* p) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void PutLe32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t Round(uint64_t accumulator, uint64_t input) {
  accumulator += input * kPrime2;
  accumulator = std::rotl(accumulator, 31);
  return accumulator * kPrime1;
}

uint64_t MergeRound(uint64_t accumulator, uint64_t value) {
  accumulator ^= Round(0, value);
  return accumulator * kPrime1 + kPrime4;
}

// Only '/' separates; a path without one is its own base name, and one ending in '/' gives an
// empty name.
std::string_view BaseName(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

uint64_t NameSeed(std::string_view name) {
  const std::string_view base = BaseName(name);
  return Xxh64(std::span(reinterpret_cast<const uint8_t*>(base.data()), base.size()), 0);
}

// For example, 0x0000000500000003 folds to 3 XOR 5 = 6.
uint32_t Fold(uint64_t value) { return static_cast<uint32_t>(value) ^ static_cast<uint32_t>(value >> 32); }

}  // namespace

uint32_t DataCheckOfStream(const Xxh64Stream& stream) { return Fold(stream.Value()); }

// Content scope ignores `length`, and the other scope ignores `content`, so a caller may pass an
// empty span there.
uint32_t DataCheckWithSeed(uint64_t seed, std::span<const uint8_t> content, uint32_t length, CheckScope scope) {
  if (scope == CheckScope::kContent) return Fold(Xxh64(content, seed));
  uint8_t bytes[4];
  PutLe32(bytes, length);
  return Fold(Xxh64(bytes, seed));
}

Xxh64Stream::Xxh64Stream(uint64_t seed)
    : lanes_{seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1}, seed_(seed) {}

// Between calls held_ stays below 32. With 10 bytes held, adding 40 takes 22 to complete a stripe,
// hashes it, and holds the remaining 18.
void Xxh64Stream::Add(std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  total_ += bytes.size();
  if (held_ > 0) {
    const size_t take = std::min<size_t>(kStripe - held_, bytes.size());
    std::copy(p, p + take, held_bytes_.begin() + held_);
    held_ += take;
    p += take;
    // Must return here: the code below would reset held_ to 0 and lose the partial stripe.
    if (held_ < kStripe) return;
    Stripes(held_bytes_.data(), kStripe);
    held_ = 0;
  }
  const size_t whole = static_cast<size_t>(end - p) / kStripe * kStripe;
  Stripes(p, whole);
  p += whole;
  held_ = static_cast<size_t>(end - p);
  std::copy(p, end, held_bytes_.begin());
}

// The loop ends only when p equals end, so a size that is not a multiple of 32 would run past it;
// size 0 does nothing.
void Xxh64Stream::Stripes(const uint8_t* p, size_t size) {
  uint64_t v1 = lanes_[0];
  uint64_t v2 = lanes_[1];
  uint64_t v3 = lanes_[2];
  uint64_t v4 = lanes_[3];
  for (const uint8_t* const end = p + size; p != end; p += kStripe) {
    v1 = Round(v1, Le64(p));
    v2 = Round(v2, Le64(p + 8));
    v3 = Round(v3, Le64(p + 16));
    v4 = Round(v4, Le64(p + 24));
  }
  lanes_ = {v1, v2, v3, v4};
}

uint64_t Xxh64Stream::Value() const {
  uint64_t hash = 0;
  // Tests the total, not held_: after exactly 32 bytes nothing is held, yet the lanes carry the
  // data. Below 32 no stripe has reached them, so the seed stands in.
  if (total_ >= kStripe) {
    const auto [v1, v2, v3, v4] = lanes_;
    hash = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
    hash = MergeRound(hash, v1);
    hash = MergeRound(hash, v2);
    hash = MergeRound(hash, v3);
    hash = MergeRound(hash, v4);
  } else {
    hash = seed_ + kPrime5;
  }
  hash += total_;
  const uint8_t* p = held_bytes_.data();
  const uint8_t* const end = p + held_;
  // At most 31 bytes remain, taken in falling widths: 31 is three 8-byte words, one 4-byte word
  // and three single bytes.
  for (; end - p >= 8; p += 8) hash = std::rotl(hash ^ Round(0, Le64(p)), 27) * kPrime1 + kPrime4;
  if (end - p >= 4) {
    hash = std::rotl(hash ^ (Le32(p) * kPrime1), 23) * kPrime2 + kPrime3;
    p += 4;
  }
  for (; p < end; ++p) hash = std::rotl(hash ^ (*p * kPrime5), 11) * kPrime1;
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

uint64_t Xxh64(std::span<const uint8_t> bytes, uint64_t seed) {
  Xxh64Stream stream(seed);
  stream.Add(bytes);
  return stream.Value();
}

uint64_t VoiceSealOf(std::span<const uint32_t> part_checks) {
  std::vector<uint8_t> bytes(part_checks.size() * 4);
  for (size_t i = 0; i < part_checks.size(); ++i) PutLe32(&bytes[4 * i], part_checks[i]);
  const uint64_t seal = Xxh64(bytes, 0);
  // Zero means "no seal" to DataFileSeed, so a hash of 0 must become another value.
  return seal != 0 ? seal : 1;
}

uint64_t DataFileSeed(uint64_t name_seed, uint64_t voice_seal) {
  if (voice_seal == 0) return name_seed;
  uint8_t bytes[8];
  PutLe32(bytes, static_cast<uint32_t>(voice_seal));
  PutLe32(bytes + 4, static_cast<uint32_t>(voice_seal >> 32));
  return Xxh64(bytes, name_seed);
}

uint32_t DataCheckValue(std::string_view name, std::span<const uint8_t> content, CheckScope scope,
                        uint64_t voice_seal) {
  return DataCheckWithSeed(DataFileSeed(NameSeed(name), voice_seal), content, static_cast<uint32_t>(content.size()),
                           scope);
}

std::array<uint8_t, kCheckTrailerSize> DataCheckTrailer(std::string_view name, std::span<const uint8_t> content,
                                                        CheckScope scope, uint64_t voice_seal) {
  std::array<uint8_t, kCheckTrailerSize> trailer{};
  std::copy(kTrailerMark.begin(), kTrailerMark.end(), trailer.begin());
  trailer[7] = static_cast<uint8_t>(scope);
  PutLe32(&trailer[8], static_cast<uint32_t>(content.size()));
  PutLe32(&trailer[12], DataCheckValue(name, content, scope, voice_seal));
  return trailer;
}

bool ParseDataTrailer(std::span<const uint8_t, kCheckTrailerSize> tail, uint64_t stored_size, DataTrailer* trailer) {
  const uint8_t* const t = tail.data();
  // The size test also keeps the subtraction below from wrapping.
  if (stored_size < kCheckTrailerSize || !std::equal(kTrailerMark.begin(), kTrailerMark.end(), t) || t[7] > 1) {
    return false;
  }
  const uint32_t length = Le32(t + 8);
  // Compared in 64 bits: a stored size of 116 needs a length field of exactly 100.
  if (length != stored_size - kCheckTrailerSize) return false;
  if (trailer != nullptr) *trailer = {static_cast<CheckScope>(t[7]), length, Le32(t + 12)};
  return true;
}

bool ReadDataTrailer(std::span<const uint8_t> bytes, DataTrailer* trailer) {
  // Taking the last 16 bytes of a shorter span would be undefined.
  if (bytes.size() < kCheckTrailerSize) return false;
  return ParseDataTrailer(bytes.last<kCheckTrailerSize>(), bytes.size(), trailer);
}

uint64_t DataNameSeed(std::string_view path) { return NameSeed(path); }

}  // namespace qx
