// The bounded sample view of an output chunk: single samples and runs of
// samples that fit.
#include "core/wave/output_chunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace output_chunk_test {
namespace {

// A chunk with 10 bytes (5 samples) free after the ones already written.
struct NearlyFullChunk {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(qx::kChunkBytes, 0);
  qx::OutputChunk out{bytes.data(), qx::kChunkBytes - 10};
};

TEST(OutputChunk, SamplesPastEitherEndAreNeitherReadNorWritten) {
  NearlyFullChunk chunk;
  ASSERT_EQ(chunk.out.capacity(), 5);
  chunk.out.Set(-1, 7);
  chunk.out.Set(5, 7);
  chunk.out.Set(4, 9);
  EXPECT_EQ(chunk.out.Get(4), 9);
  EXPECT_EQ(chunk.out.Get(5), 0);
  EXPECT_EQ(chunk.out.Get(-1), 0);
  EXPECT_EQ(std::count(chunk.bytes.begin(), chunk.bytes.end(), 7), 0);
}

TEST(OutputChunk, FittingRunIsThePartOfARunInsideTheChunk) {
  NearlyFullChunk chunk;
  const struct {
    int64_t at;
    int64_t count;
    int64_t first;
    int64_t end;  // a run is empty when end <= first
  } cases[] = {
      {0, 5, 0, 5},    // exactly the free samples
      {2, 10, 0, 3},   // cut at the chunk's end
      {-3, 5, 3, 5},   // starts before the chunk
      {-3, 20, 3, 8},  // over the whole chunk from both sides
      {5, 4, 0, 0},    // wholly past the end
      {9, 4, 0, -4},
      {-10, 4, 10, 4},  // wholly before the start
      {1, 0, 0, 0},     // nothing asked
      {1, -2, 0, -2},
  };
  for (const auto& c : cases) {
    const qx::OutputChunk::Run run = chunk.out.FittingRun(c.at, c.count);
    EXPECT_EQ(run.first, c.first) << c.at << " + " << c.count;
    EXPECT_EQ(run.end, c.end) << c.at << " + " << c.count;
    for (int64_t j = run.first; j < run.end; ++j) {
      EXPECT_GE(c.at + j, 0);
      EXPECT_LT(c.at + j, chunk.out.capacity());
    }
  }
}

TEST(OutputChunk, SampleBytesAreThoseGetAndSetUse) {
  NearlyFullChunk chunk;
  const int16_t sample = -12345;
  std::memcpy(chunk.out.SampleBytes(3), &sample, sizeof sample);
  EXPECT_EQ(chunk.out.Get(3), sample);
  EXPECT_EQ(chunk.out.SampleBytes(0), chunk.bytes.data() + qx::kChunkBytes - 10);
}

}  // namespace
}  // namespace output_chunk_test
