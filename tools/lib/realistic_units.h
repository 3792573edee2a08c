// Units of a realistic voice for benchmarks: a recording script of English
// sentences drawn from a small pronouncing lexicon (common words far more
// often than rare ones), every phone of it one unit, in recording order. So
// the units' contexts are real phone sequences with the boundary kinds a
// sentence gives them, consecutive units of a sentence carry the succession
// flag, and classes come in the uneven sizes real speech gives them (a few
// contexts thousands of times, most a handful of times).
#pragma once

#include <cstdint>
#include <vector>

#include "lib/fixture_voice.h"

namespace qx::tools {

// `count` units of the recording script reproducible from `seed`; every
// cepstral row lies below `codebook_size`. The waveforms are periodic like
// those of MakeSyntheticUnits, a few variants per phone, so that building a
// voice of 60,000 units takes seconds.
std::vector<FixtureUnit> MakeRealisticUnits(int32_t count, uint32_t seed, uint16_t codebook_size = 32);

// The words of the lexicon with their pronunciations (phone names of the US
// English phone set separated by blanks), most frequent first.
struct LexiconWord {
  const char* text;
  const char* phones;
};
std::vector<LexiconWord> RealisticLexicon();

}  // namespace qx::tools
