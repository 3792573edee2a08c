#!/usr/bin/env bash
# Builds the interface tests with ThreadSanitizer in build/tsan and runs the
# tests in which client threads share the engine: calls on channels of one
# voice, call slots, user-dictionary slots and unloads racing with calls, and
# channels of the English analyser, the Korean tagger and the French analyser
# sharing their dictionaries.
# Exits non-zero on any failure or data race.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_TSAN=ON -DQX_BUILD_BENCH=OFF
cmake --build build/tsan --target test_api test_eng test_kor test_cfr -j "$jobs"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build/tsan/tests/test_api \
  --gtest_filter='*Concurrency*:*Racing*:*Parallel*:*EightThreads*:*LiveCall*'
build/tsan/tests/test_eng --gtest_filter='*Concurrency*'
build/tsan/tests/test_kor --gtest_filter='*Concurrency*'
build/tsan/tests/test_cfr --gtest_filter='*Concurrency*'
