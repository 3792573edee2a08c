#!/usr/bin/env bash
# Builds the Korean common data into <root>/data-common/dict-kor (root
# default build/data; scripts/build_data.sh runs this script):
#
#   the tagger dictionary       stems of Debian hunspell-ko ("ko.dic") with
#                               the endings, particles and frequent words of
#                               tools/data/kor/morphemes.txt, and readings and
#                               compound cuts derived from its words, the
#                               Hanja words of Debian libhangul-data and
#                               tools/data/kor/readings.txt
#   the preprocessing dictionary the items of tools/data/kor/preprocess.txt,
#                               the readings of the words of npm
#                               cmu-pronouncing-dictionary (Debian wbritish
#                               telling its common words from names) and the
#                               Hanja words of Debian libhangul-data ("hanja.txt")
#   the break-index tree        the hand-made tools/data/kor/break_tree.txt
#   the default user dictionary  tools/data/kor/userdict_kor.csv in CP949, as
#                               <root>/data-common/userdict/userdict_kor.csv
#
# and, for the Korean voice builders, the hand-made prosody trees of
# tools/data/kor/prosody_trees.txt as a voice's tree folder in
# <root>/kor-prosody (duration/*.tree3, pitch/*.tree3).
#
# Needs tools/qx_kordata of the optimised build (build/release). The steps
# run side by side; a step whose stamp matches its sources' versions and the
# builders' own sources is skipped (delete <root>/.stamps/kor-* to build it
# again).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh

root=${1:-build/data}
root=${root%/}
dict=$root/data-common/dict-kor
stamps=$root/.stamps
tool=build/release/tools/qx_kordata
hunspell=/usr/share/hunspell/ko.dic
hanja=/usr/share/libhangul/hanja/hanja.txt
npm_modules=build/npm/node_modules
cmu=$npm_modules/cmu-pronouncing-dictionary/index.js
# Debian wbritish: its words in small letters are the common English words,
# told from names in the English readings.
common=/usr/share/dict/british-english

need_tool build_data_kor "$tool"
for source in "$hunspell" "$hanja" "$cmu" "$common"; do
  if [ ! -f "$source" ]; then
    echo "build_data_kor: $source is missing: run scripts/setup.sh first" >&2
    exit 1
  fi
done
mkdir -p "$dict" "$stamps"

# The builders: the data tool, the writers it uses, the Korean analyser's
# codes and tables it converts through, the hand-written lists and the scripts.
builders=$(digest tools/qx_kordata.cpp tools/lib/tool_files.h tools/lib/kor_*.h tools/lib/kor_*.cpp tools/lib/hash_db_builder.* \
  tools/lib/eng_sources.* lang/common/phone_set.h lang/kor/preprocess/eng_letter_sound.* \
  tools/lib/tree_writer.* tools/data/kor/* lang/kor/analysis/hangul_code* lang/kor/analysis/tagger_dict.* \
  lang/kor/prosody_trees.* \
  lang/kor/preprocess/hangul_codes.* lang/kor/preprocess/hanja_readings.cpp scripts/build_data_kor.sh \
  scripts/lib/common.sh)

steps=(
  "dict|Korean tagger dictionary|hunspell-ko $(deb_version hunspell-ko) libhangul-data $(deb_version libhangul-data)|--hunspell $hunspell --hanja $hanja|$dict"
  "prep|Korean preprocessing dictionary|libhangul-data $(deb_version libhangul-data) cmu-pronouncing-dictionary $(npm_version cmu-pronouncing-dictionary) wbritish $(deb_version wbritish)|--hanja $hanja --cmu $cmu --common $common|$dict"
  "break|Korean break-index tree|||$dict"
  "prosody|Korean voices' prosody trees|||$root/kor-prosody"
  "userdict|Korean default user dictionary|||$root/data-common/userdict"
)

start=$SECONDS
pids=()
names=()
for entry in "${steps[@]}"; do
  IFS='|' read -r step what inputs options folder <<<"$entry"
  key="$builders $inputs"
  stamp=$stamps/kor-$step
  if stamp_matches "$stamp" "$key"; then
    echo "[kor data] $what: built and unchanged"
    continue
  fi
  echo "[kor data] $what"
  rm -f "$stamp"
  # shellcheck disable=SC2086 # the options are words
  ( "$tool" "$step" "$folder" $options --hand tools/data/kor && echo "$key" >"$stamp" ) &
  pids+=($!)
  names+=("$what")
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "build_data_kor: ${names[$i]} failed" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "Korean common data in $dict ($((SECONDS - start)) s)"
