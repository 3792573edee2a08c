// The user dictionary: the entry checks with every fault code, the
// conversion of phone names, loading CSV files and buffers (plain and in
// the text container) line by line with duplicates dropped, the longest
// match at token boundaries and the words an entry reads into a sentence.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lang/eng/preprocess/user_dict.h"
#include "lang/eng/preprocess/user_dict_checks.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lib/text_files.h"
#include "preprocess_fixture.h"

namespace qx::test::eng::user_dict_test {
namespace {

// Puts the separator between copies, with none at the ends, so the limits below can be built by
// counting: Repeat("AA0", 65) is 65 names joined by 64 blanks.
std::string Repeat(const std::string& part, int times, const std::string& separator = " ") {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i > 0 ? separator : "") + part;
  return out;
}

TEST(UserDictChecks, Source) {
  struct Case {
    std::string text;
    int32_t result;
    std::string trimmed;
  };
  // One letter on each side of the limit: 49 letters and the closing NUL just fill the 50 bytes of
  // the output, 50 letters leave no room for the NUL.
  const std::string c49(49, 'a');
  const std::string c50(50, 'b');
  // A good source returns its length after trimming, so "  New York \t" gives 8. Blanks go before
  // the length is judged: 49 letters with three blanks around them pass, although they are 52
  // bytes. Bytes such as A1 A2 or FD FE in a row give -3, while the single E9 that ends a word is
  // accepted. The literal before "b" is split because the compiler would otherwise read the b as
  // another digit of the \xA2 escape.
  const Case cases[] = {
      {"  New York \t", 8, "New York"},
      {c49, 49, c49},
      {"  " + c49 + " ", 49, c49},
      {c50, -5, ""},
      {c50 + "  ", -5, ""},
      {std::string(300, 'c'), -5, ""},
      {"", -1, ""},
      {" \t\r\n ", -1, ""},
      {"a\xA1\xA2" "b", -3, ""},
      {"a\xFD\xFE", -3, ""},
      {"caf\xE9", 4, "caf\xE9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Exactly the 50 bytes the interface hands over: the address sanitizer
    // reports any byte written past them.
    const std::unique_ptr<char[]> out(new char[kCheckSourceSize]);
    // The filler shows whether the check ends its output. A faulty source must leave an empty
    // string, so a check that returned early without writing a NUL would show up as a run of z.
    // The strnlen below keeps the comparison inside the buffer in that case too.
    std::memset(out.get(), 'z', kCheckSourceSize);
    EXPECT_EQ(CheckSource(out.get(), c.text.c_str()), c.result);
    EXPECT_EQ(std::string(out.get(), strnlen(out.get(), kCheckSourceSize)), c.trimmed);
  }
}

TEST(UserDictChecks, PronunciationTarget) {
  struct Case {
    std::string text;
    int32_t result;
    std::string checked;  // the text as the check leaves it
  };
  // Result 1 is a case-sensitive entry, 2 one marked [CI], in either case of letters. The mark and
  // the outer blanks are cut from the text on success; the refused texts here that hold names keep
  // theirs. A bad name standing alone gives -9 ("ah0"), a bad name in a longer text -2 ("ah0 B").
  // A text with nothing but the mark counts as empty, -1. 65 phones pass and the 66th gives -5.
  const Case cases[] = {
      {"AH0 # B IY1", 1, "AH0 # B IY1"},
      {"  AH0\tB  ", 1, "AH0\tB"},
      {"#", 1, "#"},
      {"AH0 B [CI]", 2, "AH0 B"},
      {"AH0 B[ci]", 2, "AH0 B"},
      {"ah0", -9, "ah0"},
      {"ah0 B", -2, "ah0 B"},
      {"AH0 XX\tB", -2, "AH0 XX\tB"},
      {"TD", -9, "TD"},
      {"AH0 B [CI] x", -12, "AH0 B [CI] x"},
      {"AH0 [X]", -12, "AH0 [X]"},
      {"AH [CI]", -2, "AH [CI]"},
      {"", -1, ""},
      {"  ", -1, ""},
      {"[CI]", -1, ""},
      {Repeat("AA0", 65), 1, Repeat("AA0", 65)},
      {Repeat("AA0", 64) + " B", 1, Repeat("AA0", 64) + " B"},
      {Repeat("AA0", 65) + " B", -5, Repeat("AA0", 65) + " B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The check edits its argument in place, so it works on a copy of the constant case. The
    // string object does not learn of the cut: "AH0 B [CI]" still has size 10 afterwards, which is
    // why the comparison goes through c_str() and stops at the new NUL.
    std::string text = c.text;
    EXPECT_EQ(CheckPronString(text.data()), c.result);
    EXPECT_EQ(std::string(text.c_str()), c.checked);
  }
}

TEST(UserDictChecks, AliasTarget) {
  struct Case {
    std::string text;
    int32_t result;
    std::string checked;
  };
  const std::string w30(30, 'w');
  const std::string w31(31, 'w');
  // The limits are 30 letters a word, 10 words and 65 characters in all, with a fault code for
  // each: -6, -7 and -5. 20+1+20+1+23 is 65 and passes; one letter more fails. Eleven times
  // "abcde" is also exactly 65 characters, so only the word count can refuse it. Nine words, two
  // blanks and "b" count as eleven words, since the gap between the two blanks is one. [SKIP] must
  // be the whole target, and a lone [CI] is -11 here, not -1 as in a pronunciation.
  const Case cases[] = {
      {" ay ess ay pee ", 1, "ay ess ay pee"},
      {"ay bee [ci]", 2, "ay bee"},
      {"x-ray <abc> day", 1, "x-ray <abc> day"},
      {"[SKIP]", 1, "[SKIP]"},
      {"[skip]", 1, "[skip]"},
      {"[SKIP] x", -11, "[SKIP] x"},
      {"[CI]", -11, "[CI]"},
      {"", -1, ""},
      {" \t ", -1, ""},
      {"ay \xA1\xA2", -3, "ay \xA1\xA2"},
      {"ay [x]", -12, "ay [x]"},
      {"<a b>", -4, "<a b>"},
      {"a1", -2, "a1"},
      {"-a", -2, "-a"},
      {"a-", -2, "a-"},
      {"a>", -2, "a>"},
      {"<>", -2, "<>"},
      {"caf\xE9", -2, "caf\xE9"},
      {"<ab", -8, "<ab"},
      {Repeat("a", 10), 1, Repeat("a", 10)},
      {Repeat("a", 11), -7, Repeat("a", 11)},
      // Every blank separates words.
      {Repeat("a", 9) + "  b", -7, Repeat("a", 9) + "  b"},
      {w30 + " b", 1, w30 + " b"},
      {w31 + " b", -6, w31 + " b"},
      {"b " + w31, -6, "b " + w31},
      {Repeat("abcde", 11, " "), -7, Repeat("abcde", 11, " ")},
      {std::string(20, 'a') + " " + std::string(20, 'b') + " " + std::string(23, 'c'), 1,
       std::string(20, 'a') + " " + std::string(20, 'b') + " " + std::string(23, 'c')},
      {std::string(20, 'a') + " " + std::string(20, 'b') + " " + std::string(24, 'c'), -5,
       std::string(20, 'a') + " " + std::string(20, 'b') + " " + std::string(24, 'c')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(CheckTargetString(text.data()), c.result);
    EXPECT_EQ(std::string(text.c_str()), c.checked);
  }
  EXPECT_EQ(IsShortForm4UserDic("'LL"), 1);
  EXPECT_EQ(IsShortForm4UserDic("'t"), 0);
}

TEST(UserDictChecks, PhoneNamesToCodes) {
  struct Case {
    std::string text;
    int32_t result;
    std::string codes;
  };
  // The conversion differs from the check above in both directions. It takes small letters and
  // "td", which the check refuses, but it does not take a tab between names, which the check lets
  // pass. The limit of 65 counts phones only, so two breaks after 65 phones still convert, though
  // 600 breaks alone are refused.
  const Case cases[] = {
      {"AH0 # B IY1", 1, Pron("AH0 # B IY1")},
      {"  ah0  b ", 1, Pron("AH0 B")},
      {"td", 1, "M"},
      {"AH0 XX", 0, ""},
      {"AH0\tB", 0, ""},
      {Repeat("AA0", 65), 1, Pron(Repeat("AA0", 65))},
      {Repeat("AA0", 66), 0, ""},
      // Word breaks are not phones.
      {Repeat("AA0", 65) + " # #", 1, Pron(Repeat("AA0", 65) + " # #")},
      {Repeat("#", 600), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    uint8_t out[kPronStringSize];
    EXPECT_EQ(ConvertPronString(out, c.text.c_str()), c.result);
    // The buffer starts uninitialised, so it is read only after a successful conversion.
    if (c.result == 1) {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), c.codes);
    }
  }
}

// Dictionaries over the fixture analyser, which reads the alias targets.
class UserDictTest : public PreprocessorSuite {
 protected:
  // The dictionary is freed before the base fixture is torn down. In a test that loaded none the
  // pointer is null, which the unload accepts.
  void TearDown() override {
    EngTPP_Unload_UserDict(dictionary_);
    PreprocessorSuite::TearDown();
  }
  // Loads the CSV text from a buffer and attaches it.
  EngTPPUserDict* Load(const std::string& csv) {
    // The fixture owns the dictionary: a second Load frees the first, and TearDown frees the last,
    // so a test must not unload the returned pointer itself. After a failed load null is returned
    // and attached, hence the ASSERT_NE around the calls.
    EngTPP_Unload_UserDict(dictionary_);
    dictionary_ = EngTPP_Load_UserDict(nullptr, csv.data(), static_cast<int32_t>(csv.size()));
    EngTPP_AttachUserDict(sentence_, dictionary_);
    EngTPP_SetLoadUserDic(sentence_);
    return dictionary_;
  }
  // The sentences' words with their classes and categories where they come
  // from the dictionary: "word:UY25".
  std::string Words(std::string_view text) {
    // The words are joined with a bar, not a blank, because one word can hold a source with blanks
    // in it, such as "New York:UY".
    std::string out;
    for (const ReadSentence& sentence : Read(text)) {
      for (const ReadWord& word : sentence.words) {
        if (!out.empty()) out += '|';
        out += word.text;
        if (word.category == kCategoryUserDict) {
          out += ':';
          out += static_cast<char>(word.class1);
          out += static_cast<char>(word.class2);
        }
      }
    }
    return out;
  }
  EngTPPUserDict* dictionary_ = nullptr;
};

TEST_F(UserDictTest, AliasAndPhoneEntries) {
  ASSERT_NE(Load("source,target,type\n"
                 "ASAP,ay ess ay pee,A\n"
                 "NY,new york [CI],a\n"
                 "Qx,AH0 # B IY1,P\n"
                 "zap,Z AE1 P [CI],p,comment\n"),
            nullptr);
  // ASAP and Qx are case-sensitive, NY and zap carry [CI]. The heading line adds no entry, the
  // type may be a small letter, and a fourth field is allowed as a comment.
  EXPECT_EQ(dictionary_->cs_count, 2);
  EXPECT_EQ(dictionary_->ci_count, 2);
  EXPECT_EQ(dictionary_->loaded, 0);  // aliases were read; attaching it writes nothing
  // An alias gives one word for each word of its target, and each shows the source: four for "ay
  // ess ay pee". The small "asap" does not match the case-sensitive entry.
  EXPECT_EQ(Words("ASAP and asap"), "ASAP:UY|ASAP:UY|ASAP:UY|ASAP:UY|and|asap");
  // The words show the source as the dictionary spells it, so "ny" and "Ny" both come out as NY.
  EXPECT_EQ(Words("ny, NY or Ny"), "NY:UY|NY:UY|NY:UY|NY:UY|or|NY:UY|NY:UY");
  // The words keep the pronunciations the analyser gave the alias ("new"
  // takes secondary stress before "york").
  const std::vector<ReadSentence> read = Read("I saw ny and Qx ZAP.");
  ASSERT_EQ(read.size(), 1u);
  std::vector<std::string> prons;
  for (const ReadWord& word : read[0].words) {
    if (word.category == kCategoryUserDict) prons.push_back(word.pron);
  }
  EXPECT_EQ(prons, (std::vector<std::string>{"N UW2", "Y AO1 R K", "AH0 # B IY1", "Z AE1 P"}));
  // Both words of the alias carry the source's span.
  const ReadWord& york = read[0].words[3];
  EXPECT_EQ(york.start, 6u);
  EXPECT_EQ(york.end, 8u);
  EXPECT_EQ(york.category, kCategoryUserDict);
}

TEST_F(UserDictTest, SpelledSkippedAndLongSources) {
  // 35 letters are within the 49 a source may have, yet too long to be shown: the words carry the
  // text "source" in its place, one for each word of "the end".
  const std::string long_source(35, 'q');
  ASSERT_NE(Load("IBM,<ibm>,A\n"
                 "um,[SKIP],A\n"
                 "er,[skip] ,a\n"
                 "ahem,[SKIP] [CI],A\n" +
                 long_source + ",the end,A\n"),
            nullptr);
  EXPECT_EQ(Words("um IBM er day"), "IBM:UY|day");
  EXPECT_EQ(Words("day " + long_source + " day"), "day|source:UY|source:UY|day");
  // "[SKIP] [CI]" is no skip entry: the line is left out.
  EXPECT_EQ(Words("ahem"), "ahem");
  // The comma between the two skipped words leaves nothing behind either, and the text stays one
  // sentence.
  const std::vector<ReadSentence> read = Read("um, um day");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(Joined(read[0]), "day");
}

TEST_F(UserDictTest, LinesThatFailAreLeftOut) {
  const std::string c49(49, 'x');
  const std::string c50(50, 'y');
  const std::string phones65 = Repeat("B", 65);
  // 64 phones and one break, 65 names in all. In a file the breaks count towards the limit: "full"
  // has 65 phones and no break and is kept, "over" adds a break to make 66 and is dropped,
  // although the conversion alone would take it.
  const std::string phones64 = Repeat("B", 63) + " # B";
  ASSERT_NE(Load("source,target,type\n"
                 "two,fields\n"
                 "one,two,three,four,five\n"
                 "bad,ah0,P\n"
                 "bad2,AH0 B,Q\n"
                 "bad3,AH0 B,PP\n"
                 "bad4,a1,A\n"
                 ",AH0,P\n"
                 "   ,AH0,P\n"
                 "x\xA1\xA2y,AH0,P\n" +
                 c49 + ",AH0,P\n" + c50 + ",AH0,P\n" +
                 // A pronunciation longer than a word's field, counting its word breaks.
                 "full," + phones65 + ",P\n" + "over," + phones65 + " #,P\n" + "fits," + phones64 + ",P\n" +
                 "\"a, b\",EY1 # B IY1,P\n"),
            nullptr);
  // The four are the 49-letter source, "full", "fits" and the quoted "a, b", whose comma belongs
  // to the source. A bad line costs only itself; the good lines after it still load.
  EXPECT_EQ(dictionary_->cs_count, 4);
  EXPECT_EQ(dictionary_->ci_count, 0);
  EXPECT_GE(EngTPP_Search_UserDict_CS(dictionary_, c49.c_str(), 0), 0);
  EXPECT_LT(EngTPP_Search_UserDict_CS(dictionary_, c50.c_str(), 0), 0);
  EXPECT_LT(EngTPP_Search_UserDict_CS(dictionary_, "over", 0), 0);
  EXPECT_GE(EngTPP_Search_UserDict_CS(dictionary_, "full", 0), 0);
  EXPECT_GE(EngTPP_Search_UserDict_CS(dictionary_, "a, b", 0), 0);
  // The longest target reaches the word whole.
  const std::vector<ReadSentence> read = Read("fits");
  ASSERT_EQ(read.size(), 1u);
  ASSERT_EQ(read[0].words.size(), 1u);
  EXPECT_EQ(read[0].words[0].pron, phones64);
}

TEST_F(UserDictTest, DuplicatesKeepOneEntry) {
  ASSERT_NE(Load("Nice,N AY1 S,P\n"
                 "nice,N IY1 S [CI],P\n"
                 "NICE,EH1 N,P\n"
                 "Nice,B IY1,P\n"
                 "dup,D UW1 P,P\n"
                 "dup,D AH1 P,P\n"
                 "Any,EH1 N IY0 [CI],P\n"
                 "ANY,AE1 N [CI],P\n"),
            nullptr);
  // Nice and NICE are different sources; the second Nice and the
  // case-insensitive nice go; of two equal lines the first stays.
  EXPECT_EQ(dictionary_->cs_count, 3);
  // Any and ANY are one source when case is ignored, so the first stays and "any" reads EH1 N IY0.
  // The small "nice" below finds nothing, because its own [CI] entry gave way to Nice.
  EXPECT_EQ(dictionary_->ci_count, 1);
  const std::vector<ReadSentence> read = Read("Nice nice NICE dup any");
  ASSERT_EQ(read.size(), 1u);
  std::vector<std::string> prons;
  for (const ReadWord& word : read[0].words) prons.push_back(word.category == kCategoryUserDict ? word.pron : "-");
  EXPECT_EQ(prons, (std::vector<std::string>{"N AY1 S", "-", "EH1 N", "D UW1 P", "EH1 N IY0"}));
}

TEST_F(UserDictTest, LongestMatchAtTokenBoundaries) {
  ASSERT_NE(Load("New,N UW1,P\n"
                 "New York,N UW1 # Y AO1 R K,P\n"
                 "New York City,N UW1 # Y AO1 R K # S IH1 T IY0,P\n"
                 "U.S,Y UW1 # EH1 S,P\n"),
            nullptr);
  struct Case {
    const char* text;
    int32_t length;  // of the source found at the start, 0 for none
  };
  // The match must end where a token can end, or a shorter source is tried: "New Yorker" falls
  // back to "New" (3), and "Newer" has nothing shorter to fall back to. An apostrophe or a hyphen
  // ends the match whatever follows. A tab does not stand for the blank inside a source, so
  // "New\tYork" finds only "New". With a letter after the period, "U.S.A" finds nothing but "New
  // York.x" still gives 8.
  const Case cases[] = {
      {"New York City hall", 13}, {"New York's", 8},   {"New York-based", 8}, {"New Yorker", 3},
      {"New York.", 8},           {"New York", 8},     {"New Yorkers", 3},    {"Newer", 0},
      {"New York'sy", 8},         {"New York-", 8},    {"New York-5", 8},     {"U.S.A", 0},
      {"U.S. Army", 3},           {"New\tYork", 3},    {"New York'll", 8},    {"New Yorks", 3},
      {"New York.x", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The search gives a row of the case-sensitive table, or -1. The length stored in that row
    // tells which of the three sources beginning with "New" won.
    const int32_t row = EngTPP_Search_UserDict_CS(dictionary_, c.text, 0);
    if (c.length == 0) {
      EXPECT_EQ(row, -1);
    } else {
      ASSERT_GE(row, 0);
      EXPECT_EQ(dictionary_->cs_table->entries[row].source_length, c.length);
    }
  }
  // The clitic joins the entry's word, which keeps its pronunciation.
  EXPECT_EQ(Words("New York's"), "New York's:UY");
  const std::vector<ReadSentence> read = Read("New York's");
  ASSERT_EQ(read.size(), 1u);
  // The first 16 characters end just before the K, so neither the K nor what the clitic adds is
  // compared here. The end offset of 10 shows that the clitic is within the word's span.
  EXPECT_EQ(read[0].words[0].pron.substr(0, 16), "N UW1 # Y AO1 R ");
  EXPECT_EQ(read[0].words[0].end, 10u);
  EXPECT_EQ(Words("a New York-based firm"), "a|New York:UY|based|firm");
}

TEST_F(UserDictTest, TheRecogniserAndItsOffsets) {
  ASSERT_NE(Load("ASAP,EY1 # EH1 S,P\n"), nullptr);
  // Blanks before the source are taken with it.
  EXPECT_EQ(EngTPP_IsUserDic(sentence_, "  ASAP x", 5, 0), 6);
  ASSERT_EQ(sentence_->word_count, 1);
  EXPECT_EQ(sentence_->words[0].start, 7u);
  EXPECT_EQ(sentence_->words[0].end, 11u);
  EXPECT_EQ(EngTPP_IsUserDic(sentence_, "ASAPx", 0, 0), -1);
  // End offsets far into a long text keep their value.
  InitSent(sentence_);
  // 40000 is beyond a signed 16-bit number, and 70000 below beyond an unsigned one. An end that is
  // given is stored as it is: 70100, not 70000 + 4.
  EXPECT_EQ(InsertSerialNumber2Sent(sentence_, "ASAP", 40000, 40004), 4);
  ASSERT_EQ(sentence_->word_count, 1);
  EXPECT_EQ(sentence_->words[0].start, 40000u);
  EXPECT_EQ(sentence_->words[0].end, 40004u);
  InitSent(sentence_);
  EXPECT_EQ(EngTPP_IsUserDic(sentence_, "ASAP", 70000, 70100), 4);
  EXPECT_EQ(sentence_->words[0].end, 70100u);
  // A full record.
  InitSent(sentence_);
  for (int i = 0; i < kTppMaxWords; ++i) ASSERT_EQ(InsertWord2Sent(sentence_, "w", 0, 1, 'A', 'D', 24), 1);
  // 0 means that the source was found but no word could be added, which a caller must tell apart
  // from -1, no match.
  EXPECT_EQ(EngTPP_IsUserDic(sentence_, "ASAP", 0, 0), 0);
  // No dictionary, or an empty one.
  EngTPP_AttachUserDict(sentence_, nullptr);
  // The record is still full here, so -1 instead of 0 shows that the missing dictionary decides
  // first.
  EXPECT_EQ(EngTPP_IsUserDic(sentence_, "ASAP", 0, 0), -1);
}

TEST_F(UserDictTest, FilesBuffersAndContainers) {
  const std::string csv = "hi,HH AY1,P\nbye,B AY1,P\n";
  TempDir dir;
  const std::string plain = dir.Write("plain.csv", csv);
  const std::string wrapped = dir.File("wrapped.csv");
  tools::TextFileOptions options;
  options.container = true;
  options.tag = "usr";
  options.key = 7;
  options.check_value = false;  // a dictionary a person edits
  ASSERT_EQ(tools::WriteTextFile(wrapped, csv, options), "");
  const std::string wrapped_bytes = TempDir::Read(wrapped);
  // All four are loaded before the first pass of the loop, and each pass unloads its own. A length
  // of -1 or 0 makes the path count; the container is recognised in a file and in a buffer alike.
  for (EngTPPUserDict* dictionary :
       {EngTPP_Load_UserDict(plain.c_str(), nullptr, -1), EngTPP_Load_UserDict(wrapped.c_str(), nullptr, 0),
        EngTPP_Load_UserDict(nullptr, wrapped_bytes.data(), static_cast<int32_t>(wrapped_bytes.size())),
        // A buffer of at least one byte is read instead of the path.
        EngTPP_Load_UserDict("missing.csv", csv.data(), static_cast<int32_t>(csv.size()))}) {
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->cs_count, 2);
    EXPECT_GE(EngTPP_Search_UserDict_CS(dictionary, "bye", 0), 0);
    EngTPP_Unload_UserDict(dictionary);
  }
  const std::string not_csv = "just one field\nhi,HH AY1,P\n";
  const std::string no_entry = "a,b,c\nx,y\n";
  EXPECT_EQ(EngTPP_Load_UserDict(dir.File("missing.csv").c_str(), nullptr, -1), nullptr);
  EXPECT_EQ(EngTPP_Load_UserDict(dir.Write("empty.csv", "").c_str(), nullptr, -1), nullptr);
  EXPECT_EQ(EngTPP_Load_UserDict(nullptr, nullptr, 5), nullptr);
  // A first line with a single field refuses the whole text, even though the line after it is a
  // good entry. Three fields on the first line get past that, but a text that yields no entry
  // gives null as well, not an empty dictionary.
  EXPECT_EQ(EngTPP_Load_UserDict(nullptr, not_csv.data(), static_cast<int32_t>(not_csv.size())), nullptr);
  EXPECT_EQ(EngTPP_Load_UserDict(nullptr, no_entry.data(), static_cast<int32_t>(no_entry.size())), nullptr);
  // Only the given bytes are read; blank lines, carriage returns and NUL
  // bytes end lines.
  const std::string bytes = std::string("\n\r\nhi,HH AY1,P\r\n\0bye,B AY1,P", 28) + ",tail,X";
  EngTPPUserDict* dictionary = EngTPP_Load_UserDict(nullptr, bytes.data(), 28);
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->cs_count, 2);
  EngTPP_Unload_UserDict(dictionary);
  EngTPP_Unload_UserDict(nullptr);
}

}  // namespace
}  // namespace qx::test::eng::user_dict_test
