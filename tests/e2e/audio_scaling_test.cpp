// The audio of a loaded voice whose units are sines of one period (160
// samples, 100 Hz): pitch, speed and volume of the call scale it as the
// pipeline does.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/e2e_fixture.h"

namespace qx::test::e2e::audio_scaling_test {
namespace {

constexpr int kPeriod = 160;

// Twelve units of every phone, with random contexts.
std::vector<tools::FixtureUnit> PeriodicVoice(double amplitude) {
  std::vector<tools::FixtureUnit> units = tools::MakeSyntheticUnits(12 * eng::CMUPHONESETLEN, 3);
  for (size_t u = 0; u < units.size(); ++u) {
    PhoneContextEntry context;
    std::memcpy(&context, units[u].feature_key.data(), sizeof context);
    units[u] = PeriodicUnit(context.C, kPeriod, 9, amplitude, context);
  }
  return units;
}

class AudioScalingTest : public ::testing::Test {
 protected:
  void Load(double amplitude) {
    CurrentScript().words = {{"mama", "M AA1 M AH0"}, {"only", "OW1 N L IY0"}};
    LoadVoice(dir_.path() + "/", PeriodicVoice(amplitude));
  }
  void TearDown() override { QX_UNLOADTTS(kSpeaker); }

  std::vector<int16_t> Speak(int pitch, int speed, int volume) {
    const std::string path = dir_.File("speech.raw");
    EXPECT_EQ(QX_TextToFile(0, "x.", path.c_str(), kSpeaker, pitch, speed, volume, -1, 0, 0), 1);
    return PcmOf(TempDir::Read(path));
  }

  LanguageTable language_ = ScriptedLanguage();
  ScopedLanguage scoped_{language_};
  TempDir dir_;
};

TEST_F(AudioScalingTest, PitchSetsTheSpacingOfThePitchMarks) {
  Load(6000);
  struct Case {
    int pitch;
    int period;
  };
  for (const Case c : {Case{100, kPeriod}, Case{200, kPeriod / 2}, Case{50, kPeriod * 2}}) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    const std::vector<int16_t> pcm = Speak(c.pitch, 100, 100);
    ASSERT_GT(pcm.size(), 1000u);
    const int measured = DominantPeriod(pcm, c.period * 3 / 4, c.period * 5 / 4);
    EXPECT_NEAR(measured, c.period, c.period / 20);
  }
}

TEST_F(AudioScalingTest, UnitSamplesComeOutUnscaledAtPitchAndSpeed100) {
  Load(6000);
  const std::vector<int16_t> pcm = Speak(100, 100, 100);
  ASSERT_GT(pcm.size(), 1000u);
  // The units' own amplitude: overlap-add of the unit's windowed periods
  // rebuilds the sine, so the peaks reach about 6000 and not beyond.
  const auto [lo, hi] = std::minmax_element(pcm.begin(), pcm.end());
  EXPECT_NEAR(*hi, 6000, 600);
  EXPECT_NEAR(*lo, -6000, 600);
}

TEST_F(AudioScalingTest, SpeedScalesTheLength) {
  Load(6000);
  const double normal = static_cast<double>(Speak(100, 100, 100).size());
  ASSERT_GT(normal, 1000);
  EXPECT_NEAR(Speak(100, 50, 100).size() / normal, 2.0, 0.4) << "half speed lasts twice as long";
  EXPECT_NEAR(Speak(100, 200, 100).size() / normal, 0.5, 0.15) << "double speed half as long";
}

TEST_F(AudioScalingTest, LoudUnitsSaturateAtVolume500) {
  Load(20000);
  const std::vector<int16_t> pcm = Speak(100, 100, 500);
  ASSERT_GT(pcm.size(), 1000u);
  const auto [lo, hi] = std::minmax_element(pcm.begin(), pcm.end());
  EXPECT_EQ(*hi, 32766);
  EXPECT_EQ(*lo, -32767);
  EXPECT_GT(std::count(pcm.begin(), pcm.end(), 32766), 100);
}

}  // namespace
}  // namespace qx::test::e2e::audio_scaling_test
