// The Korean voices' prosody trees from their own recordings: the corpus
// labeller reads the Korean record of each sentence (the syllable and phone
// features the Korean duration and F0 predictions ask), and the trees are
// trained on them.
#pragma once

#include <cstddef>
#include <vector>

#include "lib/voice_writer.h"
#include "voice/prosody_training.h"
#include "voice/voice_units.h"

struct VariableTIB;

namespace qx::voice {

// A VoiceLanguage's read_prosody for Korean: each syllable from
// first_syllable on gets its 22 F0 features and its boundary type as its
// pitch tree (0 phrase end, 1 sentence end, 2 question, 3 none), each phone
// from first_phone on that lies in a syllable its six duration features and
// its duration tree (0 to 6).
void ReadKoreanProsody(VariableTIB* call, tools::LabelledLine* line, size_t first_syllable, size_t first_phone);

// The Korean voice's trees: the seven duration trees (by duration tree) on
// the phones' six features, the four F0 trees (by boundary type; one with
// fewer syllables than options.pitch_pooling_below learns from all) on the
// syllables' 22 features; a tree without examples, and the four tone trees
// (whose tones the F0 features read), stay those of the stand-in voice the
// labeller read with.
std::vector<tools::VoiceTree> TrainKoreanTrees(const std::vector<tools::DurationExample>& durations,
                                               const std::vector<tools::SyllableExample>& syllables,
                                               const tools::ProsodyTrainingOptions& options);

}  // namespace qx::voice
