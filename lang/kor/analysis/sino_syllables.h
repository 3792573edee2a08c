// Whether a syllable is one a Sino-Korean word can be made of.
#pragma once

#include <cstdint>

namespace qx::kor {

// The syllable of the Johab jamo indexes (initial, medial, final; the final
// fill 1 for none) is the reading of some Hanja character.
bool IsSinoSyllable(uint8_t initial, uint8_t medial, uint8_t final);

}  // namespace qx::kor
