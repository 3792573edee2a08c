// French liaison over a sentence whose words all have their pronunciations:
// a word may sound its silent final consonant before a vowel-initial word
// (les amis), and a final nasal vowel may be followed by N (mon ami). The
// decision is a fixed cascade of word lists, dictionary classes and literal
// expressions; each word's pronunciation before liaison is kept for the
// prosody stage.
#pragma once

#include <array>
#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The word lists of the liaison groups, sorted for a case-insensitive binary
// search.
inline constexpr const char* CTA_LIAISON_1_TBL[] = {
    "aucun", "aux", "ces", "des", "les", "leurs", "mes", "mon", "nos", "quelles",
    "quelques", "quels", "ses", "son", "tes", "ton", "tout", "un", "vos",
};
inline constexpr int32_t CTA_LIAISON_1_TBLLEN = 19;
inline constexpr const char* CTA_LIAISON_2_TBL[] = {"elle", "elles", "il", "ils", "nous", "on", "vous"};
inline constexpr int32_t CTA_LIAISON_2_TBLLEN = 7;
inline constexpr const char* CTA_LIAISON_3_TBL[] = {
    "es", "est", "fut", "seront", "soient", "soit", "sommes", "sont", "suis", "\xE9taient", "\xE9tait", "\xEAtes",
};
inline constexpr int32_t CTA_LIAISON_3_TBLLEN = 12;
inline constexpr const char* CTA_LIAISON_4_TBL[] = {"chez", "dans", "en", "quand", "sans", "sous"};
inline constexpr int32_t CTA_LIAISON_4_TBLLEN = 6;
inline constexpr const char* CTA_LIAISON_5_TBL[] = {"bien", "plus", "rien", "trop", "tr\xE8s"};
inline constexpr int32_t CTA_LIAISON_5_TBLLEN = 5;

static_assert(std::size(CTA_LIAISON_1_TBL) == CTA_LIAISON_1_TBLLEN);
static_assert(std::size(CTA_LIAISON_2_TBL) == CTA_LIAISON_2_TBLLEN);
static_assert(std::size(CTA_LIAISON_3_TBL) == CTA_LIAISON_3_TBLLEN);
static_assert(std::size(CTA_LIAISON_4_TBL) == CTA_LIAISON_4_TBLLEN);
static_assert(std::size(CTA_LIAISON_5_TBL) == CTA_LIAISON_5_TBLLEN);

// Processes every word. Returns 1.
int32_t CTA_LiaisonProcessing(CFrTPPSent* sent);

// The liaison phone of a word by its last character: d, t give T; f gives V;
// s, x, z give Z (lower case only); 0 for anything else, an empty or a null
// text.
uint16_t CTA_GetLiaisonPhoneme(const char* text);

}  // namespace qx::cfr
