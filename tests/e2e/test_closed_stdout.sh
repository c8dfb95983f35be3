# With its standard output piped into a reader that has gone (head -n 1), the
# game keeps playing: the diagnostic lines that follow are lost, not fatal.
source "$(dirname "$0")/lib.sh"

start_xvfb
"$APP_DIR/veskarod" > >(head -n 1 >"$WORK/head.txt") 2>"$WORK/stderr.txt" &
GAME_PID=$!
wait_window
wait_for_glyph 39 31 64

# Sixteen steps north: the last ones walk into a wall, each a line on stdout.
keys Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
for _ in $(seq 50); do
  [ -s "$WORK/head.txt" ] && break
  sleep 0.1
done
[ -s "$WORK/head.txt" ] || fail "no diagnostic line reached the reader"
keys Up Up Up
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || { wait_exit 1; fail "the game ended with status $STATUS"; }
close_and_expect_clean_exit
echo "PASS"
