# Without a display to show its window on, the game says so and stops: no
# DISPLAY at all, and a DISPLAY naming no server, each give status 1 and one
# line on standard error within a second, instead of a game running unseen
# on SDL's offscreen driver; the colony's program likewise. SDL's dummy driver, asked for by name, still
# runs the game as before. Needs no X server.
source "$(dirname "$0")/lib.sh"

# no_display PROGRAM ENV-ARGS...: runs the program under env with the
# arguments. Without XDG_RUNTIME_DIR, as outside a login session, libwayland
# prints a complaint of its own when SDL looks for Wayland; the program's one
# line must stay alone.
no_display() {
  local program=$1
  shift
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$@" "$APP_DIR/$program" \
    >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" &
  GAME_PID=$!
  wait_exit_ms 1000
  [ "$STATUS" -eq 1 ] || fail "$program $*: exit status $STATUS, expected 1"
  [ "$(wc -l <"$WORK/stderr.txt")" -eq 1 ] || fail "$program $*: stderr is not one line: $(cat "$WORK/stderr.txt")"
  grep -q "^$program: cannot open the window: no display" "$WORK/stderr.txt" ||
    fail "$program $*: not the expected line: $(cat "$WORK/stderr.txt")"
}

[ ! -e /tmp/.X11-unix/X999 ] || fail "display :999 exists here; this test needs one that does not"
for program in veskarod veskarod-colony; do
  no_display $program -u DISPLAY
  no_display $program DISPLAY=:999
done

# A driver asked for by name is taken as it is, even one that shows nothing.
env -u DISPLAY SDL_VIDEODRIVER=dummy "$APP_DIR/veskarod" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" &
GAME_PID=$!
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || { wait_exit 1; fail "on the dummy driver the game ended with $STATUS"; }
kill "$GAME_PID"
wait "$GAME_PID" || true
GAME_PID=
echo "PASS"
