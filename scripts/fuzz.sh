#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, AddressSanitizer and UBSan) in
# build/fuzz and runs it on its seed corpus (fuzz/corpus/<target>) for about a
# minute (FUZZ_SECONDS overrides). The target is the first argument: markup
# (the default: client text through the input filter chain), tree, csv, ascii_db,
# hash_db or unit_index (the data-file readers), eng_analysis (the English
# analyser over its fixture dictionaries), eng_text (client text through the
# English preprocessor, with or without the filter chain before it),
# user_dict (user-dictionary files, CSV plain or in the text container),
# kor_tagger (the Korean tagger over its fixture dictionary), kor_text (Korean
# text and user dictionaries through the Korean preprocessor), kor_markup
# (client text through the filter chain with the Korean say-as converters,
# and direct converter requests), cfr_analysis
# (the French analyser over its fixture dictionary), cfr_text (French text
# and user dictionaries through the French preprocessor) or cfr_markup
# (client text through the filter chain with the French say-as converters,
# and direct converter requests). Exits non-zero
# on any finding: a crash, a sanitizer report, a leak, a slow input or a broken
# harness check. Inputs that reproduce a finding are left in
# build/fuzz/artifacts/.
#
# The targets that read dictionaries (eng_analysis, eng_text, user_dict,
# kor_tagger, kor_text, kor_markup, cfr_analysis, cfr_text) read their
# fixtures; a second argument makes them read the real common data that
# scripts/setup.sh builds in build/data instead: "real" (the language's own,
# US English for the English targets) or "bre" (the English targets over the
# British data). Without that data the run is skipped with a message.
#
# "scripts/fuzz.sh --build <target>..." only builds the named targets (in one
# build), and "scripts/fuzz.sh --run <target> [data]" only runs a target built
# before, so that several can run at once (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=all
case "${1:-}" in
  --build | --run) mode="${1#--}"; shift ;;
esac
data=""
if [ "$mode" = build ]; then
  targets=("$@")
else
  targets=("${1:-markup}")
  data="${2:-}"
  if [ $# -gt 2 ]; then
    echo "fuzz.sh: one target to run (and its data), or --build with several" >&2
    exit 2
  fi
fi
[ ${#targets[@]} -gt 0 ] || targets=(markup)
seconds="${FUZZ_SECONDS:-60}"
jobs=$(nproc)

# The targets that read whole texts through a front end cover tens of
# thousands of features a run: the entropic schedule's bookkeeping over them
# (-entropic=0 leaves it out) took half of each run, and a front end spends
# tens of microseconds a byte under the sanitizers. Their inputs are kept to
# the lengths at which a short run still tries thousands of them (several
# sentences each); FUZZ_MAX_LEN sets another for a long run by hand.
text_options=(-entropic=0)
for target in "${targets[@]}"; do
  case "$target" in
    markup) extra=(-dict=fuzz/markup.dict -max_len=8192) ;;
    tree | csv | ascii_db | hash_db | unit_index) extra=(-max_len=4096) ;;
    eng_analysis) extra=(-dict=fuzz/eng_analysis.dict -max_len=1024) ;;
    eng_text) extra=(-dict=fuzz/eng_text.dict -max_len=64 "${text_options[@]}") ;;
    kor_tagger) extra=(-dict=fuzz/kor_tagger.dict -max_len=1024) ;;
    user_dict) extra=(-dict=fuzz/user_dict.dict -max_len=4096) ;;
    kor_text) extra=(-dict=fuzz/kor_text.dict -max_len=48 "${text_options[@]}") ;;
    kor_markup) extra=(-dict=fuzz/kor_markup.dict -max_len=512 "${text_options[@]}") ;;
    cfr_analysis) extra=(-dict=fuzz/cfr_analysis.dict -max_len=2048) ;;
    cfr_text) extra=(-dict=fuzz/cfr_text.dict -max_len=256 "${text_options[@]}") ;;
    cfr_markup) extra=(-dict=fuzz/cfr_markup.dict -max_len=512 "${text_options[@]}") ;;
    *)
      echo "fuzz.sh: unknown target '$target' (markup, tree, csv, ascii_db, hash_db, unit_index, eng_analysis, eng_text, user_dict, kor_tagger, kor_text, kor_markup, cfr_analysis, cfr_text, cfr_markup)" >&2
      exit 2
      ;;
  esac
done

if [ -n "$data" ]; then
  case "$data" in
    real | bre) ;;
    *)
      echo "fuzz.sh: unknown data '$data' (real, bre)" >&2
      exit 2
      ;;
  esac
  case "${targets[0]}:$data" in
    eng_analysis:* | eng_text:* | user_dict:* | kor_tagger:real | kor_text:real | kor_markup:real | \
      cfr_analysis:real | cfr_text:real) ;;
    *)
      echo "fuzz.sh: ${targets[0]} does not read the '$data' data" >&2
      exit 2
      ;;
  esac
fi

if [ "$mode" != run ]; then
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DQX_SANITIZE=ON -DQX_BUILD_FUZZ=ON -DQX_BUILD_BENCH=OFF -DQX_WERROR=ON
  cmake --build build/fuzz --target "${targets[@]/%/_fuzz}" -j "$jobs"
fi
[ "$mode" != build ] || exit 0
target="${targets[0]}"

if [ -n "$data" ]; then
  if [ ! -d build/data/data-common ]; then
    echo "fuzz.sh: $target on the real data skipped: no build/data/data-common (scripts/setup.sh builds it)"
    exit 0
  fi
  export QX_FUZZ_DATA="$PWD/build/data"
  [ "$data" = bre ] && export QX_FUZZ_LANGUAGE=bre
fi

# New inputs go to a working folder (one per data); the seed corpus in the
# tree stays as it is.
work="build/fuzz/corpus-$target${data:+-$data}"
mkdir -p "$work" build/fuzz/artifacts
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
[ -z "${FUZZ_MAX_LEN:-}" ] || extra+=(-max_len="$FUZZ_MAX_LEN")
"build/fuzz/fuzz/${target}_fuzz" "$work" "fuzz/corpus/$target" \
  "${extra[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1
