/*
 * Turns the preprocessor's punctuation codes into one boundary symbol per word and groups the
 * words into phrases. PredictBreaks runs the steps in a fixed order, each overwriting symbols left
 * by the one before: the punctuation map, the tree's minor breaks, breaks forced by word category,
 * pauses and explicit break levels, and last the length cap. The phrases are views into the
 * sentence's word and syllable arrays, derived from the symbols. They are built once for the tree
 * to work on and again when the symbols are final.
 */
#include "core/prosody/break_index.h"

#include "core/dict/prosody_trees.h"
#include "core/prosody/prosody_hooks.h"
#include "core/prosody/prosody_language.h"
#include "core/prosody/syllabification.h"
#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"

namespace {

using qx::BoundarySymbols;

// Any symbol other than minor and none closes a phrase, so a minor break leaves the phrase list
// unchanged.
bool EndsPhrase(const BoundarySymbols& s, uint8_t symbol) { return symbol != s.minor && symbol != s.none; }

// Symbols after which the phrase-length count starts again.
bool RestartsCount(const BoundarySymbols& s, uint8_t symbol) {
  return symbol == s.sentence_end || symbol == s.major || symbol == s.question || symbol == s.pause;
}

bool TreeUsable(const CartTree* tree) { return tree != nullptr && tree->leaves != nullptr; }

// Index -1, which an empty word gives for its last phone, yields 0, as do a missing pronunciation
// and missing tables.
int16_t IsVowelCode(const qx::PhoneTables* tables, const uint8_t* pronunciation, int index) {
  if (tables == nullptr || pronunciation == nullptr || index < 0) return 0;
  return tables->pcPhoneVowel[pronunciation[index]] != 0 ? 1 : 0;
}

void MapBoundaries(SynthSentence* sentence, const qx::ProsodyLanguage& language) {
  const int n = qx::SentenceWordCount(*sentence);
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    // A boundary code beyond the language's map counts as no break, which also keeps the lookup
    // inside the map.
    word.symbol = word.boundary < language.boundary_map_length
                      ? static_cast<uint8_t>(language.boundary_map[word.boundary])
                      : language.symbols.none;
  }
  if (n > 0) {
    // The last word's mapped symbol is replaced whatever its punctuation was; only the sentence
    // type decides between question and sentence end.
    sentence->words[n - 1].symbol = sentence->type == qx::kSentenceYesNoQuestion ? language.symbols.question
                                                                                  : language.symbols.sentence_end;
  }
}

void ApplyCategoryBreaks(SynthSentence* sentence, const BoundarySymbols& s) {
  const int n = qx::SentenceWordCount(*sentence);
  for (int w = 0; w < n; ++w) sentence->words[w].break_flag = 0;
  for (int w = 0; w + 1 < n; ++w) {
    SynthWord& word = sentence->words[w];
    // Only the first of several neighbouring words of this category gets a break before it.
    if (word.category != kBreakBeforeCategory && sentence->words[w + 1].category == kBreakBeforeCategory) {
      // A stronger symbol from the punctuation is kept; none is raised to minor. The flag is set
      // in either case.
      if (word.symbol == s.none || word.symbol == s.minor) word.symbol = s.minor;
      word.break_flag = 1;
    } else if (word.boundary == qx::kBoundaryCodeCommaTooEither) {
      word.break_flag = 1;
    }
  }
}

void ApplyPausesAndBreakLevels(SynthSentence* sentence, const qx::PreprocessedSentence& words,
                               int32_t* break_levels, const BoundarySymbols& s) {
  const int n = qx::SentenceWordCount(*sentence);
  int32_t* pause = sentence->pause;
  if (pause != nullptr) {
    for (int w = 0; w + 1 < n && w < words.word_count; ++w) {
      // The pause after word w is stored in slot w + 1. Here -2 becomes 100 ms, zero or more is
      // taken as it is, and other negative values leave a pause already in the slot alone.
      const int32_t sayas = words.words[w].sayas_pause;
      if (sayas == -2) {
        pause[w + 1] = kShortSayAsPause;
      } else if (sayas >= 0) {
        pause[w + 1] = sayas;
      }
    }
  }
  if (break_levels == nullptr) return;
  if (pause != nullptr) {
    for (int w = 1; w < n; ++w) {
      // Slot w belongs to the gap before word w, so the level goes to the word on its left. A
      // pause of 0 counts too, and it replaces any level the caller had set there. This has to
      // come after the say-as pauses are stored and before the levels are applied.
      if (pause[w] >= 0) break_levels[w - 1] = 2;
    }
  }
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    const int32_t level = break_levels[w];
    if (w + 1 < n) {
      switch (level) {
        // Level 0 removes even a break that came from punctuation, and an unlisted level such as
        // -1 keeps the symbol from the earlier steps.
        case 0: word.symbol = s.none; word.break_flag = 1; break;
        case 1: word.symbol = s.minor; word.break_flag = 1; break;
        case 2: word.symbol = s.major; break;
        case 3: word.symbol = s.sentence_end; break;
        default: break;
      }
    } else if (level >= 0 && level <= 2) {
      // On the last word, levels 0 to 2 all replace the sentence-end or question symbol with a
      // major break; other levels keep it.
      word.symbol = s.major;
    }
  }
}

// Cuts phrases whose doubled phone count passes the cap. False when one word
// alone passes it.
bool CapPhraseLength(SynthSentence* sentence, const BoundarySymbols& s) {
  const int n = qx::SentenceWordCount(*sentence);
  int32_t sum = 0;
  int phrase_start = 0;
  for (int w = 0; w < n; ++w) {
    SynthWord& word = sentence->words[w];
    sum += 2 * qx::WordPhoneCount(word);
    // The phrase is cut before the word that passes the cap, and counting restarts with that word.
    // Words of 300 and 250 phones add up to 600 and then 1100, above 1000, so the first becomes a
    // major break and the sum goes back to 500.
    if (sum > kPhraseLengthCap) {
      if (w == phrase_start) return false;
      sentence->words[w - 1].symbol = s.major;
      phrase_start = w;
      sum = 2 * qx::WordPhoneCount(word);
    }
    if (RestartsCount(s, word.symbol)) {
      sum = 0;
      phrase_start = w + 1;
    }
  }
  return true;
}

}  // namespace

int32_t Build_PhraseStructure(SynthSentence* sentence) {
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  const int n = qx::SentenceWordCount(*sentence);
  sentence->phrase_count = 0;
  if (n == 0 || language == nullptr) return 1;

  int count = 1;
  // The first word is counted here because the loop starts at the second; later phrases start at
  // zero and count their first word in the same pass.
  sentence->phrases[0] = SynthPhrase{0, 1, 0, sentence->words, nullptr};
  for (int w = 1; w < n; ++w) {
    if (EndsPhrase(language->symbols, sentence->words[w - 1].symbol)) {
      sentence->phrases[count++] =
          SynthPhrase{static_cast<uint16_t>(w), 0, 0, sentence->words + w, nullptr};
    }
    ++sentence->phrases[count - 1].word_count;
  }
  sentence->phrase_count = static_cast<uint16_t>(count);

  int syllables_before = 0;
  for (int p = 0; p < count; ++p) {
    SynthPhrase& phrase = sentence->phrases[p];
    // Syllables lie in word order across the sentence, so the running total of earlier phrases is
    // the offset of this one. The words' syllable counts must be set by then.
    phrase.syllables = sentence->syllables + syllables_before;
    int syllables = 0;
    for (int i = 0; i < phrase.word_count; ++i) syllables += phrase.words[i].syllable_count;
    phrase.syllable_count = static_cast<uint16_t>(syllables);
    syllables_before += syllables;
  }
  return 1;
}

int32_t FindBreakIndex_CART(const CartTree* tree, SynthSentence* sentence) {
  const qx::ProsodyLanguage* language = qx::CurrentProsody();
  if (!TreeUsable(tree) || language == nullptr) return 1;
  const qx::PhoneTables* tables = qx::CurrentLanguage().phone_tables;

  for (int p = 0; p < sentence->phrase_count && p < qx::kMaxSentencePhrases; ++p) {
    const SynthPhrase& phrase = sentence->phrases[p];
    // A single word has no inner gap to decide.
    if (phrase.word_count < 2) continue;
    SynthWord* words = phrase.words;
    int32_t syllables_after = 0;
    int32_t words_since_break = 0;
    int32_t syllables_since_break = 0;
    // Gaps are visited from right to left, so the two "since break" counters measure the distance
    // to the nearest break inserted on the right, or to the phrase end. They are advanced before
    // the skip below, so a skipped gap still adds its word and syllables.
    for (int j = phrase.word_count - 2; j >= 0; --j) {
      SynthWord& left = words[j];
      const SynthWord& right = words[j + 1];
      syllables_after += right.syllable_count;
      syllables_since_break += right.syllable_count;
      ++words_since_break;
      if (left.end == right.end || left.end + 1 == right.start) continue;  // written together

      int16_t f[kBreakIndexFeatureCount];
      // The tree gets a bare array, so each feature's slot is fixed. For the gap after the third
      // of five words, j is 2 and the first three slots hold 3, 2 and 5.
      f[0] = static_cast<int16_t>(j + 1);
      f[1] = static_cast<int16_t>(phrase.word_count - (j + 1));
      f[2] = static_cast<int16_t>(phrase.word_count);
      f[3] = static_cast<int16_t>(phrase.syllable_count - syllables_after);
      f[4] = static_cast<int16_t>(syllables_after);
      f[5] = static_cast<int16_t>(phrase.syllable_count);
      f[6] = static_cast<int16_t>(words_since_break);
      f[7] = static_cast<int16_t>(syllables_since_break);
      f[8] = right.word_list_index;
      f[9] = left.pos_class;
      f[10] = right.pos_class;
      f[11] = static_cast<int16_t>(left.multiword);
      f[12] = 0;  // the words do not end together here
      f[13] = IsVowelCode(tables, right.pronunciation, 0);
      f[14] = IsVowelCode(tables, left.pronunciation, qx::WordPhoneCount(left) - 1);
      if (tbm_output(tree, f) >= language->minor_break_score) {
        left.symbol = language->symbols.minor;
        words_since_break = 0;
        syllables_since_break = 0;
      }
    }
  }
  return 1;
}

namespace qx {

int32_t PredictBreaks(const CartTree* tree, SynthSentence* sentence, const PreprocessedSentence& words,
                      int32_t* break_levels) {
  const ProsodyLanguage* language = CurrentProsody();
  if (language == nullptr) return 0;
  // Syllable counts come first because both the phrase builder and the tree's features read them.
  SentenceSyllableAnalysis(sentence);
  MapBoundaries(sentence, *language);
  Build_PhraseStructure(sentence);
  // Called through the hook table, so a language can replace the tree step.
  CurrentProsodyHooks().find_break_index_cart(tree, sentence);
  ApplyCategoryBreaks(sentence, language->symbols);
  ApplyPausesAndBreakLevels(sentence, words, break_levels, language->symbols);
  // On failure the phrases stay as first built and do not reflect the later symbol changes.
  if (!CapPhraseLength(sentence, language->symbols)) return 0;
  Build_PhraseStructure(sentence);
  return 1;
}

}  // namespace qx

int32_t Predict_BreakIndex(const CartTree* tree, SynthSentence* sentence, const void* preprocessor,
                           int32_t* break_levels) {
  qx::PreprocessedSentence words;
  qx::ReadPreprocessedSentence(preprocessor, &words);
  return qx::PredictBreaks(tree, sentence, words, break_levels);
}
