#!/usr/bin/env bash
# Runs every test of both builds made by scripts/setup.sh, then each benchmark
# briefly as a smoke test, the thread tests under ThreadSanitizer and every
# fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh
jobs=$(nproc)
# Each step names itself with the seconds the run has taken so far and, from
# the second on, tells how long the step before it took and the CPU seconds
# its programs took; the totals end the run.
previous="" previous_start=0 previous_cpu=0
step() {
  local cpu
  children_cpu cpu
  [ -n "$previous" ] && echo "== $previous took $((SECONDS - previous_start)) s (CPU $((cpu - previous_cpu)) s)"
  previous=$1 previous_start=$SECONDS previous_cpu=$cpu
  echo "== $1 (at ${SECONDS} s)"
}

# Names the failing cases of a tree's last ctest run (ctest keeps each test's
# output in its log): the sanitizer build runs a test suite's cases in one
# process, a test ctest calls "<suite>.*". Each case gtest reports failed; a
# case that started and never ended (a crash, a sanitizer's report, a
# timeout), which stopped its process and the suite's cases after it; the
# test itself when neither tells (a process that failed after its cases
# passed, as in the leak check at its exit, or a test that is no gtest
# program).
failed_cases() {
  echo "== the failing cases of $1:"
  awk '
    function report(shown, i) {
      for (i = 1; i <= count; i++) { print "   " cases[i] "   (in " test ")"; shown = 1 }
      if (running != "") { print "   " running " did not end: its process stopped (in " test ")"; shown = 1 }
      if (!shown && ran) print "   " test " failed after its cases passed (its output tells why: the leak check at its exit, say)"
      else if (!shown) print "   " test
    }
    /^[0-9]+\/[0-9]+ Test: / {
      test = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", test)
      running = ""; count = 0; ran = 0; split("", seen); next
    }
    /^\[ RUN      \] / { running = $4; ran = 1; next }
    /^\[       OK \] |^\[  SKIPPED \] / { if ($5 ~ /^\(/) running = ""; next }
    /^\[  FAILED  \] / && ($5 ~ /^\(/ || $5 == "where") {
      name = $4; sub(/,$/, "", name); running = ""
      if (!(name in seen)) { seen[name] = 1; cases[++count] = name }
      next
    }
    /^Test Failed\.$/ { report() }
  ' "$1/Testing/Temporary/LastTest.log"
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "sanitizer build"
ctest --test-dir build/asan --output-on-failure -j "$jobs" || { failed_cases build/asan; exit 1; }
step "optimised build"
ctest --test-dir build/release --output-on-failure -j "$jobs" || { failed_cases build/release; exit 1; }
# What the tests of the following names printed in the run above (ctest keeps
# every test's output in its log), without gtest's own lines.
print_test_output() {
  pattern="$1" awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3; wanted = name ~ ENVIRON["pattern"]; shown = 0; next }
    wanted && /^Output:$/ { shown = 1; getline; print "-- " name; next }
    /^<end of output>$/ { shown = 0 }
    shown && !/^(\[|Running main|Note: Google Test filter|$)/ { print }
  ' build/release/Testing/Temporary/LastTest.log
}
# The Korean pronunciation: the pinned word list and the judged sentences and
# dictionary words read right. The voices' mel-cepstral
# distortion against the speech they were built from, their peak levels and
# how their texts end, the lengths the pitch and speed settings give, and the
# pitch range and final fall of the Korean and French voices beside
# espeak-ng.
print_test_output '^(KoreanPronunciationCheck\.|KoreanTaggerOnRealData\.Words|KoreanSentencesOnRealData\.)'
print_test_output '^(VoiceDistortion\.|BritishVoices\.StayNearEspeak$|VoiceLevel\.|VoiceSettings\.|VoiceIntonation\.)'
print_test_output '^FrenchVoice\.'
# The US readings: the share read right of the held-out third of the judged
# sentences, of the two thirds fixed from, and of the hard everyday inputs.
print_test_output '^EnglishData\.UsReadingsTable$'
# The judged British sentences: the share read right of those fixed from, of
# those held out before any fix, and of the hard everyday inputs.
print_test_output '^BritishSentences\.'
# The French sentences read right: the held-out third, the hard everyday
# inputs and the rest.
print_test_output '^FrenchSentences\.'

# The benchmarks run one at a time, each on one core: beside the thread
# sanitizer's build and runs, and their report follows that step's.
step "benchmark smoke run beside the thread sanitizer run"
bench_log=build/bench_smoke.log
(
  start=$SECONDS
  for bench in build/release/bench/*_bench; do
    [ -x "$bench" ] || continue
    "$bench" --benchmark_min_time=0.01 > /dev/null
    echo "ok $(basename "$bench")"
  done
  echo "== benchmark smoke run took $((SECONDS - start)) s"
) > "$bench_log" 2>&1 &
bench_pid=$!
bench_status=0
scripts/tsan.sh || { wait "$bench_pid" || true; cat "$bench_log"; exit 1; }
wait "$bench_pid" || bench_status=$?
cat "$bench_log"
[ "$bench_status" -eq 0 ] || { echo "== a benchmark failed" >&2; exit 1; }

# Every fuzz target on its seed corpus: the markup (client text) for a
# minute, the others for the seconds in the table below (FUZZ_SECONDS sets the
# markup's time, and the others' when shorter): each text target's time lets
# it try 5,000 inputs at least (scripts/fuzz.sh sets their lengths), the
# readers of data files, which try a hundred thousand a second, have less. The targets that read
# dictionaries run a second time over the real data ("real", and "bre" for the
# British data under the English targets). One build makes them all; then
# they run as many at once as there are cores, each for its own time and on a
# core of its own, the longest first, and each shows its output and time once
# it ends.
seconds="${FUZZ_SECONDS:-60}"
fuzz_runs=(
  "markup $seconds"
  "eng_analysis 15" "eng_text 20" "kor_text 15" "cfr_text 15"
  "eng_text 20 real" "kor_text 10 real" "cfr_text 10 real" "eng_text 15 bre"
  "user_dict 10" "kor_tagger 10" "kor_markup 10" "cfr_analysis 10" "cfr_markup 10"
  "tree 5" "csv 5" "ascii_db 5" "hash_db 10" "unit_index 10"
  "eng_analysis 5 real" "eng_analysis 5 bre" "user_dict 10 real"
  "kor_tagger 10 real" "kor_markup 10 real" "cfr_analysis 5 real"
)
step "fuzz build"
scripts/fuzz.sh --build "${fuzz_runs[@]%% *}"
step "fuzz runs"
mkdir -p build/fuzz/logs
fuzz_run() {
  local target=$1 limit=$2 data=${3:-} start=$SECONDS status=0
  local log="build/fuzz/logs/$target${data:+-$data}.log"
  FUZZ_SECONDS=$((seconds < limit ? seconds : limit)) scripts/fuzz.sh --run "$target" ${data:+"$data"} \
    > "$log" 2>&1 || status=$?
  # In one write, so that the runs' reports do not interleave.
  printf '%s\n== %s fuzz run%s took %d s (exit %d)\n' "$(cat "$log")" "$target" "${data:+ ($data data)}" \
    $((SECONDS - start)) "$status"
  return "$status"
}
fuzz_failed=0
running=0
for run in "${fuzz_runs[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || fuzz_failed=1
    running=$((running - 1))
  fi
  fuzz_run ${run} &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || fuzz_failed=1
  running=$((running - 1))
done
[ "$fuzz_failed" -eq 0 ] || { echo "== a fuzz run failed" >&2; exit 1; }
step "done"
children_cpu cpu
echo "== total ${SECONDS} s (CPU ${cpu} s)"
