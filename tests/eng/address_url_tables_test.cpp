// The entity readers' built-in tables: count twins, an order that suits the
// search reading each table (every row found by its own key), and the
// pattern tables' rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/address_tables.h"
#include "lang/eng/entities/url_tables.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::test::eng::address_url_tables_test {
namespace {

using namespace qx::eng;

// Holds both the table's declared count and its real array length, so that the test can compare
// the two. The name only labels failures.
struct WordList {
  const char* name;
  const char* const* table;
  int32_t count;
  size_t size;
};
// Pastes LEN onto the table's name to reach its count constant. std::size has to see the array
// itself here, because the table member keeps only a pointer and the length is lost after that.
#define QX_WORDS(table) {#table, table, table##LEN, std::size(table)}
const WordList kWordLists[] = {
    QX_WORDS(ENGTPP_DIRECTION_FULL_TBL),
    QX_WORDS(ENGTPP_STREET_SECONDARY_NUM_FULL_TBL),
    QX_WORDS(ENGTPP_STREET_SECONDARY_NONUM_FULL_TBL),
    QX_WORDS(ENGTPP_USA_STATE_FULL_TBL),
    QX_WORDS(ENGTPP_CAN_STATE_FULL_TBL),
    QX_WORDS(ENGTPP_PROTOCOL_TBL),
    QX_WORDS(ENGTPP_DOMAIN_NAME_UNIVERSAL_TBL),
    QX_WORDS(ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL),
    QX_WORDS(ENGTPP_DOMAIN_NAME_NATIONAL_TBL),
};
#undef QX_WORDS

// The same pairing for tables whose rows hold a key and a value; only the keys take part in
// ordering and search.
struct MapTable {
  const char* name;
  const StrMapRec* table;
  int32_t count;
  size_t size;
};
#define QX_MAP(table) {#table, table, table##LEN, std::size(table)}
const MapTable kMapTables[] = {
    QX_MAP(ENGTPP_DIRECTION_ABBR_TBL),
    QX_MAP(ENGTPP_STREET_SECONDARY_NUM_ABBR_TBL),
    QX_MAP(ENGTPP_STREET_SECONDARY_NONUM_ABBR_TBL),
    QX_MAP(ENGTPP_USA_STATE_TBL),
    QX_MAP(ENGTPP_USA_STATE_GPO_TBL),
    QX_MAP(ENGTPP_CAN_STATE_TBL),
};
#undef QX_MAP

// Every table is searched without regard to case.
TEST(EntityTables, SortedForTheirSearchesAndEveryRowFound) {
  for (const WordList& list : kWordLists) {
    SCOPED_TRACE(list.name);
    EXPECT_EQ(static_cast<size_t>(list.count), list.size);
    for (int32_t i = 0; i < list.count; ++i) {
      if (i > 0) {
        // Strictly less, so two words that differ only in case fail as well: with such a pair a
        // search could not be relied on to return each row's own index.
        EXPECT_LT(zr_strcasecmp(list.table[i - 1], list.table[i]), 0) << list.table[i];
      }
      EXPECT_EQ(BinSearchStrTable(list.table, list.table[i], list.count, 'I'), i) << list.table[i];
    }
  }
  for (const MapTable& map : kMapTables) {
    SCOPED_TRACE(map.name);
    EXPECT_EQ(static_cast<size_t>(map.count), map.size);
    for (int32_t i = 0; i < map.count; ++i) {
      if (i > 0) {
        // Values may repeat from row to row, but keys may not, even in another case.
        EXPECT_LT(zr_strcasecmp(map.table[i - 1].key, map.table[i].key), 0) << map.table[i].key;
      }
      EXPECT_EQ(BinSearchStrMapTable(map.table, map.table[i].key, map.count, 'I'), i) << map.table[i].key;
    }
  }
}

// The postal abbreviations name rows of the state table; keys of two words
// are found over two tokens.
TEST(EntityTables, PostalAbbreviationsNameStates) {
  for (const StrMapRec& row : ENGTPP_USA_STATE_GPO_TBL) {
    char* end = nullptr;
    // A row's value is a decimal index into ENGTPP_USA_STATE_TBL. The end pointer shows whether
    // text follows the digits, which strtol alone would ignore.
    const long state = std::strtol(row.value, &end, 10);
    EXPECT_TRUE(*end == '\0' && state >= 0 && state < ENGTPP_USA_STATE_TBLLEN) << row.key;
  }
  EXPECT_STREQ(ENGTPP_USA_STATE_TBL[std::atoi(ENGTPP_USA_STATE_GPO_TBL[11].value)].value,
               "Federated States of Micronesia");
  uint32_t position = 1;
  // The position enters just past the first token and is moved past the match. In "W. Va 25301" it
  // goes from 1, after "W", to 5, after "Va", leaving the blank and the code unread.
  EXPECT_EQ(BinSearchMultiStrMapTable(ENGTPP_USA_STATE_GPO_TBL, "W", "W. Va 25301", 0, &position,
                                      ENGTPP_USA_STATE_GPO_TBLLEN, 'I', nullptr),
            52);
  EXPECT_EQ(position, 5u);
  // The call above changed the position, so it is set again, to the end of "armed". Three words
  // match here, and 19 is the length of the whole text.
  position = 5;
  EXPECT_EQ(BinSearchMultiStrTable(ENGTPP_USA_STATE_FULL_TBL, "armed", "armed forces europe", 0, &position,
                                   ENGTPP_USA_STATE_FULL_TBLLEN, 'I', nullptr),
            5);
  EXPECT_EQ(position, 19u);
}

TEST(EntityTables, PatternRows) {
  EXPECT_EQ(std::size(ENGTPP_ADDRESS_PTN_TBL), static_cast<size_t>(ENGTPP_ADDRESS_PTN_TBLLEN));
  EXPECT_EQ(std::size(ENGTPP_CITYNAME_PTN_TBL), static_cast<size_t>(ENGTPP_CITYNAME_PTN_TBLLEN));
  EXPECT_EQ(std::size(ENGTPP_STATE_PTN_TBL), static_cast<size_t>(ENGTPP_STATE_PTN_TBLLEN));
  EXPECT_EQ(std::size(ENGTPP_URL_PTN_TBL), static_cast<size_t>(ENGTPP_URL_PTN_TBLLEN));
  // A city of n words uses row n - 1.
  for (int32_t row = 0; row < ENGTPP_CITYNAME_PTN_TBLLEN; ++row) {
    // For example, a city of three words takes row 2, which must hold three characters.
    EXPECT_EQ(std::strlen(ENGTPP_CITYNAME_PTN_TBL[row]), static_cast<size_t>(row + 1));
  }
  // strspn counts the leading characters found in the set, so it equals the row's length only when
  // no character lies outside 1 to 7.
  for (const char* row : ENGTPP_ADDRESS_PTN_TBL) EXPECT_EQ(std::strspn(row, "1234567"), std::strlen(row)) << row;
}

}  // namespace
}  // namespace qx::test::eng::address_url_tables_test
