// The British pronunciation keyboard and the converter of typed text (in the
// font's Windows-1252 characters, typed as UTF-8) into British phone names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/pron/pron_scheme.h"
#include "editor/pron/windows1252.h"
#include "lang/bre/pron_strings.h"
#include "pron_scheme_fixture.h"

namespace qx::editor::british_pron_test {
namespace {

class BritishPron : public PronSchemeTest {
 protected:
  BritishPron() : PronSchemeTest(BritishPronScheme(), &bre::CheckPronString) {}
};
using BritishPronConverter = BritishPron;
using BritishPronKeyboard = BritishPron;

TEST_F(BritishPronConverter, ConvertsTheSampleWords) {
  ExpectConversions({
      {"k\u00A8r", "K AA1 RX"},
      {"\u00A5k\u00A8rt", "K AA1 RX T"},
      {"k\u00A8r d\u00AFg", "K AA0 RX # D EY0 G"},
      {"r\u00A8", "R AA1"},
      {"\u00A8r\u00A8", "AA0 R AA0"},
      {"\u00A2b(t", "AX0 B AE1 T"},
      {"hi", "HH IY0"},
      {"\u00A5i(", "IY0 AE1"},
      {"\u00A5\u00A6(", " AE1"},
      {"\u00A6b(t", "B AE1 T"},
      {"d\u00A4 k", "D  K"},
      {"d\u00A3", "D RX"},
      {"d\u00A3k", "D  K"},
      {"b( ", "B AE1 "},
      {"b(  t", "B AE1 # T"},
  });
}

TEST_F(BritishPronConverter, ReadsEveryFullVowelWithItsMark) {
  // Two full vowels keep their marks; an unmarked one is unstressed.
  ExpectConversions({
      {"\u00A5\u00A7t\u00A7", "IH1 T IH0"}, {"\u00A5et\u00A7", "EH1 T IH0"},
      {"\u00A5%t\u00A7", "AH1 T IH0"},      {"\u00A5\"t\u00A7", "OH1 T IH0"},
      {"\u00A5\u00A8t\u00A7", "AA1 T IH0"}, {"\u00A5\u00ABt\u00A7", "OO1 T IH0"},
      {"\u00A5\u00A9t\u00A7", "ER1 T IH0"}, {"\u00A5(t\u00A7", "AE1 T IH0"},
      {"\u00A5\u00CFt\u00A7", "II1 T IH0"}, {"\u00A5$t\u00A7", "UH1 T IH0"},
      {"\u00A5\u00AEt\u00A7", "UU1 T IH0"}, {"\u00A5\u00AFt\u00A7", "EY1 T IH0"},
      {"\u00A5\u00B4t\u00A7", "AY1 T IH0"}, {"\u00A5\u00B0t\u00A7", "OY1 T IH0"},
      {"\u00A5\u00B5t\u00A7", "AW1 T IH0"}, {"\u00A5\u00B1t\u00A7", "OW1 T IH0"},
      {"\u00A5\u00B2t\u00A7", "IA1 T IH0"}, {"\u00A5\u00B7t\u00A7", "EA1 T IH0"},
      {"\u00A5\u00B3t\u00A7", "UA1 T IH0"}, {"\u00A6(t\u00A5\u00A7", "AE2 T IH1"},
      // The mark waits across consonants.
      {"\u00A5kt(t\u00A7", "K T AE1 T IH0"},
  });
}

TEST_F(BritishPronConverter, ReadsWeakVowelsAndConsonants) {
  ExpectConversions({
      {"t'", "T AX0"}, {"t\u00A2", "T AX0"}, {"ti", "T IY0"}, {"tu", "T UW0"},
      {"b(", "B AE1"},  {"d(", "D AE1"},  {"f(", "F AE1"},  {"g(", "G AE1"},  {"h(", "HH AE1"}, {"B(", "JH AE1"},
      {"k(", "K AE1"},  {"l(", "L AE1"},  {"m(", "M AE1"},  {"n(", "N AE1"},  {".(", "NG AE1"}, {"p(", "P AE1"},
      {"r(", "R AE1"},  {"s(", "S AE1"},  {",(", "SH AE1"}, {"t(", "T AE1"},  {"A(", "CH AE1"}, {"*(", "TH AE1"},
      {"+(", "DH AE1"}, {"v(", "V AE1"},  {"w(", "W AE1"},  {"j(", "Y AE1"},  {"z(", "Z AE1"},  {"-(", "ZH AE1"},
  });
}

TEST_F(BritishPronConverter, WritesRXWhereTheRIsNotBeforeAVowel) {
  ExpectConversions({
      {"(r", "AE1 RX"},               // at the end
      {"(r t", "AE1 RX # T"},         // before a word break
      {"(rt", "AE1 RX T"},            // between a vowel and a consonant
      {"(r(", "AE0 R AE0"},           // before a vowel
      {"tr(", "T R AE1"},             // after a consonant
      {"(r'", "AE1 R AX0"},           // before a weak vowel
      {"(r ", "AE1 RX "},             // before the text's trailing blank
      {"(r\u00A4t", "AE1 RX  T"},     // before a separator
      {"r", "RX"},
  });
}

TEST_F(BritishPronConverter, HandlesMarksSeparatorsAndIgnoredCharacters) {
  ExpectConversions({
      {"b(\u00A5", "B AE1  "},       // a mark that ends the text: one more blank
      {"b?(", "B  AE1"},             // an unknown character writes no item
      {"t\u20AC(", "T  AE1"},        // so does one of the code page's upper half
      {"\u00A4\u00A4  \u00A4b", " B"},  // a separator run swallows its blanks
      {"  b", "# B"},
      {" ", ""},
      {"\u00A3 t", "RX # T"},
  });
}

TEST_F(BritishPronConverter, EmptyTextGivesTheEmptyString) { EXPECT_EQ(Convert(""), std::optional<std::string>("")); }

TEST_F(BritishPronConverter, RefusesTextTheCodePageCannotHold) {
  ExpectRefused({"k\u0101", "\u4E00", "\xff", "\xa8", "k\xc2", "\xc0\xa8", "\xed\xa0\x80", "\U0001F600"});
}

TEST_F(BritishPronConverter, RefusesTextTooLongForItsWorkBuffer) {
  std::string vowels;
  for (int i = 0; i < 65; ++i) vowels += "\u00A8";
  EXPECT_TRUE(Convert(vowels).has_value());  // 259 characters
  EXPECT_EQ(Convert(vowels + "\u00A8"), std::nullopt);
  EXPECT_EQ(Convert(std::string(100000, 'k')), std::nullopt);
}

TEST_F(BritishPronKeyboard, HasFiftyOneButtonsOfOneCodePageCharacterEach) {
  ExpectKeyboard("BRE", 51, &Utf8ToWindows1252);
}

TEST_F(BritishPronKeyboard, EveryCharacterIsAcceptedAndGivesAPronunciationTheEngineAccepts) {
  for (const PronKey& key : scheme().keys) {
    ExpectEngineJudges({"t" + std::string(key.text) + "\u00A8d"}, true);
  }
}

TEST_F(BritishPronKeyboard, TypedWordsGivePronunciationsTheEngineAccepts) {
  ExpectEngineJudges({"k\u00A8r d\u00AFg", "\u00A5k\u00A8rt", "\u00A2b(t", "d\u00A3", "\u00A6\u00B2d\u00A5\u00A9",
                      "w\u00B7r", "\u00A5\u00A7nt'r\u00A6n(,'n'l", "b\u00B3 \u00B5t\u00B0 \u00B1 \u00CF\u00AE\u00AB\"",
                      "(\u00A3"},
                     true);
}

}  // namespace
}  // namespace qx::editor::british_pron_test
