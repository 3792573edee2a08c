// The US pronunciation keyboard and the converter of typed text into US
// phone names.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/pron/pron_scheme.h"
#include "lang/eng/preprocess/user_dict_checks.h"
#include "pron_scheme_fixture.h"

namespace qx::editor::us_pron_test {
namespace {

// "K AE1 T" as the converter writes it: every item followed by one blank.
std::string Items(std::string_view items) {
  std::istringstream in{std::string(items)};
  std::string out;
  std::string item;
  while (in >> item) out += item + " ";
  return out;
}

// The US font is typed as its own bytes: a key types its text as it stands.
std::optional<std::string> AsTyped(std::string_view text) { return std::string(text); }

class UsPron : public PronSchemeTest {
 protected:
  UsPron() : PronSchemeTest(UsPronScheme(), &eng::CheckPronString) {}

  // Cases whose results are written with any blanks between the items.
  void ExpectItems(std::vector<ConversionCase> cases) const {
    for (ConversionCase& c : cases) c.result = Items(c.result);
    ExpectConversions(cases);
  }
};
using UsPronConverter = UsPron;
using UsPronKeyboard = UsPron;

TEST_F(UsPronConverter, ConvertsTheSampleWords) {
  ExpectItems({
      {"k8t", "K AE1 T"},
      {"k8t d;ug", "K AE1 T # D OW1 G"},
      {" k8t ", "# K AE1 T #"},
      {"w", "UW0"},
      {"k;uw", "K OW1 UW0"},
      {"k;uw d", "K OW1 UW0 # D"},
      {"d1j", "D AA1 IY0"},
      {"h(pi", "HH AE0 P IY0"},
      {"t<", "T UW1"},
      {"fiu", "F IY0 UW0"},
      {"b%]rd", "B ER0 D"},
      {"f1]5r", "F AA1 R"},
      {"b8tl", "B AE1 T AH0 L"},
      {"bl", "B AH0 L"},
      {"r:+m", "R IH1 DH AH0 M"},
      {"f:lm", "F IH1 L M"},
      {"8l", "AE1 L"},
      {"k1rl", "K AA1 R L"},
      {"k1tl", "K AA1 T AH0 L"},
      {"b8tl k8t", "B AE1 T L # K AE1 T"},
      {"k8t bl", "K AE1 T # B AH0 L"},
      {"l8", "L AE1"},
      {"b>r", "B ER0"},
      {"k1>r", "K AA1 R"},
      {"%=r", "ER0"},
      {"!i=", "AA0 IY0"},
      {"#i", "OY0"},
      {"!u=", "AA0 UW0"},
  });
}

TEST_F(UsPronConverter, ReadsEveryVowelCharacterWithItsStress) {
  // Before a consonant no pair forms and no neighbour rule applies.
  ExpectItems({
      {"!t", "AA0 T"}, {"1t", "AA1 T"}, {"Qt", "AA2 T"},
      {"#t", "AO0 T"}, {"3t", "AO1 T"}, {"St", "AO2 T"},
      {"Ft", "EH0 T"}, {"6t", "EH1 T"}, {"Vt", "EH2 T"},
      {"et", "EH0 T"}, {"9t", "EH1 T"}, {"Yt", "EH2 T"},
      {"ot", "AO0 T"}, {";t", "AO1 T"}, {"[t", "AO2 T"},
      {"it", "IH0 T"}, {":t", "IH1 T"}, {"Zt", "IH2 T"},
      {"ut", "UH0 T"}, {"<t", "UH1 T"}, {"\\t", "UH2 T"},
      {"(t", "AE0 T"}, {"8t", "AE1 T"}, {"Xt", "AE2 T"},
      {"%t", "AH0 T"}, {"5t", "AH1 T"}, {"Ut", "AH2 T"},
      {"'t", "AH0 T"}, {"7t", "AH1 T"}, {"Wt", "AH2 T"},
      {">t", "AH0 T"},
  });
}

TEST_F(UsPronConverter, ReadsEveryConsonantCharacter) {
  ExpectItems({
      {"b1", "B AA1"},  {"d1", "D AA1"},  {"f1", "F AA1"},  {"g1", "G AA1"},
      {"h1", "HH AA1"}, {"j1", "Y AA1"},  {"k1", "K AA1"},  {"l1", "L AA1"},
      {"m1", "M AA1"},  {"n1", "N AA1"},  {"p1", "P AA1"},  {"r1", "R AA1"},
      {"s1", "S AA1"},  {"t1", "T AA1"},  {"v1", "V AA1"},  {"w1", "W AA1"},
      {"A1", "CH AA1"}, {"B1", "JH AA1"}, {"*1", "TH AA1"}, {"+1", "DH AA1"},
      {",1", "SH AA1"}, {"-1", "ZH AA1"}, {".1", "NG AA1"}, {"z1", "Z AA1"},
  });
}

TEST_F(UsPronConverter, FormsPairsAfterVowels) {
  ExpectItems({
      // Diphthongs with "i" and "u", unless a length mark follows them.
      {"1it", "AY1 T"}, {"3it", "OY1 T"}, {"6it", "EY1 T"}, {"9it", "EY1 T"},
      {"Qit", "AY2 T"}, {"1ut", "AW1 T"}, {";ut", "OW1 T"}, {"[ut", "OW2 T"},
      {"1i=t", "AA1 IY0 T"}, {";u=t", "AO1 UW0 T"},
      // "i" and "u" after rows that form no pair with them are vowels of their own.
      {"8it", "AE1 IH0 T"}, {"5ut", "AH1 UH0 T"}, {"8i", "AE1 IY0"},
      // Long vowels.
      {":=t", "IY1 T"}, {"Z=t", "IY2 T"}, {"<=t", "UW1 T"}, {"\\=t", "UW2 T"},
      // R-coloured vowels of the AH rows, with and without the length mark.
      {"5rt", "ER1 T"}, {"7=rt", "ER1 T"}, {"U=t", "AH2 T"}, {"'=", "AH0"},
      // The length mark after the other rows changes nothing.
      {"1=t", "AA1 T"}, {"3=t", "AO1 T"}, {"6=t", "EH1 T"}, {"9=t", "EH1 T"},
      {";=t", "AO1 T"}, {"8=t", "AE1 T"},
      // The schwa.
      {">=rt", "ER0 T"}, {">=t", "AH0 T"}, {"t>r", "T ER0"}, {">r", "ER0"},
      // Before "r" the schwa is R after a vowel character or a length mark.
      {"1>r", "AA1 R"}, {"i>rt", "IH0 R T"}, {"1=>r", "AA1 R"}, {"t>rt", "T ER0 T"},
  });
}

TEST_F(UsPronConverter, RewritesItemsByTheirNeighbours) {
  ExpectItems({
      // Final glides and high vowels, before a word mark too.
      {"tw t", "T UW0 # T"}, {"tj t", "T IY0 # T"}, {"tZ t", "T IY2 # T"}, {"t\\ t", "T UW2 # T"},
      // AH before R becomes one ER with the AH's stress.
      {"t5]rt", "T ER1 T"}, {"tU]r", "T ER2"},
      // A vowel before ER keeps its stress; the ER becomes R.
      {"#5r", "AO0 R"}, {"(5r", "AE0 R"}, {"Q5r", "AA2 R"}, {"e5r", "EH0 R"}, {":5r", "IH1 R"}, {"<5r", "UH1 R"},
      // IH and UH before a vowel.
      {"i1", "IY0 AA1"}, {"<1", "UW1 AA1"},
      // Syllabic L, M and N.
      {"bn", "B AH0 N"}, {"bm", "B AH0 M"}, {"8sn", "AE1 S AH0 N"}, {"1l tl", "AA1 L # T AH0 L"},
      {"l", "L"}, {" l", "# AH0 L"}, {"8lt n", "AE1 L T # AH0 N"},
  });
}

TEST_F(UsPronConverter, MarksEachRunOfBlanksOnce) {
  ExpectItems({
      {" ", "#"}, {"   ", "#"}, {"k   t", "K # T"}, {"  k  t  ", "# K # T #"},
  });
}

TEST_F(UsPronConverter, EmptyOrSilentTextGivesTheEmptyString) {
  for (const std::string typed : {"", "]", "^", "]^]"}) {
    EXPECT_EQ(Convert(typed), std::optional<std::string>("")) << typed;
  }
}

TEST_F(UsPronConverter, RefusesUnknownCharactersAndMisplacedLengthMarks) {
  ExpectRefused({"=", "k=", "k8t =", "1==", "q", "x", ")", "k8t?", "k\t8", "\t", "k8t\n", "caf\xc3\xa9", "\xff",
                 std::string("k\0t", 3), "E", "a"});
}

TEST_F(UsPronConverter, RefusesTextTooLongForItsWorkBuffer) {
  // 64 stressed vowels give 256 characters; every typed text of 64
  // characters fits. Texts whose first pass grows past 259 are refused.
  EXPECT_EQ(Convert(std::string(64, '1')), std::optional<std::string>([] {
              std::string s;
              for (int i = 0; i < 64; ++i) s += "AA1 ";
              return s;
            }()));
  EXPECT_EQ(Convert(std::string(65, '1')), std::nullopt);
  EXPECT_TRUE(Convert(std::string(129, 'k')).has_value());  // 258 characters
  EXPECT_EQ(Convert(std::string(130, 'k')), std::nullopt);   // 260 characters
  EXPECT_EQ(Convert(std::string(100000, 'k')), std::nullopt);
}

TEST_F(UsPronKeyboard, HasFiftyEightButtonsOfOneCharacterEach) {
  ExpectKeyboard("ENG", 58, &AsTyped);
}

TEST_F(UsPronKeyboard, EveryCharacterIsAcceptedAndGivesAPronunciationTheEngineAccepts) {
  for (const PronKey& key : scheme().keys) {
    // The length mark is taken only after a vowel.
    ExpectEngineJudges({"k1" + std::string(key.text) + "t"}, true);
    if (key.text != "=") {
      EXPECT_TRUE(Convert(key.text).has_value()) << key.text;
    }
  }
}

TEST_F(UsPronKeyboard, TypedWordsGivePronunciationsTheEngineAccepts) {
  // Buttons 1, 10 and 36 type "!", "u" and "g".
  EXPECT_EQ(Convert("!ug"), std::optional<std::string>("AW0 G "));
  ExpectEngineJudges({"k8t d;ug", " k8t ", "b8tl", "r:+m", "f1]5r", "b%]rd", "k1>r", "%=r", "!i=", "Ai.", "B7=r*",
                      "s3i,-", "hVi zQu [u", "w>ndVr"},
                     true);
}

}  // namespace
}  // namespace qx::editor::us_pron_test
