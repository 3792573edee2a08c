#!/usr/bin/env bash
# Builds two Korean voices into the data root (default build/data) from
# espeak-ng's Korean speech (scripts/build_voices.sh runs this script):
#
#   data-minho   espeak-ng "ko"
#   data-yujin   espeak-ng "ko+f2"
#
# The corpus is ours: the sentences of tools/data/voices/kor_sentences.txt
# and carrier lines of Korean nouns (Debian hunspell-ko's ko.dic) for the
# phone pairs the sentences miss. The Korean front end transcribes every
# line; espeak-ng speaks that transcription (phoneme input, the mnemonics of
# tools/data/voices/espeak_kor.tsv), so its labels are our phones one for
# one; tools/qx_voicebuild builds the voices with the Korean class keys.
# Without the Korean common data in the root, the fixture Korean common data
# (tools/qx_korvoice) is put in its place so that the pipeline runs; the
# voices are built again once the real data is there (their stamp holds it).
set -euo pipefail
cd "$(dirname "$0")/.."

root=${1:-build/data}
root=${root%/}
work=build/voices/kor
stamps=$root/.stamps
bin=build/release/tools
jobs=${QX_JOBS:-$(nproc)}
map=tools/data/voices/espeak_kor.tsv
nouns=/usr/share/hunspell/ko.dic

for needed in "$bin/qx_voicebuild" "$bin/qx_espeak" "$bin/qx_korvoice" iconv python3; do
  if ! command -v "$needed" >/dev/null 2>&1; then
    echo "build_voices_kor: $needed is missing: run scripts/setup.sh first" >&2
    exit 1
  fi
done
if [ ! -f "$root/db_build.date" ]; then
  echo "build_voices_kor: no common data in $root: run scripts/build_data.sh first" >&2
  exit 1
fi
mkdir -p "$stamps" "$work"
if [ ! -d "$root/data-common/dict-kor" ]; then
  echo "build_voices_kor: no Korean common data in $root: using the fixture data"
  rm -rf "$work/fixture"
  "$bin/qx_korvoice" "$work/fixture" fixture 60 >/dev/null
  cp -r "$work/fixture/data-common/dict-kor" "$root/data-common/dict-kor"
fi

deb_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo none; }
builders=$(cat tools/qx_voicebuild.cpp tools/qx_espeak.cpp tools/voice/* tools/data/voices/kor_* "$map" \
  tools/lib/{voice_writer,wave_file,unit_audio_encoder,unit_index_writer,phone_class_writer,pitch_mark_writer,tree_writer,fixture_voice}.* \
  lang/kor/*.h lang/kor/*.cpp lang/kor/*/* core/unitdb/* scripts/build_voices_kor.sh | sha256sum | cut -c1-16)
common=$(cat "$root"/data-common/dict-kor/* | sha256sum | cut -c1-16)
sources="espeak-ng $(deb_version espeak-ng) libespeak-ng1 $(deb_version libespeak-ng1) hunspell-ko $(deb_version hunspell-ko)"

# The keys, espeak-ng voices and pitch ranges of the two voices.
voices=("minho ko 60 250" "yujin ko+f2 100 400")

start=$SECONDS
todo=()
for v in "${voices[@]}"; do
  read -r key _ _ _ <<<"$v"
  stamp="$builders $common $sources $v"
  if [ -f "$stamps/voice-$key" ] && [ "$(cat "$stamps/voice-$key")" = "$stamp" ] &&
    [ -f "$root/data-$key/M16/dblist.idx" ]; then
    echo "[korean voice] $key: built and unchanged"
  else
    todo+=("$v")
  fi
done
[ ${#todo[@]} -eq 0 ] && exit 0

# The corpus, transcribed once for both voices (the engine reads CP949).
step=$SECONDS
awk 'NF { printf "s%03d\t%s\n", ++n, $0 }' tools/data/voices/kor_sentences.txt | iconv -f UTF-8 -t CP949 >"$work/sentences.txt"
"$bin/qx_voicebuild" --language kor words "$root" "$work/sentences.txt" >"$work/sentences.words"
python3 -c '
import re, sys, unicodedata
words = set()
for line in open(sys.argv[1], encoding="utf-8"):
    m = re.fullmatch(r"([\uac00-\ud7a3]{2,4})/(10|25)", unicodedata.normalize("NFC", line.strip()))
    if m:
        words.add(m.group(1))
for w in sorted(words):
    print(w + "\t" + w)
' "$nouns" | iconv -f UTF-8 -t CP949 >"$work/nouns.txt"
"$bin/qx_voicebuild" --language kor words "$root" "$work/nouns.txt" >"$work/nouns.words" 2>/dev/null
"$bin/qx_voicebuild" --language kor carrier-words "$map" "$work/nouns.words" "$work/sentences.words" \
  2>"$work/carriers.log" | awk 'NF { printf "c%03d\t%s\n", ++n, $0 }' >"$work/carriers.txt"
echo "  $(sed 's/^qx_voicebuild: //' "$work/carriers.log")"
"$bin/qx_voicebuild" --language kor words "$root" "$work/carriers.txt" >"$work/carriers.words"
cat "$work/sentences.txt" "$work/carriers.txt" >"$work/lines.txt"
cat "$work/sentences.words" "$work/carriers.words" >"$work/lines.words"
"$bin/qx_voicebuild" espeak-input "$map" "$work/lines.words" >"$work/phonemes.txt"
echo "  corpus: $(wc -l <"$work/sentences.txt") sentences, $(wc -l <"$work/carriers.txt") carrier lines ($((SECONDS - step)) s)"

for v in "${todo[@]}"; do
  read -r key voice low high <<<"$v"
  stamp="$builders $common $sources $v"
  echo "[korean voice] $key: espeak-ng $voice"
  step=$SECONDS
  rm -f "$stamps/voice-$key"
  rm -rf "$work/$key"
  "$bin/qx_espeak" --voice "$voice" --jobs "$jobs" "$work/phonemes.txt" "$work/$key"
  "$bin/qx_voicebuild" --language kor build "$root" "$key" "$work/lines.txt" "$work/$key" --espeak "$map" \
    --f0 "$low" "$high" --jobs "$jobs" 2>&1 | grep -v '%$' | sed 's/^/  /'
  echo "$stamp" >"$stamps/voice-$key"
  echo "  done in $((SECONDS - step)) s"
done
echo "korean voices in $root ($((SECONDS - start)) s)"
