// The writers through which every recogniser appends words to the sentence:
// one word, a word with a given part of speech or pronunciation, the words
// of a multi-part pronunciation, of a blank-separated reading, of a
// hyphen-linked word, of an alias notation, and the token-by-token readings
// of serial numbers and URLs. Each word gets its offsets, text (at most 29
// characters), class letters, category and an empty POS list; the
// sentence's consumed count moves to the word's end.
//
// A writer returns 1 (also for an empty text, which appends nothing) and 0
// when the word table already holds 100 words; a writer of several words
// may have appended some of them before it returns 0.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

int32_t InsertWord2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                        uint8_t class2, int32_t category);
// The word's POS list is `pos` followed by 255.
int32_t InsertPOS2Sent(EngTPPSent* sentence, const char* text, uint8_t pos, uint32_t start, uint32_t end,
                       uint8_t class1, uint8_t class2, int32_t category);
// The word carries the given phone codes (at most 65 of them are kept).
int32_t InsertPron2Sent(EngTPPSent* sentence, const char* text, const uint8_t* pron, uint32_t start, uint32_t end,
                        uint8_t class1, uint8_t class2, int32_t category);
// One word per "\"-separated part of the pronunciations, each with the same
// text and the part (cut to 65 codes) as its pronunciation; an empty part
// gives a word without pronunciation.
int32_t InsertMultiPron2Sent(EngTPPSent* sentence, const char* text, const uint8_t* prons, uint32_t start,
                             uint32_t end, uint8_t class1, uint8_t class2, int32_t category);
// One word per blank- or tab-separated part, all with the same offsets.
int32_t InsertString2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                          uint8_t class2, int32_t category);
// As InsertString2Sent; a one-character part is spelled ('S'), a longer one 'D'.
int32_t InsertCANZipCode2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                              uint8_t unused, int32_t category);
// Hyphen modes of InsertLinkedWord2Sent.
inline constexpr int32_t kHyphenKeepBoundaries = 1;
inline constexpr int32_t kHyphenMarksBoundary = 2;  // every "-" gives the word before it boundary 11
// One word per "-"-separated part: a one-letter part is spelled (except
// "a"), an abbreviation with an English ending becomes the abbreviation and
// a clitic ("CDs" CD's, "DJers" DJ'ers).
int32_t InsertLinkedWord2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                              uint8_t class2, int32_t category, int32_t hyphen_mode);
// One word per piece of a mixed-case word ("PowerPoint").
int32_t InsertMixedWord2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                             uint8_t class2, int32_t category);
// The words of an alias notation: blank-separated words, "<...>" spelled,
// "[...]" left out.
int32_t InsertUserdic2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t class1,
                           uint8_t class2, int32_t category);
// A serial number read token by token (letters spelled, digits one by one).
// The text length, or 0 when the record filled up or a token cannot be read.
int32_t InsertSerialNumber2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end);
// A URL or e-mail address read token by token: letter runs as words (spelled
// below three letters), digits one by one, signs by their names. The text
// length, or 0 when the record filled up.
int32_t InsertURL2Sent(EngTPPSent* sentence, const char* text, uint32_t start, uint32_t end, uint8_t unused,
                       uint8_t class2);

}  // namespace qx::eng
