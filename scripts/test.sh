#!/usr/bin/env bash
# Runs every test of both builds made by scripts/setup.sh, then each benchmark
# briefly as a smoke test.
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

echo "== markup fuzz run"
FUZZ_SECONDS="${FUZZ_SECONDS:-30}" scripts/fuzz.sh

echo "== English analyser fuzz run"
seconds="${FUZZ_SECONDS:-30}"
FUZZ_SECONDS=$((seconds < 15 ? seconds : 15)) scripts/fuzz.sh eng_analysis

echo "== English text fuzz run"
FUZZ_SECONDS=$((seconds < 15 ? seconds : 15)) scripts/fuzz.sh eng_text

echo "== user dictionary fuzz run"
FUZZ_SECONDS=$((seconds < 10 ? seconds : 10)) scripts/fuzz.sh user_dict

echo "== Korean tagger fuzz run"
FUZZ_SECONDS=$((seconds < 10 ? seconds : 10)) scripts/fuzz.sh kor_tagger
