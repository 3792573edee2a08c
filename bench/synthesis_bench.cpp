// Synthesis on loaded voices: the engine's own stages (word records, breaks,
// phone context, durations and pitch, unit selection, phrase synthesis) speak
// a scripted 10-word sentence through the buffer call.
//
// Voices: the 400-unit synthetic fixture voice, and realistic voices of
// 5,000, 20,000 and 60,000 units (lib/realistic_units.h), each in its own
// voice slot, built into a temporary folder and loaded on first use.
//
// Counters:
//   RTF                 CPU seconds per second of audio (below 1 is faster
//                       than real time), per thread; items_per_second is the
//                       audio samples of all threads per wall second, so the
//                       8-thread figure over the 1-thread one is the scaling.
//   first_chunk_ms      wall time of the buffer call that returns a text's
//                       first chunk.
//   heap_per_channel_KiB  heap in use per live call with 256 calls started
//                       and not finished (malloc's own count, mallinfo2), on
//                       a voice loaded afresh (so keeping no call records).
// bench/compare_flite.sh runs these beside flite on the same sentence.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <time.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "core/prosody/front_end.h"
#include "core/prosody/prosody_hooks.h"
#include "core/runtime/language.h"
#include "lang/common/phone_set.h"
#include "lib/fixture_voice.h"
#include "lib/realistic_units.h"
#include "speech_cpu.h"

namespace {

constexpr int kChunkBytes = 60000;

struct Word {
  const char* text;
  const char* phones;
};
// "Many lions sleep on warm sand, by the quiet river."
constexpr Word kSentence[] = {{"many", "M EH1 N IY0"}, {"lions", "L AY1 AH0 N Z"}, {"sleep", "S L IY1 P"},
                              {"on", "AA1 N"},         {"warm", "W AO1 R M"},      {"sand", "S AE1 N D"},
                              {"by", "B AY1"},         {"the", "DH AH0"},          {"quiet", "K W AY1 AH0 T"},
                              {"river", "R IH1 V ER0"}};
constexpr int kWords = static_cast<int>(std::size(kSentence));
constexpr int kCommaAfter = 5;

struct Record {
  std::string prons[kWords];
  uint32_t consumed = 0;
};

void* Create() {
  auto* record = new Record;
  for (int w = 0; w < kWords; ++w) {
    std::istringstream in(kSentence[w].phones);
    std::string name;
    while (in >> name) record->prons[w] += static_cast<char>(qx::eng::PhoneCodeOf(name));
  }
  return record;
}
void Free(void* record) { delete static_cast<Record*>(record); }

// Every piece of text up to a '.' is read as the one sentence.
int32_t Preprocess(const char* text, void* preprocessor) {
  const char* stop = std::strchr(text, '.');
  static_cast<Record*>(preprocessor)->consumed =
      static_cast<uint32_t>(stop != nullptr ? stop - text + 1 : std::strlen(text));
  return 1;
}

int32_t Read(const void* preprocessor, qx::PreprocessedSentence* out) {
  static constexpr uint8_t kPosList[4] = {255, 255, 255, 255};
  const auto* record = static_cast<const Record*>(preprocessor);
  *out = qx::PreprocessedSentence{};
  out->word_count = record->consumed == 0 ? 0 : kWords;
  out->consumed = record->consumed;
  for (int w = 0; w < kWords; ++w) {
    qx::PreprocessedWord& p = out->words[w];
    p.start = 0;
    p.end = record->consumed;
    p.sayas_pause = -1;
    p.merged_parts = 1;
    p.analyser_flags = 1;
    p.class_letter1 = 'A';
    p.pos_class = 'G';
    p.category = 24;
    p.boundary = w + 1 == kWords ? 2 : w == kCommaAfter ? 5 : 0;  // a comma after "sand", '.' at the end
    p.pos_list = kPosList;
    p.text = kSentence[w].text;
    p.pronunciation = reinterpret_cast<const uint8_t*>(record->prons[w].c_str());
  }
  return 1;
}

constexpr qx::FrontEndHooks kFrontEnd{.create_tpp_sent = &Create, .free_tpp_sent = &Free};
constexpr qx::ProsodyHooks kPreprocessor{.text_preprocessing = &Preprocess, .read_sentence = &Read};

// The benchmark voices: argument -> voice slot, kind and size.
struct VoiceSpec {
  int speaker;
  bool realistic;
  int32_t units;
};
constexpr VoiceSpec kVoices[] = {{1, false, 400}, {2, true, 5000}, {3, true, 20000}, {4, true, 60000}};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "synthesis_bench: %s\n", why.c_str());
  std::exit(1);
}

// The English table with the scripted front end, the common data, and the
// voices loaded so far, all in one temporary folder removed at exit.
class BenchData {
 public:
  BenchData() : language_(qx::BuiltInLanguage()) {
    language_.front_end_hooks = &kFrontEnd;
    language_.prosody_hooks = &kPreprocessor;
    qx::SetLanguageForTesting(&language_);
    char pattern[] = "/tmp/qx_synthesis_bench_XXXXXX";
    if (mkdtemp(pattern) == nullptr) Fail("no temporary folder");
    root_ = std::string(pattern) + "/";
    std::string error;
    if (!qx::tools::WriteFixtureCommon(root_, language_.dict_folder, &error)) Fail(error);
  }
  ~BenchData() {
    for (const VoiceSpec& voice : kVoices) {
      if (loaded_[static_cast<size_t>(voice.speaker)]) QX_UNLOADTTS(voice.speaker);
    }
    qx::SetLanguageForTesting(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BenchData(const BenchData&) = delete;
  BenchData& operator=(const BenchData&) = delete;

  // The voice slot of benchmark voice `index`, built and loaded on first use
  // (one thread at a time builds and loads).
  int Speaker(int64_t index) {
    const std::lock_guard<std::mutex> hold(mutex_);
    const VoiceSpec& voice = kVoices[static_cast<size_t>(index)];
    bool& loaded = loaded_[static_cast<size_t>(voice.speaker)];
    if (loaded) return voice.speaker;
    std::string error;
    qx::tools::FixtureVoiceFiles files;
    const char* key = language_.speakers[voice.speaker].key;
    const std::vector<qx::tools::FixtureUnit> units = voice.realistic
                                                          ? qx::tools::MakeRealisticUnits(voice.units, 29)
                                                          : qx::tools::MakeSyntheticUnits(voice.units, 17);
    if (!qx::tools::WriteFixtureVoice(root_, key, units, {}, &files, &error)) Fail(error);
    if (QX_LOADTTS(0, voice.speaker, root_.c_str(), 0) != 0) Fail("a voice does not load");
    loaded = true;
    return voice.speaker;
  }

  // Unloads and loads again a loaded voice: it keeps no call record from
  // earlier calls.
  void Reload(int speaker) {
    if (QX_UNLOADTTS(speaker) < 0 || QX_LOADTTS(0, speaker, root_.c_str(), 0) != 0) Fail("a voice does not reload");
  }

 private:
  qx::LanguageTable language_;
  std::string root_;
  std::array<bool, 8> loaded_{};
  std::mutex mutex_;
};

BenchData& Data() {
  static BenchData data;
  return data;
}

// One buffer call of a text: 1 when it returned the last chunk, 0 when more
// follow, -1 on failure; the samples returned are added to *samples.
int SpeakChunk(std::vector<uint8_t>& buffer, int flag, int channel, int speaker, int64_t* samples,
               const char* text = "x.") {
  int length = 0;
  const int result =
      QX_TextToBuffer(0, text, buffer.data(), &length, flag, channel, speaker, -1, -1, -1, -1, 0, 0);
  if (result < 0) return -1;
  *samples += length / 2;
  return result == 0 ? 0 : 1;
}

// Speaks the sentence on the thread's own channel; RTF averages the threads'
// CPU seconds per second of their audio.
void BM_Synthesis(benchmark::State& state) {
  const int speaker = Data().Speaker(state.range(0));
  const int channel = state.thread_index();
  std::vector<uint8_t> buffer(kChunkBytes);
  qx::bench::MeasureSpeech(state, [&](int flag, int64_t* samples) {
    return SpeakChunk(buffer, flag, channel, speaker, samples);
  });
}
// Builds and loads the benchmark's voice before its threads start.
void LoadVoice(const benchmark::State& state) { Data().Speaker(state.range(0)); }

BENCHMARK(BM_Synthesis)
    ->ArgName("voice")
    ->DenseRange(0, static_cast<int>(std::size(kVoices)) - 1)
    ->Setup(LoadVoice)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The wall time until the first chunk of a text is back; the rest of the text
// is drained outside the measurement.
void BM_FirstChunk(benchmark::State& state) {
  const int speaker = Data().Speaker(state.range(0));
  std::vector<uint8_t> buffer(kChunkBytes);
  int64_t samples = 0;
  double seconds = 0.0;
  int64_t texts = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    int result = SpeakChunk(buffer, 0, 0, speaker, &samples);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++texts;
    state.PauseTiming();
    while (result == 0) result = SpeakChunk(buffer, 1, 0, speaker, &samples);
    state.ResumeTiming();
    if (result < 0) {
      state.SkipWithError("the buffer call failed");
      return;
    }
  }
  state.counters["first_chunk_ms"] = benchmark::Counter(texts > 0 ? 1000.0 * seconds / static_cast<double>(texts) : 0);
}
BENCHMARK(BM_FirstChunk)
    ->ArgName("voice")
    ->DenseRange(0, static_cast<int>(std::size(kVoices)) - 1)
    ->Unit(benchmark::kMillisecond);

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap per live call: 256 channels each start a text of three sentences
// (first chunk returned, the call kept for the next), then all of them
// finish.
void BM_ChannelHeap(benchmark::State& state) {
  constexpr int kChannels = 256;
  constexpr const char* kThreeSentences = "x. x. x.";
  const int speaker = Data().Speaker(state.range(0));
  // The records the voice keeps from ended calls would serve the first calls
  // without new heap.
  Data().Reload(speaker);
  std::vector<uint8_t> buffer(kChunkBytes);
  int64_t samples = 0;
  double per_channel = 0.0;
  for (auto _ : state) {
    std::array<int, kChannels> results{};
    const size_t before = HeapInUse();
    for (int channel = 0; channel < kChannels; ++channel) {
      results[static_cast<size_t>(channel)] = SpeakChunk(buffer, 0, channel, speaker, &samples, kThreeSentences);
    }
    const size_t during = HeapInUse();
    per_channel = (static_cast<double>(during) - static_cast<double>(before)) / kChannels;
    for (int channel = 0; channel < kChannels; ++channel) {
      int& result = results[static_cast<size_t>(channel)];
      while (result == 0) result = SpeakChunk(buffer, 1, channel, speaker, &samples, kThreeSentences);
      if (result < 0) {
        state.SkipWithError("the buffer call failed");
        return;
      }
    }
  }
  state.counters["heap_per_channel_KiB"] = benchmark::Counter(per_channel / 1024.0);
}
BENCHMARK(BM_ChannelHeap)
    ->ArgName("voice")
    ->Arg(static_cast<int>(std::size(kVoices)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
