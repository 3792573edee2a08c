// The analysis of whole sentences: how words are cut into parts, which
// pronunciation and flags each part gets, exceptions over several words,
// the corrections from neighbours, user-dictionary words, question types,
// part-of-speech classes and the limits of the node table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "core/dict/hash_db.h"
#include "lang/eng/analysis/exception_dict.h"
#include "lang/eng/analysis/exception_words.h"
#include "lang/eng/analysis/question_type.h"
#include "lang/eng/preprocess/tpp_dict_search.h"
#include "lib/eng_dict_writer.h"

namespace qx::test::eng::analysis_test {
namespace {

class Analysis : public AnalyserSuite {
 protected:
  // "text=PHONES /FLAGS" of every result, joined by " | ".
  std::string Readings(const std::string& sentence) {
    std::vector<EngTPPWord> words = Sentence(sentence);
    Analyse(words);
    return Readings();
  }
  std::string Readings() const {
    std::string out;
    for (int32_t i = 0; i < tagger_->results.count; ++i) {
      const EtaPronResult& result = tagger_->results.items[i];
      if (i > 0) out += " | ";
      out += std::string(result.text) + "=" + Names(result.pron) + " /" + FlagLetters(result.flags);
    }
    return out;
  }
};

TEST_F(Analysis, WordsAreCutIntoParts) {
  struct Case {
    const char* sentence;
    const char* parts;
  };
  const Case cases[] = {
      {"don't.", "do|n't|."},            // the last word
      {"don't go.", "do|n't|go|."},
      {"it's here", "it|'s|here"},
      {"3,000 and 2.5", "3,000|and|2.5"},
      {"rock'n'roll", "rock'n'roll"},
      {"we'll", "we|'ll"},
      {"WE'VE", "WE|'VE"},
      {"I'd", "I|'d"},
      {"Mr. Smith", "Mr.|Smith"},       // "Mr." is a dictionary word
      {"Dr. Smith", "Dr|.|Smith"},
      {"U.S.. today", "U.S..|today"},   // a mark after a period stays
      {"well- known", "well|-|known"},
      {"hello, world", "hello|,|world"},
      {"it''s", "it''s"},
  };
  for (const Case& c : cases) {
    std::vector<EngTPPWord> words = Sentence(c.sentence);
    Analyse(words);
    EXPECT_EQ(Parts(), c.parts) << c.sentence;
  }
}

TEST_F(Analysis, StripWordWithGivenPartsOfSpeechAndPronunciations) {
  char part[kEtaTextSize];
  // A given part of speech: only a final non-letter is split off, even after 28 characters.
  char text[kEtaTextSize] = "abcdefghijklmnopqrstuvwxyzab,";
  StripWord(text, part, 0, kPosNN, nullptr, 0, &tagger_->cache);
  EXPECT_STREQ(part, "abcdefghijklmnopqrstuvwxyzab");
  EXPECT_STREQ(text, ",");
  StripWord(text, part, 0, kPosNN, nullptr, 0, &tagger_->cache);
  EXPECT_STREQ(part, ",");
  EXPECT_STREQ(text, "");
  // A given pronunciation or spelling keeps the whole text.
  char given[kEtaTextSize] = "don't.";
  const uint8_t pron[] = {Ph("D"), 0};
  StripWord(given, part, 1, kTppNoPos, pron, 0, &tagger_->cache);
  EXPECT_STREQ(part, "don't.");
  char spelled[kEtaTextSize] = "ABC's";
  StripWord(spelled, part, 1, kTppNoPos, nullptr, 1, &tagger_->cache);
  EXPECT_STREQ(part, "ABC's");
  // The markup point code inside a word starts a part of its own.
  char marked[kEtaTextSize] = "ab\xA2\xFE" "cd";
  StripWord(marked, part, 0, kTppNoPos, nullptr, 0, &tagger_->cache);
  EXPECT_STREQ(part, "ab");
  EXPECT_STREQ(marked, "\xA2\xFE" "cd");
}

TEST_F(Analysis, WordsToPronunciationsAndFlags) {
  struct Case {
    const char* sentence;
    const char* readings;
  };
  const Case cases[] = {
      {"happiness", "happiness=HH AE1 P IY0 N IH0 S /R"},
      {"stopped cities", "stopped=S T AA1 P T /R | cities=S IH1 T IY0 Z /R"},
      {"don't.", "do=D UW1 /G | n't=N T /R | .= /"},
      {"couldn't", "could=K UH1 D /G | n't=AH0 N T /R"},
      {"could n't", "could=K UH1 D /G | n't=EH1 N # # T IY1 /S"},  // no clitic of a word before
      {"it'd", "it=IH1 T /G | 'd=AH0 D /R"},
      {"OK'd", "OK=OW1 # K EY1 /GS | 'd=D /R"},  // an acronym spelled; "'d" after a vowel
      {"goin'", "goin'=G OW1 IH0 N /GR"},
      {"ABC", "ABC=EY1 # B IY1 # S IY1 /S"},
      {"eBook", "eBook=IY1 # B UH1 K /GRS"},
      {"the NASA launch",
       "the=DH IY0 /GR | NASA=EH1 N # EY1 # EH1 S # EY1 /GS | launch=L AO1 N CH /G"},
      {"zork", "zork=Z AA1 R K /AT"},
      {"bat", "bat=B AE1 T /A"},
      {"xkcd", "xkcd=EH1 K S # K EY1 # S IY1 # D IY1 /S"},
      {"ex-wife", "ex-wife=EH1 K S # W AY1 F /GRA"},
      {"well- known", "well=W EH1 L /G | -= / | known=N OW1 N /G"},
      // Words the dictionary lacks read from words it holds: a British
      // spelling, a compound (the second part's stress made secondary).
      {"organisation", "organisation=AO2 R G AH0 N AH0 Z EY1 SH AH0 N /R"},
      {"grandstand", "grandstand=G R AE1 N D S T AE2 N D /R"},
      {"xhappy", "xhappy=EH1 K S HH AE1 P IY0 /R"},
      // Not in a name, but for the X of a name of the X Window System
      // before a word ("Xsession").
      {"Xhappy", "Xhappy=EH1 K S HH AE1 P IY0 /R"},
      {"Bhappy", "Bhappy=B IY1 # EY1 CH # EY1 # P IY1 # P IY1 # W AY1 /S"},
      // "Mc" before a word of the dictionary with its capital.
      {"McHappy", "McHappy=M AH0 K HH AE1 P IY0 /R"},
      {"booking", "booking=B UH1 K IH0 NG /R"},
      // Unknown capitals of a shape no word has are spelled.
      {"the ACLU", "the=DH IY0 /GR | ACLU=EY1 # S IY1 # EH1 L # Y UW1 /S"},
  };
  for (const Case& c : cases) EXPECT_EQ(Readings(c.sentence), c.readings) << c.sentence;
}

TEST_F(Analysis, ExceptionsOverSeveralWords) {
  EXPECT_EQ(Readings("New York is new"),
            "New=N UW2 /E | York=Y AO1 R K /E | is=IH1 Z /G | new=N UW1 /G");
  // The longest entry wins: "a-b-c" over "a-b"; "a b x" takes "a-b".
  EXPECT_EQ(Readings("a b c"), "a=EY1 /E | b=B IY1 /E | c=S IY1 /E");
  EXPECT_EQ(Readings("a b x"), "a=EY1 /E | b=B IY1 /E | x=EH1 K S /S");
  // A hyphenated word counts its words.
  EXPECT_EQ(Readings("mother-in-law"), "mother-in-law=M AH1 DH ER0 # IH0 N # L AO1 /E");
  // A word with a digit ends the walk.
  EXPECT_EQ(Readings("4x4"), "4x4=EH1 K S /S");
}

TEST(ExceptionWords, ValuesStayWithTheirResults) {
  // A value with more segments than the covered results have pieces: the
  // result after them keeps its own pronunciation.
  EtaPronResult results[3] = {};
  const char* texts[] = {"new", "york", "city"};
  for (int k = 0; k < 3; ++k) {
    EtaCopy(results[k].text, kEtaTextSize, texts[k]);
    EtaCopy(results[k].pron, kEtaPronSize, Pron("AA1"));
    results[k].flags = kPronFromDict;
  }
  const std::string value = Pron("N UW2 # Y AO1 R K # EH1 K S T R AH0");
  PutPron2MultiWord(results, 0, reinterpret_cast<const uint8_t*>(value.c_str()), 2);
  EXPECT_EQ(Names(results[0].pron), "N UW2");
  EXPECT_EQ(Names(results[1].pron), "Y AO1 R K");
  EXPECT_EQ(results[1].flags, kPronFromException);
  EXPECT_EQ(Names(results[2].pron), "AA1");
  EXPECT_EQ(results[2].flags, kPronFromDict);
  // A value that runs out early leaves the unreached results as they were.
  const std::string short_value = Pron("N UW2");
  PutPron2MultiWord(results, 1, reinterpret_cast<const uint8_t*>(short_value.c_str()), 2);
  EXPECT_EQ(Names(results[1].pron), "N UW2");
  EXPECT_EQ(Names(results[2].pron), "AA1");

  char lower[kEtaTextSize];
  EXPECT_EQ(Convert2ExceptiveWord(lower, "Mother-In-Law's", 1), 3);
  EXPECT_STREQ(lower, "mother-in-law's");
  EXPECT_EQ(Convert2ExceptiveWord(lower, "a-b", 0), 0);
  EXPECT_STREQ(lower, "");
  EXPECT_EQ(Convert2ExceptiveWord(lower, "4x4", 1), 0);
}

TEST_F(Analysis, ExceptionKeysStayWithinTheirBuffer) {
  // Groups up to 20 words, and a run of long words whose joined key would
  // pass 150 bytes: the walk ends before the key does not fit.
  std::vector<tools::EngExceptionEntry> entries = {{"a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-a", {Ph("AA1")}}};
  std::string bytes;
  std::string error;
  ASSERT_TRUE(tools::EncodeExceptDict(entries, &bytes, &error)) << error;
  ExceptionDic* wide = ParseExceptionDic(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  ASSERT_NE(wide, nullptr);
  ExceptionDic* saved = EtaTextAnalDic.exception;
  EtaTextAnalDic.exception = wide;
  EtaPronResult results[12] = {};
  for (EtaPronResult& result : results) EtaCopy(result.text, kEtaTextSize, std::string(29, 'w'));
  int32_t used = -1;
  EXPECT_EQ(ProcExceptivePron(results, 0, 12, &used), 0);
  EXPECT_EQ(used, 0);
  EtaTextAnalDic.exception = saved;
  FreeExceptionDicRecord(wide);
}

TEST_F(Analysis, CorrectionsFromNeighbours) {
  struct Case {
    const char* sentence;
    const char* word;
    const char* reading;
  };
  const Case cases[] = {
      {"A Tale", "A", "AH0 /G"},
      {"A is a letter", "A", "EY1 /G"},
      {"a's", "a", "EY1 /GR"},
      {"he read", "read", "R EH1 D /GR"},
      {"to read", "read", "R IY1 D /G"},
      {"I read it yesterday", "read", "R EH1 D /GR"},
      {"I read it this morning", "read", "R EH1 D /GR"},
      {"got it read", "read", "R EH1 D /GR"},
      {"five minute", "minute", "M IH1 N IH0 T /GR"},
      {"the violin bow", "bow", "B OW1 /GR"},
      {"take a bow", "bow", "B AW1 /GR"},
      {"lead paint", "lead", "L EH1 D /GR"},
      {"the apple", "the", "DH IY0 /GR"},
      {"the yard", "the", "DH AH0 /G"},
      {"the house", "the", "DH AH0 /G"},
      {"UP the hill", "UP", "AH1 P /GR"},
      {"Up the hill", "Up", "AH1 P /G"},
      {"use", "use", "Y UW1 Z /GR"},
      {"for use", "use", "Y UW1 S /G"},
      {"too close", "close", "K L OW1 S /G"},
      {"we will mouth the words", "mouth", "M AW1 TH /GR"},
  };
  for (const Case& c : cases) {
    std::vector<EngTPPWord> words = Sentence(c.sentence);
    Analyse(words);
    const EtaPronResult* result = Result(c.word);
    ASSERT_NE(result, nullptr) << c.sentence;
    EXPECT_EQ(Names(result->pron) + " /" + FlagLetters(result->flags), c.reading) << c.sentence;
  }
}

TEST_F(Analysis, UserDictionaryWords) {
  struct Case {
    const char* text;
    uint8_t class2;
    const char* given;
    int32_t clitic_offset;
    int32_t clitic_length;
    const char* readings;
  };
  const Case cases[] = {
      {"XYZ's", 'S', "", 3, 2, "XYZ's=EH1 K S # W AY1 # Z IY1 Z /RS"},
      {"cat'll", 'Y', "K AE1 T", 3, 3, "cat'll=K AE1 T AH0 L /YR"},
      {"bee'll", 'Y', "B IY1", 3, 3, "bee'll=B IY1 L /YR"},
      {"bee'o", 'Y', "B IY1", 3, 2, "bee'o=B IY1 # OW1 /YRS"},  // any other clitic: a word of its own
      {"zed", 'Y', "Z EH1 D", 0, 0, "zed=Z EH1 D /Y"},
      // Without a given pronunciation the word is cut; the clitic goes to its last part.
      {"bee's", 'Y', "", 3, 2, "bee= /Y | 's=Z /R"},
  };
  for (const Case& c : cases) {
    std::vector<EngTPPWord> words = Sentence(c.text);
    words[0].class1 = 'U';
    words[0].class2 = c.class2;
    EtaCopy(words[0].pron, kTppPronSize, Pron(c.given));
    words[0].clitic_offset = c.clitic_offset;
    words[0].clitic_length = c.clitic_length;
    Analyse(words);
    EXPECT_EQ(Readings(), c.readings) << c.text;
  }
}

TEST_F(Analysis, GivenPronunciationsAndPartsOfSpeech) {
  // A word that carries its own pronunciation (outside the user dictionary)
  // gets no correction: the merge takes the word's pronunciation instead.
  std::vector<EngTPPWord> words = Sentence("he read");
  EXPECT_EQ((Analyse(words), Readings()), "he=HH IY1 /G | read=R EH1 D /GR");
  EtaCopy(words[1].pron, kTppPronSize, Pron("R EY1 D"));
  EXPECT_EQ((Analyse(words), Readings()), "he=HH IY1 /G | read=R IY1 D /G");
  // A given part of speech chooses the dictionary's reading for it.
  std::vector<EngTPPWord> tagged = Sentence("they read");
  tagged[1].pos_list[0] = kPosVBD;
  Analyse(tagged);
  EXPECT_EQ(Readings(), "they=DH EY1 /G | read=R EH1 D /G");
}

TEST_F(Analysis, QuestionTypes) {
  struct Case {
    const char* sentence;
    int32_t answer;  // of the classification from the first result
    uint16_t flag;
  };
  const Case cases[] = {
      {"Why?", kWhQuestion, 1},
      {"What time is it?", kWhQuestion, 1},
      {"What is it?", kWhQuestion, 1},
      {"Is it time?", kYesNoQuestion, 0},
      {"But where did you go?", kWhQuestion, 1},
      {"Can't you see?", kYesNoQuestion, 0},
      {"Who knows, can you tell?", kYesNoQuestion, 0},
      {"Who knows the answer?", kWhQuestion, 1},
      {"Who knows, if he left?", kWhQuestion, 1},
      {"Where, if anywhere?", kWhQuestion, 1},
      {"'s it?", kUndecided, 0},
      {"What though?", kWhQuestion, 1},
      {"What time is it.", kWhQuestion, 0},  // no question mark: never classified
      {"Dogs bark?", kUndecided, 0},
  };
  for (const Case& c : cases) {
    std::vector<EngTPPWord> words = Sentence(c.sentence);
    Analyse(words);
    EXPECT_EQ(tagger_->results.wh_flag, c.flag) << c.sentence;
    EXPECT_EQ(WHClassify(&tagger_->results, 0), c.answer) << c.sentence;
    EXPECT_EQ(WHClassify4TA(&tagger_->results) == kWhQuestion, c.flag == 1) << c.sentence;
    EXPECT_EQ(tagger_->results.wh_flag, c.flag) << c.sentence;
  }
  EXPECT_EQ(IsBE4Interro("'s", 0), 0);
  EXPECT_EQ(IsBE4Interro("'s", 1), 1);
  EXPECT_EQ(IsBE4Interro("is", -1), 0);
  EXPECT_EQ(IsAUX4Interro("wo", "n't"), 1);
  EXPECT_EQ(IsAUX4Interro("wo", "not"), 0);
  EXPECT_EQ(IsFUNC4Interro("Then"), 1);
  EXPECT_EQ(IsWH4Interro("whosever"), 1);
  EXPECT_EQ(IsNEG4Interro("never"), 1);
  EXPECT_EQ(IsCONJ4Interro("nor"), 1);
}

TEST_F(Analysis, EmptyAndFullSentences) {
  std::vector<EngTPPWord> none;
  EXPECT_EQ(Eng_TagAnal_Text(tagger_, none.data(), 0, 1, &tpp_cache_), 0);
  EXPECT_EQ(tagger_->results.count, 0);
  EXPECT_EQ(Eng_TagAnal_Text(tagger_, nullptr, 5, 1, &tpp_cache_), 0);

  // 100 words of three parts each need 300 nodes: the sentence stops at 200.
  std::string text;
  for (int i = 0; i < kTppMaxWords; ++i) text += "it's. ";
  std::vector<EngTPPWord> words = Sentence(text);
  ASSERT_EQ(words.size(), static_cast<size_t>(kTppMaxWords));
  EXPECT_EQ(Analyse(words), 0);
  EXPECT_EQ(tagger_->node_count, kEtaMaxNodes);
  EXPECT_EQ(tagger_->results.count, kEtaMaxNodes);
  // The next sentence starts afresh.
  std::vector<EngTPPWord> short_words = Sentence("Why?");
  EXPECT_EQ(Analyse(short_words), 1);
  EXPECT_EQ(tagger_->results.count, 2);
}

// The node room grows as a sentence needs it: kept nodes survive, added ones
// are zero, and no room is made past 200 nodes.
TEST(TaggerNodes, RoomGrowsKeepingNodesUpTo200) {
  EngTaggerStruct* tagger = CreateTaggerStruct();
  ASSERT_NE(tagger, nullptr);
  ASSERT_EQ(ReserveTaggerNodes(tagger, 3), 1);
  EtaCopy(tagger->nodes[2].text, kEtaTextSize, "kept");
  tagger->nodes[2].pron_count = 2;
  ASSERT_EQ(ReserveTaggerNodes(tagger, 150), 1);
  ASSERT_GE(tagger->node_capacity, 150);
  EXPECT_STREQ(tagger->nodes[2].text, "kept");
  EXPECT_EQ(tagger->nodes[2].pron_count, 2);
  EXPECT_EQ(tagger->nodes[149].text[0], '\0');
  EXPECT_EQ(tagger->nodes[149].prons[kEtaNodeProns - 1][0], 0);
  EXPECT_EQ(ReserveTaggerNodes(tagger, kEtaMaxNodes + 1), 0);
  EXPECT_STREQ(tagger->nodes[2].text, "kept");
  ASSERT_EQ(ReserveTaggerNodes(tagger, kEtaMaxNodes), 1);
  EXPECT_EQ(tagger->node_capacity, kEtaMaxNodes);
  tagger->nodes[kEtaMaxNodes - 1].word_index = 7;  // the last node is there to write
  FreeTaggerStruct(tagger);
}

class PartsOfSpeech : public Analysis {
 protected:
  static void SetUpTestSuite() {
    Analysis::SetUpTestSuite();
    tpp_dir_ = new TempDir;
    const std::vector<tools::EngTppEntry> entries = {
        {"time", "G 19"},        {"well-known", "F 14"}, {"state-of-the-art", "F 15 G 3"},
        {"state", "G 19 F 7"},   {"of", "A 3"},
    };
    std::string error;
    ASSERT_TRUE(tools::WriteEngTppDict(tpp_dir_->path(), entries, &error)) << error;
    ASSERT_EQ(db_open(tpp_dir_->path().c_str(), kPreprocessingHashDB), 1);
  }
  static void TearDownTestSuite() {
    db_close(kPreprocessingHashDB);
    delete tpp_dir_;
    Analysis::TearDownTestSuite();
  }
  static inline TempDir* tpp_dir_ = nullptr;
};

TEST_F(PartsOfSpeech, ClassesAndWordListIndexes) {
  std::vector<EngTPPWord> words = Sentence("the time of day");
  Analyse(words);
  EXPECT_EQ(words[1].pos_class, 19);
  EXPECT_EQ(words[0].pos_class, 0);
  EXPECT_EQ(words[2].pos_class, 0);  // "of" has no 'G' item
  // "a", "apple", "the", "time", "what": index + 1.
  EXPECT_EQ(words[0].word_list_index, 3);
  EXPECT_EQ(words[1].word_list_index, 4);
  EXPECT_EQ(words[3].word_list_index, 0);
}

TEST_F(PartsOfSpeech, HyphenJoinedGroups) {
  std::vector<EngTPPWord> words = Sentence("state- of- the- art today");
  Analyse(words);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(words[k].pos_class, 15) << k;
  EXPECT_EQ(words[0].multiword_flag, 1);
  EXPECT_EQ(words[2].multiword_flag, 1);
  EXPECT_EQ(words[3].multiword_flag, 0);
  EXPECT_EQ(words[2].word_list_index, 3);  // "the"
  EXPECT_EQ(words[4].pos_class, 0);

  // Words apart in the text are no group.
  std::vector<EngTPPWord> apart = Sentence("well known");
  apart[1].start += 1;
  apart[1].end += 1;
  Analyse(apart);
  EXPECT_EQ(apart[0].pos_class, 0);

  // A hyphen read as the sign word "dash" between the words is stepped over.
  std::vector<EngTPPWord> dashed = Sentence("well dash known");
  dashed[1].class1 = 'S';
  dashed[1].start = dashed[0].end;
  dashed[1].end = dashed[1].start + 1;
  dashed[2].start = dashed[1].end;
  Analyse(dashed);
  EXPECT_EQ(dashed[0].pos_class, 14);
  EXPECT_EQ(dashed[1].multiword_flag, 1);
  EXPECT_EQ(dashed[2].pos_class, 14);
  EXPECT_EQ(dashed[2].multiword_flag, 0);

  EngTPPWord written[2] = {};
  EXPECT_EQ(InsertWordPos2Sent(written, 9, 0, 1), 1);
  EXPECT_EQ(written[0].multiword_flag, 1);
  EXPECT_EQ(written[1].pos_class, 9);
}

TEST_F(PartsOfSpeech, PreprocessingDictionaryItems) {
  struct Key {
    const char* word;
    int32_t case_mode;
    std::string key;
  };
  const Key keys[] = {{"Ab", 'I', "\x81"}, {"Ab", 'S', "Ab"}, {"abab", 'I', "\x81\x81"}, {"abcd", 'I', "\x81" "cd"},
                      {"a", 'I', "a"}, {"", 'I', ""}};
  for (const Key& k : keys) {
    char out[32];
    EngTPP_ConvertKeyWord(k.word, out, k.case_mode);
    EXPECT_EQ(std::string(out), k.key) << k.word;
  }
  char value[kDictStringSize];
  EXPECT_EQ(EngTPP_IsSTRMAP_Search_TPPDict(value, "STATE", 'G', 'I', &tpp_cache_), 1);
  EXPECT_STREQ(value, "19");
  EXPECT_EQ(EngTPP_IsSTRMAP_Search_TPPDict(value, "state", 'F', 'I', &tpp_cache_), 1);
  EXPECT_STREQ(value, "7");
  EXPECT_EQ(EngTPP_IsSTRMAP_Search_TPPDict(value, "state", 'A', 'I', &tpp_cache_), 0);
  EXPECT_STREQ(value, "");
  EXPECT_EQ(EngTPP_IsSTRMAP_Search_TPPDict(value, "", 'G', 'I', &tpp_cache_), 0);
  EXPECT_EQ(EngTPP_IsSTRMAP_Search_TPPDict(value, "absent", 'G', 'I', &tpp_cache_), 0);
}

TEST(HandleUnknownWords, FixedGuesses) {
  struct Case {
    const char* word;
    std::string entries;
  };
  auto entry = [](uint8_t handle, const char* weight) {
    std::string text = "T";
    text.push_back(static_cast<char>(handle + 1));
    text.append(weight);
    return text;
  };
  const std::string separator(1, static_cast<char>(0xFF));
  const Case cases[] = {
      {"1990", entry(kPosCD, "1") + separator + entry(kPosJJ, "1")},
      {"1990s", entry(kPosNNS, "1") + separator + entry(kPosCD, "1")},
      {"Smith", entry(kPosNNP, "2") + separator + entry(kPosNN, "1")},
      {"IBM", entry(kPosNNP, "10") + separator + entry(kPosNN, "1")},
      {"thing", entry(kPosNNP, "1") + separator + entry(kPosNN, "1")},
  };
  for (const Case& c : cases) {
    char out[kHandleUnkSize];
    EXPECT_EQ(HandleUnk(c.word, out), 1);
    EXPECT_EQ(std::string(out), c.entries) << c.word;
  }
}

}  // namespace
}  // namespace qx::test::eng::analysis_test

namespace qx::test::eng::analysis_test {
namespace {

// Data at the edges of the records: a word list longer than one byte counts,
// and a homograph whose groups of tags do not all fit a node's POS list.
class RecordLimits : public AnalyserSuite {
 protected:
  static void SetUpTestSuite() {
    tools::EngAnalysisData data = tools::FixtureEngAnalysisData();
    for (int i = 0; i < 300; ++i) {
      char word[8];
      std::snprintf(word, sizeof word, "w%03d", i);
      data.word_list += std::string(word) + "\n";
    }
    const std::string tags = "NN NNS JJ RB VB VBD VBG VBN VBP VBZ IN FW";
    data.dictionary += "many\t" + tags + " : AA1 ; " + tags + " : B AA1 ; " + tags + " : K AA1\n";
    LoadData(data);
  }
};

TEST_F(RecordLimits, WordListIndexesFitOneByte) {
  // Four fixture words sort before "w000" ("what" after "w299"): "w250" is entry 254.
  std::vector<EngTPPWord> words = Sentence("w250 w251 w299 what");
  Analyse(words);
  EXPECT_EQ(words[0].word_list_index, 255);
  EXPECT_EQ(words[1].word_list_index, 0);  // index + 1 would not fit its byte
  EXPECT_EQ(words[2].word_list_index, 0);
  EXPECT_EQ(words[3].word_list_index, 0);
}

TEST_F(RecordLimits, NodePosListKeepsItsEndMark) {
  std::vector<EngTPPWord> words = Sentence("the many");
  Analyse(words);
  const EtaMorphNode& node = tagger_->nodes[1];
  EXPECT_EQ(node.pron_count, 3);
  bool ended = false;
  for (const uint8_t handle : node.pos_list) ended = ended || handle == kPosListEnd;
  EXPECT_TRUE(ended);
  const EtaPronResult* result = Result("many");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Names(result->pron), "AA1");
}

}  // namespace
}  // namespace qx::test::eng::analysis_test
