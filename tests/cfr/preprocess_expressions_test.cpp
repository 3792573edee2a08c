// French fractions and arithmetic expressions in sentences: the readings with
// their gender, powers, spacing rules and brackets, steps chained without
// blanks, the bounds of large values, and cut or long untrusted text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/expression_reader.h"
#include "lang/cfr/preprocess/fraction_reader.h"
#include "lang/cfr/preprocess/number_reading.h"

namespace qx::test::cfr::preprocess_expressions_test {
namespace {

using FrenchExpressions = AnalyserSuite;

TEST_F(FrenchExpressions, Fractions) {
  struct Case {
    std::string text;
    std::string words;  // the words of category 14 with their spans; empty: no fraction
  };
  const Case cases[] = {
      {"3/4", "trois@0-1|quarts@2-3"},
      {"1/4", "un@0-1|quart@2-3"},
      {"1/2", "un@0-1|demi@2-3"},
      // A half takes the gender of its noun: "une demi-fille".
      {"1/2 fille", "une@0-1|demi@2-3"},
      {"1/2 arbre", "un@0-1|demi@2-3"},
      {"5/8", "cinq@0-1|huiti\xE8mes@2-3"},
      {"1/8", "un@0-1|huiti\xE8me@2-3"},
      {"2/3", "deux@0-1|tiers@2-3"},
      // A numerator as large as its denominator or larger is a ratio, said
      // "sur".
      {"24/7", "vingt@0-2|quatre@0-2|sur@2-3|sept@3-4"},
      {"120/80", "cent@0-3|vingt@0-3|sur@3-4|quatre@4-6|vingts@4-6"},
      {"1/1", "un@0-1|sur@1-2|un@2-3"},
      {"3/2", "trois@0-1|sur@1-2|deux@2-3"},
      // So is a mark out of 5, 10, 20 or 100 after the word that gives it;
      // three quarters of a pie are none.
      {"eu 9/10", "neuf@3-4|sur@4-5|dix@5-7"},
      {"obtenu 18/20", "dix@7-9|huit@7-9|sur@9-10|vingt@10-12"},
      {"eu 3/4", "trois@3-4|quarts@5-6"},
      // A whole number and a fraction; a half or a quarter after it is said
      // without its "un", as a time is ("deux et demie", "un quatre et
      // demie" for a dwelling, "deux et quart").
      {"2 1/2", "deux@0-1|et@0-1|demie@4-5"},
      {"un 4 1/2", "quatre@3-4|et@3-4|demie@7-8"},
      {"2 1/4", "deux@0-1|et@0-1|quart@4-5"},
      {"2 3/4", "deux@0-1|et@0-1|trois@2-3|quarts@4-5"},
      {"1 1/3", "un@0-1|et@0-1|un@2-3|tiers@4-5"},
      // The lottery 6/49 is said as its two numbers; another fraction of 49
      // stays one.
      {"6/49", "six@0-1|quarante@2-4|neuf@2-4"},
      {"3/49", "trois@0-1|quarante@2-4|neuvi\xE8mes@2-4"},
      // Two years, and numbers after a name, are versions or editions side
      // by side: each said, the bar named. A fraction after a word in small
      // letters, or opening the sentence, stays one.
      {"Server 2003/2008", "deux@7-11|mille@7-11|trois@7-11|barre@11-12|oblique@11-12|deux@12-16|mille@12-16|"
                           "huit@12-16"},
      {"en GTK+ 2/3", "deux@8-9|barre@9-10|oblique@9-10|trois@10-11"},
      {"les Pi\xA0" "2/3", "deux@7-8|barre@8-9|oblique@8-9|trois@9-10"},
      {"les 2/3", "deux@4-5|tiers@6-7"},
      // Numbers right after a slash continue the values a name's number
      // opened: versions, no fraction.
      {"ext2/3/4", "trois@5-6|barre@6-7|oblique@6-7|quatre@7-8"},
      // Three numbers or more parted by bars are a list: each said, the bars
      // named; a bar with a blank ends the list.
      {"RAID 0/1/5", "z\xE9ro@5-6|barre@6-7|oblique@6-7|un@7-8|barre@8-9|oblique@8-9|cinq@9-10"},
      {"8/16/24/32 bits", "huit@0-1|barre@1-2|oblique@1-2|seize@2-4|barre@4-5|oblique@4-5|vingt@5-7|quatre@5-7|"
                          "barre@7-8|oblique@7-8|trente@8-10|deux@8-10"},
      {"1/2/ 3", "un@0-1|demi@2-3"},
      {"Environ 2/3", "deux@8-9|tiers@10-11"},
      // A whole number and the sign of a half, said as "4 1/2" is.
      {"1\xBD", "un@0-1|et@0-1|demie@1-2"},
      {"\xBE", "trois@0-1|quarts@0-1"},
      // A sign of a quarter or a half alone takes its article.
      {"il reste \xBC", "un@9-10|quart@9-10"},
      {"\xBD heure", "une@0-1|demi@0-1"},
      {"\xBD arbre", "un@0-1|demi@0-1"},
      // A blank before the bar, or after it, is no fraction.
      {"3 /4", ""},
      {"3/ 4", ""},
      // Powers come before the number they belong to; the bar is read next to one.
      {"2\xB2/3", "au@0-2|carr\xE9@0-2|deux@0-2|sur@2-3|tiers@3-4"},
      {"1/2\xB3", "un@0-1|sur@1-2|au@2-4|cube@2-4|deux@2-4"},
      // A zero part is no fraction.
      {"0/4", ""},
      {"3/0", ""},
      // A numerator past 64 bits is not taken for "un" (2^64 + 1).
      {"18446744073709551617/2",
       "un@0-20|huit@0-20|quatre@0-20|quatre@0-20|six@0-20|sept@0-20|quatre@0-20|quatre@0-20|z\xE9ro@0-20|"
       "sept@0-20|trois@0-20|sept@0-20|z\xE9ro@0-20|neuf@0-20|cinq@0-20|cinq@0-20|un@0-20|six@0-20|un@0-20|"
       "sept@0-20|sur@20-21|deux@21-22"},
  };
  for (const Case& c : cases) {
    const SentPtr sent = Recognised(c.text);
    EXPECT_EQ(Entity(*sent, kCategoryFraction), c.words) << c.text;
  }
}

// A measure or a span of time counted by a whole number and a fraction is
// said between them, the half agreeing with it; a fraction alone counts it
// with "de". Any other word leaves the fraction as it is.
TEST_F(FrenchExpressions, CountedNounsStandBeforeTheirFraction) {
  struct Case {
    std::string text;
    std::string words;
  };
  const Case cases[] = {
      {"2 1/2 tasses", "deux|tasses|et|demie"},
      {"1 1/2 litre", "un|litre|et|demi"},
      {"1 1/2 heure", "une|heure|et|demie"},
      {"2 1/2 ans", "deux|ans|et|demi"},
      {"2 3/4 tasses", "deux|tasses|et|trois|quarts"},
      {"1 1/4 tasse", "une|tasse|et|quart"},
      {"1 1/3 tasse", "une|tasse|et|un|tiers"},
      {"21 1/2 litres", "vingt|et|un|litres|et|demi"},
      {"2\xBD tasses", "deux|tasses|et|demie"},
      // A short form: its words go together, plural after a number above one.
      {"2 1/2 c. \xE0 th\xE9", "deux|cuill\xE8res|\xE0|th\xE9|et|demie"},
      {"1 1/2 c. \xE0 soupe", "une|cuill\xE8re|\xE0|soupe|et|demie"},
      {"2 1/2 lb", "deux|livres|et|demie"},
      // A dwelling's size, a word of another kind, a comma: nothing moves.
      {"un 4 1/2 \xE0 louer", "un|quatre|et|demie|\xE0|louer"},
      {"2 1/2 pommes", "deux|et|demie|pommes"},
      {"2 1/2, tasses", "deux|et|demie|tasses"},
      // A fraction alone.
      {"3/4 tasse", "trois|quarts|de|tasse"},
      {"1/4 c. \xE0 th\xE9", "un|quart|de|cuill\xE8re|\xE0|th\xE9"},
      {"1/3 tasse", "un|tiers|de|tasse"},
      {"3/4 de tasse", "trois|quarts|de|tasse"},
      {"1/2 heure", "une|demi|heure"},
      // Before a noun with a mute h or a vowel, "de" elides.
      {"3/4 heure", "trois|quarts|d'heure"},
      {"24/7 tasse", "vingt|quatre|sur|sept|tasse"},
  };
  for (const Case& c : cases) {
    const SentPtr sent = Recognised(c.text);
    EXPECT_EQ(Words(*sent), c.words) << c.text;
    for (int i = 1; i < sent->word_count; ++i) {
      EXPECT_LE(sent->words[i - 1].start, sent->words[i].start) << c.text << " word " << i;
    }
  }
  // The moved words share the stretch of text they are said for.
  EXPECT_EQ(Entity(*Recognised("2 1/2 tasses"), kCategoryWord), "tasses@0-12");
}

// A sentence that fills the record with fractions alone before their nouns:
// the "de" put in never writes past the last word.
TEST_F(FrenchExpressions, CountedNounsInAFullRecordStayWithinIt) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "3/4 tasse ";
  const SentPtr sent = Recognised(text);
  ASSERT_LE(sent->word_count, kCfrMaxWords);
  for (int i = 0; i < sent->word_count; ++i) EXPECT_NE(sent->words[i].text[0], '\0') << i;
}

TEST_F(FrenchExpressions, FractionValuesAreBounded) {
  struct Case {
    const char* numerator;
    uint16_t numerator_power;
    const char* denominator;
    uint16_t denominator_power;
    int32_t result;
    uint16_t value_flag;
    const char* numerator_words;
    const char* denominator_words;
  };
  const Case cases[] = {
      {"3", 0, "4", 0, 1, 0, "trois", "quarts"},
      {"4", 0, "3", 0, 1, 1, "quatre", "tiers"},
      {"2", 3, "7", 0, 1, 1, "deux", "septi\xE8mes"},
      {"1", 2, "2", 2, 1, 0, "un", "deux"},
      // 2^32 squared is 2^64: it must not wrap to 0 and make 1/x look whole.
      {"1", 0, "4294967296", 2, 1, 0, "un", nullptr},
      // 2642246 cubed passes 2^64: the numerator stays the larger.
      {"2642246", 3, "18446744073709551615", 0, 1, 1, nullptr, nullptr},
      // Digit runs past 64 bits count as the largest value.
      {"99999999999999999999999", 0, "3", 0, 1, 1, nullptr, "tiers"},
      {"3", 0, "99999999999999999999999", 0, 1, 0, "trois", nullptr},
      {"0", 0, "4", 0, 0, 0, nullptr, nullptr},
      {"4", 0, "000", 0, 0, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    CFrTPPTppStr numerator{};
    CFrTPPTppStr denominator{};
    std::strncpy(numerator.text, c.numerator, sizeof numerator.text - 1);
    std::strncpy(denominator.text, c.denominator, sizeof denominator.text - 1);
    uint16_t flag = 9;
    EXPECT_EQ(Convert2Fraction(&numerator, c.numerator_power, &denominator, c.denominator_power, &flag, kGenderNone),
              c.result)
        << c.numerator << "/" << c.denominator;
    if (c.result == 0) continue;
    EXPECT_EQ(flag, c.value_flag) << c.numerator << "/" << c.denominator;
    if (c.numerator_words != nullptr) {
      EXPECT_STREQ(numerator.reading, c.numerator_words) << c.numerator;
    }
    if (c.denominator_words != nullptr) {
      EXPECT_STREQ(denominator.reading, c.denominator_words) << c.denominator;
    }
    EXPECT_NE(denominator.reading[0], '\0');
  }
}

TEST_F(FrenchExpressions, Expressions) {
  struct Case {
    std::string text;
    std::string words;  // the words of category 17 with their spans; empty: no expression
  };
  const Case cases[] = {
      {"2x3", "deux@0-1|par@1-2|trois@2-3"},
      {"2 x 3", "deux@0-1|par@2-3|trois@4-5"},
      // A count before an x set apart and a word is taken that many times;
      // before a small count's distance of fifty or more and its unit, a
      // relay's, whose measure is read apart. Sizes stay "par".
      {"4 x la dose", "quatre@0-1|fois@2-3"},
      {"2.5 x taille", "deux@0-3|point@0-3|cinq@0-3|fois@4-5"},
      {"4 x 100 m", "quatre@0-1|fois@2-3"},
      {"4 x 6 po", "quatre@0-1|par@2-3|six@4-5"},
      {"20 x 100 m", "vingt@0-2|par@3-4|cent@5-8"},
      {"4 x cm", ""},
      {"4 xy", ""},
      // Unequal blanks around the operator.
      {"2 x3", ""},
      {"2+3", "deux@0-1|plus@1-2|trois@2-3"},
      {"2 + 3", ""},
      {"a/2", "a@0-1|divis\xE9@1-2|par@1-2|deux@2-3"},
      {"2*3", "deux@0-1|fois@1-2|trois@2-3"},
      // Two letters-only terms; letters with digits are variables.
      {"a+b", ""},
      {"x2+y2", "x@0-2|deux@0-2|plus@2-3|y@3-5|deux@3-5"},
      {"a+1", "a@0-1|plus@1-2|un@2-3"},
      // '-' only when another step follows; the next step carries the last term over.
      {"5-3", ""},
      {"5-3+1", "cinq@0-1|moins@1-2|trois@2-3|plus@3-4|un@4-5"},
      {"2+3+4", "deux@0-1|plus@1-2|trois@2-3|plus@3-4|quatre@4-5"},
      // A date.
      {"12/5/2014", ""},
      {"12/05/2014", ""},
      // Comparisons, with a joined '='.
      {"3<=4", "trois@0-1|inf\xE9rieur@1-3|ou@1-3|\xE9gal@1-3|\xE0@1-3|quatre@3-4"},
      {"3>4", "trois@0-1|sup\xE9rieur@1-2|\xE0@1-2|quatre@2-3"},
      {"3=3", "trois@0-1|\xE9gal@1-2|trois@2-3"},
      // Brackets.
      {"(2+3)", "parenth\xE8se@0-1|ouvrante@0-1|deux@1-2|plus@2-3|trois@3-4|parenth\xE8se@4-5|fermante@4-5"},
      {"{a+1}", "accolade@0-1|ouvrante@0-1|a@1-2|plus@2-3|un@3-4|accolade@4-5|fermante@4-5"},
      // An 'x' right after a parenthesis is an operator: no expression starts
      // at the parenthesis, and the one read from the 'x' on has no brackets.
      {"(x+1)", "x@1-2|plus@2-3|un@3-4"},
      // A term holding a superscript is neither a number nor a variable.
      {"a\xB2+1", ""},
      {"2\xB2+1", ""},
      // The gender of the word after the expression.
      {"1+1 fille", "une@0-1|plus@1-2|une@2-3"},
  };
  for (const Case& c : cases) {
    const SentPtr sent = Recognised(c.text);
    EXPECT_EQ(Entity(*sent, kCategoryExpression), c.words) << c.text;
  }
  // Digits around a '/' are a fraction before they are an expression; asked
  // alone, the expression reader still leaves a date alone.
  struct Direct {
    std::string text;
    int32_t result;
  };
  const Direct direct[] = {{"12/5/2014", -1}, {"12/05/2014", -1}, {"12/5", 4}, {"12/5 fin", 4}};
  for (const Direct& d : direct) {
    const SentPtr sent = NewSent();
    CFrTPPToken token{};
    GetEojeolSameType(&token, d.text.c_str(), 0, kModePlain);
    EXPECT_EQ(CFrTPP_IsExpression(sent.get(), &token, d.text.c_str(), 0), d.result) << d.text;
  }
}

// A number in hexadecimal is said as written, never as a product ("0x80"
// is no "0 par 80"); "0x" with no hexadecimal digit, or one glued to more
// letters, is no such number.
TEST_F(FrenchExpressions, HexadecimalNumbers) {
  struct Case {
    std::string text;
    std::string words;
  };
  const Case cases[] = {
      {"0x80", "z\xE9ro@0-1|x@1-2|huit@2-3|z\xE9ro@3-4"},
      {"0xbf.", "z\xE9ro@0-1|x@1-2|b@2-3|f@3-4"},
      {"0x1F", "z\xE9ro@0-1|x@1-2|un@2-3|F@3-4"},
      {"0xg", ""},
      {"0x80g", ""},
      {"0x", ""},
      // A code point and a hash in hexadecimal are said character by
      // character (the plus of "U+" is an operator's word).
      {"U+007E", "U@0-1|z\xE9ro@2-3|z\xE9ro@3-4|sept@4-5|E@5-6"},
      {"U10FFFF.", "U@0-1|un@1-2|z\xE9ro@2-3|F@3-4|F@4-5|F@5-6|F@6-7"},
      {"2e24ec85)", "deux@0-1|e@1-2|deux@2-3|quatre@3-4|e@4-5|c@5-6|huit@6-7|cinq@7-8"},
      {"10x80", ""},
  };
  for (const Case& c : cases) {
    const std::string words = Entity(*Recognised(c.text), kCategoryNumber);
    if (c.words.empty()) {
      EXPECT_EQ(words.find("x@"), std::string::npos) << c.text << ": " << words;
    } else {
      EXPECT_EQ(words, c.words) << c.text;
    }
  }
}

TEST_F(FrenchExpressions, UntrustedText) {
  // Cut texts and long digit runs end without a fault and are read to their end.
  struct Text {
    std::string text;
    std::string last_word;
  };
  const Text texts[] = {
      {"1/", "un|barre|oblique"},
      {"2\xB2", "deux"},
      {"(2+", "deux|plus"},
      {"{(2+3", "trois"},
      {"2x", "x"},
      {std::string(200, '7') + "/" + std::string(200, '3'), "trois"},
      {"2/" + std::string(20, '3'), "trois|E|M|E"},
      // The denominator is cut at a token's room; the rest and the superscript after it stay numbers.
      {"1/" + std::string(40, '9') + "\xB3", "neuf"},
      {std::string(200, '1') + "+" + std::string(200, '2'), "deux"},
  };
  for (const Text& t : texts) {
    const std::string words = Sentences(t.text);
    if (words.size() < t.last_word.size()) ADD_FAILURE() << t.text.substr(0, 20) << ": " << words;
    if (words.size() < t.last_word.size()) continue;
    EXPECT_EQ(words.substr(words.size() - t.last_word.size()), t.last_word) << t.text.substr(0, 20);
  }
}

TEST(FrenchFractionTables, CountsAndOrder) {
  struct Table {
    const CharMapRec* rows;
    int32_t count;
    int32_t expected;
  };
  const Table tables[] = {
      {CFRTPP_FRACTION_TBL, CFRTPP_FRACTION_TBLLEN, 3},
      {CFRTPP_MSR_SUPERSCRIPTION_TBL, CFRTPP_MSR_SUPERSCRIPTION_TBLLEN, 2},
  };
  for (const Table& table : tables) {
    EXPECT_EQ(table.count, table.expected);
    for (int32_t i = 1; i < table.count; ++i) EXPECT_LT(table.rows[i - 1].key, table.rows[i].key);
  }
  EXPECT_EQ(BinSearchCharMapTable(CFRTPP_MSR_SUPERSCRIPTION_TBL, 0xB3, CFRTPP_MSR_SUPERSCRIPTION_TBLLEN), 1);
  EXPECT_EQ(CFRTPP_FRACTION_PTN_TBLLEN, 4);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_expressions_test
