// The pronunciation converters of the phoneme tag: a pronunciation given in
// the engine's phone names ("x-cmu"), SAPI phone names, SAMPA, WorldBet or
// IPA code points becomes say-as text of kind 'T' (the tag's word, the byte
// 0xFF and the phone codes), which the say-as reader turns into a word with
// that pronunciation. Each converter trims `ph` in place and answers 1 with
// the tag text in `out` (capacity bytes), or -1 with the content copied
// unchanged into `out` when the pronunciation does not convert.
#pragma once

#include <cstdint>

#include "lang/eng/analysis/eta_common.h"

namespace qx::eng {

int32_t qxml_pron(char* ph, char* content, char* out, int32_t capacity);           // "x-cmu"
int32_t qxml_sampa_pron(char* ph, char* content, char* out, int32_t capacity);     // "x-ntsampa", "x-tasampa"
int32_t qxml_worldbet_pron(char* ph, char* content, char* out, int32_t capacity);  // "x-worldbet", "x-sampa"
int32_t qxml_ipa_pron(char* ph, char* content, char* out, int32_t capacity);       // "ipa" and no alphabet
int32_t sapi5_pron(char* ph, char* content, char* out, int32_t capacity);          // "x-sapi"

// The part-of-speech tag: `part` ("Unknown", "Noun", "Verb", "Modifier",
// "Function" or "Interjection", any case) on a content of 1 to 28 bytes of
// letters, blanks and inner joiners (' _ -) becomes say-as text of kind 'U'
// (the content, 0xFF and the part's letter): 1, or -1 with the content
// copied unchanged into `out`.
int32_t sapi5_partofsp(char* part, char* content, char* out, int32_t capacity);

// Codes of the SAPI names that are no phones: the stress marks and the
// sentence marks the say-as reader appends to the word.
inline constexpr int32_t kSapiStress1 = 116;
inline constexpr int32_t kSapiStress2 = 117;
inline constexpr int32_t kSapiPeriod = 'n';
inline constexpr int32_t kSapiQuestion = 'o';
inline constexpr int32_t kSapiExclamation = 'p';
inline constexpr int32_t kSapiComma = 'q';
inline constexpr int32_t kSapiHyphen = 'r';

// The SAPI phone names, sorted case-insensitively, and their US codes (entry
// 0 is -1; entry i + 1 belongs to name i; vowels have their unstressed code).
// sapi5_pron reads the codes of the phone inventory in force.
inline constexpr const char* SAPI_PHONE_SET[] = {
    "!",  "&",  ",",  "-",  ".",  "1",  "2",  "?",  "_",  "aa", "ae", "ah", "ao", "aw", "ax", "ay", "b",
    "ch", "d",  "dh", "eh", "er", "ey", "f",  "g",  "h",  "ih", "iy", "jh", "k",  "l",  "m",  "n",  "ng",
    "ow", "oy", "p",  "r",  "s",  "sh", "t",  "th", "uh", "uw", "v",  "w",  "y",  "z",  "zh",
};
inline constexpr int32_t SAPI_PHONE_SETLEN = 49;
inline constexpr int32_t SAPI2CMU_PHONE_TBL[] = {
    -1,
    kSapiExclamation, kPronWordBreak, kSapiComma, kSapiHyphen, kSapiPeriod, kSapiStress1, kSapiStress2,
    kSapiQuestion, kPronWordBreak,
    UsPh("AA0"), UsPh("AE0"), UsPh("AH0"), UsPh("AO0"), UsPh("AW0"), UsPh("AH0"), UsPh("AY0"), UsPh("B"),
    UsPh("CH"), UsPh("D"), UsPh("DH"), UsPh("EH0"), UsPh("ER0"), UsPh("EY0"), UsPh("F"), UsPh("G"), UsPh("HH"),
    UsPh("IH0"), UsPh("IY0"), UsPh("JH"), UsPh("K"), UsPh("L"), UsPh("M"), UsPh("N"), UsPh("NG"),
    UsPh("OW0"), UsPh("OY0"), UsPh("P"), UsPh("R"), UsPh("S"), UsPh("SH"), UsPh("T"), UsPh("TH"), UsPh("UH0"), UsPh("UW0"),
    UsPh("V"), UsPh("W"), UsPh("Y"), UsPh("Z"), UsPh("ZH"),
};
static_assert(sizeof SAPI_PHONE_SET / sizeof SAPI_PHONE_SET[0] == SAPI_PHONE_SETLEN);
static_assert(sizeof SAPI2CMU_PHONE_TBL / sizeof SAPI2CMU_PHONE_TBL[0] == SAPI_PHONE_SETLEN + 1);

}  // namespace qx::eng
