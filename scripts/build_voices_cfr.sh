#!/usr/bin/env bash
# Builds the French voice "chantal" into the data root (default build/data)
# from espeak-ng's France French speech, after the French common data
# (scripts/build_data_cfr.sh):
#
#   the sentences of tools/data/voices/fr_sentences.txt and carrier lines of
#   dictionary words for the phone pairs they miss are transcribed by the
#   French front end, spoken by espeak-ng from that transcription (phoneme
#   input through tools/data/voices/espeak_cfr.tsv; the voice file
#   tools/data/voices/espeak_cfr.voice) with tools/qx_espeak, whose phone
#   events label them, and built with tools/qx_voicebuild.
#
# Working files go to build/voices/chantal. The voice is skipped when its
# stamp matches its sources, the builders and the French common data; delete
# <root>/.stamps/voice-chantal to build it again.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh
# shellcheck source=scripts/lib/french_voices.sh
source scripts/lib/french_voices.sh

root=${1:-build/data}
root=${root%/}
key=chantal
work=build/voices/$key
stamps=$root/.stamps
bin=build/release/tools
jobs=${QX_JOBS:-$(nproc)}
map=tools/data/voices/espeak_cfr.tsv
speaker=$PWD/tools/data/voices/espeak_cfr.voice

need_commands build_voices_cfr "$bin/qx_voicebuild" "$bin/qx_espeak" "$bin/qx_cfrdata" iconv
need_french_data build_voices_cfr

builders=$(digest tools/qx_voicebuild.cpp tools/qx_espeak.cpp tools/corpus_lines.h tools/qx_cfrdata.cpp tools/voice/* tools/lib/tool_files.h "$map" \
  "$speaker" tools/data/voices/fr_sentences.txt tools/data/voices/fr_level.txt lang/common/* lang/cfr/*.h lang/cfr/*.cpp lang/cfr/*/* core/prosody/* core/unitdb/* \
  scripts/build_voices_cfr.sh scripts/lib/common.sh scripts/lib/french_voices.sh)
stamp="$builders $(digest "$stamps/french" 2>/dev/null) espeak-ng $(deb_version espeak-ng)"
if voice_current "$key" "$stamp"; then
  echo "[voice] $key: espeak-ng French speech: built and unchanged"
  exit 0
fi
echo "[voice] $key: espeak-ng French speech"
start=$SECONDS
rm -f "$stamps/voice-$key"
rm -rf "$work"
mkdir -p "$work/audio" "$stamps"

# The sentences (Windows-1252 for the front end) and their phones.
awk 'NF { printf "s%03d\t%s\n", ++n, $0 }' tools/data/voices/fr_sentences.txt |
  iconv -f UTF-8 -t WINDOWS-1252 >"$work/sentences.txt"
"$bin/qx_voicebuild" --language cfr words "$root" "$work/sentences.txt" >"$work/sentence_phones.txt"

# Carrier lines from every eighth plain word of the dictionary's forms.
"$bin/qx_cfrdata" words /usr/share/hunspell/fr.dic /usr/share/hunspell/fr.aff "$work/forms.txt" 2>/dev/null
grep -E '^[a-zàâäçéèêëîïôöùûüÿœ]{3,12}$' "$work/forms.txt" | awk 'NR % 8 == 0 { print $0 "\t" $0 }' |
  iconv -f UTF-8 -t WINDOWS-1252 >"$work/candidates.txt"
"$bin/qx_voicebuild" --language cfr words "$root" "$work/candidates.txt" >"$work/candidate_phones.txt"
# The picker counts the phone pairs on the base phones: espeak-ng speaks the
# lax and the long vowels as their base vowels (one mnemonic each), and the
# affricates stand for their stops before the high front vowels.
base_phones "$work/candidate_phones.txt" >"$work/candidate_base.txt"
base_phones "$work/sentence_phones.txt" >"$work/sentence_base.txt"
carrier_lines cfr "$work/candidate_base.txt" "$work/sentence_base.txt" "$work/carrier_phones.txt"
base_phones "$work/carrier_phones.txt" >"$work/carrier_base.txt"
# Only the last word of a line is spoken with the fall of a statement's end,
# and the units of a spoken statement's last syllable come from such line
# ends: each carrier line ends on its word whose rhyme (last vowel and the
# consonants after it) the line ends so far have least often. The vowel of a
# closed last syllable (a consonant after it) shares its unit class with
# every such vowel inside a line, so its fall must be found among them by
# pitch: each ending (the phone before the last vowel, the vowel and the
# consonants after it) that three candidate words or more share, and that no
# line ends on yet, ends a line of two of those words.
python3 - "$work/sentence_base.txt" "$work/carrier_base.txt" "$work/carriers.txt" "$work/sentence_phones.txt" \
  "$work/carrier_phones.txt" "$work/candidate_phones.txt" <<'PY'
import collections
import sys
def last_vowel(p):
    i = len(p) - 1
    while i >= 0 and not p[i][-1].isdigit():
        i -= 1
    return i
def rhyme(phones):
    p = phones.split()
    return " ".join(x.rstrip("0123456789") for x in p[max(last_vowel(p), 0):])
def ending(phones):
    p = phones.split()
    i = last_vowel(p)
    if i < 1 or i == len(p) - 1:
        return None
    return " ".join(p[i - 1:i] + [p[i].rstrip("0123456789")] + p[i + 1:])
def words(line):
    return line.rstrip("\n").split("\t", 1) + [""]
def transcriptions(path):
    return {words(l)[0]: words(l)[1].split(" | ") for l in open(path, encoding="latin-1")}
seen = collections.Counter()
ended = collections.Counter()
for line in open(sys.argv[1], encoding="latin-1"):
    seen[rhyme(words(line)[1].split(" | ")[-1])] += 1
for line in open(sys.argv[4], encoding="latin-1"):
    ended[ending(words(line)[1].split(" | ")[-1])] += 1
base, phones = transcriptions(sys.argv[2]), transcriptions(sys.argv[5])
out = []
for line in open(sys.argv[3], encoding="latin-1"):
    key, text = words(line)[:2]
    w, ph = text.split(" "), base.get(key, [])
    if len(w) < 2 or len(w) != len(ph) or len(w) != len(phones.get(key, [])) or not w[-1].endswith("."):
        out.append(line.rstrip("\n"))
        continue
    w[-1] = w[-1][:-1]
    last = min(reversed(range(len(w))), key=lambda k: seen[rhyme(ph[k])])
    seen[rhyme(ph[last])] += 1
    ended[ending(phones[key][last])] += 1
    out.append(key + "\t" + " ".join(w[:last] + w[last + 1:] + [w[last]]) + ".")
sharing = collections.defaultdict(list)
for line in open(sys.argv[6], encoding="latin-1"):
    word, ph = words(line)[:2]
    if " | " not in ph and ending(ph):
        sharing[ending(ph)].append(word)
added = 0
for e, ws in sorted(sharing.items()):
    if len(ws) >= 3 and ended[e] == 0:
        added += 1
        out.append("e%03d\t%s %s." % (added, ws[1], ws[0]))
print("  %d endings of closed syllables end a line of their own" % added)
open(sys.argv[3], "w", encoding="latin-1").write("".join(l + "\n" for l in out))
PY
"$bin/qx_voicebuild" --language cfr words "$root" "$work/carriers.txt" >"$work/carrier_phones.txt"

# espeak-ng speaks our transcription.
cat "$work/sentences.txt" "$work/carriers.txt" >"$work/lines.txt"
cat "$work/sentence_phones.txt" "$work/carrier_phones.txt" >"$work/phones.txt"
# Every syllable takes the stress espeak-ng places in its own reading of the
# line, and the line's punctuation ends espeak-ng's clauses (espeak_input).
stress_voice=fr
text_encoding=WINDOWS-1252
espeak_input cfr "$work/lines.txt" "$work/phones.txt" "$work/espeak_input.txt"
echo "  rendering $(wc -l <"$work/espeak_input.txt") lines"
# espeak-ng's French voice with the statement tune of its Danish one: the
# French tune holds a statement level and drops it within the last vowel, so
# steeply that the fall is heard as a creak and tracked as unvoiced; this one
# comes down across the sentence and ends low and voiced.
"$bin/qx_espeak" --voice "$speaker" --jobs "$jobs" "$work/espeak_input.txt" "$work/audio"
# The units' pitch codes come from the pitch track the trees are trained on:
# espeak-ng's French periods are marked irregularly enough that the edge
# periods' lengths sit above the pitch heard, and the units then do not
# follow the trees' fall at the end of a statement.
"$bin/qx_voicebuild" --language cfr build "$root" $key "$work/lines.txt" "$work/audio" --espeak "$map" \
  --f0 60 200 --track-pitch-codes --level-texts tools/data/voices/fr_level.txt --jobs "$jobs" 2>&1 |
  grep -v '%$' | sed 's/^/  /'
echo "$stamp" >"$stamps/voice-$key"
echo "  done in $((SECONDS - start)) s"
