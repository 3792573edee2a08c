// The French preprocessor inside libqx_cfr: plain French text, dates, times
// and operators spoken on the fixture voice, and user dictionaries loaded
// into slots and checked through the exported calls.
#include <gtest/gtest.h>

#include <string>

#include "cfr/cfr_voice_fixture.h"

namespace qx::test::cfr::preprocess_library_test {
namespace {

using FrenchPreprocessorLibrary = FrenchVoiceSuite;

// Speaks the text into a file and returns its size in bytes, the measure of speech length in the
// comparisons below. Callers reuse one path, so each size is read before the next call writes
// there. A result other than 1 marks the test failed but does not stop it, and a size is still
// returned.
size_t Spoken(const std::string& path, const std::string& text, int slot = 0) {
  EXPECT_EQ(QX_TextToFile_CFR(0, text.c_str(), path.c_str(), kChantal, -1, -1, -1, -1, slot, 0), 1) << text;
  return TempDir::Read(path).size();
}

TEST_F(FrenchPreprocessorLibrary, SpeaksPlainFrenchText) {
  const std::string raw = dir_->File("plain.raw");
  const size_t text = Spoken(raw, "Mme Dupont a 21 ans. Elle habite au 1234, bd Laurier!\n\nC'est l'arbre, etc.");
  EXPECT_GT(text, 16000u);
  // A number is read out: "21" speaks longer than "2".
  EXPECT_GT(Spoken(raw, "Il a 21 ans."), Spoken(raw, "Il a 2 ans."));
  // Signs alone give nothing speakable: no text.
  EXPECT_EQ(QX_TextToFile_CFR(0, " ; ... ", raw.c_str(), kChantal, -1, -1, -1, -1, 0, 0), -3);
}

TEST_F(FrenchPreprocessorLibrary, SpeaksDatesTimesAndOperators) {
  const std::string raw = dir_->File("entities.raw");
  const std::string sentences[] = {
      "Le 15 ao\xFBt 2007 \xE0 10h30, il pleuvait.",
      "Rendez-vous le 2007/03/05 vers 21:00 pm, EST.",
      "Les 5, 6 et 7 mars : 5-3+2 = 4 et 10-20 personnes.",
      "Il est 10, le -5 est froid; en 1999-2007 et 300 AC.",
  };
  // A size above zero shows only that each sentence gave some output. The comparisons after the
  // loop check that the figures add speech.
  for (const std::string& text : sentences) EXPECT_GT(Spoken(raw, text), 0u) << text;
  // The date and the time are read out in words.
  EXPECT_GT(Spoken(raw, "15 ao\xFBt 2007"), Spoken(raw, "15"));
  EXPECT_GT(Spoken(raw, "10h30"), Spoken(raw, "10"));
}

TEST_F(FrenchPreprocessorLibrary, SpeaksTelephoneNumbersMoneyAndMeasures) {
  const std::string raw = dir_->File("entities.raw");
  for (const char* text : {
           "T\xE9l: (514) 555-1234 ext. 22. Le prix est de 5 M$ US, soit 5, 10 et 20 CAD.",
           "Il roule \xE0 5 km/h sur 5 sq ft; longueur de 5 m, poids de 1 t et 3 mA.",
           "Appelez le +1 514 555 1234 pour payer $5 ou 1 \xA3 par 20\xB0.",
       }) {
    EXPECT_GT(Spoken(raw, text), 16000u) << text;
  }
  // Every group of a telephone number is spoken.
  EXPECT_GT(Spoken(raw, "514-555-1234"), Spoken(raw, "514"));
}

TEST_F(FrenchPreprocessorLibrary, SpeaksAddressesFractionsAndExpressions) {
  const std::string raw = dir_->File("entities.raw");
  // The literal is split after \xC9 because a hex escape takes in every hex digit that follows,
  // and the "c" of "crivez" is one. The \xE0 needs no split, since a blank ends it.
  const std::string texts[] = {
      "\xC9""crivez \xE0 jean@exemple.ca ou user@exemple.fr avant 3/4 d'heure.",
      "Voir http://www.exemple.com:8080/doc/page pour 2 1/2 tasses, soit 2x3 ou (2+3).",
      "Le site exemple.org/a/b/c dit que 5-3+1 fait 3<=4 et \xBD plus 1\xBD.",
  };
  // The first word ends at the first blank, "Voir" in the second text. The whole text has to
  // exceed it by more than 32000 bytes, so a reading that stops soon after the first word fails.
  for (const std::string& text : texts) {
    // Each text speaks, and longer than its first word alone.
    EXPECT_GT(Spoken(raw, text), Spoken(raw, text.substr(0, text.find(' '))) + 32000u) << text;
  }
}

TEST_F(FrenchPreprocessorLibrary, SpeaksAParagraphMixingEveryKind) {
  const std::string raw = dir_->File("paragraph.raw");
  const std::string paragraph =
      "Le 15 ao\xFBt 2007 \xE0 10h30min20s, appelez le 514-555-1234, ext. 22. "
      "Le billet co\xFBte 5 M$ US, soit 5, 10 et 20 CAD; il roule \xE0 5 km/h sur 3 sq ft. "
      "Ajoutez 2 1/2 tasses : 5-3+2 = 4, -5 degr\xE9s, 10-20 personnes.\n\n"
      "\xC9""crivez \xE0 user@exemple.ca ou voyez http://www.exemple.ca:8080/a/b.";
  // The floor is 80000 bytes, five times the one used for the single texts above.
  EXPECT_GT(Spoken(raw, paragraph), 5u * 16000u);
}

TEST_F(FrenchPreprocessorLibrary, UserDictionariesInSlots) {
  const std::string raw = dir_->File("dict.raw");
  const size_t plain = Spoken(raw, "Bonjour ami.");
  // Each line holds a source word, its target and a letter for the target's kind: A goes with
  // "[SKIP]", P with phones.
  const std::string csv = "Bonjour,[SKIP],A\nami,AA0 M I1 # AA0 M I1 # AA0 M I1,P\n";
  ASSERT_EQ(QX_LOAD_UserDict_EXT_CFR(5, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
  // Only a difference is asked for, not a direction, because the two entries change the length
  // independently of each other.
  EXPECT_NE(Spoken(raw, "Bonjour ami.", 5), plain);
  // The dictionary in slot 5 must not leak into slot 0, whose output keeps its earlier size.
  EXPECT_EQ(Spoken(raw, "Bonjour ami.", 0), plain);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_CFR(5), 1);
  // An emptied slot is still a valid argument: the call succeeds and the text is spoken as with no
  // dictionary.
  EXPECT_EQ(Spoken(raw, "Bonjour ami.", 5), plain);
  const std::string junk = "one field only\n";
  // A buffer whose only line lacks the target and kind fields is refused with -3, not loaded as an
  // empty dictionary.
  EXPECT_EQ(QX_LOAD_UserDict_EXT_CFR(6, nullptr, junk.data(), static_cast<int>(junk.size())), -3);
}

TEST_F(FrenchPreprocessorLibrary, EntryChecksForTheEditors) {
  // The result for valid phones is 2, while a valid spelling below gives 1, so callers cannot test
  // both kinds against one success value.
  char phon[] = "B ON0 ZH UH1 RH [CI]";
  EXPECT_EQ(QX_CheckUserDict_TargetPhon_CFR(phon), 2);
  // One unknown symbol, XX, between valid phones is enough to refuse the whole target.
  char bad_phon[] = "B XX ON0";
  EXPECT_EQ(QX_CheckUserDict_TargetPhon_CFR(bad_phon), -2);
  char norm[] = "salut";
  EXPECT_EQ(QX_CheckUserDict_TargetNorm_CFR(norm), 1);
  // A digit makes a spelled target invalid, even behind letters.
  char bad_norm[] = "abc1";
  EXPECT_EQ(QX_CheckUserDict_TargetNorm_CFR(bad_norm), -2);
  // A valid source gives its length without the outer blanks: "New York" counts 8, the inner blank
  // included.
  EXPECT_EQ(QX_CheckUserDict_SourceNorm_CFR("  New York "), 8);
  EXPECT_EQ(QX_CheckUserDict_SourceNorm_CFR(std::string(50, 'a').c_str()), -5);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_library_test
