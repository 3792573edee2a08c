// Sentence-boundary detection: the recogniser that ends a sentence at a
// paragraph break, at the end of the text and at the markup sentence-break
// code, and that decides at ".", "?", "!", ";" and "..." whether the
// sentence ends, with ordered hand rules over the neighbouring tokens and,
// where they are silent, the decision tree of the preprocessor's data.
#pragma once

#include <array>
#include <cstdint>

#include "lang/common/text_dict.h"
#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Decisions.
inline constexpr int32_t kSbdBoundary = 'P';
inline constexpr int32_t kSbdNoBoundary = 'N';
inline constexpr int32_t kSbdUndecided = 'A';

// The tree's word class of a number stored in "sbdw_sort.txt2".
inline constexpr int16_t POS2SBDCLASS_TBL[] = {
    16, 16, 15, 13, 14, 11, 17, 12, 7, 9, 6, 2, 0, 8, 5, 5,  5, 9, 4, 1, 3, 3,  1,  -1,
    6,  0,  2,  2,  5,  5,  5,  8,  -1, -1, 16, 8, 0, 4, 4, 4, 4, 4, 4, 10, 10, 10, 10, 15,
};
inline constexpr int32_t POS2SBDCLASS_TBLLEN = 48;
static_assert(sizeof POS2SBDCLASS_TBL / sizeof POS2SBDCLASS_TBL[0] == POS2SBDCLASS_TBLLEN);

// The tokens around a candidate mark; a token that does not exist is zeroed
// (type 0, length 0).
struct SbdContext {
  EngTPPToken prev3;
  EngTPPToken prev2;
  EngTPPToken prev;
  EngTPPToken cur;
  EngTPPToken next;
  EngTPPToken next2;
};

// The dispatcher's sentence-end recogniser: > 0 the sentence ends here after
// that many bytes, < 0 that many bytes are taken without a word and without
// ending the sentence, 0 the token is not this recogniser's. Fills `token`.
int32_t EngTPP_IsSentEnd(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
// 'P' or 'N' for the mark in `token`, scanned at `text`.
int32_t EngTPP_IsSBD(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
// The hand rules: 'P', 'N' or 'A' (undecided).
int32_t AdjustSBDRule(const SbdContext* context, const char* after);
// The tree's 16 features of prev, cur and next (65535 stands for -1).
void GetFeature4SBD(const SbdContext* context, int16_t* features);

int32_t GetSBDClass(const char* word);
int32_t GetCaseType(const EngTPPToken* token);
int32_t GetPuncType(const EngTPPToken* token);
// Bits: 1 in the first abbreviation list, 2 the second, 4 the third.
int32_t GetAbbrType(const char* word);
// The entry of an abbreviation list that holds the word under its case
// rule, or -1.
int32_t SearchAbbrDic(const TextDic* dictionary, const char* word);
// 1 when the word holds a "." after its first character and before its last.
int32_t IsIncludePeriod(const char* word);
int32_t GetDigitCnt(const char* word);

}  // namespace qx::eng
