// French phone context, features and duration: the allophones TX and TS of a
// final liaison T after number words, the class key of a unit or target, the
// feature vectors of the duration and pitch trees, and the durations from the
// voice's nine French duration trees.
#pragma once

#include <cstdint>
#include <span>

#include "core/dict/prosody_trees.h"
#include "core/prosody/synth_sentence.h"
#include "core/unitdb/phone_context.h"
#include "core/unitdb/phone_features.h"

namespace qx::cfr {

// A row of a context table: a word and the word after it.
struct ContextRow {
  char word[30];
  char next[30];
};
inline constexpr int32_t kT2TXRows = 21;
inline constexpr int32_t kT2TSRows = 15;
extern const ContextRow CfrContextTable_T2TX[kT2TXRows];
extern const ContextRow CfrContextTable_T2TS[kT2TSRows];

// 1 when a row holds exactly (word, next), else 0.
int32_t SearchContextTable(const ContextRow* table, int32_t rows, const char* word, const char* next);

// A final T of a word joined to the next ('i') becomes TX or TS after the
// number words of the tables. Returns 1.
int32_t ChangePhonemeByContext(SynthSentence* sentence);

// The 5-byte class key of a context record. Returns 1.
int GetFeature_Phone(const PhoneContextEntry& entry, std::span<uint8_t, kMaxClassKeyLength> key);

// The nine duration features of phone p of syllable s of word w. Returns 1,
// or 0 for an index outside the sentence.
int32_t GetDurationFeature(std::span<int16_t, kDurationFeatureCount> f, const SynthSentence& sentence, int32_t w,
                           int32_t s, int32_t p);

// The nine pitch features of syllable s of word w (the other two of the
// core's vector stay 0). Returns 1, or 0 for an index outside the sentence.
int32_t GetPitchFeature(std::span<int16_t, kPitchFeatureCount> f, const SynthSentence& sentence, int32_t w,
                        int32_t s);

// The duration of every phone of every syllable from the tree of its French
// duration class (CfrDurationClass). Returns 1.
int32_t Predict_Duration(const ProsodyTrees& trees, SynthSentence* sentence);

// The duration tree of class d (0 to 8), or null.
const CartTree* DurationTreeOf(const ProsodyTrees& trees, int d);

}  // namespace qx::cfr
