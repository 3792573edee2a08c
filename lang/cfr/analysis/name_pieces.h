// The pieces programmers glue into the names of programs and functions
// ("getaddrinfo", "frozendict", "etckeeper") that no dictionary holds as
// such a piece, with how a Québec developer says each inside a name.
#pragma once

#include <cstdint>
#include <string_view>

namespace qx::cfr {

// Writes the phones of a listed piece, or of its English plural, (letters
// in small letters) into
// `pron` (kCfrPronSize bytes, ended by 0) and returns true; false for any
// other letters.
bool NamePieceReading(std::string_view letters, uint8_t* pron);

}  // namespace qx::cfr
