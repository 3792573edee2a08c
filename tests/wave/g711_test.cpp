/*
 * Checks the mu-law and A-law conversions at three levels: single samples and codes, whole arrays,
 * and prepared lookup tables. Literal codes and values anchor the segment routines, and exhaustive
 * loops then test properties over all samples or codes. The tables are compared with those
 * routines, so a failure in the golden cases should be looked at first.
 */
#include "core/wave/g711.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "wave_test_util.h"

namespace g711_test {
namespace {

struct LinearCase {
  int16_t sample;
  uint8_t ulaw;
  uint8_t alaw;
};

// Codes of the segment encoders: signs, segment edges, saturation.
constexpr LinearCase kLinearCases[] = {
    {0, 0xFF, 0xD5},      {-1, 0x7F, 0x55},     {-8, 0x7E, 0x55},    {8, 0xFE, 0xD5},
    {16, 0xFD, 0xD4},     {100, 0xF2, 0xD3},    {-100, 0x72, 0x53},  {1000, 0xCE, 0xFA},
    {-1000, 0x4E, 0x7A},  {32767, 0x80, 0xAA},  {32635, 0x80, 0xAA}, {32124, 0x80, 0xAA},
    {-32767, 0x00, 0x2A}, {-32768, 0x00, 0x2A},
};

TEST(G711, SegmentEncodersGiveTheStandardCodes) {
  for (const auto& c : kLinearCases) {
    SCOPED_TRACE(c.sample);
    EXPECT_EQ(linear2ulaw(c.sample), c.ulaw);
    EXPECT_EQ(linear2alaw(c.sample), c.alaw);
  }
}

// One code byte expanded under both laws; the same byte means unrelated values in each, such as
// 0xFF, which is 0 in mu-law and 848 in A-law.
struct CodeCase {
  uint8_t code;
  int16_t from_ulaw;
  int16_t from_alaw;
};

constexpr CodeCase kCodeCases[] = {
    {0x00, -32124, -5504}, {0x7F, 0, -848},  {0x80, 32124, 5504},   {0xFF, 0, 848},
    {0xD5, 716, 8},        {0x55, -716, -8}, {0xAA, 5372, 32256},   {0x2A, -5372, -32256},
    {0xFE, 8, 880},        {0xF2, 104, 752}, {0x01, -31100, -5248},
};

TEST(G711, ExpansionsGiveTheStandardValues) {
  for (const auto& c : kCodeCases) {
    // The cast prints the code as a number; a uint8_t would be printed as a character.
    SCOPED_TRACE(static_cast<int>(c.code));
    EXPECT_EQ(ulaw2linear(c.code), c.from_ulaw);
    EXPECT_EQ(alaw2linear(c.code), c.from_alaw);
  }
}

// Bit 7 alone carries the sign in both laws, so each code below 0x80 is paired with the one that
// has the bit set.
TEST(G711, ExpansionIsOddSymmetric) {
  for (int code = 0; code < 128; ++code) {
    const auto c = static_cast<uint8_t>(code);
    EXPECT_EQ(ulaw2linear(c), -ulaw2linear(static_cast<uint8_t>(c | 0x80))) << code;
    EXPECT_EQ(alaw2linear(c), -alaw2linear(static_cast<uint8_t>(c | 0x80))) << code;
  }
}

// Every sample codes to the code whose expansion is within half a quantising
// step: (|x| + 132) / 32 for mu-law, (|x| + 256) / 32 for A-law; saturation
// stays inside the same bounds.
TEST(G711, EverySampleRoundTripsWithinHalfAStep) {
  // The counter is 32 bits wide because an int16_t could never pass 32767 to end the loop.
  for (int32_t x = -32768; x <= 32767; ++x) {
    const auto s = static_cast<int16_t>(x);
    const int32_t ulaw_error = std::abs(ulaw2linear(linear2ulaw(s)) - x);
    const int32_t alaw_error = std::abs(alaw2linear(linear2alaw(s)) - x);
    // At 32767 mu-law expands to 32124, an error of 643 against a bound of 1028; A-law gives
    // 32256, an error of 511 against 1031.
    ASSERT_LE(ulaw_error, (std::abs(x) + 132) / 32) << x;
    ASSERT_LE(alaw_error, (std::abs(x) + 256) / 32) << x;
  }
}

TEST(G711, EveryCodeIsAFixedPointOfExpandThenEncode) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    // 0x7F and 0xFF both expand to 0, which codes as 0xFF.
    if (c != 0x7F) {
      EXPECT_EQ(linear2ulaw(ulaw2linear(c)), c) << code;
    }
    // No exception is needed here: A-law has no code for 0, its smallest values being 8 and -8, so
    // no two codes share a value.
    EXPECT_EQ(linear2alaw(alaw2linear(c)), c) << code;
  }
}

TEST(G711, PreparedTablesMatchTheSegmentRoutines) {
  const auto tables = qx::test::PreparedTables();
  for (int code = 0; code < 256; ++code) {
    ASSERT_EQ(tables->ulaw_to_linear[static_cast<size_t>(code)],
              ulaw2linear(static_cast<uint8_t>(code)));
  }
  // A fixed value, so that this check does not rest on the routine used in the loop above.
  EXPECT_EQ(tables->ulaw_to_linear[0], -32124);
  for (int32_t x = -32768; x <= 32767; ++x) {
    const auto s = static_cast<int16_t>(x);
    ASSERT_EQ(tables->linear_to_ulaw[qx::G711Index(s)], linear2ulaw(s)) << x;
    ASSERT_EQ(tables->linear_to_alaw[qx::G711Index(s)], linear2alaw(s)) << x;
  }
  // These two entries pin the index order, sample + 32768. The loop goes through G711Index and
  // would not notice if the index and the table were shifted alike.
  EXPECT_EQ(tables->linear_to_ulaw[0], 0x00);      // -32768
  EXPECT_EQ(tables->linear_to_alaw[32768], 0xD5);  // 0
}

TEST(G711, LawConversionsGoldenCodes) {
  struct Case {
    uint8_t alaw;
    uint8_t ulaw;
  };
  // alaw2ulaw of the left code is the right one.
  constexpr Case kAlawToUlaw[] = {{0xD5, 0xFE}, {0x55, 0x7E}, {0xAA, 0x80},
                                  {0x2A, 0x00}, {0xD4, 0xFC}, {0x54, 0x7C}};
  for (const auto& c : kAlawToUlaw) EXPECT_EQ(alaw2ulaw(c.alaw), c.ulaw) << int{c.alaw};
  // ulaw2alaw of the right code is the left one.
  constexpr Case kUlawToAlaw[] = {{0xD5, 0xFF}, {0x55, 0x7F}, {0xD5, 0xFE},
                                  {0xAA, 0x80}, {0x2A, 0x00}, {0xD4, 0xFD}};
  // The two conversions are not inverses: 0xFF and 0xFE both become 0xD5, which converts back to
  // 0xFE only.
  for (const auto& c : kUlawToAlaw) EXPECT_EQ(ulaw2alaw(c.ulaw), c.alaw) << int{c.ulaw};
}

// The conversion tables map a code to one of the other law's two codes next
// to its value, and keep the order and the sign.
TEST(G711, LawConversionsStayNextToTheValue) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    const int32_t a = alaw2linear(c);
    const int32_t via_ulaw = ulaw2linear(alaw2ulaw(c));
    // The slack grows with the level: for 0xAA, 32256 becomes 32124, off by 132 where 2032 is
    // allowed. The constant 16 covers the smallest values, where the proportional part is 0.
    EXPECT_LE(std::abs(via_ulaw - a), std::abs(a) / 16 + 16) << code;
    EXPECT_EQ(via_ulaw < 0, a < 0) << code;
    const int32_t u = ulaw2linear(c);
    const int32_t via_alaw = alaw2linear(ulaw2alaw(c));
    EXPECT_LE(std::abs(via_alaw - u), std::abs(u) / 16 + 16) << code;
    // Zero has no sign to keep: mu-law 0x7F expands to 0 but converts to A-law 0x55, which is -8.
    if (u != 0) {
      EXPECT_EQ(via_alaw < 0, u < 0) << code;
    }
  }
  // From 0xFF down to 0x80 the positive mu-law values rise, so their A-law counterparts may not
  // fall. Equal neighbours are allowed, as with 0xFF and 0xFE.
  for (int m = 0; m + 1 < 128; ++m) {
    const auto lo = static_cast<uint8_t>(0xFF ^ m), hi = static_cast<uint8_t>(0xFF ^ (m + 1));
    EXPECT_LE(alaw2linear(ulaw2alaw(lo)), alaw2linear(ulaw2alaw(hi))) << m;
  }
}

TEST(G711, ArraysCodeTheShorterLengthOnly) {
  const std::vector<int16_t> pcm = {0, -8, 32767, -32768, 1000};
  std::vector<uint8_t> codes(4, 0x5A);
  EXPECT_EQ(linear2ulaw_array(pcm, codes), 4u);
  EXPECT_EQ(codes, (std::vector<uint8_t>{0xFF, 0x7E, 0x80, 0x00}));
  // Only two samples are given, so the last two codes must still be those of the call before.
  EXPECT_EQ(linear2alaw_array(std::span(pcm).first(2), codes), 2u);
  EXPECT_EQ(codes, (std::vector<uint8_t>{0xD5, 0x55, 0x80, 0x00}));

  std::vector<int16_t> linear(3, 0x5A5A);
  const std::vector<uint8_t> input = {0x00, 0xD5, 0x55, 0xAA};
  EXPECT_EQ(ulaw2linear_array(input, linear), 3u);
  EXPECT_EQ(linear, (std::vector<int16_t>{-32124, ulaw2linear(0xD5), ulaw2linear(0x55)}));
  EXPECT_EQ(alaw2linear_array(std::span(input).subspan(1), linear), 3u);
  EXPECT_EQ(linear, (std::vector<int16_t>{8, -8, 32256}));

  const auto tables = qx::test::PreparedTables();
  std::vector<uint8_t> table_codes(3, 0x5A);
  // The table encoder follows the same rule: the third byte keeps its fill value 0x5A.
  EXPECT_EQ(qx::EncodeWithTable(tables->linear_to_alaw, std::span(pcm).first(2), table_codes), 2u);
  EXPECT_EQ(table_codes, (std::vector<uint8_t>{0xD5, 0x55, 0x5A}));
}

}  // namespace
}  // namespace g711_test
