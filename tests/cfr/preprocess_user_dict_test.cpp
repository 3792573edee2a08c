// The French user dictionary: the entry checks with every result code, the
// conversion of typed phone names, loading from CSV text (kinds, duplicates,
// refused lines and texts), the sort, the longest match on token
// boundaries, and the recogniser in sentences.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::test::cfr::preprocess_user_dict_test {
namespace {

// Follows a user dictionary from the checks on single entries, through loading and sorting, to
// searches and whole sentences. Check runs one entry check on a scratch copy, while Load builds a
// dictionary from CSV text and hands it over as a DictPtr, whose deleter unloads it even when an
// ASSERT leaves a test early. Sentence records only borrow the dictionary through a raw pointer,
// so the DictPtr must outlive their processing. Case-sensitive and case-insensitive entries are
// counted, stored and searched apart.
struct DictFreer {
  void operator()(CFrTPPUserDict* dictionary) const { CFrTPP_Unload_UserDict(dictionary); }
};
using DictPtr = std::unique_ptr<CFrTPPUserDict, DictFreer>;

// The null path makes the loader read the text given by pointer and length. A refused text comes
// back as an empty DictPtr, so tests assert on it before use.
DictPtr Load(const std::string& csv) {
  return DictPtr(CFrTPP_Load_UserDict(nullptr, csv.c_str(), static_cast<int32_t>(csv.size())));
}

// The checks take a writable buffer and may shorten it, hence the copy; rest receives what the
// check left there. Text beyond 511 characters would be cut before the check sees it; the longest
// used here has 362.
int32_t Check(int32_t (*check)(char*), const std::string& text, std::string* rest = nullptr) {
  char buffer[512];
  std::snprintf(buffer, sizeof(buffer), "%s", text.c_str());
  const int32_t result = check(buffer);
  if (rest != nullptr) *rest = buffer;
  return result;
}

TEST(FrenchUserDictChecks, PronunciationTargets) {
  struct Case {
    std::string text;
    int32_t result;
  };
  std::string long_valid;
  // 90 names of four characters make 360, too long for a target. With "XX" added the result is
  // still -5, so the length outranks the bad name.
  for (int i = 0; i < 90; ++i) long_valid += "AA0 ";
  // 1 accepts the entry, 2 accepts it with a closing [CI] mark. An unknown name gives -2 when
  // others follow it and -9 in last place. Lower case is refused here, though ConvertPronString
  // takes it.
  const Case cases[] = {
      {"B ON0 ZH UH1 RH", 1},
      {"  B ON0 # ZH UH1 RH  ", 1},
      {"B ON0 [ci]", 2},
      {"", -1},
      {"   ", -1},
      {"B XX ON0", -2},
      {"B ON0 XX", -9},
      {"B ON0 [X]", -12},
      {"b on0", -2},
      {"B ON0 [CI] x", -12},
      {long_valid + "XX", -5},
      {long_valid, -5},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(&CheckPronString, c.text), c.result) << c.text;
  std::string rest;
  EXPECT_EQ(Check(&CheckPronString, "B ON0 [CI]", &rest), 2);
  // The mark and the blank before it are cut off, leaving only phone names.
  EXPECT_EQ(rest, "B ON0");
}

TEST(FrenchUserDictChecks, AliasTargets) {
  struct Case {
    std::string text;
    int32_t result;
  };
  // Several limits apply side by side: 70 letters break the total length (-5), a word of 31
  // letters is too long inside a short text (-6), and eleven words are too many (-7). A wrong mark
  // gives -11 in front and -12 at the end.
  const Case cases[] = {
      {"salut", 1},
      {"[SKIP]", 1},
      {"[skip]", 1},
      {"bon matin [CI]", 2},
      {"arc-en-ciel <ONU>", 1},
      {"", -1},
      {"abc1", -2},
      {"a\xA3\xC1", -3},
      {"<a b>", -4},
      {std::string(70, 'a'), -5},
      {std::string(31, 'a') + " b", -6},
      {"a b c d e f g h i j k", -7},
      {"<abc", -8},
      {"[X] abc", -11},
      {"abc [X]", -12},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(&CheckTargetString, c.text), c.result) << c.text;
  char out[64];
  // Returns the length after trimming: the outer blanks go, the inner one stays, which leaves 8.
  EXPECT_EQ(CheckSource(out, "  New York "), 8);
  EXPECT_STREQ(out, "New York");
  EXPECT_EQ(CheckSource(out, "   "), -1);
  EXPECT_EQ(CheckSource(out, "a\xA3\xC1"), -3);
  EXPECT_EQ(CheckSource(out, std::string(50, 'a').c_str()), -5);
}

TEST(FrenchUserDictChecks, PhoneNamesStayWithinAWord) {
  uint8_t out[kCfrPronSize];
  ASSERT_EQ(ConvertPronString(out, "b on0 # zh"), 1);
  EXPECT_EQ(Names(out), "B ON0 # ZH");
  EXPECT_EQ(ConvertPronString(out, "B QQ"), 0);
  // "B" was valid, yet nothing of it remains: a refused conversion leaves an empty string.
  EXPECT_EQ(out[0], 0);
  // 64 codes fit a word; a 65th, word breaks counted, is refused.
  std::string names;
  // Each round adds two codes, "B" and the word break, so 32 rounds give exactly 64.
  for (int i = 0; i < 32; ++i) names += "B # ";
  ASSERT_EQ(ConvertPronString(out, names.c_str()), 1);
  EXPECT_EQ(std::strlen(reinterpret_cast<char*>(out)), 64u);
  EXPECT_EQ(ConvertPronString(out, (names + "B").c_str()), 0);
  EXPECT_EQ(out[0], 0);
}

using FrenchUserDict = AnalyserSuite;

TEST_F(FrenchUserDict, LoadsKindsAndDropsDuplicates) {
  const DictPtr dictionary = Load(
      "bonjour,ami,A\n"
      "Bonjour,[SKIP],A\n"
      "ABC,B ON0,P\n"
      "abc,M ON0 [CI],P\n"
      "mot,B ON0,p\n"
      "mot,M ON0,P\n"
      "Radio,AA0 [CI],P,extra\n"
      "cinq,B,P,x,y\n"
      "alias,salut,alias\n"
      "chiffre,abc1,A\n"
      "inconnu,B QQ,P\n");
  ASSERT_NE(dictionary, nullptr);
  // Five of the eleven lines survive. The "abc" line falls to the earlier "ABC" because its [CI]
  // mark makes case irrelevant; a fourth field is tolerated on "Radio", but a fifth drops "cinq";
  // "alias" fails on its kind, and the last two on their targets.
  EXPECT_EQ(dictionary->cs_count, 4);  // bonjour, Bonjour, ABC, mot
  EXPECT_EQ(dictionary->ci_count, 1);  // Radio
  EXPECT_EQ(dictionary->loaded, 0);    // aliases were read
  const CFrTPPUserDictTable* cs = dictionary->cs_table.get();
  ASSERT_NE(cs, nullptr);
  // By length, then by bytes: ABC, mot, Bonjour, bonjour.
  EXPECT_STREQ(cs->entries[0].source, "ABC");
  EXPECT_STREQ(cs->entries[1].source, "mot");
  EXPECT_EQ(Names(cs->entries[1].target), "B ON0");  // the first line wins
  EXPECT_STREQ(cs->entries[2].source, "Bonjour");
  // [SKIP] is kept as an entry with an empty target, so the word still matches but says nothing.
  EXPECT_EQ(cs->entries[2].target_length, 0);
  // The alias "ami" is already stored as phone codes, like a typed pronunciation.
  EXPECT_EQ(Names(cs->entries[3].target), "A0 M I1");
  EXPECT_EQ(cs->longest, 7);
  // first and last are indexed by source length minus one: three-letter sources fill rows 0 to 1,
  // and no source has four letters, hence the -1.
  EXPECT_EQ(cs->first[2], 0);
  EXPECT_EQ(cs->last[2], 1);
  EXPECT_EQ(cs->first[3], -1);
}

// A case-sensitive source given twice with another case between them: the
// second is dropped all the same, so the first line is what a search finds.
TEST_F(FrenchUserDict, DropsRepeatedSourcesSeparatedByAnotherCase) {
  const DictPtr dictionary = Load("AA,B,P\nAb,B ON0,P\nab,M,P\nAb,M ON0,P\n");
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->cs_count, 3);  // AA, Ab, ab
  const int32_t index = CFrTPP_Search_UserDict_CS(dictionary.get(), "Ab x", 0);
  ASSERT_GE(index, 0);
  EXPECT_EQ(Names(dictionary->cs_table->entries[index].target), "B ON0");
}

TEST_F(FrenchUserDict, RefusedTexts) {
  // A line of two fields refuses the whole text, the line after it included, whereas a bad target
  // costs only its own line.
  EXPECT_EQ(Load("a,b\nc,d,A\n"), nullptr);
  // Dropping the only line leaves no entries, and that too yields no dictionary.
  EXPECT_EQ(Load("x,abc1,A\n"), nullptr);
  EXPECT_EQ(Load(""), nullptr);
  EXPECT_EQ(CFrTPP_Load_UserDict("/nonexistent/userdict.csv", nullptr, 0), nullptr);
  // Called directly because a unique_ptr never passes null to its deleter.
  CFrTPP_Unload_UserDict(nullptr);
}

TEST_F(FrenchUserDict, SortsLargeTablesInTheirOrder) {
  std::string csv;
  // Written from the highest number down, so the loader cannot pass by keeping the order of the
  // lines.
  for (int i = 2999; i >= 0; --i) {
    char line[32];
    std::snprintf(line, sizeof(line), "w%d,B,P\n", i);
    csv += line;
  }
  const DictPtr dictionary = Load(csv);
  ASSERT_NE(dictionary, nullptr);
  const CFrTPPUserDictTable* table = dictionary->cs_table.get();
  // Must stop on a mismatch, since the loop below reads 3000 entries.
  ASSERT_EQ(dictionary->cs_count, 3000);
  for (int32_t i = 1; i < 3000; ++i) {
    const CFrTPPUserDictEntry& a = table->entries[i - 1];
    const CFrTPPUserDictEntry& b = table->entries[i];
    ASSERT_TRUE(a.source_length < b.source_length ||
                (a.source_length == b.source_length && std::strcmp(a.source, b.source) < 0))
        << i;
  }
  EXPECT_GE(CFrTPP_Search_UserDict_CS(dictionary.get(), "w1234 x", 0), 0);
}

TEST_F(FrenchUserDict, MatchesOnTokenBoundaries) {
  const DictPtr dictionary = Load("New York,N UH1,P\nradio,RH AA0 D J O1 [CI],P\n");
  ASSERT_NE(dictionary, nullptr);
  EXPECT_GE(CFrTPP_Search_UserDict_CS(dictionary.get(), "New York-Sud", 0), 0);
  EXPECT_GE(CFrTPP_Search_UserDict_CS(dictionary.get(), "New York.", 0), 0);
  // The source fits the first eight characters but ends inside a word, so it is no match.
  EXPECT_EQ(CFrTPP_Search_UserDict_CS(dictionary.get(), "New Yorker", 0), -1);
  EXPECT_GE(CFrTPP_Search_UserDict_CI(dictionary.get(), "RADIO", 0), 0);
  EXPECT_EQ(CFrTPP_Search_UserDict_CS(dictionary.get(), "RADIO", 0), -1);
  EXPECT_EQ(IsTokenBoundary4UserDic("ab.cd", 2, 0, nullptr), 1);
  EXPECT_EQ(IsTokenBoundary4UserDic("abcd", 2, 0, nullptr), 0);
}

// Calls share a dictionary: a call's record chooses its reader for itself
// and leaves the dictionary as its loader made it.
TEST_F(FrenchUserDict, CallRecordsLeaveTheSharedDictionaryAlone) {
  const DictPtr dictionary = Load("bon matin,ami une,A\nsud,AA0,P\n");
  ASSERT_NE(dictionary, nullptr);
  ASSERT_EQ(dictionary->loaded, 0);
  // The second round would show anything the first had changed in the dictionary.
  for (int call = 0; call < 2; ++call) {
    const SentPtr sent = NewSent();
    sent->user_dict = dictionary.get();
    CFrTPP_SetLoadUserDic(sent.get());
    CFrTPP_TextPreprocessing("bon matin au sud", sent.get());
    EXPECT_EQ(Words(*sent), "bon matin|bon matin|au|sud");
    EXPECT_EQ(dictionary->loaded, 0);
  }
}

TEST_F(FrenchUserDict, EntriesInSentences) {
  // A source of 32 characters still matches, but its word carries "source" as its text.
  const std::string long_source(32, 'z');
  const DictPtr dictionary = Load("New York,N UH1 # J O1 RH K,P\nBonjour,[SKIP],A\nbon matin,ami une,A\nsud,AA0,P\n" +
                                  long_source + ",B,P\n");
  ASSERT_NE(dictionary, nullptr);
  const SentPtr sent = FirstSentence("Bonjour New York bon matin " + long_source, dictionary.get());
  // "Bonjour" is skipped, and the two-word alias yields two words, each with the full source as
  // text and its own pronunciation.
  EXPECT_EQ(Words(*sent), "New York|bon matin|bon matin|source");
  EXPECT_EQ(sent->words[0].class1, 'U');
  EXPECT_EQ(sent->words[0].category, kCategoryUserDict);
  // Offsets count from the start of the text, so the skipped "Bonjour" and its blank still take up
  // 0 to 8.
  EXPECT_EQ(sent->words[0].start, 8u);
  EXPECT_EQ(sent->words[0].end, 16u);
  EXPECT_EQ(Names(sent->words[0].pron), "N UH1 # J O1 RH K");
  EXPECT_EQ(Names(sent->words[1].pron), "A0 M I1");
  EXPECT_EQ(Names(sent->words[2].pron), "Y0 N");
  // A hyphenated word stops before an entry of the dictionary.
  const SentPtr hyphen = FirstSentence("nord-sud", dictionary.get());
  EXPECT_EQ(Words(*hyphen), "nord|sud");
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_user_dict_test
