// The sentence being synthesised: its phrases, words and syllables as the
// prosody stages fill them. Sentence extraction sets the word count and spans,
// the word-record builder the words' phones, syllabification the syllables,
// break prediction the boundary symbols and phrases, duration and pitch
// prediction the phone durations and the syllable pitch values; phone context
// and unit selection read them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/unitdb/phone_context.h"

struct SynthTarget;  // unit-selection target of a phone

namespace qx {

inline constexpr int kMaxSentenceWords = 100;
inline constexpr int kMaxSentencePhrases = 100;
inline constexpr int kMaxWordPhones = 65;
inline constexpr int kMaxWordSyllables = 65;
inline constexpr int kMaxSentenceSyllables = 6500;
// Pitch points of a syllable.
inline constexpr int kSyllablePitchPoints = 12;
// Room of the call's per-word prosody arrays.
inline constexpr int kWordProsodySlots = 200;

// Link marks after a phone.
inline constexpr uint8_t kLinkNone = '0';
inline constexpr uint8_t kLinkWordBreak = '1';
inline constexpr uint8_t kLinkJoin = '2';

// Syllable roles of a phone.
inline constexpr uint8_t kRoleOnset = 1;
inline constexpr uint8_t kRoleNucleus = 2;
inline constexpr uint8_t kRoleCoda = 3;

// Syllable shapes.
inline constexpr uint8_t kShapeVowel = 0;
inline constexpr uint8_t kShapeOnsetVowel = 1;
inline constexpr uint8_t kShapeVowelCoda = 2;
inline constexpr uint8_t kShapeOnsetVowelCoda = 3;
inline constexpr uint8_t kShapeNoVowel = 4;

// Syllable positions in a word (or in a part of a compound).
inline constexpr uint8_t kPositionFirst = 1;
inline constexpr uint8_t kPositionInside = 2;
inline constexpr uint8_t kPositionLast = 3;

// Sentence types.
inline constexpr uint8_t kSentenceStatement = 5;
inline constexpr uint8_t kSentenceYesNoQuestion = 6;
inline constexpr uint8_t kSentenceExclamation = 7;  // also WH questions and emotion

// Emotion mark of a word inside an emotion region.
inline constexpr uint8_t kWordEmotionMark = 12;

// Preprocessor boundary codes after a word.
inline constexpr int kBoundaryCodeNone = 0;
inline constexpr int kBoundaryCodeLineBreak = 1;
inline constexpr int kBoundaryCodePeriod = 2;
inline constexpr int kBoundaryCodeQuestion = 3;
inline constexpr int kBoundaryCodeExclamation = 4;
inline constexpr int kBoundaryCodeComma = 5;
inline constexpr int kBoundaryCodeHyphen = 11;
inline constexpr int kBoundaryCodeCommaTooEither = 12;

}  // namespace qx

struct SynthSyllable {
  uint8_t stress;    // accent of its vowel: 0, 1 primary, 2 secondary
  uint8_t shape;     // kShapeVowel .. kShapeNoVowel
  uint8_t position;  // kPositionFirst, kPositionInside, kPositionLast
  uint8_t pitch_class;
  uint16_t pitch_points[qx::kSyllablePitchPoints];
  uint8_t first_phone;  // index of its first phone in the word
  uint8_t phone_count;
};

struct SynthWord {
  int32_t start;  // span: in the filtered text, then in the client's text
  int32_t end;
  SynthSyllable* syllables;  // the word's first syllable
  SynthTarget* first_target;
  uint16_t durations[qx::kMaxWordPhones];
  int16_t target_count;
  uint8_t syllable_count;
  uint8_t phone_count;  // at most 65
  PhoneContextEntry context[qx::kMaxWordPhones];
  uint8_t link_counts[qx::kMaxWordPhones];
  uint8_t phone_flags[qx::kMaxWordPhones];  // 1 for a phone given as 'M'
  uint8_t emotion_mark;                      // kWordEmotionMark or 0
  const char* text;                          // the preprocessor word's text
  const uint8_t* pronunciation;              // the preprocessor word's phone codes
  uint8_t phones[qx::kMaxWordPhones];
  uint8_t link_marks[qx::kMaxWordPhones];  // kLinkNone, kLinkWordBreak, kLinkJoin
  uint8_t roles[qx::kMaxWordPhones];       // kRoleOnset, kRoleNucleus, kRoleCoda
  uint16_t boundary;                       // preprocessor boundary code after the word
  uint16_t multiword;
  uint8_t category;
  uint8_t class_letter1;
  uint8_t pos_class;
  uint8_t word_list_index;
  uint16_t merged_parts;
  const uint8_t* pos_list;  // four bytes, 255-terminated
  uint8_t break_flag;       // a break level was set by markup or rule
  uint8_t symbol;           // prosodic boundary symbol after the word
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
  uint16_t word_count;  // at most 100
  uint16_t syllable_count;
  SynthPhrase phrases[qx::kMaxSentencePhrases];
  // The sentence's words and syllables, each in a block of word_capacity or
  // syllable_capacity records that grows as sentences need it
  // (qx::ReserveSentenceWords, qx::ReserveSentenceSyllables) and is kept from
  // sentence to sentence; never more than kMaxSentenceWords or
  // kMaxSentenceSyllables.
  SynthWord* words;
  SynthSyllable* syllables;
  uint16_t word_capacity;
  uint16_t syllable_capacity;
  uint16_t current_phrase;
  uint16_t current_unit;
  uint8_t type;  // kSentenceStatement, kSentenceYesNoQuestion, kSentenceExclamation
  // The call's per-word arrays.
  int32_t* pause;
  int32_t* speed;
  int32_t* volume;
  int32_t* pitch;
  int32_t* emotion;
};

namespace qx {

// The call's six per-word arrays, in this order; the sentence points at five
// of them (the break levels are read by break prediction only).
struct WordProsodyArrays {
  int32_t pitch[kWordProsodySlots];    // percent
  int32_t speed[kWordProsodySlots];    // percent
  int32_t volume[kWordProsodySlots];   // percent
  int32_t pause[kWordProsodySlots];    // milliseconds before the word, -1 none
  int32_t breaks[kWordProsodySlots];   // level 0..3 after the word, -1 none
  int32_t emotion[kWordProsodySlots];  // -1 none
};

// Points the sentence at the call's per-word arrays.
inline void AttachWordProsody(SynthSentence* sentence, WordProsodyArrays* arrays) {
  sentence->pause = arrays->pause;
  sentence->speed = arrays->speed;
  sentence->volume = arrays->volume;
  sentence->pitch = arrays->pitch;
  sentence->emotion = arrays->emotion;
}

// Makes room for at least `count` words (at most kMaxSentenceWords) before
// they are written. A grown block keeps the words written, the phrases
// pointing into it are moved with it, and new records are zero.
void ReserveSentenceWords(SynthSentence* sentence, int count);

// Makes room for at least `count` syllables (at most kMaxSentenceSyllables)
// before they are written. A grown block keeps the syllables written, the
// words and phrases pointing into it are moved with it, and new records are
// zero.
void ReserveSentenceSyllables(SynthSentence* sentence, int count);

// Zeroes the sentence as a new record is, keeping its word and syllable
// blocks (zeroed as well).
void ClearSentence(SynthSentence* sentence);

// Frees the word and syllable blocks (the record itself is the caller's).
void FreeSentenceStorage(SynthSentence* sentence);

// The sentence's word count, never more than the word table holds.
inline int SentenceWordCount(const SynthSentence& sentence) {
  return sentence.word_count < kMaxSentenceWords ? sentence.word_count : kMaxSentenceWords;
}

// A word's phone count, never more than its phone table holds.
inline int WordPhoneCount(const SynthWord& word) {
  return word.phone_count < kMaxWordPhones ? word.phone_count : kMaxWordPhones;
}

}  // namespace qx
