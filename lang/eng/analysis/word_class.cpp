/*
 * Turns a word of a split sentence into small integer codes by looking it up in sorted word lists
 * and testing its ending. The first test that matches decides, because the lists overlap and the
 * endings nest; moving a test changes the code of the words two of them share. A contraction may
 * come as two words ("wo" and "n't"), so the class and modal tests also look at neighbours.
 * IsVerbRoot builds on IsCandidate4MD, asked about the words before a position. No state is kept
 * between calls.
 */
#include "lang/eng/analysis/word_class.h"

#include <cstring>
#include <initializer_list>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/eta_common.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_match.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

using word_match::InList;
using word_match::Is;
using word_match::IsAnyOf;
using word_match::IsEmpty;

// The 32 ASCII signs of word class 10.
bool HasSign(const char* word) { return std::strpbrk(word, "`~!@#$%^&*()-_+=|\\[]{};:'\"<>?,./") != nullptr; }

bool HasDigit(const char* word) { return std::strpbrk(word, "0123456789") != nullptr; }

bool IsModalPair(const char* word, const char* next) {
  return (IsAnyOf(word, {"wo", "sha", "ca"}) && Is(next, "n't")) ||
         (IsAnyOf(word, {"ought", "have", "has", "had", "need"}) && Is(next, "to"));
}

}  // namespace

int32_t GetWordClass(const char* previous, const char* word, const char* next) {
  if (IsEmpty(word)) return 0;
  if (Is(word, "'s")) {
    // "'s" is a verb after a pronoun and a possessive elsewhere.
    if (IsEmpty(previous)) return 7;
    // "let's" stands for "let us", hence the pronoun's class; the lists below do not hold "let"
    // and would leave it at 7.
    if (Is(previous, "let")) return 8;
    if (InList(ETA_WC_PRONOUN_TBL, ETA_WC_PRONOUN_TBLLEN, previous) ||
        InList(ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN, previous) ||
        InList(ETA_WC_WH_CONJ_TBL, ETA_WC_WH_CONJ_TBLLEN, previous)) {
      return 3;
    }
    return 7;
  }
  if (std::strcmp(word, "I") == 0) return 8;
  // Both words of "have to" get 2, found from either side. Outside such a pair "have" and "to"
  // fall through to the function words, 5.
  if (IsModalPair(word, next) ||
      (Is(word, "to") && IsAnyOf(previous, {"ought", "have", "has", "had", "need"}))) {
    return 2;
  }
  if (InList(ETA_AUXILIARY_TBL, ETA_AUXILIARY_TBLLEN, word)) return 2;
  if (InList(ETA_BE_VERB_TBL, ETA_BE_VERB_TBLLEN, word)) return 3;
  if (InList(ETA_WC_CONJ_TBL, ETA_WC_CONJ_TBLLEN, word)) return 4;
  if (InList(ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN, word)) return 12;
  if (InList(ETA_NEG_ADVERB_TBL, ETA_NEG_ADVERB_TBLLEN, word)) return 6;
  if (InList(ETA_WC_POSSESS_TBL, ETA_WC_POSSESS_TBLLEN, word)) return 7;
  if (InList(ETA_WC_PRONOUN_TBL, ETA_WC_PRONOUN_TBLLEN, word)) return 8;
  if (InList(ETA_WC_WH_CONJ_TBL, ETA_WC_WH_CONJ_TBLLEN, word)) return 11;
  if (InList(ETA_WC_NUMBER_TBL, ETA_WC_NUMBER_TBLLEN, word)) return 9;
  if ((Is(word, "than") && Is(previous, "rather")) || (Is(word, "rather") && Is(next, "than"))) return 11;
  if (InList(ETA_WC_FUNCTION_TBL, ETA_WC_FUNCTION_TBLLEN, word)) return 5;
  // Digits come before signs, so "3.5" gives 9 and not 10. Both come after the lists, so "vs."
  // stays 4 and "'em" stays 8.
  if (HasDigit(word)) return 9;
  if (HasSign(word)) return 10;
  return 1;
}

int32_t GetWordSurfaceForm(const char* word) {
  if (IsEmpty(word)) return 0;
  const std::string_view w(word);
  const size_t n = w.size();
  auto ends = [&](std::string_view ending, size_t min_length) { return n >= min_length && EtaEndsWithI(w, ending); };
  bool all_capitals = true;
  for (const char c : w) all_capitals = all_capitals && EtaIsUpper(c);
  // These endings must be tried before the bare "s" below: "buildings" gives 2, not 8.
  if (ends("liness", 9) || ends("ance", 7) || ends("tion", 7) || ends("tions", 8) || ends("sion", 7) ||
      ends("sions", 8) || ends("ness", 7) || ends("nesses", 9) || ends("ment", 7) || ends("ments", 7) ||
      ends("ship", 7) || ends("ships", 8) || ends("ity", 7) || ends("ties", 7) || ends("ings", 7) || all_capitals) {
    return 2;
  }
  if (ends("tial", 7) || ends("cial", 7) || ends("less", 7) || ends("ful", 6) || ends("cal", 6) || ends("fic", 6) ||
      ends("ian", 6) || ends("ous", 6) || ends("tive", 7) || ends("sive", 7) || ends("tional", 9)) {
    return 3;
  }
  if (ends("ly", 5)) return 4;
  if (ends("ing", 6)) return 5;
  if (ends("ist", 6) || ends("ists", 7)) return 6;
  // In words under five letters a final "ed" or "s" does not count: "red" gives 1, "asked" 7.
  if (n < 5) return 1;
  if (ends("ed", 0)) return 7;
  if (ends("s", 0)) return 8;
  return 1;
}

int32_t GetWordItself(const char* word) {
  if (IsEmpty(word)) return 0;
  const int32_t row = BinSearchStrTable(ETA_WC_FUNCTION_TBL, word, ETA_WC_FUNCTION_TBLLEN, 'I');
  return row >= 0 ? row + 2 : 1;
}

int32_t IsCandidate4MD(const char* word, const char* next) {
  if (IsEmpty(word)) return 0;
  // With a next word present only the pairs count: "can" alone gives 1, "can" before "go" gives 0.
  if (IsEmpty(next) && InList(ETA_AUXILIARY_TBL, ETA_AUXILIARY_TBLLEN, word)) return 1;
  return IsModalPair(word, next) ? 1 : 0;
}

int32_t IsVerbRoot(const EtaResultList* results, int32_t index) {
  if (index == 0) return 1;
  if (results == nullptr || index < 0 || index >= results->count) return 0;
  const char* prev = results->items[index - 1].text;
  // From index 2 on, items 0 and 1 exist, so the opening pair can be read. In "ca n't you see"
  // that pair makes index 3 a verb root although "you" stands before it.
  if (index >= 2) {
    const char* prev2 = results->items[index - 2].text;
    if (Is(prev2, "let") || IsCandidate4MD(prev2, prev) != 0 ||
        IsCandidate4MD(results->items[0].text, results->items[1].text) != 0) {
      return 1;
    }
    if (IsCandidate4MD(prev2, nullptr) != 0 && IsAnyOf(prev, {"n't", "not"})) return 1;
  }
  if (IsAnyOf(prev, {"do", "to"})) return 1;
  return IsCandidate4MD(prev, nullptr);
}

int32_t IsCandidate4CD(const char* word) {
  return InList(ETA_WC_NUMBER_TBL, ETA_WC_NUMBER_TBLLEN, word) ? 1 : 0;
}

}  // namespace qx::eng
