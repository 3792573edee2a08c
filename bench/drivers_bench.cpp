// Cost of the synthesis drivers and their codings per second of audio, with
// the scripted source of sentences and samples standing in for unit
// selection and waveform generation: items are samples delivered, and
// x_real_time the seconds of audio delivered per second of work. The "Loop"
// case is the scripted source and the synthesis loop alone; the other cases
// add what each driver does (coding, file writes, chunk assembly, timing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/api/driver_call.h"
#include "core/api/interface.h"
#include "core/dict/regex.h"
#include "core/markup/markup_parser.h"
#include "core/markup/text_filter.h"
#include "tests/support/scripted_source.h"

namespace {

constexpr int kSeconds = 10;
constexpr int kSamplesPerSecond = 16000;

// Ten words of one second each.
std::string Text() {
  std::string text;
  for (int i = 0; i < kSeconds; ++i) text += std::to_string(kSamplesPerSecond) + " ";
  return text + ".";
}

// The language with the scripted source in place of the engine's stages.
qx::LanguageTable ScriptedLanguage() {
  qx::LanguageTable table = qx::test::ScriptedLanguageOf(qx::BuiltInLanguage());
  table.api_hooks = &qx::test::kScriptedStages;
  table.selection_hooks = &qx::test::kScriptedSelection;
  return table;
}

// A loaded voice without data: the scripted source needs none.
class BenchVoice {
 public:
  BenchVoice()
      : language_(ScriptedLanguage()),
        speaker_(language_.default_speaker),
        common_(std::make_unique<CommonTIB>()),
        voice_(std::make_unique<FixedTIB>()) {
    G_isbigendian = 0;
    qx::SetLanguageForTesting(&language_);
    prepare_linear_data(common_->g711);
    prepare_alaw_data(common_->g711);
    prepare_ulaw_data(common_->g711);
    common_->attribute_patterns = CompileRegex(QXML_reg_syntax);
    voice_->settings.speed = voice_->settings.pitch = voice_->settings.volume = 100;
    voice_->settings.sentence_pause = 687;
    voice_->settings.comma_pause = 200;
    voice_->common = common_.get();
    voice_->channel_limit = kChannelLimit;
    TIB_Mcommon = common_.get();
    TIB_Mfixed[speaker_] = voice_.get();
    DBLoadFlag_Mfixed[speaker_] = 1;

    char folder[] = "/tmp/qx_drivers_bench_XXXXXX";
    folder_ = mkdtemp(folder) != nullptr ? folder : "/tmp";
  }
  ~BenchVoice() {
    TIB_Mfixed[speaker_] = nullptr;
    DBLoadFlag_Mfixed[speaker_] = 0;
    qx::DropSpareCalls(speaker_);
    TIB_Mcommon = nullptr;
    FreeRegex(common_->attribute_patterns);
    qx::SetLanguageForTesting(nullptr);
    for (const char* name : {"/out.raw", "/out.wav", "/out.au"}) unlink((folder_ + name).c_str());
    rmdir(folder_.c_str());
  }

  int speaker() const { return speaker_; }
  FixedTIB* voice() { return voice_.get(); }
  std::string File(const char* name) const { return folder_ + "/" + name; }

 private:
  qx::LanguageTable language_;
  int speaker_;
  std::unique_ptr<CommonTIB> common_;
  std::unique_ptr<FixedTIB> voice_;
  std::string folder_;
};

BenchVoice& Voice() {
  static BenchVoice voice;
  return voice;
}

void Report(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSeconds * kSamplesPerSecond);
  state.counters["x_real_time"] = benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

// The scripted source and the synthesis loop, the chunks discarded.
void BM_Loop(benchmark::State& state) {
  BenchVoice& bench = Voice();
  const std::string text = Text();
  for (auto _ : state) {
    VariableTIB* call = qx::StartCall(bench.speaker(), 0, {-1, -1, -1, -1, 0});
    qx::FilterAndPrime(bench.voice(), call, text.c_str(), false);
    int64_t bytes = 0;
    while (call->cursor.end_of_text == 0) {
      const int32_t n = GetTts(bench.voice(), call, call->output_nodes[0]->buffer);
      if (n < 1) break;
      bytes += n;
    }
    benchmark::DoNotOptimize(bytes);
    qx::EndCall(call);
  }
  Report(state);
}
BENCHMARK(BM_Loop);

// A text into a file of FileFormatCode state.range(0).
void BM_File(benchmark::State& state) {
  BenchVoice& bench = Voice();
  const int format = static_cast<int>(state.range(0));
  const std::string path = bench.File(format == 9 ? "out.au" : format >= 4 ? "out.wav" : "out.raw");
  const std::string text = Text();
  for (auto _ : state) {
    const int result = QX_TextToFile(format, text.c_str(), path.c_str(), bench.speaker(), -1, -1, -1, -1, 0, 0);
    if (result != 1) state.SkipWithError("the file call failed");
  }
  Report(state);
}
BENCHMARK(BM_File)->ArgName("format")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(7)->Arg(8)->Arg(9);

// A text through the plain (range(1) = 0) or the extended (1) buffer call
// in BufferFormatCode range(0).
void BM_Buffer(benchmark::State& state) {
  BenchVoice& bench = Voice();
  const int format = static_cast<int>(state.range(0));
  const bool extended = state.range(1) != 0;
  const std::string text = Text();
  std::vector<uint8_t> buffer(60000);
  for (auto _ : state) {
    int result = 0;
    for (int flag = 0; result == 0; flag = 1) {
      int length = 0;
      SyncInfo* sync = nullptr;
      MarkArray* marks = nullptr;
      result = extended ? QX_TextToBufferEX(format, text.c_str(), buffer.data(), &length, flag, 0, bench.speaker(),
                                            &sync, &marks, -1, -1, -1, -1, 0, 0)
                        : QX_TextToBuffer(format, text.c_str(), buffer.data(), &length, flag, 0, bench.speaker(),
                                          -1, -1, -1, -1, 0, 0);
      benchmark::DoNotOptimize(buffer.data());
    }
    if (result != 1) state.SkipWithError("the buffer call failed");
  }
  Report(state);
}
BENCHMARK(BM_Buffer)
    ->ArgNames({"format", "extended"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1});

}  // namespace

BENCHMARK_MAIN();
