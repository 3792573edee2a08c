// English words that no dictionary holds, read by English letter-to-sound in
// the French phones a Québec speaker says them with: letter trees trained on
// the English dictionary's words (their pronunciations mapped to French
// phones) give each letter a leaf, and a leaf is a silent letter, one phone
// or two. The trees are the file "engletters.tree3" of the French dictionary
// folder; without it the French letter rules read every word.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/dict/letter_trees.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

inline constexpr const char* kEnglishLetterTreeFile = "engletters.tree3";

// Leaf codes: 0 ends a leaf string, 1 a silent letter, 2 .. kLastEnglishLeaf
// the phones of kEnglishLeafNames.
inline constexpr uint8_t kEnglishSilentLeaf = 1;
inline constexpr int kEnglishLeafCount = 74;
inline constexpr int kLastEnglishLeaf = kEnglishLeafCount + 1;
inline constexpr std::string_view kEnglishLeafNames[kEnglishLeafCount] = {
    // Vowels, unstressed and stressed.
    "A0", "A1", "AO0", "AO1", "AA0", "AA1", "OE0", "OE1", "AX0", "EH0", "EH1", "E0", "E1", "IH0", "IH1", "I0", "I1",
    "O0", "O1", "UH0", "UH1", "U0", "U1",
    // Consonants.
    "B", "CH", "D", "DH", "F", "G", "HH", "JH", "K", "L", "M", "N", "NG", "P", "RH", "S", "SH", "T", "TH", "V", "W",
    "J", "Z", "ZH",
    // Two phones of one letter: the English diphthongs and r-coloured vowel,
    // x, a u said "you", a syllabic l, m or n.
    "A0 J", "A1 J", "E0 J", "E1 J", "A0 W", "A1 W", "AO0 J", "AO1 J", "OE0 RH", "OE1 RH", "K S", "G Z", "G ZH",
    "K SH", "T S", "HH W", "W OE1", "W AX0", "J AX0", "J UH0", "J UH1", "J U0", "J U1", "OE0 L", "AX0 L", "AX0 M",
    "AX0 N"};
// The leaf the short-word rule gives a middle e ("bed", "yes").
inline constexpr uint8_t kEnglishShortELeaf = 2 + 10;  // "EH1"

// The French phones of each leaf (index = leaf code; none for 0 and 1).
inline constexpr auto kEnglishLeafPhones = BuildLetterLeafPhones<kLastEnglishLeaf + 1>(
    kEnglishLeafNames, 2, [](std::string_view name) { return PhoneCodeOf(name); });
static_assert(kEnglishLeafPhones[kEnglishShortELeaf].phones[0] == Ph("EH1"));

// The leaf rule of the walk: a middle e of a two- or three-letter word
// between consonants is said short, not silent.
uint8_t EnglishShortWordE(const char* form, int32_t length, int32_t position, uint8_t leaf);

// Writes the phones of a leaf string (text order, ended by 0) into `pron`
// (kCfrPronSize bytes). False, with `pron` empty, for a leaf no table holds,
// phones that do not fit or phones without a vowel.
bool EnglishLeavesToPhones(const uint8_t* leaves, uint8_t* pron);

// Loads the trees from the dictionary folder: 1, also when the folder has no
// tree file (no word is then read by them); -1 when the file is refused.
int32_t LoadEnglishLetterTrees(const char* dir);

// The path of the optional data file `file` of folder `dir`, written into
// `path` (`size` bytes): 1 when the file is there, 0 when it is not (the
// data goes without it), -1 when there is no folder or the path is too long.
int32_t OptionalDataFile(const char* dir, const char* file, char* path, size_t size);
void FreeEnglishLetterTrees();
// Whether the trees are loaded.
bool EnglishLetterTreesLoaded();

// Whether a word in small letters (Windows-1252) is spelled as a French word
// or a Québec name is: accents, "eau", "ault", "-ette", "-eux", "-tion",
// "ou" before e or v, and the like ("gagnon", "nadeau", "connection").
bool SpelledAsFrench(std::string_view word);

// Whether a word no dictionary holds is shaped as English words are and
// French words are not: the letter w, a k but between vowels; the groups ck,
// sh, wh, gh, ee, dg, oo and a ch before a consonant ("chmod") but in the
// syllables of French words; a y after a first consonant, before another
// ("Jython"); a last y the only vowel letter ("Py"); in a word not all in
// capitals, a last v after a consonant
// ("conv") or a last consonant pair no French word ends with ("-ft", "-ng",
// "-ll"), or a last "er" or "ers" after a doubled b, d, g, k or z, or a
// p, n or m doubled after e, i or u ("Trigger", "Zipper"); a small letter,
// then a capital, then a small letter ("PostScript"). Never a word spelled as
// French is (SpelledAsFrench).
bool LooksEnglish(const char* word);

// Says tense an English lax i or ou (IH, UH) but in a last syllable closed
// by a consonant, where Québec French says them lax ("doxygen", "Milton").
void TenseOpenVowels(uint8_t* pron);

// Says tense an English lax i before r, where English says the vowel of
// "clear" ("Pearson": P I1 RH S AX0 N); other lax i stay lax.
void TenseIBeforeR(uint8_t* pron);

// Whether a word starts with two consonant letters that begin English
// words ("sw", "cl", "tr", "sh"); small letters.
bool EnglishOnset(const char* key);

// Whether a word of two or three plain letters, its last a small y, is one
// consonant or two that start English words, then a y: a syllable of
// English, said as "my" or "fly" are ("Py" of "PyQt", "Phy"; not "tty").
bool LastYOnlyVowel(const char* word, size_t length);

// Reads a word of plain letters (at most 29, an apostrophe allowed) by the
// trees into `pron`. False when the trees are not loaded, the word is no
// such word or the reading has no vowel. A program's name keeps i and ou
// lax only in its last closed syllable, as French words do (`tense_open`);
// an English word or surname said among English words keeps English's lax
// ones ("uninstalled", "Milton").
bool ReadByEnglishLetters(const char* word, uint8_t* pron, bool tense_open = true);

}  // namespace qx::cfr
