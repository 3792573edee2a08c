/*
 * Checks the unit audio decoder, its bit reader and the test encoder against one another. Small
 * streams are written bit by bit with the writer, closed by an end command and decoded into
 * buffers of exact size, and the samples, byte count and status are compared with values worked by
 * hand. Signals also go through the encoder and back, and a slow second decoder built on the bit
 * reader has to agree with the real one on ordinary and damaged streams alike. For damaged input
 * the tests mostly check bounds: whole samples, within the capacity, and nothing written past the
 * reported count.
 */
#include "core/unitdb/unit_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "lib/unit_audio_encoder.h"

namespace unit_audio_test {
namespace {

using qx::UnitAudioBitWriter;
using qx::UnitAudioStatus;

constexpr int16_t kUntouched = 0x5A5A;  // fills the output to show what was written

// The defaults are answers that a decode must not give. 0xFFFFFFFF is odd and beyond the
// capacities used here, so a count that the decoder leaves unset fails the checks.
struct Decoded {
  int32_t result = -1;
  uint32_t byte_count = 0xFFFFFFFF;
  std::vector<int16_t> output;  // the whole output buffer
  std::vector<int16_t> Samples() const {
    // The clamp keeps the end iterator inside the buffer even when the byte count is wrong, so a
    // bad count shows up as a failed comparison and not as a stray read.
    return {output.begin(), output.begin() + std::min<size_t>(byte_count / 2, output.size())};
  }
};

// Decodes from an exactly sized heap copy of the stream into an exactly sized
// output, so that AddressSanitizer sees any read or write past either.
Decoded Decode(const std::vector<uint8_t>& stream, uint32_t capacity) {
  const std::vector<uint8_t> input(stream);
  Decoded d;
  d.output.assign(capacity, kUntouched);
  // What data() returns for an empty vector is up to the library, so an empty stream or a capacity
  // of 0 is passed as an explicit null pointer.
  d.result = do_uncompress(input.empty() ? nullptr : input.data(),
                           d.output.empty() ? nullptr : d.output.data(),
                           static_cast<uint32_t>(input.size()), &d.byte_count, capacity);
  return d;
}

// Stream building blocks.
void BlockSize(UnitAudioBitWriter& w, uint32_t size) {
  // The size is stored in two codes: first its bit width, then the size with that many low bits.
  // Size 4 has width 3, size 256 has width 9. With the exact width the second code has quotient 0.
  const auto width = static_cast<uint32_t>(std::bit_width(size));
  w.PutCommand(qx::kUnitAudioBlockSize);
  w.PutUnsigned(width, qx::kUnitAudioBlockSizeWidthBits);
  w.PutUnsigned(size, static_cast<int32_t>(width));
}
void BitShift(UnitAudioBitWriter& w, uint32_t shift) {
  // The shift stays in force for the blocks that follow until another shift command replaces it.
  w.PutCommand(qx::kUnitAudioBitShift);
  w.PutUnsigned(shift, qx::kUnitAudioBitShiftWidthBits);
}
void Diff(UnitAudioBitWriter& w, uint32_t command, uint32_t width,
          std::initializer_list<int32_t> residuals) {
  // The number of residuals has to match the block size in force, since the stream itself carries
  // no count. Too few make the decoder read the next command as a residual.
  w.PutCommand(command);
  w.PutUnsigned(width, qx::kUnitAudioResidualWidthBits);
  // The sign is folded into the lowest bit (0, -1, 1, -2 become 0, 1, 2, 3), so a width of n is
  // read back with n + 1 low bits. The width is no limit on the value: a larger one just gets a
  // longer run of zero bits in front.
  for (const int32_t e : residuals) w.PutSigned(e, static_cast<int32_t>(width));
}

using Build = std::function<void(UnitAudioBitWriter&)>;

std::vector<uint8_t> Stream(const Build& build, bool quit = true) {
  UnitAudioBitWriter w;
  build(w);
  // Leaving out the end command gives a stream whose input runs out first. Finish pads to a whole
  // 32-bit word in either case.
  if (quit) w.PutCommand(qx::kUnitAudioQuit);
  return w.Finish();
}

// Invariants for any input: an answer of 0 or 1, a byte count of whole
// samples within the capacity, and nothing written past the count.
void ExpectBounded(const Decoded& d, uint32_t capacity) {
  // A failed ASSERT leaves this function but not its caller, so the long loops below ask
  // HasFatalFailure() before they go on.
  ASSERT_TRUE(d.result == 0 || d.result == 1) << d.result;
  ASSERT_EQ(d.byte_count % 2, 0u);
  ASSERT_LE(d.byte_count, 2u * capacity);
  for (size_t i = d.byte_count / 2; i < d.output.size(); ++i) {
    ASSERT_EQ(d.output[i], kUntouched) << "sample " << i << " written past the byte count";
  }
}

// ---------------------------------------------------------------------------
// Decoding rules.

struct RuleCase {
  const char* name;
  Build build;
  // The length of this list is also the output capacity for the case, so the blocks have to fill
  // the buffer exactly.
  std::vector<int16_t> expected;
};

TEST(UnitAudioDecoder, DecodesTheStreamRules) {
  const std::vector<int16_t> zeros256(256, 0);
  const RuleCase cases[] = {
      {"zero block of the default size writes 512 bytes of zeros",
       [](UnitAudioBitWriter& w) { w.PutCommand(qx::kUnitAudioZero); }, zeros256},
      {"DIFF1 continues from the last sample of the previous block",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 4);
         Diff(w, qx::kUnitAudioDiff0, 7, {10, 20, 30, 100});
         // The prediction is the value just before: 100 + 0, 100 + 1, 101 + 0, 101 - 1.
         Diff(w, qx::kUnitAudioDiff1, 0, {0, 1, 0, -1});
       },
       {10, 20, 30, 100, 100, 101, 101, 100}},
      {"DIFF2 extrapolates the previous block's last two samples",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 3);
         Diff(w, qx::kUnitAudioDiff0, 2, {1, 2, 4});
         // The prediction is twice the last value less the one before it: 2 * 4 - 2 = 6, then 2 *
         // 6 - 4 = 8, then 2 * 8 - 6 = 10.
         Diff(w, qx::kUnitAudioDiff2, 0, {0, 0, 0});
       },
       {1, 2, 4, 6, 8, 10}},
      {"DIFF3 uses the previous block's last three samples",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 3);
         Diff(w, qx::kUnitAudioDiff0, 2, {1, 2, 4});
         // The prediction is 3 * (last - second last) + third last: 3 * (4 - 2) + 1 = 7, 3 * (7 -
         // 4) + 2 = 11, and 3 * (11 - 7) + 4 = 16, which the residual -1 brings to 15.
         Diff(w, qx::kUnitAudioDiff3, 0, {0, 0, -1});
       },
       {1, 2, 4, 7, 11, 15}},
      {"blocks shorter than three samples carry the older history along",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 3);
         Diff(w, qx::kUnitAudioDiff0, 2, {1, 2, 4});
         BlockSize(w, 1);
         Diff(w, qx::kUnitAudioDiff3, 0, {0});
         // After the first block of one sample the history is 2, 4, 7, which gives 3 * (7 - 4) + 2
         // = 11. A decoder that kept just the samples of the last block would lose the 2 and the
         // 4.
         Diff(w, qx::kUnitAudioDiff3, 0, {0});
       },
       {1, 2, 4, 7, 11}},
      {"a zero block clears the history",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 1);
         Diff(w, qx::kUnitAudioDiff0, 6, {50});
         w.PutCommand(qx::kUnitAudioZero);
         // The block continues from the zero block's 0 and not from the 50 before it.
         Diff(w, qx::kUnitAudioDiff1, 0, {0});
       },
       {50, 0, 0}},
      {"DIFF0 adds the rounded mean of the last four block means",
       [](UnitAudioBitWriter& w) {
         // Offsets before each block: 0, (5+2)/4 = 1, (11+2)/4 = 3,
         // (18+2)/4 = 5, (27+2)/4 = 7, then without the oldest (29+2)/4 = 7.
         BlockSize(w, 1);
         for (const int32_t e : {5, 5, 4, 4, 0, 0}) Diff(w, qx::kUnitAudioDiff0, 3, {e});
       },
       {5, 6, 7, 9, 7, 7}},
      {"a block mean is rounded",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 2);
         Diff(w, qx::kUnitAudioDiff0, 2, {1, 2});  // mean (1 + 3) / 2 = 2
         Diff(w, qx::kUnitAudioDiff0, 0, {0, 0});  // offset (2 + 2) / 4 = 1
       },
       {1, 2, 1, 1}},
      {"means and offsets divide toward zero",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 2);
         // Rounding down would give other numbers in both steps: -81 / 2 would be -41 instead of
         // -40, and -38 / 4 would be -10 instead of -9.
         Diff(w, qx::kUnitAudioDiff0, 6, {-40, -42});  // mean (1 - 82) / 2 = -40
         Diff(w, qx::kUnitAudioDiff0, 0, {0, 0});      // offset (-40 + 2) / 4 = -9
       },
       {-40, -42, -9, -9}},
      {"with bit shift 2, decoded 1 and -1 are written as 4 and -4",
       [](UnitAudioBitWriter& w) {
         BitShift(w, 2);
         BlockSize(w, 2);
         Diff(w, qx::kUnitAudioDiff0, 0, {1, -1});
       },
       {4, -4}},
      {"with bit shift 2, the stored mean is shifted by 2 too",
       [](UnitAudioBitWriter& w) {
         BitShift(w, 2);
         BlockSize(w, 4);
         Diff(w, qx::kUnitAudioDiff0, 3, {8, 8, 8, 8});  // mean 8, stored as 32
         // The offset is in units before the shift, so the 2 is written as 2 * 4 = 8.
         Diff(w, qx::kUnitAudioDiff0, 0, {0, 0, 0, 0});  // offset ((32 + 2) / 4) >> 2 = 2
       },
       {32, 32, 32, 32, 8, 8, 8, 8}},
      {"the history holds values before the shift",
       [](UnitAudioBitWriter& w) {
         BitShift(w, 1);
         BlockSize(w, 1);
         Diff(w, qx::kUnitAudioDiff0, 2, {3});
         BitShift(w, 0);
         // The 3 was written as 6, but with the shift back at 0 the block continues from 3.
         Diff(w, qx::kUnitAudioDiff1, 0, {0});
       },
       {6, 3}},
      {"a decoded 40000 is written as 32767, -40000 as -32768",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 2);
         // 40000 folds to 80000, which is more than the 16 low bits of this width hold; it is
         // coded with quotient 1.
         Diff(w, qx::kUnitAudioDiff0, 15, {40000, -40000});
       },
       {32767, -32768}},
      {"shifted values saturate on both sides",
       [](UnitAudioBitWriter& w) {
         BitShift(w, 15);
         BlockSize(w, 3);
         // 1 * 2^15 is 32768, one too many, and saturates. -1 * 2^15 is -32768 and just fits,
         // while -2 * 2^15 saturates.
         Diff(w, qx::kUnitAudioDiff0, 1, {1, -1, -2});
       },
       {32767, -32768, -32768}},
      {"the history holds values before saturation",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 1);
         Diff(w, qx::kUnitAudioDiff0, 15, {40000});
         // 40000 - 10000 = 30000. Had the history kept the saturated 32767, the result would be
         // 22767.
         Diff(w, qx::kUnitAudioDiff1, 13, {-10000});
       },
       {32767, 30000}},
      {"long blocks saturate and shift as short ones do",
       [](UnitAudioBitWriter& w) {
         // 200000000 x 2^4 is beyond 32 bits: it saturates before the shift.
         BitShift(w, 4);
         BlockSize(w, 20);
         // The values around 2048 sit at the edge of saturation for shift 4: 2047 * 16 = 32752
         // fits, 2048 * 16 = 32768 does not, and -2048 * 16 = -32768 still does.
         Diff(w, qx::kUnitAudioDiff0, 30,
              {200000000, -200000000, 1000, -1000, 2047, 2048, -2048, -2049, 0, 1, -1, 300000000, -300000000, 5, -5,
               100, 200000000, -200000000, 2047, -2049});
       },
       {32767, -32768, 16000, -16000, 32752, 32767, -32768, -32768, 0, 16, -16, 32767, -32768, 80, -80, 1600, 32767,
        -32768, 32752, -32768}},
      {"long blocks saturate without a shift",
       [](UnitAudioBitWriter& w) {
         BlockSize(w, 28);
         Diff(w, qx::kUnitAudioDiff0, 15,
              {40000, -40000, 32767, -32768, 32768, -32769, 1, -1, 0, 12345, -12345, 65536, -65536, 7, -7, 99,
               32768, -32769, 3, -3, 40000, -40000, 5, -5, 32768, -32769, 2, -2});
       },
       {32767, -32768, 32767, -32768, 32767, -32768, 1, -1, 0, 12345, -12345, 32767, -32768, 7, -7, 99,
        32767, -32768, 3, -3, 32767, -32768, 5, -5, 32767, -32768, 2, -2}},
      {"block size and shift limits are accepted",
       [](UnitAudioBitWriter& w) {
         // 256, 1, 15 and width 31 are the outermost values accepted; 257, 0, 16 and 32 are
         // refused in the error cases below. The second block size replaces the first before a
         // block is read.
         BlockSize(w, 256);
         BlockSize(w, 1);
         BitShift(w, 15);
         Diff(w, qx::kUnitAudioDiff0, 31, {-1});
       },
       {-32768}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> stream = Stream(c.build);
    // The capacity is exactly what the case needs, so a surplus block would end in an error and
    // not pass unnoticed.
    const auto capacity = static_cast<uint32_t>(c.expected.size());
    const Decoded d = Decode(stream, capacity);
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(d.byte_count, 2 * c.expected.size());
    EXPECT_EQ(d.Samples(), c.expected);
  }
}

TEST(UnitAudioDecoder, QuitAloneDecodesToNothing) {
  // Command 4: quotient 1 and low bits 00 (bits 0 1 0 0), padded to a word.
  const std::vector<uint8_t> stream = {0x40, 0x00, 0x00, 0x00};
  EXPECT_EQ(Stream([](UnitAudioBitWriter&) {}), stream);
  // With capacity 0 the output pointer is null as well. That is accepted as long as the stream has
  // no block to write.
  for (const uint32_t capacity : {0u, 10u}) {
    const Decoded d = Decode(stream, capacity);
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(d.byte_count, 0u);
  }
}

// ---------------------------------------------------------------------------
// Errors.

struct ErrorCase {
  const char* name;
  std::vector<uint8_t> stream;
  uint32_t capacity;
  UnitAudioStatus status;
  std::vector<int16_t> kept;  // the samples of the blocks before the failure
};

TEST(UnitAudioDecoder, RejectsMalformedStreams) {
  // Several cases differ from a good stream in one point, so that the expected status has one
  // cause. The three-byte stream contains the full bits of an end command, yet it fails because
  // input is taken in whole words of four bytes.
  const ErrorCase cases[] = {
      {"empty input", {}, 16, UnitAudioStatus::kTruncated, {}},
      {"no 1 bit before the input ends",
       std::vector<uint8_t>(64, 0),
       16,
       UnitAudioStatus::kTruncated,
       {}},
      {"end command in a partial final word",
       {0x40, 0x00, 0x00},
       16,
       UnitAudioStatus::kTruncated,
       {}},
      {"input ends before the end command",
       Stream([](UnitAudioBitWriter& w) { w.PutCommand(qx::kUnitAudioZero); }, false), 300,
       UnitAudioStatus::kTruncated, std::vector<int16_t>(256, 0)},
      {"input ends inside a block",
       Stream(
           [](UnitAudioBitWriter& w) {
             BlockSize(w, 2);
             Diff(w, qx::kUnitAudioDiff0, 3, {1, 2});
             w.PutCommand(qx::kUnitAudioDiff0);
             w.PutUnsigned(3, qx::kUnitAudioResidualWidthBits);
             // This is one residual of the two that the block needs. It can be decoded, but its
             // sample is not kept, because output is handed over in whole blocks.
             w.PutSigned(5, 3);
           },
           false),
       16,
       UnitAudioStatus::kTruncated,
       {1, 2}},
      {"linear prediction command",
       Stream([](UnitAudioBitWriter& w) { w.PutCommand(qx::kUnitAudioLinearPrediction); }),
       16,
       UnitAudioStatus::kUnsupportedCommand,
       {}},
      {"verbatim command",
       Stream([](UnitAudioBitWriter& w) { w.PutCommand(qx::kUnitAudioVerbatim); }),
       16,
       UnitAudioStatus::kUnsupportedCommand,
       {}},
      {"command above 9",
       Stream([](UnitAudioBitWriter& w) { w.PutCommand(1000); }),
       16,
       UnitAudioStatus::kUnsupportedCommand,
       {}},
      {"block size 0",
       Stream([](UnitAudioBitWriter& w) {
         w.PutCommand(qx::kUnitAudioBlockSize);
         w.PutUnsigned(1, 2);
         w.PutUnsigned(0, 1);
       }),
       16,
       UnitAudioStatus::kBadValue,
       {}},
      {"block size 257",
       Stream([](UnitAudioBitWriter& w) { BlockSize(w, 257); }),
       300,
       UnitAudioStatus::kBadValue,
       {}},
      {"block size read with more than 32 low bits",
       Stream([](UnitAudioBitWriter& w) {
         w.PutCommand(qx::kUnitAudioBlockSize);
         // The width 33 is refused by itself. The bits after it make up a 1 bit and 33 low bits,
         // so running out of input is not what stops the decoder.
         w.PutUnsigned(33, 2);
         w.PutBits(1, 1);
         w.PutBits(0, 32);
         w.PutBits(8, 1);
       }),
       16,
       UnitAudioStatus::kBadValue,
       {}},
      {"bit shift 16",
       Stream([](UnitAudioBitWriter& w) { BitShift(w, 16); }),
       16,
       UnitAudioStatus::kBadValue,
       {}},
      {"residual width 32",
       Stream([](UnitAudioBitWriter& w) {
         BlockSize(w, 1);
         w.PutCommand(qx::kUnitAudioDiff0);
         // Residual codes have one low bit more than their width. 31 is therefore the largest
         // width whose code still fits the 32 low bits that the reader can deliver.
         w.PutUnsigned(32, qx::kUnitAudioResidualWidthBits);
         w.PutBits(1, 1);
         w.PutBits(0, 32);
       }),
       16,
       UnitAudioStatus::kBadValue,
       {}},
      {"residual code beyond 32 bits",
       Stream([](UnitAudioBitWriter& w) {
         BlockSize(w, 1);
         w.PutCommand(qx::kUnitAudioDiff0);
         w.PutUnsigned(31, qx::kUnitAudioResidualWidthBits);
         w.PutBits(0b01, 2);  // quotient 1 with 32 low bits
         w.PutBits(0, 32);
       }),
       16,
       UnitAudioStatus::kBadValue,
       {}},
      {"decoded value beyond 32 bits",
       Stream([](UnitAudioBitWriter& w) {
         BlockSize(w, 1);
         Diff(w, qx::kUnitAudioDiff0, 31, {std::numeric_limits<int32_t>::max()});
         // The first block leaves 2^31 - 1 in the history, and adding 1 passes the 32-bit range.
         // The first block's sample stays, saturated to 32767.
         Diff(w, qx::kUnitAudioDiff1, 31, {1});
       }),
       16,
       UnitAudioStatus::kBadValue,
       {32767}},
      {"DIFF3 prediction beyond 32 bits",
       Stream([](UnitAudioBitWriter& w) {
         BlockSize(w, 3);
         Diff(w, qx::kUnitAudioDiff0, 31, {0, std::numeric_limits<int32_t>::min(), 1 << 30});
         // The history is 0, -2^31, 2^30, so the first prediction is 3 * (2^30 + 2^31) + 0 = 9 *
         // 2^30, well past 32 bits even with residual 0.
         Diff(w, qx::kUnitAudioDiff3, 0, {0, 0, 0});
       }),
       16,
       UnitAudioStatus::kBadValue,
       {0, -32768, 32767}},
      {"zero block one sample over the capacity",
       Stream([](UnitAudioBitWriter& w) { w.PutCommand(qx::kUnitAudioZero); }),
       255,
       UnitAudioStatus::kOutputFull,
       {}},
      {"second block over the capacity",
       Stream([](UnitAudioBitWriter& w) {
         BlockSize(w, 3);
         Diff(w, qx::kUnitAudioDiff0, 3, {1, 2, 3});
         // Three of the five samples are used, and the second block needs three more. Nothing of
         // it is written, not even the two samples that would fit.
         Diff(w, qx::kUnitAudioDiff1, 0, {0, 0, 0});
       }),
       5,
       UnitAudioStatus::kOutputFull,
       {1, 2, 3}},
      {"no output buffer",
       Stream([](UnitAudioBitWriter& w) { w.PutCommand(qx::kUnitAudioZero); }),
       0,
       UnitAudioStatus::kOutputFull,
       {}},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(c.stream, c.capacity);
    ExpectBounded(d, c.capacity);
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(d.Samples(), c.kept);

    // do_uncompress answers just 0 or 1, so the stream is decoded again through DecodeUnitAudio to
    // see the reason. Both entries must keep the same number of samples.
    std::vector<int16_t> output(c.capacity);
    uint32_t byte_count = 0;
    EXPECT_EQ(qx::DecodeUnitAudio(c.stream, output, &byte_count), c.status)
        << qx::UnitAudioStatusText(c.status);
    EXPECT_EQ(byte_count, 2 * c.kept.size());
  }
}

TEST(UnitAudioDecoder, NullBuffersAreRefused) {
  const std::vector<uint8_t> stream = Stream([](UnitAudioBitWriter&) {});
  int16_t sample = 0;
  // A count other than 0 beforehand shows that the refused call resets it.
  uint32_t byte_count = 7;
  EXPECT_EQ(do_uncompress(nullptr, &sample, 4, &byte_count, 1), 0);
  EXPECT_EQ(byte_count, 0u);
  // The stream holds nothing but the end command, so it is the null output with a capacity of 1
  // that is refused. The last call shows that a null byte count is accepted.
  EXPECT_EQ(do_uncompress(stream.data(), nullptr, 4, &byte_count, 1), 0);
  EXPECT_EQ(do_uncompress(stream.data(), &sample, 4, nullptr, 1), 1);
}

// ---------------------------------------------------------------------------
// Bit reader.

struct BitReaderCase {
  const char* name;
  Build build;
  int32_t n;
  uint32_t value;
  UnitAudioStatus status;
  int32_t lead_n = -1;  // when set, a value with this many low bits is read first
};

TEST(UnitAudioBitReader, ReadsRiceValuesAcrossWords) {
  const auto zeros = [](UnitAudioBitWriter& w, int count) {
    for (int i = 0; i < count; ++i) w.PutBits(0, 1);
  };
  // A code is a run of zero bits, a 1 bit, then n low bits, and its value is run * 2^n + low bits.
  // In the first case 1101 with n = 3 has no zeros, and its low bits 101 give 5.
  const BitReaderCase cases[] = {
      {"quotient 0", [](UnitAudioBitWriter& w) { w.PutBits(0b1101, 4); }, 3, 5,
       UnitAudioStatus::kOk},
      {"no low bits",
       [&](UnitAudioBitWriter& w) {
         zeros(w, 7);
         w.PutBits(1, 1);
       },
       0, 7, UnitAudioStatus::kOk},
      {"zero run across a word",
       [&](UnitAudioBitWriter& w) {
         // The run goes 8 bits into the second word. The low bits 011 after the 1 bit are the 3 in
         // 40 * 8 + 3 = 323.
         zeros(w, 40);
         w.PutBits(0b1011, 4);
       },
       3, 40 * 8 + 3, UnitAudioStatus::kOk},
      {"a whole zero word",
       [&](UnitAudioBitWriter& w) {
         zeros(w, 64);
         w.PutBits(1, 1);
       },
       0, 64, UnitAudioStatus::kOk},
      {"low bits across a word",
       [&](UnitAudioBitWriter& w) {
         zeros(w, 30);
         // The 1 bit is bit 30 of the first word, so one of the five low bits is in that word and
         // four are in the next. They read 10101, which is 21.
         w.PutBits(0b110101, 6);
       },
       5, 30 * 32 + 21, UnitAudioStatus::kOk},
      {"32 low bits across a word",
       [](UnitAudioBitWriter& w) {
         w.PutBits(0b10000, 5);  // the lead value 0 with 4 low bits
         w.PutBits(1, 1);
         // Five bits of the lead value and the 1 bit come first, so 26 of the 32 low bits are in
         // the first word and 6 in the second.
         w.PutBits(0xDEADBEEF, 32);
       },
       32, 0xDEADBEEF, UnitAudioStatus::kOk, 4},
      {"largest value with 31 low bits",
       [](UnitAudioBitWriter& w) {
         w.PutBits(0b01, 2);
         // Quotient 1 gives 2^31, and with the low bits 2^31 - 1 the sum is 0xFFFFFFFF, the
         // largest value 32 bits hold.
         w.PutBits(0x7FFFFFFF, 31);
       },
       31, 0xFFFFFFFF, UnitAudioStatus::kOk},
      {"quotient too large for 31 low bits",
       [](UnitAudioBitWriter& w) {
         // Quotient 2 with 31 low bits would be 2^32, one past the range.
         w.PutBits(0b001, 3);
         w.PutBits(0, 31);
       },
       31, 0, UnitAudioStatus::kBadValue},
      {"more than 32 low bits", [](UnitAudioBitWriter& w) { w.PutBits(1, 1); }, 33, 0,
       UnitAudioStatus::kBadValue},
      {"low bits past the input",
       [](UnitAudioBitWriter& w) {
         // 31 zeros and the 1 bit fill the word exactly, so Finish adds no padding that could pass
         // for the low bit.
         w.PutBits(0, 31);
         w.PutBits(1, 1);
       },
       1, 0, UnitAudioStatus::kTruncated},
  };
  for (const BitReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitAudioBitWriter w;
    c.build(w);
    const std::vector<uint8_t> bytes = w.Finish();
    // The caller sets just the input and its length; the reader relies on the defaults for the
    // rest of the state.
    qx::UnitAudioState state;
    state.input = bytes.data();
    state.input_length = static_cast<uint32_t>(bytes.size());
    if (c.lead_n >= 0) {
      // Reading a value first moves the start of the tested code off the word boundary.
      EXPECT_EQ(uvg(state, c.lead_n), 0u);
    }
    // A failed read returns 0 and leaves the reason in the state, so a returned 0 means a value
    // only while the status is kOk.
    EXPECT_EQ(uvg(state, c.n), c.value);
    EXPECT_EQ(state.status, c.status);
  }
}

TEST(UnitAudioBitReader, TakesWordsInOrderThroughTheStagingCopy) {
  // 1030 bytes: words cross the 1024-byte staging copy, and the final partial
  // word is not taken (neither invented nor read past the input).
  std::vector<uint8_t> bytes(1030);
  // Neighbouring bytes differ under this pattern, so swapped bytes or a word taken twice would
  // show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  qx::UnitAudioState state;
  state.input = bytes.data();
  state.input_length = static_cast<uint32_t>(bytes.size());
  // 1030 bytes hold 257 whole words and two bytes more; the loop stops before those two.
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    // Words are big-endian: the first byte of the input supplies the highest bits.
    const uint32_t expected = (uint32_t{bytes[i]} << 24) | (uint32_t{bytes[i + 1]} << 16) |
                              (uint32_t{bytes[i + 2]} << 8) | bytes[i + 3];
    ASSERT_EQ(wg(state), expected) << "word at byte " << i;
  }
  // Taking the last whole word is no error. The status changes on the next request, which returns
  // 0.
  EXPECT_EQ(state.status, UnitAudioStatus::kOk);
  EXPECT_EQ(wg(state), 0u);
  EXPECT_EQ(state.status, UnitAudioStatus::kTruncated);
}

// ---------------------------------------------------------------------------
// Round trips through the encoder.

std::vector<int16_t> Noise(size_t n, uint32_t seed, uint16_t mask = 0xFFFF) {
  std::mt19937 rng(seed);
  std::vector<int16_t> v(n);
  // The mask works on the bit pattern: 0xFFF0 clears the low four bits, 0x8000 leaves just 0 or
  // -32768, and 0x0003 gives values from 0 to 3. A fixed seed makes the same samples on each run.
  for (int16_t& s : v) s = static_cast<int16_t>(static_cast<uint16_t>(rng()) & mask);
  return v;
}

std::vector<int16_t> Sine(size_t n, double frequency, double amplitude) {
  std::vector<int16_t> v(n);
  for (size_t i = 0; i < n; ++i) {
    // The frequency is relative to 16000 samples a second. The amplitude must not exceed 32767, or
    // the rounded value would not fit the cast.
    v[i] = static_cast<int16_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * frequency * i / 16000)));
  }
  return v;
}

std::vector<int16_t> Square(size_t n, size_t half_period) {
  std::vector<int16_t> v(n);
  // half_period must not be 0, as it is a divisor. The wave starts at the maximum and jumps over
  // the full range every half_period samples.
  for (size_t i = 0; i < n; ++i) v[i] = (i / half_period) % 2 == 0 ? 32767 : -32768;
  return v;
}

std::vector<int16_t> Concat(std::initializer_list<std::vector<int16_t>> parts) {
  std::vector<int16_t> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

struct Signal {
  const char* name;
  std::vector<int16_t> samples;
};

std::vector<Signal> Signals() {
  std::vector<int16_t> ramp(65536);
  // The unsigned subtraction wraps for small i, and the cast takes the low 16 bits, so the ramp
  // runs from -32768 at i = 0 to 32767 at i = 65535.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i - 32768);
  std::vector<int16_t> impulses(3000, 0);
  // Multiples of 97 are even and odd in turn, so the impulses alternate between the two extremes,
  // beginning with -32768 at 0.
  for (size_t i = 0; i < impulses.size(); i += 97) impulses[i] = i % 2 ? 32767 : -32768;
  return {
      {"empty", {}},
      {"one sample", {1}},
      {"one minimum sample", {-32768}},
      {"silence, block size - 1", std::vector<int16_t>(255, 0)},
      {"silence, block size", std::vector<int16_t>(256, 0)},
      {"silence, block size + 1", std::vector<int16_t>(257, 0)},
      {"long silence", std::vector<int16_t>(10000, 0)},
      {"constant minimum", std::vector<int16_t>(300, -32768)},
      {"constant maximum", std::vector<int16_t>(300, 32767)},
      {"full-scale square wave", Square(1000, 16)},
      {"full-scale alternation every sample", Square(600, 1)},
      {"noise, block size - 1", Noise(255, 1)},
      {"noise, block size", Noise(256, 2)},
      {"noise, block size + 1", Noise(257, 3)},
      {"noise, two blocks + 1", Noise(513, 4)},
      {"noise with low zero bits", Noise(700, 5, 0xFFF0)},
      {"sine", Sine(4000, 220, 20000)},
      {"ramp over every value", ramp},
      {"impulses in silence", impulses},
      {"mixed blocks", Concat({std::vector<int16_t>(300, 0), Noise(200, 6, 0xFFFC),
                               Sine(500, 440, 30000), std::vector<int16_t>(3, 0), Noise(100, 7),
                               Noise(256, 8, 0x8000), Noise(90, 9, 0x0003)})},
  };
}

TEST(UnitAudioEncoder, RoundTripsEverySignalBitForBit) {
  for (const Signal& signal : Signals()) {
    SCOPED_TRACE(signal.name);
    const std::vector<uint8_t> stream = qx::EncodeUnitAudio(signal.samples);
    // The decoder does not read a partial final word, so the encoder's output has to end on a
    // word.
    ASSERT_EQ(stream.size() % 4, 0u);
    const auto n = static_cast<uint32_t>(signal.samples.size());
    // With a capacity of exactly n samples, a stream that decodes to more than the signal would
    // fail here.
    const Decoded exact = Decode(stream, n);
    EXPECT_EQ(exact.result, 1);
    EXPECT_EQ(exact.byte_count, 2 * n);
    EXPECT_TRUE(exact.Samples() == signal.samples);

    if (n > 0) {
      // One sample short: an error, with whole blocks of the signal before it.
      const Decoded short_by_one = Decode(stream, n - 1);
      ExpectBounded(short_by_one, n - 1);
      EXPECT_EQ(short_by_one.result, 0);
      const std::vector<int16_t> kept = short_by_one.Samples();
      EXPECT_TRUE(std::equal(kept.begin(), kept.end(), signal.samples.begin()));
    }
  }
}

TEST(UnitAudioEncoder, CompressesSilenceAndSmoothSignals) {
  // The raw signal takes 20000 bytes, so the limit is a hundredth of it.
  EXPECT_LE(qx::EncodeUnitAudio(std::vector<int16_t>(10000, 0)).size(), 200u);
  const std::vector<int16_t> sine = Sine(10000, 220, 20000);
  EXPECT_LT(qx::EncodeUnitAudio(sine).size(), sine.size());  // under half the raw bytes
}

// ---------------------------------------------------------------------------
// Damaged streams: every answer is an error or samples within the capacity.

// Several blocks of different kinds, so damage hits every kind of field.
std::vector<int16_t> ReferenceSignal() {
  return Concat(
      {Sine(300, 330, 12000), std::vector<int16_t>(256, 0), Noise(100, 11, 0xFFF8), Noise(60, 12)});
}

TEST(UnitAudioDecoder, TruncatedStreamsFailAndKeepOnlyWholeBlocks) {
  const std::vector<int16_t> signal = ReferenceSignal();
  const std::vector<uint8_t> stream = qx::EncodeUnitAudio(signal);
  const auto capacity = static_cast<uint32_t>(signal.size());
  for (size_t length = 0; length < stream.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    const std::vector<uint8_t> cut(stream.begin(), stream.begin() + length);
    const Decoded d = Decode(cut, capacity);
    ExpectBounded(d, capacity);
    // Even a cut of a single byte has to fail: it leaves the final word incomplete, and the end of
    // the stream can no longer be read.
    EXPECT_EQ(d.result, 0);
    // Blocks completed before the cut are the signal's own: no block is made
    // of invented bits.
    const std::vector<int16_t> kept = d.Samples();
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), signal.begin()));
  }
}

// A decode that stops at the samples wanted: at the first block boundary at
// or past them, with the whole decode's samples up to there; a stream that
// ends or breaks first answers as the whole decode does.
TEST(UnitAudioDecoder, PrefixStopsAtTheFirstBlockPastTheSamplesWanted) {
  const std::vector<int16_t> signal = ReferenceSignal();
  const std::vector<uint8_t> stream = qx::EncodeUnitAudio(signal);
  const std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
  uint32_t cut_bytes = 0;
  std::vector<int16_t> scratch(signal.size());
  // The cut stream's own full decode supplies the status and byte count that a prefix decode must
  // repeat when it doesn't get as far as the samples wanted.
  const UnitAudioStatus cut_status = qx::DecodeUnitAudio(cut, scratch, &cut_bytes);
  ASSERT_NE(cut_status, UnitAudioStatus::kOk);
  struct Case {
    const std::vector<uint8_t>* stream;
    size_t wanted;
    bool stopped;
  };
  const size_t all = signal.size();
  // With `all` samples wanted the decode stops on the last block. With one more it runs into the
  // end command, so it finishes normally and reports no stop. The cut stream behaves alike at the
  // last whole block before its cut, except that going past it ends in the error.
  const Case cases[] = {
      {&stream, 0, true},       {&stream, 1, true},        {&stream, 255, true},  {&stream, 256, true},
      {&stream, 257, true},     {&stream, all - 1, true},  {&stream, all, true},  {&stream, all + 1, false}, {&stream, SIZE_MAX, false},
      {&cut, cut_bytes / 2, true}, {&cut, cut_bytes / 2 + 1, false}, {&cut, SIZE_MAX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("wanted " + std::to_string(c.wanted) + (c.stream == &cut ? " of the cut stream" : ""));
    std::vector<int16_t> output(all, 0x5555);
    uint32_t bytes = 0;
    // Starting from the opposite of the expected answer makes a call that leaves the flag unset
    // fail.
    bool stopped = !c.stopped;
    const UnitAudioStatus status = qx::DecodeUnitAudioPrefix(*c.stream, output, c.wanted, &bytes, &stopped);
    EXPECT_EQ(stopped, c.stopped);
    const size_t samples = bytes / 2;
    if (c.stopped) {
      EXPECT_EQ(status, UnitAudioStatus::kOk);
      EXPECT_GE(samples, c.wanted);
      // A stop at the first block boundary at or past the samples wanted overshoots by less than
      // one block.
      EXPECT_LT(samples, c.wanted + qx::kUnitAudioMaxBlockSize);
    } else if (c.stream == &cut) {
      EXPECT_EQ(status, cut_status);
      EXPECT_EQ(bytes, cut_bytes);
    } else {
      EXPECT_EQ(status, UnitAudioStatus::kOk);
      EXPECT_EQ(samples, all);
    }
    ASSERT_LE(samples, all);
    EXPECT_TRUE(std::equal(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(samples), signal.begin()));
    EXPECT_TRUE(std::all_of(output.begin() + static_cast<std::ptrdiff_t>(samples), output.end(),
                            [](int16_t sample) { return sample == 0x5555; }));
  }
}

TEST(UnitAudioDecoder, MutatedBytesStayWithinBounds) {
  const std::vector<int16_t> signal = ReferenceSignal();
  const std::vector<uint8_t> stream = qx::EncodeUnitAudio(signal);
  const auto capacity = static_cast<uint32_t>(signal.size());
  for (size_t at = 0; at < stream.size(); ++at) {
    // The masks flip the lowest bit, one in the middle, the highest, and the whole byte. The
    // result is not checked, since a changed residual can still give a well-formed stream.
    for (const uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " xor " + std::to_string(mask));
      std::vector<uint8_t> damaged = stream;
      damaged[at] ^= mask;
      ExpectBounded(Decode(damaged, capacity), capacity);
    }
  }
}

TEST(UnitAudioDecoder, FuzzedStreamsStayWithinBounds) {
  const std::vector<int16_t> signal = ReferenceSignal();
  const std::vector<uint8_t> original = qx::EncodeUnitAudio(signal);
  std::mt19937 rng(20240611);
  // Edits can leave the stream empty, so a choice among 0 items answers 0 and avoids the division
  // by zero.
  const auto pick = [&rng](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
  int decoded = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> s = original;
    const int edits = 1 + static_cast<int>(pick(8));
    for (int e = 0; e < edits; ++e) {
      const size_t at = pick(s.size());
      switch (pick(6)) {
        case 0:  // flip a bit
          if (!s.empty()) s[at] ^= static_cast<uint8_t>(1u << pick(8));
          break;
        case 1:  // replace a byte
          if (!s.empty()) s[at] = static_cast<uint8_t>(rng());
          break;
        case 2:  // insert a byte
          s.insert(s.begin() + static_cast<ptrdiff_t>(pick(s.size() + 1)),
                   static_cast<uint8_t>(rng()));
          break;
        case 3:  // remove a byte
          if (!s.empty()) s.erase(s.begin() + static_cast<ptrdiff_t>(at));
          break;
        case 4:  // cut the stream
          s.resize(pick(s.size() + 1));
          break;
        default: {  // copy a run of bytes over another place
          if (s.size() < 2) break;
          const size_t to = pick(s.size());
          const size_t run = std::min({pick(64) + 1, s.size() - at, s.size() - to});
          std::copy_n(s.begin() + static_cast<ptrdiff_t>(at), run,
                      s.begin() + static_cast<ptrdiff_t>(to));
          break;
        }
      }
    }
    // Capacities run from 0 to just under twice the signal, so the output is too small in some
    // rounds and has room to spare in others.
    const auto capacity = static_cast<uint32_t>(pick(2 * signal.size()));
    const Decoded d = Decode(s, capacity);
    ExpectBounded(d, capacity);
    // Stops at the first failure and names the round. The seed is fixed, so the same round fails
    // again on the next run.
    if (HasFatalFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
    // The result is 0 or 1 once the bounds check has passed, so the sum counts the streams that
    // decoded.
    decoded += d.result;
  }
  // Some damaged streams still decode, and most do not.
  EXPECT_GT(decoded, 0);
  EXPECT_LT(decoded, 4000);
}

// The stream's rules read one code at a time through uvg: the decoder must
// agree with it on any bytes, in status, byte count and samples.
struct Reference {
  UnitAudioStatus status = UnitAudioStatus::kOk;
  std::vector<int16_t> samples;
};

Reference ReferenceDecode(const std::vector<uint8_t>& stream, uint32_t capacity) {
  qx::UnitAudioState state;
  state.input = stream.data();
  state.input_length = static_cast<uint32_t>(stream.size());
  Reference r;
  uint32_t block_size = 256;
  uint32_t shift = 0;
  // The means of the last four blocks, oldest first. They start at 0, so the first DIFF0 block has
  // offset (0 + 2) / 4 = 0.
  std::vector<int64_t> means(4, 0);
  std::vector<int64_t> values(3, 0);  // the last three, then the block's
  const auto fail = [&](UnitAudioStatus status) {
    // A failure of the bit reader takes precedence. Callers can therefore pass kBadValue for a
    // value out of range, and input that ended while the value was read is still reported as
    // kTruncated.
    r.status = state.status != UnitAudioStatus::kOk ? state.status : status;
    return r;
  };
  for (;;) {
    const uint32_t command = uvg(state, 2);
    if (state.status != UnitAudioStatus::kOk) return fail(state.status);
    // Dropping the previous block here leaves the three history values at indexes 0 to 2, which is
    // why the block's own values start at index 3 in the loops below.
    values.erase(values.begin(), values.end() - 3);
    if (command <= 3 || command == 8) {
      if (command <= 3) {
        const uint32_t width = uvg(state, 3);
        if (state.status != UnitAudioStatus::kOk || width > 31) return fail(UnitAudioStatus::kBadValue);
        int64_t offset = (means[0] + means[1] + means[2] + means[3] + 2) / 4;
        // Two steps give the same as one shift by `shift`: 8 with shift 2 goes to 4 and then 2.
        // Shift 0 has to be left out, because shift - 1 would wrap.
        if (shift != 0) offset = (offset >> (shift - 1)) >> 1;
        for (uint32_t i = 0; i < block_size; ++i) {
          const uint32_t u = uvg(state, static_cast<int32_t>(width) + 1);
          if (state.status != UnitAudioStatus::kOk) return fail(state.status);
          // Undoes the sign folding: 0, 1, 2, 3 become 0, -1, 1, -2.
          const int64_t e = (u & 1u) == 0 ? int64_t{u / 2} : -int64_t{u / 2} - 1;
          const size_t n = values.size();
          // The arithmetic is in 64 bits. History values fit 32 bits, so even the DIFF3 prediction
          // cannot overflow, and the range check below sees the true sum.
          const int64_t prediction = command == 0   ? offset
                                     : command == 1 ? values[n - 1]
                                     : command == 2 ? 2 * values[n - 1] - values[n - 2]
                                                    : 3 * (values[n - 1] - values[n - 2]) + values[n - 3];
          const int64_t value = e + prediction;
          // The check comes before the value is stored, so the history holds nothing beyond 32
          // bits.
          if (value < INT32_MIN || value > INT32_MAX) return fail(UnitAudioStatus::kBadValue);
          values.push_back(value);
        }
      } else {
        // The zeros are appended like decoded values, so the mean, the capacity check and the next
        // trim treat this block as they do the others.
        values.resize(3 + block_size, 0);
      }
      // Starting from half the block size rounds the mean. For 1 and 2 the sum is 1 + 3 = 4 and
      // the mean 2; without it, 3 / 2 would give 1.
      int64_t sum = block_size / 2;
      for (size_t i = 3; i < values.size(); ++i) sum += values[i];
      means.erase(means.begin());
      // The division comes first and truncates toward zero; only then is the mean scaled by the
      // shift. The other order could give a different offset.
      means.push_back(sum / block_size * (int64_t{1} << shift));
      // The capacity is checked after the block is decoded, so a bad value or the end of the input
      // inside the block is reported ahead of kOutputFull. The subtraction cannot wrap, because
      // samples are added only after this check.
      if (capacity - r.samples.size() < block_size) return fail(UnitAudioStatus::kOutputFull);
      for (size_t i = 3; i < values.size(); ++i) {
        const int64_t limited = std::clamp<int64_t>(values[i], -32768, 32767);
        // Limited before the shift and again after it, while `values` keeps the unlimited numbers
        // for later predictions.
        r.samples.push_back(static_cast<int16_t>(std::clamp<int64_t>(limited << shift, -32768, 32767)));
      }
    } else if (command == 4) {
      // Whatever follows the end command is ignored.
      return r;
    } else if (command == 5) {
      const uint32_t width = uvg(state, 2);
      if (state.status != UnitAudioStatus::kOk || width > 32) return fail(UnitAudioStatus::kBadValue);
      const uint32_t size = uvg(state, static_cast<int32_t>(width));
      // The new size applies from the next block on. Both checks are needed: a failed read also
      // returns 0, but has to be reported with its own status.
      if (state.status != UnitAudioStatus::kOk || size == 0 || size > 256) return fail(UnitAudioStatus::kBadValue);
      block_size = size;
    } else if (command == 6) {
      const uint32_t value = uvg(state, 2);
      if (state.status != UnitAudioStatus::kOk || value > 15) return fail(UnitAudioStatus::kBadValue);
      shift = value;
    } else {
      return fail(UnitAudioStatus::kUnsupportedCommand);
    }
  }
}

TEST(UnitAudioDecoder, AgreesWithACodeAtATimeReading) {
  std::vector<std::vector<uint8_t>> streams;
  for (const Signal& signal : Signals()) streams.push_back(qx::EncodeUnitAudio(signal.samples));
  // Long codes across word ends: residuals far from their prediction in
  // narrow blocks, values that leave 32 bits and a code whose value does not fit them.
  streams.push_back(Stream([](UnitAudioBitWriter& w) {
    BlockSize(w, 10);
    // With width 0 there is one low bit, so 300 folds to 600 and begins with 300 zero bits, a run
    // over more than nine words. -3000 folds to 5999 and has 2999.
    Diff(w, qx::kUnitAudioDiff1, 0, {300, -1, 0, 1, 2000, 5, 0, 0, -3000, 1});
    BlockSize(w, 6);
    // Eleven blocks with widths 0, 3, 6 and so on up to 30, so the codes start at changing bit
    // positions.
    for (uint32_t width = 0; width < 32; width += 3) Diff(w, qx::kUnitAudioDiff3, width, {1, -1, 0, 7, 100, -100});
  }));
  streams.push_back(Stream([](UnitAudioBitWriter& w) {
    BlockSize(w, 2);
    // The first value is v = 0x3FFFFFFF. The second is predicted as 3 * v and gets v added, and 4
    // * v = 2^32 - 4 is past the 32-bit range.
    Diff(w, qx::kUnitAudioDiff3, 30, {0x3FFFFFFF, 0x3FFFFFFF});
  }));
  streams.push_back(Stream([](UnitAudioBitWriter& w) {
    BlockSize(w, 2);
    Diff(w, qx::kUnitAudioDiff1, 31, {-1});
    // A quotient of 1 before 32 more bits: beyond 32 bits, though -1 + 2^31 is not.
    w.PutUnsigned(1, 0);
    w.PutBits(0, 32);
  }));
  // Blocks whose values or residuals reach 2^23 and beyond, a stream for
  // each predictor, with block sizes a multiple of four and not.
  for (const uint32_t size : {8u, 11u}) {
    for (const uint32_t command : {qx::kUnitAudioDiff0, qx::kUnitAudioDiff1, qx::kUnitAudioDiff2, qx::kUnitAudioDiff3}) {
      streams.push_back(Stream([size, command](UnitAudioBitWriter& w) {
        BlockSize(w, size);
        // One block of the command with the first `size` residuals.
        const auto block = [&w, size, command](std::vector<int32_t> residuals) {
          // Fits one list to both sizes: size 8 drops the last three of eleven residuals, and size
          // 11 pads the list of eight with zeros.
          residuals.resize(size, 0);
          w.PutCommand(command);
          w.PutUnsigned(24, qx::kUnitAudioResidualWidthBits);
          for (const int32_t e : residuals) w.PutSigned(e, 24);
        };
        // The steps lie well inside, at both ends of, and just past the range -2^23 to 2^23 - 1.
        for (const int32_t step : {1 << 20, (1 << 23) - 1, -(1 << 23), 1 << 23}) {
          block({step, 0, 0, -step, 0, 0, 0, 0, 1, -1, 3});
          block({-step, step, 0, 0, -step, 0, 0, step});
        }
      }));
    }
  }
  // A value that leaves 32 bits, then a code cut off later in the same
  // block: the value comes first.
  streams.push_back(Stream(
      [](UnitAudioBitWriter& w) {
        BlockSize(w, 8);
        // The values add up to 1073741823, 2147483646 and 3221225469. The second still fits 32
        // bits and the third does not, so the answer is kBadValue and not kTruncated.
        Diff(w, qx::kUnitAudioDiff1, 30, {0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF});
        w.PutUnsigned(0, 30);
      },
      false));
  // A stream of several staging copies cut at every length past the first:
  // the last copy is shorter than the others, and no bit after the cut may
  // be read.
  const std::vector<uint8_t> noisy = qx::EncodeUnitAudio(Noise(1500, 8));
  // The step of 7 has no common factor with 4, so the cuts fall at changing places within a word.
  for (size_t length = qx::kUnitAudioStagingBytes + 1; length < noisy.size(); length += 7) {
    streams.emplace_back(noisy.begin(), noisy.begin() + static_cast<ptrdiff_t>(length));
  }
  // Damaged forms of the reference signal.
  const std::vector<uint8_t> original = qx::EncodeUnitAudio(ReferenceSignal());
  std::mt19937 rng(4711);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> s = original;
    // One to four single-bit flips per round. Every fifth round also cuts the stream to a shorter
    // length.
    for (int e = 0; e < 1 + round % 4; ++e) s[rng() % s.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
    if (round % 5 == 0) s.resize(rng() % s.size());
    streams.push_back(std::move(s));
  }
  for (size_t k = 0; k < streams.size(); ++k) {
    const std::vector<uint8_t>& stream = streams[k];
    // 300 samples are too few for many of these signals, which tests kOutputFull, while 70000 has
    // room for the longest of them, the ramp of 65536.
    for (const uint32_t capacity : {300u, 70000u}) {
      const Reference expected = ReferenceDecode(stream, capacity);
      // A fresh output for each decode keeps samples of an earlier stream from passing as this
      // one's.
      std::vector<int16_t> output(capacity, kUntouched);
      uint32_t byte_count = 0;
      const UnitAudioStatus status = qx::DecodeUnitAudio(stream, output, &byte_count);
      ASSERT_EQ(status, expected.status) << "stream " << k << ", capacity " << capacity;
      ASSERT_EQ(byte_count, 2 * expected.samples.size()) << "stream " << k << ", capacity " << capacity;
      ASSERT_TRUE(std::equal(expected.samples.begin(), expected.samples.end(), output.begin()))
          << "stream " << k << ", capacity " << capacity;
    }
  }
}

TEST(UnitAudioDecoder, RandomBytesStayWithinBounds) {
  std::mt19937 rng(77);
  for (int round = 0; round < 2000; ++round) {
    // Lengths go from 0 to 199 bytes, so empty input and partial final words occur too.
    std::vector<uint8_t> s(rng() % 200);
    for (uint8_t& b : s) b = static_cast<uint8_t>(rng());
    const uint32_t capacity = rng() % 3000;
    ExpectBounded(Decode(s, capacity), capacity);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace unit_audio_test
