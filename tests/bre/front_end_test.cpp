// libqx_bre runs the English front end with the British phone inventory:
// dictionary words keep their British phones, the non-rhotic r links before
// a vowel and is dropped elsewhere, letters are spelled in British phones,
// the user dictionary takes British phone names only, and the phoneme tag's
// alphabets convert to British phones.
#include <gtest/gtest.h>

#include <string>

#include "fixture_library.h"
#include "qx/qx_bre.h"
#include "support/mark_drain.h"
#include "support/temp_dir.h"

namespace qx::test::bre::front_end_test {
namespace {

class BritishFrontEnd : public BritishFixtureSuite {
 protected:
  // The words the text is read as, parted by blanks.
  static std::string Said(const char* text) {
    std::string words;
    for (const LoggedWord& word : LoggedWords(text)) words += (words.empty() ? "" : " ") + word.text;
    return words;
  }
};

// A text and the words it must be read as.
struct SaidCase {
  const char* text;
  const char* words;
};

TEST_F(BritishFrontEnd, WordsSpeakWithTheirBritishPhones) {
  struct Case {
    const char* text;
    const char* phones;
  };
  for (const Case c : {
           // A written r links before a vowel and is dropped before a
           // consonant or a pause, inside a word and at its end.
           Case{"The car is here.", "The: DH AX0 | car: K AA1 R | is: IH1 Z | here: HH IA1"},
           Case{"Far away, far.", "Far: F AA1 R | away: AX0 W EY1 | far: F AA1"},
           Case{"A car park.", "A: AX0 | car: K AA1 | park: P AA1 K"},
           // "the" before a vowel, and a word the letter trees give no
           // vowel spelled in British letter names.
           Case{"Four apples.", "Four: F OO1 R | apples: EY1 # P II1 # P II1 # EH1 L # II1 # EH1 S"},
           Case{"Tomato and the apple.",
                "Tomato: T AX0 M AA1 T OW0 | and: AE1 N D | the: DH IY0 | apple: EY1 # P II1 # P II1 # EH1 L # II1"},
           Case{"BBC", "BBC: B II1 # B II1 # S II1"},
       }) {
    EXPECT_EQ(Phones(c.text), c.phones) << c.text;
  }
}

// A mark before every kind of punctuation and between words, over several
// chunks: the extended call reports each once, in order.
TEST_F(BritishFrontEnd, EveryMarkIsReportedOnce) {
  std::vector<std::string> names;
  const std::string text =
      MarkedText("The car |is here|, far |away|. Is it|? It is|! One|; two|: three| |\"four|\" (five|) six|. ", 3,
                 &names);
  ExpectEveryMarkOnce(DrainMarks(&QX_TextToBufferEX_BRE, text, kVoice0), names);
}

TEST_F(BritishFrontEnd, DatesAndScoresReadAsBritishEnglishReadsThem) {
  for (const SaidCase c : {
           // Dates in numbers alone are day, month, year; a month written as
           // a name first keeps its place.
           SaidCase{"03/04/2024", "the third of April twenty twenty four"},
           SaidCase{"25/12/2023", "the twenty fifth of December twenty twenty three"},
           SaidCase{"3 April 2024", "the third of April twenty twenty four"},
           SaidCase{"April 3, 2024", "April third twenty twenty four"},
           // After a weekday as well; a day alone after one takes "the".
           SaidCase{"Monday 26 August", "Monday the twenty sixth of August"},
           SaidCase{"on Fri 13th", "on Friday the thirteenth"},
           // A game's score is said without "to", a range with it.
           SaidCase{"Arsenal beat Chelsea 2-1", "Arsenal beat Chelsea two one"},
           SaidCase{"a 2-1 win", "a two one win"},
           SaidCase{"ages 5-10", "ages five to ten"},
           SaidCase{"won 6-4, 6-2", "won six four six two"},
           SaidCase{"ages 5-10, 11-15", "ages five to ten eleven to fifteen"},
           // Its nought is nil, first or second.
           SaidCase{"won 3-0", "won three nil"},
           SaidCase{"a 0-0 draw", "a nil nil draw"},
           SaidCase{"lost 0-2", "lost nil two"},
           SaidCase{"ages 0-5", "ages zero to five"},
           // A score of a hundred or more keeps "to".
           SaidCase{"won 108-97", "won one hundred and eight to ninety seven"},
       }) {
    EXPECT_EQ(Said(c.text), c.words) << c.text;
  }
}

TEST_F(BritishFrontEnd, UserDictionaryTakesBritishPhoneNames) {
  constexpr int kSlot = 6;
  // Z OO1 RX K is British; K AO1 R names a US vowel the British set lacks,
  // and TD the US flap marker.
  const std::string csv =
      "source,target,type\nzork,Z OO1 RX K,P\nqx,K AO1 R,P\nbbc,B II1 TD,P\nqq,the big car,A\n";
  ASSERT_EQ(QX_LOAD_UserDict_EXT_BRE(kSlot, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
  struct Case {
    const char* text;
    const char* phones;
  };
  for (const Case c : {
           Case{"zork", "zork: Z OO1 K"},
           Case{"qx", "qx: K Y UU1 # EH1 K S"},  // refused: spelled
           Case{"bbc", "bbc: B II1 # B II1 # S II1"},  // refused: spelled
           // An alias speaks one word per word of its target.
           Case{"qq", "qq: DH AX0 | qq: B IH1 G | qq: K AA1"},
       }) {
    EXPECT_EQ(Phones(c.text, kSlot), c.phones) << c.text;
  }
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_BRE(kSlot), 1);
}

TEST_F(BritishFrontEnd, PhonemeMarkupConvertsToBritishPhones) {
  struct Case {
    const char* text;
    const char* phones;
  };
  for (const Case c : {
           Case{"<qxml_phoneme alphabet=\"x-sampa\" ph=\"'kA:\">car</qxml_phoneme>", "car: K AA1"},
           Case{"<qxml_phoneme alphabet=\"x-sampa\" ph=\"'hi:\">he</qxml_phoneme>", "he: HH II1"},
           Case{"<qxml_phoneme alphabet=\"x-worldbet\" ph=\"'ju:\">you</qxml_phoneme>", "you: Y UU1"},
           Case{"<qxml_phoneme alphabet=\"ipa\" ph=\"712;107;593;720;\">car</qxml_phoneme>", "car: K AA1"},
           Case{"<qxml_phoneme alphabet=\"x-cmu\" ph=\"K AA1 RX\">car</qxml_phoneme> is",
                "car: K AA1 R | is: IH1 Z"},
           Case{"<qxml_phoneme alphabet=\"x-sapi\" ph=\"k ao 1\">core</qxml_phoneme>", "core: K OO1"},
       }) {
    EXPECT_EQ(Phones(c.text), c.phones) << c.text;
  }
}

TEST_F(BritishFrontEnd, TheWaveFileHoldsAudio) {
  const std::string wave = dir_->path() + "/speech.wav";
  ASSERT_EQ(QX_TextToFile_BRE(kWaveFile, "The car is here.", wave.c_str(), kVoice0, -1, -1, -1, -1, 0, 0), 1);
  const std::string bytes = TempDir::Read(wave);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
}

}  // namespace
}  // namespace qx::test::bre::front_end_test
