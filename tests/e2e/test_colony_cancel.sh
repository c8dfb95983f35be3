# Orders taken back in the colony's window: with no brothers to take the work
# up, a wall ordered with a left click stands waiting under its marker; a
# right click on it takes it back, the marker goes and the cell looks as it
# did before; X takes the Remove tool, and Escape twice ends the program.
WINDOW_NAME='^Veskarod Colony$'
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"

PANEL=76
TOOL_ROW=12
JOBS_ROW=20
# Map cell (40, 27), with the view where it starts.
CELL_X=31
CELL_Y=23
MARKER=46

# The pointer off the map, so that neither it nor a mark covers the cell.
away() { xdotool mousemove --window "$WINDOW" $(at 90 48); }

start_xvfb 1400x800
start_until_drawn "$APP_DIR/veskarod-colony" --brothers 0
away
shows start text @ "$TILESET" $PANEL $TOOL_ROW "Tool: none" || fail "the panel does not show the tool"

keys w
xdotool mousemove --window "$WINDOW" $(at $CELL_X $CELL_Y)
sleep 0.2
xdotool click 1
sleep 0.2
keys w
away
shows ordered text @ "$TILESET" $PANEL $JOBS_ROW "Jobs waiting: 1" || fail "the click ordered no wall"
probe glyph "$WORK/ordered.ppm" "$TILESET" $CELL_X $CELL_Y $MARKER >/dev/null ||
  fail "no marker on the ordered cell"

xdotool mousemove --window "$WINDOW" $(at $CELL_X $CELL_Y)
sleep 0.2
xdotool click 3
sleep 0.2
away
shows cancelled text @ "$TILESET" $PANEL $JOBS_ROW "Jobs waiting: 0" ||
  fail "the right click took nothing back"
probe same-rect "$WORK/start.ppm" "$WORK/cancelled.ppm" $CELL_X $CELL_Y 1 1 >/dev/null ||
  fail "the cell does not look as it did before the order"

keys x
shows remove_tool text @ "$TILESET" $PANEL $TOOL_ROW "Tool: Remove" || fail "X did not take the Remove tool"
keys Escape
shows tool_away text @ "$TILESET" $PANEL $TOOL_ROW "Tool: none" || fail "Escape did not put the tool away"
keys Escape
wait_exit 30
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
[ ! -s "$WORK/stderr.txt" ] || fail "standard error: $(cat "$WORK/stderr.txt")"
echo "PASS"
