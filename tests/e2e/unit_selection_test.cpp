// Unit selection on a loaded voice: a phone whose exact phone context is
// recorded often enough is spoken with one of those units, whole; a phone
// without them is split into a left and a right half-phone unit.
#include <gtest/gtest.h>

#include <set>

#include "e2e/e2e_fixture.h"

namespace qx::test::e2e::unit_selection_test {
namespace {

constexpr int kRecordings = 10;  // enough units for a whole-phone target
constexpr int kMarks = 5;

struct SelectionCase {
  const char* name;
  std::vector<Word> words;
  // Per phone of the sentence: '1' when the voice has recordings of its exact
  // context, '0' when it has only the background units.
  std::string recorded;
};

class UnitSelectionTest : public ::testing::TestWithParam<SelectionCase> {
 protected:
  LanguageTable language_ = ScriptedLanguage();
  ScopedLanguage scoped_{language_};
  TempDir probe_dir_;
  TempDir voice_dir_;
};

std::vector<DumpRecord> SpeakUnits(const TempDir& dir) {
  const std::string base = dir.File("units");
  EXPECT_EQ(QXDTTS_MakeInfo("x.", base.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  return UnitRecords(ReadDump(TempDir::Read(base + ".asc.dtt")));
}

TEST_P(UnitSelectionTest, ExactContextsAreChosenWholeAndOtherPhonesInHalves) {
  const SelectionCase& c = GetParam();
  CurrentScript().words = c.words;
  const std::vector<tools::FixtureUnit> background = tools::MakeSyntheticUnits(300, 5);

  // The phone contexts of the sentence, as the engine builds them.
  LoadVoice(probe_dir_.path() + "/", background);
  SpeakUnits(probe_dir_);
  QX_UNLOADTTS(kSpeaker);
  const std::vector<PhoneContextEntry> contexts = CurrentScript().contexts;
  ASSERT_EQ(contexts.size(), c.recorded.size()) << "phones of the sentence";

  // The voice: the background units, then ten recordings of the sentence's
  // recorded phones, every unit of its own period (its length tells it apart).
  std::vector<tools::FixtureUnit> units = background;
  std::vector<std::set<std::string>> exact_lengths(contexts.size());
  int period = 100;
  for (int r = 0; r < kRecordings; ++r) {
    for (size_t p = 0; p < contexts.size(); ++p) {
      if (c.recorded[p] != '1') continue;
      tools::FixtureUnit unit = PeriodicUnit(contexts[p].C, period, kMarks, 6000, contexts[p]);
      if (p + 1 < contexts.size() && c.recorded[p + 1] == '1') unit.feature_key[6] |= kFollowedByNext;
      exact_lengths[p].insert(std::to_string(unit.samples.size()));
      units.push_back(std::move(unit));
      period += 2;
    }
  }
  ASSERT_LE(period, 510);
  LoadVoice(voice_dir_.path() + "/", units);
  const std::vector<DumpRecord> chosen = SpeakUnits(voice_dir_);
  QX_UNLOADTTS(kSpeaker);

  size_t u = 0;
  for (size_t p = 0; p < contexts.size(); ++p) {
    const std::string phone = eng::CMUPHONESET[contexts[p].C - 1];
    SCOPED_TRACE("phone " + std::to_string(p) + " " + phone);
    if (c.recorded[p] == '1') {
      ASSERT_LT(u, chosen.size());
      EXPECT_EQ(chosen[u].at("PhoneString"), phone);
      EXPECT_EQ(chosen[u].at("Phone Mode"), "0") << "a whole unit";
      EXPECT_EQ(exact_lengths[p].count(chosen[u].at("PCM Size")), 1u)
          << "a unit of the exact context, not " << chosen[u].at("PCM Size") << " samples";
      ++u;
    } else {
      ASSERT_LT(u + 1, chosen.size());
      EXPECT_EQ(chosen[u].at("PhoneString"), phone);
      EXPECT_EQ(chosen[u].at("Phone Mode"), "1") << "the left half";
      EXPECT_EQ(chosen[u + 1].at("PhoneString"), phone);
      EXPECT_EQ(chosen[u + 1].at("Phone Mode"), "2") << "the right half";
      u += 2;
    }
  }
  EXPECT_EQ(u, chosen.size()) << "no other units";
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, UnitSelectionTest,
    ::testing::Values(SelectionCase{"all_recorded", {{"mama", "M AA1 M AH0"}}, "1111"},
                      SelectionCase{"none_recorded", {{"mama", "M AA1 M AH0"}}, "0000"},
                      SelectionCase{"vowels_recorded", {{"mama", "M AA1 M AH0"}}, "0101"},
                      SelectionCase{"two_words_mixed",
                                    {{"no", "N OW1"}, {"whale", "W EY1 L"}},
                                    "11001"},
                      SelectionCase{"fricatives", {{"says", "S EH1 Z"}, {"she", "SH IY1"}}, "10110"}),
    [](const ::testing::TestParamInfo<SelectionCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace qx::test::e2e::unit_selection_test
