#!/usr/bin/env bash
# How well the US voices of one or more builds are heard, beside flite's
# kal16 in the same run: a change of unit choice made for speed must keep
# these. Each build folder given (default build/release) speaks, with every
# voice of VOICES (default "brian emily") through its qx_say and the data in
# build/data, the sentences of the bench paragraph (bench/data/paragraph.txt)
# and the twelve sentences of the recogniser's voice test
# (tests/voices/recognition_test.cpp), one file a sentence; flite speaks the
# same. Printed per speaker and text set:
#   words     pocketsphinx's word error rate with its US English model and
#             whole vocabulary, each file first given the voice test's quiet
#             lead-in, tail and faint noise floor;
#   jitter    the jitter (local) of praat's glottal pulses over all files,
#             as the voice tests measure it: the mean step between
#             consecutive periods over the mean period, periods of 0.1 to
#             20 ms within a factor 1.3 of each other; joins of periods
#             that do not fit raise it;
#   f0 steps  of praat's pitch (10 ms frames, 60 to 400 Hz), the mean step
#             in semitones between voiced frames in a row, and the steps
#             over two semitones per hundred: jumps of pitch at joins.
#
#   bench/voice_measures.sh [build folder ...]
#
# Needs flite, sox, pocketsphinx (with pocketsphinx-en-us), praat and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build/release)
voices=(${VOICES:-brian emily})
data=build/data
model=/usr/share/pocketsphinx/model/en-us

for tool in flite sox pocketsphinx_batch praat python3; do
  command -v "$tool" > /dev/null || { echo "voice_measures: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
for build in "${builds[@]}"; do
  [ -x "$build/tools/qx_say" ] || { echo "voice_measures: no qx_say in $build" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The texts, one sentence a line: the paragraph split after each full stop,
# and the test's sentences as its source holds them.
python3 - bench/data/paragraph.txt > "$work/paragraph.txt" <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
for sentence in re.split(r'(?<=[.!?])\s+', text):
    if sentence.strip():
        print(sentence.strip())
EOF
sed -n '/kSentences\[\] = {/,/^};/p' tests/voices/recognition_test.cpp | sed -n 's/^ *"\(.*\)",$/\1/p' > "$work/sentences.txt"
[ -s "$work/sentences.txt" ] || { echo "voice_measures: no sentences in tests/voices/recognition_test.cpp" >&2; exit 1; }

# The speakers: a label and a command speaking TEXT to WAVE.
labels=("flite kal16")
commands=("flite -voice kal16 -t TEXT -o WAVE")
for build in "${builds[@]}"; do
  for voice in "${voices[@]}"; do
    labels+=("$voice $build")
    commands+=("$build/tools/qx_say -d $data -v $voice -o WAVE -- TEXT")
  done
done

sox -R -V1 -n -r 16000 -c 1 -b 16 "$work/noise.wav" synth 30 whitenoise vol 0.0003
: > "$work/control.ctl"
: > "$work/files.txt"
: > "$work/index.tsv"
for s in "${!labels[@]}"; do
  for set in paragraph sentences; do
    n=0
    while IFS= read -r line; do
      n=$((n + 1))
      name="s${s}_${set}_$n"
      wave="$work/$name.wav"
      command=${commands[$s]//TEXT/$(printf '%q' "$line")}
      eval "${command//WAVE/$wave}" > /dev/null
      # 16 kHz 16-bit mono, then the recogniser's copy: lead-in, tail, noise.
      sox -R -V1 "$wave" -r 16000 -c 1 -b 16 "$work/$name.plain.wav"
      sox -R -V1 "$work/$name.plain.wav" "$work/$name.pad.wav" pad 0.25 0.25
      sox -R -V1 -m -v 1 "$work/$name.pad.wav" -v 1 "$work/noise.wav" "$work/$name.heard.wav" \
        trim 0 "$(soxi -D "$work/$name.pad.wav")"
      echo "$name.heard" >> "$work/control.ctl"
      echo "$work/$name.plain.wav" >> "$work/files.txt"
      printf '%s\t%s\t%s\t%s\n' "$s" "$set" "$name" "$line" >> "$work/index.tsv"
    done < "$work/$set.txt"
  done
done

pocketsphinx_batch -hmm "$model/en-us" -lm "$model/en-us.lm.bin" -dict "$model/cmudict-en-us.dict" \
  -ctl "$work/control.ctl" -cepdir "$work" -cepext .wav -adcin yes -adchdr 44 -hyp "$work/heard.hyp" \
  > "$work/recogniser.log" 2>&1 || { tail -20 "$work/recogniser.log" >&2; exit 1; }

cat > "$work/praat.praat" <<'EOF'
form Per file
  sentence list
  sentence out
endform
files = Read Strings from raw text file: list$
n = Get number of strings
for i to n
  selectObject: files
  file$ = Get string: i
  sound = Read from file: file$
  appendFileLine: out$, "file ", file$
  pulses = To PointProcess (periodic, cc): 60, 400
  m = Get number of points
  for k to m
    t = Get time from index: k
    appendFileLine: out$, "p ", fixed$ (t, 6)
  endfor
  selectObject: sound
  pitch = To Pitch: 0.01, 60, 400
  m = Get number of frames
  for k to m
    f = Get value in frame: k, "Hertz"
    if f = undefined
      f = 0
    endif
    appendFileLine: out$, "f ", fixed$ (f, 2)
  endfor
  removeObject: sound, pulses, pitch
endfor
EOF
praat --run "$work/praat.praat" "$work/files.txt" "$work/praat.txt" > "$work/praat.log" 2>&1 ||
  { cat "$work/praat.log" >&2; exit 1; }

python3 - "$work" "${labels[@]}" <<'EOF'
import math, re, sys
work, labels = sys.argv[1], sys.argv[2:]

def words(text):
    return re.findall(r"[a-z']+", text.lower())

def errors(ref, hyp):
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[len(hyp)]

heard = {}
for line in open(f"{work}/heard.hyp"):
    m = re.match(r"^(.*?)\s*\((\S+)(?: [-0-9]+)?\)\s*$", line)
    if m:
        heard[m.group(2).replace(".heard", "")] = m.group(1)

pulses, frames, current = {}, {}, None
for line in open(f"{work}/praat.txt"):
    kind, _, value = line.rstrip("\n").partition(" ")
    if kind == "file":
        current = value.rsplit("/", 1)[-1].replace(".plain.wav", "")
        pulses[current], frames[current] = [], []
    elif kind == "p":
        pulses[current].append(float(value))
    elif kind == "f":
        frames[current].append(float(value))

rows = {}
for line in open(f"{work}/index.tsv"):
    s, set_, name, text = line.rstrip("\n").split("\t", 3)
    rows.setdefault((int(s), set_), []).append((name, text))

print(f"{'speaker':44} {'text':10} {'words':>7} {'jitter':>7} {'f0 step':>8} {'>2 st':>6}")
for s, label in enumerate(labels):
    for set_ in ("paragraph", "sentences"):
        total = wrong = 0
        diff_sum = diff_n = period_sum = period_n = 0
        steps = big = pairs = 0
        for name, text in rows[(s, set_)]:
            ref = words(text)
            total += len(ref)
            wrong += errors(ref, words(heard.get(name, "")))
            p = pulses.get(name, [])
            periods = [b - a for a, b in zip(p, p[1:])]
            for i, period in enumerate(periods):
                if not 0.0001 <= period <= 0.02:
                    continue
                period_sum += period
                period_n += 1
                if i > 0:
                    q = periods[i - 1]
                    if 0.0001 <= q <= 0.02 and max(q, period) / min(q, period) <= 1.3:
                        diff_sum += abs(period - q)
                        diff_n += 1
            f = frames.get(name, [])
            for a, b in zip(f, f[1:]):
                if a > 0 and b > 0:
                    step = abs(12 * math.log2(b / a))
                    steps += step
                    pairs += 1
                    big += step > 2
        jitter = 100 * (diff_sum / diff_n) / (period_sum / period_n) if diff_n and period_n else float("nan")
        print(f"{label:44} {set_:10} {100 * wrong / total:6.1f}% {jitter:6.2f}% {steps / max(pairs, 1):8.3f} "
              f"{100 * big / max(pairs, 1):6.2f}")
EOF
