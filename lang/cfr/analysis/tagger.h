// The French analyser's entry: it works directly on the preprocessor's
// sentence record, giving every word its pronunciation (with liaison),
// correcting the final consonants of number words and attaching each plain
// word's class from the word list. Also the table searches of the analyser.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// Runs the pronunciation pass, the number-word fixes and the word classes.
// 1, or -1 when the pronunciation pass failed (the word count then stops
// before the word it failed on).
int32_t CFr_TagAnal_Text(CFrTPPSent* sent);

// The word-list class of every word of category 0 or 1: its index + 1 in the
// list, when listed. Returns 1.
int32_t CTA_POS(CFrTPPSent* sent);

// The index of `text` in a sorted table of `count` strings, or -1; case 'I'
// compares case-insensitively. A null or empty text, or one of 90 bytes or
// more, is not searched.
int32_t BinSearchStrTable_CFR(const char* const* table, const char* text, int32_t count, int32_t compare_case);

// A table of multi-word rows: words separated by single blanks, 120 bytes a
// row, sorted.
inline constexpr int kMultiWordRowSize = 120;
// Binary search for a row whose words equal a run of the sentence's words
// from word `first` on (each compared over the sentence word's length); a
// row that goes on past the run's last word, or whose word is longer than the
// sentence's, sorts after it. The row's index with the run's last word in
// `last`, or -1 when none matches.
int32_t BinSearchMultiWordPosTable(const CFrTPPSent* sent, const char (*rows)[kMultiWordRowSize], int32_t count,
                                   int32_t first, int32_t* last, int32_t compare_case);

}  // namespace qx::cfr
