# Walking scrolls the view by one column on the thirteenth step to the right,
# a wall refuses the player with its line on stdout, V shows the history with
# "Starting..." and another key closes it, and Escape ends the game with 0.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"

start_xvfb
start_until_drawn "$APP_DIR/veskarod"
screenshot before

keys Right Right Right Right Right Right Right Right Right Right Right Right
shows twelve glyph @ "$TILESET" 51 31 64 || fail "the player is not twelve cells to the right"
probe same-rect "$WORK/before.ppm" "$WORK/twelve.ppm" 1 1 73 20 || fail "twelve steps scrolled the view"

keys Right
shows thirteen column-shift "$WORK/twelve.ppm" @ || fail "the thirteenth step did not scroll by one column"
probe glyph "$WORK/thirteen.ppm" "$TILESET" 51 31 64 || fail "the player did not stay at the cage bound"

keys Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
for _ in $(seq 50); do
  grep -qx "Player's destination blocked by tile!" "$WORK/stdout.txt" && break
  sleep 0.1
done
grep -qx "Player's destination blocked by tile!" "$WORK/stdout.txt" || fail "no tile line on stdout"

keys v
shows history text @ "$TILESET" 4 46 "Starting..." || fail "history does not show Starting..."
probe text "$WORK/history.ppm" "$TILESET" 30 3 "Message history" || fail "history has no title"

keys x
# Closed: the whole viewport shows the map again.
shows closed frame @ || fail "the history stayed open"

keys Escape
wait_exit 7
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
echo "PASS"
