#!/usr/bin/env bash
# Builds the British English common data into build/data: the dictionary
# folder "data-common/dict-bre/..." and "data-common/userdict/userdict_bre.csv".
# Pronunciations are espeak-ng's Received Pronunciation transcriptions
# (`espeak-ng -v en-gb-x-rp -x -q`, as tools/qx_espeak --text gives it
# without synthesising the audio) of the CMU dictionary's headwords and of
# the British words it lacks (Debian's wbritish list: colour, manoeuvre,
# motorway; and tools/data/bre/words.txt: names and words of neither),
# mapped to the British phones by tools/qx_engdata; the part-of-speech and
# preprocessing sources are the US ones. Called by scripts/build_data.sh;
# steps are stamped like the US ones.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh

root=${1:-build/data}
dict=$root/data-common/dict-bre
stamps=$root/.stamps
work=$root/.work
tool=build/release/tools/qx_engdata
espeak_tool=build/release/tools/qx_espeak
npm_modules=build/npm/node_modules
festival=/usr/share/festival/dicts
british_words=/usr/share/dict/british-english
jobs=$(nproc)
voice=en-gb-x-rp

need_tool build_data_bre "$tool"
need_tool build_data_bre "$espeak_tool"
mkdir -p "$dict" "$stamps" "$work"

transcriptions=$work/bre_espeak.txt
homographs=$work/bre_homographs.txt
sources=(
  --language bre
  --espeak "$transcriptions"
  --espeak-homographs "$homographs"
  --british-words "$british_words"
  --festival "$festival/cmu/cmudict-0.4.out"
  --cmu "$npm_modules/cmu-pronouncing-dictionary/index.js"
  --poslex "$festival/wsj.wp39.poslexR"
  --streets "$npm_modules/street-types/index.js"
  --cities "$npm_modules/list-of-us-cities/index.js"
  --hand tools/data/bre
)

builders=$(digest tools/qx_engdata.cpp tools/qx_espeak.cpp tools/corpus_lines.h tools/lib/*.h tools/lib/*.cpp tools/data/eng/* tools/data/bre/* \
  lang/bre/phone_set.* lang/bre/word_pron.* lang/common/*.h lang/eng/analysis/*.h lang/eng/analysis/atmt.cpp \
  scripts/build_data_bre.sh scripts/lib/common.sh)
cmu="cmu-pronouncing-dictionary $(npm_version cmu-pronouncing-dictionary)"
espeak="espeak-ng $(deb_version espeak-ng-data) $voice"
spellings="wbritish $(deb_version wbritish)"
festlex_cmu="festlex-cmu $(deb_version festlex-cmu)"
poslex="festlex-poslex $(deb_version festlex-poslex)"
streets="street-types $(npm_version street-types) list-of-us-cities $(npm_version list-of-us-cities)"

steps=(
  "transcribe|British transcriptions of the headwords and homographs|$cmu $festlex_cmu $espeak $spellings"
  "lexicon|British pronunciation dictionary, exceptions, word lists, homograph tree|$cmu $festlex_cmu $espeak $spellings $poslex"
  "lts|British letter-to-sound trees|$cmu $espeak $spellings"
  "preprocess|British preprocessing dictionary, lists, sentence-boundary and break trees|$poslex $streets"
  "root|British default user dictionary|"
)

# espeak-ng reads one word (or carrier phrase) a line and writes one
# transcription a line; the lines are shared out in line-aligned parts, one
# process a core. The homographs' carrier phrases go after the headwords.
transcribe() {
  local words=$work/bre_headwords.txt carriers=$work/bre_carriers.txt
  "$tool" headwords "$words" --cmu "$npm_modules/cmu-pronouncing-dictionary/index.js"
  # The British words the CMU dictionary lacks: those of the British word
  # list (British spellings, names, inflected forms; not its abbreviations in
  # capitals, "AWS", "ACTH", which read as words once in lower case would
  # keep the engine from spelling them) and our own list.
  LC_ALL=C comm -23 <({ grep -E "^[A-Za-z]*[a-z][A-Za-z]*$" "$british_words"; grep -v "^#" tools/data/bre/words.txt; } |
    tr 'A-Z' 'a-z' | LC_ALL=C sort -u) <(LC_ALL=C sort -u "$words") >>"$words"
  "$tool" carriers "$carriers" --festival "$festival/cmu/cmudict-0.4.out"
  local count
  count=$(wc -l <"$words")
  rm -f "$work"/bre_part.*
  cat "$words" <(cut -f3 "$carriers") >"$work/bre_all.in"
  split -n "l/$jobs" -d "$work/bre_all.in" "$work/bre_part."
  local part pids=()
  for part in "$work"/bre_part.[0-9][0-9]; do
    "$espeak_tool" --text --voice "$voice" "$part" "$part.out" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  local outs=()
  for part in "$work"/bre_part.[0-9][0-9]; do
    outs+=("$part.out")
    if [ "$(wc -l <"$part")" != "$(wc -l <"$part.out")" ]; then
      echo "build_data_bre: espeak-ng gave $(wc -l <"$part.out") lines for $(wc -l <"$part") words" >&2
      exit 1
    fi
  done
  cat "${outs[@]}" >"$work/bre_all.out"
  paste "$words" <(head -n "$count" "$work/bre_all.out") >"$transcriptions"
  paste <(cut -f1,2 "$carriers") <(tail -n +"$((count + 1))" "$work/bre_all.out") >"$homographs"
  rm -f "$work"/bre_part.* "$work/bre_all.in" "$work/bre_all.out"
  echo "  $(wc -l <"$transcriptions") words and $(wc -l <"$homographs") homograph readings transcribed"
}

build_step() {  # step
  case $1 in
    transcribe) transcribe ;;
    root) "$tool" root "$root" "${sources[@]}" ;;
    # The abbreviation and city-word lists are the US ones.
    preprocess) "$tool" preprocess "$dict" "${sources[@]}" --hand tools/data/eng --threads "$jobs" ;;
    *) "$tool" "$1" "$dict" "${sources[@]}" --threads "$jobs" ;;
  esac
}

start=$SECONDS
run_steps "British data" bre_ "${steps[@]}"
echo "British common data in $dict ($((SECONDS - start)) s)"
