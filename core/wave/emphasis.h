// The voice's emphasis filter, run by the synthesis loop over every finished
// chunk of 16-bit PCM before any output coding.
#pragma once

#include <cstdint>
#include <span>

namespace qx {

// The emphasis filter with factor `factor` (-95..95; 0 leaves the samples as
// they are) over one chunk, carrying `state` (0 at the start of a call) from
// chunk to chunk so that the text is filtered without seams:
//   factor > 0: y[i] = x[i] + (y[i-1] * factor + 50) / 100, state = y[n-1]
//   factor < 0: y[i] = x[i] + (x[i-1] * factor + 50) / 100, state = x[n-1]
// with the division truncating toward zero and every y[i] saturated to
// -32767..32766.
void EmphasisFilter(std::span<int16_t> samples, int32_t factor, int16_t& state);

// The same over the first `length` bytes of a chunk buffer holding 16-bit
// samples in host byte order (any alignment); an odd last byte is left alone.
void EmphasisFilterChunk(uint8_t* bytes, int32_t length, int32_t factor, int16_t& state);

}  // namespace qx
