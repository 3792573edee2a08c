// The French data build's lexicon: Hunspell forms through their suffix
// rules, espeak-ng's mnemonics as French phones, and the flags and class
// bytes of the entries made from both.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "cfr/cfr_fixture.h"
#include "lib/cfr_lexicon.h"

namespace qx::test::cfr::lexicon_build_test {
namespace {

// The names of the phones `rule` leaves of the phones named in `names`.
template <typename Rule>
std::string AfterRule(const char* names, Rule rule) {
  const std::string codes = Pron(names);
  std::vector<uint8_t> phones(codes.begin(), codes.end());
  rule(&phones);
  phones.push_back(0);
  return Names(phones.data());
}

using tools::CfrForm;

TEST(EspeakPhones, MnemonicsBecomeFrenchPhones) {
  const struct {
    const char* mnemonics;
    const char* phones;  // empty: refused
    bool liaison;
  } kCases[] = {
      {"mEz'O~", "M EH0 Z ON1", false},
      {"gr'A~t2", "G RH AN1", true},     // the liaison consonant is left out
      {"le-z2", "L E0", true},           // an unstressed word
      {"p'E:r", "P EHL1 RH", false},     // a long vowel
      {"fl'Wr", "F L OE1 RH", false},
      {"ZW~n", "ZH UN0 N", false},
      {"nH'i;", "N WJ I1", false},       // ';' links to a vowel: nothing
      {"aSiS'in", "A0 SH I0 SH I1 N", false},
      {"Zwt2", "ZH U1", true},           // a glide left at the end is a vowel
      {"trav'aj", "T RH A0 V A1 J", false},  // a glide after a vowel stays
      {"_|y'it", "WJ I1 T", false},      // y before a vowel is a glide
      {"ly,i", "L WJ I0", false},
      {"y'il", "WJ I1 L", false},        // "huile": a stress mark before the vowel
      {"yEsb'e", "Y0 EH0 S B E1", false}, // "USB": the vowel right after it
      {"ty", "T Y0", false},
      {"et'az2yn'i", "E0 T A1 Z Y0 N I1", false},  // a liaison consonant inside a compound is said
      {"l'inj", "L I1 NY", false},       // "lignes": gn written n, j
      {"pizz'a", "P I0 D Z A1", false},  // dz written z, z
      {"gaN^'e", "", false},             // no such mnemonic: refused whole
      {"(en)w'Ik(fr)", "", false},       // a switch to English: read apart
      {"_!", "", false},                 // no phone at all
  };
  for (const auto& c : kCases) {
    std::vector<uint8_t> phones;
    bool liaison = false;
    const bool ok = tools::EspeakToCfrPhones(c.mnemonics, &phones, &liaison);
    EXPECT_EQ(ok, *c.phones != '\0') << c.mnemonics;
    if (!ok) continue;
    phones.push_back(0);
    EXPECT_EQ(Names(phones.data()), c.phones) << c.mnemonics;
    EXPECT_EQ(liaison, c.liaison) << c.mnemonics;
  }
}

// A word espeak-ng reads as English, in the phones a Québec speaker says it
// with.
// The French phones a reading of an English word gives, or its refusal
// when `expected` is empty.
void ExpectEnglishPhones(bool (*convert)(std::string_view, std::vector<uint8_t>*), const char* reading,
                         const char* expected) {
  std::vector<uint8_t> phones;
  const bool ok = convert(reading, &phones);
  EXPECT_EQ(ok, *expected != '\0') << reading;
  if (!ok) return;
  phones.push_back(0);
  EXPECT_EQ(Names(phones.data()), expected) << reading;
}

TEST(EspeakPhones, EnglishWordsInFrenchPhones) {
  const struct {
    const char* mnemonics;
    const char* phones;  // empty: refused
  } kCases[] = {
      {"(en)f'eIsbUk(fr)", "F E1 J S B UH0 K"},
      {"(en)m'A@k(fr)", "M AA1 RH K"},        // the r of British English said
      {"(en)tr'Vmp(fr)", "T RH OE1 M P"},
      {"(en)w'i:k'End(fr)", "W I1 K EH1 N D"},
      {"(en)str'i:mIN(fr)", "S T RH I1 M IH0 NG"},
      {"(en)D@(fr)", "DH AX0"},
      {"(en)'aIp0d(fr)", "A1 J P AO0 D"},      // "0" is the vowel of "lot"
      {"(en)m'EsIndZ3(fr)", "M EH1 S IH0 N JH OE0 RH"},  // "3" the vowel of "nurse"
      {"(en)'I2ks0n(fr)", "IH1 K S AO0 N"},   // "2" marks a variant
      {"(en)g'u:g@L(fr)", "G U1 G OE0 L"},
      {"(en)k'0pI(fr)", "K AO1 P I0"},  // the i that ends "copy" is tense
      {"(en)sI2kj'U@rI2ti(fr)", "S IH0 K J U1 RH IH0 T I0"},  // one r after an r-coloured vowel
      {"(en)r'i@l(fr)", "RH I1 AX0 L"},     // the i and schwa of "real", "idea": no r
      {"(en)h'i@3(fr)", "HH I1 RH"},        // the r-coloured vowel of "here"
      {"(en)w'Ili@mz(fr)", "W IH1 L J AX0 M Z"},  // a glide after lax i and l before m or n
      {"(en)m,Ili@n'e@z(fr)", "M IH0 L J AX0 N EH1 RH Z"},
      {"(en)f'Ili@z(fr)", "F IH1 L I0 AX0 Z"},     // not before the ending s
      {"(en)'eIli@n(fr)", "E1 J L I0 AX0 N"},      // nor after another vowel
      {"(en)r'En@Ldz(fr)", "RH EH1 N AX0 L D Z"},  // a schwa before "-ld" after n or r
      {"(en)h'ar@Ld(fr)", "HH A1 RH AX0 L D"},
      {"(en)b'0t@Ld(fr)", "B AO1 T OE0 L D"},      // but the syllabic l after a stop
      {"(en)tS'an@L(fr)", "CH A1 N OE0 L"},         // and before no d
      {"(en)t'aIpd(fr)", "T A1 J P T"},             // a d after a voiceless consonant is t
      {"(en)f'eIsd(fr)", "F E1 J S T"},
      {"(en)r'eIzd(fr)", "RH E1 J Z D"},
      {"bw'a(en)d'A@si(fr)", ""},  // English in part only
      {"mEz'O~", ""},              // French
      {"(en)(fr)", ""},
  };
  for (const auto& c : kCases) ExpectEnglishPhones(tools::EspeakEnglishToCfrPhones, c.mnemonics, c.phones);
}

// A name read in French with English stretches: each stretch in its own
// language's phones, the French ones with their affricates.
TEST(EspeakPhones, NamesWithEnglishStretches) {
  const struct {
    const char* mnemonics;
    const char* phones;  // empty: refused
  } kCases[] = {
      {"peEs(en)tu:'EdIt(fr)", "P E0 EH0 S T U0 EH1 D IH0 T"},
      {"(en)gr'Id(fr)f'it", "G RH IH1 D F I1 T"},  // English first
      {"ti(en)t'i:(fr)di", "TS I0 T I1 DZ I0"},  // the affricates of the French stretches only
      {"a(en)b(fr)s(en)k(fr)", "A0 B S K"},     // several switches
      {"pez'e", ""},                             // French only
      {"(en)f'eIsbUk(fr)", ""},                  // English only
      {"pe(en)tu:", ""},                         // an English stretch left open
      {"pe(en)(fr)", ""},                        // an empty English stretch
      {"pe(en)N^(fr)", ""},                      // a mnemonic English lacks
  };
  for (const auto& c : kCases) ExpectEnglishPhones(tools::EspeakMixedToCfrPhones, c.mnemonics, c.phones);
}

// The CMU dictionary's pronunciations in the same French phones.
TEST(CmuPhones, EnglishWordsInFrenchPhones) {
  const struct {
    const char* arpabet;
    const char* phones;  // empty: refused
  } kCases[] = {
      {"F EY1 S B UH2 K", "F E1 J S B UH0 K"},
      {"M AA1 R K", "M AA1 RH K"},                      // the a of "mark" before r
      {"D AA1 K", "D AO1 K"},                           // the vowel of "lot"
      {"D AH1 M P", "D OE1 M P"},                       // the vowel of "cup"
      {"K AE1 L AH0 N D ER0", "K A1 L AX0 N D OE0 RH"},  // an unstressed AH is a schwa
      {"M EY1 P AH0 L", "M E1 J P OE0 L"},              // a last unstressed vowel before l
      {"S IH0 K Y UH1 R", "S IH0 K J U1 RH"},          // the u of "secure" before r
      {"AH0 N S T EY1 B AH0 L", "OE0 N S T E1 J B OE0 L"},  // the prefix un
      {"L AO1 N CH ER0", "L AO1 N CH OE0 RH"},
      {"TH R EH1 D", "TH RH EH1 D"},
      {"Y UW1 N IH0 K S", "J U1 N IH0 K S"},
      {"B OY1", "B AO1 J"},
      {"HH AW1 S", "HH A1 W S"},
      {"S IY1 Q", ""},  // a name the dictionary has not
      {"", ""},
  };
  for (const auto& c : kCases) ExpectEnglishPhones(tools::CmuToCfrPhones, c.arpabet, c.phones);
}

// A word's own reading: a last l before the plural or past ending keeps the
// OE of "example", and only a word in "un" says its first vowel so; the
// glide, the a of "arr" and the e of "-berg" the spelling asks for.
TEST(CmuPhones, WordReadings) {
  const struct {
    const char* word;
    const char* arpabet;
    const char* phones;
  } kCases[] = {
      {"enables", "EH0 N EY1 B AH0 L Z", "EH0 N E1 J B OE0 L Z"},
      {"disabled", "D IH0 S EY1 B AH0 L D", "D IH0 S E1 J B OE0 L D"},
      {"labeling", "L EY1 B AH0 L IH0 NG", "L E1 J B AX0 L IH0 NG"},  // another syllable follows
      {"analysis", "AH0 N AE1 L AH0 S AH0 S", "AX0 N A1 L AX0 S AX0 S"},
      {"another", "AH0 N AH1 DH ER0", "AX0 N OE1 DH OE0 RH"},
      {"unstable", "AH0 N S T EY1 B AH0 L", "OE0 N S T E1 J B OE0 L"},
      {"unable", "AH0 N EY1 B AH0 L", "OE0 N E1 J B OE0 L"},
      // An unstressed i before the stressed last vowel is a glide after a
      // vowel's one consonant, spelled i or y before a vowel letter.
      {"danielle", "D AE2 N IY0 EH1 L", "D A0 N J EH1 L"},
      {"javier", "HH AA2 V IY0 EH1 R", "HH AO0 V J EH1 RH"},
      {"gabrielle", "G AE2 B R IY0 EH1 L", "G A0 B RH I0 EH1 L"},         // after two consonants
      {"peculiarities", "P IH0 K Y UW2 L IY0 EH1 R AH0 T IY0 Z", "P IH0 K J U0 L I0 EH1 RH AX0 T I0 Z"},  // not last
      {"gps", "G IY1 P IY0 EH1 S", "G I1 P I0 EH1 S"},                 // no i before a vowel letter
      // The a of a first "arr" is that of "cat".
      {"harris", "HH EH1 R IH0 S", "HH A1 RH IH0 S"},
      {"harrison", "HH EH1 R IH0 S AH0 N", "HH A1 RH IH0 S AX0 N"},
      {"carreras", "K AA0 R EH1 R AA2 Z", "K AA0 RH EH1 RH AO0 Z"},      // the first vowel is another
      {"embarrass", "IH0 M B EH1 R AH0 S", "IH0 M B EH1 RH AX0 S"},      // the first vowel letter is no a
      {"merry", "M EH1 R IY0", "M EH1 RH I0"},
      // The i before r that an e spells is tense, stressed or not; the i
      // or y before r of "spirit" and "lyric" stays lax.
      {"zero", "Z IH1 R OW0", "Z I1 RH O0"},
      {"periodic", "P IH2 R IY0 AA1 D IH0 K", "P I0 RH I0 AO1 D IH0 K"},
      {"gears", "G IH1 R Z", "G I1 RH Z"},
      {"spirit", "S P IH1 R AH0 T", "S P IH1 RH AX0 T"},
      {"lyric", "L IH1 R IH0 K", "L IH1 RH IH0 K"},
      // The r after the diphthong of "fire" closing a syllable follows a
      // schwa, as in "fire"; not one opening the next ("Irish").
      {"vampire", "V AE1 M P AY0 R", "V A1 M P A0 J OE0 RH"},
      {"admired", "AH0 D M AY1 R D", "AX0 D M A1 J OE0 RH D"},
      {"fire", "F AY1 ER0", "F A1 J OE0 RH"},
      {"irish", "AY1 R IH0 SH", "A1 J RH IH0 SH"},
      // The "-berg" of a name keeps its e.
      {"spielberg", "S P IY1 L B ER0 G", "S P I1 L B EH0 RH G"},
      {"iceberg", "AY1 S B ER0 G", "A1 J S B EH0 RH G"},
      {"goldberger", "G OW1 L D B ER0 G ER0", "G O1 L D B OE0 RH G OE0 RH"},  // not before an ending
  };
  for (const auto& c : kCases) {
    std::vector<uint8_t> phones;
    ASSERT_TRUE(tools::CmuWordToCfrPhones(c.word, c.arpabet, &phones)) << c.word;
    phones.push_back(0);
    EXPECT_EQ(Names(phones.data()), c.phones) << c.word;
  }
}

// Which words of the English dictionary keep a French reading: those
// spelled as French words and Québec names are.
// The schwa of "-es" after a hissing consonant and of "-ed" after t or d is
// the lax i said there; elsewhere it stays.
TEST(CmuPhones, LaxEndings) {
  const struct {
    const char* arpabet;
    const char* lax;
  } kCases[] = {
      {"HH AE1 SH AH0 Z", "HH AE1 SH IH0 Z"},
      {"S IY1 K W AH0 N S AH0 Z", "S IY1 K W AH0 N S IH0 Z"},
      {"CH EY1 N JH AH0 Z", "CH EY1 N JH IH0 Z"},
      {"W AO1 N T AH0 D", "W AO1 N T IH0 D"},
      {"N IY1 D AH0 D", "N IY1 D IH0 D"},
      {"L EH1 M AH0 N Z", "L EH1 M AH0 N Z"},        // no hissing consonant before
      {"K AE1 N AH0 D", "K AE1 N AH0 D"},            // no t or d before
      {"S AH0 Z", "S AH0 Z"},                        // no ending: the word's only vowel
      {"B AH1 Z", "B AH1 Z"},
      {"AH0 Z", "AH0 Z"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(tools::WithLaxEndings(c.arpabet), c.lax) << c.arpabet;
}

TEST(CmuPhones, WordsSpelledAsFrenchKeepTheirFrenchReading) {
  const struct {
    const char* word;
    bool french;
  } kCases[] = {
      {"nadeau", true},      {"beaulieu", true},    {"legault", true},   {"gagnon", true},
      {"paquette", true},    {"turcotte", true},    {"ouellet", true},   {"robitaille", true},
      {"marcoux", true},     {"lemieux", true},     {"langlois", true},  {"michaud", true},
      {"bergeron", true},    {"lapointe", true},    {"lalonde", true},   {"dumont", true},
      {"champagne", true},   {"connection", true},  {"b\xE9langer", true},  // an accent
      {"calendar", false},   {"devil", false},      {"launcher", false}, {"beautiful", false},
      {"fault", false},      {"default", false},    {"assault", false},  {"magnetic", false},
      {"signed", false},     {"you", false},        {"easier", false},   {"could", false},
      {"touch", false},      {"sequence", false},   {"quick", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(tools::SpelledAsFrench(c.word), c.french) << c.word;
}

// The peoples' and languages' names in "-ese" the English lists hold, not
// the persons' and places' names so ending.
TEST(CmuPhones, PeoplesAndLanguagesInEse) {
  const struct {
    const char* key;
    bool people;
  } kCases[] = {
      {"cantonese", true}, {"portuguese", true}, {"maltese", true},  {"sinhalese", true}, {"assamese", true},
      {"reese", false},    {"therese", false},   {"scorsese", false}, {"varese", false},   {"cheese", false},
      {"nese", false},     {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(tools::PeopleOrLanguageInEse(c.key), c.people) << c.key;
}

// A hand reading that says an English word the French way keeps the English
// reading beside it; one of other consonants reads another word or a name.
TEST(CmuPhones, HandReadingsSayingTheEnglishConsonants) {
  const struct {
    const char* hand;
    const char* english;
    bool same;
  } kCases[] = {
      {"DZ I0 M AO1 N", "D I1 M AX0 N", true},           // daemon: the affricate as its stop
      {"K ON0 T RH AO1 L", "K AX0 N T RH O1 L", true},   // control: the nasal vowel as its n
      {"Z E0 RH O1", "Z I1 RH O0", true},                // zero
      {"ZH E0 L IH1 B", "G L IH1 B", false},             // glib read G lib
      {"G RH EH1", "G RH E1 J", false},                  // Grey: the glide counts
      {"P AO1 RH", "P AO1 RH T", false},                 // a consonant left out
      {"", "", true},
  };
  for (const auto& c : kCases) {
    const std::string hand = Pron(c.hand);
    const std::string english = Pron(c.english);
    EXPECT_EQ(tools::SameConsonantSkeleton(std::vector<uint8_t>(hand.begin(), hand.end()),
                                           std::vector<uint8_t>(english.begin(), english.end())),
              c.same)
        << c.hand << " / " << c.english;
  }
}

// The Québec reading of a French word's phones: affricates before i, y and
// their glides, and the last syllable's i, y, u lax when a consonant closes
// it, long before r, v, z, zh; an o closed before a last z, open before a
// last r; an eu open before a last v, r, or stop and l. An English reading
// is left as it is.
TEST(EspeakPhones, QuebecAffricatesAndLaxVowels) {
  const struct {
    const char* phones;
    bool french;
    const char* quebec;
  } kCases[] = {
      {"P AX0 T I1", true, "P AX0 TS I1"},               // petit
      {"T Y0", true, "TS Y0"},                           // tu
      {"D I1 RH", true, "DZ IL1 RH"},                    // dire
      {"D WJ I1 RH", true, "DZ WJ IL1 RH"},              // duire
      {"O0 ZH U0 RH D WJ I1", true, "O0 ZH U0 RH DZ WJ I1"},
      {"V I1 T", true, "V IH1 T"},                       // vite
      {"ZH Y1 P", true, "ZH YH1 P"},                     // jupe
      {"P U1 L", true, "P UH1 L"},                       // poule
      {"B I1 B L", true, "B IH1 B L"},                   // bible
      {"L I1 V RH", true, "L IL1 V RH"},                 // livre
      {"L I1 B RH", true, "L IH1 B RH"},                 // libre
      {"L I1 S T", true, "L IH1 S T"},                   // liste
      {"K U1 RH S", true, "K UH1 RH S"},                 // course: an r before a consonant
      {"F I1 L M", true, "F IH1 L M"},                   // film
      {"P AX0 T I1 T W A1", true, "P AX0 TS I1 T W A1"},  // no last syllable of i
      {"P AX0 T I1 T", false, "P AX0 T I1 T"},           // English readings keep their consonants and vowels
      {"D IH0 F OE0 RH AX0 N T", false, "D IH0 F OE0 RH AX0 N T"},  // different
      {"T A1 B L", true, "T A1 B L"},
      {"P RH O0 P AO1 Z", true, "P RH O0 P O1 Z"},       // propose: o closed before a last z
      {"D AOL1 Z", true, "D OL1 Z"},                     // its long form
      {"SH O1 Z", true, "SH O1 Z"},                      // chose: already closed
      {"P AO1 Z AX0", true, "P AO1 Z AX0"},              // z not last
      {"AO1 Z M", true, "AO1 Z M"},                      // z not alone after the o
      {"A0 D O1 RH", true, "A0 D AO1 RH"},               // adores: o open before a last r
      {"D O1 RH M", true, "D O1 RH M"},                  // r not last
      {"P EU1 V", true, "P OEL1 V"},                     // peuvent: eu open and long before a last v
      {"P J EU1 V RH", true, "P J OEL1 V RH"},           // pieuvre
      {"M EU1 B L", true, "M OE1 B L"},                  // meuble: open before a stop and l
      {"D O0 K T EU1 RH", true, "D O0 K T OE1 RH"},      // open before a last r
      {"N EU1 T RH", true, "N EU1 T RH"},                // neutre stays closed
      {"M EU1 T", true, "M EU1 T"},                      // meute
      {"P EU1", true, "P EU1"},                          // peu: an open syllable
      {"D O1 RH", false, "D O1 RH"},                     // English readings keep their vowels
      {"K L AO1 Z", false, "K L AO1 Z"},                 // Claws
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::QuebecReading(phones, c.french); }),
              c.quebec)
        << c.phones;
  }
  // A loan keeps its English vowels and takes the French affricates.
  const std::string meeting = Pron("M I1 T IH0 NG");
  std::vector<uint8_t> phones(meeting.begin(), meeting.end());
  tools::QuebecAffricates(&phones);
  phones.push_back(0);
  EXPECT_EQ(Names(phones.data()), "M I1 TS IH0 NG");
}

TEST(EspeakPhones, FinalEnteSoundsItsT) {
  const struct {
    const char* word;
    const char* phones;
    const char* sounded;
  } kCases[] = {
      {"d\xE9" "ficientes", "D E0 F I0 S J AN1", "D E0 F I0 S J AN1 T"},
      {"efficiente", "EH0 F I0 S J AN1", "EH0 F I0 S J AN1 T"},
      {"clientes", "K L I0 AN1 T", "K L I0 AN1 T"},  // already said
      {"parlent", "P A0 RH L", "P A0 RH L"},          // not the ending
      {"lent", "L AN1", "L AN1"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::SoundFinalEnte(c.word, phones); }),
              c.sounded)
        << c.word;
  }
}

// A form that is only a plural verb loses the nasal espeak-ng may give its
// silent "ent"; a noun, adjective or adverb keeps it.
TEST(EspeakPhones, PluralVerbsSayNothingOfTheirEnt) {
  using tools::CfrForm;
  constexpr uint32_t kVerb = tools::kCfrVerb | tools::kCfrThirdPlural;
  const struct {
    CfrForm form;
    const char* phones;
    const char* said;
  } kCases[] = {
      {{"coulent", kVerb}, "K U0 L AN1", "K U0 L"},
      {{"red\xE9marrent", kVerb}, "RH AX0 D E0 M A0 RH AN1", "RH AX0 D E0 M A0 RH"},
      {{"ferment", kVerb | tools::kCfrNoun}, "F EH0 RH M AN1", "F EH0 RH M AN1"},   // a noun too
      {{"violent", kVerb | tools::kCfrAdjective}, "V J AO0 L AN1", "V J AO0 L AN1"},  // an adjective too
      {{"parlent", kVerb}, "P A0 RH L", "P A0 RH L"},                                 // already silent
      {{"lent", tools::kCfrAdjective}, "L AN1", "L AN1"},
      {{"expient", kVerb}, "EH0 K S P J AN1", "EH0 K S P J AN1"},                       // a glide before it
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::SilenceVerbEnding(c.form, phones); }),
              c.said)
        << c.form.word;
  }
}

// A noun, adjective or adverb in "-ent" that espeak-ng reads as the verb
// form it is spelled like says its nasal, which takes the stress; a verb
// form does not.
TEST(EspeakPhones, NounsAdjectivesAndAdverbsInEntSayTheirNasal) {
  using tools::CfrForm;
  const struct {
    CfrForm form;
    const char* phones;
    const char* said;
  } kCases[] = {
      {{"testament", tools::kCfrNoun}, "T EH0 S T A1 M", "T EH0 S T A0 M AN1"},
      {{"testaments", tools::kCfrNoun | tools::kCfrPlural}, "T EH0 S T A1 M", "T EH0 S T A0 M AN1"},
      {{"d\xFBment", tools::kCfrAdverb}, "D YL1 M", "D YL0 M AN1"},
      {{"temp\xE9rament", tools::kCfrNoun}, "T AN0 P E0 RH A0 M AN1", "T AN0 P E0 RH A0 M AN1"},  // said
      {{"d\xE9tergent", tools::kCfrNoun}, "D E0 T EH1 RH ZH", "D E0 T EH0 RH ZH AN1"},
      {{"n\xE9gligent", tools::kCfrAdjective}, "N E0 G L I1 ZH", "N E0 G L I0 ZH AN1"},
      {{"aiment", tools::kCfrVerb | tools::kCfrThirdPlural}, "EH1 M", "EH1 M"},  // a verb only
      {{"calme", tools::kCfrAdjective}, "K A1 L M", "K A1 L M"},                 // no "ment"
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::SayNominalEnt(c.form, phones); }),
              c.said)
        << c.form.word;
  }
}

// "hu" before a vowel opens on the glide of "huit", stressed or not.
TEST(EspeakPhones, OpeningHuBeforeAVowelIsAGlide) {
  const struct {
    const char* word;
    const char* phones;
    const char* said;
  } kCases[] = {
      {"huissier", "Y0 I0 S J E1", "WJ I0 S J E1"},
      {"huilerie", "Y0 I0 L RH I1", "WJ I0 L RH I1"},
      {"huile", "WJ IH1 L", "WJ IH1 L"},  // already a glide
      {"humain", "Y0 M EN1", "Y0 M EN1"},  // a consonant after the u
      {"usine", "Y0 Z IH1 N", "Y0 Z IH1 N"},
      {"uel", "Y0 EH1 L", "Y0 EH1 L"},     // no h
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::GlideOfOpeningHu(c.word, phones); }),
              c.said)
        << c.word;
  }
}

TEST(EspeakPhones, VowelsTheSpellingSaysOpen) {
  const struct {
    const char* word;
    const char* phones;
    const char* said;
  } kCases[] = {
      {"jeune", "ZH EU1 N", "ZH OE1 N"},
      {"d\xE9jeunent", "D E0 ZH EU1 N", "D E0 ZH OE1 N"},
      {"je\xFBne", "ZH EU1 N", "ZH EU1 N"},  // jeûne: closed
      {"neume", "N EU1 M", "N EU1 M"},
      {"\xE9poque", "E0 P O1 K", "E0 P AO1 K"},
      {"bloquent", "B L O1 K", "B L AO1 K"},
      {"dialogues", "DZ J A0 L O1 G", "DZ J A0 L AO1 G"},
      {"rauque", "RH O1 K", "RH O1 K"},       // au: closed
      {"oque", "O1 K", "AO1 K"},
      {"vogue", "V O1 G AX0", "V O1 G AX0"},  // the g not last
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::OpenBySpelling(c.word, phones); }),
              c.said)
        << c.word;
  }
}

TEST(EspeakPhones, FutureOfVerbsInOuerKeepsTheVowelOu) {
  const struct {
    const char* word;
    const char* phones;
    const char* said;
  } kCases[] = {
      {"jouera", "ZH W RH A1", "ZH U0 RH A1"},
      {"avoueraient", "A0 V W RH EH1", "A0 V U0 RH EH1"},
      {"jouer", "ZH W E1", "ZH W E1"},            // the infinitive keeps its glide
      {"jouet", "ZH W EH1", "ZH W EH1"},          // no "ouer"
      {"ouest", "W EH1 S T", "W EH1 S T"},
      {"trouvera", "T RH U0 V RH A1", "T RH U0 V RH A1"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::SayOuBeforeSilentE(c.word, phones); }),
              c.said)
        << c.word;
  }
}

TEST(EspeakPhones, EnglishOneTakesTheVowelOfSun) {
  const struct {
    const char* word;
    const char* phones;
    const char* said;
  } kCases[] = {
      {"one", "W AO1 N", "W OE1 N"},
      {"once", "W AO1 N S", "W OE1 N S"},
      {"someone", "S OE1 M W AO0 N", "S OE1 M W OE0 N"},
      {"on", "AO1 N", "AO1 N"},                        // no "one" in its spelling
      {"wander", "W AO1 N D OE0 RH", "W AO1 N D OE0 RH"},
      {"stonewall", "S T O1 N W AO0 L", "S T O1 N W AO0 L"},  // no n after the vowel
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::StrutOfOne(c.word, phones); }), c.said)
        << c.word;
  }
}

// A reading with more vowels than its word has vowel letters names letters;
// glides count as no vowel.
TEST(HandReadings, ThoseThatNameLettersAreKnown) {
  const struct {
    const char* word;
    const char* phones;
    bool names;
  } kCases[] = {
      {"glib", "ZH E0 L IH1 B", true},
      {"ioctl", "I0 O0 S E0 T E0 EH1 L", true},
      {"daemon", "D I0 M AO1 N", false},
      {"courier", "K U0 RH J E1", false},  // the glide is no vowel
  };
  for (const auto& c : kCases) {
    const std::string codes = Pron(c.phones);
    EXPECT_EQ(tools::NamesLetters(c.word, std::vector<uint8_t>(codes.begin(), codes.end())), c.names) << c.word;
  }
}

// An English word French lacks that is a common word with "-able" or
// "-ible" (its e dropped or its consonant doubled) or after a prefix of size
// or degree; not one whose stem is no common word, nor a prefix alone.
TEST(EnglishWords, DerivedFromCommonWords) {
  const std::unordered_set<std::string> common = {"scale", "system", "systems", "forget", "access", "process"};
  const struct {
    const char* word;
    bool derived;
  } kCases[] = {
      {"scalable", true},      {"forgettable", true}, {"accessible", true}, {"microsystems", true},
      {"multiprocess", true},  {"cablable", false},   {"microsys", false},  {"micro", false},
      {"able", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(tools::EnglishDerivedWord(c.word, common), c.derived) << c.word;
}

// An English word French lacks made of a common word and an agent,
// participle or gerund ending (its e dropped or its consonant doubled); not
// one whose stem is no common word, nor a word in "-ier" or "-yer", shaped
// as French trades, verbs and surnames are, nor an ending with too short a
// stem.
TEST(EnglishWords, InflectedFromCommonWords) {
  const std::unordered_set<std::string> common = {"emit", "resell", "parse", "sing", "mess", "boy", "fix"};
  const struct {
    const char* word;
    bool inflected;
  } kCases[] = {
      {"emitter", true},  {"emitters", true}, {"resellers", true}, {"parsing", true}, {"parsed", true},
      {"singings", true}, {"messier", false}, {"boyer", false},    {"answer", false}, {"fixer", true},
      {"ser", false},     {"emitt", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(tools::EnglishInflectedWord(c.word, common), c.inflected) << c.word;
}

// A form in -es or -ent takes the open o of its form in -e, and only when
// the two are otherwise the same.
TEST(EspeakPhones, FormsInEsOrEntTakeTheOpenOOfTheirFormInE) {
  const struct {
    const char* base;
    const char* form;
    const char* said;
  } kCases[] = {
      {"K AO1 D", "K O1 D", "K AO1 D"},                // codes
      {"EH0 K AOL1 L", "EH0 K OL1 L", "EH0 K AOL1 L"},  // long forms
      {"Z O1 N", "Z O1 N", "Z O1 N"},                  // zones: closed in "zone" too
      {"G RH O1 S", "G RH O1 S", "G RH O1 S"},          // grosses
      {"K AO1 D", "K O1 T", "K O1 T"},                 // another consonant
      {"K AO1 D", "K O1 D AX0", "K O1 D AX0"},         // another length
      {"AO1 D AX0", "O1 D AX0", "O1 D AX0"},           // the o is not the last vowel
  };
  for (const auto& c : kCases) {
    const std::string base_codes = Pron(c.base);
    const std::vector<uint8_t> base(base_codes.begin(), base_codes.end());
    EXPECT_EQ(AfterRule(c.form, [&](std::vector<uint8_t>* phones) { tools::TakeBaseO(base, phones); }), c.said)
        << c.form;
  }
}

// A short form whose English reading says the words it shortens ("etc")
// has two vowels or more beyond its vowel letters; a word said whole, or
// letters with no vowel letter, do not count.
TEST(EnglishWords, ShortFormsSayingWhatTheyShorten) {
  const struct {
    const char* word;
    const char* phones;
    bool shortens;
  } kCases[] = {
      {"etc", "EH0 T S EH1 T OE0 RH AX0", true},
      {"simple", "S IH1 M P OE0 L", false},
      {"idea", "A0 J D I1 AX0", false},
      {"mr", "M IH1 S T OE0 RH", false},  // no vowel letter
  };
  for (const auto& c : kCases) {
    const std::string codes = Pron(c.phones);
    EXPECT_EQ(tools::SaysWhatItShortens(c.word, std::vector<uint8_t>(codes.begin(), codes.end())), c.shortens)
        << c.word;
  }
}

// After a learned prefix the s that opens the next word stays voiceless:
// the word after the prefix is said as alone, and only when espeak-ng
// voiced that s.
TEST(EspeakPhones, ASAfterALearnedPrefixIsTheWordAfterItAsSaidAlone) {
  const struct {
    const char* word;
    const char* phones;  // espeak-ng's
    const char* rest;    // the word after the prefix, as said alone
    const char* said;
  } kCases[] = {
      {"nanoseconde", "N A0 N O0 Z G ON1 D", "S AX0 G ON1 D", "N A0 N O0 S AX0 G ON1 D"},
      {"microsillon", "M I0 K RH O0 Z I0 J ON1", "S I0 J ON1", "M I0 K RH O0 S I0 J ON1"},
      {"autosuffisant", "O0 T O0 S Y0 F I0 Z AN1", "S Y0 F I0 Z AN1", "O0 T O0 S Y0 F I0 Z AN1"},  // no z there
      {"multisession", "M Y0 L T I0 Z EH0 S J ON1", "S EH0 S J ON1", "M Y0 L T I0 S EH0 S J ON1"},
      {"microssection", "M I0 K RH O0 S EH0 K S J ON1", "S EH0 K S J ON1", "M I0 K RH O0 S EH0 K S J ON1"},  // ss
      {"minister", "M I0 N I0 S T OE0 RH", "S T OE0 RH", "M I0 N I0 S T OE0 RH"},   // no vowel after the s
      {"parasite", "P A0 RH A0 Z IH1 T", "S IH1 T", "P A0 RH A0 Z IH1 T"},            // no such prefix
      {"nanoseconde", "N A0 N O0", "S AX0 G ON1 D", "N A0 N O0"},                      // too short a reading
  };
  for (const auto& c : kCases) {
    const std::string rest_codes = Pron(c.rest);
    const std::vector<uint8_t> rest(rest_codes.begin(), rest_codes.end());
    EXPECT_EQ(AfterRule(c.phones, [&](std::vector<uint8_t>* phones) { tools::SayAfterPrefix(c.word, rest, phones); }),
              c.said)
        << c.word;
  }
  EXPECT_EQ(tools::PrefixBeforeS("nanoseconde"), 4u);
  EXPECT_EQ(tools::PrefixBeforeS("microsillon"), 5u);
  EXPECT_EQ(tools::PrefixBeforeS("microscope"), 0u);
  EXPECT_EQ(tools::PrefixBeforeS("nanos"), 0u);
}

TEST(EspeakPhones, TheWordSaidBeforeAConsonantAndItsLiaison) {
  const struct {
    const char* before_consonant;  // "WORD papa"
    const char* before_vowel;      // "WORD ami"
    const char* phones;            // empty: neither reading has phones
    bool liaison;
  } kCases[] = {
      // A liaison consonant espeak-ng marks as optional, or not at all: the
      // reading before a consonant leaves it out.
      {"gr'A~", "gr'A~t2", "G RH AN1", true},
      {"mO~", "mO~n", "M ON0", true},
      {"d'i", "d'iz", "D I1", true},
      {"pr@mj'e", "pr@mj'er", "P RH AX0 M J E1", true},
      {"p'arl", "p'arlt2", "P A1 RH L", true},
      // A final consonant always said, a vowel at the end: no liaison.
      {"s'Et", "s'Et", "S EH1 T", false},
      {"am'i", "am'i", "A0 M I1", false},
      {"b'O~", "bO~n", "B ON1", true},   // the stress apart
      {"b'O~", "b'On", "B ON1", false},  // another vowel is no link
      // Only one reading: the one before a vowel, its marked consonant out.
      {"", "le-z2", "L E0", true},
      {"le-", "", "L E0", false},
      {"", "", "", false},
      {"gaN^'e", "", "", false},
      // A word read as English: its English reading, no liaison.
      {"(en)f'eIsbUk(fr)", "(en)f'eIsbUk(fr)", "F E1 J S B UH0 K", false},
  };
  for (const auto& c : kCases) {
    tools::CfrSpoken spoken;
    const bool ok = tools::ReadCfrSpoken(c.before_consonant, c.before_vowel, &spoken);
    EXPECT_EQ(ok, *c.phones != '\0') << c.before_consonant << " / " << c.before_vowel;
    if (!ok) continue;
    spoken.phones.push_back(0);
    EXPECT_EQ(Names(spoken.phones.data()), c.phones) << c.before_consonant;
    EXPECT_EQ(spoken.liaison, c.liaison) << c.before_consonant;
  }
}

constexpr char kAffix[] =
    "SET UTF-8\n"
    "FLAG long\n"
    "NEEDAFFIX ()\n"
    "SFX S. Y 2\n"
    "SFX S. 0 0/L'D'Q' [^sxz] is:sg\n"
    "SFX S. 0 s/D'Q' [^sxz] is:pl\n"
    "SFX X. Y 2\n"
    "SFX X. 0 0/L'D'Q' [ul] is:sg\n"
    "SFX X. l ux/D'Q' al is:pl\n"
    "SFX a0 Y 5\n"
    "SFX a0 er er/n'q' er po:infi\n"
    "SFX a0 er ent/n'q' [^y]er po:ipre po:spre po:3pl\n"
    "SFX a0 er ons/n'q' [^cg]er po:ipre po:1pl\n"
    "SFX a0 er era/n'q' er po:ifut po:3sg\n"
    "SFX a0 er é/n'q' er po:ppas is:mas is:sg\n"
    "PFX Um Y 4\n"
    "PFX Um 0 0/S. .\n"
    "PFX Um 0 l' [aeiou]\n"
    "PFX Um 0 kilo/S.() .\n"
    "PFX U. N 1\n"
    "PFX U. 0 k .\n";

constexpr char kDictionary[] =
    "6\n"
    "maison/S.() po:nom is:fem\n"
    "cheval/X.() po:nom is:mas\n"
    "parler/a0() po:v1_itnq__a\n"
    "Paris/L'D' po:npr is:mas is:inv\n"
    "aujourd’hui/L'D' po:adv\n"
    "watt/Um() po:nom is:mas\n"
    "1er/-- po:adj is:mas is:sg\n";

std::string Tagged(const std::vector<CfrForm>& forms) {
  std::string out;
  for (const CfrForm& form : forms) out += form.word + " ";
  return out;
}

TEST(Windows1252, TextConvertsBothWaysAndRefusesWhatItCannotHold) {
  const struct {
    const char* utf8;
    const char* windows;  // null: refused
  } kCases[] = {
      {"\xC5\x93ufs", "\x9C" "ufs"},                       // œ
      {"\xE2\x80\x93 \xE2\x80\x9Coui\xE2\x80\x9D", "\x96 \x93oui\x94"},  // – “ ”
      {"12 \xE2\x82\xAC", "12 \x80"},                     // €
      {"caf\xC3\xA9", "caf\xE9"},
      {"\xC4\x81", nullptr},                               // ā
      {"\xC2", nullptr},                                    // a cut sequence
      {"a\xC0\x80", nullptr},                              // NUL written long
      {"\xE0\x80\xAF", nullptr},                            // "/" written long
  };
  for (const auto& c : kCases) {
    std::string windows;
    const bool ok = tools::Utf8ToWindows1252(c.utf8, &windows);
    EXPECT_EQ(ok, c.windows != nullptr) << c.utf8;
    if (!ok) continue;
    EXPECT_EQ(windows, c.windows) << c.utf8;
    EXPECT_EQ(tools::Windows1252ToUtf8(windows), c.utf8);
  }
}

TEST(HunspellForms, StemsExpandThroughTheirSuffixes) {
  std::vector<CfrForm> forms;
  std::string error;
  ASSERT_TRUE(tools::ExpandFrenchHunspell(kDictionary, kAffix, 29, &forms, &error)) << error;
  // The plural "maisons" is marked as its singular's; every tense is kept
  // (the future "parlera"); a stem with the affix-needing flag stands only
  // through its rules; "1er" is no word of letters; the typographic
  // apostrophe becomes a plain one; "parlé" is in Windows-1252; the unit
  // takes its word prefix and plural ("kilowatts"), not the elided article
  // nor the symbol's letter.
  EXPECT_EQ(Tagged(forms),
            "Paris aujourd'hui cheval chevaux kilowatt kilowatts maison maisons parlent parler parlera parlons parl\xE9 "
            "watt watts ");
  const auto tags = [&forms](const std::string& word) {
    for (const CfrForm& form : forms) {
      if (form.word == word) return form.tags;
    }
    return 0u;
  };
  EXPECT_EQ(tags("maison"), tools::kCfrNoun | tools::kCfrFeminine | tools::kCfrSingular | tools::kCfrFeminineNoun);
  EXPECT_EQ(tags("parlent"), tools::kCfrVerb | tools::kCfrThirdPlural);
  EXPECT_EQ(tags("chevaux"), tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrPlural | tools::kCfrMasculineNoun);
  EXPECT_EQ(tags("maisons"), tools::kCfrNoun | tools::kCfrFeminine | tools::kCfrPlural | tools::kCfrRegularPlural |
                                tools::kCfrFeminineNoun);
  EXPECT_EQ(tags("parlera"), tools::kCfrVerb);
  EXPECT_EQ(tags("kilowatt"), tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrSingular | tools::kCfrMasculineNoun);

  EXPECT_FALSE(tools::ExpandFrenchHunspell(kDictionary, "SET UTF-8\n", 29, &forms, &error));
}

TEST(HunspellForms, EntriesCarryTheReadersFlagsAndClasses) {
  const struct {
    const char* word;
    uint32_t tags;
    const char* phones;
    bool liaison;
    bool aspirated;
    int flags;
    int class1;
    int class2;
  } kCases[] = {
      // A singular feminine noun: plural mark, feminine class.
      {"maison", tools::kCfrNoun | tools::kCfrFeminine | tools::kCfrSingular, "M EH0 Z ON1", false, false, 64, 8, 0},
      // A singular masculine noun, its liaison in espeak-ng's plural reading
      // notwithstanding: it makes none itself.
      {"ami", tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrSingular, "A0 M I1", true, false, 64, 1, 0},
      // An adjective that sounds its consonant before a noun.
      {"grand", tools::kCfrNoun | tools::kCfrAdjective | tools::kCfrMasculine | tools::kCfrSingular, "G RH AN1", true,
       false, 64, 2, 1},
      // A feminine noun beside an adjective of the same spelling keeps its
      // gender in the bit 16 ("une photo"); one that is a masculine noun
      // too does not ("un tour", "une tour").
      {"photo", tools::kCfrNoun | tools::kCfrAdjective | tools::kCfrMasculine | tools::kCfrFeminine |
                    tools::kCfrSingular | tools::kCfrFeminineNoun,
       "F O0 T O1", false, false, 64, 18, 0},
      {"tour", tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrFeminine | tools::kCfrSingular |
                   tools::kCfrFeminineNoun | tools::kCfrMasculineNoun,
       "T UL1 RH", false, false, 64, 1, 0},
      // An aspirated h blocks the liaison before it.
      {"haricot", tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrSingular, "A0 RH I0 K O1", false, true, 66, 1, 0},
      // Silent endings: the r of an infinitive, the "ent" of a verb.
      {"parler", tools::kCfrVerb | tools::kCfrInfinitive, "P A0 RH L E1", false, false, 4, 0, 0},
      {"hiver", tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrSingular, "I0 V EH1 RH", false, false, 64, 1, 0},
      {"parlent", tools::kCfrVerb | tools::kCfrThirdPlural, "P A1 RH L", true, false, 0, 0, 9},
      {"sont", tools::kCfrVerb | tools::kCfrThirdPlural, "S ON1", true, false, 0, 0, 1},
      // A name takes a noun's class ("les Haïtiens" link), never the
      // adjective's liaison class.
      {"Ha\xEFti", tools::kCfrProperName | tools::kCfrMasculine | tools::kCfrFeminine | tools::kCfrInvariable,
       "A0 I0 T I1", true, false, 0, 2, 0},
      // A plural said otherwise than its singular keeps its classes.
      {"\x9C" "ufs", tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrPlural | tools::kCfrRegularPlural, "EU1", true,
       false, 0, 2, 0},
  };
  for (const auto& c : kCases) {
    tools::CfrSpoken spoken;
    const std::string codes = Pron(c.phones);
    spoken.phones.assign(codes.begin(), codes.end());
    spoken.liaison = c.liaison;
    spoken.blocks_liaison = c.aspirated;
    const tools::CfrDictEntry entry = tools::MakeCfrEntry({c.word, c.tags}, spoken);
    EXPECT_EQ(entry.word, c.word);
    EXPECT_EQ(entry.phones, spoken.phones) << c.word;
    EXPECT_EQ(entry.flags, c.flags) << c.word;
    EXPECT_EQ(entry.class1, c.class1) << c.word;
    EXPECT_EQ(entry.class2, c.class2) << c.word;
  }
}

}  // namespace
}  // namespace qx::test::cfr::lexicon_build_test
