// The French preprocessing tables and their searches: rows found by their
// own keys, keys that are not there, and the tables' first rows.
#include "lang/cfr/preprocess/tpp_tables.h"
#include "objects/client_output.h"

using namespace qx::cfr;
using qx::test::objects::Line;

// Looks up keys in the French tables and prints the row number each search returns, for hits and
// misses alike. String keys are taken from the tables by row number, apart from one made-up key
// and a null key; signs are single bytes tried against two character tables.
int main() {
  struct Case {
    const char* name;
    const StrMapRec* table;
    int32_t count;
    int32_t row;  // the row whose key is searched; -1 a key not in the table
  };
  const Case cases[] = {
      {"abbreviations, case folded", CFRTPP_ABBREVIATION_CI_TBL, CFRTPP_ABBREVIATION_CI_TBLLEN, 0},
      {"abbreviations, last row", CFRTPP_ABBREVIATION_CI_TBL, CFRTPP_ABBREVIATION_CI_TBLLEN,
       CFRTPP_ABBREVIATION_CI_TBLLEN - 1},
      {"abbreviations, exact case", CFRTPP_ABBREVIATION_CS_TBL, CFRTPP_ABBREVIATION_CS_TBLLEN, 1},
      {"abbreviations with period", CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBL,
       CFRTPP_ABBREVIATION_WITH_PERIOD_CI_TBLLEN, 0},
      {"key not in the table", CFRTPP_ABBREVIATION_CI_TBL, CFRTPP_ABBREVIATION_CI_TBLLEN, -1},
  };
  for (const Case& c : cases) {
    const char* key = c.row >= 0 ? c.table[c.row].key : "zzzqqq";
    const int32_t found = BinSearchStrMapTable(c.table, key, c.count, 'I');
    // The value is read only for a result of 0 or more, because a miss gives no row to index.
    Line(c.name, std::string(key) + " -> " + std::to_string(found) +
                     (found >= 0 ? std::string(" ") + c.table[found].value : std::string()));
  }
  // The first two signs are read from first rows, so they follow the tables when those change. The
  // loop searches both character tables for each sign, whichever table it came from.
  const uint8_t signs[] = {CFRTPP_SPECIAL_CHAR_TBL[0].key, CFRTPP_HIGH_SYM_TBL[0].key, 0xB2, 'a', 0};
  for (uint8_t sign : signs) {
    const int32_t special = BinSearchCharMapTable(CFRTPP_SPECIAL_CHAR_TBL, sign, CFRTPP_SPECIAL_CHAR_TBLLEN);
    const int32_t power =
        BinSearchCharMapTable(CFRTPP_MSR_SUPERSCRIPTION_TBL, sign, CFRTPP_MSR_SUPERSCRIPTION_TBLLEN);
    Line("sign " + std::to_string(sign), std::to_string(special) + " " + std::to_string(power));
  }
  Line("null key", std::to_string(BinSearchStrMapTable(CFRTPP_ABBREVIATION_CI_TBL, nullptr,
                                                       CFRTPP_ABBREVIATION_CI_TBLLEN, 'I')));
  return 0;
}
