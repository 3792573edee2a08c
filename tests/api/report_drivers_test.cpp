// The drivers that write reports instead of audio: the lip-sync log, the
// analysis reports and the unit-information files; and the speakability
// check.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "api/driver_test_util.h"

namespace qx::test::report_drivers_test {
namespace {

constexpr int kSpeaker = ScriptedVoice::kSpeaker;

class ReportDriversTest : public ::testing::Test {
 protected:
  ScriptedVoice voice_;
  TempDir dir_;
};

// ---------------------------------------------------------------------------
// Lip-sync log.

// The block of one timing entry with one phone.
std::string LogBlock(int code, const char* phone, int start, int end, const char* text, int samples) {
  char line[256];
  std::string block;
  std::snprintf(line, sizeof line, "%2d (%3s) : %d \n", code, phone, samples);
  block += line;
  block += "-------------------------------\n";
  std::snprintf(line, sizeof line, "%d - %d %s : %d \n", start, end, text, samples);
  block += line;
  block += "===============================\n\n";
  return block;
}

TEST_F(ReportDriversTest, TheLipSyncLogListsEveryWordAndPause) {
  const std::string path = dir_.File("sync.log");
  ASSERT_EQ(QX_TextToLipSyncLog("aa bb. ccc.", path.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  const std::string expected = LogBlock(2, "AH", 0, 1, "aa", 200) + LogBlock(2, "AH", 3, 4, "bb", 200) +
                               LogBlock(40, "sil", 3, 4, "bb", 10992) + LogBlock(2, "AH", 7, 9, "ccc", 300) +
                               "Total  Word Length : 11692\nTotal Phone Length : 11692\n";
  EXPECT_EQ(TempDir::Read(path), expected);

  // A text of more than one chunk, with more words than the timing ring
  // (the sentences of 100 words follow each other without pauses).
  std::string text;
  for (int i = 0; i < 700; ++i) text += "1000 ";
  text += "29000 29000 29000.";
  ASSERT_EQ(QX_TextToLipSyncLog(text.c_str(), path.c_str(), kSpeaker, -1, -1, -1, 0, 0, 0), 1);
  const std::string log = TempDir::Read(path);
  size_t blocks = 0;
  for (size_t at = log.find("=====\n\n"); at != std::string::npos; at = log.find("=====\n\n", at + 1)) ++blocks;
  EXPECT_EQ(blocks, 703u) << "every word once";
  EXPECT_NE(log.find("Total  Word Length : 787000\n"), std::string::npos);
}

// A log that cannot be written fails the call as a file call fails: -6.
TEST_F(ReportDriversTest, ALogThatCannotBeWrittenAnswersMinus6) {
  const std::string missing_folder = dir_.File("missing/sync.log");
  const std::string folder = dir_.path() + "/";
  std::vector<const char*> paths = {nullptr, "", missing_folder.c_str(), folder.c_str()};
  if (access("/dev/full", W_OK) == 0) paths.push_back("/dev/full");  // every write fails
  for (const char* path : paths) {
    EXPECT_EQ(QX_TextToLipSyncLog("aa bb.", path, kSpeaker, -1, -1, -1, -1, 0, 0), -6)
        << (path != nullptr ? path : "(null)");
  }
  for (const VariableTIB* call : TIB_Mvariable[kSpeaker]) EXPECT_EQ(call, nullptr);
}

TEST_F(ReportDriversTest, LipSyncArgumentChecks) {
  EXPECT_EQ(QX_TextToLipSyncLog("aa.", "x.log", 0, -1, -1, -1, -1, 0, 0), -5);
  EXPECT_EQ(QX_TextToLipSyncLog(nullptr, "x.log", kSpeaker, -1, -1, -1, -1, 0, 0), -3);
  EXPECT_EQ(QX_TextToLipSyncLog("", "x.log", kSpeaker, -1, -1, -1, -1, 0, 0), -4);
  EXPECT_FALSE(std::filesystem::exists("x.log"));

  // The file call writes no log.
  ASSERT_EQ(QX_TextToFile(0, "aa.", dir_.File("a.raw").c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

// ---------------------------------------------------------------------------
// Analysis reports.

int Report(const std::string& text, const std::string& path, int mode, int speaker = kSpeaker) {
  return QX_TextToPreprocessInfoFile(text.c_str(), path.c_str(), mode, speaker, -1, -1, -1, -1, 0, 0);
}

TEST_F(ReportDriversTest, AnalysisReportsByMode) {
  struct Case {
    int mode;
    std::string report;
  };
  const Case cases[] = {
      {5, "AH0 - AH0 . \nAH0 ? \n"},
      {10, "aa bb .\nccc ?\n"},
  };
  for (const Case& c : cases) {
    const std::string path = dir_.File("report" + std::to_string(c.mode) + ".txt");
    ASSERT_EQ(Report("aa bb. ccc?", path, c.mode), 1) << c.mode;
    EXPECT_EQ(TempDir::Read(path), c.report) << c.mode;
  }
  // The phone information starts with the sentence's words.
  const std::string path = dir_.File("report3.txt");
  ASSERT_EQ(Report("aa bb. ccc?", path, 3), 1);
  EXPECT_EQ(TempDir::Read(path).rfind("aa bb\n", 0), 0u);

  // Mode 4 writes four files of its own, in a language that reports in it.
  LanguageTable four_files = CurrentLanguage();
  four_files.report_modes |= 1u << 4;
  const ScopedLanguage with_four_files(four_files);
  ASSERT_EQ(Report("aa.", dir_.File("four"), 4), 1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::filesystem::exists(dir_.File("four." + std::to_string(i)))) << i;
  EXPECT_FALSE(std::filesystem::exists(dir_.File("four")));
}

// A mode the language writes no report in is an argument error: nothing is
// run and no file is made (a report of nothing would pass for a report).
TEST_F(ReportDriversTest, ModesWithoutAReportAreRefused) {
  for (const int mode : {-1, 1, 2, 4, 8, 9, 11, 31, 32, 255, 256, 259, INT_MAX, INT_MIN}) {
    const std::string path = dir_.File("mode" + std::to_string(mode));
    EXPECT_EQ(Report("aa bb.", path, mode), -1) << mode;
    EXPECT_EQ(QX_TextToPreprocessInfoFile(nullptr, path.c_str(), mode, 0, -1, -1, -1, -1, 0, 0), -1)
        << "before any other check: " << mode;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 0) << mode;
  }
}

TEST_F(ReportDriversTest, AnalysisMode6WritesTheAudioToTestPcmInTheCurrentFolder) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const int result = Report("20000 15000. 40000.", dir_.File("log.txt"), 6);
  std::filesystem::current_path(previous);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(SamplesOf(BytesOf(TempDir::Read(dir_.File("test.pcm")))),
            Join({WordSamples("20000"), WordSamples("15000"), Silence(687), WordSamples("40000")}));
  EXPECT_NE(TempDir::Read(dir_.File("log.txt")), "");
}

TEST_F(ReportDriversTest, AnalysisFailures) {
  EXPECT_EQ(QX_TextToPreprocessInfoFile(nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0), 1)
      << "report mode 0 checks nothing";
  EXPECT_EQ(Report("aa.", dir_.File("r.txt"), 5, 0), -5);
  EXPECT_EQ(QX_TextToPreprocessInfoFile(nullptr, "r.txt", 5, kSpeaker, -1, -1, -1, -1, 0, 0), -3);
  EXPECT_EQ(Report("", dir_.File("r.txt"), 5), -4);
  EXPECT_EQ(Report("aa.", dir_.File("missing/r.txt"), 5), -6);
  LanguageTable four_files = CurrentLanguage();
  four_files.report_modes |= 1u << 4;
  const ScopedLanguage with_four_files(four_files);
  EXPECT_EQ(Report("aa.", dir_.File("missing/r"), 4), -6);
  for (const VariableTIB* call : TIB_Mvariable[kSpeaker]) EXPECT_EQ(call, nullptr);
}

// ---------------------------------------------------------------------------
// Unit-information files.

TEST_F(ReportDriversTest, UnitInformationFilesStartWithTheirHeaders) {
  char first[] = "a";
  char second[] = "bb";
  char* names[] = {first, second};
  UnitDatabase& units = voice_.voice().db.units;
  units.data_file_count = 2;
  units.data_file_names = names;
  const std::string base = dir_.File("units");
  const int result = QXDTTS_MakeInfo("aa bb.", base.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0);
  units.data_file_count = 0;
  units.data_file_names = nullptr;
  ASSERT_EQ(result, 1);
  EXPECT_EQ(TempDir::Read(base + ".bin.dtt").substr(0, 21), std::string("QXDTTS BINARY\0\3\2a\0bb\0", 21));
  EXPECT_EQ(TempDir::Read(base + ".asc.dtt").substr(0, 23), "QXDTTS ASCII\n3\n2\na\nbb\n\n");

  EXPECT_EQ(QXDTTS_MakeInfo("aa.", nullptr, kSpeaker, -1, -1, -1, -1, 0, 0), -6);
  EXPECT_EQ(QXDTTS_MakeInfo("aa.", dir_.File("missing/units").c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), -6);
  EXPECT_EQ(QXDTTS_MakeInfo("aa.", base.c_str(), 0, -1, -1, -1, -1, 0, 0), -5);
  EXPECT_EQ(QXDTTS_MakeInfo("", base.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), -4);
  for (const VariableTIB* call : TIB_Mvariable[kSpeaker]) EXPECT_EQ(call, nullptr);
}

// ---------------------------------------------------------------------------
// Writes that fail.

// Limits every file the process writes to `bytes` while it lives, with the
// signal of a write past the limit ignored: the write then fails (EFBIG), as
// on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previous_handler_)(int) = SIG_DFL;
};

// Every report, log and unit-information file that cannot be written whole
// fails its call with -6 and is removed; none is left cut short.
TEST_F(ReportDriversTest, AReportCutShortAnswersMinus6AndIsRemoved) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "aa bb ccc. ";
  char first[] = "a";
  char* names[] = {first};
  UnitDatabase& units = voice_.voice().db.units;
  units.data_file_count = 1;
  units.data_file_names = names;
  struct Case {
    const char* name;
    std::function<int(const std::string& path)> call;
    std::vector<std::string> files;  // written beside the path
    rlim_t limit = 1000;             // bytes a file may take
  };
  const Case cases[] = {
      {"phone information", [&](const std::string& path) { return Report(text, path, 3); }, {""}},
      {"transcription", [&](const std::string& path) { return Report(text, path, 5); }, {""}},
      {"analysis log", [&](const std::string& path) { return Report(text, path, 7); }, {""}},
      {"plain text", [&](const std::string& path) { return Report(text, path, 10); }, {""}},
      {"lip-sync log",
       [&](const std::string& path) {
         return QX_TextToLipSyncLog(text.c_str(), path.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0);
       },
       {""}},
      {"unit information",
       [&](const std::string& path) {
         return QXDTTS_MakeInfo(text.c_str(), path.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0);
       },
       // Their headers alone (the scripted voice selects no unit).
       {".bin.dtt", ".asc.dtt"},
       10},
  };
  for (const Case& c : cases) {
    const std::string path = dir_.File(c.name);
    int result = 0;
    {
      const FileSizeLimit limit(c.limit);
      result = c.call(path);
    }
    EXPECT_EQ(result, -6) << c.name;
    for (const std::string& suffix : c.files) EXPECT_FALSE(std::filesystem::exists(path + suffix)) << c.name;
    // Without the limit the same call writes the whole file.
    EXPECT_EQ(c.call(path), 1) << c.name;
    for (const std::string& suffix : c.files) EXPECT_TRUE(std::filesystem::exists(path + suffix)) << c.name;
  }
  units.data_file_count = 0;
  units.data_file_names = nullptr;
  for (const VariableTIB* call : TIB_Mvariable[kSpeaker]) EXPECT_EQ(call, nullptr);
}

// A device that takes no byte fails the call; a device is never removed.
TEST_F(ReportDriversTest, AReportToAFullDeviceAnswersMinus6) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  for (const int mode : {3, 5, 7, 10}) EXPECT_EQ(Report("aa bb. ccc.", "/dev/full", mode), -6) << mode;
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// ---------------------------------------------------------------------------
// Speakability.

TEST_F(ReportDriversTest, TheSpeakabilityCheck) {
  struct Case {
    const char* text;
    int speaker;
    int result;
  };
  const Case cases[] = {
      {"Hello there.", kSpeaker, 1},
      {"_a. b.", kSpeaker, 1},
      {"... ?! ,", kSpeaker, -5},
      {"_a. _b.", kSpeaker, -5},
      {nullptr, kSpeaker, -2},
      {"", kSpeaker, -3},
      {"Hello.", 0, -4},
      {"Hello.", 99, 1},  // the default voice
  };
  for (const Case& c : cases) EXPECT_EQ(QX_VerifyTTS(c.text, c.speaker, 0, 0), c.result) << c.text;
  voice_.voice().channel_limit = 0;
  EXPECT_EQ(QX_VerifyTTS("Hello.", kSpeaker, 0, 0), -2);
}

}  // namespace
}  // namespace qx::test::report_drivers_test
