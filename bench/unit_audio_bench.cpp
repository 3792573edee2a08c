// Unit audio decoding speed, as a ratio to the real time of the audio decoded
// (16 kHz): units are decoded for every chosen unit of every phrase.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "core/unitdb/unit_audio.h"
#include "lib/unit_audio_encoder.h"

namespace {

constexpr double kSampleRate = 16000.0;
constexpr uint32_t kUnitCapacity = 10000;  // samples a unit buffer holds

// A speech-like unit: two partials with a slow envelope, a little noise and a
// short silence.
std::vector<int16_t> SpeechLikeUnit(size_t n) {
  std::mt19937 rng(5);
  std::normal_distribution<double> noise(0.0, 200.0);
  std::vector<int16_t> v(n, 0);
  for (size_t i = 0; i < n - 600; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double envelope =
        std::sin(std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 600));
    const double s = envelope * (9000 * std::sin(2 * std::numbers::pi * 140 * t) +
                                 4000 * std::sin(2 * std::numbers::pi * 1100 * t)) +
                     noise(rng);
    v[i] = static_cast<int16_t>(std::lround(s));
  }
  return v;
}

void BM_DecodeUnit(benchmark::State& state) {
  const std::vector<int16_t> unit = SpeechLikeUnit(static_cast<size_t>(state.range(0)));
  const std::vector<uint8_t> stream = qx::EncodeUnitAudio(unit);
  std::vector<int16_t> output(kUnitCapacity);
  for (auto _ : state) {
    uint32_t byte_count = 0;
    const int32_t result =
        do_uncompress(stream.data(), output.data(), static_cast<uint32_t>(stream.size()),
                      &byte_count, kUnitCapacity);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  // Seconds of audio decoded per second of work.
  state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(unit.size()) / kSampleRate,
                                                     benchmark::Counter::kIsIterationInvariantRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_DecodeUnit)->Arg(1600)->Arg(kUnitCapacity);

}  // namespace

BENCHMARK_MAIN();
