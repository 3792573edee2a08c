// French break index, schwa and syllables on hand-written sentences: the
// boundary symbols from the text, the markup and the break tree; the schwa
// between words; the phones copied into the word records; the syllables; the
// phrase length guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfr/cfr_call_fixture.h"

namespace qx::test::cfr::break_index_test {
namespace {

using qx::cfr::GetSyllableMap;
using qx::cfr::IsSchwaContext;

const WordSpec kIl{"il", "IL1"};
const WordSpec kVient{"vient", "V J EN1"};

TEST(FrenchBreakIndex, SymbolsFromTheTextBoundaries) {
  struct Case {
    const char* what;
    std::vector<WordSpec> words;
    std::string symbols;
  };
  // The symbols hold one letter a word, for the boundary after it: 'i' runs on into the next word,
  // 'g' closes a phrase inside the sentence, and the last word takes 'f' or 'j'.
  const Case cases[] = {
      {"a statement", {kIl, {"vient", "V J EN1", kBoundaryPeriod}}, "if"},
      {"a question ends with j", {kIl, {"vient", "V J EN1", kBoundaryQuestion}}, "ij"},
      {"an exclamation ends with f", {kIl, {"vient", "V J EN1", kBoundaryExclamation}}, "if"},
      {"a comma", {{"oui", "W I1", kBoundaryComma}, {"non", "N ON1", kBoundaryPeriod}}, "gf"},
  };
  for (const Case& c : cases) {
    CfrCall call;
    call.SetWords(c.words);
    ASSERT_EQ(call.Predict(), 1) << c.what;
    EXPECT_EQ(call.Symbols(), c.symbols) << c.what;
    // A 'g' closes a phrase before the sentence ends, so "gf" counts two phrases and the other
    // cases one.
    EXPECT_EQ(call.core().phrase_count, c.symbols == "gf" ? 2 : 1) << c.what;
  }
  // The sentence type is checked without a Predict, so SetWords alone derives it from the last
  // word's boundary, and each new call replaces the type the one before it left.
  CfrCall call;
  call.SetWords({kIl, kVient});
  call.SetWords({kIl, {"vient", "V J EN1", kBoundaryExclamation}});
  EXPECT_EQ(call.core().type, kSentenceExclamation);
  call.SetWords({kIl, {"vient", "V J EN1", kBoundaryQuestion}});
  EXPECT_EQ(call.core().type, kSentenceYesNoQuestion);
  call.SetWords({kIl, {"vient", "V J EN1", kBoundaryPeriod}});
  EXPECT_EQ(call.core().type, kSentenceStatement);
}

TEST(FrenchBreakIndex, MarkupBreaksAndPauses) {
  {
    // A level-0 break after a word with a comma joins the words; the post
    // rules leave the word alone.
    CfrCall call;
    call.SetWords({{"oui", "W I1", kBoundaryComma, false, 5}, {"non", "N ON1", kBoundaryPeriod}});
    // A comma between these two words gave "gf" in the test above. The markup level outranks it
    // here, so the first symbol falls back to 'i' and the sentence stays one phrase.
    call.call()->word_prosody.breaks[0] = 0;
    ASSERT_EQ(call.Predict(), 1);
    EXPECT_EQ(call.Symbols(), "if");
    EXPECT_EQ(call.word(0).break_flag, 1);
  }
  {
    // The preprocessor's default pause: 100 ms before the next word and 'g'.
    CfrCall call;
    WordSpec first = kIl;
    // The value -2 is no length but a request for the default, which becomes 100 ms. A pause is
    // stored at the index of the word it comes before, so the first word's pause is read from slot
    // 1.
    first.pause = -2;
    call.SetWords({first, kVient});
    ASSERT_EQ(call.Predict(), 1);
    EXPECT_EQ(call.call()->word_prosody.pause[1], 100);
    EXPECT_EQ(call.Symbols(), "gf");
  }
  {
    // A pause of the word itself; the last word's markup level 1 gives 'g'.
    CfrCall call;
    WordSpec first = kIl;
    // A positive pause is kept as given instead of being replaced by the default, and it too
    // breaks the phrase with a 'g' after the first word.
    first.pause = 250;
    call.SetWords({first, kVient});
    call.call()->word_prosody.breaks[1] = 1;
    ASSERT_EQ(call.Predict(), 1);
    EXPECT_EQ(call.call()->word_prosody.pause[1], 250);
    EXPECT_EQ(call.Symbols(), "gg");
  }
}

TEST(FrenchBreakIndex, EtAfterAHighScoreAndLiaison) {
  const WordSpec et{"et", "E1"};
  struct Case {
    int score;
    uint16_t liaison;
    std::string symbols;
    WordSpec first{"vient", "V J EN1"};
    WordSpec last{"moi", "M W A1", kBoundaryPeriod};
  };
  // The "et" inside a number joins it: no break splits "vingt et un".
  const WordSpec vingt{"vingt", "V EN1 T"};
  const WordSpec un{"un", "UN1", kBoundaryPeriod};
  // The first symbol is the break before "et". It becomes 'h' only for a score strictly above 500
  // (501 does, 500 does not), with no liaison on the word before. The number rule needs a number
  // on both sides: "vingt et un" stays joined, but "vingt et moi" still breaks.
  for (const Case& c : {Case{600, 0, "hif"}, Case{501, 0, "hif"}, Case{500, 0, "iif"}, Case{600, 76, "iif"},
                        Case{600, 0, "iif", vingt, un}, Case{600, 0, "hif", vingt}}) {
    CfrCall call;
    // The constant tree gives one answer whatever it is asked, so the case alone fixes the score
    // and the rules around the tree can be tested apart from it.
    call.SetBreakTree(ConstantTree(11, c.score));
    WordSpec first = c.first;
    first.liaison = c.liaison;
    call.SetWords({first, et, c.last});
    ASSERT_EQ(call.Predict(), 1);
    EXPECT_EQ(call.Symbols(), c.symbols) << c.first.text << " " << c.score << " " << c.liaison;
    // The score is stored as the tree gave it even where the symbol stays 'i': the liaison and the
    // number rule overrule the break, not the score.
    EXPECT_EQ(call.french().words[0].break_score, c.score);
  }
}

TEST(FrenchBreakIndex, SchwaBetweenWords) {
  const WordSpec quatre{"quatre", "K A1 T RH"};
  const WordSpec vingts{"vingts", "V EN1", kBoundaryPeriod};
  const WordSpec amis{"amis", "A0 M I1", kBoundaryPeriod};
  struct Case {
    const char* what;
    WordSpec first;
    int tree;
    bool schwa;
    // The pointer refers to a constant declared above, which outlives the table of cases.
    const WordSpec* next = nullptr;  // "vingts" when null
  };
  WordSpec capital = quatre;
  capital.text = "Quatre";
  WordSpec english{"part", "P AA1 R T", kBoundaryNone, true};
  WordSpec english_in_french_phones{"make", "M E1 J K"};
  english_in_french_phones.english_word = true;
  // Most cases set the tree to 600, a clear yes, so a false there comes from a check on spelling,
  // phones or the next word that overrules it. The first case is the reverse: the tree says no at
  // 100, yet the fixed pair brings the schwa. A capital misses that pair, so its result follows
  // the tree both ways.
  const Case cases[] = {
      {"quatre vingts whatever the tree says", quatre, 100, true},
      {"a capital goes to the tree: no", capital, 100, false},
      {"a capital goes to the tree: yes", capital, 600, true},
      {"a tree answer of 501", {"porte", "P AO1 RH T"}, 501, true},
      {"a tree answer of 500", {"porte", "P AO1 RH T"}, 500, false},
      {"a word ending in a vowel", {"ami", "A1 M I1"}, 600, false},
      {"an English word", english, 600, false},
      {"an English word in French phones, its e silent", english_in_french_phones, 600, false},
      // Only a written mute e brings the schwa out.
      {"a plural in -es", {"textes", "T EH1 K S T"}, 600, true},
      {"an -es whose s is said", {"iptables", "I0 P E0 T E1 J B OE0 L Z"}, 600, false},
      {"an -es after a letter said s", {"diverses", "D I0 V EH1 RH S"}, 600, true},
      {"a verb in -ent", {"existent", "EH0 G Z I1 S T"}, 600, true},
      {"a name whose -ent is said", {"Kent", "K EH1 N T"}, 600, false},
      {"no e after the sounded consonants", {"Lisp", "L I1 S P"}, 600, false},
      {"no e after a sounded t", {"l'est", "L EH1 S T"}, 600, false},
      {"an s after the e is no -es", {"parcs", "P A1 RH K"}, 600, false},
      {"an English long vowel before the last consonant", {"Nike", "N A1 J K"}, 600, false},
      {"an English affricate at the end", {"George", "JH AO1 RH JH"}, 600, false},
      {"the French zh at the end", {"page", "P A1 ZH"}, 600, true},
      // Before a vowel the final e stays silent, whatever the tree says.
      {"quatre before a vowel", quatre, 600, false, &amis},
      {"porte before a vowel", {"porte", "P AO1 RH T"}, 600, false, &amis},
  };
  for (const Case& c : cases) {
    CfrCall call;
    call.SetSchwaTree(ConstantTree(5, c.tree));
    call.SetWords({c.first, c.next != nullptr ? *c.next : vingts});
    ASSERT_EQ(call.Predict(), 1) << c.what;
    const std::string phones = call.Phones(0);
    // The schwa shows as "AQ0" at the end of the first word's phones. The size test comes first
    // because the subtraction would wrap round on a shorter string.
    EXPECT_EQ(phones.size() >= 3 && phones.substr(phones.size() - 3) == "AQ0", c.schwa) << c.what << ": " << phones;
  }
  // The pair is matched with its case, so "Dame" fails where "dame" passes, and a null next word,
  // as at the end of a sentence, gives 0.
  EXPECT_EQ(IsSchwaContext("quatre", "vingt"), 1);
  EXPECT_EQ(IsSchwaContext("notre", "dame"), 1);
  EXPECT_EQ(IsSchwaContext("notre", "Dame"), 0);
  EXPECT_EQ(IsSchwaContext("quatre", nullptr), 0);
}

TEST(FrenchBreakIndex, NoSchwaPastSixtyThreePhones) {
  for (const int n : {63, 64, 65}) {
    std::string pron;
    for (int i = 0; i < n; ++i) pron += i % 2 == 0 ? "T " : "RH ";
    CfrCall call;
    call.SetSchwaTree(ConstantTree(5, 600));
    call.SetWords({{"longue", pron}, {"mot", "M O1", kBoundaryPeriod}});
    ASSERT_EQ(call.Predict(), 1) << n;
    // A word record takes at most 64 phones. With 63 the schwa fills the last place, with 64 there
    // is no room for it, and 65 are cut to 64.
    EXPECT_EQ(call.word(0).phone_count, n == 63 ? 64 : std::min(n, 64)) << n;
  }
}

TEST(FrenchBreakIndex, PhonesLinksAndSyllables) {
  CfrCall call;
  // A spelled word with word breaks, a hyphenated word, a two-syllable word.
  call.SetWords({{"abc", "A1 # B E1 # S E1"},
                 {"peut-on", "P EU1 - T ON1"},
                 {"patrie", "P A1 T RH I1", kBoundaryPeriod}});
  ASSERT_EQ(call.Predict(), 1);
  const ::SynthWord& abc = call.word(0);
  EXPECT_EQ(call.Phones(0), "A1 B E1 S E1");
  // The "#" signs are not phones; each leaves a '1' on the phone before it. In "A1 # B E1 # S E1"
  // those are phones 0 and 2, hence 10100. The hyphen of "peut-on" likewise marks phone 1, the EU1
  // before it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(abc.link_marks), 5), "1010" "0");
  EXPECT_EQ(abc.syllable_count, 3);
  EXPECT_EQ(call.word(1).link_marks[1], kLinkJoin);
  EXPECT_EQ(call.word(1).syllable_count, 2);
  const ::SynthWord& patrie = call.word(2);
  // This must hold before the checks below read the second syllable.
  ASSERT_EQ(patrie.syllable_count, 2);
  EXPECT_EQ(patrie.syllables[0].phone_count, 2) << "P A1";
  EXPECT_EQ(patrie.syllables[1].phone_count, 3) << "T RH I1: T may precede the liquid";
  EXPECT_EQ(patrie.syllables[1].first_phone, 2);
  EXPECT_EQ(patrie.syllables[0].shape, 1);
  EXPECT_EQ(patrie.syllables[1].position, kPositionLast);
  // There is one role byte a phone: 2 on the vowels A1 and I1, 1 on the consonants P, T and RH.
  EXPECT_EQ(std::string(patrie.roles, patrie.roles + 5), std::string("\1\2\1\1\2"));
}

TEST(FrenchBreakIndex, SyllableMaps) {
  struct Case {
    const char* pron;
    int vowels;
    std::vector<uint8_t> map;
  };
  // Each phone gets the number of its syllable. Between vowels, "R T" is split, with R closing the
  // first syllable, while "T RH" and "B L W" go whole to the next one. Two vowels in a row make
  // two syllables, and a final consonant stays with the last vowel.
  const Case cases[] = {
      {"P A1 R T I1", 2, {0, 0, 0, 1, 1}},
      {"P A1 T RH I1", 2, {0, 0, 1, 1, 1}},
      {"A1 I1", 2, {0, 1}},
      {"P A1 W I1", 2, {0, 0, 1, 1}},
      {"A1 B L W I1 S", 2, {0, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const std::string pron = Pron(c.pron);
    std::vector<uint8_t> map(pron.size());
    // The last argument is the number given to the first syllable, so the map comes back counted
    // from 3. The loop below takes the 3 off again to compare it with the table.
    GetSyllableMap(reinterpret_cast<const uint8_t*>(pron.data()), static_cast<int32_t>(pron.size()), c.vowels,
                   map.data(), 3);
    for (uint8_t& m : map) m = static_cast<uint8_t>(m - 3);
    EXPECT_EQ(map, c.map) << c.pron;
  }
}

TEST(FrenchBreakIndex, EnglishCodesAreRaisedInTheRecordOnly) {
  CfrCall call;
  call.SetWords({{"stop", "S T AA1 P", kBoundaryPeriod, true}});
  // This is a copy, taken before Predict, so that a change made in place to the preprocessor's
  // word would show. Such a change would also make the second pass raise codes already raised.
  const std::string before(reinterpret_cast<const char*>(call.tpp().words[0].pron));
  ASSERT_EQ(call.Predict(), 1);
  EXPECT_EQ(call.Phones(0), "s t aa1 p");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(call.tpp().words[0].pron)), before)
      << "the preprocessor's word keeps its English codes";
  // A second pass over the same words raises them once again, from the source.
  ASSERT_EQ(call.Predict(), 1);
  EXPECT_EQ(call.Phones(0), "s t aa1 p");
  EXPECT_GE(call.word(0).syllable_count, 1);
}

TEST(FrenchBreakIndex, AWordWithoutPhonesIsLeftOutNotTheSentence) {
  CfrCall call;
  call.SetWords({kIl, {"???", ""}, {"vient", "V J EN1", kBoundaryPeriod}});
  ASSERT_EQ(call.Predict(), 1);
  // The record without phones is removed and the later ones move up, so "vient" is found at index
  // 1. The symbols then read as if the two words had stood side by side.
  ASSERT_EQ(call.core().word_count, 2);
  EXPECT_STREQ(call.word(0).text, "il");
  EXPECT_STREQ(call.word(1).text, "vient");
  EXPECT_EQ(call.Symbols(), "if");
  // A sentence of such words alone has nothing to speak.
  CfrCall empty;
  empty.SetWords({{"???", ""}});
  EXPECT_EQ(empty.Predict(), 0);
}

TEST(FrenchBreakIndex, PhraseLengthGuard) {
  // Twice 60 phones a word: the ninth word would pass 1000.
  std::string pron;
  for (int i = 0; i < 30; ++i) pron += "T A1 ";
  // Only the last word gets a boundary, so a 'g' inside the sentence can come from the length
  // guard alone. Eight words count 8 x 120 = 960 and a ninth would make 1080. The count then
  // starts afresh, and the four words left reach only 480, so no second 'g' follows.
  std::vector<WordSpec> words(12, WordSpec{"mot", pron});
  words.back().boundary = kBoundaryPeriod;
  CfrCall call;
  call.SetWords(words);
  ASSERT_EQ(call.Predict(), 1);
  EXPECT_EQ(call.Symbols(), "iiiiiiigiiif") << "a g after the eighth word";
  EXPECT_EQ(call.core().phrase_count, 2);
}

}  // namespace
}  // namespace qx::test::cfr::break_index_test
