// Channels analyse at the same time, each on its own sentence record, all
// over the one dictionary and word list loaded for the process. Every
// channel gets the readings a single channel gets (scripts/tsan.sh runs this
// test under ThreadSanitizer).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "cfr_fixture.h"
#include "lang/cfr/analysis/tagger.h"

namespace qx::test::cfr::analysis_concurrency_test {
namespace {

const char* const kSentences[] = {
    "les amis ont vingt et un ans", "mon ami a dix huit jobs?", "qu'ils recevoir samedi \xE9t\xE9",
    "brrr l.a.b cars arbre", "quatre vingt deux haricots", "la fille aimer six cents yeux",
};

std::string ReadAll() {
  std::string out;
  for (const char* text : kSentences) {
    auto sent = Sentence(text);
    CFr_TagAnal_Text(sent.get());
    out += Prons(*sent) + "\n";
  }
  return out;
}

class AnalyserConcurrency : public AnalyserSuite {};

TEST_F(AnalyserConcurrency, ChannelsAnalyseInParallel) {
  const std::string expected = ReadAll();
  constexpr int kChannels = 4;
  std::vector<std::string> readings(kChannels);
  std::vector<std::thread> channels;
  for (int c = 0; c < kChannels; ++c) {
    channels.emplace_back([&readings, c] {
      for (int round = 0; round < 20; ++round) readings[static_cast<size_t>(c)] = ReadAll();
    });
  }
  for (std::thread& channel : channels) channel.join();
  for (const std::string& reading : readings) EXPECT_EQ(reading, expected);
}

}  // namespace
}  // namespace qx::test::cfr::analysis_concurrency_test
