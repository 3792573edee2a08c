// The preprocessor's built-in tables and their searches: count twins and an
// order that suits the search reading each table, the byte tables, and the
// single-key, clue and multi-word searches on the cases they are for.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/sentence_boundary.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/tpp_dict_search.h"
#include "lang/eng/preprocess/tpp_tables.h"
#include "lang/eng/sayas/pron_tags.h"

namespace qx::test::eng::preprocess_tables_test {
namespace {

using namespace qx::eng;

// A binary search finds its key only if the table is sorted by the comparison the search uses. The
// order checks therefore take the same mode letter that is passed to the search: 'I' folds case,
// and any other letter compares exactly.
int32_t Order(const char* a, const char* b, char case_mode) {
  return case_mode == 'I' ? zr_strcasecmp(a, b) : zr_strcmp(a, b);
}

// The table is held as a plain pointer, which has lost its length. The declared count and the real
// array length are therefore stored side by side, so that one test can compare them for each list.
struct WordList {
  const char* name;
  const char* const* table;
  int32_t count;
  size_t size;
  char case_mode;
};
// Pasting LEN onto the table's name picks its count constant, and std::size needs the array
// itself, so the macro cannot take a pointer. The quoted name labels failures.
#define QX_WORDS(table, mode) {#table, table, table##LEN, std::size(table), mode}
const WordList kWordLists[] = {
    QX_WORDS(ENGTPP_TITLE_FULL_TBL, 'I'),     QX_WORDS(ENGTPP_TITLE_TAIL_FULL_TBL, 'I'),
    QX_WORDS(ENGTPP_CONJ_WITH_APOS_TBL, 'I'), QX_WORDS(ENGTPP_SCORE_CLUE_TBL, 'I'),
    QX_WORDS(ENGTPP_FRACTION_CLUE_TBL, 'I'),  QX_WORDS(ENGTPP_POB_TBL, 'I'),
    QX_WORDS(ENGTPP_TELEPHONE_CLUE_TBL, 'I'), QX_WORDS(ENGTPP_TELEPHONE_EXT_TBL, 'I'),
    QX_WORDS(SAPI_PHONE_SET, 'I'),
};
#undef QX_WORDS

// A table read with both modes, marked "SI", has to be sorted under both comparisons at once. A
// new key whose place depends on case would break one of the two searches.
struct MapTable {
  const char* name;
  const StrMapRec* table;
  int32_t count;
  size_t size;
  const char* case_modes;  // every search that reads it
};
#define QX_MAP(table, modes) {#table, table, table##LEN, std::size(table), modes}
const MapTable kMapTables[] = {
    QX_MAP(ENGTPP_SPECIAL_CHAR_TBL, "I"),     QX_MAP(ENGTPP_MSR_SUPERSCRIPTION_TBL, "SI"),
    QX_MAP(ENGTPP_SUBSCRIPTION_TBL, "S"),     QX_MAP(ENGTPP_DBL_NUM_INDEX_TBL, "S"),
    QX_MAP(ENGTPP_DBL_SYMBOL_TBL, "S"),       QX_MAP(ENGTPP_HIGH_SYM_TBL, "S"),
    QX_MAP(ENGTPP_FRACTION_TBL, "S"),         QX_MAP(ENGTPP_SUPERSCRIPTION_TBL, "I"),
    QX_MAP(ENGTPP_COMMON_ABBR_TBL, "I"),      QX_MAP(ENGTPP_COMMON_ABBR_CS_TBL, "S"),
    QX_MAP(ENGTPP_TITLE_ABBR_TBL, "I"),       QX_MAP(ENGTPP_TITLE_TAIL_ABBR_TBL, "I"),
    QX_MAP(ENGTPP_PN_ABBR_TBL, "I"),          QX_MAP(ENGTPP_STREET_PREFIX_ABBR_TBL, "I"),
};
#undef QX_MAP

TEST(PreprocessorTables, WordListsCountTwinsAndSearchOrder) {
  for (const WordList& list : kWordLists) {
    SCOPED_TRACE(list.name);
    // This has to hold before the loops run, because they index the table up to the declared
    // count.
    ASSERT_EQ(static_cast<size_t>(list.count), list.size);
    for (int32_t i = 1; i < list.count; ++i) {
      // Strictly less also rules out duplicates. Two keys that are equal under the mode would
      // leave it open which row a search returns.
      EXPECT_LT(Order(list.table[i - 1], list.table[i], list.case_mode), 0) << list.table[i];
    }
    for (int32_t i = 0; i < list.count; ++i) {
      // Keys of several words are left out of the single-key lookup. They are found from their
      // first word by the multi-word searches, as "Post Office Box" is further down.
      if (std::strchr(list.table[i], ' ') == nullptr) {
        EXPECT_EQ(BinSearchStrTable(list.table, list.table[i], list.count, list.case_mode), i);
      }
    }
  }
}

TEST(PreprocessorTables, KeyValueTablesCountTwinsAndSearchOrder) {
  for (const MapTable& map : kMapTables) {
    SCOPED_TRACE(map.name);
    ASSERT_EQ(static_cast<size_t>(map.count), map.size);
    for (const char* mode = map.case_modes; *mode != '\0'; ++mode) {
      for (int32_t i = 1; i < map.count; ++i) {
        EXPECT_LT(Order(map.table[i - 1].key, map.table[i].key, *mode), 0) << map.table[i].key;
      }
      for (int32_t i = 0; i < map.count; ++i) {
        // No key is skipped here: each must lead back to its own row under each mode of its table.
        EXPECT_EQ(BinSearchStrMapTable(map.table, map.table[i].key, map.count, *mode), i);
      }
    }
  }
}

TEST(PreprocessorTables, TitleTailsAreInCaseInsensitiveOrder) {
  // "Jnr" sorts before "Jr" and "Snr" before "Sr" once case is folded.
  EXPECT_EQ(BinSearchStrMapTable(ENGTPP_TITLE_TAIL_ABBR_TBL, "JNR", ENGTPP_TITLE_TAIL_ABBR_TBLLEN, 'I'), 2);
  // The rows are pinned by number, so an entry added before these shifts the expected values. The
  // keys are written in a different case from the table to show that folding takes place.
  EXPECT_EQ(BinSearchStrMapTable(ENGTPP_TITLE_TAIL_ABBR_TBL, "jr", ENGTPP_TITLE_TAIL_ABBR_TBLLEN, 'I'), 3);
  EXPECT_EQ(BinSearchStrMapTable(ENGTPP_TITLE_TAIL_ABBR_TBL, "snr", ENGTPP_TITLE_TAIL_ABBR_TBLLEN, 'I'), 4);
}

TEST(PreprocessorTables, ByteTables) {
  int32_t invalid = 0;
  // The byte tables cover the upper half of the byte range, so a byte's entry is at its value less
  // 0x80: 0x81 is entry 1 and 0xFF is entry 127. Bytes below 0x80 must not be looked up here.
  for (const uint16_t flag : ValidHighAscii) invalid += flag == 0 ? 1 : 0;
  EXPECT_EQ(invalid, 23);
  EXPECT_EQ(ValidHighAscii[0x81 - 0x80], 0);
  EXPECT_EQ(ValidHighAscii[0xE9 - 0x80], 1);
  struct Spelled {
    uint8_t byte;
    uint16_t count;
  };
  // Letters have the number of phones in their spoken names, 4 for 0xDF, which agrees with
  // GetAlphaPhoneLen4Char. Bytes that are not letters, such as the signs 0xD7 and 0xF7, have 0.
  const Spelled spelled[] = {{0x8A, 4}, {0xDF, 4}, {0x8C, 2}, {0xC7, 2}, {0xFF, 2}, {0xC0, 1},
                             {0xE9, 1}, {0xF8, 1}, {0xD7, 0}, {0xF7, 0}, {0x80, 0}, {0xA9, 0}};
  // The conversion to int makes a failure print the byte as a number instead of a raw character.
  for (const Spelled& s : spelled) EXPECT_EQ(HighAsciiAlphaPhoneLen[s.byte - 0x80], s.count) << int{s.byte};
  // This table is one string, so its count leaves out the terminator and is compared with strlen.
  // The next two are arrays and are compared with std::size.
  EXPECT_EQ(std::strlen(ENGTPP_USERDICT_PRON_VOWEL_TBL), static_cast<size_t>(ENGTPP_USERDICT_PRON_VOWEL_TBLLEN));
  EXPECT_EQ(std::size(ENGTPP_ABBREVIATION_PTN_TBL), static_cast<size_t>(ENGTPP_ABBREVIATION_PTN_TBLLEN));
  EXPECT_EQ(std::size(POS2SBDCLASS_TBL), static_cast<size_t>(POS2SBDCLASS_TBLLEN));
  // The letter pairs of the dictionary keys, in byte order.
  for (int32_t i = 1; i < ENGTPP_CONVERTKEY_TBLLEN; ++i) {
    EXPECT_LT(zr_strcmp(ENGTPP_CONVERTKEY_TBL[i - 1], ENGTPP_CONVERTKEY_TBL[i]), 0);
  }
}

TEST(TableSearches, EmptyKeysCountsAndEnds) {
  const char* const* table = ENGTPP_SCORE_CLUE_TBL;
  // A negative or zero count, an empty key and a null key all give -1, so callers need no checks
  // of their own before a lookup. Row 0 is a valid hit, which is why a result must be tested
  // against -1 and not for truth.
  EXPECT_EQ(BinSearchStrTable(table, "game", -1, 'I'), -1);
  EXPECT_EQ(BinSearchStrTable(table, "game", 0, 'I'), -1);
  EXPECT_EQ(BinSearchStrTable(table, "", ENGTPP_SCORE_CLUE_TBLLEN, 'I'), -1);
  EXPECT_EQ(BinSearchStrTable(table, nullptr, ENGTPP_SCORE_CLUE_TBLLEN, 'I'), -1);
  EXPECT_EQ(BinSearchStrTable(table, "GAME", ENGTPP_SCORE_CLUE_TBLLEN, 'I'), 0);
  EXPECT_EQ(BinSearchStrTable(table, "score", ENGTPP_SCORE_CLUE_TBLLEN, 'I'), 5);
  // The same key that was row 0 with folded case is not found when case must match.
  EXPECT_EQ(BinSearchStrTable(table, "GAME", ENGTPP_SCORE_CLUE_TBLLEN, 'S'), -1);
  EXPECT_EQ(BinSearchStrMapTable(ENGTPP_COMMON_ABBR_CS_TBL, "BTW", ENGTPP_COMMON_ABBR_CS_TBLLEN, 'S'), -1);
  EXPECT_EQ(BinSearchStrMapTable(ENGTPP_COMMON_ABBR_TBL, "APPROX", ENGTPP_COMMON_ABBR_TBLLEN, 'I'), 4);
}

// Written unit names: an empty full name and the plural in the last field.
constexpr MsrMapRec kUnits[] = {
    {"acre", "", ""},         {"angstrom", "", "-s"}, {"foot", "", "feet"},
    {"kilo meter", "", "-s"}, {"meter", "", "-s"},
};

TEST(TableSearches, UnitNamesWithPluralEndings) {
  struct Case {
    const char* key;
    char case_mode;
    int32_t row;
  };
  // A key matches a row as it stands or with the row's plural ending added: "angstroms" is
  // "angstrom" and "-s", row 1. "acre" has no ending, so "acres" fails, and "meterss" fails
  // because the ending is taken once. A plural given as a whole word, such as "feet", is not
  // matched by this search.
  const Case cases[] = {
      {"angstroms", 'I', 1}, {"ANGSTROM", 'I', 1}, {"angstrom", 'S', 1}, {"ANGSTROM", 'S', -1},
      {"acre", 'I', 0},      {"acres", 'I', -1},   {"meters", 'I', 4},   {"meterss", 'I', -1},
      {"feet", 'I', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(BinSearchMsrMapTable(kUnits, c.key, std::size(kUnits), c.case_mode), c.row);
  }
  // This search takes no plural ending, so "meters" is not found although the row has "-s".
  EXPECT_EQ(BinSearchCSMsrMapTable(kUnits, "meter", std::size(kUnits)), 4);
  EXPECT_EQ(BinSearchCSMsrMapTable(kUnits, "meters", std::size(kUnits)), -1);
}

TEST(TableSearches, MultiWordUnits) {
  struct Case {
    const char* text;
    const char* word;
    int32_t row;
    uint32_t position;  // after the search
    int32_t plural;
  };
  // The position comes in at the end of the first word and moves to the end of the whole name only
  // on a match of several words: from 4 to 11 for "kilo meters", with the plural flag set, and to
  // 10 for "kilo meter". After a miss it is still 4, so the caller can go on from the first word.
  const Case cases[] = {
      {"kilo meters long", "kilo", 3, 11, 1},
      {"kilo meter long", "kilo", 3, 10, 0},
      {"kilo-meter", "kilo", 3, 10, 0},  // a hyphen separates too
      {"kilo metre", "kilo", -1, 4, 0},
      {"kilo", "kilo", -1, 4, 0},
      {"meter away", "meter", 4, 5, 0},  // one word: the position stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint32_t position = static_cast<uint32_t>(std::strlen(c.word));
    int32_t plural = 0;
    EXPECT_EQ(BinSearchMultiMsrMapTable(kUnits, c.word, std::size(kUnits), 'I', c.text, 0, &position, &plural, nullptr),
              c.row);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(plural, c.plural);
  }
}

// The order is by folded case, where a blank comes before a letter and a period before "e". That
// puts "N. Dak" before "N.D" and both before "Nebr", and the search relies on it.
constexpr StrMapRec kStates[] = {{"Mass", "21"}, {"N. Dak", "34"}, {"N.D", "34"}, {"Nebr", "27"}};

TEST(TableSearches, MultiWordKeysWithADirectionLetter) {
  uint32_t position = 1;
  // The word handed in is the lone "N", and the search reads on through the period and the blank.
  // Position 6 is the length of "N. Dak".
  EXPECT_EQ(BinSearchMultiStrMapTable(kStates, "N", "N. Dak and", 0, &position, std::size(kStates), 'I', nullptr), 1);
  EXPECT_EQ(position, 6u);
  position = 3;
  EXPECT_EQ(BinSearchMultiStrMapTable(kStates, "N.D", "N.D and", 0, &position, std::size(kStates), 'I', nullptr), 2);
  EXPECT_EQ(position, 3u);
  position = 1;
  // A key must end where a word of the text ends. "Dak" is just the start of "Dakota", so there is
  // no match and the position stays at 1.
  EXPECT_EQ(BinSearchMultiStrMapTable(kStates, "N", "N. Dakota", 0, &position, std::size(kStates), 'I', nullptr), -1);
  EXPECT_EQ(position, 1u);
  // The longest key of up to three words.
  position = 1;
  // The 3 is the limit on the number of words tried. A key of one word is found by the same call
  // and leaves the position at the end of that word, as "Mass" shows.
  EXPECT_EQ(BinMultiSearchTable(kStates, "N", std::size(kStates), 'I', 'S', 3, "N. Dak and", 0, &position), 1);
  EXPECT_EQ(position, 6u);
  position = 4;
  EXPECT_EQ(BinMultiSearchTable(kStates, "Mass", std::size(kStates), 'I', 'S', 3, "Mass and", 0, &position), 0);
  EXPECT_EQ(position, 4u);
}

TEST(TableSearches, MultiWordLists) {
  uint32_t position = 4;
  // Position 15 is the length of "Post Office Box", so reading can go on at the box number.
  EXPECT_EQ(BinSearchMultiStrTable(ENGTPP_POB_TBL, "Post", "Post Office Box 12", 0, &position, ENGTPP_POB_TBLLEN, 'I',
                                   nullptr),
            0);
  EXPECT_EQ(position, 15u);
  // The key runs past the text, or its next word is not behind a blank.
  for (const char* text : {"Post Office", "Post Office-Box", "Post Officer Box"}) {
    SCOPED_TRACE(text);
    position = 4;
    // A hyphen does not join the words here, unlike in the unit search, where "kilo-meter"
    // matches. Each failure must leave the position at 4.
    EXPECT_EQ(BinSearchMultiStrTable(ENGTPP_POB_TBL, "Post", text, 0, &position, ENGTPP_POB_TBLLEN, 'I', nullptr), -1);
    EXPECT_EQ(position, 4u);
  }
}

TEST(TableSearches, CluePhrasesAmongNeighbouringWords) {
  const char* words[] = {"the", "score", nullptr, "game"};
  // The result is 5, the row of "score", and not 0, the row of "game". The null entry in the list
  // does no harm.
  EXPECT_EQ(BinSearchClueTable(ENGTPP_SCORE_CLUE_TBL, words, ENGTPP_SCORE_CLUE_TBLLEN, 'I', 4), 5);
  const char* none[] = {"the", "", "game"};  // the list ends at the empty word
  EXPECT_EQ(BinSearchClueTable(ENGTPP_SCORE_CLUE_TBL, none, ENGTPP_SCORE_CLUE_TBLLEN, 'I', 3), -1);
  const char* const phrases[] = {"area code", "call", "phone number"};
  const char* mine[] = {"my", "phone", "number"};
  // A phrase may start at any word of the list: "phone" at index 1 and "number" after it make up
  // row 2. With two words given, the same phrase would need a third, so the next search fails
  // instead of reading on.
  EXPECT_EQ(BinSearchClueTable(phrases, mine, 3, 'I', 3), 2);
  const char* cut[] = {"my", "phone"};  // the phrase runs past the words
  EXPECT_EQ(BinSearchClueTable(phrases, cut, 3, 'I', 2), -1);
}

// Written currency names: the unit field holds the plural ending.
constexpr CurMapRec kCurrencyNames[] = {
    {"afghani", "-s", "", ""},  {"dollar", "-s", "", ""},       {"EMU six", "", "", ""},
    {"EUA nine", "", "", ""},   {"EUA seventeen", "", "", ""},
};

TEST(TableSearches, WrittenCurrencyNamesOfOneOrSeveralWords) {
  struct Case {
    const char* text;
    const char* word;
    int32_t row;
    uint32_t position;
  };
  // "EUA" begins two rows, so the words after it decide: "nine" gives row 3 and position 8,
  // "seventeen" row 4 and position 13. "EUA ten" and "EUA" alone match neither and leave the
  // position at 3. "afghanis" is found through its "-s" ending.
  const Case cases[] = {
      {"afghanis paid", "afghanis", 0, 8}, {"Dollar", "Dollar", 1, 6},
      {"EUA nine bonds", "EUA", 3, 8},     {"EUA seventeen", "EUA", 4, 13},
      {"EMU six", "EMU", 2, 7},            {"EUA ten", "EUA", -1, 3},
      {"EUA", "EUA", -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint32_t position = static_cast<uint32_t>(std::strlen(c.word));
    EXPECT_EQ(BinSearchMultiCurMapTable(kCurrencyNames, c.word, std::size(kCurrencyNames), 'I', c.text, 0, &position,
                                        nullptr),
              c.row);
    EXPECT_EQ(position, c.position);
  }
  // The single-key search folds case in mode 'I' as well.
  EXPECT_EQ(BinSearchCurMapTable(kCurrencyNames, "DOLLAR", std::size(kCurrencyNames), 'I'), 1);
}

}  // namespace
}  // namespace qx::test::eng::preprocess_tables_test
