// The syllables a Sino-Korean word is made of, loaded with the tagger
// dictionary from its folder.
#pragma once

#include <cstdint>

namespace qx::kor {

// The file in the tagger dictionary's folder: the syllables' two-byte
// KS X 1001 codes (high byte first), ascending, then the check value every
// data file ends in. The data build
// writes there the readings of the single characters of libhangul's Hanja
// list.
inline constexpr const char* kSinoSyllableFile = "sinosyl_kor";
inline constexpr int32_t kMaxSinoSyllables = 2350;  // the Hangul syllables of KS X 1001

// Reads the file of `folder`: 1, or -1 (the set left empty) for a file that
// is missing, unreadable, without its check value or failing it
// (core/runtime/data_check.h), of an odd length, longer than every syllable, or
// holding a code that is no syllable or not above the one before.
int32_t LoadSinoSyllables(const char* folder);
void UnloadSinoSyllables();

// The syllable of the Johab jamo indexes (initial, medial, final; the final
// fill 1 for none) is the reading of some Hanja character.
bool IsSinoSyllable(uint8_t initial, uint8_t medial, uint8_t final);

}  // namespace qx::kor
