#!/usr/bin/env bash
# Installs what building and playing need and is missing, builds the game in
# build/ (without the tests and benchmarks, whose tools play does not install)
# and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKAROD_TESTS=OFF -DVESKAROD_BENCH=OFF
cmake --build build --target veskarod -j"$(nproc)"
exec build/veskarod
