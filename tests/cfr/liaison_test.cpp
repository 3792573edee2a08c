// Liaison over whole sentences analysed with the fixture dictionary, and on
// sentences with given pronunciations for the cases the fixture words do not
// reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cfr_fixture.h"
#include "lang/cfr/analysis/liaison.h"
#include "lang/cfr/analysis/word_pron.h"

namespace qx::test::cfr::liaison_test {
namespace {

class FrenchLiaison : public AnalyserSuite {
 protected:
  // The sentence's pronunciations after the pronunciation pass; a word
  // written with an apostrophe is an elided one.
  static std::string Analysed(const char* text) {
    auto sent = Sentence(text);
    for (int i = 0; i < sent->word_count; ++i) {
      if (std::strchr(sent->words[i].text, '\'') != nullptr) sent->words[i].elision = 1;
    }
    EXPECT_EQ(CTA_G2P(sent.get()), 1);
    return Prons(*sent);
  }
};

TEST(FrenchLiaisonTables, WordListsAreSortedWithTheirCounts) {
  const std::pair<const char* const*, int32_t> tables[] = {
      {CTA_LIAISON_1_TBL, CTA_LIAISON_1_TBLLEN}, {CTA_LIAISON_2_TBL, CTA_LIAISON_2_TBLLEN},
      {CTA_LIAISON_3_TBL, CTA_LIAISON_3_TBLLEN}, {CTA_LIAISON_4_TBL, CTA_LIAISON_4_TBLLEN},
      {CTA_LIAISON_5_TBL, CTA_LIAISON_5_TBLLEN},
  };
  for (const auto& [table, count] : tables) {
    for (int32_t i = 0; i + 1 < count; ++i) EXPECT_LT(zr_strcasecmp(table[i], table[i + 1]), 0) << table[i];
  }
}

TEST(FrenchLiaisonTables, LiaisonPhoneOfTheLastLetter) {
  struct Case {
    const char* text;
    const char* phone;
  } const cases[] = {
      {"grand", "T"}, {"petit", "T"}, {"neuf", "V"}, {"les", "Z"}, {"deux", "Z"}, {"chez", "Z"},
      {"GRAND", ""},  {"ami", ""},    {"", ""},
  };
  for (const Case& c : cases) {
    const uint16_t phone = CTA_GetLiaisonPhoneme(c.text);
    EXPECT_EQ(phone != 0 ? CTA_PHONESET[phone - 1] : "", std::string(c.phone)) << c.text;
  }
  EXPECT_EQ(CTA_GetLiaisonPhoneme(nullptr), 0);
}

TEST_F(FrenchLiaison, SentencesTakeLiaisonWhereTheCascadeSays) {
  struct Case {
    const char* sentence;
    const char* prons;
  } const cases[] = {
      {"les amis", "L E0 Z | A0 M I1"},
      {"neuf ans", "N OE1 V | AN1"},             // the final F becomes V
      {"mon ami", "M ON0 N | A0 M I1"},          // mon keeps its nasal vowel
      {"bon ami", "B AO0 N | A0 M I1"},          // by its class byte 2
      {"un ami", "UN0 N | A0 M I1"},
      {"bien aimer", "B J EN0 N | EH0 M EHL0 RH"},
      {"en avion", "AN0 N | A0 V J ON0"},
      {"on a?", "ON0 N | AA0"},                  // a question links as a statement does
      {"on a", "ON0 N | AA0"},
      {"qu'ils ont", "K I0 L Z | ON0"},          // the tail "ils" after the elision
      {"vingt huit", "V EN1 T | WJ I1 T"},
      {"quatre vingt un", "K AA1 T RH | V EN1 | UN0"},
      {"vingt et un", "V EN1 | E0 | UN0"},
      {"les yeux", "L E0 Z | J EU1"},
      {"grand ami", "G RH AN1 T | A0 M I1"},
      {"dix ans", "D I1 Z | AN1"},
      {"sept ans", "S EH1 T | AN1"},             // a final consonant phone
      {"tout \xE0 fait", "T U0 T | A0 | F EH0"},
      {"les champs elys\xE9" "es", "L E0 | SH AN0 P Z | EH0 L I0 Z E0"},
      {"les emails", "L E0 Z | IY1 M EY2 L Z"},  // an English vowel
      {"locaux amis", "L O0 K O1 Z | A0 M I1"},  // an adjective after its noun
      {"locaux Amis", "L O0 K O1 | A0 M I1"},    // not before a name in capitals
      {"les Amis", "L E0 Z | A0 M I1"},          // which a determiner still links to
      // Numbers before a noun in a vowel ("vingts" of "quatre vingts" is a
      // number word too).
      {"deux ans", "D EU1 Z | AN1"},
      {"trois ans", "T RH W AA1 Z | AN1"},
      {"vingt ans", "V EN1 T | AN1"},
      {"quatre vingts ans", "K AA1 T RH | V EN1 Z | AN1"},
      // Before a consonant the liaison consonant stays silent and a nasal
      // vowel stays whole.
      {"les filles", "L E0 | F I1 J"},
      {"mon car", "M ON0 | K AA1 RH"},
      {"un car", "UN0 | K AA1 RH"},
      {"bon car", "B ON0 | K AA1 RH"},
      {"grand car", "G RH AN1 | K AA1 RH"},
      {"deux filles", "D EU1 | F I1 J"},
      {"neuf filles", "N OE1 F | F I1 J"},
      {"vingt filles", "V EN1 | F I1 J"},
      // No liaison.
      {"les jobs", "L E0 | JH AA1 B Z"},          // an English consonant (its code is a French vowel's)
      {"et ami", "E0 | A0 M I1"},
      {"mais ami", "M EH0 | A0 M I1"},
      {"job ami", "JH AA1 B | A0 M I1"},
      {"les oui", "L E0 | W I1"},
      {"les onze", "L E0 | ON1 Z"},
      {"les haricots", "L E0 | AA0 RH I0 K O1"},  // the no-liaison mark
      {"dix haricots", "D I1 Z | AA0 RH I0 K O1"}, // dix is not stopped by it
      {"les 123", "L E0 | "},                     // an empty pronunciation
      {"amis", "A0 M I1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Analysed(c.sentence), c.prons) << c.sentence;
}

// "t'es" and a verb of duty or will before its infinitive say their word
// before a vowel as before a consonant; the same verb before a word that is
// no infinitive still may link.
TEST_F(FrenchLiaison, WordsThatTakeNoLiaisonBeforeAVowel) {
  struct Case {
    const char* before_vowel;
    const char* before_consonant;
  } const cases[] = {
      {"t'es ami", "t'es car"},
      {"dois aller", "dois partir"},
      {"doit entrer", "doit partir"},
      {"doivent ouvrir", "doivent partir"},
      {"veux essayer", "veux partir"},
  };
  const auto first = [](const std::string& prons) { return prons.substr(0, prons.find(" |")); };
  for (const Case& c : cases) {
    EXPECT_EQ(first(Analysed(c.before_vowel)), first(Analysed(c.before_consonant))) << c.before_vowel;
  }
}

// A compound number written in words links as its last number does; the
// fixture reads the compounds by its letter rules, so only the liaison
// consonant at the end of the first word is looked at.
TEST_F(FrenchLiaison, CompoundNumbersInWordsLinkAsTheirLastNumber) {
  struct Case {
    const char* sentence;
    const char* last_phone;
  } const cases[] = {
      {"vingt-deux ans", "Z"},
      {"quatre-vingt-dix-neuf ans", "V"},  // the F of neuf before ans
      {"vingt-trois amis", "Z"},
      {"vingt-deux filles", "EU0"},        // no liaison before a consonant
      {"rendez-vous amis", "U0"},          // a first piece that is no number
  };
  for (const Case& c : cases) {
    const std::string prons = Analysed(c.sentence);
    const std::string first = prons.substr(0, prons.find(" |"));
    EXPECT_EQ(first.substr(first.rfind(' ') + 1), c.last_phone) << c.sentence << ": " << prons;
  }
}

TEST_F(FrenchLiaison, PreLiaisonPronunciationsAndElidedWordsAreKept) {
  auto sent = Sentence("qu'ils ont");
  sent->words[0].elision = 1;
  ASSERT_EQ(CTA_G2P(sent.get()), 1);
  EXPECT_EQ(Names(sent->words[0].pre_liaison_pron), "K I0 L");
  EXPECT_EQ(sent->words[0].hyphen_position, 1);
  EXPECT_EQ(Names(sent->words[1].pre_liaison_pron), Names(sent->words[1].pron));
}

// Words with given pronunciations and classes, straight to liaison.
struct Given {
  const char* text;
  const char* pron;
  uint8_t class1 = 0;
  uint32_t category = kCategoryWord;
  uint8_t class2 = 0;
  int16_t boundary = kBoundaryNone;  // punctuation after the word
  uint8_t hyphen_joined = 0;         // written after a hyphen ("sont-ils")
  char spelled = 0;                  // 'S': read letter by letter
  bool glued = false;                // written right after the word before ("e2fsck")
  bool after_sign = false;           // a sign and a blank stand before it ("deux (un")
  uint16_t liaison = 0;              // the liaison phone given ("arrive-t-elle")
  bool digits = false;               // written in digits ("logger(1)")
  uint8_t no_liaison = 0;            // the dictionary's mark of an aspirated h
  uint16_t pron_source = 0;          // kPronSource* bits
};
std::string LinkedWords(const std::vector<Given>& words) {
  auto sent = std::make_unique<CFrTPPSent>();
  for (const Given& given : words) {
    CFrTPPWord& word = sent->words[sent->word_count++];
    std::strncpy(word.text, given.text, kCfrTextSize - 1);
    word.text_length = static_cast<uint32_t>(std::strlen(word.text));
    const std::string pron = std::string(given.pron).find_first_not_of(' ') == std::string::npos
                                 ? std::string()
                                 : Pron(given.pron);
    std::memcpy(word.pron, pron.data(), std::min<size_t>(pron.size(), kCfrMaxPronLength));
    word.dict_class1 = given.class1;
    word.dict_class2 = given.class2;
    word.category = given.category;
    word.boundary = given.boundary;
    word.hyphen_joined = given.hyphen_joined;
    word.liaison_phone = given.liaison;
    word.no_liaison = given.no_liaison;
    word.pron_source = given.pron_source;
    word.elision = std::strchr(given.text, '\'') != nullptr ? 1 : 0;
    word.class1 = given.digits ? 'D' : 'A';
    word.class2 = given.spelled != 0 ? given.spelled : 'D';
    // Each word a blank after the one before, right after it, or after a
    // sign and a blank.
    const int32_t index = sent->word_count - 1;
    const uint32_t gap = given.glued ? 0 : (given.after_sign ? 2 : 1);
    word.start = index > 0 ? sent->words[index - 1].end + gap : 1;
    word.end = word.start + 5;
  }
  EXPECT_EQ(CTA_LiaisonProcessing(sent.get()), 1);
  return Prons(*sent);
}
std::string Linked(std::initializer_list<Given> words) {
  return LinkedWords(std::vector<Given>(words));
}

TEST(FrenchLiaisonBody, FinalPhonesChangeByKindAndLetter) {
  EXPECT_EQ(Linked({{"en", "EN0"}, {"ami", "A0 M I1", 2}}), "EH0 N | A0 M I1");       // no exemption
  EXPECT_EQ(Linked({{"bien", "B J EN0"}, {"ami", "A0"}}), "B J EN0 N | A0");        // exempt
  EXPECT_EQ(Linked({{"son", "S ON0"}, {"ami", "A0", 2}}), "S ON0 N | A0");          // exempt
  EXPECT_EQ(Linked({{"les", "L E0"}, {"ami", "A0", 2}}), "L E0 Z | A0");
  EXPECT_EQ(Linked({{"quand", "K AN0 D"}, {"est-ce", "EH0 S"}, {"que", "K AX0"}}),
            "K AN0 T | EH0 S | K AX0");                                               // D replaced
  EXPECT_EQ(Linked({{"neuf", "N OE1", 0, kCategoryNumber}, {"ans", "AN1", 2}}), "N OE1 V | AN1");  // appended
  EXPECT_EQ(Linked({{"dix", "D I1 S", 0, kCategoryNumber}, {"ans", "AN1", 2}}), "D I1 Z | AN1");
  // After another said consonant the letter is silent, but after r or l
  // ("corps et âme", "elles ont").
  EXPECT_EQ(Linked({{"dix", "D I1 K", 0, kCategoryNumber}, {"ans", "AN1", 2}}), "D I1 K | AN1");
  EXPECT_EQ(Linked({{"dix", "D I1 RH", 0, kCategoryNumber}, {"ans", "AN1", 2}}), "D I1 RH Z | AN1");
  EXPECT_EQ(Linked({{"dix", "D I1 L", 0, kCategoryNumber}, {"ans", "AN1", 2}}), "D I1 L Z | AN1");
  EXPECT_EQ(Linked({{"les", ""}, {"ami", "A0", 2}}), "Z | A0");                       // an empty pronunciation
  EXPECT_EQ(Linked({{"vingt", "V EN1"}, {"huit", ""}}), "V EN1 | ");                  // next word empty
  // The t written before an inverted subject is said after a said consonant
  // too, once after a t; not before another word.
  const uint16_t t = qx::cfr::Ph("T");
  const Given elle{"elle", "EH0 L", 0, kCategoryWord, 0, kBoundaryNone, 1};
  EXPECT_EQ(Linked({{"arrive", "A0 RH IL1 V", 0, kCategoryWord, 0, kBoundaryNone, 0, 0, false, false, t}, elle}),
            "A0 RH IL1 V T | EH0 L");
  EXPECT_EQ(Linked({{"co\xfbte", "K UH1 T", 0, kCategoryWord, 0, kBoundaryNone, 0, 0, false, false, t}, elle}),
            "K UH1 T | EH0 L");
  EXPECT_EQ(Linked({{"arrive", "A0 RH IL1 V", 0, kCategoryWord, 0, kBoundaryNone, 0, 0, false, false, t},
                    {"elle", "EH0 L"}}),
            "A0 RH IL1 V | EH0 L");
  // An adjective in "er" that links before a noun sounds its r; before a
  // consonant, or without the dictionary's link bit, it does not; nor does
  // an infinitive whose entry links ("stocker un fichier").
  EXPECT_EQ(Linked({{"premier", "P RH AX0 M J E1", 2, kCategoryWord, 1}, {"\xE9tage", "E0 T A1 ZH", 2}}),
            "P RH AX0 M J E1 RH | E0 T A1 ZH");
  EXPECT_EQ(Linked({{"premier", "P RH AX0 M J E1", 2, kCategoryWord, 1}, {"jour", "ZH U1 RH", 2}}),
            "P RH AX0 M J E1 | ZH U1 RH");
  EXPECT_EQ(Linked({{"stocker", "S T O0 K E1", 0, kCategoryWord, 1}, {"un", "UN0", 1}}), "S T O0 K E1 | UN0");
  EXPECT_EQ(Linked({{"premier", "P RH AX0 M J E1", 2}, {"\xE9tage", "E0 T A1 ZH", 2}}),
            "P RH AX0 M J E1 | E0 T A1 ZH");
  // "moyen", mostly the noun, has no link bit: it links in "moyen \xE2ge",
  // the age in either case, and "moyen anglais" alone, not to an adjective.
  for (const char* age : {"\xE2ge", "\xC2ge"}) {
    EXPECT_EQ(Linked({{"moyen", "M W A0 J EN1", 2}, {age, "AL1 ZH", 1}}), "M W A0 J EH1 N | AL1 ZH") << age;
  }
  EXPECT_EQ(Linked({{"moyen", "M W A0 J EN1", 2}, {"anglais", "AN0 G L EH1", 2}}), "M W A0 J EH1 N | AN0 G L EH1");
  EXPECT_EQ(Linked({{"moyen", "M W A0 J EN1", 2}, {"\xE9lectronique", "E0 L EH0 K T RH O0 N IH1 K", 2}}),
            "M W A0 J EN1 | E0 L EH0 K T RH O0 N IH1 K");
}

// An adjective in a nasal vowel after its noun does not link to the
// adjective after it; before a noun it links, after a noun too.
// A noun in s does not link to a participle in the masculine singular
// after it ("un discours enregistr\xE9"); an adverb of degree does ("moins
// encombr\xE9"), and so does the noun before a plural participle.
TEST(FrenchLiaisonBody, NounInSLinksToNoSingularParticiple) {
  const Given discours{"discours", "DZ IH0 S K UL1 RH", 1, kCategoryWord, 1};
  EXPECT_EQ(Linked({discours, {"enregistr\xE9", "AN0 RH ZH I0 S T RH E1", 2}}),
            "DZ IH0 S K UL1 RH | AN0 RH ZH I0 S T RH E1");
  EXPECT_EQ(Linked({discours, {"enregistr\xE9s", "AN0 RH ZH I0 S T RH E1", 2}}),
            "DZ IH0 S K UL1 RH Z | AN0 RH ZH I0 S T RH E1");
  EXPECT_EQ(Linked({{"moins", "M W EN1", 2, kCategoryWord, 1}, {"encombr\xE9", "AN0 K ON0 B RH E1", 2}}),
            "M W EN1 Z | AN0 K ON0 B RH E1");
}

TEST(FrenchLiaisonBody, AnAdjectiveAfterItsNounLinksOnlyToANoun) {
  const Given jeu{"jeu", "ZH EU1", 1};
  const Given ancien{"ancien", "AN0 S J EN1", 2, kCategoryWord, 1};
  const std::string apart = "ZH EU1 | AN0 S J EN1 | AO0 RH I0 ZH I0 N EH1 RH";
  EXPECT_EQ(Linked({jeu, ancien, {"originaire", "AO0 RH I0 ZH I0 N EH1 RH", 2}}), apart);
  EXPECT_NE(Linked({jeu, ancien, {("\xE9" "cran"), "E0 K RH AN1", 1}}), "ZH EU1 | AN0 S J EN1 | E0 K RH AN1");
  EXPECT_NE(Linked({{"un", "UN0"}, ancien, {"originaire", "AO0 RH I0 ZH I0 N EH1 RH", 2}}),
            "UN0 | AN0 S J EN1 | AO0 RH I0 ZH I0 N EH1 RH");
  // "est" is the verb there, not the noun of the compass: "il est bien aimable".
  EXPECT_EQ(Linked({{"est", "EH1", 1}, {"bien", "B J EN1", 2, kCategoryWord, 1}, {"aimable", "EH0 M A1 B L", 2}}),
            "EH1 | B J EN1 N | EH0 M A1 B L");
}

// Where the words around forbid or ask for liaison.
TEST(FrenchLiaisonBody, NeighboursThatForbidOrAskForLiaison) {
  const Given chez{"chez", "SH E0"};
  const Given on{"on", "ON0"};
  // Punctuation after the word: "chez nous, on".
  EXPECT_EQ(Linked({chez, {"nous", "N U0", 0, kCategoryWord, 0, kBoundaryComma}, on}), "SH E0 | N U0 | ON0");
  EXPECT_EQ(Linked({{"vous", "V U0"}, {"avez", "A0 V E1"}}), "V U0 Z | A0 V E1");
  // A pronoun after a preposition ends its phrase: "chez nous apr\xE8s"; but
  // "pour vous aider", where it is the verb's object.
  const Given apres{"apr\xE8s", "A0 P RH EH1"};
  EXPECT_EQ(Linked({chez, {"nous", "N U0"}, apres}), "SH E0 | N U0 | A0 P RH EH1");
  EXPECT_EQ(Linked({{"avec", "A0 V EH1 K"}, {"vous", "V U0"}, {"aussi", "O0 S I1"}}), "A0 V EH1 K | V U0 | O0 S I1");
  EXPECT_EQ(Linked({{"pour", "P U0 RH"}, {"vous", "V U0"}, {"aider", "EH0 D E1"}}), "P U0 RH | V U0 Z | EH0 D E1");
  // "nous autres" is one pronoun and links after a preposition too: "avec
  // nous autres".
  EXPECT_EQ(Linked({{"avec", "A0 V EH1 K"}, {"nous", "N U0"}, {"autres", "O1 T RH"}}), "A0 V EH1 K | N U0 Z | O1 T RH");
  // After an inverted or imperative pronoun: "sont-ils arrivés", "allez-vous à".
  EXPECT_EQ(Linked({{"sont", "S ON0"}, {"ils", "I0 L", 0, kCategoryWord, 0, kBoundaryNone, 1},
                    {"arriv\xE9s", "A0 RH I0 V E1", 2}}),
            "S ON0 T | I0 L | A0 RH I0 V E1");
  EXPECT_EQ(Linked({{"allez", "A0 L E1"}, {"vous", "V U0", 0, kCategoryWord, 0, kBoundaryNone, 1}, {"\xE0", "A0"}}),
            "A0 L E1 | V U0 | A0");
  // A number that names the word before it quantifies nothing after it:
  // "Toga II utilis\xE9es", "x86 ARCH", "TP-1"; a number that counts links: "ai deux ans".
  const Given deux{"deux", "D EU1", 0, kCategoryNumber};
  const Given ans{"ans", "AN1", 2};
  EXPECT_EQ(Linked({{"de", "D AX0"}, {"Toga", "T O1 G A0"}, deux, ans}), "D AX0 | T O1 G A0 | D EU1 | AN1");
  EXPECT_EQ(Linked({{"de", "D AX0"}, {"x", "I0 K S"}, {.text = "six", .pron = "S I1 S", .category = kCategoryNumber,
                                                      .glued = true},
                    ans}),
            "D AX0 | I0 K S | S I1 S | AN1");
  EXPECT_EQ(Linked({{"ai", "E0"}, deux, ans}), "E0 | D EU1 Z | AN1");
  EXPECT_EQ(Linked({{"Toga", "T O1 G A0"}, deux, ans}), "T O1 G A0 | D EU1 Z | AN1");  // the sentence's first word
  // After a code read letter by letter it is the code's number: "le TP-1 avant".
  EXPECT_EQ(Linked({{"le", "L AX0"}, {.text = "TP", .pron = "T E0 P E0", .spelled = 'S'}, deux, ans}),
            "L AX0 | T E0 P E0 | D EU1 | AN1");
  // A day of the week, capitalised by the date reader, names nothing: the
  // clock time after it links ("ouvert samedi neuf heures"), the day's date
  // does not ("lundi deux octobre").
  const Given ouvert{"ouvert", "U0 V EH1 RH"};
  const Given neuf{"neuf", "N OE1 F", 0, kCategoryNumber};
  EXPECT_EQ(Linked({ouvert, {"Samedi", "S A0 M DZ I1"}, neuf, {"heures", "OE1 RH", 2}}),
            "U0 V EH1 RH | S A0 M DZ I1 | N OE1 V | OE1 RH");
  EXPECT_EQ(Linked({ouvert, {"Lundi", "L UN0 DZ I1"}, deux, {"octobre", "AO0 K T AO1 B RH", 2}}),
            "U0 V EH1 RH | L UN0 DZ I1 | D EU1 | AO0 K T AO1 B RH");
  // "avant" after a noun a determiner opens is the preposition ("pas de
  // traversées avant six heures"); after a participle the liaison stays
  // ("sont bondés avant Noël").
  const Given avant{"avant", "A0 V AN1", 2};
  EXPECT_EQ(Linked({{"de", "D AX0"}, {"travers\xE9" "es", "T RH A0 V EH0 RH S E1", 2, kCategoryWord, 1}, avant}),
            "D AX0 | T RH A0 V EH0 RH S E1 | A0 V AN1");
  // After a noun "le" opens, an adjective too, it is the preposition as
  // well ("faites le plein avant de partir").
  EXPECT_EQ(Linked({{"le", "L AX0"}, {"plein", "P L EN1", 2, kCategoryWord, 1}, avant}), "L AX0 | P L EN1 | A0 V AN1");
  EXPECT_EQ(Linked({{"sont", "S ON0"}, {"bond\xE9s", "B ON0 D E1", 0, kCategoryWord, 1}, avant}),
            "S ON0 | B ON0 D E1 Z | A0 V AN1");
  // "Saint" links to its saint's name past the name's mark of an aspirated
  // h ("Saint-Hubert"); a determiner does not ("les Hubert").
  const Given joined_hubert{.text = "Hubert", .pron = "Y0 B EH1 RH", .class1 = 2, .hyphen_joined = 1, .no_liaison = 1};
  const Given hubert{.text = "Hubert", .pron = "Y0 B EH1 RH", .class1 = 2, .no_liaison = 1};
  EXPECT_EQ(Linked({{"Saint", "S EN0"}, joined_hubert}), "S EN0 T | Y0 B EH1 RH");
  EXPECT_EQ(Linked({{"les", "L E0"}, hubert}), "L E0 | Y0 B EH1 RH");
  // A word the dictionary lacks, read by the letter rules, is a noun after
  // a plural determiner ("les Escoumins"), not after another word.
  const Given escoumins{.text = "Escoumins", .pron = "EH0 S K U0 M EN1", .pron_source = kPronSourceRules};
  EXPECT_EQ(Linked({{"les", "L E0"}, escoumins}), "L E0 Z | EH0 S K U0 M EN1");
  EXPECT_EQ(Linked({{"aux", "O0"}, escoumins}), "O0 Z | EH0 S K U0 M EN1");
  EXPECT_EQ(Linked({{"mais", "M EH0"}, escoumins}), "M EH0 | EH0 S K U0 M EN1");
  // An imperative before its "en" links: "parlez-en".
  EXPECT_EQ(Linked({{"parlez", "P A0 RH L E1"}, {"en", "AN0", 0, kCategoryWord, 0, kBoundaryNone, 1}}),
            "P A0 RH L E1 Z | AN0");
  // A verb before its inverted subject says its consonant: "vont-elles".
  EXPECT_EQ(Linked({{"vont", "V ON0"}, {"elles", "EH0 L", 0, kCategoryWord, 0, kBoundaryNone, 1}}),
            "V ON0 T | EH0 L");
  // A spelled word after a determiner or a number: "les URI", "deux IP".
  EXPECT_EQ(Linked({{"les", "L E0"}, {"URI", "Y0 EHL0 RH I0", 0, kCategoryWord, 0, kBoundaryNone, 0, 'S'}}),
            "L E0 Z | Y0 EHL0 RH I0");
  EXPECT_EQ(Linked({{"deux", "D EU0", 0, kCategoryNumber},
                    {"IP", "I0 P E0", 0, kCategoryWord, 0, kBoundaryNone, 0, 'S'}}),
            "D EU0 Z | I0 P E0");
  // So is a lone capital the rules read, before a hyphen: "un L-syst\xE8me";
  // not a letter of a code read sign by sign ("3F8": trois, F, huit).
  const Given systeme{"syst\xE8me", "S I0 S T EH1 M", 1, kCategoryWord, 0, kBoundaryNone, 1};
  EXPECT_EQ(Linked({{"les", "L E0"}, {"L", "EH0 L"}, systeme}), "L E0 Z | EH0 L | S I0 S T EH1 M");
  // A noun opening on "en" and a hyphen after a determiner: "les en-t\xEAtes";
  // a word apart after "en" makes no such noun.
  const Given tetes{"t\xEAtes", "T EH1 T", 1, kCategoryWord, 0, kBoundaryNone, 1};
  EXPECT_EQ(Linked({{"les", "L E0"}, {"en", "AN0"}, tetes}), "L E0 Z | AN0 | T EH1 T");
  EXPECT_EQ(Linked({{"des", "D E0"}, {"en", "AN0"}, tetes}), "D E0 Z | AN0 | T EH1 T");
  EXPECT_EQ(Linked({{"les", "L E0"}, {"en", "AN0"}, {"t\xEAtes", "T EH1 T", 1}}), "L E0 | AN0 | T EH1 T");
  EXPECT_EQ(Linked({{"trois", "T RH W A0", 0, kCategoryNumber}, {"F", "EH0 F"}, {"huit", "Y0 IH1 T", 0, kCategoryNumber}}),
            "T RH W A0 | EH0 F | Y0 IH1 T");
  EXPECT_EQ(Linked({{"deux", "D EU0", 0, kCategoryNumber},
                    {"fsck", "EH0 F EH0 S", 0, kCategoryWord, 0, kBoundaryNone, 0, 'S', true}}),
            "D EU0 | EH0 F EH0 S");
  // "bien" before a preposition; digits said one by one; the signs.
  EXPECT_EQ(Linked({{"bien", "B J EN0"}, {"avec", "A0 V EH1 K"}}), "B J EN0 | A0 V EH1 K");
  EXPECT_EQ(Linked({{"un", "UN0", 1, kCategoryNumber}, {"un", "UN0", 1, kCategoryNumber}}), "UN0 | UN0");
  EXPECT_EQ(Linked({{"trois", "T RH W A0", 0, kCategoryNumber}, {"\xE9gal", "E0 G A1 L", 2, kCategoryOperator}}),
            "T RH W A0 | E0 G A1 L");
  EXPECT_EQ(Linked({{"plus", "P L Y1 S", 0, kCategoryOperator}, {"un", "UN0", 1, kCategoryNumber}}),
            "P L Y1 S | UN0");
  // "moins" before a number in a vowel says its z, written out or read from
  // a minus sign ("moins un degré", "-1 °C"), but before "huit" and "onze";
  // "un" before the verb "égale" does not link.
  const Given moins{"moins", "M W EN1"};
  const Given sign{"moins", "M W EN1", 0, kCategoryOperator};
  const Given un{"un", "UN0", 1, kCategoryNumber};
  EXPECT_EQ(Linked({moins, un, {"degr\xE9", "D AX0 G RH E1", 2}}), "M W EN1 Z | UN0 | D AX0 G RH E1");
  EXPECT_EQ(Linked({sign, un}), "M W EN1 Z | UN0");
  EXPECT_EQ(Linked({sign, {"huit", "WJ I1", 0, kCategoryNumber}}), "M W EN1 | WJ I1");
  EXPECT_EQ(Linked({moins, {"onze", "ON1 Z", 0, kCategoryNumber}}), "M W EN1 | ON1 Z");
  EXPECT_EQ(Linked({un, {"\xE9gale", "E0 G A1 L", 2}}), "UN0 | E0 G A1 L");
  // "un à un" links.
  EXPECT_EQ(Linked({{"un", "UN0"}, {"\xE0", "A0"}, {"un", "UN0"}}), "UN0 N | A0 | UN0");
  // Nor before a name in Y or W.
  EXPECT_EQ(Linked({{"les", "L E0"}, {"Yankees", "J A1 NG K I0 Z", 2}}), "L E0 | J A1 NG K I0 Z");
  // Across a colon or a parenthesis no liaison is made, but after a
  // determiner ("des « imprimantes »").
  const Given after_sign{"amis", "A0 M I1", 2, kCategoryWord, 0, kBoundaryNone, 0, 0, false, true};
  EXPECT_EQ(Linked({{"deux", "D EU0", 0, kCategoryNumber}, after_sign}), "D EU0 | A0 M I1");
  EXPECT_EQ(Linked({{"grands", "G RH AN1", 0, kCategoryWord, 1}, after_sign}), "G RH AN1 | A0 M I1");
  EXPECT_EQ(Linked({{"des", "D E0"}, after_sign}), "D E0 Z | A0 M I1");
  // A number in digits is none, as the section of a manual page
  // ("logger(1) avant"); the article is ("un « ami »").
  EXPECT_EQ(Linked({{"un", "UN0", 0, kCategoryNumber}, after_sign}), "UN0 N | A0 M I1");
  EXPECT_EQ(Linked({{"un", "UN0", 0, kCategoryNumber, 0, kBoundaryNone, 0, 0, false, false, 0, true}, after_sign}),
            "UN0 | A0 M I1");
}

// A command with its manual section after it ("consultez init(8) et") is a
// name, to which a verb of the second person plural does not link; digits a
// blank apart from the word and from the one after them count or quantify
// ("consultez utilisateurs 1 et" links).
TEST(FrenchLiaisonBody, NoLiaisonToACommandBeforeItsManualSection) {
  const Given consultez{.text = "consultez", .pron = "K ON0 S Y0 L T E1", .class2 = 1};
  const Given init{.text = "init", .pron = "I0 N IH1 T", .class1 = 2};
  const Given eight{.text = "huit", .pron = "WJ IH1 T", .category = kCategoryNumber, .digits = true};
  EXPECT_EQ(Linked({consultez, init, eight, {.text = "et", .pron = "E0", .after_sign = true}}),
            "K ON0 S Y0 L T E1 | I0 N IH1 T | WJ IH1 T | E0");
  EXPECT_EQ(Linked({consultez, init, eight, {.text = "et", .pron = "E0"}}),
            "K ON0 S Y0 L T E1 Z | I0 N IH1 T | WJ IH1 T | E0");
}

// A plural adjective or indefinite before its noun links, its z after the
// last said consonant of a form in "es" but for a hissing one; before a
// word that is no noun, or a plural noun, it does not.
TEST(FrenchLiaisonBody, PluralAdjectivesLinkToTheirNoun) {
  const Given outils{"outils", "U0 TS I1", 2};
  const Given options{"options", "AO0 P S J ON1", 8};
  struct Case {
    std::vector<Given> words;
    const char* prons;
  };
  const Case cases[] = {
      {{{"d'autres", "D O0 T RH"}, outils}, "D O0 T RH AQ0 Z | U0 TS I1"},  // the schwa after t r
      {{{"autres", "O0 T RH"}, outils}, "O0 T RH AQ0 Z | U0 TS I1"},
      {{{"certaines", "S EH0 RH T EH1 N"}, options}, "S EH0 RH T EH1 N Z | AO0 P S J ON1"},
      {{{"m\xEAmes", "M EH1 M"}, options}, "M EH1 M Z | AO0 P S J ON1"},
      {{{"diff\xE9rents", "D I0 F E0 RH AN1"}, outils}, "D I0 F E0 RH AN1 Z | U0 TS I1"},
      {{{"derni\xE8res", "D EH0 RH N J EH1 RH"}, options}, "D EH0 RH N J EH1 RH Z | AO0 P S J ON1"},
      {{{"diverses", "D I0 V EH1 RH S"}, options}, "D I0 V EH1 RH S | AO0 P S J ON1"},  // hissing
      // A plural ordinal, in letters or read from digits ("3es options").
      {{{"troisi\xE8mes", "T RH W A0 Z J EH1 M"}, options}, "T RH W A0 Z J EH1 M Z | AO0 P S J ON1"},
      {{{"troisi\xE8mes", "T RH W A0 Z J EH1 M", 0, kCategoryNumber}, options},
       "T RH W A0 Z J EH1 M Z | AO0 P S J ON1"},
      {{{"autres", "O0 T RH"}, {"ont", "ON1"}}, "O0 T RH | ON1"},                        // a verb
      {{{"autres", "O0 T RH"}, {"et", "E0"}}, "O0 T RH | E0"},
      {{{"tables", "T A1 B L", 2}, options}, "T A1 B L | AO0 P S J ON1"},                // a noun
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const Given& given : c.words) joined += std::string(given.text) + ' ';
    EXPECT_EQ(LinkedWords(c.words), c.prons) << joined;
  }
}

// An adjective after its noun links to no word the dictionary holds as a
// noun too that is here a determiner or an adverb ("à feu doux une heure");
// before its noun, a verb in t after its subject and a participle after
// its auxiliary still link.
TEST(FrenchLiaisonBody, AdjectiveAfterItsNounLinksToNoFunctionWord) {
  const Given feu{"feu", "F EU1", 1};
  const Given doux{"doux", "D U1", 2, kCategoryWord, 1};
  const Given une{"une", "YH0 N", 8};
  const struct {
    std::vector<Given> words;
    const char* prons;
  } cases[] = {
      {{feu, doux, une}, "F EU1 | D U1 | YH0 N"},
      {{feu, {"moyen", "M W A0 J EN1", 2, kCategoryWord, 1}, {"environ", "AN0 V I0 RH ON1", 2}},
       "F EU1 | M W A0 J EN1 | AN0 V I0 RH ON1"},
      {{{"un", "UN0"}, doux, {"ami", "A0 M I1", 2}}, "UN0 | D U1 Z | A0 M I1"},
      {{{"le", "L AX0"}, doux, une}, "L AX0 | D U1 Z | YH0 N"},
      {{{"syst\xE8me", "S I0 S T EH1 M", 1}, {"fait", "F EH1", 2, kCategoryWord, 1}, {"un", "UN0", 1}},
       "S I0 S T EH1 M | F EH1 T | UN0"},
      {{{"\xEAtre", "EH1 T RH", 2}, {"d\xE9" "finies", "D E0 F I0 N I1", 2, kCategoryWord, 1}, une},
       "EH1 T RH | D E0 F I0 N I1 Z | YH0 N"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkedWords(c.words), c.prons) << c.words[0].text << ' ' << c.words[1].text;
}

// A plural form of "avoir" links to the participles the dictionary holds
// as verbs alone, "eu" and those in "\xE9"; not to another word that is no
// noun, and "a" not at all.
TEST(FrenchLiaisonBody, AuxiliaryLinksToItsParticiple) {
  const struct {
    std::vector<Given> words;
    const char* prons;
  } cases[] = {
      {{{"ont", "ON1"}, {"eu", "Y0"}}, "ON1 T | Y0"},
      {{{"avaient", "A0 V EH1"}, {"eu", "Y0"}}, "A0 V EH1 T | Y0"},
      {{{"auront", "O0 RH ON1"}, {"opt\xE9", "AO0 P T E1"}}, "O0 RH ON1 T | AO0 P T E1"},
      {{{"qu'ont", "K ON1"}, {"eu", "Y0"}}, "K ON1 T | Y0"},
      {{{"ont", "ON1"}, {"alors", "A0 L AO1 RH"}}, "ON1 | A0 L AO1 RH"},
      {{{"a", "A0"}, {"eu", "Y0"}}, "A0 | Y0"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkedWords(c.words), c.prons) << c.words[0].text << ' ' << c.words[1].text;
}

// A word of a people or a language in "-ais" or "-ois" links to no
// adjective after it; "mauvais" before its noun does, and so does "trois".
TEST(FrenchLiaisonBody, PeoplesAndLanguagesLinkToNoAdjective) {
  const Given utilise{"utilis\xE9", "Y0 TS I0 L I0 Z E1", 2};
  const struct {
    std::vector<Given> words;
    const char* prons;
  } cases[] = {
      {{{"danois", "D A0 N W A1", 2, kCategoryWord, 1}, utilise}, "D A0 N W A1 | Y0 TS I0 L I0 Z E1"},
      {{{"anglais", "AN0 G L EH1", 2, kCategoryWord, 1}, {"am\xE9ricain", "A0 M E0 RH I0 K EN1", 2}},
       "AN0 G L EH1 | A0 M E0 RH I0 K EN1"},
      {{{"mauvais", "M O0 V EH1", 2, kCategoryWord, 1}, {"usage", "Y0 Z A1 ZH", 1}}, "M O0 V EH1 Z | Y0 Z A1 ZH"},
      {{{"trois", "T RH W A1", 0, kCategoryNumber}, {"amis", "A0 M I1", 2}}, "T RH W A1 Z | A0 M I1"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkedWords(c.words), c.prons) << c.words[0].text;
}

// "tout" links before a vowel whatever it is, but before "ou" and as the
// noun after a determiner.
TEST(FrenchLiaisonBody, ToutLinksButBeforeOuAndAsANoun) {
  const Given tout{"tout", "T U0"};
  EXPECT_EQ(Linked({tout, {"en", "AN0"}}), "T U0 T | AN0");
  EXPECT_EQ(Linked({tout, {"est", "EH0"}}), "T U0 T | EH0");
  EXPECT_EQ(Linked({tout, {"ou", "U0"}, {"rien", "RH J EN1"}}), "T U0 | U0 | RH J EN1");
  EXPECT_EQ(Linked({{"le", "L AX0"}, tout, {"est", "EH0"}}), "L AX0 | T U0 | EH0");
}

TEST(FrenchLiaisonBody, NoCodeIsAddedPastSixtyFour) {
  std::string full;
  for (int i = 0; i < kCfrMaxPronLength; ++i) full += "E0 ";
  std::string nasal;
  for (int i = 0; i + 1 < kCfrMaxPronLength; ++i) nasal += "M ";
  nasal += "ON0";
  // A vowel-final word would take a Z, a nasal one an N: neither fits.
  EXPECT_EQ(Linked({{"les", full.c_str()}, {"ami", "A0", 2}}), Names(reinterpret_cast<const uint8_t*>(Pron(full).c_str())) + " | A0");
  EXPECT_EQ(Linked({{"mon", nasal.c_str()}, {"ami", "A0", 2}}),
            Names(reinterpret_cast<const uint8_t*>(Pron(nasal).c_str())) + " | A0");
}

}  // namespace
}  // namespace qx::test::cfr::liaison_test
