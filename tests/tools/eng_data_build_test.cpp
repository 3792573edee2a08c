// The US English data builder end to end on small sources: every step
// writes its files, the analyser and the preprocessor load them, and the
// words read as the sources say.
#include "lib/eng_data_build.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dict/cart_tree.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/entities/address_reader.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_records.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"

namespace eng_data_build_test {
namespace {

::testing::Environment* const kSettledByteOrder =
    ::testing::AddGlobalTestEnvironment(new qx::test::SettledByteOrder);

// Each entry serves a later check. Short words such as bat, cat and hat give the letter trees
// enough examples of a before t, "a(2)" and "lead(2)" are second readings, "new-york" is the one
// hyphenated word, and the last line has no value, so the reader must skip and count it.
constexpr char kCmu[] = R"src(export const dictionary = {
  "a": "AH0",
  "a(2)": "EY1",
  "bat": "B AE1 T",
  "bit": "B IH1 T",
  "cab": "K AE1 B",
  "cat": "K AE1 T",
  "cot": "K AA1 T",
  "dog": "D AO1 G",
  "fat": "F AE1 T",
  "fit": "F IH1 T",
  "hat": "HH AE1 T",
  "hit": "HH IH1 T",
  "lead": "L IY1 D",
  "lead(2)": "L EH1 D",
  "mat": "M AE1 T",
  "new": "N UW1",
  "new-york": "N UW2 Y AO1 R K",
  "pat": "P AE1 T",
  "pit": "P IH1 T",
  "rat": "R AE1 T",
  "sat": "S AE1 T",
  "sit": "S IH1 T",
  "string": "S T R IH1 NG",
  "strong": "S T R AO1 NG",
  "tab": "T AE1 B",
  "the": "DH AH0",
  "york": "Y AO1 R K",
  "odd line without a value",
};
)src";

// Two words with two tagged readings each, "lead" and "a". With "read" from the hand-written list
// they make up the 3 homographs the log must report.
constexpr char kFestival[] = R"src(MNCL
("lead" n (((l eh d) 1)))
("lead" v (((l iy d) 1)))
("a" dt (((ax) 0)))
("a" n (((ey) 1)))
)src";

// "and" and "he" have tags here but no pronunciation in the CMU source, so the sources need not
// cover the same words.
constexpr char kPoslex[] = R"src(MNCL
("a" ((dt -1.0) (nn -9.0) ) () )
("and" ((cc -1.0) ) () )
("the" ((dt -0.5) ) () )
("lead" ((nn -8.1) (vb -6.0) ) () )
("cat" ((nn -5.0) ) () )
("new" ((jj -4.0) ) () )
("he" ((prp -1.0) ) () )
)src";

// AVE is listed as an abbreviation of AVENUE, which "12 Main Ave" relies on below. ST appears only
// as a standard abbreviation, and the "St." of "St. Louis" must still read as Saint.
constexpr char kStreets[] = R"src(module.exports = [
  {
    "suffix": "AVENUE",
    "abbrs": ["AV", "AVE", "AVENUE"],
    "standardAbbr": "AVE"
  },
  {
    "suffix": "STREET",
    "abbrs": ["STR", "STREET"],
    "standardAbbr": "ST"
  }
];
)src";

// "Bayamón" has an accented letter and must be the one city skipped. "St. Louis" has a full stop
// and a blank and must be kept.
constexpr char kCities[] = R"src(var cities = [
  "Boston",
  "St. Louis",
  "Bayamón",
];
)src";

// Gives each test its own folder holding a full set of good sources. A test either builds from
// them as they are or damages a copy.
class EngDataBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    sources_.cmu = dir_.Write("cmu.js", kCmu);
    sources_.festival = dir_.Write("cmudict.out", kFestival);
    sources_.poslex = dir_.Write("poslex", kPoslex);
    sources_.street_types = dir_.Write("streets.js", kStreets);
    sources_.cities = dir_.Write("cities.js", kCities);
    // The project's hand-written lists, with a homograph list of one word.
    const std::string lists = std::string(QX_SOURCE_DIR) + "/tools/data/eng/";
    // These lists come from the source tree, so an edit there that the builder cannot read fails
    // this test too.
    for (const char* name : {"abbreviations.txt", "city_words.txt", "userdict_eng.csv"}) {
      dir_.Write(std::string("hand/") + name, qx::test::TempDir::Read(lists + name));
    }
    // "read" is missing from the CMU source above, so its readings can come only from this line. A
    // list of one word also keeps the logged counts fixed when the project's own list grows.
    dir_.Write("hand/homographs.txt", "# a hand entry\nread\tVB VBP : R IY1 D ; VBD VBN : R EH1 D\n");
    sources_.hand = dir_.path() + "/hand";
    folder_ = dir_.path() + "/data-common/dict-eng";
    std::filesystem::create_directories(folder_);
  }

  // Runs the four steps in order and stops at the first that fails, so the error is that step's
  // own. The log gathers lines from the first three steps, since the last takes no log.
  bool Build(std::vector<std::string>* log, std::string* error) {
    const qx::tools::EngDataLog keep = [log](const std::string& line) { log->push_back(line); };
    qx::tools::EngLtsBuildOptions lts;
    // Holding words out makes the trainer log a "held-out words:" line, which the test looks for.
    lts.held_out_every = 4;
    return qx::tools::BuildEngLexiconFiles(sources_, folder_, keep, error) &&
           qx::tools::BuildEngLetterToSoundFiles(sources_, folder_, lts, keep, error) &&
           qx::tools::BuildEngPreprocessFiles(sources_, folder_, keep, error) &&
           qx::tools::BuildEngRootFiles(sources_, dir_.path() + "/", dir_.path() + "/data-common", "2026-01-02 test",
                                        error);
  }

  qx::test::TempDir dir_;
  qx::tools::EngDataSources sources_;
  std::string folder_;
};

// Matches part of a line, so a check can leave out figures that may change, as with "held-out
// words:".
bool Contains(const std::vector<std::string>& log, const std::string& part) {
  for (const std::string& line : log) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST_F(EngDataBuild, EveryFileLoadsAndReads) {
  std::vector<std::string> log;
  std::string error;
  ASSERT_TRUE(Build(&log, &error)) << error;
  // Second readings count as entries of their own: 25 spellings, with a second reading each for
  // "a" and "lead", give 27.
  EXPECT_TRUE(Contains(log, "CMU dictionary: 27 entries, 1 odd lines skipped"));
  // The 25 CMU spellings and the hand-written "read" come to 26 words.
  EXPECT_TRUE(Contains(log, "pronunciation dictionary: 26 words, 3 homographs, 1 hand-written entries"));
  EXPECT_TRUE(Contains(log, "exception dictionary: 1 hyphenated words"));
  EXPECT_TRUE(Contains(log, "held-out words:"));
  EXPECT_TRUE(Contains(log, "1 city names not in plain letters skipped"));
  for (const char* name : {"engttsdict_emb", "hashidx_emb", "hashcont_emb", "hashparams_emb", "exceptdict",
                           "chc_sort.txt2", "wab.txt2", "atmt.tree3", "poly.tree3", "tppdict_eng", "hashidx_eng_tpp",
                           "hashcont_eng_tpp", "hashparams_eng_tpp", "sbd.tree3", "streeta_sort.txt2",
                           "streetf_sort.txt2", "citya_sort.txt2", "abbrh_sort.txt2", "abbrt_sort.txt2",
                           "abbrc_sort.txt2", "sbdw_sort.txt2", "engbi.tree3"}) {
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/" + name)) << name;
  }
  EXPECT_EQ(qx::test::TempDir::Read(dir_.path() + "/db_build.date"), "2026-01-02 test\n");
  // The letter trees are written in the form the engine uses in place.
  EXPECT_EQ(qx::test::TempDir::Read(folder_ + "/atmt.tree3").substr(0, 4), "qxtr");
  // SetUp puts this list only under hand/, so finding it here shows that the build placed it.
  EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/data-common/userdict/userdict_eng.csv"));

  // The analyser's dictionaries: homographs keep their groups.
  ASSERT_EQ(qx::eng::Eng_Tagger_Init(folder_.c_str()), 1);
  BCache cache{};
  init_bcache_node(&cache);
  qx::eng::TaggerDicData data{};
  ASSERT_EQ(qx::eng::LookupTaggerDic("lead", &data, &cache), 1);
  // "lead" keeps its noun and verb readings apart, while "cat" below has one. The capital in "Cat"
  // shows that the lookup ignores case.
  EXPECT_EQ(data.count, 2);
  ASSERT_EQ(qx::eng::LookupTaggerDic("Cat", &data, &cache), 1);
  EXPECT_EQ(data.count, 1);
  EXPECT_EQ(qx::eng::LookupTaggerDic("zebra", &data, &cache), 0);
  // The letter trees read a word like the ones they learnt from.
  uint8_t pron[qx::eng::kEtaPronSize] = {};
  uint16_t flags = 0;
  ASSERT_EQ(qx::eng::G2PAutomata(pron, "zat", &flags), 1);
  char names[qx::eng::kDecodedPhoneSetSize];
  qx::eng::DecodePhoneSet(names, pron);
  EXPECT_STREQ(names, "AE1 T");  // no word has a Z: its tree is silent
  EXPECT_EQ(qx::eng::Eng_Tagger_Close(), 1);

  // The preprocessor's dictionary and lists, and the break-index tree.
  ASSERT_EQ(qx::eng::EngTPP_Load_TppDict(folder_.c_str()), 1);
  // The address reader reads the street types, city-word abbreviations and
  // cities as written: "St. Louis" is known under "St" and "Saint".
  for (const auto& [text, words] : {std::pair<const char*, const char*>{"St. Louis, MO 63101",
                                                                        "Saint Louis Missouri six three one oh one"},
                                    {"12 Main Ave", "twelve Main Avenue"},
                                    {"Saint Louis", "Saint Louis"},
                                    {"Boston, MA", "Boston Massachusetts"}}) {
    // A new sentence for each text, so that the words read from one do not run into the next.
    qx::eng::EngTPPSent* sentence = qx::eng::CreateEngTPPSent();
    qx::eng::EngTPPToken token;
    qx::eng::GetEojeolSameType(&token, text, 0, qx::eng::kScanGeneral, nullptr, text);
    // The return value is the length read, so equality with the whole text means that nothing was
    // left over, the ZIP code included. A failed check here does not leave the loop, so the
    // sentence is still freed.
    EXPECT_EQ(qx::eng::EngTPP_IsAddress(sentence, &token, text, 0), static_cast<int32_t>(std::strlen(text)))
        << text;
    std::string read;
    for (int32_t i = 0; i < sentence->word_count; ++i) {
      if (i > 0) read += ' ';
      read += sentence->words[i].text;
    }
    EXPECT_EQ(read, words);
    qx::eng::FreeEngTPPSent(sentence);
  }
  qx::eng::EngTPP_Unload_TppDict();
  CartTree tree{};
  // A named string that is not const, because read_tbm is given a pointer to writable characters.
  std::string path = folder_ + "/engbi.tree3";
  EXPECT_EQ(read_tbm(&tree, path.data(), 15), 1);
  free_tree(&tree);
}

TEST_F(EngDataBuild, MissingSourcesAndBadListsFail) {
  struct Case {
    const char* what;
    // A plain function pointer, which lambdas convert to only without captures. The folder is
    // therefore passed as an argument.
    void (*damage)(qx::tools::EngDataSources*, const qx::test::TempDir&);
    const char* message;
  };
  const Case cases[] = {
      {"no CMU dictionary", [](qx::tools::EngDataSources* s, const qx::test::TempDir&) { s->cmu += ".missing"; },
       "cannot read the CMU dictionary"},
      {"an empty part-of-speech lexicon",
       [](qx::tools::EngDataSources* s, const qx::test::TempDir& d) { s->poslex = d.Write("empty", "MNCL\n"); },
       "a source holds no entry"},
      {"no hand-written lists",
       [](qx::tools::EngDataSources* s, const qx::test::TempDir& d) { s->hand = d.path() + "/none"; },
       "cannot read homographs.txt"},
  };
  for (const Case& c : cases) {
    // Damage is done to a copy, so each case starts from good sources and has one fault only.
    qx::tools::EngDataSources sources = sources_;
    c.damage(&sources, dir_);
    std::string error;
    const auto quiet = [](const std::string&) {};
    // Only the first build step runs, as it must already refuse each of these sources.
    EXPECT_FALSE(qx::tools::BuildEngLexiconFiles(sources, folder_, quiet, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace eng_data_build_test
