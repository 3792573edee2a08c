// Word lists drawn from the part-of-speech lexicon (Festival's poslex): a
// word's most likely Penn tag gives
//  - its part-of-speech class, the 'G' item of the preprocessing dictionary
//    (and the 'F' item of a hyphen-joined group), which the break-index tree
//    reads;
//  - its sentence-boundary word class, the handle stored in
//    "sbdw_sort.txt2";
//  - the function-word list "wab.txt2" (words whose best tag is a closed
//    class), whose index the break-index tree reads too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/eng_sources.h"

namespace qx::tools {

// Part-of-speech classes of the preprocessing dictionary.
enum EngPosClass : int {
  kPosClassNone = 0,  // a word without a 'G' item
  kPosClassNoun = 1,
  kPosClassProperNoun = 2,
  kPosClassVerb = 3,        // VB, VBP, VBZ
  kPosClassParticiple = 4,  // VBD, VBN, VBG
  kPosClassAdjective = 5,
  kPosClassAdverb = 6,
  kPosClassDeterminer = 7,   // DT, PDT, WDT
  kPosClassPreposition = 8,  // IN, TO, RP
  kPosClassConjunction = 9,  // CC
  kPosClassPronoun = 10,     // PRP, PRP$, WP, WP$, EX
  kPosClassModal = 11,
  kPosClassWhAdverb = 12,
  kPosClassNumber = 13,
  kPosClassOther = 14,
};

// The class of a Penn tag.
int PosClassOfTag(std::string_view tag);

// The tag with the highest log probability (the first of equals).
std::string BestTag(const PosLexEntry& entry);

// The lexicon's entries under their lower-case words (the lower-case entry
// wins when a word is listed in several cases), in byte order, restricted to
// words of letters, apostrophes and hyphens (at most 29 characters).
std::vector<PosLexEntry> NormalisedPosLexicon(const std::vector<PosLexEntry>& entries);

// Lines of the preprocessing dictionary's text form: "G<TAB>word<TAB>class"
// for single words, "F<TAB>group<TAB>class" for hyphen-joined groups.
std::string PosClassItems(const std::vector<PosLexEntry>& normalised);

// "word|handle" lines: the handle (0 to 47) of the word's best tag.
std::string SbdWordClassText(const std::vector<PosLexEntry>& normalised);

// The function words: words without hyphens whose best tag is a closed class
// (CC, DT, EX, IN, MD, PDT, POS, PRP, PRP$, RP, TO, WDT, WP, WP$, WRB), at
// most 254 of them (a word's index + 1 fits a byte).
std::vector<std::string> FunctionWords(const std::vector<PosLexEntry>& normalised);

}  // namespace qx::tools
