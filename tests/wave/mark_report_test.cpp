// Marks of the extended buffer call: which marks each chunk reports and at
// which output sample each falls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wave/buffer_sync.h"
#include "wave/sync_test_util.h"

namespace qx::test::mark_report_test {
namespace {

// The marks of a call, in text order.
class Marks {
 public:
  explicit Marks(std::vector<int32_t> positions) : entries_(positions.size()) {
    for (size_t i = 0; i < positions.size(); ++i) entries_[i].text_position = positions[i];
    array_ = {static_cast<int32_t>(entries_.size()), entries_.empty() ? nullptr : entries_.data(), -1, -1,
              static_cast<int32_t>(entries_.size())};
  }
  MarkArray* get() { return &array_; }
  const MarkEntry& operator[](size_t i) const { return entries_[i]; }

 private:
  std::vector<MarkEntry> entries_;
  MarkArray array_{};
};

// Four words of the client's text and their samples:
//   word 0 at 10..14: 200 samples (two phones of 100)
//   word 1 at 20..23: 300
//   word 2 at 30..34: 300 (three phones of 100)
//   word 3 at 40..44: 200
// and five marks: before the first word (2), between the words (17, 27, 37)
// and after the last word (50).
class MarkReportTest : public ::testing::Test {
 protected:
  MarkReportTest() {
    SetWordSamples(*sync_, 0, {100, 100}, 10, 14);
    SetWordSamples(*sync_, 1, {300}, 20, 23);
    SetWordSamples(*sync_, 2, {100, 100, 100}, 30, 34);
    SetWordSamples(*sync_, 3, {200}, 40, 44);
    sync_->write_index = 4;
  }

  SyncInfoPtr sync_ = NewSyncInfo();
  Marks marks_{{2, 17, 27, 37, 50}};
};

struct Reported {
  int32_t mark;
  uint32_t sample_position;
  uint32_t chunk_offset;
  bool operator==(const Reported&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reported& r) {
  return out << "{mark " << r.mark << " at " << r.sample_position << ", +" << r.chunk_offset << "}";
}

// Delivers chunks of the given samples (A-law) as the extended buffer call
// does, then the end of the text; returns the marks each call reported.
std::vector<std::vector<Reported>> RunCall(SyncInfo* sync, MarkArray* marks, const std::vector<int32_t>& chunks) {
  auto wave = std::make_unique<SynthesisWork>();
  wave->sync_info = sync;
  wave->last_mark = -1;
  std::vector<std::vector<Reported>> reports;
  auto collect = [&] {
    std::vector<Reported> chunk;
    for (int32_t m = marks->first; m >= 0 && m <= marks->last; ++m) {
      chunk.push_back({m, marks->entries[m].sample_position, marks->entries[m].chunk_offset});
    }
    reports.push_back(chunk);
  };
  for (size_t i = 0; i < chunks.size(); ++i) {
    UpdateBufferSyncInfo(wave->sync_info, chunks[i], 1);
    UpdateMarkArray(marks, wave->sync_info, i == 0 ? 0 : 1);
    if (marks->last >= 0) wave->last_mark = marks->last;
    AccumulateOutputLength(wave.get(), chunks[i], 1);
    collect();
  }
  if (ProcessLastMark(marks, wave.get()) == 1) collect();
  EXPECT_EQ(ProcessLastMark(marks, wave.get()), 0) << "the end of the text reports once";
  return reports;
}

// Every mark is reported once, with the chunk that holds the end of the word
// before it. A mark that lies inside a word's span (a span that runs over the
// mark's tag to the punctuation after it) follows that word, and the other
// marks of its chunk are reported with it.
TEST_F(MarkReportTest, EveryMarkIsReportedOnceInTheChunkOfItsAudio) {
  struct Case {
    const char* what;
    std::vector<int32_t> marks;
    std::vector<int32_t> chunks;
    std::vector<std::vector<Reported>> reports;
  };
  const std::vector<int32_t> between = {2, 17, 27, 37, 50};
  // Inside words 0, 1 and 2, and after the last word.
  const std::vector<int32_t> inside = {12, 21, 33, 50};
  const Case cases[] = {
      {"one chunk for the whole text",
       between,
       {1000},
       {{{0, 0, 0}, {1, 200, 200}, {2, 500, 500}, {3, 800, 800}}, {{4, 1000, 0}}}},
      {"chunks that start inside words and at word beginnings",
       // 0..249: word 0 and the start of word 1; 250..499: the rest of word 1
       // only; 500..899: words 2 and 3 from their beginning; 900..999: the
       // rest of word 3.
       between,
       {250, 250, 400, 100},
       {{{0, 0, 0}, {1, 200, 200}}, {}, {{2, 500, 0}, {3, 800, 300}}, {}, {{4, 1000, 0}}}},
      {"chunks that end exactly at words",
       between,
       {200, 300, 500},
       {{{0, 0, 0}}, {{1, 200, 0}}, {{2, 500, 0}, {3, 800, 300}}, {{4, 1000, 0}}}},
      {"a chunk inside word 2",
       between,
       {550, 100, 350},
       {{{0, 0, 0}, {1, 200, 200}, {2, 500, 500}}, {}, {{3, 800, 150}}, {{4, 1000, 0}}}},
      {"marks inside words, one chunk",
       inside,
       {1000},
       {{{0, 200, 200}, {1, 500, 500}, {2, 800, 800}}, {{3, 1000, 0}}}},
      {"marks inside words, chunks that end at the words holding them",
       inside,
       {200, 300, 500},
       {{}, {{0, 200, 0}}, {{1, 500, 0}, {2, 800, 300}}, {{3, 1000, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitSyncInfo(sync_.get());
    SetWordSamples(*sync_, 0, {100, 100}, 10, 14);
    SetWordSamples(*sync_, 1, {300}, 20, 23);
    SetWordSamples(*sync_, 2, {100, 100, 100}, 30, 34);
    SetWordSamples(*sync_, 3, {200}, 40, 44);
    Marks marks(c.marks);
    EXPECT_EQ(RunCall(sync_.get(), marks.get(), c.chunks), c.reports);
  }
}

// The cases where a chunk reports no mark at all.
TEST_F(MarkReportTest, ChunksWithoutMarks) {
  struct Case {
    const char* what;
    SyncCursor start, end;
    int32_t flag;
  };
  const Case cases[] = {
      {"inside one word that began earlier", {250, 1, 50, 0, 50}, {499, 1, 299, 0, 299}, 1},
      {"one word from its beginning, no mark before it", {200, 1, 0, 0, 0}, {300, 1, 100, 0, 100}, 1},
      {"first chunk of a text whose first mark lies inside word 1", {0, 1, 0, 0, 0}, {99, 1, 99, 0, 99}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sync_->start = c.start;
    sync_->end = c.end;
    Marks marks({21, 50});
    EXPECT_EQ(UpdateMarkArray(marks.get(), sync_.get(), c.flag), -1);
    EXPECT_EQ(marks.get()->first, -1);
    EXPECT_EQ(marks.get()->last, -1);
  }
}

TEST_F(MarkReportTest, NoMarksOrNoRecord) {
  Marks none({});
  none.get()->first = 3;
  EXPECT_EQ(UpdateMarkArray(none.get(), sync_.get(), 0), -1);
  EXPECT_EQ(none.get()->first, -1);
  EXPECT_EQ(UpdateMarkArray(nullptr, sync_.get(), 0), -1);
  EXPECT_EQ(UpdateMarkArray(marks_.get(), nullptr, 0), -1);
  // A count larger than the entries allocated reads only the entries.
  marks_.get()->count = 1000;
  sync_->start = {0, 0, 0, 0, 0};
  sync_->end = {999, 3, 199, 0, 199};
  EXPECT_EQ(UpdateMarkArray(marks_.get(), sync_.get(), 0), 1);
  EXPECT_EQ(marks_.get()->last, 3);
}

TEST_F(MarkReportTest, AtWord0TheWordBeforeIsTheRingsLast) {
  SetWordSamples(*sync_, 599, {50}, 100, 104);
  SetWordSamples(*sync_, 0, {80}, 110, 114);
  SetWordSamples(*sync_, 1, {80}, 120, 124);
  Marks marks({107, 117});
  sync_->start = {7000, 0, 0, 0, 0};
  sync_->end = {7099, 1, 19, 0, 19};
  ASSERT_EQ(UpdateMarkArray(marks.get(), sync_.get(), 1), 1);
  EXPECT_EQ(marks.get()->first, 0);
  EXPECT_EQ(marks.get()->last, 1);
  EXPECT_EQ(marks[0].sample_position, 7000u);
  EXPECT_EQ(marks[0].chunk_offset, 0u);
  EXPECT_EQ(marks[1].sample_position, 7080u);
  EXPECT_EQ(marks[1].chunk_offset, 80u);
}

// The ring's last entries are followed by its first: a chunk whose words
// wrap around the end reports the marks between them as any other chunk.
TEST_F(MarkReportTest, AChunkWhoseWordsWrapAroundTheRingReportsItsMarks) {
  SetWordSamples(*sync_, 598, {60}, 100, 104);
  SetWordSamples(*sync_, 599, {50}, 110, 114);
  SetWordSamples(*sync_, 0, {80}, 120, 124);
  SetWordSamples(*sync_, 1, {40, 40}, 130, 134);
  Marks marks({95, 107, 117, 127, 137});
  struct Case {
    int32_t flag;
    SyncCursor start, end;
    int32_t first, last;
    std::vector<uint32_t> offsets;  // of the marks first..last
  };
  const Case cases[] = {
      // From the start of word 598 to inside word 1, as the text's first chunk.
      {0, {0, 598, 0, 0, 0}, {209, 1, 19, 0, 19}, 0, 3, {0, 60, 110, 190}},
      // A later chunk from the start of word 599: the mark since word 598 too.
      {1, {5000, 599, 0, 0, 0}, {5199, 1, 69, 1, 29}, 1, 3, {0, 50, 130}},
      // A later chunk that starts inside word 599.
      {1, {5000, 599, 10, 0, 10}, {5199, 1, 79, 1, 39}, 2, 3, {40, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.word_offset);
    sync_->start = c.start;
    sync_->end = c.end;
    ASSERT_EQ(UpdateMarkArray(marks.get(), sync_.get(), c.flag), 1);
    EXPECT_EQ(marks.get()->first, c.first);
    EXPECT_EQ(marks.get()->last, c.last);
    for (int32_t m = c.first; m <= c.last; ++m) {
      const uint32_t offset = c.offsets[static_cast<size_t>(m - c.first)];
      EXPECT_EQ(marks[static_cast<size_t>(m)].chunk_offset, offset) << m;
      EXPECT_EQ(marks[static_cast<size_t>(m)].sample_position, static_cast<uint32_t>(c.start.sample) + offset) << m;
    }
  }
}

TEST_F(MarkReportTest, OutputLengthAndLastMarks) {
  auto wave = std::make_unique<SynthesisWork>();
  wave->last_mark = -1;
  struct Case {
    int32_t format, bytes, total;
  };
  for (const Case& c : {Case{0, 60000, 30000}, Case{1, 30000, 60000}, Case{2, 1, 60001}, Case{0, 1, 60001}}) {
    EXPECT_EQ(AccumulateOutputLength(wave.get(), c.bytes, c.format), 1);
    EXPECT_EQ(wave->output_samples, c.total);
  }
  wave->last_mark = 2;
  ASSERT_EQ(ProcessLastMark(marks_.get(), wave.get()), 1);
  EXPECT_EQ(marks_.get()->first, 3);
  EXPECT_EQ(marks_.get()->last, 4);
  EXPECT_EQ(marks_[3].sample_position, 60001u);
  EXPECT_EQ(marks_[4].sample_position, 60001u);
  EXPECT_EQ(wave->last_mark, 4);
  EXPECT_EQ(ProcessLastMark(marks_.get(), wave.get()), 0);

  auto without_marks = std::make_unique<SynthesisWork>();
  without_marks->last_mark = -1;
  EXPECT_EQ(ProcessLastMark(nullptr, without_marks.get()), 0);
  EXPECT_EQ(ProcessLastMark(marks_.get(), nullptr), 0);
}

}  // namespace
}  // namespace qx::test::mark_report_test
