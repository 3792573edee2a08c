// The syllable lists of the unknown-word model (KS X 1001 codes, ascending).
#pragma once

#include <array>
#include <cstdint>
#include <iterator>

namespace qx::kor {

struct SyllableList {
  const uint16_t* syllables;
  int32_t count;
};

// Syllables no unknown word may end with.
extern const SyllableList notmorphTbl;
// Last syllables of verb and adjective stems of 1, 2, and 3 or more syllables.
extern const std::array<SyllableList, 3> yongeonTbl;
// Last syllables of determiners and adverbs of 1 to 4, and 5 or more syllables.
extern const std::array<SyllableList, 5> busaTbl;
// Last syllables of interjections.
extern const SyllableList exclTbl;

// True when the list holds the syllable.
bool InList(const SyllableList& list, uint16_t syllable);

}  // namespace qx::kor
