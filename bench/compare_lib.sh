# Helpers of the comparison scripts, sourced by them: they set $bench (the
# benchmark program) and $min_time before calling bench_counter.

# CPU seconds (user + system) of a command that writes the WAVE file $1, per
# second of that audio: rtf WAVE COMMAND...
rtf() {
  local wave=$1
  shift
  local TIMEFORMAT='%3U %3S'
  local cpu audio
  cpu=$( { time "$@" > /dev/null 2>&1; } 2>&1 )
  audio=$(soxi -D "$wave")
  awk -v cpu="$cpu" -v audio="$audio" 'BEGIN { split(cpu, p, " "); printf "%.6f\n", (p[1] + p[2]) / audio }'
}

# Runs the benchmarks matching $1 and prints "name value" for counter $2.
bench_counter() {
  "$bench" --benchmark_filter="$1" --benchmark_min_time="$min_time" --benchmark_format=json 2> /dev/null |
    jq -r --arg c "$2" '.benchmarks[] | "\(.name) \(.[$c])"'
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
