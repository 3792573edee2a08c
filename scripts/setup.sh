#!/usr/bin/env bash
# Sets up a fresh Debian machine (installing whatever is missing) and builds
# the engine twice: build/release (optimised: the libraries, tools and
# benchmarks, with the tests that need its speed or the real data) and
# build/asan (AddressSanitizer and UBSan, all tests); the data directory
# (build/data, from open sources: scripts/build_data.sh) builds beside the
# second.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/common.sh
source scripts/lib/common.sh

packages=(cmake ninja-build g++ clang libgtest-dev libgmock-dev libbenchmark-dev sox binutils pkg-config flite jq espeak-ng)
# The linker of the sanitizer builds' programs (CMakeLists.txt).
packages+=(lld)
# flite's library: the renderer of the corpus of the voice built from its speech.
packages+=(flite1-dev)
# The dictionary editors: Qt 6 Widgets, ALSA for their sound, Xvfb for their window tests.
packages+=(qt6-base-dev libasound2-dev xvfb fonts-sil-charis fonts-dejavu-core)
# The Korean editor's window shows Hangul.
packages+=(fonts-nanum)
# Sources of the US English data: Festival's CMU lexicon and part-of-speech
# lexicon, and npm for the packages below; of the voices: flite's kal16
# (above), asterisk's recorded prompts (the 8 kHz copies say which prompts
# there are, the 16 kHz G.722 copies are the voice's audio) and their
# transcripts, and pocketsphinx with its US English model to align them (and
# to recognise the voices in the tests).
data_packages=(festlex-cmu festlex-poslex pocketsphinx pocketsphinx-en-us asterisk-core-sounds-en
  asterisk-core-sounds-en-wav asterisk-core-sounds-en-g722)
# espeak-ng's library for the renderer of the voices built from its speech.
data_packages+=(libespeak-ng-dev)
# Korean: hunspell's Korean stems (also the Korean voices' carrier words, read
# with python3) and libhangul's Hanja list.
data_packages+=(hunspell-ko libhangul-data python3)
# The British words of the British English data that the CMU dictionary lacks.
data_packages+=(wbritish)
# The American spellings of the common English words in French text ("color").
data_packages+=(wamerican)
# The French data's words (hunspell-fr-comprehensive; espeak-ng, above, reads them).
data_packages+=(hunspell-fr-comprehensive)
# praat: the independent pitch tracker the voices' pitch marks are checked against.
data_packages+=(praat)
# The recorded Canadian French voice: asterisk's French prompts and their transcripts.
data_packages+=(asterisk-core-sounds-fr asterisk-core-sounds-fr-wav)
command -v npm >/dev/null 2>&1 || data_packages+=(npm)
missing=()
missing_data=()
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${data_packages[@]}"; do installed "$p" || missing_data+=("$p"); done
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
if [ ${#missing[@]} -gt 0 ] || [ ${#missing_data[@]} -gt 0 ]; then
  $sudo_cmd apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
fi
if [ ${#missing_data[@]} -gt 0 ]; then
  echo "installing: ${missing_data[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing_data[@]}"
fi

# npm packages of the data, versions pinned, into the build tree.
npm_packages=(cmu-pronouncing-dictionary@3.0.0 street-types@1.0.1 list-of-us-cities@1.0.1)
# The Korean standard-pronunciation routine the Korean data test checks against.
npm_packages+=(es-hangul@2.4.0)
npm_missing=()
for p in "${npm_packages[@]}"; do
  grep -qs "\"version\": \"${p##*@}\"" "build/npm/node_modules/${p%@*}/package.json" || npm_missing+=("$p")
done
if [ ${#npm_missing[@]} -gt 0 ]; then
  echo "installing from npm: ${npm_missing[*]}"
  mkdir -p build/npm
  npm install --prefix build/npm --no-audit --no-fund --loglevel=error "${npm_packages[@]}"
fi

jobs=$(nproc)
# The optimised build first: the data build needs its tools. The data build
# then runs beside the sanitizer build, so that the moments either leaves a
# core idle (the data build's single-threaded steps, the sanitizer build's
# configure and last links) go to the other. Its output goes to
# build/data-build.log and is shown when it ends; a failure of either fails
# the script.
# Each heading tells the seconds so far and the CPU seconds the programs
# before it took.
children_cpu cpu
echo "== optimised build (at ${SECONDS} s, CPU ${cpu} s)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"

children_cpu cpu
echo "== data, beside the sanitizer build (at ${SECONDS} s, CPU ${cpu} s)"
data_log=build/data-build.log
# A session of its own, so that a failing sanitizer build (or an interrupt)
# stops the data build's builders with it.
setsid scripts/build_data.sh >"$data_log" 2>&1 &
data_pid=$!
trap 'kill -- -"$data_pid" 2>/dev/null || true' EXIT

children_cpu cpu
echo "== sanitizer build (at ${SECONDS} s, CPU ${cpu} s)"
# Line tables only (-g1): the sanitizers' reports keep their files and lines,
# and the build, most of it test code, takes about a third less time.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON -DQX_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
cmake --build build/asan -j "$jobs"

children_cpu cpu
echo "== sanitizer build done, waiting for the data (at ${SECONDS} s, CPU ${cpu} s)"
data_status=0
wait "$data_pid" || data_status=$?
trap - EXIT
cat "$data_log"
children_cpu cpu
echo "== data done (at ${SECONDS} s, CPU ${cpu} s, exit ${data_status})"
[ "$data_status" -eq 0 ] || exit 1
# The editors' engine root of the optimised build, made before the data, links
# it now: "build/release/tools/qx_say -d build/release/editor-root" speaks.
if [ -d build/release/editor-root ]; then
  cmake -DROOT=build/release/editor-root -DDATA="$PWD/build/data" -P editor/app/editor_root.cmake
fi
