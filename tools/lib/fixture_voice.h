// Builder of complete voices from a list of units: every file a voice load
// reads ("dblist.idx", the part ".idx" files, "class.idx", "classhp.idx",
// "cepdist.tbl", the ".dat" and ".upm" files, the 17 prosody trees) and the
// common data the first load reads ("db_build.date" and the break-index
// tree). Tests and benchmarks build the voices they load into a temporary
// folder; the generator makes synthetic units: periodic waveforms whose
// pitch marks are exact, a few for every phone of the US English phone set.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lib/voice_writer.h"

namespace qx::tools {

using FixtureUnit = VoiceUnit;
using FixtureVoiceFiles = VoiceFiles;

// The prosody trees a voice carries: the 17 trees of the English voices or
// the 15 of the Korean ones, or the 17 of the French voice (its duration
// trees by French duration class).
enum class FixtureTrees { kEnglish, kKorean, kFrench };

struct FixtureVoiceOptions : VoiceOptions {
  // The prosody trees written.
  FixtureTrees trees = FixtureTrees::kEnglish;
};

// Writes the voice "data-<voice_key>" below `root` (which ends in '/') with
// a synthetic codebook of options.codebook_size rows and small hand-made
// prosody trees (lib/voice_writer.h tells when it fails). The class files
// take their keys from the phone features of the language in force (a
// Korean voice's 7- and 11-byte keys with the Korean table).
bool WriteFixtureVoice(const std::string& root, const std::string& voice_key, std::span<const FixtureUnit> units,
                       const FixtureVoiceOptions& options, FixtureVoiceFiles* files, std::string* error);

// The prosody trees a fixture voice of that kind is written with.
std::vector<VoiceTree> FixtureTreeTexts(FixtureTrees trees);

// Writes the common data below `root`: "db_build.date",
// "data-common/<dict_folder>/engbi.tree3" and the English analyser's and
// preprocessor's fixture data in the same folder (lib/eng_analysis_fixture.h,
// lib/eng_preprocess_fixture.h).
bool WriteFixtureCommon(const std::string& root, const std::string& dict_folder, std::string* error);

// `count` synthetic units cycling through the phones of the US English phone
// set (so every phone gets count / 69 or one more), reproducible from `seed`.
// Every cepstral row lies below `codebook_size`.
std::vector<FixtureUnit> MakeSyntheticUnits(int32_t count, uint32_t seed, uint16_t codebook_size = 32);

// `count` synthetic units of a Korean voice, cycling through the Korean phone
// codes (initials, their word-medial variants, vowels and the pronounced
// finals) with contexts of Korean phones and break codes, reproducible from
// `seed`.
std::vector<FixtureUnit> MakeSyntheticKoreanUnits(int32_t count, uint32_t seed, uint16_t codebook_size = 32);

// `count` synthetic units of a French voice, cycling through the French
// phone codes 1 to 99, the allophones TX, TD, DN and a few English phones
// (codes above 120), with contexts of French phones and the boundary symbols
// 'f', 'g' and 'i', reproducible from `seed`.
std::vector<FixtureUnit> MakeSyntheticFrenchUnits(int32_t count, uint32_t seed, uint16_t codebook_size = 32);

}  // namespace qx::tools
