// The pronunciation pass over sentences: given pronunciations, spelled words,
// dictionary words with their plurals (French and English), the rules for
// the rest; and spelling letter by letter.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "cfr_fixture.h"
#include "lang/cfr/analysis/accents.h"
#include "lang/cfr/analysis/english_letters.h"
#include "lang/cfr/analysis/word_pron.h"
#include "lib/data_seal.h"
#include "lib/tree_writer.h"
#include "support/temp_dir.h"

namespace qx::test::cfr::word_pron_test {
namespace {

std::string SourceLetters(uint16_t flags) {
  char out[8];
  GetPronTypeString(flags, out);
  return out;
}

std::string Spelled(const std::string& word) {
  uint8_t pron[kCfrPronSize];
  std::memset(pron, 0xEE, sizeof pron);
  GetPron4SpellOut(pron, word.c_str());
  return Names(pron);
}

size_t SpelledLength(const std::string& word) {
  uint8_t pron[kCfrPronSize];
  GetPron4SpellOut(pron, word.c_str());
  return std::strlen(reinterpret_cast<const char*>(pron));
}

TEST(FrenchSpelling, TablesHoldTheLettersAndNumberWords) {
  for (int i = 0; i + 1 < CTA_NUMBER_TBLLEN; ++i) {
    EXPECT_LT(zr_strcasecmp(CTA_NUMBER_TBL[i], CTA_NUMBER_TBL[i + 1]), 0) << CTA_NUMBER_TBL[i];
  }
  for (const AlphabetPhone& letter : AlphabetPhoneTbl) {
    EXPECT_GE(letter.count, 1);
    EXPECT_LE(letter.count, 8);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(letter.phones)), letter.count);
  }
}

TEST(FrenchSpelling, SpellsLettersBetweenWordBreaks) {
  struct Case {
    const char* word;
    const char* phones;
  } const cases[] = {
      {"brrr", "B E0 # EHL0 RH # EHL0 RH # EHL0 RH"},
      {"l.a.b", "EH0 L # AA0 # B E0"},
      {"ab1c", "AA0 # B E0"},
      {"-abc", "AA0 # B E0 # S E0"},
      {"a_b-c'd", "AA0 # B E0 # S E0 # D E0"},
      {"a..b", "AA0"},
      {"\xC9t\xE9", "AX0 # T E0 # AX0"},       // accents folded
      {"\xE9", "E1"},                         // a lone \xE9 named by its closed e
      {"\xC9", "E1"},
      {"c\x9C", "S E0 # O0 # AX0"},            // œ spelled as two letters
      {"a\xDF" "b", "AA0 # B E0"},             // ß has no spelling and no break of its own
      {"\xDF" "a", "AA0"},
      {"x", "I0 K S"},
      {"123", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Spelled(c.word), c.phones) << c.word;
}

TEST(FrenchSpelling, LigaturesSpellTwoLettersEach) {
  // 16 æ are 32 letters: 32 phones and 31 breaks.
  const std::string ligatures(16, '\xE6');
  EXPECT_EQ(SpelledLength(ligatures), 63u);
  // The spelling stops at 64 codes (y has five phones), and a break is not
  // written at 63 (w has seven).
  EXPECT_EQ(SpelledLength(std::string(29, 'y')), 64u);
  EXPECT_EQ(SpelledLength(std::string(29, 'w')), 63u);
  EXPECT_EQ(SpelledLength(std::string(29, '\x9C')), 63u);
}

class FrenchWordPron : public AnalyserSuite {
 protected:
  // Analyses a one-word sentence.
  static CFrTPPWord Word(const char* text, char class2 = 'D', uint32_t category = kCategoryWord) {
    auto sent = Sentence(text);
    sent->words[0].class2 = class2;
    sent->words[0].category = category;
    EXPECT_EQ(CTA_G2P(sent.get()), 1);
    return sent->words[0];
  }
  static std::string PronOf(const CFrTPPWord& word) {
    return word.english != 0 ? EngNames(word.pron) : Names(word.pron);
  }
  // Analyses a sentence whose words `joined` marks '1' were written after an
  // underscore; with `spelled`, every word after the first is a piece the
  // preprocessor marked to be spelled.
  static auto JoinedSentence(const char* text, const char* joined, bool spelled) {
    auto sent = Sentence(text);
    for (int i = 0; i < sent->word_count && joined[i] != 0; ++i) {
      sent->words[i].identifier_joined = joined[i] == '1' ? 1 : 0;
      if (spelled && i > 0) sent->words[i].class2 = 'S';
    }
    EXPECT_EQ(CTA_G2P(sent.get()), 1) << text;
    return sent;
  }
};

TEST_F(FrenchWordPron, WordsFromTheDictionaryTheRulesOrSpelling) {
  struct Case {
    const char* text;
    char class2;
    uint32_t category;
    const char* phones;
    const char* source;
    const char* liaison;
    uint32_t category_after;
    bool english;
  } const cases[] = {
      {"nation", 'D', 1, "N AA0 S J ON0", "A", "", 1, false},
      {"examen", 'D', 1, "EH0 G Z A0 M AN0", "A", "", 1, false},
      {"femme", 'D', 1, "F A0 M", "A", "", 1, false},
      {"ville", 'D', 1, "V IH0 L", "A", "", 1, false},
      {"boucher", 'D', 1, "B U0 SH E0", "A", "", 1, false},
      {"petit", 'D', 1, "P AX0 TS I0", "A", "T", 1, false},
      {"samedi", 'D', 1, "S A0 M AX0 DZ I0", "A", "", 1, false},
      {"recevoir", 'D', 1, "RH AX0 S AX0 V W AL0 RH", "A", "", 1, false},
      {"exemple", 'D', 1, "EH0 G Z ANL0 P L", "A", "", 1, false},
      {"sixi\xE8me", 'D', 1, "S I0 K S J EH0 M", "A", "", 1, false},
      {"sixi\xE8me", 'D', 2, "S I0 S J EH0 M", "A", "", 2, false},  // a number word
      {"xyz", 'D', 1, "G Z I0", "A", "Z", 1, false},                // y is a vowel letter
      {"y", 'D', 1, "I0", "A", "", 1, false},
      {"Y", 'D', kCategoryPostalCode, "I0 G RH EH0 K", "S", "", kCategoryPostalCode, false},  // a postal code's
      {"\xE0", 'D', 1, "A0", "A", "", 1, false},
      {"a", 'D', 1, "AA0", "S", "", 1, false},
      {"b", 'D', 1, "B E0", "S", "", 1, false},
      {"pfff", 'D', 1, "P E0 # EH0 F # EH0 F # EH0 F", "S", "", 1, false},
      {"six", 'D', 1, "S I1 S", "G", "", 2, false},
      {"Six", 'D', 1, "S I1 S", "G", "", 2, false},
      {"\xC9T\xC9", 'D', 1, "E0 T E1", "G", "", 1, false},
      {"amis", 'D', 1, "A0 M I1", "G", "Z", 1, false},        // the singular's plural mark
      {"parler", 'D', 1, "P A0 RH L E0", "A", "", 1, false},   // the entry's rule flag
      {"parlent", 'D', 1, "P A0 RH L", "A", "", 1, false},     // bit 8 of its class byte 2
      {"job", 'D', 1, "JH AA1 B", "G", "", 21, true},
      {"jobs", 'D', 1, "JH AA1 B Z", "G", "", 21, true},      // English plural endings
      {"matchs", 'D', 1, "M AE1 CH IH0 Z", "G", "", 21, true},
      {"tests", 'D', 1, "T EH1 S T S", "G", "", 21, true},
      {"cars", 'D', 1, "K AA1 RH", "G", "Z", 1, false},       // English entry, French singular
      {"ami", 'S', 1, "AA0 # EH0 M # I0", "S", "", 1, false},
      {"ami", 'E', 1, "AA0 # EH0 M # I0", "GS", "", 1, false},  // spelled after the dictionary
      // An English entry spelled letter by letter is spelled in French.
      {"jobs", 'E', 1, "ZH I0 # O0 # B E0 # EH0 S", "GS", "", 1, false},
      {"dix", 'S', 1, "D E0 # I0 # I0 K S", "S", "", 2, false},  // still a number word
      // A vowel letter, or two of no vowel group, then consonant letters no
      // syllable holds: spelled; not when the first of them may close the
      // vowel's syllable.
      {"udpkg", 'D', 1, "Y0 # D E0 # P E0 # K AA0 # ZH E0", "S", "", 1, false},
      {"iusql", 'D', 1, "I0 # Y0 # EH0 S # K Y0 # EH0 L", "S", "", 1, false},
      {"ernst", 'D', 1, "EH0 RH N S T", "A", "", 1, false},
      // So are three letters, a vowel and two consonants that end no word;
      // not a consonant and r, said as a syllable's end.
      {"ocp", 'D', 1, "O0 # S E0 # P E0", "S", "", 1, false},
      {"usr", 'D', 1, "Y0 S RH", "A", "", 1, false},
      // Three letters that open on two consonants no syllable opens with:
      // spelled; not when the two open one.
      {"qma", 'D', 1, "K Y0 # EH0 M # AA0", "S", "", 1, false},
      {"rle", 'D', 1, "EHL0 RH # EH0 L # AX0", "S", "", 1, false},
      {"Xmu", 'D', 1, "I0 K S # EH0 M # Y0", "S", "", 1, false},  // capitalised too
      {"gra", 'D', 1, "G RH AA0", "A", "", 1, false},
      // Capitals, then consonants in small letters, then maybe capitals:
      // every letter named.
      {"ARNtm", 'D', 1, "AA0 # EHL0 RH # EH0 N # T E0 # EH0 M", "S", "", 1, false},
      {"RAxML", 'D', 1, "EHL0 RH # AA0 # I0 K S # EH0 M # EH0 L", "S", "", 1, false},
      // The plural s of an acronym is silent; an s of capitals is named.
      {"PDFs", 'S', 1, "P E0 # D E0 # EH0 F", "S", "", 1, false},
      {"PDFS", 'S', 1, "P E0 # D E0 # EH0 F # EH0 S", "S", "", 1, false},
  };
  for (const Case& c : cases) {
    const CFrTPPWord word = Word(c.text, c.class2, c.category);
    EXPECT_EQ(PronOf(word), c.phones) << c.text;
    EXPECT_EQ(SourceLetters(word.pron_source), c.source) << c.text;
    EXPECT_EQ(word.liaison_phone != 0 ? CTA_PHONESET[word.liaison_phone - 1] : "", std::string(c.liaison)) << c.text;
    EXPECT_EQ(word.category, c.category_after) << c.text;
    EXPECT_EQ(word.english != 0, c.english) << c.text;
  }
}

// "y" alone is the pronoun, read; the y cut from a name written with
// capitals inside ("yForth": the piece spans the name's text) is its letter,
// named, but for the y a hyphen or an elision joins to a word ("vas-y",
// "j'y"), the pronoun too.
TEST_F(FrenchWordPron, AYCutFromANameIsNamed) {
  struct Case {
    uint32_t end;
    uint16_t hyphen_joined;
    uint8_t elision;
    const char* phones;
  } const cases[] = {
      {1, 0, 0, "I0"},
      {6, 0, 0, "I0 G RH EH0 K"},
      {6, 1, 0, "I0"},
      {3, 0, 1, "I0"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence("y");
    sent->words[0].start = 0;
    sent->words[0].end = c.end;
    sent->words[0].hyphen_joined = c.hyphen_joined;
    sent->words[0].elision = c.elision;
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(PronOf(sent->words[0]), c.phones) << c.end << " " << c.hyphen_joined << " " << int{c.elision};
  }
}

// The small e cut from a name before a capitalised word ("eSpeak",
// "eBook") is said i; before capitals alone ("eSATA"), written apart from
// the word after it, or with a lower-case word after it, it is the letter.
TEST_F(FrenchWordPron, AnECutFromANameBeforeAWordIsSaidI) {
  struct Case {
    const char* text;
    uint32_t next_start;  // where the word after it starts; 0: in the same name
    const char* phones;
  } const cases[] = {
      {"e Speak", 0, "I1"},
      {"e CCodes", 0, "I1"},
      {"e SATA", 0, "AX0"},
      {"e speak", 0, "AX0"},
      {"e Speak", 2, "AX0"},
      {"e", 0, "AX0"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.text);
    for (int i = 0; i < sent->word_count; ++i) {
      sent->words[i].start = i == 0 || c.next_start == 0 ? 0 : c.next_start;
      sent->words[i].end = c.next_start == 0 ? 7 : sent->words[i].start + 1;
    }
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(PronOf(sent->words[0]), c.phones) << c.text << " " << c.next_start;
  }
}

// A French word that is an English word too is said in English among
// English words, and in French elsewhere.
TEST_F(FrenchWordPron, WordsFrenchAndEnglishAreSaidInTheLanguageAroundThem) {
  struct Case {
    const char* text;
    const char* prons;
  } const cases[] = {
      // Beside an English word in lower case...
      {"main loop", "M E1 J N | L U1 P"},
      {"une main", "Y0 N | M EN1"},
      // ...but before a French word in lower case no English reading has,
      // whose phrase it opens.
      {"ami loop simple futur", "A0 M I1 | L U1 P | S EN1 P L | F Y0 TS YL1 RH"},
      {"ami loop simple", "A0 M I1 | L U1 P | S IH1 M P OE0 L"},
      // ...unless a determiner opens the phrase.
      {"une main loop", "Y0 N | M EN1 | L U1 P"},
      // ...or a count, written out as a determiner is.
      {"deux main loop", "D EU1 | M EN1 | L U1 P"},
      {"trois main loop", "T RH W AA1 | M EN1 | L U1 P"},
      // Capitalised beside a capitalised English word, outwards from it.
      {"ami Simple Availability Manager",
       "A0 M I1 | S IH1 M P OE0 L | AX0 V E0 J L AX0 B IH1 L AX0 TS I0 | M A1 N AX0 JH OE0 RH"},
      {"ami simple Availability", "A0 M I1 | S EN1 P L | AX0 V E0 J L AX0 B IH1 L AX0 TS I0"},
      // The first word of a sentence is capitalised anyway.
      {"Simple Availability", "S EN1 P L | AX0 V E0 J L AX0 B IH1 L AX0 TS I0"},
      // After two words in capitals, an identifier's pieces, it stays
      // French.
      {"ami BUG LOOP Simple", "A0 M I1 | B OE1 G | L U1 P | S EN1 P L"},
      // Three capitalised words in a row that are English too, not the
      // sentence's first: an English title; two stay French but written
      // apart (below).
      {"ami Simple Main Manager", "A0 M I1 | S IH1 M P OE0 L | M E1 J N | M A1 N AX0 JH OE0 RH"},
      {"ami Simple Manager", "A0 M I1 | S EN1 P L | M A0 N A0 ZH E1"},
      {"Simple Main Manager", "S EN1 P L | M EN1 | M A0 N A0 ZH E1"},
      // More English words than French ones: every word that can be English,
      // but "est", the verb, though the English dictionary holds it.
      {"loop bug simple", "L U1 P | B OE1 G | S IH1 M P OE0 L"},
      {"loop bug est simple", "L U1 P | B OE1 G | EH1 | S IH1 M P OE0 L"},
      // Capitalised English words alone, names and title words, make no
      // English sentence of a French one.
      {"simple ami Loop Bug", "S EN1 P L | A0 M I1 | L U1 P | B OE1 G"},
      // An English word's plural sounds its s.
      {"bugs", "B OE1 G Z"},
      // A French infinitive in "-er" has no form in s: that of one English
      // holds too is the English noun's plural; a French noun's plural and
      // the infinitive itself stay French.
      {"ami pagers", "A0 M I1 | P E1 J JH OE0 RH Z"},
      {"ami pager", "A0 M I1 | P A0 ZH E1"},
      {"ami managers", "A0 M I1 | M A0 N A0 ZH E1"},
      // After a determiner and before no object, such an infinitive that
      // French holds as no noun is the English noun; French's noun keeps
      // its reading, and "le" between a word that takes an infinitive and
      // the verb, or before another determiner, is the verb's object.
      {"un pager", "UN0 | P E1 J JH OE0 RH"},
      {"le pager", "L AX0 | P E1 J JH OE0 RH"},
      {"le manager", "L AX0 | M A0 N A0 ZH E1"},
      {"pour le pager", "P UL0 RH | L AX0 | P A0 ZH E1"},
      {"et le pager", "E0 | L AX0 | P A0 ZH E1"},
      {"le pager le ami", "L AX0 | P A0 ZH E1 | L AX0 | A0 M I1"},
      // Opening the sentence in small letters before "est", a program's name.
      {"pager est", "P E1 J JH OE0 RH | EH1"},
      {"manager est", "M A0 N A0 ZH E1 | EH1"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(Prons(*sent), c.prons) << c.text;
  }
  // The name of a long option glued after the two hyphens' words is the
  // program's English word; apart from them it stays French.
  for (const auto& [glued, prons] : {std::pair<bool, const char*>{true, "TS I0 RH EH0 | TS I0 RH EH0 | S IH1 M P OE0 L"},
                                     {false, "TS I0 RH EH0 | TS I0 RH EH0 | S EN1 P L"}}) {
    auto sent = Sentence("tiret tiret simple");
    for (int j = 0; j < 2; ++j) {
      sent->words[j].category = kCategoryOperator;
      sent->words[j].start = 0;
      sent->words[j].end = 2;
    }
    sent->words[2].start = glued ? 2 : 3;
    sent->words[2].end = sent->words[2].start + 6;
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Prons(*sent), prons) << glued;
  }
  // The word written after the option's name is its argument, which a
  // French manual page names in French: the English option turns it not,
  // whether the name is one word or pieces a hyphen joins ("--until date",
  // "--print-format format").
  struct Option {
    const char* text;
    uint32_t starts[3];  // of the words after the hyphens', the last the argument
    const char* prons;
  } const options[] = {
      {"tiret tiret simple main", {2, 9}, "TS I0 RH EH0 | TS I0 RH EH0 | S IH1 M P OE0 L | M EN1"},
      {"tiret tiret loop simple main", {2, 7, 14}, "TS I0 RH EH0 | TS I0 RH EH0 | L U1 P | S IH1 M P OE0 L | M EN1"},
  };
  for (const Option& c : options) {
    auto sent = Sentence(c.text);
    for (int j = 0; j < 2; ++j) {
      sent->words[j].category = kCategoryOperator;
      sent->words[j].start = 0;
      sent->words[j].end = 2;
    }
    for (int j = 2; j < sent->word_count; ++j) {
      CFrTPPWord& word = sent->words[j];
      word.start = c.starts[j - 2];
      word.end = word.start + word.text_length;
      // The pieces of the option's name after its first are joined by a hyphen.
      word.hyphen_joined = j > 2 && j + 1 < sent->word_count ? 1 : 0;
    }
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(Prons(*sent), c.prons) << c.text;
  }
  // A hyphen joins the first word of a sentence to the English one.
  auto joined = Sentence("Simple Availability");
  joined->words[1].hyphen_joined = 1;
  ASSERT_EQ(CTA_G2P(joined.get()), 1);
  EXPECT_EQ(Names(joined->words[0].pron), "S IH1 M P OE0 L");
  // Where the source is known: two such capitalised words written apart are
  // an English title, and so is the sentence's first beside an English word
  // French lacks (a name, "Brendan Gallagher"), not beside another that
  // French has too; the pieces of one word written with capitals inside
  // ("SimpleAvailability") turn at the sentence's start too.
  const Case written_apart[] = {
      {"ami Simple Main", "A0 M I1 | S IH1 M P OE0 L | M E1 J N"},
      {"Simple Availability", "S IH1 M P OE0 L | AX0 V E0 J L AX0 B IH1 L AX0 TS I0"},
      {"Simple Main", "S EN1 P L | M EN1"},
      // A French adjective that stands before its noun opens a French name.
      {"ami Petite Orange", "A0 M I1 | P AX0 TS IH1 T | AO0 RH AN1 ZH"},
      {"ami Orange Petite", "A0 M I1 | AO1 RH AX0 N JH | P AX0 T I1 T"},
      // The second may have three letters when it is said in French as in
      // English, a name read in English ("Cape Cod"); not one said
      // otherwise ("Cape Est"), and the first has four or more.
      {"ami Cape Cod", "A0 M I1 | K E1 J P | K AO1 D"},
      {"ami Cape Est", "A0 M I1 | K A1 P | EH1"},
      {"ami Cod Cape", "A0 M I1 | K AO1 D | K A1 P"},
      // A first name with an English reading before a surname shaped as
      // English names are is said in English, first in the sentence too;
      // before a French surname, or not capitalised, it stays French.
      {"Brendan Gallagher", "B RH EH1 N D AX0 N | G A1 L AX0 G OE0 RH"},
      {"ami Brendan Gallagher", "A0 M I1 | B RH EH1 N D AX0 N | G A1 L AX0 G OE0 RH"},
      {"Brendan Tremblay", "B RH AN0 D AN1 | T RH AN0 B L EH1"},
      {"brendan Gallagher", "B RH AN0 D AN1 | G A1 L AX0 G OE0 RH"},
      // A sentence's first word that is a French common noun no name list
      // gives as a first name heads a French phrase before such a surname
      // ("Interface Perl pour..."); further on it is a name's.
      {"Main Gallagher", "M EN1 | G A1 L AX0 G OE0 RH"},
      {"ami Main Gallagher", "A0 M I1 | M E1 J N | G A1 L AX0 G OE0 RH"},
      // A French title before a name stays French, before an English
      // surname and beside an English word alike.
      {"Monsieur Gallagher", "M AX0 S J EU1 | G A1 L AX0 G OE0 RH"},
      {"ami Monsieur Cook", "A0 M I1 | M AX0 S J EU1 | K UH1 K"},
      // An English first name before an English surname: both in English,
      // the surname's i lax as English says it; after a first name French
      // says too, or beside another word, the surname stays French.
      {"Bill Milton", "B IH1 L | M IH1 L T AX0 N"},
      {"ami Bill Milton", "A0 M I1 | B IH1 L | M IH1 L T AX0 N"},
      {"Michel Milton", "M I0 SH EH1 L | M I0 L T ON1"},
      {"ami Simple Milton", "A0 M I1 | S EN1 P L | M I0 L T ON1"},
      // A common English word the English lists hold as a surname too is
      // one after an English first name; it stays French after one French
      // says too. Before an English word French lacks, the first name alone
      // turns English; not before a French one, nor a word in small letters.
      {"Bill Gates", "B IH1 L | G E1 J T S"},
      {"Michel Gates", "M I0 SH EH1 L | G A1 T"},
      {"Tim Cook", "T IH1 M | K UH1 K"},
      {"Tim Tremblay", "TS IH1 M | T RH AN0 B L EH1"},
      {"Tim cook", "TS IH1 M | K UH1 K"},
      // A name in "-ard" of a French stem ends no such title; an English
      // first name before a word that is no English name is a person's
      // name, which stays French (a Qu�bec surname).
      {"ami Brendan Savard", "A0 M I1 | B RH AN0 D AN1 | S A0 V A1 RH"},
      {"ami Bill Parent", "A0 M I1 | B IH1 L | P A0 RH AN1"},
      // A surname of both languages the dictionary already says in English
      // (its h) is an English one: the first name before it turns English.
      {"Tim Hunter", "T IH1 M | HH OE1 N T OE0 RH"},
      {"ami Tim Hunter", "A0 M I1 | T IH1 M | HH OE1 N T OE0 RH"},
      // A French noun heading a place's name stays French before an English
      // name; after one, it is English.
      {"ami Centre Cook", "A0 M I1 | S AN1 T RH | K UH1 K"},
      {"ami Cook Centre", "A0 M I1 | K UH1 K | S EH1 N T OE0 RH"},
  };
  for (const Case& c : written_apart) {
    auto apart = Sentence(c.text);
    for (int w = 0, at = 0; w < apart->word_count; ++w) {
      apart->words[w].start = static_cast<uint32_t>(at);
      apart->words[w].end = static_cast<uint32_t>(at) + apart->words[w].text_length;
      at = static_cast<int>(apart->words[w].end) + 1;
    }
    ASSERT_EQ(CTA_G2P(apart.get()), 1);
    EXPECT_EQ(Prons(*apart), c.prons) << c.text;
  }
  // A comma between them keeps the first name French.
  auto paused = Sentence("Brendan Gallagher");
  paused->words[0].boundary = kBoundaryComma;
  ASSERT_EQ(CTA_G2P(paused.get()), 1);
  EXPECT_EQ(Names(paused->words[0].pron), "B RH AN0 D AN1");
  // An ampersand said "et" between two names of the English lists is
  // "and"; beside a French name, or when "et" is written, it stays "et".
  struct Ampersand {
    const char* text;
    bool sign;
    const char* said;
  } const ampersands[] = {
      {"Bill et Milton", true, "and"},
      // In a sentence with no word of both languages too.
      {"Milton et Milton", true, "and"},
      {"Tremblay et Milton", true, "et"},
      {"Bill et Milton", false, "et"},
      // Words of both languages said in French as in English, names read
      // in English by hand ("Marks & Spencer"); not one said otherwise.
      {"Lily et Cod", true, "and"},
      {"Simple et Cod", true, "et"},
  };
  for (const Ampersand& c : ampersands) {
    auto firm = Sentence(c.text);
    ASSERT_EQ(firm->word_count, 3) << c.text;
    for (int w = 0, at = 0; w < 3; ++w) {
      const uint32_t length = w == 1 && c.sign ? 1 : firm->words[w].text_length;
      firm->words[w].start = static_cast<uint32_t>(at);
      firm->words[w].end = static_cast<uint32_t>(at) + length;
      at = static_cast<int>(firm->words[w].end) + 1;
    }
    if (c.sign) firm->words[1].category = kCategorySymbol;
    ASSERT_EQ(CTA_G2P(firm.get()), 1);
    EXPECT_STREQ(firm->words[1].text, c.said) << c.text;
    if (std::strcmp(c.said, "and") == 0) {
      EXPECT_EQ(Names(firm->words[1].pron), "EH1 N D") << c.text;
    }
  }
  // A word an elided article opens takes the English reading of the word
  // after its apostrophe, the elided consonant first: an English word after
  // it turns it English ("d'Active Directory"); one before it leaves it
  // French ("Library d'Intel").
  struct Elided {
    const char* text;
    int elided;
    const char* prons;
  } const elided_words[] = {
      {"ami d'Simple Availability", 1, "A0 M I1 | D S IH1 M P OE0 L | AX0 V E0 J L AX0 B IH1 L AX0 TS I0"},
      {"ami Availability d'Simple", 2, "A0 M I1 | AX0 V E0 J L AX0 B IH1 L AX0 TS I0 | D S EN1 P L"},
  };
  for (const Elided& c : elided_words) {
    auto sent = Sentence(c.text);
    for (int w = 0, at = 0; w < sent->word_count; ++w) {
      sent->words[w].start = static_cast<uint32_t>(at);
      sent->words[w].end = static_cast<uint32_t>(at) + sent->words[w].text_length;
      at = static_cast<int>(sent->words[w].end) + 1;
    }
    CFrTPPWord& word = sent->words[c.elided];
    word.elision = 1;
    const uint8_t french[] = {qx::cfr::Ph("D"), qx::cfr::Ph("S"), qx::cfr::Ph("EN1"), qx::cfr::Ph("P"), qx::cfr::Ph("L"), 0};
    std::memcpy(word.pron, french, sizeof french);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(Prons(*sent), c.prons) << c.text;
  }
  // A title of English words is one run: a French label after a dash
  // keeps its reading ("Commons - documentation"). An elided article
  // written in small letters makes no sentence of English words English
  // ("BeanUtils d'Apache Commons - documentation").
  struct Parted {
    const char* text;
    int gap;     // bytes between the last two words
    int elided;  // the word an elided article opens, -1: none
    const char* prons;
  } const parted[] = {
      {"Loop simple", 1, -1, "L U1 P | S IH1 M P OE0 L"},
      {"Loop simple", 3, -1, "L U1 P | S EN1 P L"},
      {"Loop Bug d'ami simple", 3, 2, "L U1 P | B OE1 G | D A0 M I1 | S EN1 P L"},
  };
  for (const Parted& c : parted) {
    auto sent = Sentence(c.text);
    for (int w = 0, at = 0; w < sent->word_count; ++w) {
      sent->words[w].start = static_cast<uint32_t>(at);
      sent->words[w].end = static_cast<uint32_t>(at) + sent->words[w].text_length;
      at = static_cast<int>(sent->words[w].end) + (w + 2 == sent->word_count ? c.gap : 1);
    }
    if (c.elided >= 0) {
      CFrTPPWord& word = sent->words[c.elided];
      word.elision = 1;
      const uint8_t french[] = {qx::cfr::Ph("D"), qx::cfr::Ph("A0"), qx::cfr::Ph("M"), qx::cfr::Ph("I1"), 0};
      std::memcpy(word.pron, french, sizeof french);
    }
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(Prons(*sent), c.prons) << c.text << " " << c.gap;
  }
  auto glued = Sentence("Simple Availability");
  for (int w = 0; w < 2; ++w) {
    glued->words[w].start = 0;
    glued->words[w].end = 18;
  }
  ASSERT_EQ(CTA_G2P(glued.get()), 1);
  EXPECT_EQ(Names(glued->words[0].pron), "S IH1 M P OE0 L");
  // Pieces of one word written with capitals inside, French and English
  // too: one turns English beside one French says as English does
  // ("LilyPond"), but for a loan said otherwise only in its vowels; joined
  // by a hyphen, or beside a piece said otherwise in French, they stay
  // French. A listed piece of program names is said as listed
  // ("PulseAudio").
  struct Piece {
    const char* text;
    bool hyphen;
    const char* prons;
  } const pieces[] = {
      {"ami Lily Pond", false, "A0 M I1 | L IH1 L I0 | P AO1 N D"},
      {"ami Pond Lily", false, "A0 M I1 | P AO1 N D | L IH1 L I0"},
      {"ami Lily Pond", true, "A0 M I1 | L IH1 L I0 | P ON1"},
      {"ami Lily Piano", false, "A0 M I1 | L IH1 L I0 | P J A0 N O1"},
      {"ami Font Pond", false, "A0 M I1 | F ON1 | P ON1"},
      // A word in a silent e is English's own beside another ("CodeLite",
      // "imageSize": the piece in small letters opening the name too), but
      // beside a loan, and a word with a nasal vowel beside it, stay French.
      {"ami Cape Image", false, "A0 M I1 | K E1 J P | IH1 M AX0 JH"},
      {"ami cape Image", false, "A0 M I1 | K E1 J P | IH1 M AX0 JH"},
      {"ami Cape Piano", false, "A0 M I1 | K A1 P | P J A0 N O1"},
      {"ami Font Cape", false, "A0 M I1 | F ON1 | K A1 P"},
      // A listed piece of program names takes its listed reading there.
      {"ami Pulse Piano", false, "A0 M I1 | P OE1 L S | P J A0 N O1"},
      {"ami Pulse Piano", true, "A0 M I1 | P Y1 L S | P J A0 N O1"},
  };
  for (const Piece& c : pieces) {
    auto name = Sentence(c.text);
    name->words[0].start = 0;
    name->words[0].end = 3;
    for (int w = 1; w < 3; ++w) {
      name->words[w].start = 4;
      name->words[w].end = 13;
    }
    name->words[2].hyphen_joined = c.hyphen ? 1 : 0;
    ASSERT_EQ(CTA_G2P(name.get()), 1) << c.text;
    EXPECT_EQ(Prons(*name), c.prons) << c.text << (c.hyphen ? " (hyphen)" : "");
  }
  // In a name in small letters whose pieces a hyphen joins, a verb and a
  // word of three letters turn too ("fonts-font-awesome", "ace-window"),
  // unless a determiner opens the name; apart, they stay French. A French
  // noun in "-tion" stays French before the English piece
  // ("notification-daemon"), not after it ("data-connection").
  struct Joined {
    const char* text;
    bool hyphen;
    const char* prons;
  } const names[] = {
      {"font loop", true, "F AO1 N T | L U1 P"},
      {"ace loop", true, "E1 J S | L U1 P"},
      {"font loop", false, "F ON1 | L U1 P"},
      {"ace loop", false, "A1 S | L U1 P"},
      {"notation loop", true, "N O0 T A0 S J ON1 | L U1 P"},
      {"loop notation", true, "L U1 P | N O0 T E1 J SH AX0 N"},
  };
  for (const Joined& c : names) {
    auto name = Sentence(c.text);
    name->words[1].hyphen_joined = c.hyphen ? 1 : 0;
    ASSERT_EQ(CTA_G2P(name.get()), 1) << c.text;
    EXPECT_EQ(Prons(*name), c.prons) << c.text << (c.hyphen ? " (hyphen)" : "");
  }
  auto opened = Sentence("une ace loop");
  opened->words[2].hyphen_joined = 1;
  ASSERT_EQ(CTA_G2P(opened.get()), 1);
  EXPECT_EQ(Prons(*opened), "Y0 N | A1 S | L U1 P");
  // A French infinitive in "-er" that English has too, its r silent, a
  // later piece of a name joined by a hyphen or glued with a capital, is
  // English, and so turn the pieces beside it ("font-manager",
  // "ModemManager"); written apart, glued in small letters or after a
  // function word it stays French.
  struct Agent {
    const char* text;
    bool glued;
    bool hyphen;
    const char* prons;
  } const agents[] = {
      {"cent font pager", false, true, "S AN1 | F AO1 N T | P E1 J JH OE0 RH"},
      {"cent Font Pager", true, false, "S AN1 | F AO1 N T | P E1 J JH OE0 RH"},
      {"cent font pager", false, false, "S AN1 | F ON1 | P A0 ZH E1"},
      {"cent font pager", true, false, "S AN1 | F ON1 | P A0 ZH E1"},
      {"cent une pager", false, true, "S AN1 | Y0 N | P A0 ZH E1"},
  };
  for (const Agent& c : agents) {
    auto name = Sentence(c.text);
    for (int w = 1; c.glued && w < 3; ++w) {
      name->words[w].start = 4;
      name->words[w].end = 13;
    }
    name->words[2].hyphen_joined = c.hyphen ? 1 : 0;
    ASSERT_EQ(CTA_G2P(name.get()), 1) << c.text;
    EXPECT_EQ(Prons(*name), c.prons) << c.text << (c.hyphen ? " (hyphen)" : "");
  }
  // A French infinitive in "-er" that ends a tool's name after "apt" is an
  // English agent noun read by the English letter trees ("apt-cacher"); not
  // written apart, after a French word, nor before another piece.
  {
    TempDir dir;
    tools::TreeFileRecord trees;
    for (int k = 0; k < 27; ++k) {
      tools::TreeRecord tree;
      tree.leaves = {qx::cfr::kEnglishSilentLeaf};
      // Only the a is said, as A.
      for (int leaf = 0; k == 0 && leaf < qx::cfr::kEnglishLeafCount; ++leaf) {
        if (qx::cfr::kEnglishLeafNames[leaf] == std::string_view("A1")) tree.leaves = {static_cast<uint16_t>(leaf + 2)};
      }
      trees.trees.push_back(tree);
    }
    dir.Write(qx::cfr::kEnglishLetterTreeFile,
              tools::WithCheckTrailer(qx::cfr::kEnglishLetterTreeFile, tools::EncodeReadyTreeFile(trees)));
    ASSERT_EQ(qx::cfr::LoadEnglishLetterTrees(dir.path().c_str()), 1);
    struct Tool {
      const char* text;
      int joined;  // bit w: word w joined by a hyphen to the one before
      const char* prons;
    } const tools_named[] = {
        {"cent apt cacher", 4, "S AN1 | A1 P T | A1"},
        {"cent apt cacher", 0, "S AN1 | A1 P T | K A0 SH E1"},
        {"cent une cacher", 4, "S AN1 | Y0 N | K A0 SH E1"},
        {"cent apt cacher apt", 12, "S AN1 | A1 P T | K A0 SH E1 | A1 P T"},
        // A piece no dictionary holds in open syllables keeps the French
        // rules' reading beside an English one ("avahi-daemon"); one in
        // other letters is read by the English trees ("guake-indicator").
        {"cent abame loop", 4, "S AN1 | A0 B A0 M | L U1 P"},
        {"cent abamp loop", 4, "S AN1 | A1 A1 | L U1 P"},
    };
    for (const Tool& c : tools_named) {
      auto name = Sentence(c.text);
      for (int w = 1; w < name->word_count; ++w) name->words[w].hyphen_joined = (c.joined >> w) & 1;
      ASSERT_EQ(CTA_G2P(name.get()), 1) << c.text;
      EXPECT_EQ(Prons(*name), c.prons) << c.text << " " << c.joined;
    }
    // A capitalised one beside a capitalised English word is an agent noun
    // of a name ("Network Disk Archiver"), but not beside a word in
    // capitals, an argument's placeholder before the description the
    // infinitive opens ("METHOD Utiliser").
    for (const auto& [text, prons] : {std::pair<const char*, const char*>{"cent Bug Cacher", "S AN1 | B OE1 G | A1"},
                                      {"cent BUG Cacher", "S AN1 | B OE1 G | K A0 SH E1"}}) {
      auto name = Sentence(text);
      ASSERT_EQ(CTA_G2P(name.get()), 1) << text;
      EXPECT_EQ(Prons(*name), prons) << text;
    }
    qx::cfr::FreeEnglishLetterTrees();
  }
  // A pause between the words keeps them apart.
  auto sent = Sentence("main loop");
  sent->words[0].boundary = kBoundaryComma;
  ASSERT_EQ(CTA_G2P(sent.get()), 1);
  EXPECT_EQ(Prons(*sent), "M EN1 | L U1 P");
  // A name in capitals just after a dollar sign is a shell variable's,
  // English; not one apart from the sign, nor one in small letters.
  struct Variable {
    const char* text;
    uint32_t start;
    const char* phones;
  } const variables[] = {
      {"ami $ MAIN", 5, "M E1 J N"}, {"ami $ MAIN", 6, "M EN1"}, {"ami $ main", 5, "M EN1"}};
  for (const Variable& c : variables) {
    auto variable = Sentence(c.text);
    variable->words[1].category = kCategoryCurrency;
    variable->words[1].start = 4;
    variable->words[1].end = 5;
    variable->words[2].start = c.start;
    ASSERT_EQ(CTA_G2P(variable.get()), 1) << c.text;
    EXPECT_EQ(Names(variable->words[2].pron), c.phones) << c.text << " at " << c.start;
  }
}

// "file" is French's queue after a determiner, a preposition, a subject
// pronoun or an adjective French puts before its noun, and before what the
// queue holds or a word the verb "filer" takes, an adverb or a conjunction
// among them; after another noun it names a thing of a program in English
// ("la ligne file", "les greffons file").
TEST_F(FrenchWordPron, FileIsTheQueueOnlyWhereFrenchLeadsIt) {
  struct Case {
    const char* text;
    int said;
    const char* phones;
  } const cases[] = {
      {"ami file", 1, "F A1 J L"},
      {"ami file ami", 1, "F A1 J L"},
      {"la file", 1, "F IH1 L"},
      {"une grosse file", 2, "F IH1 L"},
      {"je file", 1, "F IH1 L"},
      {"ami file d'attente", 1, "F IH1 L"},
      {"ami file de ami", 1, "F IH1 L"},
      {"ami file bien", 1, "F IH1 L"},
      {"ami file quand", 1, "F IH1 L"},
      {"ami file trop", 1, "F IH1 L"},
      // The sentence's first word, capitalised, is no name by that alone.
      {"File ami", 0, "F IH1 L"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(Names(sent->words[c.said].pron), c.phones) << c.text;
  }
}

// The pieces an underscore joins are one identifier: beside an English
// piece or a piece no dictionary holds, with no word French alone has, a
// French word that is English too is the English one, a verb's too; a
// French piece keeps the identifier French, and pieces written apart keep
// their own readings. `joined`: the words marked as written after an
// underscore; `said`: the word checked.
TEST_F(FrenchWordPron, PiecesOfAnIdentifierAreReadTogether) {
  struct Case {
    const char* text;
    const char* joined;
    int said;
    const char* phones;
  } const cases[] = {
      // A code piece no dictionary holds (xq_simple), but after a noun
      // opening a name in small letters, a French placeholder's (simple_xq,
      // not Simple_xq, nor the verb of pager_xq).
      {"ami xq simple", "001", 2, "S IH1 M P OE0 L"},
      {"ami xq simple", "000", 2, "S EN1 P L"},
      {"ami simple xq", "001", 1, "S EN1 P L"},
      {"ami Simple xq", "001", 1, "S IH1 M P OE0 L"},
      {"ami pager xq", "001", 1, "P E1 J JH OE0 RH"},
      // An abbreviation of two letters French has (ac_simple), and one of
      // three said by its letters (cpu_simple).
      {"ami ac simple", "001", 2, "S IH1 M P OE0 L"},
      {"ami cpu simple", "001", 2, "S IH1 M P OE0 L"},
      // An English piece turns a verb English has too (bug_pager), which
      // beside it written apart stays French.
      {"ami bug pager", "001", 2, "P E1 J JH OE0 RH"},
      {"ami bug pager", "000", 2, "P A0 ZH E1"},
      // A word of four letters or more French alone has keeps the
      // identifier French (fille_simple, xq_fille_simple, fille_bug_pager);
      // one of three letters or fewer in small letters is an abbreviation
      // there, a code's piece (ami_simple, ami_bug_pager, as "sin_port").
      {"une fille simple", "001", 2, "S EN1 P L"},
      {"xq fille simple", "011", 2, "S EN1 P L"},
      {"fille bug pager", "011", 2, "P A0 ZH E1"},
      {"une ami simple", "001", 2, "S IH1 M P OE0 L"},
      {"ami bug pager", "011", 2, "P E1 J JH OE0 RH"},
      // The identifier ends where no underscore joins (xq_simple simple).
      {"xq simple simple", "010", 2, "S EN1 P L"},
  };
  for (const Case& c : cases) {
    const auto sent = JoinedSentence(c.text, c.joined, false);
    EXPECT_EQ(PronOf(sent->words[c.said]), c.phones) << c.text << " joined " << c.joined;
  }
  // A piece in capitals the preprocessor marks to be spelled is the English
  // word the dictionary holds (XQ_BUG), spelled still apart or when it is no
  // English word (XQ_AMI).
  const Case capitals[] = {
      {"ami XQ BUG", "001", 2, "B OE1 G"},
      {"ami XQ BUG", "000", 2, "B E0 # Y0 # ZH E0"},
      {"ami XQ AMI", "001", 2, "AA0 # EH0 M # I0"},
  };
  for (const Case& c : capitals) {
    const auto sent = JoinedSentence(c.text, c.joined, true);
    EXPECT_EQ(PronOf(sent->words[c.said]), c.phones) << c.text << " joined " << c.joined;
  }
}

// A name in capitals no acronym table nor dictionary holds is read as the
// same name in small letters when it is too long for an acronym or a piece
// of an identifier underscores join, as constants and environment
// variables are written: its pieces in English, a last one in s with the s
// sounded; a short one alone, and a French word in capitals, keep their
// readings. `joined`: the words marked as written after an underscore.
TEST_F(FrenchWordPron, NamesInCapitalsAreReadAsTheirPieces) {
  struct Case {
    const char* text;
    const char* joined;
    int said;
    const char* phones;  // empty: read by the rules
  } const cases[] = {
      {"ami GETHOSTNAME", "00", 1, "G EH1 T # HH O1 S T # N E1 J M"},
      {"ami XQ NOHOST", "001", 2, "N O1 # HH O1 S T"},  // a piece after an underscore
      {"ami NOHOST XQ", "001", 1, "N O1 # HH O1 S T"},  // and one before it
      {"ami NOHOST", "00", 1, ""},                      // short and alone: an acronym's length
      {"ami PORTIONS", "00", 1, "P AO0 RH S J ON1"},  // a French word in capitals
  };
  for (const Case& c : cases) {
    const auto sent = JoinedSentence(c.text, c.joined, false);
    if (*c.phones != '\0') {
      EXPECT_EQ(PronOf(sent->words[c.said]), c.phones) << c.text << " joined " << c.joined;
    } else {
      EXPECT_EQ(SourceLetters(sent->words[c.said].pron_source), "A") << c.text;
    }
  }
  // A piece the preprocessor marks to be spelled, joined to another in
  // capitals: consonants no word starts with before a word of four letters
  // or more, as in small letters ("XQ_MHOST"); spelled before a shorter one,
  // and beside a piece not in capitals.
  const Case spelled[] = {
      {"ami XQ MHOST", "001", 2, "EH0 M # HH O1 S T"},
      {"ami MHOST XQ", "001", 1, "EH0 M # HH O1 S T"},
      {"ami XQ MBUG", "001", 2, "EH0 M # B E0 # Y0 # ZH E0"},
      {"ami Xq MHOST", "001", 2, "EH0 M # A0 SH # O0 # EH0 S # T E0"},
      {"ami FMODE XQ", "001", 1, "EH0 F # M O1 D"},  // a word in a silent e: English's own
      // A name of the X Window System's in capitals alone: its x, then a
      // word of four letters or more the dictionary holds ("XTEST"); spelled
      // before letters named ("XHTML") or a shorter word.
      {"ami XHOST", "00", 1, "I0 K S # HH O1 S T"},
      {"ami XHTML", "00", 1, "I0 K S # A0 SH # T E0 # EH0 M # EH0 L"},
      {"ami XBUG", "00", 1, "I0 K S # B E0 # Y0 # ZH E0"},
  };
  for (const Case& c : spelled) {
    const auto sent = JoinedSentence(c.text, c.joined, true);
    EXPECT_EQ(PronOf(sent->words[c.said]), c.phones) << c.text << " joined " << c.joined;
  }
}

// A run of words that no sign parts (a title in quotes, a phrase in
// parentheses) with two English words or more and no French one is said in
// English, though the sentence is French; an English function word French
// writes too counts as an English word there ("for"), a name in capitals
// as none, and capitalised French words, names, count as French only when
// they are as many as the English words. A French word in small letters in
// the run keeps it French, and a name keeps its reading. "|" stands for a
// quote between two words.
TEST_F(FrenchWordPron, EnglishRunsOfAFrenchSentenceAreSaidInEnglish) {
  struct Case {
    const char* text;
    const char* prons;
  } const cases[] = {
      {"ami une | loop bug Main", "A0 M I1 | Y0 N | L U1 P | B OE1 G | M E1 J N"},
      {"ami une | loop for Main", "A0 M I1 | Y0 N | L U1 P | F AO1 RH | M E1 J N"},
      // "on" counts as English there, and is said so ("music on console").
      {"ami une | bug on Main", "A0 M I1 | Y0 N | B OE1 G | AO1 N | M E1 J N"},
      // A name in capitals counts as no French word there.
      {"ami une | loop bug AMI Main", "A0 M I1 | Y0 N | L U1 P | B OE1 G | A0 M I1 | M E1 J N"},
      {"ami une | loop bug ami Main", "A0 M I1 | Y0 N | L U1 P | B OE1 G | A0 M I1 | M EN1"},
      {"ami une | loop bug MAIN", "A0 M I1 | Y0 N | L U1 P | B OE1 G | M EN1"},
      // One English word is no English run of two words, but is one of three
      // whose others are English too.
      {"ami une | loop Main", "A0 M I1 | Y0 N | L U1 P | M EN1"},
      {"ami une | loop simple Main", "A0 M I1 | Y0 N | L U1 P | S IH1 M P OE0 L | M E1 J N"},
      {"ami une | loop ami Main", "A0 M I1 | Y0 N | L U1 P | A0 M I1 | M EN1"},
      // A capitalised French word there is a name of an English title while
      // the English words outnumber such names.
      {"ami une | Tremblay loop bug Main", "A0 M I1 | Y0 N | T RH AN0 B L EH1 | L U1 P | B OE1 G | M E1 J N"},
      {"ami une | Tremblay Gallagher Tremblay loop Main",
       "A0 M I1 | Y0 N | T RH AN0 B L EH1 | G A1 L AX0 G OE0 RH | T RH AN0 B L EH1 | L U1 P | M EN1"},
      // A word in small letters that opens the run before capitalised words
      // only is the French noun heading a title ("module Open Data Spaces");
      // before a word in small letters it is English.
      {"ami une | main Loop Bug", "A0 M I1 | Y0 N | M EN1 | L U1 P | B OE1 G"},
      {"ami une | main loop Bug", "A0 M I1 | Y0 N | M E1 J N | L U1 P | B OE1 G"},
      // Without the quote, the French words around count: no English run.
      {"ami une loop bug Main", "A0 M I1 | Y0 N | L U1 P | B OE1 G | M EN1"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.text);
    int words = 0;
    for (int w = 0, at = 0; w < sent->word_count; ++w) {
      if (std::strcmp(sent->words[w].text, "|") == 0) {
        at += 2;
        continue;
      }
      sent->words[words] = sent->words[w];
      sent->words[words].start = static_cast<uint32_t>(at);
      sent->words[words].end = static_cast<uint32_t>(at) + sent->words[words].text_length;
      at = static_cast<int>(sent->words[words].end) + 1;
      ++words;
    }
    sent->word_count = static_cast<int16_t>(words);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(Prons(*sent), c.prons) << c.text;
  }
  // A short French function word English writes otherwise ("nos", the
  // plural of "no") counts as a French word: the sentence is no English one.
  auto sent = Sentence("ami nos loop bug");
  ASSERT_EQ(CTA_G2P(sent.get()), 1);
  EXPECT_EQ(Prons(*sent), "A0 M I1 | N O1 | L U1 P | B OE1 G");
  // In a sentence read in English, it stays French.
  auto english = Sentence("loop bug nos main loop");
  ASSERT_EQ(CTA_G2P(english.get()), 1);
  EXPECT_EQ(Prons(*english), "L U1 P | B OE1 G | N O1 | M E1 J N | L U1 P");
}

// "on" between two capitalised words, each English too, of four letters or
// more, is English's preposition in a title ("Ruby on Rails"): the three are
// said in English. Before one such word alone, or between short ones, it is
// French's pronoun.
// A verb's form in its present ending that English has too, opening the
// sentence capitalised before "est", is a program's name, English; in small
// letters, or ending otherwise ("Compile est"), it stays French.
TEST_F(FrenchWordPron, AVerbFormBeforeEstOpeningTheSentenceIsAName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Bats est une fille", "B A1 T S"},
      {"bats est une fille", "B A1"},
      {"Bats une fille", "B A1"},
      {"Compile est une fille", "K ON0 P IH1 L"},
  };
  for (const auto& [text, phones] : cases) {
    auto sent = Sentence(text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << text;
    EXPECT_EQ(Names(sent->words[0].pron), phones) << text;
  }
}

TEST_F(FrenchWordPron, OnBetweenTwoCapitalisedEnglishWordsIsATitle) {
  const std::pair<const char*, const char*> cases[] = {
      {"ami Simple on Main", "A0 M I1 | S IH1 M P OE0 L | AO1 N | M E1 J N"},
      {"ami on Main", "A0 M I1 | ON0 | M EN1"},
      {"ami Ace on Main", "A0 M I1 | A1 S | ON0 | M EN1"},
  };
  for (const auto& [text, prons] : cases) {
    auto sent = Sentence(text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << text;
    EXPECT_EQ(Prons(*sent), prons) << text;
  }
}

// A capitalised word both languages have after a capitalised name with the
// English "'s" is an English title's noun ("Chip's Challenge"); without
// the "'s", or in small letters, it stays French.
TEST_F(FrenchWordPron, CapitalisedWordAfterAnEnglishPossessiveIsEnglish) {
  const struct {
    const char* text;
    bool possessive;
    const char* said;
  } cases[] = {
      {"ami Brendan Simple", true, "S IH1 M P OE0 L"},
      {"ami Brendan Simple", false, "S EN1 P L"},
      {"ami Brendan simple", true, "S EN1 P L"},
  };
  for (const auto& c : cases) {
    auto sent = Sentence(c.text);
    sent->words[1].possessive = c.possessive ? 1 : 0;
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(PronOf(sent->words[2]), c.said) << c.text << (c.possessive ? " with 's" : "");
  }
}

// A capitalised loan in "-ing" said with the English ng turns the word of
// both languages beside it English, as an English word does ("Messaging
// Menu"); not one in small letters beside it.
TEST_F(FrenchWordPron, CapitalisedLoanInIngTurnsItsNeighbourEnglish) {
  const std::pair<const char*, const char*> cases[] = {
      {"ami Camping Simple", "A0 M I1 | K A1 M P IH0 NG | S IH1 M P OE0 L"},
      {"ami Camping simple", "A0 M I1 | K A1 M P IH0 NG | S EN1 P L"},
  };
  for (const auto& [text, prons] : cases) {
    auto sent = Sentence(text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << text;
    EXPECT_EQ(Prons(*sent), prons) << text;
  }
}

// The names of a file format's fields and of a program's options are said
// as the code writes them, in English: after a French noun naming a field
// (a quote between them, and a list of such names after it or after the
// "tel que" or "comme" after a field's noun; after an
// option's noun, when one is shaped as code's or English), heading an
// entry glued to its colon before a value code writes, glued to an "=" or
// after a namespace and its colon, after "${" or "#", around a capitalised
// English function word, after a program's name written with a capital
// inside, and before an acronym their initials give.
// Elsewhere, in small letters, with a blank before the colon, before a
// French word as a label of prose is, or with a French word among the
// initials, they keep their French reading.
TEST_F(FrenchWordPron, NamesOfFieldsAndOptionsAreSaidInEnglish) {
  // Places each word at its offset in `source` as the preprocessor does: a
  // comma after it is its boundary, a piece after a hyphen is joined to the
  // word before, and "dollar", "croisillon", "egal" and "deux points" are
  // the words of the one-byte signs "$", "#", "=" and ":". A quote is
  // written "<" or ">", one byte as in the text the library reads.
  const auto placed = [](const char* source, const char* words) {
    static constexpr std::pair<const char*, char> kSigns[] = {
        {"dollar", '$'}, {"croisillon", '#'}, {"egal", '='}, {"deux", ':'}};
    auto sent = Sentence(words);
    const std::string_view text(source);
    size_t at = 0;
    for (int i = 0; i < sent->word_count; ++i) {
      CFrTPPWord& word = sent->words[i];
      if (std::strcmp(word.text, "points") == 0) {
        word.start = sent->words[i - 1].start;
        word.end = sent->words[i - 1].end;
        word.category = kCategorySymbol;
        continue;
      }
      char sign = 0;
      for (const auto& [name, written] : kSigns) sign = std::strcmp(word.text, name) == 0 ? written : sign;
      const size_t found = sign != 0 ? text.find(sign, at) : text.find(word.text, at);
      EXPECT_NE(found, std::string_view::npos) << word.text;
      word.start = static_cast<uint32_t>(found);
      word.end = static_cast<uint32_t>(found + (sign != 0 ? 1 : std::strlen(word.text)));
      at = word.end;
      if (sign == '$') word.category = kCategoryCurrency;
      if (sign == '#' || sign == ':') word.category = kCategorySymbol;
      if (sign == '=') word.category = kCategoryOperator;
      if (word.end < text.size() && text[word.end] == ',') word.boundary = kBoundaryComma;
      if (found > 0 && text[found - 1] == '-') word.hyphen_joined = 1;
    }
    return sent;
  };
  const std::string simple = "S IH1 M P OE0 L";
  const std::string french_simple = "S EN1 P L";
  const std::string main = "M E1 J N";
  const std::string french_main = "M EN1";
  const std::string manager = "M A1 N AX0 JH OE0 RH";
  const struct {
    const char* source;
    const char* words;
    int index;
    const std::string& pron;
  } cases[] = {
      {"le champ Simple", "le champ Simple", 2, simple},
      {"l'option Simple-Main", "l'option Simple Main", 2, main},
      {"l'option Simple", "l'option Simple", 1, french_simple},
      {"les options Simple et Loop", "les options Simple et Loop", 2, simple},
      {"les champs < Simple > et < Main >", "les champs Simple et Main", 4, main},
      {"les champs Simple, Main et Manager sont", "les champs Simple Main et Manager sont", 3, main},
      {"les champs Simple, Main et Manager sont", "les champs Simple Main et Manager sont", 5, manager},
      {"une \xe9tiquette, telle que Simple ou Main", "une \xe9tiquette telle que Simple ou Main", 6, main},
      {"une chose, telle que Simple ou Main", "une chose telle que Simple ou Main", 6, french_main},
      {"les champs comme Main", "les champs comme Main", 3, main},
      {"les champs le ami le ami comme Main", "les champs le ami le ami comme Main", 7, french_main},
      {"le champ simple", "le champ simple", 2, french_simple},
      {"le ami Simple", "le ami Simple", 2, french_simple},
      {"Simple: simple", "Simple simple", 0, simple},
      {"Simple: loop", "Simple loop", 0, simple},
      {"Simple-Main: main-ami", "Simple Main main ami", 1, main},
      {"Simple : simple", "Simple simple", 0, french_simple},
      {"Simple: main", "Simple main", 0, french_simple},
      {"Simple: simple Main: main", "Simple simple Main main", 2, main},
      {"ami Main: main", "ami Main main", 1, french_main},
      {"ami ${Simple}", "ami dollar Simple", 2, simple},
      {"ami # Simple=1", "ami croisillon Simple", 2, simple},
      {"ami Simple For Manager", "ami Simple For Manager", 1, simple},
      {"ami Simple For Manager", "ami Simple For Manager", 3, manager},
      {"ami Simple=main", "ami Simple egal main", 1, simple},
      {"ami Simple = main", "ami Simple egal main", 1, french_simple},
      {"ami:Simple", "ami deux points Simple", 3, simple},
      {"ami : Simple", "ami deux points Simple", 3, french_simple},
      {"ami JUnit Simple", "ami JUnit Simple", 2, simple},
      {"ami OpenAmi Simple", "ami OpenAmi Simple", 2, simple},
      {"ami McGill Simple", "ami McGill Simple", 2, french_simple},
      {"ami Jean-Ami Simple", "ami Jean-Ami Simple", 2, french_simple},
      {"ami Ace Main (AM)", "ami Ace Main AM", 2, main},
      {"ami Ace Main (MA)", "ami Ace Main MA", 2, french_main},
      {"ami Ami Main (AM)", "ami Ami Main AM", 2, french_main},
  };
  for (const auto& c : cases) {
    auto sent = placed(c.source, c.words);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.source;
    EXPECT_EQ(Names(sent->words[c.index].pron), c.pron) << c.source << ": " << sent->words[c.index].text;
  }
}

// A capitalised English word in "-tion" French does not write so is said in
// English past the sentence's first word, a word of an English title; in
// small letters, or first, it keeps its French reading among French words,
// and so does one whose capital lost the accent of a French word
// ("Edition": "Édition").
TEST_F(FrenchWordPron, CapitalisedEnglishSpellingsInTionAreEnglish) {
  const std::pair<const char*, const char*> cases[] = {
      {"ami Encryption", "A0 M I1 | EH0 N K RH IH1 P SH AX0 N"},
      {"ami encryption", "A0 M I1 | AN0 K RH I0 P S J ON1"},
      {"Encryption ami", "AN0 K RH I0 P S J ON1 | A0 M I1"},
      {"ami Edition", "A0 M I1 | E0 D I0 S J ON1"},
  };
  for (const auto& [text, prons] : cases) {
    auto sent = Sentence(text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << text;
    EXPECT_EQ(Prons(*sent), prons) << text;
  }
}

// A noun in "ent" that is a verb too is the verb after a pronoun, a verb
// that is a noun too the noun where it names a side; the verb "a" of
// "a-t-il" is read, not spelled.
TEST_F(FrenchWordPron, VerbsAndNounsOfTheSameSpellingByTheWordsAround) {
  auto noun = Sentence("ami ferment");
  ASSERT_EQ(CTA_G2P(noun.get()), 1);
  EXPECT_EQ(Prons(*noun), "A0 M I1 | F EH0 RH M AN1");
  auto verb = Sentence("se ferment");
  ASSERT_EQ(CTA_G2P(verb.get()), 1);
  EXPECT_EQ(Names(verb->words[1].pron), "F EH0 RH M");
  // After a plural noun that a plural determiner opens, the verb; after a
  // singular one, or a plural one with no determiner, and capitalised, the
  // noun.
  const std::pair<const char*, const char*> subjects[] = {
      {"des amis ferment", "F EH0 RH M"},
      {"des arbres amis ferment", "F EH0 RH M"},
      {"une amie ferment", "F EH0 RH M AN1"},
      {"amis ferment", "F EH0 RH M AN1"},
      {"des amis Ferment", "F EH0 RH M AN1"},  // capitalised: a name or a title
      {"certains amis ferment", "F EH0 RH M"},
      {"amis qui ferment", "F EH0 RH M"},        // after a relative pronoun
      {"qu'ils ferment", "F EH0 RH M"},          // after a subject elided into "que"
      {"lorsqu'elles ferment", "F EH0 RH M"},
      {"jusqu'aux ferment", "F EH0 RH M AN1"},   // the tail no subject
      // After "les", a pronoun or a determiner, the verb; capitalised, a
      // family's name.
      {"les ferment", "F EH0 RH M"},
      {"les Ferment", "F EH0 RH M AN1"},
      // "leur" after a subject is the object pronoun: the verb; after a
      // preposition it is the determiner: the noun.
      {"ils leur ferment", "F EH0 RH M"},
      {"par leur ferment", "F EH0 RH M AN1"},
      // The consonant left last closes the syllable: its i is lax, but
      // long before zh, r, v or z.
      {"ils resident", "RH E0 Z IH0 D"},
      {"ils negligent", "N E0 G L IL0 ZH"},
  };
  for (const auto& [text, phones] : subjects) {
    auto sent = Sentence(text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[sent->word_count - 1].pron), phones) << text;
  }
  // "est" is the point of the compass after a noun of a side or after "d'";
  // "plus" that adds sounds its s, and so does the "de plus" that opens a
  // sentence before a function word; before another word, or after a word,
  // it compares. The word at `index` is checked.
  struct Case {
    const char* text;
    int index;
    const char* phones;
  } const cases[] = {
      {"ami est", 1, "EH1"},           {"direction est", 1, "EH1 S T"}, {"ami plus", 1, "P L Y1"},
      {"en plus", 1, "P L Y1 S"},      {"non plus", 1, "P L Y1"},       {"rien de plus", 2, "P L Y1"},
      {"plus taxes", 0, "P L Y1 S"},   {"de plus se", 1, "P L Y1 S"},   {"de plus test", 1, "P L Y1"},
      {"ami de plus se", 2, "P L Y1"},   {"plus consigne", 0, "P L Y1 S"}, {"ami et plus", 2, "P L Y1 S"},
      {"pas et plus jamais", 2, "P L Y1"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[c.index].pron), c.phones) << c.text;
  }
  // "et plus" after a count adds, whatever follows ("les 65 ans et plus
  // paient"); after a word, or before the "de" of a comparison, it
  // compares.
  const std::pair<const char*, bool> counted[] = {{"jeunes et plus vieux", true}, {"jeunes et plus de", false}};
  for (const auto& [text, adds] : counted) {
    for (const bool count : {true, false}) {
      auto sent = Sentence(text);
      if (count) sent->words[0].category = kCategoryNumber;
      ASSERT_EQ(CTA_G2P(sent.get()), 1);
      EXPECT_EQ(Names(sent->words[2].pron), count && adds ? "P L Y1 S" : "P L Y1") << text << " " << count;
    }
  }
  // After a side, "est" before the place it names is the compass point;
  // before anything else, the verb, which links.
  // After "en direction", no subject, it is the point before anything.
  const Case sides[] = {{"partie est du", 1, "EH1 S T"},
                        {"partie est ami", 1, "EH1 T"},
                        {"en direction est ami", 2, "EH1 S T"},
                        {"la direction est ami", 2, "EH1 T"},
                        // Before the verb "est", the point after any noun;
                        // after a side of a building too.
                        {"ami est est", 1, "EH1 S T"},
                        {"mur est du", 1, "EH1 S T"}};
  for (const Case& c : sides) {
    auto sent = Sentence(c.text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[c.index].pron), c.phones) << c.text;
  }
  // After the number of the road the text is on, "est" before the "entre"
  // of a stretch of road is the point; after a side, or a road that is the
  // subject, the verb ("la partie est entre les deux", "la 40 est entre").
  struct Stretch {
    const char* text;
    bool number;
    const char* phones;
  };
  for (const Stretch& c : {Stretch{"sur la partie est entre", true, "EH1 S T"},
                           Stretch{"sur la partie est entre", false, "EH1 T"},
                           Stretch{"vers la partie est entre", true, "EH1 T"}}) {
    auto sent = Sentence(c.text);
    if (c.number) sent->words[2].category = kCategoryNumber;
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[3].pron), c.phones) << c.text << " " << c.number;
  }
  // A loan in small letters ("jean", the trousers; "nice") reads as the
  // loan; capitalised, the name its dictionary entry reads.
  for (const auto& [text, loan] : {std::pair<const char*, const char*>{"une jean Jean", "JH I1 N"},
                                   {"une nice Nice", "N A1 J S"}}) {
    auto sent = Sentence(text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[1].pron), loan) << text;
    EXPECT_NE(Names(sent->words[2].pron), loan) << text;
  }
  // "t'es" and "n'es" before a joined "-tu" keep the open e of "es"; the
  // determiner "tes" keeps its closed one.
  for (const auto& [text, phones] : {std::pair<const char*, const char*>{"t'es tu", "T EH0"},
                                     {"n'es tu", "N EH0"},
                                     {"tes tu", "T E0"}}) {
    auto tes = Sentence(text);
    tes->words[1].hyphen_joined = 1;
    ASSERT_EQ(CTA_G2P(tes.get()), 1);
    EXPECT_EQ(Names(tes->words[0].pron), phones) << text;
  }
  // "ben" of speech in small letters between words, after a word before a
  // pause, or opening a sentence before a word it leads; the name
  // otherwise, and a quoted "ben" (a sign between the words: "\xAB ben
  // \xBB").
  const struct {
    const char* text;
    int index;
    bool speech;
    uint32_t gap;
  } bens[] = {{"Ben voyons", 0, true, 1},     {"pas ben loin", 1, true, 1}, {"Ben Affleck", 0, false, 1},
              {"de Ben voyons", 1, false, 1}, {"pas ben loin", 1, false, 3}, {"Bon ben", 1, true, 1},
              {"vu Ben", 1, false, 1},        {"ben", 0, true, 1},          {"Ben", 0, false, 1}};
  for (const auto& c : bens) {
    auto ben = Sentence(c.text);
    for (int j = 0, at = 1; j < ben->word_count; ++j) {
      ben->words[j].start = static_cast<uint32_t>(at) + (j > 0 ? c.gap - 1 : 0);
      ben->words[j].end = ben->words[j].start + ben->words[j].text_length;
      at = static_cast<int>(ben->words[j].end) + 1;
    }
    ASSERT_EQ(CTA_G2P(ben.get()), 1);
    EXPECT_EQ(Names(ben->words[c.index].pron) == "B EN1", c.speech) << c.text;
  }
  // After a comma's pause ("Mdr, ben voyons"), in small letters before a
  // word it leads, as opening a sentence.
  for (const char* text : {"rire ben voyons", "rire Ben voyons"}) {
    auto ben = Sentence(text);
    ben->words[0].boundary = kBoundaryComma;
    for (int j = 0, at = 1; j < ben->word_count; ++j) {
      ben->words[j].start = static_cast<uint32_t>(at) + (j == 1 ? 1 : 0);
      ben->words[j].end = ben->words[j].start + ben->words[j].text_length;
      at = static_cast<int>(ben->words[j].end) + 1;
    }
    ASSERT_EQ(CTA_G2P(ben.get()), 1);
    EXPECT_EQ(Names(ben->words[1].pron) == "B EN1", text[5] == 'b') << text;
  }
  // "Las" opening a capitalised name a blank apart is the Spanish article,
  // its s said; the French adjective otherwise (in small letters, before a
  // word in small letters or after a comma's gap).
  const struct {
    const char* text;
    bool spanish;
    uint32_t gap;
  } articles[] = {{"Las Vegas", true, 1},
                  {"Las Palmas", true, 1},
                  {"las Vegas", false, 1},
                  {"Las voyons", false, 1},
                  {"Las Vegas", false, 2}};
  for (const auto& c : articles) {
    auto las = Sentence(c.text);
    for (int j = 0, at = 1; j < las->word_count; ++j) {
      las->words[j].start = static_cast<uint32_t>(at) + (j > 0 ? c.gap - 1 : 0);
      las->words[j].end = las->words[j].start + las->words[j].text_length;
      at = static_cast<int>(las->words[j].end) + 1;
    }
    ASSERT_EQ(CTA_G2P(las.get()), 1);
    EXPECT_EQ(Names(las->words[0].pron) == "L A1 S", c.spanish) << c.text << " gap " << c.gap;
  }
  // The word before tells the sense: the noun "as" after "un" and in "l'as"
  // but after a pronoun or before a joined subject; "os" plural after a
  // plural determiner; the noun "vis" after a determiner but after a subject
  // and "la"; the verb "fier" after its pronoun; "fils" of wires and threads;
  // the noun "scanner" after a determiner, not the pronoun "le" before it.
  // A word glued to the next (`glued`) is a name, left to the dictionary.
  const struct {
    const char* text;
    int index;
    const char* phones;  // nullptr: not the reading the rule gives
    bool joined;
    bool glued;
  } senses[] = {
      {"un as", 1, "A1 S", false, false},          {"ami l'as de", 1, "L A1 S", false, false},
      {"tu l'as dit", 1, nullptr, false, false},   {"l'as tu", 0, nullptr, true, false},
      {"deux os", 1, "O1", false, false},          {"un os", 1, nullptr, false, false},
      {"la vis", 1, "V IH1 S", false, false},      {"je la vis", 2, nullptr, false, false},
      {"se fier", 1, "F J E1", false, false},      {"ami fier", 1, nullptr, false, false},
      {"fils \xE9lectriques", 0, "F IH1 L", false, false}, {"fils de fer", 0, "F IH1 L", false, false},
      {"fils de ami", 0, nullptr, false, false},   {"ami l'as 86", 1, nullptr, false, true},
      {"le scanner", 1, "S K A0 N OE1 RH", false, false}, {"leur scanner", 1, "S K A0 N OE1 RH", false, false},
      {"pour le scanner", 2, nullptr, false, false}, {"pour scanner", 1, nullptr, false, false},
      // "chat" the online conversation ("tchat") by the words around it or
      // a cue of the sentence; the animal otherwise, one's own pet too.
      {"par chat", 1, "CH A1", false, false},      {"le chat en direct", 1, "CH A1", false, false},
      {"service de chat", 2, "CH A1", false, false}, {"un agent dans le chat", 4, "CH A1", false, false},
      {"le chat dort", 1, nullptr, false, false},  {"mon chat sur le site", 1, nullptr, false, false},
      {"le chat devant l'\xE9" "cran", 1, nullptr, false, false},
  };
  static const std::map<std::string, std::string> kRuleReading = {
      {"as", "A1 S"}, {"l'as", "L A1 S"}, {"os", "O1"}, {"vis", "V IH1 S"}, {"fier", "F J E1"}, {"fils", "F IH1 L"}, {"chat", "CH A1"},
      {"scanner", "S K A0 N OE1 RH"}};
  for (const auto& c : senses) {
    auto sent = Sentence(c.text);
    for (int j = 0, at = 0; j < sent->word_count; ++j) {
      sent->words[j].start = static_cast<uint32_t>(at);
      sent->words[j].end = sent->words[j].start + sent->words[j].text_length;
      at = static_cast<int>(sent->words[j].end) + (c.glued && j == c.index ? 0 : 1);
    }
    if (c.joined) sent->words[c.index + 1].hyphen_joined = 1;
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    const std::string said = Names(sent->words[c.index].pron);
    if (c.phones != nullptr) {
      EXPECT_EQ(said, c.phones) << c.text;
    } else {
      EXPECT_NE(said, kRuleReading.at(sent->words[c.index].text)) << c.text;
    }
  }
  // A form in "-tions" of a verb in t the dictionary holds is that verb
  // after "nous", its t said TS; the noun elsewhere.
  for (const auto& [text, phones] : {std::pair<const char*, const char*>{"nous portions", "P AO0 RH TS J ON1"},
                                     {"des portions", "P AO0 RH S J ON1"}}) {
    auto sent = Sentence(text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << text;
    EXPECT_EQ(Names(sent->words[1].pron), phones) << text;
  }
  // The fixture's dictionary lacks "a": the rules read it, where a letter
  // alone is spelled.
  auto inverted = Sentence("a il");
  inverted->words[0].liaison_phone = qx::cfr::Ph("T");
  inverted->words[1].hyphen_joined = 1;
  ASSERT_EQ(CTA_G2P(inverted.get()), 1);
  EXPECT_EQ(SourceLetters(inverted->words[0].pron_source), "A");
  EXPECT_EQ(Names(inverted->words[0].pron), "AA0 T");
}

// A word the dictionary lacks, read as two of its words or as letters and a
// word, where it is spelled as English is, or as English words wholly made
// of them; else by the rules.
TEST_F(FrenchWordPron, CompoundsTheDictionaryLacksAreReadAsTheirParts) {
  struct Case {
    const char* text;
    const char* phones;  // empty: read by the rules
  } const cases[] = {
      {"freedesktop", "F RH I1 # D EH1 S K T AO0 P"},
      {"FreeDesktop", "F RH I1 # D EH1 S K T AO0 P"},
      {"toolbox", "T U1 L # B AO1 K S"},                       // a short tail in a word with x
      {"gstreamer", "ZH E0 # S T RH I1 M OE0 RH"},              // a lone letter at the head
      {"netpbm", "N EH1 T # P E0 # B E0 # EH0 M"},              // letters at the tail
      {"toolrc", "T U1 L # EHL0 RH # S E0"},                    // a start-up file's rc
      {"toolgl", "T U1 L # ZH E0 # EH0 L"},                     // OpenGL's gl
      {"changedb", "CH E1 J N JH # D E0 # B E0"},  // a database's db, the word before it in English
      {"toolcv", "T U1 L # S E0 # V E0"},  // two letters no French word ends in
      {"toolst", ""},                      // but not an s or t, which French words end in
      {"dselect", "D E0 # S AX0 L EH1 K T"},                    // as few letters as can be
      {"swiper", ""},      // s w starts English words: no s and wiper
      {"belect", ""},      // nor does a lone letter come before a vowel
      {"chdesktop", ""},   // nor a digraph spelled at the head
      {"multitouch", "M YL0 L T I1 # T OE1 CH"},  // two words before a long one
      {"lilychange", "L IH1 L I0 # CH E1 J N JH"},  // beside a word said as in English, English
      {"libchange", "L IH1 B # SH AN1 ZH"},          // but not after the word lib
      {"lilyfont", "L IH1 L I0 # F AO1 N T"},        // and before a short word too
      {"changefont", ""},  // but two French words spelled as French is before a short one
      {"monomino", ""},    // two words, spelled as French is, before a short one
      {"senlin", ""},      // a short tail is a French ending
      {"wiperont", ""},    // a verb's ending is one even in a word with a letter of loans
      {"freeloop", "F RH I1 # L U1 P"},  // English shaped: an English word after a French one
      {"linloop", ""},     // but not after one said with a nasal vowel
      {"mountd", "M A1 W N T # D E0"},  // a daemon's d after a word, spelled; no letters n t d after mou
      {"lilyd", "L IH1 L I0 # D E0"},  // after a word's last y too
      {"monod", ""},       // but not after a vowel
      {"toolboxd", "T U1 L # B AO1 K S # D E0"},  // after a name read as its parts too
      {"changetrackd", "CH E1 J N JH # T RH A1 K # D E0"},  // English pieces
      {"toolboxed", ""},   // not after a vowel either
      {"mountfs", "M A1 W N T # EH0 F # EH0 S"},  // a file system's fs after a word, spelled
      {"fontfs", "F AO1 N T # EH0 F # EH0 S"},    // after a French word that is English too, in English
      {"surffs", ""},      // not the plural of a word in f
      {"fontw", "F AO1 N T # D U0 B L AX0 V E0"},  // a variant's last letter, named
      {"mountx", "M A1 W N T # I0 K S"},
      {"mountb", "M A1 W N T # B E0"},  // a b after a consonant it ends no word with
      {"mountt", ""},      // not a doubled letter
      {"mountk", ""},      // not a k, which ends English words
      {"fontow", ""},      // nor a w after a vowel, the glide of English spelling ("xview")
      {"moufs", ""},
      {"free-desktop", ""},
      // Made wholly of English words: read piece by piece in English, the
      // fewest pieces of three letters or more.
      {"gethostname", "G EH1 T # HH O1 S T # N E1 J M"},
      {"Changetrack", "CH E1 J N JH # T RH A1 K"},  // a French word that is English too, said in English
      {"filehost", "F A1 J L # HH O1 S T"},   // a plain i where English ends in a long one: no loan
      {"microhost", "M I0 K RH O1 # HH O1 S T"},  // a prefix said as English does but for its vowels
      {"getHostName", "G EH1 T # HH O1 S T # N E1 J M"},
      {"surferas", ""},     // an English stem and a French ending
      {"hostget", "HH O1 S T # G EH1 T"},  // a short last piece after an English word French lacks
      {"availabilityget", "AX0 V E0 J L AX0 B IH1 L AX0 TS I0 # G EH1 T"},  // but after a long one
      {"NOHOST", ""},       // a short name in capitals, an acronym's length
      // Pieces programmers use that no dictionary holds, letters between two
      // pieces, a French word that is English too at the end, a two-letter
      // word before an English one.
      {"getaddrinfo", "G EH1 T # A1 D RH # IH1 N F O0"},
      {"hostdict", "HH O1 S T # D IH1 K T"},
      {"hostperf", "HH O1 S T # P OE1 RH F"},
      {"hostpulse", "HH O1 S T # P OE1 L S"},  // a listed reading before the dictionary's
      {"getpwent", "G EH1 T # P E0 # D U0 B L AX0 V E0 # EH1 N T"},
      {"hostent", ""},       // a French ending after a word is no listed piece
      {"availabilityale", ""},  // nor is a short word that a French ending spells whole
      {"hostscale", "HH O1 S T # S K E1 J L"},  // but a longer one may hold it
      {"hostimage", "HH O1 S T # IH1 M AX0 JH"},  // an English word holding a French ending, after one
      {"hostnamegr", ""},    // listed letters come before a vowel
      {"getpwhost", ""},     // nor before an h, which may make a digraph with them
      {"nohost", "N O1 # HH O1 S T"},
      {"cgihost", "S E0 # ZH E0 # I0 # HH O1 S T"},  // a name its users say by its letters
      {"cgibug", "S E0 # ZH E0 # I0 # B OE1 G"},     // a short last word after it
      {"iphost", "I0 # P E0 # HH O1 S T"},  // two letters named open the name before any word
      {"hostip", ""},                    // but only open it
      {"hostnoname", ""},    // nor two letters inside it
      {"changeinfo", ""},    // French words only: no English piece holds the split
      // but for words English has too, cut between consonants, none with a
      // French nasal vowel: each said in English.
      {"pagerfile", "P E1 J JH OE0 RH # F A1 J L"},
      {"parentfile", "P A0 RH AN1 # F IH1 L"},  // a nasal vowel keeps the French parts
      // or after the mute e that ends a word, each said in English as a
      // piece; not after another vowel.
      {"imagefile", "IH1 M AX0 JH # F A1 J L"},
      {"fileimage", "F A1 J L # IH1 M AX0 JH"},  // that e marks the cut before a French ending
      {"futuretime", "F J U1 CH OE0 RH # T A1 J M"},  // the e kept by its word, not opening the next (etime)
      {"pianofile", ""},
      // A word in a mute e after a consonant beside English words is
      // English's own word, the whole name said in English; not a spelling
      // English borrowed with its French sounds, nor beside a prefix French
      // says its own way.
      {"hostcape", "HH O1 S T # K E1 J P"},
      {"hostroute", "HH O1 S T # RH UH1 T"},
      {"microhostcape", "M I0 K RH O1 # HH O1 S T # K A1 P"},
      {"hostsync", "HH O1 S T # S IH1 NG K"},  // short forms of Unix names
      {"histhostsync", "HH IH1 S T # HH O1 S T # S IH1 NG K"},
      {"hosttests", "HH O1 S T # T EH1 S T S"},  // a listed piece's English plural
      {"hostbugs", "HH O1 S T # B OE1 G Z"},
      {"hostgen", "HH O1 S T # JH EH1 N"},  // a generator's gen
      {"funchost", "F OE1 N K # HH O1 S T"},  // a function's func, an option's opt
      {"hostopt", "HH O1 S T # AO1 P T"},
      {"hostdma", "HH O1 S T # D E0 # EH0 M # AA0"},  // a name the dictionary says by its letters
      {"trackify", "T RH A1 K # IH0 F A1 J"},  // the ending of an English verb
      {"demuxhost", "D I0 M OE1 K S # HH O1 S T"},
      {"demux", "D I0 M OE1 K S"},  // a listed piece alone
      {"Async", "E1 J S IH0 NG K"},
      {"haricothost", "AA0 RH I0 K O1 # HH O1 S T"},  // a French word said alike before an English one
      {"itrack", "I0 # T RH A1 K"},  // a letter named before an English word French lacks
      {"jforward", "ZH I0 # F AO1 RH W AX0 RH D"},
      {"ucancel", ""},    // not a vowel letter but i
      {"intrack", ""},    // nor i before n
      // A word glued names of commands end with (the dictionary's mark) ends
      // one in English after any piece; not a loan French says alike but for
      // its vowels, nor after the word lib.
      {"haricotclient", "AA0 RH I0 K O1 # K L A1 J AX0 N T"},
      {"haricotmenu", "AA0 RH I0 K O1 # M AX0 N Y1"},
      {"libclient", "L IH1 B # K L I0 AN1"},
  };
  for (const Case& c : cases) {
    const CFrTPPWord word = Word(c.text);
    if (*c.phones != '\0') {
      EXPECT_EQ(PronOf(word), c.phones) << c.text;
      EXPECT_EQ(SourceLetters(word.pron_source), "G") << c.text;
    } else {
      EXPECT_EQ(SourceLetters(word.pron_source), "A") << c.text;
    }
  }
}

// Last letters of a name the dictionary lacks that make a name said by its
// letters are named after the word before them or what the rules read
// there; not an ending words have ("ct" of "struct").
TEST_F(FrenchWordPron, LastLettersOfANameThatNameAProgramAreNamed) {
  struct Case {
    const char* text;
    const char* phones;
  } const cases[] = {
      {"hostdns", "HH O1 S T # D E0 # EH0 N # EH0 S"},
      {"Hostdns", "HH O1 S T # D E0 # EH0 N # EH0 S"},
      {"hostQt", "HH O1 S T # K Y0 # T E0"},  // a capital opens the letters
      {"mumudvb", "M Y0 M Y0 # D E0 # V E0 # B E0"},
      {"lostruct", "L AO0 S T RH Y0 K T"},
  };
  for (const Case& c : cases) EXPECT_EQ(PronOf(Word(c.text)), c.phones) << c.text;
}

// A name in x or in lib the dictionary lacks says the letter x or the word
// lib, then the rest as the dictionary or the rules read it, spelled
// without a vowel.
TEST_F(FrenchWordPron, NamesInXAndLibSayTheirHeadApart) {
  EXPECT_EQ(PronOf(Word("xnet")), "I0 K S # N EH1 T");
  EXPECT_EQ(SourceLetters(Word("xnet").pron_source), "G");
  EXPECT_EQ(PronOf(Word("libpbm")), "L IH1 B # P E0 # B E0 # EH0 M");
  EXPECT_EQ(PronOf(Word("libsm")), "L IH1 B # EH0 S # EH0 M");  // two letters without a vowel
  // Three letters no syllable opens are named after lib as they are alone.
  EXPECT_EQ(Names(Word("libqma").pron).substr(0, 18), "L IH1 B # K Y0 # E");
  // The g of a GNOME library's name before a word of four letters or more
  // that opens on a vowel is named; a shorter word makes a name with it.
  EXPECT_EQ(PronOf(Word("ginfo")), "ZH E0 # IH1 N F O0");
  EXPECT_NE(Names(Word("gace").pron).substr(0, 4), "ZH E");
  // Consonants no word starts with are spelled, as few as leave a start
  // words have; a start words have is read.
  EXPECT_EQ(Names(Word("gzvolo").pron).substr(0, 17), "ZH E0 # Z EH0 D #");
  EXPECT_EQ(Names(Word("gvolo").pron).substr(0, 7), "ZH E0 #");
  EXPECT_EQ(Names(Word("blomo").pron).substr(0, 4), "B L ");
  // A start words have before a third consonant it takes in no word is
  // letters too ("sngrep"), but an s and a stop or a digraph in h ("str",
  // "chm" of "chmod"); the starts of other languages' names ("dm" of
  // "Dmitri") are letters in a name in small letters.
  const std::pair<const char*, const char*> starts[] = {
      {"snvolo", "EH0 S # EH0 N # "}, {"snolo", "S N "},   {"strvolo", "S T RH "},
      {"chmvolo", "SH M "},           {"dmolo", "D E0 # "}, {"Dmolo", "D M "},
  };
  for (const auto& [text, head] : starts) {
    const std::string said = Names(Word(text).pron);
    EXPECT_EQ(said.substr(0, std::strlen(head)), head) << text;
  }
  const CFrTPPWord x_rules = Word("Xvolo");
  EXPECT_EQ(Names(x_rules.pron).substr(0, 8), "I0 K S #");
  EXPECT_EQ(SourceLetters(x_rules.pron_source), "A");
  EXPECT_EQ(Names(Word("libvolo").pron).substr(0, 8), "L IH1 B ");
  EXPECT_EQ(Names(Word("xyz").pron).substr(0, 2), "G ");   // too short for a name
  EXPECT_EQ(Names(Word("libva").pron).substr(0, 8), "L I0 B V");  // and for a library
  // After the head, another head, or English words glued together.
  EXPECT_EQ(PronOf(Word("libxnet")), "L IH1 B # I0 K S # N EH1 T");
  EXPECT_EQ(PronOf(Word("xgethostname")), "I0 K S # G EH1 T # HH O1 S T # N E1 J M");
  // After letters spelled, a French word that is English too is English;
  // after lib it stays French.
  EXPECT_EQ(PronOf(Word("xchange")), "I0 K S # CH E1 J N JH");
  EXPECT_EQ(PronOf(Word("gdinfo")), "ZH E0 # D E0 # IH1 N F O0");
  // One more consonant is spelled where a held word follows it and none
  // follows the head alone.
  EXPECT_EQ(PronOf(Word("ttinfo")), "T E0 # T E0 # IH1 N F O0");
  EXPECT_EQ(PronOf(Word("libchange")), "L IH1 B # SH AN1 ZH");
  // Letters that open a syllable the held word after them does not take are
  // named with the head: a consonant before the word, or a consonant and a
  // vowel said as its letter; not an e, which opens prefixes, nor letters
  // that open glued pieces. A vowel and consonants that are, or open on, a
  // name said by its letters before a held word are named; a held word, a
  // nasal vowel or a short form's syllable is not. Two such names glued are
  // named when no syllable opens them.
  const std::pair<const char*, const char*> heads[] = {
      {"cstrack", "S E0 # EH0 S # T RH A1 K"},
      {"hcihost", "A0 SH # S E0 # I0 # HH O1 S T"},
      {"cdetrack", "S E0 # D"},
      {"rsyshost", "EHL0 RH # S IH1 S"},
      {"iptchange", "I0 # P E0 # T E0 # CH E1 J N JH"},
      {"ipchange", "I0 # P E0 # CH E1 J N JH"},
      {"ifchange", "I0 F SH"},
      {"intrack", "EN"},
      {"objdump", "AO"},
      {"icanon", "I0 K A0 N"},
      {"kdecgi", "K AA0 # D E0 # AX0 # S E0 # ZH E0 # I0"},  // two names said by their letters
  };
  for (const auto& [text, said] : heads) {
    EXPECT_EQ(PronOf(Word(text)).substr(0, std::strlen(said)), said) << text;
  }
  // The plural of a word in a silent e that is English's own there: its
  // English plural ("xfaces"); the word alone in a command's name keeps its
  // French reading ("dmode"), as it does not in a constant's ("FMODE").
  EXPECT_EQ(PronOf(Word("xfaces")), "I0 K S # F E1 J S IH0 Z");
  EXPECT_EQ(PronOf(Word("dmode")), "D E0 # M AO1 D");
  EXPECT_EQ(PronOf(Word("libm")), "L IH1 B # EH0 M");  // one letter
  EXPECT_EQ(PronOf(Word("libcgi")), "L IH1 B # S E0 # ZH E0 # I0");  // a name said by its letters
  EXPECT_EQ(Names(Word("libs").pron).find('#'), std::string::npos);  // the plural of lib
  // The py of a Python module's name, said as English says it, before a
  // held word or letters named; not before consonants no syllable opens
  // with ("Pympress"), nor in the word python.
  EXPECT_EQ(PronOf(Word("pyhost")), "P A1 J # HH O1 S T");
  EXPECT_EQ(PronOf(Word("pycgi")), "P A1 J # S E0 # ZH E0 # I0");
  EXPECT_EQ(Names(Word("Pymhost").pron).find("P A1 J"), std::string::npos);
  EXPECT_EQ(Names(Word("pythonhost").pron).find("P A1 J"), std::string::npos);
  // A short rest that starts with consonants no word starts with: letters.
  EXPECT_EQ(PronOf(Word("xfce")), "I0 K S # EH0 F # S E0 # AX0");
  EXPECT_EQ(Names(Word("xblo").pron).substr(0, 12), "I0 K S # B L");
}

// Capitals before a capitalised word the dictionary holds are spelled, then
// the word is read; not before a short rest ("PMEs") or another word.
TEST_F(FrenchWordPron, CapitalsBeforeAWordAreSpelled) {
  EXPECT_EQ(PronOf(Word("TXHost")), "T E0 # I0 K S # HH O1 S T");
  EXPECT_EQ(PronOf(Word("THost")), "T E0 # HH O1 S T");
  EXPECT_EQ(SourceLetters(Word("TXHost").pron_source), "G");
  for (const char* text : {"TXEs", "TXHoste"}) {
    EXPECT_EQ(PronOf(Word(text)).find("HH O1 S T"), std::string::npos) << text;
  }
  // A capital before a word that opens on a vowel is named, not joined to
  // that vowel in a split of the whole ("KImage": no kim, age); the word
  // says its English reading there, as a piece of a name after letters.
  EXPECT_EQ(PronOf(Word("KImage")), "K AA0 # IH1 M AX0 JH");
  // A name glued from English pieces reads as its pieces after capitals.
  EXPECT_EQ(PronOf(Word("KLooptrack")), "K AA0 # L U1 P # T RH A1 K");
  // Two capitals or more keep apart from the word's capital where their
  // consonants would open a syllable with it ("MFLua": no m, flua).
  EXPECT_EQ(PronOf(Word("MFLine")), "EH0 M # EH0 F # L A1 J N");
  // A capital before a vowel no dictionary word takes is named too, the
  // rest read as a name's piece; not when that vowel is before another,
  // where the capitals run on ("IPAex").
  EXPECT_EQ(PronOf(Word("JOrbis")), "ZH I0 # AO0 RH B IH0 S");
  // The capital that opens the word cuts the name there, not a head of
  // letters the small ones would end elsewhere.
  EXPECT_EQ(PronOf(Word("GSSLib")), "ZH E0 # EH0 S # EH0 S # L IH1 B");
  EXPECT_EQ(PronOf(Word("IPAex")).find('#'), std::string::npos);
}

// Capitals the preprocessor spells that open on consonants no syllable
// opens with and close on a word are the letters before that word, then
// the word ("WCSLIB": W, C, S, lib); not when the rest is no word
// ("PKZIP" here, whose "zip" this dictionary lacks), ends on a vowel
// (G, L, mono: "VDPAU" is letters), is no syllable ("HTTPS") or the whole is short ("BLIB").
TEST_F(FrenchWordPron, ConsonantsBeforeAWordInCapitalsAreNamed) {
  struct Case {
    const char* text;
    const char* phones;
  } const cases[] = {
      {"WCSLIB", "D U0 B L AX0 V E0 # S E0 # EH0 S # L IH1 B"},
      {"VNCTOOL", "V E0 # EH0 N # S E0 # T U1 L"},
      {"PKZIP", "P E0 # K AA0 # Z EH0 D # I0 # P E0"},
      {"GLMONO", "ZH E0 # EH0 L # EH0 M # O0 # EH0 N # O0"},
      {"HTTPS", "A0 SH # T E0 # T E0 # P E0 # EH0 S"},
      {"BLIB", "B E0 # EH0 L # I0 # B E0"},
  };
  for (const Case& c : cases) EXPECT_EQ(PronOf(Word(c.text, 'S')), c.phones) << c.text;
}

// A name in capitals of a letter and an English word French lacks is the
// letter named, then the word ("USEARCH"); not before a shorter word.
TEST_F(FrenchWordPron, ALetterBeforeAnEnglishWordInCapitalsIsNamed) {
  EXPECT_EQ(PronOf(Word("UTRACK")), "Y0 # T RH A1 K");
  EXPECT_EQ(PronOf(Word("UHOST")).find('#'), std::string::npos);
}

// After an elided article, a name glued from English words reads as it does
// alone, the article's consonant before it; other words by the rules.
TEST_F(FrenchWordPron, ElidedNamesReadAsTheyDoAlone) {
  const CFrTPPWord glued = Word("d'getHostName");
  EXPECT_EQ(PronOf(glued), "D G EH1 T # HH O1 S T # N E1 J M");
  EXPECT_EQ(glued.liaison_phone, 0);
  EXPECT_EQ(PronOf(Word("qu'gethostname")).substr(0, 4), "K G ");
  for (const char* text : {"l'examen", "d'surferas", "l'ami", "d'HOSTGL"}) {
    EXPECT_EQ(PronOf(Word(text)).find('#'), std::string::npos) << text;
  }
  // A camel-cased name no compound makes is read in the pieces its capitals
  // cut, capitals named, as it is alone.
  EXPECT_EQ(PronOf(Word("d'HostGL")), "D HH O1 S T # ZH E0 # EH0 L");
  // Three capitals of one syllable are the word the dictionary spells so,
  // else named.
  EXPECT_EQ(PronOf(Word("d'HostNET")), "D HH O1 S T # N EH1 T");
  EXPECT_EQ(PronOf(Word("d'HostNEP")), "D HH O1 S T # EH0 N # AX0 # P E0");
  // So is a name that closes on capitals, without an elision ("OpenNI").
  EXPECT_EQ(PronOf(Word("HostNI")), "HH O1 S T # EH0 N # I0");
  // A word the dictionary says in English, which reached the analyser with
  // its elided opening (the piece of a hyphenated name), takes the
  // dictionary's reading after the consonant, not the rules'.
  EXPECT_EQ(PronOf(Word("d'host")), "D HH O1 S T");
  // So is a name of a word and letters ("d'mountd": mount, d).
  EXPECT_EQ(PronOf(Word("d'mountd")), "D M A1 W N T # D E0");
}

// A word an English "'s" follows ends in Z, in S after a voiceless
// consonant, in IH Z after a hissing one, and makes no liaison.
TEST_F(FrenchWordPron, AnEnglishApostropheSEndsTheWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"nous", " Z"}, {"huit", " T S"}, {"six", " S IH0 Z"}};
  for (const auto& [text, ending] : cases) {
    auto sent = Sentence(text);
    sent->words[0].class2 = 'D';
    sent->words[0].possessive = 1;
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    const std::string pron = PronOf(sent->words[0]);
    ASSERT_GE(pron.size(), std::strlen(ending)) << text;
    EXPECT_EQ(pron.substr(pron.size() - std::strlen(ending)), ending) << text << ": " << pron;
    EXPECT_EQ(sent->words[0].liaison_phone, 0) << text;
  }
}

// The d of "d'" and the t of "t'" before i, u or their glides take the
// affricates of a d or t inside a word; before another vowel, or after
// another elided consonant, they stay.
TEST_F(FrenchWordPron, ElidedDAndTTakeTheAffricatesBeforeIAndU) {
  const std::pair<const char*, const char*> cases[] = {
      {"d'ici", "DZ I0 S I0"}, {"D'ici", "DZ I0 S I0"}, {"t'unis", "TS Y0 N I0"},
      {"d'huile", "DZ WJ IH0 L"}, {"d'ami", "D A0 M I0"},   {"l'ici", "L I0 S I0"},
  };
  for (const auto& [text, phones] : cases) {
    auto sent = Sentence(text);
    sent->words[0].elision = 1;
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[0].pron), phones) << text;
  }
}

// A word in capitals the rules read says its last consonants, which a
// French word leaves silent, and its last m or n is no nasal.
TEST_F(FrenchWordPron, WordsInCapitalsSayTheirLastConsonants) {
  struct Case {
    const char* text;
    const char* phones;
    const char* liaison;
  } const cases[] = {
      {"BIOS", "B J O1 S", ""},  // the acronym table's reading, after "les" too
      {"IRIX", "I0 RH IH0 K S", ""},    // the closed syllable's i is lax
      {"FITS", "F IH0 T S", ""},
      {"MONOS", "M AO1 N O0", ""},     // longer: read through its singular
      {"NETS", "N EH0 T S", ""},       // not through a singular that is no noun or adjective
      {"AMIS", "A0 M I1", "Z"},        // a plural noun
      {"SPASS", "S P A0 S", ""},        // a doubled letter says one consonant
      {"ICOM", "I0 K AO0 M", ""},
      {"d'ISATAP", "DZ I0 Z A0 T A0 P", ""},  // after an elided preposition too
      {"DOLFIN", "D AO0 L F IH0 N", ""},  // a lone i's nasal says the i
      {"SPAIN", "S P EH0 N", ""},        // that of "ai" the e
      {"bios", "B J O0", "Z"},          // in small letters, a French word's silent s
      {"HAVRE", "AL0 V RH", ""},        // ends on a vowel letter: as the rules read it
      {"YAML", "J A0 M OE0 L", ""},      // the l of a markup language's "ML" after a schwa
      {"TOML", "T AO0 M OE0 L", ""},
      // a consonant, a vowel and a last m or n: one syllable, no nasal
      // vowel (the French sentences hold "RAM", which the dictionary
      // reads by naming its letters)
      {"SIM", "S IH1 M", ""},
      {"TUN", "T OE1 N", ""},
      {"CIM", "S IH1 M", ""},
      {"MON", "M ON0", ""},  // the dictionary's reading of one syllable is kept
      // a desktop named after the drink, in capitals or capitalised; in small
      // letters the French adjective
      {"MATE", "M A0 T E1", ""},
      {"Mate", "M A0 T E1", ""},
      {"mate", "M A0 T", ""},
      // programs written in capitals that their users say as words
      {"SLURM", "S L OE1 RH M", ""},
      {"TORCS", "T AO1 RH K S", ""},
  };
  for (const Case& c : cases) {
    const CFrTPPWord word = Word(c.text);
    EXPECT_EQ(PronOf(word), c.phones) << c.text;
    EXPECT_EQ(word.liaison_phone != 0 ? CTA_PHONESET[word.liaison_phone - 1] : "", std::string(c.liaison)) << c.text;
  }
}

// A capitalised surname of "des" and a French word says the article's s
// silent, and Z before a vowel; the word keeps its reading, a plural its
// singular's. Not a word the dictionary holds whole, nor one in small
// letters or in capitals.
TEST_F(FrenchWordPron, SurnamesOfDesAndAWordSayTheArticle) {
  const std::pair<const char*, const char*> surnames[] = {
      {"Desfilles", "D E0 F I1 J"}, {"Desfille", "D E0 F I1 J"}, {"Desarbres", "D E0 Z AA1 RH B RH"},
      {"Despote", "D EH0 S P AO1 T"}};
  for (const auto& [text, phones] : surnames) EXPECT_EQ(PronOf(Word(text)), phones) << text;
  for (const char* text : {"desfilles", "DESFILLES"}) EXPECT_NE(PronOf(Word(text)), "D E0 F I1 J") << text;
}

// After a singular determiner a word in capitals is no plural: its s is its
// own ("le BIOS", "du BIOS"); after a plural one it is the plural's.
TEST_F(FrenchWordPron, CapitalsAfterASingularDeterminerOrANounKeepTheirS) {
  const std::pair<const char*, const char*> cases[] = {
      {"le AMIS", "A0 M IH0 S"}, {"du AMIS", "A0 M IH0 S"}, {"les AMIS", "A0 M I1"}, {"le amis", "A0 M I1"},
      // after a noun in small letters, a name beside it; not after one in capitals
      {"arbres AMIS", "A0 M IH0 S"}, {"ARBRES AMIS", "A0 M I1"}};
  for (const auto& [text, phones] : cases) {
    auto sent = Sentence(text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[1].pron), phones) << text;
  }
}

// A capitalised name the dictionary lacks whose last "er" the rules say as
// the open e and r of a foreign word is an English agent noun; not such a
// word in small letters or in capitals, nor a verb the dictionary marks.
TEST_F(FrenchWordPron, ForeignNamesInErEndAsEnglishAgentNouns) {
  for (const char* text : {"Poppler", "Jabber"}) {
    const std::string phones = PronOf(Word(text));
    EXPECT_TRUE(phones.ends_with(" OE0 RH")) << text << ": " << phones;
  }
  for (const char* text : {"poppler", "POPPLER"}) {
    const std::string phones = PronOf(Word(text));
    EXPECT_FALSE(phones.ends_with(" OE0 RH")) << text << ": " << phones;
  }
  EXPECT_EQ(PronOf(Word("Parler")), "P A0 RH L E0");
}

// A capitalised name the dictionary lacks ending in "ach" is German, its ch
// said K; in small letters or capitals, or in another ending, ch stays SH.
TEST_F(FrenchWordPron, CapitalisedNamesInAchSayTheGermanCh) {
  struct Case {
    const char* text;
    const char* last;  // the phone the reading ends on
  } const cases[] = {
      {"Dach", "K"}, {"Auerbach", "K"}, {"Rorschach", "K"}, {"Marach", "K"},
      {"dach", "SH"}, {"DACH", "SH"},    {"Dauch", "SH"},    {"Dache", "SH"},
  };
  for (const Case& c : cases) {
    const std::string phones = PronOf(Word(c.text));
    EXPECT_TRUE(phones.ends_with(std::string(" ") + c.last)) << c.text << ": " << phones;
  }
}

// A capitalised name the dictionary lacks with a "sch" past its head at its
// end, before a consonant or before a last "er" says it SH, that "er" the e
// and r of "heure"; before a vowel, in small letters or twice, the rules'
// S K stays.
TEST_F(FrenchWordPron, CapitalisedNamesSayTheGermanSch) {
  struct Case {
    const char* text;
    const char* said;  // what the reading holds
    bool held;         // whether it holds it
  } const cases[] = {
      {"Hirscher", "SH OE0 RH", true}, {"Kirschner", "SH N", true}, {"Bosch", "SH", true},
      {"Hirscher", "S K", false},      {"Boschetti", "S K", true},  {"kirschner", "S K", true},
      {"Boschbosch", "S K", true},
  };
  for (const Case& c : cases) {
    const std::string phones = PronOf(Word(c.text));
    EXPECT_EQ(phones.find(c.said) != std::string::npos, c.held) << c.text << ": " << phones;
  }
}

// A name in small letters the dictionary lacks says the last consonants
// French leaves silent only in its own words, and the e or o they close is
// open; a French ending keeps its silent consonant.
TEST_F(FrenchWordPron, ForeignNamesSayTheirLastConsonants) {
  struct Case {
    const char* text;
    const char* phones;  // what is said, or the consonant it does not end on
  } const cases[] = {
      {"grep", "G RH EH0 P"},        // p
      {"chmod", "SH M AO0 D"},       // d after a lone vowel
      {"Tilix", "TS I0 L IH0 K S"},  // x after a lone vowel
      {"frotz", "F RH AO0 T Z"},     // z after t
      {"gravoz", "G RH A0 V AO0 Z"},  // or after a lone a, i, o or u
      {"vargs", "V AL0 RH G S"},     // s after g
      {"renaud", "D"},               // d after a vowel pair
      {"bouchard", "D"},             // d after r
      {"salut", "T"},                // t after a vowel
      {"chavez", "Z"},               // not after e
      {"gorbs", "S"},                // the rules end on a consonant the letters do not say
      // An s after a lone i, o, u or y, or in a capitalised name after an
      // o or u after an i, as Latin, Greek and program names end; not
      // after another vowel pair.
      {"vorbis", "V AO0 RH B IH0 S"},
      {"Nagios", "N A0 ZH J AO0 S"},
      {"scribus", "S K RH I0 B YH0 S"},
      {"galois", "S"},
      {"jalous", "S"},
      // A last "um" is an o and an m, as in "forum"; a last m or mp after
      // another lone vowel is said too, the vowel oral: an e the open e.
      {"apertium", "A0 P EH0 RH S J AO0 M"},
      {"velem", "V AX0 L EH0 M"},
      {"gavim", "G A0 V IH0 M"},
      {"param", "P A0 RH A0 M"},
      {"fomp", "F AO0 M P"},
      {"vodump", "V AO0 D OE0 M P"},
      {"gaim", "M"},  // not after a vowel pair
      // A closed last syllable says the front a ("cap"), where the open
      // one may have the back one.
      {"isatap", "I0 Z A0 T A0 P"},
      // A daemon's d after a consonant that closes no French syllable
      // before a d is named after the rest; not after r, n or l.
      {"vorbisd", "V AO0 RH B IH0 S # D E0"},
      {"shibd", "SH IH0 B # D E0"},  // after a head shaped as English, read as English
      {"bernard", "D"},
      // A p after r, l or s, and a t after r in small letters; the e
      // before the r is then short.
      {"vinterp", "V EN0 T EH0 RH P"},
      {"vert", "V EH0 RH T"},
      {"Vert", "T"},  // a capitalised name keeps the silent t of French surnames
  };
  for (const Case& c : cases) {
    const CFrTPPWord word = Word(c.text);
    EXPECT_EQ(SourceLetters(word.pron_source), "A") << c.text;
    const std::string phones = PronOf(word);
    if (std::strchr(c.phones, ' ') != nullptr) {
      EXPECT_EQ(phones, c.phones) << c.text;
    } else {
      EXPECT_FALSE(phones.ends_with(std::string(" ") + c.phones)) << c.text << ": " << phones;
    }
  }
}

TEST_F(FrenchWordPron, DictionaryMarksAndClassesReachTheWord) {
  const CFrTPPWord haricots = Word("haricots");
  EXPECT_EQ(haricots.no_liaison, 1);
  EXPECT_EQ(haricots.dict_class1, 2);
  const CFrTPPWord parler = Word("parler");
  EXPECT_EQ(parler.rule_mark, 1);
  const CFrTPPWord grand = Word("grand");
  EXPECT_EQ(grand.dict_class1, 16);
  EXPECT_EQ(grand.dict_class2, 1);
  const CFrTPPWord matchs = Word("matchs");
  EXPECT_EQ(matchs.dict_class1, 2);
}

TEST_F(FrenchWordPron, GivenPronunciationsAreKept) {
  auto sent = Sentence("maison dix autre");
  std::memcpy(sent->words[0].pron, Pron("M EH0 Z ON0").c_str(), 4);
  sent->words[0].category = kCategoryUserDict;
  std::memcpy(sent->words[1].pron, Pron("D I1 S").c_str(), 3);
  sent->words[1].class1 = 'S';  // a sign's reading is no number word
  sent->words[2].pron[0] = 57;  // English T
  sent->words[2].category = kCategoryEnglish;
  ASSERT_EQ(CTA_G2P(sent.get()), 1);
  EXPECT_EQ(SourceLetters(sent->words[0].pron_source), "U");
  EXPECT_EQ(Names(sent->words[0].pron), "M EH0 Z ON0");
  EXPECT_EQ(SourceLetters(sent->words[1].pron_source), "G");
  EXPECT_EQ(sent->words[1].category, kCategoryWord);
  EXPECT_EQ(sent->words[2].english, 1);
}

// An English verb in "-er" where French puts an infinitive ends on the
// French E; the English agent noun, a word whose English verb the dictionary
// lacks, and French words keep their reading.
TEST_F(FrenchWordPron, FranglaisInfinitivesEndOnTheFrenchEr) {
  const struct {
    const char* text;
    const char* given;  // the second word's reading
    const char* said;
  } cases[] = {
      {"vais checker", "CH EH1 K OE0 RH", "CH EH1 K E1"},
      {"pour forwarder", "F AO1 RH W AX0 RH D AX0 RH", "F AO1 RH W AX0 RH D E1"},
      {"le checker", "CH EH1 K OE0 RH", "CH EH1 K OE0 RH"},       // a noun after its article
      {"de soccer", "S AO1 K OE0 RH", "S AO1 K OE0 RH"},          // a noun after "de"
      {"vais souper", "S U0 P E1", "S U0 P E1"},                  // a French verb
      {"vais super", "S Y0 P EH1 RH", "S Y0 P EH1 RH"},           // a French -er said so
      // a compound the dictionary lacks whole, with the open e of its last piece
      {"va luncher", "L OE1 N SH EH1 RH", "L OE1 N SH E1"},
      {"pour Docker", "D AO1 K OE0 RH", "D AO1 K OE0 RH"},        // a name
      // a program's name: the dictionary lacks the English verb "blend"
      {"pour blender", "B L EH1 N D OE0 RH", "B L EH1 N D OE0 RH"},
      {"pour l'hiver", "L I0 V EH1 RH", "L I0 V EH1 RH"},         // a noun after an elided article
  };
  for (const auto& c : cases) {
    auto sent = Sentence(c.text);
    const std::string given = Pron(c.given);
    std::memcpy(sent->words[1].pron, given.c_str(), given.size() + 1);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(Names(sent->words[1].pron), c.said) << c.text;
  }
  // After a subject put after the verb that takes the infinitive.
  auto inverted = Sentence("peux tu checker");
  inverted->words[1].hyphen_joined = 1;
  const std::string checker = Pron("CH EH1 K OE0 RH");
  std::memcpy(inverted->words[2].pron, checker.c_str(), checker.size() + 1);
  ASSERT_EQ(CTA_G2P(inverted.get()), 1);
  EXPECT_EQ(Names(inverted->words[2].pron), "CH EH1 K E1");
  // A word the letter rules read ends on E too, not on their foreign -er.
  auto rules = Sentence("vais canceller");
  ASSERT_EQ(CTA_G2P(rules.get()), 1);
  const std::string canceller = Names(rules->words[1].pron);
  EXPECT_EQ(canceller.substr(canceller.size() - 4), "L E1") << canceller;
  // Written with a French accent, it does so after any word; without one,
  // only after a word that takes an infinitive.
  const struct {
    const char* text;
    bool french_ending;
  } ruled[] = {{("\xE0 pr\xE9" "formater"), true}, {"\xE0 canceller", false}};
  for (const auto& c : ruled) {
    auto sent = Sentence(c.text);
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    const std::string said = Names(sent->words[1].pron);
    EXPECT_EQ(said.ends_with(" E1"), c.french_ending) << c.text << ": " << said;
  }
  // Not across a pause.
  auto paused = Sentence("vais checker");
  paused->words[0].boundary = kBoundaryComma;
  const std::string given = Pron("CH EH1 K OE0 RH");
  std::memcpy(paused->words[1].pron, given.c_str(), given.size() + 1);
  ASSERT_EQ(CTA_G2P(paused.get()), 1);
  EXPECT_EQ(Names(paused->words[1].pron), "CH EH1 K OE0 RH");
}

// A word in small letters the dictionary lacks, written without its accents,
// reads the one form with accents the dictionary holds; capitalised, in
// capitals, with two such forms or only a form of an inverted subject, the
// rules read it. The sentence's first word, capitalised, before a word
// apart, reads it when that form's first letter bears the accent, the one
// French drops on capitals, or the form has no number, and the word with its
// capital E or A alone accented.
TEST_F(FrenchWordPron, WordsWrittenWithoutTheirAccentsReadTheirOneAccentedForm) {
  struct Case {
    const char* text;
    uint32_t category;
    const char* phones;
    const char* source;
  } const cases[] = {
      {"ete", kCategoryWord, "E0 T E1", "G"},
      {"soeur", kCategoryWord, "S OE1 RH", "G"},  // oe written for the ligature
      {"ete", kCategoryUrl, "E0 T E1", "G"},      // a piece of a web address
      {"Ete", kCategoryWord, "EH0 T", "A"},       // a name as often
      {"ecoute", kCategoryWord, "EH0 K UH0 T", "A"},  // \xE9\x63oute or \xE9\x63out\xE9
      {"ETE", kCategoryWord, "EH0 T", "A"},
      {"eleve", kCategoryWord, "EH0 L EHL0 V", "A"},  // \xE9l\xE8ve or \xE9lev\xE9
      {"aime", kCategoryWord, "EH0 M", "A"},          // aim\xE8 is no candidate
      {"soeurs", kCategoryWord, "S OE1 RH", "G"},     // the plural of s\x9Cur, read through it
      {"etes", kCategoryWord, "EH0 T", "A"},          // \xE9t\xE9 has no plural mark here
      {"amis", kCategoryWord, "A0 M I1", "G"},        // the plural of ami, not \xE2mis
  };
  for (const Case& c : cases) {
    const CFrTPPWord word = Word(c.text, 'D', c.category);
    EXPECT_EQ(PronOf(word), c.phones) << c.text << " " << c.category;
    EXPECT_EQ(SourceLetters(word.pron_source), c.source) << c.text << " " << c.category;
  }
  // Opening the sentence before a word apart, a capitalised word reads that
  // form; after another word it is a name as often, and at the opening so
  // is a noun whose accented form bears its accent further on ("Spatialite")
  // and its plural (nullptr: the rules read the word).
  const struct {
    const char* text;
    int word;
    const char* phones;
  } openings[] = {
      {"Ete ami", 0, "E0 T E1"},     {"Ecoute ami", 0, "E0 K UH1 T"},  // its capital alone unaccented
      {"Apres ami", 0, "A0 P RH EH1"},                                   // a form of no number
      {"mon Ete", 1, nullptr},       {"Soeur ami", 0, nullptr},        {"Soeurs ami", 0, nullptr},
  };
  for (const auto& c : openings) {
    auto sent = Sentence(c.text);
    for (int j = 0, at = 0; j < sent->word_count; ++j) {
      sent->words[j].start = static_cast<uint32_t>(at);
      sent->words[j].end = sent->words[j].start + sent->words[j].text_length;
      at = static_cast<int>(sent->words[j].end) + 1;
    }
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(SourceLetters(sent->words[c.word].pron_source), c.phones != nullptr ? "G" : "A") << c.text;
    if (c.phones != nullptr) {
      EXPECT_EQ(Names(sent->words[c.word].pron), c.phones) << c.text;
    }
  }
}

// Of a form in a last "e" and one in "\xE9", the word before chooses: the
// participle after an auxiliary or a degree adverb, the other after a
// determiner or a subject pronoun; neither after another word. An English
// word the dictionary holds, after a determiner, is the French noun or
// adjective written without its accents, in "\xE9" when the form in "e" is
// no noun; "meme" is "m\xEAme" anywhere; of forms said alike, any, though
// another form ends in "\xE9"; a participle in "\xE9" after an object pronoun
// is no such noun. A verb form in "e" is its participle after "j'ai" and
// ending a clause after a noun of time.
TEST_F(FrenchWordPron, AccentsTheContextCallsFor) {
  struct Case {
    const char* text;
    uint32_t boundary;  // after the second word
    const char* phones;
  } const cases[] = {
      {"a fete", kBoundaryNone, "F EH0 T E1"},
      {"vraiment fete", kBoundaryNone, "F EH0 T E1"},
      {"la fete", kBoundaryNone, "F EH1 T"},
      {"Bonne fete", kBoundaryNone, "F EH1 T"},
      {"il fete", kBoundaryNone, "F EH1 T"},
      {"puis fete", kBoundaryNone, "F EH0 T"},  // the rules
      {"un eleve", kBoundaryNone, "E0 L EH1 V"},  // accents that differ before the last letter too
      {"ma mere", kBoundaryNone, "M EH1 RH"},
      {"puis mere", kBoundaryNone, "M AX1 RH"},  // no determiner
      {"les meres", kBoundaryNone, "M EH1 RH"},  // its plural, read through the singular
      {"puis meres", kBoundaryNone, "M AX1 RH"},
      {"la meme", kBoundaryNone, "M EH1 M"},
      {"puis meme", kBoundaryNone, "M EH1 M"},  // "m\xEAme" whatever the word before
      {"un resume", kBoundaryNone, "RH E0 Z Y0 M E1"},  // the noun, not the verb "r\xE9sume"
      {"les compile", kBoundaryNone, "K ON0 P IH1 L"},
      {"j'ai passe", kBoundaryNone, "P A0 S E1"},
      {"an passe", kBoundaryPeriod, "P A0 S E1"},
      {"semaine passe", kBoundaryComma, "P A0 S E1"},
      {"hiver passe", kBoundaryNone, "P A1 S"},  // the verb before another word
      {"puis passe", kBoundaryPeriod, "P A1 S"},
      // A noun or adjective the dictionary holds as written stays itself
      // whatever the word before ("est jeune", "un jeune": not "je\xFBn\xE9").
      {"est jeune", kBoundaryNone, "ZH OE1 N"},
      {"un jeune", kBoundaryNone, "ZH OE1 N"},
      // A preposition that spells a verb form too stays the preposition
      // after "est" or "ont" ("il est entre deux chaises"), not "entr\xE9".
      {"est entre", kBoundaryNone, "ANL0 T RH"},
      {"ont entre", kBoundaryNone, "ANL0 T RH"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.text);
    sent->words[1].boundary = c.boundary;
    ASSERT_EQ(CTA_G2P(sent.get()), 1) << c.text;
    EXPECT_EQ(Names(sent->words[1].pre_liaison_pron[0] != 0 ? sent->words[1].pre_liaison_pron : sent->words[1].pron),
              c.phones)
        << c.text;
  }
}

// A word of a web or e-mail address, which French writes without accents,
// is such a noun without a determiner before it ("mere@", "www.mere.ca").
TEST_F(FrenchWordPron, AddressWordsAreNounsWithoutTheirAccents) {
  for (const auto& [category, phones] :
       {std::pair{kCategoryUrl, "M EH1 RH"}, std::pair{kCategoryWord, "M AX1 RH"}}) {
    auto sent = Sentence("point mere");
    sent->words[1].category = category;
    ASSERT_EQ(CTA_G2P(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[1].pron), phones) << category;
  }
}

TEST(FrenchAccentSearch, FindsOnlyFormsOfItsLetters) {
  struct Case {
    const char* form;
    bool found;
  } const cases[] = {
      {"\xE9t\xE9", true},     {"s\x9Cur", true},   {"gar\xE7on", true},  {"ete", false},
      {"aim\xE8", false},      {"ni\xF1o", false},  {"\xC9t\xE9", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FoundByAccentSearch(c.form), c.found) << c.form;
}

TEST_F(FrenchWordPron, LiaisonRunsOnlyForTwoWordsOrMore) {
  auto one = Sentence("les");
  ASSERT_EQ(CTA_G2P(one.get()), 1);
  EXPECT_EQ(one->words[0].pre_liaison_pron[0], 0);
  auto two = Sentence("les amis");
  ASSERT_EQ(CTA_G2P(two.get()), 1);
  EXPECT_EQ(Names(two->words[0].pre_liaison_pron), "L E0");
  EXPECT_EQ(Names(two->words[0].pron), "L E0 Z");
}

}  // namespace
}  // namespace qx::test::cfr::word_pron_test
