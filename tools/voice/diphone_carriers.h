// Diphone coverage of a voice corpus: which phone pairs its recordings hold,
// carrier lines of dictionary words that add the pairs the sentences miss,
// and a walk through every pair of a phone set (to ask a diphone
// synthesiser which pairs it can make). Phones are base names ("AA", "DH");
// "pau" stands for the silence before and after a line.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qx::tools {

using Diphone = std::pair<std::string, std::string>;

struct LexiconWord {
  std::string word;
  std::vector<std::string> phones;
};

// The phone pairs of a line of phones, with "pau" before and after it.
std::set<Diphone> LineDiphones(std::span<const std::string> phones);

// A phone sequence, starting and ending with "pau", in which every ordered
// pair of the phones (each phone with itself too) follows once: an Euler
// circuit of the complete graph with loops.
std::vector<std::string> DiphoneWalk(std::span<const std::string> phones);

// A pronouncing dictionary in the CMU layout ("word PH PH ...", stress
// digits and alternative entries "word(2)" allowed, ";;;" comments): each
// word's first entry, alphabetic words only, phones as base names. Lines it
// cannot read are counted in *skipped.
std::vector<LexiconWord> ParseCmuLexicon(const std::string& text, int32_t* skipped);

// Carrier lines: words strung together so that as many of the wanted pairs
// as the words can make appear at least once (a pair may span two words of
// a line, or the silence at a line's edge). Words are chosen greedily by the
// wanted pairs they add inside them, the shorter and then the
// alphabetically first of equal gain; pairs only a word edge can make get
// a short line of their own. Lines hold at most `words_per_line` words.
// The pairs still missing afterwards are left in *missing.
std::vector<std::vector<std::string>> ChooseCarrierLines(std::span<const LexiconWord> lexicon,
                                                         const std::set<Diphone>& wanted, int32_t words_per_line,
                                                         std::set<Diphone>* missing);

}  // namespace qx::tools
