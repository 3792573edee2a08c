// Join smoothing. When a unit does not continue the unit before it, or the
// unit after it, in the recordings, its edges are rebuilt before overlap-add:
// over up to 5 pitch periods at each end the unit is blended, period by period
// with linear weights, with the waveform that would naturally have continued
// its neighbour (the neighbour's successor or predecessor in the recordings),
// and its pitch periods are blended likewise.
#pragma once

#include "core/wave/windowing.h"

#include <cstdint>
#include <span>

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

// Pitch marks lie on even samples (the voice stores half periods), so a mark
// may sit a sample or two off its pulse, and a run of equal periods may end
// in a step where the mark catches up. Where join smoothing rebuilds a unit
// period by period, those errors would become the output's periods. This
// moves each inner mark to the mean of its own and its two neighbours'
// positions (rounded half up), keeping the first and the last: the periods
// keep their sum and follow the pulses, and a unit cut at the new marks
// still joins into the same waveform. Fewer than 3 periods stay as they are.
void EvenOutMarks(std::span<uint16_t> periods, int32_t count);

// (weight x sample) / total truncated toward zero, limited to the sample
// range, for the weights of one blend (1 <= total <= 100, |weight| <= 2 x
// total). The quotient is taken in float, which the compiler does for many
// samples at once: the product (below 2^23) is exact, and a quotient that is
// not a whole number lies at least 1/total from one, while the rounded
// division errs by at most half a unit in the last place of a quotient below
// 2^17, 2^-8; so the truncation is that of the integer division.
inline int16_t WeightedSample(int32_t weight, int16_t sample, float total) {
  return SaturatedSample(static_cast<int32_t>(static_cast<float>(weight * sample) / total));
}

// out[j] = SaturatedSample(out[j] + WeightedSample(weight, in[j], total)) for
// every j of the shorter span.
void AddWeightedSamples(std::span<int16_t> out, std::span<const int16_t> in, int16_t weight, int32_t total);

}  // namespace qx

// Rebuilds unit i of the phrase's list: its samples into the unit sample
// buffer, its blended periods into the pitch-period array, and its length,
// pitch-mark count and first and last pitch period in its list entry. Returns
// the entry, or null when no smoothing applies (the unit is then fetched
// plainly).
IPUnit* smoothing_unit(SynthesisWork* wave, const UnitSelectionWork* selection, const VoiceDatabase* voice,
                       int32_t i);
