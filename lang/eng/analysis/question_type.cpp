/*
 * Decides between WH and yes/no questions by looking at word texts and their order. WHClassify4TA
 * drives the work: it starts WHClassify at the first word and then after boundary marks until one
 * clause gives a definite answer, and stores the outcome in wh_flag. WHClassify calls itself on
 * later words to look past lead words and commas; each such call moves to a higher index, so the
 * recursion ends.
 */
#include "lang/eng/analysis/question_type.h"

#include <initializer_list>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_match.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

using word_match::Is;
using word_match::IsAnyOf;
bool In(const char* word, const char* const* table, int32_t count) {
  // The null test matters because the text accessor in WHClassify returns null for an index
  // outside the sentence.
  return word != nullptr && BinSearchStrTable(table, word, count, 'I') >= 0;
}

}  // namespace

int32_t IsFUNC4Interro(const char* word) { return In(word, ETA_FUNC_4_INTERRO_TBL, ETA_FUNC_4_INTERRO_TBLLEN) ? 1 : 0; }
int32_t IsWH4Interro(const char* word) { return In(word, ETA_WH_4_INTERRO_TBL, ETA_WH_4_INTERRO_TBLLEN) ? 1 : 0; }
int32_t IsNEG4Interro(const char* word) { return In(word, ETA_NEG_ADVERB_TBL, ETA_NEG_ADVERB_TBLLEN) ? 1 : 0; }
int32_t IsCONJ4Interro(const char* word) { return In(word, ETA_CONJ_4_INTERRO_TBL, ETA_CONJ_4_INTERRO_TBLLEN) ? 1 : 0; }

int32_t IsBE4Interro(const char* word, int32_t position) {
  if (position < 0) return 0;
  if (position == 0 && Is(word, "'s")) return 0;
  return In(word, ETA_BE_4_INTERRO_TBL, ETA_BE_4_INTERRO_TBLLEN) ? 1 : 0;
}

int32_t IsAUX4Interro(const char* word, const char* next) {
  if (In(word, ETA_AUXILIARY_TBL, ETA_AUXILIARY_TBLLEN)) return 1;
  // The contractions arrive as two texts, "ca" and "n't", so the first half counts only together
  // with the second.
  return IsAnyOf(word, {"ca", "sha", "wo"}) && Is(next, "n't") ? 1 : 0;
}

int32_t WHClassify(const EtaResultList* results, int32_t i) {
  const int32_t n = results->count;
  if (i < 0 || i >= n) return kUndecided;
  // The last result is the question mark, which is why the look-aheads below require an index
  // under n - 1.
  auto w = [&](int32_t k) -> const char* { return k >= 0 && k < n ? results->items[k].text : nullptr; };
  const char* word = w(i);

  // A lead word ("but", "so", "not") is skipped when a decided answer follows.
  if ((IsFUNC4Interro(word) != 0 || IsNEG4Interro(word) != 0 || IsCONJ4Interro(word) != 0) && i + 1 < n - 1) {
    const int32_t answer = WHClassify(results, i + 1);
    // An undecided answer is dropped, and the lead word itself then goes through the tests below.
    if (answer == kYesNoQuestion || answer == kWhQuestion) return answer;
  }
  if (Is(word, "why")) return kWhQuestion;
  if (Is(word, "how") && i + 1 < n - 1 && IsAnyOf(w(i + 1), {"about", "come", "much", "say"})) return kWhQuestion;
  if (Is(word, "what")) {
    if (i + 1 < n - 1 && IsAnyOf(w(i + 1), {"about", "if", "in", "though", "then", "time", "else"})) return kWhQuestion;
    if (i + 2 < n - 1 && Is(w(i + 1), "kind") && Is(w(i + 2), "of")) return kWhQuestion;
  }
  if (IsWH4Interro(word) != 0) {
    const int32_t j = i + 1;
    if (j < n - 1 && (In(w(j), ETA_BE_4_INTERRO_TBL, ETA_BE_4_INTERRO_TBLLEN) ||
                      In(w(j), ETA_AUXILIARY_TBL, ETA_AUXILIARY_TBLLEN) || Is(w(j), ","))) {
      return kWhQuestion;
    }
    if (i + 2 < n - 1 && IsAnyOf(w(j), {"ca", "sha", "wo"}) && Is(w(i + 2), "n't")) return kWhQuestion;
    auto comma_among = [&](int32_t from, int32_t to) {
      for (int32_t k = from; k <= to; ++k) {
        if (Is(w(k), ",")) return true;
      }
      return false;
    };
    // Without a comma before the question mark there is no second clause that could change the
    // answer.
    if (!comma_among(j, n - 2)) return kWhQuestion;
    for (int32_t k = j; k <= n - 2; ++k) {
      if (!Is(w(k), ",") || k + 1 >= n - 1) continue;
      if (Is(w(k + 1), "if")) {
        // "Who knows, if he left?": a condition closing the sentence.
        if (!comma_among(k + 2, n - 2)) return kWhQuestion;
      } else if (WHClassify(results, k + 1) == kYesNoQuestion) {
        return kYesNoQuestion;
      }
    }
    return kWhQuestion;
  }
  if (i < n - 1 && (IsBE4Interro(word, i) != 0 || In(word, ETA_AUXILIARY_TBL, ETA_AUXILIARY_TBLLEN))) {
    return kYesNoQuestion;
  }
  if (i + 1 >= n - 1) return kUndecided;
  return IsAnyOf(word, {"ca", "sha", "wo"}) && Is(w(i + 1), "n't") ? kYesNoQuestion : kUndecided;
}

int32_t WHClassify4TA(EtaResultList* results) {
  // Cleared before the early return, so a sentence that does not end in class 3 leaves no flag
  // from an earlier run.
  results->wh_flag = 0;
  const int32_t n = results->count;
  if (n < 1 || results->items[n - 1].end_class != 3) return kUndecided;
  int32_t answer = WHClassify(results, 0);
  for (int32_t i = 1; i < n - 1 && answer != kYesNoQuestion && answer != kWhQuestion; ++i) {
    // The clause begins after the marked result: in "Well, is it there?" a mark on the comma at 1
    // starts the classifier at 2, which answers 'N'.
    if (results->items[i].end_class != 0) answer = WHClassify(results, i + 1);
  }
  results->wh_flag = answer == kWhQuestion ? 1 : 0;
  return answer;
}

}  // namespace qx::eng
