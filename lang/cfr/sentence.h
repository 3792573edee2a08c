// The French sentence beside the core's: what the French stages keep per
// word that the core's word record has no field for (the break score, the
// capital flag, the copies of the preprocessor word's liaison fields), the
// phrase groups of the break step, and the reach from a call record to its
// French records.
#pragma once

#include <cstdint>

#include "core/api/records.h"
#include "core/prosody/front_end.h"
#include "core/prosody/synth_sentence.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The French fields of one word, copied from its preprocessor word by
// GetPOSTagFromTP_ZR or computed by the break step.
struct CfrWordInfo {
  const uint8_t* pre_liaison;  // the pronunciation before liaison (into the preprocessor word)
  uint16_t liaison_phone;      // 0, or the phone a following vowel brings out
  uint16_t reserved2;          // the preprocessor word's second reserved field
  uint16_t pron_source;        // kPronSource* bits
  int32_t pause;               // the preprocessor word's pause: -2 default, -1 none, else milliseconds
  uint8_t english;             // the pronunciation is in English phone codes
  uint8_t english_word;        // said as an English word, in either phone set
  uint8_t dict_class2;         // class byte 2 of the dictionary entry
  uint8_t capital;             // the text begins with a capital letter
  int16_t break_score;         // the break-index tree's answer after the word
};

// The phrase groups the break step evaluates the break tree in.
struct CfrPhraseGroup {
  uint16_t first_word;
  uint16_t word_count;
};

struct CfrSentence {
  // Offset in the filtered text of the sentence's first word.
  int32_t text_start;
  CfrWordInfo words[kMaxSentenceWords];
  CfrPhraseGroup groups[kMaxSentenceWords];
  int32_t group_count;
};

// The call's French sentence and preprocessor records (null when it has none).
CfrSentence* CfrSentenceOf(VariableTIB* call);
CFrTPPSent* CfrPreprocessorOf(VariableTIB* call);

// 1 when a word text begins with a capital: an ASCII capital, or a
// Windows-1252 capital of the French letters.
uint8_t CapitalFlag(const char* text);

// Sentence extraction (the core's) that also keeps the filtered-text offset
// of the sentence's first word for the reports. The new text position.
int32_t ExtractSentence(FixedTIB* voice, VariableTIB* call);

// The core's view of the record's sentence (the language's reader). Returns 1.
int32_t ReadCfrSentence(const void* preprocessor, PreprocessedSentence* sentence);

// The word records of the preprocessor's words: text, pronunciation,
// boundary, classes and emotion flag in the core's records, and the sentence
// type (6 after the '?' of a yes/no question, 7 after a WH question's '?'
// or after '!', else 5). 1, or 0 for a sentence without
// words.
int32_t GetPOSTagFromTP_ZR(SynthSentence* sentence, const void* preprocessor);
// Whether a question of the preprocessor's first `words` words asks for
// something (a question word first, after a preposition, or last; "quel"
// anywhere) rather than for yes or no ("Est-ce que ...", no question word).
bool AsksWhQuestion(const CFrTPPSent& tpp, int words);

// The French fields of every word of the call's sentence, from its
// preprocessor words (the break score cleared).
void FillWordInfo(VariableTIB* call);

// The record the call keeps per sentence, its size for the language table.
inline constexpr size_t kCfrSentenceRecordSize = sizeof(CfrSentence);

}  // namespace qx::cfr
