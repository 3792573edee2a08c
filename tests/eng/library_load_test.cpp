// The US English library loads its analyser's dictionaries and its
// preprocessor's data with the common data: a data folder written by the
// tools loads, and a missing or damaged analyser file gives load error 3, a
// missing or damaged preprocessor file load error 5 (a later load with the
// files in place succeeds, and nothing is left allocated by the failed one);
// unit audio cut after the load fails the calls that speak rather than speak
// silence.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/fixture_voice.h"
#include "lib/tree_writer.h"
#include "qx/qx_eng.h"
#include "support/temp_dir.h"

namespace qx::test::eng::library_load_test {
namespace {

constexpr int kEmily = 4;  // the library's default voice, "emily"
constexpr int kTaggerLoadError = 3;
constexpr int kPreprocessorLoadError = 5;

class EnglishLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureCommon(root_, "dict-eng", &error)) << error;
    tools::FixtureVoiceFiles files;
    ASSERT_TRUE(tools::WriteFixtureVoice(root_, "emily", tools::MakeSyntheticUnits(70, 7), {}, &files_, &error))
        << error;
  }
  void TearDown() override { QX_UNLOADTTS_EXT_ENG(kEmily); }

  int Load() { return QX_LOADTTS_EXT_ENG(0, kEmily, root_.c_str(), 0, -1, 0, 0, -1); }
  std::string DictFile(const std::string& name) const { return root_ + "data-common/dict-eng/" + name; }

  // A file of the dictionary folder removed or replaced by other bytes.
  struct Damage {
    const char* file;
    bool remove;
    std::string bytes;
  };
  // Each damage alone fails the load with `code`; with the files whole again
  // the load succeeds.
  void ExpectEachFails(std::initializer_list<Damage> damages, int code) {
    for (const Damage& damage : damages) {
      SCOPED_TRACE(damage.file);
      const std::string path = DictFile(damage.file);
      const std::string saved = TempDir::Read(path);
      if (damage.remove) {
        std::filesystem::remove(path);
      } else {
        dir_.Write(std::filesystem::relative(path, dir_.path()).string(), damage.bytes);
      }
      EXPECT_EQ(Load(), code);
      dir_.Write(std::filesystem::relative(path, dir_.path()).string(), saved);
    }
    EXPECT_EQ(Load(), 0);
  }

  TempDir dir_;
  std::string root_;
  tools::FixtureVoiceFiles files_;
};

// The unit audio files cut under a loaded voice: the calls that speak answer
// -9 (no silence in place of the audio, no report or log left), the speakability
// check, which speaks nothing, still answers 1.
TEST_F(EnglishLibrary, AudioCutAfterTheLoadFailsTheCallsThatSpeak) {
  ASSERT_EQ(Load(), 0);
  const char* text = "The quick brown box.";
  const std::string raw = dir_.File("speech.raw");
  ASSERT_EQ(QX_TextToFile_ENG(0, text, raw.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  for (const auto& entry : std::filesystem::directory_iterator(files_.data_folder)) {
    if (entry.path().extension() == ".dat") std::filesystem::resize_file(entry.path(), 0);
  }
  EXPECT_EQ(QX_TextToFile_ENG(0, text, raw.c_str(), kEmily, -1, -1, -1, -1, 0, 0), -9);
  std::vector<char> buffer(60000);
  int length = -1;
  EXPECT_EQ(QX_TextToBuffer_ENG(0, text, buffer.data(), &length, 0, 3, kEmily, -1, -1, -1, -1, 0, 0), -9);
  EXPECT_EQ(length, 0);
  SyncInfo* sync = nullptr;
  MarkArray* marks = nullptr;
  EXPECT_EQ(QX_TextToBufferEX_ENG(0, text, buffer.data(), &length, 0, 3, kEmily, &sync, &marks, -1, -1, -1, -1, 0, 0),
            -9);
  EXPECT_EQ(QX_TextToBuffer_ENG(0, text, buffer.data(), &length, 1, 3, kEmily, -1, -1, -1, -1, 0, 0), -2)
      << "the call ended";
  const std::string log = dir_.File("sync.log");
  EXPECT_EQ(QX_TextToLipSyncLog_ENG(text, log.c_str(), kEmily, -1, -1, -1, -1, 0, 0), -9);
  EXPECT_FALSE(std::filesystem::exists(log));
  EXPECT_EQ(QX_VerifyTTS_ENG(text, kEmily, 0, 0), 1);
}

// The pitch-mark files cut under a loaded voice: the marks are the load's
// own copy, and the voice speaks as before (marks left in the files'
// mappings would end the process with a bus error at the first one read).
TEST_F(EnglishLibrary, PitchMarksCutAfterTheLoadAreSpokenAsLoaded) {
  ASSERT_EQ(Load(), 0);
  const char* text = "The quick brown box.";
  const std::string before = dir_.File("before.raw");
  const std::string after = dir_.File("after.raw");
  ASSERT_EQ(QX_TextToFile_ENG(0, text, before.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  for (const auto& entry : std::filesystem::directory_iterator(files_.data_folder)) {
    if (entry.path().extension() == ".upm") std::filesystem::resize_file(entry.path(), 0);
  }
  ASSERT_EQ(QX_TextToFile_ENG(0, text, after.c_str(), kEmily, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_EQ(TempDir::Read(after), TempDir::Read(before));
  EXPECT_FALSE(TempDir::Read(before).empty());
}

TEST_F(EnglishLibrary, LoadsTheAnalyserWithTheCommonData) {
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(QX_UNLOADTTS_EXT_ENG(kEmily), 6);  // no voice left
  EXPECT_EQ(Load(), 0);                        // and again after the last unload
}

TEST_F(EnglishLibrary, MissingOrDamagedAnalyserFilesFailWithError3) {
  std::string one_tree;
  std::string error;
  ASSERT_TRUE(tools::TreeTextToBytes("multiple\ntree\n  leaf 1\n", &one_tree, &error)) << error;
  ExpectEachFails(
      {
          {"engttsdict_emb", true, ""}, {"hashparams_emb", true, ""}, {"exceptdict", true, ""},
          {"chc_sort.txt2", true, ""},  {"wab.txt2", true, ""},       {"atmt.tree3", true, ""},
          {"poly.tree3", true, ""},     {"atmt.tree3", false, one_tree},
          {"exceptdict", false, std::string("\x01\0\0\0\x02\0\0\0\x07\0\0\0\0\0\0\0", 16)},
          {"wab.txt2", false, ""},  // empty
      },
      kTaggerLoadError);
}

TEST_F(EnglishLibrary, MissingOrDamagedPreprocessorFilesFailWithError5) {
  std::string deep_tree;
  std::string error;
  ASSERT_TRUE(tools::TreeTextToBytes("tree\nfeature 16 > 0\n  leaf 1\n  leaf 0\n", &deep_tree, &error)) << error;
  ExpectEachFails(
      {
          {"tppdict_eng", true, ""},      {"hashidx_eng_tpp", true, ""}, {"streeta_sort.txt2", true, ""},
          {"citya_sort.txt2", true, ""},  {"sbdw_sort.txt2", true, ""},  {"abbrc_sort.txt2", true, ""},
          {"sbd.tree3", true, ""},        {"sbd.tree3", false, deep_tree},
          {"abbrh_sort.txt2", false, ""},  // empty
      },
      kPreprocessorLoadError);
}

}  // namespace
}  // namespace qx::test::eng::library_load_test
