// Phone labels of recorded speech and their alignment with the phones the
// engine's front end gives the same text. Labels come from flite's phone
// timings ("-psdur": "name:end ..." in seconds) or from pocketsphinx's
// segmentation of a phone grammar ("-hypseg": words with start and end
// frames); names are brought to the US phone set's base names (no stress
// digit), silences to "pau".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx::tools {

struct AudioPhone {
  std::string name;  // base name: "AA", "DH", ...; "pau" for silence
  double start = 0.0;  // seconds
  double end = 0.0;
};

inline constexpr std::string_view kPauseName = "pau";

// A flite or pocketsphinx phone name in the US phone set's base names
// ("ax" is "AH", "axr" "ER", "hv" "HH", "dx" "T", "nx" "N", "el" "L",
// "em" "M", "en" "N", stress digits dropped), "pau" for the silences
// ("pau", "sil", "SIL", "h#", "<sil>"), empty for a name it does not know.
std::string BaseName(std::string_view name);

// True for the base names of vowels.
bool IsVowelName(std::string_view base);

// flite's "-psdur" text: "name:end" items separated by blanks, each phone
// ending where it says and starting where the one before ended. The last
// phone is clamped to `audio_seconds` (the wave file is cut a little short
// of the last pause) when that is positive. Items that do not parse, or
// whose end goes back in time, are skipped and counted in *skipped.
std::vector<AudioPhone> ParseFliteTimings(std::string_view text, double audio_seconds, int32_t* skipped);

// One utterance of pocketsphinx's "-hypseg" output: "id S s T t A a L l" and
// then "word start_frame acoustic lm" per word (frames of 10 ms), where
// each word is a phone of the grammar ("p_aa") or a silence ("sil",
// "<sil>"); null words are skipped. The utterance id goes to *id. Returns
// false for a line that does not have that shape.
bool ParseHypseg(std::string_view line, std::string* id, std::vector<AudioPhone>* phones);

// Silences shorter than `shortest` seconds are given to their neighbours
// (split at their middle) instead of standing as pauses.
void AbsorbShortPauses(std::vector<AudioPhone>* phones, double shortest);

// One step of an alignment: indexes into the two sequences, -1 for a gap.
struct AlignedPair {
  int32_t a = -1;
  int32_t b = -1;
};

// Edit-distance alignment of two sequences of base names (no pauses):
// a match costs 0, a vowel for a vowel or a consonant for a consonant 1,
// any other substitution 3, a gap 2. Ties prefer substitution, then a gap
// in b, then a gap in a.
std::vector<AlignedPair> AlignPhoneNames(std::span<const std::string> a, std::span<const std::string> b);

}  // namespace qx::tools
