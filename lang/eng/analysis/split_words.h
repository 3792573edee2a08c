// Words read from their pieces: a word the driver split into a stem and a
// clitic ("it" + "'s", "could" + "n't"), words joined by hyphens or points
// ("state-of-the-art", "e.g"), and colloquial spellings with an apostrophe
// ("goin'", "rock'n", "lov'ee").
#pragma once

#include <cstdint>

namespace qx::eng {

struct EngTaggerStruct;

// Result `index`, a later part of a split word: the whole word from the
// dictionary, else the part read as a clitic after the part before it.
int32_t GetPron4SplittedWord(EngTaggerStruct* tagger, int32_t index);
// A word ending in an apostrophe ("goin'" read from "going").
int32_t GetPron4AposEnding(uint8_t* pron, const char* word, uint16_t* flags, EngTaggerStruct* tagger);
// A word ending in "'n", "'ee", "'er" or "'ers".
int32_t GetPron4AposSuffix(uint8_t* pron, const char* word, int32_t hyphen, uint16_t* flags, EngTaggerStruct* tagger,
                           int32_t index);
// A word of pieces joined by "-" or ".", the pieces joined by word breaks.
// `hyphen` is 1 when the word before was followed by a hyphen.
int32_t GetPron4LinkedWord(uint8_t* pron, const char* word, int32_t hyphen, uint16_t* flags,
                           EngTaggerStruct* tagger, int32_t index);
// The number of "-" in the text plus 1.
int32_t GetWordSplitCnt(const char* text);

}  // namespace qx::eng
