// Pitch tracking and pitch marks of recorded speech, for the voice builders.
//
// The pitch track follows the normalised cross-correlation of the signal
// (decimated to about 8 kHz) over the lags of the voice's pitch range, with a
// dynamic-programming pass that picks one candidate or "unvoiced" per frame.
// Pitch marks start in each voiced stretch on the strongest excitation peak
// of the linear-prediction residual and go outward one period at a time,
// each step the lag (near the period the track expects) at which the speech
// repeats best, so that every mark falls on the same point of its cycle.
// Unvoiced stretches are cut into even pseudo-periods. Every mark sits on an
// even sample, so that every period is even, as the pitch-mark files store
// half periods; a period keeps the even length of the one before while its
// mark stays near where it belongs, so that rounding adds no jitter.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qx::tools {

struct PitchOptions {
  int32_t sample_rate = 16000;
  double min_f0 = 60.0;
  double max_f0 = 300.0;
  double frame_step = 0.01;  // seconds between pitch frames
  // Frames quieter than this (RMS of 16-bit samples) are unvoiced.
  double silence_rms = 60.0;
  // Length of the pseudo-periods of unvoiced stretches, in samples (even).
  int32_t unvoiced_period = 128;
};

// The pitch of frame i, centred on sample i x frame step x rate: in hertz,
// 0 when unvoiced.
struct PitchTrack {
  double frame_step = 0.01;
  std::vector<float> f0;

  // The pitch at a time in seconds: the nearest frame's, 0 outside the track.
  float At(double seconds) const;
};

PitchTrack TrackPitch(std::span<const int16_t> samples, const PitchOptions& options);

struct PitchMarks {
  // Even sample positions, ascending, from 0 to the last even position not
  // past the end: mark k and k + 1 bound period k.
  std::vector<int32_t> marks;
  // Per period: 1 when both its marks lie in one voiced stretch.
  std::vector<uint8_t> voiced;

  size_t period_count() const { return marks.empty() ? 0 : marks.size() - 1; }
  // The period holding sample position t (clamped to the periods).
  size_t PeriodAt(int64_t t) const;
};

// Pitch marks of the samples along their pitch track. Every period is even
// and at most 2 x 255 samples long.
PitchMarks FindPitchMarks(std::span<const int16_t> samples, const PitchTrack& track, const PitchOptions& options);

// The excitation signal the marks are placed on: the residual of a
// frame-wise linear prediction of the pre-emphasised samples.
std::vector<float> PredictionResidual(std::span<const int16_t> samples, int32_t sample_rate);

}  // namespace qx::tools
