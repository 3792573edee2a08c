/*
 * Pronounces a word the dictionary lacks by cutting a known ending, looking up the repaired stem
 * and appending the ending's phones. Word supplies the letter tests, candidate stems and look-ups;
 * Analyse tries the endings in a fixed order and leaves the stem's reading in `pron`, where the
 * ending is added in place. GetPronByAnalSuffix wraps this and clears the buffer on failure. The
 * British path adds no phones: it rewrites the spelling and looks up the complete word.
 */
#include "lang/eng/analysis/suffix.h"

#include <cstring>
#include <string_view>

#include "lang/eng/analysis/pron_build.h"
#include "lang/eng/analysis/pron_lookup.h"
#include "lang/eng/analysis/tagger.h"

namespace qx::eng {
namespace {

// The word being analysed with its stems (built within 30 bytes).
class Word {
 public:
  // Keeps the pointer without copying, so the text must be terminated and outlive the object.
  Word(const char* text, BCache* cache) : text_(text), n_(static_cast<int32_t>(std::strlen(text))), cache_(cache) {}
  int32_t n() const { return n_; }
  // An index outside the word reads as '\0', so the rules can test letters without checking bounds
  // themselves.
  char at(int32_t k) const { return k >= 0 && k < n_ ? text_[k] : '\0'; }
  char lower(int32_t k) const { return EtaLower(at(k)); }
  bool vowel(int32_t k) const { return EtaIsVowelLetter(at(k)); }
  bool ends(std::string_view ending) const { return EtaEndsWithI(std::string_view(text_, static_cast<size_t>(n_)), ending); }
  // The first n - k characters.
  std::string_view minus(int32_t k) const { return {text_, static_cast<size_t>(n_ - k)}; }
  // The first m characters followed by a short tail ("y", "e", "ly").
  std::string_view with(int32_t m, std::string_view tail) {
    // The returned view points into scratch_, and the next call overwrites it, so use one before
    // asking for another. For "carries", m = 4 with "y" gives "carry". The caller's length limit
    // keeps the copy within the buffer.
    std::memcpy(scratch_, text_, static_cast<size_t>(m));
    std::memcpy(scratch_ + m, tail.data(), tail.size());
    scratch_[static_cast<size_t>(m) + tail.size()] = '\0';
    return {scratch_, static_cast<size_t>(m) + tail.size()};
  }
  bool stem(uint8_t* pron, std::string_view s) const { return StemLookup(pron, s, cache_); }
  // The verb look-up, then the stem look-up.
  bool verb(uint8_t* pron, std::string_view s) const { return VerbLookup(pron, s, cache_) || StemLookup(pron, s, cache_); }

 private:
  const char* text_;
  int32_t n_;
  BCache* cache_;
  char scratch_[kEtaTextSize + 2] = {};
};

// The doubled-consonant stem condition at the letters a (a vowel), b and c
// (b not a vowel, b and c the same character).
bool Doubled(const Word& w, int32_t a, int32_t b, int32_t c) {
  // In "stopped" (n = 7) the letters at 2, 3 and 4 are "opp", so cutting three characters gives
  // "stop". The two consonants must agree in case too.
  return w.vowel(a) && !w.vowel(b) && w.at(b) == w.at(c);
}
// The "y" stem condition: b not a vowel and c an 'i'.
bool YStem(const Word& w, int32_t b, int32_t c) { return !w.vowel(b) && w.lower(c) == 'i'; }

bool IsSibilant(uint8_t code) {
  return code == Ph("CH") || code == Ph("JH") || code == Ph("S") || code == Ph("SH") || code == Ph("Z") ||
         code == Ph("ZH");
}

// The rules in order; the first whose ending fits decides alone.
bool Analyse(Word& w, uint8_t* pron) {
  // Order matters, because an ending that fits ends the search even when its stem is missing:
  // "liness" must precede "ness", and "ers" must precede the plain "s".
  const int32_t n = w.n();
  if (n >= 9 && w.ends("liness")) {
    // "friendliness": "friendly", else "friend".
    if (w.stem(pron, w.with(n - 6, "ly"))) return AppendPhones(pron, {Ph("N"), Ph("IH0"), Ph("S")});
    return w.stem(pron, w.minus(6)) && AppendPhones(pron, {Ph("L"), Ph("IY0"), Ph("N"), Ph("IH0"), Ph("S")});
  }
  // Seven letters leave at least three for the stem of these four-letter endings.
  if (n >= 7) {
    if (w.ends("ance")) return w.stem(pron, w.minus(4)) && AppendPhones(pron, {Ph("AH0"), Ph("N"), Ph("S")});
    if (w.ends("ness")) {
      // "happiness" fails as "happi"; with 'p' at 3 and 'i' at 4 it is retried as "happy".
      const bool found = w.stem(pron, w.minus(4)) || (YStem(w, n - 6, n - 5) && w.stem(pron, w.with(n - 5, "y")));
      return found && AppendPhones(pron, {Ph("N"), Ph("IH0"), Ph("S")});
    }
    if (w.ends("ment")) return w.stem(pron, w.minus(4)) && AppendPhones(pron, {Ph("M"), Ph("AH0"), Ph("N"), Ph("T")});
    if (w.ends("ship")) return w.stem(pron, w.minus(4)) && AppendPhones(pron, {Ph("SH"), Ph("IH2"), Ph("P")});
    if (w.ends("less")) return w.stem(pron, w.minus(4)) && AppendPhones(pron, {Ph("L"), Ph("IH0"), Ph("S")});
  }
  if (n >= 5 && w.ends("ed")) {
    // The stem with its "e" goes first, so "hoped" is "hope" and not "hop". Words in "eed" match
    // none of the repairs either, and are refused.
    bool found = w.lower(n - 3) != 'e' && (w.verb(pron, w.minus(1)) || w.verb(pron, w.minus(2)));
    if (!found) {
      if (Doubled(w, n - 5, n - 4, n - 3)) {
        found = w.verb(pron, w.minus(3));
      } else if (YStem(w, n - 4, n - 3)) {
        found = w.verb(pron, w.with(n - 3, "y"));
      }
    }
    return found && AppendPastEnding(pron);
  }
  if (n >= 5 && w.ends("er")) {
    bool found = w.lower(n - 3) != 'e' && (w.stem(pron, w.minus(1)) || w.stem(pron, w.minus(2)));
    if (!found) {
      // "bigger" undoes its double consonant to "big", and "happier" below turns back to "happy".
      if (Doubled(w, n - 5, n - 4, n - 3)) {
        found = w.stem(pron, w.minus(3));
      } else if (YStem(w, n - 4, n - 3)) {
        found = w.stem(pron, w.with(n - 3, "y"));
      }
    }
    return found && AppendPhones(pron, {Ph("ER0")});
  }
  if (n >= 6 && w.ends("ers")) {
    // The plural of a listed "er" word needs just Z, as "teachers" from "teacher"; otherwise both
    // endings are removed, with letter positions one further left than for "er".
    if (w.stem(pron, w.minus(1))) return AppendPhones(pron, {Ph("Z")});
    bool found = w.lower(n - 4) != 'e' && (w.stem(pron, w.minus(2)) || w.stem(pron, w.minus(3)));
    if (!found) {
      if (Doubled(w, n - 6, n - 5, n - 4)) {
        found = w.stem(pron, w.minus(4));
      } else if (YStem(w, n - 5, n - 4)) {
        found = w.stem(pron, w.with(n - 4, "y"));
      }
    }
    return found && AppendPhones(pron, {Ph("ER0"), Ph("Z")});
  }
  if (n >= 6 && w.ends("est")) {
    bool found = w.lower(n - 4) != 'e' && (w.stem(pron, w.minus(2)) || w.stem(pron, w.minus(3)));
    if (!found) {
      if (Doubled(w, n - 6, n - 5, n - 4)) {
        found = w.stem(pron, w.minus(4));
      } else if (YStem(w, n - 5, n - 4)) {
        // A "y" stem such as "happy" for "happiest" takes AH0 in the ending, where the other stems
        // take IH0.
        return w.stem(pron, w.with(n - 4, "y")) && AppendPhones(pron, {Ph("AH0"), Ph("S"), Ph("T")});
      }
    }
    return found && AppendPhones(pron, {Ph("IH0"), Ph("S"), Ph("T")});
  }
  if (n >= 6 && w.ends("ing")) {
    bool found;
    // One consonant after a vowel suggests a dropped "e": "making" tries "make" before "mak", and
    // "hoping" finds "hope" before "hop".
    if (w.vowel(n - 5) && !w.vowel(n - 4)) {
      found = w.verb(pron, w.with(n - 3, "e")) || w.verb(pron, w.minus(3));
    } else if (n >= 7 && !w.vowel(n - 7) && Doubled(w, n - 6, n - 5, n - 4)) {
      // The double consonant is tried as it stands first, so "calling" keeps "call", while
      // "running" falls through "runn" to "run".
      found = w.verb(pron, w.minus(3)) || w.verb(pron, w.minus(4));
    } else {
      found = w.verb(pron, w.minus(3));
    }
    return found && AppendPhones(pron, {Ph("IH0"), Ph("NG")});
  }
  if (n >= 6 && w.ends("ist")) return w.stem(pron, w.minus(3)) && AppendPhones(pron, {Ph("IH0"), Ph("S"), Ph("T")});
  if (n >= 6 && w.ends("ful")) return w.stem(pron, w.minus(3)) && AppendPhones(pron, {Ph("F"), Ph("AH0"), Ph("L")});
  if (n >= 5 && w.ends("ly")) {
    const bool found = w.stem(pron, w.minus(2)) || (YStem(w, n - 4, n - 3) && w.stem(pron, w.with(n - 3, "y")));
    if (!found) return false;
    const int32_t length = EtaLength(pron, kEtaPronSize);
    // A final IY0 weakens to AH0 before the ending, as when "happily" is built from "happy".
    if (pron[length - 1] == Ph("IY0")) {
      pron[length - 1] = Ph("AH0");
      return AppendPhones(pron, {Ph("L"), Ph("IY0")});
    }
    // The stem's own L serves for the ending as well, so "really" from "real" gets one L and not
    // two.
    if (pron[length - 1] == Ph("L")) return AppendPhones(pron, {Ph("IY0")});
    return AppendPhones(pron, {Ph("L"), Ph("IY0")});
  }
  if (n >= 5 && w.lower(n - 1) == 's') {
    const char c2 = w.lower(n - 2);
    const char c3 = w.lower(n - 3);
    const char c4 = w.lower(n - 4);
    const bool sxz3 = c3 == 's' || c3 == 'z' || c3 == 'x';
    const bool chsh43 = (c4 == 'c' || c4 == 's') && c3 == 'h';
    const bool chsh32 = (c3 == 'c' || c3 == 's') && c2 == 'h';
    bool found;
    // Here "es" may be the whole ending or an "s" after a final "e". The longer stem goes first:
    // "houses" gives "house", while "boxes" fails as "boxe" and gives "box".
    if (c2 == 'e' && (sxz3 || chsh43 || (!w.vowel(n - 4) && c3 == 'o'))) {
      found = w.stem(pron, w.minus(1)) || w.stem(pron, w.minus(2));
    } else if (!w.vowel(n - 4) && c3 == 'i' && c2 == 'e') {
      // "cities" gives "cit" plus "y".
      found = w.stem(pron, w.with(n - 3, "y"));
    } else if (c2 != 's' && c2 != 'z' && c2 != 'x' && !chsh32 && (w.vowel(n - 3) || c2 != 'o')) {
      found = w.stem(pron, w.minus(1)) || (c2 == 'e' && w.stem(pron, w.minus(2)));
    } else if (!w.vowel(n - 3) && c2 == 'o') {
      // A consonant and "o" before the "s", as in "pianos", loses only the "s".
      found = w.stem(pron, w.minus(1));
    } else {
      found = w.stem(pron, w.minus(1));
      // "glass" is no plural of "glas".
      if (found && IsSibilant(LastPhone(pron))) return false;
    }
    return found && AppendPluralEnding(pron);
  }
  return false;
}

}  // namespace

int32_t GetPronByAnalSuffix(uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger) {
  pron[0] = 0;
  if (word == nullptr || std::strlen(word) > static_cast<size_t>(kEtaMaxTextLength)) return 0;
  Word w(word, tagger != nullptr ? &tagger->cache : nullptr);
  if (!Analyse(w, pron)) {
    // A look-up may have filled `pron` before the rule was refused, so it is emptied again.
    pron[0] = 0;
    return 0;
  }
  *flags |= kPronByRule;
  return 1;
}

int32_t GetPronByAnalBritishSuffix(uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger) {
  pron[0] = 0;
  if (word == nullptr) return 0;
  struct Spelling {
    std::string_view ending;
    int32_t min_length;
    std::string_view replacement;
  };
  // Each minimum is the ending's length plus one, so at least one character must precede it. No
  // ending is the tail of another, so at most one row fits a word.
  static constexpr Spelling kSpellings[] = {
      {"isations", 9, "izations"}, {"isation", 8, "ization"}, {"isingly", 8, "izingly"},
      {"isably", 7, "izably"},     {"isable", 7, "izable"},   {"ising", 6, "izing"},
      {"ised", 5, "ized"},         {"ises", 5, "izes"},       {"ise", 4, "ize"},
  };
  const std::string_view w(word);
  for (const Spelling& spelling : kSpellings) {
    if (static_cast<int32_t>(w.size()) < spelling.min_length || !EtaEndsWithI(w, spelling.ending)) continue;
    char text[kEtaTextSize];
    const size_t stem = w.size() - spelling.ending.size();
    // Both spellings have the same length, so this bounds the word itself, and it must come before
    // the copies into `text`.
    if (stem + spelling.replacement.size() > static_cast<size_t>(kEtaMaxTextLength)) return 0;
    std::memcpy(text, word, stem);
    std::memcpy(text + stem, spelling.replacement.data(), spelling.replacement.size());
    text[stem + spelling.replacement.size()] = '\0';
    // "realised" becomes "real" plus "ized", and "realized" must itself be found; otherwise the
    // word is refused with no other row tried.
    if (!StemLookup(pron, text, tagger != nullptr ? &tagger->cache : nullptr)) return 0;
    *flags |= kPronFromDict | kPronByRule;
    return 1;
  }
  return 0;
}

}  // namespace qx::eng
