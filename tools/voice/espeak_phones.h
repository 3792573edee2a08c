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

// The phoneme input of a line of words (our phone names): "[[w1 w2 ...]]",
// each word its phones' mnemonics run together. False, with the first
// phone the map lacks in *unknown, when a phone has no mnemonic.
bool EspeakPhonemeInput(const std::vector<std::vector<std::string>>& words, const EspeakPhoneMap& map,
                        std::string* input, std::string* unknown);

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
