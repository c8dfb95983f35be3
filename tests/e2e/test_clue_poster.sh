# Bumping the first clue giver shows its poster at its place on the console
# (36 x 9 cells from (18, 20), framed from its top-left corner), and the poster
# is gone six seconds later, leaving the picture as it was.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
DOUBLE_DOWN_AND_RIGHT=9556

start_xvfb
start_until_drawn "$APP_DIR/veskarod"

# From the garth up to the cloister's north walk, west along it, then north
# to the church's south door where the sacristan stands at (40, 20).
# The view scrolls up on the way, so the player ends at console cell (31, 22).
keys Up Up Up Up Up Up Up Up Up Up Up Up Left Left Left Left Left Left Left Left Up Up
shows before glyph @ "$TILESET" 31 22 64 || fail "the player did not reach the church door"
keys Up
shows shown glyph @ "$TILESET" 18 20 "$DOUBLE_DOWN_AND_RIGHT" || fail "the clue poster did not appear"
probe glyph "$WORK/shown.ppm" "$TILESET" 53 28 9565 || fail "the poster's bottom-right corner is not at (53, 28)"
if probe same-rect "$WORK/before.ppm" "$WORK/shown.ppm" 18 20 36 9 >/dev/null; then
  fail "the poster's rectangle did not change"
fi
probe same-rect "$WORK/before.ppm" "$WORK/shown.ppm" 1 1 17 19 || fail "the bump changed the view outside the poster"
shown_at=$SECONDS

sleep 6
screenshot later
probe same-rect "$WORK/before.ppm" "$WORK/later.ppm" 18 20 36 9 || fail "the poster was still shown after six seconds"
[ $((SECONDS - shown_at)) -le 8 ] || fail "the check came too late to mean anything"

keys Escape
wait_exit 7
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
echo "PASS"
