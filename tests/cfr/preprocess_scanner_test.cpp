// The French token scanner: tokens and types by mode, the joins of each
// mode, full-width forms, paragraph breaks and the token limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfr/cfr_fixture.h"
#include "lang/cfr/preprocess/token_scanner.h"

namespace qx::test::cfr::preprocess_scanner_test {
namespace {

// The tokens of a text in one mode: "text:type" joined by blanks.
std::string Tokens(const std::string& text, int32_t mode) {
  std::string out;
  uint32_t at = 0;
  for (int guard = 0; guard < 100; ++guard) {
    CFrTPPToken token{};
    const uint32_t used = GetEojeolSameType(&token, text.c_str() + at, at, mode);
    if (token.type == kTokenEnd) break;
    if (!out.empty()) out += ' ';
    out += std::string(token.text) + ":" + std::to_string(token.type);
    EXPECT_GT(used, 0u) << text;
    if (used == 0) break;
    at += used;
  }
  return out;
}

TEST(FrenchScanner, TokensByMode) {
  struct Case {
    std::string text;
    int32_t mode;
    std::string tokens;
  };
  const Case cases[] = {
      {"l'arbre", kModeFrenchWord, "l'arbre:1"},
      {"l'arbre", kModePlain, "l:1 ':3 arbre:1"},
      {"aujourd\x92hui", kModeFrenchWord, "aujourd'hui:1"},
      {"qu'il", kModeFrenchWord, "qu'il:1"},
      // The O' of an Irish surname joins its capital; not a small letter.
      {"O'Brien O\x92Neill", kModeFrenchWord, "O'Brien:1 O'Neill:1"},
      {"O'brien", kModeFrenchWord, "O:1 ':3 brien:1"},
      // An English negative keeps its n't; a French elided t' still cuts.
      {"don't can\x92t ISN'T", kModeFrenchWord, "don't:1 can't:1 ISN'T:1"},
      {"on t'a", kModeFrenchWord, "on:1 t'a:1"},
      {"don'ts", kModeFrenchWord, "don:1 ':3 ts:1"},
      {"n't", kModeFrenchWord, "n't:1"},
      // Across an opening quote and its blanks, not across a blank before it.
      {"l'\xAB\xA0" "Avare \xBB", kModeFrenchWord, "l'Avare:1 \":3"},
      {"qu'\"il\"", kModeFrenchWord, "qu'il:1 \":3"},
      {"l' \xAB Avare", kModeFrenchWord, "l:1 ':3 \":3 Avare:1"},
      {"l'\xAB 2", kModeFrenchWord, "l:1 ':3 \":3 2:2"},
      {"arc-en-ciel", kModeFrenchWord, "arc-en-ciel:1"},
      {"arc-en-ciel", kModePlain, "arc:1 -:3 en:1 -:3 ciel:1"},
      {"vingt-deux", kModeGender, "vingt-deux:1"},
      {"3,14", kModePlain, "3,14:2"},
      {"1.000.000", kModePlain, "1.000.000:2"},
      {"12.5.2013", kModePlain, "12.5:2 .:8 2013:2"},
      {"12.5.2013", kModeDate, "12:2 .:8 5:2 .:8 2013:2"},
      {"1 000 000 francs", kModeCardinal, "1.000.000:2 francs:1"},
      {"1 000", kModePlain, "1:2 000:2"},
      {"1er 1re 2\xE8me 3e", kModePlain, "1er:2 1re:2 2\xE8me:2 3e:2"},
      // A plural ordinal is one number too; an s after other letters is not.
      {"1ers 2es 3\xE8mes", kModePlain, "1ers:2 2es:2 3\xE8mes:2"},
      {"2ers", kModePlain, "2:2 ers:1"},
      {"2e", kModeCardinal, "2:2 e:1"},
      {"...", kModePlain, "...:9"},
      {".", kModePlain, ".:8"},
      {"!!.", kModePlain, "!!:3 .:8"},
      {"A.M", kModePlain, "A.M:1"},
      {"etc. p.ex. av. j.-c.", kModeAbbreviation, "etc.:1 p.ex.:1 av.:1 j.-c.:1"},
      {"N.D.L.R.", kModeAbbreviation, "N.D.L.R.:1"},
      {"c/o", kModeAbbreviation, "c/o:1"},
      {"\xA3\xC1\xA3\xC2\xA3\xC3", kModePlain, "ABC:1"},
      {"\xA3\xB1\xA3\xB2\xA3\xB3", kModePlain, "123:2"},
      {"\xA1\xB6", kModePlain, "<<:3"},
      {"\xAB oui \xBB", kModePlain, "\":3 oui:1 \":3"},
      {"\xAB\xE9lan", kModePlain, "\":3 \xE9lan:1"},
      {"http://x", kModeUrl, "http:1 ://:3 x:1"},
      {"5 \xB1 2", kModePlain, "5:2 2:2"},
      {"\x80 \xA9", kModePlain, "\x80:6 \xA9:6"},
      // Accented letters of other languages are their base letters; the
      // capital A with a tilde that opens UTF-8 text read as Windows-1252
      // is skipped.
      {"a\xE1" "b", kModePlain, "aab:1"},
      {"G\xF3mez Mart\xEDnez \x8Atur", kModePlain, "Gomez:1 Martinez:1 Stur:1"},
      {"s\xC3\xA9" "curit\xC3\xA9", kModePlain, "s:1 \xA9:6 curit:1 \xA9:6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text, c.mode), c.tokens) << c.text << " mode " << c.mode;
}

TEST(FrenchScanner, BreaksAndLineFeeds) {
  CFrTPPToken token{};
  EXPECT_EQ(GetEojeolSameType(&token, "\n\nmot", 0, kModePlain), 2u);
  EXPECT_EQ(token.type, kTokenBreak);
  EXPECT_EQ(GetEojeolSameType(&token, "\nmot", 0, kModePlain), 4u);
  EXPECT_EQ(token.type, kTokenLetters);
  EXPECT_EQ(token.newline, 1u);
  EXPECT_EQ(token.start, 1u);
  EXPECT_EQ(GetEojeolSameType(&token, "   ", 5, kModePlain), 3u);
  EXPECT_EQ(token.type, kTokenEnd);
  EXPECT_EQ(token.start, 8u);
  EXPECT_EQ(GetEojeolSameType(&token, "", 0, kModePlain), 0u);
  EXPECT_EQ(token.type, kTokenEnd);
}

TEST(FrenchScanner, SayAsTags) {
  CFrTPPToken token{};
  EXPECT_EQ(GetEojeolSameType(&token, "<\xA1\xDD\x05>x", 0, kModePlain), 5u);
  EXPECT_EQ(token.type, kTokenSayAsOpen);
  EXPECT_EQ(token.text[0], 5);
  EXPECT_EQ(GetEojeolSameType(&token, "</\xA1\xDD>", 0, kModePlain), 5u);
  EXPECT_EQ(token.type, kTokenSayAsClose);
}

TEST(FrenchScanner, LongRunsAreCutWithinTheLimits) {
  // 40 letters: at most 29 characters, and a spelled budget of 64 phones.
  const std::string letters(40, 'b');
  CFrTPPToken token{};
  GetEojeolSameType(&token, letters.c_str(), 0, kModePlain);
  EXPECT_LE(token.length, 29u);
  EXPECT_EQ(token.length, 21u);  // "b" spells in two phones: 21 x 3 = 63
  const std::string w(20, 'w');
  GetEojeolSameType(&token, w.c_str(), 0, kModePlain);
  EXPECT_EQ(token.length, 8u);  // "w" spells in seven phones
  // A hyphenated run cut at its last hyphen.
  GetEojeolSameType(&token, "bbbbbbbbbb-bbbbbbbbbb-bbbbbbbbbbbbbb", 0, kModeFrenchWord);
  EXPECT_EQ(std::string(token.text), "bbbbbbbbbb-bbbbbbbbbb");
  // A run with capitals inside cut before its last word's capital; the
  // next token starts with that word.
  GetEojeolSameType(&token, "UndefinedBehaviorSanitizer", 0, kModePlain);
  EXPECT_EQ(std::string(token.text), "UndefinedBehavior");
  EXPECT_EQ(token.consumed, 17u);
  const std::string digits(40, '7');
  GetEojeolSameType(&token, digits.c_str(), 0, kModePlain);
  EXPECT_EQ(token.type, kTokenNumber);
  EXPECT_LE(token.length, 29u);
  EXPECT_EQ(token.consumed, token.length);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_scanner_test
