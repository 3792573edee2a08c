/*
 * Rewrites the phones of a sentence in place, swapping stops and some vowels for context variants
 * named by the current language's allophone codes. Each word first goes through three in-word
 * rules in a fixed order. A second pass then changes the last phone of a word according to how the
 * next word begins. All rules read neighbours through one view class, whose left and right tests
 * rate the nearby vowel or report that there is none. The check functions at the end run the same
 * tests on a copy of one word, leaving it unchanged.
 */
#include "core/prosody/allophones.h"

#include "core/prosody/prosody_language.h"
#include "core/runtime/language.h"
#include "core/runtime/zr_clib.h"
#include "core/unitdb/phone_tables.h"

namespace {

// Kept apart from 0, which the rules accept as a vowel's rating: a test of >= 0 asks for a vowel
// of whatever rating, == 0 for one rated 0.
constexpr int32_t kNone = -1;

// The phones of one word with the tables the rules read.
class WordPhones {
 public:
  WordPhones(uint8_t* phones, const uint8_t* marks, int n, const qx::PhoneTables& tables,
             const qx::AllophoneCodes& codes)
      : phones_(phones), marks_(marks), tables_(tables), codes_(codes), n_(n) {}
  // Views the word's own arrays, so a write through p() changes the sentence itself.
  WordPhones(SynthWord& word, const qx::PhoneTables& tables, const qx::AllophoneCodes& codes)
      : WordPhones(word.phones, word.link_marks, qx::WordPhoneCount(word), tables, codes) {}

  int n() const { return n_; }
  uint8_t& p(int i) { return phones_[i]; }
  uint8_t at(int i) const { return phones_[i]; }
  uint8_t m(int i) const { return marks_[i]; }
  bool vowel(int i) const { return tables_.pcPhoneVowel[phones_[i]] != 0; }
  bool voiceless(int i) const { return tables_.pcPhoneConstantUV[phones_[i]] != 0; }

  // Rates the vowel at i from the accent table. An R directly after a vowel takes that vowel's
  // rating, so a stop after vowel plus R is treated like one after the bare vowel.
  int32_t Left(int i) const {
    if (i < 0 || i >= n_) return kNone;
    if (vowel(i)) return tables_.pcPhoneAccent[phones_[i]];
    if (phones_[i] == codes_.R && i >= 1 && vowel(i - 1)) return tables_.pcPhoneAccent[phones_[i - 1]];
    return kNone;
  }

  // Mirror of Left, but read from the stress table: a Y directly before a vowel takes the rating
  // of that vowel. An index outside the word gives kNone, so callers need no bounds check.
  int32_t Right(int j) const {
    if (j < 0 || j >= n_) return kNone;
    if (vowel(j)) return tables_.pcVowelStress[phones_[j]];
    if (phones_[j] == codes_.Y && j + 1 < n_ && vowel(j + 1)) return tables_.pcVowelStress[phones_[j + 1]];
    return kNone;
  }

 private:
  uint8_t* phones_;
  const uint8_t* marks_;
  const qx::PhoneTables& tables_;
  const qx::AllophoneCodes& codes_;
  int n_;
};

// Rule 1: AO before R.
void ConvertAoBeforeR(WordPhones& w, const qx::PhoneTables& tables, const qx::AllophoneCodes& c) {
  for (int i = 0; i + 1 < w.n(); ++i) {
    const uint8_t converted = tables.pcPhone_AO_Conversion[w.p(i)];
    // A table value of 0 means the phone has no converted form. The later rules then look up the
    // converted phone.
    if (w.m(i) == qx::kLinkNone && converted != 0 && w.p(i + 1) == c.R) w.p(i) = converted;
  }
}

// Rule 2: the middle phone of every three, by the vowels around it.
void RewriteMiddleStops(WordPhones& w, const qx::AllophoneCodes& c) {
  // The windows overlap and are rewritten left to right, so a phone changed here is the left
  // neighbour, in its new form, of the next window. The first and last phones of the word are
  // never the middle one.
  for (int i = 0; i + 2 < w.n(); ++i) {
    if (w.m(i) != qx::kLinkNone) continue;
    uint8_t& mid = w.p(i + 1);
    const uint8_t before = w.p(i);
    const uint8_t after = w.p(i + 2);
    const int32_t L = w.Left(i);
    const int32_t R = w.Right(i + 2);

    if (w.m(i + 1) == qx::kLinkNone) {
      if (mid == c.K || mid == c.P) {
        if (R == 0 || (R >= 0 && before == c.S)) mid = mid == c.K ? c.KV : c.PV;
      } else if (mid == c.T) {
        if (((before == c.S || before == c.SH) && R >= 0) || (w.voiceless(i) && R == 0)) {
          // Tested before the TD case, which would otherwise claim this T whenever the AH0 after
          // it rates 0. It needs a fourth phone: with i = 1 the N stands at index 4, so the word
          // has at least five phones.
          mid = c.TV;
        } else if (L >= 1 && i + 3 <= w.n() - 1 && w.m(i + 2) == qx::kLinkNone && after == c.AH0 &&
                   w.p(i + 3) == c.N) {
          mid = c.TQ;
        } else if (L >= 0 && R == 0) {
          mid = c.TD;
        } else if (L >= 0 && (after == c.L || after == c.M || after == c.N)) {
          mid = c.TQ;
        }
      } else if (mid == c.D) {
        if (L >= 0 && R == 0) mid = c.DV;
      }
    } else if (L == kNone || R == kNone) {
      // R >= 0 in this branch means that L is the missing side.
      if (mid == c.T && w.voiceless(i) && R >= 0) mid = c.TV;
    } else if (after != c.Y) {
      if (mid == c.D) {
        mid = c.DV;
      } else if (mid == c.K) {
        mid = c.KV;
      } else if (mid == c.P) {
        mid = c.PV;
      } else if (mid == c.T) {
        mid = c.TD;
      }
    } else {
      // Before Y a D stays as it is, and a T changes only after a voiceless phone.
      if (mid == c.K) {
        mid = c.KV;
      } else if (mid == c.P) {
        mid = c.PV;
      } else if (mid == c.T && w.voiceless(i)) {
        mid = c.TV;
      }
    }
  }
}

// Rule 3: T before a stressed vowel.
void AspirateT(WordPhones& w, const qx::AllophoneCodes& c) {
  // Runs after rule 2, so only a T which that rule left alone can still match. It also reaches a T
  // that opens the word, which is never a middle phone.
  for (int i = 0; i + 1 < w.n(); ++i) {
    if (w.m(i) != qx::kLinkNone || w.p(i) != c.T) continue;
    const int32_t R = w.Right(i + 1);
    if (R == 1 || R == 2) w.p(i) = c.T1;
  }
}

// Binary search over the half-open range lo to hi, ignoring case. The list must be sorted in
// zr_strcasecmp order; an empty list gives false.
bool IsYouWord(const char* text, std::span<const char* const> words) {
  if (text == nullptr) return false;
  size_t lo = 0;
  size_t hi = words.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const int32_t order = zr_strcasecmp(text, words[mid]);
    if (order == 0) return true;
    if (order > 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return false;
}

// Rule 4: the last phone of a word that runs into the next without a break.
void RewriteAcrossWords(WordPhones& w, WordPhones& next, const SynthWord& next_word,
                        const qx::ProsodyLanguage& language, const qx::AllophoneCodes& c) {
  const int n = w.n();
  if (n < 1 || next.n() < 1) return;
  // The next word must open with a vowel, or with Y and a vowel.
  if (next.Right(0) == kNone) return;
  // A reference, so each test below sees what the earlier ones wrote, and a stop already changed
  // matches no later plain code.
  uint8_t& x = w.p(n - 1);

  const int32_t L = n >= 2 ? w.Left(n - 2) : kNone;
  if (L >= 0) {
    // A T or D before Y is left plain here so that the last test can still turn it into TC or DJ.
    // After a vowel, T becomes TD if the next word opens with a vowel, but TC if it is a listed
    // word opening with Y.
    if (next.p(0) != c.Y) {
      if (x == c.D) {
        x = c.DV;
      } else if (x == c.T) {
        x = c.TD;
      }
    }
    if (x == c.P) {
      x = c.PV;
    } else if (x == c.K) {
      x = c.KV;
    }
  }
  if (n >= 2 && w.voiceless(n - 2)) {
    if (x == c.K) {
      x = c.KV;
    } else if (x == c.P) {
      x = c.PV;
    } else if (x == c.T) {
      x = c.TV;
    }
  }
  if ((x == c.T || x == c.D) && IsYouWord(next_word.text, language.you_words)) x = x == c.T ? c.TC : c.DJ;
}

}  // namespace

int32_t ChangePhonemeByContext(SynthSentence* sentence) {
  const qx::PhoneTables* tables = qx::CurrentLanguage().phone_tables;
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  // A language without allophone codes keeps its phones unchanged, and the result is still 1.
  if (tables == nullptr || language == nullptr || language->allophones == nullptr) return 1;
  const qx::AllophoneCodes& codes = *language->allophones;

  const int words = qx::SentenceWordCount(*sentence);
  for (int w = 0; w < words; ++w) {
    WordPhones phones(sentence->words[w], *tables, codes);
    ConvertAoBeforeR(phones, *tables, codes);
    RewriteMiddleStops(phones, codes);
    AspirateT(phones, codes);
  }
  // Starts once all words have been through their own rules. Those stop short of a word's last
  // phone, so it arrives here unchanged.
  for (int w = 0; w + 1 < words; ++w) {
    if (sentence->words[w].symbol != language->symbols.none) continue;
    WordPhones phones(sentence->words[w], *tables, codes);
    WordPhones next(sentence->words[w + 1], *tables, codes);
    RewriteAcrossWords(phones, next, sentence->words[w + 1], *language, codes);
  }
  return 1;
}

namespace {

// The standalone tests read a copy of the word's phones through the rules' own
// vowel tests.
template <typename Test>
int32_t WithPhones(const SynthWord& word, Test test) {
  const qx::PhoneTables* tables = qx::CurrentLanguage().phone_tables;
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  if (tables == nullptr || language == nullptr || language->allophones == nullptr) return kNone;
  // The view needs writable phones while the word is const, hence the copy.
  uint8_t phones[qx::kMaxWordPhones];
  const int n = qx::WordPhoneCount(word);
  for (int i = 0; i < n; ++i) phones[i] = word.phones[i];
  const WordPhones w(phones, word.link_marks, n, *tables, *language->allophones);
  return test(w, *tables, *language->allophones);
}

}  // namespace

int32_t CheckLeftVowel(const SynthWord& word, int32_t i) {
  return WithPhones(word, [i](const WordPhones& w, const qx::PhoneTables&, const qx::AllophoneCodes&) {
    return w.Left(i);
  });
}

int32_t CheckRightVowel(const SynthWord& word, int32_t j) {
  return WithPhones(word, [j](const WordPhones& w, const qx::PhoneTables&, const qx::AllophoneCodes&) {
    return w.Right(j);
  });
}

// Unlike Right, takes the position left of the tested phone (-1 tests the first), reads the accent
// table, and does not check that the phone is a vowel. With i = 0 and a Y at 1, it rates phone 2
// if the word has one.
int32_t CheckRightVowel_Old(const SynthWord& word, int32_t i) {
  return WithPhones(word, [i](const WordPhones& w, const qx::PhoneTables& tables,
                              const qx::AllophoneCodes& codes) -> int32_t {
    if (i < -1 || i + 1 >= w.n()) return kNone;
    int32_t j = i + 1;
    if (w.at(j) == codes.Y && j + 1 < w.n()) ++j;
    return tables.pcPhoneAccent[w.at(j)];
  });
}
