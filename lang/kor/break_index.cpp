// Korean break-index prediction.
#include "lang/kor/break_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/dict/cart_tree.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/front_end.h"
#include "lang/kor/kor_words.h"
#include "lang/kor/phone_codes.h"

namespace qx::kor {

namespace {

// Tag indexes.
constexpr int T(std::string_view name) { return TagNameIndex(name); }
// Tag indexes, fixed at compile time so the rules compare plain integers with what TagIndex
// returns. They are not the tag characters stored in a word; adding '0' to an index gives the
// character.
constexpr int kSc = T("sc"), kSe = T("se"), kSq = T("sq"), kSu = T("su"), kFw = T("fw"), kNb = T("nb"),
              kNc = T("nc"), kNa = T("na"), kNs = T("ns"), kNr = T("nr"), kNu = T("nu"), kNd = T("nd"),
              kNn = T("nn"), kVb = T("vb"), kVj = T("vj"), kVx = T("vx"), kDn = T("dn"), kDm = T("dm"),
              kDi = T("di"), kDu = T("du"), kAd = T("ad"), kIt = T("it"), kPs = T("ps"), kPd = T("pd"),
              kPa = T("pa"), kPt = T("pt"), kPx = T("px"), kEc = T("ec"), kEx = T("ex"), kEd = T("ed"),
              kEn = T("en"), kEf = T("ef"), kXn = T("xn"), kXv = T("xv"), kXj = T("xj"), kXa = T("xa");

// Predict_BreakIndex counts two units for each phone that WordPhones reports, so a phrase reaches
// this limit at half as many phones.
constexpr int kPhraseLimit = kMaxPhrasePhones;

// These take tag indexes (T() above), not the tag characters of tag_set.h's
// IsNoun and IsNumber: named apart, so that a call to those never resolves here
// when sources are compiled together.
bool IsNounIndex(int tag) {
  return tag == kNb || tag == kNc || tag == kNa || tag == kNs || tag == kNr || tag == kNu || tag == kNd ||
         tag == T("np") || tag == T("nm") || tag == kXn;
}
// A range test: it holds only while the tag set keeps the determiner tags side by side from dn to
// du. The -1 of a missing tag falls outside it.
bool IsDeterminer(int tag) { return tag >= kDn && tag <= kDu; }
bool IsNumberIndex(int tag) { return tag == kNb || tag == kNn; }
bool IsVerbal(int tag) { return tag == kVb || tag == kVj; }
// The tags that can lead into a dependent noun. Rule 3 tests them on the word before such a noun,
// or on the morpheme before it inside one word.
bool Before(int tag) { return tag == kDn || tag == kDm || tag == kDi || tag == kDu || tag == kPd || tag == kEd || tag == kNa || tag == kNs; }

// forced joints by the flag classes of the bytes around a joint.
constexpr std::array<std::array<uint8_t, 12>, 12> pcForcedBreakFlag = {{
    {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 1, 1, 0, 0, 1, 1, 1, 0, 1, 0},
    {0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0},
}};

// A word as the rules see it.
struct WordView {
  // Borrowed, so the sentence's words must outlive the view. A default view holds null and must
  // not be asked anything but through entries already filled.
  const SynthWord* word;
  int count() const { return word->morpheme_count; }
  // A position outside the word gives -1 and not a read past the array, so a word without
  // morphemes has -1 as both first and last tag.
  int tag(int m) const { return m >= 0 && m < count() ? TagIndex(word->tags[m]) : -1; }
  int first_tag() const { return tag(0); }
  int last_tag() const { return tag(count() - 1); }
  std::string_view morpheme(int m) const {
    return m >= 0 && m < count() && word->morphemes[m] != nullptr ? std::string_view(word->morphemes[m]) : std::string_view();
  }
  std::string_view first() const { return morpheme(0); }
  std::string_view last() const { return morpheme(count() - 1); }
  std::string_view text() const { return word->text != nullptr ? std::string_view(word->text) : std::string_view(); }
  int bytes() const { return static_cast<int>(text().size()); }
};

// A Hangul syllable takes two bytes here, so this is the last syllable of Hangul text. Anything
// shorter than two bytes comes back whole.
std::string_view LastSyllable(std::string_view text) { return text.size() >= 2 ? text.substr(text.size() - 2) : text; }

// Binary search: each list passed in must be sorted by byte value, or entries that are present go
// unfound without any error.
bool Listed(std::string_view text, const auto& list) { return std::binary_search(list.begin(), list.end(), text); }

// f0 and f1 (with the sc skip) of a word.
int FirstFeature(const WordView& w) {
  // A noun turned into a verb or adjective by its suffix counts as that verb or adjective: na + xv
  // reads as vb, ns + xj as vj. The rules for verbal words then apply to it.
  int tag = w.first_tag();
  if (w.count() >= 2) {
    if (tag == kNa && w.tag(1) == kXv) tag = kVb;
    if (tag == kNs && w.tag(1) == kXj) tag = kVj;
  }
  return tag;
}
bool IsVerbStem(int tag) {
  return tag == kVb || tag == kVj || tag == kVx || tag == T("ep") || tag == kXv || tag == kXj;
}
bool IsParticle(int tag) { return tag >= kPs && tag <= T("pc"); }

int LastFeature(const WordView& w, bool* skipped) {
  int last = w.count() - 1;
  int tag = w.tag(last);
  *skipped = false;
  // A closing sc is looked through, so the rules see the real last morpheme: nc + sc gives nc with
  // skipped set. A word that is nothing but sc keeps sc, with skipped false.
  if (tag == kSc && w.count() >= 2) {
    tag = w.tag(--last);
    *skipped = true;
  }
  // No particle follows a verb stem: a particle there read from an
  // adnominal ending's form (가는 as 가/vb + 는/pt) is that ending, and the
  // word modifies the next one.
  if (IsParticle(tag) && last >= 1 && IsVerbStem(w.tag(last - 1)) && Listed(w.morpheme(last), words::kAdnominalForms)) {
    tag = kEd;
  }
  return tag;
}

bool IsDependent(std::string_view text, int tag) {
  // CheckNDNoun takes a tag character, so the index is turned back into one. The -1 of a missing
  // tag is stopped first, since it would become a character as well.
  return tag >= 0 && CheckNDNoun(text, static_cast<char>('0' + tag)) == 2;
}

// The touching-word rules: the class of the joint after word w.
int TouchingClass(const WordView* words, int w, int n) {
  // For words with no gap between them, which bypass the tree and the numbered rules. The tests
  // run in order of strength: a closing sc gives a major break before any minor one is considered.
  const WordView& word = words[w];
  if (word.last_tag() == kSc) return 2;
  if (word.word->exception_class == 8) return 1;
  if (IsNumberIndex(word.last_tag()) && Listed(LastSyllable(word.last()), words::kCountingSyllables)) return 1;
  // Four number words sharing one end position are split two and two: the minor break falls after
  // the kBaek word, between the kCheon word before it and the kSip word after it. The bounds on w
  // keep w - 1 and w + 2 inside the sentence.
  if (IsNumberIndex(word.last_tag()) && w > 0 && w < n - 2 && LastSyllable(word.last()) == words::kBaek &&
      IsNumberIndex(words[w - 1].last_tag()) && IsNumberIndex(words[w + 1].last_tag()) && IsNumberIndex(words[w + 2].first_tag()) &&
      words[w - 1].word->end == word.word->end && words[w + 1].word->end == word.word->end &&
      words[w + 2].word->end == word.word->end && LastSyllable(words[w - 1].last()) == words::kCheon &&
      LastSyllable(words[w + 1].last()) == words::kSip) {
    return 1;
  }
  return 0;
}

// A major break that no comma asks for pauses between two phrases of a
// breath each: one that would leave fewer than kShortestPhraseBytes of text
// before it (since the last major break) or after it (up to the next one or
// the sentence's end) is spoken as a minor one. Read aloud, a short sentence
// is not cut: espeak-ng, whose speech the voices are made of, reads on
// through such sentences, and the phrase-final units cut short phrases.
constexpr int kShortestPhraseBytes = 20;  // ten Hangul syllables

// Works left to right and changes classes in place. With words of 12, 10 and 30 bytes and classes
// 2, 2, 3, the first break has only 12 bytes before it and becomes 1; the second then has 22
// before and 30 after, and stays.
void KeepShortPhrasesWhole(const WordView* words, int n, int32_t* classes) {
  int before = 0;  // bytes since the last major break
  for (int w = 0; w + 1 < n; ++w) {
    before += words[w].bytes();
    if (classes[w] < 2) continue;
    // Only class 2 without a closing sc can be weakened. A comma's break and class 3 stay whatever
    // the lengths, and start the count afresh.
    if (classes[w] == 2 && words[w].last_tag() != kSc) {
      int after = 0;
      // Breaks further on still have their first class here, so the text after is measured up to a
      // break that may itself be weakened later.
      for (int k = w + 1; k < n; ++k) {
        after += words[k].bytes();
        if (classes[k] >= 2) break;
      }
      if (before < kShortestPhraseBytes || after < kShortestPhraseBytes) {
        classes[w] = 1;
        // Skips the reset below: a weakened break no longer ends a phrase, so its bytes go on
        // counting towards the next one.
        continue;
      }
    }
    before = 0;
  }
}

}  // namespace

// The row is the class of the left word's last code, the column that of the right word's first:
// (0, 6) gives 1, (0, 0) gives 0. A class of 12 or more has no row or column and gives 0.
uint8_t ForcedBreakFlag(uint8_t last_class, uint8_t first_class) {
  return last_class < 12 && first_class < 12 ? pcForcedBreakFlag[last_class][first_class] : 0;
}

int32_t LoadBIDict(CommonTIB* common, const char* path) {
  if (common == nullptr || path == nullptr) return -1;
  // read_tbm is handed a writable buffer, hence the copy of the path. The feature count passed
  // with it must agree with the array ParseBreakIndex_CART fills.
  std::string name(path);
  return read_tbm(&common->bi_tree, name.data(), kBreakFeatureCount) != 0 ? 1 : -1;
}

void FreeBIDict(CartTree* tree) {
  if (tree != nullptr) free_tree(tree);
}

// The tag is the character of the morpheme before the ending, and matters only for kGo, which
// breaks after pp. Other endings are judged by their last syllable first, then as a whole; a '\0'
// tag means nothing precedes.
int32_t IsBreakEomi(std::string_view ending, char tag) {
  if (ending == words::kGo && tag == '0' + T("pp")) return 1;
  if (Listed(LastSyllable(ending), words::kBreakEomiLast)) return 1;
  return Listed(ending, words::kBreakEomiWhole) ? 1 : 0;
}

// Each side of a pair is a blank-separated list, so any left morpheme of a pair goes with any
// right one of the same pair. The blanks around the search text stop a morpheme from matching
// inside a longer one.
int32_t CheckIdiom(std::string_view left, std::string_view right) {
  // An empty morpheme would be framed as two blanks, which is no entry, so it is turned away here.
  if (left.empty() || right.empty()) return 0;
  // Each morpheme framed by one blank on each side, as the lists hold them.
  const auto framed = [](std::string_view morpheme) {
    std::string text(1, ' ');
    text.append(morpheme);
    text.push_back(' ');
    return text;
  };
  const std::string l = framed(left);
  const std::string r = framed(right);
  for (const words::IdiomPair& pair : words::kIdioms) {
    if (pair.left.find(l) != std::string_view::npos && pair.right.find(r) != std::string_view::npos) return 1;
  }
  return 0;
}

int32_t CheckOneSNDNoun(std::string_view text) { return Listed(text, words::kOneSyllableNouns) ? 1 : 0; }
int32_t CheckTimeNext(std::string_view text) { return Listed(text, words::kTimeFollowers) ? 1 : 0; }

// The rank is what rule 3 compares between two neighbouring time nouns; 0 means the text is not
// listed. The lookup needs kTimeNouns sorted by text.
int32_t CheckTimeNoun(std::string_view text) {
  const auto* it = std::lower_bound(words::kTimeNouns.begin(), words::kTimeNouns.end(), text,
                                    [](const words::RankedWord& w, std::string_view t) { return w.text < t; });
  return it != words::kTimeNouns.end() && it->text == text ? it->rank : 0;
}

int32_t CheckNDNoun(std::string_view text, char tag) {
  const int index = TagIndex(tag);
  if (index < 0) return -1;
  // One text may be listed under several tags, so the search starts at its first entry and walks
  // the run of equal texts until the tag fits. The result is 2 for a match and -1 otherwise, not a
  // truth value.
  for (auto it = std::lower_bound(words::kDependentNouns.begin(), words::kDependentNouns.end(), text,
                                  [](const words::TaggedWord& w, std::string_view t) { return w.text < t; });
       it != words::kDependentNouns.end() && it->text == text; ++it) {
    if (it->tag == posTags[static_cast<size_t>(index)]) return 2;
  }
  return -1;
}

// Searches backwards through low to high - 1, so the last 1 wins: values 0, 1, 0, 1, 0 over 0 to 5
// give 3. Without a 1 the result is high - 1, which lies below low when the range is empty.
int32_t FindBreak_By_UnitNum(const int32_t* values, int32_t low, int32_t high) {
  for (int32_t i = high - 1; i >= low; --i) {
    if (values[i] == 1) return i;
  }
  return high - 1;
}

int32_t CheckBreak1Context(uint8_t final, uint8_t initial) {
  return initial == 7 && (final == 'B' || final == 'H' || final == 'S') ? 1 : 0;
}

// Writes one class per word, 0 none, 1 minor, 2 major, 3 sentence end, so classes needs room for
// the whole sentence. The tree proposes and the numbered rules then overrule it in order, later
// ones winning. Without a sentence, classes is left as it was.
int32_t ParseBreakIndex_CART(FixedTIB* voice, VariableTIB* call, int32_t* classes) {
  SynthSentence* sentence = KorSentence(call);
  if (sentence == nullptr || classes == nullptr) return 1;
  const int n = SentenceWords(*sentence);
  // Without a loaded tree each joint starts from class 0 and the rules alone decide.
  const CartTree* tree = voice != nullptr && voice->common != nullptr ? &voice->common->bi_tree : nullptr;
  std::array<WordView, kMaxWords> words{};
  int total_bytes = 0;
  for (int w = 0; w < n; ++w) {
    words[w] = WordView{&sentence->words[w]};
    total_bytes += words[w].bytes();
  }
  std::array<bool, kMaxWords> fixed{};
  int last_dependent = -1;
  bool idiom = false;
  // Text and words since the last major break, both fed to the tree. They restart whenever a joint
  // gets class 2, and are not corrected if that joint is weakened afterwards.
  int since_bytes = 0;
  int since_words = 0;
  for (int w = 0; w < n; ++w) {
    const WordView& word = words[w];
    since_bytes += word.bytes();
    ++since_words;
    // The last word has no joint after it; leaving here also keeps the reads of words[w + 1] below
    // in range.
    if (w == n - 1) {
      classes[w] = 3;
      break;
    }
    const WordView& next = words[w + 1];
    // Touching words: an end of 9 with a next start of 10 is decided here, a start of 11 goes on
    // to the tree. The idiom and last_dependent states pass through unchanged.
    if (word.word->end >= next.word->start - 1) {
      classes[w] = TouchingClass(words.data(), w, n);
      if (classes[w] == 2) since_bytes = since_words = 0;
      continue;
    }
    bool skipped = false;
    bool next_skipped = false;
    const int f1 = LastFeature(word, &skipped);
    const int f2 = FirstFeature(next);
    const int f3 = LastFeature(next, &next_skipped);
    const bool f4 = skipped;
    // Distance to the next word that ends in a comma, or to the last word if there is none. With
    // five words and w = 1 it is 3, or 2 if word 3 ends in sc.
    int f7 = n - w - 1;
    for (int k = w + 1; k < n; ++k) {
      if (words[k].last_tag() == kSc) {
        f7 = k - w;
        break;
      }
    }
    // The tree picks features by position, so their order must not change. The sixth is the place
    // in the sentence in eighths: w = 3 of 10 words gives 24 / 10 = 2.
    const int16_t features[kBreakFeatureCount] = {
        static_cast<int16_t>(FirstFeature(word)), static_cast<int16_t>(f1), static_cast<int16_t>(f2),
        static_cast<int16_t>(f3), static_cast<int16_t>(f4), static_cast<int16_t>(8 * w / n),
        static_cast<int16_t>(w), static_cast<int16_t>(f7), static_cast<int16_t>(total_bytes),
        static_cast<int16_t>(n), static_cast<int16_t>(since_bytes), static_cast<int16_t>(since_words)};
    int c = tree != nullptr && tree->leaves != nullptr ? static_cast<int16_t>(tbm_output(tree, features)) : 0;
    bool fixes = false;
    // Besides setting the class, fix keeps rule 5 from touching it. A plain assignment to c leaves
    // rule 5 free to act; the rules after it may overrule either kind.
    const auto fix = [&](int value) {
      c = value;
      fixes = true;
    };
    // The flag comes from the joint before: this word closed an idiom. If it ends as an adverb and
    // no verb follows, the idiom stands apart with a major break.
    if (idiom && f1 == kAd && !IsVerbal(f2)) {
      idiom = false;
      c = 2;
    }
    const int pair_bytes = word.bytes() + next.bytes();
    const bool one_syllable = word.bytes() == 2;
    // 1, 2.
    if ((f1 == kNb || f1 == kDn || (f1 == kXn && word.last() == words::kYeo)) && f2 == kNu) {
      fix(0);
    } else if ((IsNounIndex(f1) && IsNounIndex(f2) && !IsDependent(word.last(), f1)) || (IsDeterminer(f1) && IsNounIndex(f2))) {
      fix((one_syllable && CheckOneSNDNoun(word.text()) == 0) || (IsDeterminer(f1) && f2 == kNd) ? 0 : 1);
    }
    // 3.
    {
      const std::string_view next_first = next.first();
      // The next word opens with a dependent noun, which leans on this one. A pair of up to 8
      // bytes, or a one-syllable noun, is joined: 4 + 4 bytes give 0, while 6 + 4 with a 4-byte
      // noun gives 1.
      if (Before(f1) && IsDependent(next_first, next.first_tag()) && (next.count() < 2 || !IsNounIndex(next.tag(1)))) {
        fix(pair_bytes < 9 || next_first.size() < 3 ? 0 : 1);
        last_dependent = w;
      } else {
        // (Before the first joint decided by a dependent noun there is none.)
        if ((last_dependent >= 0 && w - 1 == last_dependent) ||
            (word.count() >= 2 && Before(word.tag(word.count() - 2)) && IsDependent(word.last(), f1))) {
          if (w > 0 && IsDeterminer(words[w - 1].last_tag()) && f1 == kNc && f2 == kNc) {
            fix(1);
          } else if (!IsVerbal(f2) || (f1 == kNc && f3 == kEd)) {
            c = 2;
          }
        }
        const int rank = CheckTimeNoun(word.last());
        if ((f1 == kNc || f1 == kNu) && rank > 0) {
          // A number in front of the time noun is stepped over, so that the noun behind it is the
          // one compared.
          const std::string_view after = f2 == kNb && next.count() > 1 ? next.morpheme(1) : next_first;
          const int other = CheckTimeNoun(after);
          if (other > 0) {
            // A fall in rank separates the two: ranks 3 then 1 give a major break, while 1 then 3,
            // or equal ranks, give a fixed minor one.
            if (other < rank) {
              c = 2;
            } else {
              fix(1);
            }
          } else if (f2 == kNb || CheckTimeNext(after) != 0) {
            fix(1);
          }
        }
      }
      // Overrides what the rules above chose for this joint. The flag is set or cleared each time,
      // because the next joint reads it.
      if (CheckIdiom(word.last(), next_first) != 0) {
        fix(pair_bytes > 8 ? 1 : 0);
        idiom = true;
      } else {
        idiom = false;
      }
    }
    // 4.
    if (w < n - 2 && (f1 == kEc || f1 == kEx) && (next.first_tag() == kVb || next.first_tag() == kVx) &&
        next.first() == words::kO && f3 == kEd &&
        (words[w + 2].first_tag() == kNb || CheckTimeNoun(words[w + 2].first()) > 0)) {
      c = 2;
    }
    // 5.
    if (w > 0 && classes[w - 1] < 2 && word.count() >= 2 && !fixes && c != 0 && f1 == kEc && f3 != kEf && f7 > 1 &&
        IsBreakEomi(word.last(), word.word->tags[word.count() - 2]) != 0) {
      const bool next_breaks =
          f3 == kEc && next.count() >= 1 &&
          IsBreakEomi(next.last(), next.count() >= 2 ? next.word->tags[next.count() - 2] : '\0') != 0;
      // When the next word also ends in a breaking ending, the major break is left for it and this
      // joint gets a minor one.
      if (next_breaks || (f2 == kVb && (next.first() == words::kHa || word.last() == words::kMyeo))) {
        fix(1);
      } else {
        c = 2;
      }
    }
    // 6.
    if (f1 == kEc && word.last() == words::kMyeon && f3 == kDn) fix(2);
    // 7.
    if (f7 < 2 && !f4 && f2 != kNb && f1 != kEc && c == 2) {
      fix(1);
    } else if (!f4 && c == 2) {
      if (f2 == kXn) {
        fix(0);
      } else if (IsNounIndex(f1) && f2 == kPx) {
        fix(1);
      }
    }
    // 8.
    if ((!f4 && ((f1 == kNb && f2 == kNu) || (f1 == kDu && f2 == kNu))) || (f1 == kDm && f2 == kNd)) fix(0);
    // 9.
    if (!f4) {
      if (f1 == kAd && IsVerbal(f2) && (word.last() == words::kAn || word.last() == words::kMot)) {
        fix(0);
        // The adverb is now tied to its verb, so a major break just before it, after a ps
        // particle, is reduced too. This is the one place in the loop that changes an earlier
        // joint.
        if (w > 0 && classes[w - 1] == 2 && words[w - 1].last_tag() == kPs) classes[w - 1] = 1;
      }
      if (f1 == kNa && IsVerbal(f2) && word.last() == words::kJalmot) fix(0);
      if (c < 2 && (f1 == kFw || f1 == kNb || f2 == kFw || f2 == kNb || (f1 == kAd && f2 == kAd))) fix(1);
      if (c < 2 && f1 == kNn && (f2 == kNb || f2 == kNu || f2 == kNn) && word.bytes() == 2) fix(0);
      // Here the choice hangs on the next word's first sound, so its syllables must already be
      // built; without them the rule is passed over.
      if (c < 2 && f1 == kNn && f2 == kNu && word.text() == words::kYeodeol && next.word->syllables != nullptr &&
          next.word->syllable_count > 0) {
        const uint8_t initial = next.word->syllables[0].initial;
        if (initial == 2 || initial == 5 || initial == 9 || initial == 11 || initial == 14) fix(0);
      }
      if (c == 2 && ((f1 == kPt && f7 < 2) || (f1 == kPa && f3 == kXa))) fix(1);
      if (f1 == kNc && IsVerbal(f2) && one_syllable && CheckOneSNDNoun(word.text()) == 0 &&
          !IsDependent(word.last(), kNc)) {
        fix(0);
      }
    }
    // 10.
    if (f1 == kPt && (f2 == kNu || next.first() == words::kJul) && word.text() == words::kGeon) fix(0);
    if (!f4) {
      const std::string_view next_first = next.first();
      if (f2 == kNd && next_first == words::kDeung) fix(0);
      if ((f1 == kNc || f1 == kNr || f1 == kNu || f1 == kDn || f1 == kEd) && CheckOneSNDNoun(next.text()) != 0) fix(0);
      if (f2 == kAd && next_first == words::kJom && IsNounIndex(f1)) fix(0);
      // Compares only the opening bytes, so longer words that begin with kMal match too. A shorter
      // text is cut to what it has and does not match.
      if (f2 == kIt && next_first.substr(0, words::kMal.size()) == words::kMal) fix(1);
      if (f1 == kSu && (next_first == words::kSeon || next_first == words::kDae || next_first == words::kPointeu)) fix(1);
      if (word.count() >= 2 && f1 == kPx && word.tag(word.count() - 2) == kEn && word.last() == words::kDo &&
          next_first == words::kJeon) {
        fix(1);
      }
      if (f1 == kPt && word.count() >= 2 && word.tag(word.count() - 2) == kPa && word.last() == words::kNeun &&
          (word.morpheme(word.count() - 2) == words::kWa || word.morpheme(word.count() - 2) == words::kGwa) &&
          next_first == words::kByeoldo) {
        fix(1);
      }
    }
    // 11, 12, 13.
    if (!f4 && f1 == kAd && (word.last() == words::kKkok || word.last() == words::kBoda)) fix(1);
    if (f1 == kAd && f2 == kAd && word.last() == words::kGeudaero) fix(2);
    if (f1 == kAd && f2 == kNa && word.last() == words::kBudeugi) fix(2);
    // Comes after the rules so that a comma always gives a major break, whatever they fixed.
    if (f4) c = 2;
    // Predict_BreakIndex uses the class as an index into a table of four, so a tree output outside
    // 0 to 3 must not get through.
    c = std::clamp(c, 0, 3);
    classes[w] = c;
    fixed[w] = fixes;
    if (c == 2) since_bytes = since_words = 0;
  }
  // A major break just before the sentence's end, or before a major break
  // after a comma, is minor.
  for (int w = 0; w + 1 < n; ++w) {
    if (classes[w] != 2 || words[w].last_tag() == kSc) continue;
    // Looks for the next joint that breaks at all, skipping zeros. Classes 2, 0, 3 become 1, 0, 3,
    // since only the sentence's end follows; 2, 1, 3 stay, because the minor break comes first.
    for (int k = w + 1; k < n; ++k) {
      if (classes[k] < 1) continue;
      if (k == n - 1 || (classes[k] == 2 && words[k].last_tag() == kSc)) classes[w] = 1;
      break;
    }
  }
  return 1;
}

// Reads only the break codes and syllable counts, so it must run after the last change to either.
// With 3, 2 and 4 syllables and a phrase ending at the second word, the phrases start at syllables
// 0 and 5 and hold 5 and 4.
int32_t Build_PhraseStructure(SynthSentence* sentence) {
  const int n = SentenceWords(*sentence);
  sentence->phrase_count = 0;
  if (n == 0) return 1;
  int count = 0;
  int syllables_before = 0;
  for (int w = 0; w < n; ++w) {
    if (w == 0 || EndsPhrase(sentence->words[w - 1].break_code)) {
      SynthPhrase& phrase = sentence->phrases[count++];
      // The index is capped because words without syllables may follow a full syllable array, and
      // the pointer would then leave it.
      phrase = SynthPhrase{static_cast<uint16_t>(w), 0, 0, &sentence->words[w],
                           &sentence->syllables[std::min(syllables_before, kMaxSentenceSyllables - 1)]};
    }
    SynthPhrase& phrase = sentence->phrases[count - 1];
    ++phrase.word_count;
    phrase.syllable_count = static_cast<uint16_t>(phrase.syllable_count + sentence->words[w].syllable_count);
    syllables_before += sentence->words[w].syllable_count;
  }
  sentence->phrase_count = static_cast<uint16_t>(count);
  return 1;
}

bool AsksWhQuestion(const SynthSentence& sentence) {
  const int n = SentenceWords(sentence);
  for (int w = 0; w < n; ++w) {
    const WordView word{&sentence.words[w]};
    if (!Listed(word.first(), words::kQuestionWords)) continue;
    // With an indefinite particle after it the word means some person or thing and asks nothing.
    // The search goes on, as a later word may still ask.
    if (word.count() >= 2 && Listed(word.morpheme(1), words::kIndefiniteParticles)) continue;
    return true;
  }
  return false;
}

// Turns classes into break codes, then lets forced joints, requested pauses, markup and the phrase
// limit change them in that order, each over the one before, and builds the phrases last. Returns
// 0 without a sentence or when a phrase cannot be made to fit.
int32_t Predict_BreakIndex(FixedTIB* voice, VariableTIB* call) {
  SynthSentence* sentence = KorSentence(call);
  KortppStruct* tpp = KorPreprocessor(call);
  if (sentence == nullptr) return 0;
  const int n = SentenceWords(*sentence);
  int32_t classes[kMaxWords] = {};
  if (ParseBreakIndex_CART(voice, call, classes) < 0) return 0;
  WordProsodyArrays& prosody = call->word_prosody;

  // A sentence after one that ended inside a URL starts after a short pause.
  if (sentence->url_continues != 0 && n > 0) prosody.pause[0] = 200;
  // Moved on only after the test above, which needs the flag left by the previous sentence.
  sentence->url_continues = sentence->next_url_continues;

  // Joint codes, of phrases a breath long at least.
  std::array<WordView, kMaxWords> views{};
  for (int w = 0; w < n; ++w) views[w] = WordView{&sentence->words[w]};
  KeepShortPhrasesWhole(views.data(), n, classes);
  for (int w = 0; w + 1 < n; ++w) {
    SynthWord& word = sentence->words[w];
    const SynthWord& next = sentence->words[w + 1];
    static constexpr uint8_t kByClass[4] = {kBreakNone, kBreakMinor, kBreakMajor, kBreakSentenceEnd};
    word.break_code = kByClass[classes[w]];
    // Exception class 10 on either side is tested last and so wins over both the predicted class
    // and kBreakException.
    if (word.exception_class == 7 && next.exception_class != 10) word.break_code = kBreakException;
    if (word.exception_class == 10 || next.exception_class == 10) {
      word.break_code = word.last_code == 29 ? kBreakMajor : kBreakMinor;
    }
  }
  if (n > 0) {
    SynthWord& last = sentence->words[n - 1];
    const WordView view{&last};
    const int tag = view.last_tag();
    // A sentence-final ending counts even with closing punctuation after it: both ... ef and ...
    // ef + se qualify.
    const bool final_ending = tag == kEf || (tag == kSe && view.count() >= 2 && view.tag(view.count() - 2) == kEf);
    // A WH question ends as a statement does; a yes/no question on its rise.
    const bool yes_no = tag == kSq && !AsksWhQuestion(*sentence);
    last.break_code = yes_no ? kBreakQuestion : final_ending || tag == kSq ? kBreakSentenceEnd : kBreakNoEnding;
  }

  // Forced joints.
  for (int w = 0; w < n; ++w) sentence->words[w].forced_joint = 0;
  for (int w = 0; w + 1 < n; ++w) {
    SynthWord& word = sentence->words[w];
    const SynthWord& next = sentence->words[w + 1];
    const uint8_t a = FlagClass(word.last_code);
    const uint8_t b = FlagClass(next.first_code);
    word.forced_joint = ForcedBreakFlag(a, b);
    if (word.break_code == kBreakNone) {
      if (a == 5 && b == 5) {
        // A '#' right after the word's Hangul syllables keeps it apart.
        const char* text = word.text != nullptr ? word.text : "";
        // Steps over two-byte characters, known by the high bit of their first byte, to the first
        // single-byte one. The look at text[k + 1] keeps a cut-off character from carrying the
        // step past the terminator.
        size_t k = 0;
        while ((static_cast<uint8_t>(text[k]) & 0x80) != 0 && text[k + 1] != '\0') k += 2;
        if (text[k] == '#') {
          word.forced_joint = 0;
        } else {
          word.break_code = kBreakMinor;
        }
      }
      if (a == 6 || a == 8) word.break_code = kBreakMinor;
    }
    if (word.break_code == kBreakNone) {
      // Neighbours of the same text class with different ends come from separate stretches of text
      // and get a minor break. Other unbroken joints lose the table's forced flag, unless both
      // sides are of flag class 9 or both of 2.
      if ((word.text_class == 3 && next.text_class == 3) || (word.text_class == 2 && next.text_class == 2)) {
        if (word.end != next.end) word.break_code = kBreakMinor;
      } else if (!((a == 9 && b == 9) || (a == 2 && b == 2))) {
        word.forced_joint = 0;
      }
    }
    if (word.last_code == 26 && next.first_code == 26) word.forced_joint = 1;
    if ((word.last_code == 27 && next.first_code == 26) || (word.last_code == 26 && next.first_code == 27)) {
      word.forced_joint = 1;
      word.break_code = kBreakMinor;
    }
    // Stands last so that it cancels a forced joint set by any test above.
    if (next.first_code == 29) word.forced_joint = 0;
  }

  // Pauses the preprocessor asked for, and the breaks they make.
  if (tpp != nullptr) {
    for (int w = 0; w + 1 < n && w < tpp->word_count; ++w) {
      // -2 asks for the default pause of 100, zero or more is the pause itself, and other negative
      // values leave what is there. The pause belongs to the word after the joint, hence w + 1.
      const int32_t forced = tpp->words[w].forced_break;
      if (forced == -2) {
        prosody.pause[w + 1] = 100;
      } else if (forced >= 0) {
        prosody.pause[w + 1] = forced;
      }
    }
  }
  // Any pause, even 0, makes the joint before it a major break, and does so by overwriting the
  // markup value that the next loop reads. A pause on word 0 has no joint before it.
  for (int w = 1; w < n; ++w) {
    if (prosody.pause[w] >= 0) prosody.breaks[w - 1] = 2;
  }

  // Markup breaks.
  for (int w = 0; w + 1 < n; ++w) {
    SynthWord& word = sentence->words[w];
    // Values 0 and 1 also force the joint, while 2 and 3 leave the forced flag alone. Anything
    // else keeps the predicted code.
    switch (prosody.breaks[w]) {
      case 0: word.break_code = kBreakNone; word.forced_joint = 1; break;
      case 1: word.break_code = kBreakMinor; word.forced_joint = 1; break;
      case 2: word.break_code = kBreakMajor; break;
      case 3: word.break_code = kBreakSentenceEnd; break;
      default: break;
    }
  }
  // The last word has no next word to be joined to, so even a markup value of 0 or 1 gives a major
  // break here. A 3 leaves the code chosen from the ending.
  if (n > 0 && prosody.breaks[n - 1] >= 0 && prosody.breaks[n - 1] <= 2) sentence->words[n - 1].break_code = kBreakMajor;

  // Phrase length.
  int units = 0;
  int run_start = 0;
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    units += 2 * WordPhones(word);
    // The break goes before the word that overflows, and that word opens the new count. Were the
    // limit 100, words of 20, 20 and 15 phones would count 40, 80, 110: the break falls after the
    // second and the count restarts at 30.
    if (units > kPhraseLimit) {
      // Overflow on the first word of a run leaves no earlier joint to break at, so the call fails
      // before any phrases are built.
      if (w == run_start) return 0;
      sentence->words[w - 1].break_code = kBreakMajor;
      run_start = w;
      units = 2 * WordPhones(word);
    }
    const uint8_t code = word.break_code;
    if (code == kBreakSentenceEnd || code == kBreakMajor || code == kBreakQuestion || code == kBreakNoEnding) {
      run_start = w + 1;
      units = 0;
    }
  }

  // Needs the final break codes, and must come before the loop below, which goes by the word count
  // of each phrase.
  Build_PhraseStructure(sentence);

  for (int p = 0; p < sentence->phrase_count; ++p) {
    const SynthPhrase& phrase = sentence->phrases[p];
    // Only phrases of up to four words drop the forced joint after a word whose last code is of
    // flag class 10; longer ones keep it.
    if (phrase.word_count > 4) continue;
    for (int i = 0; i < phrase.word_count; ++i) {
      SynthWord& word = phrase.words[i];
      if (FlagClass(word.last_code) == 10) word.forced_joint = 0;
    }
  }
  return 1;
}

}  // namespace qx::kor
