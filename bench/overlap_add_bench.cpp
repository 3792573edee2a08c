// Cost of the waveform stage per second of audio produced: one unit of 2000
// samples (periods of 80 to 120 samples) re-timed by overlap-add, or copied by
// plain concatenation at 100 percent pitch and speed. Items are output
// samples; x_real_time is the seconds of audio produced per second of work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "core/wave/overlap_add.h"
#include "core/wave/synthesis_work.h"

namespace {

constexpr double kSampleRate = 16000.0;

struct Setup {
  Setup() { qx::ReserveSynthesisUnits(wave.get(), 1); }
  ~Setup() { qx::FreeSynthesisUnits(wave.get()); }
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

  std::unique_ptr<SynthesisWork> wave = std::make_unique<SynthesisWork>();
  std::vector<uint8_t> chunk = std::vector<uint8_t>(qx::kChunkBytes);
};

// A voiced unit whose period drifts from 80 to 120 samples.
void PrepareUnit(SynthesisWork& work, int32_t pitch, int32_t speed) {
  std::vector<uint16_t> periods;
  int32_t length = 0;
  for (uint16_t p = 80; length + p <= 2000; p = static_cast<uint16_t>(p < 120 ? p + 2 : 80)) {
    periods.push_back(p);
    length += p;
  }
  qx::WaveAreas& areas = qx::ThreadWaveAreas();
  int32_t at = 0;
  for (const uint16_t p : periods) {
    for (int32_t j = 0; j < p; ++j) {
      const double phase = 2.0 * std::numbers::pi * j / p;
      areas.unit_samples[at++] =
          static_cast<int16_t>(std::lround(7000.0 * std::sin(phase) + 2500.0 * std::sin(3.0 * phase)));
    }
  }
  areas.unit_samples_used = std::max(areas.unit_samples_used, at);
  IPUnit& unit = work.units[0];
  unit = IPUnit{};
  unit.kind = qx::kDatabaseUnit;
  unit.length = length;
  unit.first_pitch = periods.front();
  unit.last_pitch = periods.back();
  unit.pitch_mark_count = static_cast<uint16_t>(periods.size());
  unit.pitch = pitch;
  unit.speed = speed;
  unit.volume = 100;
  work.unit_count = 1;
  std::copy(periods.begin(), periods.end(), work.pitch_periods.begin());
  areas.frame_count = static_cast<int16_t>(get_wtab_voiced(areas.frames, work.pitch_periods, unit));
}

void BM_SynthesizeUnit(benchmark::State& state) {
  Setup setup;
  SynthesisWork* wave = setup.wave.get();
  wave->chunk_destination = setup.chunk.data();
  PrepareUnit(*wave, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  int64_t samples = 0;
  for (auto _ : state) {
    wave->chunk_bytes = 0;
    wave->tail_length = 0;
    synthesize_unit(wave, 0);
    samples += wave->chunk_bytes / 2;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(samples);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(samples) / kSampleRate, benchmark::Counter::kIsRate);
}

// {pitch, speed}: concatenation, then overlap-add raising and lowering pitch
// and stretching and compressing time.
BENCHMARK(BM_SynthesizeUnit)->Args({100, 100})->Args({130, 100})->Args({75, 100})->Args({100, 60})->Args({110, 160});

}  // namespace

BENCHMARK_MAIN();
