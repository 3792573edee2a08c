// Time against the length of the text: every library reads its paragraph and
// long runs of one kind of token (digits with commas, '&', line breaks,
// counters, dates, ...) of 10 KB and of 100 KB through the whole front end and prosody (the
// transcription report, no unit selection), on the first built voice of the
// data directory that scripts/setup.sh builds in build/data. For each
// pattern it prints the CPU seconds of both lengths (the shorter the least
// of three readings or more, the longer of two or more) and their ratio over ten
// times the shorter one: 1.0 is linear; a scan that goes over the text again
// for each of its tokens shows as a ratio near ten. A pattern read in under
// 5 ms is read again at ten times both lengths (up to 1 MB and 10 MB): 10 KB
// of signs and the filter's maps of them stay in the caches and 100 KB do
// not, so at those lengths the ratio measures the caches, not the scan. The
// column KB gives the shorter length used.
//
//   long_text_bench [language code] [pattern name] [KB]   (filters, and the
//                                                         shorter length)
//   --benchmark_min_time=...          (smoke run: 1 KB and 10 KB, read once each,
//                                     no warm-up reading)
// Without the data every language is skipped with a message.
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/long_runs.h"
#include "support/real_libraries.h"
#include "thread_cpu.h"

namespace {

using qx::test::real::Library;

using qx::bench::ThreadCpuSeconds;

// CPU seconds of this thread (the call runs on it) to read the text, the
// least of at least `rounds` readings, and of more (up to ten) while they
// take under `budget` seconds together: a machine busy with other work slows
// single readings of a text that does not fit in the caches. A first reading
// is not counted: it grows the heap to what the text needs, so that every
// length is timed on a heap that has it (the shorter text otherwise reuses
// what earlier patterns grew and the longer one pays the page faults). A
// smoke run, whose times nobody reads, leaves it out (`warm` false).
double SecondsToRead(const Library& library, int voice, const std::string& text, const std::string& report,
                     int rounds, double budget, bool warm, int* code) {
  double least = 0;
  double total = 0;
  if (warm) *code = library.report(text.c_str(), report.c_str(), 5, voice, -1, -1, -1, -1, 0, 0);
  for (int round = 0; round < 10 && (round < rounds || total < budget); ++round) {
    const double start = ThreadCpuSeconds();
    *code = library.report(text.c_str(), report.c_str(), 5, voice, -1, -1, -1, -1, 0, 0);
    const double seconds = ThreadCpuSeconds() - start;
    if (round == 0 || seconds < least) least = seconds;
    total += seconds;
  }
  return least;
}

// The least reading a ratio is taken from.
constexpr double kLeastSeconds = 0.005;

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process, so the warm-up reading above leaves
  // the heap grown for the timed ones.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  std::string only_language;
  std::string only_pattern;
  size_t short_bytes = 10 * 1024;
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--benchmark")) {
      smoke = true;
      short_bytes = 1024;
    } else if (only_language.empty()) {
      only_language = arg;
    } else if (only_pattern.empty()) {
      only_pattern = arg;
    } else {
      short_bytes = static_cast<size_t>(std::atoi(argv[i])) * 1024;
    }
  }
  const std::string root = QX_DATA_ROOT;
  const std::string report = (std::filesystem::temp_directory_path() / "qx_long_text_report.txt").string();
  double worst = 0;
  std::printf("%-4s %-18s %6s %10s %10s %7s\n", "lang", "pattern", "KB", "short_s", "long_s", "ratio");
  for (const Library& library : qx::test::real::Libraries()) {
    if (!only_language.empty() && only_language != library.code) continue;
    qx::test::real::BuiltVoice built{};
    if (!qx::test::real::LoadFirstBuiltVoice(root, library, &built)) continue;
    const int voice = built.number;
    // The library's paragraph of running text first: what the runs of one
    // kind of token are held against.
    std::vector<qx::test::LongRun> runs{{"paragraph", library.paragraph_utf8}};
    for (const qx::test::LongRun& run : qx::test::LongRuns(library.code)) runs.push_back(run);
    for (const qx::test::LongRun& run : runs) {
      if (!only_pattern.empty() && only_pattern != run.name) continue;
      const std::string unit = qx::test::real::Encode(run.unit_utf8, library.encoding);
      int short_code = 0;
      int long_code = 0;
      // A smoke run reads each length once, with no warm-up reading.
      const int short_rounds = smoke ? 1 : 3;
      const int long_rounds = smoke ? 1 : 2;
      const double budget = smoke ? 0 : 2.0;
      const bool warm = !smoke;
      size_t bytes = short_bytes;
      double short_s = SecondsToRead(library, voice, qx::test::Repeat(unit, bytes), report, short_rounds, budget,
                                     warm, &short_code);
      while (!smoke && short_s < kLeastSeconds && bytes < short_bytes * 100) {
        bytes *= 10;
        short_s = SecondsToRead(library, voice, qx::test::Repeat(unit, bytes), report, short_rounds, budget, warm,
                                &short_code);
      }
      const double long_s = SecondsToRead(library, voice, qx::test::Repeat(unit, bytes * 10), report, long_rounds,
                                          budget, warm, &long_code);
      const double ratio = long_s / (10 * std::max(short_s, 1e-6));
      // Runs of a few milliseconds even at the greatest length measure the
      // clock, not the scan.
      if (short_s >= kLeastSeconds) worst = std::max(worst, ratio);
      std::printf("%-4s %-18s %6zu %10.4f %10.4f %7.2f%s\n", library.code, run.name, bytes / 1024, short_s, long_s,
                  ratio, short_code == long_code ? "" : "  (results differ)");
      std::fflush(stdout);
    }
    library.unload(voice);
  }
  std::filesystem::remove(report);
  std::printf("worst ratio %.2f\n", worst);
  return 0;
}
