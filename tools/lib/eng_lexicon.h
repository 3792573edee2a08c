// The US English pronunciation dictionary built from the open sources: the
// CMU dictionary gives every word and its pronunciation; Festival's cmudict
// marks the homographs (noun, verb, adjective, past readings), whose groups
// take their Penn tags from Festival's part-of-speech lexicon; a hand-written
// list replaces the entries of words that need a fix. Hyphenated CMU words
// whose pronunciation splits into their parts' readings become exception
// entries; the consonant clusters of the dictionary's words give the
// letter-to-sound plausibility list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/eng_dict_writer.h"
#include "lib/eng_sources.h"

namespace qx::tools {

struct EngLexiconInput {
  std::vector<CmuEntry> cmu;
  std::vector<FestivalEntry> festival;
  std::vector<PosLexEntry> poslex;
  // Entries that replace whatever the sources give for their word.
  std::vector<EngDictEntry> hand_entries;
  // Whether a tagged reading takes the phones of the dictionary's reading
  // with the same phones (stress aside): Festival's readings carry stress
  // less reliably than the CMU dictionary's. Off when the tagged readings
  // come from the same transcriber as the dictionary's.
  bool match_tagged_readings = true;
};

struct EngLexiconReport {
  int64_t words = 0;          // entries of the dictionary
  int64_t homographs = 0;     // entries with several readings
  int64_t skipped_words = 0;  // source words the dictionary cannot hold, and clitics
  int64_t hand_entries = 0;
};

// A word the dictionary holds: lower-case letters with apostrophes, hyphens
// and closing periods ("mr."; no period inside: "u.s", "e.g." are spelled),
// at least one letter, at most 29 characters.
bool IsDictionaryWord(std::string_view word);

// The dictionary's entries in the order of the CMU dictionary (hand entries
// for words the CMU dictionary lacks follow). The clitics ("'s", "n't", "'ll"
// and the like) are left out: the analyser reads them by rule from the word
// they attach to.
std::vector<EngDictEntry> BuildPronDictionary(const EngLexiconInput& input, EngLexiconReport* report);

// Exception entries of the hyphenated CMU words whose pronunciation cuts into
// one reading of each part (stress aside) and differs from the parts' own
// first readings.
// The phones are those of the scheme.
std::vector<EngExceptionEntry> BuildHyphenExceptions(const std::vector<CmuEntry>& cmu,
                                                     const EngPhoneScheme& scheme = UsPhoneScheme());

// "cluster|flags" lines of the runs of two to eight consonant letters found
// at least `min_count` times at a place of the words: flags are four digits
// '0'/'1' for whole word, word start, inside, word end. Runs are those the
// plausibility test walks: letters other than a, e, i, o, u, y; an
// apostrophe ends a run; words with other characters are passed over.
std::string ConsonantClusterText(const std::vector<std::string>& words, int min_count);

}  // namespace qx::tools
