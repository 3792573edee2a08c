// Duration and pitch prediction: a duration for every phone and a pitch class
// and twelve pitch points for every syllable, from the voice's decision trees
// chosen by phone class and by the syllable's place before a break; then the
// pitch points are smoothed across the joins between the syllables of each
// phrase.
#pragma once

#include <cstdint>
#include <span>

#include "core/dict/prosody_trees.h"
#include "core/prosody/synth_sentence.h"

// Durations without a tree: a vowel of an unknown type, a consonant of an
// unknown manner.
inline constexpr uint16_t kDefaultVowelDuration = 1600;
inline constexpr uint16_t kDefaultConsonantDuration = 500;

// Neighbour rows the duration features give at a word's edges: a phrase edge
// (sentence start, a major boundary before, a phrase-ending symbol after) and
// any other word edge.
inline constexpr int16_t kPhraseEdgeRow = 40;
inline constexpr int16_t kWordEdgeRow = 42;

// Fills the duration of every phone of the sentence. Returns 1, or 0 without
// the language's phone tables and prosody constants.
int32_t Predict_Duration(const ProsodyTrees& trees, SynthSentence* sentence);

// Fills the pitch class and points of every syllable and smooths each phrase.
// Returns 1, or 0 without the language's phone tables and prosody constants.
int32_t Predict_Pitch(const ProsodyTrees& trees, SynthSentence* sentence);

// The nine duration features of phone p (index in the word) of syllable s of
// word w. Returns 1, or 0 for an index outside the sentence.
int32_t GetDurationFeature(std::span<int16_t, kDurationFeatureCount> features, const SynthSentence& sentence,
                           int32_t w, int32_t s, int32_t p);

// The eleven pitch features of syllable s of word w. Returns 1, or 0 for an
// index outside the sentence.
int32_t GetPitchFeature(std::span<int16_t, kPitchFeatureCount> features, const SynthSentence& sentence,
                        int32_t w, int32_t s);

// Smooths the pitch points across each join of consecutive syllables of the
// phrase. Returns 1.
int32_t mean_smooth_F0(SynthPhrase* phrase);

// Rounded mean (2 x sum + n) / (2n) of n values; 0 for n below 1.
int32_t mean_filter(const int16_t* values, int32_t n);

// Median of at most 20 values (the upper middle of an even count), from a
// sorted copy; 0 for n below 1.
float median_point(const float* values, int32_t n);

// Swaps two values.
void subfunction(float* a, float* b);
