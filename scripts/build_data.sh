#!/usr/bin/env bash
# Builds the engine's US English data directory into build/data (the root
# that qx_say and the tests load): "db_build.date", the common data
# "data-common/dict-eng/..." and "data-common/userdict/...", then the other
# languages' data (scripts/build_data_<language>.sh) and every language's
# voices "data-<key>/" (scripts/build_voices*.sh).
#
# Needs the optimised build (build/release, for tools/qx_engdata) and the
# sources that scripts/setup.sh installs: Debian festlex-cmu and
# festlex-poslex, and the npm packages in build/npm. A step whose stamp
# matches the versions of its sources and the builders' own sources is
# skipped; delete build/data/.stamps (or build/data) to build everything
# again.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh

root=build/data
dict=$root/data-common/dict-eng
stamps=$root/.stamps
tool=build/release/tools/qx_engdata
npm_modules=build/npm/node_modules
festival=/usr/share/festival/dicts
jobs=$(nproc)

need_tool build_data "$tool"
mkdir -p "$dict" "$stamps"

sources=(
  --cmu "$npm_modules/cmu-pronouncing-dictionary/index.js"
  --festival "$festival/cmu/cmudict-0.4.out"
  --poslex "$festival/wsj.wp39.poslexR"
  --streets "$npm_modules/street-types/index.js"
  --cities "$npm_modules/list-of-us-cities/index.js"
  --hand tools/data/eng
)

# The builders: the data tool with the writers it uses, the hand-written
# lists, the English analyser's tables the trees are trained through, and
# the scripts.
builders=$(digest tools/qx_engdata.cpp tools/lib/*.h tools/lib/*.cpp tools/data/eng/* \
  lang/common/*.h lang/eng/analysis/*.h lang/eng/analysis/atmt.cpp scripts/build_data.sh scripts/lib/common.sh)
cmu="cmu-pronouncing-dictionary $(npm_version cmu-pronouncing-dictionary)"
festlex_cmu="festlex-cmu $(deb_version festlex-cmu)"
poslex="festlex-poslex $(deb_version festlex-poslex)"
streets="street-types $(npm_version street-types) list-of-us-cities $(npm_version list-of-us-cities)"

steps=(
  "lexicon|pronunciation dictionary, exceptions, word lists, homograph tree|$cmu $festlex_cmu $poslex"
  "lts|letter-to-sound trees|$cmu"
  "preprocess|preprocessing dictionary, lists, sentence-boundary and break trees|$poslex $streets"
  "root|default user dictionary and build date|"
)

build_step() {  # step
  if [ "$1" = root ]; then
    "$tool" root "$root" "${sources[@]}" --date "$(date +%F) US English data"
  else
    "$tool" "$1" "$dict" "${sources[@]}" --threads "$jobs"
  fi
}

start=$SECONDS
run_steps data "" "${steps[@]}"
children_cpu cpu
echo "common data in $root/data-common ($((SECONDS - start)) s, CPU $cpu s)"

# Each language goes on with a chain of its own, its data and then its
# voices (the US voices read the common data above); the chains share no
# files and run side by side, so that one chain's single-threaded stretches
# (a data tool's build, a voice's unit search) leave no core idle. Each
# chain's report goes to $root/.logs/<name>.log and shows whole once the
# chain ends; the first chain to fail fails the build, after the others end.
logs=$root/.logs
mkdir -p "$logs"
french() {
  scripts/build_data_cfr.sh "$root" && scripts/build_voices_cfr.sh "$root" &&
    scripts/build_voices_cfr_recorded.sh "$root"
}
us() { scripts/build_voices.sh "$root" --us-only; }
british() { scripts/build_data_bre.sh "$root" && scripts/build_voices_bre.sh "$root"; }
korean() { scripts/build_data_kor.sh "$root" && scripts/build_voices_kor.sh "$root"; }
chain() {  # name
  local start=$SECONDS status=0 cpu
  ("$1") >"$logs/$1.log" 2>&1 || status=$?
  children_cpu cpu
  # In one write, so that the chains' reports do not interleave.
  printf '%s\n== %s data and voices took %d s, CPU %d s (exit %d)\n' "$(cat "$logs/$1.log")" "$1" \
    $((SECONDS - start)) "$cpu" "$status"
  return "$status"
}
start=$SECONDS
pids=()
# The longest first.
for name in french us british korean; do
  chain "$name" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || { echo "build_data: a language's data or voices failed" >&2; exit 1; }
echo "languages' data and voices in $root ($((SECONDS - start)) s)"
