// Letter-to-sound by decision trees: one tree per letter (A to Z, then the
// apostrophe) maps a window of letters, and the leaves already chosen for the
// letters to its right, to a leaf code. The words are walked right to left,
// so that each letter's tree sees what its right neighbours became. What a
// leaf code says (a phone, two phones, a silent letter) is the language's.
#pragma once

#include <cstdint>

#include "core/dict/cart_tree.h"

namespace qx {

// Trees a letter-to-sound file holds, and the features each walk reads: the
// codes of the seven letters around a letter (three each side), then the
// leaves of the three letters to its right.
inline constexpr int32_t kLetterTreeCount = 27;
inline constexpr int32_t kLetterTreeFeatureCount = 10;
// The tree of the apostrophe.
inline constexpr int32_t kLetterTreeApostrophe = 26;
// The longest form a walk reads.
inline constexpr int32_t kLetterTreeMaxForm = 64;

// The feature code of a letter: A to Z (either case) 1 to 26, the apostrophe
// 28, anything else 0.
int32_t LetterFeatureCode(char c);

// Features of the letter at `position` of `form` (`length` characters);
// `leaves` holds the leaves chosen so far right to left (the leaf of
// position q at length - 1 - q).
void LetterTreeFeatures(int16_t* features, const char* form, int32_t length, int32_t position,
                        const uint8_t* leaves);

// Changes a leaf a tree gave the letter at `position` (the language's rules
// for a letter of a short word); returns the leaf to keep.
using LetterLeafRule = uint8_t (*)(const char* form, int32_t length, int32_t position, uint8_t leaf);

// Walks the trees over the upper-case `form` (`length` characters, at most
// `capacity` - 1 of them letters), right to left, and writes each letter's
// leaf in text order into `leaves`, ended by 0; characters other than letters
// and the apostrophe get none. A tree that is not loaded, or that gives a
// value past 255, gives the leaf 255. Returns the number of leaves, or -1
// when the form is longer than kLetterTreeMaxForm or its leaves do not fit.
int32_t WalkLetterTrees(const CartTree* trees, const char* form, int32_t length, LetterLeafRule rule,
                        uint8_t* leaves, int32_t capacity);

}  // namespace qx
