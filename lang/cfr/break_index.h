// French break index, schwa and syllables: the boundary symbols of the
// sentence's words from the preprocessor's boundaries, the break-index tree
// and the call's markup; the schwa AQ0 between words where French speech
// sounds it; each word's phones and syllables; and the phrases.
#pragma once

#include <cstdint>

#include "core/api/records.h"
#include "core/dict/cart_tree.h"
#include "core/prosody/synth_sentence.h"
#include "lang/cfr/sentence.h"

namespace qx::cfr {

// The schwa tree of the common record (null while none is loaded).
const CartTree* SchwaTree(const CommonTIB* common);

// The whole step: 1, or 0 when no word of the sentence has a phone or a
// single word overflows the phrase length guard.
int32_t Predict_BreakIndex(FixedTIB* voice, VariableTIB* call);

// The phrase groups by the boundary symbols so far: a new group after every
// word whose symbol is neither 'h' nor 'i'. Returns 1.
int32_t PreBuild_PhraseStructure(const SynthSentence& sentence, CfrSentence* french);

// The break scores of every word joint of every group (eleven features).
// Returns 1.
int32_t FindBreakIndex_CART(const CartTree* tree, const SynthSentence& sentence, CfrSentence* french);

// Liaison words and "et" after a high score get their minor breaks. Returns 1.
int32_t PostProcessBreakIndex(SynthSentence* sentence, const CfrSentence& french);

// Copies each word's phones (raised by 120 for an English word, the link
// marks from the word breaks and hyphen links). A word that yields no phone
// is left out of the sentence (the word before it takes its phrase-ending
// symbol); 1, or 0 when no word is left.
int32_t GetWordPronFromTP(SynthSentence* sentence, CfrSentence* french);

// 1 for (quatre, vingts), (quatre, vingt) and (notre, dame), compared exactly.
int32_t IsSchwaContext(const char* word, const char* next);

// Appends AQ0 to the words the schwa rules choose: French words written with
// a final mute e, before a consonant (not English readings, nor words whose
// last consonants follow a vowel and a glide). Returns 1.
int32_t GetSchwaInsertion(const CartTree* tree, SynthSentence* sentence, const CfrSentence& french);

// Syllables of every word and the phones' position codes. Returns 1.
int32_t SentenceSyllableAnalysis(SynthSentence* sentence, const CfrSentence& french);

// The syllable index of every phone of a French word (map, 65 entries);
// returns its syllable count (1 for a word without phones).
int32_t GetWordSyllableInfo(const SynthWord& word, uint8_t* map);

// Syllable indexes of one part of n phones holding `vowels` vowels, each
// index raised by `base`. Returns 1.
int32_t GetSyllableMap(const uint8_t* phones, int32_t n, int32_t vowels, uint8_t* map, int32_t base);

// The phrase length guard: a 'g' before the word whose phones would pass
// 1000 (twice the phone count) since the last phrase end. 0 when a single
// word overflows.
int32_t GuardPhraseLength(SynthSentence* sentence);

}  // namespace qx::cfr
