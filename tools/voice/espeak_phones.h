// Voices built from espeak-ng's speech: a language's phones spelled in
// espeak-ng's phoneme mnemonics, so that a line is spoken from the front
// end's own transcription ("[[...]]" phoneme input) rather than from
// espeak-ng's reading of the text, and the labels of the rendering (qx_espeak's
// "start<TAB>end<TAB>mnemonic" lines) brought back to those phones.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "voice/phone_labels.h"

namespace qx::voice {

// Our phone name to the espeak-ng mnemonics that say it (one or more: a
// diphthong may be a glide and a vowel).
using EspeakPhoneMap = std::map<std::string, std::vector<std::string>, std::less<>>;

// "name<TAB>mnemonic [mnemonic...]" lines; '#' starts a comment (to the end
// of the line); blank lines are skipped. Lines without a mnemonic, and
// names given twice, are counted in *bad.
EspeakPhoneMap ParseEspeakPhoneMap(std::string_view text, int32_t* bad);

// The mnemonic that stands, in a phone's mnemonics, where the stress mark of
// its syllable goes (before the vowel of a phone that is a glide and a
// vowel); it is not spoken.
inline constexpr std::string_view kEspeakStressSlot = "%";

// What espeak-ng's own reading of a line adds to its phones: the stress of
// each syllable (one per stress slot of the line's phones, in order: '\''
// primary, ',' secondary, 0 none) and the clause punctuation after each
// word ("," "." "?" "!", or empty). Either may be empty: no stress marks,
// no clause ends but the line's own end.
struct EspeakLineMarks {
  std::vector<char> stress;
  std::vector<std::string> after_word;
};

// The phoneme input of a line of words (our phone names): "[[w1 w2 ...]]",
// each word its phones' mnemonics run together. With marks, a stress slot
// takes its syllable's stress mark, and a word followed by punctuation ends
// a clause there ("[[w1 w2]], [[w3]]?"). False, with the first phone the
// map lacks in *unknown, when a phone has no mnemonic.
bool EspeakPhonemeInput(const std::vector<std::vector<std::string>>& words, const EspeakPhoneMap& map,
                        std::string* input, std::string* unknown, const EspeakLineMarks* marks = nullptr);

// espeak-ng's syllables in its own transcription of a text (its "-x"
// mnemonics, clauses one after the other): a syllable is a vowel of the map
// (a mnemonic that follows a stress slot; the longest one that matches),
// its stress the mark just before it.
struct EspeakSyllable {
  std::string vowel;
  char stress = 0;
};
std::vector<EspeakSyllable> EspeakSyllables(std::string_view mnemonics, const EspeakPhoneMap& map);

// The stress of each stress slot of a line's phones: that of espeak-ng's
// syllable aligned with it (the vowels aligned by name, as phone labels
// are), none for a slot aligned with no syllable. *differ counts the slots
// whose vowel is not the one espeak-ng has (aligned with another or none).
std::vector<char> EspeakSlotStress(const std::vector<std::vector<std::string>>& words, const EspeakPhoneMap& map,
                                   std::span<const EspeakSyllable> syllables, int32_t* differ);

// The clause punctuation after each of a line's `words` words, read from
// its text: when the text has as many blank-separated tokens as there are
// words, each token's last punctuation ("," for , ; :, else . ? !);
// otherwise only the line's own end. An empty entry: none.
std::vector<std::string> EspeakClauseEnds(std::string_view text, size_t words);

// True for espeak-ng's pauses ("_", "_:", "_!" and the like).
bool IsEspeakPause(std::string_view mnemonic);

// qx_espeak's label lines: one phone a line, "start<TAB>end<TAB>mnemonic"
// (seconds). Lines that do not parse, or whose span is empty or goes back
// in time, are counted in *bad.
std::vector<tools::AudioPhone> ParseEspeakLabels(std::string_view text, int32_t* bad);

// The labels as our phones: the mnemonics the map gives `phones` (our
// names, in line order, pauses left out) are aligned with the labels'
// mnemonics; each phone spans the labels aligned with its mnemonics, and
// espeak-ng's pauses become "pau". Labels aligned with no phone are dropped
// and counted in *extra; a phone aligned with no label is left out.
std::vector<tools::AudioPhone> EspeakLabelsAsPhones(std::span<const tools::AudioPhone> labels,
                                                    std::span<const std::string> phones, const EspeakPhoneMap& map,
                                                    int32_t* extra);

}  // namespace qx::voice
