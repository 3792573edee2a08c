// Number-word fixes over sentences analysed end to end by the driver (the
// pronunciation pass, liaison, the fixes and the word classes).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "cfr_fixture.h"
#include "lang/cfr/analysis/number_words.h"
#include "lang/cfr/analysis/tagger.h"

namespace qx::test::cfr::number_words_test {
namespace {

class FrenchNumberWords : public AnalyserSuite {
 protected:
  struct Result {
    std::string prons;
    std::string fixed;  // '4' for each word with the number-fix source bit, else '.'
  };
  static Result Analysed(const char* text) {
    auto sent = Sentence(text);
    EXPECT_EQ(CFr_TagAnal_Text(sent.get()), 1);
    Result result{Prons(*sent), ""};
    for (int i = 0; i < sent->word_count; ++i) {
      result.fixed += (sent->words[i].pron_source & kPronSourceNumberFix) != 0 ? '4' : '.';
    }
    return result;
  }
};

TEST(FrenchNumberWordTables, ListsAreSortedWithTheirCounts) {
  for (int32_t i = 0; i + 1 < CTA_MULTIPLIER_TBLLEN; ++i) {
    EXPECT_LT(zr_strcasecmp(CTA_MULTIPLIER_TBL[i], CTA_MULTIPLIER_TBL[i + 1]), 0) << CTA_MULTIPLIER_TBL[i];
  }
  for (int32_t i = 0; i + 1 < CTA_VINGT_UNIT_TBLLEN; ++i) {
    EXPECT_LT(zr_strcasecmp(CTA_VINGT_UNIT_TBL[i], CTA_VINGT_UNIT_TBL[i + 1]), 0) << CTA_VINGT_UNIT_TBL[i];
  }
}

TEST_F(FrenchNumberWords, FinalConsonantsFollowTheNextWord) {
  struct Case {
    const char* sentence;
    const char* prons;
    const char* fixed;
  } const cases[] = {
      {"huit", "WJ I1 T", "4"},
      {"huit cents", "WJ I1 | S AN1", "4."},
      {"huit billions", "WJ I1 | B I0 J J ON0", "4."},
      {"huit ans", "WJ I1 T | AN1", "4."},
      {"dix huit", "D I1 Z | WJ I1 T", "44"},
      {"dix neuf", "D I1 Z | N OE1 F", "4."},
      {"dix mille", "D I1 | M I1 L", "4."},
      {"dix ans", "D I1 Z | AN1", "4."},          // liaison made the Z; the fix changes nothing
      {"dix", "D I1 S", "."},
      {"six millions", "S I1 | M I0 L J ON1", "4."},
      {"six billions", "S I1 | B I0 J J ON0", "4."},
      {"six maisons", "S I1 S | M EH0 Z ON0", ".."},  // no noun of the dictionary
      // Before a noun they count that starts with a consonant or an
      // aspirated h, six, dix and huit drop their final consonant; before a
      // vowel they keep it or link.
      {"six filles", "S I1 | F I1 J", "4."},
      {"dix filles", "D I1 | F I1 J", "4."},
      {"huit filles", "WJ I1 | F I1 J", "4."},
      {"dix haricots", "D I1 | AA0 RH I0 K O1", "4."},
      {"six amis", "S I1 Z | A0 M I1", ".."},
      {"huit amis", "WJ I1 T | A0 M I1", "4."},
      {"dix et", "D I1 S | E0", "4."},                // not a noun: said as alone
      {"dix-huit filles", "D I0 Z WJ I1 | F I1 J", "4."},  // a compound too
      {"dix-huit ans", "D I0 Z WJ I1 T | AN1", ".."},
      {"vingt et un", "V EN1 T | E0 | UN0", "4.."},
      {"vingt et une", "V EN1 T | E0 | Y0 N", "4.."},
      {"vingt deux", "V EN1 T | D EU1", "4."},
      {"vingt neuvi\xE8me", "V EN1 T | N OE0 V J EH0 M", "4."},
      {"vingt huit", "V EN1 T | WJ I1 T", "44"},   // its T as before the other units, liaison or not
      {"vingt ans", "V EN1 T | AN1", ".."},      // liaison's T
      {"quatre vingt deux", "K AA1 T RH | V EN1 | D EU1", "..."},
      {"VINGT DEUX", "V EN1 T | D EU1", "4."},
      {"vingt", "V EN1", "."},
      {"sept", "S EH1 T", "."},
      // Digits read one by one keep their consonants; "dix sept" is the
      // compound written apart.
      {"huit sept deux", "WJ I1 T | S EH1 T | D EU1", "4.."},
      {"six cinq", "S I1 S | S ENL0 K", ".."},
      // A preposition the dictionary also holds as a noun counts nothing.
      {"six dans", "S I1 S | D AN0", ".."},
      {"dix sept", "D I1 | S EH1 T", "4."},
  };
  for (const Case& c : cases) {
    const Result result = Analysed(c.sentence);
    EXPECT_EQ(result.prons, c.prons) << c.sentence;
    EXPECT_EQ(result.fixed, c.fixed) << c.sentence;
  }
  // A word after a comma, or after a sign between them ("1.6, « Titre",
  // "fsck(8) lancée"), is not counted: the number keeps its consonant.
  for (const bool comma : {true, false}) {
    auto sent = Sentence("six filles");
    if (comma) {
      sent->words[0].boundary = kBoundaryComma;
    } else {
      sent->words[0].end = 4;
      sent->words[1].start = 7;
    }
    EXPECT_EQ(CFr_TagAnal_Text(sent.get()), 1);
    EXPECT_EQ(Prons(*sent), "S I1 S | F I1 J") << comma;
  }
  // The hyphen's name in a code or a reference counts nothing ("3F8-K27");
  // the noun "tiret" is counted.
  for (const auto& [category, prons] : {std::pair{kCategoryPostalCode, "WJ I1 T | TS I0 RH EH0"},
                                        std::pair{kCategoryWord, "WJ I1 | TS I0 RH EH0"}}) {
    auto sent = Sentence("huit tiret");
    sent->words[1].category = category;
    EXPECT_EQ(CFr_TagAnal_Text(sent.get()), 1);
    EXPECT_EQ(Prons(*sent), prons) << category;
  }
}

// A word the context rereads keeps that reading where a break before "et"
// makes it drop its liaison: what is said there is the word before
// liaison, which must be the reread one.
TEST_F(FrenchNumberWords, TheRereadWordIsAlsoTheOneSaidBeforeABreak) {
  struct Case {
    const char* sentence;
    int word;
    const char* pron;
  } const cases[] = {
      {"vers l'est et au nord", 1, "L EH1 S T"},
      {"ils sont tous et toutes", 2, "T UH1 S"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.sentence);
    EXPECT_EQ(CFr_TagAnal_Text(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[c.word].pron), c.pron) << c.sentence;
    EXPECT_EQ(Names(sent->words[c.word].pre_liaison_pron), c.pron) << c.sentence;
  }
}

// "l'est" is the compass point but after a subject or "ne", where it is
// the verb.
TEST_F(FrenchNumberWords, LEstIsThePointButAfterASubject) {
  struct Case {
    const char* sentence;
    int word;
    bool point;
  } const cases[] = {
      {"vers l'est", 1, true},
      {"il l'est", 1, false},
      {"elle ne l'est pas", 2, false},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.sentence);
    EXPECT_EQ(CFr_TagAnal_Text(sent.get()), 1);
    const std::string said = Names(sent->words[c.word].pron);
    EXPECT_EQ(said.size() > 4 && said.compare(said.size() - 4, 4, " S T") == 0, c.point) << c.sentence << ": " << said;
  }
}

// "tous" before "les" is the pronoun, which says its s, when "les" is the
// object of the infinitive after it; before "les" and a noun it is the
// determiner.
TEST_F(FrenchNumberWords, TousBeforeTheObjectOfAnInfinitiveIsThePronoun) {
  struct Case {
    const char* sentence;
    int word;
    bool pronoun;
  } const cases[] = {
      {"\xE0 tous les mettre", 1, true},
      {"il faut tous les lire", 2, true},
      {"pour tous les choisir", 1, true},
      {"tous les fichiers", 0, false},
      {"tous les soirs", 0, false},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.sentence);
    EXPECT_EQ(CFr_TagAnal_Text(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[c.word].pron) == "T UH1 S", c.pronoun) << c.sentence;
  }
}

// "tous" before a plural noun without an article is its determiner, without
// its s and linked to a vowel: before a noun alone, or a noun or adjective
// after a preposition, or a noun that is an adjective too before a plural
// participle; after "être", or before an adjective elsewhere, it is the
// pronoun.
TEST_F(FrenchNumberWords, TousBeforeABareNounIsItsDeterminer) {
  struct Case {
    const char* sentence;
    int word;
    const char* pron;
  } const cases[] = {
      {"pour tous usages", 1, "T U1 Z"},
      {"tous usages", 0, "T U1 Z"},
      {"tous despotes", 0, "T U0"},
      {"ils sont tous despotes", 2, "T UH1 S"},
      {"tous arbres", 0, "T UH1 S"},  // a noun that is an adjective too
      {"de tous arbres", 1, "T U1 Z"},
      // A plural participle after them makes an absolute phrase.
      {"tous arbres compil\xE9s", 0, "T U1 Z"},
      {"ils sont tous arbres compil\xE9s", 2, "T UH1 S"},
  };
  for (const Case& c : cases) {
    auto sent = Sentence(c.sentence);
    EXPECT_EQ(CFr_TagAnal_Text(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[c.word].pron), c.pron) << c.sentence;
  }
}

// "fils" before a colour or an electric kind is the wires; before anything
// else the dictionary's son.
TEST_F(FrenchNumberWords, FilsBeforeAColourIsTheWires) {
  const std::pair<const char*, bool> cases[] = {
      {"les fils rouges", true}, {"des fils \xE9lectriques", true}, {"les fils de Pierre", false}, {"fils", false}};
  for (const auto& [text, wires] : cases) {
    auto sent = Sentence(text);
    EXPECT_EQ(CFr_TagAnal_Text(sent.get()), 1);
    const int at = sent->word_count > 1 ? 1 : 0;
    EXPECT_EQ(Names(sent->words[at].pron) == "F IH1 L", wires) << text;
  }
}

// Pronunciations given straight to the fixes.
std::unique_ptr<CFrTPPSent> WithProns(const char* text, std::initializer_list<const char*> prons) {
  auto sent = Sentence(text);
  int i = 0;
  for (const char* names : prons) {
    const std::string pron = Pron(names);
    std::memcpy(sent->words[i++].pron, pron.data(), pron.size());
  }
  return sent;
}

TEST(FrenchNumberWordFixes, OnlyPronunciationsOfTheDictionaryShapeChange) {
  struct Case {
    const char* sentence;
    const char* pron;
    const char* after;
    bool fixed;
  } const cases[] = {
      {"sept ans", "S EH1 P", "S EH1 T", true},          // the rules' P
      {"sept", "S EH1", "S EH1", false},                  // no third code to read
      {"huit ans", "WJ I1", "WJ I1 T", true},             // the rules' reading gains its T
      {"huit ans", "WJ", "WJ", false},                    // too short for a third code
      {"huit cents", "AA0 SH # I0 # T E0", "AA0 SH # I0 # T E0", false},  // a spelled word
      {"dix mille", "D", "D", false},
      {"vingt deux", "V EN1 T S", "V EN1 T S", false},
  };
  for (const Case& c : cases) {
    auto sent = WithProns(c.sentence, {c.pron});
    EXPECT_EQ(PronPostprocess(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[0].pron), c.after) << c.sentence << " " << c.pron;
    EXPECT_EQ((sent->words[0].pron_source & kPronSourceNumberFix) != 0, c.fixed) << c.sentence << " " << c.pron;
  }
  auto empty = Sentence("");
  EXPECT_EQ(PronPostprocess(empty.get()), 1);
}

// A final schwa the dictionary writes after a consonant is dropped at the
// sentence's end and before a pause, not before another word, nor in a word
// of one syllable or one spelled.
TEST(FrenchNumberWordFixes, AFinalSchwaIsNotSaidBeforeAPause) {
  struct Case {
    const char* sentence;
    const char* first;
    const char* second;
    const char* after;  // the second word's pronunciation afterwards
  } const cases[] = {
      {"enfin presque", "AN0 F EN1", "P RH EH1 S K AX0", "P RH EH1 S K"},
      {"presque tout", "P RH EH1 S K AX0", "T U1", "T U1"},
      {"prends le", "P RH AN1", "L AX0", "L AX0"},
      {"bureau Xfce", "B Y0 RH O1", "I0 K S # EH0 F # S E0 # AX0", "I0 K S # EH0 F # S E0 # AX0"},
  };
  for (const Case& c : cases) {
    auto sent = WithProns(c.sentence, {c.first, c.second});
    EXPECT_EQ(ReadInContext(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[1].pron), c.after) << c.sentence;
  }
  auto inside = WithProns("presque tout", {"P RH EH1 S K AX0", "T U1"});
  EXPECT_EQ(ReadInContext(inside.get()), 1);
  EXPECT_EQ(Names(inside->words[0].pron), "P RH EH1 S K AX0");
}

// "Est" in capitals after a name or a road's number is the compass point;
// the verb in small letters, or after a small word, keeps its reading.
TEST(FrenchNumberWordFixes, EastInCapitalsAfterANameOrARoadNumberIsTheCompassPoint) {
  struct Case {
    const char* sentence;
    bool number;  // the first word comes from figures
    const char* after;
  } const cases[] = {
      {"Sherbrooke Est", false, "EH1 S T"},
      {"quarante Est", true, "EH1 S T"},
      {"quarante est", true, "EH1"},
      {"elle Est", false, "EH1"},
  };
  for (const Case& c : cases) {
    auto sent = WithProns(c.sentence, {"K A0 RH AN1 T", "EH1"});
    if (c.number) sent->words[0].category = kCategoryNumber;
    EXPECT_EQ(ReadInContext(sent.get()), 1);
    EXPECT_EQ(Names(sent->words[1].pron), c.after) << c.sentence;
  }
}

}  // namespace
}  // namespace qx::test::cfr::number_words_test
