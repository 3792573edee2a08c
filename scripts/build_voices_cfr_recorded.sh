#!/usr/bin/env bash
# Builds the Canadian French voice "genevieve" into the data root (default
# build/data) from recorded speech, after the French common data
# (scripts/build_data_cfr.sh):
#
#   the prompts of asterisk-core-sounds-fr-wav (one female speaker, 8 kHz,
#   resampled to 16 kHz) and their transcripts from asterisk-core-sounds-fr
#   are transcribed by the French front end and aligned phone by phone with
#   tools/qx_align, whose phone models are trained on the prompts
#   themselves; the alignment's agreement with the boundaries placed by
#   inspection in tools/data/voices/cfr_prompt_boundaries.tsv is printed, and
#   tools/qx_voicebuild builds the voice from it.
#
# Working files go to build/voices/genevieve (the alignment is labels.txt).
# The voice is skipped when its stamp matches its sources, the builders and
# the French common data; delete <root>/.stamps/voice-genevieve to build it
# again.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh
# shellcheck source=scripts/lib/french_voices.sh
source scripts/lib/french_voices.sh

root=${1:-build/data}
root=${root%/}
key=genevieve
work=build/voices/$key
stamps=$root/.stamps
bin=build/release/tools
jobs=${QX_JOBS:-$(nproc)}
prompt_list=/usr/share/doc/asterisk-core-sounds-fr/core-sounds-fr.txt.gz
prompts=/usr/share/asterisk/sounds/fr_CA_f_June
reference=tools/data/voices/cfr_prompt_boundaries.tsv

need_commands build_voices_cfr_recorded "$bin/qx_voicebuild" "$bin/qx_align" sox iconv
need_french_data build_voices_cfr_recorded
if [ ! -f "$prompt_list" ] || [ ! -d "$prompts" ]; then
  echo "build_voices_cfr_recorded: asterisk-core-sounds-fr and asterisk-core-sounds-fr-wav are not installed" >&2
  exit 1
fi

builders=$(digest tools/qx_voicebuild.cpp tools/qx_align.cpp tools/voice/* tools/lib/tool_files.h tools/data/voices/fr_level.txt "$reference" \
  lang/common/* lang/cfr/*.h \
  lang/cfr/*.cpp lang/cfr/*/* core/prosody/* core/unitdb/* scripts/build_voices_cfr_recorded.sh scripts/lib/common.sh \
  scripts/lib/french_voices.sh)
stamp="$builders $(digest "$stamps/french" 2>/dev/null) asterisk-core-sounds-fr-wav $(deb_version asterisk-core-sounds-fr-wav) asterisk-core-sounds-fr $(deb_version asterisk-core-sounds-fr) sox $(deb_version sox)"
if voice_current "$key" "$stamp"; then
  echo "[voice] $key: recorded Canadian French prompts: built and unchanged"
  exit 0
fi
echo "[voice] $key: recorded Canadian French prompts"
start=$SECONDS
rm -f "$stamps/voice-$key"
rm -rf "$work"
mkdir -p "$work/audio" "$stamps"

# The prompts (Windows-1252 for the front end), their recordings at 16 kHz
# and their phones.
zcat "$prompt_list" >"$work/transcripts.txt"
"$bin/qx_align" prompts "$work/transcripts.txt" "$prompts" >"$work/prompts.tsv" 2>"$work/prompts.log"
cut -f1,3 "$work/prompts.tsv" | iconv -c -f UTF-8 -t WINDOWS-1252 >"$work/lines.txt"
echo "  resampling $(wc -l <"$work/lines.txt") prompts to 16 kHz"
# sox dithers its 16-bit output with a seed of its own at each run; -R
# fixes the seed, so the voice built is the same at every build.
cut -f1,2 "$work/prompts.tsv" | tr '\t' '\n' | xargs -d '\n' -n 2 -P "$jobs" \
  bash -c 'sox -R -V1 "$0/$3.wav" -r 16000 -b 16 -e signed-integer "$1/$2.wav"' "$prompts" "$work/audio"
"$bin/qx_voicebuild" --language cfr words "$root" "$work/lines.txt" >"$work/phones.txt"

echo "  aligning phones"
# The Québec variants of a phone (the affricates TS and DZ, the lax IH, YH
# and UH, the long vowels) share its models while the aligner trains on the
# prompts, which hold too few of each for models of their own; the labels
# then take back the transcription's names.
base_phones "$work/phones.txt" >"$work/phones_shared.txt"
"$bin/qx_align" train "$work/phones_shared.txt" "$work/audio" "$work/shared_labels.txt" --jobs "$jobs" \
  2>"$work/align.log" | sed 's/^/  /'
python3 - "$work/phones.txt" "$work/shared_labels.txt" "$work/labels.txt" <<'PY'
import sys
phones = {}
for line in open(sys.argv[1], encoding="latin-1"):
    ident, _, text = line.rstrip("\n").partition("\t")
    phones[ident] = [p for p in text.split() if p != "|"]
taken = {}
with open(sys.argv[3], "w", encoding="latin-1") as out:
    for line in open(sys.argv[2], encoding="latin-1"):
        fields = line.rstrip("\n").split("\t")
        if len(fields) == 4 and fields[3] != "pau":
            k = taken.get(fields[0], 0)
            taken[fields[0]] = k + 1
            fields[3] = phones[fields[0]][k]
        out.write("\t".join(fields) + "\n")
PY
echo "  agreement with the inspected prompts: $("$bin/qx_align" agreement "$reference" "$work/labels.txt")"

# The speaker's pitch reaches 400 Hz and the syllables of most prompts pass
# 255 Hz, where the one-byte pitch codes and contour points would all meet:
# both count steps of 1/0.64 Hz, so that pitches up to 398 Hz keep apart.
"$bin/qx_voicebuild" --language cfr build "$root" $key "$work/lines.txt" "$work/audio" --labels "$work/labels.txt" \
  --f0 120 400 --pitch-scale 0.64 --max-frequency 3800 --level-texts tools/data/voices/fr_level.txt \
  --jobs "$jobs" 2>&1 | grep -v '%$' | sed 's/^/  /'
echo "$stamp" >"$stamps/voice-$key"
echo "  done in $((SECONDS - start)) s"
