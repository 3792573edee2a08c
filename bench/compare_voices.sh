#!/usr/bin/env bash
# What users run, beside the peers on the same text in the same run: whole
# processes of the command-line clients (qx_say, qx_say_bre, qx_say_kor,
# qx_say_cfr) with every voice built in build/data, against flite (kal16)
# for US English and espeak-ng in the voice's language, on the bench
# paragraph of the language (bench/data/paragraph*.txt) and on it 20 times
# over. RUNS interleaved rounds (default 5), each running every peer and
# every voice once on each text, then each speaking its language's
# greeting ("Hello.") to a file in a fresh process.
#
# Printed for each voice and peer, as median [min - max] over the rounds,
# with the voice's ratio to its peer taken round by round (its median and
# range):
#   whole process   CPU seconds (user + system of the process) per second
#                   of audio, the paragraph and x20;
#   in the process  the same without the start and the load: the CPU of x20
#                   less that of the paragraph over the audio x20 adds, for
#                   the voice and its peer alike;
#   first sample    wall milliseconds of a fresh process speaking the
#                   greeting to a file (the process starts, loads, speaks
#                   and writes; the engine's first sample comes before the
#                   end): per round the median of ten processes in a row.
# Then the first chunk and the heap per live call of every library
# (language_channels_bench, texts of 8 KB and 800 KB), the thread scaling of
# the US English and Korean pipelines (thread_scaling_bench) beside the
# peers' own 8 processes over one, and the voice loads of us_voice_bench.
# The load average is printed at the start and the end: on a busy machine
# only the ratios within a round are firm.
#
#   bench/compare_voices.sh [build folder]
#
# Needs flite, espeak-ng, sox (soxi), jq and the built voices (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${RUNS:-5}"
min_time="${MIN_TIME:-2}"
bench="$build/bench/us_voice_bench"
channels_bench="$build/bench/language_channels_bench"
scaling_bench="$build/bench/thread_scaling_bench"
data=build/data

for tool in flite espeak-ng soxi jq; do
  command -v "$tool" > /dev/null || { echo "compare_voices: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
for program in "$bench" "$channels_bench" "$scaling_bench" "$build/tools/qx_say"; do
  [ -x "$program" ] || { echo "compare_voices: no program at $program" >&2; exit 1; }
done
[ -f "$data/data-brian/M16/dblist.idx" ] || { echo "compare_voices: no voice in $data (scripts/setup.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A paragraph=([eng]=bench/data/paragraph.txt [kor]=bench/data/paragraph_kor.txt
  [fra]=bench/data/paragraph_fra.txt)
declare -A greeting=([eng]="Hello." [kor]="안녕하세요." [fra]="Bonjour.")
for language in eng kor fra; do
  for _ in $(seq 20); do cat "${paragraph[$language]}"; done > "$work/${language}20.txt"
done

. bench/compare_lib.sh

# The speakers: name, language, peer name, command with TEXT (a text file)
# or WORDS (the greeting) and WAVE (the output file). A voice whose data is
# not built is left out.
names=()
declare -A language_of peer_of command_of
speaker() {  # name language peer command
  names+=("$1")
  language_of[$1]=$2
  peer_of[$1]=$3
  command_of[$1]=$4
}
speaker "flite kal16" eng - "flite -voice kal16 -f TEXT -o WAVE|flite -voice kal16 -t WORDS -o WAVE"
speaker "espeak-ng en-gb" eng - "espeak-ng -v en-gb -f TEXT -w WAVE|espeak-ng -v en-gb -w WAVE WORDS"
speaker "espeak-ng ko" kor - "espeak-ng -v ko -f TEXT -w WAVE|espeak-ng -v ko -w WAVE WORDS"
speaker "espeak-ng fr" fra - "espeak-ng -v fr -f TEXT -w WAVE|espeak-ng -v fr -w WAVE WORDS"
voice() {  # key client language peer
  local key=$1 client=$2
  [ -f "$data/data-$key/M16/dblist.idx" ] && [ -x "$build/tools/$client" ] || return 0
  local say="$build/tools/$client -d $data -v $key -o WAVE"
  speaker "$key" "$3" "$4" "$say --file TEXT|$say WORDS"
}
voice brian qx_say eng "flite kal16"
voice emily qx_say eng "flite kal16"
voice harriet qx_say_bre eng "espeak-ng en-gb"
voice oliver qx_say_bre eng "espeak-ng en-gb"
voice minho qx_say_kor kor "espeak-ng ko"
voice yujin qx_say_kor kor "espeak-ng ko"
voice chantal qx_say_cfr fra "espeak-ng fr"
voice genevieve qx_say_cfr fra "espeak-ng fr"

# Runs a command line whose words may hold the greeting (WORDS, passed as
# one argument) and prints "CPU wall audio": the process's user + system
# seconds, its wall seconds, the seconds of audio it wrote.
measure() {  # command words
  local command=${1//WAVE/$work/out.wav} words=$2 args=() word
  rm -f "$work/out.wav"
  for word in $command; do
    if [ "$word" = WORDS ]; then args+=("$words"); else args+=("$word"); fi
  done
  local TIMEFORMAT='%3R %3U %3S' times audio
  times=$( { time "${args[@]}" > /dev/null 2>&1; } 2>&1 )
  audio=$(soxi -D "$work/out.wav" 2> /dev/null || echo 0)
  awk -v t="$times" -v audio="$audio" 'BEGIN { split(t, p, " "); printf "%.6f %.6f %.6f\n", p[2] + p[3], p[1], audio }'
}

# Wall milliseconds of a fresh process speaking the greeting: the median of
# ten processes in a row, each timed on its own (bash's EPOCHREALTIME, in
# microseconds, read without starting a process; its decimal mark, which
# the locale chooses, taken out). The median, as for every
# other figure: a process that writes its output safely (qx_say syncs it
# before renaming it into place) now and then waits for the disk while other
# work writes to it, and a sum of ten counts that wait as often as it
# happens to come. The output of the x20 run before it is removed first:
# the first greeting would otherwise pay for freeing its blocks (tens of
# megabytes), a cost of the run before, which a program that replaces its
# output by renaming and one that truncates it in place pay unequally.
greet() {  # command words
  local command=${1//WAVE/$work/out.wav} words=$2 args=() word start i
  for word in $command; do
    if [ "$word" = WORDS ]; then args+=("$words"); else args+=("$word"); fi
  done
  rm -f "$work/out.wav"
  sync -f "$work" 2> /dev/null || true
  for i in 1 2 3 4 5 6 7 8 9 10; do
    start=${EPOCHREALTIME/[.,]/}
    "${args[@]}" > /dev/null 2>&1 || true
    awk -v start="$start" -v end="${EPOCHREALTIME/[.,]/}" 'BEGIN { printf "%.3f\n", (end - start) / 1000 }'
  done | median
}

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
for round in $(seq "$runs"); do
  for name in "${names[@]}"; do
    language=${language_of[$name]}
    IFS='|' read -r text_command words_command <<< "${command_of[$name]}"
    file=${name// /_}
    measure "${text_command//TEXT/${paragraph[$language]}}" "" >> "$work/$file.p"
    measure "${text_command//TEXT/$work/${language}20.txt}" "" >> "$work/$file.p20"
    greet "$words_command" "${greeting[$language]}" >> "$work/$file.hello"
  done
  echo "round $round of $runs done" >&2
done
load_end=$(cut -d' ' -f1-3 /proc/loadavg)

# Per round: CPU per audio second of the paragraph, of x20, in the process,
# and the greeting's wall milliseconds.
figures() {  # file stem
  paste "$1.p" "$1.p20" "$1.hello" | awk '{
    printf "%.6f %.6f %.6f %.3f\n", $1 / $3, $4 / $6, ($4 - $1) / ($6 - $3), $7 }'
}
# median [min - max] of column $2 of standard input.
spread() {
  awk -v c="$1" '{ print $c }' | sort -g | awk -v f="${2:-%.5f}" '{ v[NR] = $1 } END {
    printf f " [" f " - " f "]", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
for name in "${names[@]}"; do figures "$work/${name// /_}" > "$work/${name// /_}.figures"; done

echo "whole processes, $runs interleaved rounds, load average $load_start at the start, $load_end at the end"
echo "median [min - max]; a voice's ratio to its peer is taken round by round"
printf '%-19s %-28s %-28s %-28s %-24s\n' "" "CPU/audio s, paragraph" "CPU/audio s, x20" "in the process (x20 - 1)" "first sample, ms"
for name in "${names[@]}"; do
  f="$work/${name// /_}.figures"
  printf '%-19s %-28s %-28s %-28s %-24s\n' "$name" "$(spread 1 < "$f")" "$(spread 2 < "$f")" "$(spread 3 < "$f")" \
    "$(spread 4 '%.2f' < "$f")"
  peer=${peer_of[$name]}
  [ "$peer" = - ] && continue
  paste "$f" "$work/${peer// /_}.figures" | awk '{ printf "%.4f %.4f %.4f %.4f\n", $1 / $5, $2 / $6, $3 / $7, $4 / $8 }' \
    > "$work/ratio"
  printf '  x %-15s %-28s %-28s %-28s %-24s\n' "$peer" "$(spread 1 '%.2f' < "$work/ratio")" \
    "$(spread 2 '%.2f' < "$work/ratio")" "$(spread 3 '%.2f' < "$work/ratio")" "$(spread 4 '%.2f' < "$work/ratio")"
done
echo "aims: brian and emily <= 0.65 x flite kal16 on the paragraph and x20; every other voice <= 0.5 x espeak-ng;"
echo "      first sample <= 0.8 x flite kal16's wall time"

echo
echo "first chunk and heap per live call (64 calls), every library (language_channels_bench):"
"$channels_bench" | sed 's/^/  /'
echo "aims: first chunk <= 5 ms at 700 KB; heap per call <= 300 KiB at 8 KB and <= 1024 KiB at 800 KB"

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
flite_scaling=$(peer_scaling "flite -voice kal16 -f $work/eng20.txt -o WAVE")
espeak_scaling=$(peer_scaling "espeak-ng -v en-us -f $work/eng20.txt -w WAVE")

ours=$(bench_counter 'BM_Paragraph/real_time/threads:1$' RTF | cut -d' ' -f2)
bench_counter 'BM_VoiceLoad' load_ms > "$work/load"
alone=$(grep 'beside:0' "$work/load" | cut -d' ' -f2)
beside=$(grep 'beside:1' "$work/load" | cut -d' ' -f2)

echo
awk -v ours="$ours" -v eng_threads="$(scaling_of eng threads)" -v eng_processes="$(scaling_of eng processes)" \
  -v kor_threads="$(scaling_of kor threads)" -v kor_processes="$(scaling_of kor processes)" -v alone="$alone" \
  -v beside="$beside" -v scaling_load="$scaling_load" -v flite_scaling="$flite_scaling" \
  -v espeak_scaling="$espeak_scaling" 'BEGIN {
  printf "in a loaded process (us_voice_bench, voice brian; compare with brian in the process above):\n"
  printf "  CPU s per s of audio, 1 thread      %.5f\n", ours
  printf "  8 threads over 1, English (brian)   %s  (aim >= 6.5; 8 processes over 1: %s; load average %s)\n", eng_threads, eng_processes, scaling_load
  printf "  8 threads over 1, Korean (minho)    %s  (aim >= 6.5; 8 processes over 1: %s)\n", kor_threads, kor_processes
  printf "  the peers on this machine           8 processes over 1: flite %.2f, espeak-ng %.2f\n", flite_scaling, espeak_scaling
  printf "  voice load with the common data     %.2f ms (warm: loaded before in the process)\n", alone
  printf "  voice load beside a loaded voice    %.2f ms\n", beside
}'
