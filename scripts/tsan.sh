#!/usr/bin/env bash
# Builds the test programs with ThreadSanitizer in build/tsan and runs the
# tests in which threads share the engine: calls on channels of one voice,
# call slots, user-dictionary slots and unloads racing with calls, the
# channels of each front end sharing its data, and threads reading one data
# file at offsets, loads and unloads while other threads call, two threads on
# one channel, the stress test of the whole interface (EngineStress, for
# QX_STRESS_SECONDS seconds) and the stress of the four libraries on the data
# in build/data (test_stress, skipped without it). Each line of the table
# below names a test program and the filter of its concurrency tests. The
# build compiles the libraries and these programs only, each from the sources
# that hold its concurrency tests (QX_TSAN_PROGRAMS in tests/CMakeLists.txt,
# which a new program joins too), with line tables only (-g1): the reports
# keep their files and lines. The code is optimised at -O1, which compiles
# in less time than -O2; the time-bounded tests run for the same seconds.
# Exits non-zero on any failure or data race.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

runs=(
  "test_api *Concurrency*:*Racing*:*Parallel*:*EightThreads*:*LiveCall*:ClientThreads*:EngineStress*"
  "test_runtime *Concurrent*"
  "test_eng *Concurrency*"
  "test_eng_library *Concurrency*"
  "test_kor *Concurrency*"
  "test_cfr *Concurrency*"
  "test_cfr_library *Concurrency*"
  "test_stress *"
)

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_TSAN=ON -DQX_BUILD_BENCH=OFF \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
cmake --build build/tsan --target qx_tsan_tests -j "$jobs"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
for run in "${runs[@]}"; do
  build/tsan/tests/${run%% *} --gtest_filter="${run#* }"
done
