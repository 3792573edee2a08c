// A language changes the pipeline through its table alone: here a
// sentence-level routine (the pause before a word, GetWordPause) and a size
// (the units a phrase's synthesis list holds) replaced in a copy of the test
// language, on a loaded voice with the engine's own stages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/wave/wave_hooks.h"
#include "e2e/e2e_fixture.h"

namespace qx::test::e2e::language_table_test {
namespace {

// The replacement: a pause of 4000 samples before every word.
constexpr int32_t kWordPause = 4000;
std::vector<int32_t> g_paused_words;

int32_t PauseBeforeEveryWord(SynthesisWork* wave, SentenceCursor* /*cursor*/, const SynthSentence* /*sentence*/,
                             int32_t w, const VoiceSettings* /*voice*/) {
  g_paused_words.push_back(w);
  wave->word_pause = kWordPause;
  return kWordPause;
}

constexpr WaveHooks kPauseBeforeEveryWord{.get_word_pause = &PauseBeforeEveryWord};

class LanguageTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentScript().words = {{"mama", "M AA1 M AH0"}};  // one word, one phrase
    LoadVoice(voice_dir_.path() + "/", tools::MakeSyntheticUnits(300, 5));
    g_paused_words.clear();
  }
  void TearDown() override { QX_UNLOADTTS(kSpeaker); }

  // The records of the phrase's synthesis list, as the unit-information
  // driver dumps them (nothing when the list ran full).
  std::vector<DumpRecord> ListRecords() {
    const std::string base = out_dir_.File("units");
    EXPECT_EQ(QXDTTS_MakeInfo("x.", base.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
    return ReadDump(TempDir::Read(base + ".asc.dtt"));
  }

  std::vector<int16_t> Speak() {
    const std::string path = out_dir_.File("speech.raw");
    EXPECT_EQ(QX_TextToFile(0, "x.", path.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
    return PcmOf(TempDir::Read(path));
  }

  LanguageTable language_ = ScriptedLanguage();
  ScopedLanguage scoped_{language_};
  TempDir voice_dir_;
  TempDir out_dir_;
};

TEST_F(LanguageTableTest, TheLanguagesWordPauseIsThePipelines) {
  const std::vector<DumpRecord> core_list = ListRecords();
  ASSERT_FALSE(core_list.empty());
  EXPECT_EQ(core_list.size(), UnitRecords(core_list).size()) << "no pause before the text's only word";
  const std::vector<int16_t> core_audio = Speak();

  language_.wave_hooks = &kPauseBeforeEveryWord;
  const std::vector<DumpRecord> list = ListRecords();
  ASSERT_EQ(list.size(), core_list.size() + 1);
  EXPECT_EQ(list[0].at("TypeFlag"), "1") << "a pause opens the list";
  EXPECT_EQ(list[0].at("Size"), std::to_string(kWordPause));
  EXPECT_EQ(UnitRecords(list).size(), core_list.size());
  EXPECT_EQ(g_paused_words, std::vector<int32_t>({0})) << "asked for the phrase's word";

  std::vector<int16_t> expected(kWordPause, 0);
  expected.insert(expected.end(), core_audio.begin(), core_audio.end());
  EXPECT_EQ(Speak(), expected) << "the pause is heard before the same audio";
}

TEST_F(LanguageTableTest, TheLanguagesPhraseUnitLimitIsThePipelines) {
  const std::vector<DumpRecord> core_list = UnitRecords(ListRecords());
  const auto units = static_cast<int32_t>(core_list.size());
  ASSERT_GE(units, 2);
  const std::vector<int16_t> core_audio = Speak();

  // A list the limit leaves room in is written out whole; one that reaches
  // the limit ran full and is not.
  language_.phrase_unit_limit = units + 1;
  EXPECT_EQ(UnitRecords(ListRecords()).size(), core_list.size());
  language_.phrase_unit_limit = units;
  EXPECT_TRUE(ListRecords().empty());

  // A list of one unit speaks that unit only.
  language_.phrase_unit_limit = 1;
  const std::vector<int16_t> audio = Speak();
  EXPECT_GT(audio.size(), 0u);
  EXPECT_LT(audio.size(), core_audio.size());
}

}  // namespace
}  // namespace qx::test::e2e::language_table_test
