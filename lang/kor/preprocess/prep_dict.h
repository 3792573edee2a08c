// The Korean preprocessing dictionary: hashed records of typed fields giving
// Hangul readings of English words ('E'), consonant clusters and
// abbreviations ('C'), the spell-out marks ('S', 'N') and Hangul readings of
// Hanja strings ('H'); and the Hanja recogniser that reads with it.
#pragma once

#include <cstdint>

#include "core/dict/hash_db.h"
#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

// A value holds at most 10 fields of at most 50 bytes.
inline constexpr int32_t kTppFieldCount = 10;
inline constexpr int32_t kTppFieldSize = 50;
// The longest record the Korean dictionary may hold.
inline constexpr uint32_t kTppMaxRecord = 100;

int32_t db_open_tpp(const char* folder);
void db_close_tpp();
int32_t db_fetch_tpp(const DictString* key, DictString* value, BCache* cache);
void init_bcache_node_tpp(BCache* cache);
// Splits a value into fields ("+" becomes a blank): the field count, 0 when
// there are more than 10 or a field is longer than 50 bytes.
int32_t SplitStr_tpp(char fields[kTppFieldCount][kTppFieldSize + 1], const char* value);

// `out` needs kTppFieldSize + 1 bytes.
int32_t Search_EngDict(const char* word, char* out, BCache* cache);
// The reading of an English word the data build took from a pronouncing
// dictionary (an 'E' field keyed in lower case), for a word not written in
// capitals only: those are acronyms in Korean text, read from the
// hand-made items or spelled.
int32_t Search_EngWordDict(const char* word, char* out, BCache* cache);
int32_t Search_EngConsDict(const char* word, char* out, BCache* cache);
int32_t Search_HanjaDict(const char* word, char* out, BCache* cache);
int32_t Search_EngSpellDict(const char* word, char* ignored, BCache* cache);
int32_t Search_EngSpellAmbigDict(const char* word, char* ignored, BCache* cache);

// The Hanja recogniser of the chain.
int16_t KorTPP_IsHanjaDict(const char* text, int32_t offset, KortppStruct* record, int32_t after_end);

}  // namespace qx::kor
