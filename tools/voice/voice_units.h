// Units of a voice from labelled recordings. A corpus line arrives as the
// phones the engine's front end gives its text (phone codes after the
// allophone rules, their phone context entries, the duration and pitch
// features of the prosody trees) with each phone's span in the recording.
// Every phone with clean audio becomes one unit: the pitch periods from the
// one holding the phone's start to the one holding its end, so that a unit
// and the next recorded one share one period (the one the overlap-add
// cross-fades over); its halves meet at the period holding the phone's
// middle. Each edge (first period, middle period, last period) gets its
// pitch, energy and mel cepstrum; the cepstra become codes once the voice's
// codebook is trained (AssignCepstralCodes). The line's phone durations and
// syllable pitch contours are the examples the prosody trees learn from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "voice/mel_cepstrum.h"
#include "voice/pitch_marks.h"
#include "lib/voice_writer.h"

namespace qx::tools {

inline constexpr int kDurationFeatures = 9;
inline constexpr int kPitchFeatures = 11;
inline constexpr int kPitchPoints = 12;

// The succession flag of a unit's key byte 6: the next unit follows it in
// the recording.
inline constexpr uint8_t kSuccessionFlag = 0x80;

struct LabelledPhone {
  uint8_t phone = 0;             // phone code after the allophone rules
  std::array<uint8_t, 7> key{};  // its phone context entry
  int32_t syllable = -1;         // index into the line's syllables
  int8_t duration_tree = -1;     // index into kDurationTreeNames, -1 none
  std::array<int16_t, kDurationFeatures> duration_features{};
  bool voiced = false;     // a voiced phone of the phone set
  bool usable = false;     // its span in the recording is known and clean
  bool continues = false;  // the line's next phone follows it directly in the recording
  double start = 0.0;      // seconds
  double end = 0.0;
};

struct LabelledSyllable {
  int8_t pitch_tree = 0;  // index into kPitchTreeNames
  std::array<int16_t, kPitchFeatures> pitch_features{};
  // A language's own pitch features, where its trees ask more than the
  // US ones (Korean); empty otherwise.
  std::vector<int16_t> own_pitch_features;
  int32_t first_phone = 0;  // index into the line's phones
  int32_t phone_count = 0;
};

struct LabelledLine {
  std::string id;
  std::vector<LabelledPhone> phones;
  std::vector<LabelledSyllable> syllables;
};

struct DurationExample {
  int8_t tree = 0;
  std::array<int16_t, kDurationFeatures> features{};
  float samples = 0.0f;
};

struct SyllableExample {
  int8_t tree = 0;
  std::array<int16_t, kPitchFeatures> features{};
  std::array<float, kPitchPoints> points{};  // pitch codes over the voiced part, in twelfths
  std::vector<int16_t> own_features;         // the syllable's own_pitch_features
};

struct UnitBuildOptions {
  PitchOptions pitch;
  CepstrumOptions cepstrum;
  // Edges quieter than this (RMS) are silence for the join flag.
  double silence_rms = 150.0;
  // Pitch codes and contour points per hertz: the join and target costs read
  // one byte, so a high voice is brought below 256.
  double pitch_scale = 1.0;
  // Pitch codes from the pitch track the trees' contour points are measured
  // on, instead of from the lengths of the periods at the unit's edges: where
  // the marks are irregular (a period split or merged) a period's length is
  // far from the pitch heard, and the target cost then compares the trees'
  // points with codes on another scale.
  bool pitch_codes_from_track = false;
  // RMS per step of the energy codes.
  double energy_step = 32.0;
};

struct LineUnits {
  std::vector<VoiceUnit> units;  // in recording order; cepstral codes still 0
  std::vector<std::array<CepstralVector, 3>> edge_cepstra;  // per unit
  std::vector<DurationExample> durations;
  std::vector<SyllableExample> syllables;
  int32_t skipped_phones = 0;  // usable phones that could not be stored
};

// The units and prosody examples of one line from its recording (16-bit
// samples at options.pitch.sample_rate).
LineUnits BuildLineUnits(const LabelledLine& line, std::span<const int16_t> samples,
                         const UnitBuildOptions& options);

// Join flags of the cepstral codes (top two bits): the edge is voiced,
// unvoiced, or silent.
inline constexpr uint16_t kJoinVoiced = 0;
inline constexpr uint16_t kJoinUnvoiced = 1;
inline constexpr uint16_t kJoinSilent = 2;

// Sets every unit edge's codebook row (keeping its join flag).
void AssignCepstralCodes(std::span<const CepstralVector> codebook, std::span<const std::array<CepstralVector, 3>> cepstra,
                         std::span<VoiceUnit> units);

// The duration code of a span of samples: (int)(samples / 50 + 0.5),
// at most 255.
uint8_t DurationCode(double samples);

}  // namespace qx::tools
