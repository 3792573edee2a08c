// The start of a long text and the memory of a live call, in every library:
// the first built voice of each language speaks its bench paragraph
// (bench/data, in the library's encoding) repeated to about 8 KB, 700 KB and
// 800 KB through the buffer call.
//
//   first_chunk_ms   wall time of the buffer call that returns the text's
//                    first chunk (the median of the readings; the text is
//                    then abandoned): what a client waits for the first
//                    audio.
//   heap_KiB         heap in use per live call (mallinfo2), 64 channels
//                    each holding the text after its first chunk: the
//                    call's own copy of the text and what it keeps between
//                    chunks.
//
//   language_channels_bench [language code] [--repeat N]
//   --benchmark_min_time=...   (smoke run: one reading, 8 channels, texts of
//                               8 KB and 80 KB)
// Without the data every language is skipped with a message.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/real_libraries.h"

namespace {

using qx::test::real::Library;

constexpr int kChunkBytes = 64000;

// The bench paragraph of the language in the library's encoding.
std::string BenchParagraph(const Library& library) {
  const std::string_view code = library.code;
  const char* file = code == "kor" ? "paragraph_kor.txt" : code == "cfr" ? "paragraph_fra.txt" : "paragraph.txt";
  std::ifstream in(std::string(QX_BENCH_DATA) + file);
  if (!in) {
    // Figures of an empty text would look like real ones.
    std::fprintf(stderr, "cannot read the bench paragraph %s\n", file);
    std::exit(1);
  }
  std::stringstream all;
  all << in.rdbuf();
  return qx::test::real::Encode(all.str(), library.encoding);
}

// The paragraph repeated to at least `bytes` bytes.
std::string Repeated(const std::string& paragraph, size_t bytes) {
  std::string text;
  while (!paragraph.empty() && text.size() < bytes) text += paragraph;
  return text;
}

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// One buffer call: 1 when it returned the text's last chunk, 0 when more
// follow, -1 on failure.
int Chunk(const Library& library, int voice, const std::string& text, std::vector<uint8_t>& buffer, int flag,
          int channel) {
  int length = 0;
  const int result =
      library.text_to_buffer(0, text.c_str(), buffer.data(), &length, flag, channel, voice, -1, -1, -1, -1, 0, 0);
  return result < 0 ? -1 : result == 0 ? 0 : 1;
}

// Ends a started text: abandoned, or drained when the library refuses that.
bool Finish(const Library& library, int voice, const std::string& text, std::vector<uint8_t>& buffer, int result,
            int channel) {
  if (result == 0) result = Chunk(library, voice, text, buffer, 2, channel);
  while (result == 0) result = Chunk(library, voice, text, buffer, 1, channel);
  return result > 0;
}

// The median wall milliseconds of `readings` first chunks; negative on failure.
double FirstChunkMs(const Library& library, int voice, const std::string& text, int readings) {
  std::vector<uint8_t> buffer(kChunkBytes);
  std::vector<double> ms;
  for (int i = 0; i < readings; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const int result = Chunk(library, voice, text, buffer, 0, 0);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (result < 0 || !Finish(library, voice, text, buffer, result, 0)) return -1;
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// KiB of heap per call, `channels` calls each holding the text after its
// first chunk; negative on failure.
double HeapPerChannelKiB(const Library& library, int voice, const std::string& text, int channels) {
  std::vector<uint8_t> buffer(kChunkBytes);
  std::vector<int> results(static_cast<size_t>(channels));
  const size_t before = HeapInUse();
  for (int channel = 0; channel < channels; ++channel) {
    results[static_cast<size_t>(channel)] = Chunk(library, voice, text, buffer, 0, channel);
  }
  const double per_channel = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / channels / 1024.0;
  bool ok = true;
  for (int channel = 0; channel < channels; ++channel) {
    const int result = results[static_cast<size_t>(channel)];
    ok = result >= 0 && Finish(library, voice, text, buffer, result, channel) && ok;
  }
  return ok ? per_channel : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string only_language;
  bool smoke = false;
  int readings = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--benchmark")) {
      smoke = true;
    } else if (arg == "--repeat" && i + 1 < argc) {
      readings = std::max(1, std::atoi(argv[++i]));
    } else {
      only_language = arg;
    }
  }
  if (smoke) readings = 1;
  const int channels = smoke ? 8 : 64;
  const std::vector<size_t> lengths =
      smoke ? std::vector<size_t>{8 * 1000, 80 * 1000} : std::vector<size_t>{8 * 1000, 700 * 1000, 800 * 1000};
  const std::string root = QX_DATA_ROOT;
  std::printf("%-4s %-10s %8s %15s %10s\n", "lang", "voice", "text_KB", "first_chunk_ms", "heap_KiB");
  for (const Library& library : qx::test::real::Libraries()) {
    if (!only_language.empty() && only_language != library.code) continue;
    qx::test::real::BuiltVoice voice{};
    if (!qx::test::real::LoadFirstBuiltVoice(root, library, &voice)) continue;
    const std::string paragraph = BenchParagraph(library);
    // A first text grows the heap and the thread's work areas to what the
    // language needs, so that the channels measure what a call holds.
    FirstChunkMs(library, voice.number, paragraph, 1);
    for (const size_t bytes : lengths) {
      const std::string text = Repeated(paragraph, bytes);
      const double first = FirstChunkMs(library, voice.number, text, readings);
      const double heap = HeapPerChannelKiB(library, voice.number, text, channels);
      std::printf("%-4s %-10s %8.1f %15.2f %10.1f\n", library.code, voice.key, static_cast<double>(text.size()) / 1000,
                  first, heap);
      std::fflush(stdout);
      if (first < 0 || heap < 0) {
        std::fprintf(stderr, "%s: a buffer call failed\n", library.code);
        return 1;
      }
    }
    library.unload(voice.number);
  }
  return 0;
}
