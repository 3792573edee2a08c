// Letter-to-sound by decision trees: one tree per letter (A to Z, then the
// apostrophe) maps a window of letters, and the leaves already chosen for the
// letters to its right, to a leaf code. The words are walked right to left,
// so that each letter's tree sees what its right neighbours became. What a
// leaf code says (a phone, two phones, a silent letter) is the language's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The phones of a leaf: none (a silent letter), one or two.
struct LetterLeafPhones {
  uint8_t count;
  uint8_t phones[2];
};

// The phones of the leaves `first` .. `first` + N - 1 from their names, one
// or two blank-separated phone names each ("" for none), as the language's
// `code_of` gives their codes; the table is indexed by leaf. A name it does
// not know, or a third phone, fails the build.
template <size_t Size, size_t N, typename CodeOf>
consteval std::array<LetterLeafPhones, Size> BuildLetterLeafPhones(const std::string_view (&names)[N], size_t first,
                                                                    CodeOf code_of) {
  std::array<LetterLeafPhones, Size> table{};
  for (size_t k = 0; k < N; ++k) {
    std::string_view rest = names[k];
    LetterLeafPhones& entry = table[first + k];
    while (!rest.empty()) {
      const size_t blank = rest.find(' ');
      const uint8_t code = code_of(rest.substr(0, blank));
      if (code == 0 || entry.count == 2) throw "bad leaf";  // fails the build
      entry.phones[entry.count++] = code;
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
  }
  return table;
}

}  // namespace qx
