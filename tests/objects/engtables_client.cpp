// The searches over the English preprocessing tables: rows found by their
// own keys, keys that are not there, folded and exact comparison.
#include <iterator>

#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/tpp_tables.h"
#include "objects/client_output.h"

using namespace qx::eng;
using qx::test::objects::Line;

int main() {
  struct Case {
    const char* name;
    const char* key;
    int32_t case_mode;
  };
  // Keys read from the first and last rows follow the table when it changes, and test both ends of
  // the search range.
  const Case map_cases[] = {
      {"special sign, first row", ENGTPP_SPECIAL_CHAR_TBL[0].key, 0},
      {"special sign, last row", ENGTPP_SPECIAL_CHAR_TBL[ENGTPP_SPECIAL_CHAR_TBLLEN - 1].key, 0},
      {"double number index", ENGTPP_DBL_NUM_INDEX_TBL[3].key, 'I'},
      {"key not in the table", "qqqzzz", 'I'},
      {"empty key", "", 0},
  };
  // Every key is looked up in both tables, whichever one it was taken from, so each line shows two
  // results: the special signs first, then the double number index.
  for (const Case& c : map_cases) {
    const int32_t special = BinSearchStrMapTable(ENGTPP_SPECIAL_CHAR_TBL, c.key, ENGTPP_SPECIAL_CHAR_TBLLEN,
                                                 c.case_mode);
    const int32_t index = BinSearchStrMapTable(ENGTPP_DBL_NUM_INDEX_TBL, c.key, ENGTPP_DBL_NUM_INDEX_TBLLEN,
                                               c.case_mode);
    Line(c.name, std::to_string(special) + " " + std::to_string(index));
  }
  // "SCORE" is searched twice, with 'I' and with 0, so those two lines differ only by the
  // comparison mode.
  const Case list_cases[] = {
      {"clue word, first row", "game", 0},
      {"clue word, last row", "score", 0},
      {"clue word folded", "SCORE", 'I'},
      {"clue word, exact case", "SCORE", 0},
      {"word not in the list", "qqqzzz", 'I'},
  };
  for (const Case& c : list_cases) {
    // std::size needs the table's array type with its bound; a plain pointer would not compile
    // here.
    Line(c.name, std::to_string(BinSearchStrTable(ENGTPP_SCORE_CLUE_TBL, c.key, std::size(ENGTPP_SCORE_CLUE_TBL),
                                                  c.case_mode)));
  }
  // The 3 passed below counts the words before the closing nullptr, and "ODDS" is in capitals to
  // go with the 'I' mode.
  const char* const words[] = {"the", "ODDS", "were", nullptr};
  Line("clue among words", std::to_string(BinSearchClueTable(ENGTPP_SCORE_CLUE_TBL, words,
                                                             std::size(ENGTPP_SCORE_CLUE_TBL), 'I', 3)));
  return 0;
}
