// Join smoothing. When a unit does not continue the unit before it, or the
// unit after it, in the recordings, its edges are rebuilt before overlap-add:
// over up to 5 pitch periods at each end the unit is blended, period by period
// with linear weights, with the waveform that would naturally have continued
// its neighbour (the neighbour's successor or predecessor in the recordings),
// and its pitch periods are blended likewise.
#pragma once

#include "core/wave/windowing.h"

#include <cstdint>

#include "core/wave/ip_unit.h"

struct SynthesisWork;
struct UnitSelectionWork;
struct VoiceDatabase;

namespace qx {

// Periods blended at most at each end of a unit.
inline constexpr int32_t kSmoothingPeriods = 5;

// How an end of a unit is blended: not at all, entirely with the neighbour's
// continuation at the outermost mark, or half and half there.
inline constexpr int32_t kNoSmoothing = 0;
inline constexpr int32_t kSmoothFromNeighbour = 1;
inline constexpr int32_t kSmoothHalfway = 2;

// The blending modes of the left and right end of unit i of the phrase's
// list, whose units unit selection chose from the voice's database.
struct SmoothingModes {
  int32_t left;
  int32_t right;
};
SmoothingModes JoinSmoothingModes(const SynthesisWork* wave, const UnitSelectionWork* selection,
                                  const VoiceDatabase* voice, int32_t i);

// (weight x sample) / total truncated toward zero, limited to the sample
// range, for the weights of one blend (1 <= total <= 100, the product within
// 32 bits). The quotient is taken in double, which the compiler can do for
// many samples at once: a quotient that is not a whole number lies at least
// 1/total from one, while the division errs by less than 2^31 x 2^-53, so the
// truncation is that of the integer division.
inline int16_t WeightedSample(int32_t weight, int16_t sample, double total) {
  return SaturatedSample(static_cast<int32_t>(static_cast<double>(weight * sample) / total));
}

}  // namespace qx

// Rebuilds unit i of the phrase's list: its samples into the unit sample
// buffer, its blended periods into the pitch-period array, and its length,
// pitch-mark count and first and last pitch period in its list entry. Returns
// the entry, or null when no smoothing applies (the unit is then fetched
// plainly).
IPUnit* smoothing_unit(SynthesisWork* wave, const UnitSelectionWork* selection, const VoiceDatabase* voice,
                       int32_t i);
