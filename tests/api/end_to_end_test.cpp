// The whole synthesis path on a voice loaded from a data directory: the
// scripted preprocessor hands out words of one phone, and the engine's own
// stages (word records, breaks, phone context, durations and pitch, unit
// selection, phrase synthesis) make the audio that the drivers deliver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/driver_test_util.h"
#include "core/api/lifecycle.h"
#include "lib/fixture_voice.h"
#include "support/fixture_install.h"
#include "support/sox_peer.h"

namespace qx::test::end_to_end_test {
namespace {

constexpr int kSpeaker = 1;  // "beta", the test language's default voice

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    LoadFixtureVoice(root_, tools::MakeSyntheticUnits(300, 11), kSpeaker);
  }
  void TearDown() override { QX_UNLOADTTS(kSpeaker); }

  LanguageTable language_ = ScriptedLanguageOf(BuiltInLanguage());
  ScopedLanguage scoped_{language_};
  TempDir dir_;
  std::string root_;
};

TEST_F(EndToEndTest, TheDriversDeliverTheAudioOfTheEngineStages) {
  const char text[] = "aa bb, cc. dd <qxml_mark name=\"m\"/>ee.";
  const std::string raw = dir_.File("speech.raw");
  ASSERT_EQ(QX_TextToFile(0, text, raw.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  const Samples pcm = SamplesOf(BytesOf(TempDir::Read(raw)));
  // Five words of one phone each, the pause before the second sentence and
  // units of real audio.
  EXPECT_GT(pcm.size(), 10992u);
  EXPECT_GT(std::count_if(pcm.begin(), pcm.end(), [](int16_t s) { return s > 1000 || s < -1000; }), 100);

  // The same audio through the buffer calls and in a WAVE file.
  EXPECT_EQ(SamplesOf(Concatenated(DrainBuffer(0, text, 0))), pcm);
  const std::string wave = dir_.File("speech.wav");
  ASSERT_EQ(QX_TextToFile(4, text, wave.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  if (SoxInstalled()) {
    EXPECT_EQ(Soxi("-s", wave), std::to_string(pcm.size()));
  }

  // The timing of the words adds up to the audio, and the mark is reported.
  const std::string log = dir_.File("sync.log");
  ASSERT_EQ(QX_TextToLipSyncLog(text, log.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_NE(TempDir::Read(log).find("Total  Word Length : " + std::to_string(pcm.size()) + "\n"),
            std::string::npos);
  std::vector<std::string> marks;
  ClientBuffer buffer(kLargestChunk);
  for (int flag = 0, result = 0; result == 0; flag = 1) {
    int length = 0;
    SyncInfo* sync = nullptr;
    MarkArray* mark_list = nullptr;
    result = QX_TextToBufferEX(0, text, buffer.data(), &length, flag, 0, kSpeaker, &sync, &mark_list, -1, -1, -1,
                               -1, 0, 0);
    ASSERT_GE(result, 0);
    for (int32_t m = mark_list != nullptr ? mark_list->first : -1; m >= 0 && m <= mark_list->last; ++m) {
      marks.emplace_back(mark_list->entries[m].name);
    }
  }
  EXPECT_EQ(marks, std::vector<std::string>{"m"});

  // Unit-information mode writes records instead of audio.
  const std::string base = dir_.File("units");
  ASSERT_EQ(QXDTTS_MakeInfo(text, base.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_NE(TempDir::Read(base + ".asc.dtt").find("TypeFlag : 2"), std::string::npos);
}

TEST_F(EndToEndTest, SpeedAndTheVoicesSettingsChangeTheAudio) {
  const char text[] = "aa bb cc.";
  const std::string path = dir_.File("speech.raw");
  auto length = [&](int speed) {
    EXPECT_EQ(QX_TextToFile(0, text, path.c_str(), kSpeaker, -1, speed, -1, -1, 0, 0), 1);
    return TempDir::Read(path).size();
  };
  const size_t normal = length(-1);
  EXPECT_GT(length(50), normal + normal / 2) << "half speed lasts about twice as long";
  EXPECT_LT(length(200), normal * 3 / 4);
  // Call mode 4 speaks with the voice's own values.
  EXPECT_EQ(QX_TextToFile(0, text, path.c_str(), kSpeaker, -1, 50, -1, -1, 0, 4), 1);
  EXPECT_EQ(TempDir::Read(path).size(), normal);
}

// A call's record is kept for the voice's next call when the call ends. A
// text spoken on a kept record, after other texts with other prosody, markup
// and drivers left their state in it, sounds exactly as on a new record; the
// unload frees the kept records.
TEST_F(EndToEndTest, AKeptCallRecordSpeaksATextAsANewOne) {
  const char text[] = "aa bb, cc. dd ee.";
  const std::string path = dir_.File("speech.raw");
  ASSERT_EQ(QX_TextToFile(0, text, path.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  const std::string fresh = TempDir::Read(path);  // the voice was just loaded: a new record
  EXPECT_EQ(g_spare_call_count[kSpeaker], 1);

  const std::string other = dir_.File("other.raw");
  ASSERT_EQ(QX_TextToFile(0, "ff gg hh ii, jj kk <qxml_pause time=\"300\"/>ll. mm nn oo pp. qq.", other.c_str(),
                          kSpeaker, 140, 70, 130, 400, 0, 0),
            1);
  EXPECT_FALSE(DrainBuffer(0, "rr <qxml_mark name=\"m\"/>ss tt, uu.").empty());
  ASSERT_EQ(QX_TextToFile(0, text, path.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  EXPECT_EQ(TempDir::Read(path), fresh);
  EXPECT_EQ(SamplesOf(Concatenated(DrainBuffer(0, text))), SamplesOf(BytesOf(fresh)));
  EXPECT_EQ(g_spare_call_count[kSpeaker], 1);

  QX_UNLOADTTS(kSpeaker);
  EXPECT_EQ(g_spare_call_count[kSpeaker], 0);
  EXPECT_EQ(g_spare_calls[kSpeaker][0], nullptr);
}

}  // namespace
}  // namespace qx::test::end_to_end_test
