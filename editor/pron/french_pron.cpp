// The French pronunciation scheme: the 54-button keyboard of the phonetic
// font and the converter of typed text into French phone names. The font
// has one character per vowel and the British stress marks, word breaks and
// separators; the conversion is the one marked pass, with nothing after it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/pron/marked_pass.h"
#include "editor/pron/pron_scheme.h"

namespace qx::editor {
namespace {

// The result is assembled in a work buffer of 1024 bytes with its NUL; a
// text whose result does not fit is refused.
constexpr size_t kResultLimit = 1023;

MarkedChar ClassifyFrench(unsigned char code) {
  using K = MarkedChar;
  switch (code) {
    // Vowels, with the stress digit.
    case 97: return {K::kFullVowel, "A"};
    case 101: return {K::kFullVowel, "E"};
    case 105: return {K::kFullVowel, "I"};
    case 111: return {K::kFullVowel, "O"};
    case 117: return {K::kFullVowel, "U"};
    case 121: return {K::kFullVowel, "Y"};
    case 196: return {K::kFullVowel, "EU"};
    case 33: return {K::kFullVowel, "AA"};
    case 35: return {K::kFullVowel, "AO"};
    case 39: return {K::kFullVowel, "AX"};
    case 70: return {K::kFullVowel, "EH"};
    case 198: return {K::kFullVowel, "OE"};
    case 190: return {K::kFullVowel, "AN"};
    case 201: return {K::kFullVowel, "ON"};
    case 194: return {K::kFullVowel, "EN"};
    case 203: return {K::kFullVowel, "UN"};
    case 189: return {K::kFullVowel, "AL"};
    case 207: return {K::kFullVowel, "IL"};
    case 200: return {K::kFullVowel, "OL"};
    case 174: return {K::kFullVowel, "UL"};
    case 206: return {K::kFullVowel, "YL"};
    case 197: return {K::kFullVowel, "EUL"};
    case 168: return {K::kFullVowel, "AAL"};
    case 171: return {K::kFullVowel, "AOL"};
    case 192: return {K::kFullVowel, "EHL"};
    case 199: return {K::kFullVowel, "OEL"};
    case 191: return {K::kFullVowel, "ANL"};
    case 202: return {K::kFullVowel, "ONL"};
    case 195: return {K::kFullVowel, "ENL"};
    case 204: return {K::kFullVowel, "UNL"};
    case 34: return {K::kFullVowel, "AQ"};
    case 36: return {K::kFullVowel, "UH"};
    case 167: return {K::kFullVowel, "IH"};
    case 193: return {K::kFullVowel, "EL"};
    case 205: return {K::kFullVowel, "YH"};
    // Glides: a digit only after a mark.
    case 106: return {K::kGlide, "J"};
    case 119: return {K::kGlide, "W"};
    case 188: return {K::kGlide, "WJ"};
    // The weak schwa.
    case 162: return {K::kWeakVowel, "AX0"};
    // Consonants.
    case 98: return {K::kConsonant, "B"};
    case 100: return {K::kConsonant, "D"};
    case 102: return {K::kConsonant, "F"};
    case 103: return {K::kConsonant, "G"};
    case 107: return {K::kConsonant, "K"};
    case 108: return {K::kConsonant, "L"};
    case 109: return {K::kConsonant, "M"};
    case 110: return {K::kConsonant, "N"};
    case 46: return {K::kConsonant, "NG"};
    case 112: return {K::kConsonant, "P"};
    case 114: return {K::kConsonant, "RH"};
    case 115: return {K::kConsonant, "S"};
    case 44: return {K::kConsonant, "SH"};
    case 116: return {K::kConsonant, "T"};
    case 65: return {K::kConsonant, "CH"};
    case 118: return {K::kConsonant, "V"};
    case 184: return {K::kConsonant, "DZ"};
    case 185: return {K::kConsonant, "NY"};
    case 122: return {K::kConsonant, "Z"};
    case 45: return {K::kConsonant, "ZH"};
    case 187: return {K::kConsonant, "TS"};
    case 104: return {K::kConsonant, "HH"};
    case 42: return {K::kConsonant, "TH"};
    case 43: return {K::kConsonant, "DH"};
    case 66: return {K::kConsonant, "JH"};
    case 186: return {K::kConsonant, "R"};
    default: return {};
  }
}

std::optional<std::string> ConvertFrench(std::string_view typed) {
  const std::optional<MarkedPassResult> result = MarkedPassTyped(typed, &ClassifyFrench, kResultLimit);
  if (!result) return std::nullopt;
  return result->text;
}

constexpr PronKey kFrenchKeys[] = {
    {1, "b", "B"},
    {2, "d", "D"},
    {3, "f", "F"},
    {4, "g", "G"},
    {5, "k", "K"},
    {6, "l", "L"},
    {7, "m", "M"},
    {8, "n", "N"},
    {9, ".", "NG"},
    {10, "p", "P"},
    {11, "r", "RH"},
    {12, "s", "S"},
    {13, ",", "SH"},
    {14, "t", "T"},
    {15, "A", "CH"},
    {16, "v", "V"},
    {17, "\u00B8", "DZ"},
    {18, "\u00B9", "NY"},
    {19, "z", "Z"},
    {20, "-", "ZH"},
    {21, "\u00BB", "TS"},
    {22, "a", "A0"},
    {23, "e", "E0"},
    {24, "i", "I0"},
    {25, "o", "O0"},
    {26, "u", "U0"},
    {27, "y", "Y0"},
    {28, "\u00C4", "EU0"},
    {29, "!", "AA0"},
    {30, "#", "AO0"},
    {31, "'", "AX0"},
    {32, "F", "EH0"},
    {33, "\u00C6", "OE0"},
    {34, "j", "J"},
    {35, "\u00BC", "WJ"},
    {36, "w", "W"},
    {37, "\u00BE", "AN0"},
    {38, "\u00C9", "ON0"},
    {39, "\u00C2", "EN0"},
    {40, "\u00CB", "UN0"},
    {41, "\u00BD", "AL0"},
    {42, "\u00CF", "IL0"},
    {43, "\u00C8", "OL0"},
    {44, "\u00AE", "UL0"},
    {45, "\u00CE", "YL0"},
    {46, "\u00C5", "EUL0"},
    {47, "\u00A8", "AAL0"},
    {48, "\u00AB", "AOL0"},
    {49, "\u00C0", "EHL0"},
    {50, "\u00C7", "OEL0"},
    {51, "\u00BF", "ANL0"},
    {52, "\u00CA", "ONL0"},
    {53, "\u00C3", "ENL0"},
    {54, "\u00CC", "UNL0"},
};

}  // namespace

const PronScheme& FrenchPronScheme() {
  static const PronScheme scheme{"CFR", kFrenchKeys, &ConvertFrench};
  return scheme;
}

}  // namespace qx::editor
