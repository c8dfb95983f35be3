#!/usr/bin/env bash
# Remakes the pictures of the README's "How to play" from the real game in a
# real window under Xvfb: the start, the Cantor's riddle and the find it leads
# to. Run it after changing the art; it writes docs/start.png, docs/riddle.png
# and docs/find.png.
#
#   scripts/make_screenshots.sh [BUILD_DIR]    (default: build, configured by scripts/play.sh or by hand)
set -euo pipefail
cd "$(dirname "$0")/.."
DOCS=$PWD/docs
BUILD=${1:-build}
cmake --build "$BUILD" --target veskarod e2e_tools
source tests/e2e/lib.sh "$BUILD" "$BUILD/tests/e2e"
TILESET="$APP_DIR/quorvel_12x12.png"
DOUBLE_DOWN_AND_RIGHT=9556

# save NAME: shoots until two shots a moment apart are the same, so that no
# frame half drawn into Xvfb's framebuffer gets in, and keeps that one as
# docs/NAME.png, 900 x 624.
save() {
  for _ in $(seq 50); do
    screenshot "$1"
    sleep 0.2
    screenshot settled
    cmp -s "$WORK/$1.ppm" "$WORK/settled.ppm" && break
  done
  cmp -s "$WORK/$1.ppm" "$WORK/settled.ppm" || fail "$1: the picture never settled"
  [ "$(probe size "$WORK/$1.ppm")" = 900x624 ] || fail "$1: the shot is not the whole window"
  cp "$WORK/$1.png" "$DOCS/$1.png"
  echo "wrote docs/$1.png"
}

start_xvfb
start_until_drawn "$APP_DIR/veskarod"
# Xvfb draws the pointer into its framebuffer: keep it off the window.
xdotool mousemove 1023 767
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
