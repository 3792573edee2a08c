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

// Sorts one Windows-1252 code by how MarkedPass must write it and supplies the bare phone name;
// the pass itself adds stress digits and separating blanks. Codes 32, 163 and 164 have no case
// because the pass handles them before it calls this function.
MarkedChar ClassifyFrench(unsigned char code) {
  using K = MarkedChar;
  // The code must stay unsigned: as a signed char, 196 would be -60 and would miss its case.
  switch (code) {
    // Vowels, with the stress digit.
    case 97: return {K::kFullVowel, "A"};
    // The name has no digit because the pass appends it: 101 alone gives "E0", 165 then 101 gives
    // "E1", and 166 then 101 gives "E2".
    case 101: return {K::kFullVowel, "E"};
    case 105: return {K::kFullVowel, "I"};
    case 111: return {K::kFullVowel, "O"};
    case 117: return {K::kFullVowel, "U"};
    case 121: return {K::kFullVowel, "Y"};
    case 196: return {K::kFullVowel, "EU"};
    case 33: return {K::kFullVowel, "AA"};
    case 35: return {K::kFullVowel, "AO"};
    // This schwa takes stress, so 165 then 39 gives "AX1". Code 162 below has the 0 in its name
    // and stays "AX0" even after a mark, which it still uses up.
    case 39: return {K::kFullVowel, "AX"};
    case 70: return {K::kFullVowel, "EH"};
    case 198: return {K::kFullVowel, "OE"};
    case 190: return {K::kFullVowel, "AN"};
    case 201: return {K::kFullVowel, "ON"};
    case 194: return {K::kFullVowel, "EN"};
    case 203: return {K::kFullVowel, "UN"};
    // From here to 204 the final L is part of a long vowel's name. Code 189 gives the single item
    // "AL0", while typed "al" (97, 108) gives two items, "A0 L".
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
    // A glide uses up a pending mark: 165, 119, 97 gives "W1 A0", not "W A1". Without a mark it is
    // plain "W".
    case 119: return {K::kGlide, "W"};
    case 188: return {K::kGlide, "WJ"};
    // The weak schwa.
    case 162: return {K::kWeakVowel, "AX0"};
    // Consonants.
    case 98: return {K::kConsonant, "B"};
    // A consonant leaves the mark pending, so a mark may stand before the consonants that lead to
    // the vowel: 165, 100, 97 gives "D A1".
    case 100: return {K::kConsonant, "D"};
    case 102: return {K::kConsonant, "F"};
    case 103: return {K::kConsonant, "G"};
    case 107: return {K::kConsonant, "K"};
    case 108: return {K::kConsonant, "L"};
    case 109: return {K::kConsonant, "M"};
    case 110: return {K::kConsonant, "N"};
    // Typed punctuation can be a phone here: the full stop is NG, the comma SH and the hyphen ZH,
    // so none of them separates words.
    case 46: return {K::kConsonant, "NG"};
    case 112: return {K::kConsonant, "P"};
    case 114: return {K::kConsonant, "RH"};
    case 115: return {K::kConsonant, "S"};
    case 44: return {K::kConsonant, "SH"};
    case 116: return {K::kConsonant, "T"};
    // Letter case matters: "A" is the consonant CH while "a" is the vowel A, and "B" is JH while
    // "b" is B.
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
    // Distinct from the letter "r", which gives RH, and from code 163, for which the pass writes
    // RX.
    case 186: return {K::kConsonant, "R"};
    // Other codes are ignored, not refused. The pass relies on this for a second stress mark while
    // one is pending, and for the 0 it reads when a mark ends the text.
    default: return {};
  }
}

// Takes the font's characters as UTF-8, not the symbols the window shows; shown text must go
// through TypedPron first. Empty text gives an empty string, not nullopt.
std::optional<std::string> ConvertFrench(std::string_view typed) {
  // The limit counts phones, digits and blanks together: 512 typed "b" give 512 letters and 511
  // blanks, exactly 1023, and one more is refused.
  const std::optional<MarkedPassResult> result = MarkedPassTyped(typed, &ClassifyFrench, kResultLimit);
  // Fails for malformed UTF-8, a character outside Windows-1252 or a result over the limit. An
  // unknown character within the code page passes and leaves only its blank, so "a?b" gives "A0
  // B" with two blanks.
  if (!result) return std::nullopt;
  return result->text;
}

constexpr PronKey kFrenchKeys[] = {
    {1, "b", "b", "B", "B"},
    {2, "d", "d", "D", "D"},
    {3, "f", "f", "F", "F"},
    {4, "g", "g", "G", "G"},
    {5, "k", "k", "K", "K"},
    {6, "l", "l", "L", "L"},
    {7, "m", "m", "M", "M"},
    {8, "n", "n", "N", "N"},
    {9, ".", "ŋ", "NG", "NG"},
    {10, "p", "p", "P", "P"},
    {11, "r", "ʁ", "RH", "RH"},
    {12, "s", "s", "S", "S"},
    {13, ",", "ʃ", "SH", "SH"},
    {14, "t", "t", "T", "T"},
    {15, "A", "ʧ", "CH", "CH"},
    {16, "v", "v", "V", "V"},
    {17, "\u00B8", "ʣ", "DZ", "DZ"},
    {18, "\u00B9", "ɲ", "NY", "NY"},
    {19, "z", "z", "Z", "Z"},
    {20, "-", "ʒ", "ZH", "ZH"},
    {21, "\u00BB", "ʦ", "TS", "TS"},
    {22, "a", "a", "A0", "A; stressed after a stress mark"},
    {23, "e", "e", "E0", "E; stressed after a stress mark"},
    {24, "i", "i", "I0", "I; stressed after a stress mark"},
    {25, "o", "o", "O0", "O; stressed after a stress mark"},
    {26, "u", "u", "U0", "U; stressed after a stress mark"},
    {27, "y", "y", "Y0", "Y; stressed after a stress mark"},
    {28, "\u00C4", "ø", "EU0", "EU; stressed after a stress mark"},
    {29, "!", "ɑ", "AA0", "AA; stressed after a stress mark"},
    {30, "#", "ɔ", "AO0", "AO; stressed after a stress mark"},
    {31, "'", "ə", "AX0", "AX; stressed after a stress mark"},
    {32, "F", "ɛ", "EH0", "EH; stressed after a stress mark"},
    {33, "\u00C6", "œ", "OE0", "OE; stressed after a stress mark"},
    {34, "j", "j", "J", "J, a glide"},
    {35, "\u00BC", "ɥ", "WJ", "WJ, a glide"},
    {36, "w", "w", "W", "W, a glide"},
    {37, "\u00BE", "ɑ\u0303", "AN0", "AN; stressed after a stress mark"},
    {38, "\u00C9", "ɔ\u0303", "ON0", "ON; stressed after a stress mark"},
    {39, "\u00C2", "ɛ\u0303", "EN0", "EN; stressed after a stress mark"},
    {40, "\u00CB", "œ\u0303", "UN0", "UN; stressed after a stress mark"},
    {41, "\u00BD", "aː", "AL0", "AL; stressed after a stress mark"},
    {42, "\u00CF", "iː", "IL0", "IL; stressed after a stress mark"},
    {43, "\u00C8", "oː", "OL0", "OL; stressed after a stress mark"},
    {44, "\u00AE", "uː", "UL0", "UL; stressed after a stress mark"},
    {45, "\u00CE", "yː", "YL0", "YL; stressed after a stress mark"},
    {46, "\u00C5", "øː", "EUL0", "EUL; stressed after a stress mark"},
    {47, "\u00A8", "ɑː", "AAL0", "AAL; stressed after a stress mark"},
    {48, "\u00AB", "ɔː", "AOL0", "AOL; stressed after a stress mark"},
    {49, "\u00C0", "ɛː", "EHL0", "EHL; stressed after a stress mark"},
    {50, "\u00C7", "œː", "OEL0", "OEL; stressed after a stress mark"},
    {51, "\u00BF", "ɑ\u0303ː", "ANL0", "ANL; stressed after a stress mark"},
    {52, "\u00CA", "ɔ\u0303ː", "ONL0", "ONL; stressed after a stress mark"},
    {53, "\u00C3", "ɛ\u0303ː", "ENL0", "ENL; stressed after a stress mark"},
    {54, "\u00CC", "œ\u0303ː", "UNL0", "UNL; stressed after a stress mark"},
};

// Characters the converter reads that have no key: AQ, UH, IH, EL, YH, the
// weak schwa, HH, TH, DH, JH and R, the stress marks, RX and the join.
constexpr PronSymbol kFrenchUnkeyed[] = {
    {"\"", "ɒ"},
    {"$", "ʊ"},
    {"\u00A7", "ɪ"},
    {"\u00C1", "eː"},
    {"\u00CD", "ʏ"},
    {"\u00A2", "ᵊ"},
    {"h", "h"},
    {"*", "θ"},
    {"+", "ð"},
    {"B", "ʤ"},
    {"\u00BA", "ɾ"},
    {"\u00A5", "ˈ"},
    {"\u00A6", "ˌ"},
    {"\u00A3", "ʳ"},
    {"\u00A4", "‿"},
};

}  // namespace

const PronScheme& FrenchPronScheme() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The column count is left at its default of 12, which puts the 54 keys in four full rows and
  // one of six.
  static const PronScheme scheme{"CFR", kFrenchKeys, &ConvertFrench, kFrenchUnkeyed};
  return scheme;
}

}  // namespace qx::editor
