// The US English library speaks plain text: with the fixture common data and
// a synthetic voice, every word of a text of several sentences (punctuation,
// quotes, line breaks, Windows-1252 letters) reaches the pipeline with its
// pronunciation, gets its share of the audio, and the WAVE file holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lib/fixture_voice.h"
#include "qx/qx_eng.h"
#include "support/temp_dir.h"

namespace qx::test::eng {
namespace {

constexpr int kEmily = 4;  // the library's default voice
constexpr int kWaveFile = 4;
constexpr int kAnalysisLog = 7;

// Several sentences with a comma, quotes, a question, an exclamation, a
// line break, a paragraph break and an accented letter.
constexpr char kText[] =
    "Hello world. \"Why?\" she said,\nand the caf\xE9 is new!\n\nWhat time is it?";
const std::vector<std::string> kWords = {"Hello", "world", "Why", "she",  "said", "and", "the",
                                         "cafe",  "is",    "new", "What", "time", "is",  "it"};

class LibrarySpeaks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    root_ = dir_->path() + "/";
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureCommon(root_, "dict-eng", &error)) << error;
    tools::FixtureVoiceFiles files;
    ASSERT_TRUE(tools::WriteFixtureVoice(root_, "emily", tools::MakeSyntheticUnits(280, 11), {}, &files, &error))
        << error;
    ASSERT_EQ(QX_LOADTTS_EXT_ENG(0, kEmily, root_.c_str(), 0, -1, 0, 0, -1), 0);
  }
  static void TearDownTestSuite() {
    QX_UNLOADTTS_EXT_ENG(kEmily);
    delete dir_;
  }

  static inline TempDir* dir_ = nullptr;
  static inline std::string root_;
};

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

TEST_F(LibrarySpeaks, EveryWordReachesThePipelineWithItsPronunciation) {
  const std::string path = dir_->path() + "/analysis.txt";
  ASSERT_EQ(QX_TextToPreprocessInfoFile_ENG(kText, path.c_str(), kAnalysisLog, kEmily, -1, -1, -1, -1, 0, 0), 1);
  const std::string log = TempDir::Read(path);
  // One line a word: "text(break) [ phones ] (how they were found)  (start end)".
  const std::regex line(R"(^(\S+)\(\d\) \[ ([^\]]*)\] \((\w*)\))");
  std::vector<std::string> words;
  std::istringstream in(log);
  for (std::string text; std::getline(in, text);) {
    std::smatch match;
    if (!std::regex_search(text, match, line)) continue;
    words.push_back(match[1]);
    EXPECT_FALSE(match[2].str().empty()) << text;
    EXPECT_FALSE(match[3].str().empty()) << text;
  }
  EXPECT_EQ(words, kWords) << log;
}

TEST_F(LibrarySpeaks, TheWaveFileHoldsAudioForEveryWord) {
  const std::string wave = dir_->path() + "/speech.wav";
  ASSERT_EQ(QX_TextToFile_ENG(kWaveFile, kText, wave.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  const std::string bytes = TempDir::Read(wave);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  const uint32_t data = Le32(bytes, 40);
  EXPECT_EQ(data, bytes.size() - 44);
  int32_t loudest = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    loudest = std::max(loudest, std::abs(static_cast<int32_t>(sample)));
  }
  EXPECT_GT(loudest, 100);

  // Each word's share of the audio, from the lip-sync log.
  const std::string log_path = dir_->path() + "/lipsync.txt";
  ASSERT_EQ(QX_TextToLipSyncLog_ENG(kText, log_path.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  const std::string log = TempDir::Read(log_path);
  // "start - end text : samples" per word; a sentence's last word has a
  // second entry with the pause after it.
  const std::regex entry(R"(^(\d+) - (\d+) (.*) : (\d+) $)");
  std::map<std::pair<int, int>, int64_t> samples_by_word;
  std::vector<std::string> words;
  int64_t word_samples = 0;
  std::istringstream in(log);
  for (std::string text; std::getline(in, text);) {
    std::smatch match;
    if (!std::regex_match(text, match, entry)) continue;
    const std::pair<int, int> span{std::stoi(match[1]), std::stoi(match[2])};
    if (samples_by_word.count(span) == 0) words.push_back(match[3]);
    samples_by_word[span] += std::stoll(match[4]);
    word_samples += std::stoll(match[4]);
  }
  ASSERT_EQ(words.size(), kWords.size()) << log;
  EXPECT_EQ(words[7], "caf\xE9");  // the text as written
  for (const auto& [span, samples] : samples_by_word) EXPECT_GT(samples, 0) << span.first;
  EXPECT_LE(word_samples, static_cast<int64_t>(data / 2));
}

TEST_F(LibrarySpeaks, TextWithoutWordsSaysNothing) {
  const std::string wave = dir_->path() + "/nothing.wav";
  ASSERT_EQ(QX_TextToFile_ENG(kWaveFile, " ... \n\n ( \" !!", wave.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_EQ(TempDir::Read(wave).size(), 44u);  // the header only
  EXPECT_EQ(QX_VerifyTTS_ENG("( \" !!", kEmily, 0, 0), -5);
  EXPECT_EQ(QX_VerifyTTS_ENG("a word", kEmily, 0, 0), 1);
}

}  // namespace
}  // namespace qx::test::eng
