// The lip-sync log: what it prints after each chunk and at the end.
#include "core/wave/lip_sync_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "wave/sync_test_util.h"

namespace qx::test::lip_sync_log_test {
namespace {

// Sync codes of the US English phones used here.
constexpr uint16_t kAE = 1, kAH = 2, kAY = 5, kHH = 15, kK = 19, kT = 30, kSil = 40;

// A call that logs into a file of a fresh folder.
class LipSyncLogTest : public ::testing::Test {
 protected:
  LipSyncLogTest() {
    wave_.sync_info = sync_.get();
    wave_.lip_sync_log = PrepareLipSyncLog(path_.c_str(), 0);
    EXPECT_NE(wave_.lip_sync_log, nullptr);
  }
  ~LipSyncLogTest() override { UnPrepareLipSyncLog(wave_.lip_sync_log); }

  // Finishes the log and returns the file's text.
  std::string Finish() {
    EXPECT_EQ(UnPrepareLipSyncLog(wave_.lip_sync_log), 1);
    wave_.lip_sync_log = nullptr;
    return TempDir::Read(path_);
  }

  TempDir dir_;
  std::string path_ = dir_.File("log.txt");
  SyncInfoPtr sync_ = NewSyncInfo();
  SynthesisWork wave_{};
  int32_t end_of_text_ = 0;
};

std::string Golden(const char* name) {
  return TempDir::Read(std::string(QX_SOURCE_DIR) + "/tests/wave/golden/" + name);
}

// "Hi, a cat." spoken as two phrases. Each phrase opens its word entries
// before its first chunk; a word is printed once a later phrase has opened
// words, or at the end of the text.
TEST_F(LipSyncLogTest, WordsArePrintedOnceCompleteInTheGoldenFormat) {
  const char* text = "Hi, a cat.";
  SyncInfo& sync = *sync_;
  // Phrase 1: "Hi", the pause after the comma (it repeats the last word's
  // span) and "a", a word of one phone of 1600 samples.
  SetWord(sync, 0, {{800, kHH}, {1200, kAY}}, 0, 1);
  SetWord(sync, 1, {{3200, kSil}}, 0, 1);
  SetWord(sync, 2, {{1600, kAH}}, 4, 4);
  sync.write_index = 3;
  EXPECT_EQ(PrintLipSyncLog(&wave_, end_of_text_, text), 1);  // chunk 1: phrase 1 may go on
  EXPECT_EQ(wave_.lip_sync_next_word, 0);
  // Phrase 2: "cat" and the pause at the end of the sentence.
  SetWord(sync, 3, {{900, kK}, {1500, kAE}, {700, kT}}, 6, 8);
  SetWord(sync, 4, {{4800, kSil}}, 6, 8);
  sync.write_index = 5;
  EXPECT_EQ(PrintLipSyncLog(&wave_, end_of_text_, text), 1);  // chunk 2: phrase 1 is complete
  EXPECT_EQ(wave_.lip_sync_next_word, 3);
  EXPECT_EQ(PrintLipSyncLog(&wave_, end_of_text_, text), 1);  // chunk 3: no new word, nothing
  EXPECT_EQ(wave_.lip_sync_next_word, 3);
  end_of_text_ = 1;
  EXPECT_EQ(PrintLipSyncLog(&wave_, end_of_text_, text), 1);  // the text has ended: up to the last word
  EXPECT_EQ(wave_.lip_sync_next_word, 5);
  EXPECT_EQ(PrintLipSyncLog(&wave_, end_of_text_, text), 1);  // nothing is printed twice
  EXPECT_EQ(Finish(), Golden("lip_sync_log.txt"));
}

// The word lines of a log: each word's text start, in order.
std::vector<int32_t> WordStarts(const std::string& log) {
  std::vector<int32_t> starts;
  size_t at = 0;
  const std::string rule = "-------------------------------\n";
  while ((at = log.find(rule, at)) != std::string::npos) {
    at += rule.size();
    int32_t start = 0;
    if (std::sscanf(log.c_str() + at, "%d -", &start) == 1) starts.push_back(start);
  }
  return starts;
}

TEST_F(LipSyncLogTest, ATextOfMoreThan600WordsWrapsTheRingAndLogsEveryWordOnceInOrder) {
  constexpr int32_t kWords = 1500;
  constexpr int32_t kWordsPerPhrase = 7;
  const std::string text(kWords, 'a');
  int64_t total = 0;
  for (int32_t first = 0; first < kWords; first += kWordsPerPhrase) {
    for (int32_t w = first; w < kWords && w < first + kWordsPerPhrase; ++w) {
      SetWord(*sync_, sync_->write_index, {{static_cast<uint32_t>(w + 1), kAH}}, w, w);
      sync_->write_index = (sync_->write_index + 1) % 600;
      total += w + 1;
    }
    PrintLipSyncLog(&wave_, end_of_text_, text.c_str());
  }
  end_of_text_ = 1;
  PrintLipSyncLog(&wave_, end_of_text_, text.c_str());
  const std::string log = Finish();
  std::vector<int32_t> expected(kWords);
  for (int32_t w = 0; w < kWords; ++w) expected[w] = w;
  EXPECT_EQ(WordStarts(log), expected);
  const std::string totals =
      "Total  Word Length : " + std::to_string(total) + "\nTotal Phone Length : " + std::to_string(total) + "\n";
  EXPECT_EQ(log.substr(log.size() - totals.size()), totals);
}

// The word's text is copied from the client's text through a buffer of 1536
// bytes: only what lies inside the text, and at most 1535 bytes of it.
TEST(LipSyncWordTextTest, TheCopyStaysInsideTheTextAndTheBuffer) {
  const std::string long_text(5000, 'x');
  struct Case {
    const char* what;
    const std::string& text;
    int32_t start, end;
    std::string expected;
  };
  const std::string hello = "hello world";
  const Case cases[] = {
      {"a word", hello, 6, 10, "world"},
      {"one byte", hello, 0, 0, "h"},
      {"an end past the text", hello, 6, 400, "world"},
      {"a start before the text", hello, -3, 1, "he"},
      {"a span after the text", hello, 11, 20, ""},
      {"a span before the text", hello, -9, -1, ""},
      {"an end before the start", hello, 5, 4, ""},
      {"a word of 1535 bytes", long_text, 0, 1534, std::string(1535, 'x')},
      {"a word of 1536 bytes is cut", long_text, 0, 1535, std::string(1535, 'x')},
      {"a word of 5000 bytes is cut", long_text, 0, 4999, std::string(1535, 'x')},
      {"positions at the int32 limits", hello, INT32_MIN, INT32_MAX, hello},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> buffer(kLipSyncWordTextSize, '#');
    CopyLipSyncWordText(c.text.c_str(), static_cast<int32_t>(c.text.size()), c.start, c.end, buffer.data());
    EXPECT_EQ(std::string(buffer.data()), c.expected);
  }
  char buffer[kLipSyncWordTextSize];
  CopyLipSyncWordText(nullptr, 0, 0, 5, buffer);
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(LipSyncLogTest, AWordSpanBeyondTheTextPrintsOnlyTheTextsBytes) {
  const std::string text(3000, 'y');
  SetWord(*sync_, 0, {{10, kAH}}, 0, 2999);
  SetWord(*sync_, 1, {{20, kAH}}, 2990, 90000);  // an end far past the text
  sync_->write_index = 2;
  end_of_text_ = 1;
  PrintLipSyncLog(&wave_, end_of_text_, text.c_str());
  const std::string log = Finish();
  EXPECT_NE(log.find("0 - 2999 " + std::string(1535, 'y') + " : 10 \n"), std::string::npos);
  EXPECT_NE(log.find("2990 - 90000 yyyyyyyyyy : 20 \n"), std::string::npos);
}

TEST(LipSyncLogSetUpTest, NoLogWithoutAPathOrAFile) {
  EXPECT_EQ(PrepareLipSyncLog(nullptr, 0), nullptr);
  EXPECT_EQ(PrepareLipSyncLog("", 0), nullptr);
  TempDir dir;
  EXPECT_EQ(PrepareLipSyncLog(dir.File("missing/folder/log.txt").c_str(), 0), nullptr);
  EXPECT_EQ(UnPrepareLipSyncLog(nullptr), 1);

  // A call without a log prints nothing and goes on.
  SyncInfoPtr sync = NewSyncInfo();
  SetWord(*sync, 0, {{10, kAH}}, 0, 0);
  sync->write_index = 1;
  auto wave = std::make_unique<SynthesisWork>();
  wave->sync_info = sync.get();
  EXPECT_EQ(PrintLipSyncLog(wave.get(), 1, "a"), 1);
  EXPECT_EQ(wave->lip_sync_next_word, 0);
  EXPECT_EQ(PrintLipSyncLog(nullptr, 1, "a"), 1);
}

TEST(LipSyncLogSetUpTest, AnEmptyLogHoldsTheTotals) {
  TempDir dir;
  LipSyncLog* log = PrepareLipSyncLog(dir.File("empty.txt").c_str(), 3);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->total_word_samples, 0);
  EXPECT_EQ(log->total_phone_samples, 0);
  EXPECT_EQ(UnPrepareLipSyncLog(log), 1);
  EXPECT_EQ(TempDir::Read(dir.File("empty.txt")), "Total  Word Length : 0\nTotal Phone Length : 0\n");
}

}  // namespace
}  // namespace qx::test::lip_sync_log_test
