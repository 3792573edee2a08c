/*
 * Filters 16-bit samples in place with a filter that looks back one sample; the caller's state
 * holds that sample between chunks. The byte form copies blocks through an aligned array and runs
 * the sample form on each.
 */
#include "core/wave/emphasis.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qx {

void EmphasisFilter(std::span<int16_t> samples, int32_t factor, int16_t& state) {
  factor = std::clamp(factor, -95, 95);
  if (factor == 0 || samples.empty()) return;
  int32_t previous = state;  // y[i-1] for a positive factor, x[i-1] for a negative one
  for (int16_t& sample : samples) {
    const int32_t x = sample;
    // Adding 50 before a truncating division rounds positive terms to the nearest but not negative
    // ones: 120 gives 1, -120 gives 0.
    const int32_t y = std::clamp(x + (previous * factor + 50) / 100, -32767, 32766);
    sample = static_cast<int16_t>(y);
    previous = factor > 0 ? y : x;
  }
  state = static_cast<int16_t>(previous);
}

void EmphasisFilterChunk(uint8_t* bytes, int32_t length, int32_t factor, int16_t& state) {
  if (factor == 0) return;
  // The chunk is filtered block by block through an aligned copy.
  std::array<int16_t, 1024> block{};
  const int32_t samples = length / 2;
  for (int32_t done = 0; done < samples;) {
    const int32_t n = std::min<int32_t>(samples - done, static_cast<int32_t>(block.size()));
    const size_t size = static_cast<size_t>(n) * sizeof(int16_t);
    std::memcpy(block.data(), bytes + 2 * done, size);
    // The state passes from block to block, so the block size does not affect the result.
    EmphasisFilter(std::span(block).first(static_cast<size_t>(n)), factor, state);
    std::memcpy(bytes + 2 * done, block.data(), size);
    done += n;
  }
}

}  // namespace qx
