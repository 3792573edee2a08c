// Shared helpers of the waveform-stage tests: a call record with a guarded
// output chunk, hand-made periodic units with exact pitch marks, and readers
// of the samples the chunk received.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "core/api/records.h"
#include "core/runtime/memory.h"
#include "core/select/selection_records.h"
#include "core/wave/ip_unit.h"
#include "core/wave/overlap_add.h"

namespace qx::test {

// Bytes after the chunk that must stay untouched.
inline constexpr size_t kGuardBytes = 256;
inline constexpr uint8_t kGuardByte = 0xA5;

// Deletes a test's call record with the unit samples its synthesis held.
struct CallRecordDelete {
  void operator()(VariableTIB* call) const {
    ExternFree(call->wave.held_samples);
    delete call;
  }
};

// A zeroed call record writing into a 60000-byte chunk followed by guard
// bytes, with a synthesis list of full size.
class CallUnderTest {
 public:
  CallUnderTest()
      : call_(new VariableTIB()),
        selection_(std::make_unique<UnitSelectionWork>()),
        chunk_(kChunkBytes + kGuardBytes, 0) {
    std::fill(chunk_.begin() + kChunkBytes, chunk_.end(), kGuardByte);
    call_->wave.chunk_destination = chunk_.data();
    call_->selection = selection_.get();
    BindTargetArrays(selection_.get());
    call_->wave.units = units_.get();
    call_->wave.unit_capacity = kMaxIPUnits;
  }

  VariableTIB* call() { return call_.get(); }
  SynthesisWork* wave() { return &call_->wave; }
  SynthesisWork& work() { return call_->wave; }
  const SynthesisWork& work() const { return call_->wave; }

  // Samples committed to the chunk so far.
  std::vector<int16_t> Samples() const {
    std::vector<int16_t> out(static_cast<size_t>(call_->wave.chunk_bytes / 2));
    std::memcpy(out.data(), chunk_.data(), out.size() * 2);
    return out;
  }
  // Samples written at the chunk's start, committed or not.
  std::vector<int16_t> Raw(size_t count) const {
    std::vector<int16_t> out(std::min(count, static_cast<size_t>(kChunkBytes / 2)));
    std::memcpy(out.data(), chunk_.data(), out.size() * 2);
    return out;
  }
  bool GuardIntact() const {
    return std::all_of(chunk_.begin() + kChunkBytes, chunk_.end(), [](uint8_t b) { return b == kGuardByte; });
  }

 private:
  std::unique_ptr<VariableTIB, CallRecordDelete> call_;
  std::unique_ptr<UnitSelectionWork> selection_;
  std::unique_ptr<IPUnit[]> units_ = std::make_unique<IPUnit[]>(kMaxIPUnits);
  std::vector<uint8_t> chunk_;
};

// A database unit entry of the list.
inline IPUnit DatabaseUnit(int32_t length, uint16_t first_pitch, uint16_t last_pitch, uint16_t marks,
                           int32_t pitch = 100, int32_t speed = 100, int32_t volume = 100) {
  IPUnit unit{};
  unit.kind = kDatabaseUnit;
  unit.length = length;
  unit.first_pitch = first_pitch;
  unit.last_pitch = last_pitch;
  unit.pitch_mark_count = marks;
  unit.pitch = pitch;
  unit.speed = speed;
  unit.volume = volume;
  return unit;
}

inline IPUnit PauseUnit(int32_t length) {
  IPUnit unit{};
  unit.kind = kPauseUnit;
  unit.length = length;
  unit.pitch = unit.speed = unit.volume = 100;
  unit.target = kNoIndex;
  unit.phone = kNoIndex;
  return unit;
}

// `periods` periods of a sine of `period` samples.
inline std::vector<int16_t> PeriodicSine(int32_t period, int32_t periods, double amplitude = 8000.0) {
  std::vector<int16_t> out(static_cast<size_t>(period * periods));
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(
        std::lround(amplitude * std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / period)));
  }
  return out;
}

// A pulse at every multiple of `period` (the pitch marks), 0 elsewhere.
inline std::vector<int16_t> PulseTrain(int32_t period, int32_t periods, int16_t pulse = 10000) {
  std::vector<int16_t> out(static_cast<size_t>(period * periods), 0);
  for (size_t i = 0; i < out.size(); i += static_cast<size_t>(period)) out[i] = pulse;
  return out;
}

// Puts samples into the thread's unit sample buffer and builds the unit's
// frames there from its periods.
inline void PrepareUnit(SynthesisWork& work, const IPUnit& unit, const std::vector<int16_t>& samples,
                        const std::vector<uint16_t>& periods) {
  qx::WaveAreas& areas = qx::ThreadWaveAreas();
  std::fill(areas.unit_samples.begin(), areas.unit_samples.end(), int16_t{0});
  std::copy(samples.begin(), samples.end(), areas.unit_samples.begin());
  areas.unit_samples_used = static_cast<int32_t>(samples.size());
  std::copy(periods.begin(), periods.end(), work.pitch_periods.begin());
  areas.frame_count = static_cast<int16_t>(get_wtab_voiced(areas.frames, work.pitch_periods, unit));
}

// Positions of the samples at or above `threshold`.
inline std::vector<size_t> Peaks(const std::vector<int16_t>& samples, int16_t threshold) {
  std::vector<size_t> at;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] >= threshold) at.push_back(i);
  }
  return at;
}

}  // namespace qx::test
