// libqx_bre through its C interface: the British build and version texts, the
// two voices, and speaker indexes of 2 or more acting on voice 0 in every
// call that takes one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/bre/bre_language.h"
#include "lib/fixture_voice.h"
#include "qx/qx_bre.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace qx::test::bre::library_test {
namespace {

constexpr int kVoiceNotLoadedBuffer = -6;

class BritishLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    std::string error;
    // The dictionaries under the British file names the library loads, and
    // the voice's class files in the British class keys.
    ScopedLanguage british(qx::bre::BritishLanguage());
    ASSERT_TRUE(tools::WriteFixtureCommon(root_, "dict-bre", &error)) << error;
    tools::FixtureVoiceFiles files;
    ASSERT_TRUE(tools::WriteFixtureVoice(root_, "harriet", tools::MakeSyntheticUnits(70, 7), {}, &files, &error))
        << error;
  }
  void TearDown() override { QX_UNLOADTTS_EXT_BRE(0); }

  int LoadVoice0() { return QX_LOADTTS_EXT_BRE(0, 0, root_.c_str(), 0, -1, 0, 0, -1); }

  TempDir dir_;
  std::string root_;
};

TEST(BritishLibraryInfo, BuildDateVoiceCountAndDefaultVoice) {
  char date[12] = {};
  EXPECT_EQ(QX_GetTTSInfo_BRE(0, 0, date, sizeof date), 0);
  EXPECT_STREQ(date, "Jan 21 2014");
  struct Case {
    int index;
    int value;
  };
  for (const Case c : {Case{5, 2}, Case{6, 0}}) {
    int value = -1;
    EXPECT_EQ(QX_GetTTSInfo_BRE(c.index, 0, &value, sizeof value), 0) << c.index;
    EXPECT_EQ(value, c.value) << c.index;
  }
  EXPECT_EQ(QX_gVersionFirst_BRE, 3);
  EXPECT_EQ(QX_gVersionSecond_BRE, 11);
  EXPECT_EQ(QX_gVersionThird_BRE, 7);
  EXPECT_EQ(QX_gVersionFourth_BRE, 1);
}

TEST(BritishLibraryInfo, SpeakerNamesFallBackToVoice0) {
  const std::string voice0 = QX_GetSpeakerName_BRE(0);
  const std::string voice1 = QX_GetSpeakerName_BRE(1);
  EXPECT_NE(voice0, voice1);
  for (int speaker : {2, 5, 255, -1}) EXPECT_EQ(QX_GetSpeakerName_BRE(speaker), voice0) << speaker;
  EXPECT_NE(std::strstr(QX_GetDefVersion_BRE(), voice0.c_str()), nullptr);
}

TEST(BritishLibraryChecks, EditorEntryChecks) {
  struct Case {
    const char* text;
    int result;
  };
  // Pronunciations are checked against the British phone set.
  for (const Case c : {Case{"K AA1 RX [CI]", 2}, Case{"HH II1 # UU0", 1}, Case{"K AO1", -9}, Case{"T TD", -9},
                       Case{"K AA1 RX [XX]", -12}, Case{"", -1}}) {
    std::string text = c.text;
    EXPECT_EQ(QX_CheckUserDict_TargetPhon_BRE(text.data()), c.result) << c.text;
  }
  std::string alias = "colour";
  EXPECT_GE(QX_CheckUserDict_TargetNorm_BRE(alias.data()), 0);
  EXPECT_EQ(QX_CheckUserDict_SourceNorm_BRE("  colour "), 6);
}

TEST_F(BritishLibrary, SpeakersTwoAndAboveActOnVoice0) {
  ASSERT_EQ(LoadVoice0(), 0);
  int pause = -1;
  EXPECT_EQ(QX_GetCommaPause_BRE(&pause, 1), -1);  // voice 1 is not loaded
  int value = 300;
  for (int speaker : {2, 5, 255}) {
    SCOPED_TRACE(speaker);
    QX_SetCommaPause_BRE(++value, speaker);
    ASSERT_EQ(QX_GetCommaPause_BRE(&pause, 0), 1);
    EXPECT_EQ(pause, value);
    pause = -1;
    ASSERT_EQ(QX_GetCommaPause_BRE(&pause, speaker), 1);
    EXPECT_EQ(pause, value);

    QX_SetPitchSpeedVolumePause_BRE(90 + speaker % 7, -1, -1, -1, speaker);
    int pitch = -1;
    ASSERT_EQ(QX_GetPitchSpeedVolumePause_BRE(&pitch, nullptr, nullptr, nullptr, 0), 1);
    EXPECT_EQ(pitch, 90 + speaker % 7);

    unsigned size = 0;
    EXPECT_EQ(QX_GetDBSize_BRE(&size, speaker), QX_GetDBSize_BRE(&size, 0));
  }
  // Speaker 1 is used as given.
  QX_SetCommaPause_BRE(999, 1);
  ASSERT_EQ(QX_GetCommaPause_BRE(&pause, 0), 1);
  EXPECT_EQ(pause, value);
}

TEST_F(BritishLibrary, BufferCallsOnSpeakerThreeUseVoice0) {
  char buffer[60000];
  int length = 0;
  // Voice 1 is not loaded; speaker 3 reaches the loaded voice 0.
  EXPECT_EQ(QX_TextToBuffer_BRE(0, "Hello.", buffer, &length, 0, 7, 1, -1, -1, -1, -1, 0, 0),
            kVoiceNotLoadedBuffer);
  ASSERT_EQ(LoadVoice0(), 0);
  length = 0;
  const int started = QX_TextToBuffer_BRE(0, "Hello.", buffer, &length, 0, 7, 3, -1, -1, -1, -1, 0, 0);
  EXPECT_NE(started, kVoiceNotLoadedBuffer);
  if (started == 0) {
    // A call runs on voice 0, channel 7: speaker 0 abandons it there.
    EXPECT_GE(QX_TextToBuffer_BRE(0, "", buffer, &length, 2, 7, 0, -1, -1, -1, -1, 0, 0), 0);
  }
  QX_UNLOADTTS_EXT_BRE(0);
  EXPECT_EQ(QX_TextToBuffer_BRE(0, "Hello.", buffer, &length, 0, 7, 3, -1, -1, -1, -1, 0, 0),
            kVoiceNotLoadedBuffer);
}

}  // namespace
}  // namespace qx::test::bre::library_test
