// Writer of pitch-mark (".upm") files. A ".upm" file is the pitch periods of
// the units of one data file, back to back: one byte per period holding half
// the period's length in samples (synthesis doubles it). A unit's pitch-mark
// offset is the offset of its first byte; its halves share the middle period,
// so a unit of L left-half and R right-half marks stores L + R - 1 bytes and
// its right half starts L - 1 bytes in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx::tools {

// The longest period a byte can describe, in samples.
inline constexpr uint16_t kMaxPitchPeriod = 510;

// Appends the periods of one unit to a ".upm" image and sets *offset to the
// unit's first byte. False with a message, and nothing appended, when a
// period is odd, 0 or above kMaxPitchPeriod, or when the image would pass
// the 32-bit offsets of the unit records.
bool AppendPitchMarks(std::span<const uint16_t> periods, std::vector<uint8_t>* image, uint32_t* offset,
                      std::string* error);

// The periods stored at `offset` (count bytes), doubled back into samples;
// empty when the range lies outside the image.
std::vector<uint16_t> ReadPitchMarks(std::span<const uint8_t> image, uint32_t offset, uint32_t count);

}  // namespace qx::tools
