// How far one rendering of a text is from another: the mel-cepstral
// distortion (in dB) of the two after dynamic time warping, with the mel
// cepstra of the voice builders (coefficients 1 to 12, 25 ms frames every
// 10 ms), leading and trailing silence left out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "voice/mel_cepstrum.h"

namespace qx::tools {

// The cepstra of the frames every `hop` samples from the first frame whose
// RMS reaches `silence_share` of the loudest frame's to the last such frame.
std::vector<CepstralVector> SpeechFrames(std::span<const int16_t> samples, int32_t sample_rate, int32_t hop,
                                         double silence_share = 0.05);

// The mean over the cheapest warping path (steps: one frame of either or
// both) of (10 / ln 10) * sqrt(2 * sum of squared coefficient differences).
// Negative when either sequence is empty.
double WarpedCepstralDistortion(std::span<const CepstralVector> a, std::span<const CepstralVector> b);

}  // namespace qx::tools
