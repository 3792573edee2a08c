// The preprocessor's data: the key form of the preprocessing dictionary and
// its class lookups, and loading and unloading the whole set, also after a
// load that failed part way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis_fixture.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/tpp_dict.h"
#include "lang/eng/preprocess/tpp_dict_search.h"
#include "lib/eng_preprocess_fixture.h"
#include "lib/eng_tpp_writer.h"
#include "lib/tree_writer.h"

namespace qx::test::eng::tpp_dict_test {
namespace {

// Gives the packed key of a word; the buffer has room for the longest key and its closing null.
std::string Key(const char* word, int32_t case_mode) {
  char out[kTppKeyMaxLength + 1];
  EngTPP_ConvertKeyWord(word, out, case_mode);
  return out;
}

TEST(TppDictKeys, PackedLetterPairs) {
  struct Case {
    const char* word;
    int32_t case_mode;
    std::string key;
  };
  // Mode 'I' folds case before packing, so "Ab" becomes the single byte 0x81, while 'S' leaves its
  // capital and packs nothing. Letters that form no known pair stay as they are, as "cd" does. The
  // literals are split after \x81 because a hex escape would otherwise take the following "c" as
  // another digit.
  const Case cases[] = {
      {"Ab", 'I', "\x81"},         {"Ab", 'S', "Ab"},       {"abab", 'I', "\x81\x81"},
      {"a", 'I', "a"},             {"", 'I', ""},           {"abcd", 'I', "\x81" "cd"},
      {"wa", 'I', "\xFF"},         {"WAab", 'S', "WA\x81"}, {"xyz", 'I', "xyz"},
      {"ABC", 'I', "\x81" "c"},
  };
  for (const Case& c : cases) EXPECT_EQ(Key(c.word, c.case_mode), c.key) << c.word;
  // At most 149 bytes of a word are packed.
  const std::string longer(300, 'x');
  // A run of "x" holds no pair to pack, so the key is as long as the part of the word that was
  // read.
  EXPECT_EQ(Key(longer.c_str(), 'I'), std::string(kTppKeyMaxLength, 'x'));
}

// The dictionary is written and opened once for the whole suite, since the lookups only read it;
// the cache is made anew for each test.
class TppDictLookups : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SettleByteOrder();
    dir_ = new TempDir;
    tools::EngTppDictBuilder builder;
    std::string error;
    // The two classes of "well-known" end up in one entry, "G 12 F 3", from which a lookup picks
    // the value by its class letter.
    ASSERT_TRUE(builder.AddWordClass("well-known", "12", &error)) << error;
    ASSERT_TRUE(builder.AddGroupClass("well-known", "3", &error)) << error;
    ASSERT_TRUE(builder.AddCity("New York", "2", &error)) << error;
    ASSERT_TRUE(builder.AddWordClass("xyz", "7", &error)) << error;
    ASSERT_TRUE(tools::WriteEngTppDict(dir_->path(), builder.Entries(), &error)) << error;
    ASSERT_EQ(db_open(dir_->path().c_str(), kPreprocessingHashDB), 1);
  }
  static void TearDownTestSuite() {
    // The database is closed before the folder that holds its files goes.
    db_close(kPreprocessingHashDB);
    delete dir_;
  }
  void SetUp() override { init_bcache_node(&cache_); }

  std::string Item(const char* word, char class_letter, int32_t* found) {
    // The buffer is not cleared here, so a miss passes the tests only if the search itself writes
    // an empty string.
    char out[kDictStringSize];
    *found = EngTPP_IsSTRMAP_Search_TPPDict(out, word, class_letter, 'I', &cache_);
    return out;
  }

  static inline TempDir* dir_ = nullptr;
  BCache cache_{};
};

TEST_F(TppDictLookups, ItemsByClassLetter) {
  struct Case {
    const char* word;
    char class_letter;
    int32_t found;
    const char* value;
  };
  // Word classes are found under 'G', group classes under 'F' and cities under 'B'. "New York" is
  // looked up with a hyphen in place of its space. A word that has an entry but not the letter
  // asked for, such as "well-known" with 'A', counts as not found.
  const Case cases[] = {
      {"well-known", 'G', 1, "12"}, {"Well-Known", 'F', 1, "3"}, {"well-known", 'A', 0, ""},
      {"new-york", 'B', 1, "2"},    {"New-York", 'A', 0, ""},    {"unknown", 'G', 0, ""},
      {"", 'G', 0, ""},             {"xyz", 'G', 1, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // The start value is neither answer, so a search that leaves it unset fails the check.
    int32_t found = -1;
    EXPECT_EQ(Item(c.word, c.class_letter, &found), c.value);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(EngTPP_IsString_Search_TPPDict(c.word, c.class_letter, 'I', &cache_), c.found);
  }
  DictString value;
  // Mode 'E' packs the word into a key first and returns the whole entry; 'R' looks the word up as
  // given. "xyz" is its own key and is found both ways, but "well-known" is stored packed, so its
  // raw form misses. A miss is -1 here, not 0 as in the searches above.
  EXPECT_EQ(EngTPP_Search_TPPDict("Well-Known", &value, 'E', 'I', 0, &cache_), 1);
  // The text is taken by its length, without relying on a closing null.
  EXPECT_EQ(std::string(value.text, static_cast<size_t>(value.length)), "G 12 F 3");
  EXPECT_EQ(EngTPP_Search_TPPDict("xyz", &value, 'R', 'I', 0, &cache_), 1);  // no pair to pack
  EXPECT_EQ(EngTPP_Search_TPPDict("well-known", &value, 'R', 'I', 0, &cache_), -1);
}

// Each test gets its own full data folder, so it can remove or overwrite files. The loaded data
// sits in globals, which is why every test ends with an unload.
class TppDictLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    SettleByteOrder();
    std::string error;
    ASSERT_TRUE(tools::WriteEngPreprocessData(dir_.path(), tools::FixtureEngPreprocessData(), &error)) << error;
  }
  void TearDown() override { EngTPP_Unload_TppDict(); }

  // True when every slot checked here is null and the hash database has no open file; a new slot
  // has to be added here to be covered.
  static bool AllEmpty() {
    const EngTppDicSlots& d = EngTppDic;
    return d.street_abbr == nullptr && d.street_full == nullptr && d.city_names == nullptr &&
           d.sbd_classes == nullptr && d.abbr_first == nullptr && d.abbr_second == nullptr &&
           d.abbr_third == nullptr && d.msr_exact == nullptr && d.msr_pattern == nullptr &&
           d.msr_context == nullptr && d.sbd_tree.nodes == nullptr && d.sbd_tree.leaves == nullptr &&
           gHashDB[kPreprocessingHashDB].dbfptr == nullptr;
  }
  int32_t Load() const { return EngTPP_Load_TppDict(dir_.path().c_str()); }
  std::string File(const char* name) const { return dir_.path() + "/" + name; }

  TempDir dir_;
};

TEST_F(TppDictLoad, LoadsEverySlotAndFreesThemAll) {
  ASSERT_EQ(Load(), 1);
  EXPECT_NE(EngTppDic.street_abbr, nullptr);
  EXPECT_NE(EngTppDic.sbd_classes, nullptr);
  EXPECT_NE(EngTppDic.abbr_third, nullptr);
  ASSERT_NE(EngTppDic.msr_exact, nullptr);
  EXPECT_NE(EngTppDic.sbd_tree.leaves, nullptr);
  ASSERT_EQ(Load(), 1);  // a second load replaces the first
  EngTPP_Unload_TppDict();
  EXPECT_TRUE(AllEmpty());
  // Unloading what is already empty must do no harm; TearDown relies on this too.
  EngTPP_Unload_TppDict();
  EXPECT_TRUE(AllEmpty());
}

TEST_F(TppDictLoad, AMissingFileFailsTheLoad) {
  for (const char* name : {"tppdict_eng", "hashparams_eng_tpp", "streeta_sort.txt2", "streetf_sort.txt2",
                           "citya_sort.txt2", "abbrh_sort.txt2", "abbrt_sort.txt2", "abbrc_sort.txt2",
                           "sbdw_sort.txt2", "sbd.tree3"}) {
    SCOPED_TRACE(name);
    // The content is kept and written back at the end of the round, so exactly one file is missing
    // at each load.
    const std::string saved = TempDir::Read(File(name));
    std::filesystem::remove(File(name));
    EXPECT_EQ(Load(), 0);
    if (std::string(name) == "sbd.tree3") {
      EXPECT_NE(EngTppDic.sbd_classes, nullptr);  // what came before stays until the unload
    }
    // A failed load does not clean up after itself, so the caller must unload before the slots are
    // empty again.
    EngTPP_Unload_TppDict();
    EXPECT_TRUE(AllEmpty());
    dir_.Write(std::filesystem::relative(File(name), dir_.path()).string(), saved);
  }
  // With every file back the load succeeds, which ties the failures above to the missing files.
  EXPECT_EQ(Load(), 1);
}

// The unload has to null the slots as well as free them. The second load stops early, so pointers
// left from the first would otherwise be freed again by the last unload.
TEST_F(TppDictLoad, APartialLoadAfterAnUnloadFreesNothingTwice) {
  ASSERT_EQ(Load(), 1);
  EngTPP_Unload_TppDict();
  std::filesystem::remove(File("tppdict_eng"));
  EXPECT_EQ(Load(), 0);
  EngTPP_Unload_TppDict();  // frees only what the failed load made
  EXPECT_TRUE(AllEmpty());
}

TEST_F(TppDictLoad, ATreeOverOtherFeaturesIsRefused) {
  std::string error;
  // The tree is well formed and the writer accepts it; it is the load that turns it down, for the
  // feature it asks about.
  ASSERT_TRUE(tools::WriteTreeFile("tree\nfeature 20 > 1\n  leaf 1\n  leaf 0\n", File("sbd.tree3"), &error)) << error;
  EXPECT_EQ(Load(), 0);
}

TEST_F(TppDictLoad, StandAloneStartAndStop) {
  std::string error;
  // The stand-alone start needs the analysis data as well, in the same folder as the preprocessing
  // data.
  ASSERT_TRUE(tools::WriteEngAnalysisData(dir_.path(), tools::FixtureEngAnalysisData(), &error)) << error;
  EngTPPSent* sentence = EngTPP_Init(dir_.path().c_str());
  ASSERT_NE(sentence, nullptr);
  ASSERT_EQ(EngTPP_TextPreprocessing("Hello world.", sentence), 1);
  EXPECT_EQ(sentence->word_count, 2);
  EXPECT_NE(sentence->words[1].pron[0], 0);
  // The caller frees the sentence, here before the preprocessor is closed.
  FreeEngTPPSent(sentence);
  EngTPP_Close();
  EXPECT_TRUE(AllEmpty());
  // A folder without the preprocessor's data closes what it opened.
  std::filesystem::remove(File("sbd.tree3"));
  // No close follows this failed start, so the check after it shows that the start released
  // everything itself.
  EXPECT_EQ(EngTPP_Init(dir_.path().c_str()), nullptr);
  EXPECT_TRUE(AllEmpty());
  EXPECT_EQ(EngTPP_Init(std::string(300, 'x').c_str()), nullptr);
}

}  // namespace
}  // namespace qx::test::eng::tpp_dict_test
