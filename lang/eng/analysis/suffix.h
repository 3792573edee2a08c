// Suffix analysis: a word missing from the dictionary read as a stem that is
// in it plus a known ending, with the stem's spelling repaired (a final "e"
// put back, a doubled consonant undone, "i" turned back into "y"), and
// British spellings in "ise" read as the "ize" spellings the dictionary holds.
#pragma once

#include <cstdint>

namespace qx::eng {

struct EngTaggerStruct;

// Writes the stem's pronunciation with the ending's phones (flag bit 8).
// Returns 1, or 0 with an empty destination. A result that would pass the
// 65 codes of a pronunciation is refused.
int32_t GetPronByAnalSuffix(uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger);
// The dictionary pronunciation of the "ize" spelling (flag bits 1 and 8).
int32_t GetPronByAnalBritishSuffix(uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger);

}  // namespace qx::eng
