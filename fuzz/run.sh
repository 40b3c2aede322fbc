#!/usr/bin/env bash
# Runs one fuzz target for a while: fuzz/run.sh NAME SECONDS  (NAME: load3ds, gdlpart, ...)
# Builds into build-fuzz with clang; the corpus is fuzz/corpus/NAME, findings go to build-fuzz/findings/NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: fuzz/run.sh NAME SECONDS}
seconds=${2:?usage: fuzz/run.sh NAME SECONDS}
command -v clang++ >/dev/null || { echo "fuzz: clang++ not found" >&2; exit 1; }

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUNDREL_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "fuzz_${name}" -j "${FUZZ_BUILD_JOBS:-8}" >/dev/null

# New inputs the run finds stay in the build folder; the committed corpus only seeds it.
work=build-fuzz/corpus/${name}
findings=build-fuzz/findings/${name}
mkdir -p "$work" "$findings"
# libFuzzer keeps inputs to 4096 bytes (or the largest seed) unless told: chunks nested deep and
# claiming more than their parents need room, so the 3DS reader gets inputs up to 256 KiB, and
# an input that takes seconds is a finding.
limits=()
[ "$name" = load3ds ] && limits=(-max_len=262144 -timeout=10)
# The part writer takes 3DS models too, seeded from the reader's corpus.
seeds=fuzz/corpus/${name}
[ "$name" = gdlpart ] && limits=(-max_len=262144 -timeout=10) && seeds=fuzz/corpus/load3ds
# A terrain input holds three models and a drawing; the generator's walk is linear, so an input
# that takes seconds is a finding there too.
[ "$name" = terrain ] && limits=(-max_len=65536 -timeout=10)
# The targets that reach the stand-in host keep its home folder here.
export TUNDREL_FUZZ_HOME=$PWD/build-fuzz/home/${name}
rm -rf "$TUNDREL_FUZZ_HOME"
build-fuzz/fuzz/"fuzz_${name}" -max_total_time="$seconds" -print_final_stats=1 -close_fd_mask=1 \
  "${limits[@]}" -artifact_prefix="$findings/" "$work" "$seeds"
