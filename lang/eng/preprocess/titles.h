// Personal names with titles, initials, given-name abbreviations and name
// tails read as a group: "Dr. John Smith Jr." (pattern TNNQ) is "doctor",
// John, Smith, "Junior". Up to five capitalised tokens become candidates
// with a class letter each; the longest run of candidates whose letters form
// one of the built-in patterns, and pass its extra test, is read.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Candidate letters (the pattern letter of each in brackets).
inline constexpr uint8_t kCandTitleAbbr = 't';      // (T) a title abbreviation, read by its full form
inline constexpr uint8_t kCandTitleWord = 'T';      // (T) a title word
inline constexpr uint8_t kCandEx = 'E';             // (T) "ex", possibly joined to a title by a hyphen
inline constexpr uint8_t kCandNameAbbr = 'A';       // (N) a given-name abbreviation ("Chas")
inline constexpr uint8_t kCandKnownName = 'N';      // (N) a word the dictionary knows as a name
inline constexpr uint8_t kCandOtherName = 'W';      // (N) any other word shaped like a name
inline constexpr uint8_t kCandInitial = 'I';        // (I) a single capital letter
inline constexpr uint8_t kCandTailAbbr = 'q';       // (Q) "Jr", "Esq"
inline constexpr uint8_t kCandTailWord = 'Q';       // (Q) "Junior"
inline constexpr uint8_t kCandRoman = 'R';          // (R) a Roman numeral I to XX
inline constexpr uint8_t kCandPossessive = 's';     // (s) "'s" or "'" after a single title

// Marks of a candidate.
inline constexpr uint16_t kCandCommaMark = 1;
inline constexpr uint16_t kCandHyphenMark = 2;

// Recogniser contract: bytes taken, 0 record full, -1 no pattern. The token
// argument is not read.
int32_t EngTPP_IsTitleNPersonAbbr(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
// The extra test of a pattern over the candidate list: 1 pass, 0 refuse.
int32_t EngTPP_IsAbbreviationPattern(EngTPPTppStrList* list, const char* pattern);
// Writes the candidates of the list (category 22): names as written,
// initials spelled, the others by their expansions; a candidate followed by
// a comma gives its last word the comma's boundary. 1, or 0 when the record
// is full.
int32_t EngTPP_Abbreviation_Insert2Sent(EngTPPSent* sentence);
// 1 when the one-letter token may be read as an initial: any letter but I,
// V and X; those only before an attached period and a name.
int32_t EngTPP_IsValidInitName(EngTPPSent* sentence, const EngTPPToken* token, const char* text, uint32_t offset);
// 1 when the text is "'" before white space, or "'s" before a non-letter.
int32_t IsShortForm4Abbrevition(const char* text);

}  // namespace qx::eng
