// Pitch-synchronous overlap-add and plain concatenation of database units.
#include "core/wave/overlap_add.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/wave/output_chunk.h"
#include "core/wave/synthesis_work.h"
#include "core/wave/windowing.h"

namespace {

using qx::OutputChunk;

// A frame's pitch mark may lie at most this far from the position sought.
constexpr int32_t kFrameSearchLimit = 20000;

// Index of the frame whose pitch mark lies nearest to `position`, or -1 when
// none lies within the search limit.
int32_t NearestFrame(std::span<const PitchFrame> frames, int64_t position) {
  int32_t best = -1;
  int64_t best_distance = kFrameSearchLimit;
  for (size_t k = 0; k < frames.size(); ++k) {
    const int64_t distance = std::llabs(static_cast<int64_t>(frames[k].start) + frames[k].left - position);
    if (distance < best_distance) {
      best = static_cast<int32_t>(k);
      best_distance = distance;
    }
  }
  return best;
}

// The unit samples [first, first + count) that lie inside the unit buffer.
std::span<const int16_t> UnitSpan(const qx::WaveAreas& areas, int64_t first, int64_t count) {
  const int64_t begin = std::clamp<int64_t>(first, 0, qx::kUnitSampleCapacity);
  const int64_t end = std::clamp<int64_t>(first + count, begin, qx::kUnitSampleCapacity);
  return std::span<const int16_t>(areas.unit_samples)
      .subspan(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

// Copies samples to the output from `at` on (those that fit), in one run.
void CopyOut(OutputChunk& out, int64_t at, std::span<const int16_t> samples) {
  const OutputChunk::Run run = out.FittingRun(at, static_cast<int64_t>(samples.size()));
  if (run.end <= run.first) return;
  std::memcpy(out.SampleBytes(at + run.first), samples.data() + run.first,
              static_cast<size_t>(run.end - run.first) * sizeof(int16_t));
}

// Output[at + j] = rising[j] + falling[j] for j < count, within the sample
// limits (the samples that fit, in one pass).
void AddCrossFade(OutputChunk& out, int64_t at, const qx::WaveAreas& areas, int32_t count) {
  const OutputChunk::Run run = out.FittingRun(at, count);
  if (run.end <= run.first) return;
  uint8_t* bytes = out.SampleBytes(at + run.first);
  for (int64_t j = run.first; j < run.end; ++j) {
    const int16_t sample = qx::SaturatedSample(int32_t{areas.rising[j]} + areas.falling[j]);
    std::memcpy(bytes + 2 * (j - run.first), &sample, sizeof sample);
  }
}

// A unit before silence (a pause, or the end of the list) fades out over its
// last right part, and over at least this many samples (10 ms at 16 kHz)
// when that part is shorter, so that the speech never stops abruptly.
constexpr int32_t kShortestFadeOut = 160;

// Fades the last samples of the unit's output [0, written) out with the
// falling half: over `right` samples, or over the shortest fade-out when that
// is longer (never over more than the unit wrote).
void FadeOut(OutputChunk& out, int64_t written, int32_t right) {
  const auto n = static_cast<int32_t>(std::clamp<int64_t>(std::max(right, kShortestFadeOut), 0, written));
  const int64_t from = written - n;
  for (int32_t j = 0; j < n; ++j) out.Set(from + j, qx::WindowedSample(qx::FallingWeight(j, n), out.Get(from + j)));
}

// Moves the chunk's byte count over `samples` committed samples.
void Commit(SynthesisWork& work, const OutputChunk& out, int64_t samples) {
  work.chunk_bytes += 2 * out.Fitting(samples);
}

bool NextIsDatabaseUnit(const SynthesisWork& work, int32_t i) {
  return i + 1 < work.unit_count && work.units[i + 1].kind == qx::kDatabaseUnit;
}

// Samples of the tail buffer the pending tail may use.
int32_t PendingTail(const SynthesisWork& work, int32_t tail_length) {
  return std::clamp<int32_t>(std::min<int32_t>(tail_length, work.tail_saved), 0, qx::kCrossFadeCapacity);
}

// The synthesis period of a frame: the analysis period L scaled by the pitch
// rate, kept within L/16 .. 31L/16.
int32_t SynthesisPeriod(int32_t left, int32_t pitch_rate) {
  const int32_t rate = pitch_rate < 1 ? 1 : pitch_rate;
  const int32_t scaled = static_cast<int32_t>(int64_t{100} * left / rate);
  return std::min(31 * left / 16, std::max(left / 16, scaled));
}

// Whether one more synthesis mark, `period` samples after the mark at `pos`,
// lies nearer the output position `goal` than the mark at `pos` does.
bool AnotherMarkNearer(int64_t pos, int32_t period, int64_t goal) { return 2 * (goal - pos) > period; }

}  // namespace

int32_t simple_concatenation(SynthesisWork* wave, int32_t i) {
  SynthesisWork& work = *wave;
  qx::WaveAreas& areas = qx::ThreadWaveAreas();
  const IPUnit& unit = work.units[i];
  OutputChunk out(work.chunk_destination, work.chunk_bytes);
  const int32_t n = std::clamp(unit.length, 0, qx::kUnitSampleCapacity);
  // The cross-fade covers at most the unit itself.
  const int32_t first = std::min<int32_t>({unit.first_pitch, n, qx::kCrossFadeCapacity});
  const int32_t last = unit.last_pitch;

  if (first >= 1) {
    const int32_t tail = PendingTail(work, work.tail_length);
    do_windowing_right(areas.falling, work.tail, tail, first);
    do_windowing_left(areas.rising, UnitSpan(areas, 0, first), first, first);
    AddCrossFade(out, 0, areas, first);
  }
  const int32_t middle = std::max(n - first - last, 0);
  const int32_t tail = n - first - middle;  // normally the last pitch period
  work.tail_length = static_cast<int16_t>(tail);
  CopyOut(out, first, UnitSpan(areas, first, middle));
  const std::span<const int16_t> end = UnitSpan(areas, first + middle, tail);
  if (NextIsDatabaseUnit(work, i)) {
    std::copy(end.begin(), end.end(), work.tail.begin());
    work.tail_saved = static_cast<int16_t>(end.size());
    Commit(work, out, first + middle);
  } else {
    CopyOut(out, first + middle, end);
    FadeOut(out, first + middle + tail, tail);
    Commit(work, out, first + middle + tail);
    work.tail_length = 0;
  }
  return 1;
}

int32_t synthesize_unit(SynthesisWork* wave, int32_t i) {
  SynthesisWork& work = *wave;
  if (i < 0 || i >= work.unit_count) return 1;
  const IPUnit& unit = work.units[i];
  if (qx::PlaysAsRecorded(unit)) return simple_concatenation(wave, i);

  const int32_t rate = qx::DurationRate(unit.speed);
  qx::WaveAreas& areas = qx::ThreadWaveAreas();
  const auto frames =
      std::span<const PitchFrame>(areas.frames)
          .first(static_cast<size_t>(std::clamp<int32_t>(areas.frame_count, 0, qx::kPitchPeriodCapacity)));
  if (frames.empty()) return 1;
  const int64_t total = int64_t{frames.back().start} + frames.back().left + frames.back().right;
  // The unit's last synthesis mark belongs where its last analysis mark lies
  // on the time axis stretched by the duration rate, so that the unit lasts
  // as long as at the default pitch; marks are whole periods apart, so the
  // unit stops at the mark nearest that place and what it writes beyond (or
  // short of) it is taken off the phrase's following units.
  const int32_t ideal = qx::ScaledLength(rate, total - std::clamp(frames.back().right, 0, qx::kMaxPitchPeriod));
  const int64_t goal = int64_t{ideal} - work.timing_drift;
  const auto settle = [&work, ideal](int64_t written) {
    work.timing_drift = static_cast<int32_t>(
        std::clamp<int64_t>(work.timing_drift + written - ideal, -qx::kMaxPitchPeriod, qx::kMaxPitchPeriod));
  };
  int64_t target = int64_t{frames[0].left} * 100 / rate;  // analysis time of the next synthesis mark
  if (!AnotherMarkNearer(0, SynthesisPeriod(std::clamp(frames[0].left, 0, qx::kMaxPitchPeriod), frames[0].pitch_rate), goal)) {
    // Not even one period: the unit writes nothing and its predecessor's
    // tail waits for the next unit.
    settle(0);
    return 1;
  }

  OutputChunk out(work.chunk_destination, work.chunk_bytes);
  int64_t pos = 0;               // the current synthesis mark in the unit's output
  int64_t end = frames[0].left;  // end of the samples written so far
  int32_t previous_right = 0;    // right part of the previous frame
  int32_t right = 0;
  for (;;) {
    const int32_t k = std::max(NearestFrame(frames, target), 0);
    const PitchFrame& frame = frames[static_cast<size_t>(k)];
    const int32_t left = std::clamp(frame.left, 0, qx::kMaxPitchPeriod);
    right = std::clamp(frame.right, 0, qx::kMaxPitchPeriod);
    int64_t period = SynthesisPeriod(left, frame.pitch_rate);
    // The new frame's left part begins no later than the end of what is written.
    if (pos + period - left > end) period = end - pos + left;
    // Every frame moves the synthesis mark on.
    const auto w = static_cast<int32_t>(std::clamp<int64_t>(period, 1, qx::kCrossFadeCapacity));

    if (pos == 0) {
      if (work.tail_length == 0) {
        std::fill_n(areas.falling.begin(), w, int16_t{0});
      } else {
        do_windowing_right(areas.falling, work.tail, PendingTail(work, work.tail_saved), w);
      }
    } else {
      // The output at pos holds the previous frame's raw right part.
      const int32_t held = std::min(previous_right, w);
      for (int32_t j = 0; j < held; ++j) areas.window_buffer[j] = out.Get(pos + j);
      do_windowing_right(areas.falling, std::span<const int16_t>(areas.window_buffer).first(held), previous_right, w);
    }
    do_windowing_left(areas.rising, UnitSpan(areas, frame.start, left), left, w);
    AddCrossFade(out, pos, areas, w);
    CopyOut(out, pos + w, UnitSpan(areas, int64_t{frame.start} + left, right));

    pos += w;
    end = pos + right;
    previous_right = right;
    target = end * 100 / rate;
    if (!AnotherMarkNearer(pos, SynthesisPeriod(right, frame.pitch_rate), goal)) break;
  }
  settle(pos);

  work.tail_length = static_cast<int16_t>(right);
  if (NextIsDatabaseUnit(work, i)) {
    for (int32_t j = 0; j < right; ++j) work.tail[j] = out.Get(pos + j);
    work.tail_saved = static_cast<int16_t>(right);
    Commit(work, out, pos);
  } else {
    FadeOut(out, pos + right, right);
    Commit(work, out, pos + right);
  }
  return 1;
}

namespace qx {

int64_t UnitOutputBound(const IPUnit& unit, std::span<const PitchFrame> frames) {
  if (PlaysAsRecorded(unit)) return std::clamp(unit.length, 0, kUnitSampleCapacity);
  if (frames.empty()) return 0;
  const int64_t total = int64_t{frames.back().start} + frames.back().left + frames.back().right;
  // Before the last frame the synthesis mark lies below the unit's goal, which
  // is at most the stretched analysis length plus the phrase's timing drift
  // (at most one period), and the written end at most a right part beyond;
  // the last frame adds at most that right part and its own left part (one
  // sample when that is empty), then its right part.
  return total * DurationRate(unit.speed) / 100 + 4 * kMaxPitchPeriod + 2;
}

}  // namespace qx

int32_t get_wtab_voiced(std::span<PitchFrame> frames, std::span<const uint16_t> periods, const IPUnit& unit) {
  const int32_t duration_rate = qx::DurationRate(unit.speed);
  const auto count = static_cast<int32_t>(std::min<size_t>(unit.pitch_mark_count, periods.size()));
  if (count == 0 || frames.empty()) return 0;
  if (count == 1) {
    frames[0] = {0, std::max(int32_t{unit.first_pitch} - 1, 0), 1, duration_rate, unit.pitch};
    return 1;
  }
  int32_t built = 0;
  int32_t start = 0;
  for (int32_t k = 0; k + 1 < count && built < static_cast<int32_t>(frames.size()); ++k) {
    const int32_t left = periods[k];
    const int32_t right = periods[k + 1];
    if (start + left + right > qx::kUnitSampleCapacity) break;
    int32_t pitch = unit.pitch;
    if (unit.base_period > 0) {
      // The glide's goal at this frame, between the unit's first and last.
      const int32_t goal = count > 2 ? unit.goal_first + (unit.goal_last - unit.goal_first) * k / (count - 2)
                                     : unit.goal_last;
      const bool rising = unit.goal_last > 100;
      pitch = static_cast<int32_t>(int64_t{pitch} * qx::GlideRate(unit.base_period, goal, left, rising) / 100);
    }
    frames[built++] = {start, left, right, duration_rate, pitch};
    start += left;
  }
  return built;
}

int32_t findwindow(int32_t position, const PitchFrame** frame, std::span<const PitchFrame> frames) {
  if (frames.empty()) return 0;
  const int64_t total = int64_t{frames.back().start} + frames.back().left + frames.back().right;
  if (position >= total) return 0;
  const int32_t k = std::max(NearestFrame(frames, position), 0);
  if (frame != nullptr) *frame = &frames[static_cast<size_t>(k)];
  return 1;
}
