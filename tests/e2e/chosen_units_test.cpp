// The units unit selection chooses, sentence by sentence, on fixture voices of
// three kinds: the synthetic voice, a realistic voice (real phone sequences,
// runs of recorded units) and a larger synthetic voice whose half-phone
// searches widen over thousands of classes. The expected lists were taken
// from the engine before its class search and ranking were made faster:
// they must not change.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/select/selection_records.h"
#include "core/select/selection_tables.h"
#include "e2e/e2e_fixture.h"
#include "lib/realistic_units.h"

namespace qx::test::e2e::chosen_units_test {
namespace {

struct VoiceCase {
  const char* name;
  bool realistic;
  int32_t units;
  uint32_t seed;
};

constexpr VoiceCase kVoices[] = {
    {"synthetic_400", false, 400, 17},
    {"realistic_5000", true, 5000, 29},
    {"synthetic_6000", false, 6000, 3},
};

// Sentences of lexicon words, reproducible: word i of sentence s.
std::vector<std::vector<Word>> Sentences() {
  const std::vector<tools::LexiconWord> lexicon = tools::RealisticLexicon();
  std::vector<std::vector<Word>> sentences;
  sentences.push_back({{"many", "M EH1 N IY0"}, {"lions", "L AY1 AH0 N Z"}, {"sleep", "S L IY1 P"},
                       {"on", "AA1 N"}, {"warm", "W AO1 R M"}, {"sand", "S AE1 N D"}, {"by", "B AY1"},
                       {"the", "DH AH0"}, {"quiet", "K W AY1 AH0 T"}, {"river", "R IH1 V ER0"}});
  uint32_t state = 12345;
  for (int s = 0; s < 7; ++s) {
    std::vector<Word> words;
    const int count = 3 + s;
    for (int w = 0; w < count; ++w) {
      state = state * 1664525u + 1013904223u;
      const tools::LexiconWord& word = lexicon[(state >> 8) % lexicon.size()];
      words.push_back({word.text, word.phones});
    }
    sentences.push_back(std::move(words));
  }
  return sentences;
}

// The chosen database units of the sentence, each as "data file:audio
// offset:half".
std::string ChosenUnits(const TempDir& dir) {
  const std::string base = dir.File("units");
  EXPECT_EQ(QXDTTS_MakeInfo("x.", base.c_str(), kSpeaker, -1, -1, -1, -1, 0, 0), 1);
  std::string out;
  for (const DumpRecord& unit : UnitRecords(ReadDump(TempDir::Read(base + ".asc.dtt")))) {
    if (!out.empty()) out += ' ';
    out += unit.at("File Index") + ":" + unit.at("PCM Pos") + ":" + unit.at("Phone Mode");
  }
  return out;
}

// "voice/sentence units" lines of the expected lists.
std::map<std::string, std::string> Expected() {
  std::ifstream in(std::string(QX_SOURCE_DIR) + "/tests/e2e/golden/chosen_units.txt");
  std::map<std::string, std::string> expected;
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
    expected[line.substr(0, space)] = line.substr(space + 1);
  }
  return expected;
}

// The lists were taken with every target keeping 30 units: they hold the
// class search and the ranking to that number whatever the language keeps.
SelectionTables FullListTables() {
  SelectionTables tables = *ScriptedLanguage().selection;
  tables.kept_units = kMaxTargetUnits;
  return tables;
}

LanguageTable WithTables(LanguageTable language, const SelectionTables* tables) {
  language.selection = tables;
  return language;
}

class ChosenUnitsTest : public ::testing::TestWithParam<VoiceCase> {
 protected:
  SelectionTables tables_ = FullListTables();
  LanguageTable language_ = WithTables(ScriptedLanguage(), &tables_);
  ScopedLanguage scoped_{language_};
  TempDir voice_dir_;
};

TEST_P(ChosenUnitsTest, EverySentenceGetsTheUnitsItAlwaysGot) {
  const VoiceCase& voice = GetParam();
  const std::map<std::string, std::string> expected = Expected();
  LoadVoice(voice_dir_.path() + "/", voice.realistic ? tools::MakeRealisticUnits(voice.units, voice.seed)
                                                     : tools::MakeSyntheticUnits(voice.units, voice.seed));
  const std::vector<std::vector<Word>> sentences = Sentences();
  for (size_t s = 0; s < sentences.size(); ++s) {
    CurrentScript().words = sentences[s];
    const std::string key = std::string(voice.name) + "/" + std::to_string(s);
    const std::string chosen = ChosenUnits(voice_dir_);
    const auto found = expected.find(key);
    if (found == expected.end()) {
      ADD_FAILURE() << "no expected units for " << key << "; the engine chose:\n" << key << ' ' << chosen;
      continue;
    }
    EXPECT_EQ(chosen, found->second) << key;
  }
  QX_UNLOADTTS(kSpeaker);
}

INSTANTIATE_TEST_SUITE_P(Voices, ChosenUnitsTest, ::testing::ValuesIn(kVoices),
                         [](const ::testing::TestParamInfo<VoiceCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace qx::test::e2e::chosen_units_test
