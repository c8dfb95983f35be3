#!/usr/bin/env bash
# Installs what is missing, checks the sources' formatting, builds everything
# and runs every test: the plain build (unit, scenario and end-to-end tests,
# and every header of src/ compiled on its own), the same unit and scenario
# tests and one played game under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests labelled "threaded" under
# ThreadSanitizer, everything built and unit-tested again with clang in
# Release, and a bounded fuzzing run of each image
# reader (REXPaint and PNG); and the Debian package made from the plain build,
# checked and run.
# A test that fails once fails the run: nothing is run twice.
#
# Usage: scripts/test.sh          the full run, which CI calls
#        scripts/test.sh quick    the inner loop: the plain build of the game
#                                 and its tests only, its unit and scenario
#                                 tests and the few end-to-end tests labelled
#                                 "quick"
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") quick=false ;;
  quick) quick=true ;;
  *) echo "usage: scripts/test.sh [quick]" >&2; exit 2 ;;
esac
scripts/setup.sh test
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "== format"
# The sources as clang-format lays them out (.clang-format); a quick gate
# before the builds.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Warnings are errors in every build of this script (VESKAROD_WERROR).
echo "== plain build"
# The tests and benchmarks are named, as scripts/play.sh configures the same
# folder without them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKAROD_TESTS=ON -DVESKAROD_BENCH=ON \
  -DVESKAROD_WERROR=ON
if $quick; then
  cmake --build build -j"$jobs" --target veskarod veskarod_tests veskarod_threaded_tests e2e_tools
  ctest --test-dir build --output-on-failure -j"$jobs" -L 'unit|threaded|layout' | tee -a "$log"
  ctest --test-dir build --output-on-failure -L quick | tee -a "$log"
  echo "quick run passed"
  exit 0
fi
cmake --build build -j"$jobs"
# Every header of src/ compiles on its own.
cmake --build build -j"$jobs" --target veskarod_header_check
ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e | tee -a "$log"
ctest --test-dir build --output-on-failure -L e2e | tee -a "$log"

echo "== Debian package"
# cpack packs the finished plain build (stripped, laid out under /usr).
rm -f build/veskarod_*_amd64.deb
(cd build && cpack -G DEB)
bash tests/package/check_deb.sh build/veskarod_*_amd64.deb build/tests/e2e

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVESKAROD_SANITIZE=ON -DVESKAROD_BENCH=OFF \
  -DVESKAROD_WERROR=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -L 'unit|threaded' | tee -a "$log"
# The real game under the same sanitizers, played end to end with its leak check on exit.
bash tests/e2e/asan_play.sh build-asan build-asan/tests/e2e

echo "== ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DVESKAROD_TSAN=ON -DVESKAROD_BENCH=OFF \
  -DVESKAROD_WERROR=ON
cmake --build build-tsan --target veskarod_threaded_tests -j"$jobs"
# The tests labelled "threaded" (the timers and the posters they hide, the
# colony tick's plan phase: the code that runs on more than one thread). The
# suppressions cover oneTBB's own task handling only (see the file); they match
# on the stack of the earlier access, which ThreadSanitizer can restore only
# with its longest history (with the default, a task handed over by oneTBB was
# now and then reported with no earlier stack to match).
TSAN_OPTIONS="halt_on_error=1 history_size=7 suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threaded | tee -a "$log"

echo "== clang"
# Everything built again by the other compiler, as a user's Release build
# would, so that neither compiler's warnings nor its missing features slip in.
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DVESKAROD_WERROR=ON
cmake --build build-clang -j"$jobs"
ctest --test-dir build-clang --output-on-failure -j"$jobs" -L 'unit|threaded|layout' | tee -a "$log"

echo "== fuzzing"
# Both readers' fuzzers, a minute each.
scripts/run_fuzz.sh 60

# Every stage above stops the script on a failure, so reaching here means all passed.
passed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" |
  awk '{total += $1} END {print total}')
echo "all stages passed"
echo "$passed passed, 0 failed"
