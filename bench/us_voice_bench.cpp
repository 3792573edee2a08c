// The whole US English pipeline on a built voice: the library's own language
// table (preprocessor, analyser, prosody, selection, synthesis) reads the
// paragraph of bench/data/paragraph.txt (several hundred words) with voice 1
// ("brian") of the data directory that scripts/setup.sh builds in build/data.
// Without that voice every benchmark is skipped with a message.
//
// Counters:
//   RTF                   CPU seconds per second of audio, per thread (the
//                         thread's own CPU clock); items_per_second is the
//                         audio samples of all threads per wall second, so the
//                         8-thread figure over the 1-thread one is the scaling.
//   first_chunk_ms        wall time of the buffer call that returns the
//                         paragraph's first chunk.
//   load_ms               wall time of loading the voice (the first load also
//                         reads the common data: "alone" loads both, "beside"
//                         loads the voice while another voice holds them).
//   first_load_ms         wall time of the process's first load (BM_FirstLoad,
//                         registered first; bench/compare_voices.sh runs it
//                         alone in fresh processes), first_load_cpu_ms its
//                         CPU time (the figure a busy machine leaves alone).
//   heap_per_channel_KiB  heap in use per live call, with 64 calls each started
//                         on the paragraph and not finished (mallinfo2).
// bench/compare_voices.sh prints these beside flite and espeak-ng.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/api/interface.h"
#include "speech_cpu.h"

namespace {

constexpr int kBrian = 1;  // voice 1, built from flite's kal16
constexpr int kEmily = 4;  // voice 2, holds the common data in "beside"
constexpr int kChunkBytes = 64000;

const std::string& Paragraph() {
  static const std::string text = [] {
    std::ifstream in(QX_BENCH_PARAGRAPH);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }();
  return text;
}

bool HasVoice(const char* key) {
  return std::filesystem::exists(std::string(QX_DATA_ROOT) + "data-" + key + "/M16/dblist.idx");
}

// Voice 1, loaded on first use and kept until the load benchmark or the end
// of the program unloads it.
class HeldVoice {
 public:
  ~HeldVoice() { Release(); }

  // Loads the voice before a benchmark's threads start; a failure is
  // reported by Ready.
  void Preload() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (!loaded_ && !Paragraph().empty() && HasVoice("brian")) loaded_ = QX_LOADTTS(0, kBrian, QX_DATA_ROOT, 0) == 0;
  }

  // True when the voice is loaded; else the state is skipped with the reason.
  bool Ready(benchmark::State& state) {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (!loaded_) {
      if (Paragraph().empty()) {
        state.SkipWithError("no paragraph at " QX_BENCH_PARAGRAPH);
        return false;
      }
      if (!HasVoice("brian")) {
        state.SkipWithError("no voice in " QX_DATA_ROOT "data-brian (scripts/setup.sh builds it)");
        return false;
      }
      if (const int code = QX_LOADTTS(0, kBrian, QX_DATA_ROOT, 0); code != 0) {
        state.SkipWithError(("the voice does not load: " + std::to_string(code)).c_str());
        return false;
      }
      loaded_ = true;
    }
    return true;
  }

  void Release() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (loaded_) QX_UNLOADTTS(kBrian);
    loaded_ = false;
  }

 private:
  std::mutex mutex_;
  bool loaded_ = false;
};

HeldVoice& Voice() {
  static HeldVoice voice;
  return voice;
}

using qx::bench::ThreadCpuSeconds;

// The paragraph `times` times over (4, 40 and 400 times: about 7.8, 78 and
// 780 KB), for the figures that must not grow with the text.
const std::string& Repeated(int times) {
  static std::mutex mutex;
  static std::map<int, std::string> texts;
  const std::lock_guard<std::mutex> hold(mutex);
  std::string& text = texts[times];
  if (text.empty()) {
    for (int i = 0; i < times; ++i) text += Paragraph();
  }
  return text;
}

// One buffer call on `text` (the paragraph unless given): 1 when it returned
// the last chunk, 0 when more follow, -1 on failure; the samples returned are
// added to *samples.
int SpeakChunk(std::vector<uint8_t>& buffer, int flag, int channel, int64_t* samples,
               const std::string& text = Paragraph()) {
  int length = 0;
  const int result = QX_TextToBuffer(0, text.c_str(), buffer.data(), &length, flag, channel, kBrian, -1, -1, -1, -1,
                                     0, 0);
  if (result < 0) return -1;
  *samples += length / 2;
  return result == 0 ? 0 : 1;
}

// The first load of the voice in this process, common data included, with
// nothing of either read before by the process: registered before every
// other benchmark, and skipped when it is not the first.
void BM_FirstLoad(benchmark::State& state) {
  static bool loaded_before = false;
  if (!HasVoice("brian")) {
    state.SkipWithError("no voice in " QX_DATA_ROOT "data-brian (scripts/setup.sh builds it)");
    return;
  }
  double seconds = 0.0;
  double cpu_seconds = 0.0;
  for (auto _ : state) {
    if (loaded_before) {
      state.SkipWithError("not the first load of the process");
      return;
    }
    loaded_before = true;
    const double cpu_start = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const int code = QX_LOADTTS(0, kBrian, QX_DATA_ROOT, 0);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu_seconds = ThreadCpuSeconds() - cpu_start;
    if (code != 0) {
      state.SkipWithError(("the voice does not load: " + std::to_string(code)).c_str());
      return;
    }
    state.PauseTiming();
    QX_UNLOADTTS(kBrian);
    state.ResumeTiming();
  }
  state.counters["first_load_ms"] = benchmark::Counter(1000.0 * seconds);
  state.counters["first_load_cpu_ms"] = benchmark::Counter(1000.0 * cpu_seconds);
}
BENCHMARK(BM_FirstLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole paragraph on the thread's own channel.
void BM_Paragraph(benchmark::State& state) {
  if (!Voice().Ready(state)) return;
  const int channel = state.thread_index();
  std::vector<uint8_t> buffer(kChunkBytes);
  qx::bench::MeasureSpeech(state, [&](int flag, int64_t* samples) {
    return SpeakChunk(buffer, flag, channel, samples);
  });
}
BENCHMARK(BM_Paragraph)
    ->Setup([](const benchmark::State&) { Voice().Preload(); })
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The wall time until the first chunk of the paragraph, repeated range(0)
// times, is back; the rest is drained outside the measurement.
void BM_FirstChunk(benchmark::State& state) {
  if (!Voice().Ready(state)) return;
  const std::string& text = Repeated(static_cast<int>(state.range(0)));
  std::vector<uint8_t> buffer(kChunkBytes);
  int64_t samples = 0;
  double seconds = 0.0;
  int64_t texts = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    int result = SpeakChunk(buffer, 0, 0, &samples, text);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++texts;
    state.PauseTiming();
    // A long text is abandoned after its first chunk: its figure is the start.
    if (result == 0 && text.size() > Paragraph().size()) result = SpeakChunk(buffer, 2, 0, &samples, text);
    while (result == 0) result = SpeakChunk(buffer, 1, 0, &samples, text);
    state.ResumeTiming();
    if (result < 0) {
      state.SkipWithError("the buffer call failed");
      return;
    }
  }
  state.counters["first_chunk_ms"] = benchmark::Counter(texts > 0 ? 1000.0 * seconds / static_cast<double>(texts) : 0);
}
BENCHMARK(BM_FirstChunk)->ArgName("paragraphs")->Arg(1)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap per live call: 64 channels each start the paragraph, repeated range(0)
// times (first chunk returned, the call kept for the next), then all of them
// finish (a long text is abandoned).
void BM_ChannelHeap(benchmark::State& state) {
  constexpr int kChannels = 64;
  if (!Voice().Ready(state)) return;
  const std::string& text = Repeated(static_cast<int>(state.range(0)));
  std::vector<uint8_t> buffer(kChunkBytes);
  int64_t samples = 0;
  double per_channel = 0.0;
  for (auto _ : state) {
    std::array<int, kChannels> results{};
    const size_t before = HeapInUse();
    for (int channel = 0; channel < kChannels; ++channel) {
      results[static_cast<size_t>(channel)] = SpeakChunk(buffer, 0, channel, &samples, text);
    }
    per_channel = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / kChannels;
    for (int channel = 0; channel < kChannels; ++channel) {
      int& result = results[static_cast<size_t>(channel)];
      if (result == 0 && text.size() > Paragraph().size()) result = SpeakChunk(buffer, 2, channel, &samples, text);
      while (result == 0) result = SpeakChunk(buffer, 1, channel, &samples, text);
      if (result < 0) {
        state.SkipWithError("the buffer call failed");
        return;
      }
    }
  }
  state.counters["heap_per_channel_KiB"] = benchmark::Counter(per_channel / 1024.0);
}
BENCHMARK(BM_ChannelHeap)
    ->ArgName("paragraphs")
    ->Arg(1)
    ->Arg(4)
    ->Arg(40)
    ->Arg(400)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Loading and unloading a voice of the data directory: 0 "alone" (the
// common data is loaded and unloaded with it), 1 "beside" another voice that
// keeps the common data loaded.
void BM_VoiceLoad(benchmark::State& state) {
  const bool beside = state.range(0) == 1;
  if (!HasVoice("brian") || (beside && !HasVoice("emily"))) {
    state.SkipWithError("the voices are not built in " QX_DATA_ROOT " (scripts/setup.sh builds them)");
    return;
  }
  // The voice the other benchmarks hold would keep the common data loaded.
  Voice().Release();
  if (beside && QX_LOADTTS(0, kEmily, QX_DATA_ROOT, 0) != 0) {
    state.SkipWithError("the second voice does not load");
    return;
  }
  double seconds = 0.0;
  int64_t loads = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int code = QX_LOADTTS(0, kBrian, QX_DATA_ROOT, 0);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++loads;
    if (code != 0) {
      state.SkipWithError(("the voice does not load: " + std::to_string(code)).c_str());
      break;
    }
    state.PauseTiming();
    QX_UNLOADTTS(kBrian);
    state.ResumeTiming();
  }
  if (beside) QX_UNLOADTTS(kEmily);
  state.counters["load_ms"] = benchmark::Counter(loads > 0 ? 1000.0 * seconds / static_cast<double>(loads) : 0);
}
BENCHMARK(BM_VoiceLoad)->ArgName("beside")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
