#!/usr/bin/env bash
# Builds the fuzzers of the two image readers (REXPaint and PNG) and of the
# colony's save reader with clang,
# warnings as errors, and runs each for a bounded time on a scratch copy of
# its seed corpus: the REXPaint seeds kept in fuzz/corpus/, the PNG seeds
# written by png_fuzz_seeds. Exits non-zero on any crash, leak or undefined
# behaviour that either finds; the failing input is kept in the build
# directory's fuzz-artifacts/.
#
# Usage: scripts/run_fuzz.sh [seconds per fuzzer] [build-dir]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-"$root/build-fuzz"}

cmake -S "$root" -B "$build" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKAROD_WERROR=ON \
  -DVESKAROD_FUZZ=ON -DVESKAROD_TESTS=OFF -DVESKAROD_BENCH=OFF >/dev/null
cmake --build "$build" --target xp_loader_fuzz png_reader_fuzz colony_save_fuzz png_fuzz_seeds -j2

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir "$corpus/xp" "$corpus/png" "$corpus/save"
cp "$root"/fuzz/corpus/* "$corpus/xp/"
"$build/fuzz/png_fuzz_seeds" "$corpus/png"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

# fuzz TARGET CORPUS MAX_LEN: one fuzzer's bounded run. libFuzzer's own exit
# status is non-zero on any finding; set -e passes it on.
fuzz() {
  echo "== $1, ${seconds}s"
  "$build/fuzz/$1" -max_total_time="$seconds" -max_len="$3" -timeout=5 \
    -rss_limit_mb=2048 -detect_leaks=1 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$1-" "$2"
}

fuzz xp_loader_fuzz "$corpus/xp" 4096
# The largest PNG seeds, the bombs, are some 16 KB.
fuzz png_reader_fuzz "$corpus/png" 32768
# Saves begin from an empty corpus: a leading 0 byte seals what follows.
fuzz colony_save_fuzz "$corpus/save" 65536
echo "fuzzing ran ${seconds}s a fuzzer without a finding"
