// The French pronunciation dictionary and word list: stored values read back
// with every combination of flags and items, key folding on look-up, the
// load's failures for each missing or damaged file, and the table searches.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "cfr_fixture.h"
#include "lang/cfr/analysis/tagger.h"
#include "lib/text_files.h"
#include "support/data_file.h"

namespace qx::test::cfr::tagger_dict_test {
namespace {

// Checks the tagger's dictionary from both ends: stored entries are fetched through the real
// search and parsed, while hand-built byte strings go straight to the parser to pin down the item
// layout. This fixture serves the tests that read the shared analysis data; the load tests write
// their own folder, start the tagger on it, and must close it before the next start. Fetch joins
// the two steps: a search that does not return 1 leaves the caller's data untouched, and an entry
// that is found must also parse. The table searches at the end need no loaded data.
class FrenchDictionary : public AnalyserSuite {
 protected:
  // The parsed value of a word, or a note that it is absent.
  static bool Fetch(const char* word, TaggerDicData* data) {
    DictString value{};
    if (SearchTaggerDic(word, &value, 0) != 1) return false;
    EXPECT_EQ(ParseTaggerDicData(data, value.text), 1);
    return true;
  }
};

// The first byte of a value is a sum of flags: 1 pronunciation, 2 no liaison, 4 rule, 8 English,
// 16 class 1, 32 class 2, 64 plural. "haricot" is 1 + 2 + 16 + 64 = 83, so it has a pronunciation,
// refuses liaison, carries a class 1 byte and takes a plural. Rows with a single flag show that no
// item depends on another being present.
TEST_F(FrenchDictionary, StoredValuesReadBackWithEachFlagCombination) {
  struct Case {
    const char* word;
    uint8_t plural, no_liaison, rule, english, class1, class2;
    const char* pron;
  } const cases[] = {
      {"ami", 1, 0, 0, 0, 2, 0, "A0 M I1"},                  // 1 + 16 + 64
      {"haricot", 1, 1, 0, 0, 2, 0, "AA0 RH I0 K O1"},       // 1 + 2 + 16 + 64
      {"bon", 0, 0, 0, 0, 0, 1, "B ON0"},                    // 1 + 32
      {"grand", 0, 0, 0, 0, 16, 1, "G RH AN1"},              // 1 + 16 + 32
      {"mon", 0, 0, 0, 0, 0, 0, "M ON0"},                    // 1
      {"parler", 0, 0, 1, 0, 0, 0, ""},                      // 4 alone
      {"gens", 0, 0, 0, 0, 4, 0, ""},                        // 16 alone: the class byte follows the flag
      {"parlent", 0, 0, 0, 0, 0, 8, ""},                     // 32 alone
      {"tout", 0, 0, 0, 0, 3, 2, ""},                        // 16 + 32 without a pronunciation
      {"test", 0, 0, 0, 1, 0, 0, "T EH1 S T"},               // 8
      {"match", 0, 0, 0, 1, 2, 0, "M AE1 CH"},               // 8 + 16: the class byte after the marker
      {"hotdog", 0, 0, 0, 1, 0, 0, "HH AA1 T # D AO1 G"},    // packed byte 253
      {"week-end", 0, 0, 0, 1, 0, 0, "W IY1 K - EH1 N D"},   // packed byte 254
  };
  for (const Case& c : cases) {
    TaggerDicData data{};
    ASSERT_TRUE(Fetch(c.word, &data)) << c.word;
    EXPECT_EQ(data.plural, c.plural) << c.word;
    EXPECT_EQ(data.no_liaison, c.no_liaison) << c.word;
    EXPECT_EQ(data.rule, c.rule) << c.word;
    EXPECT_EQ(data.english, c.english) << c.word;
    EXPECT_EQ(data.class1, c.class1) << c.word;
    EXPECT_EQ(data.class2, c.class2) << c.word;
    // French and English pronunciations use separate phone numberings, so the row's English flag
    // picks the table that turns codes into names.
    EXPECT_EQ(c.english != 0 ? EngNames(data.pron) : Names(data.pron), c.pron) << c.word;
  }
}

// Spellings differing only in case, accented capitals included, reach the same entry. "amis"
// misses although "ami" is held: the search strips no plural, so callers must try the singular
// themselves.
TEST_F(FrenchDictionary, LookUpFoldsTheWordToItsKey) {
  TaggerDicData data{};
  for (const char* word : {"\xE9t\xE9", "\xC9t\xE9", "\xC9T\xC9", "AMI"}) EXPECT_TRUE(Fetch(word, &data)) << word;
  EXPECT_FALSE(Fetch("amis", &data));
  EXPECT_FALSE(Fetch("", &data));
  // By the key itself.
  DictString value{};
  // With a last argument of 1 the text is taken as a finished key, so plain "ami", found with 0,
  // now misses. The miss also empties the value that the hit just before it had filled, so no
  // stale text is left to parse.
  EXPECT_EQ(SearchTaggerDic("\x86i", &value, 1), 1);
  EXPECT_EQ(SearchTaggerDic("ami", &value, 1), -1);
  EXPECT_EQ(value.length, 0);
  EXPECT_STREQ(value.text, "");
  // A word whose key would not fit a look-up is absent.
  const std::string long_word(1000, 'a');
  EXPECT_EQ(SearchTaggerDic(long_word.c_str(), &value, 0), -1);
  EXPECT_EQ(SearchTaggerDic(nullptr, &value, 0), -1);
}

// The first item follows the flag byte directly; each later one comes after 0xFF and a marker byte
// holding that item's own flag. In 11 15 43 FF 10 05 the flags are 1 + 16, 15 43 is the
// pronunciation, FF ends it, and marker 10 introduces class 5. When a marker is not recognised the
// class stays 0, even though the flag byte announced it.
TEST(FrenchDictionaryValues, ParsingFollowsTheItemLayout) {
  struct Case {
    const char* name;
    std::string value;
    uint8_t class1, class2;
    std::string pron;
  } const cases[] = {
      {"class 1 first", std::string("\x10\x05", 2), 5, 0, ""},
      {"class 2 first", std::string("\x20\x06", 2), 0, 6, ""},
      {"class 2 after class 1", std::string("\x30\x05\xFF\x20\x06", 5), 5, 6, ""},
      {"class 1 after the pronunciation", std::string("\x11\x15\x43\xFF\x10\x05", 6), 5, 0, Pron("B ON0")},
      // A marker with another item bit besides its own is not recognised.
      {"mixed marker", std::string("\x11\x15\xFF\x30\x05", 5), 0, 0, Pron("B")},
      {"marker at the end", std::string("\x11\x15\xFF", 3), 0, 0, Pron("B")},
      // The English reading is an item of its own: the classes and the
      // pronunciation are read past it.
      {"English reading", std::string("\x11\x15\xFF\x80\x43\x15\xFF\x10\x05", 9), 5, 0, Pron("B")},
  };
  for (const Case& c : cases) {
    TaggerDicData data{};
    EXPECT_EQ(ParseTaggerDicData(&data, c.value.c_str()), 1) << c.name;
    EXPECT_EQ(data.class1, c.class1) << c.name;
    EXPECT_EQ(data.class2, c.class2) << c.name;
    EXPECT_EQ(reinterpret_cast<const char*>(data.pron), c.pron) << c.name;
  }
  TaggerDicData data{};
  // Flag byte 0x91 is 0x80 + 0x10 + 1; the top bit sets english_word. Marker 0x80 brings a plain
  // English reading, and markers 0x81 to 0x84 also set the kind of name in english_name.
  ParseTaggerDicData(&data, std::string("\x91\x15\xFF\x80\x43\x15\xFF\x10\x05", 9).c_str());
  EXPECT_EQ(data.english_word, 1);
  EXPECT_EQ(reinterpret_cast<const char*>(data.english_reading), Pron("ON0 B"));
  EXPECT_EQ(data.english_name, 0);
  EXPECT_EQ(data.class1, 5);
  // An English surname's reading, under its own marker, last as the writer
  // puts it.
  ParseTaggerDicData(&data, std::string("\x11\x15\xFF\x10\x02\xFF\x81\x43\x15", 9).c_str());
  EXPECT_EQ(reinterpret_cast<const char*>(data.english_reading), Pron("ON0 B"));
  EXPECT_EQ(data.english_name, kEnglishSurname);
  EXPECT_EQ(data.class1, 2);
  ParseTaggerDicData(&data, std::string("\x11\x15\xFF\x82\x43\x15", 6).c_str());
  EXPECT_EQ(data.english_name, kEnglishFirstName);
  ParseTaggerDicData(&data, std::string("\x11\x15\xFF\x83\x43\x15", 6).c_str());
  EXPECT_EQ(data.english_name, kEnglishWordSurname);
  ParseTaggerDicData(&data, std::string("\x11\x15\xFF\x84\x43\x15", 6).c_str());
  EXPECT_EQ(data.english_name, kEnglishSpelling);
  // A marker past the kinds of reading is no English reading.
  ParseTaggerDicData(&data, std::string("\x11\x15\xFF\x85\x43\x15", 6).c_str());
  // The same record is reused from parse to parse, so this also shows that the reading left by the
  // previous call is cleared.
  EXPECT_EQ(data.english_reading[0], 0);
  // An empty value returns 0 but still resets the record: the 9 planted here must not survive as
  // the class of a word without data.
  data.class1 = 9;
  EXPECT_EQ(ParseTaggerDicData(&data, ""), 0);
  EXPECT_EQ(data.class1, 0);
  EXPECT_EQ(ParseTaggerDicData(&data, nullptr), 0);
  // An English expansion past 64 codes stops there: byte 1 gives four phones.
  const std::string many = "\x08" + std::string(40, '\x01');
  // Flag 8 alone, then 40 bytes of four phones each, would give 160 codes. The parse still
  // succeeds and keeps just the first kCfrMaxPronLength.
  EXPECT_EQ(ParseTaggerDicData(&data, many.c_str()), 1);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(data.pron)), static_cast<size_t>(kCfrMaxPronLength));
  // These two packed bytes stand for separators rather than phones; they are what put '#' in
  // "hotdog" and '-' in "week-end" above.
  EXPECT_EQ(CTA_PRON_UNCOMP_MAP[253][0], kPronWordBreak);
  EXPECT_EQ(CTA_PRON_UNCOMP_MAP[254][0], kPronHyphenLink);
}

// A word's class is its place in the sorted list counted from 1, which leaves 0 for "not listed".
// "maison" is fourth and gets 4 even when it is to be said as characters. "neuf" and "ami" are
// listed too, but their categories keep them from being looked up.
TEST_F(FrenchDictionary, WordClassesComeFromTheListForPlainWords) {
  auto sent = Sentence("arbre maison neuf ami inconnu");
  sent->words[1].category = kCategorySayAsCharacters;
  sent->words[2].category = kCategoryNumber;  // a number word keeps its class
  sent->words[3].category = 5;
  EXPECT_EQ(CTA_POS(sent.get()), 1);
  EXPECT_EQ(sent->words[0].word_list_class, 2);  // ami, arbre, bien, maison, neuf
  EXPECT_EQ(sent->words[1].word_list_class, 4);
  EXPECT_EQ(sent->words[2].word_list_class, 0);
  EXPECT_EQ(sent->words[3].word_list_class, 0);
  EXPECT_EQ(sent->words[4].word_list_class, 0);
}

// The dictionary folder written afresh for each failure.
class FrenchDictionaryLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(tools::WriteCfrAnalysisData(dir_.path(), tools::FixtureCfrAnalysisData(), &error)) << error;
  }
  // Runs after failed loads and after tests that already closed the tagger, so closing must be
  // harmless on a partial start and when repeated.
  void TearDown() override { CFr_Tagger_Close(); }
  int32_t Load() { return CFr_Tagger_Init(dir_.path().c_str()); }
  TempDir dir_;
};

TEST_F(FrenchDictionaryLoad, EachMissingFileFailsTheStart) {
  for (const char* name : {"hashparams", "cfrttsdict", "hashidx", "hashcont", "wab.txt2"}) {
    std::string error;
    // Each pass rewrites the folder to bring back the file the previous pass removed. The
    // successful load that follows proves the folder complete, so the later -1 can come only from
    // the one missing file.
    ASSERT_TRUE(tools::WriteCfrAnalysisData(dir_.path(), tools::FixtureCfrAnalysisData(), &error)) << error;
    ASSERT_EQ(Load(), 1);
    CFr_Tagger_Close();
    std::filesystem::remove(dir_.File(name));
    EXPECT_EQ(Load(), -1) << name;
    CFr_Tagger_Close();
    // A start that fails part way must leave no word list behind once closed.
    EXPECT_EQ(CtaTextDic, nullptr);
  }
}

TEST_F(FrenchDictionaryLoad, LongestKeyAbove200FailsTheStart) {
  std::string index = DataFileContent(dir_.File("hashidx"));
  // The first byte of the index holds the longest key length; 201 is the first value over the
  // limit.
  index[0] = static_cast<char>(201);
  WriteSealedFile(dir_, "hashidx", index);
  EXPECT_EQ(Load(), -1);
}

// The class is one byte and 0 means unlisted, so 255 entries is the most a list can number; a
// 256th would need class 256, which wraps to 0. Blank lines inside a list are refused as well.
TEST_F(FrenchDictionaryLoad, WordListMustHoldEntriesThatFitTheirClassByte) {
  struct Case {
    const char* name;
    std::string list;
    int32_t result;
  } cases[] = {
      {"empty", "", -1},
      {"a line without a field", "ami\n\n   \nbien", -1},
      {"255 entries", "", 1},
      {"256 entries", "", -1},
  };
  // Three-digit padding keeps the generated words in sorted order, as the binary search requires.
  // The 255-entry list stops at w254, while the other also takes w255.
  for (int i = 0; i < 256; ++i) {
    char word[8];
    std::snprintf(word, sizeof word, "w%03d\n", i);
    if (i < 255) cases[2].list += word;
    cases[3].list += word;
  }
  for (const Case& c : cases) {
    WriteSealedFile(dir_, "wab.txt2", c.list);
    EXPECT_EQ(Load(), c.result) << c.name;
    CFr_Tagger_Close();
  }
  // The last of 255 entries gets class 255.
  WriteSealedFile(dir_, "wab.txt2", cases[2].list);
  ASSERT_EQ(Load(), 1);
  // The last entry, at index 254, gets class 255, the top of the byte; "W000" gets class 1 in
  // spite of its capital.
  auto sent = Sentence("w254 W000");
  CTA_POS(sent.get());
  EXPECT_EQ(sent->words[0].word_list_class, 255);
  EXPECT_EQ(sent->words[1].word_list_class, 1);
}

TEST_F(FrenchDictionaryLoad, WordListMayComeInTheContainer) {
  tools::TextFileOptions options;
  options.container = true;
  options.tag = "tts";
  options.key = 7;
  ASSERT_EQ(tools::WriteTextFile(dir_.File("wab.txt2"), "avion\nbateau\n", options), "");
  ASSERT_EQ(Load(), 1);
  ASSERT_NE(CtaTextDic, nullptr);
  EXPECT_EQ(CtaTextDic->count, 2);
  // The search returns an index from 0, one less than the class CTA_POS would store for the same
  // word.
  EXPECT_EQ(eng::BinSearchTextDic(CtaTextDic, "BATEAU"), 1);
  TextDic* pairs = nullptr;
  WriteSealedFile(dir_, "pairs.txt", "a|un\nb|deux\n");
  // A list loaded this way belongs to the caller, who frees it; the tagger's own list goes with
  // CFr_Tagger_Close. Each line splits at '|' into a key and a value, so row 1 is "b" with "deux".
  pairs = LoadTextDic(dir_.path().c_str(), "pairs.txt", 'M', 'S');
  ASSERT_NE(pairs, nullptr);
  EXPECT_STREQ(pairs->Value(1), "deux");
  eng::FreeTextDic(pairs);
  EXPECT_EQ(LoadTextDic(dir_.path().c_str(), "absent.txt", 'L', 'I'), nullptr);
}

// 'S' compares case exactly and 'I' folds it, accented Latin-1 letters included: \xC9 meets \xE9.
// The table must be sorted, and empty or null text, or a count of 0, gives -1.
TEST(FrenchTableSearch, StringTableSearchBoundsItsText) {
  constexpr const char* kTable[] = {"alpha", "b\xE9ta", "gamma"};
  EXPECT_EQ(BinSearchStrTable_CFR(kTable, "gamma", 3, 'S'), 2);
  EXPECT_EQ(BinSearchStrTable_CFR(kTable, "GAMMA", 3, 'S'), -1);
  EXPECT_EQ(BinSearchStrTable_CFR(kTable, "B\xC9TA", 3, 'I'), 1);
  EXPECT_EQ(BinSearchStrTable_CFR(kTable, "", 3, 'I'), -1);
  EXPECT_EQ(BinSearchStrTable_CFR(kTable, nullptr, 3, 'I'), -1);
  EXPECT_EQ(BinSearchStrTable_CFR(kTable, "alpha", 0, 'I'), -1);
  const std::string long89(89, 'z');
  const std::string long90(90, 'z');
  const char* const kLong[] = {long89.c_str()};
  EXPECT_EQ(BinSearchStrTable_CFR(kLong, long89.c_str(), 1, 'S'), 0);
  EXPECT_EQ(BinSearchStrTable_CFR(kLong, long90.c_str(), 1, 'S'), -1);
}

// A row matches when all its words equal consecutive words of the sentence from the given
// position. For "il vient tout de suite" from word 2, words 2 to 4 match row 2, and the last
// matched index, 4, comes back through the pointer. Three rows open with "tout", so the search
// must order them by later words, and partial words do not count.
TEST(FrenchTableSearch, MultiWordRowsMatchRunsOfWords) {
  const char rows[][kMultiWordRowSize] = {"de plus en plus", "tout a fait", "tout de suite", "tout le monde"};
  struct Case {
    const char* sentence;
    int32_t first;
    int32_t row;
    int32_t last;
  } const cases[] = {
      {"il vient tout de suite", 2, 2, 4},
      {"TOUT LE MONDE", 0, 3, 2},
      {"de plus en plus", 0, 0, 3},
      {"tout de", 0, -1, -1},        // the row goes on past the sentence
      {"tout le mondes", 0, -1, -1},  // the row word is shorter
      {"tout le mond", 0, -1, -1},    // the row word is longer
      {"rien", 0, -1, -1},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.sentence);
    int32_t last = -1;
    EXPECT_EQ(BinSearchMultiWordPosTable(sent.get(), rows, 4, c.first, &last, 'I'), c.row) << c.sentence;
    // The last index is checked on a match only; on a miss the return value is what a caller
    // should go by.
    if (c.row >= 0) {
      EXPECT_EQ(last, c.last) << c.sentence;
    }
  }
  auto sent = Sentence("TOUT LE MONDE");
  int32_t last = -1;
  EXPECT_EQ(BinSearchMultiWordPosTable(sent.get(), rows, 4, 0, &last, 'S'), -1);
  // Position 3 lies just past this three-word sentence, and the search answers -1 there.
  EXPECT_EQ(BinSearchMultiWordPosTable(sent.get(), rows, 4, 3, &last, 'I'), -1);
}

}  // namespace
}  // namespace qx::test::cfr::tagger_dict_test
