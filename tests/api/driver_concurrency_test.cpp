// Several client threads on channels of one voice: every thread gets what it
// would get alone. (scripts/tsan.sh runs these tests under ThreadSanitizer.)
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "api/driver_test_util.h"

namespace qx::test::driver_concurrency_test {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 2;

// A different text for every thread: more than one chunk, sentence pauses,
// a mark and a chunk that ends inside a word.
std::string ThreadText(int t) {
  return std::to_string(20000 + 101 * t) + " " + std::to_string(15000 - 7 * t) + ". abc" + std::to_string(t) +
         " <qxml_mark name=\"m\"/>" + std::to_string(31000 + t) + ", 77.";
}

// Everything one thread does on its channel, and what it got.
struct Work {
  std::vector<Chunk> plain;     // the plain buffer call in format t % 4
  Bytes extended;               // the extended call in format t % 3
  std::vector<int32_t> marks;   // the extended call's mark positions
  std::string file;             // a WAVE file of the text
};

Work DoWork(int t, const TempDir& dir) {
  Work work;
  const std::string text = ThreadText(t);
  work.plain = DrainBuffer(t % 4, text, t);

  const int format = t % 3;
  ClientBuffer buffer(ChunkSizeOf(format));
  for (int flag = 0, result = 0; result == 0; flag = 1) {
    int length = 0;
    SyncInfo* sync = nullptr;
    MarkArray* marks = nullptr;
    result = QX_TextToBufferEX(format, text.c_str(), buffer.data(), &length, flag, t, ScriptedVoice::kSpeaker,
                               &sync, &marks, -1, -1, -1, -1, 0, 0);
    if (result < 0) {
      ADD_FAILURE() << "extended call: " << result;
      break;
    }
    const Bytes bytes = buffer.First(length);
    work.extended.insert(work.extended.end(), bytes.begin(), bytes.end());
    for (int32_t m = marks != nullptr ? marks->first : -1; m >= 0 && m <= marks->last; ++m) {
      work.marks.push_back(static_cast<int32_t>(marks->entries[m].sample_position));
    }
  }

  const std::string path = dir.File("thread" + std::to_string(t) + ".wav");
  EXPECT_EQ(QX_TextToFile(4, text.c_str(), path.c_str(), ScriptedVoice::kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  work.file = TempDir::Read(path);
  return work;
}

TEST(DriverConcurrency, EightChannelsOfOneVoiceGiveTheOutputOfOneThread) {
  ScriptedVoice voice;
  TempDir alone_dir;
  std::vector<Work> alone;
  for (int t = 0; t < kThreads; ++t) {
    alone.push_back(DoWork(t, alone_dir));
    EXPECT_FALSE(alone.back().marks.empty()) << "the mark of thread " << t << " is reported";
  }

  for (int round = 0; round < kRounds; ++round) {
    TempDir dir;
    std::vector<Work> together(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] { together[static_cast<size_t>(t)] = DoWork(t, dir); });
    }
    for (std::thread& thread : threads) thread.join();
    for (size_t t = 0; t < kThreads; ++t) {
      EXPECT_EQ(together[t].plain, alone[t].plain) << "thread " << t;
      EXPECT_EQ(together[t].extended, alone[t].extended) << "thread " << t;
      EXPECT_EQ(together[t].marks, alone[t].marks) << "thread " << t;
      EXPECT_EQ(together[t].file, alone[t].file) << "thread " << t;
    }
  }
  for (const VariableTIB* call : TIB_Mvariable[ScriptedVoice::kSpeaker]) EXPECT_EQ(call, nullptr);
}

}  // namespace
}  // namespace qx::test::driver_concurrency_test
