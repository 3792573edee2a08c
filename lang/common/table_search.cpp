/*
 * Binary searches whose callbacks compare the row at mid with the key: negative when the row sorts
 * before it, 0 on a match, positive when it sorts after. Bad arguments return -1 before Bisect
 * runs. The clue search bisects again for each starting word until one matches.
 */
#include "lang/common/table_search.h"

#include <cstring>

#include "lang/common/table_search_common.h"

namespace qx::eng {
using namespace table_search;

int32_t BinSearchStrTable(const char* const* table, const char* key, int32_t count, int32_t case_mode) {
  if (table == nullptr || Empty(key) || count < 1) return -1;
  return Bisect(count, [&](int32_t mid) { return Compare(table[mid], key, case_mode); });
}

int32_t BinSearchStrMapTable(const StrMapRec* table, const char* key, int32_t count, int32_t case_mode) {
  if (table == nullptr || Empty(key) || count < 1) return -1;
  return Bisect(count, [&](int32_t mid) { return Compare(table[mid].key, key, case_mode); });
}

int32_t BinSearchCurMapTable(const CurMapRec* table, const char* key, int32_t count, int32_t case_mode) {
  if (table == nullptr || Empty(key) || count < 1) return -1;
  return Bisect(count, [&](int32_t mid) { return Compare(table[mid].code, key, case_mode); });
}

int32_t BinSearchMsrMapTable(const MsrMapRec* table, const char* key, int32_t count, int32_t case_mode) {
  if (table == nullptr || Empty(key) || count < 1) return -1;
  return Bisect(count, [&](int32_t mid) -> int32_t {
    const MsrMapRec& row = table[mid];
    const size_t length = strnlen(row.key, sizeof row.key);
    const int32_t diff = CompareN(row.key, key, length, case_mode);
    if (diff != 0) return diff;
    // An equal prefix is not yet a match: for row "angstrom" and key "angstroms", length is 8 and
    // key[8] is 's', left for the row's plural "-s" to cover.
    if (key[length] == '\0') return 0;
    if (row.name[0] == '\0' && EndsWithPluralEnding(key, length, row.plural)) return 0;
    return -1;  // the key goes on: it sorts after the row
  });
}

int32_t BinSearchCSMsrMapTable(const MsrMapRec* table, const char* key, int32_t count) {
  if (table == nullptr || Empty(key) || count < 1) return -1;
  return Bisect(count, [&](int32_t mid) { return zr_strcmp(table[mid].key, key); });
}

int32_t BinSearchClueTable(const char* const* table, const char* const* words, int32_t count, int32_t case_mode,
                           int32_t word_count) {
  if (table == nullptr || words == nullptr || count < 1) return -1;
  // Counting stops at a null or empty word, so strlen below gets no null.
  int32_t listed = 0;
  while (listed < word_count && !Empty(words[listed])) ++listed;
  for (int32_t first = 0; first < listed; ++first) {
    const int32_t row = Bisect(count, [&](int32_t mid) -> int32_t {
      const char* r = table[mid];
      int32_t w = first;
      for (;;) {
        const size_t n = std::strlen(words[w]);
        const int32_t diff = CompareN(r, words[w], n, case_mode);
        if (diff != 0) return diff;
        r += n;
        // The row is used up; words left over do not matter.
        if (*r == '\0') return 0;
        // Row "post office" steps over its blank to the next word; row "postal" against "post"
        // stops at 'a' and sorts after.
        if (*r != ' ' || ++w >= listed) return 1;  // the phrase goes on beyond the words
        ++r;
      }
    });
    if (row >= 0) return row;
  }
  return -1;
}

}  // namespace qx::eng
