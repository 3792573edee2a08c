/*
 * Runs a sentence through the analyser passes in a fixed order and offers two binary searches over
 * sorted tables. CFr_TagAnal_Text drives the passes, which share the sentence record and change it
 * in place, so each one sees what the earlier ones left there. CTA_POS needs the word list in
 * CtaTextDic. The searches keep no state; both rely on the table being sorted by the same
 * comparison they are asked to use.
 */
#include "lang/cfr/analysis/tagger.h"

#include <cstring>

#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/number_words.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/analysis/word_pron.h"

namespace qx::cfr {
namespace {

// Texts of this many bytes or more are not searched.
constexpr size_t kSearchTextSize = 90;

int WordCount(const CFrTPPSent& sent) {
  return sent.word_count < 0 ? 0 : (sent.word_count > kCfrMaxWords ? kCfrMaxWords : sent.word_count);
}

// A row against the run of words from `first` on: negative when the row
// sorts before the run, positive after it, 0 when it matches (then `last`
// is the run's last word).
int CompareRow(const CFrTPPSent& sent, int count, const char* row, int first, int* last, bool ignore_case) {
  // Each matched word moves pos past its blank: for the row "parce que", pos goes from 0 to 6, and
  // the null after "que" ends the match there. Since the compared bytes were equal and not null,
  // pos + length never passes the row's terminator.
  size_t pos = 0;
  for (int w = first;; ++w) {
    const char* const word = sent.words[w].text;
    const auto length = static_cast<uint32_t>(strnlen(word, kCfrTextSize - 1));
    const int difference = ignore_case ? zr_strncasecmp(row + pos, word, length) : zr_strncmp(row + pos, word, length);
    if (difference != 0) return difference;
    const char after = row[pos + length];
    if (after == '\0') {
      *last = w;
      return 0;
    }
    if (after != ' ' || w + 1 >= count) return 1;
    pos += length + 1;
  }
}

}  // namespace

int32_t CTA_POS(CFrTPPSent* sent) {
  const int count = WordCount(*sent);
  for (int i = 0; i < count; ++i) {
    CFrTPPWord& word = sent->words[i];
    if (word.category != kCategorySayAsCharacters && word.category != kCategoryWord) continue;
    word.text[kCfrTextSize - 1] = '\0';
    // The stored class is the index plus one, so 1 is the first entry; a word that is not found
    // keeps the value it had.
    const int32_t index = eng::BinSearchTextDic(CtaTextDic, word.text);
    // The list holds at most 255 entries, so the class fits its byte.
    if (index >= 0 && index < kMaxWordListEntries) word.word_list_class = static_cast<uint8_t>(index + 1);
  }
  return 1;
}

int32_t CFr_TagAnal_Text(CFrTPPSent* sent) {
  // A failure here skips the later passes.
  if (CTA_G2P(sent) < 0) return -1;
  PronPostprocess(sent);
  ReadInContext(sent);
  CTA_POS(sent);
  return 1;
}

int32_t BinSearchStrTable_CFR(const char* const* table, const char* text, int32_t count, int32_t compare_case) {
  if (table == nullptr || text == nullptr || text[0] == '\0' || count < 1) return -1;
  if (strnlen(text, kSearchTextSize) >= kSearchTextSize) return -1;
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    char entry[kSearchTextSize] = {};
    // A missing entry is compared as an empty string, which sorts before the text and sends the
    // search to the right. Longer entries are cut to 89 bytes.
    if (table[mid] != nullptr) std::strncpy(entry, table[mid], kSearchTextSize - 1);
    const int32_t difference = compare_case == 'I' ? zr_strcasecmp(entry, text) : zr_strcmp(entry, text);
    if (difference == 0) return mid;
    if (difference < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

int32_t BinSearchMultiWordPosTable(const CFrTPPSent* sent, const char (*rows)[kMultiWordRowSize], int32_t count,
                                   int32_t first, int32_t* last, int32_t compare_case) {
  if (sent == nullptr || rows == nullptr || last == nullptr || count < 1) return -1;
  const int words = WordCount(*sent);
  if (first < 0 || first >= words || sent->words[first].text[0] == '\0') return -1;
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    // A row is read as text of at most 120 bytes.
    char row[kMultiWordRowSize + kCfrTextSize] = {};
    // The zeroed bytes behind the copy end the row even when it fills all 120 bytes. `last` is
    // written only on a match.
    std::memcpy(row, rows[mid], kMultiWordRowSize);
    int matched = first;
    const int difference = CompareRow(*sent, words, row, first, &matched, compare_case == 'I');
    if (difference == 0) {
      *last = matched;
      return mid;
    }
    if (difference < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

}  // namespace qx::cfr
