// The French preprocessor's built-in tables: each count twin against its
// table, the order each search relies on, and the searches' edge cases.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "cfr/cfr_fixture.h"
#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/tpp_tables.h"

namespace qx::test::cfr::preprocess_tables_test {
namespace {

// Holds the preprocessor's constant tables to the order that a binary search needs, and pins what
// the searches return. The abbreviation tables are walked together through kAbbreviationTables,
// with Compare judging neighbours by the case letter that is also passed to the search. The
// character, elision and unit tables have tests of their own, which need no shared state. The last
// test differs: it fills and empties the global CFrTppDic, so it has to leave every entry null.
struct StrMapTable {
  const char* name;
  const StrMapRec* rows;
  int32_t count;
  int32_t listed;  // the rows the table is written with
  int32_t case_letter;
};

const StrMapTable kAbbreviationTables[] = {
    {"multiple", CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL, CFRTPP_MULTIPLE_ABBREVIATION_CI_TBLLEN, 25, 'I'},
    {"cs", CFRTPP_ABBREVIATION_CS_TBL, CFRTPP_ABBREVIATION_CS_TBLLEN, 99, 'S'},
    {"ci", CFRTPP_ABBREVIATION_CI_TBL, CFRTPP_ABBREVIATION_CI_TBLLEN, 85, 'I'},
    {"period cs", CFRTPP_ABBREVIATION_WITH_PERIOD_CS_TBL, CFRTPP_ABBREVIATION_WITH_PERIOD_CS_TBLLEN, 47, 'S'},
    {"period ci", CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBL, CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBLLEN, 110, 'I'},
    {"period ext", CFRTPP_ABBREVIATION_WITH_PERIOD_CS_EXT_TBL, CFRTPP_ABBREVIATION_WITH_PERIOD_CS_EXT_TBLLEN, 1, 'S'},
};

// 'I' compares without regard to case, any other letter exactly. Order has to be judged as the
// search judges it, since a table sorted one way can be out of order the other way.
int32_t Compare(const char* a, const char* b, int32_t case_letter) {
  return case_letter == 'I' ? zr_strcasecmp(a, b) : zr_strcmp(a, b);
}

TEST_F(AnalyserSuite, AbbreviationTablesAreSortedAndEveryRowIsFound) {
  for (const StrMapTable& table : kAbbreviationTables) {
    EXPECT_EQ(table.count, table.listed) << table.name;
    for (int32_t i = 0; i < table.count; ++i) {
      // Key and value are arrays inside the row, so a length below the array's size shows that the
      // closing zero lies within it.
      EXPECT_LT(std::strlen(table.rows[i].key), sizeof(table.rows[i].key)) << table.name;
      EXPECT_LT(std::strlen(table.rows[i].value), sizeof(table.rows[i].value)) << table.name;
      if (i > 0) {
        // Equal neighbours pass, because a key may be listed twice.
        EXPECT_LE(Compare(table.rows[i - 1].key, table.rows[i].key, table.case_letter), 0) << table.rows[i].key;
      }
      // This table is checked for order only: its keys, such as "av. j.-c.", run over several
      // words and are looked up by BinSearchMultiStrMapTable, which also needs the text and a
      // position.
      if (table.rows == CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL) continue;
      // A key listed twice finds one of its rows.
      const int32_t found = BinSearchStrMapTable(table.rows, table.rows[i].key, table.count, table.case_letter);
      // Stops the test on -1, which would index before the first row below.
      ASSERT_GE(found, 0) << table.name << " " << table.rows[i].key;
      EXPECT_EQ(Compare(table.rows[found].key, table.rows[i].key, table.case_letter), 0);
    }
  }
}

TEST(FrenchTables, CharacterTablesArePatternsAndCounts) {
  EXPECT_EQ(CFRTPP_SPECIAL_CHAR_TBLLEN, 32);
  EXPECT_EQ(CFRTPP_HIGH_SYM_TBLLEN, 33);
  EXPECT_EQ(CFRTPP_SSN_PTN_TBLLEN, 8);
  for (int32_t i = 1; i < CFRTPP_SPECIAL_CHAR_TBLLEN; ++i) {
    // Strictly rising keys leave no duplicates, which is why the search further down can be
    // expected to return exactly i.
    EXPECT_LT(CFRTPP_SPECIAL_CHAR_TBL[i - 1].key, CFRTPP_SPECIAL_CHAR_TBL[i].key);
  }
  for (int32_t i = 1; i < CFRTPP_HIGH_SYM_TBLLEN; ++i) {
    EXPECT_LT(CFRTPP_HIGH_SYM_TBL[i - 1].key, CFRTPP_HIGH_SYM_TBL[i].key);
  }
  for (int32_t i = 0; i < CFRTPP_SPECIAL_CHAR_TBLLEN; ++i) {
    EXPECT_EQ(BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, CFRTPP_SPECIAL_CHAR_TBL[i].key, 32), i);
  }
  for (int32_t i = 1; i < CTA_ELISION_TBLLEN; ++i) EXPECT_LT(zr_strcasecmp(CTA_ELISION_TBL[i - 1], CTA_ELISION_TBL[i]), 0);
}

TEST(FrenchTables, SearchEdges) {
  EXPECT_GE(BinSearchStrMapTable(CFRTPP_ABBREVIATION_CI_TBL, "BCP", CFRTPP_ABBREVIATION_CI_TBLLEN, 'I'), 0);
  EXPECT_EQ(BinSearchStrMapTable(CFRTPP_ABBREVIATION_CS_TBL, "mme", CFRTPP_ABBREVIATION_CS_TBLLEN, 'S'), -1);
  // A negative count, an empty key and a null key give the same -1 as a key that is not listed.
  EXPECT_EQ(BinSearchStrMapTable(CFRTPP_ABBREVIATION_CS_TBL, "Mme", -1, 'S'), -1);
  EXPECT_EQ(BinSearchStrMapTable(CFRTPP_ABBREVIATION_CS_TBL, "", CFRTPP_ABBREVIATION_CS_TBLLEN, 'S'), -1);
  EXPECT_EQ(BinSearchStrMapTable(CFRTPP_ABBREVIATION_CS_TBL, nullptr, CFRTPP_ABBREVIATION_CS_TBLLEN, 'S'), -1);
  EXPECT_EQ(BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, 0, CFRTPP_SPECIAL_CHAR_TBLLEN), -1);
  EXPECT_EQ(BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, '+', -1), -1);
  // Two words: the second after exactly one blank; the position moves past it.
  const char* text = "av. j.-c. fin";
  // Offset 3 is the blank right after "av."; the match ends at 9, the blank before "fin".
  uint32_t position = 3;
  const int32_t row = BinSearchMultiStrMapTable(CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL, "av.",
                                                CFRTPP_MULTIPLE_ABBREVIATION_CI_TBLLEN, 'I', text, 0, &position);
  ASSERT_GE(row, 0);
  EXPECT_STREQ(CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL[row].key, "av. j.-c.");
  EXPECT_EQ(position, 9u);
  position = 3;
  EXPECT_EQ(BinSearchMultiStrMapTable(CFRTPP_MULTIPLE_ABBREVIATION_CI_TBL, "av.", CFRTPP_MULTIPLE_ABBREVIATION_CI_TBLLEN,
                                      'I', "av.  j.-c.", 0, &position),
            -1);
  // A failed match leaves the position alone, so the caller can go on from the same place.
  EXPECT_EQ(position, 3u);
}

TEST(FrenchTables, UnitAbbreviationSearches) {
  // The rows must stay sorted by abbreviation, as the tests search them directly.
  static constexpr MsrMapRec kUnits[] = {
      {"cm", "centim\xE8tre", "-s", 0},
      {"km", "", "-s", 0},
      {"tonne", "", "-s", 'F'},
  };
  EXPECT_EQ(BinSearchMsrMapTable(kUnits, "km", 3, 'I'), 1);
  EXPECT_EQ(BinSearchMsrMapTable(kUnits, "kms", 3, 'I'), 1);   // empty full name, "-s"
  EXPECT_EQ(BinSearchMsrMapTable(kUnits, "cms", 3, 'I'), -1);  // a full name: no plural match
  // Matches by ignoring case and by the plural "-s" together; under 'S' the capitals alone rule it
  // out.
  EXPECT_EQ(BinSearchMsrMapTable(kUnits, "TONNES", 3, 'I'), 2);
  EXPECT_EQ(BinSearchMsrMapTable(kUnits, "TONNES", 3, 'S'), -1);
  EXPECT_EQ(BinSearchCSMsrMapTable(kUnits, "tonne", 3), 2);
  // This search takes no plural, even for a row with an empty full name and "-s".
  EXPECT_EQ(BinSearchCSMsrMapTable(kUnits, "tonnes", 3), -1);
  EXPECT_EQ(BinSearchMsrMapTable(kUnits, "km", -1, 'I'), -1);
}

TEST(FrenchTables, CombinedDictionariesLoadAndUnloadWhole) {
  ASSERT_EQ(CFrTPP_Load_TppDict("unused"), 1);
  for (const CFrTPPMultiTable* descriptor : CFrTppDic) {
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->table_count, 2);
    EXPECT_EQ(descriptor->case_letters[0], 'I');
    EXPECT_EQ(descriptor->case_letters[1], 'S');
  }
  // An absent first descriptor (a load that failed part way) does not stop
  // the unload from freeing the others; the sanitizer's leak check sees it.
  CFrTPPMultiTable* first = CFrTppDic[0];
  CFrTppDic[0] = nullptr;
  CFrTPP_Unload_TppDict();
  for (const CFrTPPMultiTable* descriptor : CFrTppDic) EXPECT_EQ(descriptor, nullptr);
  // Puts the saved descriptor back so that the second unload can free it; that call also meets
  // entries already null.
  CFrTppDic[0] = first;
  CFrTPP_Unload_TppDict();
  EXPECT_EQ(CFrTppDic[0], nullptr);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_tables_test
