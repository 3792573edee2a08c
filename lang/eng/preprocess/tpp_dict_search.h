// Look-ups in the preprocessing dictionary (hashed database instance 1): a
// word's value is a text of blank-separated items "<class letter> <value>",
// such as "G 12 F 3". The analyser reads the part-of-speech classes 'G' (a
// word) and 'F' (a hyphen-joined word group) from it.
#pragma once

#include <cstdint>

#include "core/dict/hash_db.h"
#include "lang/eng/analysis/dict_key.h"

namespace qx::eng {

// The letter pairs of the preprocessing dictionary's keys: the same table as
// the pronunciation dictionary's.
inline constexpr const auto& ENGTPP_CONVERTKEY_TBL = CONVERTKEY_TBL;
inline constexpr int32_t ENGTPP_CONVERTKEY_TBLLEN = CONVERTKEY_TBLLEN;

// The longest word EngTPP_ConvertKeyWord packs.
inline constexpr int kTppKeyMaxLength = 149;

// Writes the packed key of the word (at most 149 bytes of it) to `out`,
// which holds the word's length + 1 bytes: lower-cased unless the case is
// 'S', letter pairs packed into single bytes.
void EngTPP_ConvertKeyWord(const char* word, char* out, int32_t case_mode);

// Looks the word up and copies the value of its item of the class letter
// into `out` (kDictStringSize bytes). Returns 1, or 0 with an empty `out`
// when the word is empty or absent or has no item of that class.
int32_t EngTPP_IsSTRMAP_Search_TPPDict(char* out, const char* word, char class_letter, int32_t case_mode,
                                       BCache* cache);
// Part-of-speech classes of the words' 'G' items (the class of the word's
// most frequent tag): common nouns (NN, NNS) and proper nouns (NNP, NNPS).
inline constexpr int32_t kWordClassNoun = 1;
inline constexpr int32_t kWordClassProperNoun = 2;
// The word's part-of-speech class, or 0 when the dictionary has none for it.
int32_t WordClassOf(const char* word, BCache* cache);

// 1 when the word is present with an item of the class letter, else 0.
int32_t EngTPP_IsString_Search_TPPDict(const char* word, char class_letter, int32_t case_mode, BCache* cache);
// The raw lookup: the key is the packed word when mode is 'E', else the word
// as it stands (at most 29 bytes). 1 with the whole value text, or -1.
int32_t EngTPP_Search_TPPDict(const char* word, DictString* value, int32_t mode, int32_t case_mode,
                              int32_t reserved, BCache* cache);

}  // namespace qx::eng
