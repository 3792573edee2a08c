// The French readers of telephone numbers, amounts of money and measures,
// over whole sentences with the analyser's fixture dictionary: the words
// each one writes (text, category, span, telephone boundaries), the texts
// each one refuses, its tables' search order and readings, and untrusted
// bytes (cut texts, texts ending at the buffer's end, long digit runs).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cfr/preprocess_fixture.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/preprocess/currency_reader.h"
#include "lang/cfr/preprocess/currency_tables.h"
#include "lang/cfr/preprocess/measure_reader.h"
#include "lang/cfr/preprocess/measure_tables.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/telephone_reader.h"

namespace qx::test::cfr::preprocess_entities_test {
namespace {

using FrenchEntities = AnalyserSuite;

// The words of the first sentence: a word of another category than
// `category` carries a leading '~', a telephone group boundary a trailing '^'.
std::string Described(const CFrTPPSent& sent, uint32_t category) {
  std::string out;
  for (int i = 0; i < sent.word_count; ++i) {
    const CFrTPPWord& word = sent.words[i];
    if (i > 0) out += '|';
    if (word.category != category) out += '~';
    out += word.text;
    if (word.boundary == kBoundaryTelephoneGroup) out += '^';
  }
  return out;
}

// The first start and the last end of the words of `category`; -1 for none.
std::pair<int, int> Span(const CFrTPPSent& sent, uint32_t category) {
  int start = -1;
  int end = -1;
  for (int i = 0; i < sent.word_count; ++i) {
    if (sent.words[i].category != category) continue;
    if (start < 0) start = static_cast<int>(sent.words[i].start);
    end = static_cast<int>(sent.words[i].end);
  }
  return {start, end};
}

struct Case {
  std::string text;
  std::string words;
  int start;
  int end;
};

// Each case's words of the category, as the recognisers write them.
void Expect(const std::vector<Case>& cases, uint32_t category) {
  for (const Case& c : cases) {
    const SentPtr sent = Recognised(c.text);
    EXPECT_EQ(Described(*sent, category), c.words) << c.text;
    EXPECT_EQ(Span(*sent, category), std::make_pair(c.start, c.end)) << c.text;
  }
}

TEST_F(FrenchEntities, TelephoneNumbers) {
  const std::string groups = "cinq|un|quatre^|cinq|cinq|cinq^|douze|trente|quatre";
  Expect(
      {
          {"514-555-1234", groups, 0, 12},
          {"(514) 555-1234", groups, 0, 14},
          {"514.555.1234", groups, 0, 12},
          {"+1 514 555 1234", "plus|un^|" + groups, 0, 15},
          {"555-1234", "cinq|cinq|cinq^|douze|trente|quatre", 0, 8},
          {"555 1234", "cinq|cinq|cinq^|douze|trente|quatre", 0, 8},
          {"T\xE9l: 514 555 1234", "t\xE9l\xE9phone|" + groups, 0, 17},
          {"(Fax) 514 555 1234", "t\xE9l\xE9""copieur|" + groups, 1, 18},
          {"514 555 1234 ext. 22", groups + "|extension|vingt|deux", 0, 20},
          {"514 555 1234 x 7", groups + "|extension|sept", 0, 16},
          // The number sign and "p." stand for "poste", whose number is said
          // as a number, after a comma too.
          {"514 555 1234 #245", groups + "|poste|deux|cent|quarante|cinq", 0, 17},
          {"514 555 1234, p. 318", groups + "|poste|trois|cent|dix|huit", 0, 20},
          {"1 800 555 1234", "un^|huit|cents^|cinq|cinq|cinq^|douze|trente|quatre", 0, 14},
          {"1 514 555 1234", "un^|" + groups, 0, 14},
          {"fax au 555  1234", "~fax|~au|cinq|cinq|cinq^|douze|trente|quatre", 7, 16},
      },
      kCategoryTelephone);
}

// Texts in which no telephone number starts at the first digit.
TEST_F(FrenchEntities, TextsThatAreNoTelephoneNumber) {
  // Two years, the second later, are a range of years ("2023-2024"); a
  // year and four digits opening with a zero, a file's number ("2024-0381").
  for (const std::string text : {"555 - 1234", "55-1234", "5551-234", "514 555 12345", "2 514 55 1234",
                                 "12 34", "2023-2024", "1870-1937", "1939 1945", "2024-0381"}) {
    const SentPtr sent = Recognised(text);
    EXPECT_EQ(Span(*sent, kCategoryTelephone), std::make_pair(-1, -1)) << text << ": " << Words(*sent);
  }
  // "+" with a blank after it is no sign of the number: the number starts
  // at its first group.
  const SentPtr spaced = Recognised("+ 1 514 555 1234");
  EXPECT_EQ(Span(*spaced, kCategoryTelephone), std::make_pair(2, 16)) << Words(*spaced);
}

TEST_F(FrenchEntities, PhoneGroups) {
  struct Group {
    const char* digits;
    const char* words;
  };
  const Group groups[] = {
      {"14", "quatorze"},     {"800", "huit cents"},      {"100", "cent"},
      {"514", "cinq un quatre"}, {"1234", "douze trente quatre"}, {"3000", "trois mille"},
      {"7", "sept"},          {"07", "z\xE9ro sept"},       {"12345", "un deux trois quatre cinq"},
      {"", ""},
  };
  for (const Group& g : groups) {
    char out[kReadingSize] = "stale";
    Convert2PhoneNum(out, sizeof(out), g.digits);
    EXPECT_STREQ(out, g.words) << g.digits;
  }
  char tiny[6];
  Convert2PhoneNum(tiny, sizeof(tiny), "12345");
  EXPECT_LT(std::strlen(tiny), sizeof(tiny));
}

TEST_F(FrenchEntities, AmountsOfMoney) {
  Expect(
      {
          {"$5", "cinq|dollars", 0, 2},
          {"5 $", "cinq|dollars", 0, 3},
          {"$1", "un|dollar", 0, 2},
          {"1 \xA3", "une|livre", 0, 3},
          {"2 \x80", "deux|euros", 0, 3},
          // The adjective of a people agrees with the plural unit; a
          // country's name does not ("deux r\xE9""aux br\xE9sil").
          {"CAD 5", "cinq|dollars|canadiens", 0, 5},
          {"5 CAD", "cinq|dollars|canadiens", 0, 5},
          {"5 (CAD)", "cinq|dollars|canadiens", 0, 7},
          {"5 EUR", "cinq|euros", 0, 5},
          // After the number a code counts in any case, and one that also
          // names a language or a processor too.
          {"5 usd", "cinq|dollars|am\xE9ricains", 0, 5},
          {"5 PHP", "cinq|pesos|philippins", 0, 5},
          {"1 GBP", "une|livre|sterling", 0, 5},
          {"2 BRL", "deux|r\xE9""aux|br\xE9sil", 0, 5},
          {"US$5", "cinq|dollars|am\xE9ricains", 0, 4},
          {"5 M$ US", "cinq|millions|de|dollars|am\xE9ricains", 0, 7},
          {"1 million $ US", "un|million|de|dollars|am\xE9ricains", 0, 14},
          // A magnitude and the sign alone; "mille" counts without "de".
          {"2 M$", "deux|millions|de|dollars", 0, 4},
          {"1,5 million $", "un|virgule|cinq|million|de|dollars", 0, 13},
          {"60 k$", "soixante|mille|dollars", 0, 5},
          {"5 euros", "cinq|euros", 0, 7},
          {"3 patacas", "trois|patacas", 0, 9},
          {"5-10 euros", "cinq|\xE0|dix|euros", 0, 10},
          {"5, 10 et 20 CAD", "cinq|dix|et|vingt|dollar|canadien", 0, 15},
          {"$", "dollar", 0, 1},
      },
      kCategoryCurrency);
}

TEST_F(FrenchEntities, TextsThatAreNoAmount) {
  // A magnitude without a currency, a short name two blanks from its sign,
  // a code with digits right after it, a name ("amd64"), and before the
  // number a code not in capitals or one that names something else, as
  // such a code glued after a version does.
  for (const std::string text : {"5 millions", "US  $5", "amd64", "top 10", "Std 1003", "cad 5", "PHP 7", "AMD 64",
                                 "BSD 4.4", "CRC 32", "4.2BSD", "4.4BSD-Lite"}) {
    const SentPtr sent = Recognised(text);
    const auto span = Span(*sent, kCategoryCurrency);
    EXPECT_NE(span.first, 0) << text << ": " << Words(*sent);
  }
  // A range takes a code or a name, not a sign: the range is no amount.
  const SentPtr range = Recognised("5-10 $");
  EXPECT_NE(Span(*range, kCategoryCurrency).first, 0) << Words(*range);
}

// A dollar sign before one digit in code is a parameter of the shell or of
// awk: the sign is said before its digit, and no amount is read; a price
// written with its sign first stays one.
TEST_F(FrenchEntities, ShellParametersAreNoAmount) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"vers > $2.", "vers|sup\xE9rieur|\xE0|dollar|deux"},
      {"assign\xE9 \xE0 $0 et", "assign\xE9|\xE0|dollar|z\xE9ro|et"},
      {"awk '{print $3}'", "awk|print|dollar|trois"},
      {"ref=$1 dans", "ref|\xE9gal|dollar|un|dans"},
      {"print $5-$4", "print|dollar|cinq|moins|dollar|quatre"},
      {"awk '{ print $3 }'", "awk|print|dollar|trois"},
      {"\xE0 : $1, $2, ...", "\xE0|dollar|un|dollar|deux"},
  };
  for (const auto& [text, words] : cases) {
    const SentPtr sent = Recognised(text);
    EXPECT_EQ(Words(*sent), words) << text;
    EXPECT_EQ(Span(*sent, kCategoryCurrency).first, -1) << text;
  }
  for (const std::string text : {"$5 seulement", "$25", "$1.50", "$5 ou $6", "$5, $6 ou $7"}) {
    const SentPtr sent = Recognised(text);
    EXPECT_EQ(Span(*sent, kCategoryCurrency).first, 0) << text << ": " << Words(*sent);
  }
}

TEST_F(FrenchEntities, Measures) {
  Expect(
      {
          {"5 km/h", "cinq|kilom\xE8tres|par|heure", 0, 6},
          {"1 km", "un|kilom\xE8tre", 0, 4},
          {"5 km.", "cinq|kilom\xE8tres", 0, 4},
          {"5 km./h", "cinq|kilom\xE8tres|par|heure", 0, 7},
          // A week's short form, after a slash or a count.
          {"32 h/sem.", "trente|deux|heures|par|semaine", 0, 8},
          {"3 sem", "trois|semaines", 0, 5},
          // A unit of weight after "par" needs no number.
          {"12 min par lb", "~douze|~minutes|~par|livre", 11, 13},
          // The hertz multiples in any case.
          {"20 Mhz", "vingt|m\xE9gahertz", 0, 6},
          {"44 khz", "quarante|quatre|kilohertz", 0, 6},
          {"100 %", "cent|pour|cent", 0, 5},
          // Without a number, the percent sign opening the text or after
          // "en" names the percentage; after another word, the sign.
          {"% valeur", "pourcentage|~valeur", 0, 1},
          {"taux en %", "~taux|~en|pourcentage", 8, 9},
          {"signe %", "~signe|pour|cent", 6, 7},
          {"kW", "kilowatt", 0, 2},
          // Without a number, a rate keeps its units written as units ("en
          // km/h"); a capital alone after the slash is a name's letter.
          {"en km/h", "~en|kilom\xE8tre|par|heure", 3, 7},
          {"NES, GB/A fin", "~NES|~GB|~A|~fin", -1, -1},
          {"longueur de 5 m", "~longueur|~de|cinq|m\xE8tres", 12, 15},
          // The power of a length is an area's or a volume's adjective, that
          // of another unit is said "au carr\xE9".
          {"5 m\xB2", "cinq|m\xE8tres|carr\xE9s", 0, 4},
          {"1 m\xB3", "un|m\xE8tre|cube", 0, 4},
          {"5 sq ft", "cinq|pieds|carr\xE9s", 0, 7},
          {"18 pi\xB3", "dix|huit|pieds|cubes", 0, 6},
          {"5 W/m\xB2", "cinq|watts|par|m\xE8tre|carr\xE9", 0, 6},
          // The power of a length written as a digit against its unit, where
          // a keyboard has no superscript.
          {"850 pi2 fin", "huit|cent|cinquante|pieds|carr\xE9s|~fin", 0, 7},
          {"1 m2", "un|m\xE8tre|carr\xE9", 0, 4},
          {"3 km2,", "trois|kilom\xE8tres|carr\xE9s", 0, 5},
          {"2 m3 de", "deux|m\xE8tres|cubes|~de", 0, 4},
          // Hours joined by a hyphen are a span of clock times.
          {"8h-17h", "huit|heures|\xE0|dix|sept|heures", 0, 6},
          {"10 h - 14 h", "dix|heures|\xE0|quatorze|heures", 0, 11},
          {"9 m/s\xB2", "neuf|m\xE8tres|par|seconde|au|carr\xE9", 0, 6},
          {"5 N\xB7m", "cinq|newtons|par|m\xE8tre", 0, 5},
          {"1\xB0", "un|degr\xE9", 0, 2},
          {"20\xB0", "vingt|degr\xE9s", 0, 3},
          {"20\xB0""C", "vingt|degr\xE9s|Celsius", 0, 4},
          {"1 \xB0""F", "un|degr\xE9|fahrenheit", 0, 4},
          {"5 ha. de terrain", "cinq|hectares|~de|~terrain", 0, 4},
          {"5-10 km", "cinq|\xE0|dix|kilom\xE8tres", 0, 7},
          {"5ha", "cinq|hectares", 0, 3},
          {"le poids: 1 t", "~le|~poids|une|tonne", 10, 13},
          // The gender of the unit: seconds, minutes and yards are feminine,
          // the hectare masculine.
          {"41 min", "quarante|et|une|minutes", 0, 6},
          {"1 ms", "une|milliseconde", 0, 4},
          {"1 yd", "une|verge", 0, 4},
          {"1 ha. de terrain", "un|hectare|~de|~terrain", 0, 4},
          {"il p\xE8se 2 t", "~il|~p\xE8se|deux|tonnes", 8, 11},
          {"3 mA", "trois|milliamp\xE8res", 0, 4},
          {"2 MW", "deux|m\xE9gawatts", 0, 4},
          {"2 GW", "deux|gigawatts", 0, 4},
          {"64 Go", "soixante|quatre|gigaoctets", 0, 5},
          {"250 Mo", "deux|cent|cinquante|m\xE9gaoctets", 0, 6},
          {"720 ko", "sept|cent|vingt|kilooctets", 0, 6},
          {"512 kio", "cinq|cent|douze|kibioctets", 0, 7},
          // The binary multiples of the byte that manuals write.
          {"512 Kio", "cinq|cent|douze|kibioctets", 0, 7},
          {"1 Mio", "un|m\xE9""bioctet", 0, 5},
          {"4 Gio", "quatre|gibioctets", 0, 5},
          {"2 Tio", "deux|t\xE9""bioctets", 0, 5},
          // The byte itself, a small o after a number.
          {"8 o,", "huit|octets", 0, 3},
          {"3 L de lait", "trois|litres|~de|~lait", 0, 3},
          {"5 mg", "cinq|milligrammes", 0, 4},
          {"5 ml", "cinq|millilitres", 0, 4},
          {"5 mmol/L", "cinq|millimoles|par|litre", 0, 8},
          {"5 hg", "cinq|hectogrammes", 0, 4},
          {"1 dyn", "une|dine", 0, 5},
          {"5 q", "cinq|quintaux", 0, 3},
          {"3 m\xE8tres", "trois|m\xE8tres", 0, 8},
          // A number in groups of thousands apart takes its unit whole.
          {"1 200 km", "mille|deux|cents|kilom\xE8tres", 0, 8},
          {"1 500 m", "mille|cinq|cents|m\xE8tres", 0, 7},
          // Grams, metres and litres after digits need no clue.
          {"5 m", "cinq|m\xE8tres", 0, 3},
          {"500 g de farine", "cinq|cents|grammes|~de|~farine", 0, 5},
          {"2 l", "deux|litres", 0, 3},
          // Sizes of screens, type, televisions and rooms.
          {"800 px", "huit|cents|pixels", 0, 6},
          {"12 pt", "douze|points", 0, 5},
          {"55 po", "cinquante|cinq|pouces", 0, 5},
          {"12 pi", "douze|pieds", 0, 5},
          // Heights in feet and inches written with their marks.
          {"6'2\"", "six|pieds|deux|pouces", 0, 4},
          {("6\x92" "1\x94"), "six|pieds|un|pouce", 0, 4},
          {"5'11'' fin", "cinq|pieds|onze|pouces|~fin", 0, 6},
          {"5'10 et", "cinq|pieds|dix|~et", 0, 4},
          {"4'0\"", "quatre|pieds", 0, 4},
          // Metres with two decimals are said as a height is, metres then
          // centimetres.
          {"1,80 m et", "un|m\xE8tre|quatre|vingts|~et", 0, 6},
          {"2,05m", "deux|m\xE8tres|cinq", 0, 5},
          {"5 l d'eau", "cinq|litres|~d'eau", 0, 3},
      },
      kCategoryMeasure);
}

TEST_F(FrenchEntities, TextsThatAreNoMeasureOrEndEarly) {
  // Nor is a unit of one or two letters without a number ("le nombre de q"),
  // nor a capital a table writes in small letters ("le Q", "Q-Checks": no
  // quintal).
  // Nor "sq" or "cu" before a unit without one ("la SQ a ferm\xE9": no
  // square are).
  // Nor an octet unit without its number ("GNU Go", the game of Go, KDE's
  // "kio" slaves), nor
  // capitals without one ("MS-DOS"), nor a letter an apostrophe joins to a
  // word ("5 l'an", "1 L'\xE9tiquette": no litre), nor the letter L after
  // the article "un" ("un L-syst\xE8me").
  for (const std::string text : {"1 t", "5 ha", "m 5", "de q", "ms-tnef", "la SQ a", "cu m", "GNU Go", "de Go fin",
                                 "la lettre L", "sous MS-DOS", "le MS fin", "'5' fin", "1'2\"3", "5'12\"",
                                 "x5'2\"", "5 l'an", ("5 m\x92" "a dit"),
                                 "1 L'\xE9tiquette", "2 l\x92ignore", "M2 fin", "A4 fin", "le Q fin", "Q-Checks",
                                 "un L-syst\xE8me", "un L fin", "esclaves kio pour"}) {
    const SentPtr sent = Recognised(text);
    EXPECT_EQ(Span(*sent, kCategoryMeasure), std::make_pair(-1, -1)) << text << ": " << Words(*sent);
  }
  // A number cannot stand between two units: the first measure ends at "km",
  // and the times sign before the second's number is said "par" with it.
  const SentPtr two = Recognised("3 km x 4 km");
  ASSERT_GE(two->word_count, 3);
  EXPECT_STREQ(two->words[1].text, "kilom\xE8tres");
  EXPECT_EQ(two->words[1].end, 4u);
  EXPECT_EQ(Described(*two, kCategoryMeasure), "trois|kilom\xE8tres|par|quatre|kilom\xE8tres");
  // A digit after a unit that is no length, or one a letter or a digit
  // follows, is no power: a model or a name.
  for (const auto& [text, words] : std::vector<std::pair<std::string, std::string>>{
           {"5 kg2 fin", "cinq|kilogrammes|~deux|~fin"},
           {"5 m2x fin", "cinq|m\xE8tres|~deux|~x|~fin"},
           {"5 m23 fin", "cinq|m\xE8tres|~vingt|~trois|~fin"}}) {
    const SentPtr sent = Recognised(text);
    EXPECT_EQ(Described(*sent, kCategoryMeasure), words) << text;
  }
  // Digits written against both sides of a unit make a code or a model,
  // spelled ("7Q2": no quintal); a unit whose smaller unit is written after
  // it stays a measure ("1m80", "7lb4").
  for (const std::string text : {"7Q2 fin", "le 5L8", "4KG7", "7Q2-48K", "2L2 de lait"}) {
    const SentPtr sent = Recognised(text);
    EXPECT_EQ(Span(*sent, kCategoryMeasure), std::make_pair(-1, -1)) << text << ": " << Words(*sent);
  }
  for (const auto& [text, words] : std::vector<std::pair<std::string, std::string>>{
           {"1m80 fin", "un|m\xE8tre|~quatre|~vingts|~fin"}, {"7lb4 fin", "sept|livres|~quatre|~fin"}}) {
    EXPECT_EQ(Described(*Recognised(text), kCategoryMeasure), words) << text;
  }
  // A hyphen before a number that is no clock time stays unsaid as "\xE0".
  for (const std::string text : {"8h-17 fin", "8h-17heures", "8h-170h"}) {
    EXPECT_EQ(Words(*Recognised(text)).find("|\xE0|"), std::string::npos) << text;
  }
  // Before a word, the sign is no size's.
  EXPECT_EQ(Words(*Recognised("3 km x plus")), "trois|kilom\xE8tres|x|plus");
  // After an amount of money, "/h" is read per hour.
  const SentPtr money = Recognised("5 $/h");
  EXPECT_EQ(Described(*money, kCategoryMeasure), "~cinq|~dollars|par|heure");
  const SentPtr daily = Recognised("5 $/jour");
  EXPECT_EQ(Described(*daily, kCategoryMeasure), "~cinq|~dollars|par|jour");
  // A letter after a percent sign is a format's conversion, never the
  // temperature scale a unit before it would make of f or r.
  for (const auto& [text, words] : std::vector<std::pair<std::string, std::string>>{
           {"%f ici", "pour|cent|f|ici"}, {"%R ici", "pour|cent|R|ici"}, {"50 % f", "cinquante|pour|cent|f"}}) {
    EXPECT_EQ(Words(*Recognised(text)), words) << text;
  }
}

// A reference code opening with a digit, one of whose groups holds a
// capital between digits, is read a character at a time, its hyphens said;
// a model's capitals before digits, a size's "x", a clock time's "h", a
// code glued to an address or a file name are no such code.
TEST_F(FrenchEntities, ReferenceCodesAreReadCharacterByCharacter) {
  for (const auto& [text, words] : std::vector<std::pair<std::string, std::string>>{
           {"le 7Q2-48K fin", "~le|sept|Q|deux|tiret|quatre|huit|K|~fin"},
           {"2M9-PL4", "deux|M|neuf|tiret|P|L|quatre"},
           {"12B-4Q7,", "un|deux|B|tiret|quatre|Q|sept"},
           {"1S8", "un|S|huit"},
           {"AT89S51", "~AT|~quatre|~vingt|~neuf|~S|~cinquante|~et|~un"},
           {"le 2X4", "~le|~deux|~par|~quatre"},
           {"12B fin", "~douze|~B|~fin"},
       }) {
    EXPECT_EQ(Described(*Recognised(text), kCategoryPostalCode), words) << text;
  }
  for (const std::string text : {"7Q2@exemple.ca", "3B4.txt", "8H30", "7Q2-48K-1-2-3"}) {
    const SentPtr sent = Recognised(text);
    EXPECT_EQ(Span(*sent, kCategoryPostalCode), std::make_pair(-1, -1)) << text << ": " << Words(*sent);
  }
}

TEST_F(FrenchEntities, UnitTablesReadPrefixesAndGenders) {
  struct Unit {
    int32_t set;
    const char* text;
    int32_t plural;
    const char* reading;
    char gender;
  };
  const Unit units[] = {
      {0, "mA", 0, "milliamp\xE8re", 'M'},     {0, "mW", 1, "milliwatts", 'M'},
      {0, "MW", 1, "m\xE9gawatts", 'M'},       {0, "GHz", 1, "gigahertz", 'M'},
      {0, "dyn", 0, "dine", 'F'},              {0, "DYN", 0, "dine", 'F'},
      {0, "kcal", 1, "kilocalories", 'F'},     {0, "kgf", 1, "kilogrammes-force", 'M'},
      {1, "mg", 0, "milligramme", 'M'},        {1, "ml", 1, "millilitres", 'M'},
      {1, "hg", 0, "hectogramme", 'M'},        {1, "bu", 1, "boisseaux", 'M'},
      {1, "ch", 1, "chevaux-vapeur", 'M'},     {2, "t", 1, "tonnes", 'F'},
      // Units said by their letters keep them in the plural ("250 cc").
      {0, "cc", 1, "CC", 'M'},                 {0, "cgs", 1, "CGS", 'M'},
  };
  for (const Unit& u : units) {
    char out[kReadingSize] = {};
    char gender = 'M';
    ASSERT_EQ(CFrTPP_IsAllMeasureUnit(out, MeasureUnitSet(u.set), u.text, u.plural, &gender), 1) << u.text;
    EXPECT_STREQ(out, u.reading) << u.text;
    EXPECT_EQ(gender, u.gender) << u.text;
  }
  // The lower-case "g" is no giga prefix.
  EXPECT_EQ(CFrTPP_IsAllMeasureUnit(nullptr, MeasureUnitSet(0), "gW", 0, nullptr), 0);
  char gender = 'M';
  EXPECT_EQ(CFrTPP_GetGenderTypeInMSRTbl("tonnes", 0, &gender), 1);
  EXPECT_EQ(gender, 'F');
  EXPECT_EQ(CFrTPP_GetGenderTypeInMSRTbl("maison", 0, &gender), 0);
}

// Every row of every table is found by the search that reads the table.
TEST_F(FrenchEntities, TablesAreInTheirSearchOrder) {
  const auto find_all = [](const char* name, int32_t count, const std::function<int32_t(int32_t)>& search) {
    for (int32_t row = 0; row < count; ++row) EXPECT_EQ(search(row), row) << name << " row " << row;
  };
  find_all("currency names", CFRTPP_CURRENCY_FULLNAME_CI_TBLLEN, [](int32_t row) {
    uint32_t position = 0;
    const char* name = CFRTPP_CURRENCY_FULLNAME_CI_TBL[row].name;
    // A row of two words is looked up with the text that holds them.
    const char* blank = std::strchr(name, ' ');
    const std::string key = blank != nullptr ? std::string(name, blank) : std::string(name);
    position = static_cast<uint32_t>(key.size());
    return BinSearchMultiCurMapTable(CFRTPP_CURRENCY_FULLNAME_CI_TBL, key.c_str(),
                                     CFRTPP_CURRENCY_FULLNAME_CI_TBLLEN, 'I', name, 0, &position);
  });
  find_all("currency codes", CFRTPP_CURRENCY_NAME_TBLLEN, [](int32_t row) {
    return BinSearchCurMapTable(CFRTPP_CURRENCY_NAME_TBL, CFRTPP_CURRENCY_NAME_TBL[row].code,
                                CFRTPP_CURRENCY_NAME_TBLLEN, 'I');
  });
  struct Table {
    const char* name;
    const MsrMapRec* rows;
    int32_t count;
    bool case_insensitive;
  };
  const Table tables[] = {
      {"exact CI", CFRTPP_MSR_ABBR_EXACT_CI_TBL, CFRTPP_MSR_ABBR_EXACT_CI_TBLLEN, true},
      {"exact CS", CFRTPP_MSR_ABBR_EXACT_CS_TBL, CFRTPP_MSR_ABBR_EXACT_CS_TBLLEN, false},
      {"pattern CI", CFRTPP_MSR_ABBR_PTN_CI_TBL, CFRTPP_MSR_ABBR_PTN_CI_TBLLEN, true},
      {"pattern CS", CFRTPP_MSR_ABBR_PTN_CS_TBL, CFRTPP_MSR_ABBR_PTN_CS_TBLLEN, false},
      {"context CI", CFRTPP_MSR_ABBR_CTX_CI_TBL, CFRTPP_MSR_ABBR_CTX_CI_TBLLEN, true},
      {"context CS", CFRTPP_MSR_ABBR_CTX_CS_TBL, CFRTPP_MSR_ABBR_CTX_CS_TBLLEN, false},
      {"full names", CFRTPP_MSR_FULL_TBL, CFRTPP_MSR_FULL_TBLLEN, true},
  };
  for (const Table& t : tables) {
    find_all(t.name, t.count, [&](int32_t row) {
      return t.case_insensitive ? BinSearchMsrMapTable(t.rows, t.rows[row].abbreviation, t.count, 'I')
                                : BinSearchCSMsrMapTable(t.rows, t.rows[row].abbreviation, t.count);
    });
  }
  EXPECT_EQ(CFRTPP_CURRENCY_NAME_TBLLEN, 167);
  EXPECT_EQ(CFRTPP_CURRENCY_FULLNAME_CI_TBLLEN, 82);
  EXPECT_EQ(CFRTPP_MSR_FULL_TBLLEN, 261);
}

// Long digit runs: amounts past 64 bits keep their plural (no wrap to
// "un"), and nothing reads past the text.
TEST_F(FrenchEntities, LongDigitRunsAreBounded) {
  const std::string wraps = "18446744073709551617";  // 2^64 + 1
  const SentPtr money = FirstSentence(wraps + " $");
  ASSERT_GE(money->word_count, 2);
  EXPECT_STREQ(money->words[money->word_count - 1].text, "dollars") << Words(*money);
  const SentPtr measure = FirstSentence(wraps + " km");
  ASSERT_GE(measure->word_count, 2);
  EXPECT_STREQ(measure->words[measure->word_count - 1].text, "kilom\xE8tres") << Words(*measure);
  const std::string digits(200, '9');
  for (const std::string& text : {digits + " $", "$" + digits, digits + " km", digits + "-" + digits + "-1234",
                                  "+" + digits, "T\xE9l: " + digits, "514 555 1234 ext. " + digits}) {
    EXPECT_FALSE(Sentences(text).empty()) << text.substr(0, 40);
  }
}

// Texts cut anywhere, each copied into a buffer of its own length, so that
// a read past its terminator is caught.
TEST_F(FrenchEntities, CutTextsStayInsideTheirBuffer) {
  const std::string whole[] = {
      "T\xE9l: +1 (514) 555-1234 ext. 22", "(Fax) 514.555.1234", "5, 10 et 20 CAD", "5 M$ US", "US$5",
      "1 million. $ US", "5 sq. ft", "5 km./h", "5 N\xB7m\xB2", "5-10 km", "5 $/h",
      "(((( 514 ))))", "+++1 514", "$$$$ 5 $$$$", "\xB0\xB0\xB0 5\xB0\xB0", "5 sq sq cu ft", "5 km/h/h/h/h/h/h",
      "5 x x x km", "5, 10, 20, 30 et", "5 - - km", "T\xE9l:(Fax) (Fax)", "ext. 22 ext. 22", "5 \xB2\xB3\xB2",
  };
  for (const std::string& text : whole) {
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      std::vector<char> buffer(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut));
      buffer.push_back('\0');
      Sentences(std::string(buffer.data()));
      const SentPtr sent = NewSent();
      CFrTPP_TextPreprocessing(buffer.data(), sent.get());
      EXPECT_LE(sent->consumed, cut) << text << " cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_entities_test
