// The Korean prosody trees: seven duration trees by duration class, four
// tone trees and four F0 vector trees by the syllable's boundary type, kept
// in the voice's tree slots; the syllable features they read (GetCartInfo)
// and the duration and pitch predictions.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/api/records.h"
#include "core/dict/prosody_trees.h"
#include "lang/kor/sentence_records.h"

namespace qx::kor {

inline constexpr int32_t kDurationFeatures = 6;
inline constexpr int32_t kNbToneFeatures = 14;
inline constexpr int32_t kToneFeatures = 6;
inline constexpr int32_t kF0Features = 22;
inline constexpr int32_t kKorTreeCount = 15;

// The tree of Korean slot i: 0-6 the duration trees, 7-10 the tone trees
// (b, sb, qb, nb), 11-14 the F0 vector trees (b, sb, qb, nb). The record
// holds a duration tree in the slot of its duration class (slot i), a tone
// tree in the scalar pitch slot of its boundary type, an F0 tree in the
// vector one.
CartTree* KorTree(ProsodyTrees* trees, int32_t slot);
const CartTree* KorTree(const ProsodyTrees* trees, int32_t slot);
// The file of slot i below the voice's tree folder ("duration/pahyul.tree2").
std::string_view KorTreeFile(int32_t slot);

// Reads the fifteen trees: 1, or -1 at the first that cannot be read (the
// voice load reports error 8). unload_trees frees them.
int32_t load_trees(const char* tree_folder, ProsodyTrees* trees, uint64_t voice_seal = 0);
int32_t unload_trees(ProsodyTrees* trees);

// The predictions of one syllable (its feature bytes).
int32_t get_pred_dur(const SynthSyllable* syllable, int32_t m, const ProsodyTrees* trees);
int32_t get_pred_tone(const SynthSyllable* syllable, const ProsodyTrees* trees);
int32_t get_pred_vector_f0(int16_t* out, const SynthSyllable* syllable, const ProsodyTrees* trees);

// The syllable features of the call's sentence; 1.
int32_t GetCartInfo(FixedTIB* voice, VariableTIB* call);
// Durations of every phone (with the lengthening of vowel sequences), and
// the F0 points of every syllable smoothed across the joins; 1.
int32_t Predict_Duration(FixedTIB* voice, VariableTIB* call);
int32_t Predict_Pitch(FixedTIB* voice, VariableTIB* call);

// The label lookups of the syllable type and positions: the value of the
// row whose text equals `text`, 0 when none does.
struct LabelRow {
  std::string_view label;
  std::string_view value;
};
int32_t search_table(std::string_view text, const LabelRow* rows, int32_t count);
// The value byte of the first two-byte pair whose key equals `key`; 0 when a
// pair with key 'e' comes first.
uint8_t search_pos_map(char key, const char* pairs);
// The distance of syllable `index` of the word from the start of its compound
// part (*back) and the part's length (*length); 1.
int32_t FindSyllableInfoInWord(const SynthWord* word, int32_t index, int32_t* back, int32_t* length);
int32_t int_subfunction(int32_t* a, int32_t* b);
// The median of at most 20 values (the element at n / 2 of a copy sorted in
// descending order; the value itself for n = 1).
int32_t int_median_point(const int32_t* values, int32_t n);

}  // namespace qx::kor
