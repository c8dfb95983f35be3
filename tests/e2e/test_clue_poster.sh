# Bumping the first clue giver shows its poster at its place on the console
# (36 x 9 cells from (18, 20), framed from its top-left corner) for five
# seconds: still up 4.5 s after the bump, gone 5.5 s after it showed, leaving
# the picture as it was. Escape with the poster up again ends the game within
# a second: quitting does not wait for the poster's timer.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
DOUBLE_DOWN_AND_RIGHT=9556

start_xvfb
start_until_drawn "$APP_DIR/veskarod"

walk_to_church_door
bumped_at=$(now_ms)
keys Up
shows shown glyph @ "$TILESET" 18 20 "$DOUBLE_DOWN_AND_RIGHT" || fail "the clue poster did not appear"
seen_at=$(now_ms)
probe glyph "$WORK/shown.ppm" "$TILESET" 53 28 9565 || fail "the poster's bottom-right corner is not at (53, 28)"
if probe same-rect "$WORK/before.ppm" "$WORK/shown.ppm" 18 20 36 9 >/dev/null; then
  fail "the poster's rectangle did not change"
fi
probe same-rect "$WORK/before.ppm" "$WORK/shown.ppm" 1 1 17 19 || fail "the bump changed the view outside the poster"

# sleep_until MS: sleeps until the clock reads MS.
sleep_until() {
  local left=$(($1 - $(now_ms)))
  [ "$left" -gt 0 ] || fail "already past the time to look ($((-left)) ms late)"
  sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}

sleep_until $((bumped_at + 4500))
screenshot still
probe glyph "$WORK/still.ppm" "$TILESET" 18 20 "$DOUBLE_DOWN_AND_RIGHT" ||
  fail "the poster was gone 4.5 s after the bump"
sleep_until $((seen_at + 5500))
screenshot later
probe same-rect "$WORK/before.ppm" "$WORK/later.ppm" 18 20 36 9 ||
  fail "the poster was still shown 5.5 s after it appeared"

keys Up
shows again glyph @ "$TILESET" 18 20 "$DOUBLE_DOWN_AND_RIGHT" || fail "the second bump showed no poster"
keys Escape
wait_exit_ms 1000
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
echo "PASS"
