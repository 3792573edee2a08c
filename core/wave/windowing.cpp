// The halves of the raised-cosine window applied to sample runs.
#include "core/wave/windowing.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/wave/synthesis_work.h"

#if defined(QX_AVX2_LOOPS)
#include <immintrin.h>
#endif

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

#if defined(QX_AVX2_LOOPS)
// The first count / 8 x 8 samples of WeightSamples (below) eight at a time,
// with the same steps in wider registers; answers how many.
[[gnu::target("avx2")]] int32_t WeightEightAtATime(int16_t* out, const int16_t* in, const float* weight,
                                                   int32_t count) {
  const __m128i low = _mm_set1_epi16(static_cast<int16_t>(qx::kSampleMin));
  const __m128i high = _mm_set1_epi16(static_cast<int16_t>(qx::kSampleMax));
  int32_t j = 0;
  for (; j + 8 <= count; j += 8) {
    const __m256i samples = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j)));
    const __m256d first = _mm256_mul_pd(_mm256_cvtps_pd(_mm_loadu_ps(weight + j)),
                                        _mm256_cvtepi32_pd(_mm256_castsi256_si128(samples)));
    const __m256d second = _mm256_mul_pd(_mm256_cvtps_pd(_mm_loadu_ps(weight + j + 4)),
                                         _mm256_cvtepi32_pd(_mm256_extracti128_si256(samples, 1)));
    const __m128i packed = _mm_packs_epi32(_mm256_cvttpd_epi32(first), _mm256_cvttpd_epi32(second));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_min_epi16(_mm_max_epi16(packed, low), high));
  }
  return j;
}

#endif

// out[j] = WindowedSample(weight[j], in[j]) for j < count, eight samples at
// a time where the processor has AVX2, four where it has SSE2. The product
// of a float weight and a sample is exact in double; truncated toward zero
// it lies within -32768 .. 32768, and clamping that to -32767 .. 32766 gives
// what WindowedSample gives (a product of 32767 or more truncates to 32767
// or more, one of -32768 or less to -32768 or less).
void WeightSamples(int16_t* out, const int16_t* in, const float* weight, int32_t count) {
  int32_t j = 0;
#if defined(QX_AVX2_LOOPS)
  if (qx::ProcessorHasAvx2()) j = WeightEightAtATime(out, in, weight, count);
#endif
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi16(static_cast<int16_t>(qx::kSampleMin));
  const __m128i high = _mm_set1_epi16(static_cast<int16_t>(qx::kSampleMax));
  for (; j + 4 <= count; j += 4) {
    __m128i samples = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + j));
    samples = _mm_srai_epi32(_mm_unpacklo_epi16(samples, samples), 16);
    const __m128 w = _mm_loadu_ps(weight + j);
    const __m128d first = _mm_mul_pd(_mm_cvtps_pd(w), _mm_cvtepi32_pd(samples));
    const __m128d second =
        _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(w, w)), _mm_cvtepi32_pd(_mm_srli_si128(samples, 8)));
    const __m128i truncated = _mm_unpacklo_epi64(_mm_cvttpd_epi32(first), _mm_cvttpd_epi32(second));
    const __m128i packed = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(truncated, truncated), low), high);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), packed);
  }
#endif
  for (; j < count; ++j) out[j] = qx::WindowedSample(weight[j], in[j]);
}

// The next `count` weights of a half from the table, `steps` moving on.
void FillWeights(float* weight, int32_t count, qx::WindowSteps& steps, const float* table) {
  for (int32_t j = 0; j < count; ++j, steps.Next()) weight[j] = table[steps.position()];
}

static_assert(qx::kTabledWindowLength * qx::kWindowHalf < (1 << 21));

}  // namespace

namespace qx {

// The weights of the rising and the falling half over every length n up to
// kTabledWindowLength: the rising half from n (n - 1), the falling half
// after it. Read in full for each period windowed, they lie together, where
// weights kept for a few lengths at a time had to be made again for every
// other length. Each length's weights are made when a window of that length
// is first asked for: a voice's pitch periods span a part of the lengths
// only, and the table's other pages are then never written (a page's first
// write costs more than the weights on it).
class WindowTable {
 public:
  // The weights of a half over n samples (0 < n <= kTabledWindowLength).
  const float* Weights(int32_t n, bool falling) {
    if (!made_[static_cast<size_t>(n)].load(std::memory_order_acquire)) Make(n);
    return weights_.data() + Start(n) + (falling ? n : 0);
  }

 private:
  static size_t Start(int32_t n) { return static_cast<size_t>(n) * static_cast<size_t>(n - 1); }

  // Writes the weights of length n once; a thread that finds them being
  // written waits for them.
  void Make(int32_t n) {
    const std::lock_guard lock(mutex_);
    if (made_[static_cast<size_t>(n)].load(std::memory_order_relaxed)) return;
    float* rising = weights_.data() + Start(n);
    float* falling = rising + n;
    // Position j x kWindowHalf / n as a product with a rounded-up
    // reciprocal: below 2^21 / n the product overshoots the quotient by at
    // most 2^-19, less than its distance 1/n to the next whole number.
    const uint64_t reciprocal = (uint64_t{1} << 40) / static_cast<uint64_t>(n) + 1;
    for (int32_t j = 0; j < n; ++j) {
      const auto position = static_cast<size_t>((static_cast<uint64_t>(j) * kWindowHalf * reciprocal) >> 40);
      rising[j] = float_hamming[position];
      falling[j] = float_hamming[kWindowHalf + position];
    }
    made_[static_cast<size_t>(n)].store(true, std::memory_order_release);
  }

  std::mutex mutex_;
  std::array<std::atomic<bool>, static_cast<size_t>(kTabledWindowLength) + 1> made_{};
  std::array<float, static_cast<size_t>(kTabledWindowLength) * (kTabledWindowLength + 1)> weights_{};
};

constinit WindowTable g_window_table;

}  // namespace qx

namespace {

// out[j] = in[j] windowed by the falling (or rising) half over n samples,
// for j < n: with the weights of the length from the table, otherwise
// block by block, the weights of a block read from the table first.
void Window(int16_t* out, const int16_t* in, int32_t n, bool falling) {
  if (n <= 0) return;
  const float* table = float_hamming.data() + (falling ? qx::kWindowHalf : 0);
  if (n <= qx::kTabledWindowLength) {
    WeightSamples(out, in, qx::g_window_table.Weights(n, falling), n);
    return;
  }
  qx::WindowSteps steps(n);
  constexpr int32_t kBlock = 256;
  std::array<float, kBlock> weight;
  for (int32_t done = 0; done < n; done += kBlock) {
    const int32_t size = std::min(kBlock, n - done);
    FillWeights(weight.data(), size, steps, table);
    WeightSamples(out + done, in + done, weight.data(), size);
  }
}

}  // namespace

void do_windowing_right(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width) {
  const auto [n, w] = Bounded(out, in, length, width);
  if (n < w) {
    Window(out.data(), in.data(), n, true);
    std::fill(out.begin() + n, out.begin() + w, int16_t{0});
  } else {
    Window(out.data(), in.data(), w, true);
  }
}

void do_windowing_left(std::span<int16_t> out, std::span<const int16_t> in, int32_t length, int32_t width) {
  const auto [n, w] = Bounded(out, in, length, width);
  if (n < w) {
    const int32_t zeros = w - n;
    std::fill(out.begin(), out.begin() + zeros, int16_t{0});
    Window(out.data() + zeros, in.data(), n, false);
  } else {
    Window(out.data(), in.data() + (n - w), w, false);
  }
}
