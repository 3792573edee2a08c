#!/usr/bin/env bash
# What users run, beside the peers on the same text in the same run: whole
# processes of the command-line clients (qx_say, qx_say_bre, qx_say_kor,
# qx_say_cfr) with every built voice, against flite (kal16) and espeak-ng in
# the voice's language, on the bench paragraphs (bench/data/paragraph*.txt;
# the US English one also 20 times over). RUNS interleaved rounds (default
# 3) each time every peer and every voice once; the medians of CPU seconds
# (user + system of the whole process) per second of audio are printed with
# each voice's ratio to its peer.
#
# Then the engine inside a loaded process (us_voice_bench, voice "brian"):
# CPU per second of audio on one thread; throughput on 8 threads over 1
# thread of the US English (brian) and Korean (minho) pipelines beside the
# machine's own figure for 8 processes over one doing the same work
# (thread_scaling_bench, voices loaded before the threads start) and the
# peers' own 8 processes over one (flite and espeak-ng); the first
# chunk's latency, heap per live channel, the voice load (warm, in a
# loaded process) and the first load of a fresh process (median of the
# rounds). The load average is printed with the figures: scaling means
# something only on an idle machine.
#
#   bench/compare_voices.sh [build folder]
#
# Needs flite, espeak-ng, sox (soxi), jq and the built voices (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${RUNS:-3}"
min_time="${MIN_TIME:-2}"
bench="$build/bench/us_voice_bench"
data=build/data
english=bench/data/paragraph.txt
korean=bench/data/paragraph_kor.txt
french=bench/data/paragraph_fra.txt

for tool in flite espeak-ng soxi jq; do
  command -v "$tool" > /dev/null || { echo "compare_voices: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
scaling_bench="$build/bench/thread_scaling_bench"
for program in "$bench" "$scaling_bench" "$build/tools/qx_say"; do
  [ -x "$program" ] || { echo "compare_voices: no program at $program" >&2; exit 1; }
done
[ -f "$data/data-brian/M16/dblist.idx" ] || { echo "compare_voices: no voice in $data (scripts/setup.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 20); do cat "$english"; done > "$work/paragraph20.txt"

. bench/compare_lib.sh

# The cases: name, peer name, then the command after "--" with WAVE standing
# for the output file. A voice whose data is not built is left out.
cases=()
add_case() { cases+=("$*"); }
add_case "flite kal16, paragraph|-|flite -voice kal16 -f $english -o WAVE"
add_case "flite kal16, paragraph x20|-|flite -voice kal16 -f $work/paragraph20.txt -o WAVE"
add_case "espeak-ng en-us, paragraph|-|espeak-ng -v en-us -f $english -w WAVE"
add_case "espeak-ng en-gb, paragraph|-|espeak-ng -v en-gb -f $english -w WAVE"
add_case "espeak-ng ko, paragraph|-|espeak-ng -v ko -f $korean -w WAVE"
add_case "espeak-ng fr, paragraph|-|espeak-ng -v fr -f $french -w WAVE"
voice_case() {  # key, client, peer case, text file, "file" or "argument"
  local key=$1 client=$2 peer=$3 text=$4 how=$5
  [ -f "$data/data-$key/M16/dblist.idx" ] && [ -x "$build/tools/$client" ] || return 0
  if [ "$how" = file ]; then
    add_case "$key, ${peer#*, }|$peer|$build/tools/$client -d $data -v $key --file $text -o WAVE"
  else
    add_case "$key, ${peer#*, }|$peer|$build/tools/$client -d $data -v $key -o WAVE @$text"
  fi
}
voice_case brian qx_say "flite kal16, paragraph" "$english" file
voice_case brian qx_say "flite kal16, paragraph x20" "$work/paragraph20.txt" file
voice_case emily qx_say "flite kal16, paragraph" "$english" file
voice_case emily qx_say "flite kal16, paragraph x20" "$work/paragraph20.txt" file
voice_case harriet qx_say_bre "espeak-ng en-gb, paragraph" "$english" argument
voice_case oliver qx_say_bre "espeak-ng en-gb, paragraph" "$english" argument
voice_case minho qx_say_kor "espeak-ng ko, paragraph" "$korean" argument
voice_case yujin qx_say_kor "espeak-ng ko, paragraph" "$korean" argument
voice_case chantal qx_say_cfr "espeak-ng fr, paragraph" "$french" argument

# Runs one case's command once and prints its CPU per second of audio.
run_case() {
  local command=${1//WAVE/$work/out.wav}
  local words=() word
  for word in $command; do
    if [[ $word == @* ]]; then words+=("$(cat "${word#@}")"); else words+=("$word"); fi
  done
  rtf "$work/out.wav" "${words[@]}"
}

load=$(cut -d' ' -f1-3 /proc/loadavg)
for round in $(seq "$runs"); do
  for i in "${!cases[@]}"; do
    IFS='|' read -r _ _ command <<< "${cases[$i]}"
    run_case "$command" >> "$work/case$i"
  done
  "$bench" --benchmark_filter='BM_FirstLoad' --benchmark_format=json 2> /dev/null |
    jq -r '.benchmarks[] | "\(.first_load_ms) \(.first_load_cpu_ms)"' >> "$work/first_load"
  echo "round $round of $runs done" >&2
done

echo "whole processes, medians of $runs interleaved rounds, load average $load at the start"
echo "CPU s per s of audio (user + system of the process):"
declare -A median_of
for i in "${!cases[@]}"; do
  IFS='|' read -r name peer _ <<< "${cases[$i]}"
  median_of[$name]=$(median < "$work/case$i")
  if [ "$peer" = - ]; then
    printf '  %-34s %.5f\n' "$name" "${median_of[$name]}"
  else
    awk -v name="$name" -v ours="${median_of[$name]}" -v peer="${median_of[$peer]}" -v peer_name="${peer%%,*}" \
      'BEGIN { printf "  %-34s %.5f  (%.2f x %s; aim <= 1)\n", name, ours, ours / peer, peer_name }'
  fi
done

# Scaling: the same paragraphs on 8 threads and in 8 forked processes over
# one thread, English and Korean ("scaling <language> threads X processes Y").
scaling_load=$(cut -d' ' -f1-3 /proc/loadavg)
"$scaling_bench" 8 > "$work/scaling" || true
scaling_of() {  # language, "threads" or "processes"
  awk -v l="$1" -v k="$2" '$1 == "scaling" && $2 == l { for (i = 3; i < NF; i += 2) if ($i == k) print $(i + 1) }' \
    "$work/scaling"
}
# The machine's own ceiling, whatever the program: the peers' 8 processes
# over one, by wall time, each process speaking the paragraph 20 times over
# (medians of three interleaved rounds). A machine whose cores are not all
# its own gives every program less than 8 here, the peers as well.
wall_of() {  # copies, command with WAVE: the seconds for that many at once
  local copies=$1 command=$2 start i
  start=$(date +%s%N)
  for i in $(seq "$copies"); do ${command//WAVE/$work/peer$i.wav} > /dev/null 2>&1 & done
  wait
  awk -v start="$start" -v end="$(date +%s%N)" 'BEGIN { printf "%.6f\n", (end - start) / 1e9 }'
}
peer_scaling() {  # command with WAVE
  local round one eight
  for round in 1 2 3; do
    one=$(wall_of 1 "$1")
    eight=$(wall_of 8 "$1")
    awk -v one="$one" -v eight="$eight" 'BEGIN { printf "%.4f\n", 8 * one / eight }'
  done | median
}
flite_scaling=$(peer_scaling "flite -voice kal16 -f $work/paragraph20.txt -o WAVE")
espeak_scaling=$(peer_scaling "espeak-ng -v en-us -f $work/paragraph20.txt -w WAVE")

ours=$(bench_counter 'BM_Paragraph/real_time/threads:1$' RTF | cut -d' ' -f2)
bench_counter 'BM_FirstChunk' first_chunk_ms > "$work/first_chunk"
bench_counter 'BM_ChannelHeap' heap_per_channel_KiB > "$work/heap"
first=$(grep -E 'paragraphs:1( |/)' "$work/first_chunk" | cut -d' ' -f2)
heap=$(grep -E 'paragraphs:1( |/)' "$work/heap" | cut -d' ' -f2)
bench_counter 'BM_VoiceLoad' load_ms > "$work/load"
alone=$(grep 'beside:0' "$work/load" | cut -d' ' -f2)
beside=$(grep 'beside:1' "$work/load" | cut -d' ' -f2)
first_load=$(cut -d' ' -f1 "$work/first_load" | median)
first_load_cpu=$(cut -d' ' -f2 "$work/first_load" | median)

awk -v ours="$ours" -v flite="${median_of[flite kal16, paragraph]}" \
  -v eng_threads="$(scaling_of eng threads)" -v eng_processes="$(scaling_of eng processes)" \
  -v kor_threads="$(scaling_of kor threads)" -v kor_processes="$(scaling_of kor processes)" -v first="$first" -v heap="$heap" -v alone="$alone" -v beside="$beside" \
  -v first_load="$first_load" -v first_load_cpu="$first_load_cpu" -v scaling_load="$scaling_load" \
  -v flite_scaling="$flite_scaling" -v espeak_scaling="$espeak_scaling" 'BEGIN {
  printf "in a loaded process (us_voice_bench, voice brian):\n"
  printf "  CPU s per s of audio, 1 thread      %.5f  (%.2f x the flite process)\n", ours, ours / flite
  printf "  8 threads over 1, English (brian)   %s  (aim >= 6.5; 8 processes over 1: %s; load average %s)\n", eng_threads, eng_processes, scaling_load
  printf "  8 threads over 1, Korean (minho)    %s  (aim >= 6.5; 8 processes over 1: %s)\n", kor_threads, kor_processes
  printf "  the peers on this machine           8 processes over 1: flite %.2f, espeak-ng %.2f\n", flite_scaling, espeak_scaling
  printf "  first chunk of the paragraph        %.2f ms  (aim <= 5 ms)\n", first
  printf "  heap per live channel (64)          %.1f KiB  (aim <= 1024 KiB)\n", heap
  printf "  voice load with the common data     %.2f ms (warm: loaded before in the process)\n", alone
  printf "  voice load beside a loaded voice    %.2f ms\n", beside
  printf "  first load in a fresh process       %.2f ms  (aim <= 50 ms; CPU %.2f ms)\n", first_load, first_load_cpu
}'
# The figures that must not grow with the text: the paragraph 4, 40 and 400
# times over (about 7.8, 78 and 780 KB).
bytes=$(wc -c < "$english")
awk -v bytes="$bytes" '
  { split($1, p, "paragraphs:"); split(p[2], t, "/"); times = t[1] }
  FILENAME ~ /first_chunk$/ { first[times] = $2; next }
  { heap[times] = $2 }
  END {
    for (times in first) if (times > 1 && times in heap)
      printf "  text of %4d KB: first chunk %.2f ms (aim <= 5 ms), heap per live channel %.1f KiB (aim <= 1024 KiB)\n",
        times * bytes / 1000, first[times], heap[times] | "sort -n -k3"
  }' "$work/first_chunk" "$work/heap"
