// The English analyser's dictionaries: the pronunciation dictionary (hashed
// database instance 0), the exception dictionary, the consonant-cluster and
// word-list text dictionaries, the 27 letter-to-sound trees and the
// homograph tree. Loaded once per process by the tagger start, read without
// locks by every channel, freed by the tagger close.
#pragma once

#include <cstdint>

#include "core/dict/cart_tree.h"
#include "core/dict/hash_db.h"
#include "lang/eng/analysis/eta_common.h"
#include "lang/eng/analysis/exception_dict.h"
#include "lang/eng/analysis/tag_set.h"
#include "lang/common/text_dict.h"

namespace qx::eng {

// Letter trees: A to Z, then the apostrophe.
inline constexpr int kAtmtTreeCount = 27;
inline constexpr int kAtmtFeatureCount = 10;
inline constexpr int kPolyFeatureCount = 15;

struct EtaTextAnalDicTable {
  ExceptionDic* exception;         // "exceptdict"
  TextDic* chc;                    // "chc_sort.txt2": consonant clusters
  TextDic* wab;                    // "wab.txt2": the word list of the words' index
  CartTree atmt[kAtmtTreeCount];   // "atmt.tree3"
  CartTree poly;                   // "poly.tree3"
};
extern EtaTextAnalDicTable EtaTextAnalDic;

// A parsed value of the pronunciation dictionary.
inline constexpr int kDictMaxProns = 5;
inline constexpr int kDictPosGroupBytes = 19;  // POS bytes of one group
// The four dictionary flags, by the flag-byte bit they come from.
inline constexpr int kDictFlag64 = 0;   // a named entity for certain
inline constexpr int kDictFlag16 = 1;
inline constexpr int kDictFlag32 = 2;
inline constexpr int kDictFlag128 = 3;  // read by letter-to-sound
struct TaggerDicData {
  uint8_t type;  // 'E', 'A' or 0
  uint16_t flags[4];
  int32_t count;
  uint8_t prons[kDictMaxProns][kEtaPronSize];
  uint8_t pos[kDictMaxProns][kEtaPosListSize];  // handles, each list ended by 255
};

// Flag-byte bits of a stored value.
inline constexpr uint8_t kDictValueOnePron = 1;
inline constexpr uint8_t kDictValueGroups = 2;
inline constexpr uint8_t kDictValueTypeE = 4;
inline constexpr uint8_t kDictValueTypeA = 8;
// Separates a group's POS bytes from its pronunciation.
inline constexpr uint8_t kDictPosEnd = '|';

// Opens the pronunciation dictionary and loads the other dictionaries from
// the folder. Returns 1, or -1 when any part fails (what was loaded is left
// to Eng_Tagger_Close).
int32_t Eng_Tagger_Init(const char* folder);
int32_t OpenDict(const char* folder);
// Closes and frees everything; safe after a partial start. Returns 1.
int32_t Eng_Tagger_Close();
void CloseDict();

int32_t LoadEtaTextAnalDic(const char* folder);
void FreeEtaTextAnalDic();
// The 27 letter trees alone.
int32_t OpenCartTree4ATMT(const char* folder);
void CloseCartTree4ATMT();

// Looks a word up in the pronunciation dictionary through the cache: the
// word itself (raw, at most 29 characters) or its key form. Returns 1 with
// the value, or -1 with an empty value.
int32_t SearchTaggerDic(const char* word, DictString* value, int32_t raw, BCache* cache);
// Decodes a stored value; a null or empty one gives type 0, flags 0, count 0.
int32_t ParseTaggerDicData(TaggerDicData* out, const char* value);
// Looks a word up (key form) and decodes its value; an absent word decodes
// as an empty value. Returns 1 when the word was found.
int32_t LookupTaggerDic(const char* word, TaggerDicData* out, BCache* cache);

// 1 when the word is a named entity for certain (flag-byte bit 64, or absent
// from the dictionary); with the form check, only for words shaped like one.
int32_t IsDeterministicNE(const char* word, int32_t form_check, BCache* cache);
// 1 when the word's flag byte has bit 4 or bit 8 (spell it out).
int32_t IsInSpellOutList(const char* word, int32_t raw, BCache* cache);

}  // namespace qx::eng
