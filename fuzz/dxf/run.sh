#!/usr/bin/env bash
# Builds the DXF and CSV fuzz targets with clang and runs each for the given seconds (30 by
# default) from its committed seeds; any finding fails the run. Skipped where clang is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-30}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTUNDREL_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_dxf fuzz_csv
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in dxf csv; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus" "build-fuzz/findings/$target"
  echo "fuzz: $target for ${seconds}s"
  "build-fuzz/addon/fuzz_$target" -max_total_time="$seconds" -timeout=10 -max_len=16384 \
    -artifact_prefix="build-fuzz/findings/$target/" "$corpus" "fuzz/$target/seeds"
done
