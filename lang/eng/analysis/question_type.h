// Question-type classification: whether a sentence ending in "?" is a WH
// question ("Where is it?") or a yes/no question ("Is it there?"), from the
// texts of its analysis results.
#pragma once

#include <cstdint>

namespace qx::eng {

struct EtaResultList;

// Answers of the classifier.
inline constexpr int32_t kWhQuestion = 'P';
inline constexpr int32_t kYesNoQuestion = 'N';
inline constexpr int32_t kUndecided = 'D';

// Classifies the clause starting at result `start`; the last result (the
// question mark) is never read as a word.
int32_t WHClassify(const EtaResultList* results, int32_t start);
// Runs the classification over the sentence (from 0, then after every result
// with a boundary mark, up to the first 'N' or 'P'), writes the WH flag and
// returns the last answer.
int32_t WHClassify4TA(EtaResultList* results);

// The word tests of the classifier.
int32_t IsFUNC4Interro(const char* word);
int32_t IsWH4Interro(const char* word);
int32_t IsNEG4Interro(const char* word);
int32_t IsCONJ4Interro(const char* word);
// A form of "be"; at position 0 "'s" is none, at a negative position nothing is.
int32_t IsBE4Interro(const char* word, int32_t position);
// An auxiliary, or "ca", "sha", "wo" before "n't".
int32_t IsAUX4Interro(const char* word, const char* next);

}  // namespace qx::eng
