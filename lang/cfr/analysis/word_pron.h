// The pronunciation pass over a preprocessed French sentence: a pronunciation
// the preprocessor gave is kept, a word that cannot be read as a word is
// spelled, else the pronunciation dictionary is asked (with a second look-up
// of the singular of a plural), and only a word the dictionary does not hold
// goes to the letter-to-sound rules; a word the rules cannot read is spelled.
// The pass ends with liaison.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The number words: a word listed here (case-insensitively) gets category 2
// unless its first class letter is 'S'.
inline constexpr const char* CTA_NUMBER_TBL[] = {
    "cent",   "cents", "cinq",     "deux",          "dix",           "dix-huit", "dix-neuf",
    "dix-sept", "douze", "huit",   "neuf",          "onze",          "quatorze", "quatre",
    "quatre-vingt-dix", "quatre-vingts", "quinze",  "seize",         "sept",     "six",
    "soixante-dix", "treize", "trois", "un",        "une",           "vingt",
    "vingts",
};
inline constexpr int32_t CTA_NUMBER_TBLLEN = 27;
static_assert(std::size(CTA_NUMBER_TBL) == CTA_NUMBER_TBLLEN);

// The spelled pronunciation of a letter a to z.
struct AlphabetPhone {
  uint16_t count;
  uint8_t phones[8];
};
extern const std::array<AlphabetPhone, 26> AlphabetPhoneTbl;

// Gives every word of the sentence its pronunciation, then runs liaison when
// the sentence has two words or more. 1, or -1 when the letter-to-sound
// rules failed on a word: the word count is then cut to the words before it.
int32_t CTA_G2P(CFrTPPSent* sent);

// Whether a word in capitals ends in the "ML" of a markup language's name
// after a consonant and a lone vowel letter ("YAML", "TOML", "SAML"; not
// "HTML", "AIML"), which a reader says as a word with a schwa before the l.
bool EndsInSyllabicL(const char* text, size_t length);

// Whether three capitals are a consonant (not h, q or x), an a, i, o or u
// and a last m or n, a syllable French and English both say with the m or
// n sounded, as a reader says such acronyms ("RAM", "SIM", "WAN", "LAN";
// not "PID", "XIM", nor "SEM", whose e a reader may name).
bool SaidAsSyllable(const char* text, size_t length);

// Whether a word is capitals, two or more, then one to three consonants in
// small letters, and maybe capitals after them, as biology marks its
// acronyms ("ARNtm", "ARNr", "RAxML") and names mark theirs ("GUPnP"):
// every letter is named, no syllable being there to say; not a plural's
// lone s ("PDFs").
bool AcronymWithSmallConsonants(const char* text);

// The word spelled letter by letter into `destination` (65 bytes): the
// letters' phones separated by word breaks, at most 64 codes.
void GetPron4SpellOut(uint8_t* destination, const char* word);

}  // namespace qx::cfr
