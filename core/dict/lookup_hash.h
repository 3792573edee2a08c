// Bob Jenkins' public-domain hash functions that the hashed dictionaries are
// built over: the 1996 table-lookup hash (lookup2) and the 8-word checksum.
// Keys are read as unsigned bytes; all arithmetic wraps on 32-bit words.
#pragma once

#include <cstdint>

// The lookup2 hash of `length` bytes, started from `level`.
uint32_t lookup(const uint8_t* key, uint32_t length, uint32_t level);

// The 8-word checksum of `length` bytes, updating `state` in place.
void checksum(const uint8_t* key, uint32_t length, uint32_t state[8]);
