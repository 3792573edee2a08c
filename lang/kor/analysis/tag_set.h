// The Korean tagger's tag set and model: 57 part-of-speech tags (a KorPosTag
// is the character '0' plus the tag's index), the tag-connection grammar the
// morpheme segmentation obeys, the tag unigram counts, the tag-transition
// log probabilities, the character classes of the tagger's input and the tag
// predicates the analyser uses. The model is compiled in; the transition
// table is computed once, on first use, and read without locks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qx::kor {

inline constexpr int kTagCount = 57;

inline constexpr std::array<std::string_view, kTagCount> posTags = {
    "INI", "sc", "se", "sl", "sr", "sd", "su", "sy", "so", "fw", "nb", "nc", "na", "ns", "nr",
    "nu",  "nd", "np", "nm", "ni", "nn", "vb", "vj", "vi", "vx", "dn", "dm", "di", "du", "ad",
    "am",  "ai", "ac", "it", "ps", "po", "pd", "pv", "pa", "pp", "pt", "px", "pc", "ec", "ex",
    "ed",  "en", "ep", "ef", "xn", "xv", "xj", "xa", "FIN", "int", "sq", "NULL"};

// The tag's CP949 label.
extern const std::array<const char*, kTagCount> posTagsName;

// The index of a tag name, or -1.
constexpr int TagNameIndex(std::string_view name) {
  for (int i = 0; i < kTagCount; ++i) {
    if (posTags[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

// The KorPosTag of a tag name, checked when the program is compiled.
consteval char Tag(std::string_view name) {
  const int index = TagNameIndex(name);
  if (index < 0) throw "not a tag name";
  return static_cast<char>('0' + index);
}

// The index of a KorPosTag, or -1 for a character that is no tag.
constexpr int TagIndex(char tag) {
  const int index = tag - '0';
  return index >= 0 && index < kTagCount ? index : -1;
}
constexpr bool IsTag(char tag) { return TagIndex(tag) >= 0; }

// Unigram counts, the denominators of the lexical probabilities.
extern const std::array<int32_t, kTagCount> tagfreq;

// tranTable[left][right]: '1' when a morpheme tagged `right` may follow one
// tagged `left` inside a word.
using TagMatrix = std::array<std::array<char, kTagCount>, kTagCount>;
extern const TagMatrix tranTable;
// True for two tag characters the connection table allows (false for a
// character that is no tag).
bool Connects(char left, char right);

// Tag-bigram counts of the compiled model (rows: the earlier tag).
using CountMatrix = std::array<std::array<int32_t, kTagCount>, kTagCount>;
extern const CountMatrix kTagBigramCounts;

// The transition model: rows 0-54 as log probabilities of their columns 0-54
// (-11.5 for a count of 0), column 55 ("sq") 1.0 in those rows, row 55 and
// 56 and column 56 the counts as they are.
using ProbMatrix = std::array<std::array<double, kTagCount>, kTagCount>;
inline constexpr double kZeroCountLogProb = -11.5;
void LoadTranFreq(const CountMatrix& counts, ProbMatrix& out);
// The transition model in force (computed on first use).
const ProbMatrix& tranprob();

// The open classes the unknown-word model tries, in order.
inline constexpr std::array<char, 10> openClass = {Tag("na"), Tag("ns"), Tag("nc"), Tag("nr"), Tag("vb"),
                                                   Tag("vj"), Tag("dn"), Tag("ad"), Tag("ac"), Tag("it")};

// The copula field: kind byte 8, tag "pp", frequency byte 0.
inline constexpr char jcpInfo[4] = {8, Tag("pp"), 0, 0};
inline constexpr double jcpProb = 0.0;

// Prepares the model; 1.
int32_t InitKTS();

// The KorPosTag of a tag name, or 'i' for a name that is no tag.
char TagIdx(std::string_view name);

// Tag predicates.
bool IsNumber(char tag);  // nb nn
bool IsSymbol(char tag);  // sd su sy so
bool IsNoun(char tag);    // fw nc na ns nr nu nd np nm ni ad en xn
bool IsDet(char tag);     // dn dm di du pd ed

// The input class of a byte (high bit set: 'H').
char CharTag(uint8_t byte);
// The KorPosTag of a non-Hangul run of the given class.
char GetPos(char cls);
// 1 when the text is a unit name ("cm", "kg", ...), ignoring case.
bool IsFUnit(std::string_view text);
// Rewrites the classes of `length` bytes of text: numbers with commas and
// decimal points, runs of full stops, unit names after numbers. A length
// under 2 changes nothing.
void AdjustClasses(const char* text, char* classes, int32_t length);

}  // namespace qx::kor
