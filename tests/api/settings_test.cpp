/*
 * Checks the calls that store and read back speech settings, per voice and for the whole process,
 * and what they answer when data is not loaded. The fixture installs the common record and voices
 * 0 and 1 but leaves index 2 empty, so one set of tests covers a loaded voice, the fallback to the
 * default voice and a refused call. The SettingsBeforeLoadTest cases use no fixture and need the
 * common data to be absent when they start. Several tables run their rows against the same stored
 * state, so the order of rows matters.
 */
#include <gtest/gtest.h>

#include "api/installed_voice.h"
#include "core/api/interface.h"
#include "core/runtime/file_layer.h"
#include "core/unitdb/unit_history.h"
#include "qx/qx_shared.h"

namespace qx::test::settings_test {
namespace {

// The test language has three voices; index 1 is the default voice.
class SettingsTest : public ::testing::Test {
 protected:
  struct Prosody {
    int pitch;
    int speed;
    int volume;
    int pause;
  };

  // Usable only for an index that resolves to a loaded voice, since any answer but 1 fails the
  // test. The -9 start values show up in a comparison if the getter leaves a field unwritten.
  static Prosody Get(int speaker) {
    Prosody p{-9, -9, -9, -9};
    EXPECT_EQ(QX_GetPitchSpeedVolumePause(&p.pitch, &p.speed, &p.volume, &p.pause, speaker), 1);
    return p;
  }

  // Must be declared before the voices: they take the address of its record, and members are
  // destroyed in reverse order.
  InstalledCommon common_;
  InstalledVoice voice0_{0, &common_.common()};
  InstalledVoice voice1_{1, &common_.common()};
};

TEST_F(SettingsTest, PitchSpeedVolumePauseAreClampedToTheirBounds) {
  struct Case {
    Prosody given;
    Prosody stored;
  };
  // Each row starts from what the row before stored. The last one passes -5, 150, -100, -1 over
  // 120, 80, 250, 300, so only the speed changes.
  const Case cases[] = {
      {{300, 20, 600, 70000}, {200, 50, 500, 65535}},
      {{0, 0, 0, 0}, {50, 50, 0, 0}},
      {{50, 400, 500, 65535}, {50, 400, 500, 65535}},
      {{120, 80, 250, 300}, {120, 80, 250, 300}},
      {{-1, -1, -1, -1}, {120, 80, 250, 300}},   // negative keeps every setting
      {{-5, 150, -100, -1}, {120, 150, 250, 300}},
  };
  for (const Case& c : cases) {
    QX_SetPitchSpeedVolumePause(c.given.pitch, c.given.speed, c.given.volume, c.given.pause, 0);
    const Prosody p = Get(0);
    EXPECT_EQ(p.pitch, c.stored.pitch);
    EXPECT_EQ(p.speed, c.stored.speed);
    EXPECT_EQ(p.volume, c.stored.volume);
    EXPECT_EQ(p.pause, c.stored.pause);
  }
  // The other voice keeps its defaults.
  const Prosody other = Get(1);
  EXPECT_EQ(other.pitch, 100);
  EXPECT_EQ(other.pause, 687);
}

TEST_F(SettingsTest, GetterWritesOnlyThePointersGiven) {
  int pitch = -9;
  EXPECT_EQ(QX_GetPitchSpeedVolumePause(&pitch, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(pitch, 100);
  EXPECT_EQ(QX_GetCommaPause(nullptr, 0), 1);
}

TEST_F(SettingsTest, OutOfRangeSpeakerSelectsTheDefaultVoice) {
  for (int speaker : {3, 99, -1}) {
    // Gives 63, 159 and 59, all inside the pitch bounds of 50 to 200, so clamping cannot hide
    // which call wrote the value.
    QX_SetPitchSpeedVolumePause(60 + speaker, -1, -1, -1, speaker);
    EXPECT_EQ(Get(1).pitch, 60 + speaker) << speaker;
    EXPECT_EQ(Get(speaker).pitch, 60 + speaker) << speaker;
  }
  EXPECT_EQ(Get(0).pitch, 100);
}

// Index 2 lies inside the voice table, so it does not fall back to the default voice as 3 or 99
// would.
TEST_F(SettingsTest, VoiceThatIsNotLoadedIsLeftAloneAndReportsMinusOne) {
  QX_SetPitchSpeedVolumePause(150, 150, 150, 150, 2);
  QX_SetCommaPause(10, 2);
  QX_SetEmphasisFactor(10, 2);
  int value = -9;
  EXPECT_EQ(QX_GetPitchSpeedVolumePause(&value, &value, &value, &value, 2), -1);
  EXPECT_EQ(QX_GetCommaPause(&value, 2), -1);
  EXPECT_EQ(value, -9);
  unsigned int bytes = 7;
  EXPECT_EQ(QX_GetDBSize(&bytes, 2), -1);
  EXPECT_EQ(bytes, 7u);
}

TEST_F(SettingsTest, CommaPauseIgnoresNegativeAndCapsAt65535) {
  struct Case {
    int given;
    int stored;
  };
  // The -1 row expects 150 because the row before it stored 150.
  const Case cases[] = {{150, 150}, {-1, 150}, {0, 0}, {65535, 65535}, {70000, 65535}};
  for (const Case& c : cases) {
    QX_SetCommaPause(c.given, 0);
    int stored = -9;
    EXPECT_EQ(QX_GetCommaPause(&stored, 0), 1);
    EXPECT_EQ(stored, c.stored) << c.given;
  }
}

TEST_F(SettingsTest, EmphasisFactorIsClampedToPlusMinus95) {
  struct Case {
    int given;
    int stored;
  };
  // Negative values are real settings here, not a request to keep the old one.
  const Case cases[] = {{-200, -95}, {96, 95}, {-95, -95}, {95, 95}, {40, 40}, {0, 0}};
  for (const Case& c : cases) {
    QX_SetEmphasisFactor(c.given, 0);
    EXPECT_EQ(voice0_.voice().settings.emphasis, c.stored) << c.given;
  }
}

TEST_F(SettingsTest, DatabaseSizeAddsCommonAndVoiceBytes) {
  gDbSizeCommon = 1000;
  gDbSizeSpeaker[0] = 234;
  unsigned int bytes = 0;
  EXPECT_EQ(QX_GetDBSize(&bytes, 0), 1);
  EXPECT_EQ(bytes, 1234u);
  EXPECT_EQ(QX_GetDBSize(nullptr, 0), 1);
  DBLoadFlag_Mcommon = 0;
  EXPECT_EQ(QX_GetDBSize(&bytes, 0), -1);
  // These globals outlive the test, so they are put back by hand.
  DBLoadFlag_Mcommon = 1;
  gDbSizeCommon = 0;
  gDbSizeSpeaker[0] = 0;
}

TEST_F(SettingsTest, ProcessWideTextOptions) {
  CommonTIB& common = common_.common();
  struct HighlightCase {
    int given;
    uint8_t stored;
  };
  // Only the low byte counts, and any nonzero one is stored as 1: 256 gives 0, while 0x102 gives
  // 1.
  const HighlightCase highlights[] = {{5, 1}, {256, 0}, {1, 1}, {0, 0}, {-1, 1}, {0x100 | 2, 1}};
  for (const HighlightCase& c : highlights) {
    QX_SetTextTypeForHighlight(c.given);
    EXPECT_EQ(common.highlight_type, c.stored) << c.given;
  }

  QX_SetParenthesisCharNumber(12);
  EXPECT_EQ(common.parenthesis_char_number, 12);
  // A negative number is stored as 0, replacing the 12, whereas a negative comma pause is ignored.
  QX_SetParenthesisCharNumber(-3);
  EXPECT_EQ(common.parenthesis_char_number, 0);
  QX_SetEnglishReadingRule(7);
  EXPECT_EQ(common.english_reading_rule, 7);
  QX_SetEnglishReadingRule(-7);
  EXPECT_EQ(common.english_reading_rule, 0);
}

TEST(SettingsBeforeLoadTest, ProcessWideSettersDoNothingWithoutCommonData) {
  ASSERT_EQ(TIB_Mcommon, nullptr);
  QX_SetTextTypeForHighlight(1);
  QX_SetParenthesisCharNumber(5);
  QX_SetEnglishReadingRule(5);
  QX_SetPitchSpeedVolumePause(100, 100, 100, 100, 0);
  EXPECT_EQ(QX_GetCommaPause(nullptr, 0), -1);
}

TEST(SettingsBeforeLoadTest, UsageHistorySwitchHoldsFromTheFirstLoad) {
  struct Case {
    int given;
    uint8_t stored;
  };
  // The whole number is compared with 1, so 257 gives 0 although its low byte is 1.
  const Case cases[] = {{1, 1}, {2, 0}, {1, 1}, {0, 0}, {-1, 0}, {257, 0}};
  for (const Case& c : cases) {
    QX_SetUnitSelectHistoryMode(c.given);
    EXPECT_EQ(G_cUnitSelectHistoryMode, c.stored) << c.given;
  }
  QX_SetUnitSelectHistoryMode(1);
  {
    InstalledCommon loaded;  // the common data is loaded: the switch is ignored
    QX_SetUnitSelectHistoryMode(0);
    EXPECT_EQ(G_cUnitSelectHistoryMode, 1);
  }
  // With the common data gone the switch works again, and the global is left at 0.
  QX_SetUnitSelectHistoryMode(0);
  EXPECT_EQ(G_cUnitSelectHistoryMode, 0);
}

TEST(SettingsBeforeLoadTest, CallsKeptForOlderClients) {
  QX_SetVirtualTagMode();
  QX_SetPhone0Pron();
  QX_SetDecimal0Pron();
  QX_DestroyWindow();
  EXPECT_EQ(QX_INIT(), -1);
  EXPECT_EQ(QX_SndLockOperation(), 0);
}

}  // namespace
}  // namespace qx::test::settings_test
