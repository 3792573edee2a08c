/*
 * Finds pronunciations through the tagger dictionary and searches sorted word lists around a given
 * word. The pronunciation look-ups clear the destination first, fetch a TaggerDicData value, and
 * then copy one of its pronunciations or, in some of them, fall back on letter-to-sound. The two
 * window searches collect the neighbours' texts into a Window and try SearchAt from each position
 * in turn; SearchAt finds candidates by prefix and leaves the full comparison, phrases included,
 * to MatchEntry.
 */
#include "lang/eng/analysis/pron_lookup.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"

namespace qx::eng {
namespace {

constexpr int32_t kMaxWindow = 20;

// The texts of a search window, in text order.
struct Window {
  // Pointers into the caller's nodes or results, so a window must not outlive them. One side gives
  // at most 20 texts, and a two-sided search at most 10 on each side.
  const char* texts[2 * kMaxWindow];
  int32_t count = 0;
};

int32_t CompareN(const char* entry, const char* text, size_t n, int32_t case_mode) {
  return case_mode == 'I' ? zr_strncasecmp(entry, text, static_cast<uint32_t>(n))
                          : zr_strncmp(entry, text, static_cast<uint32_t>(n));
}

// The words an entry matches from window position p: 0 when none, else the
// number of window texts it spans.
int32_t MatchEntry(const char* entry, const Window& window, int32_t p, int32_t case_mode) {
  const size_t n = std::strlen(window.texts[p]);
  // The caller has already matched the first n characters, so entry[n] is at worst the terminator.
  // For the texts "a", "lot" and the entry "a lot", entry[1] is a blank, the rest "lot" matches
  // the next text, and the result is 2.
  if (entry[n] == '\0') return 1;
  if (entry[n] != ' ') return 0;
  // A phrase: the rest of the entry (at most 29 characters) against the
  // following window texts.
  char rest[kEtaTextSize];
  EtaCopy(rest, kEtaTextSize, entry + n + 1);
  const char* cursor = rest;
  for (int32_t q = p + 1; q < window.count; ++q) {
    const size_t m = std::strlen(window.texts[q]);
    // An empty text has to stop the match, because a comparison over zero characters would count
    // as equal.
    if (m == 0 || CompareN(cursor, window.texts[q], m, case_mode) != 0) return 0;
    if (cursor[m] == '\0') return q - p + 1;
    if (cursor[m] != ' ') return 0;
    cursor += m + 1;
  }
  return 0;
}

// Searches the window text at p: every entry that starts with the text is
// tried (single words and phrases alike) and the longest match wins. Returns
// its row, with the number of texts it spans in *span; -1 when none.
int32_t SearchAt(const Window& window, int32_t p, const char* const* list, int32_t length, int32_t case_mode,
                 int32_t* span) {
  const char* text = window.texts[p];
  const size_t n = std::strlen(text);
  if (n == 0 || length < 1) return -1;
  // The first entry whose first n characters do not sort below the text.
  int32_t lo = 0;
  int32_t hi = length;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    // Only the first n characters are compared, so the entries that share the text as a prefix
    // form one unbroken run starting at lo. This needs a list sorted under the same case mode as
    // the search.
    if (CompareN(list[mid], text, n, case_mode) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  int32_t best_row = -1;
  int32_t best_span = 0;
  // The run also holds longer words: the text "a" reaches "about" too, for which MatchEntry
  // returns 0.
  for (int32_t row = lo; row < length && CompareN(list[row], text, n, case_mode) == 0; ++row) {
    const int32_t words = MatchEntry(list[row], window, p, case_mode);
    // The strict comparison keeps the earliest row among entries of equal span.
    if (words > best_span) {
      best_span = words;
      best_row = row;
    }
  }
  *span = best_span;
  return best_row;
}

}  // namespace

uint8_t* GetRoughPron(uint8_t* destination, uint8_t handle, const TaggerDicData* value) {
  destination[0] = 0;
  if (value == nullptr || value->count < 1) return destination;
  const int32_t count = std::min(value->count, kDictMaxProns);
  int32_t null_pron = -1;
  for (int32_t k = 0; k < count; ++k) {
    for (int32_t i = 0; i < kEtaPosListSize && value->pos[k][i] != kPosListEnd; ++i) {
      const uint8_t listed = value->pos[k][i];
      // The first fitting pronunciation in dictionary order wins. For VBP, a VB listing in an
      // earlier pronunciation is therefore taken before a VBP listing in a later one.
      if (listed == handle || (handle == kPosVBP && listed == kPosVB)) {
        EtaCopy(destination, kEtaPronSize, PronView(value->prons[k]));
        return destination;
      }
      // The NULL row is only remembered, not returned, since a later pronunciation may still list
      // the handle itself.
      if (listed == kPosNULL && null_pron < 0) null_pron = k;
    }
  }
  EtaCopy(destination, kEtaPronSize, PronView(value->prons[null_pron >= 0 ? null_pron : 0]));
  return destination;
}

bool StemLookup(uint8_t* destination, std::string_view stem, BCache* cache) {
  destination[0] = 0;
  if (stem.empty() || stem.size() > static_cast<size_t>(kEtaMaxTextLength)) return false;
  char text[kEtaTextSize];
  // The stem is a view that may end in the middle of a word, so it is copied to get a terminator;
  // the length test above keeps the copy from cutting it short.
  EtaCopy(text, kEtaTextSize, stem);
  TaggerDicData value;
  // The return value is not used, because an entry without a pronunciation can still carry flag
  // 128, which is tested below.
  LookupTaggerDic(text, &value, cache);
  if (value.count >= 1) {
    EtaCopy(destination, kEtaPronSize, PronView(value.prons[0]));
  } else if (value.flags[kDictFlag128] != 0) {
    uint16_t scratch = 0;
    if (G2PAutomata(destination, text, &scratch) == 0) destination[0] = 0;
  }
  return destination[0] != 0;
}

bool VerbLookup(uint8_t* destination, std::string_view stem, BCache* cache) {
  destination[0] = 0;
  if (stem.empty() || stem.size() > static_cast<size_t>(kEtaMaxTextLength)) return false;
  char text[kEtaTextSize];
  EtaCopy(text, kEtaTextSize, stem);
  TaggerDicData value;
  if (LookupTaggerDic(text, &value, cache) == 0) return false;
  // GetRoughPron falls back on the NULL or first pronunciation, so a true result does not prove
  // that the stem is listed as a verb.
  GetRoughPron(destination, kPosVB, &value);
  return destination[0] != 0;
}

int32_t Eng_Tagger_GetWordPron(const char* word, uint8_t handle, uint8_t* destination, BCache* cache) {
  destination[0] = 0;
  TaggerDicData value;
  if (word == nullptr || LookupTaggerDic(word, &value, cache) == 0) return -1;
  GetRoughPron(destination, handle, &value);
  return destination[0] != 0 ? 1 : -1;
}

int32_t Eng_Tagger_GetPron(const char* word, uint8_t* destination, BCache* cache) {
  destination[0] = 0;
  if (word == nullptr) return -1;
  TaggerDicData value;
  LookupTaggerDic(word, &value, cache);
  if (value.count >= 1) {
    EtaCopy(destination, kEtaPronSize, PronView(value.prons[0]));
    return 1;
  }
  uint16_t scratch = 0;
  if (value.flags[kDictFlag128] != 0 && G2PAutomata(destination, word, &scratch) != 0) return 1;
  destination[0] = 0;
  return -1;
}

int32_t ETA_BinSearchTable(const EtaMorphNode* nodes, int32_t index, int32_t count, int32_t direction,
                           int32_t window_size, const char* const* list, int32_t length, int32_t case_mode) {
  if (nodes == nullptr || list == nullptr || index < 0 || index >= count) return -1;
  const int32_t w = std::min(window_size, kMaxWindow);
  if (w < 1) return -1;
  Window window;
  if (direction == 'L' && index >= 1) {
    for (int32_t k = std::max(0, index - w); k < index; ++k) window.texts[window.count++] = nodes[k].text;
  } else if (direction == 'R' && count - 1 - index >= 1) {
    const int32_t last = std::min(count - 1, index + w);
    for (int32_t k = index + 1; k <= last; ++k) window.texts[window.count++] = nodes[k].text;
  } else {
    return -1;
  }
  for (int32_t p = 0; p < window.count; ++p) {
    int32_t span = 0;
    // The result counts from the start of the window, not from node 0. With index 5, direction 'L'
    // and a window of 3, the texts are those of nodes 2 to 4; a two-word entry found at p = 1
    // gives 2, which is node 4.
    if (SearchAt(window, p, list, length, case_mode, &span) >= 0) return p + span - 1;
  }
  return -1;
}

int32_t ETA_BinSearchClueTable(const EtaResultList* results, int32_t index, int32_t direction, int32_t window_size,
                               const char* const* list, int32_t length, int32_t case_mode) {
  if (results == nullptr || list == nullptr || index < 0 || index >= results->count) return -1;
  const int32_t w = std::min(window_size, kMaxWindow);
  if (w < 1) return -1;
  // Half the window is rounded up, so a window of 5 takes up to 3 neighbours on each side, 6 in
  // all.
  const int32_t h = direction == 'B' ? (w + 1) / 2 : w;
  Window window;
  if ((direction == 'B' || direction == 'L') && index >= 1) {
    for (int32_t k = std::max(0, index - h); k < index; ++k) window.texts[window.count++] = results->items[k].text;
  }
  if ((direction == 'B' || direction == 'R') && results->count - 1 - index >= 1) {
    const int32_t last = std::min(results->count - 1, index + h);
    for (int32_t k = index + 1; k <= last; ++k) window.texts[window.count++] = results->items[k].text;
  }
  for (int32_t p = 0; p < window.count; ++p) {
    int32_t span = 0;
    const int32_t row = SearchAt(window, p, list, length, case_mode, &span);
    // The nearest start of the window decides: a longer entry that begins at a later position is
    // not considered.
    if (row >= 0) return row;
  }
  return -1;
}

}  // namespace qx::eng
