// The CPU time a benchmark's thread spends making speech, per second of the
// speech it made.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "thread_cpu.h"

namespace qx::bench {

// Speaks a text to its end at every iteration, a chunk a call of
// `speak_chunk(flag, &samples)` (flag 0 for the first chunk, then 1; it
// answers 1 for the last chunk, 0 when more follow, less than 0 on failure
// and adds the samples it returned), and reports RTF, the thread's CPU
// seconds per second of the 16 kHz audio, and the seconds of audio, each
// averaged over the threads.
template <class SpeakChunk>
void MeasureSpeech(benchmark::State& state, SpeakChunk speak_chunk) {
  int64_t samples = 0;
  const double cpu_start = ThreadCpuSeconds();
  for (auto _ : state) {
    int result = 0;
    for (int flag = 0; result == 0; flag = 1) {
      result = speak_chunk(flag, &samples);
      if (result < 0) {
        state.SkipWithError("the buffer call failed");
        return;
      }
    }
  }
  const double cpu = ThreadCpuSeconds() - cpu_start;
  const double audio = static_cast<double>(samples) / 16000.0;
  state.counters["RTF"] = benchmark::Counter(audio > 0 ? cpu / audio : 0, benchmark::Counter::kAvgThreads);
  state.counters["audio_s"] = benchmark::Counter(audio, benchmark::Counter::kAvgThreads);
  state.SetItemsProcessed(samples);
}

}  // namespace qx::bench
