// Cost of each output coding per second of audio (16000 samples at 16 kHz):
// items are samples, bytes the 16-bit PCM taken in (encoders) or given out
// (decoders), and x_real_time the seconds of audio coded per second of work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "core/wave/codecs.h"

namespace {

// Each benchmark feeds the same synthetic second of audio through one coding function inside the
// timed loop. RunEncoder and RunDecoder own the buffers, so a benchmark only supplies the call to
// measure and whatever coding state it needs. Signal synthesis, and for decoders the initial
// encoding, happen before timing starts. BM_EncodeOutput has its own loop because its coder takes
// the input in pieces. All of them end in Report, which relies on one pass covering exactly one
// second.
constexpr size_t kSamplesPerSecond = 16000;
constexpr double kSampleRate = 16000.0;

// One second of speech-like audio: three partials under a slow envelope.
std::vector<int16_t> OneSecond() {
  std::vector<int16_t> out(kSamplesPerSecond);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The envelope swings between 0.10 and 1.00 three times in the second. The partials sum to at
    // most 14500, so the product stays well inside the int16_t range and the cast below cannot
    // overflow.
    const double envelope = 0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * 3.0 * t);
    const double v = 9000.0 * std::sin(2.0 * std::numbers::pi * 140.0 * t) +
                     4000.0 * std::sin(2.0 * std::numbers::pi * 1100.0 * t) +
                     1500.0 * std::sin(2.0 * std::numbers::pi * 2600.0 * t);
    out[i] = static_cast<int16_t>(std::lround(envelope * v));
  }
  return out;
}

// Built on the first call and kept until exit; later calls only return the reference, so all users
// share one set of tables.
const G711Tables& Tables() {
  static const std::unique_ptr<G711Tables> tables = [] {
    auto t = std::make_unique<G711Tables>();
    prepare_linear_data(*t);
    prepare_ulaw_data(*t);
    prepare_alaw_data(*t);
    return t;
  }();
  return *tables;
}

void Report(benchmark::State& state) {
  const auto samples = static_cast<int64_t>(state.iterations()) * kSamplesPerSecond;
  state.SetItemsProcessed(samples);
  state.SetBytesProcessed(2 * samples);
  // The library multiplies the 1.0 by the iteration count and divides by the elapsed time: 500
  // passes in 0.25 seconds show as 2000.
  state.counters["x_real_time"] =
      benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

// Encoders: one second of PCM into its coding.
template <typename Encode>
void RunEncoder(benchmark::State& state, Encode encode) {
  const std::vector<int16_t> pcm = OneSecond();
  // Room for two bytes per sample, 32000 in all, as much as the PCM itself takes.
  std::vector<uint8_t> out(2 * kSamplesPerSecond);
  for (auto _ : state) {
    benchmark::DoNotOptimize(encode(pcm, out));
    // Makes the compiler treat the bytes written to the buffer as observed, so it cannot drop the
    // stores as dead.
    benchmark::ClobberMemory();
  }
  Report(state);
}

// Decoders: one second of coded audio back to PCM.
template <typename Encode, typename Decode>
void RunDecoder(benchmark::State& state, Encode encode, Decode decode) {
  const std::vector<int16_t> pcm = OneSecond();
  std::vector<uint8_t> coded(2 * kSamplesPerSecond);
  // The encoder's return value is taken as its byte count. Trimming to it keeps the decoder from
  // reading the unused tail of the buffer as coded audio.
  coded.resize(static_cast<size_t>(encode(pcm, coded)));
  std::vector<int16_t> out(kSamplesPerSecond);
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode(coded, out));
    benchmark::ClobberMemory();
  }
  Report(state);
}

using Pcm = std::span<const int16_t>;
using Out = std::span<uint8_t>;
using Coded = std::span<const uint8_t>;
using PcmOut = std::span<int16_t>;

void BM_AlawTable(benchmark::State& state) {
  RunEncoder(state,
             [](Pcm in, Out out) { return qx::EncodeWithTable(Tables().linear_to_alaw, in, out); });
}
void BM_MulawTable(benchmark::State& state) {
  RunEncoder(state,
             [](Pcm in, Out out) { return qx::EncodeWithTable(Tables().linear_to_ulaw, in, out); });
}
void BM_AlawSegments(benchmark::State& state) { RunEncoder(state, linear2alaw_array); }
void BM_MulawSegments(benchmark::State& state) { RunEncoder(state, linear2ulaw_array); }
void BM_AlawDecode(benchmark::State& state) {
  RunDecoder(state, linear2alaw_array, alaw2linear_array);
}
void BM_MulawDecode(benchmark::State& state) {
  RunDecoder(state, linear2ulaw_array, ulaw2linear_array);
}
void BM_Unsigned8(benchmark::State& state) { RunEncoder(state, qx::Pcm16ToUnsigned8); }

void BM_DialogicEncode(benchmark::State& state) {
  // Declared outside the lambda and captured by reference, so every pass is handed the same state
  // object, with no reset between passes.
  AdpcmState s;
  RunEncoder(state, [&s](Pcm in, Out out) { return Pcm2DialogicAdpcm(in, out, 0, s); });
}
void BM_DialogicDecode(benchmark::State& state) {
  AdpcmState s;
  RunDecoder(
      state, [&s](Pcm in, Out out) { return Pcm2DialogicAdpcm(in, out, 0, s); },
      [&s](Coded in, PcmOut out) { return DialogicAdpcm2Pcm(in, out, 0, s); });
}
void BM_TwoBitEncode(benchmark::State& state) {
  AdpcmState s;
  RunEncoder(state, [&s](Pcm in, Out out) { return Pcm2TwoBitAdpcm(in, out, 0, s); });
}
void BM_TwoBitDecode(benchmark::State& state) {
  AdpcmState s;
  RunDecoder(
      state, [&s](Pcm in, Out out) { return Pcm2TwoBitAdpcm(in, out, 0, s); },
      [&s](Coded in, PcmOut out) { return TwoBitAdpcm2Pcm(in, out, 0, s); });
}
void BM_ImaEncode(benchmark::State& state) {
  AdpcmState s;
  RunEncoder(state, [&s](Pcm in, Out out) { return Pcm2ImaAdpcm(in, out, 0, s); });
}
void BM_ImaDecode(benchmark::State& state) {
  AdpcmState s;
  RunDecoder(
      state, [&s](Pcm in, Out out) { return Pcm2ImaAdpcm(in, out, 0, s); },
      [&s](Coded in, PcmOut out) { return ImaAdpcm2Pcm(in, out, 0, s); });
}
void BM_ImaWaveBlocksEncode(benchmark::State& state) {
  qx::ImaWaveBlockState s;
  RunEncoder(state, [&s](Pcm in, Out out) {
    // Resetting on each pass makes every iteration code the second from the same starting state,
    // whatever the previous one left behind.
    qx::ResetImaWaveBlocks(s);
    return qx::EncodeImaWaveBlocks(in, out, s).bytes;
  });
}

// The routine every driver codes its chunks with, one second at a time
// through a scratch buffer of one output node.
void BM_EncodeOutput(benchmark::State& state) {
  const auto coding = static_cast<qx::OutputCoding>(state.range(0));
  const std::vector<int16_t> pcm = OneSecond();
  std::vector<uint8_t> scratch(60000);
  qx::OutputCoder coder;
  // Started once, before timing, so the passes measure a running coder and not its setup.
  qx::StartOutputCoding(coder, coding);
  for (auto _ : state) {
    size_t bytes = 0;
    // Each call gets the samples not yet taken and reports how many it consumed. The loop ends
    // only if every piece takes at least one sample.
    for (size_t done = 0; done < pcm.size();) {
      const qx::CodedPiece piece = qx::EncodeOutput(coder, Tables(), std::span(pcm).subspan(done), scratch);
      bytes += piece.bytes.size();
      done += piece.samples;
    }
    benchmark::DoNotOptimize(bytes);
    benchmark::ClobberMemory();
  }
  Report(state);
}

BENCHMARK(BM_AlawTable);
BENCHMARK(BM_MulawTable);
BENCHMARK(BM_AlawSegments);
BENCHMARK(BM_MulawSegments);
BENCHMARK(BM_AlawDecode);
BENCHMARK(BM_MulawDecode);
BENCHMARK(BM_Unsigned8);
BENCHMARK(BM_DialogicEncode);
BENCHMARK(BM_DialogicDecode);
BENCHMARK(BM_TwoBitEncode);
BENCHMARK(BM_TwoBitDecode);
BENCHMARK(BM_ImaEncode);
BENCHMARK(BM_ImaDecode);
BENCHMARK(BM_ImaWaveBlocksEncode);
// DenseRange includes both ends and steps by one, so it covers each enumerator value between these
// two. A coding added outside them is not measured until the range is widened.
BENCHMARK(BM_EncodeOutput)->DenseRange(static_cast<int>(qx::OutputCoding::kPcm16Native),
                                      static_cast<int>(qx::OutputCoding::kImaWaveBlocks));

}  // namespace

BENCHMARK_MAIN();
