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

// out[j] = in[j] windowed by the falling (or rising) half over n samples,
// for j < count (count <= n).
void Window(int16_t* out, const int16_t* in, int32_t count, int32_t n, bool falling) {
  if (count <= 0) return;
  qx::WindowSteps steps(n);
  const float* table = float_hamming.data() + (falling ? qx::kWindowHalf : 0);
  for (int32_t j = 0; j < count; ++j, steps.Next()) {
    out[j] = qx::WindowedSample(table[steps.position()], in[j]);
  }
}

}  // namespace

void do_windowing_right(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width) {
  const auto [n, w] = Bounded(out, in, length, width);
  if (n < w) {
    Window(out.data(), in.data(), n, n, true);
    std::fill(out.begin() + n, out.begin() + w, int16_t{0});
  } else {
    Window(out.data(), in.data(), w, w, true);
  }
}

void do_windowing_left(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width) {
  const auto [n, w] = Bounded(out, in, length, width);
  if (n < w) {
    const int32_t zeros = w - n;
    std::fill(out.begin(), out.begin() + zeros, int16_t{0});
    Window(out.data() + zeros, in.data(), n, n, false);
  } else {
    Window(out.data(), in.data() + (n - w), w, w, false);
  }
}
