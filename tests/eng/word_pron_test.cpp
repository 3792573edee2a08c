// Word pronunciation from the dictionary and its rules: the reading for a
// part of speech, stem and verb look-ups, the window searches, suffixes,
// apostrophes, linked words, spelling and mixed case, on the fixture data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "lang/common/table_search.h"
#include "lang/eng/analysis/pron_lookup.h"
#include "lang/eng/analysis/spell_out.h"
#include "lang/eng/analysis/split_words.h"
#include "lang/eng/analysis/suffix.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_parts.h"

namespace qx::test::eng::word_pron_test {
namespace {

// A routine's reading of a word: phone names and flag letters, or "-" for 0.
using Reader = int32_t (*)(uint8_t*, const char*, uint16_t*, EngTaggerStruct*);

// The tests share the inherited tagger_, whose word lists SetResults overwrites, so a test that
// depends on neighbouring words has to set them itself first. The look-up tests use only its cache
// of the fixture dictionary.
class WordPron : public AnalyserSuite {
 protected:
  // Runs one reader on a zeroed buffer and zeroed flags, so nothing from an earlier word can show
  // up in the result. A reading comes back as "W AO1 K T /R": phone names, a blank, a slash and
  // the flag letters. The tables below compare against exactly that form.
  std::string Read(Reader reader, const char* word) {
    uint8_t pron[kEtaPronSize] = {};
    uint16_t flags = 0;
    if (reader(pron, word, &flags, tagger_) == 0) {
      EXPECT_EQ(pron[0], 0) << word << ": a refused word leaves no pronunciation";
      return "-";
    }
    return Names(pron) + " /" + FlagLetters(flags);
  }
  // Fills the result list with texts (for the window and neighbour tests).
  void SetResults(const std::vector<std::string>& texts) {
    // The same texts go into two lists because the searches differ in what they read:
    // ETA_BinSearchClueTable takes the results, ETA_BinSearchTable the nodes. Both counts must
    // match the texts, or a search would see words of an earlier case.
    tagger_->results.count = static_cast<int16_t>(texts.size());
    // The nodes are reserved before the loop writes to them. ASSERT_EQ returns from the enclosing
    // function on failure, so this helper has to stay void.
    ASSERT_EQ(ReserveTaggerNodes(tagger_, static_cast<int32_t>(texts.size())), 1);
    for (size_t i = 0; i < texts.size(); ++i) {
      EtaPronResult& result = tagger_->results.items[i];
      // Resetting the whole entry clears the pronunciation and flags that an earlier sentence may
      // have left at this index.
      result = EtaPronResult{};
      result.word_index = static_cast<uint16_t>(i);
      EtaCopy(result.text, kEtaTextSize, texts[i]);
      EtaCopy(tagger_->nodes[i].text, kEtaTextSize, texts[i]);
    }
    tagger_->node_count = static_cast<int16_t>(texts.size());
  }
};

TEST_F(WordPron, PronunciationForAPartOfSpeech) {
  // A dictionary entry with two readings: prons[i] belongs to the tags in pos[i], and each tag
  // list ends with kPosListEnd. The sizeof copies below carry that end mark along.
  TaggerDicData value{};
  value.count = 2;
  EtaCopy(value.prons[0], kEtaPronSize, Pron("N N"));
  EtaCopy(value.prons[1], kEtaPronSize, Pron("V B"));
  const uint8_t nn[] = {kPosNN, kPosListEnd};
  const uint8_t vb[] = {kPosVB, kPosListEnd};
  const uint8_t null_tag[] = {kPosNULL, kPosListEnd};
  std::memcpy(value.pos[0], nn, sizeof nn);
  std::memcpy(value.pos[1], vb, sizeof vb);
  uint8_t pron[kEtaPronSize];
  EXPECT_EQ(Names(GetRoughPron(pron, kPosVBP, &value)), "V B");  // VB serves VBP
  EXPECT_EQ(Names(GetRoughPron(pron, kPosJJ, &value)), "N N");   // no match, no NULL: the first
  // Only the tags of the second reading change, yet the same JJ query moves from "N N" to "V B". A
  // reading tagged NULL therefore comes before the fallback to the first one.
  std::memcpy(value.pos[1], null_tag, sizeof null_tag);
  EXPECT_EQ(Names(GetRoughPron(pron, kPosJJ, &value)), "V B");  // the NULL reading
  // Both pronunciations are still stored in the entry; the count alone makes it empty, and the
  // result has no phones.
  value.count = 0;
  EXPECT_EQ(Names(GetRoughPron(pron, kPosNN, &value)), "");

  // The tag picks the reading: "read" as VBD has EH1, while Eng_Tagger_GetPron below, which takes
  // no tag, gives IY1 for the same word. Both report 1 for a reading and -1 for none, so a caller
  // can't test the result for non-zero.
  EXPECT_EQ(Eng_Tagger_GetWordPron("read", kPosVBD, pron, &tagger_->cache), 1);
  EXPECT_EQ(Names(pron), "R EH1 D");
  EXPECT_EQ(Eng_Tagger_GetWordPron("zebedee", kPosNN, pron, &tagger_->cache), -1);
  EXPECT_EQ(Eng_Tagger_GetWordPron("IBM", kPosNN, pron, &tagger_->cache), -1);  // listed without a pronunciation
  EXPECT_EQ(Eng_Tagger_GetPron("read", pron, &tagger_->cache), 1);
  EXPECT_EQ(Names(pron), "R IY1 D");
  EXPECT_EQ(Eng_Tagger_GetPron("zork", pron, &tagger_->cache), 1);  // marked for letter-to-sound
  EXPECT_EQ(Names(pron), "Z AA1 R K");
  EXPECT_EQ(Eng_Tagger_GetPron("IBM", pron, &tagger_->cache), -1);
}

TEST_F(WordPron, StemAndVerbLookUps) {
  uint8_t pron[kEtaPronSize];
  EXPECT_TRUE(StemLookup(pron, "zork", &tagger_->cache));  // flag 128: letter-to-sound
  EXPECT_EQ(Names(pron), "Z AA1 R K");
  EXPECT_FALSE(VerbLookup(pron, "zork", &tagger_->cache));  // but never for the verb look-up
  EXPECT_TRUE(VerbLookup(pron, "read", &tagger_->cache));
  EXPECT_EQ(Names(pron), "R IY1 D");
  EXPECT_FALSE(StemLookup(pron, "", &tagger_->cache));
  // This text has 31 characters. Like the empty text above, it gives a plain false.
  EXPECT_FALSE(StemLookup(pron, "abcdefghijabcdefghijabcdefghijk", &tagger_->cache));  // longer than a word
}

TEST_F(WordPron, ClueWindows) {
  struct Case {
    std::vector<std::string> words;
    int32_t index;
    // The expected row is a position in the table, or -1 when no clue lies in the window. These
    // numbers follow the table's order, so a row inserted ahead of them shifts them all.
    int32_t row;  // in ETA_PAST_CLUE_TBL
  };
  // A clue of two words must match in full: "just now" is row 3, but "just then" gives -1 although
  // its first word agrees. The three phrases starting with "this" have rows 5, 6 and 7, so
  // stopping at the first of them would miss the others.
  const Case cases[] = {
      {{"I", "read", "it", "yesterday"}, 1, 8},
      {{"read", "it", "just", "now"}, 0, 3},
      {{"read", "it", "just", "then"}, 0, -1},
      {{"read", "it", "this", "evening"}, 0, 6},
      {{"read", "it", "this", "morning"}, 0, 7},  // every phrase of "this" is tried
      {{"read", "it", "this", "afternoon"}, 0, 5},
      {{"read"}, 0, -1},
  };
  for (const Case& c : cases) {
    SetResults(c.words);
    // Direction 'B' with size 20 looks ten words to each side, which covers these short sentences
    // completely. Only the words decide the outcome here, not the distance.
    EXPECT_EQ(ETA_BinSearchClueTable(&tagger_->results, c.index, 'B', 20, ETA_PAST_CLUE_TBL, ETA_PAST_CLUE_TBLLEN, 'I'),
              c.row)
        << c.words.back();
  }
  // "dus" is merely the beginning of the clue "dust", and a partial match must not count.
  SetResults({"dus", "lead"});
  EXPECT_EQ(ETA_BinSearchClueTable(&tagger_->results, 1, 'B', 10, ETA_LEAD_CLUE_TBL, ETA_LEAD_CLUE_TBLLEN, 'I'), -1);
  // The clue's row in the table.
  const int32_t dust = BinSearchStrTable(ETA_LEAD_CLUE_TBL, "dust", ETA_LEAD_CLUE_TBLLEN, 'I');
  // The same sentence is searched three times. 'I' matches "Dust" against "dust" where 'S' does
  // not, so 'S' respects case. The clue stands before "lead", so the search to the right finds
  // nothing.
  SetResults({"Dust", "lead"});
  EXPECT_EQ(ETA_BinSearchClueTable(&tagger_->results, 1, 'L', 10, ETA_LEAD_CLUE_TBL, ETA_LEAD_CLUE_TBLLEN, 'I'), dust);
  EXPECT_EQ(ETA_BinSearchClueTable(&tagger_->results, 1, 'L', 10, ETA_LEAD_CLUE_TBL, ETA_LEAD_CLUE_TBLLEN, 'S'), -1);
  EXPECT_EQ(ETA_BinSearchClueTable(&tagger_->results, 1, 'R', 10, ETA_LEAD_CLUE_TBL, ETA_LEAD_CLUE_TBLLEN, 'I'), -1);
  // The window of direction 'B' is half the size on each side.
  SetResults({"dust", "a", "b", "lead"});
  // "dust" is three words before "lead". Size 4 reaches two words to each side and misses it; size
  // 6 reaches three and finds it.
  EXPECT_EQ(ETA_BinSearchClueTable(&tagger_->results, 3, 'B', 4, ETA_LEAD_CLUE_TBL, ETA_LEAD_CLUE_TBLLEN, 'I'), -1);
  EXPECT_EQ(ETA_BinSearchClueTable(&tagger_->results, 3, 'B', 6, ETA_LEAD_CLUE_TBL, ETA_LEAD_CLUE_TBLLEN, 'I'), dust);
}

// Unlike the clue search, ETA_BinSearchTable returns a place among the nodes and not a table row.
// The arguments after the nodes are the index of the word, the number of nodes, the direction and
// the window size.
TEST_F(WordPron, NodeWindows) {
  SetResults({"he", "has", "dogged"});
  EXPECT_EQ(ETA_BinSearchTable(tagger_->nodes.get(), 2, 3, 'L', 3, ETA_HAVE_TBL, ETA_HAVE_TBLLEN, 'I'), 1);
  // "has not" is found as the phrase it is, ending at its second word.
  SetResults({"he", "has", "not", "dogged"});
  EXPECT_EQ(ETA_BinSearchTable(tagger_->nodes.get(), 3, 4, 'L', 3, ETA_HAVE_TBL, ETA_HAVE_TBLLEN, 'I'), 2);
  SetResults({"dogged", "has"});
  // Nothing precedes node 0, so a search to the left has an empty window and gives -1.
  EXPECT_EQ(ETA_BinSearchTable(tagger_->nodes.get(), 0, 2, 'L', 3, ETA_HAVE_TBL, ETA_HAVE_TBLLEN, 'I'), -1);
  // "has" is node 1, but the result is 0: the place is counted from the first node of the window,
  // which starts right after node 0. In the 'L' cases above the window reaches back to node 0, so
  // place and node index agree there.
  EXPECT_EQ(ETA_BinSearchTable(tagger_->nodes.get(), 0, 2, 'R', 3, ETA_HAVE_TBL, ETA_HAVE_TBLLEN, 'I'), 0);
  EXPECT_EQ(ETA_BinSearchTable(tagger_->nodes.get(), 0, 2, 'R', 0, ETA_HAVE_TBL, ETA_HAVE_TBLLEN, 'I'), -1);
  // Direction 'B' finds nothing here although the same word and size succeed with 'R'. It works
  // for the clue search above, so the two searches can't be swapped without checking the
  // direction.
  EXPECT_EQ(ETA_BinSearchTable(tagger_->nodes.get(), 0, 2, 'B', 3, ETA_HAVE_TBL, ETA_HAVE_TBLLEN, 'I'), -1);
}

TEST_F(WordPron, Suffixes) {
  struct Case {
    const char* word;
    const char* reading;
  };
  // The ending's sound follows the last sound of the stem: "needed" adds IH0 D after D, "walked" T
  // after K, "played" D after a vowel. The stem's spelling is restored first: a doubled letter is
  // undone in "stopped" and "running", a dropped e returned in "making", and i turned back to y in
  // "carried" and "cities".
  const Case cases[] = {
      {"happiness", "HH AE1 P IY0 N IH0 S /R"},
      {"friendliness", "F R EH1 N D L IY0 N IH0 S /R"},
      {"needed", "N IY1 D IH0 D /R"},
      {"walked", "W AO1 K T /R"},
      {"played", "P L EY1 D /R"},
      {"agreed", "-"},
      {"stopped", "S T AA1 P T /R"},
      {"carried", "K AE1 R IY0 D /R"},
      {"running", "R AH1 N IH0 NG /R"},
      {"making", "M EY1 K IH0 NG /R"},
      {"eating", "IY1 T IH0 NG /R"},
      {"quickly", "K W IH1 K L IY0 /R"},
      {"happily", "HH AE1 P AH0 L IY0 /R"},
      {"happiest", "HH AE1 P IY0 AH0 S T /R"},
      {"biggest", "B IH1 G IH0 S T /R"},
      {"boxes", "B AA1 K S IH0 Z /R"},
      {"horses", "HH AO1 R S IH0 Z /R"},
      {"cities", "S IH1 T IY0 Z /R"},
      {"heroes", "HH IH1 R OW0 Z /R"},
      {"books", "B UH1 K S /R"},
      {"games", "G EY1 M Z /R"},
      {"zorks", "Z AA1 R K S /R"},  // the stem read by letter-to-sound
      {"cats", "-"},                // four letters are never analysed
      {"glass", "-"},               // "glas" ends in a sibilant: no plural of it
      {"unknowns", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(GetPronByAnalSuffix, c.word), c.reading) << c.word;
  // Of these three, only the -isation form is read. "organise" gives 0 although it shares the
  // stem, and "ise" has no stem at all.
  EXPECT_EQ(Read(GetPronByAnalBritishSuffix, "organisation"), "AO2 R G AH0 N AH0 Z EY1 SH AH0 N /GR");
  EXPECT_EQ(Read(GetPronByAnalBritishSuffix, "organise"), "-");
  EXPECT_EQ(Read(GetPronByAnalBritishSuffix, "ise"), "-");
}

TEST_F(WordPron, Apostrophes) {
  struct Case {
    Reader reader;
    const char* word;
    const char* reading;
  };
  // GetPron4AposSuffix takes two arguments more than a Reader, so they are fixed here at 0 and -1.
  // The lambda must stay without captures, or it no longer converts to the function pointer in the
  // table.
  auto suffix = [](uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger) {
    return GetPron4AposSuffix(pron, word, 0, flags, tagger, -1);
  };
  // The suffix 'n gets a vowel only after a consonant: "rock'n" ends in K AH0 N, while "pa'n" adds
  // a bare N. "NASA'n" follows the same rule on its spelled letters, since the last one, EY1, ends
  // in a vowel. The suffix itself is matched in either case, as "rock'ER" shows.
  const Case cases[] = {
      {GetPron4AposEnding, "goin'", "G OW1 IH0 N /GR"},
      {GetPron4AposEnding, "lovin'", "L AH1 V IH0 N /GR"},
      {GetPron4AposEnding, "zork'", "Z AA1 R K /GR"},
      {GetPron4AposEnding, "bat'", "B AE1 T /RA"},
      {GetPron4AposEnding, "xkcd'", "EH1 K S # K EY1 # S IY1 # D IY1 /GRS"},
      {GetPron4AposEnding, "'", "-"},
      {GetPron4AposEnding, "going", "-"},
      {suffix, "rock'n", "R AA1 K AH0 N /GR"},
      {suffix, "pa'n", "P AA1 N /GR"},
      {suffix, "rock'ee", "R AA1 K IY0 /GR"},
      {suffix, "rock'ER", "R AA1 K ER0 /GR"},
      {suffix, "rock'ers", "R AA1 K ER0 Z /GR"},
      {suffix, "NASA'n", "EH1 N # EY1 # EH1 S # EY1 N /RS"},
      {suffix, "rock", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.reader, c.word), c.reading) << c.word;
  // Without a suffix, a pronunciation already there is kept.
  uint8_t pron[kEtaPronSize] = {Ph("AA1"), 0};
  uint16_t flags = 0;
  // The table above refuses this same "rock" because its buffer starts empty. Here the buffer
  // holds AA1, so the call succeeds.
  EXPECT_EQ(GetPron4AposSuffix(pron, "rock", 0, &flags, tagger_, -1), 1);
  EXPECT_EQ(flags, kPronByRule);
}

TEST_F(WordPron, LinkedWords) {
  struct Case {
    const char* word;
    int32_t hyphen;
    const char* reading;
  };
  // A hyphen at either end, or no link at all, is refused; a full stop links as a hyphen does.
  // Each piece is separated by "#", and a piece may depend on the next: "the" is DH IY0 before the
  // vowel of "end" and DH AH0 before the consonant of "day".
  const Case cases[] = {
      {"ex-wife", 0, "EH1 K S # W AY1 F /GRA"},
      {"-wife", 0, "-"},
      {"wife-", 0, "-"},
      {"wife", 0, "-"},
      {"a-b-c", 0, "EY1 # B IY1 # S IY1 /RS"},
      {"a-b-c", 1, "AH0 # B IY1 # S IY1 /RS"},  // the article after a hyphen
      {"the-end", 0, "DH IY0 # EH1 N D /GR"},
      {"the-day", 0, "DH AH0 # D EY1 /GR"},
      {"e.g", 0, "IY1 # JH IY1 /RS"},
      {"new--york", 0, "N UW1 # Y AO1 R K /GR"},  // an empty piece adds nothing
  };
  for (const Case& c : cases) {
    uint8_t pron[kEtaPronSize] = {};
    uint16_t flags = 0;
    // The hyphen argument has no place in the Reader type, so this loop calls the routine directly
    // and builds the same kind of text as Read.
    const int32_t read = GetPron4LinkedWord(pron, c.word, c.hyphen, &flags, tagger_, -1);
    EXPECT_EQ(read == 0 ? std::string("-") : Names(pron) + " /" + FlagLetters(flags), c.reading) << c.word;
  }
  // Pieces past 62 codes end the word: eight W's of seven phones fit in 63.
  uint8_t pron[kEtaPronSize] = {};
  uint16_t flags = 0;
  // Seven W's take 7 x 7 phones and 6 separators, 55 codes, so an eighth is still added: 55 + 1 +
  // 7 = 63. That is past 62, and the last two W's of the text are dropped while the call still
  // succeeds.
  ASSERT_EQ(GetPron4LinkedWord(pron, "w-w-w-w-w-w-w-w-w-w", 0, &flags, tagger_, -1), 1);
  EXPECT_EQ(EtaLength(pron, kEtaPronSize), 63);
  // The count is one more than the number of hyphens, so an empty text still counts as one piece.
  EXPECT_EQ(GetWordSplitCnt("w-w-w"), 3);
  EXPECT_EQ(GetWordSplitCnt(""), 1);
}

TEST_F(WordPron, SpelledWords) {
  struct Case {
    const char* word;
    const char* reading;
  };
  // A full stop or apostrophe leaves an extra separator, hence the double "#" in "A.B". A digit
  // behaves differently by place: before the letters it is passed over, as in "1AB", but after one
  // it ends the spelling, so "A1B" gives only the A.
  const Case cases[] = {
      {"ABC", "EY1 # B IY1 # S IY1"}, {"A.B", "EY1 # # B IY1"}, {"-A", "# EY1"}, {"A1B", "EY1"},
      {"1AB", "EY1 # B IY1"},         {"a'b", "EY1 # # B IY1"},  {"--", ""},      {"", ""},
  };
  for (const Case& c : cases) {
    uint8_t pron[kEtaPronSize] = {};
    uint16_t flags = 0;
    const int32_t count = GetPron4SpellOut(pron, c.word, &flags);
    EXPECT_EQ(Names(pron), c.reading) << c.word;
    // The return value is the number of codes written, separators included. At 0 the flags must
    // stay untouched, so a text of signs alone is not marked as spelled.
    EXPECT_EQ(count, EtaLength(pron, kEtaPronSize));
    EXPECT_EQ(flags, count > 0 ? kPronSpelled : 0) << c.word;
  }
  uint8_t pron[kEtaPronSize] = {};
  uint16_t flags = 0;
  EXPECT_LE(GetPron4SpellOut(pron, "WWWWWWWWWWWWWWWWWWWW", &flags), kSpellOutMaxCodes);
}

TEST_F(WordPron, WordsToSpell) {
  // Builds a dictionary entry from just the fields the cases vary. Without a pronunciation the
  // count stays 0; with one, a single phone is enough, since the cases ask only whether the word
  // has a reading.
  auto value = [](uint8_t type, bool pron, uint16_t flag64 = 0, uint16_t flag16 = 0, uint16_t flag128 = 0) {
    TaggerDicData data{};
    data.type = type;
    data.count = pron ? 1 : 0;
    if (pron) data.prons[0][0] = Ph("AA1");
    data.flags[kDictFlag64] = flag64;
    data.flags[kDictFlag16] = flag16;
    data.flags[kDictFlag128] = flag128;
    return data;
  };
  struct Case {
    std::vector<std::string> sentence;
    int32_t index;
    TaggerDicData value;
    int32_t caps;
    int32_t spell;
  };
  // Neighbouring rows mostly differ in one input, which shows what tips the decision. "NASA" is
  // spelled between small-letter words but not in an all-capital sentence, and "BA" is spelled
  // with the first flag set but not with the second.
  const Case cases[] = {
      {{"the", "NASA", "launch"}, 1, value('A', true), 0, 1},  // mixed context
      {{"THE", "NASA", "LAUNCH"}, 1, value('A', true), 0, 0},  // more than two letters
      {{"Lexus", "IS"}, 1, value('A', true), 0, 1},
      {{"this", "IS", "good"}, 1, value('A', true), 0, 0},      // an emphasis word that reads
      {{"THIS", "XYZ"}, 1, value(0, false), 0, 1},              // no vowel letter
      {{"THIS", "BAT"}, 1, value(0, false), 0, 0},              // letter-to-sound reads it
      {{"THIS", "BAT"}, 1, value(0, false, 1), 0, 0},
      {{"THIS", "BA"}, 1, value(0, false, 1), 0, 1},            // a named entity, too short to read
      {{"THIS", "BA"}, 1, value(0, false, 0, 1), 0, 0},
      {{"this", "BA"}, 1, value(0, false), 0, 1},               // mixed context
      {{"x"}, 0, value(0, false), 1, 1},                        // one character, caps check on
      {{"Wi"}, 0, value('E', false), 1, 0},
      {{"WI"}, 0, value('E', false), 1, 1},
      {{"Word"}, 0, value(0, false), 0, 0},
      // A small letter between two capitals: a body's initials, spelled
      // though the dictionary reads the letters as a word ("mod").
      {{"the", "MoD", "said"}, 1, value(0, true), 0, 1},
      {{"the", "Mod", "said"}, 1, value(0, true), 0, 0},
  };
  for (const Case& c : cases) {
    // The word is judged by the case of the words around it, so the sentence has to be in the
    // result list before the call.
    SetResults(c.sentence);
    EXPECT_EQ(IsSpellOutTarget(c.sentence[static_cast<size_t>(c.index)].c_str(), &tagger_->results, c.index, &c.value,
                               c.caps),
              c.spell)
        << c.sentence[static_cast<size_t>(c.index)] << " after " << c.sentence[0];
  }
}

// Capitals of a shape no English word has.
TEST(SpelledShape, CapitalsThatCannotBeAWord) {
  // Vowel letters alone do not make a word: "ACLU" and "UCLA" have two each and are still spelled,
  // while "NASA" and "FEMA" are not. A single letter is not reported as spelled either.
  const std::pair<const char*, bool> cases[] = {
      {"ACLU", true}, {"UKUI", true},  {"OGDI", true},  {"UUID", true},  {"LLVM", true}, {"UCLA", true},
      {"USPS", true}, {"AARP", true},  {"IVUA", true},  {"NASA", false}, {"FEMA", false}, {"UNICEF", false},
      {"YAML", false}, {"OSHA", false}, {"ECMA", false}, {"A", false},
  };
  for (const auto& [word, spelled] : cases) EXPECT_EQ(HasSpelledShape(word), spelled) << word;
}

TEST_F(WordPron, MixedCaseWords) {
  struct Split {
    const char* word;
    std::vector<std::string> pieces;
  };
  // In a run of capitals the last one goes with the small letters after it, so "HTMLParser" breaks
  // before the P. An 's stays with its word, but the bare apostrophe of "users'Guide" ends up in
  // neither piece.
  const Split splits[] = {
      {"HTMLParser", {"HTML", "Parser"}},
      {"eBook", {"e", "Book"}},
      {"John'sBook", {"John's", "Book"}},
      {"users'Guide", {"users", "Guide"}},
      {"Hello", {"Hello"}},
  };
  for (const Split& s : splits) {
    std::vector<std::string> pieces;
    const auto length = static_cast<int32_t>(std::strlen(s.word));
    // The loop has no step of its own: SplitWord4MixedWord moves position past the piece it cuts.
    // A call that left position unchanged would keep the loop running forever.
    for (int32_t position = 0; position < length;) {
      char piece[kEtaTextSize];
      SplitWord4MixedWord(piece, s.word, &position, length);
      pieces.emplace_back(piece);
    }
    EXPECT_EQ(pieces, s.pieces) << s.word;
  }
  struct Target {
    const char* word;
    int32_t target;
  };
  // Being a target does not promise a reading: "Hello" is one, yet GetPron4MixedCase refuses it
  // below because it has a single piece.
  const Target targets[] = {{"eBook", 1},     {"Hello", 1},       {"hello", 0},     {"McDonald", 0},
                            {"MacBook", 0},   {"e-Book", 0},      {"users'Guide", 1}, {"'sBook", 1},
                            {"John'Book", 0}, {"HTMLParser", 1}};
  for (const Target& t : targets) EXPECT_EQ(IsMixedCaseTarget(t.word), t.target) << t.word;

  // GetPron4MixedCase has one argument more than a Reader, and this lambda captures tagger_
  // through the fixture, so it can't be passed to Read.
  auto mixed = [&](const char* word) {
    uint8_t pron[kEtaPronSize] = {};
    uint16_t flags = 0;
    if (GetPron4MixedCase(pron, word, &flags, tagger_, -1) == 0) return std::string("-");
    return Names(pron) + " /" + FlagLetters(flags);
  };
  EXPECT_EQ(mixed("eBook"), "IY1 # B UH1 K /GRS");
  EXPECT_EQ(mixed("GoingHome"), "G OW1 IH0 NG # HH AA1 M /GRA");
  EXPECT_EQ(mixed("Hello"), "-");   // one piece
  EXPECT_EQ(mixed("XyzAbc"), "-");  // no piece known
  // Two or three capitals beside another piece are an initialism, spelled;
  // capitals before a word in small letters keep their last capital.
  EXPECT_EQ(mixed("XyzVM"), "K S IY0 Z # V IY1 # EH1 M /RAS");
  EXPECT_EQ(mixed("RRDbook"), "AA1 R # AA1 R # D IY1 # B UH1 K /GRS");
}

TEST(WordParts, AmericanSpellings) {
  // The American spelling a British one is looked up by; none for a word
  // with no British sign, a name or an ending ae.
  const std::pair<const char*, const char*> cases[] = {
      {"colour", "color"},         {"organised", "organized"},   {"theatre", "theater"},
      {"manoeuvre", "maneuver"},   {"manoeuvred", "maneuvered"}, {"manoeuvring", "maneuvering"},
      {"paediatric", "pediatric"}, {"oestrogen", "estrogen"},     {"diarrhoea", "diarrhea"},
      {"toe", ""},                 {"Raeburn", ""},               {"algae", ""},
  };
  // An empty expectation means the routine must return false; the buffer's content is not looked
  // at then. "manoeuvre" shows that one word can need two changes, oeu to eu and the final re to
  // er.
  for (const auto& [british, american] : cases) {
    char out[kEtaTextSize] = {};
    const bool found = AmericanSpelling(british, out);
    EXPECT_EQ(found ? std::string(out) : std::string(), american) << british;
  }
}

TEST_F(WordPron, NetworkParts) {
  struct Case {
    const char* text;
    const char* pron;
    uint8_t dict_type;
    uint8_t class1;
    uint8_t class2;
    int32_t handled;
    const char* reading;
  };
  // The classes decide how the same text is treated: "bat" is spelled under 'M' but read as a word
  // under 'I'. With dictionary type 'A' it is spelled even though a pronunciation is supplied. An
  // unexpected letter in either class leaves the part unhandled.
  const Case cases[] = {
      {"www", "", 0, 'E', 'S', 1, "D AH1 B AH0 L Y UW0 # D AH1 B AH0 L Y UW0 # D AH1 B AH0 L Y UW0 /S"},
      {"mail", "M EY1 L", 0, 'E', 'C', 1, "M EY1 L /G"},
      {"bat", "", 0, 'M', 'C', 1, "B IY1 # EY1 # T IY1 /S"},  // no letter-to-sound mark: spelled
      {"bat", "", 0, 'I', 'C', 1, "B AE1 T /A"},
      {"bat", "B AE1 T", 'A', 'I', 'C', 1, "B IY1 # EY1 # T IY1 /S"},
      {"bat", "", 0, 'X', 'C', 0, ""},
      {"bat", "", 0, 'E', 'D', 0, ""},
  };
  for (const Case& c : cases) {
    EtaPronResult result{};
    EtaCopy(result.text, kEtaTextSize, c.text);
    EtaCopy(result.pron, kEtaPronSize, Pron(c.pron));
    EXPECT_EQ(GetPron4Net(&result, c.dict_type, c.class1, c.class2), c.handled) << c.text << c.class1 << c.class2;
    // For an unhandled part only the return value is checked, so the empty readings in the table
    // are never compared.
    if (c.handled == 1) {
      EXPECT_EQ(Names(result.pron) + " /" + FlagLetters(result.flags), c.reading) << c.text << c.class1;
    }
  }
}

// A dictionary with long pronunciations: endings that would pass 65 codes
// are refused rather than cut.
class LongStems : public AnalyserSuite {
 protected:
  // Runs once before the tests of this suite and loads the fixture data with three stems added, so
  // the other suites' dictionary lines remain available here.
  static void SetUpTestSuite() {
    tools::EngAnalysisData data = tools::FixtureEngAnalysisData();
    std::string sixty_two;
    std::string sixty_five;
    for (int i = 0; i < 62; ++i) sixty_two += " AA1";
    for (int i = 0; i < 65; ++i) sixty_five += " AA1";
    // Each line is the word, a tab and its phones. The stems have 62, 63 and 65 codes: "longb"
    // puts a B before the 62, and the blank that starts the repeated part separates the two.
    data.dictionary += "longa\t" + sixty_two + "\nlongb\tB" + sixty_two + "\nlongc\t" + sixty_five + "\n";
    LoadData(data);
  }
};

TEST_F(LongStems, EndingsStayWithinThePronunciation) {
  uint8_t pron[kEtaPronSize];
  uint16_t flags = 0;
  // 62 codes plus N IH0 S make exactly 65, the longest result that is still accepted.
  ASSERT_EQ(GetPronByAnalSuffix(pron, "longaness", &flags, tagger_), 1);
  EXPECT_EQ(EtaLength(pron, kEtaPronSize), 65);
  EXPECT_EQ(GetPronByAnalSuffix(pron, "longbness", &flags, tagger_), 0);  // 63 + 3 phones
  // The buffer held 65 codes from the call before, so this shows that a refusal clears it.
  EXPECT_EQ(pron[0], 0);
  // The stem fills all 65 codes by itself, so even the single phone of a plural no longer fits.
  EXPECT_EQ(GetPronByAnalSuffix(pron, "longcs", &flags, tagger_), 0);
  EXPECT_EQ(GetPronByAnalSuffix(pron, "longbment", &flags, tagger_), 0);
}

}  // namespace
}  // namespace qx::test::eng::word_pron_test
