#!/usr/bin/env bash
# Whole-process start-up: time from exec to the first presented frame of the
# game against a minimal program that opens the same window with the same
# tileset and presents once (tools/first_frame_probe), in two forms: "probe"
# presents one line of text, "probe-full" fills all 75 x 52 cells as the
# game's first frame does (libtcod draws only the cells that differ from a
# blank console, so a full first frame costs far more to present than a
# nearly empty one). All run in turn under a private Xvfb with a black root;
# first_frame_watch notes when each window is mapped and when it first holds a
# drawn picture. Prints the medians and the ratios game / probe (goal: at most
# 1.1). Nothing in the game is changed or told that it is being measured.
#
# Usage: scripts/bench_first_frame.sh [rounds] [build-dir]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
pairs=${1:-10}  # rounds
build=${2:-"$root/build-img"}

cmake --build "$build" -j2 --target veskarod first_frame_probe first_frame_watch >/dev/null

tools="$build/tools/first_frame_probe"
game=("$build/veskarod")
probe=("$tools/first_frame_probe" "$build/quorvel_12x12.png")
probe_full=("$tools/first_frame_probe" --full "$build/quorvel_12x12.png")
watch=("$tools/first_frame_watch" 30)

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display and tells us which; -noreset keeps the
# server from resetting when the probe below leaves, which a start landing
# in would not survive.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# Having a number is not yet taking connections: wait until a client gets in.
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb takes no connections" >&2; cat "$work/xvfb.log" >&2; exit 1; }

# One unmeasured run of each warms the file cache and the GL drivers.
"${watch[@]}" "${game[@]}" >/dev/null
"${watch[@]}" "${probe[@]}" >/dev/null
"${watch[@]}" "${probe_full[@]}" >/dev/null

for _ in $(seq "$pairs"); do
  "${watch[@]}" "${game[@]}" >>"$work/game"
  "${watch[@]}" "${probe[@]}" >>"$work/probe"
  "${watch[@]}" "${probe_full[@]}" >>"$work/probe-full"
done

# Medians of each column, and the median of the per-round ratios of frame times.
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
column() { cut -d' ' -f"$2" "$work/$1" | median; }
pair_ratio() { paste -d' ' "$work/game" "$work/$1" | awk '{print $2/$4}' | median; }

printf 'runs: %d rounds of game, probe and probe-full in turn\n' "$pairs"
for who in game probe probe-full; do
  printf '%-10s window mapped %8.1f ms   first frame %8.1f ms (medians)\n' \
    "$who" "$(column "$who" 1)" "$(column "$who" 2)"
done
for floor in probe probe-full; do
  awk -v g="$(column game 2)" -v p="$(column "$floor" 2)" -v r="$(pair_ratio "$floor")" \
    -v name="$floor" 'BEGIN {
    printf "first frame ratio game / %s: %.3f (median of rounds %.3f; goal at most 1.1): %s\n",
           name, g / p, r, (r <= 1.1 ? "met" : "MISSED")
  }'
done
