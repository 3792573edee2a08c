#!/usr/bin/env bash
# Builds the markup fuzz target with clang (libFuzzer, AddressSanitizer and
# UBSan) in build/fuzz and runs it on the seed corpus for about a minute
# (FUZZ_SECONDS overrides). Exits non-zero on any finding: a crash, a
# sanitizer report, a leak, a slow input or a broken markup check. Inputs that
# reproduce a finding are left in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
jobs=$(nproc)

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DQX_SANITIZE=ON -DQX_BUILD_FUZZ=ON -DQX_BUILD_BENCH=OFF -DQX_WERROR=ON
cmake --build build/fuzz --target markup_fuzz -j "$jobs"

# New inputs go to a working folder; the seed corpus in the tree stays as it is.
work=build/fuzz/corpus-markup
mkdir -p "$work" build/fuzz/artifacts
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build/fuzz/fuzz/markup_fuzz "$work" fuzz/corpus/markup \
  -dict=fuzz/markup.dict -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1
