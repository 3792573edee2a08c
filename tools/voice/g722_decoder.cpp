// ITU-T G.722 decoding at 64 kbit/s (mode 1), in the recommendation's fixed
// point: each sub-band's inverse adaptive quantiser and pole-zero predictor,
// then the 24-tap receive quadrature mirror filter.
#include "voice/g722_decoder.h"

#include <algorithm>

namespace qx::voice {
namespace {

int32_t Saturate(int32_t v) { return std::clamp<int32_t>(v, INT16_MIN, INT16_MAX); }

// Log scale factor steps of the lower band by its 4-bit code's magnitude.
constexpr int32_t kLowerLogSteps[8] = {-60, -30, 58, 172, 334, 538, 1198, 3042};
constexpr int32_t kLowerMagnitude[16] = {0, 7, 6, 5, 4, 3, 2, 1, 7, 6, 5, 4, 3, 2, 1, 0};
// The scale factor's mantissa by the log scale factor's fraction.
constexpr int32_t kScaleMantissa[32] = {2048, 2093, 2139, 2186, 2233, 2282, 2332, 2383, 2435, 2489, 2543,
                                        2599, 2656, 2714, 2774, 2834, 2896, 2960, 3025, 3091, 3158, 3228,
                                        3298, 3371, 3444, 3520, 3597, 3676, 3756, 3838, 3922, 4008};
constexpr int32_t kUpperLogSteps[3] = {0, -214, 798};
constexpr int32_t kUpperMagnitude[4] = {2, 1, 2, 1};
// Output levels of the upper band's 2-bit code, of the lower band's 4-bit
// code (which adapts the predictor) and of its 6-bit code (which is heard).
constexpr int32_t kUpperLevels[4] = {-7408, -1616, 7408, 1616};
constexpr int32_t kLowerLevels4[16] = {0,     -20456, -12896, -8968, -6288, -4240, -2584, -1200,
                                       20456, 12896,  8968,   6288,  4240,  2584,  1200,  0};
constexpr int32_t kLowerLevels6[64] = {
    -136,   -136,   -136,   -136,   -24808, -21904, -19008, -16704, -14984, -13512, -12280, -11192, -10232,
    -9360,  -8576,  -7856,  -7192,  -6576,  -6000,  -5456,  -4944,  -4464,  -4008,  -3576,  -3168,  -2776,
    -2400,  -2032,  -1688,  -1360,  -1040,  -728,   24808,  21904,  19008,  16704,  14984,  13512,  12280,
    11192,  10232,  9360,   8576,   7856,   7192,   6576,   6000,   5456,   4944,   4464,   4008,   3576,
    3168,   2776,   2400,   2032,   1688,   1360,   1040,   728,    432,    136,    -432,   -136};
// The quadrature mirror filter's coefficients (one half; the other mirrors).
constexpr int32_t kMirror[12] = {3, -11, 12, 32, -210, 951, 3876, -805, 362, -156, 53, -11};

// The scale factor of a log scale factor, `shift` setting the band's range.
int32_t Scale(int32_t log_scale, int32_t shift) {
  const int32_t mantissa = kScaleMantissa[(log_scale >> 6) & 31];
  const int32_t exponent = shift - (log_scale >> 11);
  return (exponent < 0 ? mantissa << -exponent : mantissa >> exponent) << 2;
}

}  // namespace

G722Decoder::G722Decoder() {
  bands_[0].det = 32;
  bands_[1].det = 8;
}

void G722Decoder::Adapt(Band& band, int32_t difference) {
  // The reconstructed signal and the partial reconstruction.
  band.d[0] = difference;
  band.r[0] = Saturate(band.s + difference);
  band.p[0] = Saturate(band.sz + difference);

  // The second pole coefficient.
  std::array<int32_t, 7> sign{};
  for (int i = 0; i < 3; ++i) sign[i] = band.p[i] >> 15;
  const int32_t a1 = Saturate(band.a[1] * 4);
  int32_t wd2 = sign[0] == sign[1] ? -a1 : a1;
  wd2 = std::min(wd2, int32_t{32767});
  int32_t wd3 = (sign[0] == sign[2] ? 128 : -128) + (wd2 >> 7) + ((band.a[2] * 32512) >> 15);
  band.ap[2] = std::clamp<int32_t>(wd3, -12288, 12288);

  // The first pole coefficient, bounded by the second.
  band.ap[1] = Saturate((sign[0] == sign[1] ? 192 : -192) + ((band.a[1] * 32640) >> 15));
  const int32_t limit = Saturate(15360 - band.ap[2]);
  band.ap[1] = std::clamp(band.ap[1], -limit, limit);

  // The zero coefficients.
  const int32_t step = difference == 0 ? 0 : 128;
  sign[0] = difference >> 15;
  for (int i = 1; i < 7; ++i) {
    sign[i] = band.d[i] >> 15;
    band.bp[i] = Saturate((sign[i] == sign[0] ? step : -step) + ((band.b[i] * 32640) >> 15));
  }

  // Everything moves one sample on.
  for (int i = 6; i > 0; --i) {
    band.d[i] = band.d[i - 1];
    band.b[i] = band.bp[i];
  }
  for (int i = 2; i > 0; --i) {
    band.r[i] = band.r[i - 1];
    band.p[i] = band.p[i - 1];
    band.a[i] = band.ap[i];
  }

  // The next estimate: poles over the reconstructed signal, zeros over the
  // differences.
  band.sp = Saturate(((band.a[1] * Saturate(band.r[1] * 2)) >> 15) + ((band.a[2] * Saturate(band.r[2] * 2)) >> 15));
  int32_t zeros = 0;
  for (int i = 6; i > 0; --i) zeros += (band.b[i] * Saturate(band.d[i] * 2)) >> 15;
  band.sz = Saturate(zeros);
  band.s = Saturate(band.sp + band.sz);
}

void G722Decoder::Decode(std::span<const uint8_t> bytes, std::vector<int16_t>* out) {
  out->reserve(out->size() + 2 * bytes.size());
  for (const uint8_t code : bytes) {
    // The lower band: the 6-bit code is heard, its top four bits adapt.
    Band& lower = bands_[0];
    const int32_t low6 = code & 0x3F;
    const int32_t low4 = low6 >> 2;
    const int32_t rlow = std::clamp<int32_t>(lower.s + ((lower.det * kLowerLevels6[low6]) >> 15), -16384, 16383);
    const int32_t dlow = (lower.det * kLowerLevels4[low4]) >> 15;
    lower.nb = std::clamp<int32_t>(((lower.nb * 127) >> 7) + kLowerLogSteps[kLowerMagnitude[low4]], 0, 18432);
    lower.det = Scale(lower.nb, 8);
    Adapt(lower, dlow);

    // The upper band's 2-bit code.
    Band& upper = bands_[1];
    const int32_t high = (code >> 6) & 0x03;
    const int32_t dhigh = (upper.det * kUpperLevels[high]) >> 15;
    const int32_t rhigh = std::clamp<int32_t>(dhigh + upper.s, -16384, 16383);
    upper.nb = std::clamp<int32_t>(((upper.nb * 127) >> 7) + kUpperLogSteps[kUpperMagnitude[high]], 0, 22528);
    upper.det = Scale(upper.nb, 10);
    Adapt(upper, dhigh);

    // The receive filter makes two samples of the two bands.
    std::copy(mirror_.begin() + 2, mirror_.end(), mirror_.begin());
    mirror_[22] = rlow + rhigh;
    mirror_[23] = rlow - rhigh;
    int32_t odd = 0;
    int32_t even = 0;
    for (int i = 0; i < 12; ++i) {
      even += mirror_[2 * i] * kMirror[i];
      odd += mirror_[2 * i + 1] * kMirror[11 - i];
    }
    out->push_back(static_cast<int16_t>(Saturate(odd >> 11)));
    out->push_back(static_cast<int16_t>(Saturate(even >> 11)));
  }
}

}  // namespace qx::voice
