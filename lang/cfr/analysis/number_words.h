// Corrections of the final consonants of number words by the word that
// follows them: six, dix and huit before cent, mille, million and their kin
// and before a noun or adjective they count that starts with a consonant;
// vingt before "et un" and before the units deux to neuf. Runs after the
// pronunciation pass and liaison.
#pragma once

#include <array>
#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The multiplier words, sorted for a case-insensitive binary search.
inline constexpr const char* CTA_MULTIPLIER_TBL[] = {
    "billion", "billions", "cent", "cents", "mille", "milles", "milliard", "milliards", "million", "millions",
};
inline constexpr int32_t CTA_MULTIPLIER_TBLLEN = 10;
static_assert(std::size(CTA_MULTIPLIER_TBL) == CTA_MULTIPLIER_TBLLEN);

// The words after which "vingt" sounds its T.
inline constexpr const char* CTA_VINGT_UNIT_TBL[] = {
    "cinq",        "cinqui\xE8me",   "cinqui\xE8mement", "deux",     "deuxi\xE8me",   "deuxi\xE8mement",
    "huit",        "huiti\xE8me",    "huiti\xE8mement",
    "neuf",        "neuvi\xE8me",    "neuvi\xE8mement",  "quatre",   "quatri\xE8me",  "quatri\xE8mement",
    "sept",        "septi\xE8me",    "septi\xE8mement",  "six",      "sixi\xE8me",    "sixi\xE8mement",
    "trois",       "troisi\xE8me",   "troisi\xE8mement",
};
inline constexpr int32_t CTA_VINGT_UNIT_TBLLEN = 24;
static_assert(std::size(CTA_VINGT_UNIT_TBL) == CTA_VINGT_UNIT_TBLLEN);

// One pass over the words; each word it handles gets the pronunciation
// source bit 4. Returns 1.
int32_t PronPostprocess(CFrTPPSent* sent);

// Words whose reading depends on the words around them, read after liaison
// and the number-word fixes: the pronoun "tous" sounds its s ("ils sont tous
// venus"), the determiner does not ("tous les jours"); "Est" as a point of
// the compass sounds its s and t ("rue King Est", "l'Est du Québec"), the
// verb "est" does not. One pass over the words; returns 1.
int32_t ReadInContext(CFrTPPSent* sent);

}  // namespace qx::cfr
