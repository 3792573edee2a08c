#include "core/wave/ima_wave_blocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "wave_test_util.h"

namespace ima_wave_blocks_test {
namespace {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;
using qx::kImaWaveBlockBytes;
using qx::kImaWaveBlockSamples;

Bytes EncodeAll(const Samples& pcm, const std::vector<size_t>& pieces) {
  qx::ImaWaveBlockState state;
  qx::ResetImaWaveBlocks(state);
  Bytes out;
  size_t at = 0;
  for (size_t i = 0; at < pcm.size(); ++i) {
    const size_t length = std::min(pieces[i % pieces.size()], pcm.size() - at);
    Bytes buffer(length + 3);  // room for a block header even for one sample
    const auto r = qx::EncodeImaWaveBlocks(std::span(pcm).subspan(at, length), buffer, state);
    EXPECT_EQ(r.samples, length);
    out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(r.bytes));
    at += length;
  }
  Bytes tail(kImaWaveBlockBytes);
  tail.resize(qx::FinishImaWaveBlocks(tail, state));
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

TEST(ImaWaveBlocks, BlocksStartWithTheirFirstSampleAndIndex) {
  const Samples pcm = qx::test::Voiced(2 * kImaWaveBlockSamples + 190);
  const Bytes coded = EncodeAll(pcm, {pcm.size()});
  ASSERT_EQ(coded.size(), 3 * kImaWaveBlockBytes);  // the last block completed

  // Block headers: the sample itself, an index that continues from the block
  // before (0 in the first), a zero byte.
  EXPECT_EQ(coded[2], 0);
  for (size_t block = 0; block < 3; ++block) {
    const size_t at = block * kImaWaveBlockBytes;
    EXPECT_EQ(static_cast<int16_t>(qx::test::Le16(coded, at)), pcm[block * kImaWaveBlockSamples]);
    EXPECT_LE(coded[at + 2], 88);
    EXPECT_EQ(coded[at + 3], 0);
  }
  const Samples decoded = qx::test::DecodeImaWaveBlocks(coded);
  ASSERT_EQ(decoded.size(), 3 * kImaWaveBlockSamples);
  for (size_t i = pcm.size(); i < decoded.size(); ++i) {
    EXPECT_LT(std::abs(decoded[i]), 2000) << "padding decodes to a decaying tail " << i;
  }
}

// The first data byte holds the second sample in its low nibble: the nibble
// order of the WAVE layout, the reverse of the engine's raw IMA stream.
TEST(ImaWaveBlocks, LowNibbleComesFirst) {
  const Samples pcm = {0, 1000, -1000};
  qx::ImaWaveBlockState state;
  qx::ResetImaWaveBlocks(state);
  Bytes out(8, 0x5A);
  const auto r = qx::EncodeImaWaveBlocks(pcm, out, state);
  EXPECT_EQ(r.samples, 3u);
  EXPECT_EQ(r.bytes, 5u);
  EXPECT_EQ(out, (Bytes{0x00, 0x00, 0x00, 0x00, 0xF7, 0x5A, 0x5A, 0x5A}));
}

TEST(ImaWaveBlocks, PiecesOfAnyLengthGiveTheSameStream) {
  const Samples pcm = qx::test::Voiced(3000);
  const Bytes whole = EncodeAll(pcm, {pcm.size()});
  EXPECT_EQ(EncodeAll(pcm, {1}), whole);
  EXPECT_EQ(EncodeAll(pcm, {7, 504, 1, 333}), whole);
  EXPECT_EQ(EncodeAll(pcm, {505}), whole);
}

TEST(ImaWaveBlocks, StopsWhereTheOutputEnds) {
  const Samples pcm = qx::test::Voiced(600);
  struct Case {
    size_t capacity;
    size_t samples;
    size_t bytes;
  };
  const Case cases[] = {
      {0, 0, 0}, {3, 0, 0},  // no room for a block header
      {4, 2, 4},             // the header, and one code pending
      {5, 4, 5}, {256, 505, 256}, {259, 505, 256}, {260, 507, 260},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    qx::ImaWaveBlockState state;
    qx::ResetImaWaveBlocks(state);
    Bytes out(c.capacity);  // exactly sized: AddressSanitizer sees any write past it
    const auto r = qx::EncodeImaWaveBlocks(pcm, out, state);
    EXPECT_EQ(r.samples, c.samples);
    EXPECT_EQ(r.bytes, c.bytes);
  }
}

TEST(ImaWaveBlocks, FinishNeedsRoomForTheRestOfTheBlock) {
  qx::ImaWaveBlockState state;
  qx::ResetImaWaveBlocks(state);
  Bytes out(16);
  EXPECT_EQ(qx::FinishImaWaveBlocks(out, state), 0u);  // no open block

  const Samples pcm(10, 500);
  ASSERT_EQ(qx::EncodeImaWaveBlocks(pcm, out, state).bytes, 8u);  // 4 + 4, one code pending
  const size_t rest = (kImaWaveBlockSamples - 10 + 1) / 2;
  Bytes small(rest - 1);
  EXPECT_EQ(qx::FinishImaWaveBlocks(small, state), 0u);
  Bytes room(rest);
  EXPECT_EQ(qx::FinishImaWaveBlocks(room, state), rest);
  EXPECT_EQ(state.block_samples, 0);
  EXPECT_EQ(state.has_pending, 0);
}

}  // namespace
}  // namespace ima_wave_blocks_test
