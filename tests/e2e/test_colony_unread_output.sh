# A reader that stops reading costs the colony lines, never frames. Started
# with its standard output going to a reader that reads nothing (sleep 1000
# on a FIFO) and a thousand brothers at 8x, which fill the pipe within
# seconds, the colony still draws and takes keys 30 s later, and closes on
# the close button with status 0, saying on standard error how many lines
# it dropped.
WINDOW_NAME='^Veskarod Colony$'
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
PANEL=76
TOOL_ROW=12
PACE_ROW=16

start_xvfb 1400x800
mkfifo "$WORK/unread"
sleep 1000 <"$WORK/unread" &
READER_PID=$!
trap 'kill "$READER_PID" 2>/dev/null || true; cleanup' EXIT
"$APP_DIR/veskarod-colony" --brothers 1000 >"$WORK/unread" 2>"$WORK/stderr.txt" &
GAME_PID=$!
wait_window
wait_for_glyph 39 31 64
keys KP_Add KP_Add KP_Add
shows fast text @ "$TILESET" $PANEL $PACE_ROW "Pace: 8x" || fail "the pace did not reach 8x"
started=$(now_ms)

sleep 30
kill -0 "$GAME_PID" 2>/dev/null || fail "the colony ended while its output went unread"
screenshot late
# Still drawing and taking keys: the wall tool shows in the panel.
keys w
shows wall_tool text @ "$TILESET" $PANEL $TOOL_ROW "Tool: Build wall" ||
  fail "$((($(now_ms) - started) / 1000)) s in, the colony no longer took keys or drew"
probe same-rect "$WORK/late.ppm" "$WORK/wall_tool.ppm" 1 1 73 50 >/dev/null &&
  fail "the brothers stood still over the keys' frames"

close_and_expect_clean_exit
grep -Eqx 'veskarod-colony: [0-9]+ lines of standard output dropped: its reader fell behind' \
  "$WORK/stderr.txt" || fail "standard error does not tell the lines dropped: $(cat "$WORK/stderr.txt")"
[ "$(wc -l <"$WORK/stderr.txt")" -eq 1 ] || fail "standard error: $(cat "$WORK/stderr.txt")"
echo "PASS: $(cat "$WORK/stderr.txt")"
