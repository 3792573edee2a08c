#!/usr/bin/env bash
# Builds the French common data into the data root (default build/data):
# "data-common/dict-cfr/..." (pronunciation dictionary, word list, break and
# schwa trees) and "data-common/userdict/userdict_cfr.csv".
#
# Words with their part of speech, gender and number come from Debian's
# hunspell-fr-comprehensive (fr.dic and fr.aff), their pronunciations from
# espeak-ng (France French), which reads each word before "papa" (its own
# pronunciation, said before a consonant) and before "ami" (so that its
# liaison consonant shows), and "les" before each word in h to find the
# aspirated ones (what "espeak-ng -v fr -x -q" prints, which
# tools/qx_espeak --text gives without synthesising the audio). The words of
# the CMU Pronouncing Dictionary (npm cmu-pronouncing-dictionary, ISC) that
# espeak-ng's French voice reads as English enter the dictionary with that
# reading, the common English words among the others (Debian wbritish's
# and wamerican's lower-case words: British and American spellings) with the
# CMU dictionary's own unless they are spelled as French words are, and so do
# the English names the French dictionary lacks; a French form takes an English
# reading only when it is one of them. tools/data/cfr/pronunciations.txt
# mends the words espeak-ng reads unusually and adds names it does not know,
# tools/data/cfr/english_pieces.txt the English pieces of program names,
# tools/data/cfr/french_names.txt the names Québec says in French though
# English word lists hold them, tools/data/cfr/name_endings.txt the words
# glued names end with (learnt by scripts/learn_cfr_name_endings.sh);
# tools/qx_cfrdata (build/release) expands the forms, gives every reading
# its Québec affricates and lax vowels and writes the files. Working files
# go to build/cfrdata. The step is skipped when its stamp matches the
# sources and the builders; delete <root>/.stamps/french to build it again.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh

root=${1:-build/data}
root=${root%/}
work=build/cfrdata
stamps=$root/.stamps
tool=build/release/tools/qx_cfrdata
espeak=build/release/tools/qx_espeak
engdata=build/release/tools/qx_engdata
cmu=build/npm/node_modules/cmu-pronouncing-dictionary/index.js
# Debian wbritish and wamerican: their lower-case words are the common
# English words that take the CMU dictionary's reading ("colour" and "color").
british=/usr/share/dict/british-english
american=/usr/share/dict/american-english
common=$work/common_words.txt
jobs=${QX_JOBS:-$(nproc)}
dic=/usr/share/hunspell/fr.dic
aff=/usr/share/hunspell/fr.aff

need_commands build_data_cfr "$tool" "$espeak" "$engdata"
if [ ! -f "$dic" ] || [ ! -f "$aff" ]; then
  echo "build_data_cfr: $dic is missing (Debian hunspell-fr-comprehensive): run scripts/setup.sh first" >&2
  exit 1
fi
if [ ! -f "$british" ] || [ ! -f "$american" ]; then
  echo "build_data_cfr: $british or $american is missing (Debian wbritish, wamerican): run scripts/setup.sh first" >&2
  exit 1
fi
if [ ! -f "$cmu" ]; then
  echo "build_data_cfr: $cmu is missing (npm cmu-pronouncing-dictionary): run scripts/setup.sh first" >&2
  exit 1
fi

builders=$(digest tools/qx_cfrdata.cpp tools/lib/tool_files.h tools/qx_espeak.cpp tools/qx_engdata.cpp tools/lib/eng_data_build.* tools/corpus_lines.h tools/lib/cfr_*.h tools/lib/cfr_*.cpp tools/lib/tree_writer.* tools/lib/hash_db_builder.* \
  tools/data/cfr/* lang/cfr/analysis/phone_set.h lang/cfr/analysis/english_letters.h lang/cfr/analysis/english_shape.h tools/lib/lts_* scripts/build_data_cfr.sh scripts/lib/common.sh)
key="$builders hunspell-fr-comprehensive $(deb_version hunspell-fr-comprehensive) espeak-ng $(deb_version espeak-ng) $(digest "$cmu") wbritish $(deb_version wbritish) wamerican $(deb_version wamerican)"
stamp=$stamps/french
if stamp_matches "$stamp" "$key" && [ -f "$root/data-common/dict-cfr/cfrttsdict" ] && [ -f "$root/data-common/dict-cfr/engletters.tree3" ] &&
  [ -f "$root/data-common/dict-cfr/engshape.txt" ]; then
  echo "[data] French dictionary, word list, trees: built and unchanged"
  exit 0
fi
echo "[data] French dictionary, word list, trees"
start=$SECONDS
mkdir -p "$stamps" "$work"
rm -f "$stamp"

# espeak-ng's transcription of a list, one line in, one line out, in $jobs
# parts at once.
speak() {  # list, sed script for each line, output
  rm -f "$work"/part.*
  sed "$2" "$1" >"$work/lines.txt"
  split -n "l/$jobs" -d -a 3 "$work/lines.txt" "$work/part."
  local part pid pids=()
  for part in "$work"/part.*; do
    "$espeak" --text --voice fr "$part" "$part.out" &
    pids+=($!)
  done
  # A part that fails stops the build rather than leave its words unread.
  for pid in "${pids[@]}"; do wait "$pid"; done
  cat "$work"/part.*.out >"$3"
  rm -f "$work"/part.* "$work/lines.txt"
}

"$tool" words "$dic" "$aff" "$work/words.txt" 2>&1 | sed 's/^qx_cfrdata: /  /'
grep '^[hH]' "$work/words.txt" >"$work/hwords.txt" || true
# Every word before "ami" and before "papa": read alone, espeak-ng stresses
# even the unstressed little words.
speak "$work/words.txt" 's/$/ ami/' "$work/spoken.txt"
speak "$work/words.txt" 's/$/ papa/' "$work/cspoken.txt"
speak "$work/hwords.txt" 's/^/les /' "$work/hspoken.txt"
# The English dictionary's words of letters, each before "papa".
"$engdata" headwords "$work/cmu_headwords.txt" --cmu "$cmu"
grep -E "^[a-z][a-z'-]*[a-z]$" "$work/cmu_headwords.txt" >"$work/english.txt" || true
speak "$work/english.txt" 's/$/ papa/' "$work/espoken.txt"
cat "$british" "$american" >"$common"
"$tool" build "$root" "$dic" "$aff" "$work/words.txt" "$work/spoken.txt" "$work/cspoken.txt" "$work/hwords.txt" \
  "$work/hspoken.txt" "$work/english.txt" "$work/espoken.txt" tools/data/cfr "$cmu" "$common" 2>&1 | sed 's/^qx_cfrdata: /  /'
# The English letter trees of the words no dictionary holds, and the table
# of letter groups that tells the English-shaped ones.
"$tool" letters "$root" "$cmu" "$work/words.txt" "$work/english.txt" 2>&1 | sed 's/^qx_cfrdata: /  /'
echo "$key" >"$stamp"
echo "  done in $((SECONDS - start)) s"
