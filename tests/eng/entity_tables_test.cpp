// The entity readers' built-in tables: their rows found by the search that
// reads each of them (which needs the right order), and pattern tables
// without repeated rows.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "core/runtime/zr_clib.h"
#include "lang/eng/entities/currency_tables.h"
#include "lang/eng/entities/date_tables.h"
#include "lang/eng/entities/time_tables.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::test::eng {
namespace {

using namespace qx::eng;

int32_t Order(const char* a, const char* b, char case_mode) {
  return case_mode == 'I' ? zr_strcasecmp(a, b) : zr_strcmp(a, b);
}

// Every row is found again by the binary search with the case mode given;
// rows with a blank (phrases) through the clue search.
template <typename Row, typename Key, typename Search>
void ExpectFindable(const char* name, const Row* table, int32_t count, char case_mode, Key key, Search search) {
  SCOPED_TRACE(name);
  for (int32_t i = 1; i < count; ++i) EXPECT_LT(Order(key(table[i - 1]), key(table[i]), case_mode), 0) << i;
  for (int32_t i = 0; i < count; ++i) EXPECT_EQ(search(key(table[i])), i) << key(table[i]);
}

TEST(EntityTables, WordListsAndPhrases) {
  const auto word = [](const char* row) { return row; };
  struct List {
    const char* name;
    const char* const* table;
    int32_t count;
  };
  const List lists[] = {
      {"ENGTPP_DATE_CLUE_TBL", ENGTPP_DATE_CLUE_TBL, ENGTPP_DATE_CLUE_TBLLEN},
      {"ENGTPP_DAY_OF_WEEK_FULL_TBL", ENGTPP_DAY_OF_WEEK_FULL_TBL, ENGTPP_DAY_OF_WEEK_FULL_TBLLEN},
      {"ENGTPP_TIME_UNIT_TBL", ENGTPP_TIME_UNIT_TBL, ENGTPP_TIME_UNIT_TBLLEN},
      {"ENGTPP_TIME_CLUE_TBL", ENGTPP_TIME_CLUE_TBL, ENGTPP_TIME_CLUE_TBLLEN},
  };
  for (const List& list : lists) {
    ExpectFindable(list.name, list.table, list.count, 'I', word, [&](const char* key) {
      // A phrase is found from its words, as the clue search reads them.
      std::string copy(key);
      const char* words[4] = {};
      int32_t n = 0;
      for (char* p = copy.data(); p != nullptr && n < 4;) {
        words[n++] = p;
        p = std::strchr(p, ' ');
        if (p != nullptr) *p++ = '\0';
      }
      return BinSearchClueTable(list.table, words, list.count, 'I', n);
    });
  }
}

TEST(EntityTables, KeyValueTables) {
  const auto key = [](const StrMapRec& row) { return row.key; };
  struct Map {
    const char* name;
    const StrMapRec* table;
    int32_t count;
    char case_mode;
  };
  const Map maps[] = {
      {"ENGTPP_MONTH_ABBR_TBL", ENGTPP_MONTH_ABBR_TBL, ENGTPP_MONTH_ABBR_TBLLEN, 'I'},
      {"ENGTPP_MONTH_FULL_TBL", ENGTPP_MONTH_FULL_TBL, ENGTPP_MONTH_FULL_TBLLEN, 'I'},
      {"ENGTPP_DAY_OF_WEEK_ABBR_TBL", ENGTPP_DAY_OF_WEEK_ABBR_TBL, ENGTPP_DAY_OF_WEEK_ABBR_TBLLEN, 'I'},
      {"ENGTPP_TIME_MARKER_TBL", ENGTPP_TIME_MARKER_TBL, ENGTPP_TIME_MARKER_TBLLEN, 'I'},
      {"ENGTPP_TIME_STD_TBL", ENGTPP_TIME_STD_TBL, ENGTPP_TIME_STD_TBLLEN, 'S'},
      {"ENGTPP_CURRENCY_UNIT_TBL", ENGTPP_CURRENCY_UNIT_TBL, ENGTPP_CURRENCY_UNIT_TBLLEN, 'I'},
      {"ENGTPP_CURRENCY_SHORTNAME_TBL", ENGTPP_CURRENCY_SHORTNAME_TBL, ENGTPP_CURRENCY_SHORTNAME_TBLLEN, 'I'},
  };
  for (const Map& map : maps) {
    ExpectFindable(map.name, map.table, map.count, map.case_mode, key, [&](const char* k) {
      return BinSearchStrMapTable(map.table, k, map.count, map.case_mode);
    });
  }
  // The dollar prefixes of one letter are searched exactly, the longer ones
  // in any case: every row is found by the search that reads it.
  for (int32_t i = 0; i < ENGTPP_CURRENCY_SHORTNAME_TBLLEN; ++i) {
    const char* k = ENGTPP_CURRENCY_SHORTNAME_TBL[i].key;
    const char mode = std::strlen(k) == 1 ? 'S' : 'I';
    EXPECT_EQ(BinSearchStrMapTable(ENGTPP_CURRENCY_SHORTNAME_TBL, k, ENGTPP_CURRENCY_SHORTNAME_TBLLEN, mode), i) << k;
  }
  // Month abbreviations stand for months 1 to 12.
  for (const StrMapRec& row : ENGTPP_MONTH_ABBR_TBL) {
    const int month = std::atoi(row.value);
    EXPECT_TRUE(month >= 1 && month < ENGTPP_MONTH_TBLLEN) << row.key;
  }
}

TEST(EntityTables, CurrencyTables) {
  const auto code = [](const CurMapRec& row) { return row.code; };
  ExpectFindable("ENGTPP_CURRENCY_NAME_TBL", ENGTPP_CURRENCY_NAME_TBL, ENGTPP_CURRENCY_NAME_TBLLEN, 'I', code,
                 [](const char* k) {
                   return BinSearchCurMapTable(ENGTPP_CURRENCY_NAME_TBL, k, ENGTPP_CURRENCY_NAME_TBLLEN, 'I');
                 });
  ExpectFindable("ENGTPP_CURRENCY_FULLNAME_CI_TBL", ENGTPP_CURRENCY_FULLNAME_CI_TBL,
                 ENGTPP_CURRENCY_FULLNAME_CI_TBLLEN, 'I', code, [](const char* k) {
                   return BinSearchCurMapTable(ENGTPP_CURRENCY_FULLNAME_CI_TBL, k, ENGTPP_CURRENCY_FULLNAME_CI_TBLLEN,
                                               'I');
                 });
  ExpectFindable("ENGTPP_CURRENCY_FULLNAME_CS_TBL", ENGTPP_CURRENCY_FULLNAME_CS_TBL,
                 ENGTPP_CURRENCY_FULLNAME_CS_TBLLEN, 'S', code, [](const char* k) {
                   return BinSearchCurMapTable(ENGTPP_CURRENCY_FULLNAME_CS_TBL, k, ENGTPP_CURRENCY_FULLNAME_CS_TBLLEN,
                                               'S');
                 });
  const auto sign = [](const MsrMapRec& row) { return row.key; };
  ExpectFindable("ENGTPP_CURRENCY_SYMBOL_TBL", ENGTPP_CURRENCY_SYMBOL_TBL, ENGTPP_CURRENCY_SYMBOL_TBLLEN, 'S', sign,
                 [](const char* k) {
                   return BinSearchCSMsrMapTable(ENGTPP_CURRENCY_SYMBOL_TBL, k, ENGTPP_CURRENCY_SYMBOL_TBLLEN);
                 });
}

TEST(EntityTables, PatternTablesHaveNoRepeatedRows) {
  struct Patterns {
    const char* name;
    const char* const* table;
    int32_t count;
  };
  const Patterns tables[] = {
      {"ENGTPP_DATE_PTN_TBL", ENGTPP_DATE_PTN_TBL, ENGTPP_DATE_PTN_TBLLEN},
      {"ENGTPP_TIME_PTN_TBL", ENGTPP_TIME_PTN_TBL, ENGTPP_TIME_PTN_TBLLEN},
      {"ENGTPP_CURRENCY_PTN_TBL", ENGTPP_CURRENCY_PTN_TBL, ENGTPP_CURRENCY_PTN_TBLLEN},
  };
  for (const Patterns& p : tables) {
    std::set<std::string> seen(p.table, p.table + p.count);
    EXPECT_EQ(seen.size(), static_cast<size_t>(p.count)) << p.name;
  }
}

}  // namespace
}  // namespace qx::test::eng
