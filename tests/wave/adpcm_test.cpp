/*
 * Checks the ADPCM codecs from the bottom up: first the step tables, index changes and rounding
 * they rest on, then whole encode and decode calls. The codings run through one Coding record, so
 * the same test bodies cover Dialogic, two-bit and IMA. Encoder and decoder each keep an
 * AdpcmState, a predicted value and a step index, which must move in step for the decoded signal
 * to follow the input. Chunk 0 clears that state and a later chunk continues it, so calls over one
 * signal have to run in order. The last test starts from step indexes outside the tables.
 */
#include "core/wave/adpcm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "wave_test_util.h"

namespace adpcm_test {
namespace {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;

TEST(AdpcmTables, StepTablesHoldTheirValues) {
  EXPECT_EQ(step_size.front(), 16);
  EXPECT_EQ(step_size[47], 1408);
  EXPECT_EQ(step_size.back(), 1552);
  EXPECT_EQ(step_size_2bit.front(), 9);
  EXPECT_EQ(step_size_2bit.back(), 931);
  EXPECT_EQ(qx::kImaStepSize.front(), 7);
  EXPECT_EQ(qx::kImaStepSize[55], 1411);
  EXPECT_EQ(qx::kImaStepSize[88], 32767);
  // With less_equal an equal neighbour counts as out of order, so the steps must rise strictly,
  // not merely never fall.
  EXPECT_TRUE(std::is_sorted(step_size.begin(), step_size.end(), std::less_equal<>()));
  EXPECT_TRUE(std::is_sorted(step_size_2bit.begin(), step_size_2bit.end(), std::less_equal<>()));
  EXPECT_TRUE(
      std::is_sorted(qx::kImaStepSize.begin(), qx::kImaStepSize.end(), std::less_equal<>()));
  // The Dialogic table is the IMA table from 16 to 1552, but for 1408.
  for (size_t i = 0; i < step_size.size(); ++i) {
    if (i != 47) {
      EXPECT_EQ(step_size[i], qx::kImaStepSize[i + 8]) << i;
    }
  }
  // Each IMA step grows by about a tenth.
  for (size_t i = 8; i + 1 < qx::kImaStepSize.size(); ++i) {
    // The cast makes this a floating-point division; in integers nearly every ratio would be 1.
    // For example 17 / 16 is 1.0625, just above the lower bound.
    const double ratio = double(qx::kImaStepSize[i + 1]) / qx::kImaStepSize[i];
    EXPECT_GT(ratio, 1.05) << i;
    EXPECT_LT(ratio, 1.15) << i;
  }
}

TEST(AdpcmTables, IndexChanges) {
  // Indexed by the three magnitude bits. The top bit of a code is its sign and does not affect the
  // step, so codes 7 and 15 both move the index by 8.
  const int32_t four_bit[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
  for (uint8_t code = 0; code < 16; ++code) {
    EXPECT_EQ(step_adjust(code), four_bit[code & 7]) << int{code};
    EXPECT_EQ(qx::kImaIndexAdjust[code], four_bit[code & 7]) << int{code};
  }
  // Here the low bit is the magnitude and the high bit the sign, so codes 1 and 3 both raise the
  // index by 3.
  const int32_t two_bit[4] = {-1, 3, -1, 3};
  for (uint8_t code = 0; code < 4; ++code) EXPECT_EQ(step_adjust_2bit(code), two_bit[code]);
}

TEST(AdpcmTables, Round16) {
  struct Case {
    float value;
    int16_t expected;
  };
  // The expected values follow from adding 0.5 and truncating toward zero, then limiting to 16
  // bits. So -16 becomes -15.5 and then -15, and -32768 gives -32767; it takes -32768.5 to reach
  // -32768. NaN has to give 0.
  const Case cases[] = {
      {0.0f, 0},           {0.4f, 0},         {0.5f, 1},
      {-0.4f, 0},          {1600.0f, 1600},   {-16.0f, -15},
      {-480.0f, -479},     {32767.0f, 32767}, {32767.4f, 32767},
      {32768.0f, 32767},   {1e9f, 32767},     {-32768.0f, -32767},
      {-32768.5f, -32768}, {-1e9f, -32768},   {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(round16(c.value), c.expected) << c.value;
}

// A coder and decoder of one coding, as the chunk routines give them.
struct Coding {
  std::string name;
  std::function<int32_t(std::span<const int16_t>, std::span<uint8_t>, int32_t, AdpcmState&)> encode;
  std::function<int32_t(std::span<const uint8_t>, std::span<int16_t>, int32_t, AdpcmState&)> decode;
  // Sizes the decode buffers and turns sample counts into byte counts, so it must match the code
  // width: two 4-bit or four 2-bit codes in a byte.
  size_t samples_per_byte;
};

const Coding kDialogic{"Dialogic", Pcm2DialogicAdpcm, DialogicAdpcm2Pcm, 2};
const Coding kTwoBit{"TwoBit", Pcm2TwoBitAdpcm, TwoBitAdpcm2Pcm, 4};
// The IMA decoder answers bytes of PCM; count samples like the others.
const Coding kIma{"Ima", Pcm2ImaAdpcm,
                  [](std::span<const uint8_t> in, std::span<int16_t> out, int32_t chunk,
                     AdpcmState& state) { return ImaAdpcm2Pcm(in, out, chunk, state) / 2; },
                  2};

Bytes Encode(const Coding& coding, const Samples& pcm, int32_t chunk, AdpcmState& state,
             size_t capacity) {
  Bytes out(capacity);
  const int32_t n = coding.encode(pcm, out, chunk, state);
  out.resize(static_cast<size_t>(n));
  return out;
}

// The buffer has room for every code in the input, so the count returned is limited by the input
// and not by the space.
Samples Decode(const Coding& coding, const Bytes& in, int32_t chunk, AdpcmState& state) {
  Samples out(in.size() * coding.samples_per_byte);
  const int32_t n = coding.decode(in, out, chunk, state);
  out.resize(static_cast<size_t>(n));
  return out;
}

// The decoded samples differ from pcm because the step starts small and has to grow. Dialogic
// works on 1600 / 16 = 100: step 16 with code 7 adds 2 + 4 + 8 + 16 = 30, and the next steps lead
// to 93, 102 and 94. Times 16 that is 480, 1488, 1632, 1504.
struct Golden {
  const Coding* coding;
  Samples pcm;
  Bytes coded;
  Samples decoded;
};

// Worked by hand from the step tables: the first steps from predicted value 0
// and index 0 of a constant input and of its negative. The negative values
// decode one above v x 16 (round16 truncates v x 16 + 0.5).
const Golden kGolden[] = {
    {&kDialogic, {1600, 1600, 1600, 1600}, {0x77, 0x08}, {480, 1488, 1632, 1504}},
    {&kDialogic, {-1600, -1600}, {0xFF}, {-479, -1487}},
    {&kTwoBit, {1600, 1600, 1600, 1600}, {0x55}, {208, 496, 880, 1408}},
    {&kTwoBit, {-1600, -1600, -1600, -1600}, {0xFF}, {-207, -495, -879, -1407}},
    {&kIma, {1000, 1000, -1000, -1000}, {0x77, 0xFF}, {11, 41, -22, -158}},
};

TEST(AdpcmCodings, GoldenVectors) {
  for (const auto& g : kGolden) {
    SCOPED_TRACE(g.coding->name);
    AdpcmState encoder{123, 7};  // chunk 0 resets whatever the call held
    EXPECT_EQ(Encode(*g.coding, g.pcm, 0, encoder, 16), g.coded);
    AdpcmState decoder{-5, 30};
    EXPECT_EQ(Decode(*g.coding, g.coded, 0, decoder), g.decoded);
    // The encoder predicts from what the decoder will rebuild, not from the true input. If the two
    // states differed here, a following chunk would decode wrongly.
    EXPECT_EQ(encoder.predicted_value, decoder.predicted_value);
    EXPECT_EQ(encoder.step_index, decoder.step_index);
  }
}

TEST(AdpcmCodings, ImaOddCountLeavesTheLastSampleInAHighNibble) {
  const Samples pcm = {1000, 1000, -1000};
  AdpcmState state;
  // The 0x5A filler shows which bytes were written: the third must keep it.
  Bytes out(3, 0x5A);
  EXPECT_EQ(Pcm2ImaAdpcm(pcm, out, 0, state), 1);  // whole bytes
  EXPECT_EQ(out, (Bytes{0x77, 0xF0, 0x5A}));
  AdpcmState coder;
  Bytes raw(2);
  // Unlike Pcm2ImaAdpcm, this count includes the half-filled last byte.
  EXPECT_EQ(adpcm_coder(pcm, raw, coder), 2u);
  EXPECT_EQ(raw, (Bytes{0x77, 0xF0}));

  // Room for three samples ends in the middle of the second byte, so the decoder must stop between
  // two nibbles and leave the third byte unread.
  Samples decoded(3, 0x5A5A);
  AdpcmState decoder;
  EXPECT_EQ(ImaAdpcm2Pcm(out, decoded, 0, decoder), 6);  // bytes of PCM
  EXPECT_EQ(decoded, (Samples{11, 41, -22}));
}

TEST(AdpcmCodings, CountsDropTheIncompleteGroup) {
  struct Case {
    const Coding* coding;
    size_t samples;
    int32_t bytes;
  };
  const Case cases[] = {{&kDialogic, 5, 2}, {&kDialogic, 1, 0}, {&kTwoBit, 7, 1},
                        {&kTwoBit, 3, 0},   {&kIma, 5, 2},      {&kIma, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coding->name + " " + std::to_string(c.samples));
    AdpcmState state;
    Bytes out(8, 0);
    EXPECT_EQ(c.coding->encode(Samples(c.samples, 2000), out, 0, state), c.bytes);
  }
}

// Full scale saturates the 12-bit predicted value at 2048, which decodes to
// the 16-bit limit.
TEST(AdpcmCodings, DialogicSaturatesAtFullScale) {
  for (const int16_t level : {int16_t{32767}, int16_t{-32768}}) {
    SCOPED_TRACE(level);
    AdpcmState state;
    int32_t extreme = 0;
    for (int i = 0; i < 400; ++i) {
      // Dialogic predicts in 12 bits, so the level is scaled first: 32767 becomes 2047 and -32768
      // becomes -2048.
      adpcm_encode(static_cast<int16_t>(level >> 4), state);
      ASSERT_LE(std::abs(state.predicted_value), 2048);
      ASSERT_GE(state.step_index, 0);
      ASSERT_LE(state.step_index, 48);
      // The prediction swings around a constant input, so the last value need not be the limit;
      // the furthest one reached is kept.
      extreme = level > 0 ? std::max<int32_t>(extreme, state.predicted_value)
                          : std::min<int32_t>(extreme, state.predicted_value);
    }
    EXPECT_EQ(extreme, level > 0 ? 2048 : -2048);

    // The limits are not symmetric with the input. 2048 x 16 is cut to 32767, while -2048 x 16 +
    // 0.5 truncates to -32767, so -32768 never comes out.
    const Samples pcm(400, level);
    AdpcmState encoder, decoder;
    const Bytes coded = Encode(kDialogic, pcm, 0, encoder, 200);
    const Samples decoded = Decode(kDialogic, coded, 0, decoder);
    EXPECT_EQ(level > 0 ? *std::max_element(decoded.begin(), decoded.end())
                        : *std::min_element(decoded.begin(), decoded.end()),
              level > 0 ? 32767 : -32767);
  }
}

class AdpcmChunks : public ::testing::TestWithParam<const Coding*> {};

// Chunk 1 carries the state of chunk 0 on; a later chunk 0 starts afresh.
TEST_P(AdpcmChunks, ChunkIndexCarriesOrResetsTheState) {
  const Coding& coding = *GetParam();
  const Samples signal = qx::test::Voiced(4000);
  // 2400 divides by both 2 and 4, so no coding drops samples at the split. A length such as 2401
  // would lose one and shift the rest.
  const Samples first(signal.begin(), signal.begin() + 2400);
  const Samples second(signal.begin() + 2400, signal.end());

  AdpcmState whole_state;
  const Bytes whole = Encode(coding, signal, 0, whole_state, 4000);
  AdpcmState state;
  Bytes chunked = Encode(coding, first, 0, state, 4000);
  const Bytes rest = Encode(coding, second, 1, state, 4000);
  chunked.insert(chunked.end(), rest.begin(), rest.end());
  EXPECT_EQ(chunked, whole);

  AdpcmState fresh;
  const Bytes alone = Encode(coding, second, 0, fresh, 4000);
  // The state still holds the end of the second part, yet chunk 0 must give the same bytes as a
  // fresh state.
  EXPECT_EQ(Encode(coding, second, 0, state, 4000), alone);
  // Guards the test itself: if carried state made no difference, the comparison with the whole
  // signal would prove nothing.
  EXPECT_NE(rest, alone);

  const size_t split = first.size() / coding.samples_per_byte;
  AdpcmState whole_decoder, decoder;
  const Samples decoded = Decode(coding, whole, 0, whole_decoder);
  Samples pieces = Decode(coding, Bytes(whole.begin(), whole.begin() + split), 0, decoder);
  const Samples tail = Decode(coding, Bytes(whole.begin() + split, whole.end()), 1, decoder);
  pieces.insert(pieces.end(), tail.begin(), tail.end());
  EXPECT_EQ(pieces, decoded);
}

// Coders and decoders stop at the output's end, whatever the count asks.
TEST_P(AdpcmChunks, WritesStayInsideTheOutput) {
  const Coding& coding = *GetParam();
  // 101 samples make at least 25 bytes in any of the codings, more than the largest capacity
  // below, so the buffer is what ends the coding.
  const Samples signal = qx::test::Voiced(101);
  for (size_t capacity : {0u, 1u, 7u, 10u}) {
    SCOPED_TRACE(capacity);
    // Exactly sized heap buffers: AddressSanitizer sees any write past them.
    Bytes out(capacity);
    AdpcmState state;
    const int32_t written = coding.encode(signal, out, 0, state);
    EXPECT_EQ(static_cast<size_t>(written),
              std::min(capacity, signal.size() / coding.samples_per_byte));

    AdpcmState full_state;
    const Bytes full = Encode(coding, signal, 0, full_state, 64);
    // A short buffer may only cut the stream off; the bytes that fit must equal the start of the
    // full coding.
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + written, full.begin()));

    Samples pcm(capacity);
    AdpcmState decoder;
    const int32_t decoded = coding.decode(full, pcm, 0, decoder);
    EXPECT_LE(static_cast<size_t>(decoded), capacity);
    // A decoder may stop early when the next byte's samples do not all fit, but it may fall short
    // by no more than one byte's worth.
    EXPECT_GE(static_cast<size_t>(decoded) + coding.samples_per_byte, capacity);
  }
}

INSTANTIATE_TEST_SUITE_P(Codings, AdpcmChunks, ::testing::Values(&kDialogic, &kTwoBit, &kIma),
                         [](const auto& param_info) { return param_info.param->name; });

// A state index out of its table (a call record gone wrong) is held in range.
TEST(AdpcmCodings, OutOfRangeIndexIsHeldInRange) {
  // The step is read at the limit, 48, so code 1 adds 194 + 388 = 582. The index ends at 48 and
  // not 47 because the change of -1 applies to the raw 400, and 399 is then limited.
  AdpcmState dialogic{0, 400};
  adpcm_decode(1, dialogic);
  EXPECT_EQ(dialogic.step_index, 48);
  EXPECT_EQ(dialogic.predicted_value, 1552 / 8 + 1552 / 4);
  AdpcmState two_bit{0, -9};
  adpcm_decode_2bit(1, two_bit);
  EXPECT_EQ(two_bit.predicted_value, 9 / 2 + 9);
  // Step 32767 with code 7 would add 61436, so the predicted value is limited as well as the
  // index.
  AdpcmState ima{0, 200};
  qx::ImaDecodeSample(7, ima);
  EXPECT_EQ(ima.step_index, 88);
  EXPECT_EQ(ima.predicted_value, 32767);
}

}  // namespace
}  // namespace adpcm_test
