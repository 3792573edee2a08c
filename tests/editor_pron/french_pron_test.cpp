// The French pronunciation keyboard and the converter of typed text (in the
// font's Windows-1252 characters, typed as UTF-8) into French phone names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/pron/pron_scheme.h"
#include "editor/pron/windows1252.h"
#include "lang/cfr/preprocess/user_dict.h"
#include "pron_scheme_fixture.h"

namespace qx::editor::french_pron_test {
namespace {

class FrenchPron : public PronSchemeTest {
 protected:
  FrenchPron() : PronSchemeTest(FrenchPronScheme(), &cfr::CheckPronString) {}
};
using FrenchPronConverter = FrenchPron;
using FrenchPronKeyboard = FrenchPron;

TEST_F(FrenchPronConverter, ConvertsTheSampleWords) {
  ExpectConversions({
      {"b\u00BC", "B WJ"},
      {"m\u00A5\u00C9de", "M ON1 D E0"},
      {"p\u00A6a", "P A2"},
      {"ra", "RH A0"},
      {"\u00BAa", "R A0"},
      {"\u00A3", "RX"},
      {"a b", "A0 # B"},
      {"\u00A5j", "J1"},
      {"\u00A5ka", "K A1"},
      {"\u00A5\u00A2a", "AX0 A0"},
  });
}

TEST_F(FrenchPronConverter, ReadsEveryVowelWithItsStress) {
  const std::vector<std::pair<std::string, std::string>> vowels = {
      {"a", "A"},        {"e", "E"},        {"i", "I"},        {"o", "O"},        {"u", "U"},
      {"y", "Y"},        {"\u00C4", "EU"},  {"!", "AA"},       {"#", "AO"},       {"'", "AX"},
      {"F", "EH"},       {"\u00C6", "OE"},  {"\u00BE", "AN"},  {"\u00C9", "ON"},  {"\u00C2", "EN"},
      {"\u00CB", "UN"},  {"\u00BD", "AL"},  {"\u00CF", "IL"},  {"\u00C8", "OL"},  {"\u00AE", "UL"},
      {"\u00CE", "YL"},  {"\u00C5", "EUL"}, {"\u00A8", "AAL"}, {"\u00AB", "AOL"}, {"\u00C0", "EHL"},
      {"\u00C7", "OEL"}, {"\u00BF", "ANL"}, {"\u00CA", "ONL"}, {"\u00C3", "ENL"}, {"\u00CC", "UNL"},
      {"\"", "AQ"},      {"$", "UH"},       {"\u00A7", "IH"},  {"\u00C1", "EL"},  {"\u00CD", "YH"},
  };
  for (const auto& [typed, phone] : vowels) {
    ExpectConversions({
        {"t" + typed, "T " + phone + "0"},
        {"\u00A5" + typed, phone + "1"},
        {"\u00A6" + typed, phone + "2"},
    });
  }
}

TEST_F(FrenchPronConverter, WritesGlidesWithoutADigitUnlessMarked) {
  ExpectConversions({
      {"j", "J"}, {"w", "W"}, {"\u00BC", "WJ"}, {"\u00A6j", "J2"}, {"\u00A5w", "W1"}, {"\u00A6\u00BC", "WJ2"},
      // A glide uses up the mark.
      {"\u00A5ja", "J1 A0"},
  });
}

TEST_F(FrenchPronConverter, ReadsEveryConsonant) {
  ExpectConversions({
      {"ba", "B A0"},       {"da", "D A0"},       {"fa", "F A0"},  {"ga", "G A0"},       {"ka", "K A0"},
      {"la", "L A0"},       {"ma", "M A0"},       {"na", "N A0"},  {".a", "NG A0"},      {"pa", "P A0"},
      {"ra", "RH A0"},      {"sa", "S A0"},       {",a", "SH A0"}, {"ta", "T A0"},       {"Aa", "CH A0"},
      {"va", "V A0"},       {"\u00B8a", "DZ A0"}, {"\u00B9a", "NY A0"}, {"za", "Z A0"},  {"-a", "ZH A0"},
      {"\u00BBa", "TS A0"}, {"ha", "HH A0"},      {"*a", "TH A0"}, {"+a", "DH A0"},      {"Ba", "JH A0"},
      {"\u00BAa", "R A0"},  {"\u00A2", "AX0"},
  });
}

TEST_F(FrenchPronConverter, HandlesMarksSeparatorsBlanksAndIgnoredCharacters) {
  ExpectConversions({
      {"\u00A5\u00A6a", " A1"},     // the second mark is an ignored character
      {"a\u00A5", "A0  "},          // a mark that ends the text: one more blank
      {"d\u00A4 k", "D  K"},        // a separator writes no word mark
      {"d\u00A3", "D RX"},
      {"d\u00A3k", "D  K"},
      {"a  b", "A0 # B"},
      {"a ", "A0 "},
      {"  a", "# A0"},
      {"a?b", "A0  B"},
      {"a\u20ACb", "A0  B"},
      {"\u0153u", " U0"},       // the code page holds the ligature; the font has no use for it
      {"\u00A5 a", "# A1"},
  });
}

TEST_F(FrenchPronConverter, EmptyTextGivesTheEmptyString) { EXPECT_EQ(Convert(""), std::optional<std::string>("")); }

TEST_F(FrenchPronConverter, RefusesTextTheCodePageCannotHold) {
  ExpectRefused({"\u0101u", "\u4E00", "\xff", "\xc9", "a\xc3", "\xe0\x80\x80"});
}

TEST_F(FrenchPronConverter, RefusesTextTooLongForItsWorkBuffer) {
  // Each long vowel writes five characters with its blank; 204 of them fill
  // 1019 bytes of the 1024-byte work buffer.
  std::string vowels;
  for (int i = 0; i < 204; ++i) vowels += "\u00C5";
  EXPECT_TRUE(Convert(vowels).has_value());
  EXPECT_EQ(Convert(vowels + "\u00C5"), std::nullopt);
  EXPECT_EQ(Convert(std::string(100000, 'a')), std::nullopt);
}

TEST_F(FrenchPronKeyboard, HasFiftyFourButtonsOfOneCodePageCharacterEach) {
  ExpectKeyboard("CFR", 54, &Utf8ToWindows1252);
}

TEST_F(FrenchPronKeyboard, EveryCharacterIsAcceptedAndGivesAPronunciationTheEngineAccepts) {
  for (const PronKey& key : scheme().keys) {
    // Alone, as the button writes it, and stressed before a vowel.
    const std::optional<std::string> alone = Convert(key.text);
    ASSERT_TRUE(alone.has_value()) << key.text;
    EXPECT_EQ(*alone, key.phones) << key.button;
    ExpectEngineJudges({std::string(key.text), "t" + std::string(key.text) + "\u00A5a"}, true);
  }
}

TEST_F(FrenchPronKeyboard, TypedWordsGivePronunciationsTheEngineAccepts) {
  ExpectEngineJudges({"b\u00A5\u00C9,u\u00A5r", "m\u00A5\u00C9de", "\u00BAa", "a b", "\u00A5\u00A2a", "\u00B9o\u00BB",
                      "pw\u00A5a", "\u00A5\u00C4 \u00C6\u00A4 z\u00A8"},
                     true);
}

TEST_F(FrenchPronKeyboard, CharactersWithoutAButtonCanGiveNamesTheEngineRefuses) {
  // Secondary stress, a marked glide and the final R are written as they are;
  // the engine's check judges them.
  ExpectEngineJudges({"p\u00A6a", "\u00A5j", "\u00A3"}, false);
}

}  // namespace
}  // namespace qx::editor::french_pron_test
