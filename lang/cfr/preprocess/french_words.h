// The last recogniser of the chain: letter tokens become words for the
// analyser to read, words whose pronunciation the dictionary gives, words to
// be spelled, the parts of hyphenated words, words with an elided article
// or pronoun ("l'arbre"), or the pieces of a mixed-case word ("MacLean").
// Tokens that are not letters are consumed without a word, so that the chain
// always moves on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

struct TaggerDicData;

int32_t CFrTPP_IsFrench(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// The phone code of the elided consonant ("l'" L, "qu'" K ...), else 0.
uint8_t CFRTPP_IsElisionWord(const char* text);

// Looks the word up in the tagger dictionary, folded to small letters; true
// with `data` when the dictionary holds it, with or without a reading.
bool CFRTPP_FindWord(const char* text, TaggerDicData* data);

// Gives WORD the reading of an elided word: CONSONANT, then PRON (a
// dictionary reading, cut to what the word's reading holds), marked as a
// word with its own reading and elided.
void CFRTPP_SetElidedPron(CFrTPPWord* word, uint8_t consonant, const uint8_t* pron, size_t pron_size);

// 1 when the word mixes upper and lower case and is made of ASCII letters
// (and "'s" joins), else 0.
int32_t CFRTPP_IsMixedWord(const char* text, int32_t length);
// Copies the next piece of a mixed word from *position into `piece` (30
// bytes) and moves *position to the start of the following piece.
void CFRTPP_SplitWord4MixedWord(char* piece, const char* text, int32_t* position, int32_t length);
// A name in capitals with the small v of a version before its number
// ("IPv4", "ARMv7"): the capitals read as they are alone (spelled, "IP", or
// from the dictionary, "ARM"), then the letter spelled, as one word, into
// `pron` (65 bytes). False for any other word, or capitals that would go to
// the letter rules.
bool CFRTPP_ReadCapitalsAndVersion(const char* text, size_t length, uint8_t* pron);
// Whether a word in capitals written against digits ("POP3", "DIX30",
// "MP3") names its letters: two capitals are named, more as the same
// capitals alone are (the acronym table, else the spelling rules).
bool CFRTPP_NamesCapitalsBeforeDigits(const char* text, size_t length);
// Whether the acronym table names the letters of a word in the case it is
// written, a program's name in small letters too ("Fcitx", "lzma").
bool CFRTPP_TableNamesLetters(const char* text);
// The acronym table's reading of capitals said as a word ("ROS", "DOS")
// into `pron` (65 bytes); false when the table gives none.
bool CFRTPP_ReadTableAcronym(const char* text, uint8_t* pron);
// The index of the last '-' when the first '-' is neither first nor last, else 0.
int32_t CFRTPP_IsLinkedWord(const char* text);

}  // namespace qx::cfr
