// The sentence record's word and syllable blocks.
#include "core/prosody/synth_sentence.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/memory.h"

namespace qx {

namespace {

// The first blocks hold a sentence of usual length. The word block (nearly
// 1 KB a word) grows to what the sentence needs, at most once per word count
// over a channel's life; the syllable block, asked for word by word with a
// word's worth of room, grows by at least half of its size. Either way a
// channel reaches its longest sentence's size in a few steps and then stops
// allocating.
constexpr int kFirstWordCapacity = 16;
constexpr int kFirstSyllableCapacity = 256;

// Index of a pointer into a block of `capacity` records at `base` (its end
// included), or -1 when it points elsewhere (null, or another block).
template <typename T>
ptrdiff_t IndexIn(const T* pointer, const T* base, int capacity) {
  if (pointer == nullptr || base == nullptr) return -1;
  const auto address = reinterpret_cast<uintptr_t>(pointer);
  const auto first = reinterpret_cast<uintptr_t>(base);
  if (address < first || address > first + static_cast<uintptr_t>(capacity) * sizeof(T)) return -1;
  return static_cast<ptrdiff_t>((address - first) / sizeof(T));
}

// Grows `*block` from `capacity` to `grown` records, keeping its records and
// zeroing the new ones.
template <typename T>
T* Grow(T* block, int capacity, int grown) {
  auto* moved = static_cast<T*>(ExternRealloc(block, static_cast<uint32_t>(grown) * static_cast<uint32_t>(sizeof(T))));
  std::memset(static_cast<void*>(moved + capacity), 0, static_cast<size_t>(grown - capacity) * sizeof(T));
  return moved;
}

}  // namespace

void ReserveSentenceWords(SynthSentence* sentence, int count) {
  count = std::min(count, kMaxSentenceWords);
  const int capacity = sentence->word_capacity;
  if (count <= capacity) return;
  const int grown = std::max(count, kFirstWordCapacity);
  ptrdiff_t phrase_at[kMaxSentencePhrases];
  for (int p = 0; p < kMaxSentencePhrases; ++p) {
    phrase_at[p] = IndexIn<SynthWord>(sentence->phrases[p].words, sentence->words, capacity);
  }
  sentence->words = Grow(sentence->words, capacity, grown);
  sentence->word_capacity = static_cast<uint16_t>(grown);
  for (int p = 0; p < kMaxSentencePhrases; ++p) {
    if (phrase_at[p] >= 0) sentence->phrases[p].words = sentence->words + phrase_at[p];
  }
}

void ReserveSentenceSyllables(SynthSentence* sentence, int count) {
  count = std::min(count, kMaxSentenceSyllables);
  const int capacity = sentence->syllable_capacity;
  if (count <= capacity) return;
  const int grown = std::min(kMaxSentenceSyllables, std::max({count, capacity + capacity / 2, kFirstSyllableCapacity}));

  // Where the words and phrases point, as indices, before the block moves.
  const int words = sentence->word_capacity;
  ptrdiff_t word_at[kMaxSentenceWords];
  ptrdiff_t phrase_at[kMaxSentencePhrases];
  for (int w = 0; w < words; ++w) {
    word_at[w] = IndexIn<SynthSyllable>(sentence->words[w].syllables, sentence->syllables, capacity);
  }
  for (int p = 0; p < kMaxSentencePhrases; ++p) {
    phrase_at[p] = IndexIn<SynthSyllable>(sentence->phrases[p].syllables, sentence->syllables, capacity);
  }

  SynthSyllable* const block = Grow(sentence->syllables, capacity, grown);
  sentence->syllables = block;
  sentence->syllable_capacity = static_cast<uint16_t>(grown);
  for (int w = 0; w < words; ++w) {
    if (word_at[w] >= 0) sentence->words[w].syllables = block + word_at[w];
  }
  for (int p = 0; p < kMaxSentencePhrases; ++p) {
    if (phrase_at[p] >= 0) sentence->phrases[p].syllables = block + phrase_at[p];
  }
}

void ClearSentence(SynthSentence* sentence) {
  SynthWord* const words = sentence->words;
  SynthSyllable* const syllables = sentence->syllables;
  const uint16_t word_capacity = sentence->word_capacity;
  const uint16_t syllable_capacity = sentence->syllable_capacity;
  std::memset(static_cast<void*>(sentence), 0, sizeof(SynthSentence));
  if (words != nullptr) std::memset(static_cast<void*>(words), 0, word_capacity * sizeof(SynthWord));
  if (syllables != nullptr) std::memset(static_cast<void*>(syllables), 0, syllable_capacity * sizeof(SynthSyllable));
  sentence->words = words;
  sentence->syllables = syllables;
  sentence->word_capacity = word_capacity;
  sentence->syllable_capacity = syllable_capacity;
}

void FreeSentenceStorage(SynthSentence* sentence) {
  ExternFree(sentence->words);
  ExternFree(sentence->syllables);
  sentence->words = nullptr;
  sentence->syllables = nullptr;
  sentence->word_capacity = 0;
  sentence->syllable_capacity = 0;
}

}  // namespace qx
