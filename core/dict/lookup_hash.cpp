/*
 * Hashes a byte string into one 32-bit word (lookup) or eight (checksum). Both add the key to
 * their working words block by block, 12 or 32 bytes at a time, and mix after each block. The
 * length and the leftover bytes then go in before a last mix, which runs even for an empty key.
 * Changing a shift or the order of steps changes the results, so tables built with the old values
 * would no longer match.
 */
#include "core/dict/lookup_hash.h"

namespace {

constexpr uint32_t kGoldenRatio = 0x9e3779b9;

constexpr uint32_t LoadLittleEndian(const uint8_t* bytes) {
  // Built from single bytes, so the result is the same on any host byte order and key needs no
  // alignment.
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// clang-format off
constexpr void Mix(uint32_t& a, uint32_t& b, uint32_t& c) {
  // Each line changes one word using the other two and can be undone, so different inputs never
  // merge here. Later lines read the words already changed, which fixes their order.
  a -= b; a -= c; a ^= (c >> 13);
  b -= c; b -= a; b ^= (a << 8);
  c -= a; c -= b; c ^= (b >> 13);
  a -= b; a -= c; a ^= (c >> 12);
  b -= c; b -= a; b ^= (a << 16);
  c -= a; c -= b; c ^= (b >> 5);
  a -= b; a -= c; a ^= (c >> 3);
  b -= c; b -= a; b ^= (a << 10);
  c -= a; c -= b; c ^= (b >> 15);
}

constexpr void MixChecksum(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, uint32_t& e,
                           uint32_t& f, uint32_t& g, uint32_t& h) {
  a ^= b << 11; d += a; b += c;
  b ^= c >> 2;  e += b; c += d;
  c ^= d << 8;  f += c; d += e;
  d ^= e >> 16; g += d; e += f;
  e ^= f << 10; h += e; f += g;
  f ^= g >> 4;  a += f; g += h;
  g ^= h << 8;  b += g; h += a;
  h ^= a >> 9;  c += h; a += b;
}
// clang-format on

}  // namespace

uint32_t lookup(const uint8_t* key, uint32_t length, uint32_t level) {
  uint32_t a = kGoldenRatio;
  uint32_t b = kGoldenRatio;
  uint32_t c = level;
  uint32_t left = length;
  while (left >= 12) {
    a += LoadLittleEndian(key);
    b += LoadLittleEndian(key + 4);
    c += LoadLittleEndian(key + 8);
    Mix(a, b, c);
    key += 12;
    left -= 12;
  }
  c += length;
  // The last 0 to 11 bytes; the low byte of c already holds the length.
  for (uint32_t i = 0; i < left; ++i) {
    const uint32_t byte = key[i];
    if (i < 4) {
      a += byte << (8 * i);
    } else if (i < 8) {
      b += byte << (8 * (i - 4));
    } else {
      // Shifts start at 8 to leave the length's byte alone: byte 8 moves by 8 and byte 10 by 24.
      c += byte << (8 * (i - 7));
    }
  }
  Mix(a, b, c);
  return c;
}

void checksum(const uint8_t* key, uint32_t length, uint32_t state[8]) {
  uint32_t word[8];
  // Works on a copy; state is written back only after the last mix, and its incoming values seed
  // the result, so the caller must set them first.
  for (int i = 0; i < 8; ++i) word[i] = state[i];
  auto mix_four_times = [&word] {
    for (int round = 0; round < 4; ++round) {
      MixChecksum(word[0], word[1], word[2], word[3], word[4], word[5], word[6], word[7]);
    }
  };
  uint32_t left = length;
  while (left >= 32) {
    for (int i = 0; i < 8; ++i) word[i] += LoadLittleEndian(key + 4 * i);
    mix_four_times();
    key += 32;
    left -= 32;
  }
  word[7] += length;
  // The last 0 to 31 bytes; bytes 28 to 30 skip the low byte of h, which
  // already holds the length.
  for (uint32_t i = 0; i < left; ++i) {
    const uint32_t byte = key[i];
    if (i < 28) {
      // Byte 5, for example, goes to word 1, shifted by 8.
      word[i / 4] += byte << (8 * (i % 4));
    } else {
      word[7] += byte << (8 * (i - 27));
    }
  }
  mix_four_times();
  for (int i = 0; i < 8; ++i) state[i] = word[i];
}
