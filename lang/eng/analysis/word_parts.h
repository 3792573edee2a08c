// Readings of words the dictionary lacks, from words it holds: a British
// spelling read as its American twin ("localises" as "localizes", "colour"
// as "color"; the caller looks it up), and a compound of two words read as its parts ("bytecode",
// "wavelet", "lowercase"), before letter-to-sound rules guess at them.
#pragma once

#include <cstdint>

#include "core/dict/hash_db.h"

namespace qx::eng {

// The word's American spelling (-ize/-ization for -ise/-isation, -yze for
// -yse, -or for -our, -ter for -tre, -led for -lled, -ense for -ence) into
// `out` (kEtaTextSize bytes); false when the word has no such ending.
bool AmericanSpelling(const char* word, char* out);

// The pronunciation of a word of seven letters or more in small letters
// (no capital: a capitalised word is rather a name) as two dictionary words, each of five
// letters or more or a word of the part-of-speech lexicon: the first of
// three letters or more or a combining form ("up", "un", "re", "uni",
// "multi", "meta"...; "un" and "re" unstressed); the second of three
// letters or more,
// beginning with a consonant and no ending such as "ness" or "able"; no
// letter doubled or letter group ("th", "ck") split at the cut. Of several
// cuts the one whose shorter part is longest. The second word's stress is
// made secondary. A consonant letter before a word is spelled ("gcloud" G
// cloud). True when written.
bool GetPron4Compound(uint8_t* pron, const char* word, BCache* cache);

// A capitalised piece of a word in mixed case read as the compound of its
// small letters ("MSToolkit": tool and kit).
bool CompoundInSmallLetters(uint8_t* reading, const char* piece, BCache* cache);

}  // namespace qx::eng
