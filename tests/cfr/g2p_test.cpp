// The letter-to-sound rules: the splitter, the first pass (phones and the
// liaison phone of a silent final consonant) and the second pass, each on
// tables of words whose readings follow from the rules; and the one-word
// reading.
#include <gtest/gtest.h>

#include <string>

#include "cfr_fixture.h"
#include "lang/cfr/analysis/g2p.h"

namespace qx::test::cfr::g2p_test {
namespace {

struct Options {
  bool number = false;
  uint8_t silent_ending = 0;
};

CtaG2PWord Split(const std::string& text, Options options = {}) {
  CtaG2PWord word{};
  word.number_word = options.number ? 1 : 0;
  word.silent_ending = options.silent_ending;
  EXPECT_EQ(CTA_Split_Syllable(&word, text.c_str(), static_cast<int32_t>(text.size())), 1) << text;
  return word;
}

// The first pass's phones and liaison phone.
struct FirstPass {
  std::string phones;
  std::string liaison;
};
FirstPass First(const std::string& text, Options options = {}) {
  CtaG2PWord word = Split(text, options);
  EXPECT_EQ(CTA_Grapheme2Phoneme(&word, nullptr), 1) << text;
  return {Names(word.phones), word.liaison_phone != 0 ? CTA_PHONESET[word.liaison_phone - 1] : ""};
}

// Both passes.
std::string Final(const std::string& text, Options options = {}) {
  CtaG2PWord word = Split(text, options);
  char names[kDecodedPronSize];
  EXPECT_EQ(CTA_Grapheme2Phoneme(&word, nullptr), 1) << text;
  EXPECT_EQ(CTA_PostGrapheme2Phoneme(&word, names), 1) << text;
  EXPECT_EQ(names, Names(word.phones));
  return Names(word.phones);
}

TEST(FrenchSplitter, PreparesTheLetters) {
  struct Case {
    const char* text;
    const char* letters;
    const char* elided;
    uint32_t vowels;
  } const cases[] = {
      {"l'homme", "home", "L", 2},          // h kept after the apostrophe, mm after o reduced
      {"qu'il", "il", "K", 1},
      {"aujourd'hui", "aujourdhui", "", 6},  // more than one letter before the apostrophe
      {"femme", "femme", "", 2},             // mm between two e stays
      {"pomme", "pome", "", 2},
      {"emmener", "emmener", "", 3},         // mm at the second character after an initial e
      {"stra\xDF" "e", "strae", "", 2},      // ß is not a rule letter
      {"Hache", "ache", "", 2},              // initial h
      {"th\xE9", "t\xE9", "", 1},            // h after a consonant
      {"chat", "chat", "", 1},               // h after c
      {"ahuri", "ahuri", "", 3},             // h between vowels
      {"ahha", "aha", "", 2},                // a doubled h is kept once
      {"L'\xC9T\xC9", "\xE9t\xE9", "L", 2},
      {"j'", "j", "", 0},                    // no letter after the apostrophe
      {"l'2", "l", "", 0},
  };
  for (const Case& c : cases) {
    const CtaG2PWord word = Split(c.text);
    EXPECT_STREQ(word.letters, c.letters) << c.text;
    EXPECT_EQ(word.letter_count, static_cast<int32_t>(std::strlen(c.letters))) << c.text;
    EXPECT_EQ(word.elided_consonant != 0 ? CTA_PHONESET[word.elided_consonant - 1] : "", std::string(c.elided))
        << c.text;
    EXPECT_EQ(word.vowel_letter_count, c.vowels) << c.text;
  }
  CtaG2PWord word{};
  EXPECT_EQ(CTA_Split_Syllable(&word, nullptr, 3), -1);
  EXPECT_EQ(CTA_Split_Syllable(&word, "", 3), -1);
  EXPECT_EQ(CTA_Split_Syllable(&word, "abc", 0), 1);
  EXPECT_EQ(word.letter_count, 0);
  EXPECT_EQ(CTA_Split_Syllable(&word, "abcdef", 3), 1);
  EXPECT_STREQ(word.letters, "abc");
  // At most 29 letters are kept.
  const std::string long_word(40, 'b');
  word = Split("a" + std::string(40, 'k') + "tatatatatatatatatatatatatatatatatatatatata");
  EXPECT_EQ(word.letter_count, kG2PMaxLetters);
}

TEST(FrenchFirstPass, ReadsLettersByTheirGroupRules) {
  struct Case {
    const char* word;
    Options options;
    const char* phones;
    const char* liaison;
  } const cases[] = {
      {"nation", {}, "N AA0 S J ON0", ""},
      // "ti" before a vowel keeps its t after s or x and before "er", "é", "è".
      {"bastion", {}, "B A0 S TS J ON0", ""},
      {"vitier", {}, "V I0 TS J EH0", ""},
      {"moiti\xE9", {}, "M W A0 TS J E0", ""},
      {"exo", {}, "EH0 G Z O0", ""},
      {"examen", {}, "EH0 G Z A0 M AN0", ""},   // "ex" before a vowel opening a word
      {"femme", {}, "F A0 M", ""},
      {"fille", {}, "F I0 J", ""},
      {"ville", {}, "V IH0 L", ""},             // "-ville" says its l
      {"amoxicilline", {}, "A0 M AO0 K S I0 S I0 L I0 N", ""},  // "-cilline" says its l
      {"vacille", {}, "V A0 S I0 J", ""},
      // A last "ing" is the English ending; "in" before another g is nasal.
      {"pouding", {}, "P U0 D IH0 NG", ""},
      {"poudings", {}, "P U0 D IH0 NG", "Z"},
      {"vingt", {}, "V EN0", "T"},
      // The Greek "chiro" opening a word has a k, "chirurgie" the ch of "chat".
      {"chiropraxie", {}, "K I0 RH AO0 P RH A0 K S I0", ""},
      {"chirurgie", {}, "SH I0 RH Y0 RH ZH I0", ""},
      {"chiroubles", {}, "SH I0 RH U0 B L", "Z"},
      {"machiro", {}, "M A0 SH I0 RH O0", ""},
      // A last "um" is Latin; inside a word "um" before a consonant is nasal.
      {"imodium", {}, "I0 M AO0 D I0 AO0 M", ""},
      {"valiums", {}, "V A0 L I0 AO0 M", "Z"},
      {"humble", {}, "UN0 B L", ""},
      // "tch" is one sound.
      {"watche", {}, "W A0 CH", ""},
      {"tchatcher", {}, "CH A0 CH EH0", ""},
      {"pamphile", {}, "P AN0 F IH0 L", ""},    // a last "ile" closes its syllable
      {"berthierville", {}, "B EH0 RH TS J EH0 RH V IH0 L", ""},
      {"cher", {}, "SH EH0 RH", ""},               // no letter before "che"
      {"boucher", {}, "B U0 SH EH0", ""},          // r silent after "che"
      {"vingt", {}, "V EN0", "T"},
      {"six", {}, "S I0", "Z"},
      {"six", {.number = true}, "S I0 S", ""},
      {"deux", {.number = true}, "D OE0", "Z"},     // u before the x
      {"sixi\xE8me", {.number = true}, "S I0 S I0 EH0 M", ""},
      {"sixi\xE8mes", {.number = true}, "S I0 Z I0 EH0 M", "Z"},
      {"parlent", {.silent_ending = kSilentFinalEnt}, "P A0 RH L", ""},
      {"parlent", {}, "P A0 RH L AN0", ""},      // the t is the rule's
      {"parler", {.silent_ending = kSilentFinalR}, "P A0 RH L EH0", ""},
      {"parler", {.silent_ending = kSilentFinalR | kSilentFinalEnt}, "P A0 RH L EH0 RH", ""},
      {"neuf", {}, "N OE0 F", "V"},
      {"pied", {}, "P I0 EH0", "T"},
      {"gros", {}, "G RH AO0", "Z"},
      {"riz", {}, "RH I0", "Z"},
      {"manger", {}, "M AN0 ZH EH0", ""},
      {"automne", {}, "O0 T AO0 M N", ""},
      {"partie", {}, "P A0 RH TS I0", ""},
      {"ao\xFBt", {}, "U0", "T"},
      {"ao\xFBta", {}, "A0 U0 T AA0", ""},
      {"accent", {}, "A0 K S AN0", ""},
      {"x\xE9nophobe", {}, "G Z E0 N AO0 F AO0 B", ""},
      {"oeufs", {}, "EU0", ""},
      {"\x9C" "il", {}, "OE0 J", ""},
      {"gu\xEF", {}, "G WJ I0", ""},
      {"guano", {}, "G W A0 N O0", ""},            // gua first: a glide
      {"naviguant", {}, "N A0 V I0 G AN0", "T"},   // inside: a silent u
      {"agneau", {}, "A0 NY O0", ""},
      {"eaux", {}, "O0", "Z"},                      // "eau" opening a word too
      {"gaudreault", {}, "G O0 D RH O0", ""},      // a surname's -eault: o alone
      {"psaume", {}, "P S O0 M", ""},
      {"camp", {}, "K AN0", ""},
      // A vowel and m nasal before b and p; before c, d, g, k, l, q or t the
      // m of a loan or a name is said.
      {"tempo", {}, "T AN0 P O0", ""},
      {"caml", {}, "K A0 M L", ""},
      {"lemgo", {}, "L EH0 M G O0", ""},
      {"imlib", {}, "I0 M L I0 B", ""},
      {"fils", {}, "F I0 L", "Z"},
      {"stra\xDF" "e", {}, "S T RH A0", ""},
      // Verb endings: "-aient" and "-oient" silent past their vowel, the
      // future's "-era" and "-ira" on a front a; other final a's back.
      {"textaient", {}, "T EH0 K S T EH0", ""},
      {"soient", {}, "S W A0", ""},
      {"lira", {}, "L I0 RH A0", ""},
      {"finira", {}, "F I0 N I0 RH A0", ""},
      {"op\xE9ra", {}, "AO0 P E0 RH AA0", ""},
      // Final b and g are said after a vowel, not after m, n or r.
      {"snob", {}, "S N AO0 B", ""},
      {"plomb", {}, "P L ON0", ""},
      {"grog", {}, "G RH AO0 G", ""},
      {"long", {}, "L ON0", ""},
      {"bourg", {}, "B U0 RH", ""},
      // "-esse" has an open e, a double s elsewhere a closed one.
      {"presse", {}, "P RH EH0 S", ""},
      {"essai", {}, "E0 S E0", ""},
      // A w before a vowel is a glide, elsewhere a v.
      {"wacom", {}, "W A0 K ON0", ""},
      {"kwvo", {}, "K V V O0", ""},
  };
  for (const Case& c : cases) {
    const FirstPass result = First(c.word, c.options);
    EXPECT_EQ(result.phones, c.phones) << c.word;
    EXPECT_EQ(result.liaison, c.liaison) << c.word;
  }
}

TEST(FrenchSecondPass, RefinesByTheFirstPassPhones) {
  struct Case {
    const char* word;
    Options options;
    const char* phones;
  } const cases[] = {
      {"pied", {}, "P J E0"},                 // i before a vowel; e before a silent d
      {"chocolat", {}, "SH AO0 K AO0 L AA0"}, // the a's phone last, its t silent
      {"partie", {}, "P A0 RH TS I0"},
      {"tire", {}, "TS IL0 RH"},
      {"dire", {}, "DZ IL0 RH"},
      {"crier", {}, "K RH I0 J E0"},          // i after cr before a vowel
      {"mois", {}, "M W AA0"},
      {"noire", {}, "N W AL0 RH"},
      {"l'arbre", {}, "L A0 RH B RH"},        // the elided consonant in front
      {"petit", {}, "P AX0 TS I0"},
      {"samedi", {}, "S A0 M AX0 DZ I0"},
      {"recevoir", {}, "RH AX0 S AX0 V W AL0 RH"},
      {"rose", {}, "RH OL0 Z"},
      {"peur", {}, "P OEL0 RH"},
      {"mur", {}, "M YL0 RH"},
      {"plume", {}, "P L YH0 M"},
      {"fine", {}, "F IH0 N"},
      {"bouc", {}, "B UH0 K"},
      {"pour", {}, "P UL0 RH"},
      {"lion", {}, "L J ON0"},
      {"deux", {}, "D EU0"},
      {"exemple", {}, "EH0 G Z ANL0 P L"},
      {"chaise", {}, "SH EHL0 Z"},
      {"mer", {}, "M EHL0 RH"},
      // The e before a final RH lengthens here too (not EH0 M EH0 RH).
      {"aimer", {}, "EH0 M EHL0 RH"},
      {"dix", {.number = true}, "DZ IH0 S"},
      {"parler", {.silent_ending = kSilentFinalR}, "P A0 RH L E0"},
      {"boucher", {}, "B U0 SH E0"},
      {"pain", {}, "P EN0"},
      {"sainte", {}, "S ENL0 T"},
      {"chante", {}, "SH ANL0 T"},
      {"gauche", {}, "G OL0 SH"},
      {"aura", {}, "AO0 RH AA0"},
      {"faure", {}, "F AOL0 RH"},
      {"page", {}, "P AL0 ZH"},
      {"base", {}, "B AAL0 Z"},
      {"p\xE2te", {}, "P AAL0 T"},
      {"peine", {}, "P EH0 N"},
      {"ceinture", {}, "S EN0 TS YL0 RH"},
      {"bonde", {}, "B ONL0 D"},
      {"fleuve", {}, "F L OEL0 V"},
      {"creuse", {}, "K RH EUL0 Z"},
      {"je\xFBne", {}, "ZH EUL0 N"},
      {"m\xE8re", {}, "M EHL0 RH"},
      {"vite", {}, "V IH0 T"},
      {"livre", {}, "L IL0 V RH"},
      {"lyre", {}, "L IL0 RH"},
      {"brune", {}, "B RH YH0 N"},
      {"lune", {}, "L YH0 N"},
      {"s\xFBre", {}, "S YL0 RH"},
      {"soeur", {}, "S OEL0 RH"},
      {"c\x9Cur", {}, "K OEL0 RH"},
      {"moins", {}, "M W EN0"},
      {"pointe", {}, "P W ENL0 T"},
      {"coupe", {}, "K UH0 P"},
      {"douze", {}, "D UL0 Z"},
      {"pot", {}, "P O0"},
      {"chose", {}, "SH OL0 Z"},
      {"christine", {}, "K RH I0 S TS IH0 N"}, // ch before r or l: K
      {"chlore", {}, "K L AOL0 RH"},
      {"porte", {}, "P AO0 RH T"},
      {"c\xF4te", {}, "K OL0 T"},
      {"automne", {}, "O0 T AO0 M N"},
      {"lautomne", {}, "L O0 T AO0 M N"},     // the o takes the m before the mn rule can
  };
  for (const Case& c : cases) EXPECT_EQ(Final(c.word, c.options), c.phones) << c.word;
}

TEST(FrenchSecondPass, RefusesPhonesItsRuleDoesNotGive) {
  CtaG2PWord word = Split("pied");
  ASSERT_EQ(CTA_Grapheme2Phoneme(&word, nullptr), 1);
  word.phones[1] = Ph("Y0");
  EXPECT_EQ(CTA_PostGrapheme2Phoneme(&word, nullptr), -1);
  word = Split("pied");
  ASSERT_EQ(CTA_Grapheme2Phoneme(&word, nullptr), 1);
  word.phones[2] = 0;  // one phone short
  EXPECT_EQ(CTA_PostGrapheme2Phoneme(&word, nullptr), -1);
  // A letter outside the rules' alphabet fails both passes.
  word = Split("pied");
  word.letters[1] = '1';
  EXPECT_EQ(CTA_Grapheme2Phoneme(&word, nullptr), -1);
  EXPECT_EQ(CTA_PostGrapheme2Phoneme(&word, nullptr), -1);
}

class FrenchOneWord : public AnalyserSuite {};

TEST_F(FrenchOneWord, ReadsOrSpellsOneWord) {
  struct Case {
    const char* word;
    char class_letter;
    int32_t result;
    const char* phones;
  } const cases[] = {
      {"sept", 'D', 1, "S EH0 T"},          // the P of the rules becomes T
      {"SEPT", 'D', 1, "S EH0 T"},
      {"septembre", 'D', 1, "S EH0 P T ANL0 B RH"},
      {"parler", 'D', 1, "P A0 RH L E0"},   // the entry's rule flag
      {"parlent", 'D', 1, "P A0 RH L"},     // bit 8 of the entry's class byte 2
      {"ami", 'S', 2, "AA0 # EH0 M # I0"},
      {"x", 'D', 2, "I0 K S"},
      {"Y", 'D', 1, "I0"},
      {"\xE0", 'D', 1, "A0"},
      {"brrr", 'D', 2, "B E0 # EHL0 RH # EHL0 RH # EHL0 RH"},
      {"", 'D', 0, ""},
  };
  for (const Case& c : cases) {
    uint8_t pron[kCfrPronSize] = {};
    EXPECT_EQ(G2PAutomata(pron, c.word, c.class_letter), c.result) << c.word;
    EXPECT_EQ(Names(pron), c.phones) << c.word;
  }
  uint8_t pron[kCfrPronSize] = {};
  EXPECT_EQ(G2PAutomata(pron, nullptr, 'D'), 0);
}

TEST_F(FrenchOneWord, LongWordsAreReadFromTheirFirstLetters) {
  // Longer than a dictionary key may be: not looked up; the rules read 29
  // letters.
  const std::string word(1000, 'a');
  uint8_t pron[kCfrPronSize] = {};
  EXPECT_EQ(G2PAutomata(pron, word.c_str(), 'D'), 1);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(pron)), static_cast<size_t>(kG2PMaxLetters));
}

}  // namespace
}  // namespace qx::test::cfr::g2p_test
