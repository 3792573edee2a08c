// The number recogniser of the chain: numbers that no entity reader took.
// Roman numerals in their contexts ("World War II", "Chapter V"), ordinals
// ("21st"), decades and plurals ("1990s"), feet and inches, game scores,
// model and brand numbers, short telephone numbers, five-digit address
// numbers and, by default, cardinals, with four-digit numbers read as years.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// Recogniser contract: bytes taken, 0 record full, < 0 not a number. Every
// word has class letters 'D', 'D' and category 28; a plural number marks its
// last word (address mark 1).
int32_t EngTPP_IsNumber(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// 1 when a score word ("game", "odds", "point", "ratio", "run", "score")
// stands among the two words before the number at `text` (side 'L' or 'B')
// or the two tokens from `position` bytes after it on ('R' or 'B').
int32_t EngTPP_IsScore_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side,
                            uint32_t position);

// 1 to 20 for exactly "I" to "XX" (capitals), 1 to 10 for the two-byte
// capital Roman numerals; -1 for anything else.
// Words before a count joined to an s that make it seconds ("wait 30s").
bool CountsSeconds(const EngTPPToken& prevprev, const EngTPPToken& prev);

// Two counts joined by a colon that are a ratio rather than a time ("a 1:10
// dilution"): the tokens before, the counts and the colon, the token after.
bool IsRatio(const EngTPPToken& prevprev, const EngTPPToken& prev, const EngTPPToken& first, const EngTPPToken& colon,
             const EngTPPToken& second, const EngTPPToken& after);

int32_t GetExactRomanNumeral(const char* text);
// The value of a Roman numeral above XX written in its one correct form, up
// to MMMCMXCIX, or -1; numerals without I, V or X, and those of two letters
// with L, C, D or M ("XL", "DC", "MD"), are not taken.
int32_t LargeRomanNumeral(const char* text);

// The reading of a Roman numeral of `value` after the capitalised word
// `before`: after a name a numeral of two letters or more is the ordinal
// with "the" ("Henry VIII" the eighth); after a word that numbers things
// ("World War II", "Type II", "Apollo XI"), and a single letter ("Malcolm
// X"), the cardinal. `out` holds kReadingSize bytes.
void ReadNumeralAfterName(char* out, const char* before, const char* numeral, int32_t value);
// As ReadNumeralAfterName, but a word whose most frequent part of speech in
// the preprocessing dictionary is no proper noun numbers a title: "Rocky II"
// (an adjective) two, "Super Bowl LVII" fifty-seven; a name keeps its
// ordinal ("Henry VIII").
void ReadNumeralAfterWord(char* out, const char* before, const char* numeral, int32_t value, BCache* cache);

}  // namespace qx::eng
