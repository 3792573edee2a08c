// Homograph resolution: a node whose dictionary entry holds several
// pronunciations gets one of them, by word rules, by common context rules,
// or by a vote of the homograph tree over the node's context.
#pragma once

#include <cstdint>

#include "lang/eng/analysis/tag_set.h"

namespace qx::eng {

struct EtaMorphNode;

inline constexpr int kPolyFeatures = 15;

// Writes the chosen pronunciation of node `index` to `destination` and
// returns it. `word_count` is the number of words of the sentence.
uint8_t* EstimatePron4Poly(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index,
                           int32_t word_count);
// The 15 features of the homograph tree for a candidate homograph group.
void GetFeature4Poly(int16_t* features, const EtaMorphNode* nodes, int32_t count, int32_t index, int16_t group);
// The reading of "a": EY1 (the letter) or AH0 (the article), and a NUL.
int32_t EstimatePron4A(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index);
// 1 when a common context rule chose a pronunciation (written out), else 0.
int32_t AdjustCommonRule4Poly(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index,
                              const HandleClusters* clusters);
// 1 when a word rule or the common rules chose a pronunciation, else 0.
int32_t EstimatePron4ExceptiveWord(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index,
                                   const HandleClusters* clusters);

}  // namespace qx::eng
