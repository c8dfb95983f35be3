# Standard output that goes nowhere does not stop the game. Started with it
# closed (veskarod >&-), the game walks into walls twenty times, each refusal
# a diagnostic line for standard output, and still draws and closes with
# status 0 on the close button: the X connection must not have taken the
# closed descriptor, or those lines would land in the X protocol stream. With
# its output piped into a reader that has gone (head -n 1), the lines that
# follow the first are lost, not fatal.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"

start_xvfb

# walk_into_walls: from the start, north up to the garth's wall and twenty
# more steps into it.
walk_into_walls() {
  keys Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
  keys Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
}

"$APP_DIR/veskarod" >&- 2>"$WORK/stderr.txt" &
GAME_PID=$!
wait_window
wait_for_glyph 39 31 64
walk_into_walls
# Still drawing: the history (V) shows, and goes again.
keys v
shows history text @ "$TILESET" 30 3 "Message history" || fail "the history did not show after the walk"
keys x
close_and_expect_clean_exit
[ ! -s "$WORK/stderr.txt" ] || fail "standard error: $(cat "$WORK/stderr.txt")"

"$APP_DIR/veskarod" > >(head -n 1 >"$WORK/head.txt") 2>"$WORK/stderr.txt" &
GAME_PID=$!
wait_window
wait_for_glyph 39 31 64
walk_into_walls
for _ in $(seq 50); do
  [ -s "$WORK/head.txt" ] && break
  sleep 0.1
done
grep -qx "Player's destination blocked by tile!" "$WORK/head.txt" || fail "no diagnostic line reached the reader"
keys Up Up Up
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || { wait_exit 1; fail "the game ended with status $STATUS"; }
close_and_expect_clean_exit
echo "PASS"
