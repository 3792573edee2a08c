// Phone-by-phone alignment of recorded prompts with their transcriptions by
// hidden Markov models trained on the recordings themselves: one
// left-to-right model of three states per phone (Gaussian mixtures with
// diagonal covariances over mel cepstra, log energy and their first and
// second differences), started from an even split of each line's speech
// between its phones and re-estimated by Viterbi alignment of the whole
// corpus, the mixtures split as it goes. Silence is a phone of its own
// ("pau"): it may stand before the first word, after the last and between
// any two words. A stop may have a model of its closure besides that of its
// release. A glide is held short in training, so that its model does not
// learn the vowel after it. The final boundaries move to where band
// energies step, the edges of pauses to where the speech reaches the
// background level, and a stop before a pause ends with its aspiration,
// before any vowel it is released into.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "voice/phone_labels.h"

namespace qx::voice {

inline constexpr int kAlignerFeatures = 39;
using AlignerFrame = std::array<float, kAlignerFeatures>;

struct AlignerOptions {
  int32_t sample_rate = 16000;
  int32_t frame_step = 80;        // samples between frames (5 ms)
  int32_t frame_length = 160;     // samples in a frame's window (10 ms: a longer one blurs the edges)
  double max_frequency = 3800.0;  // top of the filter bank (8 kHz recordings)
  int32_t iterations_per_mixture = 6;
  int32_t max_mixtures = 2;       // 1, 2, 4, ... Gaussians a state
  int32_t jobs = 2;
  // Each boundary of the final alignment moves, by at most this many
  // frames, to where the features change most.
  int32_t refine_frames = 3;
  // The training alignments are refined the same way.
  bool refine_training = true;
  // With band energies, each final boundary moves, within this many frames,
  // to where the band energies of its two phones split best.
  int32_t split_frames = 12;
  // Then the edges of every pause move to where the speech beside it comes
  // within this many dB of the line's background level.
  double background_margin = 8.0;
  // Phones (model names) whose closure gets a model of its own before
  // theirs; the closure is labelled as part of the phone.
  std::vector<std::string> closure_phones;
  // Glides (model names): in training, a glide keeps at most `glide_frames`
  // frames (40 ms), the rest of its span going to the phone after it.
  std::vector<std::string> glide_phones;
  int32_t glide_frames = 8;
};

// The features of a recording, one frame every `frame_step` samples; frame
// t spans the samples from t * frame_step.
std::vector<AlignerFrame> AlignerFeatures(std::span<const int16_t> samples, const AlignerOptions& options);

// Energies of a recording in five bands (0-300, 300-800, 800-1500,
// 1500-2500 and 2500-4000 Hz: voicing, first formant, second formant, upper
// formants, frication), in dB below the line's loudest band value (at most
// 60), on the frames of AlignerFeatures.
inline constexpr int kAlignerBands = 5;
using AlignerBandFrame = std::array<float, kAlignerBands>;
std::vector<AlignerBandFrame> AlignerBandEnergies(std::span<const int16_t> samples, const AlignerOptions& options);

// The model a phone name takes: a trailing stress digit is dropped ("A1" and
// "A0" share "A").
std::string AlignerModelName(std::string_view phone);

struct AlignerLine {
  std::string id;
  std::vector<std::vector<std::string>> words;  // phone names per word
  std::vector<AlignerFrame> frames;
  // AlignerBandEnergies of the same recording; without them the final
  // boundaries are placed on the features alone.
  std::vector<AlignerBandFrame> bands;
};

struct AlignedLine {
  bool aligned = false;
  std::vector<tools::AudioPhone> phones;  // the line's phones in order, "pau" between them where heard
  double score = 0.0;                     // mean log likelihood a frame
};

// Trains the models on the lines and aligns every line with them. A line
// whose frames cannot hold its phones, or too long to align, is not
// aligned.
std::vector<AlignedLine> TrainAndAlign(std::span<const AlignerLine> lines, const AlignerOptions& options);

// Agreement of phone boundaries with a reference labelling of the same
// phones: every phone's start and, where the next phone is a pause or none
// follows, its end. Pauses are not compared; a line whose phones differ
// from the reference's is counted as missing, its boundaries as not within.
struct BoundaryAgreement {
  int32_t boundaries = 0;
  int32_t within = 0;   // within the tolerance
  int32_t lines = 0;
  int32_t lines_missing = 0;
  double Share() const { return boundaries > 0 ? static_cast<double>(within) / boundaries : 0.0; }
};

// Boundaries of the reference (the phones of each line in order, pauses as
// "pau") and of the alignment, both by line id.
struct LabelledPrompt {
  std::string id;
  std::vector<tools::AudioPhone> phones;
};

void AddBoundaryAgreement(const std::vector<tools::AudioPhone>& reference, const std::vector<tools::AudioPhone>& aligned,
                          double tolerance, BoundaryAgreement* agreement);

// "id<TAB>start<TAB>end<TAB>phone" lines (seconds), grouped by id in file
// order; '#' lines and blank lines are skipped, others counted in *bad.
std::vector<LabelledPrompt> ParsePromptLabels(std::string_view text, int32_t* bad);

// The lines of ParsePromptLabels for one prompt.
std::string FormatPromptLabels(const LabelledPrompt& prompt);

}  // namespace qx::voice
