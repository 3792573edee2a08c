// The British lexicon from espeak-ng's Received Pronunciation transcriptions
// (`espeak-ng -v en-gb-x-rp -x -q`, one word a line): espeak-ng's phoneme
// mnemonics mapped to the 85 British phones, stress marks to the vowels'
// stress digits, and the r that the spelling writes after a vowel but the
// speech leaves out (car, water, cards) to the non-rhotic RX.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lib/eng_dict_writer.h"
#include "lib/eng_sources.h"

namespace qx::tools {

// The British phone codes of one transcription of `word` (lower-case
// spelling). False, with the offending mnemonic in `error`, when the
// transcription holds a mnemonic the mapping does not know or no vowel.
bool BritishPhonesOfEspeak(std::string_view word, std::string_view transcription, std::vector<uint8_t>* phones,
                           std::string* error);

// Reads "word<TAB>transcription" lines into dictionary entries (variant 1,
// British phone codes), in file order. Lines it cannot map are counted as
// skipped.
std::vector<CmuEntry> ReadEspeakLexicon(std::string_view text, SourceStats* stats);

// The transcription with the vowels Received Pronunciation says where
// espeak-ng's data gives another accent's: the STRUT vowel of "one",
// "once", "none" and the words made with them; the TRAP vowel before "nt"
// but for the few words that take BATH there ("pant", not "plant").
std::string ReceivedPronunciationOf(std::string_view word, std::string_view transcription);

// The carrier phrase that makes espeak-ng read a homograph in the reading
// of a Festival tag: "the" before nouns and adjectives, "to" before verbs
// ("he" before a verb form in -s), "had" before past participles; empty for
// other tags.
std::string HomographCarrier(std::string_view word, std::string_view tag);

// Reads "word<TAB>tag<TAB>transcription of the carrier phrase" lines into
// tagged readings with British phone codes (the carrier word's phones
// dropped). Lines it cannot map are counted as skipped.
std::vector<FestivalEntry> ReadEspeakHomographs(std::string_view text, SourceStats* stats);

// The readings espeak-ng does not tell apart: for a word whose British
// readings of all tags are alike while Festival's US readings differ, the
// British reading stands for the US reading it agrees with best (stresses
// and vowel qualities, sound by sound), and each other tag's reading becomes
// British reading with the other US reading's differences: stress moved,
// vowels reduced or made full, consonants changed. Words whose sounds do
// not pair up one for one, or whose US readings the British one matches
// equally, keep theirs. Returns how many readings were replaced.
int CompleteBritishHomographs(std::vector<FestivalEntry>* british, const std::vector<FestivalEntry>& us);

// The headwords whose first reading in the CMU dictionary (the one the US
// library reads) is their letters ("mit", "bbc"): where espeak-ng reads
// one otherwise ("mit" as German's word), its British reading becomes the
// British names of its letters with the US reading's stresses. Returns how
// many readings were replaced.
int SpellBritishInitialisms(std::vector<CmuEntry>* british, const std::vector<CmuEntry>& us);

// The CMU dictionary's headwords that the British word list lacks (names
// and rarer words, which espeak-ng reads by its letter rules, most often
// stressed on the first vowel: "Nadal" n'eId@L): where the CMU dictionary
// stresses a later vowel and not the first at all ("bio" B AY2 OW1 stays)
// and the two readings' vowels pair one for one,
// the British reading takes the CMU dictionary's stresses, and each vowel
// whose stress changes takes the CMU vowel in its British form ("Nadal"
// N AX0 D AE1 L). `british_words` holds the word list as
// ReadBritishWordList gives it. Returns how many readings were changed.
int StressUnlistedWordsAsListed(std::vector<CmuEntry>* british, const std::vector<CmuEntry>& us,
                                const std::set<std::string>& british_words);

// The words of a word list (UTF-8, one a line) as the CMU dictionary writes
// its headwords: in small letters, the accented letters of U+00C0 to U+00FF
// plain ("Café" cafe).
std::set<std::string> ReadBritishWordList(std::string_view text);

// Marks the dictionary's words of two or three letters that the CMU
// dictionary lacks (British words, abbreviations such as "apr" of April) as
// spelled in capitals (type 'A'): in mixed-case text "APR" is an initialism
// a reader spells, as the US dictionary, which lacks them, has it. Returns
// how many entries were marked.
int MarkBritishOnlyShortWords(std::vector<EngDictEntry>* entries, const std::vector<CmuEntry>& us);

}  // namespace qx::tools
