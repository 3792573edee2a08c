// The US English library speaks plain text: with the fixture common data and
// a synthetic voice, every word of a text of several sentences (punctuation,
// quotes, line breaks, Windows-1252 letters) reaches the pipeline with its
// pronunciation, gets its share of the audio, and the WAVE file holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_library.h"
#include "lib/fixture_voice.h"
#include "qx/qx_eng.h"
#include "support/mark_drain.h"
#include "support/temp_dir.h"

namespace qx::test::eng::library_speaks_test {
namespace {


// Several sentences with a comma, quotes, a question, an exclamation, a
// line break, a paragraph break and an accented letter.
constexpr char kText[] =
    "Hello world. \"Why?\" she said,\nand the caf\xE9 is new!\n\nWhat time is it?";
const std::vector<std::string> kWords = {"Hello", "world", "Why", "she",  "said", "and", "the",
                                         "cafe",  "is",    "new", "What", "time", "is",  "it"};

class LibrarySpeaks : public FixtureLibrarySuite {};

constexpr int kEmily = FixtureLibrarySuite::kEmily;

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

// What a text gives through the extended buffer call, written out: every
// chunk's bytes, the timing cursors with the ring entries between them, and
// the marks reported with it.
std::string SpeakExtended(const char* text) {
  std::ostringstream out;
  std::vector<uint8_t> buffer(60000);
  for (int flag = 0, result = 0; result == 0; flag = 1) {
    int length = 0;
    SyncInfo* sync = nullptr;
    MarkArray* marks = nullptr;
    result = QX_TextToBufferEX_ENG(0, text, buffer.data(), &length, flag, 0, kEmily, &sync, &marks, -1, -1, -1, -1, 0,
                                   0);
    if (result < 0) return "failed with " + std::to_string(result);
    out << "chunk " << length << ':' << std::string(reinterpret_cast<const char*>(buffer.data()),
                                                     static_cast<size_t>(std::max(length, 0)))
        << '\n';
    if (sync != nullptr) {
      for (const SyncCursor& c : {sync->start, sync->end}) {
        out << "cursor " << c.sample << ' ' << c.word << ' ' << c.word_offset << ' ' << c.phone << ' '
            << c.phone_offset << '\n';
      }
      for (int32_t w = std::max(sync->start.word, 0); w <= sync->end.word && w < sync->word_count; ++w) {
        const SyncWordEntry& e = sync->words[w];
        out << "word " << e.samples << ' ' << e.text_start << ' ' << e.text_end << ' ' << e.sentence_start << ' '
            << e.sentence_end << ' ' << e.sentence_words << ' ' << e.word_in_sentence << ' ' << e.phone_count;
        for (int16_t p = 0; p < e.phone_count && p < sync->phones_per_word; ++p) {
          out << ' ' << e.phones[p].samples << '/' << e.phones[p].sync_code;
        }
        out << '\n';
      }
    }
    for (int32_t m = marks != nullptr ? marks->first : -1; m >= 0 && m <= marks->last; ++m) {
      const MarkEntry& e = marks->entries[m];
      out << "mark " << e.name << ' ' << e.sample_position << ' ' << e.chunk_offset << ' ' << e.text_position
          << ' ' << int{e.status} << '\n';
    }
  }
  return out.str();
}

// A call's record serves the voice's next call once the call has ended. The
// texts before leave markup, marks, prosody, timing entries and positions
// behind in it; none of that reaches the next text, which sounds and reports
// as on the record of a voice loaded afresh.
TEST_F(LibrarySpeaks, ATextSpeaksAsOnANewCallAfterAnyOtherText) {
  const char kTarget[] = "Hello <qxml_mark name=\"here\"/>world, and then some. What time is it?";
  struct Before {
    const char* text;
    int pitch, speed, volume, pause;
  };
  const Before befores[] = {
      {"<qxml_pitch value=\"150\">Up <qxml_mark name=\"a\"/>high</qxml_pitch> and "
       "<qxml_emotion category=\"joy\">glad <qxml_pause time=\"300\"/>now</qxml_emotion>. "
       "<qxml_mark name=\"b\"/>Then <qxml_mark name=\"c\"/>done!",
       140, 70, 130, 400},
      {"One two three four five six seven eight nine ten eleven twelve. Again, one two three four five six "
       "seven eight nine ten eleven twelve? And the caf\xE9 is new!",
       80, 150, 60, 50},
  };

  ASSERT_GE(QX_UNLOADTTS_EXT_ENG(kEmily), 0);
  ASSERT_EQ(QX_LOADTTS_EXT_ENG(0, kEmily, root_.c_str(), 0, -1, 0, 0, -1), 0);
  const std::string fresh = SpeakExtended(kTarget);
  ASSERT_NE(fresh.find("mark here"), std::string::npos) << fresh.substr(0, 200);
  for (const Before& before : befores) {
    const std::string wave = dir_->path() + "/before.wav";
    ASSERT_EQ(QX_TextToFile_ENG(kWaveFile, before.text, wave.c_str(), kEmily, before.pitch, before.speed,
                                before.volume, before.pause, 0, 0),
              1);
    EXPECT_EQ(SpeakExtended(kTarget), fresh) << "after: " << before.text;
    // The buffer call of the same text leaves its timing and marks behind
    // as well.
    std::vector<uint8_t> buffer(60000);
    for (int flag = 0, result = 0; result == 0; flag = 1) {
      int length = 0;
      result = QX_TextToBuffer_ENG(0, before.text, buffer.data(), &length, flag, 0, kEmily, before.pitch,
                                   before.speed, before.volume, before.pause, 0, 0);
      ASSERT_GE(result, 0);
    }
    EXPECT_EQ(SpeakExtended(kTarget), fresh) << "after the buffer call of: " << before.text;
  }
}

// A mark before every kind of punctuation and between words, over several
// chunks: the extended call reports each once, in order.
TEST_F(LibrarySpeaks, EveryMarkIsReportedOnce) {
  std::vector<std::string> names;
  const std::string text =
      MarkedText("Today |is a |good day|, and then|. Is it|? It is|! One|; two|: three| |\"four|\" (five|) six|. ", 3,
                 &names);
  ExpectEveryMarkOnce(DrainMarks(&QX_TextToBufferEX_ENG, text, kEmily), names);
}

// A text without words is no text: -3 from every call, as the speakability
// check answers -5; the file is left as opened, without audio.
TEST_F(LibrarySpeaks, TextWithoutWordsSaysNothing) {
  const std::string wave = dir_->path() + "/nothing.wav";
  for (const char* text : {" ... \n\n ( \" !!", "<qxml_mark name=\"a\"/>", "\x01\x02 \x7f", "   "}) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(QX_TextToFile_ENG(kWaveFile, text, wave.c_str(), kEmily, -1, -1, -1, -1, 0, 0), -3);
    EXPECT_EQ(TempDir::Read(wave).size(), 0u);
    EXPECT_LT(QX_VerifyTTS_ENG(text, kEmily, 0, 0), 0);
    std::vector<char> buffer(60000);
    int length = -1;
    EXPECT_EQ(QX_TextToBuffer_ENG(0, text, buffer.data(), &length, 0, 5, kEmily, -1, -1, -1, -1, 0, 0), -3);
    EXPECT_EQ(QX_TextToLipSyncLog_ENG(text, (dir_->path() + "/nothing.log").c_str(), kEmily, -1, -1, -1, -1, 0, 0),
              -3);
  }
  EXPECT_EQ(QX_VerifyTTS_ENG("( \" !!", kEmily, 0, 0), -5);
  EXPECT_EQ(QX_VerifyTTS_ENG("a word", kEmily, 0, 0), 1);
}

}  // namespace
}  // namespace qx::test::eng::library_speaks_test
