// The single pass shared by the British and French converters: fonts with one
// character per vowel and separate stress marks that give the next vowel
// primary or secondary stress.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qx::editor {

// How a converter reads one Windows-1252 character.
struct MarkedChar {
  enum Kind {
    kIgnored,    // writes no item (the separating blank is still written)
    kFullVowel,  // its phone with the pending stress digit, 0 when none
    kWeakVowel,  // its phone as it stands; uses up a pending mark
    kGlide,      // its phone, with the pending digit only when a mark is pending
    kConsonant,  // its phone; a pending mark waits across it
  };
  Kind kind = kIgnored;
  std::string_view phone;
};

using MarkedClassifier = MarkedChar (*)(unsigned char code);

struct MarkedPassResult {
  std::string text;
  int full_vowels = 0;
  size_t last_full_digit = 0;  // offset in text of the last full vowel's digit
};

// Reads Windows-1252 `bytes`: 165 and 166 mark the next vowel with primary
// and secondary stress, 163 writes RX at the end of a word, 164 separates
// without a word mark, a run of blanks writes "#" unless it ends the text.
// Items are separated by blanks. nullopt when the text grows past `limit`
// characters.
std::optional<MarkedPassResult> MarkedPass(std::string_view bytes, MarkedClassifier classify, size_t limit);

// MarkedPass over text typed into a field (UTF-8), read in the font's
// Windows-1252 codes; nullopt also when the text holds a character that the
// code page cannot hold.
std::optional<MarkedPassResult> MarkedPassTyped(std::string_view typed, MarkedClassifier classify, size_t limit);

}  // namespace qx::editor
