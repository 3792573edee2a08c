// The Korean layout of the sentence being synthesised: its phrases, words
// (eojeols) and syllables as the Korean front end fills them from the
// preprocessor's words, and as break prediction, phone context, the prosody
// trees and unit selection read them. Every call keeps one such record
// beside the core's sentence record (the language table's sentence record
// size); the core's own stages read the mirror the front end writes into the
// core's record (MirrorSentence). The blocks of the words and syllables grow
// with the call's longest sentence (ReserveKorSentence) and are freed with
// the record (FreeKorSentenceStorage); the text and the morphemes of a word
// are kept in the record's own text block, since the preprocessor's words
// that the tagger fills are the thread's.
#pragma once

#include <cstdint>

#include "core/unitdb/phone_context.h"

namespace qx::kor {

inline constexpr int kMaxWords = 100;
inline constexpr int kMaxWordPhones = 42;
// The syllables a word's 42 phone slots hold.
inline constexpr int kMaxWordSyllables = kMaxWordPhones / 3;
inline constexpr int kMaxWordMorphemes = 30;
inline constexpr int kMaxSentenceSyllables = 1400;
inline constexpr int kMaxPhrasePhones = 840;
inline constexpr int kPronunciationSize = 32;
inline constexpr int kCompoundFlagsSize = 31;
inline constexpr int kF0Points = 12;

// Syllable feature bytes (0-25), then three groups of four duration
// features (26-37): left class, base phone, right class, duration class.
inline constexpr int kSyllableFeatureBytes = 26;
inline constexpr int kSyllableFeatureTotal = kSyllableFeatureBytes + 12;
enum SyllableFeature : int {
  kFeatInitial = 0,
  kFeatVowel = 1,
  kFeatFinal = 2,
  kFeatType = 3,
  kFeatPhrasePosition = 4,
  kFeatPartPosition = 5,
  kFeatPhraseSyllables = 6,
  kFeatPartSyllables = 7,
  kFeatIndexInPart = 8,
  kFeatAfterInPart = 9,
  kFeatPartPercent = 10,
  kFeatIndexInPhrase = 11,
  kFeatAfterInPhrase = 12,
  kFeatPhrasePercent = 13,
  kFeatConstant = 14,
  kFeatToneWindow = 15,  // 15-21: tones three before to three after
  kFeatBoundaryType = 22,
  kFeatTone = 23,
  kFeatWordPosition = 24,
  kFeatPhrasePlace = 25,
};

struct SynthSyllable {
  uint8_t feature[kSyllableFeatureTotal];
  char shape[4];  // "V", "CV", "VC" or "CVC"
  int16_t f0[kF0Points];
  uint8_t initial;  // KorPhoneCode
  uint8_t vowel;
  uint8_t final;
  uint8_t phone_count;  // non-zero codes among the three
  uint8_t expanded;     // the initial is read in its word-medial form
};

struct SynthWord {
  int32_t start;  // span: in the filtered text, then in the client's text
  int32_t end;
  SynthSyllable* syllables;  // the word's first syllable
  uint16_t durations[kMaxWordPhones];
  uint8_t syllable_count;
  uint8_t phone_count;
  PhoneContextEntry context[kMaxWordPhones];
  uint8_t joint_marks[kMaxWordPhones];
  uint8_t text_class;       // flag A
  uint8_t exception_class;  // flag B
  uint8_t forced_joint;     // the joint to the next word is forced
  uint16_t first_code;      // reading code of the first and of the last text byte
  uint16_t last_code;
  const char* johab;  // into the sentence's jamo and johab blocks
  const char* jamo;
  const char* text;   // into the sentence's text block
  char pronunciation[kPronunciationSize];  // CP949
  const char* morphemes[kMaxWordMorphemes];
  char tags[kMaxWordMorphemes];
  char compound_flags[kCompoundFlagsSize];
  uint8_t morpheme_count;
  uint8_t break_code;  // KorBreakCode of the joint after the word
};

struct SynthPhrase {
  uint16_t first_word;
  uint16_t word_count;
  uint16_t syllable_count;
  SynthWord* words;
  SynthSyllable* syllables;
};

struct SynthSentence {
  uint16_t phrase_count;
  uint16_t word_count;
  uint16_t syllable_count;
  int32_t word_pause;  // samples before the current word
  // The sentence before ended inside a URL; the flag this one leaves.
  int32_t url_continues;
  int32_t next_url_continues;
  SynthPhrase phrases[kMaxWords];
  // word_capacity words, with their jamo strings as the rules across words
  // rewrite the preprocessor's and their Johab texts; syllable_capacity
  // syllables; text_capacity bytes of the words' texts and morphemes.
  SynthWord* words;
  char (*jamo)[kMaxWordPhones + 1];
  char (*johab)[2 * kMaxWordSyllables + 1];
  SynthSyllable* syllables;
  char* text;
  int32_t word_capacity;
  int32_t syllable_capacity;
  int32_t text_capacity;
};

// Makes room for a sentence of `words` words, `syllables` syllables and
// `text_bytes` bytes of word texts and morphemes: the blocks grow (their
// contents are not kept, every sentence fills them anew) and stay as they are
// when they hold as much. False when memory runs out; the blocks are then
// empty.
bool ReserveKorSentence(SynthSentence* sentence, int32_t words, int32_t syllables, int32_t text_bytes);
// Frees the blocks of a record (the record itself is the caller's).
void FreeKorSentenceStorage(void* sentence);

// The word's phone count, never more than its slots.
inline int WordPhones(const SynthWord& word) {
  return word.phone_count < kMaxWordPhones ? word.phone_count : kMaxWordPhones;
}
inline int SentenceWords(const SynthSentence& sentence) {
  return sentence.word_count < kMaxWords ? sentence.word_count : kMaxWords;
}

}  // namespace qx::kor
