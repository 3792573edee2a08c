#!/usr/bin/env bash
# Builds the interface tests with ThreadSanitizer in build/tsan and runs the
# tests in which client threads share the engine: calls on channels of one
# voice, call slots, user-dictionary slots and unloads racing with calls,
# loads and unloads while other threads call (ClientThreads), two threads on
# one channel, the stress test of the whole interface (EngineStress, for
# QX_STRESS_SECONDS seconds), and channels of the English analyser sharing
# its dictionaries.
# Exits non-zero on any failure or data race.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_TSAN=ON -DQX_BUILD_BENCH=OFF
cmake --build build/tsan --target test_api test_eng -j "$jobs"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build/tsan/tests/test_api \
  --gtest_filter='*Concurrency*:*Racing*:*Parallel*:*EightThreads*:*LiveCall*:ClientThreads*:EngineStress*'
build/tsan/tests/test_eng --gtest_filter='*Concurrency*'
