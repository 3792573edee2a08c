// Client threads synthesising on channels of one loaded voice through the
// whole pipeline (unit selection, unit records, audio and pitch marks read at
// their offsets, smoothing, overlap-add): every channel gets the output one
// thread gets alone, also when the chunks of one text are asked for from
// different threads in turn. (scripts/tsan.sh runs these tests under
// ThreadSanitizer.)
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "lib/realistic_units.h"

namespace qx::test::e2e::synthesis_concurrency_test {
namespace {

constexpr int kThreads = 8;

// A sentence long enough for several chunks.
std::vector<Word> LongSentence() {
  const std::vector<tools::LexiconWord> lexicon = tools::RealisticLexicon();
  std::vector<Word> words;
  for (size_t w = 0; w < 36; ++w) {
    const tools::LexiconWord& word = lexicon[(w * 37 + 11) % lexicon.size()];
    words.push_back({word.text, word.phones});
  }
  return words;
}

// One chunk of channel `channel`'s text: false once the text has ended.
bool NextChunk(int channel, int flag, std::vector<uint8_t>* out) {
  std::vector<uint8_t> buffer(60000);
  int length = 0;
  const int result =
      QX_TextToBuffer(0, "x.", buffer.data(), &length, flag, channel, kSpeaker, -1, -1, -1, -1, 0, 0);
  EXPECT_GE(result, 0) << "channel " << channel;
  if (result < 0) return false;
  out->insert(out->end(), buffer.begin(), buffer.begin() + length);
  return result == 0;
}

std::vector<uint8_t> Speak(int channel) {
  std::vector<uint8_t> out;
  for (int flag = 0; NextChunk(channel, flag, &out); flag = 1) {
  }
  return out;
}

class SynthesisConcurrency : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentScript().words = LongSentence();
    LoadVoice(dir_.path() + "/", tools::MakeRealisticUnits(3000, 7));
  }
  void TearDown() override { QX_UNLOADTTS(kSpeaker); }

  // The scripted front end with the language's own selection routines (the
  // scripted table's phone-context recorder serves one thread only).
  static LanguageTable Language() {
    LanguageTable table = ScriptedLanguage();
    table.selection_hooks = BuiltInLanguage().selection_hooks;
    return table;
  }

  LanguageTable language_ = Language();
  ScopedLanguage scoped_{language_};
  TempDir dir_;
};

TEST_F(SynthesisConcurrency, EightThreadsOnEightChannelsGiveTheOutputOfOneThread) {
  const std::vector<uint8_t> alone = Speak(0);
  ASSERT_GT(alone.size(), 60000u) << "more than one chunk";

  for (int round = 0; round < 2; ++round) {
    std::vector<std::vector<uint8_t>> together(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back([&, t] { together[static_cast<size_t>(t)] = Speak(t); });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(together[static_cast<size_t>(t)], alone) << "channel " << t;
  }

  // One text whose chunks are asked for from a new thread each time, while
  // another channel's text runs beside it.
  std::vector<uint8_t> moved;
  std::vector<uint8_t> beside;
  bool more = true;
  for (int flag = 0; more; flag = 1) {
    std::thread chunk([&] { more = NextChunk(3, flag, &moved); });
    std::thread other([&] { beside = Speak(5); });
    chunk.join();
    other.join();
    EXPECT_EQ(beside, alone);
  }
  EXPECT_EQ(moved, alone);
}

}  // namespace
}  // namespace qx::test::e2e::synthesis_concurrency_test
