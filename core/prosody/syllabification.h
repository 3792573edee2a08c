// Syllabification: every vowel is a nucleus, the consonants before it form
// its onset as far as the language's admissible onsets allow, and the rest
// after a nucleus its coda. Fills the sentence's syllable records and the
// syllable role of every phone.
#pragma once

#include <cstdint>
#include <span>

#include "core/prosody/synth_sentence.h"

namespace qx {

// Phones one syllabification handles.
inline constexpr int kMaxSyllabifiedPhones = 65;

// Work record of one syllabification; phone indexes are 1-based.
struct SyllableWork {
  struct Syllable {
    uint8_t nucleus;
    uint8_t onset_start;
    uint8_t coda_end;
    uint8_t stress;
  };
  int32_t count;
  Syllable syllables[kMaxSyllabifiedPhones];
};

}  // namespace qx

// Syllabifies every word of the sentence and sets the syllable counts and
// pointers. Returns 1, or 0 without the language's phone tables and prosody
// constants.
int32_t SentenceSyllableAnalysis(SynthSentence* sentence);

// Syllabifies one segment of n phones (rows and accents 0-based) into
// syllables[0 ..], whose first record already holds the segment's first phone
// index, and sets roles[0 .. n). Returns the syllables written (1 for a
// segment without a vowel); 0 for n outside 1 .. 65 or a table too small.
int32_t Syllabification(const uint8_t* rows, const uint8_t* accents, int32_t n,
                        std::span<SynthSyllable> syllables, uint8_t* roles);

// Fills the work record: nuclei, onsets and codas. Returns 1, or 0 (count 0)
// when n is 66 or more.
int32_t make_basic_pron3(qx::SyllableWork* work, const uint8_t* rows, const uint8_t* accents, int32_t n);

// 1 when the phones start .. end (1-based indexes into rows) may form an
// onset, else 0. Two or three phones are compared as one text, their row
// names joined by single blanks, with the admissible onsets.
int32_t ok_init_cluster(const uint8_t* rows, int32_t start, int32_t end);
