// Fixed-point arithmetic of the speech-codec kind: normalisation shifts,
// base-2 logarithm and power, inverse square roots, a 32-bit division and an
// integer arctangent. Entry points of the library; the engine itself does
// not call them.
#pragma once

#include <array>
#include <cstdint>

namespace qx::kor {

// Left shifts that normalise a 32-bit (16-bit) value; 0 for 0, 31 (15) for -1.
int16_t norm_l(int32_t value);
int16_t norm_s(int16_t value);

// Base-2 logarithm of a positive value as an exponent and a 15-bit fraction;
// 0 and 0 for a value of 0 or less. Log2_norm takes a value already
// normalised by `shift` left shifts.
void Log2(int32_t value, int16_t* exponent, int16_t* fraction);
void Log2_norm(int32_t value, int16_t shift, int16_t* exponent, int16_t* fraction);

// 2^(exponent + fraction / 32768), rounded; Pow2_norm gives the mantissa of
// 2^(fraction / 32768) in Q30 before the final shift.
int32_t Pow2(int16_t exponent, int16_t fraction);
int32_t Pow2_norm(int16_t fraction);

// Inverse square root: *value becomes the mantissa and the exponent is
// returned, 1/sqrt(v) = mantissa x 2^-(30 + exponent). A value of 0 or less
// gives the largest 32-bit value and exponent 0.
int16_t Isqrt_norm(int32_t* value);
int16_t Isqrt2_norm(int32_t* value);

// numerator / denominator, the denominator given as its high and low 16-bit
// halves (normalised: high half 0x4000 or more); Q31.
int32_t Div_32(int32_t numerator, int16_t denominator_high, int16_t denominator_low);

// Integer square root; 0 for 0 or less.
int32_t int_sqrt(int32_t value);

// The angle of (x, y) in Q12 radians (pi = 12868).
int16_t Atan2(int16_t y, int16_t x);

// The tables: log2(1 + i/32) and 2^(i/32) in Q15 and Q14 (33 entries),
// 1/sqrt(1 + i/16) in Q15 (49 entries), atan(i/4) in Q14 (17 entries).
const std::array<int16_t, 33>& TableLog2();
const std::array<int16_t, 33>& TablePow2();
const std::array<int16_t, 49>& TableIsqrt();
const std::array<int16_t, 17>& TableAtan();

}  // namespace qx::kor
