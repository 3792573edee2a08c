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
#include "lang/eng/entities/measure_names.h"
#include "lang/eng/entities/measure_tables.h"
#include "lang/eng/entities/time_tables.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::test::eng::entity_tables_test {
namespace {

using namespace qx::eng;

// Checks that the lookup tables are in the strict order their binary search relies on and that
// each key leads back to its own row. Each test hands ExpectFindable a table, a way to get the key
// from a row and the search to try. Order supplies the comparison: 'I' ignores case, any other
// mode is exact, so one mode letter must describe both the sorting and the search. Pattern tables
// are only checked for repeated rows, by collecting their texts in a set.
int32_t Order(const char* a, const char* b, char case_mode) {
  return case_mode == 'I' ? zr_strcasecmp(a, b) : zr_strcmp(a, b);
}

// Every row is found again by the binary search with the case mode given;
// rows with a blank (phrases) through the clue search.
template <typename Row, typename Key, typename Search>
void ExpectFindable(const char* name, const Row* table, int32_t count, char case_mode, Key key, Search search) {
  // The checks below print only an index or a key, so the trace adds which table failed.
  SCOPED_TRACE(name);
  // Neighbours must be strictly ascending: two equal keys compare as 0 and fail, and in mode 'I'
  // so do two that differ only in case. With equal keys the search could return either row, and
  // the index check below could not hold.
  for (int32_t i = 1; i < count; ++i) EXPECT_LT(Order(key(table[i - 1]), key(table[i]), case_mode), 0) << i;
  // The search must return the row's own index; landing on another row fails as well as finding
  // none.
  for (int32_t i = 0; i < count; ++i) EXPECT_EQ(search(key(table[i])), i) << key(table[i]);
}

// Compares addresses, not text. This works because ExpectFindable passes on the very pointer
// stored in the row; a copy of the string would give -1.
template <typename List>
int32_t IndexOf(const List& list, const char* key) {
  for (int32_t i = 0; i < list.count; ++i) {
    if (list.table[i] == key) return i;
  }
  return -1;
}

TEST(EntityTables, WordListsAndPhrases) {
  // A row of a plain word list is its own key.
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
      {"ENGTPP_CLUE_ELECTRIC_POWER_TBL", ENGTPP_CLUE_ELECTRIC_POWER_TBL, ENGTPP_CLUE_ELECTRIC_POWER_TBLLEN},
      {"ENGTPP_CLUE_LENGTH_TBL", ENGTPP_CLUE_LENGTH_TBL, ENGTPP_CLUE_LENGTH_TBLLEN},
      {"ENGTPP_CLUE_POWER_TBL", ENGTPP_CLUE_POWER_TBL, ENGTPP_CLUE_POWER_TBLLEN},
      {"ENGTPP_CLUE_TEMPERATURE_TBL", ENGTPP_CLUE_TEMPERATURE_TBL, ENGTPP_CLUE_TEMPERATURE_TBLLEN},
      {"ENGTPP_CLUE_VOLTAGE_TBL", ENGTPP_CLUE_VOLTAGE_TBL, ENGTPP_CLUE_VOLTAGE_TBLLEN},
      {"ENGTPP_CLUE_CURRENT_TBL", ENGTPP_CLUE_CURRENT_TBL, ENGTPP_CLUE_CURRENT_TBLLEN},
      {"ENGTPP_CLUE_VOLUME_TBL", ENGTPP_CLUE_VOLUME_TBL, ENGTPP_CLUE_VOLUME_TBLLEN},
      {"ENGTPP_CLUE_WEIGHT_TBL", ENGTPP_CLUE_WEIGHT_TBL, ENGTPP_CLUE_WEIGHT_TBLLEN},
  };
  for (const List& list : lists) {
    // Returns the key's own index when the clue search finds an acceptable row, else -1, which
    // never equals the expected index and so fails the check.
    ExpectFindable(list.name, list.table, list.count, 'I', word, [&](const char* key) {
      // A phrase is found from its words, as the clue search reads them.
      std::string copy(key);
      // These pointers lead into `copy`, which must stay alive and unchanged until the search is
      // done. Slots beyond the last word stay null.
      const char* words[4] = {};
      int32_t n = 0;
      // Cuts the copy at its blanks: "a b c" becomes three strings with n = 3. The loop ends after
      // the last word, when no blank is left, or after four words, the size of the array.
      for (char* p = copy.data(); p != nullptr && n < 4;) {
        words[n++] = p;
        p = std::strchr(p, ' ');
        if (p != nullptr) *p++ = '\0';
      }
      // A phrase whose first word is a row of its own is found by that row.
      const int32_t row = BinSearchClueTable(list.table, words, list.count, 'I', n);
      // The row found may be shorter than the phrase: if "at" and "at night" were both rows, "at"
      // would do for "at night". So the row need only be the beginning of the key, by exact case,
      // and the index returned is the key's, not the row's.
      return row >= 0 && std::strncmp(key, list.table[row], std::strlen(list.table[row])) == 0 ? IndexOf(list, key)
                                                                                             : -1;
    });
  }
}

TEST(EntityTables, KeyValueTables) {
  const auto key = [](const StrMapRec& row) { return row.key; };
  struct Map {
    const char* name;
    const StrMapRec* table;
    int32_t count;
    // Used for the order check and the search alike, so it has to match the way the table is
    // sorted.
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
    // The pass above tried each key with 'I' only, so the one-letter keys are new here. Order
    // ignoring case does not ensure order by exact comparison: 'Z' comes before 'a' by byte value
    // but after it when case is ignored.
    const char mode = std::strlen(k) == 1 ? 'S' : 'I';
    EXPECT_EQ(BinSearchStrMapTable(ENGTPP_CURRENCY_SHORTNAME_TBL, k, ENGTPP_CURRENCY_SHORTNAME_TBLLEN, mode), i) << k;
  }
  // Month abbreviations stand for months 1 to 12.
  for (const StrMapRec& row : ENGTPP_MONTH_ABBR_TBL) {
    // atoi gives 0 for text that is no number, so such a value fails the lower bound.
    const int month = std::atoi(row.value);
    // The upper bound is exclusive: for month 12 to pass, the length must be at least 13.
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
  // The symbol table has rows of another type than the currency names above, so it needs its own
  // key function.
  const auto sign = [](const MsrMapRec& row) { return row.key; };
  ExpectFindable("ENGTPP_CURRENCY_SYMBOL_TBL", ENGTPP_CURRENCY_SYMBOL_TBL, ENGTPP_CURRENCY_SYMBOL_TBLLEN, 'S', sign,
                 [](const char* k) {
                   // This search takes no case mode; the order is checked with 'S' to go with it.
                   return BinSearchCSMsrMapTable(ENGTPP_CURRENCY_SYMBOL_TBL, k, ENGTPP_CURRENCY_SYMBOL_TBLLEN);
                 });
}

TEST(EntityTables, UnitTables) {
  const auto key = [](const MsrMapRec& row) { return row.key; };
  struct Units {
    const char* name;
    const MsrMapRec* table;
    int32_t count;
    char case_mode;
  };
  const Units tables[] = {
      {"ENGTPP_MSR_FULL_TBL", ENGTPP_MSR_FULL_TBL, ENGTPP_MSR_FULL_TBLLEN, 'I'},
      {"ENGTPP_MSR_DBL_TBL", ENGTPP_MSR_DBL_TBL, ENGTPP_MSR_DBL_TBLLEN, 'I'},
      {"ENGTPP_MSR_ABBR_EXACT_CI_TBL", ENGTPP_MSR_ABBR_EXACT_CI_TBL, ENGTPP_MSR_ABBR_EXACT_CI_TBLLEN, 'I'},
      {"ENGTPP_MSR_ABBR_EXACT_CS_TBL", ENGTPP_MSR_ABBR_EXACT_CS_TBL, ENGTPP_MSR_ABBR_EXACT_CS_TBLLEN, 'S'},
      {"ENGTPP_MSR_ABBR_PTN_CI_TBL", ENGTPP_MSR_ABBR_PTN_CI_TBL, ENGTPP_MSR_ABBR_PTN_CI_TBLLEN, 'I'},
      {"ENGTPP_MSR_ABBR_PTN_CS_TBL", ENGTPP_MSR_ABBR_PTN_CS_TBL, ENGTPP_MSR_ABBR_PTN_CS_TBLLEN, 'S'},
      {"ENGTPP_MSR_ABBR_CTX_CI_TBL", ENGTPP_MSR_ABBR_CTX_CI_TBL, ENGTPP_MSR_ABBR_CTX_CI_TBLLEN, 'I'},
      {"ENGTPP_MSR_ABBR_CTX_CS_TBL", ENGTPP_MSR_ABBR_CTX_CS_TBL, ENGTPP_MSR_ABBR_CTX_CS_TBLLEN, 'S'},
  };
  for (const Units& t : tables) {
    ExpectFindable(t.name, t.table, t.count, t.case_mode, key, [&](const char* k) {
      // The exact tables have a search function of their own, so the mode picks the function here
      // and not just an argument.
      return t.case_mode == 'S' ? BinSearchCSMsrMapTable(t.table, k, t.count) : BinSearchMsrMapTable(t.table, k, t.count, 'I');
    });
  }
  // Every written name of one word is read in the plural too.
  for (const MsrMapRec& row : ENGTPP_MSR_FULL_TBL) {
    // A leading '-' marks an ending to add to the key. Rows with any other plural, an empty one
    // included, and keys of several words are skipped.
    if (row.plural[0] != '-' || std::strchr(row.key, ' ') != nullptr) continue;
    // The + 1 steps over the '-': key "inch" with plural "-es" would give "inches".
    const std::string plural = std::string(row.key) + (row.plural + 1);
    char name[kReadingSize];
    // Starts as the length of the whole plural, 6 for "inches".
    uint32_t position = static_cast<uint32_t>(plural.size());
    EXPECT_EQ(EngTPP_IsFullMeasureUnit(name, plural.c_str(), plural.c_str(), 0, &position, nullptr), 1) << plural;
    // The name handed back must be the plural as written, not the singular key of the row.
    EXPECT_EQ(name, plural);
  }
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
      {"ENGTPP_MEASURE_PTN_TBL", ENGTPP_MEASURE_PTN_TBL, ENGTPP_MEASURE_PTN_TBLLEN},
  };
  for (const Patterns& p : tables) {
    // The set holds strings, so rows are compared by text and not by address. Three rows with one
    // repeated leave two entries against a count of 3; the failure names the table, not the row.
    std::set<std::string> seen(p.table, p.table + p.count);
    EXPECT_EQ(seen.size(), static_cast<size_t>(p.count)) << p.name;
  }
}

}  // namespace
}  // namespace qx::test::eng::entity_tables_test
