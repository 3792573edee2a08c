#!/usr/bin/env bash
# Runs every test of both builds made by scripts/setup.sh, then each benchmark
# briefly as a smoke test, the thread tests under ThreadSanitizer and every
# fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== sanitizer build"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
echo "== optimised build"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== benchmark smoke run"
for bench in build/release/bench/*_bench; do
  [ -x "$bench" ] || continue
  "$bench" --benchmark_min_time=0.01 > /dev/null
  echo "ok $(basename "$bench")"
done

echo "== thread sanitizer run"
scripts/tsan.sh

# Every fuzz target on its seed corpus: the markup (client text) for a
# minute, the English analyser for 15 seconds and each data-file reader for
# 10 (FUZZ_SECONDS sets the markup's time, and the others' when shorter).
seconds="${FUZZ_SECONDS:-60}"
echo "== markup fuzz run"
FUZZ_SECONDS="$seconds" scripts/fuzz.sh markup
echo "== English analyser fuzz run"
FUZZ_SECONDS=$((seconds < 15 ? seconds : 15)) scripts/fuzz.sh eng_analysis
for target in tree csv ascii_db hash_db unit_index; do
  echo "== $target fuzz run"
  FUZZ_SECONDS=$((seconds < 10 ? seconds : 10)) scripts/fuzz.sh "$target"
done
