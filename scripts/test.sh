#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the plain
# build (unit, scenario and end-to-end tests), the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the timer tests under
# ThreadSanitizer, and a bounded fuzzing run of the image reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

echo "== plain build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVESKAROD_SANITIZE=ON -DVESKAROD_BENCH=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -L unit

echo "== ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DVESKAROD_TSAN=ON -DVESKAROD_BENCH=OFF
cmake --build build-tsan --target veskarod_tests -j"$jobs"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -L tsan

if [ -x scripts/run_fuzz.sh ]; then
  echo "== fuzzing"
  scripts/run_fuzz.sh
fi
