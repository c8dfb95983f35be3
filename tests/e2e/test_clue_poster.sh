# Bumping the first clue giver shows its poster at its place on the console
# (36 x 9 cells from (18, 20), framed from its top-left corner) for five
# seconds: gone no sooner than five seconds after the bump, leaving the
# picture as it was. Escape with the poster up again ends the game with
# status 0. Nothing here depends on how fast the machine is: a slow one
# only makes the test longer.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
DOUBLE_DOWN_AND_RIGHT=9556

start_xvfb
start_until_drawn "$APP_DIR/veskarod"

walk_to_church_door
bumped_at=$(now_ms)
keys Up
shows shown glyph @ "$TILESET" 18 20 "$DOUBLE_DOWN_AND_RIGHT" || fail "the clue poster did not appear"
probe glyph "$WORK/shown.ppm" "$TILESET" 53 28 9565 || fail "the poster's bottom-right corner is not at (53, 28)"
if probe same-rect "$WORK/before.ppm" "$WORK/shown.ppm" 18 20 36 9 >/dev/null; then
  fail "the poster's rectangle did not change"
fi
probe same-rect "$WORK/before.ppm" "$WORK/shown.ppm" 1 1 17 19 || fail "the bump changed the view outside the poster"

# The poster stays up for five seconds: the first picture that shows it
# gone was finished no sooner than five seconds after the bump (the show
# came after the key went). Pictures are looked at until it goes, so a slow
# machine only makes the test longer; the five seconds themselves are the
# poster timers' own tests, on a clock of their own.
gone_by=
for _ in $(seq 600); do
  screenshot later
  taken_by=$(now_ms)
  if probe same-rect "$WORK/before.ppm" "$WORK/later.ppm" 18 20 36 9 >/dev/null; then
    gone_by=$taken_by
    break
  fi
  sleep 0.1
done
[ -n "$gone_by" ] || fail "the poster never went"
[ "$gone_by" -ge $((bumped_at + 5000)) ] ||
  fail "the poster was gone $((gone_by - bumped_at)) ms after the bump, before its five seconds"

keys Up
shows again glyph @ "$TILESET" 18 20 "$DOUBLE_DOWN_AND_RIGHT" || fail "the second bump showed no poster"
keys Escape
# The minute only bounds a hang: that quitting does not wait for the
# poster's timer is the timers' own test.
wait_exit 60
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
echo "PASS"
