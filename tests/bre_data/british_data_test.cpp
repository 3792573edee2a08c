// Checks of the British common data that scripts/build_data_bre.sh builds
// into build/data: the pronunciations the dictionary holds for words whose
// Received Pronunciation differs from US English, and the accuracy of the
// letter-to-sound trees on words held out of their training.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dict/hash_db.h"
#include "core/runtime/language.h"
#include "core/runtime/shared_state.h"
#include "lang/bre/phone_set.h"
#include "lang/bre/word_pron.h"
#include "lang/eng/analysis/dict_key.h"
#include "lib/eng_data_build.h"
#include "lib/eng_phone_scheme.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace british_data_test {
namespace {

const std::string kRoot = QX_DATA_ROOT;
const std::string kDictFolder = kRoot + "data-common/dict-bre/";

// The test language table with the British dictionary's file names.
qx::LanguageTable BritishDictionaryTable() {
  qx::LanguageTable table = qx::CurrentLanguage();
  table.hash_dbs[0] = *qx::tools::BritishPhoneScheme().pron_dict;
  table.hash_dbs[1] = *qx::tools::BritishPhoneScheme().tpp_dict;
  return table;
}

// The stored pronunciations of a word as phone names, one a reading ("|"
// between readings); empty when the word is missing.
std::string Pronunciation(const std::string& word) {
  const std::string key = qx::eng::DictKeyForm(word);
  DictString in{};
  std::memcpy(in.text, key.data(), key.size());
  in.length = static_cast<int32_t>(key.size() + 1);
  DictString value{};
  if (db_fetch(&in, &value, nullptr, 0) != 1 || value.length < 2) return {};
  const auto flag = static_cast<uint8_t>(value.text[0]);
  // A value of readings holds, for each, its part-of-speech bytes, '|' and
  // the compressed phones, readings parted by byte 255.
  const bool groups = (flag & 2) != 0;
  bool in_phones = !groups;
  std::string names;
  bool first = true;
  for (int32_t i = 1; i < value.length; ++i) {
    const auto byte = static_cast<uint8_t>(value.text[i]);
    if (groups && byte == 255) {
      names += " |";
      in_phones = false;
      continue;
    }
    if (!in_phones) {
      in_phones = byte == '|';
      continue;
    }
    const auto& entry = qx::bre::ETA_PRON_UNCOMP_MAP[byte];
    for (size_t k = 0; k < entry.size() && entry[k] != 0; ++k) {
      if (!first) names += ' ';
      first = false;
      names += std::string(qx::bre::PhoneName(entry[k]));
    }
  }
  return names;
}

class BritishData : public ::testing::Test {
 protected:
  void SetUp() override {
    G_isbigendian = 0;
    ASSERT_TRUE(std::filesystem::is_directory(kDictFolder)) << kDictFolder << ": run scripts/build_data.sh";
  }
  void TearDown() override {
    db_close(0);
    db_close(1);
  }
};

TEST_F(BritishData, DictionaryHoldsReceivedPronunciations) {
  const qx::LanguageTable table = BritishDictionaryTable();
  qx::test::ScopedLanguage british(table);
  ASSERT_EQ(db_open(kDictFolder.c_str(), 0), 1);
  struct Case {
    const char* word;
    const char* phones;
  };
  const Case cases[] = {
      {"water", "W OO1 T AX0 RX"},
      {"bath", "B AA1 TH"},
      {"schedule", "SH EH1 D Y UU0 L"},
      {"tomato", "T AX0 M AA1 T OW0"},
      {"laboratory", "L AX0 B OH1 R AX0 T R IY0"},
      {"car", "K AA1 RX"},
      {"cars", "K AA1 RX Z"},
      {"father", "F AA1 DH AX0 RX"},
      {"hot", "HH OH1 T"},
      {"thought", "TH OO1 T"},
      {"nurse", "N ER1 RX S"},
      {"square", "S K W EA1 RX"},
      {"near", "N IA1 RX"},
      {"very", "V EH1 R IY0"},
      {"carry", "K AE1 R IY0"},
      {"comma", "K OH1 M AX0"},
      // Homographs: the noun and verb readings, the likelier by the
      // part-of-speech lexicon first.
      {"record", "R EH1 K OO0 RX D | R IH0 K OO1 RX D"},
      {"wind", "W AY1 N D | W IH1 N D"},
      // A verb in -s read after "he", not as the plural noun.
      {"lives", "L IH1 V Z | L AY1 V Z"},
      {"conflicts", "K OH1 N F L IH0 K T S | K AX0 N F L IH1 K T S"},
      // Readings espeak-ng does not tell apart, made from the US differences.
      {"excuse", "IH0 K S K Y UU1 Z | IH0 K S K Y UU1 S"},
      {"invite", "IH0 N V AY1 T | IH1 N V AY0 T"},
      {"does", "D AH1 Z | D OW1 Z"},
      // The British hand entries.
      {"wound", "W UU1 N D | W AW1 N D"},
      {"polish", "P OH1 L IH0 SH | P OW1 L IH0 SH"},
      // STRUT in "one", SQUARE in "yeah", TRAP in "Manchester", BATH in
      // "advance"; "manoeuvre" is a British spelling the CMU dictionary lacks.
      {"one", "W AH1 N"},
      {"none", "N AH1 N"},
      {"someone", "S AH1 M W AH0 N"},
      {"yeah", "Y EA1"},
      {"manchester", "M AE1 N CH IH0 S T AX0 RX"},
      {"advance", "AX0 D V AA1 N S"},
      {"manoeuvre", "M AX0 N UU1 V AX0 RX"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pronunciation(c.word), c.phones) << c.word;
}

TEST_F(BritishData, LetterToSoundTreesScoreOnHeldOutWords) {
  qx::tools::EngDataSources sources;
  sources.espeak = kRoot + ".work/bre_espeak.txt";
  sources.scheme = &qx::tools::BritishPhoneScheme();
  qx::test::TempDir dir;
  std::string score_line;
  const qx::tools::EngDataLog log = [&](const std::string& line) {
    if (line.find("held-out") != std::string::npos) score_line = line;
  };
  qx::tools::EngLtsBuildOptions options;
  std::string error;
  ASSERT_TRUE(qx::tools::BuildEngLetterToSoundFiles(sources, dir.path(), options, log, &error)) << error;
  std::printf("British %s\n", score_line.c_str());
  const size_t at = score_line.find("held-out words: ");
  ASSERT_NE(at, std::string::npos) << score_line;
  double words = 0.0;
  double phones = 0.0;
  ASSERT_EQ(std::sscanf(score_line.c_str() + at, "held-out words: %lf%% of words and %lf%% of phones", &words, &phones),
            2)
      << score_line;
  // Measured: about 71% of words and 93% of phones right with stress.
  EXPECT_GT(words, 60.0);
  EXPECT_GT(phones, 88.0);
}

}  // namespace
}  // namespace british_data_test
