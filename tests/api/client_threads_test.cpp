// Client threads that share the engine through its interface: loads and
// unloads of voices while other threads call into them, loads of one voice
// from several threads at once, and two threads on one channel of a buffer
// call. (scripts/tsan.sh runs these tests under ThreadSanitizer.)
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <set>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

#include "api/driver_test_util.h"
#include "api/loaded_voices.h"

namespace qx::test::client_threads_test {
namespace {

class ClientThreads : public LoadedVoicesTest {};

// Four threads load the same voice at the same moment, round after round:
// every load answers 0, one record is made, and the unload that follows
// leaves nothing open.
TEST_F(ClientThreads, LoadsOfOneVoiceFromFourThreadsMakeOneRecord) {
  constexpr int kThreads = 4;
  const int descriptors = OpenDescriptors();
  for (int round = 0; round < 20; ++round) {
    std::barrier start(kThreads);
    std::vector<int> results(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        results[static_cast<size_t>(t)] = Load(round % kVoiceCount);
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(results, std::vector<int>(kThreads, 0)) << "round " << round;
    EXPECT_EQ(QX_UNLOADTTS(round % kVoiceCount), kVoiceCount) << "round " << round;
    ASSERT_EQ(OpenDescriptors(), descriptors) << "round " << round;
  }
}

// What the callers of a voice do while another thread loads and unloads it.
struct CallerWork {
  const char* name;
  // One round of calls on `speaker` by caller `t`; answers false on a result
  // the interface does not document for that call.
  std::function<bool(int t, int speaker, const std::string& folder)> round;
};

bool OneOf(int result, std::initializer_list<int> allowed,
           const std::source_location where = std::source_location::current()) {
  const bool known = std::find(allowed.begin(), allowed.end(), result) != allowed.end();
  if (!known) ADD_FAILURE() << "undocumented result " << result << " of the call on line " << where.line();
  return known;
}

const CallerWork kCallerWork[] = {
    {"settings",
     [](int /*t*/, int speaker, const std::string&) {
       QX_SetPitchSpeedVolumePause(120, 130, 140, 500, speaker);
       QX_SetCommaPause(300, speaker);
       QX_SetEmphasisFactor(10, speaker);
       int pitch = 0, speed = 0, volume = 0, pause = 0;
       unsigned int bytes = 0;
       return OneOf(QX_GetPitchSpeedVolumePause(&pitch, &speed, &volume, &pause, speaker), {1, -1}) &&
              OneOf(QX_GetCommaPause(&pause, speaker), {1, -1}) && OneOf(QX_GetDBSize(&bytes, speaker), {1, -1});
     }},
    {"buffer",
     [](int t, int speaker, const std::string&) {
       ClientBuffer buffer(kLargestChunk);
       int length = 0;
       const int start = QX_TextToBuffer(t % 4, "hello there. abc.", buffer.data(), &length, 0, t, speaker, -1,
                                         -1, -1, -1, 0, 0);
       if (!OneOf(start, {0, 1, -6})) return false;
       if (start != 0) return true;
       return OneOf(QX_TextToBuffer(t % 4, nullptr, buffer.data(), &length, 2, t, speaker, -1, -1, -1, -1, 0, 0), {1});
     }},
    {"extended buffer",
     [](int t, int speaker, const std::string&) {
       ClientBuffer buffer(kLargestChunk);
       for (int flag = 0, calls = 0; calls < 100; flag = 1, ++calls) {
         int length = 0;
         SyncInfo* sync = nullptr;
         MarkArray* marks = nullptr;
         const int result = QX_TextToBufferEX(0, "hi <qxml_mark name=\"m\"/> there.", buffer.data(), &length, flag,
                                              t, speaker, &sync, &marks, -1, -1, -1, -1, 0, 0);
         if (result != 0) return OneOf(result, {1, -6});
         if (marks != nullptr && marks->first >= 0) static_cast<void>(marks->entries[marks->first].name[0]);
       }
       ADD_FAILURE() << "the text did not end in 100 calls";
       return false;
     }},
    {"file",
     [](int t, int speaker, const std::string& folder) {
       const std::string path = folder + "/caller" + std::to_string(t) + ".wav";
       return OneOf(QX_TextToFile(4, "hello there.", path.c_str(), speaker, -1, -1, -1, -1, 0, 0), {1, -5}) &&
              OneOf(QX_VerifyTTS("hello.", speaker, 0, 0), {1, -4});
     }},
    {"reports",
     [](int t, int speaker, const std::string& folder) {
       const std::string path = folder + "/caller" + std::to_string(t);
       return OneOf(QX_TextToLipSyncLog("hello there.", (path + ".lip").c_str(), speaker, -1, -1, -1, -1, 0, 0),
                    {1, -5}) &&
              OneOf(QX_TextToPreprocessInfoFile("hello.", (path + ".txt").c_str(), 10, speaker, -1, -1, -1, -1, 0,
                                                0),
                    {1, -5}) &&
              OneOf(QXDTTS_MakeInfo("hello.", path.c_str(), speaker, -1, -1, -1, -1, 0, 0), {1, -5});
     }},
};

// The callers pause this long between their rounds, so that the voice is
// sometimes without calls and its unload goes through; a refused unload is
// tried again after a shorter pause.
constexpr auto kCallerPause = std::chrono::milliseconds(1);
constexpr auto kRetryPause = std::chrono::microseconds(200);
// Tries of the loaders at most: far more than the unloads ever need.
constexpr int kMaxTries = 100000;

// Loads and unloads `speaker` until `unloads` unloads have gone through (at
// most `rounds` tries); the others are refused while calls run. Answers the
// unloads that went through.
int LoadAndUnload(int speaker, int unloads, int rounds, std::initializer_list<int> allowed) {
  int done = 0;
  for (int round = 0; round < rounds && done < unloads; ++round) {
    EXPECT_EQ(QX_LOADTTS(0, speaker, LoadedVoicesTest::Root().c_str(), 0), 0);
    const int unloaded = QX_UNLOADTTS(speaker);
    EXPECT_TRUE(OneOf(unloaded, allowed)) << unloaded;
    if (unloaded == kUnloadVoiceBusy) {
      std::this_thread::sleep_for(kRetryPause);
    } else {
      ++done;
    }
  }
  return done;
}

// One thread loads and unloads voice 0 again and again while three threads
// call into it: a call finds the voice loaded or not, never half freed; an
// unload with calls running is refused (-7) and leaves the voice whole.
// Voice 1 stays loaded, so the common data stays.
TEST_F(ClientThreads, UnloadWhileOtherThreadsCallTheVoice) {
  ASSERT_EQ(Load(1), 0);
  for (const CallerWork& work : kCallerWork) {
    SCOPED_TRACE(work.name);
    TempDir folder;
    std::atomic<bool> stop{false};
    std::atomic<int> undocumented{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 3; ++t) {
      callers.emplace_back([&, t] {
        while (!stop) {
          undocumented += work.round(t, 0, folder.path()) ? 0 : 1;
          std::this_thread::sleep_for(kCallerPause);
        }
      });
    }
    EXPECT_EQ(LoadAndUnload(0, 50, kMaxTries, {1, kUnloadVoiceBusy}), 50);
    stop = true;
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(undocumented, 0);
    EXPECT_EQ(QX_UNLOADTTS(0), 1);
  }
  EXPECT_EQ(QX_UNLOADTTS(1), kVoiceCount);
}

// Two threads load and unload voices 0 and 2 (the common data comes and
// goes with them) while callers speak with both.
TEST_F(ClientThreads, TwoLoadersAndTheirCallers) {
  TempDir folder;
  std::atomic<bool> stop{false};
  std::atomic<int> undocumented{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&, t] {
      const CallerWork& work = kCallerWork[static_cast<size_t>(t + 1) % std::size(kCallerWork)];
      while (!stop) {
        undocumented += work.round(t, t % 2 == 0 ? 0 : 2, folder.path()) ? 0 : 1;
        std::this_thread::sleep_for(kCallerPause);
      }
    });
  }
  std::vector<std::thread> loaders;
  for (const int speaker : {0, 2}) {
    loaders.emplace_back([speaker] {
      EXPECT_EQ(LoadAndUnload(speaker, 50, kMaxTries, {0, 2, kVoiceCount, kUnloadVoiceBusy}), 50);
    });
  }
  for (std::thread& loader : loaders) loader.join();
  stop = true;
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(undocumented, 0);
}

// ---------------------------------------------------------------------------
// One channel, two threads.

// A phrase synthesis that, once armed, holds the first call that reaches it
// until the test opens it: the call is then inside its chunk.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool armed = false;
  bool entered = false;
  bool open = false;
};
Gate g_gate;

int32_t GatedPhrase(FixedTIB* voice, VariableTIB* call) {
  {
    std::unique_lock<std::mutex> lock(g_gate.mutex);
    if (g_gate.armed && !g_gate.entered) {
      g_gate.entered = true;
      g_gate.changed.notify_all();
      g_gate.changed.wait(lock, [] { return g_gate.open; });
    }
  }
  return kScriptedStages.synthesize_phrase(voice, call);
}

const ApiHooks kGatedStages = [] {
  ApiHooks hooks = kScriptedStages;
  hooks.synthesize_phrase = &GatedPhrase;
  return hooks;
}();

// While one thread is inside a chunk of a buffer call, every call of another
// thread on the same channel, format and voice answers -7 (busy) and leaves
// the call alone; the first thread's call then goes on as if alone.
TEST(ClientThreadsOnOneChannel, TheSecondThreadFindsTheChannelBusy) {
  ScriptedVoice voice(&kGatedStages);
  constexpr int kChannel = 8;
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended call" : "plain call");
    const auto call = [extended](const char* text, int flag, ClientBuffer& buffer, int* length) {
      return extended ? QX_TextToBufferEX(0, text, buffer.data(), length, flag, kChannel, ScriptedVoice::kSpeaker,
                                          nullptr, nullptr, -1, -1, -1, -1, 0, 0)
                      : QX_TextToBuffer(0, text, buffer.data(), length, flag, kChannel, ScriptedVoice::kSpeaker, -1,
                                        -1, -1, -1, 0, 0);
    };
    {
      std::lock_guard<std::mutex> lock(g_gate.mutex);
      g_gate.armed = true;
      g_gate.entered = false;
      g_gate.open = false;
    }
    int first_result = -99;
    std::thread first([&] {
      ClientBuffer buffer(kLargestChunk);
      int length = 0;
      first_result = call("40000 40000.", 0, buffer, &length);
    });
    {
      std::unique_lock<std::mutex> lock(g_gate.mutex);
      g_gate.changed.wait(lock, [] { return g_gate.entered; });
    }
    ClientBuffer buffer(kLargestChunk);
    for (const int flag : {0, 1, 2, 1000}) {
      int length = 0;
      EXPECT_EQ(call("10.", flag, buffer, &length), -7) << "flag " << flag;
    }
    {
      std::lock_guard<std::mutex> lock(g_gate.mutex);
      g_gate.open = true;
    }
    g_gate.changed.notify_all();
    first.join();
    EXPECT_EQ(first_result, 0);
    int length = 0;
    EXPECT_EQ(call(nullptr, 1, buffer, &length), 0) << "the text goes on";
    EXPECT_EQ(call(nullptr, 2, buffer, &length), 1) << "and is abandoned";
  }
  for (const VariableTIB* record : TIB_Mvariable[ScriptedVoice::kSpeaker]) EXPECT_EQ(record, nullptr);
}

// Two threads start, continue and abandon texts on one channel at random:
// every answer is a documented one and nothing is left afterwards.
TEST(ClientThreadsOnOneChannel, TwoThreadsMisusingOneChannel) {
  ScriptedVoice voice;
  std::atomic<int> undocumented{0};
  const auto worker = [&](int seed) {
    ClientBuffer buffer(kLargestChunk);
    for (int i = 0; i < 500; ++i) {
      int length = 0;
      const int flag = (i + seed) % 3;
      const int result = QX_TextToBuffer(0, "20000 20000 20000.", buffer.data(), &length, flag, 8,
                                         ScriptedVoice::kSpeaker, -1, -1, -1, -1, 0, 0);
      if (!OneOf(result, {0, 1, -2, -7})) ++undocumented;
    }
  };
  std::thread a(worker, 0);
  std::thread b(worker, 1);
  a.join();
  b.join();
  EXPECT_EQ(undocumented, 0);
  ClientBuffer buffer(kLargestChunk);
  int length = 0;
  QX_TextToBuffer(0, nullptr, buffer.data(), &length, 2, 8, ScriptedVoice::kSpeaker, -1, -1, -1, -1, 0, 0);
  for (const VariableTIB* record : TIB_Mvariable[ScriptedVoice::kSpeaker]) EXPECT_EQ(record, nullptr);
}

}  // namespace
}  // namespace qx::test::client_threads_test
