// Latin-letter words in Korean text: which are spelled letter by letter,
// which are read from the preprocessing dictionary and which by the
// letter-to-sound rules, and the tests that decide it.
#pragma once

#include <cstdint>

#include "core/dict/hash_db.h"
#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

// Word kinds, also the reading type of a word written without one.
inline constexpr int32_t kEngAllCapitals = 13;
inline constexpr int32_t kEngLowerAfterFirst = 14;
inline constexpr int32_t kEngMixedCase = 15;

int32_t GetEngType(const char* word);
// 1 when the word is to be spelled letter by letter. `prev_kind` and
// `next_kind` are the kinds of the neighbouring English words (0: found
// here); `after` is the text after the word.
int32_t IsSpellOutCheck(const char* word, int32_t prev_kind, int32_t next_kind, const char* after,
                        KortppStruct* record);
// 1 when every consonant cluster of the word is valid by the cluster
// entries of the preprocessing dictionary.
int32_t IsAtmtTightTarget(const char* word, BCache* cache);
// Position 1: the first cluster, 2: an inner one, 3: the last one.
int32_t IsValidConsonant4Atmt(const char* cluster, int32_t position, BCache* cache);
// 1 when the word has a vowel and at most 5 consonants before its first and
// after its last vowel.
int32_t IsAtmtLooseTarget(const char* word);
// Reads a run of Latin-letter words one syllable per word: 1 done, 0 out of
// room (the word count restored), -1 when the text holds anything but Latin
// letters and blanks.
int32_t InsertEngDistinct(const char* start, const char* end, int32_t offset, KortppStruct* record);

}  // namespace qx::kor
