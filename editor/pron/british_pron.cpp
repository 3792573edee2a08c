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
    {1, "b", "b", "B", "B"},
    {2, "d", "d", "D", "D"},
    {3, "f", "f", "F", "F"},
    {4, "g", "g", "G", "G"},
    {5, "h", "h", "HH", "HH"},
    {6, "B", "ʤ", "JH", "JH"},
    {7, "k", "k", "K", "K"},
    {8, "l", "l", "L", "L"},
    {9, "m", "m", "M", "M"},
    {10, "n", "n", "N", "N"},
    {11, ".", "ŋ", "NG", "NG"},
    {12, "p", "p", "P", "P"},
    {13, "r", "r", "R", "R; RX at the end of a word or between a vowel and a consonant"},
    {14, "s", "s", "S", "S"},
    {15, ",", "ʃ", "SH", "SH"},
    {16, "t", "t", "T", "T"},
    {17, "A", "ʧ", "CH", "CH"},
    {18, "*", "θ", "TH", "TH"},
    {19, "+", "ð", "DH", "DH"},
    {20, "v", "v", "V", "V"},
    {21, "w", "w", "W", "W"},
    {22, "j", "j", "Y", "Y"},
    {23, "z", "z", "Z", "Z"},
    {24, "-", "ʒ", "ZH", "ZH"},
    {25, "\u00A7", "ɪ", "IH", "IH, stressed by a mark before it"},
    {26, "e", "e", "EH", "EH, stressed by a mark before it"},
    {27, "%", "ʌ", "AH", "AH, stressed by a mark before it"},
    {28, "\"", "ɒ", "OH", "OH, stressed by a mark before it"},
    {29, "'", "ə", "AX0", "AX0, never stressed"},
    {30, "\u00A8", "ɑː", "AA", "AA, stressed by a mark before it"},
    {31, "\u00AB", "ɔː", "OO", "OO, stressed by a mark before it"},
    {32, "\u00A9", "ɜː", "ER", "ER, stressed by a mark before it"},
    {33, "(", "æ", "AE", "AE, stressed by a mark before it"},
    {34, "\u00CF", "iː", "II", "II, stressed by a mark before it"},
    {35, "$", "ʊ", "UH", "UH, stressed by a mark before it"},
    {36, "\u00AE", "uː", "UU", "UU, stressed by a mark before it"},
    {37, "\u00AF", "e\u0361ɪ", "EY", "EY, stressed by a mark before it"},
    {38, "\u00B4", "a\u0361ɪ", "AY", "AY, stressed by a mark before it"},
    {39, "\u00B0", "ɔ\u0361ɪ", "OY", "OY, stressed by a mark before it"},
    {40, "\u00B5", "a\u0361ʊ", "AW", "AW, stressed by a mark before it"},
    {41, "\u00B1", "ə\u0361ʊ", "OW", "OW, stressed by a mark before it"},
    {42, "\u00B2", "ɪ\u0361ə", "IA", "IA, stressed by a mark before it"},
    {43, "\u00B7", "e\u0361ə", "EA", "EA, stressed by a mark before it"},
    {44, "\u00B3", "ʊ\u0361ə", "UA", "UA, stressed by a mark before it"},
    {45, "i", "i", "IY0", "IY0, never stressed"},
    {46, "u", "u", "UW0", "UW0, never stressed"},
    {47, "\u00A2", "ᵊ", "AX0", "AX0, never stressed; uses up a stress mark"},
    {48, "\u00A3", "ʳ", "RX", "RX at the end of a word, nothing before another sound"},
    {49, "\u00A5", "ˈ", "stress 1", "primary stress on the next vowel"},
    {50, "\u00A6", "ˌ", "stress 2", "secondary stress on the next vowel"},
    {51, "\u00A4", "‿", "join", "joins what stands on each side: no phone and no word break"},
};

}  // namespace

const PronScheme& BritishPronScheme() {
  static const PronScheme scheme{"BRE", kBritishKeys, &ConvertBritish};
  return scheme;
}

}  // namespace qx::editor
