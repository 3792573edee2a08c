// The 17 prosody trees of a voice trained on its recordings: nine duration
// trees (phone durations in samples, by vowel type and consonant manner) and
// four pitch pairs (by the syllable's place before a break): a scalar tree
// of the syllable's pitch class and a vector tree of its twelve pitch points
// in hertz, which also asks the class as its twelfth feature. The pitch
// class is the syllable's mean pitch against the voice's, in half standard
// deviations (-4 to 4).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "voice/voice_units.h"
#include "lib/voice_writer.h"

namespace qx::tools {

struct ProsodyTrainingOptions {
  int32_t duration_min_leaf = 20;
  int32_t pitch_min_leaf = 15;
  int32_t max_depth = 10;
  // A pitch pair with fewer syllables than this learns from all syllables.
  int32_t pitch_pooling_below = 60;
};

// The pitch class of a syllable mean against the voice's mean and spread.
int8_t PitchClass(float syllable_mean, float voice_mean, float voice_spread);

// The trees in kDurationTreeNames, then kPitchTreeNames order, with their
// paths ("duration/vshort", ..., "pitch/nbt", "pitch/nbf", ...).
std::vector<VoiceTree> TrainProsodyTrees(std::span<const DurationExample> durations,
                                         std::span<const SyllableExample> syllables,
                                         const ProsodyTrainingOptions& options);

}  // namespace qx::tools
