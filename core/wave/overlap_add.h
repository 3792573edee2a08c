// Pitch-synchronous overlap-add: writes one database unit of the phrase into
// the output chunk with the pitch and duration its list entry asks for. A unit
// at 100 percent pitch and speed is copied unchanged and only cross-faded with
// the end of its predecessor over one pitch period. Any other unit is re-timed:
// output pitch marks are laid at the target pitch, each takes the analysis
// frame nearest on the time axis stretched by the duration rate, and
// neighbouring frames are cross-faded with the halves of the window.
// Consecutive database units are joined through a tail: the end of one unit is
// kept aside un-windowed and cross-faded into the start of the next.
#pragma once

#include <cstdint>
#include <span>

#include "core/wave/ip_unit.h"

struct SynthesisWork;

// Writes unit i of the phrase's list (its samples and frames already
// prepared) at the chunk's byte count, commits the samples it finished and
// updates the tail. Returns 1.
int32_t synthesize_unit(SynthesisWork* wave, int32_t i);

// The copy with a one-period cross-fade used for units at 100 percent pitch
// and speed. Returns 1.
int32_t simple_concatenation(SynthesisWork* wave, int32_t i);

namespace qx {

// The most samples synthesize_unit can write for the unit with these frames,
// counted from the chunk's byte count (the tail kept for the next unit
// included): the unit's length for plain concatenation; for overlap-add the
// analysis length stretched by the duration rate, plus the last frame's
// synthesis period and right part.
int64_t UnitOutputBound(const IPUnit& unit, std::span<const PitchFrame> frames);

}  // namespace qx

// The analysis frames of a unit from its pitch periods: none for no period;
// one frame {0, first pitch period - 1, 1} for one period; otherwise one frame
// per inner pitch mark, frame k = {sum of periods before k, period k, period
// k+1}. Every frame carries the unit's duration and pitch rates (the pitch
// rate of a gliding unit's frame scaled towards its goal). Frames that
// would reach past the unit sample buffer are not built, nor more than
// `frames` holds. Returns the frame count.
int32_t get_wtab_voiced(std::span<PitchFrame> frames, std::span<const uint16_t> periods, const IPUnit& unit);

// The frame whose pitch mark lies nearest to `position` (the first on ties;
// frame 0 when no mark lies within 20000 samples). Returns 1 with the frame,
// or 0 when there are no frames or the position lies at or past the end of the
// last frame.
int32_t findwindow(int32_t position, const PitchFrame** frame, std::span<const PitchFrame> frames);
