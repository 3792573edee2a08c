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
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh

root=${1:-build/data}
root=${root%/}
work=build/voices/bre
stamps=$root/.stamps
bin=build/release/tools
jobs=${QX_JOBS:-$(nproc)}
map=tools/data/voices/espeak_bre.tsv
lexicon=/usr/share/festival/dicts/wsj.wp39.poslexR
sentences=${QX_BRE_SENTENCES:-520}

need_commands build_voices_bre "$bin/qx_voicebuild" "$bin/qx_espeak"
if [ ! -f "$root/db_build.date" ] || [ ! -d "$root/data-common/dict-bre" ]; then
  echo "build_voices_bre: no British common data in $root: run scripts/build_data.sh first" >&2
  exit 1
fi
mkdir -p "$stamps" "$work"

builders=$(digest tools/qx_voicebuild.cpp tools/qx_espeak.cpp tools/corpus_lines.h tools/voice/* tools/lib/tool_files.h tools/data/voices/us_sentences.txt \
  tools/data/voices/bre_heldout.txt tools/data/voices/level_eng.txt "$map" \
  tools/lib/{voice_writer,wave_file,unit_audio_encoder,unit_index_writer,phone_class_writer,pitch_mark_writer,tree_writer,fixture_voice}.* \
  lang/bre/*.h lang/bre/*.cpp lang/common/* lang/eng/*.h lang/eng/*.cpp lang/eng/*/* core/prosody/* core/unitdb/* \
  scripts/build_voices_bre.sh scripts/lib/common.sh)
common=$(digest "$stamps"/bre_* 2>/dev/null)
sources="espeak-ng $(deb_version espeak-ng) libespeak-ng1 $(deb_version libespeak-ng1) festlex-poslex $(deb_version festlex-poslex) $sentences"

# The keys (lang/bre's voice table), espeak-ng voices and pitch ranges.
voices=("harriet en-gb-x-rp+f3 100 400" "oliver en-gb-x-rp 60 200")

start=$SECONDS
select_voices "british voice"

heldout() {
  awk 'NF { printf "h%03d\t%s\n", ++n, $0 }' tools/data/voices/bre_heldout.txt >"$work/heldout.txt"
  speak_heldout bre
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
espeak_corpus bre "$work/candidates.words" "$step"

build_espeak_voices "british voice" bre tools/data/voices/level_eng.txt
heldout
echo "british voices in $root ($((SECONDS - start)) s)"
