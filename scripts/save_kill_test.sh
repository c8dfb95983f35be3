#!/usr/bin/env bash
# A save killed at random points: tests/e2e/save_writer saves over one file
# again and again, alternating two real colony saves (of 12 and of 300
# brothers), and is killed with SIGKILL after a random pause, a few hundred
# times. After every kill the file must be, byte for byte, one of the two
# saves; at the end the colony resumes from it. Files left aside by a killed
# writer (its half-written "*.new-PID") are counted, and never stand in the
# save's place. Run by hand; prints its figures.
#
# Usage: scripts/save_kill_test.sh [kills] [build-dir]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-300}
build=${2:-"$root/build"}
colony="$build/veskarod-colony"
writer="$build/tests/e2e/save_writer"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=dummy

# Two real saves: the colony saves as SIGTERM ends it.
make_save() {
  timeout -s TERM 3 "$colony" --seed 7 --brothers "$1" --save "$2" >/dev/null || true
  [[ -s "$2" ]] || { echo "the colony wrote no save to $2" >&2; exit 1; }
}
make_save 12 "$scratch/first.sav"
make_save 300 "$scratch/second.sav"
target="$scratch/colony.sav"
cp "$scratch/first.sav" "$target"

first=0 second=0 aside=0
for ((i = 0; i < kills; i++)); do
  "$writer" "$target" "$scratch/first.sav" "$scratch/second.sav" &
  pid=$!
  sleep "0.0$((RANDOM % 50))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  if cmp -s "$target" "$scratch/first.sav"; then
    first=$((first + 1))
  elif cmp -s "$target" "$scratch/second.sav"; then
    second=$((second + 1))
  else
    echo "kill $i left a save that is neither: $(stat -c %s "$target") bytes" >&2
    exit 1
  fi
  for left in "$target".new-*; do
    [[ -e "$left" ]] || continue
    aside=$((aside + 1))
    rm -f "$left"
  done
done
out=$(timeout -s TERM 3 "$colony" --load "$target" --save "$scratch/after.sav" | tail -1 || true)
[[ "$out" == "Saved the colony to $scratch/after.sav" ]] || {
  echo "the colony did not resume from the last save: $out" >&2
  exit 1
}
echo "kills=$kills first_whole=$first second_whole=$second torn=0 left_aside=$aside resumed=yes"
