// Allophone rules: rewrite the phones of a sentence into their context
// variants (unaspirated stops after S and before reduced vowels, flaps,
// glottal and aspirated T, T and D palatalised before "you", AO before R)
// before the phone context is built.
#pragma once

#include <cstdint>

#include "core/prosody/synth_sentence.h"

// Rewrites the phones of every word in place. Returns 1 (nothing changes for
// a language without allophone rules).
int32_t ChangePhonemeByContext(SynthSentence* sentence);

// Strength of the vowel at or just before phone i: the accent of phone i
// when it is a vowel; for an R after a vowel, that vowel's accent; else -1.
int32_t CheckLeftVowel(const SynthWord& word, int32_t i);

// Strength of the vowel at or just after phone j: the vowel stress of phone j
// when it is a vowel; for a Y before a vowel, that vowel's stress; else -1
// (also for j outside the word).
int32_t CheckRightVowel(const SynthWord& word, int32_t j);

// The older right test: the accent of phone i + 1, or of phone i + 2 after a
// Y; -1 when there is no such phone.
int32_t CheckRightVowel_Old(const SynthWord& word, int32_t i);
