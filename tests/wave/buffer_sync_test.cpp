// The chunk cursors of the extended buffer call.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/wave/buffer_sync.h"
#include "wave/sync_test_util.h"

namespace qx::test::buffer_sync_test {
namespace {

class BufferSyncTest : public ::testing::Test {
 protected:
  SyncInfoPtr sync_ = NewSyncInfo();
};

TEST_F(BufferSyncTest, NullRecord) {
  EXPECT_EQ(UpdateBufferSyncInfo(nullptr, 100, 0), -1);
  EXPECT_EQ(ResetStartBufferSync(nullptr), -1);
}

TEST_F(BufferSyncTest, ChunkSamplesByFormat) {
  struct Case {
    int32_t format, bytes, samples;
  };
  for (const Case& c : {Case{0, 60000, 30000}, Case{1, 30000, 30000}, Case{2, 30000, 30000}, Case{0, 7, 3}}) {
    EXPECT_EQ(BufferChunkSamples(c.bytes, c.format), c.samples) << c.format << " " << c.bytes;
  }
}

// Consecutive chunks over the ring
//   word 0: phones of 100 and 200 samples
//   word 1: one phone of 300
//   word 2: three phones of 50
// and where each chunk's first and last sample lie.
TEST_F(BufferSyncTest, CursorsFollowTheChunksThroughWordsAndPhones) {
  SetWordSamples(*sync_, 0, {100, 200});
  SetWordSamples(*sync_, 1, {300});
  SetWordSamples(*sync_, 2, {50, 50, 50});
  struct Chunk {
    const char* what;
    int32_t format, bytes;
    SyncCursor start, end;
  };
  const Chunk chunks[] = {
      {"after initialisation the first chunk starts at sample 0 of word 0; it ends at a phone's last sample", 1,
       100, {0, 0, 0, 0, 0}, {99, 0, 99, 0, 99}},
      {"the next starts at the next phone; it ends at the word's last sample", 2, 200, {100, 0, 100, 1, 0},
       {299, 0, 299, 1, 199}},
      {"the next starts at the next word and runs into the word after", 1, 350, {300, 1, 0, 0, 0},
       {649, 2, 49, 0, 49}},
      {"a PCM chunk counts two bytes a sample", 0, 200, {650, 2, 50, 1, 0}, {749, 2, 149, 2, 49}},
  };
  for (const Chunk& c : chunks) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UpdateBufferSyncInfo(sync_.get(), c.bytes, c.format), 1);
    EXPECT_EQ(sync_->start, c.start);
    EXPECT_EQ(sync_->end, c.end);
  }
}

TEST_F(BufferSyncTest, FullChunksMove30000Samples) {
  SetWordSamples(*sync_, 0, {100000});
  struct Case {
    int32_t format, bytes;
  };
  int32_t end = -1;
  for (const Case& c : {Case{0, 60000}, Case{1, 30000}, Case{2, 30000}}) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(UpdateBufferSyncInfo(sync_.get(), c.bytes, c.format), 1);
    EXPECT_EQ(sync_->start.sample, end + 1);
    EXPECT_EQ(sync_->end.sample, end + 30000);
    EXPECT_EQ(sync_->end.phone_offset, end + 30000);
    end = sync_->end.sample;
  }
}

TEST_F(BufferSyncTest, AnEmptyChunkMovesNothing) {
  SetWordSamples(*sync_, 0, {100});
  ASSERT_EQ(UpdateBufferSyncInfo(sync_.get(), 40, 1), 1);
  const SyncCursor start = sync_->start;
  const SyncCursor end = sync_->end;
  EXPECT_EQ(UpdateBufferSyncInfo(sync_.get(), 0, 1), 1);
  EXPECT_EQ(UpdateBufferSyncInfo(sync_.get(), 1, 0), 1);  // half a PCM sample
  EXPECT_EQ(sync_->start, start);
  EXPECT_EQ(sync_->end, end);
}

TEST_F(BufferSyncTest, Word599IsFollowedByWord0) {
  SetWordSamples(*sync_, 598, {10});
  SetWordSamples(*sync_, 599, {20, 30});
  SetWordSamples(*sync_, 0, {40});
  sync_->end = {999, 598, 9, 0, 9};  // the last chunk ended with word 598
  ASSERT_EQ(UpdateBufferSyncInfo(sync_.get(), 60, 1), 1);
  EXPECT_EQ(sync_->start, (SyncCursor{1000, 599, 0, 0, 0}));
  EXPECT_EQ(sync_->end, (SyncCursor{1059, 0, 9, 0, 9}));

  // A chunk ending at the last sample of word 599 puts the next one at word 0.
  sync_->end = {1999, 599, 49, 1, 29};
  ASSERT_EQ(ResetStartBufferSync(sync_.get()), 1);
  EXPECT_EQ(sync_->start, (SyncCursor{2000, 0, 0, 0, 0}));
}

// The ring holds the samples of every sample delivered; when it does not,
// the walk still ends after one turn and the end stays at the last sample
// the ring holds.
TEST_F(BufferSyncTest, TheWalkEndsWhenTheRingHoldsFewerSamplesThanTheChunk) {
  {
    SCOPED_TRACE("an empty ring");
    ASSERT_EQ(UpdateBufferSyncInfo(sync_.get(), 60000, 0), 1);
    EXPECT_EQ(sync_->end, (SyncCursor{29999, 0, -1, 0, -1}));
  }
  {
    SCOPED_TRACE("words 0 and 1 hold 150 samples of a chunk of 30000");
    InitSyncInfo(sync_.get());
    SetWordSamples(*sync_, 0, {100});
    SetWordSamples(*sync_, 1, {20, 30});
    ASSERT_EQ(UpdateBufferSyncInfo(sync_.get(), 60000, 0), 1);
    EXPECT_EQ(sync_->start, (SyncCursor{0, 0, 0, 0, 0}));
    EXPECT_EQ(sync_->end, (SyncCursor{29999, 1, 49, 1, 29}));
    // When the synthesis has filled word 2, the next chunk goes on there.
    SetWordSamples(*sync_, 2, {500});
    ASSERT_EQ(UpdateBufferSyncInfo(sync_.get(), 100, 1), 1);
    EXPECT_EQ(sync_->start, (SyncCursor{30000, 2, 0, 0, 0}));
    EXPECT_EQ(sync_->end, (SyncCursor{30099, 2, 99, 0, 99}));
  }
}

TEST_F(BufferSyncTest, CursorsOutsideTheRingAreBroughtBackIntoIt) {
  SetWordSamples(*sync_, 1, {10});
  sync_->end = {5, 600, 3, 70, 3};  // word 600 is word 0, which holds no phone
  ASSERT_EQ(UpdateBufferSyncInfo(sync_.get(), 10, 1), 1);
  EXPECT_EQ(sync_->start, (SyncCursor{6, 1, 0, 0, 0}));
  EXPECT_EQ(sync_->end, (SyncCursor{15, 1, 9, 0, 9}));

  // Whatever a client wrote into the cursors, the update stays in the ring,
  // also when the ring holds no sample.
  sync_->words[1].phone_count = 0;
  for (const SyncCursor& end : {SyncCursor{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
                                SyncCursor{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
                                SyncCursor{0, -1, -5, -7, -9}}) {
    sync_->end = end;
    EXPECT_EQ(UpdateBufferSyncInfo(sync_.get(), 30000, 0), 1);
    EXPECT_GE(sync_->start.word, 0);
    EXPECT_GE(sync_->end.word, 0);
    EXPECT_LT(sync_->end.word, 600);
  }
}

}  // namespace
}  // namespace qx::test::buffer_sync_test
