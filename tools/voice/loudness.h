// The loudness of speech as ITU-R BS.1770-4 measures it: the signal
// K-weighted (a high shelf of +4 dB above about 1.5 kHz, then a high-pass at
// about 38 Hz), its mean square over 400 ms blocks every 100 ms, and the
// blocks gated: those quieter than -70 LUFS and then those 10 LU below the
// mean of the rest are left out. Mono; full scale is 32768.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qx::voice {

// What a signal without a block above the absolute gate measures.
inline constexpr double kSilentLoudness = -70.0;

// The K-weighted mean squares (full scale 1) of the signal's 400 ms blocks,
// one every 100 ms; a signal shorter than one block gives one block of its
// whole length, an empty one none.
std::vector<double> LoudnessBlocks(std::span<const int16_t> samples, int32_t rate);

// The integrated loudness (LUFS) of the blocks of one signal or of several
// put together; kSilentLoudness when no block passes the absolute gate.
double GatedLoudness(std::span<const double> blocks);

// The integrated loudness of one signal.
double IntegratedLoudness(std::span<const int16_t> samples, int32_t rate);

}  // namespace qx::voice
