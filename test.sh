#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test, then runs them again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh
# JOBS=N ./test.sh builds and tests with N jobs at a time (all processors by default).
jobs="${JOBS:-$(nproc)}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The tests that read real third-party files skip without them; ctest keeps their message in its log.
samples="$(cd .. && pwd)/shared/samples"
[ -d "$samples" ] || echo "test: the third-party samples are not in $samples; the tests that read them were skipped"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUNDREL_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Each fuzz target runs for about 30 seconds wherever clang is present.
if command -v clang++ >/dev/null; then
  mkdir -p build-fuzz
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp | tr '[:upper:]' '[:lower:]')
    log=build-fuzz/${name}.log
    if FUZZ_BUILD_JOBS="$jobs" fuzz/run.sh "$name" 30 >"$log" 2>&1; then
      echo "fuzz ${name}: $(grep -m1 'stat::number_of_executed_units' "$log" || echo done)"
    else
      tail -n 60 "$log" >&2
      echo "fuzz ${name}: failed, see $log" >&2
      exit 1
    fi
  done
fi
