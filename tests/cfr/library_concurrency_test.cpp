// The French library on several client threads: eight threads on eight
// channels each get the audio one thread alone gets, two threads that start
// the same channel at once get one call between them, and calls that share a
// user dictionary read their text alike while another thread loads and
// unloads a dictionary in a different slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "cfr/cfr_voice_fixture.h"

namespace qx::test::cfr::library_concurrency_test {
namespace {

using FrenchLibraryConcurrency = FrenchVoiceSuite;

constexpr const char* kText = "Bonjour Chantal. Comment allez-vous? Il vient demain.";

// The whole audio of the text on a channel, chunk by chunk.
std::string Chunks(int channel, int user_dict = 0) {
  std::vector<uint8_t> buffer(60000);
  std::string audio;
  int length = 0;
  for (int flag = 0, calls = 0; calls < 200; ++calls, flag = 1) {
    const int result = QX_TextToBuffer_CFR(0, kText, buffer.data(), &length, flag, channel, kChantal, -1, -1, -1, -1,
                                           user_dict, 0);
    if (result < 0) return "failed: " + std::to_string(result);
    audio.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(length));
    if (result == 1) return audio;
  }
  return "no end";
}

TEST_F(FrenchLibraryConcurrency, EightThreadsOnEightChannels) {
  const std::string alone = Chunks(0);
  ASSERT_GT(alone.size(), 60000u) << "several chunks";
  std::array<std::string, 8> results;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &results] { results[static_cast<size_t>(t)] = Chunks(10 + t); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& audio : results) EXPECT_TRUE(audio == alone) << audio.size() << " bytes";
}

// Every call's start used to mark the attached dictionary "loaded", a write
// into a dictionary the other calls read at the same time.
TEST_F(FrenchLibraryConcurrency, CallsSharingADictionaryWhileAnotherLoads) {
  const std::string csv = "Chantal,ami,A\ndemain,AA0 M I1 # AA0 M I1,P\n";
  ASSERT_EQ(QX_LOAD_UserDict_EXT_CFR(3, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
  const std::string alone = Chunks(0, 3);
  ASSERT_NE(alone, Chunks(0)) << "the dictionary changes the reading";
  std::array<std::string, 6> results;
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([t, &results] { results[static_cast<size_t>(t)] = Chunks(20 + t, 3); });
  }
  threads.emplace_back([&csv] {
    for (int round = 0; round < 5; ++round) {
      EXPECT_EQ(QX_LOAD_UserDict_EXT_CFR(4, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
      QX_UNLOAD_UserDict_EXT_CFR(4);
    }
  });
  for (std::thread& thread : threads) thread.join();
  for (const std::string& audio : results) EXPECT_TRUE(audio == alone) << audio.size() << " bytes";
  QX_UNLOAD_UserDict_EXT_CFR(3);
}

TEST_F(FrenchLibraryConcurrency, TwoThreadsStartingOneChannelGetOneCall) {
  for (int round = 0; round < 10; ++round) {
    std::barrier start(2);
    std::array<int, 2> results{};
    std::array<std::vector<uint8_t>, 2> buffers{std::vector<uint8_t>(60000), std::vector<uint8_t>(60000)};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
      threads.emplace_back([&, t] {
        int length = 0;
        start.arrive_and_wait();
        results[static_cast<size_t>(t)] = QX_TextToBuffer_CFR(0, kText, buffers[static_cast<size_t>(t)].data(),
                                                              &length, 0, 7, kChantal, -1, -1, -1, -1, 0, 0);
      });
    }
    for (std::thread& thread : threads) thread.join();
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::array<int, 2>{-7, 0})) << round;
    int length = 0;
    EXPECT_EQ(QX_TextToBuffer_CFR(0, kText, buffers[0].data(), &length, 2, 7, kChantal, -1, -1, -1, -1, 0, 0), 1);
  }
}

}  // namespace
}  // namespace qx::test::cfr::library_concurrency_test
