// French letter-to-sound rules for words the pronunciation dictionary does
// not hold. Three steps run on a work record of one word: the splitter
// prepares the letters (lower case, an elided prefix and its apostrophe
// removed, doubled consonants reduced, most silent h dropped); the first
// pass walks the letters and, at each position, applies the first rule of
// the letter's group whose context holds; the second pass walks the letters
// again with the same rules and refines vowel qualities by the first pass's
// phones around them, then puts the elided consonant in front.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// Letters of a word the rules read: at most 29 and a NUL.
inline constexpr int kG2PLetterSize = kCfrTextSize;
inline constexpr int kG2PMaxLetters = kG2PLetterSize - 1;

// Bits of the silent-ending marks.
inline constexpr uint8_t kSilentFinalR = 1;    // the dictionary's rule flag
inline constexpr uint8_t kSilentFinalEnt = 8;  // bit 8 of the dictionary's class byte 2

struct CtaG2PWord {
  uint8_t liaison_phone;     // T, V or Z for a silent final consonant; 0 none
  uint8_t elided_consonant;  // consonant of an elided prefix; 0 none
  uint8_t silent_ending;     // kSilentFinal* bits
  uint8_t number_word;       // 1 for a number word
  int32_t letter_count;
  uint32_t vowel_letter_count;
  char letters[kG2PLetterSize];
  uint8_t phones[kCfrPronSize];  // the first pass's codes, then the final ones
};

// Fills the letters, letter count, vowel-letter count and elided consonant
// from the first `length` characters of the text. 1, or -1 for a null or
// empty text.
int32_t CTA_Split_Syllable(CtaG2PWord* word, const char* text, int32_t length);

// The first pass: writes the phone codes and sets the liaison phone of a
// silent final consonant. 1, or -1 at a letter outside the rules' alphabet.
// When `names` is not null it receives the codes' names (kDecodedPronSize
// bytes).
int32_t CTA_Grapheme2Phoneme(CtaG2PWord* word, char* names);

// The second pass: replaces the phone codes by the final ones. 1, or -1 when
// a first-pass phone does not match its rule or a letter is outside the
// alphabet. `names` as for the first pass.
int32_t CTA_PostGrapheme2Phoneme(CtaG2PWord* word, char* names);

// The pronunciation of one word outside any sentence into `destination` (65
// bytes): 1 read by the rules, 2 spelled (always for class letter 'S'), 0 for
// an empty word or a failure of the rules.
int32_t G2PAutomata(uint8_t* destination, const char* word, char class_letter);

}  // namespace qx::cfr
