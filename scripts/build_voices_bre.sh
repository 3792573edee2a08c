#!/usr/bin/env bash
# Builds the two British English voices into the data root (default
# build/data) from espeak-ng's Received Pronunciation speech
# (scripts/build_voices.sh runs this script):
#
#   data-harriet   espeak-ng "en-gb-x-rp+f3"
#   data-oliver    espeak-ng "en-gb-x-rp"
#
# The corpus is ours: the US sentences of tools/data/voices/us_sentences.txt
# (up to $QX_BRE_SENTENCES of them) and carrier lines of Festival's
# part-of-speech lexicon words for the phone pairs the sentences miss. The
# British front end transcribes every line; espeak-ng speaks that
# transcription (phoneme input, the mnemonics of
# tools/data/voices/espeak_bre.tsv), so its labels are our phones one for
# one; tools/qx_voicebuild builds the voices with the British class keys.
# espeak-ng's renderings of the held-out sentences
# (tools/data/voices/bre_heldout.txt) from our transcription go to
# build/voices/bre/heldout-<key> for the tests. A voice whose stamp matches
# its sources, the builders and the British common data is skipped; delete
# <root>/.stamps/voice-<key> to build it again.
set -euo pipefail
cd "$(dirname "$0")/.."

root=${1:-build/data}
root=${root%/}
work=build/voices/bre
stamps=$root/.stamps
bin=build/release/tools
jobs=${QX_JOBS:-$(nproc)}
map=tools/data/voices/espeak_bre.tsv
lexicon=/usr/share/festival/dicts/wsj.wp39.poslexR
sentences=${QX_BRE_SENTENCES:-520}

for needed in "$bin/qx_voicebuild" "$bin/qx_espeak"; do
  if ! command -v "$needed" >/dev/null 2>&1; then
    echo "build_voices_bre: $needed is missing: run scripts/setup.sh first" >&2
    exit 1
  fi
done
if [ ! -f "$root/db_build.date" ] || [ ! -d "$root/data-common/dict-bre" ]; then
  echo "build_voices_bre: no British common data in $root: run scripts/build_data.sh first" >&2
  exit 1
fi
mkdir -p "$stamps" "$work"

deb_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo none; }
builders=$(cat tools/qx_voicebuild.cpp tools/qx_espeak.cpp tools/voice/* tools/data/voices/us_sentences.txt \
  tools/data/voices/bre_heldout.txt "$map" \
  tools/lib/{voice_writer,wave_file,unit_audio_encoder,unit_index_writer,phone_class_writer,pitch_mark_writer,tree_writer,fixture_voice}.* \
  lang/bre/*.h lang/bre/*.cpp lang/eng/*.h lang/eng/*.cpp lang/eng/*/* core/prosody/* core/unitdb/* \
  scripts/build_voices_bre.sh | sha256sum | cut -c1-16)
common=$(cat "$stamps"/bre_* 2>/dev/null | sha256sum | cut -c1-16)
sources="espeak-ng $(deb_version espeak-ng) libespeak-ng1 $(deb_version libespeak-ng1) festlex-poslex $(deb_version festlex-poslex) $sentences"

# The keys (lang/bre's voice table), espeak-ng voices and pitch ranges.
voices=("harriet en-gb-x-rp+f3 100 400" "oliver en-gb-x-rp 60 200")

start=$SECONDS
todo=()
for v in "${voices[@]}"; do
  read -r key _ _ _ <<<"$v"
  stamp="$builders $common $sources $v"
  if [ -f "$stamps/voice-$key" ] && [ "$(cat "$stamps/voice-$key")" = "$stamp" ] &&
    [ -f "$root/data-$key/M16/dblist.idx" ]; then
    echo "[british voice] $key: built and unchanged"
  else
    todo+=("$v")
  fi
done

heldout() {
  awk 'NF { printf "h%03d\t%s\n", ++n, $0 }' tools/data/voices/bre_heldout.txt >"$work/heldout.txt"
  "$bin/qx_voicebuild" --language bre words "$root" "$work/heldout.txt" >"$work/heldout.words"
  "$bin/qx_voicebuild" --language bre espeak-input "$map" "$work/heldout.words" >"$work/heldout.phonemes"
  for v in "${voices[@]}"; do
    read -r key voice _ _ <<<"$v"
    rm -rf "$work/heldout-$key"
    "$bin/qx_espeak" --voice "$voice" --jobs "$jobs" "$work/heldout.phonemes" "$work/heldout-$key"
  done
}

if [ ${#todo[@]} -eq 0 ]; then
  heldout
  exit 0
fi

# The corpus, transcribed once for both voices.
step=$SECONDS
awk -v most="$sentences" 'NF && n < most { printf "s%03d\t%s\n", ++n, $0 }' tools/data/voices/us_sentences.txt \
  >"$work/sentences.txt"
"$bin/qx_voicebuild" --language bre words "$root" "$work/sentences.txt" >"$work/sentences.words"
# Carrier words: every sixth plain lower-case word of the lexicon.
sed -n 's/^("\([a-z]\{3,10\}\)" .*/\1/p' "$lexicon" | awk 'NR % 6 == 0 { print $0 "\t" $0 }' >"$work/candidates.txt"
"$bin/qx_voicebuild" --language bre words "$root" "$work/candidates.txt" >"$work/candidates.words" 2>/dev/null
"$bin/qx_voicebuild" --language bre carrier-words "$map" "$work/candidates.words" "$work/sentences.words" \
  2>"$work/carriers.log" | awk 'NF { printf "c%03d\t%s\n", ++n, $0 }' >"$work/carriers.txt"
echo "  $(sed 's/^qx_voicebuild: //' "$work/carriers.log")"
"$bin/qx_voicebuild" --language bre words "$root" "$work/carriers.txt" >"$work/carriers.words"
cat "$work/sentences.txt" "$work/carriers.txt" >"$work/lines.txt"
cat "$work/sentences.words" "$work/carriers.words" >"$work/lines.words"
"$bin/qx_voicebuild" --language bre espeak-input "$map" "$work/lines.words" >"$work/phonemes.txt"
echo "  corpus: $(wc -l <"$work/sentences.txt") sentences, $(wc -l <"$work/carriers.txt") carrier lines ($((SECONDS - step)) s)"

for v in "${todo[@]}"; do
  read -r key voice low high <<<"$v"
  stamp="$builders $common $sources $v"
  echo "[british voice] $key: espeak-ng $voice"
  step=$SECONDS
  rm -f "$stamps/voice-$key"
  rm -rf "$work/$key"
  "$bin/qx_espeak" --voice "$voice" --jobs "$jobs" "$work/phonemes.txt" "$work/$key"
  "$bin/qx_voicebuild" --language bre build "$root" "$key" "$work/lines.txt" "$work/$key" --espeak "$map" \
    --f0 "$low" "$high" --jobs "$jobs" 2>&1 | grep -v '%$' | sed 's/^/  /'
  echo "$stamp" >"$stamps/voice-$key"
  echo "  done in $((SECONDS - step)) s"
done
heldout
echo "british voices in $root ($((SECONDS - start)) s)"
