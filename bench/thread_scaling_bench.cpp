// Throughput on several threads against one, beside the machine's own figure
// for as many processes: the real US English and Korean pipelines (libqx_eng
// with voice "brian", libqx_kor with voice "minho", the first built voice of
// each in the data directory that scripts/setup.sh builds in build/data)
// speak the bench paragraph (bench/data/paragraph.txt, paragraph_kor.txt) in
// buffer calls, each thread on a channel of its own, a fixed number of times.
//
// The voice is loaded, and the paragraph spoken once, before any thread
// starts. Then the same work runs on 1 thread, on N threads of this process,
// and in N processes forked from it (the loaded voice shared as it lies): the
// processes have no lock, heap or cache line of the engine in common, so
// their scaling is what the machine allows (cores, memory bandwidth, a busy
// machine), and threads below processes is what the engine serialises.
//
//   thread_scaling_bench [eng|kor] [N]     (default: both languages, N = 8)
//   --benchmark_min_time=...               (smoke run: 2 threads, 1 paragraph)
//
// The three runs take turns for three rounds (one in the smoke run). Prints
// per language and round the wall times of 1 thread, N threads and N
// processes with the load average, and for 1 and N threads the CPU seconds
// per audio second and, per paragraph, the page faults, the voluntary
// context switches (waits) and the share of CPU time in the system; then the
// lines
//   scaling <language> threads <N over 1> processes <N over 1>
// (medians over the rounds) that bench/compare_voices.sh reads. Without the
// data a language is skipped with a message.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/real_libraries.h"
#include "thread_cpu.h"

namespace {

using qx::test::real::Library;

constexpr double kSamplesPerSecond = 16000;
constexpr int kChunkBytes = 64000;

using qx::bench::ThreadCpuSeconds;

// What the calling thread has done so far besides its own instructions: page
// faults (first touches of fresh pages), voluntary context switches (waits on
// a lock or in the system) and CPU seconds spent in the system.
struct ThreadEvents {
  long faults = 0;
  long waits = 0;
  double system = 0;
};

ThreadEvents ThreadEventsSoFar() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return ThreadEvents{usage.ru_minflt + usage.ru_majflt, usage.ru_nvcsw,
                      static_cast<double>(usage.ru_stime.tv_sec) + 1e-6 * static_cast<double>(usage.ru_stime.tv_usec)};
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Speaks `text` `times` times on `channel`; the samples returned, or -1 when
// a call fails.
int64_t Speak(const Library& library, int voice, const std::string& text, int channel, int times) {
  std::vector<uint8_t> buffer(kChunkBytes);
  int64_t samples = 0;
  for (int i = 0; i < times; ++i) {
    int result = 0;
    for (int flag = 0; result == 0; flag = 1) {
      int length = 0;
      result = library.text_to_buffer(0, text.c_str(), buffer.data(), &length, flag, channel, voice, -1, -1, -1, -1,
                                      0, 0);
      if (result < 0) return -1;
      samples += length / 2;
    }
  }
  return samples;
}

struct Run {
  double wall = 0;           // seconds from the start to the last one done
  double cpu_per_audio = 0;  // CPU seconds per audio second, over the threads
  double faults = 0;         // page faults per paragraph, over the threads
  double waits = 0;          // voluntary context switches per paragraph
  double system = 0;         // share of the CPU time spent in the system
  bool ok = true;
};

// `count` threads, each speaking the text `times` times on its own channel,
// started together once each has spoken it once (untimed: the channel's
// first call sets it up).
Run OnThreads(const Library& library, int voice, const std::string& text, int count, int times) {
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<int64_t> samples(static_cast<size_t>(count), 0);
  std::vector<double> cpu(static_cast<size_t>(count), 0);
  std::vector<ThreadEvents> events(static_cast<size_t>(count));
  std::vector<std::thread> threads;
  for (int t = 0; t < count; ++t) {
    threads.emplace_back([&, t] {
      const bool warm = Speak(library, voice, text, t, 1) > 0;
      ready.fetch_add(1);
      while (!go.load()) std::this_thread::yield();
      const double start = ThreadCpuSeconds();
      const ThreadEvents before = ThreadEventsSoFar();
      samples[static_cast<size_t>(t)] = warm ? Speak(library, voice, text, t, times) : -1;
      cpu[static_cast<size_t>(t)] = ThreadCpuSeconds() - start;
      const ThreadEvents after = ThreadEventsSoFar();
      events[static_cast<size_t>(t)] =
          ThreadEvents{after.faults - before.faults, after.waits - before.waits, after.system - before.system};
    });
  }
  while (ready.load() < count) std::this_thread::yield();
  const double start = WallSeconds();
  go.store(true);
  for (std::thread& thread : threads) thread.join();
  Run run;
  run.wall = WallSeconds() - start;
  double audio = 0;
  double seconds = 0;
  for (int t = 0; t < count; ++t) {
    run.ok = run.ok && samples[static_cast<size_t>(t)] > 0;
    audio += static_cast<double>(samples[static_cast<size_t>(t)]) / kSamplesPerSecond;
    seconds += cpu[static_cast<size_t>(t)];
    run.faults += static_cast<double>(events[static_cast<size_t>(t)].faults);
    run.waits += static_cast<double>(events[static_cast<size_t>(t)].waits);
    run.system += events[static_cast<size_t>(t)].system;
  }
  run.system = seconds > 0 ? run.system / seconds : 0;
  run.cpu_per_audio = audio > 0 ? seconds / audio : 0;
  run.faults /= static_cast<double>(count) * times;
  run.waits /= static_cast<double>(count) * times;
  return run;
}

// The same work in `count` processes forked from this one (no thread of it
// runs meanwhile). Each speaks the text once untimed (its first writes copy
// the pages it shares with this process), says so on one pipe, and starts
// when this process closes the other.
Run InProcesses(const Library& library, int voice, const std::string& text, int count, int times) {
  Run run;
  int ready_pipe[2];
  int start_pipe[2];
  if (pipe(ready_pipe) != 0) return Run{.ok = false};
  if (pipe(start_pipe) != 0) {
    close(ready_pipe[0]);
    close(ready_pipe[1]);
    return Run{.ok = false};
  }
  std::vector<pid_t> children;
  for (int p = 0; p < count; ++p) {
    const pid_t child = fork();
    if (child == 0) {
      close(ready_pipe[0]);
      close(start_pipe[1]);
      const bool warm = Speak(library, voice, text, 0, 1) > 0;
      const char byte = warm ? 'r' : 'f';
      const bool told = write(ready_pipe[1], &byte, 1) == 1;
      char go;
      const bool started = read(start_pipe[0], &go, 1) == 0;  // the parent closes its end
      _exit(warm && told && started && Speak(library, voice, text, 0, times) > 0 ? 0 : 1);
    }
    if (child < 0) {
      run.ok = false;
      break;
    }
    children.push_back(child);
  }
  close(ready_pipe[1]);
  close(start_pipe[0]);
  for (size_t told = 0; told < children.size();) {
    char byte;
    if (read(ready_pipe[0], &byte, 1) != 1) {
      run.ok = false;  // a child ended before it was ready
      break;
    }
    run.ok = run.ok && byte == 'r';
    ++told;
  }
  close(ready_pipe[0]);
  const double start = WallSeconds();
  close(start_pipe[1]);
  for (const pid_t child : children) {
    int status = 0;
    run.ok = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.ok;
  }
  run.wall = WallSeconds() - start;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The machine's load average over 1, 5 and 15 minutes, as the system gives it.
std::string LoadAverage() {
  std::string text = ReadFile("/proc/loadavg");
  size_t end = 0;
  for (int field = 0; field < 3 && end != std::string::npos; ++field) end = text.find(' ', end + (field > 0 ? 1 : 0));
  return text.substr(0, end);
}

struct Language {
  const char* code;
  const char* paragraph;  // UTF-8 file
};

}  // namespace

int main(int argc, char** argv) {
  std::string only;
  int count = 8;
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--benchmark")) {
      smoke = true;
    } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string_view::npos) {
      count = std::clamp(std::atoi(argv[i]), 1, 64);
    } else {
      only = arg;
    }
  }
  if (smoke) count = 2;
  const int rounds = smoke ? 1 : 3;
  const std::string root = QX_DATA_ROOT;
  const Language languages[] = {{"eng", QX_BENCH_DATA "paragraph.txt"}, {"kor", QX_BENCH_DATA "paragraph_kor.txt"}};
  int failures = 0;
  for (const Language& language : languages) {
    if (!only.empty() && only != language.code) continue;
    const Library* library = nullptr;
    for (const Library& candidate : qx::test::real::Libraries()) {
      if (std::string_view(candidate.code) == language.code) library = &candidate;
    }
    const auto voices = qx::test::real::BuiltVoices(root, *library);
    const std::string utf8 = ReadFile(language.paragraph);
    if (voices.empty() || utf8.empty()) {
      std::printf("%s skipped: no voice in %s or no paragraph (scripts/setup.sh builds the voices)\n", language.code,
                  root.c_str());
      continue;
    }
    const qx::test::real::BuiltVoice voice = voices.front();
    const std::string text = qx::test::real::Encode(utf8, library->encoding);
    if (const int code = library->load(0, voice.number, root.c_str(), 0, -1, 0, 0, -1); code != 0) {
      std::printf("%s skipped: voice %s does not load (%d)\n", language.code, voice.key, code);
      ++failures;
      continue;
    }
    // One paragraph before the threads: the first use fills what the voice
    // fills on demand, and its time sets the repetitions (about 1.5 s of
    // work for each thread).
    const double warm_start = WallSeconds();
    const bool spoke = Speak(*library, voice.number, text, 0, 1) > 0;
    const double once = WallSeconds() - warm_start;
    const int times = smoke ? 1 : std::clamp(static_cast<int>(std::ceil(1.5 / std::max(once, 1e-3))), 1, 100);
    // The three runs take turns, round after round, so that a machine whose
    // load changes meanwhile weighs on each alike; each round gives its own
    // ratios, and their medians are the figures.
    std::vector<double> thread_ratios;
    std::vector<double> process_ratios;
    bool ok = spoke;
    std::printf("%s voice %s, %d paragraphs per thread, %d rounds, load average %s\n", language.code, voice.key,
                times, rounds, LoadAverage().c_str());
    for (int round = 0; ok && round < rounds; ++round) {
      const Run one = OnThreads(*library, voice.number, text, 1, times);
      const Run processes = one.ok ? InProcesses(*library, voice.number, text, count, times) : Run{.ok = false};
      const Run threads = one.ok ? OnThreads(*library, voice.number, text, count, times) : Run{.ok = false};
      ok = one.ok && threads.ok && processes.ok;
      if (!ok) break;
      // Every run does `times` paragraphs per thread or process: N of them
      // do N times the work of one, and the scaling is that over their wall
      // time.
      thread_ratios.push_back(count * one.wall / threads.wall);
      process_ratios.push_back(count * one.wall / processes.wall);
      std::printf("  round %d: 1 thread %.3f s, %d threads %.3f s, %d processes %.3f s wall; load average %s\n",
                  round + 1, one.wall, count, threads.wall, count, processes.wall, LoadAverage().c_str());
      std::printf("    1 thread   CPU per audio second %.5f, per paragraph %.1f page faults %.1f waits, %.1f%% system\n",
                  one.cpu_per_audio, one.faults, one.waits, 100 * one.system);
      std::printf("    %d threads CPU per audio second %.5f, per paragraph %.1f page faults %.1f waits, %.1f%% system\n",
                  count, threads.cpu_per_audio, threads.faults, threads.waits, 100 * threads.system);
    }
    library->unload(voice.number);
    if (!ok) {
      std::printf("%s: a call failed\n", language.code);
      ++failures;
      continue;
    }
    std::printf("scaling %s threads %.2f processes %.2f\n", language.code, Median(thread_ratios),
                Median(process_ratios));
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
