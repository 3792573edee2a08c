#!/usr/bin/env bash
# The synthesis benchmark beside flite's kal16 voice on the same 10-word
# sentence, measured in the same run: RUNS rounds (default 5), each timing
# flite's whole text-to-speech and then the engine on the realistic voices of
# 5,000 and 60,000 units on one thread; the medians are printed with the
# engine's figure as a ratio to flite's. Then, once: throughput on 8 threads
# over one thread on the 60,000-unit voice, heap per live channel at 256
# channels and the first chunk's latency. The load average is printed with
# the figures: the thread scaling means something only on an idle machine.
#
#   bench/compare_flite.sh [path to synthesis_bench]
#
# Needs flite, sox (soxi) and jq (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build/release/bench/synthesis_bench}"
runs="${RUNS:-5}"
min_time="${MIN_TIME:-1}"
sentence="Many lions sleep on warm sand, by the quiet river."

for tool in flite soxi jq; do
  command -v "$tool" > /dev/null || { echo "compare_flite: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -x "$bench" ] || { echo "compare_flite: no benchmark at $bench" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 100); do echo "$sentence"; done > "$work/text.txt"

. bench/compare_lib.sh

load=$(cut -d' ' -f1-3 /proc/loadavg)
: > "$work/flite"
: > "$work/small"
: > "$work/large"
for round in $(seq "$runs"); do
  rtf "$work/flite.wav" flite -voice kal16 -f "$work/text.txt" -o "$work/flite.wav" >> "$work/flite"
  bench_counter 'BM_Synthesis/voice:[13]/real_time/threads:1$' RTF > "$work/round"
  grep 'voice:1/' "$work/round" | cut -d' ' -f2 >> "$work/small"
  grep 'voice:3/' "$work/round" | cut -d' ' -f2 >> "$work/large"
  echo "round $round of $runs done" >&2
done
flite=$(median < "$work/flite")
small=$(median < "$work/small")
large=$(median < "$work/large")

scaling_load=$(cut -d' ' -f1-3 /proc/loadavg)
bench_counter 'BM_Synthesis/voice:3/' items_per_second > "$work/threads"
one=$(grep 'threads:1 ' "$work/threads" | cut -d' ' -f2)
eight=$(grep 'threads:8 ' "$work/threads" | cut -d' ' -f2)
heap=$(bench_counter 'BM_ChannelHeap' heap_per_channel_KiB | cut -d' ' -f2)
first=$(bench_counter 'BM_FirstChunk/voice:3$' first_chunk_ms | cut -d' ' -f2)

awk -v flite="$flite" -v small="$small" -v large="$large" -v one="$one" -v eight="$eight" -v heap="$heap" \
  -v first="$first" -v runs="$runs" -v load="$load" -v scaling_load="$scaling_load" 'BEGIN {
  printf "medians of %d interleaved rounds, load average %s at the start\n", runs, load
  printf "CPU s per s of audio, flite kal16 (whole pipeline)     %.5f\n", flite
  printf "CPU s per s of audio, realistic voice of 5,000 units   %.5f  (%.2f x flite)\n", small, small / flite
  printf "CPU s per s of audio, realistic voice of 60,000 units  %.5f  (%.2f x flite)\n", large, large / flite
  printf "60,000 units over 5,000 units                          %.2f\n", large / small
  printf "throughput on 8 threads over 1 thread (60,000 units)   %.2f  (load average %s)\n", eight / one, scaling_load
  printf "heap per live channel at 256 channels                  %.1f KiB\n", heap
  printf "first chunk of the 10-word sentence (60,000 units)     %.2f ms\n", first
}'
