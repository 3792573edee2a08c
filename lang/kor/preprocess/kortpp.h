// The Korean preprocessor's per-call record and its sentence entry, as the
// synthesis front end reads them: the sentence cut into at most 100 words
// (eojeols), each with its text, its pronunciation from the tagger and the
// transcription, its morphemes and tags, per-byte reading codes and forced
// breaks. The record owns the channel's tagger records.
//
// KorTPP_TextPreProcessing here reads plain Hangul text only: it cuts a
// sentence at its end punctuation, a line break or the markup's sentence
// break, keeps the Hangul syllables of each word (and its end punctuation)
// and has the tagger analyse and pronounce them. Numbers, Latin letters,
// symbols, say-as and the user dictionary are the preprocessor's recognisers'
// work and are not read yet.
#pragma once

#include <cstdint>

#include "lang/kor/analysis/tagger.h"

namespace qx::kor {

inline constexpr int32_t kMaxTppWords = 100;
inline constexpr int32_t kMaxTppMorphemes = 30;
inline constexpr int32_t kTppWordTextSize = 64;
inline constexpr int32_t kTppMorphemeSize = 61;

struct KortppWord {
  int32_t start;  // offsets of the word's first and last byte in the text handed in
  int32_t end;
  char text[kTppWordTextSize];                  // CP949
  char johab[kMaxEojeolJamo + 1];               // pronunciation, Johab
  char jamo[kMaxEojeolJamo + 1];                // pronunciation, JamoString
  char boundary[kTppWordTextSize];              // per syllable: '1' when a compound cut precedes it
  uint16_t codes[kTppWordTextSize];             // reading code of every text byte
  int32_t morpheme_count;                       // at most 30
  char morphemes[kMaxTppMorphemes][kTppMorphemeSize];  // CP949
  char tags[kMaxTppMorphemes];                         // KorPosTag
  int32_t forced_break;  // after the word: -1 none, -2 read as 100 ms, else milliseconds
};

struct KortppStruct {
  int32_t consumed;    // bytes of the text the last sentence took
  int32_t word_count;  // at most 100
  KortppWord words[kMaxTppWords];
  int32_t url_continues;  // the sentence ended inside a URL
  int32_t english_reading_rule;
  void* user_dict;  // the call's user dictionary (KorTppUserDict), or null
  KorTaggerStruct* tagger;
  KorTaggerResult* result;
};

// The record with its tagger records; null when memory runs out.
KortppStruct* CreateKortppStruct();
void FreeKortppStruct(KortppStruct* record);

// Cuts the next sentence of `text` (CP949, NUL-terminated) into the record's
// words; `url_continues` is the flag the previous sentence left. Sets the
// consumed-byte count; returns 1 when a sentence with words was produced,
// else 0.
int32_t KorTPP_TextPreProcessing(const char* text, KortppStruct* record, int32_t url_continues);

// Johab text (`length` bytes) to CP949 in `out` (at least length + 1
// bytes); returns the output length.
int32_t KorTPP_Johab2Wan(const char* johab, char* out, int32_t length);

// The Korean preprocessing dictionary (hashed database instance 1) of the
// dictionary folder: 1, or -1 when a file is missing. Unload_PrepDict closes it.
int32_t Load_PrepDict(const char* folder);
void Unload_PrepDict();

// A user dictionary: entries of source and target text.
struct KorTppUserDictEntry {
  const char* source;
  int32_t source_length;
  const char* target;
};
struct KorTppUserDict {
  int32_t count;
  const KorTppUserDictEntry* entries;
};
// The index of the longest entry whose source starts `text`, or -1 (also
// for no dictionary).
int32_t KorTPP_search_userdict(const char* text, const KorTppUserDict* dictionary);

}  // namespace qx::kor
