// The British English pronunciation scheme: the 51-button keyboard of the
// phonetic font and the converter of typed text into British phone names.
//
// The British font has one character per vowel and separate stress marks;
// the converter reads the text in one pass with the marks, gives the only
// full vowel of a pronunciation primary stress, and then writes RX for an R
// at the end of the pronunciation, before a word break, or between a vowel
// and a consonant.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/pron/marked_pass.h"
#include "editor/pron/pron_scheme.h"

namespace qx::editor {
namespace {

// The first-pass result is read back from a copy of this many characters;
// a text whose first pass does not fit is refused.
constexpr size_t kFirstPassLimit = 260;

MarkedChar ClassifyBritish(unsigned char code) {
  using K = MarkedChar;
  switch (code) {
    // Full vowels and diphthongs.
    case 167: return {K::kFullVowel, "IH"};
    case 101: return {K::kFullVowel, "EH"};
    case 37: return {K::kFullVowel, "AH"};
    case 34: return {K::kFullVowel, "OH"};
    case 168: return {K::kFullVowel, "AA"};
    case 171: return {K::kFullVowel, "OO"};
    case 169: return {K::kFullVowel, "ER"};
    case 40: return {K::kFullVowel, "AE"};
    case 207: return {K::kFullVowel, "II"};
    case 36: return {K::kFullVowel, "UH"};
    case 174: return {K::kFullVowel, "UU"};
    case 175: return {K::kFullVowel, "EY"};
    case 180: return {K::kFullVowel, "AY"};
    case 176: return {K::kFullVowel, "OY"};
    case 181: return {K::kFullVowel, "AW"};
    case 177: return {K::kFullVowel, "OW"};
    case 178: return {K::kFullVowel, "IA"};
    case 183: return {K::kFullVowel, "EA"};
    case 179: return {K::kFullVowel, "UA"};
    // Weak vowels, always unstressed.
    case 39: return {K::kWeakVowel, "AX0"};
    case 162: return {K::kWeakVowel, "AX0"};
    case 105: return {K::kWeakVowel, "IY0"};
    case 117: return {K::kWeakVowel, "UW0"};
    // Consonants.
    case 98: return {K::kConsonant, "B"};
    case 100: return {K::kConsonant, "D"};
    case 102: return {K::kConsonant, "F"};
    case 103: return {K::kConsonant, "G"};
    case 104: return {K::kConsonant, "HH"};
    case 66: return {K::kConsonant, "JH"};
    case 107: return {K::kConsonant, "K"};
    case 108: return {K::kConsonant, "L"};
    case 109: return {K::kConsonant, "M"};
    case 110: return {K::kConsonant, "N"};
    case 46: return {K::kConsonant, "NG"};
    case 112: return {K::kConsonant, "P"};
    case 114: return {K::kConsonant, "R"};
    case 115: return {K::kConsonant, "S"};
    case 44: return {K::kConsonant, "SH"};
    case 116: return {K::kConsonant, "T"};
    case 65: return {K::kConsonant, "CH"};
    case 42: return {K::kConsonant, "TH"};
    case 43: return {K::kConsonant, "DH"};
    case 118: return {K::kConsonant, "V"};
    case 119: return {K::kConsonant, "W"};
    case 106: return {K::kConsonant, "Y"};
    case 122: return {K::kConsonant, "Z"};
    case 45: return {K::kConsonant, "ZH"};
    default: return {};
  }
}

bool IsVowelLetter(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

// R at the end, before a word break, or after a vowel and before a
// consonant becomes RX.
std::string RPass(const std::string& s) {
  std::string out;
  const size_t n = s.size();
  const auto at = [&s, n](size_t k) { return k < n ? s[k] : '\0'; };
  size_t p = 0;
  while (p < n) {
    if (s[p] == 'R') {
      if (p + 1 == n) {
        out += "RX";
        break;
      }
      const bool blank_after = at(p + 1) == ' ';
      const bool word_break_after = blank_after && at(p + 2) == '#';
      const bool after_vowel = p >= 3 && s[p - 1] == ' ' && s[p - 2] >= '0' && s[p - 2] <= '2';
      if (word_break_after || (blank_after && !IsVowelLetter(at(p + 2)) && after_vowel)) {
        out += "RX ";
        p += 2;
        continue;
      }
    }
    out += s[p];
    ++p;
  }
  return out;
}

std::optional<std::string> ConvertBritish(std::string_view typed) {
  std::optional<MarkedPassResult> first = MarkedPassTyped(typed, &ClassifyBritish, kFirstPassLimit);
  if (!first) return std::nullopt;
  // The only full vowel of a pronunciation is stressed, whatever its mark.
  if (first->full_vowels == 1) first->text[first->last_full_digit] = '1';
  return RPass(first->text);
}

constexpr PronKey kBritishKeys[] = {
    {1, "b", "B"},
    {2, "d", "D"},
    {3, "f", "F"},
    {4, "g", "G"},
    {5, "h", "HH"},
    {6, "B", "JH"},
    {7, "k", "K"},
    {8, "l", "L"},
    {9, "m", "M"},
    {10, "n", "N"},
    {11, ".", "NG"},
    {12, "p", "P"},
    {13, "r", "R"},
    {14, "s", "S"},
    {15, ",", "SH"},
    {16, "t", "T"},
    {17, "A", "CH"},
    {18, "*", "TH"},
    {19, "+", "DH"},
    {20, "v", "V"},
    {21, "w", "W"},
    {22, "j", "Y"},
    {23, "z", "Z"},
    {24, "-", "ZH"},
    {25, "\u00A7", "IH"},
    {26, "e", "EH"},
    {27, "%", "AH"},
    {28, "\"", "OH"},
    {29, "'", "AX0"},
    {30, "\u00A8", "AA"},
    {31, "\u00AB", "OO"},
    {32, "\u00A9", "ER"},
    {33, "(", "AE"},
    {34, "\u00CF", "II"},
    {35, "$", "UH"},
    {36, "\u00AE", "UU"},
    {37, "\u00AF", "EY"},
    {38, "\u00B4", "AY"},
    {39, "\u00B0", "OY"},
    {40, "\u00B5", "AW"},
    {41, "\u00B1", "OW"},
    {42, "\u00B2", "IA"},
    {43, "\u00B7", "EA"},
    {44, "\u00B3", "UA"},
    {45, "i", "IY0"},
    {46, "u", "UW0"},
    {47, "\u00A2", "AX0"},
    {48, "\u00A3", "RX at the end or before a blank"},
    {49, "\u00A5", "primary stress mark"},
    {50, "\u00A6", "secondary stress mark"},
    {51, "\u00A4", "separator"},
};

}  // namespace

const PronScheme& BritishPronScheme() {
  static const PronScheme scheme{"BRE", kBritishKeys, &ConvertBritish};
  return scheme;
}

}  // namespace qx::editor
