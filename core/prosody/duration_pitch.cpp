/*
 * Predicts a duration for each phone and a pitch class with twelve pitch points for each syllable,
 * by filling small feature vectors and running them through decision trees. The tree is picked by
 * phone kind for durations and by the boundary after the syllable for pitch. The boundary symbols,
 * syllables and phrases must be in place first, since the features read the symbols and the final
 * smoothing walks the phrases. Feature extraction goes through the language's hooks, and both
 * predictors return 0 when the language has no phone tables or prosody constants.
 */
#include "core/prosody/duration_pitch.h"

#include <algorithm>
#include <array>

#include "core/prosody/prosody_hooks.h"
#include "core/prosody/prosody_language.h"
#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"

namespace {

// The language's tables the features read; both null when it has none.
struct Context {
  const qx::PhoneTables* tables = nullptr;
  const qx::ProsodyLanguage* language = nullptr;

  // Has to be checked before RowOf or any boundary symbol is used, as those dereference the
  // pointers directly.
  bool usable() const { return tables != nullptr && language != nullptr; }
};

Context CurrentContext() { return Context{qx::CurrentLanguage().phone_tables, qx::CurrentProsody()}; }

// Minor breaks do not count as a phrase end, so a syllable before one is treated as lying inside
// the phrase.
bool EndsPhrase(const qx::BoundarySymbols& s, uint8_t symbol) {
  return symbol == s.sentence_end || symbol == s.major || symbol == s.question || symbol == s.pause;
}

// The word is the sentence's first or follows a major boundary.
bool StartsPhrase(const SynthSentence& sentence, int w, const qx::BoundarySymbols& s) {
  return w == 0 || sentence.words[w - 1].symbol == s.major;
}

uint8_t RowOf(const Context& c, uint8_t phone) { return c.tables->pcPhone[phone]; }

// The syllable's place in the phrase: 1 first, 3 last, 2 otherwise.
int16_t PlaceInPhrase(const SynthSentence& sentence, int w, int s, const qx::BoundarySymbols& symbols) {
  const SynthWord& word = sentence.words[w];
  // The start test comes first, so a one-syllable word that is a whole phrase gets 1 and not 3.
  if (s == 0 && StartsPhrase(sentence, w, symbols)) return 1;
  if (s == word.syllable_count - 1 && EndsPhrase(symbols, word.symbol)) return 3;
  return 2;
}

bool ValidSyllable(const SynthSentence& sentence, int w, int s) {
  if (w < 0 || w >= qx::SentenceWordCount(sentence)) return false;
  const SynthWord& word = sentence.words[w];
  return word.syllables != nullptr && s >= 0 && s < word.syllable_count;
}

bool UsableTree(const CartTree& tree) { return tree.leaves != nullptr; }

// Vowels are told apart by vowel type and other phones by manner, with manners 4 and 5 sharing a
// tree. A null result makes Predict_Duration use its fixed default.
const CartTree* DurationTree(const ProsodyTrees& trees, const qx::PhoneFeatureRow& row) {
  if (row.vowel == 1) {
    switch (row.vowel_type) {
      case 1: return &trees.duration[kDurationVShort];
      case 2: return &trees.duration[kDurationVLong];
      case 3: return &trees.duration[kDurationVDi];
      case 4: return &trees.duration[kDurationVSch];
      default: return nullptr;
    }
  }
  switch (row.manner) {
    case 1: return &trees.duration[kDurationCStop];
    case 2: return &trees.duration[kDurationCFri];
    case 3: return &trees.duration[kDurationCAff];
    case 4:
    case 5: return &trees.duration[kDurationCNas];
    case 6: return &trees.duration[kDurationCApp];
    default: return nullptr;
  }
}

// Returns the tree for the pitch class first and the tree for the pitch points second. Only a
// word's last syllable can get a boundary pair; a last syllable before a pause, a minor break or
// no break uses the same pair as the syllables inside a word.
std::pair<const CartTree*, const CartTree*> PitchTrees(const ProsodyTrees& trees, const SynthWord& word, int s,
                                                       const qx::BoundarySymbols& symbols) {
  if (s == word.syllable_count - 1) {
    if (word.symbol == symbols.question) return {&trees.qbt, &trees.qbf};
    if (word.symbol == symbols.sentence_end) return {&trees.sbt, &trees.sbf};
    if (word.symbol == symbols.major) return {&trees.bt, &trees.bf};
  }
  return {&trees.nbt, &trees.nbf};
}

}  // namespace

int32_t GetDurationFeature(std::span<int16_t, kDurationFeatureCount> f, const SynthSentence& sentence, int32_t w,
                           int32_t s, int32_t p) {
  const Context c = CurrentContext();
  // All checks come before the first write, so a return of 0 leaves the caller's array untouched.
  if (!c.usable() || !ValidSyllable(sentence, w, s)) return 0;
  const SynthWord& word = sentence.words[w];
  const SynthSyllable& syllable = word.syllables[s];
  const int n = qx::WordPhoneCount(word);
  if (p < 0 || p >= n) return 0;
  const qx::BoundarySymbols& symbols = c.language->symbols;

  f[0] = RowOf(c, word.phones[p]);
  // Neighbours are looked up only inside the word. At its edges a marker row stands in, and it
  // tells a phrase edge from a plain word edge; the following slot does the same on the right.
  f[1] = p > 0 ? RowOf(c, word.phones[p - 1]) : StartsPhrase(sentence, w, symbols) ? kPhraseEdgeRow : kWordEdgeRow;
  f[2] = p + 1 < n ? RowOf(c, word.phones[p + 1]) : EndsPhrase(symbols, word.symbol) ? kPhraseEdgeRow : kWordEdgeRow;
  f[3] = c.tables->pcPhoneAccent[word.phones[p]];
  f[4] = syllable.shape;
  f[5] = syllable.position;
  f[6] = PlaceInPhrase(sentence, w, s, symbols);
  f[7] = word.syllable_count;
  f[8] = word.roles[p];
  return 1;
}

int32_t GetPitchFeature(std::span<int16_t, kPitchFeatureCount> f, const SynthSentence& sentence, int32_t w,
                        int32_t s) {
  const Context c = CurrentContext();
  if (!c.usable() || !ValidSyllable(sentence, w, s)) return 0;
  const SynthWord& word = sentence.words[w];
  const SynthSyllable& syllable = word.syllables[s];
  const int n = qx::WordPhoneCount(word);
  // Both ends are clamped to the word's phones. With 5 phones, a syllable starting at 3 with a
  // count of 4 covers 3 to 4. A word without phones gives first = -1 and is refused below.
  const int first = std::min<int>(syllable.first_phone, n - 1);
  const int last = std::min<int>(syllable.first_phone + syllable.phone_count, n) - 1;
  if (first < 0 || last < first) return 0;

  // The last phone stands in when no phone of the syllable has the nucleus role.
  int nucleus = last;
  for (int i = first; i <= last; ++i) {
    if (word.roles[i] == qx::kRoleNucleus) {
      nucleus = i;
      break;
    }
  }
  const int count = word.syllable_count;
  // The manner column of the first phone's row: 0 for consonant-less rows and
  // for the vowels, 6 for ER, as the table gives it.
  f[0] = qx::FeatureRow(*c.language, RowOf(c, word.phones[first])).manner;
  f[1] = RowOf(c, word.phones[nucleus]);
  f[2] = syllable.stress;
  // A missing neighbour inside the word is coded as stress 3 on either side, and as position 0 on
  // the left and 4 on the right.
  f[3] = s > 0 ? word.syllables[s - 1].stress : 3;
  f[4] = s + 1 < count ? word.syllables[s + 1].stress : 3;
  f[5] = syllable.position;
  f[6] = s > 0 ? word.syllables[s - 1].position : 0;
  f[7] = s + 1 < count ? word.syllables[s + 1].position : 4;
  f[8] = PlaceInPhrase(sentence, w, s, c.language->symbols);
  f[9] = syllable.shape;
  f[10] = static_cast<int16_t>(count);
  return 1;
}

int32_t Predict_Duration(const ProsodyTrees& trees, SynthSentence* sentence) {
  const Context c = CurrentContext();
  if (!c.usable()) return 0;
  const qx::ProsodyHooks& hooks = qx::CurrentProsodyHooks();
  const int words = qx::SentenceWordCount(*sentence);
  for (int w = 0; w < words; ++w) {
    SynthWord& word = sentence->words[w];
    const int n = qx::WordPhoneCount(word);
    for (int s = 0; s < word.syllable_count && word.syllables != nullptr; ++s) {
      const SynthSyllable& syllable = word.syllables[s];
      for (int k = 0; k < syllable.phone_count; ++k) {
        const int p = syllable.first_phone + k;
        // A syllable reaching past the word's phones is cut off here, which keeps the reads and
        // writes below in range.
        if (p >= n) break;
        // The array starts at zero and the hook's result is not checked, so a refusing hook leaves
        // the tree an all-zero vector.
        std::array<int16_t, kDurationFeatureCount> features{};
        hooks.get_duration_feature(features, *sentence, w, s, p);
        const qx::PhoneFeatureRow& row = qx::FeatureRow(*c.language, RowOf(c, word.phones[p]));
        const CartTree* tree = DurationTree(trees, row);
        // The default depends only on whether the row is a vowel, and it also covers a tree that
        // exists but has no leaves.
        if (tree == nullptr || !UsableTree(*tree)) {
          word.durations[p] = row.vowel == 1 ? kDefaultVowelDuration : kDefaultConsonantDuration;
        } else {
          word.durations[p] = static_cast<uint16_t>(tbm_output(tree, features.data()));
        }
      }
    }
  }
  return 1;
}

int32_t Predict_Pitch(const ProsodyTrees& trees, SynthSentence* sentence) {
  const Context c = CurrentContext();
  if (!c.usable()) return 0;
  const qx::ProsodyHooks& hooks = qx::CurrentProsodyHooks();
  const int words = qx::SentenceWordCount(*sentence);
  for (int w = 0; w < words; ++w) {
    SynthWord& word = sentence->words[w];
    for (int s = 0; s < word.syllable_count && word.syllables != nullptr; ++s) {
      SynthSyllable& syllable = word.syllables[s];
      // One slot longer than the hook may fill: the span passed on leaves out the last slot, which
      // is kept for the pitch class.
      std::array<int16_t, kPitchVectorFeatureCount> features{};
      hooks.get_pitch_feature(std::span<int16_t, kPitchFeatureCount>(features.data(), kPitchFeatureCount), *sentence,
                              w, s);
      const auto [scalar, vector] = PitchTrees(trees, word, s, c.language->symbols);
      // The class has to be known before the second tree runs, as it is one of that tree's inputs.
      // Without a usable first tree it is 0, and the second tree still runs.
      syllable.pitch_class = UsableTree(*scalar) ? static_cast<uint8_t>(tbm_output(scalar, features.data())) : 0;
      // The class passes through a signed byte, so values from 128 up reach the tree as negative
      // numbers: 200 becomes -56.
      features[kPitchFeatureCount] = static_cast<int8_t>(syllable.pitch_class);
      // Without a usable tree the syllable keeps the pitch points it already had.
      if (UsableTree(*vector)) {
        // A leaf holds as many values as the tree's width: read it whole and
        // keep the twelve points.
        std::array<uint16_t, 256> leaf{};
        vtbm_output(vector, features.data(), leaf.data());
        std::copy_n(leaf.begin(), qx::kSyllablePitchPoints, syllable.pitch_points);
      }
    }
  }
  // Smoothing waits until all syllables have their points, because each join needs both sides.
  // Going phrase by phrase leaves the jump between two phrases unsmoothed.
  for (int p = 0; p < sentence->phrase_count && p < qx::kMaxSentencePhrases; ++p) {
    mean_smooth_F0(&sentence->phrases[p]);
  }
  return 1;
}

// Smooths each join between neighbouring syllables with a seven-point mean, replacing the last
// three points on the left and the first three on the right. A phrase with fewer than two
// syllables is left alone.
int32_t mean_smooth_F0(SynthPhrase* phrase) {
  if (phrase->syllables == nullptr) return 1;
  constexpr int kPoints = qx::kSyllablePitchPoints;
  for (int k = 0; k + 1 < phrase->syllable_count; ++k) {
    uint16_t* left = phrase->syllables[k].pitch_points;
    uint16_t* right = phrase->syllables[k + 1].pitch_points;
    // Both syllables are copied first, so the means come from the values before this join was
    // smoothed.
    int32_t row[2 * kPoints];
    for (int i = 0; i < kPoints; ++i) {
      row[i] = left[i];
      row[kPoints + i] = right[i];
    }
    int32_t means[6];
    for (int j = 0; j < 6; ++j) {
      int32_t sum = 0;
      // The window is centred on row[9 + j]: j = 0 averages points 6 to 12 and replaces point 9.
      // The six windows together read points 6 to 17, the left's second half and the right's first
      // half, so points changed at one join are not read at the next.
      for (int i = 6 + j; i <= 12 + j; ++i) sum += row[i];
      // Rounds to the nearest integer: a sum of 704 gives 1415 / 14 = 101, where plain division by
      // 7 gives 100.
      means[j] = (2 * sum + 7) / 14;
    }
    for (int j = 0; j < 3; ++j) {
      left[9 + j] = static_cast<uint16_t>(means[j]);
      right[j] = static_cast<uint16_t>(means[3 + j]);
    }
  }
  return 1;
}

int32_t mean_filter(const int16_t* values, int32_t n) {
  if (n < 1) return 0;
  int32_t sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += values[i];
  // Adding n before dividing by 2n rounds a positive mean to the nearest integer: 1, 2 and 2 give
  // (10 + 3) / 6 = 2.
  return (2 * sum + n) / (2 * n);
}

float median_point(const float* values, int32_t n) {
  constexpr int32_t kMaxValues = 20;
  if (n < 1) return 0.0f;
  // Only the first 20 values take part in a longer input, as the local copy holds no more.
  n = std::min(n, kMaxValues);
  float copy[kMaxValues];
  std::copy_n(values, n, copy);
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = i + 1; j < n; ++j) {
      if (copy[j] < copy[i]) subfunction(&copy[i], &copy[j]);
    }
  }
  // The copy is now in ascending order and the caller's values are unchanged. For an even count
  // this is the upper of the two middle values, not their average: 4 values give the third
  // smallest.
  return copy[n / 2];
}

void subfunction(float* a, float* b) { std::swap(*a, *b); }
