// Channels analyse at the same time: each with its own record and caches,
// all over the one set of dictionaries loaded for the process. Every channel
// gets the readings a single channel gets (scripts/tsan.sh runs this test
// under ThreadSanitizer).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "analysis_fixture.h"

namespace qx::test::eng::analysis_concurrency_test {
namespace {

const char* const kSentences[] = {
    "New York is new.", "What time is it?", "he read the lead paint", "don't go, it's happiness!",
    "the apple eBook ABC xkcd goin' rock'n", "how close he is", "I read it this morning",
};

using Sentences = std::vector<std::vector<EngTPPWord>>;

// The readings of every sentence; the words are the channel's own copies.
std::string ReadAll(EngTaggerStruct* tagger, BCache* cache, Sentences sentences) {
  std::string out;
  for (std::vector<EngTPPWord>& words : sentences) {
    Eng_TagAnal_Text(tagger, words.data(), static_cast<int32_t>(words.size()), 1, cache);
    for (int32_t i = 0; i < tagger->results.count; ++i) {
      out += Names(tagger->results.items[i].pron) + "/" + std::to_string(tagger->results.items[i].flags) + " ";
    }
    out += std::to_string(tagger->results.wh_flag) + "\n";
  }
  return out;
}

class AnalyserConcurrency : public AnalyserSuite {};

TEST_F(AnalyserConcurrency, ChannelsAnalyseInParallel) {
  Sentences sentences;
  for (const char* sentence : kSentences) sentences.push_back(Sentence(sentence));
  const std::string expected = ReadAll(tagger_, &tpp_cache_, sentences);
  constexpr int kChannels = 4;
  std::vector<std::string> readings(kChannels);
  std::vector<std::thread> channels;
  for (int c = 0; c < kChannels; ++c) {
    channels.emplace_back([&readings, &sentences, c] {
      EngTaggerStruct* tagger = CreateTaggerStruct();
      BCache cache;
      init_bcache_node(&cache);
      for (int round = 0; round < 20; ++round) readings[static_cast<size_t>(c)] = ReadAll(tagger, &cache, sentences);
      FreeTaggerStruct(tagger);
    });
  }
  for (std::thread& channel : channels) channel.join();
  for (const std::string& reading : readings) EXPECT_EQ(reading, expected);
}

}  // namespace
}  // namespace qx::test::eng::analysis_concurrency_test
