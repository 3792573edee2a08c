// The Korean preprocessor's per-call record and its sentence entry. One
// sentence of filtered CP949 text becomes at most 100 words (eojeols), each
// with its written form, one class letter and one reading code per byte, its
// source span and, after the tagger has run, its morphemes, tags, compound
// boundaries and pronunciation. The record owns the call's tagger records and
// its cache of the preprocessing dictionary; the user dictionary it points to
// belongs to the process-wide slots.
#pragma once

#include <cstdint>

#include "core/dict/hash_db.h"
#include "core/runtime/owners.h"
#include "lang/kor/analysis/tagger.h"

namespace qx::kor {

struct KorTppUserDict;

inline constexpr int32_t kMaxTppWords = 100;
inline constexpr int32_t kMaxTppMorphemes = 30;
inline constexpr int32_t kTppWordTextSize = 32;   // text: 29 bytes, and a mark attached afterwards
inline constexpr int32_t kTppCodeSize = 32;       // class letters and codes
inline constexpr int32_t kTppPronSize = 30;       // Johab pronunciation
inline constexpr int32_t kTppJamoSize = 60;       // JamoString pronunciation
inline constexpr int32_t kTppMorphemeSize = 30;

// Limits of the record.
inline constexpr int32_t kLastBreakWord = 98;       // no word break from this word on
inline constexpr int32_t kBreakOutputLimit = 497;   // no word break above this output count
inline constexpr int32_t kCharOutputLimit = 498;    // no one-byte character from this count on
inline constexpr int32_t kSyllableOutputLimit = 490;  // no two-byte character / string from this count on
inline constexpr int32_t kHangulOutputLimit = 496;  // the Hangul recogniser stops here
inline constexpr int32_t kWordSplitBytes = 27;      // a word holding more is closed before the next character

// Reading types of a word.
enum KorReadingType : int32_t {
  kReadPlain = 0,
  kReadDate = 1,
  kReadTime = 2,
  kReadScore = 3,
  kReadCurrency = 4,
  kReadRegistration = 5,
  kReadTelephone = 6,
  kReadCarNumber = 7,
  kReadUrl = 8,
  kReadUnit = 9,
  kReadAddress = 10,
  kReadNumber = 11,
  kReadArithmetic = 12,
  kReadBoolean = 16,
};

struct KortppWord {
  int32_t start;  // first byte of the source token (-1: set by the next character)
  int32_t end;    // its last byte (inclusive; -1: not set)
  int32_t text_length;
  char text[kTppWordTextSize];   // CP949
  char johab[kTppPronSize];      // pronunciation, Johab
  char jamo[kTppJamoSize];       // pronunciation, JamoString
  char boundary[kTppWordTextSize];  // '1' ends a part of a compound noun
  char classes[kTppCodeSize];    // class letter of every text byte
  uint16_t codes[kTppCodeSize];  // reading code of every text byte
  int32_t morpheme_count;        // at most 30
  char morphemes[kMaxTppMorphemes][kTppMorphemeSize];  // CP949
  char tags[kMaxTppMorphemes];                         // KorPosTag
  int32_t reading_type;
  int32_t forced_break;  // -1 none, -2 read as a break of 100, else the value
};

struct KortppStruct {
  int32_t consumed;      // bytes of the text the sentence used (0: text exhausted)
  int32_t output_count;  // text bytes and word breaks written
  int32_t word_count;    // the word index: the open word; after the sentence the number of words
  // kMaxTppWords words: the thread's (see InitSent), since a sentence's
  // words are filled and read within one call of the interface and the
  // call's sentence record keeps what it needs of them.
  KortppWord* words;
  const KorTppUserDict* user_dict;  // not owned, may be null
  int32_t parenthesis_limit;
  int32_t english_reading_rule;
  int32_t period_flag;
  int32_t url_continues;
  BCache cache;  // of the preprocessing dictionary
  // The closing text of a say-as element whose content is read as ordinary
  // text: passed over without a reading when the chain reaches it (kept
  // across the sentences of one text).
  const char* sayas_close;
};

// The record with an empty dictionary cache; null when memory runs out. (The
// tagger's work records are the thread's: see tagger_calls.cpp.)
KortppStruct* CreateKortppStruct();
void FreeKortppStruct(KortppStruct* record);
void KorTPP_SetParenthesisProcessCharNumber(KortppStruct* record, int32_t n);
void KorTPP_SetEngPronCharNumber(KortppStruct* record, int32_t n);

// Clears the record for a new sentence, with the calling thread's words
// (made on the thread's first use, freed when it ends); false when memory
// runs out (the record then has no words).
bool InitSent(KortppStruct* record);

// Cuts the next sentence of `text` (CP949, NUL-terminated) into the record's
// words and tags them; `url_continues` is the flag the previous sentence
// left. 1 when text remains after the sentence, 0 at the end of the text.
int32_t KorTPP_TextPreProcessing(const char* text, KortppStruct* record, int32_t url_continues);
// The recogniser loop alone (no tagging).
int32_t TextPreProcessing(const char* text, KortppStruct* record, int32_t url_continues);

// The Korean preprocessing dictionary of the dictionary folder: 1, or -1 when
// a file is missing or its records are longer than 100 bytes.
int32_t Load_PrepDict(const char* folder);
void Unload_PrepDict();

}  // namespace qx::kor

// The user dictionary and the code helpers are part of the preprocessor's
// interface too.
#include "lang/kor/preprocess/hangul_codes.h"
#include "lang/kor/preprocess/user_dict.h"
