/*
 * Packs pitch periods into one byte each and unpacks them again. Writing checks the periods and
 * the resulting size first and only then touches the image, so a refused unit leaves no partial
 * bytes.
 */
#include "lib/pitch_mark_writer.h"

#include <limits>

namespace qx::tools {

bool AppendPitchMarks(std::span<const uint16_t> periods, std::vector<uint8_t>* image, uint32_t* offset,
                      std::string* error) {
  for (size_t i = 0; i < periods.size(); ++i) {
    const uint16_t period = periods[i];
    if (period == 0 || period % 2 != 0 || period > kMaxPitchPeriod) {
      *error = "pitch period " + std::to_string(i) + " is " + std::to_string(period) +
               " samples: periods must be even and 2.." + std::to_string(kMaxPitchPeriod);
      return false;
    }
  }
  if (image->size() + periods.size() > std::numeric_limits<uint32_t>::max()) {
    *error = "the pitch-mark file would pass 4 GiB";
    return false;
  }
  *offset = static_cast<uint32_t>(image->size());
  // Halving an even period loses nothing, and the limit of 510 gives 255, the largest byte.
  for (const uint16_t period : periods) image->push_back(static_cast<uint8_t>(period / 2));
  return true;
}

std::vector<uint16_t> ReadPitchMarks(std::span<const uint8_t> image, uint32_t offset, uint32_t count) {
  // Testing offset first keeps the subtraction from wrapping below zero.
  if (offset > image.size() || count > image.size() - offset) return {};
  std::vector<uint16_t> periods;
  periods.reserve(count);
  for (uint32_t i = 0; i < count; ++i) periods.push_back(static_cast<uint16_t>(image[offset + i] * 2));
  return periods;
}

}  // namespace qx::tools
