// Many client threads drive the whole interface at once for a while: two
// threads load and unload the three voices, four callers speak through every
// synthesis call on any voice (files, plain and extended buffer calls with
// marks, abandoned texts, lip-sync logs, reports, speakability checks; one
// channel shared by all of them), one thread changes the voice settings and
// the text options and asks for engine information, and one loads and
// unloads user dictionaries. Every answer must be one the interface documents
// for its call, and once every voice and dictionary is unloaded no
// descriptor and no memory is left.
//
// It runs for QX_STRESS_SECONDS seconds (2 unless set). scripts/tsan.sh runs
// it under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <latch>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "api/driver_test_util.h"
#include "api/loaded_voices.h"

namespace qx::test::engine_stress_test {
namespace {

double StressSeconds() {
  const char* text = std::getenv("QX_STRESS_SECONDS");
  const double seconds = text != nullptr ? std::atof(text) : 2.0;
  return seconds > 0 ? seconds : 2.0;
}

// Counts answers that the interface does not document for a call, by call.
class Answers {
 public:
  void Expect(const char* call, int result, std::initializer_list<int> allowed) {
    for (int a : allowed) {
      if (a == result) return;
    }
    ++undocumented_;
    std::lock_guard<std::mutex> lock(mutex_);
    if (examples_.size() < 20) examples_.push_back(std::string(call) + " answered " + std::to_string(result));
  }
  int undocumented() const { return undocumented_; }
  std::string Examples() const {
    std::string all;
    for (const std::string& e : examples_) all += e + "\n";
    return all;
  }

 private:
  std::atomic<int> undocumented_{0};
  std::mutex mutex_;
  std::vector<std::string> examples_;
};

constexpr int kSharedChannel = 99;
constexpr const char* kText =
    "hello there, 77 <qxml_mark name=\"a\"/> abc. <qxml_volume value=\"50\">again</qxml_volume> x.";

// Speaker indexes the threads pick from: the three voices, now and then one
// past the table (the default voice).
int PickVoice(std::mt19937& random) {
  return random() % 8 == 0 ? 7 : static_cast<int>(random() % kVoiceCount);
}

// The kinds of synthesis call a caller makes.
constexpr int kCallKinds = 6;

// One call of `kind` by caller `t`; `spoken` counts the texts that got to
// their end.
void CallOnce(int t, int kind, std::mt19937& random, const std::string& folder, Answers& answers,
              std::atomic<int>& spoken) {
  thread_local ClientBuffer buffer(kLargestChunk);
  const std::string file = folder + "/caller" + std::to_string(t);
  const int speaker = PickVoice(random);
  const int channel = random() % 4 == 0 ? kSharedChannel : 10 * t + static_cast<int>(random() % 10);
  int length = 0;
  switch (kind) {
    case 0: {
      const int format = static_cast<int>(random() % 10);
      const int result = QX_TextToFile(format, kText, (file + ".out").c_str(), speaker, -1, -1, -1, -1, 0, 0);
      answers.Expect("TextToFile", result, {1, -1, -2, -5});
      spoken += result == 1;
      break;
    }
    case 1: {
      const int format = static_cast<int>(random() % 4);
      const bool abandon = random() % 3 == 0;
      for (int calls = 0; calls < 100; ++calls) {
        const int flag = calls == 0 ? 0 : abandon ? 2 : 1;
        const int result = QX_TextToBuffer(format, kText, buffer.data(), &length, flag, channel, speaker, -1, -1,
                                           -1, -1, static_cast<int>(random() % 4), 0);
        answers.Expect("TextToBuffer", result, {0, 1, -2, -6, -7});
        if (result != 0) {
          spoken += result == 1 && !abandon;
          break;
        }
      }
      break;
    }
    case 2: {
      const int format = static_cast<int>(random() % 3);
      int reported = 0;
      for (int calls = 0; calls < 100; ++calls) {
        SyncInfo* sync = nullptr;
        MarkArray* marks = nullptr;
        const int result = QX_TextToBufferEX(format, kText, buffer.data(), &length, calls == 0 ? 0 : 1, channel,
                                             speaker, &sync, &marks, -1, -1, -1, -1, 0, 0);
        answers.Expect("TextToBufferEX", result, {0, 1, -2, -6, -7});
        if (result != 0) {
          spoken += result == 1;
          // A text that got to its end reported its one mark, once.
          if (result == 1) answers.Expect("marks reported by a whole text", reported, {1});
          break;
        }
        if (marks != nullptr) {
          for (int32_t m = marks->first; m >= 0 && m <= marks->last; ++m) {
            answers.Expect("a reported mark", marks->entries[m].name[0], {'a'});
            ++reported;
          }
        }
        if (sync != nullptr) answers.Expect("a chunk's timing", sync->end.sample >= sync->start.sample, {1});
      }
      break;
    }
    case 3:
      answers.Expect("VerifyTTS", QX_VerifyTTS(kText, speaker, 0, 0), {1, -2, -4});
      answers.Expect("TextToLipSyncLog",
                     QX_TextToLipSyncLog(kText, (file + ".lip").c_str(), speaker, -1, -1, -1, -1, 0, 0),
                     {1, -2, -5});
      break;
    case 4: {
      // Every report mode the language writes but 6, which writes its audio
      // into the current folder, and one it does not (an argument error).
      static constexpr int kModes[] = {0, 3, 5, 7, 10, 9};
      const int mode = kModes[random() % std::size(kModes)];
      const int result = QX_TextToPreprocessInfoFile(kText, (file + ".txt").c_str(), mode, speaker, -1, -1, -1, -1,
                                                     0, 0);
      if (mode == 9) {
        answers.Expect("TextToPreprocessInfoFile (no such mode)", result, {-1});
      } else {
        answers.Expect("TextToPreprocessInfoFile", result, {1, -2, -5});
      }
      break;
    }
    default:
      answers.Expect("MakeInfo", QXDTTS_MakeInfo(kText, file.c_str(), speaker, -1, -1, -1, -1, 0, 0), {1, -2, -5});
      break;
  }
}

void Caller(int t, const std::atomic<bool>& stop, const std::string& folder, Answers& answers,
            std::atomic<int>& spoken) {
  std::mt19937 random(static_cast<uint32_t>(1000 + t));
  while (!stop) CallOnce(t, static_cast<int>(random() % kCallKinds), random, folder, answers, spoken);
}

// Voice unloads started so far: a dictionary a load put in its slot stays
// there until the unload of the last voice frees it.
std::atomic<uint64_t> g_voice_unloads{0};

void Loader(int t, const std::atomic<bool>& stop, const std::string& root, Answers& answers,
            std::atomic<int>& loads) {
  std::mt19937 random(static_cast<uint32_t>(2000 + t));
  while (!stop) {
    const int speaker = PickVoice(random);
    answers.Expect("LOADTTS", QX_LOADTTS(0, speaker, root.c_str(), 0), {0});
    ++loads;
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 20));
    ++g_voice_unloads;
    answers.Expect("UNLOADTTS", QX_UNLOADTTS(static_cast<int>(random() % (kVoiceCount + 1))),
                   {0, 1, 2, kVoiceCount, kUnloadVoiceBusy});
  }
}

void Settings(const std::atomic<bool>& stop, Answers& answers) {
  std::mt19937 random(3000);
  while (!stop) {
    const int speaker = PickVoice(random);
    QX_SetPitchSpeedVolumePause(static_cast<int>(random() % 300), static_cast<int>(random() % 300),
                                static_cast<int>(random() % 300), static_cast<int>(random() % 2000), speaker);
    QX_SetCommaPause(static_cast<int>(random() % 1000), speaker);
    QX_SetEmphasisFactor(static_cast<int>(random() % 200) - 100, speaker);
    int pitch = 0, speed = 0, volume = 0, pause = 0;
    unsigned int bytes = 0;
    answers.Expect("GetPitchSpeedVolumePause",
                   QX_GetPitchSpeedVolumePause(&pitch, &speed, &volume, &pause, speaker), {1, -1});
    answers.Expect("GetCommaPause", QX_GetCommaPause(&pause, speaker), {1, -1});
    answers.Expect("GetDBSize", QX_GetDBSize(&bytes, speaker), {1, -1});
    QX_SetTextTypeForHighlight(static_cast<int>(random() % 2));
    QX_SetParenthesisCharNumber(static_cast<int>(random() % 3));
    char out[1100];
    for (const int index : {0, 3, 5, 23}) {
      answers.Expect("GetTTSInfo", QX_GetTTSInfo(index, 0, out, sizeof out), {0});
    }
    const char* relative = QX_GetDefUserDictRelativeName();
    const char* absolute = QX_GetDefUserDictAbsoluteName();
    answers.Expect("GetDefUserDictRelativeName", relative != nullptr && relative[0] == 'd', {1});
    answers.Expect("GetDefUserDictAbsoluteName", absolute == nullptr || absolute[0] == '/', {1});
    answers.Expect("GetDefVersion", QX_GetDefVersion()[0] == 'B', {1});
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void Dictionaries(const std::atomic<bool>& stop, Answers& answers) {
  std::mt19937 random(4000);
  static constexpr char kEntry[] = "abc,xyz\n";
  while (!stop) {
    const int slot = random() % 8 == 0 ? 0 : static_cast<int>(random() % 16);
    const uint64_t unloads = g_voice_unloads;
    // -3 only while no voice is loaded: the slots belong to the loaded
    // engine, and a load is never answered 1 for a dictionary then dropped.
    const int loaded = QX_LOAD_UserDict_EXT(slot, nullptr, kEntry, sizeof kEntry - 1);
    answers.Expect("LOAD_UserDict_EXT", loaded, {1, -2, -3});
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
    if (loaded == 1 && slot != 0) {
      // This thread alone fills slots above 0: the dictionary is still in its
      // slot unless a voice unload (perhaps of the last voice) came between.
      const int unloaded = QX_UNLOAD_UserDict(slot);
      if (g_voice_unloads == unloads) {
        answers.Expect("UNLOAD_UserDict of the dictionary just loaded", unloaded, {1, -3});
      } else {
        answers.Expect("UNLOAD_UserDict", unloaded, {1, -1, -3});
      }
    } else {
      answers.Expect("UNLOAD_UserDict", QX_UNLOAD_UserDict(static_cast<int>(random() % 16)), {1, -1, -3});
    }
  }
}

// The threads the test runs at once: the callers, the loaders, one that
// changes the settings and one that loads user dictionaries.
constexpr int kCallers = 4;
constexpr int kLoaders = 2;
constexpr int kThreads = kCallers + kLoaders + 2;

// Has `count` threads allocate at the same time. The C library's allocator
// gives a thread that allocates while the others hold theirs an arena of its
// own, and keeps the arena, whose header it counts as heap in use, for the
// rest of the process (a later thread takes one an ended thread left). Made
// before the heap is counted, the arenas of the stress threads are not taken
// for heap the engine leaves behind, however many an earlier test made.
void MakeThreadArenas(int count) {
  std::latch all_allocated(count);
  std::vector<void*> blocks(static_cast<size_t>(count), nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < count; ++t) {
    threads.emplace_back([&all_allocated, &block = blocks[static_cast<size_t>(t)]] {
      block = std::malloc(256);
      all_allocated.arrive_and_wait();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (void* block : blocks) std::free(block);
}

class EngineStress : public LoadedVoicesTest {
 protected:
  // Every voice and dictionary unloaded.
  static void UnloadEverything() {
    for (int slot = 0; slot < kUserDictSlotCount; ++slot) QX_UNLOAD_UserDict(slot);
    for (int speaker = 0; speaker < kVoiceCount; ++speaker) QX_UNLOADTTS(speaker);
  }
};

TEST_F(EngineStress, EveryCallFromManyThreadsWhileVoicesComeAndGo) {
  TempDir folder;
  Answers answers;
  // A first round on one thread, so that whatever the engine and the test
  // keep for the whole process exists before the counts are taken; and the
  // heap that one loaded voice with the common data takes.
  for (int speaker = 0; speaker < kVoiceCount; ++speaker) ASSERT_EQ(Load(speaker), 0);
  std::atomic<int> spoken{0};
  std::mt19937 random(1);
  for (int kind = 0; kind < kCallKinds; ++kind) CallOnce(0, kind, random, folder.path(), answers, spoken);
  UnloadEverything();
  MakeThreadArenas(kThreads);
  const int descriptors = OpenDescriptors();
  const size_t heap = HeapInUse();
  ASSERT_EQ(Load(0), 0);
  const size_t one_voice = HeapInUse() - heap;
  UnloadEverything();

  std::atomic<bool> stop{false};
  std::atomic<int> loads{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kCallers; ++t) {
    threads.emplace_back([&, t] { Caller(t, stop, folder.path(), answers, spoken); });
  }
  for (int t = 0; t < kLoaders; ++t) threads.emplace_back([&, t] { Loader(t, stop, root_, answers, loads); });
  threads.emplace_back([&] { Settings(stop, answers); });
  threads.emplace_back([&] { Dictionaries(stop, answers); });
  std::this_thread::sleep_for(std::chrono::duration<double>(StressSeconds()));
  stop = true;
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(answers.undocumented(), 0) << answers.Examples();
  EXPECT_GT(loads, 0);
  UnloadEverything();
  EXPECT_EQ(TIB_Mcommon, nullptr);
  for (int speaker = 0; speaker < kMaxSpeakerCount; ++speaker) EXPECT_EQ(TIB_Mfixed[speaker], nullptr);
  EXPECT_EQ(DictsAlive(), 0);
  EXPECT_EQ(OpenDescriptors(), descriptors);
  const size_t now = HeapInUse();
  const size_t left = now > heap ? now - heap : 0;
  std::printf("%d loads, %d texts spoken; %zu bytes of heap left (one voice takes %zu)\n", loads.load(),
              spoken.load(), left, one_voice);
  EXPECT_LT(left, one_voice / 4);
}

}  // namespace
}  // namespace qx::test::engine_stress_test
