#!/usr/bin/env bash
# Builds the REXPaint reader fuzzer with clang and runs it for a bounded time
# on a scratch copy of the seed corpus. Exits non-zero on any crash, leak or
# undefined behaviour that it finds; the failing input is kept in the build
# directory's fuzz-artifacts/.
#
# Usage: scripts/run_fuzz.sh [seconds] [build-dir]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-"$root/build-fuzz"}

cmake -S "$root" -B "$build" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVESKAROD_FUZZ=ON -DVESKAROD_TESTS=OFF -DVESKAROD_BENCH=OFF >/dev/null
cmake --build "$build" --target xp_loader_fuzz -j2

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/fuzz/corpus/* "$corpus"/
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

# libFuzzer's own exit status is non-zero on any finding; set -e passes it on.
"$build/fuzz/xp_loader_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=5 \
  -rss_limit_mb=2048 -detect_leaks=1 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$corpus"
echo "fuzzing ran ${seconds}s without a finding"
