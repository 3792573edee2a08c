# Helpers of the data and voice build scripts (scripts/build_data*.sh and
# scripts/build_voices*.sh). Sourced from the repository root, after
# "set -euo pipefail"; a helper that reads one of the scripts' variables
# ($root, $stamps, $bin, $work, $map, $jobs, ...) says so.
# shellcheck shell=bash disable=SC2154 # the variables named above are the scripts'

# The installed version of a Debian package, "none" when it is not installed.
deb_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo none; }

# The version of an npm package below $npm_modules (empty when it is missing).
npm_version() {
  sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' "$npm_modules/$1/package.json" 2>/dev/null | head -1
}

# The first 16 hex digits of the SHA-256 of the files' contents, one after
# the other: how a stamp names the builders' sources or the data it was built
# from. Fails, and so stops the script, when a file cannot be read.
digest() { cat "$@" | sha256sum | cut -c1-16; }

# Whether the stamp file holds exactly the text.
stamp_matches() {  # stamp file, text
  [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]
}

# Whether the voice "data-<key>" below $root is built and its stamp
# ($stamps/voice-<key>) holds the text.
voice_current() {  # key, stamp text
  stamp_matches "$stamps/voice-$1" "$2" && [ -f "$root/data-$1/M16/dblist.idx" ]
}

# Stops the script unless the tool of the optimised build is there.
need_tool() {  # script name, tool
  if [ ! -x "$2" ]; then
    echo "$1: $2 is missing: run scripts/setup.sh (or build build/release) first" >&2
    exit 1
  fi
}

# Stops the script unless every one is a command (or an executable path).
need_commands() {  # script name, commands...
  local script=$1 needed
  shift
  for needed in "$@"; do
    if ! command -v "$needed" >/dev/null 2>&1; then
      echo "$script: $needed is missing: run scripts/setup.sh first" >&2
      exit 1
    fi
  done
}

# Runs the steps "name|what|inputs" one after the other. A step whose stamp
# ($stamps/<prefix><name>) holds "$builders <inputs>" is skipped; any other
# is built by the script's own "build_step <name>" and stamped after it.
run_steps() {  # heading ("data", "British data"), stamp prefix, steps...
  local heading=$1 prefix=$2
  shift 2
  local total=$# number=0 entry step what inputs key stamp step_start
  for entry in "$@"; do
    IFS='|' read -r step what inputs <<<"$entry"
    number=$((number + 1))
    key="$builders $inputs"
    stamp=$stamps/$prefix$step
    if stamp_matches "$stamp" "$key"; then
      echo "[$heading $number/$total] $what: built and unchanged"
      continue
    fi
    echo "[$heading $number/$total] $what"
    rm -f "$stamp"
    step_start=$SECONDS
    build_step "$step"
    echo "$key" >"$stamp"
    echo "  done in $((SECONDS - step_start)) s"
  done
}

# ---------------------------------------------------------------------------
# Voices built from espeak-ng's speech of our own transcription: the
# corpus's lines are transcribed by the language's front end, turned into
# espeak-ng's phoneme input through the phone map $map, spoken by
# $bin/qx_espeak and built by $bin/qx_voicebuild. Working files go to $work.

# espeak-ng's phoneme input of lines (ids and texts) from their
# transcription. With $stress_voice set (an espeak-ng voice, the lines in
# the code page $text_encoding), each syllable takes the stress espeak-ng
# places in its own reading of the text in that voice, and the text's
# punctuation ends its clauses: the speech has espeak-ng's intonation.
espeak_input() {  # language, lines, transcription, output
  if [ -z "${stress_voice:-}" ]; then
    "$bin/qx_voicebuild" --language "$1" espeak-input "$map" "$3" >"$4"
    return
  fi
  iconv -f "$text_encoding" -t UTF-8 "$2" >"$4.utf8"
  "$bin/qx_espeak" --phonemes --voice "$stress_voice" "$4.utf8" "$4.espeak"
  "$bin/qx_voicebuild" --language "$1" espeak-input "$map" "$3" --stress "$4.espeak" --lines "$2" >"$4" 2>"$4.log"
  echo "  $(sed 's/^qx_voicebuild: //' "$4.log")"
}

# The carrier lines for the phone pairs the sentences miss, picked from the
# candidate words: $work/carriers.txt ("c001<TAB>text" lines, the picker's
# report in $work/carriers.log) and their transcription.
carrier_lines() {  # language, candidates' transcription, sentences' transcription, carriers' transcription
  "$bin/qx_voicebuild" --language "$1" carrier-words "$map" "$2" "$3" \
    2>"$work/carriers.log" | awk 'NF { printf "c%03d\t%s\n", ++n, $0 }' >"$work/carriers.txt"
  echo "  $(sed 's/^qx_voicebuild: //' "$work/carriers.log")"
  "$bin/qx_voicebuild" --language "$1" words "$root" "$work/carriers.txt" >"$4"
}

# The corpus of voices that share it: $work/sentences.txt and its
# transcription $work/sentences.words, with the carrier lines, as
# $work/lines.txt, $work/lines.words and espeak-ng's input $work/phonemes.txt.
espeak_corpus() {  # language, candidates' transcription, start time
  carrier_lines "$1" "$2" "$work/sentences.words" "$work/carriers.words"
  cat "$work/sentences.txt" "$work/carriers.txt" >"$work/lines.txt"
  cat "$work/sentences.words" "$work/carriers.words" >"$work/lines.words"
  espeak_input "$1" "$work/lines.txt" "$work/lines.words" "$work/phonemes.txt"
  echo "  corpus: $(wc -l <"$work/sentences.txt") sentences, $(wc -l <"$work/carriers.txt") carrier lines ($((SECONDS - $3)) s)"
}

# The voices "key espeak-voice low-f0 high-f0" of $voices whose stamp
# ("$builders $common $sources <voice>") does not match go to todo; the
# others are reported built.
select_voices() {  # heading ("british voice")
  local v key
  todo=()
  for v in "${voices[@]}"; do
    read -r key _ _ _ <<<"$v"
    if voice_current "$key" "$builders $common $sources $v"; then
      echo "[$1] $key: built and unchanged"
    else
      todo+=("$v")
    fi
  done
}

# Builds the voices of todo from the corpus (espeak_corpus), each stamped
# after it is built; once written, each speaks the level texts and is
# brought to the loudness every voice has.
build_espeak_voices() {  # heading, language, level texts
  local v key voice low high stamp step
  for v in "${todo[@]}"; do
    read -r key voice low high <<<"$v"
    stamp="$builders $common $sources $v"
    echo "[$1] $key: espeak-ng $voice"
    step=$SECONDS
    rm -f "$stamps/voice-$key"
    rm -rf "${work:?}/$key"
    "$bin/qx_espeak" --voice "$voice" --jobs "$jobs" "$work/phonemes.txt" "$work/$key"
    "$bin/qx_voicebuild" --language "$2" build "$root" "$key" "$work/lines.txt" "$work/$key" --espeak "$map" \
      --f0 "$low" "$high" --level-texts "$3" --jobs "$jobs" 2>&1 | grep -v '%$' | sed 's/^/  /'
    echo "$stamp" >"$stamps/voice-$key"
    echo "  done in $((SECONDS - step)) s"
  done
}

# espeak-ng's renderings, in every voice of $voices, of the held-out lines
# $work/heldout.txt from our transcription: $work/heldout-<key>, which the
# tests measure the voices against.
speak_heldout() {  # language
  local v key voice
  "$bin/qx_voicebuild" --language "$1" words "$root" "$work/heldout.txt" >"$work/heldout.words"
  espeak_input "$1" "$work/heldout.txt" "$work/heldout.words" "$work/heldout.phonemes"
  for v in "${voices[@]}"; do
    read -r key voice _ _ <<<"$v"
    rm -rf "${work:?}/heldout-$key"
    "$bin/qx_espeak" --voice "$voice" --jobs "$jobs" "$work/heldout.phonemes" "$work/heldout-$key"
  done
}

# Sets the variable named to the CPU seconds (user and system) that the
# shell's children have taken so far, those ended and waited for: a step's
# CPU is the difference across it. On a machine whose other cores are busy,
# a step's CPU tells its share of the work where its wall time tells little.
# (The builtin "times" reads the shell's own children, so it runs in this
# shell, not in a command substitution.)
children_cpu() {  # variable name
  local file user system time seconds milliseconds=0
  file=$(mktemp)
  times >"$file"
  { read -r _ _ && read -r user system; } <"$file"
  rm -f "$file"
  # Each as "<minutes>m<seconds>.<milliseconds>s".
  for time in "$user" "$system"; do
    seconds=${time#*m}
    seconds=${seconds%s}
    milliseconds=$((milliseconds + ${time%%m*} * 60000 + 10#${seconds%.*} * 1000 + 10#${seconds#*.}))
  done
  printf -v "$1" '%d' $((milliseconds / 1000))
}
