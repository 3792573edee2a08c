// Real-time factor of synthesis on a loaded voice: the engine's own stages
// (word records, breaks, phone context, durations and pitch, unit selection,
// phrase synthesis) speak a scripted sentence through the buffer call. The
// counter RTF is the CPU seconds spent per second of audio produced (below 1
// is faster than real time), on one channel and on eight channels of the
// same voice in eight threads.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "core/prosody/front_end.h"
#include "core/prosody/prosody_hooks.h"
#include "core/runtime/language.h"
#include "lang/eng/phone_set.h"
#include "lib/fixture_voice.h"

namespace {

constexpr int kSpeaker = 1;
constexpr double kSamplesPerSecond = 16000;

struct Word {
  const char* text;
  const char* phones;
};
constexpr Word kSentence[] = {{"many", "M EH1 N IY0"},  {"lions", "L AY1 AH0 N Z"}, {"sleep", "S L IY1 P"},
                              {"on", "AA1 N"},          {"warm", "W AO1 R M"},      {"sand", "S AE1 N D"},
                              {"by", "B AY1"},          {"the", "DH AH0"},          {"river", "R IH1 V ER0"}};
constexpr int kWords = static_cast<int>(std::size(kSentence));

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

// Every text is read as the one sentence.
int32_t Preprocess(const char* text, void* preprocessor) {
  static_cast<Record*>(preprocessor)->consumed = static_cast<uint32_t>(std::strlen(text));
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
    p.boundary = w + 1 == kWords ? 2 : w == 3 ? 5 : 0;  // a comma after "on", '.' at the end
    p.pos_list = kPosList;
    p.text = kSentence[w].text;
    p.pronunciation = reinterpret_cast<const uint8_t*>(record->prons[w].c_str());
  }
  return 1;
}

constexpr qx::FrontEndHooks kFrontEnd{.create_tpp_sent = &Create, .free_tpp_sent = &Free};
constexpr qx::ProsodyHooks kPreprocessor{.text_preprocessing = &Preprocess, .read_sentence = &Read};

// The English table with the scripted front end, and a voice of 400
// synthetic units written into a temporary folder and loaded once.
class BenchVoice {
 public:
  BenchVoice() : language_(qx::BuiltInLanguage()) {
    language_.front_end_hooks = &kFrontEnd;
    language_.prosody_hooks = &kPreprocessor;
    qx::SetLanguageForTesting(&language_);
    char pattern[] = "/tmp/qx_synthesis_bench_XXXXXX";
    if (mkdtemp(pattern) == nullptr) Fail("no temporary folder");
    root_ = std::string(pattern) + "/";
    std::string error;
    qx::tools::FixtureVoiceFiles files;
    const char* key = language_.speakers[kSpeaker].key;
    if (!qx::tools::WriteFixtureCommon(root_, language_.dict_folder, &error) ||
        !qx::tools::WriteFixtureVoice(root_, key, qx::tools::MakeSyntheticUnits(400, 17), {}, &files, &error)) {
      Fail(error);
    }
    if (QX_LOADTTS(0, kSpeaker, root_.c_str(), 0) != 0) Fail("the voice does not load");
  }
  ~BenchVoice() {
    QX_UNLOADTTS(kSpeaker);
    qx::SetLanguageForTesting(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BenchVoice(const BenchVoice&) = delete;
  BenchVoice& operator=(const BenchVoice&) = delete;

 private:
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "synthesis_bench: %s\n", why.c_str());
    std::exit(1);
  }

  qx::LanguageTable language_;
  std::string root_;
};

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Speaks the sentence on the thread's own channel; RTF averages the threads'
// CPU seconds per second of their audio.
void BM_Synthesis(benchmark::State& state) {
  static BenchVoice voice;
  const int channel = state.thread_index();
  std::vector<uint8_t> buffer(60000);
  int64_t samples = 0;
  const double cpu_start = ThreadCpuSeconds();
  for (auto _ : state) {
    int result = 0;
    for (int flag = 0; result == 0; flag = 1) {
      int length = 0;
      result = QX_TextToBuffer(0, "x.", buffer.data(), &length, flag, channel, kSpeaker, -1, -1, -1, -1, 0, 0);
      if (result < 0) {
        state.SkipWithError("the buffer call failed");
        return;
      }
      samples += length / 2;
    }
  }
  const double cpu = ThreadCpuSeconds() - cpu_start;
  const double audio = static_cast<double>(samples) / kSamplesPerSecond;
  state.counters["RTF"] = benchmark::Counter(audio > 0 ? cpu / audio : 0, benchmark::Counter::kAvgThreads);
  state.counters["audio_s"] = benchmark::Counter(audio, benchmark::Counter::kAvgThreads);
  state.SetItemsProcessed(samples);
}
BENCHMARK(BM_Synthesis)->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
