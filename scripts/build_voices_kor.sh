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
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh

root=${1:-build/data}
root=${root%/}
work=build/voices/kor
stamps=$root/.stamps
bin=build/release/tools
jobs=${QX_JOBS:-$(nproc)}
map=tools/data/voices/espeak_kor.tsv
nouns=/usr/share/hunspell/ko.dic

need_commands build_voices_kor "$bin/qx_voicebuild" "$bin/qx_espeak" "$bin/qx_korvoice" iconv python3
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

builders=$(digest tools/qx_voicebuild.cpp tools/qx_espeak.cpp tools/corpus_lines.h tools/voice/* tools/lib/tool_files.h tools/data/voices/kor_* "$map" \
  tools/lib/{voice_writer,wave_file,unit_audio_encoder,unit_index_writer,phone_class_writer,pitch_mark_writer,tree_writer,fixture_voice}.* \
  lang/kor/*.h lang/kor/*.cpp lang/kor/*/* core/unitdb/* scripts/build_voices_kor.sh scripts/lib/common.sh)
common=$(digest "$root"/data-common/dict-kor/*)
sources="espeak-ng $(deb_version espeak-ng) libespeak-ng1 $(deb_version libespeak-ng1) hunspell-ko $(deb_version hunspell-ko)"

# Every syllable takes the stress espeak-ng's Korean places in its own
# reading of the line (espeak_input), so both voices speak with its
# intonation.
stress_voice=ko
text_encoding=CP949
# The keys, espeak-ng voices and pitch ranges of the two voices.
voices=("minho ko 60 250" "yujin ko+f2 100 400")

start=$SECONDS
select_voices "korean voice"
# espeak-ng's renderings of the held-out sentences (tools/data/voices/kor_heldout.txt)
# from our transcription, which the tests measure the voices against.
heldout() {
  awk 'NF { printf "h%03d\t%s\n", ++n, $0 }' tools/data/voices/kor_heldout.txt | iconv -f UTF-8 -t CP949 >"$work/heldout.txt"
  speak_heldout kor
}

if [ ${#todo[@]} -eq 0 ]; then
  heldout
  exit 0
fi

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
espeak_corpus kor "$work/nouns.words" "$step"

build_espeak_voices "korean voice" kor tools/data/voices/kor_level.txt
heldout
echo "korean voices in $root ($((SECONDS - start)) s)"
