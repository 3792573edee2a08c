// The fixed-point routines: their tables, the normalisation shifts, the
// logarithm and power, the inverse square roots, the division and the
// arctangent, checked by their identities and against floating point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "lang/kor/fixed_point.h"

namespace qx::kor::fixed_point_test {
namespace {

// Pins the fixed-point routines to exact integers at chosen points and holds the rest to floating
// point within a tolerance. Log2 hands its exponent and fraction to Pow2, so the round trip covers
// both, while the inverse square roots overwrite their argument with a mantissa that has meaning
// only together with the returned exponent. The tests share no variables and can run in any order.
TEST(FixedPointTables, StartAsThePublishedTablesDo) {
  EXPECT_EQ(TableLog2()[0], 0);
  EXPECT_EQ(TableLog2()[1], 1455);
  EXPECT_EQ(TableLog2()[2], 2866);
  EXPECT_EQ(TableLog2()[32], 32767);
  EXPECT_EQ(TablePow2()[0], 16384);
  EXPECT_EQ(TablePow2()[1], 16743);
  EXPECT_EQ(TablePow2()[32], 32767);
  EXPECT_EQ(TableIsqrt()[0], 32767);
  EXPECT_EQ(TableIsqrt()[1], 31790);
  EXPECT_EQ(TableIsqrt()[48], 16384);
  const int16_t atan_head[] = {0, 4014, 7596, 10543, 12868};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TableAtan()[static_cast<size_t>(i)], atan_head[i]) << i;
}

TEST(FixedPoint, NormalisationShifts) {
  EXPECT_EQ(norm_l(1), 30);
  EXPECT_EQ(norm_l(0x40000000), 0);
  EXPECT_EQ(norm_l(0), 0);
  EXPECT_EQ(norm_l(-1), 31);
  EXPECT_EQ(norm_l(INT32_MIN), 0);
  EXPECT_EQ(norm_s(1), 14);
  EXPECT_EQ(norm_s(0), 0);
  EXPECT_EQ(norm_s(-1), 15);
  EXPECT_EQ(norm_s(0x4000), 0);
}

TEST(FixedPoint, LogarithmAndPower) {
  int16_t exponent = -1;
  int16_t fraction = -1;
  Log2(1, &exponent, &fraction);
  EXPECT_EQ(exponent, 0);
  EXPECT_EQ(fraction, 0);
  Log2(0, &exponent, &fraction);
  EXPECT_EQ(exponent, 0);
  EXPECT_EQ(fraction, 0);
  Log2(-5, &exponent, &fraction);
  EXPECT_EQ(exponent, 0);
  EXPECT_EQ(fraction, 0);
  EXPECT_EQ(Pow2(30, 0), 1 << 30);
  EXPECT_EQ(Pow2(0, 0), 1);
  for (const int32_t value : {3, 1000, 123456, 0x7FFFFFFF}) {
    Log2(value, &exponent, &fraction);
    // For 1000 the logarithm is 9.9658, so the exponent is 9 and the fraction about 0.9658 * 32768
    // = 31647. The power's tolerance grows with the value: 1000 may be off by 2, but 3 has to come
    // back exactly.
    EXPECT_NEAR(exponent + fraction / 32768.0, std::log2(value), 1e-3) << value;
    EXPECT_NEAR(Pow2(exponent, fraction), static_cast<double>(value), value * 2e-3) << value;
  }
  EXPECT_NEAR(Pow2_norm(16384), std::exp2(0.5) * (1 << 30), (1 << 30) * 1e-3);
}

TEST(FixedPoint, InverseSquareRoots) {
  for (const int32_t value : {1, 2, 4, 1000, 65536, 0x7FFFFFFF}) {
    int32_t mantissa = value;
    const int16_t exponent = Isqrt_norm(&mantissa);
    EXPECT_NEAR(mantissa / std::exp2(30 + exponent), 1.0 / std::sqrt(value), 2e-3 / std::sqrt(value)) << value;
    // The first routine replaced the input by its mantissa, so the value is loaded again.
    mantissa = value;
    const int16_t exponent2 = Isqrt2_norm(&mantissa);
    EXPECT_NEAR(mantissa / std::exp2(30 + exponent2), 1.0 / std::sqrt(value), 2e-3 / std::sqrt(value)) << value;
  }
  for (const int32_t value : {0, -4}) {
    int32_t mantissa = value;
    EXPECT_EQ(Isqrt_norm(&mantissa), 0);
    EXPECT_EQ(mantissa, INT32_MAX);
    mantissa = value;
    EXPECT_EQ(Isqrt2_norm(&mantissa), 0);
    EXPECT_EQ(mantissa, INT32_MAX);
  }
}

TEST(FixedPoint, IntegerSquareRoot) {
  EXPECT_EQ(int_sqrt(1 << 30), 32768);
  EXPECT_EQ(int_sqrt(0), 0);
  EXPECT_EQ(int_sqrt(-9), 0);
  for (const int32_t value : {1, 2, 3, 15, 16, 255, 256, 65535, 1 << 24, INT32_MAX}) {
    // 64 bits are needed for the upper bound: the root of INT32_MAX is 46340, and 46341 squared is
    // 2147488281, past the 32-bit range.
    const int64_t r = int_sqrt(value);
    EXPECT_LE(r * r, value) << value;
    EXPECT_GT((r + 1) * (r + 1), value) << value;
  }
}

TEST(FixedPoint, Division) {
  // 0.25 / 0.5 = 0.5 in Q31.
  EXPECT_NEAR(Div_32(0x20000000, 0x4000, 0), 0x40000000, 0x40000000 * 1e-3);
  // 0.3 / 0.75.
  EXPECT_NEAR(Div_32(static_cast<int32_t>(0.3 * 2147483648.0), 0x6000, 0), 0.4 * 2147483648.0, 2147483648.0 * 1e-3);
}

// Angles are radians times 4096, y first: a quarter turn is 1.5708 * 4096 = 6434 and a half turn
// 12868. The tolerance of 40 is just under 0.01 radian. The cases reach all four quadrants and the
// 16-bit limits, where -32768 has no positive counterpart.
TEST(FixedPoint, Arctangent) {
  EXPECT_EQ(Atan2(0, 100), 0);
  EXPECT_EQ(Atan2(100, 0), 6434);
  EXPECT_EQ(Atan2(-100, 0), -6434);
  EXPECT_EQ(Atan2(0, -100), 12868);
  struct Case {
    int16_t y, x;
  };
  const Case cases[] = {{1, 1}, {100, 300}, {300, 100}, {-50, 200}, {70, -90}, {-70, -90}, {32767, -32768}, {-32768, 5}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Atan2(c.y, c.x), std::atan2(c.y, c.x) * 4096.0, 40) << c.y << ", " << c.x;
  }
}

}  // namespace
}  // namespace qx::kor::fixed_point_test
