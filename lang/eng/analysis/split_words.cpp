/*
 * Builds the phone codes of words that are read in pieces: a clitic after its host, a word with an
 * apostrophe ending, and a chain joined by hyphens or points. Dictionary readings generally come
 * before the rules, and letter-by-letter spelling is the last resort. The string readers work in
 * local buffers and write the caller's buffer once a reading is complete. GetPron4LinkedWord and
 * GetPron4AposSuffix call each other, which ends because each hands over a strictly shorter text.
 * GetPron4SplittedWord works on the tagger's result list, and its clitic path needs the part
 * before to be pronounced already, so parts go from left to right.
 */
#include "lang/eng/analysis/split_words.h"

#include <cstring>
#include <string_view>

#include "lang/eng/analysis/atmt.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/analysis/pron_build.h"
#include "lang/eng/analysis/pron_lookup.h"
#include "lang/eng/analysis/spell_out.h"
#include "lang/eng/analysis/suffix.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {
namespace {

// A linked word stops before the piece that would pass this many codes.
constexpr int32_t kLinkedWordMaxCodes = 62;

// The comparison is exact, so listing "n't" and "N'T" accepts those two spellings but not "N't".
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> set) {
  for (const std::string_view member : set) {
    if (text == member) return true;
  }
  return false;
}

BCache* CacheOf(EngTaggerStruct* tagger) { return tagger != nullptr ? &tagger->cache : nullptr; }

// The phones of a clitic after `before`, written to `out`; false for a text
// that is no clitic of the table.
bool CliticPhones(uint8_t* out, std::string_view clitic, const uint8_t* before, std::string_view previous_word) {
  uint8_t work[kEtaPronSize];
  // The ending is appended to a copy of the part before, so that its last sound can steer the
  // choice of phones. `base` marks where that part ends, and the codes from there on are the
  // clitic's own.
  const int32_t base = EtaCopy(work, kEtaPronSize, PronView(before));
  bool fits;
  if (EtaEqualsI(clitic, "'s")) {
    fits = AppendPluralEnding(work);
  } else if (IsOneOf(clitic, {"n't", "N'T"})) {
    fits = AppendCliticEnding(work, Ph("N"), true) && AppendPhones(work, {Ph("T")});
  } else if (IsOneOf(clitic, {"'ve", "'VE"})) {
    fits = AppendCliticEnding(work, Ph("V"), false);
  } else if (IsOneOf(clitic, {"'em", "'EM"})) {
    fits = AppendPhones(work, {Ph("AH0"), Ph("M")});
  } else if (IsOneOf(clitic, {"'re", "'RE"})) {
    // After a vowel a bare R is enough, as in "they're"; after a consonant, as in "what're", the
    // ending needs a syllable of its own.
    fits = IsVowelCode(LastPhone(work)) ? AppendPhones(work, {Ph("R")}) : AppendPhones(work, {Ph("ER0")});
  } else if (IsOneOf(clitic, {"'ll", "'LL"})) {
    fits = AppendCliticEnding(work, Ph("L"), true);
  } else if (EtaEqualsI(clitic, "'d")) {
    char word[kEtaTextSize];
    EtaCopy(word, kEtaTextSize, previous_word);
    // After a word of either table "'d" is a contracted verb and gets the clitic ending; after
    // other words it is read like a past "ed".
    const bool pronoun =
        BinSearchStrTable(ETA_WC_SUBJECTIVE_PRONOUN_TBL, word, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN, 'I') >= 0 ||
        BinSearchStrTable(ETA_WC_WH_CONJ_TBL, word, ETA_WC_WH_CONJ_TBLLEN, 'I') >= 0;
    fits = pronoun ? AppendCliticEnding(work, Ph("D"), true) : AppendPastEnding(work);
  } else if (EtaEqualsI(clitic, "'m")) {
    fits = AppendCliticEnding(work, Ph("M"), false);
  } else {
    return false;
  }
  // On failure `out` has not been touched, and the caller must not read it.
  if (!fits) return false;
  EtaCopy(out, kEtaPronSize, PronView(work).substr(static_cast<size_t>(base)));
  return true;
}

// The phones of an apostrophe suffix appended to the stem's pronunciation.
bool AppendAposSuffix(uint8_t* pron, std::string_view suffix) {
  if (EtaEqualsI(suffix, "'n")) return AppendCliticEnding(pron, Ph("N"), true);
  if (EtaEqualsI(suffix, "'ee")) return AppendPhones(pron, {Ph("IY0")});
  if (EtaEqualsI(suffix, "'er")) return AppendPhones(pron, {Ph("ER0")});
  // What remains is "'ers", because the suffix passed in comes from FindAposSuffix.
  return AppendPhones(pron, {Ph("ER0"), Ph("Z")});
}

// The suffix "'n", "'ee", "'er" or "'ers" that ends the word (its first
// occurrence, lower case first), or an empty view.
std::string_view FindAposSuffix(std::string_view w) {
  auto ends_with_first = [&](std::string_view lower, std::string_view upper) {
    // The upper-case form is searched only when the lower-case one is absent. The match must also
    // reach the end: in "lov'ee" it starts at 3, and 3 + 3 is the length 6.
    size_t at = w.find(lower);
    if (at == std::string_view::npos) at = w.find(upper);
    return at != std::string_view::npos && at + lower.size() == w.size();
  };
  const size_t n = w.size();
  // The minimum lengths leave at least one character for the stem, so a bare "'n" of length 2
  // gives the empty view.
  if (n >= 3 && ends_with_first("'n", "'N")) return w.substr(n - 2);
  if (n >= 4 && (ends_with_first("'ee", "'EE") || ends_with_first("'er", "'ER"))) return w.substr(n - 3);
  if (n >= 5 && ends_with_first("'ers", "'ERS")) return w.substr(n - 4);
  return {};
}

bool HasLowerLetter(std::string_view text) {
  for (const char c : text) {
    if (EtaIsLower(c)) return true;
  }
  return false;
}

}  // namespace

// A null or empty text counts as one piece; "state-of-the-art" has three hyphens and gives 4.
int32_t GetWordSplitCnt(const char* text) {
  int32_t count = 1;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) count += *p == '-' ? 1 : 0;
  return count;
}

int32_t GetPron4SplittedWord(EngTaggerStruct* tagger, int32_t index) {
  EtaResultList& results = tagger->results;
  if (index < 1 || index >= results.count) return 0;
  EtaPronResult& result = results.items[index];
  // Parts of one word share a word_index; a result that differs from its predecessor starts a word
  // and has no host to lean on.
  if (results.items[index - 1].word_index != result.word_index) return 0;
  const std::string_view text = TextView(result.text);
  if (text.empty() || IsOneOf(text, {",", ".", "!", "?"})) return 0;

  int32_t first = index;
  while (first > 0 && results.items[first - 1].word_index == result.word_index) --first;
  char joined[kEtaTextSize] = {};
  int32_t length = 0;
  // Only the parts up to `index` are joined, so "could" and "n't" become "couldn't" while later
  // parts stay out.
  for (int32_t k = first; k <= index; ++k) {
    length += EtaCopy(joined + length, kEtaTextSize - length, TextView(results.items[k].text));
  }
  uint8_t whole[kEtaPronSize];
  if (StemLookup(whole, std::string_view(joined, static_cast<size_t>(length)), &tagger->cache)) {
    // The first part carries the whole reading and the others are emptied, otherwise the clitic
    // would be spoken twice.
    EtaCopy(results.items[first].pron, kEtaPronSize, PronView(whole));
    for (int32_t k = first; k <= index; ++k) {
      if (k > first) results.items[k].pron[0] = 0;
      results.items[k].flags |= kPronByRule;
    }
    return 1;
  }
  const EtaPronResult& before = results.items[index - 1];
  uint8_t phones[kEtaPronSize];
  // The clitic is fitted to before.pron, so that part's reading must be final by now.
  if (!CliticPhones(phones, text, before.pron, TextView(before.text))) {
    result.pron[0] = 0;
    return 0;
  }
  EtaCopy(result.pron, kEtaPronSize, PronView(phones));
  result.flags |= kPronByRule;
  return 1;
}

int32_t GetPron4AposEnding(uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger) {
  const std::string_view w = word != nullptr ? std::string_view(word) : std::string_view();
  if (w.empty() || w.back() != '\'' || w.size() > static_cast<size_t>(kEtaMaxTextLength)) return 0;
  const size_t n = w.size();
  BCache* cache = CacheOf(tagger);
  char text[kEtaTextSize];
  uint8_t reading[kEtaPronSize];
  if (n >= 4 && EtaEndsWithI(w, "in'")) {
    // "goin'" is "going" with its NG read N.
    EtaCopy(text, kEtaTextSize, w);
    // The apostrophe at n - 1 becomes the missing letter, in the case of the letter before it:
    // "goin'" gives "going" and "GOIN'" gives "GOING".
    text[n - 1] = EtaIsUpper(w[n - 2]) ? 'G' : 'g';
    if (StemLookup(reading, text, cache)) {
      const int32_t length = EtaLength(reading, kEtaPronSize);
      if (reading[length - 1] == Ph("NG")) reading[length - 1] = Ph("N");
      EtaCopy(pron, kEtaPronSize, PronView(reading));
      *flags |= kPronFromDict | kPronByRule;
      return 1;
    }
  }
  // Without an "in'" reading the apostrophe is simply dropped, so "dogs'" is looked up as "dogs".
  EtaCopy(text, kEtaTextSize, w.substr(0, n - 1));
  if (StemLookup(reading, text, cache)) {
    EtaCopy(pron, kEtaPronSize, PronView(reading));
    *flags |= kPronFromDict | kPronByRule;
    return 1;
  }
  if (G2PAutomata(reading, text, flags) != 0) {
    EtaCopy(pron, kEtaPronSize, PronView(reading));
    *flags |= kPronByRule;
    return 1;
  }
  if (GetPron4SpellOut(reading, text, flags) > 0) {
    EtaCopy(pron, kEtaPronSize, PronView(reading));
    *flags |= kPronByRule | kPronFromDict;
    return 1;
  }
  return 0;
}

int32_t GetPron4AposSuffix(uint8_t* pron, const char* word, int32_t hyphen, uint16_t* flags, EngTaggerStruct* tagger,
                           int32_t index) {
  const std::string_view w = word != nullptr ? std::string_view(word) : std::string_view();
  const std::string_view suffix = FindAposSuffix(w);
  if (suffix.empty()) {
    // A reading already in `pron` stands, so the buffer must hold a terminated string on entry.
    // GetPron4LinkedWord arrives with an empty one, which returns 0 and lets its chain go on.
    if (pron[0] != 0) {
      *flags |= kPronByRule;
      return 1;
    }
    return 0;
  }
  if (w.size() > static_cast<size_t>(kEtaMaxTextLength)) return 0;
  char stem[kEtaTextSize];
  EtaCopy(stem, kEtaTextSize, w.substr(0, w.size() - suffix.size()));
  BCache* cache = CacheOf(tagger);
  const EtaResultList* results = tagger != nullptr ? &tagger->results : nullptr;
  TaggerDicData value;
  LookupTaggerDic(stem, &value, cache);

  // The stem's reading: spelled, from the dictionary, or by the rules.
  uint8_t reading[kEtaPronSize] = {};
  // The spelling test comes before the dictionary's own reading, since an entry of type 'A' or 'E'
  // may have a pronunciation and still have to be spelled.
  if ((value.type == 'A' || value.type == 'E') && IsSpellOutTarget(stem, results, index, &value, 1) != 0) {
    GetPron4SpellOut(reading, stem, flags);
  } else if (value.count >= 1 && value.prons[0][0] != 0) {
    EtaCopy(reading, kEtaPronSize, PronView(value.prons[0]));
    *flags |= kPronFromDict;
  } else if (GetPron4LinkedWord(reading, stem, hyphen, flags, tagger, index) == 0 &&
             GetPronByAnalSuffix(reading, stem, flags, tagger) == 0 && G2PAutomata(reading, stem, flags) == 0) {
    // Letters are the last resort, reached when the linked-word, suffix and automaton readings
    // have all returned 0.
    GetPron4SpellOut(reading, stem, flags);
  }
  // `pron` is written only after the suffix has fitted, so a failure leaves its old content.
  if (reading[0] == 0 || !AppendAposSuffix(reading, suffix)) return 0;
  EtaCopy(pron, kEtaPronSize, PronView(reading));
  *flags |= kPronByRule;
  return 1;
}

int32_t GetPron4LinkedWord(uint8_t* pron, const char* word, int32_t hyphen, uint16_t* flags,
                           EngTaggerStruct* tagger, int32_t index) {
  const std::string_view w = word != nullptr ? std::string_view(word) : std::string_view();
  if (w.empty() || w.size() > static_cast<size_t>(kEtaMaxTextLength)) return 0;
  size_t separator = w.find('-');
  if (separator == std::string_view::npos) separator = w.find('.');
  // Only the first separator is checked, a hyphen before a point. "e.g." passes because its first
  // point is at 1, not at the last position 3.
  if (separator == std::string_view::npos || separator == 0 || separator == w.size() - 1) return 0;
  BCache* cache = CacheOf(tagger);

  uint8_t out[kEtaPronSize] = {};
  int32_t total = 0;
  bool article = false;
  size_t start = 0;
  // The bound is inclusive, so a trailing separator yields one empty piece, which adds no phones.
  // For "e.g." that is the pass with start 4; start then becomes 5 and the loop ends.
  for (int32_t k = 0; start <= w.size(); ++k) {
    const size_t end = std::min(w.find_first_of("-.", start), w.size());
    const std::string_view piece = w.substr(start, end - start);
    const char before = start > 0 ? w[start - 1] : '\0';
    const char after = end < w.size() ? w[end] : '\0';
    char text[kEtaTextSize];
    EtaCopy(text, kEtaTextSize, piece);
    uint8_t reading[kEtaPronSize] = {};
    if (piece.size() == 1) {
      // A single "a" between hyphens, as in "two-a-day", is the article and not the letter name.
      // As the first piece it needs the caller's `hyphen` in place of the one before it.
      const bool article_a = (piece[0] == 'a' || piece[0] == 'A') && after == '-' &&
                             ((k == 0 && hyphen == 1) || (k >= 1 && before == '-'));
      if (article_a) {
        reading[0] = Ph(EnglishPhones().article_vowel);
        reading[1] = 0;
      } else {
        GetPron4SpellOut(reading, text, flags);
      }
      article = false;
    } else if (!piece.empty()) {
      // The piece's own "after a hyphen" state is passed down; the first piece inherits it from
      // the word before.
      const int32_t h = k == 0 ? hyphen : (before == '-' ? 1 : 0);
      // Listed words are spelled only without lower-case letters, so an ordinary word that shares
      // their letters keeps its normal reading.
      if (IsInSpellOutList(text, 0, cache) != 0 && !HasLowerLetter(piece)) {
        GetPron4SpellOut(reading, text, flags);
      } else if (StemLookup(reading, text, cache)) {
        *flags |= kPronFromDict;
      } else if (GetPronByAnalSuffix(reading, text, flags, tagger) == 0 &&
                 GetPron4AposEnding(reading, text, flags, tagger) == 0 &&
                 GetPron4AposSuffix(reading, text, h, flags, tagger, index) == 0 &&
                 GetPron4MixedCase(reading, text, flags, tagger, index) == 0 &&
                 G2PAutomata(reading, text, flags) == 0) {
        GetPron4SpellOut(reading, text, flags);
      }
      // "the" and "de" before a vowel read IY0.
      if (article && total > 0 && IsVowelCode(reading[0]) && reading[0] != Ph("Y")) out[total - 1] = Ph("IY0");
      // Remembered for the next piece: in "state-of-the-art" a vowel at the start of "art" changes
      // the last code of "the", which is already in `out`. "de" counts only from the second piece
      // on.
      article = EtaEqualsI(piece, "the") || (k >= 1 && EtaEqualsI(piece, "de"));
    }
    const int32_t length = EtaLength(reading, kEtaPronSize);
    if (length > 0) {
      // Stops at a whole piece and keeps what was read so far. The break is not in the sum: with
      // total 30 and length 32 the test sees 62 and passes, and total becomes 63, leaving index 63
      // for the terminator.
      if (total + length > kLinkedWordMaxCodes) break;
      if (total > 0) out[total++] = EnglishPhones().word_break;
      std::memcpy(out + total, reading, static_cast<size_t>(length));
      total += length;
    }
    start = end + 1;
  }
  // With no piece read, `pron` stays untouched and the caller can try another way.
  if (total == 0) return 0;
  out[total] = 0;
  std::memcpy(pron, out, static_cast<size_t>(total) + 1);
  *flags |= kPronByRule;
  return 1;
}

}  // namespace qx::eng
