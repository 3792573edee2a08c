// The French pronunciation converters of the phoneme tag: a pronunciation
// given in French phone names ("x-cmu"), SAPI phone names, SAMPA, WorldBet
// or IPA code points becomes say-as text of kind 'T': '<', SayAsMarker, 'T',
// '>', the tag's word, the byte 0xFF, the phone codes (CTA_PHONESET position
// + 1, 'd' a word break), "</", SayAsMarker, '>'. Each converter trims `ph`
// in place and answers 1 with the tag text in `out` (capacity bytes), or -1
// with the word copied unchanged into `out` when the pronunciation does not
// convert, holds no code, or does not fit.
#pragma once

#include <cstdint>

#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr {

// French phone names separated by blanks, "#" a word break; a two-letter
// name starting with a capital vowel letter and not ending in a digit takes
// the stress digit 0 ("AA" reads "AA0"). Without a word every word of the
// pronunciation gets a tag of its own.
int32_t qxml_pron(char* ph, char* word, char* out, int32_t capacity);  // "x-cmu"
// SAMPA; a pronunciation of more than 64 items is cut at its word breaks
// into further tags without a word.
int32_t qxml_sampa_pron(char* ph, char* word, char* out, int32_t capacity);  // "x-sampa", "x-ntsampa", "x-tasampa"
int32_t qxml_worldbet_pron(char* ph, char* word, char* out, int32_t capacity);  // "x-worldbet"
// IPA code points ("98;111;771;"), read through WorldBet.
int32_t qxml_ipa_pron(char* ph, char* word, char* out, int32_t capacity);  // "ipa" and no alphabet
// SAPI phone symbols separated by blanks or tabs.
int32_t sapi5_pron(char* ph, char* word, char* out, int32_t capacity);  // "x-sapi"

// Codes of the SAPI symbols that write no code: the stress marks, which
// select the stressed form of the next vowel, and the length mark, which
// lengthens the vowel just written.
inline constexpr int32_t kSapiStress1 = 116;
inline constexpr int32_t kSapiStress2 = 117;
inline constexpr int32_t kSapiLength = 118;
// Punctuation codes the say-as reader appends to the word.
inline constexpr int32_t kSapiPeriod = 'n';
inline constexpr int32_t kSapiQuestion = 'o';
inline constexpr int32_t kSapiExclamation = 'p';
inline constexpr int32_t kSapiComma = 'q';

// The SAPI symbols, sorted case-insensitively, and their codes (entry 0 is
// -1; entry i + 1 belongs to symbol i; vowels have their unstressed code).
inline constexpr int32_t SAPI_PHONE_SETLEN = 59;
inline constexpr const char* SAPI_PHONE_SET[] = {
    ".",  "_!", "_&", "_,",  "_.", "_?", "_s", "a",  "aa", "an",  "ao", "ax", "b",  "ch", "d",
    "dh", "dz", "e",  "eh",  "en", "eu", "f",  "g",  "h",  "i",   "ih", "j",  "jh", "k",  "l",
    "lng", "m", "n",  "ng",  "nj", "o",  "oe", "oen", "on", "p",  "q",  "r",  "rh", "s",  "s1",
    "s2", "sh", "t",  "th",  "ts", "u",  "uh", "v",  "w",  "wj",  "y",  "yh", "z",  "zh",
};
inline constexpr int32_t SAPI2CMU_PHONE_TBL[] = {
    -1,
    kPronHyphenLink, kSapiExclamation, kPronWordBreak, kSapiComma, kSapiPeriod, kSapiQuestion, kPronWordBreak,
    Ph("A0"), Ph("AA0"), Ph("AN0"), Ph("AO0"), Ph("AX0"), Ph("B"), Ph("CH"), Ph("D"),
    Ph("DH"), Ph("DZ"), Ph("E0"), Ph("EH0"), Ph("EN0"), Ph("EU0"), Ph("F"), Ph("G"),
    Ph("HH"), Ph("I0"), Ph("IH0"), Ph("J"), Ph("JH"), Ph("K"), Ph("L"), kSapiLength,
    Ph("M"), Ph("N"), Ph("NG"), Ph("NY"), Ph("O0"), Ph("OE0"), Ph("UN0"), Ph("ON0"),
    Ph("P"), Ph("AQ0"), Ph("R"), Ph("RH"), Ph("S"), kSapiStress1, kSapiStress2, Ph("SH"),
    Ph("T"), Ph("TH"), Ph("TS"), Ph("U0"), Ph("UH0"), Ph("V"), Ph("W"), Ph("WJ"),
    Ph("Y0"), Ph("YH0"), Ph("Z"), Ph("ZH"),
};
static_assert(sizeof SAPI_PHONE_SET / sizeof SAPI_PHONE_SET[0] == SAPI_PHONE_SETLEN);
static_assert(sizeof SAPI2CMU_PHONE_TBL / sizeof SAPI2CMU_PHONE_TBL[0] == SAPI_PHONE_SETLEN + 1);

}  // namespace qx::cfr
