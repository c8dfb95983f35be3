# The colony's window: it opens at 1188 x 624, the game's grounds with the
# player at console cell (39, 31) and the panel beside the view; W takes the
# wall tool, a line dragged down the garth is built by the brothers, one
# "Build Wall" job a cell, and Escape puts the tool away before a second one
# ends the program with status 0.
WINDOW_NAME='^Veskarod Colony$'
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"

# The panel's read-outs, from its first column of text.
PANEL=76
TOOL_ROW=12
JOBS_ROW=19
# The line: map cells (40, 27) to (40, 33), console cells (31, 23) to (31, 29)
# with the view where it starts.
LINE_COLUMN=31
LINE_TOP=23
LINE_BOTTOM=29
LINE_CELLS=7

# at CX CY: the window pixel at the middle of console cell (CX, CY).
at() { echo $(($1 * 12 + 6)) $(($2 * 12 + 6)); }

start_xvfb 1400x800
start_until_drawn "$APP_DIR/veskarod-colony"
screenshot start
[ "$(probe size "$WORK/start.ppm")" = "1188x624" ] || fail "client area is $(probe size "$WORK/start.ppm")"
probe text "$WORK/start.ppm" "$TILESET" $PANEL $TOOL_ROW "Tool: none" >/dev/null ||
  fail "the panel does not show the tool"

keys w
shows wall_tool text @ "$TILESET" $PANEL $TOOL_ROW "Tool: Build wall" || fail "W did not take the wall tool"

# The drag, one cell a step, as a hand would make it.
xdotool mousemove --window "$WINDOW" $(at $LINE_COLUMN $LINE_TOP)
sleep 0.2
xdotool mousedown 1
for row in $(seq $((LINE_TOP + 1)) $LINE_BOTTOM); do
  sleep 0.05
  xdotool mousemove --window "$WINDOW" $(at $LINE_COLUMN "$row")
done
sleep 0.2
xdotool mouseup 1

built() { grep -c '^Completed job + Build Wall$' "$WORK/stdout.txt" || true; }
for _ in $(seq 600); do
  [ "$(built)" -ge $LINE_CELLS ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended while the wall was being built"
  sleep 0.1
done
[ "$(built)" -eq $LINE_CELLS ] || fail "$(built) of $LINE_CELLS walls built within a minute"
shows built text @ "$TILESET" $PANEL $JOBS_ROW "Jobs waiting: 0" || fail "the panel still shows jobs waiting"

keys Escape
shows tool_away text @ "$TILESET" $PANEL $TOOL_ROW "Tool: none" || fail "Escape did not put the tool away"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first Escape ended the program"
keys Escape
wait_exit 30
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
[ ! -s "$WORK/stderr.txt" ] || fail "standard error: $(cat "$WORK/stderr.txt")"
echo "PASS"
