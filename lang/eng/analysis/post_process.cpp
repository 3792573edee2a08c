/*
 * Gives the tagger's results their final pronunciations. PronPostprocess walks the results:
 * ProcUserDicWord handles user words first, Complete tries further sources in a fixed order until
 * one yields a reading, and WordFixes corrects frequent words by their neighbours. The steps share
 * the tagger's result list, its cache and the flags that record where a reading came from. User
 * words and exception rules can cover several results, so both may move the loop index forward. A
 * second walk then adjusts "the" and "de".
 */
#include "lang/eng/analysis/post_process.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/exception_words.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/analysis/pron_build.h"
#include "lang/eng/analysis/pron_lookup.h"
#include "lang/eng/analysis/spell_out.h"
#include "lang/eng/analysis/split_words.h"
#include "lang/eng/analysis/suffix.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/analysis/word_class.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_match.h"
#include "lang/eng/analysis/word_parts.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

using word_match::Is;
using word_match::IsAnyOf;
bool In(const char* text, const char* const* table, int32_t count) { return word_match::InList(table, count, text); }

const EngTPPWord* WordOf(const EtaPronResult& result, const EngTPPWord* words, int32_t count) {
  return result.word_index < count ? &words[result.word_index] : nullptr;
}

// Appends a user word's clitic (or any other suffix after an apostrophe).
void AppendUserClitic(EtaPronResult& result, std::string_view clitic, BCache* cache) {
  uint8_t* pron = result.pron;
  if (EtaEqualsI(clitic, "'s")) {
    AppendPluralEnding(pron);
  } else if (clitic == "'ve" || clitic == "'VE") {
    AppendCliticEnding(pron, Ph("V"), false);
  } else if (clitic == "'em" || clitic == "'EM") {
    AppendPhones(pron, {Ph("AH0"), Ph("M")});
  } else if (clitic == "'re" || clitic == "'RE") {
    // After a vowel phone the ending is a bare R, as in "they're"; after a consonant it needs a
    // syllable of its own, ER0, as in "what're".
    IsVowelCode(LastPhone(pron)) ? AppendPhones(pron, {Ph("R")}) : AppendPhones(pron, {Ph("ER0")});
  } else if (clitic == "'ll" || clitic == "'LL") {
    AppendCliticEnding(pron, Ph("L"), true);
  } else if (EtaEqualsI(clitic, "'d")) {
    AppendCliticEnding(pron, Ph("D"), true);
  } else if (EtaEqualsI(clitic, "'m")) {
    AppendCliticEnding(pron, Ph("M"), false);
  } else if (EtaEqualsI(clitic, "'n")) {
    AppendCliticEnding(pron, Ph("N"), true);
  } else if (EtaEqualsI(clitic, "'ee")) {
    AppendPhones(pron, {Ph("IY0")});
  } else if (EtaEqualsI(clitic, "'er")) {
    AppendPhones(pron, {Ph("ER0")});
  } else if (EtaEqualsI(clitic, "'ers")) {
    AppendPhones(pron, {Ph("ER0"), Ph("Z")});
  } else if (!clitic.empty()) {
    // Any other clitic: a word break and the reading of its text.
    char text[kEtaTextSize];
    EtaCopy(text, kEtaTextSize, clitic.substr(1));
    uint8_t reading[kEtaPronSize] = {};
    if (!StemLookup(reading, text, cache) && G2PAutomata(reading, text, &result.flags) == 0) {
      GetPron4SpellOut(reading, text, &result.flags);
    }
    if (reading[0] != 0) {
      // The break and the reading are joined in a separate buffer first; if that join fails, pron
      // keeps the stem's reading as it was.
      uint8_t joined[kEtaPronSize] = {EnglishPhones().word_break, 0};
      if (AppendPron(joined, reading)) AppendPron(pron, joined);
    }
  }
}

// Phone k of a pronunciation (counted from 1), 0 past its end.
uint8_t PhoneAt(const uint8_t* pron, int32_t k) { return k <= EtaLength(pron, kEtaPronSize) ? pron[k - 1] : 0; }

bool IsEY(uint8_t code) { return code == Ph("EY0") || code == Ph("EY1") || code == Ph("EY2"); }

// Whether "used" before "to" is the "used to" of habit ("I used to live
// there") or of being accustomed ("are used to the cold", "get used to
// it"), not the passive of "use" ("is used to add fields").
bool UsedToIsHabit(const EtaResultList& results, int32_t i) {
  const char* prev = i >= 1 ? results.items[i - 1].text : nullptr;
  const char* after = i + 2 < results.count ? results.items[i + 2].text : nullptr;
  if (prev == nullptr) return true;
  if (IsAnyOf(prev, {"get", "gets", "got", "getting", "become", "became", "grew", "grow"})) return true;
  // After a form of "be" the word behind "to" decides: "are used to the cold" has a determiner
  // there and returns true, while "is used to add fields" matches none of the tests and returns
  // false.
  if (In(prev, ETA_BE_VERB_TBL, ETA_BE_VERB_TBLLEN)) {
    // Accustomed to a thing or a doing, not used for a purpose.
    return after == nullptr || !EtaIsLetter(after[0]) ||
           In(after, ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) ||
           IsAnyOf(after, {"it", "this", "that", "them", "him", "her", "me", "us", "being", "having", "hard", "such"}) ||
           (std::strlen(after) > 4 && std::strcmp(after + std::strlen(after) - 3, "ing") == 0);
  }
  return In(prev, ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN) || Is(prev, "i") ||
         IsAnyOf(prev, {"never", "always", "once", "still", "who", "that", "people", "we", "they", "didn't", "not"}) ||
         (results.items[i - 1].text[0] != '\0' && EtaIsUpper(results.items[i - 1].text[0]));
}

// A word after which a noun follows, not a verb: a preposition ("for use
// in"), a determiner or a possessive.
bool BeforeNoun(const char* prev) {
  // "to" is ruled out before the tables are asked, so "to use" can still be taken as a verb.
  if (prev == nullptr || Is(prev, "to")) return false;
  return In(prev, ETA_WC_FUNCTION_TBL, ETA_WC_FUNCTION_TBLLEN) || In(prev, ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) ||
         In(prev, ETA_WC_POSSESS_TBL, ETA_WC_POSSESS_TBLLEN);
}

// The corrections of frequent words from their neighbours.
void WordFixes(EngTaggerStruct* tagger, int32_t i, const EngTPPWord& word) {
  // The branches form one else-if chain, so a word gets at most one correction. Many branches also
  // check the phone they are about to change: "lead" is touched just while phone 2 is IY1, so a
  // reading that already has EH1 stays.
  EtaResultList& results = tagger->results;
  EtaPronResult& result = results.items[i];
  uint8_t* pron = result.pron;
  const char* text = result.text;
  const char* next = i + 1 < results.count ? results.items[i + 1].text : nullptr;
  const char* prev = i >= 1 ? results.items[i - 1].text : nullptr;
  const char* prev2 = i >= 2 ? results.items[i - 2].text : nullptr;
  const char* prev3 = i >= 3 ? results.items[i - 3].text : nullptr;
  auto set = [&](int32_t k, uint8_t code) {
    // Positions count from 1 and the write does not lengthen the pronunciation, so a caller must
    // first have found a phone at k or beyond it.
    pron[k - 1] = code;
    result.flags |= kPronByRule;
  };

  // Class 'S' marks a word to be spelled, so its letter name must not turn into the article.
  if (Is(text, "a") && word.class2 != 'S') {
    bool done = false;
    if (i == 0 && std::strcmp(text, "A") == 0 && IsEY(PhoneAt(pron, 1))) {
      // An opening "A" stays a letter when nothing follows it or when a conjunction, a form of
      // "be" or a non-letter does, as in "A is"; otherwise, as in "A dog", it becomes the article.
      const bool keep = next == nullptr || In(next, ETA_WC_CONJ_TBL, ETA_WC_CONJ_TBLLEN) ||
                        In(next, ETA_BE_VERB_TBL, ETA_BE_VERB_TBLLEN) || !EtaIsLetter(next[0]);
      if (!keep) {
        set(1, Ph(EnglishPhones().article_vowel));
        done = true;
      }
    } else if (std::strcmp(text, "a") == 0 && IsEY(PhoneAt(pron, 1)) && next != nullptr && EtaIsUpper(next[0])) {
      set(1, Ph(EnglishPhones().article_vowel));
      done = true;
    }
    // A following "'s" cut from the same word means that the letter is being named, as in "a's",
    // so the reading is set to EY1 even if it was the article.
    if (!done && next != nullptr && results.items[i + 1].word_index == result.word_index && Is(next, "'s") &&
        PhoneAt(pron, 1) != 0) {
      set(1, Ph("EY1"));
    }
  } else if (Is(text, "use") && PhoneAt(pron, 3) == Ph("S") && IsVerbRoot(&results, i) != 0 &&
             !BeforeNoun(prev)) {
    set(3, Ph("Z"));
  } else if (std::strcmp(text, "UP") == 0 && IsAnyOf(next, {"a", "the"})) {
    const uint8_t reading[] = {Ph("AH1"), Ph("P"), 0};
    EtaCopy(pron, kEtaPronSize, PronView(reading));
    result.flags |= kPronByRule;
  } else if (Is(text, "read") && i >= 1 && PhoneAt(pron, 2) == Ph("IY1")) {
    // The clues sit to the left. After "he" or "she" the bare form counts as past, since the
    // present would be "reads"; after "I" and the listed pronouns both tenses look alike, so a hit
    // in the past clue table is needed too.
    const bool past =
        In(prev, ETA_BE_VERB_TBL, ETA_BE_VERB_TBLLEN) ||
        (In(prev2, ETA_BE_VERB_TBL, ETA_BE_VERB_TBLLEN) && Is(prev, "not")) || In(prev, ETA_HAVE_TBL, ETA_HAVE_TBLLEN) ||
        (In(prev2, ETA_HAVE_TBL, ETA_HAVE_TBLLEN) && Is(prev, "not")) || IsAnyOf(prev, {"he", "she"}) ||
        ((Is(prev, "i") || In(prev, ETA_WC_PRONOUN_TBL, ETA_WC_PRONOUN_TBLLEN)) &&
         ETA_BinSearchClueTable(&results, i, 'B', 20, ETA_PAST_CLUE_TBL, ETA_PAST_CLUE_TBLLEN, 'I') >= 0) ||
        In(prev, ETA_WC_WH_CONJ_TBL, ETA_WC_WH_CONJ_TBLLEN) ||
        ((IsAnyOf(prev3, {"get", "got", "gets"}) || IsAnyOf(prev2, {"get", "got", "gets"})) && !Is(prev, "to")) ||
        // A question or inversion: "have you read", "had they read".
        (In(prev2, ETA_HAVE_TBL, ETA_HAVE_TBLLEN) &&
         In(prev, ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN)) ||
        // An adverb between: "have never read", "have you ever read".
        (In(prev, ETA_PERFECT_ADVERB_TBL, ETA_PERFECT_ADVERB_TBLLEN) &&
         (In(prev2, ETA_HAVE_TBL, ETA_HAVE_TBLLEN) ||
          (In(prev3, ETA_HAVE_TBL, ETA_HAVE_TBLLEN) &&
           In(prev2, ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN))));
    if (past) set(2, Ph("EH1"));
  } else if (Is(text, "used") && PhoneAt(pron, 4) == Ph("D") && Is(next, "to") && UsedToIsHabit(results, i)) {
    // "used to" of habit and of being accustomed: Y UW1 S T.
    set(3, Ph("S"));
    set(4, Ph("T"));
  } else if (Is(text, "lives") && PhoneAt(pron, 2) == Ph("IH1") &&
             (In(prev, ETA_LIVES_NOUN_CLUE_TBL, ETA_LIVES_NOUN_CLUE_TBLLEN) ||
              In(prev, ETA_WC_NUMBER_TBL, ETA_WC_NUMBER_TBLLEN) || (prev != nullptr && EtaIsDigit(prev[0])))) {
    set(2, Ph("AY1"));
  } else if (Is(text, "does") && PhoneAt(pron, 2) == Ph("AH1") && !Is(next, "not") && !IsAnyOf(prev, {"one", "1"}) &&
             !In(next, ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN) &&
             (In(prev, ETA_WC_NUMBER_TBL, ETA_WC_NUMBER_TBLLEN) || (prev != nullptr && EtaIsDigit(prev[0])))) {
    // Counted (by more than one, which is the pronoun of "one does"), it is
    // the plural of "doe": "two does and a buck".
    set(2, Ph("OW1"));
  } else if (Is(text, "live") && PhoneAt(pron, 2) == Ph("IH1") &&
             In(prev, ETA_LIVE_ADVERB_CLUE_TBL, ETA_LIVE_ADVERB_CLUE_TBLLEN)) {
    set(2, Ph("AY1"));
  } else if (Is(text, "row") && PhoneAt(pron, 2) == Ph("OW1") &&
             ((Is(prev, "a") && IsAnyOf(next, {"about", "over", "with", "between"})) ||
              (IsAnyOf(prev, {"the", "this", "that", "his", "her", "their", "its", "our"}) &&
               IsAnyOf(next, {"about", "over", "between"}) &&
               !IsAnyOf(i + 2 < results.count ? results.items[i + 2].text : nullptr, {"there", "here"})))) {
    // A quarrel: "had a row about money", "after the row over expenses"
    // (not "the row over there").
    set(2, Ph("AW1"));
  } else if (Is(text, "minute") && i >= 1 && In(prev, ETA_WC_NUMBER_TBL, ETA_WC_NUMBER_TBLLEN)) {
    const uint8_t reading[] = {Ph("M"), Ph("IH1"), Ph("N"), Ph("IH0"), Ph("T"), 0};
    EtaCopy(pron, kEtaPronSize, PronView(reading));
    result.flags |= kPronByRule;
  } else if (Is(text, "close") && i >= 1 && PhoneAt(pron, 4) == Ph("S") &&
             ((IsVerbRoot(&results, i) != 0 && !IsAnyOf(prev, {"too", "so", "very", "as", "how", "quite", "more",
                                                                "most", "less", "really", "pretty", "fairly"})) ||
              (Is(prev, "the") && Is(next, "of")))) {
    // The verb, and the noun of an end: "the close of the day".
    set(4, Ph("Z"));
  } else if (Is(text, "bow") && PhoneAt(pron, 2) != 0) {
    // This branch writes the vowel in both cases: a hit in the bow clue table gives OW1, and
    // without one AW1 is set even if the reading had OW1.
    const bool bent = ETA_BinSearchClueTable(&results, i, 'B', 5, ETA_BOW_CLUE_TBL, ETA_BOW_CLUE_TBLLEN, 'I') >= 0;
    set(2, bent ? Ph("OW1") : Ph("AW1"));
  } else if (Is(text, "lead") && PhoneAt(pron, 2) == Ph("IY1") &&
             ETA_BinSearchClueTable(&results, i, 'B', 10, ETA_LEAD_CLUE_TBL, ETA_LEAD_CLUE_TBLLEN, 'I') >= 0) {
    set(2, Ph("EH1"));
  } else if (Is(text, "bass") && PhoneAt(pron, 2) == Ph("AE1") &&
             ETA_BinSearchClueTable(&results, i, 'B', 10, ETA_BASS_CLUE_TBL, ETA_BASS_CLUE_TBLLEN, 'I') >= 0) {
    set(2, Ph("EY1"));
  } else if (Is(text, "mouth") && i >= 2 && PhoneAt(pron, 3) == Ph("DH") &&
             ETA_BinSearchClueTable(&results, i, 'R', 2, ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN, 'I') >= 0) {
    set(3, Ph("TH"));
  }
}

bool SameCapitals(const char* text) {
  const std::string_view word(text);
  if (word.size() < 2 || word[0] < 'A' || word[0] > 'Z') return false;
  return word.find_first_not_of(word[0]) == std::string_view::npos;
}

// A word with a letter written three times or more ("Shhh", "sooo",
// "cooool"): the dictionary's word with the run cut, at the word's end to
// one letter first ("so", "yes"), inside it to two ("cool", "good").
bool DrawnOut(uint8_t* pron, const char* text, BCache* cache) {
  const std::string_view word(text);
  bool drawn = false;
  bool at_end = false;
  // The scan begins at the third letter, since a run needs the two letters before it; case is
  // ignored, so "SOoo" counts as well.
  for (size_t k = 2; k < word.size(); ++k) {
    const bool run = EtaIsLetter(word[k]) && EtaLower(word[k]) == EtaLower(word[k - 1]) &&
                     EtaLower(word[k]) == EtaLower(word[k - 2]);
    drawn = drawn || run;
    at_end = at_end || (run && k + 1 == word.size());
  }
  if (!drawn) return false;
  const size_t first = at_end ? 1 : 2;
  // Both limits are tried. "sooo" ends in its run, so limit 1 comes first and gives "so"; "cooool"
  // has the run inside, so limit 2 gives "cool", and "col" would follow if that lookup failed.
  for (const size_t keep : {first, 3 - first}) {
    std::string cut;
    for (const char c : word) {
      const char lower = EtaLower(c);
      size_t same = 0;
      // Counts the copies of this letter that already end the cut. The limit holds for each run of
      // the word, drawn out or not: at limit 2 "balloooon" keeps its double l and becomes
      // "balloon".
      for (auto it = cut.rbegin(); it != cut.rend() && *it == lower; ++it) ++same;
      if (same < keep) cut += lower;
    }
    if (StemLookup(pron, cut, cache)) return true;
  }
  // Complete tests pron[0] after a failure, so the buffer must be empty again before the next
  // source is tried.
  pron[0] = 0;
  return false;
}

// The sources of a result without a pronunciation, in their fixed order;
// true when the word fixes are to follow.
bool Complete(EngTaggerStruct* tagger, int32_t* index, const EngTPPWord* words, int32_t count, const EngTPPWord& word) {
  EtaResultList& results = tagger->results;
  const int32_t i = *index;
  EtaPronResult& result = results.items[i];
  int32_t used = 0;
  // One rule may cover several results: with i at 4 and used at 3 the index moves to 6, and the
  // caller's loop goes on with 7. Returning false also keeps the word fixes away.
  if (ProcExceptivePron(results.items.get(), i, results.count, &used) == 1) {
    *index = i + used - 1;
    return false;
  }
  // One capital written two times or more is spelled, whatever word the
  // dictionary holds for its small letters: a date's "MM/DD/YYYY", "AA".
  if (SameCapitals(result.text)) {
    GetPron4SpellOut(result.pron, result.text, &result.flags);
    return true;
  }
  // The result can arrive with a pronunciation, because words without a part-of-speech list are
  // sent here even when they have one; hence the tests of pron[0] between the sources.
  if (GetPron4Net(&result, result.dict_type, word.class1, word.class2) == 1) return true;
  if (result.pron[0] == 0 && IsCapitalsAcronym(result.text, &results, i, false) != 0) {
    GetPron4SpellOut(result.pron, result.text, &result.flags);
    return true;
  }
  // A word the dictionary lacks, read from words it holds before the
  // letter-to-sound rules guess: a word drawn out ("Shhh", "sooo"), a
  // British spelling, a compound.
  if (result.pron[0] == 0 && DrawnOut(result.pron, result.text, &tagger->cache)) {
    result.flags |= kPronByRule;
    return true;
  }
  if (result.pron[0] == 0) {
    char american[kEtaTextSize];
    const bool variant = AmericanSpelling(result.text, american) &&
                         (StemLookup(result.pron, american, &tagger->cache) ||
                          GetPronByAnalSuffix(result.pron, american, &result.flags, tagger) != 0);
    if (variant || GetPron4Compound(result.pron, result.text, &tagger->cache)) {
      result.flags |= kPronByRule;
      return true;
    }
    // The block was entered with an empty reading, and a failed attempt must not leave a partial
    // one, or the test of pron[0] further down would take it as finished.
    result.pron[0] = 0;
  }
  if (word.class2 == 'A' && G2PAutomata(result.pron, result.text, &result.flags) != 0) return true;
  if (IsSpellOutTarget(result.text, &results, i, nullptr, 0) != 0) {
    GetPron4SpellOut(result.pron, result.text, &result.flags);
    return true;
  }
  if (result.pron[0] != 0) return true;
  const EngTPPWord* before = i >= 1 ? WordOf(results.items[i - 1], words, count) : nullptr;
  // This concerns the word before: it tells the linked-word and apostrophe routines that a hyphen
  // joined that word to this one.
  const int32_t hyphen = before != nullptr && before->boundary == kBoundaryHyphen ? 1 : 0;
  if (result.dict_flags[kDictFlag128] != 0) {
    const bool linked = std::strchr(result.text, '-') != nullptr;
    const int32_t done = linked ? G2PAutomata4HyphenLinkedWord(result.pron, result.text, &result.flags)
                                : G2PAutomata(result.pron, result.text, &result.flags);
    if (done != 0) {
      result.flags |= kPronByAtmtMarked;
      return true;
    }
  }
  uint8_t* pron = result.pron;
  uint16_t* flags = &result.flags;
  // Evaluation stops at the first source that succeeds, so the order is the priority. The general
  // letter-to-sound rules stand last because they guess from the letters, while the earlier
  // sources get to try the word's parts first.
  if (GetPron4LinkedWord(pron, result.text, hyphen, flags, tagger, i) != 0 ||
      GetPronByAnalSuffix(pron, result.text, flags, tagger) != 0 ||
      GetPronByAnalBritishSuffix(pron, result.text, flags, tagger) != 0 ||
      GetPron4AposSuffix(pron, result.text, hyphen, flags, tagger, i) != 0 || GetPron4SplittedWord(tagger, i) != 0 ||
      GetPron4MixedCase(pron, result.text, flags, tagger, i, CompoundInSmallLetters) != 0 ||
      GetPron4AposEnding(pron, result.text, flags, tagger) != 0 || G2PAutomata(pron, result.text, flags) != 0) {
    return true;
  }
  result.dict_type = 'E';
  GetPron4SpellOut(pron, result.text, flags);
  return true;
}

}  // namespace

int32_t ProcUserDicWord(EngTaggerStruct* tagger, int32_t* index, const EngTPPWord* words, int32_t count) {
  EtaResultList& results = tagger->results;
  const int32_t i = *index;
  EtaPronResult& result = results.items[i];
  const EngTPPWord* word = WordOf(result, words, count);
  // A word may be split over several results. Just the first of them is handled, so that the given
  // reading and the clitic are not applied twice.
  if (word == nullptr || word->class1 != 'U' || (i >= 1 && results.items[i - 1].word_index == result.word_index)) {
    return 0;
  }
  const std::string_view text = TextView(word->text, kTppTextSize);
  std::string_view clitic;
  std::string_view stem = TextView(result.text);
  // Offset 0 means no clitic. With the text "Bob's", offset 3 and length 2, the clitic is "'s" and
  // the stem is "Bob".
  if (word->clitic_offset > 0 && static_cast<size_t>(word->clitic_offset) < text.size()) {
    const auto offset = static_cast<size_t>(word->clitic_offset);
    // A negative length would turn into a huge size_t and take the rest of the text; clamped to 0
    // it gives an empty clitic.
    clitic = text.substr(offset, static_cast<size_t>(std::max(0, word->clitic_length)));
    stem = stem.substr(0, std::min(stem.size(), offset));
  }
  int32_t last = i;
  if (word->class2 == 'S') {
    char spelled[kEtaTextSize];
    EtaCopy(spelled, kEtaTextSize, stem);
    GetPron4SpellOut(result.pron, spelled, &result.flags);
  } else if (word->class2 == 'Y') {
    // The given reading goes whole into the word's first result; the index then moves to the last
    // result of the same word, so the caller's loop steps past all of them.
    EtaCopy(result.pron, kEtaPronSize, PronView(word->pron, kTppPronSize));
    result.flags |= kPronGiven;
    while (last + 1 < results.count && results.items[last + 1].word_index == result.word_index) ++last;
    *index = last;
  } else {
    return 0;
  }
  if (clitic.empty()) return 1;
  EtaPronResult& target = results.items[last];
  AppendUserClitic(target, clitic, &tagger->cache);
  if (target.pron[0] != 0) target.flags |= kPronByRule;
  return 1;
}

void PronPostprocess(EngTaggerStruct* tagger, const EngTPPWord* words, int32_t count) {
  EtaResultList& results = tagger->results;
  for (int32_t i = 0; i < results.count; ++i) {
    // The flags are overwritten here and later steps add to them with |=, so this line has to come
    // before ProcUserDicWord.
    results.items[i].flags = results.items[i].pron[0] != 0 ? kPronFromDict : 0;
    const int32_t r = ProcUserDicWord(tagger, &i, words, count);
    EtaPronResult& result = results.items[i];
    const EngTPPWord* word = WordOf(result, words, count);
    if (word == nullptr) continue;
    // An existing reading gives way to spelling when the capitals test succeeds; user words and
    // words that bring their own reading are exempt, and a word spelled here skips the word fixes.
    if (r == 0 && result.pron[0] != 0 && word->class1 != 'U' && word->pron[0] == 0 &&
        IsCapitalsAcronym(result.text, &results, i, true) != 0) {
      GetPron4SpellOut(result.pron, result.text, &result.flags);
      continue;
    }
    if (word->pos_list[0] != kTppNoPos && result.pron[0] != 0) continue;
    if (word->class1 != 'U' && word->pron[0] != 0) continue;
    if (r == 0 && !Complete(tagger, &i, words, count, *word)) continue;
    WordFixes(tagger, i, *word);
  }
  // "the" and "de" before a vowel read IY0.
  for (int32_t i = 1; i < results.count; ++i) {
    EtaPronResult& before = results.items[i - 1];
    const uint8_t first = results.items[i].pron[0];
    // The test looks at the phone and not at the letter: "the hour" qualifies, while "the use" has
    // Y first and stays.
    if (IsVowelCode(first) && first != Ph("Y") && IsAnyOf(before.text, {"the", "de"}) && before.pron[0] != 0) {
      // Phone 2 is replaced and the string is cut after it, so DH AH0 becomes DH IY0.
      before.pron[1] = Ph("IY0");
      before.pron[2] = 0;
      before.flags |= kPronByRule;
    }
  }
}

}  // namespace qx::eng
