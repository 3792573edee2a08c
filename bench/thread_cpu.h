// The CPU time of the calling thread, which the benchmarks measure their
// calls by.
#pragma once

#include <time.h>

namespace qx::bench {

// CPU seconds of the calling thread: unmoved by what other threads and
// processes do meanwhile.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace qx::bench
