// Number parsing and formatting of the engine's C library, and its random
// generator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/runtime/zr_clib.h"

namespace zr_number_test {
namespace {

TEST(ScalingTables, PowersOfTenByBinaryExponent) {
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(twoto[i], 1 << i);
    EXPECT_EQ(tentothe2tothe[i], std::pow(10.0, twoto[i]));
  }
}

struct AstoiCase {
  const char* text;
  int32_t value;
  int consumed;  // offset of the byte that ended the number
};

constexpr AstoiCase kAstoiCases[] = {
    {"  -0x1F,", -31, 7},
    {"017", 15, 3},
    {"08", 0, 1},  // octal: '8' ends the number
    {"12abc", 12, 2},
    {"0XaB", 171, 4},  // hexadecimal letters in either case
    {"+42", 42, 3},
    {"\t\n\v\f\r 7", 7, 7},
    {"0", 0, 1},
    {"-", 0, 1},      // no digits: 0, after the sign
    {"0x", 0, 2},     // no digits: 0, after the prefix
    {"abc", 0, 0},
    {"\xA0" "5", 0, 0},   // bytes above 0x7F are never skipped
    {"4294967297", 1, 10},  // wraps in 32 bits
    {"-2147483648", INT32_MIN, 11},
};

TEST(Astoi, ReadsSignPrefixAndDigits) {
  for (const AstoiCase& c : kAstoiCases) {
    SCOPED_TRACE(c.text);
    int32_t value = -99;
    EXPECT_EQ(astoi(c.text, &value), c.text + c.consumed);
    EXPECT_EQ(value, c.value);
  }
}

struct AtofCase {
  const char* text;
  double value;
};

const AtofCase kAtofCases[] = {
    {"1.5 e2", 150.0},
    {"-.25", -0.25},
    {"2e010", 2e8},  // the exponent is read as octal
    {"2e0x10", 2e16},
    {"  +3", 3.0},
    {"1.5E2", 150.0},
    {"25e-2", 0.25},
    {"7", 7.0},
    {"abc", 0.0},
    {"1e511", std::numeric_limits<double>::infinity()},
    {"1e600", std::numeric_limits<double>::infinity()},  // the exponent is cut to 511
    {"1e-600", 0.0},
    {"0e400", 0.0},  // a zero mantissa stays zero
    {"-0e400", -0.0},
    {"3e", 3.0},
};

TEST(ZrAtof, ReadsMantissaAndExponent) {
  for (const AtofCase& c : kAtofCases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(zr_atof(c.text), c.value);
  }
  EXPECT_TRUE(std::signbit(zr_atof("-0e400")));
}

struct StrtolCase {
  const char* text;
  uint32_t base;
  int32_t signed_value;
  uint32_t unsigned_value;
  int end;  // offset of zr_strtol's end position
};

constexpr StrtolCase kStrtolCases[] = {
    {"99999999999", 10, 2147483647, 4294967295u, 11},
    {"-99999999999", 10, -2147483647, 4294967295u, 12},
    {"2147483647", 10, 2147483647, 2147483647u, 10},
    {"-2147483648", 10, -2147483647, 2147483648u, 11},  // overflow gives -2147483647
    {"4294967295", 10, 2147483647, 4294967295u, 10},
    {"4294967296", 10, 2147483647, 4294967295u, 10},
    {"-1", 10, -1, 4294967295u, 2},
    {" \t+12x", 10, 12, 12u, 5},
    {"0x1f", 0, 31, 31u, 4},
    {"0X1F", 16, 31, 31u, 4},
    {"1f", 16, 31, 31u, 2},
    {"017", 0, 15, 15u, 3},
    {"017", 10, 17, 17u, 3},
    {"0", 0, 0, 0u, 1},
    {"19", 8, 1, 1u, 1},
    {"zZ", 36, 1295, 1295u, 2},
    {"12", 2, 1, 1u, 1},
    {"abc", 10, 0, 0u, 0},  // no digit: the end is the start of the text
    {"  -", 10, 0, 0u, 0},
    {"0x", 16, 0, 0u, 0},
    {"0xg", 0, 0, 0u, 0},
    {"5\xB5", 10, 5, 5u, 1},  // bytes above 0x7F end the number
    {"", 10, 0, 0u, 0},
};

TEST(ZrStrtol, ConvertsWithOverflowLimits) {
  for (const StrtolCase& c : kStrtolCases) {
    SCOPED_TRACE(std::string(c.text) + " base " + std::to_string(c.base));
    char* end = nullptr;
    EXPECT_EQ(zr_strtol(c.text, &end, c.base), c.signed_value);
    EXPECT_EQ(end, c.text + c.end);
    end = nullptr;
    EXPECT_EQ(zr_strtoul(c.text, &end, c.base), c.unsigned_value);
    EXPECT_EQ(end, c.text + c.end);
    // No end position asked for.
    EXPECT_EQ(zr_strtol(c.text, nullptr, c.base), c.signed_value);
    EXPECT_EQ(zr_strtoul(c.text, nullptr, c.base), c.unsigned_value);
    if (c.base == 10) {
      EXPECT_EQ(zr_atol(c.text), c.signed_value);
      EXPECT_EQ(zr_atoi(c.text), c.signed_value);
    }
  }
}

struct LtoaCase {
  int32_t value;
  int32_t radix;
  const char* text;
};

constexpr LtoaCase kLtoaCases[] = {
    {-255, 16, "-ff"},
    {0, 10, "0"},
    {123, 10, "123"},
    {5, 2, "101"},
    {35, 36, "z"},
    {INT32_MAX, 36, "zik0zj"},
    {INT32_MIN, 10, "-2147483648"},
    {INT32_MIN, 2, "-10000000000000000000000000000000"},
    {-1, 16, "-1"},
    {10, 1, ""},  // radixes outside 2 to 36 write nothing
    {10, 0, ""},
    {10, 37, ""},
    {10, -10, ""},
};

TEST(ZrLtoa, WritesLowerCaseDigits) {
  for (const LtoaCase& c : kLtoaCases) {
    SCOPED_TRACE(std::to_string(c.value) + " radix " + std::to_string(c.radix));
    char buffer[34];
    EXPECT_EQ(zr_ltoa(c.value, buffer, c.radix), buffer);
    EXPECT_STREQ(buffer, c.text);
    char other[34];
    EXPECT_EQ(zr_itoa(c.value, other, c.radix), other);
    EXPECT_STREQ(other, c.text);
  }
}

TEST(ZrRand, FollowsTheMinimalStandardGenerator) {
  // The generator's published sequence from seed 1.
  qx::SeedRandomForTesting(1);
  constexpr uint32_t kFirst[] = {16807, 282475249, 1622650073, 984943658, 1144108930};
  for (uint32_t expected : kFirst) EXPECT_EQ(zr_rand(0, INT32_MAX), expected);
  qx::SeedRandomForTesting(1);
  uint32_t x = 0;
  for (int k = 0; k < 10000; ++k) x = zr_rand(0, INT32_MAX);
  EXPECT_EQ(x, 1043618065u);
}

TEST(ZrRand, StaysInTheRange) {
  qx::SeedRandomForTesting(12345);
  struct Range {
    uint32_t low;
    int32_t high;
  };
  constexpr Range kRanges[] = {{0, 1}, {10, 20}, {7, 7}, {0, INT32_MAX}, {1000, 1000000}};
  for (const Range& r : kRanges) {
    for (int k = 0; k < 1000; ++k) {
      const uint32_t value = zr_rand(r.low, r.high);
      ASSERT_GE(value, r.low);
      ASSERT_LE(value, static_cast<uint32_t>(r.high));
    }
  }
  // Both ends of a small range come up.
  bool seen[2] = {false, false};
  for (int k = 0; k < 100; ++k) seen[zr_rand(0, 1)] = true;
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(ZrRand, EmptyRangeGivesLowAndStillAdvances) {
  qx::SeedRandomForTesting(1);
  EXPECT_EQ(zr_rand(5, 4), 5u);  // high - low + 1 would be 0
  EXPECT_EQ(zr_rand(3000000000u, 0), 3000000000u);
  EXPECT_EQ(zr_rand(0, INT32_MAX), 1622650073u);  // the third value from seed 1
}

TEST(ZrRand, SeedsThatWouldStallTheGeneratorAreMoved) {
  // 0 and 2^31 - 1 are fixed points; such a seed starts from 1 instead.
  for (uint32_t seed : {0u, 2147483647u}) {
    qx::SeedRandomForTesting(seed);
    EXPECT_EQ(zr_rand(0, INT32_MAX), 16807u);
    EXPECT_EQ(zr_rand(0, INT32_MAX), 282475249u);
  }
}

}  // namespace
}  // namespace zr_number_test
