// The free part of a call's output chunk seen as 16-bit samples in host byte
// order. Every access is bounded by the chunk's 60000 bytes: a sample past the
// end reads as 0 and is not written, so no unit can write past its chunk.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/wave/ip_unit.h"

namespace qx {

class OutputChunk {
 public:
  // The samples after the first `bytes` bytes of a chunk buffer (null: no room).
  OutputChunk(uint8_t* chunk, int32_t bytes)
      : base_(chunk == nullptr ? nullptr : chunk + std::clamp(bytes, 0, kChunkBytes)),
        capacity_(chunk == nullptr ? 0 : (kChunkBytes - std::clamp(bytes, 0, kChunkBytes)) / 2) {}

  // Samples that fit.
  int32_t capacity() const { return capacity_; }

  int16_t Get(int64_t index) const {
    if (index < 0 || index >= capacity_) return 0;
    int16_t sample;
    std::memcpy(&sample, base_ + 2 * index, sizeof sample);
    return sample;
  }

  void Set(int64_t index, int16_t sample) {
    if (index < 0 || index >= capacity_) return;
    std::memcpy(base_ + 2 * index, &sample, sizeof sample);
  }

  // The samples of [0, count) that fit.
  int32_t Fitting(int64_t count) const { return static_cast<int32_t>(std::clamp<int64_t>(count, 0, capacity_)); }

  // The offsets j of [0, count) whose index at + j fits: [first, end), with
  // end <= first when none does.
  struct Run {
    int64_t first;
    int64_t end;
  };
  Run FittingRun(int64_t at, int64_t count) const {
    return {std::max<int64_t>(0, -at), std::min<int64_t>(count, int64_t{capacity_} - at)};
  }

  // The bytes of sample `index` (one that fits).
  uint8_t* SampleBytes(int64_t index) { return base_ + 2 * index; }

 private:
  uint8_t* base_;
  int32_t capacity_;
};

}  // namespace qx
