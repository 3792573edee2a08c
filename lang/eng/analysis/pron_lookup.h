// Word pronunciation look-ups shared by the word-pronunciation rules: the
// dictionary pronunciation that fits a part of speech, the stem and verb
// look-ups of derived forms, two single-word look-ups offered with the
// analyser, and the window searches of the built-in word lists over a word's
// neighbours.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/dict/hash_db.h"

namespace qx::eng {

struct TaggerDicData;
struct EtaMorphNode;
struct EtaResultList;

// Copies the pronunciation of the value whose POS list holds the handle (VB
// also serves VBP), else the first one listed for NULL, else the first;
// empty when the value has none. Returns the destination.
uint8_t* GetRoughPron(uint8_t* destination, uint8_t handle, const TaggerDicData* value);

// The stem look-up of a text (at most 29 characters): its first dictionary
// pronunciation, else letter-to-sound when the entry carries flag 128 (with
// a scratch flag word). True when a pronunciation was written.
bool StemLookup(uint8_t* destination, std::string_view stem, BCache* cache);
// The verb look-up: the dictionary pronunciation for VB; letter-to-sound is
// not tried.
bool VerbLookup(uint8_t* destination, std::string_view stem, BCache* cache);

// The word's dictionary pronunciation for the POS handle: 1, or -1 with an
// empty destination.
int32_t Eng_Tagger_GetWordPron(const char* word, uint8_t handle, uint8_t* destination, BCache* cache);
// The word's first dictionary pronunciation, else letter-to-sound when the
// dictionary marks it with flag 128: 1, or -1.
int32_t Eng_Tagger_GetPron(const char* word, uint8_t* destination, BCache* cache);

// Window searches: the texts of up to 20 neighbours of node (result) i,
// left ones first, are looked up in a sorted word list; entries with blanks
// match the following window texts word by word. The longest entry that
// matches at the first window text with a match wins. ETA_BinSearchTable
// returns the window position of the entry's last word, ETA_BinSearchClueTable
// the entry's row; -1 when nothing matches. Case 'I' compares case-
// insensitively. Directions: 'L' left neighbours, 'R' right ones, 'B' half
// the window on each side (clue search only).
int32_t ETA_BinSearchTable(const EtaMorphNode* nodes, int32_t index, int32_t count, int32_t direction,
                           int32_t window, const char* const* list, int32_t length, int32_t case_mode);
int32_t ETA_BinSearchClueTable(const EtaResultList* results, int32_t index, int32_t direction, int32_t window,
                               const char* const* list, int32_t length, int32_t case_mode);

}  // namespace qx::eng
