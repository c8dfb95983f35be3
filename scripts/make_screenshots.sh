#!/usr/bin/env bash
# Remakes the pictures of the README from the real programs in a real window
# under Xvfb: for "How to play" the start, the Cantor's riddle and the find it
# leads to; for the colony, its brothers at work, at prayer in the quire and
# the rooms drawn. Run it after changing the art; it writes docs/start.png,
# docs/riddle.png, docs/find.png, docs/colony.png, docs/colony_prayer.png and
# docs/colony_rooms.png. The colonies save into a folder of the run's own.
#
#   scripts/make_screenshots.sh [BUILD_DIR]    (default: build, configured by scripts/play.sh or by hand)
set -euo pipefail
cd "$(dirname "$0")/.."
DOCS=$PWD/docs
BUILD=${1:-build}
cmake --build "$BUILD" --target veskarod veskarod-colony e2e_tools
source tests/e2e/lib.sh "$BUILD" "$BUILD/tests/e2e"
TILESET="$APP_DIR/quorvel_12x12.png"
DOUBLE_DOWN_AND_RIGHT=9556

# save NAME [SIZE]: shoots until two shots a moment apart are the same, so
# that no frame half drawn into Xvfb's framebuffer gets in, and keeps that one
# as docs/NAME.png, SIZE (the game's 900x624 unless given).
save() {
  for _ in $(seq 50); do
    screenshot "$1"
    sleep 0.2
    screenshot settled
    cmp -s "$WORK/$1.ppm" "$WORK/settled.ppm" && break
  done
  cmp -s "$WORK/$1.ppm" "$WORK/settled.ppm" || fail "$1: the picture never settled"
  [ "$(probe size "$WORK/$1.ppm")" = "${2:-900x624}" ] || fail "$1: the shot is not the whole window"
  cp "$WORK/$1.png" "$DOCS/$1.png"
  echo "wrote docs/$1.png"
}

# Wide enough for the colony's window.
start_xvfb 1280x768
start_until_drawn "$APP_DIR/veskarod"
# Xvfb draws the pointer into its framebuffer: keep it off the window.
xdotool mousemove 1279 767
save start

# From the garth north through the cloister to the quire's cloister door,
# where the Cantor stands at (63, 19); the last step bumps into him.
keys Right Up Up Up Up Up Up Up Up Up Up Up Up Right Right Right Right Right Right Right Right \
  Right Right Right Right Up Up Up Up Right Right
shows riddle glyph @ "$TILESET" 18 19 "$DOUBLE_DOWN_AND_RIGHT" || fail "the Cantor's riddle did not appear"
save riddle

# As the riddle says: to the abbot's chair in the chapter house, four steps
# west, dig. Waiting out the riddle first leaves the find's poster alone.
sleep 6
keys Left Down Down Down Down Right Right Right Right Down Down Down Down Down Down Down \
  Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right \
  Right Right Right Right Right Left Left Left Left d
shows find glyph @ "$TILESET" 19 19 "$DOUBLE_DOWN_AND_RIGHT" || fail "the dig found nothing"
save find

keys Escape
wait_exit 7

# The colony: a wall line down the garth's west half and a floor box in its
# east half, ordered with the mouse; the shot once a few walls stand and the
# brothers are busy on the rest, the tool put away and the colony paused so
# that the picture holds still.
WINDOW_NAME='^Veskarod Colony$'
start_until_drawn "$APP_DIR/veskarod-colony"
# at CX CY: the window pixel at the middle of console cell (CX, CY).
at() { echo $(($1 * 12 + 6)) $(($2 * 12 + 6)); }
# drag X1 Y1 X2 Y2: a drag between two console cells, a cell a step.
drag() {
  xdotool mousemove --window "$WINDOW" $(at "$1" "$2")
  sleep 0.2
  xdotool mousedown 1
  local x=$1 y=$2
  while [ "$x" -ne "$3" ] || [ "$y" -ne "$4" ]; do
    [ "$x" -lt "$3" ] && x=$((x + 1))
    [ "$y" -lt "$4" ] && y=$((y + 1))
    sleep 0.03
    xdotool mousemove --window "$WINDOW" $(at "$x" "$y")
  done
  sleep 0.2
  xdotool mouseup 1
}
keys w
drag 26 36 37 36
keys f
drag 47 38 54 42
keys Escape
for _ in $(seq 300); do
  [ "$(grep -c '^Completed job + Build' "$WORK/stdout.txt" || true)" -ge 18 ] && break
  sleep 0.1
done
keys space
xdotool mousemove 1279 767
save colony 1188x624

keys Escape
wait_exit 7

# Prime: the colony starts at its bell, and the brothers walk to the quire;
# the shot once the first of them are in it, paused.
start_until_drawn "$APP_DIR/veskarod-colony" --seed 1 --brothers 24
sleep 7
keys space
xdotool mousemove 1279 767
save colony_prayer 1188x624
keys Escape
wait_exit 7

# A farm placed in the garth's north-east quarter with the room tool (the
# last of the menu), the rooms drawn over the grounds, the pointer on it.
start_until_drawn "$APP_DIR/veskarod-colony" --seed 1
keys r
drag 44 21 50 25
keys Down Down Down Down Down Return
keys space
xdotool mousemove --window "$WINDOW" $(at 47 23)
sleep 0.5
save colony_rooms 1188x624
keys Escape Escape
wait_exit 7
