#!/usr/bin/env bash
# The whole US English pipeline on voice 1 ("brian", build/data) beside flite
# (kal16) and espeak-ng speaking the same paragraph (bench/data/paragraph.txt)
# in the same run: RUNS rounds (default 3), each timing flite, espeak-ng and
# the engine on one thread; the medians of CPU seconds per second of audio
# are printed with the engine's figure as a ratio to each. Then, once, the
# engine's throughput on 8 threads over 1 thread, the first chunk's latency,
# the voice load time and the heap per live channel, each beside its aim.
# The load average is printed with the figures: the thread scaling means
# something only on an idle machine.
#
#   bench/compare_voices.sh [path to us_voice_bench]
#
# Needs flite, espeak-ng, sox (soxi), jq and the built voice (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build/release/bench/us_voice_bench}"
runs="${RUNS:-3}"
min_time="${MIN_TIME:-2}"
paragraph=bench/data/paragraph.txt

for tool in flite espeak-ng soxi jq; do
  command -v "$tool" > /dev/null || { echo "compare_voices: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -x "$bench" ] || { echo "compare_voices: no benchmark at $bench" >&2; exit 1; }
[ -f build/data/data-brian/M16/dblist.idx ] || { echo "compare_voices: no voice in build/data (scripts/setup.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. bench/compare_lib.sh

load=$(cut -d' ' -f1-3 /proc/loadavg)
: > "$work/flite"
: > "$work/espeak"
: > "$work/ours"
for round in $(seq "$runs"); do
  rtf "$work/out.wav" flite -voice kal16 -f "$paragraph" -o "$work/out.wav" >> "$work/flite"
  rtf "$work/out.wav" espeak-ng -v en-us -f "$paragraph" -w "$work/out.wav" >> "$work/espeak"
  bench_counter 'BM_Paragraph/real_time/threads:1$' RTF | cut -d' ' -f2 >> "$work/ours"
  echo "round $round of $runs done" >&2
done
flite=$(median < "$work/flite")
espeak=$(median < "$work/espeak")
ours=$(median < "$work/ours")

scaling_load=$(cut -d' ' -f1-3 /proc/loadavg)
bench_counter 'BM_Paragraph/' items_per_second > "$work/threads"
one=$(grep 'threads:1 ' "$work/threads" | cut -d' ' -f2)
eight=$(grep 'threads:8 ' "$work/threads" | cut -d' ' -f2)
first=$(bench_counter 'BM_FirstChunk' first_chunk_ms | cut -d' ' -f2)
heap=$(bench_counter 'BM_ChannelHeap' heap_per_channel_KiB | cut -d' ' -f2)
bench_counter 'BM_VoiceLoad' load_ms > "$work/load"
alone=$(grep 'beside:0' "$work/load" | cut -d' ' -f2)
beside=$(grep 'beside:1' "$work/load" | cut -d' ' -f2)

awk -v flite="$flite" -v espeak="$espeak" -v ours="$ours" -v one="$one" -v eight="$eight" -v first="$first" \
  -v heap="$heap" -v alone="$alone" -v beside="$beside" -v runs="$runs" -v load="$load" \
  -v scaling_load="$scaling_load" -v words="$(wc -w < "$paragraph")" 'BEGIN {
  printf "paragraph of %d words; medians of %d interleaved rounds, load average %s at the start\n", words, runs, load
  printf "CPU s per s of audio, flite kal16                  %.5f\n", flite
  printf "CPU s per s of audio, espeak-ng en-us              %.5f\n", espeak
  printf "CPU s per s of audio, qx voice brian, 1 thread     %.5f  (%.2f x flite, %.2f x espeak-ng; aim <= 1 x flite)\n", ours, ours / flite, ours / espeak
  printf "throughput on 8 threads over 1 thread              %.2f  (aim >= 7; load average %s)\n", eight / one, scaling_load
  printf "first chunk of the paragraph                       %.2f ms  (aim <= 10 ms)\n", first
  printf "voice load with the common data                    %.2f ms  (aim <= 100 ms)\n", alone
  printf "voice load beside a loaded voice                   %.2f ms\n", beside
  printf "heap per live channel (64 channels)                %.1f KiB  (aim <= 1024 KiB)\n", heap
}'
