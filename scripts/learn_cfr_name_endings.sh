#!/usr/bin/env bash
# Learns the words both languages hold that the glued names of commands,
# manual pages and packages end with as English pieces ("date" of
# "ntpdate", "trace" of "strace") from this machine's names, and writes them
# to tools/data/cfr/name_endings.txt, the list the French data build reads.
# The names are those of /usr/bin and /usr/sbin, of the manual pages in
# /usr/share/man, of dpkg's installed packages and, where apt holds the
# archive's lists, of all Debian's packages (apt-cache pkgnames): another
# machine, or the archive a month later, gives other names, which is why the
# list is learnt here once and committed rather than at every data build.
# The words are cut by the French dictionary's words, so the working files
# of a French data build (build/cfrdata) must be there: run
# scripts/build_data_cfr.sh first. Read the difference of the list before
# committing it, then build the French data again.
set -euo pipefail
cd "$(dirname "$0")/.."

work=build/cfrdata
tool=build/release/tools/qx_cfrdata
cmu=build/npm/node_modules/cmu-pronouncing-dictionary/index.js
dic=/usr/share/hunspell/fr.dic
aff=/usr/share/hunspell/fr.aff
out=tools/data/cfr/name_endings.txt

if [ ! -x "$tool" ]; then
  echo "learn_cfr_name_endings: $tool is missing: build build/release first" >&2
  exit 1
fi
for file in words.txt spoken.txt cspoken.txt hwords.txt hspoken.txt english.txt espoken.txt common_words.txt; do
  if [ ! -f "$work/$file" ]; then
    echo "learn_cfr_name_endings: $work/$file is missing: run scripts/build_data_cfr.sh first" >&2
    exit 1
  fi
done

names=$work/unix_names.txt
{
  ls /usr/bin /usr/sbin 2>/dev/null || true
  find /usr/share/man -type f 2>/dev/null | sed 's#.*/##; s/\.gz$//; s/\.[0-9][a-z0-9]*$//' || true
  dpkg-query -W -f '${Package}\n' 2>/dev/null || true
  apt-cache pkgnames 2>/dev/null || true
} | LC_ALL=C sort -u >"$names"

"$tool" endings "$out" "$dic" "$aff" "$work/words.txt" "$work/spoken.txt" "$work/cspoken.txt" "$work/hwords.txt" \
  "$work/hspoken.txt" "$work/english.txt" "$work/espoken.txt" tools/data/cfr "$cmu" "$work/common_words.txt" "$names" \
  2>&1 | sed 's/^qx_cfrdata: /  /'
echo "learn_cfr_name_endings: wrote $out; rebuild the French data (rm -f build/data/.stamps/french; scripts/build_data_cfr.sh)"
