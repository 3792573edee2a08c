// The halves of the raised-cosine window applied to sample runs.
#include "core/wave/windowing.h"

#include <algorithm>

namespace {

// The length and width a call can honour: no read past `in`, no write past
// `out`, nothing negative.
struct Extent {
  int32_t length;
  int32_t width;
};

Extent Bounded(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width) {
  const auto in_size = static_cast<int32_t>(std::min<size_t>(in.size(), INT32_MAX));
  const auto out_size = static_cast<int32_t>(std::min<size_t>(out.size(), INT32_MAX));
  return {std::clamp(length, 0, in_size), std::clamp(width, 0, out_size)};
}

}  // namespace

void do_windowing_right(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width) {
  const auto [n, w] = Bounded(out, in, length, width);
  if (n < w) {
    for (int32_t j = 0; j < n; ++j) out[j] = qx::WindowedSample(qx::FallingWeight(j, n), in[j]);
    std::fill(out.begin() + n, out.begin() + w, int16_t{0});
  } else {
    for (int32_t j = 0; j < w; ++j) out[j] = qx::WindowedSample(qx::FallingWeight(j, w), in[j]);
  }
}

void do_windowing_left(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width) {
  const auto [n, w] = Bounded(out, in, length, width);
  if (n < w) {
    const int32_t zeros = w - n;
    std::fill(out.begin(), out.begin() + zeros, int16_t{0});
    for (int32_t j = 0; j < n; ++j) out[zeros + j] = qx::WindowedSample(qx::RisingWeight(j, n), in[j]);
  } else {
    const int32_t first = n - w;
    for (int32_t j = 0; j < w; ++j) out[j] = qx::WindowedSample(qx::RisingWeight(j, w), in[first + j]);
  }
}
