// The French data build's lexicon: Hunspell forms through their suffix
// rules, espeak-ng's mnemonics as French phones, and the flags and class
// bytes of the entries made from both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfr/cfr_fixture.h"
#include "lib/cfr_lexicon.h"

namespace qx::test::cfr::lexicon_build_test {
namespace {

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
      {"ty", "T Y0", false},
      {"gaN^'e", "", false},             // no such mnemonic: refused whole
      {"(en)w'Ik(fr)", "", false},       // a switch to English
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
    "SFX a0 er é/n'q' er po:ppas is:mas is:sg\n";

constexpr char kDictionary[] =
    "6\n"
    "maison/S.() po:nom is:fem\n"
    "cheval/X.() po:nom is:mas\n"
    "parler/a0() po:v1_itnq__a\n"
    "Paris/L'D' po:npr is:mas is:inv\n"
    "aujourd’hui/L'D' po:adv\n"
    "1er/-- po:adj is:mas is:sg\n";

std::string Tagged(const std::vector<CfrForm>& forms) {
  std::string out;
  for (const CfrForm& form : forms) out += form.word + " ";
  return out;
}

TEST(HunspellForms, StemsExpandThroughTheirSuffixes) {
  std::vector<CfrForm> forms;
  std::string error;
  ASSERT_TRUE(tools::ExpandFrenchHunspell(kDictionary, kAffix, 29, &forms, &error)) << error;
  // The plural "maisons" goes through its singular; the future form is left
  // out, the present's persons are kept; a stem with the affix-needing flag stands only
  // through its rules; "1er" is no word of letters; the typographic
  // apostrophe becomes a plain one; "parlé" is in Windows-1252.
  EXPECT_EQ(Tagged(forms), "Paris aujourd'hui cheval chevaux maison parlent parler parlons parl\xE9 ");
  const auto tags = [&forms](const std::string& word) {
    for (const CfrForm& form : forms) {
      if (form.word == word) return form.tags;
    }
    return 0u;
  };
  EXPECT_EQ(tags("maison"), tools::kCfrNoun | tools::kCfrFeminine | tools::kCfrSingular);
  EXPECT_EQ(tags("parlent"), tools::kCfrVerb | tools::kCfrThirdPlural);
  EXPECT_EQ(tags("chevaux"), tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrPlural);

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
      // An aspirated h blocks the liaison before it.
      {"haricot", tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrSingular, "A0 RH I0 K O1", false, true, 66, 1, 0},
      // Silent endings: the r of an infinitive, the "ent" of a verb.
      {"parler", tools::kCfrVerb | tools::kCfrInfinitive, "P A0 RH L E1", false, false, 4, 0, 0},
      {"hiver", tools::kCfrNoun | tools::kCfrMasculine | tools::kCfrSingular, "I0 V EH1 RH", false, false, 64, 1, 0},
      {"parlent", tools::kCfrVerb | tools::kCfrThirdPlural, "P A1 RH L", true, false, 0, 0, 9},
      {"sont", tools::kCfrVerb | tools::kCfrThirdPlural, "S ON1", true, false, 0, 0, 1},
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
