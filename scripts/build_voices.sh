#!/usr/bin/env bash
# Builds the two US English voices into the data root (default build/data),
# after the common data (scripts/build_data.sh runs this script):
#
#   data-brian   from flite's kal16 diphone voice: the sentences of
#                tools/data/voices/us_sentences.txt and carrier lines of
#                dictionary words for the phone pairs they miss, rendered
#                with flite's kal16 voice (tools/qx_flite: what
#                "flite -voice kal16 -psdur" writes, in one process), whose
#                phone timings label them;
#   data-emily   from the recorded prompts of asterisk-core-sounds-en-g722
#                (one speaker, 16 kHz, G.722 wideband; the prompts whose
#                8 kHz copies asterisk-core-sounds-en-wav holds), aligned
#                phone by phone to the front end's pronunciations of their
#                transcripts with pocketsphinx (a phone grammar per prompt).
#
# tools/qx_voicebuild (build/release) labels the recordings with the engine's
# own front end and writes every voice file. Working files go to
# build/voices. A voice whose stamp matches its sources, the builders and the
# common data is skipped; delete its stamp (<root>/.stamps/voice-<key>) or
# the voice folder to build it again.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh

root=${1:-build/data}
root=${root%/}
work=build/voices
stamps=$root/.stamps
tool=build/release/tools/qx_voicebuild
flite_tool=build/release/tools/qx_flite
jobs=${QX_JOBS:-$(nproc)}
lexicon=/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict
word_list=/usr/share/festival/dicts/wsj.wp39.poslexR
model=/usr/share/pocketsphinx/model/en-us/en-us
prompt_list=/usr/share/doc/asterisk-core-sounds-en/core-sounds-en.txt.gz
prompts=/usr/share/asterisk/sounds/en_US_f_Allison

need_commands build_voices "$tool" "$flite_tool" flite pocketsphinx_batch
if [ ! -f "$root/db_build.date" ] || [ ! -d "$root/data-common" ]; then
  echo "build_voices: no common data in $root: run scripts/build_data.sh first" >&2
  exit 1
fi
mkdir -p "$stamps" "$work"

# What a voice depends on besides its sources: the builders, the front end
# that labels the recordings, and the common data it reads.
builders=$(digest tools/qx_voicebuild.cpp tools/qx_flite.cpp tools/corpus_lines.h tools/voice/* tools/lib/tool_files.h tools/data/voices/* \
  tools/lib/{voice_writer,wave_file,unit_audio_encoder,unit_index_writer,phone_class_writer,pitch_mark_writer,tree_writer}.* \
  lang/common/* lang/eng/*.h lang/eng/*.cpp lang/eng/*/* core/prosody/* core/unitdb/* scripts/build_voices.sh scripts/lib/common.sh)
common=$(digest "$stamps"/lexicon "$stamps"/lts "$stamps"/preprocess 2>/dev/null)

# Skips a voice whose stamp matches; else prints its heading.
fresh() {  # key, stamp text, number, heading
  if voice_current "$1" "$2"; then
    echo "[voice $3/2] $4: built and unchanged"
    return 0
  fi
  echo "[voice $3/2] $4"
  rm -f "$stamps/voice-$1"
  return 1
}

start=$SECONDS

# ---------------------------------------------------------------------------
# Voice 1: flite's kal16.
key=brian
stamp="$builders $common flite $(deb_version flite) pocketsphinx-en-us $(deb_version pocketsphinx-en-us) festlex-poslex $(deb_version festlex-poslex)"
if ! fresh $key "$stamp" 1 "$key: flite kal16 diphone speech"; then
  step=$SECONDS
  dir=$work/$key
  rm -rf "$dir"
  mkdir -p "$dir/audio"
  awk 'NF { printf "s%03d\t%s\n", ++n, $0 }' tools/data/voices/us_sentences.txt >"$dir/sentences.txt"
  echo "  rendering $(wc -l <"$dir/sentences.txt") sentences"
  "$flite_tool" --jobs "$jobs" "$dir/sentences.txt" "$dir/audio"
  # The phone pairs kal16 cannot make: flite names them when asked for a
  # walk through all pairs.
  flite -voice kal16 -p "$("$tool" walk)" -o /dev/null 2>"$dir/unmakeable.txt" >/dev/null || true
  "$tool" carriers "$lexicon" "$dir/unmakeable.txt" "$dir/audio" --words "$word_list" 2>"$dir/carriers.log" |
    awk 'NF { printf "c%03d\t%s\n", ++n, $0 }' >"$dir/carriers.txt"
  echo "  $(cat "$dir/carriers.log" | sed 's/^qx_voicebuild: //')"
  echo "  rendering $(wc -l <"$dir/carriers.txt") carrier lines"
  "$flite_tool" --jobs "$jobs" "$dir/carriers.txt" "$dir/audio"
  cat "$dir/sentences.txt" "$dir/carriers.txt" >"$dir/lines.txt"
  "$tool" build "$root" $key "$dir/lines.txt" "$dir/audio" --flite --f0 60 200 \
    --level-texts tools/data/voices/level_eng.txt --jobs "$jobs" 2>&1 |
    grep -v '%$' | sed 's/^/  /'
  echo "$stamp" >"$stamps/voice-$key"
  echo "  done in $((SECONDS - step)) s"
fi

# ---------------------------------------------------------------------------
# Voice 2: the recorded asterisk prompts.
key=emily
stamp="$builders $common asterisk-core-sounds-en-wav $(deb_version asterisk-core-sounds-en-wav) asterisk-core-sounds-en-g722 $(deb_version asterisk-core-sounds-en-g722) asterisk-core-sounds-en $(deb_version asterisk-core-sounds-en) pocketsphinx $(deb_version pocketsphinx) pocketsphinx-en-us $(deb_version pocketsphinx-en-us)"
if ! fresh $key "$stamp" 2 "$key: recorded asterisk prompts"; then
  step=$SECONDS
  dir=$work/$key
  rm -rf "$dir"
  mkdir -p "$dir/audio"
  zcat "$prompt_list" >"$dir/transcripts.txt"
  "$tool" prompts "$dir/transcripts.txt" "$prompts" >"$dir/prompts.tsv" 2>"$dir/prompts.log"
  cut -f1,3 "$dir/prompts.tsv" >"$dir/lines.txt"
  # The same prompts in their wideband form: G.722 at 16 kHz, which keeps
  # the band above 4 kHz that the 8 kHz copies lose (the fricatives, the
  # bursts).
  echo "  decoding $(wc -l <"$dir/lines.txt") wideband prompts"
  cut -f1,2 "$dir/prompts.tsv" | tr '\t' '\n' | xargs -d '\n' -n 2 -P "$jobs" \
    bash -c '"$0" g722 "$1/$4.g722" "$2/$3.wav"' "$tool" "$prompts" "$dir/audio"
  "$tool" grammar "$root" "$dir/lines.txt" "$dir/grammar" 2>&1 | sed 's/^qx_voicebuild: /  /'
  echo "  aligning phones with pocketsphinx"
  count=$(wc -l <"$dir/grammar/ctl")
  share=$(((count + jobs - 1) / jobs))
  for ((k = 0; k < jobs; k++)); do
    pocketsphinx_batch -hmm "$model" -dict "$dir/grammar/phones.dict" -ctl "$dir/grammar/ctl" \
      -fsgctl "$dir/grammar/fsgctl" -ctloffset $((k * share)) -ctlcount "$share" -cepdir "$dir/audio" \
      -cepext .wav -adcin yes -adchdr 44 -fsgusefiller no -bestpath no -beam 1e-80 -pbeam 1e-80 -wbeam 1e-60 \
      -hypseg "$dir/segments.$k" \
      >"$dir/pocketsphinx.$k.log" 2>&1 &
  done
  wait
  cat "$dir"/segments.* >"$dir/segments.txt"
  "$tool" build "$root" $key "$dir/lines.txt" "$dir/audio" --hypseg "$dir/segments.txt" --f0 120 400 \
    --level-texts tools/data/voices/level_eng.txt --jobs "$jobs" 2>&1 | grep -v '%$' |
    sed 's/^/  /'
  echo "$stamp" >"$stamps/voice-$key"
  echo "  done in $((SECONDS - step)) s"
fi

echo "voices in $root ($((SECONDS - start)) s)"
# scripts/build_data.sh builds the other languages' voices beside these.
[ "${2:-}" = --us-only ] && exit 0

# The Korean voices, from espeak-ng's Korean speech.
scripts/build_voices_kor.sh "$root"
# The French voice, from espeak-ng's French speech.
scripts/build_voices_cfr.sh "$root"
# The Canadian French voice, from the recorded asterisk prompts.
scripts/build_voices_cfr_recorded.sh "$root"
# The British voices, from espeak-ng's Received Pronunciation speech.
scripts/build_voices_bre.sh "$root"
