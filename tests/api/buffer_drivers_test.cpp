// The buffer protocol of the plain and the extended buffer calls.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "api/driver_test_util.h"
#include "core/api/drivers.h"

#if defined(__SANITIZE_ADDRESS__)
#define QX_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_TEST_ASAN 1
#endif
#endif
#ifdef QX_TEST_ASAN
// The address sanitizer's own allocator count (its allocator stands in for
// the C library's, whose statistics then stay empty).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace qx::test::buffer_drivers_test {
namespace {

constexpr int kSpeaker = ScriptedVoice::kSpeaker;

TEST(BufferChunkSize, FlagBelowZeroAnswersTheChunkSizeWithoutAVoice) {
  for (int format = 0; format < 4; ++format) {
    int length = -1;
    EXPECT_EQ(QX_TextToBuffer(format, nullptr, nullptr, &length, -1, -5, 99, 0, 0, 0, 0, 0, 0),
              ChunkSizeOf(format));
    EXPECT_EQ(length, ChunkSizeOf(format));
    if (format < 3) {
      length = -1;
      EXPECT_EQ(QX_TextToBufferEX(format, nullptr, nullptr, &length, -1, -5, 99, nullptr, nullptr, 0, 0, 0, 0,
                                  0, 0),
                ChunkSizeOf(format));
      EXPECT_EQ(length, ChunkSizeOf(format));
    }
  }
  EXPECT_EQ(QX_TextToBuffer(0, nullptr, nullptr, nullptr, -1, 0, 0, 0, 0, 0, 0, 0, 0), 60000);
  for (const int format : {-1, 4, 6}) {
    EXPECT_EQ(QX_TextToBuffer(format, "a.", nullptr, nullptr, -1, 0, 0, 0, 0, 0, 0, 0, 0), -1) << format;
  }
  for (const int format : {-1, 3, 4}) {
    EXPECT_EQ(QX_TextToBufferEX(format, "a.", nullptr, nullptr, -1, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0), -1)
        << format;
  }
}

class BufferDriversTest : public ::testing::Test {
 protected:
  // One plain call on the scripted voice.
  int Call(int format, const char* text, int flag, int channel = 0, int* length = nullptr) {
    int own = -1;
    return QX_TextToBuffer(format, text, buffer_.data(), length != nullptr ? length : &own, flag, channel,
                           kSpeaker, -1, -1, -1, -1, 0, 0);
  }

  ScriptedVoice voice_;
  ClientBuffer buffer_{kLargestChunk};
};

TEST_F(BufferDriversTest, ArgumentsAreCheckedInOrder) {
  struct Case {
    const char* name;
    int format;
    const char* text;
    bool buffer;
    bool length;
    int flag;
    int channel;
    int speaker;
    int result;
  };
  const Case cases[] = {
      {"voice not loaded", 0, "a.", true, true, 0, 0, 0, -6},
      {"voice not loaded comes before the channel", 0, "a.", true, true, 0, -1, 2, -6},
      {"negative channel", 0, "a.", true, true, 0, -1, kSpeaker, -2},
      {"channel past 1023", 1, "a.", true, true, 0, 1024, kSpeaker, -2},
      {"no client buffer", 0, "a.", false, true, 0, 0, kSpeaker, -5},
      {"no length", 0, "a.", true, false, 0, 0, kSpeaker, -5},
      {"next without a start", 0, "a.", true, true, 1, 0, kSpeaker, -2},
      {"abandon without a start", 2, "a.", true, true, 2, 5, kSpeaker, -2},
      {"abandon with any flag above 1", 3, "a.", true, true, 9, 5, kSpeaker, -2},
      {"text NULL", 0, nullptr, true, true, 0, 0, kSpeaker, -3},
      {"empty text", 3, "", true, true, 0, 0, kSpeaker, -4},
  };
  for (const Case& c : cases) {
    int length = 77;
    const int result = QX_TextToBuffer(c.format, c.text, c.buffer ? buffer_.data() : nullptr,
                                       c.length ? &length : nullptr, c.flag, c.channel, c.speaker, -1, -1, -1, -1,
                                       0, 0);
    EXPECT_EQ(result, c.result) << c.name;
    if (c.result == -6) {
      EXPECT_EQ(length, 0) << c.name;
    }
    MarkArray* marks = nullptr;
    SyncInfo* sync = nullptr;
    if (c.format < 3) {
      const int extended = QX_TextToBufferEX(c.format, c.text, c.buffer ? buffer_.data() : nullptr,
                                             c.length ? &length : nullptr, c.flag, c.channel, c.speaker, &sync,
                                             &marks, -1, -1, -1, -1, 0, 0);
      EXPECT_EQ(extended, c.result) << c.name << " (extended call)";
      EXPECT_EQ(sync, nullptr);
      EXPECT_EQ(marks, nullptr);
    }
  }
  for (const auto& bank : TIB_Mvariable4BufferAPI) {
    for (const VariableTIB* call : bank[kSpeaker]) EXPECT_EQ(call, nullptr);
  }
}

TEST_F(BufferDriversTest, AStartWithoutAFreeCallSlotLeavesTheChannelEmpty) {
  voice_.voice().channel_limit = 4;
  std::vector<VariableTIB*> held;
  for (int i = 0; i < 4; ++i) {
    uint16_t success = 0;
    held.push_back(CreateVariableTIB(&success, 0, kSpeaker));
    ASSERT_NE(held.back(), nullptr);
  }
  EXPECT_EQ(Call(0, "100.", 0, 3), -2);
  EXPECT_EQ(TIB_Mvariable4BufferAPI[0][kSpeaker][3], nullptr);
  EXPECT_EQ(Call(0, "100.", 0, 4), -2) << "the channel must lie below the voice's channel limit";
  for (VariableTIB* call : held) DestroyVariableTIB(call);
  EXPECT_EQ(Call(0, "100.", 0, 3), 1);
}

TEST_F(BufferDriversTest, ChunksCarryWhatDidNotFitIntoTheNextCall) {
  struct Case {
    const char* name;
    int format;
    std::string text;
    std::vector<std::pair<int, size_t>> chunks;  // result, bytes
  };
  const Case cases[] = {
      {"audio of exactly one chunk", 0, "30000.", {{0, 60000}, {1, 0}}},
      {"pieces of 40000 and 30000 bytes", 0, "20000 15000.", {{0, 60000}, {1, 10000}}},
      {"a short text", 0, "10.", {{1, 20}}},
      {"A-law: one byte a sample", 1, "20000 15000.", {{0, 30000}, {1, 5000}}},
      {"mu-law across three chunks", 2, "25000 25000 25000.", {{0, 30000}, {0, 30000}, {1, 15000}}},
      {"Dialogic: 30000 samples fill one chunk", 3, "30000.", {{0, 15000}, {1, 0}}},
      {"Dialogic: two samples a byte", 3, "20000 15000.", {{0, 15000}, {1, 2500}}},
      {"nothing speakable: no text", 0, "_x.", {{-3, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, size_t>> got;
    for (const Chunk& chunk : DrainBuffer(c.format, c.text)) got.emplace_back(chunk.result, chunk.bytes.size());
    EXPECT_EQ(got, c.chunks) << c.name;
  }
}

TEST_F(BufferDriversTest, BufferOutputEqualsTheRawFileOfTheFormat) {
  const std::string texts[] = {
      "20000 15000. 40000, 7 <qxml_pause time=\"900\"/>12345. 3.",
      "29999 29999 29999 2 2.",
  };
  TempDir dir;
  for (int format = 0; format < 4; ++format) {
    for (const std::string& text : texts) {
      const std::string path = dir.File("out" + std::to_string(format) + ".raw");
      ASSERT_EQ(QX_TextToFile(format, text.c_str(), path.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
      const std::vector<Chunk> chunks = DrainBuffer(format, text);
      ASSERT_FALSE(chunks.empty());
      for (size_t i = 0; i + 1 < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].result, 0);
        EXPECT_EQ(static_cast<int32_t>(chunks[i].bytes.size()), ChunkSizeOf(format)) << format;
      }
      EXPECT_EQ(chunks.back().result, 1);
      EXPECT_EQ(Concatenated(chunks), BytesOf(TempDir::Read(path))) << "format " << format << ": " << text;
    }
  }
  // The PCM is the scripted audio of the text.
  EXPECT_EQ(SamplesOf(Concatenated(DrainBuffer(0, "20000 15000. 40000."))),
            Join({WordSamples("20000"), WordSamples("15000"), Silence(687), WordSamples("40000")}));
}

// The client may free or reuse its text once the start call returns: the
// call speaks what it was given, from its own copy.
TEST_F(BufferDriversTest, TheTextMayChangeAfterTheStartCall) {
  const std::string given = "20000 15000. 40000.";
  std::string text = given;
  int length = 0;
  Bytes spoken;
  int result = Call(0, text.c_str(), 0, 0, &length);
  for (;;) {
    const Bytes chunk = buffer_.First(length);
    spoken.insert(spoken.end(), chunk.begin(), chunk.end());
    if (result != 0) break;
    text.assign(text.size(), '9');
    result = Call(0, nullptr, 1, 0, &length);
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(spoken, Concatenated(DrainBuffer(0, given)));
}

TEST_F(BufferDriversTest, AChannelRunsOneTextPerBankAtATime) {
  int length = 0;
  ASSERT_EQ(Call(0, "20000 20000 20000.", 0, 7, &length), 0);
  const Bytes first = buffer_.First(length);
  EXPECT_EQ(Call(0, "1.", 0, 7), -7) << "a start on a busy channel";
  // Another channel, another bank and the extended bank are free.
  EXPECT_EQ(Call(0, "1.", 0, 8), 1);
  EXPECT_EQ(Call(1, "1.", 0, 7), 1);
  SyncInfo* sync = nullptr;
  MarkArray* marks = nullptr;
  EXPECT_EQ(QX_TextToBufferEX(0, "1.", buffer_.data(), &length, 0, 7, kSpeaker, &sync, &marks, -1, -1, -1, -1, 0, 0),
            0);
  EXPECT_EQ(QX_TextToBufferEX(0, "1.", buffer_.data(), &length, 1, 7, kSpeaker, &sync, &marks, -1, -1, -1, -1, 0, 0),
            1);

  // The busy channel's text goes on untouched.
  std::vector<Chunk> rest{{0, first}};
  for (;;) {
    const int result = Call(0, nullptr, 1, 7, &length);
    rest.push_back({result, buffer_.First(length)});
    if (result != 0) break;
  }
  EXPECT_EQ(Concatenated(rest), Concatenated(DrainBuffer(0, "20000 20000 20000.", 9)));
  EXPECT_EQ(Call(0, nullptr, 1, 7), -2) << "the text has ended";
}

TEST_F(BufferDriversTest, AbandoningFreesTheChannel) {
  for (const int format : {0, 3}) {
    int length = 0;
    ASSERT_EQ(Call(format, "20000 20000 20000.", 0, 2, &length), 0);
    length = 5;
    EXPECT_EQ(Call(format, nullptr, 2, 2, &length), 1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(TIB_Mvariable4BufferAPI[format][kSpeaker][2], nullptr);
    EXPECT_EQ(Call(format, nullptr, 1, 2), -2);
    EXPECT_EQ(Call(format, nullptr, 2, 2), -2);
    EXPECT_EQ(Call(format, "10.", 0, 2, &length), 1) << "a new text starts";
    EXPECT_EQ(length, format == 0 ? 20 : 5);
  }
  // Every call slot of the voice is free again.
  for (const VariableTIB* call : TIB_Mvariable[kSpeaker]) EXPECT_EQ(call, nullptr);
}

// ---------------------------------------------------------------------------
// A live buffer call keeps a copy of its text (later calls of the channel pass
// none); all else it holds is bounded whatever the text's length.

// Heap bytes in use in the process.
size_t HeapInUse() {
#ifdef QX_TEST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

TEST_F(BufferDriversTest, ALiveChannelHoldsItsTextAndABoundedRest) {
  constexpr int kChannels = 8;
  // What one of kChannels new live channels holds beyond its text, started on
  // a text of about `bytes` bytes whose first chunk is full (the call goes on).
  // The text's copy is taken at what the allocator takes for a block of its
  // size, which a probe block shows: a block the C library maps on its own
  // (a large one, unless an earlier free of one raised its threshold) takes
  // whole pages, up to a page more than the bytes asked.
  int first_channel = 0;
  const auto rest_per_channel = [&](size_t bytes) {
    std::string text = "20000 20000.";
    while (text.size() < bytes) text += " 1.";
    const size_t before_probe = HeapInUse();
    void* volatile probe = std::malloc(text.size() + 1);  // volatile: kept, not folded away
    const size_t copy = HeapInUse() - before_probe;
    const size_t before = HeapInUse();
    for (int c = first_channel; c < first_channel + kChannels; ++c) EXPECT_EQ(Call(0, text.c_str(), 0, c), 0);
    const size_t after = HeapInUse();
    std::free(probe);
    first_channel += kChannels;
    return (static_cast<double>(after) - static_cast<double>(before)) / kChannels - static_cast<double>(copy);
  };
  // The first live channel makes what the process keeps for every call.
  rest_per_channel(10);
  const size_t sizes[] = {7'800, 78'000, 780'000};
  double rests[std::size(sizes)] = {};
  for (size_t i = 0; i < std::size(sizes); ++i) rests[i] = rest_per_channel(sizes[i]);
  for (size_t i = 1; i < std::size(sizes); ++i) {
    EXPECT_LT(rests[i] - rests[0], 2048) << "the rest grows with the text: " << rests[0] << " at " << sizes[0]
                                         << " bytes, " << rests[i] << " at " << sizes[i];
  }
  EXPECT_LT(rests[2], 192 * 1024) << rests[2];
  for (int c = 0; c < first_channel; ++c) EXPECT_EQ(Call(0, nullptr, 2, c), 1);
}

// ---------------------------------------------------------------------------
// The extended call.

struct ExtendedChunk {
  int result;
  int length;
  int32_t sync_start;  // sample positions of the chunk's cursors
  int32_t sync_end;
  std::vector<std::string> marks;  // "name@sample+offset" of the chunk's marks
};

std::vector<ExtendedChunk> DrainExtended(int format, const std::string& text, bool* pointers_cleared) {
  std::vector<ExtendedChunk> chunks;
  ClientBuffer buffer(ChunkSizeOf(format));
  *pointers_cleared = true;
  for (int flag = 0; chunks.size() < 1000; flag = 1) {
    int length = -1;
    SyncInfo* sync = reinterpret_cast<SyncInfo*>(&length);
    MarkArray* marks = reinterpret_cast<MarkArray*>(&length);
    const int result = QX_TextToBufferEX(format, text.c_str(), buffer.data(), &length, flag, 3, kSpeaker, &sync,
                                         &marks, -1, -1, -1, -1, 0, 0);
    EXPECT_TRUE(buffer.GuardIntact());
    ExtendedChunk chunk{result, length, -1, -1, {}};
    if (result == 0) {
      EXPECT_NE(sync, nullptr);
      EXPECT_NE(marks, nullptr);
      if (sync == nullptr || marks == nullptr) break;
      chunk.sync_start = sync->start.sample;
      chunk.sync_end = sync->end.sample;
      for (int32_t m = marks->first; m >= 0 && m <= marks->last; ++m) {
        const MarkEntry& e = marks->entries[m];
        chunk.marks.push_back(std::string(e.name) + "@" + std::to_string(e.sample_position) + "+" +
                              std::to_string(e.chunk_offset));
      }
    } else if (sync != nullptr || marks != nullptr) {
      *pointers_cleared = false;
    }
    chunks.push_back(chunk);
    if (result != 0) break;
  }
  return chunks;
}

TEST_F(BufferDriversTest, TheExtendedCallReportsTimingAndMarksWithEveryChunk) {
  bool cleared = false;
  // Two words of 200 samples, a mark between them and one after the last word.
  auto chunks = DrainExtended(0, "aa <qxml_mark name=\"mid\"/>bb. <qxml_mark name=\"end\"/>", &cleared);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].result, 0);
  EXPECT_EQ(chunks[0].length, 800);
  EXPECT_EQ(chunks[0].sync_start, 0);
  EXPECT_EQ(chunks[0].sync_end, 399);
  EXPECT_EQ(chunks[0].marks, std::vector<std::string>{"mid@200+200"});
  EXPECT_EQ(chunks[1].result, 0) << "the marks after the last word come in a chunk of their own";
  EXPECT_EQ(chunks[1].length, 0);
  EXPECT_EQ(chunks[1].marks, std::vector<std::string>{"end@400+0"});
  EXPECT_EQ(chunks[2].result, 1);
  EXPECT_EQ(chunks[2].length, 0);
  EXPECT_TRUE(cleared) << "the out pointers do not outlive the call";

  // A-law counts one byte a sample; every data chunk answers 0, the last too.
  chunks = DrainExtended(1, "20000 15000. 40000.", &cleared);
  std::vector<std::pair<int, int>> got;
  for (const ExtendedChunk& c : chunks) got.emplace_back(c.result, c.length);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 30000}, {0, 30000}, {0, 25992}, {1, 0}}));
  EXPECT_EQ(chunks[1].sync_start, 30000);
  EXPECT_EQ(chunks[2].sync_end, 85991);

  // A text without marks ends right after its data.
  chunks = DrainExtended(2, "10.", &cleared);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[0].result, 0);
  EXPECT_EQ(chunks[0].length, 10);
  EXPECT_EQ(chunks[1].result, 1);

  // A text of marks only has nothing to speak: no text (-3), no call left.
  chunks = DrainExtended(0, "<qxml_mark name=\"a\"/>.", &cleared);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].result, -3);
  EXPECT_EQ(chunks[0].length, 0);
  EXPECT_TRUE(chunks[0].marks.empty());
}

// Texts of many more words than the timing ring holds, with a mark after
// every word: each mark is reported once, in text order, at a later sample
// than the one before (every word lasts 77 samples), and the one after the
// last word at the end of the audio.
TEST_F(BufferDriversTest, TheExtendedCallReportsEveryMarkOfALongText) {
  struct Case {
    int words_per_sentence;
    int words;
  };
  const Case cases[] = {{10, 3000}, {99, 3000}, {100, 1300}, {101, 3000}, {300, 300}, {1000, 3000}, {3000, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.words_per_sentence << " words a sentence, " << c.words << " words");
    std::string text;
    for (int i = 0; i < c.words; ++i) {
      text += "77 <qxml_mark name=\"" + std::to_string(i) + "\"/>";
      if ((i + 1) % c.words_per_sentence == 0) text += ". ";
    }
    text += ".";
    std::vector<int> names;
    std::vector<uint32_t> positions;
    int64_t samples = 0;
    int result = 0;
    for (int call = 0; call < 100000 && result == 0; ++call) {
      const int flag = call == 0 ? 0 : 1;
      int length = 0;
      SyncInfo* sync = nullptr;
      MarkArray* marks = nullptr;
      result = QX_TextToBufferEX(0, text.c_str(), buffer_.data(), &length, flag, 3, kSpeaker, &sync, &marks, -1, -1,
                                 -1, -1, 0, 0);
      if (result != 0) break;
      samples += length / 2;
      for (int32_t m = marks->first; m >= 0 && m <= marks->last; ++m) {
        names.push_back(std::stoi(marks->entries[m].name));
        positions.push_back(marks->entries[m].sample_position);
      }
    }
    EXPECT_EQ(result, 1);
    std::vector<int> expected(static_cast<size_t>(c.words));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(names, expected);
    for (size_t m = 1; m < positions.size(); ++m) {
      ASSERT_GT(positions[m], positions[m - 1]) << "mark " << m;
    }
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), static_cast<uint32_t>(samples));
  }
}

// Mark tags that pass the attribute field of 1535 bytes and marks with an
// empty name are marks, not text: only the two words are spoken.
TEST_F(BufferDriversTest, LongAndEmptyMarkTagsAreNotSpoken) {
  const std::string kMarks[] = {
      "<qxml_mark name=\"" + std::string(1600, '5') + "\"/>",
      "<qxml_mark name=\"" + std::string(100000, 'x') + "\"/>",
      "<qxml_mark name=\"\"/>",
  };
  bool cleared = false;
  for (const std::string& mark : kMarks) {
    SCOPED_TRACE(mark.substr(0, 20));
    const auto chunks = DrainExtended(0, "100 " + mark + " 200.", &cleared);
    int64_t bytes = 0;
    std::vector<std::string> marks;
    for (const ExtendedChunk& c : chunks) {
      bytes += c.length > 0 ? c.length : 0;
      marks.insert(marks.end(), c.marks.begin(), c.marks.end());
    }
    EXPECT_EQ(bytes, 2 * 300);
    ASSERT_EQ(marks.size(), 1u);
    const std::string name = mark.size() > 1000 ? std::string(511, mark[17]) : std::string();
    EXPECT_EQ(marks[0], name + "@100+100");
  }
}

TEST_F(BufferDriversTest, TheExtendedCallDeliversTheSameAudioAsThePlainOne) {
  const std::string text = "20000 15000. 40000, 7 <qxml_mark name=\"x\"/>12345. 3.";
  for (int format = 0; format < 3; ++format) {
    Bytes extended;
    ClientBuffer buffer(ChunkSizeOf(format));
    for (int flag = 0, result = 0; result == 0; flag = 1) {
      int length = 0;
      result = QX_TextToBufferEX(format, text.c_str(), buffer.data(), &length, flag, 0, kSpeaker, nullptr, nullptr,
                                 -1, -1, -1, -1, 0, 0);
      ASSERT_GE(result, 0);
      const Bytes bytes = buffer.First(length);
      extended.insert(extended.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(extended, Concatenated(DrainBuffer(format, text))) << format;
  }
}

}  // namespace
}  // namespace qx::test::buffer_drivers_test
