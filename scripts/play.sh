#!/usr/bin/env bash
# Installs what building and playing need and is missing, builds the game in
# build/ (without the tests and benchmarks, whose tools play does not install)
# and starts it; with the argument "colony", builds and starts the colony
# instead, handing it the arguments that follow.
#
# Usage: scripts/play.sh                      the game
#        scripts/play.sh colony [OPTION...]   the colony, e.g. --brothers 300
set -euo pipefail
cd "$(dirname "$0")/.."
program=veskarod
if [ "${1:-}" = colony ]; then
  program=veskarod-colony
  shift
elif [ $# -gt 0 ]; then
  echo "usage: scripts/play.sh [colony [OPTION...]]" >&2
  exit 2
fi
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKAROD_TESTS=OFF -DVESKAROD_BENCH=OFF
cmake --build build --target "$program" -j"$(nproc)"
exec "build/$program" "$@"
