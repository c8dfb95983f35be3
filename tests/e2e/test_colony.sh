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
JOBS_ROW=20
# The line: map cells (40, 27) to (40, 33), console cells (31, 23) to (31, 29)
# with the view where it starts.
LINE_COLUMN=31
LINE_TOP=23
LINE_BOTTOM=29
LINE_CELLS=7


start_xvfb 1400x800
start_until_drawn "$APP_DIR/veskarod-colony"
screenshot start
[ "$(probe size "$WORK/start.ppm")" = "1188x624" ] || fail "client area is $(probe size "$WORK/start.ppm")"
probe text "$WORK/start.ppm" "$TILESET" $PANEL $TOOL_ROW "Tool: none" >/dev/null ||
  fail "the panel does not show the tool"

keys w
shows wall_tool text @ "$TILESET" $PANEL $TOOL_ROW "Tool: Build wall" || fail "W did not take the wall tool"

drag_down $LINE_COLUMN $LINE_TOP $LINE_BOTTOM

wait_walls_built $LINE_CELLS
shows built text @ "$TILESET" $PANEL $JOBS_ROW "Jobs waiting: 0" || fail "the panel still shows jobs waiting"

keys Escape
shows tool_away text @ "$TILESET" $PANEL $TOOL_ROW "Tool: none" || fail "Escape did not put the tool away"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first Escape ended the program"
keys Escape
wait_exit 30
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
[ ! -s "$WORK/stderr.txt" ] || fail "standard error: $(cat "$WORK/stderr.txt")"
echo "PASS"
