// Fixed-point arithmetic.
#include "lang/kor/fixed_point.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qx::kor {

namespace {

// Integer arithmetic on fixed-point numbers, built from small saturating operators that keep
// results inside 32 bits. The logarithm, power and inverse root share one method: shift the input
// to a known range, take the table index from the top bits and a 15-bit fraction from the bits
// below, and let Interpolate join two neighbouring entries. Exponents travel apart from mantissas,
// so a caller must keep the two together. Isqrt2_norm reaches the same kind of result without a
// table, through int_sqrt and Div_32. The tables are computed at their first use and stay
// unchanged.
constexpr int32_t kMax32 = INT32_MAX;
constexpr int32_t kMin32 = INT32_MIN;
constexpr int16_t kPiQ12 = 12868;
constexpr int16_t kHalfPiQ12 = 6434;

int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, kMin32, kMax32)); }
int16_t Saturate16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

// The basic operators.
int32_t L_mult(int16_t a, int16_t b) { return Saturate(int64_t{a} * b * 2); }
int32_t L_msu(int32_t acc, int16_t a, int16_t b) { return Saturate(int64_t{acc} - int64_t{L_mult(a, b)}); }
// A negative shift moves right and keeps the sign, so L_shr is this function with the shift
// negated. Left shifts are worked out in 64 bits and clamp: 0x40000000 by 1 gives INT32_MAX rather
// than a negative number.
int32_t L_shl(int32_t value, int shift) {
  if (shift <= 0) return shift <= -31 ? (value < 0 ? -1 : 0) : value >> -shift;
  return Saturate(shift >= 32 ? (value == 0 ? 0 : value > 0 ? INT64_MAX : INT64_MIN) : int64_t{value} * (int64_t{1} << shift));
}
int32_t L_shr(int32_t value, int shift) { return L_shl(value, -shift); }
// Rounds by adding the last bit shifted out: 5 by 1 gives 2 + 1 = 3, and -5 by 1 gives -3 + 1 =
// -2.
int32_t L_shr_r(int32_t value, int shift) {
  if (shift <= 0) return L_shl(value, -shift);
  if (shift > 31) return 0;
  const int32_t shifted = L_shr(value, shift);
  return (value & (int32_t{1} << (shift - 1))) != 0 ? Saturate(int64_t{shifted} + 1) : shifted;
}
int16_t extract_h(int32_t value) { return static_cast<int16_t>(value >> 16); }
int16_t extract_l(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }
// Splits a value as high x 65536 + low x 2, with low in 0..32767; the lowest bit is lost.
// 0x12345678 gives 0x1234 and 0x2B3C. Mpy_32 and Mpy_32_16 expect their halves in this form, not
// as plain 16-bit words.
void L_Extract(int32_t value, int16_t* high, int16_t* low) {
  *high = extract_h(value);
  *low = static_cast<int16_t>((value >> 1) - (int32_t{*high} << 15));
}
// Q31 product of two split values. The product of the two low halves is too small to matter and is
// left out; the sum is clamped once at the end.
int32_t Mpy_32(int16_t hi1, int16_t lo1, int16_t hi2, int16_t lo2) {
  int64_t value = int64_t{L_mult(hi1, hi2)};
  value += int64_t{(int32_t{hi1} * lo2) >> 15} * 2;
  value += int64_t{(int32_t{lo1} * hi2) >> 15} * 2;
  return Saturate(value);
}
int32_t Mpy_32_16(int16_t hi, int16_t lo, int16_t n) {
  return Saturate(int64_t{L_mult(hi, n)} + int64_t{(int32_t{lo} * n) >> 15} * 2);
}
// a / b in Q15 for 0 <= a <= b.
int16_t div_s(int16_t a, int16_t b) {
  if (a <= 0 || b <= 0) return 0;
  if (a >= b) return INT16_MAX;
  return static_cast<int16_t>((int32_t{a} << 15) / b);
}

// Interpolates table[i] .. table[i + 1] by the 15-bit fraction a.
int32_t Interpolate(int16_t low, int16_t high, int16_t a) {
  const auto difference = static_cast<int16_t>(low - high);
  // The table value lands in the upper 16 bits, so a Q15 table yields Q31 and a Q14 table Q30.
  // With a = 16384 the result is halfway between the entries.
  return L_msu(static_cast<int32_t>(low) << 16, difference, a);
}

template <size_t N, typename F>
std::array<int16_t, N> Compute(F value) {
  std::array<int16_t, N> table{};
  // An end point may be exactly 32768, as log2(2) x 32768 is, and must be clamped to 32767 or it
  // would wrap to a negative entry.
  for (size_t i = 0; i < N; ++i) table[i] = Saturate16(static_cast<int32_t>(std::lround(value(static_cast<double>(i)))));
  return table;
}

}  // namespace

const std::array<int16_t, 33>& TableLog2() {
  static const std::array<int16_t, 33> table = Compute<33>([](double i) { return std::log2(1.0 + i / 32.0) * 32768.0; });
  return table;
}
const std::array<int16_t, 33>& TablePow2() {
  static const std::array<int16_t, 33> table = Compute<33>([](double i) { return std::exp2(i / 32.0) * 16384.0; });
  return table;
}
const std::array<int16_t, 49>& TableIsqrt() {
  static const std::array<int16_t, 49> table = Compute<49>([](double i) { return 32768.0 / std::sqrt(1.0 + i / 16.0); });
  return table;
}
const std::array<int16_t, 17>& TableAtan() {
  static const std::array<int16_t, 17> table = Compute<17>([](double i) { return std::atan(i / 4.0) * 16384.0; });
  return table;
}

int16_t norm_l(int32_t value) {
  if (value == 0) return 0;
  if (value == -1) return 31;
  // Complementing a negative value lets one loop count its redundant sign bits: INT32_MIN becomes
  // 0x7FFFFFFF and needs no shift.
  uint32_t v = static_cast<uint32_t>(value < 0 ? ~value : value);
  int16_t shift = 0;
  while (v < 0x40000000u) {
    v <<= 1;
    ++shift;
  }
  return shift;
}

int16_t norm_s(int16_t value) {
  if (value == 0) return 0;
  if (value == -1) return 15;
  int32_t v = value < 0 ? ~value : value;
  int16_t shift = 0;
  while (v < 0x4000) {
    v <<= 1;
    ++shift;
  }
  return shift;
}

void Log2_norm(int32_t value, int16_t shift, int16_t* exponent, int16_t* fraction) {
  if (value <= 0) {
    *exponent = 0;
    *fraction = 0;
    return;
  }
  *exponent = static_cast<int16_t>(30 - shift);
  value = L_shr(value, 9);
  // A normalised value has bit 30 set, so its top bits read 32..63 and the index is 0..31. The 15
  // bits below become the fraction. For 3 the shift is 29, the exponent 1, the index 16 and the
  // fraction 19168, which is log2(1.5) in Q15.
  const int16_t i = static_cast<int16_t>(extract_h(value) - 32);
  value = L_shr(value, 1);
  const auto a = static_cast<int16_t>(extract_l(value) & 0x7FFF);
  const auto& table = TableLog2();
  if (i < 0 || i >= 32) {
    *fraction = 0;
    return;
  }
  *fraction = extract_h(Interpolate(table[static_cast<size_t>(i)], table[static_cast<size_t>(i) + 1], a));
}

void Log2(int32_t value, int16_t* exponent, int16_t* fraction) {
  if (value <= 0) {
    *exponent = 0;
    *fraction = 0;
    return;
  }
  const int16_t shift = norm_l(value);
  Log2_norm(L_shl(value, shift), shift, exponent, fraction);
}

int32_t Pow2_norm(int16_t fraction) {
  int32_t value = L_mult(fraction, 32);
  // The top five of the 15 fraction bits pick the entry and the lower ten, scaled by 32,
  // interpolate. The clamp keeps a negative fraction inside the table.
  const int16_t i = std::clamp<int16_t>(extract_h(value), 0, 31);
  value = L_shr(value, 1);
  const auto a = static_cast<int16_t>(extract_l(value) & 0x7FFF);
  const auto& table = TablePow2();
  return Interpolate(table[static_cast<size_t>(i)], table[static_cast<size_t>(i) + 1], a);
}

int32_t Pow2(int16_t exponent, int16_t fraction) {
  // The mantissa is Q30, so exponent 3 with fraction 0 shifts 2^30 right by 27 and gives 8.
  // Exponents above 30 shift left and saturate.
  return L_shr_r(Pow2_norm(fraction), 30 - exponent);
}

int16_t Isqrt_norm(int32_t* value) {
  if (*value <= 0) {
    *value = kMax32;
    return 0;
  }
  int16_t exponent = norm_l(*value);
  int32_t x = L_shl(*value, exponent);
  exponent = static_cast<int16_t>(30 - exponent);
  // Halving x for an even exponent leaves an even power of two outside the root, which can be
  // halved exactly. The table then covers mantissas from 1 up to 4. For 4 the index is 0 and the
  // exponent returned is 2: about 2^31 x 2^-32 = 0.5.
  if ((exponent & 1) == 0) x = L_shr(x, 1);
  exponent = static_cast<int16_t>((exponent >> 1) + 1);
  x = L_shr(x, 9);
  const int16_t i = std::clamp<int16_t>(static_cast<int16_t>(extract_h(x) - 16), 0, 47);
  x = L_shr(x, 1);
  const auto a = static_cast<int16_t>(extract_l(x) & 0x7FFF);
  const auto& table = TableIsqrt();
  *value = Interpolate(table[static_cast<size_t>(i)], table[static_cast<size_t>(i) + 1], a);
  return exponent;
}

int32_t Div_32(int32_t numerator, int16_t denominator_high, int16_t denominator_low) {
  // A 15-bit estimate of the reciprocal, refined by one Newton step: estimate x (2 - denominator x
  // estimate). The final shift by 2 restores the scale lost by starting from 0x3FFF and by the
  // halved bracket.
  const int16_t approx = div_s(0x3FFF, denominator_high);
  int32_t value = Mpy_32_16(denominator_high, denominator_low, approx);
  value = Saturate(int64_t{kMax32} - value);
  int16_t high;
  int16_t low;
  L_Extract(value, &high, &low);
  value = Mpy_32_16(high, low, approx);
  L_Extract(value, &high, &low);
  int16_t n_high;
  int16_t n_low;
  L_Extract(numerator, &n_high, &n_low);
  return L_shl(Mpy_32(n_high, n_low, high, low), 2);
}

int32_t int_sqrt(int32_t value) {
  if (value <= 0) return 0;
  int32_t b = value >= (1 << 24) ? value >> 16 : value >= (1 << 16) ? value >> 12 : value >= 256 ? value >> 8 : value >> 4;
  b = std::max(b, 1);
  int32_t r = b;
  for (int guard = 0; guard < 64; ++guard) {
    // A Newton step on whole numbers does not fall below the whole root, so the correction after
    // the loop need go downwards only. For 10 the values run 1, 5, 3, 3.
    r = static_cast<int32_t>((int64_t{b} + value / b) / 2);
    if (std::abs(r - b) <= 1) break;
    b = r;
  }
  // The last step may land one above the root.
  while (int64_t{r} * r > value) --r;
  return r;
}

int16_t Isqrt2_norm(int32_t* value) {
  if (*value <= 0) {
    *value = kMax32;
    return 0;
  }
  // The shift must be even, because the root of a value shifted by 28 is off by exactly 14 places.
  const auto shift = static_cast<int16_t>(norm_l(*value) & ~1);
  const int32_t root = int_sqrt(L_shl(*value, shift));
  // The root as a normalised Q31 denominator: root / 2^15 (or 2^16 when it
  // takes 17 bits).
  const bool wide = root >= 32768;
  const int32_t denominator = L_shl(root, wide ? 15 : 16);
  int16_t high;
  int16_t low;
  L_Extract(denominator, &high, &low);
  int32_t quotient = Div_32(0x20000000, high, low);
  // A wide root was shifted one place less, which doubles the quotient; this undoes it. For 4 the
  // mantissa ends near 2^29 with exponent 0, that is 0.5.
  if (wide) quotient = L_shr(quotient, 1);
  *value = quotient;
  return static_cast<int16_t>(14 - shift / 2);
}

int16_t Atan2(int16_t y, int16_t x) {
  if (x == 0) return y > 0 ? kHalfPiQ12 : y < 0 ? static_cast<int16_t>(-kHalfPiQ12) : 0;
  if (y == 0) return x > 0 ? 0 : kPiQ12;
  const int32_t ax = std::abs(int32_t{x});
  const int32_t ay = std::abs(int32_t{y});
  const int32_t small = std::min(ax, ay);
  const int32_t large = std::max(ax, ay);
  // The ratio in Q15, both magnitudes normalised first.
  const int shift = norm_s(static_cast<int16_t>(std::min<int32_t>(large, INT16_MAX)));
  // Equal magnitudes would give 32768; the cap keeps k in 0..3, so k + 1 reads entry 4 at most.
  const int32_t ratio = std::min<int32_t>(((small << shift) << 15) / (large << shift), 32767);
  const auto& table = TableAtan();
  // Three sub-ranges of a quarter each and the last quarter, linearly.
  const int32_t k = ratio >> 13;
  const int32_t part = ratio & 0x1FFF;
  const int32_t low = table[static_cast<size_t>(k)];
  const int32_t high = table[static_cast<size_t>(k) + 1];
  // Q14 becomes Q12. For y = 1, x = 2 the ratio is 16384, k is 2 and the angle 7596 >> 2 = 1899,
  // about 0.4636 radians.
  int32_t angle = (low + (((high - low) * part) >> 13)) >> 2;
  // The ratio was taken smaller over larger, so above 45 degrees the angle is measured from the
  // other axis: y = 2, x = 1 gives 6434 - 1899 = 4535. The signs then choose the quadrant.
  if (ay > ax) angle = kHalfPiQ12 - angle;
  if (x < 0 && y > 0) return static_cast<int16_t>(kPiQ12 - angle);
  if (x < 0 && y < 0) return static_cast<int16_t>(angle - kPiQ12);
  if (y < 0) return static_cast<int16_t>(-angle);
  return static_cast<int16_t>(angle);
}

}  // namespace qx::kor
