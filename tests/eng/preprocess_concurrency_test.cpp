// Channels preprocess at the same time: each with its own sentence record,
// all over the one set of preprocessing data and analyser dictionaries
// loaded for the process, and sharing one user dictionary that each call
// marks loaded. Every channel gets the sentences a single channel gets
// (scripts/tsan.sh runs this test under ThreadSanitizer).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "lang/eng/preprocess/user_dict.h"
#include "preprocess_fixture.h"

namespace qx::test::eng::preprocess_concurrency_test {
namespace {

const char* const kTexts[] = {
    "Dr. Smith arrived. He said 'yes.' Then left.",
    "U.S.A. is big! What time is it?\n\nA new line, and CDs.",
    "caf\xE9 na\xEFve \xC6sop (a) vitamin A x-ray well-known e-mail",
    "one\ntwo three... four; five? \xB6 \xA9 </\xA1\xDD> end",
};

// Every sentence of every text with its words' pronunciations.
std::string ReadTexts(EngTPPSent* sentence) {
  std::string out;
  for (const char* text : kTexts) {
    for (const ReadSentence& read : ReadAllOf(sentence, text)) {
      out += Joined(read);
      out += " [";
      for (const ReadWord& word : read.words) {
        out += word.pron;
        out += ';';
      }
      out += "]\n";
    }
  }
  return out;
}

class PreprocessorConcurrency : public PreprocessorSuite {};

TEST_F(PreprocessorConcurrency, ChannelsPreprocessInParallel) {
  const std::string csv = "said,S EH1 D,P\nnew line,the line [CI],A\nbig,<bg>,A\n";
  EngTPPUserDict* loaded = EngTPP_Load_UserDict(nullptr, csv.data(), static_cast<int32_t>(csv.size()));
  ASSERT_NE(loaded, nullptr);
  EngTPPUserDict& dictionary = *loaded;
  EngTPP_AttachUserDict(sentence_, &dictionary);
  EngTPP_SetLoadUserDic(sentence_);
  const int16_t as_loaded = dictionary.loaded;
  const std::string expected = ReadTexts(sentence_);
  constexpr int kChannels = 4;
  std::vector<std::string> readings(kChannels);
  std::vector<std::thread> channels;
  for (int c = 0; c < kChannels; ++c) {
    channels.emplace_back([&readings, &dictionary, c] {
      for (int round = 0; round < 10; ++round) {
        EngTPPSent* sentence = CreateEngTPPSent();
        EngTPP_SetParenthesisProcessCharNumber(sentence, 1);
        EngTPP_AttachUserDict(sentence, &dictionary);
        EngTPP_SetLoadUserDic(sentence);
        readings[static_cast<size_t>(c)] = ReadTexts(sentence);
        FreeEngTPPSent(sentence);
      }
    });
  }
  for (std::thread& channel : channels) channel.join();
  for (const std::string& reading : readings) EXPECT_EQ(reading, expected);
  EXPECT_EQ(dictionary.loaded, as_loaded);  // the calls wrote nothing into it
  EXPECT_NE(expected.find("[HH IY1;S EH1 D;"), std::string::npos) << expected;
  EngTPP_Unload_UserDict(loaded);
}

}  // namespace
}  // namespace qx::test::eng::preprocess_concurrency_test
