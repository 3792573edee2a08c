// The Korean preprocessing dictionary (its builder with both parameter-file
// forms, the typed fields, the cache) and the morphological tagger calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/runtime/shared_state.h"
#include "kor/tpp_fixture.h"
#include "lang/kor/preprocess/tagger_calls.h"

namespace qx::test::kor::tpp_dictionary_test {
namespace {

using TppDictionaryTest = TppSuite;

// Runs one typed lookup and returns its value as UTF-8, so the expectations below can be written
// as plain literals. The word goes to the search as the bytes given, which is why Hanja keys are
// wrapped in Cp949. Any result other than 1 becomes "-", so a miss never shows what is left in the
// buffer.
std::string Field(int32_t (*search)(const char*, char*, BCache*), const std::string& word, BCache* cache) {
  char out[kTppFieldSize + 1] = "?";
  const int32_t found = search(word.c_str(), out, cache);
  return found == 1 ? Convert(out, "UTF-8", "CP949") : "-";
}

TEST_F(TppDictionaryTest, TypedFields) {
  BCache* cache = &record_->cache;
  EXPECT_EQ(Field(Search_EngDict, "computer", cache), "컴퓨터") << "English words are keyed in upper case";
  EXPECT_EQ(Field(Search_EngConsDict, "ST", cache), "111") << "clusters in lower case, with their three flags";
  EXPECT_EQ(Field(Search_EngConsDict, "ck", cache), "011");
  EXPECT_EQ(Field(Search_HanjaDict, Cp949("大韓民國"), cache), "대한민국");
  // The key is the first half of the one just found; a lookup needs the whole key, not a prefix.
  EXPECT_EQ(Field(Search_HanjaDict, Cp949("大韓"), cache), "-");
  // The letters were found as a consonant cluster above, so a miss here shows that the type takes
  // part in the match, not the spelling alone.
  EXPECT_EQ(Field(Search_EngDict, "st", cache), "-") << "a field of another type";
  EXPECT_EQ(Field(Search_EngWordDict, "WELL", cache), "웰") << "a pronouncing dictionary's word, keyed in lower case";
  EXPECT_EQ(Field(Search_EngDict, "well", cache), "-") << "not among the hand-made words";
  EXPECT_EQ(Field(Search_EngWordDict, "new", cache), "-");
  // The spelling lookups are asked only whether the word is listed, so they get no output buffer.
  // "US" is missing from the first list and present in the ambiguous one.
  EXPECT_EQ(Search_EngSpellDict("IBM", nullptr, cache), 1);
  EXPECT_EQ(Search_EngSpellDict("US", nullptr, cache), 0);
  EXPECT_EQ(Search_EngSpellAmbigDict("US", nullptr, nullptr), 1) << "without a cache";
  char fields[kTppFieldCount][kTppFieldSize + 1];
  // A blank separates fields, so a blank inside a field is written as '+': "Ea+b C" gives the two
  // fields "Ea b" and "C".
  EXPECT_EQ(SplitStr_tpp(fields, "Ea+b C"), 2);
  EXPECT_STREQ(fields[0], "Ea b");
  // Eleven fields, or a single field of 51 bytes, make the whole split return 0.
  EXPECT_EQ(SplitStr_tpp(fields, "E1 E2 E3 E4 E5 E6 E7 E8 E9 E10 E11"), 0);
  EXPECT_EQ(SplitStr_tpp(fields, ("E" + std::string(50, 'x')).c_str()), 0);
}

TEST(KorTppDictionaryFiles, BuilderFormsAndLimits) {
  // Without the suite's fixture, the test sets up the byte order and the language itself before it
  // writes or loads a dictionary.
  SettleByteOrder();
  ScopedLanguage korean(KoreanTppTestLanguage());
  const std::string text = "E\tnew\t" + Cp949("뉴 욕") + "\nE\tmany\t" + Cp949("메니") + "\n";
  for (const bool nlp : {false, true}) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(tools::WriteKorTppDict(text, dir.path(), nlp, error)) << error;
    EXPECT_EQ(TempDir::Read(dir.File("hashparams_tpp")).substr(0, 3) == "NLP", nlp);
    ASSERT_EQ(Load_PrepDict(dir.path().c_str()), 1) << nlp;
    char out[kTppFieldSize + 1];
    EXPECT_EQ(Search_EngDict("New", out, nullptr), 1);
    EXPECT_EQ(Convert(out, "UTF-8", "CP949"), "뉴 욕") << "a '+' reads as a blank";
    // The loaded dictionary is global, so it is released before the next pass loads the other form
    // and before this pass's directory goes away.
    Unload_PrepDict();
  }
  std::vector<HashDbEntry> entries;
  std::string error;
  // The refused lines are, in turn, one with the letter X, an S line carrying a value, an E line
  // with an empty value, and an E line whose value is 50 bytes long.
  EXPECT_FALSE(tools::ParseKorTppText("X\tkey\tvalue\n", entries, error));
  EXPECT_FALSE(tools::ParseKorTppText("S\tkey\tvalue\n", entries, error));
  EXPECT_FALSE(tools::ParseKorTppText("E\tkey\t\n", entries, error));
  EXPECT_FALSE(tools::ParseKorTppText("E\tkey\t" + std::string(50, 'x') + "\n", entries, error));
  // A dictionary whose records pass 100 bytes is refused.
  TempDir dir;
  // The image is built directly from entries because the text parser already refuses a value of 50
  // bytes; the 120-byte value alone passes the loader's limit.
  const std::vector<HashDbEntry> long_record = {{"key", std::string(120, 'x')}};
  HashDbImage image;
  ASSERT_TRUE(BuildHashDb(long_record, HashDbBuildOptions{}, image, error)) << error;
  ASSERT_TRUE(WriteHashDb(image, dir.path(), tools::kKorTppDictFiles, error)) << error;
  EXPECT_EQ(Load_PrepDict(dir.path().c_str()), -1);
  // A refused load must leave no open file in the global slot.
  EXPECT_EQ(gHashDB[kPreprocessingHashDB].dbfptr, nullptr);
  EXPECT_EQ(Load_PrepDict(dir.File("missing").c_str()), -1);
}

TEST_F(TppDictionaryTest, StoredFieldsAreCutToTheWord) {
  // A result whose fields are longer than the word's: every copy is bounded
  // and ends on a whole character or syllable.
  auto result = std::unique_ptr<KorTaggerResult, void (*)(KorTaggerResult*)>(CreateTaggerResult(), FreeTaggerResult);
  char morphs[2][kMorphSlotSize];
  // Two runs of 14 syllables make 28 syllables, or 56 bytes of Johab. The stored copies below hold
  // 28 bytes, which is exactly 14 whole syllables.
  const std::string johab = Johab("가나다라마바사아자차카타파하가나다라마바사아자차카타파하");
  std::snprintf(morphs[0], sizeof morphs[0], "%s", johab.c_str());
  std::snprintf(morphs[1], sizeof morphs[1], "%s", Johab("가").c_str());
  char tags[2] = {Tag("nc"), Tag("ps")};
  result->count = 1;
  result->analysis[0].count = 2;
  result->analysis[0].morphs = morphs;
  result->analysis[0].tags = tags;
  // The boundary and jamo buffers are filled to their last byte and terminated by hand, since
  // memset writes no terminator.
  std::memset(result->analysis[0].boundary, '1', sizeof result->analysis[0].boundary - 1);
  result->analysis[0].boundary[sizeof result->analysis[0].boundary - 1] = '\0';
  std::snprintf(result->pronunciation[0].johab, sizeof result->pronunciation[0].johab, "%s", johab.c_str());
  std::memset(result->pronunciation[0].jamo, 'a', sizeof result->pronunciation[0].jamo - 1);
  result->pronunciation[0].jamo[sizeof result->pronunciation[0].jamo - 1] = '\0';
  KortppWord word{};
  StoreEojeol(word, *result, 0, true);
  EXPECT_EQ(std::strlen(word.morphemes[0]), 28u);
  EXPECT_EQ(std::strlen(word.johab), 28u);
  EXPECT_EQ(std::strlen(word.jamo), 57u);
  EXPECT_EQ(std::strlen(word.boundary), static_cast<size_t>(kTppWordTextSize - 1));
  // Cutting the first morpheme neither drops nor shifts the second one's tag.
  EXPECT_EQ(word.tags[1], Tag("ps"));
}

TEST_F(TppDictionaryTest, TaggerCalls) {
  KortppStruct* r = record_.get();
  // A word holding a symbol the tagger has no syllable for is never read as
  // a syllable.
  InitSent(r);
  const std::string text = Cp949("가") + "\xA1\xDA";
  // Each insert returns the bytes it took, here 2, so the symbol is inserted from offset 2 on.
  ASSERT_EQ(Insert1Syllable(text.c_str(), 0, r, 'H', 0, 45), 2);
  ASSERT_EQ(Insert1Syllable(text.c_str() + 2, 2, r, '*', 0, 0), 2);
  ASSERT_EQ(InsertBlank(r, -1, 0), 1);
  EXPECT_EQ(CallTaggerBeforeSent(r, "", "", 1), 1);
  // A plain CP949 to Johab conversion turns a symbol into 힣, the last extension syllable, so
  // finding it here would mean the symbol had reached the tagger's text as a syllable.
  EXPECT_EQ(FromJohab(r->words[0].johab).find("힣"), std::string::npos) << FromJohab(r->words[0].johab);
  // A sentence without words still tags.
  InitSent(r);
  EXPECT_EQ(CallTaggerBeforeSent(r, "", "", 1), 1);
  // Tagging after the position: the results go to the words from the index
  // on, and never past word 99.
  InitSent(r);
  const std::string after = Cp949("학교 사람 나라");
  EXPECT_EQ(CallTaggerAfterSent(after.c_str(), "", "", 2, r), 1);
  EXPECT_GT(r->words[0].morpheme_count, 0);
  EXPECT_GT(r->words[1].morpheme_count, 0);
  EXPECT_EQ(r->words[2].morpheme_count, 0) << "the limit of two eojeols";
  // A record holds 99 words, 0 to 98. Starting at 98, two results would need words 98 and 99, so
  // the call returns -1.
  r->word_count = 98;
  EXPECT_EQ(CallTaggerAfterSent(after.c_str(), "", "", 2, r), -1);
  // A parenthesised word is passed over.
  InitSent(r);
  const std::string parenthesised = Cp949("(학교)사람");
  EXPECT_EQ(CallTaggerAfterSent(parenthesised.c_str(), "", "", 1, r), 1);
  // The one result allowed starts at the closing bracket, so word 0 begins with ')' and not with
  // the bracketed 학교.
  EXPECT_EQ(Convert(r->words[0].morphemes[0], "UTF-8", "CP949").substr(0, 1), ")");
}

}  // namespace
}  // namespace qx::test::kor::tpp_dictionary_test
