// Letter and accent folding and the dictionary key form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cfr_fixture.h"
#include "lang/cfr/analysis/letter_fold.h"

namespace qx::test::cfr::letter_fold_test {
namespace {

std::string Lower(const char* text) {
  char out[kCfrTextSize];
  return ToAllLower(out, sizeof out, text) != nullptr ? out : "(null)";
}

std::string Key(const char* word) {
  char key[kDictStringSize];
  return ConvertKeyWord(word, key, sizeof key) >= 0 ? key : "(none)";
}

std::string Folded(const char* word) {
  char out[2 * kCfrTextSize];
  ConvertHighAlpha2Alpha(out, sizeof out, word);
  return out;
}

TEST(FrenchLetters, KeyTableIsSortedByBytes) {
  for (int row = 0; row + 1 < CONVERTKEY_TBLLEN; ++row) {
    EXPECT_LT(std::strcmp(CONVERTKEY_TBL[row], CONVERTKEY_TBL[row + 1]), 0) << row;
  }
  for (int row = 0; row < kConvertKeyPairRows; ++row) EXPECT_EQ(std::strlen(CONVERTKEY_TBL[row]), 2u) << row;
  EXPECT_STREQ(CONVERTKEY_TBL[kConvertKeyRowER], "\xE9r");
}

TEST(FrenchLetters, ClassTableMarksFrenchLetters) {
  struct Case {
    uint8_t byte;
    uint8_t cls;
  } const cases[] = {
      {0x8C, kHighCapital}, {0x9F, kHighCapital}, {0xC9, kHighCapital}, {0xC1, 0},  // Œ Ÿ É Á
      {0x9C, kHighSmall},   {0xFF, kHighSmall},   {0xE9, kHighSmall},   {0xE1, 0},  // œ ÿ é á
      {0x80, kHighSymbol},  {0xD7, kHighSymbol},  {0x8A, 0},            {0xDF, 0},  // € × Š ß
      {'A', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HighAsciiClass(c.byte), c.cls) << int{c.byte};
}

TEST(FrenchLetters, LowerCasingKnowsTheFrenchCapitals) {
  EXPECT_EQ(Lower("\x8CUVRE"), "\x9Cuvre");     // ŒUVRE
  EXPECT_EQ(Lower("\xC9T\xC9"), "\xE9t\xE9");   // ÉTÉ
  EXPECT_EQ(Lower("\x9F"), "\xFF");             // Ÿ
  EXPECT_EQ(Lower("\xC1rbol"), "\xC1rbol");     // Á is not French: copied
  EXPECT_EQ(Lower(""), "(null)");
  EXPECT_EQ(Lower(nullptr), "(null)");
  // The output holds what fits.
  char small[4];
  ToAllLower(small, sizeof small, "ABCDEF");
  EXPECT_STREQ(small, "abc");
}

TEST(FrenchLetters, AllUpperMeansAsciiCapitals) {
  EXPECT_EQ(IsAllUpper("ABC"), 1);
  EXPECT_EQ(IsAllUpper("\xC9T\xC9"), 0);
  EXPECT_EQ(IsAllUpper("ABc"), 0);
  EXPECT_EQ(IsAllUpper(""), 0);
  EXPECT_EQ(IsAllUpper(nullptr), 0);
}

TEST(FrenchLetters, AccentFolds) {
  EXPECT_EQ(HighAlpha2Alpha('a'), 0);
  for (const uint8_t none : {0xC6, 0xE6, 0xDF, 0x8C}) EXPECT_EQ(HighAlpha2Alpha(none), 0) << int{none};  // Æ æ ß Œ
  EXPECT_EQ(HighAlpha2Alpha(0xE9), 'e');
  EXPECT_EQ(HighAlpha2Alpha(0x100 + 0xE9), 'e');  // only the low byte counts
  EXPECT_EQ(HighAlpha2Alpha(0x9F), 'Y');
  EXPECT_EQ(HighAlpha2French(0xE9), 0xE9);  // é is French
  EXPECT_EQ(HighAlpha2French(0xE1), 'a');   // á is not
  EXPECT_EQ(HighAlpha2French(0x8A), 'S');
  EXPECT_EQ(HighAlpha2French('q'), 'q');
  EXPECT_EQ(Alpha2AlphaTableIndex('c', 0), 2);
  EXPECT_EQ(Alpha2AlphaTableIndex('C', 0), -1);
  EXPECT_EQ(Alpha2AlphaTableIndex('c', 1), -1);
  EXPECT_EQ(Alpha2AlphaTableIndex('c', 0x100), 2);
}

TEST(FrenchLetters, SpellingFoldWritesLigaturesAsTwoLetters) {
  EXPECT_EQ(Folded("c\x9Cur"), "coeur");
  EXPECT_EQ(Folded("No\xEBl"), "noel");
  EXPECT_EQ(Folded("\xC6r\xF8"), "aer\xF8");  // Ærø: ø is copied
  // Twice as long as the word: 29 ligatures give 58 letters.
  const std::string ligatures(29, '\xE6');
  std::string expected;
  for (int i = 0; i < 29; ++i) expected += "ae";
  EXPECT_EQ(Folded(ligatures.c_str()), expected);
  char out[8];
  EXPECT_EQ(ConvertHighAlpha2Alpha(out, sizeof out, ligatures.c_str()), 7u);
  char french[8];
  ConvertHighAlpha2French(french, sizeof french, "\xC1L\xC9");  // ÁLÉ
  EXPECT_STREQ(french, "Al\xE9");  // Á folds to A; é is French
}

TEST(FrenchLetters, KeysPackPairsAndAccentedLetters) {
  struct Case {
    const char* word;
    const char* key;
  } const cases[] = {
      {"ami", "\x86i"},
      {"\xE9t\xE9", "\xF2\xE5"},            // été: é, then the pair té
      {"\xC9t\xE9", "\xF2\xE5"},            // Été folds to the same key
      {"\xE9rable", "\xF3\xD4\x8F" "e"},    // ér (the r read again), ra, bl, e
      {"AMI", "\x86i"},
      {"x", "x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Key(c.word), c.key) << c.word;
}

TEST(FrenchLetters, KeyThatDoesNotFitIsRefused) {
  const std::string long_word(1023, 'z');
  char key[kDictStringSize];
  EXPECT_EQ(ConvertKeyWord(long_word.c_str(), key, sizeof key), -1);
  EXPECT_STREQ(key, "");
  const std::string fits(kDictStringSize - 1, 'z');
  EXPECT_EQ(ConvertKeyWord(fits.c_str(), key, sizeof key), kDictStringSize - 1);
}

}  // namespace
}  // namespace qx::test::cfr::letter_fold_test
