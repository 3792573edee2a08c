// Letter-to-phone alignment for the letter-to-sound trees: every letter of a
// word gets one leaf of the automaton's alphabet (a silent letter, one phone
// or one of its two-phone leaves) so that the leaves spell the word's
// pronunciation. The probabilities of each letter's leaves are estimated by
// expectation maximisation over all alignments of all words (forward-backward
// from uniform start), then each word takes its most likely alignment.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/eng_phone_scheme.h"

namespace qx::tools {

// Leaf codes of the automaton: 1 silent, then phones (the two-phone leaves
// among them): 2..89 in US English (leaf 12, an ER0 like leaf 31, is never
// produced), 2..112 in British English. The limit holds either.
inline constexpr int kLtsLeafLimit = 113;
inline constexpr uint8_t kLtsSilentLeaf = 1;

// Letter index of a working-form character: 'A'..'Z' 0..25, the apostrophe
// 26; -1 for anything else.
int LtsLetterIndex(char c);
inline constexpr int kLtsLetters = 27;

// The automaton's working form of a word: upper case, "MC" before a vowel
// letter read as "MAC". Empty when the word holds anything but letters and
// apostrophes, has no letter, or the form is longer than 29 characters.
std::string LtsWorkingForm(std::string_view word);

class LtsAligner {
 public:
  explicit LtsAligner(const EngPhoneScheme& scheme = UsPhoneScheme());
  // One round of expectation maximisation over the words (working forms and
  // their phone codes). Words that no alignment fits are passed over.
  void Train(const std::vector<std::string>& forms, const std::vector<std::vector<uint8_t>>& phones);
  // The most likely leaves of the word, one a letter; false when no
  // alignment fits (more phones than the letters can carry, or a phone pair
  // no leaf holds).
  bool Align(std::string_view form, const std::vector<uint8_t>& phones, std::vector<uint8_t>* leaves) const;

 private:
  struct LeafTables {
    std::array<uint8_t, 256> single{};                    // phone code -> leaf, 0 none
    std::vector<std::pair<std::pair<uint8_t, uint8_t>, uint8_t>> pairs;  // two phones -> leaf
    std::array<uint8_t, kLtsLeafLimit> count{};          // phones of a leaf
  };
  uint8_t PairLeaf(const std::vector<uint8_t>& phones, size_t j) const;

  LeafTables leaves_;
  std::array<std::array<double, kLtsLeafLimit>, kLtsLetters> probability_{};
};

}  // namespace qx::tools
