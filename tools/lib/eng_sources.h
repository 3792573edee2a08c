// Readers of the open sources the US English data is built from:
//  - the CMU pronouncing dictionary as the npm package cmu-pronouncing-
//    dictionary ships it (lines `"word": "PHONES",` of a JavaScript object;
//    a word's further pronunciations are listed as "word(2)", "word(3)");
//  - Festival's cmudict 0.4 lexicon (Debian festlex-cmu), whose homographs
//    carry a part-of-speech tag: `("present" n (((p r eh) 1) ((z ax n t) 0)))`;
//  - Festival's part-of-speech lexicon (Debian festlex-poslex,
//    "wsj.wp39.poslexR"): `("lead" ((jj -8.138) (nn -8.109) (vb -6.047)) () )`;
//  - the npm package street-types (USPS street suffixes):
//    `{"suffix": "AVENUE", "abbrs": ["AV", "AVE"], "standardAbbr": "AVE"}`;
//  - the npm package list-of-us-cities: one quoted city name a line.
// Every reader skips the lines it cannot read and counts them; a source with
// no readable entry at all is an error of the caller's choosing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qx::tools {

// One pronunciation of the CMU dictionary.
struct CmuEntry {
  std::string word;             // lower case as listed, without "(n)"
  int variant = 1;              // 1 for "word", n for "word(n)"
  std::vector<uint8_t> phones;  // phone codes of the US phone set
};

struct SourceStats {
  int64_t lines = 0;    // lines that looked like entries
  int64_t entries = 0;  // entries read
  int64_t skipped = 0;  // entry lines that could not be read
};

// The pronunciations of the CMU dictionary's JavaScript module, in file
// order. A comment after the phones ("# place, danish") is dropped.
std::vector<CmuEntry> ReadCmuDictionary(std::string_view text, SourceStats* stats);

// One entry of Festival's cmudict lexicon.
struct FestivalEntry {
  std::string word;
  std::string tag;              // "nil", "n", "v", "j", "v_p", "dt", ...
  std::vector<uint8_t> phones;  // with stress digits from the syllables; "ax" is AH0
};
std::vector<FestivalEntry> ReadFestivalLexicon(std::string_view text, SourceStats* stats);

// A word of the part-of-speech lexicon with the log probabilities of its
// tags (Penn Treebank tags in upper case).
struct PosLexEntry {
  std::string word;  // as listed (case kept)
  std::vector<std::pair<std::string, double>> tags;
};
std::vector<PosLexEntry> ReadPosLexicon(std::string_view text, SourceStats* stats);

// A USPS street suffix with its abbreviations (upper case as listed; the
// full word may be among them).
struct StreetType {
  std::string suffix;
  std::vector<std::string> abbreviations;
  std::string standard;
};
std::vector<StreetType> ReadStreetTypes(std::string_view text, SourceStats* stats);

// The quoted names of a JavaScript array, one a line.
std::vector<std::string> ReadQuotedList(std::string_view text, SourceStats* stats);

}  // namespace qx::tools
