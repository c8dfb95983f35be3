# A colony kept over a quit: a wall line ordered and built, the tool put
# away, the colony paused and quit with Escape, which saves it and says where; started again with
# --continue, the wall stands where it was built, the calendar shows the time
# it was saved at and, once Space lets it run, moves on from there.
WINDOW_NAME='^Veskarod Colony$'
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"

PANEL=76
TOOL_ROW=12
CALENDAR_ROW=14
# The line: map cells (40, 27) to (40, 33), console cells (31, 23) to (31, 29)
# with the view where it starts.
LINE_COLUMN=31
LINE_TOP=23
LINE_BOTTOM=29
LINE_CELLS=7
SAVE="$XDG_DATA_HOME/veskarod/colony.sav"

# same A B X Y W H: whether console cells (X, Y, W, H) of shots A and B
# are the same.
same() { probe same-rect "$WORK/$1.ppm" "$WORK/$2.ppm" "${@:3}" >/dev/null; }

start_xvfb 1400x800
start_until_drawn "$APP_DIR/veskarod-colony" --seed 7
keys w
shows wall_tool text @ "$TILESET" $PANEL $TOOL_ROW "Tool: Build wall" || fail "W did not take the wall tool"
drag_down $LINE_COLUMN $LINE_TOP $LINE_BOTTOM
wait_walls_built $LINE_CELLS

keys Escape
shows tool_away text @ "$TILESET" $PANEL $TOOL_ROW "Tool: none" || fail "Escape did not put the tool away"
# Paused, the calendar stands still: a minute of it is a round of turns, a
# quarter second at 1x, so two shots a second apart that agree show the
# pause has taken hold.
keys space
screenshot before_quit
for _ in $(seq 60); do
  sleep 1
  screenshot still
  same before_quit still $PANEL $CALENDAR_ROW 20 1 && break
  cp "$WORK/still.ppm" "$WORK/before_quit.ppm"
done
same before_quit still $PANEL $CALENDAR_ROW 20 1 || fail "the calendar never stood still after Space"
keys Escape
wait_exit 30
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
grep -qxF "Saved the colony to $SAVE" "$WORK/stdout.txt" || fail "standard output does not say where the colony was saved"
[ -s "$SAVE" ] || fail "no save at $SAVE"

mv "$WORK/stdout.txt" "$WORK/first_stdout.txt"
start_until_drawn "$APP_DIR/veskarod-colony" --continue
screenshot resumed
same before_quit resumed $LINE_COLUMN $LINE_TOP 1 $LINE_CELLS || fail "the wall line is not where it was built"
same before_quit resumed $PANEL $CALENDAR_ROW 20 1 || fail "the calendar does not show the time the colony was saved at"
keys space
for _ in $(seq 300); do
  screenshot running
  same before_quit running $PANEL $CALENDAR_ROW 20 1 || break
  sleep 0.1
done
same before_quit running $PANEL $CALENDAR_ROW 20 1 && fail "the calendar stands still once the colony runs again"
keys Escape
wait_exit 30
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape in the resumed colony"
[ ! -s "$WORK/stderr.txt" ] || fail "standard error: $(cat "$WORK/stderr.txt")"
