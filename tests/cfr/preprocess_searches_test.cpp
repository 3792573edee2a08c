// The French preprocessor's currency-code search and its multi-word searches
// over small tables: names of one and of several words, plural endings, the
// order of rows that run past the key, and the degree sign joined to a unit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cfr/cfr_fixture.h"
#include "lang/cfr/preprocess/tpp_tables.h"

namespace qx::test::cfr::preprocess_searches_test {
namespace {

TEST(FrenchSearches, CurrencyCodes) {
  static constexpr CurMapRec kCodes[] = {
      {"CAD", "dollar", "-s", "canadien"},
      {"EUR", "euro", "-s", "europ\xE9""en"},
      {"JPY", "yen", "-s", "japonais"},
  };
  struct Case {
    const char* key;
    int32_t count;
    int32_t case_letter;
    int32_t row;
  };
  const Case cases[] = {
      {"EUR", 3, 'S', 1}, {"eur", 3, 'I', 1}, {"eur", 3, 'S', -1}, {"JPY", 3, 'I', 2},
      {"EU", 3, 'I', -1}, {"EURO", 3, 'I', -1}, {"", 3, 'I', -1},   {"CAD", -1, 'I', -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BinSearchCurMapTable(kCodes, c.key, c.count, c.case_letter), c.row) << c.key;
  }
  EXPECT_EQ(BinSearchCurMapTable(kCodes, nullptr, 3, 'I'), -1);
}

struct MultiCase {
  const char* text;  // the key token, then what follows it
  const char* key;
  int32_t row;
  uint32_t position;  // after the search (the key's end when nothing matched)
  int32_t plural;
};

// A binary search stops at the first row that matches, so that none of
// these tables holds a name that is the first word of another.

// A word list whose names have one, two and three words.
TEST(FrenchSearches, MultiWordList) {
  static const char* const kClues[] = {"heure avanc\xE9" "e", "ligne sans frais", "poste"};
  const MultiCase cases[] = {
      {"heure avanc\xE9" "e du", "heure", 0, 13, 0},
      {"HEURE AVANC\xC9" "E", "HEURE", 0, 13, 0},  // case-insensitive, accents folded
      {"heure  avanc\xE9" "e", "heure", -1, 5, 0},  // the next word after exactly one blank
      {"heure", "heure", -1, 5, 0},
      {"ligne sans frais ici", "ligne", 1, 16, 0},
      {"ligne sans prix", "ligne", -1, 5, 0},
      {"lign", "lign", -1, 4, 0},  // a row running past the key sorts after it
      {"poste", "poste", 2, 5, 0},
      {"postes", "postes", -1, 6, 0},
  };
  for (const MultiCase& c : cases) {
    uint32_t position = static_cast<uint32_t>(std::strlen(c.key));
    EXPECT_EQ(BinSearchMultiStrTable(kClues, c.key, 3, 'I', c.text, 0, &position), c.row) << c.text;
    EXPECT_EQ(position, c.position) << c.text;
  }
  uint32_t position = 5;
  EXPECT_EQ(BinSearchMultiStrTable(kClues, "poste", -1, 'I', "poste", 0, &position), -1);
  EXPECT_EQ(BinSearchMultiStrTable(kClues, "", 3, 'I', "poste", 0, &position), -1);
}

// Currency names: the key is compared over the row's first word, a word may
// carry the row's plural ending, and the gender mark in the plural field's
// last byte does not disturb it.
TEST(FrenchSearches, MultiCurrencyNames) {
  static constexpr CurNameRec kNames[] = {
      {"dollar US", "-s"},
      {"euro", "-s"},
      {"livre", {'-', 's', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'F'}},
      {"yen", ""},
  };
  const MultiCase cases[] = {
      {"dollar US", "dollar", 0, 9, 0},
      {"dollar USs", "dollar", 0, 10, 0},  // the plural ending on a following word
      {"dollar canadien", "dollar", -1, 6, 0},
      {"Euros", "Euros", 1, 5, 0},  // the plural ending on the key itself
      {"livres", "livres", 2, 6, 0},
      {"yen", "yen", 3, 3, 0},
      {"yens", "yens", -1, 4, 0},  // no plural ending in the row
      {"eur", "eur", -1, 3, 0},
  };
  for (const MultiCase& c : cases) {
    uint32_t position = static_cast<uint32_t>(std::strlen(c.key));
    EXPECT_EQ(BinSearchMultiCurMapTable(kNames, c.key, 4, 'I', c.text, 0, &position), c.row) << c.text;
    EXPECT_EQ(position, c.position) << c.text;
  }
}

// Unit names of several words, the last one possibly plural (the out flag
// says so), and the degree sign run into its unit's letter.
TEST(FrenchSearches, MultiUnitNames) {
  static constexpr MsrMapRec kUnits[] = {
      {"kilo", "kilogramme", "-s", 0},
      {"m\xE8tre carr\xE9", "", "-s", 0},
      {"m\xE8tre cube", "", "-s", 0},
      {"\xB0 C", "degr\xE9 Celsius", "", 0},
  };
  const MultiCase cases[] = {
      {"kilo", "kilo", 0, 4, 0},
      {"m\xE8tre cube", "m\xE8tre", 2, 10, 0},
      {"m\xE8tre cubes", "m\xE8tre", 2, 11, 1},
      {"m\xE8tre carr\xE9s", "m\xE8tre", 1, 12, 1},
      {"m\xE8tre", "m\xE8tre", -1, 5, 0},
      {"\xB0" "C", "\xB0", 3, 2, 0},
      {"\xB0 C", "\xB0", 3, 3, 0},
      {"\xB0  C", "\xB0", -1, 1, 0},
  };
  for (const MultiCase& c : cases) {
    uint32_t position = static_cast<uint32_t>(std::strlen(c.key));
    int32_t plural = 0;
    EXPECT_EQ(BinSearchMultiMsrMapTable(kUnits, c.key, 4, 'I', c.text, 0, &position, &plural), c.row) << c.text;
    EXPECT_EQ(position, c.position) << c.text;
    EXPECT_EQ(plural, c.plural) << c.text;
  }
}

// The longest key joined from the first word and the words after it, in a
// table of each kind.
TEST(FrenchSearches, LongestJoinedKey) {
  static constexpr StrMapRec kPlaces[] = {
      {"cap", "cap", 0},
      {"cap. fed", "capitale f\xE9" "d\xE9rale", 'F'},
      {"new york", "new york", 0},
      {"new york ny", "new york city", 0},
  };
  static const char* const kClues[] = {"avant midi", "midi"};
  static constexpr MsrMapRec kUnits[] = {{"km", "", "-s", 0}};
  static constexpr CurMapRec kCodes[] = {{"CAD", "dollar", "-s", "canadien"}};
  struct Case {
    const void* table;
    int32_t count;
    char kind;
    const char* key;
    const char* text;
    int32_t max_words;
    int32_t row;
    uint32_t position;
  };
  const Case cases[] = {
      {kPlaces, 4, 'S', "Cap", "Cap. Fed est", 3, 1, 8},     // a touching period joins its word
      {kPlaces, 4, 'S', "Cap", "Cap. Fed est", 1, 0, 3},     // one word only
      {kPlaces, 4, 'S', "new", "new york ny", 3, 3, 11},    // the longest match wins
      {kPlaces, 4, 'S', "new", "new york ny", 2, 2, 8},
      {kPlaces, 4, 'S', "new", "new-york", 3, 2, 8},         // a touching hyphen is passed over
      {kPlaces, 4, 'S', "new", "new  york", 3, -1, 3},       // two blanks end the walk
      {kPlaces, 4, 'S', "new", "new 12", 3, -1, 3},          // so does a number
      {kPlaces, 4, 'X', "cap", "cap", 1, -1, 3},             // no such kind
      {kPlaces, -1, 'S', "cap", "cap", 1, -1, 3},
      {kClues, 2, 'D', "avant", "avant midi", 2, 0, 10},
      {kUnits, 1, 'M', "kms", "kms", 1, 0, 3},
      {kCodes, 1, 'C', "cad", "cad", 1, 0, 3},
  };
  for (const Case& c : cases) {
    uint32_t position = static_cast<uint32_t>(std::strlen(c.key));
    EXPECT_EQ(BinMultiSearchTable(c.table, c.key, c.count, 'I', c.kind, c.max_words, c.text, 0, &position), c.row)
        << c.text << " " << c.max_words;
    EXPECT_EQ(position, c.position) << c.text << " " << c.max_words;
  }
  // A joined key longer than a token's 29 characters is not searched.
  uint32_t position = 3;
  EXPECT_EQ(BinMultiSearchTable(kPlaces, "new", 4, 'I', 'S', 9, "new yorkyorkyorkyorkyorkyorkyork cit", 0, &position),
            -1);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_searches_test
