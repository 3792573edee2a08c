// The table searches whose keys span several words of the text: they read
// the following tokens with the token scanner.
#include <cstring>

#include "lang/common/multi_key_join.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/common/table_search_common.h"
#include "lang/eng/preprocess/token_scanner.h"

namespace qx::eng {
using namespace table_search;
namespace {

// Tests the ASCII ranges directly, so the result does not depend on the locale and accented
// letters do not count.
bool IsInputLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Matches `rest`, the words of a key after its first word, against the tokens
// of the input from `scan` on. Returns 0 for a match (with the offset behind
// the last token, relative to `text`, and the plural flag), else the order of
// the key against the input (> 0: the row sorts above it).
struct RestMatch {
  int32_t order;
  uint32_t position;
  bool plural;
};
// Takes one token per round. For the rest "square inch", the first round matches "square", finds a
// space in both key and input and moves `k` to "inch"; the second reaches the end of the key and
// returns the offset behind that token.
RestMatch MatchRest(const char* rest, const char* plural_field, int32_t case_mode, int32_t mode, const char* text,
                    uint32_t text_offset, uint32_t scan, const EngTPPUserDict* dictionary) {
  char key[kTokenMaxLength + 1];
  std::strncpy(key, rest, kTokenMaxLength);
  key[kTokenMaxLength] = '\0';
  const char* k = key;
  // Only a field with a leading '-' is an ending: "-es" gives 2. With 0 the plural test below is
  // switched off.
  const size_t ending = plural_field != nullptr && plural_field[0] == '-' ? std::strlen(plural_field + 1) : 0;
  for (;;) {
    EngTPPToken token;
    const uint32_t taken = GetEojeolSameType(&token, text + scan, text_offset + scan, mode, dictionary);
    // The input ran out while the key still has words, so the longer key sorts above it.
    if (taken == 0 || token.type == kTokenEnd || token.length == 0) return {1, 0, false};
    const size_t m = token.length;
    const uint32_t behind = scan + taken;
    // The last word written with the row's plural ending.
    if (ending >= 1 && m > ending && std::strchr(k, ' ') == nullptr && std::strlen(k) == m - ending &&
        CompareN(k, token.text, m - ending, case_mode) == 0 &&
        zr_strcasecmp(token.text + (m - ending), plural_field + 1) == 0) {
      return {0, behind, true};
    }
    // Has to follow the plural test: with key word "mile" and token "miles" this compares five
    // characters and fails, while the test above accepts 4 == 5 - 1 with the ending "-s".
    const int32_t diff = CompareN(k, token.text, m, case_mode);
    if (diff != 0) return {diff, 0, false};
    if (k[m] == '\0') return {0, behind, false};
    // Either the token is only the start of the key's word, as "in" is of "inch", or the input has
    // no space where the key goes on. Both count as the key sorting above.
    if (k[m] != ' ' || text[behind] != ' ') return {1, 0, false};
    k += m + 1;
    scan = behind;
  }
}

// The multi-word scheme shared by the unit, word-list and key-value tables.
enum class MultiKind { kUnits, kWords, kKeyValue };

// Bisects on the first word and, when that agrees, lets MatchRest decide the order by the
// remaining words. `*position` comes in as the offset just behind the first word and leaves as the
// offset behind the whole match.
template <typename KeyOf, typename PluralOf>
int32_t MultiSearch(MultiKind kind, KeyOf key_of, PluralOf plural_of, const char* word, int32_t count,
                    int32_t case_mode, const char* text, uint32_t text_offset, uint32_t* position, int32_t* plural,
                    const EngTPPUserDict* dictionary) {
  if (Empty(word) || count < 1 || text == nullptr || position == nullptr) return -1;
  const size_t n = std::strlen(word);
  const int32_t mode = kind == MultiKind::kKeyValue ? kScanAddress : kScanGeneral;
  const uint32_t at = *position;
  const char separator = text[at];
  // Filled only by a probe that returns 0, so after a hit it describes the row that was found.
  RestMatch found{1, 0, false};
  const int32_t row = Bisect(count, [&](int32_t mid) -> int32_t {
    const char* key = key_of(mid);
    size_t word_length = n;
    uint32_t scan = at;
    // A hyphen is accepted for units only, and only behind the first word, as in "square-foot";
    // MatchRest insists on spaces between the later words.
    bool separated = separator == ' ' || (kind == MultiKind::kUnits && separator == '-');
    // "N. Dak": the period after a one-letter direction counts as part of it.
    if (kind == MultiKind::kKeyValue && n == 1 && (word[0] == 'N' || word[0] == 'S' || word[0] == 'W') &&
        key[0] == word[0] && key[1] == '.' && key[2] == ' ' && text[at] == '.' && text[at + 1] == ' ') {
      // For key "N. Dak" and word "N", `at` is on the period: two key characters are used up,
      // `scan` moves to the space, and matching resumes with "Dak" on both sides.
      word_length = 2;
      scan = at + 1;
      separated = true;
      const int32_t diff = CompareN(key, word, 1, case_mode);
      if (diff != 0) return diff;
    } else {
      const int32_t diff = CompareN(key, word, n, case_mode);
      if (diff != 0) return diff;
    }
    if (key[word_length] == '\0') {
      // A one-word key needs nothing from the following text, so the offset stays where it was and
      // no plural is reported.
      found = {0, at, false};
      return 0;
    }
    if (key[word_length] != ' ') return 1;
    bool degree = false;
    if (kind == MultiKind::kUnits && n == 1 && static_cast<uint8_t>(word[0]) == 0xB0 && IsInputLetter(text[at])) {
      degree = true;  // "°C": the unit follows without a separator
    }
    // The key has further words but the input offers no gap to reach them, so the row sorts above
    // and the search moves on to lower rows.
    if (!separated && !degree) return 1;
    // Normally the one separator byte is skipped. Behind a degree sign `scan` is already on the
    // unit's first letter, and skipping would lose it.
    const uint32_t from = degree ? scan : scan + 1;
    const RestMatch rest = MatchRest(key + word_length + 1, plural_of(mid), case_mode, mode, text, text_offset, from,
                                     dictionary);
    if (rest.order == 0) found = rest;
    return rest.order;
  });
  // A miss leaves `*position` untouched, so the caller can try another table from the same place.
  if (row < 0) return -1;
  *position = found.position;
  // Set but never cleared, so the caller must put 0 there beforehand.
  if (plural != nullptr && found.plural) *plural = 1;
  return row;
}

}  // namespace

int32_t BinSearchMultiCurMapTable(const CurMapRec* table, const char* word, int32_t count, int32_t case_mode,
                                  const char* text, uint32_t text_offset, uint32_t* position,
                                  const EngTPPUserDict* dictionary) {
  if (table == nullptr || Empty(word) || count < 1) return -1;
  // A code or a one-word name, compared over the row's own length, with the
  // plural ending of its unit field.
  const int32_t single = Bisect(count, [&](int32_t mid) -> int32_t {
    const CurMapRec& row = table[mid];
    // The length is bounded by the field, so a code that fills it without a terminator is not
    // overrun.
    const size_t length = strnlen(row.code, sizeof row.code);
    const int32_t diff = CompareN(row.code, word, length, case_mode);
    if (diff != 0) return diff;
    if (word[length] == '\0' || EndsWithPluralEnding(word, length, row.unit)) return 0;
    // The word begins with this code but goes on with something other than its ending, so the row
    // sorts below the word.
    return -1;
  });
  // A hit here lies wholly within `word`, so `*position` is not moved. Callers without text get
  // just this first search.
  if (single >= 0 || text == nullptr || position == nullptr) return single;
  // A written name of several words, matched over the following tokens.
  return MultiSearch(
      MultiKind::kUnits, [&](int32_t mid) { return static_cast<const char*>(table[mid].code); },
      [&](int32_t mid) { return static_cast<const char*>(table[mid].unit); }, word, count, case_mode, text,
      text_offset, position, nullptr, dictionary);
}

// Reports a plural only for an ending on the last word of a several-word key; a one-word key has
// to equal `word` without any ending.
int32_t BinSearchMultiMsrMapTable(const MsrMapRec* table, const char* word, int32_t count, int32_t case_mode,
                                  const char* text, uint32_t text_offset, uint32_t* position, int32_t* plural,
                                  const EngTPPUserDict* dictionary) {
  if (table == nullptr) return -1;
  return MultiSearch(
      MultiKind::kUnits, [&](int32_t mid) { return static_cast<const char*>(table[mid].key); },
      [&](int32_t mid) { return static_cast<const char*>(table[mid].plural); }, word, count, case_mode, text,
      text_offset, position, plural, dictionary);
}

// There is no plural field, so every later word must match in full under `case_mode`.
int32_t BinSearchMultiStrTable(const char* const* table, const char* word, const char* text, uint32_t text_offset,
                               uint32_t* position, int32_t count, int32_t case_mode,
                               const EngTPPUserDict* dictionary) {
  if (table == nullptr) return -1;
  return MultiSearch(
      MultiKind::kWords, [&](int32_t mid) { return table[mid]; }, [](int32_t) -> const char* { return nullptr; },
      word, count, case_mode, text, text_offset, position, nullptr, dictionary);
}

int32_t BinSearchMultiStrMapTable(const StrMapRec* table, const char* word, const char* text, uint32_t text_offset,
                                  uint32_t* position, int32_t count, int32_t case_mode,
                                  const EngTPPUserDict* dictionary) {
  if (table == nullptr) return -1;
  return MultiSearch(
      MultiKind::kKeyValue, [&](int32_t mid) { return static_cast<const char*>(table[mid].key); },
      [](int32_t) -> const char* { return nullptr; }, word, count, case_mode, text, text_offset, position, nullptr,
      dictionary);
}

// Unlike MultiSearch, this looks up joined words as a single key through the one-word searches.
// `kind` must fit the real row type of `table`, since the casts below are unchecked.
int32_t BinMultiSearchTable(const void* table, const char* first_word, int32_t count, int32_t case_mode, char kind,
                            int32_t max_words, const char* text, uint32_t text_offset, uint32_t* position) {
  if (table == nullptr || Empty(first_word) || count < 1 || text == nullptr || position == nullptr) return -1;
  auto search = [&](const char* key) -> int32_t {
    switch (kind) {
      case 'M': return BinSearchMsrMapTable(static_cast<const MsrMapRec*>(table), key, count, case_mode);
      case 'S': return BinSearchStrMapTable(static_cast<const StrMapRec*>(table), key, count, case_mode);
      case 'C': return BinSearchCurMapTable(static_cast<const CurMapRec*>(table), key, count, case_mode);
      case 'D': return BinSearchStrTable(static_cast<const char* const*>(table), key, count, case_mode);
      default: return -1;
    }
  };
  // Kept outside the lambda so that a pointer to its text stays valid after `scan` returns; the
  // next scan overwrites it.
  EngTPPToken token;
  auto scan = [&](uint32_t at) {
    const uint32_t taken = GetEojeolSameType(&token, text + at, text_offset + at, kScanAddress, nullptr);
    return JoinToken{taken, token.blanks, token.type == kTokenLetters, token.text, token.length};
  };
  return LongestJoinedMatch(first_word, max_words, JoinRules{kTokenMaxLength, false}, position, scan, search);
}

}  // namespace qx::eng
