# Helpers of the French voice build scripts (scripts/build_voices_cfr*.sh),
# sourced after scripts/lib/common.sh; a helper that reads one of the
# scripts' variables ($root) says so.
# shellcheck shell=bash disable=SC2154 # $root is the scripts'

# Stops the script unless the French common data is built in $root.
need_french_data() {  # script name
  if [ ! -f "$root/data-common/dict-cfr/cfrttsdict" ]; then
    echo "$1: no French common data in $root: run scripts/build_data.sh first" >&2
    exit 1
  fi
}

# A transcription ("id<TAB>PH PH | PH ..." lines) with the Québec variants of
# a phone written as the phone itself: the affricates TS and DZ as their
# stops, the lax IH, YH and UH and the long vowels (AL1, ...) as their base
# vowels. What counts phone pairs, or trains phone models, on too few of the
# variants to tell them apart reads this form.
base_phones() {  # transcription
  sed -E 's/\bTS\b/T/g; s/\bDZ\b/D/g; s/\b([IYU])H([01])\b/\1\2/g; s/\b([A-Z]+)L([01])\b/\1\2/g' "$1"
}
